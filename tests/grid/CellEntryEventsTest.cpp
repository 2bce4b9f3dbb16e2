// Typing dates, picking from drop-downs and moving between cells on screen (offscreen), with the
// events a user's action fires and code's does not.
#include "GridWidget.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSignalSpy>
#include <functional>

using namespace Grid;

namespace {

using GridTest::GridWidget;
using GridTest::Key;

// The cases run in order on one cell, each starting from the date the one before left. A refused
// text such as 2/30/2024 keeps the stored date and reports no change, and so does typing the same
// date again.
TEST_F(GridWidget, ADateCellTakesTheShortFormAndRefusesWhatIsNoDate)
{
    QSignalSpy mode(grid, &Spread::EditMode);
    SpreadSheet& s = grid->Sheet();
    s.SetCellType(Block::Col(2), CellType::Date());
    s.SetText(2, 2, QStringLiteral("2024-03-04"));
    struct Case {
        const char* typed;
        const char* stored;
        bool changed;
    } cases[] = {
        {"12/25/2024", "2024-12-25", true},
        {"12/25/2024", "2024-12-25", false},
        {"2/30/2024", "2024-12-25", false},
        {"Friday", "2024-12-25", false},
        {"1/5/2025", "2025-01-05", true},
        {"", "", true},
    };
    QString shownBefore = QStringLiteral("3/4/2024");
    for (const auto& c : cases) {
        // Cleared for each case so that the count of 2 means one opening and one closing event;
        // the closing one, mode[1], carries the changed flag as its fourth argument.
        mode.clear();
        QLineEdit* editor = OpenEditor(2, 2);
        ASSERT_NE(editor, nullptr) << c.typed;
        EXPECT_EQ(editor->text(), shownBefore) << "the editor shows the short form";
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        // An empty string types no keys, so the selected date has to be deleted by a key of its
        // own.
        if (!*c.typed) QTest::keyClick(editor, Qt::Key_Delete);
        Key(editor, Qt::Key_Return);
        EXPECT_EQ(s.Value(2, 2), QString::fromLatin1(c.stored)) << c.typed;
        ASSERT_EQ(mode.count(), 2) << c.typed;
        EXPECT_EQ(mode[1][3].toBool(), c.changed) << c.typed;
        // Text gives the short form and Value the stored one: 12/25/2024 against 2024-12-25. The
        // next editor must open with the short form.
        shownBefore = s.Text(2, 2);
    }
}

TEST_F(GridWidget, ASeveralColumnDropDownShowsEveryColumnAndKeepsThePickedItem)
{
    SpreadSheet& s = grid->Sheet();
    // Tabs separate the columns of an item. Two items share the name Ann Lee, so the cell's text
    // alone cannot tell which was picked.
    s.SetCellType(Block::Cell(3, 2), CellType::ComboBoxColumns({QStringLiteral("Ann Lee\t101\tAbilene"),
                                                                QStringLiteral("Bo Diaz\t102\tWaco"),
                                                                QStringLiteral("Ann Lee\t103\tTulsa")}));
    DoubleClick(3, 2);
    auto* combo = OpenEditorOf<QComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->model()->columnCount(), 3);
    EXPECT_EQ(combo->model()->index(1, 2).data().toString(), QStringLiteral("Waco"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Ann Lee"));
    combo->setCurrentIndex(2);
    Key(combo, Qt::Key_Return);
    EXPECT_EQ(s.Text(3, 2), QStringLiteral("Ann Lee"));
    // Items and their columns count from 0, cells from 1: column 1 of the third item is 103, where
    // a lookup by name would give 101.
    EXPECT_EQ(s.ComboColumnText(3, 2, 1), QStringLiteral("103")); // not the first Ann Lee

    DoubleClick(3, 2); // reopened on the same item, not the first of that name
    combo = OpenEditorOf<QComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), 2);
    Key(combo, Qt::Key_Escape);
}

