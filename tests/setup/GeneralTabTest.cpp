/*
 * Checks the handlers a setup form calls when a box is left, a check changes or a button is
 * clicked. The fixture fills one show, and Reopen loads it into the form logic. A test then sets
 * fields through F(), calls a handler and reads back columns, grids and messages. In these tests a
 * true result goes with a stored change, and false with unchanged or refused input, or with
 * nothing to work on.
 */
#include "SetupFixture.h"

#include "platform/TypedNumber.h"

namespace {

// One show with "Team Event" (3 per entry, fee 10, two entries of which one has an open slot)
// and a second first go "Barrels".
class GeneralTabTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        show = AddShow();
        ev = AddEvent(show, QStringLiteral("Team Event"), QStringLiteral("Score"), 3);
        other = AddEvent(show, QStringLiteral("Barrels"));
        SetEvent(show, ev, "EventAmt", 10);
        a = AddMember("Ann", "Able");
        b = AddMember("Bob", "Baker");
        AddEntryRow(show, ev, 1);
        AddEntryRow(show, ev, 2);
        AddContestantRow(show, ev, 1, 1, a, {{"EventFee", 7}, {"MemberRating", 2}});
        AddContestantRow(show, ev, 1, 2, b, {{"EventFee", 7}, {"MemberRating", 3}});
        AddContestantRow(show, ev, 2, 1, 0, {{"EventFee", 7}, {"MemberRating", 0}});
        // Open takes no show id, so the show has to be set as the last one before Reopen loads it.
        Module1::SetLastShow(show);
        Reopen();
    }
    // Loads the form again from the database, so rows a test writes directly must be in place
    // first. Messages from opening are dropped at the end, which is why answers are pushed after
    // this call. A failed ASSERT leaves only this function, not the test that called it.
    void Reopen()
    {
        Open();
        ASSERT_EQ(logic->Event().EventId, ev);
        Ask::ClearScript();
    }
    // Reads one column of an event; event 0 stands for the Team Event. The column name is joined
    // into the SQL because a placeholder can only stand for a value, so pass fixed names.
    QVariant Column(const QString& column, int event = 0)
    {
        return Scalar("select " + column + " from ShowEvents where RaceId = ? and EventId = ?", {show, event ? event : ev});
    }
    std::vector<double> Fees()
    {
        std::vector<double> fees;
        // Ordered by entry and then slot, so index 0 is Ann's slot in entry 1 and index 2 the open
        // slot of entry 2.
        Recordset rs = Sql("select EventFee from EventDrawContestants where RaceId = ? and EventId = ? order by EventDrawId, EntryOrder", {show, ev});
        for (; !rs.Eof(); rs.MoveNext()) fees.push_back(Values::Val(rs.Value(0)));
        return fees;
    }
    QStringList Positions()
    {
        QStringList list;
        // Names can repeat, so rowid rather than the name gives a fixed order.
        Recordset rs = Sql("select Description, Amount from EventRoles where RaceId = ? and EventId = ? order by rowid", {show, ev});
        for (; !rs.Eof(); rs.MoveNext()) list << Values::Text(rs.Value(0)) + "=" + QString::number(Values::Val(rs.Value(1)));
        return list;
    }
    qint64 show = 0;
    int ev = 0, other = 0, a = 0, b = 0;
};

} // namespace

