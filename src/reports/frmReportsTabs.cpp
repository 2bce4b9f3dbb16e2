// The reports page's "Standard", "Fees", "Team" and "Individual" tabs: their controls, their
// handlers' wiring and the copying of values between them and the logic.
#include "reports/frmReports.h"

#include "core/Module1.h"
#include "platform/ChoiceWidgets.h"
#include "platform/NamedWidgets.h"
#include "platform/PageBrowser.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/report/ReportViewer.h"
#include "reports/PointsGrids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

// Stands outside the unnamed namespace because Q_INIT_RESOURCE declares a function that must be
// found in the global one; used inside a namespace it fails to link.
static void RegisterReportsResources() { Q_INIT_RESOURCE(reports); }

namespace {

using NamedWidgets::Named;

// The item data role that carries a node's catalogue key: ShowTree writes it and the click handler
// in ConnectTabs reads it.
constexpr int kKeyRole = Qt::UserRole;

// Picture number 1 gives the category icon and any other number the report icon. The resources are
// registered first so that the ":/reports" paths resolve.
QIcon Picture(int picture)
{
    RegisterReportsResources();
    return QIcon(picture == 1 ? QStringLiteral(":/reports/pictures/category.png") : QStringLiteral(":/reports/pictures/report.png"));
}

// The column count comes from the captions, so the two cannot differ; the grid starts without
// rows.
Grid::Spread* Sheet(const char* name, const QStringList& captions)
{
    auto* grid = Named(new Grid::Spread(nullptr, int(captions.size()), 0), name);
    Grid::SetHeadings(grid->Sheet(), captions);
    return grid;
}

// A show list, a "Calc" and a "Print" button in a row above the tab's grid.
QHBoxLayout* ButtonRow(QComboBox* shows, std::initializer_list<QWidget*> more)
{
    // The widgets have no parent yet. They get one when the caller adds this row to a layout that
    // is already installed on a tab.
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Show")));
    row->addWidget(shows, 1);
    for (QWidget* w : more) row->addWidget(w);
    row->addStretch();
    return row;
}

} // namespace

QWidget* frmReports::StandardTab()
{
    // The controls below are created without a parent. The layout installed on the tab hands them
    // over to it, and the tab then deletes them with itself.
    auto* tab = new QWidget;
    auto* row = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("1. Select a Report")));
    TreeView1 = Named(new QTreeWidget, "TreeView1");
    TreeView1->setHeaderHidden(true);
    left->addWidget(TreeView1, 1);
    left->addWidget(new QLabel(QStringLiteral("2. Select a Show (if enabled)")));
    cbxRptShows = Named(new QComboBox, "cbxRptShows");
    left->addWidget(cbxRptShows);
    left->addWidget(new QLabel(QStringLiteral("Select an Event (if enabled)")));
    cbxRptEvents = Named(new QComboBox, "cbxRptEvents");
    left->addWidget(cbxRptEvents);
    left->addWidget(new QLabel(QStringLiteral("4. Press Go to generate report")));
    cmdCreateReport = Named(new QPushButton(QStringLiteral("Go")), "cmdCreateReport");
    left->addWidget(cmdCreateReport);
    row->addLayout(left);
    ARV = Named(new Report::ReportViewer, "ARV");
    // Stretch 1 against 0 for the left column gives the viewer the spare width.
    row->addWidget(ARV, 1);
    return tab;
}

QWidget* frmReports::FeesTab()
{
    auto* tab = new QWidget;
    auto* row = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    auto* show = new QHBoxLayout;
    Label6 = Named(new QLabel(QStringLiteral("Show")), "Label6");
    cbxShows2 = Named(new QComboBox, "cbxShows2");
    show->addWidget(Label6);
    show->addWidget(cbxShows2, 1);
    left->addLayout(show);
    // The grid whose ticked rows cmdFees_Click reads; cbxShows2_Click fills it.
    fpFees = Sheet("fpFees", {QStringLiteral("Fees")});
    fpFees->Sheet().SetColWidth(1, 30);
    left->addWidget(fpFees, 1);
    cmdFees = Named(new QPushButton(QStringLiteral("Fee Report")), "cmdFees");
    cmdPrintStd = Named(new QPushButton(QStringLiteral("Print")), "cmdPrintStd");
    left->addWidget(cmdFees);
    left->addWidget(cmdPrintStd);
    row->addLayout(left);
    WebBrowser3 = Named(new PageBrowser, "WebBrowser3");
    row->addWidget(WebBrowser3, 1);
    return tab;
}

