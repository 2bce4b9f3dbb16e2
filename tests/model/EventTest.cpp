/*
 * Checks how an event is built, loaded, created, copied and drawn, partly on objects held in
 * memory and partly against rows written to a show database. The database tests insert rows with
 * the fixture's helpers, run one event method, then compare the object, or the rows read back,
 * with the values put in. The counts need care: positions, divisions, gos and handicap bands are
 * counted by upper index, so -1 is an empty list, while a loaded EntryCnt is a number of rows. A
 * load needs ShowId and EventId set first, and creating an event needs a ShowId.
 */
#include "ModelDb.h"
#include "model/clsEvent.h"
#include "platform/Clock.h"
#include "platform/Values.h"

namespace {

// An event whose entry list a test fills itself, as the entry loaders will.
class HeldEvent : public clsEvent {
public:
    // Keeps EntryCnt as the upper index of the list, which is how AssignDraw's test loops over it:
    // after three calls it is 2. GetEvent sets the same field to a row count instead, so the two
    // uses must not be mixed.
    void Hold(std::shared_ptr<clsEntry> entry)
    {
        m_entries.push_back(std::move(entry));
        EntryCnt = static_cast<int>(m_entries.size()) - 1;
    }
    // Changes only the list size. EntryCnt stays as it was and the added slots are null pointers,
    // which lets a test see what Entry() does with an unfilled slot.
    void SizeList(int count) { m_entries.resize(static_cast<size_t>(count)); }
};

// The database fixture for events; it adds the clock reset and a shorthand for reading one number.
class EventTest : public ModelDbTest {
protected:
    void TearDown() override
    {
        // The clock is set through a static call and not through the test object, so a time fixed
        // by one test would otherwise still hold in the next one.
        Clock::Set({});
        ModelDbTest::TearDown();
    }
    // Converts the single value of a query to an int, so it serves for a plain column as well as
    // for count(*); the EventLocked check in the draw test uses it that way.
    int Count(const QString& sql, const QVariantList& params = {}) { return Values::ToInt(Scalar(sql, params)); }
};

} // namespace

TEST(Event, ANewEventAndItsGetters)
{
    HeldEvent event;
    // A new event has no positions or divisions, and -1 says so. EntryCnt and GoCnt start at 0
    // although nothing is held, so 0 on an event that was not loaded does not mean one item.
    EXPECT_EQ(event.PositionCount, -1);
    EXPECT_EQ(event.DivisionCount, -1);
    EXPECT_EQ(event.EntryCnt, 0);
    EXPECT_EQ(event.SectionCount, 0);
    EXPECT_EQ(event.PerfCount, 0);
    EXPECT_EQ(event.GoCnt(), 0);
    EXPECT_EQ(event.Position(0), QString());
    event.Entry(0)->DrawNumber = 4; // not kept
    EXPECT_EQ(event.Entry(0)->DrawNumber, 0);
    EXPECT_EQ(event.EntryCnt, 0);
    EXPECT_EQ(event.Gos(0)->EventId, 0);
    EXPECT_EQ(event.HandiCap()->HandicapCnt, -1);
    // Both calls must give the same object, otherwise a change made through the getter would be
    // lost to the event.
    EXPECT_EQ(event.HandiCap(), event.HandiCap());

    event.SizeList(5); // slot 3 holds nothing until it is read
    auto third = event.Entry(3);
    third->DrawNumber = 7;
    // The first read filled the empty slot and kept the new entry, so the second read gives the
    // same pointer. EntryCnt is still 0 here, which shows that the getter goes by the size of the
    // list and not by the count.
    EXPECT_EQ(event.Entry(3), third);
    // Five slots are numbered 0 to 4, so 5 and -1 both lie outside and give a blank entry instead
    // of failing.
    EXPECT_EQ(event.Entry(5)->DrawNumber, 0);
    EXPECT_EQ(event.Entry(-1)->DrawNumber, 0);

    // Halves round to the even number: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would
    // give 3 for the first.
    event.setEventJudgeDiscard(2.5);
    EXPECT_EQ(event.EventJudgeDiscard(), 2);
    event.setEventJudgeDiscard(3.5);
    EXPECT_EQ(event.EventJudgeDiscard(), 4);
}

