// The configuration page's handlers: each copies its control into the logic, calls one action
// and shows the fields again.
#include "config/frmConfig.h"

#include "core/ScreenErrors.h"
#include "platform/ChoiceWidgets.h"
#include "platform/FocusEvents.h"
#include "platform/grid/Spread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <map>

using L = frmConfigLogic;

// The refresh follows the handler whatever action it ran, so a value the logic put back appears in
// its control. It also overwrites the controls, so a caller must copy what the user entered into
// the fields first, or the entry is lost.
void frmConfig::Act(const char* where, const std::function<void()>& handler)
{
    ScreenErrors::Run(QLatin1String(where), handler);
    ShowFields();
}

QComboBox* frmConfig::Combo(L::List list)
{
    switch (list) {
    case L::List::Fees: return cbxFees;
    case L::List::Events: return cbxEvents;
    case L::List::Classes: return cbxClasses;
    case L::List::Ratings: return cbxRatings;
    case L::List::Assoc: break;
    }
    return cbxAssoc;
}

// Called once from the constructor; a second call would connect everything twice. The tables are
// local, so the lambdas copy their entry, while logic and its fields are captured by reference and
// last as long as m_logic.
void frmConfig::ConnectHandlers()
{
    L& logic = *m_logic;
    L::Fields& f = logic.fields;
    // Boxes written when they lose the focus; each selects its text when it gets it.
    struct Edit {
        QLineEdit* box;
        QString L::Fields::*field;
        ActionResult (L::*action)();
        const char* where;
    } edits[] = {
        {txtArenaName, &L::Fields::txtArenaName, &L::txtArenaName_LostFocus, "frmConfig.txtArenaName_LostFocus"},
        {mskMonth, &L::Fields::mskMonth, &L::mskMonth_LostFocus, "frmConfig.mskMonth_LostFocus"},
        {mskDay, &L::Fields::mskDay, &L::mskDay_LostFocus, "frmConfig.mskDay_LostFocus"},
        {txtAssocRecip, &L::Fields::txtAssocRecip, &L::txtAssocRecip_LostFocus, "frmConfig.txtAssocRecip_LostFocus"},
        {txtHomeAssoc, &L::Fields::txtHomeAssoc, &L::txtHomeAssoc_LostFocus, "frmConfig.txtHomeAssoc_LostFocus"},
        {txtOther, &L::Fields::txtOther, &L::txtOther_LostFocus, "frmConfig.txtOther_LostFocus"},
    };
    for (const Edit& e : edits) {
        // Runs whenever the box is left, changed or not. Handlers such as txtArenaName_LostFocus
        // compare the text with the last saved value and decline when nothing changed.
        FocusEvents::OnLost(e.box, [this, &logic, &f, e] {
            f.*e.field = e.box->text();
            Act(e.where, [&] { (logic.*e.action)(); });
        });
        // After the click that gave the focus has placed the cursor.
        if (e.box != txtOther) FocusEvents::OnGained(e.box, [box = e.box] { QTimer::singleShot(0, box, &QLineEdit::selectAll); });
    }
    struct Flag {
        QCheckBox* box;
        bool L::Fields::*field;
        ActionResult (L::*action)();
        const char* where;
    } flags[] = {
        {chkAudit, &L::Fields::chkAudit, &L::chkAudit_Click, "frmConfig.chkAudit_Click"},
        {chkMailing, &L::Fields::chkMailing, &L::chkMailing_Click, "frmConfig.chkMailing_Click"},
        {chkTripleCheck, &L::Fields::chkTripleCheck, &L::chkTripleCheck_Click, "frmConfig.chkTripleCheck_Click"},
    };
    for (const Flag& c : flags)
        connect(c.box, &QCheckBox::clicked, this, [this, &logic, &f, c](bool checked) {
            f.*c.field = checked;
            Act(c.where, [&] { (logic.*c.action)(); });
        });
    connect(cmdDir1, &QPushButton::clicked, this, [this, &logic] { Act("frmConfig.cmdDir1_Click", [&] { logic.cmdDir1_Click(); }); });
    connect(cmdBackup, &QPushButton::clicked, this, [this, &logic] { Act("frmConfig.cmdBackup_Click", [&] { logic.cmdBackup_Click(); }); });
    connect(cmdDatabase, &QPushButton::clicked, this, [this, &logic] {
        Act("frmConfig.cmdDatabase_Click", [&] { logic.cmdDatabase_Click(); });
        ComeToFront();
    });
    // The name is copied just before the action, because txtNewDb has no focus handler here and
    // ShowFields does not touch it.
    connect(cmdCreateDB, &QPushButton::clicked, this, [this, &logic, &f] {
        f.txtNewDb = txtNewDb->text();
        Act("frmConfig.cmdCreateDB_Click", [&] { logic.cmdCreateDB_Click(); });
        ComeToFront();
    });
    connect(fpSpread1, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        Act("frmConfig.fpSpread1_EditMode", [&] { logic.fpSpread1_EditMode(col, row, mode, changeMade); });
    });
    connect(cmdAddRow, &QPushButton::clicked, this, [this, &logic] { Act("frmConfig.cmdAddRow_Click", [&] { logic.cmdAddRow_Click(); }); });
    connect(cmdDelRow, &QPushButton::clicked, this, [this, &logic] { Act("frmConfig.cmdDelRow_Click", [&] { logic.cmdDelRow_Click(); }); });
    ConnectTimer();
    ConnectLists();
    ConnectCheques();
}

