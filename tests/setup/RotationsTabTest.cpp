// The rotations and perfs of the loaded event on the setup page's logic.
#include "SetupFixture.h"

namespace {

// Fixture for the rotation and perf tests. MakeShow stores the show through direct inserts and
// then opens the page, which leaves the first go loaded. Names reads what a grid shows and Stored
// reads what the database holds, so a test can tell a change on screen from a written one.
class RotationsTabTest : public SetupTest {
protected:
    // First go "Heading" with rotations A, B, C and perfs Friday, Saturday; its go 2 with one rotation.
    void MakeShow()
    {
        show = AddShow();
        first = AddEvent(show, QStringLiteral("Heading"));
        go = AddGo(show, first, QStringLiteral("Heading Go 2"), 2);
        int order = 0;
        for (const char* name : {"A", "B", "C"}) {
            ++order;
            // The ids are 10, 20 and 30 while the orders are 1, 2 and 3, so code that takes an id
            // for an order or a row gives a wrong result here.
            AddRotation(first, order * 10, name, order);
        }
        AddRotation(go, 1, "Go 2 Rotation", 1);
        order = 0;
        for (const char* name : {"Friday", "Saturday"}) {
            ++order;
            // Perf ids become 5 and 10. They hang on the first go's id in PerfEventId; the second
            // go gets no perfs of its own.
            Insert(QStringLiteral("EventPerfs"), {{"ShowId", show}, {"PerfEventId", first}, {"PerfId", order * 5}, {"PerfName", name},
                                                  {"PerfCount", 0}, {"PerfOrder", order}});
        }
        // The entry is placed in section 20, which is rotation B. The removal test relies on this
        // when it removes B.
        AddEntryRow(show, first, 1, {{"SectionId", 20}, {"SectionDraw", 1}});
        // The last show has to be stored before Open, because Form_Load picks the show to load
        // from it.
        Module1::SetLastShow(show);
        Open();
    }
    void AddRotation(int event, int id, const char* name, int order)
    {
        Insert(QStringLiteral("EventSections"), {{"ShowId", show}, {"EventId", event}, {"SectionId", id}, {"SectionName", name},
                                                 {"SectionCount", 0}, {"SectionOrder", order}});
    }
    static QStringList Names(const Grid::SpreadSheet& grid)
    {
        QStringList names;
        // Grid rows count from 1 to MaxRows, both included. The same column holds the name in the
        // rotation and the perf grid, so one helper serves both.
        for (int r = 1; r <= grid.MaxRows(); ++r) names << grid.Text(frmSetupLogic::ColContainerName, r);
        return names;
    }
    // Name and count of the stored rotations (or perfs) of an event (or perf group), in their order.
    QStringList Stored(const QString& table, int group)
    {
        // The table name picks the query. For perfs the group is matched against PerfEventId, so
        // callers pass the first go's id even when a later go is loaded.
        const bool perfs = table == QLatin1String("EventPerfs");
        const QString sql = perfs ? QStringLiteral("select PerfName, PerfCount from EventPerfs where ShowId = ? and PerfEventId = ? order by PerfOrder")
                                  : QStringLiteral("select SectionName, SectionCount from EventSections where ShowId = ? and EventId = ? "
                                                   "order by SectionOrder");
        QStringList rows;
        for (Recordset rs = Sql(sql, {show, group}); !rs.Eof(); rs.MoveNext())
            rows << Values::Text(rs.Value(0)) + QLatin1Char('/') + Values::Text(rs.Value(1));
        return rows;
    }

    qint64 show = 0;
    int first = 0, go = 0;
};

} // namespace

TEST_F(RotationsTabTest, TheLastRotationStaysAndAnotherIsRemovedWithItsEventReloaded)
{
    MakeShow();
    // Row 2 of the event list is the second go, as gos are listed under their first go.
    logic->fpSpread1_Click(1, 2); // the go, with one rotation
    ASSERT_EQ(Names(sections), QStringList{"Go 2 Rotation"});
    sections.SetActiveCell(1, 1);
    EXPECT_TRUE(logic->cmdRemoveSection_Click().Skipped);
    ASSERT_EQ(Ask::ShownLog().size(), 1);
    EXPECT_EQ(Ask::ShownLog()[0].text, QStringLiteral("Cannot remove this group.  Events require at least 1 group."));
    EXPECT_EQ(Ask::ShownLog()[0].title, QStringLiteral("Remove Group"));
    // The refusal left the stored row alone too, not just the grid.
    EXPECT_EQ(Stored(QStringLiteral("EventSections"), go), QStringList{"Go 2 Rotation/0"});

    // A new one takes the next id and order; then the old one may go.
    ASSERT_TRUE(logic->cmdAddSection_Click().Ok);
    EXPECT_EQ(Names(sections), (QStringList{"Go 2 Rotation", "Unassigned"}));
    // The tag of column 1 holds the rotation's id. The highest id in this go was 1, so the new one
    // gets 2.
    EXPECT_EQ(sections.TagValue(1, 2), 2);
    sections.SetActiveCell(1, 1);
    // The same click on the same row now succeeds, because two rotations exist and one remains
    // afterwards.
    ASSERT_TRUE(logic->cmdRemoveSection_Click().Ok);
    EXPECT_EQ(Names(sections), QStringList{"Unassigned"});
    EXPECT_EQ(Stored(QStringLiteral("EventSections"), go), QStringList{"Unassigned/0"});
    EXPECT_EQ(F().lblEventId, QString::number(go)); // the same event, loaded again
    // SectionCount is the index of the last rotation, counted from 0, not their number: one
    // rotation left gives 0.
    EXPECT_EQ(logic->Event().SectionCount, 0);

    // On the first go the entry of a removed rotation is in none; the other rotations stay.
    logic->fpSpread1_Click(1, 1);
    // Row 2 is B with id 20, the rotation that holds the entry from MakeShow.
    sections.SetActiveCell(1, 2);
    ASSERT_TRUE(logic->cmdRemoveSection_Click().Ok);
    EXPECT_EQ(Names(sections), (QStringList{"A", "C"}));
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select SectionId from EventDraw where RaceId = ? and EventId = ?"), {show, first})), 0);
}

