/*
 * Builds a four-tab page and joins its widgets to m_logic, which keeps the page's values in its
 * fields and does the database and service work. Typed text goes into those fields as it changes,
 * buttons call m_logic, and Show copies the fields back into the boxes and labels. The widgets
 * must exist before the fields are shown or any signal is connected, because the helpers use the
 * widget pointers directly. Long actions run between Busy(true) and Busy(false), and some report
 * progress through a callback that updates one label. Grids are passed to m_logic as sheets for it
 * to fill and read.
 */
#include "association/frmAssoc.h"

#include "association/dlgEntry.h"
#include "association/dlgMergeMember.h"
#include "core/Shell.h"
#include "platform/Ask.h"
#include "platform/FocusEvents.h"
#include "platform/grid/Spread.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The object name is more than a label for finding the widget: ConnectHandlers passes it to
// BoxLeft, which looks up the column or secret key by it. Renaming a box here without changing the
// tables in frmAssocLogic.cpp would stop its text from being saved.
QLineEdit* Box(const char* name, QWidget* parent, bool readOnly = false)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    return box;
}

QLabel* Label(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The four tab builders assign the member pointers, which have no initial value, so they run
// before Show, LoadShowList and the Connect functions. Form_Load comes before Show because Show
// only copies what the fields already hold.
frmAssoc::frmAssoc(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("frmAssoc"));
    auto* layout = new QVBoxLayout(this);
    vaTabPro1 = new QTabWidget(this);
    vaTabPro1->setObjectName(QStringLiteral("vaTabPro1"));
    vaTabPro1->addTab(RegistrationTab(), QStringLiteral("Producer Registration"));
    vaTabPro1->addTab(UploadTab(), QStringLiteral("Upload Show to Association"));
    vaTabPro1->addTab(MembersTab(), QStringLiteral("Download Members && Ratings"));
    vaTabPro1->addTab(EntriesTab(), QStringLiteral("Download Online Entries"));
    // Tabs count from 0, so 2 is the third one, the member download.
    vaTabPro1->setCurrentIndex(2);
    layout->addWidget(vaTabPro1);

    m_logic.Form_Load();
    Show();
    // This runs before ConnectUpload and does not need its connection: LoadShowList itself asks
    // m_logic to handle the first show.
    LoadShowList();
    ConnectHandlers();
    ConnectUpload();
    frmAssocLogic::LoadDownloadedShows(fpSpread3->SheetAt(1));
    ConnectEntries();
}

void frmAssoc::Form_Activate() { Shell::SetHeaderTitle(QStringLiteral("Manage Association")); }

