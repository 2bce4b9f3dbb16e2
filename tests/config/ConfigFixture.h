#pragma once
// The configuration page's logic on the show-database fixture, with its teams sheet standing
// alone and the main window's caption and splash recorded.
#include "config/frmConfigLogic.h"
#include "core/Shell.h"
#include "platform/Ask.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadSheet.h"
#include "support/ShowDb.h"
#include "support/WriteLockHolder.h"

#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

class ConfigTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).clear();
        ShowDbTest::SetUp();
        Shell::SetHooks({[](const QString&) {}, [this](const QString& c) { caption = c; }, [this] { ++splashes; }});
        logic = std::make_unique<frmConfigLogic>(teams);
    }
    void TearDown() override
    {
        logic.reset();
        ReleaseWriteLock();
        Shell::ClearHooks();
        ShowDbTest::TearDown();
    }

    void Load() { logic->Form_Load(); }
    frmConfigLogic::Fields& F() { return logic->fields; }
    QString Stored(const QString& column) { return Scalar(QStringLiteral("select ") + column + QStringLiteral(" from ShowConfig")).toString(); }

    // Another workstation takes the write lock and keeps it; ours waits only briefly.
    void HoldWriteLock()
    {
        otherWorkstation.Hold(DbFile());
        ExpectSqlFailures();
    }
    void ReleaseWriteLock() { otherWorkstation.Release(); }

    Grid::SpreadSheet teams{QStringLiteral("Teams"), 3, 0};
    std::unique_ptr<frmConfigLogic> logic;
    QString caption;
    int splashes = 0;
    WriteLockHolder otherWorkstation;
};
