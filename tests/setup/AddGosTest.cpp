/*
 * Checks how the setup page adds further gos and averages to an event. Each test types a count
 * into a form field, calls the button's handler and reads the result back from the database, in
 * places from the event list too. Gos and averages are both ShowEvents rows whose EventGoId is the
 * first go's id, and EventAverage tells them apart. The source rows have to be stored and the show
 * named as the last one before the page is opened.
 */
#include "SetupFixture.h"

namespace {

// A first go "Kid's Barrels" with two positions, a division, a handicap band and a go of its own.
class AddGosTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        show = AddShow();
        first = AddEvent(show, QStringLiteral("Kid's Barrels"));
        SetEvent(show, first, "EventStockReq", "Contestant Horse");
        SetEvent(show, first, "EventAmt", 25);
        AddPositionRow(show, first, QStringLiteral("Header"));
        AddPositionRow(show, first, QStringLiteral("Heeler"));
        // The source's positions get an amount other than 0, so the 0 expected in a new go shows
        // that the amount is reset and not copied.
        Sql("update EventRoles set Amount = 10 where RaceId = ?", {show});
        AddDivisionRow(show, first, 1, 0.5);
        AddBand(show, first, 1, 2.5, 0, 10);
        Module1::SetLastShow(show);
        Open();
    }
    void Show(int eventId)
    {
        // Looks the row up by the event's id each time, because creating gos rebuilds the list and
        // rows can move.
        logic->fpSpread1_Click(frmSetupLogic::ColName, events.FindRowByTag(frmSetupLogic::ColName, eventId));
    }
    // The first go's gos or averages, by name, in id order.
    QStringList Names(bool averages)
    {
        QStringList names;
        // Id order is the order of creation, which lets a test take last() as the newest.
        Recordset rs = Sql("select EventName from ShowEvents where RaceId = ? and EventGoId = ? and EventAverage = ? order by EventId",
                           {show, first, averages ? 1 : 0});
        for (; !rs.Eof(); rs.MoveNext()) names << Values::Text(rs.Value(0));
        return names;
    }
    int IdOf(const QString& name)
    {
        return Values::ToInt(Scalar("select EventId from ShowEvents where RaceId = ? and EventName = ?", {show, name}));
    }

    qint64 show = 0;
    int first = 0;
};

} // namespace

TEST_F(AddGosTest, GosAreNumberedAfterTheHighestAndCopyTheFirstGo)
{
    // The count is how many to add, not how many there should be. The first go stands as number 1,
    // so 2 gives Go 2 and Go 3.
    F().txtGoCnt = QStringLiteral("2");
    ASSERT_TRUE(logic->cmdCreateGo_Click());
    EXPECT_EQ(Names(false), (QStringList{"Kid's Barrels Go 2", "Kid's Barrels Go 3"}));

    const int go2 = IdOf("Kid's Barrels Go 2");
    struct Column {
        const char* name;
        QVariant value;
    };
    const Column expected[] = {
        {"EventGoId", first},       {"EventLocked", 1},     {"EventAverage", 0},      {"EventNextAll", 1},     {"EventNextAutoAdv", 0},
        {"EventNextDrawOrder", 3},  {"EventNextNT", 0},     {"EventNextNum", 0},      {"EventNextOK", 1},      {"EventNextTopN", 0},
        {"EventNextTopPer", 0},     {"EventNextValid", 1},  {"EventNextValidEach", 0}, {"EventNextStock", 1},  {"EventNextPosition", 1},
        {"EventNextTeam", 1},       {"EventNextHandicap", 0}, {"EventAmt", 25},       {"EventStockReq", "Contestant Horse"},
    };
    // Compared as text, because the database may hand back a number in another type than the int
    // written in the table.
    for (const Column& c : expected)
        EXPECT_EQ(Scalar(QStringLiteral("select ") + c.name + QStringLiteral(" from ShowEvents where RaceId = ? and EventId = ?"), {show, go2})
                      .toString(),
                  c.value.toString())
            << c.name;
    EXPECT_EQ(Count("EventSections", "ShowId = ? and EventId = ? and SectionName = 'Unassigned'", {show, go2}), 1);
    EXPECT_EQ(Count("EventRoles", "RaceId = ? and EventId = ? and Amount = 0", {show, go2}), 2);
    EXPECT_EQ(Count("EventDivisions", "RaceId = ? and EventId = ? and Division = 1", {show, go2}), 1);
    EXPECT_EQ(Count("EventHandicaps", "RaceId = ? and EventId = ? and Handicap = 2.5", {show, go2}), 1);

    // From one of its gos, a second press goes on after the highest number, under the first go.
    Show(go2);
    F().txtGoCnt = QStringLiteral("1");
    ASSERT_TRUE(logic->cmdCreateGo_Click());
    EXPECT_EQ(Names(false), (QStringList{"Kid's Barrels Go 2", "Kid's Barrels Go 3", "Kid's Barrels Go 4"}));
    // The list is rebuilt with the new go under its first go, the shown go still loaded.
    EXPECT_EQ(events.MaxRows(), 4);
    // The first go and its three gos fill rows 1 to 4, so the newest must be in row 4.
    EXPECT_EQ(events.TagValue(1, 4), IdOf("Kid's Barrels Go 4"));
    EXPECT_EQ(F().lblEventId, QString::number(go2));
}

