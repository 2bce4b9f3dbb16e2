/*
 * Moves contestant lines between grid cells and EntryLine records, runs the database look-ups
 * behind the pickers, and decides where Tab goes next. A caller usually takes a line with Get,
 * changes fields and stores the whole record with Put, so both must agree on which values sit in
 * cells and which in tags. The look-ups return plain values and fall back to zero, an empty name
 * or "None" when no row is found. ListedMembers is the one that works on shared state: it walks
 * the program-wide member list and leaves it at its first record.
 */
#include "sheets/EntryLines.h"

#include "core/MemberList.h"
#include "core/Module1.h"
#include "model/ColumnTable.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QHash>

#include <algorithm>

namespace EntryLines {

namespace {

// Ids sit in tags as text, so they are trimmed and parsed; the cell itself keeps the name shown to
// the user.
int TagNumber(const Grid::SpreadSheet& sheet, int col, int row) { return static_cast<int>(Values::Val(sheet.Tag(col, row).trimmed())); }

} // namespace

// Each field is read from the place where Put stores it; a field added to one has to be added to
// the other, or it is lost on the next round trip.
EntryLine Get(const Grid::SpreadSheet& s, int row)
{
    auto val = [&](int col) { return Values::Val(s.Value(col, row)); };
    EntryLine l;
    l.rating = val(ColIR);
    l.individualCap = val(ColIRCap);
    l.memberName = s.Text(ColContestant, row);
    l.memberId = static_cast<qint64>(Values::Val(s.Tag(ColContestant, row).trimmed()));
    l.stockName = s.Text(ColStock, row);
    l.stockId = TagNumber(s, ColStock, row);
    l.fee = s.Number(ColAmount, row);
    l.stockType = TagNumber(s, ColAmount, row);
    l.position = s.Text(ColPosition, row);
    l.teamName = s.Text(ColTeam, row);
    l.teamId = TagNumber(s, ColTeam, row);
    l.entryCount = static_cast<int>(val(ColEntries));
    l.maxEntry = static_cast<int>(val(ColMaxEntry));
    l.drawEntries = static_cast<int>(val(ColDrawEntries));
    // A number other than 0 counts as paid; Put writes back 1 or 0.
    l.paid = s.Number(ColPaid, row) != 0;
    return l;
}

// Overwrites the whole line, so a caller changing one field should start from a fresh Get. Text
// and tag of a cell are set together, keeping the name and its id in step.
void Put(Grid::SpreadSheet& s, int row, const EntryLine& l)
{
    s.SetNumber(ColIR, row, l.rating);
    s.SetNumber(ColIRCap, row, l.individualCap);
    s.SetText(ColContestant, row, l.memberName);
    s.SetTag(ColContestant, row, l.memberId);
    s.SetText(ColStock, row, l.stockName);
    s.SetTag(ColStock, row, qint64(l.stockId));
    s.SetNumber(ColAmount, row, l.fee);
    s.SetTag(ColAmount, row, qint64(l.stockType));
    s.SetText(ColPosition, row, l.position);
    s.SetText(ColTeam, row, l.teamName);
    s.SetTag(ColTeam, row, qint64(l.teamId));
    s.SetNumber(ColEntries, row, l.entryCount);
    s.SetNumber(ColMaxEntry, row, l.maxEntry);
    s.SetNumber(ColDrawEntries, row, l.drawEntries);
    s.SetNumber(ColPaid, row, l.paid ? 1 : 0);
}

bool NoPosition(const QString& position)
{
    const QString p = position.trimmed();
    return p.isEmpty() || p.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

int CountMemberEntries(qint64 showId, int eventId, qint64 memberId)
{
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select count(*) from EventDrawContestants where RaceId = ? and EventId = ? and MemberId = ?"),
        {showId, eventId, memberId});
    // count(*) gives one row even without matches, so the empty case covers a read that returned
    // nothing.
    return rs.Bof() || rs.Eof() ? 0 : Values::ToInt(rs.Value(0));
}

Stock FirstHorse(qint64 memberId)
{
    Stock first;
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select HorseId, HorseName from Horses where MemberId = ? and Deactivated = 0 order by rowid"), {memberId});
    // Only the first row is used, so "first" means the lowest rowid among the member's horses that
    // are not deactivated.
    if (!rs.Bof() && !rs.Eof()) {
        first.id = Values::ToInt(rs.Value(0));
        first.name = Values::Text(rs.Value(1));
    }
    return first;
}

Team MemberTeam(qint64 memberId)
{
    Team team;
    Recordset rs = Module1::ExecSql(QStringLiteral("select t.TeamName, t.TeamId from Members m inner join Teams t on t.TeamId = m.TeamId "
                                                   "where m.MemberId = ? order by t.rowid"),
                                    {memberId});
    // Team starts as "None" and 0, which stay when the join finds no row, for instance when the
    // member's TeamId matches no team.
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        team.name = Values::Text(r.Value(0));
        team.id = Values::ToInt(r.Value(1));
    });
    return team;
}

