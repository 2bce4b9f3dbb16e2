// The run-status buttons ("Vet", "Turn Out", "OK") on the entry of the selected row of any sheet,
// and Remove on the All sheet, after which every sheet, tag and list agrees again.
#include "draw/frmDrawLogic.h"

#include "core/Module1.h"
#include "sheets/EntrySheetLayout.h"
#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "sheets/GroupLastRows.h"

#include <QHash>

namespace {

// Deletes the block of rows tagged with id; the first row of the block, 0 when none.
int DeleteBlock(Grid::SpreadSheet& sheet, qint64 id, int& count)
{
    // Set before the early return, so a caller sees 0 when no block is found, and the loop below
    // counts from the start.
    count = 0;
    const int first = sheet.FindRowByTag(frmDrawLogic::TagId, id);
    if (first < 1) return 0;
    while (first + count <= sheet.MaxRows() && sheet.TagValue(frmDrawLogic::TagId, first + count) == id) ++count;
    // The rows below move up, so any row number found earlier is out of date. One call removes one
    // block; callers repeat it until it returns 0, as an id may stand in more than one place.
    sheet.DeleteRows(first, count);
    return first;
}

} // namespace

ActionResult frmDrawLogic::cmdVet_Click() { return SetStatus(QStringLiteral("Vet"), QStringLiteral("Vet")); }
// The first text is what is stored as TimeStatus, the second is just the title of the message
// boxes.
ActionResult frmDrawLogic::cmdScratch_Click() { return SetStatus(QStringLiteral("T/O"), QStringLiteral("Turn Out")); }
ActionResult frmDrawLogic::cmdOK_Click() { return SetStatus(QStringLiteral("OK"), QStringLiteral("OK")); }

// Gives the row of a picked entry, or 0 after telling the user, so callers decline without a
// message of their own. A null sheet, which callers pass when no event is loaded, ends in the same
// message.
int frmDrawLogic::PickedEntryRow(const Grid::SpreadSheet* sheet, const QString& title)
{
    // A current cell the program set (after a load, a move of rows) is nobody's choice.
    const int row = sheet ? sheet->SelectedRow() : 0;
    if (sheet && sheet->Picked() && row >= 1 && row <= sheet->MaxRows() && sheet->TagValue(TagKind, row) == 1) return row;
    Ask::MsgBox(QStringLiteral("Select an entry on the sheet first: click one of its rows."), Ask::Buttons::OK, title);
    return 0;
}

// Names the entry for the confirmation, as "Last, First & Last, First (Draw # 12)". Slots without
// a member are skipped, and an undrawn or carried-over entry gets no number.
QString frmDrawLogic::EntryLabel(clsEntry& entry)
{
    QStringList names;
    for (int k = 0; k <= entry.ContCnt; ++k) {
        const auto c = entry.Contestants(k);
        if (c && c->MemberId() > 0) names << c->LastName + QStringLiteral(", ") + c->FirstName;
    }
    QString label = names.isEmpty() ? QStringLiteral("an entry with no contestant") : names.join(QStringLiteral(" & "));
    if (entry.DrawNumber > 0 && entry.carryover == 0) label += QStringLiteral(" (Draw # %1)").arg(entry.DrawNumber);
    return label;
}

