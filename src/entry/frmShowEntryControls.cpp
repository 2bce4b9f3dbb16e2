/*
 * Creates the widgets of the Show Entry page, arranges them and hands them back as a struct of
 * pointers. Build makes four tabs but fills only the first; the other three are returned empty for
 * other code to fill. On the entries tab, the show and its events stand beside two entry panels
 * that share one place, with the entries grid and the action buttons below. Nothing is connected
 * and no data is loaded here. Object names are part of the result, since other code can find a
 * widget by them. The widgets belong to their Qt parents, so the pointers hold only as long as the
 * page lives.
 */
#include "entry/frmShowEntryControls.h"

#include "platform/ChoiceWidgets.h"
#include "platform/NamedWidgets.h"
#include "platform/OpeningCombo.h"
#include "platform/grid/Spread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using NamedWidgets::Button;
using NamedWidgets::Named;

// The text is read as Latin-1, so a caption with characters outside that set would come out wrong.
QLabel* Label(QWidget* parent, const char* name, const char* text = "")
{
    return Named(new QLabel(QLatin1String(text), parent), QLatin1String(name));
}

QLineEdit* Box(QWidget* parent, const QString& name)
{
    return Named(new QLineEdit(parent), name);
}

QComboBox* Picker(QWidget* parent, const char* name)
{
    return Named(new QComboBox(parent), QLatin1String(name));
}

// The grids get their columns from the screen's logic.
Grid::Spread* MakeGrid(QWidget* parent, const char* name)
{
    return Named(new Grid::Spread(parent), QLatin1String(name));
}

