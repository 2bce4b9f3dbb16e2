// Recording a run: the final time, the row click filling the panel, and OK / N/T storing the run in
// the row, every loaded copy, every sheet and the audit file; refusals write nothing.
#include "RunFixture.h"

#include "model/OtherWorkstation.h"
#include "platform/Clock.h"
#include "platform/WriteTransaction.h"
#include "run/FinalTime.h"
#include "run/RunSheetColours.h"
#include "support/Said.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using L = frmRunRaceLogic;

// The three parts are added first and the sum is then rounded: 15.2346 + 5 is 20.2346 and shows
// 20.235. A handicap of 2 changes that to 22.235 only when the event's flag is set.
TEST(FinalTimeTest, TimerPlusPenaltyPlusHandicapOnlyOnAHandicapEventToThousandths)
{
    // The edge rows fix the rounding and the format. A half goes away from zero on both sides
    // (20.2345 gives 20.235, -1.0005 gives -1.001), and three decimals are shown even for zero.
    struct Case {
        double timer, penalty, handicap;
        bool handicaps;
        const char* shown;
    } cases[] = {
        {15.2346, 5, 0, false, "20.235"}, {15.2346, 5, 2, false, "20.235"}, {15.2346, 5, 2, true, "22.235"},
        {20.2345, 0, 0, false, "20.235"}, {0, 0, 0, false, "0.000"},        {-1.0005, 0, 0, false, "-1.001"},
        {120, 0.5, -0.25, true, "120.250"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinalTime::Text(FinalTime::Of(c.timer, c.penalty, c.handicap, c.handicaps)), c.shown) << c.timer << " " << c.penalty;
}

// One event of two-contestant teams in two rotations and a perf, a rake after every 3, 12 entries
// of which 3 have run.
class RecordRunTest : public RunTest {
protected:
    // The clock and the workstation name are fixed before anything is saved, since both end up in
    // the stored run and in the audit line that the tests compare word for word.
    void SetUp() override
    {
        RunTest::SetUp();
        Clock::Set(QDateTime(QDate(2008, 6, 14), QTime(15, 22, 10)));
        Module1::WorkstationName = QStringLiteral("Office-1");
        Ask::SetScripted(true);
        show = AddShow("Spring Show");
        event = AddEvent(show, "Team Roping", "Time", 2);
        Set(show, event, "EventRakeAfter", 3);
        Set(show, event, "EventLocked", 1);
        AddRotation(show, event, 1, "A", 1, 0, true);
        AddRotation(show, event, 2, "B", 2, 0, true);
        AddPerf(show, event, 1, "Friday", 1, 0, true);
        for (int id = 1; id <= 12; ++id) {
            // Ids 1 to 6 are draws 1 to 6 of rotation A, and ids 7 to 12 are draws 1 to 6 of
            // rotation B. Entry 8 is thus draw 2 in its rotation but draw 8 in the perf and the
            // whole event.
            Columns c{{"DrawNumber", id}, {"SectionId", id <= 6 ? 1 : 2}, {"SectionDraw", id <= 6 ? id : id - 6}, {"PerfId", 1},
                      {"PerfEventId", event}, {"PerfDraw", id}, {"EntryNumber", QString::number(id)}};
            if (id <= 3) c.insert(c.end(), {{"RunStatus", 5}, {"TimeStatus", "OK"}, {"FinalTime", 9.5}, {"TimerTime", 9.5}});
            AddEntry(show, event, id, c, 2);
        }
        // Only the second contestant of entry 8 has a bio, so a panel filled from the first
        // contestant alone would show none.
        Sql("update Members set Bio = 'Ropes from Texas.' where MemberId = "
            "(select MemberId from EventDrawContestants where EventDrawId = 8 and EntryOrder = 2)");
    }
    // The null date replaces the fixed 2008 time, which would otherwise stay set for the tests
    // that run after this one.
    void TearDown() override
    {
        Clock::Set(QDateTime());
        RunTest::TearDown();
    }
    // Opens the show and clicks the event, so what the test wrote with SQL beforehand is in the
    // loaded copies. SQL run after this call changes the database only, which several tests use to
    // make the page's copy stale.
    clsEvent& Load()
    {
        Open(show);
        return Click(event);
    }
    void Show(const QString& sheet) { F().activeSheet = grid.SheetByName(sheet); }
    // Gives the first row of the entry. A team takes two rows here, so its second contestant is at
    // this row plus one.
    int RowOf(const QString& sheet, int id) { return Sheet(sheet).FindRowByTag(L::TagId, id); }
    // The user clicks that entry's row (the second of its rows when asked) on that sheet.
    void ClickEntry(const QString& sheet, int id, int slot = 0)
    {
        // The sheet is made active first because the click handler is given only a column and a
        // row. The pick is a separate step: the handler fills the panel, while OK later checks
        // that the picked row still belongs to the panel's entry.
        Show(sheet);
        const int row = RowOf(sheet, id) + slot;
        Sheet(sheet).PickCell(3, row);
        logic->fpSpread10_Click(3, row);
    }
    // Setting a text does not raise its change event here, so the handlers that work out the final
    // time are called by hand. The defaults put the penalty and the penned count back to zero on
    // each call.
    void Type(const QString& timer, const QString& penalty = "0", const QString& penned = "0")
    {
        F().txtTimerTime = timer;
        logic->txtTimerTime_Change();
        F().txtPenaltyTime = penalty;
        logic->txtPenaltyTime_Change();
        F().txtNoPenned = penned;
    }
    // The stored run as "status time-status final workstation", or one column's text.
    QString Stored(int id, const QString& column = {})
    {
        const QVariantList key{show, event, id};
        // The column text goes straight into the select, so an expression works as well as a name.
        // Tests pass coalesce(RunStatus, 0) to read an entry that has not run as "0", whether it
        // holds null or zero.
        if (!column.isEmpty())
            return Values::Text(Scalar("select " + column + " from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?", key));
        QString run;
        // The final time passes through a number on its way to text, so trailing zeros drop out:
        // an N/T reads "3 N/T 0 Office-1". An entry that is not found gives an empty string.
        Recordset r = Sql("select RunStatus, TimeStatus, FinalTime, UpdateWrkstn from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?",
                          key);
        if (!r.Eof())
            run = QStringList{Values::Text(r.Value(0)), r.Text(1), Values::NumberText(Values::Val(r.Text(2))), r.Text(3)}.join(' ');
        return run;
    }
    QStringList AuditLines()
    {
        QFile f(L::AuditFile());
        // A file that is absent or cannot be opened reads as no lines, so a test expecting a line
        // fails on its comparison.
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
        // Each audit line ends in CR LF, so the split leaves one empty piece after the last line,
        // and that piece is dropped. Text after the last line end would be dropped with it.
        lines.removeLast();
        return lines;
    }

    qint64 show = 0;
    int event = 0;
};

// The same entry is clicked on three sheets, and the draw and the count depend on the sheet. Runs
// 1 to 3 are all in rotation A, so Rotations shows draw 2 and 0 of 6, while All and Perfs show
// draw 8 and 3 of 12.
TEST_F(RecordRunTest, ARowClickFillsThePanelAndTheAnnouncerFromTheSheetsList)
{
    Load();
    struct Case {
        const char* sheet;
        int slot;
        const char* draw;
        const char* lead;
        const char* bio;
    } cases[] = {{"All", 0, "8", "3 entries complete out of 12", "Ropes from Texas.\r\n\r\n"},
                 {"Rotations", 1, "2", "0 entries complete out of 6", "Ropes from Texas.\r\n\r\n"},
                 {"Perfs", 1, "8", "3 entries complete out of 12", "Ropes from Texas.\r\n\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // The panel is made dirty before each click, so the zeros and the empty status checked
        // below must come from the click itself.
        F().txtTimerTime = "12.5";
        F().lblTimeStatus = "OK";
        ClickEntry(c.sheet, 8, c.slot);
        EXPECT_EQ(F().lblDrawNumber, c.draw);
        EXPECT_EQ(F().lblLeadStatus, c.lead);
        EXPECT_EQ(F().lstName, (QStringList{"Rider8, No1", "Rider8, No2"}));
        EXPECT_EQ(F().lblBio, c.bio);
        EXPECT_EQ(F().announcer.lblDrawNumber, c.draw);
        EXPECT_EQ(F().announcer.lstName, F().lstName);
        EXPECT_EQ(F().announcer.lblBio, F().lblBio);
        EXPECT_TRUE(F().announcer.hide);
        // The reset writes zeros without recomputing the final time from them.
        EXPECT_EQ(F().txtTimerTime, "0");
        // A recomputed zero would read "0.000", the three-decimal form that the change handlers
        // give. The plain "0" shows that they did not run.
        EXPECT_EQ(F().lblFinalTime, "0");
        EXPECT_EQ(F().lblTimeStatus, "");
    }
    // A header or a rake row leaves the panel as it is.
    Show("Rotations");
    // With a rake after every 3 entries, the row just above draw 4 of rotation A is a rake row.
    // The assertion below makes sure of that before the row is clicked.
    const int rake = RowOf("Rotations", 4) - 1;
    ASSERT_EQ(Sheet("Rotations").Text(1, rake), "Rake");
    // Row 1 is a header row. Neither row carries an entry, so the panel keeps draw 8 from the last
    // case of the loop above.
    for (int row : {1, rake}) {
        Sheet("Rotations").PickCell(1, row);
        logic->fpSpread10_Click(1, row);
        EXPECT_EQ(F().lblDrawNumber, "8");
    }
}

TEST_F(RecordRunTest, TypedTimesGiveTheFinalTimeAndLettersReadZero)
{
    Load();
    ClickEntry("All", 5);
    Type("15.2346", "5");
    EXPECT_EQ(F().lblFinalTime, "20.235");
    // The timer counts as 0 here, so only the penalty of 5 is left in the sum. This is the display
    // while typing, not a decision to store the run.
    Type("abc", "5");
    EXPECT_EQ(F().lblFinalTime, "5.000");
}

// One save has to reach the database row, three loaded copies, three sheets and the audit file.
// The click is on the team's second row, so the save must find the entry and its first row from
// there.
TEST_F(RecordRunTest, OkOnATeamsSecondRowStoresTheRunEverywhereAndWritesOneAuditLine)
{
    // Auditing is switched on before the load. The load then writes a line of its own, which is
    // why the file is removed before the run is recorded.
    Sql("update ShowConfig set ResultsAudit = 1");
    int checks = 0;
    logic->WindowHost().CheckGoComplete = [&] { ++checks; };
    clsEvent& ev = Load();
    Sheet("Perfs"); // shown before the run: its rows follow the save
    QFile::remove(L::AuditFile()); // the event line of the load aside
    ClickEntry("Rotations", 8, 1);
    Type("15.2346", "5", "1");
    ASSERT_TRUE(logic->cmdRunOk_Click());
    EXPECT_EQ(Stored(8), "5 OK 20.235 Office-1");
    EXPECT_EQ(F().lblLeadStatus, "1 entries complete out of 6") << "the rotation's count follows the save";
    EXPECT_EQ(Stored(8, "UpdateDateTime"), "2008-06-14 15:22:10");
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(F().focus, "cmdNextUp");
    // Lists count from 0, so entry 8 is at index 7 in the event and in the perf. In rotation B it
    // is the second entry, at index 1. The three checks read a different field from each copy.
    EXPECT_EQ(ev.Entry(7)->FinalTime, 20.235);
    EXPECT_EQ(ev.Section(1)->Entry(1)->RunStatus, 5);
    EXPECT_EQ(ev.Perf(0)->Entry(7)->TimeStatus, "OK");
    // The status column differs by sheet, but the final time is in the column just left of it on
    // all three, hence status - 1 below.
    const struct {
        const char* sheet;
        int status;
    } sheets[] = {{"All", L::AllStatus}, {"Rotations", L::RotStatus}, {"Perfs", L::PerfStatus}};
    for (const auto& s : sheets) {
        SCOPED_TRACE(s.sheet);
        Grid::SpreadSheet& sheet = Sheet(s.sheet);
        const int first = RowOf(s.sheet, 8);
        EXPECT_EQ(sheet.Text(s.status, first), "OK");
        EXPECT_EQ(sheet.Text(s.status - 1, first), "20.235");
        // Status and time stand on the team's first row only, while the colour covers both rows.
        // The rows just above and below the team must keep their own colour.
        EXPECT_EQ(sheet.Text(s.status, first + 1), "");
        EXPECT_EQ(sheet.BackColor(2, first), RunSheetColours::kRan);
        EXPECT_EQ(sheet.BackColor(2, first + 1), RunSheetColours::kRan);
        EXPECT_NE(sheet.BackColor(2, first + 2), RunSheetColours::kRan);
        EXPECT_NE(sheet.BackColor(2, first - 1), RunSheetColours::kRan);
    }
    // Comparing with a list of one proves that a single line was written. It keeps the timer as
    // typed, 15.2346, beside the rounded final time of 20.235, and takes its stamp from the fixed
    // clock.
    EXPECT_EQ(AuditLines(), QStringList{QStringLiteral("%1, %2, 8, 15.2346, 1, 0, 5, 20.235, 5, 'OK', '6/14/2008 3:22:10 PM'")
                                            .arg(show)
                                            .arg(event)});
}

// Row numbers noted at load time are wrong once a late entry has been put in above. The save has
// to look for the entry's row again, or the N/T would land on a neighbour.
TEST_F(RecordRunTest, NoTimeStoresStatus3AndTheRunLandsRightAfterALateEntryAbove)
{
    clsEvent& ev = Load();
    // A late entry into rotation A moves rotation B's rows down.
    AddEntry(show, event, 13, {{"LateEntry", 1}, {"EntryNumber", "13"}}, 2);
    clsEntry late;
    late.ShowId = show;
    late.EventId = event;
    late.EventDrawId = 13;
    late.GetEntry();
    ev.Section(0)->AddEntryItem(late);
    // EntryCnt is the index of the last entry, not the number of entries, so after the add it
    // points at the late entry just appended to rotation A.
    logic->AddGridEntry(0, ev.Section(0)->EntryCnt);
    ASSERT_GT(RowOf("Rotations", 9), RowOf("Rotations", 13));
    ClickEntry("All", 9);
    // The late entry was added to the rotation's list alone. The event's own list, which All
    // counts from, still has 12.
    EXPECT_EQ(F().lblLeadStatus, "3 entries complete out of 12");
    // No time was typed after the click, so the timer is the 0 that the click left there. The run
    // is stored with status 3 and a final time of 0.
    ASSERT_TRUE(logic->cmdRunNoTime_Click());
    EXPECT_EQ(Stored(9), "3 N/T 0 Office-1");
    EXPECT_EQ(F().lblLeadStatus, "4 entries complete out of 12") << "an N/T is a run complete";
    const int first = RowOf("Rotations", 9);
    EXPECT_EQ(Sheet("Rotations").Text(L::RotStatus, first), "N/T");
    EXPECT_EQ(Sheet("Rotations").Text(L::RotStatus, first - 1), "");
}

// The page loads first and the other workstation writes afterwards, so the page's copy is out of
// date when OK is pressed. The save must compare with the stored row, not with its own copy, to
// notice the other run.
TEST_F(RecordRunTest, ARunRecordedOnAnotherWorkstationIsReplacedOnlyWhenTheUserSaysYes)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        // The first round leaves 11.1 stored and the second load reads it. The second round
        // therefore writes 12.2, or the stored run would be one the page already knows.
        const double worker = replace ? 12.2 : 11.1;
        Load();
        {
            OtherWorkstation other(DbFile());
            // Each round a run the page has not seen.
            other.Sql("update EventDraw set RunStatus = 5, TimeStatus = 'OK', TimerTime = ?, FinalTime = ?, UpdateWrkstn = 'Office-2' "
                      "where RaceId = ? and EventId = ? and EventDrawId = 5",
                      {worker, worker, show, event});
        }
        int checks = 0;
        logic->WindowHost().CheckGoComplete = [&] { ++checks; };
        ClickEntry("All", 5);
        Type("15.5");
        Ask::ClearScript();
        // In the first round the question gets no scripted answer, and that counts as a refusal.
        if (replace) Ask::PushAnswer(Ask::Answer::Yes);
        EXPECT_EQ(bool(logic->cmdRunOk_Click()), replace);
        ASSERT_EQ(Ask::ShownMessages().size(), 1);
        // The question names the stored run with three decimals, so 11.1 is shown as 11.100.
        EXPECT_EQ(Ask::ShownMessages()[0],
                  QStringLiteral("Draw 5 (Rider5, No1 / Rider5, No2) was recorded on Office-2: OK %1. Replace it?").arg(worker, 0, 'f', 3));
        EXPECT_EQ(Stored(5), replace ? "5 OK 15.5 Office-1" : "5 OK 11.1 Office-2");
        // No shows the stored run.
        EXPECT_EQ(Sheet("All").Text(L::AllFinal, RowOf("All", 5)), replace ? "15.500" : "11.100");
        // The go check follows a run this page saved. Keeping the other workstation's run does not
        // count as one.
        EXPECT_EQ(checks, replace ? 1 : 0);
    }
}

