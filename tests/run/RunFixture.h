#pragma once
// The run page's logic on a fresh show database, with standalone sheets for its grids, and small
// builders for events with rotations, perfs and entries.
#include "core/Lookups.h"
#include "model/ModelDb.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "run/frmRunRaceLogic.h"

#include <memory>

class RunTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Module1::OutputPath = Folder();
        logic = std::make_unique<frmRunRaceLogic>(frmRunRaceLogic::Sheets{grid, rank, ranking});
    }
    void TearDown() override
    {
        logic.reset();
        ModelDbTest::TearDown();
    }
    RunFields& F() { return logic->fields; }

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
    int AddGo(qint64 show, int baseEvent, const QString& name)
    {
        const int go = AddEvent(show, name);
        Set(show, go, "EventGoId", baseEvent);
        return go;
    }

    // The page opened with that show as the last one.
    void Open(qint64 show)
    {
        Module1::SetLastShow(show);
        logic->Form_Load();
    }
    // The node of that event (or go) clicked.
    clsEvent& Click(int eventId)
    {
        for (const RunTreeNode& node : F().TreeView1)
            if (node.key.endsWith(QStringLiteral("*-") + QString::number(eventId)) ||
                (node.key.startsWith('S') && node.key.section(QStringLiteral("*-"), 1, 1) == QString::number(eventId))) {
                logic->TreeView1_NodeClick(node.key);
                break;
            }
        return logic->m_oSEvent();
    }
    Grid::SpreadSheet& Sheet(const QString& name) { return grid.SheetAt(grid.SheetByName(name)); }
    std::vector<QString> SheetNames()
    {
        std::vector<QString> names;
        for (int i = 1; i <= grid.SheetCount(); ++i) names.push_back(grid.SheetName(i));
        return names;
    }
    QString Column(const QString& column, qint64 show, int event, int id)
    {
        return Values::Text(
            Scalar("select " + column + " from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?", {show, event, id}));
    }

    Grid::StandaloneBook grid;
    Grid::SpreadSheet rank;
    Grid::SpreadSheet ranking;
    std::unique_ptr<frmRunRaceLogic> logic;
};
