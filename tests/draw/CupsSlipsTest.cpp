// The draw slips through a real CUPS queue (cups-pdf), as an office prints them: titled, every slip
// whole on one page of the queue's own paper.
#include "DrawFixture.h"

#include "draw/SlipSheets.h"
#include "platform/Printer.h"
#include "platform/grid/SpreadPrint.h"
#include "support/CupsQueue.h"
#include "support/PdfWords.h"

#include <QFileInfo>
#include <functional>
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
    const struct {
        const char* name;
        std::function<ActionResult()> print;
    } paths[] = {
        {"Print", [&] { return SlipSheets::cmdPreview_Click(*logic, sheet, print, {true, {}, {}, "Spring Show"}); }},
        {"Draw Slips", [&] { return SlipSheets::cmdPrintSlip_Click(*logic, sheet, print); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(path.print().Ok);
        EXPECT_TRUE(Printer::Written().isEmpty()) << "saved as a PDF although a printer exists";
        const QStringList pdfs = queue.WaitForPdfs(1);
        ASSERT_EQ(pdfs.size(), 1) << queue.Log().toStdString();
        // cups-pdf names the file after the job's title, and after nothing when it has none.
        const QString name = QFileInfo(pdfs[0]).fileName();
        EXPECT_TRUE(name.startsWith(CupsQueue::FileNameOf(QStringLiteral("Draw Slips")))) << name.toStdString();
        EXPECT_EQ(PdfWords::Overlaps(pdfs[0]).join('\n'), QString());
        const auto words = PdfWords::Read(pdfs[0]);
        const QString all = PdfWords::Texts(words).join(' ');
        EXPECT_TRUE(all.contains("Cattle Number")) << all.toStdString();
        EXPECT_TRUE(all.contains("Total 1st & 2nd")) << all.toStdString();
        // Each slip's captions, top row to bottom, on the one page that has any of them.
        int slips = 0;
        for (int page = 1; !PdfWords::Texts(words, page).isEmpty(); ++page) {
            const QStringList texts = PdfWords::Texts(words, page);
            const auto n = texts.count("Number");
            EXPECT_EQ(texts.count("Contestants"), n) << "page " << page;
            EXPECT_EQ(texts.count("Penned"), n) << "page " << page;
            EXPECT_EQ(texts.count("Total"), 4 * n) << "page " << page;
            slips += int(n);
        }
        EXPECT_EQ(slips, 12);
    }
}

} // namespace