int FillHorseList(Choice& horses, qint64 memberId)
{
    horses.Clear();
    horses.Add(QStringLiteral("-- Contestant Horses --"), 0);
    Recordset own = Module1::ExecSql(
        QStringLiteral("select HorseName, HorseId from Horses where MemberId = ? and Deactivated = 0 order by rowid"), {memberId});
    ModelSql::ForEachRow(own, [&](Recordset& r) { horses.Add(Values::Text(r.Value(0)), Values::ToLong(r.Value(1))); });
    // Taken before the heading is added, so the count equals the heading's index. With three own
    // horses the first heading is 0, the horses are 1 to 3, this is 4, and registered stock starts
    // at 5. Callers tell the two kinds of horse apart by this index.
    const int registered = horses.Count();
    horses.Add(QStringLiteral("-- Registered Horses --"), 0);
    Recordset stock = Module1::ExecSql(QStringLiteral("select StockName, StockCtrId, StockId from Stock where StockTypeId = 1 order by rowid"));
    ModelSql::ForEachRow(stock, [&](Recordset& r) {
        horses.Add(Values::Text(r.Value(0)) + QStringLiteral(" - ") + Values::Text(r.Value(1)), Values::ToLong(r.Value(2)));
    });
    return registered;
}

// A member added this session was appended without City, State and Notes and after the others:
// those are read from the database and the rows sorted again.
std::vector<MemberItem> ListedMembers()
{
    std::vector<MemberItem> members;
    MemberListOps::TakeInChanges(); // what other workstations wrote since
    if (!Module1::MemberList || Module1::MemberList->RecordCount() <= 0) return members;
    Recordset& list = *Module1::MemberList;
    members.reserve(static_cast<std::size_t>(list.RecordCount()));
    // Maps a member id to its index in members. The indexes hold only while the vector keeps its
    // order, so the gaps are filled before the sort.
    QHash<qint64, std::size_t> bare;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext()) {
        members.push_back({list.Text(0), list.Text(1), list.Text(3), list.Text(4), list.Text(5), list.LongValue(2)});
        const MemberItem& m = members.back();
        // A member whose three fields really are empty lands here too; the read then just confirms
        // the blanks.
        if (m.city.isEmpty() && m.state.isEmpty() && m.notes.isEmpty()) bare.insert(m.id, members.size() - 1);
    }
    list.MoveFirst();

    // Bounds the number of marks in one statement: 1200 bare members are read as 500, 500 and 200.
    constexpr int kBatch = 500;
    QVariantList ids;
    auto readBatch = [&] {
        Recordset rs = ModelSql::Query(QStringLiteral("select MemberId, City, State, Notes from Members where MemberId in (")
                                           + ColumnTable::Marks(static_cast<size_t>(ids.size())) + QStringLiteral(")"),
                                       ids);
        ModelSql::ForEachRow(rs, [&](Recordset& r) {
            // The query asks for ids from bare alone, so the look-up finds an index for each
            // returned row.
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

    // Last name, then first name, both ignoring case. Equal names keep their list order through
    // the stable sort.
    const auto byName = [](const MemberItem& a, const MemberItem& b) {
        if (const int c = a.last.compare(b.last, Qt::CaseInsensitive); c != 0) return c < 0;
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    };
    // The start-up list comes sorted; only members added since need the sort.
    if (!std::is_sorted(members.begin(), members.end(), byName)) std::stable_sort(members.begin(), members.end(), byName);
    return members;
}

// Stops without a picker, None and AddEntry, give 0, which is not one of the columns in Col.
int ColumnOf(LineStop stop)
{
    switch (stop) {
    case LineStop::Name: return ColContestant;
    case LineStop::Horse: return ColStock;
    case LineStop::Position: return ColPosition;
    case LineStop::Team: return ColTeam;
    default: return 0;
    }
}

Stop NextStop(const Grid::SpreadSheet& s, LineStop from, int row, int n)
{
    if (row > n) return {};
    auto at = [row](LineStop stop) { return Stop{stop, ColumnOf(stop), row}; };
    auto nextLine = [&]() -> Stop {
        if (row == n) return {LineStop::AddEntry, 0, row};
        return {LineStop::Name, ColContestant, row + 1};
    };
    switch (from) {
    case LineStop::Name:
        if (!s.ColHidden(ColStock)) return at(LineStop::Horse);
        if (!s.ColHidden(ColPosition)) return at(LineStop::Position);
        return at(LineStop::Team);
    case LineStop::Horse:
        // Coming from the horse with both position and team hidden, the walk leaves the line
        // directly.
        if (!s.ColHidden(ColPosition)) return at(LineStop::Position);
        if (!s.ColHidden(ColTeam)) return at(LineStop::Team);
        return nextLine();
    case LineStop::Position: return at(LineStop::Team);
    case LineStop::Team: return nextLine();
    default: return {};
    }
}

} // namespace EntryLines
