/*
 * Writes the lines through a QSaveFile, which collects them in a temporary file and replaces the
 * target only on commit. A failed open, write or commit returns early with the path and the
 * device's reason, and the file already at the path stays as it was.
 */
#include "association/ExportFile.h"

#include "platform/CodePage1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace ExportFile {

QString PathIn(const QString& folder) { return QDir(folder).filePath(FileName); }

ActionResult Write(const QString& path, const std::vector<QString>& lines)
{
    QSaveFile file(path);
    const auto failed = [&](const QString& reason) {
        return ActionResult::Failed(QStringLiteral("The show export could not be written to %1: %2")
                                        .arg(QDir::toNativeSeparators(path), reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString& line : lines) {
        QByteArray bytes = CodePage1252::Encode(line);
        bytes.append("\r\n");
        // A short write counts as a failure; returning without commit discards the temporary file.
        if (file.write(bytes) != bytes.size())
            return failed(file.errorString());
    }
    if (!file.commit())
        return failed(file.errorString());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ActionResult::Done();
}

} // namespace ExportFile