// After each step the number of checks must equal the number of saves so far: 1, 2, 2, 2, 3, 4.
// The hook is set before the load, so a check made by the load would break the count as well.
TEST_F(RecordRunTest, TheGoCheckRunsOnceForEachSavedRunAndNeverAfterARefusal)
{
    int checks = 0;
    logic->WindowHost().CheckGoComplete = [&] { ++checks; };
    Load();
    // Entry 4 comes twice. Recording it again on the same workstation is a normal save, without
    // the question that a run from elsewhere brings, and it has its own go check.
    struct Step {
        const char* name;
        int id;
        const char* penned;
        bool moveAway, noTime, saved;
    } steps[] = {
        {"OK", 4, "0", false, false, true},
        {"N/T", 5, "0", false, true, true},
        {"a bad # Penned", 6, "abc", false, false, false},
        {"a moved selection", 6, "0", true, false, false},
        {"OK again on a recorded entry", 4, "1", false, false, true},
        {"OK", 6, "0", false, false, true},
    };
    int saved = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ClickEntry("All", s.id);
        Type("15.5", "0", s.penned);
        // This picks the row of entry 7 without the click handler, so the panel still shows the
        // entry clicked before.
        if (s.moveAway) Sheet("All").PickCell(3, RowOf("All", 7));
        Ask::ClearScript();
        EXPECT_EQ(bool(s.noTime ? logic->cmdRunNoTime_Click() : logic->cmdRunOk_Click()), s.saved);
        saved += s.saved;
        EXPECT_EQ(checks, saved);
    }
}

