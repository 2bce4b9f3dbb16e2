#include "platform/grid/Spread.h"

#include "platform/grid/CellEdges.h"
#include "platform/grid/CellLoop.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/GridKeys.h"
#include "platform/grid/SpreadDelegate.h"
#include "platform/grid/SpreadModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace Grid {

namespace {
enum Freeze { kNone = 0, kCols = 1, kRows = 2 };

// A grid's header. Its size across comes from the sheet (fixed), and then its size hint is that size:
// Qt's own measures the captions of up to 200 sections after every reset of the grid, only for the
// view to clamp it to the fixed size. A page's grids are reset many times while it is built.
class SheetHeader : public QHeaderView {
public:
    SheetHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        setSectionsClickable(true); // as the view's own headers are
    }

    QSize sizeHint() const override
    {
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth()) return {minimumWidth(), defaultSectionSize()};
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight()) return {defaultSectionSize(), minimumHeight()};
        return QHeaderView::sizeHint();
    }

    // What the captions ask for, whatever the fixed size.
    QSize CaptionsHint() const { return QHeaderView::sizeHint(); }
};
} // namespace

// The table view of a grid; views laid over it hold the frozen columns, the frozen rows and their corner.
class SpreadView : public QTableView {
public:
    SpreadView(Spread* owner, int freeze, QWidget* parent)
        : QTableView(parent), m_owner(owner), m_freeze(freeze), m_isFrozen(freeze != kNone)
    {
        setHorizontalHeader(new SheetHeader(Qt::Horizontal, this));
        setVerticalHeader(new SheetHeader(Qt::Vertical, this));
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                        | QAbstractItemView::AnyKeyPressed);
        setSelectionMode(QAbstractItemView::ContiguousSelection);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->setHighlightSections(false);
        verticalHeader()->setHighlightSections(false);
        // The view keeps its grid's room between cells but draws no lines: paintEvent fills them, one
        // rectangle a line, where Qt's pen walks them pixel by pixel.
        setGridStyle(Qt::NoPen);
        // A press on a row or column header is the user's pick of what it selected (the view's own
        // selection from the press runs first).
        auto picked = [this](int) { Shown().SetPicked(true); };
        connect(verticalHeader(), &QHeaderView::sectionPressed, this, picked);
        connect(verticalHeader(), &QHeaderView::sectionEntered, this, picked);
        connect(horizontalHeader(), &QHeaderView::sectionPressed, this, picked);
        connect(horizontalHeader(), &QHeaderView::sectionEntered, this, picked);
    }

    int FreezeKind() const { return m_freeze; }

    // The headers at the sizes the sheet gives them, the cells laid out beside them.
    void FixHeaders(const SpreadSheet& sheet)
    {
        const int height = int(sheet.RowHeightPixels(0) + 0.5), width = int(sheet.ColWidthPixels(0) + 0.5);
        bool changed = horizontalHeader()->minimumHeight() != height || horizontalHeader()->maximumHeight() != height;
        horizontalHeader()->setFixedHeight(height);
        if (m_freeze != kCols) {
            changed = changed || verticalHeader()->minimumWidth() != width || verticalHeader()->maximumWidth() != width;
            verticalHeader()->setFixedWidth(width);
        }
        if (changed) updateGeometries(); // the view does not see its header resized
        HoldTextColour(*horizontalHeader(), ToQColor(sheet.ForeColor(1, 0)));
        HoldTextColour(*verticalHeader(), ToQColor(sheet.ForeColor(0, 1)));
    }

    // A frozen row or column is always in sight, so reaching it scrolls nothing its way; any other cell is
    // brought out from under the frozen ones.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override
    {
        if (m_isFrozen || !index.isValid()) {
            QTableView::scrollTo(index, hint);
            return;
        }
        const SpreadSheet& sheet = Shown();
        QScrollBar* down = verticalScrollBar();
        QScrollBar* across = horizontalScrollBar();
        const int v = down->value(), h = across->value();
        QTableView::scrollTo(index, hint);
        if (index.row() < sheet.RowsFrozen()) down->setValue(v);
        else
            while (rowViewportPosition(index.row()) < m_owner->FrozenHeight() && down->value() > down->minimum())
                down->setValue(down->value() - 1);
        if (index.column() < sheet.ColsFrozen()) across->setValue(h);
        else
            while (columnViewportPosition(index.column()) < m_owner->FrozenWidth() && across->value() > across->minimum())
                across->setValue(across->value() - 1);
    }

