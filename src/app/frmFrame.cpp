/*
 * Lays out the main window and carries the program from start-up to close. MDIForm_Load connects
 * the database, reads the settings and asks for the login before the page buttons open. The menu
 * reaches the window through the two callbacks it is given, other code through the hooks of Shell
 * and StatusPanels. Both ways out share m_ended: EndProgram sets it and so skips the unload, while
 * closeEvent sets it after the unload has run.
 */
#include "app/frmFrame.h"

#include "app/AppIcon.h"
#include "app/frmHeader.h"
#include "app/frmLogin.h"
#include "app/frmMenu.h"
#include "core/Compact.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "core/Module2.h"
#include "core/OutputFolder.h"
#include "core/Page.h"
#include "core/Shell.h"
#include "core/StatusPanels.h"
#include "core/Twips.h"
#include "core/frmSplash.h"
#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/Settings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <exception>

frmFrame::frmFrame()
{
    setObjectName(QStringLiteral("frmFrame"));
    setWindowTitle(QStringLiteral("Corvane"));
    setWindowIcon(AppIcon::Icon());

    auto* central = new QWidget(this);
    Menu = new frmMenu({[this](Page* p) { ShowPage(p); }, [this] { EndProgram(); }}, central);
    Header = new frmHeader(central);
    PageArea = new QStackedWidget(central);
    PageArea->setObjectName(QStringLiteral("PageArea"));
    PageArea->setBackgroundRole(QPalette::Dark); // the application workspace
    PageArea->setAutoFillBackground(true);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->addWidget(Menu, 0, 0, 2, 1);
    grid->addWidget(Header, 0, 1);
    grid->addWidget(PageArea, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    setCentralWidget(central);

    StatusBar2 = new QStatusBar(this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    // Starts with the text recorded so far; the listener set below brings the later changes.
    Panel1 = new StatusPanel(StatusPanels::Text(1), StatusBar2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = new StatusPanel(StatusPanels::Text(2), StatusBar2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    StatusBar2->addWidget(Panel1, 1);
    StatusBar2->addWidget(Panel2, 1);
    setStatusBar(StatusBar2);
    // A message covers both panels for 15 seconds, since widgets added with addWidget give way to
    // a temporary message.
    StatusPanels::SetListener([this](int panel, const QString& text) {
        if (panel == 1) Panel1->SetText(text);
        else if (panel == 2) Panel2->SetText(text);
        else if (panel == StatusPanels::Message) StatusBar2->showMessage(text, 15000);
    });

    Shell::SetHooks({[this](const QString& t) { Header->lblHeader->setText(t); },
                     [this](const QString& c) { setWindowTitle(c); }, [this] { ShowSplash(); }});
}

// The listener and the hooks use child widgets, which are destroyed after this body, so both are
// dropped first.
frmFrame::~frmFrame()
{
    StatusPanels::SetListener(nullptr);
    Shell::ClearHooks();
}

void frmFrame::Place()
{
    const FramePlacement::Placement p = m_placement.Read();
    QRect r(Twips::ToPixels(p.left), Twips::ToPixels(p.top), Twips::ToPixels(p.width), Twips::ToPixels(p.height));
    QScreen* screen = QGuiApplication::screenAt(r.topLeft());
    // The stored corner may lie on a screen that is no longer connected; the primary screen then
    // takes the window.
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) r = FramePlacement::OntoScreen(r, screen->availableGeometry());
    move(r.topLeft());
    resize(r.size());
    // From here on resizeEvent stores the size; before this, the size stored last time would be
    // overwritten.
    m_placed = true;
}

bool frmFrame::MDIForm_Load()
{
    // A failing step ends the sequence where it is; the page buttons open only once the
    // login step has passed, so no failure can skip the login.
    ScreenErrors::Run(QStringLiteral("MDIForm_Load"), [this] {
        Place();
        Module1::ShowSqlErrors = false;
        show();
        Module1::ConnectDatabase();
        Module1::LoadShowConfig();
        if (!Module1::VenueName.isEmpty()) setWindowTitle(QStringLiteral("Corvane for ") + Module1::VenueName);
        Header->Label2->setText(frmHeader::VersionText());
        ShowSplash();
        Header->lblHeader->clear();
        QCoreApplication::processEvents();
        Module1::WorkstationName = Module2::GetWorkstationName();
        if (Module1::Login) {
            frmLogin login(this);
            if (Ask::ExecDialog(login) != QDialog::Accepted) {
                EndProgram();
                return;
            }
        }
        Menu->SetPagesEnabled(true);
        ReadOutputPath();
    });
    // Also true after a failed step: the window then stays open with the page buttons off. After a
    // cancelled login the false result is what ends the program, because exit() does nothing
    // before the event loop runs.
    return !m_ended;
}

void frmFrame::ReadOutputPath()
{
    Module1::OutputPath = Settings::Get(QStringLiteral("OutputFile"), QStringLiteral("Path"));
    if (Module1::OutputPath.isEmpty()) Module1::OutputPath = OutputFolder::DefaultOutputPath();
    OutputFolder::ShowInStatusBar();
}

void frmFrame::ShowPage(Page* page)
{
    // The stack becomes the page's parent. The menu deletes the page later, which also takes it
    // out of the stack.
    PageArea->addWidget(page);
    PageArea->setCurrentWidget(page);
    page->show();
}

void frmFrame::ShowSplash()
{
    // The first time this deletes null, which does nothing; later it also removes the old splash
    // from the stack.
    delete Splash.data();
    Splash = new frmSplash(PageArea);
    PageArea->insertWidget(0, Splash);
    PageArea->setCurrentWidget(Splash);
    Splash->show();
    Splash->Form_Load();
}

void frmFrame::EndProgram()
{
    m_ended = true;
    hide();
    QCoreApplication::exit(0);
}

void frmFrame::MDIForm_Unload()
{
    // The open page goes first, as its Form_Unload may still use the member list and the database.
    Menu->UnloadCurrentForm();
    Module1::MemberList.reset();
    Module1::CompactDatabase();
    // Only the corner is written here, since resizeEvent has already stored the size.
    m_placement.WritePosition(x(), y());
}

void frmFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_placed && !m_ended) m_placement.WriteSize(width(), height());
}

void frmFrame::closeEvent(QCloseEvent* event)
{
    if (!m_ended) {
        // A failed unload still lets the window close, and m_ended keeps a second close event from
        // repeating it.
        ScreenErrors::Run(QStringLiteral("MDIForm_Unload"), [this] { MDIForm_Unload(); });
        m_ended = true;
    }
    event->accept();
}
