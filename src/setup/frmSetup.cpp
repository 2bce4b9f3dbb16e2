/*
 * Builds the show setup page, wires its controls and keeps them in step with the logic object. The
 * widgets never change data themselves: an event goes through Act, which copies the controls into
 * the logic's fields, runs the logic method under the error handler and writes the fields back to
 * the controls. Grids are the exception, as the logic works on their sheets directly. Construction
 * has a fixed order, since the logic needs the finished sheets and the connections need the logic.
 */
#include "setup/frmSetup.h"

#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "platform/ChoiceWidgets.h"
#include "platform/DateBox.h"
#include "platform/FocusEvents.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadHeadings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace {

// Returns the widget it was given, so creating and naming fit in one expression. The name is also
// used at run time: the connect methods build action names from it.
template <typename W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit* TextBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = Named(new QLineEdit(parent), name);
    box->setMaxLength(maxLength);
    return box;
}

void SetText(QLineEdit* box, const QString& text)
{
    // Rewriting an equal text would still move the cursor to the end and drop the selection, and
    // ShowFields runs after each action.
    if (box->text() != text) box->setText(text);
}

void SetDate(Platform::DateBox* box, const QDate& date)
{
    // An invalid date is not shown; the box then keeps the date it has.
    if (date.isValid() && box->date() != date) box->setDate(date);
}

// The tabs' drop-downs and text boxes with the fields they stand for.
std::vector<std::pair<QComboBox*, Choice*>> TabChoices(const frmSetupTabs& t, SetupFields& f)
{
    return {{t.cbxStdFormat, &f.cbxStdFormat}, {t.cbxFormat, &f.cbxFormat},     {t.cbxStock, &f.cbxStock},
            {t.cbxCategory, &f.cbxCategory},   {t.cbxAssoc, &f.cbxAssoc},       {t.cbxJudgeFormat, &f.cbxJudgeFormat}};
}

// Serves both directions like TabChoices. The number of divisions is left out on purpose, because
// ShowFields adds it for display and TakeFields must not read it.
std::vector<std::pair<QLineEdit*, QString*>> TabTexts(const frmSetupTabs& t, SetupFields& f)
{
    return {{t.mskCap, &f.mskCap},
            {t.mskEventEntriesCnt, &f.mskEventEntriesCnt},
            {t.mskIndivCap, &f.mskIndivCap},
            {t.mskNoofContestants, &f.mskNoofContestants},
            {t.mskRakeAfter, &f.mskRakeAfter},
            {t.mskAmt, &f.mskAmt},
            {t.mskNoOfJudges, &f.mskNoOfJudges},
            {t.txtDiscard, &f.txtDiscard},
            {t.txtEventSponsor, &f.txtEventSponsor},
            {t.txtEventName, &f.txtEventName}};
}

} // namespace

frmSetup::frmSetup(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("frmSetup"));
    // Comes first, because the callbacks and the sheets below use the widgets it creates.
    Build();
    frmSetupLogic::Host host;
    // These callbacks let the logic move the focus or the active event row without knowing a
    // widget.
    host.FocusShowList = [this] { cbxRace->setFocus(Qt::OtherFocusReason); };
    host.ShowEventRow = [this](int row) { fpSpread1->SetActiveCell(frmSetupLogic::ColName, row); };
    // The sheets are matched by position, so their order must follow the members of Sheets. Two
    // swapped entries would still compile.
    m_logic = std::make_unique<frmSetupLogic>(
        frmSetupLogic::Sheets{fpSpread1->Sheet(), fpFees->Sheet(), m_tabs.fpSpread3->Sheet(), m_tabs.fpPositions->Sheet(),
                              m_tabs.fpSections->Sheet(), m_tabs.fpPerfs->Sheet(), m_tabs.fpSpread2->Sheet(), m_tabs.fpGos->Sheet()},
        host);
    Connect();
    // Runs without Act, because the controls are still empty and taking them would put blanks into
    // the fields. The ShowFields after it fills the controls before the user can start an action.
    ScreenErrors::Run(QStringLiteral("frmSetup.Form_Load"), [this] { m_logic->Form_Load(); });
    ShowFields();
}

frmSetup::~frmSetup() = default;

void frmSetup::Form_Activate() { Shell::SetHeaderTitle(QStringLiteral("Show Setup")); }

