// Edits on the balance page: other-fee quantities, entry fees and paid marks, payments and credits.
#include "AccountsFixture.h"
#include "model/OtherWorkstation.h"
#include "platform/TypedNumber.h"

#include <functional>

using L = frmShowEntryAccountsLogic;

namespace {
// A charge as its database row holds it. With an amount of 0 the page charges quantity times the
// fee's price; an amount such as 9 is charged as it stands, whatever the quantity. The defaulted
// comparison lets two optionals be compared whole, so a missing row equals only a missing row.
struct Stored {
    int qty;
    double amount;
    bool operator==(const Stored&) const = default;
};
} // namespace

// Each case charges Smith for fee 2, which costs $5.00, so the expected totals follow from the
// quantity: 2 gives $10.00, -1 gives ($5.00), and a refused "abc" leaves 3 and $15.00. A quantity
// of -1 is stored only over an existing charge; on an uncharged fee it counts as nothing to write.
TEST_F(AccountsTest, AQuantityTypedIsStoredByTheChargeRule)
{
    const struct {
        const char* name;
        std::optional<Stored> before;
        const char* typed;
        std::optional<Stored> after;
        const char* qtyShown;
        const char* other;
        bool refused;
    } cases[] = {
        {"new quantity is inserted", std::nullopt, "2", Stored{2, 0}, "2", "$10.00", false},
        {"0 deletes a charged fee", Stored{3, 0}, "0", std::nullopt, "0", "$0.00", false},
        {"empty deletes a charged fee", Stored{3, 0}, "", std::nullopt, "0", "$0.00", false},
        {"0 on an uncharged fee writes nothing", std::nullopt, "0", std::nullopt, "0", "$0.00", false},
        {"-1 on an uncharged fee writes nothing", std::nullopt, "-1", std::nullopt, "0", "$0.00", false},
        {"-1 updates a charged fee", Stored{3, 0}, "-1", Stored{-1, 0}, "-1", "($5.00)", false},
        {"a fixed charge keeps its amount", Stored{1, 9}, "4", Stored{4, 9}, "4", "$9.00", false},
        {"text is refused and the stored quantity shows", Stored{3, 0}, "abc", Stored{3, 0}, "3", "$15.00", true},
    };
    for (const auto& c : cases) {
        // The table is emptied and the starting charge inserted before the member is picked,
        // because picking is what reads the account. Seeded later, the page would treat the fee as
        // uncharged.
        Sql("delete from ContestantShowFees");
        if (c.before) Insert("ContestantShowFees", {{"RaceId", show}, {"MemberId", smith}, {"FeeId", 2}, {"FeeQty", c.before->qty},
                                                   {"FeeAmount", c.before->amount}});
        Pick(smith);
        const ActionResult result = TypeQty(2, c.typed);
        // A result that is not Ok has two meanings: Skipped when there was nothing to do, and a
        // refusal otherwise. Only the refusal counts here, so a 0 typed on an uncharged fee may
        // come back skipped without failing the case.
        EXPECT_EQ(!result.Ok && !result.Skipped, c.refused) << c.name;
        std::optional<Stored> after;
        Recordset rs = Sql("select FeeQty, FeeAmount from ContestantShowFees where RaceId = ? and MemberId = ? and FeeId = 2", {show, smith});
        if (!rs.Bof() && !rs.Eof()) after = Stored{Values::ToInt(rs.Value(0)), Values::Val(rs.Value(1))};
        EXPECT_EQ(after, c.after) << c.name;
        // The query above looks at its first row only, so a second row for the same fee would go
        // unnoticed there. Counting the whole table catches it, as well as a row written for
        // another member or fee.
        EXPECT_EQ(Count("ContestantShowFees", "1 = 1"), c.after ? 1 : 0) << c.name;
        EXPECT_EQ(fpOther.Text(L::ColQty, 2), c.qtyShown) << c.name;
        EXPECT_EQ(F().lblOtherFees, c.other) << c.name;
    }
}

