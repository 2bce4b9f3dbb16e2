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
    int EventNextDrawOrder = 0; // 1 low-high, 2 high-low, 3 random, 4 original, 5 reverse

    // Kept as loaded or set; read rounded half to even.
    int EventJudgeDiscard() const;
    void setEventJudgeDiscard(double value) { m_eventJudgeDiscard = value; }

    int GoCnt() const { return m_goCnt; }

    QString Position(int i) const;
    std::shared_ptr<clsEntry> Entry(int i);
    std::shared_ptr<clsDivision> Division(int i);
    std::shared_ptr<clsEvent> Gos(int i);
    // The handicap table, created empty on first use.
    std::shared_ptr<clsHandicap> HandiCap();

    // Appending: a counter at -1 starts the list afresh, otherwise it grows by one.
    void AddPosition(const QString& sPosition);
    void AddDivision(const clsDivision& oDivision); // stores a copy
    // Replaces the handicap table with the EventHandicaps rows of that event.
    void AddHandicap(qint64 iShowId, int iEventId);

    // Loading, creating and copying.
    void GetEvent();
    void GetAbbrevEvent();
    // Adds the event to its show with its positions, divisions and handicap table; sets EventId,
    // EventOrder and EventDate. False when nothing was written.
    bool CreateEvent();
    // The settings, positions, divisions and (from the database) handicap table; no ids, no entries.
    std::shared_ptr<clsEvent> Clone();
    // Saves EventLocked.
    void UpdateEvent();

    // Draw numbers 1..n in list order (AssignDraw) or 0 (UnAssignDraw), each saved.
    void AssignDraw();
    void UnAssignDraw();

    // Index of the first loaded entry with that go link / entry id; -1 when none.
    int SearchGoEventDrawIdEntry(int iGoEventDrawId);
    int SearchEventDrawIdEntry(int iEventDrawId);

    // Entry loaders, rotations, perfs, draws and ranking build on the lists below.

    // --- entry lists and go entries (begin) ---
    // --- entry lists and go entries (end) ---

    // --- rotations, perfs, draws, ranking and removal (begin) ---
    // --- rotations, perfs, draws, ranking and removal (end) ---

protected:
    std::vector<std::shared_ptr<clsEntry>> m_entries; // storage may differ from EntryCnt (see above)

private:
    void LoadEvent(std::vector<int>& path);
    void ReadSettings(bool all);
    int CountEntries() const;
    void LoadGos(std::vector<int>& path);
    void LoadPositions();
    void LoadDivisions();
    void SetDrawNumbers(bool numbered);
    template <typename Field> int SearchEntry(int value, Field field);

    std::vector<QString> m_positions;
    std::vector<std::shared_ptr<clsDivision>> m_divisions;
    std::vector<std::shared_ptr<clsEvent>> m_gos;
    int m_goCnt = 0;
    std::shared_ptr<clsHandicap> m_handicap;
    double m_eventJudgeDiscard = 0.0;
};
