/*
 * Runs the member merge against a real database, both by calling MergeMembers directly and by
 * clicking through the merge page. SetUp stores three members and a show with two events; each
 * test adds the horses, entries and money it needs, merges, and reads the tables or the page's
 * fields back. Choose fills the page's panels from the stored rows, so test data has to be in
 * place before it runs. The refusal tests take a Snapshot first and expect the same one
 * afterwards.
 */
#include "MemberFixture.h"

#include "model/MemberMerge.h"

#include <tuple>

namespace {

// Some expectations spell these ids out, such as "2" in lblMemId2, "(member 2)" in the question
// and a "where MemberId = 1", so a new value here means changing those too.
constexpr qint64 kTarget = 1, kSource = 2, kPartner = 3;

// Horse ids are numbered per member: two members can each have a horse 1, so an id means something
// only together with its MemberId.
struct Horse {
    int id;
    const char* name;
};

class MergeTest : public MemberTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines after it already write rows.
        MemberTest::SetUp();
        // Target and source differ in each of the five address fields, so a test can tell from the
        // value alone which member a field came from.
        PutMember(kTarget, "Doe", "Jane", {{"Address", "1 Old Rd"}, {"City", "Oldtown"}, {"State", "TX"}, {"Zip", "11111"}, {"Phone1", "555-1"}});
        PutMember(kSource, "Doe", "Janie", {{"Address", "2 New St"}, {"City", "Newtown"}, {"State", "OK"}, {"Zip", "22222"}, {"Phone1", "555-2"}});
        PutMember(kPartner, "Roe", "Rick");
        show = AddShow();
        barrels = AddEvent(show, "Barrels");
        roping = AddEvent(show, "Team Roping", "Roping", 2);
    }

    void PutHorses(qint64 member, const std::vector<Horse>& horses)
    {
        for (const Horse& h : horses)
            Insert("Horses", {{"HorseId", h.id}, {"MemberId", member}, {"HorseName", h.name}, {"Deactivated", 0}});
    }
    // One barrels entry ridden by the member on that stock.
    void Ride(int entry, qint64 member, int stockId, int stockType = 0, int event = 0)
    {
        // A default argument cannot name the non-static member barrels, so event 0 stands for it.
        // The contestant always goes into slot 1.
        AddEntryRow(show, event ? event : barrels, entry);
        AddContestantRow(show, event ? event : barrels, entry, 1, member, {{"StockId", stockId}, {"StockTypeId", stockType}});
    }
    // Gives {MemberId, StockId} of one slot, the two values a merge may rewrite, in the order the
    // expectations list them.
    QVariantList Contestant(int event, int entry, int slot)
    {
        Recordset rs = Sql("select MemberId, StockId from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ? "
                           "and EntryOrder = ?",
                           {show, event, entry, slot});
        return {Values::ToLong(rs.Value(0)), Values::ToInt(rs.Value(1))};
    }

    // Every row the merge may touch, to compare before and after.
    QStringList Snapshot()
    {
        QStringList rows;
        // Only the columns named here are compared. A column that the merge starts to write has to
        // be added, or the refusal tests will not notice a change to it.
        const std::pair<const char*, const char*> tables[] = {
            {"EventDrawContestants", "RaceId, EventId, EventDrawId, EntryOrder, MemberId, StockId, StockTypeId"},
            {"Horses", "MemberId, HorseId, HorseName"},
            {"showpayments", "RaceId, MemberId, Amount"},
            {"ContestantShowFees", "RaceId, MemberId, FeeId, FeeQty"},
            {"Members", "MemberId, Address, City, State, Zip, Phone1"}};
        for (const auto& [table, cols] : tables) {
            // Sorting by all the selected columns makes two snapshots comparable whatever order
            // the database returns rows in; rows that still tie have the same text. The column
            // list fills both places marked %1.
            Recordset rs = Sql(QStringLiteral("select %1 from %2 order by %1").arg(QLatin1String(cols), QLatin1String(table)));
            for (; !rs.Eof(); rs.MoveNext()) {
                // The table name leads each line, so equal values from different tables cannot be
                // mistaken for each other.
                QStringList cells{QLatin1String(table)};
                for (int i = 0; i < rs.FieldCount(); ++i) cells << rs.Text(i);
                rows << cells.join('|');
            }
        }
        return rows;
    }

    // Payments and show fees of both members: the source paid 0.10 and 0.20 and owes 3 x 1.10;
    // both hold a row of the same fee.
    void PutMoney()
    {
        // The fee amount is kept apart from the quantity: the source's line comes to 3 x 1.10 =
        // 3.30 and the target's to 1 x 1.10 = 1.10.
        Insert("ShowFees", {{"RaceId", show}, {"FeeId", 1}, {"FeeDesc", "Stall"}, {"FeeAmt", 1.10}});
        // In binary floating point 0.10 + 0.20 is slightly more than 0.30, so the total is right
        // only if it is rounded for display.
        for (double amount : {0.10, 0.20}) Insert("showpayments", {{"RaceId", show}, {"MemberId", kSource}, {"Amount", amount}});
        Insert("showpayments", {{"RaceId", show}, {"MemberId", kTarget}, {"Amount", 50}});
        Insert("ContestantShowFees", {{"RaceId", show}, {"MemberId", kSource}, {"FeeId", 1}, {"FeeQty", 3}});
        Insert("ContestantShowFees", {{"RaceId", show}, {"MemberId", kTarget}, {"FeeId", 1}, {"FeeQty", 1}});
    }

    // The page as the user leaves it before merging: #1 shown and selected, #2 shown.
    void Choose(qint64 one, qint64 two)
    {
        // The order matters. Both add buttons take the member from the same list, so its index is
        // set before each click, and Select makes the member then in panel #1 the merge target
        // shown in lblMemId3.
        Open();
        logic->cmdLoadM_Click();
        F().cbxName2.index = F().cbxName2.FindData(one);
        logic->cmdAdd1_Click();
        logic->cmdSelect_Click();
        F().cbxName2.index = F().cbxName2.FindData(two);
        logic->cmdAdd2_Click();
    }

    // Ids handed out by AddShow and AddEvent in SetUp; the tests use them instead of fixed
    // numbers.
    qint64 show = 0;
    int barrels = 0, roping = 0;
};

