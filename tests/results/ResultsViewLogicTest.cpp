// The run results view's logic: its placement, the hand-over, Calculate on the handed-over event
// and the day's page it shares with the results window.
#include "ResultsWindowFixture.h"

#include "platform/Settings.h"
#include "results/frmResultsViewLogic.h"

#include <QDir>

// Texts in failures as text.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Drives the view's logic without its widgets. A test fills the show, hands an event over, loads
// the form or calculates, and then reads the outcome from the logic's fields and from the HTML
// file they name. The page is read from disk again at each look, so a check sees what was really
// written.
class ResultsViewLogicTest : public ResultsWindowTest {
protected:
    void SetUp() override
    {
        ResultsWindowTest::SetUp();
        // The four placement values are emptied, so a test starts from the default placement
        // unless it stores one of its own.
        for (const char* key : {"RunViewL", "RunViewT", "RunViewW", "RunViewH"}) Settings::Save("FormSize", key, QString());
        show = AddShow("Spring Show");
    }
    QString Stored(const char* key) const { return Settings::Get("FormSize", key); }
    // The view opened on that event, as the run screen opens it.
    void OpenOn(int event, const QString& name = QString())
    {
        // The hand-over has to come before the load, because Form_Load shows the event handed over
        // by then. The ids travel as text, which is why a test can also hand over ones that are no
        // numbers.
        view.HandOver("Spring Show", QString::number(show), QString::number(event), name);
        // The strips are 2160 wide and 600 high, in the units of the stored placement. The result
        // is kept so that a test can assert on it.
        loaded = view.Form_Load({2160, 600});
    }
    QString ViewPage() const
    {
        // Follows the file name the logic holds, not the day's name, so it reads whatever page the
        // view claims to show. A file that cannot be opened gives an empty text, on which the
        // searches for content fail. No text mode is used, so the line ends stay "\r\n" as the
        // helpers below expect.
        QFile f(view.fields.WebBrowser1File);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // The blank before ".htm" belongs to the file name.
    QString DayPage() const { return QDir(Folder()).filePath("Results 7-4-2024 .htm"); }
    // The header captions of the shown page.
    QStringList Captions() const
    {
        QStringList captions;
        // One caption is taken from each line. The pattern is greedy, so it relies on a line
        // holding a single caption cell.
        static const QRegularExpression cell("<font style=color:blue>(.*)</font>");
        for (const QString& line : ViewPage().split("\r\n")) {
            const auto m = cell.match(line);
            if (m.hasMatch()) captions << m.captured(1);
        }
        return captions;
    }
    // The red group and division rows of the shown page.
    QStringList Groups() const
    {
        QStringList groups;
        // Anchored at the line's end, including the blank after the closing tag. The captured text
        // is not trimmed, which is why the division names are expected with their blanks, as in "
        // 1D ".
        static const QRegularExpression row("<font style=color:red>(.*)</font></td></tr> $");
        for (const QString& line : ViewPage().split("\r\n")) {
            const auto m = row.match(line);
            if (m.hasMatch()) groups << m.captured(1);
        }
        return groups;
    }

    qint64 show = 0;
    frmResultsViewLogic view;
    ActionResult loaded = ActionResult::Declined();
};

TEST_F(ResultsViewLogicTest, PlacementFromTheSettingsStore)
{
    const struct {
        const char* name;
        const char *left, *top, *width, *height;
        frmResultsViewLogic::Placement placed;
    } cases[] = {
        {"nothing stored", "", "", "", "", {2163, 603, 13125, 10215}},
        {"at the strips", "2163", "603", "9000", "7000", {2163, 603, 9000, 7000}},
        {"under the strips", "100", "0", "9000", "7000", {2163, 603, 9000, 7000}},
        {"clear of the strips", "5000", "4000.4", "9000.6", "7000", {5000, 4000, 9001, 7000}},
        {"a stored 0 size", "5000", "4000", "0", "0", {5000, 4000, 13125, 10215}},
        {"no number", "abc", "x", "abc", "abc", {2163, 603, 13125, 10215}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<const char*, const char*> stored[] = {{"RunViewL", c.left}, {"RunViewT", c.top}, {"RunViewW", c.width}, {"RunViewH", c.height}};
        for (const auto& [key, value] : stored) Settings::Save("FormSize", key, value);
        // A new logic for each case, so that no placement is carried from one row to the next.
        frmResultsViewLogic fresh;
        fresh.Form_Load({2160, 600});
        EXPECT_EQ(fresh.Placed(), c.placed);
        EXPECT_TRUE(fresh.Placing());
        // Compared as the stored text, so even "abc" must survive an opening that replaced it by
        // the default.
        EXPECT_EQ(Stored("RunViewW"), QString::fromLatin1(c.width)); // opening writes nothing back
    }

    // The store still holds "abc" from the last case. It serves as a marker here: while it is
    // there, nothing has been written.
    frmResultsViewLogic placing;
    placing.Form_Load({2160, 600});
    // A resize that arrives while the form is still being placed must not count as the user's own,
    // or opening would overwrite the stored size.
    placing.Form_Resize(100, 200);
    EXPECT_EQ(Stored("RunViewW"), "abc");
    placing.PlacingDone();
    placing.Form_Resize(9300, 7200);
    EXPECT_EQ(Stored("RunViewW"), "9300");
    EXPECT_EQ(Stored("RunViewH"), "7200");
    // Resizing stores the size alone; the position waits for the unload, which is given the left
    // and top to store.
    EXPECT_EQ(Stored("RunViewL"), "abc");
    placing.Form_Unload(2500, 900);
    EXPECT_EQ(Stored("RunViewL"), "2500");
    EXPECT_EQ(Stored("RunViewT"), "900");
}

TEST_F(ResultsViewLogicTest, OpeningShowsTheHandedOverEventAndLaterHandOversWaitForCalculate)
{
    const int barrels = AddEvent(show, "Barrels");
    AddRun(show, barrels, 1, 15.25);
    const int poles = AddEvent(show, "Poles");
    AddRun(show, poles, 1, 21.5);
    // Both events have a contestant called No1, so the last name is changed for the poles. "Poler,
    // No1" on the page then shows that the rows, and not just the title, come from the second
    // event.
    Sql("update Members set LastName = 'Poler' where MemberId = (select MemberId from EventDrawContestants where EventId = ?)", {poles});

    OpenOn(barrels, "Barrels");
    ASSERT_TRUE(loaded.Ok) << loaded.Message.toStdString();
    EXPECT_EQ(view.fields.WebBrowser1File, DayPage());
    QStringList available;
    for (const ListItem& i : view.fields.lstShowItems.items) available << i.text;
    EXPECT_EQ(available, (QStringList{"Stock", "Points", "AllPoints", "Penalty", "Handicap", "Timer Time", "Earnings", "Membership",
                                      "Position", "Judges Scores", "Status", "Ratings", "Team", "Pick/Draw", "On", "Rot Points",
                                      "Rot Earnings", "Perf Points", "Perf Earnings"}));
    // These are Rank, Draw, Team #, City and State. Final Time and Name are not among them: they
    // stand on the page whatever is chosen, which makes the seven captions expected below.
    EXPECT_EQ(view.fields.lstShowDisplay.Count(), 5);
    EXPECT_FALSE(view.fields.chkUseOn);
    QString page = ViewPage();
    EXPECT_TRUE(page.contains(">Spring Show</div>"));
    EXPECT_TRUE(page.contains(">Barrels</div>"));
    EXPECT_TRUE(page.contains("<td> 15.250</td> "));
    EXPECT_EQ(Captions(), (QStringList{"Rank", "Draw", "Team #", "Final Time", "Name", "City", "State"}));

    // Every page of a day has the same file name, so the name cannot tell a new page from the old
    // one. The version can: it grows when a page is shown and stays when none is.
    const int version = view.fields.WebBrowser1Version;
    // Handing over to an open view changes neither the version nor the file. Only the Calculate
    // that follows takes up the new event.
    view.HandOver("Spring Show", QString::number(show), QString::number(poles), "Poles");
    EXPECT_EQ(view.fields.WebBrowser1Version, version);
    EXPECT_TRUE(ViewPage().contains(">Barrels</div>"));
    ASSERT_TRUE(view.cmdRecalc_Click().Ok);
    EXPECT_GT(view.fields.WebBrowser1Version, version);
    page = ViewPage();
    EXPECT_TRUE(page.contains(">Poles</div>"));
    EXPECT_TRUE(page.contains("Poler, No1"));

    // Ids that are not numbers name no event: no page, the last one stays.
    for (const char* ids : {"x", "0"}) {
        SCOPED_TRACE(ids);
        const int shown = view.fields.WebBrowser1Version;
        // The show's id is the bad one here while the event's id is valid, so one unusable id is
        // enough to stop the page.
        view.HandOver("Spring Show", ids, QString::number(barrels), "Barrels");
        view.cmdRecalc_Click();
        EXPECT_EQ(view.fields.WebBrowser1Version, shown);
        EXPECT_TRUE(ViewPage().contains(">Poles</div>"));
        // The loaded event is emptied even though the page stays, so the format of the poles is
        // not left behind for a later calculation.
        EXPECT_EQ(view.m_oEvent().EventFormat, QString());
    }
}

// The format text picks the layout and its case counts: "4D" gives a page, "4d" gives none, and
// neither does an empty format. Time and Roping share their captions, SCORE and Pen have their own
// result columns, and the division layout names its group "Final Time = 0" where the others say
// "No Time".
TEST_F(ResultsViewLogicTest, TheLayoutIsTheEventsOwnFormat)
{
    const struct {
        const char* format;
        QStringList captions; // empty: no page
        QStringList groups;
    } cases[] = {
        {"Time", {"Final Time", "Name"}, {"No Time", "Disqualified"}},
        {"Roping", {"Final Time", "Name"}, {"No Time", "Disqualified"}},
        {"SCORE", {"Score", "Name"}, {"No Time", "Disqualified"}},
        {"Pen", {"Penned", "Time", "Name"}, {"No Time", "Disqualified"}},
        {"4D", {"Final Time", "Name"}, {"Final Time = 0", "Disqualified"}},
        {"4d", {}, {}},
        {"", {}, {}},
    };
    // Event 0 opens the view without an event, so the columns can be cleared before the first page
    // is made.
    view.HandOver("Spring Show", QString::number(show), "0", QString());
    view.Form_Load({2160, 600});
    while (view.fields.lstShowDisplay.Count() > 0) { // every column moved back
        // Removing shortens the list, so the first item is selected again on each pass until none
        // is left.
        view.fields.lstShowDisplay.index = 0;
        view.cmdRemoveShowDisplay_Click();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // All cases write the same file, so the page of the case before is removed. Otherwise it
        // could pass for a page of this one.
        QFile::remove(DayPage());
        const int shown = view.fields.WebBrowser1Version;
        // The new event has no entries, which leaves only the header and the group rows to
        // compare.
        view.HandOver("Spring Show", QString::number(show), QString::number(AddEvent(show, "Empty", c.format)), QString());
        view.cmdRecalc_Click();
        if (c.captions.isEmpty()) {
            EXPECT_FALSE(QFile::exists(DayPage()));
            EXPECT_EQ(view.fields.WebBrowser1Version, shown);
            continue;
        }
        EXPECT_EQ(view.fields.WebBrowser1File, DayPage());
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(Groups(), c.groups);
        EXPECT_FALSE(ViewPage().contains("<tr> ")); // no entry rows
        // Even a page without entries is written through to its closing tags.
        EXPECT_TRUE(ViewPage().endsWith("</table></body>\r\n"));
    }
}

TEST_F(ResultsViewLogicTest, DivisionPagesReadEveryCalculationsOwnSplits)
{
    const int many = AddEvent(show, "Many", "4D");
    // The first split is 1 and the others are 9999, so no run here can fall behind the second
    // division. The best time is 15.0: 15.7 is 0.7 behind and stays in the 1D, while 17.2 is 2.2
    // behind and goes to the 2D. That is why just two division rows are expected.
    for (int d = 1; d <= 14; ++d) AddDivisionRow(show, many, d, d == 1 ? 1 : 9999);
    AddRun(show, many, 1, 15.0);
    AddRun(show, many, 2, 15.7);
    AddRun(show, many, 3, 17.2);
    const int few = AddEvent(show, "Few", "3D");
    AddDivisionRow(show, few, 1, 0);
    AddRun(show, few, 1, 15.0);

    OpenOn(many);
    ASSERT_TRUE(loaded.Ok) << loaded.Message.toStdString();
    EXPECT_EQ(view.PageState().m_Splits[12], 9999); // fourteen rows: the first twelve are read
    EXPECT_EQ(Groups(), (QStringList{" 1D ", " 2D ", "Final Time = 0", "Disqualified"}));
    view.HandOver("Spring Show", QString::number(show), QString::number(few), "Few");
    ASSERT_TRUE(view.cmdRecalc_Click().Ok);
    // This event stores only its first division row. A split left over from the event before would
    // show here as 9999.
    EXPECT_EQ(view.PageState().m_Splits[2], 0); // not the last event's
    // The number of divisions follows the format "3D", not the single row stored.
    EXPECT_EQ(view.PageState().m_iDivisions, 3);
}

TEST_F(ResultsViewLogicTest, RanksWithItsOwnOnGosChoiceAndShowsNoAveragedTotals)
{
    const int ev = AddEvent(show, "Average");
    Set(show, ev, "EventAverage", 1);
    Set(show, ev, "EventHandicaps", 1);
    // The two entries are set against each other: entry 1 is slower, 20.0 against 10.0, but has
    // the higher on-go number, 2 against 1. The order therefore tells which rule ranked them.
    AddEntry(show, ev, 1, {{"FinalTime", 20.0}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"OnNum", 2}, {"AllFinalTime", 40.0}});
    AddEntry(show, ev, 2, {{"FinalTime", 10.0}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"OnNum", 1}, {"AllFinalTime", 30.0}});
    OpenOn(ev);
    auto order = [&] {
        std::vector<int> ids;
        for (const ResultEntry& e : view.PageState().m_Results) ids.push_back(e.EventDrawId);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{2, 1})); // unchecked: this event's times alone, averaged or not
    // The stored totals of 40 and 30 must not reach the results, although the event is marked as
    // averaged.
    for (const ResultEntry& e : view.PageState().m_Results) EXPECT_EQ(e.AllFinalTime, 0);
    EXPECT_FALSE(Captions().contains("Handicap Applied"));
    EXPECT_FALSE(Captions().contains("Total Final Time"));
    view.fields.chkUseOn = true;
    ASSERT_TRUE(view.cmdRecalc_Click().Ok);
    // With the box checked the on-go number comes before the time, so entry 1 leads in spite of
    // its slower run.
    EXPECT_EQ(order(), (std::vector<int>{1, 2}));
    // The rank is also written back to the entry's row in the database, not just shown on the
    // page.
    EXPECT_EQ(Scalar("select Rank1 from EventDraw where EventId = ? and EventDrawId = 1", {ev}).toInt(), 1);
}

