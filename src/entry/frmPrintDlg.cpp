/*
 * Builds the print dialog and carries its choices between the widgets and the fields of the logic
 * object, which does the printing. A click on a range option makes a round trip: the boxes are
 * read, the logic reacts, and the boxes are written again with the page boxes enabled or disabled.
 * Print reads the boxes once more before it calls the logic. A printer chosen under Printer Setup
 * is kept in the dialog and passed along with that call.
 */
#include "entry/frmPrintDlg.h"

#include "core/ScreenErrors.h"
#include "core/Twips.h"
#include "entry/frmPagesetup1.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"
#include "platform/NamedWidgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using NamedWidgets::Named;

// Runs a handler on every key released in a box.
class KeyUpFilter : public QObject {
public:
    // The parent owns the filter, so it needs no deletion by hand.
    KeyUpFilter(QObject* parent, std::function<void(QLineEdit*)> handler) : QObject(parent), m_handler(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast is unchecked, so this filter may be installed on line edits only. By the time a
        // key is released its press has already changed the text, so the handler sees the new
        // content.
        if (event->type() == QEvent::KeyRelease) m_handler(static_cast<QLineEdit*>(watched));
        // Returning false lets the box handle the event as usual.
        return false;
    }

private:
    std::function<void(QLineEdit*)> m_handler;
};

} // namespace

