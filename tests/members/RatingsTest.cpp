// The ratings grid: one stored row per (association, position) key, the position-less forms
// (Null, empty, "Unassigned") being one position; refusals put the old text back; the row's tags
// follow a key change, so the next edit finds the row.
#include "MemberFixture.h"

namespace {

// Compared whole with what the page shows, including the two spaces between the sentences, so a
// change of wording has to be made in both places.
const QString kAssocMsg =
    QStringLiteral("Cannot change the Association.  You already have a Rating setup for this Association and Position.");
const QString kPositionMsg =
    QStringLiteral("Cannot change the Position.  You already have a Rating setup for this Position and Association.");
const QString kOneRowMsg = QStringLiteral("You can have only 1 row that has an Unassigned association");

using L = frmContestantLogic;
// The tags hold a row's stored key and do not follow the columns' own text: ColNumber carries the
// association id, ColPosition the position ("Unassigned" for any position-less form) and ColRating
// the association's name.
constexpr int ColAssoc = L::ColRatAssoc, ColNumber = L::ColRatNumber, ColPosition = L::ColRatPosition, ColRating = L::ColRating,
              ColDivision = L::ColRatDivision;

// The key of one rating row to store. Association -1 is the unassigned one.
struct Stored {
    int assoc;
    QVariant desc; // a null QVariant stores Null
};

} // namespace

class RatingsTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        // Edits type the association by name, so "Pro" has to end up as id 1 and "Youth" as id 2.
        Insert(QStringLiteral("MemberAssoc"), {{"AssocId", 1}, {"AssocDesc", "Pro"}});
        Insert(QStringLiteral("MemberAssoc"), {{"AssocId", 2}, {"AssocDesc", "Youth"}});
        PutMember(1, QStringLiteral("Rider"), QStringLiteral("Ann"));
    }

    // Opens the page on member 1 with these rating rows shown.
    void ShowWith(const std::vector<Stored>& rows)
    {
        // Each row starts with rating 3, the number seen in the expected rows of tests that leave
        // the rating alone.
        for (const Stored& r : rows) AddRating(1, r.assoc, r.desc, 3);
        Open();
        logic->ShowMember(1);
        // Each stored row gets its own grid row, even when two share a position-less key. A failed
        // ASSERT leaves only this helper, which must return void for it.
        ASSERT_EQ(ratings.MaxRows(), int(rows.size()));
    }

    // The grid row shown with that stored key.
    int RowOf(int assoc, const QString& position)
    {
        // Looks in the tags, not the cell text, so a row stored with Null or an empty position is
        // found as "Unassigned". The first match from the top wins, and -1 means none.
        for (int row = 1; row <= ratings.MaxRows(); ++row)
            if (ratings.TagValue(ColNumber, row) == assoc && ratings.Tag(ColPosition, row) == position) return row;
        return -1;
    }

    // The user's edit of a cell, ended.
    ActionResult Edit(int col, int row, const QString& text)
    {
        // The text goes in first because the handler reads the new value from the cell.
        ratings.SetText(col, row, text);
        return logic->grdRating_EditMode(col, row, 0, true);
    }

    // The stored rows, in order: "assoc/position/number/rating/division", Null shown as "<null>".
    QStringList Rows()
    {
        QStringList out;
        // Ordering by rowid keeps the rows in the order they were stored, so a changed key does
        // not move a row in the result. Only a Null position is marked; other empty columns leave
        // nothing between the slashes, as in "1/Header//3/".
        Recordset rs = Sql(QStringLiteral("select AssocId, RatingDesc, AssocMemberNumber, RatingNumber, RatingDivision from MemberRating "
                                          "where MemberId = 1 order by rowid"));
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(rs.Text(0), rs.Value(1).isNull() ? QStringLiteral("<null>") : rs.Text(1), rs.Text(2),
                            Values::NumberText(Values::Val(rs.Value(3))), rs.Text(4));
        return out;
    }
};

