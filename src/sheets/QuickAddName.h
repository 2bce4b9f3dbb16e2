#pragma once
// The names a typed "Last, First" gives the quick-add member dialog, the same on the Show Entry
// panel's pickers (one contestant and the roping halves) and on the ride-in's.
#include <QString>

namespace QuickAddName {

struct Names {
    QString last, first;
};

// Only the first comma splits: the last name is the text before it as typed, blanks included; the
// first name the rest, trimmed. Without a comma the whole text is the last name.
inline Names Split(const QString& typed)
{
    const qsizetype comma = typed.indexOf(QLatin1Char(','));
    if (comma < 0) return {typed, QString()};
    return {typed.left(comma), typed.mid(comma + 1).trimmed()};
}

} // namespace QuickAddName
