#pragma once
// One event of a show in memory: its ShowEvents row with its positions, divisions, handicap
// table, gos and entries. Every screen that works on an event holds one.
//
// Lists are 0-based; their counters hold the upper index (-1 when empty). An indexed getter never
// fails: within the list's storage it returns the element (an empty element first gets a blank
// object that stays); outside it a blank object that the list does not keep.
#include "model/clsDivision.h"
#include "model/clsEntry.h"
#include "model/clsHandicap.h"
#include "model/clsPerf.h"
#include "model/clsSection.h"
#include "platform/ActionResult.h"
#include "platform/Recordset.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class clsEvent {
public:
    clsEvent() = default;
    virtual ~clsEvent() = default;
    clsEvent(const clsEvent&) = delete;            // the lists own their objects; copy with Clone
    clsEvent& operator=(const clsEvent&) = delete;

    bool EventReceipt = false;
    bool EventEntryDraw = false;
    int DivisionCount = -1;
    int PositionCount = -1;
    int PerfEventId = 0;        // the event whose perfs this event uses
    int PerfCount = 0;
    int SectionCount = 0;
    qint64 ShowId = 0;          // RaceId
    int EventId = 0;
    int EventGoId = 0;          // a later go or an average: the event it belongs to
    QString EventName;
    QString EventStockReq;
    QString EventDate;          // the stored text
    QString EventFormat;
    double EventAmt = 0.0;
    int EventRakeAfter = 0;
    QString EventDrawCreateDate;
    int EventOrder = 0;
    bool EventLocked = false;
    int EventNoOfContestants = 0;
    int EventSetSize = 0;
    double EventCap = 0.0;
    int EventNoOfJudge = 0;
    QString EventCategory;
    QString EventSponsor;
    int EventAssocId = 0;
    bool EventAverage = false;
    int EventJudgeFormat = 0;   // 0 average, 1 cumulative
    bool EventHandicaps = false;
    // After GetEvent or GetAbbrevEvent: the number of entry rows. After an entry loader or list
    // operation: the upper index of the entry list.
    int EntryCnt = 0;
    QString AssocDesc;
    bool EventNextValid = false;
    bool EventNextValidEach = false;
    bool EventNextAutoAdv = false;
    bool EventNextOK = false;
    bool EventNextNT = false;
    bool EventNextStock = false;
    bool EventNextTeam = false;
    bool EventNextPosition = false;
    bool EventNextAll = false;
    bool EventNextTopPer = false;
    bool EventNextTopN = false;
    int EventNextNum = 0;
    bool EventNextHandicap = false;
    int EventEntriesCnt = 0;
    int EventCarryOver = 0;
    QString EventType;
    double EventIndivCap = 0.0;
    int MemberId = 0;           // held for callers
    int TotEntryCnt = 0;
    int EventNextDrawOrder = 0; // a NextDrawOrder code (model/Codes.h)

    // Kept as loaded or set; read rounded half to even.
    int EventJudgeDiscard() const;
    void setEventJudgeDiscard(double value) { m_eventJudgeDiscard = value; }

    int GoCnt() const { return m_goCnt; }

    QString Position(int i) const;
    std::shared_ptr<clsEntry> Entry(int i);
    // The entry at i, without making one: null where Entry(i) would give a blank entry.
    const clsEntry* LoadedEntry(int i) const;
    std::shared_ptr<clsDivision> Division(int i);
    std::shared_ptr<clsEvent> Gos(int i);
    // The handicap table, created empty on first use.
    std::shared_ptr<clsHandicap> HandiCap();

    // Appending: a counter at -1 starts the list afresh, otherwise it grows by one.
    void AddPosition(const QString& sPosition);
    void AddDivision(const clsDivision& oDivision); // stores a copy
    // Replaces the handicap table with the EventHandicaps rows of that event.
    void AddHandicap(qint64 iShowId, int iEventId);

    // Loading, creating and copying. Each loader below that returns bool gives false when one of
    // its reads failed: what the object then holds is not what the database holds.
    bool GetEvent();
    bool GetAbbrevEvent();
    // Adds the event to its show with its positions, divisions and handicap table; sets EventId,
    // EventOrder and EventDate. False when nothing was written.
    bool CreateEvent();
    // The settings, positions, divisions and (from the database) handicap table; no ids, no entries.
    std::shared_ptr<clsEvent> Clone();
    // Saves EventLocked.
    ActionResult UpdateEvent();

    // Draw numbers 1..n in list order (AssignDraw) or 0 (UnAssignDraw), all saved in one
    // transaction or none; the loaded entries take them only when saved.
    ActionResult AssignDraw();
    ActionResult UnAssignDraw();

    // Index of the first loaded entry with that go link / entry id; -1 when none.
    int SearchGoEventDrawIdEntry(int iGoEventDrawId);
    int SearchEventDrawIdEntry(int iEventDrawId);

    // Entry loaders, rotations, perfs, draws and ranking build on the lists below.

    // The whole entry list in sort order iSort (1 draw, 2 as entered, 3 results, 4 and 6 own
    // entries before carry-over copies then draw, 5 draw descending, 7 results of an averaged
    // event, else as stored), each entry padded with open slots to EventNoOfContestants, with its
    // team key, team rating, working rank, carry-over flag and (with EventHandicaps) handicap
    // value. EntryCnt becomes the list's upper index (-1 when none); the rows stay with the event
    // for its rotations (EntryRecordset).
    bool LoadEntries(int iSort);
    // This go's entries whose go link also occurs in event iEventId (same show), with the
    // contestants that have a member row; iSort 1 draw order, else result order.
    bool LoadGoEntries(int iEventId, int iSort);
    // The same entries, fields, order and ranks without their contestants (a blank slot each).
    bool LoadGoRuns(int iEventId, int iSort);
    // LoadGoEntries(EventId, iSort), the fields from the rows that `loaded`, this same event, kept
    // at its LoadEntries: only the go's order and named contestants are read.
    bool LoadOwnGoEntries(clsEvent& loaded, int iSort);
    // Appends an in-memory copy of oEntry with EventNoOfContestants slots and its team key.
    void AddEntryItem(clsEntry& oEntry);
    // -1 leaves one empty slot; n sizes the list to 0..n. EntryCnt stays; false below -1.
    bool ResizeEntry(int iCnt);
    // Entries 0..EntryCnt that have run (RunStatus not 0).
    int RunCount();
    // The rows of the last LoadEntries, filtered and sorted by each rotation's loader.
    Recordset& EntryRecordset() { return m_rsEntries; }

    // Ranks the loaded entries by EventFormat (valid runs always first), with OnNum first when
    // UseOn, and saves every entry's Rank1 and Rank2 in one transaction, all or none.
    ActionResult CalcRanking(bool UseOn);
    // Dense PEN numbering into Rank1 over the list as it stands; saves nothing.
    void ResPen();

    // Whole-event draws over the loaded list: running order 1..m over the entries that are not
    // carry-overs (parked at 9999 with team number "0"); an entry without a team number gets its
    // draw number as one. One transaction each: the event is locked with its stamp only when every
    // row was written, else nothing changes. False when nothing was written.
    bool DrawRandom();
    bool DrawAsEntered();
    bool DrawReverse();
    // Unlocks the event and clears its draw stamp; draw and team numbers stay.
    bool DrawUnassign();
    // Stable sort of the loaded list by DrawNumber; writes nothing.
    void SRDraw();

    // Team numbers of the loaded entries, in the database only (the loaded entries keep theirs).
    // Every one to "0"; every one to its draw number ("0" for carry-overs), the old one kept in
    // backupentrynumber; entry iEntry to iVal. One transaction each; false when nothing changed.
    bool ResetTeamNo();
    bool AssignTeamNoToDrawNo();
    bool AssignTeamNo(int iEntry, int iVal);

    // Deletes the event's rows, and those a later event with the same id would inherit: rotations,
    // its perf group's perfs, carry-over and go links, payments unlinked. The object is unchanged.
    bool RemoveEvent();
    // Deletes loaded entry iEntryNo with its contestants and judges' scores, unlinks its payments
    // and the carry-overs made from it, then erases it from the list. All or nothing.
    bool RemoveEntry(int iEntryNo);
    // A copy of the event in its show under that name, unlocked, with its settings, positions,
    // divisions, handicap table, one rotation and a new entry for each entry. All or nothing.
    bool Backup(const QString& EventName);

    // Rotations: the EventSections rows of this event, listed in SectionOrder; SectionCount is the
    // list's upper index (-1 when none). New ids and orders are the largest plus one.
    // A rotation "Unassigned" of size 0 at the end of the order (the list is not reloaded); its id,
    // 0 when none was written.
    int SectionCreate();
    // A rotation of that id and name at the end of the order; done without a write when the event
    // has that id already.
    ActionResult SectionCreateA(const QString& sSectionName, int iSectionId);
    // Name and planned size of a rotation of the loaded list, in its row and then its object; a
    // rotation that is not in the list is not written.
    ActionResult SectionUpdate(int iSectionId, const QString& sDesc, int iCnt);
    // Deletes the rotation; its entries become unassigned (rotation 0, rotation draw 0), all or
    // nothing. The list is not reloaded.
    ActionResult SectionRemove(int iSectionId);
    // Swaps the SectionOrder of the two rotations, then reloads the list without entries.
    void SectionReorder(int iSectionIdSrc, int iSectionIdDest);
    // The list with each rotation's entries in order iOrder, taken from the rows of the last
    // LoadEntries, with their handicap values.
    bool LoadSections(int iOrder);
    bool GetSections();         // the list without entries
    bool LoadSectionsWOEntry(); // the same
    std::shared_ptr<clsSection> Section(int i);

    // Perfs: the EventPerfs rows of the perf group PerfEventId (set it first), in PerfOrder;
    // PerfCount is the list's upper index (-1 when none).
    // A perf of that name and size 0 at the end of the group's order; its id, 0 when none was written.
    int PerfCreate(const QString& sPerfName);
    ActionResult PerfUpdate(int iPerfId, const QString& sDesc, int iCnt);
    // Deletes the perf; its entries become unassigned (perf 0, perf draw 0), all or nothing. Once
    // written, reloads the list with entries (order 2).
    ActionResult PerfRemove(int iPerfId);
    void PerfReorder(int iPerfIdSrc, int iPerfIdDest);
    // The list with each perf's entries (every go of the group) and their handicap values.
    bool LoadPerfs(int iOrder);
    // The same, right after LoadEntries: the event's own entries of the perfs are built from the rows
    // LoadEntries kept, and only the other events' entries of the perf group are read.
    bool LoadPerfsOfLoadedEntries();
    bool GetPerfs();
    bool LoadPerfsWOEntry();
    std::shared_ptr<clsPerf> Perf(int i);

    // The entries of one rotation of the event (those with contestant rows) in sort order iSort
    // (1 to 6 as LoadEntries, else as stored); EntryCnt their upper index.
    bool LoadSectionEntries(int iSectionId, int iSort);
    // The same for the entries of one perf of the event (by PerfId).
    bool LoadPerfEntries(int iPerfId, int iSort);

