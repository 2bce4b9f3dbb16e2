// The member view: the record band and the five inner tabs of one member. One query per grid; the
// history query also serves the season grid and the totals, and names each run's animal itself.
#include "members/frmContestantLogic.h"

#include "core/Module1.h"
#include "core/StockSource.h"
#include "model/Season.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/grid/SpreadHeadings.h"

#include <algorithm>

namespace {

// Loads one member from the database into the page's fields and grids. ShowMember reads the record
// first and stops when there is none; then each grid is cleared by PrepareGrid and filled from its
// query, with the runs feeding two grids and the totals in a single pass. The finished fields are
// copied to m_shown, the baseline against which later edits are compared. The team, association
// and rating lists in fields must be filled beforehand, because the team is looked up in its list
// and the other two become cell drop-downs.
const QStringList HistoryHeadings{QStringLiteral("Show Name"), QStringLiteral("Event Name"), QStringLiteral("Date"),
                                  QStringLiteral("Draw #"),    QStringLiteral("Time"),       QStringLiteral("# Penned"),
                                  QStringLiteral("Stock"),     QStringLiteral("Earnings"),   QStringLiteral("Points")};
const QStringList PointsHeadings{QStringLiteral("Association"), QStringLiteral("Year"), QStringLiteral("Points"),
                                 QStringLiteral("Earnings")};
const QStringList RatingHeadings{QStringLiteral("Association"), QStringLiteral("Member #"), QStringLiteral("Position"),
                                 QStringLiteral("Rating"), QStringLiteral("Division")};
const QStringList FeeHeadings{QStringLiteral("Description"), QStringLiteral("Amount"), QStringLiteral("Due Date"),
                              QStringLiteral("Paid"), QStringLiteral("Paid Date")};
const QStringList HorseHeadings{QStringLiteral("Name"), QStringLiteral("Registration #"), QStringLiteral("Active")};

// Used both as the association name of the -1 rating rows and as the text for an empty position.
const QString Unassigned = QStringLiteral("Unassigned");

// Empties a grid for `rows` new rows; the headings are set only when they are not there yet, so
// the widths the window gave the columns stay.
void PrepareGrid(Grid::SpreadSheet& sheet, const QStringList& headings, int rows)
{
    // Grid columns count from 1 and row 0 holds the headings, while the string list counts from 0,
    // hence the c - 1. A single different heading or another column count sets them all again.
    bool same = sheet.MaxCols() == headings.size();
    for (int c = 1; same && c <= sheet.MaxCols(); ++c) same = sheet.Text(c, 0) == headings[c - 1];
    if (same)
        sheet.SetMaxRows(0);
    else
        Grid::SetHeadings(sheet, headings);
    sheet.SetMaxRows(rows);
}

QString ShownDate(const QString& stored)
{
    // Text that cannot be read as a date is shown as stored instead of being blanked.
    const QDate date = Values::DateOfIso(stored);
    return date.isValid() ? Values::ShortDate(date) : stored;
}

// The cell list of a drop-down: the list's texts, each followed by a tab.
QString TabbedList(const Choice& list)
{
    QString tabbed;
    for (const ListItem& item : list.items) tabbed += item.text + QLatin1Char('\t');
    return tabbed;
}

// Fills the record fields from the member's row; false when there is none.
bool ReadRecord(MemberFields& f, qint64 memberId)
{
    // Should several rows share the id, the one with the highest rowid is read. The membership
    // number comes from the newest home association row in MemberRating and is null when there is
    // none.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select m.MemberId, m.FirstName, m.LastName, m.OtherName, m.DateOfBirth, m.SSN, m.Address, m.City, "
                       "m.State, m.Zip, m.Phone1, m.Phone2, m.Fax, m.Email, m.Region, m.MemberShipStatus, "
                       "m.MemberShipStartDate, m.MemberShipRenewalDate, m.ReceiveMail, m.Notes, m.Bio, m.TeamId, m.Grade, "
                       "m.BackNo, m.MailAddress, (select r.AssocMemberNumber from MemberRating r where r.MemberId = m.MemberId "
                       "and r.AssocId = 0 order by r.rowid desc limit 1) "
                       "from Members m where m.MemberId = ? order by m.rowid desc limit 1"),
        {memberId});
    // Returns before any field is touched, so a missing member leaves the fields as they were.
    if (rs.Bof() || rs.Eof()) return false;
    // Fields are filled by position: i follows the select list from left to right. A column added
    // to or moved in the query needs the same change in the reads below, or each later field gets
    // its neighbour's value.
    int i = 0;
    f.txtMemberId = rs.Text(i++);
    for (QString MemberFields::*box :
         {&MemberFields::txtFirstName, &MemberFields::txtLastName, &MemberFields::txtOther, &MemberFields::txtDob,
          &MemberFields::txtSSN, &MemberFields::txtAddress, &MemberFields::txtCity, &MemberFields::txtState,
          &MemberFields::txtZip, &MemberFields::txtPhone1, &MemberFields::txtPhone2, &MemberFields::txtFax,
          &MemberFields::txtEmail, &MemberFields::txtRegion, &MemberFields::txtMembershipStatus,
          &MemberFields::txtMembershipStart, &MemberFields::txtMembershipRenew})
        f.*box = rs.Text(i++);
    f.optMailYes = Values::ToBool(rs.Value(i++));
    f.txtNotes = rs.Text(i++);
    f.txtBio = rs.Text(i++);
    // Held back until the plain fields are read, since the list needs an index and not the id.
    const int teamId = Values::ToInt(rs.Value(i++));
    f.txtGrade = rs.Text(i++);
    f.txtBackNo = rs.Text(i++);
    f.txtMailAddress = rs.Text(i++);
    f.txtMembership = rs.Text(i++);
    // An unknown team shows as "None".
    const int team = f.cbxTeam.FindData(teamId);
    // Falls back to the entry with id 0; if the list lacks that too, the index is negative and no
    // team is selected.
    f.cbxTeam.index = team >= 0 ? team : f.cbxTeam.FindData(0);
    return true;
}

