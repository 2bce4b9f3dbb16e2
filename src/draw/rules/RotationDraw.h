#pragma once
// The rotation and separation dialog's working draw: one group of an event (the whole event or one
// rotation) as records, the new draw built from it (Set Rotations) and reordered within windows of
// the rotation size (Separate), the rows both grids show, and what Accept writes.
// Open slots (member 0) never count as a shared contestant.
#include "platform/ActionResult.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class clsEvent;
class clsEntry;

struct RotContestant {
    int MemberId = 0;
    QString Name; // "Last, First"
    QString Bio;
    int StockId = 0;
    int StockTypeId = 0;
    QString StockName;
    double MemberRating = 0.0;
    QString Description;
    bool Placed = false; // Set Rotations: the record is in the new draw
};

struct RotEntry {
    qint64 ShowId = 0;
    int EventId = 0;
    int EventDrawId = 0;
    QString EventStockReq;
    int DrawNumber = 0; // the number in the loaded group: DrawNumber for All, SectionDraw for a rotation
    bool LateEntry = false;
    bool AssignedToDraw = false;
    QString Status;
    int carryover = 0;
    int CarryOverEvent = 0;
    int DisplayOrder = 0;
    QString EntryNumber;
    std::vector<RotContestant> Contestants;
    QString MemberKey;
};

using RotRecords = std::vector<RotEntry>;

// Which contestants Separate compares.
enum class SeparatePosition { None, Header, Heeler };

namespace RotationDraw {

inline const QString InfoTitle = QStringLiteral("Info");
inline const QString BadRotationSize =
    QStringLiteral("Invalid Separation value.  It cannot be less than 1 or greater than the Draw size.");
inline const QString BadSeparation =
    QStringLiteral("Invalid Separation value.  It cannot be less than 1 or greater than the Rotation size.");
inline const QString ConfirmAll = QStringLiteral("This will create a new Draw, Are you sure?");
inline const QString ConfirmGroup = QStringLiteral("This will create a new Group Draw, Are you sure?");

// The group's records in the order the event object holds them. A rotation index outside the
// event's list gives no records. The stock names are those the entry loader filled.
RotRecords LoadAllDraw(clsEvent& event);
RotRecords LoadSectionDraw(clsEvent& event, int rotationIndex);
RotEntry RecordOf(clsEntry& entry, int number, const QString& stockReq);

// "Position" item text: "Header", "Heeler", anything else compares every slot.
SeparatePosition PositionOf(const QString& text);

// Whether a rotation size S may build a new draw of n records (1..n); else BadRotationSize, and the
// box shows n.
bool RotationSizeValid(int S, int n);
// Whether a minimum separation m may run with rotation size S (1..S); else BadSeparation, and the
// box shows "1".
bool SeparationValid(int m, int S);

// Set Rotations: each record in original order, followed at once by every later unplaced record of
// its first contestant, then of its second, and so on; records pulled forward are not followed
// further. Sets the Placed marks of the original. Linear in the slots.
RotRecords SetRotations(RotRecords& original);

// Whether the two records share a contestant under the position choice.
bool CheckDupContestants(const std::vector<int>& iContestantId, const std::vector<int>& iContestantId1, SeparatePosition position);
bool CheckEntries(const RotRecords& draw, int iSource, int iDest, SeparatePosition position);

// Separate: three passes over windows w = 0, S, 2S, ... of positions w..w+S (at most the last),
// moving a record that shares a contestant with one fewer than m places before it to a later place
// of the window where it shares none with the m places up to it. S and m must be valid.
void Separate(RotRecords& draw, int S, int m, SeparatePosition position);

// Rows of the original-draw grid: one block per run of consecutive records with one number, under
// one number cell; records before the first number other than 0 are in no block.
struct OriginalBlock {
    int FirstRecord = 0;
    int Records = 0;
    int Number = 0;
    bool Numbered = true; // false: the leading records without a number cell or shading
    bool Shaded = false;  // light yellow; the first block is white
};
std::vector<OriginalBlock> OriginalBlocks(const RotRecords& draw);

// Lines of the new-draw grid: each record under its running position, and after every S records
// but the last group a "Set k" row. S below 1 shows no line.
struct NewDrawLine {
    bool SetEnd = false;
    int Record = -1;  // the record shown (entry lines)
    QString Number;   // "Set k", or the running position
    bool Shaded = false; // light yellow for even positions
};
std::vector<NewDrawLine> NewDrawLines(const RotRecords& draw, int S);

// Accept's team numbers for All.
enum class TeamNumbers { IfUnassigned, All, None };

// Writes the new draw of the group last loaded, in one transaction: for All the draw numbers 1..n,
// team numbers by the option (IfUnassigned: where the stored one is Null or blank) and the event's
// stamp and lock; for a rotation its rotation draw numbers 1..n only. An empty group writes nothing.
ActionResult Accept(qint64 showId, int eventId, bool wholeEvent, const RotRecords& newDraw, TeamNumbers teams);

} // namespace RotationDraw
