// The placed page and the banded layouts laid out into it: where items land, how lines fill pages,
// groups, growing sections, the run's hooks and the boxes' texts.
#include "platform/Recordset.h"
#include "platform/report/PageWriter.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

using namespace Report;

namespace {

// The standings' page: landscape letter, 1440 margins, header 1350, detail 270, footer 645 with
// "Page n of m".
Layout Standings()
{
    // The printable height is 12240 - 2 * 1440 = 9360. Less header and footer that leaves 7365,
    // which holds 27 lines of 270 with 75 to spare. The line counts expected in the tests below
    // rest on these heights.
    Layout l;
    l.landscape = true;
    l.printWidth = 12960;
    Section& header = l.AddSection(BandKind::PageHeader, "PageHeader", 1350);
    // Centred on the print width: 4000 + 4960 / 2 = 6480, half of 12960.
    header.AddLabel("lblStandings", "Standings", 4000, 1, 4960, 400).align = Align::Center;
    l.AddSection(BandKind::Detail, "Detail", 270).AddTextBox("LastName", "LastName", 1, 0, 2000, 270);
    Section& footer = l.AddSection(BandKind::PageFooter, "PageFooter", 645);
    footer.AddLabel("Label5", "Page", 5760, 360, 630, 270);
    footer.Add(Control::Kind::PageNumber, "txtPageNumber", 6390, 360, 540, 270).format = "#,##0";
    footer.AddLabel("Label6", "of", 6930, 360, 360, 270);
    footer.Add(Control::Kind::PageCount, "txtPageCount", 7290, 360, 540, 270).format = "#,##0";
    return l;
}

// Rows from code: the names given, one a line, into field LastName.
std::function<bool(Layout&)> Names(QStringList names)
{
    // The list is shared, so copies of the returned function go on where another left off instead
    // of starting again. A source is used up after one run; each run needs a new call to Names.
    auto left = std::make_shared<QStringList>(std::move(names));
    return [left](Layout& l) {
        // Has to come before takeFirst, which must not be called on an empty list.
        if (left->isEmpty()) return false;
        l.SetField("LastName", left->takeFirst());
        return true;
    };
}

QStringList Numbered(int n)
{
    QStringList names;
    for (int i = 1; i <= n; ++i) names << QStringLiteral("Rider%1").arg(i);
    return names;
}

QStringList TextsOf(const Page& page, BandKind kind)
{
    QStringList texts;
    for (const Text* t : page.TextsOf(kind)) texts << t->text;
    return texts;
}

// Joins the boxes in the order they were placed on the page, so the layout has to add "Page",
// number, "of" and count in reading order.
QString Footer(const Page& page) { return TextsOf(page, BandKind::PageFooter).join(' '); }

} // namespace

TEST(PlacedPage, ACursorTextLandsInTwipsAndEachTextEndsItsLine)
{
    Document doc;
    PageWriter out(doc);
    // The writer works in inches and the document in twips, 1440 to the inch. Letter paper is 8.5
    // wide, so a quarter inch is kept free at each side.
    EXPECT_DOUBLE_EQ(out.PrintableWidth(), 8.0);
    out.SetFont({Face::Serif, 8});
    out.SetX(0.925);
    out.SetY(2);
    out.Print("Cole, Al R: 3.5");
    // Print ends its line like a typewriter: back to the left edge and down by one line height. An
    // X set earlier doesn't carry over to the next text.
    EXPECT_DOUBLE_EQ(out.X(), 0);
    EXPECT_NEAR(out.Y(), 2 + out.LineHeight(), 1e-9);
    out.Print("Lee, Cy R: NR");
    ASSERT_EQ(doc.Pages(), 1);
    const auto& texts = doc.pages[0].texts;
    ASSERT_EQ(texts.size(), 2u);
    // 0.925 * 1440 = 1332 and 2 * 1440 = 2880.
    EXPECT_EQ(texts[0].box.topLeft(), QPoint(1332, 2880));
    EXPECT_EQ(texts[1].box.left(), 0);
    // The free LineHeight is in twips, the writer's own in inches. One twip of difference is
    // allowed because each top is rounded to a whole twip by itself.
    EXPECT_NEAR(texts[1].box.top() - texts[0].box.top(), LineHeight({Face::Serif, 8}), 1);
    // A larger font, a longer text: more height, more width.
    EXPECT_GT(LineHeight({Face::Serif, 12}), LineHeight({Face::Serif, 8}));
    EXPECT_GT(out.TextWidth("Run Order for Barrels"), out.TextWidth("Barrels"));

    out.SetPen(12);
    out.Rule(0, 1, out.PrintableWidth(), 1);
    // A new page puts the cursor back at the top left, which is why the text printed next is
    // expected at 0, 0.
    out.NewPage();
    out.Print("Page: 2");
    ASSERT_EQ(doc.Pages(), 2);
    EXPECT_EQ(doc.pages[0].lines[0].from, QPoint(0, 1440));
    // The rule runs over the full printable width, 8 * 1440 = 11520, at a height of one inch.
    EXPECT_EQ(doc.pages[0].lines[0].to, QPoint(11520, 1440));
    EXPECT_EQ(doc.pages[0].lines[0].pen, 12);
    EXPECT_EQ(doc.pages[1].texts[0].box.topLeft(), QPoint(0, 0));
}

