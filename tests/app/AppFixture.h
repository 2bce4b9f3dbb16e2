#pragma once
// Each test starts the program as on a machine of its own: no stored settings, no data folder.
#include "app/frmFrame.h"
#include "core/Module1.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void ExpectSqlFailures() { m_sqlFailuresExpected = true; }
    // A show database of the test's own, stored as the program's database; the callback
    // fills it before the program opens it. On the test server (see support/ShowDb.h) it is a
    // database there and the settings name the server; the file name is then empty.
    QString UseDatabase(const std::function<void()>& fill = {});
    // The main window after its start-up; MDIForm_Load's result in *started.
    frmFrame& Start(bool* started = nullptr);

    QTemporaryDir m_dir;
    std::unique_ptr<frmFrame> m_frame;

private:
    bool m_sqlFailuresExpected = false;
    ServerLocation m_server; // on the server: this test's database
};
