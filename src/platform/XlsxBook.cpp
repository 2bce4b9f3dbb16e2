/*
 * Builds a one-sheet workbook through libxlsxwriter and turns everything that went wrong on the
 * way into one result. The setters check a cell, write it and record how wide its column must be;
 * they return nothing, and a failure is only noted. Closing applies the recorded widths, has the
 * library write the file and reports the first noted failure. After that, or when no sheet could
 * be made, the setters do nothing.
 */
#include "platform/XlsxBook.h"

#include "platform/Values.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <xlsxwriter.h>

namespace {
constexpr double kMaxWidth = 255; // the widest column a worksheet allows
constexpr int kBadCell = -1;      // not one of the library's own error numbers

const char* FormatCode(XlsxBook::Format format)
{
    switch (format) {
    case XlsxBook::Format::Thousandths: return "0.000";
    case XlsxBook::Format::Money: return "$#,##0.00;($#,##0.00)";
    case XlsxBook::Format::General: break;
    }
    // A null code makes Made return a null format, which the library takes as the default cell
    // format.
    return nullptr;
}

// What the cell shows, for its column's width.
QString Shown(double value, XlsxBook::Format format)
{
    switch (format) {
    // Three decimals as in the sheet: 1.5 counts as "1.500", five characters.
    case XlsxBook::Format::Thousandths: return QString::number(value, 'f', 3);
    case XlsxBook::Format::Money: return Values::Money(value);
    case XlsxBook::Format::General: break;
    }
    return Values::NumberText(value);
}
} // namespace

XlsxBook::XlsxBook(const QString& path, const QString& sheetName) : m_path(path)
{
    m_book = workbook_new(QFile::encodeName(path).constData());
    const QByteArray name = sheetName.toUtf8();
    // A null name lets the library choose its default one.
    if (m_book) m_sheet = workbook_add_worksheet(m_book, name.isEmpty() ? nullptr : name.constData());
    if (!m_sheet) Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
}

// The result is dropped here, so a caller that wants to know the outcome has to call Close itself.
XlsxBook::~XlsxBook()
{
    if (!m_closed) Close();
}

void XlsxBook::Note(int error)
{
    // Later errors do not replace the first, which is the one Close explains.
    if (error != LXW_NO_ERROR && m_error == LXW_NO_ERROR) m_error = error;
}

void XlsxBook::Widen(int col, int chars)
{
    // Columns count from 1 but the vector from 0: column 3 on an empty vector grows it to three
    // zeros and uses index 2.
    if (static_cast<int>(m_widths.size()) < col) m_widths.resize(col, 0);
    m_widths[col - 1] = std::max(m_widths[col - 1], chars);
}

void XlsxBook::SetText(int row, int col, const QString& text)
{
    if (!m_sheet || m_closed) return;
    // Checked before the empty text below, so a cell outside the sheet is noted even when nothing
    // would be written. Past this line, subtracting 1 gives a valid index for the library.
    if (row < 1 || col < 1 || row > LXW_ROW_MAX || col > LXW_COL_MAX) return Note(kBadCell);
    if (text.isEmpty()) return;
    Note(worksheet_write_string(m_sheet, row - 1, static_cast<lxw_col_t>(col - 1), text.toUtf8().constData(), nullptr));
    Widen(col, static_cast<int>(text.size()));
}

lxw_format* XlsxBook::Made(Format format)
{
    const char* code = FormatCode(format);
    if (!code) return nullptr;
    // A reference into the array, so the assignment below also stores the format for the next
    // cell. The enum value is the index: a new Format needs a larger array.
    lxw_format*& made = m_formats[static_cast<std::size_t>(format)];
    if (!made) {
        made = workbook_add_format(m_book);
        if (made) format_set_num_format(made, code);
        else Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    return made;
}

void XlsxBook::SetNumber(int row, int col, double value, Format format)
{
    if (!m_sheet || m_closed) return;
    if (row < 1 || col < 1 || row > LXW_ROW_MAX || col > LXW_COL_MAX) return Note(kBadCell);
    Note(worksheet_write_number(m_sheet, row - 1, static_cast<lxw_col_t>(col - 1), value, Made(format)));
    Widen(col, static_cast<int>(Shown(value, format).size()));
}

lxw_format* XlsxBook::Made(const QString& code)
{
    if (code.isEmpty()) return nullptr;
    // One format object serves all cells with the same code. The workbook owns it, so these
    // pointers must not be used after Close.
    for (const auto& [known, format] : m_codes)
        if (known == code) return format;
    lxw_format* made = workbook_add_format(m_book);
    if (made) format_set_num_format(made, code.toUtf8().constData());
    else Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
    m_codes.emplace_back(code, made);
    return made;
}

void XlsxBook::SetNumber(int row, int col, double value, const QString& formatCode)
{
    if (!m_sheet || m_closed) return;
    if (row < 1 || col < 1 || row > LXW_ROW_MAX || col > LXW_COL_MAX) return Note(kBadCell);
    Note(worksheet_write_number(m_sheet, row - 1, static_cast<lxw_col_t>(col - 1), value, Made(formatCode)));
    Widen(col, static_cast<int>(Values::Formatted(value, formatCode).size()));
}

ActionResult XlsxBook::Close()
{
    if (m_closed) return ActionResult::Failed(QStringLiteral("The workbook %1 is already closed.").arg(QDir::toNativeSeparators(m_path)));
    // Set before any work, so the destructor does not close the book a second time, whatever the
    // result.
    m_closed = true;
    if (!m_book) return ActionResult::Failed(QStringLiteral("The workbook %1 could not be made.").arg(QDir::toNativeSeparators(m_path)));
    // A longest text of 11 characters gives a width of 13, and one of 300 is cut to 255. Columns
    // with no recorded text keep the default width. Without a sheet nothing was recorded, so the
    // loop does not touch the null pointer.
    for (int col = 0; col < static_cast<int>(m_widths.size()); ++col)
        if (m_widths[col] > 0)
            worksheet_set_column(m_sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                 std::min(kMaxWidth, m_widths[col] + 2.0), nullptr);
    const lxw_error closed = workbook_close(m_book);
    m_book = nullptr; // workbook_close frees it
    Note(closed);
    if (m_error == LXW_NO_ERROR) return ActionResult::Done();
    // A book missing a cell the library refused is not left behind as if it were whole.
    if (closed == LXW_NO_ERROR) QFile::remove(m_path);
    const QString why = m_error == kBadCell ? QStringLiteral("a cell outside the worksheet")
                                            : QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(m_error)));
    return ActionResult::Failed(QStringLiteral("The workbook %1 could not be written: %2").arg(QDir::toNativeSeparators(m_path), why));
}