// Stores on both events: while the user types, and once more when the box is left. setText does
// not emit textEdited, so the refresh in Act cannot set off another write.
void frmConfig::ConnectCheques()
{
    L& logic = *m_logic;
    for (const ChequeEdit& e : m_chequeBoxes) {
        // Every change of the value is written, as it is typed.
        connect(e.box, &QLineEdit::textEdited, this, [this, &logic, e](const QString& text) {
            logic.fields.*e.logic->field = text;
            Act("frmConfig.txtCheck_Change", [&] { logic.ChequeBox_Change(*e.logic); });
        });
        FocusEvents::OnLost(e.box, [this, &logic, e] {
            logic.fields.*e.logic->field = e.box->text();
            Act("frmConfig.txtCheck_LostFocus", [&] { logic.ChequeBox_LostFocus(*e.logic); });
        });
    }
    connect(cmdTestPrint, &QPushButton::clicked, this, [this, &logic] {
        // The page's own boxes, not the stored row.
        logic.fields.chkTripleCheck = chkTripleCheck->isChecked();
        for (const ChequeEdit& e : m_chequeBoxes) logic.fields.*e.logic->field = e.box->text();
        Act("frmConfig.cmdTestPrint_Click", [&] { logic.cmdTestPrint_Click(); });
    });
}

// Does nothing unless the page sits directly in a stacked widget, as the cast otherwise gives
// null.
void frmConfig::ComeToFront()
{
    // The splash page that rebuilt the member list stood in front of the page.
    if (auto* area = qobject_cast<QStackedWidget*>(parentWidget())) area->setCurrentWidget(this);
}

void frmConfig::ConnectTimer()
{
    L& logic = *m_logic;
    // The clicked option's code goes into the frame's own field, for example 2400 into optBaud.
    // The signal comes from clicks, not from setChecked, so ShowFields does not trigger it.
    for (const TimerFrame& frame : m_frames)
        connect(frame.group, &QButtonGroup::buttonClicked, this, [this, &logic, frame](QAbstractButton* option) {
            const QString code = option->property("code").toString();
            logic.fields.*frame.field = code;
            // "Other" stores nothing until its box is left or another option is clicked.
            if (code == QLatin1String(L::OtherBaud)) return;
            // Brings the box's text along, because the refresh after opt_Click would otherwise
            // replace it with the older value in the fields.
            logic.fields.txtOther = txtOther->text();
            Act("frmConfig.opt_Click", [&] { logic.opt_Click(); });
        });
}

void frmConfig::ConnectLists()
{
    L& logic = *m_logic;
    const struct {
        L::List list;
        const char* add;
        const char* remove;
    } lists[] = {
        {L::List::Fees, "cmdAddFee", "cmdRemoveFee"},
        {L::List::Events, "cmdEventAdd", "cmdEventRemove"},
        {L::List::Classes, "cmdCategoryAdd", "cmdCategoryRemove"},
        {L::List::Ratings, "cmdAddRating", "cmdRemoveRating"},
        {L::List::Assoc, "cmdAddAssoc", "cmdRemoveAssoc"},
    };
    for (const auto& l : lists) {
        const L::List list = l.list;
        // Copies the list and the typed text from the combo box before either action, so the logic
        // works on what is displayed. Without it Act's refresh would put the older text over the
        // typed name.
        const auto take = [this, &logic, list] {
            QComboBox* box = Combo(list);
            ChoiceWidgets::Take(*box, logic.Box(list).list);
            logic.Box(list).text = box->currentText();
        };
        // The object names must match those given in EventsTab; findChild returns null for a name
        // it cannot find, and the button would stay unconnected.
        connect(findChild<QPushButton*>(QLatin1String(l.add)), &QPushButton::clicked, this, [this, &logic, list, take] {
            take();
            Act("frmConfig.cmdAdd_Click", [&] { logic.cmdAdd_Click(list); });
        });
        connect(findChild<QPushButton*>(QLatin1String(l.remove)), &QPushButton::clicked, this, [this, &logic, list, take] {
            take();
            Act("frmConfig.cmdRemove_Click", [&] { logic.cmdRemove_Click(list); });
        });
    }
}

