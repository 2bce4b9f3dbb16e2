#pragma once
// Showing a screen's fields again after each action: a control takes a text or list only when it
// differs, so a box keeps its cursor and selection, a list its scroll place, and nothing repaints
// or fires a handler for a value it already shows.
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

namespace WidgetTexts {
void Set(QLineEdit* box, const QString& text);
void Set(QLabel* label, const QString& text);
void SetItems(QListWidget* list, const QStringList& texts);
} // namespace WidgetTexts
