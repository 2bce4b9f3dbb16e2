/*
 * Runs the logic behind an event's division form without a window and checks what it stores, shows
 * and asks. The fixture gives one show one event in format 2D with two division rows. A test
 * builds the logic on the show and event ids, calls Form_Load, fills the public fields and calls
 * the handlers as a form would. Results are read back from the database, and messages from the Ask
 * script.
 */
#include "SetupFixture.h"

#include "setup/frmEventDivisionLogic.h"

namespace {

class EventDivisionTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        show = AddShow();
        ev = AddEvent(show, QStringLiteral("Barrels"), QStringLiteral("2D"));
        AddDivisionRow(show, ev, 1, 16);
        AddDivisionRow(show, ev, 2, 9999);
        // Cleared last, so that a test's message count starts at zero.
        Ask::ClearScript();
    }
    QStringList Rows()
    {
        QStringList rows;
        // Sorted by division so the list compares in a fixed order; a row with division 1 and
        // split 16 reads "1=16".
        Recordset rs = Sql("select Division, Split from EventDivisions where RaceId = ? and EventId = ? order by Division", {show, ev});
        for (; !rs.Eof(); rs.MoveNext()) rows << QString::number(Values::ToInt(rs.Value(0))) + "=" + QString::number(Values::Val(rs.Value(1)));
        return rows;
    }
    QString Format() { return Values::Text(Scalar("select EventFormat from ShowEvents where RaceId = ? and EventId = ?", {show, ev})); }
    qint64 show = 0;
    int ev = 0;
};

} // namespace

TEST_F(EventDivisionTest, OkReplacesTheRowsAndTheFormat)
{
    struct Case {
        const char* number;
        QStringList splits;
        bool stored;
        QStringList rows;
        const char* format;
    };
    const QStringList before{"1=16", "2=9999"};
    // One more division is stored than splits are typed, because the last one gets 9999: "3" with
    // 0.5 and 1 gives three rows.
    const Case cases[] = {
        {"3", {"0.5", "1"}, true, {"1=0.5", "2=1", "3=9999"}, "3D"},
        {"1", {}, true, {"1=9999"}, "1D"},
        {"0", {}, false, before, "2D"},
        {"10", {}, false, before, "2D"},
        {"", {}, false, before, "2D"},
        {"3", {"0.5", "fast"}, false, before, "2D"},
    };
    for (const Case& c : cases) {
        // An accepted case replaces the rows and the format, so each round puts both back first.
        Sql("delete from EventDivisions where RaceId = ?", {show});
        AddDivisionRow(show, ev, 1, 16);
        AddDivisionRow(show, ev, 2, 9999);
        SetEvent(show, ev, "EventFormat", "2D");
        Ask::ClearScript();
        frmEventDivisionLogic logic(show, ev);
        logic.Form_Load();
        logic.mskDivision = QLatin1String(c.number);
        // txtD counts from 0, so txtD[0] is the split of division 1.
        for (int i = 0; i < c.splits.size(); ++i) logic.txtD[static_cast<size_t>(i)] = c.splits[i];
        EXPECT_EQ(static_cast<bool>(logic.cmdOk_Click()), c.stored) << c.number;
        EXPECT_EQ(Rows(), c.rows) << c.number;
        EXPECT_EQ(Format(), QLatin1String(c.format)) << c.number;
        // After a refusal Divisions() stays 0, even where a number such as 10 was typed.
        EXPECT_EQ(logic.Divisions(), c.stored ? QString(c.number).toInt() : 0) << c.number;
        EXPECT_EQ(Ask::ShownMessages().size(), c.stored ? 0 : 1) << c.number; // a refusal says why
    }
}

