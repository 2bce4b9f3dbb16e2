#pragma once
// The show box of the draw and run screens: every show in the order stored, and the show last
// worked on picked when the screen opens.
#include "platform/Choice.h"

namespace ShowPicker {
// The box holds every show, in the order stored, none picked.
void Fill(Choice& cbxRace);
// Picks the show last worked on, or the first when that one is gone. False, picking nothing, when
// the box is empty or no show is stored: the screen then loads no show.
bool PickLast(Choice& cbxRace);
} // namespace ShowPicker
