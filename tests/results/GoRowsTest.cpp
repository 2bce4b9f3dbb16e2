// The rows the three go builders write (the working table, the new event's entries and their
// contestants), compared with those the row-by-row writers wrote before they sent rows in bulk:
// data/GoRows.<engine>.txt holds them, one file an engine (SQLite keeps no NaN: it stores NULL).
// CORVANE_TEST_WRITE_ROWS=1 writes the files from what the builders write now.
#include "model/GoFixture.h"

#include "platform/Clock.h"
#include "platform/WriteTransaction.h"
#include "results/PenGoCreate.h"
#include "results/PenGoTeams.h"
#include "results/frmResultsAverageLogic.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {

constexpr int kTeams = 230; // past a batch of 200 entries and past a statement of working rows

class GoRowsTest : public GoTest {
protected:
    void SetUp() override
    {
        GoTest::SetUp();
        Clock::Set(QDateTime(QDate(2026, 5, 2), QTime(8, 30)));
        baseGo = Go("Go 1");
        WriteTransaction tx(Module1::Db()); // one write of the file, not one a row
        for (int id = 1; id <= kTeams; ++id) AddRun(baseGo, id, id);
        ASSERT_TRUE(tx.Commit());
    }
    void TearDown() override
    {
        Clock::Set({});
        GoTest::TearDown();
    }

