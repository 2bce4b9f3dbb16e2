/*
 * Builds the whole widget tree of the draw screen in one pass and hands back a struct of plain
 * pointers into it. Small helpers make and name the controls, and Build nests the layouts: the
 * show band on top, the event grid at the left, and the tab widget with the draws, reports and
 * slips pages beside it. Qt's parent links own the widgets, so the struct can be copied freely but
 * its pointers are good only while the page lives. No signal is connected here. Some containers
 * are handed out unfinished, for other code to fill through the struct.
 */
#include "draw/frmDrawControls.h"

#include "platform/report/ReportViewer.h"

#include "platform/ChoiceWidgets.h"
#include "platform/NamedWidgets.h"
#include "platform/OpeningCombo.h"
#include "platform/grid/Spread.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using NamedWidgets::Bold;
using NamedWidgets::Button;
using NamedWidgets::Colour;
using NamedWidgets::Named;

// A width of 0, the default, sets no limit, so the box grows with its layout; 80 caps it at 80
// pixels while still letting it shrink.
QLineEdit* Box(QWidget* parent, const char* name, int width = 0)
{
    auto* box = Named(new QLineEdit(parent), QLatin1String(name));
    if (width > 0) box->setMaximumWidth(width);
    return box;
}

// Radio buttons with the same parent exclude one another by default, so the parent passed here
// decides which options form one choice.
QRadioButton* Option(QWidget* parent, const char* name, const char* caption)
{
    return Named(new QRadioButton(QLatin1String(caption), parent), QLatin1String(name));
}

// Rows, columns and headings are not set here; the draw screen's logic shapes several of these
// grids in Form_Load.
Grid::Spread* MakeGrid(QWidget* parent, const char* name) { return Named(new Grid::Spread(parent), QLatin1String(name)); }

// A blue heading without an object name, since it isn't kept in the struct. The text is read as
// Latin-1, so a caption outside that set needs another way in.
QLabel* Caption(QWidget* parent, const char* text)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    Colour(label, QColor(0, 0, 255));
    return label;
}

} // namespace

