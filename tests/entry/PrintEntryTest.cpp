// The entry report: the column chooser, the calculation from the loaded event and the window's wiring
// through the preview to a printed PDF.
#include "EntrySheetsFixture.h"

#include "entry/frmPreview1.h"
#include "entry/frmPrintDlg.h"
#include "entry/frmPrintEntry.h"
#include "entry/frmPrintEntryLogic.h"
#include "support/OutputFiles.h"
#include "platform/Printer.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadPreview.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The tests fill the report's sheet from a loaded event and compare it as displayed text, row by
// row; the last one drives the real window through the preview to a PDF. SetUp adds entries, fees,
// dates and ratings to the fixture's event, chosen so that each formatting and matching rule shows
// in some line. A test calls Load once its data is stored, hands the event to Report, sets
// fields.List2 if it wants other columns than the default four, and runs CalcEntryReport. List2
// decides both which columns appear and their order.
const QStringList kAllColumns = {"Entry #", "Draw #",   "Last Name", "First Name", "Event Fee",
                                 "Member #", "Rating",  "Division",  "Position",   "Entry Date"};

// The fixture's team event with an entry in no rotation (0) and one in none either (-1), fees, dates,
// team numbers, and ratings in the event's association and another one.
class PrintEntryTest : public EntrySheetsTest {
protected:
    void SetUp() override
    {
        EntrySheetsTest::SetUp();
        // Ratings are matched by the event's association, so without this Smith's and Jones's
        // kAssoc rows would not belong to the event.
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventAssocId"), kAssoc, show, event);
        smith = 1, jones = 2, brown = 3; // the members as the fixture added them
        const int gray = AddMember(QStringLiteral("Ann"), QStringLiteral("Gray"));
        // Only entries 1 and 4 get a team number; the others show their own number in "Entry #",
        // so both ways are covered.
        Sql(QStringLiteral("update EventDraw set EntryNumber = ? where RaceId = ? and EventId = ? and EventDrawId = ?"),
            {QStringLiteral("12"), show, event, 1});
        // 1234.5 brings out the thousands separator, "$1,234.50", and an afternoon time the
        // 12-hour form, "2:05:09 PM".
        Sql(QStringLiteral("update EventDrawContestants set EventFee = ?, EntryDate = ? where EventDrawId = ? and MemberId = ?"),
            {1234.5, QStringLiteral("2026-03-04 14:05:09"), 1, smith});
        // A negative fee is shown in parentheses, "($5.00)", and a time of midnight is left off,
        // so only "3/5/2026" remains.
        Sql(QStringLiteral("update EventDrawContestants set EventFee = ?, EntryDate = ? where EventDrawId = ? and MemberId = ?"),
            {-5.0, QStringLiteral("2026-03-05 00:00:00"), 1, jones});
        AddEntryRow(show, event, 4, {{"DisplayOrder", 4}, {"DrawNumber", 5}, {"SectionId", 0}, {"EntryNumber", QStringLiteral("40")}});
        AddContestantRow(show, event, 4, 1, gray, {{"Description", QStringLiteral("Header")}, {"EventFee", 20.0}});
        AddContestantRow(show, event, 4, 2, brown, {{"Description", QStringLiteral("Heeler")}});
        // No EntryNumber here, so the line shows 5. Section -1 must end up under "Unassigned" just
        // as section 0 does.
        AddEntryRow(show, event, 5, {{"DisplayOrder", 5}, {"DrawNumber", 6}, {"SectionId", -1}});
        AddContestantRow(show, event, 5, 1, jones, {{"Description", QStringLiteral("Header")}});
        AddContestantRow(show, event, 5, 2, gray, {{"Description", QStringLiteral("Heeler")}});
        // Smith: a Header rating in the event's association (position stored in other case), one as
        // heeler, and one in another association; Jones only one as header.
        AddRatingRow(smith, kAssoc, QStringLiteral("HEADER"), 3.5, QStringLiteral("A100"), QStringLiteral("Open"));
        // Smith rides as Header in entry 1, so this row must not win: A100 is expected there and
        // not A101.
        AddRatingRow(smith, kAssoc, QStringLiteral("Heeler"), 6, QStringLiteral("A101"), QStringLiteral("Pro"));
        AddRatingRow(smith, kAssoc + 1, QStringLiteral("Header"), 9, QStringLiteral("X1"), QStringLiteral("X"));
        // Jones is Heeler in entry 1 and gets blank rating columns there; as Header in entry 5 he
        // gets J7, 2 and Novice.
        AddRatingRow(jones, kAssoc, QStringLiteral("header"), 2, QStringLiteral("J7"), QStringLiteral("Novice"));
    }

