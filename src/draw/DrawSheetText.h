#pragma once
// Texts the draw sheets write by the ten thousand: the small slot numbers made once, and the
// groups' fill counts.
#include <QString>

namespace DrawSheetText {

// "0".."15" made once; larger numbers as they come.
inline QString SlotText(int k)
{
    static const QString texts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
    return k >= 0 && k < 16 ? texts[k] : QString::number(k);
}

// A rotation's or perf's header: "Entries Filled: 3  Max Entries: 12", "... Max Entries: Unlimited" for no limit.
inline QString FillText(int entries, int max)
{
    return QStringLiteral("Entries Filled: %1  Max Entries: %2").arg(entries).arg(max == 0 ? QStringLiteral("Unlimited") : QString::number(max));
}

} // namespace DrawSheetText
