/*
 * Rearranges working entries in memory so that contestants in incomplete teams can get a partner.
 * GenerateDrawPot moves contestants from one entry into the open slots of another, FillInSingles
 * copies a contestant in and leaves him where he was, and GenerateRoundRobin replaces the whole
 * list with pairs. The first two walk the entries through the caller's permutation, try each
 * change on a copy and look its team key up in KeyCounts. They share the taken flags in the
 * positions, which describe one entry at a time. Sorting comes last, because it shifts the indexes
 * the permutation refers to.
 */
#include "roping/DrawPotRules.h"

#include "model/DrawOrder.h"

#include <QHash>
#include <algorithm>

namespace DrawPot {

namespace {

// Exactly width characters whatever the value: 42 in six digits gives "000042", and a longer
// number keeps its last digits.
QString Digits(qint64 value, int width)
{
    const QString text = QString(width, QLatin1Char('0')) + QString::number(value);
    return text.right(width);
}

// Padded or cut to 50 characters, so that the pieces of a key line up without separators. Upper
// case makes two spellings of a position one.
QString PositionPiece(const QString& position)
{
    return position.toUpper().leftJustified(50, QLatin1Char(' '), true);
}

// Keeps the counts and sorts within entries that have fewer than n slots. The generators index up
// to n directly and rely on HasSlots instead.
int SlotCount(const WorkEntry& e, int n) { return std::min(n, static_cast<int>(e.Slots.size())); }

// The first offered position that names this one, letter case aside; -1 when none does.
int PositionRow(const PotPositions& positions, const QString& description)
{
    if (description.isEmpty()) return -1;
    for (size_t k = 0; k < positions.size(); ++k)
        if (positions[k].position.compare(description, Qt::CaseInsensitive) == 0) return static_cast<int>(k);
    return -1;
}

void MarkTaken(PotPositions& positions, const WorkEntry& e, int n)
{
    // The flags are shared by all entries, so the marks of the entry looked at before must go
    // first.
    for (PotPosition& p : positions) p.taken = false;
    for (int k = 0; k < SlotCount(e, n); ++k)
        if (const int row = PositionRow(positions, e.Slots[static_cast<size_t>(k)].Description); row >= 0)
            positions[static_cast<size_t>(row)].taken = true;
}

// The keys of the working entries as they stand, kept as entries change.
class KeyCounts {
public:
    KeyCounts(const WorkEntries& entries, int n, bool byPosition) : m_n(n), m_byPosition(byPosition)
    {
        // Counts rather than a set: two entries may already hold the same team, and when one of
        // them changes the count drops from 2 to 1, so the key is still held.
        for (const WorkEntry& e : entries) ++m_counts[Key(e)];
    }
    QString Key(const WorkEntry& e) const { return BuildTeamKey(m_n - 1, e, m_byPosition); }
    bool Holds(const QString& key) const { return m_counts.value(key) > 0; }
    // The key is worked out from the entry as it stands, so Remove must run before its slots
    // change and Add after. The other way round, the count of a wrong key would drop.
    void Remove(const WorkEntry& e) { --m_counts[Key(e)]; }
    void Add(const WorkEntry& e) { ++m_counts[Key(e)]; }

private:
    int m_n;
    bool m_byPosition;
    QHash<QString, int> m_counts;
};

// Points, NoFee, EventFee and EntryOrder stay with the slot. TeamId is left to the caller: a move
// takes it along, a loan does not.
void TakeContestant(WorkSlot& to, const WorkSlot& from)
{
    to.Description = from.Description;
    to.MemberId = from.MemberId;
    to.StockId = from.StockId;
    to.StockTypeId = from.StockTypeId;
    to.MemberRating = from.MemberRating;
    to.Name = from.Name;
}

// A slot that can take a contestant: nobody in it, and (by position) no position either, so that a
// member without a position is never written over.
bool IsOpen(const WorkSlot& s, bool byPosition) { return s.MemberId == 0 && (!byPosition || s.Description.isEmpty()); }
// A slot whose contestant can move: a member, and (by position) with a position.
bool IsFilled(const WorkSlot& s, bool byPosition) { return byPosition ? !s.Description.isEmpty() && s.MemberId != 0 : s.MemberId != 0; }

// Places C's movable contestants into R's open slots, in slot order, one each.
void Move(WorkEntry& r, WorkEntry* c, int n, bool byPosition, WorkEntry* trialOf = nullptr)
{
    // With trialOf set the contestants go into that copy, and both r and c stay as they are.
    WorkEntry& target = trialOf ? *trialOf : r;
    int t = 0;
    // s walks the open slots and t the contestants, neither ever going back. With slots 1 and 2
    // open and contestants in 0 and 2 of c, the one from 0 lands in 1 and the one from 2 in 2.
    for (int s = 0; s < n; ++s) {
        WorkSlot& open = target.Slots[static_cast<size_t>(s)];
        if (!IsOpen(open, byPosition)) continue;
        while (t < n && !IsFilled(c->Slots[static_cast<size_t>(t)], byPosition)) ++t;
        if (t >= n) break;
        WorkSlot& from = c->Slots[static_cast<size_t>(t)];
        TakeContestant(open, from);
        open.TeamId = from.TeamId; // a moved contestant keeps his team; the slot he leaves has none
        ++t;
        if (trialOf) continue; // a trial leaves the candidate as it is
        // Without member and position the slot counts as open again, and the contestant is not
        // found in two entries.
        from.MemberId = 0;
        from.Name.clear();
        from.StockId = 0;
        from.MemberRating = 0;
        from.Description.clear();
        from.TeamId = 0;
    }
}

void Report(const Progress& progress, const QString& text)
{
    if (progress) progress(text);
}

} // namespace

QString BuildTeamKey(int u, const WorkEntry& entry, bool byPosition)
{
    const int count = std::min(u + 1, static_cast<int>(entry.Slots.size()));
    std::vector<const WorkSlot*> sorted;
    for (int k = 0; k < count; ++k) {
        const WorkSlot& s = entry.Slots[static_cast<size_t>(k)];
        // By position an empty key stands for an incomplete team; by entry an open slot goes into
        // the key as member 0.
        if (byPosition && s.MemberId == 0) return {};
        sorted.push_back(&s);
    }
    // Sorting makes the key independent of slot order: members 12 and 7 give the same key as 7 and
    // 12, with 000007 in front. Positions are compared in the form the key uses, so letter case
    // cannot change the order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const WorkSlot* a, const WorkSlot* b) {
        if (a->MemberId != b->MemberId) return a->MemberId < b->MemberId;
        const int byText = PositionPiece(a->Description).compare(PositionPiece(b->Description));
        if (byText != 0) return byText < 0;
        if (a->StockTypeId != b->StockTypeId) return a->StockTypeId < b->StockTypeId;
        return a->StockId < b->StockId;
    });
    QString key;
    for (const WorkSlot* s : sorted)
        key += Digits(s->MemberId, 6) + Digits(s->StockId, 6) + Digits(s->StockTypeId, 2) + PositionPiece(s->Description);
    return key;
}

