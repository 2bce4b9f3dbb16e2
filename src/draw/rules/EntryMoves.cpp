/*
 * Changes the places of entries in a running order, first in the database and then in the loaded
 * objects. An exchange writes two numbers through WritePlace and trades the two objects' contents;
 * the variant that takes the event then has TakePlaces bring the other loaded copies into line.
 * The range moves pick entries with InRange and share MoveRange, which writes the rows in one
 * transaction before it changes the loaded entries. EntryCnt, SectionCount and PerfCount serve as
 * the highest index here, not as a number of elements, which is why the loops run to <=.
 */
#include "draw/rules/EntryMoves.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <unordered_set>

namespace EntryMoves {

namespace {

// Hands out the clsEntry field as a member pointer, so that reading, exchanging and copying a
// number need no separate code per kind. Draw leaves the switch and takes the last return.
int clsEntry::*NumberOf(Place kind)
{
    switch (kind) {
    case Place::Rotation:
        return &clsEntry::SectionDraw;
    case Place::Perf:
        return &clsEntry::PerfDraw;
    case Place::Draw:
        break;
    }
    return &clsEntry::DrawNumber;
}

// The container is part of the where clause, so a rotation or perf number is written only while
// the stored entry still stands in that rotation or perf. For a perf, scope.EventId is matched
// against PerfEventId, since the entry's own EventId may be another go of the group.
bool WritePlace(const PlaceScope& scope, int eventDrawId, int number)
{
    switch (scope.Kind) {
    case Place::Rotation:
        return ModelSql::Write(QStringLiteral("update EventDraw set SectionDraw = ? where RaceId = ? and EventId = ? and SectionId = ? "
                                              "and EventDrawId = ?"),
                               {number, scope.ShowId, scope.EventId, scope.ContainerId, eventDrawId});
    case Place::Perf:
        return ModelSql::Write(QStringLiteral("update EventDraw set PerfDraw = ? where RaceId = ? and PerfEventId = ? and PerfId = ? "
                                              "and EventDrawId = ?"),
                               {number, scope.ShowId, scope.EventId, scope.ContainerId, eventDrawId});
    case Place::Draw:
        break;
    }
    return ModelSql::Write(QStringLiteral("update EventDraw set DrawNumber = ? where RaceId = ? and EventId = ? and EventDrawId = ?"),
                           {number, scope.ShowId, scope.EventId, eventDrawId});
}

} // namespace

ActionResult ExchangePlaces(const PlaceScope& scope, clsEntry& a, clsEntry& b)
{
    if (&a == &b) return ActionResult::Done();
    int clsEntry::*n = NumberOf(scope.Kind);
    // Both numbers are read before anything changes. With entry 10 at number 3 in a and entry 20
    // at number 7 in b, the rows become 20 at 3 and 10 at 7; ExchangeWith then leaves a with
    // number 3 and entry 20's values, and b with number 7 and entry 10's.
    const int numberA = a.*n, numberB = b.*n;
    // The entry from place B takes place A's number, and the other way round.
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
        return WritePlace(scope, b.EventDrawId, numberA) && WritePlace(scope, a.EventDrawId, numberB);
    });
    if (!written) return written;
    a.ExchangeWith(b, n);
    return written;
}

void TakePlaces(clsEvent& event, Place kind, const std::vector<std::pair<int, int>>& numbers)
{
    int clsEntry::*n = NumberOf(kind);
    // Numbers are assigned, not swapped, so an entry object reached through more than one list
    // still ends with the right number.
    const auto take = [&](clsEntry& e) {
        for (const auto& [id, number] : numbers)
            if (e.EventDrawId == id) e.*n = number;
    };
    for (int i = 0; i <= event.EntryCnt; ++i) take(*event.Entry(i));
    for (int r = 0; r <= event.SectionCount; ++r) {
        const auto section = event.Section(r);
        for (int i = 0; i <= section->EntryCnt; ++i) take(*section->Entry(i));
    }
    for (int p = 0; p <= event.PerfCount; ++p) {
        const auto perf = event.Perf(p);
        for (int i = 0; i <= perf->EntryCnt; ++i) take(*perf->Entry(i));
    }
    Recordset& rs = event.EntryRecordset();
    const int idField = rs.FieldIndex(QStringLiteral("EventDrawId"));
    const int numberField = rs.FieldIndex(kind == Place::Draw ? QStringLiteral("DrawNumber")
                                          : kind == Place::Rotation ? QStringLiteral("SectionDraw")
                                                                    : QStringLiteral("PerfDraw"));
    if (idField < 0 || numberField < 0) return;
    // The filter is lifted so that hidden rows are patched as well, and put back afterwards. The
    // walk goes on after a match because an entry has a row per contestant.
    const QString filter = rs.Filter();
    rs.SetFilter(QString());
    for (rs.MoveFirst(); !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        const int id = Values::ToInt(rs.Value(idField));
        for (const auto& [entry, number] : numbers)
            if (entry == id) rs.SetValue(numberField, number);
    }
    rs.SetFilter(filter);
}