    void AddRatingRow(int member, int assoc, const QString& desc, double rating, const QString& number, const QString& division)
    {
        Insert(QStringLiteral("MemberRating"), {{"MemberId", member}, {"AssocId", assoc}, {"RatingDesc", desc},
                                                {"RatingNumber", rating}, {"AssocMemberNumber", number},
                                                {"RatingDivision", division}});
    }

    // The report's logic on the loaded event and a grid of its own.
    frmPrintEntryLogic& Report(clsEvent& ev)
    {
        // This destroys the logic of an earlier call, so a reference returned before must not be
        // used afterwards. The sheet and print settings stay, along with whatever the last
        // calculation left in them, while the column choice starts again from the default.
        report = std::make_unique<frmPrintEntryLogic>(ev, sheet, print);
        return *report;
    }
    QStringList Row(int row, int cols = 10) const
    {
        QStringList cells;
        for (int c = 1; c <= cols; ++c) cells << sheet.Text(c, row); // row 0 without a heading: the grid's letter
        return cells;
    }

    static constexpr int kAssoc = 7;
    int smith = 0, jones = 0, brown = 0;
    // 500 rows are enough for every test here but LongEventsGrowTheGrid, which needs 531.
    Grid::SpreadSheet sheet{QString(), 500, 500};
    Grid::PrintSettings print;
    // Declared after sheet and print, so it is destroyed before the two objects it was built on.
    std::unique_ptr<frmPrintEntryLogic> report;
};

TEST_F(PrintEntryTest, ColumnChooserMovesItemsAsAsked)
{
    frmPrintEntryLogic& r = Report(Load());
    PrintEntryFields& f = r.fields;
    EXPECT_EQ(f.List1, QStringList({"Event Fee", "Member #", "Rating", "Division", "Position", "Entry Date"}));
    EXPECT_EQ(f.List2, QStringList({"Entry #", "Draw #", "Last Name", "First Name"}));

    // The steps run on one chooser and each starts from the lists and selections the previous one
    // left, so they can't be reordered or run alone. An index of -1 means no selection. Moving
    // Rating, index 2 of List1, appends it to List2 as index 4, selects it there and clears the
    // selection in List1.
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList list1, list2;
        int index1, index2;
    } steps[] = {
        {"> without a selection", [&] { r.cmdMoveRight_Click(); },
         {"Event Fee", "Member #", "Rating", "Division", "Position", "Entry Date"}, {"Entry #", "Draw #", "Last Name", "First Name"}, -1, -1},
        {"> on Rating", [&] { f.List1Index = 2; r.cmdMoveRight_Click(); },
         {"Event Fee", "Member #", "Division", "Position", "Entry Date"}, {"Entry #", "Draw #", "Last Name", "First Name", "Rating"}, -1, 4},
        {"Move Dn on the last", [&] { r.cmdMoveDn_Click(); },
         {"Event Fee", "Member #", "Division", "Position", "Entry Date"}, {"Entry #", "Draw #", "Last Name", "First Name", "Rating"}, -1, 4},
        {"Move Up", [&] { r.cmdMoveUp_Click(); },
         {"Event Fee", "Member #", "Division", "Position", "Entry Date"}, {"Entry #", "Draw #", "Last Name", "Rating", "First Name"}, -1, 3},
        {"Move Up on the first", [&] { f.List2Index = 0; r.cmdMoveUp_Click(); },
         {"Event Fee", "Member #", "Division", "Position", "Entry Date"}, {"Entry #", "Draw #", "Last Name", "Rating", "First Name"}, -1, 0},
        {"Move Dn", [&] { r.cmdMoveDn_Click(); },
         {"Event Fee", "Member #", "Division", "Position", "Entry Date"}, {"Draw #", "Entry #", "Last Name", "Rating", "First Name"}, -1, 1},
        {"< on Entry #", [&] { r.cmdMoveLeft_Click(); },
         {"Event Fee", "Member #", "Division", "Position", "Entry Date", "Entry #"}, {"Draw #", "Last Name", "Rating", "First Name"}, 5, -1},
        {"Move Up without a selection", [&] { r.cmdMoveUp_Click(); },
         {"Event Fee", "Member #", "Division", "Position", "Entry Date", "Entry #"}, {"Draw #", "Last Name", "Rating", "First Name"}, 5, -1},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(f.List1, s.list1) << s.what;
        EXPECT_EQ(f.List2, s.list2) << s.what;
        EXPECT_EQ(f.List1Index, s.index1) << s.what;
        // The selection follows the moved item: Move Up takes Rating from 4 to 3, so that pressing
        // it again would move the same field further.
        EXPECT_EQ(f.List2Index, s.index2) << s.what;
    }

    // Every field back in "Available Fields": a report without columns.
    while (!f.List2.isEmpty()) {
        // Moving a field back leaves nothing selected in List2, as the "<" step above shows, so
        // the first item is selected again for each round.
        f.List2Index = 0;
        r.cmdMoveLeft_Click();
    }
    EXPECT_EQ(f.List1.size(), 10);
    r.CalcEntryReport();
    EXPECT_EQ(sheet.DataRowCnt(), 0);
    // With no fields chosen neither headings nor entries may be written, although the event has
    // five entries.
    EXPECT_EQ(sheet.DataColCnt(), 0);
    EXPECT_EQ(sheet.Text(1, 0), QStringLiteral("A"));
}

