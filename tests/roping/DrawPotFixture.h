/*
 * Writes two linked roping events to the database and gives draw pot tests the loaded event,
 * hand-made working entries and the stored teams to compare. SetUp only writes rows here; the
 * event is loaded when a test calls Load, so a test can still change rows before that. Teams and
 * EventNamed query the tables instead of the loaded event, so they show what was stored. Slot and
 * Entry touch no database and serve tests that call the rules directly.
 */
#pragma once
// A roping event of four singles for the draw pot, loaded as the Show Entry screen loads it.
//
// Event "Team Roping" (two contestants, positions Header and Heeler, carried over into "Ribbon
// Roping"): entries 1 A (header, paid $50), 2 B (heeler; its copy 12 is in Ribbon Roping, with a
// judge's score), 3 C (header), 4 D (heeler, a payment linked to it); each with its second slot open.
#include "entry/EntryFixture.h"

#include "model/clsEvent.h"
#include "roping/DrawPotRules.h"

class DrawPotTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        linked = AddEvent(show, QStringLiteral("Ribbon Roping"), QStringLiteral("ROPING"), 2);
        Insert(QStringLiteral("showeventcarryover"), {{"raceid", show}, {"eventid", linked}, {"carryovereventid", event}});
        AddPositionRow(show, event, QStringLiteral("Header"));
        AddPositionRow(show, event, QStringLiteral("Heeler"));
        a = AddMember(QStringLiteral("Al"), QStringLiteral("Adams"));
        b = AddMember(QStringLiteral("Bo"), QStringLiteral("Baker"));
        c = AddMember(QStringLiteral("Cy"), QStringLiteral("Cole"));
        d = AddMember(QStringLiteral("Di"), QStringLiteral("Dunn"));
        const int members[] = {a, b, c, d};
        const char* positions[] = {"Header", "Heeler", "Header", "Heeler"};
        // The loop number is the entry id and display order, while the arrays count from 0: entry
        // 3 takes members[2], Cole, as a Header. Ratings come out as 4, 5, 6 and 7, so pairs have
        // different sums: entries 1 and 2 make 9, entries 3 and 4 make 13.
        for (int i = 1; i <= 4; ++i) {
            AddEntryRow(show, event, i, {{"DisplayOrder", i}, {"PickDraw", 2}});
            AddContestantRow(show, event, i, 1, members[i - 1],
                             {{"Description", QString::fromLatin1(positions[i - 1])}, {"MemberRating", 3.0 + i},
                              {"EventFee", i == 1 ? 50.0 : 40.0}, {"Paid", i == 1 ? 1 : 0}, {"EventFeeDesc", QStringLiteral("Entry")}});
            AddContestantRow(show, event, i, 2, 0);
        }
        // CarryOver holds the id of the source entry and CarryOverEvent its event, so 12 points
        // back to entry 2.
        AddEntryRow(show, linked, 12, {{"DisplayOrder", 1}, {"CarryOver", 2}, {"CarryOverEvent", event}});
        AddContestantRow(show, linked, 12, 1, b, {{"Description", QStringLiteral("Heeler")}});
        AddContestantRow(show, linked, 12, 2, 0);
        Insert(QStringLiteral("EventDrawJudge"), {{"RaceId", show}, {"EventId", event}, {"EventDrawId", 2}, {"JudgeNo", 1}, {"JudgeScore", "7"}});
        // The payment is tied to entry 4 by event, entry and slot order, while that slot's Paid
        // stays 0. Entry 1 is the reverse: Paid is 1 and no payment row is added here.
        Insert(QStringLiteral("showpayments"), {{"RaceId", show}, {"MemberId", d}, {"Amount", 40.0}, {"Type", QStringLiteral("Cash")},
                                                {"EventId", event}, {"EventDrawId", 4}, {"EntryOrder", 1}});
    }

    clsEvent& Load(bool locked = false)
    {
        // The lock is stored before the load, so that the loaded event already carries it.
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventLocked"), locked ? 1 : 0, show, event);
        F().cbxRace.Clear();
        F().cbxRace.Add(QStringLiteral("Spring Show"), show);
        F().cbxRace.index = 0;
        // LoadEvent is given only a column and a row, so the event id has to be in that cell's tag
        // first.
        events.SetTag(frmShowEntryLogic::ColEventName, 1, qint64(event));
        logic->LoadEvent(frmShowEntryLogic::ColEventName, 1);
        return logic->Event();
    }

    static DrawPot::WorkSlot Slot(int member, const QString& position, double rating = 0, double fee = 0)
    {
        DrawPot::WorkSlot s;
        s.MemberId = member;
        s.Description = position;
        s.MemberRating = rating;
        s.EventFee = fee;
        return s;
    }
    static DrawPot::WorkEntry Entry(int id, std::vector<DrawPot::WorkSlot> list)
    {
        DrawPot::WorkEntry e;
        e.EventDrawId = id;
        e.Slots = std::move(list);
        // Counts from e.Slots because list has been moved from. Members 5 and 0 give Filled 1.
        for (const auto& s : e.Slots) e.Filled += s.MemberId > 0;
        return e;
    }

    // "member/member" of each entry of an event by display order.
    QStringList Teams(int eventId)
    {
        QStringList teams;
        // The entry id in the ordering keeps an entry's rows together when two entries share a
        // display order; the loop below relies on that. An entry without contestant rows drops out
        // of the join.
        Recordset rs = Sql(QStringLiteral("select d.EventDrawId, c.EntryOrder, c.MemberId from EventDraw d join EventDrawContestants c "
                                          "on c.RaceId = d.RaceId and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId "
                                          "where d.RaceId = ? and d.EventId = ? order by d.DisplayOrder, d.EventDrawId, c.EntryOrder"),
                           {show, eventId});
        int last = -1;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const int id = Values::ToInt(rs.Value(0));
            // A change of id starts a new team, otherwise the member joins the last one. Rows (1,
            // a), (1, 0), (2, b) give "a/0" and "b".
            if (id != last) teams << QString();
            else teams.back() += '/';
            teams.back() += QString::number(Values::ToInt(rs.Value(2)));
            last = id;
        }
        return teams;
    }
    int EventNamed(const QString& name)
    {
        // Gives 0 when the show has no event of that name, and the highest id when several share
        // it.
        return Values::ToInt(Scalar(QStringLiteral("select coalesce(max(EventId), 0) from ShowEvents where RaceId = ? and EventName = ?"),
                                    {show, name}));
    }

    qint64 show = 0;
    int event = 0, linked = 0;
    int a = 0, b = 0, c = 0, d = 0;
};
