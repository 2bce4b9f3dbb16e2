/*
 * Checks the setup page's event copy: which entries it takes and in what order, what they keep,
 * and what is left when the database refuses a row. The fixture's Make stores a source event and
 * loads it, Copy sets the boxes and presses the button, and SourcesInOrder and Snapshot read the
 * outcome back from the tables. The form's fields and the loaded event last from one press to the
 * next. A successful copy becomes the loaded event, so a test that copies the same source
 * repeatedly must click the source again first.
 */
#include "CopiedRows.h"
#include "SetupFixture.h"
#include "platform/Clock.h"
#include "support/StoredRows.h"

#include <QRegularExpression>
#include <cmath>

#include <map>

namespace {

// A roping event of five two-contestant entries: entry ids 1..5 entered in the order 2, 1, 3, 5, 4;
// drawn 3, -, 1, 2, 4 (entry 2 not drawn); entry 5 carried over from event "Open"; entry 1's header
// paid. Entry n's header is member 10 + n, its heeler 20 + n.
struct Source {
    qint64 show = 0;
    int event = 0, open = 0;
};

class CopyEventTest : public SetupTest {
protected:
    // Ends with the event clicked in the list, so a test can call Copy straight away. "Open" is
    // created first because entry 5 stores its id.
    Source Make()
    {
        Source s;
        s.show = AddShow();
        s.open = AddEvent(s.show, QStringLiteral("Open"));
        s.event = AddEvent(s.show, QStringLiteral("Team Roping"), QStringLiteral("Roping"), 2);
        SetEvent(s.show, s.event, QStringLiteral("EventHandicaps"), 1);
        for (const char* p : {"Header", "Heeler"}) AddPositionRow(s.show, s.event, QLatin1String(p));
        AddDivisionRow(s.show, s.event, 1, 1.5);
        AddDivisionRow(s.show, s.event, 2, 9999);
        AddBand(s.show, s.event, 1, 2.0, 0, 5);
        AddBand(s.show, s.event, 2, 1.0, 5.5, 9);
        // Indexed by id - 1: entry 1 has display order 2 and draw 3, entry 2 has display order 1
        // and draw 0, which stands for not drawn.
        const int display[] = {2, 1, 3, 5, 4}, draw[] = {3, 0, 1, 2, 4};
        for (int id = 1; id <= 5; ++id) {
            // The columns that a copy may reset hold values other than 0 or empty, so a reset can
            // be told from a value carried over. The times differ by entry: entry 3 has 10.5, 5
            // and 15.5.
            AddEntryRow(s.show, s.event, id,
                        {{"DisplayOrder", display[id - 1]}, {"DrawNumber", draw[id - 1]}, {"EntryNumber", QString::number(100 + id)},
                         {"EntryName", "Team"}, {"StockNumber", "S"}, {"TimerTime", 7.5 + id}, {"PenaltyTime", 5}, {"FinalTime", 12.5 + id},
                         {"NoPenned", 3}, {"TimeStatus", "OK"}, {"Status", "Done"}, {"RunStatus", 5}, {"Earnings", 150},
                         {"CarryOver", id == 5 ? 9 : 0}, {"CarryOverEvent", id == 5 ? s.open : 0}, {"GoEventDrawId", 40 + id},
                         {"SectionId", 1}, {"StockType", 1}, {"DateEntered", "2027-01-02 08:00:00"}, {"Handicap", 2}});
            // The member id carries the entry id, header 10 + id and heeler 20 + id, and
            // SourcesInOrder relies on this to trace a copied entry to its source.
            AddContestantRow(s.show, s.event, id, 1, 10 + id,
                             {{"Description", "Header"}, {"EventFee", 25}, {"Paid", id == 1 ? 1 : 0}, {"BackNo", 500 + id},
                              {"Earnings", 80}, {"Points", 4}, {"MemberRating", 3}});
            AddContestantRow(s.show, s.event, id, 2, 20 + id, {{"Description", "Heeler"}, {"EventFee", 25}, {"Earnings", 80}});
        }
        // Goes with the paid header of entry 1, member 11, so that a test can see whether a copy
        // brings a payment along.
        Insert(QStringLiteral("showpayments"), {{"raceid", s.show}, {"memberid", 11}, {"amount", 25}, {"type", "Cash"},
                                                {"eventid", s.event}, {"eventdrawid", 1}, {"entryorder", 1}});
        Module1::SetLastShow(s.show);
        Open();
        logic->fpSpread1_Click(1, Row(s.event));
        return s;
    }
    // The list is rebuilt by each copy, so look the row up anew instead of keeping a row number.
    int Row(int eventId) { return events.FindRowByTag(1, eventId); }

