/*
 * Fills the lists of a standings page from the database, keeps the class list and the sort in step
 * with two top-n inputs, and runs the calculation and its export. Form_Load comes first, since it
 * replaces all of the fields before filling them; the handlers then work on those fields and leave
 * the widgets to the caller. Inputs copies the fields and the season start into one value for the
 * calculation. The pages that result are kept in m_pages, and the export refuses to run without
 * them.
 */
#include "reports/frmReportsLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/Season.h"
#include "platform/Ask.h"
#include "platform/Desktop.h"
#include "platform/Values.h"
#include "platform/report/Export.h"
#include "reports/StandingsReport.h"

#include <QDir>
#include <QScopeGuard>

#include <climits>

namespace {

const QString Name = QStringLiteral("Name");

// "All", then the distinct values of one column as texts (a null as an empty entry).
void FillDistinct(Choice& list, const QString& sql, bool numbers = false)
{
    // Sets no current entry; the caller does that where it wants one. With "All" put in first,
    // index 0 means "no filter" even when the query returns no rows.
    list.Clear();
    list.Add(Standings::All);
    for (Recordset rs = Module1::ExecSql(sql); !rs.Eof(); rs.MoveNext())
        list.Add(numbers && !rs.IsNull(rs.FieldName(0)) ? Values::NumberText(rs.Number(0)) : rs.Text(0));
}

// Does nothing without a valid current entry. With City, State, Member # and index 1, State goes
// to the end of the other list and City, Member # remain; index 1 would now mean Member #, so it
// is set to -1 and a second click moves nothing until a new entry is chosen.
void Move(Choice& from, Choice& to)
{
    if (from.index < 0 || from.index >= from.Count()) return;
    // Copied before the erase, which destroys the entry or overwrites it with the next one.
    to.items.push_back(from.items[std::size_t(from.index)]);
    from.items.erase(from.items.begin() + from.index);
    from.index = -1;
}

} // namespace

void frmReportsLogic::Form_Load()
{
    Fields& f = fields;
    // Starts from empty lists, so that a second load does not append every entry twice.
    f = Fields{};
    Recordset shows = Module1::ExecSql(QStringLiteral("select RaceName, RaceId from Shows order by rowid"));
    // Goes in before the loop: in this list the shows begin at index 1, in the other four at index
    // 0.
    f.cbxStandRace.Add(Standings::All, 0);
    for (; !shows.Eof(); shows.MoveNext()) {
        const QString name = shows.Text(0);
        const qint64 id = shows.LongValue(1);
        for (Choice* c : {&f.cbxTeamRace, &f.cbxIndivRace, &f.cbxShows2, &f.cbxRptShows, &f.cbxStandRace}) c->Add(name, id);
    }
    // An index is set only where there is an entry to point at. cbxIndivRace is given none here,
    // and cmdCalcIndiv_Click refuses to run while its index is negative.
    if (f.cbxTeamRace.Count() > 0) f.cbxTeamRace.index = 0;
    if (f.cbxShows2.Count() > 0) f.cbxShows2.index = 0;
    if (f.cbxRptShows.Count() > 0) f.cbxRptShows.index = 0;
    f.cbxStandRace.index = 0;

    // "Name" starts as the only displayed column, and cmdRemoveDisplay_Click keeps it there.
    f.lstDisplay.Add(Name);
    for (const char* c : {"City", "State", "Member #", "Points", "Position", "Earnings", "Rating", "AllPoints"})
        f.lstSource.Add(QLatin1String(c));

    FillDistinct(f.cbxStandState, QStringLiteral("select distinct State from Members order by State"));
    FillDistinct(f.cbxStandDivision, QStringLiteral("select distinct RatingDivision from MemberRating order by RatingDivision"));
    f.cbxStandDivision.index = 0;
    f.cbxPosition.Add(Standings::All);
    // Trimming inside the query makes texts that differ only in outer spaces one entry. Blank
    // descriptions drop out, and so do nulls, because a comparison with null is not true in SQL.
    for (Recordset rs = Module1::ExecSql(QStringLiteral("select distinct trim(Description) from EventDrawContestants"
                                                        " where trim(Description) <> '' order by 1"));
         !rs.Eof(); rs.MoveNext())
        f.cbxPosition.Add(rs.Text(0));
    f.cbxPosition.index = 0;
    FillDistinct(f.cbxStandRating, QStringLiteral("select distinct RatingNumber from MemberRating order by RatingNumber"), true);
    f.cbxStandRating.index = 0;

    for (Recordset rs = Module1::ExecSql(QStringLiteral("select AssocDesc, AssocId from MemberAssoc order by AssocId"));
         !rs.Eof(); rs.MoveNext())
        f.cbxStandAssoc.Add(rs.Text(0), rs.LongValue(1));
    if (f.cbxStandAssoc.Count() > 0) f.cbxStandAssoc.index = 0;

    // No season has this year, so the first valid date is always added. After that a comparison
    // with the previous year is enough, as the dates come in order: 2019, 2019, 2020 gives the
    // entries 2019 and 2020.
    int lastYear = INT_MIN;
    for (Recordset rs = Module1::ExecSql(QStringLiteral("select distinct EventDate from ShowEvents order by EventDate"));
         !rs.Eof(); rs.MoveNext()) {
        const QDate day = Values::DateOfIso(rs.Text(0));
        // A text that is no date is passed over and leaves lastYear as it was.
        if (!day.isValid()) continue;
        const int year = SeasonYear(day, Module1::StartMonth, Module1::StartDay);
        if (year != lastYear) f.cbxStandYear.Add(QString::number(year));
        lastYear = year;
    }
    if (f.cbxStandYear.Count() > 0) f.cbxStandYear.index = 0;

    FillClasses(true);
    // The build just done is not counted, so the counter holds only the rebuilds made by the top-n
    // inputs.
    m_classBuilds = 0;

    // The catalogue is seeded before its tree is read, and the clicked key is emptied because no
    // node of the new tree has been clicked yet.
    ReportCatalogue::SeedReports();
    f.TreeView1 = ReportCatalogue::LoadReportTree();
    m_oReportNode.clear();

    f.cbxTeam.Add(Standings::All, 0);
    for (Recordset rs = Module1::ExecSql(QStringLiteral("select TeamName, TeamId from Teams order by rowid")); !rs.Eof(); rs.MoveNext())
        f.cbxTeam.Add(rs.Text(0), rs.LongValue(1));

    // Preselects the last show in the fee and standings lists. With shows 5 and 9 and last = 9,
    // the fee list gets index 1 and the standings list index 2, after its "All". An id that is not
    // found gives index 0 in both: the first show there, "All" here.
    const qint64 last = Module1::GetLastShow();
    if (last > 0) {
        const int inFees = f.cbxShows2.FindData(last);
        if (f.cbxShows2.Count() > 0) f.cbxShows2.index = inFees >= 0 ? inFees : 0;
        const int inStandings = f.cbxStandRace.FindData(last);
        f.cbxStandRace.index = inStandings > 0 ? inStandings : 0;
    }
}

