/*
 * Carries the member page's values between its widgets and frmContestantLogic, which keeps the
 * page's state in its fields. The constructor builds the controls, hands their sheets to the
 * logic, connects the signals, loads the form and shows the outcome. Handlers connected here then
 * run through Act: widgets are read into the fields, the handler runs under ScreenErrors, and the
 * fields are shown again. Those that return an ActionResult go through Write, which also reports
 * that result.
 */
#include "members/frmContestant.h"

#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "platform/ChoiceWidgets.h"
#include "platform/Clock.h"
#include "platform/OpeningCombo.h"
#include "platform/grid/Spread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalBlocker>

namespace {

// Setting a text moves the cursor to the end and drops the selection and undo history even if the
// text is the same, so an unchanged box is left alone.
void SetText(QLineEdit* box, const QString& text)
{
    if (box->text() != text) box->setText(text);
}

// Signals are held back until the function ends, so showing a state cannot set off slots that
// listen for a change.
void SetChecked(QCheckBox* box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

} // namespace

frmContestant::frmContestant(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("frmContestant"));
    m_c = frmContestantControls::Build(this);
    frmContestantLogic::Host host;
    // Lets the logic move the rating grid's active row without knowing the widget. The callback
    // looks up the grid through this page when it is called.
    host.SelectRatingRow = [this](int row) { m_c.grdRating->SetActiveCell(1, row); };
    // The controls must be built by now, since the sheets are taken from them. They are passed by
    // position, so their order has to follow the members of Sheets.
    m_logic = std::make_unique<frmContestantLogic>(
        frmContestantLogic::Sheets{m_c.grdMem->Sheet(), m_c.grdRating->Sheet(), m_c.grdPoints->Sheet(), m_c.grdFees->Sheet(),
                                   m_c.fpSpread1->Sheet(), m_c.merge[0].entries->Sheet(), m_c.merge[1].entries->Sheet()},
        host);
    Connect();
    ScreenErrors::Run(QStringLiteral("frmContestant.Form_Load"), [this] { m_logic->Form_Load(); });
    // Called directly and not through Act, which would first read the freshly built widgets over
    // the fields. It also runs if loading failed, so the page shows whatever the logic holds.
    ShowFields();
}

frmContestant::~frmContestant() = default;

void frmContestant::Form_Activate() { Shell::SetHeaderTitle(QStringLiteral("View/Change Members")); }

void frmContestant::Connect()
{
    frmContestantLogic& logic = *m_logic;
    const std::pair<QCheckBox*, void (frmContestantLogic::*)()> filters[] = {
        {m_c.chkAll, &frmContestantLogic::chkAll_Click},
        {m_c.chkRegion, &frmContestantLogic::chkRegion_Click},
        {m_c.chkState, &frmContestantLogic::chkState_Click},
        {m_c.chkRenew, &frmContestantLogic::chkRenew_Click},
    };
    for (const auto& [box, handler] : filters) {
        // The handler and the box are captured as copies because the table they come from ends
        // with this function. The logic may be captured by reference, as the page owns it.
        const auto h = handler;
        // The clicked signal comes from the user and not from setChecked, so showing the fields
        // after an action does not start the handler again.
        connect(box, &QCheckBox::clicked, this, [this, &logic, h, box = box] {
            Act(QStringLiteral("frmContestant.") + box->objectName() + QStringLiteral("_Click"), [&logic, h] { (logic.*h)(); });
        });
    }
    connect(m_c.cmdFilterGo, &QPushButton::clicked, this, [this, &logic] {
        // The date is read at the moment of the click, so a page left open past midnight filters
        // by the new day.
        Act(QStringLiteral("frmContestant.cmdFilterGo_Click"), [&logic] { logic.cmdFilterGo_Click(Clock::Now().date()); });
    });
    OnOpening(m_c.cbxName, [this, &logic] {
        Act(QStringLiteral("frmContestant.cbxName_DropDown"), [&logic] { logic.cbxName_DropDown(); });
    });
    // Activated is sent for a choice by the user, even of the entry already current, and not when
    // code sets the index.
    connect(m_c.cbxName, &QComboBox::activated, this, [this, &logic](int index) {
        Act(QStringLiteral("frmContestant.cbxName_Click"), [&logic, index] { logic.cbxName_Click(index); });
    });
    OnClick(m_c.cmdNext, &frmContestantLogic::cmdNext_Click);
    OnClick(m_c.cmdPrev, &frmContestantLogic::cmdPrev_Click);
    OnClick(m_c.cmdCreateNew, &frmContestantLogic::cmdCreateNew_Click);
    OnClick(m_c.cmdRemove, &frmContestantLogic::cmdRemove_Click);
    ConnectRecord();
    ConnectGrids();
    ConnectMerge();
    ConnectOutputs();
}

