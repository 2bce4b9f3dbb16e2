/*
 * Stores one varied event and gives tests the steps from it to the lines of a draw report. SetUp
 * writes the rows first and loads the event last, so the logic sees them complete. A test then
 * describes the wanted scope with Req, hands the resulting data to Report, and compares single
 * columns through Field or ValuesOf. The request points at the event held by the logic, so it must
 * not outlive that logic or be kept across another load.
 */
#pragma once
// The draw sheet's small event: "Team Roping" of two contestants with a rotation and a perf, six
// entries (one with an open slot, one undrawn), ratings in the event's association, a team name;
// loaded on the draw screen's logic.
#include "DrawFixture.h"

#include "draw/DrawSheetColumns.h"
#include "draw/DrawSheetData.h"
#include "draw/rptDraw.h"

class DrawSheetTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "Time", 2);
        Set(show, event, "EventAssocId", 1);
        Set(show, event, "EventSponsor", "Feed Co");
        Set(show, event, "EventRakeAfter", 2);
        AddRotation(show, event, 1, "Morning", 1);
        AddPerf(show, event, 1, "Friday", 1);
        Insert("Teams", {{"TeamId", 5}, {"TeamName", "Blue"}});
        struct E {
            int id;
            const char* team;
            int draw, section, sectionDraw, perf, perfDraw;
            std::vector<const char*> riders; // nullptr: an open slot
        };
        // Id, draw and team orders all differ, so a wrong sort shows up. Entry 2 is in the
        // rotation without a draw there, and the team texts include "0", "7a" and "-3" as well as
        // plain numbers.
        const E entries[] = {
            {1, "0", 3, 1, 2, 1, 2, {"Young", "Adams"}}, {2, "1", 1, 1, 0, 0, 0, {"Cole", "Dean"}},
            {3, "2", 2, 1, 1, 1, 1, {"Evans", nullptr}}, {4, "7a", 4, 0, 0, 0, 0, {"Fox", "Gray"}},
            {5, "-3", 5, 0, 0, 0, 0, {"Hill", "Ives"}},  {6, "4", 0, 0, 0, 0, 0, {"Jones", "King"}},
        };
        for (const E& e : entries) {
            AddEntryRow(show, event, e.id,
                        {{"DisplayOrder", e.id}, {"EntryNumber", e.team}, {"DrawNumber", e.draw}, {"SectionId", e.section},
                         {"SectionDraw", e.sectionDraw}, {"PerfId", e.perf}, {"PerfEventId", e.perf ? event : 0},
                         {"PerfDraw", e.perfDraw}, {"FinalTime", 7.25 * e.id}});
            // Slots count from 1 and an open one still uses its number: entry 3 gets a contestant
            // row for slot 2 with member 0, but no rating and no place in the members map.
            int slot = 0;
            for (const char* rider : e.riders) {
                ++slot;
                const int member = rider ? AddMember("Pat", rider) : 0;
                AddContestantRow(show, event, e.id, slot, member, {{"TeamId", rider && QString(rider) == "Cole" ? 5 : 0}});
                if (!rider) continue;
                members[rider] = member;
                // The event belongs to association 1, so this rider has a rating on file but none
                // that applies to the event.
                if (QString(rider) == "King") AddRating(member, 2, "Other", 9, "K2"); // another association only
                else AddRating(member, 1, "Open", slot + 0.5, QStringLiteral("N-%1").arg(rider));
            }
        }
        // This rider now has two ratings in the event's association, 1.5 from the loop and 4 here.
        AddRating(members["Young"], 1, "Open", 4, "N-Young2"); // the last row counts
        Load(show, event);
    }
    DrawSheet::Request Req(int kind, int index, DrawSheet::Parity parity, bool byName)
    {
        DrawSheet::Request r;
        r.raceId = show;
        r.showName = "Spring Show";
        r.event = &logic->Event();
        r.scopeKind = kind;
        r.scopeIndex = index;
        r.parity = parity;
        r.sortByName = byName;
        return r;
    }
    // Rewinds first, so a recordset already read to its end still gives all its rows.
    static QStringList Field(Recordset rs, const QString& field)
    {
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.Text(field);
        return out;
    }
    // Fills the report as a caller would, with the selected names turned into flags; it produces
    // no lines yet.
    rptDraw Report(const DrawSheet::Data& data, const QStringList& selected, bool byName = false)
    {
        rptDraw r;
        r.m_oRS = data.rows;
        r.header = data.header;
        r.flags = DrawSheet::FlagsOf(selected);
        r.sortByName = byName;
        return r;
    }
    // A field missing from a line reads "-", which keeps it apart from one that is there but
    // empty.
    static QStringList ValuesOf(const std::vector<rptDraw::Line>& lines, const QString& field)
    {
        QStringList out;
        for (const auto& l : lines) out << l.values.value(field, "-");
        return out;
    }

    // Selects the first output with that name; false means it is not listed and the selection is
    // unchanged, so callers should check the result.
    bool PickOutput(const QString& name)
    {
        for (int row = 1; row <= outputs.MaxRows(); ++row)
            if (outputs.Text(1, row) == name) {
                outputs.SetSelection(Grid::Block{1, row, 2, row});
                return true;
            }
        return false;
    }

    qint64 show = 0;
    int event = 0;
    // Member ids by last name, filled only for slots with a rider. Looking up an unknown name with
    // [] adds it with id 0.
    QHash<QString, int> members;
};
