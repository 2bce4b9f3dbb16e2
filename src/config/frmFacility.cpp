#include "config/frmFacility.h"

#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadHeadings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using NamedWidgets::Button;
using NamedWidgets::Named;

frmFacility::frmFacility(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("frmFacility"));
    Shell::SetHeaderTitle(QStringLiteral("Operations"));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    Label2 = Named(new QLabel(QStringLiteral("Buildings"), this), QStringLiteral("Label2"));
    fpSpread2 = Named(new Grid::Spread(this, 3, frmFacilityLogic::kRows), QStringLiteral("fpSpread2"));
    Grid::SpreadSheet& buildings = fpSpread2->Sheet();
    Grid::SetHeadings(buildings, {QStringLiteral("Name"), QStringLiteral("# of Stalls"), QStringLiteral("Price Per Stall")});
    buildings.SetCellType(Grid::Block::Col(frmFacilityLogic::ColName), Grid::CellType::Edit(50));
    buildings.SetCellType(Grid::Block::Col(frmFacilityLogic::ColStalls), Grid::CellType::Integer(0, 2147483647));
    buildings.SetCellType(Grid::Block::Col(frmFacilityLogic::ColPrice), Grid::CellType::Currency());
    buildings.SetColWidth(frmFacilityLogic::ColName, 20);
    buildings.SetColWidth(frmFacilityLogic::ColStalls, 10);
    buildings.SetColWidth(frmFacilityLogic::ColPrice, 12);
    buildings.SetProtect(false);
    cmdRemove = Button(this, "cmdRemove", "Remove");
    optAssignStalls = Named(new QCheckBox(QStringLiteral("Create Stall Layout"), this), QStringLiteral("optAssignStalls"));
    OptStallNumber = Named(new QCheckBox(QStringLiteral("Assign Stall #'s"), this), QStringLiteral("OptStallNumber"));
    left->addWidget(Label2);
    left->addWidget(fpSpread2, 1);
    left->addWidget(cmdRemove, 0, Qt::AlignLeft);
    left->addWidget(optAssignStalls);
    left->addWidget(OptStallNumber);
    layout->addLayout(left, 0);

    auto* right = new QVBoxLayout;
    Label17 = Named(new QLabel(QStringLiteral("Stall Map for selected Building"), this), QStringLiteral("Label17"));
    fpSpread1 = Named(new Grid::Spread(this, frmFacilityLogic::kMapCols, frmFacilityLogic::kRows), QStringLiteral("fpSpread1"));
    Grid::SpreadSheet& map = fpSpread1->Sheet();
    map.SetCellType(Grid::Block::All(), Grid::CellType::Edit(50));
    for (int c = 1; c <= frmFacilityLogic::kMapCols; ++c) map.SetColWidth(c, 6);
    map.SetProtect(false);
    lblStallCount = Named(new QLabel(this), QStringLiteral("lblStallCount"));
    lblStallCount->setAlignment(Qt::AlignCenter);
    lblBuildingId = Named(new QLabel(this), QStringLiteral("lblBuildingId"));
    lblStallCnt = Named(new QLabel(this), QStringLiteral("lblStallCnt"));
    lblBuildingId->hide();
    lblStallCnt->hide();
    right->addWidget(Label17);
    right->addWidget(fpSpread1, 1);
    right->addWidget(lblStallCount);
    layout->addLayout(right, 1);

    const int buildingsWidth = int(buildings.ColWidthPixels(0) + buildings.ColWidthPixels(1) + buildings.ColWidthPixels(2)
                                   + buildings.ColWidthPixels(3)) + 24;
    fpSpread2->setMinimumWidth(buildingsWidth);

    m_logic = std::make_unique<frmFacilityLogic>(buildings, map);
    ConnectHandlers();
    fpSpread2->hide();
    Act("frmFacility.Form_Load", [this] { m_logic->Form_Load(); });
    fpSpread2->show();
}

frmFacility::~frmFacility() = default;

void frmFacility::Act(const char* where, const std::function<void()>& handler)
{
    ScreenErrors::Run(QLatin1String(where), handler);
    ShowFields();
}

void frmFacility::ShowFields()
{
    const frmFacilityLogic::Fields& f = m_logic->fields;
    optAssignStalls->setChecked(f.optAssignStalls);
    OptStallNumber->setChecked(f.OptStallNumber);
    lblStallCount->setText(f.lblStallCount);
    lblBuildingId->setText(f.lblBuildingId > 0 ? QString::number(f.lblBuildingId) : QString());
    lblStallCnt->setText(f.lblBuildingId > 0 ? QString::number(f.lblStallCnt) : QString());
}

void frmFacility::ConnectHandlers()
{
    frmFacilityLogic& logic = *m_logic;
    connect(optAssignStalls, &QCheckBox::toggled, this, [&logic](bool on) { logic.fields.optAssignStalls = on; });
    connect(OptStallNumber, &QCheckBox::toggled, this, [&logic](bool on) { logic.fields.OptStallNumber = on; });
    connect(fpSpread2, &Grid::Spread::Click, this,
            [this, &logic](int col, int row) { Act("frmFacility.fpSpread2_Click", [&] { logic.fpSpread2_Click(col, row); }); });
    connect(fpSpread2, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changed) {
        Act("frmFacility.fpSpread2_EditMode", [&] { logic.fpSpread2_EditMode(col, row, mode, changed); });
    });
    connect(cmdRemove, &QPushButton::clicked, this, [this, &logic] { Act("frmFacility.cmdRemove_Click", [&] { logic.cmdRemove_Click(); }); });
    connect(fpSpread1, &Grid::Spread::Click, this,
            [this, &logic](int col, int row) { Act("frmFacility.fpSpread1_Click", [&] { logic.fpSpread1_Click(col, row); }); });
    connect(fpSpread1, &Grid::Spread::BlockSelected, this, [this, &logic](int col, int row, int col2, int row2) {
        Act("frmFacility.fpSpread1_BlockSelected", [&] { logic.fpSpread1_BlockSelected(col, row, col2, row2); });
    });
    connect(fpSpread1, &Grid::Spread::Change, this,
            [this, &logic](int col, int row) { Act("frmFacility.fpSpread1_Change", [&] { logic.fpSpread1_Change(col, row); }); });
    connect(fpSpread1, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changed) {
        Act("frmFacility.fpSpread1_EditMode", [&] { logic.fpSpread1_EditMode(col, row, mode, changed); });
    });
}
