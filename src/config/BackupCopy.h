#pragma once
// A consistent copy of the open show database, taken while the program runs: SQLite's online
// backup from the open connection, or pg_dump of a server database. A failed copy leaves no file,
// and a copy stopped half-way leaves a side file that the next backup into that folder removes.
#include "core/Connection.h"
#include "platform/ActionResult.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace BackupCopy {

// "Backup on 3-14-2008 15-4-5 PM " followed by the file name.
QString FileName(const QDateTime& now, const QString& dbName);
// Copies the database of that SQLite connection into the file, replacing one of that name.
ActionResult CopySqlite(const QSqlDatabase& db, const QString& target);
// Dumps the server database in pg_dump's custom format into the file.
ActionResult DumpServer(const ServerLocation& server, const QString& target);

} // namespace BackupCopy
