/*
 * Runs the main window from start to end. A test prepares the database and the stored settings,
 * calls Start, then clicks menu buttons, resizes, moves or closes the window, and reads the
 * outcome from the widgets, the settings and the shared state in Module1. The preparation has to
 * come before Start, which picks up the database, the output folder and the window's placement.
 * Stored placements count 15 units to a pixel, so 15360 stands for 1024 pixels. Tests that swap a
 * page's create function in the page table put the original back before they end.
 */
#include "AppFixture.h"

#include "app/Help.h"
#include "app/Pages.h"
#include "app/frmHeader.h"
#include "app/frmMenu.h"
#include "core/MemberList.h"
#include "core/Page.h"
#include "core/Shell.h"
#include "core/StatusPanels.h"
#include "core/frmSplash.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "platform/Ask.h"
#include "support/ShowDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>

namespace {

// Reads one stored placement value as text; a value that was never written comes back empty, which
// the first-start test relies on.
QString FormSize(const char* key) { return Settings::Get(QStringLiteral("FormSize"), QLatin1String(key)); }

// Searches by object name through all levels of the menu and gives null for a name it does not
// have.
QPushButton* MenuButton(frmFrame& f, const QString& name) { return f.Menu->findChild<QPushButton*>(name); }

using StartupTest = AppTest;

// There is no UseDatabase here: the database file has to come from Start itself, in the
// application's data folder.
TEST_F(StartupTest, FirstStartWithEmptyFolders)
{
    SKIP_ON_SERVER("the first start makes a database file");
    bool started = false;
    frmFrame& f = Start(&started);
    ASSERT_TRUE(started);
    const QString db = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/CorvaneData.db");
    EXPECT_TRUE(QFileInfo(db).isFile());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Corvane"));
    EXPECT_EQ(f.Header->Label2->text(), QStringLiteral("Ver: %1.%2.%3").arg(CORVANE_VERSION_MAJOR).arg(CORVANE_VERSION_MINOR).arg(CORVANE_VERSION_PATCH));
    EXPECT_EQ(f.Header->Label1->text(), QStringLiteral("Quennet"));
    EXPECT_EQ(f.Header->lblHeader->text(), QString());
    EXPECT_EQ(f.Panel1->text(), QStringLiteral("Database: ") + db);
    // Stops here on failure, because the folder checks and the panel's text below mean nothing
    // with an empty path.
    ASSERT_FALSE(Module1::OutputPath.isEmpty());
    EXPECT_TRUE(QFileInfo(Module1::OutputPath).isDir() && QFileInfo(Module1::OutputPath).isWritable());
    EXPECT_EQ(f.Panel2->text(), QStringLiteral("Output Path: ") + Module1::OutputPath + QStringLiteral("  "));
    EXPECT_NE(Module1::WorkstationName, QString());
    ASSERT_TRUE(f.Splash);
    EXPECT_EQ(f.PageArea->currentWidget(), f.Splash.data());
    ASSERT_TRUE(Module1::MemberList);
    EXPECT_TRUE(MenuButton(f, QStringLiteral("cmdSetup"))->isEnabled());
    // The window opened at the default size (within the screen), which the first resize wrote.
    EXPECT_EQ(f.size(), QSize(1024, 729).boundedTo(f.screen()->availableGeometry().size()));
    // Compared with the window's real size and not with fixed numbers, since a small screen makes
    // the window smaller than 1024 by 729.
    EXPECT_EQ(FormSize("FrameW"), QString::number(f.width() * 15)); // 15360 at 1024 pixels
    EXPECT_EQ(FormSize("FrameH"), QString::number(f.height() * 15));
    // Resizing writes only width and height, so no left edge is stored until the window is closed.
    EXPECT_EQ(FormSize("FrameL"), QString());
}

TEST_F(StartupTest, VenueAndStoredOutputFolder)
{
    UseDatabase([] { Module1::ExecSql(QStringLiteral("update ShowConfig set ArenaName = ?"), {QStringLiteral("Main Vaziz")}); });
    // Stored before Start, so the window must take this folder over the one it would choose by
    // itself.
    Settings::Save(QStringLiteral("OutputFile"), QStringLiteral("Path"), m_dir.path());
    frmFrame& f = Start();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Corvane for Main Vaziz"));
    EXPECT_EQ(Module1::OutputPath, m_dir.path());
    EXPECT_EQ(f.Panel2->text(), QStringLiteral("Output Path: ") + m_dir.path() + QStringLiteral("  "));
}

// The two roads out are the Exit button, which leaves the stored position alone, and closing the
// window, which writes it. Each block starts a new window on the settings the block before left
// behind.
TEST_F(StartupTest, StoredPlacementResizeAndTheTwoRoads)
{
    UseDatabase();
    Settings::Save(QStringLiteral("FormSize"), QStringLiteral("FrameL"), QStringLiteral("300"));
    Settings::Save(QStringLiteral("FormSize"), QStringLiteral("FrameT"), QStringLiteral("150"));
    Settings::Save(QStringLiteral("FormSize"), QStringLiteral("FrameW"), QStringLiteral("10000"));
    Settings::Save(QStringLiteral("FormSize"), QStringLiteral("FrameH"), QStringLiteral("8000"));
    {
        frmFrame& f = Start();
        // 300 / 15 = 20 and 150 / 15 = 10.
        EXPECT_EQ(f.pos(), QPoint(20, 10));
        // 10000 / 15 is 666.67 and 8000 / 15 is 533.33, rounded to 667 and 533 pixels.
        EXPECT_EQ(f.size(), QSize(667, 533));
        EXPECT_EQ(FormSize("FrameW"), QStringLiteral("10000")); // kept, not rounded to 10005
        f.resize(700, 540);
        // A resize is written at once: 700 * 15 = 10500 and 540 * 15 = 8100.
        EXPECT_EQ(FormSize("FrameW"), QStringLiteral("10500"));
        EXPECT_EQ(FormSize("FrameH"), QStringLiteral("8100"));
        f.move(40, 30);
        EXPECT_EQ(FormSize("FrameL"), QStringLiteral("300")); // moves are written only on close
        QTest::mouseClick(MenuButton(f, QStringLiteral("popButton6")), Qt::LeftButton); // Exit
        EXPECT_TRUE(f.Ended());
        EXPECT_FALSE(Module1::DbConnection); // compacted
        // The window stood at (40, 30), so a written position would read 600 and 450; the old
        // values show that Exit wrote none.
        EXPECT_EQ(FormSize("FrameL"), QStringLiteral("300"));
        EXPECT_EQ(FormSize("FrameT"), QStringLiteral("150"));
    }
    {
        frmFrame& f = Start();
        EXPECT_EQ(f.pos(), QPoint(20, 10)); // Exit kept the last close's edges
        QTest::mouseClick(MenuButton(f, QStringLiteral("cmdDraw")), Qt::LeftButton);
        // A QPointer turns null when its widget is destroyed, which is how the check after the
        // close knows the page is gone.
        QPointer<QWidget> page = f.PageArea->currentWidget();
        f.move(40, 30);
        f.close();
        EXPECT_TRUE(page.isNull()); // the page goes first
        EXPECT_FALSE(Module1::MemberList);
        EXPECT_FALSE(Module1::DbConnection);
        EXPECT_EQ(FormSize("FrameL"), QStringLiteral("600"));
        EXPECT_EQ(FormSize("FrameT"), QStringLiteral("450"));
    }
}

TEST_F(StartupTest, LongDatabasePathIsShortenedAndNeverWidensTheWindow)
{
    SKIP_ON_SERVER("the panel shows a file's path");
    QString folder = m_dir.path();
    while (folder.size() < 185) folder += QStringLiteral("/show-office-data");
    // The length comes from many nested folders with short names, as file systems limit a single
    // name far below 200 or so characters plus a path.
    ASSERT_TRUE(QDir().mkpath(folder));
    MakeShowDbFile(folder);
    Settings::Save(QStringLiteral("Database"), QStringLiteral("Path"), folder);
    Settings::Save(QStringLiteral("Database"), QStringLiteral("DbName"), QStringLiteral("CorvaneData.db"));
    frmFrame& f = Start();
    const QString full = QStringLiteral("Database: ") + folder + QStringLiteral("/CorvaneData.db");
    // The 10 is the length of "Database: ". The path has at least 185 characters of folder and the
    // 15 of "/CorvaneData.db", together 200.
    ASSERT_GE(full.size() - 10, 200);
    // The panel keeps the full text for text() and the tooltip; only ShownText gives the shortened
    // form.
    EXPECT_EQ(f.Panel1->text(), full);
    EXPECT_EQ(f.Panel1->toolTip(), full);
    const QString shown = f.Panel1->ShownText();
    EXPECT_LT(shown.size(), full.size());
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();  // shortened in the middle
    EXPECT_TRUE(shown.endsWith(QStringLiteral("CorvaneData.db"))) << shown.toStdString();
    // Measured with the long text and again with a short one. Equal widths show that the text's
    // length has no say in how narrow the window can get.
    const int minimum = f.minimumSizeHint().width();
    StatusPanels::Set(1, QStringLiteral("Database: /a.db"));
    EXPECT_EQ(f.minimumSizeHint().width(), minimum);
    EXPECT_EQ(f.Panel1->ShownText(), QStringLiteral("Database: /a.db"));
    EXPECT_LE(f.width(), f.screen()->availableGeometry().width());
}

// In pixels the stored window is 4000 wide and lies 10000 to the right and 200 above. Cut to the
// screen's width it can only start at the left edge, and the top moves down to the screen's own.
// The height of 533 fits and stays.
TEST_F(StartupTest, StoredPlacementOffTheScreenIsBroughtBack)
{
    UseDatabase();
    Settings::Save(QStringLiteral("FormSize"), QStringLiteral("FrameL"), QStringLiteral("150000"));
    Settings::Save(QStringLiteral("FormSize"), QStringLiteral("FrameT"), QStringLiteral("-3000"));
    Settings::Save(QStringLiteral("FormSize"), QStringLiteral("FrameW"), QStringLiteral("60000"));
    Settings::Save(QStringLiteral("FormSize"), QStringLiteral("FrameH"), QStringLiteral("8000"));
    frmFrame& f = Start();
    const QRect screen = f.screen()->availableGeometry();
    EXPECT_EQ(f.pos(), screen.topLeft());
    EXPECT_EQ(f.size(), QSize(screen.width(), 533));
    // Unlike a width that fits, which stays stored as it was, one cut to the screen replaces the
    // stored 60000.
    EXPECT_EQ(FormSize("FrameW").toInt(), screen.width() * 15); // the width on this screen is kept
}

// A page that counts its unloads.
class CountingPage : public Page {
public:
    explicit CountingPage(int* unloads) : m_unloads(unloads) {}
    void Form_Unload() override { ++*m_unloads; }

private:
    // Points at the test's own counter, so pages made one after the other add to the same total.
    int* m_unloads;
};

TEST_F(StartupTest, OpenPageIsUnloadedOnCloseButNotOnExit)
{
    UseDatabase();
    PageDef* setup = FindPage(QStringLiteral("Setup"));
    const auto original = setup->create;
    int unloads = 0;
    // The replacement refers to the local counter, so it must not stay in the table after this
    // test returns.
    setup->create = [&] { return new CountingPage(&unloads); };
    for (const bool exit : {true, false}) {
        frmFrame& f = Start();
        QTest::mouseClick(MenuButton(f, QStringLiteral("cmdSetup")), Qt::LeftButton);
        QTest::mouseClick(MenuButton(f, QStringLiteral("cmdSetup")), Qt::LeftButton); // reloads: one unload
        if (exit) QTest::mouseClick(MenuButton(f, QStringLiteral("popButton6")), Qt::LeftButton);
        else f.close();
        // The first pass counts 1 for the reload and nothing for Exit. The second adds 1 for its
        // reload and 1 for the close, making 3. A failure must not return here, or the original
        // function would not be put back.
        EXPECT_EQ(unloads, exit ? 1 : 3);
    }
    setup->create = original;
}

using PagesTest = AppTest;

// Goes through the page table itself, so an added entry is tested too, as long as the menu has a
// button of that name.
TEST_F(PagesTest, EachButtonOpensItsPageWithItsTitle)
{
    UseDatabase();
    frmFrame& f = Start();
    for (const PageDef& def : PageTable()) {
        QTest::mouseClick(MenuButton(f, def.button), Qt::LeftButton);
        QWidget* shown = f.PageArea->currentWidget();
        ASSERT_TRUE(shown) << def.key.toStdString();
        EXPECT_EQ(shown->objectName(), def.className);
        EXPECT_EQ(f.Header->lblHeader->text(), def.title);
        EXPECT_EQ(f.PageArea->count(), 2) << "the splash and one page"; // the page opened before is gone
        EXPECT_EQ(f.Menu->CurrentPage(), def.key);
    }
}

// Comparing addresses would prove little, since a new page can land where the old one was; the
// null QPointer shows the first was destroyed. The table's reference must follow to the new page.
TEST_F(PagesTest, SameButtonGivesAFreshInstance)
{
    UseDatabase();
    frmFrame& f = Start();
    QPushButton* setup = MenuButton(f, QStringLiteral("cmdSetup"));
    QTest::mouseClick(setup, Qt::LeftButton);
    QPointer<QWidget> first = f.PageArea->currentWidget();
    QTest::mouseClick(setup, Qt::LeftButton);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(f.PageArea->currentWidget());
    EXPECT_EQ(f.PageArea->currentWidget()->objectName(), QStringLiteral("frmSetup"));
    EXPECT_EQ(FindPage(QStringLiteral("Setup"))->reference.data(), f.PageArea->currentWidget());
}

TEST_F(PagesTest, PageBeforeIsGoneBeforeTheNextLoads)
{
    UseDatabase();
    frmFrame& f = Start();
    PageDef* draw = FindPage(QStringLiteral("Draw"));
    const auto original = draw->create;
    bool setupGoneAtLoad = false;
    // Looks at the Setup page at the very moment the Draw page is about to be made, then makes the
    // real one, so the header still gets its title. Had this never been called, the flag would
    // stay false and fail the test.
    draw->create = [&] {
        setupGoneAtLoad = FindPage(QStringLiteral("Setup"))->reference.isNull();
        return original();
    };
    QTest::mouseClick(MenuButton(f, QStringLiteral("cmdSetup")), Qt::LeftButton);
    QTest::mouseClick(MenuButton(f, QStringLiteral("cmdDraw")), Qt::LeftButton);
    draw->create = original;
    EXPECT_TRUE(setupGoneAtLoad);
    EXPECT_EQ(f.Header->lblHeader->text(), QStringLiteral("Edit/View Draw(s)"));
}

TEST_F(PagesTest, HelpOpensTheManualOrSaysWhereItIs)
{
    UseDatabase();
    frmFrame& f = Start();
    // An opener that writes down the page it was given, as the desktop's would open it.
    const QString asked = m_dir.path() + QStringLiteral("/asked");
    // With sh -c the first argument after the script is $0 and the next is $1. So $0 is the file
    // to write, and $1 is the page that gets added to the end of this list.
    Help::SetOpener({QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("printf %s \"$1\" > \"$0\""), asked});
    QTest::mouseClick(MenuButton(f, QStringLiteral("popButton2")), Qt::LeftButton);
    QFile page(asked);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString opened = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(opened.endsWith(QStringLiteral("manual/index.htm"))) << opened.toStdString();
    EXPECT_TRUE(QFileInfo(opened).isFile());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());

