#pragma once
// One line of the Show Entry screen's entry-line grid as the entry operations read and write it,
// and where the line editor stands: which picker floats over which cell.
#include "members/dlgAddMemberLogic.h"
#include "members/dlgAddRatingLogic.h"

#include <QString>
#include <QtGlobal>

struct EntryLine {
    double rating = 0;        // for the line's position; 0 = none
    double individualCap = 0; // 0 = no individual cap
    QString memberName;       // "Last, First", or what was typed
    qint64 memberId = 0;      // 0 = open slot
    QString stockName;
    int stockId = 0;
    int stockType = 0; // 0 the member's own horse, 1 registered stock
    double fee = 0;
    QString position; // empty, "None" and "NONE" mean no position
    QString teamName; // "None" or empty = no team
    int teamId = 0;
    int entryCount = 0;
    int maxEntry = 0; // carried through unchanged
    int drawEntries = 0;
    bool paid = false;
    bool operator==(const EntryLine&) const = default;
};

// The line editor: the picker open over a line, or the focus handed to "Add &Entry". Each move
// raises step, so the window places the picker once per move.
enum class LineStop { None, Name, Horse, Position, Team, AddEntry };

struct LineEditor {
    LineStop open = LineStop::None;
    int col = 0, row = 0;
    bool inset = true; // the team picker sits on the cell's corner, the others 20 twips in
    int step = 0;
};
