/*
 * Checks how the setup page opens, creates, edits, copies and deletes shows, and how it keeps
 * their fees. A test inserts shows, stores one as the last show and calls Open, which selects it
 * and fills the fields. Edits are made by changing a field or grid cell and then calling the
 * handler for leaving it, after which the stored row is read back. Tests whose expected dates
 * depend on today set the clock before the call that uses it. Refused writes serve as a probe: a
 * handler that tries to write shows a message, and one that skips stays silent.
 */
#include "SetupFixture.h"

#include "core/Catalogue.h"
#include "core/Lookups.h"
#include "platform/Clock.h"

namespace {

// One case for opening the page: which show was stored as the last one and which list index should
// be selected. The name becomes part of the test's name.
struct LastShowCase {
    const char* name;
    int lastShow;        // 1 and 2 are the fixture's shows; 0 none chosen yet
    int selectedIndex;   // -1 for none
};

class SetupOpenTest : public SetupTest, public ::testing::WithParamInterface<LastShowCase> {};

} // namespace

TEST_P(SetupOpenTest, PreselectsTheLastShowWithItsFirstEvent)
{
    const qint64 a = AddShow(QStringLiteral("Spring Show"));
    const qint64 b = AddShow(QStringLiteral("Fall Show"));
    AddEvent(a, QStringLiteral("Barrels"));
    AddEvent(b, QStringLiteral("Poles"));
    // Ropes is added after Poles and so has the higher id. Giving it order 0 below makes it first,
    // which tells sorting by order from sorting by id.
    const int bRopes = AddEvent(b, QStringLiteral("Ropes"));
    SetEvent(b, bRopes, QStringLiteral("EventOrder"), 0); // first in the show's order
    const int last = GetParam().lastShow;
    // 1 and 2 are replaced by the real ids, as these are known only after the inserts. Other
    // values, 0 and 999 in the cases, are stored as they are.
    Module1::SetLastShow(last == 1 ? a : last == 2 ? b : last);

    Open();
    EXPECT_EQ(F().cbxRace.Count(), 2);
    EXPECT_EQ(F().cbxRace.index, GetParam().selectedIndex);
    // With no show chosen yet the list is still filled with both shows, but nothing is selected
    // and no event is loaded.
    if (GetParam().selectedIndex < 0) {
        EXPECT_TRUE(F().lblRaceId.isEmpty());
        EXPECT_EQ(events.MaxRows(), 0);
        EXPECT_FALSE(logic->EventLoaded());
        return;
    }
    const qint64 show = GetParam().selectedIndex == 0 ? a : b;
    EXPECT_EQ(logic->RaceId(), show);
    // In the Missing case 999 was stored; opening the page replaced it with the id of the show it
    // selected.
    EXPECT_EQ(Module1::GetLastShow(), show);
    EXPECT_TRUE(logic->EventLoaded());
    EXPECT_EQ(F().lblEventId, QString::number(show == b ? bRopes : 1));
    EXPECT_EQ(F().cbxEventsText, show == b ? QStringLiteral("Ropes") : QStringLiteral("Barrels"));
}