// Finds the entry through the tags of the picked row, writes the status to the server, and after
// that brings the loaded copies and the sheets into line. The sheet's name decides which list the
// index and group refer to.
ActionResult frmDrawLogic::SetStatus(const QString& status, const QString& title)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const bool onSheet = fields.activeSheet >= 1 && fields.activeSheet <= book.SheetCount();
    Grid::SpreadSheet* shown = onSheet ? &book.SheetAt(fields.activeSheet) : nullptr;
    // A row above 0 also proves that shown is not null, which the dereference below depends on.
    const int row = PickedEntryRow(m_bEventLoaded ? shown : nullptr, title);
    if (row < 1) return ActionResult::Declined();
    clsEvent& ev = Event();
    Grid::SpreadSheet& sheet = *shown;
    const qint64 id = sheet.TagValue(TagId, row);
    const int i = static_cast<int>(sheet.TagValue(TagIndex, row));
    const int r = static_cast<int>(sheet.TagValue(TagGroup, row));
    const QString name = book.SheetName(fields.activeSheet);

    std::shared_ptr<clsEntry> entry;
    QString sql;
    // The status is the first parameter in all three statements; the branches append theirs in the
    // order of the question marks.
    QVariantList params{status};
    if (name == QLatin1String("Rotations")) {
        // The group tag is checked before Section is called with it; the Perfs branch does the
        // same for its perf.
        if (r < 0 || r > ev.SectionCount) return ActionResult::Declined();
        const auto section = ev.Section(r);
        entry = section->Entry(i);
        sql = QStringLiteral("update EventDraw set TimeStatus = ? where RaceId = ? and EventId = ? and SectionId = ? and EventDrawId = ?");
        params << entry->ShowId << entry->EventId << section->SectionId << entry->EventDrawId;
    } else if (name != QLatin1String("Perfs")) {
        entry = ev.Entry(i);
        sql = QStringLiteral("update EventDraw set TimeStatus = ? where RaceId = ? and EventId = ? and EventDrawId = ?");
        params << entry->ShowId << entry->EventId << entry->EventDrawId;
    } else {
        if (r < 0 || r > ev.PerfCount) return ActionResult::Declined();
        const auto perf = ev.Perf(r);
        entry = perf->Entry(i);
        sql = QStringLiteral("update EventDraw set TimeStatus = ? where RaceId = ? and PerfEventId = ? and PerfId = ? and EventDrawId = ?");
        // A perf holds entries of every go, so the row is matched by PerfEventId and PerfId and
        // not by the event's own id.
        params << ev.ShowId << perf->PerfEventId << perf->PerfId << entry->EventDrawId;
    }
    // A row whose tags no longer name its entry acts on nothing.
    if (entry->EventDrawId != id || id < 1) return ActionResult::Declined();
    const ActionResult written = StaleView::Write(ev.ShowId, StaleView::Of(ev, {static_cast<int>(id)}), title, [&] {
        return ModelSql::Write(sql, params) ? ActionResult::Done() : ActionResult::Failed(Messages::NotWritten);
    });
    // Nothing in memory has changed up to here, so a refused write leaves the screen as it was.
    if (!written) return written;

    // Every loaded copy and every sheet that shows the entry, as the row now holds it.
    const int eventDrawId = static_cast<int>(id);
    entry->TimeStatus = status;
    for (clsEntry* copy : LoadedCopies(eventDrawId)) copy->TimeStatus = status;
    PatchKeptRows(eventDrawId, 0, {{QStringLiteral("TimeStatus"), status}});
    RefreshEntryBlocks(eventDrawId);
    return ActionResult::Done();
}

// Asks, removes the entry on the server, then takes it out of the sections, perfs and sheets. Each
// refusal or failed write returns before those lists are touched.
ActionResult frmDrawLogic::cmdRemove_Click()
{
    const QString title = QStringLiteral("Remove entry");
    // Without a loaded event this test is passed over, and PickedEntryRow gives its message
    // instead.
    if (m_bEventLoaded && fields.activeSheet != 1) {
        Ask::MsgBox(QStringLiteral("You must be on the 'All' sheet to remove an entry"), Ask::Buttons::OK, title);
        return ActionResult::Declined();
    }
    const int row = PickedEntryRow(m_bEventLoaded ? &AllSheet() : nullptr, title);
    if (row < 1) return ActionResult::Declined();
    clsEvent& ev = Event();
    const qint64 id = AllSheet().TagValue(TagId, row);
    // The place is looked up by id and not taken from the index tag, so p matches the event's list
    // as it is now; a negative result means the entry is not there.
    const int p = ev.SearchEventDrawIdEntry(static_cast<int>(id));
    if (id <= 0 || p < 0) return ActionResult::Declined();
    if (Ask::MsgBox(QStringLiteral("Are you sure? This will remove the entry of ") + EntryLabel(*ev.Entry(p))
                        + QStringLiteral(" from ") + ev.EventName + QStringLiteral("."),
                    Ask::Buttons::YesNo, title)
        != Ask::Answer::Yes)
        return ActionResult::Declined();

    // Counts the entries whose CarryOver names this one, as removing it affects them too; when
    // there are some, a second question is asked.
    const int copies = Values::ToInt(
        ModelSql::Query(QStringLiteral("select count(*) from EventDraw where RaceId = ? and CarryOver = ?"), {ev.ShowId, id}).Value(0));
    if (copies > 0
        && Ask::MsgBox(QStringLiteral("There are ") + QString::number(copies)
                           + QStringLiteral(" entries that have a carry over from this entry.  Are you sure you want to delete?"),
                       Ask::Buttons::YesNo, QStringLiteral("Delete"))
               != Ask::Answer::Yes)
        return ActionResult::Declined();

    // The rows with the unlinking of the copies, all or nothing, of the entry as this screen shows
    // it; the screen follows only then.
    const ActionResult removed = StaleView::Write(ev.ShowId, StaleView::Of(ev, {static_cast<int>(id)}), title, [&] {
        return ev.RemoveEntry(p) ? ActionResult::Done() : ActionResult::Failed(Messages::NotWritten);
    });
    if (!removed) return removed;
    for (int i = 0; i <= ev.SectionCount; ++i) {
        const auto section = ev.Section(i);
        // Runs from the end because a removal moves the later entries down by one. With the match
        // at 3 of 0 to 4, entry 4 has been looked at already and 2 comes next, so none is skipped.
        for (int j = section->EntryCnt; j >= 0; --j)
            if (section->Entry(j)->EventDrawId == id) section->RemoveEntry(j);
    }
    for (int q = 0; q <= ev.PerfCount; ++q) {
        const auto perf = ev.Perf(q);
        for (int j = perf->EntryCnt; j >= 0; --j)
            if (perf->Entry(j)->EventDrawId == id) perf->RemoveEntry(j);
    }
    // Comes after the lists are cut down, because the headers and tags are worked out from their
    // new counts and places.
    RemoveGridRows(static_cast<int>(id));
    return ActionResult::Done();
}