// The action's return type picks the overload: a void action lands here and runs through Act
// alone. The error label is built from the button's object name, so one named cmdNext is reported
// as "frmContestant.cmdNext_Click".
void frmContestant::OnClick(QPushButton* button, void (frmContestantLogic::*action)())
{
    connect(button, &QPushButton::clicked, this, [this, button, action] {
        Act(QStringLiteral("frmContestant.") + button->objectName() + QStringLiteral("_Click"), [this, action] { (m_logic.get()->*action)(); });
    });
}

// Actions that return an ActionResult land here and go through Write, so their refusals and
// failures are reported.
void frmContestant::OnClick(QPushButton* button, ActionResult (frmContestantLogic::*action)())
{
    connect(button, &QPushButton::clicked, this, [this, button, action] {
        Write(QStringLiteral("frmContestant.") + button->objectName() + QStringLiteral("_Click"),
              [this, action] { return (m_logic.get()->*action)(); });
    });
}

// The order is fixed: the handler must see what was typed, and the page must show what the handler
// changed. The outcome of Run is not looked at, so the fields are shown after a failed action too.
void frmContestant::Act(const QString& where, const std::function<void()>& action)
{
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
}

void frmContestant::Write(const QString& where, const std::function<ActionResult()>& action)
{
    // Starts as done so that an action that breaks off before returning leaves no second failure
    // for Report; Run has dealt with that one.
    ActionResult result = ActionResult::Done();
    Act(where, [&] { result = action(); });
    // Comes after Act has shown the fields, so the page is already up to date when a message
    // appears.
    ScreenErrors::Report(result);
}

// Overwrites the logic's fields with the widgets' state, so a value changed only in the fields has
// to be shown before the next action or it is lost.
void frmContestant::TakeFields()
{
    MemberFields& f = m_logic->fields;
    ChoiceWidgets::Take(*m_c.cbxName, f.cbxName);
    ChoiceWidgets::Take(*m_c.cbxRegion, f.cbxRegion);
    ChoiceWidgets::Take(*m_c.cbxState, f.cbxState);
    f.chkAll = m_c.chkAll->isChecked();
    f.chkRegion = m_c.chkRegion->isChecked();
    f.chkState = m_c.chkState->isChecked();
    f.chkRenew = m_c.chkRenew->isChecked();
    TakeRecord();
    TakeMerge();
}

// The way back from TakeFields, which also puts out texts the logic works out, such as the totals.
void frmContestant::ShowFields()
{
    const MemberFields& f = m_logic->fields;
    ChoiceWidgets::Show(*m_c.cbxName, f.cbxName);
    ChoiceWidgets::Show(*m_c.cbxRegion, f.cbxRegion);
    ChoiceWidgets::Show(*m_c.cbxState, f.cbxState);
    ChoiceWidgets::Show(*m_c.cbxAssoc, f.cbxAssoc);
    ChoiceWidgets::Show(*m_c.cbxRatingDesc, f.cbxRatingDesc);
    SetChecked(m_c.chkAll, f.chkAll);
    SetChecked(m_c.chkRegion, f.chkRegion);
    SetChecked(m_c.chkState, f.chkState);
    SetChecked(m_c.chkRenew, f.chkRenew);
    SetText(m_c.txtTotMembers, f.txtTotMembers);
    SetText(m_c.txtMemberId, f.txtMemberId);
    SetText(m_c.txtAssoc, f.txtAssoc);
    SetText(m_c.txtTotEventsEntered, f.txtTotEventsEntered);
    SetText(m_c.txtTotEarnings, f.txtTotEarnings);
    SetText(m_c.txtTotEventPaid, f.txtTotEventPaid);
    ShowRecord();
    ShowMerge();
    // With no member shown nothing on the record or its tabs could be written anywhere.
    const bool shown = m_logic->ShownMember() > 0;
    // Set on each pass, so the record and its tabs open or close with the member shown after an
    // action; an id of 0 or below counts as no member.
    m_c.record->setEnabled(shown);
    m_c.vaTabPro1->setEnabled(shown);
}
