/*
 * Puts the rotation dialog on screen and hands each user action to a frmRotationLogic, which holds
 * the state and does the work. An action goes through Act: the widgets' contents are copied into
 * the logic's fields, the action runs, and the fields are copied back to the widgets. The two
 * grids take no part in that copying, since the logic writes straight to their sheets. Cancel
 * alone skips Act and just rejects the dialog. The widgets must exist before the logic is made,
 * and the logic before the signals are connected.
 */
#include "draw/frmRotation.h"

#include "core/ScreenErrors.h"
#include "core/Twips.h"
#include "platform/Ask.h"
#include "platform/ChoiceWidgets.h"
#include "platform/FocusEvents.h"
#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using NamedWidgets::Button;
using NamedWidgets::Named;

QLabel* Boxed(QWidget* parent, const char* name)
{
    auto* label = Named(new QLabel(parent), QLatin1String(name));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit* Centred(QWidget* parent, const char* name)
{
    auto* box = Named(new QLineEdit(parent), QLatin1String(name));
    box->setAlignment(Qt::AlignCenter);
    // The selection is queued because the mouse press that gives the focus is handled after the
    // focus event and would place the cursor, undoing a selection made at once.
    FocusEvents::OnGained(box, [box] { QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection); });
    return box;
}

// A caption over its control; with a buddy a doubled ampersand shows as one.
QVBoxLayout* Labelled(const QString& caption, QWidget* control)
{
    auto* column = new QVBoxLayout;
    auto* label = new QLabel(caption, control->parentWidget());
    label->setBuddy(control);
    column->addWidget(label);
    column->addWidget(control);
    return column;
}

void SetText(QLineEdit* box, const QString& text)
{
    // Setting a line edit's text moves its cursor and drops the selection. ShowFields runs after
    // each action, so a box whose text is unchanged is left alone.
    if (box->text() != text) box->setText(text);
}

} // namespace

// The window flags ask for a title bar only, so the dialog is left through its buttons or Escape.
// Form_Load and Form_Activate run here, before the dialog is shown, so it opens with its first
// group already painted.
frmRotation::frmRotation(clsEvent& m_oSEvent, const Choice& groups, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmRotation"));
    setWindowTitle(QStringLiteral("Rotation/Separation"));
    setModal(true);
    Build();
    // The logic keeps references to both sheets, so Build has to run first. As a member, m_logic
    // is destroyed before the base class deletes the child widgets.
    m_logic = std::make_unique<frmRotationLogic>(m_oSEvent, groups, fpSpread1->Sheet(), fpSpread2->Sheet(),
                                                 frmRotationLogic::Host{[this](const QString& text, bool visible) { ShowWorking(text, visible); }});
    Connect();
    Act(QStringLiteral("frmRotation.Form_Load"), [this] { m_logic->Form_Load(); });
    Act(QStringLiteral("frmRotation.Form_Activate"), [this] { m_logic->Form_Activate(); });
}

frmRotation::~frmRotation() = default;

// Blocks until the dialog closes and returns nothing, so the caller isn't told whether Accept
// wrote a new order.
void frmRotation::Run(QWidget* parent, clsEvent& event, const Choice& groups)
{
    frmRotation dialog(event, groups, parent);
    Ask::ExecDialog(dialog);
}

