#pragma once
// One small show for the catalogue, team, individual and fee reports: two teams, a member without
// a team, two namesakes, an averaged event, fees; a second show without teams.
#include "support/ShowDb.h"

class ShowTotalsDb : public ShowDbTest {
protected:
    void SetUp() override;

    // One entry of one contestant: its results and its run.
    void AddRun(qint64 show, int event, int member, int team, double points, double earnings, double time,
                const QString& status);
    void AddFee(qint64 show, int feeId, const QString& description, double amount);
    void Charge(qint64 show, int member, int feeId, int quantity);

    qint64 spring = 0, fall = 0;
    int barrels = 0, poles = 0, average = 0;
    int ann = 0, bob = 0, cal = 0, dee = 0, sam1 = 0, sam2 = 0;
    int nextDraw = 1;
};
