// Edits typed into the "All" sheet, and what the sheet tells about a row.
#include "EntrySheetsFixture.h"

#include "platform/Clock.h"

using Col = frmShowEntryLogic::AllCol;

// Each test types into the "All" sheet the way a user does, then compares the three places an edit
// reaches: the database row, the loaded clsEntry and the cell itself. Questions are answered from
// a script, pushed before the edit that asks them.
class GridEditsTest : public EntrySheetsTest {
protected:
    void SetUp() override
    {
        EntrySheetsTest::SetUp();
        Ask::SetScripted(true);
        Ask::ClearScript();
        Module1::WorkstationName = QStringLiteral("Office");
        // A fixed time, so the date of a recorded payment can be compared exactly.
        Clock::Set(QDateTime(QDate(2026, 5, 2), QTime(9, 30)));
        // The base SetUp keeps its member ids in locals, so they are repeated here from the order
        // it adds them: Smith 1, Jones 2, Brown 3. Adding a member before these would make both
        // fields wrong.
        smith = 1;
        brown = 3;
    }
    void TearDown() override
    {
        // Clock and Ask are reached through static calls, so what SetUp put there would outlast
        // this test.
        Clock::Set(QDateTime());
        Ask::ClearScript();
        EntrySheetsTest::TearDown();
    }
    Grid::SpreadSheet& All() { return grid.SheetAt(1); }
    // The first row of an entry's block, by its id.
    int RowOf(int drawId, int slot = 0) { return All().FindRowByTag(Col::AllEntryId, drawId) + slot; }
    // The user types text into a cell of the entry's block and leaves it.
    ActionResult Type(int col, int drawId, const QString& text, int slot = 0)
    {
        // The text goes into the cell first, because the handler is given only the position and
        // reads the value from the sheet. The last two arguments stand for a finished edit that
        // changed the cell.
        All().SetText(col, RowOf(drawId, slot), text);
        return logic->fpSpread10_EditMode(col, RowOf(drawId, slot), 0, true);
    }
    // The column is joined into the SQL, as a column name cannot be bound as a parameter; pass
    // only fixed names. The ids are bound.
    QVariant Stored(const QString& column, int drawId)
    {
        return Scalar(QStringLiteral("select ") + column + QStringLiteral(" from EventDraw where RaceId = ? and EventDrawId = ?"),
                      {show, drawId});
    }
    // The order counts from 1 as stored, while the slot of Type and the index of Contestants count
    // from 0: Jones in entry 1 is slot 1 here in the sheet and order 2 in the table.
    QVariant StoredSlot(const QString& column, int drawId, int order)
    {
        return Scalar(QStringLiteral("select ") + column
                          + QStringLiteral(" from EventDrawContestants where RaceId = ? and EventDrawId = ? and EntryOrder = ?"),
                      {show, drawId, order});
    }
    // Looks the entry up by id on every call, since its index in the event shifts when an entry
    // before it is removed.
    std::shared_ptr<clsEntry> Loaded(int drawId) { return logic->Event().Entry(logic->Event().SearchEventDrawIdEntry(drawId)); }
    // Call it before Load, so that the loaded event carries the setting. Without it a typed draw
    // number is not taken.
    void TakeDrawNumbers() { SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventEntryDraw"), 1, show, event); }

    int smith = 0, brown = 0;
};

// A number in use is only a warning: Yes stores the duplicate. Storing a draw number by hand also
// locks the event, both in its row and in the loaded object.
TEST_F(GridEditsTest, AUsedDrawNumberAsksAndYesWritesItAndLocksTheEvent)
{
    TakeDrawNumbers();
    Load();
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(Type(Col::AllDraw, 3, QStringLiteral("2"))); // entry 1 has 2
    EXPECT_EQ(Ask::ShownMessages(), QStringList{QStringLiteral("Draw #:  2 is already used.  Are you sure?")});
    EXPECT_EQ(Ask::ShownLog().front().title, QStringLiteral("Assign Draw #"));
    EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("DrawNumber"), 3)), 2);
    EXPECT_EQ(Loaded(3)->DrawNumber, 2);
    EXPECT_TRUE(Values::ToBool(Scalar(QStringLiteral("select EventLocked from ShowEvents where EventId = ?"), {event})));
    EXPECT_TRUE(logic->Event().EventLocked);
    EXPECT_EQ(All().Text(Col::AllDraw, RowOf(3)), QStringLiteral("2")); // the block shows what is stored

    // No writes nothing and shows the stored number again; a free number asks nothing.
    Ask::ClearScript();
    Ask::PushAnswer(Ask::Answer::No);
    // Entry 1 holds 2 itself, but the question comes from entry 3, which was given 2 above. The
    // edit is made on the second contestant's row and read back on the first, as the draw number
    // belongs to the whole entry.
    EXPECT_FALSE(Type(Col::AllDraw, 1, QStringLiteral("2"), 1));
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(All().Text(Col::AllDraw, RowOf(1)), QStringLiteral("2"));
    EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("DrawNumber"), 1)), 2);
    EXPECT_TRUE(Type(Col::AllDraw, 1, QStringLiteral("7")));
    // Still one message: 7 is held by no entry, so the edit went through without a question.
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("DrawNumber"), 1)), 7);
}

