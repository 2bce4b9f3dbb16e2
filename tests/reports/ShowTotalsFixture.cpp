/*
 * Fills the test database with one show whose totals can be worked out by hand. SetUp adds shows,
 * events, teams and members before the runs, because AddRun takes the ids that those calls return.
 * A run becomes two rows, one for the draw and one for its contestant, tied by the draw id.
 */
#include "ShowTotalsFixture.h"

void ShowTotalsDb::SetUp()
{
    ShowDbTest::SetUp();
    spring = AddShow("Spring Show");
    fall = AddShow("Fall Show");
    barrels = AddEvent(spring, "Barrels");
    poles = AddEvent(spring, "Poles");
    average = AddEvent(spring, "Yearly Average");
    Sql("update ShowEvents set EventAverage = 1 where RaceId = ? and EventId = ?", {spring, average});
    Sql("insert into Teams (TeamId, TeamName) values (1, 'Red Team'), (2, 'Blue Team')");
    ann = AddMember("Ann", "Adams");
    bob = AddMember("Bob", "Baker");
    cal = AddMember("Cal", "Cole");
    dee = AddMember("Dee", "Drew");
    sam1 = AddMember("Sam", "Smith");
    sam2 = AddMember("Sam", "Smith");
    // There is no where clause, so this reaches the members that exist now and has to stand after
    // the last AddMember.
    Sql("update Members set City = 'Lehi', State = 'UT'");

    // Red: Ann and Bob; Blue: Cal; Dee rides for no team. Red's last event is Blue's first.
    AddRun(spring, barrels, ann, 1, 5, 1000, 15.2, "OK");
    // Ann's run without a time still earns, so her earnings come to 1000 + 234.5 = 1234.5. It is
    // stored with team 0, outside Red, whose rows hold 5 + 2 + 3 = 10 points.
    AddRun(spring, barrels, ann, 0, 0, 234.5, 0, "N/T");
    AddRun(spring, poles, ann, 1, 2, 0, 14.8, "OK");
    AddRun(spring, barrels, bob, 1, 3, 0, 16, "OK");
    AddRun(spring, poles, bob, 0, 0, 0, 15, "OK");
    AddRun(spring, poles, cal, 2, 4, 0, 16, "OK");
    AddRun(spring, average, cal, 2, 1, 0, 12, "OK");
    AddRun(spring, barrels, dee, 0, 7, 0, 17, "OK");
    AddRun(spring, poles, dee, 0, 0, 0, 17, "OK");
    AddRun(spring, barrels, dee, 0, 0, 0, 18, "OK");
    AddRun(spring, barrels, sam1, 0, 1, 0, 0, "N/T");
    AddRun(spring, barrels, sam2, 0, 1, 0, 0, "N/T");
}

void ShowTotalsDb::AddRun(qint64 show, int event, int member, int team, double points, double earnings, double time,
                          const QString& status)
{
    // The counter gives the draw id, the draw number and, with 100 added, the entry number: the
    // first run gets 1, 1 and 101.
    const int draw = nextDraw++;
    Sql("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber, EntryNumber, FinalTime, TimeStatus)"
        " values (?, ?, ?, ?, ?, ?, ?)",
        {show, event, draw, draw, 100 + draw, time, status});
    Sql("insert into EventDrawContestants (RaceId, EventId, EventDrawId, MemberId, TeamId, Points, Earnings, EntryOrder)"
        " values (?, ?, ?, ?, ?, ?, ?, 1)",
        {show, event, draw, member, team, points, earnings});
}

void ShowTotalsDb::AddFee(qint64 show, int feeId, const QString& description, double amount)
{
    Sql("insert into ShowFees (RaceId, FeeId, FeeDesc, FeeAmt) values (?, ?, ?, ?)", {show, feeId, description, amount});
}

void ShowTotalsDb::Charge(qint64 show, int member, int feeId, int quantity)
{
    // FeeAmount is stored as 0; the price stands in ShowFees under the same RaceId and FeeId.
    Sql("insert into ContestantShowFees (RaceId, MemberId, FeeId, FeeQty, FeeAmount) values (?, ?, ?, ?, 0)",
        {show, member, feeId, quantity});
}
