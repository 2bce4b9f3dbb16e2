#pragma once
// A small team-roping show shared by the entry-list tests.
//
// Event 1 "Team Roping" (two contestants, handicaps on) holds seven entries, ids 1 to 7 inserted in
// that order:
//   id  DisplayOrder DrawNumber RunStatus FinalTime AllHandicap  other
//   1   1            2          5         56.0                   members 12 (horse 3, Header) and 7
//   2   2            3          5         55.2      2.0          member 12 on horse 3, no position
//   3   3            1          5         55.2                   no contestant rows
//   4   4            0          0                                carry-over copy of entry 9 (event 2)
//   5   5            4          3                                late entry
//   6   7            5          0
//   7   6            5          0
// Event 2 holds entry 8, a carry-over copy of entry 1, and entry 9, the source of entry 4.
#include "ModelDb.h"
#include "model/clsEvent.h"

#include <vector>

class TeamRopingShow : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        roping = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        other = AddEvent(show, QStringLiteral("Ribbon Roping"), QStringLiteral("ROPING"), 2);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventHandicaps"), 1, show, roping);
        AddBand(show, roping, 1, 1.0, 1.0, 5.0);
        AddBand(show, roping, 2, 2.0, 5.5, 10.0);

        AddMemberRow(12, "Hank", "Header", "Bio of Hank");
        AddMemberRow(7, "Hal", "Heeler", "");
        for (int m = 20; m <= 24; ++m) AddMemberRow(m, "Rider", QByteArray::number(m), "");
        Insert(QStringLiteral("Horses"), {{"HorseId", 3}, {"MemberId", 12}, {"HorseName", QStringLiteral("Blue")}});

        struct Row { int id, order, draw, run; double time, allHandicap; int carryOver, carryOverEvent; bool late; };
        const Row rows[] = {{1, 1, 2, 5, 56.0, 0, 0, 0, false}, {2, 2, 3, 5, 55.2, 2.0, 0, 0, false},
                            {3, 3, 1, 5, 55.2, 0, 0, 0, false}, {4, 4, 0, 0, 0, 0, 9, other, false},
                            {5, 5, 4, 3, 0, 0, 0, 0, true},     {6, 7, 5, 0, 0, 0, 0, 0, false},
                            {7, 6, 5, 0, 0, 0, 0, 0, false}};
        for (const Row& r : rows)
            AddEntryRow(show, roping, r.id,
                        {{"DisplayOrder", r.order}, {"DrawNumber", r.draw}, {"RunStatus", r.run}, {"FinalTime", r.time},
                         {"AllHandicap", r.allHandicap}, {"CarryOver", r.carryOver}, {"CarryOverEvent", r.carryOverEvent},
                         {"LateEntry", r.late ? 1 : 0}, {"SectionId", r.id <= 4 ? 1 : 2}, {"SectionDraw", 8 - r.id},
                         {"Earnings", QStringLiteral("25")}, {"EntryName", QStringLiteral("Team %1").arg(r.id)}});
        AddContestantRow(show, roping, 1, 1, 12, {{"StockId", 3}, {"Description", QStringLiteral("Header")},
                                                  {"MemberRating", 3.0}, {"Paid", 1}, {"BackNo", 101}});
        AddContestantRow(show, roping, 1, 2, 7, {{"MemberRating", 4.5}});
        AddContestantRow(show, roping, 2, 1, 12, {{"StockId", 3}, {"MemberRating", 3.0}});
        for (int id = 4; id <= 7; ++id) AddContestantRow(show, roping, id, 1, 16 + id);

        AddEntryRow(show, other, 8, {{"DisplayOrder", 1}, {"CarryOver", 1}, {"CarryOverEvent", roping}});
        AddEntryRow(show, other, 9, {{"DisplayOrder", 2}});
        AddContestantRow(show, other, 8, 1, 12);
        AddContestantRow(show, other, 9, 1, 20);
    }

    void AddMemberRow(int id, const char* first, const QByteArray& last, const char* bio)
    {
        Insert(QStringLiteral("Members"), {{"MemberId", id}, {"FirstName", QString::fromLatin1(first)},
                                           {"LastName", QString::fromLatin1(last)}, {"Bio", QString::fromLatin1(bio)}});
    }

    // The event loaded as the screens do, then its entries in that order.
    void Load(clsEvent& event, int eventId, int iSort)
    {
        event.ShowId = show;
        event.EventId = eventId;
        event.GetEvent();
        event.LoadEntries(iSort);
    }

    static std::vector<int> Ids(clsEvent& event)
    {
        std::vector<int> ids;
        for (int i = 0; i <= event.EntryCnt; ++i) ids.push_back(event.Entry(i)->EventDrawId);
        return ids;
    }

    qint64 show = 0;
    int roping = 0;
    int other = 0;
};