TEST(ReportPages, LinesFillEachPageAndTheFooterCountsThePages)
{
    struct Case {
        int rows;
        std::vector<int> lines;
    };
    // 27 rows fill a page exactly and must not open an empty second one, while the 28th row does
    // need it. 100 rows are three full pages and 19 more. No rows still give one page.
    for (const Case& c : {Case{100, {27, 27, 27, 19}}, Case{27, {27}}, Case{28, {27, 1}}, Case{0, {0}}}) {
        SCOPED_TRACE(c.rows);
        Report::BandedReport rpt;
        rpt.layout = Standings();
        rpt.fetch = Names(Numbered(c.rows));
        const Document& doc = rpt.Run();
        EXPECT_TRUE(doc.Landscape());
        ASSERT_EQ(doc.Pages(), static_cast<int>(c.lines.size()));
        for (int p = 0; p < doc.Pages(); ++p) {
            const Page& page = doc.pages[static_cast<std::size_t>(p)];
            // The detail section has a single box, so the number of its texts is the number of
            // lines.
            EXPECT_EQ(TextsOf(page, BandKind::Detail).size(), static_cast<qsizetype>(c.lines[static_cast<std::size_t>(p)]));
            EXPECT_EQ(TextsOf(page, BandKind::PageHeader), QStringList{"Standings"});
            // Page 1 must already show the total, although that is known only once the last row
            // has been fetched.
            EXPECT_EQ(Footer(page), QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc.Pages()));
            // The footer stands at the foot of the printable area: 9360 high less its 645.
            EXPECT_EQ(page.TextsOf(BandKind::PageFooter)[0]->box.top(), 9360 - 645 + 360);
        }
    }
}

