// The configuration page as the menu opens it: its tabs, what the mouse reaches, and clicks that
// reach the settings row.
#include "SetupPage.h"

#include "app/frmHeader.h"
#include "config/frmConfig.h"
#include "core/MemberList.h"
#include "core/dlgDatabase.h"
#include "platform/Ask.h"
#include "platform/Printer.h"
#include "support/ShowDb.h"
#include "support/OnView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>

namespace {

using ConfigPageTest = AppTest;

// Goes the user's way, through the menu button. The cast gives null when another page is in front,
// so callers assert the result before using it.
frmConfig* OpenConfigPage(frmFrame& f)
{
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdConfig")), Qt::LeftButton);
    QCoreApplication::processEvents();
    return qobject_cast<frmConfig*>(f.PageArea->currentWidget());
}

// Reads the first column of the first row straight from the database, so a check on it proves that
// a page's change was stored and not merely displayed.
QString Stored(const char* sql) { return Module1::ExecSql(QLatin1String(sql)).Text(0); }

TEST_F(ConfigPageTest, TheMenuOpensThePageWithItsTabsInOrder)
{
    UseDatabase([] { Module1::ExecSql(QStringLiteral("update ShowConfig set ArenaName = ?"), {QStringLiteral("Main Vaziz")}); });
    frmFrame& f = Start();
    // Taken before the page opens, because a page too large for the window would make the window
    // grow.
    const QSize size = f.size();
    frmConfig* page = OpenConfigPage(f);
    ASSERT_TRUE(page);
    EXPECT_EQ(f.size(), size) << "the page fits the window";
    EXPECT_EQ(f.Header->lblHeader->text(), QStringLiteral("System Configuration"));
    EXPECT_EQ(page->txtArenaName->text(), QStringLiteral("Main Vaziz"));
    QStringList tabs;
    for (int i = 0; i < page->vaTabPro1->count(); ++i) tabs << page->vaTabPro1->tabText(i);
    EXPECT_EQ(tabs, QStringList({"System", "Events", "General", "Import"}));
    EXPECT_FALSE(page->cmdCreateDB->isVisible());
    EXPECT_FALSE(page->txtNewDb->isVisible());
    // Each tab is brought to the front before its controls are examined, so that the check covers
    // all four and not just the first. The grid is on the General tab, so its columns are measured
    // there.
    for (const QString& tab : tabs) {
        ShowTab(page, tab);
        EXPECT_EQ(OnView::CoveredControls(page), QStringList()) << tab.toStdString();
        if (tab == QLatin1String("General")) {
            EXPECT_EQ(OnView::CutColumns(*page->fpSpread1), QStringList());
        }
    }
}

TEST_F(ConfigPageTest, ClicksAndBoxesReachTheSettingsRow)
{
    UseDatabase([] {
        // Every port setting gets a known value, so the joined text below shows both the one that
        // changed and those that must not.
        Module1::ExecSql(QStringLiteral("update ShowConfig set ComPort = '2', ComBaud = '9600', ComWord = '8', ComParity = 'N', ComStop = '1'"));
    });
    frmFrame& f = Start();
    frmConfig* page = OpenConfigPage(f);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->optPort2->isChecked());
    EXPECT_EQ(page->lblCommOK->text(), QStringLiteral("Error"));

    QTest::mouseClick(page->OptOdd, Qt::LeftButton);
    // Port 2, baud 9600, word 8, parity O and stop 1 joined together. Only the parity differs from
    // the row written above, where it was N.
    EXPECT_EQ(Stored("select ComPort || ComBaud || ComWord || ComParity || ComStop from ShowConfig"), QStringLiteral("296008O1"));
    EXPECT_EQ(Module1::ComParity, QStringLiteral("O"));

    // The other rate is chosen first and typed second; the typed value is checked in the row once
    // the box has been left.
    QTest::mouseClick(page->optOther, Qt::LeftButton);
    page->txtOther->setText(QStringLiteral("4800"));
    LeaveBox(page->txtOther);
    EXPECT_EQ(Stored("select ComBaud from ShowConfig"), QStringLiteral("4800"));

    // The apostrophe would end a quoted text early if the name were pasted into the SQL statement.
    // The window title follows the new name without a restart.
    page->txtArenaName->setText(QStringLiteral("O'Neil's Arena"));
    LeaveBox(page->txtArenaName);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Corvane for O'Neil's Arena"));

    ShowTab(page, QStringLiteral("General"));
    QTest::mouseClick(page->chkAudit, Qt::LeftButton);
    EXPECT_EQ(Stored("select ResultsAudit from ShowConfig"), QStringLiteral("1"));