TEST_F(RotationsTabTest, TheArrowsSwapWithTheNeighbourWithinTheList)
{
    MakeShow();
    // The cases share one loaded event, so each starts from the order the one before it left.
    // Rotations go A B C, then B A C, stay so at the bottom edge, then B C A and finally C B A.
    struct Case {
        int rotationRow, perfRow;
        bool down;
        QStringList rotations, perfs;
    } cases[] = {
        {1, 1, false, {"A", "B", "C"}, {"Friday", "Saturday"}}, // up on the first row
        {1, 1, true, {"B", "A", "C"}, {"Saturday", "Friday"}},
        {3, 2, true, {"B", "A", "C"}, {"Saturday", "Friday"}},  // down on the last row
        {3, 2, false, {"B", "C", "A"}, {"Friday", "Saturday"}},
        {2, 2, false, {"C", "B", "A"}, {"Saturday", "Friday"}},
    };
    for (const Case& c : cases) {
        // The arrow handlers take no row argument and work on the grid's current row, so it is set
        // again before each pair of clicks.
        sections.SetActiveCell(1, c.rotationRow);
        perfs.SetActiveCell(1, c.perfRow);
        if (c.down) {
            logic->cmdSectionDn_Click();
            logic->cmdPerfDn_Click();
        } else {
            logic->cmdSectionUp_Click();
            logic->cmdPerfUp_Click();
        }
        EXPECT_EQ(Names(sections), c.rotations) << c.rotationRow;
        EXPECT_EQ(Names(perfs), c.perfs) << c.perfRow;
    }
    // Stored so, and so after a reload.
    EXPECT_EQ(Stored(QStringLiteral("EventSections"), first), (QStringList{"C/0", "B/0", "A/0"}));
    // Clicking the event's row loads it from the database again, so the perf order seen next is
    // the stored one.
    logic->fpSpread1_Click(1, 1);
    EXPECT_EQ(Names(perfs), (QStringList{"Saturday", "Friday"}));
}

TEST_F(RotationsTabTest, AnEditWritesNameAndCountOnlyWhenTheCountIsAWholeNumber)
{
    MakeShow();
    // The cases build on each other: a refused edit must leave the values of the first case,
    // "O'Brien Slack/12", until the last case replaces them.
    struct Case {
        const char* name;
        const char* count;
        QString stored; // the second row
        const char* shownName;
    } cases[] = {
        {"O'Brien Slack", "12", "O'Brien Slack/12", "O'Brien Slack"}, // stored as typed
        {"Renamed", "abc", "O'Brien Slack/12", "O'Brien Slack"},      // not a number: neither is written
        {"Renamed", "", "O'Brien Slack/12", "O'Brien Slack"},
        {"Renamed", "2.5", "O'Brien Slack/12", "O'Brien Slack"},
        {"Renamed", "0", "Renamed/0", "Renamed"},
    };
    for (const Case& c : cases) {
        for (Grid::SpreadSheet* grid : {&sections, &perfs}) {
            // Name and count are both changed in the grid before the handler runs, so a refused
            // count has a changed name to hold back as well.
            grid->SetText(frmSetupLogic::ColContainerName, 2, QLatin1String(c.name));
            grid->SetText(frmSetupLogic::ColMaxEntries, 2, QLatin1String(c.count));
        }
        // Mode 0 with the change flag set means editing ended with a change. This call reports the
        // count column and the next one the name column, yet both end with name and count stored,
        // so the whole row is written whichever cell was edited.
        logic->fpSections_EditMode(frmSetupLogic::ColMaxEntries, 2, 0, true);
        logic->fpPerfs_EditMode(frmSetupLogic::ColContainerName, 2, 0, true);
        // Index 1 is the second row. If the list were shorter, value gives an empty string and the
        // comparison fails instead of reading past the end.
        EXPECT_EQ(Stored(QStringLiteral("EventSections"), first).value(1), c.stored) << c.count;
        EXPECT_EQ(Stored(QStringLiteral("EventPerfs"), first).value(1), c.stored) << c.count;
        // After a refused count the grid must show the stored name again, not the typed "Renamed".
        EXPECT_EQ(sections.Text(frmSetupLogic::ColContainerName, 2), QLatin1String(c.shownName)) << c.count;
        EXPECT_EQ(perfs.Text(frmSetupLogic::ColContainerName, 2), QLatin1String(c.shownName)) << c.count;
    }
    // The loaded rotation and perf hold the new values, so a later move cannot write old ones back.
    EXPECT_EQ(logic->Event().Section(1)->SectionName, QStringLiteral("Renamed"));
    EXPECT_EQ(logic->Event().Perf(1)->PerfCount, 0);
    // Editing starts, or ends without a change: nothing.
    sections.SetText(frmSetupLogic::ColMaxEntries, 2, QStringLiteral("7"));
    // Mode 1 means editing has just begun, so the 7 in the cell is not yet final and must not be
    // stored.
    EXPECT_TRUE(logic->fpSections_EditMode(frmSetupLogic::ColMaxEntries, 2, 1, true).Skipped);
    EXPECT_TRUE(logic->fpSections_EditMode(frmSetupLogic::ColMaxEntries, 2, 0, false).Skipped);
    EXPECT_EQ(Stored(QStringLiteral("EventSections"), first).value(1), QStringLiteral("Renamed/0"));
}

