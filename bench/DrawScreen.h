#pragma once
// The draw screen's logic on a generated show of one event of 5,000 two-contestant entries in 20
// rotations, for the benchmarks of the draw screen and its outputs.
#include "LargeShow.h"
#include "draw/frmDrawLogic.h"

namespace DrawScreen {

constexpr int kEvent = 1;

// Makes the show in the folder once and opens it.
inline void OpenShow(const QString& folder, const QString& file)
{
    LargeShow::MakeOnce(folder, {.members = 10000, .events = 1, .rotations = 20}, file);
}

struct Screen {
    Grid::SpreadSheet events, scope, outputs, conflicts;
    Grid::StandaloneBook grid;
    frmDrawLogic logic{{events, grid, scope, outputs, conflicts}};
};

// The show chosen and the event clicked on the events list, as the user does.
inline void LoadIntoScreen(Screen& s)
{
    s.logic.fields.cbxRace = LargeShow::ChosenShow();
    s.logic.cbxRace_Click();
    s.logic.fpSpread9_Click(frmDrawLogic::ColEventName, s.events.FindRowByTag(frmDrawLogic::ColEventName, kEvent));
}

} // namespace DrawScreen
