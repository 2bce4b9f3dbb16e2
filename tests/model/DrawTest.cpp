/*
 * Checks the draw of a whole event: numbering the held list, parking carry-overs at 9999, filling
 * in absent team numbers, and locking the event with a time stamp. The fixture fixes the clock and
 * opens an event, tests add entries through Enter, and the results are compared between the
 * objects, the rows and sometimes a second load. Failure tests take a Snapshot before the draw and
 * expect the same one after it, whether a row was refused or the drawing process was killed.
 * SRDraw is a separate step that only sorts the list by the numbers it finds.
 */
#include "HeldListFixture.h"
#include "model/Codes.h"

#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/WriteTransaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One-digit hour, minute and second make the stamp check cover the leading zeros, as in 09:05:07.
const QDateTime kDrawTime(QDate(2026, 6, 14), QTime(9, 5, 7));

class DrawTest : public HeldListTest {
protected:
    void SetUp() override
    {
        HeldListTest::SetUp();
        Clock::Set(kDrawTime);
        OpenEvent();
    }
    // The fixed time is taken back here so that it does not outlast the test that set it.
    void TearDown() override
    {
        Clock::Set({});
        HeldListTest::TearDown();
    }

    // By default an entry has no team number, is no carry-over and is not drawn yet; a nonzero
    // carryOver is what makes a draw park it.
    std::shared_ptr<clsEntry> Enter(const QString& name, const QString& team = QStringLiteral("0"), int carryOver = 0, int draw = 0)
    {
        return AddEntry([&](clsEntry& e) {
            e.EntryName = name;
            e.EntryNumber = team;
            e.carryover = carryOver;
            e.DrawNumber = draw;
        });
    }
    int DrawNumberOf(const clsEntry& e) { return Values::ToInt(RowValue(e, QStringLiteral("DrawNumber"))); }
    QString TeamOf(const clsEntry& e) { return Values::Text(RowValue(e, QStringLiteral("EntryNumber"))); }
    QVariant EventColumn(const QString& column)
    {
        return Scalar(QStringLiteral("select ") + column + QStringLiteral(" from ShowEvents where RaceId = ? and EventId = ?"),
                      {event.ShowId, event.EventId});
    }
    // Every row's draw and team number, and the event's lock and stamp.
    QStringList Snapshot()
    {
        QStringList rows;
        Recordset rs = Sql(QStringLiteral("select EventDrawId, DrawNumber, EntryNumber from EventDraw order by EventDrawId"));
        // One text per entry, such as 3:2:0 for id 3, draw number 2, team number 0; the lock and
        // the stamp follow as the last two items, so a caller can cut them off.
        for (; !rs.Eof(); rs.MoveNext()) rows << Values::Text(rs.Value(0)) + ':' + Values::Text(rs.Value(1)) + ':' + Values::Text(rs.Value(2));
        rows << Values::Text(EventColumn(QStringLiteral("EventLocked"))) << Values::Text(EventColumn(QStringLiteral("EventDrawCreateDate")));
        return rows;
    }
    // The lock must be in the object and in the row; the stamp is checked in the row only, because
    // a draw leaves the object's stamp alone.
    void ExpectLocked()
    {
        EXPECT_TRUE(event.EventLocked);
        EXPECT_TRUE(Values::ToBool(EventColumn(QStringLiteral("EventLocked"))));
        EXPECT_EQ(Values::Text(EventColumn(QStringLiteral("EventDrawCreateDate"))), QStringLiteral("2026-06-14 09:05:07"));
    }
};

// One direction of drawing, given as a member function pointer, with the numbers expected for the
// entries that are not carry-overs.
struct OrderCase {
    const char* title;
    bool (clsEvent::*draw)();
    std::vector<int> numbers; // A, C, D, E
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// OrderCase; without it a failing case would be printed as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.title; }

class DrawOrderTest : public DrawTest, public ::testing::WithParamInterface<OrderCase> {};

} // namespace

