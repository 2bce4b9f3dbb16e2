// A backup event's entry and contestant rows against its source's, column by column of the
// catalogue, so a column the copy drops or alters shows by name.
#include "ModelDb.h"

#include "core/Catalogue.h"
#include "model/clsEvent.h"
#include "platform/Clock.h"
#include "platform/Values.h"

#include <map>

namespace {

using TableValidate::ColumnDef;

const std::vector<ColumnDef>& ColumnsOf(const char* table)
{
    for (const auto& t : TableValidate::Catalogue())
        if (t.name.compare(QLatin1String(table), Qt::CaseInsensitive) == 0) return t.columns;
    static const std::vector<ColumnDef> none;
    return none;
}

bool IsText(const ColumnDef& c) { return c.Type == TableValidate::adVarWChar || c.Type == TableValidate::adVarChar; }

// A value of the column's type, different for each n, short enough for any of its columns.
QVariant Sample(const ColumnDef& c, int n)
{
    switch (c.Type) {
    case TableValidate::adDouble: return n + 0.25;
    case TableValidate::adBoolean: return 1;
    case TableValidate::adDate: return QStringLiteral("2026-03-04 05:06:07");
    case TableValidate::adSmallInt:
    case TableValidate::adInteger: return 100 + n;
    default: return QStringLiteral("x%1").arg(n % 100);
    }
}

// The value a row holds, as text; a Null as its type's blank, the way the entry objects read it.
QString Read(const ColumnDef& c, const QVariant& v)
{
    if (v.isNull()) return IsText(c) ? QString() : QStringLiteral("0");
    return Values::Text(v);
}

using Row = std::map<QString, QVariant>;

bool Named(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

class BackupRowsTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Clock::Set(kNow);
        show = AddShow();
        other = AddEvent(show, QStringLiteral("Heeling"), QStringLiteral("ROPING"), 2);
        source = AddEvent(show, QStringLiteral("Heading"), QStringLiteral("ROPING"), 2);
        for (const char* name : {"Cody", "Wade", "Tate"}) members.push_back(AddMember(QLatin1String(name), QStringLiteral("Hand")));
    }
    void TearDown() override
    {
        Clock::Set(QDateTime());
        ModelDbTest::TearDown();
    }

    // Every column of the row its own value, then the given ones.
    void AddFullRow(const char* table, Columns fixed)
    {
        Columns values = fixed;
        int n = 0;
        for (const ColumnDef& c : ColumnsOf(table)) {
            ++n;
            bool given = false;
            for (const auto& [name, v] : fixed) given = given || name.compare(c.Name, Qt::CaseInsensitive) == 0;
            if (!given) values.push_back({c.Name, Sample(c, n)});
        }
        Insert(QLatin1String(table), values);
    }

    std::vector<Row> Rows(const char* table, int event, const QString& order)
    {
        std::vector<Row> out;
        Recordset rs = Sql(QStringLiteral("select * from ") + table + QStringLiteral(" where RaceId = ? and EventId = ? order by ") + order,
                           {show, event});
        for (; !rs.Eof(); rs.MoveNext()) {
            Row row;
            for (const ColumnDef& c : ColumnsOf(table)) row[c.Name] = rs.Value(c.Name);
            out.push_back(row);
        }
        return out;
    }

    const QDateTime kNow{QDate(2027, 1, 2), QTime(8, 30, 0)};
    qint64 show = 0;
    int other = 0;
    int source = 0;
    std::vector<int> members;
};

} // namespace

