#pragma once
// The spreadsheet grid control: named sheets (one shown, another may be addressed), events of the
// screens' grids, its own print. Cells are read and written through Sheet(), the addressed sheet.
// Rows and columns count from 1; the screens' event numbers are the same.
#include "platform/grid/SheetBook.h"
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"

#include <QWidget>
#include <memory>
#include <vector>

class QPrinter;
class QTabBar;
class QTableView;

namespace Grid {

class SpreadModel;
class SpreadDelegate;
class SpreadView;

class Spread : public QWidget, public SheetBook {
    Q_OBJECT
public:
    explicit Spread(QWidget* parent = nullptr, int maxCols = 500, int maxRows = 500);
    ~Spread() override;

    // Sheets, numbered from 1. A new grid has one sheet named "Sheet1".
    int SheetCount() const override { return static_cast<int>(m_sheets.size()); }
    void SetSheetCount(int count) override;
    int SheetIndex() const { return m_sheet; }        // the addressed sheet
    void SetSheet(int sheet);                         // addresses a sheet; outside the count changes nothing
    SpreadSheet& Sheet() { return *m_sheets[m_sheet - 1]; }
    const SpreadSheet& Sheet() const { return *m_sheets[m_sheet - 1]; }
    SpreadSheet& SheetAt(int sheet) override;         // outside the count: the addressed sheet
    QString SheetName(int sheet) const override;
    void SetSheetName(int sheet, const QString& name) override;
    int ActiveSheet() const { return m_activeSheet; } // the shown sheet
    void SetActiveSheet(int sheet);                   // shows it; the sheet-changed event is for the user's choice

    // Repainting off while a grid is filled; switching it on shows everything at once.
    bool ReDraw() const { return m_redraw; }
    void SetReDraw(bool on);
    // Repainting off while it stands, back as it was when it goes: a view told of every inserted row
    // of a sheet filled in place spends longer on the telling than the fill does.
    class HeldReDraw {
    public:
        explicit HeldReDraw(Spread& grid) : m_grid(grid), m_was(grid.ReDraw()) { grid.SetReDraw(false); }
        ~HeldReDraw() { m_grid.SetReDraw(m_was); }
        HeldReDraw(const HeldReDraw&) = delete;
        HeldReDraw& operator=(const HeldReDraw&) = delete;

    private:
        Spread& m_grid;
        bool m_was;
    };
    void SetTextTips(bool on) { m_textTips = on; }
    // Return and Space on a cell that takes no typing are a click on it: a list whose click opens a row.
    // A button or check box cell is pressed as the mouse presses it.
    void SetKeysClick(bool on) { m_keysClick = on; }
    // The same keys as a double-click: a list whose double-click opens a row.
    void SetKeysDblClick(bool on) { m_keysDblClick = on; }

    // Gives the focus to the control before or after the grid in its window's Tab order (Ctrl+Tab and
    // Ctrl+Shift+Tab, also from a cell's open edit); false when there is none.
    bool LeaveGrid(bool forward);

    // The shown sheet's active cell in the view, scrolled into sight.
    void SetActiveCell(int col, int row);
    void ShowCell(int col, int row);
    void ShowSelection(); // the view marks the shown sheet's selection, as the program set it
    QRect CellRect(int col, int row);                 // in this widget's coordinates; empty when not shown
    // The width that shows every shown column whole beside the row headers and the scroll bar: the
    // least width of a grid of a few columns whose cells must all be in reach.
    int WholeWidth();

    PrintSettings& Print() { return m_print; }
    const PrintSettings& Print() const { return m_print; }
    // Prints the addressed sheet with the print settings; returns the pages printed.
    int PrintSheet(QPrinter& printer);
    // The same on the program's printer, or as a PDF in outputFolder when there is none.
    int PrintSheet(const QString& outputFolder, const QString& fileStem);
    PageLayout PrintLayout(QSizeF pageTwips) const;   // the pages that printing would give
    // The page that "current page" printing prints; the preview keeps it at the page it shows.
    int PrintCurrentPage() const { return m_currentPage; }
    void SetPrintCurrentPage(int page) { m_currentPage = std::max(1, page); }

    QTableView* View() const;

    // The grid scrolls: its sizes follow neither its columns nor its sheet tabs, so it never widens its window.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Click(int col, int row);
    void DblClick(int col, int row);
    void RightClick(int clickType, int col, int row, int x, int y);
    void EditMode(int col, int row, int mode, bool changeMade); // mode 1 when editing starts, 0 when it ends
    void Change(int col, int row);                              // the user changed a cell's text
    void ButtonClicked(int col, int row, int buttonDown);       // check box (its new state) or button cell
    void SheetChanged(int oldSheet, int newSheet);
    void BlockSelected(int col, int row, int col2, int row2);
    // The user moves the active cell away (click, arrow keys, tab); a handler sets *cancel to stay.
    void LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void ComboCloseUp(int col, int row, bool selChanged); // the user closed a drop-down's list
    void TextTipFetch(int col, int row, QString* tipText, bool* showTip);
    void LostFocus();

private:
    friend class SpreadView;
    SpreadView* AddOverlay(int freeze, const QString& name);
    void ConnectDelegate(SpreadDelegate* delegate);
    void ScheduleLayoutSync();
    void ScheduleWidthSync(); // a text changed: the columns may fit it anew
    void SyncPending();
    void SyncLayout();
    void SyncWidths();
    std::vector<int> ColumnWidths() const; // shown, in pixels, by column number
    void PlaceFrozen();
    int FrozenWidth() const;  // of the frozen columns in the view, in pixels
    int FrozenHeight() const; // of the frozen rows
    void ShowSheet(int sheet);
    void OnTabChanged(int index);

    std::vector<std::unique_ptr<SpreadSheet>> m_sheets;
    int m_sheet = 1, m_activeSheet = 1;
    int m_maxCols, m_maxRows;
    bool m_redraw = true;
    bool m_textTips = false;
    bool m_keysClick = false;
    bool m_keysDblClick = false;
    bool m_syncPending = false;
    bool m_widthsPending = false;
    int m_currentPage = 1;
    int m_userInput = 0; // inside a press, move or key of the user's on any of the views
    PrintSettings m_print;
    SpreadModel* m_model = nullptr;
    SpreadDelegate* m_delegate = nullptr;
    SpreadView* m_view = nullptr;
    SpreadView* m_frozen = nullptr;       // frozen columns, scrolled up and down with the grid
    SpreadView* m_frozenRows = nullptr;   // frozen rows, scrolled sideways with the grid
    SpreadView* m_frozenCorner = nullptr; // where both meet
    QTabBar* m_tabs = nullptr;
};

// A window's grid of that many columns and no rows yet, named, and at least that size on screen.
Spread* NamedGrid(const char* name, int cols, QSize least);

} // namespace Grid
