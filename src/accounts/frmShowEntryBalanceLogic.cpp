// The show's balance list: Calc, its totals, the balance report and the grid's print.
#include "accounts/frmShowEntryBalanceLogic.h"

#include "core/Module1.h"
#include "accounts/DetailListPrint.h"
#include "accounts/ReDrawOff.h"
#include "accounts/ShowBalance.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/report/PageWriter.h"
#include "platform/report/Paint.h"
#include "platform/grid/SpreadHeadings.h"

using Grid::Block;

namespace {

// The columns' least widths: on paper each takes its widest text.
constexpr double kLeastWidths[] = {23.5, 10.08, 10.33, 9.25, 11.33};

// Also the front part of the running count, as in "Calculating.  Please wait...10 out of 45".
const QString kPleaseWait = QStringLiteral("Calculating.  Please wait...");

// The progress caption goes on every way out of Calc.
class CalcRun {
public:
    // Shows the first caption at once, before the balances are read, since the row loop reports
    // nothing until its tenth line.
    CalcRun(const frmShowEntryBalanceLogic::Host& host, BalanceFields& fields) : m_host(host), m_fields(fields)
    {
        m_fields.lblCalc = kPleaseWait;
        m_fields.lblCalcVisible = true;
        Progress(kPleaseWait);
    }
    // Only marks the caption as hidden; the label itself follows when the widget next copies the
    // fields.
    ~CalcRun() { m_fields.lblCalcVisible = false; }
    CalcRun(const CalcRun&) = delete;
    CalcRun& operator=(const CalcRun&) = delete;
    void Progress(const QString& caption)
    {
        m_fields.lblCalc = caption;
        if (m_host.Progress) m_host.Progress(caption);
    }

private:
    const frmShowEntryBalanceLogic::Host& m_host;
    BalanceFields& m_fields;
};

} // namespace

frmShowEntryBalanceLogic::frmShowEntryBalanceLogic(Grid::SpreadSheet& fpSpread3, const Choice& cbxRace, Host host)
    : m_sheet(fpSpread3), m_cbxRace(cbxRace), m_host(std::move(host))
{
    SetupGrid();
}

void frmShowEntryBalanceLogic::SetupGrid()
{
    const QStringList headers{QStringLiteral("Name"), QStringLiteral("Fees"), QStringLiteral("Payments"), QStringLiteral("Applied Earnings"),
                              QStringLiteral("Balance")};
    Grid::SetCaptions(m_sheet, headers);
    m_sheet.SetMaxRows(0);
    // Columns count from 1 and the array from 0, hence c - 1: ColBalance, 5, takes the fifth
    // width, 11.33.
    for (int c = ColName; c <= ColBalance; ++c) m_sheet.SetColWidth(c, kLeastWidths[c - 1]);
    for (int c = ColFees; c <= ColBalance; ++c) m_sheet.SetCellType(Block::Col(c), Grid::CellType::Currency());
    m_sheet.SetBackColor(Block::Col(ColName), Grid::kWhite);
    m_sheet.SetLock(Block::All(), true);
}

// Reads all balances of the picked show in one go, fills one grid row per line and sums the totals
// along the way. With no show picked it returns before the grid is emptied, so the list shown
// before stays.
void frmShowEntryBalanceLogic::cmdCalcIt_Click()
{
    const qint64 show = m_cbxRace.index < 0 ? 0 : m_cbxRace.Data();
    if (show <= 0) return;
    m_sheet.SetMaxRows(0);
    // Both guards live to the end of the method, on the failure path too. quiet is made last and
    // so goes first: its part ends before the caption is marked hidden.
    CalcRun run(m_host, fields);
    const ReDrawOff quiet(m_host.ReDraw);
    const std::optional<std::vector<ShowBalance::Line>> lines = ShowBalance::Read(show);
    if (!lines) {
        // The grid is empty by now, so the totals of an earlier run must go as well. This assigns
        // into the same object, so the reference held by run stays valid.
        fields = BalanceFields{};
        Ask::MsgBox(QStringLiteral("The balances could not be read from the show database."), Ask::Buttons::OK,
                    QStringLiteral("Balance Detail"), Ask::Icon::Warning);
        return;
    }
    const int total = static_cast<int>(lines->size());
    m_sheet.SetMaxRows(total);
    // The sums are kept in whole cents, so they add up exactly. Only the grid cells get a
    // division: 12550 cents are shown as 125.5 in the currency column.
    qint64 fees = 0, payments = 0, earnings = 0, balance = 0;
    int withBalance = 0, done = 0;
    for (const ShowBalance::Line& line : *lines) {
        const int row = ++done;
        m_sheet.SetText(ColName, row, line.name);
        m_sheet.SetNumber(ColFees, row, line.fees / 100.0);
        m_sheet.SetNumber(ColPayments, row, line.payments / 100.0);
        m_sheet.SetNumber(ColEarnings, row, line.earnings / 100.0);
        m_sheet.SetNumber(ColBalance, row, line.Balance() / 100.0);
        m_sheet.SetBackColor(Block::Cell(ColBalance, row), ShowBalance::BalanceColor(line.Balance()));
        fees += line.fees;
        payments += line.payments;
        earnings += line.earnings;
        balance += line.Balance();
        // Counts credits as well as debts: balances of 500, 0 and -200 cents give 2 contestants
        // with balances, while the balance total is 300 cents.
        if (line.Balance() != 0) ++withBalance;
        // Reporting every tenth row limits the repaints and event rounds; 45 lines report at 10,
        // 20, 30 and 40.
        if (done % 10 == 0) run.Progress(kPleaseWait + QString::number(done) + QStringLiteral(" out of ") + QString::number(total));
    }
    run.Progress(QStringLiteral("Calculating.  Complete."));
    fields.lblContestEntered = QString::number(total);
    fields.lblContestBal = QString::number(withBalance);
    fields.lblBalDue = Values::MoneyOfCents(balance);
    fields.txtBalFees = Values::MoneyOfCents(fees);
    fields.txtBalPay = Values::MoneyOfCents(payments);
    fields.txtBalEarn = Values::MoneyOfCents(earnings);
    fields.txtBal = Values::MoneyOfCents(balance);
}

// Takes names and balances as the grid's formatted texts, with no new read of the database. The
// report therefore shows what the last Calc found, and an empty grid gives a report without rows.
void frmShowEntryBalanceLogic::PrintBalance(Report::PageWriter& out) const
{
    std::vector<std::pair<QString, QString>> rows;
    rows.reserve(static_cast<size_t>(m_sheet.MaxRows()));
    for (int row = 1; row <= m_sheet.MaxRows(); ++row) rows.emplace_back(m_sheet.Text(ColName, row), m_sheet.Text(ColBalance, row));
    ShowBalance::Print(out, m_cbxRace.Text(), Clock::Now(), rows);
}

// Makes the document, fills it through PrintBalance and hands it to the printer; a failure there
// comes back as this method's result.
ActionResult frmShowEntryBalanceLogic::cmdPrintBalance_Click() const
{
    Report::Document doc;
    Report::PageWriter out(doc);
    PrintBalance(out);
    return Report::Print(doc, Module1::OutputPath, QStringLiteral("Balance Report"));
}

Grid::PrintSettings frmShowEntryBalanceLogic::BalanceSheetSettings() { return DetailListPrint(QStringLiteral("Balance Detail")); }

void frmShowEntryBalanceLogic::cmdPrintBalSheet_Click()
{
    // The same widths that SetupGrid gave the columns serve here as the lower limits.
    PrintDetailList(m_sheet, kLeastWidths, BalanceSheetSettings());
}
