#pragma once
// The contestant-line grid that the entry panel and the ride-in screen both edit: one row per
// contestant slot of the entry being built, its cells read and written as one record, and the
// look-ups every line choice makes (entry count, default horse, team, the pickers' lists).
#include "platform/Choice.h"
#include "platform/grid/SpreadSheet.h"

#include <QString>
#include <QtGlobal>

#include <vector>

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

namespace EntryLines {

// The grid's columns; the member, stock and team ids and the stock type ride in tags.
enum Col {
    ColIR = 1, ColIRCap, ColContestant, ColStock, ColAmount, ColPosition, ColTeam, ColEntries, ColMaxEntry, ColDrawEntries,
    ColMaxEntries, ColPaid
};

// Row `row` of the grid as a line, and back; Max Entries is left alone.
EntryLine Get(const Grid::SpreadSheet& sheet, int row);
void Put(Grid::SpreadSheet& sheet, int row, const EntryLine& line);

// "None" in any case, or nothing: the line has no position.
bool NoPosition(const QString& position);

// The member's contestant rows in that event (member 0: the event's open slots); 0 when none.
int CountMemberEntries(qint64 showId, int eventId, qint64 memberId);
// The member's first active horse, as the default stock of an event that asks for the
// contestant's horse; an empty name and id 0 when he has none.
struct Stock {
    QString name;
    int id = 0;
};
Stock FirstHorse(qint64 memberId);
// The member's team, "None" and 0 when he has none.
struct Team {
    QString name = QStringLiteral("None");
    int id = 0;
};
Team MemberTeam(qint64 memberId);

// The horse picker for a member: "-- Contestant Horses --", his active horses, "-- Registered
// Horses --", then the registered stock. Returns the position of the "-- Registered Horses --" line.
int FillHorseList(Choice& horses, qint64 memberId);

// The member list's rows in name order, for the member pickers.
struct MemberItem {
    QString last, first, city, state, notes;
    qint64 id = 0;
};
std::vector<MemberItem> ListedMembers();

// The next stop of the Tab walk from a picker on that row of n lines: Contestant, Stock, Position,
// Team over the columns on view, then the next line's contestant, after the last "Add &Entry".
// None when the row lies past the lines.
struct Stop {
    LineStop stop = LineStop::None;
    int col = 0, row = 0;
};
Stop NextStop(const Grid::SpreadSheet& sheet, LineStop from, int row, int n);
// The column a picker edits.
int ColumnOf(LineStop stop);

} // namespace EntryLines
