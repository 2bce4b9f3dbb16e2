/*
 * Lets the user point the program at a SQLite file or a PostgreSQL database and stores the answer
 * in Module1's settings. The constructor fills the server boxes from those settings, and the radio
 * buttons decide which half can be edited. Browsing or creating a file only remembers it in
 * m_chosen; the settings change when OK is pressed, through TakeServer for a server or directly
 * for a file. Cancel leaves them as they were.
 */
#include "core/dlgDatabase.h"

#include "core/DatabaseChoice.h"
#include "core/Module1.h"
#include "platform/Ask.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

dlgDatabase::dlgDatabase(const QString& reason, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Show Database"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    auto* top = new QLabel(QStringLiteral("The program does not have a database associated with it.  Please select a database."), this);
    auto* below = new QLabel(QStringLiteral("Select the Show Database name "), this);
    for (QLabel* l : {top, below}) {
        l->setStyleSheet(QStringLiteral("color: blue"));
        l->setWordWrap(true);
    }
    lblReason = new QLabel(reason, this);
    lblReason->setObjectName(QStringLiteral("lblReason"));
    lblReason->setWordWrap(true);
    lblReason->setVisible(!reason.isEmpty());
    auto* label = new QLabel(QStringLiteral("Database "), this);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setReadOnly(true);
    cmdGetPath = new QPushButton(QStringLiteral("..."), this);
    cmdGetPath->setObjectName(QStringLiteral("cmdGetPath"));
    cmdNew = new QPushButton(QStringLiteral("New..."), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    grid->addWidget(lblReason, 0, 0, 1, 3);
    grid->addWidget(top, 1, 0, 1, 3);
    grid->addWidget(below, 2, 0, 1, 3);
    optSQLite = new QRadioButton(QStringLiteral("SQLite file"), this);
    optSQLite->setObjectName(QStringLiteral("optSQLite"));
    optServer = new QRadioButton(QStringLiteral("PostgreSQL server"), this);
    optServer->setObjectName(QStringLiteral("optServer"));
    grid->addWidget(optSQLite, 3, 0, 1, 3);
    grid->addWidget(label, 4, 0);
    grid->addWidget(txtFileName, 4, 1);
    grid->addWidget(cmdGetPath, 4, 2);
    grid->addWidget(optServer, 5, 0, 1, 3);
    // The server as last chosen; no password: libpq's own means log in.
    const ServerLocation& server = Module1::DbServer;
    // Each entry holds a reference to a member pointer, so the loop below both creates the box and
    // sets the member. An unset port (0) is shown as an empty box, which TakeServer reads back as
    // 0.
    const struct { QLineEdit*& box; const char* name; const char* caption; QString value; } boxes[] = {
        {txtHost, "txtHost", "Host ", server.host},
        {txtPort, "txtPort", "Port ", server.port > 0 ? QString::number(server.port) : QString()},
        {txtName, "txtName", "Name ", server.name},
        {txtUser, "txtUser", "User ", server.user},
    };
    // The four boxes take rows 6 to 9, which leaves row at 10 for the buttons.
    int row = 6;
    for (const auto& b : boxes) {
        b.box = new QLineEdit(b.value, this);
        b.box->setObjectName(QLatin1String(b.name));
        grid->addWidget(new QLabel(QLatin1String(b.caption), this), row, 0);
        grid->addWidget(b.box, row++, 1, 1, 2);
    }
    optServer->setChecked(Module1::DbEngine == Engine::PostgreSQL);
    optSQLite->setChecked(Module1::DbEngine != Engine::PostgreSQL);
    // Called by hand because toggled is connected only further down, and it would not fire anyway
    // when optServer simply stays off. It must come after the boxes are made, since it touches all
    // of them.
    optServer_Toggled();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, row, 0, 1, 3);
    connect(cmdGetPath, &QPushButton::clicked, this, &dlgDatabase::cmdGetPath_Click);
    connect(cmdNew, &QPushButton::clicked, this, &dlgDatabase::cmdNew_Click);
    connect(OKButton, &QPushButton::clicked, this, &dlgDatabase::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &dlgDatabase::CancelButton_Click);
    // One signal covers both choices: the radio buttons share a parent, so Qt keeps them exclusive
    // and picking optSQLite switches optServer off.
    connect(optServer, &QRadioButton::toggled, this, &dlgDatabase::optServer_Toggled);
}

