#pragma once
// Showing a Choice in its widget and reading the user's pick back. The entries are rebuilt only
// when they differ, so the widget keeps its state while the list stands.
#include "platform/Choice.h"

#include <QStringList>

class QComboBox;
class QListWidget;

namespace ChoiceWidgets {
// Gives a combo one list model over its Choice, a column per header (tabs in an entry's text part
// its columns): a list of tens of thousands of members is set in one step, not entry by entry.
// The box is as wide as its minimum contents length: it is not measured over every entry.
void UseListModel(QComboBox& box, const QStringList& headers);
// Entries with tabs in their text fill the columns of a combo whose model has several.
void Show(QComboBox& box, const Choice& choice);
void Show(QListWidget& list, const MultiChoice& choice);
void Take(const QComboBox& box, Choice& choice);
void Take(const QListWidget& list, MultiChoice& choice);
// A list of one pick: the highlighted item is the choice, none when no item is highlighted.
void Show(QListWidget& list, const Choice& choice);
void Take(const QListWidget& list, Choice& choice);
} // namespace ChoiceWidgets