void CountFilledSlots(WorkEntries& entries, int n)
{
    for (WorkEntry& e : entries) {
        // SortByFilledSlots reads this stored number and does not count itself, so this has to run
        // first whenever members have moved.
        e.Filled = 0;
        for (int k = 0; k < SlotCount(e, n); ++k)
            if (e.Slots[static_cast<size_t>(k)].MemberId > 0) ++e.Filled;
    }
}

void SortByFilledSlots(WorkEntries& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const WorkEntry& a, const WorkEntry& b) { return a.Filled > b.Filled; });
}

void SortSlotsByPosition(WorkEntries& entries, int n)
{
    // An empty position sorts before any other, which is why the generators call MoveOpenSlotsLast
    // afterwards.
    for (WorkEntry& e : entries)
        std::stable_sort(e.Slots.begin(), e.Slots.begin() + SlotCount(e, n),
                         [](const WorkSlot& a, const WorkSlot& b) { return a.Description.compare(b.Description) < 0; });
}

void MoveOpenSlotsLast(WorkEntries& entries, int n)
{
    // Only the position decides here: a member without one goes to the back as well.
    for (WorkEntry& e : entries)
        std::stable_partition(e.Slots.begin(), e.Slots.begin() + SlotCount(e, n),
                              [](const WorkSlot& s) { return !s.Description.isEmpty(); });
}

