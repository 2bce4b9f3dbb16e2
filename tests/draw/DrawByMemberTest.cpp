// "Draws by Member" through the reports screen's call: the show's query, its groups and lines, the
// page header and the footer's date on every page, on the report layer and printed.
#include "draw/rptDrawbyMember.h"
#include "model/ModelDb.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/report/Paint.h"
#include "support/OutputFiles.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The footer's text for the moment SetUp gives the Clock; change the two together.
const QString kPrinted = QStringLiteral("12/16/2026 9:05:00 AM");

// Builds one show whose rows cover the report's special cases, plus a second show that must not
// appear. The tests call rptDrawbyMember::Make and compare the laid-out pages through Lines, so
// they check order, grouping and horizontal position at once.
class DrawByMemberTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Clock::Set(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 0)));
        show = AddShow("Spring Show");
        // Two events of one name, a team event with positions, an open slot and a member without a
        // first name; another show's entry stays out.
        const int barrels = AddEvent(show, "Barrels"), barrels2 = AddEvent(show, "Barrels");
        // Kept in a member because the footer test adds further entries to this event.
        roping = AddEvent(show, "Team Roping", "Time", 2);
        Entry(barrels, 1, 3, {{"Cole", ""}});
        Entry(barrels, 2, 1, {{"Adams", ""}});
        Entry(barrels2, 1, 2, {{"Baker", ""}});
        Entry(roping, 1, 1, {{"Young", "Header"}, {"Dean", "Heeler"}});
        // The open slot is stored with member 0; no detail line is expected for it, only the one
        // for Solo.
        Entry(roping, 2, 2, {{"Solo", "Header"}, {nullptr, "Heeler"}});
        // A null first name must still leave the last name and comma, "Solo, ", and not blank the
        // whole name.
        Sql("update Members set FirstName = NULL where LastName = 'Solo'");
        const qint64 other = AddShow("Fall Show");
        const int otherBarrels = AddEvent(other, "Barrels");
        AddEntryRow(other, otherBarrels, 1, {{"DrawNumber", 1}});
        AddContestantRow(other, otherBarrels, 1, 1, AddMember("Pat", "Zed"));
    }
    // An entry with its draw number; a contestant per slot (last name, position), null: an open slot.
    void Entry(int event, int id, int draw, const std::vector<std::pair<const char*, const char*>>& riders)
    {
        AddEntryRow(show, event, id, {{"DrawNumber", draw}});
        // Slots count from 1 in the order of the list, and an open slot uses up its number too.
        int order = 0;
        for (const auto& [last, position] : riders)
            AddContestantRow(show, event, id, ++order, last ? AddMember("Pat", last) : 0, {{"Description", position}});
    }

    // The report's group headers as "[event]" and its detail lines as their texts from left to right.
    static QStringList Lines(const Report::Document& doc)
    {
        // Goes through the pages and their bands in order and collects the texts that carry the
        // band's index. A detail text becomes "text@left edge", so "Dean,
        // Pat@90|1@3060|Heeler@5670" is one line with three texts. Bands of other kinds are left
        // out.
        QStringList out;
        for (const Report::Page& page : doc.pages)
            for (std::size_t b = 0; b < page.bands.size(); ++b) {
                std::vector<const Report::Text*> texts;
                for (const Report::Text& t : page.texts)
                    if (t.band == static_cast<int>(b)) texts.push_back(&t);
                // Sorted by left edge so that the result does not depend on the order in which the
                // texts were put on the page.
                std::sort(texts.begin(), texts.end(), [](auto* x, auto* y) { return x->box.left() < y->box.left(); });
                const Report::BandKind kind = page.bands[b].kind;
                // Takes the leftmost text as the event's name; at() throws if a group header has
                // no text at all.
                if (kind == Report::BandKind::GroupHeader) out << "[" + texts.at(0)->text + "]";
                if (kind != Report::BandKind::Detail) continue;
                QStringList line;
                for (const Report::Text* t : texts) line << QStringLiteral("%1@%2").arg(t->text).arg(t->box.left());
                out << line.join('|');
            }
        return out;
    }
    // Reports a failed Make but still returns, so the pages can be null and each caller has to
    // assert them before use.
    std::shared_ptr<const Report::Document> Made()
    {
        const rptDrawbyMember::Made made = rptDrawbyMember::Make(show, "Cowtown Arena", "Spring Show");
        EXPECT_TRUE(made.result.Ok) << made.result.Message.toStdString();
        EXPECT_TRUE(made.pages);
        return made.pages;
    }

    qint64 show = 0;
    int roping = 0;
};