// The tab is created without a parent because addTab takes ownership of it. The left half holds
// the producer's boxes, most of them editable, and the right half holds read-only association
// boxes that are filled from the fields.
QWidget* frmAssoc::RegistrationTab()
{
    auto* tab = new QWidget;
    auto* halves = new QHBoxLayout(tab);

    auto* producer = new QWidget(tab);
    producer->setAutoFillBackground(true);
    producer->setPalette(QPalette(QColor(255, 224, 192)));
    auto* left = new QFormLayout(producer);
    auto* heading = new QLabel(QStringLiteral("Producer"), producer);
    QFont big = heading->font();
    big.setPointSize(16);
    big.setBold(true);
    heading->setFont(big);
    left->addRow(heading);
    left->addRow(QStringLiteral("Registered Producer ID"), txtProducerId = Box("txtProducerId", producer, true));
    left->addRow(QStringLiteral("Registered Association ID"), lblRAssocId = Label("lblRAssocId", producer));
    left->addRow(QStringLiteral("Name"), txtName = Box("txtName", producer));
    left->addRow(QStringLiteral("Contact 1"), txtContact1 = Box("txtContact1", producer));
    left->addRow(QStringLiteral("Address"), txtAddress1 = Box("txtAddress1", producer));
    left->addRow(QStringLiteral("City"), txtCity = Box("txtCity", producer));
    left->addRow(QStringLiteral("State"), txtState = Box("txtState", producer));
    left->addRow(QStringLiteral("Zip"), txtZip = Box("txtZip", producer));
    left->addRow(QStringLiteral("Email"), txtEmail = Box("txtEmail", producer));
    left->addRow(QStringLiteral("Phone 1"), txtPhone1 = Box("txtPhone1", producer));
    left->addRow(QStringLiteral("Phone 2"), txtPhone2 = Box("txtPhone2", producer));
    left->addRow(QStringLiteral("Association Site:  https://"), txtAssocUrl = Box("txtAssocUrl", producer));
    // BoxLeft cuts this value to 100 characters too. The two limits must stay equal, since the box
    // is rewritten to its own maxLength after a save and should show what was stored.
    txtAssocUrl->setMaxLength(100);
    left->addRow(QStringLiteral("Association Id"), txtAssocId = Box("txtAssocId", producer));
    left->addRow(QStringLiteral("Producer Id"), txtProdId = Box("txtProdId", producer));
    left->addRow(QStringLiteral("Access Password"), txtProdPass = Box("txtProdPass", producer));
    // This changes only what is drawn; text() still returns the real characters, and those are
    // what is saved and sent.
    txtProdPass->setEchoMode(QLineEdit::Password);
    left->addRow(cmdRegister = Button("cmdRegister", QStringLiteral("Register with Association"), producer));
    left->addRow(QStringLiteral("Registration Date"), txtRegisterDate = Box("txtRegisterDate", producer, true));
    halves->addWidget(producer);

    auto* assoc = new QWidget(tab);
    assoc->setAutoFillBackground(true);
    assoc->setPalette(QPalette(QColor(255, 255, 204)));
    auto* right = new QFormLayout(assoc);
    auto* heading2 = new QLabel(QStringLiteral("Association"), assoc);
    heading2->setFont(big);
    right->addRow(heading2);
    right->addRow(txtAName = Box("txtAName", assoc, true));
    txtAName->setAlignment(Qt::AlignCenter);
    QFont bold = txtAName->font();
    bold.setPointSize(12);
    bold.setBold(true);
    txtAName->setFont(bold);
    right->addRow(QStringLiteral("Contact"), txtAContact = Box("txtAContact", assoc, true));
    right->addRow(QStringLiteral("Address"), txtAAddress = Box("txtAAddress", assoc, true));
    right->addRow(QStringLiteral("City"), txtACity = Box("txtACity", assoc, true));
    right->addRow(QStringLiteral("State"), txtAState = Box("txtAState", assoc, true));
    right->addRow(QStringLiteral("Zip"), txtAZip = Box("txtAZip", assoc, true));
    right->addRow(QStringLiteral("Email"), txtAEmail = Box("txtAEmail", assoc, true));
    right->addRow(QStringLiteral("Phone 1"), txtAPhone1 = Box("txtAPhone1", assoc, true));
    right->addRow(QStringLiteral("Phone 2"), txtAPhone2 = Box("txtAPhone2", assoc, true));
    right->addRow(QStringLiteral("Web Site"), txtAUrl = Box("txtAUrl", assoc, true));
    // The palette is copied from each box and only its text colour is replaced, so the box keeps
    // its other colours.
    for (QLineEdit* b : {txtAName, txtAContact, txtAAddress, txtACity, txtAState, txtAZip, txtAEmail, txtAPhone1, txtAPhone2, txtAUrl}) {
        QPalette p = b->palette();
        p.setColor(QPalette::Text, Qt::blue);
        b->setPalette(p);
    }
    right->addRow(lblWelcome = Label("lblWelcome", assoc));
    lblWelcome->setFrameShape(QFrame::Box);
    lblWelcome->setWordWrap(true);
    lblWelcome->setMinimumHeight(60);
    halves->addWidget(assoc);
    return tab;
}

