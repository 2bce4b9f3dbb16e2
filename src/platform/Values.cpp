#include "platform/Values.h"

#include <cmath>
#include <limits>
#include <QLocale>

namespace Values {

double Val(const QString& text)
{
    // VB Val skips blanks anywhere and stops at the first character that cannot continue a number.
    QString digits;
    digits.reserve(text.size());
    bool seenDigit = false, seenDot = false, seenExp = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c.isDigit() && c.unicode() < 128) { digits += c; seenDigit = true; continue; }
        if ((c == '-' || c == '+') && digits.isEmpty()) { digits += c; continue; }
        if ((c == '-' || c == '+') && seenExp && (digits.endsWith('e') || digits.endsWith('E'))) { digits += c; continue; }
        if (c == '.' && !seenDot && !seenExp) { digits += c; seenDot = true; continue; }
        if ((c == 'e' || c == 'E') && seenDigit && !seenExp) {
            // Only an exponent when a digit follows (after an optional sign).
            int j = i + 1;
            while (j < text.size() && text[j] == ' ') ++j;
            if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
            while (j < text.size() && text[j] == ' ') ++j;
            if (j < text.size() && text[j].isDigit()) { digits += 'e'; seenExp = true; continue; }
        }
        break;
    }
    if (!seenDigit) return 0.0;
    bool ok = false;
    double v = digits.toDouble(&ok);
    if (!ok) {
        // A dangling sign or exponent: drop characters from the end until it reads.
        while (!digits.isEmpty() && !ok) { digits.chop(1); v = digits.toDouble(&ok); }
    }
    return ok && std::isfinite(v) ? v : 0.0;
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
    if (value > 9.2e18) return std::numeric_limits<qint64>::max();
    if (value < -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::nearbyint(value)); // default rounding mode is to nearest, ties to even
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
    return Val(t) != 0.0;
}

bool ToBool(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return false;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() == QMetaType::QString) return ToBool(value.toString());
    return Val(value) != 0.0;
}

QString Text(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QString();
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::Double) {
        // Shortest text that reads back the same number, without an exponent for ordinary values.
        const double d = value.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    return value.toString();
}

int ToInt(const QVariant& value)
{
    const qint64 v = RoundHalfEven(Val(value));
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

qint64 ToLong(const QVariant& value) { return RoundHalfEven(Val(value)); }

QString ShortDate(const QDate& d) { return d.isValid() ? QLocale::c().toString(d, QStringLiteral("M/d/yyyy")) : QString(); }

QString LongTime(const QTime& t) { return t.isValid() ? QLocale::c().toString(t, QStringLiteral("h:mm:ss AP")) : QString(); }

QString Money(double amount)
{
    const qint64 cents = RoundHalfEven(std::fabs(amount) * 100.0);
    QString whole = QString::number(cents / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, ',');
    const QString text = QStringLiteral("$") + whole + '.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar('0'));
    return (amount < 0 && cents != 0) ? '(' + text + ')' : text;
}

QString IsoDateTime(const QDateTime& dt) { return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(); }

QString IsoDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

QDateTime FromIso(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.date().isValid()) return {};
    return dt;
}

} // namespace Values
