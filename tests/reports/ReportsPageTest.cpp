/*
 * Checks the standings side of the reports page: what its lists hold after loading, how the column
 * chooser and the top-N box change them, and how standings are calculated and exported. The tests
 * write rows and settings first, then load a page and call its handlers as the window would.
 * Settings such as the last show and the season start have to be in place before Form_Load,
 * because the lists and their first selections are made there. Export depends on an earlier
 * calculation, whose document it writes as a web page or a workbook.
 */
#include "StandingsFixture.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "reports/frmReportsLogic.h"

#include <QDir>

namespace {
QStringList Texts(const Choice& c)
{
    QStringList out;
    for (const ListItem& i : c.items) out << i.text;
    return out;
}
} // namespace

class ReportsPage : public StandingsDb {};

TEST_F(ReportsPage, AnEmptyDatabaseGivesOnlyTheFixedEntries)
{
    Sql("delete from Shows");
    Sql("delete from Members");
    frmReportsLogic page;
    page.Form_Load();
    const auto& f = page.fields;
    EXPECT_EQ(Texts(f.cbxStandRace), QStringList{"All"});
    EXPECT_EQ(f.cbxStandRace.index, 0);
    // The year and fee show lists have no fixed entry such as "All", so without data they are
    // empty and nothing can be selected in the year list.
    EXPECT_EQ(f.cbxStandYear.Count(), 0);
    EXPECT_EQ(f.cbxStandYear.index, -1);
    EXPECT_EQ(Texts(f.cbxStandCategory), (QStringList{"All", "Aggregate of all classes"}));
    EXPECT_EQ(f.cbxStandCategory.index, 0);
    EXPECT_EQ(f.cbxShows2.Count(), 0);
    EXPECT_EQ(f.cbxStandAssoc.Text(), "Home Assoc"); // the home association, id 0, first
    EXPECT_EQ(f.cbxStandState.index, -1);
}

TEST_F(ReportsPage, ListsAndTheLastShow)
{
    // Ann's position is stored with blanks around it and Bob's is empty. The position list must
    // show "Header" trimmed and no entry for Bob.
    const int e = AddClassEvent(spring, "Barrels", "Open", "2024-04-01 00:00:00");
    AddRun(spring, e, ann, "  Header ", 1, 1);
    AddRun(spring, e, bob, "", 1, 1);
    AddRating(ann, 0, "1", "Pro", 2.5, "Header");
    struct Case {
        qint64 last;
        // A last show that is not in the database, 999 or 0, falls back to "All" for the
        // standings. The fee list has no such entry and takes its first show.
        QString race, fees;
    } cases[] = {{summer, "Summer Show", "Summer Show"}, {999, "All", "Spring Show"}, {0, "All", "Spring Show"}};
    for (const Case& c : cases) {
        Module1::SetLastShow(c.last);
        // A new page is made for each case because the last show is applied while the page loads.
        frmReportsLogic page;
        page.Form_Load();
        EXPECT_EQ(page.fields.cbxStandRace.Text(), c.race) << c.last;
        EXPECT_EQ(page.fields.cbxShows2.Text(), c.fees) << c.last;
    }
    frmReportsLogic page;
    page.Form_Load();
    const auto& f = page.fields;
    EXPECT_EQ(Texts(f.cbxPosition), (QStringList{"All", "Header"}));
    EXPECT_EQ(Texts(f.cbxStandRating), (QStringList{"All", "2.5"}));
    EXPECT_EQ(Texts(f.cbxStandDivision), (QStringList{"All", "Pro"}));
    EXPECT_EQ(Texts(f.cbxStandAssoc), (QStringList{"Home Assoc", "Pro Rodeo"}));
    EXPECT_EQ(Texts(f.cbxTeamRace), (QStringList{"Spring Show", "Summer Show", "Fall Show"}));
    // No team show is chosen yet, so the team list has its fixed entry alone.
    EXPECT_EQ(Texts(f.cbxTeam), QStringList{"All"});
}

