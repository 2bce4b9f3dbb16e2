/*
 * Sets up a small show in the test database and runs the balance page's logic on it without a
 * window. SetUp fills the tables, chooses the show and then builds the logic, which writes to
 * sheets owned by the fixture; tests read those sheets, the page's fields and the database to see
 * what an action did. Pick has to come before a fee or quantity is typed, because it loads the
 * contestant's account. Slot changes that the logic reports are gathered in one list, which keeps
 * growing through a test even when the logic is built anew.
 */
#pragma once
// The "Fees && Payments" tab's logic on one small show, with standalone sheets for its grids.
//
// Members: Smith, John (1, the contestant), Jones, Bob (2), Brown, Al (3), Gray, Ed (4, deactivated).
// Events: 1 "Barrels" (one contestant, contestant horse, on receipts, rotation 1 "Morning"),
//         2 "Team Roping" (two contestants, no stock, on receipts), 3 "Poles" (not on receipts).
//   event entry order rotation draw          slots
//   1     1     4     Morning  rot 3, ev 0   Smith (horse Blue, $40, paid: the tick's cash row)
//   2     5     2     -        ev 17         Smith (Header, $60, rating 3), Jones (rating 4, paid)
//   2     6     3     -        0             Smith ($0), an open slot
//   2     7     1     -        5             Brown ($60), Gray
//   3     8     1     -        0             Smith ($25), not on receipts
// Show fees: 1 "Stall" $15.00, 2 "Shavings" $5.00; none charged.
// Smith's payments: Cash $40.00 (the tick's, slot 1/1/1), Check $15.00 "Chk 1001", Credit $5.00 "  ".
#include "entry/EntryFixture.h"

#include "accounts/frmShowEntryAccountsLogic.h"
#include "platform/Clock.h"

class AccountsTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Ask::SetScripted(true);
        Ask::ClearScript();
        // A fixed time, 2:05:09 PM on 5/2/2026, which tests expect back in the date of a new
        // payment and in the heading of the balance report.
        Clock::Set(QDateTime(QDate(2026, 5, 2), QTime(14, 5, 9)));
        Module1::WorkstationName = QStringLiteral("Office");
        show = AddShow(QStringLiteral("Spring Show"));
        smith = AddMember(QStringLiteral("John"), QStringLiteral("Smith"));
        jones = AddMember(QStringLiteral("Bob"), QStringLiteral("Jones"));
        brown = AddMember(QStringLiteral("Al"), QStringLiteral("Brown"));
        gray = AddMember(QStringLiteral("Ed"), QStringLiteral("Gray"));
        // Gray is deactivated but still holds a slot in roping entry 7, so he is missing from the
        // picker and yet counts among the show's contestants.
        Sql(QStringLiteral("update Members set Deactivated = 1 where MemberId = ?"), {gray});
        barrels = AddEvent(show, QStringLiteral("Barrels"), QStringLiteral("Time"), 1);
        roping = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        poles = AddEvent(show, QStringLiteral("Poles"), QStringLiteral("Time"), 1);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventStockReq"), QStringLiteral("Contestant Horse"), show, barrels);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventStockReq"), QStringLiteral("NONE"), show, roping);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventStockReq"), QStringLiteral("NONE"), show, poles);
        // Poles is left out on purpose: Smith's $25.00 there must not appear in the page's fees,
        // which start at 40 + 60 + 0 = $100.00.
        for (int e : {barrels, roping}) SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventReceipt"), 1, show, e);
        Insert(QStringLiteral("EventSections"),
               {{"ShowId", show}, {"EventId", barrels}, {"SectionId", 1}, {"SectionName", QStringLiteral("Morning")}});
        Insert(QStringLiteral("Horses"), {{"HorseId", 1}, {"MemberId", smith}, {"HorseName", QStringLiteral("Blue")}});

        AddEntryRow(show, barrels, 1, {{"DisplayOrder", 4}, {"SectionId", 1}, {"SectionDraw", 3}, {"DrawNumber", 0}});
        // StockId 1 is the HorseId inserted above, and SectionId 1 in the entry row is the
        // "Morning" rotation; the numbers must agree for the line to find its names.
        AddContestantRow(show, barrels, 1, 1, smith, {{"StockId", 1}, {"StockTypeId", 0}, {"EventFee", 40.0}, {"Paid", 1}});
        AddEntryRow(show, roping, 5, {{"DisplayOrder", 2}, {"DrawNumber", 17}});
        AddContestantRow(show, roping, 5, 1, smith, {{"EventFee", 60.0}, {"MemberRating", 3.0}, {"Description", QStringLiteral("Header")}});
        AddContestantRow(show, roping, 5, 2, jones, {{"MemberRating", 4.0}, {"Paid", 1}});
        AddEntryRow(show, roping, 6, {{"DisplayOrder", 3}});
        AddContestantRow(show, roping, 6, 1, smith, {{"EventFee", 0.0}});
        AddEntryRow(show, roping, 7, {{"DisplayOrder", 1}, {"DrawNumber", 5}});
        AddContestantRow(show, roping, 7, 1, brown, {{"EventFee", 60.0}});
        AddContestantRow(show, roping, 7, 2, gray);
        AddEntryRow(show, poles, 8, {{"DisplayOrder", 1}});
        AddContestantRow(show, poles, 8, 1, smith, {{"EventFee", 25.0}});

        Insert(QStringLiteral("ShowFees"), {{"RaceId", show}, {"FeeId", 1}, {"FeeDesc", QStringLiteral("Stall")}, {"FeeAmt", 15.0}});
        Insert(QStringLiteral("ShowFees"), {{"RaceId", show}, {"FeeId", 2}, {"FeeDesc", QStringLiteral("Shavings")}, {"FeeAmt", 5.0}});
        // The only payment tied to a slot. Its event, entry and order match the Barrels row marked
        // paid above, and that match is what lets its removal clear the mark.
        AddPayment(smith, 40, QStringLiteral("Cash"), QStringLiteral("For: Barrels entry id: 4  Entered by Office"), barrels, 1, 1);
        AddPayment(smith, 15, QStringLiteral("Check"), QStringLiteral("Chk 1001"));
        AddPayment(smith, 5, QStringLiteral("Credit"), QStringLiteral("  "));

        cbxRace.Add(QStringLiteral("Spring Show"), show);
        // The show has to be chosen before the logic is made, since MakeLogic loads that show's
        // fees at once.
        cbxRace.index = 0;
        logic = MakeLogic();
    }
    void TearDown() override
    {
        // The logic goes first, while the database it works on is still there.
        logic.reset();
        Clock::Set(QDateTime());
        Ask::ClearScript();
        ModelDbTest::TearDown();
    }
    // Gives logic with fresh fields and no contestant picked, on the same sheets and database.
    // Tests call it again to start a case afresh; whatever was stored before remains. The callback
    // points back into the fixture, so the result must not outlive it.
    std::unique_ptr<frmShowEntryAccountsLogic> MakeLogic()
    {
        frmShowEntryAccountsLogic::Host host;
        host.SlotChanged = [this](const frmShowEntryAccountsLogic::SlotChange& c) { told.push_back(c); };
        auto made = std::make_unique<frmShowEntryAccountsLogic>(frmShowEntryAccountsLogic::Sheets{fpSpread2, fpOther, fpSpread4, fpSpread5},
                                                                cbxRace, host);
        Choice members; // as the entry panel's picker holds them
        members.Add(QStringLiteral("--None--"), 0);
        for (auto [id, name] : {std::pair{brown, "Brown, Al"}, {jones, "Jones, Bob"}, {smith, "Smith, John"}})
            members.Add(QString::fromLatin1(name) + QStringLiteral("\t\t\t"), id);
        made->LoadMembers(members);
        made->LoadShowFees();
        return made;
    }
    // Returns the new payment's id. With the three slot numbers left at 0 the payment belongs to
    // no entry. The date is the day before the fixed clock, so these rows can be told from
    // payments booked during a test.
    qint64 AddPayment(int member, double amount, const QString& type, const QString& note, int event = 0, int entry = 0, int order = 0)
    {
        return Module1::ExecInsert(QStringLiteral("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate, Type, Notes, "
                                                  "EventId, EventDrawId, EntryOrder) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {show, member, amount, QStringLiteral("2026-05-01 09:30:00"), type, note, event, entry, order});
    }
    // The user picks a member in the page's picker.
    void Pick(int member)
    {
        // Setting the index only moves the choice; the handler has to be called as well, as the
        // real picker's click would do, or no account is loaded.
        logic->fields.cbxName1.index = logic->fields.cbxName1.FindData(member);
        logic->cbxName1_Click();
    }
    // The user types into a cell and leaves it.
    ActionResult TypeFee(int row, const QString& text)
    {
        fpSpread2.SetText(frmShowEntryAccountsLogic::ColAmount, row, text);
        // The 0 says that editing has ended and true that the text was changed, which together
        // make the logic store the cell.
        return logic->fpSpread2_EditMode(frmShowEntryAccountsLogic::ColAmount, row, 0, true);
    }
    ActionResult TypeQty(int row, const QString& text)
    {
        fpOther.SetText(frmShowEntryAccountsLogic::ColQty, row, text);
        return logic->fpOther_EditMode(frmShowEntryAccountsLogic::ColQty, row, 0, true);
    }
    int Count(const QString& table, const QString& where, const QVariantList& params = {})
    {
        // Table and condition are joined into the statement as they stand, so values belong in
        // params. The condition "1 = 1" counts the whole table.
        return Values::ToInt(Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params));
    }
    // Refers to the current logic's fields; a reference kept across a new MakeLogic would dangle.
    AccountsFields& F() { return logic->fields; }
    QStringList RowTexts(const Grid::SpreadSheet& sheet, int row)
    {
        QStringList texts;
        // Sheet columns count from 1, but the list from 0, so column 3 is index 2.
        for (int c = 1; c <= sheet.MaxCols(); ++c) texts << sheet.Text(c, row);
        return texts;
    }

    qint64 show = 0;
    int smith = 0, jones = 0, brown = 0, gray = 0, barrels = 0, roping = 0, poles = 0;
    Choice cbxRace;
    Grid::SpreadSheet fpSpread2, fpOther, fpSpread4, fpSpread5;
    std::vector<frmShowEntryAccountsLogic::SlotChange> told;
    // Declared last and so destroyed first, before the sheets and the show picker that it works
    // on.
    std::unique_ptr<frmShowEntryAccountsLogic> logic;
};
