/*
 * Tests the rules that decide how entries move on to the next go, as the setup page shows them and
 * writes them to ShowEvents. The tests set a field as the window would, call the matching handler,
 * and read the column back with Stored. Where the number or order of writes matters, LogUpdates
 * installs triggers that record each write in RuleLog, which a final value could not reveal.
 * Prepared values go in before Open and Show, which load them into the page.
 */
#include "SetupFixture.h"

#include "support/ShowDb.h"

using Rule = frmSetupLogic::NextRule;

namespace {

// A first go with one go, shown on the page; writes to chosen rule columns are logged in order.
class NextGoRulesTest : public SetupTest {
protected:
    // Leaves Open to the tests, because most of them change rule columns that the page has to read
    // first.
    void SetUp() override
    {
        SetupTest::SetUp();
        show = AddShow();
        first = AddEvent(show, QStringLiteral("Barrels"));
        go = AddGo(show, first, QStringLiteral("Barrels Go 2"), 5);
        Module1::SetLastShow(show);
    }
    // Loads an event as a click on its name does, which fills the rule fields from its row.
    void Show(int eventId)
    {
        logic->fpSpread1_Click(frmSetupLogic::ColName, events.FindRowByTag(frmSetupLogic::ColName, eventId));
    }
    // Every update naming one of these columns adds its name to RuleLog, in order.
    void LogUpdates(const QStringList& columns)
    {
        // The two databases differ in column types and trigger syntax. Call this once per test:
        // the table and triggers are created without a check for existing ones.
        const bool server = TestDb::OnServer();
        Sql(server ? QStringLiteral("create table RuleLog (Id serial, Name varchar(30))")
                   : QStringLiteral("create table RuleLog (Id integer primary key, Name text)"));
        // A server trigger has to call a function, so one function serves all the columns and
        // receives the column's name as its argument. The file database takes the insert inside
        // the trigger itself.
        if (server)
            Sql(QStringLiteral("create or replace function cv_log_rule() returns trigger language plpgsql as "
                               "$$ begin insert into RuleLog (Name) values (TG_ARGV[0]); return new; end $$"));
        for (const QString& c : columns) {
            // The trigger fires when an update names the column, even if the value stays the same,
            // so needless writes are logged too.
            Sql(server ? QStringLiteral("create trigger log_%1 after update of %1 on ShowEvents for each row "
                                        "execute function cv_log_rule('%1')").arg(c)
                       : QStringLiteral("create trigger log_%1 after update of %1 on ShowEvents begin "
                                        "insert into RuleLog (Name) values ('%1'); end").arg(c));
        }
    }
    QStringList Logged()
    {
        QStringList names;
        Recordset rs = Sql(QStringLiteral("select Name from RuleLog order by Id"));
        for (; !rs.Eof(); rs.MoveNext()) names << Values::Text(rs.Value(0));
        return names;
    }
    // Reads the row of the go, not of the first go. The column is joined into the text because a
    // name cannot be a bound parameter.
    int Stored(const QString& column)
    {
        return Values::ToInt(Scalar(QStringLiteral("select ") + column + QStringLiteral(" from ShowEvents where RaceId = ? and EventId = ?"),
                                    {show, go}));
    }

    qint64 show = 0;
    int first = 0, go = 0;
};

} // namespace