protected:
    SpreadSheet& Shown() { return m_owner->SheetAt(m_owner->ActiveSheet()); }

    // Asks the screen before the user moves the active cell to another.
    bool LeaveAllowed(const QModelIndex& to)
    {
        const QModelIndex from = currentIndex();
        if (!to.isValid() || to == from) return true;
        const SpreadSheet& sheet = Shown();
        bool cancel = false;
        emit m_owner->LeaveCell(from.isValid() ? from.column() + 1 : sheet.ActiveCol(),
                                from.isValid() ? from.row() + 1 : sheet.ActiveRow(), to.column() + 1, to.row() + 1, &cancel);
        return !cancel;
    }

    // Every key that moves the cell comes through here: arrows, page keys, tab, also tab out of an editor.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex next = QTableView::moveCursor(action, modifiers);
        return LeaveAllowed(next) ? next : currentIndex();
    }

    // Tab moves between cells and stays in the grid, so a move is asked for once; Ctrl+Tab and
    // Ctrl+Shift+Tab leave the grid, which Qt's view would take as Tab.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (const int way = LeaveKey(*static_cast<QKeyEvent*>(event))) {
                m_owner->LeaveGrid(way > 0);
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && tabKeyNavigation()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                keyPressEvent(key);
                return true;
            }
        }
        return QTableView::event(event);
    }

    // Typing on a cell that does not edit would jump to a matching row unannounced; the grid does not search.
    void keyboardSearch(const QString&) override {}

    void mousePressEvent(QMouseEvent* event) override
    {
        const QModelIndex index = indexAt(event->pos());
        if (event->button() == Qt::LeftButton && !LeaveAllowed(index)) {
            m_pressed = QModelIndex();
            m_refused = index;
            return;
        }
        m_refused = QModelIndex();
        m_pressed = index;
        if (event->button() == Qt::RightButton) {
            if (index.isValid())
                emit m_owner->RightClick(1, index.column() + 1, index.row() + 1, int(event->position().x()),
                                         int(event->position().y()));
            return;
        }
        {
            const UserInput user(m_owner);
            QTableView::mousePressEvent(event);
        }
        if (event->button() == Qt::LeftButton && index.isValid()) {
            Shown().SetPicked(true); // also a click on the cell the program made current, which changes nothing
            emit m_owner->Click(index.column() + 1, index.row() + 1);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const UserInput user(m_owner);
        QTableView::mouseMoveEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const UserInput user(m_owner);
        if ((m_owner->m_keysClick || m_owner->m_keysDblClick) && KeyClicks(*event)) return;
        QTableView::keyPressEvent(event);
    }

    // Return or Space on a cell that opens no editor: the click the mouse would give it.
    bool KeyClicks(QKeyEvent& event)
    {
        const int key = event.key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || state() == EditingState)
            return false;
        const QModelIndex index = currentIndex();
        if (!index.isValid() || (index.flags() & Qt::ItemIsEditable)) return false;
        event.accept();
        const int col = index.column() + 1, row = index.row() + 1;
        if (m_owner->m_keysDblClick) {
            emit m_owner->DblClick(col, row);
            return true;
        }
        Shown().SetPicked(true);
        emit m_owner->Click(col, row);
        PressCell(col, row);
        return true;
    }

    // A check box or button cell pressed: by the mouse's release on it, or by a key.
    void PressCell(int col, int row)
    {
        SpreadSheet& sheet = Shown();
        const CellKind kind = sheet.TypeOf(col, row).kind;
        if (!sheet.IsEditable(col, row)) return;
        if (kind == CellKind::CheckBox) {
            const bool now = !sheet.IsChecked(col, row);
            sheet.SetText(col, row, now ? QStringLiteral("1") : QStringLiteral("0"));
            emit m_owner->ButtonClicked(col, row, now ? 1 : 0);
        } else if (kind == CellKind::Button) {
            emit m_owner->ButtonClicked(col, row, 0);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTableView::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton) return;
        const QModelIndex index = indexAt(event->pos());
        if (!index.isValid() || !m_pressed.isValid()) return;
        const int col = index.column() + 1, row = index.row() + 1;
        if (index != m_pressed) {
            // A handler that sets another selection (a drag that acts on each cell and then keeps the
            // first) is shown it, so the dragged block does not stay marked over what the drag did.
            const Block dragged = Shown().Selection();
            emit m_owner->BlockSelected(m_pressed.column() + 1, m_pressed.row() + 1, col, row);
            if (Shown().Selection() != dragged) m_owner->ShowSelection();
            return;
        }
        PressCell(col, row);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid() && index == m_refused) return; // its first click did not move there
        if (index.isValid()) emit m_owner->DblClick(index.column() + 1, index.row() + 1);
        QTableView::mouseDoubleClickEvent(event);
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QModelIndex index = indexAt(help->pos());
            QString tip;
            bool show = false;
            if (m_owner->m_textTips && index.isValid()) emit m_owner->TextTipFetch(index.column() + 1, index.row() + 1, &tip, &show);
            if (show && !tip.isEmpty()) QToolTip::showText(help->globalPos(), tip, this);
            else QToolTip::hideText();
            return true;
        }
        return QTableView::viewportEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QTableView::focusOutEvent(event);
        QWidget* now = QApplication::focusWidget();
        if (!now || !m_owner->isAncestorOf(now)) emit m_owner->LostFocus();
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTableView::currentChanged(current, previous);
        if (current.isValid()) {
            SpreadSheet& sheet = Shown();
            const Block selection = sheet.Selection();
            sheet.SetActiveCell(current.column() + 1, current.row() + 1);
            sheet.SetSelection(selection);
            sheet.SetPicked(m_owner->m_userInput > 0);
        }
    }

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        QTableView::selectionChanged(selected, deselected);
        if (m_isFrozen || !selectionModel()) return;
        const QItemSelection all = selectionModel()->selection();
        if (all.isEmpty()) return;
        const QItemSelectionRange& r = all.first();
        SpreadSheet& sheet = Shown();
        sheet.SetSelection({r.left() + 1, r.top() + 1, r.right() + 1, r.bottom() + 1});
        sheet.SetPicked(m_owner->m_userInput > 0);
    }

    // The grid's wheel scrolls the grid, also over the frozen rows.
    void wheelEvent(QWheelEvent* event) override
    {
        if (m_freeze & kRows) QCoreApplication::sendEvent(m_owner->m_view->viewport(), event);
        else QTableView::wheelEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTableView::resizeEvent(event);
        if (!m_isFrozen) m_owner->PlaceFrozen();
    }

    void updateGeometries() override
    {
        QTableView::updateGeometries();
        if (!m_isFrozen) m_owner->PlaceFrozen();
    }

    // Cell edges go over the grid lines, so a line down a column or under a row is unbroken.
    void paintEvent(QPaintEvent* event) override
    {
        const SpreadSheet& sheet = Shown();
        // The grid's own cell painting takes the grid's own walk; another delegate (a test's picture
        // of Qt's painting) and spans take Qt's.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        if (!qobject_cast<SpreadDelegate*>(itemDelegate()) || !sheet.Spans().empty() || state() == DraggingState
            || !PaintCells(*this, option, event->region()))
            QTableView::paintEvent(event);
        QAbstractItemModel* m = model();
        if (!m || m->rowCount() == 0 || m->columnCount() == 0) return;
        if (showGrid() && gridStyle() == Qt::NoPen) DrawGridLines(event->region());
        const QRect area = viewport()->rect();
        const int r1 = std::max(rowAt(area.top()), 0), c1 = std::max(columnAt(area.left()), 0);
        int r2 = rowAt(area.bottom()), c2 = columnAt(area.right());
        if (r2 < 0) r2 = m->rowCount() - 1;
        if (c2 < 0) c2 = m->columnCount() - 1;
        QPainter painter(viewport());
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                if (isRowHidden(r) || isColumnHidden(c)) continue;
                const CellBorder border = sheet.BorderOf(c + 1, r + 1);
                if (border.edges == 0) continue;
                const QRect cell = visualRect(m->index(r, c));
                DrawCellEdges(painter, QRectF(cell.adjusted(-1, -1, 0, 0)), border, 1);
            }
    }

