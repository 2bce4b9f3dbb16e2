#pragma once
// One run as a save stores it: the entry's keys and the seven values written into its copies.
#include <QString>
#include <QtGlobal>

struct RecordedRun {
    qint64 showId = 0;
    int eventId = 0, eventDrawId = 0;
    double timer = 0, penalty = 0, final = 0, handicap = 0;
    int penned = 0;
    int status = 0; // 5 a valid run, 3 no time
    QString timeStatus;
};
