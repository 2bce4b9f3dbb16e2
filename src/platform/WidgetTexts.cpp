/*
 * Compares what a control shows with what is wanted, and writes only on a difference.
 */
#include "platform/WidgetTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace WidgetTexts {

void Set(QLineEdit* box, const QString& text)
{
    if (box->text() != text) box->setText(text);
}

void Set(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

void SetItems(QListWidget* list, const QStringList& texts)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    if (shown == texts) return;
    // Mutes the list widget's own signals, such as currentRowChanged, until the function returns;
    // its model still signals, so the view redraws.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(texts);
}

} // namespace WidgetTexts
