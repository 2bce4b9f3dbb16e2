#pragma once
// One show walked through the real main window, as a secretary does it: the steps share the
// program, its database file and what the earlier steps made.
#include "app/frmFrame.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Failures print texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The walk's time event, by its name.
inline const QString kBarrels = QStringLiteral("Open Barrels");

namespace Grid {
class Spread;
class SpreadSheet;
}

class ShowWalk : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first value of a query on the database file, through a connection of the walk's own.
    QVariant Sql(const QString& query, const QVariantList& values = {});
    int Count(const QString& query, const QVariantList& values = {}) { return Sql(query, values).toInt(); }
    // The page a click on the menu button opens: the current page.
    QWidget* Open(const char* button);
    // The named control of the widget, or a failure.
    template <typename W> W* Find(QObject* in, const char* name)
    {
        W* w = in->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QStringList Shown(); // the messages the seam took since the last call

    void FirstStart();
    void SetUpTheShow();
    void AddMembers();
    void EnterContestants();
    void FeesAndPayments();
    void DrawTheEvent();
    void RunTheEvent();
    void RideInOnTheRoping();
    void PrintTheSlips();
    void ResultsAndPayouts();
    void NextGo();
    void Standings();
    // The member of a time of the event: "Adams, Amy" by the place of its time (1 the fastest).
    QString ByTime(int place);
    // The first row of the sheet with a cell that starts with the text; 0 when none.
    static int RowHolding(const Grid::SpreadSheet& sheet, const QString& text);

    std::unique_ptr<frmFrame> m_frame;
    QSqlDatabase m_db;
    int m_shown = 0;
};
