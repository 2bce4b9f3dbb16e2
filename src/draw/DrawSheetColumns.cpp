/*
 * Holds the column chooser's item table and works on the two lists made from it. The table's order
 * splits into the starting Selected and Available lists, and its member pointers turn chosen texts
 * into flags. Moving an item either way goes through one helper that takes it from one list and
 * appends it to the other.
 */
#include "draw/DrawSheetColumns.h"

#include <utility>

namespace DrawSheet {
namespace {

struct Item {
    const char* text;
    bool Flags::*flag; // null: sets none
};
// The first kSelectedAtStart rows open as Selected, so a new item belongs after them.
constexpr Item kItems[] = {
    {"Name", nullptr},
    {"Draw #", &Flags::bDraw},
    {"Team #", &Flags::bTeamNumber},
    {"Member #", &Flags::bMemberNumber},
    {"Rating", &Flags::bRating},
    {"Stock", &Flags::bStock},
    {"Position", &Flags::bPosition},
    {"Pick/Draw", &Flags::bPickDraw},
    {"City", &Flags::bCity},
    {"State", &Flags::bState},
    {"Sponsor", &Flags::bSponsor},
    {"Time/Score", &Flags::bTimeScore},
    {"Penalty", &Flags::bPenalty},
    {"Rake", &Flags::bRake},
    {"Prev Times/Scores", &Flags::bPrevTimeScore},
    {"Back #", &Flags::bBackNumber},
    {"Team Name", &Flags::bTeamName},
    {"Bio", &Flags::bBio},
    {"Stock #", nullptr},
    {"Rot Draw", &Flags::bRotDraw},
    {"Perf Draw", &Flags::bPerfDraw},
};
constexpr int kSelectedAtStart = 2; // "Name" and "Draw #"

// Clears the highlight after a move, so repeating the call without a new choice moves nothing. An
// index outside the list is refused before anything changes.
bool MoveCurrent(Choice& from, Choice& to)
{
    if (from.index < 0 || from.index >= from.Count()) return false;
    ListItem item = std::move(from.items[std::size_t(from.index)]);
    from.items.erase(from.items.begin() + from.index);
    from.index = -1;
    to.items.push_back(std::move(item));
    return true;
}

} // namespace

QStringList DefaultSelected()
{
    QStringList list;
    for (int i = 0; i < kSelectedAtStart; ++i) list << QLatin1String(kItems[i].text);
    return list;
}

QStringList DefaultAvailable()
{
    QStringList list;
    for (std::size_t i = kSelectedAtStart; i < std::size(kItems); ++i) list << QLatin1String(kItems[i].text);
    return list;
}

Flags FlagsOf(const QStringList& selected)
{
    Flags flags;
    // Texts that match no item are ignored, and a repeated one sets the same flag again.
    for (const QString& text : selected)
        for (const Item& item : kItems)
            if (item.flag && text == QLatin1String(item.text)) flags.*item.flag = true;
    return flags;
}

bool AddDisplay(Choice& source, Choice& display) { return MoveCurrent(source, display); }

bool RemoveDisplay(Choice& display, Choice& source)
{
    // Checked before the move, so "Name" can't leave Selected this way.
    if (display.Text() == NameItem) return false;
    return MoveCurrent(display, source);
}

} // namespace DrawSheet
