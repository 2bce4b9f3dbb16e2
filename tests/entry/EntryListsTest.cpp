// The "Entry Reports" list sheet: the entry list with its carry-over rows, the entries by position
// with the partner blocks, and its print.
#include "EntryFixture.h"

#include "entry/EntryListSheet.h"
#include "support/OutputFiles.h"
#include "platform/Printer.h"

#include <QRegularExpression>

namespace {

// "Trio" (three contestants): entry 1 (entry #1, draw 5) Adams Lead 2, Baker Mid 3.5, Clark Tail 1,
// carried into "Copy One" (entry #4) and "Copy Two" (entry #7); entry 2 (entry #2, draw 3) Baker Lead 4,
// Davis Mid 2 and an open slot. "Solo" (one contestant): entry 20, Adams.
class EntryListsTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        show = AddShow();
        trio = AddEvent(show, QStringLiteral("Trio"), QStringLiteral("TIME"), 3);
        const int one = AddEvent(show, QStringLiteral("Copy One"), QStringLiteral("TIME"), 3);
        const int two = AddEvent(show, QStringLiteral("Copy Two"), QStringLiteral("TIME"), 3);
        solo = AddEvent(show, QStringLiteral("Solo"));
        const int adams = AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"));
        const int baker = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"));
        const int clark = AddMember(QStringLiteral("Cal"), QStringLiteral("Clark"));
        const int davis = AddMember(QStringLiteral("Dee"), QStringLiteral("Davis"));

        AddEntryRow(show, trio, 1, {{"DisplayOrder", 1}, {"DrawNumber", 5}});
        Slot(trio, 1, 1, adams, "Lead", 2);
        Slot(trio, 1, 2, baker, "Mid", 3.5);
        Slot(trio, 1, 3, clark, "Tail", 1);
        AddEntryRow(show, trio, 2, {{"DisplayOrder", 2}, {"DrawNumber", 3}});
        Slot(trio, 2, 1, baker, "Lead", 4);
        Slot(trio, 2, 2, davis, "Mid", 2);
        Slot(trio, 2, 3, 0, "", 0);
        AddEntryRow(show, one, 3, {{"DisplayOrder", 4}, {"CarryOver", 1}, {"CarryOverEvent", trio}});
        AddEntryRow(show, two, 4, {{"DisplayOrder", 7}, {"CarryOver", 1}, {"CarryOverEvent", trio}});
        AddEntryRow(show, solo, 20, {{"DisplayOrder", 1}, {"DrawNumber", 1}});
        Slot(solo, 20, 1, adams, "", 2);

        EntryListSheet::Setup(sheet);
        F().cbxRace.Add(QStringLiteral("Spring Show"), show);
        F().cbxRace.index = 0;
        Pick(trio);
    }
    void Slot(int event, int drawId, int order, int member, const char* position, double rating)
    {
        AddContestantRow(show, event, drawId, order, member, {{"Description", QLatin1String(position)}, {"MemberRating", rating}});
    }
    // The event the screen has loaded, as its hidden id holds it.
    void Pick(int event) { F().lblEventId = QString::number(event); }
    QStringList Row(int row, int cols) const
    {
        QStringList texts;
        for (int col = 1; col <= cols; ++col) texts << sheet.Text(col, row);
        return texts;
    }

    Grid::SpreadSheet sheet;
    qint64 show = 0;
    int trio = 0, solo = 0;
};

} // namespace

TEST_F(EntryListsTest, BeforeAnyListTheSheetShowsFourHeaders)
{
    EXPECT_EQ(sheet.MaxCols(), 4);
    EXPECT_EQ(Row(0, 4), (QStringList{"Draw #", "Name", "Rating", "Position"}));
    EXPECT_GT(sheet.MaxRows(), 0);
}

