#pragma once
// One small season: two associations, three shows, two classes, three members, a position stored
// with blanks, the season starting on 15 March.
#include "support/ShowDb.h"

class StandingsDb : public ShowDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    int AddClassEvent(qint64 show, const QString& name, const QString& cls, const QString& date, int assoc = 0);
    // One entry of one contestant with its results.
    void AddRun(qint64 show, int event, int member, const QString& position, double points, double earnings,
                double allPoints = 0, int drawNumber = 0);
    void AddRating(int member, int assoc, const QString& number, const QString& division, double rating,
                   const QString& position);

    qint64 spring = 0, summer = 0, fall = 0;
    int ann = 0, bob = 0, cat = 0;
    int nextDraw = 1;
};
