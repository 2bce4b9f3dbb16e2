// The horses grid: ids are never handed out twice per member, a horse that entries name is made
// inactive instead of deleted, names are stored trimmed with their apostrophes.
#include "MemberFixture.h"

#include "core/Lookups.h"

namespace {

constexpr int ColName = frmContestantLogic::ColHorseName, ColRegistration = frmContestantLogic::ColHorseRegistration,
              ColActive = frmContestantLogic::ColHorseActive;

// The removal question is checked by its start and its end, since the text between them depends on
// whether the horse is kept.
const QString kSure = QStringLiteral("Are you sure?");

} // namespace

// Two members are set up because horse ids are counted per member: horse 1 of member 1 and horse 1
// of member 2 are different horses. The page is not open until Show is called, so a test can seed
// rows first.
class HorsesTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        PutMember(1, QStringLiteral("Rider"), QStringLiteral("Ann"));
        PutMember(2, QStringLiteral("Roper"), QStringLiteral("Bo"));
    }

    // Writes the row directly, without the add code of the page, and so stands for a horse stored
    // by another writer.
    void AddHorseRow(qint64 member, int id, const QString& name, bool deactivated = false)
    {
        Insert(QStringLiteral("Horses"), {{"HorseId", id}, {"MemberId", member}, {"HorseName", name}, {"Deactivated", deactivated ? 1 : 0}});
    }

    // Opens the page on member 1 with its horses shown.
    void Show()
    {
        Open();
        logic->ShowMember(1);
        ASSERT_EQ(logic->ShownMember(), 1);
    }

    // The horse id is kept as the tag of the name cell; the row number says nothing about the id.
    int RowOf(int horseId) { return horses.FindRowByTag(ColName, horseId); }

    ActionResult Remove(int horseId, Ask::Answer answer = Ask::Answer::Yes)
    {
        // The answer must be queued before the click that asks for it. PickCell stands for the
        // user's own choice of a row, without which the click asks nothing.
        Ask::PushAnswer(answer);
        horses.PickCell(ColName, RowOf(horseId));
        return logic->cmdRemoveHorse_Click();
    }

    int Added()
    {
        EXPECT_TRUE(logic->cmdAddHorse_Click());
        // A new horse is appended, so the last row carries the id just given.
        return static_cast<int>(horses.TagValue(ColName, horses.MaxRows()));
    }

    QStringList Ids(qint64 member)
    {
        QStringList ids;
        Recordset rs = Sql(QStringLiteral("select HorseId from Horses where MemberId = ? order by HorseId"), {member});
        for (; !rs.Eof(); rs.MoveNext()) ids << rs.Text(0);
        return ids;
    }
};

TEST_F(HorsesTest, ANewHorseNeverTakesTheIdOfARemovedOne)
{
    Show();
    EXPECT_EQ(Added(), 1);
    const int row = horses.MaxRows();
    EXPECT_EQ((QStringList{horses.Text(ColName, row), horses.Text(ColRegistration, row)}), (QStringList{"New Horse", "New Registration"}));
    EXPECT_TRUE(horses.IsChecked(ColActive, row));
    EXPECT_EQ(Count("Horses", "MemberId = 1 and HorseId = 1 and HorseName = 'New Horse' and Registration = 'New Registration' "
                              "and Deactivated = 0 and CreateDate is not null"),
              1);

    EXPECT_EQ(Added(), 2);
    EXPECT_TRUE(Remove(1));
    // Only horse 2 is left here, yet the next id is 3: gaps are not filled.
    EXPECT_EQ(Added(), 3);
    EXPECT_TRUE(Remove(3)); // the largest: its id is still not given again
    EXPECT_EQ(Added(), 4);
    EXPECT_EQ(Ids(1), (QStringList{"2", "4"}));

    // The core's add for entry lines keeps the same count; other members count apart.
    EXPECT_TRUE(Remove(4));
    int id = 0;
    EXPECT_TRUE(Module1::AddHorse(QStringLiteral("Typed"), 1, id));
    EXPECT_EQ(id, 5);
    EXPECT_TRUE(Module1::AddHorse(QStringLiteral("Other"), 2, id));
    // Member 2 had no horse, so the count starts at 1 whatever member 1 has reached.
    EXPECT_EQ(id, 1);
}

// Ids 1, 2 and 7 were stored without the add code. After 1 and 7 are removed the largest id left
// is 2, but the next one must be 8, so the removed 7 still has to count.
TEST_F(HorsesTest, IdsCountHorsesOtherWritersStoredAndRemovedOnes)
{
    AddHorseRow(1, 1, "Blue");
    AddHorseRow(1, 2, "Cash");
    AddHorseRow(1, 7, "Dash");
    Show();
    EXPECT_TRUE(Remove(1));
    EXPECT_TRUE(Remove(7));
    EXPECT_EQ(Added(), 8);
}