// Two ways of losing the selection are tried. In the second the active cell is put on the right
// row, but by the program, and OK still refuses: being on the row is not enough, it must have been
// picked by the user.
TEST_F(RecordRunTest, ASelectionMovedOffThePanelsEntryIsRefusedAndNothingWritten)
{
    struct Case {
        const char* name;
        std::function<void(Grid::SpreadSheet&)> move;
    } cases[] = {
        {"picked another entry without a click", [&](Grid::SpreadSheet& sheet) { sheet.PickCell(3, RowOf("All", 6)); }},
        {"moved by the program", [&](Grid::SpreadSheet& sheet) { sheet.SetActiveCell(3, RowOf("All", 5)); }},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickEntry("All", 5);
        Type("15.5");
        c.move(Sheet("All"));
        Ask::ClearScript();
        EXPECT_FALSE(logic->cmdRunOk_Click());
        EXPECT_EQ(Ask::ShownMessages(),
                  QStringList{"The selected row is not the entry shown in the panel. Click the row of the entry that ran."});
        // Both the panel's entry and the one picked are read back, since a wrong save could have
        // landed on either.
        EXPECT_EQ(Stored(5, "coalesce(RunStatus, 0)"), "0");
        EXPECT_EQ(Stored(6, "coalesce(RunStatus, 0)"), "0");
    }
}

