/*
 * Draws the preview's toolbar into a one-row sheet and turns clicks on its cells into calls on the
 * Host. The first Form_Activate builds the row and sets the starting zoom; later ones only refresh
 * it. A button's state lives in the sheet itself: UpdateButtons locks or unlocks Next and Previous
 * from the page position, and fpSpread1_Click asks the sheet whether the cell may act. Queries on
 * the Host fall back to 1 when a callback is empty, and actions are skipped.
 */
#include "entry/frmPreview1Logic.h"

#include "platform/grid/PreviewZoom.h"
#include "platform/grid/SpreadSheet.h"

#include <QFont>
#include <algorithm>

namespace {

constexpr Grid::Bgr kGrey = 0xC0C0C0;
constexpr Grid::Bgr kDisabledText = 0x808080;

struct ButtonDef {
    int col;
    const char* caption;
    const char* stem;
    int align; // Next's picture stands right of its caption
};
// The one list of buttons: SetupToolbar draws from it, and ButtonAt uses it to tell a button from
// a gap or the page text.
const ButtonDef kButtons[] = {
    {frmPreview1Logic::ColNext, "Next", "RIGHT", 2},       {frmPreview1Logic::ColPrevious, "Previous", "LEFT", 3},
    {frmPreview1Logic::ColZoom, "Zoom", "ZOOM", 3},        {frmPreview1Logic::ColPrint, "Print", "PRINT", 3},
    {frmPreview1Logic::ColSetup, "Setup", "SETUP", 3},     {frmPreview1Logic::ColClose, "Close", "CLOSE", 3},
};

const ButtonDef* ButtonAt(int col)
{
    for (const ButtonDef& b : kButtons)
        if (b.col == col) return &b;
    // Callers take null to mean that the column holds no button, and do nothing.
    return nullptr;
}

} // namespace

frmPreview1Logic::frmPreview1Logic(Grid::SpreadSheet& fpSpread1, Host host) : m_bar(fpSpread1), m_host(std::move(host)) {}

void frmPreview1Logic::Form_Activate()
{
    if (m_activated) {
        PageChange();
        return;
    }
    // Set before the work below, because PageChange drops reports that arrive while this is false.
    m_activated = true;
    SetupToolbar();
    DisableButton(ColPrevious, QStringLiteral("LEFT"));
    // Done on the first activation only, so a zoom picked later in the page setup survives the
    // Form_Activate that follows it.
    Module1::SetPreviewZoom(2);
    UpdatePageCount();
    UpdateButtons();
}

void frmPreview1Logic::SetupToolbar()
{
    using Grid::Block;
    m_bar.SetMaxRows(1);
    m_bar.SetMaxCols(kToolbarCols);
    m_bar.SetRowHeight(1, 15);
    m_bar.SetColHidden(0, true);
    m_bar.SetRowHidden(0, true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8);
    font.setBold(false);
    m_bar.SetDefaultFont(font);
    // The whole row becomes locked plain text first, and the loop below then turns single cells
    // into open buttons. In the other order the row settings would wipe out the buttons.
    m_bar.SetCellType(Block::Row(1), Grid::CellType::StaticText());
    m_bar.SetBackColor(Block::Row(1), kGrey);
    m_bar.SetForeColor(Block::Row(1), Grid::kBlack);
    m_bar.SetLock(Block::Row(1), true);
    for (int col = 1; col <= kToolbarCols; col += 2) m_bar.SetColWidth(col, 0.3);
    m_bar.SetColWidth(ColPageText, 15);
    for (const ButtonDef& b : kButtons) {
        m_bar.SetColWidth(b.col, 12);
        const QString stem = QLatin1String(b.stem);
        m_bar.SetCellType(Block::Cell(b.col, 1),
                          Grid::CellType::Button(QLatin1String(b.caption), m_host.Picture ? m_host.Picture(stem, false) : QPixmap(),
                                                 b.align));
        m_bar.SetLock(Block::Cell(b.col, 1), false);
    }
}

