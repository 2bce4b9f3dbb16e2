#pragma once
// A results page state of a few records, written into a temporary folder on a fixed day.
#include "platform/Clock.h"
#include "platform/grid/SpreadSheet.h"
#include "results/PayoutGrid.h"
#include "results/ResultsWriter.h"
#include "support/ShowDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline ResultContestant Rider(const char* name, qint64 memberId = 0)
{
    ResultContestant c;
    c.Name = QString::fromUtf8(name);
    c.MemberId = memberId;
    return c;
}

// Every column the column list offers, by its caption there.
inline const QStringList EveryColumn = {
    "Rank", "Draw", "Team #", "Membership", "Stock", "City", "State", "Team", "Ratings", "Earnings", "Points", "AllPoints",
    "Position", "Timer Time", "Handicap", "Penalty", "Status", "Judges Scores", "Pick/Draw", "On", "Rot Points",
    "Rot Earnings", "Perf Points", "Perf Earnings"};

// A contestant with a value in every column of his own.
inline ResultContestant Contestant(const char* number, const char* name, const char* stock, const char* city, const char* st,
                                   const char* team, double rating, double earnings, double points, double all, const char* position)
{
    ResultContestant c = Rider(name);
    c.AssocMemberNumber = QString::fromLatin1(number);
    c.StockName = QString::fromLatin1(stock);
    c.City = QString::fromLatin1(city);
    c.State = QString::fromLatin1(st);
    c.TeamName = QString::fromLatin1(team);
    c.MemberRating = rating;
    c.Earnings = earnings;
    c.Points = points;
    c.AllPoints = all;
    c.Description = QString::fromLatin1(position);
    return c;
}

inline ResultEntry Entry(const char* status, double time, const char* team, std::vector<ResultContestant> riders)
{
    ResultEntry e;
    e.ShowId = 1;
    e.EventId = 1;
    e.TimeStatus = QString::fromLatin1(status);
    e.FinalTime = time;
    e.EntryNumber = QString::fromLatin1(team);
    e.Contestants = std::move(riders);
    return e;
}

class ResultsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Set(QDateTime(QDate(2024, 7, 4), QTime(9, 0)));
        state.ShowName = QStringLiteral("Spring Show");
        state.NodeKey = QStringLiteral("E*-1*-1*-0");
        state.NodeText = QStringLiteral("Barrels");
        state.m_sNodeKind = QStringLiteral("E");
        state.flags = ColumnFlags::FromSelected({QStringLiteral("Rank"), QStringLiteral("Team #")});
        PayoutGrid::Setup(fpPp);
    }
    void TearDown() override { Clock::Set(QDateTime()); }

    // The page's lines as written, without their CR LF.
    QStringList PageLines(const ResultsWriter& writer) const
    {
        QFile f(writer.ResultsFile());
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("no page")};
        const QString text = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(text.endsWith(QLatin1String("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
    // The lines between the header row and the footer.
    static QStringList Body(const QStringList& page)
    {
        const int start = page.indexOf(QStringLiteral("</tr>")) + 1;
        return page.mid(start, page.size() - start - 2);
    }

    QTemporaryDir dir;
    ResultsState state;
    Grid::SpreadSheet fpPp;
};

// A page of show 1's event 1, "Team Roping", written on the fixed day beside a show database that
// holds the judges' scores.
class ResultsDbTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        ShowDbTest::SetUp();
        Clock::Set(QDateTime(QDate(2024, 7, 4), QTime(9, 0)));
        state.ShowName = QStringLiteral("Spring Show");
        state.NodeText = QStringLiteral("Team Roping");
    }
    void TearDown() override
    {
        Clock::Set(QDateTime());
        ShowDbTest::TearDown();
    }
    void Judge(int entry, int judge, const char* score)
    {
        Sql(QStringLiteral("insert into EventDrawJudge (RaceId, EventId, EventDrawId, JudgeNo, JudgeScore) values (?, ?, ?, ?, ?)"),
            {1, 1, entry, judge, QString::fromLatin1(score)});
    }
    // The page's lines as written, without their CR LF.
    QStringList Page(const ResultsWriter& writer)
    {
        QFile f(writer.ResultsFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    ResultsState state;
};
