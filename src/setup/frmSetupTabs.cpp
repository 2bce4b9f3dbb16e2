/*
 * Creates the controls through small factory helpers, stores their pointers in a frmSetupTabs and
 * lays them out. Build walks a table of seven builder functions and gives each a fresh page; a
 * builder makes its controls, arranges them in layouts and returns the page. Qt's parent links own
 * the widgets, so the struct holds plain non-owning pointers. The builders do not read one
 * another's members, so the table order decides the order of the tabs and nothing else in the
 * struct.
 */
#include "setup/frmSetupTabs.h"

#include "platform/DateBox.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadHeadings.h"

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
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace {

// Sets the object name and hands back the same pointer with its own type, so a control can be
// created, named and stored in its member in one expression. The builders pass the member's name,
// so findChild and style sheets can address a control by it.
template <typename W> W* Named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A label without a buddy shows an ampersand as written ("Discard Top & Bottom n:").
QLabel* Caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// A maxLength of 0 leaves Qt's own limit in place; a positive value caps the number of characters,
// as 1 does for mskNoOfJudges and 50 for txtEventSponsor.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* box = Named(new QLineEdit(parent), name);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

// Starts with no entries and not editable; cbxEvents is switched to editable after it has been
// created.
QComboBox* DropDown(QWidget* parent, const char* name) { return Named(new QComboBox(parent), name); }

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    return Named(new QPushButton(caption, parent), name);
}

// The style draws the arrow from its type, so the button needs neither an icon nor a text.
QToolButton* Arrow(QWidget* parent, const char* name, Qt::ArrowType direction)
{
    auto* b = Named(new QToolButton(parent), name);
    b->setArrowType(direction);
    return b;
}

// The caption may stay empty when the wording stands in a separate label, as for optHandicap.
QCheckBox* Check(QWidget* parent, const char* name, const QString& caption = QString())
{
    return Named(new QCheckBox(caption, parent), name);
}

// An empty grid: the header row holds the column headings, the data rows come from the logic.
Grid::Spread* Sheet(QWidget* parent, const char* name, std::initializer_list<const char*> headings)
{
    auto* grid = Named(new Grid::Spread(parent), name);
    QStringList texts;
    // Headings keep the order given, so that order has to agree with the column numbers used by
    // code that fills or formats the grid.
    for (const char* heading : headings) texts << QLatin1String(heading);
    Grid::SetHeadings(grid->Sheet(), texts);
    return grid;
}

// Sets widgets side by side. With stretch, a trailing spring takes the spare width and the widgets
// stay at the left; without it, they share the full width. The layout has no parent yet, so the
// caller must add it to another layout, which then owns it.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretch = true)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    if (stretch) row->addStretch(1);
    return row;
}

// A caption in the left column of a form grid, its field (or a row of fields) beside it.
void AddField(QGridLayout* grid, const QString& caption, QWidget* field, QWidget* page)
{
    // A new QGridLayout already counts one row, so the first field lands in row 1 and row 0 stays
    // empty. The count must be read before the caption is added, because adding it raises the
    // count and would push the field one row lower.
    const int r = grid->rowCount();
    grid->addWidget(Caption(caption, page), r, 0);
    grid->addWidget(field, r, 1);
}

// A form of a few boxes that keeps them to half the tab's width.
QGridLayout* HalfWidthForm()
{
    // Column 0 holds the captions and gets no stretch. Columns 1 and 2 have equal stretch and
    // nothing is put in column 2, so the fields end near the middle of the tab.
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return grid;
}

// The pointer type picks this overload: a result of Row comes here, a single widget goes to the
// other one. The grid takes over the layout, which therefore must not belong to another layout
// already.
void AddField(QGridLayout* grid, const QString& caption, QLayout* fields, QWidget* page)
{
    const int r = grid->rowCount();
    grid->addWidget(Caption(caption, page), r, 0);
    grid->addLayout(fields, r, 1);
}

