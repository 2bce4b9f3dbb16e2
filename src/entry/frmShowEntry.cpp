/*
 * Connects the entry screen's widgets to its logic, which works on a plain set of fields. A user
 * action runs through Act: the widgets are copied into the fields, the logic runs, and the fields
 * are copied back. Write does the same for actions that return a result and reports it afterwards.
 * An application-wide event filter turns shortcut keys into clicks on the screen's own buttons, so
 * keys and mouse share one path.
 */
#include "entry/frmShowEntry.h"

#include "core/ScreenErrors.h"
#include "entry/dlgBackNo.h"
#include "accounts/frmShowEntryAccounts.h"
#include "core/Shell.h"
#include "platform/ChoiceWidgets.h"
#include "platform/grid/Spread.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTableView>

namespace {
// QLineEdit::setText moves the cursor to the end and clears the undo history, even for an equal
// text. ShowFields runs after every action, so unchanged boxes are left alone.
void SetText(QLineEdit* box, const QString& text)
{
    if (box->text() != text) box->setText(text);
}

void SetText(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}
} // namespace

frmShowEntry::frmShowEntry(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("frmShowEntry"));
    m_c = frmShowEntryControls::Build(this);
    frmShowEntryLogic::Host host;
    // The logic calls this in the middle of its work, when the event loop cannot paint. Hence
    // repaint, which draws at once, where update would wait. ShowGridArea reads m_logic, so the
    // callback must not run before m_logic is set.
    host.ShowLoading = [this] {
        ShowGridArea();
        m_c.lblWorking->repaint();
    };
    m_logic = std::make_unique<frmShowEntryLogic>(
        frmShowEntryLogic::Sheets{m_c.fpSpread9->Sheet(), m_c.fpSpread8->Sheet(), *m_c.fpSpread10, m_c.fpSpread11->Sheet(),
                                  m_c.fpSpread12->Sheet()},
        host);
    ConnectAccounts();
    Connect();
    // The filter sits on the application because key presses go to the focused child, not to this
    // page.
    qApp->installEventFilter(this);
    // Loading does not go through Act: the widgets hold no user input yet, and TakeFields would
    // copy their blank state into the fields.
    ScreenErrors::Run(QStringLiteral("frmShowEntry.Form_Load"), [this] { m_logic->Form_Load(); });
    ShowFields();
    // The events list is as wide as its columns, so it needs no sideways scrolling.
    QTableView* events = m_c.fpSpread9->View();
    // Adds up the frame on both sides, the row header, the vertical scroll bar and the columns not
    // hidden. It runs after Form_Load and ShowFields, so it measures the list as they leave it.
    int width = 2 * events->frameWidth() + events->verticalHeader()->sizeHint().width() + events->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < events->model()->columnCount(); ++col)
        if (!events->isColumnHidden(col)) width += events->columnWidth(col);
    // Adds the width of three digits to spare, measured in the row header's font.
    m_c.fpSpread9->setMinimumWidth(width + events->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    events->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The balance page goes first: it reads the show picker of the logic.
frmShowEntry::~frmShowEntry() { delete m_accounts; }

void frmShowEntry::ShowGridArea()
{
    const EntryFields& f = m_logic->fields;
    SetText(m_c.lblWorking, f.lblWorking);
    // The grid and the "working" label share one stacked area, so exactly one of them is on view.
    QWidget* shown = f.fpSpread10Visible ? static_cast<QWidget*>(m_c.fpSpread10) : m_c.lblWorking;
    if (m_c.gridArea->currentWidget() != shown) m_c.gridArea->setCurrentWidget(shown);
}

void frmShowEntry::Form_Activate() { Shell::SetHeaderTitle(QStringLiteral("Show Entry")); }

bool frmShowEntry::eventFilter(QObject* watched, QEvent* event)
{
    // The screen sees its shortcut keys before the focused control.
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the events of the whole program. isAncestorOf stops at window borders, so
    // keys typed in a dialog opened over this page are not taken as shortcuts.
    if (!widget || (widget != this && !isAncestorOf(widget))) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QPushButton* button = nullptr;
    switch (frmShowEntryLogic::ShortcutFor(key->key(), key->modifiers())) {
    case frmShowEntryLogic::Shortcut::None: return false;
    // The add of the layout on view, with that layout's own checks.
    case frmShowEntryLogic::Shortcut::AddEntry: button = m_c.grpRoping->isVisible() ? m_c.cmdAddRoper : m_c.cmdAdd; break;
    case frmShowEntryLogic::Shortcut::Update: button = m_c.cmdUpdateEntry; break;
    case frmShowEntryLogic::Shortcut::Remove: button = m_c.cmdRemove; break;
    case frmShowEntryLogic::Shortcut::PrintList: button = m_c.cmdPrintEntryList; break;
    }
    // A hidden or disabled button is not clicked, but its key is still consumed, so the focused
    // control does not get it either.
    if (button->isVisible() && button->isEnabled()) button->click();
    return true;
}

void frmShowEntry::Connect()
{
    // The handlers capture this reference, so m_logic must keep the same object for as long as the
    // connections exist.
    frmShowEntryLogic& logic = *m_logic;
    // QComboBox::activated comes from a user's choice and not from a change made in code, so
    // ShowFields can set the picker without starting this handler.
    connect(m_c.cbxRace, &QComboBox::activated, this,
            [this, &logic] { Act(QStringLiteral("frmShowEntry.cbxRace_Click"), [&logic] { logic.cbxRace_Click(); }); });
    connect(m_c.fpSpread9, &Grid::Spread::Click, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmShowEntry.fpSpread9_Click"), [&logic, col, row] { ScreenErrors::Report(logic.fpSpread9_Click(col, row)); });
    });
    connect(m_c.cmdAssignBackNo, &QPushButton::clicked, this, [this, &logic] {
        Act(QStringLiteral("frmShowEntry.cmdAssignBackNo_Click"), [this, &logic] {
            // Without a chosen show the id is not above zero, and the dialog stays closed.
            if (logic.RaceId() > 0) dlgBackNo::Run(this, logic.RaceId());
        });
    });
    ConnectLines();
    ConnectAdd();
    ConnectUpdate();
    ConnectEdits();
    ConnectPopups();
    ConnectSheets();
    ConnectReports();
}

