#pragma once
// The member page opened through the menu on a show database with two members, and helpers that
// type into its boxes and click its grids as a user does.
#include "SetupPage.h"

#include "core/Connection.h"
#include "core/Module1.h"
#include "members/frmContestant.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/Spread.h"
#include "support/ActiveWindow.h"
#include "support/OnView.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

// Adams, Amy (1) and Brown, Bob (2). Amy has a run in a show, a horse, a rating and a fee, with texts
// wider than their columns' headings.
inline void FillMembers()
{
    for (const auto& [id, last, first, ssn] : {std::tuple{1, "Adams", "Amy", "123-45-6789"}, std::tuple{2, "Brown", "Bob", ""}})
        Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, SSN, City, State, Region, Deactivated) "
                                        "values (?, ?, ?, ?, 'Reno', 'NV', '4', 0)"),
                         {id, QLatin1String(last), QLatin1String(first), QLatin1String(ssn)});
    const qint64 show = Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values (?, '6/20/2026')"),
                                            {QStringLiteral("Northern Nevada Spring Classic")});
    Module1::ExecSql(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (1, 'National Barrel Horse Association')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, EventType, "
                                    "EventDate, EventAssocId, EventAverage) values (?, 1, 0, ?, 'Time', 1, 'None', '2026-06-20', 1, 0)"),
                     {show, QStringLiteral("Open 4D Barrel Race Saturday")});
    Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber, FinalTime, NoPenned) "
                                    "values (?, 1, 1, 12, 15.123, 0)"),
                     {show});
    Module1::ExecSql(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName, Registration, Deactivated) "
                                    "values (1, 1, 'Smart Little Lena Doc Bar', 'AQHA 4411223', 0)"));
    Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, MemberId, StockId, StockTypeId, "
                                    "Earnings, Points, EventFee) values (?, 1, 1, 1, 0, 0, 12345.5, 17.5, 45)"),
                     {show});
    Module1::ExecSql(QStringLiteral("insert into MemberRating (MemberId, AssocId, AssocMemberNumber, RatingNumber, RatingDivision, "
                                    "RatingDesc) values (1, 1, 'NBHA-0099887', 3, 'Open 4D', 'Header')"));
    Module1::ExecSql(QStringLiteral("insert into MemberFees (MemberId, FeeDesc, FeeAmt, FeeDueDate, FeePaid, FeePaidDate) "
                                    "values (1, 'Annual membership and insurance', 125, '2026-01-15', 1, '2026-01-10')"));
}

inline frmContestant* OpenMemberPage(frmFrame& f)
{
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdContestant")), Qt::LeftButton);
    QApplication::processEvents();
    return qobject_cast<frmContestant*>(f.PageArea->currentWidget());
}

// The frame shown at its default size and active, so focus moves as the user moves it.
inline void ShowActive(frmFrame& f)
{
    ASSERT_TRUE(ActiveWindow::Show(f));
}

// Replaces a box's text as typed, and ends the typing with the key (Return or Tab).
inline void TypeInto(QLineEdit* box, const QString& text, Qt::Key end)
{
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents(); // the box selects its text once it has the focus
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, end);
    QApplication::processEvents();
}

inline QString Stored(const char* column, int member = 1)
{
    return Module1::ExecSql(QStringLiteral("select %1 from Members where MemberId = ?").arg(QLatin1String(column)), {member})
        .Value(0)
        .toString();
}

// A second workstation on the test's database: a connection of its own, whose writes commit at once.
struct OtherWorkstation {
    QString error;
    std::shared_ptr<Connection> db = Module1::DbServer.name.isEmpty() ? Connection::Open(Module1::FullDbName(), false, &error)
                                                                      : Connection::OpenServer(Module1::DbServer, &error);

    // One statement in its own write transaction; it must succeed.
    void Writes(const QString& sql) const
    {
        WriteTransaction tx(db->Db());
        QSqlQuery q(db->Db());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        ASSERT_TRUE(tx.Commit());
    }
};
