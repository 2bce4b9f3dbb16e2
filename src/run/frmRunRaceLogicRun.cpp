// Recording a run: the row click that fills the entry panel, the final time, and "OK" / "N/T"
// storing the run in the database first, then in the loaded entries, on the sheets and in the audit file.
#include "run/frmRunRaceLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/Codes.h"
#include "model/ColumnTable.h"
#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "run/FinalTime.h"
#include "run/RecordedRun.h"
#include "run/RunAudit.h"
#include "model/ContestantName.h"
#include "run/RunSheetColours.h"

#include <QHash>
#include <cmath>

namespace {

const QString kCaption = QStringLiteral("Run Event");
const QString kNotShown =
    QStringLiteral("The selected row is not the entry shown in the panel. Click the row of the entry that ran.");
// These must match the names the sheets are given when built, since the code here tells the sheets
// apart by name.
const QString kRotations = QStringLiteral("Rotations"), kPerfs = QStringLiteral("Perfs");

// Text that is not a number counts as 0. AcceptRun therefore checks the typed times itself before
// SaveRun reads them through this.
double ReadOr0(const QString& text) { return Values::CheckedDouble(text).value_or(0.0); }

// A run as stored in an entry's row.
struct StoredRun {
    int status = 0, penned = 0;
    double timer = 0, penalty = 0, final = 0;
    QString timeStatus, workstation;
    // Tells a missing row from a row whose figures are all zero.
    bool found = false;
};

StoredRun ReadRun(const clsEntry& e)
{
    StoredRun run;
    Recordset r = ModelSql::Query(QStringLiteral("select RunStatus, TimerTime, PenaltyTime, FinalTime, TimeStatus, UpdateWrkstn, NoPenned "
                                                 "from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?"),
                                  {e.ShowId, e.EventId, e.EventDrawId});
    ModelSql::ForEachRow(r, [&](Recordset& row) {
        // The values follow the order in which StoredRun declares its members, so the second one,
        // 0, is penned; it gets its real value from column 6 on the next line.
        run = {Values::ToInt(row.Value(0)), 0, Values::Val(row.Text(1)), Values::Val(row.Text(2)), Values::Val(row.Text(3)),
               row.Text(4), row.Text(5), true};
        run.penned = Values::ToInt(row.Value(6));
    });
    return run;
}

// Times are doubles that have been to the database and back, so they are compared with a tolerance
// far below the thousandths shown.
bool Same(double a, double b) { return std::abs(a - b) < 1e-9; }

// Whether the row still holds the run this page last read or wrote for the entry.
bool AsShown(const StoredRun& run, const clsEntry& e)
{
    // False means the row was changed elsewhere since this page last took it in, and SaveRun then
    // asks before replacing it.
    return run.status == e.RunStatus && Same(run.timer, e.TimerTime) && Same(run.penalty, e.PenaltyTime) &&
           Same(run.final, e.FinalTime) && run.timeStatus == e.TimeStatus;
}

QString NamesOf(clsEntry& e)
{
    QStringList names;
    for (int i = 0; i <= e.ContCnt; ++i) names << ContestantName::Of(*e.Contestants(i));
    return names.join(QStringLiteral(" / "));
}

// The bios of the entry's members, by member id, in one read.
QHash<qint64, QString> BiosOf(clsEntry& e)
{
    QHash<qint64, QString> bios;
    QVariantList ids;
    for (int i = 0; i <= e.ContCnt; ++i)
        if (e.Contestants(i)->MemberId() != 0) ids << e.Contestants(i)->MemberId();
    // Returns before the query, because "in ()" with no ids is not valid SQL.
    if (ids.isEmpty()) return bios;
    Recordset r = ModelSql::Query(
        QStringLiteral("select MemberId, Bio from Members where MemberId in (") + ColumnTable::Marks(static_cast<size_t>(ids.size())) + ')', ids);
    ModelSql::ForEachRow(r, [&](Recordset& row) { bios.insert(Values::ToLong(row.Value(0)), row.Text(1)); });
    return bios;
}

// Brings a loaded entry into line with a run. AsShown later compares the database with these same
// fields, so a value left out here would make the next save look like another workstation's.
void CopyRun(const RecordedRun& from, clsEntry& to)
{
    to.TimerTime = from.timer;
    to.PenaltyTime = from.penalty;
    to.FinalTime = from.final;
    to.TimeStatus = from.timeStatus;
    to.RunStatus = from.status;
    to.NoPenned = from.penned;
    to.HandiCapVal = from.handicap;
}

} // namespace

