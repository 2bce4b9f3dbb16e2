/*
 * Builds the ride-in dialog and carries its state between the widgets and frmRideInLogic, which
 * holds the behaviour. The handlers go through Act: it reads the widgets into m_logic->fields,
 * runs one logic method and writes the fields back. The order in the constructor is fixed: Build
 * first, since the logic works on the sheet of fpSpread8, then the logic, then Connect, whose
 * handlers refer to it. Four pickers belong to no layout and are placed against the grid whenever
 * the editor's step changes.
 */
#include "run/frmRideIn.h"

#include "core/ScreenErrors.h"
#include "core/Twips.h"
#include "entry/dlgValidateUpdate.h"
#include "members/dlgAddMember.h"
#include "members/dlgAddRating.h"
#include "platform/Ask.h"
#include "platform/ChoiceWidgets.h"
#include "platform/FunctionFilter.h"
#include "platform/OpeningCombo.h"
#include "platform/grid/Spread.h"
#include "sheets/EntryPanelPickers.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type, so it can be made, named and assigned in one expression.
// The parent owns it from here on. Connect and LeavePicker build the names of their actions from
// the object name, so a change of name changes those too.
template <class W>
W* Named(QWidget* parent, const char* name, W* w)
{
    w->setParent(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* Caption(QWidget* parent, const char* text) { return new QLabel(QString::fromLatin1(text), parent); }

void SetText(QLineEdit* box, const QString& text)
{
    // QLineEdit::setText moves the cursor to the end, drops selection and undo history and clears
    // the modified flag. ShowFields runs after each action, so a box whose text is already right
    // must be left alone.
    if (box->text() != text) box->setText(text);
}

void SetText(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

// A member picker is an OpeningCombo: its list takes in other workstations' changes as it opens.
QComboBox* Picker(QWidget* parent, const char* name, bool editable, bool members = false)
{
    auto* box = Named(parent, name, members ? new OpeningCombo : new QComboBox);
    box->setEditable(editable);
    // Without this, Enter in the box would add the typed text to the list as a new item.
    if (editable) box->setInsertPolicy(QComboBox::NoInsert);
    // Starts out of sight: these boxes are in no layout, and PlacePicker deals with where they go.
    box->hide();
    return box;
}

// A member picker lists "Name", "City" and "State"; the box shows the name.
void MemberColumns(QComboBox* box)
{
    // The model is set before the view, because setView hands the box's model to the view and the
    // column width below needs the columns to exist.
    auto* members = new QStandardItemModel(0, 3, box);
    members->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("State")});
    box->setModel(members);
    auto* view = new QTreeView(box);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    box->setView(view);
    // Measured in characters of the view's font: 30 for the name out of at least 50 in all, which
    // leaves 20 or more for city and state. The list may thus be wider than the box itself.
    view->setColumnWidth(0, 30 * view->fontMetrics().averageCharWidth());
    view->setMinimumWidth(50 * view->fontMetrics().averageCharWidth());
}

} // namespace

frmRideIn::frmRideIn(clsEvent& event, frmRideInLogic::Host host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmRideIn"));
    setWindowTitle(QStringLiteral("Ride Ins"));
    setModal(true);
    Build();
    // A callback that the caller has set is kept; a missing one gets the real dialog with this
    // window as parent. This has to happen before host is moved into the logic.
    if (!host.AddMember) host.AddMember = [this](const AddMemberRequest& request) { return dlgAddMember::Run(this, request); };
    if (!host.AddRating) host.AddRating = [this](const AddRatingRequest& request) { return dlgAddRating::Run(this, request); };
    // The logic keeps working on the grid's sheet. As a member it is destroyed before the base
    // class deletes the child widgets, so the sheet outlives it.
    m_logic = std::make_unique<frmRideInLogic>(event, fpSpread8->Sheet(), std::move(host));
    Connect();
    // Not run through Act: the widgets are still empty, and TakeFields would write their blanks
    // over the starting values of the fields.
    ScreenErrors::Run(QStringLiteral("frmRideIn.Form_Load"), [this] { m_logic->Form_Load(); });
    ShowFields();
}