// Sheet row 2 is Smith's own slot in roping entry 5 and row 3 is his partner Jones in the same
// entry. A fee can be typed on the contestant's own line only; on the partner's line it is refused
// and the cell is cleared.
TEST_F(AccountsTest, AnEntryFeeIsStoredAndReachesTheEntriesTabAPartnersIsEmptied)
{
    Pick(smith);
    EXPECT_TRUE(TypeFee(2, "75"));
    EXPECT_EQ(Values::Val(Scalar("select EventFee from EventDrawContestants where RaceId = ? and EventDrawId = 5 and EntryOrder = 1", {show})),
              75.0);
    // The roping fee goes from $60.00 to $75.00, so with $40.00 for Barrels the fees are $115.00.
    // The $25.00 for Poles stays out because that event is not on receipts. The balance is
    // payments less fees, 60 - 115, and money owed therefore shows in parentheses.
    EXPECT_EQ((QStringList{F().lblEventFees, F().lblFee, F().lblBalance}), (QStringList{"$115.00", "$115.00", "($55.00)"}));
    // One stored fee must give exactly one notice, and it has to name the slot by event, entry and
    // order, since that is how the receiver finds the entry it has loaded.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ((std::vector{told[0].eventId, told[0].eventDrawId, told[0].entryOrder}), (std::vector{roping, 5, 1}));
    EXPECT_EQ(told[0].fee, 75.0);
    EXPECT_FALSE(told[0].paid);

    EXPECT_FALSE(TypeFee(3, "20"));
    EXPECT_EQ(fpSpread2.Text(L::ColAmount, 3), "");
    // An emptied cell alone would not prove that the 20 stayed out of the database, so Jones's
    // slot is read there too.
    EXPECT_EQ(Count("EventDrawContestants", "EventDrawId = 5 and EntryOrder = 2 and EventFee <> 0"), 0);
    // A fee that is no amount writes nothing and shows the stored one.
    EXPECT_FALSE(TypeFee(2, "lots"));
    EXPECT_EQ(fpSpread2.Text(L::ColAmount, 2), "$75.00");
}

// Jones's slot starts paid and is unticked here. Smith's slot in the same entry was never paid, so
// a count of 0 for entry 5 means that Jones's mark has gone. The three payments stay, because a
// mark changed on this sheet does not touch the payment list.
TEST_F(AccountsTest, APaidTickSetsOnlyThatSlotsFlagAndBooksNoPayment)
{
    Pick(smith);
    fpSpread2.SetValue(L::ColPaid, 3, false); // Jones's partner line
    EXPECT_TRUE(logic->fpSpread2_EditMode(L::ColPaid, 3, 0, true));
    EXPECT_EQ(Count("EventDrawContestants", "EventDrawId = 5 and Paid = 1"), 0);
    EXPECT_EQ(Count("ShowPayments", "1 = 1"), 3);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].paid, false);
    EXPECT_EQ(told[0].entryOrder, 2);
}

// Each case leaves out or spoils exactly one thing, so the message shown can come from one check
// only. The count of 3 is the fixture's own payments.
TEST_F(AccountsTest, AddRefusesWhatIsMissingAndWritesNothing)
{
    const struct {
        bool contestant, type;
        const char* amount;
        const char* message;
    } cases[] = {
        {true, false, "5", "Please select a payment type first."},
        {false, true, "5", "You must select a contestant first"},
        {true, true, "", "Type the amount of the payment or credit first."},
        {true, true, "5 dollars", "The amount must be a number from -9,000,000,000 to 9,000,000,000."},
    };
    for (const auto& c : cases) {
        // New logic for each case gives an empty panel with no contestant and no payment type.
        // Reusing the old one would carry over the contestant picked, and the check option, from
        // the case before.
        logic = MakeLogic();
        if (c.contestant) Pick(smith);
        F().optCheck = c.type;
        F().mskAmt2 = c.amount;
        Ask::ClearScript();
        EXPECT_FALSE(logic->cmdAddPayment_Click()) << c.message;
        EXPECT_EQ(Ask::ShownMessages(), QStringList{c.message});
        EXPECT_EQ(Count("ShowPayments", "1 = 1"), 3) << c.message;
    }
}

