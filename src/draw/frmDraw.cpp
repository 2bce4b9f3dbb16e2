/*
 * Connects the widgets of the draw screen to the logic object that does the work. A handler goes
 * through Act, which copies the widgets into the logic's fields, runs one action on them and
 * copies the fields back, so the two sides share state through those fields. Write adds the report
 * of an action's result, and Building holds the draw grid's repainting during an action that may
 * fill its sheets. A box added to the screen needs its line in TakeFields if the user can change
 * it and in ShowFields if an action can.
 */
#include "draw/frmDraw.h"

#include "draw/rptDraw.h"
#include "platform/report/ReportViewer.h"

#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "platform/ChoiceWidgets.h"
#include "platform/WidgetTexts.h"
#include "platform/grid/Spread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kListWidthLimit = 320; // pixels

// Keeps the order of the items, so a row of the list widget stands for the item of the same index.
QStringList TextsOf(const Choice& choice)
{
    QStringList texts;
    for (const ListItem& item : choice.items) texts << item.text;
    return texts;
}

// A list grid is as wide as its shown columns, up to a limit: one that fits needs no sideways
// scroll bar; a wider one scrolls rather than widening the page.
void FitToColumns(Grid::Spread* grid, int limit)
{
    const Grid::SpreadSheet& sheet = grid->SheetAt(grid->ActiveSheet());
    QTableView* view = grid->View();
    // Starts with both frame edges and the vertical scroll bar, counted whether or not it shows,
    // so that its appearing takes no room from the columns.
    double width = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    // Column 0 is the sheet's row header, which the view does not count among its columns: sheet
    // column 3 is view column 2. For the others the wider of the sheet's and the view's width
    // counts.
    for (int c = 0; c <= sheet.MaxCols(); ++c)
        if (!sheet.ColHidden(c)) width += std::max(sheet.ColWidthPixels(c), c > 0 ? double(view->columnWidth(c - 1)) : 0.0);
    // Rounded up so that a fraction of a pixel does not bring on a sideways scroll bar: 250.2
    // becomes 251, and 400 is cut to the limit of 320.
    const int wanted = std::min(limit, int(std::ceil(width)));
    // A fixed width is an equal minimum and maximum, so both are compared. This runs after each
    // action, and an unchanged width should not cause a new layout of the page.
    if (grid->minimumWidth() != wanted || grid->maximumWidth() != wanted) grid->setFixedWidth(wanted);
}
} // namespace

frmDraw::frmDraw(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("frmDraw"));
    // The order matters: the logic works on the sheets of the controls just built, and Connect
    // builds the further boxes that ShowFields writes to.
    m_c = frmDrawControls::Build(this);
    m_logic = std::make_unique<frmDrawLogic>(frmDrawLogic::Sheets{m_c.fpSpread9->Sheet(), *m_c.fpSpread10, m_c.fpSpread3->Sheet(),
                                                                  m_c.fpSpread4->Sheet(), m_c.fpSpread2->Sheet()});
    Connect();
    // Runs without Act, as there is nothing of the user's in the boxes to take over yet; the
    // fields it sets are shown right after.
    ScreenErrors::Run(QStringLiteral("frmDraw.Form_Load"), [this] { m_logic->Form_Load(); });
    ShowFields();
}

frmDraw::~frmDraw() = default;

void frmDraw::Form_Activate() { Shell::SetHeaderTitle(QStringLiteral("Edit/View Draw(s)")); }

