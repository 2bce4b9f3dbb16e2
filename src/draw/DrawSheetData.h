#pragma once
// The draw sheet's rows, read for one scope of the loaded event, and the previous-go totals: plain
// functions the draw sheet report and the workbook export both build on.
#include "platform/ActionResult.h"
#include "platform/Recordset.h"

#include <QHash>
#include <QString>

class clsEvent;

namespace DrawSheet {

constexpr int kUndrawn = 99999; // the rows' draw number of an entry not drawn

enum class Parity { All, Even, Odd };
enum ScopeKind { ScopeEvent = 0, ScopeRotation = 1, ScopePerf = 2 };

struct Request {
    qint64 raceId = 0;
    QString showName;          // as the show picker lists it
    const clsEvent* event = nullptr; // the loaded event, with its rotations and perfs
    int scopeKind = ScopeEvent;
    int scopeIndex = -1;       // the rotation's or perf's index in the event's lists
    Parity parity = Parity::All;
    bool sortByName = false;   // else by draw position
    QString customHeader;      // kept as typed; only an empty one gives way to "Draw for <show>"
};

// What the sheet's header prints, read with the rows.
struct Header {
    qint64 iRaceId = 0;
    int iType = ScopeEvent;
    int iRake = 0;
    int iEventNoOfContest = 0;
    QString sTitle, sMessage, sSectionName, sPerfName, sSponsor, sEventFormat; // format in upper case
};

struct Data {
    ActionResult result; // a query that failed: its reason
    Header header;
    Recordset rows;      // one row per contestant in scope, sorted, on its first row; StockName is
                         // the horse or stock name as Module1::GetStockName gives it
};

// Team-number parity as the sheet reads it: the leading number, rounded half to even; no number is 0.
bool Matches(Parity parity, const QString& entryNumber);

Data Build(const Request& request);

// One row per entry of the event that has a go link: TeamNo, EventDrawId (the link), TotalPenned,
// TotalTime over this go and its source gos; a team missing from a source go restarts at 9999.
// A failed read of the source gos goes into result when given.
Recordset LoadPrevGoTotals(qint64 raceId, int eventId, ActionResult* result = nullptr);

struct PrevTotals {
    double penned = 0, time = 0;
};
// The previous-go totals by go link; the first row of a link counts, as a search from the first row
// finds it. None without totals.
QHash<int, PrevTotals> TotalsByLink(const Recordset* totals);

} // namespace DrawSheet