void frmRunRaceLogic::fpSpread10_Click(int col, int row)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const int number = fields.activeSheet;
    if (number < 1 || number > book.SheetCount()) return;
    Grid::SpreadSheet& sheet = book.SheetAt(number);
    // SaveRun accepts only a picked row, so a click on a row not yet picked picks it here.
    if (!sheet.Picked() || sheet.SelectedRow() != row) sheet.PickCell(col, row);
    // Header and rake rows have no entry: the panel keeps what it showed, and SaveRun declines
    // while such a row is selected.
    const auto e = EntryOfRow(number, row);
    if (!e) return;
    clsEvent& ev = *m_event;
    const QString name = book.SheetName(number);
    // Each sheet has its own draw order, and the panel shows the number belonging to the sheet
    // clicked.
    fields.lblDrawNumber = QString::number(name == kRotations ? e->SectionDraw : name == kPerfs ? e->PerfDraw : e->DrawNumber);
    fields.lblLeadStatus = LeadStatus(number, row);
    fields.lstName.clear();
    fields.lstStock.clear();
    fields.lblBio.clear();
    fields.announcer = {fields.lblDrawNumber, {}, {}, {}, true};
    // The perf lists are loaded without bios: a perf's entry takes them from its members' rows.
    const QHash<qint64, QString> bios = name == kPerfs ? BiosOf(*e) : QHash<qint64, QString>();
    // Names and stock are added in step, so the same index in both lists is the same contestant.
    for (int i = 0; i <= e->ContCnt; ++i) {
        const auto c = e->Contestants(i);
        fields.lstName << ContestantName::Of(*c);
        fields.lstStock << Module1::GetStockName(QStringLiteral("ContestantHorse"), c->StockId, c->MemberId(), c->StockTypeId);
        const QString bio = name == kPerfs ? bios.value(c->MemberId()) : c->Bio;
        if (!bio.trimmed().isEmpty()) fields.lblBio += bio + QStringLiteral("\r\n\r\n");
    }
    fields.announcer.lstName = fields.lstName;
    fields.announcer.lstStock = fields.lstStock;
    fields.announcer.lblBio = fields.lblBio;
    fields.lblHandicap = ev.EventHandicaps ? Values::NumberText(e->HandiCapVal) : QStringLiteral("0");
    // A run always starts from zero: the saved times are not offered again.
    m_bZeroOut = true;
    fields.txtPenaltyTime = fields.txtTimerTime = fields.lblFinalTime = fields.txtNoPenned = QStringLiteral("0");
    fields.lblTimeStatus.clear();
    m_bZeroOut = false;
    // The entry and the sheet the panel now belongs to. SaveRun compares both with the selected
    // row, so values typed for one entry are not stored on another.
    m_panelEntryId = e->EventDrawId;
    m_panelSheet = number;
    ShowStandingOf(e->EventDrawId);
}

