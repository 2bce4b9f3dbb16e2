/*
 * Builds the payment list's grid, total box and two buttons, and passes each button's click to a
 * logic object that fills the grid's sheet. The grid has to exist before the logic, which takes a
 * reference to its sheet. Clicks run through ScreenErrors::Run, and after Calc the total is copied
 * from the logic into the box, since the logic knows no widgets.
 */
#include "accounts/frmShowEntryPaymentDetail.h"

#include "core/ScreenErrors.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using NamedWidgets::Button;
using NamedWidgets::Named;

frmShowEntryPaymentDetail::frmShowEntryPaymentDetail(QWidget* tab, const Choice& cbxRace) : QWidget(tab)
{
    setObjectName(QStringLiteral("frmShowEntryPaymentDetail"));
    fpSpread6 = Named(new Grid::Spread(this), QStringLiteral("fpSpread6"));
    txtPayBal = Named(new QLineEdit(this), QStringLiteral("txtPayBal"));
    txtPayBal->setReadOnly(true);
    txtPayBal->setAlignment(Qt::AlignRight);
    txtPayBal->setMaximumWidth(txtPayBal->fontMetrics().horizontalAdvance(QStringLiteral("($99,999,999.99)")) + 12);
    cmdPayDetail = Button(this, "cmdPayDetail", "Calc");
    cmdPrintPayDetail = Button(this, "cmdPrintPayDetail", "Print");
    auto* top = new QHBoxLayout;
    top->addWidget(cmdPayDetail);
    top->addWidget(cmdPrintPayDetail);
    top->addStretch();
    top->addWidget(txtPayBal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(fpSpread6, 1);
    // The tab must come without a layout of its own: Qt does not install a second one on the same
    // widget.
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->addWidget(this);

    frmShowEntryPaymentDetailLogic::Host host;
    host.ReDraw = [this](bool on) { fpSpread6->SetReDraw(on); };
    m_logic = std::make_unique<frmShowEntryPaymentDetailLogic>(fpSpread6->Sheet(), cbxRace, std::move(host));

    connect(cmdPayDetail, &QPushButton::clicked, this, [this] {
        ScreenErrors::Run(QStringLiteral("frmShowEntry.cmdPayDetail_Click"), [this] { m_logic->cmdPayDetail_Click(); });
        // Copied on failure too: the logic clears its total before it reads, so a failed read
        // empties the box and does not leave the last show's total.
        txtPayBal->setText(m_logic->txtPayBal);
    });
    connect(cmdPrintPayDetail, &QPushButton::clicked, this, [this] {
        ScreenErrors::Run(QStringLiteral("frmShowEntry.cmdPrintPayDetail_Click"), [this] { m_logic->cmdPrintPayDetail_Click(); });
    });
}

frmShowEntryPaymentDetail::~frmShowEntryPaymentDetail() = default;
