// Earnings cheques: numbering and the log, the layout on the page (parts, blocks, conditions), the
// amount in words and the masked SSN, and the runs that must print nothing or stop part-way.
#include "EarningsFixture.h"

#include "model/ChequeLayout.h"
#include "support/OutputFiles.h"

namespace {

using namespace EarningsDetail;

// One run stamps all its cheques with a single time. The same text is expected in the log, in the
// grid and in the "Printed on" line of the page.
const QString kPrinted = QStringLiteral("5/2/2026 2:05:09 PM");

// Positions are in inches from the top of the page. A y of 0 leaves that block out. start2 and
// start3 are added to the y of the second and third part, and count only when triple is set.
struct Config {
    double memoY = 2, addressY = 1.5, detailY = 9;
    bool triple = false;
    double start2 = 0, start3 = 0;
};

// Each test starts with a plain one-part layout and a finished calc, so the grid already holds the
// earnings rows that Print ticks by number.
class ChequeTest : public EarningsTest {
protected:
    void SetUp() override
    {
        EarningsTest::SetUp();
        SetLayout({});
        ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    }
    // Name (1, 0.5), date (6, 0.5), amount (6.5, 1), words (0.5, 1.25), memo (0.5, y), address (4, y), detail (0.5, y).
    void SetLayout(const Config& c)
    {
        // The old row goes first, so the table holds exactly one layout and a test can change the
        // layout as often as it likes.
        Sql("delete from ShowConfig");
        Insert("ShowConfig", {{"CheckNameX", 1.0}, {"CheckNameY", 0.5}, {"CheckPrintDateX", 6.0}, {"CheckPrintDateY", 0.5},
                              {"CheckAmtX", 6.5}, {"CheckAmtY", 1.0}, {"CheckWordsX", 0.5}, {"CheckWordsY", 1.25},
                              {"CheckMemoX", 0.5}, {"CheckMemoY", c.memoY}, {"AddressBlockX", 4.0}, {"AddressBlockY", c.addressY},
                              {"CheckDetailX", 0.5}, {"CheckDetailY", c.detailY}, {"TripleCheck", c.triple ? 1 : 0},
                              {"CheckStart2", c.start2}, {"CheckStart3", c.start3}});
    }
    // Ticks are added to those already in the grid; none is taken away. A row left ticked by an
    // earlier run would print again, so tests that print twice recalculate, untick, or check what
    // is still ticked.
    ActionResult Print(const std::vector<int>& rows, const QString& start = QStringLiteral("101"))
    {
        for (int row : rows) fpSpread7.SetValue(ColPrint, row, true);
        logic->fields.txtCheckNum = start;
        return logic->cmdPrintCheck_Click();
    }
    QStringList Logged()
    {
        QStringList rows;
        // Numbers from 500 up are left out, so that only the low numbers used by these tests are
        // compared; row 1 can show cheque 501 without any test having printed it. The order is
        // that of insertion, which is the order of printing.
        Recordset rs = Sql("select MemberId, CheckNumber, CheckAmt, CheckPrintDate, CheckNote, ShowId, EventId, EventDrawId, WorkstationId, "
                           "EarningsType from CheckAudit where CheckNumber < 500 order by rowid");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int f = 0; f < 10; ++f) cells << Values::Text(rs.Value(f));
            rows << cells.join('|');
        }
        return rows;
    }
    // Where a text stands on the first page, in inches (x, y), in the order drawn.
    std::vector<std::pair<double, double>> Places(const QString& text)
    {
        // Boxes are measured in 1440 units to the inch, so an x of 9360 comes back as 6.5. Only
        // whole texts match, not parts of a longer line, and a run without pages gives an empty
        // list.
        std::vector<std::pair<double, double>> at;
        const Report::Document& doc = logic->LastRun().document;
        if (doc.pages.empty()) return at;
        for (const Report::Text& t : doc.pages[0].texts)
            if (t.text == text) at.emplace_back(t.box.x() / 1440.0, t.box.y() / 1440.0);
        return at;
    }
    bool Ticked(int row) { return fpSpread7.IsChecked(ColPrint, row); }
};

