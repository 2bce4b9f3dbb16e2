/*
 * Shows the modal dialog in which a draw pot or round robin is arranged and accepted, and leaves
 * the work to a frmReviewLogic object. The constructor builds widgets and layout in code, then the
 * logic, then the connections. The Load, Calculate, Fill In Singles and Accept buttons go through
 * Act, which copies the widgets into the logic's fields, runs the action and copies the results
 * back. Run is the way in: it prepares the logic, shows the dialog and returns the logic's status.
 */
#include "roping/frmReview.h"

#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Hands the widget back, so that creating, naming and storing it fit in one expression.
template <typename W> W* Named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

frmReview::frmReview(frmReviewLogic::HandOff& handOff, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint), m_handOff(handOff)
{
    setObjectName(QStringLiteral("frmReview"));
    setWindowTitle(QStringLiteral("Draw Pot & Round Robin"));
    setModal(true);

    Label2 = Named(new QLabel(QStringLiteral("Group"), this), "Label2");
    lstSection = Named(new QListWidget(this), "lstSection");
    lstSection->setFixedSize(120, 70);
    cmdLoad = Named(new QPushButton(QStringLiteral("Load"), this), "cmdLoad");
    OptRestore = Named(new QRadioButton(QStringLiteral("Original"), this), "OptRestore");
    optByPosition = Named(new QRadioButton(QStringLiteral("By Position"), this), "optByPosition");
    optByEntry = Named(new QRadioButton(QStringLiteral("By Entry"), this), "optByEntry");
    OptRR = Named(new QRadioButton(QStringLiteral("Round Robin"), this), "OptRR");
    // Makes the four options exclude each other; TakeFields counts on at most one being checked.
    auto* options = new QButtonGroup(this);
    for (QRadioButton* b : {OptRestore, optByPosition, optByEntry, OptRR}) options->addButton(b);
    cmdGenerate = Named(new QPushButton(QStringLiteral("Calculate"), this), "cmdGenerate");
    chkWaiveFee = Named(new QCheckBox(QStringLiteral("Set no entry fee"), this), "chkWaiveFee");
    cmdFillSingles = Named(new QPushButton(QStringLiteral("Fill In Singles"), this), "cmdFillSingles");
    lblSectionName = Named(new QLabel(QStringLiteral("All"), this), "lblSectionName");
    QFont big = lblSectionName->font();
    big.setPointSizeF(9.75);
    lblSectionName->setFont(big);
    lblSectionName->setStyleSheet(QStringLiteral("color: red"));
    lblGenerated = Named(new QLabel(this), "lblGenerated");
    lblGenerated->setFont(big);
    lblGenerated->setFrameShape(QFrame::Box);
    lblGenerated->setAlignment(Qt::AlignCenter);
    lblGenerated->setMinimumWidth(120);
    fpSpread1 = Named(new Grid::Spread(this), "fpSpread1");
    fpSpread1->setMinimumSize(500, 290);
    fpSpread1->Sheet().SetProtect(true);
    fpSpread1->Sheet().SetLock(Grid::Block::All(), true);
    chkNewEvent = Named(new QCheckBox(QStringLiteral("Save as new Event"), this), "chkNewEvent");
    Label1 = Named(new QLabel(QStringLiteral("Event Name"), this), "Label1");
    txtEventName = Named(new QLineEdit(this), "txtEventName");
    cmdAccept = Named(new QPushButton(QStringLiteral("Accept"), this), "cmdAccept");
    lblWorking = Named(new QLabel(this), "lblWorking");
    lblWorking->setMinimumWidth(400);
    lblWorking->hide();
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    auto* top = new QHBoxLayout;
    auto* group = new QHBoxLayout;
    group->addWidget(Label2, 0, Qt::AlignTop);
    group->addWidget(lstSection);
    top->addLayout(group);
    top->addWidget(cmdLoad, 0, Qt::AlignVCenter);
    auto* modes = new QVBoxLayout;
    for (QRadioButton* b : {OptRestore, optByPosition, optByEntry, OptRR}) modes->addWidget(b);
    top->addLayout(modes);
    top->addStretch();
    top->addWidget(cmdGenerate, 0, Qt::AlignTop);

    auto* middle = new QGridLayout;
    middle->addWidget(lblSectionName, 0, 0);
    middle->addWidget(lblGenerated, 0, 1, Qt::AlignCenter);
    middle->addWidget(chkWaiveFee, 0, 2);
    middle->addWidget(fpSpread1, 1, 0, 1, 2);
    middle->addWidget(cmdFillSingles, 1, 2, Qt::AlignTop);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkNewEvent);
    bottom->addWidget(Label1);
    bottom->addWidget(txtEventName);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAccept);
    buttons->addWidget(lblWorking, 1);
    buttons->addWidget(cmdCancel);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(middle);
    page->addLayout(bottom);
    page->addLayout(buttons);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it and it adapts
    // when lblWorking appears.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Needs fpSpread1 to exist already. The callback reads m_logic, which is set only once
    // make_unique has returned, so the logic must not call it from its constructor.
    m_logic = std::make_unique<frmReviewLogic>(handOff, fpSpread1->Sheet(), frmReviewLogic::Host{[this] {
                                                   lblWorking->setText(m_logic->fields.lblWorking);
                                                   lblWorking->setVisible(true);
                                                   // Paints at once: the action runs inside the click
                                                   // handler, and an ordinary update would wait until
                                                   // control is back in the event loop.
                                                   lblWorking->repaint();
                                               }});
    // Added in the order of the hand-off, so a row number in the list is also the index of its
    // item there.
    for (const ListItem& item : handOff.lstSection.items) lstSection->addItem(item.text);
    OptRestore->setChecked(true);

    connect(cmdLoad, &QPushButton::clicked, this, [this] { Act(QStringLiteral("frmReview.cmdLoad_Click"), [this] { m_logic->cmdLoad_Click(); }); });
    connect(cmdGenerate, &QPushButton::clicked, this,
            [this] { Act(QStringLiteral("frmReview.cmdGenerate_Click"), [this] { m_logic->cmdGenerate_Click(); }); });
    connect(cmdFillSingles, &QPushButton::clicked, this,
            [this] { Act(QStringLiteral("frmReview.cmdFillSingles_Click"), [this] { m_logic->cmdFillSingles_Click(); }); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] {
        // Stays false unless cmdAccept_Click returns true, and only then does the dialog close.
        // Closing waits until Act has finished, so the fields are shown first.
        bool close = false;
        Act(QStringLiteral("frmReview.cmdAccept_Click"), [this, &close] { close = m_logic->cmdAccept_Click(); });
        if (close) done(m_logic->Status());
    });
    // The button takes the same path as the Esc key, which QDialog also sends to reject.
    connect(cmdCancel, &QPushButton::clicked, this, &frmReview::reject);
}

