/*
 * Reads the names an event's entry sheets need in a few bulk queries, then answers lookups from
 * maps instead of querying for each cell. Read fills the maps and notes the show and event;
 * TeamName, StockName and CarryOverSource search them first. On a miss they go to the database
 * only while ReadMisses is set, and otherwise return empty text. What a miss finds is added to the
 * maps, so these lookups change the object.
 */
#include "sheets/EntrySheetLookups.h"

#include "core/Lookups.h"
#include "model/ModelSql.h"
#include "model/StockNames.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

using Values::ToInt;

namespace {

const QString kUnassigned = QStringLiteral("Unassigned");

// The stock type as the database compares it (text columns ignore case).
QString TypeKey(const QString& type) { return type.toLower(); }

} // namespace

// The result is a snapshot: names changed in the database afterwards are not seen until Read runs
// again. ShowId is what the queries match against RaceId.
EntrySheetLookups EntrySheetLookups::Read(const clsEvent& e)
{
    EntrySheetLookups l;
    l.ShowId = e.ShowId;
    l.EventId = e.EventId;
    // Rows read later overwrite earlier ones: the last row read counts, as the single lookups have it.
    Recordset teams = ModelSql::Query(QStringLiteral("select TeamId, TeamName from Teams order by rowid"));
    ModelSql::ForEachRow(teams, [&](Recordset& r) { l.m_teams.insert(ToInt(r.Value(0)), r.Text(1)); });

    // Limited to stock that this event's draw contestants refer to; any other stock id is a miss
    // later.
    Recordset stock = ModelSql::Query(QStringLiteral("select StockId, StockName, StockType from Stock where StockId in "
                                                     "(select StockId from EventDrawContestants where RaceId = ? and EventId = ?) "
                                                     "order by rowid"),
                                      {e.ShowId, e.EventId});
    ModelSql::ForEachRow(stock, [&](Recordset& r) {
        const int id = ToInt(r.Value(0));
        l.m_stock.insert(id, r.Text(1));
        // Each stock is filed twice, by id alone and by id with its lower-cased type. Stock 7 of
        // type "Steer" is found by a request for "STEER" but not by one for "Calf", while the
        // plain map finds it whatever its type.
        l.m_stockOfType.insert({id, TypeKey(r.Text(2))}, r.Text(1));
    });

    Recordset events = ModelSql::Query(QStringLiteral("select EventId, EventName from ShowEvents where RaceId = ? order by rowid"), {e.ShowId});
    ModelSql::ForEachRow(events, [&](Recordset& r) { l.m_eventNames.insert(ToInt(r.Value(0)), r.Text(1)); });

    // These are the draws this event's draws carry over from. They may belong to other events of
    // the show, so the key holds the event id as well as the draw id.
    Recordset sources = ModelSql::Query(QStringLiteral("select EventId, EventDrawId, DrawNumber from EventDraw where RaceId = ? and "
                                                       "EventDrawId in (select CarryOver from EventDraw where RaceId = ? and "
                                                       "EventId = ? and CarryOver > 0) order by rowid"),
                                        {e.ShowId, e.ShowId, e.EventId});
    ModelSql::ForEachRow(sources, [&](Recordset& r) {
        l.m_sourceDraws.insert({ToInt(r.Value(0)), ToInt(r.Value(1))}, r.Text(2));
    });
    return l;
}

// The first item with the id wins when several share it.
QString EntrySheetLookups::NameIn(const Choice& list, qint64 id)
{
    for (const auto& item : list.items)
        if (item.data == id) return item.text;
    return kUnassigned;
}

// Every item is followed by a tab, the last one included; an empty list gives empty text.
QString EntrySheetLookups::Tabbed(const Choice& list)
{
    QString out;
    for (const auto& item : list.items) out += item.text + QLatin1Char('\t');
    return out;
}

QString EntrySheetLookups::TeamName(int teamId)
{
    // Answered before the map is searched, so a team row with id 0 would not be used.
    if (teamId == 0) return QStringLiteral("None");
    if (const auto it = m_teams.constFind(teamId); it != m_teams.constEnd()) return *it;
    if (!ReadMisses) return QString();
    // insert returns the stored entry, so the answer is kept, even an empty one, and the same id
    // is not queried again.
    return *m_teams.insert(teamId, Module1::GetTeamName(teamId));
}

QString EntrySheetLookups::StockName(const QString& stockReq, int stockId, int stockTypeId, const QString& loadedHorseName)
{
    // SourceOf decides which name applies. A horse's name is handed in by the caller and passes
    // through without a lookup or being stored.
    switch (StockNames::SourceOf(stockReq, stockId, stockTypeId)) {
    case StockNames::Source::StockOfKind: {
        const QPair<int, QString> key{stockId, TypeKey(stockReq)};
        if (const auto it = m_stockOfType.constFind(key); it != m_stockOfType.constEnd()) return *it;
        if (!ReadMisses) return QString();
        // Stored under the lower-cased type, though the query gets the kind as it was spelled, so
        // later requests in another case find it.
        return *m_stockOfType.insert(key, Module1::GetStockName(stockReq, stockId, 0, stockTypeId));
    }
    case StockNames::Source::Horse: return loadedHorseName;
    case StockNames::Source::Stock: {
        if (const auto it = m_stock.constFind(stockId); it != m_stock.constEnd()) return *it;
        if (!ReadMisses) return QString();
        return *m_stock.insert(stockId, Module1::GetStockName(QString(), stockId, 0, 1));
    }
    case StockNames::Source::None: break;
    }
    return QString();
}

EntrySheetLookups::Source EntrySheetLookups::CarryOverSource(int sourceEventId, int sourceEventDrawId)
{
    const QPair<int, int> key{sourceEventId, sourceEventDrawId};
    auto draw = m_sourceDraws.constFind(key);
    if (draw == m_sourceDraws.constEnd() && ReadMisses) {
        Recordset rs = ModelSql::Query(QStringLiteral("select DrawNumber from EventDraw where RaceId = ? and EventId = ? and "
                                                      "EventDrawId = ? order by rowid"),
                                       {ShowId, sourceEventId, sourceEventDrawId});
        QString last;
        // Tells a draw with an empty number from no draw at all. Only a row that exists is stored,
        // so an absent draw is queried again on the next call.
        bool found = false;
        ModelSql::ForEachRow(rs, [&](Recordset& r) {
            last = r.Text(0);
            found = true;
        });
        if (found) draw = m_sourceDraws.insert(key, last);
    }
    // The name is looked up separately from the draw, in a map of its own, so adding to it leaves
    // the draw iterator valid.
    auto name = m_eventNames.constFind(sourceEventId);
    if (name == m_eventNames.constEnd() && ReadMisses) {
        Recordset rs = ModelSql::Query(QStringLiteral("select EventName from ShowEvents where RaceId = ? and EventId = ? order by rowid"),
                                       {ShowId, sourceEventId});
        // Each row replaces the one before, so the last counts, as in Read. With no rows, name
        // stays at the end and the text returned is empty.
        ModelSql::ForEachRow(rs, [&](Recordset& r) { name = m_eventNames.insert(sourceEventId, r.Text(0)); });
    }
    // Either half can be empty while the other was found.
    return {name == m_eventNames.constEnd() ? QString() : *name, draw == m_sourceDraws.constEnd() ? QString() : *draw};
}
