/*
 * Checks two paths from the setup page to the database: the divisions dialog and the cap box. Each
 * test seeds one show, opens the page and picks the show by hand, then acts on the widgets and
 * compares what the page shows with what is stored. The dialog's part is queued with
 * Ask::PushDialog before the button that opens it is pressed, and the page's count is read
 * afterwards.
 */
#include "SetupPage.h"

#include "app/frmMenu.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "setup/frmSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

using SetupGeneralTabTest = AppTest;

// One show with the event "Barrels".
void Fill()
{
    Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values ('Spring Show', '9/1/2026')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, EventType) "
                                    "values (1, 1, 0, 'Barrels', 'Time', 1, 'None')"));
}

// Gives the first value of the first row, or an invalid QVariant when the query finds no row.
QVariant Stored(const QString& sql)
{
    Recordset rs = Module1::ExecSql(sql);
    return rs.Eof() ? QVariant() : rs.Value(0);
}

frmSetup* OpenPage(frmFrame& f)
{
    auto* page = OpenSetupPage(f);
    if (!page) return nullptr;
    auto* race = page->findChild<QComboBox*>(QStringLiteral("cbxRace"));
    race->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is sent by hand.
    emit race->activated(0);
    return page;
}

} // namespace

TEST_F(SetupGeneralTabTest, TheDivisionsDialogHandsItsCountToThePage)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmSetup* page = OpenPage(f);
    ASSERT_TRUE(page);
    auto* format = page->findChild<QComboBox*>(QStringLiteral("cbxFormat"));
    auto* setDivision = page->findChild<QPushButton*>(QStringLiteral("cmdSetDivision"));
    auto* maxDiv = page->findChild<QLabel*>(QStringLiteral("lblMaxDiv"));
    ASSERT_TRUE(format && setDivision && maxDiv);
    const int divisional = format->findText(QStringLiteral("Divisional"));
    format->setCurrentIndex(divisional);
    emit format->activated(divisional);
    EXPECT_FALSE(setDivision->isHidden());

    Ask::PushDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Divisions"));
        auto* number = d.findChild<QLineEdit*>(QStringLiteral("mskDivision"));
        EXPECT_EQ(number->text(), QStringLiteral("0"));
        // Typed keys are inserted at the cursor, so the 0 has to go first or the box would not
        // read 3.
        number->clear();
        QTest::keyClicks(number, QStringLiteral("3"));
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("txtD0")), QStringLiteral("0.5"));
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("txtD1")), QStringLiteral("1"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(setDivision, Qt::LeftButton);
    EXPECT_EQ(maxDiv->text(), QStringLiteral("3"));
    // The stored format carries the count: 3 divisions are kept as 3D.
    EXPECT_EQ(Values::Text(Stored(QStringLiteral("select EventFormat from ShowEvents where RaceId = 1 and EventId = 1"))),
              QStringLiteral("3D"));
    EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("select count(*) from EventDivisions where RaceId = 1 and EventId = 1"))), 3);

    // Ten divisions are refused in the dialog: it stays open, the rows and the page's count stay.
    bool stayedOpen = false;
    Ask::ClearScript();
    Ask::PushDialog([&](QDialog& d) {
        auto* number = d.findChild<QLineEdit*>(QStringLiteral("mskDivision"));
        // The reopened dialog starts from the values accepted before, not from 0.
        EXPECT_EQ(number->text(), QStringLiteral("3"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtD0"))->text(), QStringLiteral("0.5"));
        number->setText(QStringLiteral("10"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        // QDialog's result starts as Rejected, so a value other than Accepted after the click
        // means OK did not go through.
        stayedOpen = d.result() != QDialog::Accepted;
        return d.result();
    });
    QTest::mouseClick(setDivision, Qt::LeftButton);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"The number of divisions must be from 1 to 9."});
    EXPECT_EQ(maxDiv->text(), QStringLiteral("3"));
    EXPECT_EQ(Values::ToInt(Stored(QStringLiteral("select count(*) from EventDivisions where RaceId = 1 and EventId = 1"))), 3);
}

TEST_F(SetupGeneralTabTest, LeavingTheCapBoxWritesItsColumn)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmSetup* page = OpenPage(f);
    ASSERT_TRUE(page);
    auto* cap = page->findChild<QLineEdit*>(QStringLiteral("mskCap"));
    ASSERT_TRUE(cap);
    cap->setText(QStringLiteral("12.5"));
    // setText alone moves no focus, and the write hangs on the box losing it.
    LeaveBox(cap);
    EXPECT_DOUBLE_EQ(Values::Val(Stored(QStringLiteral("select EventCap from ShowEvents where RaceId = 1 and EventId = 1"))), 12.5);
    // Text that is no number is dropped on leaving, and the box returns to the stored 12.5.
    cap->setText(QStringLiteral("lots"));
    LeaveBox(cap);
    EXPECT_EQ(cap->text(), QStringLiteral("12.5"));
}
