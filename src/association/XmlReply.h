#pragma once
// Readers of the association service's tabular replies (a serialised data set): the document's
// first node is the root, its children the records, their children the fields. Text that is not
// XML, or past the limits of XmlLimits, reads as no records; nothing here fails.
#include <QDomNode>
#include <QString>

int XmlRecordCount(const QString& reply);
// Record and field numbers count from 1; past either end gives an empty text.
QString XmlRecordField(const QString& reply, int record, int field);
QString XmlField(const QDomNode& record, int field);
// The named field of the first record named table (letter case counts) that has it; field names
// compare without regard to case.
QString XmlTableField(const QString& reply, const QString& table, const QString& field);
QString XmlNodeField(const QDomNode& record, const QString& field);
