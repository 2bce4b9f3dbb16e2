#pragma once
// One opened show database file. Shared by whoever took it, closed with its last holder.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

class Connection {
public:
    // Opens the file as it is; never creates one. Sets the busy timeout and rollback journal.
    static std::shared_ptr<Connection> Open(const QString& fileName, bool readOnly, QString* error);
    ~Connection();

    QSqlDatabase Db() const;
    QString FileName() const { return m_file; }
    bool ReadOnly() const { return m_readOnly; }
    bool warnedReadOnly = false; // the read-only write message was shown once on this connection

private:
    Connection() = default;
    QString m_name;
    QString m_file;
    bool m_readOnly = false;
};

// Checks that a file can be a show database before anything opens it: an empty file, or a
// complete SQLite file. Another kind of file (an Access file, a truncated copy) is refused
// with a description, and nothing is written into it.
bool LooksLikeDatabase(const QString& fileName, QString* error);

// The names of the tables in a database file, read without changing anything in it: its journal
// mode stays, and no side file is left. Fails as LooksLikeDatabase does, or with the engine's error.
bool ReadTableNames(const QString& fileName, QStringList* names, QString* error);