// The other workstation's payment goes in after Smith is picked, so the page does not know of it
// when Add is pressed. An id worked out from the rows on the page would clash with it; the new row
// must carry the id that the database gave.
TEST_F(AccountsTest, AddBooksOnePaymentWithTheDatabasesIdAndEmptiesThePanel)
{
    Pick(smith);
    // Another workstation books one for the same contestant meanwhile.
    OtherWorkstation other(DbFile());
    other.Sql("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate, Type, Notes, EventId, EventDrawId, EntryOrder) "
              "values (?, ?, 1, '2026-05-02 00:00:00', 'Cash', '', 0, 0, 0)",
              {show, smith});
    // Read before our own payment is booked, so the highest id is still the other workstation's.
    const qint64 theirs = Values::ToLong(Scalar("select max(PaymentId) from ShowPayments"));
    F().optCredit = true;
    // The amount is typed with a dollar sign and a thousands comma, both of which are accepted.
    // The note's apostrophe checks that it reaches the table unchanged, as it would end a quoted
    // SQL string early.
    F().mskAmt2 = "$1,234.50";
    F().txtNote = "Bob's refund";
    ASSERT_TRUE(logic->cmdAddPayment_Click());
    // The page reads the account again: the other's payment shows beside ours.
    ASSERT_EQ(fpSpread4.MaxRows(), 5);
    // The payment's id is kept as the tag of its amount cell. Removing a row depends on it, as
    // nothing in the visible texts identifies a payment for certain.
    EXPECT_EQ(fpSpread4.TagValue(L::ColPayAmount, 4), theirs);
    EXPECT_EQ(RowTexts(fpSpread4, 5), (QStringList{"$1,234.50", "5/2/2026", "Credit", "Bob's refund"}));
    const qint64 mine = fpSpread4.TagValue(L::ColPayAmount, 5);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(Values::Text(Scalar("select Notes from ShowPayments where PaymentId = ?", {mine})), "Bob's refund");
    EXPECT_EQ(Values::Text(Scalar("select TransactionDate from ShowPayments where PaymentId = ?", {mine})).left(10), "2026-05-02");
    EXPECT_EQ(Count("ShowPayments", "MemberId = ?", {smith}), 5);
    // After a successful add the type falls back to Cash, whatever was chosen before. The second
    // press below therefore has a type and a contestant, and fails on the empty amount alone.
    EXPECT_EQ((std::vector{F().optCash, F().optCheck, F().optCredit}), (std::vector{true, false, false}));
    EXPECT_EQ(F().mskAmt2, "");
    EXPECT_EQ(F().txtNote, "");
    // The fixture's $60.00, the other workstation's $1.00 and our $1,234.50.
    EXPECT_EQ(F().lblPayment, "$1,295.50");
    // The box is empty now: a second press books nothing.
    EXPECT_FALSE(logic->cmdAddPayment_Click());
    EXPECT_EQ(Count("ShowPayments", "MemberId = ?", {smith}), 5);
}

// The panel may be emptied and a row appended only once the insert has succeeded. When it fails,
// the typed 5 stays in its box so that the user can try again without retyping it.
TEST_F(AccountsTest, ARefusedInsertAppendsNothing)
{
    Pick(smith);
    ExpectSqlFailures();
    RefuseWrites("ShowPayments", "insert");
    F().optCash = true;
    F().mskAmt2 = "5";
    const ActionResult result = logic->cmdAddPayment_Click();
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Message.isEmpty());
    EXPECT_EQ(fpSpread4.MaxRows(), 3);
    EXPECT_EQ(F().mskAmt2, "5");
    EXPECT_EQ(F().lblPayment, "$60.00");
}

