/*
 * Prints the ticked rows of the earnings grid as numbered cheques in two stages. First come the
 * refusals and questions, which touch neither the log nor the printer; then a loop takes one row
 * at a time through log, grid, page and paper. Three lists with a common index carry each row's
 * number, words and amount between the stages. What is not visible in the grid, such as the payee
 * and the ids, comes from the cell tags that the columns of EarningsDetail define.
 */
#include "accounts/EarningsCheques.h"

#include "core/Module1.h"
#include "core/NumberToWords.h"
#include "accounts/EarningsDetail.h"
#include "model/MemberText.h"
#include "model/ChequeLayout.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/report/Paint.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <limits>

namespace EarningsCheques {

using namespace EarningsDetail;

namespace {

// The mailing address block of every member of the show, read once per run.
std::optional<QHash<qint64, QStringList>> ReadAddresses(qint64 showId)
{
    std::optional<Recordset> rs =
        Module1::ReadRows(QStringLiteral("select MemberId, MailAddress, City, State, Zip from Members where MemberId in "
                                         "(select MemberId from EventDrawContestants where RaceId = ?) order by rowid"),
                          {showId});
    if (!rs) return std::nullopt;
    // Keyed by member id, with the street and the city line as the value; PrintChecks puts the
    // payee above them. Should an id come twice, the row with the higher rowid replaces the
    // earlier one.
    QHash<qint64, QStringList> lines;
    ModelSql::ForEachRow(*rs, [&](Recordset& r) {
        lines.insert(Values::ToLong(r.Value(0)),
                     {Values::Text(r.Value(1)), Values::Text(r.Value(2)) + QStringLiteral(", ") + Values::Text(r.Value(3))
                                                    + QStringLiteral("    ") + Values::Text(r.Value(4))});
    });
    return lines;
}

// The amount logged is the one the cheque shows, the Amount text's number, not the unrounded value behind it.
bool Log(const Grid::SpreadSheet& sheet, int row, double amount, qint64 showId, qint64 number, const QString& printTime)
{
    // Runs inside the transaction PrintChecks opens. EarningsDetail::Read finds a cheque again by
    // member, event, entry and type, so those four values must be the ones the grid row was listed
    // with.
    return ModelSql::Write(QStringLiteral("insert into CheckAudit (MemberId, CheckNumber, CheckAmt, CheckPrintDate, CheckNote, ShowId, "
                                          "EventId, EventDrawId, WorkstationId, EarningsType) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {sheet.TagValue(ColFirst, row), number, amount, printTime,
                            sheet.Text(ColNotes, row).left(kNoteLength), showId, sheet.TagValue(ColMemo, row),
                            sheet.TagValue(ColAmount, row), Module1::WorkstationName, sheet.Text(ColType, row)});
}

} // namespace

// The cell's text is the mark, while its tag carries the event name, so only the text may be
// tested here.
bool Credited(const Grid::SpreadSheet& sheet, int row) { return !sheet.Text(ColCredited, row).isEmpty(); }

ActionResult PrintChecks(Grid::SpreadSheet& sheet, qint64 showId, qint64 startNumber, Printed& printed)
{
    // Cleared first, so every refusal below leaves an empty document and a count of 0.
    printed = {};
    const std::optional<Cheque::Layout> layout = Cheque::ReadLayout();
    if (!layout) return ActionResult::Failed(QStringLiteral("The check layout could not be read from the show database. No check was printed."));
    if (layout->Unset()) {
        Ask::MsgBox(QStringLiteral("Set the cheque layout on the configuration page first."), Ask::Buttons::OK, QStringLiteral("Info"),
                    Ask::Icon::Information);
        return ActionResult::Declined();
    }
    std::vector<int> ticked;
    // A row counts only when its Print cell really is a check box, so rows laid out without one
    // are never taken for earnings.
    for (int row = 1; row <= sheet.MaxRows(); ++row)
        if (sheet.TypeOf(ColPrint, row).kind == Grid::CellKind::CheckBox && sheet.IsChecked(ColPrint, row)) ticked.push_back(row);
    if (ticked.empty()) {
        Ask::MsgBox(QStringLiteral("Tick the Print Check box of the earnings to pay first."), Ask::Buttons::OK, QStringLiteral("Info"),
                    Ask::Icon::Information);
        return ActionResult::Declined();
    }
    // The last number is inclusive: 3 ticks from 100 end at 102. From 2147483646, 2 ticks just fit
    // and 3 are refused. Rows the user declines further down still count here.
    const qint64 last = startNumber + qint64(ticked.size()) - 1;
    if (startNumber < 0 || last > std::numeric_limits<qint32>::max())
        return ActionResult::Failed(QStringLiteral("%1 checks from number %2 go past the largest check number, 2,147,483,647. "
                                                   "No check was printed.")
                                        .arg(ticked.size())
                                        .arg(startNumber));
    // Every amount in words before the first cheque: a cheque never reads "Invalid Number".
    std::vector<QString> words;
    std::vector<double> amounts;
    for (int row : ticked) {
        // The words and the logged amount are both taken from the same cell text, so they cannot
        // differ from the figure on the cheque.
        const Module2::SpelledNumber spelled = Module2::NumberToWords(sheet.Text(ColAmount, row), true);
        const std::optional<double> amount = Values::TypedMoney(sheet.Text(ColAmount, row), std::numeric_limits<double>::max());
        if (!spelled.ok || !amount)
            return ActionResult::Failed(QStringLiteral("The amount %1 for %2 cannot be written in words. No check was printed.")
                                            .arg(sheet.Text(ColAmount, row), sheet.Tag(ColLast, row)));
        words.push_back(spelled.Text);
        amounts.push_back(*amount);
    }
    // Money the account already took is paid again only when the user says so, asked in grid order.
    size_t kept = 0;
    // Closes the gaps in place: kept never passes i, so no entry is overwritten before it is read.
    // With rows 3, 5 and 8 and a No to 5, row 8 moves to index 1 and kept ends at 2. The three
    // lists must move together.
    for (size_t i = 0; i < ticked.size(); ++i) {
        const int row = ticked[i];
        if (Credited(sheet, row)) {
            const QString question = QStringLiteral("%1 won by %2 in %3 was credited to the account. Print a cheque as well?")
                                         .arg(sheet.Text(ColAmount, row), sheet.Tag(ColLast, row), sheet.Tag(ColCredited, row));
            if (Ask::MsgBox(question, Ask::Buttons::YesNo, QStringLiteral("Print Checks"), Ask::Icon::Question) != Ask::Answer::Yes)
                continue;
        }
        ticked[kept] = row;
        words[kept] = words[i];
        amounts[kept] = amounts[i];
        ++kept;
    }
    ticked.resize(kept);
    words.resize(kept);
    amounts.resize(kept);
    if (ticked.empty()) return ActionResult::Declined();
    QHash<qint64, QStringList> addresses;
    // Addresses are read only when the layout places them, and before the printer starts, so a
    // failed read still leaves nothing logged or printed.
    if (layout->address.y > 0) {
        auto read = ReadAddresses(showId);
        if (!read) return ActionResult::Failed(QStringLiteral("The members' addresses could not be read from the show database. No check was printed."));
        addresses = std::move(*read);
    }

    // One moment serves the whole run: log, grid and paper carry the same time text, and the
    // cheque's date comes from it too.
    const QDateTime now = Clock::Now();
    const QString printTime = Values::GeneralDate(now);
    Printer::Job job(Module1::OutputPath, QStringLiteral("EarningsChecks"));
    QPrinter& printer = job.Device();
    printer.setDocName(QStringLiteral("Earnings Checks"));
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) return ActionResult::Failed(QStringLiteral("The printer could not be started. No check was printed."));
    // Pages are laid out in twips, 1440 to the inch. A 600 dpi printer gets a scale of 600 / 1440,
    // about 0.417 dots per twip.
    const double scale = printer.resolution() / double(Report::TwipsPerInch);
    painter.scale(scale, scale);