// All, TopN and TopPer exclude one another. Ticking one writes its own column first and then
// clears the other two, including one that was already 0; unticking writes its own column alone
// and leaves all three at 0.
TEST_F(NextGoRulesTest, TheTopGroupWritesEachBoxOnceInItsOrder)
{
    struct Case {
        const char* stored; // the box ticked in the row before the click
        // Pointers to members let one loop set a different box and call a different handler for
        // each case.
        bool SetupFields::*clicked;
        bool ticked;        // the clicked box's state after the click
        ActionResult (frmSetupLogic::*handler)();
        QStringList logged;
        std::vector<int> after; // All, TopN, TopPer
    };
    const Case cases[] = {
        {"EventNextTopN", &SetupFields::chkNextAll, true, &frmSetupLogic::chkNextAll_Change,
         {"EventNextAll", "EventNextTopPer", "EventNextTopN"}, {1, 0, 0}},
        {"EventNextAll", &SetupFields::chkTopN, true, &frmSetupLogic::chkTopN_Change,
         {"EventNextTopN", "EventNextTopPer", "EventNextAll"}, {0, 1, 0}},
        {"EventNextAll", &SetupFields::chkTopPer, true, &frmSetupLogic::chkTopPer_Change,
         {"EventNextTopPer", "EventNextTopN", "EventNextAll"}, {0, 0, 1}},
        {"EventNextAll", &SetupFields::chkNextAll, false, &frmSetupLogic::chkNextAll_Change, {"EventNextAll"}, {0, 0, 0}},
    };
    LogUpdates({"EventNextAll", "EventNextTopN", "EventNextTopPer"});
    for (const Case& c : cases) {
        // Ticks the one box named by the case and clears the other two, so no case inherits the
        // result of the one before.
        for (const char* col : {"EventNextAll", "EventNextTopN", "EventNextTopPer"})
            SetEvent(show, go, col, QLatin1String(col) == QLatin1String(c.stored) ? 1 : 0);
        // Drops what preparing the row has logged, so the log holds the click's writes alone.
        Sql(QStringLiteral("delete from RuleLog"));
        Open();
        Show(go);
        F().*c.clicked = c.ticked; // as the window takes the box
        ASSERT_TRUE((logic.get()->*c.handler)()) << c.stored;
        EXPECT_EQ(Logged(), c.logged) << c.stored;
        EXPECT_EQ((std::vector<int>{Stored("EventNextAll"), Stored("EventNextTopN"), Stored("EventNextTopPer")}), c.after) << c.stored;
        // Just the clicked field was set by hand, so the handler has to clear the other boxes on
        // the page as well as in the row.
        EXPECT_EQ((std::vector<int>{F().chkNextAll, F().chkTopN, F().chkTopPer}), c.after) << c.stored;
    }
}

// These boxes are independent: each rule is tied to one field and one column, and a click writes
// the field's state as 1 or 0.
TEST_F(NextGoRulesTest, EachBoxWritesItsOwnColumn)
{
    const std::tuple<Rule, bool SetupFields::*, const char*> boxes[] = {
        {Rule::Advance, &SetupFields::chkAdvance, "EventNextAutoAdv"}, {Rule::Ok, &SetupFields::chkOk, "EventNextOK"},
        {Rule::Nt, &SetupFields::chkNt, "EventNextNT"},                {Rule::Valid, &SetupFields::chkValid, "EventNextValid"},
        {Rule::ValidEach, &SetupFields::chkValidEach, "EventNextValidEach"},
        {Rule::Handicap, &SetupFields::optHandicap, "EventNextHandicap"},
        {Rule::Stock, &SetupFields::chkStock, "EventNextStock"},       {Rule::Position, &SetupFields::chkPosition, "EventNextPosition"},
        {Rule::Team, &SetupFields::chkEntry, "EventNextTeam"},
    };
    Open();
    Show(go);
    for (const auto& [rule, box, column] : boxes) {
        // Both states are tried, since a single one could match a value the column already had.
        for (bool on : {true, false}) {
            F().*box = on;
            ASSERT_TRUE(logic->NextRule_Click(rule)) << column;
            EXPECT_EQ(Stored(column), on ? 1 : 0) << column;
        }
    }
    // The page reloads what was written.
    F().chkValid = true;
    // The first go is shown in between, which clears the box on the page, so the tick seen at the
    // end must come from the stored row.
    logic->NextRule_Click(Rule::Valid);
    Show(first);
    Show(go);
    EXPECT_TRUE(F().chkValid);
}

