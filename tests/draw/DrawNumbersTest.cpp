// Numbers typed past their range or no number at all, in the draw screen's boxes: refused with what
// the box takes and nothing written, or the value stored.
#include "DrawFixture.h"

namespace {

// Four entries whose draw number and entry number both equal their id, in a locked event. Any swap
// or team assignment that slipped through would break that equality, so one snapshot of the rows
// is enough to detect it.
class DrawNumbersTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Barrels");
        for (int id = 1; id <= 4; ++id) AddEntry(show, event, id, {{"DrawNumber", id}, {"EntryNumber", QString::number(id)}});
        Set(show, event, "EventLocked", 1);
        Load(show, event);
    }
    // Reads the stored rows, not the sheet, as "id:draw/entry" texts in id order; right after
    // SetUp the third is "3:3/3".
    QStringList Draws()
    {
        QStringList out;
        Recordset rs = Sql("select EventDrawId, DrawNumber, EntryNumber from EventDraw where RaceId = ? and EventId = ? order by EventDrawId",
                           {show, event});
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Text(0) + ":" + rs.Text(1) + "/" + rs.Text(2);
        return out;
    }
    qint64 show = 0;
    int event = 0;
};

// Each text breaks a conversion in its own way: 4294967299 is 2^32 + 3, so cut to 32 bits it
// becomes 3, a draw number that exists here; 2147483648 and -2147483649 lie one past either end of
// an int; 1e400 overflows a double; 2.5 is a number but not a whole one.
const char* const kHostile[] = {"4294967299", "2147483648", "-2147483649", "1e400", "nan", "inf", "99999999999", "abc", "", "2.5"};

TEST_F(DrawNumbersTest, TheSetSizeTakesASmallintAndRefusesTheRestShowingTheStoredSize)
{
    // A stored size must exist first, since a refusal is expected to put it back in the box.
    F().txtSetSize = "6";
    ASSERT_TRUE(logic->txtSetSize_LostFocus().Ok);
    // These three fit an int but not the range 0 to 32767, so an int check alone would let them
    // through.
    QStringList texts{"40000", "32768", "-5"};
    for (const char* t : kHostile) texts << t;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        Ask::ClearScript();
        F().txtSetSize = text;
        EXPECT_TRUE(logic->txtSetSize_LostFocus().Skipped);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"Set Size takes a whole number from 0 to 32767."});
        EXPECT_EQ(F().txtSetSize, "6");
        EXPECT_EQ(logic->GetSetSize(show, event), 6);
    }
    // The upper limit itself is still accepted; 32768 above is the first value refused.
    F().txtSetSize = "32767";
    EXPECT_TRUE(logic->txtSetSize_LostFocus().Ok);
    EXPECT_EQ(logic->GetSetSize(show, event), 32767);
}

TEST_F(DrawNumbersTest, SwapAndTeamBoxesRefuseNumbersPastTheirRange)
{
    const QStringList before = Draws();
    for (const char* t : kHostile) {
        const QString text = QString::fromLatin1(t);
        SCOPED_TRACE(text.toStdString());
        // Swap From of 4294967299 once swapped the entries drawn 3 and 4.
        Ask::ClearScript();
        // One box is bad and the other holds a real draw number, so the refusal can only come from
        // the bad one; the second half turns the boxes round.
        F().txtFrom = text;
        F().txtTo = "4";
        EXPECT_TRUE(logic->cmdSwap_Click().Skipped);
        EXPECT_EQ(Ask::ShownMessages().size(), 1);
        Ask::ClearScript();
        F().txtFrom = "3";
        F().txtTo = text;
        EXPECT_TRUE(logic->cmdSwap_Click().Skipped);
        EXPECT_EQ(Ask::ShownMessages().size(), 1);
        // Team # and its Draw #: refused before the question.
        Ask::ClearScript();
        F().txtTeamNo = text;
        F().txtEntryId = "3";
        EXPECT_TRUE(logic->cmdAssignTeamNo_Click().Skipped);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"The Team # must be a whole number."});
        Ask::ClearScript();
        // With a good Team # the message has to be the one about the Draw #.
        F().txtTeamNo = "9";
        F().txtEntryId = text;
        EXPECT_TRUE(logic->cmdAssignTeamNo_Click().Skipped);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"The Draw # must be a whole number."});
        // Compared after all four attempts with this text, so a write by any of them fails under
        // its trace.
        EXPECT_EQ(Draws(), before);
    }
}

} // namespace