// Deletes the entry's blocks on each sheet, then renews what the deletion made stale: the last
// rows of the groups, the tags, and the fill in the headers.
void frmDrawLogic::RemoveGridRows(int id)
{
    clsEvent& ev = Event();
    int count = 0;
    while (DeleteBlock(AllSheet(), id, count) > 0) {
    }
    Retag(AllSheet(), false);
    if (RotationsSheet() > 0) {
        Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(RotationsSheet());
        // The last rows are corrected after each block, with the first row as it was at that
        // deletion, because the next search already runs on the shifted rows.
        for (int first; (first = DeleteBlock(sheet, id, count)) > 0;) Grid::LastRowsRemoved(m_rotationLastRow, first, count);
        Retag(sheet, true);
        // The headers count what their rotations now hold.
        for (int row = 1; row <= sheet.MaxRows(); ++row) {
            const int i = static_cast<int>(sheet.TagValue(TagGroup, row));
            // Kind 0 picks out the headers. A sheet with a single rotation has none, so no text is
            // changed there.
            if (sheet.TagValue(TagKind, row) == 0 && i >= 0 && i <= ev.SectionCount)
                sheet.SetText(RotPosition, row, EntrySheets::FillText(ev.Section(i)->EntryCnt + 1, ev.Section(i)->SectionCount));
        }
    }
    if (PerfsSheet() > 0) {
        Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(PerfsSheet());
        for (int first; (first = DeleteBlock(sheet, id, count)) > 0;) Grid::LastRowsRemoved(m_perfLastRow, first, count);
        Retag(sheet, true);
        for (int row = 1; row <= sheet.MaxRows(); ++row) {
            const int p = static_cast<int>(sheet.TagValue(TagGroup, row));
            // On this sheet the fill stands in PerfStock, the column after the header's name span.
            if (sheet.TagValue(TagKind, row) == 0 && p >= 0 && p <= ev.PerfCount)
                sheet.SetText(PerfStock, row, EntrySheets::FillText(ev.Perf(p)->EntryCnt + 1, ev.Perf(p)->PerfCount));
        }
    }
}

// Needed after rows have been deleted: the blocks below have moved up and later entries have a
// lower index, while their tags still hold the old values. With groups false the sheet is the All
// sheet, and the event's whole list is used.
void frmDrawLogic::Retag(Grid::SpreadSheet& sheet, bool groups)
{
    // Each entry's place in the list its sheet shows, and each block's first row, as they now are.
    clsEvent& ev = Event();
    // The sheet is recognised by its address, so the caller must pass the book's own sheet and not
    // a copy.
    const bool perfs = groups && PerfsSheet() > 0 && &sheet == &m_sheets.fpSpread10.SheetAt(PerfsSheet());
    std::vector<QHash<int, int>> places;
    auto build = [&](auto list, int count) {
        QHash<int, int> at;
        for (int j = count; j >= 0; --j) at.insert(list(j)->EventDrawId, j); // the first of an id counts
        places.push_back(std::move(at));
    };
    // The All sheet gets a single map at place 0, the others one map for each group in order, so
    // the group tag can serve as the index into places.
    if (!groups) build([&](int j) { return ev.Entry(j); }, ev.EntryCnt);
    else if (perfs)
        for (int q = 0; q <= ev.PerfCount; ++q) build([&](int j) { return ev.Perf(q)->Entry(j); }, ev.Perf(q)->EntryCnt);
    else
        for (int i = 0; i <= ev.SectionCount; ++i) build([&](int j) { return ev.Section(i)->Entry(j); }, ev.Section(i)->EntryCnt);

    qint64 lastId = -1;
    int first = 0;
    for (int row = 1; row <= sheet.MaxRows(); ++row) {
        if (sheet.TagValue(TagKind, row) != 1) {
            // A header ends the run, so an entry that closes one group and opens the next under
            // the same id is given two first rows.
            lastId = -1;
            continue;
        }
        const qint64 id = sheet.TagValue(TagId, row);
        // Rows in a run with the same id share the first one's number: if rows 5 and 6 hold one
        // id, both get 5, and a new id on row 7 starts again at 7.
        if (id != lastId) first = row;
        lastId = id;
        const int group = groups ? static_cast<int>(sheet.TagValue(TagGroup, row)) : 0;
        // A row whose group is not in the lists keeps its tags as they are.
        if (group < 0 || group >= static_cast<int>(places.size())) continue;
        // An id missing from its list gets index -1, so the tag does not point at some other
        // entry.
        const int index = places[static_cast<size_t>(group)].value(static_cast<int>(id), -1);
        sheet.SetTag(TagFirstRow, row, qint64(first));
        sheet.SetTag(TagIndex, row, qint64(index));
        if (perfs) sheet.SetTag(PerfStock, row, qint64(index));
    }
}
