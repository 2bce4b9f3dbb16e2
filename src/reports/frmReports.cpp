/*
 * Builds the Reports page and carries values between its widgets and the logic object that does
 * the work. The handlers connected here follow one path: Take copies the widgets into
 * m_logic->fields, the logic acts on them, and Show writes the fields back. StandingsTab creates
 * the widgets that Take and Show go through, so the tabs are built before the logic loads and the
 * first Show runs. After a calculation the finished pages are handed to the viewer.
 */
#include "reports/frmReports.h"

#include "core/Shell.h"
#include "core/Module1.h"
#include "platform/ChoiceWidgets.h"
#include "platform/FocusEvents.h"
#include "platform/NamedWidgets.h"
#include "platform/PageBrowser.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
using NamedWidgets::Named;
QLabel* Heading(const QString& text)
{
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

// The callbacks let the logic reach the screen in the middle of a long run. The two label
// callbacks repaint at once, since control is not back in the event loop until the run ends, and
// the first also handles waiting events, user input included. They use widgets that the tab
// methods create, so the logic must not call them before the tabs are built.
frmReports::frmReports(QWidget* parent)
    : Page(parent),
      m_logic(std::make_unique<frmReportsLogic>(frmReportsLogic::Host{
          [this](const QString& t) { lblWorking->setText(t); lblWorking->repaint(); QApplication::processEvents(); },
          [this](const QString& t) { lblExpCnt->setText(t); lblExpCnt->repaint(); },
          [this] { return WebBrowser3->Print(Module1::OutputPath); }}))
{
    setObjectName(QStringLiteral("frmReports"));
    auto* layout = new QVBoxLayout(this);
    vaTabPro1 = Named(new QTabWidget, "vaTabPro1");
    layout->addWidget(vaTabPro1);
    vaTabPro1->addTab(StandingsTab(), QStringLiteral("Standings"));
    vaTabPro1->addTab(StandardTab(), QStringLiteral("Standard"));
    vaTabPro1->addTab(FeesTab(), QStringLiteral("Fees"));
    vaTabPro1->addTab(TeamTab(), QStringLiteral("Team"));
    vaTabPro1->addTab(IndividualTab(), QStringLiteral("Individual"));

    // Comes after the tabs, whose widgets the callbacks and Show use, and before the connections
    // below, so the first fill starts none of those handlers.
    m_logic->Form_Load();
    Show();
    ShowTree();
    vaTabPro1->setCurrentIndex(0);
    ConnectTabs();

    // Each handler takes the widgets first, so the logic works on what is on screen, and shows
    // last, so its changes become visible. Leaving out Take would let Show overwrite choices made
    // since the last copy.
    connect(cmdAddDisplay, &QPushButton::clicked, this, [this] { Take(); m_logic->cmdAddDisplay_Click(); Show(); });
    connect(lstSource, &QListWidget::itemDoubleClicked, this, [this] { Take(); m_logic->cmdAddDisplay_Click(); Show(); });
    connect(cmdRemoveDisplay, &QPushButton::clicked, this, [this] { Take(); m_logic->cmdRemoveDisplay_Click(); Show(); });
    connect(lstDisplay, &QListWidget::itemDoubleClicked, this, [this] { Take(); m_logic->cmdRemoveDisplay_Click(); Show(); });
    connect(txtTopn, &QLineEdit::textChanged, this, [this] { Take(); m_logic->txtTopn_Change(); Show(); });
    connect(txtEarningsNo, &QLineEdit::textChanged, this, [this] { Take(); m_logic->txtEarningsNo_Change(); Show(); });
    connect(cmdEventStandings, &QPushButton::clicked, this, [this] {
        Take();
        m_logic->cmdEventStandings_Click();
        // Without pages the viewer is emptied, so a previous report does not stay beside new
        // inputs.
        if (m_logic->Pages()) ARViewer21->SetReport(m_logic->Pages(), QStringLiteral("Standings"));
        else ARViewer21->Clear();
        Show();
    });
    connect(cmdExport, &QPushButton::clicked, this, [this] { Take(); m_logic->cmdExport_Click(); Show(); });
    // The selection waits for a timer of 0, because the mouse click that brought the focus would
    // otherwise place the cursor and drop it. With box as context, the call is cancelled if the
    // box is destroyed first.
    for (QLineEdit* box : {txtTopn, txtEarningsNo, txtCustomHeader})
        FocusEvents::OnGained(box, [box] { QTimer::singleShot(0, box, [box] { box->selectAll(); }); });
    ARViewer21->SetOutputFolder(Module1::OutputPath);
}

frmReports::~frmReports() = default;

void frmReports::Form_Activate() { Shell::SetHeaderTitle(QStringLiteral("Reports")); }

// Creates the boxes and lists without entries, which Show fills in later. The layouts give the
// widgets the tab or the panel as parent, which then deletes them.
QWidget* frmReports::StandingsTab()
{
    auto* tab = new QWidget;
    auto* row = new QHBoxLayout(tab);
    auto* panel = Named(new QWidget, "pnlFilter");
    // Without this a plain child widget would not paint the window colour set below.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    panel->setPalette(pal);
    auto* p = new QVBoxLayout(panel);
    p->addWidget(Heading(QStringLiteral("Filter")));
    auto* form = new QFormLayout;
    const auto box = [](const char* name) { return Named(new QComboBox, name); };
    lblTopPoints = Named(new QLabel(QStringLiteral("Top n Points")), "lblTopPoints");
    lblTopEarnings = Named(new QLabel(QStringLiteral("Top n Earnings")), "lblTopEarnings");
    txtTopn = Named(new QLineEdit(QStringLiteral("0")), "txtTopn");
    txtEarningsNo = Named(new QLineEdit(QStringLiteral("0")), "txtEarningsNo");
    form->addRow(lblTopPoints, txtTopn);
    form->addRow(lblTopEarnings, txtEarningsNo);
    // Show disables the association, shows, rating and division labels together with their boxes,
    // so it needs pointers to them after this method ends.
    lblAssoc = Named(new QLabel(QStringLiteral("Association")), "lblAssoc");
    lblYear = Named(new QLabel(QStringLiteral("Year")), "lblYear");
    lblShows = Named(new QLabel(QStringLiteral("Shows")), "lblShows");
    lblClass = Named(new QLabel(QStringLiteral("Class")), "lblClass");
    lblRating = Named(new QLabel(QStringLiteral("Rating")), "lblRating");
    lblDivision = Named(new QLabel(QStringLiteral("Division")), "lblDivision");
    form->addRow(lblAssoc, cbxStandAssoc = box("cbxStandAssoc"));
    form->addRow(lblYear, cbxStandYear = box("cbxStandYear"));
    form->addRow(lblShows, cbxStandRace = box("cbxStandRace"));
    form->addRow(lblClass, cbxStandCategory = box("cbxStandCategory"));
    form->addRow(lblRating, cbxStandRating = box("cbxStandRating"));
    form->addRow(lblDivision, cbxStandDivision = box("cbxStandDivision"));
    form->addRow(QStringLiteral("Position"), cbxPosition = box("cbxPosition"));
    form->addRow(QStringLiteral("State"), cbxStandState = box("cbxStandState"));
    form->addRow(QStringLiteral("Team"), cbxTeam = box("cbxTeam"));
    p->addLayout(form);
    p->addWidget(Heading(QStringLiteral("Sort")));
    auto* sorts = new QGridLayout;
    // Lets at most one of the four options be checked, which the chain of tests in Take counts on.
    auto* group = new QButtonGroup(panel);
    optSortPoints = Named(new QRadioButton(QStringLiteral("Points")), "optSortPoints");
    optSortEarnings = Named(new QRadioButton(QStringLiteral("Earnings")), "optSortEarnings");
    OptAllPoints = Named(new QRadioButton(QStringLiteral("All Around Points")), "OptAllPoints");
    optSortName = Named(new QRadioButton(QStringLiteral("Name")), "optSortName");
    sorts->addWidget(optSortPoints, 0, 0);
    sorts->addWidget(optSortEarnings, 0, 1);
    sorts->addWidget(OptAllPoints, 1, 0);
    sorts->addWidget(optSortName, 1, 1);
    for (QRadioButton* o : {optSortPoints, optSortEarnings, OptAllPoints, optSortName}) group->addButton(o);
    p->addLayout(sorts);
    p->addWidget(Heading(QStringLiteral("Display")));
    auto* chooser = new QHBoxLayout;
    lstSource = Named(new QListWidget, "lstSource");
    lstDisplay = Named(new QListWidget, "lstDisplay");
    auto* moves = new QVBoxLayout;
    cmdAddDisplay = Named(new QPushButton(QStringLiteral(">")), "cmdAddDisplay");
    cmdRemoveDisplay = Named(new QPushButton(QStringLiteral("<")), "cmdRemoveDisplay");
    moves->addWidget(cmdAddDisplay);
    moves->addWidget(cmdRemoveDisplay);
    chooser->addWidget(lstSource);
    chooser->addLayout(moves);
    chooser->addWidget(lstDisplay);
    p->addLayout(chooser);
    p->addWidget(Heading(QStringLiteral("Custom Header")));
    txtCustomHeader = Named(new QLineEdit, "txtCustomHeader");
    txtCustomHeader->setMaxLength(200);
    p->addWidget(txtCustomHeader);
    cmdEventStandings = Named(new QPushButton(QStringLiteral("Calculate")), "cmdEventStandings");
    p->addWidget(cmdEventStandings);
    lblWorking = Named(new QLabel, "lblWorking");
    lblWorking->setFrameShape(QFrame::Box);
    p->addWidget(lblWorking);
    p->addStretch();
    row->addWidget(panel);

    auto* right = new QVBoxLayout;
    ARViewer21 = Named(new Report::ReportViewer, "ARViewer21");
    right->addWidget(ARViewer21, 1);
    auto* exportRow = new QHBoxLayout;
    optExcel = Named(new QCheckBox(QStringLiteral("Excel (Standings.xlsx)")), "optExcel");
    optHtml = Named(new QCheckBox(QStringLiteral("Html (Standings.html)")), "optHtml");
    cmdExport = Named(new QPushButton(QStringLiteral("Export")), "cmdExport");
    lblExpCnt = Named(new QLabel, "lblExpCnt");
    lblExpCnt->setAlignment(Qt::AlignCenter);
    exportRow->addWidget(optExcel);
    exportRow->addWidget(optHtml);
    exportRow->addWidget(cmdExport);
    exportRow->addWidget(lblExpCnt, 1);
    right->addLayout(exportRow);
    // The factor 1 gives spare width to the viewer's side, while the panel stays near the width it
    // asks for.
    row->addLayout(right, 1);
    return tab;
}

void frmReports::Show()
{
    const frmReportsLogic::Fields& f = m_logic->fields;
    // The handlers of these two boxes call Show themselves, so their signals are held back for the
    // whole method to keep it from being entered again.
    const QSignalBlocker b1(txtTopn), b2(txtEarningsNo);
    // The first pair spells out its type, which the other braces then take on. A combo box added
    // to the panel needs an entry here and in the same list in Take.
    for (auto [box, choice] : {std::pair{cbxStandAssoc, &f.cbxStandAssoc}, {cbxStandYear, &f.cbxStandYear},
                               {cbxStandRace, &f.cbxStandRace}, {cbxStandCategory, &f.cbxStandCategory},
                               {cbxStandRating, &f.cbxStandRating}, {cbxStandDivision, &f.cbxStandDivision},
                               {cbxPosition, &f.cbxPosition}, {cbxStandState, &f.cbxStandState}, {cbxTeam, &f.cbxTeam}}) {
        // Refilling a combo box can emit change signals as if the user had chosen; the blocker
        // ends with each turn of the loop.
        const QSignalBlocker b(box);
        ChoiceWidgets::Show(*box, *choice);
    }
    for (auto [list, choice] : {std::pair{lstSource, &f.lstSource}, {lstDisplay, &f.lstDisplay}}) {
        const QSignalBlocker b(list);
        list->clear();
        // Texts go in one for one, so row n of the list is items[n] and Take can hand the current
        // row back as the index.
        for (const ListItem& i : choice->items) list->addItem(i.text);
    }
    switch (f.sort) {
    case Standings::Sort::Points: optSortPoints->setChecked(true); break;
    case Standings::Sort::Earnings: optSortEarnings->setChecked(true); break;
    case Standings::Sort::AllPoints: OptAllPoints->setChecked(true); break;
    case Standings::Sort::Name: optSortName->setChecked(true); break;
    }
    const TopN::Mode& m = f.mode;
    // The element type is written out because combo boxes and labels give no single type to
    // deduce. Year and class are not switched off here, as the top-n totals are made from them
    // too.
    for (QWidget* w : std::initializer_list<QWidget*>{cbxStandAssoc, cbxStandRace, cbxStandRating, cbxStandDivision, lblAssoc,
                                                      lblShows, lblRating, lblDivision})
        w->setEnabled(m.filtersEnabled);
    txtTopn->setEnabled(m.topnEnabled);
    lblTopPoints->setEnabled(m.topnEnabled);
    txtEarningsNo->setEnabled(m.earningsNoEnabled);
    lblTopEarnings->setEnabled(m.earningsNoEnabled);
    optSortPoints->setEnabled(m.sortPointsEnabled);
    optSortEarnings->setEnabled(m.sortEarningsEnabled);
    optSortName->setEnabled(m.sortNameEnabled);
    // During a run the callbacks write to these labels directly; here the fields set the text that
    // stays.
    lblWorking->setText(f.lblWorking);
    lblExpCnt->setText(f.lblExpCnt);
    ShowTabs();
}

void frmReports::Take()
{
    frmReportsLogic::Fields& f = m_logic->fields;
    f.txtTopn = txtTopn->text();
    f.txtEarningsNo = txtEarningsNo->text();
    f.txtCustomHeader = txtCustomHeader->text();
    for (auto [box, choice] : {std::pair{cbxStandAssoc, &f.cbxStandAssoc}, {cbxStandYear, &f.cbxStandYear},
                               {cbxStandRace, &f.cbxStandRace}, {cbxStandCategory, &f.cbxStandCategory},
                               {cbxStandRating, &f.cbxStandRating}, {cbxStandDivision, &f.cbxStandDivision},
                               {cbxPosition, &f.cbxPosition}, {cbxStandState, &f.cbxStandState}, {cbxTeam, &f.cbxTeam}})
        ChoiceWidgets::Take(*box, *choice);
    // currentRow is -1 when no row is current, and that value is passed on as the index.
    f.lstSource.index = lstSource->currentRow();
    f.lstDisplay.index = lstDisplay->currentRow();
    // Points is the fallback when none of the other three is checked, the same as the default in
    // Standings::Inputs.
    f.sort = optSortEarnings->isChecked() ? Standings::Sort::Earnings
             : OptAllPoints->isChecked()  ? Standings::Sort::AllPoints
             : optSortName->isChecked()   ? Standings::Sort::Name
                                          : Standings::Sort::Points;
    f.optExcel = optExcel->isChecked();
    f.optHtml = optHtml->isChecked();
    TakeTabs();
}