// Writes the fields into the widgets, called by Act and at the end of Form_Load. Signals of the
// input controls are blocked meanwhile, so that showing a value cannot be taken for a change by
// the user.
void frmConfig::ShowFields()
{
    const L::Fields& f = m_logic->fields;
    for (auto [box, text] : {std::pair{txtArenaName, &f.txtArenaName}, {mskMonth, &f.mskMonth}, {mskDay, &f.mskDay},
                             {txtAssocRecip, &f.txtAssocRecip}, {txtDatabase, &f.txtDatabase}, {Dir1, &f.Dir1},
                             {txtHomeAssoc, &f.txtHomeAssoc}, {txtOther, &f.txtOther}}) {
        const QSignalBlocker blocker(box);
        // setText moves the cursor to the end and drops the selection, so equal text is left
        // alone.
        if (box->text() != *text) box->setText(*text);
    }
    for (const ChequeEdit& e : m_chequeBoxes) {
        const QSignalBlocker blocker(e.box);
        if (e.box->text() != f.*e.logic->field) e.box->setText(f.*e.logic->field);
    }
    lblbackup->setText(f.lblbackup);
    for (auto [box, checked] : {std::pair{chkAudit, f.chkAudit}, {chkMailing, f.chkMailing}, {chkTripleCheck, f.chkTripleCheck}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
    // A frame whose stored code no option has shows none selected.
    for (const TimerFrame& frame : m_frames) {
        const QString code = f.*frame.field;
        // An exclusive group does not let its checked option be cleared, so exclusivity is off
        // during the loop. With the code 5 in the port frame, which offers 1 to 4, all four end up
        // unchecked.
        frame.group->setExclusive(false);
        for (QAbstractButton* option : frame.group->buttons()) {
            const QSignalBlocker blocker(option);
            option->setChecked(!code.isEmpty() && option->property("code").toString() == code);
        }
        frame.group->setExclusive(true);
    }
    lblCommOK->setText(f.lblCommOK);
    lblCommStatus->setVisible(f.lblCommStatus);
    for (L::List list : {L::List::Fees, L::List::Events, L::List::Classes, L::List::Ratings, L::List::Assoc}) {
        QComboBox* box = Combo(list);
        const L::NameBox& names = m_logic->Box(list);
        ChoiceWidgets::Show(*box, names.list);
        const QSignalBlocker blocker(box);
        // Set after the list, because filling a combo box can change its edit text; this restores
        // the text held by the logic.
        box->setEditText(names.text);
    }
    ShowTree();
}

void frmConfig::ShowTree()
{
    const L::Fields& f = m_logic->fields;
    // Rebuilt only when its nodes differ, so the user's expansions stay.
    QStringList wanted;
    for (const L::TreeNode& n : f.TreeView1) wanted << n.key + QLatin1Char('\t') + n.text;
    QStringList shown;
    // The iterator visits a parent and then its children, so the nodes must be listed in that
    // order, or the comparison fails and each call rebuilds the tree.
    for (QTreeWidgetItemIterator i(TreeView1); *i; ++i) shown << (*i)->data(0, Qt::UserRole).toString() + QLatin1Char('\t') + (*i)->text(0);
    // Key and text alone decide. A difference in picture, expansion or selection leaves the tree
    // as it stands.
    if (shown == wanted) return;
    TreeView1->clear();
    std::map<QString, QTreeWidgetItem*> byKey;
    const QIcon showIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon eventIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const L::TreeNode& n : f.TreeView1) {
        // A parent must come before its children in the list, since byKey holds just the items
        // made so far; a node whose parentKey is not there becomes a top-level item.
        auto parent = byKey.find(n.parentKey);
        auto* item = parent == byKey.end() ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(parent->second);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        item->setIcon(0, n.picture == L::PictureShow ? showIcon : eventIcon);
        byKey[n.key] = item;
    }
    // Expanded once the whole tree stands, and before the scroll below, because expansion moves
    // the rows.
    for (const L::TreeNode& n : f.TreeView1) byKey[n.key]->setExpanded(n.expanded);
    if (auto selected = byKey.find(f.treeSelected); selected != byKey.end()) {
        TreeView1->setCurrentItem(selected->second);
        TreeView1->scrollToItem(selected->second);
    }
}
