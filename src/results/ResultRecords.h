#pragma once
// What the results page, its worksheet and the points and payouts grid need of one entry and of
// each of its contestants, copied out of the entry objects so the writers read plain records.
#include <QString>
#include <vector>

struct ResultContestant {
    qint64 MemberId = 0; // 0 for an open slot
    QString AssocMemberNumber;
    QString Name;
    int StockId = 0;
    int StockTypeId = 0;
    QString StockName;
    double MemberRating = 0;
    double Points = 0;
    double Earnings = 0;
    QString Description; // the contestant's position: Header, Heeler
    double EventFee = 0;
    QString City;
    QString State;
    QString TeamName;
    double AllPoints = 0;
    double RotPoints = 0, RotEarnings = 0;
    double PerfPoints = 0, PerfEarnings = 0;
    int TeamId = 0;
};

struct ResultEntry {
    qint64 ShowId = 0;
    int EventId = 0;
    int EventDrawId = 0;
    QString StockType;
    int DrawNumber = 0;
    double TimerTime = 0;
    double PenaltyTime = 0;
    double FinalTime = 0; // a time, or a score on score events
    QString TimeStatus;   // "OK", "N/T" ...; empty while not run
    int Division = 0;     // set by the division layout
    int Place = 0;        // set by the layouts; 0 when not placed
    int CarryOver = 0;
    int CarryOverEvent = 0;
    bool Futurity = false;
    int NoPenned = 0;
    QString EntryNumber;
    double HandiCapVal = 0;
    int RunStatus = 0;
    std::vector<ResultContestant> Contestants{1}; // at least one slot
    int PickDraw = 0; // 1 pick, 2 draw
    int OnNum = 0;
    double AllHandicap = 0;
    double AllFinalTime = 0;
    QString MemberKey;

    // Slot k, or an empty one past the end, so a writer never fails on a short list.
    const ResultContestant& Contestant(int k) const;
    int SlotCount() const { return Contestants.empty() ? 1 : static_cast<int>(Contestants.size()); }
    double TeamRating() const;
};
