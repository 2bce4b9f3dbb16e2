#include "association/ExportFields.h"

#include "platform/Values.h"

namespace ExportFields {

namespace {

QString DateTimeText(const QDateTime& at)
{
    QString text = Values::ShortDate(at.date());
    if (at.time() != QTime(0, 0))
        text += QLatin1Char(' ') + Values::LongTime(at.time());
    return text;
}

QString TextOf(const QVariant& value, Kind kind)
{
    if (value.isNull())
        return kind == Kind::WholeOrZero ? QStringLiteral("0") : QString();
    switch (kind) {
    case Kind::Text:
        return Values::Text(value);
    case Kind::Whole:
    case Kind::WholeOrZero:
        return QString::number(Values::ToLong(value));
    case Kind::Decimal:
        return Values::NumberText(Values::Val(value));
    case Kind::YesNo:
        return Values::ToBool(value) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::DateTime:
    case Kind::DateText: {
        const QString stored = Values::Text(value);
        const QDateTime at = Values::FromIso(stored);
        return at.isValid() ? DateTimeText(at) : stored;
    }
    }
    return {};
}

} // namespace

QString Field(const QVariant& value, Kind kind, Cleaning cleaning)
{
    QString text = TextOf(value, kind);
    switch (cleaning) {
    case Cleaning::None:
        break;
    case Cleaning::Commas:
        text.replace(QLatin1Char(','), QLatin1Char(' '));
        break;
    case Cleaning::Bio:
        text.replace(QLatin1Char('\r'), QStringLiteral("<NewLine>"));
        [[fallthrough]];
    case Cleaning::Apostrophes:
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        break;
    }
    // The receiver splits at every comma and ends the record at a line break: none may stay inside
    // a field, or an address such as "12 Main St, Apt 4" shifts every field after it.
    for (QChar& c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

} // namespace ExportFields
