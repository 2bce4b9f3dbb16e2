// The program's printer: PDFs into a test's folder, and the PDF with a message when no printer is installed.
#include "support/OutputFiles.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QDir>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Grid;

namespace {

using OutputFiles::PdfText;

// Clock, Printer and Ask keep their state for the whole program, so SetUp clears what earlier
// tests left and TearDown undoes what this one set. With the time fixed at 14:15:30 on 5 March
// 2024, file names can be foretold: each ends in _20240305_141530.
class ProgramPrinter : public ::testing::Test {
protected:
    // One folder is set as the printer's PDF folder and the other is passed to the print call, so
    // the place where a file lands shows which of them was used.
    QTemporaryDir tests, output;
    Spread grid{nullptr, 2, 3};
    void SetUp() override
    {
        Clock::Set(QDateTime(QDate(2024, 3, 5), QTime(14, 15, 30)));
        Printer::ClearWritten();
        Ask::ClearScript();
        grid.Sheet().SetText(1, 1, QStringLiteral("Rider1"));
        grid.Print().header = QStringLiteral("/cGo Report/rPage /p");
    }
    void TearDown() override
    {
        // The temporary folder is deleted with the fixture, so the printer must not go on pointing
        // at it.
        Printer::SetPdfFolder(QDir::homePath() + QStringLiteral("/printed")); // as every test program starts
        Clock::Set(QDateTime());
    }
    // Sorted by name, so that lists can be compared whole.
    QStringList FilesIn(const QTemporaryDir& dir) const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(ProgramPrinter, UnderTestEveryPrintoutIsAPdfInTheTestsFolderAndNoMessage)
{
    Printer::SetPdfFolder(tests.path());
    EXPECT_EQ(grid.PrintSheet(output.path(), QStringLiteral("Go Report")), 1);
    // The same title in the same second would give the same file name; the second file gets _2
    // instead of replacing the first.
    EXPECT_EQ(grid.PrintSheet(output.path(), QStringLiteral("Go Report")), 1); // the same second
    // A slash cannot stand in a file name, so 3/5 becomes 3-5.
    EXPECT_EQ(grid.PrintSheet(output.path(), QStringLiteral("Draw 3/5")), 1);
    EXPECT_EQ(FilesIn(tests), (QStringList{"Draw 3-5_20240305_141530.pdf", "Go Report_20240305_141530.pdf",
                                           "Go Report_20240305_141530_2.pdf"}));
    EXPECT_TRUE(FilesIn(output).isEmpty());
    const QStringList written = Printer::Written();
    ASSERT_EQ(written.size(), 3);
    // Written keeps the order of printing, unlike the folder list above, which is sorted by name.
    EXPECT_EQ(written[0], QDir(tests.path()).filePath(QStringLiteral("Go Report_20240305_141530.pdf")));
    for (const QString& file : written) {
        const QString text = PdfText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("Go Report"))) << file.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1"))) << file.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Rider1"))) << file.toStdString();
    }
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(ProgramPrinter, WithNoPrinterInstalledThePdfGoesToTheOutputFolderAndAMessageNamesIt)
{
    // With a printer installed the job would not take the path tested here.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    Printer::SetPdfFolder(QString()); // the program's own behaviour, not the tests' folder
    // The folder does not exist yet, so the print has to create it.
    const QString folder = QDir(output.path()).filePath(QStringLiteral("not yet made"));
    EXPECT_EQ(grid.PrintSheet(folder, QStringLiteral("Go Report")), 1);
    const QString file = QDir(folder).filePath(QStringLiteral("Go Report_20240305_141530.pdf"));
    EXPECT_EQ(Printer::Written(), QStringList{file});
    EXPECT_TRUE(PdfText(file).contains(QStringLiteral("Rider1")));
    const auto shown = Ask::ShownLog();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("Info"));
    EXPECT_TRUE(shown[0].text.contains(file)) << shown[0].text.toStdString();
}

TEST_F(ProgramPrinter, EveryJobCarriesItsDocumentsNameAsItsTitle)
{
    Printer::SetPdfFolder(tests.path());
    const struct {
        // The stem names the file and the title names the document: DrawSlips with the title Draw
        // Slips must give Draw Slips. The first case expects its name without the trailing space.
        const char *stem, *title, *expected;
    } cases[] = {
        {"Results 7-4-2024 ", "", "Results 7-4-2024"}, // a page printed under its file's name
        {"DrawSlips", "Draw Slips", "Draw Slips"},
        {"", "", "Printout"},
    };
    for (const auto& c : cases) {
        Printer::ClearWritten();
        {
            Printer::Job job(output.path(), QString::fromLatin1(c.stem), QString::fromLatin1(c.title));
            // Declared after the job and so destroyed before it: painting has ended by the time
            // the job finishes, and the file is read only after both are gone.
            QPainter painter(&job.Device());
            painter.drawText(100, 100, QStringLiteral("Rider1"));
        }
        ASSERT_EQ(Printer::Written().size(), 1) << c.stem;
        EXPECT_EQ(OutputFiles::PdfTitle(Printer::Written()[0]).toStdString(), c.expected) << c.stem;
    }
    // The grid's print titles its job with the job name, whatever names the file.
    Printer::ClearWritten();
    grid.Print().jobName = QStringLiteral("Points & Payouts");
    EXPECT_EQ(grid.PrintSheet(output.path(), QStringLiteral("PointsPayouts")), 1);
    ASSERT_EQ(Printer::Written().size(), 1);
    EXPECT_EQ(OutputFiles::PdfTitle(Printer::Written()[0]).toStdString(), "Points & Payouts");
}

TEST_F(ProgramPrinter, APrintoutThatDrawsNothingLeavesNoFileAndNoMessage)
{
    Printer::SetPdfFolder(tests.path());
    {
        Printer::Job job(output.path(), QStringLiteral("Receipt"));
        // The path is settled as soon as the job is made, but the file itself appears only once
        // something is painted.
        EXPECT_FALSE(job.PdfFile().isEmpty());
    } // never painted on: nothing written, nothing recorded
    EXPECT_TRUE(FilesIn(tests).isEmpty());
    EXPECT_TRUE(Printer::Written().isEmpty());
}

} // namespace
