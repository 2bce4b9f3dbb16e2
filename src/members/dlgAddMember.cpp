/*
 * Builds the new-member dialog and passes what is typed into it to dlgAddMemberLogic. The
 * constructor lays out the boxes and the ratings grid, connects the buttons, then creates the
 * logic on the grid's sheet and has it prefill the grid. A press of OK copies the boxes into the
 * logic, runs its write and closes the dialog when the result is reported as good. Run wraps all
 * this in one modal call and returns the member the logic recorded.
 */
#include "members/dlgAddMember.h"

#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/FocusEvents.h"
#include "platform/grid/Spread.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The box belongs to parent, which deletes it. The length limit also cuts text set by code, so a
// longer last name handed in by the request is shortened to 50 characters once the limit is set.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength, const QString& text = QString())
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    return box;
}

QLabel* Heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Works on a copy of the label's own font, so the heading keeps the family and size and
    // changes only in weight.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

dlgAddMember::dlgAddMember(const AddMemberRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("dlgAddMember"));
    setWindowTitle(QStringLiteral("Add Member"));
    setModal(true);
    // The names are held to what the member columns take.
    txtLastName = Box(this, "txtLastName", 50, request.lastName);
    txtFirstName = Box(this, "txtFirstName", 50, request.firstName);
    txtSSN = Box(this, "txtSSN", 15);
    txtAddress = Box(this, "txtAddress", 50);
    txtCity = Box(this, "txtCity", 50);
    txtState = Box(this, "txtState", 20);
    txtZip = Box(this, "txtZip", 15);
    txtPhone1 = Box(this, "txtPhone1", 25);
    txtHorse = Box(this, "txtHorse", 25);
    grdRating = new Grid::Spread(this);
    grdRating->setObjectName(QStringLiteral("grdRating"));
    OKButton = new QPushButton(QStringLiteral("Create New Member"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* form = new QFormLayout;
    const std::pair<const char*, QLineEdit*> rows[] = {{"Last Name", txtLastName}, {"First Name", txtFirstName}, {"SSN", txtSSN},
                                                        {"Address", txtAddress}, {"City", txtCity}, {"State", txtState},
                                                        {"Zip", txtZip}, {"Phone", txtPhone1}, {"Horse Name", txtHorse}};
    for (const auto& [caption, box] : rows) form->addRow(QLatin1String(caption), box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* page = new QVBoxLayout(this);
    page->addWidget(Heading(QStringLiteral("New Member"), this));
    page->addLayout(form);
    page->addWidget(Heading(QStringLiteral("Ratings"), this));
    page->addWidget(grdRating);
    page->addLayout(buttons);
    grdRating->setMinimumSize(420, 90);
    // Ties the dialog's size to the layout's size hint, so the user cannot resize it; the grid's
    // minimum size set above therefore decides how much room the grid gets.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The selection is queued because the mouse press that gives a box the focus is handled after
    // the focus event and would clear a selection made at once.
    for (QLineEdit* box : {txtLastName, txtFirstName})
        FocusEvents::OnGained(box, [box] { QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection); });
    // The slot uses m_logic, which is created further down; that works because no click can arrive
    // before the constructor has returned to an event loop.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // Must come before the write: the logic sees only its own copies of the boxes, and those
        // hold the request's names until now.
        Take();
        ActionResult result;
        if (!ScreenErrors::Run(QStringLiteral("dlgAddMember.OKButton_Click"), [&] { result = m_logic->OKButton_Click(); })) return;
        // A refused write keeps the dialog open with what was typed.
        if (ScreenErrors::Report(result)) accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Needs the grid to exist, since the logic keeps a reference to its sheet. Filling it here
    // means the ratings are in place before the dialog is first shown.
    m_logic = std::make_unique<dlgAddMemberLogic>(request, grdRating->Sheet());
    ScreenErrors::Run(QStringLiteral("dlgAddMember.Form_Activate"), [this] { m_logic->Form_Activate(); });
}

dlgAddMember::~dlgAddMember() = default;

std::optional<NewMember> dlgAddMember::Run(QWidget* parent, const AddMemberRequest& request)
{
    dlgAddMember dialog(request, parent);
    Ask::ExecDialog(dialog);
    // The answer comes from the logic and not from how the dialog was closed, so it is empty
    // unless a member was stored. It is copied out before the dialog on the stack is destroyed.
    return dialog.Logic().Created();
}

// Copies the boxes as typed; trimming is left to the logic. The grid is not copied, as the logic
// reads its sheet directly.
void dlgAddMember::Take()
{
    dlgAddMemberLogic& l = *m_logic;
    l.txtLastName = txtLastName->text();
    l.txtFirstName = txtFirstName->text();
    l.txtSSN = txtSSN->text();
    l.txtAddress = txtAddress->text();
    l.txtCity = txtCity->text();
    l.txtState = txtState->text();
    l.txtZip = txtZip->text();
    l.txtPhone1 = txtPhone1->text();
    l.txtHorse = txtHorse->text();
}