QWidget* frmReports::TeamTab()
{
    auto* tab = new QWidget;
    auto* col = new QVBoxLayout(tab);
    cbxTeamRace = Named(new QComboBox, "cbxTeamRace");
    cmdTeam = Named(new QPushButton(QStringLiteral("Calc")), "cmdTeam");
    cmdPrintTeam = Named(new QPushButton(QStringLiteral("Print")), "cmdPrintTeam");
    col->addLayout(ButtonRow(cbxTeamRace, {cmdTeam, cmdPrintTeam}));
    fpSpread2 = Named(new Grid::Spread(nullptr, PointsGrids::TeamCols, 0), "fpSpread2");
    // Sets up the headings at once, so that the grid is not bare before the first "Calc".
    PointsGrids::SetUpTeams(fpSpread2->Sheet());
    col->addWidget(fpSpread2, 1);
    return tab;
}

QWidget* frmReports::IndividualTab()
{
    auto* tab = new QWidget;
    auto* col = new QVBoxLayout(tab);
    cbxIndivRace = Named(new QComboBox, "cbxIndivRace");
    chkByName = Named(new QCheckBox(QStringLiteral("By Name")), "chkByName");
    cmdCalcIndiv = Named(new QPushButton(QStringLiteral("Calc")), "cmdCalcIndiv");
    cmdPrintIndiv = Named(new QPushButton(QStringLiteral("Print")), "cmdPrintIndiv");
    col->addLayout(ButtonRow(cbxIndivRace, {chkByName, cmdCalcIndiv, cmdPrintIndiv}));
    auto* grids = new QHBoxLayout;
    fpSpread3 = Named(new Grid::Spread(nullptr, PointsGrids::IndivCols, 0), "fpSpread3");
    PointsGrids::SetUpIndividuals(fpSpread3->Sheet());
    // Shares the width 3 to 1 with the side column added below.
    grids->addWidget(fpSpread3, 3);
    // Laid out as designed; nothing reads or fills them.
    auto* side = new QVBoxLayout;
    fpBoolean1 = Named(new QCheckBox(QStringLiteral("By Time/Score")), "fpBoolean1");
    side->addWidget(fpBoolean1);
    fpSpread4 = Sheet("fpSpread4", {QStringLiteral("Selected"), QStringLiteral("Event"), QStringLiteral("From Events")});
    side->addWidget(fpSpread4, 1);
    grids->addLayout(side, 1);
    col->addLayout(grids, 1);
    return tab;
}