// A team of two with every column filled (a carry-over, a paid mark, back numbers, slots 3 and 5),
// then an entry of blanks with one slot of an event of two.
TEST_F(BackupRowsTest, EveryColumnOfTheEntriesAndTheirSlotsIsCarriedOrSetByItsRule)
{
    AddFullRow("EventDraw", {{"RaceId", show}, {"EventId", source}, {"EventDrawId", 21}, {"DisplayOrder", 1}, {"SectionId", 1},
                             {"CarryOver", 7}, {"CarryOverEvent", other}});
    AddFullRow("EventDrawContestants", {{"RaceId", show}, {"EventId", source}, {"EventDrawId", 21}, {"EntryOrder", 3},
                                        {"MemberId", members[0]}, {"Description", "Header"}, {"TeamId", 9}, {"BackNo", 41},
                                        {"Paid", 1}, {"EventFee", 40.0}});
    AddFullRow("EventDrawContestants", {{"RaceId", show}, {"EventId", source}, {"EventDrawId", 21}, {"EntryOrder", 5},
                                        {"MemberId", members[1]}, {"Description", "Heeler"}, {"TeamId", 9}, {"BackNo", 42},
                                        {"Paid", 0}});
    AddEntryRow(show, source, 22, {{"DisplayOrder", 2}});
    AddContestantRow(show, source, 22, 1, members[2]);
    const std::vector<Row> entriesBefore = Rows("EventDraw", source, QStringLiteral("DisplayOrder"));
    const std::vector<Row> slotRowsBefore = Rows("EventDrawContestants", source, QStringLiteral("EventDrawId, EntryOrder"));

    clsEvent event;
    event.ShowId = show;
    event.EventId = source;
    ASSERT_TRUE(event.Backup(QStringLiteral("Heading DrawPot Backup")));
    const int copy = source + 1;
    const QString now = Values::IsoDateTime(kNow);

    // Ids above every id of the show, in display order; the show's mark at the last.
    const std::map<int, int> newId{{21, 23}, {22, 24}};
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select LastEntryId from Shows where RaceId = ?"), {show})), 24);
    // The blank entry's columns that the copy does not write hold what a new row holds.
    const Row& blank = entriesBefore[1];

    const std::vector<Row> entries = Rows("EventDraw", copy, QStringLiteral("DisplayOrder"));
    ASSERT_EQ(entries.size(), 2u);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Row& was = entriesBefore[i];
        const int id = newId.at(Values::ToInt(was.at(QStringLiteral("EventDrawId"))));
        for (const ColumnDef& c : ColumnsOf("EventDraw")) {
            SCOPED_TRACE(QStringLiteral("entry %1 %2").arg(i).arg(c.Name).toStdString());
            const QString name = c.Name;
            QString expected = Read(c, was.at(name));
            if (Named(name, {"EventId", "GoEventId"})) expected = QString::number(copy);
            else if (Named(name, {"RaceId", "GoRaceId"})) expected = QString::number(show);
            else if (Named(name, {"EventDrawId"})) expected = QString::number(id);
            else if (Named(name, {"DisplayOrder"})) expected = QString::number(i + 1);
            else if (Named(name, {"AssignedToDraw"})) expected = QStringLiteral("1");
            else if (Named(name, {"DrawNumber", "LateEntry", "Futurity", "Handicap", "Earnings", "StockType", "SectionDraw"}))
                expected = QStringLiteral("0");
            else if (Named(name, {"Status"})) expected = QString();
            else if (Named(name, {"DateEntered"})) expected = now;
            else if (Named(name, {"Workstation"})) expected = Module1::WorkstationName;
            else if (Named(name, {"UserId"})) expected = Module1::CurrentUserName;
            else if (Named(name, {"GoEventDrawId"}) && expected == QLatin1String("0")) expected = QString::number(id);
            else if (Named(name, {"EntryNumber"}) && expected.isEmpty()) expected = QStringLiteral("0");
            else if (Named(name, {"AllNoPenned"})) expected = QString::number(Values::ToInt(was.at(name))); // a count: whole
            else if (Named(name, {"PerfDraw", "REarnings", "PEarnings", "Rank1", "Rank2", "Rank", "UpdateDateTime", "UpdateWrkstn",
                                  "BracketId"}))
                expected = Read(c, blank.at(name));
            EXPECT_EQ(Read(c, entries[i].at(name)), expected);
        }
    }

    // Each entry's slots numbered from 1 in their order, and the event's second slot open.
    const std::vector<Row> slotRows = Rows("EventDrawContestants", copy, QStringLiteral("EventDrawId, EntryOrder"));
    ASSERT_EQ(slotRows.size(), 4u);
    const Row& stored = slotRowsBefore[2]; // the blank entry's slot: the columns no copy writes
    for (size_t i = 0; i < slotRows.size(); ++i) {
        const bool open = i == 3;
        const Row* was = open ? nullptr : &slotRowsBefore[i];
        const int id = i < 2 ? 23 : 24;
        for (const ColumnDef& c : ColumnsOf("EventDrawContestants")) {
            SCOPED_TRACE(QStringLiteral("slot %1 %2").arg(i).arg(c.Name).toStdString());
            const QString name = c.Name;
            QString expected = was ? Read(c, was->at(name)) : Read(c, QVariant());
            if (Named(name, {"RaceId"})) expected = QString::number(show);
            else if (Named(name, {"EventId"})) expected = QString::number(copy);
            else if (Named(name, {"EventDrawId"})) expected = QString::number(id);
            else if (Named(name, {"EntryOrder"})) expected = QString::number(i < 2 ? i + 1 : i - 1);
            else if (Named(name, {"Points", "Earnings"})) expected = QStringLiteral("0");
            else if (Named(name, {"EntryDate"})) expected = now;
            else if (Named(name, {"RPoints", "REarnings", "PPoints", "PEarnings"})) expected = Read(c, stored.at(name));
            EXPECT_EQ(Read(c, slotRows[i].at(name)), expected);
        }
    }

    // The paid slot's payment, for the copy's entry; the source's rows are as they were.
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from ShowPayments where RaceId = ? and EventId = ? and "
                                                  "EventDrawId = 23 and EntryOrder = 1 and MemberId = ? and Amount = 40"),
                                   {show, copy, members[0]})),
              1);
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from ShowPayments where RaceId = ?"), {show})), 1);
    EXPECT_EQ(Rows("EventDraw", source, QStringLiteral("DisplayOrder")), entriesBefore);
    EXPECT_EQ(Rows("EventDrawContestants", source, QStringLiteral("EventDrawId, EntryOrder")), slotRowsBefore);
}