TEST_F(EntryListsTest, TheEntryListPutsEachEntrysCarryOversAndAnEmptyRowUnderIt)
{
    logic->cmdEntryList_Click(sheet);
    ASSERT_EQ(sheet.MaxCols(), 7);
    EXPECT_EQ(Row(0, 7), (QStringList{"Entry ID", "Draw #", "Name", "Rating", "Position", "CO Event", "CO Entry ID"}));
    const QStringList rows[] = {
        {"1", "5", "Adams, Ann", "2", "Lead", "", ""},
        {"", "", "Baker, Bob", "3.5", "Mid", "", ""},
        {"", "", "Clark, Cal", "1", "Tail", "", ""},
        {"", "", "", "", "", "Copy One", "4"},
        {"", "", "", "", "", "Copy Two", "7"},
        {"", "", "", "", "", "", ""},
        {"2", "3", "Baker, Bob", "4", "Lead", "", ""}, // the open slot has no member row
        {"", "", "Davis, Dee", "2", "Mid", "", ""},
        {"", "", "", "", "", "", ""},
    };
    ASSERT_EQ(sheet.MaxRows(), 9);
    for (int r = 0; r < 9; ++r) EXPECT_EQ(Row(r + 1, 7), rows[r]) << "row " << r + 1;
    EXPECT_EQ(sheet.HAlignOf(1, 1), Grid::HAlign::Center);
    EXPECT_EQ(sheet.HAlignOf(4, 2), Grid::HAlign::Center);
    EXPECT_EQ(sheet.ColWidth(6), sheet.MaxTextColWidth(6));
}

TEST_F(EntryListsTest, EntriesByPositionGiveEachContestantHisPartnersInBlocksOfFive)
{
    logic->cmdByPosition_Click(sheet);
    ASSERT_EQ(sheet.MaxCols(), 13);
    EXPECT_EQ(Row(0, 8), (QStringList{"Draw #", "Name", "Rating", "Position", " ", "Name", "Rating", "Position"}));
    EXPECT_EQ(Row(0, 13).mid(9), (QStringList{" ", "Name", "Rating", "Position"}));
    // By name, then draw number: Baker's entry with draw 3 comes before his entry with draw 5.
    const QStringList rows[] = {
        {"5", "Adams, Ann", "2", "Lead", "With", "Baker, Bob", "3.5", "Mid", "", "With", "Clark, Cal", "1", "Tail"},
        {"3", "Baker, Bob", "4", "Lead", "With", "Davis, Dee", "2", "Mid", "", "", "", "", ""},
        {"5", "Baker, Bob", "3.5", "Mid", "With", "Adams, Ann", "2", "Lead", "", "With", "Clark, Cal", "1", "Tail"},
        {"5", "Clark, Cal", "1", "Tail", "With", "Adams, Ann", "2", "Lead", "", "With", "Baker, Bob", "3.5", "Mid"},
        {"3", "Davis, Dee", "2", "Mid", "With", "Baker, Bob", "4", "Lead", "", "", "", "", ""},
    };
    ASSERT_EQ(sheet.MaxRows(), 5);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Row(r + 1, 13), rows[r]) << "row " << r + 1;
    EXPECT_EQ(sheet.ColWidth(2), 20);
    EXPECT_EQ(sheet.ColWidth(6), 25);
    EXPECT_EQ(sheet.ColWidth(11), 25);
    EXPECT_EQ(sheet.HAlignOf(1, 1), Grid::HAlign::Center);
    EXPECT_EQ(sheet.HAlignOf(12, 1), Grid::HAlign::Center);
}

TEST_F(EntryListsTest, EachListLeavesNothingOfTheOneBefore)
{
    logic->cmdByPosition_Click(sheet);
    logic->cmdEntryList_Click(sheet);
    EXPECT_EQ(sheet.MaxCols(), 7);
    EXPECT_NE(sheet.ColWidth(2), 20);

    // A one-contestant event has no partner columns.
    Pick(solo);
    logic->cmdByPosition_Click(sheet);
    EXPECT_EQ(sheet.MaxCols(), 4);
    ASSERT_EQ(sheet.MaxRows(), 1);
    EXPECT_EQ(Row(1, 4), (QStringList{"1", "Adams, Ann", "2", ""}));
    EXPECT_EQ(sheet.HAlignOf(4, 1), Grid::HAlign::Default);

    // An event without entries leaves the header row only.
    Pick(AddEvent(show, QStringLiteral("Empty")));
    logic->cmdEntryList_Click(sheet);
    EXPECT_EQ(sheet.MaxRows(), 0);
    EXPECT_EQ(sheet.Text(7, 0), QStringLiteral("CO Entry ID"));
}

