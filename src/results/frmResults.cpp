/*
 * Builds the results page with its tabs and keeps its widgets in step with the fields of
 * frmResultsLogic. Handlers go through Act, which reads the editable widgets into the fields, runs
 * the logic under ScreenErrors and shows the fields again. The grids are different: the logic
 * works on their sheets directly, so they must be built before it. Showing a field can itself
 * raise a signal, so the show list and the sort buttons are updated with signals blocked. The tree
 * and the web page are reloaded only when their content has changed.
 */
#include "results/frmResults.h"

#include "results/frmResultsAverage.h"
#include "results/frmResultsRoundRobin.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "platform/ChoiceWidgets.h"
#include "platform/ListChooser.h"
#include "platform/NamedWidgets.h"
#include "platform/DateBox.h"
#include "platform/PageBrowser.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this stands outside the unnamed one below.
// It makes sure the pictures are registered before an icon is asked for.
static void RegisterResultsResources() { Q_INIT_RESOURCE(results); }

namespace {

using NamedWidgets::Make;

// Holds each tree item's node key, which is how a click is passed to the logic and how the
// selected item is found again.
constexpr int kKeyRole = Qt::UserRole;

// Makes a label that takes no part in any layout and is never meant to be seen; it only carries a
// value under its object name.
QLabel* Hidden(const char* name, QWidget* parent)
{
    auto* label = Make<QLabel>(name, parent);
    label->hide();
    return label;
}

QIcon Picture(int picture)
{
    switch (picture) {
    case 3: return QIcon(QStringLiteral(":/results/pictures/event.png"));
    case 4: return QIcon(QStringLiteral(":/results/pictures/group.png"));
    case 5: return QIcon(QStringLiteral(":/results/pictures/item.png"));
    // An unknown number gives an empty icon, so the node shows its text alone.
    default: return QIcon();
    }
}


} // namespace

// The order matters: widgets first, then the logic that takes their sheets, then the signals, then
// Form_Load. Handlers use m_logic without testing it, so nothing may be connected earlier.
frmResults::frmResults(QWidget* parent) : Page(parent)
{
    RegisterResultsResources();
    setObjectName(QStringLiteral("frmResults"));
    Build();
    frmResultsLogic::Host host;
    // Called by the logic in the middle of a step, before Act would show the fields. Only the
    // loading label is updated. repaint draws it at once without running the event loop, so no
    // other handler can start meanwhile.
    host.Yield = [this] {
        lblLoading->setText(m_logic->fields.lblLoading);
        lblLoading->setVisible(m_logic->fields.lblLoadingVisible);
        lblLoading->repaint();
    };
    host.PrintPage = [this] { return WebBrowser1->Print(Module1::OutputPath); };
    m_logic = std::make_unique<frmResultsLogic>(
        frmResultsLogic::Sheets{fpPp->Sheet(), fpSpread6->Sheet(), vaspread2->Sheet(), fpSpread1->Sheet()}, std::move(host));
    Connect();
    // Goes through Act like any user action, so the fields Form_Load fills are on screen
    // afterwards.
    Act(QStringLiteral("frmResults.Form_Load"), [this] { m_logic->Form_Load(); });
    // Both pages start from choices that Form_Load has just filled in, so they cannot be opened
    // before it.
    average->Open(m_logic->fields.cbxRace, m_logic->fields.dtPicker1);
    robin->Open(m_logic->fields.cbxRRShow);
    vaTabPro1->setCurrentIndex(1); // "Average" in front
}

frmResults::~frmResults() = default;

void frmResults::Form_Activate()
{
    Shell::SetHeaderTitle(QStringLiteral("Results"));
}

