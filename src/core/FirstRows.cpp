/*
 * Makes sure a show database holds the two rows it starts with: association 0 and a settings row.
 * Missing only asks and WriteMissing inserts what is absent, both relying on the same Read.
 */
#include "core/FirstRows.h"

#include "core/SqlRunner.h"
#include "platform/Values.h"

namespace FirstRows {

namespace {

struct Presence {
    bool read = false; // false: the read failed
    bool homeAssoc = false;
    bool settings = false;
};

Presence Read(const QSqlDatabase& db)
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(db,
                                  QStringLiteral("select (select count(*) from MemberAssoc where AssocId = ?), "
                                                 "(select count(*) from ShowConfig)"),
                                  {0}, SqlRunner::ExecSqlFallbackField, &out);
    // A failed read returns read as false, so its other flags must not be taken to mean that the
    // rows are absent.
    if (!out.ok || rs.Eof()) return {};
    return {true, Values::ToLong(rs.Value(0)) > 0, Values::ToLong(rs.Value(1)) > 0};
}

bool Insert(const QSqlDatabase& db, const QString& sql, const QVariantList& values, QString* error)
{
    SqlRunner::Outcome out;
    SqlRunner::Run(db, sql, values, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok && error) *error = out.error;
    return out.ok;
}

} // namespace

std::optional<bool> Missing(const QSqlDatabase& db)
{
    const Presence p = Read(db);
    // An empty result means unknown, which callers must tell apart from false, meaning both rows
    // exist.
    if (!p.read) return std::nullopt;
    return !p.homeAssoc || !p.settings;
}

bool WriteMissing(const QSqlDatabase& db, QString* error)
{
    const Presence p = Read(db);
    if (!p.read) {
        if (error) *error = QStringLiteral("The first rows of the database could not be read.");
        return false;
    }
    // The insert runs only when its row is absent, so a repeated call adds no duplicate. A failure
    // here returns before the settings row is tried.
    if (!p.homeAssoc
        && !Insert(db, QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (?, ?)"), {0, QStringLiteral("Home Assoc")},
                   error))
        return false;
    if (!p.settings
        && !Insert(db,
                   QStringLiteral("insert into ShowConfig (ComBaud, ComParity, ComStop, ComPort, ComWord, LastShow) "
                                  "values (?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("1200"), QStringLiteral("O"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("8"), 0}, error))
        return false;
    return true;
}

} // namespace FirstRows
