// The entry lines and the pickers that float over them.
#include "entry/frmShowEntry.h"

#include "members/dlgAddMember.h"
#include "members/dlgAddRating.h"
#include "platform/ChoiceWidgets.h"
#include "platform/grid/Spread.h"
#include "platform/FunctionFilter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// 20 twips at 15 twips a pixel.
constexpr int kPickerInset = 1;

bool IsTabKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) return false;
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The popup of a picker that floats over a line: inside the main window and the screen, above its
// cell when there is no room below.
void KeepPopupInside(QComboBox* box)
{
    QWidget* popup = box->view()->window();
    if (!popup || !popup->isVisible()) return;
    QRect bound = box->window()->frameGeometry();
    if (const QScreen* screen = box->screen()) bound &= screen->availableGeometry();
    QRect g = popup->geometry();
    g.setWidth(std::min(g.width(), bound.width()));
    g.setHeight(std::min(g.height(), bound.height()));
    if (g.right() > bound.right()) g.moveRight(bound.right());
    if (g.left() < bound.left()) g.moveLeft(bound.left());
    if (g.bottom() > bound.bottom()) g.moveBottom(std::min(bound.bottom(), box->mapToGlobal(QPoint(0, 0)).y() - 1));
    if (g.top() < bound.top()) g.moveTop(bound.top());
    if (g != popup->geometry()) popup->setGeometry(g);
}

} // namespace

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
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : 120 * chars;
    view->setMinimumWidth(std::min(120 * chars, room));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void frmShowEntry::ConnectLines()
{
    frmShowEntryLogic& logic = *m_logic;
    frmShowEntryLogic::Host& host = logic.WindowHost();
    host.AddMember = [this](const AddMemberRequest& request) { return dlgAddMember::Run(this, request); };
    host.AddRating = [this](const AddRatingRequest& request) { return dlgAddRating::Run(this, request); };

    MemberPickerView(m_c.cbxName);
    for (QComboBox* box : {m_c.cbxName, m_c.cbxHorse}) {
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
        connect(box, &QComboBox::activated, this, [this, &logic, where, click = click] { Act(where, [&logic, click] { (logic.*click)(); }); });
    }

    // Each picker with its line edit and list, watched by one filter.
    auto watched = std::make_shared<std::vector<std::pair<QObject*, QComboBox*>>>();
    for (QComboBox* box : {m_c.cbxName, m_c.cbxHorse, m_c.cbxPosition, m_c.cbxTeam}) {
        watched->push_back({box, box});
        if (box->lineEdit()) watched->push_back({box->lineEdit(), box});
        watched->push_back({box->view(), box});
    }
    m_linesFilter = new FunctionFilter(this, [this, watched, alive = std::weak_ptr<bool>(m_linesAlive)](QObject* object, QEvent* event) {
        if (alive.expired()) return false;
        for (const auto& [w, box] : *watched)
            if (w == object) return LinePickerKey(box, object, event);
        return false;
    });
    for (const auto& [w, box] : *watched) w->installEventFilter(m_linesFilter);
}

bool frmShowEntry::LinePickerKey(QComboBox* box, QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == box) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The list dropping open or a dialog of our own is not leaving the picker.
        if (!m_placingPicker && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) LeaveLinePicker(box, false);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !IsTabKey(*static_cast<QKeyEvent*>(event))) return false;
    if (watched == box->view()) {
        // Enter or Tab on the open list takes the highlighted item first.
        const int row = box->view()->currentIndex().row();
        box->hidePopup();
        if (row >= 0 && row != box->currentIndex()) {
            box->setCurrentIndex(row);
            emit box->activated(row);
        }
    }
    LeaveLinePicker(box, true);
    return true;
}

void frmShowEntry::LeaveLinePicker(QComboBox* box, bool tabDown)
{
    frmShowEntryLogic& logic = *m_logic;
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
    f.cbxNameText = m_c.cbxName->currentText();
    f.cbxHorseText = m_c.cbxHorse->currentText();
}

void frmShowEntry::ShowLines()
{
    const EntryFields& f = m_logic->fields;
    // The member list is rebuilt only when the logic refilled it: it can hold tens of thousands.
    if (m_shownMembersVersion != m_logic->MembersVersion()) {
        ChoiceWidgets::Show(*m_c.cbxName, f.cbxName);
        m_shownMembersVersion = m_logic->MembersVersion();
    } else if (m_c.cbxName->currentIndex() != f.cbxName.index) {
        const QSignalBlocker blocker(m_c.cbxName);
        m_c.cbxName->setCurrentIndex(f.cbxName.index);
    }
    for (auto [box, choice] : {std::pair{m_c.cbxHorse, &f.cbxHorse}, {m_c.cbxPosition, &f.cbxPosition}, {m_c.cbxTeam, &f.cbxTeam}})
        ChoiceWidgets::Show(*box, *choice);
    for (auto [box, text] : {std::pair{m_c.cbxName, &f.cbxNameText}, {m_c.cbxHorse, &f.cbxHorseText}}) {
        if (box->currentText() == *text) continue;
        const QSignalBlocker blocker(box);
        box->setEditText(*text);
    }

    const QColor back = Grid::ToQColor(f.lblTeamRatingBackColor);
    if (m_c.lblTeamRating->palette().color(QPalette::Window) != back) {
        QPalette palette = m_c.lblTeamRating->palette();
        palette.setColor(QPalette::Window, back);
        m_c.lblTeamRating->setAutoFillBackground(true);
        m_c.lblTeamRating->setPalette(palette);
    }
    if (m_placedStep != m_logic->Editor().step) PlaceLinePicker();
}

void frmShowEntry::PlaceLinePicker()
{
    const LineEditor& editor = m_logic->Editor();
    m_placedStep = editor.step;
    QComboBox* open = editor.open == LineStop::Name       ? m_c.cbxName
                      : editor.open == LineStop::Horse    ? m_c.cbxHorse
                      : editor.open == LineStop::Position ? m_c.cbxPosition
                      : editor.open == LineStop::Team     ? m_c.cbxTeam
                                                          : nullptr;
    m_placingPicker = true;
    for (QComboBox* box : {m_c.cbxName, m_c.cbxHorse, m_c.cbxPosition, m_c.cbxTeam}) {
        if (box == open) continue;
        box->hidePopup();
        box->hide();
    }
    if (open) {
        QRect cell = m_c.fpSpread8->CellRect(editor.col, editor.row);
        const QPoint at = m_c.fpSpread8->mapTo(open->parentWidget(), cell.topLeft());
        cell.moveTopLeft(at);
        if (editor.inset) cell.translate(kPickerInset, kPickerInset);
        open->setGeometry(cell);
        open->show();
        open->raise();
        open->setFocus(Qt::OtherFocusReason);
        if (open->lineEdit()) open->lineEdit()->selectAll();
        open->showPopup();
        KeepPopupInside(open);
    } else if (editor.open == LineStop::AddEntry) {
        m_c.cmdAdd->setFocus(Qt::TabFocusReason);
    }
    m_placingPicker = false;
}
