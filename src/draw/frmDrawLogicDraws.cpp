// The "Draw #'s" tab: drawing, taking back and aligning the running order of the draw scope (the
// whole event, one rotation or one perf), each written by the model in one transaction.
#include "draw/frmDrawLogic.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>

namespace {

const QString kLocked = QStringLiteral("Draw is locked.  You must unassign draw first.");

struct DrawTexts {
    QString question, status;
};

// way is the number of a DrawWay value, so the texts must stand in that enum's order: Random 0,
// AsEntered 1, Reverse 2. It is used as an index without a check.
DrawTexts TextsOf(int way)
{
    static const DrawTexts texts[] = {
        {QStringLiteral("This will create a random draw.  Are you sure?  This may change existing draw positions."),
         QStringLiteral("Updating draw as random...")},
        {QStringLiteral("This will create a draw as entered.  Are you sure?  This may change existing draw positions."),
         QStringLiteral("Updating draw as entered...")},
        {QStringLiteral("This will create a reverse order draw.  Are you sure?  This may change existing draw positions."),
         QStringLiteral("Updating draw reverse...")},
    };
    return texts[way];
}

// The event, a rotation and a perf offer the same three draw methods, so one template serves them
// all. The numbers are those of DrawWay, which is private to frmDrawLogic and cannot be named
// here; Reverse is the default case.
template <typename Container> bool RunDraw(Container& c, int way)
{
    switch (way) {
    case 0: return c.DrawRandom();
    case 1: return c.DrawAsEntered();
    default: return c.DrawReverse();
    }
}

ActionResult Written(bool written) { return written ? ActionResult::Done() : ActionResult::Failed(Messages::NotWritten); }

// EntryCnt is the last index, hence the + 1 and the <= in the loop. The ids come out in list
// order, which is the order the caller compares.
template <typename List> std::vector<int> IdsOf(List& list)
{
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(list.EntryCnt + 1));
    for (int i = 0; i <= list.EntryCnt; ++i) ids.push_back(list.Entry(i)->EventDrawId);
    return ids;
}

// A draw of the scope's entries as this screen shows them, under the lock it shows, or nothing.
template <typename List>
ActionResult OnShownScope(clsEvent& ev, List& list, const StaleView::Lock& lock, const QString& caption,
                          const std::function<bool()>& draw)
{
    // The ids are collected before the write starts, and the draw itself runs only as the
    // callback. A false from the model's draw method comes back as a failed result with the
    // NotWritten message.
    return StaleView::Write(ev.ShowId, lock, StaleView::NumbersOnly(StaleView::Of(ev, IdsOf(list))), caption,
                            [&] { return Written(draw()); });
}

} // namespace

// The options do not exclude each other: with Random and Reverse both set, each asks its own
// question and the reverse draw runs on what the random one left. The result returned is that of
// the last step run, or Declined when no option is set.
ActionResult frmDrawLogic::cmdGoDraw_Click()
{
    // Put back after the loop, also when a step broke it off, so the user stays on the same sheet
    // whatever the steps do to it.
    const int sheet = fields.activeSheet;
    using Op = ActionResult (frmDrawLogic::*)();
    const std::pair<bool, Op> ops[] = {{fields.optRandom, &frmDrawLogic::DrawRandom},
                                       {fields.optEntered, &frmDrawLogic::DrawAsEntered},
                                       {fields.optReverse, &frmDrawLogic::DrawReverse},
                                       {fields.optUnassign, &frmDrawLogic::UnassignDraw},
                                       {fields.optAllRotDraw, &frmDrawLogic::AlignDrawToRotations}};
    ActionResult result = ActionResult::Declined();
    for (const auto& [set, op] : ops) {
        if (!set) continue;
        result = (this->*op)();
        if (!result.Ok && !result.Skipped) break; // not written: the rest would build on it
    }
    fields.activeSheet = sheet;
    return result;
}

ActionResult frmDrawLogic::DrawRandom() { return Draw(DrawWay::Random); }
ActionResult frmDrawLogic::DrawAsEntered() { return Draw(DrawWay::AsEntered); }
ActionResult frmDrawLogic::DrawReverse() { return Draw(DrawWay::Reverse); }