frmRideIn::~frmRideIn()
{
    // Hidden while its logic still exists: hiding moves the focus out of a box, whose handler uses it.
    hide();
}

// The callbacks hold run by reference, which works because the dialog lives on this stack frame
// and is gone before the function returns. AddMember and AddRating stay unset here, so the
// constructor supplies them.
void frmRideIn::Run(QWidget* runPage, frmRunRaceLogic& run)
{
    frmRideInLogic::Host host;
    host.AddAllGridEntry = [&run](int j) { run.AddAllGridEntry(j); };
    host.AddGridEntry = [&run](int i, int j) { run.AddGridEntry(i, j); };
    host.AddPerfGridEntry1 = [&run](int p, int j) { run.AddPerfGridEntry1(p, j); };
    // Captured by reference, because the callback is made before the dialog it needs as parent.
    // While the constructor runs, Form_Load included, it is still null, and a validation dialog
    // raised then would have no parent.
    frmRideIn* self = nullptr;
    host.ValidateUpdate = [&self](const ValidationResults& results, const QString& caption) { dlgValidateUpdate::Run(self, results, caption); };
    frmRideIn dialog(run.m_oSEvent(), host, runPage);
    self = &dialog;
    Ask::ExecDialog(dialog);
}

// Makes the widgets of both groups whatever the event is; ShowFields then shows the group the
// logic asks for. Nothing is connected here, so filling the widgets starts no action.
void frmRideIn::Build()
{
    grpBasic = Named(this, "grpBasic", new QGroupBox);
    fpSpread8 = Named(grpBasic, "fpSpread8", new Grid::Spread(grpBasic, 12, 0));
    fpSpread8->setMinimumWidth(Twips::ToPixels(9000));
    lblTRating = Named(grpBasic, "lblTRating", Caption(grpBasic, "Team Rating"));
    lblTeamRating = Named(grpBasic, "lblTeamRating", new QLabel);
    lblEventCap = Named(grpBasic, "lblEventCap", Caption(grpBasic, "Team Cap"));
    lblCap = Named(grpBasic, "lblCap", new QLabel);
    txtNoOfEntries = Named(grpBasic, "txtNoOfEntries", new QLineEdit);
    // Limits the length only: letters can still be typed, as the box has no validator.
    txtNoOfEntries->setMaxLength(3);
    lblGroup = Named(grpBasic, "lblGroup", Caption(grpBasic, "Group"));
    cbxGroup = Named(grpBasic, "cbxGroup", new QComboBox);
    lblPerf = Named(grpBasic, "lblPerf", Caption(grpBasic, "Perf"));
    cbxPerf = Named(grpBasic, "cbxPerf", new QComboBox);
    cmdAdd = Named(grpBasic, "cmdAdd", new QPushButton(QStringLiteral("Add &Entry")));
    QFont bold = cmdAdd->font();
    bold.setBold(true);
    cmdAdd->setFont(bold);
    auto* basic = new QGridLayout(grpBasic);
    basic->addWidget(fpSpread8, 0, 0, 1, 8);
    basic->addWidget(lblTRating, 1, 0);
    basic->addWidget(lblTeamRating, 1, 1);
    basic->addWidget(lblEventCap, 1, 2);
    basic->addWidget(lblCap, 1, 3);
    basic->addWidget(Named(grpBasic, "Label7", Caption(grpBasic, "# of entries")), 2, 0);
    basic->addWidget(txtNoOfEntries, 2, 1);
    basic->addWidget(lblGroup, 2, 2);
    basic->addWidget(cbxGroup, 2, 3);
    basic->addWidget(lblPerf, 2, 4);
    basic->addWidget(cbxPerf, 2, 5);
    basic->addWidget(cmdAdd, 2, 7, Qt::AlignRight);
    // Column 6 holds no widget below the grid and takes the spare width, which pushes the button
    // in column 7 to the right edge.
    basic->setColumnStretch(6, 1);
    cbxName = Picker(grpBasic, "cbxName", true, true);
    cbxHorse = Picker(grpBasic, "cbxHorse", true);
    cbxPosition = Picker(grpBasic, "cbxPosition", false);
    cbxTeam = Picker(grpBasic, "cbxTeam", false);

    grpRoping = Named(this, "grpRoping", new QGroupBox);
    auto* roping = new QGridLayout(grpRoping);
    QFont title = font();
    title.setPointSizeF(13.5);
    // Holds the addresses of the dialog's member pointers, so that one loop can make the widgets
    // for both ropers and assign them. The rows are filled by position and the names are all plain
    // strings, so two swapped names would compile unnoticed.
    struct Side {
        const char *title, *number, *picker, *rating, *pick, *draw, *draws, *amount, *paid, *paidText;
        QLineEdit** txtNumber;
        QComboBox** cbx;
        QLineEdit** txtRating;
        QLabel** lblPick;
        QLabel** lblDraw;
        QLineEdit** txtDraw;
        QLineEdit** txtAmt;
        QCheckBox** opt;
    };
    const Side sides[] = {
        {"Header", "txtHeaderNumber", "cbxHeader", "txtHeaderRating", "lblHeaderPick", "lblHeaderDraw", "txtHeaderDraw", "txtHeaderAmt",
         "optHeaderPaid", "Header Paid", &txtHeaderNumber, &cbxHeader, &txtHeaderRating, &lblHeaderPick, &lblHeaderDraw, &txtHeaderDraw,
         &txtHeaderAmt, &optHeaderPaid},
        {"Heeler", "txtHeelerNumber", "cbxHeeler", "txtHeelerRating", "lblHeelerPick", "lblHeelerDraw", "txtHeelerDraw", "txtHeelerAmt",
         "optHeelerPaid", "Heeler Paid", &txtHeelerNumber, &cbxHeeler, &txtHeelerRating, &lblHeelerPick, &lblHeelerDraw, &txtHeelerDraw,
         &txtHeelerAmt, &optHeelerPaid},
    };
    // Each side takes a caption column and a box column: Header 0 and 1, Heeler 2 and 3. After the
    // loop col is 4, where the captions of the right-hand block go.
    int col = 0;
    for (const Side& s : sides) {
        QLabel* heading = Caption(grpRoping, s.title);
        heading->setFont(title);
        heading->setAlignment(Qt::AlignCenter);
        roping->addWidget(heading, 0, col, 1, 2);
        *s.txtNumber = Named(grpRoping, s.number, new QLineEdit);
        *s.cbx = Named(grpRoping, s.picker, new OpeningCombo);
        (*s.cbx)->setEditable(true);
        (*s.cbx)->setInsertPolicy(QComboBox::NoInsert);
        *s.txtRating = Named(grpRoping, s.rating, new QLineEdit);
        *s.lblPick = Named(grpRoping, s.pick, new QLabel);
        *s.lblDraw = Named(grpRoping, s.draw, new QLabel);
        *s.txtDraw = Named(grpRoping, s.draws, new QLineEdit);
        *s.txtAmt = Named(grpRoping, s.amount, new QLineEdit);
        *s.opt = Named(grpRoping, s.paid, new QCheckBox(QString::fromLatin1(s.paidText)));
        // Copies the pointers as they are now, so it has to follow the assignments above.
        const std::pair<const char*, QWidget*> rows[] = {{"Member #", *s.txtNumber}, {"Contestant", *s.cbx}, {"Rating", *s.txtRating},
                                                         {"Pick Entries", *s.lblPick}, {"Draw Entries", *s.lblDraw},
                                                         {"# of Draws", *s.txtDraw}, {"Amount Due", *s.txtAmt}};
        // Row 0 has the heading. The seven pairs fill rows 1 to 7, and the paid box comes out in
        // row 8, level with the Add Entry button.
        int row = 1;
        for (const auto& [caption, w] : rows) {
            roping->addWidget(Caption(grpRoping, caption), row, col);
            roping->addWidget(w, row++, col + 1);
        }
        roping->addWidget(*s.opt, row, col + 1);
        col += 2;
    }
    fpDoubleSingle5 = Named(grpRoping, "fpDoubleSingle5", new QLineEdit);
    fpDoubleSingle6 = Named(grpRoping, "fpDoubleSingle6", new QLineEdit);
    txtTotRating = Named(grpRoping, "txtTotRating", new QLineEdit);
    // These two only show values: ShowFields fills them and TakeFields does not read them back.
    for (QLineEdit* shown : {fpDoubleSingle5, fpDoubleSingle6}) shown->setReadOnly(true);
    lblRoperGroup = Named(grpRoping, "lblRoperGroup", Caption(grpRoping, "Group"));
    cbxRoperGroup = Named(grpRoping, "cbxRoperGroup", new QComboBox);
    lblRoperPerf = Named(grpRoping, "lblRoperPerf", Caption(grpRoping, "Perf"));
    cbxRoperPerf = Named(grpRoping, "cbxRoperPerf", new QComboBox);
    cmdAddRoper = Named(grpRoping, "cmdAddRoper", new QPushButton(QStringLiteral("Add &Entry")));
    cmdAddRoper->setFont(bold);
    const std::pair<QWidget*, QWidget*> right[] = {{Caption(grpRoping, "Rating Cap"), fpDoubleSingle5},
                                                   {Caption(grpRoping, "Max Entries"), fpDoubleSingle6},
                                                   {Caption(grpRoping, "Team Rating"), txtTotRating},
                                                   {lblRoperGroup, cbxRoperGroup},
                                                   {lblRoperPerf, cbxRoperPerf}};
    int row = 1;
    for (const auto& [caption, w] : right) {
        roping->addWidget(caption, row, col);
        roping->addWidget(w, row++, col + 1);
    }
    roping->addWidget(cmdAddRoper, 8, col + 1, Qt::AlignRight);

    // Has to wait until here, as the loop above makes cbxHeader and cbxHeeler.
    for (QComboBox* box : {cbxName, cbxHeader, cbxHeeler}) MemberColumns(box);
    cmdClose = Named(this, "cmdClose", new QPushButton(QStringLiteral("Close")));
    auto* page = new QVBoxLayout(this);
    page->addWidget(grpBasic);
    page->addWidget(grpRoping);
    page->addWidget(cmdClose, 0, Qt::AlignHCenter);
    // Ties the window to its size hint, so the dialog grows or shrinks by itself when ShowFields
    // shows or hides a group.
    page->setSizeConstraint(QLayout::SetFixedSize);
}