// Expects a page that has no layout yet, because a widget takes only one and the first line
// installs it. Each control gets its parent as it is made, so nothing here needs deleting by the
// caller.
frmDrawControls frmDrawControls::Build(QWidget* page)
{
    frmDrawControls c;
    auto* top = new QVBoxLayout(page);

    // The band with the show.
    auto* band = new QWidget(page);
    Colour(band, QColor(0x80, 0, 0), QColor(0xC0, 0xC0, 0xFF));
    auto* bandRow = new QHBoxLayout(band);
    auto* show = new QLabel(QStringLiteral("Show"), band);
    Bold(show, 12);
    c.cbxRace = Named(new QComboBox(band), QStringLiteral("cbxRace"));
    c.cbxRace->setMinimumWidth(260);
    Bold(c.cbxRace, 9.75);
    bandRow->addWidget(show);
    bandRow->addWidget(c.cbxRace);
    // The stretch takes the spare width, which keeps the word and the combo together at the left
    // of the band.
    bandRow->addStretch(1);
    top->addWidget(band);

    auto* body = new QHBoxLayout;
    // Stretch 1 gives the body the height left over; the band above has stretch 0 and stays at the
    // height it asks for.
    top->addLayout(body, 1);
    c.fpSpread9 = MakeGrid(page, "fpSpread9");
    c.fpSpread9->SetKeysClick(true); // Return or Space opens the event, as a click does
    body->addWidget(c.fpSpread9);

    c.vaTabPro2 = Named(new QTabWidget(page), QStringLiteral("vaTabPro2"));
    auto* draws = new QWidget(c.vaTabPro2);
    // These two pages are kept in the struct because their contents come separately: reportsTab is
    // filled at the end of Build, while slipsTab leaves here without a layout.
    c.reportsTab = new QWidget(c.vaTabPro2);
    c.slipsTab = new QWidget(c.vaTabPro2);
    c.vaTabPro2->addTab(draws, QStringLiteral("Draws"));
    c.vaTabPro2->addTab(c.reportsTab, QStringLiteral("Draw Reports"));
    // A doubled ampersand shows as one; a single one would be taken as a shortcut mark and vanish
    // from the caption.
    c.vaTabPro2->addTab(c.slipsTab, QStringLiteral("Time Sheets && Draw Slips"));
    body->addWidget(c.vaTabPro2, 1);

    // "Draws": grid and command tabs on the left, the command column on the right.
    auto* drawsRow = new QHBoxLayout(draws);
    drawsRow->setContentsMargins(4, 4, 4, 4); // the page's own margins are round it
    auto* gridSide = new QVBoxLayout;
    drawsRow->addLayout(gridSide, 1);
    c.lblEventName = Named(new QLabel(draws), QStringLiteral("lblEventName"));
    Colour(c.lblEventName, QColor(255, 0, 0));
    Bold(c.lblEventName, 12);
    c.lblEventName->setAlignment(Qt::AlignCenter);
    // Read only because it is an output: the logic writes the name of the sheet in front here,
    // "All", "Rotations" or "Perfs".
    c.txtPerfName = Box(draws, "txtPerfName", 200);
    c.txtPerfName->setReadOnly(true);
    c.fpSpread10 = MakeGrid(draws, "fpSpread10");
    c.fpSpread10->SetKeysClick(true); // Return or Space on a row chooses its rotation or perf, as a click does
    // Shares the column with the grid and takes no room while hidden. During a load the logic
    // hides the grid and shows this caption, so the message stands where the grid was.
    c.lblWorkingA = Named(new QLabel(draws), QStringLiteral("lblWorkingA"));
    c.lblWorkingA->setAlignment(Qt::AlignCenter);
    c.lblWorkingA->hide();
    c.lblStatus = Box(draws, "lblStatus");
    c.lblStatus->setReadOnly(true);
    c.lblStatus->hide();
    gridSide->addWidget(c.lblEventName);
    gridSide->addWidget(c.txtPerfName);
    gridSide->addWidget(c.lblWorkingA);
    // The grid is the one item in this column with a stretch, so it gains the height when the
    // window grows and the command tabs keep theirs.
    gridSide->addWidget(c.fpSpread10, 1);
    gridSide->addWidget(c.lblStatus);

    c.vaTabPro1 = Named(new QTabWidget(draws), QStringLiteral("vaTabPro1"));
    gridSide->addWidget(c.vaTabPro1);
    {
        auto* tab = new QWidget(c.vaTabPro1);
        auto* row = new QHBoxLayout(tab);
        auto* options = new QVBoxLayout;
        c.optRandom = Option(tab, "optRandom", "Random");
        c.optEntered = Option(tab, "optEntered", "As Entered");
        c.optReverse = Option(tab, "optReverse", "Reverse Order");
        c.optUnassign = Option(tab, "optUnassign", "Unassign");
        c.optAllRotDraw = Option(tab, "optAllRotDraw", "Align All draw to Rot draws");
        // The group is exclusive by default and belongs to the tab. It isn't kept in the struct,
        // so callers ask the five buttons themselves which one is on.
        auto* group = new QButtonGroup(tab);
        for (QRadioButton* o : {c.optRandom, c.optEntered, c.optReverse, c.optUnassign, c.optAllRotDraw}) {
            group->addButton(o);
            options->addWidget(o);
        }
        // Starts the group with a choice made. In an exclusive group a click can't switch the
        // checked button off, so from here on the user can change the mode but not clear it.
        c.optRandom->setChecked(true);
        row->addLayout(options);
        c.cmdGoDraw = Button(tab, "cmdGoDraw", "Go");
        // Without the alignment the button would be centred beside the taller option list; this
        // holds it level with "Random".
        row->addWidget(c.cmdGoDraw, 0, Qt::AlignTop);
        c.fpSpread3 = MakeGrid(tab, "fpSpread3");
        // The tab widget has no stretch of its own, so this floor keeps some scope rows in view
        // when the window is low.
        c.fpSpread3->setMinimumHeight(110);
        row->addWidget(c.fpSpread3, 1);
        c.vaTabPro1->addTab(tab, QStringLiteral("Draw #'s"));
    }
    {
        auto* tab = new QWidget(c.vaTabPro1);
        auto* g = new QGridLayout(tab);
        c.txtTeamNo = Box(tab, "txtTeamNo", 80);
        // The box is captioned "Draw #" below, so what the user types here is a draw number in
        // spite of the field's name.
        c.txtEntryId = Box(tab, "txtEntryId", 80);
        c.cmdAssignTeamNo = Button(tab, "cmdAssignTeamNo", "Assign Team #");
        c.cmdResetTeamNo = Button(tab, "cmdResetTeamNo", "Reset Team #'s to Unassigned");
        c.cmdResetTeamToDraw = Button(tab, "cmdResetTeamToDraw", "Reset Team #'s to Draw #'s");
        g->addWidget(new QLabel(QStringLiteral("Team #"), tab), 0, 0);
        g->addWidget(c.txtTeamNo, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Draw #"), tab), 1, 0);
        g->addWidget(c.txtEntryId, 1, 1);
        // Spans one row and two columns, so the button lies under both the captions and the boxes;
        // the two reset buttons stand in column 2.
        g->addWidget(c.cmdAssignTeamNo, 2, 0, 1, 2);
        g->addWidget(c.cmdResetTeamNo, 0, 2);
        g->addWidget(c.cmdResetTeamToDraw, 1, 2);
        // Column 3 holds nothing and soaks up the spare width, which keeps the fields and buttons
        // packed at the left.
        g->setColumnStretch(3, 1);
        c.vaTabPro1->addTab(tab, QStringLiteral("Team #'s"));
    }
    // Added empty, but in its place in the order: the tabs are numbered as they are added, from 0
    // for "Draw #'s" to 5 for "Rot & Perfs", with this one at 2. Moving an addTab call shifts the
    // numbers after it.
    c.setsTab = new QWidget(c.vaTabPro1);
    c.vaTabPro1->addTab(c.setsTab, QStringLiteral("Sets"));
    {
        auto* tab = new QWidget(c.vaTabPro1);
        auto* v = new QVBoxLayout(tab);
        c.cmdRotations = Button(tab, "cmdRotations", "Rotation && Separation");
        v->addWidget(c.cmdRotations, 0, Qt::AlignLeft);
        v->addWidget(Caption(tab, "This may change your draw order"));
        v->addStretch(1);
        c.vaTabPro1->addTab(tab, QStringLiteral("Sep/Rot"));
    }
    {
        c.updateTab = new QWidget(c.vaTabPro1);
        // Must stay a box layout: frmDraw::ConnectEdits casts it to QBoxLayout to put its button
        // and rating label after cbxHorse, and leaves them out of the layout if the cast fails.
        auto* v = new QHBoxLayout(c.updateTab);
        // The struct holds it as a plain QComboBox, but the subclass matters: the window hooks the
        // moment its list opens to call cbxName_DropDown.
        c.cbxName = Named(new OpeningCombo(c.updateTab), QStringLiteral("cbxName"));
        // The member list is set in one step and the box keeps its own width, whatever the names.
        ChoiceWidgets::UseListModel(*c.cbxName, {});
        c.cbxName->setMinimumContentsLength(20);
        c.cbxHorse = Named(new QComboBox(c.updateTab), QStringLiteral("cbxHorse"));
        v->addWidget(c.cbxName);
        v->addWidget(c.cbxHorse);
        // The trailing stretch stays last even after ConnectEdits inserts its widgets, so the
        // whole row remains at the left.
        v->addStretch(1);
        c.vaTabPro1->addTab(c.updateTab, QStringLiteral("Update"));
    }
    {
        c.rotPerfsTab = new QWidget(c.vaTabPro1);
        auto* v = new QHBoxLayout(c.rotPerfsTab);
        c.cbxSection = Named(new QComboBox(c.rotPerfsTab), QStringLiteral("cbxSection"));
        c.cbxPerf = Named(new QComboBox(c.rotPerfsTab), QStringLiteral("cbxPerf"));
        v->addWidget(c.cbxSection);
        v->addWidget(c.cbxPerf);
        v->addStretch(1);
        c.vaTabPro1->addTab(c.rotPerfsTab, QStringLiteral("Rot && Perfs"));
    }

    // The command tabs sit under the grid: narrow margins leave the grid the room.
    for (int i = 0; i < c.vaTabPro1->count(); ++i)
        if (QLayout* l = c.vaTabPro1->widget(i)->layout()) l->setContentsMargins(6, 6, 6, 6);

    // The command column on its light orange field.
    auto* column = new QWidget(draws);
    Colour(column, QColor(0, 0, 0), QColor(0xC0, 0xE0, 0xFF));
    auto* col = new QVBoxLayout(column);
    col->addWidget(Caption(column, "Entry Status"));
    c.cmdVet = Button(column, "cmdVet", "Vet");
    c.cmdScratch = Button(column, "cmdScratch", "Turn Out");
    c.cmdOk = Button(column, "cmdOk", "OK");
    for (QWidget* w : {c.cmdVet, c.cmdScratch, c.cmdOk}) col->addWidget(w);
    col->addWidget(Caption(column, "Remove"));
    c.cmdRemove = Button(column, "cmdRemove", "Remove");
    col->addWidget(c.cmdRemove);
    col->addWidget(Caption(column, "Move a contestant"));
    c.cmdMoveUp = Button(column, "cmdMoveUp", "Move Up");
    c.cmdMoveDn = Button(column, "cmdMoveDn", "Move Down");
    col->addWidget(c.cmdMoveUp);
    col->addWidget(c.cmdMoveDn);
    col->addWidget(Caption(column, "Swap"));
    {
        // Made without a parent; addLayout below gives it to the column's layout, which then owns
        // it. The boxes and labels already have the column as their parent.
        auto* swap = new QGridLayout;
        c.txtFrom = Box(column, "txtFrom", 60);
        c.txtTo = Box(column, "txtTo", 60);
        swap->addWidget(new QLabel(QStringLiteral("From"), column), 0, 0);
        swap->addWidget(c.txtFrom, 0, 1);
        swap->addWidget(new QLabel(QStringLiteral("To"), column), 1, 0);
        swap->addWidget(c.txtTo, 1, 1);
        col->addLayout(swap);
        c.cmdSwap = Button(column, "cmdSwap", "Swap");
        col->addWidget(c.cmdSwap);
    }
    col->addWidget(Caption(column, "Go to"));
    {
        auto* go = new QHBoxLayout;
        c.txtGoto = Box(column, "txtGoto", 60);
        // Three buttons have similar names: cmdGoTo looks up the draw number typed beside it,
        // cmdGo below opens the go's window for the show, and cmdGoDraw sits with the draw options
        // on the first command tab.
        c.cmdGoTo = Button(column, "cmdGoTo", "Go");
        go->addWidget(c.txtGoto);
        go->addWidget(c.cmdGoTo);
        col->addLayout(go);
    }
    c.cmdGo = Button(column, "cmdGo", "Go's");
    col->addWidget(c.cmdGo);
    // "Print" and the draw outputs' buttons under it; out of sight while it holds no button.
    c.printGroup = new QWidget(column);
    auto* print = new QVBoxLayout(c.printGroup);
    // The group is a widget inside the column, so its own margins would indent "Print" against the
    // other headings.
    print->setContentsMargins(0, 0, 0, 0);
    print->addWidget(Caption(c.printGroup, "Print"));
    // An explicit hide outlasts the showing of the page, so whoever adds the buttons has to show
    // the group as well.
    c.printGroup->hide();
    col->addWidget(c.printGroup);
    col->addStretch(1);
    drawsRow->addWidget(column);

    // Belongs to no layout: it floats over the page at a fixed place. It is created after the
    // other children because later siblings are stacked on top; made earlier, it would open
    // beneath the grid.
    c.Frame1 = Named(new QGroupBox(draws), QStringLiteral("Frame1"));
    {
        auto* v = new QVBoxLayout(c.Frame1);
        c.fpSpread2 = MakeGrid(c.Frame1, "fpSpread2");
        v->addWidget(c.fpSpread2);
    }
    // Covers x 200 to 520 and y 120 to 360 of the "Draws" page, and does not move when the window
    // is resized.
    c.Frame1->setGeometry(200, 120, 320, 240);
    c.Frame1->hide();

    // "Draw Reports": the scope list, the column lists and the options the outputs read, over the
    // sheet's viewer.
    {
        // Within this block the name page means the reports tab's layout and hides the function's
        // parameter.
        auto* page = new QVBoxLayout(c.reportsTab);
        auto* row = new QHBoxLayout;
        c.fpSpread4 = MakeGrid(c.reportsTab, "fpSpread4");
        c.lstSource = Named(new QListWidget(c.reportsTab), QStringLiteral("lstSource"));
        c.lstDisplay = Named(new QListWidget(c.reportsTab), QStringLiteral("lstDisplay"));
        c.cmdAddDisplay = Named(new QPushButton(QStringLiteral(">"), c.reportsTab), QStringLiteral("cmdAddDisplay"));
        c.cmdRemoveDisplay = Named(new QPushButton(QStringLiteral("<"), c.reportsTab), QStringLiteral("cmdRemoveDisplay"));
        auto* moves = new QVBoxLayout;
        // Equal stretches above and below centre the two arrow buttons against the lists.
        moves->addStretch(1);
        moves->addWidget(c.cmdAddDisplay);
        moves->addWidget(c.cmdRemoveDisplay);
        moves->addStretch(1);
        auto* lists = new QGridLayout;
        lists->addWidget(new QLabel(QStringLiteral("Available"), c.reportsTab), 0, 0);
        lists->addWidget(new QLabel(QStringLiteral("Selected"), c.reportsTab), 0, 2);
        lists->addWidget(c.lstSource, 1, 0);
        lists->addLayout(moves, 1, 1);
        lists->addWidget(c.lstDisplay, 1, 2);
        auto* options = new QVBoxLayout;
        // Two frames, so that the number choice and the sort choice are independent: the radio
        // buttons exclude each other within one parent only. Neither frame has a button checked
        // here; the logic's Form_Load picks All and Draw # in its fields.
        auto* numbersFrame = new QGroupBox(c.reportsTab);
        auto* numbersBox = new QVBoxLayout(numbersFrame);
        c.OptAll = Option(numbersFrame, "OptAll", "All");
        c.optEven = Option(numbersFrame, "optEven", "Even");
        c.OptOdd = Option(numbersFrame, "OptOdd", "Odd");
        for (QRadioButton* o : {c.OptAll, c.optEven, c.OptOdd}) numbersBox->addWidget(o);
        auto* sortFrame = new QGroupBox(c.reportsTab);
        auto* sortBox = new QVBoxLayout(sortFrame);
        c.optSortName = Option(sortFrame, "optSortName", "Name");
        c.optSortDraw = Option(sortFrame, "optSortDraw", "Draw #");
        sortBox->addWidget(c.optSortName);
        sortBox->addWidget(c.optSortDraw);
        options->addWidget(numbersFrame);
        options->addWidget(sortFrame);
        options->addStretch(1);
        auto* title = new QHBoxLayout;
        c.txtCustomHeader = Named(new QLineEdit(c.reportsTab), QStringLiteral("txtCustomHeader"));
        // The line edit refuses typing beyond 200 characters and cuts longer text set by code.
        c.txtCustomHeader->setMaxLength(200);
        c.cmdDrawCalc = Named(new QPushButton(QStringLiteral("Calc"), c.reportsTab), QStringLiteral("cmdDrawCalc"));
        c.lblWorking = Named(new QLabel(c.reportsTab), QStringLiteral("lblWorking"));
        c.lblWorking->hide();
        title->addWidget(new QLabel(QStringLiteral("Title"), c.reportsTab));
        title->addWidget(c.txtCustomHeader, 1);
        title->addWidget(c.cmdDrawCalc);
        title->addWidget(c.lblWorking);
        // The export beside Calc: the button, its two outputs and the progress caption.
        c.cmdExport = Named(new QPushButton(QStringLiteral("Export"), c.reportsTab), QStringLiteral("cmdExport"));
        c.optAdvExcel = Named(new QCheckBox(QStringLiteral("Excel"), c.reportsTab), QStringLiteral("optAdvExcel"));
        c.optHtml = Named(new QCheckBox(QStringLiteral("Html (Draw.html)"), c.reportsTab), QStringLiteral("optHtml"));
        c.lblExpCnt = Named(new QLabel(c.reportsTab), QStringLiteral("lblExpCnt"));
        c.lblExpCnt->setFrameShape(QFrame::Box);
        c.lblExpCnt->setAlignment(Qt::AlignCenter);
        // Measured on a sample with three-digit counts, so the row doesn't shift as progress runs
        // from one digit to three. It is a minimum, so a longer text can still widen the label.
        c.lblExpCnt->setMinimumWidth(c.lblExpCnt->fontMetrics().horizontalAdvance(QStringLiteral(" Exporting 888 of 888 ")));
        // The pointers are of three different classes, so a bare brace list would have no single
        // type to deduce; the type is spelled out to turn each into a QWidget*.
        for (QWidget* w : std::initializer_list<QWidget*>{c.cmdExport, c.optAdvExcel, c.optHtml, c.lblExpCnt}) title->addWidget(w);
        row->addWidget(c.fpSpread4);
        row->addLayout(lists, 1);
        row->addLayout(options);
        c.ARViewer21 = Named(new Report::ReportViewer(c.reportsTab), QStringLiteral("ARViewer21"));
        page->addLayout(row);
        page->addLayout(title);
        // The viewer has the stretch, so the sheet gets the height that the options and the title
        // row leave.
        page->addWidget(c.ARViewer21, 1);
    }
    return c;
}