TEST_F(ChequeTest, TickedRowsPrintOnePageEachNumberedOnAndLoggedWithOnePrintTime)
{
    // The apostrophe has to survive the trip from the grid's note into the log row.
    fpSpread7.SetText(ColNotes, 5, QStringLiteral("Pat's cheque"));
    const ActionResult done = Print({1, 2, 5});
    ASSERT_TRUE(done) << done.Message.toStdString();
    const QString s = QString::number(show);
    // Each arg call fills the lowest numbers still open: the member takes %1, the time and show
    // take %2 and %3 together, and the event takes %4. The cheque numbers run on from the start,
    // 101 to 103, in row order.
    EXPECT_EQ(Logged(), (QStringList{QStringLiteral("%1|101|150|%2|second|%3|%4|1|Office|S").arg(adams).arg(kPrinted, s).arg(open4d),
                                     QStringLiteral("%1|102|62.5|%2||%3|%4|1|Office|R").arg(adams).arg(kPrinted, s).arg(open4d),
                                     QStringLiteral("%1|103|20|%2|Pat's cheque|%3|%4|2|Office|R").arg(smith1).arg(kPrinted, s).arg(open4d)}));
    // A printed row loses its tick and gains the time, the number and the workstation. Row 6 was
    // not ticked, so these cells stay blank there.
    EXPECT_EQ(RowText(1), "Adams|Ann|Open 4D Rank: 1|$150.00|[ ]|" + kPrinted + "|101|S|second|Office");
    EXPECT_EQ(RowText(2), "||Open 4D - Rot A|$62.50|[ ]|" + kPrinted + "|102|R||Office");
    EXPECT_EQ(RowText(6), "||Team Roping Rank: 2|$40.00|[ ]|||S||");
    // The starting number is left as the user typed it; it does not move on to 104 after three
    // cheques.
    EXPECT_EQ(logic->fields.txtCheckNum, "101");

    // The whole run goes out as one file, with a page for each cheque.
    const QStringList files = Printer::Written();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(OutputFiles::PdfPages(files[0]), 3);
    const QString first = OutputFiles::PdfText(files[0], 1), second = OutputFiles::PdfText(files[0], 2);
    for (const char* text : {"Adams, Ann", "$150.00", "one hundred fifty dollars and zero cents", "Open 4D Rank: 1 SSN: ***-**-6789", "PO Box 7",
                             "Ada, OK", "Printed on: 5/2/2026 2:05:09 PM", "5/2/2026"})
        EXPECT_TRUE(first.contains(QLatin1String(text))) << text << "\n" << first.toStdString();
    // The mask leaves only the last four digits of the SSN, so its leading digits must not turn up
    // on any line of the page.
    EXPECT_FALSE(first.contains("123-45")) << first.toStdString();
    // The address block's last line as drawn: four blanks before the zip.
    EXPECT_NE(logic->LastRun().document.pages[0].FindText("Ada, OK    74820"), nullptr);
    EXPECT_TRUE(second.contains("sixty two dollars and fifty cents")) << second.toStdString();
    EXPECT_TRUE(second.contains("Open 4D - Rot A SSN: ***-**-6789")) << second.toStdString();
}