void frmDraw::Connect()
{
    // The handlers keep a reference to the logic object itself, so m_logic must not be given
    // another object once they are connected.
    frmDrawLogic& logic = *m_logic;
    // Qt sends activated only for a choice made by the user, so ShowFields can change the box
    // without starting this action again.
    connect(m_c.cbxRace, &QComboBox::activated, this,
            [this, &logic] { Act(QStringLiteral("frmDraw.cbxRace_Click"), [&logic] { logic.cbxRace_Click(); }); });
    // The result is reported inside the action, before the fields are shown again, whereas Write
    // reports after that.
    connect(m_c.fpSpread9, &Grid::Spread::Click, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmDraw.fpSpread9_Click"), [this, &logic, col, row] { Building([&] { ScreenErrors::Report(logic.fpSpread9_Click(col, row)); }); });
    });
    connect(m_c.fpSpread10, &Grid::Spread::Click, this,
            [this, &logic](int, int) { Act(QStringLiteral("frmDraw.fpSpread10_Click"), [&logic] { logic.fpSpread10_Click(); }); });
    connect(m_c.fpSpread10, &Grid::Spread::SheetChanged, this, [this, &logic](int oldSheet, int newSheet) {
        Act(QStringLiteral("frmDraw.fpSpread10_SheetChanged"),
            [&logic, oldSheet, newSheet] { logic.fpSpread10_SheetChanged(oldSheet, newSheet); });
    });
    connect(m_c.fpSpread2, &Grid::Spread::LostFocus, this, [this, &logic] { Act(QString(), [&logic] { logic.fpSpread2_LostFocus(); }); });
    // Handlers without a result stand in this table and run through Act; those that return an
    // ActionResult stand in the next one and run through Write, or their failure would go
    // unreported.
    const std::pair<QPushButton*, void (frmDrawLogic::*)()> plain[] = {
        {m_c.cmdGoTo, &frmDrawLogic::cmdGoTo_Click}, {m_c.cmdGo, &frmDrawLogic::cmdGo_Click},
        {m_c.cmdRotations, &frmDrawLogic::cmdRotations_Click}};
    for (const auto& [button, action] : plain)
        connect(button, &QPushButton::clicked, this, [this, &logic, button, action] {
            // The name given to the error report is made from the button's object name: a button
            // named cmdGo gives "frmDraw.cmdGo_Click".
            Act(QStringLiteral("frmDraw.") + button->objectName() + QStringLiteral("_Click"),
                [this, &logic, action] { Building([&] { (logic.*action)(); }); });
        });
    const std::pair<QPushButton*, ActionResult (frmDrawLogic::*)()> writes[] = {
        {m_c.cmdGoDraw, &frmDrawLogic::cmdGoDraw_Click},
        {m_c.cmdAssignTeamNo, &frmDrawLogic::cmdAssignTeamNo_Click},
        {m_c.cmdResetTeamNo, &frmDrawLogic::cmdResetTeamNo_Click},
        {m_c.cmdResetTeamToDraw, &frmDrawLogic::cmdResetTeamToDraw_Click},
        {m_c.cmdVet, &frmDrawLogic::cmdVet_Click},
        {m_c.cmdScratch, &frmDrawLogic::cmdScratch_Click},
        {m_c.cmdOk, &frmDrawLogic::cmdOK_Click},
        {m_c.cmdRemove, &frmDrawLogic::cmdRemove_Click}};
    for (const auto& [button, action] : writes)
        connect(button, &QPushButton::clicked, this, [this, &logic, button, action] {
            Write(QStringLiteral("frmDraw.") + button->objectName() + QStringLiteral("_Click"), [this, &logic, action] {
                ActionResult result;
                // Building wraps the action alone, so the grid repaints again before ShowFields
                // runs and before the result is reported. Its function returns nothing, hence the
                // result is carried out through the captured variable.
                Building([&] { result = (logic.*action)(); });
                return result;
            });
        });
    // Each group of controls is built before its handlers are connected, as the connections need
    // the widgets to exist.
    BuildMoves();
    ConnectMoves();
    BuildSets();
    ConnectSets();
    ConnectEdits();
    // The logic reaches the dialog through this hook and so needs no widgets of its own. The page
    // owns the logic, so the captured page is there as long as the hook is.
    logic.WindowHost().OpenRotation = [this](clsEvent& event, const Choice& groups) { OpenRotation(event, groups); };
    BuildPrints();
    ConnectPrints();
    ConnectReports();
}