void frmShowEntry::Act(const QString& where, const std::function<void()>& action)
{
    // A counter rather than a flag, so that an Act inside another Act does not end the outer one's
    // mark early.
    ++m_acting;
    // The fields must be current before the action reads them, and the screen is refreshed only
    // after it has finished.
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
    --m_acting;
}

void frmShowEntry::Write(const QString& where, const std::function<ActionResult()>& action)
{
    // Starts as Done, so there is a valid result to report even if the action never assigns one.
    ActionResult result = ActionResult::Done();
    Act(where, [&] { result = action(); });
    // Reported after Act, when the screen already shows the outcome.
    ScreenErrors::Report(result);
}

void frmShowEntry::TakeFields()
{
    EntryFields& f = m_logic->fields;
    ChoiceWidgets::Take(*m_c.cbxRace, f.cbxRace);
    for (auto [box, choice] : {std::pair{m_c.cbxBaseGroup, &f.cbxBaseGroup}, {m_c.cbxRoperGroup, &f.cbxRoperGroup},
                               {m_c.cbxBasePerf, &f.cbxBasePerf}, {m_c.cbxRoperPerf, &f.cbxRoperPerf}})
        ChoiceWidgets::Take(*box, *choice);
    f.txtNoOfEntries = m_c.txtNoOfEntries->text();
    f.txtRopingRatingCap = m_c.txtRopingRatingCap->text();
    TakeLines();
    TakeAdd();
    f.fpSpread10ActiveSheet = m_c.fpSpread10->ActiveSheet();
    // The button may not exist, so its state is read only when the pointer is set; ShowFields
    // checks the same way.
    if (m_reports.cmdExpandAll) f.cmdExpandAll = m_reports.cmdExpandAll->isChecked();
}

