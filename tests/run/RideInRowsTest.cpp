// The ride-in screen's single-row writes: an entry row with its draw number, late flag and
// display order, a member, a horse or stock row, a member with Soundex codes, and the entry copy.
#include "RideInFixture.h"

#include "model/clsContestant.h"
#include "model/clsEntry.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace EntryLines;

// The tests call single writes directly, often with no event loaded, and then read the tables back
// with SQL. Location serves the one test that runs a second process on the same database.
class RideInRowsTest : public RideInTest {
protected:
    // Tells the worker process where the test database is: "pg:" with host, name and user joined
    // by '|' on a server, else the database file.
    QString Location() const
    {
        const ServerLocation& s = Module1::DbServer;
        return TestDb::OnServer() ? QStringLiteral("pg:") + s.host + '|' + s.name + '|' + s.user : DbFile();
    }
};

// Entry ids run through the whole show, across its events, while draw numbers and display order
// are counted within the event.
TEST_F(RideInRowsTest, AnEntryRowTakesItsIdDrawNumberLateFlagAndDisplayOrder)
{
    const qint64 empty = AddShow("Empty Show");
    const int first = AddEvent(empty, "Barrels");
    const int locked = AddEvent(show, "Locked");
    const int open = AddEvent(show, "Open");
    Set(show, locked, "EventLocked", 1);
    for (int d = 1; d <= 12; ++d) AddEntryRow(show, locked, d, {{"DrawNumber", d}, {"DisplayOrder", d}});
    // The 9999 does not count as the highest draw number, or the next would be 10000 instead of
    // 13. Its id and display order do count.
    AddEntryRow(show, locked, 13, {{"DrawNumber", 9999}, {"DisplayOrder", 13}});
    AddEntryRow(show, open, 14, {{"DrawNumber", 0}, {"DisplayOrder", 1}});
    OpenRideIn(0);
    // The cases depend on their order, since each adds a row: ids 15, 16 and 17 follow the 14 set
    // up, and the empty show starts at 1. In the locked event a new entry is late and draws 13,
    // but a carried-over one gets draw 0 and entry number "0". In the open event the draw is 0 and
    // the entry number empty.
    const struct Case {
        qint64 show;
        int event, carryOver;
        int id, draw;
        bool late;
        int order;
        const char* entryNumber;
    } cases[] = {
        {show, locked, 0, 15, 13, true, 14, "13"},
        {show, locked, 7, 16, 0, true, 15, "0"},
        {show, open, 0, 17, 0, false, 2, ""},
        {empty, first, 0, 1, 0, false, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The outputs start with values that the case does not expect, so a call that leaves one
        // unwritten fails.
        int draw = -1, order = -1;
        bool late = !c.late;
        const int id = rideIn->AddEventDrawId(c.show, c.event, draw, late, c.carryOver, c.carryOver ? 99 : 0, order);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(draw, c.draw);
        EXPECT_EQ(late, c.late);
        EXPECT_EQ(order, c.order);
        const QVariantList key{c.show, c.event, id};
        const QString where = QStringLiteral("RaceId = ? and EventId = ? and EventDrawId = ?");
        EXPECT_EQ(Scalar("select coalesce(EntryNumber, '') from EventDraw where " + where, key).toString(), c.entryNumber);
        EXPECT_EQ(Count("EventDraw", where + " and DrawNumber = ? and DisplayOrder = ? and GoEventDrawId = ? and CarryOver = ? and "
                                             "GoRaceId = ? and GoEventId = ? and RunStatus = 0",
                        key + QVariantList{c.draw, c.order, id, c.carryOver, c.show, c.event}),
                  1);
    }
}

TEST_F(RideInRowsTest, EntryRowsWrittenBesideAnotherWorkstationNeverShareAnId)
{
    const int event = AddEvent(show, "Barrels");
    OpenRideIn(0);
    QProcess worker;
    worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker.start(QStringLiteral(CORVANE_DBWORKER), {"entries", Location(), QString::number(show), QString::number(event), "1500"});
    ASSERT_TRUE(worker.waitForStarted());
    int written = 0;
    // Ends with the worker or after 200 rows written here, so a slow worker cannot hold the loop
    // forever.
    while (worker.state() != QProcess::NotRunning && written < 200) {
        int draw = 0, order = 0;
        bool late = false;
        if (rideIn->AddEventDrawId(show, event, draw, late, 0, 0, order) > 0) ++written;
        // Waits up to 5 ms and also lets QProcess notice that the worker has ended; no event loop
        // runs here, so state() would otherwise not change.
        worker.waitForFinished(5);
    }
    // waitForFinished returns false for a process that has already ended, so it is asked only
    // while the worker still runs.
    if (worker.state() != QProcess::NotRunning) {
        ASSERT_TRUE(worker.waitForFinished(30000));
    }
    EXPECT_EQ(worker.exitCode(), 0);
    EXPECT_GT(written, 0);
    // Without rows from the worker, the check for distinct ids would prove nothing about two
    // writers.
    EXPECT_GT(Values::ToInt(Scalar("select count(*) from EventDraw where RaceId = ?", {show})), written) << "the worker wrote too";
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from EventDraw where RaceId = ?", {show})),
              Values::ToInt(Scalar("select count(distinct EventDrawId) from EventDraw where RaceId = ?", {show})));
}

