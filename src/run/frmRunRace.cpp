/*
 * Connects the run page's widgets to frmRunRaceLogic, which holds the behaviour and keeps the
 * screen's values in its fields. A signal or key goes through Act: the inputs are copied into the
 * fields, the logic's handler runs, and the fields are shown again. The logic fills the sheets
 * directly, while labels, boxes, tree and visibility reach the screen through ShowFields. In the
 * other direction the logic calls the page through the Host functions, for dialogs and for
 * repainting during long work. The announcer view is a separate window that shows its own part of
 * the same fields while F10 is held.
 */
#include "run/frmRunRace.h"

#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "core/Twips.h"
#include "entry/dlgCarryOverList.h"
#include "platform/ChoiceWidgets.h"
#include "platform/WidgetTexts.h"
#include "platform/grid/Spread.h"
#include "results/frmResultsView.h"
#include "run/frmEventJudge.h"
#include "run/frmRideIn.h"
#include "run/frmRunRaceView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kInputTop = 4955; // the highest top the input column's first field takes
// The key leads from a clicked tree item back to the logic's node; item positions are not used for
// that.
constexpr int kKeyRole = Qt::UserRole, kPictureRole = Qt::UserRole + 1;

// Maps a node's picture number to a standard icon: 4 an open folder, 5 a file, and other numbers a
// closed folder.
QIcon Picture(int picture)
{
    const QStyle* style = QApplication::style();
    switch (picture) {
    case 4: return style->standardIcon(QStyle::SP_DirOpenIcon);
    case 5: return style->standardIcon(QStyle::SP_FileIcon);
    default: return style->standardIcon(QStyle::SP_DirClosedIcon);
    }
}

} // namespace

// The order matters: the logic takes references to the sheets, so the controls are built first,
// and Connect needs the logic. The Host lambdas use m_logic when called, not when made, so they
// can be set up before it exists.
frmRunRace::frmRunRace(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("frmRunRace"));
    m_c = frmRunRaceControls::Build(this);
    m_view = new frmRunRaceView(this); // loaded with the page, hidden, closed with it
    m_view->hide();
    frmRunRaceLogic::Host host;
    // Processing events lets clicks and keys arrive in the middle of a load. ShowFields comes
    // first so that the buttons are already disabled by the Loading flag when they do.
    host.Yield = [this] {
        ShowFields();
        QCoreApplication::processEvents();
    };
    // Repaints the working label at once without processing events, so no user action can cut in
    // here.
    host.Paint = [this] {
        ShowFields();
        m_c.lblWorking->repaint();
    };
    host.ShowCarryOvers = [this](const std::vector<CarryOverListItem>& items) { dlgCarryOverList::Run(this, items); };
    host.OpenRideIn = [this] { frmRideIn::Run(this, *m_logic); };
    host.OpenResultsView = OpenRunResultsView;
    host.OpenJudges = [this](const frmRunRaceLogic::JudgesFor& j) {
        return frmEventJudge::Run(this, j.raceId, j.eventId, j.eventDrawId, j.format, j.discard, j.judges);
    };
    // What the logic hands over here runs through Act like a click, so typed text is taken first
    // and the result is shown afterwards.
    host.OnComm = [this](const std::function<void()>& handle) { Act(QStringLiteral("frmRunRace.MSComm1_OnComm"), handle); };
    m_logic = std::make_unique<frmRunRaceLogic>(frmRunRaceLogic::Sheets{*m_c.fpSpread10, m_c.fpRank->Sheet(), m_c.vaspread2->Sheet()}, host);
    Connect();
    // Installed on the application, because a filter on the page itself would not see keys sent to
    // the controls inside it.
    qApp->installEventFilter(this);
    // Run without Act: TakeFields would first copy the still unfilled widgets over the logic's
    // starting values.
    ScreenErrors::Run(QStringLiteral("frmRunRace.Form_Load"), [this] { m_logic->Form_Load(); });
    ShowFields();
}

// The filter goes before the logic and the child widgets are destroyed, since eventFilter reads
// both.
frmRunRace::~frmRunRace() { qApp->removeEventFilter(this); }