// Rebuilds the class list in one of two forms: with "All" and the aggregate entry in front, or
// with the categories alone. The earlier choice is lost; the first entry becomes current, or -1
// when the list is empty.
void frmReportsLogic::FillClasses(bool withAll)
{
    Choice& c = fields.cbxStandCategory;
    c.Clear();
    if (withAll) {
        c.Add(Standings::All);
        c.Add(Standings::Aggregate);
    }
    for (Recordset rs = Module1::ExecSql(QStringLiteral("select distinct EventCategory from ShowEvents order by EventCategory"));
         !rs.Eof(); rs.MoveNext())
        c.Add(rs.Text(0));
    c.index = c.Count() > 0 ? 0 : -1;
    ++m_classBuilds;
}

void frmReportsLogic::cmdAddDisplay_Click() { Move(fields.lstSource, fields.lstDisplay); }

void frmReportsLogic::cmdRemoveDisplay_Click()
{
    if (fields.lstDisplay.Text() == Name) return;
    Move(fields.lstDisplay, fields.lstSource);
}

namespace {
// Tells from the first entry which form the class list has, so that the top-n handlers rebuild it
// only when the form changes. Typing 1 and then 12 rebuilds once, and a class chosen in between
// survives the second digit. An empty list counts as the form without "All".
bool FirstIsAll(const Choice& c) { return c.Count() > 0 && c.items.front().text.toUpper() == QLatin1String("ALL"); }
} // namespace

// A value other than 0 sorts by points and takes "All" and the aggregate out of the class list; 0
// sorts by all points and brings them back. The mode is worked out with 0 for the earnings input,
// whatever that field holds.
void frmReportsLogic::txtTopn_Change()
{
    const double value = Values::Val(fields.txtTopn);
    fields.mode = TopN::ModeOf(value, 0);
    if (value != 0) {
        fields.sort = Standings::Sort::Points;
        if (FirstIsAll(fields.cbxStandCategory)) FillClasses(false);
    } else {
        fields.sort = Standings::Sort::AllPoints;
        if (!FirstIsAll(fields.cbxStandCategory)) FillClasses(true);
    }
}

// Mirror of txtTopn_Change: the mode is worked out with 0 for the points input, and a value other
// than 0 sorts by earnings. The input changed last therefore decides both mode and sort.
void frmReportsLogic::txtEarningsNo_Change()
{
    const double value = Values::Val(fields.txtEarningsNo);
    fields.mode = TopN::ModeOf(0, value);
    if (value != 0) {
        fields.sort = Standings::Sort::Earnings;
        if (FirstIsAll(fields.cbxStandCategory)) FillClasses(false);
    } else {
        fields.sort = Standings::Sort::AllPoints;
        if (!FirstIsAll(fields.cbxStandCategory)) FillClasses(true);
    }
}

