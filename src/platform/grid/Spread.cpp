#include "platform/grid/Spread.h"

#include "platform/grid/SpreadDelegate.h"
#include "platform/grid/SpreadModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace Grid {

// The table view of a grid; a second one, laid over the first, holds the frozen columns.
class SpreadView : public QTableView {
public:
    SpreadView(Spread* owner, bool frozen, QWidget* parent) : QTableView(parent), m_owner(owner), m_isFrozen(frozen)
    {
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                        | QAbstractItemView::AnyKeyPressed);
        setSelectionMode(QAbstractItemView::ContiguousSelection);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->setHighlightSections(false);
        verticalHeader()->setHighlightSections(false);
    }

protected:
    SpreadSheet& Shown() { return m_owner->SheetAt(m_owner->ActiveSheet()); }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QModelIndex index = indexAt(event->pos());
        m_pressed = index;
        if (event->button() == Qt::RightButton) {
            if (index.isValid())
                emit m_owner->RightClick(1, index.column() + 1, index.row() + 1, int(event->position().x()),
                                         int(event->position().y()));
            return;
        }
        QTableView::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && index.isValid()) emit m_owner->Click(index.column() + 1, index.row() + 1);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTableView::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton) return;
        const QModelIndex index = indexAt(event->pos());
        if (!index.isValid() || !m_pressed.isValid()) return;
        const int col = index.column() + 1, row = index.row() + 1;
        if (index != m_pressed) {
            emit m_owner->BlockSelected(m_pressed.column() + 1, m_pressed.row() + 1, col, row);
            return;
        }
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

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QModelIndex index = indexAt(event->pos());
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
        }
    }

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        QTableView::selectionChanged(selected, deselected);
        if (m_isFrozen || !selectionModel()) return;
        const QItemSelection all = selectionModel()->selection();
        if (all.isEmpty()) return;
        const QItemSelectionRange& r = all.first();
        Shown().SetSelection({r.left() + 1, r.top() + 1, r.right() + 1, r.bottom() + 1});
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

private:
    Spread* m_owner;
    bool m_isFrozen;
    QPersistentModelIndex m_pressed;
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
    m_frozen = new SpreadView(this, true, m_view);
    m_frozen->setObjectName(QStringLiteral("SpreadFrozenView"));
    m_frozen->setModel(m_model);
    m_frozen->setItemDelegate(new SpreadDelegate(m_model, m_frozen)); // a delegate serves one view
    m_frozen->setSelectionModel(m_view->selectionModel());
    m_frozen->verticalHeader()->hide();
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->hide();
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, m_view->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);

    m_tabs = new QTabBar(this);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->addTab(m_sheets.front()->Name());
    m_tabs->hide();
    connect(m_tabs, &QTabBar::currentChanged, this, &Spread::OnTabChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_tabs);

    connect(m_model, &SpreadModel::LayoutSyncNeeded, this, &Spread::ScheduleLayoutSync);
    for (auto* delegate : {m_delegate, static_cast<SpreadDelegate*>(m_frozen->itemDelegate())}) {
        connect(delegate, &SpreadDelegate::EditStarted, this, [this](int col, int row) { emit EditMode(col, row, 1, false); });
        connect(delegate, &SpreadDelegate::EditEnded, this, [this](int col, int row, bool changed) {
            if (changed) emit Change(col, row);
            emit EditMode(col, row, 0, changed);
        });
    }
    ShowSheet(1);
}

Spread::~Spread() { m_model->SetSheet(nullptr); }

QTableView* Spread::View() const
{
    if (m_syncPending) const_cast<Spread*>(this)->SyncLayout();
    return m_view;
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

int Spread::SheetByName(const QString& name) const
{
    for (int i = 0; i < SheetCount(); ++i)
        if (m_sheets[i]->Name() == name) return i + 1;
    return 0;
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
    if (on && m_syncPending) SyncLayout();
}

void Spread::ScheduleLayoutSync()
{
    if (m_syncPending) return;
    m_syncPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_syncPending && m_redraw) SyncLayout();
    });
}

