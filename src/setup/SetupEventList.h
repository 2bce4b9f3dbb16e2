#pragma once
// The event list of a show as the setup page shows it: each first go by EventOrder, followed by
// its gos and averages by EventOrder. One read for the whole list.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace SetupEventList {

// A go or average stands under its first go, its name indented by this.
inline const QString GoIndent = QStringLiteral("       ");

struct Row {
    int eventId = 0;
    int firstGoId = 0;  // for a go or average, its first go; 0 for a first go
    QString name;
    QString date;       // as shown
    int order = 0;      // EventOrder
    int entries = 0;
    bool IsGo() const { return firstGoId != 0; }
};

// A go whose first go is not a first go of the show is left out.
std::vector<Row> Read(qint64 showId);

enum class Direction { Up, Down };
// The row an event at `row` swaps its order with, or -1 when it does not move: a first go passes
// the whole neighbouring block, a go or average stays within its own block.
int MovePartner(const std::vector<Row>& rows, int row, Direction direction);

} // namespace SetupEventList
