// "Excel" and "Print" under the run grid: the sheet on view as Results.xlsx with its log, read
// back from the file, and printed with "Entry List" and the page number on every page.
#include "RunFixture.h"

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Printer.h"
#include "run/RunGridExport.h"
#include "support/OutputFiles.h"
#include "support/PdfWords.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using L = frmRunRaceLogic;

// Presses the run page's Excel and Print buttons and judges them by the files they leave. Load
// stores the entries, opens the page, clicks the event and puts sheet 1 on view, all of which has
// to come before a button is pressed. Results are read back from the folder in OutputPath and from
// the lists that Desktop, Printer and Ask keep. The clock is fixed for each test so that times can
// be compared as text.
class RunGridOutputsTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        // The log line is compared as text, so the time has to stand still: 15:22:10 here must
        // come out as 3:22:10 PM in its first field.
        Clock::Set(QDateTime(QDate(2008, 6, 14), QTime(15, 22, 10)));
        show = AddShow("Spring Show");
        event = AddEvent(show, "Team Roping", "Time", 2);
    }
    void TearDown() override
    {
        Clock::Set(QDateTime());
        RunTest::TearDown();
    }
    void Load(int entries)
    {
        for (int id = 1; id <= entries; ++id) {
            Columns c{{"DrawNumber", id}, {"EntryNumber", QString::number(id)}};
            // Just the first entry has run. With two contestants an entry it fills grid rows 1 and
            // 2, which are workbook rows 2 and 3 below the header.
            if (id == 1) c.insert(c.end(), {{"RunStatus", 5}, {"TimeStatus", "OK"}, {"FinalTime", 9.5}, {"TimerTime", 9.5}});
            AddEntry(show, event, id, c, 2);
        }
        Open(show);
        Click(event);
        F().activeSheet = 1;
    }
    QString Workbook() const { return QDir(Folder()).filePath("Results.xlsx"); }
    QStringList LogLines()
    {
        QFile log(QDir(Folder()).filePath("Results.log"));
        if (!log.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The column of the workbook whose header is that text; 0 for none.
    static int ColumnOf(const OutputFiles::XlsxSheet& book, const QString& header)
    {
        // Hidden columns are left out of the workbook, so a grid column number can't be used
        // there; the caption in row 1 finds the place.
        for (int col = 1; col <= 40; ++col)
            if (book.At(1, col) == header) return col;
        return 0;
    }

    qint64 show = 0;
    int event = 0;
};

TEST_F(RunGridOutputsTest, ExcelWritesTheShownSheetAsResultsWithItsLogAndOpensIt)
{
    // A rake after every second entry puts one between entries 2 and 3: 3 x 2 + 1 = 7 rows, the
    // count the log has to give without the header row.
    Set(show, event, "EventRakeAfter", 2);
    Load(3);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        Desktop::ClearOpened();
        ASSERT_TRUE(logic->cmdExcel_Click());
        EXPECT_EQ(Desktop::Opened(), QStringList{Workbook()});
        EXPECT_EQ(OutputFiles::XlsxSheetNames(Workbook()), QStringList{"Results"});
        const QStringList log = LogLines();
        ASSERT_EQ(log.size(), 1); // replaced, not appended to
        const QStringList fields = log[0].split('\t');
        ASSERT_EQ(fields.size(), 5);
        EXPECT_EQ(fields[0], "6/14/2008 3:22:10 PM");
        EXPECT_EQ(fields[1], Workbook());
        EXPECT_EQ(fields[2], "Results");
        EXPECT_TRUE(fields[3].startsWith("7 rows, ")) << fields[3].toStdString(); // three teams and a rake line
        EXPECT_EQ(fields[4], "OK");
    }
    const OutputFiles::XlsxSheet book = OutputFiles::ReadXlsx(Workbook());
    const Grid::SpreadSheet& all = Sheet("All");
    // Every shown column's header, in order, and no hidden one.
    int col = 0;
    for (int c = 1; c <= all.MaxCols(); ++c) {
        // col moves on just for a column that is expected in the workbook, so it trails c by the
        // hidden or uncaptioned ones passed so far.
        if (all.ColHidden(c) || all.Text(c, 0).isEmpty()) continue;
        EXPECT_EQ(book.At(1, ++col), all.Text(c, 0)) << c;
    }
    EXPECT_EQ(book.At(1, col + 1), QString());
    const int contestant = ColumnOf(book, all.Text(L::AllContestant, 0));
    const int timer = ColumnOf(book, all.Text(L::AllTimer, 0));
    ASSERT_GT(contestant, 0);
    ASSERT_GT(timer, 0);
    // The team's two rows, its time a number that shows as the grid shows it.
    EXPECT_EQ(book.At(2, contestant), "Rider1, No1");
    EXPECT_EQ(book.At(3, contestant), "Rider1, No2");
    ASSERT_TRUE(book.IsNumber(2, timer));
    EXPECT_EQ(book.At(2, timer), "9.5");
    EXPECT_EQ(book.Cell(2, timer)->format, "0.000");
    // The rake line after the second team: its text once, in the first cell of its merge.
    const int rake = all.FindRowByTag(L::TagId, 3) - 1;
    ASSERT_NE(all.SpanAt(1, rake), nullptr);
    EXPECT_EQ(book.At(rake + 1, 1), all.Text(1, rake));
    EXPECT_FALSE(book.At(rake + 1, 1).isEmpty());
    // The rest of a merge has no cell at all in the file, not a cell with empty text.
    EXPECT_EQ(book.Cell(rake + 1, 2), nullptr);
    EXPECT_EQ(Ask::ShownMessages(), QStringList());
}

