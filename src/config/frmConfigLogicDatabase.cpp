// The show database: a backup copy, a change to another database, and a new database file.
#include "config/frmConfigLogic.h"

#include "config/BackupCopy.h"
#include "core/DatabaseChoice.h"
#include "core/DbError.h"
#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "core/Shell.h"
#include "core/SqlRunner.h"
#include "core/StatusPanels.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/WriteTransaction.h"

#include <QDir>
#include <QFileInfo>

// Current and Restore work as a pair around a change of database. The braces fill the members by
// position, so the values must follow the order of declaration: engine, path, name, server.
frmConfigLogic::Location frmConfigLogic::Location::Current()
{
    return {Module1::DbEngine, Module1::DbPath, Module1::DbName, Module1::DbServer};
}

// Puts back the four location values only; it opens no connection.
void frmConfigLogic::Location::Restore() const
{
    Module1::DbEngine = engine;
    Module1::DbPath = path;
    Module1::DbName = name;
    Module1::DbServer = server;
}

ActionResult frmConfigLogic::cmdBackup_Click()
{
    // The engine decides both the method and the place: a server database is dumped into the
    // output folder, while an SQLite file is copied into the folder it lies in.
    const bool server = Module1::DbEngine == Engine::PostgreSQL;
    const QString name = BackupCopy::FileName(Clock::Now(), server ? Module1::DbServer.name + QStringLiteral(".dump") : Module1::DbName);
    const QString target = (server ? Module1::OutputPath : Module1::DbPath) + QLatin1Char('/') + name;
    const ActionResult copied = server ? BackupCopy::DumpServer(Module1::DbServer, target) : BackupCopy::CopySqlite(Module1::Db(), target);
    if (!copied) {
        Ask::MsgBox(copied.Message, Ask::Buttons::OK, QStringLiteral("Database Error"));
        return copied;
    }
    const QString note = QStringLiteral("Backup copied to: ") + QDir::toNativeSeparators(target);
    // The note is written only once the copy exists, and the label follows only once the note is
    // stored. When copying fails, the label keeps naming the previous backup.
    const ActionResult done = WriteSetting("LastDatabaseBackup", note);
    if (done) fields.lblbackup = m_shown.lblbackup = note;
    return done;
}

void frmConfigLogic::SetDatabase()
{
    const QString full = QDir::fromNativeSeparators(fields.txtDatabase);
    // For "C:/Shows/june.db" the last slash is at 8, which gives the path "C:/Shows" and the name
    // "june.db". Without a slash the position is -1: the whole text becomes the name, and std::max
    // turns the length into 0, because QString::left with a negative length would return the whole
    // text instead of an empty path.
    const int at = full.lastIndexOf(QLatin1Char('/'));
    Module1::DbEngine = Engine::SQLite;
    Module1::DbName = full.mid(at + 1);
    Module1::DbPath = full.left(std::max(at, 0));
}

ActionResult frmConfigLogic::cmdDatabase_Click()
{
    // The old location is noted before the choice is made, since ReopenDatabase needs it to go
    // back if the chosen database does not open.
    const Location previous = Location::Current();
    if (!DatabaseChoice::Choose()) return ActionResult::Declined();
    return ReopenDatabase(previous);
}

// Expects the Module1 location to name the new database already and previous to hold the old one.
// Both callers, cmdDatabase_Click and cmdCreateDB_Click, take previous before they change
// anything.
ActionResult frmConfigLogic::ReopenDatabase(const Location& previous)
{
    // The database opens first: its own checks tell the user what is wrong with it.
    bool opened = false;
    try {
        opened = Module1::OpenDatabase();
    } catch (const DbError& e) {
        Ask::MsgBox(QStringLiteral("Error opening your database.  ") + e.Description, Ask::Buttons::OK, QStringLiteral("Database Error"));
    }
    // A false result and a caught DbError both end here. The location values and the text box must
    // go back together, or the page would name a database that is not in use.
    if (!opened) {
        previous.Restore();
        fields.txtDatabase = m_shown.txtDatabase;
        if (m_host.ShowFields) m_host.ShowFields();
        return ActionResult::Failed(QStringLiteral("The database was not changed."));
    }
    // The location is stored only after a successful open, so a database that failed to open is
    // not kept as the choice.
    Module1::SaveLocation();
    StatusPanels::Set(1, QStringLiteral("Database: ") + Module1::LocationText()
                             + (Module1::ReadOnly() ? QStringLiteral(" (Read Only)") : QString()));
    // Runs before the caption is built from Module1::VenueName and before Form_Load fills the page
    // again from the new database.
    Module1::LoadShowConfig();
    Shell::SetCaption(QStringLiteral("Corvane for ") + Module1::VenueName);
    Form_Load();
    Shell::ShowSplash();
    return ActionResult::Done();
}

ActionResult frmConfigLogic::cmdCreateDB_Click()
{
    // Shows the reason at once and returns Declined, so each check below can refuse in one line.
    // The empty name is the exception: its result is dropped because the focus must still move to
    // the name box.
    const auto refuse = [](const QString& text, const char* title) {
        Ask::MsgBox(text, Ask::Buttons::OK, QLatin1String(title));
        return ActionResult::Declined();
    };
    QString name = fields.txtNewDb.trimmed();
    if (name.isEmpty()) {
        refuse(QStringLiteral("Please enter a name for your new database"), "Info");
        if (m_host.FocusNewDb) m_host.FocusNewDb();
        return ActionResult::Declined();
    }
    if (Module1::DbEngine == Engine::PostgreSQL)
        return refuse(QStringLiteral("New databases are made as SQLite files only; the open database is on a server."), "Database");
    // The new file lies in the database folder, nowhere else.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return refuse(QStringLiteral("Enter a file name only: the new database is made in the folder of the open one."), "Database");
    // The extension test ignores case: "June.DB" stays as it is, "june" becomes "june.db" and
    // "june.sqlite" becomes "june.sqlite.db". It must come before the exists test, which needs the
    // final file name.
    if (!name.toUpper().endsWith(QLatin1String(".DB"))) name += QStringLiteral(".db");
    const QString file = Module1::DbPath + QLatin1Char('/') + name;
    // Tested before CreateShowDatabase is called, so an existing show is refused rather than
    // handed over as the file to create.
    if (QFileInfo::exists(file)) return refuse(QStringLiteral("Database already exists, please select a different name"), "Database");
    const ActionResult made = Module1::CreateShowDatabase(file);
    if (!made) return refuse(made.Message, "Database Error");
    {
        // The one settings row of the new database carries the venue name beside the timer defaults.
        QString error;
        // This connection serves only the one update. It is held in a local pointer, which is
        // released at the end of the block, before ReopenDatabase opens the same file.
        std::shared_ptr<Connection> c = Connection::Open(file, false, &error);
        SqlRunner::Outcome out;
        if (c) SqlRunner::Run(c->Db(), QStringLiteral("update ShowConfig set ArenaName = ?"), {QStringLiteral("Corvane")},
                              SqlRunner::ExecSqlFallbackField, &out);
    }
    // The order matters: previous must be read before SetDatabase overwrites the location, and
    // SetDatabase takes the new location from txtDatabase, so that field is filled first. If the
    // open fails, ReopenDatabase puts both the location and the field back.
    const Location previous = Location::Current();
    fields.txtDatabase = QDir::toNativeSeparators(file);
    SetDatabase();
    return ReopenDatabase(previous);
}