// An id of 0 selects nothing, while 999, which matches no show, falls back to the first show at
// index 0.
INSTANTIATE_TEST_SUITE_P(Cases, SetupOpenTest,
                         ::testing::Values(LastShowCase{"NoneChosen", 0, -1}, LastShowCase{"Stored", 2, 1},
                                           LastShowCase{"Missing", 999, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupTest, ShowFieldsComeFromTheListAndAStartBackNoOfNullShowsZero)
{
    const qint64 show = AddShow(QStringLiteral("Spring Show"));
    // StartBackNo is not set, so the page has to turn its null into the "0" checked below.
    Sql(QStringLiteral("update Shows set RaceDate = '', RaceLocation = 'Ocala' where RaceId = ?"), {show});
    Clock::Set(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
    Module1::SetLastShow(show);
    Open();
    EXPECT_EQ(F().txtName, QStringLiteral("Spring Show"));
    EXPECT_EQ(F().txtLocation, QStringLiteral("Ocala"));
    EXPECT_EQ(F().dtDate, QDate(2026, 12, 15)); // an empty date shows today
    EXPECT_EQ(F().txtStartBackNo, QStringLiteral("0"));
    EXPECT_EQ(F().cbxCarryOverEvent.Count(), 1); // "None" only: the show has no event
    EXPECT_EQ(F().lblEventId, QStringLiteral("0"));
    // Leaving the date box unchanged writes nothing: the stored date stays empty.
    EXPECT_FALSE(logic->dtDate_LostFocus().Ok);
    // The box displays today in place of the empty date. Writing that back on leaving the box
    // would give the show a date that nobody entered.
    EXPECT_EQ(Values::Text(Scalar(QStringLiteral("select RaceDate from Shows where RaceId = ?"), {show})), QString());
}

TEST_F(SetupTest, CreateShowTwiceGivesTwoShowsTheSecondCurrent)
{
    Clock::Set(QDateTime(QDate(2026, 7, 4), QTime(14, 5, 9)));
    Open();
    ASSERT_TRUE(logic->cmdCreate_Click().Ok);
    // The clock moves on three seconds, which lets the creation time checked below be told from
    // that of the first show.
    Clock::Set(QDateTime(QDate(2026, 7, 4), QTime(14, 5, 12)));
    ASSERT_TRUE(logic->cmdCreate_Click().Ok);

    ASSERT_EQ(F().cbxRace.Count(), 2);
    // The list items carry the show ids as data, so the ids are read from there and not assumed.
    const qint64 first = F().cbxRace.items[0].data, second = F().cbxRace.items[1].data;
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(F().cbxRace.index, 1);
    EXPECT_EQ(logic->RaceId(), second);
    EXPECT_EQ(Module1::GetLastShow(), second);
    EXPECT_EQ(F().txtName, QStringLiteral("New Show"));
    // The date is stored as month/day/year without leading zeros, and the creation time on the
    // 12-hour clock: 14:05:12 becomes 2:05:12 PM.
    EXPECT_EQ(Values::Text(Scalar(QStringLiteral("select RaceDate from Shows where RaceId = ?"), {second})), QStringLiteral("7/4/2026"));
    EXPECT_EQ(Values::Text(Scalar(QStringLiteral("select CreateDate from Shows where RaceId = ?"), {second})),
              QStringLiteral("7/4/2026 2:05:12 PM"));
    // The new show begins with neither events nor fees.
    EXPECT_EQ(events.MaxRows(), 0);
    EXPECT_EQ(fees.MaxRows(), 0);
}

TEST_F(SetupTest, ShowFieldsAreWrittenOnlyWhenChanged)
{
    const qint64 show = AddShow(QStringLiteral("Spring Show"));
    Module1::SetLastShow(show);
    Open();
    // Reads one column straight from the database, so a value that changed on the page alone does
    // not pass.
    auto stored = [&](const char* column) {
        return Values::Text(Scalar(QStringLiteral("select %1 from Shows where RaceId = ?").arg(QLatin1String(column)), {show}));
    };

    // The blanks at both ends must be trimmed, and the apostrophe must reach the database
    // unchanged.
    F().txtName = QStringLiteral("  O'Neil Vaziz ");
    ASSERT_TRUE(logic->txtName_LostFocus().Ok);
    EXPECT_EQ(stored("RaceName"), QStringLiteral("O'Neil Vaziz"));
    // A list item is the show's name and date separated by tabs. Part 0 is the name and part 1 the
    // date, and both must follow an edit without reopening the page.
    EXPECT_EQ(F().cbxRace.Text().section('\t', 0, 0), QStringLiteral("O'Neil Vaziz"));

    F().dtDate = QDate(2008, 7, 4);
    ASSERT_TRUE(logic->dtDate_LostFocus().Ok);
    EXPECT_EQ(stored("RaceDate"), QStringLiteral("7/4/2008"));
    EXPECT_EQ(F().cbxRace.Text().section('\t', 1, 1), QStringLiteral("7/4/2008"));

    F().txtStartBackNo = QStringLiteral("120");
    ASSERT_TRUE(logic->txtStartBackNo_LostFocus().Ok);
    EXPECT_EQ(stored("StartBackNo"), QStringLiteral("120"));
    // Letters, an empty box, a number that is too large and a negative one are refused alike.
    for (const char* bad : {"12x", "", "8000001", "-1"}) {
        F().txtStartBackNo = QLatin1String(bad);
        EXPECT_FALSE(logic->txtStartBackNo_LostFocus().Ok) << bad;
        EXPECT_EQ(F().txtStartBackNo, QStringLiteral("120")) << bad; // the stored number again
    }
    EXPECT_EQ(stored("StartBackNo"), QStringLiteral("120"));

    // Unchanged boxes write nothing: a refused update would say so.
    RefuseWrites(QStringLiteral("Shows"), QStringLiteral("update"));
    // Updates of Shows are refused from here on. Skipped together with an empty message log shows
    // that no update was attempted.
    EXPECT_TRUE(logic->txtLocation_LostFocus().Skipped);
    EXPECT_TRUE(logic->txtName_LostFocus().Skipped);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    ExpectSqlFailures();
    F().txtLocation = QStringLiteral("Ocala");
    // The counterpart: a changed box does attempt the update, so the refusal comes back as a
    // failure with one message.
    EXPECT_FALSE(logic->txtLocation_LostFocus().Ok);
    EXPECT_EQ(Ask::ShownMessages().size(), 1);

    // Reopened, the page shows what was stored.
    AllowWrites(QStringLiteral("Shows"));
    // Open builds a new logic object, so the values below come from the database and not from the
    // old fields.
    Open();
    EXPECT_EQ(F().txtName, QStringLiteral("O'Neil Vaziz"));
    EXPECT_EQ(F().dtDate, QDate(2008, 7, 4));
}

TEST_F(SetupTest, DuplicateShowCopiesTheFirstGosWithTheirSettings)
{
    Clock::Set(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    const qint64 show = AddShow();
    // The last argument sets the number of contestants, which the copy must keep at 2.
    const int a = AddEvent(show, QStringLiteral("Heading"), QStringLiteral("Roping"), 2);
    const int b = AddEvent(show, QStringLiteral("Barrels"));
    // Two gos and an average under Heading. The copy takes over neither them nor their count: it
    // ends with two events, not five.
    AddGo(show, a, QStringLiteral("Heading Go 2"), 3);
    AddGo(show, a, QStringLiteral("Heading Go 3"), 4);
    AddGo(show, a, QStringLiteral("Heading Average"), 5, true);
    SetEvent(show, a, QStringLiteral("EventOrder"), 2);
    SetEvent(show, b, QStringLiteral("EventOrder"), 1); // B stands before A
    SetEvent(show, a, QStringLiteral("EventAmt"), 85.5);
    // The lock and the role amount of 40 below are set so that the copy can be seen to drop them:
    // it is unlocked and its role amount is 0.
    SetEvent(show, a, QStringLiteral("EventLocked"), 1);
    Insert(QStringLiteral("EventRoles"), {{"RaceId", show}, {"EventId", a}, {"Description", "Header"}, {"Amount", 40}});
    AddDivisionRow(show, a, 1, 9999);
    AddBand(show, a, 1, 2.5, 0, 10);
    Insert(QStringLiteral("EventPnP"), {{"RaceId", show}, {"EventId", a}, {"Division", 1}, {"Rank", 1}, {"Payouts", 100}});
    AddEntryRow(show, a, 1);
    Module1::SetLastShow(show);
    Open();

    ASSERT_TRUE(logic->cmdDuplicate_Click().Ok);
    // The page moves to the copy, so RaceId now gives the new show's id.
    const qint64 copy = logic->RaceId();
    ASSERT_NE(copy, show);
    EXPECT_EQ(F().txtName, QStringLiteral("New Show"));
    ASSERT_EQ(events.MaxRows(), 2);
    EXPECT_EQ(events.Text(1, 1), QStringLiteral("Barrels"));
    EXPECT_EQ(events.Text(1, 2), QStringLiteral("Heading"));
    EXPECT_EQ(Count(QStringLiteral("ShowEvents"), QStringLiteral("RaceId = ?"), {copy}), 2);
    // The copied event's id is read from the list and not taken from the original, since nothing
    // promises that the two match.
    const int heading = static_cast<int>(events.TagValue(1, 2));
    // Reads one column of the copied Heading event, using the new show's id and the new event's
    // id.
    auto col = [&](const char* c) {
        return Scalar(QStringLiteral("select %1 from ShowEvents where RaceId = ? and EventId = ?").arg(QLatin1String(c)), {copy, heading});
    };
    EXPECT_DOUBLE_EQ(Values::Val(col("EventAmt")), 85.5);
    EXPECT_EQ(Values::ToInt(col("EventNoOfContestants")), 2);
    EXPECT_FALSE(Values::ToBool(col("EventLocked")));
    // The copy is dated today, in year-month-day form, unlike the month/day/year form of a show's
    // own date.
    EXPECT_EQ(Values::Text(col("EventDate")), QStringLiteral("2026-12-15"));
    EXPECT_EQ(Count(QStringLiteral("EventRoles"), QStringLiteral("RaceId = ? and EventId = ? and Description = 'Header' and Amount = 0"),
                    {copy, heading}),
              1);
    EXPECT_EQ(Count(QStringLiteral("EventDivisions"), QStringLiteral("RaceId = ? and EventId = ?"), {copy, heading}), 1);
    EXPECT_EQ(Count(QStringLiteral("EventHandicaps"), QStringLiteral("RaceId = ? and EventId = ?"), {copy, heading}), 1);
    // One rotation for each of the two copied events, although the source events had none stored.
    EXPECT_EQ(Count(QStringLiteral("EventSections"), QStringLiteral("ShowId = ? and SectionName = 'Unassigned'"), {copy}), 2);
    // Payouts, entries and perfs do not go along. EventPerfs names its show column ShowId where
    // the other two use RaceId, hence the choice in the condition.
    for (const char* table : {"EventPnP", "EventDraw", "EventPerfs"})
        EXPECT_EQ(Count(QLatin1String(table), QLatin1String(table == std::string("EventPerfs") ? "ShowId = ?" : "RaceId = ?"), {copy}), 0)
            << table;
}

TEST_F(SetupTest, DeleteShowRemovesEveryRowOfThatShowAndNoOther)
{
    const qint64 gone = AddShow(QStringLiteral("O'Neil Open"));
    const qint64 kept = AddShow(QStringLiteral("Fall Show"));
    // Kept by design: the printed-cheque log, the stall log and tables keyed by an online-entry download.
    auto keptTable = [](const QString& t) {
        return t == QLatin1String("CheckAudit") || t == QLatin1String("ShowStalls") || t.startsWith(QLatin1String("En"))
            || t.startsWith(QLatin1String("CE")) || t == QLatin1String("STOCKX") || t == QLatin1String("SHOWCONTESTANT");
    };
    std::vector<std::pair<QString, QString>> tables; // table, show column
    // The tables come from the catalogue, so a new table with a RaceId or ShowId column joins this
    // check by itself. If its rows are meant to outlive the show, it has to be named in keptTable.
    for (const auto& t : TableValidate::Catalogue()) {
        if (keptTable(t.name) || t.name.compare(QLatin1String("Shows"), Qt::CaseInsensitive) == 0) continue;
        // A table that has both columns is entered once for each of them.
        for (const auto& c : t.columns)
            if (c.Name.compare(QLatin1String("RaceId"), Qt::CaseInsensitive) == 0 || c.Name.compare(QLatin1String("ShowId"), Qt::CaseInsensitive) == 0)
                tables.emplace_back(t.name, c.Name);
    }
    // Guards against a lookup that finds few or no tables, as the loops below would then pass
    // without checking anything.
    ASSERT_GE(tables.size(), 20u);
    // Puts one row per show into each pair of table and column, with just that column set. After
    // the deletion the counts must be 0 for the deleted show and 1 for the other.
    for (const auto& [table, column] : tables)
        for (qint64 show : {gone, kept}) Insert(table, {{column, show}});
    Module1::SetLastShow(gone);
    Open();

    // The No comes first and must leave the show in place, so that the Yes below still has
    // something to delete.
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_TRUE(logic->cmdDeleteShow_Click().Skipped);
    EXPECT_EQ(Count(QStringLiteral("Shows"), QStringLiteral("RaceId = ?"), {gone}), 1);

    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdDeleteShow_Click().Ok);
    // The question names the show, apostrophe included.
    EXPECT_TRUE(Ask::ShownMessages().last().contains(QStringLiteral("O'Neil Open")));
    for (const auto& [table, column] : tables) {
        EXPECT_EQ(Count(table, column + QStringLiteral(" = ?"), {gone}), 0) << table.toStdString();
        EXPECT_EQ(Count(table, column + QStringLiteral(" = ?"), {kept}), 1) << table.toStdString();
    }
    EXPECT_EQ(Count(QStringLiteral("Shows"), QStringLiteral("RaceId = ?"), {kept}), 1);
    EXPECT_EQ(F().cbxRace.Count(), 1);
    EXPECT_EQ(logic->RaceId(), kept); // the first show left is chosen

    // Deleting the last show leaves the page without a show: nothing can be added under it.
    Ask::PushAnswer(Ask::Answer::Yes);
    // The remaining show was selected by the page after the first deletion, so this click deletes
    // that one.
    ASSERT_TRUE(logic->cmdDeleteShow_Click().Ok);
    EXPECT_EQ(F().cbxRace.Count(), 0);
    EXPECT_TRUE(F().txtName.isEmpty());
    EXPECT_TRUE(F().lblRaceId.isEmpty());
    EXPECT_EQ(events.MaxRows(), 0);
    EXPECT_EQ(fees.MaxRows(), 0);
    EXPECT_TRUE(logic->cmdAddFee_Click().Skipped);
    EXPECT_TRUE(logic->cmdAdd_Click().Skipped);
    // Count needs a condition, and "1 = 1" matches all rows. A fee stored under an empty or zero
    // show id would be found as well.
    EXPECT_EQ(Count(QStringLiteral("ShowFees"), QStringLiteral("1 = 1")), 0);
}

TEST_F(SetupTest, FeesTakeTheNextIdAndWriteOnlyTheEditedColumn)
{
    const qint64 show = AddShow();
    Module1::SetLastShow(show);
    Open();
    // The three fees get ids 1, 2 and 3, all named "New".
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(logic->cmdAddFee_Click().Ok);
    // A current cell the program set, or a No, removes nothing.
    fees.SetActiveCell(1, 2);
    EXPECT_FALSE(logic->cmdRemoveFee_Click().Ok);
    // PickCell stands for a choice by the user. Unlike SetActiveCell above, it lets the removal go
    // on to its question.
    fees.PickCell(1, 2);
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_FALSE(logic->cmdRemoveFee_Click().Ok);
    EXPECT_EQ(Count(QStringLiteral("ShowFees"), QStringLiteral("RaceId = ?"), {show}), 3);
    // The first message is from the attempt without a picked cell, the second is the question
    // answered with No.
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{"Select the fee to remove in the Show Fees list first.", "Remove the show fee \"New\"?"}));
    Ask::ClearScript();
    Ask::PushAnswer(Ask::Answer::Yes);
    // The cell is not picked again, so the choice outlasts the No.
    ASSERT_TRUE(logic->cmdRemoveFee_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Remove the show fee \"New\"?"});
    Ask::ClearScript();
    ASSERT_TRUE(logic->cmdAddFee_Click().Ok);
    ASSERT_EQ(fees.MaxRows(), 3);
    std::vector<qint64> ids;
    for (int r = 1; r <= 3; ++r) ids.push_back(fees.TagValue(1, r));
    // Fee 2 was removed and its id is not used again: the next one follows the highest id left, 3
    // + 1 = 4.
    EXPECT_EQ(ids, (std::vector<qint64>{1, 3, 4}));
    EXPECT_EQ(fees.Text(1, 3), QStringLiteral("New"));

    auto fee = [&](const char* column, int id) {
        return Scalar(QStringLiteral("select %1 from ShowFees where RaceId = ? and FeeId = ?").arg(QLatin1String(column)), {show, id});
    };
    // Row 2 is now the fee with id 3. Name and amount are both changed before either is reported,
    // so the stored amount of 0 after the first call proves that just the reported column is
    // written.
    fees.SetText(1, 2, QStringLiteral("Bob's Stall"));
    fees.SetNumber(2, 2, 25);
    ASSERT_TRUE(logic->fpFees_EditMode(1, 2, 0, true).Ok); // the name only
    EXPECT_EQ(Values::Text(fee("FeeDesc", 3)), QStringLiteral("Bob's Stall"));
    EXPECT_DOUBLE_EQ(Values::Val(fee("FeeAmt", 3)), 0);
    ASSERT_TRUE(logic->fpFees_EditMode(2, 2, 0, true).Ok);
    EXPECT_DOUBLE_EQ(Values::Val(fee("FeeAmt", 3)), 25);

    // Nothing is written for a cell left unchanged, still in edit mode, or with its amount emptied.
    RefuseWrites(QStringLiteral("ShowFees"), QStringLiteral("update"));
    EXPECT_TRUE(logic->fpFees_EditMode(1, 2, 0, false).Skipped);
    EXPECT_TRUE(logic->fpFees_EditMode(1, 2, 1, true).Skipped);
    fees.SetText(2, 2, QString());
    // The call reports the name column, yet the empty amount in the same row is enough to stop the
    // write.
    EXPECT_TRUE(logic->fpFees_EditMode(1, 2, 0, true).Skipped);
    // Updates are refused here, so an attempted write would have left a message.
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());

    // Reloaded, the grid shows the stored fees in the order they were added.
    Open();
    ASSERT_EQ(fees.MaxRows(), 3);
    EXPECT_EQ(fees.Text(1, 2), QStringLiteral("Bob's Stall"));
    // The amount was entered as the number 25 and comes back in currency form.
    EXPECT_EQ(fees.Text(2, 2), QStringLiteral("$25.00"));
}
