#pragma once
// Shared vocabulary of the spreadsheet grid: colours in the stored BGR form, cell blocks and cell kinds.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Grid {

// Colours are BGR integers (&H00BBGGRR&), as the screens and the settings row hold them.
using Bgr = qint64;
constexpr Bgr kWhite = 0xFFFFFF;
constexpr Bgr kBlack = 0x000000;
constexpr Bgr RGB(int r, int g, int b) { return (Bgr(b & 0xFF) << 16) | (Bgr(g & 0xFF) << 8) | Bgr(r & 0xFF); }
inline QColor ToQColor(Bgr bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// A rectangle of cells, inclusive. -1 as a column (or row) bound means every column (or row):
// Block::Col(3) is all of column 3, Block::Row(5) all of row 5, Block::All() the whole sheet.
struct Block {
    int col = -1, row = -1, col2 = -1, row2 = -1;
    static Block Cell(int c, int r) { return {c, r, c, r}; }
    static Block Cols(int c, int c2) { return {c, -1, c2, -1}; }
    static Block Col(int c) { return {c, -1, c, -1}; }
    static Block Rows(int r, int r2) { return {-1, r, -1, r2}; }
    static Block Row(int r) { return {-1, r, -1, r}; }
    static Block All() { return {-1, -1, -1, -1}; }
    bool operator==(const Block&) const = default;
};

// Solid edges drawn on a cell's sides, over the grid lines; combined as bits (Edge::Left | Edge::Bottom).
namespace Edge {
constexpr int Left = 1, Top = 2, Right = 4, Bottom = 8;
} // namespace Edge
struct CellBorder {
    int edges = 0;
    Bgr color = kBlack;
    bool operator==(const CellBorder&) const = default;
};

enum class CellKind { Edit, StaticText, Integer, Number, Currency, Percent, Date, ComboBox, CheckBox, Button, Picture };
// One byte each: every cell of a sheet holds both.
enum class HAlign : qint8 { Default, Left, Center, Right };
enum class VAlign : qint8 { Default, Top, Center, Bottom };

// What a cell is and how it edits; shared between the cells of a block (set once, held by pointer).
struct CellType {
    CellKind kind = CellKind::Edit;
    int maxLength = 0;            // Edit and editable combo: 0 for no limit
    int decimals = 0;             // Number, Currency, Percent
    double min = -1e300, max = 1e300;
    QStringList items;            // ComboBox: the text each item puts into the cell
    std::vector<QStringList> columns; // ComboBox with several columns: every column of each item
    int shownColumn = 0;          // the column of those that is the cell's text
    bool editable = false;        // ComboBox: typing allowed besides the list
    QString caption;              // Button text, or the text beside a check box
    QPixmap picture;              // Button or Picture
    int pictureAlign = 0;         // Button: 2 puts the picture right of the caption, anything else left of it
    bool wrap = false;            // the text breaks at words inside its cell instead of widening the column

    bool IsNumeric() const
    {
        return kind == CellKind::Integer || kind == CellKind::Number || kind == CellKind::Currency
            || kind == CellKind::Percent;
    }
    // Kinds the user types into (an editor opens); check boxes and buttons act on a click instead.
    bool IsTyped() const
    {
        return kind == CellKind::Edit || kind == CellKind::ComboBox || kind == CellKind::Date || IsNumeric();
    }

    static std::shared_ptr<const CellType> Edit(int maxLength = 0);
    static std::shared_ptr<const CellType> StaticText();
    // Static text of several lines, wrapped at words to its cell's width, on screen as in print.
    static std::shared_ptr<const CellType> WrappedText();
    static std::shared_ptr<const CellType> Integer(double min = -1e300, double max = 1e300);
    static std::shared_ptr<const CellType> Number(int decimals, double min = -1e300, double max = 1e300);
    static std::shared_ptr<const CellType> Currency(int decimals = 2, double min = -99999999.99, double max = 99999999.99);
    static std::shared_ptr<const CellType> Percent(int decimals = 0, double min = -1e300, double max = 1e300);
    // Shown and typed as "M/d/yyyy", stored as "yyyy-MM-dd".
    static std::shared_ptr<const CellType> Date();
    // The list as the screens hand it over: items each followed by a tab ("A\tB\t").
    static std::shared_ptr<const CellType> ComboBox(const QString& tabbedList, bool editable = false, int maxLength = 0);
    // Items of several columns, each item's columns separated by tabs ("Fall Show\t9/1/2024\t12");
    // the drop-down shows every column, the cell takes shownColumn.
    static std::shared_ptr<const CellType> ComboBoxColumns(const QStringList& tabbedItems, int shownColumn = 0,
                                                           bool editable = false, int maxLength = 0);
    static std::shared_ptr<const CellType> CheckBox(const QString& caption = QString());
    static std::shared_ptr<const CellType> Button(const QString& caption, const QPixmap& picture = QPixmap(), int pictureAlign = 0);
    static std::shared_ptr<const CellType> Picture(const QPixmap& picture);
};
using CellTypePtr = std::shared_ptr<const CellType>;

// Leading-sign number out of a shown number text: "$1,234.50" -> 1234.5, "($5.00)" -> -5, "10%" -> 10.
// ok is false when the text is not a number in any of these forms.
double ParseNumber(const QString& text, bool* ok = nullptr);
// A date cell's entry, "M/d/yyyy" (or the stored form), as stored: "yyyy-MM-dd"; empty stays empty.
// ok is false when the text is no date; the text then comes back unchanged.
QString DateToStore(const QString& text, bool* ok = nullptr);
// The shown text of a stored value under a cell kind (numbers by their decimals, money and dates in the fixed forms).
QString FormatValue(const CellType& type, const QString& raw);

} // namespace Grid
