#pragma once
// One sheet of the spreadsheet grid, usable without a widget: cells with text, hidden tag, kind and
// look; spans; row and column sizes; sorting; blocks of rows found by their tags; formulas.
// Row 0 is the column-header row and column 0 the row-header column; data starts at 1. Reads outside
// the sheet give empty values and writes outside it change nothing.
#include "platform/FilledPages.h"
#include "platform/grid/LongestTexts.h"
#include "platform/grid/RowMemory.h"
#include "platform/grid/SpreadTypes.h"
#include "platform/grid/TextWidths.h"

#include <QFont>
#include <QString>
#include <QVariant>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Grid {

class SheetObserver {
public:
    virtual ~SheetObserver() = default;
    virtual void CellsChanged(int col, int row, int col2, int row2) = 0; // inclusive, inside the sheet
    virtual void RowsInserted(int row, int count) = 0;
    virtual void RowsRemoved(int row, int count) = 0;
    virtual void SheetReset() = 0;     // anything else: counts, sort, columns moved
    virtual void LayoutChanged() = 0;  // sizes, hidden flags, spans, frozen rows and columns
};

struct Span {
    int col = 0, row = 0, cols = 1, rows = 1;
    bool operator==(const Span&) const = default;
};

struct SortKey {
    int col = 1;
    bool ascending = true;
};

// Consecutive rows that belong together, such as one entry's contestant rows.
struct RowBlock {
    int first = -1;
    int count = 0;
    bool IsValid() const { return first > 0 && count > 0; }
    int Last() const { return first + count - 1; }
};

class SpreadSheet {
public:
    explicit SpreadSheet(const QString& name = QString(), int maxCols = 500, int maxRows = 500);

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    int MaxRows() const { return static_cast<int>(m_rows.size()) - 1; }
    void SetMaxRows(int rows);      // 0 empties the sheet below the header row
    int MaxCols() const { return static_cast<int>(m_cols.size()) - 1; }
    void SetMaxCols(int cols);
    // Last row and column holding a text (headers not counted); 0 when none.
    int DataRowCnt() const;
    int DataColCnt() const;

    // Text is the shown text (numbers in their kind's form); Value the stored text as written.
    QString Text(int col, int row) const;
    QString Value(int col, int row) const;
    double Number(int col, int row) const;   // stored value read as a number; 0 when it is none
    void SetText(int col, int row, const QString& text);
    // Numbers, yes/no and dates become their stored text; a date cell stores a "M/d/yyyy" text as "yyyy-MM-dd".
    void SetValue(int col, int row, const QVariant& value);
    void SetNumber(int col, int row, double value);
    bool IsChecked(int col, int row) const;  // a check box's state: stored value read as a truth value

    // A drop-down cell's item: the one the user picked, else the first whose text is the cell's; -1 for none.
    int ComboIndex(int col, int row) const;
    void SetComboIndex(int col, int row, int index); // the item's text becomes the cell's; -1 clears it
    // A column of the cell's item (several-column lists; column 0 of a plain list is the item); empty for none.
    QString ComboColumnText(int col, int row, int column) const;

    // The hidden tag: a text that the screens read back as a number (trimmed, leading number, empty = 0).
    QString Tag(int col, int row) const;
    qint64 TagValue(int col, int row) const;
    void SetTag(int col, int row, const QString& tag);
    void SetTag(int col, int row, qint64 tag);

    // Formulas ("((B1*B3)-(B1*D2))*B2", "SUM(B11:B20)"); their cells take the result while AutoCalc is on.
    QString Formula(int col, int row) const;
    void SetFormula(int col, int row, const QString& formula);
    bool AutoCalc() const { return m_autoCalc; }
    void SetAutoCalc(bool on);
    void Recalc();

    // Look. Whole columns (row -1) become the column's default; whole rows apply to every column.
    void SetCellType(const Block& block, const CellTypePtr& type);
    const CellType& TypeOf(int col, int row) const;
    void SetBackColor(const Block& block, Bgr color);
    Bgr BackColor(int col, int row) const;
    void SetForeColor(const Block& block, Bgr color);
    Bgr ForeColor(int col, int row) const;
    // Both colours in one pass, as SetBackColor (when back is given) then SetForeColor would set them.
    void SetColors(const Block& block, std::optional<Bgr> back, Bgr fore);
    void SetFontSize(const Block& block, double points);
    double FontSize(int col, int row) const;
    void SetFontBold(const Block& block, bool bold);
    bool FontBold(int col, int row) const;
    void SetHAlign(const Block& block, HAlign align);
    HAlign HAlignOf(int col, int row) const;
    void SetVAlign(const Block& block, VAlign align);
    VAlign VAlignOf(int col, int row) const;
    // Solid edges, added to those the block's cells have (-1 bounds: the rows or columns there are now).
    // One colour per cell serves all its edges. They move with their cells.
    void SetCellBorder(const Block& block, int edges, Bgr color = kBlack);
    void ClearCellBorder(const Block& block);
    CellBorder BorderOf(int col, int row) const; // no edges when none were set
    QFont DefaultFont() const { return m_font; }
    void SetDefaultFont(const QFont& font);
    QFont FontOf(int col, int row) const;