// Fills the tab in two halves: the grid of captions and fields at the left, and the handicaps,
// carry-over list and receipt option at the right. The controls come first because the layout code
// below reads their pointers from t.
QWidget* BuildGeneral(frmSetupTabs& t, QWidget* page)
{
    t.cbxEvents = DropDown(page, "cbxEvents");
    t.cbxEvents->setEditable(true);
    t.cbxEvents->setInsertPolicy(QComboBox::NoInsert); // a typed name renames the event, it adds no entry
    // lineEdit() is null while a combo box is not editable, so this must come after
    // setEditable(true).
    t.cbxEvents->lineEdit()->setMaxLength(50);
    t.dtEventDate = Named(new Platform::DateBox(page), "dtEventDate");
    t.cbxStdFormat = DropDown(page, "cbxStdFormat");
    t.cbxFormat = DropDown(page, "cbxFormat");
    t.cmdSetDivision = Button(page, "cmdSetDivision", QStringLiteral("Set Divisions"));
    t.cbxStock = DropDown(page, "cbxStock");
    t.mskCap = Box(page, "mskCap");
    t.mskEventEntriesCnt = Box(page, "mskEventEntriesCnt");
    t.mskIndivCap = Box(page, "mskIndivCap");
    t.mskNoofContestants = Box(page, "mskNoofContestants");
    t.mskRakeAfter = Box(page, "mskRakeAfter");
    t.mskAmt = Box(page, "mskAmt");
    t.cbxCategory = DropDown(page, "cbxCategory");
    t.cbxAssoc = DropDown(page, "cbxAssoc");
    t.fpPositions = Sheet(page, "fpPositions", {"Position", "Fee"});
    t.cmdAddDesc = Button(page, "cmdAddDesc", QStringLiteral("Add"));
    t.cmdRemoveDesc = Button(page, "cmdRemoveDesc", QStringLiteral("Remove"));
    t.optEntryDraw = Check(page, "optEntryDraw", QStringLiteral("Allow Draw #'s to be set on Entry Screen"));

    auto* fields = new QGridLayout;
    AddField(fields, QStringLiteral("Name:"), t.cbxEvents, page);
    AddField(fields, QStringLiteral("Date:"), t.dtEventDate, page);
    AddField(fields, QStringLiteral("Std Formats:"), t.cbxStdFormat, page);
    // No stretch here, so the format list and its button fill the field column like the boxes
    // around them.
    AddField(fields, QStringLiteral("Custom Format:"), Row({t.cbxFormat, t.cmdSetDivision}, false), page);
    AddField(fields, QStringLiteral("Stock Req:"), t.cbxStock, page);
    AddField(fields, QStringLiteral("Class Cap:"), t.mskCap, page);
    AddField(fields, QStringLiteral("# of Entries Cap:"), t.mskEventEntriesCnt, page);
    AddField(fields, QStringLiteral("Indiv Cap:"), t.mskIndivCap, page);
    AddField(fields, QStringLiteral("# of Cont:"), t.mskNoofContestants, page);
    AddField(fields, QStringLiteral("Rake After:"), t.mskRakeAfter, page);
    AddField(fields, QStringLiteral("Entry Fee:"), t.mskAmt, page);
    AddField(fields, QStringLiteral("Class:"), t.cbxCategory, page);
    AddField(fields, QStringLiteral("Sanctioned:"), t.cbxAssoc, page);
    // The row is remembered before AddField uses it. Thirteen fields have filled rows 1 to 13, so
    // positions is 14: the grid goes into row 14, its buttons into 15 and the draw option into 16,
    // across both columns.
    const int positions = fields->rowCount();
    AddField(fields, QStringLiteral("Positions:"), t.fpPositions, page);
    // The caption would otherwise be centred against the tall grid. itemAtPosition returns null
    // for an empty cell, so this has to follow the AddField call.
    fields->itemAtPosition(positions, 0)->setAlignment(Qt::AlignTop);
    fields->addLayout(Row({t.cmdAddDesc, t.cmdRemoveDesc}), positions + 1, 1);
    fields->addWidget(t.optEntryDraw, positions + 2, 0, 1, 2);

    t.chkHandicaps = Check(page, "chkHandicaps", QStringLiteral("Handicaps"));
    auto* note = Caption(QStringLiteral("Allow these handicaps to be available on the run event screen"), page);
    note->setWordWrap(true);
    t.fpSpread2 = Sheet(page, "fpSpread2", {"Beg Rating", "End Rating", "Handicap"});
    t.cmdAddHandicap = Button(page, "cmdAddHandicap", QStringLiteral("Add"));
    t.cmdRemoveHandicap = Button(page, "cmdRemoveHandicap", QStringLiteral("Remove"));
    t.cbxCarryOverEvent = Named(new QListWidget(page), "cbxCarryOverEvent");
    // A click switches one entry on or off without clearing the others, so several events can be
    // chosen without holding a modifier key.
    t.cbxCarryOverEvent->setSelectionMode(QAbstractItemView::MultiSelection);
    t.chkEventReceipt = Check(page, "chkEventReceipt", QStringLiteral("Print event on receipt"));

    auto* right = new QVBoxLayout;
    right->addWidget(t.chkHandicaps);
    right->addWidget(note);
    right->addWidget(t.fpSpread2, 1);
    right->addLayout(Row({t.cmdAddHandicap, t.cmdRemoveHandicap}));
    right->addWidget(Caption(QStringLiteral("Event to Carry Over Entries from"), page));
    right->addWidget(t.cbxCarryOverEvent, 1);
    right->addWidget(t.chkEventReceipt);

    // Constructing the layout with page installs it there. Equal stretch factors give both halves
    // the same claim on spare width.
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(fields, 1);
    layout->addLayout(right, 1);
    return page;
}

