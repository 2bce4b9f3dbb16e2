// Counts typed on the Show Entry screen past their range or no number: refused with what the box
// takes and nothing added, or the count used.
#include "EntryFixture.h"

namespace {

class EntryNumbersTest : public RopingEntryTest {
protected:
    int Entries(int pickDraw) { return Count("EventDraw", "RaceId = ? and EventId = ? and PickDraw = ?", {show, event, pickDraw}); }
};

const char* const kRefused[] = {"4294967299", "2147483648", "-2147483649", "1e400", "nan", "inf", "99999999999", "-5", "abc", "", "2.5"};

TEST_F(EntryNumbersTest, NumberOfEntriesRefusesWhatIsNoCountAndSaysWhatItTakes)
{
    for (const char* t : kRefused) {
        SCOPED_TRACE(t);
        Ask::ClearScript();
        Choose(0, header);
        Choose(1, heeler);
        F().txtNoOfEntries = QString::fromLatin1(t);
        EXPECT_TRUE(logic->cmdAdd_Click().Skipped);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"# of entries takes a whole number from 0 to 2147483647."});
        EXPECT_EQ(F().txtNoOfEntries, QString::fromLatin1(t)); // the panel keeps its values
        EXPECT_EQ(Entries(1) + Entries(2), 0);
    }
    F().txtNoOfEntries = " 2 ";
    Ask::PushAnswer(Ask::Answer::Yes); // the second pass is a duplicate of the first
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);
    EXPECT_EQ(Entries(1), 2);
}

TEST_F(EntryNumbersTest, NumberOfDrawsRefusesWhatIsNoCountBeforeAnythingIsWritten)
{
    for (const char* t : kRefused) {
        if (!*t) continue; // an empty box asks for no draws
        SCOPED_TRACE(t);
        Ask::ClearScript();
        Choose(0, header);
        Choose(1, heeler);
        F().roper[0].txtDraw = QString::fromLatin1(t);
        F().roper[1].txtDraw = QStringLiteral("1");
        EXPECT_TRUE(logic->cmdAddRoper_Click().Skipped);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"# of Draws takes a whole number from 0 to 2147483647."});
        EXPECT_EQ(Entries(1) + Entries(2), 0);
    }
    Ask::ClearScript();
    Choose(0, header);
    Choose(1, heeler);
    F().roper[0].txtDraw = QStringLiteral("2");
    F().roper[1].txtDraw = QString();
    EXPECT_TRUE(logic->cmdAddRoper_Click().Ok);
    EXPECT_EQ(Entries(1), 1);
    EXPECT_EQ(Entries(2), 2);
}

} // namespace
