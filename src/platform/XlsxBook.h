#pragma once
// One .xlsx workbook with one worksheet, for the program's Excel outputs. Cells are counted from 1 as
// the screens count them; the file is written when the book is closed, replacing one already there.
// Texts are always string cells (one beginning with "=" too); times and amounts are numbers with a
// display format, so the sheet shows them as the page does and still adds them up.
#include "platform/ActionResult.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

class XlsxBook {
public:
    enum class Format {
        General,     // as the number is
        Thousandths, // "0.000": times, penalties, scores
        Money,       // "$#,##0.00;($#,##0.00)"
    };

    // The worksheet takes the name given, else the library's "Sheet1".
    explicit XlsxBook(const QString& path, const QString& sheetName = QString());
    ~XlsxBook(); // closes the book if Close was not called
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    QString Path() const { return m_path; }
    // Empty text leaves the cell empty.
    void SetText(int row, int col, const QString& text);
    void SetNumber(int row, int col, double value, Format format = Format::General);
    // A number in a format code of its own ("$#,##0.00", "#,##0"); an empty code is General.
    void SetNumber(int row, int col, double value, const QString& formatCode);
    // Fits each column to its longest text, writes the file and tells why when it could not.
    ActionResult Close();

private:
    void Note(int error); // keeps the first error
    void Widen(int col, int chars);
    lxw_format* Made(Format format);
    lxw_format* Made(const QString& code);

    QString m_path;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::array<lxw_format*, 3> m_formats{}; // by Format, made when first used
    std::vector<std::pair<QString, lxw_format*>> m_codes; // formats by code, made when first used
    std::vector<int> m_widths; // longest text of each column, characters
    int m_error = 0;
    bool m_closed = false;
};
