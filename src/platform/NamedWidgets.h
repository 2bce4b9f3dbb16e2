#pragma once
// Building a screen's controls: each gets the control name the screen's handlers and tests find it by.
#include <QPushButton>
#include <QString>

namespace NamedWidgets {

template <typename W> W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

inline QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    return Named(new QPushButton(QLatin1String(caption), parent), QLatin1String(name));
}

} // namespace NamedWidgets