TEST_F(AddGosTest, AGoTakesStockIntoItsKeyUnlessTheFirstGoHasNone)
{
    // Only the exact spelling "None" gives 0; "none" counts as a kind of stock and gives 1.
    for (auto [req, stock] : {std::pair{"None", 0}, {"none", 1}, {"Bull", 1}}) {
        SetEvent(show, first, "EventStockReq", req);
        // Removes the go of the pass before, so that the query below finds only the one made in
        // this pass.
        Sql("delete from ShowEvents where RaceId = ? and EventGoId = ?", {show, first});
        Open();
        F().txtGoCnt = QStringLiteral("1");
        ASSERT_TRUE(logic->cmdCreateGo_Click());
        EXPECT_EQ(Values::ToInt(Scalar("select EventNextStock from ShowEvents where RaceId = ? and EventGoId = ?", {show, first})), stock)
            << req;
    }
}

TEST_F(AddGosTest, AveragesAreNamedAfterTheFirstGoWithNoRotation)
{
    F().txtAverages = QStringLiteral("2");
    ASSERT_TRUE(logic->cmdAverages_Click());
    // The first average has no number and its name ends in a space; numbers start with the second.
    // One more after these two is therefore Avg 3.
    EXPECT_EQ(Names(true), (QStringList{"Kid's Barrels Avg ", "Kid's Barrels Avg 2"}));
    const int avg = IdOf("Kid's Barrels Avg ");
    // Unlike a go, an average starts unlocked and gets no section row.
    EXPECT_EQ(Values::ToInt(Scalar("select EventLocked from ShowEvents where RaceId = ? and EventId = ?", {show, avg})), 0);
    EXPECT_EQ(Values::ToInt(Scalar("select EventNextAll from ShowEvents where RaceId = ? and EventId = ?", {show, avg})), 1);
    EXPECT_EQ(Count("EventSections", "ShowId = ? and EventId = ?", {show, avg}), 0);

    F().txtAverages = QStringLiteral("1");
    ASSERT_TRUE(logic->cmdAverages_Click());
    EXPECT_EQ(Names(true).last(), QStringLiteral("Kid's Barrels Avg 3"));
    EXPECT_TRUE(Names(false).isEmpty());
}

TEST_F(AddGosTest, ACountThatIsNoNumberSaysSoAndCreatesNothing)
{
    const int before = events.MaxRows();
    // Several of these are numbers and are still refused: 40000 is past the 16-bit limit of 32767,
    // 4294967299 is 2^32 + 3 and would wrap to 3 in 32 bits, and -5, 2.5 and nan are no counts.
    for (const char* text : {"", "two", "40000", "-5", "4294967299", "nan", "2.5"}) {
        // Clears the messages of the text before, so that exactly two are left to compare.
        Ask::ClearScript();
        F().txtGoCnt = QLatin1String(text);
        EXPECT_FALSE(logic->cmdCreateGo_Click()) << text;
        F().txtAverages = QLatin1String(text);
        EXPECT_FALSE(logic->cmdAverages_Click()) << text;
        EXPECT_EQ(Ask::ShownMessages(),
                  (QStringList{"Enter the number of gos to create.", "Enter the number of averages to create."}))
            << text;
    }
    F().txtGoCnt = QStringLiteral("0");
    EXPECT_TRUE(logic->cmdCreateGo_Click()); // nothing to create; the list is rebuilt
    EXPECT_EQ(Count("ShowEvents", "RaceId = ?", {show}), 1);
    EXPECT_EQ(events.MaxRows(), before);
}

TEST_F(AddGosTest, ARefusedInsertHalfWayCreatesNone)
{
    ExpectSqlFailures();
    // With ids handed out in sequence, the first new go is first + 1 and its section is accepted;
    // the second is refused. The failure thus comes after one go is already written, and that one
    // must vanish too.
    RefuseWrites("EventSections", "insert", "new.EventId > " + QString::number(first + 1));
    Ask::ClearScript();
    F().txtGoCnt = QStringLiteral("3");
    EXPECT_FALSE(logic->cmdCreateGo_Click());
    EXPECT_EQ(Count("ShowEvents", "RaceId = ?", {show}), 1);
    EXPECT_EQ(Count("EventSections", "ShowId = ? and EventId <> ?", {show, first}), 0);
    EXPECT_EQ(Count("EventRoles", "RaceId = ? and EventId <> ?", {show, first}), 0);
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
}