// Money Apply Earnings credited to the account is paid by cheque as well only when the user says so.
TEST_F(ChequeTest, ACreditedRowAsksBeforeItsChequeAndNoPrintsNothingForIt)
{
    ASSERT_TRUE(EarningsCredits::Apply(show, adams));
    ASSERT_TRUE(EarningsCredits::Apply(show, smith2));
    // The calc is repeated so that the grid is built anew after the credits were booked.
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    // Answers are used in the order of the questions: No for row 1, Yes for row 9. Row 2 is
    // rotation money, which the credits do not cover, so it prints without a question.
    Ask::PushAnswer(Ask::Answer::No);
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(Print({1, 2, 9}));
    EXPECT_EQ(Ask::ShownMessages(),
              (QStringList{"$150.00 won by Adams, Ann in Open 4D was credited to the account. Print a cheque as well?",
                           "$40.00 won by Smith, John in Team Roping was credited to the account. Print a cheque as well?"}));
    const QString s = QString::number(show);
    // A declined cheque uses up no number: row 2 takes 101 and row 9 takes 102, with no gap for
    // row 1.
    EXPECT_EQ(Logged(), (QStringList{QStringLiteral("%1|101|62.5|%2||%3|%4|1|Office|R").arg(adams).arg(kPrinted, s).arg(open4d),
                                     QStringLiteral("%1|102|40|%2||%3|%4|3|Office|S").arg(smith2).arg(kPrinted, s).arg(roping)}));
    // The declined row keeps its tick and the cheque number it had before, while the two printed
    // rows are unticked.
    EXPECT_TRUE(Ticked(1));
    EXPECT_EQ(fpSpread7.Text(ColCheckNumber, 1), "501");
    EXPECT_FALSE(Ticked(2) || Ticked(9));
    ASSERT_EQ(Printer::Written().size(), 1);
    EXPECT_EQ(OutputFiles::PdfPages(Printer::Written()[0]), 2);

    // No to every question: nothing is logged and no page comes out.
    Ask::ClearScript();
    Printer::ClearWritten();
    // Row 1 is still ticked from the first run. Had row 2 kept its tick as well, the next run
    // would print it and the checks below would fail.
    ASSERT_FALSE(Ticked(2));
    // No answer is queued here; the question is still shown once and the run goes on as if the
    // user had said No.
    const ActionResult none = Print({1});
    // Declining everything is marked as skipped, which sets it apart from a refusal with an error
    // message.
    EXPECT_TRUE(none.Skipped);
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    // The two rows are those of the first run.
    EXPECT_EQ(Logged().size(), 2);
    EXPECT_EQ(Printer::Written(), QStringList{});
}

TEST_F(ChequeTest, TheLogHoldsTheAmountTheChequeShows)
{
    // Earnings split three ways leave thirds behind the cents shown.
    fpSpread7.SetNumber(ColAmount, 1, 100.0 / 3);
    // This is 66.666..., which has to round up to 66.67; row 1 holds 33.333... and rounds down to
    // 33.33.
    fpSpread7.SetNumber(ColAmount, 2, 200.0 / 3);
    ASSERT_TRUE(Print({1, 2}));
    EXPECT_EQ(fpSpread7.Text(ColAmount, 1), "$33.33");
    // The comparison is exact, so the amount must be rounded to cents before it is stored and not
    // merely when it is shown.
    EXPECT_EQ(Sql("select CheckAmt from CheckAudit where CheckNumber = 101").Value(0).toDouble(), 33.33);
    EXPECT_EQ(Sql("select CheckAmt from CheckAudit where CheckNumber = 102").Value(0).toDouble(), 66.67);
}

