#include "config/BackupCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDriver>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace BackupCopy {

namespace {

ActionResult Failed(const QString& why) { return ActionResult::Failed(QStringLiteral("The backup could not be made: ") + why); }

// The copy is made under a side name and takes the backup's name only once it is whole.
QString PartName(const QString& target) { return target + QStringLiteral(".part"); }

int OpenFd(const QString& path, int flags) { return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644); }

bool Sync(const QString& path)
{
    const int fd = OpenFd(path, O_RDONLY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A backup holds a lock on its side file while it runs; the lock goes with the process, so a side
// file that nobody holds is what a failed or stopped backup left, and the next backup removes it.
// Another workstation's backup into the same folder holds its own and keeps it.
class PartLock {
public:
    // A side file of that name that another backup holds is left to it.
    explicit PartLock(const QString& part)
    {
        m_fd = OpenFd(part, O_RDWR | O_CREAT);
        if (m_fd >= 0 && (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(m_fd, 0) != 0)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~PartLock()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    PartLock(const PartLock&) = delete;
    PartLock& operator=(const PartLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

ActionResult NoPart(const QString& part)
{
    return Failed(QStringLiteral("the file ") + part + QStringLiteral(" could not be made, or another backup is writing it."));
}

void RemoveLeftParts(const QString& target)
{
    const QString own = QFileInfo(PartName(target)).fileName();
    QDir folder = QFileInfo(target).absoluteDir();
    for (const QString& name : folder.entryList({QStringLiteral("Backup on *.part")}, QDir::Files | QDir::Hidden)) {
        if (name == own) continue;
        const QString path = folder.filePath(name);
        const int fd = OpenFd(path, O_RDONLY);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) QFile::remove(path);
        ::close(fd);
    }
}

ActionResult Finish(const QString& target)
{
    const QString part = PartName(target);
    // The copy is on the disk before it takes the backup's name: a crash then leaves a whole copy
    // or a side file, never a backup that is only partly written.
    if (!Sync(part)) {
        QFile::remove(part);
        return Failed(QStringLiteral("the copy could not be written to the disk (") + target + QStringLiteral(")."));
    }
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(part);
        return Failed(QStringLiteral("the file ") + target + QStringLiteral(" could not be replaced."));
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return Failed(QStringLiteral("the copy could not be named ") + target + QStringLiteral("."));
    }
    Sync(QFileInfo(target).absolutePath()); // the new name, too
    return ActionResult::Done();
}

} // namespace

QString FileName(const QDateTime& now, const QString& dbName)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("Backup on %1-%2-%3 %4-%5-%6 %7 ")
               .arg(d.month())
               .arg(d.day())
               .arg(d.year())
               .arg(t.hour())
               .arg(t.minute())
               .arg(t.second())
               .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"))
           + dbName;
}

ActionResult CopySqlite(const QSqlDatabase& db, const QString& target)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return Failed(QStringLiteral("no database is open."));
    sqlite3* source = *static_cast<sqlite3* const*>(handle.constData());
    RemoveLeftParts(target);
    const QString part = PartName(target);
    const PartLock lock(part);
    if (!lock.Held()) return NoPart(part);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString error;
    // The side file is of no use until it is whole and renamed: it needs no journal of its own.
    if (rc == SQLITE_OK) rc = sqlite3_exec(dest, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            // Another workstation's commit in progress holds the file for a moment: wait for it.
            for (int waited = 0; (rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED; waited += 50) {
                if (waited >= 10000) break;
                sqlite3_sleep(50);
            }
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_OK) rc = finished;
        }
    }
    if (rc != SQLITE_OK) error = QString::fromUtf8(dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    if (rc != SQLITE_OK && error.isEmpty()) error = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(dest);
    if (rc != SQLITE_OK) {
        QFile::remove(part);
        return Failed(error + QStringLiteral(" (") + target + QStringLiteral(")"));
    }
    return Finish(target);
}

ActionResult DumpServer(const ServerLocation& server, const QString& target)
{
    RemoveLeftParts(target);
    const PartLock lock(PartName(target));
    if (!lock.Held()) return NoPart(PartName(target));
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--file=") + PartName(target)};
    if (!server.host.isEmpty()) args << QStringLiteral("--host=") + server.host;
    if (server.port > 0) args << QStringLiteral("--port=") + QString::number(server.port);
    if (!server.user.isEmpty()) args << QStringLiteral("--username=") + server.user;
    args << QStringLiteral("--no-password") << QStringLiteral("--dbname=") + server.name;
    QProcess dump;
    dump.start(QStringLiteral("pg_dump"), args);
    if (!dump.waitForStarted()) {
        QFile::remove(PartName(target));
        return Failed(QStringLiteral("pg_dump could not be started (") + dump.errorString() + QStringLiteral(")."));
    }
    dump.waitForFinished(-1);
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(PartName(target));
        const QString said = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        return Failed(QStringLiteral("pg_dump stopped: ") + (said.isEmpty() ? dump.errorString() : said));
    }
    return Finish(target);
}

} // namespace BackupCopy
