/*
 * Builds the modal window that lists and assigns a show's back numbers, and connects its widgets
 * to a dlgBackNoLogic object working on the grid's sheet. The logic does not touch the text boxes
 * or radio buttons: their values pass through its fields, copied in before an action and back out
 * afterwards. Grid edits and the two assign buttons go through one wrapper that also reports the
 * result, while sorting and printing run directly under ScreenErrors. The constructor has to make
 * the widgets, then the logic, then fill the list, because the later steps use what the earlier
 * ones made.
 */
#include "entry/dlgBackNo.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <limits>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

dlgBackNo::dlgBackNo(qint64 raceId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("dlgBackNo"));
    setWindowTitle(QStringLiteral("Assign Back #'s"));
    setModal(true);

    fpSpread1 = new Grid::Spread(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    fpSpread1->setMinimumSize(420, 320);
    lblWorking = new QLabel(this);
    lblWorking->setObjectName(QStringLiteral("lblWorking"));
    lblWorking->setAlignment(Qt::AlignCenter);
    lblWorking->hide();

    optByName = new QRadioButton(QStringLiteral("by Name"), this);
    optByName->setObjectName(QStringLiteral("optByName"));
    optByBackNo = new QRadioButton(QStringLiteral("by Back #"), this);
    optByBackNo->setObjectName(QStringLiteral("optByBackNo"));
    txtStart = new QLineEdit(this);
    txtStart->setObjectName(QStringLiteral("txtStart"));
    // The validator still lets unfinished text such as an empty box stand, so the logic parses the
    // text again before using it.
    txtStart->setValidator(new QIntValidator(0, std::numeric_limits<qint32>::max(), txtStart));
    txtInc = new QLineEdit(this);
    txtInc->setObjectName(QStringLiteral("txtInc"));
    txtInc->setValidator(new QIntValidator(0, dlgBackNoLogic::kMaxInc, txtInc));
    cmdAutoAssign = Button(this, "cmdAutoAssign", QStringLiteral("Auto Assign Back #'s"));
    cmdAssignFromMembers = Button(this, "cmdAssignFromMembers", QStringLiteral("Auto Assign from Members Table"));
    cmdPrint = Button(this, "cmdPrint", QStringLiteral("Print"));
    OKButton = Button(this, "OKButton", QStringLiteral("Exit"));

    auto* sort = new QHBoxLayout;
    sort->addWidget(new QLabel(QStringLiteral("Sort:"), this));
    sort->addWidget(optByName);
    sort->addWidget(optByBackNo);
    sort->addStretch(1);
    auto* numbering = new QGridLayout;
    numbering->addWidget(new QLabel(QStringLiteral("Starting Back #"), this), 0, 0);
    numbering->addWidget(txtStart, 0, 1);
    numbering->addWidget(new QLabel(QStringLiteral("Increment by"), this), 1, 0);
    numbering->addWidget(txtInc, 1, 1);
    numbering->addWidget(cmdAutoAssign, 0, 2, 2, 1);
    numbering->addWidget(new QLabel(QStringLiteral("OR"), this), 2, 0, 1, 3, Qt::AlignHCenter);
    numbering->addWidget(cmdAssignFromMembers, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(OKButton);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblWorking);
    page->addWidget(fpSpread1);
    page->addLayout(sort);
    page->addLayout(numbering);
    page->addLayout(buttons);
    // The window follows its size hint, so it grows and shrinks as lblWorking is shown and hidden,
    // and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    dlgBackNoLogic::Host host;
    host.Working = [this](const QString& text) {
        lblWorking->setText(text);
        lblWorking->setVisible(!text.isEmpty());
        // A long pass keeps the event loop from running, so without a direct repaint the new text
        // would not be drawn until the pass had ended.
        if (!text.isEmpty()) lblWorking->repaint();
    };
    m_logic = std::make_unique<dlgBackNoLogic>(raceId, fpSpread1->Sheet(), std::move(host));

    connect(fpSpread1, &Grid::Spread::EditMode, this, [this](int col, int row, int mode, bool changeMade) {
        Act(QStringLiteral("dlgBackNo.fpSpread1_EditMode"),
            [&] { return m_logic->fpSpread1_EditMode(col, row, mode, changeMade); });
    });
    connect(cmdAutoAssign, &QPushButton::clicked, this,
            [this] { Act(QStringLiteral("dlgBackNo.cmdAutoAssign_Click"), [this] { return m_logic->cmdAutoAssign_Click(); }); });
    connect(cmdAssignFromMembers, &QPushButton::clicked, this, [this] {
        Act(QStringLiteral("dlgBackNo.cmdAssignFromMembers_Click"), [this] { return m_logic->cmdAssignFromMembers_Click(); });
    });
    // Sorting has no ActionResult to report, so it bypasses Act; ToBoxes then shows the sort
    // choice that the logic recorded.
    connect(optByName, &QRadioButton::clicked, this, [this] {
        ScreenErrors::Run(QStringLiteral("dlgBackNo.optByName_Click"), [this] { m_logic->optByName_Click(); });
        ToBoxes();
    });
    connect(optByBackNo, &QRadioButton::clicked, this, [this] {
        ScreenErrors::Run(QStringLiteral("dlgBackNo.optByBackNo_Click"), [this] { m_logic->optByBackNo_Click(); });
        ToBoxes();
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        ScreenErrors::Run(QStringLiteral("dlgBackNo.cmdPrint_Click"), [this] {
            // PrintSheet is given only a path and a name, so the settings must be on the grid
            // before it is called.
            fpSpread1->Print() = dlgBackNoLogic::PrintSettings();
            fpSpread1->PrintSheet(Module1::OutputPath, dlgBackNoLogic::kPrintStem);
        });
    });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    fpSpread1->hide();
    ScreenErrors::Run(QStringLiteral("dlgBackNo.Form_Activate"), [this] { m_logic->Form_Activate(); });
    fpSpread1->show();
    ToBoxes();
}

// Members are destroyed before the QWidget base deletes its children, so m_logic, which keeps a
// reference to the sheet, goes while the grid widget still exists.
dlgBackNo::~dlgBackNo() = default;

void dlgBackNo::FromBoxes()
{
    m_logic->fields.txtStart = txtStart->text();
    m_logic->fields.txtInc = txtInc->text();
}

void dlgBackNo::ToBoxes()
{
    const BackNoFields& f = m_logic->fields;
    // Filling the widgets from the fields is not user input, so their change signals are held back
    // until the blockers leave scope.
    const QSignalBlocker b1(txtStart), b2(txtInc), b3(optByName), b4(optByBackNo);
    txtStart->setText(f.txtStart);
    txtInc->setText(f.txtInc);
    optByName->setChecked(f.optByName);
    optByBackNo->setChecked(f.optByBackNo);
}

// Runs one action between two copies: the boxes are read first because the action works from the
// fields, and written last because it may have corrected them. The result is reported only when
// ScreenErrors::Run returns true; otherwise it was never assigned by a finished action. The boxes
// are refreshed in both cases.
void dlgBackNo::Act(const QString& where, const std::function<ActionResult()>& action)
{
    FromBoxes();
    ActionResult result;
    if (ScreenErrors::Run(where, [&] { result = action(); })) ScreenErrors::Report(result);
    ToBoxes();
}

void dlgBackNo::Run(QWidget* parent, qint64 raceId)
{
    dlgBackNo dialog(raceId, parent);
    Ask::ExecDialog(dialog);
}
