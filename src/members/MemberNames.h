#pragma once
// The member page's name list: "Last, First" entries kept in alphabetical order without regard to case.
#include "platform/Choice.h"

#include <QDate>
#include <QString>

namespace MemberNames {

QString EntryText(const QString& lastName, const QString& firstName); // "Last, First"

// The last name lists a member and names him in every question: it cannot be empty or blank.
// Empty when the name will do, else the message that refuses it.
QString LastNameRefusal(const QString& lastName);

// Sorts the entries case-blind; equal texts keep their order.
void Sort(Choice& list);
// Inserts an entry where the order puts it (after equal texts); returns its index.
int Insert(Choice& list, const QString& text, qint64 memberId);

// A renewal date as stored ("M/d/yyyy" as typed, or a stored date); invalid when it is none.
QDate RenewalDate(const QString& text);
// Due for renewal: a date before today, or a text that is no date.
bool RenewalDue(const QString& text, const QDate& today);

} // namespace MemberNames