// A new row gets the key (unassigned association, no position), so it is refused when a row with
// that key exists in any of its three stored forms. A position-less row of a real association has
// another key and does not block it.
TEST_F(RatingsTest, AddRowStartsOneUnassignedRatingPerMember)
{
    struct Case {
        const char* name;
        std::vector<Stored> before;
        bool added;
    };
    const Case cases[] = {
        {"none yet", {}, true},
        {"one stored as Unassigned", {{-1, "Unassigned"}}, false},
        {"one stored with a Null position", {{-1, QVariant()}}, false},
        {"one stored with an empty position", {{-1, ""}}, false},
        {"a position-less row of another association", {{1, "Unassigned"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The member is kept from case to case, so the earlier ratings have to go before the next
        // rows are stored.
        Sql(QStringLiteral("delete from MemberRating"));
        ShowWith(c.before);
        Ask::ClearScript();
        const int rows = ratings.MaxRows();
        const ActionResult result = logic->cmdAddRow_Click();
        EXPECT_EQ(result.Ok, c.added);
        EXPECT_EQ(Count("MemberRating", "MemberId = 1"), int(c.before.size()) + (c.added ? 1 : 0));
        EXPECT_EQ(ratings.MaxRows(), rows + (c.added ? 1 : 0));
        EXPECT_EQ(Ask::ShownMessages(), c.added ? QStringList() : QStringList{kOneRowMsg});
        if (!c.added) continue;
        // The starting values: association -1, number 0, rating 0 and division NA. The new row
        // comes last because Rows lists them in stored order.
        EXPECT_EQ(Rows().last(), QStringLiteral("-1/Unassigned/0/0/NA"));
        const int row = ratings.MaxRows();
        EXPECT_EQ(ratings.ActiveRow(), row);
        // Text and tag of ColNumber differ on purpose: the text is the member number "0", the tag
        // the association id "-1".
        const QStringList shown{ratings.Text(ColAssoc, row), ratings.Text(ColNumber, row), ratings.Tag(ColNumber, row),
                                ratings.Text(ColPosition, row), ratings.Tag(ColPosition, row), ratings.Tag(ColRating, row),
                                ratings.Text(ColDivision, row)};
        EXPECT_EQ(shown, (QStringList{"Unassigned", "0", "-1", "Unassigned", "Unassigned", "Unassigned", "NA"}));
        EXPECT_EQ(ratings.Number(ColRating, row), 0.0);
    }
}

TEST_F(RatingsTest, AKeyChangeThatWouldDoubleAKeyIsRefusedAndTheOldTextShown)
{
    struct Case {
        const char* name;
        std::vector<Stored> rows; // grid rows come in association order
        int editedAssoc;
        QString editedPosition; // the edited row, by its key as shown
        int col;
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {"association with the same position", {{1, "Header"}, {2, "Header"}}, 2, "Header", ColAssoc, "Pro", kAssocMsg},
        {"association, both position-less in other forms", {{1, QVariant()}, {2, "Unassigned"}}, 2, "Unassigned", ColAssoc, "Pro", kAssocMsg},
        {"association onto an empty position", {{-1, "Unassigned"}, {1, ""}}, -1, "Unassigned", ColAssoc, "Pro", kAssocMsg},
        {"position taken", {{1, "Header"}, {1, "Heeler"}}, 1, "Heeler", ColPosition, "Header", kPositionMsg},
        {"Unassigned while a Null position exists", {{1, QVariant()}, {1, "Header"}}, 1, "Header", ColPosition, "Unassigned", kPositionMsg},
        {"Unassigned while an empty position exists", {{1, ""}, {1, "Header"}}, 1, "Header", ColPosition, "Unassigned", kPositionMsg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("delete from MemberRating"));
        ShowWith(c.rows);
        Ask::ClearScript();
        const QStringList before = Rows();
        const int row = RowOf(c.editedAssoc, c.editedPosition);
        ASSERT_GT(row, 0);
        const QString old = ratings.Text(c.col, row);
        // The association's id is in the tag of ColNumber, so an edit of ColAssoc is checked there
        // and not in its own column.
        const QString oldTag = ratings.Tag(c.col == ColAssoc ? ColNumber : ColPosition, row);
        const ActionResult result = Edit(c.col, row, c.typed);
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(result.Skipped);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{c.message});
        EXPECT_EQ(Ask::ShownLog().value(0).title, QStringLiteral("Info"));
        // A refusal has to undo the typed text and leave the tag alone; if the two disagreed, the
        // next edit would look for a key that is not stored.
        EXPECT_EQ(ratings.Text(c.col, row), old);
        EXPECT_EQ(ratings.Tag(c.col == ColAssoc ? ColNumber : ColPosition, row), oldTag);
        EXPECT_EQ(Rows(), before);
    }
}

// One row changes its association, then its position, then its association again, with other edits
// in between. Each edit finds the stored row by the key in the tags, so a tag left behind would
// make the next edit miss it.
TEST_F(RatingsTest, EditsFollowTheRowThroughItsKeyChanges)
{
    ShowWith({});
    ASSERT_TRUE(logic->cmdAddRow_Click());
    const int row = ratings.MaxRows();
    EXPECT_TRUE(Edit(ColAssoc, row, "Youth"));
    EXPECT_EQ(ratings.Tag(ColNumber, row), QStringLiteral("2"));
    EXPECT_EQ(ratings.Tag(ColRating, row), QStringLiteral("Youth"));
    EXPECT_TRUE(Edit(ColPosition, row, "Header"));
    EXPECT_EQ(ratings.Tag(ColPosition, row), QStringLiteral("Header"));
    EXPECT_TRUE(Edit(ColNumber, row, "A-17"));
    EXPECT_TRUE(Edit(ColRating, row, "4.5"));
    EXPECT_TRUE(Edit(ColDivision, row, "D2"));
    EXPECT_TRUE(Edit(ColAssoc, row, "Pro"));
    EXPECT_TRUE(Edit(ColRating, row, "5"));
    // A single stored row has received all the edits: the last association and the last rating
    // replaced the earlier ones.
    EXPECT_EQ(Rows(), QStringList{"1/Header/A-17/5/D2"});

    // The row left the Unassigned key, so a new one can start.
    Ask::ClearScript();
    EXPECT_TRUE(logic->cmdAddRow_Click());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    EXPECT_EQ(Count("MemberRating", "MemberId = 1"), 2);
}

TEST_F(RatingsTest, PositionLessRowsAreOneKeyForEditsAndDelete)
{
    // All three position-less forms are present: Null and "Unassigned" share the key (1, no
    // position), and the empty text belongs to association 2.
    ShowWith({{1, QVariant()}, {1, "Unassigned"}, {1, "Header"}, {2, ""}});
    const int pro = RowOf(1, "Unassigned"), youth = RowOf(2, "Unassigned");
    ASSERT_GT(pro, 0);
    ASSERT_GT(youth, 0);
    EXPECT_TRUE(Edit(ColRating, pro, "8"));
    // The one edit reached both stored rows of that key. Their position text is kept as it was,
    // Null and "Unassigned"; Header and association 2 still have 3.
    EXPECT_EQ(Rows(), (QStringList{"1/<null>//8/", "1/Unassigned//8/", "1/Header//3/", "2///3/"}));

    // A position-less row may take the position-less text: it stays the same key.
    EXPECT_TRUE(Edit(ColPosition, youth, "Unassigned"));
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());

    const int rows = ratings.MaxRows();
    // PickCell stands for the user's own choice of a row, which the delete needs.
    ratings.PickCell(ColAssoc, pro);
    EXPECT_TRUE(logic->cmdDelRow_Click()); // every stored row of (Pro, no position)
    EXPECT_EQ(Rows(), (QStringList{"1/Header//3/", "2/Unassigned//3/"}));
    EXPECT_EQ(ratings.MaxRows(), rows - 1);
    EXPECT_GT(RowOf(1, "Header"), 0);

    // The deletion left no row chosen, nor does a current cell the program set.
    Ask::ClearScript();
    // First with nothing picked since the delete, then with a cell that was made active by code.
    // Neither counts as a choice, so each pass shows the message once.
    for (bool programSetCell : {false, true}) {
        if (programSetCell) ratings.SetActiveCell(ColAssoc, 1);
        EXPECT_TRUE(logic->cmdDelRow_Click().Skipped) << programSetCell;
        EXPECT_EQ(Count("MemberRating", "MemberId = 1"), 2);
        EXPECT_EQ(ratings.MaxRows(), rows - 1);
    }
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{"Select the rating row to delete.", "Select the rating row to delete."}));
}