    // Run `id` of team `team`: every seventh entry number NULL and every seventh quoted; times NULL,
    // NaN or plain; handicaps and ratings NULL or NaN now and then; every tenth team shares its
    // first rider with the team before it; positions with quotes, commas or none.
    void AddRun(int event, int id, int team, int link = 0)
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const QVariant null;
        const QVariant number = team % 7 == 0   ? null
                                : team % 7 == 1 ? QVariant(QStringLiteral("O'Neil \"%1\" \\ ,x").arg(team))
                                                : QVariant(QStringLiteral("T%1").arg(team));
        const QVariant time = team % 13 == 0 ? null : team % 11 == 0 ? QVariant(nan) : QVariant(10 + (team * 37 % 101) / 7.0 + id % 3);
        AddEntryRow(show, event, id,
                    {{"DrawNumber", team}, {"DisplayOrder", team}, {"EntryNumber", number}, {"FinalTime", time},
                     {"RunStatus", team % 17 == 0 ? 3 : 5}, {"TimeStatus", team % 17 == 0 ? "N/T" : "OK"}, {"NoPenned", team % 4},
                     {"Handicap", team % 5 == 0 ? null : team % 5 == 1 ? QVariant(nan) : QVariant(0.5)},
                     {"GoRaceId", team % 9 == 0 ? QVariant(0) : QVariant(show)}, {"GoEventId", link ? baseGo : team % 9 == 0 ? 0 : event},
                     {"GoEventDrawId", link ? link : team % 9 == 0 ? 0 : id}});
        for (int k = 0; k < 2; ++k) {
            const int member = 1000 + 2 * (k == 0 && team % 10 == 0 ? team - 1 : team) + k;
            if (Scalar("select count(*) from Members where MemberId = ?", {member}).toInt() == 0)
                Sql("insert into Members (MemberId, FirstName, LastName) values (?, ?, ?)", {member, "Ri'der", QString::number(member)});
            const QVariant position = k == 0 ? QVariant(QStringLiteral("Header")) : team % 3 == 0 ? null : QVariant("Heel'er, \"B\"");
            AddContestantRow(show, event, id, k + 1, member,
                             {{"StockId", k + 1}, {"StockTypeId", 0}, {"Description", position},
                              {"MemberRating", team % 3 == 1 ? null : team % 8 == 0 ? QVariant(nan) : QVariant((team % 9) / 2.0)},
                              {"TeamId", 10 + team}});
        }
    }

    static QString Cell(const QVariant& v)
    {
        if (v.isNull()) return QStringLiteral("NULL");
        if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 17);
        if (v.typeId() == QMetaType::QString) return QLatin1Char('[') + v.toString() + QLatin1Char(']');
        return v.toString();
    }
    // Every column of every row, by lower-case name.
    QStringList Rows(const QString& sql, const QVariantList& params)
    {
        QStringList out;
        for (Recordset rs = Sql(sql, params); !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int f = 0; f < rs.FieldCount(); ++f) cells << rs.FieldName(f).toLower() + QLatin1Char('=') + Cell(rs.Value(f));
            cells.sort();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    QStringList Written(int event)
    {
        QStringList out{QStringLiteral("-- working")};
        out += Rows(QStringLiteral("select * from working order by RowOrder"), {});
        out << QStringLiteral("-- entries");
        out += Rows(QStringLiteral("select * from EventDraw where RaceId = ? and EventId = ? order by EventDrawId"), {show, event});
        out << QStringLiteral("-- contestants");
        out += Rows(QStringLiteral("select * from EventDrawContestants where RaceId = ? and EventId = ? order by EventDrawId, EntryOrder"),
                    {show, event});
        out << QStringLiteral("-- last entry id ") + Scalar("select LastEntryId from Shows where RaceId = ?", {show}).toString();
        return out;
    }

    // The rows written before, as the file holds them under its heading `action`.
    static QString File()
    {
        const QFileInfo source(QStringLiteral(__FILE__));
        return source.dir().filePath(QStringLiteral("data/GoRows.%1.txt").arg(TestDb::OnServer() ? "PostgreSQL" : "SQLite"));
    }
    static QStringList Section(const QString& action)
    {
        QFile f(File());
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        const qsizetype at = lines.indexOf(QStringLiteral("== ") + action);
        if (at < 0) return {};
        qsizetype end = at + 1;
        while (end < lines.size() && !lines[end].startsWith(QStringLiteral("== "))) ++end;
        return lines.mid(at + 1, end - at - 1);
    }
    static void Keep(const QString& action, const QStringList& rows)
    {
        QFile f(File());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write((QStringLiteral("== ") + action + QLatin1Char('\n') + rows.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    void ExpectAsBefore(const QString& action, int event)
    {
        const QStringList now = Written(event);
        ASSERT_GT(now.size(), 2 * kTeams);
        if (qEnvironmentVariableIntValue("CORVANE_TEST_WRITE_ROWS") == 1) return Keep(action, now);
        const QStringList before = Section(action);
        ASSERT_FALSE(before.isEmpty()) << "no rows under " << action.toStdString() << " in " << File().toStdString();
        for (qsizetype i = 0; i < std::max(now.size(), before.size()); ++i)
            ASSERT_EQ(now.value(i).toStdString(), before.value(i).toStdString()) << "line " << i;
    }
};

TEST_F(GoRowsTest, NextGoPopulation)
{
    const int go2 = Go("Go 2");
    Set(go2, "EventGoId", baseGo);
    Set(go2, "EventNextAutoAdv", 1);
    Set(go2, "EventNextAll", 1);
    Set(go2, "EventNextTeam", 1);
    Set(go2, "EventNextPosition", 1);
    Set(go2, "EventNextHandicap", 1);
    Set(go2, "EventLocked", 1);
    Set(go2, "EventNextDrawOrder", 4);
    Set(go2, "EventEntriesCnt", 1); // a rider already entered, or in a team taken before, is refused
    Set(baseGo, "EventNextHandicap", 1);
    AddBand(show, baseGo, 1, 2.5, 0, 3);
    Feed(go2, baseGo);
    AddEntryRow(show, go2, 5000, {{"DrawNumber", 1}, {"DisplayOrder", 1}});
    AddContestantRow(show, go2, 5000, 1, 1000 + 2 * 41); // team 41's header
    On(baseGo).PopulateNextGo(go2, true);
    ExpectAsBefore(QStringLiteral("population"), go2);
}

TEST_F(GoRowsTest, CreateGo)
{
    // A NaN time never matches itself in the stale-view check, which refuses the go: other values
    // carry the NaN here.
    Sql("update EventDraw set FinalTime = 99.5 where FinalTime = ?", {std::numeric_limits<double>::quiet_NaN()});
    PenGoFilters filters;
    filters.GroupByTeamNo = true;
    bool ok = false;
    const std::vector<PenGoTeam> teams = PenGoTeams::Load(show, {baseGo}, filters, &ok);
    ASSERT_TRUE(ok);
    PenGoRequest request;
    request.ShowId = show;
    request.BaseEventId = baseGo;
    request.GoName = QStringLiteral("Short Go");
    request.GoDate = QDate(2026, 5, 3);
    request.Sources = request.Chain = {baseGo};
    const PenGoCreated made = PenGoCreate::CreateGo(request, teams);
    ASSERT_TRUE(made.Result.Ok) << made.Result.Message.toStdString();
    ExpectAsBefore(QStringLiteral("create go"), made.EventId);
}

class AverageRowsTest : public GoRowsTest {
protected:
    Grid::SpreadSheet events{"fpSpread4"}, location{"fpSpread5"}, averaged{"fpSpread3"}, loaded{"fpSpread2"};
};

TEST_F(AverageRowsTest, AveragedEvent)
{
    const int g1 = Go("G1");
    Set(g1, "EventGoId", baseGo);
    Set(g1, "EventOrder", 1);
    Set(g1, "EventNextHandicap", 1);
    AddBand(show, baseGo, 1, 2.5, 0, 3);
    {
        WriteTransaction tx(Module1::Db());
        for (int team = 1; team <= kTeams; team += 2) AddRun(g1, 1000 + team, team, team);
        ASSERT_TRUE(tx.Commit());
    }
    frmResultsAverageLogic logic({events, location, averaged, loaded});
    logic.fields.cbxRace.Add("show", show);
    logic.fields.cbxRace.index = 0;
    logic.fields.dtPicker1 = QDate(2026, 5, 3);
    logic.cbxRace_Click();
    for (int r = 1; r <= events.MaxRows(); ++r) events.SetText(1, r, "1");
    logic.fields.chkEntry = true;
    logic.cmdSel_Click();
    logic.cmdLoad_Click();
    logic.fields.txtGoName = QStringLiteral("Average");
    logic.OKButton_Click();
    const int event = Scalar("select max(EventId) from ShowEvents where RaceId = ?", {show}).toInt();
    ASSERT_GT(event, g1);
    ExpectAsBefore(QStringLiteral("average"), event);
}

} // namespace