// Places the show list over its grid, then the export choice, the two status labels and the mail
// row. Only row 1 stretches, so extra height goes to the grid.
QWidget* frmAssoc::UploadTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(cbxShow = new QComboBox(tab), 0, 0, 1, 4);
    cbxShow->setObjectName(QStringLiteral("cbxShow"));
    grid->addWidget(fpShows = new Grid::Spread(tab), 1, 0, 1, 4);
    fpShows->setObjectName(QStringLiteral("fpShows"));
    grid->addWidget(OptWeb = new QRadioButton(QStringLiteral("Web Services"), tab), 2, 0);
    OptWeb->setObjectName(QStringLiteral("OptWeb"));
    auto* orLabel = new QLabel(QStringLiteral("OR"), tab);
    orLabel->setObjectName(QStringLiteral("Label3"));
    grid->addWidget(orLabel, 2, 1);
    grid->addWidget(OptFile = new QRadioButton(QStringLiteral("File"), tab), 2, 2);
    OptFile->setObjectName(QStringLiteral("OptFile"));
    grid->addWidget(cmdExportShow = Button("cmdExportShow", QStringLiteral("Export"), tab), 2, 3);
    grid->addWidget(lblPath = Label("lblPath", tab), 3, 0, 1, 4);
    grid->addWidget(lblWorking = Label("lblWorking", tab), 4, 0, 1, 4);
    for (QLabel* l : {lblPath, lblWorking})
        l->setFrameShape(QFrame::Box);
    auto* recipLabel = new QLabel(QStringLiteral("Email Address"), tab);
    recipLabel->setObjectName(QStringLiteral("Label16"));
    grid->addWidget(recipLabel, 5, 0);
    grid->addWidget(txtRecip = Box("txtRecip", tab), 5, 1, 1, 2);
    grid->addWidget(cmdMail = Button("cmdMail", QStringLiteral("Email"), tab), 5, 3);
    grid->setRowStretch(1, 1);
    // Radio buttons with the same parent exclude each other, so choosing OptFile clears this one.
    // The export handler therefore needs to read OptWeb alone: true means web services, false
    // means file.
    OptWeb->setChecked(true);
    return tab;
}

// Refills the list and returns the choice to the first show, whatever was chosen before. It is
// also called after a successful export and after an online show is loaded.
void frmAssoc::LoadShowList()
{
    // Clearing and filling the box changes its current index several times; with signals blocked,
    // no listener sees those passing states.
    const QSignalBlocker block(cbxShow);
    cbxShow->clear();
    for (const frmAssocLogic::ShowItem& s : frmAssocLogic::LoadShowList())
        cbxShow->addItem(s.RaceName, s.RaceId);
    if (cbxShow->count() > 0)
        cbxShow->setCurrentIndex(0);
    // The grid is refreshed by hand because selecting an entry in code does not emit activated.
    // With an empty list, currentData is an invalid value that converts to 0, so m_logic is called
    // with show id 0.
    m_logic.cbxShow_Click(cbxShow->currentData().toLongLong(), fpShows->SheetAt(1));
}

void frmAssoc::ConnectUpload()
{
    // The activated signal comes from the user's choice only, and also when the same show is
    // picked again, which refreshes the grid.
    connect(cbxShow, &QComboBox::activated, this,
            [this] { m_logic.cbxShow_Click(cbxShow->currentData().toLongLong(), fpShows->SheetAt(1)); });
    connect(cmdExportShow, &QPushButton::clicked, this, [this] {
        Busy(true);
        const ActionResult done = m_logic.cmdExportShow(cbxShow->currentData().toLongLong(), cbxShow->currentText(),
                                                        fpShows->SheetAt(1), OptWeb->isChecked());
        // The page is enabled and the fields are shown before the message box, so the labels
        // behind it already give the outcome.
        Busy(false);
        Show();
        if (!done.Ok) {
            Ask::MsgBox(done.Message, Ask::Buttons::OK, QStringLiteral("Upload Error"));
            return;
        }
        LoadShowList();
    });
    // This box is not among the editors in ConnectHandlers, so leaving it does not call BoxLeft;
    // the typed address only goes into the field that m_logic holds.
    connect(txtRecip, &QLineEdit::textEdited, this, [this] { m_logic.fields.txtRecip = txtRecip->text(); });
    connect(cmdMail, &QPushButton::clicked, this, [this] {
        // One message at a time: the button comes back once the mail program has answered.
        const bool started = m_logic.cmdMail(this, [this](const ActionResult& done) {
            cmdMail->setEnabled(true);
            Ask::MsgBox(done.Ok ? frmAssocLogic::MailSent : done.Message, Ask::Buttons::OK, QStringLiteral("CVExport Mail"));
        });
        // When cmdMail returns false the button stays enabled. When it returns true the button is
        // disabled until the callback above enables it again.
        cmdMail->setEnabled(!started);
    });
}

