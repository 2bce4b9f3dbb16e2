// The stale-view guard on a loaded event: another workstation's change between the load and the
// check refuses exactly the writes that rest on what it changed.
#include "ModelDb.h"
#include "OtherWorkstation.h"

#include "model/StaleView.h"
#include "model/clsEvent.h"
#include "platform/Ask.h"
#include "support/Said.h"

#include <functional>
#include <limits>

namespace {

const QString kCaption = QStringLiteral("Test");

// SetUp adds the members once per test, but Build may run many times and replaces show, ev and
// event each time. Code that needs those three must read them after the latest Build.
class StaleViewTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        // Entry 1 is made of members 0 and 1, entry 2 of members 2 and 3.
        for (const char* last : {"Adams", "Baker", "Clark", "Dunn"}) members.push_back(AddMember("Al", last));
        Build();
    }
    // A fresh show for each case.
    void Build()
    {
        show = AddShow();
        ev = AddEvent(show, "Team Roping", "Time", 2);
        Insert("EventSections", {{"ShowId", show}, {"EventId", ev}, {"SectionId", 1}, {"SectionName", "A"}, {"SectionOrder", 1}});
        // Entries 1 and 2, each a pair, drawn 1 and 2, in rotation 1 drawn 2 and 1.
        for (int id : {1, 2}) {
            AddEntryRow(show, ev, id, {{"DisplayOrder", id}, {"DrawNumber", id}, {"SectionId", 1}, {"SectionDraw", 3 - id}});
            // For id 1 the indexes come to 0 and 1, for id 2 to 2 and 3, so no member is in both
            // entries.
            AddContestantRow(show, ev, id, 1, members[size_t(2 * id - 2)]);
            AddContestantRow(show, ev, id, 2, members[size_t(2 * id - 1)]);
        }
        // The event starts out locked, and this comes before Load so that the loaded event and the
        // table agree. The draw lock test expects this state at first.
        Sql("update ShowEvents set EventLocked = 1 where RaceId = ? and EventId = ?", {show, ev});
        Load();
    }
    // Takes the snapshot that later checks compare with the tables. A change made after this call
    // counts as another workstation's until Load runs again.
    void Load()
    {
        event = std::make_unique<clsEvent>();
        event->ShowId = show;
        event->EventId = ev;
        event->GetEvent();
        event->LoadEntries(1);
        event->LoadSections(1);
    }
    // The check of entries ids inside a write transaction, as an action runs it.
    ActionResult CheckIds(const std::vector<int>& ids)
    {
        WriteTransaction tx(Module1::Db());
        // The views are built from the event in memory, while Check reads the tables through tx; a
        // difference between the two is what refuses the write.
        return StaleView::Check(tx, show, StaleView::Of(*event, ids), kCaption);
    }

public:
    // These are public because the case lambdas reach them through a StaleViewTest reference, and
    // a derived test class may not use protected members of its base that way.
    qint64 show = 0;
    int ev = 0;
    std::vector<int> members;
    std::unique_ptr<clsEvent> event;
};

struct ViewCase {
    const char* name;
    // Gets the fixture as an argument, so the show id is read when the case runs, after Build has
    // made a new show.
    std::function<void(OtherWorkstation&, StaleViewTest&)> other;
    bool entry1Refused; // a write on entry 1
};

