// Page files as the browser and any other program read them: the exact bytes, the escaping of data
// texts, and a page that could not be written leaving the last whole page in place.
#include "platform/Clock.h"
#include "platform/Html.h"
#include "platform/HtmlPage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The marker text keeps a missing file apart from an empty one, which is the correct result for a
// page without lines.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// Failures show up only in the result of Close(), so that is what the helper returns.
ActionResult WritePage(const QString& folder, const QString& name, const QStringList& fragments)
{
    HtmlPage page(folder, name);
    for (const QString& f : fragments) page.Line(f);
    return page.Close();
}

} // namespace

// An empty fragment still gives its own CrLf and trailing blanks are kept: "<tr>", "" and "</tr> "
// become "<tr>\r\n\r\n</tr> \r\n". No fragments at all give a file of zero bytes.
TEST(HtmlPage, WritesEachFragmentAsALineEndedByCrLfAndNothingElse)
{
    const struct {
        QStringList in;
        QByteArray out;
    } cases[] = {
        {{}, ""},
        {{"<html>"}, "<html>\r\n"},
        {{"<tr>", "", "</tr> "}, "<tr>\r\n\r\n</tr> \r\n"},
        // Fixed fragments stay markup; only what lies outside ASCII becomes a reference.
        {{"<td colspan=3;style=text-align:center><font style=color:blue>&nbsp</font></td>"},
         "<td colspan=3;style=text-align:center><font style=color:blue>&nbsp</font></td>\r\n"},
        {{"<td>Zo\u00eb</td>"}, "<td>Zo&#235;</td>\r\n"},
        {{"<td>" + Html::Escaped("<b>Joe & Sons</b>") + "</td>"}, "<td>&lt;b&gt;Joe &amp; Sons&lt;/b&gt;</td>\r\n"},
        // A long line, then shorter ones: each line is its own, whatever came before it.
        {{QString(5000, 'a'), "<tr>", "Zo\u00eb", "b"}, QByteArray(5000, 'a') + "\r\n<tr>\r\nZo&#235;\r\nb\r\n"},
    };
    QTemporaryDir dir;
    // The cases write to the same file name one after another, so each also checks that nothing of
    // the previous page remains.
    for (const auto& c : cases) {
        ASSERT_TRUE(WritePage(dir.path(), "page.htm", c.in).Ok) << c.in.join('|').toStdString();
        EXPECT_EQ(Bytes(dir.filePath("page.htm")), c.out) << c.in.join('|').toStdString();
    }
}

TEST(HtmlPage, BlankPageIsTheOneFixedLineAndReplacesAnOlderOne)
{
    QTemporaryDir dir;
    // The older page is longer than the blank one, so overwriting without cutting the file would
    // leave a visible tail.
    ASSERT_TRUE(WritePage(dir.path(), "blank.htm", {"something older", "and longer than the blank page"}).Ok);
    const ActionResult written = HtmlPage::WriteBlank(dir.path());
    ASSERT_TRUE(written.Ok) << written.Message.toStdString();
    EXPECT_EQ(Bytes(dir.filePath("blank.htm")),
              QByteArray("<html><head></head><body STYLE=\"background-color:lightgoldenrodyellow\"></body>\r\n"));
}

TEST(HtmlPage, DataTextsAreEscapedAndPlainAscii)
{
    // Growth is large here: 5000 letters become six characters each and 5000 ampersands five each,
    // 55000 in all from 10000.
    const QString longText = QString(5000, QChar(0xEB)) + QString(5000, QLatin1Char('&'));
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"O'Neil", "O'Neil"},
        {"<b>", "&lt;b&gt;"},
        {"&", "&amp;"},
        {"Zo\u00eb", "Zo&#235;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"&amp;", "&amp;amp;"},      // an entity typed into a name is the name's text
        {"\U0001F40E", "&#128014;"}, // beyond 16 bits: one reference, not two halves
        {QString(QChar(0xD800)), "&#65533;"},
        {"Box 9\r\nOgden", "Box 9&#13;&#10;Ogden"},
        {"", ""},
        {longText, QString("&#235;").repeated(5000) + QString("&amp;").repeated(5000)},
    };
    for (const auto& c : cases) {
        const QString escaped = Html::Escaped(c.in);
        EXPECT_EQ(escaped, c.out) << c.in.left(20).toStdString();
        // With plain ASCII output the page reads the same whichever of the usual character sets a
        // program assumes for it.
        for (QChar ch : escaped) EXPECT_LT(ch.unicode(), 0x80) << c.in.left(20).toStdString();
    }
}

TEST(HtmlPage, APageThatIsNotWrittenWholeLeavesTheEarlierFileAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WritePage(dir.path(), "Results.htm", {"<p>first</p>"}).Ok);
    const QByteArray earlier = Bytes(dir.filePath("Results.htm"));
    {
        // This page goes out of scope without Close(), so its destructor has to discard what was
        // written so far.
        HtmlPage abandoned(dir.path(), "Results.htm");
        abandoned.Line("<p>second, stopped before its end</p>");
    }
    EXPECT_EQ(Bytes(dir.filePath("Results.htm")), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Results.htm"}); // no temporary file left

    HtmlPage closedTwice(dir.path(), "Results.htm");
    closedTwice.Line("<p>third</p>");
    EXPECT_TRUE(closedTwice.Close().Ok);
    // The second Close() reports failure but must not harm the file that the first one put in
    // place.
    EXPECT_FALSE(closedTwice.Close().Ok);
    EXPECT_EQ(Bytes(dir.filePath("Results.htm")), QByteArray("<p>third</p>\r\n"));
}

TEST(HtmlPage, APageIntoAMissingFolderSaysWhichFileAndWhy)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no such folder");
    HtmlPage page(missing, "Results 7-4-2024 .htm");
    // Neither the constructor nor Line() reports the missing folder. The caller learns of it from
    // Close(), so that result has to be checked.
    page.Line("<html>");
    const ActionResult result = page.Close();
    EXPECT_FALSE(result.Ok);
    const QString file = QDir::toNativeSeparators(QDir(missing).filePath("Results 7-4-2024 .htm"));
    EXPECT_TRUE(result.Message.startsWith("The page " + file + " could not be written: ")) << result.Message.toStdString();
    // The reason comes from the system and its wording may vary, so the test only asks that some
    // text follows the fixed beginning.
    EXPECT_GT(result.Message.size(), QString("The page " + file + " could not be written: ").size()) << "no reason given";
    EXPECT_FALSE(QFileInfo::exists(missing)); // the folder is not made behind the user's back

    EXPECT_FALSE(HtmlPage::WriteBlank(missing).Ok);
}

TEST(HtmlPage, TheDaysFileNamesFollowTheClock)
{
    const struct {
        QDate day;
        QString results;
        QString titled;
    } cases[] = {
        {QDate(2024, 7, 4), "Results 7-4-2024 .htm", "Fee Report 7-4-2024.htm"},
        {QDate(2024, 12, 31), "Results 12-31-2024 .htm", "Fee Report 12-31-2024.htm"},
        {QDate(2024, 3, 5), "Results 3-5-2024 .htm", "Fee Report 3-5-2024.htm"},
    };
    for (const auto& c : cases) {
        // The last second of the day is used, so a name built from a shifted time would carry the
        // next date. Month and day have no leading zeros, and only the results name has a blank
        // before its extension.
        Clock::Set(QDateTime(c.day, QTime(23, 59, 59)));
        EXPECT_EQ(HtmlPage::ResultsFileName(), c.results);
        EXPECT_EQ(HtmlPage::TitledFileName("Fee Report"), c.titled);
    }
}
