#pragma once
// What the "Perfs" sheet shows beside a perf group's loaded entries and the perf loader does not read:
// the contestants' horse or stock names and which entries came late. Read once for a build, one
// query per table over the whole perf group, so that the build runs no query per row.
#include "model/StockNames.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <optional>

class clsEvent;

class PerfSheetLookups {
public:
    // Both tables read now.
    static PerfSheetLookups Read(qint64 showId, int perfEventId);
    // The horses that the event's own rows of the perf group joined at its LoadEntries, taken from
    // the rows it kept; the group's tables are read only when a name the rows cannot vouch for is
    // asked, and the late entries when first asked.
    static PerfSheetLookups FromLoadedRows(clsEvent& event);

    // The rules of Module1::GetStockName for a contestant's horse: the member's horse (type 0) or a
    // Stock row (type 1); empty for anything else or a name that is not there.
    QString StockName(int stockId, qint64 memberId, int stockTypeId);
    bool LateEntry(int eventDrawId);
    // Reads now what the rows could not vouch for: before rows are added, so that later names come
    // from the group as it stood at the load.
    void ReadGroup();

private:
    void ReadNames(bool horses);

    qint64 m_showId = 0;
    int m_perfEventId = 0;
    // A horse whose own row of the group joined exactly one Horses row (or none): the group's read
    // would give the same name, the last row of that horse and member being the only one.
    QHash<QPair<int, qint64>, QString> m_ownHorses;
    std::optional<StockNames> m_names;
    bool m_namesHaveHorses = false;
    std::optional<QSet<int>> m_late;
};
