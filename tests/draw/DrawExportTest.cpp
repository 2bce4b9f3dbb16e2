// The draw export: the workbook's cells from the draw sheet's rows, the book written and opened,
// the last Calc's pages as one HTML file, and what each refuses to write.
#include "DrawSheetFixture.h"

#include "draw/DrawExport.h"
#include "platform/Desktop.h"
#include "support/OutputFiles.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

using DrawExport::Cells;
using DrawSheet::Parity;

namespace {

// A column of the data rows: numbers as "#12", texts as they are, empty cells empty.
QString ColumnOf(const DrawExport::Sheet& sheet, const QString& caption)
{
    // Column gives 0 for a caption the sheet does not have. "(none)" keeps that apart from a
    // column that stands but is empty, which reads as bars only.
    const int col = sheet.Column(caption);
    if (col == 0) return QStringLiteral("(none)");
    QStringList out;
    // Row 1 holds the captions, so the data runs from row 2 to the number of rows plus 1: 11 rows
    // are read as 2 to 12 and joined with ten bars.
    for (int row = 2; row <= static_cast<int>(sheet.rows.size()) + 1; ++row) {
        const DrawExport::Cell cell = sheet.At(row, col);
        // The mark shows the cell's type: "#0" is the number zero, "0" is a text.
        out << (cell.number ? QLatin1Char('#') + QString::number(*cell.number) : cell.text);
    }
    return out.join(QLatin1Char('|'));
}

// Finds the output by the name in column 1 and picks columns 1 to 2 of its row. It gives false and
// picks nothing when no row has the name, so callers assert the result.
bool PickScope(Grid::SpreadSheet& outputs, const QString& name)
{
    for (int row = 1; row <= outputs.MaxRows(); ++row)
        if (outputs.Text(1, row) == name) {
            outputs.PickBlock(Grid::Block{1, row, 2, row});
            return true;
        }
    return false;
}

// Replaces the whole list, so nothing chosen earlier is left in it.
void Choose(Choice& display, const QStringList& items)
{
    display.Clear();
    for (const QString& item : items) display.Add(item);
}

} // namespace

// Tests the cells without writing a file: DrawSheet::Build makes the rows for a scope, and Cells
// turns them into captions and values. Without a totals argument Cells gets null, as if no
// previous totals had been read.
class DrawExportCellsTest : public DrawSheetTest {
protected:
    DrawExport::Sheet CellsOf(int kind, Parity parity, bool byName, const QStringList& selected, const QString& format = "Time",
                  const Recordset* totals = nullptr)
    {
        const DrawSheet::Data data = DrawSheet::Build(Req(kind, 0, parity, byName));
        EXPECT_TRUE(data.result.Ok) << data.result.Message.toStdString();
        return Cells(data.rows, selected, format, totals);
    }
};

