#include "platform/ChoiceWidgets.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace ChoiceWidgets {

namespace {

constexpr int DataRole = Qt::UserRole;
constexpr int TextRole = Qt::UserRole + 1; // the entry's whole text, every column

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

void Show(QComboBox& box, const Choice& choice)
{
    const QSignalBlocker blocker(box);
    if (!Same(box, choice)) {
        box.clear();
        auto* model = qobject_cast<QStandardItemModel*>(box.model());
        const int columns = model ? model->columnCount() : 1;
        for (int i = 0; i < choice.Count(); ++i) {
            const ListItem& item = choice.items[static_cast<size_t>(i)];
            if (columns <= 1 || !model) {
                box.addItem(item.text, item.data);
                box.setItemData(box.count() - 1, item.text, TextRole);
                continue;
            }
            QList<QStandardItem*> row;
            const QStringList parts = item.text.split(QLatin1Char('\t'));
            for (int c = 0; c < columns; ++c) row << new QStandardItem(parts.value(c));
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
            auto* entry = new QListWidgetItem(item.text, &list);
            entry->setData(DataRole, item.data);
        }
    }
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setSelected(i < static_cast<int>(choice.selected.size()) && choice.selected[static_cast<size_t>(i)]);
    list.setCurrentRow(choice.index, QItemSelectionModel::NoUpdate);
}

void Take(const QComboBox& box, Choice& choice)
{
    choice.index = box.currentIndex() < choice.Count() ? box.currentIndex() : -1;
}

void Take(const QListWidget& list, MultiChoice& choice)
{
    choice.index = list.currentRow() < choice.Count() ? list.currentRow() : -1;
    choice.selected.assign(static_cast<size_t>(choice.Count()), false);
    for (int i = 0; i < list.count() && i < choice.Count(); ++i) choice.selected[static_cast<size_t>(i)] = list.item(i)->isSelected();
}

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
    choice.index = list.currentItem() && list.currentItem()->isSelected() ? list.currentRow() : -1;
}

} // namespace ChoiceWidgets