void frmRunRace::Form_Activate()
{
    Shell::SetHeaderTitle(QStringLiteral("Run Event"));
    Act(QStringLiteral("frmRunRace.Form_Activate"), [this] { m_logic->Form_Activate(); });
}

// The announcer is a window of its own and would otherwise stay on screen after the page is left.
void frmRunRace::Form_Unload() { HideAnnouncer(); }

// Ties the widgets' signals to the logic's handlers, each through Act with the place name used for
// error reports. Must run once, after m_logic is made; a second call would run the handlers twice.
void frmRunRace::Connect()
{
    frmRunRaceLogic& logic = *m_logic;
    // activated comes from the user's choice alone, so ShowFields can set the combo box without
    // starting this handler.
    connect(m_c.cbxRace, &QComboBox::activated, this,
            [this, &logic] { Act(QStringLiteral("frmRunRace.cbxRace_Click"), [&logic] { logic.cbxRace_Click(); }); });
    connect(m_c.TreeView1, &QTreeWidget::itemClicked, this, [this, &logic](QTreeWidgetItem* item) {
        // The key is copied out before Act, because the handler's refresh may rebuild the tree and
        // delete the item.
        const QString key = item->data(0, kKeyRole).toString();
        Act(QStringLiteral("frmRunRace.TreeView1_NodeClick"), [this, &logic, key] {
            const Grid::Spread::HeldReDraw held(*m_c.fpSpread10); // the sheets are filled in place
            ScreenErrors::Report(logic.TreeView1_NodeClick(key));
        });
    });
    connect(m_c.TreeView1, &QTreeWidget::itemExpanded, this, [this, &logic](QTreeWidgetItem* item) {
        const QString key = item->data(0, kKeyRole).toString();
        Act(QStringLiteral("frmRunRace.TreeView1_Expand"), [&logic, key] { logic.TreeView1_Expand(key); });
    });
    connect(m_c.TreeView1, &QTreeWidget::itemCollapsed, this, [this, &logic](QTreeWidgetItem* item) {
        const QString key = item->data(0, kKeyRole).toString();
        Act(QStringLiteral("frmRunRace.TreeView1_Collapse"), [&logic, key] { logic.TreeView1_Collapse(key); });
    });
    connect(m_c.fpSpread10, &Grid::Spread::SheetChanged, this, [this, &logic](int oldSheet, int newSheet) {
        Act(QStringLiteral("frmRunRace.fpSpread10_SheetChanged"), [this, &logic, oldSheet, newSheet] {
            const Grid::Spread::HeldReDraw held(*m_c.fpSpread10); // "Perfs" may be filled at its first showing
            ScreenErrors::Report(logic.fpSpread10_SheetChanged(oldSheet, newSheet));
        });
    });
    connect(m_c.fpSpread10, &Grid::Spread::DblClick, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmRunRace.fpSpread10_DblClick"), [&logic, col, row] { logic.fpSpread10_DblClick(col, row); });
    });
    connect(m_c.fpSpread10, &Grid::Spread::Click, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmRunRace.fpSpread10_Click"), [&logic, col, row] { logic.fpSpread10_Click(col, row); });
    });
    connect(m_c.fpSpread10, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        Act(QStringLiteral("frmRunRace.fpSpread10_EditMode"),
            [&logic, col, row, mode, changeMade] { logic.fpSpread10_EditMode(col, row, mode, changeMade); });
    });
    // textEdited is not sent when the program sets the text, so showing the fields cannot set off
    // the change handlers.
    connect(m_c.txtTimerTime, &QLineEdit::textEdited, this, [this, &logic] {
        Act(QStringLiteral("frmRunRace.txtTimerTime_Change"), [&logic] { logic.txtTimerTime_Change(); });
    });
    connect(m_c.txtPenaltyTime, &QLineEdit::textEdited, this, [this, &logic] {
        Act(QStringLiteral("frmRunRace.txtPenaltyTime_Change"), [&logic] { logic.txtPenaltyTime_Change(); });
    });
    // Sent on Enter as well as on leaving the box, so the handler can run while the focus is still
    // there.
    connect(m_c.lblCutoffPos, &QLineEdit::editingFinished, this, [this, &logic] {
        Act(QStringLiteral("frmRunRace.lblCutoffPos_LostFocus"), [&logic] { logic.lblCutoffPos_LostFocus(); });
    });
    // Two tables are needed because the handlers here return an ActionResult and those below
    // return nothing. The result is not used by the click.
    const std::pair<QPushButton*, ActionResult (frmRunRaceLogic::*)()> runButtons[] = {
        {m_c.cmdRunOk, &frmRunRaceLogic::cmdRunOk_Click},
        {m_c.cmdRunNoTime, &frmRunRaceLogic::cmdRunNoTime_Click},
        {m_c.cmdRecalc, &frmRunRaceLogic::cmdRecalc_Click},
        {m_c.cmdJudge, &frmRunRaceLogic::cmdJudge_Click},
        {m_c.cmdExcel, &frmRunRaceLogic::cmdExcel_Click}};
    // Button and handler pointer are captured by value, as the connections outlive this local
    // table. An object name of cmdRunOk gives the place "frmRunRace.cmdRunOk_Click".
    for (const auto& [button, action] : runButtons)
        connect(button, &QPushButton::clicked, this, [this, &logic, button, action] {
            Act(QStringLiteral("frmRunRace.") + button->objectName() + QStringLiteral("_Click"), [&logic, action] { (logic.*action)(); });
        });
    const std::pair<QPushButton*, void (frmRunRaceLogic::*)()> buttons[] = {
        {m_c.cmdNextUp, &frmRunRaceLogic::cmdNextUp_Click},
        {m_c.cmdRideIn, &frmRunRaceLogic::cmdRideIn_Click},
        {m_c.cmdViewResults, &frmRunRaceLogic::cmdViewResults_Click},
        {m_c.cmdPenGo, &frmRunRaceLogic::cmdPenGo_Click},
        {m_c.cmdManualPush, &frmRunRaceLogic::cmdManualPush_Click},
        {m_c.cmdPrintRun, &frmRunRaceLogic::cmdPrintRun_Click}};
    for (const auto& [button, action] : buttons)
        connect(button, &QPushButton::clicked, this, [this, &logic, button, action] {
            Act(QStringLiteral("frmRunRace.") + button->objectName() + QStringLiteral("_Click"), [&logic, action] { (logic.*action)(); });
        });
    // When the view calls this, the page's window becomes active again and takes the keyboard, so
    // its function keys work.
    m_view->Released = [this] {
        activateWindow();
        setFocus();
    };
}

