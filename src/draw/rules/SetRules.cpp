/*
 * Finds members drawn twice within one set and trades runs between sets to part them. Check goes
 * by draw numbers, while SetResolver goes by list positions, so its runs must arrive in running
 * order. The constructor notes which run stood at each position; ResolveConflicts then tests the
 * pairs of a set, asks FindAvailableEntry for a partner elsewhere and swaps, and Changes compares
 * the outcome with the noted order.
 */
#include "draw/rules/SetRules.h"

#include "draw/rules/RotationDraw.h"
#include "platform/Values.h"

#include <algorithm>
#include <map>
#include <utility>

namespace SetRules {

int SetIndex(int drawNumber, int setSize)
{
    if (setSize < 1 || drawNumber < 1) return -1;
    return (drawNumber - 1) / setSize;
}

int GetNoOfSets(int iMaxItems, int iSetSize)
{
    if (iSetSize < 1 || iMaxItems < 1) return 0;
    // Rounds up without adding to iMaxItems, so a large count cannot overflow: 10 places in sets
    // of 4 give 2 + 1 = 3.
    return iMaxItems / iSetSize + (iMaxItems % iSetSize != 0 ? 1 : 0);
}

bool CheckDupContestants(const std::vector<int>& iContestantId, const std::vector<int>& iContestantId1)
{
    return RotationDraw::CheckDupContestants(iContestantId, iContestantId1, SeparatePosition::None);
}

std::vector<SetConflict> Check(const std::vector<SetRun>& runs, int setSize)
{
    std::vector<SetConflict> out;
    if (setSize < 1) return out;
    std::vector<std::pair<int, int>> pairs; // (member, draw), each once
    for (const SetRun& r : runs)
        for (int m : r.MemberIds)
            if (m != 0) pairs.emplace_back(m, r.DrawNumber);
    // Sorting by member, then draw, puts a member's draws side by side and in ascending order,
    // which both unique and the grouping loop below rely on.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

    for (size_t i = 0; i < pairs.size();) {
        size_t end = i;
        std::vector<int> draws;
        std::map<int, int> perSet;
        for (; end < pairs.size() && pairs[end].first == pairs[i].first; ++end) {
            draws.push_back(pairs[end].second);
            const int set = SetIndex(pairs[end].second, setSize);
            if (set >= 0) ++perSet[set];
        }
        // With set size 4, a member on draws 0, 2, 3 and 9 counts 2 in set index 0 and 1 in index
        // 2, so one conflict comes out: set 1, listing all four draws.
        for (const auto& [set, count] : perSet)
            if (count >= 2) out.push_back({pairs[i].first, set + 1, draws});
        i = end;
    }
    return out;
}

QString DrawRowLabel(int drawNumber, int setSize)
{
    const int set = SetIndex(drawNumber, setSize);
    return set < 0 ? QString() : QStringLiteral("Set ") + QString::number(set + 1);
}

} // namespace SetRules

SetResolver::SetResolver(std::vector<SetRun> runs, int setSize)
    : m_runs(std::move(runs)), m_size(setSize), m_sets(SetRules::GetNoOfSets(static_cast<int>(m_runs.size()), setSize))
{
    // Must be taken before any swap, since Changes measures against it.
    for (const SetRun& r : m_runs) m_originalIds.push_back(r.EventDrawId);
}

int SetResolver::CalcSetLocation(int iSet, int iEntry) const
{
    // Set 2, place 3 with size 4 is position 4 + 3 - 1 = 6. Only the list's bounds are tested, so
    // an iEntry above the set size would land in a following set; callers stay within 1..m_size.
    const qint64 p = qint64(iSet - 1) * m_size + iEntry - 1;
    return p < 0 || p >= qint64(m_runs.size()) ? -1 : static_cast<int>(p);
}

bool SetResolver::CheckForSetConflict(int iSet, int iEntry, int iCompareEntry, std::vector<int>& ids) const
{
    const int p = CalcSetLocation(iSet, iEntry);
    if (p < 0) return false;
    ids = m_runs[size_t(p)].MemberIds;
    const int q = CalcSetLocation(iSet, iCompareEntry);
    return q >= 0 && SetRules::CheckDupContestants(ids, m_runs[size_t(q)].MemberIds);
}

int SetResolver::FindAvailableEntry(int iSet, const std::vector<int>& ids) const
{
    const int n = m_sets;
    int start = 1;
    if (n > 2) {
        // Starts about half the sets away and wraps round: with 6 sets and iSet 5, 5 + 3 = 8
        // becomes 2, and the visits run 2, 3, 4, 6, 1.
        start = iSet + Values::CInt(n / 2.0);
        if (start > n) start -= n;
    }
    for (int visit = 0, t = start; visit < n; ++visit, t = t % n + 1) {
        if (t == iSet) continue;
        for (int j = 1; j <= m_size; ++j) {
            const int cand = CalcSetLocation(t, j);
            if (cand < 0) continue;
            const auto& candIds = m_runs[size_t(cand)].MemberIds;
            if (SetRules::CheckDupContestants(candIds, ids)) continue;
            bool clear = true;
            for (int j2 = 1; j2 <= m_size; ++j2) {
                const int other = CalcSetLocation(iSet, j2);
                if (other < 0) break; // the set ends here
                if (SetRules::CheckDupContestants(candIds, m_runs[size_t(other)].MemberIds)) {
                    clear = false;
                    break;
                }
            }
            if (clear) return cand;
        }
    }
    return -1;
}

void SetResolver::SwapEntryA(int from, int to)
{
    if (from < 0 || to < 0 || from >= int(m_runs.size()) || to >= int(m_runs.size())) return;
    SetRun& a = m_runs[size_t(from)];
    SetRun& b = m_runs[size_t(to)];
    std::swap(a, b);
    // The first swap carried the numbers along with the runs; this one puts them back.
    std::swap(a.DrawNumber, b.DrawNumber); // each place keeps its number
}

std::vector<std::pair<int, int>> SetResolver::ResolveConflicts()
{
    std::vector<std::pair<int, int>> done;
    std::vector<int> ids;
    for (int k = 1; k <= m_sets; ++k)
        for (int e = 1; e <= m_size - 1; ++e)
            for (int c = e + 1; c <= m_size; ++c) {
                // Members are read afresh for each pair, so after a swap the remaining places are
                // compared with the run that moved in.
                if (!CheckForSetConflict(k, e, c, ids)) continue;
                const int from = CalcSetLocation(k, e);
                const int to = FindAvailableEntry(k, ids);
                if (to < 0) continue;
                SwapEntryA(from, to);
                done.emplace_back(from, to);
            }
    return done;
}

std::vector<std::pair<int, int>> SetResolver::Changes() const
{
    std::vector<std::pair<int, int>> out;
    for (size_t p = 0; p < m_runs.size(); ++p)
        if (m_runs[p].EventDrawId != m_originalIds[p]) out.emplace_back(m_runs[p].EventDrawId, m_runs[p].DrawNumber);
    return out;
}