TEST(ReportPages, AGroupHeaderOpensEachGroupAndItsFooterClosesIt)
{
    Layout l = Standings();
    // The place in the list decides the printing order: index 1 puts the group header between page
    // header and detail. The detail is then at 2, so index 3 below puts the group footer right
    // after it.
    Section& head = l.InsertSection(1, BandKind::GroupHeader, "grpCatHead", 300);
    head.groupField = "Category";
    head.AddLabel("lblClass", "Class: ", 1, 50, 900, 270);
    // The box asks for "category" while the rows set "Category": field names ignore case. The
    // values do not, as the groups B and b show.
    head.AddTextBox("txtClass", "category", 1000, 50, 3000, 270);
    // A change of group shows only when the next row has been fetched. Cole is already read when
    // the first group closes, yet this box must still say Bell.
    l.InsertSection(3, BandKind::GroupFooter, "grpCatFoot", 300).AddTextBox("txtLast", "LastName", 1, 0, 2000, 270);
    struct Row { const char* name; const char* category; };
    const std::vector<Row> rows = {{"Ames", "A"}, {"Bell", "A"}, {"Cole", "B"}, {"Dunn", "b"}};
    std::size_t next = 0;
    Report::BandedReport rpt;
    rpt.layout = l;
    rpt.fetch = [&](Layout& layout) {
        if (next == rows.size()) return false;
        layout.SetField("LastName", rows[next].name);
        layout.SetField("Category", rows[next].category);
        ++next;
        return true;
    };
    const Document& doc = rpt.Run();
    ASSERT_EQ(doc.Pages(), 1);
    QStringList bands;
    const Page& page = doc.pages[0];
    for (const Text& t : page.texts) {
        // A text doesn't carry its section kind; it is found through the band the text belongs to.
        const BandKind kind = page.bands[static_cast<std::size_t>(t.band)].kind;
        if (kind == BandKind::GroupHeader && t.text != "Class: ") bands << "header " + t.text;
        if (kind == BandKind::Detail) bands << t.text;
        if (kind == BandKind::GroupFooter) bands << "footer after " + t.text;
    }
    // The footer shows the group's last line; "b" differs from "B" and opens a group of its own.
    EXPECT_EQ(bands, (QStringList{"header A", "Ames", "Bell", "footer after Bell", "header B", "Cole", "footer after Cole",
                                  "header b", "Dunn", "footer after Dunn"}));
    // Each band stands right under the one before.
    for (std::size_t i = 1; i < page.bands.size(); ++i) {
        // The page footer is left out because it is fixed to the foot of the page and usually
        // leaves a gap below the last line.
        if (page.bands[i].kind == BandKind::PageFooter) continue;
        EXPECT_EQ(page.bands[i].top, page.bands[i - 1].top + page.bands[i - 1].height);
    }
}

