#include "core/NumberToWords.h"

#include "platform/Values.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

namespace Module2 {

namespace {

struct NumberWordTables {
    std::array<const char*, 20> units{"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                      "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                                      "seventeen", "eighteen", "nineteen"};
    std::array<const char*, 10> tens{"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    std::array<const char*, 5> groups{"", "thousand", "million", "billion", "trillion"};
};
const NumberWordTables Words;

constexpr qint64 TooBig = 999999999999999;

// A number as the grid or a person writes it: blanks, a sign, a currency sign, thousands
// separators, a decimal point, or the whole enclosed in parentheses.
bool IsNumeric(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral(
        R"(^\s*[-+]?\s*\$?\s*[-+]?\s*(\d[\d,]*(\.\d*)?|\.\d+)\s*$)"));
    static const QRegularExpression bracketed(QStringLiteral(
        R"(^\s*\(\s*\$?\s*(\d[\d,]*(\.\d*)?|\.\d+)\s*\)\s*$)"));
    return plain.match(text).hasMatch() || bracketed.match(text).hasMatch();
}

// A number given as a number, in plain decimal text.
QString PlainText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (!std::isfinite(d)) return QString();
        QString t = QString::number(d, 'f', 10);
        if (t.contains(QLatin1Char('.'))) {
            while (t.endsWith(QLatin1Char('0'))) t.chop(1);
            if (t.endsWith(QLatin1Char('.'))) t.chop(1);
        }
        return t;
    }
    return value.toString();
}

bool IsNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString Join(const QString& a, const QString& b)
{
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a + QLatin1Char(' ') + b;
}

// Words of a whole number from 1 up to 999 trillion; the magnitude by integer arithmetic.
QString WholeWords(qint64 n)
{
    int k = 0;
    qint64 power = 1;
    while (power <= n / 1000) {
        power *= 1000;
        ++k;
    }
    if (k == 0) {
        QString out;
        if (n > 99) {
            out = Join(out, QLatin1String(Words.units[n / 100]) + QStringLiteral(" hundred"));
            n %= 100;
        }
        if (n > 19) {
            out = Join(out, QLatin1String(Words.tens[n / 10]));
            n %= 10;
        }
        if (n > 0) out = Join(out, QLatin1String(Words.units[n]));
        return out;
    }
    const qint64 d = n / power, rest = n % power;
    QString out = Join(WholeWords(d), QLatin1String(Words.groups[k]));
    if (rest > 0) out = Join(out, WholeWords(rest));
    return out;
}

QString NumberText(qint64 n) { return n == 0 ? QStringLiteral("zero") : WholeWords(n); }

// Decimals to cents, halves to the even neighbour (worked on the digits, so .135 is 13.5 cents
// exactly); 100 when they round up to a whole dollar.
int Cents(const QString& decimals)
{
    if (decimals.size() < 2) return (decimals + QStringLiteral("00")).left(2).toInt();
    int cents = decimals.left(2).toInt();
    const QString rest = decimals.mid(2);
    if (rest.isEmpty()) return cents;
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    const QChar first = rest[0];
    const bool aboveHalf = first > QLatin1Char('5') || (first == QLatin1Char('5') && rest.mid(1).contains(nonZero));
    const bool half = first == QLatin1Char('5') && !aboveHalf;
    if (aboveHalf || (half && cents % 2 == 1)) ++cents;
    return cents;
}

} // namespace

SpelledNumber NumberToWords(const QVariant& value, bool cheque)
{
    QString text = IsNumberType(value) ? PlainText(value) : value.toString();
    if (text.isEmpty() || !(IsNumberType(value) || IsNumeric(text))) return {false, QStringLiteral("Invalid Number")};

    text.remove(QLatin1Char('$')).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')))
        text = QLatin1Char('-') + text.mid(1, text.size() - 2);
    // The magnitude is judged on the cleaned amount, so "$1,000,000,000,000,000" is too big too.
    if (std::fabs(Values::Val(text)) >= static_cast<double>(TooBig)) return {false, QStringLiteral("Number too big")};

    bool negative = false;
    while (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = negative != text.startsWith(QLatin1Char('-'));
        text.remove(0, 1);
    }
    const int dot = text.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? text : text.left(dot);
    QString decimals = dot < 0 ? (cheque ? QStringLiteral("0") : QString()) : text.mid(dot + 1);
    if (dot >= 0 && decimals.isEmpty()) decimals = QStringLiteral("0");

    qint64 n = intPart.isEmpty() ? 0 : intPart.toLongLong();
    if (cheque) {
        int cents = Cents(decimals);
        if (cents == 100) { // rounds up to a whole dollar
            cents = 0;
            ++n;
        }
        // A minus sign before an amount that is zero to the cent is no negative amount.
        const bool minus = negative && (n != 0 || cents != 0);
        const QString dollars = (minus ? QStringLiteral("negative ") : QString()) + NumberText(n);
        return {true, dollars + QStringLiteral(" dollars and ") + NumberText(cents) + QStringLiteral(" cents")};
    }
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    const bool minus = negative && (n != 0 || decimals.contains(nonZero));
    QString out = (minus ? QStringLiteral("negative ") : QString()) + NumberText(n);
    if (!decimals.isEmpty()) {
        out += QStringLiteral(" point");
        for (const QChar c : decimals) out += QLatin1Char(' ') + QLatin1String(Words.units[c.isDigit() ? c.digitValue() : 0]);
    }
    return {true, out};
}

} // namespace Module2