// Checks the scope and its lock, asks, lets the model write, and only then sorts the loaded list
// and shows it. A return before the write leaves the loaded event and the sheets as they were.
ActionResult frmDrawLogic::Draw(DrawWay way)
{
    if (!m_bEventLoaded) return ActionResult::Declined();
    clsEvent& ev = Event();
    const Scope scope = DrawScope();
    const int w = static_cast<int>(way);
    // SectionCount and PerfCount are last indexes, so an index equal to the count is still valid.
    if (scope.kind == ScopeRotation && (scope.index < 0 || scope.index > ev.SectionCount)) return ActionResult::Declined();
    if (scope.kind == ScopePerf && (scope.index < 0 || scope.index > ev.PerfCount)) return ActionResult::Declined();
    // A random draw may run over a locked event that takes draw numbers at entry. A lock that
    // refuses the draw is told before the question, which would lead nowhere.
    bool locked = false;
    // Only the scope's own lock counts here: a rotation can be drawn while the event is locked,
    // and the event while one of its rotations is.
    if (scope.kind == ScopeRotation) locked = ev.Section(scope.index)->DrawLocked;
    else if (scope.kind == ScopePerf) locked = ev.Perf(scope.index)->DrawLocked;
    else locked = ev.EventLocked;
    // With EventEntryDraw set, a random draw passes a locked scope, also when that scope is a
    // rotation or perf. As Entered and Reverse are refused on any locked scope.
    if (locked && !(way == DrawWay::Random && ev.EventEntryDraw)) {
        Ask::MsgBox(kLocked, Ask::Buttons::OK, QStringLiteral("Info"));
        return ActionResult::Declined();
    }
    if (Ask::MsgBox(TextsOf(w).question, Ask::Buttons::YesNo, QStringLiteral("Assign Draw")) != Ask::Answer::Yes)
        return ActionResult::Declined();

    fields.lblStatus = TextsOf(w).status;
    fields.lblStatusVisible = true;
    const QString caption = QStringLiteral("Assign Draw");
    ActionResult written = ActionResult::Declined();
    if (scope.kind == ScopeRotation) {
        clsSection& section = *ev.Section(scope.index);
        written = OnShownScope(ev, section, StaleView::LockOf(section), caption, [&] { return RunDraw(section, w); });
    } else if (scope.kind == ScopePerf) {
        clsPerf& perf = *ev.Perf(scope.index);
        written = OnShownScope(ev, perf, StaleView::LockOf(perf), caption, [&] { return RunDraw(perf, w); });
    } else {
        written = OnShownScope(ev, ev, StaleView::LockOf(ev), caption, [&] { return RunDraw(ev, w); });
    }
    // Refused or failed: the label goes away, and no list is sorted and no sheet touched.
    if (!written) {
        fields.lblStatusVisible = false;
        return written;
    }

    fields.lblStatus = QStringLiteral("Sorting draw...");
    // The list is sorted before its sheet is built, because the sheet takes its entries by their
    // index in that list. A rotation or perf draw leaves the All sheet alone, which shows the
    // event's numbers only.
    if (scope.kind == ScopeRotation) {
        ev.Section(scope.index)->SRDraw();
        LoadRotationSheet();
    } else if (scope.kind == ScopePerf) {
        ev.Perf(scope.index)->SRDraw();
        LoadPerfSheet();
    } else {
        // The rows now hold these team numbers: a carry-over none, an entry without one its draw number.
        for (int i = 0; i <= ev.EntryCnt; ++i) {
            // Runs after the draw because it reads the new draw numbers. An entry with team number
            // "0" that drew 7 becomes "7", one with "12" keeps it, and a carry-over becomes "0".
            // It also has to precede the syncs below, which copy EntryNumber to the rotations and
            // perfs.
            clsEntry& e = *ev.Entry(i);
            if (e.carryover != 0) e.EntryNumber = QStringLiteral("0");
            else if (Values::Val(e.EntryNumber) == 0.0) e.EntryNumber = QString::number(e.DrawNumber);
        }
        // Must come before the repaint, which writes Entry(i) into block i and so would show the
        // old order.
        ev.SRDraw();
        RepaintAllSheet();
        // The rotations and perfs hold their own entry objects, so the numbers are copied into
        // these before their sheets are written again. A sheet index of 0 means the event has no
        // such sheet.
        if (RotationsSheet() > 0) {
            SyncSectionDrawNumbers();
            RepaintGroupSheet(RotationsSheet(), false);
        }
        if (PerfsSheet() > 0) {
            SyncPerfDrawNumbers();
            RepaintGroupSheet(PerfsSheet(), true);
        }
    }
    fields.lblStatusVisible = false;
    return ActionResult::Done();
}