TEST_F(EntryListsTest, WithoutAnEventOrAShowTheSheetKeepsWhatItShows)
{
    logic->cmdEntryList_Click(sheet);
    for (auto [event, showIndex] : {std::pair{0, 0}, {trio, -1}}) {
        Pick(event);
        F().cbxRace.index = showIndex;
        logic->cmdByPosition_Click(sheet);
        logic->cmdEntryList_Click(sheet);
        EXPECT_EQ(sheet.MaxCols(), 7);
        EXPECT_EQ(sheet.MaxRows(), 9);
    }
}

TEST_F(EntryListsTest, ThePrintHasItsTitleCentredThePageNumberRightAndItsMargins)
{
    logic->cmdEntryList_Click(sheet);
    // Enough rows for a second page, so the first one shows where the bottom margin lies.
    for (int i = 0; i < 60; ++i) {
        sheet.SetMaxRows(sheet.MaxRows() + 1);
        sheet.SetText(3, sheet.MaxRows(), QStringLiteral("Filler"));
    }
    Printer::ClearWritten();
    EXPECT_EQ(Grid::PrintSheet(sheet, EntryListSheet::PrintSettings(), Folder(), EntryListSheet::kPrintStem), 2);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString file = Printer::Written()[0];
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("Entry List"))) << file.toStdString();

    struct Word {
        QString text;
        double xMin, yMin, xMax, yMax;
    };
    std::vector<Word> words;
    const QRegularExpression pattern(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = pattern.globalMatch(OutputFiles::PdfText(file, 1, true)); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    ASSERT_GT(words.size(), 20u);
    // The header line: "Entry List" in the middle of the 8.5" page, "Page #1" against the right margin.
    QStringList header;
    double headerY = 1e9;
    for (const Word& w : words) headerY = std::min(headerY, w.yMin);
    std::vector<Word> line;
    for (const Word& w : words)
        if (w.yMin < headerY + 1) line.push_back(w);
    ASSERT_EQ(line.size(), 4u);
    std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    for (const Word& w : line) header << w.text;
    EXPECT_EQ(header, (QStringList{"Entry", "List", "Page", "#1"}));
    EXPECT_NEAR((line[0].xMin + line[1].xMax) / 2, 306.0, 3.0);
    EXPECT_NEAR(line[3].xMax, 612.0 - 36, 2.0);
    // Margins: 1" above and below, half an inch at the sides; the header stands at the top margin.
    double xMin = 1e9, yMin = 1e9, xMax = 0, yMax = 0;
    for (const Word& w : words) {
        xMin = std::min(xMin, w.xMin);
        yMin = std::min(yMin, w.yMin);
        xMax = std::max(xMax, w.xMax);
        yMax = std::max(yMax, w.yMax);
    }
    EXPECT_NEAR(yMin, 72.0, 6.0);
    EXPECT_GE(xMin, 36.0 - 0.5);
    EXPECT_LE(xMin, 36.0 + 6);
    EXPECT_LE(xMax, 612.0 - 36 + 0.5);
    EXPECT_LE(yMax, 792.0 - 72 + 0.5);
    EXPECT_GE(yMax, 792.0 - 72 - 20); // the page is full down to the margin
    // Column headers print, row numbers do not.
    auto has = [&](const QString& text) {
        return std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
    };
    EXPECT_TRUE(has(QStringLiteral("CO")));
    EXPECT_TRUE(has(QStringLiteral("Copy")));
    EXPECT_FALSE(has(QStringLiteral("9")));
}
