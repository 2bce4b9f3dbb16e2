// Edits in the "All" sheet of the entries grid and what the sheet tells about a row: the
// contestant's information box, the ids box and the cells' tips.
#include "sheets/EntryCellEdits.h"
#include "sheets/EntrySheetLookups.h"
#include "entry/frmShowEntryLogic.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"

#include <climits>
#include <functional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The draw number typed into a number cell (0 for none); anything else is refused with what the
// cell takes, and the cell then shows the stored number again.
std::optional<int> DrawNumberIn(const Grid::SpreadSheet& sheet, int col, int row, const QString& cell)
{
    // A refusal leaves here as an empty optional. The callers turn it into Declined, and the
    // repaint at the end of fpSpread10_EditMode is what puts the stored number back.
    const std::optional<int> n = Values::CheckedInt(sheet.Value(col, row), 0, INT_MAX);
    if (!n) Ask::MsgBox(TypedNumber::WholeNumberNeeded(cell, 0, INT_MAX), Ask::Buttons::OK, cell);
    return n;
}

// The id of the rotation or perf picked in a drop-down cell of that hidden list; 0 when the cell names none.
int PickedId(const Choice& list, const Grid::SpreadSheet& sheet, int col, int row)
{
    // The combo index counts only while its item still carries the cell's text. Otherwise the
    // exact text is searched, case included. Trying the index first matters when two items share a
    // name, since a search by text could not tell them apart.
    int i = sheet.ComboIndex(col, row);
    if (i < 0 || i >= list.Count() || list.items[size_t(i)].text != sheet.Text(col, row))
        i = list.FindText(sheet.Text(col, row), Qt::CaseSensitive);
    return i >= 0 ? static_cast<int>(list.items[size_t(i)].data) : 0;
}

const QString kEditEntry = QStringLiteral("Edit entry");

// A cell's write, after its questions, on the entry as this screen shows it or not at all.
ActionResult OnShownEntry(clsEvent& event, int eventDrawId, const std::function<ActionResult()>& write)
{
    // Callers put their questions to the user before coming here, so no message box of theirs
    // stands open inside the write. The title goes along for StaleView's use.
    return StaleView::Write(event.ShowId, StaleView::Of(event, {eventDrawId}), kEditEntry, write);
}

bool AskUsed(const QString& text)
{
    return Ask::MsgBox(text, Ask::Buttons::YesNo, QStringLiteral("Assign Draw #"), Ask::Icon::Question) == Ask::Answer::Yes;
}

} // namespace

bool frmShowEntryLogic::AllSheetActive() const { return fields.fpSpread10ActiveSheet == 1; }

// Turns a grid row into the entry behind it, the contestant's slot and the loaded copies of that
// entry. The result is empty for the heading row, a row past the end, a row without an id, an
// entry the event no longer holds or a slot out of range, so callers must test it first.
std::optional<frmShowEntryLogic::RowEntry> frmShowEntryLogic::AllRowEntry(int row)
{
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(1);
    if (row < 1 || row > sheet.MaxRows()) return std::nullopt;
    clsEvent& e = Event();
    // The row is identified by tags kept on its cells, not by its position, so the entry is looked
    // up by id instead of being computed from the row number.
    const int id = static_cast<int>(sheet.TagValue(AllEntryId, row));
    const int index = id > 0 ? e.SearchEventDrawIdEntry(id) : -1;
    if (index < 0) return std::nullopt;
    RowEntry r;
    r.index = index;
    r.entry = e.Entry(index);
    // The slot is a zero-based contestant position. With two contestants per entry, 0 and 1 pass
    // and 2 is refused, which keeps the later Contestants(r.slot) calls in range.
    r.slot = static_cast<int>(sheet.TagValue(AllStock, row));
    if (r.slot < 0 || r.slot >= e.EventNoOfContestants) return std::nullopt;
    // The event's own record comes first, then the copies in rotations and perfs. These are plain
    // pointers that own nothing: they are good only while the lists keep those records.
    r.records.push_back(r.entry.get());
    auto records = [&](auto& container) {
        // EntryCnt is the last index, not a count, hence the <=: a value of 2 visits 0, 1 and 2.
        // SectionCount and PerfCount below work the same way.
        for (int j = 0; j <= container.EntryCnt; ++j) {
            const auto x = container.Entry(j);
            // A list may hold the very object the event holds. The pointer test keeps that object
            // from being entered a second time.
            if (x->EventDrawId == id && x.get() != r.entry.get()) r.records.push_back(x.get());
        }
    };
    for (int i = 0; i <= e.SectionCount; ++i) records(*e.Section(i));
    for (int i = 0; i <= e.PerfCount; ++i) records(*e.Perf(i));
    return r;
}