// Needs the four builders to have run, and Form_Load too, because the last call reads the show
// chosen in the logic's fields. Most handlers keep one order: Take, so that the logic sees the
// current widgets, then the logic's method, then Show for what it changed. Without Take the logic
// would work on old choices, and Show would put those back into the widgets.
void frmReports::ConnectTabs()
{
    // activated comes only from the user's choice, not from an index set in code, so Show cannot
    // start this handler again.
    connect(cbxRptShows, &QComboBox::activated, this, [this] { Take(); m_logic->cbxRptShows_Click(); Show(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        Take();
        m_logic->TreeView1_NodeClick(item->data(0, kKeyRole).toString());
        Show();
    });
    connect(cmdCreateReport, &QPushButton::clicked, this, [this] {
        Take();
        // The viewer is given a report only when the pointer has changed, so it keeps its report
        // after a failure or a node without a factory. Holding the old document here also keeps
        // its address from being reused by the new one, which would make the two look equal.
        const auto before = m_logic->CatalogueReport();
        m_logic->cmdCreateReport_Click();
        if (m_logic->CatalogueReport() != before) ARV->SetReport(m_logic->CatalogueReport(), QStringLiteral("Report"));
        Show();
    });
    connect(cbxShows2, &QComboBox::activated, this, [this] { Take(); m_logic->cbxShows2_Click(fpFees->Sheet()); Show(); });
    connect(cmdFees, &QPushButton::clicked, this, [this] {
        Take();
        // Blanked before the report is written, so that a failure does not leave the previous
        // show's fees on screen. The file is shown only if the logic has set a path.
        WebBrowser3->Blank();
        m_logic->cmdFees_Click(fpFees->Sheet());
        if (!m_logic->fields.WebBrowser3File.isEmpty()) WebBrowser3->ShowFile(m_logic->fields.WebBrowser3File);
        Show();
    });
    // The three print handlers need neither Take nor Show: they print the shown page or the grid
    // as it stands and change no field.
    connect(cmdPrintStd, &QPushButton::clicked, this, [this] { m_logic->cmdPrintStd_Click(); });
    connect(cmdTeam, &QPushButton::clicked, this, [this] { Take(); m_logic->cmdTeam_Click(fpSpread2->Sheet()); Show(); });
    connect(cmdPrintTeam, &QPushButton::clicked, this, [this] { m_logic->cmdPrintTeam_Click(fpSpread2->Sheet()); });
    connect(cmdCalcIndiv, &QPushButton::clicked, this, [this] { Take(); m_logic->cmdCalcIndiv_Click(fpSpread3->Sheet()); Show(); });
    connect(cmdPrintIndiv, &QPushButton::clicked, this, [this] { m_logic->cmdPrintIndiv_Click(fpSpread3->Sheet()); });
    // The folder is handed over once, here; a later change of Module1::OutputPath does not reach
    // the viewer through this code.
    ARV->SetOutputFolder(Module1::OutputPath);
    // The fee list of the show the page opens on.
    m_logic->cbxShows2_Click(fpFees->Sheet());
}

// Rebuilds the tree from the loaded nodes, two levels deep: categories with their reports. Each
// item is given its parent in the constructor, which both inserts it and makes the parent its
// owner.
void frmReports::ShowTree()
{
    const QSignalBlocker b(TreeView1);
    TreeView1->clear();
    for (const ReportCatalogue::Node& cat : m_logic->fields.TreeView1) {
        auto* top = new QTreeWidgetItem(TreeView1, {cat.text});
        top->setData(0, kKeyRole, cat.key);
        top->setIcon(0, Picture(cat.picture));
        for (const ReportCatalogue::Node& r : cat.children) {
            auto* child = new QTreeWidgetItem(top, {r.text});
            child->setData(0, kKeyRole, r.key);
            child->setIcon(0, Picture(r.picture));
        }
        top->setExpanded(true);
    }
    // Null when the catalogue is empty. Making the first category current is not a click, so the
    // logic's ReportNode() stays empty until the user clicks a node.
    if (QTreeWidgetItem* first = TreeView1->topLevelItem(0)) {
        TreeView1->setCurrentItem(first);
        TreeView1->scrollToItem(first);
        first->setExpanded(true);
    }
}

void frmReports::ShowTabs()
{
    const frmReportsLogic::Fields& f = m_logic->fields;
    // Only the first entry names std::pair; the bare braces after it take their type from that
    // one.
    for (auto [box, choice] : {std::pair{cbxRptShows, &f.cbxRptShows}, {cbxShows2, &f.cbxShows2}, {cbxTeamRace, &f.cbxTeamRace},
                               {cbxIndivRace, &f.cbxIndivRace}, {cbxRptEvents, &f.cbxRptEvents}}) {
        // Lives for one turn of the loop, so each list is silent just while it is being filled.
        const QSignalBlocker b(box);
        ChoiceWidgets::Show(*box, *choice);
    }
    // The loop's blocker for this list has already ended, and the calls below would signal again.
    const QSignalBlocker b(cbxRptEvents);
    cbxRptEvents->setEnabled(f.cbxRptEventsEnabled);
    if (!f.cbxRptEventsText.isEmpty()) {
        // A list that is not editable can show only its own entries, and this text need not be one
        // of them. The index is cleared before the text is set, because setting the index rewrites
        // the edit text and would wipe it.
        cbxRptEvents->setEditable(true);
        cbxRptEvents->setCurrentIndex(-1);
        cbxRptEvents->setEditText(f.cbxRptEventsText);
    }
    const QSignalBlocker c(chkByName);
    chkByName->setChecked(f.chkByName);
}

// Called ahead of the logic's methods, which read the choices from the fields and not from the
// widgets. cbxRptEvents is left out: its values go only from the logic to the widget here.
void frmReports::TakeTabs()
{
    frmReportsLogic::Fields& f = m_logic->fields;
    for (auto [box, choice] : {std::pair{cbxRptShows, &f.cbxRptShows}, {cbxShows2, &f.cbxShows2}, {cbxTeamRace, &f.cbxTeamRace},
                               {cbxIndivRace, &f.cbxIndivRace}})
        ChoiceWidgets::Take(*box, *choice);
    f.chkByName = chkByName->isChecked();
}
