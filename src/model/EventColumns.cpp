/*
 * Ties each ShowEvents column name to the clsEvent member that holds its value, so that one list
 * can drive both the reading and the writing of an event. Nearly all rows are a name and a member
 * pointer; a column whose value must pass through functions gives a setter and a getter instead.
 * The name lists in the header select columns by these same spellings, so a column renamed here
 * must be renamed there as well.
 */
#include "model/EventColumns.h"

namespace EventColumns {

const ColumnTable::Table<clsEvent>& ShowEvents()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference,
    // and code running during start-up finds it ready. EventJudgeDiscard leaves its member pointer
    // empty because it is reached through its accessors; the setter receives the column's value as
    // a number.
    static const ColumnTable::Table<clsEvent> table = {
        {"RaceId", &clsEvent::ShowId},
        {"EventId", &clsEvent::EventId},
        {"EventName", &clsEvent::EventName},
        {"EventGoId", &clsEvent::EventGoId},
        {"EventStockReq", &clsEvent::EventStockReq},
        {"EventDate", &clsEvent::EventDate},
        {"EventFormat", &clsEvent::EventFormat},
        {"EventAmt", &clsEvent::EventAmt},
        {"EventNoOfContestants", &clsEvent::EventNoOfContestants},
        {"EventType", &clsEvent::EventType},
        {"EventRakeAfter", &clsEvent::EventRakeAfter},
        {"EventDrawCreateDate", &clsEvent::EventDrawCreateDate},
        {"EventCap", &clsEvent::EventCap},
        {"EventNoOfJudge", &clsEvent::EventNoOfJudge},
        {"EventCategory", &clsEvent::EventCategory},
        {"EventSponsor", &clsEvent::EventSponsor},
        {"EventAssocId", &clsEvent::EventAssocId},
        {"EventJudgeFormat", &clsEvent::EventJudgeFormat},
        {"EventHandicaps", &clsEvent::EventHandicaps},
        {"EventAverage", &clsEvent::EventAverage},
        {"EventSetSize", &clsEvent::EventSetSize},
        {"EventLocked", &clsEvent::EventLocked},
        {"EventOrder", &clsEvent::EventOrder},
        {"EventNextValid", &clsEvent::EventNextValid},
        {"EventNextValidEach", &clsEvent::EventNextValidEach},
        {"EventNextAutoAdv", &clsEvent::EventNextAutoAdv},
        {"EventNextOK", &clsEvent::EventNextOK},
        {"EventNextNT", &clsEvent::EventNextNT},
        {"EventNextAll", &clsEvent::EventNextAll},
        {"EventNextTopPer", &clsEvent::EventNextTopPer},
        {"EventNextTopN", &clsEvent::EventNextTopN},
        {"EventNextNum", &clsEvent::EventNextNum},
        {"EventEntriesCnt", &clsEvent::EventEntriesCnt},
        {"EventCarryOver", &clsEvent::EventCarryOver},
        {"EventIndivCap", &clsEvent::EventIndivCap},
        // Kept as stored, written and copied rounded half to even.
        {"EventJudgeDiscard", {}, [](clsEvent& e, const QVariant& v) { e.setEventJudgeDiscard(Values::Val(v)); },
         [](const clsEvent& e) -> QVariant { return e.EventJudgeDiscard(); }},
        {"EventNextDrawOrder", &clsEvent::EventNextDrawOrder},
        {"EventNextStock", &clsEvent::EventNextStock},
        {"EventNextTeam", &clsEvent::EventNextTeam},
        {"EventNextPosition", &clsEvent::EventNextPosition},
        {"EventNextHandicap", &clsEvent::EventNextHandicap},
        {"EventEntryDraw", &clsEvent::EventEntryDraw},
        {"EventReceipt", &clsEvent::EventReceipt},
    };
    return table;
}

} // namespace EventColumns