void frmShowEntryLogic::RepaintAllEntry(const RowEntry& r)
{
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(1);
    // The row is searched again by entry id instead of being passed in, and painting starts at the
    // first row of the entry's block, which need not be the row that was edited.
    const Grid::RowBlock block = sheet.FindBlock(AllEntryId, r.entry->EventDrawId);
    if (!block.IsValid()) return;
    PaintAllRow(sheet, block.first, r.index);
}

// Brings the loaded rotation or perf lists into line with the id the entry now carries, so it must
// run after the write has succeeded. Going from rotation 3 to 5, the entry is taken out of 3 and
// added to 5. RemoveEntry can end the life of a copy that r.records points to, so don't use those
// pointers afterwards.
void frmShowEntryLogic::MoveRecord(const RowEntry& r, bool rotation)
{
    clsEvent& e = Event();
    const clsEntry& entry = *r.entry;
    auto place = [&](EntryContainer& list, bool belongs) {
        int at = -1;
        for (int j = 0; j <= list.EntryCnt && at < 0; ++j)
            if (list.Entry(j)->EventDrawId == entry.EventDrawId) at = j;
        // An entry that is already where it belongs meets neither condition, so repeating the call
        // adds no duplicate.
        if (at >= 0 && !belongs) list.RemoveEntry(at);
        if (at < 0 && belongs) list.AddEntryItem(*r.entry);
    };
    if (rotation)
        for (int i = 0; i <= e.SectionCount; ++i) place(*e.Section(i), e.Section(i)->SectionId == entry.SectionId);
    else
        for (int i = 0; i <= e.PerfCount; ++i) place(*e.Perf(i), e.Perf(i)->PerfId == entry.PerfId);
}

ActionResult frmShowEntryLogic::fpSpread10_EditMode(int col, int row, int mode, bool changeMade)
{
    // Only the end of an edit that changed something is handled: a nonzero mode or an unchanged
    // cell is declined before any lookup.
    if (mode != 0 || !changeMade || !AllSheetActive()) return ActionResult::Declined();
    std::optional<RowEntry> found = AllRowEntry(row);
    if (!found) return ActionResult::Declined();
    RowEntry& r = *found;
    const Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(1);
    const EntryCellEdits::Loaded loaded{r.records};
    const auto guarded = [&](const std::function<ActionResult()>& write) { return OnShownEntry(Event(), r.entry->EventDrawId, write); };
    ActionResult result = ActionResult::Declined();
    switch (col) {
    // This column, the rotation draw and Paid may have to ask something first, so they have
    // methods of their own that call OnShownEntry themselves instead of going through guarded.
    case AllDraw: result = EditDrawNumber(r, col, row); break;
    case AllStockNo:
        result = guarded([&] { return EntryCellEdits::SetStockNumber(loaded, sheet.Value(col, row)); });
        break;
    case AllFees: {
        // A refused amount leaves the result at Declined but still reaches the repaint below,
        // which replaces the typed text.
        if (const std::optional<double> fee = Values::TypedMoney(sheet.Value(col, row)))
            result = guarded([&] { return EntryCellEdits::SetFee(loaded, r.slot, *fee); });
        else
            Ask::MsgBox(TypedNumber::AmountRefused(), Ask::Buttons::OK, QStringLiteral("Fee"));
        break;
    }
    case AllFeeDesc: result = guarded([&] { return EntryCellEdits::SetFeeDesc(loaded, r.slot, sheet.Value(col, row)); }); break;
    case AllRot:
        result = guarded([&] { return EntryCellEdits::SetRotation(loaded, PickedId(fields.lstSection, sheet, col, row)); });
        // The lists are touched only after a successful write, so after a failure they still match
        // the stored rotation.
        if (result) MoveRecord(r, true);
        break;
    case AllRotDraw: result = EditRotationDraw(r, col, row); break;
    case AllPerf:
        result = guarded([&] { return EntryCellEdits::SetPerf(loaded, PickedId(fields.lstPerf, sheet, col, row), Event().PerfEventId); });
        if (result) MoveRecord(r, false);
        break;
    case AllPaid: result = EditPaid(r, col, row); break;
    // Columns without an edit return here and skip the repaint.
    default: return ActionResult::Declined();
    }
    // What is stored shows again, also after a refusal or a failure.
    RepaintAllEntry(r);
    return result;
}