// Creates every widget the other methods use without a null test. Those made without a parent get
// one when they are added to a layout or tab.
void frmResults::Build()
{
    auto* outer = new QVBoxLayout(this);
    vaTabPro1 = Make<QTabWidget>("vaTabPro1", this);
    outer->addWidget(vaTabPro1);

    // Outer "Results": shows and events at the left, the inner pages beside them.
    auto* resultsPage = new QWidget;
    auto* resultsRow = new QHBoxLayout(resultsPage);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Shows")));
    lstShows = Make<QListWidget>("lstShows");
    left->addWidget(lstShows, 1);
    left->addWidget(new QLabel(QStringLiteral("Events")));
    trvEvents = Make<QTreeWidget>("trvEvents");
    trvEvents->setHeaderHidden(true);
    left->addWidget(trvEvents, 4);
    lblLoading = Make<QLabel>("lblLoading");
    lblLoading->hide();
    left->addWidget(lblLoading);
    resultsRow->addLayout(left, 1);
    vaTabPro2 = Make<QTabWidget>("vaTabPro2");
    resultsRow->addWidget(vaTabPro2, 3);

    // Inner "Results": the column chooser and options over the page.
    auto* inner = new QWidget;
    auto* innerCol = new QVBoxLayout(inner);
    auto* band = new QHBoxLayout;
    // Builds the two lists with their add and remove buttons. The two pointers below are shortcuts
    // to its lists, used when fields are taken and shown.
    m_columns = ListChooser::Build(*band, {"lstShowItems", "cmdAddShowItems", "cmdRemoveShowDisplay", "lstShowDisplay"},
                                   QStringLiteral("Available"), QStringLiteral("Selected"));
    lstShowItems = m_columns.available;
    lstShowDisplay = m_columns.chosen;
    auto* options = new QVBoxLayout;
    auto* sort = new QGroupBox(QStringLiteral("Sort"));
    auto* sortCol = new QVBoxLayout(sort);
    optRank = Make<QRadioButton>("optRank", QStringLiteral("Rank"));
    optDraw = Make<QRadioButton>("optDraw", QStringLiteral("Draw"));
    sortCol->addWidget(optRank);
    sortCol->addWidget(optDraw);
    options->addWidget(sort);
    auto* gos = new QGroupBox(QStringLiteral("Gos"));
    auto* gosCol = new QVBoxLayout(gos);
    chkGoReport = Make<QCheckBox>("chkGoReport", QStringLiteral("Go Report"));
    chkUseOn = Make<QCheckBox>("chkUseOn", QStringLiteral("Use \"On\" gos"));
    gosCol->addWidget(chkGoReport);
    gosCol->addWidget(chkUseOn);
    options->addWidget(gos);
    band->addLayout(options);
    innerCol->addLayout(band, 1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(new QLabel(QStringLiteral("Custom Title")));
    txtTitle = Make<QLineEdit>("txtTitle");
    actions->addWidget(txtTitle, 1);
    cmdRecalc = Make<QPushButton>("cmdRecalc", QStringLiteral("Calculate"));
    cmdPrint = Make<QPushButton>("cmdPrint", QStringLiteral("Print"));
    cmdExportResults = Make<QPushButton>("cmdExportResults", QStringLiteral(" Excel"));
    for (QPushButton* b : {cmdRecalc, cmdPrint, cmdExportResults}) actions->addWidget(b);
    innerCol->addLayout(actions);
    // Page and grid share one place; ShowFields puts the one in front that WebBrowser1Visible asks
    // for.
    resultsArea = new QStackedWidget;
    WebBrowser1 = new PageBrowser;
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    vaspread2 = Make<Grid::Spread>("vaspread2");
    resultsArea->addWidget(WebBrowser1);
    resultsArea->addWidget(vaspread2);
    innerCol->addWidget(resultsArea, 3);
    vaTabPro2->addTab(inner, QStringLiteral("Results"));

    // "Payouts & Points": the stepper and its table above the grid, the buttons below.
    auto* payouts = new QWidget;
    auto* payoutsCol = new QVBoxLayout(payouts);
    auto* stepper = new QHBoxLayout;
    lblSelectDivision = Make<QLabel>("lblSelectDivision", QStringLiteral("Select Division"));
    txtNoOfDivisions = Make<QLineEdit>("txtNoOfDivisions");
    // The number changes only through the arrows and the logic. TakeFields does not read it back,
    // so typing here would have no effect.
    txtNoOfDivisions->setReadOnly(true);
    txtNoOfDivisions->setMaximumWidth(40);
    UpDown1 = Make<QWidget>("UpDown1");
    auto* arrows = new QVBoxLayout(UpDown1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    upDownUp = Make<QToolButton>("UpDown1Up");
    upDownUp->setArrowType(Qt::UpArrow);
    upDownDown = Make<QToolButton>("UpDown1Down");
    upDownDown->setArrowType(Qt::DownArrow);
    arrows->addWidget(upDownUp);
    arrows->addWidget(upDownDown);
    stepper->addWidget(lblSelectDivision);
    stepper->addWidget(txtNoOfDivisions);
    stepper->addWidget(UpDown1);
    // A small table beside the stepper; its height is capped so the payout grid below gets the
    // remaining space.
    fpSpread6 = Make<Grid::Spread>("fpSpread6");
    fpSpread6->setMaximumHeight(140);
    stepper->addWidget(fpSpread6, 1);
    payoutsCol->addLayout(stepper);
    fpPp = Make<Grid::Spread>("fpPp");
    payoutsCol->addWidget(fpPp, 1);
    auto* ppButtons = new QHBoxLayout;
    cmdPrintPP = Make<QPushButton>("cmdPrintPP", QStringLiteral("Print"));
    cmdApply = Make<QPushButton>("cmdApply", QStringLiteral("Apply Points && Payouts"));
    cmdExportOFX = Make<QPushButton>("cmdExportOFX", QStringLiteral("Export Payouts"));
    ppButtons->addWidget(cmdPrintPP);
    ppButtons->addStretch();
    ppButtons->addWidget(cmdApply);
    ppButtons->addStretch();
    ppButtons->addWidget(cmdExportOFX);
    payoutsCol->addLayout(ppButtons);
    vaTabPro2->addTab(payouts, QStringLiteral("Payouts && Points"));

    auto* payoffs = new QWidget;
    auto* payoffsCol = new QVBoxLayout(payoffs);
    fpSpread1 = Make<Grid::Spread>("fpSpread1");
    payoffsCol->addWidget(fpSpread1);
    vaTabPro2->addTab(payoffs, QStringLiteral("Payoffs"));
    vaTabPro1->addTab(resultsPage, QStringLiteral("Results"));

    // These two pages get their data from Open in the constructor and take no part in Act here.
    // Added after "Results" at index 0, they are tabs 1 and 2, and the constructor selects 1.
    average = new frmResultsAverage;
    vaTabPro1->addTab(average, QStringLiteral("Average"));
    robin = new frmResultsRoundRobin;
    vaTabPro1->addTab(robin, QStringLiteral("Round Robin"));

    lblEvent = Hidden("lblEvent", this);
    lblFormat = Hidden("lblFormat", this);
    lblAmt = Hidden("lblAmt", this);
    lblNoOfContest = Hidden("lblNoOfContest", this);
    lblNoOfJudges = Hidden("lblNoOfJudges", this);
    lblNoOfEntries = Hidden("lblNoOfEntries", this);
    lblMaxDiv = Hidden("lblMaxDiv", this);
    lblRaceId = Hidden("lblRaceId", this);
    lblEventId = Hidden("lblEventId", this);
}

// TakeFields must come first, or the logic would work on old choices and ShowFields would then put
// those back over what the user entered. The text in where names the handler to ScreenErrors.
void frmResults::Act(const QString& where, const std::function<void()>& action)
{
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
}

void frmResults::Connect()
{
    // This signal also fires when the row is set from code, which is why ShowFields blocks it.
    connect(lstShows, &QListWidget::currentRowChanged, this, [this](int row) {
        Act(QStringLiteral("frmResults.lstShows_Click"), [this, row] {
            m_logic->fields.lstShows.index = row;
            m_logic->lstShows_Click();
        });
    });
    connect(trvEvents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The key is copied before Act because ShowFields may clear the tree and delete the
        // clicked item; the lambda therefore holds the text and not the item.
        const QString key = item->data(0, kKeyRole).toString();
        Act(QStringLiteral("frmResults.trvEvents_NodeClick"),
            [this, key] { ScreenErrors::Report(m_logic->trvEvents_NodeClick(key)); });
    });
    // One callback serves both buttons: add tells them apart, and handler supplies the name under
    // which an error is reported.
    m_columns.Connect(this, [this](bool add, const QString& handler) {
        Act(QStringLiteral("frmResults.") + handler,
            [this, add] { add ? m_logic->cmdAddShowItems_Click() : m_logic->cmdRemoveShowDisplay_Click(); });
    });
    // "Rank" and "Draw" exclude each other: one group of switches.
    connect(cmdRecalc, &QPushButton::clicked, this,
            [this] { Act(QStringLiteral("frmResults.cmdRecalc_Click"), [this] { ScreenErrors::Report(m_logic->cmdRecalc_Click()); }); });
    connect(cmdExportResults, &QPushButton::clicked, this, [this] {
        Act(QStringLiteral("frmResults.cmdExportResults_Click"), [this] { ScreenErrors::Report(m_logic->cmdExportResults_Click()); });
    });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { Act(QStringLiteral("frmResults.cmdPrint_Click"), [this] { ScreenErrors::Report(m_logic->cmdPrint_Click()); }); });
    connect(cmdPrintPP, &QPushButton::clicked, this, [this] {
        Act(QStringLiteral("frmResults.cmdPrintPP_Click"), [this] { ScreenErrors::Report(m_logic->cmdPrintPP_Click()); });
    });
    connect(cmdApply, &QPushButton::clicked, this, [this] {
        Act(QStringLiteral("frmResults.cmdApply_Click"), [this] { ScreenErrors::Report(m_logic->cmdApply_Click()); });
    });
    connect(cmdExportOFX, &QPushButton::clicked, this, [this] {
        Act(QStringLiteral("frmResults.cmdExportOFX_Click"), [this] { ScreenErrors::Report(m_logic->cmdExportOFX_Click()); });
    });
    connect(fpSpread1, &Grid::Spread::Change, this, [this](int col, int row) {
        Act(QStringLiteral("frmResults.fpSpread1_Change"), [this, col, row] { ScreenErrors::Report(m_logic->fpSpread1_Change(col, row)); });
    });
    // Passes on both the edit mode and whether the cell changed, leaving it to the logic to decide
    // what counts as an entry.
    connect(fpPp, &Grid::Spread::EditMode, this, [this](int col, int row, int mode, bool changeMade) {
        Act(QStringLiteral("frmResults.fpPp_EditMode"),
            [this, col, row, mode, changeMade] { ScreenErrors::Report(m_logic->fpPp_EditMode(col, row, mode, changeMade)); });
    });
    connect(upDownDown, &QToolButton::clicked, this,
            [this] { Act(QStringLiteral("frmResults.UpDown1_DownClick"), [this] { ScreenErrors::Report(m_logic->UpDown1_DownClick()); }); });
    connect(upDownUp, &QToolButton::clicked, this,
            [this] { Act(QStringLiteral("frmResults.UpDown1_UpClick"), [this] { ScreenErrors::Report(m_logic->UpDown1_UpClick()); }); });
    connect(vaTabPro1, &QTabWidget::currentChanged, this, [this] { vaTabPro1->update(); });
}

