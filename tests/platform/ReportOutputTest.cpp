// Laid-out reports out of the program: printed to PDF, exported to HTML and to a workbook.
#include "support/OutputFiles.h"
#include "platform/Ask.h"
#include "platform/Html.h"
#include "platform/Printer.h"
#include "platform/report/Brand.h"
#include "platform/report/Export.h"
#include "platform/report/Paint.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <array>

using namespace Report;

namespace {

// Two pages of members: a header with a title and captions, a group header per class, a detail line
// of name, town and earnings, and "Page n of m" at the foot.
std::shared_ptr<const Document> TwoPages()
{
    // At most 12960 - 1200 - 630 = 11130 twips are left between page header and footer. The 40
    // lines of 270 take 10800 of that, and the two class headers need at least 600 more, so the
    // last lines go to page 2. Changing heights or the line count can break the two-page checks in
    // the tests below.
    auto rpt = std::make_shared<Report::BandedReport>();
    rpt->build = [](Layout& l) {
        l.printWidth = 9360;
        Section& header = l.AddSection(BandKind::PageHeader, "PageHeader", 1200);
        header.AddLabel("lblTitle", "Season Standings", 1, 1, 9360, 400).align = Align::Center;
        header.AddLabel("capName", "Name", 1, 820, 2000, 270);
        header.AddLabel("capCity", "City", 2101, 820, 2000, 270);
        // This caption is 540 high and starts 120 above its neighbours, so it has neither their
        // top nor their bottom. The workbook test needs that to show that captions overlapping in
        // height still land in one row.
        header.AddLabel("capEarnings", "Earnings", 4301, 700, 1800, 540);
        header.AddLine("HeaderLine", 1, 1150, 9360, 1150);
        Section& group = l.AddSection(BandKind::GroupHeader, "grpCatHead", 300);
        group.groupField = "Category";
        group.AddTextBox("txtClass", "Category", 1, 50, 3000, 270);
        Section& detail = l.AddSection(BandKind::Detail, "Detail", 270);
        detail.AddTextBox("Name", "Name", 1, 0, 2000, 270);
        detail.AddTextBox("City", "City", 2101, 0, 2000, 270);
        Control& money = detail.AddTextBox("Earnings", "Earnings", 4301, 0, 1800, 270);
        money.format = "$#,##0.00";
        money.align = Align::Right;
        Section& footer = l.AddSection(BandKind::PageFooter, "PageFooter", 630);
        footer.Add(Control::Kind::Picture, "Image1", 90, 0, 720, 630).picture = Brand::Logo();
        footer.AddLabel("Label5", "Page", 5130, 360, 630, 270);
        footer.Add(Control::Kind::PageNumber, "txtPageNumber", 5760, 360, 540, 270).format = "#,##0";
        footer.AddLabel("Label6", "of", 6300, 360, 360, 270);
        footer.Add(Control::Kind::PageCount, "txtPageCount", 6660, 360, 540, 270).format = "#,##0";
    };
    // The counter is shared through a pointer because the lambda is stored in the report and
    // outlives this scope. Capturing the pointer by value also lets the lambda count up without
    // being mutable.
    auto row = std::make_shared<int>(0);
    rpt->fetch = [row](Layout& l) {
        // 40 lines and two class headers take more than the first page's body.
        if (*row == 40) return false;
        ++*row;
        // Rows 1 to 20 are Open and 21 to 40 Youth, so the group changes once, within the first
        // page.
        l.SetField("Category", *row <= 20 ? "Open" : "Youth");
        // Row 1 alone carries markup characters and an amount with a thousands separator and
        // cents. The tests look for it to check escaping and number formats; the other names,
        // Rider2 to Rider40, tell the row number.
        l.SetField("Name", *row == 1 ? QStringLiteral("<b>O'Neil & Sons</b>") : QStringLiteral("Rider%1").arg(*row));
        l.SetField("City", "Lehi");
        l.SetField("Earnings", *row == 1 ? 1234.5 : double(*row));
        return true;
    };
    rpt->Run();
    // The local report ends here, while the shared pointer keeps the laid-out pages alive for the
    // caller.
    return rpt->Pages();
}

// Each test gets a temporary folder of its own, deleted with the fixture, so the checks on which
// files exist see nothing from another test.
class ReportOutput : public ::testing::Test {
protected:
    // A failed assertion here makes the test framework skip the test body, so no export runs
    // against an unusable folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Folder() const { return m_dir.path(); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReportOutput, PrintedPagesMakeOnePdfWithoutADialog)
{
    const auto doc = TwoPages();
    ASSERT_EQ(doc->Pages(), 2);
    for (const Page& page : doc->pages) {
        ASSERT_EQ(page.pictures.size(), 1u);
        // The footer stands at the bottom of the 12960 high printable area, and the picture keeps
        // its offset of 90, 0 within it: the expected top is 12960 - 630 = 12330.
        EXPECT_EQ(page.pictures[0].rect, QRect(90, 12960 - 630, 720, 630));
    }
    ASSERT_TRUE(Print(*doc, Folder(), "Standings").Ok);
    // Two pages must give one file, not two. The count also relies on the list of written files
    // being empty when the test starts; the later prints clear it first.
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString pdf = Printer::Written()[0];
    EXPECT_EQ(OutputFiles::PdfPages(pdf), 2);
    for (int page : {1, 2}) {
        const QString text = OutputFiles::PdfText(pdf, page);
        EXPECT_TRUE(text.contains("Season Standings")) << text.toStdString();
        // The footer's four boxes read as one phrase, whatever breaks the text reader puts between them.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page\\s+%1\\s+of\\s+2").arg(page)))) << text.toStdString();
    }
    EXPECT_TRUE(OutputFiles::PdfText(pdf, 1).contains("$1,234.50"));
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
    // A landscape report prints on paper turned on its side, its texts where they were placed.
    Document wide;
    // Built by hand, without a layout, in twips: 15840 x 12240 divided by 20 is the 792 x 612
    // points that pdfinfo must report below.
    wide.paper = QSize(15840, 12240);
    wide.pages.emplace_back();
    Text far;
    far.box = QRect(13401, 50, 700, 270);
    far.text = "Wide";
    wide.pages[0].texts.push_back(far);
    Printer::ClearWritten();
    ASSERT_TRUE(Print(wide, Folder(), "Wide").Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    // pdfinfo is an outside program and has to be on the path; if it can't start, waitForFinished
    // returns false and the test stops here.
    QProcess info;
    info.start("pdfinfo", {Printer::Written()[0]});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Page size:\\s+792 x 612")));
    EXPECT_EQ(OutputFiles::PdfTitle(Printer::Written()[0]).toStdString(), "Wide");
    const QString words = OutputFiles::PdfText(Printer::Written()[0], 1, true);
    // The raw string needs the delimiter re because the pattern itself contains a closing bracket
    // followed by a quote, which would end a plain raw string too early.
    const auto at = QRegularExpression(R"re(xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="[\d.]+">Wide<)re").match(words);
    ASSERT_TRUE(at.hasMatch()) << words.toStdString();
    // The box is measured from the margin, so 360 is added before turning twips into points: 13761
    // / 20 = 688.05, with 2 points allowed either way.
    EXPECT_NEAR(at.captured(1).toDouble(), (360 + 13401) / 20.0, 2); // points from the paper's left edge
    // Nothing laid out prints nothing.
    Printer::ClearWritten();
    // A document without pages counts as success, unlike in the exports, which refuse it with a
    // message.
    EXPECT_TRUE(Print(Document{}, Folder(), "Empty").Ok);
    EXPECT_TRUE(Printer::Written().isEmpty());
}

TEST_F(ReportOutput, TheHtmlFileHoldsEveryPageWithDataTextsEscaped)
{
    const auto doc = TwoPages();
    std::vector<std::pair<int, int>> progress;
    // The export takes a plain pointer, so doc has to stay in scope until it returns. The callback
    // gets the page number, counted from 1, and the total.
    const ActionResult done = ExportHtml(doc.get(), Folder(), "Standings", [&](int page, int pages) { progress.emplace_back(page, pages); });
    ASSERT_TRUE(done.Ok) << done.Message.toStdString();
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // Exactly one file is expected, so a picture saved beside the page would fail here.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{"Standings.html"});
    QFile file(QDir(Folder()).filePath("Standings.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character and can't fail; the strings looked for below are
    // plain ASCII, so they match whatever the other bytes are.
    const QString html = QString::fromLatin1(file.readAll());
    EXPECT_EQ(html.count("class=\"page\""), 2);
    EXPECT_EQ(html.count("<img "), 2); // the logo in each footer
    EXPECT_TRUE(html.contains(Html::Escaped("<b>O'Neil & Sons</b>")));
    EXPECT_FALSE(html.contains("<b>O'Neil"));
    // Reading the file back through a rich text document shows what a reader would see: the
    // escaped name has to come out as the literal characters again, not as bold text.
    QTextDocument shown;
    shown.setHtml(html);
    const QString text = shown.toPlainText();
    EXPECT_TRUE(text.contains("<b>O'Neil & Sons</b>"));
    EXPECT_TRUE(text.contains("Page")) << text.toStdString();
    EXPECT_TRUE(text.contains("Rider40"));
    EXPECT_LT(text.indexOf("Rider2"), text.indexOf("Rider40"));
}

TEST_F(ReportOutput, TheWorkbookHasTheHeaderOnceAndARowPerLine)
{
    const auto doc = TwoPages();
    std::vector<std::pair<int, int>> progress;
    ASSERT_TRUE(ExportXlsx(doc.get(), Folder(), "Standings", [&](int page, int pages) { progress.emplace_back(page, pages); }).Ok);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // Rows and columns count from 1. Rider n of the first class stands in row n + 3, below title,
    // captions and class; from Rider21 on it is n + 4, because the Youth row comes between.
    const OutputFiles::XlsxSheet sheet = OutputFiles::ReadXlsx(QDir(Folder()).filePath("Standings.xlsx"));
    // Columns by left edge: 1, 2101, 4301.
    EXPECT_EQ(sheet.At(1, 1), "Season Standings");
    EXPECT_EQ(sheet.At(2, 1), "Name"); // the two-line caption shares the captions' row
    EXPECT_EQ(sheet.At(2, 2), "City");
    EXPECT_EQ(sheet.At(2, 3), "Earnings");
    EXPECT_EQ(sheet.At(3, 1), "Open");
    EXPECT_EQ(sheet.At(4, 1), "<b>O'Neil & Sons</b>");
    EXPECT_EQ(sheet.At(4, 2), "Lehi");
    // The amount must be stored as a number with its format beside it, not as the text $1,234.50,
    // or a workbook could not add it up. The assertion also guards the use of the cell pointer two
    // lines down.
    ASSERT_TRUE(sheet.IsNumber(4, 3));
    EXPECT_EQ(sheet.At(4, 3), "1234.5");
    EXPECT_EQ(sheet.Cell(4, 3)->format, "$#,##0.00");
    EXPECT_EQ(sheet.At(23, 1), "Rider20");
    EXPECT_EQ(sheet.At(24, 1), "Youth");
    // 3 header rows, 2 classes and 40 lines; the second page's header and the footers stay out.
    EXPECT_EQ(sheet.At(44, 1), "Rider40");
    EXPECT_EQ(sheet.At(45, 1), "");
    for (int row = 1; row <= 44; ++row) EXPECT_NE(sheet.At(row, 1), "Page");
}

TEST_F(ReportOutput, AWorkbookPutsACaptionInTheColumnOfTheFieldUnderIt)
{
    // Fields Name 1-2001, Points 2101-2851, Earnings 2701-4501 (Points' step is shorter than its width).
    const struct Field {
        // Points is 750 wide but Earnings begins 600 after it, so the two overlap from 2701 to
        // 2851. Overlap alone therefore can't decide the column of a caption.
        int left, width;
        const char* text;
    } fields[] = {{1, 2000, "Ames"}, {2101, 750, "12"}, {2701, 1800, "$50.00"}};
    const struct Case {
        const char* what;
        int left, width;
        int column;                  // of the heading
        // Columns where the three fields must come out. They move when a heading needs a new
        // column to their left, as with the title from 1001 to 4001: it takes column 2 and pushes
        // Points and Earnings to 3 and 4.
        std::array<int, 3> fieldCols = {1, 2, 3};
    } cases[] = {
        {"a caption at its field's edge", 2101, 750, 2},
        {"a caption 50 to the right of its field", 2751, 1750, 3},
        {"a caption wider than its field, centred over it", 1951, 1050, 2},
        {"a caption 100 to the left of its field", 2001, 750, 2},
        {"a title over every field", 1, 4500, 1},
        {"a title over two fields", 1001, 3000, 2, {1, 3, 4}}, // a column of its own
        {"a note beside the fields", 6001, 1000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        Page& page = doc.pages.emplace_back();
        // A text's band is an index into this list, so 0 below means the page header and 1 the
        // detail. The boxes are in page coordinates, not relative to their band.
        page.bands = {{BandKind::PageHeader, 0, 600}, {BandKind::Detail, 600, 270}};
        Text heading;
        heading.box = QRect(c.left, 300, c.width, 270);
        heading.text = "Heading";
        heading.band = 0;
        page.texts.push_back(heading);
        for (const Field& f : fields) {
            Text t;
            t.box = QRect(f.left, 650, f.width, 270);
            t.text = f.text;
            t.band = 1;
            page.texts.push_back(t);
        }
        ASSERT_TRUE(ExportXlsx(&doc, Folder(), "Columns").Ok);
        const OutputFiles::XlsxSheet sheet = OutputFiles::ReadXlsx(QDir(Folder()).filePath("Columns.xlsx"));
        // Looking past the last expected column, 4, also catches a heading that is written twice
        // or pushed too far right.
        for (int col = 1; col <= 5; ++col) EXPECT_EQ(sheet.At(1, col), col == c.column ? "Heading" : "") << "column " << col;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sheet.At(2, c.fieldCols[i]), fields[i].text);
    }
}

TEST_F(ReportOutput, AnExportWithoutPagesOrFolderSaysWhyAndWritesNothing)
{
    const auto doc = TwoPages();
    const QString missing = QDir(Folder()).filePath("gone");
    struct Case {
        const Document* doc;
        QString folder;
        QString why;
    };
    // Has no pages, which must be refused with the same message as a null document. It is declared
    // before the loop because the cases hold its address.
    const Document none;
    for (const Case& c : {Case{nullptr, Folder(), "There is no report to export yet."},
                          Case{&none, Folder(), "There is no report to export yet."},
                          Case{doc.get(), missing, QStringLiteral("The folder %1 does not exist.").arg(missing)}}) {
        SCOPED_TRACE(c.why.toStdString());
        // Both exporters share one signature, so one loop covers them. Default arguments don't
        // apply through a function pointer, so the callback has to be passed.
        for (auto exporter : {&ExportHtml, &ExportXlsx}) {
            int reported = 0;
            const ActionResult result = exporter(c.doc, c.folder, "Draw", [&](int, int) { ++reported; });
            EXPECT_FALSE(result.Ok);
            EXPECT_EQ(result.Message, c.why);
            // The refusal must come before the first page is reported, so that a caller shows no
            // progress for an export that never began.
            EXPECT_EQ(reported, 0);
        }
    }
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
    // A missing folder is reported, not created.
    EXPECT_FALSE(QFileInfo::exists(missing));
}
