#pragma once
// An event whose entry list a test fills itself, each entry with its EventDraw row.
#include "ModelDb.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

class ListedEvent : public clsEvent {
public:
    void Hold(std::shared_ptr<clsEntry> entry)
    {
        m_entries.push_back(std::move(entry));
        EntryCnt = static_cast<int>(m_entries.size()) - 1;
    }
    int StorageSize() const { return static_cast<int>(m_entries.size()); }
};

class HeldListTest : public ModelDbTest {
protected:
    // A show with one event of that format, held in `event`.
    void OpenEvent(const QString& format = QStringLiteral("Time"), int contestants = 1)
    {
        event.ShowId = AddShow();
        event.EventId = AddEvent(event.ShowId, QStringLiteral("Barrels"), format, contestants);
        event.EventFormat = format;
        event.EntryCnt = -1;
    }

    // Adds an entry to `into` (the next id of the show): `set` fills its fields, then its row is
    // written from them and the event holds it.
    template <typename Fn> std::shared_ptr<clsEntry> AddEntry(ListedEvent& into, Fn set)
    {
        auto e = std::make_shared<clsEntry>();
        e->ShowId = into.ShowId;
        e->EventId = into.EventId;
        e->EventDrawId = Values::ToInt(Scalar(QStringLiteral("select coalesce(max(EventDrawId), 0) + 1 from EventDraw where RaceId = ?"),
                                              {into.ShowId}));
        e->DisplayOrder = e->EventDrawId;
        e->EntryNumber = QStringLiteral("0");
        set(*e);
        AddEntryRow(e->ShowId, e->EventId, e->EventDrawId,
                    {{"DisplayOrder", e->DisplayOrder}, {"DrawNumber", e->DrawNumber}, {"EntryName", e->EntryName},
                     {"EntryNumber", e->EntryNumber}, {"CarryOver", e->carryover}, {"FinalTime", e->FinalTime},
                     {"TimeStatus", e->TimeStatus}, {"RunStatus", e->RunStatus}, {"NoPenned", e->NoPenned},
                     {"OnNum", e->OnNum}, {"Rank1", e->Rank1}, {"Rank2", e->Rank2}, {"SectionId", e->SectionId},
                     {"SectionDraw", e->SectionDraw}, {"PerfEventId", e->PerfEventId}, {"PerfId", e->PerfId},
                     {"PerfDraw", e->PerfDraw}});
        into.Hold(e);
        return e;
    }
    template <typename Fn> std::shared_ptr<clsEntry> AddEntry(Fn set) { return AddEntry(event, set); }

    // One value of the entry's row.
    QVariant RowValue(const clsEntry& e, const QString& column)
    {
        return Scalar(QStringLiteral("select ") + column + QStringLiteral(" from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?"),
                      {e.ShowId, e.EventId, e.EventDrawId});
    }

    ListedEvent event;
};