    // A locked cell refuses editing while the sheet is protected (protection is on unless switched off).
    void SetLock(const Block& block, bool locked);
    bool Locked(int col, int row) const;
    bool Protect() const { return m_protect; }
    void SetProtect(bool on) { m_protect = on; }
    bool IsEditable(int col, int row) const; // inside the data area, not locked under protection, not static

    // Sizes: column widths in character units of the grid font, row heights in points; -1 is the default.
    double ColWidth(int col) const;
    void SetColWidth(int col, double chars);
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    double RowHeight(int row) const;
    double DefaultRowHeight() const; // of a row whose height is not set: by the grid font
    void SetRowHeight(int row, double points);
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    int ColsFrozen() const { return m_colsFrozen; }
    void SetColsFrozen(int cols);
    int RowsFrozen() const { return m_rowsFrozen; }
    void SetRowsFrozen(int rows);
    double MaxTextColWidth(int col) const;     // width in character units that fits the column's widest text
    // In pixels, the widest shown text of a column's data rows and its header's text (its widest word
    // when the header row wraps); a text spread over columns counts, in its first, what the others
    // leave it short. Measured among the column's longest texts by characters and kept until they change.
    double WidestTextPixels(int col) const;
    double HeaderTextPixels(int col) const;
    bool HeaderWraps() const; // the header row holds two lines or more
    // The same sizes in logical pixels (96 to the inch, 15 twips each); hidden ones count 0.
    double ColWidthPixels(int col) const;
    double RowHeightPixels(int row) const;
    static double PointPixels(double points) { return points * 4.0 / 3.0; } // 72 points to 96 pixels
    double CharWidthPixels() const; // the character unit: the grid font's average character width
    static double DefaultColWidth() { return 9.0; }

    // Rows move with everything they hold: texts, tags, kinds, colours.
    void InsertRows(int row, int count = 1);
    void DeleteRows(int row, int count = 1);

    // Spans: the top-left cell's content covers the rectangle.
    void AddCellSpan(int col, int row, int cols, int rows);
    const std::vector<Span>& Spans() const { return m_spans; }
    const Span* SpanAt(int col, int row) const; // the span covering the cell, or null

    // Stable sort of rows row..row2 by the keys, in the one order of platform/SortOrder.h (empty cells first).
    void Sort(int row, int row2, const std::vector<SortKey>& keys);

    // Active cell and selection; the selection is the first selected block (the active cell when none).
    int ActiveCol() const { return m_activeCol; }
    int ActiveRow() const { return m_activeRow; }
    void SetActiveCell(int col, int row);
    Block Selection() const;
    void SetSelection(const Block& block);
    int SelectedRow() const { return Selection().row; } // top row of the first selected block
    // Whether the user chose the active cell or selection (a click, a key, a header). The program's
    // SetActiveCell and SetSelection, and any change of the rows (count, insert, delete, sort), clear it:
    // a button that acts on a row acts only on one the user picked.
    bool Picked() const { return m_picked; }
    void PickCell(int col, int row);    // the user's choice of a cell, as the grid's view makes it
    void PickBlock(const Block& block); // the user's choice of a block (rows from the row header)
    void SetPicked(bool picked) { m_picked = picked; }

    void ClearRange(const Block& block, bool dataOnly = true); // texts and tags; with !dataOnly the look too

    // Blocks of rows by tag: the rows of one entry share its tag in the key column.
    int FindRowByTag(int col, qint64 tag, int fromRow = 1) const;  // -1 when no row has it
    RowBlock BlockAt(int col, int row) const;       // the run of rows around row sharing row's tag
    RowBlock FindBlock(int col, qint64 tag) const;  // first run of rows with that tag
    RowBlock NextBlock(int col, int afterRow) const; // next run after afterRow with a non-zero tag
    // Inserts count rows at row, tagging each with the given (column, tag) pairs; returns the block.
    RowBlock InsertBlock(int row, int count, const std::vector<std::pair<int, QString>>& tags);
    int RemoveBlock(int col, qint64 tag);           // deletes the first block with that tag; rows removed

    void SetObserver(SheetObserver* observer)
    {
        m_observer = observer;
        m_batched = false;
    }