// Unlike Draw it does not turn a locked scope away, since unassigning is how the user gets past
// that lock.
ActionResult frmDrawLogic::UnassignDraw()
{
    if (!m_bEventLoaded) return ActionResult::Declined();
    clsEvent& ev = Event();
    const Scope scope = DrawScope();
    if (scope.kind == ScopeRotation && (scope.index < 0 || scope.index > ev.SectionCount)) return ActionResult::Declined();
    if (scope.kind == ScopePerf && (scope.index < 0 || scope.index > ev.PerfCount)) return ActionResult::Declined();
    if (Ask::MsgBox(QStringLiteral("This will unassign your draw.  Are you sure?"), Ask::Buttons::YesNo,
                    QStringLiteral("UnAssign Draw"))
        != Ask::Answer::Yes)
        return ActionResult::Declined();

    const QString caption = QStringLiteral("UnAssign Draw");
    // The empty list stands where a draw passes its entries: only the lock is handed over for
    // comparison. Nothing is sorted afterwards, so the entries keep their order.
    if (scope.kind == ScopeAll) {
        fields.lblStatus = QStringLiteral("Unassigning Draw...");
        fields.lblStatusVisible = true;
        const ActionResult written =
            StaleView::Write(ev.ShowId, StaleView::LockOf(ev), {}, caption, [&] { return Written(ev.DrawUnassign()); });
        if (!written) {
            fields.lblStatusVisible = false;
            return written;
        }
        // Every sheet shows "UA" for the event's numbers.
        RepaintAllSheet();
        if (RotationsSheet() > 0) RepaintGroupSheet(RotationsSheet(), false);
        if (PerfsSheet() > 0) RepaintGroupSheet(PerfsSheet(), true);
        fields.lblStatusVisible = false;
        return ActionResult::Done();
    }

    // The whole event has returned above, so whatever is not a rotation here is a perf.
    const bool rotation = scope.kind == ScopeRotation;
    const StaleView::Lock lock = rotation ? StaleView::LockOf(*ev.Section(scope.index)) : StaleView::LockOf(*ev.Perf(scope.index));
    const ActionResult written = StaleView::Write(ev.ShowId, lock, {}, caption, [&] {
        return Written(rotation ? ev.Section(scope.index)->DrawUnassign() : ev.Perf(scope.index)->DrawUnassign());
    });
    if (!written) return written;
    const int index = rotation ? RotationsSheet() : PerfsSheet();
    // The write has succeeded already; without a sheet there is just nothing to show.
    if (index <= 0) return ActionResult::Done();
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(index);
    // Kind 1 leaves out the header rows, and the group tag picks out this rotation or perf. Column
    // 1 is RotSectionDraw on one sheet and PerfDraw on the other, so the same write serves both.
    // Every contestant row of a block gets the text.
    for (int row = 1; row <= sheet.MaxRows(); ++row)
        if (sheet.TagValue(TagKind, row) == 1 && sheet.TagValue(TagGroup, row) == scope.index) sheet.SetText(1, row, QStringLiteral("UA"));
    return ActionResult::Done();
}

