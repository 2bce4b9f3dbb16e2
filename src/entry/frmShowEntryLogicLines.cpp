// The entry-line grid: its columns, the line record, the line rating, the team-rating marks and the
// member pickers' list.
#include "entry/frmShowEntryLogic.h"

#include "core/Lookups.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "model/ColumnTable.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QHash>

#include <algorithm>
#include <vector>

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

struct MemberItem {
    QString last, first, city, state, notes;
    qint64 id = 0;
};

// The member list's rows in name order. A member added this session was appended without City,
// State and Notes and after the others: those are read from the database and the rows sorted again.
std::vector<MemberItem> ListedMembers()
{
    std::vector<MemberItem> members;
    if (!Module1::MemberList || Module1::MemberList->RecordCount() <= 0) return members;
    Recordset& list = *Module1::MemberList;
    members.reserve(static_cast<std::size_t>(list.RecordCount()));
    QHash<qint64, std::size_t> bare;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext()) {
        members.push_back({list.Text(0), list.Text(1), list.Text(3), list.Text(4), list.Text(5), Values::ToLong(list.Value(2))});
        const MemberItem& m = members.back();
        if (m.city.isEmpty() && m.state.isEmpty() && m.notes.isEmpty()) bare.insert(m.id, members.size() - 1);
    }
    list.MoveFirst();

    constexpr int kBatch = 500;
    QVariantList ids;
    auto readBatch = [&] {
        Recordset rs = ModelSql::Query(QStringLiteral("select MemberId, City, State, Notes from Members where MemberId in (")
                                           + ColumnTable::Marks(static_cast<size_t>(ids.size())) + QStringLiteral(")"),
                                       ids);
        ModelSql::ForEachRow(rs, [&](Recordset& r) {
            MemberItem& m = members[bare.value(Values::ToLong(r.Value(0)))];
            m.city = Values::Text(r.Value(1));
            m.state = Values::Text(r.Value(2));
            m.notes = Values::Text(r.Value(3)).left(MemberListOps::NotesLength);
        });
        ids.clear();
    };
    for (auto it = bare.cbegin(); it != bare.cend(); ++it) {
        ids << it.key();
        if (ids.size() == kBatch) readBatch();
    }
    if (!ids.isEmpty()) readBatch();

    std::stable_sort(members.begin(), members.end(), [](const MemberItem& a, const MemberItem& b) {
        if (const int c = a.last.compare(b.last, Qt::CaseInsensitive); c != 0) return c < 0;
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return members;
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
    std::vector<MemberItem> members = ListedMembers();
    names.items.reserve(members.size() + 1);
    const QString tab = QStringLiteral("\t");
    for (const MemberItem& m : members)
        names.Add(m.last + QStringLiteral(", ") + m.first + tab + m.city + tab + m.state + tab + m.notes, m.id);
    ++m_membersVersion;
    m_bLoadingMembers = false;
}
