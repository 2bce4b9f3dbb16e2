/*
 * Builds one event's rows in the test database and reads them back, as a loaded clsEvent or one
 * column at a time. MakeEvent has to come first, because the show and event ids it keeps go into
 * each later insert and query. Rows are added next, and Load last; Column and Int query the table
 * itself, so they also see what was written after Load.
 */
#pragma once
// A show with one event loaded as the draw screen loads it (entries by draw number, rotations,
// perfs), built from small rows: each entry one contestant per slot.
#include "model/ModelDb.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

#include <memory>

class RulesDbTest : public ModelDbTest {
protected:
    void MakeEvent(int contestants = 1)
    {
        show = AddShow();
        eventId = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("Time"), contestants);
    }
    // An entry with its members in slots 1.. (0 an open slot).
    void Entry(int id, std::vector<int> members, Columns more = {})
    {
        // The caller's extra columns must not name DisplayOrder, which is added here.
        more.push_back({"DisplayOrder", id});
        AddEntryRow(show, eventId, id, more);
        // Slots count from 1: {7, 0} puts member 7 in slot 1 and leaves slot 2 open.
        for (size_t k = 0; k < members.size(); ++k) AddContestantRow(show, eventId, id, int(k) + 1, members[k]);
    }
    void Rotation(int id, const QString& name, int order)
    {
        Insert("EventSections", {{"ShowId", show}, {"EventId", eventId}, {"SectionId", id}, {"SectionName", name},
                                 {"SectionCount", 0}, {"SectionOrder", order}, {"DrawLocked", 1}});
    }
    void Perf(int id, const QString& name, int order)
    {
        Insert("EventPerfs", {{"ShowId", show}, {"PerfEventId", eventId}, {"PerfId", id}, {"PerfName", name},
                              {"PerfCount", 0}, {"PerfOrder", order}, {"DrawLocked", 1}});
    }
    clsEvent& Load()
    {
        // Replaces the former event, so a reference from an earlier Load dangles.
        loaded = std::make_unique<clsEvent>();
        loaded->ShowId = show;
        loaded->EventId = eventId;
        loaded->GetEvent();
        loaded->PerfEventId = eventId;
        loaded->LoadEntries(1);
        loaded->LoadSections(1);
        loaded->LoadPerfs(1);
        return *loaded;
    }
    QVariant Column(int id, const QString& column)
    {
        // The column name is joined in because a placeholder can bind only values.
        return Scalar(QStringLiteral("select ") + column + QStringLiteral(" from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?"),
                      {show, eventId, id});
    }
    int Int(int id, const QString& column) { return Values::ToInt(Column(id, column)); }
    QVariant EventColumn(const QString& column)
    {
        return Scalar(QStringLiteral("select ") + column + QStringLiteral(" from ShowEvents where RaceId = ? and EventId = ?"), {show, eventId});
    }

    qint64 show = 0;
    int eventId = 0;
    std::unique_ptr<clsEvent> loaded;
};