// Counts within the group of the row on Rotations and Perfs, and over the whole event on All.
// EntryCnt is a last index: with 4 runs and an EntryCnt of 11 the text reads 4 out of 12.
QString frmRunRaceLogic::LeadStatus(int number, int row)
{
    clsEvent& ev = *m_event;
    const QString name = m_sheets.fpSpread10.SheetName(number);
    const int group = static_cast<int>(m_sheets.fpSpread10.SheetAt(number).TagValue(TagGroup, row));
    int runs = 0, count = 0;
    if (name == kRotations) {
        runs = ev.Section(group)->RunCount();
        count = ev.Section(group)->EntryCnt + 1;
    } else if (name == kPerfs) {
        runs = ev.Perf(group)->RunCount();
        count = ev.Perf(group)->EntryCnt + 1;
    } else {
        runs = ev.RunCount();
        count = ev.EntryCnt + 1;
    }
    return QString::number(runs) + QStringLiteral(" entries complete out of ") + QString::number(count);
}

void frmRunRaceLogic::RecomputeFinalTime()
{
    if (m_bZeroOut) return;
    // lblHandicap holds "0" on an event without handicaps.
    fields.lblFinalTime =
        FinalTime::Text(FinalTime::Of(ReadOr0(fields.txtTimerTime), ReadOr0(fields.txtPenaltyTime), ReadOr0(fields.lblHandicap), true));
}

// Enter walks from # Penned to timer, penalty and the OK button; from another control the focus
// stays as it is.
void frmRunRaceLogic::EnterKey(const QString& control)
{
    if (control == QLatin1String("txtNoPenned")) fields.focus = QStringLiteral("txtTimerTime");
    else if (control == QLatin1String("txtTimerTime")) fields.focus = QStringLiteral("txtPenaltyTime");
    else if (control == QLatin1String("txtPenaltyTime")) fields.focus = QStringLiteral("cmdRunOk");
}

ActionResult frmRunRaceLogic::cmdRunOk_Click()
{
    fields.lblTimeStatus = QStringLiteral("OK");
    const ActionResult saved = AcceptRun();
    // After every OK, whether AutoRank moved the standing or not.
    lblCutoffPos_LostFocus();
    fields.focus = fields.cmdJudgeVisible ? QStringLiteral("cmdJudge") : QStringLiteral("cmdNextUp");
    return saved;
}

// The typed times are still checked and stored; the "N/T" text is what makes SaveRun write the
// status NoTime.
ActionResult frmRunRaceLogic::cmdRunNoTime_Click()
{
    fields.lblTimeStatus = QStringLiteral("N/T");
    return AcceptRun();
}

// Checks the typed values and fixes the final time, then leaves the saving to SaveRun. Declined
// means nothing was written.
ActionResult frmRunRaceLogic::AcceptRun()
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    if (fields.activeSheet < 1 || fields.activeSheet > book.SheetCount() || book.SheetAt(fields.activeSheet).MaxRows() < 1 ||
        !ActiveRowHasEntry())
        return ActionResult::Declined();
    if (fields.lblTimeStatus.isEmpty()) fields.lblTimeStatus = QStringLiteral("OK");
    const auto timer = FinalTime::Checked(fields.txtTimerTime), penalty = FinalTime::Checked(fields.txtPenaltyTime);
    const auto penned = Values::CheckedInt(fields.txtNoPenned, 0, Values::SmallIntMax);
    // Only the first bad field is reported, in the order timer, penalty, # Penned.
    const QString bad = !timer     ? FinalTime::Needed(QStringLiteral("The timer time"))
                        : !penalty ? FinalTime::Needed(QStringLiteral("The penalty time"))
                        : !penned  ? QStringLiteral("# Penned must be a whole number from 0 to 32767.")
                                   : QString();
    if (!bad.isEmpty()) {
        Ask::MsgBox(bad, Ask::Buttons::OK, kCaption, Ask::Icon::Warning);
        return ActionResult::Declined();
    }
    // Worked out again from the checked values, so the run saved does not depend on
    // RecomputeFinalTime having run after the last keystroke.
    fields.lblFinalTime = FinalTime::Text(FinalTime::Of(*timer, *penalty, ReadOr0(fields.lblHandicap), true));
    return SaveRun();
}

