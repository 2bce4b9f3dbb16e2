/*
 * Exercises the tab that ties a go to its source events, through clicks on the page's grids and
 * options. Choosing the go in the event list comes first, because the tab shows and writes for
 * that event. A click in the source list ticks or clears a source, and the link is then counted
 * straight from three tables. Afterwards a draw-order option and two boxes of the top group are
 * clicked and compared with the event's row.
 */
#include "SetupPage.h"

#include "app/frmMenu.h"
#include "core/Lookups.h"
#include "platform/Recordset.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"
#include "setup/frmSetup.h"
#include "support/OnView.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using SetupGosTabTest = AppTest;

// One show with first go "Barrels" (event 1) and "Barrels Go 2" (event 2).
void Fill()
{
    Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values ('Spring Show', '9/1/2026')"));
    // EventGoId 0 marks a first go, while the 1 on event 2 names event 1 as the first go it
    // belongs to.
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, EventType) "
                                    "values (1, 1, 0, 'Barrels', 'Time', 1, 'None'), (1, 2, 1, 'Barrels Go 2', 'Time', 2, 'None')"));
    Module1::SetLastShow(1);
}

// Adds up the rows that link event 2 to event 1 in the three tables: 3 when each holds one, 0 when
// none does.
int Links()
{
    int n = 0;
    for (const char* sql : {"select count(*) from GoEventsSelected where RaceId = 1 and EventId = 2 and EventGoId = 1",
                            "select count(*) from ShowEventsGo where RaceId = 1 and EventId = 2 and GoEventId = 1",
                            "select count(*) from GoEvents where RaceId = 1 and EventId = 2 and SrcRaceId = 1 and SrcEventId = 1"})
        n += Values::ToInt(Module1::ExecSql(QLatin1String(sql)).Value(0));
    return n;
}

} // namespace

TEST_F(SetupGosTabTest, ATickInTheSourceListWritesTheLink)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    auto* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    auto* events = page->findChild<Grid::Spread*>(QStringLiteral("fpSpread1"));
    auto* sources = page->findChild<Grid::Spread*>(QStringLiteral("fpGos"));
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("vaTabPro1"));
    ASSERT_TRUE(events && sources && tabs);

    OnView::ClickCell(*events, 1, 2); // Barrels Go 2
    tabs->setCurrentIndex(1);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lblGoEvent"))->text(), QStringLiteral("Barrels Go 2"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lblFirstGo"))->text(), QStringLiteral("Barrels"));
    ASSERT_EQ(sources->Sheet().MaxRows(), 1); // the first go; the shown go is not its own source
    EXPECT_EQ(sources->Sheet().Text(2, 1), QStringLiteral("Barrels"));

    // Column 1 holds the tick and column 2 the name; a second click on the same cell takes the
    // tick back.
    OnView::ClickCell(*sources, 1, 1);
    EXPECT_TRUE(sources->Sheet().IsChecked(1, 1));
    EXPECT_EQ(Links(), 3);
    OnView::ClickCell(*sources, 1, 1);
    EXPECT_EQ(Links(), 0);

    // A draw-order option and a box of the top group write once each, the group clearing the others.
    auto* topN = page->findChild<QCheckBox*>(QStringLiteral("chkTopN"));
    auto* all = page->findChild<QCheckBox*>(QStringLiteral("chkNextAll"));
    QTest::mouseClick(page->findChild<QRadioButton*>(QStringLiteral("OptLowToHigh")), Qt::LeftButton);
    QTest::mouseClick(topN, Qt::LeftButton);
    // Clicked after chkTopN, so the stored EventNextTopN has to go back to 0 and that box has to
    // clear.
    QTest::mouseClick(all, Qt::LeftButton);
    Recordset rs = Module1::ExecSql(QStringLiteral("select EventNextDrawOrder, EventNextAll, EventNextTopN from ShowEvents "
                                                   "where RaceId = 1 and EventId = 2"));
    EXPECT_EQ(Values::ToInt(rs.Value(0)), 1);
    EXPECT_EQ(Values::ToInt(rs.Value(1)), 1);
    EXPECT_EQ(Values::ToInt(rs.Value(2)), 0);
    EXPECT_TRUE(all->isChecked());
    EXPECT_FALSE(topN->isChecked());
}
