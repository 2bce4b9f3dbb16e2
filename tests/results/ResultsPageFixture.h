#pragma once
// A results page state of a few records, written into a temporary folder on a fixed day.
#include "platform/Clock.h"
#include "platform/grid/SpreadSheet.h"
#include "results/PayoutGrid.h"
#include "results/ResultsWriter.h"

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