ActionResult frmShowEntryLogic::EditDrawNumber(RowEntry& r, int col, int row)
{
    clsEvent& e = Event();
    if (!e.EventEntryDraw) return ActionResult::Declined();
    const std::optional<int> typed = DrawNumberIn(m_sheets.fpSpread10.SheetAt(1), col, row, QStringLiteral("Draw #"));
    if (!typed) return ActionResult::Declined();
    const int n = *typed;
    // Leaving the loop after the first Yes means one question even if several entries hold the
    // number: with 7 on two other entries, the user is asked once. The entry itself is skipped by
    // pointer, which works because r.entry comes from this same list.
    for (int i = 0; i <= e.EntryCnt; ++i) {
        const auto other = e.Entry(i);
        if (other.get() == r.entry.get() || other->DrawNumber != n) continue;
        if (!AskUsed(QStringLiteral("Draw #:  %1 is already used.  Are you sure?").arg(n))) return ActionResult::Declined();
        break;
    }
    return OnShownEntry(e, r.entry->EventDrawId, [&] { return EntryCellEdits::SetDrawNumber(e, EntryCellEdits::Loaded{r.records}, n); });
}

ActionResult frmShowEntryLogic::EditRotationDraw(RowEntry& r, int col, int row)
{
    clsEvent& e = Event();
    const std::optional<int> typed = DrawNumberIn(m_sheets.fpSpread10.SheetAt(1), col, row, QStringLiteral("Rot Draw"));
    if (!typed) return ActionResult::Declined();
    const int n = *typed;
    // The entry's own rotation; an unassigned entry takes the number without a rotation to lock.
    std::shared_ptr<clsSection> section;
    // The shared pointer keeps the rotation alive while its raw pointer is used in the write
    // below. If nothing matches it stays null, and null is what SetRotationDraw then receives.
    for (int i = 0; i <= e.SectionCount && !section; ++i)
        if (e.Section(i)->SectionId == r.entry->SectionId && r.entry->SectionId > 0) section = e.Section(i);
    if (section) {
        for (int j = 0; j <= section->EntryCnt; ++j) {
            const auto other = section->Entry(j);
            // The entry is recognised by id here, not by pointer, because the rotation may hold a
            // separate copy of the record.
            if (other->EventDrawId == r.entry->EventDrawId || other->SectionDraw != n) continue;
            if (!AskUsed(QStringLiteral("Draw #:  %1 is already used in this rotation.  Are you sure?").arg(n)))
                return ActionResult::Declined();
            break;
        }
    }
    return OnShownEntry(e, r.entry->EventDrawId,
                        [&] { return EntryCellEdits::SetRotationDraw(EntryCellEdits::Loaded{r.records}, section.get(), n); });
}

ActionResult frmShowEntryLogic::EditPaid(RowEntry& r, int col, int row)
{
    clsEvent& e = Event();
    const EntryCellEdits::Loaded loaded{r.records};
    const auto c = r.entry->Contestants(r.slot);
    const bool ticked = m_sheets.fpSpread10.SheetAt(1).IsChecked(col, row);
    // A mark the slot has already records nothing a second time.
    if (ticked == c->Paid) return ActionResult::Declined();
    const int id = r.entry->EventDrawId;
    // Ticking asks nothing; the question below belongs to clearing the mark.
    if (ticked) return OnShownEntry(e, id, [&] { return EntryCellEdits::MarkPaid(e, loaded, r.slot); });

    // Only the cash payment the tick recorded goes; what the balance page took stays.
    const EntryCellEdits::CashTick tick = EntryCellEdits::FindCashTick(e, *r.entry, r.slot);
    const QString name = c->LastName + QStringLiteral(", ") + c->FirstName;
    const QString question =
        tick.paymentId != 0
            ? QStringLiteral("Mark %1 as not paid and remove the cash payment of %2 recorded when Paid was ticked?  "
                             "Other payments stay.")
                  .arg(name, Values::Money(tick.amount))
            : QStringLiteral("Mark %1 as not paid?  No payment is removed.").arg(name);
    if (Ask::MsgBox(question, Ask::Buttons::YesNo, QStringLiteral("Paid"), Ask::Icon::Question) != Ask::Answer::Yes)
        return ActionResult::Declined();
    // The payment id comes from the same lookup as the amount in the question, so what the user
    // agreed to is what is passed on. An id of 0 means no tick payment was found.
    return OnShownEntry(e, id, [&] { return EntryCellEdits::MarkUnpaid(loaded, r.slot, tick.paymentId); });
}