// Sees the events of the whole application. Returning true swallows an event, false lets it go on
// to its widget.
bool frmRunRace::eventFilter(QObject* watched, QEvent* event)
{
    // An input field entered has its whole text selected, so typing replaces it.
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the next turn of the event loop, because the mouse press that
        // gives the focus would place the cursor afterwards and undo it. With the field as
        // context, the call is dropped if the field is gone by then.
        for (QLineEdit* field : {m_c.txtNoPenned, m_c.txtTimerTime, m_c.txtPenaltyTime})
            if (watched == field) QTimer::singleShot(0, field, [field] { field->selectAll(); });
        return false;
    }
    // The page sees its keys before the focused control.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys for other pages, for dialogs and for the announcer pass through. isAncestorOf counts
    // only widgets in the same window, so a dialog opened over the page keeps its own F2 or Enter.
    if (!widget || (widget != this && !isAncestorOf(widget)) || widget == m_view || m_view->isAncestorOf(widget)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        // F10 let go before the announcer took the focus.
        if (key->key() != Qt::Key_F10 || key->isAutoRepeat()) return false;
        HideAnnouncer();
        return true;
    }
    // Enter in an input field moves the focus on; it saves nothing.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (widget == m_c.txtNoPenned || widget == m_c.txtTimerTime || widget == m_c.txtPenaltyTime)) {
        const QString name = widget->objectName();
        Act(QStringLiteral("frmRunRace.") + name + QStringLiteral("_KeyPress"), [this, name] { m_logic->EnterKey(name); });
        return true;
    }
    // Set by the F2 to F4 cases; the other cases return, so it is not null after the switch.
    QPushButton* button = nullptr;
    switch (key->key()) {
    case Qt::Key_F2: button = m_c.cmdRunNoTime; break;
    case Qt::Key_F3: button = m_c.cmdRunOk; break;
    case Qt::Key_F4: button = m_c.cmdNextUp; break;
    case Qt::Key_F10:
        // Repeats of a held F10 are swallowed without showing the announcer again.
        if (!key->isAutoRepeat()) ShowAnnouncer();
        return true;
    default: return false;
    }
    // click() ignores a disabled button but not a hidden one, hence the visibility test. The key
    // is used up even when the button cannot be pressed, so it does not reach the focused control.
    if (button->isVisible() && button->isEnabled()) button->click();
    return true;
}

