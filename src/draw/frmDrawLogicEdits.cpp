// The draw grid's own edits: draw numbers, rotation draw numbers and stock numbers typed in place,
// the rotation and perf picked by name; and what a row tells on a double- or right-click.
#include "draw/frmDrawLogic.h"

#include "sheets/EntryCellEdits.h"
#include "sheets/dlgCarryOverListLogic.h"
#include "model/StaleView.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"

#include <climits>
#include <functional>
#include <limits>
#include <optional>

namespace {

// Sheets are told apart by name here: one with neither of these two names is read as the list of
// all the event's entries.
const QString kRotations = QStringLiteral("Rotations");
const QString kPerfs = QStringLiteral("Perfs");
const QString kEditEntry = QStringLiteral("Edit entry");

// The draw number typed into a Draw # or Rot Draw cell (0 for none); anything else is refused with
// what the cell takes.
std::optional<int> DrawNumberIn(const QString& text, const QString& cell)
{
    // An empty result means the user has already been told why, so the caller only has to put the
    // cell back.
    const std::optional<int> n = Values::CheckedInt(text, 0, INT_MAX);
    if (!n) Ask::MsgBox(TypedNumber::WholeNumberNeeded(cell, 0, INT_MAX), Ask::Buttons::OK, cell);
    return n;
}

// Another entry of the event holds the typed Draw #: asked first, as the Show Entry screen does.
bool DrawNumberTakenAsked(clsEvent& ev, qint64 id, int n)
{
    // EntryCnt is the highest index, not a count, so the loop includes it; the section and perf
    // lists below are walked the same way.
    for (int i = 0; i <= ev.EntryCnt; ++i) {
        const auto other = ev.Entry(i);
        // The entry's own number is no clash, and 0 means undrawn, which many entries may share.
        // Typing 7 while another entry holds 7 asks; typing 0 never does.
        if (other->EventDrawId == id || other->DrawNumber != n || n == 0) continue;
        // The first clash decides: the user is asked once, however many entries hold the number.
        return Ask::MsgBox(QStringLiteral("Draw #:  %1 is already used.  Are you sure?").arg(n), Ask::Buttons::YesNo,
                           QStringLiteral("Assign Draw #"), Ask::Icon::Question)
               == Ask::Answer::Yes;
    }
    return true;
}

// The rows of a block from its first row: those that carry the entry's id.
template <typename Fn> void EachBlockRow(Grid::SpreadSheet& sheet, int first, qint64 id, Fn&& fn)
{
    for (int row = first; row >= 1 && row <= sheet.MaxRows() && sheet.TagValue(frmDrawLogic::TagId, row) == id; ++row) fn(row);
}

} // namespace

// Turns a grid row into the loaded entry behind it, through the row's kind, id and group tags.
// Callers must test the entry field: it stays empty for a bad sheet or row, for a row that is no
// entry row, and also when the id is no longer in its list, although sheet, group and first row
// are then filled in.
frmDrawLogic::RowEntry frmDrawLogic::EntryAtRow(int sheetIndex, int row)
{
    RowEntry r;
    Grid::SheetBook& book = m_sheets.fpSpread10;
    if (!m_bEventLoaded || sheetIndex < 1 || sheetIndex > book.SheetCount()) return r;
    Grid::SpreadSheet& sheet = book.SheetAt(sheetIndex);
    if (row < 1 || row > sheet.MaxRows() || sheet.TagValue(TagKind, row) != 1) return r;
    const qint64 id = sheet.TagValue(TagId, row);
    if (id < 1) return r;
    clsEvent& ev = Event();
    const QString name = book.SheetName(sheetIndex);
    const int group = static_cast<int>(sheet.TagValue(TagGroup, row));
    // The row's tags name its list; the entry is the one of that list with the row's id.
    auto find = [&](auto list, int count) {
        // Searched by id rather than taken from an index tag, so the index returned is the entry's
        // present place in the list.
        for (int j = 0; j <= count; ++j)
            if (list(j)->EventDrawId == id) {
                r.entry = list(j);
                r.index = j;
                return;
            }
    };
    if (name == kRotations) {
        // The group tag is an index into the loaded sections, with SectionCount as the last valid
        // one; a tag outside that range finds nothing.
        if (group < 0 || group > ev.SectionCount) return r;
        const auto section = ev.Section(group);
        find([&](int j) { return section->Entry(j); }, section->EntryCnt);
    } else if (name == kPerfs) {
        if (group < 0 || group > ev.PerfCount) return r;
        const auto perf = ev.Perf(group);
        find([&](int j) { return perf->Entry(j); }, perf->EntryCnt);
    } else {
        const int at = ev.SearchEventDrawIdEntry(static_cast<int>(id));
        if (at >= 0) {
            r.entry = ev.Entry(at);
            r.index = at;
        }
    }
    // An entry can span several rows with the same id, and any of them may be the one asked for.
    // The step upwards finds the block's top: for a block on rows 5 to 7, row 7 gives first = 5.
    r.sheet = sheetIndex;
    r.group = group;
    r.first = row;
    while (r.first > 1 && sheet.TagValue(TagId, r.first - 1) == id && sheet.TagValue(TagKind, r.first - 1) == 1) --r.first;
    return r;
}