Standings::Inputs frmReportsLogic::Inputs() const
{
    const Fields& f = fields;
    Standings::Inputs in;
    in.txtTopn = f.txtTopn;
    in.txtEarningsNo = f.txtEarningsNo;
    in.txtTopnEnabled = f.mode.topnEnabled;
    in.cbxStandYear = f.cbxStandYear.Text();
    in.assocChosen = f.cbxStandAssoc.index >= 0;
    in.assocId = f.cbxStandAssoc.Data();
    // "All" is sent as race id 0.
    in.raceId = f.cbxStandRace.Text() == Standings::All ? 0 : f.cbxStandRace.Data();
    in.cbxStandCategory = f.cbxStandCategory.Text();
    in.cbxPosition = f.cbxPosition.Text();
    in.cbxStandState = f.cbxStandState.Text();
    in.cbxStandDivision = f.cbxStandDivision.Text();
    in.cbxStandRating = f.cbxStandRating.Text();
    in.sort = f.sort;
    // The columns go over in the order of the list, which is the order in which they were moved
    // there.
    in.lstDisplay.clear();
    for (const ListItem& i : f.lstDisplay.items) in.lstDisplay << i.text;
    in.txtCustomHeader = f.txtCustomHeader;
    in.startMonth = Module1::StartMonth;
    in.startDay = Module1::StartDay;
    return in;
}

// The field is set even without a window. The host callback is optional and is tested first, since
// calling an empty std::function throws.
void frmReportsLogic::Working(const QString& text)
{
    fields.lblWorking = text;
    if (m_host.ShowWorking) m_host.ShowWorking(text);
}

ActionResult frmReportsLogic::cmdEventStandings_Click()
{
    Working(Standings::Working);
    // The caption shows only while the work runs, however it ends.
    const auto done = qScopeGuard([this] { Working(QString()); });
    // The season starts on the 1st of January while its month or day is unset.
    if (Module1::StartMonth == 0) Module1::StartMonth = 1;
    // Written to Module1 itself and before Inputs() is called, which copies both values; they stay
    // set after this run.
    if (Module1::StartDay == 0) Module1::StartDay = 1;
    // Dropped before the calculation, so that a failure leaves no old pages for cmdExport_Click to
    // export as if they were current.
    m_pages.reset();
    // Stays -1 when no row is reported, and then no closing caption is shown.
    int last = -1;
    Standings::Result r = Standings::Calculate(Inputs(), [&](int row) {
        last = row;
        if (row % 1000 == 0) Working(Standings::Spinner(row));
    });
    // Shows the final row unless the callback already did. With rows reported one by one up to
    // 2500, captions come at 1000 and 2000 and this line adds 2500; ending at 3000 it adds
    // nothing.
    if (last >= 0 && last % 1000 != 0) Working(Standings::Spinner(last));
    if (!r.status) {
        Ask::MsgBox(r.status.Message, Ask::Buttons::OK, QStringLiteral("Standings"), Ask::Icon::Warning);
        return r.status;
    }
    // Only r.data is moved from; r.flags and r.subTitle are still read on the next line.
    auto rows = std::make_shared<Recordset>(std::move(r.data));
    auto report = StandingsReport::Make(rows, r.flags, r.subTitle);
    report->Run();
    m_pages = report->Pages();
    return ActionResult::Done();
}

ActionResult frmReportsLogic::cmdExport_Click()
{
    if (!m_pages) {
        const ActionResult none = ActionResult::Failed(QStringLiteral("There are no standings to export. Press \"Calculate\" first."));
        Ask::MsgBox(none.Message, Ask::Buttons::OK, QStringLiteral("Export"));
        return none;
    }
    const auto progress = [this](int page, int pages) {
        fields.lblExpCnt = QStringLiteral(" Exporting %1 of %2").arg(page).arg(pages);
        if (m_host.ShowExportCount) m_host.ShowExportCount(fields.lblExpCnt);
    };
    const QString folder = Module1::OutputPath;
    // optExcel alone decides: with neither box ticked the export is HTML.
    const ActionResult done = fields.optExcel ? Report::ExportXlsx(m_pages.get(), folder, QStringLiteral("Standings"), progress)
                                              : Report::ExportHtml(m_pages.get(), folder, QStringLiteral("Standings"), progress);
    if (!done) {
        Ask::MsgBox(done.Message, Ask::Buttons::OK, QStringLiteral("Export"), Ask::Icon::Warning);
        return done;
    }
    // Reached only on success; after a failure the label keeps the last page count.
    fields.lblExpCnt = QStringLiteral("Complete.");
    if (m_host.ShowExportCount) m_host.ShowExportCount(fields.lblExpCnt);
    // As the draw's workbook: opened, or where it was saved told when no program opens it.
    if (fields.optExcel) Desktop::OpenWorkbook(QDir(folder).filePath(QStringLiteral("Standings.xlsx")));
    return done;
}
