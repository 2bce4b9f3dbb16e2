/*
 * Builds the page setup dialog in code and carries values between its widgets and the fields of
 * the logic object. The constructor creates the widgets first, then the logic over the grid's
 * print settings, loads the fields and shows them through ToBoxes. OK goes the other way:
 * FromBoxes fills the fields, then the logic applies them. Cancel rejects the dialog without
 * passing through the logic, so the settings stay as they were.
 */
#include "entry/frmPagesetup1.h"

#include "core/ScreenErrors.h"
#include "core/Twips.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A sheet of paper upright or on its side, beside its option.
QLabel* PagePicture(QWidget* parent, bool landscape)
{
    QPixmap pm(32, 32);
    // A new pixmap starts with undefined content, so it is cleared before the sheet is drawn on
    // it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(landscape ? QRect(2, 8, 28, 18) : QRect(8, 2, 18, 28));
    // The painter is closed before the pixmap is handed on, since the label takes a copy of it.
    p.end();
    auto* label = new QLabel(parent);
    label->setPixmap(pm);
    return label;
}

QLineEdit* MarginBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // One digit, a fixed point and two digits, none of them required, with "_" for a blank. The
    // largest margin that can be typed is therefore 9.99, and a box left blank yields text without
    // a digit.
    box->setInputMask(QStringLiteral("0.00;_"));
    box->setMaxLength(4);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// The customised title bar asks for no close button, so the user leaves by OK, Cancel or Escape.
frmPagesetup1::frmPagesetup1(Grid::Spread& grid, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPagesetup1"));
    setWindowTitle(QStringLiteral("Print Page Setup"));
    setModal(true);

    optPortrait = new QRadioButton(QStringLiteral("Portrait"), this);
    optPortrait->setObjectName(QStringLiteral("optPortrait"));
    optLandscape = new QRadioButton(QStringLiteral("Landscape"), this);
    optLandscape->setObjectName(QStringLiteral("optLandscape"));
    mskLeft = MarginBox(this, "mskLeft");
    mskRight = MarginBox(this, "mskRight");
    mskTop = MarginBox(this, "mskTop");
    mskBottom = MarginBox(this, "mskBottom");
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->setEditable(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, Cancel would take over the Enter key from OK whenever it has the focus.
    cmdCancel->setAutoDefault(false);

    auto* orientation = new QGroupBox(QStringLiteral("Page Orientation"), this);
    auto* o = new QGridLayout(orientation);
    o->addWidget(PagePicture(orientation, false), 0, 0);
    o->addWidget(optPortrait, 0, 1);
    o->addWidget(PagePicture(orientation, true), 1, 0);
    o->addWidget(optLandscape, 1, 1);
    o->setColumnStretch(2, 1);
    auto* margins = new QGroupBox(QStringLiteral("Page Margins (inch)"), this);
    auto* m = new QGridLayout(margins);
    m->addWidget(new QLabel(QStringLiteral("Left:"), margins), 0, 0);
    m->addWidget(mskLeft, 0, 1);
    m->addWidget(new QLabel(QStringLiteral("Right:"), margins), 0, 2);
    m->addWidget(mskRight, 0, 3);
    m->addWidget(new QLabel(QStringLiteral("Top:"), margins), 1, 0);
    m->addWidget(mskTop, 1, 1);
    m->addWidget(new QLabel(QStringLiteral("Bottom:"), margins), 1, 2);
    m->addWidget(mskBottom, 1, 3);
    auto* zoom = new QGroupBox(QStringLiteral("Preview Zoom"), this);
    auto* z = new QHBoxLayout(zoom);
    z->addWidget(new QLabel(QStringLiteral("Zoom:"), zoom));
    z->addWidget(cboZoom, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* page = new QVBoxLayout(this);
    page->addWidget(orientation);
    page->addWidget(margins);
    page->addWidget(zoom);
    page->addLayout(buttons);
    resize(Twips::ToPixels(4455), Twips::ToPixels(4800));

    // The logic works directly on the grid's print settings, so the grid must outlive the dialog.
    m_logic = std::make_unique<frmPagesetup1Logic>(grid.Print());
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The logic sees only its fields, so the boxes are read first. The dialog closes only if
        // the guarded call returns true; otherwise it stays open with the user's input.
        FromBoxes();
        if (ScreenErrors::Run(QStringLiteral("frmPagesetup1.cmdOK_Click"), [this] { m_logic->cmdOK_Click(); })) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    ScreenErrors::Run(QStringLiteral("frmPagesetup1.Form_Load"), [this] { m_logic->Form_Load(); });
    ToBoxes();
}

frmPagesetup1::~frmPagesetup1() = default;

void frmPagesetup1::ToBoxes()
{
    const Pagesetup1Fields& f = m_logic->fields;
    // Filling the widgets from code is not a user's choice, so their signals are held back until
    // these blockers go out of scope.
    const QSignalBlocker b1(optPortrait), b2(optLandscape), b3(cboZoom);
    optPortrait->setChecked(f.optPortrait);
    optLandscape->setChecked(f.optLandscape);
    mskLeft->setText(f.mskLeft);
    mskRight->setText(f.mskRight);
    mskTop->setText(f.mskTop);
    mskBottom->setText(f.mskBottom);
    // The list is emptied first so that a repeated call does not double it, and the index is set
    // last because clearing drops the selection.
    cboZoom->clear();
    cboZoom->addItems(f.cboZoom);
    cboZoom->setCurrentIndex(f.cboZoomIndex);
}

void frmPagesetup1::FromBoxes()
{
    Pagesetup1Fields& f = m_logic->fields;
    f.optPortrait = optPortrait->isChecked();
    f.optLandscape = optLandscape->isChecked();
    f.mskLeft = mskLeft->text();
    f.mskRight = mskRight->text();
    f.mskTop = mskTop->text();
    f.mskBottom = mskBottom->text();
    f.cboZoomIndex = cboZoom->currentIndex();
}

void frmPagesetup1::Run(QWidget* parent, Grid::Spread& grid)
{
    frmPagesetup1 dialog(grid, parent);
    // The result needs no look: by the time the dialog closes, OK has already written the
    // settings.
    Ask::ExecDialog(dialog);
}