TEST_F(PrintEntryTest, CalculateListsEverySlotOfEveryEntryRotationsFirstThenUnassigned)
{
    frmPrintEntryLogic& r = Report(Load());
    r.fields.List2 = kAllColumns;
    r.CalcEntryReport();

    // The calculation also sets the print header, from the event's name.
    EXPECT_EQ(print.header, QStringLiteral("Entry list for Team Roping"));
    // The headings are shorter than the chooser's names: "Last Name" becomes "Last", "Event Fee"
    // becomes "Fee" and "Entry Date" becomes "Date".
    EXPECT_EQ(Row(0), QStringList({"Entry #", "Draw #", "Last", "First", "Fee", "Member #", "Rating", "Division", "Position", "Date"}));
    // An entry takes one line for each slot, and only its first line carries the entry and draw
    // numbers. An open slot keeps its line, with a fee of $0.00. A draw number of 9999 is printed
    // as it is, unlike in the carry-over popup, which shows 0.
    const QStringList expected[] = {
        // Morning: entry 1, then entry 3 with its open second slot.
        {"12", "2", "Smith", "John", "$1,234.50", "A100", "3.5", "Open", "Header", "3/4/2026 2:05:09 PM"},
        {"", "", "Jones", "Al", "($5.00)", "", "", "", "Heeler", "3/5/2026"},
        {"3", "0", "Brown", "Bo", "$0.00", "", "", "", "", ""}, // no team number: its own number
        {"", "", "", "", "$0.00", "", "", "", "", ""},
        // Evening: the carry-over copy.
        {"2", "9999", "Jones", "Al", "$0.00", "", "", "", "", ""},
        {"", "", "Brown", "Bo", "$0.00", "", "", "", "", ""},
        // The entries in no rotation, by display order.
        {"Unassigned", "", "", "", "", "", "", "", "", ""},
        {"40", "5", "Gray", "Ann", "$20.00", "", "", "", "Header", ""},
        {"", "", "Brown", "Bo", "$0.00", "", "", "", "Heeler", ""},
        {"5", "6", "Jones", "Al", "$0.00", "J7", "2", "Novice", "Header", ""},
        {"", "", "Gray", "Ann", "$0.00", "", "", "", "Heeler", ""},
    };
    for (int i = 0; i < int(std::size(expected)); ++i) EXPECT_EQ(Row(i + 1), expected[i]) << "row " << i + 1;
    // Five entries of two slots and the "Unassigned" line make 11; the count also catches anything
    // written below the expected lines.
    EXPECT_EQ(sheet.DataRowCnt(), int(std::size(expected)));
}

TEST_F(PrintEntryTest, RecalculationStartsFromAnEmptyGridAndAnEventWithoutRotationsListsItsEntries)
{
    frmPrintEntryLogic& r = Report(Load());
    r.fields.List2 = kAllColumns;
    r.CalcEntryReport();
    // Row 450 lies far below the 11 lines, so the count of 11 further down holds only if the whole
    // grid was emptied and not just the rows in use.
    sheet.SetText(3, 450, QStringLiteral("left over"));
    // An unknown name takes no column, so "Draw #" lands in column 2 rather than 3. The eight
    // further headings of the first calculation must be gone too, which leaves the letters C and
    // D.
    r.fields.List2 = {QStringLiteral("Last Name"), QStringLiteral("Bogus"), QStringLiteral("Draw #")};
    r.CalcEntryReport();
    EXPECT_EQ(Row(0, 4), QStringList({"Last", "Draw #", "C", "D"}));
    EXPECT_EQ(Row(1, 4), QStringList({"Smith", "2", "", ""}));
    EXPECT_EQ(Row(2, 4), QStringList({"Jones", "", "", ""}));
    EXPECT_EQ(sheet.DataColCnt(), 2);
    EXPECT_EQ(sheet.DataRowCnt(), 11);

    // Without rotations every entry stands under "Unassigned".
    Sql(QStringLiteral("delete from EventSections where ShowId = ? and EventId = ?"), {show, event});
    // The event is loaded again so that it no longer holds the deleted rotations.
    clsEvent& plain = Load();
    // No rotations is -1 and not 0. The test stops here otherwise, since the lines below would
    // then mean something else.
    ASSERT_EQ(plain.SectionCount, -1);
    frmPrintEntryLogic& again = Report(plain);
    // The new logic has the default four columns, hence "12", "2", "Smith", "John" in the first
    // entry's line.
    again.CalcEntryReport();
    EXPECT_EQ(Row(1, 4), QStringList({"Unassigned", "", "", ""}));
    EXPECT_EQ(Row(2, 4), QStringList({"12", "2", "Smith", "John"}));
    // Still 11 lines: the entries only move under the one heading, which now comes first.
    EXPECT_EQ(sheet.DataRowCnt(), 11);
}

