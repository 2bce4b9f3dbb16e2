#include "core/Compact.h"

#include "core/Connection.h"
#include "core/DbError.h"
#include "core/Module1.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace Module1 {

namespace {
constexpr const char* CompactConnection = "corvane-compact";

// VACUUM rewrites the file inside one transaction of its own: it either completes or leaves the
// file untouched, and it needs no scratch file beside the database that a failure could strand.
void Vacuum(const QString& file)
{
    QString error;
    if (!QFileInfo(file).isFile() || !LooksLikeDatabase(file, &error)) return; // never creates a file
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(CompactConnection));
        db.setDatabaseName(file);
        // A short wait: while another workstation is using the file, give up rather than hold up the exit.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=500"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("VACUUM"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(CompactConnection));
}
} // namespace

void CompactDatabase()
{
    try {
        CloseDatabase();
    } catch (const DbError&) {
        return;
    }
    if (DbEngine == Engine::PostgreSQL || DbName.isEmpty()) return; // the server keeps its own files
    Vacuum(FullDbName());
}

} // namespace Module1
