#pragma once
// The one place for reading stored values and for the fixed US display forms.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace Values {

// Leading numeric part of a text, as VB's Val: "12abc" -> 12, "" -> 0, "&H" not supported.
double Val(const QString& text);
double Val(const QVariant& value);

// VB CInt/CLng: round half to even.
qint64 RoundHalfEven(double value);
inline int CInt(double value) { return static_cast<int>(RoundHalfEven(value)); }

// Truth value of a stored yes/no or its text: "True", "-1", "1", "yes" are true; Null, "" and 0 false.
bool ToBool(const QVariant& value);
bool ToBool(const QString& text);

// Null reads as empty text; yes/no stored as 1/0 stays a number here.
QString Text(const QVariant& value);

// Integer reading by the leading-number rule, rounded half to even.
int ToInt(const QVariant& value);
qint64 ToLong(const QVariant& value);
// The same for a number already read (ToInt keeps to the range of int).
int IntOfNumber(double value);
// Text of a stored double, as Text shows it.
QString TextOfDouble(double value);

// Fixed forms, whatever the machine's locale.
QString ShortDate(const QDate& d);          // M/d/yyyy
QString LongTime(const QTime& t);           // h:mm:ss AM/PM
QString Money(double amount);               // $1,234.50, ($5.00)
// Money added up exactly: amounts as whole cents, shown as Money shows them.
qint64 Cents(double amount);                // rounded half to even
QString MoneyOfCents(qint64 cents);
QString NumberText(double value);           // a number as a box shows it: 12.5, 1234567.5, never an exponent below 1e15
QString IsoDateTime(const QDateTime& dt);   // yyyy-MM-dd HH:mm:ss, as stored
QString IsoDate(const QDate& d);            // yyyy-MM-dd
QDateTime FromIso(const QString& text);     // stored text back to a date-time (invalid when not one)
QDate DateOfIso(const QString& text);       // the date of a stored date or date-time; invalid when none
bool IsIso(const QString& text);            // a stored date or date-time, as FromIso reads; no time-zone lookup
// A date as typed into a date box: a whole "M/d/yyyy" (one or two digits for month and day, four for
// the year), a date that exists, from 1900 to 2100; invalid for anything else.
QDate TypedDate(const QString& text);

} // namespace Values