// The frame around an action: the widgets are read first so that the logic sees what has just been
// typed, and written last so that its changes appear.
void frmRideIn::Act(const QString& where, const std::function<void()>& action)
{
    // A count, not a flag, because one action can lead into another: hiding a focused roper
    // picker, for instance, raises its focus-out handler. The inner call then brings the count
    // from 2 back to 1 and the outer one still counts as running.
    ++m_acting;
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
    --m_acting;
}

// Runs through Act like a click, so the widgets show the cleared state straight away.
void frmRideIn::ClearEvent()
{
    Act(QStringLiteral("frmRideIn.ClearEvent"), [this] { m_logic->ClearEvent(); });
}

// The lambdas refer to the logic object itself, so m_logic must not be replaced once this has run.
void frmRideIn::Connect()
{
    frmRideInLogic& logic = *m_logic;
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAdd, &QPushButton::clicked, this, [this, &logic] { Act(QStringLiteral("frmRideIn.cmdAdd_Click"), [&logic] { logic.cmdAdd_Click(); }); });
    connect(cmdAddRoper, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmRideIn.cmdAddRoper_Click"), [&logic] { logic.cmdAddRoper_Click(); }); });
    connect(fpSpread8, &Grid::Spread::Click, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmRideIn.fpSpread8_Click"), [&logic, col, row] { logic.fpSpread8_Click(col, row); });
    });
    // Connected through activated, which Qt emits for a user's choice and not for a change made by
    // code, so ShowFields can set a picker without starting its click handler.
    const std::pair<QComboBox*, void (frmRideInLogic::*)()> clicks[] = {{cbxName, &frmRideInLogic::cbxName_Click},
                                                                        {cbxHorse, &frmRideInLogic::cbxHorse_Click},
                                                                        {cbxPosition, &frmRideInLogic::cbxPosition_Click},
                                                                        {cbxTeam, &frmRideInLogic::cbxTeam_Click}};
    const std::pair<QComboBox*, void (frmRideInLogic::*)()> roperClicks[] = {{cbxHeader, &frmRideInLogic::cbxHeader_Click},
                                                                             {cbxHeeler, &frmRideInLogic::cbxHeeler_Click}};
    for (QComboBox* box : {cbxName, cbxHeader, cbxHeeler}) {
        const QString where = QStringLiteral("frmRideIn.") + box->objectName() + QStringLiteral("_DropDown");
        // An opening during an action is ignored: a nested Act would read half-updated widgets
        // back into the fields.
        OnOpening(box, [this, &logic, where] {
            if (m_acting == 0) Act(where, [&logic] { logic.MemberPicker_DropDown(); });
        });
    }
    for (const auto& [box, click] : roperClicks) {
        const QString where = QStringLiteral("frmRideIn.") + box->objectName() + QStringLiteral("_Click");
        // The method pointer is copied into the lambda, since the table it comes from is local and
        // gone when the signal arrives.
        connect(box, &QComboBox::activated, this, [this, &logic, where, click = click] { Act(where, [&logic, click] { (logic.*click)(); }); });
    }
    const std::pair<QLineEdit*, QLineEdit*> roperBoxes[] = {{txtHeaderNumber, txtHeaderRating}, {txtHeelerNumber, txtHeelerRating}};
    // Side 0 is the header and side 1 the heeler, the same numbers the logic's roper methods
    // receive.
    for (int side = 0; side < 2; ++side) {
        QLineEdit* number = roperBoxes[side].first;
        connect(number, &QLineEdit::editingFinished, this, [this, &logic, number, side] {
            // Read and cleared before the action runs. editingFinished comes on Enter and again
            // when the box loses the focus; the second time edited is false unless something was
            // typed in between.
            const bool edited = number->isModified();
            number->setModified(false);
            Act(QStringLiteral("frmRideIn.") + number->objectName() + QStringLiteral("_LostFocus"),
                [&logic, side, edited] { logic.RoperNumberLeft(side, edited); });
        });
        QLineEdit* rating = roperBoxes[side].second;
        // Typed only: the pick's own fill of the box stores nothing.
        connect(rating, &QLineEdit::textEdited, this, [this, &logic, rating, side] {
            Act(QStringLiteral("frmRideIn.") + rating->objectName() + QStringLiteral("_Change"),
                [&logic, side] { ScreenErrors::Report(logic.RoperRatingTyped(side)); });
        });
    }
    // The roper pickers sit in the layout, so leaving them is all that has to be watched; the four
    // grid pickers get the fuller filter below.
    for (QComboBox* box : {cbxHeader, cbxHeeler}) {
        box->installEventFilter(new FunctionFilter(this, [this, box](QObject* object, QEvent* event) {
            if (object != box || event->type() != QEvent::FocusOut) return false;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // An opening list or a switch to another window takes the focus too, but the user has
            // not left the field then.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
            LeavePicker(box, reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
            // The event goes on to the box, which still has to handle its own loss of focus.
            return false;
        }));
    }
    // One filter serves four pickers. An event may come from the box, its list or its line edit,
    // so the loop finds the picker it belongs to. cbxPosition and cbxTeam are not editable and
    // have no line edit, hence the null test.
    auto* filter = new FunctionFilter(this, [this](QObject* object, QEvent* event) {
        for (QComboBox* box : {cbxName, cbxHorse, cbxPosition, cbxTeam})
            if (object == box || object == box->view() || (box->lineEdit() && object == box->lineEdit()))
                return PickerEvent(box, object, event);
        return false;
    });
    for (const auto& [box, click] : clicks) {
        const QString where = QStringLiteral("frmRideIn.") + box->objectName() + QStringLiteral("_Click");
        connect(box, &QComboBox::activated, this, [this, &logic, where, click = click] { Act(where, [&logic, click] { (logic.*click)(); }); });
        box->installEventFilter(filter);
        box->view()->installEventFilter(filter);
        if (box->lineEdit()) box->lineEdit()->installEventFilter(filter);
    }
}

