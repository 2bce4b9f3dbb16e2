/*
 * Downloads a show's online entries, stores them, lists the stored shows with their totals and
 * confirmations, and removes them again. The show grid carries the local ShowId as the tag of its
 * name cell; the click and the removal take the id from there, not from the visible text. A
 * successful download ends in the click handler, so the new show is also the chosen one, and the
 * chosen id left in fields is what cmdLoadShow later reads. Messages and grids are handled here,
 * while fetching and storing are left to OnlineDownload.
 */
#include "association/OnlineDownload.h"
#include "association/ServiceConnect.h"
#include "association/frmAssocLogic.h"
#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Recordset.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

namespace {

// The eight online entry tables, in the order a removal empties them.
const char* const kOnlineTables[] = {"EnShows", "EnEvents", "EnEntries", "EnConfirmation", "EnFees", "EnMembers", "EnPayments", "EnPerfs"};

// Sets no row count, unlike ConfirmationsHeader: cmdGet calls it on a filled list just before it
// appends the new show.
void ShowsHeader(Grid::SpreadSheet& fpSpread3)
{
    Grid::SetCaptions(fpSpread3, {QStringLiteral("Name"), QStringLiteral("# of Entries"), QStringLiteral("Downloaded on"), QStringLiteral(" ")});
    fpSpread3.SetLock(Grid::Block::Cols(1, 3), true); // a list to pick from; the Remove buttons stay pressable
}

// Appends below the last row, so a list of three shows gets row 4. The newest-first order comes
// from the query in LoadDownloadedShows; a show added by cmdGet stands last until the list is
// filled again.
void AddShowRow(Grid::SpreadSheet& fpSpread3, qint64 showId, const QString& name, const QString& count, const QString& date)
{
    const int row = fpSpread3.MaxRows() + 1;
    fpSpread3.SetMaxRows(row);
    fpSpread3.SetText(1, row, name);
    // fpSpread3_Click and RemoveShow read the id back with TagValue(1, row). Move the tag to
    // another column and both must follow.
    fpSpread3.SetTag(1, row, showId);
    fpSpread3.SetText(2, row, count);
    fpSpread3.SetText(3, row, date);
    fpSpread3.SetCellType(Grid::Block::Cell(4, row), Grid::CellType::Button(QStringLiteral("Remove")));
}

// Also empties the grid, so it serves both to clear the confirmations and to prepare a new fill.
// The captions stand in the order of the columns that fpSpread3_Click selects; change the two
// together.
void ConfirmationsHeader(Grid::SpreadSheet& fpSpread2)
{
    fpSpread2.SetMaxRows(0);
    Grid::SetCaptions(fpSpread2, {QStringLiteral("Confirmation #"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                       QStringLiteral("Amount"), QStringLiteral("Override Amount"), QStringLiteral("Date Entered"),
                                       QStringLiteral("Date Updated"), QStringLiteral("Pay Source"), QStringLiteral("Notes")});
    fpSpread2.SetLock(Grid::Block::All(), true); // the downloaded confirmations, shown only
}

} // namespace

void frmAssocLogic::LoadDownloadedShows(Grid::SpreadSheet& fpSpread3)
{
    ShowsHeader(fpSpread3);
    // Without this a second call would append the shows below the old rows.
    fpSpread3.SetMaxRows(0);
    // The count is a subquery for each show, so a show without confirmations is still listed, with
    // 0. An inner join would drop it.
    Recordset rs = Module1::ExecSql(QStringLiteral(
        "select s.ShowId, s.ShowName, (select count(*) from EnConfirmation c where c.ShowId = s.ShowId), s.DateDownloaded "
        "from EnShows s order by s.ShowId desc"));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        AddShowRow(fpSpread3, rs.LongValue(0), rs.Text(1), rs.Text(2), rs.Text(3));
}

// Works in three steps: fetch, store, show. A failure in either of the first two sets lblCount,
// tells the user and returns before fpSpread3 or the chosen show is touched; the confirmations
// grid is already empty by then.
void frmAssocLogic::cmdGet(Grid::SpreadSheet& fpSpread2, Grid::SpreadSheet& fpSpread3, const std::function<void()>& pump)
{
    Fields& f = fields;
    // Cleared before the first pump() so that the page can reflect it during the fetch. It is set
    // again right after the fetch, ahead of the error exits, so no path out leaves it off.
    f.cmdGetEnabled = false;
    ConfirmationsHeader(fpSpread2);
    pump();
    const OnlineDownload::Request request{ServiceConnect::Doubled(f.txtEnLogin), ServiceConnect::Doubled(f.txtEnPwd), f.lblEnAssocId, f.lblEnShowId};
    const OnlineDownload::Fetched fetched =
        OnlineDownload::Fetch(m_online, request, [&](int u, int count, const OnlineDownload::Confirmation& c) {
            // The last two texts go in through one arg call, which fills both places in one pass:
            // a "%4" inside the confirmation text is not taken for the place of the name.
            f.lblCount = QStringLiteral("Retrieving entries... %1 out of %2 Details: %3 - %4")
                             .arg(u)
                             .arg(count)
                             .arg(c.shown.value(0), c.progressName);
            pump();
        });
    f.cmdGetEnabled = true;
    const QString notComplete = QStringLiteral("Errors encountered: 0 entries downloaded.  Download NOT complete.");
    // The error text alone decides whether the fetch failed. The failed confirmation only adds a
    // line to the message and may be empty.
    if (!fetched.error.isEmpty()) {
        f.lblCount = notComplete;
        const QString where = fetched.failedConfirmation.isEmpty()
                                  ? QString()
                                  : QStringLiteral("\n\nConfirmation: %1").arg(fetched.failedConfirmation);
        Ask::MsgBox(QStringLiteral("The online entries were not downloaded; nothing was stored.\n\n") + fetched.error + where,
                    Ask::Buttons::OK, QStringLiteral("Download Error"));
        return;
    }
    // Taken once, so the stored show and its new grid row carry the same text.
    const QString stamp = Stamp();
    qint64 showId = 0;
    const ActionResult stored = OnlineDownload::Store(f.lblShowName, f.lblEnAssocId, f.lblEnShowId, stamp, fetched.rows, &showId);
    if (!stored.Ok) {
        f.lblCount = notComplete;
        Ask::MsgBox(QStringLiteral("The online entries were not downloaded; nothing was stored.\n\n") + stored.Message,
                    Ask::Buttons::OK, QStringLiteral("Download Error"));
        return;
    }
    ShowsHeader(fpSpread3);
    AddShowRow(fpSpread3, showId, f.lblShowName, f.lblEntryCnt, stamp);
    // MaxRows() is the row just appended, so this has to follow AddShowRow. The click fills the
    // totals and the confirmations from the tables, which needs the store to be finished.
    fpSpread3_Click(fpSpread3.MaxRows(), fpSpread3, fpSpread2);
    f.lblCount = QStringLiteral("%1 entries downloaded.  Download complete.").arg(fetched.confirmations.size());
}

void frmAssocLogic::fpSpread3_Click(int row, const Grid::SpreadSheet& fpSpread3, Grid::SpreadSheet& fpSpread2)
{
    // Grid rows count from 1. A click outside the rows, such as row 0, keeps the earlier choice
    // and its totals.
    if (row < 1 || row > fpSpread3.MaxRows())
        return;
    Fields& f = fields;
    const qint64 showId = fpSpread3.TagValue(1, row);
    f.lblSelectedShow = fpSpread3.Text(1, row);
    f.lblSelectedShowId = QString::number(showId);
    // A table name cannot be a bound parameter, so it is put into the text; the callers here pass
    // only literals. The show id is bound.
    const auto count = [&](const char* table) {
        return Values::ToLong(
            Module1::ExecSql(QStringLiteral("select count(*) from %1 where ShowId = ?").arg(QLatin1String(table)), {showId}).Value(0));
    };
    f.txtNoConfirm = QString::number(count("EnConfirmation"));
    f.txtTotEntries = QString::number(count("EnEntries"));
    // sum() over no rows is null; coalesce turns it into 0 for a show without payments.
    f.txtTotPayments = Values::Money(
        Values::Val(Module1::ExecSql(QStringLiteral("select coalesce(sum(PaymentAmount), 0) from EnPayments where ShowId = ?"), {showId})
                        .Value(0)));
    ConfirmationsHeader(fpSpread2);
    // rowid settles the order of rows with the same DisplayConfirm, so the list comes out alike
    // each time.
    Recordset rs = Module1::ExecSql(QStringLiteral("select DisplayConfirm, LastName, FirstName, PaymentAmt, OverrideAmt, DateEntered, "
                                                   "DateUpdated, PaymentRRText, PaymentNotes from EnConfirmation where ShowId = ? "
                                                   "order by DisplayConfirm, rowid"),
                                    {showId});
    fpSpread2.SetMaxRows(rs.RecordCount());
    int r = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++r;
        // Recordset columns count from 0 and grid columns from 1: DisplayConfirm, column 0, goes
        // to grid column 1, and PaymentNotes, column 8, to grid column 9.
        for (int c = 0; c < 9; ++c)
            fpSpread2.SetText(c + 1, r, rs.Text(c));
    }
}