TEST(ReportPages, ALineGrowsToItsLowestShownControl)
{
    struct Case {
        bool shown;
        int height;
    };
    // With Rake shown the line reaches 350 + 270 = 620. Hidden, it counts for nothing: Name ends
    // at 50 + 270 = 320, so the section keeps its stored 360 and does not shrink.
    for (const Case c : {Case{true, 620}, Case{false, 360}}) {
        SCOPED_TRACE(c.shown);
        Report::BandedReport rpt;
        rpt.build = [](Layout& l) {
            l.AddSection(BandKind::PageHeader, "PageHeader", 100);
            Section& detail = l.AddSection(BandKind::Detail, "Detail", 360);
            detail.AddTextBox("Name", "Name", 1, 50, 2500, 270);
            Control& rake = detail.AddTextBox("Rake", "", 1, 350, 10800, 270);
            rake.text = "Rake/Herd Change";
            rake.border = true;
            rake.align = Align::Center;
            rake.visible = false;
        };
        int fetched = 0;
        rpt.fetch = [&](Layout& l) {
            if (fetched++ == 2) return false;
            l.SetField("Name", "Cole, Al");
            // After the increment above, fetched is 1 for the first line. The flag stays on the
            // control from line to line, so it has to be set each time; otherwise the second line
            // would grow too.
            l.Find("Rake")->visible = c.shown && fetched == 1;
            return true;
        };
        const Document& doc = rpt.Run();
        const Page& page = doc.pages[0];
        // The page header and two lines; this layout has no page footer.
        ASSERT_EQ(page.bands.size(), 3u);
        EXPECT_EQ(page.bands[1].height, c.height);
        EXPECT_EQ(page.bands[2].top, 100 + c.height);
        EXPECT_EQ(page.bands[2].height, 360);
        // The border becomes a box on the page, separate from the text. A hidden control must
        // leave neither behind.
        EXPECT_EQ(page.boxes.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(page.FindText("Rake/Herd Change") != nullptr, c.shown);
    }
    // The draw sheet's page header grows to hold captions placed below its stored height.
    Section header;
    header.height = 1530;
    header.AddLabel("Bio", "Bio", 1, 1300, 900, 270);
    header.AddLine("HeaderLine", 1, 1620, 10800, 1620);
    // The line at 1620 decides, since the caption ends at 1300 + 270 = 1570. Lines count towards
    // the height just as texts do.
    EXPECT_EQ(header.HeightShown(), 1620);
}

TEST(ReportPages, HooksRunBuildStartFetchAndOneFooterHookAPage)
{
    QStringList calls;
    Report::BandedReport rpt;
    rpt.build = [&](Layout& l) {
        calls << "build";
        // Replaces the whole layout, so the label has to be added after it or it would be lost.
        l = Standings();
        l.FindSection("PageFooter")->AddLabel("lblPrinted", "Printed on: ", 9000, 0, 3000, 270);
    };
    rpt.start = [&](Layout&) { calls << "start"; };
    // Kept outside the hook so that its list lasts over the calls, while the hook notes each call
    // before passing it on.
    auto rows = Names(Numbered(30));
    rpt.fetch = [&](Layout& l) {
        calls << "fetch";
        return rows(l);
    };
    // Runs before the footer's texts are placed, so a text set here appears on the very page whose
    // number, counted from 1, is passed in.
    rpt.pageFooter = [&](Layout& l, int page) {
        calls << QStringLiteral("footer %1").arg(page);
        l.Find("lblPrinted")->text = QStringLiteral("Printed on page %1").arg(page);
    };
    const Document& doc = rpt.Run();
    ASSERT_EQ(doc.Pages(), 2);
    QStringList expected{"build", "start"};
    for (int i = 0; i < 28; ++i) expected << "fetch"; // the 28th line starts page 2, so page 1 closes first
    expected << "footer 1";
    for (int i = 0; i < 3; ++i) expected << "fetch"; // lines 29, 30 and the end
    expected << "footer 2";
    EXPECT_EQ(calls, expected);
    EXPECT_NE(doc.pages[0].FindText("Printed on page 1"), nullptr);
    EXPECT_NE(doc.pages[1].FindText("Printed on page 2"), nullptr);
    // A second Run lays nothing out again.
    rpt.Run();
    // Comparing the number of calls is enough, because the list only ever grows: one more hook
    // call would make it longer.
    EXPECT_EQ(calls.size(), expected.size());
}

TEST(ReportPages, AnEmptySourceGivesHeadersAndFootersOnly)
{
    Layout l = Standings();
    // Has no group field and a fixed label, so it would be easy to print it without a row. It must
    // still stay out when no line is fetched.
    l.InsertSection(1, BandKind::GroupHeader, "grpCatHead", 300).AddLabel("lblClass", "Class: ", 1, 50, 900, 270);
    Recordset none;
    none.AppendField("LastName");
    Report::BandedReport rpt;
    rpt.layout = l;
    // With no records the first fetch already returns false, so the run ends before a line or a
    // group begins.
    rpt.fetch = [&](Layout& layout) { return FetchFrom(none, layout); };
    const Document& doc = rpt.Run();
    ASSERT_EQ(doc.Pages(), 1);
    EXPECT_EQ(TextsOf(doc.pages[0], BandKind::PageHeader), QStringList{"Standings"});
    EXPECT_EQ(Footer(doc.pages[0]), "Page 1 of 1");
    EXPECT_TRUE(doc.pages[0].TextsOf(BandKind::GroupHeader).empty());
    EXPECT_TRUE(doc.pages[0].TextsOf(BandKind::Detail).empty());
}

TEST(ReportPages, RecordsetColumnsFillFieldsOfTheirNameWhateverTheCase)
{
    Recordset rs;
    rs.AppendField("CName");
    rs.AppendField("city");
    rs.AppendField("Points", QMetaType::Double);
    rs.AppendRow({"Cole, Al", "Lehi", 12.0});
    rs.AppendRow({"Lee, Cy", "Ogden", 3.0});
    rs.MoveFirst();
    Report::BandedReport rpt;
    rpt.build = [](Layout& l) {
        // The names differ in case from the recordset's CName and city. Points is not declared
        // here at all, and its box must still find the value.
        l.AddField("cname");
        l.AddField("City");
        Section& d = l.AddSection(BandKind::Detail, "Detail", 285);
        d.AddTextBox("Field1", "cname", 0, 0, 2340, 270);
        d.AddTextBox("txtcity", "City", 2520, 0, 1890, 270);
        d.AddTextBox("Field2", "points", 6300, 0, 1440, 270);
    };
    rpt.fetch = [&](Layout& l) { return FetchFrom(rs, l); };
    const Document& doc = rpt.Run();
    QStringList lines;
    for (const Text* t : doc.pages[0].TextsOf(BandKind::Detail)) lines << t->text;
    // The texts come line by line and, within a line, in the order the boxes were added. Without a
    // format, 12.0 shows as 12.
    EXPECT_EQ(lines, (QStringList{"Cole, Al", "Lehi", "12", "Lee, Cy", "Ogden", "3"}));
    // Each fetch moves the recordset on, so a complete run leaves it at its end.
    EXPECT_TRUE(rs.Eof());
}

TEST(ReportPages, BoxesShowTheirValueInTheirFormatWhereTheyArePlaced)
{
    struct Case {
        QVariant value;
        QString format;
        QString shown;
        // The value as a number, or nothing when it isn't one. It keeps what rounding hides: 2.5
        // is shown as 3 but stays 2.5. A text counts if it reads as a number, as "1234.5" does,
        // but not "12 " with its trailing space.
        std::optional<double> number;
    };
    const Case cases[] = {
        {1234.5, "$#,##0.00", "$1,234.50", 1234.5},
        {QString("1234.5"), "$#,##0.00", "$1,234.50", 1234.5},
        {-5, "$#,##0.00", "($5.00)", -5},
        {1234567, "#,##0", "1,234,567", 1234567},
        {2.5, "#,##0", "3", 2.5},
        {-1234.4, "#,##0", "-1,234", -1234.4},
        {12.5, "", "12.5", 12.5},
        {QString("C/O"), "#,##0", "C/O", std::nullopt},
        {QString("12 "), "", "12 ", std::nullopt},
        {QVariant(), "$#,##0.00", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Declared anew for each case, so a number from the case before can't stand in for one
        // that was never set.
        std::optional<double> number;
        EXPECT_EQ(Formatted(c.value, c.format, &number), c.shown);
        EXPECT_EQ(number, c.number);
    }

    Report::BandedReport rpt;
    rpt.build = [](Layout& l) {
        l.landscape = true;
        l.printWidth = 12960;
        Section& header = l.AddSection(BandKind::PageHeader, "PageHeader", 1350);
        Control& title = header.AddLabel("lblStandings", "Standings on 3/5/2024", 4000, 1, l.printWidth - 8000, 400);
        title.align = Align::Center;
        title.font.points = 16;
        title.font.bold = true;
        Section& detail = l.AddSection(BandKind::Detail, "Detail", 270);
        Control& earnings = detail.AddTextBox("Earnings", "Earnings", 10601, 50, 1800, 270);
        earnings.align = Align::Right;
        earnings.format = "$#,##0.00";
        detail.AddTextBox("AllPoints", "AllPoints", 13401, 50, 700, 270);
    };
    bool done = false;
    rpt.fetch = [&](Layout& l) {
        // exchange returns the old value and sets the flag in one step: the first call sees false
        // and fills a line, the second sees true and ends the run.
        if (std::exchange(done, true)) return false;
        l.SetField("Earnings", 1234.5);
        l.SetField("AllPoints", 7);
        return true;
    };
    const Page& page = rpt.Run().pages[0];
    const Text* money = page.FindText("$1,234.50");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->align, Align::Right);
    // Boxes on a page are counted from the top of the printable area, so the header's 1350 is
    // added to the control's own 50.
    EXPECT_EQ(money->box, QRect(10601, 1350 + 50, 1800, 270));
    const Text* title = page.FindText("Standings on 3/5/2024");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->box.left() + title->box.width() / 2, 12960 / 2); // centred on the print width
    EXPECT_TRUE(title->font.bold);
    // Past the print width of 12960: drawn where it was placed, not moved or dropped.
    const Text* past = page.FindText("7");
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(past->box.left(), 13401);
}