void Spread::SyncLayout()
{
    m_syncPending = false;
    const SpreadSheet& sheet = *m_sheets[m_activeSheet - 1];
    QTableView* views[] = {m_view, m_frozen};
    for (QTableView* v : views) {
        v->horizontalHeader()->setVisible(!sheet.RowHidden(0));
        v->horizontalHeader()->setFixedHeight(int(sheet.RowHeightPixels(0) + 0.5));
        for (int c = 1; c <= sheet.MaxCols(); ++c) {
            const int w = int(sheet.ColWidthPixels(c) + 0.5);
            if (v->columnWidth(c - 1) != w) v->setColumnWidth(c - 1, w);
            const bool hidden = sheet.ColHidden(c) || (v == m_frozen && c > sheet.ColsFrozen());
            if (v->isColumnHidden(c - 1) != hidden) v->setColumnHidden(c - 1, hidden);
        }
        for (int r = 1; r <= sheet.MaxRows(); ++r) {
            const int h = int(sheet.RowHeightPixels(r) + 0.5);
            if (!sheet.RowHidden(r) && v->rowHeight(r - 1) != h) v->setRowHeight(r - 1, h);
            if (v->isRowHidden(r - 1) != sheet.RowHidden(r)) v->setRowHidden(r - 1, sheet.RowHidden(r));
        }
        v->clearSpans();
        for (const Span& s : sheet.Spans()) v->setSpan(s.row - 1, s.col - 1, s.rows, s.cols);
    }
    m_view->verticalHeader()->setVisible(!sheet.ColHidden(0));
    m_view->verticalHeader()->setFixedWidth(int(sheet.ColWidthPixels(0) + 0.5));
    SyncFrozen();
}

void Spread::SyncFrozen()
{
    const SpreadSheet& sheet = *m_sheets[m_activeSheet - 1];
    m_frozen->setVisible(sheet.ColsFrozen() > 0);
    PlaceFrozen();
}

void Spread::PlaceFrozen()
{
    if (!m_frozen || !m_view || m_sheets.empty() || m_frozen->isHidden()) return;
    const SpreadSheet& sheet = *m_sheets[m_activeSheet - 1];
    int width = 0;
    for (int c = 1; c <= sheet.ColsFrozen(); ++c) width += m_view->columnWidth(c - 1) * (m_view->isColumnHidden(c - 1) ? 0 : 1);
    const int left = (m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0) + m_view->frameWidth();
    const int height = m_view->viewport()->height()
        + (m_view->horizontalHeader()->isVisible() ? m_view->horizontalHeader()->height() : 0);
    m_frozen->setGeometry(left, m_view->frameWidth(), width, height);
}

void Spread::SetActiveCell(int col, int row)
{
    SpreadSheet& sheet = SheetAt(m_activeSheet);
    sheet.SetActiveCell(col, row);
    if (m_syncPending) SyncLayout();
    const QModelIndex index = m_model->index(row - 1, col - 1);
    if (index.isValid()) {
        m_view->setCurrentIndex(index);
        m_view->scrollTo(index);
    }
}

void Spread::ShowCell(int col, int row)
{
    if (m_syncPending) SyncLayout();
    const QModelIndex index = m_model->index(row - 1, col - 1);
    if (index.isValid()) m_view->scrollTo(index, QAbstractItemView::EnsureVisible);
}

QRect Spread::CellRect(int col, int row)
{
    if (m_syncPending) SyncLayout();
    const QModelIndex index = m_model->index(row - 1, col - 1);
    if (!index.isValid()) return {};
    QTableView* v = !m_frozen->isHidden() && col <= SheetAt(m_activeSheet).ColsFrozen() ? m_frozen : m_view;
    const QRect r = v->visualRect(index);
    if (r.isEmpty()) return {};
    return r.translated(v->viewport()->mapTo(this, QPoint(0, 0)));
}

int Spread::PrintSheet(QPrinter& printer)
{
    return Grid::PrintSheet(SheetAt(m_activeSheet), m_print, printer, m_currentPage);
}

PageLayout Spread::PrintLayout(QSizeF pageTwips) const
{
    return Paginate(*m_sheets[m_activeSheet - 1], m_print, pageTwips, m_currentPage);
}

} // namespace Grid
