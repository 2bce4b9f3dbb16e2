#pragma once
#include <QtGlobal>
#include <vector>

// An event's division splits in division order, read afresh for every ranking.
std::vector<double> ReadDivisionSplits(qint64 showId, int eventId);