// The name is split at the comma and both parts are trimmed; without a comma it is all last name.
// The picker's text keeps the blanks as typed.
TEST_F(RideInRowsTest, AContestantIsStoredWithHisNamesTrimmedAndListed)
{
    OpenRideIn(0);
    const struct Case {
        const char *typed, *last, *first;
    } cases[] = {{"  O'Neil ,  Pat ", "O'Neil", "Pat"}, {" Smith ", "Smith", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const qint64 id = rideIn->AddContestant(c.typed);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Scalar("select LastName from Members where MemberId = ?", {id}).toString(), c.last);
        EXPECT_EQ(Scalar("select coalesce(FirstName, '') from Members where MemberId = ?", {id}).toString(), c.first);
        EXPECT_GE(R().cbxName.FindData(id), 1);
        EXPECT_EQ(R().cbxNameText, c.typed);
    }
}

TEST_F(RideInRowsTest, AHorseOrStockRowIsAddedOnlyWhenNoneOfItStands)
{
    const int bare = Member("Bare", "Back"), rider = Member("Rider", "Red");
    Insert("Horses", {{"HorseId", 1}, {"MemberId", rider}, {"HorseName", "Dash"}, {"Deactivated", 0}});
    Insert("Stock", {{"StockId", 4}, {"StockName", "Tornado"}, {"StockType", "Bulls"}});
    OpenRideIn(0);
    // An id of 0 means nothing was added. Blue gets id 1 although Rider's Dash already has HorseId
    // 1, so horses are numbered per member. Stock is told apart by type as well as name: Tornado
    // stands among the Bulls but is new among the Broncs and takes 5, after the 4 set up, and
    // Bodacious takes 6.
    const struct Case {
        const char *type, *name;
        int member, id;
    } cases[] = {
        {"Contestant Horse", "Blue", bare, 1},
        {"Contestant Horse", "Red", rider, 0}, // his last horse has a name
        {"Bulls", "Tornado", 0, 0},
        {"Broncs", "Tornado", 0, 5},
        {"Bulls", "Bodacious", 0, 6},
        {"Steers", "Spot", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name);
        EXPECT_EQ(rideIn->AddStock(c.type, c.name, c.member), c.id);
    }
    EXPECT_EQ(Count("Horses", "MemberId = ? and HorseName = 'Blue' and HorseId = 1", {bare}), 1);
    EXPECT_EQ(Count("Horses", "MemberId = ?", {rider}), 1);
    EXPECT_EQ(Count("Stock", "StockName = 'Tornado'"), 2);
    EXPECT_EQ(Count("Stock", "StockId = 6 and StockName = 'Bodacious' and StockType = 'Bulls' and StockActive = 'Yes'"), 1);
}

