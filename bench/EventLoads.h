#pragma once
// The model's own loads that the screen benchmarks measure against, and the three-go chain the run
// page and the go report share.
#include "BenchMain.h"
#include "model/clsEvent.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace EventLoads {

// An event as the model loads it for a screen: GetEvent, LoadEntries, LoadSections, and its perfs
// with their entries from the rows LoadEntries kept (LoadPerfsOfLoadedEntries), as the draw screen
// loads them; or without them (LoadPerfsWOEntry), as the run page does until "Perfs" is shown.
inline double ModelLoadMs(int event, bool perfEntries = true)
{
    QElapsedTimer t;
    t.start();
    clsEvent e;
    e.ShowId = 1;
    e.EventId = event;
    e.GetEvent();
    e.LoadEntries(1);
    e.PerfEventId = e.EventGoId != 0 ? e.EventGoId : e.EventId;
    e.LoadSections(6);
    if (perfEntries) e.LoadPerfsOfLoadedEntries();
    else e.LoadPerfsWOEntry();
    benchmark::DoNotOptimize(e.PerfCount);
    return BenchMain::Ms(t);
}
inline double RunPageModelLoadMs(int event) { return ModelLoadMs(event, false); }

// LoadEntries alone, after GetEvent (untimed): the floor of the model's load.
inline double LoadEntriesMs(int event)
{
    clsEvent e;
    e.ShowId = 1;
    e.EventId = event;
    e.GetEvent();
    QElapsedTimer t;
    t.start();
    e.LoadEntries(1);
    benchmark::DoNotOptimize(e.EntryCnt);
    return BenchMain::Ms(t);
}

constexpr int kShortGo = 3;

// On a LargeShow of three events of `entries` each: events 2 and 3 become gos of event 1, and the
// short go 3 is fed by both, entry n of each go on go link n.
inline void LinkGos(int entries)
{
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventGoId = 1 where EventId > 1"));
    Module1::ExecSql(QStringLiteral("update EventDraw set GoEventDrawId = (EventDrawId - 1) % ? + 1"), {entries});
    for (int earlier : {1, 2})
        Module1::ExecSql(QStringLiteral("insert into ShowEventsGo (RaceId, EventId, GoEventId) values (1, ?, ?)"), {kShortGo, earlier});
}

// The three go loads that the short go's standing is built from: each go whole (LoadGoEntries), as
// the go report reads them; or, as the run page's standing reads them, the earlier gos' runs alone
// (LoadGoRuns) and the go's own entries whole.
inline double GoLoadsMs(bool earlierAsRuns = false)
{
    QElapsedTimer t;
    t.start();
    for (int go : {1, 2, kShortGo}) {
        clsEvent e;
        e.ShowId = 1;
        e.EventId = go;
        e.GetEvent();
        if (earlierAsRuns && go != kShortGo) e.LoadGoRuns(kShortGo, 0);
        else e.LoadGoEntries(kShortGo, 0);
        benchmark::DoNotOptimize(e.EntryCnt);
    }
    return BenchMain::Ms(t);
}
inline double StandingLoadsMs() { return GoLoadsMs(true); }

} // namespace EventLoads
