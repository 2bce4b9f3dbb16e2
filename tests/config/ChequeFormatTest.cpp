// The "Check Format" boxes and the test print: what each box stores, where the sample texts stand,
// and that they stand where the earnings cheques put the same fields.
#include "ConfigFixture.h"

#include "model/ChequeLayout.h"
#include "platform/Printer.h"
#include "support/OutputFiles.h"
#include "support/Said.h"

#include <QFile>
#include <cmath>

namespace {

using ChequeFormatTest = ConfigTest;
using Box = frmConfigLogic::ChequeBox;

// Finds a box by its name and throws if there is none, so a misspelt name stops the test with that
// name as the reason. The reference points into the list returned by ChequeBoxes(), which must
// live longer than it.
const Box& BoxNamed(const char* name)
{
    for (const Box& b : frmConfigLogic::ChequeBoxes())
        if (QLatin1String(b.name) == QLatin1String(name)) return b;
    throw std::runtime_error(name);
}

// Places in inches, in the order drawn.
std::vector<std::pair<double, double>> Places(const Report::Document& doc, const QString& text)
{
    std::vector<std::pair<double, double>> at;
    // A document without pages gives no places, which also keeps pages[0] below from being read
    // when there is none.
    if (doc.pages.empty()) return at;
    // Only the first page is searched, and a text must match in full. Boxes are measured in
    // 1440ths of an inch, so an x of 9360 becomes 6.5.
    for (const Report::Text& t : doc.pages[0].texts)
        if (t.text == text) at.emplace_back(t.box.x() / 1440.0, t.box.y() / 1440.0);
    return at;
}

// Keeps the drawing order, so the copies on a triplicate page come out as first, second and third
// cheque.
std::vector<double> Ys(const Report::Document& doc, const QString& text)
{
    std::vector<double> y;
    for (const auto& p : Places(doc, text)) y.push_back(p.second);
    return y;
}

::testing::AssertionResult Near(const std::vector<double>& got, const std::vector<double>& want)
{
    // The lengths are compared first, and the loop ends at the first difference, so want is never
    // read past its end. Values may differ by less than 1/1440 inch, one unit of the page's
    // measure.
    bool same = got.size() == want.size();
    for (size_t i = 0; same && i < got.size(); ++i) same = std::abs(got[i] - want[i]) < 1.0 / 1440;
    if (same) return ::testing::AssertionSuccess();
    QStringList g, w;
    for (double v : got) g << QString::number(v);
    for (double v : want) w << QString::number(v);
    return ::testing::AssertionFailure() << "got {" << g.join(", ").toStdString() << "}, want {" << w.join(", ").toStdString() << "}";
}

TEST_F(ChequeFormatTest, EachBoxLoadsAndWritesItsOwnColumnAsANumber)
{
    // Covers a fractional, an empty and a whole value in one row.
    Sql("update ShowConfig set CheckAmtX = 6.5, CheckAmtY = null, CheckStart3 = 7");
    Load();
    EXPECT_EQ(F().txtCheckAmtX, "6.5");
    EXPECT_EQ(F().txtCheckAmtY, "0") << "an empty column shows 0";
    EXPECT_EQ(F().txtCheckStart3, "7");

    // Every box a value of its own: a box wired to another's column shows up here.
    double value = 0.25;
    // The values run 0.25, 0.5, 0.75 and so on. Quarters are exact in binary, so they survive the
    // way through text and column without rounding.
    for (const Box& b : frmConfigLogic::ChequeBoxes()) {
        F().*b.field = QString::number(value);
        EXPECT_TRUE(logic->ChequeBox_Change(b)) << b.name;
        EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select %1 from ShowConfig").arg(QLatin1String(b.column))).toDouble(), value) << b.name;
        value += 0.25;
    }
    // The same value again writes nothing.
    EXPECT_FALSE(logic->ChequeBox_Change(BoxNamed("txtCheckAmtX")));
    // The boxes' layout is the one the cheques read from the stored row.
    Cheque::Layout stored = Cheque::ReadLayout().value();
    Cheque::Layout shown = logic->PageLayout();
    // The same accessor reads both layouts, one taken from the page and one from the row, so a box
    // that fed the wrong place would differ here.
    for (const Box& b : frmConfigLogic::ChequeBoxes()) EXPECT_DOUBLE_EQ(b.place(shown), b.place(stored)) << b.name;
    Load();
    // This box comes first in the list and therefore got 0.25. Another order of the boxes would
    // change the number expected here.
    EXPECT_EQ(F().txtCheckAmtX, "0.25");
}

TEST_F(ChequeFormatTest, ABoxWithoutANumberWritesNothingAndARefusedWriteShowsTheStoredValue)
{
    Sql("update ShowConfig set CheckNameX = 1.5");
    Load();
    const Box& name = BoxNamed("txtCheckNameX");
    // The first three are what a box holds while a number is being typed. "inf" is different: Qt
    // reads it as a number, but it is no position. A change leaves the text alone in all four
    // cases, and only leaving the box brings back the stored 1.5.
    for (const char* typed : {"", "-", ".", "inf"}) {
        F().txtCheckNameX = QLatin1String(typed);
        EXPECT_FALSE(logic->ChequeBox_Change(name)) << typed;
        EXPECT_EQ(F().txtCheckNameX, QLatin1String(typed)) << "the box keeps what is being typed";
        logic->ChequeBox_LostFocus(name);
        EXPECT_EQ(F().txtCheckNameX, "1.5") << typed;
    }
    EXPECT_DOUBLE_EQ(Scalar("select CheckNameX from ShowConfig").toDouble(), 1.5);

    // With the lock held elsewhere the write of 2 is refused. Here the box goes back to 1.5 at
    // once, without waiting for the focus to leave, so the page doesn't show a value that was not
    // saved.
    HoldWriteLock();
    F().txtCheckNameX = "2";
    EXPECT_FALSE(logic->ChequeBox_Change(name));
    EXPECT_EQ(Ask::ShownMessages(), QStringList{Said::Busy});
    EXPECT_EQ(F().txtCheckNameX, "1.5");
    ReleaseWriteLock();
    EXPECT_DOUBLE_EQ(Scalar("select CheckNameX from ShowConfig").toDouble(), 1.5);
}

// Name (1, 0.5), date (6, 0.5), amount (6.5, 1), words (0.5, 1.25), memo (0.5, y), address (4, y), detail (0.5, y).
struct Boxes {
    // Positions as typed, in inches. A y of "0" leaves that field off the page. With triple set,
    // start2 and start3 are added to each y for the second and third cheque, so a name at 0.5 with
    // a start2 of 3.5 stands at 4.
    QString memoY = "2", addressY = "1.5", detailY = "9";
    bool triple = false;
    QString start2 = "0", start3 = "0";
};

class TestPrintTest : public ChequeFormatTest {
protected:
    // Typed on the page only: the test print must not need the stored row.
    void Type(const Boxes& b)
    {
        // Fills in the page's fields without calling their change handlers, so nothing is written.
        // A test that needs the stored row has to call the handlers itself.
        F().txtCheckNameX = "1";
        F().txtCheckNameY = "0.5";
        F().txtCheckPrintDateX = "6";
        F().txtCheckPrintDateY = "0.5";
        F().txtCheckAmtX = "6.5";
        F().txtCheckAmtY = "1";
        F().txtCheckWordsX = "0.5";
        F().txtCheckWordsY = "1.25";
        F().txtCheckMemoX = "0.5";
        F().txtCheckMemoY = b.memoY;
        F().txtAddressBlockX = "4";
        F().txtAddressBlockY = b.addressY;
        F().txtCheckDetailX = "0.5";
        F().txtCheckDetailY = b.detailY;
        F().chkTripleCheck = b.triple;
        F().txtCheckStart2 = b.start2;
        F().txtCheckStart3 = b.start3;
    }
    // Gives the document of the last test print, so it has to be read after cmdTestPrint_Click.
    const Report::Document& Printed() { return logic->LastTestPrint(); }
};

TEST_F(TestPrintTest, TheSampleTextsStandAtTheBoxesOfThePage)
{
    Load();
    const double line = Report::LineHeight(Cheque::Font()) / 1440.0;
    // Each case holds the typed boxes and the heights expected, and braces left short keep the
    // defaults of Boxes. In "triplicate" a memo at 2 with offsets 3.5 and 7 gives 2, 5.5 and 9,
    // while the detail line is printed once, at 9. In the last case the offsets are typed but
    // unused, because the triplicate box is off.
    const struct {
        const char* what;
        Boxes boxes;
        std::vector<double> nameY, memoY, addressY, detailY; // addressY: the first line's
    } cases[] = {
        {"one cheque", {}, {0.5}, {2}, {1.5}, {9}},
        {"triplicate", {"2", "1.5", "9", true, "3.5", "7"}, {0.5, 4, 7.5}, {2, 5.5, 9}, {1.5, 5, 8.5}, {9}},
        {"no memo", {"0", "1.5", "9", true, "3.5", "7"}, {0.5, 4, 7.5}, {}, {1.5, 5, 8.5}, {9}},
        {"no address", {"2", "0", "9"}, {0.5}, {2}, {}, {9}},
        {"no detail", {"2", "1.5", "0", true, "3.5", "7"}, {0.5, 4, 7.5}, {2, 5.5, 9}, {1.5, 5, 8.5}, {}},
        {"offsets without triplicate", {"2", "1.5", "9", false, "3.5", "7"}, {0.5}, {2}, {1.5}, {9}},
    };
    for (const auto& c : cases) {
        Type(c.boxes);
        ASSERT_TRUE(logic->cmdTestPrint_Click()) << c.what;
        EXPECT_TRUE(Near(Ys(Printed(), "Test Name"), c.nameY)) << c.what;
        // The date is typed at the same height as the name, 0.5, so the name's list serves for
        // both.
        EXPECT_TRUE(Near(Ys(Printed(), "01/01/01"), c.nameY)) << c.what;
        EXPECT_EQ(Places(Printed(), "0.00").size(), c.nameY.size()) << c.what;
        EXPECT_EQ(Places(Printed(), "Zero dollars and zero cents").size(), c.nameY.size()) << c.what;
        EXPECT_TRUE(Near(Ys(Printed(), "Event - 1st place"), c.memoY)) << c.what;
        EXPECT_TRUE(Near(Ys(Printed(), "Lastname, FirstName"), c.addressY)) << c.what;
        // The city is the third line of the address block and stands two line heights below the
        // first. Without an address the list stays empty, and so no city is expected.
        std::vector<double> cities;
        for (double y : c.addressY) cities.push_back(y + 2 * line);
        EXPECT_TRUE(Near(Ys(Printed(), "Seattle, Wa.  98849"), cities)) << c.what << ": the block's third line";
        EXPECT_TRUE(Near(Ys(Printed(), "Detail Info"), c.detailY)) << c.what;
        EXPECT_EQ(Printed().Pages(), 1) << c.what;
        // The line height used above was taken from this font, so the third-line check holds only
        // while the texts use it.
        for (const Report::Text& t : Printed().pages[0].texts) EXPECT_EQ(t.font, Cheque::Font()) << c.what;
    }
    // Type never calls the triplicate handler, so the stored flag is still off although three
    // cheques were printed.
    EXPECT_EQ(Scalar("select count(*) from ShowConfig where TripleCheck = 1").toInt(), 0) << "the page's box, not the stored flag";
}

TEST_F(TestPrintTest, APositionTypedAs125PlacesItsField125InchesIn)
{
    Load();
    // at(0) throws if the text was not drawn, so a missing field fails the test; indexing with
    // brackets would read past the end.
    const auto place = [&](const char* text) { return Places(Printed(), QLatin1String(text)).at(0); };
    Type({});
    // One x and one y are tried. 1.25 inches is exactly 1800 units, so the comparison needs no
    // tolerance.
    F().txtCheckAmtX = "1.25";
    F().txtCheckNameY = "1.25";
    ASSERT_TRUE(logic->cmdTestPrint_Click());
    EXPECT_DOUBLE_EQ(place("0.00").first, 1.25);
    EXPECT_DOUBLE_EQ(place("Test Name").second, 1.25);

    // All positions 0: the four fields that always print start at the top left corner.
    for (const Box& b : frmConfigLogic::ChequeBoxes()) F().*b.field = "0";
    ASSERT_TRUE(logic->cmdTestPrint_Click());
    for (const char* text : {"Test Name", "01/01/01", "0.00", "Zero dollars and zero cents"})
        EXPECT_EQ(place(text), std::make_pair(0.0, 0.0)) << text;
    // Memo, address and detail are left out at a y of 0, which leaves one text each for name,
    // date, amount and words.
    EXPECT_EQ(Printed().pages[0].texts.size(), 4u);
}

TEST_F(TestPrintTest, EveryFieldStandsWhereAnEarningsChequePutsIt)
{
    Load();
    Type({"2", "1.5", "9", true, "3.5", "7"});
    // Unlike the other print tests, this one needs the values in the row, because the cheque's
    // layout is read from there. The triplicate flag is stored by its own handler, the positions
    // by the loop.
    F().chkTripleCheck = true;
    ASSERT_TRUE(logic->chkTripleCheck_Click());
    // The results are not checked: a box whose value already equals the stored one writes nothing
    // and returns false.
    for (const Box& b : frmConfigLogic::ChequeBoxes()) logic->ChequeBox_Change(b);

    // A cheque of the sample texts, laid out from the stored row as the cheque run reads it.
    Report::Document cheque;
    Report::PageWriter out(cheque);
    Cheque::Draw(out, Cheque::ReadLayout().value(), Cheque::SampleTexts());
    ASSERT_TRUE(logic->cmdTestPrint_Click());
    const Cheque::Texts sample = Cheque::SampleTexts();
    for (const QString& text : QStringList{sample.payee, sample.date, sample.amount, sample.words, sample.memo} + sample.address) {
        // Exact equality is right here, since both documents should have placed the text from the
        // same layout.
        std::vector<std::pair<double, double>> want = Places(cheque, text);
        // Places keeps the drawing order and the detail block comes last, so dropping the last
        // entry leaves the copies on the cheques themselves: of four payees, three remain.
        if (text == sample.payee || text == sample.amount || text == sample.memo) want.pop_back(); // the cheque's detail block repeats them
        EXPECT_EQ(Places(Printed(), text), want) << text.toStdString();
    }
    // The detail line starts where the cheque's detail block does.
    EXPECT_EQ(Places(Printed(), "Detail Info"), std::vector{Places(cheque, sample.payee).back()});
}

TEST_F(TestPrintTest, ThePrintoutHoldsTheSampleTextsAndAPrintThatFailsSaysWhy)
{
    Load();
    // The third memo stands at 2 + 7 = 9 and has the same x as the detail line. With the detail at
    // 9 the two would overlap, and the text taken from the PDF could run together.
    Type({"2", "1.5", "10", true, "3.5", "7"}); // the detail line clear of the third memo
    ASSERT_TRUE(logic->cmdTestPrint_Click());
    const QStringList files = Printer::Written();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(OutputFiles::PdfPages(files[0]), 1);
    const QString text = OutputFiles::PdfText(files[0]);
    EXPECT_EQ(text.count("Test Name"), 3) << text.toStdString();
    EXPECT_EQ(text.count("Zero dollars and zero cents"), 3);
    EXPECT_EQ(text.count("123 Nowhere street"), 3);
    EXPECT_EQ(text.count("Detail Info"), 1) << text.toStdString();

    // The printer cannot be opened: its PDF would go under a file.
    QFile blocker(Folder() + "/not-a-folder");
    // No folder can be made below a plain file, so a PDF folder under this path cannot be created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Printer::SetPdfFolder(blocker.fileName() + "/printed");
    // Forgets the first printout, so that the empty list at the end speaks for the failed print
    // alone.
    Printer::ClearWritten();
    EXPECT_FALSE(logic->cmdTestPrint_Click());
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"The test check could not be printed. The printer could not be started."});
    EXPECT_EQ(Printer::Written(), QStringList{});
}

} // namespace