TEST_F(RecordRunTest, TypedTextThatIsNoNumberIsRefused)
{
    Load();
    // The time is valid, so only the penned count can cause the refusal. It has to be a whole
    // number of zero or more: 2.5 is a number and is refused all the same.
    for (const char* penned : {"abc", "-1", "2.5"}) {
        ClickEntry("All", 5);
        Type("15.5", "0", penned);
        Ask::ClearScript();
        EXPECT_FALSE(logic->cmdRunOk_Click()) << penned;
        EXPECT_EQ(Ask::ShownMessages().size(), 1);
        EXPECT_EQ(Stored(5, "coalesce(RunStatus, 0)"), "0");
    }
}

TEST_F(RecordRunTest, ANegativeTimeOrOnePastTheRangeIsRefusedAndNothingWritten)
{
    const QString timerNeeded = "The timer time must be a number from 0 to 99999.999.";
    const QString penaltyNeeded = "The penalty time must be a number from 0 to 99999.999.";
    struct Case {
        const char *timer, *penalty;
        bool noTime;
        QString refusal; // empty: stored
    } cases[] = {
        {"-5", "0", false, timerNeeded},         {"-0.001", "0", true, timerNeeded},
        {"15.5", "-5", false, penaltyNeeded},    {"100000", "0", false, timerNeeded},
        {"1e308", "1e308", false, timerNeeded},  {"15.5", "1e400", false, penaltyNeeded},
        {"inf", "0", true, timerNeeded},         {"nan", "0", false, timerNeeded},
        {"99999.999", "0", false, {}},           {"0", "0", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timer) + " + " + c.penalty);
        // The entry is put back to not run before each load, so a stored case cannot affect the
        // next one or make a refusal look like a save.
        Sql("update EventDraw set RunStatus = 0, TimeStatus = '', FinalTime = 0 where RaceId = ? and EventId = ? and EventDrawId = 5",
            {show, event});
        Load();
        ClickEntry("All", 5);
        Type(c.timer, c.penalty);
        Ask::ClearScript();
        const bool saved = bool(c.noTime ? logic->cmdRunNoTime_Click() : logic->cmdRunOk_Click());
        EXPECT_EQ(saved, c.refusal.isEmpty());
        EXPECT_EQ(Ask::ShownMessages(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        // A refusal must leave three places alone: the stored row, the sheet's status cell and the
        // loaded copy, where entry 5 is at index 4.
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(Stored(5, "coalesce(RunStatus, 0)"), "0");
            EXPECT_EQ(Sheet("All").Text(L::AllStatus, RowOf("All", 5)), "");
            EXPECT_EQ(logic->m_oSEvent().Entry(4)->RunStatus, 0);
        } else {
            EXPECT_EQ(Stored(5, "coalesce(RunStatus, 0)"), c.noTime ? "3" : "5");
        }
    }
}

