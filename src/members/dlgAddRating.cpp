/*
 * Shows the ratings grid for an existing member and passes a press of Add Rating to
 * dlgAddRatingLogic. The constructor builds the widgets first, then the logic on the grid's sheet,
 * and lets it prefill the grid. The logic reads its input straight from that sheet, so nothing is
 * copied before the write. Run shows the dialog modally and answers from the logic's record of
 * what was stored.
 */
#include "members/dlgAddRating.h"

#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

dlgAddRating::dlgAddRating(const AddRatingRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("dlgAddRating"));
    setWindowTitle(QStringLiteral("Add Rating"));
    setModal(true);
    grdRating = new Grid::Spread(this);
    grdRating->setObjectName(QStringLiteral("grdRating"));
    grdRating->setMinimumSize(420, 90);
    cmdAddRating = new QPushButton(QStringLiteral("Add Rating"), this);
    cmdAddRating->setObjectName(QStringLiteral("cmdAddRating"));
    cmdAddRating->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAddRating);
    buttons->addWidget(cmdCancel);
    auto* page = new QVBoxLayout(this);
    page->addWidget(grdRating);
    page->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAddRating, &QPushButton::clicked, this, [this] {
        ActionResult result;
        // When the call itself fails there is no result to judge, so the dialog stays open and
        // Report is not reached.
        if (!ScreenErrors::Run(QStringLiteral("dlgAddRating.cmdAddRating_Click"), [&] { result = m_logic->cmdAddRating_Click(); }))
            return;
        // A refused write keeps the dialog open; nothing to store closes it as a store does.
        ScreenErrors::Report(result);
        // Skipped is the case where no row was rated. Accepting here therefore does not prove that
        // anything was stored.
        if (result.Ok || result.Skipped) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Created last because it keeps a reference to the sheet of the grid built above; the
    // connected slot first needs it when the user clicks.
    m_logic = std::make_unique<dlgAddRatingLogic>(request, grdRating->Sheet());
    ScreenErrors::Run(QStringLiteral("dlgAddRating.Form_Activate"), [this] { m_logic->Form_Activate(); });
}

dlgAddRating::~dlgAddRating() = default;

bool dlgAddRating::Run(QWidget* parent, const AddRatingRequest& request)
{
    dlgAddRating dialog(request, parent);
    Ask::ExecDialog(dialog);
    // Asks the logic instead of the dialog's close code, since the dialog is accepted even when
    // there was nothing to store.
    return dialog.Logic().Stored();
}
