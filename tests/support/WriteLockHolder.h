#pragma once
// Another workstation holding the write lock on the test's show database, while ours waits only
// briefly for it: our writes then meet a busy database.
#include "core/Module1.h"
#include "model/OtherWorkstation.h"
#include "platform/WriteTransaction.h"
#include "support/ShowDb.h"

#include <optional>

class WriteLockHolder {
public:
    // Our wait shortened, then the lock taken on the other workstation's connection.
    void Hold(const QString& sqliteFile)
    {
        const bool server = TestDb::OnServer();
        EXPECT_TRUE(Module1::ExecOk(server ? QStringLiteral("set lock_timeout = 50") : QStringLiteral("PRAGMA busy_timeout = 50")));
        m_other.emplace(sqliteFile);
        m_other->Sql(server ? QStringLiteral("SELECT pg_advisory_lock(%1)").arg(WriteTransaction::ServerLockKey)
                            : QStringLiteral("BEGIN IMMEDIATE"));
    }
    // Its connection closed, which ends its transaction and its lock.
    void Release() { m_other.reset(); }

private:
    std::optional<OtherWorkstation> m_other;
};