void frmRunRace::ShowAnnouncer()
{
    // Header + 200 and menu + 4500 twips: the page itself stands at the header and the menu.
    m_view->move(mapToGlobal(QPoint(Twips::ToPixels(4500), Twips::ToPixels(200))));
    m_view->show();
    m_view->raise();
    // Once the announcer has the focus, the filter above leaves its keys alone, including the
    // release of F10.
    m_view->activateWindow();
    m_view->setFocus();
}

// Reached from unloading, from F10 and from the logic's hide request, so it may be called when the
// view is already hidden.
void frmRunRace::HideAnnouncer()
{
    if (m_view->isVisible()) m_view->hide();
}

// The frame around the user's actions. Taking the fields first lets the handler work on what is on
// the screen; showing them afterwards makes its changes visible. A handler that changes an input
// must therefore set the field, since text set on the widget alone would be overwritten.
void frmRunRace::Act(const QString& where, const std::function<void()>& action)
{
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
}

// Reads back just what the user can change and the logic needs. A new input control must be added
// here, or ShowFields will put the old value back over what was typed.
void frmRunRace::TakeFields()
{
    RunFields& f = m_logic->fields;
    ChoiceWidgets::Take(*m_c.cbxRace, f.cbxRace);
    f.activeSheet = m_c.fpSpread10->ActiveSheet();
    f.optAutoRank = m_c.optAutoRank->isChecked();
    f.txtTimerTime = m_c.txtTimerTime->text();
    f.txtPenaltyTime = m_c.txtPenaltyTime->text();
    f.txtNoPenned = m_c.txtNoPenned->text();
    f.lblCutoffPos = m_c.lblCutoffPos->text();
}

// Brings the tree in line with the fields by the smallest change: the same nodes get new icons and
// expansion in place, and only other keys or texts rebuild it. Opening a node therefore does not
// throw away the items or the scroll position.
void frmRunRace::ShowTree()
{
    const RunFields& f = m_logic->fields;
    // setExpanded and setCurrentItem would otherwise send signals whose handlers go through Act
    // and back into this method.
    const QSignalBlocker block(m_c.TreeView1);
    if (f.TreeView1 != m_shownTree) {
        // The sizes are compared first because this form of std::equal reads as many nodes from
        // the second list as the first one has.
        const bool sameNodes = f.TreeView1.size() == m_shownTree.size() &&
                               std::equal(f.TreeView1.begin(), f.TreeView1.end(), m_shownTree.begin(),
                                          [](const RunTreeNode& a, const RunTreeNode& b) { return a.key == b.key && a.text == b.text; });
        if (!sameNodes) {
            m_c.TreeView1->clear();
            QHash<QString, QTreeWidgetItem*> items;
            for (const RunTreeNode& node : f.TreeView1) {
                // A parent must stand before its children in the list. A node whose parent is
                // empty or not yet known goes to the top level.
                QTreeWidgetItem* parent = items.value(node.parent);
                auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_c.TreeView1);
                item->setText(0, node.text);
                item->setData(0, kKeyRole, node.key);
                items.insert(node.key, item);
            }
        }
        // The iterator walks depth first, so the nodes must be listed that way: A, A1, A2, B. In
        // the order A, B, A1, the icon of B would land on the item of A1.
        QTreeWidgetItemIterator it(m_c.TreeView1);
        for (const RunTreeNode& node : f.TreeView1) {
            QTreeWidgetItem* item = *it++;
            item->setIcon(0, Picture(node.picture));
            item->setData(0, kPictureRole, node.picture);
            if (item->isExpanded() != node.expanded) item->setExpanded(node.expanded);
        }
        m_shownTree = f.TreeView1;
    }
    // Checked even when the nodes are unchanged, since the selection can change alone. It scrolls
    // only when the current item differs, so an ordinary refresh does not move the view.
    for (QTreeWidgetItemIterator it(m_c.TreeView1); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == f.TreeView1Selected && m_c.TreeView1->currentItem() != *it) {
            m_c.TreeView1->setCurrentItem(*it);
            m_c.TreeView1->scrollToItem(*it);
        }
}