// Zero means not drawn, yet it is compared with the other entries like any number, so it counts as
// used while entry 3 has 0.
TEST_F(GridEditsTest, ZeroAsksWhileAnotherEntryIsUndrawnAndStillLocks)
{
    TakeDrawNumbers();
    Load();
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(Type(Col::AllDraw, 1, QStringLiteral("0"))); // entry 3 has 0
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("DrawNumber"), 1)), 0);
    EXPECT_TRUE(Values::ToBool(Scalar(QStringLiteral("select EventLocked from ShowEvents where EventId = ?"), {event})));
}

TEST_F(GridEditsTest, NothingIsWrittenOffTheAllSheetWithoutAChangeOrWithoutDrawNumbersAtEntry)
{
    Load();
    EXPECT_FALSE(Type(Col::AllDraw, 3, QStringLiteral("5"))); // the event takes no draw numbers at entry
    // Sets the cell directly because Type would always report a finished, changed edit. The three
    // calls below each break one condition: no change, editing not finished, and another sheet
    // active.
    All().SetText(Col::AllStockNo, RowOf(1), QStringLiteral("X9"));
    EXPECT_FALSE(logic->fpSpread10_EditMode(Col::AllStockNo, RowOf(1), 0, false));
    EXPECT_FALSE(logic->fpSpread10_EditMode(Col::AllStockNo, RowOf(1), 1, true));
    F().fpSpread10ActiveSheet = 2;
    EXPECT_FALSE(logic->fpSpread10_EditMode(Col::AllStockNo, RowOf(1), 0, true));
    EXPECT_EQ(Values::Text(Stored(QStringLiteral("StockNumber"), 1)), QStringLiteral("S1"));
    EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("DrawNumber"), 3)), 0);
    // These edits are passed over in silence, unlike a number out of range, which gets a message.
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(GridEditsTest, TypedValuesGoToTheRowsAndTheLoadedObjects)
{
    Load();
    // The apostrophe must reach the table as part of the value and not end an SQL string.
    EXPECT_TRUE(Type(Col::AllStockNo, 1, QStringLiteral("O'Brien 7")));
    EXPECT_EQ(Values::Text(Stored(QStringLiteral("StockNumber"), 1)), QStringLiteral("O'Brien 7"));
    EXPECT_EQ(Loaded(1)->StockNumber, QStringLiteral("O'Brien 7"));

    EXPECT_TRUE(Type(Col::AllFees, 1, QStringLiteral("42.5"), 1)); // Jones, the second slot
    EXPECT_EQ(Values::Val(StoredSlot(QStringLiteral("EventFee"), 1, 2)), 42.5);
    // Only the edited slot changes; the first contestant of the same entry keeps the fee of 50.
    EXPECT_EQ(Values::Val(StoredSlot(QStringLiteral("EventFee"), 1, 1)), 50.0);
    EXPECT_EQ(Loaded(1)->Contestants(1)->EventFee, 42.5);
    // Money as the secretary types it, stored to the cent.
    EXPECT_TRUE(Type(Col::AllFees, 1, QStringLiteral("$1,234.567"), 1));
    // The dollar sign and the thousands comma are accepted, and 1234.567 is rounded to 1234.57 in
    // the row and in memory alike.
    EXPECT_EQ(Values::Val(StoredSlot(QStringLiteral("EventFee"), 1, 2)), 1234.57);
    EXPECT_EQ(Loaded(1)->Contestants(1)->EventFee, 1234.57);
    EXPECT_TRUE(Type(Col::AllFees, 1, QStringLiteral("42.5"), 1));

    EXPECT_TRUE(Type(Col::AllFeeDesc, 1, QStringLiteral("Late 'fee'"), 1));
    EXPECT_EQ(Values::Text(StoredSlot(QStringLiteral("EventFeeDesc"), 1, 2)), QStringLiteral("Late 'fee'"));
    EXPECT_EQ(Loaded(1)->Contestants(1)->EventFeeDesc, QStringLiteral("Late 'fee'"));

    // A fee that is no number writes nothing and shows the stored fee again.
    EXPECT_FALSE(Type(Col::AllFees, 1, QStringLiteral("abc")));
    EXPECT_EQ(Values::Val(StoredSlot(QStringLiteral("EventFee"), 1, 1)), 50.0);
    // The cell is filled from the stored fee again, so the rejected text does not stay on the
    // screen.
    EXPECT_EQ(All().Number(Col::AllFees, RowOf(1)), 50.0);
}

