#pragma once
// The main window: the menu at the left, the header strip at the top, one page beside them,
// the status bar below. Its load is the program's start-up.
#include "app/FramePlacement.h"
#include "core/StatusPanels.h"

#include <QMainWindow>
#include <QPointer>

class Page;
class QStackedWidget;
class QStatusBar;
class frmHeader;
class frmMenu;
class frmSplash;

class frmFrame : public QMainWindow {
    Q_OBJECT
public:
    frmFrame();
    ~frmFrame() override;

    frmMenu* Menu;
    frmHeader* Header;
    QStatusBar* StatusBar2;
    StatusPanel* Panel1;
    StatusPanel* Panel2;
    QStackedWidget* PageArea;
    QPointer<frmSplash> Splash;

    // The start-up sequence. False when the program is to end (the login was cancelled).
    bool MDIForm_Load();
    // The close road: pages, member list, compaction, then the window's left and top edges.
    void MDIForm_Unload();

    void ShowPage(Page* page);
    void ShowSplash(); // a fresh splash page in front, which rebuilds the member list
    // Ends the program at once, without the close road.
    void EndProgram();
    bool Ended() const { return m_ended; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Place();
    void ReadOutputPath();

    FramePlacement m_placement;
    bool m_placed = false;
    bool m_ended = false;
};