TEST_F(DrawByMemberTest, EventsOfOneNameShareAGroupAndEachContestantHasALine)
{
    const auto doc = Made();
    ASSERT_TRUE(doc);
    // The draws 1, 2 and 3 under Barrels come from two events, so the group follows the name and
    // not the event's id. Within draw 1 of Team Roping, Dean stands before Young although Young
    // has the first slot. An empty position or stock adds no text to its line.
    EXPECT_EQ(Lines(*doc), QStringList({"[Barrels]", "Adams, Pat@90|1@3060", "Baker, Pat@90|2@3060", "Cole, Pat@90|3@3060",
                                        "[Team Roping]", "Dean, Pat@90|1@3060|Heeler@5670", "Young, Pat@90|1@3060|Header@5670",
                                        "Solo, @90|2@3060|Header@5670"}));
    const Report::Page& page = doc->pages.at(0);
    for (const char* caption : {"Contestant", "Draw #", "Stock", "Position"}) {
        const Report::Text* t = page.FindText(caption);
        ASSERT_TRUE(t) << caption;
        EXPECT_TRUE(t->font.bold && t->font.underline) << caption;
    }
    // The title with the show's name beside it, the venue below.
    const Report::Text* title = page.FindText(" Show Draw for: ");
    const Report::Text* race = page.FindText("Spring Show");
    const Report::Text* venue = page.FindText("Cowtown Arena");
    ASSERT_TRUE(title && race && venue);
    // Equal tops and touching edges make the title and the show's name read as one line.
    EXPECT_EQ(race->box.top(), title->box.top());
    EXPECT_EQ(race->box.left(), title->box.right() + 1);
    EXPECT_EQ(venue->box.top(), 450);
    EXPECT_TRUE(title->font.italic && title->font.bold);
    EXPECT_EQ(title->font.points, 18);
}

TEST_F(DrawByMemberTest, EveryPageFooterPrintsTheDateAndTime)
{
    // Ids 1 and 2 are taken in this event by SetUp. The 78 entries added here push the report to
    // three pages or more, so there is a first, a middle and a last footer to look at.
    for (int id = 3; id <= 80; ++id) Entry(roping, id, id, {{"Rider", "Header"}});
    const auto doc = Made();
    ASSERT_TRUE(doc);
    ASSERT_GE(doc->Pages(), 3);
    for (const Report::Page& page : doc->pages) {
        const auto footer = page.TextsOf(Report::BandKind::PageFooter);
        // The date has to be a text of its own, equal to kPrinted, and no footer text may lead
        // with the word "Printed".
        EXPECT_TRUE(std::any_of(footer.begin(), footer.end(), [](const Report::Text* t) { return t->text == kPrinted; }));
        EXPECT_TRUE(std::none_of(footer.begin(), footer.end(), [](const Report::Text* t) { return t->text.startsWith("Printed"); }));
    }

    // Empties the list of written files, so that the single entry expected below is this print.
    Printer::ClearWritten();
    ASSERT_TRUE(Report::Print(*doc, Folder(), "Draws by Member").Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString pdf = Printer::Written().at(0);
    ASSERT_EQ(OutputFiles::PdfPages(pdf), doc->Pages());
    const QString first = OutputFiles::PdfText(pdf, 1);
    // Text taken out of a PDF has spaces and line breaks that follow the layout, hence \s+ between
    // the parts.
    EXPECT_TRUE(first.contains(QRegularExpression("Show Draw for:\\s+Spring Show\\s+Cowtown Arena"))) << first.toStdString();
    for (const char* text : {"Barrels", "Contestant", "Draw #", "Stock", "Position", "Team Roping", "Dean, Pat", "Heeler", "www.corvane.com"})
        EXPECT_TRUE(first.contains(text)) << text;
    for (int p = 1; p <= doc->Pages(); ++p) EXPECT_TRUE(OutputFiles::PdfText(pdf, p).contains(kPrinted)) << p;
}

TEST_F(DrawByMemberTest, RowsTheCallerReadAndAFailedRead)
{
    Recordset rows;
    // These are the columns of a set handed in by the caller. This form of Make gets its rows from
    // the set, and the empty description gives a line that ends after the draw number.
    for (const char* f : {"racename", "EventName", "eventdrawid", "DrawNumber", "description", "cname"}) rows.AppendField(f);
    rows.AppendRow({"Spring Show", "Poles", 4, 7, "", "Hill, Jo"});
    const rptDrawbyMember::Made made = rptDrawbyMember::Make(rows, "Cowtown Arena", "Spring Show");
    ASSERT_TRUE(made.result.Ok && made.pages);
    EXPECT_EQ(Lines(*made.pages), QStringList({"[Poles]", "Hill, Jo@90|7@3060"}));

    // With no row the report still has its page, header and footer.
    const rptDrawbyMember::Made none = rptDrawbyMember::Make(AddShow("Empty Show"), "Cowtown Arena", "Empty Show");
    ASSERT_TRUE(none.result.Ok && none.pages);
    // An empty show counts as success with one page, unlike the failed read below, which gives no
    // pages at all.
    EXPECT_EQ(none.pages->Pages(), 1);
    EXPECT_TRUE(none.pages->pages[0].FindText(kPrinted));

    // Comes before the drop because the read that follows is meant to fail.
    ExpectSqlFailures();
    Sql("drop table EventDrawContestants");
    const rptDrawbyMember::Made failed = rptDrawbyMember::Make(show, "Cowtown Arena", "Spring Show");
    EXPECT_FALSE(failed.result.Ok);
    // Only the start of the message is fixed here; what follows the colon is left open.
    EXPECT_TRUE(failed.result.Message.startsWith("The draws could not be read: ")) << failed.result.Message.toStdString();
    EXPECT_FALSE(failed.pages);
}

} // namespace
