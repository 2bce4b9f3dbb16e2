/*
 * Reads loosely typed values as numbers, dates and truth values, and writes them back in fixed
 * forms. Readers come in two sorts: the lenient ones go through Val and settle for 0 or the
 * nearest bound, while those for typed input match a whole-text pattern first and return nothing
 * on a mismatch. Money goes through RoundCents, so typed, computed and displayed amounts round
 * alike. Nearly all of it is stateless; NumberText alone keeps a table of results, one per thread.
 */
#include "platform/Values.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include <QLocale>

namespace Values {

namespace {

// Reads what the scan kept: [-]digits[.digits][e[-]digits], at least one mantissa digit.
double ReadNumber(const std::string& number)
{
    // The sign is set aside and put back at the end, so the range handling below deals with
    // magnitudes only.
    const bool negative = number[0] == '-';
    const char* first = number.data() + (negative ? 1 : 0);
    const char* last = number.data() + number.size();
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as 0, too large as the largest finite value: which one the decimal
        // exponent of the first significant digit tells.
        const char* e = std::find(first, last, 'e');
        // Without a dot this finds the end of the mantissa, which is where the dot would stand.
        const char* dot = std::find(first, e, '.');
        const char* lead = std::find_if(first, e, [](char c) { return c >= '1' && c <= '9'; });
        if (lead == e) return 0.0;
        qint64 exponent = 0;
        if (e != last) {
            const bool down = e[1] == '-';
            // The cap at 2^40 keeps a very long exponent from overflowing while leaving it far
            // beyond a double's range.
            for (const char* p = e + 1; p != last; ++p)
                if (*p >= '0' && *p <= '9') exponent = std::min<qint64>(exponent * 10 + (*p - '0'), qint64(1) << 40);
            if (down) exponent = -exponent;
        }
        // Positive when the first significant digit lies left of the scaled decimal point.
        // "123e400" gives 3 + 400 = 403 and so the largest double; "0.001e-400" gives -2 - 400 =
        // -402 and so 0.
        const qint64 magnitude = (lead < dot ? qint64(dot - lead) : -qint64(lead - dot - 1)) + exponent;
        v = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
    }
    return negative ? -v : v;
}

} // namespace

double Val(const QString& text)
{
    // VB Val skips blanks anywhere and stops at the first character that cannot continue a number.
    // One pass keeps the number's characters; an exponent only counts when a digit follows it.
    std::string number;
    // These flags are the scan's whole state: one dot, one exponent, and one exponent sign that
    // must come before the exponent's digits. Since blanks are skipped, "1 2" reads as 12.
    bool seenDigit = false, seenDot = false, inExp = false, expSign = false, expDigit = false;
    std::size_t expAt = 0;
    const auto blank = [](QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (blank(c)) continue;
        const bool digit = c >= '0' && c <= '9';
        if (inExp) {
            if (digit) { number += char(c.unicode()); expDigit = true; continue; }
            if ((c == '-' || c == '+') && !expSign && !expDigit) { if (c == '-') number += '-'; expSign = true; continue; }
            break;
        }
        if (digit) { number += char(c.unicode()); seenDigit = true; continue; }
        if ((c == '-' || c == '+') && number.empty()) { number += c == '-' ? '-' : '+'; continue; }
        if (c == '.' && !seenDot) { number += '.'; seenDot = true; continue; }
        // Remembers where the mantissa ends, so an exponent that turns out to have no digits can
        // be cut off again.
        if ((c == 'e' || c == 'E') && seenDigit) { expAt = number.size(); number += 'e'; inExp = true; continue; }
        break;
    }
    // A lone "-" or "." ends here, which gives ReadNumber the mantissa digit it relies on.
    if (!seenDigit) return 0.0;
    if (inExp && !expDigit) number.resize(expAt); // "2e" and "2e+" read as 2
    // std::from_chars does not accept a leading plus.
    if (number[0] == '+') number.erase(0, 1);
    return ReadNumber(number);
}

double Val(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return 0.0;
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    default:
        return Val(value.toString());
    }
}