// The run is stored before the audit line is tried, and a failed line does not undo it. OK still
// reports success and the go check still runs; the user only gets a message.
TEST_F(RecordRunTest, AnAuditFileThatCannotBeWrittenLeavesTheRunStoredAndNamesTheFile)
{
    Sql("update ShowConfig set ResultsAudit = 1");
    Load();
    QFile::remove(L::AuditFile());
    // A folder with the audit file's name cannot be opened for writing, whatever the user's
    // rights. It is made after the load, because the load writes to the file too.
    ASSERT_TRUE(QDir(Folder()).mkdir("ResultsAudit.txt"));
    int checks = 0;
    logic->WindowHost().CheckGoComplete = [&] { ++checks; };
    ClickEntry("All", 5);
    Type("15.5");
    Ask::ClearScript();
    EXPECT_TRUE(logic->cmdRunOk_Click());
    EXPECT_EQ(Stored(5), "5 OK 15.5 Office-1");
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    // Only the start of the message is compared, as its end gives the reason for the failure and
    // that text can vary.
    EXPECT_TRUE(Ask::ShownMessages()[0].startsWith("The run was recorded, but the audit file " + L::AuditFile() + " could not be written: "))
        << Ask::ShownMessages()[0].toStdString();
    EXPECT_EQ(checks, 1);
}