// Numbers the event's entries 1, 2, 3 and so on, in the order they stand on the Rotations sheet
// from top to bottom. The sheet is only read at first; database, cells and loaded objects change
// after the whole list is made, the database first.
ActionResult frmDrawLogic::AlignDrawToRotations()
{
    if (!m_bEventLoaded) return ActionResult::Declined();
    clsEvent& ev = Event();
    if (RotationsSheet() <= 0 || fields.activeSheet != RotationsSheet()) {
        Ask::MsgBox(QStringLiteral("You must be on the 'Rotation' sheet to align the draw numbers"), Ask::Buttons::OK,
                    QStringLiteral("Align Draw #'s"));
        return ActionResult::Declined();
    }
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(RotationsSheet());

    // The numbers in the sheet's order; a carry-over stays parked, by what its entry says.
    struct Numbered {
        std::shared_ptr<clsEntry> entry;
        int number;
    };
    // One list for each target: numbered for the loaded objects, rows for the database, cells for
    // the sheet. Keeping them apart means a refused write has changed neither the screen nor the
    // objects.
    std::vector<Numbered> numbered;
    std::vector<QVariantList> rows;
    std::vector<std::pair<int, int>> cells; // row, number (0: left as it is)
    int next = 1;
    // An entry's rows stand together, so a new id marks a new block and its other rows reuse
    // current. With two contestants, entry 40 on rows 2 and 3, carry-over 41 on rows 4 and 5, and
    // entry 42 on rows 6 and 7, the numbers are 1 for 40, none for 41 and 2 for 42.
    qint64 lastId = 0;
    int current = 0;
    for (int row = 1; row <= sheet.MaxRows(); ++row) {
        if (sheet.TagValue(TagKind, row) != 1) continue;
        const qint64 id = sheet.TagValue(TagId, row);
        if (id != lastId) {
            lastId = id;
            const int i = static_cast<int>(sheet.TagValue(TagGroup, row));
            const int j = static_cast<int>(sheet.TagValue(TagIndex, row));
            const auto entry = i >= 0 && i <= ev.SectionCount ? ev.Section(i)->Entry(j) : nullptr;
            current = 0;
            // The tags must still point at the entry whose id the row shows; if not, its rows keep
            // current 0 and are left out. next moves on only here, so entries passed over leave no
            // gap in the numbers.
            if (entry && entry->EventDrawId == id && entry->carryover == 0) {
                current = next++;
                numbered.push_back({entry, current});
                rows.push_back({ev.ShowId, ev.EventId, entry->EventDrawId, current});
            }
        }
        if (current != 0) cells.push_back({row, current});
    }

    // Taken once, so that the database row and the loaded event get the same time.
    const QString stamp = Values::IsoDateTime(Clock::Now());
    {
        // The braces end the transaction before any loaded object is touched. Each return inside
        // them leaves the cells and objects as they were.
        WriteTransaction tx(Module1::Db());
        // The rotations' running order as this screen shows it, and the event's lock.
        std::vector<int> ids;
        // Only the entries that get a number, in sheet order; carry-overs are not part of the
        // comparison.
        for (const Numbered& n : numbered) ids.push_back(n.entry->EventDrawId);
        if (ActionResult same = StaleView::Check(tx, ev.ShowId, StaleView::LockOf(ev), StaleView::Of(ev, ids),
                                                 QStringLiteral("Align Draw #'s"));
            !same)
            return same;
        // The event is locked in the same transaction that stores the numbers, and only if storing
        // them worked, so it cannot end up locked with half of them written.
        if (!ModelSql::UpdateEntries({QStringLiteral("DrawNumber")}, rows)
            || !ModelSql::Write(QStringLiteral("update ShowEvents set EventLocked = ?, EventDrawCreateDate = ? where RaceId = ? and EventId = ?"),
                                {true, stamp, ev.ShowId, ev.EventId}))
            return ActionResult::Failed(Messages::NotWritten);
        if (!tx.Commit()) return ActionResult::NotWritten(tx);
    }

    // Every contestant row of a block takes the number. Only RotDraw is written; the rotation's
    // own numbers in RotSectionDraw stay.
    for (const auto& [row, number] : cells) sheet.SetText(RotDraw, row, QString::number(number));
    for (const Numbered& n : numbered) n.entry->DrawNumber = n.number;
    // Has to be set before the repaints, because DrawText shows "UA" for as long as the event is
    // not locked.
    ev.EventLocked = true;
    ev.EventDrawCreateDate = stamp;
    // The new numbers are so far only in the rotations' objects. They go to the event's entries
    // first, then the list is sorted by them and painted, and the perfs copy from the event last;
    // another order would spread old numbers.
    SyncEventDrawFromSections();
    ev.SRDraw();
    RepaintAllSheet();
    if (PerfsSheet() > 0) {
        SyncPerfDrawNumbers();
        RepaintGroupSheet(PerfsSheet(), true);
    }
    return ActionResult::Done();
}

