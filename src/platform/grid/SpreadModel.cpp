/*
 * Shows a sheet to Qt's views as a table model. Qt counts rows and columns from 0, the sheet from
 * 1, with its row 0 and column 0 holding the headings that headerData serves. Changes in the sheet
 * arrive through the observer calls and go out as model signals, with LayoutSyncNeeded where sizes
 * or structure may differ. While suspended, those calls only mark the model dirty, and resuming
 * makes up for them with a single reset.
 */
#include "platform/grid/SpreadModel.h"

namespace Grid {

namespace {
// Without an explicit horizontal alignment, numbers go right and other content left.
Qt::Alignment ToQt(HAlign h, VAlign v, bool numeric)
{
    Qt::Alignment a;
    switch (h) {
    case HAlign::Left: a = Qt::AlignLeft; break;
    case HAlign::Center: a = Qt::AlignHCenter; break;
    case HAlign::Right: a = Qt::AlignRight; break;
    default: a = numeric ? Qt::AlignRight : Qt::AlignLeft;
    }
    switch (v) {
    case VAlign::Top: return a | Qt::AlignTop;
    case VAlign::Bottom: return a | Qt::AlignBottom;
    default: return a | Qt::AlignVCenter;
    }
}
} // namespace

SpreadModel::~SpreadModel()
{
    // The sheet is not owned, but it is used here, so it must still exist or have been detached
    // through SetSheet before it went.
    if (m_sheet) m_sheet->SetObserver(nullptr);
}

// Null is allowed and leaves an empty model. The old sheet is detached first so that it no longer
// reports to this model.
void SpreadModel::SetSheet(SpreadSheet* sheet)
{
    beginResetModel();
    if (m_sheet) m_sheet->SetObserver(nullptr);
    m_sheet = sheet;
    if (m_sheet) m_sheet->SetObserver(this);
    endResetModel();
    emit LayoutSyncNeeded();
}

void SpreadModel::SetSuspended(bool suspended)
{
    // A plain flag, not a count: after nested suspensions the first false already resumes.
    m_suspended = suspended;
    if (!suspended && m_dirty) {
        m_dirty = false;
        beginResetModel();
        endResetModel();
        emit LayoutSyncNeeded();
    }
}

int SpreadModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() || !m_sheet ? 0 : m_sheet->MaxRows();
}

int SpreadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_sheet ? 0 : m_sheet->MaxCols();
}

QVariant SpreadModel::data(const QModelIndex& index, int role) const
{
    if (!m_sheet || !index.isValid()) return {};
    const int col = index.column() + 1, row = index.row() + 1;
    const CellType& type = m_sheet->TypeOf(col, row);
    switch (role) {
    case Qt::DisplayRole:
        if (type.kind == CellKind::CheckBox || type.kind == CellKind::Button) return type.caption;
        if (type.kind == CellKind::Picture) return {};
        return m_sheet->Text(col, row);
    case Qt::EditRole: return m_sheet->Value(col, row);
    case Qt::BackgroundRole: return ToQColor(m_sheet->BackColor(col, row));
    case Qt::ForegroundRole: return ToQColor(m_sheet->ForeColor(col, row));
    case Qt::FontRole: return m_sheet->FontOf(col, row);
    case Qt::TextAlignmentRole: return int(AlignmentOf(col, row));
    case Qt::CheckStateRole:
        if (type.kind == CellKind::CheckBox) return m_sheet->IsChecked(col, row) ? Qt::Checked : Qt::Unchecked;
        return {};
    default: return {};
    }
}

Qt::Alignment SpreadModel::AlignmentOf(int col, int row) const
{
    return ToQt(m_sheet->HAlignOf(col, row), m_sheet->VAlignOf(col, row), m_sheet->TypeOf(col, row).IsNumeric());
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_sheet) return {};
    // Horizontal section 2 is the sheet's column 3, row 0; vertical section 2 is column 0, row 3.
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    switch (role) {
    case Qt::DisplayRole: return m_sheet->Text(col, row);
    case Qt::FontRole: return m_sheet->FontOf(col, row);
    case Qt::ForegroundRole: return ToQColor(m_sheet->ForeColor(col, row));
    default: return {};
    }
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex& index) const
{
    if (!m_sheet || !index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int col = index.column() + 1, row = index.row() + 1;
    // The same test as in SpreadDelegate::createEditor, which returns no editor for other cells;
    // keep the two in step.
    if (m_sheet->TypeOf(col, row).IsTyped() && m_sheet->IsEditable(col, row)) f |= Qt::ItemIsEditable;
    return f;
}

// Stores the value as text and emits nothing itself; views hear of a change through CellsChanged.
bool SpreadModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_sheet || !index.isValid() || role != Qt::EditRole) return false;
    m_sheet->SetText(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

// The corners are inclusive and may take in headings. Columns 0 to 3 of rows 0 to 2 give
// horizontal sections 0 to 2, vertical sections 0 to 1, and data from index (0, 0) to (1, 2). A
// change in headings alone emits no dataChanged.
void SpreadModel::CellsChanged(int col, int row, int col2, int row2)
{
    if (m_suspended) {
        m_dirty = true;
        return;
    }
    if (row == 0) emit headerDataChanged(Qt::Horizontal, std::max(0, col - 1), std::max(0, col2 - 1));
    if (col == 0) emit headerDataChanged(Qt::Vertical, std::max(0, row - 1), std::max(0, row2 - 1));
    const int r1 = std::max(1, row), c1 = std::max(1, col);
    if (r1 <= row2 && c1 <= col2) emit dataChanged(index(r1 - 1, c1 - 1), index(row2 - 1, col2 - 1));
    emit TextsChanged();
}

// The row is the first new one, counted from 1: row 3 with count 2 becomes Qt's rows 2 to 3.
void SpreadModel::RowsInserted(int row, int count)
{
    if (m_suspended) {
        m_dirty = true;
        return;
    }
    // The sheet has already grown; the view only needs to hear of it in Qt's two steps.
    beginInsertRows(QModelIndex(), row - 1, row + count - 2);
    endInsertRows();
    emit LayoutSyncNeeded();
}

// Announced as a full reset, so the position and count are not needed.
void SpreadModel::RowsRemoved(int, int) { SheetReset(); }

void SpreadModel::SheetReset()
{
    if (m_suspended) {
        m_dirty = true;
        return;
    }
    beginResetModel();
    endResetModel();
    emit LayoutSyncNeeded();
}

// Needs no model reset, as the cells are the same; when suspended, though, it shares the dirty
// flag and ends in one.
void SpreadModel::LayoutChanged()
{
    if (m_suspended) {
        m_dirty = true;
        return;
    }
    emit LayoutSyncNeeded();
}

} // namespace Grid
