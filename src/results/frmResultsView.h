#pragma once
// "Run Results": a modeless window over the main window, opened from the run screen, that ranks the
// event being run and shows its results page, with its own column choice and placement. Widgets
// only: every handler copies the controls into the logic, runs one action and shows the fields again.
#include "platform/ListChooser.h"
#include "results/frmResultsViewLogic.h"

#include <QWidget>
#include <functional>
#include <memory>

class PageBrowser;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmResultsView : public QWidget {
    Q_OBJECT
public:
    explicit frmResultsView(QWidget* parent = nullptr);
    ~frmResultsView() override;

    // The one view: made, placed and calculated when none is open; an open one takes the values and
    // comes to the front, keeping its page until Calculate.
    static frmResultsView* Open(const QString& showName, qint64 showId, int eventId, const QString& eventName);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void Connect();
    void Act(const QString& where, const std::function<void()>& action);
    void TakeFields();
    void ShowFields();
    void Form_Load();
    QPoint Origin() const;
    void Unload();

    ListChooser m_columns; // the column choice: lstShowItems, ">", "<", lstShowDisplay
    QListWidget *lstShowItems = nullptr, *lstShowDisplay = nullptr;
    QCheckBox* chkUseOn = nullptr;
    QPushButton *cmdRecalc = nullptr, *cmdPrint = nullptr, *cmdReturn = nullptr;
    PageBrowser* WebBrowser1 = nullptr;
    QLineEdit* lblShows = nullptr;
    QLabel *lblRaceId = nullptr, *lblEventId = nullptr, *lblEvent = nullptr;

    std::unique_ptr<frmResultsViewLogic> m_logic;
    int m_shownPage = -1;
    bool m_unloaded = false;
};

// The run screen's "View Results".
frmResultsView* OpenRunResultsView(const QString& showName, qint64 showId, int eventId, const QString& eventName);