void frmDrawLogic::RepaintAllSheet()
{
    clsEvent& ev = Event();
    const int n = ev.EventNoOfContestants;
    Grid::SpreadSheet& sheet = AllSheet();
    // Writing in place needs exactly one block of n rows for each entry: EntryCnt 4 with 2
    // contestants needs 10 rows. With another row count, i * n + 1 would hit the wrong block, so
    // the sheet is built anew.
    if (n <= 0 || sheet.MaxRows() != (ev.EntryCnt + 1) * n) {
        LoadAllSheet();
        return;
    }
    fields.lblStatusVisible = true;
    for (int i = 0; i <= ev.EntryCnt; ++i) {
        if (i % 10 == 0) fields.lblStatus = QStringLiteral("Loading All entry ") + QString::number(i);
        const int first = i * n + 1;
        RefreshAllRow(first, i);
        // The spans stay from the first load, and the shade goes by place, not by entry. So a
        // block needs new colours only where the entry now there differs from the earlier one in
        // being late or having copies.
        if (!AllColoursShown(first, i)) PaintAllColours(first, i);
    }
    fields.lblStatusVisible = false;
}

// Finds the blocks by their tags and not by arithmetic, because header rows stand between the
// groups and the groups differ in length.
void frmDrawLogic::RepaintGroupSheet(int sheetIndex, bool perfs)
{
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(sheetIndex);
    for (int row = 1; row <= sheet.MaxRows(); ++row) {
        // Passes over headers and the second and later rows of a block, so each block is refreshed
        // once, from its first row.
        if (sheet.TagValue(TagKind, row) != 1 || sheet.TagValue(TagFirstRow, row) != row) continue;
        const int group = static_cast<int>(sheet.TagValue(TagGroup, row));
        const int index = static_cast<int>(sheet.TagValue(TagIndex, row));
        if (perfs) RefreshPerfNumbers(row, group, index);
        else RefreshRotationNumbers(row, group, index);
    }
}

namespace {

// Each id's first entry in the event's rotations (or perfs) takes the event entry's numbers.
template <typename ContainerAt> void CopyDrawNumbers(clsEvent& ev, int lastContainer, ContainerAt containerAt)
{
    // Indexing the containers by id first lets the event's entries be matched in one pass, without
    // searching every rotation for each of them.
    QHash<int, std::shared_ptr<clsEntry>> first;
    for (int i = 0; i <= lastContainer; ++i) {
        const auto container = containerAt(i);
        for (int j = 0; j <= container->EntryCnt; ++j) {
            const auto e = container->Entry(j);
            if (!first.contains(e->EventDrawId)) first.insert(e->EventDrawId, e);
        }
    }
    // Entries found in no container are passed over. Only the two numbers are copied; the
    // rotation's or perf's own order and numbers are not touched.
    for (int i = 0; i <= ev.EntryCnt; ++i) {
        const auto e = ev.Entry(i);
        if (const auto it = first.constFind(e->EventDrawId); it != first.constEnd()) {
            (*it)->DrawNumber = e->DrawNumber;
            (*it)->EntryNumber = e->EntryNumber;
        }
    }
}

} // namespace

// Copies from the event to the rotations, so the event's entries must hold the final numbers
// before this is called.
void frmDrawLogic::SyncSectionDrawNumbers()
{
    clsEvent& ev = Event();
    CopyDrawNumbers(ev, ev.SectionCount, [&ev](int i) { return ev.Section(i); });
}

void frmDrawLogic::SyncPerfDrawNumbers()
{
    clsEvent& ev = Event();
    CopyDrawNumbers(ev, ev.PerfCount, [&ev](int p) { return ev.Perf(p); });
}

// The opposite direction of SyncSectionDrawNumbers, for when the rotations hold the new numbers.
// It copies DrawNumber alone, so team numbers stay as they are.
void frmDrawLogic::SyncEventDrawFromSections()
{
    clsEvent& ev = Event();
    QHash<int, std::shared_ptr<clsEntry>> first; // each id's first event entry
    for (int i = 0; i <= ev.EntryCnt; ++i) {
        const auto e = ev.Entry(i);
        if (!first.contains(e->EventDrawId)) first.insert(e->EventDrawId, e);
    }
    // Goes through every rotation, the last index included. If an id stood in two rotations, the
    // later one's number would be the one kept; ids the event does not list are ignored.
    for (int i = 0; i <= ev.SectionCount; ++i) {
        const auto section = ev.Section(i);
        for (int j = 0; j <= section->EntryCnt; ++j) {
            const auto e = section->Entry(j);
            if (const auto it = first.constFind(e->EventDrawId); it != first.constEnd()) (*it)->DrawNumber = e->DrawNumber;
        }
    }
}
