/*
 * Hands files and addresses to the desktop, or only records them while g_enabled is off.
 * OpenWorkbook first asks which program handles the file's kind, then goes through Open, so the
 * switch and the log serve both. The switches and the log are shared by the whole program.
 */
#include "platform/Desktop.h"

#include "platform/Ask.h"
#include "platform/ProgramState.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>
#include <optional>

namespace Desktop {
namespace {
bool g_enabled = true;
bool g_opens = true;
QStringList& Log()
{
    static QStringList log;
    return log;
}
const ProgramState::Registrar reset{[] {
    g_enabled = true;
    g_opens = true;
    Log().clear();
}};
} // namespace

bool Open(const QString& pathOrUrl)
{
    if (!g_enabled) {
        Log().append(pathOrUrl);
        return g_opens;
    }
    // The "://" decides: a text without it, such as "pages/blank.htm", is a path, made absolute
    // from the current directory.
    const QUrl url = pathOrUrl.contains(QStringLiteral("://")) ? QUrl(pathOrUrl)
                                                                : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

namespace {
// The desktop's program for the file's kind; empty when it has none. The desktop's opener starts
// without one all the same and says nothing, so it is asked first. Unknown when it cannot be asked.
std::optional<QString> DefaultProgram(const QString& path)
{
    const QString kind = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kind});
    // Blocks the caller for up to five seconds; a query that cannot start, runs over or fails
    // counts as unknown.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        return std::nullopt;
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}
} // namespace

bool OpenWorkbook(const QString& path)
{
    // Only a known empty answer means no program. An unknown one becomes "?", which is not empty,
    // so Open is still tried. While switched off, the query is skipped and Open gives the answer.
    const bool none = g_enabled && DefaultProgram(path).value_or(QStringLiteral("?")).isEmpty();
    if (!none && Open(path)) return true;
    Ask::MsgBox(QStringLiteral("No spreadsheet program is installed. The workbook was saved as %1").arg(QDir::toNativeSeparators(path)),
                Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
    return false;
}

void SetEnabled(bool enabled) { g_enabled = enabled; }
void SetOpens(bool opens) { g_opens = opens; }
QStringList Opened() { return Log(); }
void ClearOpened() { Log().clear(); }
} // namespace Desktop