ActionResult frmAssocLogic::RemoveShow(int row, Grid::SpreadSheet& fpSpread3, Grid::SpreadSheet& fpSpread2)
{
    if (row < 1 || row > fpSpread3.MaxRows())
        return ActionResult::Declined();
    if (Ask::MsgBox(QStringLiteral("This will permanently remove this show and it entries.  Are you sure?"), Ask::Buttons::YesNo,
                    QStringLiteral("Remove Show")) != Ask::Answer::Yes)
        return ActionResult::Declined();
    // Read before DeleteRows, after which this row number stands for another show or none.
    const qint64 showId = fpSpread3.TagValue(1, row);
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        // The first delete that fails ends the loop with false, which makes the transaction fail
        // as a whole; a show is not left in some of the tables.
        for (const char* table : kOnlineTables)
            if (!Module1::ExecOk(QStringLiteral("delete from %1 where ShowId = ?").arg(QLatin1String(table)), {showId}))
                return false;
        return true;
    });
    if (!done.Ok)
        return done;
    // The grids change only after the transaction succeeded, so a failed removal leaves the show
    // listed. The chosen id in fields is not cleared here; cmdLoadShow looks it up in EnShows
    // before it loads.
    fpSpread3.DeleteRows(row);
    ConfirmationsHeader(fpSpread2);
    return done;
}