// The handler reads the cell's text at the moment the event fires, which proves that the pick is
// stored before listeners hear of it. Each case starts from the text the previous one left, so
// picking Rot 2 a second time reports no change.
TEST_F(GridWidget, ClosingADropDownReportsWhetherThePickChangedWithTheCellAlreadySet)
{
    SpreadSheet& s = grid->Sheet();
    s.SetCellType(Block::Cell(2, 4), CellType::ComboBox(QStringLiteral("Unassigned\tRot 1\tRot 2\t")));
    s.SetText(2, 4, QStringLiteral("Unassigned"));
    QList<std::tuple<int, int, bool, QString>> closed;
    QObject::connect(grid, &Spread::ComboCloseUp, grid, [&](int col, int row, bool changed) {
        closed.append({col, row, changed, s.Text(col, row)});
    });
    struct Case {
        int pick;       // -1: the list is closed with Escape, which also ends the edit
        bool changed;
        const char* text;
    } cases[] = {{2, true, "Rot 2"}, {-1, false, "Rot 2"}, {2, false, "Rot 2"}, {0, true, "Unassigned"}};
    for (const auto& c : cases) {
        DoubleClick(2, 4);
        auto* combo = OpenEditorOf<QComboBox>();
        ASSERT_NE(combo, nullptr);
        // Cleared after the editor opens, so that what is counted below comes from closing the
        // list.
        closed.clear();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        if (c.pick >= 0) {
            list->setCurrentIndex(combo->model()->index(c.pick, 0));
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            QTest::keyClick(list, Qt::Key_Escape);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(closed.size(), 1) << c.pick;
        EXPECT_EQ(std::get<0>(closed[0]), 2);
        EXPECT_EQ(std::get<1>(closed[0]), 4);
        EXPECT_EQ(std::get<2>(closed[0]), c.changed) << c.pick;
        EXPECT_EQ(std::get<3>(closed[0]), QString::fromLatin1(c.text)) << c.pick;
        // After a pick the editor may still be open and Return ends the edit. After Escape it may
        // be gone, so combo is only compared here and not dereferenced.
        if (OpenEditorOf<QComboBox>() == combo) Key(combo, Qt::Key_Return);
        EXPECT_EQ(s.Text(2, 4), QString::fromLatin1(c.text));
    }
    closed.clear();
    s.SetText(2, 4, QStringLiteral("Rot 1")); // code: no event
    s.SetComboIndex(2, 4, 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(closed.isEmpty());
}

// Logs each LeaveCell event as old column, old row, new column, new row, and answers it with
// refuse, which a test may switch at any time.
class LeavingCells : public GridWidget {
protected:
    bool refuse = false;
    QList<QVariantList> left;
    void SetUp() override
    {
        GridWidget::SetUp();
        grid->Sheet().SetCellType(Block::All(), CellType::StaticText());
        grid->SetActiveCell(2, 2);
        // The answer goes back through the cancel pointer, so the handler has to run within the
        // emit. A direct connection does that; a queued one would answer too late.
        QObject::connect(grid, &Spread::LeaveCell, grid, [this](int col, int row, int newCol, int newRow, bool* cancel) {
            left.append({col, row, newCol, newRow});
            *cancel = refuse;
        });
        grid->View()->setFocus();
    }
};

TEST_F(LeavingCells, EveryMoveOfTheUsersAsksFirstAndARefusalStaysInTheCell)
{
    struct Case {
        const char* move;
        std::function<void()> act;
        int newCol, newRow;
    } cases[] = {
        {"click", [this] { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(4, 5)); }, 4, 5},
        {"arrow", [this] { QTest::keyClick(grid->View(), Qt::Key_Down); }, 2, 3},
        {"tab", [this] { QTest::keyClick(grid->View(), Qt::Key_Tab); }, 3, 2},
    };
    for (bool refused : {true, false})
        for (const auto& c : cases) {
            // Puts the cell back to 2, 2 after an allowed move. The log is cleared afterwards, so
            // that it holds just the user's move.
            grid->SetActiveCell(2, 2);
            left.clear();
            refuse = refused;
            c.act();
            ASSERT_EQ(left.size(), 1) << c.move;
            EXPECT_EQ(left[0], (QVariantList{2, 2, c.newCol, c.newRow})) << c.move;
            // The view's indexes count from 0 and the sheet's cells from 1. Both are checked,
            // since a refusal must leave the view's current cell and the sheet's active row in
            // step.
            const QModelIndex now = grid->View()->currentIndex();
            EXPECT_EQ(now.column() + 1, refused ? 2 : c.newCol) << c.move;
            EXPECT_EQ(now.row() + 1, refused ? 2 : c.newRow) << c.move;
            EXPECT_EQ(grid->Sheet().ActiveRow(), refused ? 2 : c.newRow) << c.move;
        }
}

// The active cell is first set by code and then clicked: that gives a Click but no question. The
// arrow key then moves from row 4 to row 3 and asks once. With refuse set, neither a click nor a
// double click elsewhere may get through.
TEST_F(LeavingCells, CodeAndClicksOnTheSameCellDoNotAsk)
{
    QSignalSpy click(grid, &Spread::Click);
    grid->SetActiveCell(4, 4);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(4, 4));
    QTest::keyClick(grid->View(), Qt::Key_Up, Qt::NoModifier); // at row 3 now: one move, asked once
    EXPECT_EQ(left, (QList<QVariantList>{{4, 4, 4, 3}}));
    EXPECT_EQ(click.count(), 1);
    left.clear();
    refuse = true;
    click.clear();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 1));
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(1, 1));
    EXPECT_EQ(click.count(), 0) << "a refused click is no click";
    // Index 2 is row 3, where the arrow key had left the cell.
    EXPECT_EQ(grid->View()->currentIndex().row(), 2);
}

