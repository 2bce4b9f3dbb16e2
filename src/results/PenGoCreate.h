#pragma once
// Making a go of a base event by hand from the teams of the "Create Go's" go list: the go's event
// row with the base event's settings, its source and chain links, copies of the base event's
// divisions, positions and handicaps, its rotation and one entry per team in list order, drawn as
// they are written. All of it in one write transaction, or none of it.
#include "platform/ActionResult.h"
#include "results/PenGoTeams.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

struct PenGoRequest {
    qint64 ShowId = 0;
    int BaseEventId = 0;
    QString GoName;
    QDate GoDate;
    std::vector<int> Sources; // the events ticked at the last load, in list order
    std::vector<int> Chain;   // the base event and its gos before the new one, in order
    bool GroupByTeamNo = false;
};

struct PenGoCreated {
    ActionResult Result;
    int EventId = 0;
    int Written = 0; // entries written; teams the entry check refused are left out
};

namespace PenGoCreate {

PenGoCreated CreateGo(const PenGoRequest& request, const std::vector<PenGoTeam>& goList,
                      const std::function<void(const QString&)>& progress = {});

} // namespace PenGoCreate
