#pragma once
// Two lists side by side, what may be chosen and what is chosen, with ">" and "<" between them to
// move the highlighted items across: a results page's choice of columns. The screen keeps its own
// control names, captions and handlers.
#include <QString>
#include <functional>

class QBoxLayout;
class QLabel;
class QListWidget;
class QObject;
class QPushButton;

struct ListChooser {
    struct Names {
        const char *available, *add, *remove, *chosen;
    };
    QLabel* availableCaption = nullptr;
    QListWidget* available = nullptr;
    QPushButton* add = nullptr;    // ">"
    QPushButton* remove = nullptr; // "<"
    QLabel* chosenCaption = nullptr;
    QListWidget* chosen = nullptr;

    // The two captioned lists with the buttons between them, added to the row.
    static ListChooser Build(QBoxLayout& row, const Names& names, const QString& availableCaption, const QString& chosenCaption);
    // ">" and a double click on an available item add; "<" and a double click on a chosen one
    // remove. The handler learns which (add or not) and the event's handler name, such as
    // "cmdAddShowItems_Click" or "lstShowItems_DblClick".
    void Connect(QObject* context, const std::function<void(bool add, const QString& handler)>& handler) const;
};
