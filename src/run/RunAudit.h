#pragma once
// The run audit file: one record a line, each line appended on its own and ended by CR LF; nothing
// ever reads it back or shortens it.
#include <QDateTime>
#include <QString>

struct RecordedRun;

namespace RunAudit {

// The line written when an event is loaded: its title, then the date and time in quotes:
// "Spring Show : Barrels Open 6/14/2008, '6/14/2008 3:22:10 PM'".
QString EventLine(const QString& eventTitle, const QDateTime& now);
// The line written for a saved run: "3, 12, 45, 15.234, 0, 0, 5, 20.234, 5, 'OK', '6/14/2008 3:22:10 PM'"
// (ids, timer, # penned, handicap, penalty, final, run status, time status, when).
QString RunLine(const RecordedRun& run, const QDateTime& now);
// Opens the file for appending (creating it), writes the line and CR LF in one write, closes it.
// After a last line cut short the line starts with CR LF, so it stands on its own. On failure, why.
bool Append(const QString& file, const QString& line, QString* why = nullptr);

} // namespace RunAudit
