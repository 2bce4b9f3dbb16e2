#pragma once
// Every field of an event's entries and their contestants, one text per entry, so two loads of
// one list compare as texts.
#include "model/ColumnTable.h"
#include "model/EntryColumns.h"
#include "model/clsEvent.h"

#include <QStringList>

// An entry's own fields, without its contestants.
inline QStringList EntryHeadTexts(const clsEntry& e)
{
    QStringList f{QString::number(e.ShowId), QString::number(e.EventId), QString::number(e.Rank), e.MemberKey,
                  QString::number(e.TeamRating), e.EventName};
    for (const auto& c : EntryColumns::EventDraw()) f << ColumnTable::Value(c, e).toString();
    return f;
}

// One text per entry of its own fields alone.
inline QStringList RunTexts(clsEvent& ev)
{
    QStringList out;
    for (int j = 0; j <= ev.EntryCnt; ++j) out << EntryHeadTexts(*ev.Entry(j)).join(QLatin1Char('|'));
    return out;
}

inline QStringList EntryTexts(clsEvent& ev)
{
    QStringList out;
    for (int j = 0; j <= ev.EntryCnt; ++j) {
        const auto e = ev.Entry(j);
        QStringList f = EntryHeadTexts(*e);
        f << QString::number(e->ContCnt);
        for (int k = 0; k <= e->ContCnt; ++k) {
            const auto slot = e->Contestants(k);
            f << QString::number(slot->EventDrawId) << slot->StockName;
            for (const auto& c : EntryColumns::Contestants()) f << ColumnTable::Value(c, *slot).toString();
            for (const auto& c : EntryColumns::MemberNames()) f << ColumnTable::Value(c, *slot).toString();
        }
        out << f.join(QLatin1Char('|'));
    }
    return out;
}
