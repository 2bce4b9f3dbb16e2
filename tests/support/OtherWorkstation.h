#pragma once
// Another workstation on the test's database: a second connection that takes the write lock and
// keeps it, while ours waits only briefly for it.
#include <QString>

namespace OtherWorkstation {

// Takes the write lock on the open show database (its file on SQLite, empty on a server); false
// when the connection or the lock failed. The test then expects its own writes to fail.
bool HoldWriteLock(const QString& dbFile);

// Rolls back and closes the second connection, if there is one.
void Release();

} // namespace OtherWorkstation