// Takes only what the user can change outside the grids. The labels, the tree and the division
// number flow one way, from logic to screen.
void frmResults::TakeFields()
{
    frmResultsFields& f = m_logic->fields;
    f.lstShows.index = lstShows->currentRow();
    ChoiceWidgets::Take(*lstShowItems, f.lstShowItems);
    ChoiceWidgets::Take(*lstShowDisplay, f.lstShowDisplay);
    f.optRank = optRank->isChecked();
    f.optDraw = optDraw->isChecked();
    f.chkGoReport = chkGoReport->isChecked();
    f.chkUseOn = chkUseOn->isChecked();
    f.txtTitle = txtTitle->text();
}

// Brings the tree in line with the node list and then selects the node the logic names.
void frmResults::ShowTree()
{
    const frmResultsFields& f = m_logic->fields;
    const QSignalBlocker block(trvEvents);
    // Rebuilding closes branches and loses the scroll position, so it is done only when the nodes
    // differ from those last shown. Branches the user opened or closed survive other actions.
    if (f.trvEvents != m_shownTree) {
        trvEvents->clear();
        QHash<QString, QTreeWidgetItem*> items;
        for (const ResultsTreeNode& node : f.trvEvents) {
            // The parent must come earlier in the list than its children. A key not yet seen gives
            // null, and the node then lands at the top level.
            QTreeWidgetItem* parent = items.value(node.parent);
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(trvEvents);
            item->setText(0, node.text);
            item->setData(0, kKeyRole, node.key);
            item->setIcon(0, Picture(node.picture));
            items.insert(node.key, item);
        }
        // Expansion is set in a second pass, when the children exist. The iterator walks the tree
        // depth first and is matched to the list by position, so the list must have that order
        // too. Nodes A, A1 (under A), B match; listed as A, B, A1, the flags of B and A1 would be
        // swapped.
        QTreeWidgetItemIterator it(trvEvents);
        for (const ResultsTreeNode& node : f.trvEvents) (*it++)->setExpanded(node.expanded);
        m_shownTree = f.trvEvents;
    }
    // An item that is already current is left alone, so an action that does not change the
    // selection does not scroll the tree either.
    for (QTreeWidgetItemIterator it(trvEvents); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == f.trvEventsSelected && trvEvents->currentItem() != *it) {
            trvEvents->setCurrentItem(*it);
            trvEvents->scrollToItem(*it);
        }
}