// How the copy groups the source's rows into entries, worked by hand for one event of two slots:
// entries 51 and 52 have no display order (each its own entry), 43 and 44 share display order 6
// (one entry: 43's slots, then 44's), 45 holds three slots, 47 none. Rows are stored out of id and
// slot order so that the copy's own ordering shows.
TEST_F(BackupRowsTest, EntriesAreGroupedByDisplayOrderWithTheirSlotsInOrder)
{
    const int cody = members[0], wade = members[1], tate = members[2];
    AddEntryRow(show, source, 44, {{"DisplayOrder", 6}, {"EntryNumber", "8"}});
    AddContestantRow(show, source, 44, 1, tate, {{"Paid", 1}, {"EventFee", 30.0}});
    AddEntryRow(show, source, 43, {{"DisplayOrder", 6}, {"EntryNumber", "7"}});
    AddContestantRow(show, source, 43, 4, wade);
    AddContestantRow(show, source, 43, 2, cody);
    AddEntryRow(show, source, 52, {{"DisplayOrder", 0}, {"EntryNumber", "12"}});
    AddContestantRow(show, source, 52, 1, cody);
    AddEntryRow(show, source, 51, {{"DisplayOrder", 0}, {"EntryNumber", "11"}});
    AddContestantRow(show, source, 51, 1, wade);
    AddEntryRow(show, source, 47, {{"DisplayOrder", 8}});
    AddEntryRow(show, source, 45, {{"DisplayOrder", 3}, {"EntryNumber", "5"}});
    for (int slot = 1; slot <= 3; ++slot) AddContestantRow(show, source, 45, slot, members[3 - slot]);

    clsEvent event;
    event.ShowId = show;
    event.EventId = source;
    ASSERT_TRUE(event.Backup(QStringLiteral("Heading DrawPot Backup")));
    const int copy = source + 1;

    // Each copy entry as "id order team: slot member, ..." with "-" for a slot without a member.
    const std::vector<std::string> expected{
        "53 1 11: 1 Wade, 2 -",           // no display order: alone, then its open slot
        "54 2 12: 1 Cody, 2 -",           // the same
        "55 3 5: 1 Tate, 2 Wade, 3 Cody", // more slots than the event has: all kept
        "56 4 7: 1 Cody, 2 Wade, 3 Tate", // 43's slots in their order, then 44's; 43's own columns
        "57 5 0: 1 -, 2 -",               // no slot row: a blank slot, then the open one
    };
    std::vector<std::string> entries;
    Recordset rs = Sql(QStringLiteral("select d.EventDrawId, d.DisplayOrder, d.EntryNumber, c.EntryOrder, m.FirstName from EventDraw d "
                                      "left join EventDrawContestants c on c.RaceId = d.RaceId and c.EventId = d.EventId "
                                      "and c.EventDrawId = d.EventDrawId left join Members m on m.MemberId = c.MemberId "
                                      "where d.RaceId = ? and d.EventId = ? order by d.EventDrawId, c.EntryOrder"),
                       {show, copy});
    int lastId = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int id = rs.IntValue(0);
        const QString member = rs.Text(4).isEmpty() ? QStringLiteral("-") : rs.Text(4);
        if (id != lastId)
            entries.push_back(QStringLiteral("%1 %2 %3: ").arg(id).arg(rs.IntValue(1)).arg(rs.Text(2)).toStdString());
        else
            entries.back() += ", ";
        entries.back() += (QString::number(rs.IntValue(3)) + ' ' + member).toStdString();
        lastId = id;
    }
    EXPECT_EQ(entries, expected);

    // The paid slot of the merged entry's second row: one payment, at the copy's slot.
    std::vector<std::string> payments;
    for (rs = Sql(QStringLiteral("select EventId, EventDrawId, EntryOrder, MemberId, Amount, Type from ShowPayments where RaceId = ?"),
                  {show});
         !rs.Eof(); rs.MoveNext())
        payments.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(rs.IntValue(0))
                               .arg(rs.IntValue(1))
                               .arg(rs.IntValue(2))
                               .arg(rs.IntValue(3))
                               .arg(rs.Number(4))
                               .arg(rs.Text(5))
                               .toStdString());
    EXPECT_EQ(payments, (std::vector<std::string>{QStringLiteral("%1 56 3 %2 30 Cash").arg(copy).arg(tate).toStdString()}));
}