// Database first, then memory, sheets, standing and audit file. A refusal or failed write thus
// leaves the page without a run the database does not hold.
ActionResult frmRunRaceLogic::SaveRun()
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const int number = fields.activeSheet;
    Grid::SpreadSheet& sheet = book.SheetAt(number);
    const int row = sheet.SelectedRow();
    const auto e = EntryOfRow(number, row);
    if (!e) return ActionResult::Declined();
    // The panel's values belong to the entry it shows, and only a row the user picked is that one.
    if (!sheet.Picked() || number != m_panelSheet || e->EventDrawId != m_panelEntryId) {
        Ask::MsgBox(kNotShown, Ask::Buttons::OK, kCaption, Ask::Icon::Warning);
        return ActionResult::Declined();
    }
    RecordedRun run;
    run.showId = e->ShowId;
    // Taken from the entry and not from m_event, because a perf row can belong to another event of
    // the group.
    run.eventId = e->EventId;
    run.eventDrawId = e->EventDrawId;
    run.timer = ReadOr0(fields.txtTimerTime);
    run.penalty = ReadOr0(fields.txtPenaltyTime);
    // Read back from the label, so the figure stored is the one the user saw.
    run.final = ReadOr0(fields.lblFinalTime);
    run.timeStatus = fields.lblTimeStatus;
    // Whatever is not "OK", in upper or lower case, is stored as NoTime.
    run.status = fields.lblTimeStatus.toUpper() == QLatin1String("OK") ? RunStatus::ValidRun : RunStatus::NoTime;
    run.penned = Values::CheckedInt(fields.txtNoPenned).value_or(0);
    run.handicap = ReadOr0(fields.lblHandicap);
    // The picked row may be any row of the entry's block. For an entry on rows 5 to 7 with row 6
    // picked, the tag gives 5, where the run is painted.
    const int first = static_cast<int>(sheet.TagValue(TagFirstRow, row));

    // Another workstation's run of this entry is replaced only when the user says so.
    StoredRun stored = ReadRun(*e);
    if (stored.found && !AsShown(stored, *e)) {
        const QString text = QStringLiteral("Draw %1 (%2) was recorded on %3: %4 %5. Replace it?")
                                 .arg(fields.lblDrawNumber, NamesOf(*e), stored.workstation, stored.timeStatus, FinalTime::Text(stored.final));
        if (Ask::MsgBox(text, Ask::Buttons::YesNo, kCaption, Ask::Icon::Question) != Ask::Answer::Yes) {
            // On No the stored run takes the place of the typed one in the loaded entries and on
            // the sheets. The page then agrees with the database, and the next save asks again
            // only if the row has changed once more.
            RecordedRun shown = run;
            shown.status = stored.status;
            shown.timer = stored.timer;
            shown.penalty = stored.penalty;
            shown.final = stored.final;
            shown.timeStatus = stored.timeStatus;
            shown.penned = stored.penned;
            ShowRun(shown, number, first);
            return ActionResult::Declined();
        }
    }
    // Taken once, so the database row and the audit line carry the same time.
    const QDateTime now = Clock::Now();
    const ActionResult written = StaleView::Write(e->ShowId, {StaleView::Of(*e, {})}, kCaption, [&] {
        // Nothing may have come in between the question and this write.
        const StoredRun again = ReadRun(*e);
        // Compares with the row read before the question, not with the page, since the user may
        // have agreed to replace a differing run. A row that has gone also ends here.
        if (!again.found || again.status != stored.status || !Same(again.final, stored.final) || again.timeStatus != stored.timeStatus ||
            !Same(again.timer, stored.timer) || !Same(again.penalty, stored.penalty))
            return ActionResult::Failed(StaleView::EntryChanged);
        const bool ok = ModelSql::Write(
            QStringLiteral("update EventDraw set TimerTime = ?, PenaltyTime = ?, FinalTime = ?, NoPenned = ?, Handicap = ?, RunStatus = ?, "
                           "TimeStatus = ?, UpdateDateTime = ?, UpdateWrkstn = ? where RaceId = ? and EventId = ? and EventDrawId = ?"),
            {run.timer, run.penalty, run.final, run.penned, run.handicap, run.status, run.timeStatus,
             Values::IsoDateTime(now), Module1::WorkstationName, e->ShowId, e->EventId, e->EventDrawId});
        return ok ? ActionResult::Done() : ActionResult::Failed(Messages::NotWritten);
    });
    if (!written) {
        // A failure without a message ends quietly, the reason having nothing to add for the user.
        if (!written.Message.isEmpty()) Ask::MsgBox(written.Message, Ask::Buttons::OK, kCaption, Ask::Icon::Warning);
        return written;
    }
    // Has to come before LeadStatus, which counts the runs in the loaded entries that ShowRun
    // updates.
    ShowRun(run, number, first);
    fields.lblLeadStatus = LeadStatus(number, row); // the run just saved counts
    UpdateStanding(run);
    // The run is already stored by now, so a failing audit file brings a warning and the result is
    // still Done.
    if (m_bAudit) {
        const QString file = AuditFile();
        QString why;
        if (!RunAudit::Append(file, RunAudit::RunLine(run, now), &why))
            Ask::MsgBox(QStringLiteral("The run was recorded, but the audit file %1 could not be written: %2.").arg(file, why),
                        Ask::Buttons::OK, kCaption, Ask::Icon::Warning);
    }
    if (m_host.CheckGoComplete) m_host.CheckGoComplete();
    return ActionResult::Done();
}

