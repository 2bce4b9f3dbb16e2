/*
 * Turns the values of the standings panel into a sorted data set, a sub-title and column flags.
 * Calculate takes one of two paths: the season path sums results in SQL, adds membership and
 * rating from a second read and then hides rows by a filter, while the top-n path gets totals from
 * TopN::Fill and joins them to Members in memory. Both fill the same record layout, made by
 * NewDataSet and indexed by the Field enum. A step runs only if the one before it succeeded, and a
 * failure ends with an empty data set.
 */
#include "reports/Standings.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/Season.h"
#include "platform/Values.h"
#include "reports/TopN.h"

#include <QHash>

namespace Standings {

namespace {

const QString ReadFailed = QStringLiteral("The standings could not be read from the show database: ");

struct Read {
    Recordset rows;
    QString error; // empty when the read ran
};

// Folds the runner's outcome into one text, so callers test error alone. The call that initialises
// r also fills out, so out can be tested only afterwards.
Read Query(const QString& sql, const QVariantList& params)
{
    SqlRunner::Outcome out;
    Read r{SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &out), {}};
    if (!out.ok) r.error = ReadFailed + out.error;
    return r;
}

bool Narrows(const QString& listText) { return listText.compare(All, Qt::CaseInsensitive) != 0; }
bool PositionChosen(const Inputs& in) { return Narrows(in.cbxPosition); }
// Compares with exact case. It is false for the aggregate entry and for a single class, so those
// two get no class column and no grouping.
bool GroupedByClass(const Inputs& in) { return in.cbxStandCategory == All; }

// Positions in the record, in the same order as the AppendField calls of NewDataSet. The two lists
// must change together, or values land in the wrong fields.
enum Field { fMemberId, fLastName, fFirstName, fCity, fState, fMembership, fRegion, fDivision, fRatingNumber,
             fCategory, fEarnings, fPoints, fPosition, fAllPoints };

// Expects six columns from at on: last name, first name, member id, city, state, region. Both
// selects that feed it begin with these, so a new order there has to be followed here.
void CopyMember(Recordset& set, const Recordset& row, int at)
{
    set.SetValue(fMemberId, row.IntValue(at + 2));
    set.SetValue(fLastName, row.Text(at));
    set.SetValue(fFirstName, row.Text(at + 1));
    set.SetValue(fCity, row.Text(at + 3));
    set.SetValue(fState, row.Text(at + 4));
    set.SetValue(fRegion, row.Text(at + 5));
}

// The sums of one season, one row per member (and class, and position).
ActionResult SeasonRows(const Inputs& in, Recordset& set, const Progress& progress)
{
    const int year = static_cast<int>(Values::Val(in.cbxStandYear));
    // The query takes dates from first on and before next, so the day next itself is outside the
    // season.
    const SeasonWindow w = SeasonOf(year, in.startMonth, in.startDay);
    if (!w.first.isValid() || !w.next.isValid())
        return ActionResult::Failed(QStringLiteral("Choose a season year to calculate the standings of."));

    const bool byClass = GroupedByClass(in);
    const bool byPosition = PositionChosen(in);
    // The column numbers depend on what is asked: member data takes 0 to 5, a chosen position 6,
    // then come the three sums and last the class. With position and class the sums are 7, 8, 9
    // and the class is 10; with neither the sums are 6, 7, 8.
    QString sql = QStringLiteral("select m.LastName, m.FirstName, m.MemberId, m.City, m.State, m.Region");
    if (byPosition) sql += QStringLiteral(", trim(c.Description)");
    sql += QStringLiteral(", sum(c.Earnings), sum(c.Points), sum(c.AllPoints)");
    if (byClass) sql += QStringLiteral(", e.EventCategory");
    sql += QStringLiteral(
        " from EventDraw d"
        " join EventDrawContestants c on c.EventDrawId = d.EventDrawId and c.EventId = d.EventId and c.RaceId = d.RaceId"
        " join ShowEvents e on e.EventId = d.EventId and e.RaceId = d.RaceId"
        " join Members m on m.MemberId = c.MemberId"
        " where e.EventDate >= ? and e.EventDate < ?");
    QVariantList params{Values::IsoDate(w.first), Values::IsoDate(w.next)};
    // Each optional clause adds its question mark and its value together, which keeps params in
    // the order of the marks in the text.
    if (in.raceId != 0) { sql += QStringLiteral(" and e.RaceId = ?"); params << in.raceId; }
    if (byPosition) { sql += QStringLiteral(" and trim(c.Description) = ?"); params << in.cbxPosition.trimmed(); }
    if (in.assocChosen) { sql += QStringLiteral(" and e.EventAssocId = ?"); params << in.assocId; }
    // Three cases: All groups by class, a text starting with Aggregate sums over the classes
    // without a condition, and other text restricts the rows to that one class.
    if (!byClass && !in.cbxStandCategory.startsWith(QLatin1String("Aggregate"))) {
        sql += QStringLiteral(" and e.EventCategory = ?");
        params << in.cbxStandCategory;
    }
    sql += QStringLiteral(" group by ");
    if (byClass) sql += QStringLiteral("e.EventCategory, ");
    sql += QStringLiteral("m.LastName, m.FirstName, m.MemberId, m.City, m.State, m.Region");
    if (byPosition) sql += QStringLiteral(", trim(c.Description)");

    Read r = Query(sql, params);
    if (!r.error.isEmpty()) return ActionResult::Failed(r.error);
    const int sums = byPosition ? 7 : 6;
    set.Reserve(r.rows.RecordCount());
    for (int i = 0; !r.rows.Eof(); r.rows.MoveNext(), ++i) {
        if (progress) progress(i);
        set.AddNew();
        CopyMember(set, r.rows, 0);
        set.SetValue(fEarnings, r.rows.Number(sums));
        set.SetValue(fPoints, r.rows.Number(sums + 1));
        set.SetValue(fAllPoints, r.rows.Number(sums + 2));
        set.SetValue(fPosition, byPosition ? r.rows.Text(6) : QString());
        // A single blank stands here unless the rows are grouped by class, even when one class was
        // chosen.
        set.SetValue(fCategory, byClass ? r.rows.Text(sums + 3) : QStringLiteral(" "));
    }
    return ActionResult::Done();
}

// The membership number, division and rating of each member at the association: the member's
// last rating row there wins.
ActionResult Membership(const Inputs& in, Recordset& set)
{
    if (set.RecordCount() == 0) return ActionResult::Done();
    // A member's rows arrive with the lowest rowid first, so each insert into last replaces the
    // earlier one and the highest rowid remains. Without a chosen association, 0 is bound.
    Read r = Query(QStringLiteral("select MemberId, AssocMemberNumber, RatingDivision, RatingNumber from MemberRating"
                                  " where AssocId = ? order by MemberId, rowid"),
                   {in.assocChosen ? in.assocId : 0});
    if (!r.error.isEmpty()) return ActionResult::Failed(r.error);
    QHash<int, int> last; // member -> its last rating row
    for (int row = 0; !r.rows.Eof(); r.rows.MoveNext(), ++row) last.insert(r.rows.IntValue(0), row);
    // With class grouping a member can stand in several records, so the map is looked up for each
    // record instead of walking both sets in step.
    for (set.MoveFirst(); !set.Eof(); set.MoveNext()) {
        const auto it = last.constFind(set.IntValue(fMemberId));
        if (it == last.constEnd()) continue;
        r.rows.Move(*it);
        set.SetValue(fMembership, r.rows.Text(1).left(20));
        set.SetValue(fDivision, r.rows.Text(2).left(20));
        set.SetValue(fRatingNumber, r.rows.Number(3));
    }
    return ActionResult::Done();
}

// Doubles inner quotes, so O'Neil becomes 'O''Neil' and stays one literal in the filter text.
QString Quoted(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

// Hides whole records; the sums stay as they are. The description names what narrowed.
QString FilterAndDescribe(const Inputs& in, Recordset& set)
{
    QStringList filter;
    QString about;
    // The state alone is also tested for empty text: its default in Inputs is empty, which Narrows
    // would take for a choice.
    if (Narrows(in.cbxStandState) && !in.cbxStandState.isEmpty()) {
        filter << QStringLiteral("State = ") + Quoted(in.cbxStandState);
        about += QStringLiteral("  State: ") + in.cbxStandState;
    }
    if (Narrows(in.cbxStandDivision)) {
        filter << QStringLiteral("RatingDivision = ") + Quoted(in.cbxStandDivision);
        about += QStringLiteral(" Division: ") + in.cbxStandDivision;
    }
    if (Narrows(in.cbxStandRating)) {
        filter << QStringLiteral("RatingNumber = ") + Values::NumberText(Values::Val(in.cbxStandRating));
        about += QStringLiteral(" Rating: ") + in.cbxStandRating;
    }
    if (PositionChosen(in)) {
        filter << QStringLiteral("Position = ") + Quoted(in.cbxPosition.trimmed());
        about += QStringLiteral(" Position: ") + in.cbxPosition;
    }
    set.SetFilter(filter.join(QStringLiteral(" and ")));
    return about + QStringLiteral(" Class: ") + in.cbxStandCategory + QStringLiteral(" Year: ") + in.cbxStandYear;
}

ActionResult TopNRows(const Inputs& in, Recordset& set, const Progress& progress)
{
    // An enabled top-n box means points, otherwise earnings; TopN::ModeOf disables that box when
    // only the earnings number is set.
    const bool points = in.txtTopnEnabled;
    TopN::Totals totals = TopN::Fill(in.cbxStandCategory, static_cast<int>(Values::Val(in.cbxStandYear)),
                                     points, Values::Val(points ? in.txtTopn : in.txtEarningsNo), in.startMonth,
                                     in.startDay);
    if (!totals.status) return totals.status;
    if (totals.rows.empty()) return ActionResult::Done();
    Read r = Query(QStringLiteral("select LastName, FirstName, MemberId, City, State, Region from Members"), {});
    if (!r.error.isEmpty()) return ActionResult::Failed(r.error);
    QHash<int, int> byId;
    for (int row = 0; !r.rows.Eof(); r.rows.MoveNext(), ++row) byId.insert(r.rows.IntValue(2), row);
    int i = 0;
    for (const TopN::Total& t : totals.rows) {
        const auto it = byId.constFind(t.memberId);
        if (it == byId.constEnd()) continue; // only members found in Members
        if (progress) progress(i++);
        r.rows.Move(*it);
        set.AddNew();
        CopyMember(set, r.rows, 0);
        set.SetValue(fCategory, in.cbxStandCategory);
        set.SetValue(fPoints, points ? t.amount : 0.0);
        set.SetValue(fEarnings, points ? 0.0 : t.amount);
    }
    return ActionResult::Done();
}

QString SortOf(const Inputs& in)
{
    QString sort;
    switch (in.sort) {
    case Sort::Name: sort = QStringLiteral("LastName ASC, FirstName ASC"); break;
    case Sort::Earnings: sort = QStringLiteral("Earnings DESC, Points DESC, LastName ASC, FirstName ASC"); break;
    case Sort::Points: sort = QStringLiteral("Points DESC, Earnings DESC, LastName ASC, FirstName ASC"); break;
    case Sort::AllPoints: sort = QStringLiteral("AllPoints DESC, LastName ASC, FirstName ASC"); break;
    }
    // The class leads the sort so that its rows stand together, as the report's class groups need.
    if (GroupedByClass(in)) sort = QStringLiteral("Category ASC, ") + sort;
    return sort + QStringLiteral(", MemberId ASC"); // rows equal in every key follow the member id
}

Flags FlagsOf(const Inputs& in)
{
    Flags f;
    const auto shown = [&](const char* entry) { return in.lstDisplay.contains(QLatin1String(entry)); };
    f.bMembership = shown("Member #");
    f.bCity = shown("City");
    f.bState = shown("State");
    f.bPoints = shown("Points");
    f.bEarnings = shown("Earnings");
    // Without a chosen position the field is empty in the rows, so the column is shown only with
    // one.
    f.bPosition = shown("Position") && PositionChosen(in);
    f.bRating = shown("Rating");
    f.bAllPoints = shown("AllPoints");
    f.bCategory = GroupedByClass(in);
    return f;
}

} // namespace

Recordset NewDataSet()
{
    // Values are stored by position but filtered and sorted by these names, so renaming one
    // affects FilterAndDescribe, SortOf and the report's column table.
    Recordset set;
    set.AppendField(QStringLiteral("MemberId"), QMetaType::Int);
    set.AppendField(QStringLiteral("LastName"), QMetaType::QString, 50);
    set.AppendField(QStringLiteral("FirstName"), QMetaType::QString, 50);
    set.AppendField(QStringLiteral("City"), QMetaType::QString, 50);
    set.AppendField(QStringLiteral("State"), QMetaType::QString, 20);
    set.AppendField(QStringLiteral("MembershipNumber"), QMetaType::QString, 20);
    set.AppendField(QStringLiteral("Region"), QMetaType::QString, 10);
    set.AppendField(QStringLiteral("RatingDivision"), QMetaType::QString, 20);
    set.AppendField(QStringLiteral("RatingNumber"), QMetaType::Double);
    set.AppendField(QStringLiteral("Category"), QMetaType::QString, 20);
    set.AppendField(QStringLiteral("Earnings"), QMetaType::Double);
    set.AppendField(QStringLiteral("Points"), QMetaType::Double);
    set.AppendField(QStringLiteral("Position"), QMetaType::QString, 50);
    set.AppendField(QStringLiteral("AllPoints"), QMetaType::Double);
    return set;
}

QString Spinner(int row) { return Working + (row % 2 == 0 ? QStringLiteral("/") : QStringLiteral("\\")); }

bool TopNMode(const Inputs& in) { return Values::Val(in.txtTopn) != 0 || Values::Val(in.txtEarningsNo) != 0; }

Result Calculate(const Inputs& in, const Progress& progress)
{
    Result res;
    res.data = NewDataSet();
    QString about;
    if (TopNMode(in)) {
        // Neither Membership nor FilterAndDescribe runs on this path, so top-n rows carry no
        // membership number, division or rating.
        res.status = TopNRows(in, res.data, progress);
        about = in.txtTopnEnabled ? QStringLiteral("Top ") + in.txtTopn + QStringLiteral(" Points")
                                  : QStringLiteral("Top ") + in.txtEarningsNo + QStringLiteral(" Earnings");
    } else {
        res.status = SeasonRows(in, res.data, progress);
        if (res.status) res.status = Membership(in, res.data);
        if (res.status) about = FilterAndDescribe(in, res.data);
    }
    // Rows copied before the failure are dropped, and sub-title and flags keep their defaults.
    if (!res.status) {
        res.data = NewDataSet();
        return res;
    }
    res.data.SetSort(SortOf(in));
    // Comes after filter and sort, since the report starts reading at the current record.
    res.data.MoveFirst();
    res.subTitle = in.txtCustomHeader.isEmpty() ? about : in.txtCustomHeader;
    res.flags = FlagsOf(in);
    return res;
}

} // namespace Standings
