// A button beside a grid, pressed while a cell's drop-down list is open, ends the edit and acts on
// that one press. Only a real X server drops such a press (the offscreen platform and QTest's own
// events hand it on), so this runs on the xcb platform under Xvfb with real X input from xdotool.
#include "GridWidget.h"

#include "support/ActiveWindow.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using namespace Grid;

TEST(PopupClick, AButtonPressedWhileACellsListIsOpenActsAtOnce)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a real X server (xvfb-run, QT_QPA_PLATFORM=xcb)";
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new Spread(&window, 3, 3);
    auto* button = new QPushButton(QStringLiteral("Add Entry"), &window);
    layout->addWidget(grid);
    layout->addWidget(button);
    window.resize(500, 300);
    ASSERT_TRUE(ActiveWindow::Show(window));
    SpreadSheet& s = grid->Sheet();
    s.SetCellType(Block::Cell(2, 2), CellType::ComboBox(QStringLiteral("Adams, Amy\tBrown, Bo\t"), true, 50));
    QSignalSpy clicked(button, &QPushButton::clicked), mode(grid, &Spread::EditMode);

    grid->SetActiveCell(2, 2);
    grid->View()->edit(grid->View()->currentIndex());
    QPointer<QComboBox> combo; // the editor goes once its edit ends
    for (auto* c : grid->findChildren<QComboBox*>(QStringLiteral("SpreadCellEditor")))
        if (c->isVisible()) combo = c;
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());

    const QPoint at = button->mapToGlobal(button->rect().center());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                              QStringLiteral("click"), QStringLiteral("1")});
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0) GTEST_SKIP() << "xdotool is not at hand";
    QElapsedTimer waited;
    waited.start();
    while (clicked.isEmpty() && waited.elapsed() < 3000) QTest::qWait(20);
    EXPECT_EQ(clicked.size(), 1) << "the one press acts";
    EXPECT_TRUE(!combo || !combo->view()->isVisible());
    ASSERT_FALSE(mode.isEmpty());
    EXPECT_EQ(mode.last().value(2).toInt(), 0) << "the cell's edit ended";
}

} // namespace