// The check in row 2 is removed before the cash payment in row 1, so that the cash row keeps its
// place for the second removal. The cash payment carries the event, entry and order of a slot, and
// removing it clears that slot's paid mark; the check carries zeros there and touches no slot.
TEST_F(AccountsTest, RemovingAPaymentAsksFirstAndATicksCashRowTakesItsPaidMark)
{
    Pick(smith);
    // No: nothing goes. The header row asks too, and removes nothing.
    EXPECT_FALSE(logic->fpSpread4_DblClick(1, 1));
    // An answer is pushed for one question at a time. The first double-click had none waiting and
    // was taken as No; this one is answered Yes, so only the header row itself can be what stops
    // the removal.
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(logic->fpSpread4_DblClick(1, 0));
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{"Are you sure?", "Are you sure?"}));
    EXPECT_EQ(Ask::ShownLog().front().title, "Remove Payment");
    EXPECT_EQ(Count("ShowPayments", "1 = 1"), 3);

    // The check: no paid mark changes.
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(logic->fpSpread4_DblClick(1, 2));
    EXPECT_EQ(Count("ShowPayments", "Type = 'Check'"), 0);
    // The two marks still standing are Smith's in Barrels and Jones's in Team Roping.
    EXPECT_EQ(Count("EventDrawContestants", "Paid = 1"), 2);
    EXPECT_TRUE(told.empty());

    // The tick's cash row: the slot is unpaid here, in the database and on the Entries tab.
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(logic->fpSpread4_DblClick(1, 1));
    EXPECT_EQ(Count("ShowPayments", "1 = 1"), 1);
    EXPECT_EQ(Count("EventDrawContestants", "EventDrawId = 1 and Paid = 1"), 0);
    EXPECT_FALSE(fpSpread2.IsChecked(L::ColPaid, 1));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ((std::vector{told[0].eventId, told[0].eventDrawId, told[0].entryOrder}), (std::vector{barrels, 1, 1}));
    EXPECT_EQ(told[0].paid, false);
    // With both rows above it gone, the credit has moved up to row 1. Index 2 is the third column,
    // the payment type; value() gives an empty text rather than failing if the row is short.
    EXPECT_EQ(RowTexts(fpSpread4, 1).value(2), "Credit");
    EXPECT_EQ(F().lblPayment, "$5.00");
}

// Smith is picked while fee 1 is uncharged, so the page still believes there is no row when the
// quantity is typed. The write has to look at the database and not at the page, or Smith would be
// charged twice. Two stalls at $15.00 make $30.00.
TEST_F(AccountsTest, AFeeRowAnotherWorkstationMadeMeanwhileIsUpdatedNotDoubled)
{
    Pick(smith);
    OtherWorkstation other(DbFile());
    other.Sql("insert into ContestantShowFees (RaceId, MemberId, FeeId, FeeQty, FeeAmount) values (?, ?, 1, 1, 0)", {show, smith});
    EXPECT_TRUE(TypeQty(1, "2"));
    EXPECT_EQ(Count("ContestantShowFees", "RaceId = ? and MemberId = ? and FeeId = 1", {show, smith}), 1);
    EXPECT_EQ(Values::ToInt(Scalar("select FeeQty from ContestantShowFees where FeeId = 1")), 2);
    EXPECT_EQ(F().lblOtherFees, "$30.00");
}

