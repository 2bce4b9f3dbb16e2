// The results window's payout controls wired to their logic: Apply, a grid edit, the worksheet's save
// and the payout file, each through the widget the user works.
#include "AppFixture.h"
#include "app/frmMenu.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadSheet.h"
#include "results/frmResults.h"
#include "support/ActiveWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using ResultsPayoutsTest = AppTest;

// Reads the first column of the first row. With no row it gives an invalid value, whose text is
// empty, so a missing record fails the comparison with "100" instead of reading past the end.
QVariant Stored(const QString& sql)
{
    Recordset rs = Module1::ExecSql(sql);
    return rs.RecordCount() > 0 ? rs.Value(0) : QVariant();
}

// One event is carried through the four controls in turn. They share the event loaded by the tree
// click, so that click must come before the rest, and the stored rows are checked after each edit
// rather than just the grids.
TEST_F(ResultsPayoutsTest, ApplyAnEditTheWorksheetAndTheFileFromTheirControls)
{
    UseDatabase([] {
        // Run in the order listed. The EventPnP row sets 5 points and a payout of 100 for rank 1
        // of division 1, and the single entry is bound to take that rank.
        for (const char* sql :
             {"insert into Shows (RaceName) values ('Spring Show')",
              "insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, EventNoOfContestants, EventType) "
              "values (1, 1, 0, 'Barrels', 'Time', 1, 1, 'None')",
              "insert into Members (MemberId, LastName, FirstName) values (1, 'Lee', 'Al')",
              "insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, FinalTime, TimeStatus, RunStatus) "
              "values (1, 1, 1, 1, 15.25, 'OK', 5)",
              "insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) values (1, 1, 1, 1, 1)",
              "insert into EventPnP (RaceId, EventId, Division, Rank, Points, Payouts) values (1, 1, 1, 1, 5, 100)"})
            Module1::ExecSql(QString::fromLatin1(sql));
        Module1::SetLastShow(1);
    });
    // Switched on before the frame exists, so it already holds when the first message could
    // appear, and switched off again at the end.
    Ask::SetScripted(true);
    frmFrame& frame = Start();
    ASSERT_TRUE(ActiveWindow::Show(frame));
    QTest::mouseClick(frame.Menu->findChild<QPushButton*>(QStringLiteral("cmdResults")), Qt::LeftButton);
    auto* page = qobject_cast<frmResults*>(frame.PageArea->currentWidget());
    ASSERT_TRUE(page);
    // The events tree is on the first tab, which must be in front for a mouse click to reach it.
    page->findChild<QTabWidget*>("vaTabPro1")->setCurrentIndex(0);
    auto* tree = page->findChild<QTreeWidget*>("trvEvents");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    page->findChild<QTabWidget*>("vaTabPro2")->setCurrentIndex(1);

    auto* apply = page->findChild<QPushButton*>("cmdApply");
    // A click on a disabled button does nothing, so this separates a button that wasn't ready from
    // an Apply that failed.
    ASSERT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(Stored("select Earnings from EventDraw where EventDrawId = 1").toString(), "100");
    auto* fpPp = page->findChild<Grid::Spread*>("fpPp");
    // The grid shows the new amount without being loaded again by the test.
    EXPECT_EQ(fpPp->Sheet().Number(3, 1), 100);

    fpPp->Sheet().SetValue(12, 1, "35");
    // Setting a value from code is not an edit by the user, so the signal that ends an edit is
    // sent by hand for the same cell, column 12 of row 1.
    emit fpPp->EditMode(12, 1, 0, true);
    // Compared as a number, so it makes no difference whether the fee is stored as 35 or 35.0.
    EXPECT_EQ(Values::Val(Stored("select EventFee from EventDrawContestants where EventDrawId = 1")), 35);

    auto* worksheet = page->findChild<Grid::Spread*>("fpSpread1");
    worksheet->Sheet().SetText(2, 2, "80");
    emit worksheet->Change(2, 2);
    // The setup inserts no Payoff row, so this passes only if the application has created one.
    EXPECT_EQ(Values::Val(Stored("select Payback from Payoff where RaceId = 1 and EventId = 1")), 80);

    Ask::ClearScript();
    QTest::mouseClick(page->findChild<QPushButton*>("cmdExportOFX"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(QDir(Module1::OutputPath).filePath("Corvane.OFX")));
    // value(0) gives an empty string when no message was shown, so that case fails cleanly and the
    // joined list is printed. One entry with earnings makes one check.
    EXPECT_TRUE(Ask::ShownMessages().value(0).startsWith("Export complete for Barrels.  1 Checks")) << Ask::ShownMessages().join("|").toStdString();
    Ask::ClearScript();
    Ask::SetScripted(false);
}

} // namespace
