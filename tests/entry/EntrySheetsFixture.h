#pragma once
// A small team event for the entries grid's sheets, loaded into the screen as event loading does.
//
// Event "Team Roping" (two contestants, positions Header and Heeler), rotations Morning (id 1, no
// size limit, not drawn) and Evening (id 2, size 5, drawn):
//   id  # draw  rotation  other
//   1   1  2    Morning   late entry; Smith, John (horse Blue, team Blue Team, paid $50) and Jones, Al
//   2   2  9999 Evening   carry-over copy of entry 10 (draw 7) of "Ribbon Roping"; rotation draw 4
//   3   3  0    Morning   a draw entry with one contestant; entry 11 of "Ribbon Roping" was copied from it
#include "EntryFixture.h"

#include "sheets/EntrySheetLayout.h"

class EntrySheetsTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        source = AddEvent(show, QStringLiteral("Ribbon Roping"), QStringLiteral("ROPING"), 2);
        AddPositionRow(show, event, QStringLiteral("Header"));
        AddPositionRow(show, event, QStringLiteral("Heeler"));
        const int smith = AddMember(QStringLiteral("John"), QStringLiteral("Smith"));
        const int jones = AddMember(QStringLiteral("Al"), QStringLiteral("Jones"));
        const int brown = AddMember(QStringLiteral("Bo"), QStringLiteral("Brown"));
        Insert(QStringLiteral("Horses"), {{"HorseId", 1}, {"MemberId", smith}, {"HorseName", QStringLiteral("Blue")}});
        Insert(QStringLiteral("Teams"), {{"TeamId", 3}, {"TeamName", QStringLiteral("Blue Team")}});
        AddRotation(1, QStringLiteral("Morning"), 0, 1, false);
        AddRotation(2, QStringLiteral("Evening"), 5, 2, true);

        AddEntryRow(show, event, 1, {{"DisplayOrder", 1}, {"DrawNumber", 2}, {"LateEntry", 1}, {"SectionId", 1},
                                     {"PickDraw", 1}, {"StockNumber", QStringLiteral("S1")}});
        AddContestantRow(show, event, 1, 1, smith, {{"StockId", 1}, {"StockTypeId", 0}, {"Description", QStringLiteral("Header")},
                                                    {"MemberRating", 3.0}, {"TeamId", 3}, {"Paid", 1}, {"EventFee", 50.0}});
        AddContestantRow(show, event, 1, 2, jones, {{"Description", QStringLiteral("Heeler")}, {"MemberRating", 4.5}});
        AddEntryRow(show, event, 2, {{"DisplayOrder", 2}, {"DrawNumber", 9999}, {"CarryOver", 10}, {"CarryOverEvent", source},
                                     {"SectionId", 2}, {"SectionDraw", 4}, {"PickDraw", 1}});
        AddContestantRow(show, event, 2, 1, jones);
        AddContestantRow(show, event, 2, 2, brown);
        AddEntryRow(show, event, 3, {{"DisplayOrder", 3}, {"DrawNumber", 0}, {"SectionId", 1}, {"PickDraw", 2}});
        AddContestantRow(show, event, 3, 1, brown);

        AddEntryRow(show, source, 10, {{"DisplayOrder", 1}, {"DrawNumber", 7}});
        AddEntryRow(show, source, 11, {{"DisplayOrder", 2}, {"CarryOver", 3}, {"CarryOverEvent", event}});
    }

    void AddRotation(int id, const QString& name, int size, int order, bool drawn)
    {
        Insert(QStringLiteral("EventSections"), {{"ShowId", show}, {"EventId", event}, {"SectionId", id}, {"SectionName", name},
                                                 {"SectionCount", size}, {"SectionOrder", order}, {"DrawLocked", drawn ? 1 : 0}});
    }

    // An event of the show loaded into the screen through its events list.
    clsEvent& Load(bool locked = false) { return LoadEvent(event, locked); }
    clsEvent& LoadEvent(int eventId, bool locked = false)
    {
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventLocked"), locked ? 1 : 0, show, eventId);
        F().cbxRace.Clear();
        F().cbxRace.Add(QStringLiteral("Spring Show"), show);
        F().cbxRace.index = 0;
        events.SetTag(frmShowEntryLogic::ColEventName, 1, qint64(eventId));
        logic->LoadEvent(frmShowEntryLogic::ColEventName, 1);
        return logic->Event();
    }
    Grid::SpreadSheet& RotationsSheet() { return grid.SheetAt(grid.SheetByName(QStringLiteral("Rotations"))); }
    Grid::SpreadSheet& Sheet(const QString& name) { return grid.SheetAt(grid.SheetByName(name)); }

    // A perf of the event's perf group, which its gos share.
    void AddPerf(int id, const QString& name, int size, int order, bool drawn)
    {
        Insert(QStringLiteral("EventPerfs"), {{"ShowId", show}, {"PerfEventId", event}, {"PerfId", id}, {"PerfName", name},
                                              {"PerfCount", size}, {"PerfOrder", order}, {"DrawLocked", drawn ? 1 : 0}});
    }
    // Puts an entry of the show (of the event or one of its gos) into perf perfId at that perf draw.
    void SetPerf(int drawId, int perfId, int perfDraw = 0)
    {
        Sql(QStringLiteral("update EventDraw set PerfEventId = ?, PerfId = ?, PerfDraw = ? where RaceId = ? and EventDrawId = ?"),
            {event, perfId, perfDraw, show, drawId});
    }

    // A new in-memory entry of the event with one named contestant, as the entry panel makes it.
    static std::shared_ptr<clsEntry> NewEntry(qint64 show, int event, int id, int sectionId, const QString& last)
    {
        auto entry = std::make_shared<clsEntry>();
        entry->ShowId = show;
        entry->EventId = event;
        entry->EventDrawId = id;
        entry->DisplayOrder = id;
        entry->SectionId = sectionId;
        entry->PickDraw = 1;
        entry->AddContestant(0);
        entry->Contestants(0)->LastName = last;
        entry->Contestants(0)->FirstName = QStringLiteral("New");
        return entry;
    }

    qint64 show = 0;
    int event = 0, source = 0;
};