// Horses are matched by name without regard to case. A name the target lacks is added under the
// target's next free id, and the moved entries are pointed at the target's id for that name.
TEST_F(MergeTest, HorsesOnMovedEntriesBecomeTheTargetsHorsesOfTheSameName)
{
    struct Case {
        const char* name;
        std::vector<Horse> target, source;
        std::vector<int> rides;    // source horse per entry
        std::vector<int> expected; // target horse per entry
        int targetHorses;
    } cases[] = {
        {"missing: one new horse for both rows", {{1, "Red"}}, {{1, "Blue"}}, {1, 1}, {2, 2}, 2},
        {"present in another case: reused", {{1, "Red"}, {4, "blue"}}, {{1, "Blue"}}, {1, 1}, {4, 4}, 2},
        {"new ids that are source ids too", {{1, "Red"}}, {{1, "Blue"}, {2, "Gray"}}, {1, 2, 1}, {2, 3, 2}, 3},
    };
    qint64 target = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh members for each case: their new horse ids follow from the horses listed here.
        const qint64 source = ++target + 1;
        PutMember(target, "Doe", "Jane");
        PutMember(source, "Doe", "Janie");
        PutHorses(target, c.target);
        PutHorses(source, c.source);
        // Entries of earlier cases stay in the event, so each case starts its own range: 110, 130
        // and 150.
        const int first = static_cast<int>(target) * 10;
        for (size_t i = 0; i < c.rides.size(); ++i) Ride(first + static_cast<int>(i), source, c.rides[i]);

        ASSERT_TRUE(MergeMembers(target, source, {}).Ok);

        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(Contestant(barrels, first + static_cast<int>(i), 1), (QVariantList{target, c.expected[i]})) << "entry " << i;
        EXPECT_EQ(Count("Horses", "MemberId = ?", {target}), c.targetHorses);
        // The same count again with Deactivated = 0 shows that the added horses are active.
        EXPECT_EQ(Count("Horses", "MemberId = ? and Deactivated = 0", {target}), c.targetHorses);
        EXPECT_EQ(Count("Horses", "MemberId = ?", {source}), static_cast<int>(c.source.size())) << "the source keeps its horses";
        for (const Horse& h : c.source)
            EXPECT_EQ(Count("Horses", "MemberId = ? and HorseName = ?", {target, h.name}), 1) << h.name;
        target = source;
    }
}