TEST_F(GeneralTabTest, EntryFeeRewritesContestantFeesOnlyAfterAChangeAndAYes)
{
    // The fee belongs to the whole entry and is split over its 3 contestants, so 25 becomes about
    // 8.33 a slot.
    const double third = 25.0 / 3.0;
    struct Case {
        const char* typed;
        std::vector<Ask::Answer> answers;
        double amt;
        std::vector<double> fees;
        QStringList shown;
        const char* box; // what the box shows afterwards
    };
    // Entry 3 is a carry-over copy of an entry of Barrels: it is not counted and keeps its fee of 0.
    AddEntryRow(show, other, 9);
    AddEntryRow(show, ev, 3, {{"CarryOver", 9}, {"CarryOverEvent", other}});
    AddContestantRow(show, ev, 3, 1, a, {{"EventFee", 0}});
    const QString question = "Apply the new fee to the 2 entries of this event?";
    // A No still stores the new event fee of 25 but leaves the slots at 7. Text that is no amount
    // brings a message and the stored 10 back, while an empty box brings back 10 silently. An
    // accepted amount stays in the box as typed.
    const Case cases[] = {
        {"10", {}, 10, {7, 7, 7, 0}, {}, "10"},                               // passing through
        {"$25.00", {Ask::Answer::Yes}, 25, {third, third, third, 0}, {question}, "$25.00"},
        {"25", {Ask::Answer::No}, 25, {7, 7, 7, 0}, {question}, "25"},
        {"abc", {}, 10, {7, 7, 7, 0}, {TypedNumber::AmountRefused()}, "10"},  // not an amount: stored value again
        {"", {}, 10, {7, 7, 7, 0}, {}, "10"},
    };
    for (const Case& c : cases) {
        SetEvent(show, ev, "EventAmt", 10);
        // Entry 3 is left out so that its 0 can show whether the handler touched it. Reopen
        // follows these writes so the form starts from a fee of 10.
        Sql("update EventDrawContestants set EventFee = 7 where RaceId = ? and EventDrawId <> 3", {show});
        Reopen();
        for (Ask::Answer answer : c.answers) Ask::PushAnswer(answer);
        F().mskAmt = QLatin1String(c.typed);
        logic->mskAmt_LostFocus();
        EXPECT_DOUBLE_EQ(Values::Val(Column("EventAmt")), c.amt) << c.typed;
        const auto fees = Fees();
        // Stops here on a different length, since the loop below indexes both lists.
        ASSERT_EQ(fees.size(), c.fees.size());
        for (size_t i = 0; i < fees.size(); ++i) EXPECT_DOUBLE_EQ(fees[i], c.fees[i]) << c.typed << " slot " << i;
        EXPECT_EQ(Ask::ShownMessages(), c.shown) << c.typed;
        EXPECT_EQ(F().mskAmt, QLatin1String(c.box)) << c.typed;
    }

    // With no contestants per entry only the event's fee changes, without a question.
    F().mskNoofContestants = "0";
    F().mskAmt = "30";
    EXPECT_TRUE(logic->mskAmt_LostFocus());
    EXPECT_DOUBLE_EQ(Values::Val(Column("EventAmt")), 30);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    EXPECT_DOUBLE_EQ(Fees()[0], 7);
}

TEST_F(GeneralTabTest, AssociationChangeReratesTheEntriesAfterItsMessage)
{
    // The association must exist before Reopen, or FindData(7) below would not find it in the
    // list.
    Sql("insert into MemberAssoc (AssocId, AssocDesc) values (7, 'Valley Ropers')");
    AddRating(a, 7, QVariant(), 4.5);   // Bob has no rating there and keeps his
    // This rating is for association 8, so it must not reach Bob's entry when 7 is chosen.
    AddRating(b, 8, QVariant(), 9);
    Reopen();

    // The stored association again: nothing written, nothing shown.
    EXPECT_FALSE(logic->cbxAssoc_LostFocus());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());

    F().cbxAssoc.index = F().cbxAssoc.FindData(7);
    ASSERT_GE(F().cbxAssoc.index, 0);
    EXPECT_TRUE(logic->cbxAssoc_LostFocus());
    EXPECT_EQ(Values::ToInt(Column("EventAssocId")), 7);
    // The message counts entries, not slots: three contestant rows make 2 entries.
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"There are 2 entries that will be validated with the new Association selected."});
    auto rating = [&](int draw, int slot) {
        return Values::Val(Scalar("select MemberRating from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ? "
                                  "and EntryOrder = ?",
                                  {show, ev, draw, slot}));
    };
    // Ann goes from 2 to her 4.5 in association 7, Bob keeps 3, and the open slot has no member to
    // look up and stays 0.
    EXPECT_DOUBLE_EQ(rating(1, 1), 4.5);
    EXPECT_DOUBLE_EQ(rating(1, 2), 3);
    EXPECT_DOUBLE_EQ(rating(2, 1), 0);

    // Leaving the box again with the new association writes nothing more.
    Ask::ClearScript();
    EXPECT_FALSE(logic->cbxAssoc_LostFocus());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(GeneralTabTest, CarryOverSourcesAreStoredMarkedOnReloadAndRemoved)
{
    // This reference is used only up to Reopen; the lines after it ask F() for the list again.
    MultiChoice& list = F().cbxCarryOverEvent;
    ASSERT_EQ(list.Count(), 2); // None, Barrels: Team Event is no source of its own
    EXPECT_EQ(list.items[1].text, QStringLiteral("Barrels"));
    EXPECT_FALSE(logic->cbxCarryOverEvent_LostFocus()); // nothing picked, nothing stored: no change
    // Both items are picked. None is stored as a row with event id 0, so two rows are expected,
    // one for 0 and one for Barrels.
    list.selected = {true, true};
    list.index = 1;
    EXPECT_TRUE(logic->cbxCarryOverEvent_LostFocus());
    EXPECT_EQ(Count("showeventcarryover", "raceid = ? and eventid = ?", {show, ev}), 2);
    EXPECT_EQ(Count("showeventcarryover", "raceid = ? and eventid = ? and carryovereventid in (0, ?)", {show, ev, other}), 2);

    Reopen();
    EXPECT_EQ(F().cbxCarryOverEvent.selected, (std::vector<bool>{true, true}));
    EXPECT_FALSE(logic->cbxCarryOverEvent_LostFocus()); // unchanged

    // With nothing picked the stored rows go away, including the one for None.
    F().cbxCarryOverEvent.selected = {false, false};
    EXPECT_TRUE(logic->cbxCarryOverEvent_LostFocus());
    EXPECT_EQ(Count("showeventcarryover", "raceid = ?", {show}), 0);
}

