#pragma once
// The run page's logic on a fresh show database, with standalone sheets for its grids, and small
// builders for events with rotations, perfs and entries.
#include "core/Lookups.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "run/frmRunRaceLogic.h"
#include "support/EventRows.h"

#include <memory>

class RunTest : public EventRowsTest {
protected:
    void SetUp() override
    {
        EventRowsTest::SetUp();
        Module1::OutputPath = Folder();
        logic = std::make_unique<frmRunRaceLogic>(frmRunRaceLogic::Sheets{grid, rank, ranking});
    }
    void TearDown() override
    {
        logic.reset();
        EventRowsTest::TearDown();
    }
    RunFields& F() { return logic->fields; }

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
    // A sheet as the user sees it: "Perfs" gets its rows the first time it is shown.
    Grid::SpreadSheet& Sheet(const QString& name)
    {
        if (name == QLatin1String("Perfs")) {
            EXPECT_TRUE(logic->FillPerfSheet());
        }
        return grid.SheetAt(grid.SheetByName(name));
    }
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
