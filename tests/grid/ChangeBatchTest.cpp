// A batch of cell changes reaches the shown grid as one notice over the cells it touched, and the
// grid keeps its current cell and selection through it.
#include "GridWidget.h"

#include <QSignalSpy>

namespace {

using GridTest::GridWidget;

// Both tests open a Batch on the sheet in an inner scope, write cells while it lives, and listen
// to the view's model. Cell writes alone stay unheard until the scope ends, then arrive as one
// dataChanged over the rectangle around them. A change of the row count inside the batch splits
// that notice, so each range of cells is heard while the model has the rows it names.
TEST_F(GridWidget, ABatchOfCellChangesIsOneNoticeAndKeepsTheCurrentCell)
{
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(2, 3));
    const QModelIndex current = grid->View()->currentIndex();
    ASSERT_EQ(current.row(), 2);
    QAbstractItemModel* model = grid->View()->model();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged), reset(model, &QAbstractItemModel::modelReset);
    {
        const Grid::SpreadSheet::Batch batch(grid->Sheet());
        grid->Sheet().SetText(4, 2, QStringLiteral("A"));
        grid->Sheet().SetBackColor(Grid::Block::Cell(1, 5), Grid::RGB(255, 255, 0));
        grid->Sheet().SetText(3, 4, QStringLiteral("B"));
        EXPECT_EQ(changed.count(), 0);
    }
    ASSERT_EQ(changed.count(), 1);
    const auto from = changed[0][0].value<QModelIndex>(), to = changed[0][1].value<QModelIndex>();
    // The cells written are (4,2), (1,5) and (3,4) as column and row, so they span columns 1 to 4
    // and rows 2 to 5; counted from zero, that is (1,0) to (4,3).
    EXPECT_EQ(from, model->index(1, 0));
    EXPECT_EQ(to, model->index(4, 3));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(grid->View()->currentIndex(), current);
    EXPECT_TRUE(grid->View()->selectionModel()->isSelected(current));
    EXPECT_EQ(grid->Sheet().Text(3, 4), QStringLiteral("B"));
}

TEST_F(GridWidget, ABatchSendsItsCellsBeforeTheRowsChange)
{
    QAbstractItemModel* model = grid->View()->model();
    QStringList heard;
    QObject::connect(model, &QAbstractItemModel::dataChanged, &window, [&](const QModelIndex& from, const QModelIndex& to) {
        heard << QStringLiteral("cells %1-%2").arg(from.row() + 1).arg(to.row() + 1);
    });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &window, [&] { heard << QStringLiteral("rows"); });
    {
        const Grid::SpreadSheet::Batch batch(grid->Sheet());
        grid->Sheet().SetText(1, 6, QStringLiteral("last"));
        // The grid starts with six rows, so row 8 exists only from here on.
        grid->Sheet().SetMaxRows(8);
        grid->Sheet().SetText(1, 8, QStringLiteral("new"));
    }
    EXPECT_EQ(heard, (QStringList{QStringLiteral("cells 6-6"), QStringLiteral("rows"), QStringLiteral("cells 8-8")}));
}

} // namespace
