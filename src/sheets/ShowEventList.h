#pragma once
// A show's events as the screens list them: each first-go event, then its gos, with entry counts.
#include <QString>
#include <vector>

struct ShowEventListRow {
    int eventId = 0;
    QString name;
    int entries = 0;
    int parentEventId = 0; // the event a go belongs to; 0 for an event itself
};

// One read for the whole list, in the events' order.
std::vector<ShowEventListRow> ReadShowEventList(qint64 raceId);