// Collects the entry from the event's own list and from every section and perf that holds it, so
// one edit can reach them all. The pointers do not own the entries, so use them before the lists
// are loaded again.
std::vector<clsEntry*> frmDrawLogic::LoadedCopies(int eventDrawId)
{
    clsEvent& ev = Event();
    std::vector<clsEntry*> out;
    const int at = ev.SearchEventDrawIdEntry(eventDrawId);
    if (at >= 0) out.push_back(ev.Entry(at).get());
    auto add = [&](auto& container) {
        for (int j = 0; j <= container.EntryCnt; ++j)
            if (container.Entry(j)->EventDrawId == eventDrawId) out.push_back(container.Entry(j).get());
    };
    for (int i = 0; i <= ev.SectionCount; ++i) add(*ev.Section(i));
    for (int p = 0; p <= ev.PerfCount; ++p) add(*ev.Perf(p));
    return out;
}

// Writes new values into the event's kept entry rows, from which the rotations and perfs are built
// again. An entryOrder of 0 patches every row of the entry; a positive one patches only the rows
// with that order, and none if that field is absent.
void frmDrawLogic::PatchKeptRows(int eventDrawId, int entryOrder, const std::vector<std::pair<QString, QVariant>>& values)
{
    Recordset& rs = Event().EntryRecordset();
    const int idField = rs.FieldIndex(QStringLiteral("EventDrawId"));
    const int orderField = rs.FieldIndex(QStringLiteral("EntryOrder"));
    if (idField < 0 || rs.RecordCount() == 0) return;
    std::vector<std::pair<int, QVariant>> fields;
    // Field positions are looked up once before the scan; a name the recordset lacks is dropped
    // without a message.
    for (const auto& [name, value] : values)
        if (const int f = rs.FieldIndex(name); f >= 0) fields.emplace_back(f, value);
    // The filter is lifted so that rows it hides are patched too, then put back. The row the
    // recordset stood on is not remembered.
    const QString filter = rs.Filter();
    rs.SetFilter(QString());
    for (rs.MoveFirst(); !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        if (Values::ToInt(rs.Value(idField)) != eventDrawId) continue;
        if (entryOrder > 0 && (orderField < 0 || Values::ToInt(rs.Value(orderField)) != entryOrder)) continue;
        for (const auto& [f, value] : fields) rs.SetValue(f, value);
    }
    rs.SetFilter(filter);
}

