/*
 * Asks which existing member a new one should be merged with and returns the answer as the
 * dialog's result; the merge itself is not done here. The constructor builds the widgets and loads
 * the list at once. A click stores the row's id in m_logic, and the Merge button ends the dialog
 * with that id.
 */
#include "association/dlgMergeMember.h"

#include "platform/grid/Spread.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

dlgMergeMember::dlgMergeMember(qint64 newMemberId, const QString& description, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dlgMergeMember"));
    setWindowTitle(QStringLiteral("Merge Member"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("New Member"), this));
    layout->addWidget(txtNewMember = new QLineEdit(description, this));
    txtNewMember->setObjectName(QStringLiteral("txtNewMember"));
    txtNewMember->setReadOnly(true);
    lblNewMemberId = new QLabel(QString::number(newMemberId), this);
    lblNewMemberId->setObjectName(QStringLiteral("lblNewMemberId"));
    lblNewMemberId->hide();
    // Mirrors the chosen id as text; the result is taken from m_logic, not from this label.
    lblMemberId = new QLabel(QStringLiteral("0"), this);
    lblMemberId->setObjectName(QStringLiteral("lblMemberId"));
    lblMemberId->hide();
    layout->addWidget(new QLabel(QStringLiteral("Existing Members"), this));
    layout->addWidget(fpSpread1 = new Grid::Spread(this), 1);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    fpSpread1->SetKeysClick(true); // Return or Space chooses the member, as a click does
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton = new QPushButton(QStringLiteral("Merge"), this));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    buttons->addWidget(CancelButton = new QPushButton(QStringLiteral("Do Not Merge"), this));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    layout->addLayout(buttons);
    resize(720, 420);

    // Has to be set before Form_Activate, whose query leaves this member out of the list.
    m_logic.lblNewMemberId = newMemberId;
    m_logic.Form_Activate(fpSpread1->SheetAt(1));
    // The column is ignored: a click anywhere in a row picks it.
    connect(fpSpread1, &Grid::Spread::Click, this, [this](int, int row) {
        m_logic.fpSpread1_Click(row, fpSpread1->SheetAt(1));
        lblMemberId->setText(QString::number(m_logic.lblMemberId));
    });
    // Pressed before any row is picked, this gives 0, the same as "Do Not Merge". The result is an
    // id, so it is to be tested against 0, not against QDialog::Accepted.
    connect(OKButton, &QPushButton::clicked, this, [this] { done(int(m_logic.lblMemberId)); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(0); });
}