// A member picker's four columns; the box shows the Name column.
void MemberColumns(QComboBox* box)
{
    // Used for the contestant picker and both roper pickers, which show the same member list, so a
    // column added here reaches all three.
    ChoiceWidgets::UseListModel(*box, {QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Notes")});
}

QLabel* Title(QWidget* parent, const char* text)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    QFont f = label->font();
    f.setBold(true);
    // Scales the font the label already has, so a heading follows the user's font size: 10 points
    // become 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The page must not have a layout yet: Qt refuses a second one, and the tabs would then not be
// sized with the page. This means one call per page. The struct is returned by value, but its
// copies point to the same widgets.
frmShowEntryControls frmShowEntryControls::Build(QWidget* page)
{
    frmShowEntryControls c;
    c.tabs = Named(new QTabWidget(page), QStringLiteral("tabEntry"));
    // This tab's widget stays local, because Build fills it completely; the other three go into
    // the struct for the code that fills them.
    auto* entries = new QWidget(c.tabs);
    c.feesTab = new QWidget(c.tabs);
    c.reportsTab = new QWidget(c.tabs);
    c.detailTab = new QWidget(c.tabs);
    c.tabs->addTab(entries, QStringLiteral("Entries"));
    // The doubled ampersand shows as one; a single one would be taken as the mark of a shortcut
    // key.
    c.tabs->addTab(c.feesTab, QStringLiteral("Fees && Payments"));
    c.tabs->addTab(c.reportsTab, QStringLiteral("Entry Reports"));
    c.tabs->addTab(c.detailTab, QStringLiteral("Entry Detail"));

    // Show and events.
    c.cbxRace = Picker(entries, "cbxRace");
    c.fpSpread9 = MakeGrid(entries, "fpSpread9");
    c.fpSpread9->SetKeysClick(true); // Return or Space opens the event, as a click does
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Show"), entries));
    left->addWidget(c.cbxRace);
    left->addWidget(new QLabel(QStringLiteral("Events"), entries));
    // The stretch gives the events grid the spare height of this column, while the captions and
    // the show picker keep their own.
    left->addWidget(c.fpSpread9, 1);

    // The basic entry panel.
    c.grpBasic = Named(new QGroupBox(entries), QStringLiteral("grpBasic"));
    c.fpSpread8 = MakeGrid(c.grpBasic, "fpSpread8");
    c.cbxName = Named(new OpeningCombo(c.grpBasic), QStringLiteral("cbxName"));
    MemberColumns(c.cbxName);
    c.cbxName->setEditable(true);
    c.cbxHorse = Picker(c.grpBasic, "cbxHorse");
    c.cbxHorse->setEditable(true);
    c.cbxPosition = Picker(c.grpBasic, "cbxPosition");
    c.cbxTeam = Picker(c.grpBasic, "cbxTeam");
    // These four go into no layout. The line editor floats them over the cells of the grid when it
    // needs them, so they start hidden; left visible, they would lie on top of each other in the
    // panel's corner.
    for (QComboBox* p : {c.cbxName, c.cbxHorse, c.cbxPosition, c.cbxTeam}) p->hide();
    c.lblTRating = Label(c.grpBasic, "lblTRating", "Team Rating");
    c.lblTeamRating = Label(c.grpBasic, "lblTeamRating");
    c.lblEventCap = Label(c.grpBasic, "lblEventCap", "Team Cap");
    c.lblCap = Label(c.grpBasic, "lblCap");
    c.cmdCarryOver = Button(c.grpBasic, "cmdCarryOver", "Carry Over");
    c.lblCEntry = Label(c.grpBasic, "lblCEntry");
    c.lblCName = Label(c.grpBasic, "lblCName");
    // The caption stands for the state before a source entry has been chosen.
    c.lblCEvent = Label(c.grpBasic, "lblCEvent", "No CarryOver");
    c.lblCStock = Label(c.grpBasic, "lblCStock");
    c.txtNoOfEntries = Box(c.grpBasic, QStringLiteral("txtNoOfEntries"));
    c.txtNoOfEntries->setMaximumWidth(50);
    c.lblBaseGroup = Label(c.grpBasic, "lblBaseGroup", "Group");
    c.cbxBaseGroup = Picker(c.grpBasic, "cbxBaseGroup");
    c.lblBasePerf = Label(c.grpBasic, "lblBasePerf", "Perf");
    c.cbxBasePerf = Picker(c.grpBasic, "cbxBasePerf");
    // Both panels' add buttons use E as their shortcut key. That works because Qt ignores the
    // shortcut of a hidden button, so the two panels should not be shown together.
    c.cmdAdd = Button(c.grpBasic, "cmdAdd", "Add &Entry");
    {
        auto* v = new QVBoxLayout(c.grpBasic);
        v->addWidget(c.fpSpread8, 1);
        auto* facts = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{c.lblTRating, c.lblTeamRating, c.lblEventCap, c.lblCap}) facts->addWidget(w);
        facts->addStretch(1);
        v->addLayout(facts);
        auto* carry = new QHBoxLayout;
        // The list needs its type spelled out: it mixes a button with labels, and the compiler
        // cannot find a common pointer type by itself.
        for (QWidget* w : std::initializer_list<QWidget*>{c.cmdCarryOver, c.lblCEntry, c.lblCName, c.lblCEvent, c.lblCStock}) carry->addWidget(w);
        carry->addStretch(1);
        v->addLayout(carry);
        auto* add = new QHBoxLayout;
        add->addWidget(new QLabel(QStringLiteral("# of entries"), c.grpBasic));
        add->addWidget(c.txtNoOfEntries);
        for (QWidget* w : std::initializer_list<QWidget*>{c.lblBaseGroup, c.cbxBaseGroup, c.lblBasePerf, c.cbxBasePerf}) add->addWidget(w);
        add->addStretch(1);
        add->addWidget(c.cmdAdd);
        v->addLayout(add);
    }

    // The roping entry panel.
    c.grpRoping = Named(new QGroupBox(entries), QStringLiteral("grpRoping"));
    {
        auto* g = new QGridLayout(c.grpRoping);
        const char* halves[] = {"Header", "Heeler"};
        for (int h = 0; h < 2; ++h) {
            RoperHalf& r = c.roper[h];
            // The half's word is built into each object name: the first pass gives
            // txtHeaderNumber, cbxHeader and optHeaderPaid, the second txtHeelerNumber, cbxHeeler
            // and optHeelerPaid. Changing the words changes the names that a lookup has to use.
            const QString k = QLatin1String(halves[h]);
            r.txtNumber = Box(c.grpRoping, QStringLiteral("txt") + k + QStringLiteral("Number"));
            r.cbxRoper = Named(new OpeningCombo(c.grpRoping), QStringLiteral("cbx") + k);
            r.cbxRoper->setEditable(true);
            MemberColumns(r.cbxRoper);
            r.txtRating = Box(c.grpRoping, QStringLiteral("txt") + k + QStringLiteral("Rating"));
            r.lblPick = Named(new QLabel(c.grpRoping), QStringLiteral("lbl") + k + QStringLiteral("Pick"));
            r.lblDraw = Named(new QLabel(c.grpRoping), QStringLiteral("lbl") + k + QStringLiteral("Draw"));
            r.lblTeam = Named(new QLabel(c.grpRoping), QStringLiteral("lbl") + k + QStringLiteral("Team"));
            r.txtDraw = Box(c.grpRoping, QStringLiteral("txt") + k + QStringLiteral("Draw"));
            r.txtAmt = Box(c.grpRoping, QStringLiteral("txt") + k + QStringLiteral("Amt"));
            r.optPaid = Named(new QCheckBox(k + QStringLiteral(" Paid"), c.grpRoping), QStringLiteral("opt") + k + QStringLiteral("Paid"));
            // Each half takes a caption column and a value column: the header 0 and 1, the heeler
            // 2 and 3. Columns 4 and 5 are left for the controls both share.
            const int col = h * 2;
            g->addWidget(Title(c.grpRoping, halves[h]), 0, col, 1, 2);
            // The order here is the order on screen. The title is in row 0, so these eight pairs
            // fill rows 1 to 8 and the paid box lands in row 9. The carry-over line below is fixed
            // at row 10, so one more pair would push the paid box into it.
            const std::pair<const char*, QWidget*> rows[] = {{"Member #", r.txtNumber}, {"Contestant", r.cbxRoper}, {"Rating", r.txtRating},
                                                             {"Pick Entries", r.lblPick}, {"Draw Entries", r.lblDraw}, {"Team", r.lblTeam},
                                                             {"# of Draws", r.txtDraw}, {"Amount", r.txtAmt}};
            int row = 1;
            for (const auto& [caption, w] : rows) {
                g->addWidget(new QLabel(QLatin1String(caption), c.grpRoping), row, col);
                // The row moves on here, after the caption has been placed, so both stay on one
                // line.
                g->addWidget(w, row++, col + 1);
            }
            g->addWidget(r.optPaid, row, col, 1, 2);
        }
        c.txtRopingRatingCap = Box(c.grpRoping, QStringLiteral("txtRopingRatingCap"));
        c.txtRopingMaxEntries = Box(c.grpRoping, QStringLiteral("txtRopingMaxEntries"));
        // The maximum and the team rating are shown, not typed; the rating cap above stays open to
        // typing.
        c.txtRopingMaxEntries->setReadOnly(true);
        c.txtTotRating = Box(c.grpRoping, QStringLiteral("txtTotRating"));
        c.txtTotRating->setReadOnly(true);
        c.lblRoperGroup = Label(c.grpRoping, "lblRoperGroup", "Rotation");
        c.cbxRoperGroup = Picker(c.grpRoping, "cbxRoperGroup");
        c.lblRoperPerf = Label(c.grpRoping, "lblRoperPerf", "Perf");
        c.cbxRoperPerf = Picker(c.grpRoping, "cbxRoperPerf");
        c.cmdAddRoper = Button(c.grpRoping, "cmdAddRoper", "Add &Entry");
        QFont bold = c.cmdAddRoper->font();
        bold.setBold(true);
        c.cmdAddRoper->setFont(bold);
        // Five pairs fill rows 1 to 5 of columns 4 and 5, which puts the add button in row 6. The
        // captions of the last two are struct members, so other code can hide or reword them; the
        // first three are plain labels.
        const std::pair<QWidget*, QWidget*> shared[] = {{new QLabel(QStringLiteral("Rating Cap"), c.grpRoping), c.txtRopingRatingCap},
                                                        {new QLabel(QStringLiteral("Max Entries"), c.grpRoping), c.txtRopingMaxEntries},
                                                        {new QLabel(QStringLiteral("Team Rating"), c.grpRoping), c.txtTotRating},
                                                        {c.lblRoperGroup, c.cbxRoperGroup},
                                                        {c.lblRoperPerf, c.cbxRoperPerf}};
        int row = 1;
        for (const auto& [caption, w] : shared) {
            g->addWidget(caption, row, 4);
            g->addWidget(w, row++, 5);
        }
        g->addWidget(c.cmdAddRoper, row, 4, 1, 2);
        c.cmdRopCarryOver = Button(c.grpRoping, "cmdRopCarryOver", "Carry Over");
        c.fpSpread17 = MakeGrid(c.grpRoping, "fpSpread17");
        // The strip has a single row, so its height is held down; a grid would otherwise take room
        // from the fields above.
        c.fpSpread17->setMaximumHeight(60);
        g->addWidget(c.cmdRopCarryOver, 10, 0);
        g->addWidget(c.fpSpread17, 10, 1, 1, 5);
    }
    // The basic panel is the one showing at the start.
    c.grpRoping->hide();
    auto* panels = new QStackedLayout;
    // In this mode the layout gives both panels the same area and leaves it to their own show and
    // hide which one is seen. The default mode would tie that to the layout's current widget. It
    // is set before the panels are added, so the switch itself does not touch their visibility.
    panels->setStackingMode(QStackedLayout::StackAll);
    panels->addWidget(c.grpBasic);
    panels->addWidget(c.grpRoping);

    // The event's facts.
    c.lblNoOfContest = Label(entries, "lblNoOfContest");
    c.lblAmt = Label(entries, "lblAmt");
    c.lblAssoc = Label(entries, "lblAssoc");
    // Under the events list, each value below its caption, so a long association name wraps
    // rather than widening the page.
    auto* facts = new QGridLayout;
    facts->addWidget(new QLabel(QStringLiteral("# of Contestants"), entries), 0, 0);
    facts->addWidget(c.lblNoOfContest, 0, 1);
    facts->addWidget(new QLabel(QStringLiteral("Amount"), entries), 1, 0);
    facts->addWidget(c.lblAmt, 1, 1);
    // This caption and its value each span both columns, one below the other, so a long name gets
    // the full width to wrap in.
    facts->addWidget(new QLabel(QStringLiteral("Association Sanctioned"), entries), 2, 0, 1, 2);
    facts->addWidget(c.lblAssoc, 3, 0, 1, 2);
    facts->setColumnStretch(1, 1);
    // Added after the events grid, which is why the facts stand below it.
    left->addLayout(facts);

    // Hidden holders.
    c.lblMemberId = Label(entries, "lblMemberId");
    c.lblName = Label(entries, "lblName");
    c.lblAssocId = Label(entries, "lblAssocId");
    c.lblEventId = Label(entries, "lblEventId");
    c.lbleventname = Label(entries, "lbleventname");
    c.lblCEventId = Label(entries, "lblCEventId");
    c.lblCEventDrawId = Label(entries, "lblCEventDrawId");
    c.mskAmt1 = Box(entries, QStringLiteral("mskAmt1"));
    // They hold values without being seen. As they are in no layout, they would lie in the tab's
    // top left corner if they were not hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{c.lblMemberId, c.lblName, c.lblAssocId, c.lblEventId, c.lbleventname, c.lblCEventId,
                                                      c.lblCEventDrawId, c.mskAmt1})
        w->hide();

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    // The stretch gives the spare width to the entry panels; the show and events column stays near
    // its natural width.
    top->addLayout(panels, 1);

    // The title line, the grid with the progress caption in its place, the actions and the pop-ups.
    c.txtName = Box(entries, QStringLiteral("txtName"));
    c.txtName->setReadOnly(true);
    c.fpSpread10 = MakeGrid(entries, "fpSpread10");
    c.fpSpread10->SetKeysClick(true); // Return or Space on a cell that takes no typing loads its entry
    c.lblWorking = Label(entries, "lblWorking");
    c.lblWorking->setAlignment(Qt::AlignCenter);
    // Left in the default mode, this layout shows one widget at a time, so the progress caption
    // takes exactly the grid's place and the rows around it do not move.
    c.gridArea = new QStackedLayout;
    c.gridArea->addWidget(c.fpSpread10);
    c.gridArea->addWidget(c.lblWorking);
    c.gridArea->setCurrentWidget(c.fpSpread10);
    c.fraCarryOver = Named(new QGroupBox(entries), QStringLiteral("fraCarryOver"));
    c.fpSpread12 = MakeGrid(c.fraCarryOver, "fpSpread12");
    (new QVBoxLayout(c.fraCarryOver))->addWidget(c.fpSpread12);
    c.fraPosCount = Named(new QGroupBox(entries), QStringLiteral("fraPosCount"));
    c.fpSpread11 = MakeGrid(c.fraPosCount, "fpSpread11");
    (new QVBoxLayout(c.fraPosCount))->addWidget(c.fpSpread11);
    // Hidden frames take no room in the grid's row, so the entries grid has the full width until
    // one of them is shown beside it.
    c.fraCarryOver->hide();
    c.fraPosCount->hide();
    c.cmdUpdateEntry = Button(entries, "cmdUpdateEntry", "&Update");
    c.cmdRemove = Button(entries, "cmdRemove", "&Remove");
    c.cmdPrintEntryList = Button(entries, "cmdPrintEntryList", "&Print Entry List");
    c.cmdDrawPot = Button(entries, "cmdDrawPot", "Draw Pot");
    c.cmdRR = Button(entries, "cmdRR", "Round Robin");
    c.cmdPosCnt = Button(entries, "cmdPosCnt", "View Position Count");
    c.cmdAssignBackNo = Button(entries, "cmdAssignBackNo", "Assign Back #'s");
    // Starts hidden but still gets its place in the row below. The layout closes the gap now and
    // opens it when the button is shown.
    c.cmdRR->hide();
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {c.cmdUpdateEntry, c.cmdRemove, c.cmdPrintEntryList, c.cmdDrawPot, c.cmdRR, c.cmdPosCnt, c.cmdAssignBackNo})
        actions->addWidget(b);
    // The stretch at the end keeps the buttons together on the left at their own width.
    actions->addStretch(1);

    auto* v = new QVBoxLayout(entries);
    // Top part and grid row share the spare height as 2 to 3: of 500 pixels, about 200 go to the
    // panels and 300 to the grid. The title line and the buttons have no stretch and keep their
    // own height.
    v->addLayout(top, 2);
    v->addWidget(c.txtName);
    auto* gridRow = new QHBoxLayout;
    gridRow->addLayout(c.gridArea, 1);
    gridRow->addWidget(c.fraCarryOver);
    gridRow->addWidget(c.fraPosCount);
    v->addLayout(gridRow, 3);
    v->addLayout(actions);

    // What the data puts into a box or label never widens the page: pickers keep a width of their
    // own, texts wrap.
    for (QComboBox* box : {c.cbxRace, c.cbxBaseGroup, c.cbxBasePerf, c.cbxRoperGroup, c.cbxRoperPerf, c.roper[0].cbxRoper,
                           c.roper[1].cbxRoper}) {
        // The wanted width now comes from a fixed number of characters, 20 for the show and 12 for
        // the others, and no longer from the longest item. A picker may still grow if its layout
        // has room.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(box == c.cbxRace ? 20 : 12);
    }
    for (QLabel* label : {c.lblAssoc, c.lblCEntry, c.lblCName, c.lblCEvent, c.lblCStock, c.roper[0].lblTeam, c.roper[1].lblTeam})
        label->setWordWrap(true);

    auto* layout = new QVBoxLayout(page);
    // Without margins the tabs reach the edge of the page.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(c.tabs);
    return c;
}