// Passes m_placing along, which is true while PlacePicker is moving the boxes, and gives
// LeavePicker as the step to take when a picker is left.
bool frmRideIn::PickerEvent(QComboBox* box, QObject* watched, QEvent* event)
{
    return EntryPanelPickers::PickerEvent(box, watched, event, m_placing, true, [this, box](bool tabDown) { LeavePicker(box, tabDown); });
}

void frmRideIn::LeavePicker(QComboBox* box, bool tabDown)
{
    frmRideInLogic& logic = *m_logic;
    // The last branch takes whatever is not named before it, so a further picker needs its own
    // line or it would be handled as cbxTeam.
    void (frmRideInLogic::*leave)(bool) = box == cbxName       ? &frmRideInLogic::cbxName_LostFocus
                                        : box == cbxHorse      ? &frmRideInLogic::cbxHorse_LostFocus
                                        : box == cbxPosition   ? &frmRideInLogic::cbxPosition_LostFocus
                                        : box == cbxHeader     ? &frmRideInLogic::cbxHeader_LostFocus
                                        : box == cbxHeeler     ? &frmRideInLogic::cbxHeeler_LostFocus
                                                               : &frmRideInLogic::cbxTeam_LostFocus;
    Act(QStringLiteral("frmRideIn.") + box->objectName() + QStringLiteral("_LostFocus"),
        [&logic, leave, tabDown] { (logic.*leave)(tabDown); });
}