frmReview::~frmReview() = default;

int frmReview::Run(QWidget* parent, frmReviewLogic::HandOff& handOff)
{
    // Without an event there is nothing to arrange, and 0 is returned before any window is built.
    if (!handOff.m_oEv) return 0;
    frmReview dialog(handOff, parent);
    // Runs before the dialog is shown, and through Act, so that the fields it sets are on screen
    // from the start.
    dialog.Act(QStringLiteral("frmReview.Form_Activate"), [&dialog] { dialog.m_logic->Form_Activate(); });
    Ask::ExecDialog(dialog);
    // The result comes from the logic, not from the code the dialog was closed with.
    return dialog.m_logic->Status();
}

void frmReview::reject()
{
    // Called outside Act: the widgets are neither read nor refreshed for a cancel.
    m_logic->cmdCancel_Click();
    done(0);
}

void frmReview::Act(const QString& where, const std::function<void()>& action)
{
    // The logic sees only its fields, never the widgets, so they must be copied in before the
    // action and out after it. An action that skipped Act would work with the values of the
    // previous press.
    TakeFields();
    ScreenErrors::Run(where, action);
    ShowFields();
}

void frmReview::TakeFields()
{
    ReviewFields& f = m_logic->fields;
    // The row is -1 when no group is selected.
    f.lstSection = lstSection->currentRow();
    // Original is the fallback: it results whenever none of the other three is checked.
    f.option = optByPosition->isChecked() ? DrawPot::Arrangement::ByPosition
               : optByEntry->isChecked()  ? DrawPot::Arrangement::ByEntry
               : OptRR->isChecked()       ? DrawPot::Arrangement::RoundRobin
                                          : DrawPot::Arrangement::Original;
    f.chkWaiveFee = chkWaiveFee->isChecked();
    f.chkNewEvent = chkNewEvent->isChecked();
    f.txtEventName = txtEventName->text();
}

void frmReview::ShowFields()
{
    const ReviewFields& f = m_logic->fields;
    // Keeps the list from signalling a selection change that the user did not make. It holds until
    // the end of the method.
    const QSignalBlocker block(lstSection);
    if (lstSection->currentRow() != f.lstSection) lstSection->setCurrentRow(f.lstSection);
    // Options, check boxes and event name are not written back: the widgets own them, and a value
    // the logic puts in those fields is overwritten by the next TakeFields.
    lblSectionName->setText(f.lblSectionName);
    lblGenerated->setText(f.lblGenerated);
    lblWorking->setText(f.lblWorking);
    // Settles the visibility that the progress callback forced on, so the caption stays after an
    // action only if the logic asks for it.
    lblWorking->setVisible(f.lblWorkingVisible);
}