TEST_F(PrintEntryTest, LongEventsGrowTheGrid)
{
    // The ids start at 20, clear of the entries 1 to 5 that are already there.
    for (int id = 20; id < 20 + 260; ++id) {
        AddEntryRow(show, event, id, {{"DisplayOrder", id}, {"SectionId", 1}});
        // Only the first slot is filled, yet every entry takes two lines: 11 + 2 * 260 = 531, more
        // than the 500 rows the sheet starts with.
        AddContestantRow(show, event, id, 1, smith, {{"Description", QStringLiteral("Header")}});
    }
    frmPrintEntryLogic& r = Report(Load());
    r.CalcEntryReport();
    EXPECT_EQ(sheet.DataRowCnt(), 11 + 2 * 260);
    // The new entries belong to a rotation and so come before "Unassigned"; the last line is still
    // Gray's, the second slot of entry 5.
    EXPECT_EQ(sheet.Text(3, 11 + 2 * 260), QStringLiteral("Gray"));
}

// The window: the chooser's buttons and double clicks, Calculate, and the preview's Print to a PDF.
TEST_F(PrintEntryTest, WindowCalculatesPreviewsAndPrints)
{
    clsEvent& ev = Load();
    frmPrintEntry window(ev);
    window.show();
    // The list has to be on screen before item positions are asked for and clicked below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Entry Report"));
    auto* list1 = window.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* list2 = window.findChild<QListWidget*>(QStringLiteral("List2"));
    ASSERT_TRUE(list1 && list2);
    list1->setCurrentRow(0); // "Event Fee"
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdMoveRight")), Qt::LeftButton);
    // The four default columns and the new one.
    EXPECT_EQ(list2->count(), 5);
    EXPECT_EQ(list2->item(4)->text(), QStringLiteral("Event Fee"));
    EXPECT_EQ(list2->currentRow(), 4);
    // visualItemRect gives viewport coordinates, and a Qt item view takes its mouse events on the
    // viewport, so the clicks below go there and not to the list itself.
    const QRect second = list2->visualItemRect(list2->item(1)); // "Draw #" back by a double click
    QTest::mouseClick(list2->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list2->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list1->item(list1->count() - 1)->text(), QStringLiteral("Draw #"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdCalculate")), Qt::LeftButton);
    // The window's own sheet, not the fixture's; the name hides the fixture's grid for the rest of
    // the test.
    const Grid::SpreadSheet& grid = window.Grid().Sheet();
    EXPECT_EQ(grid.Text(1, 0), QStringLiteral("Entry #"));
    // Without "Draw #" the columns are Entry #, Last Name, First Name and Event Fee, which puts
    // the fee in column 4.
    EXPECT_EQ(grid.Text(4, 1), QStringLiteral("$1,234.50"));

    // Print Preview -> Print -> Print with its defaults.
    QString pageText;
    // Both handlers are queued before cmdPreview is clicked, because that click doesn't return
    // until the dialogs are done. They are used in order: the preview first, then the print
    // dialog.
    Ask::PushDialog([&](QDialog& dialog) {
        // A cast to a reference throws if another dialog turns up, so the wrong object is never
        // read.
        auto& preview = dynamic_cast<frmPreview1&>(dialog);
        preview.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
        pageText = preview.Toolbar().Sheet().Text(frmPreview1Logic::ColPageText, 1);
        // This opens the print dialog, which the second handler answers while this one is still
        // running.
        preview.Logic().fpSpread1_Click(frmPreview1Logic::ColPrint, 1);
        preview.Logic().fpSpread1_Click(frmPreview1Logic::ColClose, 1);
        return preview.result();
    });
    Ask::PushDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        return dialog.result();
    });
    // Written() may still list the output of earlier prints; cleared here, the count of 1 below
    // belongs to this print alone.
    Printer::ClearWritten();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdPreview")), Qt::LeftButton);
    EXPECT_EQ(pageText, QStringLiteral("Page 1 of 1"));
    // ASSERT, because the lines below read the first element.
    ASSERT_EQ(Printer::Written().size(), 1);
    EXPECT_TRUE(QFileInfo(Printer::Written()[0]).fileName().startsWith(QStringLiteral("Entry Report_")));
    const QString text = OutputFiles::PdfText(Printer::Written()[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("Entry list for Team Roping"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Smith"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Unassigned"))) << text.toStdString();
}

} // namespace
