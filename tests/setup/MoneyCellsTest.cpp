// Every money cell and box of the setup page reads a typed amount alike: text that is not an amount
// is refused with one message and writes nothing; an amount is stored to the cent.
#include "SetupFixture.h"

#include "platform/TypedNumber.h"

#include <functional>

namespace {

// "Barrels" (no entries) with an entry fee of $10, position "Header" at $20, place 1 of division 1
// paying $300; the show's fee "Stall" at $15.
class MoneyCellsTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        show = AddShow();
        ev = AddEvent(show, QStringLiteral("Barrels"));
        SetEvent(show, ev, "EventAmt", 10);
        Insert("EventRoles", {{"RaceId", show}, {"EventId", ev}, {"Description", "Header"}, {"Amount", 20.0}});
        Insert("EventPnP", {{"RaceId", show}, {"EventId", ev}, {"Division", 1}, {"Rank", 1}, {"Points", 5.0}, {"Payouts", 300.0}});
        Insert("ShowFees", {{"RaceId", show}, {"FeeId", 1}, {"FeeDesc", "Stall"}, {"FeeAmt", 15.0}});
        Module1::SetLastShow(show);
        Open();
        ASSERT_EQ(logic->Event().EventId, ev);
    }
    double Stored(const QString& sql) { return Scalar(sql, {show}).toDouble(); }

    qint64 show = 0;
    int ev = 0;
};

} // namespace

TEST_F(MoneyCellsTest, TextThatIsNoAmountIsRefusedAndAnAmountIsStoredToTheCent)
{
    struct Box {
        const char* name;
        std::function<void(const QString&)> type; // types the text and ends the edit
        QString stored;                           // the column's value
        const Grid::SpreadSheet* sheet;           // the cell's sheet and column; none: the box
        int col;
    };
    const Box boxes[] = {
        {"show fee",
         [&](const QString& t) {
             fees.SetText(frmSetupLogic::ColFeeAmount, 1, t);
             logic->fpFees_EditMode(frmSetupLogic::ColFeeAmount, 1, 0, true);
         },
         "select FeeAmt from ShowFees where RaceId = ?", &fees, frmSetupLogic::ColFeeAmount},
        {"position fee",
         [&](const QString& t) {
             positions.SetText(2, 1, t);
             logic->fpPositions_EditMode(2, 1, 0, true);
         },
         "select Amount from EventRoles where RaceId = ?", &positions, 2},
        {"payout",
         [&](const QString& t) {
             payouts.SetText(frmSetupLogic::ColEarnings, 1, t);
             logic->fpSpread3_EditMode(frmSetupLogic::ColEarnings, 1, 0, true);
         },
         "select Payouts from EventPnP where RaceId = ?", &payouts, frmSetupLogic::ColEarnings},
        {"entry fee",
         [&](const QString& t) {
             F().mskAmt = t;
             logic->mskAmt_LostFocus();
         },
         "select EventAmt from ShowEvents where RaceId = ?", nullptr, 0},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        const double before = Stored(box.stored);
        for (const char* typed : {"nan", "inf", "1e308", "12,5", "1,2,3", "5 dollars"}) {
            Ask::ClearScript();
            box.type(QString::fromLatin1(typed));
            EXPECT_EQ(Stored(box.stored), before) << typed;
            EXPECT_EQ(Ask::ShownMessages(), QStringList{TypedNumber::AmountRefused()}) << typed;
            // The stored amount shows again.
            const QString shown = box.sheet ? box.sheet->Text(box.col, 1) : F().mskAmt;
            EXPECT_EQ(Values::Val(QString(shown).remove('$').remove(',')), before) << typed << " shows " << shown.toStdString();
        }
        const struct {
            const char* typed;
            double stored;
        } amounts[] = {{"$-0.004", 0.0}, {"33.333", 33.33}, {"$1,234.50", 1234.5}};
        for (const auto& a : amounts) {
            Ask::ClearScript();
            box.type(QString::fromLatin1(a.typed));
            EXPECT_EQ(Stored(box.stored), a.stored) << a.typed;
            EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << a.typed;
        }
    }
}