private:
    // Qt's header puts each section's text colour into its copy of the palette as it paints the
    // section. Where the palette does not already hold that colour, the copy gets a key of its own,
    // and the style draws the section's face again instead of taking it from its cache. So the header
    // holds the colour its sections mostly ask for (the first one's); the text is drawn in the same.
    static void HoldTextColour(QHeaderView& header, const QColor& colour)
    {
        const QBrush brush(colour);
        QPalette palette = header.palette();
        bool held = true;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            held = held && palette.isBrushSet(group, QPalette::ButtonText) && palette.brush(group, QPalette::ButtonText) == brush;
        if (held) return;
        palette.setBrush(QPalette::ButtonText, brush);
        header.setPalette(palette);
    }

    // The lines Qt's view draws with a solid pen, at the same pixels: under each row and right of each
    // column within each painted rectangle, off the cells that spans cover, and at the top and left
    // when the style asks for them there without headers. Left to right only, as the grids are.
    void DrawGridLines(const QRegion& region)
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QColor color = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
        const QHeaderView* across = horizontalHeader();
        const QHeaderView* down = verticalHeader();
        QPainter painter(viewport());
        QRegion open = viewport()->rect();
        // Only the spans that reach into the rows and columns in view cover any of their lines.
        const QRect area = viewport()->rect();
        const int top = rowAt(area.top()), bottom = rowAt(area.bottom()), left = columnAt(area.left()), right = columnAt(area.right());
        for (const Span& s : Shown().Spans()) {
            if (s.cols <= 1 && s.rows <= 1) continue;
            if (s.row - 1 + s.rows - 1 < top || (bottom >= 0 && s.row - 1 > bottom)) continue;
            if (s.col - 1 + s.cols - 1 < left || (right >= 0 && s.col - 1 > right)) continue;
            open -= visualRect(model()->index(s.row - 1, s.col - 1));
        }
        if (open != QRegion(viewport()->rect())) painter.setClipRegion(open);
        const int lastX = across->length() - across->offset() - 1, lastY = down->length() - down->offset() - 1;
        const bool edgesWhenHidden = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
        for (QRect dirty : region) {
            dirty.setBottom(std::min(dirty.bottom(), lastY));
            dirty.setRight(std::min(dirty.right(), lastX));
            if (!dirty.isValid()) continue;
            int left = across->visualIndexAt(dirty.left()), right = across->visualIndexAt(dirty.right());
            int top = down->visualIndexAt(dirty.top()), bottom = down->visualIndexAt(dirty.bottom());
            if (left == -1) left = 0;
            if (right == -1) right = across->count() - 1;
            if (bottom == -1) bottom = down->count() - 1;
            if (top == -1 || top > bottom) continue;
            while (bottom > 0 && down->isSectionHidden(down->logicalIndex(bottom))) --bottom;
            for (int v = top; v <= bottom; ++v) {
                const int row = down->logicalIndex(v);
                if (down->isSectionHidden(row)) continue;
                painter.fillRect(QRect(dirty.left(), rowViewportPosition(row) + rowHeight(row) - 1, dirty.width(), 1), color);
            }
            for (int h = left; h <= right; ++h) {
                const int col = across->logicalIndex(h);
                if (across->isSectionHidden(col)) continue;
                painter.fillRect(QRect(columnViewportPosition(col) + columnWidth(col) - 1, dirty.top(), 1, dirty.height()), color);
            }
            if (edgesWhenHidden && across->isHidden()) {
                const int row = down->logicalIndex(top);
                if (!down->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
                    painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), color);
            }
            if (edgesWhenHidden && down->isHidden()) {
                const int col = across->logicalIndex(left);
                if (!across->isSectionHidden(col) && columnViewportPosition(col) == dirty.left())
                    painter.fillRect(QRect(dirty.left(), dirty.top(), 1, dirty.height()), color);
            }
        }
    }

    // The views share one selection model, so each view hears of a move the user made in another.
    struct UserInput {
        explicit UserInput(Spread* owner) : m_owner(owner) { ++m_owner->m_userInput; }
        ~UserInput() { --m_owner->m_userInput; }
        UserInput(const UserInput&) = delete;
        UserInput& operator=(const UserInput&) = delete;
        Spread* m_owner;
    };

    Spread* m_owner;
    int m_freeze;
    bool m_isFrozen;
    QPersistentModelIndex m_pressed;
    QPersistentModelIndex m_refused; // where a click was refused by the leave-cell handler
};

