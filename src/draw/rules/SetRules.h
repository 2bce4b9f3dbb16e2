#pragma once
// Sets of a running order: blocks of consecutive places of the event's set size. A member with two
// runs in one set is a set conflict; the resolver trades runs between sets to clear them.
//
// The rules work on plain runs in running order, so the draw screen builds them from its loaded
// event (RunsOf) or from the database (ReadRuns). Open slots (member 0) are never a shared member.
#include "platform/ActionResult.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class clsEvent;

// One run: an entry with its place number and the members of its contestant slots (0 for open).
struct SetRun {
    int EventDrawId = 0;
    int DrawNumber = 0;
    std::vector<int> MemberIds;
};

namespace SetRules {

// 0-based set of a draw number: draws 1..s are set 0, s+1..2s set 1, ...; -1 for an undrawn run
// (draw number 0 or below) or a set size below 1.
int SetIndex(int drawNumber, int setSize);
// Sets that iMaxItems places fill: 0 when iSetSize < 1, the last one possibly part-filled.
int GetNoOfSets(int iMaxItems, int iSetSize);
// Whether the two runs share a member; open slots (0) share nothing.
bool CheckDupContestants(const std::vector<int>& iContestantId, const std::vector<int>& iContestantId1);

// One listing of the check: a member with two or more draws in one set, and every draw of that
// member in ascending order (undrawn ones, which are in no set, included).
struct SetConflict {
    int MemberId = 0;
    int SetNumber = 0; // 1-based: the set with the conflict
    std::vector<int> Draws;
};
// Members by id, each once per set in conflict (a member with conflicts in two sets twice). Two
// runs of one member with one draw number count once.
std::vector<SetConflict> Check(const std::vector<SetRun>& runs, int setSize);

// The conflict list's rows (column 1, column 2): the member's name row, then "Set k" with the draw
// number for each draw ("UA" and no set for an undrawn one); "No set conflicts" alone when empty.
// nameOf gives "Last, First" of a member id.
struct ListRow {
    QString Name;
    QString Draw;
    bool MemberRow = false;
};
template <typename NameOf> std::vector<ListRow> ConflictRows(const std::vector<SetConflict>& conflicts, int setSize, NameOf nameOf);
QString DrawRowLabel(int drawNumber, int setSize);
inline const QString NoConflicts = QStringLiteral("No set conflicts");

// The runs of a loaded event, entries 0..EntryCnt in list order, slots 0..EventNoOfContestants-1.
std::vector<SetRun> RunsOf(clsEvent& event);
// The runs of an event as stored, by draw number then entry id (one query).
std::vector<SetRun> ReadRuns(qint64 showId, int eventId);

// The stored set size of an event: 0 when there is no row or no value.
int GetSetSize(qint64 iRaceId, int iEventId);
ActionResult SetSetSize(qint64 iRaceId, int iEventId, int iEventSetSize);

} // namespace SetRules

// One pass of the set-conflict resolver over runs in running order (the list's positions are the
// places; each place keeps its draw number and the runs trade places).
class SetResolver {
public:
    SetResolver(std::vector<SetRun> runs, int setSize);

    // One pass over every pair of every set; each conflict's first run trades places with a
    // partner of another set when one is found. Returns the exchanges made (positions).
    std::vector<std::pair<int, int>> ResolveConflicts();

    int NoOfSets() const { return m_sets; }
    // Position of place iEntry (1-based) of set iSet (1-based); -1 beyond the list.
    int CalcSetLocation(int iSet, int iEntry) const;
    // Whether places iEntry and iCompareEntry of set iSet share a member; ids gets place iEntry's members.
    bool CheckForSetConflict(int iSet, int iEntry, int iCompareEntry, std::vector<int>& ids) const;
    // A run of another set that shares no member with ids nor with any run of set iSet; -1 when none.
    int FindAvailableEntry(int iSet, const std::vector<int>& ids) const;
    // The runs at the two positions trade places; the places keep their draw numbers.
    void SwapEntryA(int from, int to);

    const std::vector<SetRun>& Runs() const { return m_runs; }
    // (EventDrawId, DrawNumber) of every run whose place changed.
    std::vector<std::pair<int, int>> Changes() const;
    // Writes the changed draw numbers in one transaction (nothing to write is done).
    ActionResult Write(qint64 showId, int eventId) const;

private:
    std::vector<SetRun> m_runs;
    std::vector<int> m_originalIds; // EventDrawId of each position before the pass
    int m_size = 0;
    int m_sets = 0;
};

template <typename NameOf>
std::vector<SetRules::ListRow> SetRules::ConflictRows(const std::vector<SetConflict>& conflicts, int setSize, NameOf nameOf)
{
    std::vector<ListRow> rows;
    for (const SetConflict& c : conflicts) {
        rows.push_back({nameOf(c.MemberId), QString(), true});
        for (int d : c.Draws) rows.push_back({DrawRowLabel(d, setSize), d > 0 ? QString::number(d) : QStringLiteral("UA"), false});
    }
    if (rows.empty()) rows.push_back({NoConflicts, QString(), false});
    return rows;
}