void frmPreview1Logic::DisableButton(int Col, const QString& bitmapdirection)
{
    const ButtonDef* b = ButtonAt(Col);
    if (!b) return;
    const Grid::Block cell = Grid::Block::Cell(Col, 1);
    // The lock is what stops the button, through the IsEditable test in fpSpread1_Click; the grey
    // text and picture only show it.
    m_bar.SetLock(cell, true);
    m_bar.SetForeColor(cell, kDisabledText);
    m_bar.SetProtect(true);
    m_bar.SetCellType(cell, Grid::CellType::Button(QLatin1String(b->caption),
                                                   m_host.Picture ? m_host.Picture(bitmapdirection, true) : QPixmap(), b->align));
}

void frmPreview1Logic::EnableButton(int Col, const QString& bitmapdirection)
{
    const ButtonDef* b = ButtonAt(Col);
    if (!b) return;
    const Grid::Block cell = Grid::Block::Cell(Col, 1);
    m_bar.SetLock(cell, false);
    m_bar.SetForeColor(cell, Grid::kBlack);
    m_bar.SetProtect(false);
    m_bar.SetCellType(cell, Grid::CellType::Button(QLatin1String(b->caption),
                                                   m_host.Picture ? m_host.Picture(bitmapdirection, false) : QPixmap(), b->align));
}

void frmPreview1Logic::UpdatePageCount()
{
    const int page = m_host.PageCurrent ? m_host.PageCurrent() : 1;
    const int count = m_host.PageCount ? m_host.PageCount() : 1;
    m_bar.SetText(ColPageText, 1, QStringLiteral("Page %1 of %2").arg(page).arg(count));
}

void frmPreview1Logic::PageChange()
{
    // Until the first activation there is no toolbar to update.
    if (!m_activated) return;
    UpdatePageCount();
    UpdateButtons();
}

void frmPreview1Logic::UpdateButtons()
{
    const int page = m_host.PageCurrent ? m_host.PageCurrent() : 1;
    // Counted as at least one page, so that a step of this size always moves.
    const int shown = m_host.PagesPerScreen ? std::max(1, m_host.PagesPerScreen()) : 1;
    const int count = m_host.PageCount ? m_host.PageCount() : 1;
    // The last page on screen is page + shown - 1. With two pages shown from page 3, that is 4:
    // Next is off if there are 4 pages and on if there are 5.
    const bool next = page + shown - 1 < count;
    const bool previous = page > 1;
    // Protection is one switch for the whole row: enable first, so that a disabled button stays locked.
    if (next) EnableButton(ColNext, QStringLiteral("RIGHT"));
    if (previous) EnableButton(ColPrevious, QStringLiteral("LEFT"));
    if (!next) DisableButton(ColNext, QStringLiteral("RIGHT"));
    if (!previous) DisableButton(ColPrevious, QStringLiteral("LEFT"));
}

void frmPreview1Logic::fpSpread1_Click(int col, int row)
{
    m_bar.SetActiveCell(col, row);
    // Gaps, the page text and locked buttons end here; the active cell has moved by then all the
    // same.
    if (row != 1 || !ButtonAt(col) || !m_bar.IsEditable(col, row)) return;
    const int page = m_host.PageCurrent ? m_host.PageCurrent() : 1;
    const int shown = m_host.PagesPerScreen ? std::max(1, m_host.PagesPerScreen()) : 1;
    switch (col) {
    case ColNext:
        // Steps by a whole screen, from page 1 to 3 when two are shown. The Host holds the target
        // to the existing pages.
        if (m_host.SetPageCurrent) m_host.SetPageCurrent(page + shown);
        UpdateButtons();
        break;
    case ColPrevious:
        // A step back that would pass the start stops at page 1: from page 2 with three shown, 2 -
        // 3 = -1 becomes 1.
        if (page > 1 && m_host.SetPageCurrent) m_host.SetPageCurrent(std::max(1, page - shown));
        UpdateButtons();
        break;
    case ColZoom:
        if (m_host.SetZoomState) m_host.SetZoomState(3);
        break;
    case ColPrint:
        if (m_host.ShowPrintDlg) m_host.ShowPrintDlg();
        // The toolbar is already built, so this only brings the page text, Next and Previous up to
        // date after the dialog.
        Form_Activate();
        break;
    case ColSetup:
        if (m_host.ShowPageSetup) m_host.ShowPageSetup();
        Form_Activate();
        break;
    case ColClose:
        if (m_host.Close) m_host.Close();
        break;
    }
}
