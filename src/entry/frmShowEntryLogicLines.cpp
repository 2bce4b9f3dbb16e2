// The entry-line grid: its columns, the line record, the line rating, the team-rating marks and the
// member pickers' list.
#include "entry/frmShowEntryLogic.h"

#include "core/Lookups.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

namespace {

using Grid::Block;
using Grid::CellType;

constexpr Grid::Bgr kRed = Grid::RGB(255, 0, 0);
constexpr Grid::Bgr kGreen = Grid::RGB(0, 255, 0);
constexpr Grid::Bgr kYellow = Grid::RGB(255, 255, 0);

bool NoPosition(const QString& position)
{
    const QString p = position.trimmed();
    return p.isEmpty() || p.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

int TagNumber(const Grid::SpreadSheet& sheet, int col, int row)
{
    return static_cast<int>(Values::Val(sheet.Tag(col, row).trimmed()));
}

} // namespace

void frmShowEntryLogic::SetupLineGrid()
{
    Grid::SpreadSheet& lines = m_sheets.fpSpread8;
    lines.SetMaxCols(ColLinePaid);
    lines.SetColWidth(0, 2.75);
    lines.SetRowHeight(0, 22.4);
    struct Column {
        int col;
        const char* header;
        Grid::CellTypePtr kind;
        double width;
    };
    const Column columns[] = {
        {ColLineIR, "IR", CellType::Number(1, 0, 99999999.99), 3.25},
        {ColLineIRCap, "IR Cap", CellType::Number(1, 0, 99999999.99), 3.37},
        {ColLineContestant, "Contestant", CellType::Edit(60), 19},
        {ColLineStock, "Stock", CellType::Edit(60), 11},
        {ColLineAmount, "Amount", CellType::Currency(2), 6.25},
        {ColLinePosition, "Position", CellType::Edit(60), Grid::SpreadSheet::DefaultColWidth()},
        {ColLineTeam, "Team", CellType::Edit(60), 9},
        {ColLineEntries, "# of Entries", CellType::Integer(), 4.75},
        {ColLineMaxEntry, "Max Entry", CellType::Integer(), 4},
        {ColLineDrawEntries, "# Draw Entries", CellType::Integer(0, 25), 5.75},
        {ColLineMaxEntries, "Max Entries", CellType::Integer(0), 5},
        {ColLinePaid, "Paid", CellType::CheckBox(), 4.62},
    };
    for (const Column& c : columns) {
        lines.SetText(c.col, 0, QString::fromLatin1(c.header));
        lines.SetCellType(Block::Col(c.col), c.kind);
        lines.SetColWidth(c.col, c.width);
    }
}

int frmShowEntryLogic::LineCount() const { return static_cast<int>(Values::Val(fields.lblNoOfContest)); }

void frmShowEntryLogic::SetEntryLine(int& line, const EntryLine& l)
{
    Grid::SpreadSheet& s = m_sheets.fpSpread8;
    if (line == 0) line = s.ActiveRow();
    const int row = line;
    s.SetNumber(ColLineIR, row, l.rating);
    s.SetNumber(ColLineIRCap, row, l.individualCap);
    s.SetText(ColLineContestant, row, l.memberName);
    s.SetTag(ColLineContestant, row, l.memberId);
    s.SetText(ColLineStock, row, l.stockName);
    s.SetTag(ColLineStock, row, qint64(l.stockId));
    s.SetNumber(ColLineAmount, row, l.fee);
    s.SetTag(ColLineAmount, row, qint64(l.stockType));
    s.SetText(ColLinePosition, row, l.position);
    s.SetText(ColLineTeam, row, l.teamName);
    s.SetTag(ColLineTeam, row, qint64(l.teamId));
    s.SetNumber(ColLineEntries, row, l.entryCount);
    s.SetNumber(ColLineMaxEntry, row, l.maxEntry);
    s.SetNumber(ColLineDrawEntries, row, l.drawEntries);
    s.SetNumber(ColLinePaid, row, l.paid ? 1 : 0);
}

EntryLine frmShowEntryLogic::GetEntryLine(int line) const
{
    const Grid::SpreadSheet& s = m_sheets.fpSpread8;
    const int row = line == 0 ? s.ActiveRow() : line;
    auto val = [&](int col) { return Values::Val(s.Value(col, row)); };
    EntryLine l;
    l.rating = val(ColLineIR);
    l.individualCap = val(ColLineIRCap);
    l.memberName = s.Text(ColLineContestant, row);
    l.memberId = static_cast<qint64>(Values::Val(s.Tag(ColLineContestant, row).trimmed()));
    l.stockName = s.Text(ColLineStock, row);
    l.stockId = TagNumber(s, ColLineStock, row);
    l.fee = s.Number(ColLineAmount, row);
    l.stockType = TagNumber(s, ColLineAmount, row);
    l.position = s.Text(ColLinePosition, row);
    l.teamName = s.Text(ColLineTeam, row);
    l.teamId = TagNumber(s, ColLineTeam, row);
    l.entryCount = static_cast<int>(val(ColLineEntries));
    l.maxEntry = static_cast<int>(val(ColLineMaxEntry));
    l.drawEntries = static_cast<int>(val(ColLineDrawEntries));
    l.paid = s.Number(ColLinePaid, row) != 0;
    return l;
}

double frmShowEntryLogic::LineRating(qint64 memberId, const QString& position) const
{
    const int assocId = static_cast<int>(Values::Val(fields.lblAssocId));
    return Module1::GetMemberRating(memberId, assocId, NoPosition(position) ? QString() : position);
}

void frmShowEntryLogic::ShowTeamRating()
{
    Grid::SpreadSheet& s = m_sheets.fpSpread8;
    if (s.MaxRows() < 1) return;
    double sum = 0;
    for (int row = 1; row <= s.MaxRows(); ++row) sum += GetEntryLine(row).rating;
    fields.lblTeamRating = Values::NumberText(sum);
    const double cap = Values::Val(fields.lblCap);
    fields.lblTeamRatingBackColor = cap > 0 && sum > cap ? kRed : kGreen;
    for (int row = 1; row <= s.MaxRows(); ++row) {
        const EntryLine l = GetEntryLine(row);
        if (cap > 0)
            s.SetBackColor(Block::Cell(ColLineIR, row), l.rating == 0 || l.rating > l.individualCap ? kRed : kGreen);
        const int most = static_cast<int>(Values::Val(s.Value(ColLineMaxEntries, row)));
        const Grid::Bgr counted = most == 0 || l.entryCount < most ? kGreen : l.entryCount == most ? kYellow : kRed;
        s.SetBackColor(Block::Cell(ColLineEntries, row), counted);
    }
}

int frmShowEntryLogic::CountMemberEntries(qint64 showId, int eventId, qint64 memberId)
{
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select count(*) from EventDrawContestants where RaceId = ? and EventId = ? and MemberId = ?"),
        {showId, eventId, memberId});
    return rs.Bof() || rs.Eof() ? 0 : Values::ToInt(rs.Value(0));
}

void frmShowEntryLogic::LoadMembers()
{
    m_bLoadingMembers = true;
    Choice& names = fields.cbxName;
    names.Clear();
    names.Add(QStringLiteral("--None--"), 0);
    if (Module1::MemberList && Module1::MemberList->RecordCount() > 0) {
        Recordset& list = *Module1::MemberList;
        names.items.reserve(static_cast<std::size_t>(list.RecordCount()) + 1);
        const QString tab = QStringLiteral("\t");
        for (list.MoveFirst(); !list.Eof(); list.MoveNext())
            names.Add(list.Text(0) + QStringLiteral(", ") + list.Text(1) + tab + list.Text(3) + tab + list.Text(4) + tab + list.Text(5),
                      Values::ToLong(list.Value(2)));
        list.MoveFirst();
    }
    ++m_membersVersion;
    m_bLoadingMembers = false;
}
