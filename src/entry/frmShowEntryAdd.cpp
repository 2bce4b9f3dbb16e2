// The window's part in adding entries, the carry-over source choice and the roping panel.
#include "entry/frmShowEntry.h"

#include "entry/dlgCarryOver.h"
#include "entry/dlgValidateUpdate.h"
#include "platform/ChoiceWidgets.h"
#include "platform/FocusEvents.h"
#include "platform/grid/Spread.h"
#include "platform/FunctionFilter.h"
#include "platform/OpeningCombo.h"
#include "sheets/EntryPanelPickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

namespace {

// Writes only on a difference. ShowAdd runs again after each action, even one started by a
// keystroke, and QLineEdit::setText would move the cursor to the end and drop the undo history
// each time.
void SetText(QLineEdit* box, const QString& text)
{
    if (box->text() != text) box->setText(text);
}

void SetText(QLabel* label, const QString& text)
{
    if (label->text() != text) label->setText(text);
}

// The next control that Tab would reach from this picker.
void FocusNext(QWidget* from)
{
    QWidget* top = from->window();
    // The focus chain is a ring, so the walk ends when it comes back to the picker; with no
    // suitable control the focus stays where it is.
    for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        // Passes over the picker's own children, such as its line edit, which would lead Tab back
        // into the same box. The test against the window also drops controls on a tab page or
        // panel that is hidden.
        if (from->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisibleTo(top)) continue;
        next->setFocus(Qt::TabFocusReason);
        return;
    }
}

// The order matches m_c.roper and fields.roper: 0 is the header, 1 the heeler. The words also go
// into the handler names given to Act and Write.
const char* const kHalf[2] = {"Header", "Heeler"};

} // namespace