    struct Options {
        // The defaults keep the contestants but choose no order, and without an order no entries
        // are copied. A test that wants entries must set entry, orig or reverse.
        bool copy = true, team = false, time = false, draw = false, entry = false, orig = false, reverse = false;
    };
    // Ticks the boxes as given and presses "Make Event Copy"; returns the copy's id (0 when none).
    int Copy(const Options& o)
    {
        // Every box is set on every call, since the fields would otherwise keep what the previous
        // call ticked.
        F().chkCopy = o.copy;
        F().chkTeamNumber = o.team;
        F().chkTimeScore = o.time;
        F().chkDraw = o.draw;
        F().chkEntryOrder = o.entry;
        F().chkOrigDrawOrder = o.orig;
        F().chkReverseOrder = o.reverse;
        // The highest id over all shows, taken before and after the press. Only a higher one
        // counts as a new event, so a press that reports success without storing an event also
        // gives 0.
        const int before = Values::ToInt(Scalar(QStringLiteral("select coalesce(max(EventId), 0) from ShowEvents")));
        if (!logic->cmdCopy_Click()) return 0;
        const int id = Values::ToInt(Scalar(QStringLiteral("select coalesce(max(EventId), 0) from ShowEvents")));
        return id > before ? id : 0;
    }
    // The copy's entries in DisplayOrder: each as the source entry its header came from.
    std::vector<int> SourcesInOrder(qint64 show, int event)
    {
        std::vector<int> ids;
        // Entry order 1 is the header, so the join gives one row for each entry and not one for
        // each contestant.
        Recordset rs = Sql(QStringLiteral("select c.MemberId from EventDraw d join EventDrawContestants c on c.RaceId = d.RaceId "
                                          "and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId and c.EntryOrder = 1 "
                                          "where d.RaceId = ? and d.EventId = ? order by d.DisplayOrder"),
                           {show, event});
        // Undoes the 10 + id of Make: header 13 belongs to source entry 3.
        for (; !rs.Eof(); rs.MoveNext()) ids.push_back(Values::ToInt(rs.Value(0)) - 10);
        return ids;
    }
    // Every row of the tables a copy may touch, for the rows of one event.
    QString Snapshot(qint64 show, int event)
    {
        QStringList out;
        for (const char* table : {"EventDraw", "EventDrawContestants", "EventRoles", "EventDivisions", "EventHandicaps", "ShowEvents"}) {
            // Rows come in rowid order, so two snapshots of untouched rows give the same text.
            Recordset rs = Sql(QStringLiteral("select * from ") + QLatin1String(table)
                                   + QStringLiteral(" where RaceId = ? and EventId = ? order by rowid"),
                               {show, event});
            for (; !rs.Eof(); rs.MoveNext())
                for (int i = 0; i < rs.FieldCount(); ++i) out << Values::Text(rs.Value(i));
        }
        // Counted over the whole table and not by event, since a payment made for the copy would
        // carry the copy's id and be missed.
        out << Values::Text(Scalar(QStringLiteral("select count(*) from showpayments")));
        return out.join(QLatin1Char('|'));
    }
};

} // namespace