void frmRotation::Build()
{
    // Sizes are given in twips: at 96 dots an inch, where 15 twips make a pixel, this is 708 by
    // 568.
    setFixedSize(Twips::ToPixels(10620), Twips::ToPixels(8520));

    lblSectionName = Named(new QLabel(this), QStringLiteral("lblSectionName"));
    lblSectionName->setAlignment(Qt::AlignCenter);
    QPalette red = lblSectionName->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblSectionName->setPalette(red);
    QFont font = lblSectionName->font();
    font.setPointSizeF(9.75);
    lblSectionName->setFont(font);
    fpSpread1 = Named(new Grid::Spread(this), QStringLiteral("fpSpread1"));
    fpSpread2 = Named(new Grid::Spread(this), QStringLiteral("fpSpread2"));

    lstSection = Named(new QListWidget(this), QStringLiteral("lstSection"));
    cmdLoad = Button(this, "cmdLoad", "Load");
    lblDrawSize = Boxed(this, "lblDrawSize");
    txtSetSize = Centred(this, "txtSetSize");
    cmdSetRotations = Button(this, "cmdSetRotations", "Set Rotations");
    txtSepSize = Centred(this, "txtSepSize");
    cbxPosition = Named(new QComboBox(this), QStringLiteral("cbxPosition"));
    cmdSeparate = Button(this, "cmdSeparate", "Separate");
    optAssignTeamSelect = Named(new QRadioButton(QStringLiteral("Assign Team # if team # is unassigned"), this),
                                QStringLiteral("optAssignTeamSelect"));
    optAssignTeamAll = Named(new QRadioButton(QStringLiteral("Assign all new team #'s"), this), QStringLiteral("optAssignTeamAll"));
    optAssignTeamNone = Named(new QRadioButton(QStringLiteral("Do not assign team #"), this), QStringLiteral("optAssignTeamNone"));
    cmdOK = Button(this, "cmdOK", "Accept");
    cmdCancel = Button(this, "cmdCancel", "Cancel");
    lblWorking = Boxed(this, "lblWorking");
    lblWorking->setText(QStringLiteral("Working...Pls Wait."));
    lblWorking->setWordWrap(true);
    lblWorking->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(lblSectionName);
    left->addLayout(Labelled(QStringLiteral("Original Draw"), fpSpread1), 1);

    auto* controls = new QVBoxLayout;
    controls->addLayout(Labelled(QStringLiteral("Group"), lstSection));
    controls->addWidget(cmdLoad);
    controls->addLayout(Labelled(QStringLiteral("Draw Size"), lblDrawSize));
    controls->addLayout(Labelled(QStringLiteral("Rotation Size"), txtSetSize));
    controls->addWidget(cmdSetRotations);
    controls->addLayout(Labelled(QStringLiteral("Minimum separation"), txtSepSize));
    controls->addLayout(Labelled(QStringLiteral("Position"), cbxPosition));
    controls->addWidget(cmdSeparate);
    auto* teams = new QGroupBox(this);
    auto* teamColumn = new QVBoxLayout(teams);
    teamColumn->setContentsMargins(2, 2, 2, 2);
    // Adding the options to this layout makes the group box their parent. Radio buttons exclude
    // one another among siblings, so these three form one set.
    for (QRadioButton* option : {optAssignTeamSelect, optAssignTeamAll, optAssignTeamNone}) teamColumn->addWidget(option);
    controls->addWidget(teams);
    controls->addWidget(cmdOK);
    controls->addWidget(cmdCancel);
    controls->addWidget(lblWorking);
    controls->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(Labelled(QStringLiteral("Rotation && Separation - New Draw"), fpSpread2), 1);

    auto* middle = new QWidget(this);
    // The controls were created as children of the dialog; setting the layout moves them under
    // this panel, whose fixed width then holds the whole column while the grids share the rest.
    middle->setLayout(controls);
    middle->setFixedWidth(Twips::ToPixels(4200));
    controls->setContentsMargins(0, 0, 0, 0);
    auto* page = new QHBoxLayout(this);
    page->addLayout(left, 1);
    page->addWidget(middle);
    page->addLayout(right, 1);
}