// One run of the member as the history query gives it.
struct Run {
    QString assoc, date; // the event's association and stored date
    double points = 0;
    // Money is summed in whole cents, so adding many amounts gathers no binary fractions: 0.10 and
    // 0.20 are 10 and 20, together exactly 30.
    qint64 cents = 0;
};

// The columns of the history query.
enum RunCol {
    // The order must match the select list in ShowRuns exactly, as the names are used as column
    // numbers. It is not the order of the grid, where the stock stands before the earnings.
    RunListed, RunShow, RunEvent, RunDate, RunDraw, RunTime, RunPenned, RunEarnings, RunPoints, RunStockId, RunStockReq,
    RunStockOfReq, RunAnimalOfType, RunInAssoc, RunAssoc, RunGoId, RunAverage, RunFee
};

// Bound into the history query, where an event with one of these requirements looks for the stock
// row of that type. For other requirements that join finds nothing.
const QString Broncs = QStringLiteral("Broncs"), Bulls = QStringLiteral("Bulls");

// The animal's name by the rules of Module1::GetStockName, from the two candidates the query read:
// the stock of the requirement's type and the animal of the slot's type. The query picks the first
// without regard to case; the requirement is compared exactly here, as the lookup does.
QString StockName(const Recordset& r)
{
    // A run with stock id 0 has no animal, so neither candidate is looked at.
    if (Values::ToInt(r.Value(RunStockId)) == 0) return QString();
    return StockSource::OfKind(r.Text(RunStockReq)) ? r.Text(RunStockOfReq) : r.Text(RunAnimalOfType);
}

