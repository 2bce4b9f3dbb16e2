// The run page's ranking as the user meets it: a go fed by an earlier one loaded from the tree, the
// "Ranking" tab with its frozen headings and names, the lead time, a typed cutoff position, and the
// panel of a clicked entry.
#include "RunPage.h"

#include "platform/grid/Spread.h"
#include "support/OnView.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using RunRankingOnViewTest = AppTest;

TEST_F(RunRankingOnViewTest, TheRankingTabThePanelAndATypedCutoffShowTheStanding)
{
    UseDatabase(RunPage::FillBarrelsGo);
    frmRunRace* page = RunPage::Open(Start());
    ASSERT_TRUE(page);
    const frmRunRaceControls& c = page->Controls();
    ASSERT_TRUE(RunPage::OpenFirstGo(c));
    EXPECT_EQ(c.lblTimeToBeat->text(), "10.000");

    c.vaTabPro1->setCurrentIndex(c.vaTabPro1->indexOf(c.vaspread2->parentWidget()));
    ASSERT_TRUE(c.vaspread2->isVisible());
    Grid::SpreadSheet& sheet = c.vaspread2->Sheet();
    ASSERT_EQ(sheet.MaxRows(), 4);
    EXPECT_EQ(sheet.Text(1, 3), "O'Neil, Al"); // the earlier go's 10.000 leads
    EXPECT_EQ(OnView::CutColumns(*c.vaspread2), QStringList());
    // Scrolled to the far right, the headings and the first six columns stay.
    c.vaspread2->View()->horizontalScrollBar()->setValue(c.vaspread2->View()->horizontalScrollBar()->maximum());
    c.vaspread2->View()->verticalScrollBar()->setValue(c.vaspread2->View()->verticalScrollBar()->maximum());
    for (const char* overlay : {"SpreadFrozenView", "SpreadFrozenRowsView", "SpreadFrozenCornerView"}) {
        auto* view = c.vaspread2->findChild<QTableView*>(overlay);
        ASSERT_NE(view, nullptr) << overlay;
        EXPECT_FALSE(view->isHidden()) << overlay;
    }
    for (const auto& [col, row] : {std::pair{1, 3}, std::pair{6, 4}, std::pair{2, 1}, std::pair{13, 2}}) {
        const QRect cell = c.vaspread2->CellRect(col, row);
        EXPECT_TRUE(!cell.isEmpty() && c.vaspread2->rect().contains(cell.center())) << col << "," << row;
    }

    // Cutoff at position 1: the leader's 10.000; draw 2 of this go brings 12.000.
    c.lblCutoffPos->setFocus();
    c.lblCutoffPos->selectAll();
    QTest::keyClicks(c.lblCutoffPos, "1");
    QTest::keyClick(c.lblCutoffPos, Qt::Key_Return);
    EXPECT_EQ(c.lblCutoffTime->text(), "10.000");
    c.vaTabPro1->setCurrentIndex(0);
    c.fpSpread10->SheetAt(1).PickCell(3, 1);
    emit c.fpSpread10->Click(3, 1);
    const Grid::SpreadSheet& rank = c.fpRank->Sheet();
    EXPECT_EQ(rank.Text(3, 1), "12.000");
    EXPECT_EQ(rank.Text(2, 3), "2");
    EXPECT_EQ(rank.Text(2, 4), "NA");
    EXPECT_EQ(c.lblCutoffNeeded->text(), "-2.000");
    // Each figure of the standing stands beside its caption.
    const std::pair<QWidget*, const char*> figures[] = {
        {c.lblCutoffPos, "Cutoff Position"}, {c.lblCutoffTime, "Cutoff Time"},        {c.lblCutoffPen, "Cutoff Pen"},
        {c.lblCutoffNeeded, "Time Needed"},  {c.lblTimeToBeat, "Lead Time (all Gos)"}, {c.lblTimeToFirst, "To 1st"}};
    for (const auto& [figure, caption] : figures) {
        SCOPED_TRACE(caption);
        QLabel* shown = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->buddy() == figure) shown = label;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), caption);
        EXPECT_TRUE(shown->isVisible() && figure->isVisible());
        // Side by side on one line, the caption first.
        const QRect at = shown->geometry(), of = figure->geometry();
        EXPECT_LT(at.left(), of.left());
        EXPECT_TRUE(at.top() < of.bottom() && of.top() < at.bottom());
    }
    EXPECT_EQ(OnView::CoveredControls(page), QStringList());
}

} // namespace