// The hold ends with the scope, so repainting comes back even when the action leaves by an
// exception.
void frmDraw::Building(const std::function<void()>& action)
{
    // The draw grid repaints once, after its sheets are filled.
    const Grid::Spread::HeldReDraw held(*m_c.fpSpread10);
    action();
}

void frmDraw::Act(const QString& where, const std::function<void()>& action)
{
    // A count and not a flag, because an action can set off a handler that enters Act again; the
    // inner one ending must not look like the end of the outer. It drops only after ShowFields, so
    // signals sent while the fields are shown still fall within the action.
    ++m_acting;
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
    --m_acting;
}

void frmDraw::Write(const QString& where, const std::function<ActionResult()>& action)
{
    // Starts as Done so that Report has a valid result even if Run comes back without the action
    // having given one.
    ActionResult result = ActionResult::Done();
    Act(where, [&] { result = action(); });
    ScreenErrors::Report(result);
}

void frmDraw::TakeFields()
{
    DrawFields& f = m_logic->fields;
    ChoiceWidgets::Take(*m_c.cbxRace, f.cbxRace);
    for (auto [box, choice] : {std::pair{m_c.cbxSection, &f.cbxSection}, {m_c.cbxPerf, &f.cbxPerf}, {m_c.cbxName, &f.cbxName},
                               {m_c.cbxHorse, &f.cbxHorse}})
        ChoiceWidgets::Take(*box, *choice);
    // The sheet the user has turned to is taken along; otherwise ShowFields would turn the grid
    // back to the one last held in the fields.
    f.activeSheet = m_c.fpSpread10->ActiveSheet();
    f.txtGoto = m_c.txtGoto->text();
    f.txtTeamNo = m_c.txtTeamNo->text();
    f.txtEntryId = m_c.txtEntryId->text();
    f.optRandom = m_c.optRandom->isChecked();
    f.optEntered = m_c.optEntered->isChecked();
    f.optReverse = m_c.optReverse->isChecked();
    f.optUnassign = m_c.optUnassign->isChecked();
    f.optAllRotDraw = m_c.optAllRotDraw->isChecked();
    f.OptAll = m_c.OptAll->isChecked();
    f.optEven = m_c.optEven->isChecked();
    f.OptOdd = m_c.OptOdd->isChecked();
    f.optSortDraw = m_c.optSortDraw->isChecked();
    f.txtFrom = m_c.txtFrom->text();
    f.txtTo = m_c.txtTo->text();
    f.txtSectionFrom = m_txtSectionFrom->text();
    f.txtSectionTo = m_txtSectionTo->text();
    f.txtPerfFrom = m_txtPerfFrom->text();
    f.txtPerfTo = m_txtPerfTo->text();
    f.txtSetSize = m_txtSetSize->text();
    f.optSortName = m_c.optSortName->isChecked();
    f.txtCustomHeader = m_c.txtCustomHeader->text();
    f.optAdvExcel = m_c.optAdvExcel->isChecked();
    f.optHtml = m_c.optHtml->isChecked();
}