// One grid row per association and season year, in order of association, then date.
void FillSeasons(Grid::SpreadSheet& sheet, std::vector<Run>& runs)
{
    // Brings the runs of one season next to each other, which the grouping below depends on.
    // Stored dates are compared as text, which is date order for ISO dates. The caller's vector is
    // reordered in place.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        const int byAssoc = a.assoc.compare(b.assoc, Qt::CaseInsensitive);
        return byAssoc != 0 ? byAssoc < 0 : a.date < b.date;
    });
    struct Season {
        QString assoc;
        int year = 0;
        double points = 0;
        qint64 cents = 0;
    };
    std::vector<Season> seasons;
    for (const Run& run : runs) {
        // The season need not be the calendar year: its first month and day come from the settings
        // in Module1.
        const int year = SeasonYear(Values::DateOfIso(run.date), Module1::StartMonth, Module1::StartDay);
        // Only the last group is compared, which is enough because the runs are sorted. Runs of 2
        // and 3 points for A and 4 for B in the same year give two rows, A with 5 and B with 4.
        // Case is ignored as in the sort; otherwise two spellings of one association could
        // alternate and split its season.
        if (seasons.empty() || seasons.back().year != year
            || seasons.back().assoc.compare(run.assoc, Qt::CaseInsensitive) != 0)
            seasons.push_back({run.assoc, year});
        seasons.back().points += run.points;
        seasons.back().cents += run.cents;
    }
    PrepareGrid(sheet, PointsHeadings, static_cast<int>(seasons.size()));
    int row = 1;
    for (const Season& s : seasons) {
        sheet.SetText(1, row, s.assoc);
        sheet.SetText(2, row, QString::number(s.year));
        sheet.SetText(3, row, Values::NumberText(s.points));
        // The row number moves on in the last cell, so this line must stay last in the loop.
        sheet.SetText(4, row++, Values::MoneyOfCents(s.cents));
    }
}

// The history grid, the season grid and the three totals, from one read of the member's runs.
void ShowRuns(MemberFields& f, Grid::SpreadSheet& history, Grid::SpreadSheet& points, qint64 memberId)
{
    // Shows and entries are left-joined: a run without them is not listed but still counts, as the
    // season and fee sums read only the runs and their events.
    Recordset rs = ModelSql::Query(
        QStringLiteral(
            "select case when r.RaceId is null or d.EventDrawId is null then 0 else 1 end, r.RaceName, e.EventName, "
            "e.EventDate, d.DrawNumber, d.FinalTime, d.NoPenned, c.Earnings, c.Points, "
            "c.StockId, e.EventStockReq, "
            "st.StockName, case when coalesce(c.StockTypeId, 0) = 0 then (select h.HorseName from Horses h "
            "where h.HorseId = c.StockId and h.MemberId = c.MemberId order by h.rowid desc limit 1) "
            "else si.StockName end, "
            "case when a.AssocId is null then 0 else 1 end, a.AssocDesc, e.EventGoId, e.EventAverage, c.EventFee "
            "from EventDrawContestants c "
            "join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
            "left join Shows r on r.RaceId = c.RaceId "
            "left join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
            "left join MemberAssoc a on a.AssocId = e.EventAssocId "
            // The last Stock row of each id, and of each id and type: read in one pass, as Stock has no index.
            "left join (select StockId, max(rowid) as rid from Stock group by StockId) sl "
            "on c.StockTypeId = 1 and sl.StockId = c.StockId left join Stock si on si.rowid = sl.rid "
            "left join (select StockId, StockType, max(rowid) as rid from Stock group by StockId, StockType) tl "
            "on e.EventStockReq in (?, ?) and tl.StockId = c.StockId and tl.StockType = e.EventStockReq "
            "left join Stock st on st.rowid = tl.rid "
            "where c.MemberId = ? order by coalesce(e.EventDate, ''), c.RaceId, c.EventId, c.rowid"),
        {Broncs, Bulls, memberId});
    // The record count is only an upper bound, as runs without a show or entry get no row; the
    // surplus is cut off after the loop.
    PrepareGrid(history, HistoryHeadings, rs.RecordCount());
    int row = 0;
    std::vector<Run> runs;
    int events = 0;
    qint64 feeCents = 0, earnedCents = 0;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const double earnings = Values::Val(r.Value(RunEarnings));
        // The row number advances here and not per record, so skipped runs leave no gaps in the
        // grid.
        if (Values::ToBool(r.Value(RunListed))) {
            ++row;
            history.SetText(1, row, r.Text(RunShow));
            history.SetText(2, row, r.Text(RunEvent));
            history.SetText(3, row, ShownDate(r.Text(RunDate)));
            history.SetText(4, row, QString::number(Values::ToInt(r.Value(RunDraw))));
            history.SetText(5, row, QString::number(Values::Val(r.Value(RunTime)), 'f', 3));
            history.SetText(6, row, QString::number(Values::ToInt(r.Value(RunPenned))));
            history.SetText(7, row, StockName(r));
            history.SetText(8, row, Values::Money(earnings));
            history.SetText(9, row, Values::NumberText(Values::Val(r.Value(RunPoints))));
        }
        // Runs whose event has no known association stay out of both the season grid and the
        // earnings total, though they may be listed. A listed run earning 120.00 without an
        // association shows in the history but adds nothing to the total.
        if (Values::ToBool(r.Value(RunInAssoc))) {
            // Each run is turned into cents before it is summed, so the total equals the sum of
            // the season rows.
            runs.push_back({r.Text(RunAssoc), r.Text(RunDate), Values::Val(r.Value(RunPoints)), Values::Cents(earnings)});
            earnedCents += runs.back().cents;
        }
        // Rows with a go id or the average flag add neither an event nor a fee, though their
        // earnings still count above. Three rows with a fee of 50.00, of which one has go id 0 and
        // no average flag, give one event and 50.00 paid.
        if (Values::ToInt(r.Value(RunGoId)) == 0 && !Values::ToBool(r.Value(RunAverage))) {
            ++events;
            feeCents += Values::Cents(Values::Val(r.Value(RunFee)));
        }
    });
    // Cuts the unused rows: with five runs of which one is not listed, the grid shrinks from five
    // rows to four.
    history.SetMaxRows(row);
    // Has to wait until the loop has gathered all runs, and it leaves them in another order than
    // the query's.
    FillSeasons(points, runs);
    f.txtTotEventsEntered = QString::number(events);
    f.txtTotEarnings = Values::MoneyOfCents(earnedCents);
    f.txtTotEventPaid = Values::MoneyOfCents(feeCents);
}

