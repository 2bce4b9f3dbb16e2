#pragma once
// Qt's model over the shown sheet of a grid: data rows and columns from 1, the headers as header data.
#include "platform/grid/SpreadSheet.h"

#include <QAbstractTableModel>

namespace Grid {

class SpreadModel : public QAbstractTableModel, public SheetObserver {
    Q_OBJECT
public:
    explicit SpreadModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    ~SpreadModel() override;

    void SetSheet(SpreadSheet* sheet);
    SpreadSheet* Sheet() const { return m_sheet; }
    Qt::Alignment AlignmentOf(int col, int row) const; // a cell's text alignment, as the view is given it
    // While suspended the view is not told of changes; resuming resets it once if anything changed.
    void SetSuspended(bool suspended);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void CellsChanged(int col, int row, int col2, int row2) override;
    void RowsInserted(int row, int count) override;
    void RowsRemoved(int row, int count) override;
    void SheetReset() override;
    void LayoutChanged() override;

signals:
    void LayoutSyncNeeded();
    void TextsChanged(); // cells' texts or looks; the columns' fit may follow

private:
    SpreadSheet* m_sheet = nullptr;
    bool m_suspended = false;
    bool m_dirty = false;
};

} // namespace Grid
