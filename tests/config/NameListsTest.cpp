// The name lists of the "Events" tab, the sanctioning associations and the home association.
#include "ConfigFixture.h"

namespace {

using List = frmConfigLogic::List;

// Items reads the names a list box holds in memory and Column reads the stored ones, so a test can
// check that the screen and the table agree after the same step.
class NameListsTest : public ConfigTest {
protected:
    QStringList Items(List list)
    {
        QStringList out;
        for (const ListItem& i : logic->Box(list).list.items) out << i.text;
        return out;
    }
    // Takes the first column of each row in the order the query gives, so a query whose order
    // matters needs its own "order by".
    QStringList Column(const char* sql)
    {
        QStringList out;
        for (Recordset rs = Sql(QLatin1String(sql)); !rs.Eof(); rs.MoveNext()) out << rs.Text(0);
        return out;
    }
    // Only fills the box's text; nothing is written until cmdAdd_Click or cmdRemove_Click acts on
    // it.
    void Type(List list, const QString& text) { logic->Box(list).text = text; }
};

// A list whose entries are plain names, which lets one test body run over several tables.
struct PlainList {
    List list;
    const char* table;
    const char* read; // the list's names in stored order
};
// The column "desc" is quoted because DESC is a keyword in SQL.
const PlainList PlainLists[] = {
    {List::Fees, "Fees", "select FeeDesc from Fees order by rowid"},
    {List::Events, "Events", "select EventName from Events order by rowid"},
    {List::Classes, "ShowCategory", "select Category from ShowCategory order by rowid"},
    {List::Ratings, "RatingDesc", "select \"desc\" from RatingDesc order by rowid"},
};

TEST_F(NameListsTest, AddComparesWithoutCaseAndRemoveWithIt)
{
    for (const PlainList& p : PlainLists) {
        // Emptying the table and loading again starts each list with no items, so the exact lists
        // expected below hold only what this pass adds.
        Sql(QStringLiteral("delete from %1").arg(QLatin1String(p.table)));
        Load();
        Type(p.list, "Barrels");
        EXPECT_TRUE(logic->cmdAdd_Click(p.list));
        // Only the case differs from the stored "Barrels": the add refuses it as a duplicate,
        // while the remove finds no such name and leaves the row alone.
        Type(p.list, "barrels");
        EXPECT_FALSE(logic->cmdAdd_Click(p.list));
        EXPECT_FALSE(logic->cmdRemove_Click(p.list));
        EXPECT_EQ(Column(p.read), QStringList{"Barrels"}) << p.table;
        EXPECT_EQ(Items(p.list), QStringList{"Barrels"});

        // A name with an apostrophe goes in and out; the list then agrees with the table.
        Type(p.list, "Jo's Tack");
        EXPECT_TRUE(logic->cmdAdd_Click(p.list));
        Load();
        EXPECT_EQ(Items(p.list), QStringList({"Barrels", "Jo's Tack"})) << p.table;
        Type(p.list, "Jo's Tack");
        EXPECT_TRUE(logic->cmdRemove_Click(p.list));
        EXPECT_EQ(Column(p.read), QStringList{"Barrels"});
        EXPECT_EQ(Items(p.list), QStringList{"Barrels"});
        EXPECT_EQ(logic->Box(p.list).text, "Barrels") << "the first item is selected";
        Type(p.list, "Barrels");
        EXPECT_TRUE(logic->cmdRemove_Click(p.list));
        EXPECT_TRUE(Items(p.list).isEmpty());
        // With the last item gone there is nothing left to select, so the text is emptied too.
        EXPECT_EQ(logic->Box(p.list).text, "");
    }
    // The refused add and remove above return false without showing a message.
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(NameListsTest, TheRatingPositionNoneCannotBeRemoved)
{
    Sql("insert into RatingDesc (\"desc\") values ('None')");
    Load();
    // Unlike an ordinary remove, this check ignores case, so a spelling that matches no stored row
    // still gets the message.
    for (const char* typed : {"NONE", "none", "None", "nOnE"}) {
        Ask::ClearScript();
        Type(List::Ratings, QLatin1String(typed));
        EXPECT_FALSE(logic->cmdRemove_Click(List::Ratings));
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"Cannot remove this description"}) << typed;
    }
    EXPECT_EQ(Scalar("select count(*) from RatingDesc where \"desc\" = 'None'").toInt(), 1);
}

TEST_F(NameListsTest, ANewAssociationTakesTheNextIdFromTwo)
{
    const struct {
        std::vector<int> ids;
        int next;
    } cases[] = {{{0}, 2}, {{}, 2}, {{0, 2, 5}, 6}};
    // The next id is one above the highest but at least 2: {0} and an empty table give 2, and {0,
    // 2, 5} gives 6, leaving the gap at 3 and 4 unfilled.
    for (const auto& c : cases) {
        Sql("delete from MemberAssoc");
        for (int id : c.ids) Sql("insert into MemberAssoc (AssocId, AssocDesc) values (?, ?)", {id, QStringLiteral("A%1").arg(id)});
        Load();
        Type(List::Assoc, "O'Hara Ropers");
        ASSERT_TRUE(logic->cmdAdd_Click(List::Assoc));
        EXPECT_EQ(Scalar("select AssocId from MemberAssoc where AssocDesc = 'O''Hara Ropers'").toInt(), c.next);
        EXPECT_EQ(logic->Box(List::Assoc).list.items.back().data, c.next);
    }
    // Only ids above 1 are listed, in id order.
    Sql("insert into MemberAssoc (AssocId, AssocDesc) values (1, 'One')");
    Load();
    EXPECT_EQ(Items(List::Assoc), QStringList({"A2", "A5", "O'Hara Ropers"}));
    EXPECT_EQ(F().txtHomeAssoc, "A0");
}

