#pragma once
// The show export file in the output folder: code page 1252, each line ended by CR LF, readable by
// this user alone (it holds members' social security numbers). It is written under a temporary
// name and moved into place whole, so a failed export leaves the last whole file.
#include "platform/ActionResult.h"

#include <QString>
#include <vector>

namespace ExportFile {

inline const QString FileName = QStringLiteral("CVShowExport.txt");

QString PathIn(const QString& folder);
ActionResult Write(const QString& path, const std::vector<QString>& lines);

} // namespace ExportFile
