/*
 * Runs SQL on the connection taken at construction and keeps one current recordset. RecExec
 * replaces that recordset, and the other Rec methods then count, move through or read it. Exec and
 * ExecNoRS run the Sql and Params members instead and leave the current recordset alone.
 */
#include "core/clsData.h"

#include "core/DbError.h"
#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "platform/Ask.h"

namespace {
const QString& kField = SqlRunner::ClsDataFallbackField;
// Without a connection the runner gets a default QSqlDatabase rather than a null pointer being
// followed.
QSqlDatabase DbOf(const std::shared_ptr<Connection>& c) { return c ? c->Db() : QSqlDatabase(); }
} // namespace

clsData::clsData() : m_conn(Module1::DbConnection) {}

const Recordset& clsData::Current() const
{
    if (!m_rs) throw DbError(91, QStringLiteral("Object variable or With block variable not set"), QStringLiteral("clsData"));
    return *m_rs;
}

Recordset& clsData::Current()
{
    return const_cast<Recordset&>(static_cast<const clsData*>(this)->Current());
}

int clsData::RecCount() const { return Current().RecordCount(); }

void clsData::RecFirst() { Current().MoveFirst(); }

void clsData::RecNext()
{
    Recordset& rs = Current();
    // Moves only from a real row, so a call at either end does nothing.
    if (!rs.Bof() && !rs.Eof()) rs.MoveNext();
}

QString clsData::RecFields(int index) const
{
    const Recordset& rs = Current();
    if (rs.Bof() || rs.Eof()) return QString();
    return rs.Text(index);
}

bool clsData::RecEnd() const
{
    const Recordset& rs = Current();
    return rs.Bof() || rs.Eof();
}

Recordset clsData::Exec()
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(DbOf(m_conn), Sql, Params, kField, &out);
    // The message needs ShowError; the recordset is returned either way.
    if (!out.ok && ShowError) Ask::MsgBox(out.error, Ask::Buttons::OK, QStringLiteral("Error"));
    return rs;
}

bool clsData::ExecNoRS()
{
    SqlRunner::Outcome out;
    SqlRunner::Run(DbOf(m_conn), Sql, Params, kField, &out);
    return out.ok;
}

void clsData::RecExec(const QString& sSql, const QVariantList& params)
{
    m_rs = SqlRunner::Run(DbOf(m_conn), sSql, params, kField);
}