TEST_F(EventDivisionTest, SplitsThatDoNotRiseAreStoredAsTypedOnlyAfterAYes)
{
    for (Ask::Answer answer : {Ask::Answer::No, Ask::Answer::Yes}) {
        Ask::ClearScript();
        Ask::PushAnswer(answer);
        frmEventDivisionLogic logic(show, ev);
        logic.Form_Load();
        logic.mskDivision = "4";
        // 18 is not above 20, and the blank third box counts as 0, which is not above 18, so 2D
        // and 3D are named. 4D is the last division and has no box.
        logic.txtD = {"20", "18", "", "", "", "", "", ""};
        const bool stored = static_cast<bool>(logic.cmdOk_Click());
        EXPECT_EQ(stored, answer == Ask::Answer::Yes);
        EXPECT_EQ(Ask::ShownMessages(),
                  QStringList{"The splits of 2D, 3D do not rise above the division before them. Store them as typed?"});
    }
    EXPECT_EQ(Rows(), (QStringList{"1=20", "2=18", "3=0", "4=9999"}));
    EXPECT_EQ(Format(), QStringLiteral("4D"));
}

TEST_F(EventDivisionTest, LoadingShowsTheStoredDivisionsAndTheirRanges)
{
    Sql("delete from EventDivisions where RaceId = ?", {show});
    frmEventDivisionLogic empty(show, ev);
    empty.Form_Load();
    EXPECT_EQ(empty.mskDivision, QStringLiteral("0"));
    for (int d = 1; d <= 9; ++d) EXPECT_TRUE(empty.RowAt(d).shown) << d;
    EXPECT_TRUE(empty.RowAt(8).splitShown);

    AddDivisionRow(show, ev, 1, 0.5);
    // Each split is also the lower bound of the next division: 0.5 opens division 2, and 1 opens
    // division 3, hence ">= 1".
    AddDivisionRow(show, ev, 2, 1);
    AddDivisionRow(show, ev, 3, 9999);
    frmEventDivisionLogic logic(show, ev);
    logic.Form_Load();
    EXPECT_EQ(logic.mskDivision, QStringLiteral("3"));
    EXPECT_EQ(logic.RowAt(1).lowerBound, QStringLiteral("0"));
    EXPECT_EQ(logic.RowAt(2).lowerBound, QStringLiteral("0.5"));
    EXPECT_TRUE(logic.RowAt(2).splitShown);
    EXPECT_TRUE(logic.RowAt(3).shown);
    EXPECT_FALSE(logic.RowAt(3).splitShown); // the last division has no split box
    EXPECT_FALSE(logic.RowAt(4).shown);
    EXPECT_EQ(logic.LastRange(), QStringLiteral(">= 1"));

    // Raising the number shows the old last split in the box of division 3.
    logic.mskDivision = "4";
    // Setting the field alone lays nothing out; ShowDivisions does it.
    logic.ShowDivisions();
    EXPECT_TRUE(logic.RowAt(3).splitShown);
    EXPECT_EQ(logic.txtD[2], QStringLiteral("9999"));
    EXPECT_EQ(logic.LastRange(), QStringLiteral(">= 9999"));
    // A number above nine is not laid out.
    logic.mskDivision = "12";
    logic.ShowDivisions();
    EXPECT_EQ(logic.LaidOut(), 4);
}

TEST_F(EventDivisionTest, ASplitBeforeTheNumberAsksForTheNumberOnce)
{
    frmEventDivisionLogic logic(show, ev);
    logic.Form_Load();
    // A blank replaces the loaded "2" and counts as no number.
    logic.mskDivision = " ";
    logic.txtD[0] = "3";
    EXPECT_TRUE(logic.txtD_LostFocus(0));
    EXPECT_TRUE(logic.txtD[0].isEmpty());
    EXPECT_FALSE(logic.txtD_LostFocus(1)); // the message is not repeated on the way back
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Please select a number of divisions first"});
    // Entering the number box lets the message show again, so the script then holds two.
    logic.mskDivision_GotFocus();
    EXPECT_TRUE(logic.txtD_LostFocus(0));
    EXPECT_EQ(Ask::ShownMessages().size(), 2);
}