    // The page is missing; the opener started but found no program for it; there is no opener.
    const QString manual = Help::ManualIndexPath();
    // The opener "true" ends with success, so in the first case the message can come only from the
    // missing page.
    const struct { QStringList opener; QString page; } cases[] = {
        {{QStringLiteral("true")}, m_dir.path() + QStringLiteral("/manual/index.htm")},
        {{QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 3")}, manual},
        {{m_dir.path() + QStringLiteral("/no-such-opener")}, manual},
    };
    for (const auto& c : cases) {
        // Empties the log, as the check for exactly one message would otherwise count those of the
        // cases before.
        Ask::ClearScript();
        Help::SetOpener(c.opener);
        Help::OpenManual(c.page);
        const QList<Ask::Shown> shown = Ask::ShownLog();
        // Must stop on failure, because the lines below read the first entry.
        ASSERT_EQ(shown.size(), 1) << c.opener.join(' ').toStdString();
        EXPECT_EQ(shown[0].title, QStringLiteral("Info"));
        EXPECT_TRUE(shown[0].text.contains(c.page)) << shown[0].text.toStdString();
    }
}

TEST_F(PagesTest, SplashAgainRebuildsFromTheDatabaseNowOpen)
{
    SKIP_ON_SERVER("the switch is to another database file");
    UseDatabase([] { Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (1, 'Old', 'One')")); });
    frmFrame& f = Start();
    EXPECT_EQ(Module1::MemberList->RecordCount(), 1);
    // Leaves a page open, so that the splash later has something to come in front of.
    QTest::mouseClick(MenuButton(f, QStringLiteral("cmdConfig")), Qt::LeftButton);

    // What the configuration page does after a switch: another file, reconnect, splash again.
    QTemporaryDir other;
    MakeShowDbFile(other.path());
    // The old connection is dropped before the path changes, and ConnectDatabase then opens the
    // file in the new folder.
    Module1::DbConnection.reset();
    Module1::DbPath = other.path();
    Module1::ConnectDatabase();
    // Written after the reconnect, so the rows land in the new file, and before the splash, which
    // has to find them there.
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (1, 'New', 'One')"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (2, 'New', 'Two')"));
    Shell::ShowSplash();
    EXPECT_EQ(f.PageArea->currentWidget(), f.Splash.data()); // in front of the open page
    ASSERT_EQ(Module1::MemberList->RecordCount(), 2);
    Module1::MemberList->MoveFirst();
    // Both members of the new file have this last name, so the order of the list does not matter;
    // "Old" would mean the list still came from the first file.
    EXPECT_EQ(Module1::MemberList->Text(QStringLiteral("LastName")), QStringLiteral("New"));
    EXPECT_EQ(f.Panel1->text(), QStringLiteral("Database: ") + other.path() + QStringLiteral("/CorvaneData.db"));
}

} // namespace
