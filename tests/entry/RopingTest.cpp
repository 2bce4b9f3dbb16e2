// The roping entry panel: choosing a roper into his half, typed ratings and # of Draws, and the
// roping add with its pick entry and draw entries.
#include "EntryFixture.h"

#include "members/dlgAddMember.h"
#include "support/LastFirstCases.h"

namespace {

// The tests work on the panel's fields and call its handlers directly, without a window. SetUp
// creates a roping event with a Header and a Heeler role and two members, Smith rated as header
// and Jones as heeler. Load stores the caps and then loads the event, and Choose puts a member
// into half 0 (header) or 1 (heeler), whose entry lines are 1 and 2. After an action the tests
// read the fields, the entry lines and the database, where Entries gives each stored entry as one
// short text. Load comes before Choose, since ratings depend on the event's association.
constexpr int kAssoc = 3;

class RopingTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        frmShowEntryLogic::Host host;
        // Stands in for the real picker: it only counts how often the logic asks for the focus.
        host.FocusHeaderPicker = [this] { ++headerFocused; };
        logic = MakeLogic(host);
        logic->SetupLineGrid();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        SetColumn("ShowEvents", "EventType", "Roping", show, event);
        SetColumn("ShowEvents", "EventAssocId", kAssoc, show, event);
        // The roping add test never types an amount, yet expects 40 for header entries and 45 for
        // heeler entries, the amounts of these two roles.
        Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Header"}, {"Amount", 40}});
        Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Heeler"}, {"Amount", 45}});
        Insert("Teams", {{"TeamId", 3}, {"TeamName", "Blue Team"}});
        smith = Member("Smith", "John");
        jones = Member("Jones", "Al");
        Sql("update Members set TeamId = 3 where MemberId = ?", {smith});
        // Stored in upper case and with leading zeros on purpose: the tests expect it to be found
        // as the "Header" rating and the number to show as 123.
        AddRating(smith, kAssoc, "HEADER", 3.0, "00123");
        AddRating(jones, kAssoc, "Heeler", 4.0, "77");
        AddRating(jones, 0, "Header", 9.0, "5"); // another association
    }
    int Member(const QString& last, const QString& first)
    {
        const int id = AddMember(first, last);
        // The member goes into the shared list as well as the table, and only then does the logic
        // read its members again, so that Choose can find the new id in the picker.
        MemberListOps::Append(*Module1::MemberList, last, first, id);
        logic->LoadMembers();
        return id;
    }
    // A cap of 0 means no limit, for the entries as well as for the individual rating.
    void Load(int entriesCap = 0, double indivCap = 0)
    {
        // The caps are written before LoadEvent at the end, so the loaded event already has them.
        SetColumn("ShowEvents", "EventEntriesCnt", entriesCap, show, event);
        SetColumn("ShowEvents", "EventIndivCap", indivCap, show, event);
        F().cbxRace.Clear();
        F().cbxRace.Add(QStringLiteral("Spring Show"), show);
        F().cbxRace.index = 0;
        // The event is identified by the tag on its cell, so the tag has to be there before
        // LoadEvent is called for that cell.
        events.SetTag(frmShowEntryLogic::ColEventName, 1, qint64(event));
        logic->LoadEvent(frmShowEntryLogic::ColEventName, 1);
    }
    // The user picks a member (0: "--None--") in a half's picker.
    void Choose(int half, qint64 member)
    {
        // Setting the index alone does nothing in the logic; the click handler called next does
        // what a user's choice would.
        F().roper[half].index = F().cbxName.FindData(member);
        half == 0 ? logic->cbxHeader_Click() : logic->cbxHeeler_Click();
    }
    void Entry(int id, int pickDraw, int a, int b)
    {
        // The id also serves as display order. PickDraw is 1 for a pick entry and 2 for a draw
        // entry, and a member of 0 leaves the slot open.
        AddEntryRow(show, event, id, {{"DisplayOrder", id}, {"PickDraw", pickDraw}});
        AddContestantRow(show, event, id, 1, a);
        AddContestantRow(show, event, id, 2, b);
    }
    // Counts the whole table, so a row written for any member or association shows up.
    int Ratings() { return Count("MemberRating", "1 = 1"); }
    // Each entry of the event as "pick/draw:member fee paid,member fee paid".
    QStringList Entries()
    {
        QStringList out;
        // The order by entry and then slot is what lets the loop join neighbouring rows. The inner
        // join leaves out an entry that has no contestant rows.
        Recordset rs = Sql("select d.EventDrawId, d.PickDraw, c.MemberId, c.EventFee, c.Paid from EventDraw d inner join EventDrawContestants c "
                           "on c.RaceId = d.RaceId and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId "
                           "where d.RaceId = ? and d.EventId = ? order by d.EventDrawId, c.EntryOrder",
                           {show, event});
        int last = -1;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int id = Values::ToInt(rs.Value(0));
            const QString slot = QStringLiteral("%1 %2%3").arg(Values::ToInt(rs.Value(2))).arg(Values::Val(rs.Value(3))).arg(Values::ToBool(rs.Value(4)) ? " paid" : "");
            // A new id starts a new text and the same id extends the last one: Smith with 40 and
            // Jones with 45 in pick entry 1 give "1:S 40,J 45", with the member ids in place of
            // the letters.
            if (id != last) out << QString::number(Values::ToInt(rs.Value(1))) + ':' + slot;
            else out.last() += ',' + slot;
            last = id;
        }
        return out;
    }

    qint64 show = 0;
    int event = 0, smith = 0, jones = 0;
    int headerFocused = 0;
};

