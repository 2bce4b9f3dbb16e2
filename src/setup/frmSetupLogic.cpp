// The setup page's show area: opening the page, choosing a show, the show record and its fees.
#include "setup/frmSetupLogic.h"

#include "core/Lookups.h"
#include "core/ScreenErrors.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"
#include "platform/grid/SpreadTypes.h"
#include "setup/ShowRecords.h"

namespace {

// The highest start number accepted, itself included: 8000000 passes and 8000001 is refused.
constexpr int kMaxStartBackNo = 8000000;
// Positions in the tab-separated text of a show entry. They must keep the order in which
// ShowEntryText joins the parts.
enum ShowColumn { ShowName = 0, ShowDate = 1, ShowLocation = 2, ShowCreated = 3 };

// The empty last part leaves a tab at the end of the entry. ShowShowFields later splits this text
// to fill the boxes, so the entry is more than a caption.
QString ShowEntryText(const ShowRecords::Show& s)
{
    return QStringList{s.name, s.date, s.location, s.created, QString()}.join(QLatin1Char('\t'));
}

// Takes the first column of each row as text, in the order of the query.
QStringList Column(Recordset rs)
{
    QStringList items;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { items << Values::Text(r.Value(0)); });
    return items;
}

} // namespace

// The event object exists from the start, so EventLoaded can read it before any event has been
// loaded.
frmSetupLogic::frmSetupLogic(Sheets sheets, Host host)
    : m_sheets(sheets), m_host(std::move(host)), m_oEvent(std::make_unique<clsEvent>())
{
}

const QStringList& frmSetupLogic::Formats()
{
    static const QStringList list{QStringLiteral("Pen"), QStringLiteral("Roping"), QStringLiteral("Time"), QStringLiteral("Score"),
                                  QStringLiteral("Divisional")};
    return list;
}

const QStringList& frmSetupLogic::StockReqs()
{
    static const QStringList list{QStringLiteral("None"), QStringLiteral("Contestant Horse"), QStringLiteral("Bull"), QStringLiteral("Bronc")};
    return list;
}

const QStringList& frmSetupLogic::StdFormats()
{
    static const QStringList list{QStringLiteral("None"), QStringLiteral("Barrels"), QStringLiteral("Roping"), QStringLiteral("Penning"),
                                  QStringLiteral("Cutting")};
    return list;
}

const QStringList& frmSetupLogic::JudgeFormats()
{
    static const QStringList list{QStringLiteral("Average"), QStringLiteral("Cumulative")};
    return list;
}

// The current show is whatever id this label's field holds. Code that changes the show must set
// the field before calling anything that uses RaceId.
qint64 frmSetupLogic::RaceId() const { return static_cast<qint64>(Values::Val(fields.lblRaceId)); }

int frmSetupLogic::EventIdShown() const { return Values::ToInt(fields.lblEventId); }

// Guards against ids that have moved apart. With event 12 of show 7 loaded, setting lblRaceId to 8
// makes this false, although the event object still holds its old data.
bool frmSetupLogic::EventLoaded() const
{
    return RaceId() > 0 && m_oEvent->ShowId == RaceId() && m_oEvent->EventId > 0 && EventIdShown() == m_oEvent->EventId;
}

void frmSetupLogic::FillLists()
{
    auto fill = [](Choice& choice, const QStringList& items, int index) {
        choice.Clear();
        for (const QString& t : items) choice.Add(t);
        // An empty list gets -1 whatever index was asked for, so index 0 never points at a missing
        // item.
        choice.index = choice.Count() > 0 ? index : -1;
    };
    fill(fields.cbxFormat, Formats(), -1);
    fill(fields.cbxStock, StockReqs(), 0);
    fill(fields.cbxStdFormat, StdFormats(), 0);
    fill(fields.cbxJudgeFormat, JudgeFormats(), 0);
    fill(fields.cbxCategory, Column(ModelSql::Query(QStringLiteral("select Category from ShowCategory order by rowid"))), 0);
    fill(fields.cbxEvents, Column(ModelSql::Query(QStringLiteral("select EventName from Events order by rowid"))), -1);
    // Each name is followed by a tab, the form AppendFeeRow hands to the combo cells. The lists
    // must therefore be filled before fee rows are added.
    m_feeNames.clear();
    for (const QString& name : Column(ModelSql::Query(QStringLiteral("select FeeDesc from Fees order by rowid"))))
        m_feeNames += name + QLatin1Char('\t');

    // Filled apart from the others because each entry also carries its AssocId as data.
    fields.cbxAssoc.Clear();
    Recordset assoc = ModelSql::Query(QStringLiteral("select AssocDesc, AssocId from MemberAssoc order by AssocId"));
    ModelSql::ForEachRow(assoc, [&](Recordset& r) { fields.cbxAssoc.Add(Values::Text(r.Value(0)), Values::ToLong(r.Value(1))); });
    fields.cbxAssoc.index = fields.cbxAssoc.Count() > 0 ? 0 : -1;
}

