#include "ModelDb.h"
#include "model/CarryOverResults.h"
#include "model/clsEvent.h"

#include <map>

namespace {

// The copies' sources, read from the copies, are the rows the whole show's scan found: copies of one
// source, a source with two rows of one key, a copy whose source is gone, copies of other events and
// an entry that is no copy.
class CarryOverSources : public ModelDbTest {
protected:
    using Found = std::map<std::pair<int, int>, QString>;

    static Found Flatten(const QHash<CarryOverResults::SourceKey, CarryOverResults::SourceRun>& sources)
    {
        Found out;
        for (auto s = sources.constBegin(); s != sources.constEnd(); ++s)
            out[{s.key().first, s.key().second}] = QStringList{QString::number(s->finalTime), QString::number(s->timerTime),
                                                                QString::number(s->penaltyTime), s->timeStatus,
                                                                QString::number(s->noPenned), QString::number(s->handicap),
                                                                QString::number(s->runStatus), s->entryNumber}
                                                        .join('|');
        return out;
    }

    // The statement the sources were read with before: every entry of the show tested for a copy.
    Found ScanOfTheShow(qint64 show, int event)
    {
        Found out;
        Recordset rs = Sql(QStringLiteral("select s.EventId, s.EventDrawId, s.FinalTime, s.TimerTime, s.PenaltyTime, s.TimeStatus, "
                                          "s.NoPenned, s.Handicap, s.RunStatus, s.EntryNumber from EventDraw s where s.RaceId = ? "
                                          "and exists (select 1 from EventDraw c where c.RaceId = s.RaceId and c.EventId = ? and "
                                          "c.CarryOver = s.EventDrawId and c.CarryOverEvent = s.EventId and c.CarryOver > 0) "
                                          "order by s.rowid"),
                           {show, event});
        for (; !rs.Bof() && !rs.Eof(); rs.MoveNext())
            out[{rs.IntValue(0), rs.IntValue(1)}] = QStringList{QString::number(rs.Number(2)), QString::number(rs.Number(3)),
                                                                 QString::number(rs.Number(4)), rs.Text(5),
                                                                 QString::number(rs.IntValue(6)), QString::number(rs.Number(7)),
                                                                 QString::number(rs.IntValue(8)), rs.Text(9)}
                                                         .join('|');
        return out;
    }
};

TEST_F(CarryOverSources, TheCopiesReadTheRowsTheShowScanFound)
{
    const qint64 show = AddShow();
    const int source = AddEvent(show, QStringLiteral("Open"), QStringLiteral("ROPING"), 2);
    const int other = AddEvent(show, QStringLiteral("Youth"), QStringLiteral("ROPING"), 2);
    const int copies = AddEvent(show, QStringLiteral("Average"), QStringLiteral("ROPING"), 2);
    AddEntryRow(show, source, 1, {{"FinalTime", 8.5}, {"TimerTime", 8.5}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"EntryNumber", "A'1"}});
    AddEntryRow(show, source, 2, {{"FinalTime", 0}, {"TimeStatus", "N/T"}, {"RunStatus", 3}, {"NoPenned", 2}});
    AddEntryRow(show, source, 3, {{"FinalTime", 9.0}, {"RunStatus", 5}});
    AddEntryRow(show, source, 3, {{"FinalTime", 9.75}, {"RunStatus", 5}, {"Handicap", 1.5}}); // the later row of the key wins
    AddEntryRow(show, other, 4, {{"FinalTime", 7.0}, {"RunStatus", 5}});
    AddEntryRow(show, source, 9, {{"FinalTime", 6.0}, {"RunStatus", 5}}); // no copy of it here
    AddEntryRow(show, copies, 10, {{"CarryOver", 1}, {"CarryOverEvent", source}});
    AddEntryRow(show, copies, 11, {{"CarryOver", 1}, {"CarryOverEvent", source}}); // a second copy of one source
    AddEntryRow(show, copies, 12, {{"CarryOver", 2}, {"CarryOverEvent", source}});
    AddEntryRow(show, copies, 13, {{"CarryOver", 3}, {"CarryOverEvent", source}});
    AddEntryRow(show, copies, 14, {{"CarryOver", 4}, {"CarryOverEvent", other}});
    AddEntryRow(show, copies, 15, {{"CarryOver", 77}, {"CarryOverEvent", source}}); // its source is gone
    AddEntryRow(show, copies, 16);                                                  // not a copy
    AddEntryRow(show, other, 17, {{"CarryOver", 9}, {"CarryOverEvent", source}});    // another event's copy

    clsEvent event;
    event.ShowId = show;
    event.EventId = copies;
    const Found read = Flatten(CarryOverResults::ReadSources(event));
    EXPECT_EQ(read, ScanOfTheShow(show, copies));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read.at({source, 3}), "9.75|0|0||0|1.5|5|");
    EXPECT_EQ(read.count({source, 9}), 0u);
}

} // namespace