// Lists the member's horses by name, with rowid settling equal names, and sets each column's cell
// type before the rows are filled.
void ShowHorses(Grid::SpreadSheet& sheet, qint64 memberId)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select HorseId, HorseName, Registration, Deactivated from Horses "
                                                  "where MemberId = ? order by HorseName, rowid"),
                                   {memberId});
    PrepareGrid(sheet, HorseHeadings, rs.RecordCount());
    sheet.SetCellType(Grid::Block::Col(frmContestantLogic::ColHorseName), Grid::CellType::Edit(50));
    sheet.SetCellType(Grid::Block::Col(frmContestantLogic::ColHorseRegistration), Grid::CellType::Edit(50));
    sheet.SetCellType(Grid::Block::Col(frmContestantLogic::ColHorseActive), Grid::CellType::CheckBox());
    int row = 1;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        sheet.SetText(frmContestantLogic::ColHorseName, row, r.Text(1));
        // The horse's id travels in the tag of its name cell, as the visible columns do not show
        // it and two horses may share a name.
        sheet.SetTag(frmContestantLogic::ColHorseName, row, Values::ToLong(r.Value(0)));
        sheet.SetText(frmContestantLogic::ColHorseRegistration, row, r.Text(2));
        // The column is stored as Deactivated but shown as Active, so the flag is turned round: a
        // deactivated horse gets "0", an unticked box.
        sheet.SetText(frmContestantLogic::ColHorseActive, row++,
                      Values::ToBool(r.Value(3)) ? QStringLiteral("0") : QStringLiteral("1"));
    });
}

