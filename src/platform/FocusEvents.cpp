/*
 * Runs a handler when a widget gains or loses the focus, through an event filter that is the
 * widget's child and so is deleted with it. Changes caused by window activation or a popup are
 * passed over.
 */
#include "platform/FocusEvents.h"

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>

namespace {

class FocusFilter : public QObject {
public:
    FocusFilter(QWidget* widget, QEvent::Type type, std::function<void()> handler)
        : QObject(widget), m_type(type), m_handler(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type) {
            // The cast holds because OnLost and OnGained pass only FocusOut and FocusIn as m_type.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) m_handler();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace

namespace FocusEvents {

void OnLost(QWidget* widget, std::function<void()> handler) { new FocusFilter(widget, QEvent::FocusOut, std::move(handler)); }

void OnGained(QWidget* widget, std::function<void()> handler) { new FocusFilter(widget, QEvent::FocusIn, std::move(handler)); }

} // namespace FocusEvents
