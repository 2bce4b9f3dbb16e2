#pragma once
// What the entries grid's sheets show beside the loaded event's own objects: team and stock names,
// carry-over sources. Read once per event load, one query per table,
// then kept in maps, so that building a sheet runs no query per row. Once the load is done, a name
// the load did not read (an entry appended since) is read on its own and kept.
#include "platform/Choice.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QtGlobal>

class clsEvent;

class EntrySheetLookups {
public:
    // The rows of the event's show and event (its perfs by PerfEventId).
    static EntrySheetLookups Read(const clsEvent& event);

    qint64 ShowId = 0;
    int EventId = 0;
    // While false (during a load) a name missing from the maps is empty without a query.
    bool ReadMisses = false;

    // The text of a hidden rotation or perf list's first item with that id; "Unassigned" when none has it.
    static QString NameIn(const Choice& list, qint64 id);
    // A list's texts for a drop-down cell, each followed by a tab.
    static QString Tabbed(const Choice& list);

    // "None" for 0; empty for an unknown team.
    QString TeamName(int teamId);
    // The rules of Module1::GetStockName; a member's horse is the name the entry loaders joined.
    QString StockName(const QString& stockReq, int stockId, int stockTypeId, const QString& loadedHorseName);
    // The source event's name and the source entry's draw number; empty texts when either is gone.
    struct Source {
        QString eventName, drawNumber;
    };
    Source CarryOverSource(int sourceEventId, int sourceEventDrawId);

private:
    QHash<int, QString> m_teams;
    QHash<int, QString> m_stock;                    // last name of each StockId
    QHash<QPair<int, QString>, QString> m_stockOfType; // by StockId and StockType
    QHash<int, QString> m_eventNames;
    QHash<QPair<int, int>, QString> m_sourceDraws;     // by EventId and EventDrawId
};
