// The pages' grids by the keyboard alone: a grid that shows or lists takes no typing, and a list whose
// click opens a row opens it on Return as well.
#include "MemberPage.h"
#include "RunPage.h"
#include "ShowEntryPage.h"

#include "draw/frmDraw.h"
#include "platform/grid/Spread.h"
#include "support/ActiveWindow.h"
#include "support/GridTyping.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using PageGridKeysTest = AppTest;

// One event, two entries of one contestant each, both with a position.
void FillEntries()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, EventNoOfContestants, "
                                    "EventType, EventStockReq, EventAverage) values (1, 1, 0, 'Poles', 'Time', 1, 1, 'None', 'None', 0)"));
    for (int id : {1, 2}) {
        Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (?, ?, 'Al')"),
                         {id, id == 1 ? QStringLiteral("Smith") : QStringLiteral("Jones")});
        Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, DrawNumber) values (1, 1, ?, ?, ?)"),
                         {id, id, id});
        Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Description, "
                                        "EntryDate) values (1, 1, ?, 1, ?, 'Header', '2020-01-01 08:00:00')"),
                         {id, id});
    }
    Module1::SetLastShow(1);
}

template <typename T> T* Named(QWidget* page, const char* name) { return page->findChild<T*>(QLatin1String(name)); }

std::string Typed(Grid::Spread* grid, int row)
{
    if (!grid) return "no grid";
    return GridTyping::TypedInto(*grid, row).join(QLatin1Char(' ')).toStdString();
}

// Return on a cell: the focus there first.
void PressReturn(Grid::Spread& grid, int col, int row)
{
    ASSERT_TRUE(GridTyping::FocusCell(grid, col, row)) << grid.objectName().toStdString();
    ActiveWindow::PressKey(Qt::Key_Return);
}

} // namespace

// The events list, the entries grid and the overview open on Return; the overview, the entry list and
// both popups take no typing.
TEST_F(PageGridKeysTest, ShowEntryListsOpenOnReturnAndItsShownGridsTakeNoTyping)
{
    UseDatabase(FillEntries);
    frmFrame& f = Start();
    frmShowEntry* page = OpenShowEntry(f);
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    PressReturn(*c.fpSpread9, 1, 1);
    ASSERT_EQ(c.lblEventId->text(), QStringLiteral("1"));
    PressReturn(*c.fpSpread10, 4, 2); // the contestant's name, which takes no typing
    EXPECT_EQ(c.fpSpread8->Sheet().Text(3, 1), QStringLiteral("Jones, Al"));

    QTest::mouseClick(c.cmdPosCnt, Qt::LeftButton);
    ASSERT_TRUE(c.fpSpread11->isVisible());
    ASSERT_GE(c.fpSpread11->Sheet().MaxRows(), 2);
    EXPECT_EQ(Typed(c.fpSpread11, 2), "");
    emit c.fpSpread10->DblClick(1, 1);
    ASSERT_TRUE(c.fpSpread12->isVisible());
    ASSERT_GE(c.fpSpread12->Sheet().MaxRows(), 1);
    EXPECT_EQ(Typed(c.fpSpread12, 1), "");

    c.tabs->setCurrentWidget(c.reportsTab);
    QTest::mouseClick(Named<QPushButton>(page, "cmdEntryList"), Qt::LeftButton);
    auto* list = Named<Grid::Spread>(page, "grdRunOrder");
    ASSERT_TRUE(list && list->Sheet().MaxRows() >= 1);
    EXPECT_EQ(Typed(list, 1), "");

    c.tabs->setCurrentWidget(c.detailTab);
    QTest::mouseClick(Named<QPushButton>(page, "cmdLoadEvents"), Qt::LeftButton);
    auto* tree = Named<Grid::Spread>(c.detailTab, "fpSpread1");
    ASSERT_TRUE(tree && tree->Sheet().MaxRows() == 3);
    EXPECT_TRUE(tree->Sheet().RowHidden(2));
    PressReturn(*tree, 1, 1); // the event's plus opens its entries
    EXPECT_FALSE(tree->Sheet().RowHidden(2));
    EXPECT_EQ(Typed(tree, 1), "");
    EXPECT_EQ(Typed(tree, 2), "");
}

// The ranking sheet shows the standing only; the run grid loads the entry on Return.
TEST_F(PageGridKeysTest, RunPageRankingTakesNoTypingAndTheRunGridLoadsOnReturn)
{
    UseDatabase(RunPage::FillBarrelsGo);
    frmRunRace* page = RunPage::Open(Start());
    ASSERT_TRUE(page);
    const frmRunRaceControls& c = page->Controls();
    ASSERT_TRUE(RunPage::OpenFirstGo(c));
    ASSERT_GE(c.fpSpread10->Sheet().MaxRows(), 2);
    PressReturn(*c.fpSpread10, 3, 2);
    ASSERT_EQ(c.lstName->count(), 1);
    EXPECT_EQ(c.lstName->item(0)->text(), QStringLiteral("O'Neil, Al"));

    c.vaTabPro1->setCurrentIndex(c.vaTabPro1->indexOf(c.vaspread2->parentWidget()));
    const Grid::SpreadSheet& ranking = c.vaspread2->Sheet();
    ASSERT_GE(ranking.MaxRows(), 3);
    EXPECT_EQ(Typed(c.vaspread2, 3), "");
}

// The merge tab's entry lists show what a merge would move; typing there changes nothing.
TEST_F(PageGridKeysTest, MemberMergeEntriesTakeNoTyping)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    const frmContestantControls& c = page->Controls();
    c.vaTabPro2->setCurrentIndex(1);
    QTest::mouseClick(c.cmdLoadM, Qt::LeftButton);
    c.cbxName2->setCurrentIndex(0); // Adams, Amy, with a run
    QTest::mouseClick(c.cmdAdd1, Qt::LeftButton);
    QTest::mouseClick(c.cmdAdd2, Qt::LeftButton);
    for (const auto& panel : c.merge) {
        ASSERT_EQ(panel.entries->Sheet().MaxRows(), 1) << panel.entries->objectName().toStdString();
        EXPECT_EQ(Typed(panel.entries, 1), "") << panel.entries->objectName().toStdString();
    }
}

// The draw page's events list opens an event on Return.
TEST_F(PageGridKeysTest, DrawEventsListOpensOnReturn)
{
    UseDatabase(FillEntries);
    frmFrame& f = Start();
    ASSERT_TRUE(ActiveWindow::Show(f));
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdDraw")), Qt::LeftButton);
    auto* page = qobject_cast<frmDraw*>(f.PageArea->currentWidget());
    ASSERT_TRUE(page);
    auto* events = Named<Grid::Spread>(page, "fpSpread9");
    ASSERT_EQ(events->Sheet().MaxRows(), 1);
    PressReturn(*events, 1, 1);
    EXPECT_EQ(Named<QLabel>(page, "lblEventName")->text(), QStringLiteral("Poles"));
    EXPECT_EQ(Typed(events, 1), "");
}
