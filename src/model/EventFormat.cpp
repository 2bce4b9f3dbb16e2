/*
 * Turns the text of an event's format into a named format, a scoring kind and a sort direction.
 * The named formats are looked up in one small table, and the scoring kind tries them before it
 * considers divisions.
 */
#include "model/EventFormat.h"

namespace EventFormat {
namespace {

struct Spelling {
    const char* text;
    Name name;
};
constexpr Spelling kStored[] = {{"Time", Name::Time}, {"Score", Name::Score}, {"Pen", Name::Pen}, {"Roping", Name::Roping}};

Name Find(const QString& format, Qt::CaseSensitivity cs)
{
    // The whole text must match, so "Time 2" is no named format.
    for (const Spelling& s : kStored)
        if (format.compare(QLatin1String(s.text), cs) == 0) return s.name;
    return Name::None;
}

} // namespace

Name NameOf(const QString& format) { return Find(format, Qt::CaseInsensitive); }
Name StoredNameOf(const QString& format) { return Find(format, Qt::CaseSensitive); }

// No named format ends in a "d", so the test needs no order against them.
bool IsDivisions(const QString& format) { return format.endsWith(QLatin1Char('D'), Qt::CaseSensitive); }
bool IsDivisionsAnyCase(const QString& format) { return format.endsWith(QLatin1Char('D'), Qt::CaseInsensitive); }

int DivisionsOf(const QString& format)
{
    // Only the first character counts: "4D" gives 4, "D" gives 0. The empty test must come first,
    // as at(0) needs a character.
    return (!format.isEmpty() && format.at(0).isDigit()) ? format.at(0).digitValue() : 0;
}

Scoring ScoringOf(const QString& format)
{
    switch (NameOf(format)) {
    case Name::Score: return Scoring::Score;
    case Name::Time:
    case Name::Roping: return Scoring::Time;
    case Name::Pen: return Scoring::Pen;
    case Name::None: break;
    }
    return IsDivisions(format) ? Scoring::Divisions : Scoring::None;
}

Order OrderOf(const QString& format)
{
    switch (NameOf(format)) {
    case Name::Pen: return Order::Pen;
    case Name::Score: return Order::Desc;
    default: return Order::Asc;
    }
}

} // namespace EventFormat