// Reads what the user can type, pick or tick. Labels and the read-only boxes are left out, as
// their values come from the logic.
void frmRideIn::TakeFields()
{
    RideInFields& f = m_logic->fields;
    f.txtNoOfEntries = txtNoOfEntries->text();
    for (auto [box, choice] : {std::pair{cbxName, &f.cbxName}, {cbxHorse, &f.cbxHorse}, {cbxPosition, &f.cbxPosition}, {cbxTeam, &f.cbxTeam},
                               {cbxGroup, &f.cbxGroup}, {cbxPerf, &f.cbxPerf}, {cbxRoperGroup, &f.cbxRoperGroup},
                               {cbxRoperPerf, &f.cbxRoperPerf}, {cbxHeader, &f.cbxHeader}, {cbxHeeler, &f.cbxHeeler}})
        ChoiceWidgets::Take(*box, *choice);
    // Taken besides the choice, because an editable picker may hold text that matches no row of
    // its list.
    f.cbxNameText = cbxName->currentText();
    f.cbxHorseText = cbxHorse->currentText();
    f.cbxHeaderText = cbxHeader->currentText();
    f.cbxHeelerText = cbxHeeler->currentText();
    f.txtHeaderNumber = txtHeaderNumber->text();
    f.txtHeelerNumber = txtHeelerNumber->text();
    f.txtHeaderRating = txtHeaderRating->text();
    f.txtHeelerRating = txtHeelerRating->text();
    f.txtHeaderDraw = txtHeaderDraw->text();
    f.txtHeelerDraw = txtHeelerDraw->text();
    f.txtHeaderAmt = txtHeaderAmt->text();
    f.txtHeelerAmt = txtHeelerAmt->text();
    f.optHeaderPaid = optHeaderPaid->isChecked();
    f.optHeelerPaid = optHeelerPaid->isChecked();
}