TEST_F(RotationsTabTest, PerfsBelongToTheFirstGoAndTheLastOneMayGo)
{
    MakeShow();
    logic->fpSpread1_Click(1, 2); // the go shows its first go's perfs
    ASSERT_EQ(Names(perfs), (QStringList{"Friday", "Saturday"}));
    ASSERT_TRUE(logic->cmdAddPerf_Click().Ok);
    EXPECT_EQ(Names(perfs), (QStringList{"Friday", "Saturday", "Unassigned"}));
    // The tag is the perf's id, which follows the highest id and not the row: row 3 gets 11, not
    // 3.
    EXPECT_EQ(perfs.TagValue(1, 3), 11); // after the group's highest id, 10
    logic->fpSpread1_Click(1, 1);
    // The perf added while the second go was loaded appears here too, so it was stored under the
    // first go's id.
    EXPECT_EQ(Names(perfs), (QStringList{"Friday", "Saturday", "Unassigned"}));

    // Row 1 is removed three times, leaving 2, 1 and then 0 rows. Unlike rotations, perfs have no
    // minimum of one.
    for (int left = 2; left >= 0; --left) {
        perfs.SetActiveCell(1, 1);
        ASSERT_TRUE(logic->cmdRemovePerf_Click().Ok);
        EXPECT_EQ(perfs.MaxRows(), left);
    }
    EXPECT_TRUE(Stored(QStringLiteral("EventPerfs"), first).isEmpty());
    // PerfCount is the index of the last perf, so an empty list gives -1.
    EXPECT_EQ(logic->Event().PerfCount, -1);
    EXPECT_TRUE(logic->cmdRemovePerf_Click().Skipped);
    // Nothing clears the log in this test, so neither the three removals nor the skipped fourth
    // one showed a message.
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(RotationsTabTest, TheButtonsActOnlyOnALoadedEventOfTheShow)
{
    MakeShow();
    const qint64 empty = AddShow(QStringLiteral("Empty Show"));
    // The page is opened again so that its show list includes the show just added; Choose looks
    // the id up in that list.
    Open();
    Choose(empty); // no event: the last one is no longer loaded
    sections.SetMaxRows(1);
    // The row carries id 10, which is rotation A of the other show. A handler that trusted the
    // grid without checking for a loaded event would have a row to act on.
    sections.SetTag(1, 1, 10);
    sections.SetActiveCell(1, 1);
    using Handler = ActionResult (frmSetupLogic::*)();
    for (Handler h : {&frmSetupLogic::cmdAddSection_Click, &frmSetupLogic::cmdRemoveSection_Click, &frmSetupLogic::cmdSectionDn_Click,
                      &frmSetupLogic::cmdAddPerf_Click, &frmSetupLogic::cmdRemovePerf_Click, &frmSetupLogic::cmdPerfDn_Click})
        EXPECT_TRUE((logic.get()->*h)().Skipped);
    EXPECT_TRUE(logic->fpSections_EditMode(1, 1, 0, true).Skipped);
    // Three rotations of the first go and one of the second make 4.
    EXPECT_EQ(Count(QStringLiteral("EventSections"), QStringLiteral("ShowId = ?"), {show}), 4);
    EXPECT_EQ(Count(QStringLiteral("EventPerfs"), QStringLiteral("ShowId = ?"), {show}), 2);
    EXPECT_EQ(Count(QStringLiteral("EventSections"), QStringLiteral("ShowId = ?"), {empty}), 0);
}
