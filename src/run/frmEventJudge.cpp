/*
 * Shows a modal dialog of score boxes and hands their total back to the caller. Text passes
 * between widgets and logic through m_logic.fields: LeaveBox copies one box in and runs the logic,
 * then ShowFields writes the fields back to the widgets. An event filter calls LeaveBox when a box
 * loses the focus, and the OK handler does so for the box that still has it. Run is the way in
 * from the run page; it blocks until the dialog closes.
 */
#include "run/frmEventJudge.h"

#include "core/ScreenErrors.h"
#include "core/Twips.h"
#include "platform/Ask.h"
#include "platform/NamedWidgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmEventJudge::frmEventJudge(qint64 raceId, int eventId, int eventDrawId, int judgeFormat, int discard, int judges, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_logic(raceId, eventId, eventDrawId, judgeFormat, discard, judges)
{
    setObjectName(QStringLiteral("frmEventJudge"));
    setWindowTitle(QStringLiteral("Judges Score"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    // All the boxes are built whatever the number of judges; ShowFields hides the ones not needed.
    // Box k is captioned k + 1.
    for (int k = 0; k < frmEventJudgeLogic::kBoxes; ++k) {
        Label1[k] = new QLabel(QStringLiteral("Judge #%1").arg(k + 1), this);
        Label1[k]->setObjectName(QStringLiteral("Label1_%1").arg(k));
        txtD[k] = new QLineEdit(this);
        txtD[k]->setObjectName(QStringLiteral("txtD_%1").arg(k));
        txtD[k]->setFixedWidth(80);
        txtD[k]->installEventFilter(this);
        grid->addWidget(Label1[k], k, 0);
        grid->addWidget(txtD[k], k, 1);
    }
    int row = frmEventJudgeLogic::kBoxes;
    lblAverage = NamedWidgets::Named(new QLabel(this), QStringLiteral("lblAverage"));
    lblAverage->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(new QLabel(QStringLiteral("Total"), this), row, 0);
    grid->addWidget(lblAverage, row++, 1);
    lblJudgeDiscard = NamedWidgets::Named(new QLabel(this), QStringLiteral("lblJudgeDiscard"));
    // The caption's "&&" shows one ampersand.
    auto* discardCaption = new QLabel(QStringLiteral("Top & Bottom n discard"), this);
    discardCaption->setTextFormat(Qt::PlainText);
    grid->addWidget(discardCaption, row, 0);
    grid->addWidget(lblJudgeDiscard, row++, 1);
    // The hand-over from the run page, kept where the dialog's handlers read it.
    auto hidden = [this](const char* name, const QString& text) {
        // The label has the dialog as parent but is in no layout, so it takes no room and goes
        // with the dialog.
        auto* label = NamedWidgets::Named(new QLabel(text, this), QLatin1String(name));
        label->hide();
        return label;
    };
    lblRaceId = hidden("lblRaceId", QString::number(raceId));
    lblEventId = hidden("lblEventId", QString::number(eventId));
    lblEventDrawId = hidden("lblEventDrawId", QString::number(eventDrawId));
    lblJudgeFormat = hidden("lblJudgeFormat", QString::number(judgeFormat));
    cmdOK = NamedWidgets::Button(this, "cmdOK", "OK");
    cmdOK->setDefault(true);
    grid->addWidget(cmdOK, row, 0, 1, 2, Qt::AlignHCenter);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Enter in a box presses OK without the box losing the focus: its score is stored first.
        for (int k = 0; k < frmEventJudgeLogic::kBoxes; ++k)
            if (txtD[k]->hasFocus()) LeaveBox(k);
        accept();
    });

    // Loaded before the dialog is executed, so the stored scores are in the boxes when it appears.
    ScreenErrors::Run(QStringLiteral("frmEventJudge.Form_Activate"), [this] { m_logic.Form_Activate(); });
    ShowFields();
}

frmEventJudge::~frmEventJudge()
{
    // The boxes lose the focus as the dialog goes: nothing is stored then.
    for (QLineEdit* box : txtD) box->removeEventFilter(this);
}

// QDialog sends Esc and a close request here; with nothing done the dialog stays open, and
// accept() from OK is what ends it.
void frmEventJudge::reject() {}

QString frmEventJudge::Total() const { return lblAverage->text(); }

void frmEventJudge::ShowFields()
{
    const frmEventJudgeLogic::Fields& f = m_logic.fields;
    for (int k = 0; k < frmEventJudgeLogic::kBoxes; ++k) {
        // Setting even the same text would move the cursor and drop the selection, so equal boxes
        // are left alone.
        if (txtD[k]->text() != f.txtD[k]) txtD[k]->setText(f.txtD[k]);
        txtD[k]->setVisible(k < f.shownBoxes);
        Label1[k]->setVisible(k < f.shownBoxes);
    }
    lblAverage->setText(f.lblAverage);
    lblJudgeDiscard->setText(f.lblJudgeDiscard);
}

// Can run twice for one box, from OK and again as the closing dialog takes the focus away. The
// second time the logic finds the score unchanged and writes nothing.
void frmEventJudge::LeaveBox(int k)
{
    m_logic.fields.txtD[k] = txtD[k]->text();
    ScreenErrors::Run(QStringLiteral("frmEventJudge.txtD_LostFocus"), [this, k] { m_logic.txtD_LostFocus(k); });
    ShowFields();
}

// Acts on the focus change and still passes the event on, so the box does its own focus handling
// as well.
bool frmEventJudge::eventFilter(QObject* watched, QEvent* event)
{
    for (int k = 0; k < frmEventJudgeLogic::kBoxes; ++k) {
        if (watched != txtD[k]) continue;
        if (event->type() == QEvent::FocusIn) {
            QLineEdit* box = txtD[k];
            // Put off until the event loop runs again, because a mouse click that gives the focus
            // goes on to place the cursor and would undo a selection made here. With the box as
            // context, the call is dropped if the box is deleted first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); }); // typing replaces the score
        } else if (event->type() == QEvent::FocusOut) {
            LeaveBox(k);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An empty result means the dialog was not accepted, which the caller can tell apart from a total
// of zero.
std::optional<QString> frmEventJudge::Run(QWidget* page, qint64 raceId, int eventId, int eventDrawId, int judgeFormat, int discard,
                                          int judges)
{
    frmEventJudge dialog(raceId, eventId, eventDrawId, judgeFormat, discard, judges, page);
    // The page itself stands at the header and the menu.
    if (page) dialog.move(page->mapToGlobal(QPoint(Twips::ToPixels(5000), Twips::ToPixels(1500))));
    if (Ask::ExecDialog(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.Total();
}
