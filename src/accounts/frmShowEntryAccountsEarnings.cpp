/*
 * Wires the earnings tab's widgets to a logic object that does the work. A click copies the cheque
 * number box into the logic's fields, runs the action under the screen's error handling, shows the
 * fields again and then reports the result. The grid takes no part in this copying, because the
 * logic works on its sheet directly. The order in the constructor matters: the logic needs the
 * grid that Build creates, and Connect and ShowFields need the logic.
 */
#include "accounts/frmShowEntryAccountsEarnings.h"

#include "core/ScreenErrors.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using NamedWidgets::Button;
using NamedWidgets::Named;

frmShowEntryAccountsEarnings::frmShowEntryAccountsEarnings(QWidget* page, const Choice& cbxRace) : QWidget(page)
{
    setObjectName(QStringLiteral("frmShowEntryAccountsEarnings"));
    Build();
    frmShowEntryEarningsLogic::Host host;
    // The grid pointer is captured by value because this host is a local that ends with the
    // constructor.
    host.ReDraw = [grid = fpSpread7](bool on) { grid->SetReDraw(on); };
    m_logic = std::make_unique<frmShowEntryEarningsLogic>(fpSpread7->Sheet(), cbxRace, host);
    // The page must not have a layout yet, since Qt refuses to install a second one.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    Connect();
    ShowFields();
}

frmShowEntryAccountsEarnings::~frmShowEntryAccountsEarnings() = default;

void frmShowEntryAccountsEarnings::Build()
{
    fpSpread7 = Named(new Grid::Spread(this), QStringLiteral("fpSpread7"));
    txtEarnBal = Named(new QLineEdit(this), QStringLiteral("txtEarnBal"));
    txtEarnBal->setReadOnly(true);
    txtEarnBal->setAlignment(Qt::AlignRight);
    txtCheckNum = Named(new QLineEdit(this), QStringLiteral("txtCheckNum"));
    // The validator limits typing to whole numbers that fit a signed 32-bit int. An empty box is
    // still possible, and Act passes it on as it is.
    txtCheckNum->setValidator(new QIntValidator(0, 2147483647, txtCheckNum));
    cmdEarningsDetail = Button(this, "cmdEarningsDetail", "Calc");
    cmdPrintEarnDetail = Button(this, "cmdPrintEarnDetail", "Print");
    cmdSelectAll = Button(this, "cmdSelectAll", "Select All");
    cmdUnselect = Button(this, "cmdUnselect", "Unselect All");
    cmdUnprinted = Button(this, "cmdUnprinted", "Select Unprinted");
    cmdPrintCheck = Button(this, "cmdPrintCheck", "Print Checks");

    auto* top = new QHBoxLayout;
    for (QPushButton* b : {cmdEarningsDetail, cmdPrintEarnDetail, cmdSelectAll, cmdUnselect, cmdUnprinted}) top->addWidget(b);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Total"), this));
    top->addWidget(txtEarnBal);
    auto* cheques = new QGridLayout;
    cheques->addWidget(new QLabel(QStringLiteral("Starting Check #"), this), 0, 0);
    cheques->addWidget(txtCheckNum, 1, 0);
    cheques->addWidget(cmdPrintCheck, 1, 1);
    cheques->setColumnStretch(2, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(fpSpread7, 1);
    page->addLayout(cheques);
}

void frmShowEntryAccountsEarnings::Connect()
{
    // The handlers keep a reference to this object, so m_logic must not be replaced once they are
    // connected.
    frmShowEntryEarningsLogic& logic = *m_logic;
    // The three selection actions return nothing, so they are wrapped to give Done and can share
    // Act with the others.
    const std::pair<QPushButton*, std::function<ActionResult()>> actions[] = {
        {cmdEarningsDetail, [&logic] { return logic.cmdEarningsDetail_Click(); }},
        {cmdPrintEarnDetail, [&logic] { return logic.cmdPrintEarnDetail_Click(); }},
        {cmdPrintCheck, [&logic] { return logic.cmdPrintCheck_Click(); }},
        {cmdSelectAll, [&logic] { logic.cmdSelectAll_Click(); return ActionResult::Done(); }},
        {cmdUnselect, [&logic] { logic.cmdUnselect_Click(); return ActionResult::Done(); }},
        {cmdUnprinted, [&logic] { logic.cmdUnprinted_Click(); return ActionResult::Done(); }},
    };
    for (const auto& [button, action] : actions)
        connect(button, &QPushButton::clicked, this, [this, button, action] {
            Act(QStringLiteral("frmShowEntry.") + button->objectName() + QStringLiteral("_Click"), action);
        });
}

void frmShowEntryAccountsEarnings::Act(const QString& where, const std::function<ActionResult()>& action)
{
    // Only the cheque number is taken, as the total box is read-only and its text comes from the
    // logic.
    m_logic->fields.txtCheckNum = txtCheckNum->text();
    ActionResult result = ActionResult::Done();
    // If the action throws, the assignment is skipped and result keeps its initial Done.
    ScreenErrors::Run(where, [&] { result = action(); });
    ShowFields();
    ScreenErrors::Report(result);
}

void frmShowEntryAccountsEarnings::ShowFields()
{
    const EarningsFields& f = m_logic->fields;
    // Setting equal text again would still move the cursor and drop the undo history, so unchanged
    // boxes are left alone.
    if (txtEarnBal->text() != f.txtEarnBal) txtEarnBal->setText(f.txtEarnBal);
    if (txtCheckNum->text() != f.txtCheckNum) txtCheckNum->setText(f.txtCheckNum);
}