// Association 2 is used by two events and three ratings, and 3 by nothing. The event "Open" is not
// tied to 2.
class RemoveAssocTest : public NameListsTest {
protected:
    void SetUp() override
    {
        NameListsTest::SetUp();
        Sql("insert into MemberAssoc (AssocId, AssocDesc) values (2, 'Used'), (3, 'Unused')");
        const qint64 show = AddShow();
        for (const char* name : {"Barrels", "Poles"}) Sql("update ShowEvents set EventAssocId = 2 where EventId = ?", {AddEvent(show, name)});
        AddEvent(show, "Open");
        for (int m = 1; m <= 3; ++m)
            Sql("insert into MemberRating (MemberId, AssocId, RatingNumber) values (?, 2, 1)", {AddMember("A", QString::number(m))});
        Load();
    }
    // Events, ratings and association rows that still carry id 2, joined by slashes: "2/3/1" is
    // the untouched start and "0/0/0" a complete removal.
    QString State() { return Column("select count(*) from ShowEvents where EventAssocId = 2").join("") + "/"
                             + Column("select count(*) from MemberRating where AssocId = 2").join("") + "/"
                             + Column("select count(*) from MemberAssoc where AssocId = 2").join(""); }
};

TEST_F(RemoveAssocTest, OneQuestionNamesBothAndYesRemovesAll)
{
    Type(List::Assoc, "Used");
    EXPECT_FALSE(logic->cmdRemove_Click(List::Assoc)); // no answer: No
    EXPECT_EQ(State(), "2/3/1");
    ASSERT_EQ(Ask::ShownLog().size(), 1);
    EXPECT_EQ(Ask::ShownLog()[0].text,
              "There are events that are sanctioned with this Association.  Deleting this Association will reset these events to the "
              "home association.\r\nThere are members with ratings for this Association.  These ratings will be deleted. \r\n"
              "Are you sure? ");
    EXPECT_EQ(Ask::ShownLog()[0].title, "Info");

    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(logic->cmdRemove_Click(List::Assoc));
    EXPECT_EQ(State(), "0/0/0");
    // Deleted events would also give a zero in State, so this checks that both still exist and now
    // point to id 0, the home association.
    EXPECT_EQ(Scalar("select count(*) from ShowEvents where EventAssocId = 0 and EventName in ('Barrels', 'Poles')").toInt(), 2);
    EXPECT_EQ(Items(List::Assoc), QStringList{"Unused"});
}

TEST_F(RemoveAssocTest, AnUnusedAssociationGoesWithoutAQuestion)
{
    Type(List::Assoc, "Unused");
    EXPECT_TRUE(logic->cmdRemove_Click(List::Assoc));
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
    EXPECT_EQ(Items(List::Assoc), QStringList{"Used"});
    EXPECT_EQ(State(), "2/3/1");
}

TEST_F(RemoveAssocTest, ARefusedPartLeavesEverythingAsItWas)
{
    // The refusal hits the association's own row, so the events and ratings must keep their values
    // even if their statements ran first.
    RefuseWrites("MemberAssoc", "delete");
    ExpectSqlFailures();
    Type(List::Assoc, "Used");
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(logic->cmdRemove_Click(List::Assoc));
    EXPECT_EQ(State(), "2/3/1");
    EXPECT_EQ(Items(List::Assoc), QStringList({"Used", "Unused"}));
    EXPECT_EQ(Ask::ShownMessages().size(), 2) << "the question, then why nothing was written";
}

TEST_F(NameListsTest, TheHomeAssociationIsWrittenOnAChange)
{
    // Outer blanks are trimmed, an empty name is stored as one blank, and a missing row 0 is
    // created.
    const struct {
        bool rowThere;
        const char* typed;
        const char* stored;
    } cases[] = {{true, "  Rocky Mountain Ropers ", "Rocky Mountain Ropers"}, {true, "", " "}, {false, "Kid's Club", "Kid's Club"}};
    for (const auto& c : cases) {
        if (!c.rowThere) Sql("delete from MemberAssoc where AssocId = 0");
        // Load fills the home association field, so the typed name has to be set after it.
        Load();
        F().txtHomeAssoc = QLatin1String(c.typed);
        EXPECT_TRUE(logic->txtHomeAssoc_LostFocus()) << c.typed;
        EXPECT_EQ(Column("select AssocDesc from MemberAssoc where AssocId = 0"), QStringList{c.stored});
    }
    EXPECT_FALSE(logic->txtHomeAssoc_LostFocus()) << "no change, no write";
}

} // namespace