void frmSetup::Build()
{
    // The show area: the show list, the show record with its buttons, the show fees.
    cbxRace = Named(new QComboBox(this), "cbxRace");
    // The closed box shows the model's first column, the name, while the drop-down shows all five.
    auto* shows = new QStandardItemModel(0, 5, cbxRace);
    shows->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Date"), QStringLiteral("Location"), QStringLiteral("Created"),
                                      QStringLiteral("Start Back No")});
    cbxRace->setModel(shows);
    auto* showView = new QTableView(cbxRace);
    showView->setSelectionBehavior(QAbstractItemView::SelectRows);
    showView->verticalHeader()->hide();
    showView->horizontalHeader()->setStretchLastSection(true);
    showView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Without a scroll bar, columns beyond the drop-down's width could not be reached. FitShowList
    // therefore widens the view whenever the fields are shown.
    showView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showView->setMinimumWidth(277);
    // FitShowList casts this view back to a table view, so another kind of view here would switch
    // the fitting off.
    cbxRace->setView(showView);
    cbxRace->setMinimumWidth(277);

    txtName = TextBox(this, "txtName", 50);
    dtDate = Named(new Platform::DateBox(this), "dtDate");
    txtLocation = TextBox(this, "txtLocation", 50);
    txtStartBackNo = TextBox(this, "txtStartBackNo", 7);
    cmdCreate = Named(new QPushButton(QStringLiteral("Create Show"), this), "cmdCreate");
    cmdDuplicate = Named(new QPushButton(QStringLiteral("Duplicate Show"), this), "cmdDuplicate");
    cmdDeleteShow = Named(new QPushButton(QStringLiteral("Delete Show"), this), "cmdDeleteShow");
    fpFees = Named(new Grid::Spread(this), "fpFees");
    Grid::SetHeadings(fpFees->Sheet(), {QStringLiteral("Name"), QStringLiteral("Amount")});
    fpFees->Sheet().SetColWidth(1, 20);
    cmdAddFee = Named(new QPushButton(QStringLiteral("Add"), this), "cmdAddFee");
    cmdRemoveFee = Named(new QPushButton(QStringLiteral("Remove"), this), "cmdRemoveFee");

    auto* showList = new QVBoxLayout;
    showList->addWidget(new QLabel(QStringLiteral("Show(s)"), this));
    showList->addWidget(cbxRace);
    showList->addStretch(1);
    auto* record = new QGridLayout;
    const std::pair<const char*, QWidget*> fields[] = {
        {"Name", txtName}, {"Date:", dtDate}, {"Location:", txtLocation}, {"Starting Back #:", txtStartBackNo}};
    // Each pass uses the row for caption and box and then steps it. After four fields it is 4, so
    // the buttons land below them, across both columns.
    int row = 0;
    for (const auto& [caption, box] : fields) {
        record->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        record->addWidget(box, row++, 1);
    }
    auto* showButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdCreate, cmdDuplicate, cmdDeleteShow}) showButtons->addWidget(b);
    record->addLayout(showButtons, row, 0, 1, 2);
    auto* heading = new QLabel(QStringLiteral("Show Setup"), this);
    // The font is taken from the label's own and enlarged by 1.4, so a 10 point default gives 14.
    // The "Event Setup" heading below uses it too.
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    heading->setFont(bold);
    auto* middle = new QVBoxLayout;
    middle->addWidget(heading);
    middle->addLayout(record);
    auto* feeBox = new QVBoxLayout;
    feeBox->addWidget(new QLabel(QStringLiteral("Show Fees"), this));
    feeBox->addWidget(fpFees);
    auto* feeButtons = new QHBoxLayout;
    feeButtons->addWidget(cmdAddFee);
    feeButtons->addWidget(cmdRemoveFee);
    feeButtons->addStretch(1);
    feeBox->addLayout(feeButtons);
    auto* showArea = new QHBoxLayout;
    showArea->addLayout(showList);
    showArea->addLayout(middle);
    showArea->addLayout(feeBox, 1);

    // The event list with its buttons.
    fpSpread1 = Named(new Grid::Spread(this), "fpSpread1");
    Grid::SetHeadings(fpSpread1->Sheet(), {QStringLiteral("Name"), QStringLiteral("Date"), QStringLiteral("# of Entries"), QString()});
    fpSpread1->Sheet().SetColWidth(frmSetupLogic::ColName, 24);
    fpSpread1->Sheet().SetColWidth(frmSetupLogic::ColDate, 11); // "12/31/2027" whole
    fpSpread1->Sheet().SetColHidden(frmSetupLogic::ColFirstGo, true);
    fpSpread1->Sheet().SetLock(Grid::Block::All(), true);
    fpSpread1->SetKeysClick(true); // Return or Space opens the event, as a click does
    cmdAdd = Named(new QPushButton(QStringLiteral("Create New Event"), this), "cmdAdd");
    cmdUp = Named(new QToolButton(this), "cmdUp");
    cmdUp->setArrowType(Qt::UpArrow);
    cmdDn = Named(new QToolButton(this), "cmdDn");
    cmdDn->setArrowType(Qt::DownArrow);
    cmdRemove = Named(new QPushButton(QStringLiteral("Remove"), this), "cmdRemove");
    auto* eventButtons = new QHBoxLayout;
    eventButtons->addWidget(cmdAdd);
    eventButtons->addWidget(cmdUp);
    eventButtons->addWidget(cmdDn);
    eventButtons->addWidget(cmdRemove);
    eventButtons->addStretch(1);
    auto* eventList = new QVBoxLayout;
    eventList->addWidget(fpSpread1, 1);
    eventList->addLayout(eventButtons);

    // The event's settings.
    m_tabs = frmSetupTabs::Build(this);
    auto* eventHeading = new QLabel(QStringLiteral("Event Setup"), this);
    eventHeading->setFont(bold);
    auto* settings = new QVBoxLayout;
    settings->addWidget(eventHeading);
    settings->addWidget(m_tabs.vaTabPro1, 1);
    auto* eventArea = new QHBoxLayout;
    // The two factors share the width 2 to 3: of 1000 pixels the list gets about 400 and the
    // settings 600, as far as their minimum sizes allow.
    eventArea->addLayout(eventList, 2);
    eventArea->addLayout(settings, 3);

    // The page's state, out of sight.
    lblRaceId = Named(new QLabel(this), "lblRaceId");
    lblEventId = Named(new QLabel(this), "lblEventId");
    lblMaxDiv = Named(new QLabel(this), "lblMaxDiv");
    // They are in no layout, so without hiding they would appear in the page's top left corner.
    for (QLabel* l : {lblRaceId, lblEventId, lblMaxDiv}) l->hide();

    // On a screen smaller than the page, the page scrolls inside its area rather than growing the
    // main window past the screen.
    auto* content = new QWidget;
    // Adding the areas to this layout makes their widgets children of the content widget, although
    // they were created on the page. That is why they scroll along with it.
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(showArea);
    layout->addLayout(eventArea, 1);
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    // The content grows with the area and scrolls only when the area is smaller than the content's
    // minimum size.
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroller);
}