void frmResults::ShowFields()
{
    const frmResultsFields& f = m_logic->fields;
    {
        // Setting the current row would emit currentRowChanged and run lstShows_Click again from
        // inside the Act that is just finishing.
        const QSignalBlocker block(lstShows);
        ChoiceWidgets::Show(*lstShows, f.lstShows);
    }
    ShowTree();
    ChoiceWidgets::Show(*lstShowItems, f.lstShowItems);
    ChoiceWidgets::Show(*lstShowDisplay, f.lstShowDisplay);
    {
        // Qt refuses to uncheck the checked button of an exclusive pair. Going from Rank to Draw,
        // the first call therefore changes nothing and the second moves the check. With both
        // fields false, the button checked before stays checked.
        const QSignalBlocker a(optRank), b(optDraw);
        optRank->setChecked(f.optRank);
        optDraw->setChecked(f.optDraw);
    }
    lblLoading->setText(f.lblLoading);
    lblLoading->setVisible(f.lblLoadingVisible);
    const std::pair<QLabel*, const QString*> labels[] = {
        {lblEvent, &f.lblEvent},         {lblFormat, &f.lblFormat},         {lblAmt, &f.lblAmt},
        {lblNoOfContest, &f.lblNoOfContest}, {lblNoOfJudges, &f.lblNoOfJudges}, {lblNoOfEntries, &f.lblNoOfEntries},
        {lblMaxDiv, &f.lblMaxDiv},       {lblRaceId, &f.lblRaceId},         {lblEventId, &f.lblEventId}};
    // The table above pairs each hidden label with its field, so a new label needs only a new
    // entry there.
    for (const auto& [label, text] : labels) label->setText(*text);
    resultsArea->setCurrentWidget(f.WebBrowser1Visible ? static_cast<QWidget*>(WebBrowser1) : vaspread2);
    // Compares a version and not the file name, so a page written again under the same name is
    // reloaded once its version changes, while other actions leave the displayed page and its
    // scroll position alone.
    if (f.WebBrowser1Version != m_shownPage) {
        m_shownPage = f.WebBrowser1Version;
        // An empty name means there is no page to show, and the old one is cleared away.
        if (f.WebBrowser1File.isEmpty())
            WebBrowser1->Blank();
        else
            WebBrowser1->ShowFile(f.WebBrowser1File);
    }
    fpPp->setVisible(f.fpPpVisible);
    txtNoOfDivisions->setText(f.txtNoOfDivisions);
    // Label, number and arrows appear and disappear together. The table next to them, fpSpread6,
    // is not switched here.
    for (QWidget* w : {static_cast<QWidget*>(lblSelectDivision), static_cast<QWidget*>(txtNoOfDivisions), UpDown1})
        w->setVisible(f.divisionStepperVisible);
}