TEST_F(CopyEventTest, OrderBoxesPickTheEntriesAndAssignDrawNumbersThemAndLocks)
{
    struct Case {
        const char* name;
        Options options;
        std::vector<int> sources; // copy order, as source entry ids
    };
    // Entry order sorts the source by DisplayOrder, where entries 1 to 5 hold 2, 1, 3, 5, 4; that
    // gives 2, 1, 3, 5, 4. The draws 3, 0, 1, 2, 4 sorted upwards give 2, 3, 4, 1, 5 with the
    // undrawn entry first, and reversed give 5, 1, 4, 3, 2. When several boxes are ticked, entry
    // order goes before original draw order, and that before reverse.
    const std::vector<Case> cases{
        {"entry id order", {.draw = true, .entry = true}, {2, 1, 3, 5, 4}},
        {"orig draw order: undrawn first", {.draw = true, .orig = true}, {2, 3, 4, 1, 5}},
        {"reverse draw order", {.draw = true, .reverse = true}, {5, 1, 4, 3, 2}},
        {"entry id wins over both", {.draw = true, .entry = true, .orig = true, .reverse = true}, {2, 1, 3, 5, 4}},
        {"orig wins over reverse", {.draw = true, .orig = true, .reverse = true}, {2, 3, 4, 1, 5}},
        {"no order box: no entries", {.draw = true}, {}},
        {"without Keep Contestants: no entries", {.copy = false, .draw = true, .entry = true}, {}},
    };
    const Source s = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy made in the pass before is now the loaded event, so without this click the next
        // pass would copy the copy.
        logic->fpSpread1_Click(1, Row(s.event));
        const int copy = Copy(c.options);
        ASSERT_GT(copy, 0);
        EXPECT_EQ(SourcesInOrder(s.show, copy), c.sources);
        Recordset rs = Sql(QStringLiteral("select DisplayOrder, DrawNumber from EventDraw where RaceId = ? and EventId = ? order by DisplayOrder"),
                           {s.show, copy});
        // Assigning draws numbers the copy afresh from 1 in its own order, whatever the source's
        // draws were. When no entries are copied the loop does not run, and only the comparison of
        // sources above checks the case.
        for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
            EXPECT_EQ(Values::ToInt(rs.Value(0)), n);
            EXPECT_EQ(Values::ToInt(rs.Value(1)), n);
        }
        // Locked in every case here, even when the copy has no entries, because draw is ticked in
        // all of them.
        EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select EventLocked from ShowEvents where RaceId = ? and EventId = ?"), {s.show, copy})), 1);
    }
}

