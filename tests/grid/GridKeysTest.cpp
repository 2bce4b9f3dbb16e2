// The keyboard in a grid: Tab walks its cells, Ctrl+Tab and Ctrl+Shift+Tab leave it for the controls
// beside it (also out of an open cell edit), and a cell that does not edit takes no typing. Focus is
// the window system's: the focus cases run once more on a real X server (the platform check below).
#include "GridWidget.h"

#include "support/ActiveWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using Grid::Block;
using Grid::CellType;
using Grid::Spread;
using Grid::SpreadSheet;

// A line box, a grid, a button: the grid's neighbours in the focus chain.
class GridKeys : public ::testing::Test {
protected:
    QWidget window;
    QLineEdit* before = nullptr;
    Spread* grid = nullptr;
    QPushButton* after = nullptr;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        grid = new Spread(&window, 4, 4);
        after = new QPushButton(QStringLiteral("OK"), &window);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        SpreadSheet& s = grid->Sheet();
        s.SetCellType(Block::All(), CellType::Edit());
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c) s.SetText(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
        window.resize(600, 400);
        ASSERT_TRUE(ActiveWindow::Show(window));
    }

    static QWidget* Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return ActiveWindow::PressKey(key, modifiers);
    }

    void FocusCell(int col, int row)
    {
        grid->SetActiveCell(col, row);
        grid->View()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return grid->View()->hasFocus(); }));
    }

    // The cell's edit on view; a closed editor lingers hidden until deleted.
    QLineEdit* ShownEditor()
    {
        for (auto* e : grid->findChildren<QLineEdit*>(QStringLiteral("SpreadCellEditor")))
            if (e->isVisible()) return e;
        return nullptr;
    }
    QLineEdit* OpenEditor()
    {
        grid->View()->edit(grid->View()->currentIndex());
        return ShownEditor();
    }

    bool InGrid(QWidget* w) const { return w && (w == grid || grid->isAncestorOf(w)); }
};

TEST_F(GridKeys, TabWalksTheCellsAndStaysInTheGrid)
{
    FocusCell(4, 1);
    Press(Qt::Key_Tab);
    EXPECT_TRUE(InGrid(QApplication::focusWidget()));
    EXPECT_EQ(grid->Sheet().ActiveRow(), 2) << "from the last column to the next row";
    EXPECT_EQ(grid->Sheet().ActiveCol(), 1);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(InGrid(QApplication::focusWidget()));
    EXPECT_EQ(grid->Sheet().ActiveCol(), 4);
    EXPECT_EQ(grid->Sheet().ActiveRow(), 1);
}

// Ctrl+Tab leaves forward, Ctrl+Shift+Tab backward, from a cell and from a cell's open edit, which
// keeps what was typed; the active cell stays where it was.
TEST_F(GridKeys, CtrlTabLeavesTheGridEitherWayAlsoFromAnOpenEdit)
{
    struct Case {
        const char* name;
        bool editing;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    } cases[] = {
        {"Ctrl+Tab on a cell", false, Qt::Key_Tab, Qt::ControlModifier, true},
        {"Ctrl+Shift+Tab on a cell", false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+Tab in an edit", true, Qt::Key_Tab, Qt::ControlModifier, true},
        {"Ctrl+Shift+Tab in an edit", true, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const Case& c : cases) {
        grid->Sheet().SetText(2, 3, QStringLiteral("2.3"));
        FocusCell(2, 3);
        QSignalSpy changed(grid, &Spread::Change);
        if (c.editing) {
            QLineEdit* editor = OpenEditor();
            ASSERT_NE(editor, nullptr) << c.name;
            ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->hasFocus(); })) << c.name;
            editor->setText(QStringLiteral("typed"));
        }
        QWidget* now = Press(c.key, c.modifiers);
        EXPECT_EQ(now, c.forward ? static_cast<QWidget*>(after) : static_cast<QWidget*>(before))
            << c.name << ": focus on " << (now ? now->metaObject()->className() : "nothing");
        EXPECT_EQ(grid->Sheet().ActiveCol(), 2) << c.name;
        EXPECT_EQ(grid->Sheet().ActiveRow(), 3) << c.name;
        if (c.editing) {
            EXPECT_EQ(grid->Sheet().Text(2, 3), QStringLiteral("typed")) << c.name;
            EXPECT_EQ(changed.count(), 1) << c.name;
            EXPECT_EQ(ShownEditor(), nullptr) << c.name << ": the edit is over";
        }
    }
}

// Typing on a cell that does not edit opens no editor and changes nothing: locked under protection,
// static text, a check box, a button.
TEST_F(GridKeys, ACellThatDoesNotEditTakesNoTyping)
{
    SpreadSheet& s = grid->Sheet();
    s.SetLock(Block::Cell(1, 1), true);
    s.SetCellType(Block::Cell(2, 1), CellType::StaticText());
    s.SetCellType(Block::Cell(3, 1), CellType::CheckBox());
    s.SetCellType(Block::Cell(4, 1), CellType::Button(QStringLiteral("Go")));
    s.SetText(2, 1, QStringLiteral("fixed"));
    QSignalSpy mode(grid, &Spread::EditMode), clicked(grid, &Spread::ButtonClicked);
    for (int col = 1; col <= 4; ++col) {
        const QString was = s.Text(col, 1);
        FocusCell(col, 1);
        Press(Qt::Key_X);
        Press(Qt::Key_F2);
        EXPECT_EQ(QApplication::focusWidget(), grid->View()) << "column " << col;
        EXPECT_EQ(s.Text(col, 1), was) << "column " << col;
    }
    EXPECT_EQ(mode.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
}

// On a list whose click opens a row, Return and Space on a cell that takes no typing click it; on a
// cell that edits, Return and Space are the edit's.
TEST_F(GridKeys, ReturnAndSpaceClickACellThatTakesNoTypingWhereAsked)
{
    SpreadSheet& s = grid->Sheet();
    s.SetLock(Block::Col(1), true);
    QSignalSpy clicks(grid, &Spread::Click);
    FocusCell(1, 2);
    Press(Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0) << "not asked for";
    grid->SetKeysClick(true);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        clicks.clear();
        FocusCell(1, 2);
        Press(key);
        ASSERT_EQ(clicks.count(), 1) << key;
        EXPECT_EQ(clicks[0][0].toInt(), 1);
        EXPECT_EQ(clicks[0][1].toInt(), 2);
        EXPECT_TRUE(s.Picked()) << "the user's pick, as a click's";
    }
    clicks.clear();
    FocusCell(2, 2);
    Press(Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0) << "Space on a cell that edits";
    EXPECT_NE(ShownEditor(), nullptr) << "Space opened its edit";
}

} // namespace