// Positions and divisions are appended one at a time and their counts follow as upper indexes, so
// two positions give PositionCount 1.
TEST(Event, AddPositionAndAddDivision)
{
    clsEvent event;
    event.AddPosition(QStringLiteral("Header"));
    event.AddPosition(QStringLiteral("Heeler"));
    EXPECT_EQ(event.PositionCount, 1);
    EXPECT_EQ(event.Position(1), QStringLiteral("Heeler"));
    event.PositionCount = -1; // starts a new one-item list
    event.AddPosition(QStringLiteral("Roper"));
    // Header and Heeler are gone: adding after the count was put to -1 writes slot 0 and drops the
    // rest, so slot 1 reads as an empty text.
    EXPECT_EQ(event.PositionCount, 0);
    EXPECT_EQ(event.Position(0), QStringLiteral("Roper"));
    EXPECT_EQ(event.Position(1), QString());

    clsDivision given;
    given.Division = 1;
    given.Split = 0.5;
    event.AddDivision(given);
    given.Split = 3; // the event holds a copy
    EXPECT_EQ(event.DivisionCount, 0);
    EXPECT_EQ(event.Division(0)->Split, 0.5);
    event.Division(4)->Split = 8; // outside: not kept
    EXPECT_EQ(event.Division(4)->Split, 0.0);
}

// ShowId and EventId are both 0 here, so the load has nothing to find and must leave empty lists.
TEST_F(EventTest, GetEventOfANewEventReadsNoRow)
{
    clsEvent event;
    event.GetEvent();
    EXPECT_EQ(event.EntryCnt, 0);
    EXPECT_EQ(event.TotEntryCnt, 0);
    // GoCnt was 0 on the new event and is -1 after the load, so only after a load does it tell
    // whether there are gos.
    EXPECT_EQ(event.GoCnt(), -1);
    EXPECT_EQ(event.PositionCount, -1);
    EXPECT_EQ(event.DivisionCount, -1);
    EXPECT_EQ(event.HandiCap()->HandicapCnt, -1);
}