// Labels must be empty or hold four texts in the order address, city, state, zip, since they are
// indexed alongside the values.
QString frmShowEntryLogic::MemberAddress(qint64 memberId, const QString& separator, const QStringList& labels) const
{
    QStringList values(4);
    Recordset rs = ModelSql::Query(QStringLiteral("select address, city, state, zip from Members where MemberId = ? order by rowid"),
                                   {memberId});
    // If several rows come back, the last one by rowid wins. If none do, the four values stay
    // empty but the separators remain: with ", " the result is ", , , ".
    ModelSql::ForEachRow(rs, [&](Recordset& x) {
        for (int i = 0; i < 4; ++i) values[i] = Values::Text(x.Value(i));
    });
    QStringList parts;
    for (int i = 0; i < 4; ++i) parts << (labels.isEmpty() ? QString() : labels[i]) + values[i];
    return parts.join(separator);
}

void frmShowEntryLogic::fpSpread10_DblClick(int col, int row)
{
    if (!AllSheetActive()) return;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(1);
    if (col != AllContestant) {
        // A double-click on a cell that edits starts its editor.
        if (sheet.IsEditable(col, row) && sheet.TypeOf(col, row).IsTyped()) return;
        // OpenCarryOver takes no arguments, so the clicked cell is made the active one before the
        // call.
        sheet.SetActiveCell(col, row);
        OpenCarryOver();
        return;
    }
    const std::optional<RowEntry> r = AllRowEntry(row);
    if (!r) return;
    // The host may not have set this callback; default captions then stand in for the balance
    // figures.
    const Host::BalanceCaptions balance = m_host.Balance ? m_host.Balance() : Host::BalanceCaptions{};
    const QString text = MemberAddress(r->entry->Contestants(r->slot)->MemberId(), kCrLf,
                                       {QStringLiteral("Address: "), QStringLiteral("City   : "), QStringLiteral("State  : "),
                                        QStringLiteral("Zip    : ")})
                         + kCrLf + QStringLiteral("Fees   : ") + balance.lblFee + kCrLf + QStringLiteral("Pymts  : ")
                         + balance.lblPayment + kCrLf + QStringLiteral("Balance: ") + balance.lblBalance;
    Ask::MsgBox(text, Ask::Buttons::OK, QStringLiteral("Contestant Info"));
}

void frmShowEntryLogic::fpSpread10_RightClick(int, int col, int row)
{
    if (!AllSheetActive() || col != AllEntryId) return;
    const std::optional<RowEntry> r = AllRowEntry(row);
    if (!r) return;
    const clsEvent& e = Event();
    // The member shown is the entry's first contestant, whichever of its rows was clicked.
    const QStringList lines{QStringLiteral("ShowId = %1").arg(e.ShowId), QStringLiteral("EventId = %1").arg(e.EventId),
                            QStringLiteral("Eventdrawid = %1").arg(r->entry->EventDrawId),
                            QStringLiteral("MemberId = %1").arg(r->entry->Contestants(0)->MemberId())};
    Ask::MsgBox(lines.join(kCrLf), Ask::Buttons::OK, QStringLiteral("Debug"));
}

bool frmShowEntryLogic::fpSpread10_TextTipFetch(int col, int row, QString& tipText)
{
    if (!AllSheetActive()) return false;
    const Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(1);
    // Answered from the cell's text alone, before any lookup, so this tip needs no loaded entry.
    if (col == AllDraw && sheet.Text(col, row) == QLatin1String("UA")) {
        tipText = QStringLiteral("Draw is Unassigned");
        return true;
    }
    if (col != AllDraw && col != AllContestant) return false;
    const std::optional<RowEntry> r = AllRowEntry(row);
    if (!r) return false;
    if (col == AllContestant) {
        tipText = MemberAddress(r->entry->Contestants(r->slot)->MemberId(), QStringLiteral(", "), {});
        return true;
    }
    // Only the draw column gets this far, and of its texts only CO has a tip left to give.
    if (sheet.Text(col, row) != QLatin1String("CO")) return false;
    QString eventName, displayOrder;
    Recordset rs = ModelSql::Query(
        QStringLiteral("select e.EventName, d.DisplayOrder from ShowEvents e inner join EventDraw d on d.RaceId = e.RaceId "
                       "and d.EventId = e.EventId where e.RaceId = ? and e.EventId = ? and d.EventDrawId = ? order by d.rowid"),
        {Event().ShowId, r->entry->CarryOverEvent, r->entry->carryover});
    // If the carried-over entry is not found, the tip still appears, with the name and the id left
    // blank.
    ModelSql::ForEachRow(rs, [&](Recordset& x) {
        eventName = Values::Text(x.Value(0));
        displayOrder = Values::Text(x.Value(1));
    });
    tipText = QStringLiteral("Carryover from Event: ") + eventName + QStringLiteral(" Entry Id: ") + displayOrder;
    return true;
}
