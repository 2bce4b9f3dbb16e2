#pragma once
// A PostgreSQL server of a test's own, on a socket folder of its own, that the test may stop and
// start as an office's server is stopped and started; the shared test server is left alone.
// Made by scripts/pg-test-cluster, as the shared one is.
#include "support/ShowDb.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class OwnServer {
public:
    OwnServer();  // started; Folder() is empty when it could not be
    ~OwnServer(); // stopped, its folder removed
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    QString Folder() const { return m_folder; }
    // Stopped as a crash stops it (pg_ctl -m immediate), then started on the same data: sessions
    // open on it are gone.
    bool Down();
    bool Up();
    bool Restart() { return Down() && Up(); }

private:
    bool Run(const QString& command);
    QString m_folder;
};

// A fixture whose database is on a server of its own, one server for the suite: for the tests that
// stop and start it. Skipped on SQLite, which has no server.
template <class Fixture>
class OnOwnServer : public Fixture {
protected:
    static void SetUpTestSuite()
    {
        if (TestDb::OnServer()) server = std::make_unique<OwnServer>();
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override
    {
        if (!TestDb::OnServer()) GTEST_SKIP() << "PostgreSQL only: a file has no server to stop";
        ASSERT_FALSE(server->Folder().isEmpty());
        this->m_serverHost = server->Folder();
        Fixture::SetUp();
    }
    static inline std::unique_ptr<OwnServer> server;
};
