// New go entries written together hold the same rows as the entry model's own insert of each.
#include "model/ModelDb.h"
#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "model/GoEntries.h"

#include "core/Module1.h"
#include "platform/Clock.h"

namespace {

// Writes the same two entries into a pair of events with equal setup, once through CreateEntry one
// by one and once through GoEntries::Create in a single transaction, then compares the stored rows
// as text. Entry builds the input and Rows reads the result back; member must be set before Entry
// is called.
class GoEntriesTest : public ModelDbTest {
protected:
    void TearDown() override
    {
        // The test fixes the clock, so a null time is set here to keep that fixed time from
        // reaching later tests.
        Clock::Set(QDateTime());
        ModelDbTest::TearDown();
    }
    std::shared_ptr<clsEntry> Entry(qint64 show, int event)
    {
        auto e = std::make_shared<clsEntry>();
        e->ShowId = show;
        e->EventId = event;
        e->GoShowId = show;
        e->GoEventId = 1;
        e->GoEventDrawId = 7;
        e->EntryNumber = QStringLiteral("T7");
        e->FinalTime = e->TimerTime = 25.5;
        e->NoPenned = 3;
        e->RunStatus = 5;
        e->TimeStatus = QStringLiteral("OK");
        e->AllFinalTime = 25.5;
        e->AllHandicap = -2;
        e->AddContestant(0); // one of the event's two slots: the other is written open
        auto c = e->Contestants(0);
        c->StoreMemberId(member);
        c->StockId = 4;
        c->Description = QStringLiteral("Header");
        c->MemberRating = 3;
        c->TeamId = 11;
        return e;
    }
    // The rows of the event's entries, without what names the event, the entry or the row.
    QStringList Rows(qint64 show, int event)
    {
        QStringList out;
        for (const char* table : {"EventDraw", "EventDrawContestants"}) {
            // A table name cannot be a bound parameter, so it is put into the text, while the show
            // and event are bound.
            Recordset rs = Sql(QStringLiteral("select * from %1 where RaceId = ? and EventId = ? order by EventDrawId").arg(table), {show, event});
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList row;
                for (int f = 0; f < rs.FieldCount(); ++f) {
                    const QString name = rs.FieldName(f).toLower();
                    // These ids differ between the two events by design. The other columns are all
                    // compared, so a column added to either table joins the check by itself.
                    if (name == "eventid" || name == "eventdrawid" || name == "rowid") continue;
                    row << name + '=' + rs.Text(f);
                }
                out << row.join(' ');
            }
        }
        return out;
    }
    int member = 0;
};

TEST_F(GoEntriesTest, RowsAsTheEntryModelWritesThem)
{
    // With a fixed time, a column filled from the clock cannot differ between the two ways of
    // writing.
    Clock::Set(QDateTime(QDate(2008, 6, 14), QTime(15, 22, 10)));
    const qint64 show = AddShow();
    member = AddMember("Al", "O'Neil");
    struct Case {
        bool locked, inGo, withTimeScore;
    } cases[] = {{true, true, false}, {false, true, true}, {true, false, true}};
    for (const Case& c : cases) {
        int events[2];
        for (int& ev : events) {
            ev = AddEvent(show, "Go", "Time", 2);
            SetColumn("ShowEvents", "EventLocked", c.locked ? 1 : 0, show, ev);
            SetColumn("ShowEvents", "EventGoId", c.inGo ? 1 : 0, show, ev);
            AddEntryRow(show, ev, 900 + ev, {{"DrawNumber", 4}, {"DisplayOrder", 2}, {"GoEventDrawId", 7}}); // numbers follow what is there
        }
        ASSERT_TRUE(Entry(show, events[0])->CreateEntry(c.withTimeScore, false, false));
        ASSERT_TRUE(Entry(show, events[0])->CreateEntry(c.withTimeScore, false, false));
        {
            // The inner block ends the transaction before Rows reads the tables.
            WriteTransaction tx(Module1::Db());
            ASSERT_TRUE(GoEntries::Create(tx, {Entry(show, events[1]), Entry(show, events[1])}, c.withTimeScore));
            ASSERT_TRUE(tx.Commit());
        }
        const QStringList rows = Rows(show, events[0]);
        // EventDraw gives 1 + 2 = 3 rows and EventDrawContestants 2 * 2 = 4, as the seeded entry
        // has no contestant rows. The count also keeps two equally empty results from passing.
        EXPECT_EQ(rows.size(), 3 + 4); // the entry already there, two new ones with two slots each
        EXPECT_EQ(Rows(show, events[1]).join("\n").toStdString(), rows.join("\n").toStdString()) << c.locked << c.inGo << c.withTimeScore;
    }
}

} // namespace
