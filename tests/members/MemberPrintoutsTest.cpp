// The member list, labels and detail sheet as line data, and as the PDFs they print.
#include "MemberFixture.h"

#include "support/OutputFiles.h"
#include "members/MemberPrintouts.h"
#include "platform/Clock.h"
#include "platform/Printer.h"

#include <QRegularExpression>

using namespace MemberPrintouts;

namespace {

// Checks the member list, the labels and the detail sheet as Printout lines with a page and a
// position in inches, as a placed report document, and as words read back from the printed PDF.
// Line tests compare exact strings, so a change in padding shows up at once; PDF tests measure
// distances between words. Riders both inserts the rows and returns the names and ids, because the
// list and label printouts take those and get the remaining columns from the database. The clock
// is fixed because the Print functions are given no date.
const QString kColumns = "Name                          City                               State     Region Rating";

std::vector<PrintLine> OnPage(const Printout& p, int page)
{
    std::vector<PrintLine> lines;
    for (const PrintLine& l : p.lines)
        if (l.page == page) lines.push_back(l);
    return lines;
}

QStringList Texts(const std::vector<PrintLine>& lines)
{
    QStringList texts;
    for (const PrintLine& l : lines) texts << l.text;
    return texts;
}

// Words of a printed page with where they start, in points from the paper's top left.
struct Word {
    QString text;
    double x, y;
};
// Reads the word boxes in the extracted text. The pattern captures x, y and then the text, while
// Word holds the text first, hence the order 3, 1, 2. Only the upper left corner is kept.
std::vector<Word> Words(const QString& pdf, int page)
{
    std::vector<Word> words;
    static const QRegularExpression re(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    auto it = re.globalMatch(OutputFiles::PdfText(pdf, page, true));
    while (it.hasNext()) {
        const auto m = it.next();
        words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}
// Gives the nth word with exactly this text, counting from 1, or nullptr if there are fewer. The
// && lowers nth on a matching word alone. The pointer goes into the caller's vector, so that
// vector has to outlive it.
const Word* Find(const std::vector<Word>& words, const QString& text, int nth = 1)
{
    for (const Word& w : words)
        if (w.text == text && --nth == 0) return &w;
    return nullptr;
}

// Fixes the clock at 3/5/2024, the date the printed headings are compared with.
class MemberPrintoutsTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        Clock::Set(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    }
    void TearDown() override
    {
        // An empty QDateTime replaces the fixed time, so that it does not carry over into later
        // tests.
        Clock::Set(QDateTime());
        MemberTest::TearDown();
    }
    // Members 1..n named "Rider001, Ann" and so on, in list order.
    std::vector<ListItem> Riders(int n)
    {
        std::vector<ListItem> list;
        for (int i = 1; i <= n; ++i) {
            // Padded to three digits, so no rider's name is the beginning of another's. Without
            // the zeros a search for "Rider1" would also find "Rider10".
            const QString last = QStringLiteral("Rider%1").arg(i, 3, 10, QChar('0'));
            PutMember(i, last, "Ann", {{"Address", QStringLiteral("%1 Main").arg(i)}, {"City", "Ogden"}, {"State", "UT"}, {"Zip", "84401"}});
            list.push_back({last + ", Ann", i});
        }
        return list;
    }
    const QDate today{2024, 3, 5};
};

} // namespace

TEST_F(MemberPrintoutsTest, MemberListLinesKeepTheirCharacterColumns)
{
    // The name column is 30 characters wide. "Featherstonehaugh-Whitmore" and ", " take 28, so
    // just "Pe" of the first name fits and the city follows without a blank.
    PutMember(1, "Featherstonehaugh-Whitmore", "Penelope", {{"City", "Salt Lake City"}, {"State", "UT"}, {"Region", "4"}});
    PutMember(2, "Cole", "Al", {{"City", "Lehi"}, {"State", "Utah"}, {"Region", "AB"}});
    // Association 0 is the home association, whose rating the list prints. Cole is rated 9 under
    // association 3 alone, so his line shows 0.
    AddRating(1, 0, "Header", 7.5);
    AddRating(2, 3, QVariant(), 9); // not the home association
    const Printout p = MemberList({{"Featherstonehaugh-Whitmore, Penelope", 1}, {"Cole, Al", 2}}, today);
    EXPECT_EQ(p.face, Face::Fixed);
    ASSERT_EQ(p.Pages(), 1);
    const QStringList lines = Texts(p.lines);
    // Five heading lines and one line for each of the two members.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QString(29, ' ') + "Member List on 3/5/2024");
    EXPECT_EQ(lines[1], "Page: 1");
    EXPECT_EQ(lines[2], " ");
    EXPECT_EQ(lines[3], QString(88, '-'));
    EXPECT_EQ(lines[4], kColumns);
    EXPECT_EQ(lines[5], "Featherstonehaugh-Whitmore, Pe" + QString("Salt Lake City").leftJustified(35) + "UT        "
                            + "4         " + "7.5   ");
    EXPECT_EQ(lines[6], "Cole, Al                      Lehi                               Utah      AB        0     ");
    // Heading words at 1, 31, 66, 76, 83; the values at 1, 31, 66, 76, 86.
    EXPECT_EQ(kColumns.indexOf("City"), 30);
    EXPECT_EQ(kColumns.indexOf("Rating"), 82);
    EXPECT_EQ(lines[6].indexOf("0     "), 85);
    for (std::size_t i = 1; i < p.lines.size(); ++i) EXPECT_GT(p.lines[i].y, p.lines[i - 1].y);
}

// The next page begins as soon as the 61st member is printed, not when a 62nd needs room. So 60
// members take one page, 61 take two with just the five heading lines on the second, and 62 put
// one member there, which makes 6 lines. An empty list still gives one page of headings.
TEST_F(MemberPrintoutsTest, EveryPageOfTheListHoldsSixtyOneMembers)
{
    struct Case {
        int members, pages, page2Lines;
    };
    const std::vector<ListItem> riders = Riders(62);
    for (const Case c : {Case{0, 1, 0}, Case{60, 1, 0}, Case{61, 2, 5}, Case{62, 2, 6}}) {
        SCOPED_TRACE(c.members);
        const Printout p = MemberList({riders.begin(), riders.begin() + c.members}, today);
        ASSERT_EQ(p.Pages(), c.pages);
        const QStringList first = Texts(OnPage(p, 1));
        EXPECT_EQ(first.size(), 5 + std::min(c.members, 61));
        // The third number of a case has no meaning for a single page, so the loop goes on before
        // using it.
        if (c.pages < 2) continue;
        const QStringList second = Texts(OnPage(p, 2));
        ASSERT_EQ(second.size(), c.page2Lines);
        // On the second page the column names stand above the hyphens, the reverse of page 1,
        // where the hyphens come first.
        EXPECT_EQ(second.mid(0, 5), (QStringList{QString(29, ' ') + "Member List on 3/5/2024", "Page: 2", " ", kColumns, QString(88, '-')}));
        if (c.members > 61) {
            EXPECT_TRUE(second[5].startsWith("Rider062, Ann"));
        }
        // The height starts again at the top for page 2, so a line's place is given by page and y
        // together.
        EXPECT_DOUBLE_EQ(OnPage(p, 2)[0].y, OnPage(p, 1)[0].y);
    }
}

TEST_F(MemberPrintoutsTest, LabelsFillThreeAcrossTenDownAndTheThirtyFirstStartsPageTwo)
{
    std::vector<ListItem> list = Riders(31);
    // Changes the row after the list was made. The list still says "Rider002, Ann", so the new
    // name expected below shows that a label takes its name from the database.
    Sql("update Members set LastName = ?, City = ? where MemberId = 2", {"Featherstonehaugh-Whitmore", "Salt Lake City"});
    const Printout p = MemberLabels(list);
    EXPECT_EQ(p.face, Face::Serif);
    // Each label has three lines, so 31 labels give 93, and label n starts at index (n - 1) * 3.
    ASSERT_EQ(p.lines.size(), 93u);
    EXPECT_EQ(p.Pages(), 2);
    struct Where {
        int label; double x, y; int page;
    };
    for (const Where w : {Where{1, 0.125, 0.5, 1}, Where{2, 2.875, 0.5, 1}, Where{3, 5.625, 0.5, 1}, Where{4, 0.125, 1.5, 1},
                          Where{30, 5.625, 9.5, 1}, Where{31, 0.125, 0.5, 2}}) {
        SCOPED_TRACE(w.label);
        const PrintLine& name = p.lines[(w.label - 1) * 3];
        EXPECT_DOUBLE_EQ(name.x, w.x);
        EXPECT_DOUBLE_EQ(name.y, w.y);
        EXPECT_EQ(name.page, w.page);
        for (int k = 1; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(p.lines[(w.label - 1) * 3 + k].x, w.x);
            EXPECT_GT(p.lines[(w.label - 1) * 3 + k].y, p.lines[(w.label - 1) * 3 + k - 1].y);
        }
    }
    // Long lines are not cut on labels.
    EXPECT_EQ(p.lines[3].text, "Featherstonehaugh-Whitmore, Ann");
    EXPECT_EQ(p.lines[4].text, "2 Main");
    EXPECT_EQ(p.lines[5].text, "Salt Lake City, UT  84401");
    // Unlike the member list, which prints its headings for an empty list, labels without members
    // give no lines.
    EXPECT_TRUE(MemberLabels({}).lines.empty());
}

// Fills the sheet by hand instead of from the database, so the test depends on the layout alone.
// The line numbers are fixed positions: a field added to the sheet would shift those after it and
// the start of the tail at 23.
TEST_F(MemberPrintoutsTest, DetailSheetMasksTheSsnAndLinesUpItsGrids)
{
    MemberDetailSheet s;
    s.membership = "H-22";
    s.lastName = "Cole";
    s.firstName = "Al";
    s.ssn = "123-45-6789";
    s.city = "Lehi";
    s.mailYes = true;
    s.ratings = {{"NBHA", "H-22", "4.5", "1D"}};
    s.points = {{"NBHA", "2023", "12", "$1,234.50"}};
    s.history = {{"Spring Show at the Big Arena", "Barrels", "3/5/2024", "15.123", "$1,234.50", "12"}};
    s.totalEvents = "1";
    s.totalEarnings = "$1,234.50";
    const QStringList lines = Texts(MemberDetail(s, today).lines);
    EXPECT_EQ(lines[0], QString(29, ' ') + "Member Detail on 3/5/2024");
    EXPECT_EQ(lines[2], "Membership       : H-22");
    EXPECT_EQ(lines[3], "Name             : Cole, Al");
    EXPECT_EQ(lines[7], "SSN              : ***-**-6789");
    EXPECT_EQ(lines[10], "City             : Lehi");
    EXPECT_EQ(lines[18], "Mail             : Yes");
    EXPECT_EQ(lines[22], "Membership Renew : ");
    const QString tail = lines.mid(23).join('\n');
    // The hyphen lines of the first two grids match their column widths: 15 + 13 + 12 + 15 = 55
    // for ratings and 15 + 5 + 7 + 12 = 39 for points. In the history the show name is cut to 20
    // characters and followed by a blank, so the event stays in its column.
    EXPECT_EQ(tail, QStringList({" ", "Association    Membership # Rating      Division", QString(55, '-'),
                                 "NBHA           H-22         4.5         1D             ",
                                 " ", "Association    Year Points Earnings", QString(39, '-'),
                                 "NBHA           2023 12     $1,234.50   ",
                                 " ", "Show                 Events               Date       Time     Earnings     Points",
                                 QString(81, '-'),
                                 "Spring Show at the B Barrels              3/5/2024   15.123   $1,234.50    12  ",
                                 QString(23, '-'), " ", "Total events entered: 1  Earnings: $1,234.50", " "})
                        .join('\n'));
    EXPECT_FALSE(lines.join('\n').contains("12345"));
    // Without rows the three headings keep their hyphen lines.
    const QStringList empty = Texts(MemberDetail(MemberDetailSheet{}, today).lines);
    for (const QString& dashes : {QString(55, '-'), QString(39, '-'), QString(81, '-')}) EXPECT_TRUE(empty.contains(dashes));
    // An empty number prints as empty, without the asterisks of the mask.
    EXPECT_EQ(empty[7], "SSN              : ");
    // A long history goes on on the next page instead of running off the paper.
    s.history.resize(70, s.history[0]);
    const Printout longSheet = MemberDetail(s, today);
    EXPECT_EQ(longSheet.Pages(), 2);
    // Holds for the lines of both pages, so the closing totals too must stay above 10.5 inches.
    for (const PrintLine& line : longSheet.lines) EXPECT_LT(line.y, 10.5);
}

TEST_F(MemberPrintoutsTest, ThePrintedListKeepsItsColumnsAndPagesInThePdf)
{
    // With 61 riders the second page holds headings and no rider. Rider 1's rating of 7.5 is there
    // to give a value whose place can be measured.
    std::vector<ListItem> list = Riders(61);
    AddRating(1, 0, "Header", 7.5);
    ASSERT_TRUE(PrintMemberList(list, Folder()).Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString pdf = Printer::Written()[0];
    EXPECT_EQ(OutputFiles::PdfPages(pdf), 2);
    const QString page1 = OutputFiles::PdfText(pdf, 1);
    EXPECT_TRUE(page1.contains("Member List on 3/5/2024")) << page1.toStdString();
    EXPECT_TRUE(page1.contains("Page: 1"));
    EXPECT_TRUE(page1.contains("Rider061"));
    const QString page2 = OutputFiles::PdfText(pdf, 2);
    EXPECT_TRUE(page2.contains("Page: 2"));
    EXPECT_FALSE(page2.contains("Rider"));
    // Fixed pitch: the words stand at their character columns.
    const auto words = Words(pdf, 1);
    const Word *name = Find(words, "Name"), *city = Find(words, "City"), *rating = Find(words, "Rating"),
               *value = Find(words, "7.5"), *member = Find(words, "Rider001,");
    ASSERT_TRUE(name && city && rating && value && member);
    EXPECT_NE(Find(words, QString(88, '-')), nullptr); // a word of its own (the plain text joins a line ending in "-")
    // "Name" starts at character 0 and "Rating" at 82, so their distance divided by 82 is the
    // width of one character. City must then stand 30 widths along, and the rating value 85 widths
    // from the start of its own line.
    const double pitch = (rating->x - name->x) / 82;
    EXPECT_GT(pitch, 5.5); // about 6 points a character at 10 points
    EXPECT_LT(pitch, 6.5);
    EXPECT_NEAR(city->x - name->x, 30 * pitch, 0.5);
    EXPECT_NEAR(value->x - member->x, 85 * pitch, 0.5);
}

// Compares label 31 with label 1, not with fixed coordinates. Both start a page, so they must
// stand at the same place.
TEST_F(MemberPrintoutsTest, ThePrintedLabelThirtyOneStandsTopLeftOnPageTwo)
{
    ASSERT_TRUE(PrintMemberLabels(Riders(31), Folder()).Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString pdf = Printer::Written()[0];
    EXPECT_EQ(OutputFiles::PdfPages(pdf), 2);
    const auto first = Words(Printer::Written()[0], 1), second = Words(pdf, 2);
    const Word *label1 = Find(first, "Rider001,"), *label31 = Find(second, "Rider031,");
    ASSERT_TRUE(label1 && label31);
    EXPECT_NEAR(label31->x, label1->x, 0.5);
    EXPECT_NEAR(label31->y, label1->y, 0.5);
    // Rider 30 has the last place on page 1, so finding it on page 2 would mean a page broken one
    // label early.
    EXPECT_EQ(Find(second, "Rider030,"), nullptr);
    // An empty list prints nothing.
    Printer::ClearWritten();
    // Having nothing to print counts as success, but no file is written.
    ASSERT_TRUE(PrintMemberLabels({}, Folder()).Ok);
    EXPECT_TRUE(Printer::Written().isEmpty());
}

TEST_F(MemberPrintoutsTest, ThePrintedDetailSheetShowsOnlyTheLastFourOfTheSsn)
{
    MemberDetailSheet s;
    s.lastName = "Cole";
    s.firstName = "Al";
    // Given without hyphens here, and still printed in the hyphenated mask. "12345" are the five
    // digits that must not appear.
    s.ssn = "123456789";
    ASSERT_TRUE(PrintMemberDetail(s, Folder()).Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString text = OutputFiles::PdfText(Printer::Written()[0]);
    EXPECT_TRUE(text.contains("***-**-6789")) << text.toStdString();
    EXPECT_FALSE(text.contains("12345"));
    EXPECT_TRUE(text.contains("Member Detail on 3/5/2024"));
}

TEST_F(MemberPrintoutsTest, ThePlacedPagesHoldEachLineAtItsPlaceAndPage)
{
    const Printout p = MemberLabels(Riders(31));
    const Report::Document doc = Placed(p);
    ASSERT_EQ(doc.Pages(), 2);
    // Page 1 holds 30 labels of three lines, which makes 90 texts, so label 2 begins at index 3.
    ASSERT_EQ(doc.pages[0].texts.size(), 90u);
    // Label 2 at 2.875, 0.5 inches; label 31 back at the top left of page 2; all in the serif face.
    EXPECT_EQ(doc.pages[0].texts[3].box.topLeft(), QPoint(4140, 720));
    EXPECT_EQ(doc.pages[1].texts[0].text, "Rider031, Ann");
    // Placed positions are counted in 1440ths of an inch: 0.125 * 1440 = 180 and 0.5 * 1440 = 720.
    // In the same way label 2's 2.875 inches become 4140.
    EXPECT_EQ(doc.pages[1].texts[0].box.topLeft(), QPoint(180, 720));
    EXPECT_EQ(doc.pages[1].texts[0].font.face, Report::Face::Serif);
    EXPECT_EQ(doc.pages[1].texts[0].font.points, 12);
}