TEST_F(CopyEventTest, KeepTimeScoresAndTeamNumbersDecideWhatTheCopiedEntriesHold)
{
    struct Case {
        const char* name;
        Options options;
        QString entryNumber, timeStatus, status;
        double timer, penalty, final;
        int noPenned, runStatus;
    };
    // Source entry 3 (entered third): team 103, times 10.5 / 5 / 15.5, 3 head, "OK", "Done", run.
    const std::vector<Case> cases{
        {"neither", {.entry = true}, "0", "", "", 0, 0, 0, 0, 0},
        {"keep time/scores", {.time = true, .entry = true}, "0", "OK", "Done", 10.5, 5, 15.5, 3, 5},
        {"keep team numbers", {.team = true, .entry = true}, "103", "", "", 0, 0, 0, 0, 0},
    };
    const Source s = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logic->fpSpread1_Click(1, Row(s.event));
        const int copy = Copy(c.options);
        ASSERT_GT(copy, 0);
        // Source entry 3 is third in entry order, and the copy numbers its entries in that order,
        // so row 3 is its copy.
        Recordset rs = Sql(QStringLiteral("select * from EventDraw where RaceId = ? and EventId = ? and DisplayOrder = 3"), {s.show, copy});
        ASSERT_FALSE(rs.Eof());
        auto v = [&](const char* col) { return rs.Value(QLatin1String(col)); };
        EXPECT_EQ(Values::Text(v("EntryNumber")), c.entryNumber);
        EXPECT_EQ(Values::Text(v("TimeStatus")), c.timeStatus);
        EXPECT_EQ(Values::Text(v("Status")), c.status);
        EXPECT_DOUBLE_EQ(Values::Val(v("TimerTime")), c.timer);
        EXPECT_DOUBLE_EQ(Values::Val(v("PenaltyTime")), c.penalty);
        EXPECT_DOUBLE_EQ(Values::Val(v("FinalTime")), c.final);
        EXPECT_EQ(Values::ToInt(v("NoPenned")), c.noPenned);
        EXPECT_EQ(Values::ToInt(v("RunStatus")), c.runStatus);
        // Whatever the boxes: no money, no draw, no links, a new entry of its own go.
        EXPECT_EQ(Values::Val(v("Earnings")), 0);
        EXPECT_EQ(Values::ToInt(v("DrawNumber")), 0);
        EXPECT_EQ(Values::Text(v("EntryName")), QString());
        EXPECT_EQ(Values::Text(v("StockNumber")), QString());
        EXPECT_EQ(Values::ToInt(v("CarryOver")), 0);
        EXPECT_EQ(Values::ToInt(v("CarryOverEvent")), 0);
        // The source held 43 here (40 + id). The copy points to its own entry id, and below to its
        // own event, so it no longer leads back to the source's go.
        EXPECT_EQ(Values::ToInt(v("GoEventDrawId")), Values::ToInt(v("EventDrawId")));
        EXPECT_EQ(Values::ToInt(v("GoEventId")), copy);
        EXPECT_EQ(Values::Val(v("Handicap")), 0);
        EXPECT_EQ(Values::ToInt(v("AssignedToDraw")), 1);
        // The entry date is the source's, not the time of copying.
        EXPECT_EQ(Values::Text(v("DateEntered")), QStringLiteral("2027-01-02 08:00:00"));
        EXPECT_EQ(Values::ToInt(v("StockType")), 1);
        // The counterpart of the locked copies in the test above: with draw not ticked the copy
        // stays unlocked and its entries have draw 0.
        EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select EventLocked from ShowEvents where RaceId = ? and EventId = ?"), {s.show, copy})), 0);
        // New entry ids of the show, after every id it had.
        EXPECT_GT(Values::ToInt(v("EventDrawId")), 5);
    }
    // The carried-over entry's copy is an entry of its own.
    EXPECT_EQ(Count(QStringLiteral("EventDraw"), QStringLiteral("RaceId = ? and CarryOver <> 0"), {s.show}), 1);
}

TEST_F(CopyEventTest, CopyHoldsTheSettingsTablesOnceAndThePaidContestantUnpaidWithoutPayment)
{
    const Source s = Make();
    // Taken before the press and compared at the end, so that any change to the source's own rows
    // shows.
    const QString before = Snapshot(s.show, s.event);
    // The outer spaces must be trimmed, and the apostrophe must get through the SQL unharmed.
    F().txtEventName = QStringLiteral("  Rope O'Brien  ");
    const int copy = Copy({.entry = true});
    ASSERT_GT(copy, 0);
    EXPECT_EQ(Values::Text(Scalar(QStringLiteral("select EventName from ShowEvents where RaceId = ? and EventId = ?"), {s.show, copy})),
              QStringLiteral("Rope O'Brien"));
    const QVariantList key{s.show, copy};
    EXPECT_EQ(Count(QStringLiteral("EventRoles"), QStringLiteral("RaceId = ? and EventId = ? and Amount = 0"), key), 2);
    EXPECT_EQ(Count(QStringLiteral("EventDivisions"), QStringLiteral("RaceId = ? and EventId = ?"), key), 2);
    EXPECT_EQ(Count(QStringLiteral("EventHandicaps"), QStringLiteral("RaceId = ? and EventId = ?"), key), 2);
    EXPECT_EQ(Count(QStringLiteral("EventSections"), QStringLiteral("ShowId = ? and EventId = ? and SectionId = 1 and SectionName = 'Unassigned'"), key), 1);
    // The line above finds the one expected section; this one makes sure that there is no other.
    EXPECT_EQ(Count(QStringLiteral("EventSections"), QStringLiteral("ShowId = ? and EventId = ?"), key), 1);
    // Five entries of two contestants each.
    EXPECT_EQ(Count(QStringLiteral("EventDrawContestants"), QStringLiteral("RaceId = ? and EventId = ?"), key), 10);
    // The contestants keep fee, position and back number; points and money start afresh.
    Recordset paid = Sql(QStringLiteral("select * from EventDrawContestants where RaceId = ? and EventId = ? and MemberId = 11"), key);
    ASSERT_FALSE(paid.Eof());
    EXPECT_EQ(Values::Val(paid.Value(QStringLiteral("EventFee"))), 25);
    EXPECT_EQ(Values::ToInt(paid.Value(QStringLiteral("Paid"))), 0);
    EXPECT_EQ(Values::Text(paid.Value(QStringLiteral("Description"))), QStringLiteral("Header"));
    EXPECT_EQ(Values::ToInt(paid.Value(QStringLiteral("BackNo"))), 501);
    EXPECT_EQ(Values::ToInt(paid.Value(QStringLiteral("EntryOrder"))), 1);
    EXPECT_EQ(Values::Val(paid.Value(QStringLiteral("Points"))), 0);
    EXPECT_EQ(Values::Val(paid.Value(QStringLiteral("Earnings"))), 0);
    EXPECT_EQ(Count(QStringLiteral("showpayments"), QStringLiteral("raceid = ?"), {s.show}), 1);
    EXPECT_EQ(Snapshot(s.show, s.event), before);

    // The list is rebuilt with the copy selected and loaded.
    EXPECT_EQ(logic->SelectEventId(), copy);
    EXPECT_EQ(logic->EventIdShown(), copy);
    EXPECT_EQ(F().lblWorkingGo, QStringLiteral("Complete. "));
}