TEST_F(DrawExportCellsTest, ColumnsStandInTheirFixedOrderWhateverIsChosen)
{
    // The choices are listed in an order other than the sheet's, to show that the sheet does not
    // follow it.
    const QStringList pens{"Time/Score", "Prev Times/Scores", "Name"};
    struct Case {
        QStringList selected;
        QString format;
        QStringList captions;
    };
    // Event, Draw # and Name stand even when not chosen. An item may have another caption or two
    // columns: "Member #" gives "Membership", "Rating" gives "Ind. Rating" and "Team Rating".
    // Others, such as "Sponsor" or "Bio", give none. "# Penned" needs the format "Pen" in exactly
    // that case, while "Tot Pen" also comes with "pen" and "PEN"; with "Time" both are gone.
    const Case cases[] = {
        {{"Name", "Draw #"}, "Time", {"Event", "Draw #", "Name"}},
        {{"Name"}, "Time", {"Event", "Draw #", "Name"}},
        {{"time/score", "Name "}, "Pen", {"Event", "Draw #", "Name"}}, // items match exactly
        {{"Back #", "Perf Draw", "Rot Draw", "Pick/Draw", "Rating", "State", "City", "Member #", "Stock", "Position", "Team #",
          "Name", "Sponsor", "Penalty", "Rake", "Team Name", "Bio", "Stock #"},
         "Time",
         {"Event", "Draw #", "Team #", "Name", "Position", "Stock", "Membership", "City", "State", "Ind. Rating", "Team Rating",
          "Pick/Draw", "Rot Draw", "Perf Draw", "Back #"}},
        {pens, "Pen", {"Event", "Draw #", "Name", "# Penned", "Time/Score", "Tot Pen", "Tot Time/Score"}},
        {pens, "pen", {"Event", "Draw #", "Name", "Time/Score", "Tot Pen", "Tot Time/Score"}},
        {pens, "PEN", {"Event", "Draw #", "Name", "Time/Score", "Tot Pen", "Tot Time/Score"}},
        {pens, "Time", {"Event", "Draw #", "Name", "Time/Score", "Tot Time/Score"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellsOf(DrawSheet::ScopeEvent, Parity::All, false, c.selected, c.format).captions, c.captions)
            << c.selected.join(',').toStdString() << " " << c.format.toStdString();
}

TEST_F(DrawExportCellsTest, RowsCarryEachContestantsValues)
{
    // Makes entry 5 a carried-over copy, which shows "C/O" in place of its draw number.
    Sql("update EventDraw set CarryOver = 40, CarryOverEvent = 9 where EventDrawId = 5");
    // A time of 0 means an empty cell, not a zero: see the two blanks for draw 4 under
    // "Time/Score".
    Sql("update EventDraw set FinalTime = 0 where EventDrawId = 4");
    Sql("update EventDraw set NoPenned = 3 where EventDrawId = 2");
    const DrawExport::Sheet sheet = CellsOf(DrawSheet::ScopeEvent, Parity::All, false,
                                {"Name", "Time/Score", "Team #", "Rating", "Member #", "Pick/Draw"}, "Pen");
    // One value for each contestant, so an entry's own values repeat for its riders. Drawn numbers
    // are numeric cells, whereas "C/O" and the 0 of the last entry are texts. "Team Rating" is the
    // sum over the entry: 1.5 + 2.5 = 4 for draw 1 and 4 + 2.5 = 6.5 for draw 3, and each rider's
    // row shows it.
    const std::pair<const char*, const char*> columns[] = {
        {"Event", "Team Roping||||||||||"},
        {"Draw #", "#1|#1|#2|#3|#3|#4|#4|C/O|C/O|0|0"},
        {"Name", "Cole, Pat|Dean, Pat|Evans, Pat|Young, Pat|Adams, Pat|Fox, Pat|Gray, Pat|Hill, Pat|Ives, Pat|Jones, Pat|King, Pat"},
        {"Team #", "1|1|2|0|0|7a|7a|-3|-3|4|4"},
        {"Membership", "N-Cole|N-Dean|N-Evans|N-Young2|N-Adams|N-Fox|N-Gray|N-Hill|N-Ives|N-Jones|"},
        {"# Penned", "#3|#3|||||||||"},
        {"Time/Score", "#14.5|#14.5|#21.75|#7.25|#7.25|||#36.25|#36.25|#43.5|#43.5"},
        {"Ind. Rating", "#1.5|#2.5|#1.5|#4|#2.5|#1.5|#2.5|#1.5|#2.5|#1.5|#0"},
        {"Team Rating", "#4|#4|#1.5|#6.5|#6.5|#4|#4|#4|#4|#1.5|#1.5"},
        {"Pick/Draw", "#0|#0|#0|#0|#0|#0|#0|#0|#0|#0|#0"},
    };
    for (const auto& [caption, values] : columns) EXPECT_EQ(ColumnOf(sheet, caption), values) << caption;
}

TEST_F(DrawExportCellsTest, TeamRatingSumsTheRowsOfAnEntryThatStandTogether)
{
    struct Case {
        bool byName;
        const char* names;
        const char* teamRatings;
    };
    // On the perf the name sort parts the two riders of entry 1.
    const Case cases[] = {
        {false, "Evans, Pat|Young, Pat|Adams, Pat", "#1.5|#6.5|#6.5"},
        {true, "Adams, Pat|Evans, Pat|Young, Pat", "#2.5|#1.5|#4"},
    };
    for (const Case& c : cases) {
        const DrawExport::Sheet sheet = CellsOf(DrawSheet::ScopePerf, Parity::All, c.byName, {"Name", "Rating"});
        EXPECT_EQ(ColumnOf(sheet, "Name"), c.names) << c.byName;
        EXPECT_EQ(ColumnOf(sheet, "Team Rating"), c.teamRatings) << c.byName;
    }
    // Nothing in scope: the captions only.
    const DrawExport::Sheet empty = CellsOf(DrawSheet::ScopePerf, Parity::Odd, false, {"Name", "Rating"});
    EXPECT_EQ(empty.captions, QStringList({"Event", "Draw #", "Name", "Ind. Rating", "Team Rating"}));
    EXPECT_TRUE(empty.rows.empty());
}

TEST_F(DrawExportCellsTest, PreviousTotalsByGoLinkAndEmptyWithoutARow)
{
    // The link decides which total an entry gets: entry 1 looks for 100 and entry 2 for 200 in the
    // EventDrawId column of the totals.
    Sql("update EventDraw set GoEventDrawId = 100 where EventDrawId = 1");
    Sql("update EventDraw set GoEventDrawId = 200 where EventDrawId = 2");
    Recordset totals;
    totals.AppendField("TeamNo", QMetaType::Int);
    totals.AppendField("EventDrawId", QMetaType::Int);
    totals.AppendField("TotalPenned", QMetaType::Int);
    totals.AppendField("TotalTime", QMetaType::Double);
    totals.AppendRow({1, 200, 2, 10.0});
    totals.AppendRow({1, 200, 9, 99.0}); // the first row of a link counts
    totals.AppendRow({0, 100, 5, 79.5});
    const QStringList selected{"Name", "Prev Times/Scores"};
    const DrawExport::Sheet sheet = CellsOf(DrawSheet::ScopeEvent, Parity::All, false, selected, "Pen", &totals);
    // Entry 2 comes first with draw 1 and takes 2 and 10 from the first row for 200; the later 9
    // and 99 are passed over. Entry 1, with draw 3, takes 5 and 79.5. Entries without a link stay
    // empty and do not show 0.
    EXPECT_EQ(ColumnOf(sheet, "Tot Pen"), "#2|#2||#5|#5||||||");
    EXPECT_EQ(ColumnOf(sheet, "Tot Time/Score"), "#10|#10||#79.5|#79.5||||||");
    // No totals set at all: the columns stand, empty.
    EXPECT_EQ(ColumnOf(CellsOf(DrawSheet::ScopeEvent, Parity::All, false, selected, "Pen"), "Tot Pen"), "||||||||||");
    // Without "Prev Times/Scores" a set handed in is not read.
    EXPECT_EQ(ColumnOf(CellsOf(DrawSheet::ScopeEvent, Parity::All, false, {"Name"}, "Pen", &totals), "Tot Pen"), "(none)");
}

TEST_F(DrawExportCellsTest, TheTotalsAnExportRebuiltAreTheOnesTheNextCalcHandsOn)
{
    Module1::OutputPath = Folder();
    // Gives every entry a link to an earlier go, so that there are totals to build.
    Sql("update EventDraw set GoEventDrawId = EventDrawId + 100");
    ASSERT_TRUE(PickScope(outputs, "All"));
    // With "Prev Times/Scores" chosen, the export has to build the totals itself, as no Calc has
    // run yet.
    Choose(F().lstDisplay, {"Name", "Draw #", "Prev Times/Scores"});
    EXPECT_FALSE(logic->PrevGoTotals());
    ASSERT_TRUE(logic->cmdExport_Click().Ok);
    const auto rebuilt = logic->PrevGoTotals();
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RecordCount(), 6);

    // The item is taken out again, yet Calc still passes on the set that the export left behind.
    Choose(F().lstDisplay, {"Name", "Draw #"});
    ASSERT_TRUE(logic->cmdDrawCalc_Click().Ok);
    EXPECT_EQ(logic->DrawReport()->m_oTotal, rebuilt);
}

// An event of 40 one-contestant entries, two pages of draw sheet: 12 first, then a carried-over copy,
// one member whose name holds markup.
class DrawExportFilesTest : public DrawTest {
protected:
    // Draw numbers run on from 12, so entry 3 has 14 and entry 40 has 51, and in the workbook
    // entry n stands in row n + 1. Load comes after the rows are stored and the name is changed,
    // so that the event is loaded with them.
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Barrels");
        AddEntry(show, event, 1, {{"DrawNumber", 12}});
        AddEntry(show, event, 2, {{"DrawNumber", 13}, {"CarryOver", 7}, {"CarryOverEvent", 2}});
        for (int id = 3; id <= 40; ++id) AddEntry(show, event, id, {{"DrawNumber", id + 11}});
        // The name goes in as a bound value because it holds a quote as well as markup.
        Sql("update Members set LastName = ? where MemberId = ?",
            {kMarkup, Scalar("select MemberId from EventDrawContestants where EventDrawId = 3")});
        Load(show, event);
        Module1::OutputPath = Folder();
        ASSERT_TRUE(PickScope(outputs, "All"));
        // Records the label's text at each call of the hook, which lets the tests check the steps
        // and not just the final text.
        logic->WindowHost().ShowExportCount = [this] { counts << F().lblExpCnt; };
    }
    QString InFolder(const QString& file) const { return QDir(Folder()).filePath(file); }
    ActionResult Html()
    {
        // The export begins with Excel on, and Excel wins when both are on, so it must be off for
        // the HTML to be written.
        F().optAdvExcel = false;
        F().optHtml = true;
        return logic->cmdExport_Click();
    }

    static inline const QString kMarkup = QStringLiteral("<b>O'Neil & Sons</b>");
    qint64 show = 0;
    int event = 0;
    QStringList counts;
};

