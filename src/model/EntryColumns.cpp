/*
 * Maps column names to the fields of an entry and its contestant slots, so that code moving them
 * between rows and objects can walk a table instead of naming fields. Most rows pair a name with a
 * plain member; a row whose value needs converting or goes through accessors brings its own
 * functions. Each table is a static built on its function's first call, so it can be used during
 * static initialization and the returned reference stays valid.
 */
#include "model/EntryColumns.h"

#include <cmath>
#include <cstring>

namespace EntryColumns {

using Values::Text;

// The name on the left is the database's and may differ from the member's: RaceId fills ShowId,
// GoRaceId fills GoShowId. The lists of left-out columns use the database's name.
const ColumnTable::Table<clsEntry>& EventDraw()
{
    static const ColumnTable::Table<clsEntry> table = {
        {"RaceId", &clsEntry::ShowId},
        {"EventId", &clsEntry::EventId},
        {"EventDrawId", &clsEntry::EventDrawId},
        {"DrawNumber", &clsEntry::DrawNumber},
        {"AssignedToDraw", &clsEntry::AssignedToDraw},
        {"TimerTime", &clsEntry::TimerTime},
        {"PenaltyTime", &clsEntry::PenaltyTime},
        {"FinalTime", &clsEntry::FinalTime},
        {"TimeStatus", &clsEntry::TimeStatus},
        {"DateEntered", &clsEntry::DateEntered},
        {"LateEntry", &clsEntry::LateEntry},
        {"Status", &clsEntry::Status},
        // A text column holding a number: written as the number its text reads as.
        {"Earnings", &clsEntry::Earnings, nullptr,
         [](const clsEntry& e) -> QVariant {
             const double v = Values::Val(e.Earnings);
             // A whole amount goes out as an integer, so 125.0 is written as 125 while 12.5 stays
             // a double. Below 1e15 the cast is exact and within range; NaN fails the first test
             // and infinity the second.
             if (v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<qint64>(v);
             return v;
         }},
        {"CarryOver", &clsEntry::carryover},
        {"Futurity", &clsEntry::Futurity},
        {"DisplayOrder", &clsEntry::DisplayOrder},
        {"NoPenned", &clsEntry::NoPenned},
        {"GoEventDrawId", &clsEntry::GoEventDrawId},
        {"EntryName", &clsEntry::EntryName},
        {"EntryNumber", &clsEntry::EntryNumber},
        {"CarryOverEvent", &clsEntry::CarryOverEvent},
        {"Handicap", &clsEntry::HandiCap},
        {"GoRaceId", &clsEntry::GoShowId},
        {"GoEventId", &clsEntry::GoEventId},
        {"RunStatus", &clsEntry::RunStatus},
        {"Workstation", &clsEntry::Workstation},
        {"UserId", &clsEntry::UserId},
        {"StockNumber", &clsEntry::StockNumber},
        {"StockType", &clsEntry::StockType},
        {"SectionId", &clsEntry::SectionId},
        {"SectionDraw", &clsEntry::SectionDraw},
        {"PerfId", &clsEntry::PerfId},
        {"PerfDraw", &clsEntry::PerfDraw},
        {"PerfEventId", &clsEntry::PerfEventId},
        {"PickDraw", &clsEntry::PickDraw},
        {"AllFinalTime", &clsEntry::AllFinalTime},
        {"AllNoPenned", &clsEntry::AllNoPenned},
        {"AllHandicap", &clsEntry::AllHandicap},
        {"OnNum", &clsEntry::OnNum},
        {"REarnings", &clsEntry::REarnings},
        {"PEarnings", &clsEntry::PEarnings},
        {"Rank1", &clsEntry::Rank1},
        {"Rank2", &clsEntry::Rank2},
    };
    return table;
}

// MemberId has no member pointer, as it is reached through StoreMemberId and MemberId() instead.
const ColumnTable::Table<clsContestant>& Contestants()
{
    static const ColumnTable::Table<clsContestant> table = {
        {"RaceId", &clsContestant::ShowId},
        {"EventId", &clsContestant::EventId},
        {"EventDrawId", &clsContestant::EventDrawId},
        // The loaders read the names from the row, so no lookup.
        {"MemberId", {}, [](clsContestant& c, const QVariant& v) { c.StoreMemberId(Values::ToInt(v)); },
         [](const clsContestant& c) -> QVariant { return c.MemberId(); }},
        {"StockId", &clsContestant::StockId},
        {"Description", &clsContestant::Description},
        {"MemberRating", &clsContestant::MemberRating},
        {"MemberDivision", &clsContestant::MemberDivision},
        {"Points", &clsContestant::Points},
        {"EventFee", &clsContestant::EventFee},
        {"EntryDate", &clsContestant::EntryDate},
        {"Earnings", &clsContestant::Earnings},
        {"EntryOrder", &clsContestant::EntryOrder},
        {"StockTypeId", &clsContestant::StockTypeId},
        {"EventFeeDesc", &clsContestant::EventFeeDesc},
        {"TeamId", &clsContestant::TeamId},
        {"AllPoints", &clsContestant::AllPoints},
        {"Paid", &clsContestant::Paid},
        {"BackNo", &clsContestant::BackNo},
        {"RPoints", &clsContestant::RotPoints},
        {"REarnings", &clsContestant::RotEarnings},
        {"PPoints", &clsContestant::PerfPoints},
        {"PEarnings", &clsContestant::PerfEarnings},
    };
    return table;
}

// Kept apart from Contestants(), so that a walk over the slot's stored columns does not meet
// columns of Members.
const ColumnTable::Table<clsContestant>& MemberNames()
{
    static const ColumnTable::Table<clsContestant> table = {
        {"LastName", &clsContestant::LastName},
        {"FirstName", &clsContestant::FirstName},
        {"Bio", &clsContestant::Bio},
    };
    return table;
}

// No name here is also in EventDraw(), so a walk over both tables meets each field once.
// kBuiltNotCloned and kBuiltNotExchanged refer to these names and must change with them.
const ColumnTable::Table<clsEntry>& Built()
{
    static const ColumnTable::Table<clsEntry> table = {
        {"ContCnt", &clsEntry::ContCnt},
        {"MemberKey", &clsEntry::MemberKey},
        {"Rank", &clsEntry::Rank},
        {"EventName", &clsEntry::EventName},
        {"GRow", &clsEntry::GRow},
        {"HasCarryOvers", &clsEntry::HasCarryOvers},
        {"HandiCapVal", &clsEntry::HandiCapVal},
        {"TeamRating", &clsEntry::TeamRating},
    };
    return table;
}

// A null result means the column keeps its own name. REarnings and PEarnings are also in both
// tables but get no alias: the loaders' lists leave the entry's two out, so only the slot's can be
// in a joined result. A loader reading both sides would need aliases for them here.
const char* SlotAlias(const char* column) { return qstricmp(column, "Earnings") == 0 ? "ContEarnings" : nullptr; }

} // namespace EntryColumns