// Shows the member's rating rows with editable cells. The association and position columns become
// drop-downs built from the lists in f, so those lists must hold their entries before this runs.
void ShowRatings(const MemberFields& f, Grid::SpreadSheet& sheet, qint64 memberId)
{
    // The union drops a row that would come twice; the -1 rows (no association) come first.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select r.AssocId, a.AssocDesc, r.AssocMemberNumber, r.RatingNumber, r.RatingDivision, r.RatingDesc "
                       "from MemberRating r join MemberAssoc a on a.AssocId = r.AssocId where r.MemberId = ? "
                       "union select r.AssocId, ?, r.AssocMemberNumber, r.RatingNumber, r.RatingDivision, r.RatingDesc "
                       "from MemberRating r where r.MemberId = ? and r.AssocId = -1 order by 1"),
        {memberId, Unassigned, memberId});
    using L = frmContestantLogic;
    PrepareGrid(sheet, RatingHeadings, rs.RecordCount());
    sheet.SetCellType(Grid::Block::Col(L::ColRatAssoc), Grid::CellType::ComboBox(TabbedList(f.cbxAssoc)));
    sheet.SetCellType(Grid::Block::Col(L::ColRatNumber), Grid::CellType::Edit(20));
    sheet.SetCellType(Grid::Block::Col(L::ColRatPosition), Grid::CellType::ComboBox(TabbedList(f.cbxRatingDesc)));
    sheet.SetCellType(Grid::Block::Col(L::ColRating), Grid::CellType::Number(1, 0));
    sheet.SetCellType(Grid::Block::Col(L::ColRatDivision), Grid::CellType::Edit(20));
    int row = 1;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const QString assoc = r.Text(1);
        QString position = r.Text(5);
        // Replaced before both the text and the tag are set, so the two agree for a row without a
        // position.
        if (position.isEmpty()) position = Unassigned;
        sheet.SetText(L::ColRatAssoc, row, assoc);
        sheet.SetText(L::ColRatNumber, row, r.Text(2));
        // The association's id is kept in the tag of the number cell, since the association cell
        // shows only its name.
        sheet.SetTag(L::ColRatNumber, row, QString::number(Values::ToInt(r.Value(0))));
        sheet.SetText(L::ColRatPosition, row, position);
        sheet.SetTag(L::ColRatPosition, row, position);
        sheet.SetNumber(L::ColRating, row, Values::Val(r.Value(3)));
        // This tag and the one on the position cell keep the association and position as loaded,
        // so they remain known after the user picks something else in the cell.
        sheet.SetTag(L::ColRating, row, assoc);
        sheet.SetText(L::ColRatDivision, row++, r.Text(4));
    });
}

// Fees are ordered by due date as text. A missing date is treated as an empty string, so undated
// fees come first, and rowid keeps equal dates in a fixed order.
void ShowFees(Grid::SpreadSheet& sheet, qint64 memberId)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select FeeDesc, FeeAmt, FeeDueDate, FeePaid, FeePaidDate from MemberFees "
                                                  "where MemberId = ? order by coalesce(FeeDueDate, ''), rowid"),
                                   {memberId});
    PrepareGrid(sheet, FeeHeadings, rs.RecordCount());
    int row = 1;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        sheet.SetText(1, row, r.Text(0));
        sheet.SetText(2, row, Values::Money(Values::Val(r.Value(1))));
        sheet.SetText(3, row, ShownDate(r.Text(2)));
        sheet.SetText(4, row, Values::ToBool(r.Value(3)) ? QStringLiteral("Y") : QStringLiteral("N"));
        sheet.SetText(5, row++, ShownDate(r.Text(4)));
    });
}

} // namespace

// Gives the grids their headings with no rows. When a member is shown later, PrepareGrid finds the
// headings in place and leaves the columns alone.
void frmContestantLogic::ShowHeadings()
{
    PrepareGrid(m_sheets.grdMem, HistoryHeadings, 0);
    PrepareGrid(m_sheets.grdPoints, PointsHeadings, 0);
    PrepareGrid(m_sheets.fpSpread1, HorseHeadings, 0);
    PrepareGrid(m_sheets.grdRating, RatingHeadings, 0);
    PrepareGrid(m_sheets.grdFees, FeeHeadings, 0);
}

// Replaces the whole page with the given member, including any text in the boxes that was not yet
// written. If the member has no row, nothing changes: fields, grids and m_shown stay as they were.
void frmContestantLogic::ShowMember(qint64 memberId)
{
    if (!ReadRecord(fields, memberId)) return;
    ShowRuns(fields, m_sheets.grdMem, m_sheets.grdPoints, memberId);
    ShowHorses(m_sheets.fpSpread1, memberId);
    ShowRatings(fields, m_sheets.grdRating, memberId);
    ShowFees(m_sheets.grdFees, memberId);
    // Comes last so that the totals set by ShowRuns are included. From here on a box that loses
    // the focus unedited equals its copy, and WriteRecordBox declines to write it.
    m_shown = fields;
}
