// Moving entries on the draw grid: Move Up and Move Down to the neighbouring block, Swap by the
// numbers the sheet shows, and the range moves of draw numbers into a rotation or perf. The
// exchange and the moves themselves are the rules of EntryMoves; here the grid is read and shown.
#include "draw/frmDrawLogic.h"

#include "draw/rules/EntryMoves.h"
#include "model/StaleView.h"
#include "platform/Ask.h"
#include "platform/Values.h"

#include <limits>

using EntryMoves::Place;

namespace {

const QString kUnassigned = QStringLiteral("Unassigned");
const QString kSwapTitle = QStringLiteral("Swap");

// A place or draw number typed into a box: a whole number of 32 bits; false for anything else.
bool RangeNumber(const QString& text, int& out)
{
    const std::optional<int> n = Values::CheckedInt(text);
    if (n) out = *n;
    return n.has_value();
}

} // namespace

frmDrawLogic::OnView frmDrawLogic::SheetOnView() const
{
    if (RotationsSheet() > 0 && fields.activeSheet == RotationsSheet()) return OnView::Rotations;
    if (PerfsSheet() > 0 && fields.activeSheet == PerfsSheet()) return OnView::Perfs;
    return OnView::All;
}

Grid::SpreadSheet* frmDrawLogic::ViewedSheet()
{
    if (fields.activeSheet < 1 || fields.activeSheet > m_sheets.fpSpread10.SheetCount()) return nullptr;
    return &m_sheets.fpSpread10.SheetAt(fields.activeSheet);
}

Grid::SpreadSheet* frmDrawLogic::SheetOf(OnView view)
{
    switch (view) {
    case OnView::Rotations:
        return RotationsSheet() > 0 ? &m_sheets.fpSpread10.SheetAt(RotationsSheet()) : nullptr;
    case OnView::Perfs:
        return PerfsSheet() > 0 ? &m_sheets.fpSpread10.SheetAt(PerfsSheet()) : nullptr;
    case OnView::All:
        break;
    }
    return &AllSheet();
}

std::shared_ptr<clsEntry> frmDrawLogic::PlacedEntry(OnView view, int group, int i)
{
    clsEvent& ev = Event();
    switch (view) {
    case OnView::Rotations:
        if (group < 0 || group > ev.SectionCount || i < 0 || i > ev.Section(group)->EntryCnt) return {};
        return ev.Section(group)->Entry(i);
    case OnView::Perfs:
        if (group < 0 || group > ev.PerfCount || i < 0 || i > ev.Perf(group)->EntryCnt) return {};
        return ev.Perf(group)->Entry(i);
    case OnView::All:
        break;
    }
    if (i < 0 || i > ev.EntryCnt) return {};
    return ev.Entry(i);
}

void frmDrawLogic::RefreshBlock(OnView view, int firstRow, int group, int i)
{
    switch (view) {
    case OnView::Rotations:
        RefreshRotationRow(firstRow, group, i);
        return;
    case OnView::Perfs:
        RefreshPerfRow(firstRow, group, i);
        return;
    case OnView::All:
        break;
    }
    RefreshAllRow(firstRow, i);
}

void frmDrawLogic::RefreshElsewhere(OnView view, const std::vector<int>& ids)
{
    for (OnView other : {OnView::All, OnView::Rotations, OnView::Perfs}) {
        Grid::SpreadSheet* sheet = other == view ? nullptr : SheetOf(other);
        if (!sheet) continue;
        for (int id : ids) {
            const int row = sheet->FindRowByTag(TagId, id);
            if (row < 1 || sheet->TagValue(TagFirstRow, row) != row) continue;
            const int group = static_cast<int>(sheet->TagValue(TagGroup, row));
            const int i = static_cast<int>(sheet->TagValue(TagIndex, row));
            const auto e = PlacedEntry(other, group, i);
            if (e && e->EventDrawId == id) RefreshBlock(other, row, group, i);
        }
    }
}