TEST_F(RecordRunTest, AnAppendAfterALastLineCutShortStandsOnALineOfItsOwn)
{
    Sql("update ShowConfig set ResultsAudit = 1");
    Load();
    {
        // Opening for writing alone empties the file, so the line from the load is gone and the
        // content is just one whole line and one without its line end.
        QFile f(L::AuditFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier line\r\n3, 12, 4");
    }
    ClickEntry("All", 5);
    Type("15.5");
    ASSERT_TRUE(logic->cmdRunOk_Click());
    const QStringList lines = AuditLines();
    // The append has to end the cut line first. Without that the new run would be joined to "3,
    // 12, 4" and the file would have two lines instead of three.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_EQ(lines[1], "3, 12, 4");
    EXPECT_TRUE(lines[2].endsWith(", 5, 'OK', '6/14/2008 3:22:10 PM'")) << lines[2].toStdString();
}

// The save must get the write lock before it changes the loaded copy or the sheet. If it changed
// them first, a busy database would leave the page showing a run that is not stored.
TEST_F(RecordRunTest, AWriteLockHeldPastTheBusyWaitChangesNothing)
{
    Load();
    const bool server = TestDb::OnServer();
    // The wait is cut to 50 milliseconds so the refusal comes quickly. The server and the file
    // database each have their own setting for it.
    Sql(server ? QStringLiteral("set lock_timeout = 50") : QStringLiteral("PRAGMA busy_timeout = 50"));
    {
        OtherWorkstation other(DbFile());
        // The other connection holds what a writer needs: on the server the advisory lock under
        // the program's own key, in the file database the write lock that BEGIN IMMEDIATE takes at
        // once.
        other.Sql(server ? QStringLiteral("SELECT pg_advisory_lock(%1)").arg(WriteTransaction::ServerLockKey) : QStringLiteral("BEGIN IMMEDIATE"));
        ExpectSqlFailures();
        int checks = 0;
        logic->WindowHost().CheckGoComplete = [&] { ++checks; };
        ClickEntry("All", 5);
        Type("15.5");
        Ask::ClearScript();
        EXPECT_FALSE(logic->cmdRunOk_Click());
        EXPECT_EQ(Ask::ShownMessages(), QStringList{Said::Busy});
        EXPECT_EQ(checks, 0);
        EXPECT_EQ(Sheet("All").Text(L::AllStatus, RowOf("All", 5)), "");
        EXPECT_EQ(logic->m_oSEvent().Entry(4)->RunStatus, 0);
        // The file database's transaction is ended by hand. On the server an advisory lock of this
        // kind belongs to the session and goes when its connection closes.
        if (!server) other.Sql("ROLLBACK");
    }
    // The row is read after the other connection's block has ended, so the answer does not depend
    // on the lock.
    EXPECT_EQ(Stored(5, "coalesce(RunStatus, 0)"), "0");
}

// Entries 4 to 7 are given one reason each for needing no run: Vet, T/O, a carry-over from the
// source event, and N/T. Entry 8 is OK and is still a place to stop, so from 3 the search on All
// ends at 8.
TEST_F(RecordRunTest, NextUpPassesEntriesThatNeedNoRunOnEachSheet)
{
    const int source = AddEvent(show, "Source", "Time", 2);
    AddEntry(show, source, 20, {{"DrawNumber", 1}}, 2);
    Sql("update EventDraw set TimeStatus = 'Vet' where EventDrawId = 4");
    Sql("update EventDraw set TimeStatus = 'T/O' where EventDrawId = 5");
    // The carry-over has draw number 0 and points to entry 20 of the source event, which is why
    // that event and its entry are made first.
    Sql("update EventDraw set DrawNumber = 0, CarryOver = 20, CarryOverEvent = ? where EventDrawId = 6", {source});
    Load();
    ClickEntry("All", 7);
    ASSERT_TRUE(logic->cmdRunNoTime_Click());
    ClickEntry("All", 8);
    // No time is typed, so the run is stored as OK with a time of 0, which lies within the allowed
    // range.
    ASSERT_TRUE(logic->cmdRunOk_Click());
    struct Case {
        const char* sheet;
        int from, slot;
        int lands; // 0: nothing qualifies, the panel stays
    } cases[] = {
        {"All", 3, 0, 8},       // Vet, T/O, CO and N/T passed; OK is not
        {"All", 3, 1, 8},       // from a team's second row
        {"Rotations", 3, 0, 8}, // over the rotation's header
        {"Perfs", 3, 0, 6},     // no carry-over marker here
        {"All", 12, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " from " + std::to_string(c.from));
        ClickEntry(c.sheet, c.from, c.slot);
        // The row click has just set the announcer's flag, so it is cleared here. If it is set
        // again below, Next Up did it, and after entry 12, where nothing follows, it must stay
        // clear.
        F().announcer.hide = false;
        F().focus.clear();
        logic->cmdNextUp_Click();
        // The focus goes to the timer box even when no entry qualifies and the panel stays where
        // it was.
        EXPECT_EQ(F().focus, "txtTimerTime");
        const int lands = c.lands ? c.lands : c.from;
        EXPECT_EQ(Sheet(c.sheet).TagValue(L::TagId, Sheet(c.sheet).SelectedRow()), lands);
        EXPECT_EQ(F().lstName.value(0), QStringLiteral("Rider%1, No1").arg(lands));
        EXPECT_EQ(F().announcer.hide, c.lands != 0);
        if (c.lands) {
            // The row Next Up lands on has to count as picked by the user. Otherwise OK would
            // refuse the run as a selection moved by the program.
            EXPECT_TRUE(Sheet(c.sheet).Picked());
        }
    }
}

// Entry 2 starts with a final time of 1 that does not fit its parts, 15.2346 + 5. Recalculation
// brings it to 20.235, and the refused rounds must leave the 1.
TEST_F(RecordRunTest, RecalcAllRewritesEveryRunByTheSaveRuleOrNothing)
{
    Sql("update EventDraw set TimerTime = 15.2346, PenaltyTime = 5, FinalTime = 1 where EventDrawId = 2");
    const bool server = TestDb::OnServer();
    struct Case {
        const char* name;
        bool yes, held;
        const char* final2;
    } cases[] = {{"No", false, false, "1"}, {"refused write", true, true, "1"}, {"Yes", true, false, "20.235"}};
    // The order of the cases matters: the two that must change nothing come first, while entry 2
    // still holds its wrong value, and the one that rewrites it comes last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        // Another workstation's run after the load counts too.
        Sql("update EventDraw set RunStatus = 5, TimeStatus = 'OK', TimerTime = 30, PenaltyTime = 1, FinalTime = 2 where EventDrawId = 12");
        Ask::ClearScript();
        if (c.yes) Ask::PushAnswer(Ask::Answer::Yes);
        // The other connection is held by a pointer so that it lasts beyond the block that takes
        // the lock and can be dropped before the values are read back.
        std::unique_ptr<OtherWorkstation> other;
        if (c.held) {
            Sql(server ? QStringLiteral("set lock_timeout = 50") : QStringLiteral("PRAGMA busy_timeout = 50"));
            other = std::make_unique<OtherWorkstation>(DbFile());
            other->Sql(server ? QStringLiteral("SELECT pg_advisory_lock(%1)").arg(WriteTransaction::ServerLockKey)
                              : QStringLiteral("BEGIN IMMEDIATE"));
            ExpectSqlFailures();
        }
        EXPECT_EQ(bool(logic->cmdRecalc_Click()), c.yes && !c.held);
        if (other && !server) other->Sql("ROLLBACK");
        other.reset();
        EXPECT_EQ(Ask::ShownLog().value(0).title, "Recalc Entries");
        EXPECT_EQ(Stored(2, "FinalTime").toDouble(), QString(c.final2).toDouble());
        // Entry 12 was changed after the load, so 30 + 1 = 31 can come only from the stored rows
        // and not from the page's copy. In the rounds without a recalculation its 2 stays.
        EXPECT_EQ(Stored(12, "FinalTime").toDouble(), QString(c.final2) == "1" ? 2.0 : 31.0);
        // Entry 1 already agrees with its parts, so rewriting it gives the same 9.5.
        EXPECT_EQ(Stored(1, "FinalTime").toDouble(), 9.5);
        EXPECT_EQ(Sheet("All").Text(L::AllFinal, RowOf("All", 2)), c.yes && !c.held ? "20.235" : "1.000");
    }
}

