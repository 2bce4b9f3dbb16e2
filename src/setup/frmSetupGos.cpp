// The setup page's Gos tab: go sources, next-go rules, further gos and averages.
#include "setup/frmSetup.h"

#include "platform/FocusEvents.h"
#include "platform/grid/Spread.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

using Rule = frmSetupLogic::NextRule;

// The draw-order options with their codes (NextDrawOrder).
std::vector<std::pair<QRadioButton*, int>> DrawOrders(const frmSetupTabs& t)
{
    // One table serves connecting, reading and showing, so an option and its code cannot drift
    // apart. Code 0 is absent here because it stands for no option chosen.
    return {{t.OptLowToHigh, 1}, {t.OptHightoLow, 2}, {t.OptRandom, 3}, {t.OptOrig, 4}, {t.OptRev, 5}};
}

// Pairs each box with its field through a member pointer, so TakeGos and ShowGos walk the same
// list. A new rule box must be added here, or it is neither read nor shown.
std::vector<std::pair<QCheckBox*, bool SetupFields::*>> RuleBoxes(const frmSetupTabs& t)
{
    return {{t.chkAdvance, &SetupFields::chkAdvance},   {t.chkOk, &SetupFields::chkOk},
            {t.chkNt, &SetupFields::chkNt},             {t.chkValid, &SetupFields::chkValid},
            {t.chkValidEach, &SetupFields::chkValidEach}, {t.chkNextAll, &SetupFields::chkNextAll},
            {t.chkTopN, &SetupFields::chkTopN},         {t.chkTopPer, &SetupFields::chkTopPer},
            {t.optHandicap, &SetupFields::optHandicap}, {t.chkStock, &SetupFields::chkStock},
            {t.chkPosition, &SetupFields::chkPosition}, {t.chkEntry, &SetupFields::chkEntry}};
}

} // namespace

