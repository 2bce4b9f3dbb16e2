/*
 * Works out a new running order in memory, on plain records copied from the loaded event.
 * LoadAllDraw or LoadSectionDraw makes the records, SetRotations brings entries with a common
 * member together, and Separate swaps records in place to keep such entries apart within windows
 * of S. What counts as a common member is decided in one place, Shares, for the separation and for
 * the two public checks. OriginalBlocks and NewDrawLines turn a draw into lines for display. A
 * record's DrawNumber stays the old number throughout; the new one is its place in the list.
 */
#include "draw/rules/RotationDraw.h"

#include "model/clsEvent.h"

#include <algorithm>
#include <unordered_map>

namespace RotationDraw {

// The caller chooses the number, so the record's DrawNumber holds the event's draw number for a
// whole event and SectionDraw for a single rotation. ContCnt is the highest index, hence the <=.
RotEntry RecordOf(clsEntry& e, int number, const QString& stockReq)
{
    RotEntry r;
    r.ShowId = e.ShowId;
    r.EventId = e.EventId;
    r.EventDrawId = e.EventDrawId;
    r.EventStockReq = stockReq;
    r.DrawNumber = number;
    r.LateEntry = e.LateEntry;
    r.AssignedToDraw = e.AssignedToDraw;
    r.Status = e.Status;
    r.carryover = e.carryover;
    r.CarryOverEvent = e.CarryOverEvent;
    r.DisplayOrder = e.DisplayOrder;
    r.EntryNumber = e.EntryNumber;
    r.MemberKey = e.MemberKey;
    if (e.HasContestantList())
        for (int j = 0; j <= e.ContCnt; ++j) {
            const auto c = e.Contestants(j);
            r.Contestants.push_back({c->MemberId(), c->LastName + QStringLiteral(", ") + c->FirstName, c->Bio, c->StockId,
                                     c->StockTypeId, c->StockName, c->MemberRating, c->Description, false});
        }
    return r;
}

RotRecords LoadAllDraw(clsEvent& event)
{
    RotRecords draw;
    for (int i = 0; i <= event.EntryCnt; ++i) {
        const auto e = event.Entry(i);
        draw.push_back(RecordOf(*e, e->DrawNumber, event.EventStockReq));
    }
    return draw;
}

RotRecords LoadSectionDraw(clsEvent& event, int rotationIndex)
{
    RotRecords draw;
    // SectionCount is the highest index, so it is itself allowed. An index outside the range gives
    // an empty draw.
    if (rotationIndex < 0 || rotationIndex > event.SectionCount) return draw;
    const auto section = event.Section(rotationIndex);
    for (int i = 0; i <= section->EntryCnt; ++i) {
        const auto e = section->Entry(i);
        draw.push_back(RecordOf(*e, e->SectionDraw, event.EventStockReq));
    }
    return draw;
}

// The match is exact, case included; other text means None, where a shared member in any slot
// counts.
SeparatePosition PositionOf(const QString& text)
{
    if (text == QLatin1String("Header")) return SeparatePosition::Header;
    if (text == QLatin1String("Heeler")) return SeparatePosition::Heeler;
    return SeparatePosition::None;
}

bool RotationSizeValid(int S, int n) { return S >= 1 && S <= n; }

bool SeparationValid(int m, int S) { return m >= 1 && m <= S; }

// Puts a record's later partners directly behind it. Take records 0 to 4 with the members AB, C,
// AD, D, B: record 0 pulls 2 for A and 4 for B, then 1 and 3 follow, giving 0, 2, 4, 1, 3. A
// pulled record does not pull in turn, so D's record 3 stays behind. The Placed marks are set in
// original after the copy is taken, so the result carries them as false.
RotRecords SetRotations(RotRecords& original)
{
    const int n = static_cast<int>(original.size());
    for (RotEntry& r : original)
        for (RotContestant& c : r.Contestants) c.Placed = false;

    // Each member's records in order; a pull places every later one at once, and later pulls of
    // the same member start further on, so a cursor per member keeps the whole build linear.
    struct Runs {
        std::vector<int> records;
        size_t next = 0;
    };
    std::unordered_map<int, Runs> byMember;
    for (int i = 0; i < n; ++i)
        for (const RotContestant& c : original[size_t(i)].Contestants)
            if (c.MemberId != 0) byMember[c.MemberId].records.push_back(i);

    std::vector<bool> placed(size_t(n), false);
    RotRecords out;
    out.reserve(size_t(n));
    const auto pull = [&](int member, int start) {
        if (member == 0) return;
        Runs& runs = byMember[member];
        while (runs.next < runs.records.size() && runs.records[runs.next] < start) ++runs.next;
        for (; runs.next < runs.records.size(); ++runs.next) {
            const int i = runs.records[runs.next];
            // Also skips a record that is listed twice, under two of its members or twice under
            // one.
            if (placed[size_t(i)]) continue;
            out.push_back(original[size_t(i)]);
            placed[size_t(i)] = true;
            for (RotContestant& c : original[size_t(i)].Contestants) c.Placed = true;
        }
    };
    // Record i is not marked as placed itself; that does no harm, because pulls start at i + 1.
    for (int i = 0; i < n; ++i) {
        if (placed[size_t(i)]) continue;
        out.push_back(original[size_t(i)]);
        for (const RotContestant& c : original[size_t(i)].Contestants) pull(c.MemberId, i + 1);
    }
    return out;
}

namespace {

// The one sharing rule over any two lists of slots; id reads a slot's member.
template <typename List, typename Id> bool Shares(const List& a, const List& b, Id id, SeparatePosition position)
{
    // Header and Heeler compare the same slot on both sides, and a missing slot or a member id of
    // 0 never matches. For 5, 7 against 7, 9, None finds the shared 7, while Header compares 5
    // with 7 and Heeler 7 with 9, and neither matches.
    const auto slot = [&](size_t k) { return k < a.size() && k < b.size() && id(a[k]) != 0 && id(a[k]) == id(b[k]); };
    switch (position) {
    case SeparatePosition::Header:
        return slot(0);
    case SeparatePosition::Heeler:
        return slot(1);
    case SeparatePosition::None:
        break;
    }
    for (const auto& x : a)
        if (id(x) != 0)
            for (const auto& y : b)
                if (id(x) == id(y)) return true;
    return false;
}

int IdOf(int id) { return id; }
int IdOfSlot(const RotContestant& c) { return c.MemberId; }

} // namespace

bool CheckDupContestants(const std::vector<int>& a, const std::vector<int>& b, SeparatePosition position)
{
    return Shares(a, b, IdOf, position);
}

namespace {

// The working state of one Separate press.
class Separator {
public:
    Separator(RotRecords& draw, int S, int m, SeparatePosition position) : m_draw(draw), m_S(S), m_m(m), m_position(position) {}

