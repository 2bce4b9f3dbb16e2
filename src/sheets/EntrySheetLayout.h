#pragma once
// The shape of the entries grid's "All" and "Rotations" sheets: which columns an event hides, and
// the colours the sheets paint with (stored BGR, made with Grid::RGB from red, green and blue).
#include "platform/grid/SpreadTypes.h"

#include <optional>
#include <span>

#include <QString>
#include <vector>

class clsEvent;
namespace Grid {
class SpreadSheet;
}

namespace EntrySheets {

// What of an event decides the hidden columns.
struct Shape {
    QString format;    // EventFormat as stored
    int contestants = 0;
    QString stockReq;  // EventStockReq as stored
    bool positions = false;
    bool handicaps = false;
    bool rotations = false;
    bool perfs = false;
    static Shape Of(const clsEvent& event);
};

constexpr int kAllCols = 26;
constexpr int kRotationCols = 16;

// Columns 1..kAllCols (or kRotationCols) that the sheet hides, ascending.
std::vector<int> AllHiddenColumns(const Shape& shape);
std::vector<int> RotationHiddenColumns(const Shape& shape);

// Where a draw or run sheet has the contestant columns an event may hide.
struct RunColumns {
    int stock, position, pen, teamRating, handicap;
};
// Those the event hides, in that order: "Stock" unless the stock is exactly "Contestant Horse",
// "Position" without positions, "Pen" but on a PEN event, "Team Rating" for one contestant, and
// "Handicap" without handicaps.
std::vector<int> HiddenRunColumns(const clsEvent& event, const RunColumns& cols);

// A column of a sheet: its header, width, and how its cells align.
struct Column {
    const char* header;
    double width;
    Grid::HAlign across; // Default: not set
    bool down;           // centred down
};
// Sets the header row, widths, hidden columns, static text kind and alignment of columns 1..n; the
// "Timer Time" and "Final Time" headers become "Score" and "Final Score" for a score event.
void SetColumns(Grid::SpreadSheet& sheet, std::span<const Column> columns, const std::vector<int>& hidden, const clsEvent& event,
                int timerCol, int finalCol);

// A rotation's or perf's header: "Entries Filled: 3  Max Entries: 12", "... Max Entries: Unlimited" for no limit.
inline QString FillText(int entries, int max)
{
    return QStringLiteral("Entries Filled: %1  Max Entries: %2").arg(entries).arg(max == 0 ? QStringLiteral("Unlimited") : QString::number(max));
}

// The show's events into the events list of the entry and draw screens: each event's name (a go's
// indented under its event) and entry count, the count tagged 1 for a go, and the event a go
// belongs to.
void ListShowEvents(Grid::SpreadSheet& list, qint64 raceId, int nameCol, int entriesCol, int parentCol);

// A rotation's or perf's header row: its name in large red letters over columns first..nameLast,
// its fill text over the rest up to last, all on the header colour. With staticText both parts are
// plain text cells.
void PaintGroupHeader(Grid::SpreadSheet& sheet, int row, int first, int nameLast, int last, const QString& name,
                      const QString& fill, bool staticText);

// An entry's block of n rows from first, columns 1..last: the joined columns spanned down the
// block, the text red when late, and the back colour when one is given.
void PaintEntryBlock(Grid::SpreadSheet& sheet, int first, int n, std::span<const int> joined, int last,
                     std::optional<Grid::Bgr> back, bool late);

inline constexpr Grid::Bgr kEvenBlock = Grid::RGB(255, 255, 192);
inline constexpr Grid::Bgr kOddBlock = Grid::RGB(255, 255, 255);
inline constexpr Grid::Bgr kLateText = Grid::RGB(255, 0, 0);
inline constexpr Grid::Bgr kText = Grid::RGB(0, 0, 0);
inline constexpr Grid::Bgr kHasCopies = Grid::RGB(128, 128, 255);
inline constexpr Grid::Bgr kEditable = Grid::RGB(255, 224, 192);
inline constexpr Grid::Bgr kRotationHeader = Grid::RGB(192, 192, 255);
inline constexpr Grid::Bgr kRotationName = Grid::RGB(255, 0, 0);

} // namespace EntrySheets
