#pragma once
// Texts the draw sheets write by the ten thousand: the small slot numbers made once.
#include <QString>

namespace DrawSheetText {

// "0".."15" made once; larger numbers as they come.
inline QString SlotText(int k)
{
    static const QString texts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
    return k >= 0 && k < 16 ? texts[k] : QString::number(k);
}

} // namespace DrawSheetText
