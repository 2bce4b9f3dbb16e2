// The run order form and the run labels, laid out from a loaded event and printed as PDFs.
#include "DrawFixture.h"

#include "support/OutputFiles.h"
#include "draw/DrawPrintouts.h"
#include "platform/Clock.h"
#include "platform/Printer.h"

#include <gtest/gtest.h>

namespace {

using Report::Twips;

// Event "Open 4D" (two contestants per entry); each entry gets draw number = its id unless set.
class RunOrderTest : public DrawTest {
protected:
    // The base SetUp has to come first, because the folder, the show and the event below all build
    // on the fixture it prepares.
    void SetUp() override
    {
        DrawTest::SetUp();
        // PDFs go to this test's own folder, and the list of written files starts empty, so
        // Written()[0] in the button test is the file that test printed.
        Printer::SetPdfFolder(Folder());
        Printer::ClearWritten();
        // A fixed time lets the tests compare the printed stamp as an exact string, down to the
        // seconds.
        Clock::Set(QDateTime(QDate(2026, 12, 16), QTime(8, 5, 0)));
        show = AddShow();
        event = AddEvent(show, "Open 4D", "4D", 2);
    }
    void TearDown() override
    {
        // Clock and Printer settings are shared by the whole process, so both go back to null
        // values here; otherwise the next test would inherit this time and this folder.
        Clock::Set(QDateTime());
        Printer::SetPdfFolder(QString());
        DrawTest::TearDown();
    }
    // A rating of 0 means unrated: the run order prints it as NR, while the detailed labels print
    // it as 0.
    struct Rider {
        QString first, last;
        double rating = 0;
        QString position = {};
    };
    // Only a negative draw stands for "use the id", so 0 can be passed as a real draw number for
    // an undrawn entry.
    void Entry(int id, const std::vector<Rider>& riders, int draw = -1, const QString& team = QStringLiteral("0"))
    {
        AddEntryRow(show, event, id, {{"DisplayOrder", id}, {"DrawNumber", draw < 0 ? id : draw}, {"EntryNumber", team}});
        int slot = 0;
        // Slots count from 1 in list order, and each rider is added as a member of their own, even
        // when names repeat.
        for (const Rider& r : riders)
            AddContestantRow(show, event, id, ++slot, AddMember(r.first, r.last),
                             {{"MemberRating", r.rating}, {"Description", r.position}});
    }
    // The first contestant's last name carries the id (Rider1, Rider2, ...), so a test can find
    // one particular entry by its text. A count of 0 adds nothing.
    void Entries(int count)
    {
        for (int id = 1; id <= count; ++id) Entry(id, {{"Ann", QStringLiteral("Rider%1").arg(id), 2}, {"Bo", "Two", 1.5}});
    }
    // The event is loaded anew on each call, so rows must be in the database before it, and
    // changes made to an event in memory need a direct call to RunOrderSheet instead.
    Report::Document RunOrder() { return DrawPrintouts::RunOrderSheet(Load(show, event), QStringLiteral("Open 4D"), Clock::Now()); }

