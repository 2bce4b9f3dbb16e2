// The timer options: loaded from the globals, stored five codes at a time, read back into the globals.
#include "ConfigFixture.h"
#include "support/Said.h"

namespace {

using TimerSettingsTest = ConfigTest;

// The codes come in the order port, baud, word, parity, stop, as in "2,9600,8,N,1". The case table
// below lists parity before word, so the two orders must not be mixed up.
QString Row()
{
    Recordset rs = Module1::ExecSql("select ComPort, ComBaud, ComWord, ComParity, ComStop from ShowConfig");
    QStringList out;
    for (int i = 0; i < 5; ++i) out << rs.Text(i);
    return out.join(',');
}

// A code that matches an option selects it. A baud rate without an option, 19200 or an empty one,
// selects "Other" and goes into the text box. The other four have no such box: port 7, parity X,
// word 9 and stop 3 leave their groups with nothing selected.
TEST_F(TimerSettingsTest, StoredCodesSelectTheirOptions)
{
    const struct {
        const char *port, *baud, *parity, *word, *stop;
        const char *optPort, *optBaud, *txtOther, *optParity, *optWord, *optStop;
    } cases[] = {
        {"2", "9600", "N", "8", "1", "2", "9600", "", "N", "8", "1"},
        {"1", "19200", "E", "7", "2", "1", "Other", "19200", "E", "7", "2"},
        {"7", "1200", "X", "9", "3", "", "1200", "", "", "", ""},
        {"/dev/ttyUSB0", "", "O", "8", "1", "", "Other", "", "O", "8", "1"},
    };
    for (const auto& c : cases) {
        Sql("update ShowConfig set ComPort = ?, ComBaud = ?, ComParity = ?, ComWord = ?, ComStop = ?",
            {c.port, c.baud, c.parity, c.word, c.stop});
        // The page fills its options from the globals, so these must be read from the row before
        // the page is loaded.
        Module1::LoadShowConfig();
        Load();
        EXPECT_EQ(F().optPort, c.optPort) << c.port;
        EXPECT_EQ(F().optBaud, c.optBaud) << c.baud;
        EXPECT_EQ(F().txtOther, c.txtOther) << c.baud;
        EXPECT_EQ(F().optParity, c.optParity);
        EXPECT_EQ(F().optWord, c.optWord);
        EXPECT_EQ(F().optStop, c.optStop);
    }
    EXPECT_EQ(Row(), "/dev/ttyUSB0,,8,O,1") << "loading writes nothing back";
}

TEST_F(TimerSettingsTest, AClickStoresAllFiveCodesAndTheGlobalsFollow)
{
    // The row and the global get different venue names on purpose. The click changes a timer code
    // alone, so a venue name that turns to "Row Arena" shows that the whole row was read again.
    Sql("update ShowConfig set ComPort = '2', ComBaud = '9600', ComWord = '8', ComParity = 'N', ComStop = '1', ArenaName = 'Row Arena'");
    Module1::LoadShowConfig();
    Module1::VenueName = "Global Arena";
    Load();
    F().optParity = "O";
    EXPECT_TRUE(logic->opt_Click());
    EXPECT_EQ(Row(), "2,9600,8,O,1");
    EXPECT_EQ(Module1::ComParity, "O");
    EXPECT_EQ(Module1::VenueName, "Row Arena") << "the globals are read back from the row";

    // "Other" stores nothing until its box is left with a change.
    F().optBaud = "Other";
    F().txtOther = "";
    EXPECT_FALSE(logic->txtOther_LostFocus());
    EXPECT_EQ(Row(), "2,9600,8,O,1");
    F().txtOther = "4800";
    EXPECT_TRUE(logic->txtOther_LostFocus());
    // The typed rate takes the place of 9600 in both the row and the global, while the other four
    // codes keep their values.
    EXPECT_EQ(Row(), "2,4800,8,O,1");
    EXPECT_EQ(Module1::ComBaud, "4800");
}

// Port 7 leaves the port group with no selection. A save started by another option must not write
// that empty selection over the port, or the click on the stop option would lose the 7.
TEST_F(TimerSettingsTest, APortNoOptionHasStaysStored)
{
    Sql("update ShowConfig set ComPort = '7'");
    Module1::LoadShowConfig();
    Load();
    F().optStop = "2";
    EXPECT_TRUE(logic->opt_Click());
    EXPECT_EQ(Scalar("select ComPort from ShowConfig").toString(), "7");
    EXPECT_EQ(F().optPort, "");
}

TEST_F(TimerSettingsTest, ARefusedSaveShowsTheStoredOptionsAgain)
{
    Sql("update ShowConfig set ComPort = '1', ComBaud = '1200', ComWord = '8', ComParity = 'O', ComStop = '1'");
    Module1::LoadShowConfig();
    Load();
    HoldWriteLock();
    F().optPort = "3";
    EXPECT_FALSE(logic->opt_Click());
    EXPECT_EQ(Ask::ShownMessages(), QStringList{Said::Busy});
    // The refused choice of 3 is taken back on the page, so the options again show what is stored
    // and in use.
    EXPECT_EQ(F().optPort, "1");
    EXPECT_EQ(Module1::ComPort, "1");
    ReleaseWriteLock();
    EXPECT_EQ(Row(), "1,1200,8,O,1");
}

// The labels are a copy of TimerPortOk made at load and at save. Changing the flag alone leaves
// "Error" standing, and the save started by the word option brings "OK". lblCommStatus runs the
// other way round: true goes with the error.
TEST_F(TimerSettingsTest, TheStatusIsTheRunPagesLastAttempt)
{
    Load();
    EXPECT_EQ(F().lblCommOK, "Error");
    EXPECT_TRUE(F().lblCommStatus);
    Module1::TimerPortOk = true;
    EXPECT_EQ(F().lblCommOK, "Error") << "shown again only on load or save";
    F().optWord = "7";
    logic->opt_Click();
    EXPECT_EQ(F().lblCommOK, "OK");
    EXPECT_FALSE(F().lblCommStatus);
}

} // namespace
