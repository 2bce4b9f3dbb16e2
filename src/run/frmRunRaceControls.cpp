/*
 * Builds the run page's widgets in one pass and hands back a struct of pointers to those the
 * handlers reach later. A band with the show sits on top; below it stand three columns: the events
 * tree with its details, the tabs with the grids, and a scrolled entry panel. Widgets get Qt
 * parents under the page, so the struct owns nothing. Nothing is connected and no event data is
 * filled in here; the logic's fields decide later what is shown. Parents must be made before their
 * children, and controls before the layouts or tables that take their pointers.
 */
#include "run/frmRunRaceControls.h"

#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

using NamedWidgets::Bold;
using NamedWidgets::Button;
using NamedWidgets::Colour;
using NamedWidgets::Named;

// Makes a label with its object name set; both strings are read as Latin-1, so captions passed
// here must stay within that set. The label is only parented, not placed: the caller adds it to a
// layout, positions it or hides it.
QLabel* Label(QWidget* parent, const char* name, const char* text = "")
{
    return Named(new QLabel(QLatin1String(text), parent), QLatin1String(name));
}

} // namespace

// Fills the struct from top to bottom and returns it by value, which copies pointers and not
// widgets. The pointers hold only as long as the page lives. Call it once per page, on a page that
// has no layout yet: Qt refuses a second layout, and the controls would be left unplaced.
frmRunRaceControls frmRunRaceControls::Build(QWidget* page)
{
    frmRunRaceControls c;
    auto* top = new QVBoxLayout(page);

    // The band with the show and the event's title.
    auto* band = new QHBoxLayout;
    auto* show = new QLabel(QStringLiteral("Show"), page);
    Bold(show, 11);
    c.cbxRace = Named(new QComboBox(page), QStringLiteral("cbxRace"));
    c.cbxRace->setMinimumWidth(180);
    c.lblEventName = Label(page, "lblEventName");
    Colour(c.lblEventName, QColor(255, 0, 0));
    Bold(c.lblEventName, 11);
    c.lblAudit = Label(page, "lblAudit", "Audit On");
    Colour(c.lblAudit, QColor(255, 0, 0));
    // An explicit hide outlasts the showing of the page, and a hidden label takes no room in the
    // band. The logic turns it on from the ResultsAudit setting.
    c.lblAudit->hide();
    band->addWidget(show);
    band->addWidget(c.cbxRace);
    band->addWidget(c.lblEventName, 1);
    band->addWidget(c.lblAudit);
    top->addLayout(band);

    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);

    // Left: the events tree and the event's details.
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Events"), page));
    c.TreeView1 = Named(new QTreeWidget(page), QStringLiteral("TreeView1"));
    c.TreeView1->setHeaderHidden(true);
    c.TreeView1->setFixedWidth(150);
    left->addWidget(c.TreeView1, 1);
    auto* details = new QFormLayout;
    c.lblDate = Label(page, "lblDate");
    c.lblFormat = Label(page, "lblFormat");
    c.lblNoOfContest = Label(page, "lblNoOfContest");
    c.lblRakeA = Label(page, "lblRakeA", "Rake After");
    c.lblRake = Label(page, "lblRake");
    c.lblCap = Label(page, "lblCap");
    c.lblJudge = Label(page, "lblJudge", "# of Judges");
    c.lblNoOfJudges = Label(page, "lblNoOfJudges");
    details->addRow(QStringLiteral("Date"), c.lblDate);
    details->addRow(QStringLiteral("Format"), c.lblFormat);
    details->addRow(QStringLiteral("# of Contest"), c.lblNoOfContest);
    // This caption is a kept label rather than plain text because the logic rewrites it by format,
    // to "Herd Change" or "Rake After".
    details->addRow(c.lblRakeA, c.lblRake);
    details->addRow(QStringLiteral("Cap"), c.lblCap);
    details->addRow(c.lblJudge, c.lblNoOfJudges);
    left->addLayout(details);
    c.lblJudgeFormat = Label(page, "lblJudgeFormat");
    // This label and the next are in no layout and only carry values. Left visible they would be
    // drawn at the page's top left corner, over the band.
    c.lblJudgeFormat->hide();
    c.lblJudgeDiscard = Label(page, "lblJudgeDiscard");
    c.lblJudgeDiscard->hide();
    body->addLayout(left);

    // Middle: "Results" with the run grid and its buttons, "Ranking" with the ranking sheet.
    c.vaTabPro1 = Named(new QTabWidget(page), QStringLiteral("vaTabPro1"));
    auto* results = new QWidget(c.vaTabPro1);
    auto* ranking = new QWidget(c.vaTabPro1);
    c.vaTabPro1->addTab(results, QStringLiteral("Results"));
    c.vaTabPro1->addTab(ranking, QStringLiteral("Ranking"));
    body->addWidget(c.vaTabPro1, 1);
    auto* resultsBox = new QVBoxLayout(results);
    resultsBox->setContentsMargins(4, 4, 4, 4);
    c.txtPerfName = Named(new QLineEdit(results), QStringLiteral("txtPerfName"));
    c.txtPerfName->setReadOnly(true);
    resultsBox->addWidget(c.txtPerfName);
    // The stack shows one child at a time. The grid is added first and so is the current one;
    // during a load the logic marks the grid as not visible, and the caption in lblWorking stands
    // in for it.
    c.gridArea = new QStackedWidget(results);
    c.fpSpread10 = Named(new Grid::Spread(c.gridArea), QStringLiteral("fpSpread10"));
    c.fpSpread10->SetKeysClick(true); // Return or Space on a cell that takes no typing loads its entry
    c.lblWorking = Label(c.gridArea, "lblWorking");
    c.lblWorking->setAlignment(Qt::AlignCenter);
    c.gridArea->addWidget(c.fpSpread10);
    c.gridArea->addWidget(c.lblWorking);
    resultsBox->addWidget(c.gridArea, 1);
    auto* buttons = new QGridLayout;
    c.cmdRideIn = Button(results, "cmdRideIn", "Ride In");
    c.cmdRecalc = Button(results, "cmdRecalc", "Recalc All");
    c.cmdPrintRun = Button(results, "cmdPrintRun", "Print");
    c.cmdExcel = Button(results, "cmdExcel", "Excel");
    c.cmdManualPush = Button(results, "cmdManualPush", "Populate Nxt Go");
    c.optAutoRank = Named(new QCheckBox(QStringLiteral("AutoRank"), results), QStringLiteral("optAutoRank"));
    // Ticked from the start, in step with a load that ranks the entries only while this option is
    // on.
    c.optAutoRank->setChecked(true);
    buttons->addWidget(c.cmdRideIn, 0, 0);
    buttons->addWidget(c.cmdRecalc, 0, 1);
    buttons->addWidget(c.cmdPrintRun, 0, 2);
    buttons->addWidget(c.cmdExcel, 1, 0);
    buttons->addWidget(c.cmdManualPush, 1, 1);
    buttons->addWidget(c.optAutoRank, 1, 2);
    resultsBox->addLayout(buttons);
    auto* rankingBox = new QVBoxLayout(ranking);
    c.vaspread2 = Named(new Grid::Spread(ranking), QStringLiteral("vaspread2"));
    rankingBox->addWidget(c.vaspread2);

    // Right: the entry panel, scrolled when the page is short.
    auto* scroll = new QScrollArea(page);
    // Lets the panel follow the width of the scroll area and grow in height with its content. With
    // the horizontal bar off, anything wider than the fixed 210 pixels, less the vertical bar, is
    // cut off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(210);
    auto* panel = new QWidget(scroll);
    scroll->setWidget(panel);
    body->addWidget(scroll);
    auto* p = new QVBoxLayout(panel);
    auto* running = new QHBoxLayout;
    running->addWidget(new QLabel(QStringLiteral("Running"), panel));
    c.lblDrawNumber = Label(panel, "lblDrawNumber");
    Bold(c.lblDrawNumber, 14);
    running->addWidget(c.lblDrawNumber, 1);
    p->addLayout(running);
    c.lblLeadStatus = Label(panel, "lblLeadStatus");
    c.lblLeadStatus->setWordWrap(true);
    p->addWidget(c.lblLeadStatus);
    p->addWidget(new QLabel(QStringLiteral("Name"), panel));
    c.lstName = Named(new QListWidget(panel), QStringLiteral("lstName"));
    c.lstName->setFixedHeight(48);
    p->addWidget(c.lstName);
    c.lblStock = Label(panel, "lblStock", "Stock");
    p->addWidget(c.lblStock);
    c.lstStock = Named(new QListWidget(panel), QStringLiteral("lstStock"));
    c.lstStock->setFixedHeight(48);
    p->addWidget(c.lstStock);
    c.fpRank = Named(new Grid::Spread(panel), QStringLiteral("fpRank"));
    c.fpRank->setFixedHeight(110);
    p->addWidget(c.fpRank);

    // The input column: its fields stand where ArrangeRunPanel puts them.
    c.inputColumn = new QWidget(panel);
    // This widget has no layout, so it has no size hint, and the box layout could squeeze it to
    // nothing without a fixed height. With both optional fields shown, the logic's tops run from
    // 4955 to 6775, four steps of 455 twips, and the last field's own height comes on top of that.
    c.inputColumn->setFixedHeight(150);
    p->addWidget(c.inputColumn);
    // Both helpers read c.inputColumn through the reference when they are called, so the column
    // has to exist before the first call.
    auto field = [&](const char* name) {
        auto* box = Named(new QLineEdit(c.inputColumn), QLatin1String(name));
        box->setFixedWidth(90);
        return box;
    };
    // A framed label looks like a field but takes no typing, which suits figures that are worked
    // out and not entered.
    auto shown = [&](const char* name) {
        auto* label = Label(c.inputColumn, name);
        label->setFixedWidth(90);
        label->setFrameShape(QFrame::StyledPanel);
        return label;
    };
    // Time and Score are two captions for the same box, txtTimerTime; the logic shows one or the
    // other by the event's format.
    c.lblTime = Label(c.inputColumn, "lblTime", "Time");
    c.lblScore = Label(c.inputColumn, "lblScore", "Score");
    // Tab follows the order of creation unless told otherwise, so making the boxes as time,
    // penned, penalty also sets the order of typing.
    c.txtTimerTime = field("txtTimerTime");
    c.lblPenned = Label(c.inputColumn, "lblPenned", "# Penned");
    c.txtNoPenned = field("txtNoPenned");
    c.lblPenaltyA = Label(c.inputColumn, "lblPenaltyA", "Penalty");
    c.txtPenaltyTime = field("txtPenaltyTime");
    c.lblHandicapCaption = Label(c.inputColumn, "lblHandicapCaption", "Handicap");
    c.lblHandicap = shown("lblHandicap");
    c.lblFT = Label(c.inputColumn, "lblFT", "Final Time");
    c.lblFinalTime = shown("lblFinalTime");
    // This label and msk1 are children of the panel outside its layout, so they are hidden at once
    // to keep them from covering its top left corner.
    c.lblTimeStatus = Label(panel, "lblTimeStatus");
    c.lblTimeStatus->hide();
    c.msk1 = Named(new QLineEdit(panel), QStringLiteral("msk1"));
    c.msk1->hide();

    auto* runButtons = new QGridLayout;
    c.cmdJudge = Button(panel, "cmdJudge", "Judges Scores");
    c.cmdRunNoTime = Button(panel, "cmdRunNoTime", "N/T");
    c.cmdRunOk = Button(panel, "cmdRunOk", "OK");
    // The ampersand makes N the button's shortcut letter, Alt+N on Windows and Linux.
    c.cmdNextUp = Button(panel, "cmdNextUp", "&Next up");
    runButtons->addWidget(c.cmdJudge, 0, 0, 1, 2);
    runButtons->addWidget(c.cmdRunNoTime, 1, 0);
    runButtons->addWidget(c.cmdRunOk, 1, 1);
    runButtons->addWidget(c.cmdNextUp, 2, 0, 1, 2);
    p->addLayout(runButtons);
    // The standing's figures, each beside its caption, below the run buttons: OK and N/T stay in view
    // at the page's first size, whatever the event shows.
    auto* cutoff = new QGridLayout;
    // An edit box in spite of its prefix, since the user types the position; the table below
    // therefore holds QWidget pointers, the common base of boxes and labels.
    c.lblCutoffPos = Named(new QLineEdit(panel), QStringLiteral("lblCutoffPos"));
    c.lblCutoffPos->setFixedWidth(60);
    c.lblCutoffTime = Label(panel, "lblCutoffTime");
    c.lblCutoffPen = Label(panel, "lblCutoffPen");
    c.lblCutoffNeeded = Label(panel, "lblCutoffNeeded");
    c.lblTimeToBeat = Label(panel, "lblTimeToBeat");
    c.lblTimeToFirst = Label(panel, "lblTimeToFirst");
    // The pointers are copied here, so the six figures must already be made. The order of the
    // table is the order of the rows.
    const std::pair<QWidget*, const char*> figures[] = {
        {c.lblCutoffPos, "Cutoff Position"}, {c.lblCutoffTime, "Cutoff Time"},        {c.lblCutoffPen, "Cutoff Pen"},
        {c.lblCutoffNeeded, "Time Needed"},  {c.lblTimeToBeat, "Lead Time (all Gos)"}, {c.lblTimeToFirst, "To 1st"}};
    int row = 0;
    for (const auto& [figure, caption] : figures) {
        // The caption's name comes from its figure's, as in lblCutoffPosCaption for lblCutoffPos.
        // The temporary Latin-1 bytes live until the end of this statement, long enough because
        // Label copies them into a QString.
        auto* label = Label(panel, (figure->objectName() + QStringLiteral("Caption")).toLatin1().constData(), caption);
        // The buddy ties the caption to its figure, so that screen readers can name the figure by
        // it.
        label->setBuddy(figure);
        cutoff->addWidget(label, row, 0);
        // The row moves on only here, after the caption has used it, so both land side by side:
        // row 0 for the cutoff position, row 5 for "To 1st".
        cutoff->addWidget(figure, row++, 1);
    }
    cutoff->setColumnStretch(1, 1);
    p->addLayout(cutoff);
    p->addWidget(new QLabel(QStringLiteral("-- Bio --"), panel));
    c.lblBio = Label(panel, "lblBio");
    c.lblBio->setWordWrap(true);
    c.lblBio->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    c.lblBio->setMinimumHeight(48);
    p->addWidget(c.lblBio);
    // Takes the spare height when the panel is taller than its content, which keeps the last two
    // buttons at the bottom and the rest packed at the top.
    p->addStretch(1);
    auto* bottom = new QHBoxLayout;
    c.cmdViewResults = Button(panel, "cmdViewResults", "View Results");
    c.cmdPenGo = Button(panel, "cmdPenGo", "Set Go's");
    bottom->addWidget(c.cmdViewResults);
    bottom->addWidget(c.cmdPenGo);
    p->addLayout(bottom);
    return c;
}
