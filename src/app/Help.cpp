#include "app/Help.h"

#include "platform/Desktop.h"
#include "platform/Ask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Help {

QString ManualIndexPath()
{
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../")
                                              + QStringLiteral(CORVANE_DATADIR) + QStringLiteral("/corvane/manual/index.htm"));
    if (QFileInfo::exists(installed)) return installed;
    const QString source = QStringLiteral(CORVANE_SOURCE_MANUAL) + QStringLiteral("/index.htm");
    return QFileInfo::exists(source) ? source : installed;
}

void OpenManual(const QString& indexPage)
{
    if (QFileInfo(indexPage).isFile() && Desktop::Open(indexPage)) return;
    Ask::MsgBox(QStringLiteral("The manual could not be opened in your web browser. Its index page is:\n\n") + indexPage
                   + QStringLiteral("\n\nIf the documentation files are installed, you can open it by finding that file "
                                    "with your file manager and double-clicking it."),
               Ask::Buttons::OK, QStringLiteral("Info"));
}

} // namespace Help
