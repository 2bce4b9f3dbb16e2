// Opening the ride-in screen: the pickers' lists, the layout by the event's format, the caps and
// amounts, the grid's rows, and the team rating against the caps.
#include "run/frmRideInLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

namespace {

using Grid::Block;
using Grid::CellType;

constexpr Grid::Bgr kRed = Grid::RGB(255, 0, 0);
constexpr Grid::Bgr kGreen = Grid::RGB(0, 255, 0);

// The fixed "0.0" style matches the fields' starting texts. QString::number writes a dot whatever
// the locale, which matters because ShowTeamRating reads lblCap back as a number.
QString OneDecimal(double value) { return QString::number(value, 'f', 1); }

} // namespace

// The event is held by reference, so it must outlive this object. Only the grid's columns are laid
// out here; lists and rows wait for Form_Load.
frmRideInLogic::frmRideInLogic(clsEvent& event, Grid::SpreadSheet& fpSpread8, Host host)
    : EntryPanel(fpSpread8, {true, true}), m_oEvent(event), m_grid(fpSpread8), m_host(std::move(host))
{
    using namespace EntryLines;
    m_grid.SetMaxCols(ColPaid);
    m_grid.SetMaxRows(0);
    m_grid.SetColWidth(0, 2.75);
    struct Column {
        int col;
        const char* header;
        Grid::CellTypePtr kind;
        double width;
    };
    const double standard = Grid::SpreadSheet::DefaultColWidth();
    const Column columns[] = {
        {ColIR, "IR", CellType::Number(1, 0, 99999999999.99), 3.25},
        {ColIRCap, "IR Cap", CellType::Number(1, 0, 99999999999.99), 3.37},
        {ColContestant, "Contestant", CellType::Edit(60), 19},
        {ColStock, "Stock", CellType::Edit(60), 11},
        {ColAmount, "Amount", CellType::Currency(2, -99999999999.99, 99999999999.99), 6.25},
        {ColPosition, "Position", CellType::Edit(60), standard},
        {ColTeam, "Team", CellType::Edit(60), 9},
        {ColEntries, "# of Entry", CellType::Integer(), 3.87},
        {ColMaxEntry, "Max Entry", CellType::Integer(), 4},
        {ColDrawEntries, "# of Draw Entries", CellType::Integer(0, 25), 6.62},
        {ColMaxEntries, "Max Entries", CellType::Integer(), 5},
        {ColPaid, "", CellType::Edit(), standard},
    };
    // Cell types go on whole columns because the grid has no rows yet; ShowEventCaps sets the row
    // count later.
    for (const Column& c : columns) {
        m_grid.SetText(c.col, 0, QString::fromLatin1(c.header));
        m_grid.SetCellType(Block::Col(c.col), c.kind);
        m_grid.SetColWidth(c.col, c.width);
    }
}

// Both ids must be positive. LinesActive gives the panel this same answer.
bool frmRideInLogic::EventLoaded() const { return m_oEvent.ShowId > 0 && m_oEvent.EventId > 0; }

// A negative contestant count gives 0, and the result never exceeds the grid: a count of 3 over 2
// grid rows gives 2.
int frmRideInLogic::Rows() const { return std::min(std::max(m_oEvent.EventNoOfContestants, 0), m_grid.MaxRows()); }

void frmRideInLogic::Form_Load()
{
    Choice& teams = fields.cbxTeam;
    teams.Clear();
    // "None" goes in ahead of the query, so index 0 is a valid choice even when Teams is empty.
    teams.Add(QStringLiteral("None"), 0);
    Recordset rs = Module1::ExecSql(QStringLiteral("select TeamName, TeamId from Teams order by rowid"));
    ModelSql::ForEachRow(rs, [&](Recordset& r) { teams.Add(Values::Text(r.Value(0)), Values::ToLong(r.Value(1))); });
    teams.index = 0;
    LoadMembers();
    SetupForm();
}

void frmRideInLogic::LoadMembers()
{
    // One read of the members fills all three pickers. City and state follow the name behind tabs,
    // and the member's id travels as the item's data.
    const std::vector<EntryLines::MemberItem> members = EntryLines::ListedMembers();
    for (Choice* picker : {&fields.cbxName, &fields.cbxHeader, &fields.cbxHeeler}) {
        picker->Clear();
        picker->items.reserve(members.size() + 1);
        picker->Add(QStringLiteral("--None--"), 0);
        const QString tab = QStringLiteral("\t");
        for (const EntryLines::MemberItem& m : members)
            picker->Add(m.last + QStringLiteral(", ") + m.first + tab + m.city + tab + m.state, m.id);
    }
}

void frmRideInLogic::ClearEvent() { fields.lblCap = OneDecimal(0); }