// Writes the fields to the widgets without setting off the handlers: setText does not emit
// textEdited, and picks set by code do not emit activated. The order counts in two places: picker
// texts follow the choices, and placing the pickers comes last.
void frmRideIn::ShowFields()
{
    const RideInFields& f = m_logic->fields;
    grpBasic->setVisible(f.grpBasicVisible);
    grpRoping->setVisible(f.grpRopingVisible);
    // Set before PlacePicker runs, which works from the grid and its cells.
    fpSpread8->setFixedHeight(Twips::ToPixels(m_logic->GridHeight()));
    SetText(lblTeamRating, f.lblTeamRating);
    // Starts from the label's own palette, so only the text colour changes.
    QPalette palette = lblTeamRating->palette();
    palette.setColor(QPalette::WindowText, Grid::ToQColor(f.lblTeamRatingForeColor));
    lblTeamRating->setPalette(palette);
    SetText(lblCap, f.lblCap);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTRating, lblEventCap, lblTeamRating, lblCap}) w->setEnabled(f.capsEnabled);
    SetText(txtNoOfEntries, f.txtNoOfEntries);
    for (QWidget* w : std::initializer_list<QWidget*>{lblGroup, cbxGroup, lblRoperGroup, cbxRoperGroup}) w->setVisible(f.groupVisible);
    for (QWidget* w : std::initializer_list<QWidget*>{lblPerf, cbxPerf, lblRoperPerf, cbxRoperPerf}) w->setVisible(f.perfVisible);
    cmdAdd->setVisible(f.cmdAddVisible);
    for (auto [box, choice] : {std::pair{cbxName, &f.cbxName}, {cbxHorse, &f.cbxHorse}, {cbxPosition, &f.cbxPosition}, {cbxTeam, &f.cbxTeam},
                               {cbxGroup, &f.cbxGroup}, {cbxPerf, &f.cbxPerf}, {cbxRoperGroup, &f.cbxRoperGroup},
                               {cbxRoperPerf, &f.cbxRoperPerf}, {cbxHeader, &f.cbxHeader}, {cbxHeeler, &f.cbxHeeler}})
        ChoiceWidgets::Show(*box, *choice);
    // After the choices, since showing a choice can change the text in the box; what the user
    // typed has to win.
    for (auto [box, text] :
         {std::pair{cbxName, &f.cbxNameText}, {cbxHorse, &f.cbxHorseText}, {cbxHeader, &f.cbxHeaderText}, {cbxHeeler, &f.cbxHeelerText}}) {
        if (box->currentText() == *text) continue;
        // Holds back the box's own signals while code changes its text, so the change does not
        // pass for typing.
        const QSignalBlocker blocker(box);
        box->setEditText(*text);
    }
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {txtHeaderNumber, &f.txtHeaderNumber}, {txtHeelerNumber, &f.txtHeelerNumber}, {txtHeaderRating, &f.txtHeaderRating},
        {txtHeelerRating, &f.txtHeelerRating}, {txtHeaderDraw, &f.txtHeaderDraw},     {txtHeelerDraw, &f.txtHeelerDraw},
        {txtHeaderAmt, &f.txtHeaderAmt},       {txtHeelerAmt, &f.txtHeelerAmt},       {fpDoubleSingle5, &f.fpDoubleSingle5},
        {fpDoubleSingle6, &f.fpDoubleSingle6}, {txtTotRating, &f.txtTotRating}};
    for (const auto& [box, text] : boxes) SetText(box, *text);
    const std::pair<QLabel*, const QString*> labels[] = {{lblHeaderPick, &f.lblHeaderPick},
                                                         {lblHeelerPick, &f.lblHeelerPick},
                                                         {lblHeaderDraw, &f.lblHeaderDraw},
                                                         {lblHeelerDraw, &f.lblHeelerDraw}};
    for (const auto& [label, text] : labels) SetText(label, *text);
    // Nothing is connected to the two check boxes; their state is read by TakeFields at the next
    // action.
    optHeaderPaid->setChecked(f.optHeaderPaid);
    optHeelerPaid->setChecked(f.optHeelerPaid);
    // Only when the editor has moved to another step: placing at each refresh would disturb a
    // picker the user is working in.
    if (m_placedStep != m_logic->Editor().step) PlacePicker();
}

void frmRideIn::PlacePicker()
{
    const LineEditor& editor = m_logic->Editor();
    // Noted before the boxes move: if placing them leads to another ShowFields, that one finds the
    // step already placed and does not start over.
    m_placedStep = editor.step;
    // Tells PickerEvent that the events arriving now come from the move. It is cleared right after
    // Place, so later ones count as the user's.
    m_placing = true;
    EntryPanelPickers::Place(editor, {cbxName, cbxHorse, cbxPosition, cbxTeam}, *fpSpread8, cmdAdd,
                             {.scrollToCell = true, .inset = false, .keepPopupInside = false});
    m_placing = false;
}
