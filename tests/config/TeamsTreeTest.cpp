// The teams grid and the event tree.
#include "ConfigFixture.h"

namespace {

using L = frmConfigLogic;

// The two helpers give the same teams from two sides, the table and the grid, as one line of text
// each. Comparing both after an action shows whether screen and database still agree.
class TeamsTreeTest : public ConfigTest {
protected:
    // A team with neither contact nor phone comes out as "1 Alpha||". The four texts go to a
    // single arg call, which fills all the places at once, so a percent sign inside a name could
    // not be taken for another place.
    QString Teams()
    {
        QStringList out;
        for (Recordset rs = Sql("select TeamId, TeamName, ContactName, Phone from Teams order by TeamId"); !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2|%3|%4").arg(rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3));
        return out.join(", ");
    }
    // Grid rows count from 1. The team's id is not visible text but the tag of its name cell, and
    // the rows keep their order on the screen.
    QString Grid()
    {
        QStringList out;
        for (int r = 1; r <= teams.MaxRows(); ++r)
            out << QString::number(teams.TagValue(L::ColTeamName, r)) + ' ' + teams.Text(L::ColTeamName, r);
        return out.join(", ");
    }
};

// The new id is one more than the highest, not the count plus one and not the first gap: ids 1, 2
// and 7 give 8, and an empty table gives 1. The new row goes to the bottom and becomes the active
// one.
TEST_F(TeamsTreeTest, AddRowTakesTheNextTeamId)
{
    const struct {
        std::vector<int> ids;
        int next;
    } cases[] = {{{}, 1}, {{1, 2, 7}, 8}};
    for (const auto& c : cases) {
        Sql("delete from Teams");
        for (int id : c.ids) Sql("insert into Teams (TeamId, TeamName) values (?, ?)", {id, QStringLiteral("T%1").arg(id)});
        Load();
        ASSERT_TRUE(logic->cmdAddRow_Click());
        EXPECT_EQ(teams.MaxRows(), int(c.ids.size()) + 1);
        EXPECT_EQ(teams.TagValue(L::ColTeamName, teams.MaxRows()), c.next);
        EXPECT_EQ(teams.Text(L::ColTeamName, teams.MaxRows()), "Unassigned");
        EXPECT_EQ(teams.ActiveRow(), teams.MaxRows());
        EXPECT_EQ(Scalar("select TeamName from Teams where TeamId = ?", {c.next}).toString(), "Unassigned");
    }
}

TEST_F(TeamsTreeTest, AnEditWritesItsColumnOfItsTeam)
{
    // The ids run against the alphabet, so grid row 1 is team 9 and row 2 is team 4. A write that
    // took the row number, or the order of the ids, for the team would change the wrong one.
    Sql("insert into Teams (TeamId, TeamName, ContactName, Phone) values (4, 'Zeta', '', ''), (9, 'Alpha', '', '')");
    Load();
    EXPECT_EQ(Grid(), "9 Alpha, 4 Zeta") << "by name, each row tagged with its team";
    const struct {
        int col, row;
        const char* text;
        bool changed;
        const char* after;
    } cases[] = {
        {L::ColTeamName, 2, "Zeta's Ropers", true, "4 Zeta's Ropers||, 9 Alpha||"},
        {L::ColContact, 1, "Ann O'Day", true, "4 Zeta's Ropers||, 9 Alpha|Ann O'Day|"},
        {L::ColPhone, 1, "555-0100", true, "4 Zeta's Ropers||, 9 Alpha|Ann O'Day|555-0100"},
        {L::ColPhone, 2, "555-0199", false, "4 Zeta's Ropers||, 9 Alpha|Ann O'Day|555-0100"}, // left without a change
    };
    // The cases build on each other, so each expected text also holds the earlier edits. The text
    // is put in the cell first because the handler gets just the position and the changed flag.
    // With the flag false, "555-0199" stays out of the table.
    for (const auto& c : cases) {
        teams.SetText(c.col, c.row, QLatin1String(c.text));
        logic->fpSpread1_EditMode(c.col, c.row, 0, c.changed);
        EXPECT_EQ(Teams(), c.after) << c.text;
    }
}

// The pick has to be cleared by a removal. After Beta goes, row 2 is Gamma, and a pick still
// standing there would let a second click delete Gamma as well.
TEST_F(TeamsTreeTest, DeleteRowRemovesOnlyThePickedTeam)
{
    Sql("insert into Teams (TeamId, TeamName) values (1, 'Alpha'), (2, 'Beta'), (3, 'Gamma')");
    Load();
    EXPECT_FALSE(logic->cmdDelRow_Click());
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Select the team to delete first."});
    // The pick is made in the contact column to show that the row decides which team goes, not the
    // cell's column.
    teams.PickCell(L::ColContact, 2);
    EXPECT_TRUE(logic->cmdDelRow_Click());
    EXPECT_EQ(Grid(), "1 Alpha, 3 Gamma");
    EXPECT_EQ(Teams(), "1 Alpha||, 3 Gamma||");
    EXPECT_FALSE(logic->cmdDelRow_Click()) << "the removal cleared the pick";
}

TEST_F(TeamsTreeTest, TheTreeHoldsShowsTheirEventsAndEachEventsGos)
{
    const qint64 spring = AddShow("Spring Show");
    const int barrels = AddEvent(spring, "Barrels");
    const int poles = AddEvent(spring, "Poles");
    const int go2 = AddEvent(spring, "Barrels Go 2");
    // EventGoId makes the last added event a go of Barrels. In the tree it must stand right under
    // Barrels and before Poles, although Poles was added earlier.
    Sql("update ShowEvents set EventGoId = ? where EventId = ?", {barrels, go2});
    const qint64 empty = AddShow("Empty Show");
    Load();
    // Builds the key a node should have: a letter, then four numbers for position, show, event and
    // go. If the show had id 5 and Barrels id 12, the key of Barrels would be "S0*-5*-12*-0".
    // Poles has position 1 as the second event of its show.
    const auto key = [](const char* k, qint64 a, qint64 b, qint64 c, qint64 d) {
        return QStringLiteral("%1%2*-%3*-%4*-%5").arg(QLatin1String(k)).arg(a).arg(b).arg(c).arg(d);
    };
    const QString springKey = key("A", 0, spring, 0, 0);
    const QString barrelsKey = key("S", 0, spring, barrels, 0);
    const std::vector<std::tuple<QString, QString, QString, int>> expected{
        {springKey, "Spring Show", "", L::PictureShow},
        {barrelsKey, "Barrels", springKey, L::PictureEvent},
        {key("E", 0, spring, barrels, go2), "Barrels Go 2", barrelsKey, L::PictureEvent},
        {key("S", 1, spring, poles, 0), "Poles", springKey, L::PictureEvent},
        {key("A", 0, empty, 0, 0), "Empty Show", "", L::PictureShow},
    };
    // The size is asserted before the loop because the loop indexes the tree by the expected list
    // and would run past the end of a shorter one.
    ASSERT_EQ(F().TreeView1.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const L::TreeNode& n = F().TreeView1[i];
        EXPECT_EQ(std::tie(n.key, n.text, n.parentKey, n.picture), expected[i]) << n.key.toStdString();
    }
    EXPECT_EQ(F().treeSelected, springKey);
}

} // namespace
