#pragma once
// The draw screen's logic on a fresh show database, with standalone sheets for its grids, and
// small builders for events with rotations, perfs and entries.
#include "core/Lookups.h"
#include "core/MemberList.h"
#include "draw/frmDrawLogic.h"
#include "model/ModelDb.h"
#include "platform/Ask.h"
#include "platform/RandomSource.h"
#include "platform/Values.h"

#include <memory>

class DrawTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Module1::MemberList = MemberListOps::Create();
        RandomSource::Seed(20261215);
        logic = std::make_unique<frmDrawLogic>(frmDrawLogic::Sheets{events, grid, scope, outputs, conflicts});
    }
    void TearDown() override
    {
        logic.reset();
        Module1::MemberList.reset();
        ModelDbTest::TearDown();
    }
    DrawFields& F() { return logic->fields; }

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

    // The show chosen and the event (or go) clicked in the events list.
    clsEvent& Load(qint64 show, int eventId)
    {
        F().cbxRace.Clear();
        F().cbxRace.Add(QStringLiteral("Spring Show"), show);
        F().cbxRace.index = 0;
        logic->cbxRace_Click();
        const int row = events.FindRowByTag(frmDrawLogic::ColEventName, eventId);
        EXPECT_GT(row, 0);
        logic->fpSpread9_Click(frmDrawLogic::ColEventName, row);
        return logic->Event();
    }
    Grid::SpreadSheet& Sheet(const QString& name) { return grid.SheetAt(grid.SheetByName(name)); }
    Grid::SpreadSheet& All() { return grid.SheetAt(1); }
    void ShowSheet(const QString& name) { F().activeSheet = grid.SheetByName(name); }
    // The user's pick of a row, as a click on it makes it.
    static void Select(Grid::SpreadSheet& sheet, int row) { sheet.PickBlock(Grid::Block{1, row, 1, row}); }
    // The first row whose column-1 tag is that entry's id.
    static int RowOf(Grid::SpreadSheet& sheet, int id) { return sheet.FindRowByTag(1, id); }
    std::vector<QString> SheetNames()
    {
        std::vector<QString> names;
        for (int i = 1; i <= grid.SheetCount(); ++i) names.push_back(grid.SheetName(i));
        return names;
    }
    // The scope list as "name/kind/index" texts.
    QStringList Scopes(Grid::SpreadSheet& list)
    {
        QStringList out;
        for (int row = 1; row <= list.MaxRows(); ++row)
            out << QStringLiteral("%1/%2/%3").arg(list.Text(1, row), list.Text(2, row)).arg(list.TagValue(1, row));
        return out;
    }
    void SelectScope(const QString& name)
    {
        for (int row = 1; row <= scope.MaxRows(); ++row)
            if (scope.Text(1, row) == name) scope.SetSelection(Grid::Block{1, row, 2, row});
    }
    int DrawOf(qint64 show, int event, int id)
    {
        return Values::ToInt(Scalar("select DrawNumber from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?", {show, event, id}));
    }
    QString Column(const QString& column, qint64 show, int id)
    {
        return Values::Text(Scalar("select " + column + " from EventDraw where RaceId = ? and EventDrawId = ?", {show, id}));
    }

    Grid::SpreadSheet events, scope, outputs, conflicts;
    Grid::StandaloneBook grid;
    std::unique_ptr<frmDrawLogic> logic;
};