// A rotation draw number has meaning only within its rotation, so a move sets it to 0. Entry 2
// starts in Evening with draw 4.
TEST_F(GridEditsTest, RotationChoicesStoreTheirIdsAndResetTheRotationDraw)
{
    Load();
    struct Case {
        QString pick;
        int sectionId;
    };
    // The picks build on each other: the entry leaves Evening for no rotation, stored as -1, and
    // from there goes to Morning.
    for (const Case& c : {Case{"Unassigned", -1}, Case{"Morning", 1}}) {
        All().SetText(Col::AllRot, RowOf(2), c.pick);
        EXPECT_TRUE(logic->fpSpread10_EditMode(Col::AllRot, RowOf(2), 0, true)) << c.pick.toStdString();
        EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("SectionId"), 2)), c.sectionId) << c.pick.toStdString();
        EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("SectionDraw"), 2)), 0) << c.pick.toStdString();
        EXPECT_EQ(Loaded(2)->SectionId, c.sectionId) << c.pick.toStdString();
        EXPECT_EQ(Loaded(2)->SectionDraw, 0) << c.pick.toStdString();
        EXPECT_EQ(All().Text(Col::AllRotName, RowOf(2)), c.pick);
    }
    // The rotations' lists hold it where it now is.
    clsEvent& e = logic->Event();
    // EntryCnt is the upper index of a list, not its size: -1 is an empty Evening, and 2 is a
    // Morning of three entries. Entries 1 and 3 were there already, so the moved entry is at index
    // 2.
    EXPECT_EQ(e.Section(1)->EntryCnt, -1);
    ASSERT_EQ(e.Section(0)->EntryCnt, 2);
    EXPECT_EQ(e.Section(0)->Entry(2)->EventDrawId, 2);
    EXPECT_EQ(e.Section(0)->Entry(2)->SectionId, 1);
}

// Morning starts undrawn, and the first number typed into it sets DrawLocked. The question about a
// taken number looks at one rotation only, so the same 5 can stand once in Morning and once in
// Evening without being asked about.
TEST_F(GridEditsTest, ARotationDrawLocksItsRotationAndAsksWhenTheNumberIsTaken)
{
    Load();
    EXPECT_TRUE(Type(Col::AllRotDraw, 1, QStringLiteral("5"))); // Morning: entries 1 and 3
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("SectionDraw"), 1)), 5);
    EXPECT_EQ(Loaded(1)->SectionDraw, 5);
    // The rotation's own list must show the new number too, not just the event's entry.
    EXPECT_EQ(logic->Event().Section(0)->Entry(0)->SectionDraw, 5);
    EXPECT_TRUE(Values::ToBool(Scalar(QStringLiteral("select DrawLocked from EventSections where SectionId = 1"))));

    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_FALSE(Type(Col::AllRotDraw, 3, QStringLiteral("5")));
    EXPECT_EQ(Ask::ShownMessages(), QStringList{QStringLiteral("Draw #:  5 is already used in this rotation.  Are you sure?")});
    EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("SectionDraw"), 3)), 0);
    // After No the cell goes back from the typed 5 to the stored 0.
    EXPECT_EQ(All().Number(Col::AllRotDraw, RowOf(3)), 0);

    // The Evening entry's number is compared with Evening's entries only.
    EXPECT_TRUE(Type(Col::AllRotDraw, 2, QStringLiteral("5")));
    // The count stays at one, the message from entry 3: Evening has no other entry holding 5.
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
}

