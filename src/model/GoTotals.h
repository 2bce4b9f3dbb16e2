#pragma once
// One entry's totals over the gos of an event: its runs in the earlier gos, then its run in this
// go. The run page's live standing and the go report add them up alike; they count the valid runs
// ("OK Runs") differently when this go's run is not valid.
#include "model/clsEntry.h"

struct GoTotals {
    // The live standing's count: the earlier valid runs, and one more when this go's is valid. The
    // go report's: the same when this go's run is valid, else none at all.
    enum class OkRuns { Standing, Report };

    int PreRuns = 0; // valid runs in the earlier gos
    int PrePen = 0;
    double PreTime = 0.0;
    int RunStatus = 0; // this go's
    int TotPen = 0;
    double TotTime = 0.0; // PreTime + this go's FinalTime + AllHandicap
    double TotHandicap = 0.0;
    int TotRuns = 0;

    // A run of an earlier go, valid or not: its head penned and time count, its validity once.
    void AddEarlier(const clsEntry& run);
    // The run in this go; the totals of the earlier ones stay.
    void SetThisGo(const clsEntry& run, OkRuns count);
};
