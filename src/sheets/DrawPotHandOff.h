#pragma once
// What the Show Entry screen hands to the draw-pot window, which writes back the positions it used.
#include "platform/Choice.h"

#include <QString>

#include <vector>

class clsEvent;

// A position handed to the draw pot; the draw pot writes "1" into taken for one it has used.
struct DrawPotPosition {
    QString position;
    QString taken = QStringLiteral("0");
};
// What the draw-pot window works on: the screen's event itself, the event's positions but
// "None", its rotations ("All" -1, then each by its index in the event's list) and the index
// of the last position (-1 for none).
struct DrawPotHandOff {
    clsEvent* m_oEv = nullptr;
    std::vector<DrawPotPosition> DrawPotPositions;
    Choice lstSection;
    int lblNoPositions = -1;
};
