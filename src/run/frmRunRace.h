#pragma once
// The run page ("Run Event"): the show and its events tree, the run grid with its sheets, the entry
// panel and the announcer window. Widgets only: every handler copies the controls into the logic,
// runs one action and shows the fields again.
#include "core/Page.h"
#include "run/frmRunRaceControls.h"
#include "run/frmRunRaceLogic.h"

#include <functional>
#include <memory>

class frmRunRaceView;

class frmRunRace : public Page {
    Q_OBJECT
public:
    explicit frmRunRace(QWidget* parent = nullptr);
    ~frmRunRace() override;

    void Form_Activate() override;
    void Form_Unload() override;
    frmRunRaceLogic& Logic() { return *m_logic; }
    const frmRunRaceControls& Controls() const { return m_c; }
    frmRunRaceView* Announcer() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect();
    void Act(const QString& where, const std::function<void()>& action);
    void TakeFields();
    void ShowFields();
    void ShowTree();
    void PlaceInputColumn();
    void ShowAnnouncer();
    void HideAnnouncer();
    void ShowAnnouncerFields();

    frmRunRaceControls m_c;
    std::unique_ptr<frmRunRaceLogic> m_logic;
    frmRunRaceView* m_view = nullptr;
    std::vector<RunTreeNode> m_shownTree;
};
