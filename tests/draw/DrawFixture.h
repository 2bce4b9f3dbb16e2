#pragma once
// The draw screen's logic on a fresh show database, with standalone sheets for its grids, and
// small builders for events with rotations, perfs and entries.
#include "core/Lookups.h"
#include "core/MemberList.h"
#include "draw/frmDraw.h"
#include "draw/frmDrawLogic.h"
#include "platform/Ask.h"
#include "platform/RandomSource.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"
#include "support/EventRows.h"
#include "support/OnView.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

class DrawTest : public EventRowsTest {
protected:
    void SetUp() override
    {
        EventRowsTest::SetUp();
        Module1::MemberList = MemberListOps::Create();
        RandomSource::Seed(20261215);
        logic = std::make_unique<frmDrawLogic>(frmDrawLogic::Sheets{events, grid, scope, outputs, conflicts});
    }
    void TearDown() override
    {
        logic.reset();
        Module1::MemberList.reset();
        EventRowsTest::TearDown();
    }
    DrawFields& F() { return logic->fields; }
    // The draw option alone set, then "Go" (answered Yes unless told not).
    ActionResult Go(bool DrawFields::*option, bool yes = true)
    {
        for (bool DrawFields::*o : {&DrawFields::optRandom, &DrawFields::optEntered, &DrawFields::optReverse, &DrawFields::optUnassign,
                                    &DrawFields::optAllRotDraw})
            F().*o = o == option;
        if (yes) Ask::PushAnswer(Ask::Answer::Yes);
        return logic->cmdGoDraw_Click();
    }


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

// The draw window itself, shown offscreen and driven by the mouse.
class DrawPageTest : public DrawTest {
protected:
    void TearDown() override
    {
        page.reset();
        DrawTest::TearDown();
    }
    // The window opened on that show, the event clicked in its events list, the "Draw Reports" tab on view.
    void OpenReportsTab(qint64 show, int event)
    {
        Module1::SetLastShow(show);
        page = std::make_unique<frmDraw>();
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        auto* events = Find<Grid::Spread>("fpSpread9");
        OnView::ClickCell(*events, 1, events->Sheet().FindRowByTag(frmDrawLogic::ColEventName, event));
        page->findChild<QTabWidget*>("vaTabPro2")->setCurrentWidget(page->Controls().reportsTab);
        QApplication::processEvents();
    }
    template <typename W> W* Find(const char* name) const
    {
        W* w = page->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::unique_ptr<frmDraw> page;
};