TEST_F(RecordRunTest, RecalcAllAddsTheStoredHandicapOnlyOnAHandicapEvent)
{
    Sql("update EventDraw set TimerTime = 15.2346, PenaltyTime = 5, Handicap = 2, FinalTime = 1 where EventDrawId = 2");
    // The second round starts with the 22.235 stored by the first and must come down to 20.235.
    // Each recalculation therefore works from the stored timer, penalty and handicap, not from the
    // old final time.
    for (const auto& [handicaps, final] : {std::pair{1, "22.235"}, std::pair{0, "20.235"}}) {
        SCOPED_TRACE(handicaps);
        // The flag is set before the load, because it is read with the event.
        Set(show, event, "EventHandicaps", handicaps);
        Load();
        Ask::ClearScript();
        Ask::PushAnswer(Ask::Answer::Yes);
        ASSERT_TRUE(logic->cmdRecalc_Click());
        EXPECT_EQ(Stored(2, "FinalTime").toDouble(), QString(final).toDouble());
        EXPECT_EQ(Sheet("All").Text(L::AllFinal, RowOf("All", 2)), final);
        EXPECT_EQ(Stored(1, "FinalTime").toDouble(), 9.5);
    }
}

TEST_F(RecordRunTest, AStockNumberEditOnAllIsStoredIntactAndKeptByEveryCopy)
{
    clsEvent& ev = Load();
    // The edit is made on the team's second row. The number belongs to the entry, so it must also
    // appear on the first row.
    const int row = RowOf("All", 5) + 1;
    Sheet("Perfs"); // shown before the edit: its rows follow it
    Show("Rotations");
    Sheet("Rotations").SetText(L::RotStockNo, RowOf("Rotations", 5), "99");
    // The same edit on Rotations is turned down and stores nothing; the stock number is still
    // empty when it is read below.
    EXPECT_FALSE(logic->fpSpread10_EditMode(L::RotStockNo, RowOf("Rotations", 5), 0, true));
    Show("All");
    // The apostrophe would end a text literal if the number were pasted into the SQL, so it shows
    // that the value arrives whole.
    Sheet("All").SetText(L::AllStockNo, row, "O'Brien's 7");
    EXPECT_FALSE(logic->fpSpread10_EditMode(L::AllStockNo, row, 1, true)); // still editing
    EXPECT_EQ(Stored(5, "coalesce(StockNumber, '')"), "");
    ASSERT_TRUE(logic->fpSpread10_EditMode(L::AllStockNo, row, 0, true));
    EXPECT_EQ(Stored(5, "StockNumber"), "O'Brien's 7");
    EXPECT_EQ(ev.Entry(4)->StockNumber, "O'Brien's 7");
    EXPECT_EQ(ev.Section(0)->Entry(4)->StockNumber, "O'Brien's 7");
    EXPECT_EQ(ev.Perf(0)->Entry(4)->StockNumber, "O'Brien's 7");
    EXPECT_EQ(Sheet("All").Text(L::AllStockNo, row - 1), "O'Brien's 7");
    EXPECT_EQ(Sheet("Perfs").Text(L::PerfStockNo, RowOf("Perfs", 5)), "O'Brien's 7");
}

