// Receipts: the page's contestant, or every contestant of the show, printed from what the page shows.
#include "accounts/frmShowEntryAccountsLogic.h"

#include "core/Module1.h"
#include "accounts/Receipt.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Values.h"

#include <QDir>

namespace {

// Reads the copy count and tells the user itself when it is not a whole number from 1 to 20.
// Callers just stop on an empty result and show no message of their own.
std::optional<int> Copies(const QString& typed)
{
    const std::optional<int> copies = Values::CheckedInt(typed, 1, 20);
    if (!copies)
        Ask::MsgBox(QStringLiteral("The number of copies must be a whole number from 1 to 20."), Ask::Buttons::OK, QStringLiteral("Info"),
                    Ask::Icon::Information);
    return copies;
}

} // namespace

// Lays out one receipt from the three grids and the total labels as they stand, then prints it the
// given number of times. It adds to files and tell without resetting them, so one list can serve a
// whole run over many contestants. False means that no contestant is loaded and nothing was
// printed.
bool frmShowEntryAccountsLogic::PrintReceipt(int copies, QStringList& files, bool& tell)
{
    if (m_memberId <= 0) return false;
    const Grid::SpreadSheet& entries = m_sheets.fpSpread2;
    const Grid::SpreadSheet& other = m_sheets.fpOther;
    const Grid::SpreadSheet& payments = m_sheets.fpSpread4;
    Receipt::Page page;
    page.perfShown = !entries.ColHidden(ColPerf);
    for (int row = 1; row <= entries.MaxRows(); ++row) {
        const ContestantAccount::EntryLine* line = LineAt(row);
        // A row without a matching account line is still printed from its grid texts; only its
        // stock requirement stays empty.
        page.events.push_back({entries.Text(ColEvent, row), entries.Text(ColPerf, row), entries.Text(ColDraw, row),
                               entries.Text(ColStock, row), entries.Text(ColAmount, row), line ? line->stockReq : QString()});
    }
    for (int row = 1; row <= other.MaxRows(); ++row)
        page.fees.push_back({other.Text(ColDesc, row), other.Text(ColUnit, row), other.Text(ColQty, row), other.Number(ColUnit, row),
                             Values::ToLong(other.Value(ColQty, row))});
    for (int row = 1; row <= payments.MaxRows(); ++row)
        page.payments.push_back({payments.Text(ColPayAmount, row), payments.Text(ColPayDate, row), payments.Text(ColPayType, row),
                                 payments.Text(ColPayNote, row)});
    page.lblEventFees = fields.lblEventFees;
    page.lblOtherFees = fields.lblOtherFees;
    page.lblPayment = fields.lblPayment;
    page.lblBalance = fields.lblBalance;
    page.venue = Module1::VenueName;

    Grid::SpreadSheet& sheet = m_sheets.fpSpread5;
    // The sheet is laid out once and serves all copies; only the address, print settings and job
    // are made anew inside the loop.
    Receipt::Lay(sheet, Receipt::Rows(page));
    const QString name = fields.cbxName1Text;
    for (int copy = 1; copy <= copies; ++copy) {
        std::optional<Receipt::Address> address;
        if (Receipt::PrintMail()) address = Receipt::MemberAddress(m_memberId, name);
        const Grid::PrintSettings settings = Receipt::Settings(Receipt::Header(name, m_cbxRace.Text(), Clock::Now(), address));
        // Saved as a PDF, a receipt is found by its contestant's name.
        Printer::Job job(Module1::OutputPath, settings.jobName + QLatin1Char(' ') + name, settings.jobName);
        Grid::PrintSheet(sheet, settings, job.Device());
        // Once one job has asked for the message, later jobs cannot take that back.
        tell = tell || job.Tells();
        const QString pdf = job.FinishQuietly();
        if (!pdf.isEmpty()) files << pdf;
    }
    return true;
}

// Keeps the saved paths in m_printed in every case, even an empty list, which replaces that of the
// run before. The message appears only if a job asked for it and at least one file was saved.
void frmShowEntryAccountsLogic::TellPrinted(const QStringList& files, bool tell)
{
    m_printed = files;
    if (!tell || files.isEmpty()) return;
    QStringList names;
    for (const QString& f : files) names << QDir::toNativeSeparators(f);
    Ask::MsgBox(QStringLiteral("No printer is installed. The receipts were saved as:\n") + names.join(QLatin1Char('\n')), Ask::Buttons::OK,
                QStringLiteral("Info"), Ask::Icon::Information);
}

void frmShowEntryAccountsLogic::cmdPrintReciept_Click()
{
    const std::optional<int> copies = Copies(fields.txtNoCopies);
    if (!copies) return;
    if (m_memberId <= 0) {
        Ask::MsgBox(QStringLiteral("You must select a contestant first"), Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
        return;
    }
    QStringList files;
    bool tell = false;
    PrintReceipt(*copies, files, tell);
    TellPrinted(files, tell);
}

// Prints by driving the page itself: each contestant is picked in turn, loaded through
// cbxName1_Click and printed from the filled grids. Afterwards the page stays on the last
// contestant picked. The copy count is checked once, before the first pick, and the files of all
// receipts are told in one message at the end.
void frmShowEntryAccountsLogic::cmdPrintAllReceipt_Click()
{
    const qint64 show = RaceId();
    if (show <= 0) return;
    const std::optional<int> copies = Copies(fields.txtNoCopies);
    if (!copies) return;
    // "distinct" folds a member's entries into one row, so a contestant with three entries gets
    // one set of receipts. MemberId in the order keeps members of the same name in a fixed
    // sequence.
    Recordset rs = ModelSql::Query(QStringLiteral("select distinct m.LastName, m.FirstName, m.MemberId from EventDrawContestants c "
                                                  "join Members m on m.MemberId = c.MemberId where c.RaceId = ? "
                                                  "order by m.LastName, m.FirstName, m.MemberId"),
                                   {show});
    QStringList files;
    bool tell = false;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        // The picker lists active members only: one who is not there gets no receipt.
        const int at = fields.cbxName1.FindData(Values::ToLong(r.Value(2)));
        if (at < 0) return;
        fields.cbxName1.index = at;
        cbxName1_Click();
        // The page must really have moved to this member. Otherwise the grids could still hold the
        // contestant before, who would be printed a second time.
        if (m_memberId == Values::ToLong(r.Value(2))) PrintReceipt(*copies, files, tell);
    });
    TellPrinted(files, tell);
}