TEST_P(DrawOrderTest, NumbersTheListAndParksCarryOvers)
{
    const auto a = Enter("A", "12");
    // B stands second in the list and already holds 5. It must be skipped without using up a
    // number, so that C gets 2 as entered, not 3.
    const auto b = Enter("B", "7", 1, 5); // a copy of entry 1 of another event
    const auto c = Enter("C", "");
    const auto d = Enter("D", "0");
    const auto e = Enter("E", "x");
    event.EventDrawCreateDate = QStringLiteral("as loaded");

    ASSERT_TRUE((event.*GetParam().draw)());

    // The same order as the numbers of an OrderCase, with B left out; the loop pairs the two by
    // index.
    const std::vector<std::shared_ptr<clsEntry>> drawn{a, c, d, e};
    for (size_t k = 0; k < drawn.size(); ++k) {
        SCOPED_TRACE(drawn[k]->EntryName.toStdString());
        EXPECT_EQ(drawn[k]->DrawNumber, GetParam().numbers[k]);
        EXPECT_EQ(DrawNumberOf(*drawn[k]), GetParam().numbers[k]);
    }
    EXPECT_EQ(DrawNumberOf(*b), 9999);
    EXPECT_EQ(TeamOf(*b), QStringLiteral("0"));
    EXPECT_EQ(b->DrawNumber, 9999); // parked in memory as in the table
    // A team number is kept; none ("", "0", no leading number) becomes the draw number.
    EXPECT_EQ(TeamOf(*a), QStringLiteral("12"));
    EXPECT_EQ(TeamOf(*c), QString::number(c->DrawNumber));
    EXPECT_EQ(TeamOf(*d), QString::number(d->DrawNumber));
    EXPECT_EQ(TeamOf(*e), QString::number(e->DrawNumber));
    EXPECT_EQ(c->EntryNumber, QString()); // the objects show the new team numbers after a load
    ExpectLocked();
    // The text set before the draw is still there, which shows that the new stamp went to the row
    // only.
    EXPECT_EQ(event.EventDrawCreateDate, QStringLiteral("as loaded"));

    // Unassigning keeps every number and lifts the lock and its stamp.
    const QStringList drawnRows = Snapshot();
    ASSERT_TRUE(event.DrawUnassign());
    EXPECT_FALSE(event.EventLocked);
    EXPECT_FALSE(Values::ToBool(EventColumn(QStringLiteral("EventLocked"))));
    EXPECT_TRUE(EventColumn(QStringLiteral("EventDrawCreateDate")).isNull());
    // The first five items are the entries' rows; the lock and stamp behind them are meant to
    // differ after unassigning.
    EXPECT_EQ(Snapshot().mid(0, 5), drawnRows.mid(0, 5));
    EXPECT_EQ(a->DrawNumber, GetParam().numbers[0]);
}

INSTANTIATE_TEST_SUITE_P(Draws, DrawOrderTest,
                         ::testing::Values(OrderCase{"as entered", &clsEvent::DrawAsEntered, {1, 2, 3, 4}},
                                           OrderCase{"reverse", &clsEvent::DrawReverse, {4, 3, 2, 1}}));