TEST_F(GridEditsTest, APerfPickOnAGoStoresTheFirstGosPerfGroup)
{
    const int go = AddEvent(show, QStringLiteral("Team Roping Go 2"), QStringLiteral("ROPING"), 2);
    // Makes the new event a go of the first one. The perfs below are stored under the first
    // event's id, so an entry of the go has to name that event in PerfEventId.
    Sql(QStringLiteral("update ShowEvents set EventGoId = ? where EventId = ?"), {event, go});
    for (int id : {1, 2})
        Insert(QStringLiteral("EventPerfs"), {{"ShowId", show}, {"PerfEventId", event}, {"PerfId", id},
                                              {"PerfName", QStringLiteral("Perf %1").arg(id)}, {"PerfOrder", id}});
    AddEntryRow(show, go, 30, {{"DisplayOrder", 1}, {"PerfId", 1}, {"PerfDraw", 3}, {"PerfEventId", event}});
    AddContestantRow(show, go, 30, 1, smith);
    clsEvent& e = LoadEvent(go);
    // An upper index of 0 means one entry: number 30, stored in perf 1, was put into that perf's
    // list by loading.
    ASSERT_EQ(e.Perf(0)->EntryCnt, 0);
    struct Case {
        QString pick;
        int perfId;
        int inPerf1, inPerf2; // upper indexes of the perfs' lists
    };
    // The first pick empties perf 1 (-1) and gives perf 2 its only entry (0); the second takes it
    // out of perf 2, so both lists end at -1.
    for (const Case& c : {Case{"Perf 2", 2, -1, 0}, Case{"Unassigned", -1, -1, -1}}) {
        All().SetText(Col::AllPerf, RowOf(30), c.pick);
        EXPECT_TRUE(logic->fpSpread10_EditMode(Col::AllPerf, RowOf(30), 0, true)) << c.pick.toStdString();
        EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("PerfId"), 30)), c.perfId);
        EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("PerfDraw"), 30)), 0);
        // The group stays the first event's id, never the go's, even when the entry is in no perf.
        EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("PerfEventId"), 30)), event);
        EXPECT_EQ(Loaded(30)->PerfId, c.perfId);
        EXPECT_EQ(Loaded(30)->PerfEventId, event);
        EXPECT_EQ(e.Perf(0)->EntryCnt, c.inPerf1);
        EXPECT_EQ(e.Perf(1)->EntryCnt, c.inPerf2);
    }
}

TEST_F(GridEditsTest, AFeeThenAPaidTickRecordsACashPaymentOfTheNewFee)
{
    Load();
    // The fee has to be entered before the tick, because the payment takes its amount from the
    // slot's fee at that moment.
    EXPECT_TRUE(Type(Col::AllFees, 3, QStringLiteral("35")));
    EXPECT_TRUE(Type(Col::AllPaid, 3, QStringLiteral("1")));
    EXPECT_FALSE(Type(Col::AllPaid, 3, QStringLiteral("1"))); // a second tick of a paid slot records nothing
    Recordset rs = Sql(QStringLiteral("select raceid, memberid, amount, transactiondate, type, notes, eventid, eventdrawid, entryorder "
                                      "from showpayments"));
    // One row although the box was ticked twice; a second row would count the 35 as paid twice.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(Values::ToLong(rs.Value(0)), show);
    EXPECT_EQ(Values::ToInt(rs.Value(1)), brown);
    EXPECT_EQ(Values::Val(rs.Value(2)), 35.0);
    EXPECT_EQ(Values::Text(rs.Value(3)), QStringLiteral("2026-05-02 09:30:00"));
    EXPECT_EQ(Values::Text(rs.Value(4)), QStringLiteral("Cash"));
    // The note's "For:" start matters beyond its wording: it is what tells a payment made by a
    // tick from other cash taken for the same slot, as the unticking test below relies on.
    EXPECT_EQ(Values::Text(rs.Value(5)), QStringLiteral("For: Team Roping entry id: 3  Entered by Office"));
    EXPECT_EQ(Values::ToInt(rs.Value(6)), event);
    EXPECT_EQ(Values::ToInt(rs.Value(7)), 3);
    EXPECT_EQ(Values::ToInt(rs.Value(8)), 1);
    EXPECT_TRUE(Values::ToBool(StoredSlot(QStringLiteral("Paid"), 3, 1)));
    EXPECT_TRUE(Loaded(3)->Contestants(0)->Paid);
}

