#pragma once
// The object form of the SQL runner: runs on the connection it took when it was made.
#include "core/Connection.h"
#include "platform/Recordset.h"

#include <QVariantList>
#include <memory>
#include <optional>

class clsData {
public:
    clsData(); // takes the current connection

    QString Sql;
    QVariantList Params; // values bound to Sql's "?" marks
    bool ShowError = false;

    // These four need a current recordset: before the first RecExec they throw DbError 91.
    int RecCount() const;
    void RecFirst();
    void RecNext();
    QString RecFields(int index) const;
    bool RecEnd() const;

    Recordset Exec();
    bool ExecNoRS();
    void RecExec(const QString& sSql, const QVariantList& params = {});

private:
    const Recordset& Current() const;
    Recordset& Current();
    std::shared_ptr<Connection> m_conn;
    std::optional<Recordset> m_rs;
};