// The access id and password boxes on this tab are left out of Show's table, so a refresh of the
// page does not touch what was typed in them.
QWidget* frmAssoc::MembersTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("Access Id"), tab), 0, 0);
    grid->addWidget(txtAssocUser = Box("txtAssocUser", tab), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Access Password"), tab), 1, 0);
    grid->addWidget(txtPwd = Box("txtPwd", tab), 1, 1);
    txtPwd->setEchoMode(QLineEdit::Password);
    txtPwd->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // typed characters show as "*"
    grid->addWidget(cmdConnect = Button("cmdConnect", QStringLiteral("Get Member Updates"), tab), 0, 2);
    grid->addWidget(lblConn = Label("lblConn", tab), 1, 2);
    lblConn->setFrameShape(QFrame::Box);
    QFont bold = lblConn->font();
    bold.setBold(true);
    lblConn->setFont(bold);
    QPalette blue = lblConn->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblConn->setPalette(blue);
    grid->addWidget(fpSpread1 = new Grid::Spread(tab), 2, 0, 1, 4);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return tab;
}

// Stacks the logon and download controls, the downloaded shows with their totals, the load button
// and an inner pair of tabs. Row 7, which holds the inner tabs, takes the spare height.
QWidget* frmAssoc::EntriesTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("Login Id"), tab), 0, 0);
    grid->addWidget(txtEnLogin = Box("txtEnLogin", tab), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), tab), 1, 0);
    grid->addWidget(txtEnPwd = Box("txtEnPwd", tab), 1, 1);
    txtEnPwd->setEchoMode(QLineEdit::Password);
    grid->addWidget(cmdLogon = Button("cmdLogon", QStringLiteral("Logon"), tab), 0, 2);
    grid->addWidget(lblOnlineEntryConnect = Label("lblOnlineEntryConnect", tab), 1, 2);
    lblOnlineEntryConnect->setFrameShape(QFrame::Box);
    grid->addWidget(new QLabel(QStringLiteral("Show Name"), tab), 2, 0);
    grid->addWidget(lblShowName = Label("lblShowName", tab), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("# of Entries to download"), tab), 3, 0);
    grid->addWidget(lblEntryCnt = Label("lblEntryCnt", tab), 3, 1);
    grid->addWidget(cmdGet = Button("cmdGet", QStringLiteral("Get Entries"), tab), 3, 2);
    grid->addWidget(lblCount = Label("lblCount", tab), 4, 0, 1, 4);
    lblCount->setFrameShape(QFrame::Box);

    auto* shows = new QGridLayout;
    shows->addWidget(new QLabel(QStringLiteral("Downloaded Shows"), tab), 0, 0);
    shows->addWidget(fpSpread3 = new Grid::Spread(tab), 1, 0, 4, 1);
    fpSpread3->setObjectName(QStringLiteral("fpSpread3"));
    fpSpread3->SetKeysClick(true); // Return or Space chooses the show, or presses its Remove, as a click does
    shows->addWidget(new QLabel(QStringLiteral("Selected Show"), tab), 1, 1);
    shows->addWidget(lblSelectedShow = Box("lblSelectedShow", tab, true), 1, 2);
    shows->addWidget(lblSelectedShowId = Label("lblSelectedShowId", tab), 1, 3);
    // Show still fills this hidden label, but the handlers read the selected id from
    // m_logic.fields and not from here.
    lblSelectedShowId->hide();
    shows->addWidget(new QLabel(QStringLiteral("Total # of Confirmations"), tab), 2, 1);
    shows->addWidget(txtNoConfirm = Box("txtNoConfirm", tab, true), 2, 2);
    shows->addWidget(new QLabel(QStringLiteral("Total # of Entries"), tab), 3, 1);
    shows->addWidget(txtTotEntries = Box("txtTotEntries", tab, true), 3, 2);
    shows->addWidget(new QLabel(QStringLiteral("Total Payments"), tab), 4, 1);
    shows->addWidget(txtTotPayments = Box("txtTotPayments", tab, true), 4, 2);
    grid->addLayout(shows, 5, 0, 1, 4);

    auto* load = new QGroupBox(QStringLiteral("Load Online Show for use in Corvane"), tab);
    load->setObjectName(QStringLiteral("fraLoad"));
    auto* loadRow = new QHBoxLayout(load);
    loadRow->addWidget(cmdLoadShow = Button("cmdLoadShow", QStringLiteral("Go"), load));
    loadRow->addWidget(lblProgress = Label("lblProgress", load), 1);
    lblProgress->setFrameShape(QFrame::Box);
    grid->addWidget(load, 6, 0, 1, 4);

    vaTabPro2 = new QTabWidget(tab);
    vaTabPro2->setObjectName(QStringLiteral("vaTabPro2"));
    vaTabPro2->addTab(fpSpread2 = new Grid::Spread(vaTabPro2), QStringLiteral("Downloaded Entries"));
    fpSpread2->setObjectName(QStringLiteral("fpSpread2"));
    fpSpread2->SetKeysDblClick(true); // Return or Space opens the confirmation, as a double-click does
    vaTabPro2->addTab(fpSpread4 = new Grid::Spread(vaTabPro2), QStringLiteral("Create Show Details"));
    fpSpread4->setObjectName(QStringLiteral("fpSpread4"));
    fpSpread4->SetKeysClick(true); // Return or Space presses a row's Merge, as a click does
    grid->addWidget(vaTabPro2, 7, 0, 1, 4);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(3, 1);
    return tab;
}