TEST_F(AccountsTest, AfterItsOwnWriteThePageShowsWhatAnotherWorkstationBookedMeanwhile)
{
    // Smith pays $60.00 here; the other workstation books $7.00 for him before each action.
    const struct {
        const char* what;
        // The actions reach the logic through the fixture when they are called, not when the table
        // is built, so each one works on the logic made for its own case.
        std::function<ActionResult()> act;
        const char* payments;
        int rows;
    } cases[] = {
        {"a payment added", [&] { F().optCash = true; F().mskAmt2 = "10"; return logic->cmdAddPayment_Click(); }, "$77.00", 5},
        {"a fee typed", [&] { return TypeFee(2, "75"); }, "$67.00", 4},
        {"a quantity typed", [&] { return TypeQty(1, "1"); }, "$67.00", 4},
        {"a payment removed", [&] { Ask::PushAnswer(Ask::Answer::Yes); return logic->fpSpread4_DblClick(L::ColPayAmount, 3); }, "$62.00", 3},
    };
    // The removal has to stay last. It takes the fixture's $5.00 credit from row 3 (60 + 7 - 5 =
    // 62), and the clean-up at the end of the loop does not put that payment back, so a later case
    // would start from $55.00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logic = MakeLogic();
        // Picking comes before the other workstation's insert. The other way round, the $7.00
        // would be read with the account and the case would prove nothing about reading it again
        // after a write.
        Pick(smith);
        OtherWorkstation other(DbFile());
        other.Sql("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate, Type, Notes, EventId, EventDrawId, EntryOrder) "
                  "values (?, ?, 7, '2026-05-02 00:00:00', 'Cash', 'other', 0, 0, 0)",
                  {show, smith});
        ASSERT_TRUE(c.act());
        EXPECT_EQ(F().lblPayment, c.payments);
        EXPECT_EQ(fpSpread4.MaxRows(), c.rows);
        // Back as it was for the next case: the other's payment and ours go.
        Sql("delete from ShowPayments where Notes = 'other' or Amount = 10");
    }
}

// The same texts go through the fee cell and the payment box, so both must keep one rule: "nan"
// and "inf" are no amounts, "1e308" is out of range, and commas may only group thousands, which
// "12,5" and "1,2,3" do not.
TEST_F(AccountsTest, TheFeeCellAndThePaymentBoxRefuseTextThatIsNoAmountAndStoreToTheCent)
{
    Pick(smith);
    const auto fee = [&] {
        return Values::Val(Scalar("select EventFee from EventDrawContestants where RaceId = ? and EventDrawId = 5 and EntryOrder = 1", {show}));
    };
    // The sum over no rows is null in SQL; coalesce makes it 0.
    const auto paid = [&] { return Values::Val(Scalar("select coalesce(sum(Amount), 0) from ShowPayments where MemberId = ?", {smith})); };
    const struct {
        const char* box;
        std::function<ActionResult(const QString&)> type;
        std::function<double()> stored; // the fee, or the sum of the payments
        bool adds;                      // a payment adds to what is stored, a fee replaces it
    } boxes[] = {
        {"fee", [&](const QString& t) { return TypeFee(2, t); }, fee, false},
        {"payment",
         [&](const QString& t) {
             F().optCash = true;
             F().mskAmt2 = t;
             return logic->cmdAddPayment_Click();
         },
         paid, true},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        const double before = b.stored();
        for (const char* typed : {"nan", "inf", "1e308", "12,5", "1,2,3"}) {
            Ask::ClearScript();
            EXPECT_FALSE(b.type(QString::fromLatin1(typed))) << typed;
            EXPECT_EQ(Ask::ShownMessages(), QStringList{TypedNumber::AmountRefused()}) << typed;
            EXPECT_EQ(b.stored(), before) << typed;
        }
        Ask::ClearScript();
        // 33.333 is stored as 33.33. For the fee that is the whole value; for the payments it is
        // 60 + 33.33 = 93.33. The tolerance is far below a tenth of a cent, so an unrounded 33.333
        // would fail.
        const double cents = (b.adds ? before : 0) + 33.33;
        ASSERT_TRUE(b.type("33.333"));
        EXPECT_NEAR(b.stored(), cents, 1e-9);
        // -0.004 rounds to zero and is accepted: the fee becomes 0, while the payments keep their
        // sum.
        ASSERT_TRUE(b.type("$-0.004"));
        EXPECT_NEAR(b.stored(), b.adds ? cents : 0.0, 1e-9); // never -0.004
        EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    }
}
