// The entry lines and the pickers that float over them.
#include "entry/frmShowEntry.h"

#include "members/dlgAddMember.h"
#include "members/dlgAddRating.h"
#include "platform/ChoiceWidgets.h"
#include "platform/grid/Spread.h"
#include "platform/FunctionFilter.h"
#include "platform/OpeningCombo.h"
#include "sheets/EntryPanelPickers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <vector>

// The member pickers list four columns (Name 30 wide, Notes 50); a long list stays quick with rows
// of one height. The list is never wider than the screen.
void frmShowEntry::MemberPickerView(QComboBox* box)
{
    auto* view = new QTreeView(box);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    box->setView(view);
    const int chars = view->fontMetrics().averageCharWidth();
    view->setColumnWidth(0, 30 * chars);
    view->setColumnWidth(3, 50 * chars);
    const QScreen* screen = box->screen();
    // At 7 pixels a character the list wants 840: a 1000-pixel screen leaves room for 900 and it
    // gets 840, an 800-pixel one gives 720 and the columns scroll. With no screen known, room
    // equals the wish.
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : 120 * chars;
    view->setMinimumWidth(std::min(120 * chars, room));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Gives the logic its dialogs, then ties the line grid and the four pickers to it.
// MemberPickerView must run before the filter is installed, because setView replaces the list and
// a view set later would go unwatched.
void frmShowEntry::ConnectLines()
{
    frmShowEntryLogic& logic = *m_logic;
    frmShowEntryLogic::Host& host = logic.WindowHost();
    host.AddMember = [this](const AddMemberRequest& request) { return dlgAddMember::Run(this, request); };
    host.AddRating = [this](const AddRatingRequest& request) { return dlgAddRating::Run(this, request); };

    MemberPickerView(m_c.cbxName);
    OnOpening(m_c.cbxName, [this, &logic] {
        // An opening while m_acting is nonzero starts no refill, so an action that is still
        // running is not entered a second time from here.
        if (m_acting == 0) Act(QStringLiteral("frmShowEntry.cbxName_DropDown"), [&logic] { logic.MemberPicker_DropDown(); });
    });
    for (QComboBox* box : {m_c.cbxName, m_c.cbxHorse}) {
        // By default an editable box appends typed text to its items on Enter, which would leave
        // rows that the logic's own list does not have.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(20);
    }

    connect(m_c.fpSpread8, &Grid::Spread::Click, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmShowEntry.fpSpread8_Click"), [&logic, col, row] { logic.fpSpread8_Click(col, row); });
    });
    const std::pair<QComboBox*, void (frmShowEntryLogic::*)()> clicks[] = {
        {m_c.cbxName, &frmShowEntryLogic::cbxName_Click},
        {m_c.cbxHorse, &frmShowEntryLogic::cbxHorse_Click},
        {m_c.cbxPosition, &frmShowEntryLogic::cbxPosition_Click},
        {m_c.cbxTeam, &frmShowEntryLogic::cbxTeam_Click}};
    for (const auto& [box, click] : clicks) {
        const QString where = QStringLiteral("frmShowEntry.") + box->objectName() + QStringLiteral("_Click");
        // activated comes from a user's choice, even of the item already current, and not from
        // setCurrentIndex, so ShowLines can set a picker without running its click.
        connect(box, &QComboBox::activated, this, [this, &logic, where, click = click] { Act(where, [&logic, click] { (logic.*click)(); }); });
    }

    // Each picker with its line edit and list, watched by one filter.
    auto watched = std::make_shared<std::vector<std::pair<QObject*, QComboBox*>>>();
    for (QComboBox* box : {m_c.cbxName, m_c.cbxHorse, m_c.cbxPosition, m_c.cbxTeam}) {
        watched->push_back({box, box});
        // Only an editable box has a line edit; a null entry here would crash when the filters are
        // installed.
        if (box->lineEdit()) watched->push_back({box->lineEdit(), box});
        watched->push_back({box->view(), box});
    }
    // Child widgets are destroyed after the window's own members and can still send events then;
    // the expired pointer makes the filter pass those on without touching the window.
    m_linesFilter = new FunctionFilter(this, [this, watched, alive = std::weak_ptr<bool>(m_linesAlive)](QObject* object, QEvent* event) {
        if (alive.expired()) return false;
        // A key in the horse picker's line edit matches that pair, so LinePickerKey gets cbxHorse
        // as the box and the line edit as the watched object.
        for (const auto& [w, box] : *watched)
            if (w == object) return LinePickerKey(box, object, event);
        return false;
    });
    for (const auto& [w, box] : *watched) w->installEventFilter(m_linesFilter);
}

