/*
 * Sums an entry's runs: SetThisGo builds on what AddEarlier has gathered, so the earlier gos must
 * be added first.
 */
#include "model/GoTotals.h"

#include "model/Codes.h"

void GoTotals::AddEarlier(const clsEntry& run)
{
    PrePen += run.NoPenned;
    PreTime += run.FinalTime;
    if (run.RunStatus == ValidRun) ++PreRuns;
}

void GoTotals::SetThisGo(const clsEntry& run, OkRuns count)
{
    RunStatus = run.RunStatus;
    TotPen = PrePen + run.NoPenned;
    TotTime = run.FinalTime + PreTime + run.AllHandicap;
    TotHandicap = run.AllHandicap;
    const bool valid = run.RunStatus == ValidRun;
    // With two earlier valid runs and an invalid one now, Standing gives 2 and Report 0.
    TotRuns = valid ? PreRuns + 1 : count == OkRuns::Standing ? PreRuns : 0;
}
