#pragma once
// One entry of an event: one run slot (an EventDraw row) with its contestant slots.
#include "model/clsContestant.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

// Every field is a column of EntryColumns::EventDraw() or listed in EntryColumns::Built().
class clsEntry {
public:
    clsEntry() = default;
    clsEntry(const clsEntry&) = delete; // the slots are owned; copy with Clone or Clone1
    clsEntry& operator=(const clsEntry&) = delete;

    bool HasCarryOvers = false; // other entries of the show were carried over from this one
    int OnNum = 0;
    double AllFinalTime = 0.0;
    double AllHandicap = 0.0;
    int AllNoPenned = 0;
    int GRow = 0;               // grid row showing this entry
    QString EventName;
    int PerfEventId = 0;
    int PerfId = 0;
    double HandiCapVal = 0.0;   // looked up from TeamRating in the event's handicap table
    int Rank1 = 0;
    int Rank2 = 0;
    int SectionId = 0;
    QString Workstation;
    QString StockNumber;
    int StockType = 0;
    QString UserId;
    qint64 ShowId = 0;          // RaceId
    int EventId = 0;
    int EventDrawId = 0;        // unique within the show
    int DrawNumber = 0;         // 0 not drawn, 1..n, 9999 parked carry-over
    int SectionDraw = 0;
    int PerfDraw = 0;
    bool AssignedToDraw = false;
    double TimerTime = 0.0;
    double PenaltyTime = 0.0;
    double FinalTime = 0.0;
    QString TimeStatus;
    QString DateEntered;
    bool LateEntry = false;
    QString Status;
    QString Earnings;
    int carryover = 0;          // CarryOver: the source entry of a carry-over copy
    bool Futurity = false;
    int DisplayOrder = 0;
    int NoPenned = 0;
    int GoEventDrawId = 0;      // the go link shared by one team's runs over the gos
    QString EntryName;
    QString EntryNumber;        // team number; "0" is none
    int CarryOverEvent = 0;
    double HandiCap = 0.0;      // Handicap
    int GoEventId = 0;
    qint64 GoShowId = 0;        // GoRaceId
    int ContCnt = 0;            // upper index of the contestant slots
    QString MemberKey;
    int Rank = 0;               // working rank of the loaders
    int RunStatus = 0;          // a RunStatus code (model/Codes.h): not run, no time, valid
    double TeamRating = 0.0;
    int PickDraw = 0;
    double REarnings = 0.0;
    double PEarnings = 0.0;

    // Slot i (an empty slot gets a blank contestant that stays); outside the slots, or before
    // there are any, a blank contestant that belongs to no slot.
    std::shared_ptr<clsContestant> Contestants(int i);

    // A copy with its own contestants; see the field lists in the source.
    std::shared_ptr<clsEntry> Clone();
    // Copies this entry into oEntry in place (oEntry keeps its GRow and its slots above ContCnt).
    void Clone1(clsEntry& oEntry);
    // This object and other trade every field and their slots, but for the number place names (the
    // draw number of the event, a rotation or a perf) and GRow: each object stays where it is in its
    // list and on its sheet and now stands for the other's entry.
    void ExchangeWith(clsEntry& other, int clsEntry::*place);
    // Loads the row and the event's number of contestant slots, and builds MemberKey.
    void GetEntry();
    // Loads DisplayOrder and the contestant slots only.
    void GetEntryMember();
    // MemberKey as the loaders build it for the same team: slots 0..ContCnt in memory, then open
    // slots (member 0) up to iSlotCount, the event's EventNoOfContestants. Without slots in memory,
    // or with ContCnt outside them, the key stays.
    void RegenerateMemberKey(int iSlotCount);
    // 0 starts a fresh list of one slot; n > 0 resizes to slots 0..n keeping those below; then
    // ContCnt = n. A negative index changes nothing and returns false.
    bool AddContestant(int i);
    // The slots a loader built, in order: ContCnt their upper index. Nothing changes when there are none.
    void TakeContestants(std::vector<std::shared_ptr<clsContestant>> built);

    bool HasContestantList() const { return !m_contestants.empty(); }

    // Writing the entry's row (bodies in clsEntryDb.cpp).
    // Inserts the entry with its contestant rows (open slots up to the event's number written with
    // member 0) in one transaction with its new ids: EventDrawId, DisplayOrder, the late draw number
    // when the event is locked (none with bEntryDraw; no late flag with bOverrideLateEntry or in a
    // go) and SectionDraw in a locked rotation. Without bWithTimeScore the times, statuses, head
    // count and run status are cleared. True when all was written; false writes nothing (the
    // entry's fields may hold the numbers it tried).
    bool CreateEntry(bool bWithTimeScore, bool bEntryDraw, bool bOverrideLateEntry);
    // The same for several new entries of one event and rotation, in that order, with consecutive
    // numbers: their rows written a chunk at a time. All or nothing.
    static bool CreateEntries(const std::vector<clsEntry*>& entries, bool bWithTimeScore, bool bEntryDraw, bool bOverrideLateEntry);
    // New entries of one show, of any events and rotations, written as CreateEntry would write them
    // one after another in this order (the same ids and numbers), their rows a chunk at a time. Each
    // event is read once. beforeEach(i) runs just before entry i takes its numbers, after those before
    // it took theirs: a copy names its source's new id there. All or nothing.
    static bool CreateInOrder(const std::vector<clsEntry*>& entries, const std::function<void(size_t)>& beforeEach = {});
    // The draw, time, status, text, carry-over, go and rank columns; the rest of the row stays.
    // A DateEntered that is not a stored date-time, or a go show or event of 0, leaves the row's
    // value as it is.
    void UpdateEntry();
    // Rank1 and Rank2; no key check (an id of 0 matches no row).
    bool UpdateRank(); // false when the database refused the row; a blank slot has none to save
    void UpdateSectionId(); // SectionId and SectionDraw
    void UpdatePerfId();    // PerfId, PerfDraw and PerfEventId
    // Deletes the entry with everything keyed by it, then clears the row's fields (the contestant
    // slots stay). False, with nothing changed, without keys or when the database refused.
    bool RemoveEntry();
    // One entry's rows in one transaction: its row, contestant rows and judges' scores; its
    // payments stay with the member, unlinked; copies carried over from it lose the link.
    static bool DeleteRows(qint64 showId, int eventId, int eventDrawId);
    // The same for several entries of the event at once.
    static bool DeleteRows(qint64 showId, int eventId, const std::vector<int>& eventDrawIds);

private:
    bool HasKeys() const { return ShowId > 0 && EventId > 0 && EventDrawId > 0; }
    // Gives a new entry its numbers and the fields a new row starts with.
    void PrepareNew(int eventDrawId, int displayOrder, int lateDrawNumber, int sectionDraw, bool late, bool bWithTimeScore,
                    bool bOverrideLateEntry, int goId);
    // Its slots, padded with open ones up to slotCount, keyed and numbered as its rows.
    void NewSlots(int slotCount, std::vector<std::shared_ptr<clsContestant>>& rows);
    bool WriteColumns(const QString& assignments, QVariantList values) const;
    int LoadSlots(); // the number of slots built; 0 when the event has none to build
    void CopyFieldsTo(clsEntry& to) const; // every copied entry field but GRow
    std::vector<std::shared_ptr<clsContestant>> m_contestants;
};
