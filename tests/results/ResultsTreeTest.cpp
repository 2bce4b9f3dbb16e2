// The results window's event tree: events with their gos, rotations and perfs, and which nodes choose.
#include "ResultsWindowFixture.h"

namespace {

// Checks the event tree that Open builds and what a click on its nodes chooses. SetUp stores a
// show with two events, the first with several gos, rotations and perfs and the second with one of
// each. K joins its parts with "*-" into the keys by which nodes are found and name their parents.
// Two tests open the show first and then compare the node list or click in it; the last one only
// parses keys.
class ResultsTreeTest : public ResultsWindowTest {
protected:
    void SetUp() override
    {
        ResultsWindowTest::SetUp();
        show = AddShow();
        a = AddEvent(show, "Barrels");
        b = AddEvent(show, "Poles");
        go1 = AddGo(show, a, "Barrels Go 1");
        go2 = AddGo(show, a, "Barrels Go 2");
        go3 = AddGo(show, b, "Poles Go 1");
        // A go's rotations are stored under the go's own id, just as an event's are under the
        // event's. The second go gets none and so has no Rotations node.
        for (int r = 1; r <= 3; ++r) AddRotation(show, go1, r, QStringLiteral("Go R%1").arg(r), r);
        AddRotation(show, a, 1, "Slack", 1);
        AddRotation(show, a, 2, "Main", 2);
        AddPerf(show, a, 1, "Friday", 1);
        AddPerf(show, a, 2, "Saturday", 2);
        // A single rotation and a single perf: the expected tree has no group or node for either
        // under Poles.
        AddRotation(show, b, 1, "Only", 1);
        AddPerf(show, b, 1, "Sunday", 1);
    }
    QString K(std::initializer_list<QVariant> parts) const
    {
        QStringList texts;
        for (const QVariant& p : parts) texts << p.toString();
        return texts.join("*-");
    }
    qint64 show = 0;
    int a = 0, b = 0, go1 = 0, go2 = 0, go3 = 0;
};

TEST_F(ResultsTreeTest, EventsHoldTheirGosRotationsAndPerfs)
{
    Open(show);
    const QString s = QString::number(show);
    // An event's key ends with its place in the list, 0 for Barrels and 1 for Poles, while a go's
    // ends with its event's name.
    const QString eA = K({"E", s, a, 0}), gosA = K({"Gos", s, a}), g1 = K({"G", s, go1, "Barrels"});
    const QString rotG1 = K({"Rotations", s, go1}), rotA = K({"Rotations", s, a}), perfsA = K({"Perfs", s, a});
    const QString eB = K({"E", s, b, 1}), gosB = K({"Gos", s, b});
    // Parents come before their children and the comparison goes by position, so order counts as
    // well as content. The fields are key, text, parent key, picture and whether the node is open.
    const std::vector<ResultsTreeNode> expected{
        {eA, "Barrels", "", 3, true},
        {gosA, "Gos", eA, 4, false},
        {g1, "Barrels Go 1", gosA, 5, false},
        {rotG1, "Rotations", g1, 4, true},
        {K({"R", s, go1, 1}), "Go R1", rotG1, 5, false},
        {K({"R", s, go1, 2}), "Go R2", rotG1, 5, false},
        {K({"R", s, go1, 3}), "Go R3", rotG1, 5, false},
        {K({"G", s, go2, "Barrels"}), "Barrels Go 2", gosA, 5, false},
        {rotA, "Rotations", eA, 4, true},
        {K({"R", s, a, 1}), "Slack", rotA, 5, false},
        {K({"R", s, a, 2}), "Main", rotA, 5, false},
        {perfsA, "Perfs", eA, 0, true},
        {K({"P", s, a, 1}), "Friday", perfsA, 0, false},
        {K({"P", s, a, 2}), "Saturday", perfsA, 0, false},
        {eB, "Poles", "", 3, true},
        {gosB, "Gos", eB, 4, false},
        {K({"G", s, go3, "Poles"}), "Poles Go 1", gosB, 5, false},
    };
    ASSERT_EQ(F().trvEvents.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ResultsTreeNode& n = F().trvEvents[i];
        EXPECT_EQ(n, expected[i]) << i << ": " << n.key.toStdString() << " " << n.text.toStdString() << " under "
                                  << n.parent.toStdString() << " picture " << n.picture << (n.expanded ? " open" : " closed");
    }
    // The first event is current, yet nothing is chosen until the user clicks.
    EXPECT_EQ(F().trvEventsSelected, eA);
    EXPECT_TRUE(logic->m_sNodeType.isEmpty());
}

TEST_F(ResultsTreeTest, GroupNodesChooseNothingAndAnEventNamedGosIsChosen)
{
    // Renamed before Open, so the tree shows an event with the same text as the group nodes.
    Sql("update ShowEvents set EventName = 'Gos' where RaceId = ? and EventId = ?", {show, b});
    Open(show);
    // A rotation is chosen first, so that the clicks on groups have a choice they must leave
    // alone.
    ASSERT_TRUE(Click("Main").Ok);
    const QString chosenKey = logic->PageState().NodeKey;
    const QString s = QString::number(show);
    for (const QString& group : {K({"Gos", s, a}), K({"Rotations", s, a}), K({"Perfs", s, a}), K({"Rotations", s, go1})}) {
        SCOPED_TRACE(group.toStdString());
        EXPECT_TRUE(logic->trvEvents_NodeClick(group).Skipped);
        EXPECT_EQ(logic->m_sNodeType, "R");
        EXPECT_EQ(logic->PageState().NodeKey, chosenKey);
        EXPECT_EQ(F().fpPpCaptions[2], "Rotation Points");
    }
    EXPECT_TRUE(logic->trvEvents_NodeClick(K({"E", s, b, 1})).Ok);
    EXPECT_EQ(logic->m_sNodeType, "E");
    EXPECT_EQ(F().lblEvent, "Gos");
}

TEST_F(ResultsTreeTest, KeysGiveKindAndIdsWhateverTheEventName)
{
    // The name itself contains the separator, so splitting gives five parts; the kind and both ids
    // come from the first three.
    const ResultsNodeKey k = ResultsNodeKey::Parse("G*-3*-12*-Open*-Barrels");
    EXPECT_EQ(k.kind, "G");
    EXPECT_EQ(k.showId, 3);
    EXPECT_EQ(k.eventId, 12);
    EXPECT_TRUE(k.Chooses());
    // Begins with R like a rotation's key, but the kind is the whole first part, so a group does
    // not pass for a rotation.
    EXPECT_FALSE(ResultsNodeKey::Parse("Rotations*-3*-12").Chooses());
}

} // namespace