// The source's horse 1 has the same number as the stock in both entries. If either were taken for
// a horse, Blue would be copied to the target, so the target having no horses at the end is the
// real check.
TEST_F(MergeTest, StockFromTheStockTableIsLeftAlone)
{
    const int bulls = AddEvent(show, "Bull Riding");
    // This makes the stock number in the event's entries a bull even with stock type 0, as the
    // second ride uses.
    SetColumn("ShowEvents", "EventStockReq", "Bulls", show, bulls);
    PutHorses(kSource, {{1, "Blue"}});
    Ride(1, kSource, 1, 1);            // stock row 1 in a horse event
    Ride(2, kSource, 1, 0, bulls);     // a bull, whatever the type says

    ASSERT_TRUE(MergeMembers(kTarget, kSource, {}).Ok);

    EXPECT_EQ(Contestant(barrels, 1, 1), (QVariantList{kTarget, 1}));
    EXPECT_EQ(Contestant(bulls, 2, 1), (QVariantList{kTarget, 1}));
    EXPECT_EQ(Count("Horses", "MemberId = ?", {kTarget}), 0);
}

// The three members each have a horse 1, so a remap that went by StockId alone would also touch
// the partner's row.
TEST_F(MergeTest, OnlyTheSourcesContestantRowsMove)
{
    PutHorses(kSource, {{1, "Blue"}});
    PutHorses(kTarget, {{1, "Blue"}, {2, "Bay"}});
    PutHorses(kPartner, {{1, "Dun"}});
    AddEntryRow(show, roping, 1); // source with a partner
    AddContestantRow(show, roping, 1, 1, kSource, {{"StockId", 1}});
    AddContestantRow(show, roping, 1, 2, kPartner, {{"StockId", 1}});
    // After the merge the target stands in both slots of this entry; the merge neither refuses
    // that nor drops a row.
    AddEntryRow(show, roping, 2); // source and target together
    AddContestantRow(show, roping, 2, 1, kTarget, {{"StockId", 2}});
    // Stock 0 means that no horse is given, and it has to stay 0 instead of being looked up by
    // name.
    AddContestantRow(show, roping, 2, 2, kSource, {{"StockId", 0}});

    ASSERT_TRUE(MergeMembers(kTarget, kSource, {}).Ok);

    EXPECT_EQ(Contestant(roping, 1, 1), (QVariantList{kTarget, 1}));
    EXPECT_EQ(Contestant(roping, 1, 2), (QVariantList{kPartner, 1}));
    EXPECT_EQ(Contestant(roping, 2, 1), (QVariantList{kTarget, 2}));
    EXPECT_EQ(Contestant(roping, 2, 2), (QVariantList{kTarget, 0}));
    EXPECT_EQ(Count("EventDrawContestants", "MemberId = ?", {kSource}), 0);
}

// Three thirds of a dollar are a dollar, not three rounded cents short.
TEST_F(MergeTest, PaymentsAreSummedBeforeTheTotalIsRounded)
{
    // The sum is 0.999999, which rounds to $1.00. Rounding each payment first would give 3 x 0.33
    // = $0.99.
    for (int i = 0; i < 3; ++i) Insert("showpayments", {{"RaceId", show}, {"MemberId", kSource}, {"Amount", 0.333333}});
    Choose(kTarget, kSource);
    EXPECT_EQ((QStringList{F().txtM2Pay, F().txtM2PayAmt}), (QStringList{"3", "$1.00"}));
}

