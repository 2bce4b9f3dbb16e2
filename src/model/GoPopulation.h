#pragma once
// Filling the next go of the run page's loaded go: after a saved run once every go that feeds it has
// run, or by hand ("Populate Nxt Go"). The teams of the source gos are grouped through the working
// table, ordered, cut to what the next go brings back, put in its draw order and entered, all in
// one write transaction.
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <vector>

class clsEvent;

struct NextGoContestant {
    int MemberId = 0;
    int StockId = 0;
    int StockTypeId = 0;
    double MemberRating = 0.0;
    QString Description;
    int TeamId = 0;
};

struct NextGoEntry {
    int DrawNumber = 0;
    double TotalTime = 0.0;
    int NoPenned = 0;
    double Handicap = 0.0;
    double TeamRating = 0.0;
    std::vector<NextGoContestant> Contestants;
    QString MemberKey;
    double AllHandicap = 0.0;
    // The go link: the team's entry in the first go.
    qint64 GoShowId = 0;
    int GoEventId = 0;
    int GoEventDrawId = 0;
};

// The team orders; each keeps teams that compare equal in the order they came. More head penned
// always comes first; then the lower (Asc) or higher (Desc) total, with each team's handicap added
// when asked.
void SortNextGoAsc(std::vector<NextGoEntry>& teams, bool withHandicap);
void SortNextGoDesc(std::vector<NextGoEntry>& teams, bool withHandicap);
void SortNextGoByDraw(std::vector<NextGoEntry>& teams);     // ascending source draw number
void SortNextGoByDrawDesc(std::vector<NextGoEntry>& teams); // descending
// Code 3: each team once, in the order the seedable random source gives.
void SortNextGoRandom(std::vector<NextGoEntry>& teams);
// The next go's running order by its EventNextDrawOrder code; an unknown code leaves the order.
void PutInDrawOrder(std::vector<NextGoEntry>& teams, int drawOrder, bool withHandicap);

// Teams of `teams` kept by "Top n %": n percent, less one, rounded half to even, plus one.
int NextGoPercentCount(int percent, int teams);

class GoPopulation {
public:
    // What the population needs of the run page: the grid hidden and the progress label showing the
    // caption (painted at once), and the grid back at the end.
    struct Host {
        std::function<void(const QString& caption)> Working;
        std::function<void()> Done;
    };

    GoPopulation(clsEvent& currentGo, Host host = {});

    // After a saved run: fills each next go that has no entries yet once every go feeding it has
    // entries and all of them have run, the lower event id first.
    void CheckGoComplete();
    // "Populate Nxt Go": after its questions, fills the lowest next go with the teams not yet there,
    // whether or not its sources have run.
    void cmdManualPush_Click();
    // Fills that next go of the current go's show; by hand even when its auto advance is off.
    void PopulateNextGo(int nextGoId, bool manualPush);

    // Whether a population is under way (a second one is refused meanwhile).
    static bool Running();

private:
    void Show(const QString& caption);
    void Progress(const QString& caption); // a caption repeated row by row, shown now and then
    clsEvent& m_go;
    Host m_host;
    QString m_lastCaption;
    QElapsedTimer m_sinceCaption;
};