TEST_F(DrawTest, RandomDrawGivesEachNumberOnceAndParksCarryOvers)
{
    std::vector<std::shared_ptr<clsEntry>> entries;
    for (int i = 0; i < 43; ++i) {
        // True for i = 7, 22 and 37, which leaves 40 of the 43 entries to be numbered.
        const bool carried = i % 15 == 7; // three carry-overs among them
        // Entry 0 has a team number to keep; the others alternate between the two ways of having
        // none, an empty text and 0.
        const QString team = i == 0 ? QStringLiteral("12") : i % 2 ? QStringLiteral("") : QStringLiteral("0");
        entries.push_back(Enter(QStringLiteral("R%1").arg(i), team, carried ? 900 + i : 0));
    }
    RandomSource::Seed(20260614);
    ASSERT_TRUE(event.DrawRandom());

    std::set<int> numbers;
    QStringList order;
    for (const auto& e : entries) {
        if (e->carryover != 0) {
            EXPECT_EQ(DrawNumberOf(*e), 9999);
            EXPECT_EQ(TeamOf(*e), QStringLiteral("0"));
            continue;
        }
        EXPECT_EQ(DrawNumberOf(*e), e->DrawNumber);
        EXPECT_EQ(TeamOf(*e), e == entries[0] ? QStringLiteral("12") : QString::number(e->DrawNumber));
        numbers.insert(e->DrawNumber);
        order << QString::number(e->DrawNumber);
    }
    // Forty distinct values with 1 as the lowest and 40 as the highest leave no room for a gap or
    // a repeat.
    EXPECT_EQ(numbers.size(), 40u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 40);
    EXPECT_NE(order.join(','), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,"
                                              "32,33,34,35,36,37,38,39,40"));
    ExpectLocked();

    // The same seed draws the same order again; another draw, another order.
    RandomSource::Seed(20260614);
    // This draw runs on entries that are already numbered, so an equal result also shows that
    // earlier numbers do not influence it.
    ASSERT_TRUE(event.DrawRandom());
    QStringList again;
    for (const auto& e : entries)
        if (e->carryover == 0) again << QString::number(e->DrawNumber);
    EXPECT_EQ(again, order);
    // Without a new seed the generator goes on from where it stood, so the order has to change.
    ASSERT_TRUE(event.DrawRandom());
    QStringList third;
    for (const auto& e : entries)
        if (e->carryover == 0) third << QString::number(e->DrawNumber);
    EXPECT_NE(third, order);
}

TEST_F(DrawTest, EmptyEventsAndEventsOfCarryOversOnlyAreLocked)
{
    ASSERT_TRUE(event.DrawRandom());
    ExpectLocked();

    // The lock is lifted first; otherwise the last check could pass on the lock of the empty draw.
    ASSERT_TRUE(event.DrawUnassign());
    const auto x = Enter("X", "4", 31);
    const auto y = Enter("Y", "0", 32);
    ASSERT_TRUE(event.DrawAsEntered());
    EXPECT_EQ(DrawNumberOf(*x), 9999);
    EXPECT_EQ(DrawNumberOf(*y), 9999);
    // Parking drops even a team number that was set: the 4 of X becomes 0.
    EXPECT_EQ(TeamOf(*x), QStringLiteral("0"));
    ExpectLocked();
}

TEST_F(DrawTest, ADrawThatCannotWriteEveryRowChangesNothing)
{
    const auto a = Enter("A");
    const auto b = Enter("B");
    const auto c = Enter("C");
    // Numbers the rows 1, 2, 3 beforehand, so that a reverse draw stopping halfway would leave a
    // visible change, such as A at 3.
    ASSERT_TRUE(event.DrawAsEntered());
    ASSERT_TRUE(event.DrawUnassign());
    const QStringList before = Snapshot();

    // The database refuses the last row.
    RefuseWrites(QStringLiteral("EventDraw"), QStringLiteral("update"), QStringLiteral("old.EventDrawId = %1").arg(c->EventDrawId));
    ExpectSqlFailures();
    EXPECT_FALSE(event.DrawReverse());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(event.EventLocked);
    // The objects must keep their numbers too when the write fails, or the list would show a draw
    // the database does not have.
    EXPECT_EQ(a->DrawNumber, 1);
    EXPECT_EQ(c->DrawNumber, 3);
    AllowWrites(QStringLiteral("EventDraw"));

    // A count of rows (as GetEvent leaves it) is not the list: nothing is drawn.
    event.EntryCnt = 3;
    // Three entries are held, so their highest index is 2; with EntryCnt at 3 the count and the
    // list disagree and the draw has to refuse.
    EXPECT_FALSE(event.DrawRandom());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(event.EventLocked);
    EXPECT_EQ(b->DrawNumber, 2);
}

TEST_F(DrawTest, SRDrawSortsByDrawNumberKeepingEqualNumbersInOrder)
{
    // Two entries share 0 and must stay in the order they were added, so the sort has to be
    // stable; 0 sorts before 1, and 9999 puts the parked entry last.
    for (auto [name, number] : {std::pair{"three", 3}, {"zero1", 0}, {"parked", 9999}, {"one", 1}, {"zero2", 0}})
        Enter(QString::fromLatin1(name), "0", 0, number);
    event.SRDraw();
    QStringList names;
    for (int i = 0; i <= event.EntryCnt; ++i) names << event.Entry(i)->EntryName;
    EXPECT_EQ(names, QStringList({"zero1", "zero2", "one", "three", "parked"}));
}

