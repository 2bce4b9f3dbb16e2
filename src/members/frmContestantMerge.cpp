// The merge tab: its two panels copied in and out, and its buttons.
#include "members/frmContestant.h"

#include "platform/ChoiceWidgets.h"
#include "platform/OpeningCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// A panel's boxes with the fields they show; index 0 is member #1.
struct PanelFields {
    // Panel fills these members by position, so one moved here must also move in both of its
    // lists.
    QString *name, *id, *addr, *city, *state, *zip, *phone, *pay, *payAmt, *fee, *feeAmt;
    bool *optAddr, *optCity, *optState, *optZip, *optPhone;
};

// Points into f rather than copying, so the result serves both directions and holds only while f
// lives. Index 0 gives the first member's fields, any other index the second's.
PanelFields Panel(MemberFields& f, int i)
{
    if (i == 0)
        return {&f.lblName1, &f.lblMemId1, &f.txtAddr1, &f.txtCity1, &f.txtState1, &f.txtZip1, &f.txtPh1, &f.txtM1Pay, &f.txtM1PayAmt,
                &f.txtM1Fee, &f.txtM1FeeAmt, &f.optAddr1, &f.optCity1, &f.optState1, &f.optZip1, &f.optPhone1};
    return {&f.lblName2, &f.lblMemId2, &f.txtAddr2, &f.txtCity2, &f.txtState2, &f.txtZip2, &f.txtPh2, &f.txtM2Pay, &f.txtM2PayAmt,
            &f.txtM2Fee, &f.txtM2FeeAmt, &f.optAddr2, &f.optCity2, &f.optState2, &f.optZip2, &f.optPhone2};
}

// The one pairing of option boxes with their flags: TakeMerge reads through it and ShowMerge
// writes through it, so the two cannot drift apart.
std::vector<std::pair<QCheckBox*, bool*>> Ticks(const frmContestantControls::MergePanel& p, const PanelFields& f)
{
    return {{p.optAddr, f.optAddr}, {p.optCity, f.optCity}, {p.optState, f.optState}, {p.optZip, f.optZip}, {p.optPhone, f.optPhone}};
}

} // namespace

void frmContestant::ConnectMerge()
{
    OnClick(m_c.cmdLoadM, &frmContestantLogic::cmdLoadM_Click);
    frmContestantLogic& logic = *m_logic;
    // Bound by hand since the trigger is the list opening, not a click; logic is captured by
    // reference and must outlive the connection.
    OnOpening(m_c.cbxName2, [this, &logic] {
        Act(QStringLiteral("frmContestant.cbxName2_DropDown"), [&logic] { logic.cbxName2_DropDown(); });
    });
    OnClick(m_c.cmdAdd1, &frmContestantLogic::cmdAdd1_Click);
    OnClick(m_c.cmdAdd2, &frmContestantLogic::cmdAdd2_Click);
    OnClick(m_c.cmdSelect, &frmContestantLogic::cmdSelect_Click);
    OnClick(m_c.cmdMerge, &frmContestantLogic::cmdMerge_Click);
}

// Reads back just the member choice and the option ticks; the names, ids, addresses and amounts
// are not taken from the panels here.
void frmContestant::TakeMerge()
{
    MemberFields& f = m_logic->fields;
    ChoiceWidgets::Take(*m_c.cbxName2, f.cbxName2);
    for (int i = 0; i < 2; ++i)
        for (auto [box, on] : Ticks(m_c.merge[i], Panel(f, i))) *on = box->isChecked();
}

void frmContestant::ShowMerge()
{
    MemberFields& f = m_logic->fields;
    ChoiceWidgets::Show(*m_c.cbxName2, f.cbxName2);
    m_c.lblName3->setText(f.lblName3);
    m_c.lblMemId3->setText(f.lblMemId3);
    for (int i = 0; i < 2; ++i) {
        const frmContestantControls::MergePanel& p = m_c.merge[i];
        const PanelFields pf = Panel(f, i);
        p.lblName->setText(*pf.name);
        p.lblMemId->setText(*pf.id);
        const std::pair<QLineEdit*, QString*> boxes[] = {{p.txtAddr, pf.addr}, {p.txtCity, pf.city},     {p.txtState, pf.state},
                                                         {p.txtZip, pf.zip},   {p.txtPh, pf.phone},      {p.txtPay, pf.pay},
                                                         {p.txtPayAmt, pf.payAmt}, {p.txtFee, pf.fee}, {p.txtFeeAmt, pf.feeAmt}};
        // setText moves the cursor to the end and drops the selection and undo history, so a box
        // already holding the text is left alone.
        for (const auto& [box, text] : boxes)
            if (box->text() != *text) box->setText(*text);
        for (auto [box, on] : Ticks(p, pf)) {
            // setChecked emits toggled when the state changes; the blocker keeps a refresh from
            // the fields from looking like a user's tick.
            const QSignalBlocker blocker(box);
            box->setChecked(*on);
        }
    }
}
