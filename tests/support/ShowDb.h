#pragma once
// A fresh show database in a temporary folder, made by the real schema check and opened as the
// one connection. A test fails on any SQL error it did not declare with ExpectSqlFailures().
#include "core/Module1.h"
#include "platform/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class ShowDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void ExpectSqlFailures() { m_sqlFailuresExpected = true; }
    QString Folder() const { return m_dir.path(); }
    QString DbFile() const { return Module1::FullDbName(); }

    // Runs a statement that must succeed; returns its rows.
    Recordset Sql(const QString& sql, const QVariantList& params = {});
    QVariant Scalar(const QString& sql, const QVariantList& params = {});

    // Small builders; each returns the new id.
    qint64 AddShow(const QString& name = QStringLiteral("Spring Show"));
    int AddEvent(qint64 showId, const QString& name = QStringLiteral("Barrels"), const QString& format = QStringLiteral("Time"),
                 int contestants = 1);
    int AddMember(const QString& first, const QString& last);

    QTemporaryDir m_dir;

private:
    bool m_sqlFailuresExpected = false;
};

// Path of a fresh, empty show database file made from the template (not opened).
QString MakeShowDbFile(const QString& folder, const QString& name = QStringLiteral("CorvaneData.db"));