TEST_F(MergeTest, PanelsShowEntriesAndExactSums)
{
    PutMoney();
    PutHorses(kSource, {{1, "Blue"}});
    // The Poles event and its entry are stored with the later date but before the Barrels entry,
    // so Barrels can come first only through sorting by event date.
    const int late = AddEvent(show, "Poles");
    SetColumn("ShowEvents", "EventDate", "2027-03-05", show, late);
    SetColumn("ShowEvents", "EventDate", "2027-03-04", show, barrels);
    AddEntryRow(show, late, 1, {{"DrawNumber", 4}, {"FinalTime", 15.25}, {"NoPenned", 2}});
    AddContestantRow(show, late, 1, 1, kSource, {{"StockId", 1}, {"Earnings", 1234.5}, {"Points", 3.5}});
    Ride(1, kSource, 0);

    Choose(kTarget, kSource);

    EXPECT_EQ(F().lblName2, "Doe, Janie");
    EXPECT_EQ(F().lblMemId2, "2");
    EXPECT_EQ((QStringList{F().txtAddr2, F().txtCity2, F().txtState2, F().txtZip2, F().txtPh2}),
              (QStringList{"2 New St", "Newtown", "OK", "22222", "555-2"}));
    ASSERT_EQ(entries2.MaxRows(), 2);
    EXPECT_EQ(entries2.Text(2, 1), "Barrels") << "earlier event date first";
    QStringList row;
    // Grid row 2 is the Poles entry. Column 7 shows the horse's name, found through StockId 1
    // among the source's horses, not the number.
    for (int col = 1; col <= 9; ++col) row << entries2.Text(col, 2);
    EXPECT_EQ(row, (QStringList{"Spring Show", "Poles", "3/5/2027", "4", "15.25", "2", "Blue", "$1,234.50", "3.5"}));
    // Row 0 holds the column headings.
    EXPECT_EQ(entries2.Text(7, 0), "Stock");
    EXPECT_EQ((QStringList{F().txtM2Pay, F().txtM2PayAmt, F().txtM2Fee, F().txtM2FeeAmt}), (QStringList{"2", "$0.30", "1", "$3.30"}));
    EXPECT_EQ((QStringList{F().txtM1Pay, F().txtM1PayAmt, F().txtM1Fee, F().txtM1FeeAmt}), (QStringList{"1", "$50.00", "1", "$1.10"}));
    // The target has no entries, so its grid stays empty while the source's has two.
    EXPECT_EQ(entries1.MaxRows(), 0);
    EXPECT_EQ(F().lblName3, "Doe, Jane");
    EXPECT_EQ(F().lblMemId3, "1");

    // Another member #1 does not change the target until Select; nothing chosen changes nothing.
    F().cbxName2.index = F().cbxName2.FindData(kPartner);
    logic->cmdAdd1_Click();
    EXPECT_EQ(F().lblMemId1, "3");
    EXPECT_EQ(F().lblMemId3, "1");
    // Index -1 is a list with nothing chosen. Clearing the script drops the messages shown so far,
    // so that the comparison below sees just the one from this click.
    F().cbxName2.index = -1;
    Ask::ClearScript();
    logic->cmdAdd2_Click();
    EXPECT_EQ(F().lblMemId2, "2");
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Choose a member in the list."});
    logic->cmdLoadM_Click();
    // Loading again refills the list instead of appending to it: still three members, not six.
    EXPECT_EQ(F().cbxName2.Count(), 3);
}

TEST_F(MergeTest, AFeeLineWithAFixedChargeCountsThatCharge)
{
    PutMoney();
    // A line copied from an online entry keeps its own charge; the others are quantity times the fee.
    Sql("update ContestantShowFees set FeeAmount = 7.5 where MemberId = ?", {kTarget});
    Choose(kTarget, kSource);
    // Without the fixed charge this would be 1 x 1.10 = $1.10. The source's line has none and
    // stays at 3 x 1.10.
    EXPECT_EQ(F().txtM1FeeAmt, "$7.50");
    EXPECT_EQ(F().txtM2FeeAmt, "$3.30");
}