// Needs m_logic and the finished widgets, and is meant to run once, as a second call would make
// each action run twice.
void frmSetup::Connect()
{
    // The handlers keep this reference for the life of the page, so m_logic must not be replaced
    // after this point.
    frmSetupLogic& logic = *m_logic;
    // The activated signal comes only from a choice by the user, so a selection set by the program
    // does not load a show again.
    connect(cbxRace, &QComboBox::activated, this, [this, &logic](int index) {
        Act(QStringLiteral("frmSetup.cbxRace_Click"), [&logic, index] { logic.cbxRace_Click(index); });
    });
    connect(cmdCreate, &QPushButton::clicked, this, [this, &logic] { Act(QStringLiteral("frmSetup.cmdCreate_Click"), [&logic] { logic.cmdCreate_Click(); }); });
    connect(cmdDuplicate, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cmdDuplicate_Click"), [&logic] { logic.cmdDuplicate_Click(); }); });
    connect(cmdDeleteShow, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cmdDeleteShow_Click"), [&logic] { logic.cmdDeleteShow_Click(); }); });

    const std::pair<QWidget*, ActionResult (frmSetupLogic::*)()> lostFocus[] = {
        {txtName, &frmSetupLogic::txtName_LostFocus},
        {txtLocation, &frmSetupLogic::txtLocation_LostFocus},
        {txtStartBackNo, &frmSetupLogic::txtStartBackNo_LostFocus},
    };
    // The array ends with this method, so each handler takes its own copy of the box and the
    // method pointer.
    for (const auto& [box, handler] : lostFocus) {
        const auto h = handler;
        FocusEvents::OnLost(box, [this, &logic, h, box] {
            // The box's object name completes the action name, for instance
            // "frmSetup.txtName_LostFocus".
            Act(QStringLiteral("frmSetup.") + box->objectName() + QStringLiteral("_LostFocus"), [&logic, h] { (logic.*h)(); });
        });
    }
    // The selection is queued so that it comes after the mouse click that gave the focus, which
    // would otherwise clear it.
    for (QLineEdit* box : {txtName, txtLocation, txtStartBackNo})
        FocusEvents::OnGained(box, [box] { QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection); });

    connect(fpFees, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        // Capturing by reference works here because Act runs the action before it returns. An
        // action kept for later would need copies.
        Act(QStringLiteral("frmSetup.fpFees_EditMode"), [&] { logic.fpFees_EditMode(col, row, mode, changeMade); });
    });
    connect(cmdAddFee, &QPushButton::clicked, this, [this, &logic] { Act(QStringLiteral("frmSetup.cmdAddFee_Click"), [&logic] { logic.cmdAddFee_Click(); }); });
    connect(cmdRemoveFee, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cmdRemoveFee_Click"), [&logic] { logic.cmdRemoveFee_Click(); }); });

    connect(fpSpread1, &Grid::Spread::Click, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmSetup.fpSpread1_Click"), [&] { logic.fpSpread1_Click(col, row); });
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this, &logic] { Act(QStringLiteral("frmSetup.cmdAdd_Click"), [&logic] { logic.cmdAdd_Click(); }); });
    connect(cmdRemove, &QPushButton::clicked, this, [this, &logic] { Act(QStringLiteral("frmSetup.cmdRemove_Click"), [&logic] { logic.cmdRemove_Click(); }); });
    connect(cmdUp, &QToolButton::clicked, this, [this, &logic] { Act(QStringLiteral("frmSetup.cmdUp_Click"), [&logic] { logic.cmdUp_Click(); }); });
    connect(cmdDn, &QToolButton::clicked, this, [this, &logic] { Act(QStringLiteral("frmSetup.cmdDn_Click"), [&logic] { logic.cmdDn_Click(); }); });
    ConnectGeneral();
    ConnectDates();
    ConnectPayouts();
    ConnectRotations();
    ConnectHandicaps();
    ConnectCopy();
    ConnectGos();
}