void frmDrawLogic::RefreshEntryBlocks(int eventDrawId, int skipSheet)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    for (int s = 1; s <= book.SheetCount(); ++s) {
        if (s == skipSheet) continue;
        Grid::SpreadSheet& sheet = book.SheetAt(s);
        // An entry may have several separate blocks on one sheet, so the search goes on from the
        // row after each hit. With the id on rows 4 to 6 and 20 to 21, only rows 4 and 20 are
        // refreshed.
        for (int row = sheet.FindRowByTag(TagId, eventDrawId); row >= 1; row = sheet.FindRowByTag(TagId, eventDrawId, row + 1)) {
            if (row > 1 && sheet.TagValue(TagId, row - 1) == eventDrawId) continue; // not a block's first row
            const RowEntry r = EntryAtRow(s, row);
            if (!r.entry) continue;
            if (s == 1) RefreshAllRow(row, r.index);
            else if (s == RotationsSheet()) RefreshRotationRow(row, r.group, r.index);
            else if (s == PerfsSheet()) RefreshPerfRow(row, r.group, r.index);
        }
    }
}

void frmDrawLogic::RebuildRotations()
{
    // The sections come first because the sheet is filled from them. Kept rows must already be
    // patched, or the old rotation would show again.
    Event().LoadSections(1);
    LoadRotationSheet();
}

void frmDrawLogic::RebuildPerfs()
{
    Event().LoadPerfs(1);
    LoadPerfSheet();
}

// Handles the end of an edit that changed something. The column and sheet decide what was edited;
// the value is then written under the stale check, copied to the kept rows, and shown on the other
// sheets. Any refusal after the kind is known puts the stored values back in the cells.
ActionResult frmDrawLogic::fpSpread10_EditMode(int col, int row, int mode, bool changeMade)
{
    if (mode != 0 || !changeMade || !m_bEventLoaded) return ActionResult::Declined();
    const int s = fields.activeSheet;
    const RowEntry r = EntryAtRow(s, row);
    if (!r.entry) return ActionResult::Declined();
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(s);
    const QString name = m_sheets.fpSpread10.SheetName(s);
    clsEvent& ev = Event();
    const int id = r.entry->EventDrawId;
    const EntryCellEdits::Loaded loaded{LoadedCopies(id)};
    const QString typed = sheet.Value(col, row);
    // Each cell's write only on the entry as this screen shows it.
    const auto guarded = [&](const std::function<ActionResult()>& write) {
        return StaleView::Write(ev.ShowId, StaleView::Of(ev, {id}), kEditEntry, write);
    };

    enum class Kind { None, Draw, SectionDraw, Stock, Rotation, Perf } kind = Kind::None;
    // Column numbers mean different things on each sheet, so the sheet is settled first. No column
    // of the perfs sheet is written from here.
    if (name == kRotations) kind = col == RotSectionDraw ? Kind::SectionDraw : col == RotDraw ? Kind::Draw : Kind::None;
    else if (name != kPerfs) {
        switch (col) {
        case AllDraw: kind = Kind::Draw; break;
        case AllStockNo: kind = Kind::Stock; break;
        case AllRot: kind = Kind::Rotation; break;
        case AllPerf: kind = Kind::Perf; break;
        default: break;
        }
    }
    if (kind == Kind::None) return ActionResult::Declined();

    // A number that does not fit, a failed or refused write: the cell shows what is stored again.
    auto restore = [&](ActionResult result) {
        // No sheet is skipped, so the edited cell itself also loses the refused text.
        RefreshEntryBlocks(id);
        return result;
    };
    ActionResult result = ActionResult::Declined();
    QString shown = typed; // what the edited cells show once written
    if (kind == Kind::Draw || kind == Kind::SectionDraw) {
        const std::optional<int> n = DrawNumberIn(typed, kind == Kind::Draw ? QStringLiteral("Draw #") : QStringLiteral("Rot Draw"));
        if (!n) return restore(ActionResult::Declined());
        // Only the event-wide draw number is checked for a clash; a rotation draw number is
        // written without asking.
        if (kind == Kind::Draw && !DrawNumberTakenAsked(ev, id, *n)) return restore(ActionResult::Declined());
        shown = QString::number(*n);
        // The draw locks stay as they are: a typed number only places this entry.
        if (kind == Kind::Draw) {
            result = guarded([&] { return EntryCellEdits::SetDrawNumber(ev, loaded, *n, false); });
            if (result) PatchKeptRows(id, 0, {{QStringLiteral("DrawNumber"), *n}});
        } else {
            result = guarded([&] { return EntryCellEdits::SetRotationDraw(loaded, nullptr, *n); });
            if (result) PatchKeptRows(id, 0, {{QStringLiteral("SectionDraw"), *n}});
        }
    } else if (kind == Kind::Stock) {
        result = guarded([&] { return EntryCellEdits::SetStockNumber(loaded, typed); });
        if (result) PatchKeptRows(id, 0, {{QStringLiteral("StockNumber"), typed}});
    } else if (kind == Kind::Rotation) {
        // The cell holds a rotation's name, so its id is looked up before the write.
        const int sectionId = Values::ToInt(GetRotationIdByName(sheet.Text(col, row)));
        result = guarded([&] { return EntryCellEdits::SetRotation(loaded, sectionId); });
        if (!result) return restore(result);
        // The rotation draw number goes to 0 because it was a place in the old rotation. This
        // patch has to come before the rebuild, which reads these rows.
        PatchKeptRows(id, 0, {{QStringLiteral("SectionId"), sectionId}, {QStringLiteral("SectionDraw"), 0}});
        RebuildRotations();
        // Runs after the rebuild, as the entry may now sit in another group and at another index.
        RefreshEntryBlocks(id);
        return result;
    } else {
        const int perfId = Values::ToInt(GetPerfIdByName(sheet.Text(col, row)));
        result = guarded([&] { return EntryCellEdits::SetPerf(loaded, perfId, ev.PerfEventId); });
        if (!result) return restore(result);
        // The perf follows the same order as the rotation, patch and then rebuild, and also
        // records the perf event the entry now belongs to.
        PatchKeptRows(id, 0, {{QStringLiteral("PerfId"), perfId}, {QStringLiteral("PerfDraw"), 0},
                              {QStringLiteral("PerfEventId"), ev.PerfEventId}});
        RebuildPerfs();
        RefreshEntryBlocks(id);
        return result;
    }
    if (!result) return restore(result);
    // The edited cells keep what was typed as it is stored ("12a" shows 12); the other sheets follow.
    EachBlockRow(sheet, r.first, id, [&](int k) { sheet.SetText(col, k, shown); });
    RefreshEntryBlocks(id, s);
    return result;
}

