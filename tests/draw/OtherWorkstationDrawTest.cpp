// Two workstations on one show's draw: another workstation acts between this screen's load and its
// action. A swap, move, draw or edit resting on numbers or a lock the other changed writes nothing
// and says so, so no two entries end up with one draw number.
#include "DrawFixture.h"
#include "model/OtherWorkstation.h"

#include "model/StaleView.h"
#include "support/Said.h"

#include <functional>

namespace {

using Col = frmDrawLogic::AllCol;

// "Barrels" with entries 1 to 4 drawn 1 to 4, locked.
class OtherWorkstationDrawTest : public DrawTest {
public:
    using DrawTest::All;
    using DrawTest::F;
    using DrawTest::Go;
    using DrawTest::logic;
    using DrawTest::RowOf;
    using DrawTest::Set;

    // Also called by hand between the steps of the table below, so it builds all the data a step
    // can change. Draw numbers start equal to entry ids, which makes a moved number easy to spot.
    void SetUp() override
    {
        DrawTest::SetUp();
        Ask::SetScripted(true);
        Ask::ClearScript();
        show = AddShow();
        event = AddEvent(show, "Barrels");
        for (int id = 1; id <= 4; ++id) AddEntry(show, event, id, {{"DrawNumber", id}});
        Set(show, event, "EventLocked", 1);
        Sql("update Shows set LastEntryId = 4 where RaceId = ?", {show});
        // Al Evans is the rider the other workstation writes and Bo Ford the one this screen
        // picks, so a stored id tells whose write won.
        member = AddMember("Al", "Evans");
        fresh = AddMember("Bo", "Ford");
    }
    void TearDown() override
    {
        Ask::ClearScript();
        DrawTest::TearDown();
    }
    // Flattens draw numbers, statuses, riders and locks to one string a record. The fixed sort
    // lets two snapshots be compared as lists; a change to a column not selected here, such as
    // StockNumber, does not show.
    QStringList Rows()
    {
        QStringList out;
        for (const char* sql : {"select EventDrawId, DrawNumber, TimeStatus from EventDraw where RaceId = ? order by EventDrawId",
                                "select EventDrawId, EntryOrder, MemberId from EventDrawContestants where RaceId = ? "
                                "order by EventDrawId, EntryOrder",
                                "select EventId, EventLocked from ShowEvents where RaceId = ? order by EventId"}) {
            Recordset rs = Sql(QString::fromLatin1(sql), {show});
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList row;
                for (int i = 0; i < rs.FieldCount(); ++i) row << Values::Text(rs.Value(i));
                out << row.join(' ');
            }
        }
        return out;
    }
    // The other workstation's Unassign, then a new draw: the numbers reversed, the event locked again.
    void DrawnAgain(OtherWorkstation& o)
    {
        o.Sql("update ShowEvents set EventLocked = 0 where RaceId = ? and EventId = ?", {show, event});
        // 5 - n turns 1 2 3 4 into 4 3 2 1: each entry's number changes, yet no number is used
        // twice.
        o.Sql("update EventDraw set DrawNumber = 5 - DrawNumber where RaceId = ? and EventId = ?", {show, event});
        // The lock ends at 1 again, so a screen that loaded the event locked can tell the redraw
        // only by the numbers.
        o.Sql("update ShowEvents set EventLocked = 1 where RaceId = ? and EventId = ?", {show, event});
    }
    ActionResult Swap(const QString& from, const QString& to)
    {
        F().activeSheet = 1;
        F().txtFrom = from;
        F().txtTo = to;
        return logic->cmdSwap_Click();
    }
    // The row is looked up in the sheet as this screen loaded it, so an entry the other
    // workstation has since removed can still be acted on.
    ActionResult OnRow(int id, const std::function<ActionResult()>& action)
    {
        F().activeSheet = 1;
        Select(All(), RowOf(All(), id));
        return action();
    }

    qint64 show = 0;
    int event = 0, member = 0, fresh = 0;
};

// One race: before runs, the screen loads, other changes the database, then action must fail with
// message as the last one shown.
struct Step {
    const char* name;
    std::function<void(OtherWorkstationDrawTest&)> before; // the state this screen loads
    std::function<void(OtherWorkstationDrawTest&, OtherWorkstation&)> other;
    std::function<ActionResult(OtherWorkstationDrawTest&)> action;
    QString message;
};

