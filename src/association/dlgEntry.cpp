/*
 * Builds the window for one confirmation and refills it whenever it is shown. The constructor only
 * lays out empty widgets; showEvent passes the ids held in two labels to m_logic, lets it query
 * and fill the three grids, then copies its text fields into the boxes. The ids therefore have to
 * be in the labels before the dialog is shown.
 */
#include "association/dlgEntry.h"

#include "platform/grid/Spread.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The object name repeats the member's name, so the widget can be found by it. The parent owns the
// box and deletes it.
QLineEdit* ReadOnly(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

// Only creates and names the grid; captions, locking and rows come from dlgEntryLogic on showing.
Grid::Spread* Sheet(const char* name, QWidget* parent)
{
    auto* grid = new Grid::Spread(parent);
    grid->setObjectName(QLatin1String(name));
    return grid;
}

} // namespace

// The window flags give a title bar without the usual buttons, which leaves Close and the Escape
// key as ways out. Layout rows run from 0 for the heading to 6 for the button, in two columns.
dlgEntry::dlgEntry(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dlgEntry"));
    setWindowTitle(QStringLiteral("Entry Details"));
    auto* layout = new QGridLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Confirmation #"), this));
    top->addWidget(lblDisplayConfirm = new QLabel(this));
    lblDisplayConfirm->setObjectName(QStringLiteral("lblDisplayConfirm"));
    QFont big = lblDisplayConfirm->font();
    big.setPointSize(16);
    big.setBold(true);
    lblDisplayConfirm->setFont(big);
    top->addWidget(txtLastName = ReadOnly("txtLastName", this));
    top->addWidget(txtFirstName = ReadOnly("txtFirstName", this));
    // Never seen by the user: it carries the show's id as text from the caller to showEvent.
    lblShowId = new QLabel(this);
    lblShowId->setObjectName(QStringLiteral("lblShowId"));
    lblShowId->hide();
    layout->addLayout(top, 0, 0, 1, 2);

    // The two forms share row 1, side by side; the grid layout takes ownership of both when they
    // are added.
    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Date Entered"), txtDateEntered = ReadOnly("txtDateEntered", this));
    left->addRow(QStringLiteral("Date Updated"), txtDateUpdated = ReadOnly("txtDateUpdated", this));
    left->addRow(QStringLiteral("Entry Type"), txtEntryType = ReadOnly("txtEntryType", this));
    left->addRow(QStringLiteral("Date of Birth"), txtDateOfBirth = ReadOnly("txtDateOfBirth", this));
    left->addRow(QStringLiteral("Address"), txtAddress = ReadOnly("txtAddress", this));
    left->addRow(QStringLiteral("Mail Address"), txtMailAddress = ReadOnly("txtMailAddress", this));
    layout->addLayout(left, 1, 0);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("City"), txtCity = ReadOnly("txtCity", this));
    right->addRow(QStringLiteral("State"), txtState = ReadOnly("txtState", this));
    right->addRow(QStringLiteral("Zip"), txtZip = ReadOnly("txtZip", this));
    right->addRow(QStringLiteral("Home Phone"), txtHomePhone = ReadOnly("txtHomePhone", this));
    right->addRow(QStringLiteral("Work Phone"), txtWorkPhone = ReadOnly("txtWorkPhone", this));
    right->addRow(QStringLiteral("Cell Phone"), txtCellPhone = ReadOnly("txtCellPhone", this));
    right->addRow(QStringLiteral("Email"), txtEmail = ReadOnly("txtEmail", this));
    layout->addLayout(right, 1, 1);

    layout->addWidget(new QLabel(QStringLiteral("Entries"), this), 2, 0, 1, 2);
    layout->addWidget(fpSpread2 = Sheet("fpSpread2", this), 3, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Fees"), this), 4, 0);
    layout->addWidget(new QLabel(QStringLiteral("Payments"), this), 4, 1);
    layout->addWidget(fpSpread1 = Sheet("fpSpread1", this), 5, 0);
    layout->addWidget(fpSpread4 = Sheet("fpSpread4", this), 5, 1);
    layout->addWidget(OKButton = new QPushButton(QStringLiteral("Close"), this), 6, 1, Qt::AlignRight);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Runs on each show, so opening the same dialog again with other ids loads the other confirmation.
void dlgEntry::showEvent(QShowEvent* event)
{
    // Text that is not a number gives 0 here.
    m_logic.lblShowId = lblShowId->text().toLongLong();
    m_logic.lblDisplayConfirm = lblDisplayConfirm->text();
    // The grids go in as entries, fees, payments, which is not the order of their numbers; all
    // three have the same type, so a swap would compile.
    m_logic.Form_Activate(fpSpread2->SheetAt(1), fpSpread1->SheetAt(1), fpSpread4->SheetAt(1));
    const dlgEntryLogic::Fields& f = m_logic.fields;
    // Pairs each box with its field. The pointers look into m_logic, so they see what
    // Form_Activate has just stored; a new field needs a pair here to appear.
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {txtDateEntered, &f.txtDateEntered}, {txtDateUpdated, &f.txtDateUpdated}, {txtEntryType, &f.txtEntryType},
        {txtLastName, &f.txtLastName},       {txtFirstName, &f.txtFirstName},     {txtDateOfBirth, &f.txtDateOfBirth},
        {txtAddress, &f.txtAddress},         {txtMailAddress, &f.txtMailAddress}, {txtCity, &f.txtCity},
        {txtState, &f.txtState},             {txtZip, &f.txtZip},                 {txtHomePhone, &f.txtHomePhone},
        {txtWorkPhone, &f.txtWorkPhone},     {txtCellPhone, &f.txtCellPhone},     {txtEmail, &f.txtEmail},
    };
    for (const auto& [box, text] : boxes)
        box->setText(*text);
    // The base class is called last, after the boxes and grids have been filled.
    QDialog::showEvent(event);
}
