#pragma once
// A second workstation on the test's show database: its own connection, writing between our load
// and our action as another office computer would.
#include "core/Module1.h"
#include "support/ShowDb.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

class OtherWorkstation {
public:
    explicit OtherWorkstation(const QString& sqliteFile)
    {
        const bool server = TestDb::OnServer();
        QSqlDatabase db = QSqlDatabase::addDatabase(server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), kName);
        if (server) {
            db.setHostName(Module1::DbServer.host);
            db.setDatabaseName(Module1::DbServer.name);
            db.setUserName(Module1::DbServer.user);
        } else {
            db.setDatabaseName(sqliteFile);
        }
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~OtherWorkstation()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // One statement, committed at once; it must succeed.
    void Sql(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q(QSqlDatabase::database(kName, false));
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
        for (const QVariant& v : params) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    // An entry removed with its slots, as a Remove there leaves it.
    void RemoveEntry(qint64 show, int eventDrawId)
    {
        for (const char* table : {"EventDrawContestants", "EventDraw"})
            Sql(QStringLiteral("delete from %1 where RaceId = ? and EventDrawId = ?").arg(QLatin1String(table)), {show, eventDrawId});
    }

    // An entry of one member added there.
    void AddEntry(qint64 show, int event, int eventDrawId, int member, int drawNumber = 0)
    {
        Sql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, DrawNumber) values (?, ?, ?, ?, ?)"),
            {show, event, eventDrawId, eventDrawId, drawNumber});
        Sql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) values (?, ?, ?, 1, ?)"),
            {show, event, eventDrawId, member});
    }

private:
    static inline const QString kName = QStringLiteral("other-workstation");
};