// Builds one event with two further gos and an average, loads it in full, then changes the rows
// and loads the short form to see which fields are read again.
TEST_F(EventTest, GetEventLoadsGosPositionsHandicapsAndDivisions)
{
    const qint64 show = AddShow();
    const int first = AddEvent(show, QStringLiteral("Heading Go 1"), QStringLiteral("3D"), 2);
    const int go2 = AddEvent(show, QStringLiteral("Heading Go 2"), QStringLiteral("Time"), 2);
    const int go3 = AddEvent(show, QStringLiteral("Heading Go 3"), QStringLiteral("Time"), 2);
    const int average = AddEvent(show, QStringLiteral("Heading Average"), QStringLiteral("Time"), 2);
    // All three rows name the first event in EventGoId, which makes them candidates for its list
    // of gos. The average is told apart only by the flag set on the next line.
    for (int go : {go2, go3, average}) SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), first, show, go);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventAverage"), 1, show, average);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventAssocId"), 2, show, first);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventHandicaps"), 1, show, first);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventAmt"), 45.5, show, first);
    Insert(QStringLiteral("MemberAssoc"), {{"AssocId", 2}, {"AssocDesc", "State Roping"}});
    for (int go : {first, go2}) {
        AddPositionRow(show, go, QStringLiteral("Header"));
        AddPositionRow(show, go, QStringLiteral("Heeler"));
    }
    AddDivisionRow(show, first, 1, 0.5);
    AddDivisionRow(show, first, 2, 1.0);
    AddDivisionRow(show, first, 3, 9999);
    AddDivisionRow(show, go2, 1, 9999);
    // The arguments after the event are the band's number, its value and its lowest and highest
    // handicap: 0 to 5 gives 2, and 6 to 10 gives 1. That is why looking up 7 further down returns
    // 1.
    AddBand(show, first, 1, 2, 0, 5);
    AddBand(show, first, 2, 1, 6, 10);
    for (int id = 1; id <= 3; ++id) AddEntryRow(show, first, id);
    AddEntryRow(show, go2, 4);

    clsEvent event;
    event.ShowId = show;
    event.EventId = first;
    event.GetEvent();
    EXPECT_EQ(event.EventName, QStringLiteral("Heading Go 1"));
    EXPECT_EQ(event.EventFormat, QStringLiteral("3D"));
    EXPECT_EQ(event.EventAmt, 45.5);
    EXPECT_TRUE(event.EventHandicaps);
    EXPECT_EQ(event.EventNoOfContestants, 2);
    EXPECT_EQ(event.AssocDesc, QStringLiteral("State Roping"));
    EXPECT_EQ(event.EntryCnt, 3); // a count of rows, not an upper index
    EXPECT_EQ(event.TotEntryCnt, 3);
    EXPECT_EQ(event.PositionCount, 1);
    EXPECT_EQ(event.Position(0), QStringLiteral("Header"));
    EXPECT_EQ(event.DivisionCount, 2);
    EXPECT_EQ(event.Division(2)->Division, 3);
    EXPECT_EQ(event.Division(2)->Split, 9999.0);
    EXPECT_EQ(event.HandiCap()->HandicapCnt, 1);
    EXPECT_EQ(event.HandiCap()->FindHandiCapVal(7), 1.0);

    ASSERT_EQ(event.GoCnt(), 1); // two gos; the average is not one
    // A go is loaded with its own entry count, positions and divisions, but its own gos are not
    // followed, so its GoCnt stays -1.
    auto second = event.Gos(0);
    EXPECT_EQ(second->EventId, go2);
    EXPECT_EQ(second->EventName, QStringLiteral("Heading Go 2"));
    EXPECT_EQ(second->EntryCnt, 1);
    EXPECT_EQ(second->PositionCount, 1);
    EXPECT_EQ(second->DivisionCount, 0);
    EXPECT_EQ(second->GoCnt(), -1);
    EXPECT_EQ(event.Gos(1)->EventId, go3);
    EXPECT_EQ(event.Gos(1)->PositionCount, -1);

    // The abbreviated load reads the few settings and the count and leaves the rest.
    Sql(QStringLiteral("delete from EventRoles"));
    // The stored texts and the handicap flag are changed so that a field which is read again can
    // be told from one that keeps its loaded value.
    Sql(QStringLiteral("update MemberAssoc set AssocDesc = 'Renamed'"));
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventName"), QStringLiteral("Renamed Go"), show, first);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventHandicaps"), 0, show, first);
    AddEntryRow(show, first, 5);
    event.GetAbbrevEvent();
    EXPECT_EQ(event.EventName, QStringLiteral("Renamed Go"));
    // The fourth entry shows up in EntryCnt only. TotEntryCnt keeps the 3 of the full load, so the
    // two differ after a short load.
    EXPECT_EQ(event.EntryCnt, 4);
    EXPECT_EQ(event.TotEntryCnt, 3);
    EXPECT_TRUE(event.EventHandicaps);
    EXPECT_EQ(event.AssocDesc, QStringLiteral("State Roping"));
    EXPECT_EQ(event.PositionCount, 1);
    EXPECT_EQ(event.GoCnt(), 1);
}

// A number or yes/no column holding empty text or null must read as zero or false, and the
// columns, lists and gos that belong to the same load must still arrive.
TEST_F(EventTest, AnEmptyAmountOrYesNoDoesNotEndTheLoad)
{
    SKIP_ON_SERVER("a server's number columns cannot hold empty text");
    const qint64 show = AddShow();
    const int id = AddEvent(show, QStringLiteral("Barrels"), QStringLiteral("Time"), 1);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventAmt"), QStringLiteral(""), show, id);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventHandicaps"), QStringLiteral(""), show, id);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventReceipt"), 1, show, id);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventNextNum"), 6, show, id);
    AddPositionRow(show, id, QStringLiteral("Rider"));
    AddDivisionRow(show, id, 1, 9999);
    AddBand(show, id, 1, 2, 0, 5);
    AddEntryRow(show, id, 1);
    const int go = AddEvent(show, QStringLiteral("Barrels Go 2"), QStringLiteral("Time"), 1);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), id, show, go);
    // The go gets a null amount where the main event has empty text, so both kinds of missing
    // value pass through one load.
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventAmt"), QVariant(), show, go);

    clsEvent event;
    event.ShowId = show;
    event.EventId = id;
    // Values other than the defaults are set beforehand, so the 0 and false expected below can
    // only come from the load and not from a field it skipped.
    event.EventAmt = 12;
    event.EventHandicaps = true;
    event.GetEvent();
    EXPECT_EQ(event.EventAmt, 0.0);
    EXPECT_FALSE(event.EventHandicaps);
    EXPECT_EQ(event.EventNextNum, 6);
    EXPECT_TRUE(event.EventReceipt);
    EXPECT_EQ(event.EntryCnt, 1);
    EXPECT_EQ(event.GoCnt(), 0);
    EXPECT_EQ(event.Gos(0)->EventName, QStringLiteral("Barrels Go 2"));
    EXPECT_EQ(event.PositionCount, 0);
    EXPECT_EQ(event.DivisionCount, 0);
    EXPECT_EQ(event.HandiCap()->HandicapCnt, 0);
}

