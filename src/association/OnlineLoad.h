#pragma once
// Loading a downloaded show into a new show of this system: its events with their rotations, the
// entries with their members (matched or added) and horses, the carry-overs, and each
// confirmation's show fees and payments. The downloaded rows are read first; everything is then
// written in one write transaction, so a load that fails leaves no row of the new show.
#include "platform/ActionResult.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace OnlineLoad {

struct NewMember {
    qint64 id = 0;
    QString detail; // last, first, address, city, state, zip as downloaded
};

struct Outcome {
    ActionResult result;
    qint64 showId = 0;
    std::vector<NewMember> created;
    int entries = 0;        // the downloaded entries read
    int skipped = 0;        // entries whose event is not in the download
    int unplaced = 0;       // entries whose perf is not among their event's perfs, which have some
    QStringList unbooked;   // confirmations whose fees and payments had no member to go to
    QString closing;        // the progress line's last text
};

// progress gets the progress line's text after each entry.
Outcome Load(qint64 downloadedShowId, const QString& showName, const std::function<void(const QString&)>& progress);

} // namespace OnlineLoad
