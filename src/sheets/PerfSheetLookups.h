#pragma once
// What the "Perfs" sheet shows beside a perf group's loaded entries and the perf loader does not read:
// the contestants' horse or stock names and which entries came late. Read once for a build, one
// query per table over the whole perf group, so that the build runs no query per row.
#include "model/StockNames.h"

#include <QSet>
#include <QString>
#include <QtGlobal>

class PerfSheetLookups {
public:
    static PerfSheetLookups Read(qint64 showId, int perfEventId);

    // The rules of Module1::GetStockName for a contestant's horse: the member's horse (type 0) or a
    // Stock row (type 1); empty for anything else or a name that is not there.
    QString StockName(int stockId, qint64 memberId, int stockTypeId) const;
    bool LateEntry(int eventDrawId) const { return m_late.contains(eventDrawId); }

private:
    StockNames m_names;
    QSet<int> m_late;
};