TEST_F(MergeTest, MergeMovesMoneyAndShowsBothMembersAgain)
{
    PutMoney();
    Ride(1, kSource, 0);
    Choose(kTarget, kSource);
    // The answer has to be queued before the click, because cmdMerge_Click asks its question while
    // it runs.
    Ask::PushAnswer(Ask::Answer::Yes);

    const ActionResult result = logic->cmdMerge_Click();

    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    // Two moved payments and the target's own make three. The two lines for the same fee stay
    // separate rows, so the merge does not add up their quantities.
    EXPECT_EQ(Count("showpayments", "MemberId = ?", {kTarget}), 3);
    EXPECT_EQ(Count("ContestantShowFees", "MemberId = ?", {kTarget}), 2);
    EXPECT_EQ(Count("showpayments", "MemberId = ?", {kSource}) + Count("ContestantShowFees", "MemberId = ?", {kSource}), 0);
    const QStringList shown = Ask::ShownMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains("Doe, Janie (member 2)")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Doe, Jane (member 1)")) << shown[0].toStdString();
    // The question counts what will move, so only the source's rows; the target's own payment and
    // fee are left out.
    EXPECT_TRUE(shown[0].contains("1 entry, 2 payments and 1 show fee")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "Members Merged.");
    EXPECT_EQ((QStringList{F().txtM2Pay, F().txtM2PayAmt, F().txtM2Fee, F().txtM2FeeAmt}), (QStringList{"0", "$0.00", "0", "$0.00"}));
    EXPECT_EQ(entries2.MaxRows(), 0);
    // 50 + 0.10 + 0.20 = 50.30, and 3.30 + 1.10 = 4.40. The panels are read again after the merge,
    // without another click.
    EXPECT_EQ((QStringList{F().txtM1Pay, F().txtM1PayAmt, F().txtM1Fee, F().txtM1FeeAmt}), (QStringList{"3", "$50.30", "2", "$4.40"}));
    EXPECT_EQ(entries1.MaxRows(), 1);
    // The source member itself is kept, active and under its own name; only what belonged to it
    // has moved.
    EXPECT_EQ(Count("Members", "MemberId = ? and LastName = ? and FirstName = ? and Deactivated = 0", {kSource, "Doe", "Janie"}), 1);
}