TEST_F(CopyEventTest, CopyOfAGoIsAnotherGoListedUnderItsFirstGo)
{
    const Source s = Make();
    const int go2 = AddGo(s.show, s.event, QStringLiteral("Team Roping Go 2"), 9);
    // A go under the other event, so that a copy placed merely at the end of the gos would land in
    // the wrong group.
    AddGo(s.show, s.open, QStringLiteral("Open Go 2"), 10);
    // The gos were added after Make opened the page, so the list has to be loaded again before one
    // can be clicked.
    Open();
    logic->fpSpread1_Click(1, Row(go2));
    F().txtEventName = QString(); // empty: "Copy of " and the source's name
    const int copy = Copy({});
    ASSERT_GT(copy, 0);
    // The copy hangs on the first go and not on the go it was copied from, so gos stay one level
    // deep.
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select EventGoId from ShowEvents where RaceId = ? and EventId = ?"), {s.show, copy})), s.event);
    const int row = Row(copy);
    EXPECT_EQ(row, Row(go2) + 1);
    EXPECT_EQ(events.Text(1, row), QStringLiteral("       Copy of Team Roping Go 2"));
    EXPECT_EQ(events.Text(4, row), QString::number(s.event));
}

TEST_F(CopyEventTest, RefusedInsertHalfWayLeavesNothingOfTheCopy)
{
    const Source s = Make();
    QStringList captions;
    // Collects each caption as it is shown, which gives the steps in order and not just the last
    // one.
    logic->ShowWorkingGo = [&] { captions << F().lblWorkingGo; };
    const QString before = Snapshot(s.show, s.event);
    // Within this test the name hides the fixture's event list; Row still uses the list.
    const int events = Count(QStringLiteral("ShowEvents"), QStringLiteral("RaceId = ?"), {s.show});
    const int rows = Count(QStringLiteral("EventDraw"), QStringLiteral("RaceId = ?"), {s.show});
    ExpectSqlFailures();
    // Only the contestants are refused. The event, its settings and its entries go to tables that
    // still take rows, so the counts below show that the whole copy is undone and not just the
    // refused part.
    RefuseWrites(QStringLiteral("EventDrawContestants"), QStringLiteral("insert"));
    EXPECT_EQ(Copy({.draw = true, .entry = true}), 0);
    EXPECT_EQ(Count(QStringLiteral("ShowEvents"), QStringLiteral("RaceId = ?"), {s.show}), events);
    EXPECT_EQ(Count(QStringLiteral("EventDraw"), QStringLiteral("RaceId = ?"), {s.show}), rows);
    for (const char* table : {"EventRoles", "EventDivisions", "EventHandicaps"})
        EXPECT_EQ(Count(QLatin1String(table), QStringLiteral("RaceId = ? and EventId > ?"), {s.show, s.event}), 0) << table;
    EXPECT_EQ(Count(QStringLiteral("EventSections"), QStringLiteral("ShowId = ? and EventId > ?"), {s.show, s.event}), 0);
    EXPECT_EQ(Snapshot(s.show, s.event), before);
    // The one caption shows that the copy stopped before it announced its entries, and "Complete.
    // " must not appear.
    EXPECT_EQ(captions, QStringList{QStringLiteral("Creating Event: Copy of Team Roping")});
    EXPECT_FALSE(Ask::ShownMessages().isEmpty());

    // Once the database takes the rows again, the same press makes the whole copy.
    AllowWrites(QStringLiteral("EventDrawContestants"));
    captions.clear();
    const int copy = Copy({.draw = true, .entry = true});
    ASSERT_GT(copy, 0);
    // Five entries give a single caption that reads 4, so the entries are announced once and not
    // one by one.
    EXPECT_EQ(captions, (QStringList{"Creating Event: Copy of Team Roping", "Adding Entries: 4", "Updating Draw #'s...", "Complete. "}));
    EXPECT_EQ(Count(QStringLiteral("EventDraw"), QStringLiteral("RaceId = ? and EventId = ?"), {s.show, copy}), 5);
}