// Lays the screen out afresh from the event: format first, then group and perf lists, stock
// column, caps and rows, and last the positions.
void frmRideInLogic::SetupForm()
{
    const clsEvent& ev = m_oEvent;
    m_bRoping = EventFormat::IsRoping(ev.EventFormat);
    fields.grpRopingVisible = m_bRoping;
    fields.grpBasicVisible = !m_bRoping;
    if (m_bRoping) {
        fields.txtHeaderAmt = Values::Money(GetPositionFee(QStringLiteral("Header")));
        fields.txtHeelerAmt = Values::Money(GetPositionFee(QStringLiteral("Heeler")));
    }
    m_editor.open = LineStop::None;
    ++m_editor.step;

    for (Choice* picker : {&fields.cbxGroup, &fields.cbxRoperGroup}) {
        picker->Clear();
        // Both ends are included, so a SectionCount of 2 lists sections 0, 1 and 2. At 0 the
        // picker is hidden but still holds section 0 as its choice, whereas the perf pickers below
        // stay empty without perfs.
        for (int i = 0; i <= m_oEvent.SectionCount; ++i) picker->Add(m_oEvent.Section(i)->SectionName, i);
        picker->index = picker->Count() > 0 ? 0 : -1;
    }
    fields.groupVisible = ev.SectionCount >= 1;
    fields.perfVisible = ev.PerfCount >= 1;
    for (Choice* picker : {&fields.cbxPerf, &fields.cbxRoperPerf}) {
        picker->Clear();
        if (!fields.perfVisible) continue;
        for (int i = 0; i <= m_oEvent.PerfCount; ++i) picker->Add(m_oEvent.Perf(i)->PerfName, i);
        picker->index = 0;
    }

    fields.capsEnabled = ev.EventCap != 0 || ev.EventIndivCap != 0;
    // EventStockReq does two jobs: "none" in any letter case hides the column, and other text
    // becomes its heading.
    const bool noStock = ev.EventStockReq.toUpper() == QLatin1String("NONE");
    m_grid.SetColHidden(EntryLines::ColStock, noStock);
    m_grid.SetText(EntryLines::ColStock, 0, noStock ? QStringLiteral("Stock") : ev.EventStockReq);
    ShowEventCaps();

    // Selecting "None" here chooses nothing for any row: a preset position stays.
    Choice& positions = fields.cbxPosition;
    positions.Clear();
    positions.Add(QStringLiteral("None"), 0);
    Recordset rs = Module1::ExecSql(QStringLiteral("select Description from EventRoles where RaceId = ? and EventId = ? order by rowid"),
                                    {ev.ShowId, ev.EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { positions.Add(Values::Text(r.Value(0))); });
    positions.index = 0;
}

void frmRideInLogic::ShowEventCaps()
{
    const clsEvent& ev = m_oEvent;
    fields.lblCap = OneDecimal(ev.EventCap);
    fields.fpDoubleSingle5 = OneDecimal(ev.EventCap);
    fields.fpDoubleSingle6 = QString::number(ev.EventEntriesCnt);
    // The event's amount is split evenly over the contestants: 150 for 2 gives 75 on each row. The
    // check on n keeps an event without contestants from dividing by zero.
    const int n = std::max(ev.EventNoOfContestants, 0);
    const double amount = n < 1 ? 0 : ev.EventAmt / n;
    fields.mskAmt1 = Values::Money(amount);
    // The rows must exist before the loop writes their cells.
    m_grid.SetMaxRows(n);
    for (int row = 1; row <= n; ++row) {
        m_grid.SetNumber(EntryLines::ColIRCap, row, ev.EventIndivCap);
        m_grid.SetNumber(EntryLines::ColAmount, row, amount);
        m_grid.SetNumber(EntryLines::ColMaxEntries, row, ev.EventEntriesCnt);
        m_grid.SetRowHeight(row, 13);
    }
    // This tests the event's type, while the choice of layout in SetupForm tests its format. Two
    // rows are needed, one per position.
    if (n > 1 && ev.EventType.toUpper() == QLatin1String("ROPING")) {
        m_grid.SetText(EntryLines::ColPosition, 1, QStringLiteral("Header"));
        m_grid.SetText(EntryLines::ColPosition, 2, QStringLiteral("Heeler"));
    }
    // With no contestants the height keeps its previous value.
    if (n > 2) m_gridHeight = 1700;
    else if (n == 1) m_gridHeight = 1100;
    else if (n == 2) m_gridHeight = 1400;
    fields.cmdAddVisible = n > 0;
}

// Sums the rows' ratings and colours the total. Under a cap of 10.0, ratings of 5.5 and 5.0 make
// 10.5 and turn red; exactly 10.0 stays green.
void frmRideInLogic::ShowTeamRating()
{
    const int rows = m_grid.MaxRows();
    if (rows < 1) return;
    double sum = 0;
    for (int row = 1; row <= rows; ++row) sum += GetGridRow(row).rating;
    fields.lblTeamRating = OneDecimal(sum);
    // The cap comes from the label's text, not from the event, so after ClearEvent the total
    // counts as uncapped.
    const double cap = Values::Val(fields.lblCap);
    fields.lblTeamRatingForeColor = cap > 0 && sum > cap ? kRed : kGreen;
    // Without a team cap the rows keep the colours they had.
    if (cap <= 0) return;
    for (int row = 1; row <= rows; ++row) {
        // A rating of 0 is marked red whatever the individual cap, so a row without a rating
        // stands out.
        const EntryLine l = GetGridRow(row);
        // An individual cap of 0 or less sets no limit.
        const bool over = l.rating == 0 || (l.individualCap > 0 && l.rating > l.individualCap);
        m_grid.SetBackColor(Block::Cell(EntryLines::ColIR, row), over ? kRed : kGreen);
    }
}

// The fee stored for the position, or else an even share of the event's amount. A stored fee of 0
// counts as none: 200 over 2 contestants then gives 100.
double frmRideInLogic::GetPositionFee(const QString& position) const
{
    const clsEvent& ev = m_oEvent;
    double amount = 0;
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select Amount from EventRoles where RaceId = ? and EventId = ? and Description = ? order by rowid"),
        {ev.ShowId, ev.EventId, position});
    // Should a position be listed twice, the row with the highest rowid wins.
    ModelSql::ForEachRow(rs, [&](Recordset& r) { amount = Values::Val(r.Value(0)); });
    if (amount == 0) amount = ev.EventNoOfContestants <= 0 ? 0 : ev.EventAmt / ev.EventNoOfContestants;
    return amount;
}

double frmRideInLogic::LineRating(qint64 memberId, const QString& position) const
{
    return Module1::GetMemberRating(memberId, m_oEvent.EventAssocId, position);
}
