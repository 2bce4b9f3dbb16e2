#include "core/ReadWatch.h"

#include "core/Module1.h"

#include <QSqlQuery>

namespace {
int SessionsLost() { return Module1::DbConnection ? Module1::DbConnection->SessionsLost() : 0; }
} // namespace

ReadWatch::ReadWatch() : m_lost(SessionsLost()) {}

ActionResult ReadWatch::Failed(const QString& why) const
{
    if (!Module1::DbConnection || Module1::DbConnection->Engine() != Engine::PostgreSQL) return ActionResult::Failed(why);
    // libpq may not have seen the session end at the failed read itself: one more question shows it.
    QSqlDatabase db = Module1::DbConnection->Db();
    if (db.isOpen()) QSqlQuery(db).exec(QStringLiteral("SELECT 1"));
    const bool lost = !db.isOpen() || SessionsLost() > m_lost;
    return ActionResult::Failed(lost ? Messages::ConnectionLost : why);
}