    void Run()
    {
        const int u = static_cast<int>(m_draw.size()) - 1;
        // A swap can bring a new conflict to places already checked, so the windows are walked
        // again. The number of passes is fixed, and conflicts may remain after the last. With 10
        // records and S = 4 the windows are 0 to 4, 4 to 8 and 8 to 9.
        for (int pass = 0; pass < 3; ++pass)
            for (int w = 0; w <= u; w += m_S) {
                m_winStart = w;
                m_winEnd = std::min(w + m_S, u); // S + 1 positions: the last is the next window's first
                for (int s = m_winStart; s <= m_winEnd; ++s) SeparateFrom(s);
            }
    }

private:
    bool Check(int a, int b) const { return Shares(m_draw[size_t(a)].Contestants, m_draw[size_t(b)].Contestants, IdOfSlot, m_position); }

    // Compares s with the m - 1 places after it, inside the window: for m = 3 these are s + 1 and
    // s + 2, and for m = 1 there are none. The move flags start afresh for each s.
    void SeparateFrom(int s)
    {
        m_moved.assign(size_t(m_winEnd - m_winStart + 2), false);
        for (int t = s + 1; t <= s + m_m - 1 && t <= m_winEnd; ++t)
            if (Check(s, t)) MoveConflictAway(s, t);
    }