TEST_F(CopyEventTest, KeepContestantsEnablesItsOptionsAndACopyNeedsALoadedEvent)
{
    const Source s = Make();
    F().chkCopy = true;
    logic->chkCopy_Click();
    EXPECT_TRUE(F().copyOptionsEnabled);
    F().chkCopy = false;
    logic->chkCopy_Click();
    EXPECT_FALSE(F().copyOptionsEnabled);

    // Row 0 unloads the event that Make had loaded; without this click the press would make a
    // copy.
    logic->fpSpread1_Click(1, 0); // the header row: no event loaded
    const int events = Count(QStringLiteral("ShowEvents"), QStringLiteral("RaceId = ?"), {s.show});
    EXPECT_FALSE(logic->cmdCopy_Click());
    EXPECT_EQ(Count(QStringLiteral("ShowEvents"), QStringLiteral("RaceId = ?"), {s.show}), events);
    EXPECT_EQ(Ask::ShownMessages().last(), QStringLiteral("You must select an event from the list on the left first."));
}

// The copy's entries take ids of the show's own: one removed from the copy is not issued again.
TEST_F(CopyEventTest, ARemovedCopiedEntrysIdIsNotIssuedAgain)
{
    // A smaller source than Make's: three entries with one contestant each, ids 1 to 3.
    const qint64 show = AddShow();
    const int event = AddEvent(show, QStringLiteral("Barrels"));
    for (int id = 1; id <= 3; ++id) {
        AddEntryRow(show, event, id, {{"DisplayOrder", id}});
        AddContestantRow(show, event, id, 1, 10 + id);
    }
    Module1::SetLastShow(show);
    Open();
    logic->fpSpread1_Click(1, Row(event));
    const int copy = Copy({.entry = true});
    ASSERT_GT(copy, 0);
    const QVariantList key{show, copy};
    const int highest = Values::ToInt(Scalar(QStringLiteral("select max(EventDrawId) from EventDraw where RaceId = ? and EventId = ?"), key));
    clsEvent ev;
    ev.ShowId = show;
    ev.EventId = copy;
    ev.GetEvent();
    ev.LoadEntries(2);
    // Three entries were copied and EntryCnt is 2, so it is not the number of entries. A place of
    // 0 is accepted below for the same reason.
    ASSERT_EQ(ev.EntryCnt, 2);
    const int at = ev.SearchEventDrawIdEntry(highest);
    ASSERT_GE(at, 0);
    // The entry with the highest id is the one to remove. An id taken as the highest stored id
    // plus one would then come out the same again, and the check on the new entry's id would fail.
    ASSERT_TRUE(ev.RemoveEntry(at));

    clsEntry added;
    added.ShowId = show;
    added.EventId = copy;
    ASSERT_TRUE(added.CreateEntry(false, false, false));
    EXPECT_GT(added.EventDrawId, highest);
    EXPECT_EQ(Count(QStringLiteral("EventDraw"), QStringLiteral("RaceId = ? and EventDrawId = ?"), {show, highest}), 0);
}