TEST_F(StaleViewTest, AnEntryIsRefusedOnlyWhenAnotherWorkstationChangedWhatThisScreenShowsOfIt)
{
    const std::vector<ViewCase> cases = {
        {"nothing changed", [](OtherWorkstation&, StaleViewTest&) {}, false},
        {"another entry's draw number", [](OtherWorkstation& o, StaleViewTest& t) {
             // Only entry 2 changes here, so the check of entry 1 passes while those of 2 alone
             // and of both are refused.
             o.Sql("update EventDraw set DrawNumber = 7 where RaceId = ? and EventDrawId = 2", {t.show});
         }, false},
        {"a field the screen does not guard (fee, status)", [](OtherWorkstation& o, StaleViewTest& t) {
             o.Sql("update EventDrawContestants set EventFee = 99 where RaceId = ? and EventDrawId = 1", {t.show});
             o.Sql("update EventDraw set TimeStatus = 'Vet' where RaceId = ? and EventDrawId = 1", {t.show});
         }, false},
        {"its draw number", [](OtherWorkstation& o, StaleViewTest& t) {
             o.Sql("update EventDraw set DrawNumber = 0 where RaceId = ? and EventDrawId = 1", {t.show});
         }, true},
        {"its rotation draw", [](OtherWorkstation& o, StaleViewTest& t) {
             o.Sql("update EventDraw set SectionDraw = 5 where RaceId = ? and EventDrawId = 1", {t.show});
         }, true},
        {"its partner", [](OtherWorkstation& o, StaleViewTest& t) {
             // Slot 2 goes from member 1 to member 3; slot 1 and the entry's own row stay as they
             // were.
             o.Sql("update EventDrawContestants set MemberId = ? where RaceId = ? and EventDrawId = 1 and EntryOrder = 2",
                   {t.members[3], t.show});
         }, true},
        {"its two members trading slots", [](OtherWorkstation& o, StaleViewTest& t) {
             // 3 - EntryOrder turns 1 into 2 and 2 into 1. The pair still has the same two
             // members, so comparing them without regard to slot would miss this.
             o.Sql("update EventDrawContestants set EntryOrder = 3 - EntryOrder where RaceId = ? and EventDrawId = 1", {t.show});
         }, true},
        {"removed", [](OtherWorkstation& o, StaleViewTest& t) { o.RemoveEntry(t.show, 1); }, true},
        {"removed and another entry added in its id", [](OtherWorkstation& o, StaleViewTest& t) {
             // The id exists again after the second step, so finding a row under it is not enough
             // to pass; what the row holds must match too.
             o.RemoveEntry(t.show, 1);
             o.AddEntry(t.show, t.ev, 1, t.members[3], 1);
         }, true},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new show, the change made by one case would still be there and refuse the
        // next.
        Build();
        {
            // The inner block ends the other workstation's object before CheckIds opens its own
            // write transaction.
            OtherWorkstation other(DbFile());
            c.other(other, *this);
        }
        // Empties the record of messages, so that the comparison below sees only those of this
        // check.
        Ask::ClearScript();
        const ActionResult one = CheckIds({1});
        EXPECT_EQ(!one.Ok, c.entry1Refused);
        EXPECT_EQ(Ask::ShownMessages(), c.entry1Refused ? QStringList{Said::EntryChanged} : QStringList());
        // Entry 2 alone is refused only when its own number changed.
        Ask::ClearScript();
        // The name is a plain character pointer; wrapping it in std::string compares the text and
        // not the addresses.
        EXPECT_EQ(CheckIds({2}).Ok, std::string(c.name) != "another entry's draw number");
        // Both at once: one refusal, one message.
        Ask::ClearScript();
        // One stale entry refuses the whole group, so this passes only when both entries are
        // unchanged.
        EXPECT_EQ(CheckIds({1, 2}).Ok, !c.entry1Refused && std::string(c.name) != "another entry's draw number");
        EXPECT_LE(Ask::ShownMessages().size(), 1);
    }
}

// NaN is unequal to itself, so a plain comparison of the times would refuse a run nobody has
// touched.
TEST_F(StaleViewTest, ARunIsUnchangedWhenItsTimeReadsAsBeforeNotANumberIncluded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double stored : {8.25, nan}) {
        SCOPED_TRACE(stored);
        Build();
        Sql("update EventDraw set RunStatus = 5, FinalTime = ? where RaceId = ? and EventDrawId = 1", {stored, show});
        Load();
        const clsEntry* run = event->LoadedEntry(event->SearchEventDrawIdEntry(1));
        ASSERT_TRUE(run);
        // The time comes from the loaded entry, not from stored, so the view holds what a screen
        // would have after loading. Status 5 matches the update above, and the four empty fields
        // do not stop the first check from passing.
        StaleView::View view{ev, 1, {}, {}, {}, {}, 5, run->FinalTime};
        Ask::ClearScript();
        WriteTransaction tx(Module1::Db());
        EXPECT_TRUE(StaleView::Check(tx, show, {view}, kCaption).Ok) << "the time as loaded: " << run->FinalTime;
        // 9.5 differs from 8.25 and from NaN, so both turns of the loop must end in a refusal.
        view.finalTime = 9.5;
        EXPECT_FALSE(StaleView::Check(tx, show, {view}, kCaption).Ok) << "another time";
    }
}