// A date box writes when the user typed or picked another date; a text that is no date is refused.
void frmSetup::ConnectDates()
{
    frmSetupLogic& logic = *m_logic;
    // Each date box comes with the method for an accepted date and the one for refused text. The
    // first reads the date from the fields, the second gets the text as typed.
    const std::tuple<Platform::DateBox*, ActionResult (frmSetupLogic::*)(), void (frmSetupLogic::*)(const QString&)> boxes[] = {
        {dtDate, &frmSetupLogic::dtDate_LostFocus, &frmSetupLogic::dtDate_Refused},
        {m_tabs.dtEventDate, &frmSetupLogic::dtEventDate_LostFocus, &frmSetupLogic::dtEventDate_Refused},
    };
    for (const auto& [box, changed, refused] : boxes) {
        const auto write = changed;
        const auto refuse = refused;
        const QString name = QStringLiteral("frmSetup.") + box->objectName();
        connect(box, &Platform::DateBox::dateChanged, this,
                [this, &logic, write, name] { Act(name + QStringLiteral("_LostFocus"), [&logic, write] { (logic.*write)(); }); });
        connect(box, &Platform::DateBox::Refused, this, [this, &logic, refuse, name](const QString& typed) {
            // The typed text is not copied, which holds only while Act runs the action at once.
            Act(name + QStringLiteral("_Refused"), [&logic, refuse, &typed] { (logic.*refuse)(typed); });
        });
    }
}

void frmSetup::Act(const QString& where, const std::function<void()>& action)
{
    // Before the action, so that it works on what the controls hold now, including a box that has
    // not yet reported its change.
    TakeFields();
    ScreenErrors::Run(where, action);
    // After the action, so that corrected, cleared or newly loaded values replace what the
    // controls show.
    ShowFields();
}

// The show list's drop-down is as wide as its columns, so no name, date or stamp is cut.
void frmSetup::FitShowList()
{
    auto* view = qobject_cast<QTableView*>(cbxRace->view());
    if (!view) return;
    view->resizeColumnsToContents();
    // The width is the sum of the columns plus the frame on both sides, but at least 277. Columns
    // of 320 with a frame of 1 give 322, and columns of 200 give 277.
    view->setMinimumWidth(std::max(277, view->horizontalHeader()->length() + 2 * view->frameWidth()));
}