ActionResult frmDrawLogic::SwapDrawPositions(int a, int b, int firstA, int firstB, int group)
{
    if (!m_bEventLoaded) return ActionResult::Declined();
    Grid::SpreadSheet* sheet = ViewedSheet();
    if (!sheet) return ActionResult::Declined();
    const OnView view = SheetOnView();
    const auto entryA = PlacedEntry(view, group, a);
    const auto entryB = PlacedEntry(view, group, b);
    // Both blocks must still show the entries their tags name.
    if (!entryA || !entryB || sheet->TagValue(TagId, firstA) != entryA->EventDrawId
        || sheet->TagValue(TagId, firstB) != entryB->EventDrawId)
        return ActionResult::Declined();

    clsEvent& ev = Event();
    EntryMoves::PlaceScope scope{Place::Draw, ev.ShowId, ev.EventId, 0};
    StaleView::Lock lock = StaleView::LockOf(ev);
    if (view == OnView::Rotations) {
        const auto section = ev.Section(group);
        scope = {Place::Rotation, section->ShowId, section->EventId, section->SectionId};
        lock = StaleView::LockOf(*section);
    } else if (view == OnView::Perfs) {
        const auto perf = ev.Perf(group);
        scope = {Place::Perf, ev.ShowId, perf->PerfEventId, perf->PerfId};
        lock = StaleView::LockOf(*perf);
    }
    // The two places as this screen shows them, and the lock they are kept under.
    const ActionResult result = StaleView::Write(ev.ShowId, lock, StaleView::Of(ev, {entryA->EventDrawId, entryB->EventDrawId}),
                                                 kSwapTitle, [&] { return EntryMoves::ExchangePlaces(ev, scope, *entryA, *entryB); });
    if (!result) return result;
    RefreshBlock(view, firstA, group, a);
    RefreshBlock(view, firstB, group, b);
    RefreshElsewhere(view, {entryA->EventDrawId, entryB->EventDrawId});
    return result;
}

ActionResult frmDrawLogic::cmdMoveUp_Click() { return MoveToNeighbour(-1); }
ActionResult frmDrawLogic::cmdMoveDn_Click() { return MoveToNeighbour(1); }

ActionResult frmDrawLogic::MoveToNeighbour(int step)
{
    Grid::SpreadSheet* sheet = m_bEventLoaded ? ViewedSheet() : nullptr;
    const int row = PickedEntryRow(sheet, step < 0 ? QStringLiteral("Move Up") : QStringLiteral("Move Down"));
    if (row < 1) return ActionResult::Declined();
    const Grid::Block selection = sheet->Selection();
    const int first = static_cast<int>(sheet->TagValue(TagFirstRow, row));
    const int index = static_cast<int>(sheet->TagValue(TagIndex, row));
    const int group = static_cast<int>(sheet->TagValue(TagGroup, row));
    if (first < 1) return ActionResult::Declined();

    // From the block's first row outwards to the first row of another entry; a header row ends
    // the scan, and its missing first-row tag reads 0.
    int nextFirst = first, nextIndex = index, nextGroup = group;
    for (int r = first; r >= 1 && r <= sheet->MaxRows(); r += step) {
        nextFirst = static_cast<int>(sheet->TagValue(TagFirstRow, r));
        nextIndex = static_cast<int>(sheet->TagValue(TagIndex, r));
        nextGroup = static_cast<int>(sheet->TagValue(TagGroup, r));
        if (nextIndex != index || sheet->TagValue(TagKind, r) != 1) break;
    }
    if (nextFirst < 1) return ActionResult::Declined();

    ActionResult result = ActionResult::Declined();
    if (nextIndex == index + step && nextGroup == group) {
        result = SwapDrawPositions(index, nextIndex, first, nextFirst, group);
        if (!result.Ok && !result.Skipped) return result;
    }
    // The neighbour's place now shows the moved entry; at the sheet's end the entry's own first row.
    // The user's pick follows the entry, so the next press moves it on.
    const int col = selection.col2 >= 1 ? selection.col2 : 1;
    sheet->SetActiveCell(col, nextFirst);
    sheet->SetSelection(Grid::Block::Cell(col, nextFirst));
    sheet->SetPicked(true);
    return result;
}

