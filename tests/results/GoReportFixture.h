#pragma once
// A show whose gos follow one another, for the go report: team t's run in a go is an entry of id
// offset + t on go link t (the base go's entry id), so one team's runs share its link over the gos.
#include "model/GoFixture.h"
#include "platform/grid/SpreadSheet.h"
#include "results/GoReport.h"

class GoReportTest : public GoTest {
protected:
    struct TeamRun {
        int team;
        double final;
        int status = 5;
        int penned = 0;
        double handicap = 0.0;
        QString timeStatus = QString();
    };

    // A go of the show with its runs; offset 0 makes it the base go the links name.
    int AddGo(const QString& name, const QString& format, int offset, const std::vector<TeamRun>& runs, int contestants = 1)
    {
        const int ev = Go(name, format, contestants);
        if (offset == 0) baseGo = ev;
        for (const TeamRun& r : runs) {
            AddTeam(ev, {offset + r.team, r.final, r.status, r.penned}, offset ? r.team : 0, contestants);
            Sql("update EventDraw set AllHandicap = ?, TimeStatus = ? where RaceId = ? and EventId = ? and EventDrawId = ?",
                {r.handicap, r.timeStatus, show, ev, offset + r.team});
        }
        return ev;
    }

    // The report of that event into the grid.
    GoReport& ReportOn(int event)
    {
        report.Run(show, event, grid);
        return report;
    }
    // The record of the report event's entry of that id.
    const GoReport::RankTotal& Of(int entryId)
    {
        clsEvent& ev = *report.ReportEvent();
        const int i = ev.SearchEventDrawIdEntry(entryId);
        EXPECT_GE(i, 0) << "entry " << entryId << " is not in the report";
        static const GoReport::RankTotal none;
        return i >= 0 ? report.RankTotals[i] : none;
    }
    int RankOf(int entryId)
    {
        clsEvent& ev = *report.ReportEvent();
        return ev.Entry(ev.SearchEventDrawIdEntry(entryId))->Rank;
    }

    GoReport report;
    Grid::SpreadSheet grid;
};