TEST_F(GridEditsTest, UntickingAsksAndRemovesOnlyTheCashRowOfTheTick)
{
    Load();
    EXPECT_TRUE(Type(Col::AllFees, 3, QStringLiteral("35")));
    EXPECT_TRUE(Type(Col::AllPaid, 3, QStringLiteral("1")));
    // What the balance page took for the same slot.
    for (const auto& [type, note] : {std::pair{QStringLiteral("Check"), QStringLiteral("Check 1021")},
                                     std::pair{QStringLiteral("Cash"), QStringLiteral("At the gate")}})
        Insert(QStringLiteral("showpayments"), {{"RaceId", show}, {"MemberId", brown}, {"Amount", 10.0}, {"Type", type},
                                                {"Notes", note}, {"EventId", event}, {"EventDrawId", 3}, {"EntryOrder", 1}});

    // Three payments now belong to this slot. The one noted "At the gate" is also cash, so neither
    // slot nor type is enough to pick out the tick's own row.
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_FALSE(Type(Col::AllPaid, 3, QStringLiteral("0")));
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    // The question names the amount of the tick's payment, 35, and not the 55 paid for the slot in
    // all.
    EXPECT_TRUE(Ask::ShownMessages().front().contains(QStringLiteral("$35.00")));
    EXPECT_EQ(Count(QStringLiteral("showpayments"), QStringLiteral("1 = 1")), 3);
    // The user had already cleared the box, so No has to tick it again to match the stored mark.
    EXPECT_TRUE(All().IsChecked(Col::AllPaid, RowOf(3)));
    EXPECT_TRUE(Loaded(3)->Contestants(0)->Paid);

    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(Type(Col::AllPaid, 3, QStringLiteral("0")));
    EXPECT_EQ(Count(QStringLiteral("showpayments"), QStringLiteral("Notes like 'For:%'")), 0);
    // The check and the gate cash remain, even though the slot is now marked as not paid.
    EXPECT_EQ(Count(QStringLiteral("showpayments"), QStringLiteral("1 = 1")), 2);
    EXPECT_FALSE(Values::ToBool(StoredSlot(QStringLiteral("Paid"), 3, 1)));
    EXPECT_FALSE(Loaded(3)->Contestants(0)->Paid);

    // A paid mark without a tick's payment is taken off after the question, removing nothing.
    Ask::PushAnswer(Ask::Answer::Yes);
    // Smith was stored as paid by the fixture with no payment row, so there is nothing to delete
    // and the count stays at 2.
    EXPECT_TRUE(Type(Col::AllPaid, 1, QStringLiteral("0")));
    EXPECT_EQ(Ask::ShownMessages().back(), QStringLiteral("Mark Smith, John as not paid?  No payment is removed."));
    EXPECT_FALSE(Values::ToBool(StoredSlot(QStringLiteral("Paid"), 1, 1)));
    EXPECT_EQ(Count(QStringLiteral("showpayments"), QStringLiteral("1 = 1")), 2);
}

TEST_F(GridEditsTest, ARowStillReachesItsOwnEntryAfterAnEntryAboveIsRemoved)
{
    Load();
    // Removes the block from the sheet first, while its row can still be found by the id tag, and
    // then the entry from the loaded event.
    logic->RemoveGridEntry(RowOf(1));
    ASSERT_TRUE(logic->Event().RemoveEntry(0)); // entry 1
    // Entry 3 has moved from index 2 to index 1 and its row has moved up. The edit must go by the
    // id on the row; an index remembered from loading would no longer point at this entry.
    EXPECT_TRUE(Type(Col::AllStockNo, 3, QStringLiteral("Z3")));
    EXPECT_EQ(Values::Text(Stored(QStringLiteral("StockNumber"), 3)), QStringLiteral("Z3"));
    // The neighbour is checked as well, since a wrong index could write the text there.
    EXPECT_EQ(Values::Text(Stored(QStringLiteral("StockNumber"), 2)), QString());
    EXPECT_EQ(Loaded(3)->StockNumber, QStringLiteral("Z3"));
}