    // While one is open, the cells' changes reach the observer as one notice over all they touched
    // (a view repaints once, not once a cell); any other notice sends it first.
    class Batch {
    public:
        explicit Batch(SpreadSheet& sheet) : m_sheet(sheet) { ++sheet.m_batches; }
        ~Batch()
        {
            if (--m_sheet.m_batches == 0) m_sheet.FlushBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SpreadSheet& m_sheet;
    };

private:
    struct Style {
        CellTypePtr type;
        Bgr back = -1, fore = -1;
        float fontSize = 0;
        qint8 bold = -1, locked = -1;
        HAlign h = HAlign::Default;
        VAlign v = VAlign::Default;
    };
    // A cell's own style and border. A large sheet has a handful of looks over its many cells, so each
    // is kept once in the sheet and a cell holds its number.
    struct CellLook : Style {
        quint32 border = 0; // Edge bits in the low 4, the BGR colour above them
        bool operator==(const CellLook& o) const;
    };
    struct LookHash {
        std::size_t operator()(const CellLook& look) const;
    };
    // A large sheet has hundreds of thousands of cells: each takes 40 bytes. Its tag is kept as a
    // number when it is a whole number's own text (ids, indexes, kinds), so setting one and finding
    // rows by it build no texts; what few cells hold (a formula, another tag, a picked item) sits
    // behind one pointer.
    class Cell {
    public:
        Cell() = default;
        Cell(const Cell& o) : text(o.text), look(o.look), m_tag(o.m_tag), m_rare(o.m_rare ? std::make_unique<Rare>(*o.m_rare) : nullptr) {}
        Cell(Cell&&) noexcept = default;
        Cell& operator=(const Cell& o)
        {
            if (this != &o) *this = Cell(o);
            return *this;
        }
        Cell& operator=(Cell&&) noexcept = default;

        QString Tag() const;
        qint64 TagValue() const;
        void SetTag(const QString& tag);
        void SetTag(qint64 tag);
        QString Formula() const { return m_rare ? m_rare->formula : QString(); }
        bool HasFormula() const { return m_rare && !m_rare->formula.isEmpty(); }
        void SetFormula(const QString& formula);
        int ComboIndex() const { return m_rare ? m_rare->comboIndex : -1; } // the item picked, kept apart from the text for lists with repeated texts
        void SetComboIndex(int index);
        void ClearData(); // text, tag and formula
        bool IsBlank() const { return text.isNull() && look == 0 && m_tag == kNoTag && !m_rare; } // as a new cell

        QString text;
        quint32 look = 0; // in m_looks; 0 has nothing set

    private:
        static constexpr qint32 kNoTag = std::numeric_limits<qint32>::min();
        struct Rare {
            QString formula, tag; // tag: one that is not kept as a number
            int comboIndex = -1;
        };
        Rare& Rares();
        void DropEmptyRare();
        qint32 m_tag = kNoTag;
        std::unique_ptr<Rare> m_rare;
    };
    struct Column : Style {
        double width = -1;
        bool hidden = false;
        mutable LongestTexts longest; // of the data rows
    };
    struct Row {
        std::vector<Cell, RowMemory::Allocator<Cell>> cells;
        double height = -1;
        bool hidden = false;
    };

    bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col <= MaxCols() && row <= MaxRows(); }
    const Cell* CellPtr(int col, int row) const;
    Cell* WritableCell(int col, int row);
    template <typename Apply, typename Clear> void ApplyStyle(const Block& block, Apply apply, Clear clear, bool measured = true);
    template <typename Change> void ChangeLooks(const Block& block, Change change);
    template <typename Change> auto Relook(Change change);
    const CellLook& LookOf(const Cell& cell) const { return m_looks[cell.look]; }
    quint32 LookId(const CellLook& look);
    void ForgetUnusedLooks();
    void Changed(int col, int row, int col2, int row2);
    void AfterValueChange();
    void SpansChanged();
    void RowsMoved() { ++m_rowMoves; } // rows inserted, removed or sorted: the kept texts' rows are old
    void ForgetMeasures();                          // after a change of look
    double Evaluate(int col, int row, int depth) const;

    QString m_name;
    std::vector<Row, FilledPages::Allocator<Row>> m_rows; // index = row number; 0 is the column-header row
    std::vector<Column> m_cols;  // index = column number; 0 is the row-header column
    Style m_default;
    std::vector<CellLook> m_looks;                          // 0 is the look of a cell given none
    std::unordered_map<CellLook, quint32, LookHash> m_lookIds; // each look's place in m_looks
    std::size_t m_looksSwept = 0;                           // looks kept after the last sweep
    QFont m_font;
    mutable double m_charWidth = -1; // of m_font, measured on first use
    mutable TextWidths m_widths;     // in m_font
    std::vector<Span> m_spans;
    // Row -> the spans covering it; rebuilt when spans change, kept as rows are inserted.
    struct SpanRow {
        std::vector<int, RowMemory::Allocator<int>> spans;
        int end = 0; // no span of the row reaches column end; a span added there needs no look at the others
    };
    mutable std::vector<SpanRow, FilledPages::Allocator<SpanRow>> m_spanIndex;
    mutable bool m_spanIndexDirty = true;
    void EnsureSpanIndex() const;
    SpanRow& SpanIndexRow(int row) const; // grows the index to the row
    void IndexSpan(int row, int span) const;
    bool m_protect = true;
    bool m_autoCalc = true;
    int m_formulaCount = 0;
    int m_colsFrozen = 0;
    int m_rowsFrozen = 0;
    int m_activeCol = 1, m_activeRow = 1;
    bool m_picked = false;
    unsigned m_rowMoves = 0;
    Block m_selection{0, 0, 0, 0};
    SheetObserver* m_observer = nullptr;
    int m_batches = 0;
    bool m_batched = false;
    Block m_batchedCells;
    void FlushBatch();
    SheetObserver* Notified(); // the observer, told first of the batched cells
};

} // namespace Grid