// The result is the filter's answer: true stops the event before it reaches the widget. Leaving
// the picker comes back through the callback to LeaveLinePicker.
bool frmShowEntry::LinePickerKey(QComboBox* box, QObject* watched, QEvent* event)
{
    return EntryPanelPickers::PickerEvent(box, watched, event, m_placingPicker, false,
                                          [this, box](bool tabDown) { LeaveLinePicker(box, tabDown); });
}

void frmShowEntry::LeaveLinePicker(QComboBox* box, bool tabDown)
{
    frmShowEntryLogic& logic = *m_logic;
    // A box that is none of the first three counts as cbxTeam, so a further picker needs a branch
    // of its own here.
    void (frmShowEntryLogic::*leave)(bool) = box == m_c.cbxName    ? &frmShowEntryLogic::cbxName_LostFocus
                                           : box == m_c.cbxHorse   ? &frmShowEntryLogic::cbxHorse_LostFocus
                                           : box == m_c.cbxPosition ? &frmShowEntryLogic::cbxPosition_LostFocus
                                                                    : &frmShowEntryLogic::cbxTeam_LostFocus;
    Act(QStringLiteral("frmShowEntry.") + box->objectName() + QStringLiteral("_LostFocus"),
        [&logic, leave, tabDown] { (logic.*leave)(tabDown); });
}

void frmShowEntry::TakeLines()
{
    EntryFields& f = m_logic->fields;
    for (auto [box, choice] : {std::pair{m_c.cbxName, &f.cbxName}, {m_c.cbxHorse, &f.cbxHorse}, {m_c.cbxPosition, &f.cbxPosition},
                               {m_c.cbxTeam, &f.cbxTeam}})
        ChoiceWidgets::Take(*box, *choice);
    // The text is taken beside the choice because typed text may match no item, and the index
    // alone cannot carry it.
    f.cbxNameText = m_c.cbxName->currentText();
    f.cbxHorseText = m_c.cbxHorse->currentText();
}

// Brings the pickers in line with the fields, touching as little as possible, and moves the
// floating picker last, when its contents are already right.
void frmShowEntry::ShowLines()
{
    const EntryFields& f = m_logic->fields;
    // The member list is rebuilt only when the logic refilled it: it can hold tens of thousands.
    if (m_shownMembersVersion != m_logic->MembersVersion()) {
        ChoiceWidgets::Show(*m_c.cbxName, f.cbxName);
        m_shownMembersVersion = m_logic->MembersVersion();
    } else if (m_c.cbxName->currentIndex() != f.cbxName.index) {
        // Blocked so that listeners on the box do not take this for a change made by the user.
        const QSignalBlocker blocker(m_c.cbxName);
        m_c.cbxName->setCurrentIndex(f.cbxName.index);
    }
    for (auto [box, choice] : {std::pair{m_c.cbxHorse, &f.cbxHorse}, {m_c.cbxPosition, &f.cbxPosition}, {m_c.cbxTeam, &f.cbxTeam}})
        ChoiceWidgets::Show(*box, *choice);
    // Texts come after the indexes, since setting an index on an editable box also overwrites its
    // text.
    for (auto [box, text] : {std::pair{m_c.cbxName, &f.cbxNameText}, {m_c.cbxHorse, &f.cbxHorseText}}) {
        // Setting an equal text again would move the cursor to the end and drop the selection.
        if (box->currentText() == *text) continue;
        const QSignalBlocker blocker(box);
        box->setEditText(*text);
    }

    const QColor back = Grid::ToQColor(f.lblTeamRatingBackColor);
    if (m_c.lblTeamRating->palette().color(QPalette::Window) != back) {
        QPalette palette = m_c.lblTeamRating->palette();
        palette.setColor(QPalette::Window, back);
        // A label does not paint its Window colour by itself; without this the new palette would
        // not show.
        m_c.lblTeamRating->setAutoFillBackground(true);
        m_c.lblTeamRating->setPalette(palette);
    }
    // While the step stays the same, say 3 and 3, the picker is left where it is.
    if (m_placedStep != m_logic->Editor().step) PlaceLinePicker();
}

void frmShowEntry::PlaceLinePicker()
{
    const LineEditor& editor = m_logic->Editor();
    // Recorded before Place, so a ShowLines that runs during the placing finds the steps equal and
    // does not place again.
    m_placedStep = editor.step;
    // LinePickerKey hands this flag to PickerEvent, so picker events raised during Place arrive
    // marked as part of the placing.
    m_placingPicker = true;
    EntryPanelPickers::Place(editor, {m_c.cbxName, m_c.cbxHorse, m_c.cbxPosition, m_c.cbxTeam}, *m_c.fpSpread8, m_c.cmdAdd,
                             {.scrollToCell = false, .inset = true, .keepPopupInside = true});
    m_placingPicker = false;
}
