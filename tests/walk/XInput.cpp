/*
 * Turns positions inside widgets into global screen points and has xdotool act on them, so the
 * events come back through the X server. Pointer actions pass through MoveTo, which wheels the
 * target on view before it moves the pointer; the helpers for cells, tabs, trees and lists work
 * out a point and hand it to Click or DoubleClick. Key and Type name no widget: the keys go to
 * whatever holds the focus, so a click on the target has to come first.
 */
#include "XInput.h"

#include "platform/grid/Spread.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCursor>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace XInput {
namespace {

void Xdotool(const QStringList& args)
{
    // Blocks until xdotool ends, with no events handled meanwhile; the callers' waits afterwards
    // let the application take them. A negative result means it could not start or crashed.
    const int rc = QProcess::execute(QStringLiteral("xdotool"), args);
    EXPECT_EQ(rc, 0) << "xdotool " << args.join(QLatin1Char(' ')).toStdString();
}

// --sync waits for the pointer to move: a move to where it already is would wait out xdotool's 15 s.
void MovePointer(QPoint global)
{
    if (QCursor::pos() == global) return;
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()), QString::number(global.y())});
}

// A point of a widget inside a scrolled area is brought on view with the mouse wheel, as a user does.
void WheelIntoView(QWidget* widget, QPoint at)
{
    QAbstractScrollArea* area = nullptr;
    for (QWidget* w = widget->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QAbstractScrollArea*>(w);
    // Item views are left alone: ClickItem and ClickListRow have already scrolled theirs to the
    // item.
    if (!area || area == widget || qobject_cast<QAbstractItemView*>(area)) return;
    QWidget* port = area->viewport();
    // The position is worked out anew each turn because scrolling shifts it; 40 turns bound the
    // loop if the point never shows.
    for (int turn = 0; turn < 40; ++turn) {
        const QPoint p = port->mapFromGlobal(widget->mapToGlobal(at));
        if (port->rect().contains(p)) return;
        const QPoint centre = port->mapToGlobal(port->rect().center());
        MovePointer(centre);
        // X buttons 4 and 5 are wheel up and down: a point at y = -30 lies above the viewport, so
        // the wheel turns up.
        Xdotool({QStringLiteral("click"), p.y() < 0 ? QStringLiteral("4") : QStringLiteral("5")});
        QTest::qWait(60);
    }
    ADD_FAILURE() << "the wheel did not bring " << widget->objectName().toStdString() << " on view";
}

void MoveTo(QWidget* widget, QPoint at)
{
    WheelIntoView(widget, at);
    MovePointer(widget->mapToGlobal(at));
}

} // namespace

void Settle(int ms) { QTest::qWait(ms); }

bool WaitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

void Click(QWidget* widget, QPoint at)
{
    MoveTo(widget, at);
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    Settle();
}

void Click(QWidget* widget) { Click(widget, widget->rect().center()); }

void DoubleClick(QWidget* widget, QPoint at)
{
    MoveTo(widget, at);
    Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
             QStringLiteral("1")});
    Settle();
}

void ClickCell(Grid::Spread& grid, int col, int row, bool twice)
{
    const QPoint at = grid.CellRect(col, row).center();
    if (twice) DoubleClick(&grid, at);
    else Click(&grid, at);
}

void TypeInCell(Grid::Spread& grid, int col, int row, const QString& text)
{
    ClickCell(grid, col, row, true);
    Key(QStringLiteral("ctrl+a"));
    Type(text);
    Key(QStringLiteral("Return"));
}

void ClickTab(QTabWidget& tabs, const QString& caption)
{
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.tabText(i) == caption) {
            Click(tabs.tabBar(), tabs.tabBar()->tabRect(i).center());
            // A click that closes an open list is taken by the list, as on any desktop.
            if (tabs.currentIndex() != i) Click(tabs.tabBar(), tabs.tabBar()->tabRect(i).center());
            return;
        }
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

bool ClickItem(QTreeWidget& tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchStartsWith | Qt::MatchRecursive);
    if (found.isEmpty()) return false;
    // Scrolling comes first, since visualItemRect depends on the scroll position.
    tree.scrollToItem(found.first());
    Click(tree.viewport(), tree.visualItemRect(found.first()).center());
    return true;
}

bool ClickListRow(QComboBox& box, int row)
{
    QAbstractItemView* list = box.view();
    // The caller opens the list beforehand; this waits for it to show and gives false if it does
    // not.
    if (!WaitFor([list] { return list->isVisible(); })) return false;
    const QModelIndex index = list->model()->index(row, box.modelColumn());
    list->scrollTo(index);
    // Lets the scroll finish before the row's rectangle is read.
    Settle(50);
    Click(list->viewport(), list->visualRect(index).center());
    return true;
}

void Key(const QString& keys)
{
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    Settle();
}

void Type(const QString& text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    Settle();
}

void Retype(QWidget* box, const QString& text, const QString& end)
{
    Click(box);
    Key(QStringLiteral("ctrl+a"));
    Type(text);
    // An empty end sends no key, so the box keeps the focus.
    if (!end.isEmpty()) Key(end);
}

} // namespace XInput
