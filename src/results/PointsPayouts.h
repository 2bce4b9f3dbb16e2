#pragma once
// The two writers of the points and payouts grid: Apply hands the event's place money and points
// to the entries the grid lists, and a cell edit stores one changed amount. Both write the scope of
// the node the grid shows, in one transaction, and show in the grid only what was stored.
#include "platform/ActionResult.h"

#include <QString>
#include <functional>
#include <vector>

struct ResultEntry;
class WriteTransaction;

namespace Grid {
class SpreadSheet;
}

namespace PointsPayouts {

// The node the grid was filled for.
struct Node {
    qint64 showId = 0;
    int eventId = 0;
    QString kind;          // "E", "G", "R", "P"
    QString format;        // "Time" ... "3D"; "GO" for the Go report
    bool drawOrder = false; // the grid lists the entries in draw order, not by place
};

// Splits an amount in whole cents over n shares, the first ones taking a cent more.
std::vector<double> Shares(double amount, int n);

// Checks, inside the write transaction, that what the grid was filled from still holds; anything
// but done writes nothing.
using Guard = std::function<ActionResult(const WriteTransaction&)>;

// Every place the event pays goes to the listed entries in grid order. Entries that hold money or
// points that no place pays now are cleared only when the user says so; they keep them otherwise.
// Once stored, the contestants' amounts are also set in results, the records the page and the
// Excel export are written from, so these show the money without a new calculation.
ActionResult Apply(Grid::SpreadSheet& fpPp, const Node& node, std::vector<ResultEntry>& results, const Guard& guard = {});
// The cell (col, row) as the user left it; columns other than 2 to 5 and 12 store nothing. A text
// that is not an amount (Values::TypedMoney) is refused with a message and the stored value shown.
ActionResult CellEdited(Grid::SpreadSheet& fpPp, const Node& node, int col, int row, std::vector<ResultEntry>& results);

} // namespace PointsPayouts
