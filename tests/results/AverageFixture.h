#pragma once
// A show with a base event A of two-rider teams and its two gos G1 and G2, as the "Average" page
// lists them, and the page's logic on standalone sheets.
#include "model/GoFixture.h"

#include "core/Module1.h"
#include "results/frmResultsAverageLogic.h"

class AverageTest : public GoTest {
protected:
    void SetUp() override
    {
        GoTest::SetUp();
        Module1::OutputPath = m_dir.path();
        a = Go("A");
        baseGo = a;
        g1 = Go("G1");
        g2 = Go("G2");
        MakeGo(g1, 1);
        MakeGo(g2, 2);
        // Team n is riders 1000 + 2n and 1001 + 2n; team 3 ran A twice.
        AddRun(a, {1, 30});
        AddRun(a, {2, 20});
        AddRun(a, {3, 25});
        AddRun(a, {4, 26}, 3);
        AddRun(g1, {11, 15}, 1);
        AddRun(g1, {12, 0, 3}, 2);  // no time
        AddRun(g1, {13, 10}, 3);
        AddRun(g2, {21, 16.5}, 1);
        AddRun(g2, {23, 0, 0}, 3);  // not run yet
        Choose(show);
    }

    void MakeGo(int go, int order)
    {
        Set(go, "EventGoId", a);
        Set(go, "EventOrder", order);
    }
    // A run as the run page leaves it: a valid time has the time status "OK".
    void AddRun(int event, const Run& r, int link = 0, int contestants = 2)
    {
        AddTeam(event, r, link, contestants);
        const QString status = r.status == 5 ? "OK" : r.status == 3 ? "N/T" : "";
        Sql("update EventDraw set TimeStatus = ? where RaceId = ? and EventDrawId = ?", {status, show, r.id});
    }
    void Choose(qint64 showId)
    {
        logic = std::make_unique<frmResultsAverageLogic>(frmResultsAverageLogic::Sheets{events, location, averaged, loaded});
        logic->fields.cbxRace.Add("show", showId);
        logic->fields.cbxRace.index = 0;
        logic->fields.dtPicker1 = QDate(2026, 5, 2);
        logic->cbxRace_Click();
    }
    void Tick(int event)
    {
        for (int r = 1; r <= events.MaxRows(); ++r)
            if (events.TagValue(2, r) == event) events.SetText(1, r, "1");
    }
    void Calculate(std::initializer_list<int> ticked)
    {
        logic->LoadAverageEvents();
        for (int e : ticked) Tick(e);
        logic->cmdSel_Click();
    }
    // Each averaged entry as "first member:runs:total", top to bottom.
    QStringList Teams() const
    {
        QStringList out;
        for (int r = 1; r <= averaged.MaxRows(); ++r)
            if (averaged.Tag(3, r) == "0")
                out << QStringLiteral("%1:%2:%3").arg(averaged.TagValue(5, r)).arg(averaged.Text(7, r), averaged.Text(4, r));
        return out;
    }
    static QStringList Column(const Grid::SpreadSheet& s, int col)
    {
        QStringList out;
        for (int r = 1; r <= s.MaxRows(); ++r) out << s.Text(col, r);
        return out;
    }
    int Events() { return Scalar("select count(*) from ShowEvents where RaceId = ?", {show}).toInt(); }

    int a = 0, g1 = 0, g2 = 0;
    Grid::SpreadSheet events{"fpSpread4"}, location{"fpSpread5"}, averaged{"fpSpread3"}, loaded{"fpSpread2"};
    std::unique_ptr<frmResultsAverageLogic> logic;
};
