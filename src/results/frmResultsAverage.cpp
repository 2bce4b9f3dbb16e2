/*
 * Builds the averaging page's controls and carries their values to and from the logic object,
 * which does the calculating. A button click, a show choice, a finished number or a click on the
 * location grid goes through Act, which copies the controls into the logic's fields, runs one
 * logic method and copies the fields back. The four grids are outside that copying: the logic
 * holds their sheets and reads and writes them directly. During a long action the logic calls back
 * into the page to repaint the two progress labels.
 */
#include "results/frmResultsAverage.h"

#include "core/ScreenErrors.h"
#include "platform/ChoiceWidgets.h"
#include "platform/DateBox.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using NamedWidgets::Named;

// The windows' grids start small: the layout gives them the room.
Grid::Spread* Sheet(const char* name, int cols) { return Grid::NamedGrid(name, cols, {160, 120}); }

} // namespace

frmResultsAverage::frmResultsAverage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmResultsAverage"));
    Build();
    // Build has to come first, because the logic is given the sheets of grids that Build creates.
    // The callback reads m_logic, which is still null while the logic is being constructed; this
    // holds because that constructor sets up sheets only and does not call back.
    m_logic = std::make_unique<frmResultsAverageLogic>(
        frmResultsAverageLogic::Sheets{fpSpread4->Sheet(), fpSpread5->Sheet(), fpSpread3->Sheet(), fpSpread2->Sheet()}, [this] {
            const frmResultsAverageLogic::Fields& f = m_logic->fields;
            lblLoading3->setText(f.lblLoading3);
            lblWorkingGo->setText(f.lblWorkingGo);
            lblWorkingGo->setVisible(!f.lblWorkingGo.isEmpty());
            // The action is still running on this thread, so the labels would not repaint without
            // this. User input is held back, so that a click cannot start a second action in the
            // middle of the first.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    Connect();
}

frmResultsAverage::~frmResultsAverage() = default;

// The fields are shown before Act runs, because Act begins by reading the controls: without
// ShowFields it would take the combo's old state over the show list just stored.
void frmResultsAverage::Open(const Choice& shows, const QDate& today)
{
    m_logic->fields.cbxRace = shows;
    m_logic->fields.dtPicker1 = today;
    m_go.dtPicker1->setDate(today);
    ShowFields();
    Act(QStringLiteral("frmResults.cbxRace_Click"), [this] { m_logic->cbxRace_Click(); });
}

void frmResultsAverage::Build()
{
    auto* grid = new QGridLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Show")));
    cbxRace = Named(new QComboBox, "cbxRace");
    left->addWidget(cbxRace);
    left->addWidget(new QLabel(QStringLiteral("Events")));
    fpSpread4 = Sheet("fpSpread4", 3);
    left->addWidget(fpSpread4, 1);
    auto* grouping = new QGroupBox(QStringLiteral("Include in Grouping"));
    auto* groupingRow = new QHBoxLayout(grouping);
    chkStock = Named(new QCheckBox(QStringLiteral("Stock")), "chkStock");
    chkPosition = Named(new QCheckBox(QStringLiteral("Position")), "chkPosition");
    m_go.chkEntry = Named(new QCheckBox(QStringLiteral("Team #")), "chkEntry");
    for (QCheckBox* b : {chkStock, chkPosition, m_go.chkEntry}) groupingRow->addWidget(b);
    left->addWidget(grouping);
    m_go.chkStatus = Named(new QCheckBox(QStringLiteral("Only entries with valid Time or Score (No N/T's or T/O's)")), "chkStatus");
    m_go.chkInEachEvent = Named(new QCheckBox(QStringLiteral("Only entries with valid Time or Score in each event")), "chkInEachEvent");
    left->addWidget(m_go.chkStatus);
    left->addWidget(m_go.chkInEachEvent);
    left->addWidget(m_go.BuildSelection());
    cmdSel = Named(new QPushButton(QStringLiteral("Calculate Averaged Entries")), "cmdSel");
    left->addWidget(cmdSel);
    lblLoading3 = Named(new QLabel, "lblLoading3");
    left->addWidget(lblLoading3);
    grid->addLayout(left, 0, 0);

    auto* middle = new QVBoxLayout;
    fpSpread3 = Sheet("fpSpread3", 17);
    middle->addWidget(fpSpread3, 1);
    cmdExport = Named(new QPushButton(QStringLiteral("Export")), "cmdExport");
    middle->addWidget(cmdExport, 0, Qt::AlignLeft);
    grid->addLayout(middle, 0, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Average Location")));
    fpSpread5 = Sheet("fpSpread5", 1);
    right->addWidget(fpSpread5, 1);
    cmdLoad = Named(new QPushButton(QStringLiteral("Load")), "cmdLoad");
    right->addWidget(cmdLoad, 0, Qt::AlignLeft);
    fpSpread2 = Sheet("fpSpread2", 15);
    right->addWidget(fpSpread2, 1);
    right->addLayout(m_go.BuildName(QStringLiteral("Event Name")));
    lblWorkingGo = Named(new QLabel, "lblWorkingGo");
    // Hidden until there is text; the progress callback and ShowFields switch it on and off by
    // whether the field is empty.
    lblWorkingGo->hide();
    right->addWidget(lblWorkingGo);
    OKButton = Named(new QPushButton(QStringLiteral("Create Averaged Event")), "OKButton");
    right->addWidget(OKButton, 0, Qt::AlignRight);
    grid->addLayout(right, 0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

// Needs Build to have run, since the controls it connects must exist, those inside m_go included.
void frmResultsAverage::Connect()
{
    // The inner lambda copies where and action, because the parameters of this helper are gone by
    // the time the button is clicked.
    auto on = [this](QPushButton* b, const QString& where, std::function<void()> action) {
        connect(b, &QPushButton::clicked, this, [this, where, action] { Act(where, action); });
    };
    on(cmdSel, QStringLiteral("frmResults.cmdSel_Click"), [this] { m_logic->cmdSel_Click(); });
    on(cmdLoad, QStringLiteral("frmResults.cmdLoad_Click"), [this] { m_logic->cmdLoad_Click(); });
    on(cmdExport, QStringLiteral("frmResults.cmdExport_Click"), [this] { m_logic->cmdExport_Click(); });
    on(OKButton, QStringLiteral("frmResults.OKButton_Click"), [this] { m_logic->OKButton_Click(); });
    // The activated signal comes from the user's choice, not from setting the index in code, and
    // comes again when the same show is picked, which reloads it.
    connect(cbxRace, &QComboBox::activated, this, [this] {
        Act(QStringLiteral("frmResults.cbxRace_Click"), [this] { m_logic->cbxRace_Click(); });
    });
    connect(m_go.txtNumber, &QLineEdit::editingFinished, this, [this] {
        Act(QStringLiteral("frmResults.txtNumber_LostFocus"), [this] { m_logic->txtNumber_LostFocus(); });
    });
    connect(fpSpread5, &Grid::Spread::Click, this, [this](int col, int row) {
        Act(QStringLiteral("frmResults.fpSpread5_Click"), [this, col, row] { m_logic->fpSpread5_Click(col, row); });
    });
}

// Takes inputs only. The progress labels are output, and ticks in the grids need no copying
// because the logic reads them from the sheets.
void frmResultsAverage::TakeFields()
{
    frmResultsAverageLogic::Fields& f = m_logic->fields;
    ChoiceWidgets::Take(*cbxRace, f.cbxRace);
    f.chkStock = chkStock->isChecked();
    f.chkPosition = chkPosition->isChecked();
    m_go.Take(f);
}

void frmResultsAverage::ShowFields()
{
    const frmResultsAverageLogic::Fields& f = m_logic->fields;
    // Keeps the combo silent until the end of the method while its choice is put back.
    const QSignalBlocker blocker(cbxRace);
    ChoiceWidgets::Show(*cbxRace, f.cbxRace);
    m_go.Show(f);
    lblLoading3->setText(f.lblLoading3);
    lblWorkingGo->setText(f.lblWorkingGo);
    lblWorkingGo->setVisible(!f.lblWorkingGo.isEmpty());
}

// The order matters: the action must see what is on the screen now, and what it changes in the
// fields reaches the controls only through ShowFields afterwards.
void frmResultsAverage::Act(const QString& where, const std::function<void()>& action)
{
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
}
