#include "support/ActiveWindow.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace ActiveWindow {

bool Show(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    window.activateWindow(); // asked once mapped: an X server drops a focus request for an unmapped window
    // The window itself: Qt counts a dialog as active while its owner is, before the focus reaches it.
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

QWidget* PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    QTest::keyClick(focus, key, modifiers);
    QCoreApplication::processEvents();
    return QApplication::focusWidget();
}

} // namespace ActiveWindow