void frmSetup::ConnectGos()
{
    frmSetupLogic& logic = *m_logic;
    const frmSetupTabs& t = m_tabs;
    // Event names show as stored, an ampersand included.
    for (QLabel* label : {t.lblGoEvent, t.lblFirstGo}) label->setTextFormat(Qt::PlainText);

    connect(t.fpGos, &Grid::Spread::ButtonClicked, this, [this, &logic](int col, int row, int state) {
        Act(QStringLiteral("frmSetup.fpGos_ButtonClicked"), [&] { logic.fpGos_ButtonClicked(col, row, state); });
    });

    // These boxes share one handler, which is told the rule. chkNextAll, chkTopN and chkTopPer are
    // left out because each has a handler of its own in the next table.
    const std::pair<QCheckBox*, Rule> rules[] = {
        {t.chkAdvance, Rule::Advance}, {t.chkOk, Rule::Ok},          {t.chkNt, Rule::Nt},
        {t.chkValid, Rule::Valid},     {t.chkValidEach, Rule::ValidEach}, {t.optHandicap, Rule::Handicap},
        {t.chkStock, Rule::Stock},     {t.chkPosition, Rule::Position}, {t.chkEntry, Rule::Team},
    };
    for (const auto& [box, rule] : rules) {
        const Rule r = rule;
        connect(box, &QCheckBox::clicked, this, [this, &logic, box, r] {
            Act(QStringLiteral("frmSetup.") + box->objectName() + QStringLiteral("_Click"), [&logic, r] { logic.NextRule_Click(r); });
        });
    }
    const std::pair<QCheckBox*, ActionResult (frmSetupLogic::*)()> group[] = {
        {t.chkNextAll, &frmSetupLogic::chkNextAll_Change},
        {t.chkTopN, &frmSetupLogic::chkTopN_Change},
        {t.chkTopPer, &frmSetupLogic::chkTopPer_Change},
    };
    for (const auto& [box, handler] : group) {
        const auto h = handler;
        connect(box, &QCheckBox::clicked, this, [this, &logic, box, h] {
            Act(QStringLiteral("frmSetup.") + box->objectName() + QStringLiteral("_Change"), [&logic, h] { (logic.*h)(); });
        });
    }
    for (const auto& [option, code] : DrawOrders(t)) {
        const int c = code;
        // toggled reports every change of state, those made in code included, so ShowGos must
        // block signals while it sets the options. Choosing OptRandom while OptOrig is on raises
        // it twice, and only the call for OptRandom goes on, with code 3. Clicking the option
        // already chosen changes no state and runs nothing.
        connect(option, &QRadioButton::toggled, this, [this, &logic, option, c](bool on) {
            if (!on) return; // the option that loses the selection writes nothing
            Act(QStringLiteral("frmSetup.") + option->objectName() + QStringLiteral("_Click"), [&logic, c] { logic.NextDrawOrder_Click(c); });
        });
    }
    FocusEvents::OnLost(t.txtNextNum, [this, &logic] {
        Act(QStringLiteral("frmSetup.txtNextNum_LostFocus"), [&logic] { logic.txtNextNum_LostFocus(); });
    });
    connect(t.cmdCreateGo, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cmdCreateGo_Click"), [&logic] { logic.cmdCreateGo_Click(); }); });
    connect(t.cmdAverages, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cmdAverages_Click"), [&logic] { logic.cmdAverages_Click(); }); });
}

void frmSetup::TakeGos()
{
    SetupFields& f = m_logic->fields;
    const frmSetupTabs& t = m_tabs;
    for (const auto& [box, field] : RuleBoxes(t)) f.*field = box->isChecked();
    // Cleared first, so that with no option checked the field says 0 instead of keeping the code
    // from the last reading.
    f.nextDrawOrder = 0;
    for (const auto& [option, code] : DrawOrders(t))
        if (option->isChecked()) f.nextDrawOrder = code;
    f.txtNextNum = t.txtNextNum->text();
    f.txtGoCnt = t.txtGoCnt->text();
    f.txtAverages = t.txtAverages->text();
}

void frmSetup::ShowGos()
{
    const SetupFields& f = m_logic->fields;
    const frmSetupTabs& t = m_tabs;
    t.lblGoEvent->setText(f.lblGoEvent);
    t.lblFirstGo->setText(f.lblFirstGo);
    t.lblSrcEventId->setText(f.lblSrcEventId);
    for (const auto& [box, field] : RuleBoxes(t)) {
        const QSignalBlocker blocker(box);
        // A box that goalong with goRulesEnabled is disabled keeps its tick, and TakeGos still
        // reads it.
        box->setChecked(f.*field);
        box->setEnabled(f.goRulesEnabled);
    }
    for (const auto& [option, code] : DrawOrders(t)) {
        // Without the blocker, checking an option here would run NextDrawOrder_Click from within
        // the display step, as if the user had chosen it.
        const QSignalBlocker blocker(option);
        option->setAutoExclusive(false); // so that all five can show cleared
        // Each option is set from its own comparison: 2 checks OptHightoLow and clears the others,
        // and 0 matches none. An exclusive group would refuse to uncheck its last checked button.
        option->setChecked(code == f.nextDrawOrder);
        option->setAutoExclusive(true);
        option->setEnabled(f.goRulesEnabled);
    }
    for (QLineEdit* box : {t.txtNextNum, t.txtGoCnt, t.txtAverages}) {
        const QSignalBlocker blocker(box);
        const QString& text = box == t.txtNextNum ? f.txtNextNum : box == t.txtGoCnt ? f.txtGoCnt : f.txtAverages;
        // Setting the text moves the cursor and drops the selection, so a box that already shows
        // the right text is left alone.
        if (box->text() != text) box->setText(text);
    }
    // Of the three text boxes only this one follows goRulesEnabled; the go count and the averages
    // are not switched here.
    t.txtNextNum->setEnabled(f.goRulesEnabled);
}
