/*
 * Collects go-round runs in a temporary table named working and groups them into teams by a text
 * key. The key is built from comma-ended values by AddNumber, AddText and AddContestant, and Split
 * takes it apart again. A Table is used in order: Begin creates or empties the table, Insert adds
 * rows numbered by RowOrder, then Group gives the teams in ranking order and ByKey the rows behind
 * each key. The free ByKey does the same for rows in memory, and Kept works out how many teams a
 * cut leaves.
 */
#include "model/Working.h"

#include "core/Catalogue.h"
#include "core/Connection.h"
#include "core/bulk/ServerRows.h"
#include "core/SqlRunner.h"
#include "core/TableValidate.h"
#include "model/EventFormat.h"
#include "platform/Values.h"

#include <algorithm>

namespace Working {

using namespace TableValidate;

namespace {

// Gives a recordset on failure too, so a caller that must tell a failure from an empty result has
// to pass ok.
Recordset Run(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {}, bool* ok = nullptr)
{
    SqlRunner::Outcome outcome;
    Recordset rs = SqlRunner::Run(db, sql, params, SqlRunner::ExecSqlFallbackField, &outcome);
    if (ok) *ok = outcome.ok;
    return rs;
}

// The catalogue's columns, the key without a length limit, and the insertion order: the server
// has no rowid to keep it.
std::vector<ColumnDef> Columns()
{
    std::vector<ColumnDef> columns;
    for (const TableDef& def : Catalogue()) {
        if (def.name.compare(QLatin1String("WORKING"), Qt::CaseInsensitive) != 0) continue;
        for (ColumnDef c : def.columns) {
            if (c.Type == adVarWChar) c.Type = adVarChar;
            columns.push_back(c);
        }
    }
    // RowOrder must stay last: the bulk insert pairs these columns with each row's values by
    // position, and Insert puts the row number at the end.
    columns.push_back({QStringLiteral("RowOrder"), adInteger});
    return columns;
}

QString CreateStatement(const QSqlDatabase& db)
{
    const bool server = Connection::EngineOf(db) == Engine::PostgreSQL;
    QStringList columns;
    for (const ColumnDef& c : Columns()) columns << c.Name + QLatin1Char(' ') + (server ? ServerDeclaration(c) : Declaration(c));
    return QStringLiteral("create temp table working (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A comma inside a text would shift every later value of the key, so it becomes a hyphen: "A, B "
// gives "A- B".
QString KeyText(const QString& text)
{
    QString part = text;
    part.replace(QLatin1Char(','), QLatin1Char('-'));
    return part.trimmed();
}

} // namespace

void AddNumber(QString& key, qint64 number)
{
    key += QString::number(number);
    key += QLatin1Char(',');
}

void AddText(QString& key, const QString& text)
{
    key += KeyText(text);
    key += QLatin1Char(',');
}

// Copies the part that a run shares with a table row and adds the show; MemberKey is left for the
// caller to fill.
Row RowOf(qint64 showId, const GoRun& run)
{
    Row row;
    static_cast<GoRunRow&>(row) = run;
    row.RaceId = showId;
    return row;
}

// Writes five values whatever the flags say, with 0 or an empty text for what is left out, so that
// Split can cut the key with perContestant 5. Member 12 with stock 7 of type 1, no position and
// team "A" gives "12,7,1,,A,".
void AddContestant(QString& key, const GoRunContestant& c, bool withStock, bool withPosition, const QString& teamNumber)
{
    AddNumber(key, c.MemberId);
    AddNumber(key, withStock ? c.StockId : 0);
    AddNumber(key, c.StockTypeId);
    AddText(key, withPosition ? c.Description : QString());
    AddText(key, teamNumber);
}

// Cuts the key into groups of perContestant values. "12,0,0,,A,15,0,0,,A," splits into 11 parts;
// the last is dropped and the other 10 make two groups of five. An empty key gives no groups, and
// values too few for a whole group at the end are left out.
std::vector<QStringList> Split(const QString& key, int perContestant)
{
    std::vector<QStringList> groups;
    if (perContestant < 1) return groups;
    QStringList parts = key.split(QLatin1Char(','));
    parts.removeLast(); // the empty value after the last comma
    for (qsizetype i = 0; i + perContestant <= parts.size(); i += perContestant) groups.push_back(parts.mid(i, perContestant));
    return groups;
}

Table::Table(const QSqlDatabase& db) : m_db(db) {}

// Must succeed before Insert. The temporary table outlives this object on its connection, so an
// existing one is emptied and used again. On the server the test looks only in this session's
// temporary schema, since another session may have a table of the same name.
bool Table::Begin()
{
    bool ok = false;
    const bool server = Connection::EngineOf(m_db) == Engine::PostgreSQL;
    const Recordset there = Run(m_db,
                                server ? QStringLiteral("select count(*) from pg_tables where tablename = 'working' and "
                                                        "schemaname = pg_my_temp_schema()::regnamespace::text")
                                       : QStringLiteral("select count(*) from sqlite_temp_master where name = 'working'"),
                                {}, &ok);
    if (!ok) return false;
    if (there.IntValue(0) == 0) {
        Run(m_db, CreateStatement(m_db), {}, &ok);
        if (!ok) return false;
    }
    Run(m_db, QStringLiteral("delete from working"), {}, &ok);
    m_next = 0;
    return ok;
}

bool Table::Insert(const std::vector<Row>& rows)
{
    static const QString head = QStringLiteral("insert into working (RaceId, EventId, EventDrawId, MemberKey, FinalTime, NoPenned, "
                                               "goraceid, goeventid, goeventdrawid, handicap, drawnumber, RunStatus, RowOrder) values ");
    static const QString marks = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    constexpr size_t width = 13;
    // 999 / 13 is 76 rows, or 988 values a statement, so 100 rows go in as 76 and 24.
    constexpr size_t perStatement = 999 / width; // the old engines' limit of bound values
    // Each call takes the next RowOrder, so it must run once for each row and in list order. The
    // count goes on over several Inserts until Begin resets it.
    auto values = [&](const Row& r) {
        return QVariantList{r.RaceId,   r.EventId,   r.EventDrawId,   r.MemberKey, r.FinalTime,  r.NoPenned, r.GoRaceId,
                            r.GoEventId, r.GoEventDrawId, r.Handicap, r.DrawNumber, r.RunStatus, ++m_next};
    };
    bool ok = false;
    // The server takes them all as one array a column: one statement, not one a chunk.
    if (rows.size() > perStatement && Connection::EngineOf(m_db) == Engine::PostgreSQL) {
        std::vector<QVariantList> all;
        all.reserve(rows.size());
        for (const Row& r : rows) all.push_back(values(r));
        const BulkUpdate::Step step = ServerRows::InsertOf(QStringLiteral("working"), Columns(), all);
        Run(m_db, step.sql, step.values, &ok);
        return ok;
    }
    for (size_t first = 0; first < rows.size(); first += perStatement) {
        const size_t n = std::min(perStatement, rows.size() - first);
        QVariantList chunk;
        chunk.reserve(static_cast<qsizetype>(n * width));
        for (size_t i = first; i < first + n; ++i) chunk += values(rows[i]);
        Run(m_db, head + QStringList(static_cast<qsizetype>(n), marks).join(QStringLiteral(", ")), chunk, &ok);
        if (!ok) return false;
    }
    return true;
}

// More runs always rank ahead: a team with three runs stands before one with two, whatever their
// times. Teams equal in all sums keep the order in which their first rows were inserted. With
// runsEach above 0, only teams with exactly that many runs are given.
std::vector<Team> Table::Group(const QString& format, int runsEach, bool* failed) const
{
    QString sql = QStringLiteral("select MemberKey, count(*), sum(FinalTime), sum(NoPenned) from working group by MemberKey ");
    QVariantList params;
    if (runsEach > 0) {
        sql += QStringLiteral(" having count(*) = ? ");
        params << runsEach;
    }
    switch (EventFormat::OrderOf(format)) {
    case EventFormat::Order::Pen: sql += QStringLiteral(" order by count(*) desc, sum(NoPenned) desc, sum(FinalTime) asc"); break;
    case EventFormat::Order::Desc: sql += QStringLiteral(" order by count(*) desc, sum(FinalTime) desc"); break;
    case EventFormat::Order::Asc: sql += QStringLiteral(" order by count(*) desc, sum(FinalTime) asc"); break;
    }
    // Continues the order by clause begun in the switch, so every format order needs a case that
    // starts one.
    sql += QStringLiteral(", min(RowOrder)");
    bool ok = false;
    Recordset rs = Run(m_db, sql, params, &ok);
    // An empty list can also mean that there are no teams; failed tells the two apart.
    if (failed) *failed = !ok;
    std::vector<Team> teams;
    for (; ok && !rs.Eof(); rs.MoveNext())
        teams.push_back({rs.Text(0), rs.IntValue(1), rs.Number(2), rs.IntValue(3)});
    return teams;
}

QHash<QString, KeyRows> Table::ByKey(bool* failed) const
{
    bool ok = false;
    Recordset rs = Run(m_db,
                       QStringLiteral("select RaceId, EventId, EventDrawId, MemberKey, FinalTime, NoPenned, goraceid, goeventid, "
                                      "goeventdrawid, handicap, drawnumber, RunStatus from working order by RowOrder"),
                       {}, &ok);
    if (failed) *failed = !ok;
    QHash<QString, KeyRows> rows;
    for (; ok && !rs.Eof(); rs.MoveNext()) {
        // The inner braces fill the part shared with a go-round run, then come the show and the
        // key. The indexes follow the select list, so a change to one needs the same change to the
        // other.
        Row r{{rs.IntValue(1), rs.IntValue(2), rs.Number(4), rs.IntValue(5), rs.LongValue(6), rs.IntValue(7), rs.IntValue(8),
               rs.Number(9), rs.IntValue(10), rs.IntValue(11)},
              rs.LongValue(0),
              rs.Text(3)};
        KeyRows& k = rows[Fold(r.MemberKey)];
        k.EventIds.push_back(r.EventId);
        // Reading in RowOrder makes Last the row inserted last. The move comes after the key and
        // event id have been used.
        k.Last = std::move(r);
    }
    return rows;
}

// Here the order of the vector stands in for RowOrder.
QHash<QString, KeyRows> ByKey(const std::vector<Row>& rows)
{
    QHash<QString, KeyRows> byKey;
    for (const Row& r : rows) {
        KeyRows& k = byKey[Table::Fold(r.MemberKey)];
        k.EventIds.push_back(r.EventId);
        k.Last = r;
    }
    return byKey;
}

// Later rules override earlier ones: All beats TopPer, which beats TopN, and with none set every
// team stays. The clamp keeps the result within the field: a top 12 of 8 teams keeps 8, and a
// negative count keeps 0.
int Kept(int teams, const CutRule& rule, const std::function<int(int num, int teams)>& percentCount)
{
    int kept = teams;
    if (rule.TopN) kept = rule.Num;
    if (rule.TopPer && percentCount) kept = percentCount(rule.Num, teams);
    if (rule.All) kept = teams;
    return std::clamp(kept, 0, std::max(teams, 0));
}

} // namespace Working