Spread::Spread(QWidget* parent, int maxCols, int maxRows) : QWidget(parent), m_maxCols(maxCols), m_maxRows(maxRows)
{
    m_sheets.push_back(std::make_unique<SpreadSheet>(QStringLiteral("Sheet1"), maxCols, maxRows));
    m_model = new SpreadModel(this);
    m_delegate = new SpreadDelegate(m_model, this);
    m_view = new SpreadView(this, false, this);
    m_view->setObjectName(QStringLiteral("SpreadView"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    ConnectDelegate(m_delegate);
    m_frozen = AddOverlay(kCols, QStringLiteral("SpreadFrozenView"));
    m_frozenRows = AddOverlay(kRows, QStringLiteral("SpreadFrozenRowsView"));
    m_frozenCorner = AddOverlay(kCols | kRows, QStringLiteral("SpreadFrozenCornerView"));

    m_tabs = new QTabBar(this);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setUsesScrollButtons(true); // many sheets do not widen the grid
    m_tabs->setExpanding(false);
    m_tabs->addTab(m_sheets.front()->Name());
    m_tabs->hide();
    connect(m_tabs, &QTabBar::currentChanged, this, &Spread::OnTabChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_tabs);

    connect(m_model, &SpreadModel::LayoutSyncNeeded, this, &Spread::ScheduleLayoutSync);
    connect(m_model, &SpreadModel::TextsChanged, this, &Spread::ScheduleWidthSync);
    for (SpreadView* v : {m_view, m_frozen, m_frozenRows, m_frozenCorner}) v->FixHeaders(*m_sheets.front());
    ShowSheet(1);
}

SpreadView* Spread::AddOverlay(int freeze, const QString& name)
{
    auto* v = new SpreadView(this, freeze, m_view);
    v->setObjectName(name);
    v->setModel(m_model);
    auto* delegate = new SpreadDelegate(m_model, v); // a delegate serves one view
    v->setItemDelegate(delegate);
    ConnectDelegate(delegate);
    v->setSelectionModel(m_view->selectionModel());
    if (freeze == kCols) v->verticalHeader()->hide();
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->hide();
    auto follow = [this](QScrollBar* mine, QScrollBar* grids) {
        connect(mine, &QScrollBar::valueChanged, grids, &QScrollBar::setValue);
        connect(grids, &QScrollBar::valueChanged, mine, &QScrollBar::setValue);
    };
    auto pin = [this](QScrollBar* bar) {
        connect(bar, &QScrollBar::valueChanged, this, [bar](int value) {
            if (value != bar->minimum()) bar->setValue(bar->minimum());
        });
    };
    if (freeze & kRows) {
        v->setAutoScroll(false); // the frozen rows stay where they are
        pin(v->verticalScrollBar());
    }
    if (freeze == kCols) follow(v->verticalScrollBar(), m_view->verticalScrollBar());
    if (freeze == kRows) follow(v->horizontalScrollBar(), m_view->horizontalScrollBar());
    if (freeze == (kCols | kRows)) pin(v->horizontalScrollBar());
    return v;
}

void Spread::ConnectDelegate(SpreadDelegate* delegate)
{
    connect(delegate, &SpreadDelegate::EditStarted, this, [this](int col, int row) { emit EditMode(col, row, 1, false); });
    connect(delegate, &SpreadDelegate::EditEnded, this, [this](int col, int row, bool changed) {
        if (changed) emit Change(col, row);
        emit EditMode(col, row, 0, changed);
    });
    connect(delegate, &SpreadDelegate::ComboCloseUp, this, &Spread::ComboCloseUp);
    connect(delegate, &SpreadDelegate::LeaveGrid, this, &Spread::LeaveGrid);
}

bool Spread::LeaveGrid(bool forward)
{
    // The window's focus chain from the grid on, past the grid's own views and editors; the test is
    // the one Qt's Tab applies.
    QWidget* top = window();
    for (QWidget* w = forward ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (isAncestorOf(w) || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (w->window() != top || !w->isVisibleTo(top) || !w->isEnabled()) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

Spread::~Spread()
{
    // An edit still open ends as the views go: its owner, part destroyed already, hears nothing.
    const QSignalBlocker quiet(this);
    m_model->SetSheet(nullptr);
    // The views go before the sheets: taking them down still lays out the frozen parts, which read
    // the sheets. With no corner view that layout does nothing.
    SpreadView* views[] = {m_frozenCorner, m_frozenRows, m_frozen, m_view};
    m_frozenCorner = m_frozenRows = m_frozen = nullptr;
    for (SpreadView* v : views) {
        if (v == m_view) m_view = nullptr;
        delete v;
    }
}

QTableView* Spread::View() const
{
    const_cast<Spread*>(this)->SyncPending();
    return m_view;
}

QSize Spread::sizeHint() const
{
    QSize size = m_view->sizeHint();
    if (!m_tabs->isHidden()) size.rheight() += m_tabs->sizeHint().height();
    return size;
}

QSize Spread::minimumSizeHint() const
{
    QSize size = m_view->minimumSizeHint();
    if (!m_tabs->isHidden()) size.rheight() += m_tabs->minimumSizeHint().height();
    return size;
}

void Spread::SetSheetCount(int count)
{
    count = std::max(1, count);
    while (SheetCount() < count) {
        const QString name = QStringLiteral("Sheet%1").arg(SheetCount() + 1);
        m_sheets.push_back(std::make_unique<SpreadSheet>(name, m_maxCols, m_maxRows));
        const QSignalBlocker block(m_tabs);
        m_tabs->addTab(name);
    }
    if (SheetCount() > count) {
        if (m_activeSheet > count) ShowSheet(1);
        const QSignalBlocker block(m_tabs);
        while (SheetCount() > count) {
            m_sheets.pop_back();
            m_tabs->removeTab(m_tabs->count() - 1);
        }
        m_sheet = std::min(m_sheet, count);
    }
    m_tabs->setVisible(SheetCount() > 1);
}

void Spread::SetSheet(int sheet)
{
    if (sheet >= 1 && sheet <= SheetCount()) m_sheet = sheet;
}

SpreadSheet& Spread::SheetAt(int sheet)
{
    return sheet >= 1 && sheet <= SheetCount() ? *m_sheets[sheet - 1] : Sheet();
}

QString Spread::SheetName(int sheet) const
{
    return sheet >= 1 && sheet <= SheetCount() ? m_sheets[sheet - 1]->Name() : QString();
}

void Spread::SetSheetName(int sheet, const QString& name)
{
    if (sheet < 1 || sheet > SheetCount()) return;
    m_sheets[sheet - 1]->SetName(name);
    m_tabs->setTabText(sheet - 1, name);
}

void Spread::SetActiveSheet(int sheet)
{
    if (sheet < 1 || sheet > SheetCount() || sheet == m_activeSheet) return;
    ShowSheet(sheet);
}

void Spread::ShowSheet(int sheet)
{
    m_activeSheet = sheet;
    m_model->SetSheet(m_sheets[sheet - 1].get());
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(sheet - 1);
}

void Spread::OnTabChanged(int index)
{
    const int old = m_activeSheet;
    if (index + 1 == old || index < 0) return;
    ShowSheet(index + 1);
    emit SheetChanged(old, index + 1);
}

void Spread::SetReDraw(bool on)
{
    m_redraw = on;
    m_model->SetSuspended(!on);
    m_view->setUpdatesEnabled(on);
    if (on) SyncPending();
}

void Spread::ScheduleLayoutSync()
{
    if (m_syncPending) return;
    m_syncPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_syncPending && m_redraw) SyncLayout();
    });
}

void Spread::ScheduleWidthSync()
{
    if (m_widthsPending || m_syncPending) return;
    m_widthsPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_widthsPending && m_redraw) SyncWidths();
    });
}

