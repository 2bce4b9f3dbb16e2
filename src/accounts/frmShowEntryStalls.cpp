/*
 * Builds the stalls panel with its three grids, labels and Close button, plus the page's button
 * that opens it, and sends their clicks to a logic object. Build has to run first because the
 * logic takes the grids' sheets, and Connect after the logic is made because its handlers refer to
 * it. The handlers go through Act, which runs the action and then copies the logic's fields into
 * the widgets; whether the panel is visible is one of those fields.
 */
#include "accounts/frmShowEntryStalls.h"

#include "core/ScreenErrors.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using NamedWidgets::Button;
using NamedWidgets::Named;

frmShowEntryStalls::frmShowEntryStalls(QWidget* page, const Choice& cbxRace, std::function<frmShowEntryStallsLogic::Contestant()> contestant)
    : QGroupBox(QStringLiteral("Stalls"), page)
{
    setObjectName(QStringLiteral("fraStalls"));
    Build();
    m_logic = std::make_unique<frmShowEntryStallsLogic>(
        frmShowEntryStallsLogic::Sheets{fpBuildings->Sheet(), fpStalls->Sheet(), fpAssigned->Sheet()}, cbxRace, std::move(contestant));
    Connect();
    ShowFields();
}

frmShowEntryStalls::~frmShowEntryStalls() = default;

void frmShowEntryStalls::Build()
{
    // The button belongs to the page and not to the panel: as a child of the panel it would be
    // hidden along with it, and nothing would be left to click to open it.
    cmdStalls = Button(parentWidget(), "cmdStalls", "View Avail Stalls");
    fpBuildings = Named(new Grid::Spread(this), QStringLiteral("fpBuildings"));
    fpStalls = Named(new Grid::Spread(this), QStringLiteral("fpStalls"));
    fpStalls->SetTextTips(true);
    fpAssigned = Named(new Grid::Spread(this), QStringLiteral("fpAssigned"));
    lblStallCount = Named(new QLabel(this), QStringLiteral("lblStallCount"));
    lblBuildingId = Named(new QLabel(this), QStringLiteral("lblBuildingId"));
    // The label carries the id of the building on the map but is kept out of the layout and out of
    // sight; setting its text later does not show it.
    lblBuildingId->hide();
    cmdCloseStall = Button(this, "cmdCloseStall", "Close");
    auto* layout = new QGridLayout(this);
    layout->addWidget(fpBuildings, 0, 0);
    layout->addWidget(fpStalls, 0, 1, 2, 1);
    layout->addWidget(fpAssigned, 1, 0);
    layout->addWidget(lblStallCount, 2, 1);
    layout->addWidget(cmdCloseStall, 2, 0, Qt::AlignLeft);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(0, 1);
    hide();
}

void frmShowEntryStalls::Connect()
{
    // The handlers keep a reference to the logic object itself, so m_logic must not be replaced
    // once they are connected.
    frmShowEntryStallsLogic& logic = *m_logic;
    connect(cmdStalls, &QPushButton::clicked, this, [this, &logic] { Act(QStringLiteral("frmShowEntry.cmdStalls_Click"), [&logic] { logic.cmdStalls_Click(); }); });
    connect(cmdCloseStall, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmShowEntry.cmdCloseStall_Click"), [&logic] { logic.cmdCloseStall_Click(); }); });
    connect(fpBuildings, &Grid::Spread::Click, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmShowEntry.fpBuildings_Click"), [&logic, col, row] { logic.fpBuildings_Click(col, row); });
    });
    connect(fpStalls, &Grid::Spread::Click, this, [this, &logic](int col, int row) {
        // The result is carried out of the action by reference, so Act has refreshed the panel
        // before the outcome is reported.
        ActionResult result = ActionResult::Done();
        Act(QStringLiteral("frmShowEntry.fpStalls_Click"), [&] { result = logic.fpStalls_Click(col, row); });
        ScreenErrors::Report(result);
    });
}

// The fields are shown whatever the action's result, since a declined click may still have redrawn
// the map or changed the count. An action called directly on Logic() would leave the widgets
// showing the old fields.
void frmShowEntryStalls::Act(const QString& where, const std::function<void()>& action)
{
    ScreenErrors::Run(where, action);
    ShowFields();
}

void frmShowEntryStalls::ShowFields()
{
    const StallsFields& f = m_logic->fields;
    lblStallCount->setText(f.lblStallCount);
    lblBuildingId->setText(f.lblBuildingId);
    setVisible(f.fraStalls);
}