TEST_F(ReportsPage, SeasonYearsFollowTheSeasonStart)
{
    struct Case {
        int month, day;
        QStringList dates, years;
    } cases[] = {
        {2, 1, {"2023-03-15 00:00:00", "2024-01-10 00:00:00", "2024-06-20 00:00:00"}, {"2023", "2024"}},
        {3, 15, {"2024-03-10 00:00:00", "2024-03-15 00:00:00"}, {"2023", "2024"}},
    };
    for (const Case& c : cases) {
        Sql("delete from ShowEvents");
        // The date also serves as the event's name, which gives each event of a case a different
        // one.
        for (const QString& d : c.dates) AddClassEvent(spring, d, "Open", d);
        Module1::StartMonth = c.month;
        Module1::StartDay = c.day;
        frmReportsLogic page;
        page.Form_Load();
        EXPECT_EQ(Texts(page.fields.cbxStandYear), c.years) << c.month << "/" << c.day;
        EXPECT_EQ(page.fields.cbxStandYear.index, 0);
    }
}

TEST_F(ReportsPage, TheDisplayChooserKeepsName)
{
    frmReportsLogic page;
    page.Form_Load();
    auto& f = page.fields;
    f.lstDisplay.index = 0;
    // "Name" is selected and still stays, since the chooser refuses to remove it.
    page.cmdRemoveDisplay_Click();
    EXPECT_EQ(Texts(f.lstDisplay), QStringList{"Name"});
    f.lstSource.index = 0;
    page.cmdAddDisplay_Click();
    EXPECT_EQ(Texts(f.lstDisplay), (QStringList{"Name", "City"}));
    f.lstDisplay.index = 1;
    page.cmdRemoveDisplay_Click();
    // A removed column goes to the end of the source list and not back to its old place at the
    // top.
    EXPECT_EQ(Texts(f.lstSource), (QStringList{"State", "Member #", "Points", "Position", "Earnings", "Rating", "AllPoints", "City"}));
    page.cmdAddDisplay_Click(); // nothing selected
    // Had the selection from the first add survived, this second add would have moved "State"
    // across.
    EXPECT_EQ(Texts(f.lstDisplay), QStringList{"Name"});
}

TEST_F(ReportsPage, TypingTopNSwitchesTheModeAndRebuildsTheClassesOnce)
{
    AddClassEvent(spring, "Barrels", "Open", "2024-04-01 00:00:00");
    AddClassEvent(spring, "Poles", "Youth", "2024-04-01 00:00:00");
    frmReportsLogic page;
    page.Form_Load();
    auto& f = page.fields;
    struct Step {
        const char* text;
        QStringList classes;
        bool earningsOn;
        Standings::Sort sort;
        int builds;
    } steps[] = {
        {"1", {"Open", "Youth"}, false, Standings::Sort::Points, 1},
        {"12", {"Open", "Youth"}, false, Standings::Sort::Points, 1},
        {"", {"All", "Aggregate of all classes", "Open", "Youth"}, true, Standings::Sort::AllPoints, 2},
    };
    for (const Step& s : steps) {
        f.txtTopn = s.text;
        // Assigning the text runs no handler, so the change is reported by hand after each step.
        page.txtTopn_Change();
        EXPECT_EQ(Texts(f.cbxStandCategory), s.classes) << s.text;
        EXPECT_EQ(f.cbxStandCategory.index, 0) << s.text;
        EXPECT_EQ(f.mode.earningsNoEnabled, s.earningsOn) << s.text;
        EXPECT_EQ(f.mode.filtersEnabled, s.earningsOn) << s.text;
        EXPECT_EQ(f.sort, s.sort) << s.text;
        EXPECT_EQ(page.ClassListBuilds(), s.builds) << s.text;
    }
}

