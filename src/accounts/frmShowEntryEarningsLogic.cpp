/*
 * Fills the earnings grid of the picked show, sets its print ticks and hands the ticked sheet on
 * to the cheque printing. cmdEarningsDetail_Click comes first: it reads the rows, groups them by
 * member with subtotals and records the show in m_showId, without which both print methods
 * decline. The grid then carries the state between the methods: item rows hold a checkbox and tags
 * with the ids behind the texts, and subtotal and blank rows have neither. The selection buttons
 * all work through Tick, which uses that checkbox to tell item rows from the others.
 */
#include "accounts/frmShowEntryEarningsLogic.h"

#include "core/Module1.h"
#include "accounts/DetailListPrint.h"
#include "accounts/EarningsDetail.h"
#include "accounts/GroupSubtotals.h"
#include "accounts/ReDrawOff.h"
#include "platform/Values.h"

using namespace EarningsDetail;
using Grid::Block;

namespace {

// Marks the columns meant to be filled in by hand, print tick and notes.
constexpr Grid::Bgr kFilledIn = Grid::RGB(255, 255, 128);

} // namespace

frmShowEntryEarningsLogic::frmShowEntryEarningsLogic(Grid::SpreadSheet& fpSpread7, const Choice& cbxRace, Host host)
    : m_sheet(fpSpread7), m_cbxRace(cbxRace), m_host(std::move(host))
{
    SetupGrid();
}

void frmShowEntryEarningsLogic::SetupGrid()
{
    const struct {
        const char* header;
        double width;
        bool locked;
    } columns[] = {{"Last Name", 14.63, true}, {"First Name", 15.5, true}, {"Memo", 20.62, true},   {"Amount", 9.83, true},
                   {"Print Check", 4.75, false}, {"Print Date", 13.08, true}, {"Check Number", 6, true}, {"Type", 4.12, false},
                   {"Notes", 17.75, false},     {"Workstation Id", 10.25, true}, {"Credited", 8, true}};
    m_sheet.SetMaxCols(int(std::size(columns)));
    m_sheet.SetMaxRows(0);
    int col = 0;
    // The loop numbers the columns from 1 in the order of the table, so a new entry in the middle
    // shifts those after it, and the Col constants have to follow.
    for (const auto& c : columns) {
        ++col;
        m_sheet.SetText(col, 0, QLatin1String(c.header));
        m_sheet.SetColWidth(col, c.width);
        m_sheet.SetLock(Block::Col(col), c.locked);
    }
    m_sheet.SetCellType(Block::Col(ColAmount), Grid::CellType::Currency(2, -99999999.99, 99999999.99));
    m_sheet.SetCellType(Block::Col(ColCheckNumber), Grid::CellType::Number(0, 0, 99999999));
    m_sheet.SetCellType(Block::Col(ColNotes), Grid::CellType::Edit(kNoteLength));
    for (int c : {int(ColPrint), int(ColNotes)}) m_sheet.SetBackColor(Block::Col(c), kFilledIn);
    m_sheet.SetHAlign(Block::Col(ColPrint), Grid::HAlign::Center);
}