TEST_F(OtherWorkstationDrawTest, AnActionOnNumbersOrALockAnotherWorkstationChangedWritesNothingAndSaysSo)
{
    const auto nothing = [](OtherWorkstationDrawTest&) {};
    const auto drawnAgain = [](OtherWorkstationDrawTest& t, OtherWorkstation& o) { t.DrawnAgain(o); };
    // The expected message depends on what differs from the load. Where the lock ends up different
    // (loaded 0 and now 1, or loaded 1 and now 0) it is DrawChanged; where the lock matches and
    // only an entry's own data moved, it is EntryChanged.
    const std::vector<Step> steps = {
        {"swap after the other unassigned and drew again", nothing, drawnAgain, [](auto& t) { return t.Swap("1", "2"); },
         Said::EntryChanged},
        {"move down after the other unassigned and drew again", nothing, drawnAgain,
         [](auto& t) { return t.OnRow(1, [&] { return t.logic->cmdMoveDn_Click(); }); }, Said::EntryChanged},
        {"draw after the other unassigned and drew again",
         [](auto& t) { t.Set(t.show, t.event, "EventLocked", 0); }, drawnAgain, [](auto& t) { return t.Go(&DrawFields::optRandom); },
         Said::DrawChanged},
        {"random draw of an entry-draw event after the other drew again",
         [](auto& t) { t.Set(t.show, t.event, "EventEntryDraw", 1); }, drawnAgain,
         [](auto& t) { return t.Go(&DrawFields::optRandom); }, Said::EntryChanged},
        {"unassign after the other unassigned",
         nothing, [](auto& t, auto& o) { o.Sql("update ShowEvents set EventLocked = 0 where RaceId = ?", {t.show}); },
         [](auto& t) { return t.Go(&DrawFields::optUnassign); }, Said::DrawChanged},
        {"draw # typed after the other drew again", nothing, drawnAgain,
         [](auto& t) {
             // The 7 is not an argument of the edit handler, so it has to be in the cell before
             // the call.
             t.All().SetText(Col::AllDraw, t.RowOf(t.All(), 1), "7");
             return t.logic->fpSpread10_EditMode(Col::AllDraw, t.RowOf(t.All(), 1), 0, true);
         },
         Said::EntryChanged},
        {"vet after the other removed the entry", nothing, [](auto& t, auto& o) { o.RemoveEntry(t.show, 2); },
         [](auto& t) { return t.OnRow(2, [&] { return t.logic->cmdVet_Click(); }); }, Said::EntryChanged},
        {"remove after the other removed it and added one in its id", nothing,
         [](auto& t, auto& o) {
             // The newcomer takes the same id 2, so a check that the id still exists would pass
             // and the wrong entry would be removed.
             o.RemoveEntry(t.show, 2);
             o.AddEntry(t.show, t.event, 2, t.member, 2);
         },
         [](auto& t) {
             // Queued inside the action because the loop clears the script just before it. With
             // Yes waiting, a refusal cannot come from the answer.
             Ask::PushAnswer(Ask::Answer::Yes);
             return t.OnRow(2, [&] { return t.logic->cmdRemove_Click(); });
         },
         Said::EntryChanged},
        {"update after the other changed its rider", nothing,
         [](auto& t, auto& o) {
             o.Sql("update EventDrawContestants set MemberId = ? where RaceId = ? and EventDrawId = 2", {t.member, t.show});
         },
         [](auto& t) {
             // The list is rebuilt with one rider so that index 0 is surely Bo Ford, who differs
             // from the rider the other workstation stored.
             t.F().cbxName.Clear();
             t.F().cbxName.Add("Ford, Bo", t.fresh);
             t.F().cbxName.index = 0;
             return t.OnRow(2, [&] { return t.logic->cmdUpdateEntry_Click(); });
         },
         Said::EntryChanged},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The framework runs this pair once a test, not once a step. Tearing down first undoes the
        // previous SetUp, and the last SetUp is left for the framework's own TearDown.
        TearDown();
        SetUp();
        s.before(*this);
        Load(show, event);
        {
            // The block ends the other workstation's session before this screen acts, so the
            // action meets finished changes.
            OtherWorkstation other(DbFile());
            s.other(*this, other);
        }
        // Taken after the other's change and not before it: the action must neither write its own
        // values nor put back the ones this screen loaded.
        const QStringList theirs = Rows();
        Ask::ClearScript();
        EXPECT_FALSE(s.action(*this).Ok);
        // Has to be fatal, since last() on an empty list is not allowed.
        ASSERT_FALSE(Ask::ShownMessages().isEmpty());
        EXPECT_EQ(Ask::ShownMessages().last(), s.message);
        EXPECT_EQ(Rows(), theirs);
    }
}

TEST_F(OtherWorkstationDrawTest, AnotherWorkstationsChangeToOtherEntriesBlocksNothing)
{
    Load(show, event);
    {
        OtherWorkstation other(DbFile());
        other.Sql("update EventDraw set DrawNumber = 9, TimeStatus = 'Vet' where RaceId = ? and EventDrawId = 4", {show});
        // Entry 1 takes part in the swap below, but its stock number is not something the swap
        // rests on, so this change must not block it.
        other.Sql("update EventDraw set StockNumber = '12' where RaceId = ? and EventDrawId = 1", {show});
    }
    EXPECT_TRUE(Swap("1", "2").Ok);
    EXPECT_TRUE(OnRow(2, [&] { return logic->cmdScratch_Click(); }).Ok);
    EXPECT_EQ(Ask::ShownMessages(), QStringList());
    EXPECT_EQ(Values::ToInt(Scalar("select DrawNumber from EventDraw where RaceId = ? and EventDrawId = 1", {show})), 2);
    // Still 9 and not the 4 this screen loaded: the swap and the scratch leave the other entries'
    // rows alone.
    EXPECT_EQ(Values::ToInt(Scalar("select DrawNumber from EventDraw where RaceId = ? and EventDrawId = 4", {show})), 9);
}

} // namespace
