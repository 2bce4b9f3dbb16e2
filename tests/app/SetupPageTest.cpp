/*
 * Opens the setup page and follows one user session through it: choose a show, click an event,
 * create a show. The steps share one page and one database and build on each other, so the order
 * matters: the event click needs the show chosen before it, and the counts after Create Show start
 * from the two shows put in by the fill. Widgets are looked up by object name, and each step is
 * checked by what they display.
 */
#include "SetupPage.h"

#include "app/frmMenu.h"
#include "core/Lookups.h"
#include "platform/grid/Spread.h"
#include "setup/frmSetup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using SetupPageTest = AppTest;

// Two shows, the second with events "Heading" and "Barrels".
void Fill()
{
    // The insert gives no RaceId, so the ids follow the insertion order: Spring Show is 1 and Fall
    // Show is 2. The event rows below and the GetLastShow check use that 2.
    for (const char* name : {"Spring Show", "Fall Show"})
        Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values (?, '9/1/2026')"), {QLatin1String(name)});
    // The counter goes into both EventId and EventOrder, so Heading is event 1 in first place and
    // Barrels is event 2 in second.
    int id = 0;
    for (const char* name : {"Heading", "Barrels"}) {
        ++id;
        Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, EventType) "
                                        "values (2, ?, 0, ?, 'Time', ?, 'None')"),
                         {id, QLatin1String(name), id});
    }
}

} // namespace

TEST_F(SetupPageTest, OpensFromTheMenuAndLoadsTheEventClicked)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    auto* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("frmSetup"));

    auto* race = Find<QComboBox>(page, "cbxRace");
    auto* list = Find<Grid::Spread>(page, "fpSpread1");
    auto* tabs = Find<QTabWidget>(page, "vaTabPro1");
    ASSERT_TRUE(race && list && tabs);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    // The doubled ampersands are Qt's way to write a literal one in a tab caption; tabText returns
    // the text as it was set, with both.
    EXPECT_EQ(captions, (QStringList{"General", "Gos", "Rot && Perf", "Judging", "P && P", "Sponsor", "Duplicate"}));
    for (const char* name : {"txtName", "dtDate", "txtLocation", "txtStartBackNo", "cmdCreate", "cmdDuplicate", "cmdDeleteShow", "fpFees",
                             "cmdAddFee", "cmdRemoveFee", "cmdAdd", "cmdUp", "cmdDn", "cmdRemove", "lblRaceId", "lblEventId", "lblMaxDiv"})
        Find<QWidget>(page, name);

    // No show chosen yet: the list holds both, nothing is selected.
    EXPECT_EQ(race->count(), 2);
    EXPECT_EQ(race->currentIndex(), -1);
    EXPECT_EQ(list->Sheet().MaxRows(), 0);

    // Choosing the second show lists its events and loads the first.
    race->setCurrentIndex(1);
    // QComboBox emits activated only for a choice made by the user, so setCurrentIndex alone would
    // not reach a handler of that signal.
    emit race->activated(1);
    EXPECT_EQ(Find<QLineEdit>(page, "txtName")->text(), QStringLiteral("Fall Show"));
    ASSERT_EQ(list->Sheet().MaxRows(), 2);
    EXPECT_EQ(Find<QLabel>(page, "lblEventId")->text(), QStringLiteral("1"));
    // The box counts from 0 and the show ids from 1, so index 1 is show 2.
    EXPECT_EQ(Module1::GetLastShow(), 2);

    // A click on the second row loads Barrels into the tabs.
    QTableView* view = list->View();
    // Model rows count from 0, so row 1 is Barrels. visualRect answers in viewport coordinates,
    // which is why the click goes to the viewport and not to the view.
    const QRect cell = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Find<QLabel>(page, "lblEventId")->text(), QStringLiteral("2"));
    EXPECT_EQ(Find<QComboBox>(page, "cbxEvents")->currentText(), QStringLiteral("Barrels"));
    EXPECT_EQ(Find<QLineEdit>(page, "txtEventName")->text(), QStringLiteral("Copy of Barrels"));
    EXPECT_EQ(Find<QComboBox>(page, "cbxFormat")->currentText(), QStringLiteral("Time"));

    // Create Show adds the show to the list and makes it current.
    QTest::mouseClick(Find<QPushButton>(page, "cmdCreate"), Qt::LeftButton);
    EXPECT_EQ(race->count(), 3);
    // The new show comes after the two filled ones, at index 2. It has no events yet, so the list
    // empties and the event label falls back to 0.
    EXPECT_EQ(race->currentIndex(), 2);
    EXPECT_EQ(race->currentText(), QStringLiteral("New Show"));
    EXPECT_EQ(list->Sheet().MaxRows(), 0);
    EXPECT_EQ(Find<QLabel>(page, "lblEventId")->text(), QStringLiteral("0"));
}