TEST_F(NextGoRulesTest, DrawOrderShowsOriginalForUnsetAndWritesOnlyTheSelectedOption)
{
    // Each pair is the stored value and the option shown: 1 to 5 show as they are, while an unset
    // 0 and an unknown 9 both show option 4.
    for (auto [stored, shown] : {std::pair{0, 4}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {9, 4}}) {
        SetEvent(show, go, "EventNextDrawOrder", stored);
        Open();
        Show(go);
        EXPECT_EQ(F().nextDrawOrder, shown) << stored;
    }
    // The log starts after the loop, so the values prepared there are not counted.
    LogUpdates({"EventNextDrawOrder"});
    F().nextDrawOrder = 2;
    // Changing the option reports a click for the one losing the selection too. The field already
    // holds 2, so the call for 4 must write nothing, or it could overwrite the new choice.
    EXPECT_FALSE(logic->NextDrawOrder_Click(4)); // the option that lost the selection
    ASSERT_TRUE(logic->NextDrawOrder_Click(2));
    EXPECT_EQ(Stored("EventNextDrawOrder"), 2);
    EXPECT_EQ(Logged(), QStringList{"EventNextDrawOrder"});
}

TEST_F(NextGoRulesTest, CountBoxWritesAChangedWholeNumberOnly)
{
    SetEvent(show, go, "EventNextNum", 5);
    Open();
    Show(go);
    EXPECT_EQ(F().txtNextNum, QStringLiteral("5"));
    LogUpdates({"EventNextNum"});
    // The last two texts are the stored count itself. 40000 is a whole number as well, so the box
    // also has an upper limit.
    for (const char* text : {"", "abc", "-1", "40000", "5", " 5 "}) {
        F().txtNextNum = QLatin1String(text);
        EXPECT_FALSE(logic->txtNextNum_LostFocus()) << text;
        EXPECT_EQ(F().txtNextNum, QStringLiteral("5")) << text; // the stored count again
    }
    EXPECT_TRUE(Logged().isEmpty());
    F().txtNextNum = QStringLiteral("12");
    ASSERT_TRUE(logic->txtNextNum_LostFocus());
    EXPECT_EQ(Stored("EventNextNum"), 12);
    // The stored count is now 12, so the same text no longer counts as a change and the log keeps
    // its single entry.
    F().txtNextNum = QStringLiteral("12");
    EXPECT_FALSE(logic->txtNextNum_LostFocus());
    EXPECT_EQ(Logged(), QStringList{"EventNextNum"});
}

TEST_F(NextGoRulesTest, AFirstGosRulesShowClearedAndCannotBeWritten)
{
    // Ticks stored on the first go itself, which the page must not show.
    for (const char* col : {"EventNextAutoAdv", "EventNextOK", "EventNextValid", "EventNextAll", "EventNextStock"})
        SetEvent(show, first, col, 1);
    SetEvent(show, first, "EventNextNum", 3);
    Open();
    Show(first);
    const SetupFields& f = F();
    EXPECT_FALSE(f.goRulesEnabled);
    // Nt is the exception among the cleared boxes: it shows ticked for a first go, although its
    // column reads 0 at the end of the test.
    EXPECT_TRUE(f.chkNt);
    for (bool on : {f.chkAdvance, f.chkOk, f.chkValid, f.chkValidEach, f.chkNextAll, f.chkTopN, f.chkTopPer, f.chkStock, f.chkPosition,
                    f.chkEntry})
        EXPECT_FALSE(on);
    // No draw order option is selected, unlike for a later go, where an unset value shows as 4.
    // The count below still shows what is stored.
    EXPECT_EQ(f.nextDrawOrder, 0);
    EXPECT_EQ(f.txtNextNum, QStringLiteral("3"));
    F().chkNt = false;
    EXPECT_FALSE(logic->NextRule_Click(Rule::Nt));
    EXPECT_EQ(Values::ToInt(Scalar("select EventNextNT from ShowEvents where RaceId = ? and EventId = ?", {show, first})), 0);
}

TEST_F(NextGoRulesTest, WithNoEventLoadedNothingIsWritten)
{
    const qint64 empty = AddShow(QStringLiteral("Empty Show"));
    Open();
    // Loads a go before the empty show is chosen, so a handler that kept using the earlier go
    // would write to its row.
    Show(go);
    Choose(empty);
    Ask::ClearScript();
    F().chkOk = true;
    EXPECT_FALSE(logic->NextRule_Click(Rule::Ok));
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"You must create a new event first.  Press the Create New Event Button."});
    // Stored reads the go of the first show, the row a stale selection would have changed.
    EXPECT_EQ(Stored("EventNextOK"), 0);
}