// Places the input column from the logic's positions, given in twips, with the column starting at
// kInputTop. A top of 5355 puts the field 400 twips down and its caption 50 lower, at 450, before
// conversion to pixels.
void frmRunRace::PlaceInputColumn()
{
    const RunFields& f = m_logic->fields;
    auto place = [](QWidget* caption, QWidget* field, int top, int captionLeft, int fieldLeft) {
        const int y = Twips::ToPixels(top - kInputTop);
        caption->move(Twips::ToPixels(captionLeft), Twips::ToPixels(top + 50 - kInputTop));
        field->move(Twips::ToPixels(fieldLeft), y);
    };
    place(m_c.lblTime, m_c.txtTimerTime, f.txtTimerTimeTop, f.lblTimeLeft, f.txtTimerTimeLeft);
    // Time and score captions share one place; the two visibility flags below decide which is
    // seen.
    m_c.lblScore->move(m_c.lblTime->pos());
    place(m_c.lblPenned, m_c.txtNoPenned, f.txtNoPennedTop, 0, 1100);
    place(m_c.lblPenaltyA, m_c.txtPenaltyTime, f.txtPenaltyTimeTop, 0, 1100);
    place(m_c.lblHandicapCaption, m_c.lblHandicap, f.lblHandicapTop, 0, 1100);
    place(m_c.lblFT, m_c.lblFinalTime, f.lblFinalTimeTop, 0, 1100);
    m_c.lblTime->setVisible(f.lblTimeVisible);
    m_c.lblScore->setVisible(f.lblScoreVisible);
    m_c.lblPenned->setVisible(f.txtNoPennedVisible);
    m_c.txtNoPenned->setVisible(f.txtNoPennedVisible);
    m_c.lblHandicapCaption->setVisible(f.lblHandicapVisible);
    m_c.lblHandicap->setVisible(f.lblHandicapVisible);
}