void Spread::SyncPending()
{
    if (m_syncPending) SyncLayout();
    else if (m_widthsPending) SyncWidths();
}

std::vector<int> Spread::ColumnWidths() const
{
    return ShownColWidths(*m_sheets[m_activeSheet - 1], *m_view);
}

void Spread::SyncWidths()
{
    m_widthsPending = false;
    const std::vector<int> widths = ColumnWidths();
    for (SpreadView* v : {m_view, m_frozen, m_frozenRows, m_frozenCorner}) {
        if (v->isHidden() && v != m_view) continue;
        for (int c = 1; c < int(widths.size()); ++c)
            if (v->columnWidth(c - 1) != widths[std::size_t(c)]) v->setColumnWidth(c - 1, widths[std::size_t(c)]);
    }
    PlaceFrozen();
}

void Spread::SyncLayout()
{
    m_syncPending = false;
    m_widthsPending = false;
    const SpreadSheet& sheet = *m_sheets[m_activeSheet - 1];
    const std::vector<int> widths = ColumnWidths();
    // A header row of one line keeps its texts on it (the columns fit them); a taller one wraps them.
    const bool wrap = sheet.HeaderWraps();
    m_frozen->setVisible(sheet.ColsFrozen() > 0);
    m_frozenRows->setVisible(sheet.RowsFrozen() > 0);
    m_frozenCorner->setVisible(sheet.ColsFrozen() > 0 && sheet.RowsFrozen() > 0);
    const bool rowHeaders = !sheet.ColHidden(0);
    for (SpreadView* v : {m_view, m_frozen, m_frozenRows, m_frozenCorner}) {
        if (v->isHidden() && v != m_view) continue; // synced when shown
        const int freeze = v->FreezeKind();
        v->horizontalHeader()->setVisible(!sheet.RowHidden(0));
        v->FixHeaders(sheet);
        v->horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | (wrap ? Qt::TextWordWrap : 0)));
        v->horizontalHeader()->setTextElideMode(wrap ? Qt::ElideNone : Qt::ElideRight);
        if (freeze != kCols) v->verticalHeader()->setVisible(rowHeaders);
        for (int c = 1; c <= sheet.MaxCols(); ++c) {
            const int w = widths[std::size_t(c)];
            if (v->columnWidth(c - 1) != w) v->setColumnWidth(c - 1, w);
            const bool hidden = sheet.ColHidden(c) || ((freeze & kCols) && c > sheet.ColsFrozen());
            if (v->isColumnHidden(c - 1) != hidden) v->setColumnHidden(c - 1, hidden);
        }
        // Rows below the frozen ones lie outside the frozen-row views; their sizes do not matter there.
        // Rows of the default height take it from the header, so only the others are sized one by one.
        const int rows = (freeze & kRows) ? sheet.RowsFrozen() : sheet.MaxRows();
        const int usual = int(SpreadSheet::PointPixels(sheet.DefaultRowHeight()) + 0.5);
        if (v->verticalHeader()->defaultSectionSize() != usual) v->verticalHeader()->setDefaultSectionSize(usual);
        for (int r = 1; r <= rows; ++r) {
            const int h = int(sheet.RowHeightPixels(r) + 0.5);
            if (!sheet.RowHidden(r) && v->rowHeight(r - 1) != h) v->setRowHeight(r - 1, h);
            if (v->isRowHidden(r - 1) != sheet.RowHidden(r)) v->setRowHidden(r - 1, sheet.RowHidden(r));
        }
        // A frozen view shows only its frozen columns or rows: spans wholly past them are not its own.
        v->clearSpans();
        for (const Span& s : sheet.Spans())
            if (!((freeze & kCols) && s.col > sheet.ColsFrozen()) && !((freeze & kRows) && s.row > sheet.RowsFrozen()))
                v->setSpan(s.row - 1, s.col - 1, s.rows, s.cols);
    }
    PlaceFrozen();
}