ActionResult ExchangePlaces(clsEvent& event, const PlaceScope& scope, clsEntry& a, clsEntry& b)
{
    const ActionResult r = ExchangePlaces(scope, a, b);
    int clsEntry::*n = NumberOf(scope.Kind);
    // The pairs are built after the exchange, when a already carries the other entry's id: for
    // entries 10 and 20 at numbers 3 and 7 they are (20, 3) and (10, 7).
    if (r) TakePlaces(event, scope.Kind, {{a.EventDrawId, a.*n}, {b.EventDrawId, b.*n}});
    return r;
}

QString SwapRefusal(Place kind, int containerA, int containerB)
{
    // Containers count only for rotations and perfs: rows in containers 0 and 2 are refused there,
    // but may trade event draw numbers.
    if (kind == Place::Draw || containerA == containerB) return {};
    return kind == Place::Rotation ? SwapAcrossRotations : SwapAcrossPerfs;
}

std::vector<int> InRange(clsEvent& event, int from, int to)
{
    std::vector<int> out;
    // Gives positions in the event's list, not entry ids, so they hold only while that list is
    // unchanged. Entries that share a draw number are all taken: 4 to 6 over the numbers 4, 5, 5,
    // 9 gives indices 0, 1 and 2.
    for (int i = 0; i <= event.EntryCnt; ++i) {
        const int d = event.Entry(i)->DrawNumber;
        if (d >= from && d <= to) out.push_back(i);
    }
    return out;
}

namespace {

// The event's kept entry rows (one per contestant) take the new rotation of the moved entries.
void PatchKeptRows(clsEvent& event, const std::unordered_set<int>& ids, int sectionId)
{
    Recordset& rs = event.EntryRecordset();
    const int idField = rs.FieldIndex(QStringLiteral("EventDrawId"));
    const int sectionField = rs.FieldIndex(QStringLiteral("SectionId"));
    const int drawField = rs.FieldIndex(QStringLiteral("SectionDraw"));
    if (idField < 0 || sectionField < 0) return;
    const QString filter = rs.Filter();
    rs.SetFilter(QString());
    for (rs.MoveFirst(); !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        if (!ids.count(Values::ToInt(rs.Value(idField)))) continue;
        rs.SetValue(sectionField, sectionId);
        // The rotation number is optional: rows read without that column still take the new
        // rotation.
        if (drawField >= 0) rs.SetValue(drawField, 0);
    }
    rs.SetFilter(filter);
}

// Carries out a range move for either kind. Columns and values must stand in the same order, since
// a row is the show, event and entry keys followed by the values. Entries with an EventDrawId
// below 1 give no row, and when no row is left the call ends as Done with database and objects
// untouched.
template <typename Apply>
ActionResult MoveRange(clsEvent& event, int from, int to, const QStringList& columns, const QVariantList& values, Apply apply)
{
    std::vector<QVariantList> rows;
    const std::vector<int> moved = InRange(event, from, to);
    for (int i : moved) {
        const auto e = event.Entry(i);
        if (e->EventDrawId < 1) continue;
        QVariantList row{event.ShowId, event.EventId, e->EventDrawId};
        row += values;
        rows.push_back(row);
    }
    if (rows.empty()) return ActionResult::Done();
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] { return ModelSql::UpdateEntries(columns, rows); });
    if (!written) return written;
    for (int i : moved) apply(*event.Entry(i));
    return written;
}

} // namespace

ActionResult MoveRangeToRotation(clsEvent& event, int from, int to, int sectionId)
{
    std::unordered_set<int> ids;
    const ActionResult r = MoveRange(event, from, to, {QStringLiteral("SectionId"), QStringLiteral("SectionDraw")}, {sectionId, 0},
                                     [&](clsEntry& e) {
                                         e.SectionId = sectionId;
                                         e.SectionDraw = 0;
                                         ids.insert(e.EventDrawId);
                                     });
    // The ids are collected inside apply, which runs only after a successful write. An empty range
    // also reports Done, but leaves no ids to patch.
    if (r && !ids.empty()) PatchKeptRows(event, ids, sectionId);
    return r;
}

ActionResult MoveRangeToPerf(clsEvent& event, int from, int to, int perfId)
{
    // Perf(0) is asked for only when a perf is being set and the event has one; a PerfCount of 0
    // already means one perf.
    const int perfEventId = perfId != 0 && event.PerfCount >= 0 ? event.Perf(0)->PerfEventId : 0;
    return MoveRange(event, from, to, {QStringLiteral("PerfId"), QStringLiteral("PerfDraw"), QStringLiteral("PerfEventId")},
                     {perfId, 0, perfEventId}, [&](clsEntry& e) {
                         e.PerfId = perfId;
                         e.PerfDraw = 0;
                         e.PerfEventId = perfEventId;
                     });
}

} // namespace EntryMoves
