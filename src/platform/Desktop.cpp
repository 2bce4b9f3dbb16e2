#include "platform/Desktop.h"

#include "platform/ProgramState.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Desktop {
namespace {
bool g_enabled = true;
QStringList& Log()
{
    static QStringList log;
    return log;
}
const ProgramState::Registrar reset{[] {
    g_enabled = true;
    Log().clear();
}};
} // namespace

bool Open(const QString& pathOrUrl)
{
    if (!g_enabled) {
        Log().append(pathOrUrl);
        return true;
    }
    const QUrl url = pathOrUrl.contains(QStringLiteral("://")) ? QUrl(pathOrUrl)
                                                                : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

void SetEnabled(bool enabled) { g_enabled = enabled; }
QStringList Opened() { return Log(); }
void ClearOpened() { Log().clear(); }
} // namespace Desktop
