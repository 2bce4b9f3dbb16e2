// Receipts: the rows copied from the balance page, the page header, copies and Print All.
#include "AccountsFixture.h"

#include "accounts/Receipt.h"
#include "platform/Printer.h"
#include "support/OutputFiles.h"
#include "support/PdfWords.h"

#include <QFileInfo>

using K = Receipt::Kind;

class ReceiptTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        Module1::VenueName = QStringLiteral("Big Arena");
        Printer::ClearWritten();
    }
    // Reads the grid back as receipt rows. The grid holds no row kind, so Blank is just a filler
    // in each and the caller must compare the three texts alone; the kind shows in spans and bold
    // type.
    std::vector<Receipt::Row> Laid()
    {
        std::vector<Receipt::Row> rows;
        for (int row = 1; row <= fpSpread5.MaxRows(); ++row)
            rows.push_back({K::Blank, fpSpread5.Text(1, row), fpSpread5.Text(2, row), fpSpread5.Text(3, row)});
        return rows;
    }
};

TEST_F(ReceiptTest, TheReceiptCopiesWhatThePageShows)
{
    // Entered before Smith is picked, because the receipt is copied from what the page shows. The
    // stored amount is 0, yet the line reads 2 @ $15.00 = $30.00.
    Insert("ContestantShowFees", {{"RaceId", show}, {"MemberId", smith}, {"FeeId", 1}, {"FeeQty", 2}, {"FeeAmount", 0}});
    Pick(smith);
    logic->cmdPrintReciept_Click();
    const QString paid = QStringLiteral("5/1/2026 9:30:00 AM");
    // The balance is 100 + 30 - 60 = 70 still owed, printed in parentheses. Three payments give
    // two note rows, since the credit's note is blank. A team roping entry takes a second row for
    // the partner, with an empty first column.
    const std::vector<Receipt::Row> expected = {
        {K::Blank, "", "", ""},
        {K::Title, "Events Entered", "", ""},
        {K::Event, "Barrels", "Perf: Morning\r\nHorse: Blue\r\nDraw: 3", "$40.00"},
        {K::Event, "Team Roping", "Perf:   Draw: 17", "$60.00"},
        {K::Event, "", "Perf: with Jones, Bob  Draw: 0", "  "},
        {K::Event, "Team Roping", "Perf:   Draw: 0", "$0.00"},
        {K::Event, "", "Perf: with ,   Draw: 0", "  "},
        {K::Total, "Total Events: ", "", "$100.00"},
        {K::Blank, "", "", ""},
        {K::Title, "Other Fees", "", ""},
        {K::Fee, "Stall", "2 @ $15.00", "$30.00"},
        {K::Total, "Total Others: ", "", "$30.00"},
        {K::Blank, "", "", ""},
        {K::Title, "Payments", "", ""},
        {K::Payment, "Cash", paid, "$40.00"},
        {K::Note, "For: Barrels entry id: 4  Entered by Office", "", ""},
        {K::Payment, "Check", paid, "$15.00"},
        {K::Note, "Chk 1001", "", ""},
        {K::Payment, "Credit", paid, "$5.00"},
        {K::Total, "Total Payments: ", "", "$60.00"},
        {K::Blank, "", "", ""},
        {K::Title, "Balance", "", ""},
        {K::Total, "Balance: ", "", "($70.00)"},
        {K::Blank, "", "", ""},
        {K::Closing, "Thank you! from Big Arena", "", ""},
    };
    const std::vector<Receipt::Row> laid = Laid();
    // The loop below indexes the expected rows by the grid's count, so a difference in size must
    // end the test here.
    ASSERT_EQ(laid.size(), expected.size());
    for (size_t i = 0; i < laid.size(); ++i) {
        const int row = int(i) + 1;
        EXPECT_EQ((QStringList{laid[i].c1, laid[i].c2, laid[i].c3}), (QStringList{expected[i].c1, expected[i].c2, expected[i].c3}))
            << "row " << row;
        // Title and closing rows run across the columns. Bold is a separate matter: totals are
        // bold without a span, and the closing line is spanned but not bold.
        const bool spanned = expected[i].kind == K::Title || expected[i].kind == K::Closing;
        EXPECT_EQ(fpSpread5.SpanAt(1, row) != nullptr, spanned) << "row " << row;
        EXPECT_EQ(fpSpread5.FontBold(1, row), expected[i].kind == K::Title || expected[i].kind == K::Total) << "row " << row;
    }
    // Every amount prints whole.
    EXPECT_GE(fpSpread5.ColWidth(3), fpSpread5.MaxTextColWidth(3));
}

TEST_F(ReceiptTest, WithoutThePerfColumnEveryEventLineHasAnEmptySecondColumn)
{
    Pick(jones);
    // Receipt::Rows is called with made-up values, not the page's, and the false says there is no
    // perf column. The draw "17" and the partner's name then appear nowhere, and the partner row
    // keeps just "Bay" after two spaces in the third column.
    const std::vector<Receipt::Row> rows = Receipt::Rows({{{"Team Roping", "", "17", "", "$0.00", "NONE"},
                                                           {"", "with Smith, John", "", "Bay", "", "NONE"}},
                                                          false, {{"Stall", "$15.00", "0", 15, 0}}, {{"$1.00", "5/1/2026", "Cash", " "}},
                                                          "$0.00", "$0.00", "$1.00", "$1.00", "Big Arena"});
    EXPECT_EQ(rows[2], (Receipt::Row{K::Event, "Team Roping", "", "$0.00"}));
    EXPECT_EQ(rows[3], (Receipt::Row{K::Event, "", "", "  Bay"}));
    // A fee not taken gives no line; a blank note none either.
    EXPECT_EQ(rows[7], (Receipt::Row{K::Total, "Total Others: ", "", "$0.00"}));
    EXPECT_EQ(rows[10], (Receipt::Row{K::Payment, "Cash", "5/1/2026", "$1.00"}));
    // With a note row the total would be at 12; the note of one space gives none, so it comes
    // straight after the payment.
    EXPECT_EQ(rows[11].kind, K::Total);
}