TEST_F(RopingTest, ChoosingARoperShowsWhatHeHasAndWritesNothing)
{
    // One pick entry and two draw entries, so the labels must show 1 and 2.
    Entry(1, 1, smith, jones);
    Entry(2, 2, smith, 0);
    Entry(3, 2, smith, 0);
    // No entries cap, and an individual cap of 4.5 that Smith's rating of 3 stays under.
    Load(0, 4.5);
    F().txtHeaderAmt = "40";
    F().roper[0].txtDraw = "2";
    const int ratings = Ratings();

    Choose(0, smith);
    const EntryFields::RoperHalf& header = F().roper[0];
    EXPECT_EQ(header.txtNumber, "123"); // the number's leading digits
    EXPECT_EQ(header.lblPick, "1");
    EXPECT_EQ(header.lblDraw, "2");
    EXPECT_EQ(header.lblTeam, "Blue Team");
    EXPECT_EQ(header.txtRating, "3"); // "HEADER" is his header rating
    const EntryLine line = logic->GetEntryLine(1);
    EXPECT_EQ(line.memberId, smith);
    EXPECT_EQ(line.memberName, "Smith, John");
    EXPECT_EQ(line.rating, 3.0);
    EXPECT_EQ(line.individualCap, 4.5);
    EXPECT_EQ(line.fee, 40.0);
    EXPECT_EQ(line.position, "Header");
    EXPECT_EQ(line.teamId, 3);
    EXPECT_EQ(line.drawEntries, 2);

    // A heeler without a rating in the event's association gets none written.
    Choose(1, jones);
    EXPECT_EQ(F().roper[1].txtRating, "4");
    // The sum of both halves, 3 for Smith and 4 for Jones.
    EXPECT_EQ(F().txtTotRating, "7");
    // Jones keeps his 9 in the other association; the "0" expected below shows that it isn't used
    // instead.
    Sql("delete from MemberRating where MemberId = ? and AssocId = ?", {jones, kAssoc});
    Choose(1, jones);
    EXPECT_EQ(F().roper[1].txtRating, "0");
    EXPECT_EQ(F().roper[1].txtNumber, "");
    EXPECT_EQ(F().roper[1].lblTeam, "");
    Choose(0, 0);
    EXPECT_EQ(logic->GetEntryLine(1).memberId, 0);
    // One fewer, for the row deleted above: choosing a roper without a rating adds none.
    EXPECT_EQ(Ratings(), ratings - 1);

    // The member # box picks the member of that number in the event's association.
    F().roper[1].txtNumber = " 00123 ";
    // The blanks around the number are ignored. Smith is found for the heeler's half although his
    // number belongs to a header rating.
    logic->txtHeelerNumber_LostFocus();
    EXPECT_EQ(logic->GetEntryLine(2).memberId, smith);
    F().roper[1].txtNumber = "5"; // only in another association
    logic->txtHeelerNumber_LostFocus();
    // A number that isn't found puts the picker back to "--None--" and clears the line, so Smith
    // from the lookup before doesn't stay.
    EXPECT_EQ(F().roper[1].index, 0);
    EXPECT_EQ(logic->GetEntryLine(2).memberId, 0);
}