TEST_F(GridEditsTest, AFailedWriteSaysSoAndChangesNothingInMemory)
{
    Load();
    // Makes the update that sets the paid mark fail, so the edit breaks off in the middle of its
    // work.
    RefuseWrites(QStringLiteral("EventDrawContestants"), QStringLiteral("update"));
    ExpectSqlFailures();
    const ActionResult r = Type(Col::AllPaid, 3, QStringLiteral("1"));
    EXPECT_FALSE(r.Ok);
    // A failed write is told apart from a refused or declined edit, which would come back as
    // skipped.
    EXPECT_FALSE(r.Skipped);
    EXPECT_FALSE(Loaded(3)->Contestants(0)->Paid);
    EXPECT_FALSE(All().IsChecked(Col::AllPaid, RowOf(3)));
    // A payment must not exist without its paid mark, so none may remain after the failed update,
    // whichever of the two is written first.
    EXPECT_EQ(Count(QStringLiteral("showpayments"), QStringLiteral("1 = 1")), 0);
}

TEST_F(GridEditsTest, TheInformationBoxShowsTheAddressAndTheBalanceCaptions)
{
    Sql(QStringLiteral("update Members set Address = '1 Main St', City = 'Ada', State = 'OK', Zip = '74820' where MemberId = ?"),
        {smith});
    // The balance captions come from the host through this callback, so the test supplies fixed
    // ones and does not need the balance page.
    logic->WindowHost().Balance = [] {
        return frmShowEntryLogic::Host::BalanceCaptions{QStringLiteral("$50.00"), QStringLiteral("$20.00"), QStringLiteral("$30.00")};
    };
    Load();
    logic->fpSpread10_DblClick(Col::AllContestant, RowOf(1));
    logic->fpSpread10_DblClick(Col::AllContestant, RowOf(1, 1)); // Jones has no address
    const QStringList shown = Ask::ShownMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("Address: 1 Main St\r\nCity   : Ada\r\nState  : OK\r\nZip    : 74820\r\n"
                                       "Fees   : $50.00\r\nPymts  : $20.00\r\nBalance: $30.00"));
    // Missing address parts leave their labels with nothing after them, and the number of lines
    // stays the same.
    EXPECT_EQ(shown[1], QStringLiteral("Address: \r\nCity   : \r\nState  : \r\nZip    : \r\n"
                                       "Fees   : $50.00\r\nPymts  : $20.00\r\nBalance: $30.00"));
    EXPECT_EQ(Ask::ShownLog().front().title, QStringLiteral("Contestant Info"));
    // A double-click on a contestant opens the box alone and leaves the carry-over popup closed.
    EXPECT_FALSE(F().fraCarryOverVisible);

    // Elsewhere a double-click opens the carry-over popup; on a cell that edits it edits.
    logic->fpSpread10_DblClick(Col::AllFees, RowOf(1));
    EXPECT_FALSE(F().fraCarryOverVisible);
    logic->fpSpread10_DblClick(Col::AllTeam, RowOf(1));
    EXPECT_TRUE(F().fraCarryOverVisible);
}

TEST_F(GridEditsTest, TheIdsBoxShowsTheFirstContestantOnEveryRowOfTheEntry)
{
    Load();
    // Clicked on the row of Jones, the second slot, while the box is expected to give Smith's
    // member id.
    logic->fpSpread10_RightClick(1, Col::AllEntryId, RowOf(1, 1));
    logic->fpSpread10_RightClick(1, Col::AllContestant, RowOf(1, 1));
    // Two right-clicks but one message: only the entry id column opens the box.
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Ask::ShownMessages().front(),
              QStringLiteral("ShowId = %1\r\nEventId = %2\r\nEventdrawid = 1\r\nMemberId = %3").arg(show).arg(event).arg(smith));
    EXPECT_EQ(Ask::ShownLog().front().title, QStringLiteral("Debug"));
}

