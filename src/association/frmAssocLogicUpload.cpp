/*
 * Lists a show's events for upload and exports the ticked ones, either line by line to the service
 * or into a file that can then be mailed. cbxShow_Click prepares the grid that cmdExportShow
 * reads: the check box marks a row as eligible and the tag of column 2 holds its EventId. A failed
 * export returns before the upload stamps are written. The export and the mail both get the file's
 * path from ExportFile::PathIn, so the mail attaches what the last file export wrote there.
 */
#include "association/ExportFile.h"
#include "association/ServiceConnect.h"
#include "association/ShowExport.h"
#include "association/frmAssocLogic.h"
#include "core/Module1.h"
#include "platform/Mail.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

namespace {

constexpr Grid::Bgr kYellow = Grid::RGB(255, 255, 0);
constexpr Grid::Bgr kRed = Grid::RGB(255, 0, 0);

} // namespace

// rowid orders shows that share a date, so their places in the list stay fixed.
std::vector<frmAssocLogic::ShowItem> frmAssocLogic::LoadShowList()
{
    std::vector<ShowItem> shows;
    Recordset rs = Module1::ExecSql(QStringLiteral("select RaceId, RaceName from Shows order by RaceDate, rowid"));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        shows.push_back({rs.LongValue(0), rs.Text(1)});
    return shows;
}

void frmAssocLogic::cbxShow_Click(qint64 showId, Grid::SpreadSheet& fpShows) const
{
    fpShows.SetMaxRows(0);
    Grid::SetCaptions(fpShows, {QStringLiteral(" "), QStringLiteral("Event"), QStringLiteral("Upload Date"), QStringLiteral("Sanc Assoc"),
                                     QStringLiteral("Format"), QStringLiteral("Rec Count")});
    // The inner join leaves out an event whose EventAssocId matches no MemberAssoc row. The loop
    // reads the columns by position, from 0 for EventId to 5 for AssocDesc, so a change to the
    // select list must be carried through below.
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select e.EventId, e.EventName, e.OnlineEventId, e.OnlineEventDate, e.EventFormat, a.AssocDesc "
                       "from ShowEvents e inner join MemberAssoc a on a.AssocId = e.EventAssocId where e.RaceId = ? order by e.rowid"),
        {showId});
    fpShows.SetMaxRows(rs.RecordCount());
    int row = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++row;
        // Compared without regard to case, but otherwise the whole text must match. Only a
        // matching row gets a check box, and cmdExportShow checks the cell's kind, so the other
        // rows cannot be exported.
        if (rs.Text(5).compare(fields.lblRAssocId, Qt::CaseInsensitive) == 0) {
            fpShows.SetCellType(Grid::Block::Cell(1, row), Grid::CellType::CheckBox());
            fpShows.SetHAlign(Grid::Block::Cell(1, row), Grid::HAlign::Center);
        } else {
            // Columns 2 to 5 of an event from another association turn yellow, with the
            // association's name in red as the reason.
            fpShows.SetBackColor({2, row, 5, row}, kYellow);
            fpShows.SetForeColor(Grid::Block::Cell(4, row), kRed);
        }
        fpShows.SetText(2, row, rs.Text(1));
        fpShows.SetTag(2, row, rs.LongValue(0));
        const QDateTime uploaded = Values::FromIso(rs.Text(3));
        // A date that cannot be read as ISO is shown just as it is stored, which also leaves an
        // empty one empty.
        fpShows.SetText(3, row, uploaded.isValid() ? Values::ShortDate(uploaded.date()) : rs.Text(3));
        // The OnlineEventId sits on the date cell, apart from the EventId on the name cell; the
        // export reads the latter.
        fpShows.SetTag(3, row, rs.LongValue(2));
        fpShows.SetText(4, row, rs.Text(5));
        fpShows.SetText(5, row, rs.Text(4));
    }
}