TEST_F(RatingsTest, ARatingThatIsNotANumberWritesNothingAndShowsTheStoredOne)
{
    ShowWith({{1, "Header"}});
    // Text that is no number and empty text are both skipped, and the cell goes back to the stored
    // 3 instead of turning into 0.
    for (const char* typed : {"abc", ""}) {
        EXPECT_TRUE(Edit(ColRating, 1, typed).Skipped) << typed;
        EXPECT_EQ(ratings.Number(ColRating, 1), 3.0);
    }
    EXPECT_EQ(Rows(), QStringList{"1/Header//3/"});
}

TEST_F(RatingsTest, ARefusedWriteFailsAndLeavesTheGridAsItWas)
{
    ShowWith({{1, "Header"}});
    ExpectSqlFailures();
    RefuseWrites(QStringLiteral("MemberRating"), QStringLiteral("update"));
    struct Case {
        int col;
        QString typed;
    };
    // One edit for each column. The first two change the key, and their new keys are free, so it
    // is the database that refuses them and not the check for doubles.
    for (const Case& c : {Case{ColAssoc, "Youth"}, Case{ColPosition, "Heeler"}, Case{ColNumber, "X9"}, Case{ColRating, "9"},
                          Case{ColDivision, "D9"}}) {
        SCOPED_TRACE(c.col);
        const QString text = ratings.Text(c.col, 1);
        const QStringList tags{ratings.Tag(ColNumber, 1), ratings.Tag(ColPosition, 1), ratings.Tag(ColRating, 1)};
        const ActionResult result = Edit(c.col, 1, c.typed);
        EXPECT_FALSE(result.Ok);
        // Skipped stays false: a failed write is an error with a message, unlike an edit the page
        // itself turns down.
        EXPECT_FALSE(result.Skipped);
        EXPECT_FALSE(result.Message.isEmpty());
        EXPECT_EQ(ratings.Text(c.col, 1), text);
        EXPECT_EQ((QStringList{ratings.Tag(ColNumber, 1), ratings.Tag(ColPosition, 1), ratings.Tag(ColRating, 1)}), tags);
    }
    EXPECT_EQ(Rows(), QStringList{"1/Header//3/"});

    AllowWrites(QStringLiteral("MemberRating"));
    RefuseWrites(QStringLiteral("MemberRating"), QStringLiteral("insert"));
    // The only row is (1, "Header"), so the one-row rule does not stop this and the click gets as
    // far as the insert.
    const ActionResult added = logic->cmdAddRow_Click();
    EXPECT_FALSE(added.Ok || added.Skipped);
    AllowWrites(QStringLiteral("MemberRating"));
    RefuseWrites(QStringLiteral("MemberRating"), QStringLiteral("delete"));
    // Without a picked row the delete would be skipped before it reached the database.
    ratings.PickCell(ColAssoc, 1);
    const ActionResult deleted = logic->cmdDelRow_Click();
    EXPECT_FALSE(deleted.Ok || deleted.Skipped);
    EXPECT_EQ(ratings.MaxRows(), 1);
    EXPECT_EQ(Rows(), QStringList{"1/Header//3/"});
}

TEST_F(RatingsTest, WithNoMemberShownNothingIsWritten)
{
    ShowWith({{1, "Header"}});
    // Set after the page was filled, so the grid still shows a row that could be edited.
    F().txtMemberId = QStringLiteral("0");
    EXPECT_TRUE(logic->cmdAddRow_Click().Skipped);
    // With a row picked, the delete can be skipped only because no member is shown.
    ratings.PickCell(ColAssoc, 1);
    EXPECT_TRUE(logic->cmdDelRow_Click().Skipped);
    EXPECT_TRUE(Edit(ColRating, 1, "9").Skipped);
    EXPECT_EQ(Rows(), QStringList{"1/Header//3/"});
}