TEST_F(ChequeTest, EveryPartPrintsAtItsOffsetAndTheDetailBlockOnce)
{
    // The height of one text line in inches. The detail block starts at its y with the payee; the
    // memo text is its third line, two heights down, and the print time its fourth, three heights
    // down.
    const double line = Report::LineHeight(Cheque::Font()) / 1440.0;
    const QString memo = QStringLiteral("Open 4D Rank: 1 SSN: ***-**-6789");
    const QString printedOn = QStringLiteral("Printed on: ") + kPrinted;
    // In the triplicate case the offsets are 3.5 and 7. The name at 0.5 repeats at 4 and 7.5, the
    // address at 1.5 repeats at 5 and 8.5, and the detail block stays at 9 alone, which gives
    // seven payee places.
    const struct {
        const char* what;
        Config config;
        std::vector<double> payeeY;   // the name, the address block's first line, the detail block's
        // With the memo's y at 0 this list is empty: the memo text then goes missing from the
        // detail block too, while the block's last line keeps its place three lines down.
        std::vector<double> memoY;    // the memo line of each part, then the detail block's third line
        std::vector<double> printedY; // the detail block's last line
    } cases[] = {
        {"one part", {}, {0.5, 1.5, 9}, {2, 9 + 2 * line}, {9 + 3 * line}},
        {"triplicate", {2, 1.5, 9, true, 3.5, 7}, {0.5, 1.5, 4, 5, 7.5, 8.5, 9}, {2, 5.5, 9, 9 + 2 * line}, {9 + 3 * line}},
        {"no memo", {0, 1.5, 9}, {0.5, 1.5, 9}, {}, {9 + 3 * line}},
        {"no address, no detail", {2, 0, 0}, {0.5}, {2}, {}},
        {"offsets without triplicate", {2, 1.5, 9, false, 3.5, 7}, {0.5, 1.5, 9}, {2, 9 + 2 * line}, {9 + 3 * line}},
    };
    auto ys = [](const std::vector<std::pair<double, double>>& places) {
        std::vector<double> y;
        for (const auto& p : places) y.push_back(p.second);
        return y;
    };
    // Positions may differ by one drawing unit, 1/1440 inch, to absorb rounding. The lists are
    // compared pair by pair, so their order matters, and a missing or extra place fails at once.
    auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (std::abs(got[i] - want[i]) > 1.0 / 1440) return false;
        return true;
    };
    for (const auto& c : cases) {
        SetLayout(c.config);
        // Printing unticks and fills in row 1, so every case recalculates to start from fresh
        // rows.
        ASSERT_TRUE(logic->cmdEarningsDetail_Click());
        ASSERT_TRUE(Print({1})) << c.what;
        std::vector<double> payee = ys(Places("Adams, Ann"));
        // The name, the address block and the detail block all draw the same text, and the drawing
        // order need not run from top to bottom. The expected list does, so the places are sorted
        // first.
        std::sort(payee.begin(), payee.end());
        EXPECT_TRUE(near(payee, c.payeeY)) << c.what;
        EXPECT_TRUE(near(ys(Places(memo)), c.memoY)) << c.what;
        EXPECT_TRUE(near(ys(Places(printedOn)), c.printedY)) << c.what;
        // The date, amount and words of each part keep their x and move only down.
        const size_t parts = c.config.triple ? 3 : 1;
        for (const auto& [text, x] : {std::pair{"5/2/2026", 6.0}, {"$150.00", 6.5}, {"one hundred fifty dollars and zero cents", 0.5}}) {
            const auto at = Places(QLatin1String(text));
            size_t onPart = 0;
            // Only places at the expected x are counted, so the same text standing elsewhere on
            // the page does not disturb the count of one per part.
            for (const auto& p : at) onPart += std::abs(p.first - x) < 1.0 / 1440 ? 1 : 0;
            EXPECT_EQ(onPart, parts) << c.what << " " << text;
        }
        // All three parts share one sheet; a triplicate cheque must not spread over three pages.
        EXPECT_EQ(logic->LastRun().document.Pages(), 1) << c.what;
        for (const Report::Text& t : logic->LastRun().document.pages[0].texts) EXPECT_EQ(t.font, Cheque::Font()) << c.what;
    }
}

// The checks cover the whole run before the first cheque is handled. Row 1 could be paid on its
// own, yet an amount of 1e16 in row 5 stops both.
TEST_F(ChequeTest, ARunThatCannotPrintEveryChequeRefusesBeforeAnythingIsLoggedOrPrinted)
{
    const struct {
        const char* what;
        std::vector<int> rows;
        // Kept as text because the user types it: "1O1" has a letter in the middle and must be
        // turned down. With the start at 2147483647, a second cheque would need a number one past
        // the largest 32-bit integer.
        QString start;
        // Runs after the layout and the calc have been set up, since either would overwrite the
        // change it makes.
        std::function<void()> before;
        QString message;
    } cases[] = {
        {"no tick", {}, "101", [] {}, "Tick the Print Check box of the earnings to pay first."},
        {"too big for words", {1, 5}, "101", [this] { fpSpread7.SetNumber(ColAmount, 5, 1e16); },
         "The amount $10,000,000,000,000,000.00 for Smith, John cannot be written in words. No check was printed."},
        {"numbers past the range", {1, 2}, "2147483647", [] {},
         "2 checks from number 2147483647 go past the largest check number, 2,147,483,647. No check was printed."},
        {"not a number", {1}, "1O1", [] {}, "The starting check number must be a whole number from 0 to 2,147,483,647."},
        // The settings row of a new database: no position set, every text would land in the corner.
        {"no layout", {1}, "101", [this] { Sql("delete from ShowConfig"); ASSERT_TRUE(Module1::InsertCreationRows(Module1::Db())); },
         "Set the cheque layout on the configuration page first."},
    };
    for (const auto& c : cases) {
        SetLayout({});
        ASSERT_TRUE(logic->cmdEarningsDetail_Click());
        Ask::ClearScript();
        c.before();
        const ActionResult refused = Print(c.rows, c.start);
        EXPECT_FALSE(refused) << c.what;
        // A refusal may carry its message in the result or show it to the user directly; the
        // result's text is taken when there is one, otherwise the first message shown. The script
        // was cleared for this case, so an older message cannot match.
        EXPECT_EQ(refused.Message.isEmpty() ? Ask::ShownMessages().value(0) : refused.Message, c.message) << c.what;
        EXPECT_EQ(Logged(), QStringList{}) << c.what;
        EXPECT_EQ(Printer::Written(), QStringList{}) << c.what;
        // The ticks stay, so the user can correct the cause and print again without choosing the
        // rows anew.
        for (int row : c.rows) EXPECT_TRUE(Ticked(row)) << c.what;
        EXPECT_EQ(fpSpread7.Text(ColPrintDate, 2), "") << c.what;
    }
}