qint64 RoundHalfEven(double value)
{
    if (!std::isfinite(value)) return 0;
    // The bounds sit a little inside 64 bits (about 9.223e18), so the cast below cannot overflow;
    // values beyond them go to the end of the range.
    if (value > 9.2e18) return std::numeric_limits<qint64>::max();
    if (value < -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::nearbyint(value)); // default rounding mode is to nearest, ties to even
}

int CInt(double value) { return IntOfNumber(value); }

std::optional<int> CheckedInt(const QString& typed, qint64 min, qint64 max)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = typed.trimmed();
    if (!whole.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok); // false past 64 bits
    // The caller's range is narrowed to that of int, so the cast below cannot wrap even when a
    // wider min or max is passed.
    if (!ok || v < std::max<qint64>(min, INT_MIN) || v > std::min<qint64>(max, INT_MAX)) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<double> CheckedDouble(const QString& typed, double min, double max)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString t = typed.trimmed();
    if (!number.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok); // false past a double's range
    if (!ok || !std::isfinite(v) || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<double> TypedMoney(const QString& typed, double limit)
{
    // The sign may stand on either side of the dollar sign, so it has two captures. The whole part
    // is either strict comma groups or plain digits, and may be empty for ".50"; "1,23" fails.
    static const QRegularExpression money(QStringLiteral(
        "^([+-]?)\\$?([+-]?)([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:\\.([0-9]*))?$"));
    QString t = typed.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    const QRegularExpressionMatch m = money.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const QString sign = m.captured(1) + m.captured(2), whole = m.captured(3), fraction = m.captured(4);
    // Refuses what the pattern lets through: two signs ("-$-5"), no digits at all ("$" or "."),
    // and parentheses around a signed amount ("(-5)").
    if (sign.size() > 1 || (whole.isEmpty() && fraction.isEmpty()) || (negative && !sign.isEmpty())) return std::nullopt;
    bool ok = false;
    // The added zero puts a digit after the dot even when no fraction was typed: "1,234" is read
    // as "1234.0".
    double v = QLocale::c().toDouble(QString(whole).remove(QLatin1Char(',')) + QLatin1Char('.') + fraction + QLatin1Char('0'), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    if (negative || sign == QLatin1String("-")) v = -v;
    if (v < -limit || v > limit) return std::nullopt;
    // The limit was applied to the unrounded value; the rounding comes after it. "12.345" becomes
    // 1235 cents and is returned as 12.35.
    const qint64 cents = Cents(v);
    return cents == 0 ? 0.0 : double(cents) / 100.0;
}

bool ToBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    if (t.compare("true", Qt::CaseInsensitive) == 0 || t.compare("yes", Qt::CaseInsensitive) == 0
        || t.compare("on", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare("false", Qt::CaseInsensitive) == 0 || t.compare("no", Qt::CaseInsensitive) == 0
        || t.compare("off", Qt::CaseInsensitive) == 0)
        return false;
    // Other texts go by their leading number: "-1" and "2x" are true, "0.0" and "abc" are false.
    return Val(t) != 0.0;
}

bool ToBool(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return false;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    // A text must take the text overload, because Val would read "True" as 0.
    if (value.typeId() == QMetaType::QString) return ToBool(value.toString());
    return Val(value) != 0.0;
}

bool BindsNull(const QVariant& v)
{
    // The type is tested before each cast, since constData is an untyped pointer to whatever the
    // variant holds.
    return v.isNull() || (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull())
           || (v.typeId() == QMetaType::QByteArray && static_cast<const QByteArray*>(v.constData())->isNull());
}

bool HoldsInteger(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong;
}

QString Text(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QString();
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::Double) return TextOfDouble(value.toDouble());
    return value.toString();
}

// The size test keeps the cast within 64 bits and sends infinity to NumberText. Negative zero
// counts as whole here and loses its sign in the cast, giving "0".
QString TextOfDouble(double d)
{
    // Shortest text that reads back the same number, without an exponent for ordinary values.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
    return NumberText(d);
}

int ToInt(const QVariant& value) { return IntOfNumber(Val(value)); }

int IntOfNumber(double value)
{
    // Rounding comes before the clamp: 2.5 gives 2, 3.5 gives 4, and 3e9 gives 2147483647.
    const qint64 v = RoundHalfEven(value);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

qint64 ToLong(const QVariant& value) { return RoundHalfEven(Val(value)); }

QString ShortDate(const QDate& d)
{
    if (!d.isValid()) return QString();
    return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day()) + QLatin1Char('/')
        + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString FileDate(const QDate& d)
{
    QString text = ShortDate(d);
    return text.replace(QLatin1Char('/'), QLatin1Char('-'));
}

QDate TypedDate(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = whole.match(text.trimmed());
    if (!m.hasMatch()) return {};
    // QDate takes year, month, day, hence the order of the captures. A day that does not exist,
    // such as 2/30/2024, makes an invalid date and is refused below.
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid() || d.year() < 1900 || d.year() > 2100) return {};
    return d;
}

QString TypedDateRefusal(const QString& typed, bool emptyAllowed)
{
    const QString t = typed.trimmed();
    const QString how = emptyAllowed
        ? QStringLiteral("Type the date as month/day/year, such as 6/20/2027, from 1900 to 2100, or leave the box empty.")
        : QStringLiteral("Type the date as month/day/year, such as 6/20/2027, from 1900 to 2100.");
    return (t.isEmpty() ? QStringLiteral("The date cannot be empty.  ") : QStringLiteral("\"%1\" is not a date.  ").arg(t)) + how;
}

QString LongTime(const QTime& t) { return t.isValid() ? QLocale::c().toString(t, QStringLiteral("h:mm:ss AP")) : QString(); }

// An invalid date-time gives a single blank, not an empty text, as both halves come back empty.
QString GeneralDate(const QDateTime& at) { return ShortDate(at.date()) + QLatin1Char(' ') + LongTime(at.time()); }

QString NumberText(double value)
{
    // A large sheet shows the same few thousand values (times, ratings, fees) many times over: the
    // text of each is made once and shared while its place in this small table holds it.
    struct Made {
        quint64 bits = 0;
        QString text;
    };
    constexpr int kShift = 52; // 4,096 places
    // One table per thread, so no lock is needed.
    thread_local std::vector<Made> made(std::size_t(1) << (64 - kShift));
    quint64 bits = 0;
    // Values are matched by bit pattern, not by ==, so 0.0 and -0.0 keep separate texts and a NaN
    // can match itself.
    std::memcpy(&bits, &value, sizeof bits);
    // The multiplication mixes all the bits upward, and the shift keeps the top 12 as an index
    // from 0 to 4095.
    Made& m = made[std::size_t((bits * 0x9E3779B97F4A7C15ULL) >> kShift)];
    // A null text marks a place not yet used. The bits alone cannot tell, because 0 is also the
    // pattern of 0.0. A different value landing on the same place replaces the old one.
    if (m.text.isNull() || m.bits != bits) {
        m.bits = bits;
        // The integer form is made far faster than the general one.
        m.text = IsWholeText(value) ? QString::number(qint64(value)) : QString::number(value, 'g', 15);
    }
    return m.text;
}

bool IsWholeText(double value)
{
    // NaN fails the first test and infinity the second. Negative zero is excluded because the
    // integer form would drop its sign.
    return value == std::trunc(value) && std::abs(value) < 1e15 && !(value == 0 && std::signbit(value));
}

namespace {

// amount × quantity in cents, rounded on the decimal value: the shortest text that reads back as
// the amount is the amount as it was typed or stored (1.005 is held a little below 1.005, so
// amount * 100 would round it down). A half cent goes away from zero.
qint64 RoundCents(double amount, qint64 quantity)
{
    if (!std::isfinite(amount) || amount == 0 || quantity == 0) return 0;
    char text[40];
    const char* end = std::to_chars(text, text + sizeof text, amount, std::chars_format::scientific).ptr;
    // The product is negative when exactly one factor is; from here on the work is on magnitudes.
    const bool negative = (text[0] == '-') != (quantity < 0);
    // "d.ddde±x": the digits as a whole number, then the power of ten that scales them to cents.
    unsigned __int128 digits = 0;
    int count = 0;
    const char* p = text + (text[0] == '-' ? 1 : 0);
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') {
            digits = digits * 10 + unsigned(*p - '0');
            ++count;
        }
    int exponent = 0;
    // The plus of an exponent is stepped over because std::from_chars does not take one.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // Adding 1 before negating lets the lowest qint64 through without overflow. At most 17 digits
    // times 2^63 stays below 1e36, well within 128 bits.
    digits *= quantity < 0 ? static_cast<unsigned __int128>(-(quantity + 1)) + 1 : static_cast<unsigned __int128>(quantity);
    // For 1.005 the digits are 1005 and the exponent 0, so the shift is 0 - 3 + 2 = -1: 1005 / 10
    // is 100 with remainder 5, which rounds up to 101.
    const int shift = exponent - (count - 1) + 2;
    constexpr unsigned __int128 most = std::numeric_limits<qint64>::max();
    unsigned __int128 cents = digits;
    if (shift >= 0) {
        // Stopping once past the limit keeps the product from wrapping when the exponent is large.
        for (int k = 0; k < shift && cents <= most; ++k) cents *= 10;
    } else if (shift < -38) {
        cents = 0; // far below half a cent
    } else {
        // The unit reaches 1e38 at most, the largest power of ten that 128 bits hold, and twice a
        // remainder below it still fits.
        unsigned __int128 unit = 1;
        for (int k = 0; k < -shift; ++k) unit *= 10;
        cents = digits / unit + (digits % unit * 2 >= unit ? 1 : 0);
    }
    if (cents > most) return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return negative ? -static_cast<qint64>(cents) : static_cast<qint64>(cents);
}

} // namespace