TEST_F(ReportsPage, CalculateThenExport)
{
    Clock::Set(QDateTime(QDate(2024, 3, 14), QTime(9, 0)));
    const int e = AddClassEvent(spring, "Barrels", "Open", "2024-04-01 00:00:00");
    // The 120 riders serve two ends: the report runs over more than one page, and enough rows are
    // copied for the working caption to turn.
    for (int i = 0; i < 120; ++i) AddRun(spring, e, AddMember(QString("M%1").arg(i), "Rider"), "", i, i);
    Module1::OutputPath = Folder();
    std::vector<QString> counts, captions;
    // The first callback collects the working captions and the second the export counts, so their
    // order can be checked afterwards; the third is left empty.
    frmReportsLogic page({[&](const QString& t) { captions.push_back(t); }, [&](const QString& t) { counts.push_back(t); }, {}});
    page.Form_Load();
    Ask::SetScripted(true);

    EXPECT_FALSE(page.cmdExport_Click().Ok); // nothing calculated yet
    EXPECT_TRUE(Ask::ShownMessages().last().startsWith("There are no standings to export"));
    EXPECT_FALSE(QFile::exists(Folder() + "/Standings.html"));

    ASSERT_TRUE(page.cmdEventStandings_Click().Ok);
    ASSERT_TRUE(page.Pages());
    const int pages = page.Pages()->Pages();
    // With a single page the first and the last export count would be the same text.
    ASSERT_GT(pages, 1);
    // The caption turns while rows are copied and is gone once the report is made.
    ASSERT_GE(captions.size(), 3u);
    EXPECT_EQ(captions.front(), "Working.  Please Wait...");
    // The last caption is the empty one that clears the label, so the final working caption is
    // second from the end. The size check above keeps this index in range.
    EXPECT_EQ(captions[captions.size() - 2], "Working.  Please Wait...\\"); // 120 rows: the last is the 120th
    EXPECT_EQ(captions.back(), "");
    EXPECT_EQ(page.fields.lblWorking, "");
    const QString book = QDir(Folder()).filePath("Standings.xlsx");
    for (bool excel : {false, true}) {
        // The captions and opened files of the first round would otherwise be counted in the
        // second.
        counts.clear();
        Desktop::ClearOpened();
        page.fields.optExcel = excel;
        ASSERT_TRUE(page.cmdExport_Click().Ok);
        // The workbook is opened as the draw's is; the page is not.
        EXPECT_EQ(Desktop::Opened(), excel ? QStringList{book} : QStringList{});
        // One caption for each page and one for the end. With 3 pages that makes 4, and index 2
        // holds " Exporting 3 of 3".
        ASSERT_EQ(int(counts.size()), pages + 1);
        EXPECT_EQ(counts.front(), QString(" Exporting 1 of %1").arg(pages));
        // QString::arg replaces each occurrence of the same marker, so one argument fills both
        // places.
        EXPECT_EQ(counts[std::size_t(pages - 1)], QString(" Exporting %1 of %1").arg(pages));
        EXPECT_EQ(counts.back(), "Complete.");
    }
    // The web page was written in the first round of the loop and is read only now.
    QFile html(Folder() + "/Standings.html");
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.contains("Printed on: 3/14/2024"));
    EXPECT_TRUE(text.contains("Standings on 3/14/2024"));
    EXPECT_TRUE(QFile::exists(Folder() + "/Standings.xlsx"));
    // Without a program for it the user is told where it went.
    Desktop::SetOpens(false);
    // The workbook is still the chosen format from the loop's last round. A missing program does
    // not make the export fail, as the file has been written.
    ASSERT_TRUE(page.cmdExport_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages().last(),
              "No spreadsheet program is installed. The workbook was saved as " + QDir::toNativeSeparators(book));
    Desktop::SetOpens(true);

    // The folder does not exist, so the file can't be created and the export has to fail.
    Module1::OutputPath = Folder() + "/missing";
    // The export before this one left "Complete." in the label, which has to go before the check
    // below can mean something.
    page.fields.lblExpCnt.clear();
    EXPECT_FALSE(page.cmdExport_Click().Ok);
    EXPECT_NE(page.fields.lblExpCnt, "Complete.");
    EXPECT_FALSE(Ask::ShownMessages().last().isEmpty());
    Clock::Set({});
}

TEST_F(ReportsPage, AFailedCalculationClearsTheReport)
{
    AddClassEvent(spring, "Barrels", "Open", "2024-04-01 00:00:00");
    frmReportsLogic page;
    page.Form_Load();
    Ask::SetScripted(true);
    // A first, successful calculation makes a document, so that its absence after the failure
    // shows it was dropped.
    ASSERT_TRUE(page.cmdEventStandings_Click().Ok);
    ASSERT_TRUE(page.Pages());
    ExpectSqlFailures();
    Sql("drop table MemberRating");
    // The event gets a draw and a contestant with one point, so the second calculation has a row
    // to work on while the rating table is gone.
    Sql("insert into EventDraw (RaceId, EventId, EventDrawId) values (?, 1, 90)", {spring});
    Sql("insert into EventDrawContestants (RaceId, EventId, EventDrawId, MemberId, Points) values (?, 1, 90, ?, 1)", {spring, ann});
    EXPECT_FALSE(page.cmdEventStandings_Click().Ok);
    // Old standings are not kept after a failure, so the page can't show them as the result of the
    // new calculation.
    EXPECT_FALSE(page.Pages());
    EXPECT_TRUE(Ask::ShownMessages().last().startsWith("The standings could not be read"));
    EXPECT_EQ(page.fields.lblWorking, ""); // no caption stays after a failed calculation either
}
