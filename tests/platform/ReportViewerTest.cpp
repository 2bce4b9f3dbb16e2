// The report viewer on a tab: walking the pages and printing what it shows.
#include "platform/Printer.h"
#include "platform/report/PageWriter.h"
#include "platform/report/ReportViewer.h"
#include "support/OnView.h"
#include "support/OutputFiles.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Report;

TEST(ReportViewerTest, ButtonsWalkThePagesAndPrintWritesOnePdf)
{
    auto doc = std::make_shared<Document>();
    PageWriter out(*doc);
    // NewPage runs only before sheets 2 and 3. The first Print already lands on page 1, so a break
    // before it would add a page and upset the counts below.
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) out.NewPage();
        out.Print(QStringLiteral("Sheet %1").arg(page));
    }
    ReportViewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    auto* first = viewer.findChild<QPushButton*>("cmdFirst");
    auto* previous = viewer.findChild<QPushButton*>("cmdPrevious");
    auto* next = viewer.findChild<QPushButton*>("cmdNext");
    auto* last = viewer.findChild<QPushButton*>("cmdLast");
    auto* print = viewer.findChild<QPushButton*>("cmdPrint");
    auto* pageOf = viewer.findChild<QLabel*>("lblPageOf");
    // findChild returns null when the name or the type does not match, so the test must stop here
    // before a button is dereferenced.
    ASSERT_TRUE(first && previous && next && last && print && pageOf);
    EXPECT_FALSE(print->isEnabled()); // nothing to show yet

    viewer.SetReport(doc, "Standings");
    EXPECT_EQ(pageOf->text(), "1 of 3");
    EXPECT_EQ(OnView::CoveredControls(&viewer), QStringList());
    EXPECT_FALSE(previous->isEnabled());
    const struct Step {
        QPushButton* button;
        const char* shown;
    } steps[] = {{next, "2 of 3"}, {next, "3 of 3"}, {previous, "2 of 3"}, {first, "1 of 3"}, {last, "3 of 3"}};
    // The steps share one viewer and each starts where the last one left it: pages 1, 2, 3, 2, 1,
    // 3. Ending on page 3 is what the check on the next button relies on.
    for (const Step& s : steps) {
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(pageOf->text(), s.shown);
    }
    EXPECT_FALSE(next->isEnabled());

    QTest::mouseClick(print, Qt::LeftButton);
    // Printing from page 3 must still give one file with the whole document. This is an ASSERT
    // because Written()[0] is read right after it.
    ASSERT_EQ(Printer::Written().size(), 1);
    EXPECT_EQ(OutputFiles::PdfPages(Printer::Written()[0]), 3);
    EXPECT_TRUE(OutputFiles::PdfText(Printer::Written()[0], 2).contains("Sheet 2"));

    viewer.Clear();
    EXPECT_EQ(pageOf->text(), "");
    EXPECT_FALSE(print->isEnabled());
}