int Spread::FrozenWidth() const
{
    const SpreadSheet& sheet = *m_sheets[m_activeSheet - 1];
    int width = 0;
    for (int c = 1; c <= sheet.ColsFrozen(); ++c) width += m_view->isColumnHidden(c - 1) ? 0 : m_view->columnWidth(c - 1);
    return width;
}

int Spread::FrozenHeight() const
{
    const SpreadSheet& sheet = *m_sheets[m_activeSheet - 1];
    int height = 0;
    for (int r = 1; r <= sheet.RowsFrozen(); ++r) height += m_view->isRowHidden(r - 1) ? 0 : m_view->rowHeight(r - 1);
    return height;
}

void Spread::PlaceFrozen()
{
    if (!m_frozenCorner || !m_view || m_sheets.empty()) return;
    const int frame = m_view->frameWidth();
    const int rowHeader = m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0;
    const int colHeader = m_view->horizontalHeader()->isVisible() ? m_view->horizontalHeader()->height() : 0;
    const int width = FrozenWidth(), height = FrozenHeight();
    if (!m_frozen->isHidden())
        m_frozen->setGeometry(frame + rowHeader, frame, width, colHeader + m_view->viewport()->height());
    if (!m_frozenRows->isHidden())
        m_frozenRows->setGeometry(frame, frame, rowHeader + m_view->viewport()->width(), colHeader + height);
    if (!m_frozenCorner->isHidden()) m_frozenCorner->setGeometry(frame, frame, rowHeader + width, colHeader + height);
}