TEST_F(HorsesTest, AHorseThatEntriesNameIsMadeInactiveAnyOtherIsDeleted)
{
    struct Case {
        const char* name;
        // A stock number means a horse only together with its member: number 1 in an entry of
        // member 2 is not horse 1 of member 1.
        int entryMember;
        // 0 and Null both count as a horse, while 1 is a stock animal and does not protect the
        // horse of the same number.
        QVariant storedType; // what the entry stores as its stock type
        bool kept;
    };
    const Case cases[] = {
        {"named by the member's entry", 1, 0, true},
        {"named with no stock type stored", 1, QVariant(), true},
        {"another member's horse of that number", 2, 0, false},
        {"a stock animal of that number", 1, 1, false},
    };
    const qint64 show = AddShow();
    const int event = AddEvent(show);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases reuse the same show, event and ids, so rows of the case before would collide
        // or decide the outcome.
        Sql(QStringLiteral("delete from Horses"));
        Sql(QStringLiteral("delete from EventDrawContestants"));
        AddHorseRow(1, 1, "Blue");
        AddEntryRow(show, event, 1);
        AddContestantRow(show, event, 1, 1, c.entryMember, {{"StockId", 1}, {"StockTypeId", c.storedType}});
        Show();
        // Has to come after Show and before Remove: it empties the log, so that entry 0 is the
        // removal question, and a later call would drop the answer that Remove queues.
        Ask::ClearScript();
        EXPECT_TRUE(Remove(1));
        // value(0) gives an empty text when nothing was asked, so the checks below fail instead of
        // reading past the end.
        const QString question = Ask::ShownMessages().value(0);
        EXPECT_EQ(Ask::ShownLog().value(0).title, QStringLiteral("Remove Horse"));
        EXPECT_TRUE(question.startsWith(QStringLiteral("Remove the horse \"Blue\"?\n")));
        EXPECT_TRUE(question.endsWith(kSure));
        if (c.kept) {
            EXPECT_TRUE(question.contains(QStringLiteral("inactive")));
            EXPECT_EQ(Count("Horses", "MemberId = 1 and HorseId = 1 and Deactivated = 1"), 1);
            // Asserted because the next check reads row 1, which must exist.
            ASSERT_EQ(horses.MaxRows(), 1);
            EXPECT_FALSE(horses.IsChecked(ColActive, 1));
            EXPECT_EQ(Module1::GetStockName(QString(), 1, 1, 0), QStringLiteral("Blue")); // the entry's horse
        } else {
            EXPECT_FALSE(question.contains(QStringLiteral("inactive")));
            EXPECT_EQ(Count("Horses", "MemberId = 1"), 0);
            EXPECT_EQ(horses.MaxRows(), 0);
        }
        // The entry itself is left alone, whether its horse was kept or deleted.
        EXPECT_EQ(Count("EventDrawContestants", "StockId = 1"), 1);
    }
}

TEST_F(HorsesTest, NoToTheQuestionChangesNothing)
{
    AddHorseRow(1, 1, "Blue");
    Show();
    EXPECT_TRUE(Remove(1, Ask::Answer::No).Skipped);
    EXPECT_EQ(Ids(1), QStringList{"1"});
    EXPECT_EQ(horses.MaxRows(), 1);
}

