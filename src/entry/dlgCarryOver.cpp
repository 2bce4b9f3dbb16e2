/*
 * Shows the entries that can be carried over from and returns the one the user picks. The dialog
 * passes the request and its grid's sheet to a dlgCarryOverLogic object, forwards grid clicks to
 * it, and after each click copies the current choice into the coloured band. The logic holds the
 * choice throughout; the band only displays it, and the result is read from the logic once the
 * dialog has been accepted.
 */
#include "entry/dlgCarryOver.h"

#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* Box(QWidget* parent, const char* name, int width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setMinimumWidth(width);
    return box;
}

} // namespace

dlgCarryOver::dlgCarryOver(CarryOverRequest request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("dlgCarryOver"));
    setWindowTitle(QStringLiteral("CarryOvers"));
    setModal(true);

    auto* title = new QLabel(QStringLiteral("Select entry to Carry Over from"), this);
    fpSpread1 = new Grid::Spread(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    fpSpread1->setMinimumSize(520, 220);
    fpSpread1->SetKeysClick(true); // Return or Space chooses the source, as a click does

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("fraSelected"));
    // A plain child frame does not paint its own background, so without this the tint set below
    // would not be seen.
    band->setAutoFillBackground(true);
    QPalette tint = band->palette();
    tint.setColor(QPalette::Window, QColor(255, 224, 192));
    band->setPalette(tint);
    lblCEvent = Box(band, "lblCEvent", 150);
    lblCName = Box(band, "lblCName", 130);
    lblCStock = Box(band, "lblCStock", 110);
    lblCEntry = Box(band, "lblCEntry", 50);
    auto* bandLayout = new QGridLayout(band);
    bandLayout->addWidget(new QLabel(QStringLiteral("Carryover selected"), band), 0, 0, 1, 4);
    bandLayout->addWidget(lblCEvent, 1, 0);
    bandLayout->addWidget(lblCName, 1, 1);
    bandLayout->addWidget(lblCStock, 1, 2);
    bandLayout->addWidget(lblCEntry, 1, 3);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addWidget(fpSpread1);
    page->addWidget(band);
    page->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Has to exist before the grid's clicks are connected, as the handler uses it; it works on the
    // sheet of the grid made above.
    m_logic = std::make_unique<dlgCarryOverLogic>(std::move(request), fpSpread1->Sheet());
    connect(fpSpread1, &Grid::Spread::Click, this, [this](int col, int row) {
        ScreenErrors::Run(QStringLiteral("dlgCarryOver.fpSpread1_Click"), [&] { m_logic->fpSpread1_Click(col, row); });
        ShowChoice();
    });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // This already selects the "No Carry Over" row, so OK has a valid choice to return even if the
    // user never clicks the grid.
    ScreenErrors::Run(QStringLiteral("dlgCarryOver.Form_Activate"), [this] { m_logic->Form_Activate(); });
    ShowChoice();
}

dlgCarryOver::~dlgCarryOver() = default;

void dlgCarryOver::ShowChoice()
{
    const CarryOverChoice& c = m_logic->Choice();
    lblCEvent->setText(c.eventName);
    lblCName->setText(c.name);
    lblCStock->setText(c.stock);
    lblCEntry->setText(c.entryNumber);
}

std::optional<CarryOverChoice> dlgCarryOver::Run(QWidget* parent, CarryOverRequest request)
{
    dlgCarryOver dialog(std::move(request), parent);
    // An empty result and a choice with ids 0 mean different things: the first says the dialog was
    // left without OK, the second that "No Carry Over" was confirmed.
    if (Ask::ExecDialog(dialog) != QDialog::Accepted) return std::nullopt;
    // The optional takes a copy of the choice, which is needed because the logic that owns it is
    // destroyed with the dialog on return.
    return dialog.Logic().Choice();
}