TEST_F(DrawTest, SRDrawRightAfterADrawAgreesWithAReload)
{
    // If the draw parked this entry in the row only, its old 1 would tie with the new 1 of A and
    // keep it at the front of the list in memory.
    Enter("copy", "0", 7, 1); // a carry-over that held a low number before the draw
    Enter("A");
    Enter("B");
    ASSERT_TRUE(event.DrawAsEntered());
    event.SRDraw();
    QStringList inMemory;
    for (int i = 0; i <= event.EntryCnt; ++i) inMemory << event.Entry(i)->EntryName;
    EXPECT_EQ(inMemory, QStringList({"A", "B", "copy"}));

    // A second object has nothing but the rows to go by, so equal orders mean that memory and
    // table agree.
    clsEvent reloaded;
    reloaded.ShowId = event.ShowId;
    reloaded.EventId = event.EventId;
    reloaded.GetEvent();
    reloaded.LoadEntries(SortDraw);
    QStringList fromRows;
    for (int i = 0; i <= reloaded.EntryCnt; ++i) fromRows << reloaded.Entry(i)->EntryName;
    EXPECT_EQ(fromRows, inMemory);
}

// A second workstation killed in the middle of a draw: the show keeps the draw it had.
TEST_F(DrawTest, ADrawKilledHalfWayLeavesThePreviousDraw)
{
    {
        // One transaction around all the inserts spares a commit for each of the 5000 entries.
        WriteTransaction tx(Module1::Db());
        for (int i = 0; i < 5000; ++i) Enter(QStringLiteral("R%1").arg(i), i % 3 ? QStringLiteral("0") : QStringLiteral("5"), i % 50 == 0 ? 1 : 0);
        ASSERT_TRUE(tx.Commit());
    }
    const QString journal = DbFile() + QStringLiteral("-journal");
    const ServerLocation server = Module1::DbServer;
    // Tells when the other process has begun to write: on a server by asking it, with a file by
    // the rollback journal, which SQLite keeps beside the database during a write.
    const auto writing = [&] { return TestDb::OnServer() ? TestDb::SomeoneIsWriting(server) : QFile::exists(journal); };
    bool killedHalfWay = false;
    // The child may finish before the signal arrives, which proves nothing, so the race is run up
    // to five times.
    for (int attempt = 0; attempt < 5 && !killedHalfWay; ++attempt) {
        // Draws afresh in each round, because a child that got through in the round before has
        // replaced the numbers.
        ASSERT_TRUE(event.DrawAsEntered());
        const QStringList before = Snapshot();

        // The pipe holds the child back until the parent sends one byte.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        Module1::CloseDatabase(); // no connection crosses the fork
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            char c = 0;
            if (!Module1::OpenDatabase() || read(go[0], &c, 1) != 1) _exit(3);
            // Another day and a random order make what the child writes differ from the snapshot,
            // so a leftover of its draw would be noticed.
            Clock::Set(kDrawTime.addDays(1));
            RandomSource::Seed(99);
            event.DrawRandom();
            // _exit ends the child without running the exit handlers and static destructors it
            // inherited from the test process.
            _exit(0);
        }
        close(go[0]);
        ASSERT_EQ(write(go[1], "g", 1), 1);
        close(go[1]);
        // Killed a few milliseconds after its first row reached the journal (or the server), well before its end.
        QElapsedTimer waited;
        waited.start();
        while (!writing() && waited.elapsed() < 10000) QThread::usleep(100);
        QThread::msleep(5);
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting also makes sure that the child is gone, with its file locks, before the database
        // is opened again.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(Module1::OpenDatabase());
        // True only if a signal ended the child; a child that exited by itself does not count as
        // killed halfway.
        killedHalfWay = WIFSIGNALED(status);
        if (killedHalfWay) {
            EXPECT_EQ(Snapshot(), before);
        }
    }
    EXPECT_TRUE(killedHalfWay) << "every draw ended before it could be killed";
}
