/*
 * Builds the page's two grids, hands their sheets to the logic object, and from then on turns
 * widget signals into calls on it. Each grid or button handler goes through Act, which runs it
 * under ScreenErrors and then copies the logic's fields back into the check boxes and labels. The
 * check boxes go the other way without Act, writing their state straight into those fields. The
 * logic must exist before the signals are connected, because the handlers hold a reference to it,
 * and loading comes after both.
 */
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
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using NamedWidgets::Button;
using NamedWidgets::Named;

namespace {
constexpr int kBuildingsLimit = 480; // pixels: the map keeps the larger part of the page
}

frmFacility::frmFacility(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("frmFacility"));
    Shell::SetHeaderTitle(QStringLiteral("Operations"));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    Label2 = Named(new QLabel(QStringLiteral("Buildings"), this), QStringLiteral("Label2"));
    // The grid takes columns before rows: 3 by 500 here, 500 by 500 for the map.
    fpSpread2 = Named(new Grid::Spread(this, 3, frmFacilityLogic::kRows), QStringLiteral("fpSpread2"));
    Grid::SpreadSheet& buildings = fpSpread2->Sheet();
    Grid::SetHeadings(buildings, {QStringLiteral("Name"), QStringLiteral("# of Stalls"), QStringLiteral("Price Per Stall")});
    buildings.SetCellType(Grid::Block::Col(frmFacilityLogic::ColName), Grid::CellType::Edit(50));
    // The same range that fpSpread2_EditMode checks again before it writes.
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
    // As wide as their texts: a click beside the text would miss the box.
    left->addWidget(optAssignStalls, 0, Qt::AlignLeft);
    left->addWidget(OptStallNumber, 0, Qt::AlignLeft);
    // Stretch 0 here against 1 for the map side: spare page width goes to the map, while
    // FitBuildings sets the list's minimum.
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
    // Never shown, but ShowFields still fills both, so the selected id and planned count can be
    // read from the widgets.
    lblBuildingId->hide();
    lblStallCnt->hide();
    right->addWidget(Label17);
    right->addWidget(fpSpread1, 1);
    right->addWidget(lblStallCount);
    layout->addLayout(right, 1);

    m_logic = std::make_unique<frmFacilityLogic>(buildings, map);
    ConnectHandlers();
    // A hidden grid does not repaint while up to 500 rows are filled in. Act ends with ShowFields,
    // which ticks the layout box that Form_Load has just switched on.
    fpSpread2->hide();
    Act("frmFacility.Form_Load", [this] { m_logic->Form_Load(); });
    fpSpread2->show();
    FitBuildings();
}

// Run after the load and again after each edit or removal, as these can change how wide the texts
// are. The timer is tied to the page, so a page destroyed before it fires is not touched.
void frmFacility::FitBuildings()
{
    // Once the grid has fitted its columns to their texts: the three columns whole beside the
    // row numbers and the scroll bar, up to a limit past which the grid scrolls instead.
    QTimer::singleShot(0, this, [this] {
        QTableView* view = fpSpread2->View();
        const Grid::SpreadSheet& sheet = fpSpread2->Sheet();
        // The scroll bar counts by its size hint, so the width is the same whether or not the bar
        // is showing. Sheet column 0 holds the row numbers.
        double width = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width()
                     + std::max(sheet.ColWidthPixels(0), double(view->verticalHeader()->sizeHint().width()));
        // The sheet counts columns from 1 and the view from 0, hence c - 1; the wider of their two
        // widths is taken.
        for (int c = frmFacilityLogic::ColName; c <= frmFacilityLogic::ColPrice; ++c)
            width += std::max(sheet.ColWidthPixels(c), double(view->columnWidth(c - 1)));
        // Rounded up so that no part of a pixel is cut off: 412.3 gives 413, while 530 is held at
        // 480.
        fpSpread2->setMinimumWidth(std::min(kBuildingsLimit, int(std::ceil(width))));
    });
}

frmFacility::~frmFacility() = default;

// ShowFields runs after the handler, so the widgets follow whatever it left in the fields. It
// reads m_logic, which must therefore be set before the first call.
void frmFacility::Act(const char* where, const std::function<void()>& handler)
{
    ScreenErrors::Run(QLatin1String(where), handler);
    ShowFields();
}

void frmFacility::ShowFields()
{
    const frmFacilityLogic::Fields& f = m_logic->fields;
    for (auto [box, on] : {std::pair{optAssignStalls, f.optAssignStalls}, {OptStallNumber, f.OptStallNumber}}) {
        // setChecked emits toggled when the state changes; blocked, so that showing the fields
        // does not run the handlers that write them.
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    lblStallCount->setText(f.lblStallCount);
    // Without a building both texts are empty, whereas a selected building with no planned stalls
    // still shows 0.
    lblBuildingId->setText(f.lblBuildingId > 0 ? QString::number(f.lblBuildingId) : QString());
    lblStallCnt->setText(f.lblBuildingId > 0 ? QString::number(f.lblStallCnt) : QString());
}

void frmFacility::ConnectHandlers()
{
    frmFacilityLogic& logic = *m_logic;
    // Only the flag is stored; the map handlers look at it on the next click or edit. The two
    // boxes are independent, so both can be on.
    connect(optAssignStalls, &QCheckBox::toggled, this, [&logic](bool on) { logic.fields.optAssignStalls = on; });
    connect(OptStallNumber, &QCheckBox::toggled, this, [&logic](bool on) { logic.fields.OptStallNumber = on; });
    connect(fpSpread2, &Grid::Spread::Click, this,
            [this, &logic](int col, int row) { Act("frmFacility.fpSpread2_Click", [&] { logic.fpSpread2_Click(col, row); }); });
    connect(fpSpread2, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changed) {
        Act("frmFacility.fpSpread2_EditMode", [&] { logic.fpSpread2_EditMode(col, row, mode, changed); });
        FitBuildings();
    });
    connect(cmdRemove, &QPushButton::clicked, this, [this, &logic] {
        Act("frmFacility.cmdRemove_Click", [&] { logic.cmdRemove_Click(); });
        FitBuildings();
    });
    connect(fpSpread1, &Grid::Spread::Click, this,
            [this, &logic](int col, int row) { Act("frmFacility.fpSpread1_Click", [&] { logic.fpSpread1_Click(col, row); }); });
    connect(fpSpread1, &Grid::Spread::BlockSelected, this, [this, &logic](int col, int row, int col2, int row2) {
        Act("frmFacility.fpSpread1_BlockSelected", [&] { logic.fpSpread1_BlockSelected(col, row, col2, row2); });
    });
    connect(fpSpread1, &Grid::Spread::Change, this,
            [this, &logic](int col, int row) { Act("frmFacility.fpSpread1_Change", [&] { logic.fpSpread1_Change(col, row); }); });
    // The end of an edit leads to fpSpread1_Change as well. If both signals come for one edit, the
    // same name is stored twice, which changes nothing.
    connect(fpSpread1, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changed) {
        Act("frmFacility.fpSpread1_EditMode", [&] { logic.fpSpread1_EditMode(col, row, mode, changed); });
    });
}
