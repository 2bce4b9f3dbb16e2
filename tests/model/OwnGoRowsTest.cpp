// The event's own go placed from the rows its load kept, against the go read from the database.
#include "ModelDb.h"
#include "EntryTexts.h"
#include "model/EntryColumns.h"
#include "model/EntryLoader.h"
#include "model/OwnGoRows.h"
#include "model/clsEvent.h"
#include "support/ShowDb.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {


// One event that its own go follows: entries stored out of id order, equal results, Null and
// quoted values, open slots, a slot whose member row is gone, entries without slots or go link.
class OwnGoRowsTest : public ModelDbTest {
protected:
    // Draw numbers 1 to 7 go to ids 7, 3, 5, 4, 9, 2 and 8, so neither id order nor storage order
    // can pass for draw order by chance.
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        a = AddMember(QStringLiteral("Ann"), QStringLiteral("Able"));
        b = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"));
        const int quoted = AddMember(QStringLiteral("O'Neil"), QStringLiteral("D'Arcy \"Doc\""));
        // The arguments are id, draw, run status, head penned, time, then (slot order, member)
        // pairs.
        Entry(7, 1, 5, 0, 8.5, {{1, a}, {2, b}});
        Entry(3, 2, 5, 0, 8.5, {{2, quoted}, {1, a}}); // the same result as 7; its slots stored out of order
        Entry(5, 3, 5, 0, 8.5, {{1, 555}, {2, b}});    // member 555 has no row
        Entry(4, 4, 0, 0, 0, {{1, 0}, {2, 0}});        // open slots only
        Entry(9, 5, 5, 0, 6.25, {});                   // no slots at all
        Entry(2, 6, 5, 0, 12.0, {{1, b}});
        Entry(8, 7, 3, 0, 0, {{1, quoted}});
        // Its time of 1.0 beats all the others, so this entry would stand out if either way of
        // loading took it into the go.
        AddEntryRow(show, event, 6, {{"DrawNumber", 8}, {"DisplayOrder", 8}, {"RunStatus", 5}, {"FinalTime", 1.0}}); // no go link
        AddContestantRow(show, event, 6, 1, a);
        // Entries 2 and 8 are first stored with values and then set to Null here, because the
        // helper takes plain numbers. Their display orders 6 and 7 remain.
        Sql(QStringLiteral("update EventDraw set FinalTime = null, RunStatus = null, NoPenned = null, DrawNumber = null "
                           "where RaceId = ? and EventId = ? and EventDrawId in (2, 8)"),
            {show, event});
        Sql(QStringLiteral("update EventDraw set EntryNumber = ? where RaceId = ? and EventId = ? and EventDrawId = 3"),
            {QStringLiteral("it's \"3\""), show, event});
    }

    void Entry(int id, int draw, int status, int penned, double time, std::vector<std::pair<int, int>> contestants)
    {
        // The entry names itself as its go entry, which is what makes the event its own go. The
        // draw doubles as display order, and entry number and back number derive from the id:
        // entry 7 gets "70" and 47.
        AddEntryRow(show, event, id, {{"GoEventDrawId", id}, {"DrawNumber", draw}, {"DisplayOrder", draw}, {"RunStatus", status},
                                      {"NoPenned", penned}, {"FinalTime", time}, {"EntryNumber", QString::number(id * 10)}});
        for (const auto& [order, member] : contestants) AddContestantRow(show, event, id, order, member, {{"BackNo", 40 + id}});
    }

    // The keys must be set before GetEvent, since a fresh object has nothing else to tell it which
    // event to read.
    void Open(clsEvent& e)
    {
        e.ShowId = show;
        e.EventId = event;
        e.GetEvent();
    }

    qint64 show = 0;
    int event = 0, a = 0, b = 0;
};

TEST_F(OwnGoRowsTest, TheGoFromTheKeptRowsIsTheGoReadFromTheDatabase)
{
    // The cases run in this order on one database and their changes pile up: a case with an empty
    // undo leaves its data for those after it. Only the doubled slot is taken back, so that the
    // last case is refused for its own Null order and not for the leftover slot.
    const struct Case {
        const char* what;
        std::function<void()> change, undo;
        bool vouched; // placed from the kept rows without the go's order query
    } cases[] = {
        {"as stored", [] {}, {}, true},
        {"a member whose names are all Null is there",
         [this] {
             // Member b then has a row without names, which must not be mistaken for member 555,
             // who has no row at all.
             Sql(QStringLiteral("update Members set FirstName = null, LastName = null, Bio = null where MemberId = ?"), {b});
         },
         {}, true},
        {"a member whose names are empty is there",
         [this] { Sql(QStringLiteral("update Members set FirstName = '', LastName = '', Bio = '' where MemberId = ?"), {a}); },
         {}, true},
        {"a NaN time (stored as Null on the file)",
         [this] {
             Sql(QStringLiteral("update EventDraw set FinalTime = ? where RaceId = ? and EventDrawId in (3, 9)"),
                   {std::numeric_limits<double>::quiet_NaN(), show});
         },
         {}, true},
        {"every result equal",
         [this] {
             // This also overwrites the Nulls and the NaN left by earlier steps, so time, status,
             // head penned and draw number no longer separate the entries.
             Sql(QStringLiteral("update EventDraw set FinalTime = 8.5, RunStatus = 5, NoPenned = 0, DrawNumber = 1 where RaceId = ?"),
                   {show});
         },
         {}, true},
        {"two slots of one order", [this] { AddContestantRow(show, event, 2, 1, a); },
         [this] { Sql(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventDrawId = 2 and MemberId = ?"), {show, a}); },
         false},
        {"a named slot without an order",
         [this] {
             Sql(QStringLiteral("update EventDrawContestants set EntryOrder = null where RaceId = ? and EventDrawId = 8"), {show});
         },
         {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        for (const int iSort : {0, 1}) {
            SCOPED_TRACE(iSort);
            clsEvent loaded, read, kept;
            Open(loaded);
            // FromRows works on the recordset this load leaves behind, so the load has to come
            // first.
            loaded.LoadEntries(1);
            // Called directly only to see whether the kept rows suffice. Where they don't it
            // returns no value, yet LoadOwnGoEntries must still give the same go as the database.
            const auto placed = OwnGoRows::FromRows(loaded.EntryRecordset(), show, event, EntryLoader::GoOrderKeys(iSort), TestDb::OnServer());
            EXPECT_EQ(placed.has_value(), c.vouched);
            Open(read);
            Open(kept);
            read.LoadGoEntries(event, iSort);
            kept.LoadOwnGoEntries(loaded, iSort);
            // EntryCnt is the last index, so 6 means the seven entries linked in SetUp. Without
            // this, two empty lists would compare as equal.
            ASSERT_GE(read.EntryCnt, 6);
            EXPECT_EQ(EntryTexts(kept).join(QLatin1Char('\n')).toStdString(), EntryTexts(read).join(QLatin1Char('\n')).toStdString());
        }
        // An empty std::function throws when called, hence the test.
        if (c.undo) c.undo();
    }
}

} // namespace