TEST_F(RunGridOutputsTest, AnExportThatCannotWriteSaysWhyAndOpensNothing)
{
    Load(1);
    // A file where the output folder should be: nothing can be written under it.
    const QString blocked = QDir(Folder()).filePath("not-a-folder");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // SetUp has already pointed the path at the test's folder and does so again for the next test,
    // so nothing needs restoring here.
    Module1::OutputPath = blocked;
    EXPECT_FALSE(logic->cmdExcel_Click());
    EXPECT_EQ(Desktop::Opened(), QStringList());
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages()[0].startsWith("The workbook " + blocked + "/Results.xlsx could not be written: "))
        << Ask::ShownMessages()[0].toStdString();
}

TEST_F(RunGridOutputsTest, PrintGivesEveryPageItsHeaderAndTheColumnHeaders)
{
    // 40 entries of two rows are 80 rows, enough to run past one page, so the header, page number
    // and captions are checked on page 2 as well.
    Load(40);
    Printer::ClearWritten();
    logic->cmdPrintRun_Click();
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString pdf = Printer::Written()[0];
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith("Results List")) << pdf.toStdString();
    ASSERT_GE(OutputFiles::PdfPages(pdf), 2);
    const QString contestant = Sheet("All").Text(L::AllContestant, 0);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QString text = OutputFiles::PdfText(pdf, page);
        EXPECT_TRUE(text.contains("Entry List"));
        EXPECT_TRUE(text.contains(QStringLiteral("Page #%1").arg(page)));
        EXPECT_TRUE(text.contains(contestant));
    }
    const Grid::PrintSettings ps = RunGridExport::PrintSettings();
    EXPECT_EQ(ps.abortMessage, "Printing - Click Cancel to quit");
    EXPECT_EQ(std::tuple(ps.marginTop, ps.marginBottom, ps.marginLeft, ps.marginRight), std::tuple(1440, 1440, 720, 720));
    EXPECT_EQ(std::tuple(ps.border, ps.rowHeaders, ps.gridLines, ps.color, ps.shadows), std::tuple(false, false, false, true, false));
}

TEST_F(RunGridOutputsTest, PrintShowsEveryCellAndCaptionWhole)
{
    for (int id = 1; id <= 3; ++id)
        AddEntry(show, event, id,
                 {{"DrawNumber", id}, {"EntryNumber", QString::number(id)}, {"RunStatus", 5}, {"TimeStatus", "OK"},
                  {"FinalTime", 15.0 + id * 100}, {"TimerTime", 15.0 + id * 100}},
                 2);
    Open(show);
    Click(event);
    F().activeSheet = 1;
    Printer::ClearWritten();
    logic->cmdPrintRun_Click();
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString pdf = Printer::Written()[0];
    EXPECT_EQ(OutputFiles::PdfTitle(pdf).toStdString(), "Results List");
    EXPECT_EQ(PdfWords::Overlaps(pdf).join('\n'), QString());
    const QStringList words = PdfWords::Texts(PdfWords::Read(pdf));
    // Each team has two rows, so a count above 2 would mean a time repeated on the second
    // contestant's row, and one below 2 a time cut or split.
    for (const char* time : {"115.000", "215.000", "315.000"})
        EXPECT_EQ(words.count(QLatin1String(time)), 2) << time << ": timer and final time\n" << words.join(' ').toStdString();
    const Grid::SpreadSheet& all = Sheet("All");
    for (int col = 1; col <= all.MaxCols(); ++col) {
        if (all.ColHidden(col)) continue;
        // A caption may wrap over lines, so it is looked up word by word; contains wants an entire
        // list element to match, which a clipped word would fail.
        for (const QString& w : all.Text(col, 0).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            EXPECT_TRUE(words.contains(w)) << w.toStdString() << "\n" << words.join(' ').toStdString();
    }
}

} // namespace