TEST_F(DrawExportFilesTest, TheWorkbookHoldsNumbersAndTextsAndOpens)
{
    Desktop::ClearOpened();
    ASSERT_TRUE(logic->cmdExport_Click().Ok);
    const QString book = InFolder("Draw.xlsx");
    EXPECT_EQ(Desktop::Opened(), QStringList({book}));
    OutputFiles::XlsxSheet sheet = OutputFiles::ReadXlsx(book);
    // The empty fourth cell shows that the choices in place after loading give just three columns.
    EXPECT_EQ(QStringList({sheet.At(1, 1), sheet.At(1, 2), sheet.At(1, 3), sheet.At(1, 4)}), QStringList({"Event", "Draw #", "Name", ""}));
    EXPECT_EQ(sheet.At(2, 1), "Barrels");
    EXPECT_EQ(sheet.At(2, 2), "12");
    EXPECT_TRUE(sheet.IsNumber(2, 2));
    // Asserted first, since the next line reads through the result.
    ASSERT_TRUE(sheet.Cell(3, 2));
    EXPECT_EQ(sheet.Cell(3, 2)->kind, OutputFiles::XlsxCell::Kind::Text);
    // Entry 2 has draw number 13, but as a copy it shows "C/O", and as a text.
    EXPECT_EQ(sheet.At(3, 2), "C/O");
    EXPECT_EQ(sheet.At(4, 3), kMarkup + ", No1");
    // Row 41 is entry 40, the last one; row 42 below must be empty.
    EXPECT_EQ(sheet.At(41, 2), "51");
    EXPECT_EQ(sheet.At(42, 3), "");
    EXPECT_GT(sheet.widths.value(3), sheet.widths.value(2)); // fitted to the names

    // A second export replaces the book with what the sheet now holds.
    Sql("update EventDraw set DrawNumber = 11 where EventDrawId = 1");
    // There is no Calc or Load after the update: the Excel export reads the rows afresh each time.
    ASSERT_TRUE(logic->cmdExport_Click().Ok);
    EXPECT_EQ(OutputFiles::ReadXlsx(book).At(2, 2), "11");
    EXPECT_EQ(Desktop::Opened().size(), 2);
    EXPECT_TRUE(counts.isEmpty()); // the Excel export leaves lblExpCnt alone
}