void frmDrawLogic::fpSpread10_DblClick(int col, int row)
{
    if (!m_bEventLoaded) return;
    const int s = fields.activeSheet;
    if (s < 1 || s > m_sheets.fpSpread10.SheetCount()) return;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(s);
    // A double-click on a cell that edits starts its editor.
    if (sheet.IsEditable(col, row) && sheet.TypeOf(col, row).IsTyped()) return;
    const RowEntry r = EntryAtRow(s, row);
    // The host may have set no handler for the list; the double-click then does nothing.
    if (!r.entry || !m_host.ShowCarryOvers) return;
    // Only copies made from the loaded event are listed.
    const clsEvent& ev = Event();
    m_host.ShowCarryOvers(dlgCarryOverListLogic::CopiesOf(ev.ShowId, ev.EventId, r.entry->EventDrawId));
}

void frmDrawLogic::fpSpread10_RightClick(int, int col, int row)
{
    // Only the first column answers a right-click; it shows the ids of the row's entry and the
    // member id of its first contestant.
    if (col != 1) return;
    const RowEntry r = EntryAtRow(fields.activeSheet, row);
    if (!r.entry) return;
    const clsEntry& e = *r.entry;
    const QStringList lines{QStringLiteral("ShowId = %1").arg(e.ShowId), QStringLiteral("EventId = %1").arg(e.EventId),
                            QStringLiteral("Eventdrawid = %1").arg(e.EventDrawId),
                            QStringLiteral("MemberId = %1").arg(r.entry->Contestants(0)->MemberId())};
    Ask::MsgBox(lines.join(QStringLiteral("\r\n")), Ask::Buttons::OK, QStringLiteral("Debug"));
}