qint64 Cents(double amount) { return RoundCents(amount, 1); }

qint64 Cents(double unitAmount, qint64 quantity) { return RoundCents(unitAmount, quantity); }

QString MoneyOfCents(qint64 cents)
{
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QString whole = QString::number(magnitude / 100);
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567.
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, ',');
    const QString text = QStringLiteral("$") + whole + '.' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar('0'));
    return cents < 0 ? '(' + text + ')' : text;
}

QString Money(double amount) { return MoneyOfCents(Cents(amount)); }

QString Formatted(double value, QStringView format)
{
    if (format == u"$#,##0.00") return Money(value);
    if (format != u"#,##0" || !std::isfinite(value) || std::abs(value) >= 1e15) return NumberText(value);
    // The sign is taken from the rounded number, so -0.4 prints as "0" without a minus.
    const qint64 whole = std::llround(value);
    QString text = QString::number(whole < 0 ? -whole : whole);
    for (int i = text.size() - 3; i > 0; i -= 3) text.insert(i, ',');
    return whole < 0 ? '-' + text : text;
}

QString IsoDateTime(const QDateTime& dt)
{
    if (!dt.isValid()) return QString();
    // Every new row is stamped: the digits are written straight, as the format would write them.
    const QDate d = dt.date();
    const QTime t = dt.time();
    const int year = d.year();
    // The fixed layout has room for four year digits; other years go through Qt's formatter.
    if (year < 0 || year > 9999) return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    char text[19];
    // Fills from the last digit back, which pads with zeros: month 7 in two digits becomes "07".
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + i] = char('0' + value % 10);
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, d.month(), 2);
    text[7] = '-';
    put(8, d.day(), 2);
    text[10] = ' ';
    put(11, t.hour(), 2);
    text[13] = ':';
    put(14, t.minute(), 2);
    text[16] = ':';
    put(17, t.second(), 2);
    // The buffer has no terminator, so the length must be passed.
    return QString::fromLatin1(text, 19);
}

QString IsoDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

QDateTime FromIso(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A text with a date alone reads as midnight of that day.
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.date().isValid()) return {};
    return dt;
}

QDate DateOfIso(const QString& text)
{
    // Lists show thousands of stored dates: read the date part without a format parser.
    const QString t = text.trimmed();
    if (t.size() != 10 && (t.size() != 19 || t[10] != QLatin1Char(' '))) return {};
    // The time is checked although it is not returned, so a valid date followed by "99:99:99" is
    // refused.
    if (t.size() == 19 && !QTime::fromString(t.mid(11), Qt::ISODate).isValid()) return {};
    return QDate::fromString(t.left(10), Qt::ISODate);
}

bool IsIso(const QString& text) { return DateOfIso(text).isValid(); }

} // namespace Values