bool HasSlots(const WorkEntries& entries, int n)
{
    if (entries.empty() || n < 1) return false;
    return std::all_of(entries.begin(), entries.end(), [n](const WorkEntry& e) { return static_cast<int>(e.Slots.size()) >= n; });
}

std::vector<int> RandomOrder(int count)
{
    std::vector<int> order = DrawOrder::Numbers(DrawKind::Random, count);
    // Turns numbers counted from 1 into indexes: 3, 1, 2 becomes 2, 0, 1.
    for (int& i : order) --i;
    return order;
}

void GenerateDrawPot(WorkEntries& entries, PotPositions& positions, const Pairing& p, const std::vector<int>& order,
                     const Progress& progress)
{
    const int n = p.n;
    // The loops below index the slots and the order without further checks, so both sizes must be
    // right before anything is touched.
    if (!HasSlots(entries, n) || order.size() != entries.size()) return;
    for (WorkEntry& e : entries)
        for (int k = 0; k < n; ++k) {
            WorkSlot& s = e.Slots[static_cast<size_t>(k)];
            s.Points = 0;
            s.NoFee = false;
            // By position, a description left in a slot without a member would keep IsOpen from
            // accepting it. KeyCounts is built after this, because descriptions are part of the
            // keys.
            if (s.MemberId == 0) s.Description.clear();
        }
    KeyCounts keys(entries, n, p.byPosition);
    const int upper = static_cast<int>(entries.size()) - 1;
    auto count = [n](const WorkEntry& e, auto test) {
        int c = 0;
        for (int k = 0; k < n; ++k)
            if (test(e.Slots[static_cast<size_t>(k)])) ++c;
        return c;
    };
    auto open = [&p](const WorkSlot& s) { return IsOpen(s, p.byPosition); };
    auto filled = [&p](const WorkSlot& s) { return IsFilled(s, p.byPosition); };

    for (int i = 0; i <= upper; ++i) {
        Report(progress, QStringLiteral("Working...Checking entries: %1 out of %2").arg(i).arg(upper));
        WorkEntry& r = entries[static_cast<size_t>(order[static_cast<size_t>(i)])];
        MarkTaken(positions, r, n);
        int openCount = count(r, open);
        // Skips entries with nobody to complete and entries with no room.
        if (openCount == n || openCount == 0) continue;
        for (int m = 0; m <= upper && openCount > 0; ++m) {
            WorkEntry& c = entries[static_cast<size_t>(order[static_cast<size_t>(m)])];
            if (&c == &r) continue;
            const int cFilled = count(c, filled);
            // A candidate's movable contestants go over together or not at all: with one slot
            // open, a candidate with two is passed over. As openCount is below n here, a complete
            // team is never broken up.
            if (cFilled == 0 || cFilled > openCount) continue;
            if (p.byPosition) {
                bool clash = false;
                for (int k = 0; k < n && !clash; ++k) {
                    const int row = PositionRow(positions, c.Slots[static_cast<size_t>(k)].Description);
                    // A position that is not on offer has row -1 and does not count as a clash.
                    clash = row >= 0 && positions[static_cast<size_t>(row)].taken;
                }
                if (clash) continue;
            }
            bool twice = false;
            for (int a = 0; a < n && !twice; ++a) {
                const int member = r.Slots[static_cast<size_t>(a)].MemberId;
                // Open slots all carry member 0 and would otherwise match each other.
                if (member == 0) continue;
                for (int b = 0; b < n && !twice; ++b) twice = c.Slots[static_cast<size_t>(b)].MemberId == member;
            }
            if (twice) continue;
            if (p.cap > 0) {
                double sum = 0;
                for (int k = 0; k < n; ++k) {
                    if (filled(r.Slots[static_cast<size_t>(k)])) sum += r.Slots[static_cast<size_t>(k)].MemberRating;
                    if (filled(c.Slots[static_cast<size_t>(k)])) sum += c.Slots[static_cast<size_t>(k)].MemberRating;
                }
                // A sum equal to the cap is allowed: 4.5 and 5.5 pass a cap of 10.
                if (sum > p.cap) continue;
            }
            WorkEntry trial = r;
            Move(r, &c, n, p.byPosition, &trial);
            // Only a full trial is compared with the existing teams; a partial one can still take
            // more contestants.
            if (count(trial, open) == 0 && keys.Holds(keys.Key(trial))) continue;
            // Both entries change in the move, so both keys are taken out before it and counted
            // again after it.
            keys.Remove(r);
            keys.Remove(c);
            Move(r, &c, n, p.byPosition);
            keys.Add(r);
            keys.Add(c);
            openCount = count(r, open);
        }
    }
    // Entries emptied by the moves are not removed: they count 0 filled slots and sink to the end.
    CountFilledSlots(entries, n);
    SortByFilledSlots(entries);
    if (p.byPosition) {
        SortSlotsByPosition(entries, n);
        MoveOpenSlotsLast(entries, n);
    }
}