TEST_F(ReceiptTest, TheHeaderIsItsPrintCodesWithTheMailingBlockWhenSet)
{
    const QDateTime at(QDate(2026, 5, 2), QTime(14, 5, 9));
    // The part each header ends with, whether or not a mailing block stands before it. The fixed
    // time 14:05:09 must come out as 2:05:09 PM.
    const QString tail = "/c/fz\"12\"Receipt for: Smith, John/rPage #/p/n/c/fz\"12\"5/2/2026 2:05:09 PM/n/c/fz\"12\"Spring Show/n";
    EXPECT_FALSE(Receipt::PrintMail());
    // No address given means no mailing block: the header is the tail alone.
    EXPECT_EQ(Receipt::Header("Smith, John", "Spring Show", at, std::nullopt), tail);

    Sql("update ShowConfig set PrintMail = 1");
    EXPECT_TRUE(Receipt::PrintMail());
    const struct {
        const char *address, *mail, *city, *state, *zip;
        const char* block;
    } cases[] = {
        {"1 Main St", "PO Box 9", "Ada", "OK", "74820", "/c/fz\"14\"Smith, John/n/c/fz\"14\"PO Box 9/n/c/fz\"14\"Ada, OK  74820/n/n/n"},
        {"1 Main St", "", "Ada", "OK", "74820", "/c/fz\"14\"Smith, John/n/c/fz\"14\"1 Main St/n/c/fz\"14\"Ada, OK  74820/n/n/n"},
        {"", "", "", "", "", "/c/fz\"14\"Smith, John/n/c/fz\"14\"/n/c/fz\"14\",   /n/n/n"},
    };
    // The mailing address wins over the street address, which steps in when the other is empty. A
    // member without any address still gets all the block's lines, so its height stays the same:
    // the last becomes a comma and three spaces, one after the comma and two before the zip.
    for (const auto& c : cases) {
        Sql("update Members set Address = ?, MailAddress = ?, City = ?, State = ?, Zip = ? where MemberId = ?",
            {c.address, c.mail, c.city, c.state, c.zip, smith});
        EXPECT_EQ(Receipt::Header("Smith, John", "Spring Show", at, Receipt::MemberAddress(smith, "Smith, John")), c.block + tail)
            << c.address << c.mail;
    }
}

TEST_F(ReceiptTest, EachCopyIsItsOwnJobPagedFromOne)
{
    Pick(smith);
    F().txtNoCopies = "0";
    // A count out of range is refused with a message before anything is printed, so the files
    // counted after the second press all come from that press.
    logic->cmdPrintReciept_Click();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"The number of copies must be a whole number from 1 to 20."});
    EXPECT_TRUE(Printer::Written().isEmpty());

    F().txtNoCopies = "2";
    logic->cmdPrintReciept_Click();
    const QStringList files = Printer::Written();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(logic->Printed(), files);
    for (const QString& file : files) {
        // Each file has a single page numbered 1; one job holding both copies would go on to page
        // 2. The balance here is 100 - 60 = 40 owed, as no fee was entered for Smith in this test.
        EXPECT_EQ(OutputFiles::PdfPages(file), 1);
        const QString text = OutputFiles::PdfText(file);
        for (const char* part : {"Receipt for: Smith, John", "Page #1", "5/2/2026 2:05:09 PM", "Spring Show", "Events Entered",
                                 "Thank you! from Big Arena", "($40.00)"})
            EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();
    }
}

// No contestant is picked first: the run goes through the list by itself, in name order.
TEST_F(ReceiptTest, PrintAllGivesEveryListedContestantOneReceiptAndSkipsADeactivatedOne)
{
    logic->cmdPrintAllReceipt_Click();
    const QStringList files = Printer::Written();
    // Must stop the test if it fails, because the loop reads three files by index.
    ASSERT_EQ(files.size(), 3);
    const char* names[] = {"Brown, Al", "Jones, Bob", "Smith, John"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(OutputFiles::PdfText(files[i]).contains(QLatin1String(names[i]))) << names[i];
        // Saved as PDFs, the receipts are told apart by name; each job is still the receipt.
        EXPECT_TRUE(QFileInfo(files[i]).fileName().startsWith(QStringLiteral("Receipt %1_").arg(QLatin1String(names[i]))))
            << files[i].toStdString();
        EXPECT_EQ(OutputFiles::PdfTitle(files[i]).toStdString(), "Receipt");
        // No two words on the receipt may be printed over each other; the joined list names those
        // that are.
        EXPECT_EQ(PdfWords::Overlaps(files[i]).join('\n'), QString());
    }
    // Gray is the deactivated contestant, so the name may not turn up in any of the receipts.
    for (const QString& file : files) EXPECT_FALSE(OutputFiles::PdfText(file).contains("Gray"));
    // The run leaves the page on Smith, the last contestant printed.
    EXPECT_EQ(logic->ContestantId(), smith);
}
