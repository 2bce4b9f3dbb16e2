/*
 * Runs Module1's upgrade and settings load against a show database and reads back what they leave.
 * While ShowConfig.SectionUpdate is 0, OpenDatabase gives events without a rotation one of their
 * own, then sets the flag to 1. The upgrade tests therefore fill the tables and reset the flag
 * before they open. The last test calls LoadShowConfig directly and checks the static values it
 * fills.
 */
#include "core/Module1.h"
#include "support/ShowDb.h"

using UpgradeTest = ShowDbTest;

TEST_F(UpgradeTest, EventsWithoutRotationsGetGroup1AndTheFlagIsSet)
{
    const qint64 show = AddShow();
    const int bare = AddEvent(show, QStringLiteral("Barrels"));
    const int withRotation = AddEvent(show, QStringLiteral("Poles"));
    Sql(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder, DrawLocked) "
                       "values (?, ?, 3, 'Mine', 5, 2, 0)"), {show, withRotation});
    // Entry ids stay distinct across events: event 1 gets 11 and 12, event 2 gets 21 and 22. All
    // start in section 0, so a move to section 1 shows.
    for (int e : {bare, withRotation})
        for (int id : {1, 2})
            Sql(QStringLiteral("insert into EventDraw (EventDrawId, RaceId, EventId, SectionId) values (?, ?, ?, 0)"), {e * 10 + id, show, e});
    Sql(QStringLiteral("update ShowConfig set SectionUpdate = 0"));

    ASSERT_TRUE(Module1::OpenDatabase());

    Recordset rs = Sql(QStringLiteral("select EventId, SectionId, SectionName, SectionCount, SectionOrder, DrawLocked "
                                      "from EventSections where ShowId = ? order by EventId"), {show});
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Value(0).toInt(), bare);
    EXPECT_EQ(rs.Value(1).toInt(), 1);
    EXPECT_EQ(rs.Text(2), QStringLiteral("Group1"));
    EXPECT_EQ(rs.Value(3).toInt(), 0);
    EXPECT_EQ(rs.Value(4).toInt(), 1);
    EXPECT_EQ(rs.Value(5).toInt(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.Text(2), QStringLiteral("Mine")); // an event that had one is untouched
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDraw where EventId = ? and SectionId = 1"), {bare}).toInt(), 2);
    // Entries move only with an event the upgrade gave a group: these stay at 0 although their
    // event's one section is 3.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDraw where EventId = ? and SectionId = 0"), {withRotation}).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select SectionUpdate from ShowConfig")).toInt(), 1);

    // Done once: a later event without a rotation is not given one.
    AddEvent(show, QStringLiteral("Flags"));
    ASSERT_TRUE(Module1::OpenDatabase());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventSections")).toInt(), 2);
}

TEST_F(UpgradeTest, AnUpgradeThatFailsIsNotMarkedDone)
{
    const qint64 show = AddShow();
    // The event has no rotation, so the upgrade must insert one and meets the trigger.
    AddEvent(show);
    Sql(QStringLiteral("update ShowConfig set SectionUpdate = 0"));
    // Another workstation's trigger refuses the rotation row.
    RefuseWrites(QStringLiteral("EventSections"), QStringLiteral("insert"));
    ExpectSqlFailures();
    // The open still succeeds, and the flag left at 0 lets a later open try the upgrade again.
    ASSERT_TRUE(Module1::OpenDatabase());
    EXPECT_EQ(Scalar(QStringLiteral("select SectionUpdate from ShowConfig")).toInt(), 0);
}

TEST_F(UpgradeTest, SettingsRowIntoGlobals)
{
    // Covers the conversions: a null month loads as 0, the text "15" as the number 15, and 1 as
    // true.
    Sql(QStringLiteral("update ShowConfig set ArenaName = ?, StartMonth = null, StartDay = ?, Login = 1"),
        {QStringLiteral("Lazy K"), QStringLiteral("15")});
    Module1::LoadShowConfig();
    EXPECT_EQ(Module1::VenueName, QStringLiteral("Lazy K"));
    EXPECT_EQ(Module1::StartMonth, 0);
    EXPECT_EQ(Module1::StartDay, 15);
    EXPECT_TRUE(Module1::Login);
    EXPECT_EQ(Module1::ComBaud, QStringLiteral("1200"));
    EXPECT_EQ(Module1::ComParity, QStringLiteral("O"));
    // With two rows the one read last wins.
    Sql(QStringLiteral("insert into ShowConfig (ArenaName) values (?)"), {QStringLiteral("Second")});
    Module1::LoadShowConfig();
    EXPECT_EQ(Module1::VenueName, QStringLiteral("Second"));
}