TEST_F(GridEditsTest, TipsForUnassignedDrawsCarryOversAndContestants)
{
    Sql(QStringLiteral("update Members set Address = '1 Main St', City = 'Ada', State = 'OK', Zip = '74820' where MemberId = ?"),
        {smith});
    // Carries over from entry 99, which the source event does not have, to cover a tip whose
    // source cannot be found. It is added before Load so that it gets a row in the sheet.
    AddEntryRow(show, event, 4, {{"DisplayOrder", 4}, {"CarryOver", 99}, {"CarryOverEvent", source}});
    Load();
    struct Case {
        int col, row;
        bool shown;
        QString tip;
    };
    // The rows are worked out as the array is built, so it has to come after Load. The carry-over
    // tip for entry 2 ends in 1 although the source's EventDrawId is 10; that entry has
    // DisplayOrder 1.
    const Case cases[] = {
        {Col::AllDraw, RowOf(1), true, "Draw is Unassigned"},
        {Col::AllDraw, RowOf(2), true, "Carryover from Event: Ribbon Roping Entry Id: 1"},
        {Col::AllDraw, RowOf(4), true, "Carryover from Event:  Entry Id: "}, // its source is gone
        {Col::AllContestant, RowOf(1), true, "1 Main St, Ada, OK, 74820"},
        {Col::AllContestant, RowOf(1, 1), true, ", , , "},
        {Col::AllStock, RowOf(1), false, ""},
    };
    // Each case starts with an empty tip, so the stock column also shows that a cell without a tip
    // leaves the text untouched.
    for (const Case& c : cases) {
        QString tip;
        EXPECT_EQ(logic->fpSpread10_TextTipFetch(c.col, c.row, tip), c.shown) << c.tip.toStdString();
        EXPECT_EQ(tip, c.tip);
    }
    // The same cell gave a tip above; with another sheet active it gives none.
    F().fpSpread10ActiveSheet = 2;
    QString tip;
    EXPECT_FALSE(logic->fpSpread10_TextTipFetch(Col::AllDraw, RowOf(1), tip));
}

// A number a cell cannot hold is refused with what the cell takes, and the cell shows the stored
// value again; nothing wraps into a real draw number or fee.
TEST_F(GridEditsTest, NumbersPastTheirRangeAreRefusedAndTheStoredValueShown)
{
    TakeDrawNumbers();
    Load();
    // slot says where the column is stored: true for a contestant's row in EventDrawContestants,
    // false for the entry's row in EventDraw.
    struct Cell {
        int col;
        const char* column;
        bool slot;
        std::vector<const char*> refused;
    };
    // Whole numbers that would turn into others if cut to 32 bits: 4294967299 is 2^32 + 3 and
    // would become draw number 3, while 2147483648 is one past the largest int and would become
    // negative.
    const std::vector<const char*> wholes{"4294967299", "2147483648", "-2147483649", "1e400", "nan", "inf", "99999999999", "-5", "abc", "2.5"};
    // Fees have their own list. 1e308 fits a double and is still refused, and so are commas that
    // do not group thousands: "12,5" fails where "$1,234.567" is accepted.
    const Cell cells[] = {
        {Col::AllDraw, "DrawNumber", false, wholes},
        {Col::AllRotDraw, "SectionDraw", false, wholes},
        {Col::AllFees, "EventFee", true, {"1e400", "1e308", "nan", "inf", "-inf", "abc", "12abc", "12,5", "1,2,3"}},
    };
    for (const Cell& cell : cells)
        for (const char* text : cell.refused) {
            SCOPED_TRACE(std::string(cell.column) + " <- " + text);
            const QString column = QLatin1String(cell.column);
            // The stored value and the shown text are taken before each edit, so every attempt is
            // compared with the state just ahead of it and not with a fixed number.
            const QVariant before = cell.slot ? StoredSlot(column, 1, 1) : Stored(column, 1);
            const QString shown = All().Text(cell.col, RowOf(1));
            // The message log is not cleared between attempts, so each refusal is checked as
            // exactly one more message.
            const qsizetype messages = Ask::ShownMessages().size();
            EXPECT_FALSE(Type(cell.col, 1, QLatin1String(text)));
            EXPECT_EQ(Values::Text(cell.slot ? StoredSlot(column, 1, 1) : Stored(column, 1)), Values::Text(before));
            EXPECT_EQ(All().Text(cell.col, RowOf(1)), shown);
            EXPECT_EQ(Ask::ShownMessages().size(), messages + 1) << "the refusal says what the cell takes";
        }
}