TEST_F(DrawExportFilesTest, AWorkbookThatCannotBeMadeSaysWhyAndLeavesNone)
{
    Desktop::ClearOpened();
    // A folder that does not exist: the export must fail with a message and must not create it
    // with a book inside.
    Module1::OutputPath = InFolder("missing");
    const ActionResult noFolder = logic->cmdExport_Click();
    EXPECT_FALSE(noFolder.Ok);
    EXPECT_TRUE(noFolder.Message.contains("Draw.xlsx could not be written")) << noFolder.Message.toStdString();

    Module1::OutputPath = Folder();
    ExpectSqlFailures();
    // Unread totals as well as unread rows: no book with the totals left out.
    F().lstDisplay.Add("Prev Times/Scores");
    // A dropped table stays dropped, so the second pass runs with both missing. Either way the
    // export has to stop before it writes or opens a book.
    for (const char* table : {"ShowEventsGo", "Teams"}) {
        Sql(QStringLiteral("drop table %1").arg(table));
        const ActionResult unread = logic->cmdExport_Click();
        EXPECT_FALSE(unread.Ok) << table;
        EXPECT_TRUE(unread.Message.startsWith("The draw sheet could not be read")) << unread.Message.toStdString();
    }
    EXPECT_FALSE(QFile::exists(InFolder("Draw.xlsx")));
    EXPECT_FALSE(QFile::exists(InFolder("missing/Draw.xlsx")));
    EXPECT_TRUE(Desktop::Opened().isEmpty());
}