TEST_F(ResultsViewLogicTest, ACarriedOverRunAndAnEntryWithoutContestants)
{
    const int source = AddEvent(show, "Source");
    AddEntry(show, source, 4, {{"FinalTime", 0}, {"TimerTime", 0}, {"TimeStatus", "N/T"}, {"RunStatus", 3}});
    const int ev = AddEvent(show, "Copies");
    // The entry has no result of its own. It names entry 4 of the source event, and the
    // calculation is to fetch the run from there.
    AddEntry(show, ev, 1, {{"CarryOver", 4}, {"CarryOverEvent", source}});
    // AddEntryRow stores the entry's row without contestants, unlike the entries made with
    // AddEntry.
    AddEntryRow(show, ev, 2, {{"FinalTime", 15.0}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"DisplayOrder", 2}});
    view.HandOver("Spring Show", QString::number(show), QString::number(ev), "Copies");
    view.Form_Load({2160, 600});
    for (const char* item : {"Status", "Earnings", "Points"}) {
        // The columns are added as Status, Earnings, Points, yet the page keeps its own order:
        // Earnings, Points, Status, as the cells compared below show.
        view.fields.lstShowItems.index = view.fields.lstShowItems.FindText(item);
        view.cmdAddShowItems_Click();
    }
    ASSERT_TRUE(view.cmdRecalc_Click().Ok);
    // Read from the database after Calculate: the run is copied into the carrying entry's own row
    // and not merely shown.
    Recordset copy = Sql("select RunStatus, TimeStatus from EventDraw where EventId = ? and EventDrawId = 1", {ev});
    EXPECT_EQ(Values::ToInt(copy.Value(0)), 3); // the source's own run status
    EXPECT_EQ(Values::Text(copy.Value(1)), "N/T");
    const QString page = ViewPage();
    EXPECT_TRUE(page.contains("<td style=text-align:center> N/T</td> "));
    EXPECT_FALSE(page.contains("CO"));
    // The entry without contestants: one row, its numbers 0 and 0.000.
    const QStringList lines = page.split("\r\n");
    // The second entry is found by its time, the only 15.000. A missing line would give -1 and the
    // offsets below would then read other cells, so the test stops here.
    const int row = lines.indexOf("<td> 15.000</td> ");
    ASSERT_GT(row, 0);
    EXPECT_EQ(lines.value(row + 1), "<td> </td> "); // no name, not ", "
    // After the name, city and state.
    EXPECT_EQ(lines.mid(row + 4, 4), (QStringList{"<td style=text-align:right> 0.000</td> ", "<td style=text-align:center> 0</td> ",
                                                  "<td>&nbsp</td> ", "</tr>"}));
    // A further contestant's row would open with "<tr> ", with a blank at the end.
    EXPECT_FALSE(lines.value(row + 8).startsWith("<tr> "));
}