void frmSetupLogic::Form_Load()
{
    fields.dtEventDate = Clock::Now().date();
    FillLists();
    ForgetEvent(); // empty tabs until an event is loaded
    m_sheets.fpSpread1.SetMaxRows(0);

    fields.cbxRace.Clear();
    for (const auto& show : ShowRecords::ReadAll()) fields.cbxRace.Add(ShowEntryText(show), show.id);
    // Also kept in m_lastShow, so that ChooseShow does not write the same id straight back.
    const qint64 last = m_lastShow = Module1::GetLastShow();
    if (fields.cbxRace.Count() > 0 && last > 0) {
        // A remembered show that is no longer in the list falls back to the first entry.
        const int index = fields.cbxRace.FindData(last);
        cbxRace_Click(index >= 0 ? index : 0);
    } else {
        LoadShowFees();
    }
}

void frmSetupLogic::cbxRace_Click(int index) { ChooseShow(index, m_iSelectEventId); }

// The order matters. The list index is set first because ShowShowFields reads the chosen entry,
// and lblRaceId is set before LoadShowFees, which finds its show through RaceId. An index outside
// the list changes nothing.
void frmSetupLogic::ChooseShow(int index, int selectEventId)
{
    if (index < 0 || index >= fields.cbxRace.Count()) return;
    fields.cbxRace.index = index;
    const qint64 showId = fields.cbxRace.Data();
    ShowShowFields(showId);
    // The last show is written only when it differs, so choosing the same show again costs no
    // write.
    if (showId != m_lastShow) {
        Module1::SetLastShow(showId);
        m_lastShow = showId;
    }
    fields.lblRaceId = QString::number(showId);
    ForgetEvent();
    BuildEventList(showId);

    int row = 1;
    if (selectEventId != 0) {
        // If the event is tagged in row 3, row 3 is chosen; if it is not in this show's list, row
        // 1 stays.
        const int found = m_sheets.fpSpread1.FindRowByTag(ColName, selectEventId);
        if (found > 0) row = found;
    }
    if (m_host.ShowEventRow && !m_rows.empty()) m_host.ShowEventRow(row);
    fpSpread1_Click(ColName, row);
    LoadShowFees();
}

void frmSetupLogic::ShowShowFields(qint64 showId)
{
    const QStringList columns = fields.cbxRace.Text().split(QLatin1Char('\t'));
    // An entry with too few columns gives empty text instead of reading past the end.
    auto column = [&](int i) { return i < columns.size() ? columns[i] : QString(); };
    fields.txtName = column(ShowName);
    const QDate date = QDate::fromString(column(ShowDate), QStringLiteral("M/d/yyyy"));
    fields.dtDate = date.isValid() ? date : Clock::Now().date(); // shown only; written when changed
    fields.txtLocation = column(ShowLocation);
    // Read from the show's record, since the list entry has no column for it.
    fields.txtStartBackNo = QString::number(ShowRecords::StartBackNo(showId));
    // The lost-focus handlers compare the boxes with this copy to tell whether anything changed.
    // It includes the date put in for an unreadable one, so merely leaving the date box writes
    // nothing.
    m_shown = {fields.txtName, fields.txtLocation, fields.txtStartBackNo, fields.dtDate};
}

