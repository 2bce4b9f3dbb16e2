#pragma once
// The contents of a screen's drop-down or list without its widget: entries with the record id
// each stands for, and which entry is current. platform/ChoiceWidgets.h shows one in a widget.
#include <QString>
#include <QtGlobal>
#include <vector>

// A list entry with the record id it stands for.
struct ListItem {
    QString text;
    qint64 data = 0;
    // The row's name: its first column (a member's "Last, First" before city and state).
    QString Name() const { return text.section(QLatin1Char('\t'), 0, 0); }
    bool operator==(const ListItem&) const = default;
};

// A drop-down or list with its current entry (-1 for none).
struct Choice {
    std::vector<ListItem> items;
    int index = -1;

    int Count() const { return static_cast<int>(items.size()); }
    int FindData(qint64 data) const;
    int FindText(const QString& text, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    QString Text() const;  // the current entry's text, empty for none
    QString Name() const { return Text().section(QLatin1Char('\t'), 0, 0); } // its name, as ListItem::Name
    qint64 Data() const;   // the current entry's id, 0 for none
    void Clear() { items.clear(); index = -1; }
    void Add(const QString& text, qint64 data = 0) { items.push_back({text, data}); }
    bool operator==(const Choice&) const = default;
};

// The current entry of one list moves to the end of the other, and the first list has none current;
// nothing moves without a current entry. A column chooser's ">" and "<".
void MoveHighlighted(Choice& from, Choice& to);

// A list whose entries are marked selected one by one, beside its current entry.
struct MultiChoice : Choice {
    std::vector<bool> selected; // one per entry
    void Clear() { Choice::Clear(); selected.clear(); }
    void Add(const QString& text, qint64 data = 0) { Choice::Add(text, data); selected.push_back(false); }
    bool operator==(const MultiChoice&) const = default;
};
