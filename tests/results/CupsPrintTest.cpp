// The results page's prints through a real CUPS queue (cups-pdf), as an office prints them: the
// program takes the queue as its default printer, and each job reaches it titled and whole.
#include "ResultsWindowFixture.h"

#include "platform/PageBrowser.h"
#include "support/CupsQueue.h"
#include "support/OutputFiles.h"
#include "support/PdfWords.h"

#include <QFileInfo>
#include <functional>

namespace {

class ResultsCupsTest : public ResultsWindowTest {
protected:
    void SetUp() override
    {
        ResultsWindowTest::SetUp();
        Printer::SetPdfFolder(QString()); // the program's own choice of printer
        Printer::ClearWritten();
        show = AddShow("Spring Show");
    }
    qint64 show = 0;
};

TEST_F(ResultsCupsTest, ThePageAndThePointsAndPayoutsPrintOnTheQueueTitledAndWhole)
{
    CupsQueue queue;
    if (queue.Status() == CupsQueue::State::CannotRun) GTEST_SKIP() << "no private CUPS queue: " << queue.Why().toStdString();
    ASSERT_EQ(queue.Status(), CupsQueue::State::Ready) << queue.Why().toStdString();
    // A team's four-digit payout, shared by its two contestants.
    const int ev = AddEvent(show, "Team Roping", "Time", 2);
    Insert("EventPnP", {{"RaceId", show}, {"EventId", ev}, {"Division", 1}, {"Rank", 1}, {"Points", 8}, {"Payouts", 2469}});
    for (int id = 1; id <= 3; ++id) AddRun(show, ev, id, 14 + id / 10.0, 2);
    PageBrowser browser;
    logic->WindowHost().PrintPage = [&] {
        browser.ShowFile(F().WebBrowser1File);
        return browser.Print(Module1::OutputPath);
    };
    Open(show);
    ASSERT_TRUE(Click("Team Roping").Ok);
    ASSERT_TRUE(logic->cmdApply_Click().Ok);

    const struct {
        const char* title;
        std::function<ActionResult()> print;
        QStringList words;
    } jobs[] = {
        {"Results 7-4-2024", [&] { return logic->cmdPrint_Click(); }, {"Spring", "Show"}},
        {"Points & Payouts", [&] { return logic->cmdPrintPP_Click(); }, {"$2,469.00", "$1,234.50", "8.00", "Payouts"}},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.title);
        ASSERT_TRUE(job.print().Ok);
        EXPECT_TRUE(Printer::Written().isEmpty()) << "saved as a PDF although a printer exists";
        const QStringList pdfs = queue.WaitForPdfs(1);
        ASSERT_EQ(pdfs.size(), 1) << queue.Log().toStdString();
        // cups-pdf names the file after the job's title, and after nothing when it has none.
        const QString name = QFileInfo(pdfs[0]).fileName();
        EXPECT_TRUE(name.startsWith(CupsQueue::FileNameOf(QString::fromUtf8(job.title)))) << name.toStdString();
        EXPECT_EQ(PdfWords::Overlaps(pdfs[0]).join('\n'), QString());
        const QStringList words = PdfWords::Texts(PdfWords::Read(pdfs[0]));
        for (const QString& w : job.words) EXPECT_TRUE(words.contains(w)) << w.toStdString() << "\n" << words.join(' ').toStdString();
    }
}

} // namespace
