// The "Create Go's" screen without its window: the lists, loading and ranking the teams, Top n, the
// go location, the go list and its orders, the export and making a go.
#include "model/GoFixture.h"
#include "TopBoxCases.h"

#include "support/OutputFiles.h"
#include "core/Module1.h"
#include "model/OtherWorkstation.h"
#include "platform/Desktop.h"
#include "model/Working.h"
#include "results/frmPenGoLogic.h"

#include <QDir>

namespace {

// Holds a show with base event A, its gos A2 and A3, and a second base B without entries. A test
// adds what it needs, ticks events, loads the teams and reads the grids and the logic's fields;
// calling LoadEvents again drops earlier ticks.
class PenGoTest : public GoTest {
protected:
    void SetUp() override
    {
        GoTest::SetUp();
        Module1::OutputPath = m_dir.path();
        a = Go("A");
        baseGo = a;
        a2 = Go("A2");
        a3 = Go("A3");
        b = Go("B");
        MakeGo(a2, a, 2);
        MakeGo(a3, a, 3);
        // A2 gets a source row and A3 none, which the event list shows as "(A)" and "()".
        Insert("GoEvents", {{"RaceId", show}, {"EventId", a2}, {"SrcRaceId", show}, {"SrcEventId", a}});
        // Team 1 ran A and A2, team 2 ran A and has an N/T in A2, team 3 ran A twice.
        AddTeam(a, {1, 30});
        AddTeam(a, {2, 20});
        AddTeam(a, {3, 25});
        AddTeam(a, {4, 26}, 3);
        // The third argument names the team whose run this is; left out, the entry's own number
        // serves. Totals become 30 + 15 = 45 for team 1, 20 for team 2 and 25 + 26 = 51 for team
        // 3.
        AddTeam(a2, {11, 15}, 1);
        AddTeam(a2, {12, 0, 3}, 2);
        logic = std::make_unique<frmPenGoLogic>(events, results, location, goList);
        logic->m_iRaceId1 = show;
        logic->fields.dtPicker1 = QDate(2026, 5, 2);
        logic->LoadEvents();
    }

    // Turns a plain event into a go of the base: EventGoId links it and EventOrder sets its place
    // after the base, so A2 with 2 comes before A3 with 3.
    void MakeGo(int go, int base, int order)
    {
        Set(go, "EventGoId", base);
        Set(go, "EventOrder", order);
    }
    // Finds the row by its tag, since a go's name is indented and names may repeat. It sets the
    // mark beside those already there, and an event not in the list is passed over without an
    // error.
    void Tick(int event)
    {
        for (int r = 1; r <= events.MaxRows(); ++r)
            if (events.TagValue(2, r) == event) events.SetText(1, r, QStringLiteral("1"));
    }
    void LoadContestants(std::initializer_list<int> ticked)
    {
        for (int e : ticked) Tick(e);
        logic->cmdSel_Click();
    }
    // Each team as "first member:runs/on", in ranked order.
    QStringList Teams() const
    {
        QStringList out;
        for (const PenGoTeam& t : logic->m_Teams)
            out << QStringLiteral("%1:%2/%3").arg(t.Contestants.front().MemberId).arg(t.Runs).arg(t.OnNum);
        return out;
    }
    QStringList Column(const Grid::SpreadSheet& s, int col) const
    {
        QStringList out;
        for (int r = 1; r <= s.MaxRows(); ++r) out << s.Text(col, r);
        return out;
    }
    QStringList GoListTeams() const
    {
        QStringList out;
        for (const PenGoTeam& t : logic->m_GoList) out << QString::number(t.Contestants.front().MemberId);
        return out;
    }
    void LoadGoList()
    {
        logic->cmdLoad_Click();
    }

