#pragma once
// An averaged event made from the loaded teams of the "Average" page: a locked child event of the
// base event flagged as an average, with the base event's divisions and handicaps, and one finished,
// valid entry per team carrying its totals. All of it in one write transaction, or none of it.
#include "platform/ActionResult.h"
#include "platform/grid/SpreadSheet.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

struct AverageRequest {
    qint64 ShowId = 0;
    int BaseEventId = 0;
    QString Name;
    QDate Date;
    std::vector<int> Chain; // the base event and its events before the new one, in order
};

namespace AverageEvent {

// The loaded entries grid's teams: a first row (column 1 tag "0") and its further rows ("1").
// progress receives the captions of the page's progress box.
ActionResult Create(const AverageRequest& request, const Grid::SpreadSheet& loaded,
                    const std::function<void(const QString&)>& progress = {});

} // namespace AverageEvent