frmPrintDlg::frmPrintDlg(Grid::Spread& grid, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_grid(grid)
{
    setObjectName(QStringLiteral("frmPrintDlg"));
    setWindowTitle(QStringLiteral("Print"));
    setModal(true);

    optAll = Named(new QRadioButton(QStringLiteral("All"), this), "optAll");
    optSelected = Named(new QRadioButton(QStringLiteral("Selected Cells"), this), "optSelected");
    optCurrentPage = Named(new QRadioButton(QStringLiteral("Current Page"), this), "optCurrentPage");
    optPages = Named(new QRadioButton(QStringLiteral("Pages"), this), "optPages");
    txtPageFrom = Named(new QLineEdit(this), "txtPageFrom");
    txtPageTo = Named(new QLineEdit(this), "txtPageTo");
    for (QLineEdit* box : {txtPageFrom, txtPageTo}) {
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(50);
    }
    cmdSetup = Named(new QPushButton(QStringLiteral("Setup"), this), "cmdSetup");
    chkColHeaders = Named(new QCheckBox(QStringLiteral("Column Headers"), this), "chkColHeaders");
    chkRowHeaders = Named(new QCheckBox(QStringLiteral("Row Headers"), this), "chkRowHeaders");
    chkGridLines = Named(new QCheckBox(QStringLiteral("Grid Lines"), this), "chkGridLines");
    chkBorder = Named(new QCheckBox(QStringLiteral("Border"), this), "chkBorder");
    chkDataOnly = Named(new QCheckBox(QStringLiteral("Data Cells Only"), this), "chkDataOnly");
    chkColor = Named(new QCheckBox(QStringLiteral("Color"), this), "chkColor");
    chkShadows = Named(new QCheckBox(QStringLiteral("Shadows"), this), "chkShadows");
    cmdPrint = Named(new QPushButton(QStringLiteral("Print"), this), "cmdPrint");
    cmdPrint->setDefault(true);
    cmdPrinterSetup = Named(new QPushButton(QStringLiteral("Printer Setup"), this), "cmdPrinterSetup");
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    // These buttons would otherwise take the Enter key from Print when they have the focus.
    for (QPushButton* b : {cmdSetup, cmdPrinterSetup, cmdCancel}) b->setAutoDefault(false);

    auto* range = new QGroupBox(QStringLiteral("Page Range"), this);
    auto* r = new QGridLayout(range);
    // Adding the options to this layout makes the group box their parent. Qt keeps radio buttons
    // with a common parent exclusive, so all four must stay in one box.
    r->addWidget(optAll, 0, 0, 1, 4);
    r->addWidget(optSelected, 1, 0, 1, 4);
    r->addWidget(optCurrentPage, 2, 0, 1, 4);
    r->addWidget(optPages, 3, 0);
    r->addWidget(txtPageFrom, 3, 1);
    r->addWidget(new QLabel(QStringLiteral("to"), range), 3, 2);
    r->addWidget(txtPageTo, 3, 3);
    r->addWidget(cmdSetup, 4, 0, 1, 4, Qt::AlignLeft);
    auto* options = new QGroupBox(QStringLiteral("Print Options"), this);
    auto* o = new QGridLayout(options);
    o->addWidget(chkColHeaders, 0, 0);
    o->addWidget(chkRowHeaders, 1, 0);
    o->addWidget(chkGridLines, 2, 0);
    o->addWidget(chkBorder, 3, 0);
    o->addWidget(chkDataOnly, 0, 1);
    o->addWidget(chkColor, 1, 1);
    o->addWidget(chkShadows, 2, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(range);
    frames->addWidget(options);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdPrinterSetup);
    buttons->addWidget(cmdCancel);
    auto* page = new QVBoxLayout(this);
    page->addLayout(frames);
    page->addLayout(buttons);
    resize(Twips::ToPixels(6495), Twips::ToPixels(2355));

    // The logic is bound to the sheet that is active now and to the grid's print settings, so the
    // grid must outlive the dialog.
    m_logic = std::make_unique<frmPrintDlgLogic>(grid.SheetAt(grid.ActiveSheet()), grid.Print());

    // Qt sends clicked for the user's action but not for setChecked, so the ToBoxes call in
    // RangeClicked does not lead back here.
    for (QRadioButton* option : {optAll, optSelected, optCurrentPage, optPages})
        connect(option, &QRadioButton::clicked, this, [this] { RangeClicked(); });
    auto* keyUp = new KeyUpFilter(this, [this](QLineEdit* box) {
        const QString text = frmPrintDlgLogic::PageBoxKeyUp(box->text());
        // The text is set only if it differs, because setText moves the cursor to the end and
        // would disturb someone editing in the middle.
        if (text != box->text()) box->setText(text);
    });
    txtPageFrom->installEventFilter(keyUp);
    txtPageTo->installEventFilter(keyUp);
    // Page setup works on the same grid and applies its values on its own OK, so cancelling this
    // dialog afterwards does not undo them.
    connect(cmdSetup, &QPushButton::clicked, this, [this] { frmPagesetup1::Run(this, m_grid); });
    connect(cmdPrinterSetup, &QPushButton::clicked, this, [this] {
        // Each opening works on a new printer object, which replaces the kept one only when
        // accepted; cancelling leaves an earlier choice in place. The print dialog refers to the
        // printer by plain pointer, and the move hands over ownership without moving the object
        // itself.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), this);
        if (Ask::ExecDialog(dialog) == QDialog::Accepted) m_printer = std::move(printer);
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        PrintSpread();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    ToBoxes();
}

frmPrintDlg::~frmPrintDlg() = default;

void frmPrintDlg::RangeClicked()
{
    // Everything is read first, because ToBoxes writes all the widgets back and would otherwise
    // undo check marks and page numbers not yet in the fields.
    FromBoxes();
    m_logic->optRange_Click();
    ToBoxes();
    // This has to follow ToBoxes, which enables the box: a disabled widget cannot take the focus.
    if (m_logic->fields.pagesEnabled) txtPageFrom->setFocus();
}

void frmPrintDlg::PrintSpread()
{
    FromBoxes();
    // Qt stacks override cursors, so this one needs exactly one matching restore below.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The current page is asked from the grid at the moment of printing, not when the dialog
    // opens.
    ScreenErrors::Run(QStringLiteral("frmPrintDlg.PrintSpread"),
                      [this] { m_logic->PrintSpread(m_grid.PrintCurrentPage(), m_printer.get()); });
    QGuiApplication::restoreOverrideCursor();
}

void frmPrintDlg::FromBoxes()
{
    // The pagesEnabled flag is not read back: the logic decides it, and the widgets only follow
    // it.
    PrintDlgFields& f = m_logic->fields;
    f.optAll = optAll->isChecked();
    f.optSelected = optSelected->isChecked();
    f.optCurrentPage = optCurrentPage->isChecked();
    f.optPages = optPages->isChecked();
    f.txtPageFrom = txtPageFrom->text();
    f.txtPageTo = txtPageTo->text();
    f.chkColHeaders = chkColHeaders->isChecked();
    f.chkRowHeaders = chkRowHeaders->isChecked();
    f.chkGridLines = chkGridLines->isChecked();
    f.chkBorder = chkBorder->isChecked();
    f.chkDataOnly = chkDataOnly->isChecked();
    f.chkColor = chkColor->isChecked();
    f.chkShadows = chkShadows->isChecked();
}

void frmPrintDlg::ToBoxes()
{
    const PrintDlgFields& f = m_logic->fields;
    const QSignalBlocker b1(optAll), b2(optSelected), b3(optCurrentPage), b4(optPages);
    // Qt ignores the unchecking of the checked button in an exclusive group. The choice moves when
    // the option whose field is true is set, which unchecks the previous one, so one of the four
    // fields has to be true.
    optAll->setChecked(f.optAll);
    optSelected->setChecked(f.optSelected);
    optCurrentPage->setChecked(f.optCurrentPage);
    optPages->setChecked(f.optPages);
    txtPageFrom->setText(f.txtPageFrom);
    txtPageTo->setText(f.txtPageTo);
    txtPageFrom->setEnabled(f.pagesEnabled);
    txtPageTo->setEnabled(f.pagesEnabled);
    chkColHeaders->setChecked(f.chkColHeaders);
    chkRowHeaders->setChecked(f.chkRowHeaders);
    chkGridLines->setChecked(f.chkGridLines);
    chkBorder->setChecked(f.chkBorder);
    chkDataOnly->setChecked(f.chkDataOnly);
    chkColor->setChecked(f.chkColor);
    chkShadows->setChecked(f.chkShadows);
}

void frmPrintDlg::Run(QWidget* parent, Grid::Spread& grid)
{
    // The dialog lives only for this call, and with it the printer chosen in it; the next opening
    // starts with a new dialog.
    frmPrintDlg dialog(grid, parent);
    Ask::ExecDialog(dialog);
}
