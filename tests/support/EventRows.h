#pragma once
// The rows the screen tests build an event from: its rotations and perfs, and entries whose
// contestants are new members.
#include "model/ModelDb.h"

class EventRowsTest : public ModelDbTest {
protected:
    void AddRotation(qint64 show, int event, int id, const QString& name, int order, int max = 0, bool locked = false)
    {
        Insert("EventSections", {{"ShowId", show}, {"EventId", event}, {"SectionId", id}, {"SectionName", name},
                                 {"SectionCount", max}, {"SectionOrder", order}, {"DrawLocked", locked ? 1 : 0}});
    }
    void AddPerf(qint64 show, int perfEvent, int id, const QString& name, int order, int max = 0, bool locked = false)
    {
        Insert("EventPerfs", {{"ShowId", show}, {"PerfEventId", perfEvent}, {"PerfId", id}, {"PerfName", name},
                              {"PerfCount", max}, {"PerfOrder", order}, {"DrawLocked", locked ? 1 : 0}});
    }
    // An entry with one contestant per slot, each a new member named after the entry ("Rider<id>").
    void AddEntry(qint64 show, int event, int id, Columns more = {}, int contestants = 1)
    {
        more.push_back({"DisplayOrder", id});
        AddEntryRow(show, event, id, more);
        for (int k = 1; k <= contestants; ++k) {
            const int member = AddMember(QStringLiteral("No%1").arg(k), QStringLiteral("Rider%1").arg(id));
            AddContestantRow(show, event, id, k, member);
        }
    }
    void Set(qint64 show, int event, const QString& column, const QVariant& value) { SetColumn("ShowEvents", column, value, show, event); }
};