void FillInSingles(WorkEntries& entries, PotPositions& positions, const Pairing& p, bool waiveFee, const std::vector<int>& order,
                   const Progress& progress)
{
    const int n = p.n;
    if (!HasSlots(entries, n) || order.size() != entries.size()) return;
    for (WorkEntry& e : entries)
        for (int k = 0; k < n; ++k) {
            // Points marks who took part in a loan during this run, so clearing it makes everyone
            // available again.
            e.Slots[static_cast<size_t>(k)].Points = 0;
            e.Slots[static_cast<size_t>(k)].NoFee = false;
        }
    CountFilledSlots(entries, n);
    KeyCounts keys(entries, n, p.byPosition);
    const int upper = static_cast<int>(entries.size()) - 1;

    for (int i = 0; i <= upper; ++i) {
        WorkEntry& e = entries[static_cast<size_t>(order[static_cast<size_t>(i)])];
        if (e.Filled < 1) continue;
        Report(progress, QStringLiteral("Working...Checking entry: %1 out of %2").arg(i).arg(upper));
        MarkTaken(positions, e, n);
        int target = -1;
        // There is no break, so the last open slot wins. The position is tested even when pairing
        // by entry, so a slot with a position but no member is not used.
        for (int k = 0; k < n; ++k)
            if (IsOpen(e.Slots[static_cast<size_t>(k)], true)) target = k;
        if (target < 0) continue;
        // Takes the first position in list order that the entry lacks; an entry that holds them
        // all needs no fill-in.
        const auto missing = std::find_if(positions.begin(), positions.end(), [](const PotPosition& pp) { return !pp.taken; });
        if (missing == positions.end()) continue;

        for (int m = 0; m <= upper; ++m) {
            const int ci = order[static_cast<size_t>(m)];
            Report(progress, QStringLiteral("Working...Finding Fill-in for entry: %1 random check entry: %2").arg(i).arg(ci));
            WorkEntry& c = entries[static_cast<size_t>(ci)];
            if (&c == &e) continue;
            int source = -1;
            for (int k = 0; k < n && source < 0; ++k) {
                const WorkSlot& s = c.Slots[static_cast<size_t>(k)];
                // A mark in Points rules out slots that have already lent their contestant or
                // received one in this run, so a loan is not lent on.
                if (s.Points == 0 && s.MemberId != 0 && s.Description == missing->position) source = k;
            }
            if (source < 0) continue;
            WorkSlot& from = c.Slots[static_cast<size_t>(source)];
            WorkEntry trial = e;
            TakeContestant(trial.Slots[static_cast<size_t>(target)], from);
            if (keys.Holds(keys.Key(trial))) continue;
            if (p.cap > 0) {
                double sum = 0;
                for (int k = 0; k < n; ++k)
                    if (!trial.Slots[static_cast<size_t>(k)].Description.isEmpty()) sum += trial.Slots[static_cast<size_t>(k)].MemberRating;
                if (sum > p.cap) continue;
            }
            QHash<int, int> tally;
            bool twice = false;
            // The tally comes before the || so that it is raised for every slot, even after a
            // repeat was found.
            for (const WorkSlot& s : trial.Slots) twice = ++tally[s.MemberId] > 1 || twice;
            if (twice) continue;

            // Only the borrowing entry's key changes: the lender keeps his contestant, and Points
            // is no part of a key.
            keys.Remove(e);
            WorkSlot& to = e.Slots[static_cast<size_t>(target)];
            TakeContestant(to, from);
            to.NoFee = waiveFee;
            if (waiveFee) to.EventFee = 0;
            to.Points = 1;
            from.Points = 1;
            keys.Add(e);
            // One loan per entry and run.
            break;
        }
    }
    SortByFilledSlots(entries); // by the counts taken before the fill-ins
    if (p.byPosition) {
        SortSlotsByPosition(entries, n);
        MoveOpenSlotsLast(entries, n);
    }
}