void dlgDatabase::optServer_Toggled()
{
    const bool server = optServer->isChecked();
    // The casts give the list one element type; a mix of QLineEdit and QPushButton pointers would
    // not compile.
    for (QWidget* w : {static_cast<QWidget*>(txtFileName), static_cast<QWidget*>(cmdGetPath), static_cast<QWidget*>(cmdNew)})
        w->setEnabled(!server);
    for (QLineEdit* box : {txtHost, txtPort, txtName, txtUser}) box->setEnabled(server);
}

// Checks every box before storing anything, so a refused entry leaves Module1's engine and server
// untouched. Host and user may be empty; only the name is required.
bool dlgDatabase::TakeServer()
{
    const QString port = txtPort->text().trimmed();
    bool numeric = true;
    // toInt clears numeric when the text is no whole number. "abc" fails there, "0" fails the
    // lower bound, "70000" the upper one, and an empty box passes as 0.
    const int number = port.isEmpty() ? 0 : port.toInt(&numeric);
    if (!numeric || (!port.isEmpty() && number < 1) || number > 65535) {
        Ask::MsgBox(QStringLiteral("The port must be a number from 1 to 65535, or empty for the usual one."), Ask::Buttons::OK,
                    QStringLiteral("Database Error"));
        return false;
    }
    if (txtName->text().trimmed().isEmpty()) {
        Ask::MsgBox(QStringLiteral("Enter the name of the database on the server."), Ask::Buttons::OK, QStringLiteral("Database Error"));
        return false;
    }
    Module1::DbEngine = Engine::PostgreSQL;
    Module1::DbServer = {txtHost->text().trimmed(), number, txtName->text().trimmed(), txtUser->text().trimmed()};
    return true;
}

void dlgDatabase::cmdGetPath_Click()
{
    // A change of database starts where the open one lies.
    const QString folder = Module1::DbEngine == Engine::SQLite && !Module1::DbPath.isEmpty() ? Module1::DbPath : QDir::homePath();
    const QString file = Ask::OpenFileName(QStringLiteral("Specify Database"), folder,
                                          QStringLiteral("CorvaneData.db (*.db)"));
    // An empty name means the chooser was cancelled, and the earlier choice stays.
    if (!file.isEmpty()) Choose(file);
}

void dlgDatabase::cmdNew_Click()
{
    const QString file = Ask::SaveFileName(QStringLiteral("New Show Database"),
                                           QDir::homePath() + QLatin1Char('/') + QLatin1String(Module1::DefaultDbName),
                                           QStringLiteral("CorvaneData.db (*.db)"));
    if (file.isEmpty()) return;
    // The database is created right here, not when OK is pressed, so cancelling the dialog
    // afterwards does not undo it. If it fails, the earlier choice is kept.
    const ActionResult made = Module1::CreateShowDatabase(QDir::fromNativeSeparators(file));
    if (!made) {
        Ask::MsgBox(made.Message, Ask::Buttons::OK, QStringLiteral("Database Error"));
        return;
    }
    Choose(file);
}

void dlgDatabase::Choose(const QString& file)
{
    // Kept with forward slashes because OKButton_Click splits the path at the last "/"; only the
    // text box shows the platform's own separators.
    m_chosen = QDir::fromNativeSeparators(file);
    txtFileName->setText(QDir::toNativeSeparators(m_chosen));
}

void dlgDatabase::OKButton_Click()
{
    if (optServer->isChecked()) {
        // The message has already been shown, so the dialog simply stays open for a correction.
        if (!TakeServer()) return;
        accept();
        return;
    }
    // Without a chosen file, OK leaves the location as Cancel does.
    if (!m_chosen.isEmpty()) {
        Module1::DbEngine = Engine::SQLite;
        // Splits folder from file: "C:/Shows/May.db" gives DbName "May.db" and DbPath "C:/Shows",
        // without the trailing slash.
        const int at = m_chosen.lastIndexOf(QLatin1Char('/'));
        Module1::DbName = m_chosen.mid(at + 1);
        Module1::DbPath = m_chosen.left(at);
    }
    accept();
}

void dlgDatabase::CancelButton_Click() { reject(); }

namespace DatabaseChoice {
// True means OK was pressed, which includes OK with no file chosen and the location unchanged.
bool Choose()
{
    dlgDatabase dlg;
    return Ask::ExecDialog(dlg) == QDialog::Accepted;
}
} // namespace DatabaseChoice
