#include "core/StatusPanels.h"

#include <QMap>

namespace StatusPanels {
namespace {
QMap<int, QString>& Texts()
{
    static QMap<int, QString> texts;
    return texts;
}
std::function<void(int, const QString&)>& Listener()
{
    static std::function<void(int, const QString&)> listener;
    return listener;
}
} // namespace

void Set(int panel, const QString& text)
{
    Texts()[panel] = text;
    if (Listener()) Listener()(panel, text);
}

QString Text(int panel) { return Texts().value(panel); }

void SetListener(std::function<void(int, const QString&)> listener) { Listener() = std::move(listener); }
} // namespace StatusPanels