// Keeps the list entry in step with a stored change; without it, choosing the show again would
// bring back the old text. A short entry is padded first: setting column 2 of an entry with one
// part adds two empty parts.
void frmSetupLogic::SetShowEntryColumn(int column, const QString& text)
{
    if (fields.cbxRace.index < 0) return;
    ListItem& item = fields.cbxRace.items[static_cast<size_t>(fields.cbxRace.index)];
    QStringList columns = item.text.split(QLatin1Char('\t'));
    while (columns.size() <= column) columns << QString();
    columns[column] = text;
    item.text = columns.join(QLatin1Char('\t'));
}

void frmSetupLogic::NoEventSelected()
{
    // An empty list and a list with nothing chosen need different advice. Only in the second case
    // is the first event then selected for the user.
    if (m_rows.empty()) {
        Ask::MsgBox(QStringLiteral("You must create a new event first.  Press the Create New Event Button."));
        return;
    }
    Ask::MsgBox(QStringLiteral("You must select an event from the list on the left first."), Ask::Buttons::OK, QStringLiteral("Info"),
                Ask::Icon::Information);
    if (m_host.ShowEventRow) m_host.ShowEventRow(1);
    fpSpread1_Click(ColName, 1);
}

// --- shows ---

// A show just made: listed last and chosen, the list given the focus.
void frmSetupLogic::ChooseNewShow(qint64 showId, const QString& entryText)
{
    fields.cbxRace.Add(entryText, showId);
    cbxRace_Click(fields.cbxRace.Count() - 1);
    if (m_host.FocusShowList) m_host.FocusShowList();
}

ActionResult frmSetupLogic::cmdCreate_Click()
{
    ShowRecords::Show show;
    const ActionResult result = ShowRecords::Create(show);
    // The new show enters the list only once the result is reported as good, so a failed create
    // leaves the current choice as it was.
    if (ScreenErrors::Report(result)) ChooseNewShow(show.id, ShowEntryText(show));
    return result;
}

ActionResult frmSetupLogic::cmdDuplicate_Click()
{
    if (RaceId() < 1) return ActionResult::Declined();
    ShowRecords::Show show;
    const ActionResult result = ShowRecords::Duplicate(RaceId(), show);
    if (ScreenErrors::Report(result)) ChooseNewShow(show.id, ShowEntryText(show));
    return result;
}

ActionResult frmSetupLogic::cmdDeleteShow_Click()
{
    // Taken before the question and the delete, because the entry to erase is found by this
    // position afterwards.
    const int index = fields.cbxRace.index;
    if (index < 0 || RaceId() < 1) return ActionResult::Declined();
    const QString name = fields.cbxRace.Name();
    if (Ask::MsgBox(QStringLiteral("Warning!!! Data for the show \"%1\" will be permanently erased.  Are you sure?").arg(name),
                    Ask::Buttons::YesNo, QStringLiteral("Delete Show"))
        != Ask::Answer::Yes)
        return ActionResult::Declined();
    const ActionResult result = ShowRecords::Delete(RaceId());
    if (!ScreenErrors::Report(result)) return result;

    // The entry goes only after the stored show has been deleted; on failure the list and the page
    // stay unchanged.
    fields.cbxRace.items.erase(fields.cbxRace.items.begin() + index);
    fields.cbxRace.index = -1;
    if (fields.cbxRace.Count() > 0) {
        cbxRace_Click(0);
        return result;
    }
    // No show is left: nothing may be added under the deleted one.
    fields.txtName.clear();
    fields.txtLocation.clear();
    fields.txtStartBackNo.clear();
    fields.dtDate = Clock::Now().date();
    // The comparison copy is emptied with the boxes, so leaving a box afterwards does not look
    // like an edit.
    m_shown = {{}, {}, {}, fields.dtDate};
    // Cleared before LoadShowFees below, which takes its show from this field.
    fields.lblRaceId.clear();
    ForgetEvent();
    m_rows.clear();
    m_sheets.fpSpread1.SetMaxRows(0);
    fields.cbxCarryOverEvent.Clear();
    LoadShowFees();
    return result;
}