TEST_F(ResultsViewLogicTest, TheDaysPageIsSharedWithTheResultsWindow)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 15.25);
    OpenOn(ev);
    ASSERT_TRUE(ViewPage().contains("<td> 15.250</td> "));
    // The results window now opens on the same show and writes its page after the view's. Both use
    // the day's file name, so the later page replaces the earlier one instead of standing beside
    // it.
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    EXPECT_EQ(F().WebBrowser1File, view.fields.WebBrowser1File);
    EXPECT_EQ(QDir(Folder()).entryList({"Results *"}, QDir::Files), QStringList{"Results 7-4-2024 .htm"});
    EXPECT_TRUE(ViewPage().contains("width=\"80em\"> 15.250</td>")); // the window's rows now
}

TEST_F(ResultsViewLogicTest, APageThatCannotBeWrittenIsToldAndTheLastOneStays)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 15.25);
    OpenOn(ev);
    const QString before = ViewPage();
    const int version = view.fields.WebBrowser1Version;
    // The folder "gone" is not created, so the page has nowhere to go and the write fails.
    Module1::OutputPath = QDir(Folder()).filePath("gone");
    const ActionResult failed = view.cmdRecalc_Click();
    EXPECT_FALSE(failed.Ok);
    EXPECT_TRUE(failed.Message.contains("could not be written")) << failed.Message.toStdString();
    // The version and the file must both stay, so that the browser goes on showing the page that
    // was last written.
    EXPECT_EQ(view.fields.WebBrowser1Version, version);
    EXPECT_EQ(ViewPage(), before);
}

} // namespace
