/*
 * Builds a per-user default folder and returns it without setting Module1::OutputPath, the value
 * the status bar shows.
 */
#include "core/OutputFolder.h"

#include "core/Module1.h"
#include "core/StatusPanels.h"

#include <QDir>
#include <QStandardPaths>

namespace OutputFolder {

QString DefaultOutputPath()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents location, the folder goes directly under the home folder.
    const QString folder = QDir::cleanPath((documents.isEmpty() ? QDir::homePath() : documents) + QStringLiteral("/Corvane"));
    QDir().mkpath(folder);
    return folder;
}

void ShowInStatusBar() { StatusPanels::Set(2, QStringLiteral("Output Path: ") + Module1::OutputPath + QStringLiteral("  ")); }

} // namespace OutputFolder