TEST_F(RideInRowsTest, AMemberWithSoundexCodesIsChosenIntoTheCurrentRow)
{
    const int event = AddEvent(show, "Barrels", "Time", 2);
    OpenRideIn(event);
    // Makes row 2 the current row, which is where the new member must land; row 1 has to stay
    // empty.
    rideIn->fpSpread8_Click(ColContestant, 2);
    EntryLine l = Row(2);
    l.rating = 4;
    l.stockName = "Dash";
    l.stockId = 2;
    l.position = "Header";
    PutRow(2, l);
    rideIn->AddMemberSoundex("O'Hara", "Robert");
    const qint64 id = Values::ToLong(Scalar("select max(MemberId) from Members"));
    EXPECT_EQ(Count("Members", "MemberId = ? and LastName = ? and FirstName = 'Robert' and LastNameSoundex = ? and FirstNameSoundex = ?",
                    {id, "O'Hara", Module1::Soundex("O'Hara"), Module1::Soundex("Robert")}),
              1);
    EXPECT_EQ(R().cbxName.Data(), id);
    EXPECT_EQ(R().cbxName.Text(), "O'Hara, Robert");
    const EntryLine after = Row(2);
    EXPECT_EQ(after.memberName, "O'Hara, Robert");
    EXPECT_EQ(after.memberId, id);
    // A new member has neither rating nor horse, so the row's earlier 4 and Dash must go; the
    // position stays.
    EXPECT_EQ(after.rating, 0);
    EXPECT_EQ(after.stockName, "");
    EXPECT_EQ(after.stockId, 0);
    EXPECT_EQ(after.position, "Header");
    EXPECT_EQ(Row(1).memberId, 0);
}

TEST_F(RideInRowsTest, AnEntryCopyLeavesThePerfAndRunningNumbersAlone)
{
    clsEntry src, dest;
    src.ShowId = 3;
    src.EventId = 4;
    src.EventDrawId = 5;
    src.DrawNumber = 6;
    src.EntryName = "Bar T";
    src.EntryNumber = "12";
    src.SectionId = 2;
    src.StockType = 1;
    src.PerfId = 8;
    src.PerfEventId = 9;
    src.PickDraw = 2;
    src.SectionDraw = 10;
    src.PerfDraw = 11;
    src.AddContestant(1);
    src.Contestants(1)->StoreMemberId(42);
    src.Contestants(1)->LastName = "Smith";
    src.Contestants(1)->MemberRating = 3.5;
    // The five values that must survive are all 1, a value the source holds in none of those
    // fields.
    dest.PerfId = 1;
    dest.PerfEventId = 1;
    dest.PickDraw = 1;
    dest.SectionDraw = 1;
    dest.PerfDraw = 1;
    frmRideInLogic::CopyEntry(dest, src);
    EXPECT_EQ(dest.ShowId, 3);
    EXPECT_EQ(dest.EventDrawId, 5);
    EXPECT_EQ(dest.DrawNumber, 6);
    EXPECT_EQ(dest.EntryName, "Bar T");
    EXPECT_EQ(dest.EntryNumber, "12");
    EXPECT_EQ(dest.SectionId, 2);
    EXPECT_EQ(dest.StockType, 1);
    EXPECT_EQ(dest.ContCnt, 1);
    EXPECT_EQ(dest.Contestants(1)->MemberId(), 42);
    EXPECT_EQ(dest.Contestants(1)->LastName, "Smith");
    EXPECT_EQ(dest.Contestants(1)->MemberRating, 3.5);
    for (int clsEntry::*kept : {&clsEntry::PerfId, &clsEntry::PerfEventId, &clsEntry::PickDraw, &clsEntry::SectionDraw, &clsEntry::PerfDraw})
        EXPECT_EQ(dest.*kept, 1);
}

} // namespace
