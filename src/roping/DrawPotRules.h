#pragma once
// The draw pot's working entries and the rules that rearrange them: the team key, the counts and
// sorts, the pairing by position or by entry, filling in singles and the round robin. Plain records
// in memory: nothing here reads or writes the database.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace DrawPot {

struct WorkSlot {
    int MemberId = 0; // 0: an open slot
    QString Name;
    int StockId = 0;
    QString StockName;
    int StockTypeId = 0;
    double MemberRating = 0.0;
    double Points = 0.0; // the fill-in mark of one press
    QString MemberDivision;
    QString Description; // the position; empty: none
    int EntryOrder = 0;
    bool NoFee = false;
    double EventFee = 0.0;
    QString EventFeeDesc;
    int TeamId = 0;
};

struct WorkEntry {
    int EventDrawId = 0; // 0: a pair the round robin made
    std::vector<WorkSlot> Slots;
    QString MemberKey;
    int Filled = 0;
};

using WorkEntries = std::vector<WorkEntry>;

// A position offered to the draw pot, with whether the entry being looked at holds it.
struct PotPosition {
    QString position;
    bool taken = false;
};
using PotPositions = std::vector<PotPosition>;

// The progress caption of a generator, painted at once.
using Progress = std::function<void(const QString&)>;

// The key that tells the same team twice: per slot, taken in order of member, position, stock type
// and stock, six digits of member, six of stock, two of stock type and the position upper-cased in
// 50 characters. byPosition: empty when a slot of 0..u is open.
QString BuildTeamKey(int u, const WorkEntry& entry, bool byPosition);

// Filled: the slots 0..n-1 with a member.
void CountFilledSlots(WorkEntries& entries, int n);
// Most filled slots first; equal counts keep their order.
void SortByFilledSlots(WorkEntries& entries);
// Each entry's slots 0..n-1 by position (ordinal, case-sensitive; no position first).
void SortSlotsByPosition(WorkEntries& entries, int n);
// Each entry's slots without a position after those with one, each group in its order.
void MoveOpenSlotsLast(WorkEntries& entries, int n);

// Whether every entry has the event's n slots: the generators change nothing otherwise.
bool HasSlots(const WorkEntries& entries, int n);

// The working entry indexes 0..U in a random order, from the program's seedable source.
std::vector<int> RandomOrder(int count);

struct Pairing {
    int n = 2;          // contestants per entry
    double cap = 0.0;   // on a team's rating sum; 0 or less: none
    bool byPosition = true;
};

// Completes the incomplete entries with the contestants of others, visiting them in order (a
// permutation of the entry indexes): no position twice (by position), no member twice, within
// the cap, no team that exists. Then counts, sorts and (by position) orders the slots.
void GenerateDrawPot(WorkEntries& entries, PotPositions& positions, const Pairing& p, const std::vector<int>& order,
                     const Progress& progress = {});

// Lends each single, for its first missing position, a contestant of another entry who holds it
// and stays in his own entry. waiveFee: the filled slots ride without a fee.
void FillInSingles(WorkEntries& entries, PotPositions& positions, const Pairing& p, bool waiveFee, const std::vector<int>& order,
                   const Progress& progress = {});

// Every contestant of the first position teamed with every one of the second, each pair a new
// two-slot entry. False, with the entries as they were, when no pair can be formed.
bool GenerateRoundRobin(WorkEntries& entries, const PotPositions& positions, int n);

} // namespace DrawPot