// Frozen rows are drawn by a view of their own, laid over the main one, and the corner view is
// needed only when rows and columns are both frozen. The test scrolls the main view and checks
// which parts follow.
TEST_F(GridWidget, FrozenRowsStayInSightAndFollowSidewaysScrolling)
{
    SpreadSheet& s = grid->Sheet();
    // Enough rows and wide columns to give both scroll bars a range; without one, the values set
    // below would be clamped and nothing would scroll.
    s.SetMaxRows(80);
    s.SetMaxCols(12);
    for (int c = 1; c <= 12; ++c) s.SetColWidth(c, 14);
    for (int r = 1; r <= 80; ++r) s.SetText(1, r, QStringLiteral("Row %1").arg(r));
    s.SetRowsFrozen(2);
    QTableView* view = grid->View();
    auto* rows = grid->findChild<QTableView*>(QStringLiteral("SpreadFrozenRowsView"));
    auto* corner = grid->findChild<QTableView*>(QStringLiteral("SpreadFrozenCornerView"));
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(corner, nullptr);
    EXPECT_FALSE(rows->isHidden());
    EXPECT_TRUE(corner->isHidden());

    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->horizontalScrollBar()->setValue(3);
    QCoreApplication::processEvents();
    // CellRect answers in the grid's coordinates, also for a frozen row while the main view is at
    // its end. Hence the mapping into the frozen view's viewport before indexAt, which must find
    // row 0, column 4 for cell 5, 1.
    const QRect first = grid->CellRect(5, 1), second = grid->CellRect(5, 2);
    EXPECT_TRUE(grid->rect().contains(first.center()));
    EXPECT_EQ(second.top() - first.top(), view->rowHeight(0));
    EXPECT_EQ(rows->verticalScrollBar()->value(), 0);
    EXPECT_EQ(rows->horizontalScrollBar()->value(), 3);
    EXPECT_EQ(rows->indexAt(rows->viewport()->mapFrom(grid, first.center())), rows->model()->index(0, 4));

    // The row just below the frozen ones, brought into sight from further down, is not hidden under them.
    grid->SetActiveCell(5, 3);
    // The frozen rows do not move up or down, so the rectangle measured before still holds. Row 3
    // may start right under it.
    EXPECT_GE(grid->CellRect(5, 3).top(), second.bottom());
    // A frozen row reached from far down does not scroll the rest.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const int bottom = view->verticalScrollBar()->value();
    grid->SetActiveCell(5, 1);
    EXPECT_EQ(view->verticalScrollBar()->value(), bottom);

    // With a column frozen as well, cell 1, 1 belongs to both frozen parts and must be found in
    // the corner view.
    s.SetColsFrozen(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(corner->isHidden());
    const QRect both = grid->CellRect(1, 1);
    EXPECT_TRUE(grid->rect().contains(both.center()));
    EXPECT_EQ(corner->indexAt(corner->viewport()->mapFrom(grid, both.center())), corner->model()->index(0, 0));
    EXPECT_LT(both.right(), grid->CellRect(5, 1).left());
}

} // namespace