ActionResult frmAssocLogic::cmdExportShow(qint64 showId, const QString& showName, const Grid::SpreadSheet& fpShows, bool web)
{
    Fields& f = fields;
    f.lblWorking.clear();
    // Two counts are needed. A row with a null or empty ProducerId makes the first one positive,
    // while an empty table gives 0 there and is caught only by the second.
    const Recordset ids = Module1::ExecSql(QStringLiteral("select count(*) from Association where coalesce(ProducerId, '') = ''"));
    if (Values::ToLong(ids.Value(0)) > 0 || Values::ToLong(Module1::ExecSql(QStringLiteral("select count(*) from Association")).Value(0)) == 0)
        return ActionResult::Failed(QStringLiteral("There is no producer ID"));

    std::vector<int> ticked;
    // Collects EventIds, not row numbers. The kind is tested along with the value, so a "1" in a
    // cell without a check box does not count as ticked.
    for (int row = 1; row <= fpShows.MaxRows(); ++row)
        if (fpShows.TypeOf(1, row).kind == Grid::CellKind::CheckBox && fpShows.Value(1, row) == QLatin1String("1"))
            ticked.push_back(int(fpShows.TagValue(2, row)));

    if (showId > 0) {
        f.lblWorking = QStringLiteral("Exporting Show and members...");
        const auto progress = [&](const QString& text) { f.lblWorking = text; };
        if (web) {
            f.lblConn = ServiceConnect::Connect(m_online, f.txtAssocUrl);
            // Trimmed once and used for both calls, so the opening request and every detail line
            // carry identical credentials.
            const QString assocId = f.txtAssocId.trimmed(), prodId = f.txtProdId.trimmed(), pass = f.txtProdPass.trimmed();
            // Has to come first: the text of its reply is passed along with each detail line
            // below.
            const clsOnline::Result key = m_online.ProducerExport(assocId, prodId, pass, showName);
            if (!key.Ok)
                return ActionResult::Failed(key.Error);
            QString refused;
            // Send hands over one line at a time and learns from the return value whether the
            // service took it. The lambda keeps the service's error in refused, because Send
            // itself reports only whether the export was whole.
            const bool whole = ShowExport::Send(showId, ticked, [&](const QString& line) {
                const clsOnline::Result sent = m_online.ProducerExportDetail(assocId, prodId, pass, key.Text, line);
                if (!sent.Ok)
                    refused = sent.Error;
                return sent.Ok;
            }, progress);
            if (!whole)
                return ActionResult::Failed(refused);
        } else {
            // The path is shown before the write, so it is also visible when the write fails.
            const QString path = ExportFile::PathIn(Module1::OutputPath);
            f.lblPath = QStringLiteral("Exporting Show to: ") + path;
            const ActionResult written = ExportFile::Write(path, ShowExport::Lines(showId, ticked, progress));
            if (!written.Ok)
                return written;
        }
    }

    const QString stamp = Stamp();
    // Both stamps share one text and one transaction, so the show and the producer's data cannot
    // disagree about the upload. The second update has no where clause and covers every row of
    // Association; it is skipped when the first fails.
    const ActionResult stamped = WriteTransaction::Perform(Module1::Db(), [&] {
        return Module1::ExecOk(QStringLiteral("update Shows set AssocUploadDate = ? where RaceId = ?"), {stamp, showId})
               && Module1::ExecOk(QStringLiteral("update Association set ProducerUploadDate = ?, ProducerUploadFile = ?"),
                                  {stamp, ExportFile::FileName});
    });
    if (!stamped.Ok)
        return stamped;
    f.lblWorking = QStringLiteral("Complete. ") + stamp;
    return ActionResult::Done();
}

// On false nothing was started and done is not called, so the caller must handle a missing
// recipient itself. On true the outcome arrives through done.
bool frmAssocLogic::cmdMail(QObject* receiver, std::function<void(const ActionResult&)> done)
{
    const QString recipient = fields.txtRecip.trimmed();
    if (recipient.isEmpty())
        return false;
    // done is moved into the call and must not be used here afterwards.
    Mail::Send({recipient, QStringLiteral("CVExport"), QStringLiteral("CVExport Attached."), ExportFile::PathIn(Module1::OutputPath)},
               receiver, std::move(done));
    return true;
}
