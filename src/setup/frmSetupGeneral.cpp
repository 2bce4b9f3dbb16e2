// The setup page's General, Judging and Sponsor handlers, the positions grid and the Divisions dialog.
#include "setup/frmSetup.h"

#include "platform/Ask.h"
#include "platform/FocusEvents.h"
#include "platform/grid/Spread.h"
#include "setup/frmEventDivision.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Joins the widgets of the setup tabs to the logic's handlers. A handler runs inside Act, which
// first copies the boxes into the logic's fields and afterwards shows the fields again, so a
// handler works on the fields and needs no widget. Two local tables pair widgets with member
// function pointers, and the loops below turn each pair into a connection. The connections keep a
// reference to the object in m_logic, so that object must exist before this runs and must not be
// replaced while they can still fire.
void frmSetup::ConnectGeneral()
{
    frmSetupLogic& logic = *m_logic;
    const frmSetupTabs& t = m_tabs;
    using Handler = ActionResult (frmSetupLogic::*)();
    const std::pair<QWidget*, Handler> lostFocus[] = {
        {t.cbxEvents, &frmSetupLogic::cbxEvents_LostFocus},
        {t.mskCap, &frmSetupLogic::mskCap_LostFocus},
        {t.mskEventEntriesCnt, &frmSetupLogic::mskEventEntriesCnt_LostFocus},
        {t.mskIndivCap, &frmSetupLogic::mskIndivCap_LostFocus},
        {t.mskNoofContestants, &frmSetupLogic::mskNoofContestants_LostFocus},
        {t.mskRakeAfter, &frmSetupLogic::mskRakeAfter_LostFocus},
        {t.mskAmt, &frmSetupLogic::mskAmt_LostFocus},
        {t.cbxCategory, &frmSetupLogic::cbxCategory_LostFocus},
        {t.cbxAssoc, &frmSetupLogic::cbxAssoc_LostFocus},
        {t.cbxCarryOverEvent, &frmSetupLogic::cbxCarryOverEvent_LostFocus},
        {t.cbxJudgeFormat, &frmSetupLogic::cbxJudgeFormat_LostFocus},
        {t.mskNoOfJudges, &frmSetupLogic::mskNoOfJudges_LostFocus},
        {t.txtDiscard, &frmSetupLogic::txtDiscard_LostFocus},
        {t.txtEventSponsor, &frmSetupLogic::txtEventSponsor_LostFocus},
        {t.cbxStdFormat, &frmSetupLogic::cbxStdFormat_LostFocus},
        {t.cbxFormat, &frmSetupLogic::cbxFormat_LostFocus},
        {t.cbxStock, &frmSetupLogic::cbxStock_LostFocus},
    };
    for (const auto& [box, handler] : lostFocus) {
        // The lambda outlives the local table, so it holds its own copies of the handler and the
        // widget pointer.
        const Handler h = handler;
        QWidget* w = box;
        // The name given to Act is built from the widget: one whose objectName is mskCap reports
        // as "frmSetup.mskCap_LostFocus". Renaming a widget therefore changes that text.
        FocusEvents::OnLost(w, [this, &logic, h, w] {
            Act(QStringLiteral("frmSetup.") + w->objectName() + QStringLiteral("_LostFocus"), [&logic, h] { (logic.*h)(); });
        });
    }
    // The selection is queued rather than made at once: a mouse press that brings the focus would
    // otherwise go on to place the cursor and drop the selection.
    for (QLineEdit* box : {t.mskAmt, t.mskCap, t.mskIndivCap, t.mskNoofContestants, t.mskEventEntriesCnt, t.mskNoOfJudges, t.mskRakeAfter,
                           t.txtDiscard, t.txtEventSponsor})
        FocusEvents::OnGained(box, [box] { QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection); });
    // A combo box has a line edit only when it is editable. The focus is watched on the combo, but
    // the text is selected in its inner edit.
    if (QLineEdit* edit = t.cbxEvents->lineEdit())
        FocusEvents::OnGained(t.cbxEvents, [edit] { QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection); });

    const std::pair<QAbstractButton*, Handler> clicks[] = {
        {t.chkEventReceipt, &frmSetupLogic::chkEventReceipt_Change},
        {t.optEntryDraw, &frmSetupLogic::optEntryDraw_Click},
        {t.cmdAddDesc, &frmSetupLogic::cmdAddDesc_Click},
        {t.cmdRemoveDesc, &frmSetupLogic::cmdRemoveDesc_Click},
    };
    for (const auto& [button, handler] : clicks) {
        const Handler h = handler;
        QAbstractButton* b = button;
        connect(b, &QAbstractButton::clicked, this, [this, &logic, h, b] {
            Act(QStringLiteral("frmSetup.") + b->objectName() + QStringLiteral("_Click"), [&logic, h] { (logic.*h)(); });
        });
    }
    // activated comes from the user's choice and not from an index set in code, so showing the
    // fields cannot start this handler.
    connect(t.cbxFormat, &QComboBox::activated, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cbxFormat_Click"), [&logic] { logic.cbxFormat_Click(); }); });
    connect(t.fpPositions, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        Act(QStringLiteral("frmSetup.fpPositions_EditMode"), [&] { logic.fpPositions_EditMode(col, row, mode, changeMade); });
    });
    // The dialog hands back the number it stored; the page keeps it for the payouts tab.
    connect(t.cmdSetDivision, &QPushButton::clicked, this, [this, &logic] {
        Act(QStringLiteral("frmSetup.cmdSetDivision_Click"), [this, &logic] {
            // Tested inside the action, after the boxes are copied. It holds only when the loaded
            // event matches both ids on the page, so the dialog gets a show and an event that
            // belong together.
            if (!logic.EventLoaded()) return;
            frmEventDivision dialog(logic.RaceId(), logic.Event().EventId, this);
            if (Ask::ExecDialog(dialog) == QDialog::Accepted) logic.DivisionsStored(dialog.Divisions());
        });
    });
}