void frmDraw::ShowFields()
{
    const DrawFields& f = m_logic->fields;
    ChoiceWidgets::Show(*m_c.cbxRace, f.cbxRace);
    for (auto [box, choice] : {std::pair{m_c.cbxSection, &f.cbxSection}, {m_c.cbxPerf, &f.cbxPerf}, {m_c.cbxName, &f.cbxName},
                               {m_c.cbxHorse, &f.cbxHorse}})
        ChoiceWidgets::Show(*box, *choice);
    WidgetTexts::Set(m_c.lblEventName, f.lblEventName);
    WidgetTexts::Set(m_c.txtPerfName, f.txtPerfName);
    WidgetTexts::Set(m_c.lblStatus, f.lblStatus);
    m_c.lblStatus->setVisible(f.lblStatusVisible);
    WidgetTexts::Set(m_c.lblWorkingA, f.lblWorkingA);
    m_c.lblWorkingA->setVisible(f.lblWorkingAVisible);
    m_c.fpSpread10->setVisible(f.fpSpread10Visible);
    // Set only when it differs, so that showing the fields does not switch sheets without need.
    if (m_c.fpSpread10->ActiveSheet() != f.activeSheet) m_c.fpSpread10->SetActiveSheet(f.activeSheet);
    m_c.Frame1->setVisible(f.Frame1Visible);
    WidgetTexts::Set(m_c.txtGoto, f.txtGoto);
    WidgetTexts::Set(m_c.txtTeamNo, f.txtTeamNo);
    WidgetTexts::Set(m_c.txtEntryId, f.txtEntryId);
    const std::pair<QRadioButton*, bool> options[] = {{m_c.optRandom, f.optRandom},     {m_c.optEntered, f.optEntered},
                                                      {m_c.optReverse, f.optReverse},   {m_c.optUnassign, f.optUnassign},
                                                      {m_c.optAllRotDraw, f.optAllRotDraw}, {m_c.OptAll, f.OptAll},
                                                      {m_c.optEven, f.optEven},         {m_c.OptOdd, f.OptOdd},
                                                      {m_c.optSortDraw, f.optSortDraw}};
    // Options are only ever switched on here: turning on one radio button of an exclusive group
    // clears the others, and Qt does not let the checked one be cleared by itself. If the fields
    // hold none of a group, the button chosen before stays.
    for (const auto& [option, on] : options)
        if (on && !option->isChecked()) option->setChecked(true);
    WidgetTexts::SetItems(m_c.lstDisplay, TextsOf(f.lstDisplay));
    WidgetTexts::SetItems(m_c.lstSource, TextsOf(f.lstSource));
    WidgetTexts::Set(m_c.txtFrom, f.txtFrom);
    WidgetTexts::Set(m_c.txtTo, f.txtTo);
    WidgetTexts::Set(m_txtSectionFrom, f.txtSectionFrom);
    WidgetTexts::Set(m_txtSectionTo, f.txtSectionTo);
    WidgetTexts::Set(m_txtPerfFrom, f.txtPerfFrom);
    WidgetTexts::Set(m_txtPerfTo, f.txtPerfTo);
    WidgetTexts::Set(m_txtSetSize, f.txtSetSize);
    if (f.optSortName && !m_c.optSortName->isChecked()) m_c.optSortName->setChecked(true);
    WidgetTexts::Set(m_c.txtCustomHeader, f.txtCustomHeader);
    WidgetTexts::Set(m_c.lblWorking, f.lblWorking);
    m_c.lblWorking->setVisible(f.lblWorkingVisible);
    m_c.optAdvExcel->setChecked(f.optAdvExcel);
    m_c.optHtml->setChecked(f.optHtml);
    WidgetTexts::Set(m_c.lblExpCnt, f.lblExpCnt);
    // The viewer shows the current sheet of the loaded event, or nothing.
    const auto report = m_logic->DrawReport();
    // No report gives no pages, which clears the viewer below.
    const auto pages = report ? report->Pages() : nullptr;
    // A report already in the viewer is not set a second time, so an action that leaves it alone
    // does not reload it.
    if (m_c.ARViewer21->Shown() != pages) pages ? m_c.ARViewer21->SetReport(pages, QStringLiteral("Draw")) : m_c.ARViewer21->Clear();
    // Comes last, since the action may have changed the columns of these lists. The draw grid
    // fpSpread10 is not among them and keeps its own width.
    for (Grid::Spread* list : {m_c.fpSpread9, m_c.fpSpread3, m_c.fpSpread4, m_c.fpSpread2}) FitToColumns(list, kListWidthLimit);
}