ActionResult frmSetupLogic::WriteShowField(int which, const QVariant& value, bool changed)
{
    // Declined stands for nothing written, either because no show is current or because the value
    // is unchanged. Callers update their copies only on a good result.
    if (RaceId() < 1 || !changed) return ActionResult::Declined();
    const ActionResult result = ShowRecords::Write(RaceId(), static_cast<ShowRecords::Field>(which), value);
    ScreenErrors::Report(result);
    return result;
}

// The change is judged on the text as typed, while the trimmed text is stored and listed. After a
// failed write the shown copy keeps its old value, so leaving the box again tries once more.
ActionResult frmSetupLogic::WriteShowText(int which, const QString& box, QString& shown, int column)
{
    const QString text = box.trimmed();
    const ActionResult result = WriteShowField(which, text, box != shown);
    if (result) {
        shown = box;
        SetShowEntryColumn(column, text);
    }
    return result;
}

ActionResult frmSetupLogic::txtName_LostFocus()
{
    // A blank name is refused only while a show is chosen. The last stored name is then put back,
    // and nothing is written.
    if (ShowChosen() && fields.txtName.trimmed().isEmpty()) {
        Ask::MsgBox(QStringLiteral("A show must have a name."), Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
        fields.txtName = m_shown.name;
        return ActionResult::Declined();
    }
    return WriteShowText(static_cast<int>(ShowRecords::Field::Name), fields.txtName, m_shown.name, ShowName);
}

ActionResult frmSetupLogic::txtLocation_LostFocus()
{
    return WriteShowText(static_cast<int>(ShowRecords::Field::Location), fields.txtLocation, m_shown.location, ShowLocation);
}

ActionResult frmSetupLogic::dtDate_LostFocus()
{
    // An invalid date is replaced by the last shown one without a message; dtDate_Refused handles
    // typed text that needs one.
    if (!fields.dtDate.isValid()) {
        fields.dtDate = m_shown.date;
        return ActionResult::Declined();
    }
    const QString text = Values::ShortDate(fields.dtDate);
    const ActionResult result = WriteShowField(static_cast<int>(ShowRecords::Field::Date), text, fields.dtDate != m_shown.date);
    if (result) {
        m_shown.date = fields.dtDate;
        SetShowEntryColumn(ShowDate, text);
    }
    return result;
}

void frmSetupLogic::dtDate_Refused(const QString& typed)
{
    RefuseDate(typed);
    fields.dtDate = m_shown.date;
}

void frmSetupLogic::RefuseDate(const QString& typed)
{
    Ask::MsgBox(Values::TypedDateRefusal(typed, false), Ask::Buttons::OK, QStringLiteral("Date"), Ask::Icon::Information);
}

// The user has already been told when this returns empty, so a caller must test the result before
// using it but need not show a message.
std::optional<double> frmSetupLogic::TypedAmount(const QString& typed)
{
    const std::optional<double> amount = Values::TypedMoney(typed);
    if (!amount) Ask::MsgBox(TypedNumber::AmountRefused(), Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
    return amount;
}

ActionResult frmSetupLogic::txtStartBackNo_LostFocus()
{
    bool ok = false;
    const qint64 number = fields.txtStartBackNo.trimmed().toLongLong(&ok);
    // Text that is no whole number, a value too large for 64 bits, -1 and 8000001 all end here.
    if (!ok || number < 0 || number > kMaxStartBackNo) {
        fields.txtStartBackNo = m_shown.startBackNo; // not a back number: the stored one again
        return ActionResult::Declined();
    }
    // Compared as numbers, so 0150 against a stored 150 counts as unchanged.
    const bool changed = number != m_shown.startBackNo.toLongLong();
    const ActionResult result = WriteShowField(static_cast<int>(ShowRecords::Field::StartBackNo), number, changed);
    // After a write the box takes the plain form of the number: 0200 becomes 200.
    if (result) m_shown.startBackNo = fields.txtStartBackNo = QString::number(number);
    return result;
}

// --- show fees ---

void frmSetupLogic::LoadShowFees()
{
    Grid::SpreadSheet& grid = m_sheets.fpFees;
    // Emptied before the test for a show, so that with no show the fees of the previous one do not
    // remain on the page.
    grid.SetMaxRows(0);
    if (RaceId() < 1) return;
    const auto fees = ShowRecords::Fees(RaceId());
    for (const auto& fee : fees) AppendFeeRow(fee);
}

void frmSetupLogic::AppendFeeRow(const ShowRecords::Fee& fee)
{
    Grid::SpreadSheet& grid = m_sheets.fpFees;
    const int row = grid.MaxRows() + 1;
    grid.SetMaxRows(row);
    grid.SetCellType(Grid::Block::Col(ColFeeName), Grid::CellType::ComboBox(m_feeNames, true, 50));
    grid.SetCellType(Grid::Block::Col(ColFeeAmount), Grid::CellType::Currency());
    grid.SetText(ColFeeName, row, fee.name);
    // The fee's id travels as the tag of its name cell. Editing and removing find the stored fee
    // through it, so it must be set on every row.
    grid.SetTag(ColFeeName, row, fee.id);
    grid.SetNumber(ColFeeAmount, row, fee.amount);
}

ActionResult frmSetupLogic::fpFees_EditMode(int col, int row, int mode, bool changeMade)
{
    Grid::SpreadSheet& grid = m_sheets.fpFees;
    // Goes on only for mode 0 with a change made, and only for a row that exists.
    if (mode != 0 || !changeMade || RaceId() < 1 || row < 1 || row > grid.MaxRows()) return ActionResult::Declined();
    const int feeId = static_cast<int>(grid.TagValue(ColFeeName, row));
    const QString typed = grid.Value(ColFeeAmount, row).trimmed();
    if (typed.isEmpty()) return ActionResult::Declined(); // an emptied amount writes neither column
    ActionResult result = ActionResult::Declined();
    if (col == ColFeeName) result = ShowRecords::WriteFeeName(RaceId(), feeId, grid.Text(ColFeeName, row));
    if (col == ColFeeAmount) {
        // Parsed only when the amount column was edited. A refused amount leaves the result
        // declined, so a good result here means the amount has a value.
        const std::optional<double> amount = TypedAmount(typed);
        if (amount) result = ShowRecords::WriteFeeAmount(RaceId(), feeId, *amount);
        // What is stored shows: the amount to the cent, or the stored one again after a refusal.
        if (result) grid.SetNumber(ColFeeAmount, row, *amount);
        else
            for (const ShowRecords::Fee& f : ShowRecords::Fees(RaceId()))
                if (f.id == feeId) grid.SetNumber(ColFeeAmount, row, f.amount);
    }
    ScreenErrors::Report(result);
    return result;
}

ActionResult frmSetupLogic::cmdAddFee_Click()
{
    if (RaceId() < 1) return ActionResult::Declined();
    ShowRecords::Fee fee;
    const ActionResult result = ShowRecords::AddFee(RaceId(), fee);
    // The row is added from the fee that AddFee filled in, so it carries the id later edits need.
    if (ScreenErrors::Report(result)) AppendFeeRow(fee);
    return result;
}

// Only a fee the user picked is removed, after a question naming it.
ActionResult frmSetupLogic::cmdRemoveFee_Click()
{
    Grid::SpreadSheet& grid = m_sheets.fpFees;
    if (grid.MaxRows() < 1 || RaceId() < 1) return ActionResult::Declined();
    const int row = grid.SelectedRow();
    // A selected row alone is not enough: the grid must also report that it was picked.
    if (!grid.Picked() || row < 1 || row > grid.MaxRows()) {
        Ask::MsgBox(QStringLiteral("Select the fee to remove in the Show Fees list first."), Ask::Buttons::OK, QStringLiteral("Info"),
                    Ask::Icon::Information);
        return ActionResult::Declined();
    }
    const QString name = grid.Text(ColFeeName, row);
    if (Ask::MsgBox(QStringLiteral("Remove the show fee \"%1\"?").arg(name), Ask::Buttons::YesNo, QStringLiteral("Remove Fee"))
        != Ask::Answer::Yes)
        return ActionResult::Declined();
    const ActionResult result = ShowRecords::RemoveFee(RaceId(), static_cast<int>(grid.TagValue(ColFeeName, row)));
    // The row leaves the grid only after the stored fee is gone, so a failed removal stays
    // visible.
    if (ScreenErrors::Report(result)) grid.DeleteRows(row);
    return result;
}