// The addresses are read only when the layout has an address block; either read failing stops the run.
TEST_F(ChequeTest, AReadThatFailsRefusesTheRunBeforeAnythingIsLoggedOrPrinted)
{
    ExpectSqlFailures();
    const struct {
        const char* table;
        QString message;
    } cases[] = {
        {"Members", "The members' addresses could not be read from the show database. No check was printed."},
        {"ShowConfig", "The check layout could not be read from the show database. No check was printed."},
    };
    // The dropped table is not restored, so both are gone in the second case. The layout's message
    // is still the one expected, which means the layout has to be read before the addresses.
    for (const auto& c : cases) {
        Sql(QStringLiteral("drop table ") + QLatin1String(c.table));
        const ActionResult refused = Print({1});
        EXPECT_FALSE(refused) << c.table;
        EXPECT_EQ(refused.Message, c.message) << c.table;
        EXPECT_EQ(Logged(), QStringList{}) << c.table;
        EXPECT_EQ(Printer::Written(), QStringList{}) << c.table;
        EXPECT_TRUE(Ticked(1)) << c.table;
    }
}

TEST_F(ChequeTest, AChequeWhoseLogRowIsRefusedStopsTheRunKeepingTheOnesBefore)
{
    ExpectSqlFailures();
    // Only the second of three cheques is refused, so the test sees what happens before, at and
    // after the failure.
    RefuseWrites("CheckAudit", "insert", "new.CheckNumber = 102");
    const ActionResult stopped = Print({1, 2, 5});
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(stopped.Message.startsWith("Check 102 for Adams, Ann could not be logged, so it was not printed; the 1 checks before it were."))
        << stopped.Message.toStdString();
    // A cheque is logged before it counts as printed. 101 keeps its log row and its page, 102 has
    // neither, and row 5 is not reached although its own number would have been accepted.
    EXPECT_EQ(Logged().size(), 1);
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Ticked(2) && Ticked(5));
    EXPECT_EQ(fpSpread7.Text(ColCheckNumber, 2), "");
    const QStringList files = Printer::Written();
    ASSERT_EQ(files.size(), 1);
    // The page finished before the stop still goes out, because its cheque is already in the log.
    EXPECT_EQ(OutputFiles::PdfPages(files[0]), 1);

    // Refused from the first: nothing on paper at all.
    logic->cmdUnselect_Click();
    // The ticks left on rows 2 and 5 have just been removed, so the next run holds row 2 alone.
    // The earlier file is forgotten too, so that any file found afterwards comes from this run.
    Printer::ClearWritten();
    // Starting at 102 makes the refused number the first of the run, so there is no earlier page
    // to put out.
    EXPECT_FALSE(Print({2}, "102"));
    EXPECT_EQ(Printer::Written(), QStringList{});
    EXPECT_TRUE(Ticked(2));
}

TEST_F(ChequeTest, PrintingNeedsACalc)
{
    // The new logic works on the same grid, which still shows the rows of the last calc. Filled
    // rows are not enough: the logic must have done the calc itself before it prints.
    logic = std::make_unique<frmShowEntryEarningsLogic>(fpSpread7, cbxRace);
    EXPECT_FALSE(logic->cmdPrintCheck_Click());
    EXPECT_EQ(Logged(), QStringList{});
}

} // namespace
