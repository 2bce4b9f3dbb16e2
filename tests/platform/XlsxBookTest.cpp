// Workbook cells read back from a real .xlsx: the kind each value becomes and the format it shows in.
#include "platform/XlsxBook.h"
#include "support/OutputFiles.h"

#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

using Kind = OutputFiles::XlsxCell::Kind;

// The cases all go into one workbook, one row each in column 2, and are read back after it is
// closed. Both loops count rows from 1 in table order, so a new case only needs a new line and, if
// it writes a cell, a higher total at the end.
TEST(XlsxBook, NumbersKeepTheirFormatAndTextsStayStrings)
{
    // The part after the semicolon is for negative amounts: the cell stores -12 and shows
    // ($12.00).
    const QString money = QStringLiteral("$#,##0.00;($#,##0.00)");
    const struct {
        const char* what;
        std::function<void(XlsxBook&, int row)> write;
        // False means that the write must leave no cell at all, as an empty text does.
        bool cell;
        Kind kind;
        QString value;
        QString format;
    } cases[] = {
        {"a time shows 15.200", [](XlsxBook& b, int r) { b.SetNumber(r, 2, 15.2, XlsxBook::Format::Thousandths); }, true,
         Kind::Number, "15.2", "0.000"},
        {"a debt shows ($12.00)", [](XlsxBook& b, int r) { b.SetNumber(r, 2, -12, XlsxBook::Format::Money); }, true,
         Kind::Number, "-12", money},
        {"a plain number", [](XlsxBook& b, int r) { b.SetNumber(r, 2, 7); }, true, Kind::Number, "7", "General"},
        {"a formula's text", [](XlsxBook& b, int r) { b.SetText(r, 2, "=SUM(A1)"); }, true, Kind::Text, "=SUM(A1)", "General"},
        {"a text like a number", [](XlsxBook& b, int r) { b.SetText(r, 2, "0012"); }, true, Kind::Text, "0012", "General"},
        {"an accented name", [](XlsxBook& b, int r) { b.SetText(r, 2, QString::fromUtf8("Zo\u00eb")); }, true, Kind::Text,
         QString::fromUtf8("Zo\u00eb"), "General"},
        {"an empty text", [](XlsxBook& b, int r) { b.SetText(r, 2, ""); }, false, Kind::Text, "", ""},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("Results.xlsx");
    {
        XlsxBook book(file);
        int row = 1;
        for (const auto& c : cases) c.write(book, row++);
        // Close reports whether the file was written, and reading makes sense only after it
        // succeeds.
        const ActionResult closed = book.Close();
        ASSERT_TRUE(closed.Ok) << closed.Message.toStdString();
    }
    const OutputFiles::XlsxSheet sheet = OutputFiles::ReadXlsx(file);
    int row = 1;
    for (const auto& c : cases) {
        const OutputFiles::XlsxCell* cell = sheet.Cell(row++, 2);
        ASSERT_EQ(cell != nullptr, c.cell) << c.what;
        if (!cell) continue;
        EXPECT_EQ(cell->kind, c.kind) << c.what;
        EXPECT_FALSE(cell->formula) << c.what;
        // Numbers are compared as doubles because the file may spell 15.2 with more digits.
        if (c.kind == Kind::Number) EXPECT_DOUBLE_EQ(cell->value.toDouble(), c.value.toDouble()) << c.what;
        else EXPECT_EQ(cell->value, c.value) << c.what;
        EXPECT_EQ(cell->format, c.format) << c.what;
    }
    // Seven cases less the empty text leave six cells, so stray cells would show here.
    EXPECT_EQ(sheet.cells.size(), 6);
}