    ShowTab(page, QStringLiteral("Events"));
    // Typed as new text and not picked from the list, which is how a class that does not exist yet
    // gets in.
    page->cbxClasses->setEditText(QStringLiteral("Open 4D"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdCategoryAdd")), Qt::LeftButton);
    EXPECT_EQ(Stored("select Category from ShowCategory"), QStringLiteral("Open 4D"));
    EXPECT_EQ(page->cbxClasses->count(), 1);
}

TEST_F(ConfigPageTest, CheckFormatBoxesWriteAsTypedAndTheTestPrintTakesThePage)
{
    UseDatabase([] { Module1::ExecSql(QStringLiteral("update ShowConfig set CheckNameX = 2.5, TripleCheck = 0")); });
    frmFrame& f = Start();
    frmConfig* page = OpenConfigPage(f);
    ASSERT_TRUE(page);
    ShowTab(page, QStringLiteral("General"));
    auto* nameX = page->findChild<QLineEdit*>(QStringLiteral("txtCheckNameX"));
    auto* start2 = page->findChild<QLineEdit*>(QStringLiteral("txtCheckStart2"));
    ASSERT_TRUE(nameX && start2);
    EXPECT_EQ(nameX->text(), QStringLiteral("2.5"));
    EXPECT_EQ(start2->text(), QStringLiteral("0"));

    nameX->setFocus();
    // Selecting the old 2.5 makes the first key replace it; otherwise the new digits would be
    // added to it.
    nameX->selectAll();
    QTest::keyClicks(nameX, QStringLiteral("1.25"));
    // The box has not been left yet, so the value was stored by the typing itself.
    EXPECT_EQ(Stored("select CheckNameX from ShowConfig"), QStringLiteral("1.25"));
    QTest::keyClicks(nameX, QStringLiteral("x")); // not a decimal: the box refuses it
    EXPECT_EQ(nameX->text(), QStringLiteral("1.25"));
    // Emptying the box does not lose the stored 1.25; leaving it brings that value back.
    nameX->clear();
    LeaveBox(nameX);
    EXPECT_EQ(nameX->text(), QStringLiteral("1.25")) << "an emptied box shows the stored value again";

    // "Print Triplicate" ticked on the page, then the stored flag put back behind the page's back.
    QTest::mouseClick(page->chkTripleCheck, Qt::LeftButton);
    // The page and the row now disagree about triplicate printing. Three names in the print below
    // mean that the tick on the page decided.
    Module1::ExecSql(QStringLiteral("update ShowConfig set TripleCheck = 0"));
    start2->setText(QStringLiteral("3.5"));
    QTest::mouseClick(page->cmdTestPrint, Qt::LeftButton);
    const Report::Document& printed = page->Logic().LastTestPrint();
    ASSERT_EQ(printed.Pages(), 1);
    std::vector<double> names;
    // The positions are in units of 1440 to the inch, so a name printed at 1800 gives 1.25, the
    // value typed into the box.
    for (const Report::Text& t : printed.pages[0].texts)
        if (t.text == QLatin1String("Test Name")) names.push_back(t.box.x() / 1440.0);
    // Three copies on one page, all with the same horizontal position. 1.25 is exact in binary, so
    // the doubles can be compared directly.
    EXPECT_EQ(names, (std::vector<double>{1.25, 1.25, 1.25}));
    EXPECT_EQ(Printer::Written().size(), 1);
}

TEST_F(ConfigPageTest, AChangeOfDatabaseShowsTheOtherVenueAndMembers)
{
    if (TestDb::OnServer()) GTEST_SKIP() << "the chooser picks a file";
    UseDatabase();
    const QString other = MakeShowDbFile(m_dir.path(), QStringLiteral("Other.db"));
    frmFrame& f = Start();
    frmConfig* page = OpenConfigPage(f);
    ASSERT_TRUE(page);
    {
        // A connection of its own fills the second database while the program stays on the first.
        // The scope closes it before the program changes over.
        std::shared_ptr<Connection> c = Connection::Open(other, false, nullptr);
        ASSERT_TRUE(c);
        QSqlQuery q(c->Db());
        ASSERT_TRUE(q.exec(QStringLiteral("update ShowConfig set ArenaName = 'Other Arena'")));
        ASSERT_TRUE(q.exec(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (1, 'Smith', 'Al', 0)")));
    }
    // Scripted before the click, because the dialog opens and is answered while the click is being
    // handled. The file name is captured by value, and PushText supplies it to the chooser that
    // cmdGetPath_Click opens.
    Ask::PushDialog([other](QDialog& d) {
        auto& dlg = static_cast<dlgDatabase&>(d);
        Ask::PushText(other);
        dlg.cmdGetPath_Click();
        dlg.OKButton_Click();
        return dlg.result();
    });
    QTest::mouseClick(page->cmdDatabase, Qt::LeftButton);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Corvane for Other Arena"));
    EXPECT_EQ(page->txtArenaName->text(), QStringLiteral("Other Arena"));
    // One member is the Smith inserted into the other file, so the shared list was read again and
    // not kept from the first database.
    ASSERT_TRUE(Module1::MemberList);
    EXPECT_EQ(Module1::MemberList->RecordCount(), 1);
    EXPECT_EQ(f.PageArea->currentWidget(), page) << "the page stays in front";
}

} // namespace