// Copies one way, from the fields to the widgets. A new field that should appear on the page needs
// an entry in one of these tables, and text that has not reached its field is overwritten.
void frmAssoc::Show()
{
    const frmAssocLogic::Fields& f = m_logic.fields;
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {txtProducerId, &f.txtProducerId}, {txtName, &f.txtName},       {txtContact1, &f.txtContact1}, {txtAddress1, &f.txtAddress1},
        {txtCity, &f.txtCity},             {txtState, &f.txtState},     {txtZip, &f.txtZip},           {txtEmail, &f.txtEmail},
        {txtPhone1, &f.txtPhone1},         {txtPhone2, &f.txtPhone2},   {txtAssocUrl, &f.txtAssocUrl}, {txtAssocId, &f.txtAssocId},
        {txtProdId, &f.txtProdId},         {txtProdPass, &f.txtProdPass}, {txtRegisterDate, &f.txtRegisterDate},
        {txtAName, &f.txtAName},           {txtAContact, &f.txtAContact}, {txtAAddress, &f.txtAAddress}, {txtACity, &f.txtACity},
        {txtAState, &f.txtAState},         {txtAZip, &f.txtAZip},       {txtAEmail, &f.txtAEmail},     {txtAPhone1, &f.txtAPhone1},
        {txtAPhone2, &f.txtAPhone2},       {txtAUrl, &f.txtAUrl},       {txtEnLogin, &f.txtEnLogin},   {txtEnPwd, &f.txtEnPwd},
        {txtRecip, &f.txtRecip},           {lblSelectedShow, &f.lblSelectedShow}, {txtNoConfirm, &f.txtNoConfirm},
        {txtTotEntries, &f.txtTotEntries}, {txtTotPayments, &f.txtTotPayments},
    };
    // setText moves the cursor to the end and drops the selection and undo history, so a box that
    // already has the right text is left alone. The blocker keeps a refresh from looking like a
    // change to other listeners.
    for (const auto& [box, text] : boxes) {
        const QSignalBlocker block(box);
        if (box->text() != *text)
            box->setText(*text);
    }
    const std::pair<QLabel*, const QString*> labels[] = {
        {lblRAssocId, &f.lblRAssocId}, {lblWelcome, &f.lblWelcome},   {lblConn, &f.lblConn},
        {lblOnlineEntryConnect, &f.lblOnlineEntryConnect}, {lblShowName, &f.lblShowName}, {lblEntryCnt, &f.lblEntryCnt},
        {lblPath, &f.lblPath}, {lblWorking, &f.lblWorking}, {lblCount, &f.lblCount},
        {lblSelectedShowId, &f.lblSelectedShowId}, {lblProgress, &f.lblProgress},
    };
    for (const auto& [label, text] : labels)
        label->setText(*text);
    // Form_Load turns this flag off and a successful cmdLogon turns it on, so entries can be
    // requested only after a logon.
    cmdGet->setEnabled(f.cmdGetEnabled);
}