TEST_F(GeneralTabTest, NameAndDateShowInTheEventList)
{
    // The outer blanks are trimmed before storing, and the apostrophe has to come through the SQL
    // unharmed. Row 1 of the grid is the Team Event.
    F().cbxEventsText = "  Kids' Barrels ";
    EXPECT_TRUE(logic->cbxEvents_LostFocus());
    EXPECT_EQ(Values::Text(Column("EventName")), QStringLiteral("Kids' Barrels"));
    EXPECT_EQ(events.Text(frmSetupLogic::ColName, 1), QStringLiteral("Kids' Barrels"));
    EXPECT_FALSE(logic->cbxEvents_LostFocus()); // the same name again writes nothing

    F().dtEventDate = QDate(2024, 3, 5);
    EXPECT_TRUE(logic->dtEventDate_LostFocus());
    // The table holds the date as year-month-day, while the grid shows month/day/year without
    // leading zeros.
    EXPECT_EQ(Values::Text(Column("EventDate")), QStringLiteral("2024-03-05"));
    EXPECT_EQ(events.Text(frmSetupLogic::ColDate, 1), QStringLiteral("3/5/2024"));
    EXPECT_FALSE(logic->dtEventDate_LostFocus());
}

TEST_F(GeneralTabTest, NumberBoxesWriteNumbersInRangeAndShowTheStoredValueOtherwise)
{
    // Holds pointers to a field and to its handler, so that one loop can drive all the boxes. A
    // new number box needs only a new row in the table below.
    struct Case {
        QString SetupFields::*box;
        ActionResult (frmSetupLogic::*handler)();
        const char* column;
        const char* good;
        double stored;
        const char* bad;
    };
    // The bad values cover text, an empty box, a fraction where a whole number is wanted, a
    // negative number and numbers that are too large.
    const Case cases[] = {
        {&SetupFields::mskCap, &frmSetupLogic::mskCap_LostFocus, "EventCap", "12.5", 12.5, "x1"},
        {&SetupFields::mskEventEntriesCnt, &frmSetupLogic::mskEventEntriesCnt_LostFocus, "EventEntriesCnt", "3", 3, "101"},
        {&SetupFields::mskIndivCap, &frmSetupLogic::mskIndivCap_LostFocus, "EventIndivCap", "6", 6, ""},
        {&SetupFields::mskNoofContestants, &frmSetupLogic::mskNoofContestants_LostFocus, "EventNoOfContestants", "2", 2, "2.5"},
        {&SetupFields::mskRakeAfter, &frmSetupLogic::mskRakeAfter_LostFocus, "EventRakeAfter", "5", 5, "-1"},
        {&SetupFields::mskNoOfJudges, &frmSetupLogic::mskNoOfJudges_LostFocus, "EventNoOfJudge", "3", 3, "12"},
        {&SetupFields::txtDiscard, &frmSetupLogic::txtDiscard_LostFocus, "EventJudgeDiscard", "1", 1, "one"},
    };
    for (const Case& c : cases) {
        F().*c.box = QLatin1String(c.good);
        // The outer parentheses are needed because a call binds tighter than ->*, and logic.get()
        // supplies the plain pointer that ->* works on.
        EXPECT_TRUE((logic.get()->*c.handler)()) << c.column;
        EXPECT_DOUBLE_EQ(Values::Val(Column(QLatin1String(c.column))), c.stored) << c.column;
        EXPECT_FALSE((logic.get()->*c.handler)()) << c.column; // unchanged
        F().*c.box = QLatin1String(c.bad);
        EXPECT_FALSE((logic.get()->*c.handler)()) << c.column;
        // A refused text is replaced by the stored value, so 12.5 stands in the box again after
        // "x1".
        EXPECT_EQ(F().*c.box, QLatin1String(c.good)) << c.column;
        EXPECT_DOUBLE_EQ(Values::Val(Column(QLatin1String(c.column))), c.stored) << c.column;
    }
    // Unlike the entry fee box, these boxes refuse without a message.
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(GeneralTabTest, ChecksListsAndTextsWriteTheirColumns)
{
    F().chkEventReceipt = true;
    EXPECT_TRUE(logic->chkEventReceipt_Change());
    F().optEntryDraw = true;
    EXPECT_TRUE(logic->optEntryDraw_Click());
    F().cbxJudgeFormat.index = 1;
    EXPECT_TRUE(logic->cbxJudgeFormat_LostFocus());
    F().txtEventSponsor = " Feed Store ";
    EXPECT_TRUE(logic->txtEventSponsor_LostFocus());
    F().cbxStock.index = 1;
    EXPECT_TRUE(logic->cbxStock_LostFocus());
    EXPECT_EQ(Values::ToInt(Column("EventReceipt")), 1);
    EXPECT_EQ(Values::ToInt(Column("EventEntryDraw")), 1);
    // The judge format is stored as a number, but the stock choice below as its text.
    EXPECT_EQ(Values::ToInt(Column("EventJudgeFormat")), 1);
    EXPECT_EQ(Values::Text(Column("EventSponsor")), QStringLiteral("Feed Store"));
    EXPECT_EQ(Values::Text(Column("EventStockReq")), QStringLiteral("Contestant Horse"));

    // Without a loaded event nothing is written; the event prompt shows (not for the entry draw).
    F().lblEventId = "0";
    F().chkEventReceipt = false;
    EXPECT_FALSE(logic->chkEventReceipt_Change());
    EXPECT_EQ(Values::ToInt(Column("EventReceipt")), 1);
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
}

TEST_F(GeneralTabTest, EachStandardFormatAppliesItsPresetOnlyWhenChosenAnew)
{
    struct Case {
        const char* type;
        int contestants;
        const char* format;
        const char* stock;
        QStringList positions;
    };
    // The position that must survive each preset except Roping, which puts its own two in place
    // with a fee of 0.
    const QStringList kept{"Rider=12"};
    const Case cases[] = {
        {"None", 4, "Score", "Contestant Horse", kept},
        {"Barrels", 1, "Time", "Contestant Horse", kept},
        {"Roping", 2, "Roping", "None", {"Header=0", "Heeler=0"}},
        {"Penning", 3, "Pen", "None", kept},
        {"Cutting", 2, "Score", "None", kept},
    };
    for (const Case& c : cases) {
        Sql("delete from EventRoles where RaceId = ?", {show});
        Insert("EventRoles", {{"RaceId", show}, {"EventId", ev}, {"Description", "Rider"}, {"Amount", 12}});
        // "Other" differs from every type in the table, so each choice counts as new. EventFormat
        // is not put back here, so a case starts with the format the one before it left.
        SetEvent(show, ev, "EventType", "Other");
        SetEvent(show, ev, "EventNoOfContestants", 4);
        SetEvent(show, ev, "EventStockReq", "Contestant Horse");
        Reopen();
        F().cbxStdFormat.index = F().cbxStdFormat.FindText(QLatin1String(c.type));
        EXPECT_TRUE(logic->cbxStdFormat_LostFocus()) << c.type;
        EXPECT_EQ(Values::Text(Column("EventType")), QLatin1String(c.type));
        EXPECT_EQ(Values::ToInt(Column("EventNoOfContestants")), c.contestants) << c.type;
        EXPECT_EQ(Values::Text(Column("EventFormat")), QLatin1String(c.format)) << c.type;
        EXPECT_EQ(Values::Text(Column("EventStockReq")), QLatin1String(c.stock)) << c.type;
        EXPECT_EQ(Positions(), c.positions) << c.type;
        // The grid and the number box must follow the preset at once, without a Reopen.
        EXPECT_EQ(positions.MaxRows(), c.positions.size()) << c.type;
        EXPECT_EQ(F().mskNoofContestants, QString::number(c.contestants)) << c.type;
    }

    // Passing through "Roping" keeps the positions and their fees.
    Sql("delete from EventRoles where RaceId = ?", {show});
    Insert("EventRoles", {{"RaceId", show}, {"EventId", ev}, {"Description", "Header"}, {"Amount", 15}});
    AddPositionRow(show, ev, "Heeler");
    // Applying the Roping preset again would drop this third position and set the Header fee of 15
    // to 0.
    AddPositionRow(show, ev, "Extra");
    SetEvent(show, ev, "EventType", "Roping");
    Reopen();
    EXPECT_EQ(F().cbxStdFormat.Text(), QStringLiteral("Roping"));
    EXPECT_FALSE(logic->cbxStdFormat_LostFocus());
    EXPECT_EQ(Positions(), (QStringList{"Header=15", "Heeler=0", "Extra=0"}));
}

TEST_F(GeneralTabTest, DivisionalStoresTheDivisionCount)
{
    F().cbxFormat.index = F().cbxFormat.FindText("Divisional");
    // The click only switches the division button; the format is written when the box is left.
    logic->cbxFormat_Click();
    EXPECT_TRUE(F().cmdSetDivisionVisible);
    EXPECT_TRUE(logic->cbxFormat_LostFocus());
    // The number before the D is the count of stored division rows, and there are none yet.
    EXPECT_EQ(Values::Text(Column("EventFormat")), QStringLiteral("0D"));
    EXPECT_EQ(F().lblMaxDiv, QStringLiteral("0"));
    EXPECT_FALSE(logic->cbxFormat_LostFocus()); // unchanged

    for (int d = 1; d <= 3; ++d) AddDivisionRow(show, ev, d, d);
    Reopen();
    // Writes the column behind the form's back. The form was loaded with "0D", so leaving the box
    // with Time still counts as a change.
    SetEvent(show, ev, "EventFormat", "Time");
    F().cbxFormat.index = F().cbxFormat.FindText("Time");
    logic->cbxFormat_Click();
    EXPECT_FALSE(F().cmdSetDivisionVisible);
    EXPECT_TRUE(logic->cbxFormat_LostFocus());
    F().cbxFormat.index = F().cbxFormat.FindText("Divisional");
    EXPECT_TRUE(logic->cbxFormat_LostFocus());
    // Choosing Divisional again counts the three rows added above, which the change to Time left
    // in place.
    EXPECT_EQ(Values::Text(Column("EventFormat")), QStringLiteral("3D"));
    EXPECT_EQ(F().lblMaxDiv, QStringLiteral("3"));
}

TEST_F(GeneralTabTest, PositionsAreKnownByTheirName)
{
    EXPECT_FALSE(logic->cmdRemoveDesc_Click()); // an empty grid removes nothing
    ASSERT_TRUE(logic->cmdAddDesc_Click());
    ASSERT_TRUE(logic->cmdAddDesc_Click());
    ASSERT_EQ(positions.MaxRows(), 2);
    EXPECT_EQ(Positions(), (QStringList{"New=0", "New=0"}));

    // Renaming one "New" renames both rows of the table; the grid changes the row touched.
    logic->fpPositions_EditMode(1, 1, 1, false);
    positions.SetText(1, 1, "Header");
    EXPECT_TRUE(logic->fpPositions_EditMode(1, 1, 0, true));
    EXPECT_EQ(Positions(), (QStringList{"Header=0", "Header=0"}));
    EXPECT_EQ(positions.Text(1, 2), QStringLiteral("New"));

    // A fee typed afterwards goes to the row of the new name; text that is no amount writes nothing.
    positions.SetText(2, 1, "$20.00");
    EXPECT_TRUE(logic->fpPositions_EditMode(2, 1, 0, true));
    // The fee is written by name too, so both rows called Header get 20 although one grid row was
    // edited.
    EXPECT_EQ(Positions(), (QStringList{"Header=20", "Header=20"}));
    positions.SetText(2, 1, "lots");
    EXPECT_FALSE(logic->fpPositions_EditMode(2, 1, 0, true));
    EXPECT_EQ(Positions(), (QStringList{"Header=20", "Header=20"}));
    // After the refusal the cell shows the stored fee again instead of "lots".
    EXPECT_DOUBLE_EQ(Grid::ParseNumber(positions.Value(2, 1)), 20);

    // The active cell picks the position to remove. Its name matches both table rows, so the table
    // ends empty while the grid loses only the active row.
    positions.SetActiveCell(1, 1);
    EXPECT_TRUE(logic->cmdRemoveDesc_Click());
    EXPECT_TRUE(Positions().isEmpty());
    EXPECT_EQ(positions.MaxRows(), 1);
}
