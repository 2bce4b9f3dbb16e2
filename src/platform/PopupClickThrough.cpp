#include "platform/PopupClickThrough.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPointer>

namespace PopupClickThrough {
namespace {

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && m_target) return Release(*static_cast<QMouseEvent*>(event));
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* popup = qobject_cast<QWidget*>(watched);
        if (!popup || popup->windowType() != Qt::Popup) return false;
        auto* combo = qobject_cast<QComboBox*>(popup->parentWidget());
        auto* press = static_cast<QMouseEvent*>(event);
        if (!combo || popup->rect().contains(press->position().toPoint())) return false;
        const QPointF global = press->globalPosition();
        combo->hidePopup();
        // A press on the picker itself only closes its list, as the list's own handling does.
        QWidget* target = QApplication::widgetAt(global.toPoint());
        if (!target || target == combo || combo->isAncestorOf(target) || !target->isEnabled()) return true;
        m_target = target;
        TakeFocus(target); // as a press from the window system does: the focus leaves the cell's editor, which ends its edit
        QMouseEvent replay(QEvent::MouseButtonPress, target->mapFromGlobal(global), global, press->button(), press->buttons(),
                           press->modifiers());
        QApplication::sendEvent(target, &replay);
        return true;
    }

private:
    static void TakeFocus(QWidget* target)
    {
        for (QWidget* w = target; w; w = w->parentWidget()) {
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
                w->setFocus(Qt::MouseFocusReason);
                return;
            }
            if (w->isWindow()) return;
        }
    }
    // The release of the press handed on goes where the press went, not to the closed list's window.
    bool Release(const QMouseEvent& release)
    {
        const QPointer<QWidget> target = m_target;
        m_target = nullptr;
        if (!target) return false;
        QMouseEvent replay(QEvent::MouseButtonRelease, target->mapFromGlobal(release.globalPosition()), release.globalPosition(),
                           release.button(), release.buttons(), release.modifiers());
        QApplication::sendEvent(target, &replay);
        return true;
    }

    QPointer<QWidget> m_target; // what the last handed-on press reached, until its release
};

} // namespace

void Install()
{
    static QPointer<Filter> installed;
    // The other platforms hand the press on themselves: a second hand would press twice.
    if (installed || !qApp || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    installed = new Filter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace PopupClickThrough