// Disabling the outer tab widget disables everything inside it. That matters because the progress
// callbacks call processEvents, which would otherwise let a second click start another action
// during the first.
void frmAssoc::Busy(bool busy)
{
    vaTabPro1->setEnabled(!busy);
    if (busy) {
        Show();
        // repaint draws at once. An ordinary update would wait for the event loop, which does not
        // run while the handler is blocked in m_logic.
        repaint();
    }
}

// Connects the saving editors and the buttons of the registration, member and logon parts. The
// field pointers captured here stay valid because m_logic is a member of the page and Form_Load
// assigns new values into the same fields object.
void frmAssoc::ConnectHandlers()
{
    frmAssocLogic::Fields& f = m_logic.fields;
    const std::pair<QLineEdit*, QString*> editors[] = {
        {txtName, &f.txtName},       {txtContact1, &f.txtContact1}, {txtAddress1, &f.txtAddress1}, {txtCity, &f.txtCity},
        {txtState, &f.txtState},     {txtZip, &f.txtZip},           {txtEmail, &f.txtEmail},       {txtPhone1, &f.txtPhone1},
        {txtPhone2, &f.txtPhone2},   {txtAssocUrl, &f.txtAssocUrl}, {txtAssocId, &f.txtAssocId},   {txtProdId, &f.txtProdId},
        {txtProdPass, &f.txtProdPass}, {txtEnLogin, &f.txtEnLogin}, {txtEnPwd, &f.txtEnPwd},
    };
    for (const auto& [box, field] : editors) {
        // textEdited is emitted for the user's typing and not for setText, so Show cannot feed its
        // own text back into the fields.
        connect(box, &QLineEdit::textEdited, this, [box, field] { *field = box->text(); });
        // Leaving a box saves it through BoxLeft. On failure the box and the field keep the typed
        // text, so the user can correct it or try again. On success both take the trimmed text: "
        // Reno " becomes "Reno".
        FocusEvents::OnLost(box, [this, box, field] {
            const ActionResult done = m_logic.BoxLeft(box->objectName(), box->text());
            if (!done.Ok) {
                // A failure without a message is passed over silently, but the return below still
                // skips the rewrite.
                if (!done.Message.isEmpty())
                    Ask::MsgBox(done.Message);
                return;
            }
            // The box shows what was saved.
            *field = box->text().trimmed().left(box->maxLength());
            const QSignalBlocker block(box);
            if (box->text() != *field)
                box->setText(*field);
        });
        // Selecting at once would be undone by the mouse press that gave the box its focus, since
        // the press then places the cursor. The zero timer runs the selection after that event is
        // finished. The two online entry boxes keep their cursor as it is.
        if (box != txtEnLogin && box != txtEnPwd)
            FocusEvents::OnGained(box, [box] { QTimer::singleShot(0, box, &QLineEdit::selectAll); });
    }
    connect(cmdRegister, &QPushButton::clicked, this, [this] {
        Busy(true);
        const ActionResult done = m_logic.cmdRegister();
        // The page is released before Show and before any message box, on success and failure
        // alike.
        Busy(false);
        Show();
        if (!done.Ok && !done.Message.isEmpty())
            Ask::MsgBox(done.Message);
    });
    // These two values are only kept in memory for cmdConnect; no BoxLeft call follows when the
    // boxes lose focus.
    connect(txtAssocUser, &QLineEdit::textEdited, this, [this] { m_logic.fields.txtAssocUser = txtAssocUser->text(); });
    connect(txtPwd, &QLineEdit::textEdited, this, [this] { m_logic.fields.txtPwd = txtPwd->text(); });
    connect(cmdConnect, &QPushButton::clicked, this, [this] {
        Busy(true);
        // The callback copies just the status text, then lets Qt process events so the label is
        // drawn while the download is still running. It skips the full Show, which is done once at
        // the end.
        m_logic.cmdConnect(fpSpread1->SheetAt(1), [this] {
            lblConn->setText(m_logic.fields.lblConn);
            QCoreApplication::processEvents();
        });
        Busy(false);
        Show();
    });
    connect(cmdLogon, &QPushButton::clicked, this, [this] {
        // The text is set before Busy(true) because Busy calls Show and repaints. Setting it only
        // inside cmdLogon would be too late to be seen, as that call returns with the final status
        // already in place.
        m_logic.fields.lblOnlineEntryConnect = QStringLiteral("Connecting...");
        Busy(true);
        m_logic.cmdLogon();
        Busy(false);
        Show();
    });
}

