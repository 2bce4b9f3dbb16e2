#pragma once
// A service reply read once and checked: the imports refuse a reply that is not XML (a truncated
// answer, an error page, entities that expand past the parser's limit) or past the limits of
// XmlLimits instead of reading it as no records, and walk the records without parsing the text
// again for every field.
#include "platform/SoapClient.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct ReplyRecord {
    QString name;       // the record's element name ("Table", "Table1", ...)
    QStringList names;  // its fields' element names, in order
    QStringList values; // their texts

    // Field n counted from 1; past the end gives an empty text.
    QString Field(int n) const { return values.value(n - 1); }
    // The named field, names compared without regard to case; empty text when missing.
    QString Named(const QString& field) const;
};

struct ReplyRecords {
    std::vector<ReplyRecord> records; // the root's children, in order
    // Every record of that element name wherever it stands in the document, in document order.
    std::vector<ReplyRecord> Named(const QString& name) const;
    std::vector<ReplyRecord> all; // every element with element children, in document order
};

// The records of a reply; empty with the reason in *error when the text is not XML.
std::optional<ReplyRecords> ReadReply(const QString& reply, QString* error);
// The records of a call's reply; empty with the reason in *error when the call failed or its text is not XML.
std::optional<ReplyRecords> ReadReply(const SoapClient::Result& reply, QString* error);