    Report::PageWriter out(printed.document);
    ActionResult result = ActionResult::Done();
    qint64 number = startNumber;
    // The number advances with the index over the kept rows, so a declined row uses none up: from
    // 500, the third cheque is 502.
    for (size_t i = 0; i < ticked.size(); ++i, ++number) {
        const int row = ticked[i];
        // Logged before it prints: a cheque on paper always has its log row.
        const ActionResult logged = WriteTransaction::Perform(Module1::Db(), [&] { return Log(sheet, row, amounts[i], showId, number, printTime); });
        if (!logged) {
            result = ActionResult::Failed(QStringLiteral("Check %1 for %2 could not be logged, so it was not printed; the %3 checks before it were. %4")
                                              .arg(number)
                                              .arg(sheet.Tag(ColLast, row))
                                              .arg(printed.cheques)
                                              .arg(logged.Message.isEmpty() ? Messages::NotWritten : logged.Message));
            // Leaves the loop rather than the method, because cheques already painted must still
            // be finished below.
            break;
        }
        sheet.SetText(ColPrintDate, row, printTime);
        sheet.SetNumber(ColCheckNumber, row, double(number));
        sheet.SetText(ColWorkstation, row, Module1::WorkstationName);

        Cheque::Texts texts;
        texts.payee = sheet.Tag(ColLast, row);
        texts.date = Values::ShortDate(now.date());
        texts.amount = sheet.Text(ColAmount, row);
        texts.words = words[i];
        // The Print Date cell's tag holds the SSN, not a date; only its masked form reaches the
        // memo.
        texts.memo = sheet.Text(ColMemo, row) + QStringLiteral(" SSN: ") + MemberText::MaskedSsn(sheet.Tag(ColPrintDate, row));
        // A member without an address gets an empty street and the same bare comma line that empty
        // city, state and zip fields would give.
        const QStringList address = addresses.value(sheet.TagValue(ColFirst, row), {QString(), QStringLiteral(",     ")});
        texts.address = QStringList{texts.payee} + address;
        texts.printedOn = printTime;
        // Starting the painter already opened the first page, so a new one is needed only between
        // cheques. The document and the printer must advance together.
        if (i > 0) {
            out.NewPage();
            printer.newPage();
        }
        Cheque::Draw(out, *layout, texts);
        // Paints just the page added last; the earlier ones are already on the printer.
        Report::Paint(painter, printed.document, printed.document.Pages() - 1);
        // Cleared only after painting, so the rows a failed log stopped keep their ticks.
        sheet.SetValue(ColPrint, row, false);
        ++printed.cheques;
    }
    // Reached with a count of 0 only when the very first log row failed.
    if (printed.cheques == 0) {
        // Nothing went onto paper: no blank page comes out.
        printer.abort();
        painter.end();
        if (!job.PdfFile().isEmpty()) QFile::remove(job.PdfFile());
        return result;
    }
    // The painter has to let go of the printer before the job is finished. The result may still be
    // a failure here, with the earlier cheques printed.
    painter.end();
    job.Finish();
    return result;
}

} // namespace EarningsCheques
