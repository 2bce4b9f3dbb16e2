// The draw slips through a real CUPS queue (cups-pdf), as an office prints them: titled, every slip
// whole on one page of the queue's own paper.
#include "DrawFixture.h"
#include "SlipPrints.h"

#include "platform/Printer.h"
#include "support/CupsQueue.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class SlipsCupsTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        Printer::SetPdfFolder(QString()); // the program's own choice of printer
        Printer::ClearWritten();
    }
};

TEST_F(SlipsCupsTest, TheSlipsPrintOnTheQueueTitledAndEachSlipWhole)
{
    CupsQueue queue;
    if (queue.Status() == CupsQueue::State::CannotRun) GTEST_SKIP() << "no private CUPS queue: " << queue.Why().toStdString();
    ASSERT_EQ(queue.Status(), CupsQueue::State::Ready) << queue.Why().toStdString();
    const qint64 show = AddShow();
    const int event = AddEvent(show, "Team Roping", "Roping", 2);
    for (int id = 1; id <= 12; ++id) AddEntry(show, event, id, {{"DrawNumber", id}}, 2);
    Load(show, event);
    Grid::SpreadSheet sheet;
    Grid::PrintSettings print;
    SlipSheets::cmdSlips_Click(*logic, sheet);
    for (const auto& path : SlipPrints::Paths(*logic, sheet, print)) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(path.print().Ok);
        EXPECT_TRUE(Printer::Written().isEmpty()) << "saved as a PDF although a printer exists";
        const QStringList pdfs = queue.WaitForPdfs(1);
        ASSERT_EQ(pdfs.size(), 1) << queue.Log().toStdString();
        // cups-pdf names the file after the job's title, and after nothing when it has none.
        const QString name = QFileInfo(pdfs[0]).fileName();
        EXPECT_TRUE(name.startsWith(CupsQueue::FileNameOf(QStringLiteral("Draw Slips")))) << name.toStdString();
        EXPECT_EQ(SlipPrints::CheckPages(pdfs[0]), 12);
    }
}

} // namespace
