#include "core/Connection.h"

#include "core/SqlRunner.h"
#include "platform/ServerBatch.h"
#include "platform/SqlLog.h"
#include "platform/WriteTransaction.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString NextName()
{
    static QAtomicInt counter;
    return QStringLiteral("corvane-%1").arg(counter.fetchAndAddRelaxed(1));
}

quint32 BigEndian(const QByteArray& b, int at, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | static_cast<quint8>(b[at + i]);
    return v;
}

// A rollback journal left by a write that was cut short (a crash, a killed program): the engine
// restores the file from it on opening, so until then the file's own size says nothing.
bool HasHotJournal(const QString& fileName)
{
    QFile j(fileName + QStringLiteral("-journal"));
    if (!j.open(QIODevice::ReadOnly)) return false;
    static const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    return j.read(8) == magic;
}
} // namespace

bool LooksLikeDatabase(const QString& fileName, QString* error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    const qint64 size = f.size();
    if (size == 0) return true;
    const QByteArray header = f.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16))) {
        *error = QStringLiteral("The file is not a show database.");
        return false;
    }
    quint32 pageSize = BigEndian(header, 16, 2);
    if (pageSize == 1) pageSize = 65536;
    const quint32 pages = BigEndian(header, 28, 4);
    const bool countValid = BigEndian(header, 24, 4) == BigEndian(header, 92, 4);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || size % pageSize != 0
        || (countValid && static_cast<qint64>(pages) * pageSize > size)) {
        if (HasHotJournal(fileName)) return true;
        *error = QStringLiteral("The database file is damaged or incomplete.");
        return false;
    }
    return true;
}

std::shared_ptr<Connection> Connection::Open(const QString& fileName, bool readOnly, QString* error)
{
    if (!QFileInfo::exists(fileName)) {
        *error = QStringLiteral("The file does not exist.");
        return nullptr;
    }
    if (!LooksLikeDatabase(fileName, error)) return nullptr;

    std::shared_ptr<Connection> c(new Connection);
    c->m_name = NextName();
    c->m_file = fileName;
    c->m_readOnly = readOnly;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->m_name);
    db.setDatabaseName(fileName);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=8000");
    if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        *error = db.lastError().text();
        return nullptr;
    }
    // Rollback journal: several workstations may share the file over a network folder.
    QSqlQuery q(db);
    if (!readOnly && !q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"))) {
        *error = q.lastError().text();
        return nullptr;
    }
    // A page cache for a large show (64 MiB rather than the default 2 MiB), so that writes over tens
    // of thousands of entries do not read back pages the cache already dropped. Only a hint.
    q.exec(QStringLiteral("PRAGMA cache_size = -65536"));
    // Temporary files in memory: a statement that writes many rows inside a transaction keeps a copy
    // of every page it changes in its own journal (to undo itself alone), and a go's working table is
    // a temporary table. On disk a large write sent gigabytes through such a file. Only a hint too.
    q.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // Reading the schema proves the file is a database the engine accepts.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        *error = q.lastError().text();
        return nullptr;
    }
    return c;
}

QSqlDatabase ServerLocation::AddDatabase(const QString& connectionName) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(host);
    if (port > 0) db.setPort(port);
    db.setDatabaseName(name);
    db.setUserName(user);
    return db;
}

std::shared_ptr<Connection> Connection::OpenServer(const ServerLocation& server, QString* error)
{
    std::shared_ptr<Connection> c(new Connection);
    c->m_name = NextName();
    c->m_file = server.Describe();
    c->m_engine = ::Engine::PostgreSQL;
    QSqlDatabase db = server.AddDatabase(c->m_name);
    if (!db.isValid()) {
        *error = QStringLiteral("The PostgreSQL driver (QPSQL) is not installed.");
        return nullptr;
    }
    c->m_server = server;
    // A server that cannot be reached is given up after a few seconds, here and on every reconnect.
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    if (!StartSession(db, error)) return nullptr;
    return c;
}

bool Connection::StartSession(QSqlDatabase& db, QString* error)
{
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    // A writer waits a few seconds for another workstation's lock, as the SQLite busy timeout does.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SET lock_timeout = '8s'"))) {
        *error = q.lastError().text();
        db.close();
        return false;
    }
    return true;
}

bool Connection::ReopenIfLost()
{
    if (m_engine != ::Engine::PostgreSQL) return true;
    QSqlDatabase db = Db();
    // QPSQL reports the session closed once libpq has seen it end. Between transactions what the
    // server sent meanwhile is read first: a restarted server is found before an action meets it.
    const bool between = !WriteTransaction::InProgress(db);
    if (db.isOpen() && !(between && ServerBatch::SessionEnded(db))) return true;
    ++m_sessionsLost;
    if (!between) return false;
    SqlRunner::ForgetConnection(m_name); // its statements were prepared in the old session
    db.close();
    QString error;
    if (StartSession(db, &error)) return true;
    SqlLog::Record(QStringLiteral("reconnect"), error);
    return false;
}

::Engine Connection::EngineOf(const QSqlDatabase& db)
{
    return ServerBatch::OnServer(db) ? ::Engine::PostgreSQL : ::Engine::SQLite;
}

QString ServerLocation::Describe() const
{
    return name + QStringLiteral(" on ") + (host.isEmpty() ? QStringLiteral("localhost") : host);
}

Connection::~Connection()
{
    SqlRunner::ForgetConnection(m_name);
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::Db() const { return QSqlDatabase::database(m_name, false); }

bool ReadTableNames(const QString& fileName, QStringList* names, QString* error)
{
    if (!LooksLikeDatabase(fileName, error)) return false;
    const QString name = NextName();
    bool ok = false;
    {
        // Opened for writing but never written: a read-only open of a WAL file would leave its side files.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fileName);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=8000"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
            while (ok && q.next()) names->append(q.value(0).toString());
            if (!ok) *error = q.lastError().text();
        } else {
            *error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool ReadServerTableNames(const QSqlDatabase& db, QStringList* names, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT table_name FROM information_schema.tables "
                               "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'"))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next()) names->append(q.value(0).toString());
    return true;
}
