#pragma once
// One opened show database file. Shared by whoever took it, closed with its last holder.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

// The engine behind a connection: a SQLite file, or a PostgreSQL database shared by workstations.
enum class Engine { SQLite, PostgreSQL };

// A PostgreSQL database as the settings store names it. No password: libpq's own means log in.
struct ServerLocation {
    QString host; // a name, an address or a Unix socket folder
    int port = 0; // 0: libpq's default
    QString name;
    QString user;
    QString Describe() const; // "name on host"
    // Adds a QPSQL connection of that name aimed at this database (not opened); invalid without the driver.
    QSqlDatabase AddDatabase(const QString& connectionName) const;
};

class Connection {
public:
    // Opens the file as it is; never creates one. Sets the busy timeout and rollback journal.
    static std::shared_ptr<Connection> Open(const QString& fileName, bool readOnly, QString* error);
    // Opens a PostgreSQL database; a refused login gives the server's message.
    static std::shared_ptr<Connection> OpenServer(const ServerLocation& server, QString* error);
    ~Connection();

    QSqlDatabase Db() const;
    QString FileName() const { return m_file; }
    bool ReadOnly() const { return m_readOnly; }
    ::Engine Engine() const { return m_engine; }
    ServerLocation Server() const { return m_server; } // on PostgreSQL: where it connects
    // A server session the server or the network ended opens again, between write transactions
    // only: no statement of a broken transaction may run outside it. False while it stays closed.
    bool ReopenIfLost();
    // Sessions found ended since the connection opened: a read that failed meanwhile met one.
    int SessionsLost() const { return m_sessionsLost; }
    static ::Engine EngineOf(const QSqlDatabase& db);
    bool warnedReadOnly = false; // the read-only write message was shown once on this connection

private:
    Connection() = default;
    static bool StartSession(QSqlDatabase& db, QString* error);
    QString m_name;
    QString m_file;
    bool m_readOnly = false;
    ::Engine m_engine = ::Engine::SQLite;
    ServerLocation m_server;
    int m_sessionsLost = 0;
};

// Checks that a file can be a show database before anything opens it: an empty file, or a
// complete SQLite file. Another kind of file (an Access file, a truncated copy) is refused
// with a description, and nothing is written into it. A file with the journal of an unfinished
// write beside it is left for the engine to restore.
bool LooksLikeDatabase(const QString& fileName, QString* error);

// The names of the tables in a database file, read without changing anything in it: its journal
// mode stays, and no side file is left. Fails as LooksLikeDatabase does, or with the engine's error.
bool ReadTableNames(const QString& fileName, QStringList* names, QString* error);

// The names of the tables in the current schema of a PostgreSQL database.
bool ReadServerTableNames(const QSqlDatabase& db, QStringList* names, QString* error);