void frmShowEntry::ShowFields()
{
    const EntryFields& f = m_logic->fields;
    ChoiceWidgets::Show(*m_c.cbxRace, f.cbxRace);
    for (auto [box, choice] : {std::pair{m_c.cbxBaseGroup, &f.cbxBaseGroup}, {m_c.cbxRoperGroup, &f.cbxRoperGroup},
                               {m_c.cbxBasePerf, &f.cbxBasePerf}, {m_c.cbxRoperPerf, &f.cbxRoperPerf}})
        ChoiceWidgets::Show(*box, *choice);
    for (QWidget* w : std::initializer_list<QWidget*>{m_c.lblBaseGroup, m_c.cbxBaseGroup, m_c.lblRoperGroup, m_c.cbxRoperGroup})
        w->setVisible(f.rotationPickersVisible);
    for (QWidget* w : std::initializer_list<QWidget*>{m_c.lblBasePerf, m_c.cbxBasePerf, m_c.lblRoperPerf, m_c.cbxRoperPerf})
        w->setVisible(f.perfPickersVisible);
    m_c.grpRoping->setVisible(f.grpRopingVisible);
    // The two entry layouts are driven by one field, so they cannot both be shown or both be
    // hidden.
    m_c.grpBasic->setVisible(!f.grpRopingVisible);
    m_c.cmdRR->setVisible(f.cmdRRVisible);
    m_c.cmdAdd->setVisible(f.cmdAddVisible);
    for (QWidget* w : std::initializer_list<QWidget*>{m_c.lblTRating, m_c.lblTeamRating, m_c.lblEventCap, m_c.lblCap})
        w->setEnabled(f.capFieldsEnabled);
    m_c.fpSpread9->setEnabled(f.fpSpread9Enabled);
    ShowGridArea();
    SetText(m_c.txtName, f.txtName);
    // A new label bound to a field needs only a pair here. The pointers refer to the logic's live
    // fields and are used within this call.
    const std::pair<QLabel*, const QString*> labels[] = {
        {m_c.lblAssoc, &f.lblAssoc},         {m_c.lblAssocId, &f.lblAssocId},   {m_c.lblEventId, &f.lblEventId},
        {m_c.lbleventname, &f.lbleventname}, {m_c.lblNoOfContest, &f.lblNoOfContest}, {m_c.lblAmt, &f.lblAmt},
        {m_c.lblCap, &f.lblCap},             {m_c.lblCEntry, &f.lblCEntry},     {m_c.lblCName, &f.lblCName},
        {m_c.lblCEvent, &f.lblCEvent},       {m_c.lblCStock, &f.lblCStock},     {m_c.lblCEventId, &f.lblCEventId},
        {m_c.lblCEventDrawId, &f.lblCEventDrawId}, {m_c.lblMemberId, &f.lblMemberId}, {m_c.lblName, &f.lblName},
        {m_c.lblTeamRating, &f.lblTeamRating}};
    for (const auto& [label, text] : labels) SetText(label, *text);
    SetText(m_c.mskAmt1, f.mskAmt1);
    SetText(m_c.txtNoOfEntries, f.txtNoOfEntries);
    SetText(m_c.txtRopingRatingCap, f.txtRopingRatingCap);
    SetText(m_c.txtRopingMaxEntries, f.txtRopingMaxEntries);
    SetText(m_c.roper[0].txtAmt, f.txtHeaderAmt);
    SetText(m_c.roper[1].txtAmt, f.txtHeelerAmt);
    ShowLines();
    // Compares version numbers so that the balance page reloads its member list only after the
    // logic's list has changed, not after every action. The new version is stored before the
    // reload starts.
    if (m_accounts && m_accountMembersVersion != m_logic->MembersVersion()) {
        m_accountMembersVersion = m_logic->MembersVersion();
        m_accounts->Act(QStringLiteral("frmShowEntry.LoadMembers"), [this] { m_accounts->Logic().LoadMembers(m_logic->fields.cbxName); });
    }
    ShowAdd();
    ShowPopup(m_c.fraCarryOver, m_c.fpSpread12, f.fraCarryOverVisible);
    ShowPopup(m_c.fraPosCount, m_c.fpSpread11, f.fraPosCountVisible);
    // Caption and working state are shown only once the report buttons exist.
    if (m_reports.cmdExpandAll) {
        if (m_reports.cmdExpandAll->text() != f.cmdExpandAllCaption) m_reports.cmdExpandAll->setText(f.cmdExpandAllCaption);
        ShowWorking();
    }
}