void frmRotation::Connect()
{
    frmRotationLogic& logic = *m_logic;
    // Fires for keyboard moves as well as clicks. ShowFields blocks this signal while it changes
    // the list itself.
    connect(lstSection, &QListWidget::currentRowChanged, this,
            [this, &logic] { Act(QStringLiteral("frmRotation.lstSection_Click"), [&logic] { logic.lstSection_Click(); }); });
    const std::pair<QPushButton*, void (frmRotationLogic::*)()> plain[] = {{cmdLoad, &frmRotationLogic::cmdLoad_Click},
                                                                           {cmdSetRotations, &frmRotationLogic::cmdSetRotations_Click},
                                                                           {cmdSeparate, &frmRotationLogic::cmdSeparate_Click}};
    // Each button's member function is captured by value because the table is local to Connect.
    // The error location is put together from the object name, for example
    // frmRotation.cmdLoad_Click.
    for (const auto& [button, action] : plain)
        connect(button, &QPushButton::clicked, this, [this, &logic, button, action] {
            Act(QStringLiteral("frmRotation.") + button->objectName() + QStringLiteral("_Click"), [&logic, action] { (logic.*action)(); });
        });
    connect(fpSpread1, &Grid::Spread::DblClick, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmRotation.fpSpread1_DblClick"), [&logic, col, row] { logic.fpSpread1_DblClick(col, row); });
    });
    connect(cmdOK, &QPushButton::clicked, this, [this, &logic] {
        // Act's callback returns nothing, so the outcome is carried out in this variable; it stays
        // Done if the action ends before assigning it.
        ActionResult result = ActionResult::Done();
        Act(QStringLiteral("frmRotation.cmdOK_Click"), [&] { result = logic.cmdOK_Click(); });
        ScreenErrors::Report(result);
        // Closing is also true after the question is answered No, so accept() here means only that
        // the dialog is finished, not that anything was saved.
        if (logic.Closing()) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Every run of the logic needs this frame: without TakeFields it would work on stale input, and
// without ShowFields its corrections, such as a separation size put back to 1, would not reach the
// boxes.
void frmRotation::Act(const QString& where, const std::function<void()>& action)
{
    TakeFields();
    // The new-draw grid repaints once, after it is filled.
    fpSpread2->SetReDraw(false);
    ScreenErrors::Run(where, action);
    fpSpread2->SetReDraw(true);
    ShowFields();
}

void frmRotation::TakeFields()
{
    RotationFields& f = m_logic->fields;
    // Only the row is taken, -1 when none is current; the user can't edit the group texts, so the
    // logic's items stay the master copy.
    f.lstSection.index = lstSection->currentRow();
    f.txtSetSize = txtSetSize->text();
    f.txtSepSize = txtSepSize->text();
    ChoiceWidgets::Take(*cbxPosition, f.cbxPosition);
    f.optAssignTeamSelect = optAssignTeamSelect->isChecked();
    f.optAssignTeamAll = optAssignTeamAll->isChecked();
    f.optAssignTeamNone = optAssignTeamNone->isChecked();
}

void frmRotation::ShowFields()
{
    const RotationFields& f = m_logic->fields;
    {
        // Without the blocker, clearing the list or moving its row would enter Act again, and
        // TakeFields would overwrite the fields halfway through showing them.
        const QSignalBlocker block(lstSection);
        QStringList texts;
        for (const ListItem& item : f.lstSection.items) texts << item.text;
        QStringList shown;
        for (int i = 0; i < lstSection->count(); ++i) shown << lstSection->item(i)->text();
        // Refilling loses the current row and scroll position, so it is done only when the texts
        // differ, as on the first call, when the list is still empty.
        if (shown != texts) {
            lstSection->clear();
            lstSection->addItems(texts);
        }
        if (lstSection->currentRow() != f.lstSection.index) lstSection->setCurrentRow(f.lstSection.index);
    }
    lblSectionName->setText(f.lblSectionName);
    lblDrawSize->setText(f.lblDrawSize);
    SetText(txtSetSize, f.txtSetSize);
    SetText(txtSepSize, f.txtSepSize);
    ChoiceWidgets::Show(*cbxPosition, f.cbxPosition);
    const std::pair<QRadioButton*, bool> options[] = {
        {optAssignTeamSelect, f.optAssignTeamSelect}, {optAssignTeamAll, f.optAssignTeamAll}, {optAssignTeamNone, f.optAssignTeamNone}};
    // Options are only ever switched on: checking one unchecks its siblings, while unchecking the
    // current one of an exclusive set has no effect.
    for (const auto& [option, on] : options)
        if (on && !option->isChecked()) option->setChecked(true);
    cmdOK->setEnabled(f.cmdOKEnabled);
    ShowWorking(f.lblWorking, f.lblWorkingVisible);
}

void frmRotation::ShowWorking(const QString& text, bool visible)
{
    if (lblWorking->text() != text) lblWorking->setText(text);
    lblWorking->setVisible(visible);
    // The running action keeps the event loop from painting, so the label is repainted at once.
    // During construction the dialog isn't visible yet and this is skipped.
    if (visible && isVisible()) lblWorking->repaint();
}
