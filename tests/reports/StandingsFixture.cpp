/*
 * Builds the season that the standings tests calculate on, with helpers that add events, runs and
 * ratings to it. A test calls AddClassEvent first and hands the returned id to AddRun. The season
 * start lives in globals of Module1, which outlast a single test, so TearDown puts them back to 0.
 */
#include "StandingsFixture.h"

#include "core/Module1.h"

void StandingsDb::SetUp()
{
    ShowDbTest::SetUp();
    Module1::StartMonth = 3;
    Module1::StartDay = 15;
    Sql("insert into MemberAssoc (AssocId, AssocDesc) values (1, 'Pro Rodeo')");
    spring = AddShow("Spring Show");
    summer = AddShow("Summer Show");
    fall = AddShow("Fall Show");
    ann = AddMember("Ann", "Adams");
    bob = AddMember("Bob", "Baker");
    cat = AddMember("Cat", "Cole");
    Sql("update Members set State = 'UT', City = 'Lehi' where MemberId in (?, ?)", {ann, cat});
    Sql("update Members set State = 'ID', City = 'Boise' where MemberId = ?", {bob});
}

void StandingsDb::TearDown()
{
    Module1::StartMonth = Module1::StartDay = 0;
    ShowDbTest::TearDown();
}

int StandingsDb::AddClassEvent(qint64 show, const QString& name, const QString& cls, const QString& date, int assoc)
{
    const int id = AddEvent(show, name);
    Sql("update ShowEvents set EventCategory = ?, EventDate = ?, EventAssocId = ? where RaceId = ? and EventId = ?",
        {cls, date, assoc, show, id});
    return id;
}

void StandingsDb::AddRun(qint64 show, int event, int member, const QString& position, double points, double earnings,
                         double allPoints, int drawNumber)
{
    // A drawNumber of 0 means none was given, and the unique draw id is used instead. An explicit
    // number lets entries share one: two runs passed 8 get different EventDrawIds but the same
    // DrawNumber.
    const int draw = nextDraw++;
    Sql("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber) values (?, ?, ?, ?)",
        {show, event, draw, drawNumber == 0 ? draw : drawNumber});
    Sql("insert into EventDrawContestants (RaceId, EventId, EventDrawId, MemberId, Description, Points, Earnings, AllPoints, "
        "EntryOrder) values (?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {show, event, draw, member, position, points, earnings, allPoints});
}

void StandingsDb::AddRating(int member, int assoc, const QString& number, const QString& division, double rating,
                            const QString& position)
{
    // A call inserts a row and does not replace an older one, so a member can hold several ratings
    // for one association.
    Sql("insert into MemberRating (MemberId, AssocId, AssocMemberNumber, RatingDivision, RatingNumber, RatingDesc) "
        "values (?, ?, ?, ?, ?, ?)",
        {member, assoc, number, division, rating, position});
}