protected:
    std::vector<std::shared_ptr<clsEntry>> m_entries; // storage may differ from EntryCnt (see above)

private:
    void LoadEvent(std::vector<int>& path);
    void ReadSettings(bool all);
    int CountEntries();
    void LoadGos(std::vector<int>& path);
    void LoadPositions();
    void LoadDivisions();
    ActionResult SetDrawNumbers(bool numbered);
    template <typename Field> int SearchEntry(int value, Field field);

    Recordset m_rsEntries;

    // The number of loaded entries (0..EntryCnt within the storage); empty slots get blank entries.
    int LoadedCount();
    bool BuildSections(bool withEntries, int iOrder);
    enum class PerfEntries { None, Read, FromLoadedRows };
    bool BuildPerfs(PerfEntries entries);
    // A rotation's or perf's entries become the list, with their handicap values.
    bool TakeContainerEntries(EntryLoader::Result loaded);
    // The loaded list becomes the event's as it stands; false when its read failed.
    bool TakeEntries(EntryLoader::Result loaded);
    void SetHandicapValues(EntryContainer& container);
    std::vector<std::shared_ptr<clsSection>> m_sections;
    std::vector<std::shared_ptr<clsPerf>> m_perfs;

    std::vector<QString> m_positions;
    std::vector<std::shared_ptr<clsDivision>> m_divisions;
    std::vector<std::shared_ptr<clsEvent>> m_gos;
    int m_goCnt = 0;
    std::shared_ptr<clsHandicap> m_handicap;
    double m_eventJudgeDiscard = 0.0;
    bool m_unread = false; // a read of the load under way failed
};
