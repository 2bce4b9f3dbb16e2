#pragma once
// The draw slips and the time sheet, built in one grid sheet from the loaded event, and the print
// settings each form prints with (they stay on the grid between prints).
#include "platform/ActionResult.h"

#include <QString>

class clsEvent;
class frmDrawLogic;

namespace Grid {
class SpreadSheet;
struct PrintSettings;
} // namespace Grid

namespace SlipSheets {

constexpr int SlipRows = 11;
constexpr int MaxGos = 50;

// One block of 11 rows per entry under 6 columns; the column-header row is hidden.
void BuildSlips(clsEvent& event, Grid::SpreadSheet& sheet);
// "Draw #", "Name", "Rating", "Handicap", a column per go and "Total Time"; one row per contestant slot.
void BuildRopingTimeSheet(clsEvent& event, int gos, Grid::SpreadSheet& sheet);
// "1st Go Time" .. "9th Go Time", then "10 Go Time" on.
QString GoTitle(int go);
// The contestants text of a slip: a line per slot of the event, each ending in a line feed.
QString ContestantsText(clsEvent& event, int entry);

// The number typed into "# of Gos": 0 to MaxGos, else -1.
int TypedGos(const QString& text);

// Print settings of the time sheet form, of the slip form (all pages or first..last) and of "Draw Slips"
// (of slips, or of whatever else the grid holds). Slips print whole, each on one page.
void TimeSheetSettings(Grid::PrintSettings& print, const QString& showName, const QString& eventName);
void SlipSettings(Grid::PrintSettings& print, bool allPages, int firstPage, int lastPage);
void DrawSlipSettings(Grid::PrintSettings& print, bool slips);

} // namespace SlipSheets

namespace SlipSheets {

// The tab's commands on the draw screen's loaded event; without one they do nothing.

struct PrintFields {
    bool optPrintAll = true;
    QString txtStartPage, txtStopPage;
    QString showName; // the show picker's text
};

ActionResult cmdSlips_Click(frmDrawLogic& logic, Grid::SpreadSheet& sheet);
ActionResult cmdTimerReport_Click(frmDrawLogic& logic, const QString& txtGos, Grid::SpreadSheet& sheet);
// The time-sheet form while the column-header row shows, else the slip form.
ActionResult cmdPreview_Click(frmDrawLogic& logic, const Grid::SpreadSheet& sheet, Grid::PrintSettings& print,
                              const PrintFields& fields);
ActionResult cmdPrintSlip_Click(frmDrawLogic& logic, const Grid::SpreadSheet& sheet, Grid::PrintSettings& print);

} // namespace SlipSheets