// Relies on pen, penalty, timer, final and status being five neighbouring columns on every sheet.
// They are written on the block's first row only, as these cells are joined down the block.
void frmRunRaceLogic::PaintRun(Grid::SpreadSheet& sheet, int first, int penCol, const clsEntry& e)
{
    sheet.SetNumber(penCol, first, e.NoPenned);
    sheet.SetNumber(penCol + 1, first, e.PenaltyTime);
    sheet.SetNumber(penCol + 2, first, e.TimerTime);
    sheet.SetNumber(penCol + 3, first, e.FinalTime);
    sheet.SetText(penCol + 4, first, e.TimeStatus);
    // With first at 5 and two contestants this colours rows 5 and 6 across the sheet.
    if (e.RunStatus != RunStatus::NotRun)
        sheet.SetBackColor({1, first, sheet.MaxCols(), first + m_event->EventNoOfContestants - 1}, RunSheetColours::kRan);
}

void frmRunRaceLogic::ShowRun(const RecordedRun& from, int shownSheet, int shownFirst)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    // Indexed by the kind of sheet; the 0 in front only fills the unused index.
    const int penOf[] = {0, AllPen, RotPen, PerfPen};
    auto paint = [&](int kind, const QString& name) {
        const auto copy = FindMirrorEntry(from.showId, from.eventId, from.eventDrawId, kind);
        if (!copy) return;
        // The copy is updated before the sheet is looked up, so the loaded entry is right even
        // where no sheet shows it.
        CopyRun(from, *copy);
        const int number = book.SheetByName(name);
        if (number < 1) return;
        // The shown sheet's rows come from the picked row's tags; another sheet's from the copy's
        // GRow, which follows rows added above it.
        const int first = number == shownSheet ? shownFirst : copy->GRow;
        // A row of 0 or less means there is nowhere to paint.
        if (first > 0) PaintRun(book.SheetAt(number), first, penOf[kind], *copy);
    };
    // A perf may show an entry of another event of its group: only its perf copy is loaded here.
    if (from.eventId == m_event->EventId) paint(KindAll, QStringLiteral("All"));
    if (from.eventId == m_event->EventId && m_bRotationsSheet) paint(KindRotations, kRotations);
    if (m_bPerfsSheet) paint(KindPerfs, kPerfs);
}
