#pragma once
// A show with a base go of team entries and the gos it feeds, as the setup page links them, and
// the population over the base go as the run page loads it.
#include "model/ModelDb.h"
#include "model/clsEvent.h"
#include "platform/Ask.h"
#include "model/GoPopulation.h"

#include <memory>

class GoTest : public ModelDbTest {
public:
    struct Entered {
        int draw;
        QString team;
        int goEvent, goEntry;
        bool operator==(const Entered&) const = default;
    };

protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Ask::SetScripted(true);
        Ask::ClearScript();
        show = AddShow();
    }
    void TearDown() override
    {
        Ask::ClearScript();
        ModelDbTest::TearDown();
    }

    struct Run {
        int id;           // entry id, also its draw number and "T<id>" team number
        double final;     // final time or score
        int status = 5;   // 0 not run, 3 no time, 5 valid
        int penned = 0;
    };

    int Go(const QString& name, const QString& format = QStringLiteral("Time"), int contestants = 2)
    {
        return AddEvent(show, name, format, contestants);
    }
    void Set(int event, const QString& column, const QVariant& value) { SetColumn("ShowEvents", column, value, show, event); }
    // A next go that fills itself and keeps that percentage of the teams, locked so that entries
    // are drawn as they are created.
    void BringBack(int event, int percent)
    {
        Set(event, "EventNextAutoAdv", 1);
        Set(event, "EventNextTopPer", 1);
        Set(event, "EventNextNum", percent);
        Set(event, "EventLocked", 1);
        Set(event, "EventNextDrawOrder", 4);
    }
    void Feed(int next, int source)
    {
        Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", next}, {"GoEventId", source}});
        Insert("GoEventsSelected", {{"raceid", show}, {"eventid", next}, {"eventgoid", source}});
    }
    // Team id: members 1000 + 2 id and 1001 + 2 id on horses 1 and 2, rating id and 1, team id 10 + id.
    // link names the first-go entry (0: itself).
    void AddTeam(int event, const Run& r, int link = 0, int contestants = 2)
    {
        const int first = link ? link : r.id;
        AddEntryRow(show, event, r.id,
                    {{"DrawNumber", r.id}, {"EntryNumber", QStringLiteral("T%1").arg(first)}, {"FinalTime", r.final},
                     {"RunStatus", r.status}, {"NoPenned", r.penned}, {"DisplayOrder", r.id}, {"GoRaceId", show},
                     {"GoEventId", link ? baseGo : event}, {"GoEventDrawId", first}});
        for (int k = 0; k < contestants; ++k) {
            const int member = 1000 + 2 * first + k;
            if (Scalar("select count(*) from Members where MemberId = ?", {member}).toInt() == 0)
                Sql("insert into Members (MemberId, FirstName, LastName) values (?, ?, ?)", {member, "Rider", QString::number(member)});
            AddContestantRow(show, event, r.id, k + 1, member,
                             {{"StockId", k + 1}, {"StockTypeId", 0}, {"MemberRating", k ? 1 : first}, {"TeamId", 10 + first}});
        }
    }
    void SetRun(int event, int id, double final, int status = 5)
    {
        Sql("update EventDraw set FinalTime = ?, RunStatus = ? where RaceId = ? and EventId = ? and EventDrawId = ?",
            {final, status, show, event, id});
    }

    // The population over that go as the run page holds it: loaded with its entries.
    GoPopulation& On(int event)
    {
        loaded = std::make_unique<clsEvent>();
        loaded->ShowId = show;
        loaded->EventId = event;
        loaded->GetEvent();
        loaded->LoadEntries(0);
        population = std::make_unique<GoPopulation>(*loaded, GoPopulation::Host{[this](const QString& c) { captions << c; }, [this] {
                                                                                      ++done;
                                                                                  }});
        return *population;
    }

    // The next go's entries in running order.
    std::vector<Entered> EntriesOf(int event)
    {
        std::vector<Entered> out;
        Recordset rs = Sql("select DrawNumber, EntryNumber, GoEventId, GoEventDrawId from EventDraw where RaceId = ? and EventId = ? "
                           "order by DrawNumber, EventDrawId",
                           {show, event});
        for (; !rs.Eof(); rs.MoveNext()) out.push_back({rs.IntValue(0), rs.Text(1), rs.IntValue(2), rs.IntValue(3)});
        return out;
    }
    int CountOf(int event) { return Scalar("select count(*) from EventDraw where RaceId = ? and EventId = ?", {show, event}).toInt(); }

    qint64 show = 0;
    int baseGo = 0;
    std::unique_ptr<clsEvent> loaded;
    std::unique_ptr<GoPopulation> population;
    QStringList captions;
    int done = 0;
};

inline void PrintTo(const GoTest::Entered& e, std::ostream* os)
{
    *os << "draw " << e.draw << " " << e.team.toStdString() << " link " << e.goEvent << "/" << e.goEntry;
}
