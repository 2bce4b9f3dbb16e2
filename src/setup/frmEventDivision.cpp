/*
 * Builds the Divisions dialog and passes its events to the logic object. Handlers that call the
 * logic copy the boxes into it with Take, call it, and bring its state back with Show, which also
 * hides the rows beyond the chosen number. The dialog closes as accepted only when the logic
 * reports that OK was carried out.
 */
#include "setup/frmEventDivision.h"

#include "core/ScreenErrors.h"
#include "platform/FocusEvents.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

template <typename W> W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

frmEventDivision::frmEventDivision(qint64 showId, int eventId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_logic(showId, eventId)
{
    setObjectName(QStringLiteral("frmEventDivision"));
    setWindowTitle(QStringLiteral("Divisions"));
    mskDivision = Named(new QLineEdit(this), QStringLiteral("mskDivision"));
    mskDivision->setMaximumWidth(40);
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Number of Divisions:"), this));
    number->addWidget(mskDivision);
    number->addWidget(new QLabel(QStringLiteral("(Up to 9 Divisions)"), this));
    number->addStretch(1);

    auto* rows = m_rows = new QGridLayout;
    // Row i belongs to division i + 1, so i = 0 is labelled "1D".
    for (int i = 0; i < 9; ++i) {
        lblD[i] = Named(new QLabel(QStringLiteral("%1D").arg(i + 1), this), QStringLiteral("lblD%1").arg(i));
        rows->addWidget(lblD[i], i, 0);
        // The ninth division has no upper split, so it gets a range label and no frame or box. The
        // continue also keeps the loop from indexing Shape1 and txtD, which hold eight entries, at
        // 8.
        if (i == 8) {
            lblRange[i] = Named(new QLabel(QStringLiteral(">="), this), QStringLiteral("lblRange8"));
            rows->addWidget(lblRange[i], i, 1);
            continue;
        }
        Shape1[i] = Named(new QFrame(this), QStringLiteral("Shape1%1").arg(i));
        Shape1[i]->setFrameShape(QFrame::Box);
        auto* inner = new QHBoxLayout(Shape1[i]);
        inner->setContentsMargins(4, 1, 4, 1);
        lblRange[i] = Named(new QLabel(Shape1[i]), QStringLiteral("lblRange%1").arg(i));
        txtD[i] = Named(new QLineEdit(Shape1[i]), QStringLiteral("txtD%1").arg(i));
        txtD[i]->setMaximumWidth(70);
        inner->addWidget(new QLabel(QStringLiteral(">="), Shape1[i]));
        inner->addWidget(lblRange[i]);
        inner->addWidget(new QLabel(QStringLiteral("to <"), Shape1[i]));
        inner->addWidget(txtD[i]);
        rows->addWidget(Shape1[i], i, 1);
    }
    cmdOk = Named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    auto* page = new QVBoxLayout(this);
    page->addLayout(number);
    page->addWidget(new QLabel(QStringLiteral("Divisions and their Time Splits"), this));
    page->addLayout(rows);
    page->addWidget(cmdOk, 0, Qt::AlignRight);
    // The window keeps to its layout's size hint, so it shrinks and grows as Show hides and
    // reveals rows.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    FocusEvents::OnGained(mskDivision, [this] {
        Take();
        m_logic.mskDivision_GotFocus();
        Show();
        // Queued, because a mouse click that brings the focus goes on to place the cursor and
        // would undo a selection made right now.
        QMetaObject::invokeMethod(mskDivision, &QLineEdit::selectAll, Qt::QueuedConnection);
    });
    FocusEvents::OnLost(mskDivision, [this] {
        Take();
        m_logic.ShowDivisions();
        Show();
    });
    for (int i = 0; i < 8; ++i) {
        QLineEdit* box = txtD[i];
        FocusEvents::OnGained(box, [box] { QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection); });
        FocusEvents::OnLost(box, [this, i] {
            Take();
            const bool back = m_logic.txtD_LostFocus(i);
            Show();
            // Must follow Show. The number box's focus handler takes the text of all boxes again,
            // and before Show it would read back the split that the logic has just cleared.
            if (back) mskDivision->setFocus(Qt::OtherFocusReason);
        });
    }
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        Take();
        ActionResult result;
        ScreenErrors::Run(QStringLiteral("frmEventDivision.cmdOk_Click"), [&] { result = m_logic.cmdOk_Click(); });
        Show();
        // A refused or failed OK leaves the dialog open with the typed values in place.
        if (result) accept();
    });
    ScreenErrors::Run(QStringLiteral("frmEventDivision.Form_Load"), [this] { m_logic.Form_Load(); });
    // Brings the loaded splits into the boxes before any handler runs. Otherwise the first Take
    // would overwrite them with empty text.
    Show();
}

void frmEventDivision::Take()
{
    m_logic.mskDivision = mskDivision->text();
    for (size_t i = 0; i < txtD.size(); ++i) m_logic.txtD[i] = txtD[i]->text();
}

void frmEventDivision::Show()
{
    const QSignalBlocker block(mskDivision);
    // Set only when different, because setText moves the cursor to the end of the box.
    if (mskDivision->text() != m_logic.mskDivision) mskDivision->setText(m_logic.mskDivision);
    for (int d = 1; d <= 9; ++d) {
        const auto row = m_logic.RowAt(d);
        lblD[d - 1]->setVisible(row.shown);
        // Division 9 has a label but no frame or split box, so the rest of the loop does not apply
        // to it.
        if (d == 9) break;
        Shape1[d - 1]->setVisible(row.splitShown);
        lblRange[d - 1]->setText(row.lowerBound);
        QLineEdit* box = txtD[d - 1];
        if (box->text() != m_logic.txtD[d - 1]) box->setText(m_logic.txtD[d - 1]);
    }
    lblRange[8]->setText(m_logic.LastRange());
    // The last division's range stands where its own lower bound would.
    const int last = m_logic.LaidOut() > 0 ? m_logic.LaidOut() - 1 : 8;
    // With 3 divisions laid out, last is 2 and the label moves to the third grid row, where the
    // split frame is hidden. With 0 or 9 it stands in the ninth row, index 8.
    int at = -1, col = 0, span = 0;
    m_rows->getItemPosition(m_rows->indexOf(lblRange[8]), &at, &col, &span, &span);
    // Taking the label out of the grid does not delete it, since the dialog still owns it. It
    // moves only when its row has changed.
    if (at != last) {
        m_rows->removeWidget(lblRange[8]);
        m_rows->addWidget(lblRange[8], last, 1);
    }
}