TEST_F(DrawExportFilesTest, HtmlWritesTheLastCalcsPagesInOneFile)
{
    ASSERT_TRUE(logic->cmdDrawCalc_Click().Ok);
    // Two pages are needed for the count of steps checked below.
    ASSERT_EQ(logic->DrawReport()->Pages()->Pages(), 2);
    // Changes after Calc do not reach the HTML export.
    F().OptAll = false;
    F().OptOdd = true;
    // Together with the switch to odd draws, this would change both the rows and the names if the
    // export built the sheet again.
    Sql("update Members set FirstName = 'Later'");

    ASSERT_TRUE(Html().Ok);
    // The label is cleared first and then counts up once for each page. "Complete." is missing
    // here because it reaches the label without a call of the hook.
    EXPECT_EQ(counts, QStringList({"", " Exporting 1 of 2", " Exporting 2 of 2"}));
    EXPECT_EQ(F().lblExpCnt, "Complete.");
    QFile file(InFolder("Draw.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(file.readAll());
    EXPECT_FALSE(html.contains("<b>O'Neil")); // markup from a name stays text
    // Reading the file back as HTML turns escaped characters into plain text again. The name with
    // its markup must then appear letter for letter, although the raw file has no such tag.
    QTextDocument doc;
    doc.setHtml(html);
    const QString text = doc.toPlainText();
    // First, third and last entry, so both ends of the two-page sheet are in the one file.
    for (const QString& name : {QString("Rider1, No1"), kMarkup + ", No1", QString("Rider40, No1")})
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
    EXPECT_FALSE(text.contains("Later"));
    EXPECT_FALSE(QFile::exists(InFolder("Draw.xlsx")));
}

TEST_F(DrawExportFilesTest, HtmlWithoutASheetOrFolderSaysWhyAndWritesNothing)
{
    struct Case {
        const char* what;
        bool calc, reload;
        QString folder; // under the test's folder
        QString message;
    };
    const QString missing = QDir::toNativeSeparators(InFolder("missing"));
    // An empty folder name means the test's own folder. In the last case the sheet exists, so the
    // folder is the only thing that can stop the export.
    const Case cases[] = {
        {"before any Calc", false, false, "", "There is no draw sheet to export yet: press Calc first."},
        {"the event loaded again since", true, true, "", "There is no draw sheet to export yet: press Calc first."},
        {"a missing folder", true, false, "missing", "The folder " + missing + " does not exist."},
    };
    for (const Case& c : cases) {
        // Loading the event drops the sheet of the case before, so each case starts without one;
        // the scope is then picked anew for Calc.
        Load(show, event);
        ASSERT_TRUE(PickScope(outputs, "All"));
        if (c.calc) {
            ASSERT_TRUE(logic->cmdDrawCalc_Click().Ok);
        }
        if (c.reload) Load(show, event);
        Module1::OutputPath = InFolder(c.folder);
        counts.clear();
        // Puts an old success text in the label, so that the empty text below proves a refused
        // export clears it.
        F().lblExpCnt = "Complete.";
        const ActionResult done = Html();
        EXPECT_FALSE(done.Ok) << c.what;
        EXPECT_EQ(done.Message, c.message) << c.what;
        // Exactly one call of the hook, the clearing; no page was counted.
        EXPECT_EQ(counts, QStringList({""})) << c.what;
        EXPECT_EQ(F().lblExpCnt, "") << c.what;
        EXPECT_FALSE(QFile::exists(InFolder("Draw.html"))) << c.what;
        EXPECT_FALSE(QFile::exists(InFolder("missing/Draw.html"))) << c.what;
    }
    // With neither output chosen the button does nothing.
    F().optHtml = false;
    // Html() has already turned Excel off, so both outputs are off here. The result is Skipped and
    // not an error with a message.
    EXPECT_TRUE(logic->cmdExport_Click().Skipped);
    EXPECT_FALSE(QFile::exists(InFolder("Draw.xlsx")));
}