bool GenerateRoundRobin(WorkEntries& entries, const PotPositions& positions, int n)
{
    if (positions.size() < 2) return false;
    struct Ref {
        size_t entry, slot;
    };
    // Contestants of the first position and of the second, kept as indexes into entries. Slots
    // with any other position, or none, join neither list.
    std::vector<Ref> side[2];
    for (size_t e = 0; e < entries.size(); ++e)
        for (int k = 0; k < SlotCount(entries[e], n); ++k) {
            const WorkSlot& s = entries[e].Slots[static_cast<size_t>(k)];
            if (s.MemberId == 0) continue;
            const int row = PositionRow(positions, s.Description);
            if (row == 0 || row == 1) side[row].push_back({e, static_cast<size_t>(k)});
        }
    auto slotOf = [&entries](const Ref& r) -> const WorkSlot& { return entries[r.entry].Slots[r.slot]; };
    // Starts from a blank slot, so fee, marks and stock name are not carried over; the fee is set
    // separately below.
    auto pairSlot = [](const WorkSlot& from, int order) {
        WorkSlot s;
        TakeContestant(s, from);
        s.TeamId = from.TeamId;
        s.EntryOrder = order;
        return s;
    };

    WorkEntries pairs;
    std::vector<bool> bFeeTaken(side[1].size(), false);
    for (const Ref& a : side[0]) {
        bool aFeeTaken = false;
        for (size_t j = 0; j < side[1].size(); ++j) {
            const WorkSlot& sa = slotOf(a);
            const WorkSlot& sb = slotOf(side[1][j]);
            // A member listed on both sides is not paired with himself. Skipping before the fee
            // flags are set leaves his fee for the first pair really formed.
            if (sa.MemberId == sb.MemberId) continue;
            WorkEntry pair;
            pair.Slots = {pairSlot(sa, 1), pairSlot(sb, 2)};
            // Each slot's fee rides on its first pair, so that it is counted once.
            if (!aFeeTaken) pair.Slots[0].EventFee = sa.EventFee;
            // With a fee of 50 and three pairs, the first carries 50 and the other two 0.
            if (!bFeeTaken[j]) pair.Slots[1].EventFee = sb.EventFee;
            aFeeTaken = true;
            bFeeTaken[j] = true;
            pairs.push_back(std::move(pair));
        }
    }
    if (pairs.empty()) return false;
    // Replaced only now, because the references used in the loop point into the old entries.
    entries = std::move(pairs);
    // Each pair has two slots, whatever n the event uses.
    CountFilledSlots(entries, 2);
    SortByFilledSlots(entries);
    return true;
}

} // namespace DrawPot
