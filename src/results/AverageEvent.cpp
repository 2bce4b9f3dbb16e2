/*
 * Turns the rows of a loaded grid into finished entries under a newly written child event. Create
 * opens the transaction first, then writes the event, because TeamEntry needs the new EventId for
 * the entries it builds. Those entries stay in memory until the whole grid has been walked and
 * then go to the database as one batch. Every return before the commit reports a failure, and the
 * closing caption appears only after the commit has succeeded.
 */
#include "results/AverageEvent.h"

#include "core/Module1.h"
#include "model/ChildEvent.h"
#include "model/clsEntry.h"
#include "model/Codes.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace {

// Column 1's tag marks a team's further rows.
bool FurtherRow(const Grid::SpreadSheet& s, int row) { return s.Tag(1, row) == QLatin1String("1"); }

// Rows first to last are inclusive. The totals come from the first row alone, while every row
// supplies one contestant.
std::shared_ptr<clsEntry> TeamEntry(const Grid::SpreadSheet& s, int first, int last, qint64 showId, int eventId)
{
    const auto made = std::make_shared<clsEntry>();
    clsEntry& e = *made;
    e.ShowId = showId;
    e.EventId = eventId;
    e.LateEntry = false;
    e.AssignedToDraw = true;
    e.TimeStatus = QStringLiteral("OK");
    e.RunStatus = RunStatus::ValidRun;
    e.NoPenned = Values::ToInt(s.Text(1, first));
    e.AllNoPenned = e.NoPenned; // as the next-go population fills an averaged event
    e.FinalTime = Values::Val(s.Text(2, first));
    e.TimerTime = e.FinalTime;
    e.AllFinalTime = e.FinalTime;
    e.OnNum = static_cast<int>(Values::RoundHalfEven(Values::Val(s.Text(13, first))));
    e.AllHandicap = Values::Val(s.Text(14, first));
    for (int r = first; r <= last; ++r) {
        // Slots count from 0 within the team, so rows 4 to 6 fill slots 0, 1 and 2. The slot is
        // added before it is fetched.
        const int slot = r - first;
        e.AddContestant(slot);
        const auto c = e.Contestants(slot);
        c->StoreMemberId(static_cast<int>(s.TagValue(3, r)));
        c->StockId = static_cast<int>(s.TagValue(4, r));
        c->Description = s.Text(5, r);
        c->MemberRating = Values::Val(s.Text(6, r));
        c->StockTypeId = Values::ToInt(s.Text(8, r));
        c->TeamId = static_cast<int>(s.TagValue(9, r));
        c->EventFee = 0.0;
    }
    return made;
}

} // namespace

namespace AverageEvent {

ActionResult Create(const AverageRequest& r, const Grid::SpreadSheet& loaded, const std::function<void(const QString&)>& progress)
{
    auto show = [&](const QString& caption) {
        // Calling an empty std::function throws, and the header's default for progress is an empty
        // one.
        if (progress) progress(caption);
    };
    show(QStringLiteral("Creating Average: ") + r.Name);
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);

    ChildEvent::Row row;
    row.ShowId = r.ShowId;
    row.BaseEventId = r.BaseEventId;
    row.Name = r.Name;
    row.Date = r.Date;
    row.Average = true;
    row.Chain = r.Chain;
    row.CopyDivisions = row.CopyHandicaps = true;
    const ChildEvent::Made made = ChildEvent::Write(tx, row);
    // An EventId of 0 means the event was not written, so no entry may be built with it.
    if (made.EventId == 0) return ActionResult::Failed(made.Error);

    // Team by team: a first row and the further rows under it, whatever the team's size.
    std::vector<std::shared_ptr<clsEntry>> entries;
    // The loop has no step of its own: first moves on at the end of the body. Tags 0, 1, 1, 0 give
    // the teams 1 to 3 and 4 to 4. Row 1 opens a team whatever its tag, as only the row after last
    // is tested.
    for (int first = 1; first <= loaded.MaxRows();) {
        int last = first;
        while (last < loaded.MaxRows() && FurtherRow(loaded, last + 1)) ++last;
        entries.push_back(TeamEntry(loaded, first, last, r.ShowId, made.EventId));
        // The caption repaints the page: every hundredth entry is often enough to see it move.
        if (entries.size() % 100 == 1) show(QStringLiteral("Adding Entries: %1").arg(entries.size()));
        first = last + 1;
    }
    if (!ChildEvent::WriteEntries(tx, entries, true)) return ActionResult::Failed(QStringLiteral("the database refused its entries."));
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    show(QStringLiteral("Complete. "));
    return ActionResult::Done();
}

} // namespace AverageEvent