TEST_F(RopingTest, ATypedRoperSplitsAsTheSingleLineAndTheRideInDo)
{
    frmShowEntryLogic::Host host;
    host.AddMember = [](const AddMemberRequest& r) { return dlgAddMember::Run(nullptr, r); };
    logic = MakeLogic(host);
    logic->SetupLineGrid();
    Load();
    for (const LastFirst::Case& c : LastFirst::kCases)
        for (int half : {0, 1}) {
            SCOPED_TRACE(std::string(c.typed) + (half == 0 ? " header" : " heeler"));
            F().roper[half].text = QString::fromUtf8(c.typed);
            // No list item is selected, so the text counts as a typed name.
            F().roper[half].index = -1;
            QString last, first;
            // Set up before the picker loses the focus, because that is what opens the dialog;
            // last and first are filled while it is open and compared afterwards.
            LastFirst::CancelAddMember(last, first);
            half == 0 ? logic->cbxHeader_LostFocus(true) : logic->cbxHeeler_LostFocus(true);
            EXPECT_EQ(last, c.last);
            EXPECT_EQ(first, c.first);
            // Cancelling the dialog leaves the half without a member.
            EXPECT_EQ(logic->GetEntryLine(half + 1).memberId, 0);
        }
}

TEST_F(RopingTest, ATypedRatingIsStoredUnderItsPositionWhateverTheCase)
{
    Load();
    Choose(0, smith);
    Choose(1, jones);
    // The cases share one database: the third expects the 6 that the second stored.
    const struct {
        const char* what;
        int half;
        const char* typed;
        const char* rows; // the member's ratings in the association as "desc=rating;..."
    } cases[] = {
        {"the header row stored as HEADER is updated", 0, "3.5", "HEADER=3.5"},
        {"a heeler row of any case is updated", 1, "6", "Heeler=6"},
        {"no number yet: nothing", 1, "", "Heeler=6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        F().roper[c.half].txtRating = c.typed;
        const ActionResult r = c.half == 0 ? logic->txtHeaderRating_Change() : logic->txtHeelerRating_Change();
        const qint64 member = c.half == 0 ? smith : jones;
        QStringList rows;
        // Limited to the event's association, so Jones's 9 in the other one stays out of the text.
        // Ordered by rowid, an added row would follow the old one.
        Recordset rs = Sql("select RatingDesc, RatingNumber from MemberRating where MemberId = ? and AssocId = ? order by rowid", {member, kAssoc});
        for (; !rs.Eof(); rs.MoveNext()) rows << Values::Text(rs.Value(0)) + '=' + Values::NumberText(Values::Val(rs.Value(1)));
        // A single row is expected, so the old rating was updated and no second one added beside
        // it.
        EXPECT_EQ(rows.join(';'), c.rows);
        if (QString(c.typed).isEmpty()) EXPECT_TRUE(r.Skipped);
        else EXPECT_EQ(logic->GetEntryLine(c.half + 1).rating, QString(c.typed).toDouble());
    }
    // A roper without a row for the position gets one, in lower case; "--None--" gets none.
    Sql("delete from MemberRating where MemberId = ?", {jones});
    F().roper[1].txtRating = "2";
    // Jones has no rating rows left here, so this change has to insert one.
    EXPECT_TRUE(logic->txtHeelerRating_Change().Ok);
    EXPECT_EQ(Count("MemberRating", "MemberId = ? and AssocId = ? and RatingDesc = 'heeler' and RatingNumber = 2", {jones, kAssoc}), 1);
    Choose(1, 0);
    const int ratings = Ratings();
    F().roper[1].txtRating = "5";
    // With "--None--" chosen the change still reports Ok; only the counts below show that nothing
    // was stored.
    EXPECT_TRUE(logic->txtHeelerRating_Change().Ok);
    EXPECT_EQ(Ratings(), ratings);
    EXPECT_EQ(Count("MemberRating", "MemberId = 0"), 0);
}

TEST_F(RopingTest, DrawsOverTheEntriesCapAreRefusedAndReset)
{
    Load(3);
    // Exactly the cap is accepted here; one more is refused.
    F().roper[0].txtDraw = "3";
    logic->txtHeaderDraw_Change();
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    F().roper[0].txtDraw = "4";
    logic->txtHeaderDraw_Change();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Your requested # of Draws will exceed the max enties allowed for this event."});
    EXPECT_EQ(Ask::ShownLog().at(0).title, "Over Event Cap");
    EXPECT_EQ(F().roper[0].txtDraw, "0");

    Load(0);
    F().roper[1].txtDraw = "40";
    logic->txtHeelerDraw_Change();
    EXPECT_EQ(F().roper[1].txtDraw, "40");
    // Still the one message from above, so 40 draws without a cap raised none.
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
}

TEST_F(RopingTest, TheRopingAddMakesThePickEntryAndTheDrawEntriesTheCapAllows)
{
    // Entries as "pick/draw:member fee,member fee", S for Smith and J for Jones.
    const QString overCap = "This entry will be over the entries cap limit";
    // The header's draws, his earlier entries and, with both ropers chosen, the pick entry are
    // held against the cap. With a cap of 3, 2 draws + 1 pick = 3 passes, 3 + 1 = 4 is refused,
    // and so is 2 + 1 earlier + 1 pick = 4. Alone he gets no pick entry, so 3 draws fit.
    const struct {
        const char* what;
        bool header, heeler;
        // Draws typed for the header and the heeler, the entries cap, and whether Smith already
        // has an entry.
        int h, e, cap, earlier;
        // At 2.5 both ropers are over, Smith with 3 and Jones with 4, but only Smith's message is
        // expected, so the add stops at the first.
        double indivCap;
        // What is stored after the add, including the earlier entry; a refused add therefore
        // leaves either nothing or that one.
        QStringList entries;
        QStringList messages;
    } cases[] = {
        {"both, two draws for the header", true, true, 2, 0, 3, 0, 0,
         {"1:S 40,J 45", "2:S 40,0 40", "2:S 40,0 40"}, {}},
        {"both, the header's draws at the cap", true, true, 3, 0, 3, 0, 0, {}, {overCap}},
        {"both, his earlier entry and the pick entry over the cap", true, true, 2, 0, 3, 1, 0, {"2:S 40,0 40"}, {overCap}},
        {"the header alone, his draws at the cap", true, false, 3, 0, 3, 0, 0,
         {"2:S 40,0 40", "2:S 40,0 40", "2:S 40,0 40"}, {}},
        {"the heeler alone without draws", false, true, 0, 0, 3, 0, 0, {}, {}},
        {"no cap", true, true, 0, 5, 0, 0, 0,
         {"1:S 40,J 45", "2:J 45,0 45", "2:J 45,0 45", "2:J 45,0 45", "2:J 45,0 45", "2:J 45,0 45"}, {}},
        {"nobody chosen", false, false, 2, 2, 0, 0, 0, {}, {}},
        {"the header over the individual cap", true, true, 0, 0, 0, 0, 2.5, {},
         {"Individual Rating for Smith, John is greater than Event Cap.  Entry will not be made."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the messages of the case before, so ShownMessages holds only this case's.
        Ask::ClearScript();
        Sql("delete from EventDraw");
        Sql("delete from EventDrawContestants");
        if (c.earlier) {
            AddEntryRow(show, event, 1, {{"DisplayOrder", 1}, {"PickDraw", 2}});
            AddContestantRow(show, event, 1, 1, smith, {{"EventFee", 40}});
            AddContestantRow(show, event, 1, 2, 0, {{"EventFee", 40}});
        }
        // Loaded after the earlier entry is stored, so that the event includes it.
        Load(c.cap, c.indivCap);
        headerFocused = 0;
        // Both halves are set in every case, since a refused add leaves the ropers of the case
        // before in the pickers.
        Choose(0, c.header ? smith : 0);
        Choose(1, c.heeler ? jones : 0);
        // Only the fields are set and no change handler is called, so it is the add itself that
        // has to apply the cap.
        F().roper[0].txtDraw = QString::number(c.h);
        F().roper[1].txtDraw = QString::number(c.e);
        F().fpSpread17Entry = "4";
        // Adding nothing is not a refusal: "nobody chosen" and the heeler without draws store no
        // entry but still reset the panel.
        const bool refused = !c.messages.isEmpty();
        logic->cmdAddRoper_Click();

        QStringList expected;
        // e is a copy because replace changes the string in place, and the table has to stay as it
        // is.
        for (QString e : c.entries) expected << e.replace('S', QString::number(smith)).replace('J', QString::number(jones));
        EXPECT_EQ(Entries(), expected);
        EXPECT_EQ(Ask::ShownMessages(), c.messages);
        if (refused) {
            EXPECT_EQ(Ask::ShownLog().at(0).title, c.indivCap > 0 ? "Over Event Cap" : "Over Entries Cap Limit");
            EXPECT_EQ(headerFocused, 0); // a refusal resets nothing
        } else {
            // Both pickers back at "--None--", the strip empty, the focus in the header picker.
            EXPECT_EQ(F().roper[0].index, 0);
            EXPECT_EQ(F().roper[1].index, 0);
            EXPECT_EQ(logic->GetEntryLine(1).memberId, 0);
            EXPECT_EQ(logic->GetEntryLine(2).memberId, 0);
            EXPECT_EQ(F().fpSpread17Entry, "");
            EXPECT_EQ(headerFocused, 1);
            EXPECT_EQ(F().roper[0].txtDraw, QString::number(c.h)); // the boxes keep their values
            // Two grid rows for each entry, one for each slot: 3 entries give 6 rows.
            EXPECT_EQ(grid.SheetAt(1).MaxRows(), 2 * static_cast<int>(c.entries.size()));
        }
    }
}

TEST_F(RopingTest, APaidRopersDrawEntriesAreEachPaidWithHisAmount)
{
    Load();
    F().txtHeelerAmt = "45";
    Choose(1, jones);
    F().roper[1].optPaid = true;
    // The heeler is alone, so there is no pick entry, only two draw entries with an open second
    // slot.
    F().roper[1].txtDraw = "2";
    EXPECT_TRUE(logic->cmdAddRoper_Click().Ok);
    // The open slot carries the same fee of 45 but is not marked as paid.
    EXPECT_EQ(Entries(), (QStringList{QString("2:%1 45 paid,0 45").arg(jones), QString("2:%1 45 paid,0 45").arg(jones)}));
    // One payment of 45 for each draw entry and not a single one of 90.
    EXPECT_EQ(Count("showpayments", "RaceId = ? and MemberId = ? and Amount = 45 and Type = 'Cash'", {show, jones}), 2);
    EXPECT_EQ(Count("showpayments", "MemberId = 0"), 0);
    // The paid option stays set after the add, like the draw boxes in the test above.
    EXPECT_TRUE(F().roper[1].optPaid);
    // A draw entry counts as his; the lines show the fresh counts.
    Choose(1, jones);
    EXPECT_EQ(F().roper[1].lblDraw, "2");
    // Without a partner no pick entry was made, so that count stays at 0.
    EXPECT_EQ(F().roper[1].lblPick, "0");
}

} // namespace
