// Removing an event or one of its entries with every row keyed by it.
#include "model/clsEvent.h"

#include "core/Module1.h"
#include "model/EntryList.h"
#include "model/ModelSql.h"
#include "platform/WriteTransaction.h"

#include <array>

namespace {

// Each with its values: 'S' binds the show id, 'E' the event id. Event and entry ids are reused
// (largest plus one), so rows that merely point at the event are cleared as well as the event's own;
// a table that points at it by two columns is cleared in one statement (one round trip on a server).
struct Statement {
    const char* sql;
    const char* values = "SE";
};
constexpr std::array<Statement, 20> kEventStatements = {{
    {"delete from ShowEvents where RaceId = ? and EventId = ?"},
    {"delete from EventDraw where RaceId = ? and EventId = ?"},
    {"delete from EventDrawContestants where RaceId = ? and EventId = ?"},
    {"delete from EventDrawJudge where RaceId = ? and EventId = ?"},
    {"delete from EventDivisions where RaceId = ? and EventId = ?"},
    {"delete from EventPnP where RaceId = ? and EventId = ?"},
    {"delete from ShowEventsGo where RaceId = ? and (EventId = ? or GoEventId = ?)", "SEE"},
    {"delete from EventHandicaps where RaceId = ? and EventId = ?"},
    {"delete from GoEvents where (RaceId = ? and EventId = ?) or (SrcRaceId = ? and SrcEventId = ?)", "SESE"},
    {"delete from Payoff where RaceId = ? and EventId = ?"},
    {"delete from PayoffDetail where RaceId = ? and EventId = ?"},
    {"delete from EventRoles where RaceId = ? and EventId = ?"},
    {"delete from GoEventsSelected where RaceId = ? and (EventId = ? or EventGoId = ?)", "SEE"},
    {"delete from EventSections where ShowId = ? and EventId = ?"},
    // The perf group is keyed by its first go's id; the group's other gos lose their perf.
    {"delete from EventPerfs where ShowId = ? and PerfEventId = ?"},
    {"update EventDraw set PerfId = 0, PerfDraw = 0 where RaceId = ? and PerfEventId = ?"},
    {"delete from showeventcarryover where raceid = ? and (eventid = ? or carryovereventid = ?)", "SEE"},
    // Copies made from the event's entries become entries of their own event.
    {"update EventDraw set CarryOver = 0 where RaceId = ? and CarryOverEvent = ?"},
    // The money stays in the member's balance.
    {"update ShowPayments set EventId = 0, EventDrawId = 0, EntryOrder = 0 where RaceId = ? and EventId = ?"},
    {"delete from working where RaceId = ? and EventId = ?"},
}};

} // namespace

bool clsEvent::RemoveEvent()
{
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    for (const Statement& st : kEventStatements) {
        QVariantList values;
        for (const char* v = st.values; *v; ++v) values << (*v == 'S' ? QVariant(ShowId) : QVariant(EventId));
        if (!ModelSql::Write(QString::fromLatin1(st.sql), values)) return false;
    }
    return tx.Commit();
}

bool clsEvent::RemoveEntry(int iEntryNo)
{
    if (iEntryNo < 0 || iEntryNo > EntryCnt || iEntryNo >= static_cast<int>(m_entries.size())) return false;
    const int id = Entry(iEntryNo)->EventDrawId;
    if (id >= 1 && !clsEntry::DeleteRows(ShowId, EventId, id)) return false;
    return EntryList::RemoveAt(m_entries, EntryCnt, iEntryNo);
}