// Writes the logic's fields to the widgets. It also runs during a load through Yield and Paint, so
// the fields must be fit to show at those moments.
void frmRunRace::ShowFields()
{
    const RunFields& f = m_logic->fields;
    ChoiceWidgets::Show(*m_c.cbxRace, f.cbxRace);
    ShowTree();
    const std::pair<QLabel*, const QString*> labels[] = {
        {m_c.lblDate, &f.lblDate},           {m_c.lblFormat, &f.lblFormat},         {m_c.lblNoOfContest, &f.lblNoOfContest},
        {m_c.lblRake, &f.lblRake},           {m_c.lblRakeA, &f.lblRakeA},           {m_c.lblCap, &f.lblCap},
        {m_c.lblNoOfJudges, &f.lblNoOfJudges}, {m_c.lblJudgeFormat, &f.lblJudgeFormat}, {m_c.lblJudgeDiscard, &f.lblJudgeDiscard},
        {m_c.lblEventName, &f.lblEventName}, {m_c.lblDrawNumber, &f.lblDrawNumber}, {m_c.lblLeadStatus, &f.lblLeadStatus},
        {m_c.lblBio, &f.lblBio},             {m_c.lblTimeStatus, &f.lblTimeStatus}, {m_c.lblTimeToFirst, &f.lblTimeToFirst},
        {m_c.lblHandicap, &f.lblHandicap},   {m_c.lblFinalTime, &f.lblFinalTime},   {m_c.lblWorking, &f.lblWorking},
        {m_c.lblTimeToBeat, &f.lblTimeToBeat}, {m_c.lblCutoffTime, &f.lblCutoffTime},
        {m_c.lblCutoffPen, &f.lblCutoffPen}, {m_c.lblCutoffNeeded, &f.lblCutoffNeeded}};
    for (const auto& [label, text] : labels) WidgetTexts::Set(label, *text);
    WidgetTexts::Set(m_c.txtTimerTime, f.txtTimerTime);
    WidgetTexts::Set(m_c.txtPenaltyTime, f.txtPenaltyTime);
    WidgetTexts::Set(m_c.txtNoPenned, f.txtNoPenned);
    WidgetTexts::Set(m_c.lblCutoffPos, f.lblCutoffPos);
    WidgetTexts::Set(m_c.txtPerfName, f.txtPerfName);
    WidgetTexts::SetItems(m_c.lstName, f.lstName);
    WidgetTexts::SetItems(m_c.lstStock, f.lstStock);
    m_c.lblAudit->setVisible(f.lblAuditVisible);
    m_c.lblJudge->setVisible(f.lblJudgeVisible);
    m_c.lblNoOfJudges->setVisible(f.lblJudgeVisible);
    m_c.lblStock->setVisible(f.lstStockVisible);
    m_c.lstStock->setVisible(f.lstStockVisible);
    m_c.cmdJudge->setVisible(f.cmdJudgeVisible);
    m_c.fpRank->Sheet().SetColHidden(4, !f.fpRankPenVisible);
    if (m_c.optAutoRank->isChecked() != f.optAutoRank) m_c.optAutoRank->setChecked(f.optAutoRank);
    PlaceInputColumn();
    // The grid and the working label share a stack, where one of them is seen at a time.
    QWidget* shown = f.fpSpread10Visible ? static_cast<QWidget*>(m_c.fpSpread10) : m_c.lblWorking;
    if (m_c.gridArea->currentWidget() != shown) m_c.gridArea->setCurrentWidget(shown);
    // A sheet number beyond the present count is passed over; the sheet shown then stays.
    if (m_c.fpSpread10->ActiveSheet() != f.activeSheet && f.activeSheet <= m_c.fpSpread10->SheetCount())
        m_c.fpSpread10->SetActiveSheet(f.activeSheet);
    // While a load yields, nothing may start another.
    for (QWidget* w : std::initializer_list<QWidget*>{m_c.TreeView1, m_c.cbxRace, m_c.cmdRideIn, m_c.cmdRecalc, m_c.cmdPrintRun,
                                                      m_c.cmdExcel, m_c.cmdManualPush, m_c.cmdJudge, m_c.cmdRunNoTime,
                                                      m_c.cmdRunOk, m_c.cmdNextUp, m_c.cmdViewResults, m_c.cmdPenGo})
        w->setEnabled(!f.Loading);
    ShowAnnouncerFields();
    // A top row above 0 is a single request. It is reset once done, or each later refresh would
    // pull the user's scrolling back; the rank list below works the same way.
    if (f.fpSpread10TopRow > 0) {
        m_c.fpSpread10->ShowCell(1, f.fpSpread10TopRow);
        m_logic->fields.fpSpread10TopRow = 0;
    }
    if (f.vaspread2TopRow > 0) {
        m_c.vaspread2->ShowCell(1, f.vaspread2TopRow);
        m_logic->fields.vaspread2TopRow = 0;
    }
    // The focus comes after the enabling above, because a disabled widget does not accept it. The
    // name is cleared even if no widget carries it, so the request does not return with the next
    // refresh.
    if (!f.focus.isEmpty()) {
        if (auto* target = findChild<QWidget*>(f.focus)) target->setFocus();
        m_logic->fields.focus.clear();
    }
}

// Fills the announcer even while it is hidden, so F10 shows the current run at once. The hide flag
// is a single request and is reset here; showing the view is left to ShowAnnouncer.
void frmRunRace::ShowAnnouncerFields()
{
    const RunFields::Announcer& a = m_logic->fields.announcer;
    m_view->lblDrawNumber->setText(a.lblDrawNumber);
    m_view->lblBio->setText(a.lblBio);
    m_view->lstName->clear();
    m_view->lstName->addItems(a.lstName);
    m_view->lstStock->clear();
    m_view->lstStock->addItems(a.lstStock);
    if (a.hide) HideAnnouncer();
    m_logic->fields.announcer.hide = false;
}