// Hands the logic its window callbacks, then sets up both roper halves in one loop. The lambdas
// take the half's number by value, because the loop variable is gone when they run.
void frmShowEntry::ConnectAdd()
{
    frmShowEntryLogic& logic = *m_logic;
    frmShowEntryLogic::Host& host = logic.WindowHost();
    host.ValidateUpdate = [this](const ValidationResults& results, const QString& caption) { dlgValidateUpdate::Run(this, results, caption); };
    host.CarryOver = [this](const CarryOverRequest& request) { return dlgCarryOver::Run(this, request); };
    host.ShowAllSheetEnd = [this] {
        // The sheet has to be active before it is scrolled. An empty sheet has no last row, so
        // nothing is scrolled then.
        m_c.fpSpread10->SetActiveSheet(1);
        const int last = m_c.fpSpread10->SheetAt(1).MaxRows();
        if (last > 0) m_c.fpSpread10->ShowCell(1, last);
    };
    host.FocusHeaderPicker = [this] {
        QComboBox* box = m_c.roper[0].cbxRoper;
        box->setFocus(Qt::OtherFocusReason);
        // The list drops open only if the picker is on screen; on a hidden roping panel the picker
        // just gets the focus request.
        if (box->isVisible()) box->showPopup();
    };

    for (const frmShowEntryControls::RoperHalf& r : m_c.roper) MemberPickerView(r.cbxRoper);

    // The strip of the roping panel's carry-over choice: one row, two columns without headers.
    Grid::SpreadSheet& strip = m_c.fpSpread17->Sheet();
    strip.SetMaxCols(2);
    strip.SetMaxRows(1);
    strip.SetColWidth(1, 5.62);
    strip.SetColWidth(2, 27.75);
    // Row 0 is the header row; empty texts take the place of its column captions.
    strip.SetText(1, 0, QString());
    strip.SetText(2, 0, QString());
    strip.SetLock(Grid::Block::All(), true); // shows the choice "Carry Over" made; typing changes nothing

    connect(m_c.cmdAdd, &QPushButton::clicked, this,
            [this, &logic] { Write(QStringLiteral("frmShowEntry.cmdAdd_Click"), [&logic] { return logic.cmdAdd_Click(); }); });
    connect(m_c.cmdAddRoper, &QPushButton::clicked, this,
            [this, &logic] { Write(QStringLiteral("frmShowEntry.cmdAddRoper_Click"), [&logic] { return logic.cmdAddRoper_Click(); }); });
    connect(m_c.cmdCarryOver, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmShowEntry.cmdCarryOver_Click"), [&logic] { logic.cmdCarryOver_Click(); }); });
    connect(m_c.cmdRopCarryOver, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmShowEntry.cmdRopCarryOver_Click"), [&logic] { logic.cmdRopCarryOver_Click(); }); });

    for (int h = 0; h < 2; ++h) {
        const frmShowEntryControls::RoperHalf& r = m_c.roper[h];
        const QString half = QLatin1String(kHalf[h]);
        // The member list in its four columns, as the line picker shows it.
        auto* view = new QTreeView(r.cbxRoper);
        view->setRootIsDecorated(false);
        view->setUniformRowHeights(true);
        view->setAllColumnsShowFocus(true);
        // The view is attached before the widths are set, because it takes over the picker's model
        // here and has no columns to size until then. Name gets about 30 average characters, and
        // the whole list is at least 90 wide, more than the box itself.
        r.cbxRoper->setView(view);
        view->setColumnWidth(0, 30 * view->fontMetrics().averageCharWidth());
        view->setMinimumWidth(90 * view->fontMetrics().averageCharWidth());
        // Without this, Enter on a typed name would append it to the list as a new item, and the
        // row numbers would no longer match the logic's member list.
        r.cbxRoper->setInsertPolicy(QComboBox::NoInsert);
        r.cbxRoper->setMaxVisibleItems(20);

        auto* rating = new QDoubleValidator(0, 99999999.9, 1, r.txtRating);
        // The C locale makes the point the decimal sign on every workstation. With one decimal and
        // standard notation, 4.5 can be typed, but 4.55 and 1e5 cannot.
        rating->setLocale(QLocale::c());
        rating->setNotation(QDoubleValidator::StandardNotation);
        r.txtRating->setValidator(rating);
        r.txtDraw->setValidator(new QIntValidator(0, 999999, r.txtDraw));

        OnOpening(r.cbxRoper, [this, &logic, half] {
            // Skipped while an action runs: FocusHeaderPicker may open this list from inside one,
            // and a nested Act would copy the boxes over fields that action is still changing.
            if (m_acting == 0) Act(QStringLiteral("frmShowEntry.cbx%1_DropDown").arg(half), [&logic] { logic.MemberPicker_DropDown(); });
        });
        // The activated signal comes from a choice by the user, not from setCurrentIndex, so
        // ShowAdd can set the row without starting the click handler.
        connect(r.cbxRoper, &QComboBox::activated, this, [this, &logic, h, half] {
            Act(QStringLiteral("frmShowEntry.cbx%1_Click").arg(half), [&logic, h] { h == 0 ? logic.cbxHeader_Click() : logic.cbxHeeler_Click(); });
        });
        FocusEvents::OnLost(r.txtNumber, [this, &logic, h, half] {
            Act(QStringLiteral("frmShowEntry.txt%1Number_LostFocus").arg(half),
                [&logic, h] { h == 0 ? logic.txtHeaderNumber_LostFocus() : logic.txtHeelerNumber_LostFocus(); });
        });
        // Typed by the user only: the screen's own settings of the box store nothing.
        connect(r.txtRating, &QLineEdit::textEdited, this, [this, &logic, h, half] {
            Write(QStringLiteral("frmShowEntry.txt%1Rating_Change").arg(half),
                  [&logic, h] { return h == 0 ? logic.txtHeaderRating_Change() : logic.txtHeelerRating_Change(); });
        });
        connect(r.txtDraw, &QLineEdit::textEdited, this, [this, &logic, h, half] {
            Act(QStringLiteral("frmShowEntry.txt%1Draw_Change").arg(half),
                [&logic, h] { h == 0 ? logic.txtHeaderDraw_Change() : logic.txtHeelerDraw_Change(); });
        });

        auto* filter = new FunctionFilter(r.cbxRoper, [this, h](QObject* watched, QEvent* event) { return RoperPickerKey(h, watched, event); });
        // Keys arrive at whichever part has the focus: the box, its line edit, or the list while
        // it is open. All three therefore share the filter, and the list is the one set by setView
        // above.
        r.cbxRoper->installEventFilter(filter);
        if (r.cbxRoper->lineEdit()) r.cbxRoper->lineEdit()->installEventFilter(filter);
        view->installEventFilter(filter);
    }
}

// Handles a plain Tab and returns false for other events, which then take their normal course. Tab
// with Shift, Ctrl or Alt is left alone; the keypad flag is ignored.
bool frmShowEntry::RoperPickerKey(int h, QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    QComboBox* box = m_c.roper[h].cbxRoper;
    // Comes before Act, which copies the boxes into the fields first; a row highlighted in the
    // open list would otherwise be missed by the lost-focus steps.
    EntryPanelPickers::TakeHighlighted(box, watched);
    frmShowEntryLogic& logic = *m_logic;
    Act(QStringLiteral("frmShowEntry.cbx%1_LostFocus").arg(QLatin1String(kHalf[h])),
        [&logic, h] { h == 0 ? logic.cbxHeader_LostFocus(true) : logic.cbxHeeler_LostFocus(true); });
    // The focus moves after the steps, so FocusNext judges the controls as those steps left them,
    // shown or hidden, enabled or disabled. Returning true then stops Qt from moving the focus a
    // second time.
    FocusNext(box);
    return true;
}

// Copies the roping panel into the logic's fields; ShowAdd is the way back. The two amounts go in
// this direction only: ShowAdd does not write them to their boxes.
void frmShowEntry::TakeAdd()
{
    EntryFields& f = m_logic->fields;
    f.txtHeaderAmt = m_c.roper[0].txtAmt->text();
    f.txtHeelerAmt = m_c.roper[1].txtAmt->text();
    for (int h = 0; h < 2; ++h) {
        const frmShowEntryControls::RoperHalf& r = m_c.roper[h];
        EntryFields::RoperHalf& half = f.roper[h];
        // The pickers list the members only while they show.
        if (m_shownRoperMembersVersion == m_logic->MembersVersion()) {
            const int at = r.cbxRoper->currentIndex();
            // A row past the logic's list counts as no member: with 40 members, rows 0 to 39 stand
            // and 40 becomes -1. The text is kept in either case. While the picker holds an older
            // list, this block is skipped and the fields keep their index and text.
            half.index = at < f.cbxName.Count() ? at : -1;
            half.text = r.cbxRoper->currentText();
        }
        half.txtNumber = r.txtNumber->text();
        half.txtRating = r.txtRating->text();
        half.txtDraw = r.txtDraw->text();
        half.optPaid = r.optPaid->isChecked();
    }
}

void frmShowEntry::ShowAdd()
{
    const EntryFields& f = m_logic->fields;
    // The lists are filled only when the panel shows and the members changed since the last fill.
    // The shown version starts at -1, and a hidden panel keeps its old list until it is next
    // shown.
    const bool refill = f.grpRopingVisible && m_shownRoperMembersVersion != m_logic->MembersVersion();
    for (int h = 0; h < 2; ++h) {
        const frmShowEntryControls::RoperHalf& r = m_c.roper[h];
        const EntryFields::RoperHalf& half = f.roper[h];
        if (refill) ChoiceWidgets::Show(*r.cbxRoper, f.cbxName);
        if (refill || m_shownRoperMembersVersion == m_logic->MembersVersion()) {
            // Keeps the changes below from being signalled as if the user had made them.
            const QSignalBlocker blocker(r.cbxRoper);
            if (r.cbxRoper->currentIndex() != half.index) r.cbxRoper->setCurrentIndex(half.index);
            // Comes after the index, since setting -1 clears the edit text. With a row chosen, the
            // box already shows that row's name; a typed name without a member has to be put back
            // by hand.
            if (half.index < 0 && r.cbxRoper->currentText() != half.text) r.cbxRoper->setEditText(half.text);
        }
        SetText(r.txtNumber, half.txtNumber);
        SetText(r.txtRating, half.txtRating);
        SetText(r.txtDraw, half.txtDraw);
        SetText(r.lblPick, half.lblPick);
        SetText(r.lblDraw, half.lblDraw);
        SetText(r.lblTeam, half.lblTeam);
        if (r.optPaid->isChecked() != half.optPaid) r.optPaid->setChecked(half.optPaid);
    }
    // Noted once both halves are filled. From here on TakeAdd reads the pickers again.
    if (refill) m_shownRoperMembersVersion = m_logic->MembersVersion();
    SetText(m_c.txtTotRating, f.txtTotRating);
    Grid::SpreadSheet& strip = m_c.fpSpread17->Sheet();
    if (strip.Text(1, 1) != f.fpSpread17Entry) strip.SetText(1, 1, f.fpSpread17Entry);
    if (strip.Text(2, 1) != f.fpSpread17Event) strip.SetText(2, 1, f.fpSpread17Event);
}
