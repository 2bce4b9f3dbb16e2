#pragma once
// The one place for reading stored values and for the fixed US display forms.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <climits>
#include <limits>
#include <optional>

namespace Values {

// Leading numeric part of a text, as VB's Val: "12abc" -> 12, "" -> 0, "&H" not supported.
double Val(const QString& text);
double Val(const QVariant& value);

// VB CInt/CLng: round half to even.
qint64 RoundHalfEven(double value);
// Past int's range CInt gives the nearest end of it (NaN gives 0), never a wrapped value: a number
// typed far too large stays too large for every range check after it, where a wrapped one could
// land on a real draw number or count. A box that must refuse such a value uses CheckedInt.
int CInt(double value);

// A number typed into a box or cell, checked before anything is written. The whole text, blanks
// around it aside, must be a whole number ("12", " 12 ", "-5", "+3") within [min, max]; anything
// else (empty, "abc", "2.5", "1e3", "nan", past the range) gives nothing, and the box then writes
// nothing and shows its stored value again:
//     const auto size = Values::CheckedInt(fields.txtSetSize, 1, Values::SmallIntMax);
//     if (!size) { /* say what the box needs, show the stored value */ }
// The range is the column's: int for most, SmallIntMin/SmallIntMax for the server's smallint columns.
constexpr qint64 SmallIntMin = -32768;
constexpr qint64 SmallIntMax = 32767;
std::optional<int> CheckedInt(const QString& typed, qint64 min = INT_MIN, qint64 max = INT_MAX);
// The same for amounts: a decimal number ("12", "12.50", "-.5", "1.5e2") that is finite and within
// [min, max]; "nan", "inf", "1e400" and text that is not one number give nothing.
std::optional<double> CheckedDouble(const QString& typed, double min = -std::numeric_limits<double>::max(),
                                    double max = std::numeric_limits<double>::max());

// Money as typed into an amount box or cell: "12", "12.50", "$1,234.50", "-5", "($5.00)", "-$5".
// Commas only between groups of three digits; no exponent, "nan" or "inf". The value is rounded to
// the cent ("$-0.004" gives 0) and must lie within [-limit, limit]; anything else gives nothing, and
// the box says TypedNumber::AmountRefused and writes nothing.
constexpr double MoneyLimit = 9e9;
std::optional<double> TypedMoney(const QString& typed, double limit = MoneyLimit);

// Truth value of a stored yes/no or its text: "True", "-1", "1", "yes" are true; Null, "" and 0 false.
bool ToBool(const QVariant& value);
bool ToBool(const QString& text);

// Null reads as empty text; yes/no stored as 1/0 stays a number here.
QString Text(const QVariant& value);
// NULL as the drivers bind it: a null text or byte array is NULL too, though the variant holds one.
bool BindsNull(const QVariant& value);
// Whether the value is held as an integer (a stored whole number, as the engines read one).
bool HoldsInteger(const QVariant& value);

// Integer reading by the leading-number rule, rounded half to even.
int ToInt(const QVariant& value);
qint64 ToLong(const QVariant& value);
// The same for a number already read (ToInt keeps to the range of int).
int IntOfNumber(double value);
// Text of a stored double, as Text shows it.
QString TextOfDouble(double value);

// Fixed forms, whatever the machine's locale.
QString ShortDate(const QDate& d);          // M/d/yyyy
QString FileDate(const QDate& d);           // M-d-yyyy, the day in the names of the day's pages
QString LongTime(const QTime& t);           // h:mm:ss AM/PM
QString GeneralDate(const QDateTime& at);   // M/d/yyyy h:mm:ss AM/PM, as printouts and logs stamp them
QString Money(double amount);               // $1,234.50, ($5.00)
// Money added up exactly: amounts as whole cents, shown as Money shows them. The one rounding of
// money to the cent, for typed amounts, payouts, the OFX file and every report: on the decimal
// value as written, a half cent away from zero (1.005 gives 101, 0.015 gives 2, -0.005 gives -1).
qint64 Cents(double amount);
// quantity × unitAmount in cents, the product taken on the decimal value (3 × 1.005 gives 302).
qint64 Cents(double unitAmount, qint64 quantity);
QString MoneyOfCents(qint64 cents);
QString NumberText(double value);           // a number as a box shows it: 12.5, 1234567.5, never an exponent below 1e15
// Whether NumberText's form of the value is that of its integer (a whole number of up to 15 digits).
bool IsWholeText(double value);
// A number in a printed box's format: "#,##0" gives 1,235 (halves away from zero), "$#,##0.00" gives
// Money's form; no format or another gives NumberText.
QString Formatted(double value, QStringView format);
QString IsoDateTime(const QDateTime& dt);   // yyyy-MM-dd HH:mm:ss, as stored
QString IsoDate(const QDate& d);            // yyyy-MM-dd
QDateTime FromIso(const QString& text);     // stored text back to a date-time (invalid when not one)
QDate DateOfIso(const QString& text);       // the date of a stored date or date-time; invalid when none
bool IsIso(const QString& text);            // a stored date or date-time, as FromIso reads; no time-zone lookup
// A date as typed into a date box: a whole "M/d/yyyy" (one or two digits for month and day, four for
// the year), a date that exists, from 1900 to 2100; invalid for anything else.
QDate TypedDate(const QString& text);
// What a date box says of a typed text that TypedDate refuses.
QString TypedDateRefusal(const QString& typed, bool emptyAllowed);

} // namespace Values