TEST_F(MergeTest, OnlyTickedFieldsOfMemberTwoAreCopied)
{
    struct Case {
        const char* name;
        bool addr, city, state, zip, phone;
        QStringList expected; // the target's Address, City, State, Zip, Phone1
    } cases[] = {
        {"none", false, false, false, false, false, {"1 Old Rd", "Oldtown", "TX", "11111", "555-1"}},
        {"address", true, false, false, false, false, {"2 New St", "Oldtown", "TX", "11111", "555-1"}},
        {"city and zip", false, true, false, true, false, {"1 Old Rd", "Newtown", "TX", "22222", "555-1"}},
        {"all", true, true, true, true, true, {"2 New St", "Newtown", "OK", "22222", "555-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so the target is put back to its own address before each
        // merge.
        Sql("update Members set Address = '1 Old Rd', City = 'Oldtown', State = 'TX', Zip = '11111', Phone1 = '555-1' where MemberId = 1");
        Choose(kTarget, kSource);
        // The stored city is Newtown, so O'Fallon in the target proves that the copy comes from
        // the text box. The apostrophe also shows that the value reaches the statement intact.
        F().txtCity2 = "O'Fallon"; // the box as shown is what is copied
        QStringList expected = c.expected;
        // The table above lists the stored city; where city is ticked, the typed one replaces it.
        if (c.city) expected[1] = "O'Fallon";
        // Every box is set in each pass, the unticked ones too. Both lists must keep the same
        // order, since they are matched by position.
        std::tie(F().optAddr2, F().optCity2, F().optState2, F().optZip2, F().optPhone2) = std::tie(c.addr, c.city, c.state, c.zip, c.phone);
        F().optAddr1 = F().optState1 = true; // the boxes beside member #1 are not read
        Ask::ClearScript();
        Ask::PushAnswer(Ask::Answer::Yes);
        ASSERT_TRUE(logic->cmdMerge_Click().Ok);
        Recordset rs = Sql("select Address, City, State, Zip, Phone1 from Members where MemberId = ?", {kTarget});
        EXPECT_EQ((QStringList{rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3), rs.Text(4)}), expected);
        EXPECT_EQ(F().txtCity1, expected[1]) << "panel #1 shows the target again";
    }
}

TEST_F(MergeTest, RefusedWithoutTwoDifferentMembers)
{
    PutMoney();
    Ride(1, kSource, 0);
    const QStringList before = Snapshot();
    // In order: no target, no source, the same member twice, and a negative id.
    const std::pair<qint64, qint64> cases[] = {{0, kSource}, {kTarget, 0}, {kSource, kSource}, {-1, kSource}};
    for (const auto& [target, source] : cases) {
        SCOPED_TRACE(testing::Message() << target << " <- " << source);
        MergeFields ticked;
        // A ticked field gives the merge something to write even where no rows would move, so a
        // write that slips through shows up in the snapshot.
        ticked.Address = QStringLiteral("x");
        const ActionResult direct = MergeMembers(target, source, ticked);
        EXPECT_FALSE(direct.Ok);
        EXPECT_FALSE(direct.Message.isEmpty());

        // An id of 0 or -1 is not in the list, so the partner is chosen in its place and the
        // labels are overwritten afterwards. cmdMerge_Click takes both ids from those labels.
        Choose(target > 0 ? target : kPartner, source > 0 ? source : kPartner);
        F().lblMemId3 = QString::number(target);
        F().lblMemId2 = QString::number(source);
        Ask::ClearScript();
        // With Yes waiting, a question that was asked after all would be answered and the merge
        // would go on.
        Ask::PushAnswer(Ask::Answer::Yes);
        const ActionResult page = logic->cmdMerge_Click();
        EXPECT_FALSE(page.Ok);
        EXPECT_EQ(page.Message, direct.Message);
        EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << "no question without two members";
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(MergeTest, NoToTheQuestionWritesNothing)
{
    PutMoney();
    PutHorses(kSource, {{1, "Blue"}});
    Ride(1, kSource, 1);
    const QStringList before = Snapshot();
    Choose(kTarget, kSource);
    F().optAddr2 = true;
    Ask::PushAnswer(Ask::Answer::No);

    const ActionResult result = logic->cmdMerge_Click();

    // Skipped sets a user's No apart from a merge that failed.
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Skipped);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(F().txtM2Pay, "2") << "the panels stay as they were";
}

TEST_F(MergeTest, ARefusedWriteLeavesEverythingAsBefore)
{
    ExpectSqlFailures();
    PutMoney();
    PutHorses(kSource, {{1, "Blue"}});
    Ride(1, kSource, 1);
    Ride(2, kSource, 1);
    // One refusal for each kind of write the merge makes. Whichever one fails, the writes before
    // it have to be undone as well, which is what the snapshot checks.
    const std::pair<const char*, const char*> refusals[] = {
        {"Horses", "insert"}, {"EventDrawContestants", "update"}, {"showpayments", "update"}, {"ContestantShowFees", "update"}, {"Members", "update"}};
    const QStringList before = Snapshot();
    for (const auto& [table, event] : refusals) {
        SCOPED_TRACE(testing::Message() << table << ' ' << event);
        // Members: the copied field, the last statement of the merge.
        RefuseWrites(table, event, QLatin1String(table) == "Members" ? QStringLiteral("new.City = 'Newtown'") : QString());
        MergeFields ticked;
        ticked.City = QStringLiteral("Newtown");
        const ActionResult result = MergeMembers(kTarget, kSource, ticked);
        // Lifted before the checks, so that just one table refuses writes in the next pass.
        AllowWrites(table);
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Message.isEmpty());
        EXPECT_EQ(Snapshot(), before);
    }
    ASSERT_TRUE(MergeMembers(kTarget, kSource, {}).Ok) << "a later merge runs as if none had been tried";
    // The target had no horses, so its copy of Blue gets id 1, and the second entry points to it
    // as the first does.
    EXPECT_EQ(Contestant(barrels, 2, 1), (QVariantList{kTarget, 1}));
}

} // namespace