void frmSetup::TakeFields()
{
    // What the logic alone decides, such as the ids and the visibility flags, is not read here.
    // Reading it back from the widgets could undo what an action has set.
    SetupFields& f = m_logic->fields;
    ChoiceWidgets::Take(*cbxRace, f.cbxRace);
    f.txtName = txtName->text();
    f.dtDate = dtDate->date();
    f.txtLocation = txtLocation->text();
    f.txtStartBackNo = txtStartBackNo->text();

    const frmSetupTabs& t = m_tabs;
    ChoiceWidgets::Take(*t.cbxEvents, f.cbxEvents);
    // The event box is editable, so its text may match no entry of the list. The choice alone
    // would lose it.
    f.cbxEventsText = t.cbxEvents->currentText();
    f.dtEventDate = t.dtEventDate->date();
    for (auto [box, choice] : TabChoices(t, f)) ChoiceWidgets::Take(*box, *choice);
    // Writes through the pointer into the logic's fields, so no separate assignment is needed per
    // box.
    for (auto [box, text] : TabTexts(t, f)) *text = box->text();
    f.optEntryDraw = t.optEntryDraw->isChecked();
    f.chkHandicaps = t.chkHandicaps->isChecked();
    f.chkEventReceipt = t.chkEventReceipt->isChecked();
    f.chkEntryOrder = t.chkEntryOrder->isChecked();
    ChoiceWidgets::Take(*t.cbxCarryOverEvent, f.cbxCarryOverEvent);
    TakeGos();
    TakeCopy();
}

// The reverse of TakeFields, and the only place here that brings the fields into the controls. A
// new field needs a line in both methods.
void frmSetup::ShowFields()
{
    const SetupFields& f = m_logic->fields;
    // Holds to the end of the method, so refilling the show list does not reach its handlers as a
    // change.
    const QSignalBlocker blockRace(cbxRace);
    ChoiceWidgets::Show(*cbxRace, f.cbxRace);
    // After the list has been filled, because the widths depend on its rows.
    FitShowList();
    SetText(txtName, f.txtName);
    SetDate(dtDate, f.dtDate);
    SetText(txtLocation, f.txtLocation);
    SetText(txtStartBackNo, f.txtStartBackNo);
    // Typing in a show's boxes with no show chosen would go nowhere.
    for (QWidget* box : std::initializer_list<QWidget*>{txtName, dtDate, txtLocation, txtStartBackNo})
        box->setEnabled(m_logic->ShowChosen());
    lblRaceId->setText(f.lblRaceId);
    lblEventId->setText(f.lblEventId);
    lblMaxDiv->setText(f.lblMaxDiv);

    const frmSetupTabs& t = m_tabs;
    ChoiceWidgets::Show(*t.cbxEvents, f.cbxEvents);
    // The text follows the choice, since selecting an entry in an editable box also replaces its
    // text.
    if (t.cbxEvents->currentText() != f.cbxEventsText) t.cbxEvents->setEditText(f.cbxEventsText);
    SetDate(t.dtEventDate, f.dtEventDate);
    // The same fields as f but not const, because the pair lists hold pointers that TakeFields
    // writes through. Here they are only read.
    SetupFields& shown = m_logic->fields;
    for (auto [box, choice] : TabChoices(t, shown)) ChoiceWidgets::Show(*box, *choice);
    auto texts = TabTexts(t, shown);
    texts.emplace_back(t.txtNoOfDivisions, &shown.txtNoOfDivisions); // shown only: the arrows set it
    for (auto [box, text] : texts) {
        // Keeps a text set by the program from passing for typing in whatever listens to the box.
        const QSignalBlocker blocker(box);
        SetText(box, *text);
    }
    for (auto [box, on] : {std::pair{t.optEntryDraw, f.optEntryDraw}, {t.chkHandicaps, f.chkHandicaps}, {t.chkEventReceipt, f.chkEventReceipt},
                           {t.chkEntryOrder, f.chkEntryOrder}}) {
        // A tick that changes emits a signal, and blocking it keeps the display of a stored value
        // from acting as a click.
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    ChoiceWidgets::Show(*t.cbxCarryOverEvent, f.cbxCarryOverEvent);
    t.cmdSetDivision->setVisible(f.cmdSetDivisionVisible);
    // Label, number and arrows depend on one flag, so they appear and vanish together.
    for (QWidget* w : {static_cast<QWidget*>(t.lblSelectDivision), static_cast<QWidget*>(t.txtNoOfDivisions), t.UpDown1})
        w->setVisible(f.divisionSelectVisible);
    ShowGos();
    ShowCopy();
}