// The shown go stands at the top, the source grid and the advance rules share the middle, and the
// two creation rows are at the bottom. The parts are built as separate layouts and joined at the
// end.
QWidget* BuildGos(frmSetupTabs& t, QWidget* page)
{
    t.lblGoEvent = Named(new QLabel(page), "lblGoEvent");
    t.lblFirstGo = Named(new QLabel(page), "lblFirstGo");
    t.lblSrcEventId = Named(new QLabel(page), "lblSrcEventId");
    // Hidden explicitly, so showing the page does not bring it up; it can still carry text for
    // code that reads it.
    t.lblSrcEventId->hide();
    t.Label30 = Named(Caption(QStringLiteral("Previous gos (Events) to receive entries from:"), page), "Label30");
    t.fpGos = Sheet(page, "fpGos", {"", "Event Name"});
    // Column 1 has the blank heading and becomes a narrow column of check boxes; column 2 is left
    // wide for the event names.
    t.fpGos->Sheet().SetCellType(Grid::Block::Col(1), Grid::CellType::CheckBox());
    t.fpGos->Sheet().SetColWidth(1, 3);
    t.fpGos->Sheet().SetColWidth(2, 30);

    t.chkAdvance = Check(page, "chkAdvance", QStringLiteral("Auto Advance ON"));
    // Check boxes are not exclusive in Qt even inside one group box, so OK and N/T can both be
    // ticked. Their parent is the box, so hiding or disabling it affects both.
    auto* status = new QGroupBox(QStringLiteral("Entry Status"), page);
    t.chkOk = Check(status, "chkOk", QStringLiteral("OK"));
    t.chkNt = Check(status, "chkNt", QStringLiteral("N/T"));
    auto* statusLayout = new QVBoxLayout(status);
    statusLayout->addWidget(t.chkOk);
    statusLayout->addWidget(t.chkNt);
    t.chkValid = Check(page, "chkValid", QStringLiteral("Valid Time/Score"));
    auto* each = new QGroupBox(QStringLiteral("For each entry"), page);
    // The group box owns this layout, so no pointer to it is kept.
    t.chkValidEach = Check(each, "chkValidEach", QStringLiteral("Valid Time/Score each event"));
    (new QVBoxLayout(each))->addWidget(t.chkValidEach);
    // These three are check boxes rather than radio buttons, so Qt lets more than one be ticked at
    // once. A rule that just one may be on has to be kept by the code that handles them.
    t.chkNextAll = Check(page, "chkNextAll", QStringLiteral("All"));
    t.chkTopN = Check(page, "chkTopN", QStringLiteral("Top n"));
    t.chkTopPer = Check(page, "chkTopPer", QStringLiteral("Top %"));
    t.txtNextNum = Box(page, "txtNextNum");

    // The five options are one group: their own box makes them exclusive.
    auto* order = new QGroupBox(QStringLiteral("Draw Order"), page);
    t.OptLowToHigh = Named(new QRadioButton(QStringLiteral("Lowest to Highest (Rank)"), order), "OptLowToHigh");
    t.OptHightoLow = Named(new QRadioButton(QStringLiteral("Highest to Lowest (Rank)"), order), "OptHightoLow");
    t.OptRandom = Named(new QRadioButton(QStringLiteral("Random Draw Order"), order), "OptRandom");
    t.OptOrig = Named(new QRadioButton(QStringLiteral("Original Draw Order"), order), "OptOrig");
    t.OptRev = Named(new QRadioButton(QStringLiteral("Reverse Draw Order"), order), "OptRev");
    auto* orderLayout = new QVBoxLayout(order);
    // The list order is the order on screen. No option is checked here, so none is on until code
    // or the user picks one.
    for (QRadioButton* option : {t.OptLowToHigh, t.OptHightoLow, t.OptRandom, t.OptOrig, t.OptRev})
        orderLayout->addWidget(option);

    // Has no caption of its own because a check box does not wrap its text; the label beside it
    // carries the wording and wraps.
    t.optHandicap = Check(page, "optHandicap");
    auto* handicapNote = Caption(QStringLiteral("Automatically apply handicaps to this go.  "
                                                "The handicaps applied are the handicaps listed in the first go."),
                                 page);
    handicapNote->setWordWrap(true);
    // Set when a go is created; the user does not change them here.
    t.chkStock = Check(page, "chkStock", QStringLiteral("Stock"));
    t.chkPosition = Check(page, "chkPosition", QStringLiteral("Position"));
    t.chkEntry = Check(page, "chkEntry", QStringLiteral("Team #"));
    // These are hidden but still placed in a layout below. They keep their checked state, so code
    // can read and set them as usual.
    for (QCheckBox* hidden : {t.chkStock, t.chkPosition, t.chkEntry}) hidden->hide();

    auto* rules = new QVBoxLayout;
    rules->addWidget(t.chkAdvance);
    rules->addWidget(status);
    rules->addWidget(t.chkValid);
    rules->addWidget(each);
    rules->addLayout(Row({t.chkNextAll, t.chkTopN, t.chkTopPer}));
    rules->addLayout(Row({Caption(QStringLiteral("Bring back count"), page), t.txtNextNum}));
    rules->addWidget(order);
    auto* handicap = new QHBoxLayout;
    // Top alignment keeps the box level with the first line of the wrapped note.
    handicap->addWidget(t.optHandicap, 0, Qt::AlignTop);
    handicap->addWidget(handicapNote, 1);
    rules->addLayout(handicap);
    rules->addLayout(Row({t.chkStock, t.chkPosition, t.chkEntry}));
    rules->addStretch(1);

    auto* sources = new QVBoxLayout;
    sources->addWidget(t.Label30);
    sources->addWidget(t.fpGos, 1);

    t.txtGoCnt = Box(page, "txtGoCnt");
    t.cmdCreateGo = Button(page, "cmdCreateGo", QStringLiteral("Add Gos"));
    t.txtAverages = Box(page, "txtAverages");
    t.cmdAverages = Button(page, "cmdAverages", QStringLiteral("Add Averages"));
    auto* create = new QGridLayout;
    AddField(create, QStringLiteral("# of Go's to create:  (2nd, 3rd,  4th, ...)"), Row({t.txtGoCnt, t.cmdCreateGo}), page);
    AddField(create, QStringLiteral("# of Averages to create:"), Row({t.txtAverages, t.cmdAverages}), page);

    auto* shown = new QGridLayout;
    AddField(shown, QStringLiteral("Selected Go:"), t.lblGoEvent, page);
    AddField(shown, QStringLiteral("1st Go"), t.lblFirstGo, page);
    // The two AddField calls have used rows 1 and 2, so the hidden label goes into row 3, where it
    // takes no room.
    shown->addWidget(t.lblSrcEventId, shown->rowCount(), 1);
    shown->setColumnStretch(1, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(sources, 1);
    middle->addLayout(rules, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(shown);
    // This part alone has a stretch factor, so extra height goes to the source grid and the rules,
    // not to the rows above and below.
    layout->addLayout(middle, 1);
    layout->addLayout(create);
    return page;
}

// A heading, its grid, and its add, remove and move buttons under the grid.
QVBoxLayout* ListColumn(QWidget* page, const QString& heading, Grid::Spread* grid,
                        std::initializer_list<QWidget*> buttons)
{
    // The grid has the one stretch factor in the column, so it takes the height left over by the
    // heading and the buttons. The column has no parent until the caller adds it to a layout.
    auto* column = new QVBoxLayout;
    column->addWidget(Caption(heading, page));
    column->addWidget(grid, 1);
    column->addLayout(Row(buttons));
    return column;
}

// Both grids get the same two columns because ConnectRotations formats them in one loop with one
// pair of column constants; a change to one grid's headings has to be checked against that loop.
QWidget* BuildRotPerf(frmSetupTabs& t, QWidget* page)
{
    t.fpSections = Sheet(page, "fpSections", {"Rotation Name", "Max Entries"});
    t.cmdAddSection = Button(page, "cmdAddSection", QStringLiteral("Add Rotation"));
    t.cmdRemoveSection = Button(page, "cmdRemoveSection", QStringLiteral("Remove Rotation"));
    t.cmdSectionUp = Arrow(page, "cmdSectionUp", Qt::UpArrow);
    t.cmdSectionDn = Arrow(page, "cmdSectionDn", Qt::DownArrow);
    t.fpPerfs = Sheet(page, "fpPerfs", {"Perf Name", "Max Entries"});
    t.cmdAddPerf = Button(page, "cmdAddPerf", QStringLiteral("Add Perf"));
    t.cmdRemovePerf = Button(page, "cmdRemovePerf", QStringLiteral("Remove Perf"));
    t.cmdPerfUp = Arrow(page, "cmdPerfUp", Qt::UpArrow);
    t.cmdPerfDn = Arrow(page, "cmdPerfDn", Qt::DownArrow);

    auto* lists = new QHBoxLayout;
    lists->addLayout(ListColumn(page, QStringLiteral("Rotations"), t.fpSections,
                                {t.cmdAddSection, t.cmdRemoveSection, t.cmdSectionUp, t.cmdSectionDn}));
    lists->addLayout(ListColumn(page, QStringLiteral("Perfs"), t.fpPerfs,
                                {t.cmdAddPerf, t.cmdRemovePerf, t.cmdPerfUp, t.cmdPerfDn}));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(lists, 1);
    layout->addWidget(Caption(QStringLiteral("0 = unlimited entries"), page));
    layout->addWidget(Caption(QStringLiteral("Rotations span a single go.  Perfs span all gos."), page));
    return page;
}

// The stretch below the form keeps the three fields together at the top instead of spreading them
// over the tab's height.
QWidget* BuildJudging(frmSetupTabs& t, QWidget* page)
{
    // One character at most, so a whole number typed here cannot exceed 9.
    t.mskNoOfJudges = Box(page, "mskNoOfJudges", 1);
    t.cbxJudgeFormat = DropDown(page, "cbxJudgeFormat");
    t.txtDiscard = Box(page, "txtDiscard");
    auto* fields = HalfWidthForm();
    AddField(fields, QStringLiteral("No of Judges:"), t.mskNoOfJudges, page);
    AddField(fields, QStringLiteral("Format:"), t.cbxJudgeFormat, page);
    AddField(fields, QStringLiteral("Discard Top & Bottom n:"), t.txtDiscard, page);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addStretch(1);
    return page;
}

// Places the payout grid above its row buttons, with the division selector on the last line.
// ConnectPayouts expects the grid, both row buttons and both arrows to exist.
QWidget* BuildPayouts(frmSetupTabs& t, QWidget* page)
{
    t.fpSpread3 = Sheet(page, "fpSpread3", {"Place", "Points", "Earnings"});
    t.cmdAddRow = Button(page, "cmdAddRow", QStringLiteral("Add Row"));
    t.cmdDelRow = Button(page, "cmdDelRow", QStringLiteral("Del Row"));
    t.lblSelectDivision = Named(Caption(QStringLiteral("Select Division"), page), "lblSelectDivision");
    t.txtNoOfDivisions = Box(page, "txtNoOfDivisions");
    // Read-only blocks typing but not setText, so the number shown comes from the program and not
    // from the keyboard.
    t.txtNoOfDivisions->setReadOnly(true);
    t.txtNoOfDivisions->setAlignment(Qt::AlignCenter);
    // A plain widget around the arrows lets both be shown or hidden in one call; they are its
    // children, not the page's.
    t.UpDown1 = Named(new QWidget(page), "UpDown1");
    t.cmdDivisionUp = Arrow(t.UpDown1, "cmdDivisionUp", Qt::UpArrow);
    t.cmdDivisionDn = Arrow(t.UpDown1, "cmdDivisionDn", Qt::DownArrow);
    auto* arrows = new QVBoxLayout(t.UpDown1);
    // Without margins and spacing the two arrows sit directly one above the other, like a single
    // spin control.
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(t.cmdDivisionUp);
    arrows->addWidget(t.cmdDivisionDn);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(t.fpSpread3, 1);
    layout->addLayout(Row({t.cmdAddRow, t.cmdDelRow}));
    layout->addLayout(Row({t.lblSelectDivision, t.txtNoOfDivisions, t.UpDown1}));
    return page;
}

QWidget* BuildSponsor(frmSetupTabs& t, QWidget* page)
{
    // The limit holds for text set by code as well as for typing: Qt cuts a longer sponsor name at
    // 50 characters.
    t.txtEventSponsor = Box(page, "txtEventSponsor", 50);
    auto* fields = HalfWidthForm();
    AddField(fields, QStringLiteral("Sponsor:"), t.txtEventSponsor, page);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addStretch(1);
    return page;
}

// The seven options are independent check boxes, so the controls do not block a combination such
// as two draw orders at once; the code that reads them has to settle it.
QWidget* BuildDuplicate(frmSetupTabs& t, QWidget* page)
{
    t.txtEventName = Box(page, "txtEventName");
    t.chkCopy = Check(page, "chkCopy", QStringLiteral("Keep Contestants"));
    t.chkTeamNumber = Check(page, "chkTeamNumber", QStringLiteral("Keep Team #'s"));
    t.chkTimeScore = Check(page, "chkTimeScore", QStringLiteral("Keep Time/Scores"));
    t.chkDraw = Check(page, "chkDraw", QStringLiteral("Assign Draw #"));
    t.chkEntryOrder = Check(page, "chkEntryOrder", QStringLiteral("Entry ID order"));
    t.chkOrigDrawOrder = Check(page, "chkOrigDrawOrder", QStringLiteral("Orig Draw Order"));
    t.chkReverseOrder = Check(page, "chkReverseOrder", QStringLiteral("Reverse Draw Order"));
    t.cmdCopy = Button(page, "cmdCopy", QStringLiteral("Make Event Copy"));
    // Starts with no text, so the line under the button stays blank until code fills it.
    t.lblWorkingGo = Named(new QLabel(page), "lblWorkingGo");

    auto* fields = HalfWidthForm();
    AddField(fields, QStringLiteral("Event Name"), t.txtEventName, page);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    for (QCheckBox* option : {t.chkCopy, t.chkTeamNumber, t.chkTimeScore, t.chkDraw, t.chkEntryOrder,
                              t.chkOrigDrawOrder, t.chkReverseOrder})
        layout->addWidget(option);
    layout->addLayout(Row({t.cmdCopy}));
    layout->addWidget(t.lblWorkingGo);
    layout->addStretch(1);
    return page;
}

} // namespace

// The returned struct is a set of pointers, while parent owns the tab control and, through it, the
// widgets. Copies of the struct refer to the same controls, and none may be used after parent has
// been destroyed. With a null parent, the caller would have to give the tab control an owner or
// delete it.
frmSetupTabs frmSetupTabs::Build(QWidget* parent)
{
    frmSetupTabs t;
    t.vaTabPro1 = Named(new QTabWidget(parent), "vaTabPro1");
    // A doubled ampersand shows as one in a tab's caption.
    struct TabDef {
        const char* caption;
        // A builder fills its own members of the struct and returns the page it was given, so the
        // result can go straight to addTab.
        QWidget* (*build)(frmSetupTabs&, QWidget*);
    };
    // Row order is tab order, which matters to any code that selects a tab by index: General is 0,
    // Rot && Perf is 2 and Duplicate is 6.
    const TabDef tabs[] = {
        {"General", BuildGeneral},     {"Gos", BuildGos},         {"Rot && Perf", BuildRotPerf},
        {"Judging", BuildJudging},     {"P && P", BuildPayouts},  {"Sponsor", BuildSponsor},
        {"Duplicate", BuildDuplicate},
    };
    // The empty page is made first, then filled by its builder and inserted last, so a page is
    // complete before the tab control takes it in.
    for (const TabDef& tab : tabs)
        t.vaTabPro1->addTab(tab.build(t, new QWidget(t.vaTabPro1)), QLatin1String(tab.caption));
    t.vaTabPro1->setCurrentIndex(0);
    return t;
}