// Gos are found by their EventGoId, so rows that point at each other or at themselves could send a
// load round without end. Loading must stop after one level.
TEST_F(EventTest, GoDataThatLoopsBackEnds)
{
    const qint64 show = AddShow();
    const int a = AddEvent(show, QStringLiteral("A"));
    const int b = AddEvent(show, QStringLiteral("B"));
    const int c = AddEvent(show, QStringLiteral("C"));
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), b, show, a); // a and b are each other's go
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), a, show, b);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), c, show, c); // c is its own go

    clsEvent first;
    first.ShowId = show;
    first.EventId = a;
    first.GetEvent();
    // Loading a finds b as its only go, and b's own list stays empty although a's row points back
    // at it.
    ASSERT_EQ(first.GoCnt(), 0);
    EXPECT_EQ(first.Gos(0)->EventId, b);
    EXPECT_EQ(first.Gos(0)->GoCnt(), -1);

    clsEvent self;
    self.ShowId = show;
    self.EventId = c;
    self.GetEvent();
    // An event that names itself as its go is left out of its own list, yet its other fields still
    // load.
    EXPECT_EQ(self.GoCnt(), -1);
    EXPECT_EQ(self.EventName, QStringLiteral("C"));
}

// Fills nearly every setting with a value other than its default, creates the event and loads it
// into a second object, so a column that is not written or not read shows up as a difference.
TEST_F(EventTest, CreateEventTakesTheNextIdAndOrderAndRoundTrips)
{
    Clock::Set(QDateTime(QDate(2026, 3, 14), QTime(8, 0)));
    const qint64 show = AddShow();
    // The highest id and the highest order sit in different rows, 9 in one and 4 in the other, so
    // each must be found on its own: the new event gets id 10 and order 5. The larger numbers in
    // the other show must not count.
    Insert(QStringLiteral("ShowEvents"), {{"RaceId", show}, {"EventId", 9}, {"EventName", "Old"}, {"EventOrder", 2}});
    Insert(QStringLiteral("ShowEvents"), {{"RaceId", show}, {"EventId", 3}, {"EventName", "Older"}, {"EventOrder", 4}});
    const qint64 other = AddShow(QStringLiteral("Other Show"));
    Insert(QStringLiteral("ShowEvents"), {{"RaceId", other}, {"EventId", 30}, {"EventOrder", 40}});

    clsEvent event;
    event.ShowId = show;
    // CreateEvent overwrites both this id and the date below it; the date comes from the fixed
    // clock.
    event.EventId = 77;
    event.EventDate = QStringLiteral("1/1/2000");
    // The apostrophe would end a quoted SQL text if the name were pasted into the statement
    // unescaped, so it has to come back unchanged.
    event.EventName = QStringLiteral("Dan's Roping");
    event.EventGoId = 3;
    event.EventStockReq = QStringLiteral("Contestant Horse");
    event.EventFormat = QStringLiteral("4D");
    event.EventAmt = 120.5;
    event.EventNoOfContestants = 2;
    event.EventRakeAfter = 3;
    event.EventCap = 9.5;
    event.EventNoOfJudge = 2;
    event.EventCategory = QStringLiteral("Open");
    event.EventSponsor = QStringLiteral("Feed & Seed");
    event.EventAssocId = 4;
    event.EventJudgeFormat = 1;
    event.EventHandicaps = true;
    event.EventAverage = true;
    event.EventSetSize = 5;
    event.EventLocked = true;
    event.EventNextValid = true;
    event.EventNextValidEach = true;
    event.EventNextAutoAdv = true;
    event.EventNextOK = true;
    event.EventNextNT = true;
    event.EventNextAll = true;
    event.EventNextTopPer = true;
    event.EventNextTopN = true;
    event.EventNextNum = 10;
    event.EventEntriesCnt = 60;
    event.EventCarryOver = 1;
    event.EventType = QStringLiteral("Roping");
    event.EventIndivCap = 5.5;
    event.setEventJudgeDiscard(1);
    event.EventNextDrawOrder = 3;
    event.EventNextHandicap = true;
    event.EventNextStock = true;
    event.EventNextPosition = true;
    event.EventNextTeam = true;
    event.EventEntryDraw = true;
    event.EventReceipt = true;
    event.EventDrawCreateDate = QStringLiteral("not written");
    event.AddPosition(QStringLiteral("Header"));
    event.AddPosition(QStringLiteral("Heeler"));
    for (int d = 1; d <= 4; ++d) {
        clsDivision division;
        division.Division = d;
        division.Split = d == 4 ? 9999 : d * 0.5;
        event.AddDivision(division);
    }
    // The bands are stored under event 99, which has no row in ShowEvents; AddHandicap takes them
    // from there, and CreateEvent then stores them under the new id.
    AddBand(show, 99, 1, 2, 0, 5);
    AddBand(show, 99, 2, 1, 6, 10);
    event.AddHandicap(show, 99);

    ASSERT_TRUE(event.CreateEvent());
    EXPECT_EQ(event.EventId, 10);
    EXPECT_EQ(event.EventOrder, 5);
    EXPECT_EQ(event.EventDate, QStringLiteral("2026-03-14"));

    clsEvent back;
    back.ShowId = show;
    back.EventId = 10;
    back.GetEvent();
    EXPECT_EQ(back.EventName, QStringLiteral("Dan's Roping"));
    EXPECT_EQ(back.EventDate, QStringLiteral("2026-03-14"));
    EXPECT_EQ(back.EventDrawCreateDate, QString());
    EXPECT_EQ(back.EventOrder, 5);
    EXPECT_EQ(back.EventGoId, 3);
    EXPECT_EQ(back.EventStockReq, event.EventStockReq);
    EXPECT_EQ(back.EventFormat, event.EventFormat);
    EXPECT_EQ(back.EventAmt, event.EventAmt);
    EXPECT_EQ(back.EventNoOfContestants, 2);
    EXPECT_EQ(back.EventRakeAfter, 3);
    EXPECT_EQ(back.EventCap, 9.5);
    EXPECT_EQ(back.EventNoOfJudge, 2);
    EXPECT_EQ(back.EventCategory, event.EventCategory);
    EXPECT_EQ(back.EventSponsor, event.EventSponsor);
    EXPECT_EQ(back.EventAssocId, 4);
    EXPECT_EQ(back.EventJudgeFormat, 1);
    EXPECT_EQ(back.EventSetSize, 5);
    EXPECT_EQ(back.EventNextNum, 10);
    EXPECT_EQ(back.EventEntriesCnt, 60);
    EXPECT_EQ(back.EventCarryOver, 1);
    EXPECT_EQ(back.EventType, event.EventType);
    EXPECT_EQ(back.EventIndivCap, 5.5);
    EXPECT_EQ(back.EventJudgeDiscard(), 1);
    EXPECT_EQ(back.EventNextDrawOrder, 3);
    // The index in the failure message is the place in this array, so its order is what tells
    // which flag was lost.
    const bool flags[] = {back.EventHandicaps, back.EventAverage, back.EventLocked, back.EventNextValid,
                          back.EventNextValidEach, back.EventNextAutoAdv, back.EventNextOK, back.EventNextNT,
                          back.EventNextAll, back.EventNextTopPer, back.EventNextTopN, back.EventNextHandicap,
                          back.EventNextStock, back.EventNextPosition, back.EventNextTeam, back.EventEntryDraw,
                          back.EventReceipt};
    for (size_t i = 0; i < std::size(flags); ++i) EXPECT_TRUE(flags[i]) << "flag " << i;
    EXPECT_EQ(back.PositionCount, 1);
    EXPECT_EQ(back.Position(1), QStringLiteral("Heeler"));
    ASSERT_EQ(back.DivisionCount, 3);
    EXPECT_EQ(back.Division(3)->Split, 9999.0);
    EXPECT_EQ(back.Division(1)->Split, 1.0);
    EXPECT_EQ(back.HandiCap()->HandicapCnt, 1);
    // 6 is the lower end of the second band, so the ends of a range belong to it.
    EXPECT_EQ(back.HandiCap()->FindHandiCapVal(6), 1.0);
}