// Connects the entry download, the two show grids and the member merge. Rows in these handlers
// count from 1, and MaxRows is the last one.
void frmAssoc::ConnectEntries()
{
    connect(cmdGet, &QPushButton::clicked, this, [this] {
        Busy(true);
        m_logic.cmdGet(fpSpread2->SheetAt(1), fpSpread3->SheetAt(1), [this] {
            lblCount->setText(m_logic.fields.lblCount);
            QCoreApplication::processEvents();
        });
        Busy(false);
        Show();
        // With a show selected after the download, the active cell moves to the last row of the
        // downloaded shows, so for 6 rows it becomes column 1, row 6.
        if (!m_logic.fields.lblSelectedShowId.isEmpty())
            fpSpread3->SheetAt(1).SetActiveCell(1, fpSpread3->SheetAt(1).MaxRows());
    });
    // The click sets the selected show's fields and the confirmation sheet through m_logic; Show
    // then brings the fields onto the page.
    connect(fpSpread3, &Grid::Spread::Click, this, [this](int, int row) {
        m_logic.fpSpread3_Click(row, fpSpread3->SheetAt(1), fpSpread2->SheetAt(1));
        Show();
    });
    connect(fpSpread3, &Grid::Spread::ButtonClicked, this, [this](int col, int row, int) {
        // Only column 4 carries the Remove button that is handled here; presses in other columns
        // are ignored.
        if (col != 4)
            return;
        const ActionResult done = m_logic.RemoveShow(row, fpSpread3->SheetAt(1), fpSpread2->SheetAt(1));
        // A skipped result is not an error, so it closes without a message.
        if (!done.Ok && !done.Skipped)
            Ask::MsgBox(done.Message);
    });
    connect(fpSpread2, &Grid::Spread::DblClick, this, [this](int, int row) {
        const Grid::SpreadSheet& confirmations = fpSpread2->SheetAt(1);
        // Rows outside the data have no confirmation to open: with 5 rows, both 0 and 6 return
        // here.
        if (row < 1 || row > confirmations.MaxRows())
            return;
        // The dialog is given the selected show's id and the confirmation text from column 1
        // before it is run, since those two identify the entry. It lives on the stack and is gone
        // when the handler returns.
        dlgEntry dialog(this);
        dialog.lblShowId->setText(m_logic.fields.lblSelectedShowId);
        dialog.lblDisplayConfirm->setText(confirmations.Text(1, row));
        Ask::ExecDialog(dialog);
    });
    connect(cmdLoadShow, &QPushButton::clicked, this, [this] {
        Busy(true);
        const ActionResult done = m_logic.cmdLoadShow(fpSpread4->SheetAt(1), [this] {
            lblProgress->setText(m_logic.fields.lblProgress);
            QCoreApplication::processEvents();
        });
        Busy(false);
        Show();
        // On failure the upload list is not reloaded and the inner tab does not change, so the
        // user stays where the load was started.
        if (!done.Ok) {
            Ask::MsgBox(done.Message, Ask::Buttons::OK, QStringLiteral("Load Online Show"));
            return;
        }
        LoadShowList(); // the upload tab lists the new show
        // fpSpread4 is the sheet that cmdLoadShow was given, so its tab is brought forward.
        vaTabPro2->setCurrentWidget(fpSpread4);
    });
    connect(fpSpread4, &Grid::Spread::ButtonClicked, this, [this](int col, int row, int) {
        Grid::SpreadSheet& members = fpSpread4->SheetAt(1);
        // Merge sits in column 3, and a row outside 1 to MaxRows has no member to merge.
        if (col != 3 || row < 1 || row > members.MaxRows())
            return;
        // Column 2 holds two things: its text, and the new member's id as its tag. The id goes to
        // the dialog with the text because the text alone need not be unique.
        dlgMergeMember dialog(members.TagValue(2, row), members.Text(2, row), this);
        const qint64 chosen = Ask::ExecDialog(dialog);
        // The dialog's result is passed on unchanged, and MergeNewMember decides what to do with
        // it. Only a result that is neither done nor skipped shows a message.
        const ActionResult done = m_logic.MergeNewMember(row, members, chosen);
        if (!done.Ok && !done.Skipped)
            Ask::MsgBox(done.Message);
    });
}
