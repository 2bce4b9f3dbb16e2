#pragma once
// The ratings grid of the quick-add member and add-rating dialogs: one row per position of the
// event being entered (at most two), all for the event's association.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace Grid {
class SpreadSheet;
}

namespace QuickRatings {

enum Column { ColAssoc = 1, ColNumber, ColPosition, ColRating };

// A grid row the user gave a rating above 0.
struct Row {
    QString memberNumber;
    QString position; // "None" becomes "Unassigned"; an empty cell stays empty
    double rating = 0;
};

// Columns, then row 1 (and row 2 when the event has a position) prefilled from the event's positions.
void Fill(Grid::SpreadSheet& grid, qint64 raceId, int eventId, const QString& assoc);
// The rows to store, top to bottom.
std::vector<Row> Read(const Grid::SpreadSheet& grid);

} // namespace QuickRatings