void Spread::SetActiveCell(int col, int row)
{
    const QScopedValueRollback program(m_userInput, 0); // also when a handler of the user's key calls it
    SpreadSheet& sheet = SheetAt(m_activeSheet);
    sheet.SetActiveCell(col, row);
    SyncPending();
    const QModelIndex index = m_model->index(row - 1, col - 1);
    if (index.isValid()) {
        m_view->setCurrentIndex(index);
        m_view->scrollTo(index);
    }
}

void Spread::ShowSelection()
{
    SyncPending();
    const Block b = SheetAt(m_activeSheet).Selection();
    const QModelIndex first = m_model->index(b.row - 1, b.col - 1), last = m_model->index(b.row2 - 1, b.col2 - 1);
    if (!first.isValid() || !last.isValid()) return;
    QItemSelectionModel* selection = m_view->selectionModel();
    selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void Spread::ShowCell(int col, int row)
{
    SyncPending();
    const QModelIndex index = m_model->index(row - 1, col - 1);
    if (index.isValid()) m_view->scrollTo(index, QAbstractItemView::EnsureVisible);
}

QRect Spread::CellRect(int col, int row)
{
    SyncPending();
    const QModelIndex index = m_model->index(row - 1, col - 1);
    if (!index.isValid()) return {};
    const SpreadSheet& sheet = SheetAt(m_activeSheet);
    const bool inCols = col <= sheet.ColsFrozen(), inRows = row <= sheet.RowsFrozen();
    QTableView* v = inCols && inRows ? m_frozenCorner : inRows ? m_frozenRows : inCols ? m_frozen : m_view;
    const QRect r = v->visualRect(index);
    if (r.isEmpty()) return {};
    return r.translated(v->viewport()->mapTo(this, QPoint(0, 0)));
}

int Spread::WholeWidth()
{
    SyncPending();
    int width = 2 * m_view->frameWidth() + m_view->verticalScrollBar()->sizeHint().width();
    if (!m_view->verticalHeader()->isHidden()) // not yet laid out while the grid is hidden
        width += std::max(m_view->verticalHeader()->width(), static_cast<SheetHeader*>(m_view->verticalHeader())->CaptionsHint().width());
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!m_view->isColumnHidden(c)) width += m_view->columnWidth(c);
    return width;
}

int Spread::PrintSheet(QPrinter& printer)
{
    return Grid::PrintSheet(SheetAt(m_activeSheet), m_print, printer, m_currentPage);
}

int Spread::PrintSheet(const QString& outputFolder, const QString& fileStem)
{
    return Grid::PrintSheet(SheetAt(m_activeSheet), m_print, outputFolder, fileStem, m_currentPage);
}

PageLayout Spread::PrintLayout(QSizeF pageTwips) const
{
    return Paginate(*m_sheets[m_activeSheet - 1], m_print, pageTwips, m_currentPage);
}

Spread* NamedGrid(const char* name, int cols, QSize least)
{
    auto* grid = new Spread(nullptr, cols, 0);
    grid->setObjectName(QLatin1String(name));
    grid->setMinimumSize(least);
    return grid;
}

} // namespace Grid
