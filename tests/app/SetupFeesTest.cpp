// The show fee grid on screen: Remove acts only on the fee the user picked, a typed name is kept.
#include "SetupPage.h"

#include "platform/Ask.h"
#include "platform/Values.h"
#include "support/ActiveWindow.h"

#include <QLineEdit>

namespace {

using SetupFeesTest = AppTest;

// Counts the stored fees of show 1, so the test can tell a row deleted from the table from one
// merely gone from the grid.
int Fees() { return Values::ToInt(Module1::ExecSql(QStringLiteral("select count(*) from ShowFees where RaceId = 1")).Value(0)); }

} // namespace

TEST_F(SetupFeesTest, RemoveAsksAboutThePickedFeeAndWritesNothingWithoutOne)
{
    UseDatabase(FillSpringShow);
    frmFrame& f = Start();
    frmSetup* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    auto* grid = Find<Grid::Spread>(page, "fpFees");
    auto* remove = Find<QPushButton>(page, "cmdRemoveFee");
    ASSERT_EQ(grid->Sheet().MaxRows(), 1);

    // Nothing picked, then a No: the fee stays.
    QTest::mouseClick(remove, Qt::LeftButton);
    // Comparing the whole list also shows that no removal question followed the hint.
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Select the fee to remove in the Show Fees list first."});
    ClickGridCell(grid, frmSetupLogic::ColFeeAmount, 1);
    // Empties the recorded messages, so the next comparison sees just the question.
    Ask::ClearScript();
    // No answer is queued here, so the question counts as a No.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Remove the show fee \"Stall\"?"});
    EXPECT_EQ(Fees(), 1);
    EXPECT_EQ(grid->Sheet().MaxRows(), 1);

    Ask::PushAnswer(Ask::Answer::Yes);
    // The pick made before the No still stands, so the grid is not clicked again.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(Fees(), 0);
    EXPECT_EQ(grid->Sheet().MaxRows(), 0);
}

TEST_F(SetupFeesTest, ReturnEndsANameEditAndKeepsTheName)
{
    UseDatabase(FillSpringShow);
    frmFrame& f = Start();
    ASSERT_TRUE(ActiveWindow::Show(f)); // an editor closes when its window has no focus
    frmSetup* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    auto* grid = Find<Grid::Spread>(page, "fpFees");
    ClickGridCell(grid, frmSetupLogic::ColFeeName, 1);
    QWidget* viewport = grid->View()->viewport();
    // CellRect is in the grid's coordinates, while the mouse event goes to the viewport, so the
    // point is mapped first.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(grid, grid->CellRect(frmSetupLogic::ColFeeName, 1).center()));
    QLineEdit* editor = nullptr;
    // The grid may hold other line edits that are hidden; the visible one is taken as the open
    // editor.
    for (auto* e : grid->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Shavings"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets events still pending from the closed editor run before the grid and the table are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Sheet().Text(frmSetupLogic::ColFeeName, 1), QStringLiteral("Shavings"));
    EXPECT_EQ(Values::Text(Module1::ExecSql(QStringLiteral("select FeeDesc from ShowFees where RaceId = 1 and FeeId = 1")).Value(0)),
              QStringLiteral("Shavings"));
}
