#pragma once
// The run audit file: one record a line, each line appended on its own and ended by CR LF; nothing
// ever reads it back or shortens it.
#include <QDateTime>
#include <QString>

namespace RunAudit {

// The line written when an event is loaded: its title, then the date and time in quotes:
// "Spring Show : Barrels Open 6/14/2008, '6/14/2008 3:22:10 PM'".
QString EventLine(const QString& eventTitle, const QDateTime& now);
// Opens the file for appending (creating it), writes the line and CR LF in one write, closes it.
bool Append(const QString& file, const QString& line);

} // namespace RunAudit