TEST_F(StaleViewTest, ARefusalIsDeclinedWithTheMessageAndAReloadedScreenMayWriteAgain)
{
    {
        OtherWorkstation other(DbFile());
        other.Sql("update EventDraw set DrawNumber = 9 where RaceId = ? and EventDrawId = 1", {show});
    }
    const ActionResult refused = CheckIds({1});
    EXPECT_TRUE(refused.Skipped); // told already: the window shows nothing more
    // The new snapshot holds draw number 9. With the old one, still holding 1, the same check
    // would be refused again.
    Load();
    Ask::ClearScript();
    EXPECT_TRUE(CheckIds({1}).Ok);
    EXPECT_EQ(Ask::ShownMessages(), QStringList());
}

TEST_F(StaleViewTest, TheDrawLockIsCheckedBeforeTheEntries)
{
    // Expects the event to be locked, as Build left it. The third value is the rotation's id, 1 in
    // the rotation locks below and 0 here, where the lock is the event's.
    const StaleView::Lock locked{StaleView::Lock::Of::Event, ev, 0, true};
    const auto check = [&](const StaleView::Lock& lock) {
        WriteTransaction tx(Module1::Db());
        return StaleView::Check(tx, show, lock, StaleView::Of(*event, {1, 2}), kCaption);
    };
    EXPECT_TRUE(check(locked).Ok);
    EXPECT_TRUE(check({StaleView::Lock::Of::Rotation, ev, 1, false}).Ok);
    {
        OtherWorkstation other(DbFile());
        // Both locks are turned to the opposite of what the two checks expect, while the entries
        // stay untouched, so the refusals can come only from the locks.
        other.Sql("update ShowEvents set EventLocked = 0 where RaceId = ? and EventId = ?", {show, ev});
        other.Sql("update EventSections set DrawLocked = 1 where ShowId = ? and EventId = ?", {show, ev});
    }
    Ask::ClearScript();
    EXPECT_FALSE(check(locked).Ok);
    EXPECT_FALSE(check({StaleView::Lock::Of::Rotation, ev, 1, false}).Ok);
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{Said::DrawChanged, Said::DrawChanged}));
}

TEST_F(StaleViewTest, AnEventOfManyEntriesIsReadInOneQueryByItsEvent)
{
    // Past the id list's size the rows are read by event: a removed entry and a changed one still show.
    for (int id = 3; id <= 450; ++id) AddEntryRow(show, ev, id, {{"DisplayOrder", id}, {"DrawNumber", id}});
    // Build loaded the event with two entries; the 448 added since must be in memory before views
    // of them can be made.
    Load();
    std::vector<int> ids;
    for (int id = 1; id <= 450; ++id) ids.push_back(id);
    EXPECT_TRUE(CheckIds(ids).Ok);
    {
        OtherWorkstation other(DbFile());
        // The change is on the last id of the list, so a check that read only the first part of
        // the list would pass.
        other.Sql("update EventDraw set DrawNumber = 1 where RaceId = ? and EventDrawId = 450", {show});
    }
    EXPECT_FALSE(CheckIds(ids).Ok);
}

TEST_F(StaleViewTest, AnAddIsRefusedWhenItsEventOrShowIsGoneOrReplaced)
{
    // The lambdas reach show and ev through the fixture, so each step acts on the show made by the
    // latest Build.
    const std::vector<std::pair<const char*, std::function<void(OtherWorkstation&)>>> cases = {
        {"event removed", [&](OtherWorkstation& o) { o.Sql("delete from ShowEvents where RaceId = ? and EventId = ?", {show, ev}); }},
        {"event replaced under its id", [&](OtherWorkstation& o) {
             // The id is in use again afterwards, but by an event with another name and one
             // contestant instead of two, so looking for the id alone would not notice.
             o.Sql("delete from ShowEvents where RaceId = ? and EventId = ?", {show, ev});
             o.Sql("insert into ShowEvents (RaceId, EventId, EventName, EventFormat, EventNoOfContestants) values (?, ?, 'Poles', 'Time', 1)",
                   {show, ev});
         }},
        {"show removed", [&](OtherWorkstation& o) { o.Sql("delete from Shows where RaceId = ?", {show}); }},
    };
    const auto check = [&] {
        WriteTransaction tx(Module1::Db());
        return StaleView::CheckEvent(tx, *event, kCaption);
    };
    // The untouched event must pass first; otherwise the refusals below would prove nothing.
    EXPECT_TRUE(check().Ok);
    for (const auto& [name, step] : cases) {
        SCOPED_TRACE(name);
        Build();
        {
            OtherWorkstation other(DbFile());
            step(other);
        }
        Ask::ClearScript();
        EXPECT_TRUE(check().Skipped);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{Said::EventChanged});
    }
}

} // namespace
