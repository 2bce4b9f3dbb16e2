// The page browser on real page files, offscreen: what it shows, that it follows no link, and its
// print without a dialog.
#include "platform/Ask.h"
#include "platform/Desktop.h"
#include "platform/Html.h"
#include "platform/HtmlPage.h"
#include "platform/PageBrowser.h"
#include "platform/Printer.h"
#include "support/OutputFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// The page's one link. It is a table of its own after the table of names, which matters to the
// test that looks for tables in the document.
const QString kFooter = QStringLiteral(
    "<table WIDTH=100%><tr><td><div style=\"text-align:center;color:red;font-size=10\">"
    "<a href=\"http://www.corvane.example/\">www.corvane.example</a></div></td></tr></table>");

class PageBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The click test needs a laid-out, visible widget to turn a text position into a point, so
        // the browser gets a size and is shown here.
        browser.resize(640, 480);
        browser.show();
    }

    // A page holding the names as data cells, and the footer line.
    QString Page(const QStringList& names)
    {
        // The file name depends only on the clock's day, so two calls on the same day write the
        // same path and the second replaces the first.
        HtmlPage page(dir.path(), HtmlPage::ResultsFileName());
        page.Line("<html><head></head><body STYLE=\"background-color:lightgoldenrodyellow\">");
        page.Line("<table BORDER=1 WIDTH=100%>");
        for (const QString& name : names) {
            page.Line("<tr>");
            page.Line("<td style=text-align:left><font style=color:black>" + Html::Escaped(name) + "</font></td>");
            page.Line("</tr>");
        }
        page.Line("</table>");
        page.Line(kFooter);
        page.Line("</table></body>");
        EXPECT_TRUE(page.Close().Ok);
        return page.Path();
    }

    QTemporaryDir dir;
    PageBrowser browser;
};

} // namespace

TEST_F(PageBrowserTest, ShowsTheNamesOfThePageAsTheyStand)
{
    // The last name would close its cell and open another row if it reached the page unescaped,
    // and the row count below would then no longer match the number of names.
    const QStringList names = {QString::fromUtf8("Zo\u00eb"), "O'Neil <b>", "<b>Joe & Sons</b>", "</td></tr><tr><td>x"};
    ASSERT_TRUE(browser.ShowFile(Page(names)).Ok);
    const QString text = browser.toPlainText();
    for (const QString& name : names) EXPECT_TRUE(text.contains(name)) << name.toStdString();
    // Each name stays in its own cell: the table keeps one row per name.
    QTextTable* table = nullptr;
    // The footer is a table as well, so only the first one found is kept. Names and footer would
    // otherwise be mixed up in the row count.
    for (QTextFrame* frame : browser.document()->rootFrame()->childFrames())
        if (!table) table = qobject_cast<QTextTable*>(frame);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), names.size());
    EXPECT_EQ(table->columns(), 1);
}

TEST_F(PageBrowserTest, APageRewrittenUnderTheSameNameShowsItsNewContent)
{
    const QString path = Page({"Adams"});
    ASSERT_TRUE(browser.ShowFile(path).Ok);
    // Confirms that the path is the same, since the test is about showing one name twice. A
    // browser that skipped a file it already shows would still display Adams.
    ASSERT_EQ(Page({"Brown"}), path);
    ASSERT_TRUE(browser.ShowFile(path).Ok);
    EXPECT_TRUE(browser.toPlainText().contains("Brown"));
    EXPECT_FALSE(browser.toPlainText().contains("Adams"));

    // Blank() forgets the file as well as the text, so ShownFile() does not name a page that is no
    // longer visible.
    browser.Blank();
    EXPECT_EQ(browser.toPlainText(), QString());
    EXPECT_EQ(browser.ShownFile(), QString());
}

TEST_F(PageBrowserTest, AFileThatCannotBeReadIsToldAndThePageShownStays)
{
    const QString path = Page({"Adams"});
    ASSERT_TRUE(browser.ShowFile(path).Ok);
    const ActionResult result = browser.ShowFile(dir.filePath("gone.htm"));
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Message.contains("gone.htm")) << result.Message.toStdString();
    EXPECT_TRUE(browser.toPlainText().contains("Adams"));
    // ShownFile() has to go on naming the page that is on screen, not the one that was asked for
    // in vain.
    EXPECT_EQ(browser.ShownFile(), path);
}

TEST_F(PageBrowserTest, AClickOnTheFootersAddressChangesNothing)
{
    const QString path = Page({"Adams"});
    ASSERT_TRUE(browser.ShowFile(path).Ok);
    const QString before = browser.toPlainText();

    QTextCursor onLink = browser.document()->find("www.corvane.example");
    ASSERT_FALSE(onLink.isNull());
    // Moves the cursor three characters into the address and drops the selection, so the point
    // taken from it lies within the link and not at its edge.
    onLink.setPosition(onLink.selectionStart() + 3);
    const QPoint at = browser.cursorRect(onLink).center();
    ASSERT_EQ(browser.anchorAt(at), "http://www.corvane.example/") << "the click must land on the link";
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
    // Lets queued events run, so that a link followed with a delay would show in the checks below.
    QApplication::processEvents();

    EXPECT_EQ(browser.toPlainText(), before);
    EXPECT_EQ(browser.ShownFile(), path);
    // The page is shown without setting the browser's source, and a followed link would set it.
    EXPECT_TRUE(browser.source().isEmpty());
    EXPECT_TRUE(Desktop::Opened().isEmpty());
}

TEST_F(PageBrowserTest, PrintWritesTheShownPageWithoutADialog)
{
    ASSERT_TRUE(browser.ShowFile(Page({"Zo\u00eb Adams", "O'Neil <b>"})).Ok);
    ASSERT_TRUE(browser.Print(dir.path()).Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString text = OutputFiles::PdfText(Printer::Written()[0]);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Zo\u00eb Adams"))) << text.toStdString();
    EXPECT_TRUE(text.contains("O'Neil <b>")) << text.toStdString();
    // Laid out for the paper at the size it is read on screen, not shrunk or blown up.
    const auto box = QRegularExpression("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Adams<")
                         .match(OutputFiles::PdfText(Printer::Written()[0], 1, true));
    ASSERT_TRUE(box.hasMatch());
    // The height is the difference between the bottom and top of the word "Adams" in the PDF: a
    // box from 50.0 to 61.5 gives 11.5 and passes. The limits are wide because the exact value
    // depends on the font.
    const double height = box.captured(2).toDouble() - box.captured(1).toDouble();
    EXPECT_GT(height, 7.0);
    EXPECT_LT(height, 16.0);
    // An empty log means that printing asked and told the user nothing.
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
}

TEST_F(PageBrowserTest, TheBlankPagePrintsOneEmptyPage)
{
    ASSERT_TRUE(HtmlPage::WriteBlank(dir.path()).Ok);
    ASSERT_TRUE(browser.ShowFile(dir.filePath(HtmlPage::BlankFileName)).Ok);
    ASSERT_TRUE(browser.Print(dir.path()).Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    // A page without text still gives one sheet, not a PDF without pages.
    EXPECT_EQ(OutputFiles::PdfPages(Printer::Written()[0]), 1);
    EXPECT_EQ(OutputFiles::PdfText(Printer::Written()[0]).trimmed(), QString());
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
}