// More entries than one statement of values holds (the server takes those as arrays), with texts
// an array must quote, NULLs and NaN: the copy stores the rows the copy one chunk at a time stored.
TEST_F(CopyEventTest, ALargeCopyStoresTheRowsOfTheCopyChunkByChunk)
{
    const Source s = Make();
    // A string-typed QVariant without a value is stored as NULL, which differs from an empty text.
    const QVariant null(QMetaType(QMetaType::QString)), nan(std::nan(""));
    // Quotes, braces, commas, backslashes and the word NULL in these texts all have a meaning in
    // the server's array syntax, so a value quoted wrongly would break the statement or come back
    // changed.
    Sql(QStringLiteral("update EventDraw set EntryNumber = ?, Status = ?, TimeStatus = ? where RaceId = ? and EventId = ? and EventDrawId = 2"),
        {QStringLiteral("O'Neil \"7\""), QStringLiteral("it's {a,b} \\ done"), null, s.show, s.event});
    Sql(QStringLiteral("update EventDraw set TimerTime = ? where RaceId = ? and EventId = ? and EventDrawId = 3"), {nan, s.show, s.event});
    Sql(QStringLiteral("update EventDrawContestants set Description = ? where RaceId = ? and EventId = ? and EventDrawId = 4 and EntryOrder = 2"),
        {null, s.show, s.event});
    Sql(QStringLiteral("update EventDrawContestants set EventFeeDesc = ?, MemberRating = ? where RaceId = ? and EventId = ? and EventDrawId = 5"),
        {QStringLiteral("Fee \"A\", {x} NULL"), nan, s.show, s.event});
    // Brings the event to 20 entries and 40 contestants. The new entries leave most columns unset,
    // so filled and default values are copied side by side.
    for (int id = 6; id <= 20; ++id) {
        AddEntryRow(s.show, s.event, id, {{"DisplayOrder", id}, {"DrawNumber", id}, {"EntryNumber", QString::number(100 + id)},
                                          {"DateEntered", "2027-01-02 08:00:00"}});
        AddContestantRow(s.show, s.event, id, 1, 100 + id, {{"Description", "Header"}, {"EventFee", 25}});
        AddContestantRow(s.show, s.event, id, 2, 200 + id, {{"Description", "Heeler"}, {"EventFee", 25}});
    }
    // The time, and the two names below, are fixed so that rows that record them come out the same
    // on every run.
    Clock::Set(QDateTime(QDate(2027, 3, 4), QTime(5, 6, 7)));
    Module1::WorkstationName = QStringLiteral("Desk 'A'");
    Module1::CurrentUserName = QStringLiteral("pat");
    // Make loaded the event before the updates and the added entries, so it is clicked again to
    // take them in.
    logic->fpSpread1_Click(1, Row(s.event));
    const int copy = Copy({.team = true, .time = true, .draw = true, .entry = true});
    // Reset before the first assertion that can end the test, so that a failure here does not
    // leave the clock fixed for later tests.
    Clock::Set({});
    ASSERT_GT(copy, 0);
    const QString key = QStringLiteral("RaceId = ? and EventId = ?");
    // In rowid order, so the order in which the rows were written is compared as well as their
    // contents.
    QStringList stored = StoredRows(QStringLiteral("EventDraw"), key, {s.show, copy}, QStringLiteral("rowid"));
    stored += StoredRows(QStringLiteral("EventDrawContestants"), key, {s.show, copy}, QStringLiteral("rowid"));
    // Payments are read under the copy's id too, so that one made for the copy would show up in
    // the comparison.
    stored += StoredRows(QStringLiteral("showpayments"), key, {s.show, copy}, QStringLiteral("rowid"));
    QStringList expected = CapturedRows(kCopiedRows);
    // SQLite keeps a NaN as NULL, which the copy reads as 0.
    if (!TestDb::OnServer()) expected.replaceInStrings(QRegularExpression(QStringLiteral(" \\w+=nan")), QString());
    ExpectRows(stored, expected);
}