// The Perfs rows are not read with the event but when the sheet is first shown. What happened in
// between, on this page or elsewhere, must be in them; from then on the sheet is kept up to date
// by the page's own saves.
TEST_F(RecordRunTest, ThePerfsSheetIsReadWhenFirstShownWithWhatWasDoneBefore)
{
    clsEvent& ev = Load();
    const int perfs = grid.SheetByName("Perfs");
    ASSERT_GT(perfs, 0);
    // Before that the sheet exists with its 17 columns set up but has no rows.
    EXPECT_EQ(grid.SheetAt(perfs).MaxRows(), 0);
    EXPECT_EQ(grid.SheetAt(perfs).MaxCols(), 17);
    // A run and a stock number before the sheet is first shown, and a run of another workstation.
    ClickEntry("All", 8);
    Type("15.2346", "5");
    ASSERT_TRUE(logic->cmdRunOk_Click());
    const int row = RowOf("All", 5) + 1;
    Sheet("All").SetText(L::AllStockNo, row, "O'Brien's 7");
    ASSERT_TRUE(logic->fpSpread10_EditMode(L::AllStockNo, row, 0, true));
    // This change goes to the database alone, so the T/O expected below can come only from reading
    // the rows when the sheet is shown.
    Sql("update EventDraw set TimeStatus = 'T/O' where EventDrawId = 9");

    ASSERT_TRUE(logic->fpSpread10_SheetChanged(1, perfs));
    EXPECT_EQ(F().txtPerfName, "Team Roping - Perfs");
    // The count is again the index of the last entry: 12 entries give 11. The header text further
    // down gives the real number, 12.
    EXPECT_EQ(ev.Perf(0)->EntryCnt, 11);
    Grid::SpreadSheet& sheet = grid.SheetAt(perfs);
    const int eight = sheet.FindRowByTag(L::TagId, 8);
    EXPECT_EQ(sheet.Text(L::PerfStatus, eight), "OK");
    EXPECT_EQ(sheet.Text(L::PerfFinal, eight), "20.235");
    EXPECT_EQ(sheet.BackColor(2, eight), RunSheetColours::kRan);
    EXPECT_EQ(sheet.Text(L::PerfStockNo, sheet.FindRowByTag(L::TagId, 5)), "O'Brien's 7");
    EXPECT_EQ(sheet.Text(L::PerfStatus, sheet.FindRowByTag(L::TagId, 9)), "T/O");
    EXPECT_EQ(sheet.Text(6, 1), "Entries Filled: 12  Max Entries: Unlimited");

    // Shown again, nothing is read or added; a run now follows on it as on the other sheets.
    const int rows = sheet.MaxRows();
    // The stored status is changed while the sheet is already filled. The sheet must go on showing
    // T/O, which proves that a second showing does not read again.
    Sql("update EventDraw set TimeStatus = 'VET' where EventDrawId = 9");
    ASSERT_TRUE(logic->fpSpread10_SheetChanged(perfs, 1));
    ASSERT_TRUE(logic->fpSpread10_SheetChanged(1, perfs));
    EXPECT_EQ(sheet.MaxRows(), rows);
    EXPECT_EQ(sheet.Text(L::PerfStatus, sheet.FindRowByTag(L::TagId, 9)), "T/O");
    ClickEntry("All", 10);
    Type("12");
    ASSERT_TRUE(logic->cmdRunOk_Click());
    EXPECT_EQ(sheet.Text(L::PerfFinal, sheet.FindRowByTag(L::TagId, 10)), "12.000");
}

// A failed read of one sheet unloads the whole event, so the user cannot go on working with a part
// of it. Only an empty All sheet is left.
TEST_F(RecordRunTest, APerfsSheetThatCannotBeReadLeavesNoEventLoaded)
{
    Load();
    ExpectSqlFailures();
    // Renaming the contestants table makes the read fail in a way that can be undone. The name is
    // put back before the checks, so the later load works.
    Sql("alter table EventDrawContestants rename to EventDrawContestantsGone");
    const ActionResult shown = logic->fpSpread10_SheetChanged(1, grid.SheetByName("Perfs"));
    Sql("alter table EventDrawContestantsGone rename to EventDrawContestants");
    EXPECT_FALSE(shown);
    EXPECT_EQ(shown.Message, Messages::EventUnread);
    EXPECT_FALSE(logic->EventLoaded());
    EXPECT_EQ(SheetNames(), std::vector<QString>{"All"});
    EXPECT_EQ(Sheet("All").MaxRows(), 0);
    // The failure must also end the loading state and show the spread again, or the page would
    // stay blocked.
    EXPECT_FALSE(F().Loading);
    EXPECT_TRUE(F().fpSpread10Visible);
    // Loaded again, the sheet is read when shown.
    Load();
    EXPECT_TRUE(logic->fpSpread10_SheetChanged(1, grid.SheetByName("Perfs")));
    EXPECT_GT(grid.SheetAt(grid.SheetByName("Perfs")).FindRowByTag(L::TagId, 12), 0);
}

// The cell already holds the typed 99 when the handler runs. A failed write must therefore put the
// stored 12 back in the cell and leave the loaded copy at 12.
TEST_F(RecordRunTest, AStockNumberEditThatCannotBeWrittenShowsTheStoredNumberAgain)
{
    Sql("update EventDraw set StockNumber = '12' where EventDrawId = 5");
    clsEvent& ev = Load();
    const bool server = TestDb::OnServer();
    Sql(server ? QStringLiteral("set lock_timeout = 50") : QStringLiteral("PRAGMA busy_timeout = 50"));
    // This connection holds its lock until the end of the test, so the checks on the cell and the
    // copy are made while the database is still busy.
    OtherWorkstation other(DbFile());
    other.Sql(server ? QStringLiteral("SELECT pg_advisory_lock(%1)").arg(WriteTransaction::ServerLockKey) : QStringLiteral("BEGIN IMMEDIATE"));
    ExpectSqlFailures();
    const int row = RowOf("All", 5);
    Sheet("All").SetText(L::AllStockNo, row, "99");
    Ask::ClearScript();
    EXPECT_FALSE(logic->fpSpread10_EditMode(L::AllStockNo, row, 0, true));
    EXPECT_EQ(Ask::ShownMessages(), QStringList{Said::Busy});
    EXPECT_EQ(Sheet("All").Text(L::AllStockNo, row), "12");
    EXPECT_EQ(ev.Entry(4)->StockNumber, "12");
    if (!server) other.Sql("ROLLBACK");
}

} // namespace
