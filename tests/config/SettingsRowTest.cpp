// The settings row as the configuration page loads and edits it, and this computer's output folder.
#include "ConfigFixture.h"

#include "core/StatusPanels.h"
#include "platform/Settings.h"
#include "support/Said.h"

#include <QDir>

namespace {

using SettingsRowTest = ConfigTest;

// Load runs twice: the first call finds the table empty and adds the row, the second must find
// that row and add no other, so the count stays at 1.
TEST_F(SettingsRowTest, AnEmptySettingsTableGainsOneCorvaneRow)
{
    Sql("delete from ShowConfig");
    // The global is cleared along with the table, so a venue name still held in memory cannot
    // stand in for the deleted one.
    Module1::VenueName.clear();
    Load();
    EXPECT_EQ(Scalar("select count(*) from ShowConfig").toInt(), 1);
    EXPECT_EQ(Stored("ArenaName"), "Corvane");
    // The page shows what it read before the row was made.
    EXPECT_EQ(F().txtArenaName, "");
    EXPECT_FALSE(F().chkAudit || F().chkMailing || F().chkTripleCheck);
    Load();
    EXPECT_EQ(Scalar("select count(*) from ShowConfig").toInt(), 1);
}

// With more than one row, reading and writing differ: the load ends up with the values of the last
// row, while an edit reaches both rows, so they agree on the edited column afterwards.
TEST_F(SettingsRowTest, WithTwoRowsTheLastShowsAndAnEditChangesBoth)
{
    // This runs before the insert, so the values land only in the row already there. Address and
    // audit flag differ from those of the second row, and a load that took the first row would
    // fail the checks.
    Sql("update ShowConfig set AssocUploadEmail = 'first@x.org', ResultsAudit = 0");
    Sql("insert into ShowConfig (AssocUploadEmail, ResultsAudit, PrintMail) values ('last@x.org', 1, 1)");
    Load();
    EXPECT_EQ(F().txtAssocRecip, "last@x.org");
    EXPECT_TRUE(F().chkAudit);
    EXPECT_TRUE(F().chkMailing);
    // The insert names no TripleCheck, so this also shows that a column left out of a new row
    // reads as an unticked box.
    EXPECT_FALSE(F().chkTripleCheck);

    F().txtAssocRecip = "  office@arena.org ";
    EXPECT_TRUE(logic->txtAssocRecip_LostFocus());
    F().chkTripleCheck = true;
    EXPECT_TRUE(logic->chkTripleCheck_Click());
    Recordset rs = Sql("select AssocUploadEmail, TripleCheck from ShowConfig");
    int rows = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++rows) {
        EXPECT_EQ(rs.Text(0), "office@arena.org");
        EXPECT_EQ(rs.IntValue(1), 1);
    }
    // Without this count an empty result would skip the loop and pass with nothing checked.
    EXPECT_EQ(rows, 2);
}

// The page is loaded once, so each name replaces the one the case before it stored. Even the empty
// name counts as a change after "Red Barn". The apostrophes must reach the row unaltered, and row,
// caption and global all take the trimmed text.
TEST_F(SettingsRowTest, TheVenueNameSetsTheCaptionAfterItIsStored)
{
    const struct {
        const char* typed;
        const char* stored;
        const char* caption;
    } cases[] = {
        {"O'Neil's Arena", "O'Neil's Arena", "Corvane for O'Neil's Arena"},
        {"  Red Barn  ", "Red Barn", "Corvane for Red Barn"},
        {"", "", "Corvane for "},
    };
    Load();
    for (const auto& c : cases) {
        F().txtArenaName = QString::fromUtf8(c.typed);
        EXPECT_TRUE(logic->txtArenaName_LostFocus()) << c.typed;
        EXPECT_EQ(Stored("ArenaName"), c.stored);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(Module1::VenueName, c.stored);
    }
    // Leaving the box unchanged writes nothing.
    caption.clear();
    // The box still holds the last case's empty text, which equals the stored name. The caption
    // was emptied first, so a handler that set it again would show up as "Corvane for ".
    EXPECT_FALSE(logic->txtArenaName_LostFocus());
    EXPECT_EQ(caption, "");
}

