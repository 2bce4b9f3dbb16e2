#pragma once
// The rows every show database starts with: the home association (MemberAssoc 0, "Home Assoc") and
// the one settings row (ShowConfig). The schema check writes whichever is missing in its own write,
// so a first start cut off after the tables is finished by the next open, and a database that has
// them gets no write.
#include <QSqlDatabase>
#include <optional>

namespace FirstRows {

// Whether either row is missing; nothing when they could not be read. Reads only; the tables must
// be there.
std::optional<bool> Missing(const QSqlDatabase& db);
// Writes the missing ones, inside the caller's write transaction. False when a write failed; then
// error holds the engine's reason.
bool WriteMissing(const QSqlDatabase& db, QString* error);

} // namespace FirstRows