// Reads the show's earnings and lays them out as item, subtotal, blank and total rows. A reload
// replaces the grid, so ticks and notes not stored elsewhere are lost once the read succeeds.
ActionResult frmShowEntryEarningsLogic::cmdEarningsDetail_Click()
{
    const qint64 showId = m_cbxRace.index < 0 ? 0 : m_cbxRace.Data();
    if (showId <= 0) return ActionResult::Declined();
    // Read first: a failed read leaves the grid, its ticks and notes as they were.
    std::optional<std::vector<Row>> read = EarningsDetail::Read(showId);
    if (!read) {
        // Another show's figures must not stand under this show's name.
        if (showId != m_showId) {
            m_showId = 0;
            m_sheet.SetMaxRows(0);
            fields.txtEarnBal.clear();
        }
        return ActionResult::Failed(QStringLiteral("The show's earnings could not be read from the show database."));
    }
    const std::vector<Row>& rows = *read;

    GroupSubtotals walk;
    // The walk gets the rows in the order read, and the item numbers it gives back are positions
    // in rows, so rows must stay unchanged until the grid is filled.
    for (const Row& r : rows) walk.Add(r.memberId, r.amount);
    const std::vector<GroupSubtotals::Row> laid = walk.Finish();

    const ReDrawOff quiet(m_host.ReDraw);
    const Grid::CellTypePtr checkBox = Grid::CellType::CheckBox(); // unticked: no value
    m_showId = showId;
    // Going down to 0 rows first clears the old rows. Cells that the loop skips, such as those of
    // a blank row, would otherwise keep texts, tags or ticks of the earlier list.
    m_sheet.SetMaxRows(0);
    m_sheet.SetMaxRows(int(laid.size()));
    int line = 0;
    for (const GroupSubtotals::Row& at : laid) {
        ++line;
        if (at.kind == GroupSubtotals::Kind::Blank) continue;
        if (at.kind != GroupSubtotals::Kind::Item) {
            m_sheet.SetNumber(ColAmount, line, double(at.cents) / 100.0);
            // The line above the sum is drawn for a member's subtotal only, not for the other sum
            // rows.
            if (at.kind == GroupSubtotals::Kind::Subtotal) m_sheet.SetCellBorder(Block::Cell(ColAmount, line), Grid::Edge::Top);
            continue;
        }
        const Row& r = rows[size_t(at.item)];
        // The name stands only on the first row of a member's group, but the tags below go on
        // every item row, so each row can be identified by itself.
        if (at.first) {
            m_sheet.SetText(ColLast, line, r.lastName);
            m_sheet.SetText(ColFirst, line, r.firstName);
        }
        m_sheet.SetTag(ColLast, line, r.Payee());
        m_sheet.SetTag(ColFirst, line, r.memberId);
        m_sheet.SetTag(ColMemo, line, qint64(r.eventId));
        m_sheet.SetTag(ColAmount, line, r.eventDrawId);
        m_sheet.SetTag(ColPrintDate, line, r.ssn);
        m_sheet.SetText(ColMemo, line, r.memo);
        m_sheet.SetNumber(ColAmount, line, r.amount);
        m_sheet.SetCellType(Block::Cell(ColPrint, line), checkBox);
        m_sheet.SetText(ColType, line, r.type);
        if (r.credited) {
            m_sheet.SetText(ColCredited, line, QStringLiteral("Yes"));
            m_sheet.SetTag(ColCredited, line, r.eventName);
        }
        if (!r.latest.Logged()) continue; // the cheque cells stay blank
        m_sheet.SetText(ColPrintDate, line, r.latest.printDate);
        // Number 0 means there is no cheque number to show, so the cell stays blank instead of
        // reading 0.
        if (r.latest.number != 0) m_sheet.SetNumber(ColCheckNumber, line, double(r.latest.number));
        m_sheet.SetText(ColNotes, line, r.latest.note);
        m_sheet.SetText(ColWorkstation, line, r.latest.workstation);
    }
    // The total comes from the walk's cents, not from adding up grid cells, where the subtotal
    // rows would count the same money twice.
    fields.txtEarnBal = Values::MoneyOfCents(walk.TotalCents());
    return ActionResult::Done();
}

// Asks which for every item row and writes only where the answer differs from the present tick.
// Subtotal, total and blank rows have no checkbox and are passed over.
void frmShowEntryEarningsLogic::Tick(const std::function<bool(int row)>& which)
{
    for (int row = 1; row <= m_sheet.MaxRows(); ++row) {
        if (m_sheet.TypeOf(ColPrint, row).kind != Grid::CellKind::CheckBox) continue;
        if (const bool tick = which(row); tick != m_sheet.IsChecked(ColPrint, row)) m_sheet.SetValue(ColPrint, row, tick);
    }
}

// Money already credited to the account is never ticked by a selection button: only by hand.
void frmShowEntryEarningsLogic::cmdSelectAll_Click()
{
    // A row already ticked answers true, so a credited row ticked by hand keeps its tick.
    Tick([this](int row) { return m_sheet.IsChecked(ColPrint, row) || !EarningsCheques::Credited(m_sheet, row); });
}

void frmShowEntryEarningsLogic::cmdUnselect_Click() { Tick([](int) { return false; }); }

void frmShowEntryEarningsLogic::cmdUnprinted_Click()
{
    // Adds to the ticks already set, never clears one. A row without a print date counts as
    // unprinted.
    Tick([this](int row) {
        return m_sheet.IsChecked(ColPrint, row)
            || (m_sheet.Text(ColPrintDate, row).trimmed().isEmpty() && !EarningsCheques::Credited(m_sheet, row));
    });
}

ActionResult frmShowEntryEarningsLogic::cmdPrintEarnDetail_Click()
{
    if (m_showId <= 0) return ActionResult::Declined();
    const Grid::PrintSettings print = DetailListPrint(QStringLiteral("Earnings Detail"));
    // PrintSheet's 0 is taken as the printer not having started; other values count as printed.
    if (Grid::PrintSheet(m_sheet, print, Module1::OutputPath, QStringLiteral("EarningsDetail")) == 0)
        return ActionResult::Failed(QStringLiteral("The earnings detail could not be printed: the printer could not be started."));
    return ActionResult::Done();
}

// Checks the starting number and passes the sheet on. Like the detail print it goes by m_showId,
// the show the grid was filled for, not by the picker, which may have moved since.
ActionResult frmShowEntryEarningsLogic::cmdPrintCheck_Click()
{
    if (m_showId <= 0) return ActionResult::Declined();
    const QString typed = fields.txtCheckNum.trimmed();
    bool ok = true;
    // A blank box gives 0 and leaves ok true, while text such as "12a" sets ok to false and is
    // refused below. The upper limit is the largest signed 32-bit number.
    const qint64 start = typed.isEmpty() ? 0 : typed.toLongLong(&ok);
    if (!ok || start < 0 || start > 2147483647)
        return ActionResult::Failed(QStringLiteral("The starting check number must be a whole number from 0 to 2,147,483,647."));
    return EarningsCheques::PrintChecks(m_sheet, m_showId, start, m_printed);
}