// A write that cannot be made must leave no half-changed state: each handler returns false and
// shows one message, and row, globals and boxes all end with the old values.
TEST_F(SettingsRowTest, ARefusedWriteSaysWhyAndKeepsTheStoredValues)
{
    Sql("update ShowConfig set ArenaName = 'Old Arena', StartMonth = 3");
    // The SQL above changes the row behind the globals' back. They are read again here, or the
    // later checks for "Old Arena" and 3 would compare against older values.
    Module1::LoadShowConfig();
    Load();
    // The lock is taken after both loads, so the two messages come from the two edits and not from
    // loading.
    HoldWriteLock();
    F().txtArenaName = "New Arena";
    EXPECT_FALSE(logic->txtArenaName_LostFocus());
    F().mskMonth = "5";
    EXPECT_FALSE(logic->mskMonth_LostFocus());
    EXPECT_EQ(Ask::ShownMessages(), QStringList({Said::Busy, Said::Busy}));
    EXPECT_EQ(caption, "");
    EXPECT_EQ(Module1::VenueName, "Old Arena");
    EXPECT_EQ(Module1::StartMonth, 3);
    EXPECT_EQ(F().txtArenaName, "Old Arena");
    EXPECT_EQ(F().mskMonth, "3");
    ReleaseWriteLock();
    EXPECT_EQ(Stored("ArenaName"), "Old Arena");
}

// The month must be 1 to 12, and the day must fit the month in the box, with February allowed 29.
// An unusable month is reported even when the day box is the one left. For "2" then "30" the month
// is stored and the day refused, which leaves 2 and 1. For "4" and "31" with the month box not
// left, the limit is 30 although the stored January has 31 days, so 1 and 1 stay.
TEST_F(SettingsRowTest, TheSeasonStartTakesOnlyADayOfItsMonth)
{
    const struct {
        const char* month;
        bool leaveMonth;
        const char* day; // nullptr: the day box is not left
        const char* message;
        int storedMonth, storedDay;
    } cases[] = {
        {"13", true, nullptr, "Please enter a number between 1 and 12", 1, 1},
        {"0", true, nullptr, "Please enter a number between 1 and 12", 1, 1},
        {"", true, nullptr, "Please enter a number between 1 and 12", 1, 1},
        {"", false, "5", "Please enter a number between 1 and 12", 1, 1},
        {"2", true, "30", "Please enter a number between 1 and 29", 2, 1},
        {"4", false, "31", "Please enter a number between 1 and 30", 1, 1}, // the box's month, not the stored one
        {"4", true, "0", "Please enter a number between 1 and 30", 4, 1},
        {"2", true, "29", nullptr, 2, 29},
        {"12", true, "31", nullptr, 12, 31},
    };
    for (const auto& c : cases) {
        // Each case starts again from month 1 and day 1, so a stored 1 after a message means the
        // refused value was not written.
        Sql("update ShowConfig set StartMonth = 1, StartDay = 1");
        Module1::LoadShowConfig();
        Load();
        Ask::ClearScript();
        F().mskMonth = QLatin1String(c.month);
        if (c.leaveMonth) logic->mskMonth_LostFocus();
        if (c.day) {
            F().mskDay = QLatin1String(c.day);
            logic->mskDay_LostFocus();
        }
        // The day is a null pointer in some cases; GoogleTest prints a null pointer in a message
        // as "(null)".
        EXPECT_EQ(Ask::ShownMessages(), c.message ? QStringList{QLatin1String(c.message)} : QStringList()) << c.month << "/" << c.day;
        EXPECT_EQ(Scalar("select StartMonth from ShowConfig").toInt(), c.storedMonth) << c.month;
        EXPECT_EQ(Scalar("select StartDay from ShowConfig").toInt(), c.storedDay) << c.month;
        EXPECT_EQ(Module1::StartMonth, c.storedMonth);
        EXPECT_EQ(Module1::StartDay, c.storedDay);
        EXPECT_EQ(F().mskMonth, QLatin1String(c.month)) << "the box keeps what was typed";
    }
}

// The folder is kept through Settings and not in the ShowConfig row, so the checks compare the
// setting, the global and the page with one another.
TEST_F(SettingsRowTest, TheOutputFolderIsStoredForThisComputer)
{
    // None stored: the default is stored and shown.
    Load();
    // The default is read back instead of being written out here, so the test does not depend on
    // one machine's path.
    const QString fallback = Settings::Get("OutputFile", "Path");
    EXPECT_FALSE(fallback.isEmpty());
    EXPECT_EQ(F().Dir1, fallback);
    EXPECT_EQ(Module1::OutputPath, fallback);

    // The space in the folder name checks that the path is kept whole on its way through the
    // chooser, the setting and the status panel.
    const QString chosen = Folder() + "/out put";
    ASSERT_TRUE(QDir().mkpath(chosen));
    Ask::PushText(chosen);
    // This click uses up the one queued answer. The later click finds none queued, which is how
    // the cancelled chooser is played.
    logic->cmdDir1_Click();
    EXPECT_EQ(Settings::Get("OutputFile", "Path"), chosen);
    EXPECT_EQ(Module1::OutputPath, chosen);
    EXPECT_EQ(StatusPanels::Text(2).trimmed(), "Output Path: " + chosen);

    // A cancelled chooser changes nothing; a reload shows the stored folder.
    logic->cmdDir1_Click();
    Load();
    EXPECT_EQ(F().Dir1, chosen);
}

} // namespace