ActionResult frmDrawLogic::cmdSwap_Click()
{
    // Both boxes must hold place numbers; anything else is refused before a row is read.
    int from = 0, to = 0;
    for (const auto& [text, number] : {std::pair{fields.txtFrom, &from}, {fields.txtTo, &to}}) {
        if (RangeNumber(text, *number) && *number >= 1) continue;
        Ask::MsgBox(text.trimmed().isEmpty()
                        ? QStringLiteral("Type the numbers of the two places to swap in From and To.")
                        : QStringLiteral("\"%1\" is not the number of a place. Type the numbers of the two places to swap in From and To.")
                              .arg(text.trimmed()),
                    Ask::Buttons::OK, kSwapTitle);
        return ActionResult::Declined();
    }
    Grid::SpreadSheet* sheet = m_bEventLoaded ? ViewedSheet() : nullptr;
    if (!sheet) return ActionResult::Declined();
    // The first entry row from the top whose number cell shows n ("UA" and "CO" read 0).
    const auto rowShowing = [sheet](int n) {
        for (int row = 1; row <= sheet->MaxRows(); ++row)
            if (sheet->TagValue(TagKind, row) == 1 && Values::Val(sheet->Text(1, row)) == n) return row;
        return 0;
    };
    const int rowA = rowShowing(from), rowB = rowShowing(to);
    if (rowA < 1 || rowB < 1) {
        Ask::MsgBox(QStringLiteral("No entry shows the number ") + QString::number(rowA < 1 ? from : to)
                        + QStringLiteral(" on this sheet."),
                    Ask::Buttons::OK, kSwapTitle);
        return ActionResult::Declined();
    }
    const int groupA = static_cast<int>(sheet->TagValue(TagGroup, rowA));
    const int groupB = static_cast<int>(sheet->TagValue(TagGroup, rowB));
    const OnView view = SheetOnView();
    const Place kind = view == OnView::Rotations ? Place::Rotation : view == OnView::Perfs ? Place::Perf : Place::Draw;
    const QString refusal = EntryMoves::SwapRefusal(kind, groupA, groupB);
    if (!refusal.isEmpty()) {
        Ask::MsgBox(refusal, Ask::Buttons::OK, kSwapTitle);
        return ActionResult::Declined();
    }
    return SwapDrawPositions(static_cast<int>(sheet->TagValue(TagIndex, rowA)), static_cast<int>(sheet->TagValue(TagIndex, rowB)),
                             static_cast<int>(sheet->TagValue(TagFirstRow, rowA)),
                             static_cast<int>(sheet->TagValue(TagFirstRow, rowB)), groupA);
}

void frmDrawLogic::ShowMovedIn(const std::vector<int>& ids, int col, const QString& name)
{
    // Every moved entry's rows, carry-overs and undrawn ones ("CO", "UA") included.
    Grid::SpreadSheet& sheet = AllSheet();
    for (int id : ids)
        for (int row = sheet.FindRowByTag(TagId, id); row > 0 && row <= sheet.MaxRows() && sheet.TagValue(TagId, row) == id; ++row)
            sheet.SetText(col, row, name);
}

ActionResult frmDrawLogic::cmdChangeSection_Click()
{
    int from = 0, to = 0;
    if (!m_bEventLoaded || !RangeNumber(fields.txtSectionFrom, from) || !RangeNumber(fields.txtSectionTo, to)
        || fields.cbxSection.index < 0)
        return ActionResult::Declined();
    clsEvent& ev = Event();
    const qint64 target = fields.cbxSection.Data();
    const int sectionId = target == -1 ? 0 : static_cast<int>(target);
    std::vector<int> ids;
    for (int i : EntryMoves::InRange(ev, from, to)) ids.push_back(ev.Entry(i)->EventDrawId);
    if (ids.empty()) return ActionResult::Declined();
    // The range is read from this screen's draw numbers: only while the event's rows still hold them.
    const ActionResult result = StaleView::Write(ev.ShowId, StaleView::LockOf(ev), StaleView::Of(ev, ids), QStringLiteral("Change Rotation"),
                                                 [&] { return EntryMoves::MoveRangeToRotation(ev, from, to, sectionId); });
    if (!result) return result;
    ShowMovedIn(ids, AllRot, target == -1 ? kUnassigned : GetRotationNameById(sectionId));
    // The kept rows hold the new rotations: the rotations and their sheet and scope rows are rebuilt.
    ev.LoadSections(1);
    LoadRotationSheet();
    return result;
}

ActionResult frmDrawLogic::cmdChangePerf_Click()
{
    int from = 0, to = 0;
    if (!m_bEventLoaded || !RangeNumber(fields.txtPerfFrom, from) || !RangeNumber(fields.txtPerfTo, to) || fields.cbxPerf.index < 0)
        return ActionResult::Declined();
    clsEvent& ev = Event();
    const qint64 target = fields.cbxPerf.Data();
    const int perfId = target == -1 ? 0 : static_cast<int>(target);
    std::vector<int> ids;
    for (int i : EntryMoves::InRange(ev, from, to)) ids.push_back(ev.Entry(i)->EventDrawId);
    if (ids.empty()) return ActionResult::Declined();
    const ActionResult result = StaleView::Write(ev.ShowId, StaleView::LockOf(ev), StaleView::Of(ev, ids), QStringLiteral("Change Perf"),
                                                 [&] { return EntryMoves::MoveRangeToPerf(ev, from, to, perfId); });
    if (!result) return result;
    ShowMovedIn(ids, AllPerf, target == -1 ? kUnassigned : GetPerfNameById(perfId));
    ev.LoadPerfs(1); // read again: the perfs hold entries of every go of the group
    LoadPerfSheet();
    SortScopeRows();
    return result;
}