    int a = 0, a2 = 0, a3 = 0, b = 0;
    // Declared before logic, so the grids are still there when logic is destroyed.
    Grid::SpreadSheet events{"events"}, results{"results"}, location{"location"}, goList{"goList"};
    std::unique_ptr<frmPenGoLogic> logic;
};

TEST_F(PenGoTest, ListsShowBaseEventsWithTheirGosAndSources)
{
    EXPECT_EQ(Column(events, 2), (QStringList{"A", "          A2", "          A3", "B"}));
    EXPECT_EQ(Column(events, 3), (QStringList{" ", "(A)", "()", " "}));
    std::vector<qint64> tags;
    for (int r = 1; r <= events.MaxRows(); ++r) tags.push_back(events.TagValue(2, r));
    EXPECT_EQ(tags, (std::vector<qint64>{a, a2, a3, b}));
    ASSERT_EQ(location.MaxRows(), 2);
    EXPECT_EQ((QStringList{location.Text(1, 1), location.Text(2, 1), location.Text(3, 1), location.Text(4, 1)}),
              (QStringList{"A", "A2", "A3", ""}));
    EXPECT_EQ(location.TagValue(3, 1), a3);
    EXPECT_EQ(location.Text(1, 2), "B");
    EXPECT_EQ(location.Text(0, 1), "1");
    // Column 100 is headed too: a base event and its gos share a row of 100 columns, which bounds
    // how many gos it can take.
    EXPECT_EQ(location.Text(100, 0), "Go 100");
}

TEST_F(PenGoTest, LoadContestantsGroupsRunsIntoRankedTeams)
{
    // Members of team n begin at 1000 + 2n; totals decide among equal run counts.
    struct Case {
        const char* what;
        std::vector<int> ticked;
        bool validOnly, inEach;
        QStringList teams;
    } cases[] = {
        {"nothing ticked", {}, false, false, {}},
        {"a go with its base", {1, 2}, false, false, {"1004:2/1", "1002:2/2", "1006:2/2"}},
        {"valid runs only", {1, 2}, true, false, {"1002:2/2", "1006:2/2", "1004:1/1"}},
        {"runs in each event, counted as runs", {1, 2}, false, true, {"1004:2/1", "1002:2/2", "1006:2/2"}},
        {"the base alone", {1}, false, false, {"1006:2/2", "1004:1/1", "1002:1/1"}},
    };
    // The fourth case keeps team 3, which ran A twice and A2 never: its two runs match the two
    // ticked events. With valid runs only, team 2 loses its N/T, drops to one run and falls behind
    // teams with larger totals.
    for (const Case& c : cases) {
        logic->LoadEvents();
        logic->fields.chkStatus = c.validOnly;
        logic->fields.chkInEachEvent = c.inEach;
        for (int e : c.ticked) Tick(e == 1 ? a : a2);
        logic->cmdSel_Click();
        EXPECT_EQ(Teams(), c.teams) << c.what;
        EXPECT_EQ(logic->fields.txtNumber, QString::number(c.teams.size())) << c.what;
    }
    // The result list: two rows a team, totals and names on the head row, odd teams shaded.
    EXPECT_EQ(results.MaxRows(), 6);
    // These checks read what the last case left, the base alone: team 3 leads with two runs and 25
    // + 26 = 51.
    EXPECT_EQ(Column(results, 2), (QStringList{"1", "", "2", "", "3", ""}));
    EXPECT_EQ(results.Text(5, 1), "1006, Rider");
    EXPECT_EQ(results.Text(5, 2), "1007, Rider");
    EXPECT_EQ(results.Text(4, 1), "51");
    EXPECT_EQ(results.TagValue(3, 2), 1);
    EXPECT_EQ(results.BackColor(15, 2), Grid::RGB(255, 255, 192));
    EXPECT_EQ(results.BackColor(1, 3), Grid::kWhite);
    ASSERT_NE(results.SpanAt(2, 2), nullptr);
    EXPECT_EQ(results.SpanAt(2, 2)->rows, 2);
    EXPECT_EQ(results.Text(12, 2), "");
    EXPECT_EQ(results.TagValue(12, 2), 13); // team id of the first-go entry
}

// A contestant's stock is the member's own horse (type 0) or a stock row (type 1); the last row of an
// id wins, and a horse of another member or a stock row never stands in for the other kind.
TEST_F(PenGoTest, TeamsShowEachContestantsHorseOrStock)
{
    // Contestant 1005 now points at the Stock table. Its stock id 2 gives Tornado, although a
    // horse with id 2 belongs to the same member.
    Sql("update EventDrawContestants set StockTypeId = 1 where RaceId = ? and EventId = ? and MemberId = ?", {show, a, 1005});
    Insert("Horses", {{"HorseId", 1}, {"MemberId", 1006}, {"HorseName", "Old Name"}});
    Insert("Horses", {{"HorseId", 1}, {"MemberId", 1006}, {"HorseName", "New Name"}});
    Insert("Horses", {{"HorseId", 1}, {"MemberId", 1002}, {"HorseName", "Red"}});
    Insert("Horses", {{"HorseId", 2}, {"MemberId", 1005}, {"HorseName", "Not Stock"}});
    // Contestant 1004 has stock id 1 of type 0 and no horse of its own, so this row sharing the
    // number must leave its cell blank.
    Insert("Stock", {{"StockId", 1}, {"StockName", "Not A Horse"}, {"StockType", "Broncs"}});
    Insert("Stock", {{"StockId", 2}, {"StockName", "Tornado"}, {"StockType", "Broncs"}});
    LoadContestants({a});
    // Teams 3 (1006, 1007), 2 (1004, 1005) and 1 (1002, 1003), a row each contestant.
    EXPECT_EQ(Column(results, 5), (QStringList{"1006, Rider", "1007, Rider", "1004, Rider", "1005, Rider", "1002, Rider",
                                               "1003, Rider"}));
    EXPECT_EQ(Column(results, 6), (QStringList{"New Name", "", "", "Tornado", "Red", ""}));
}

TEST_F(PenGoTest, TheFirstTickedEventDecidesTheShownColumns)
{
    const int roping = Go("Team Roping", "Roping");
    AddPositionRow(show, roping, "Header");
    AddPositionRow(show, roping, "Heeler");
    Set(roping, "EventStockReq", "Contestant Horse");
    const int barrels = Go("Barrels", "Time");
    Set(barrels, "EventStockReq", "None");
    const int score = Go("Reining", "Score");
    struct Case {
        int event;
        bool positionHidden, stockHidden;
        QString header;
    } cases[] = {{roping, false, false, "Time"}, {barrels, true, true, "Time"}, {score, true, true, "Score"}};
    // No team is entered in these events, so the columns are settled by the event alone. The same
    // choice lands in different columns of the two grids: the position is column 8 in the results
    // and 5 in the go list.
    for (const Case& c : cases) {
        logic->LoadEvents();
        Tick(c.event);
        logic->cmdSel_Click();
        EXPECT_EQ(results.ColHidden(8), c.positionHidden) << c.event;
        EXPECT_EQ(goList.ColHidden(5), c.positionHidden) << c.event;
        EXPECT_EQ(results.ColHidden(6), c.stockHidden) << c.event;
        EXPECT_EQ(results.Text(4, 0), c.header) << c.event;
        EXPECT_EQ(goList.Text(2, 0), c.header) << c.event;
    }
}

TEST_F(PenGoTest, TheGoLocationIsMarkedMovedAndNamed)
{
    LoadContestants({a2});
    // A2 leads back to its base A in row 1, where A, A2 and A3 take columns 1 to 3 and leave 4 as
    // the first free one.
    EXPECT_EQ(logic->MarkedRow(), 1);
    EXPECT_EQ(logic->MarkedCol(), 4);
    EXPECT_EQ(location.Text(0, 1), "Go will be assigned here >>>");
    EXPECT_EQ(location.BackColor(4, 1), Grid::RGB(255, 255, 0));
    logic->fields.txtGoName = "Finals";
    logic->txtGoName_Change();
    EXPECT_EQ(location.Text(4, 1), "Finals");

    // Moving the mark has to undo the old cell's name, row header and colour as well as set the
    // new one. B has no go yet, so the name lands in column 2.
    logic->fpSpread1_Click(2);
    EXPECT_EQ(location.Text(4, 1), "");
    EXPECT_EQ(location.Text(0, 1), "1");
    EXPECT_EQ(location.BackColor(4, 1), Grid::kWhite);
    EXPECT_EQ(location.Text(2, 2), "Finals");

    // A base event whose gos fill every column takes no mark.
    for (int k = 0; k < 99; ++k) MakeGo(Go(QStringLiteral("B%1").arg(k + 2)), b, k + 2);
    // The gos were written straight to the database, so the lists are loaded again before B's row
    // counts as full: B and its 99 gos take columns 1 to 100.
    logic->LoadEvents();
    // Row 1 is marked first, so that the refused click on the full row 2 is seen to take the old
    // mark away: MarkedRow returns 0 and the header is "1" again.
    logic->fpSpread1_Click(1);
    logic->fpSpread1_Click(2);
    EXPECT_EQ(logic->MarkedRow(), 0);
    EXPECT_EQ(location.Text(0, 1), "1");
}

class PenGoTopN : public PenGoTest {
protected:
    // An event of one-rider teams, loaded.
    void LoadTeams(int teams)
    {
        const int p = Go(QStringLiteral("P%1").arg(teams), "Time", 1);
        // Times run 1, 2, 3 and so on, so no two teams tie, and single riders give one result row
        // per team, which lets Ticked count teams by counting rows.
        for (int i = 1; i <= teams; ++i) AddTeam(p, {100 + i, double(i)}, 0, 1);
        logic->LoadEvents();
        Tick(p);
        logic->cmdSel_Click();
    }
    int Ticked() const { return static_cast<int>(Column(results, 1).count("1")); }
};

TEST_F(PenGoTopN, KeepsTheLeadingTeams)
{
    // Halves go to the even number: 50 percent of 5 is 2.5 and keeps 2, of 7 is 3.5 and keeps 4.
    // Eight percent of 8 is 0.64 and keeps 1. A refused number unmarks every team, while 0 does so
    // without a message.
    struct Case {
        int teams;
        bool percent;
        QString number;
        int kept;
        QString message;
    } cases[] = {
        {5, false, "5", 5, {}},
        {5, false, "2", 2, {}},
        {5, false, "0", 0, {}},
        {5, false, "6", 0, "Number must be less than 6 and greater than 0"},
        {5, false, "-1", 0, "Number must be less than 6 and greater than 0"},
        {5, false, "70000", 0, "Number must be less than 6 and greater than 0"},
        {5, false, "abc", 5, {}}, // no number: the marks stay
        {5, true, "50", 2, {}},
        {7, true, "50", 4, {}},
        {8, true, "8", 1, {}},
        {5, true, "100", 5, {}},
        {5, true, "101", 0, "Percentage must be less than 100 and greater than 0"},
    };
    for (const Case& c : cases) {
        LoadTeams(c.teams);
        EXPECT_EQ(Ticked(), c.teams) << "all selected after loading";
        Ask::ClearScript();
        logic->fields.optPercent = c.percent;
        logic->fields.txtNumber = c.number;
        logic->txtNumber_LostFocus();
        EXPECT_EQ(Ticked(), c.kept) << c.number.toStdString();
        EXPECT_EQ(Ask::ShownMessages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.number.toStdString();
    }
}

TEST_F(PenGoTopN, TheBoxReadsAsTheAveragingTabsDoes)
{
    // A case with marked below 0 expects the box to leave the marks alone, so all teams stay
    // ticked; an empty message expects none to be shown.
    for (const TopBox::Case& c : TopBox::kCases) {
        SCOPED_TRACE(c.typed);
        LoadTeams(c.teams);
        Ask::ClearScript();
        logic->fields.optPercent = c.percent;
        logic->fields.txtNumber = QString::fromLatin1(c.typed);
        logic->txtNumber_LostFocus();
        EXPECT_EQ(Ticked(), c.marked < 0 ? c.teams : c.marked);
        EXPECT_EQ(Ask::ShownMessages(), *c.message ? QStringList{c.message} : QStringList{});
    }
}

TEST_F(PenGoTopN, TheGoListTakesTheMarkedTeamsInTheChosenOrder)
{
    // Draw numbers: 3, 1, 2; totals 30, 10, 20; team 3 with one valid run more.
    const int p = Go("P", "Time", 3);
    AddTeam(p, {3, 30}, 0, 3);
    AddTeam(p, {1, 10}, 0, 3);
    AddTeam(p, {2, 20}, 0, 3);
    const int q = Go("Q", "Time", 3);
    // A valid run with time 0 raises team 3's count to two and leaves its total at 30, so ordering
    // by valid runs and ordering by total give different leaders below.
    Insert("EventDraw", {{"RaceId", show}, {"EventId", q}, {"EventDrawId", 3}, {"FinalTime", 0}, {"RunStatus", 5}, {"DrawNumber", 3}});
    // Members 1006 to 1008 and team id 13 are those of team 3 in P; with them the two entries join
    // into one team.
    for (int k = 0; k < 3; ++k)
        AddContestantRow(show, q, 3, k + 1, 1006 + k, {{"StockId", k + 1}, {"StockTypeId", 0}, {"TeamId", 13}});
    logic->LoadEvents();
    Tick(p);
    Tick(q);
    logic->cmdSel_Click();
    LoadGoList();
    ASSERT_TRUE(logic->m_bGoListLoaded);
    EXPECT_EQ(goList.MaxRows(), 9);
    EXPECT_EQ(Column(goList, 1), (QStringList{"0", "", "", "0", "", "", "0", "", ""}));
    // Neighbouring teams share a member: team 1 is 1002 to 1004 and team 2 starts at 1004, so row
    // 3 is still team 1.
    EXPECT_EQ(goList.Text(3, 3), "1004, Rider");
    EXPECT_EQ(goList.TagValue(1, 3), 1);
    EXPECT_EQ((QStringList{goList.Text(13, 1), goList.Text(13, 4), goList.Text(13, 7)}), (QStringList{"1", "1", "2"}));
    EXPECT_EQ(goList.BackColor(13, 3), Grid::RGB(255, 255, 192));
    EXPECT_EQ(goList.BackColor(13, 4), Grid::kWhite);

    // Highest puts the smallest total first (10, 20, 30) and Original the smallest draw number;
    // Lowest and Reverse turn these round. With chkOn team 3 comes first in all four orders, as it
    // has two valid runs, and the order applies to the other two.
    struct Case {
        frmPenGoLogic::Order order;
        bool on;
        QStringList teams; // first member of each team
    } cases[] = {
        {frmPenGoLogic::Order::Highest, false, {"1002", "1004", "1006"}},
        {frmPenGoLogic::Order::Lowest, false, {"1006", "1004", "1002"}},
        {frmPenGoLogic::Order::Original, false, {"1002", "1004", "1006"}},
        {frmPenGoLogic::Order::Reverse, false, {"1006", "1004", "1002"}},
        {frmPenGoLogic::Order::Highest, true, {"1006", "1002", "1004"}},
        {frmPenGoLogic::Order::Lowest, true, {"1006", "1004", "1002"}},
        {frmPenGoLogic::Order::Original, true, {"1006", "1002", "1004"}},
        {frmPenGoLogic::Order::Reverse, true, {"1006", "1004", "1002"}},
    };
    for (const Case& c : cases) {
        logic->fields.chkOn = c.on;
        logic->SetOrder(c.order);
        EXPECT_EQ(GoListTeams(), c.teams) << int(c.order) << c.on;
        EXPECT_EQ(goList.Text(3, 1), QStringLiteral("%1, Rider").arg(c.teams.front()));
    }

    // Load with no team marked empties the go list.
    logic->fields.txtNumber = "0";
    // No txtNumber_LostFocus call comes before this, so Load itself has to apply the 0 in the box.
    LoadGoList();
    EXPECT_FALSE(logic->m_bGoListLoaded);
    EXPECT_EQ(goList.MaxRows(), 0);
}

TEST_F(PenGoTest, EqualTeamsAndUndrawnTeamsKeepTheirOrder)
{
    const int p = Go("P", "Time", 1);
    // Equal times and draw number 0 give the teams equal sort keys, so only a stable sort keeps
    // the loaded order.
    for (int i = 1; i <= 4; ++i) AddEntryRow(show, p, i, {{"FinalTime", 10}, {"RunStatus", 5}, {"DrawNumber", 0}});
    for (int i = 1; i <= 4; ++i) AddContestantRow(show, p, i, 1, 2000 + i, {{"StockId", 0}, {"StockTypeId", 0}});
    logic->LoadEvents();
    Tick(p);
    logic->cmdSel_Click();
    LoadGoList();
    const QStringList loaded = GoListTeams();
    for (auto order : {frmPenGoLogic::Order::Original, frmPenGoLogic::Order::Highest, frmPenGoLogic::Order::Lowest}) {
        logic->SetOrder(order);
        EXPECT_EQ(GoListTeams(), loaded);
    }
}

TEST_F(PenGoTest, TheExportHoldsTheResultList)
{
    LoadContestants({a, a2});
    logic->cmdExport_Click();
    const QString file = QDir(m_dir.path()).filePath("GoResults.xlsx");
    EXPECT_EQ(OutputFiles::XlsxSheetNames(file).size(), 1);
    const OutputFiles::XlsxSheet sheet = OutputFiles::ReadXlsx(file);
    EXPECT_EQ((QStringList{sheet.At(1, 1), sheet.At(1, 2), sheet.At(1, 3), sheet.At(1, 4)}),
              (QStringList{"# Penned", "Time", "Contestant", "Stock"}));
    // The header takes sheet row 1, so grid row r is sheet row r + 1. At takes the row first, Text
    // the column first.
    for (int r = 1; r <= results.MaxRows(); ++r) EXPECT_EQ(sheet.At(r + 1, 3), results.Text(5, r)) << r;
    EXPECT_EQ(sheet.At(results.MaxRows() + 2, 3), "");
    // With both events ticked, team 2 ranks first, which puts its total of 20 in the sheet's first
    // data row.
    EXPECT_EQ(sheet.At(2, 2), "20");
    EXPECT_EQ(Desktop::Opened().value(0), file);
}

// Adds the steps that lead up to the Create button: the lists are read again, the teams loaded,
// the go list filled and the name set. Loading the teams also marks the go's place, so no click on
// the location grid is needed.
class PenGoCreateTest : public PenGoTest {
protected:
    // Loads the ticked events' teams into the go list and names the go.
    void Prepare(std::initializer_list<int> ticked, const QString& name)
    {
        logic->LoadEvents();
        LoadContestants(ticked);
        LoadGoList();
        logic->fields.txtGoName = name;
    }
    // A new go takes the highest event id, so an unchanged value shows that none was made.
    int NewestEvent() { return Scalar("select max(EventId) from ShowEvents where RaceId = ?", {show}).toInt(); }
    // EventSections names its show column ShowId, hence the extra argument. Table and column names
    // are put into the text because SQL binds values, not names.
    int Count(const QString& table, int event, const QString& raceColumn = "RaceId")
    {
        return Scalar(QStringLiteral("select count(*) from %1 where %2 = ? and EventId = ?").arg(table, raceColumn), {show, event}).toInt();
    }
};

TEST_F(PenGoCreateTest, AFirstGoCopiesItsBaseEventAndEntersTheGoListInOrder)
{
    AddTeam(b, {21, 30});
    AddTeam(b, {22, 20});
    AddDivisionRow(show, b, 1, 0.5);
    AddDivisionRow(show, b, 2, 0.5);
    AddPositionRow(show, b, "Header");
    AddBand(show, b, 1, 2.5, 0, 9);
    Set(b, "EventCap", 9.5);
    Set(b, "EventAmt", 25);
    Set(b, "EventHandicaps", 1);
    int created = 0;
    // A new logic replaces the fixture's to pass a host, so the show and date have to be set
    // again. The second callback must run once for a go that is made.
    logic = std::make_unique<frmPenGoLogic>(events, results, location, goList, frmPenGoLogic::Host{{}, [&] { ++created; }});
    logic->m_iRaceId1 = show;
    logic->fields.dtPicker1 = QDate(2026, 5, 2);
    // The outer blanks are cut from the stored name, and the apostrophe has to survive both the
    // SQL and the message.
    Prepare({b}, "  Rider's Final ");
    logic->OKButton_Click();

    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Go 'Rider's Final' Created"});
    const int go = NewestEvent();
    Recordset rs = Sql("select EventName, EventGoId, EventOrder, EventCap, EventAverage, EventHandicaps, EventAmt, EventLocked, EventDate, "
                       "EventNoOfContestants from ShowEvents where RaceId = ? and EventId = ?",
                       {show, go});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text(0), "Rider's Final");
    EXPECT_EQ(rs.IntValue(1), b);
    EXPECT_EQ(rs.IntValue(2), 1);
    EXPECT_DOUBLE_EQ(rs.Number(3), 9.5);
    // The cap is copied, but the base's handicap flag 1 and amount 25 become 0, and the new go
    // starts locked.
    EXPECT_EQ((std::vector<int>{rs.IntValue(4), rs.IntValue(5), rs.IntValue(6), rs.IntValue(7)}), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(rs.Text(8), "2026-05-02");
    EXPECT_EQ(rs.IntValue(9), 2);
    EXPECT_EQ(Count("ShowEventsGo", go), 1);
    EXPECT_EQ(Scalar("select GoEventId from ShowEventsGo where RaceId = ? and EventId = ?", {show, go}).toInt(), b);
    EXPECT_EQ(Count("GoEvents", go), 1);
    EXPECT_EQ(Count("EventDivisions", go), 2);
    EXPECT_EQ(Count("EventRoles", go), 1);
    EXPECT_EQ(Count("EventHandicaps", go), 1);
    EXPECT_EQ(Count("EventSections", go, "ShowId"), 1);
    EXPECT_EQ(Scalar("select SectionName from EventSections where ShowId = ? and EventId = ?", {show, go}).toString(), "Unassigned");
    // The go list runs from the smaller total, so team 22 with 20 draws 1 and team 21 with 30
    // draws 2. Each entry keeps a link to its run in B.
    EXPECT_EQ(EntriesOf(go), (std::vector<Entered>{{1, "T22", b, 22}, {2, "T21", b, 21}}));
    EXPECT_EQ(created, 1);

    // The lists show the new go and the choices are reset; a second press makes nothing.
    EXPECT_EQ(events.Text(2, events.MaxRows()), "          Rider's Final");
    EXPECT_EQ(location.Text(2, 2), "Rider's Final");
    Ask::ClearScript();
    // A name is given so that the missing go list is the reason for the refusal.
    logic->fields.txtGoName = "Again";
    logic->OKButton_Click();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Please load contestants"});
    EXPECT_EQ(NewestEvent(), go);
}

// "Load Contestants" and "Create Go" count their work in the caption while it runs; it is gone
// once the work ends.
TEST_F(PenGoCreateTest, ProgressCaptionsCountTheWorkAndGoWhenItEnds)
{
    // Twelve teams reach the second loading caption, which comes at 0 and then at 10; the creating
    // captions below count each entry.
    for (int id = 21; id <= 32; ++id) AddTeam(b, {id, double(id)});
    QStringList captions;
    logic = std::make_unique<frmPenGoLogic>(events, results, location, goList,
                                            frmPenGoLogic::Host{[&](const QString& c) { captions << c; }, {}});
    logic->m_iRaceId1 = show;
    logic->fields.dtPicker1 = QDate(2026, 5, 2);
    Prepare({b}, "Final");
    EXPECT_EQ(captions, QStringList({"Loading Entries...Please wait", "Loading Entries: 0.  Please Wait...",
                                     "Loading Entries: 10.  Please Wait...", "Calculating: 0.  Please Wait...",
                                     "Calculating: 10.  Please Wait...", ""}));
    captions.clear();
    logic->OKButton_Click();
    ASSERT_EQ(Ask::ShownMessages(), QStringList{"Go 'Final' Created"});
    QStringList expected{"Creating Go: Final"};
    for (int n = 1; n <= 12; ++n) expected << QStringLiteral("Getting Go Entries: %1").arg(n);
    for (int n = 1; n <= 12; ++n) expected << QStringLiteral("Adding Entries: %1").arg(n);
    expected << "Complete. " << "";
    EXPECT_EQ(captions, expected);
}

TEST_F(PenGoCreateTest, AGoLaterInTheChainLinksItsTeamsToTheirFirstGoEntries)
{
    // An entry without a number is entered in the new go as "2", where the others keep "T1" and
    // "T3".
    Sql("update EventDraw set EntryNumber = '' where RaceId = ? and EventId = ? and EventDrawId = 2", {show, a});
    AddTeam(a, {5, 5}, 0, 1); // a team with an open slot
    Prepare({a, a2}, "Short Go");
    // Another use of the working table between loading and creating.
    ASSERT_TRUE(Working::Table(Module1::Db()).Begin());
    // The go must still come out complete, so creating may not lean on rows that loading left in
    // the working table.
    logic->OKButton_Click();

    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Go 'Short Go' Created"});
    const int go = NewestEvent();
    // A3 holds order 3, so the new go takes 4.
    EXPECT_EQ(Scalar("select EventOrder from ShowEvents where RaceId = ? and EventId = ?", {show, go}).toInt(), 4);
    std::vector<int> chain;
    Recordset rs = Sql("select GoEventId from ShowEventsGo where RaceId = ? and EventId = ? order by rowid", {show, go});
    for (; !rs.Eof(); rs.MoveNext()) chain.push_back(rs.IntValue(0));
    // The chain lists the base and the gos before the new one, A3 included though it was not
    // ticked; GoEvents below holds the two ticked sources.
    EXPECT_EQ(chain, (std::vector<int>{a, a2, a3}));
    EXPECT_EQ(Count("GoEvents", go), 2);
    // Ranked: team 5 (one run, left out), team 2 (20), team 1 (45), team 3 (51); drawn without a gap.
    EXPECT_EQ(EntriesOf(go), (std::vector<Entered>{{1, "2", a, 2}, {2, "T1", a, 1}, {3, "T3", a, 3}}));
}

TEST_F(PenGoCreateTest, NothingIsWrittenWithoutANameALocationOrWhenAWriteIsRefused)
{
    const int before = NewestEvent();
    Prepare({a}, " ");
    logic->OKButton_Click();
    logic->fields.txtGoName = "Final";
    // Row 0 is the header, and clicking it removes the mark that loading set.
    logic->fpSpread1_Click(0);
    logic->OKButton_Click();
    EXPECT_EQ(Ask::ShownMessages(),
              (QStringList{"Please enter an event name", "Please mark the base event's row in the go location grid"}));
    EXPECT_EQ(NewestEvent(), before);

    ExpectSqlFailures();
    Ask::ClearScript();
    logic->fpSpread1_Click(1);
    // The refusal covers contestants alone; the checks below then show that no event, section or
    // chain row is left behind either.
    RefuseWrites("EventDrawContestants", "insert");
    logic->OKButton_Click();
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Ask::ShownMessages()[0], "Go 'Final' was not created, and nothing of it was written: the database refused its entries.");
    EXPECT_EQ(NewestEvent(), before);
    EXPECT_EQ(Scalar("select count(*) from EventSections where ShowId = ?", {show}).toInt(), 0);
    EXPECT_EQ(Scalar("select count(*) from ShowEventsGo where RaceId = ? and EventId > ?", {show, before}).toInt(), 0);
    // The go list outlives the failure, so Create Go can be pressed again without loading.
    EXPECT_TRUE(logic->m_bGoListLoaded);
}

// Another workstation changes the teams' runs between "Load Contestants" and "Create Go": the go
// is refused, naming it, and nothing of it is written; a change elsewhere leaves it to be made.
struct OtherChange {
    // Also serves as the test's name suffix, so it holds letters alone and differs in each row.
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing.
    void (*change)(OtherWorkstation&, qint64 show);
    bool created;
};
// Entries 21 and 22 stand in B alone and entry 1 in A alone, so updates that name no event still
// touch one run. The last change lies outside the loaded teams, which is why the go is made.
const OtherChange kOtherChanges[] = {
    {"SourceEntryRemoved", [](OtherWorkstation& o, qint64 show) { o.RemoveEntry(show, 21); }, false},
    {"RunChangedToNoTime",
     [](OtherWorkstation& o, qint64 show) {
         o.Sql("update EventDraw set RunStatus = 3, TimeStatus = 'N/T', FinalTime = 0 where RaceId = ? and EventDrawId = 22", {show});
     },
     false},
    {"MemberReplaced",
     [](OtherWorkstation& o, qint64 show) {
         // The member is added first, so the contestant row then names one that exists. The run's
         // time and status stay as they were: a changed rider is enough for a refusal.
         o.Sql("insert into Members (MemberId, FirstName, LastName) values (1099, 'New', 'Rider')");
         o.Sql("update EventDrawContestants set MemberId = 1099 where RaceId = ? and EventDrawId = 21 and EntryOrder = 2", {show});
     },
     false},
    {"RunOfAnotherEventChanged",
     [](OtherWorkstation& o, qint64 show) { o.Sql("update EventDraw set FinalTime = 99 where RaceId = ? and EventDrawId = 1", {show}); },
     true},
};

// GoogleTest finds this through the type's namespace and prints the name in place of the raw
// bytes.
void PrintTo(const OtherChange& c, std::ostream* os) { *os << c.what; }

class PenGoOtherWorkstation : public PenGoCreateTest, public ::testing::WithParamInterface<OtherChange> {};

TEST_P(PenGoOtherWorkstation, CreateGoChecksItsRunsAgain)
{
    AddTeam(b, {21, 30});
    AddTeam(b, {22, 20});
    const int before = NewestEvent();
    Prepare({b}, "Final");
    {
        // The inner block ends the other workstation's use of the database before Create Go
        // starts.
        OtherWorkstation other(DbFile());
        GetParam().change(other, show);
    }
    logic->OKButton_Click();
    if (GetParam().created) {
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"Go 'Final' Created"});
        EXPECT_EQ(EntriesOf(NewestEvent()).size(), 2u);
        return;
    }
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Go 'Final' was not created, and nothing of it was written: its contestants' runs were "
                                                "changed on another workstation. Load Contestants again."});
    EXPECT_EQ(NewestEvent(), before);
    EXPECT_EQ(Scalar("select count(*) from EventSections where ShowId = ?", {show}).toInt(), 0);
    // Loaded again, the go is made from what the runs hold now.
    Ask::ClearScript();
    Prepare({b}, "Final");
    logic->OKButton_Click();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Go 'Final' Created"});
}

INSTANTIATE_TEST_SUITE_P(Changes, PenGoOtherWorkstation, ::testing::ValuesIn(kOtherChanges),
                         [](const ::testing::TestParamInfo<OtherChange>& info) { return std::string(info.param.what); });

} // namespace
