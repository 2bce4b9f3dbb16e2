#pragma once
// Building a screen's controls: each gets the control name the screen's handlers and tests find it by.
#include <QPushButton>
#include <QString>

#include <utility>

namespace NamedWidgets {

template <typename W> W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

template <typename W> W* Named(W* widget, const char* name) { return Named(widget, QString(QLatin1String(name))); }

// A new control of that kind, made with those arguments, named.
template <typename W, typename... Args> W* Make(const char* name, Args&&... args)
{
    return Named(new W(std::forward<Args>(args)...), name);
}

inline QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    return Named(new QPushButton(QLatin1String(caption), parent), QLatin1String(name));
}

// The control's font bold, at that size in points.
inline void Bold(QWidget* w, double points)
{
    QFont f = w->font();
    f.setBold(true);
    f.setPointSizeF(points);
    w->setFont(f);
}

// The control's text in that colour, on that background when one is given.
inline void Colour(QWidget* w, const QColor& text, const QColor& back = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    if (back.isValid()) {
        p.setColor(QPalette::Window, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

} // namespace NamedWidgets