    // Looks for a record to trade with the one at d, going round the window once at most. The
    // flags record which try succeeded, not which place was used, and k skips the leading ones so
    // that a second conflict of the same s starts further on. In window 0 to 4 with s = 0, m = 2
    // and k = 0, p starts at 2 and is raised before use, so the tries are 3, 4, 0, 1. If none
    // fits, the conflict stays.
    void MoveConflictAway(int s, int d)
    {
        int k = 0;
        while (k <= m_m && size_t(k) < m_moved.size() && m_moved[size_t(k)]) ++k;
        const int positions = m_winEnd - m_winStart + 1;
        int p = s + m_m + k;
        if (p > m_winEnd) p = m_winStart;
        for (int a = 1;; ++a) {
            if (++p > m_winEnd) p = m_winStart;
            if (a == positions) return;
            if (TrySwapEntries(d, p)) {
                m_moved[size_t(a - 1)] = true;
                return;
            }
        }
    }

    // Only the record at d and the m - 1 places before it are compared with the candidate.
    bool TrySwapEntries(int d, int p)
    {
        // For d = 5 and m = 3 the candidate is held against places 5, 4 and 3. Near the window's
        // start the first place is simply compared again.
        bool conflict = false;
        for (int i = 0, c = d; i < m_m; ++i, c = std::max(c - 1, m_winStart))
            if (Check(c, p)) conflict = true;
        if (conflict) return false;
        std::swap(m_draw[size_t(p)], m_draw[size_t(d)]);
        return true;
    }

    RotRecords& m_draw;
    const int m_S;
    const int m_m;
    const SeparatePosition m_position;
    int m_winStart = 0;
    int m_winEnd = 0;
    std::vector<bool> m_moved;
};

} // namespace

bool CheckEntries(const RotRecords& draw, int iSource, int iDest, SeparatePosition position)
{
    const int n = static_cast<int>(draw.size());
    // A place outside the draw counts as no conflict.
    if (iSource < 0 || iDest < 0 || iSource >= n || iDest >= n) return false;
    return Shares(draw[size_t(iSource)].Contestants, draw[size_t(iDest)].Contestants, IdOfSlot, position);
}

void Separate(RotRecords& draw, int S, int m, SeparatePosition position)
{
    // The check also ensures that S is at least 1, without which the window loop would not
    // advance. An S larger than the draw gives a single window.
    if (!SeparationValid(m, S) || draw.empty()) return;
    Separator(draw, S, m, position).Run();
}

// Joins neighbouring records with equal draw numbers. The numbers 0, 0, 1, 1, 2 give an unnumbered
// block of two, a block of two for 1 and a block of one for 2. Only numbered blocks are counted,
// so the last flag is false for 1 and true for 2.
std::vector<OriginalBlock> OriginalBlocks(const RotRecords& draw)
{
    std::vector<OriginalBlock> blocks;
    int previous = 0, counter = 0;
    for (int i = 0; i < static_cast<int>(draw.size()); ++i) {
        const int number = draw[size_t(i)].DrawNumber;
        if (number == previous && !blocks.empty()) {
            ++blocks.back().Records;
        } else if (number == previous) {
            blocks.push_back({i, 1, 0, false, false});
        } else {
            ++counter;
            blocks.push_back({i, 1, number, true, counter % 2 == 0});
            previous = number;
        }
    }
    return blocks;
}

// A set line stands between groups of S records, not before the first or after the last. Seven
// records with S = 3 give 1, 2, 3, "Set 1", 4, 5, 6, "Set 2", 7. Set lines carry -1 in place of a
// record index, and an S below 1 returns early because it could not serve as a divisor.
std::vector<NewDrawLine> NewDrawLines(const RotRecords& draw, int S)
{
    std::vector<NewDrawLine> lines;
    if (S < 1) return lines;
    int set = 0;
    for (int i = 0; i < static_cast<int>(draw.size()); ++i) {
        if (i >= S && i % S == 0) lines.push_back({true, -1, QStringLiteral("Set ") + QString::number(++set), false});
        lines.push_back({false, i, QString::number(i + 1), (i + 1) % 2 == 0});
    }
    return lines;
}

} // namespace RotationDraw