// With ShowId 0 the call returns false before it touches the id or the date, so a failed create
// leaves the object as it was.
TEST_F(EventTest, CreateEventWithoutAShowWritesNothing)
{
    clsEvent event;
    event.EventName = QStringLiteral("Nowhere");
    EXPECT_FALSE(event.CreateEvent());
    EXPECT_EQ(event.EventId, 0);
    EXPECT_EQ(event.EventDate, QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ShowEvents")), 0);

    const qint64 show = AddShow();
    clsEvent first;
    first.ShowId = show;
    ASSERT_TRUE(first.CreateEvent());
    // A show without events starts both numbers at 1.
    EXPECT_EQ(first.EventId, 1);
    EXPECT_EQ(first.EventOrder, 1);
    // An event without positions, divisions or bands must add no rows to their tables; the three
    // counts are summed, so one stray row anywhere fails the check.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventRoles")) + Count(QStringLiteral("select count(*) from EventDivisions"))
                  + Count(QStringLiteral("select count(*) from EventHandicaps")),
              0);
}

// A clone takes over the settings and the lists but not the identity, the entries, the gos or the
// looked-up association text.
TEST_F(EventTest, CloneCopiesSettingsPositionsDivisionsAndStoredBands)
{
    const qint64 show = AddShow();
    const int id = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("3D"), 2);
    for (const char* p : {"Header", "Heeler"}) AddPositionRow(show, id, QString::fromLatin1(p));
    AddDivisionRow(show, id, 1, 0.5);
    AddDivisionRow(show, id, 2, 1.0);
    AddDivisionRow(show, id, 3, 9999);
    for (int band = 1; band <= 4; ++band) AddBand(show, id, band, band, band * 10, band * 10 + 9);
    AddEntryRow(show, id, 1);
    Insert(QStringLiteral("MemberAssoc"), {{"AssocId", 2}, {"AssocDesc", "State"}});
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventAssocId"), 2, show, id);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventDrawCreateDate"), QStringLiteral("2026-03-14 10:00:00"), show, id);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventLocked"), 1, show, id);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventNextTeam"), 1, show, id);

    clsEvent event;
    event.ShowId = show;
    event.EventId = id;
    event.GetEvent();
    // These two are given values so that the zeros expected in the copy show they were left
    // behind. The discard of 2.5 is held as 2 and copied as that.
    event.MemberId = 44;
    event.PerfEventId = 3;
    event.setEventJudgeDiscard(2.5);
    event.HandiCap()->HandicapCnt = 0; // the copy's bands come from the database, not from memory

    auto copy = event.Clone();
    ASSERT_TRUE(copy);
    // With no show of its own the copy cannot be created as it is: CreateEvent refuses ShowId 0,
    // so the caller has to set one first.
    EXPECT_EQ(copy->ShowId, 0);
    EXPECT_EQ(copy->EventId, 0);
    EXPECT_EQ(copy->EntryCnt, 0);
    EXPECT_EQ(copy->TotEntryCnt, 0);
    EXPECT_EQ(copy->AssocDesc, QString());
    EXPECT_EQ(copy->MemberId, 0);
    EXPECT_EQ(copy->PerfEventId, 0);
    // The loaded event had -1 here; the copy has the 0 of a new event, so its GoCnt says nothing
    // about gos.
    EXPECT_EQ(copy->GoCnt(), 0);
    EXPECT_EQ(copy->EventName, QStringLiteral("Team Roping"));
    EXPECT_EQ(copy->EventFormat, QStringLiteral("3D"));
    EXPECT_EQ(copy->EventAssocId, 2);
    EXPECT_EQ(copy->EventDrawCreateDate, QStringLiteral("2026-03-14 10:00:00"));
    EXPECT_TRUE(copy->EventLocked);
    EXPECT_TRUE(copy->EventNextTeam);
    EXPECT_EQ(copy->EventJudgeDiscard(), 2);
    EXPECT_EQ(copy->PositionCount, 1);
    EXPECT_EQ(copy->Position(0), QStringLiteral("Header"));
    ASSERT_EQ(copy->DivisionCount, 2);
    // The pointers must differ, or changing a split in the copy would change the source event too.
    EXPECT_NE(copy->Division(0), event.Division(0));
    EXPECT_EQ(copy->Division(1)->Split, 1.0);
    // Four stored bands give the upper index 3, although the count in memory was put to 0 above.
    // Cloning therefore needs the source's show and event ids to find the rows.
    EXPECT_EQ(copy->HandiCap()->HandicapCnt, 3);
}