    // A missing text is recorded as a failure without stopping the test. The empty static Text
    // gives the caller something valid to read from, so calling this without using the result is a
    // check that the text is there.
    static const Report::Text& TextOf(const Report::Page& page, const QString& text)
    {
        const Report::Text* t = page.FindText(text);
        EXPECT_NE(t, nullptr) << text.toStdString();
        static const Report::Text none;
        return t ? *t : none;
    }
    // The lines keep the order in which the page holds them, which the caller relies on when it
    // compares them with its positions by index.
    static std::vector<Report::Line> Verticals(const Report::Page& page)
    {
        std::vector<Report::Line> v;
        for (const Report::Line& l : page.lines)
            if (l.from.x() == l.to.x()) v.push_back(l);
        return v;
    }
    // SetUp fills in this pair, and the entry and contestant rows added by the helpers are keyed
    // by it.
    qint64 show = 0;
    int event = 0;
};

TEST_F(RunOrderTest, TheHeaderStandsAtItsPlaces)
{
    Entries(1);
    const Report::Document doc = RunOrder();
    ASSERT_EQ(doc.Pages(), 1);
    const Report::Page& page = doc.pages[0];
    const Report::Text& title = TextOf(page, "Run Order for Open 4D");
    EXPECT_EQ(title.box.top(), Twips(0.25));
    // Half the width need not be a whole number, so the centre is compared with a small tolerance
    // rather than exactly.
    EXPECT_NEAR(title.box.center().x(), doc.PrintableWidth() / 2.0, 20);
    EXPECT_EQ(title.font, (Report::Font{Report::Face::Serif, 12}));
    // The layout keeps two spaces between date and time; the text read back from the PDF in the
    // button test has one.
    const Report::Text& stamp = TextOf(page, "On 12/16/2026  8:05:00 AM");
    const Report::Text& number = TextOf(page, "Page: 1");
    EXPECT_EQ(number.box.left(), 0);
    EXPECT_EQ(number.box.top(), stamp.box.top());
    EXPECT_GT(stamp.box.top(), title.box.top());
    EXPECT_NEAR(stamp.box.center().x(), doc.PrintableWidth() / 2.0, 20);

    // The two head lines, each text on its line's y.
    const std::vector<std::pair<double, QString>> first = {{3.25, "1st Go"}, {4.5, "2nd Go"}, {6.0, "Short Go"}, {7.5, "Total"}};
    const int y1 = TextOf(page, "1st Go").box.top();
    for (const auto& [x, text] : first) {
        EXPECT_EQ(TextOf(page, text).box.left(), Twips(x)) << text.toStdString();
        EXPECT_EQ(TextOf(page, text).box.top(), y1) << text.toStdString();
    }
    std::vector<std::pair<int, int>> second; // x, y of every "#" and "Time"
    for (const Report::Text& t : page.texts)
        if (t.text == "#" || t.text == "Time" || t.text == "Team" || t.text == "Name") second.push_back({t.box.left(), t.box.top()});
    // These are the second head line's positions from left to right, compared by index, so the
    // order of the texts on the page matters. Team and Name come first, then four pairs of "#" and
    // "Time". The second of each pair sits at the x of a head above it: 3.25, 4.5, 6.0 and 7.5.
    const std::vector<double> xs = {0.525, 0.925, 2.75, 3.25, 4.0, 4.5, 5.5, 6.0, 7.0, 7.5};
    ASSERT_EQ(second.size(), xs.size());
    for (std::size_t k = 0; k < xs.size(); ++k) {
        EXPECT_EQ(second[k].first, Twips(xs[k]));
        EXPECT_GT(second[k].second, y1);
        EXPECT_EQ(second[k].second, second[0].second);
    }
}

TEST_F(RunOrderTest, EntryBlocksShowNumbersContestantsAndTeamRating)
{
    // Id 1, draw 3 and team 12 all differ, so a number printed in the wrong column would show.
    Entry(1, {{"Ann", "Smith", 3.5}, {"Cy", "Jones", 4}}, 3, "12");
    Entry(2, {{"Dee", "Brown", 2}, {"Ed", "Gray", 0}}, 5, "14");
    const Report::Document doc = RunOrder();
    const Report::Page& page = doc.pages.at(0);
    const Report::Text& smith = TextOf(page, "Smith, Ann R: 3.5");
    EXPECT_EQ(smith.box.left(), Twips(0.925));
    EXPECT_EQ(smith.font, (Report::Font{Report::Face::Serif, 8}));
    EXPECT_EQ(TextOf(page, "3").box.left(), Twips(0.125));
    EXPECT_EQ(TextOf(page, "3").box.top(), smith.box.top());
    EXPECT_EQ(TextOf(page, "12").box.left(), Twips(0.525));
    EXPECT_EQ(TextOf(page, "12").box.top(), smith.box.top());
    const Report::Text& jones = TextOf(page, "Jones, Cy R: 4");
    EXPECT_GT(jones.box.top(), smith.box.top());
    // The team rating is the sum of the contestants' ratings: 3.5 + 4 = 7.5.
    const Report::Text& rating = TextOf(page, "Team Rating: 7.5");
    EXPECT_EQ(rating.box.left(), 0);
    EXPECT_GT(rating.box.top(), jones.box.top());
    // One unrated contestant makes the team unrated; the other's rating still prints.
    TextOf(page, "Brown, Dee R: 2");
    TextOf(page, "Gray, Ed R: NR");
    TextOf(page, "Team Rating: NR");
}

TEST_F(RunOrderTest, AnEntryWithoutContestantsRatesZeroUnderItsNumbers)
{
    AddEntryRow(show, event, 1, {{"DisplayOrder", 1}, {"DrawNumber", 4}, {"EntryNumber", "9"}});
    // The loaded event is edited in memory, so the sheet is built from this same object; the
    // RunOrder helper would load the event again and lose the edit.
    clsEvent& ev = Load(show, event);
    ev.Entry(0)->ContCnt = -1; // the loader gives every entry its slots; one in memory may hold none
    const Report::Document doc = DrawPrintouts::RunOrderSheet(ev, QStringLiteral("Open 4D"), Clock::Now());
    const Report::Page& page = doc.pages.at(0);
    // With no contestants the sum is a plain 0, not NR, since no one in the entry is unrated. The
    // rating line must still clear the numbers although no contestant line pushes it down.
    EXPECT_GT(TextOf(page, "Team Rating: 0").box.top(), TextOf(page, "4").box.top());
}

TEST_F(RunOrderTest, TenBlocksAPageEachPageRuled)
{
    // An event with no entries still gives one page with its header. A full page does not open an
    // empty next one: 10 entries make one page, 11 make two.
    const struct {
        int entries;
        std::vector<int> blocksPerPage;
    } cases[] = {{0, {0}}, {1, {1}}, {10, {10}}, {11, {10, 1}}, {21, {10, 10, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        // The cases share one database, so the rows of the case before must go first; Entries then
        // starts again at id 1.
        Sql("delete from EventDraw");
        Sql("delete from EventDrawContestants");
        Entries(c.entries);
        const Report::Document doc = RunOrder();
        ASSERT_EQ(doc.Pages(), int(c.blocksPerPage.size()));
        for (int p = 0; p < doc.Pages(); ++p) {
            const Report::Page& page = doc.pages[p];
            TextOf(page, QStringLiteral("Page: %1").arg(p + 1));
            TextOf(page, "On 12/16/2026  8:05:00 AM");
            int blocks = 0;
            // The comparison adds 1 for each rating line, and each block has exactly one, so this
            // counts blocks.
            for (const Report::Text& t : page.texts) blocks += t.text.startsWith("Team Rating: ");
            EXPECT_EQ(blocks, c.blocksPerPage[p]);
            // The header's rule, then one under each block, all across the page.
            std::vector<int> across;
            for (const Report::Line& l : page.lines)
                if (l.from.y() == l.to.y()) across.push_back(l.from.y());
            ASSERT_EQ(int(across.size()), blocks + 1);
            const std::vector<Report::Line> verticals = Verticals(page);
            if (blocks == 0) {
                EXPECT_TRUE(verticals.empty());
                continue;
            }
            // Each column rule stands 0.25 left of a head checked in the header test: 2.5 before
            // 2.75, 3.0 before 3.25, and so on to 7.25 before 7.5. The last, 8.0, closes the final
            // column.
            const std::vector<double> xs = {2.5, 3.0, 3.75, 4.25, 5.25, 5.75, 6.75, 7.25, 8.0};
            ASSERT_EQ(verticals.size(), xs.size());
            for (std::size_t k = 0; k < xs.size(); ++k) {
                // The verticals run from the header's rule to the one under the last block, so on
                // a short last page they end with its blocks.
                EXPECT_EQ(verticals[k].from, QPoint(Twips(xs[k]), across.front()));
                EXPECT_EQ(verticals[k].to, QPoint(Twips(xs[k]), across.back()));
            }
        }
    }
}

TEST_F(RunOrderTest, UndrawnAndParkedEntriesPrintInTheScreensOrder)
{
    Entry(1, {{"Ann", "First", 1}}, 0);
    Entry(2, {{"Bo", "Second", 1}}, 2);
    Entry(3, {{"Cy", "Third", 1}}, 9999);
    const Report::Document doc = RunOrder();
    QStringList numbers;
    // Only draw numbers start at this x, so the filter picks one text per entry, in printed order.
    for (const Report::Text& t : doc.pages.at(0).texts)
        if (t.box.left() == Twips(0.125)) numbers << t.text;
    clsEvent& ev = Load(show, event);
    QStringList order;
    // EntryCnt is the index of the last entry, not a count, hence the <= in the loop.
    for (int i = 0; i <= ev.EntryCnt; ++i) order << QString::number(ev.Entry(i)->DrawNumber);
    EXPECT_EQ(numbers, order);
    EXPECT_EQ(numbers.size(), 3);
    EXPECT_TRUE(numbers.contains("0") && numbers.contains("9999"));
}

TEST_F(RunOrderTest, TheButtonPrintsOnePdfAndDoesNothingWithoutAnEvent)
{
    // Nothing has been loaded yet, so both buttons have no event to print and must report Skipped
    // without writing a file.
    EXPECT_TRUE(DrawPrintouts::PrintRunOrder(*logic, QStringLiteral("Open 4D")).Skipped);
    EXPECT_TRUE(DrawPrintouts::PrintAveryLabels(*logic, true).Skipped);
    EXPECT_TRUE(Printer::Written().isEmpty());

    Entry(1, {{"Ann", "Smith", 3.5}, {"Cy", "Jones", 0}}, 1, "12");
    // The print call takes its event from logic, so the event has to be loaded before the button
    // is pressed.
    Load(show, event);
    ASSERT_TRUE(DrawPrintouts::PrintRunOrder(*logic, QStringLiteral("Open 4D")).Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString text = OutputFiles::PdfText(Printer::Written()[0]);
    EXPECT_EQ(OutputFiles::PdfPages(Printer::Written()[0]), 1);
    for (const char* expected : {"Run Order for Open 4D", "On 12/16/2026 8:05:00 AM", "Page: 1", "Smith, Ann R: 3.5",
                                 "Jones, Cy R: NR", "Team Rating: NR", "Short Go"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
}

// --- run labels ---

TEST_F(RunOrderTest, LabelsFillRowsOfThreeAndSheetsOfThirty)
{
    // Unlike the run order, labels for an event with no entries give no page at all.
    const struct {
        int entries, pages;
    } cases[] = {{0, 0}, {7, 1}, {30, 1}, {31, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        Sql("delete from EventDraw");
        Sql("delete from EventDrawContestants");
        Entries(c.entries);
        const Report::Document doc = DrawPrintouts::RunLabels(Load(show, event), false);
        ASSERT_EQ(doc.Pages(), c.pages);
        for (int i = 0; i < c.entries; ++i) {
            // Labels fill left to right, then down. For i = 7, onPage is 7: column 7 % 3 = 1 gives
            // left 0.125 + 2.75 = 2.875, and row 7 / 3 = 2 in whole numbers gives top 2.5. For i =
            // 30, page is 1 and onPage starts again at 0.
            const int onPage = i % 30, page = i / 30;
            const Report::Text& number = TextOf(doc.pages[page], QString::number(i + 1));
            EXPECT_EQ(number.box.left(), Twips(0.125 + 2.75 * (onPage % 3))) << i;
            EXPECT_EQ(number.box.top(), Twips(onPage / 3 + 0.5)) << i;
            EXPECT_EQ(number.font, (Report::Font{Report::Face::Serif, 12}));
            const Report::Text& name = TextOf(doc.pages[page], QStringLiteral("Rider%1, Ann").arg(i + 1));
            EXPECT_EQ(name.box.left(), number.box.left());
            EXPECT_GT(name.box.top(), number.box.top());
        }
    }
}

TEST_F(RunOrderTest, LabelFormsAndRowsOfUnequalEntries)
{
    Entry(1, {{"Ann", "Smith", 0}, {"Bo", "Hall", 3.5, "Heeler"}});
    Entry(2, {{"Cy", "Jones", 4, "Header"}});
    // The detailed form puts the rating before the name and the position after it. The space
    // before the position stays even when there is none, so Smith's line ends in a blank.
    const struct {
        bool detail;
        std::vector<QString> lines;
    } cases[] = {{false, {"Smith, Ann", "Hall, Bo", "Jones, Cy"}}, {true, {"0 Smith, Ann ", "3.5 Hall, Bo Heeler", "4 Jones, Cy Header"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        const Report::Document doc = DrawPrintouts::RunLabels(Load(show, event), c.detail);
        ASSERT_EQ(doc.Pages(), 1);
        const Report::Page& page = doc.pages[0];
        const Report::Text& first = TextOf(page, c.lines[0]);
        const Report::Text& second = TextOf(page, c.lines[1]);
        const Report::Text& other = TextOf(page, c.lines[2]);
        EXPECT_EQ(first.box.left(), Twips(0.125));
        EXPECT_EQ(second.box.left(), Twips(0.125));
        EXPECT_GT(second.box.top(), first.box.top());
        // The second label prints its own one contestant, on the row's first contestant line.
        EXPECT_EQ(other.box.left(), Twips(2.875));
        // Entry 2 has one contestant beside entry 1's two, and its line must stay level with the
        // first of them rather than move down to the second.
        EXPECT_EQ(other.box.top(), first.box.top());
        EXPECT_EQ(page.texts.size(), 5u); // two draw numbers, three contestant lines
    }
}

} // namespace
