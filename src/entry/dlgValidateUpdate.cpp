/*
 * Shows validation results in a grid with a status line beneath and an OK button. The dialog only
 * lays out the widgets; a dlgValidateUpdateLogic object fills the sheet and then decides from the
 * caption what the status line says and whether it appears.
 */
#include "entry/dlgValidateUpdate.h"

#include "core/ScreenErrors.h"
#include "core/Twips.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

dlgValidateUpdate::dlgValidateUpdate(const ValidationResults& results, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("dlgValidateUpdate"));
    setWindowTitle(caption);
    setModal(true);
    fpSpread1 = new Grid::Spread(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    // The sizes are given in twips and converted to pixels, so the grid and the status line keep
    // their proportions to each other.
    fpSpread1->setFixedSize(Twips::ToPixels(9075), Twips::ToPixels(2190));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::Box);
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setWordWrap(true);
    lblStatus->setMinimumSize(Twips::ToPixels(9255), Twips::ToPixels(375));
    QFont font(QStringLiteral("MS Sans Serif"));
    // The point size is fractional, which is why the setter taking a floating-point value is used.
    font.setPointSizeF(9.75);
    lblStatus->setFont(font);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setFixedSize(Twips::ToPixels(1215), Twips::ToPixels(375));

    auto* button = new QHBoxLayout;
    button->addStretch(1);
    button->addWidget(OKButton);
    button->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(fpSpread1, 0, Qt::AlignHCenter);
    page->addWidget(lblStatus);
    page->addLayout(button);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    m_logic = std::make_unique<dlgValidateUpdateLogic>(results, fpSpread1->Sheet());
    // The grid is loaded before the status is asked for, and under ScreenErrors; the status step
    // below runs whatever the outcome that Run returns.
    ScreenErrors::Run(QStringLiteral("dlgValidateUpdate.Form_Load"), [this] { m_logic->Form_Load(); });
    const auto status = m_logic->Form_Activate(caption);
    lblStatus->setText(status.text);
    // A hidden label takes no room in the layout, so the fixed-size window closes up around the
    // grid and the button.
    lblStatus->setHidden(!status.visible);
}

dlgValidateUpdate::~dlgValidateUpdate() = default;

void dlgValidateUpdate::Run(QWidget* parent, const ValidationResults& results, const QString& caption)
{
    dlgValidateUpdate dialog(results, caption, parent);
    // The way the dialog was closed is ignored, as it only informs: OK and the title bar's close
    // button have the same effect for the caller.
    Ask::ExecDialog(dialog);
}
