// The entry-line grid: its columns, the line record, the line rating, the team-rating marks and the
// member pickers' list.
#include "entry/frmShowEntryLogic.h"

#include "core/Lookups.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "platform/Values.h"

#include <QStringBuilder>

#include <vector>

namespace {

using Grid::Block;
using Grid::CellType;

constexpr Grid::Bgr kRed = Grid::RGB(255, 0, 0);
constexpr Grid::Bgr kGreen = Grid::RGB(0, 255, 0);
constexpr Grid::Bgr kYellow = Grid::RGB(255, 255, 0);

} // namespace

// Form_Load runs this once, before an event sets the number of rows. Row 0 holds the headings.
// ColLinePaid serves as the column count, so a column added after it needs that call changed too.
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
        // The type goes on the whole column, not on single cells, because SetupEntryPanel adds and
        // deletes rows as events load.
        lines.SetCellType(Block::Col(c.col), c.kind);
        lines.SetColWidth(c.col, c.width);
    }
}

// Read back from the label that SetupEntryPanel fills, so it is right only once the panel has been
// set for the loaded event.
int frmShowEntryLogic::LineCount() const { return static_cast<int>(Values::Val(fields.lblNoOfContest)); }

void frmShowEntryLogic::SetEntryLine(int& line, const EntryLine& l) { SetLine(line, l); }

EntryLine frmShowEntryLogic::GetEntryLine(int line) const { return Line(line); }

double frmShowEntryLogic::LineRating(qint64 memberId, const QString& position) const
{
    const int assocId = static_cast<int>(Values::Val(fields.lblAssocId));
    // The association comes from the panel's label too, and a position that counts as none is
    // passed as an empty string.
    return Module1::GetMemberRating(memberId, assocId, EntryLines::NoPosition(position) ? QString() : position);
}

void frmShowEntryLogic::ShowTeamRating()
{
    Grid::SpreadSheet& s = m_sheets.fpSpread8;
    if (s.MaxRows() < 1) return;
    double sum = 0;
    for (int row = 1; row <= s.MaxRows(); ++row) sum += GetEntryLine(row).rating;
    fields.lblTeamRating = Values::NumberText(sum);
    const double cap = Values::Val(fields.lblCap);
    // A cap of 0 means no limit, and the total stays green. Ratings of 4 and 5.5 make 9.5: red
    // under a cap of 9, green under 10 and also under exactly 9.5.
    fields.lblTeamRatingBackColor = cap > 0 && sum > cap ? kRed : kGreen;
    for (int row = 1; row <= s.MaxRows(); ++row) {
        const EntryLine l = GetEntryLine(row);
        // Without a team cap these cells keep the colour they had. With one, a rating of 0 is
        // marked red just like a rating above the line's own cap.
        if (cap > 0)
            s.SetBackColor(Block::Cell(ColLineIR, row), l.rating == 0 || l.rating > l.individualCap ? kRed : kGreen);
        const int most = static_cast<int>(Values::Val(s.Value(ColLineMaxEntries, row)));
        // A maximum of 0 means no limit. With a maximum of 3, two entries show green, three yellow
        // and four red.
        const Grid::Bgr counted = most == 0 || l.entryCount < most ? kGreen : l.entryCount == most ? kYellow : kRed;
        s.SetBackColor(Block::Cell(ColLineEntries, row), counted);
    }
}

int frmShowEntryLogic::CountMemberEntries(qint64 showId, int eventId, qint64 memberId)
{
    return EntryLines::CountMemberEntries(showId, eventId, memberId);
}

void frmShowEntryLogic::MemberPicker_DropDown()
{
    if (!MemberListOps::TakeInChanges()) return;
    // The pickers hold positions in the name list: each keeps its member by id.
    const Choice before = fields.cbxName;
    // Translates an old position into the new one through the member id. If a reload puts one new
    // name ahead of a member at position 5, that member is found again at 6. No selection stays
    // -1.
    const auto keep = [&before, this](int index) {
        return index < 0 || index >= before.Count() ? -1 : fields.cbxName.FindData(before.items[size_t(index)].data);
    };
    // This empties the list and refills it, so the copy above has to be taken first; the old
    // positions mean nothing without it.
    LoadMembers();
    fields.cbxName.index = keep(before.index);
    for (EntryFields::RoperHalf& half : fields.roper) half.index = keep(half.index);
}

void frmShowEntryLogic::LoadMembers()
{
    m_bLoadingMembers = true;
    Choice& names = fields.cbxName;
    names.Clear();
    // The entry for no member takes position 0 with id 0, which is why one more than the number of
    // members is reserved.
    names.Add(QStringLiteral("--None--"), 0);
    std::vector<EntryLines::MemberItem> members = EntryLines::ListedMembers();
    names.items.reserve(members.size() + 1);
    // Each text built in one allocation: the list can hold tens of thousands.
    for (const EntryLines::MemberItem& m : members)
        names.Add(m.last % u", " % m.first % u'\t' % m.city % u'\t' % m.state % u'\t' % m.notes, m.id);
    // Raised at every reload, so a version noted earlier no longer matches once the positions may
    // have shifted.
    ++m_membersVersion;
    m_bLoadingMembers = false;
}