// With no row the user chose, Remove Horse asks nothing and writes nothing: it says what to select.
TEST_F(HorsesTest, RemoveWithNoHorseChosenSaysWhatToSelect)
{
    struct Case {
        const char* name;
        // Brings the grid into a state where no row counts as chosen. It runs after Show, as
        // loading is part of what is tested.
        std::function<void(Grid::SpreadSheet&)> leave;
    };
    const Case cases[] = {
        {"current cell set by the load", [](Grid::SpreadSheet& g) { g.SetActiveCell(ColName, 1); }},
        {"picked, then the member shown again", [this](Grid::SpreadSheet& g) { g.PickCell(ColName, 1); logic->ShowMember(1); }},
        {"empty grid", [](Grid::SpreadSheet& g) { g.SetMaxRows(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql("delete from Horses");
        AddHorseRow(1, 1, "Blue");
        Show();
        c.leave(horses);
        Ask::ClearScript();
        // Yes is queued although no question is expected: if one were asked, the horse would be
        // removed and the id check would fail.
        Ask::PushAnswer(Ask::Answer::Yes);
        EXPECT_TRUE(logic->cmdRemoveHorse_Click().Skipped);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"Select the horse to remove in the list of horses."});
        EXPECT_EQ(Ids(1), QStringList{"1"});
    }
}

// Horse 2 of member 1 is edited while horse 1 of both members stays, so a write that used only the
// member or only the grid row would show up.
TEST_F(HorsesTest, EditsWriteTheRowsHorse)
{
    AddHorseRow(1, 1, "Blue");
    AddHorseRow(1, 2, "Cash");
    AddHorseRow(2, 1, "Other");
    Show();
    const int row = RowOf(2);
    horses.SetText(ColName, row, QStringLiteral("  O'Neil's Pride  "));
    // The third argument is 0 when the edit has ended, and the fourth tells whether the cell
    // changed; both are needed for a write.
    EXPECT_TRUE(logic->fpSpread1_EditMode(ColName, row, 0, true));
    horses.SetText(ColRegistration, row, QStringLiteral(" AQHA 12 "));
    EXPECT_TRUE(logic->fpSpread1_EditMode(ColRegistration, row, 0, true));
    // Outer blanks are gone, and the apostrophes are stored once each, not doubled.
    EXPECT_EQ(Count("Horses", "MemberId = 1 and HorseId = 2 and HorseName = ? and Registration = ?", {"O'Neil's Pride", "AQHA 12"}), 1);
    EXPECT_EQ(Count("Horses", "HorseName = 'Other'"), 1);

    struct Step {
        bool ticked;
        int deactivated;
    };
    // The box shows active and the column stores the reverse: unticked writes 1, ticked writes 0.
    for (const Step s : {Step{false, 1}, Step{true, 0}}) {
        horses.SetValue(ColActive, row, s.ticked);
        EXPECT_TRUE(logic->fpSpread1_EditMode(ColActive, row, 0, true));
        EXPECT_EQ(Count("Horses", "MemberId = 1 and HorseId = 2 and Deactivated = ?", {s.deactivated}), 1) << s.ticked;
        // Counts over the whole table, 1 and then 0, so no other horse was switched along with
        // this one.
        EXPECT_EQ(Count("Horses", "Deactivated = 1"), s.deactivated);
    }

    // Only the end of an edit with a change writes.
    horses.SetText(ColName, row, QStringLiteral("Ghost"));
    EXPECT_TRUE(logic->fpSpread1_EditMode(ColName, row, 1, true).Skipped);
    EXPECT_TRUE(logic->fpSpread1_EditMode(ColName, row, 0, false).Skipped);
    EXPECT_EQ(Count("Horses", "HorseName = 'Ghost'"), 0);
}

TEST_F(HorsesTest, ARefusedWriteFailsAndLeavesGridAndIdsAsTheyWere)
{
    AddHorseRow(1, 1, "Blue");
    Show();
    ExpectSqlFailures();
    RefuseWrites(QStringLiteral("Horses"), QStringLiteral("insert"));
    const ActionResult added = logic->cmdAddHorse_Click();
    // A refused write is a failure, which is neither Ok nor Skipped.
    EXPECT_FALSE(added.Ok || added.Skipped);
    EXPECT_EQ(horses.MaxRows(), 1);

    // Lifted before the next refusal, so each part blocks a single kind of write.
    AllowWrites(QStringLiteral("Horses"));
    RefuseWrites(QStringLiteral("Horses"), QStringLiteral("update"));
    horses.SetText(ColName, 1, QStringLiteral("Renamed"));
    EXPECT_FALSE(logic->fpSpread1_EditMode(ColName, 1, 0, true));
    // The cell goes back to the stored name; otherwise the grid would show a change the database
    // does not hold.
    EXPECT_EQ(horses.Text(ColName, 1), QStringLiteral("Blue"));
    horses.SetValue(ColActive, 1, false);
    EXPECT_FALSE(logic->fpSpread1_EditMode(ColActive, 1, 0, true));
    EXPECT_TRUE(horses.IsChecked(ColActive, 1));

    AllowWrites(QStringLiteral("Horses"));
    RefuseWrites(QStringLiteral("Horses"), QStringLiteral("delete"));
    const ActionResult removed = Remove(1);
    EXPECT_FALSE(removed.Ok || removed.Skipped);
    EXPECT_EQ(horses.MaxRows(), 1);
    EXPECT_EQ(Ids(1), QStringList{"1"});

    AllowWrites(QStringLiteral("Horses"));
    // With horse 1 stored the next id is 2; had the refused insert counted, it would be 3.
    EXPECT_EQ(Added(), 2); // the refused add used no id
}

TEST_F(HorsesTest, WithNoMemberShownNothingIsWritten)
{
    AddHorseRow(1, 1, "Blue");
    Show();
    // The member is cleared while its horse is still in the grid. Remove therefore has a picked
    // row and must stop because of the missing member.
    F().txtMemberId = QStringLiteral("0");
    EXPECT_TRUE(logic->cmdAddHorse_Click().Skipped);
    EXPECT_TRUE(Remove(1).Skipped);
    EXPECT_EQ(Ids(1), QStringList{"1"});
}
