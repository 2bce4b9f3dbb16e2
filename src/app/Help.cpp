/*
 * Finds the manual's index page and hands it to an opener command, telling the user where the page
 * is when that fails. The command is held in g_opener, which SetOpener replaces and the registered
 * reset returns to the desktop's default.
 */
#include "app/Help.h"

#include "platform/Ask.h"
#include "platform/ProgramState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace Help {
namespace {
const QStringList DesktopOpener{QStringLiteral("xdg-open")};
QStringList g_opener = DesktopOpener;
const ProgramState::Registrar reset{[] { g_opener = DesktopOpener; }};
constexpr int AnswerWaitMs = 3000;

bool Open(const QString& page)
{
    // Owned by the application and deleted when it finishes, since the process may outlive this
    // call.
    auto* opener = new QProcess(QCoreApplication::instance());
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    // The first entry is the program, the rest its arguments, and the page goes last; the command
    // must therefore not be empty.
    opener->start(g_opener.first(), g_opener.mid(1) << QFileInfo(page).absoluteFilePath());
    if (!opener->waitForStarted()) {
        // A process that never started emits no finished signal, so it is disposed of here.
        opener->deleteLater();
        return false;
    }
    if (!opener->waitForFinished(AnswerWaitMs)) return true; // left to finish on its own
    return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
}
} // namespace

QString ManualIndexPath()
{
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../")
                                              + QStringLiteral(CORVANE_DATADIR) + QStringLiteral("/corvane/manual/index.htm"));
    if (QFileInfo::exists(installed)) return installed;
    const QString source = QStringLiteral(CORVANE_SOURCE_MANUAL) + QStringLiteral("/index.htm");
    // With neither page present the installed path is returned, so the message names that place.
    return QFileInfo::exists(source) ? source : installed;
}

void OpenManual(const QString& indexPage)
{
    if (QFileInfo(indexPage).isFile() && Open(indexPage)) return;
    Ask::MsgBox(QStringLiteral("The manual could not be opened in your web browser. Its index page is:\n\n") + indexPage
                   + QStringLiteral("\n\nIf the documentation files are installed, you can open it by finding that file "
                                    "with your file manager and double-clicking it."),
               Ask::Buttons::OK, QStringLiteral("Info"));
}

void SetOpener(const QStringList& command) { g_opener = command; }

} // namespace Help