TEST_F(EventTest, AssignDrawWritesOnlyTheDrawNumbers)
{
    const qint64 show = AddShow();
    const int id = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("Roping"), 2);
    HeldEvent event;
    event.ShowId = show;
    event.EventId = id;
    for (int drawId = 1; drawId <= 3; ++drawId) {
        // Every row starts with draw number 9 and with ranks, go ids and a handicap filled in, so
        // a statement that rewrote more than the draw number could be noticed.
        AddEntryRow(show, id, drawId, {{"DrawNumber", 9}, {"GoRaceId", show}, {"GoEventId", id}, {"GoEventDrawId", drawId},
                                       {"Rank1", 4}, {"Rank2", 2}, {"Handicap", 1.5}, {"DateEntered", "2026-03-14 10:00:00"}});
        auto entry = std::make_shared<clsEntry>();
        entry->ShowId = show;
        entry->EventId = id;
        entry->EventDrawId = 4 - drawId; // list order differs from the ids
        event.Hold(entry);
    }
    // Each entry is read by its three ids, which brings the stored go ids into memory; the search
    // by go draw id below works on them.
    for (int i = 0; i <= event.EntryCnt; ++i) event.Entry(i)->GetEntry();

    // Numbers follow the place in the list, starting at 1. The list holds ids 3, 2, 1, so id 3
    // draws 1 and id 1 draws 3, which is 4 minus the id.
    event.AssignDraw();
    Recordset rs = Sql(QStringLiteral("select EventDrawId, DrawNumber, GoRaceId, GoEventId, Rank1, Rank2, Handicap "
                                      "from EventDraw order by EventDrawId"));
    for (int drawId = 1; drawId <= 3; ++drawId, rs.MoveNext()) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(Values::ToInt(rs.Value(1)), 4 - drawId) << drawId; // list order: ids 3, 2, 1
        EXPECT_EQ(Values::ToLong(rs.Value(2)), show);
        EXPECT_EQ(Values::ToInt(rs.Value(3)), id);
        EXPECT_EQ(Values::ToInt(rs.Value(4)), 4);
        EXPECT_EQ(Values::ToInt(rs.Value(5)), 2);
        EXPECT_EQ(Values::Val(rs.Value(6)), 1.5);
    }
    EXPECT_EQ(event.Entry(0)->DrawNumber, 1);

    // Taking the draw back sets the number to 0 in the rows and in the held entries, and leaves
    // ranks and go ids alone.
    event.UnAssignDraw();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDraw where DrawNumber = 0")), 3);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDraw where Rank1 = 4 and GoEventId = ?"), {id}), 3);
    EXPECT_EQ(event.Entry(2)->DrawNumber, 0);

    // Both searches return a place in the list, not an id: id 2 is at index 1 and id 1 at index 2.
    // An id that is not held gives -1.
    EXPECT_EQ(event.SearchEventDrawIdEntry(2), 1);
    EXPECT_EQ(event.SearchGoEventDrawIdEntry(1), 2);
    EXPECT_EQ(event.SearchGoEventDrawIdEntry(8), -1);

    event.EventLocked = true;
    // The query after this reads the flag itself, so the expected 1 is the stored yes and not a
    // number of rows.
    event.UpdateEvent();
    EXPECT_EQ(Count(QStringLiteral("select EventLocked from ShowEvents where EventId = ?"), {id}), 1);
}

// Event id 0 stands for an event not yet stored. It must not be matched against EventGoId, where a
// top-level event may hold 0, or unrelated events of the show would be listed as its gos.
TEST_F(EventTest, AnEventWithoutAnIdHasNoGos)
{
    const qint64 show = AddShow();
    AddEvent(show, QStringLiteral("Top level"));
    clsEvent event;
    event.ShowId = show;
    event.GetEvent();
    EXPECT_EQ(event.GoCnt(), -1);
}
