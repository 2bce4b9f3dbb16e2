/*
 * Builds the balance tab's widgets and ties them to frmShowEntryBalanceLogic, which does the
 * calculating and printing. A click goes through ScreenErrors::Run into the logic; Calc's results
 * come back in the logic's fields, and ShowFields copies them into the labels and boxes. The grid
 * takes another path: the logic writes straight into its sheet. While Calc runs, the logic calls
 * back through two host functions, one to switch the grid's repainting and one to show progress.
 * The widgets must exist before the logic is made, because it takes the grid's sheet by reference.
 */
#include "accounts/frmShowEntryBalance.h"

#include "core/ScreenErrors.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using NamedWidgets::Button;
using NamedWidgets::Named;

namespace {

QLineEdit* TotalBox(QWidget* parent, const char* name)
{
    auto* box = Named(new QLineEdit(parent), QLatin1String(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    // The width is measured in the box's own font on a long negative amount, with 12 pixels added,
    // so totals up to that length show in full.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("($99,999,999.99)")) + 12);
    return box;
}

} // namespace

// The order matters: Build makes the grid whose sheet the logic needs, and Connect and ShowFields
// come last because their work goes through m_logic.
frmShowEntryBalance::frmShowEntryBalance(QWidget* tab, const Choice& cbxRace) : QWidget(tab)
{
    setObjectName(QStringLiteral("frmShowEntryBalance"));
    Build();
    frmShowEntryBalanceLogic::Host host;
    host.ReDraw = [this](bool on) { fpSpread3->SetReDraw(on); };
    host.Progress = [this](const QString& caption) {
        lblCalc->setText(caption);
        lblCalc->show();
        // Calc keeps the thread busy, so a plain setText would not show until it ended. repaint
        // draws the caption now, and processEvents lets the window handle what is waiting, clicks
        // included, which is why Calc disables the buttons.
        lblCalc->repaint();
        QCoreApplication::processEvents();
    };
    m_logic = std::make_unique<frmShowEntryBalanceLogic>(fpSpread3->Sheet(), cbxRace, std::move(host));
    Connect();
    ShowFields();
}

// m_logic is destroyed before QWidget's destructor deletes the child widgets, so its reference to
// the grid's sheet does not outlive the grid.
frmShowEntryBalance::~frmShowEntryBalance() = default;

void frmShowEntryBalance::Build()
{
    fpSpread3 = Named(new Grid::Spread(this), QStringLiteral("fpSpread3"));
    cmdCalcIt = Button(this, "cmdCalcIt", "Calc");
    lblCalc = Named(new QLabel(this), QStringLiteral("lblCalc"));
    cmdPrintBalance = Button(this, "cmdPrintBalance", "Print Balance Report");
    cmdPrintBalSheet = Button(this, "cmdPrintBalSheet", "Print Balance Detail");
    txtBalFees = TotalBox(this, "txtBalFees");
    txtBalPay = TotalBox(this, "txtBalPay");
    txtBalEarn = TotalBox(this, "txtBalEarn");
    txtBal = TotalBox(this, "txtBal");
    lblContestEntered = Named(new QLabel(this), QStringLiteral("lblContestEntered"));
    lblContestBal = Named(new QLabel(this), QStringLiteral("lblContestBal"));
    lblBalDue = Named(new QLabel(this), QStringLiteral("lblBalDue"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCalcIt);
    buttons->addWidget(lblCalc, 1);
    buttons->addWidget(cmdPrintBalance);
    buttons->addWidget(cmdPrintBalSheet);
    auto* boxes = new QHBoxLayout;
    boxes->addStretch();
    for (QLineEdit* box : {txtBalFees, txtBalPay, txtBalEarn, txtBal}) boxes->addWidget(box);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addLayout(boxes);
    gridColumn->addWidget(fpSpread3, 1);
    auto* totals = new QGridLayout;
    const std::pair<const char*, QLabel*> lines[] = {{"Total # of Contestants entered:", lblContestEntered},
                                                     {"Total # of Contestants with balances:", lblContestBal},
                                                     {"Total Balance due:", lblBalDue}};
    int row = 0;
    for (const auto& [caption, label] : lines) {
        totals->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // row counts on with each line and ends at 3, the empty row below the totals, which then
        // takes the spare height and keeps the three lines together at the top.
        totals->addWidget(label, row++, 1);
    }
    totals->setRowStretch(row, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(gridColumn, 1);
    body->addLayout(totals);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);
}

void frmShowEntryBalance::Connect()
{
    connect(cmdCalcIt, &QPushButton::clicked, this, [this] { Calc(); });
    connect(cmdPrintBalance, &QPushButton::clicked, this, [this] {
        ActionResult result = ActionResult::Done();
        // Run's answer decides whether there is a result to report; when it is false, result still
        // holds its starting value Done and must not be shown.
        if (ScreenErrors::Run(QStringLiteral("frmShowEntry.cmdPrintBalance_Click"), [&] { result = m_logic->cmdPrintBalance_Click(); }))
            ScreenErrors::Report(result);
    });
    connect(cmdPrintBalSheet, &QPushButton::clicked, this,
            [this] { ScreenErrors::Run(QStringLiteral("frmShowEntry.cmdPrintBalSheet_Click"), [this] { m_logic->cmdPrintBalSheet_Click(); }); });
}

void frmShowEntryBalance::Calc()
{
    // The tab's buttons wait while Calc lets the window process its events.
    std::vector<QPushButton*> disabled;
    // The search starts at the parent, so it also finds buttons of the tab outside this widget.
    // Only those enabled now are remembered; a button that was already disabled stays so after
    // Calc.
    for (QPushButton* button : parentWidget()->findChildren<QPushButton*>())
        if (button->isEnabled()) {
            button->setEnabled(false);
            disabled.push_back(button);
        }
    ScreenErrors::Run(QStringLiteral("frmShowEntry.cmdCalcIt_Click"), [this] { m_logic->cmdCalcIt_Click(); });
    for (QPushButton* button : disabled) button->setEnabled(true);
    // Needed after a failed run too: it brings in the cleared totals and hides the progress
    // caption, which the logic has marked invisible by now.
    ShowFields();
}

// Copies the logic's fields to the widgets, one way only. The logic does not call it, so whatever
// changes the fields has to be followed by a call here.
void frmShowEntryBalance::ShowFields()
{
    const BalanceFields& f = m_logic->fields;
    lblCalc->setText(f.lblCalc);
    lblCalc->setVisible(f.lblCalcVisible);
    const std::pair<QLabel*, const QString*> labels[] = {
        {lblContestEntered, &f.lblContestEntered}, {lblContestBal, &f.lblContestBal}, {lblBalDue, &f.lblBalDue}};
    for (const auto& [label, text] : labels) label->setText(*text);
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {txtBalFees, &f.txtBalFees}, {txtBalPay, &f.txtBalPay}, {txtBalEarn, &f.txtBalEarn}, {txtBal, &f.txtBal}};
    for (const auto& [box, text] : boxes) box->setText(*text);
}
