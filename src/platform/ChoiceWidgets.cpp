/*
 * Show carries a Choice into its widget and Take carries the user's pick back into the Choice.
 * Show compares the widget's entries with the list first and refills only on a difference, but
 * sets the current entry each time, with signals blocked. A combo can hold its entries in
 * ChoiceListModel, set up by UseListModel, or in its standard item model. Take reads back
 * positions, not texts or ids, so the Choice must still hold the list that was shown.
 */
#include "platform/ChoiceWidgets.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>

namespace ChoiceWidgets {

namespace {

// QComboBox::addItem stores its user data under Qt::UserRole, so this value must stay the same for
// Same to find the ids.
constexpr int DataRole = Qt::UserRole;
constexpr int TextRole = Qt::UserRole + 1; // the entry's whole text, every column

// A Choice's entries as the rows of a table: the columns are read from the entry's text as asked.
class ChoiceListModel : public QAbstractTableModel {
public:
    ChoiceListModel(const QStringList& headers, QObject* parent) : QAbstractTableModel(parent), m_headers(headers) {}

    const std::vector<ListItem>& Items() const { return m_items; }
    // The reset calls must enclose the assignment so that attached views drop their old rows. A
    // combo loses its current entry over this, which is why Show sets the index afterwards.
    void SetItems(const std::vector<ListItem>& items)
    {
        beginResetModel();
        m_items = items;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(m_items.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        // Without headers there is still one column, or the list would show nothing.
        return parent.isValid() ? 0 : std::max(1, static_cast<int>(m_headers.size()));
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const ListItem& item = m_items[static_cast<size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        // With several columns, column 1 of "Smith, Ann\tDallas\tTX" is "Dallas", and a part the
        // text lacks comes out empty. A single column shows the text uncut.
        case Qt::EditRole: return columnCount() <= 1 ? item.text : item.text.section(QLatin1Char('\t'), index.column(), index.column());
        case DataRole: return item.data;
        case TextRole: return item.text;
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size()) return m_headers[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QStringList m_headers;
    std::vector<ListItem> m_items;
};

// Compares the whole text kept under TextRole, because the text on display may be just the first
// column.
bool Same(const QComboBox& box, const Choice& choice)
{
    if (box.count() != choice.Count()) return false;
    for (int i = 0; i < box.count(); ++i) {
        const ListItem& item = choice.items[static_cast<size_t>(i)];
        if (box.itemData(i, DataRole).toLongLong() != item.data || box.itemData(i, TextRole).toString() != item.text) return false;
    }
    return true;
}

} // namespace

void UseListModel(QComboBox& box, const QStringList& headers)
{
    // The box is the model's parent, so the model is deleted along with it.
    box.setModel(new ChoiceListModel(headers, &box));
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void Show(QComboBox& box, const Choice& choice)
{
    // Without the blocker, filling the box would emit the same signals as a pick by the user.
    const QSignalBlocker blocker(box);
    if (auto* list = dynamic_cast<ChoiceListModel*>(box.model())) {
        if (list->Items() != choice.items) list->SetItems(choice.items);
        box.setCurrentIndex(choice.index);
        return;
    }
    if (!Same(box, choice)) {
        box.clear();
        auto* model = qobject_cast<QStandardItemModel*>(box.model());
        const int columns = model ? model->columnCount() : 1;
        for (int i = 0; i < choice.Count(); ++i) {
            const ListItem& item = choice.items[static_cast<size_t>(i)];
            if (columns <= 1 || !model) {
                box.addItem(item.text, item.data);
                // Same reads this role; if it were not set, entries with text would look changed
                // and be rebuilt at each Show.
                box.setItemData(box.count() - 1, item.text, TextRole);
                continue;
            }
            QList<QStandardItem*> row;
            const QStringList parts = item.text.split(QLatin1Char('\t'));
            // value() gives empty text for a missing part. Parts beyond the last column are not
            // displayed but stay in the text under TextRole.
            for (int c = 0; c < columns; ++c) row << new QStandardItem(parts.value(c));
            // Id and whole text go on the first item of the row, since the combo's itemData reads
            // from its model column, 0 by default.
            row[0]->setData(item.data, DataRole);
            row[0]->setData(item.text, TextRole);
            model->appendRow(row);
        }
    }
    box.setCurrentIndex(choice.index);
}

void Show(QListWidget& list, const MultiChoice& choice)
{
    const QSignalBlocker blocker(list);
    bool same = list.count() == choice.Count();
    for (int i = 0; same && i < list.count(); ++i) {
        const ListItem& item = choice.items[static_cast<size_t>(i)];
        same = list.item(i)->text() == item.text && list.item(i)->data(DataRole).toLongLong() == item.data;
    }
    if (!same) {
        list.clear();
        for (const ListItem& item : choice.items) {
            // Passing the list to the constructor both appends the item and makes the list its
            // owner.
            auto* entry = new QListWidgetItem(item.text, &list);
            entry->setData(DataRole, item.data);
        }
    }
    // An entry without a mark of its own counts as not selected.
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setSelected(i < static_cast<int>(choice.selected.size()) && choice.selected[static_cast<size_t>(i)]);
    // NoUpdate moves the current row alone; the plain call would also change the selection just
    // set.
    list.setCurrentRow(choice.index, QItemSelectionModel::NoUpdate);
}

void Take(const QComboBox& box, Choice& choice)
{
    // A row the Choice does not have becomes -1, so the index stays within its entries.
    choice.index = box.currentIndex() < choice.Count() ? box.currentIndex() : -1;
}

void Take(const QListWidget& list, MultiChoice& choice)
{
    choice.index = list.currentRow() < choice.Count() ? list.currentRow() : -1;
    // Resized first, so there is one mark per entry even when the widget holds fewer rows.
    choice.selected.assign(static_cast<size_t>(choice.Count()), false);
    for (int i = 0; i < list.count() && i < choice.Count(); ++i) choice.selected[static_cast<size_t>(i)] = list.item(i)->isSelected();
}

// Only texts are compared and no ids are stored in the widget: Take returns a row number, so a
// change of ids alone needs no refill.
void Show(QListWidget& list, const Choice& choice)
{
    QStringList shown, wanted;
    for (int i = 0; i < list.count(); ++i) shown << list.item(i)->text();
    for (const ListItem& item : choice.items) wanted << item.text;
    const QSignalBlocker block(&list);
    if (shown != wanted) {
        list.clear();
        list.addItems(wanted);
    }
    list.setCurrentRow(choice.index >= 0 && choice.index < list.count() ? choice.index : -1);
}

void Take(const QListWidget& list, Choice& choice)
{
    // A list can have a current item that is not highlighted, for instance after the user
    // deselects it, so both are required.
    choice.index = list.currentItem() && list.currentItem()->isSelected() ? list.currentRow() : -1;
}

} // namespace ChoiceWidgets
