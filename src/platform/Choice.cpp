/*
 * Finds entries by id or text, reads the current one and moves it between lists, with -1 standing
 * for none throughout.
 */
#include "platform/Choice.h"

// With duplicate ids the first entry wins.
int Choice::FindData(qint64 data) const
{
    for (int i = 0; i < Count(); ++i)
        if (items[static_cast<size_t>(i)].data == data) return i;
    return -1;
}

int Choice::FindText(const QString& text, Qt::CaseSensitivity cs) const
{
    for (int i = 0; i < Count(); ++i)
        if (items[static_cast<size_t>(i)].text.compare(text, cs) == 0) return i;
    return -1;
}

// An index left beyond the end of a shortened list reads as no entry.
QString Choice::Text() const { return index >= 0 && index < Count() ? items[static_cast<size_t>(index)].text : QString(); }

qint64 Choice::Data() const { return index >= 0 && index < Count() ? items[static_cast<size_t>(index)].data : 0; }

void MoveHighlighted(Choice& from, Choice& to)
{
    if (from.index < 0 || from.index >= from.Count()) return;
    // The copy has to come before the erase, which moves the next entry into this position.
    to.items.push_back(from.items[static_cast<size_t>(from.index)]);
    from.items.erase(from.items.begin() + from.index);
    from.index = -1;
}
