// The running-order draws of a rotation and of a perf: the same steps on their own number and row.
#include "model/clsPerf.h"
#include "model/clsSection.h"

#include "core/Module1.h"
#include "model/DrawOrder.h"
#include "model/ModelSql.h"
#include "platform/WriteTransaction.h"

namespace {

// Where a container keeps its running numbers and its lock.
struct Scope {
    int clsEntry::*number;
    QString column;      // EventDraw column of the number
    QString lockSql;     // sets DrawLocked (first value) of the container's row (the key follows)
    QVariantList key;
};

Scope SectionScope(const clsSection& s)
{
    return {&clsEntry::SectionDraw, QStringLiteral("SectionDraw"),
            QStringLiteral("update EventSections set DrawLocked = ? where ShowId = ? and EventId = ? and SectionId = ?"),
            {s.ShowId, s.EventId, s.SectionId}};
}

Scope PerfScope(const clsPerf& p)
{
    return {&clsEntry::PerfDraw, QStringLiteral("PerfDraw"),
            QStringLiteral("update EventPerfs set DrawLocked = ? where ShowId = ? and PerfEventId = ? and PerfId = ?"),
            {p.ShowId, p.PerfEventId, p.PerfId}};
}

bool WriteLock(const Scope& scope, bool locked)
{
    QVariantList params{locked};
    params += scope.key;
    return ModelSql::Write(scope.lockSql, params);
}

bool Draw(EntryContainer& c, DrawKind kind, const Scope& scope)
{
    std::vector<std::shared_ptr<clsEntry>> list;
    for (int i = 0; i <= c.EntryCnt; ++i) list.push_back(c.Entry(i));
    const std::vector<int> numbers = DrawOrder::Numbers(kind, static_cast<int>(list.size()));

    // Every number and the lock, or nothing.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    std::vector<QVariantList> rows;
    rows.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const clsEntry& e = *list[i];
        if (e.ShowId < 1 || e.EventId < 1 || e.EventDrawId < 1) return false; // no row: a list never loaded
        rows.push_back({e.ShowId, e.EventId, e.EventDrawId, numbers[i]});
    }
    if (!ModelSql::UpdateEntries({scope.column}, rows) || !WriteLock(scope, true) || !tx.Commit()) return false;
    for (size_t i = 0; i < list.size(); ++i) (*list[i]).*scope.number = numbers[i];
    c.DrawLocked = true;
    return true;
}

bool Unlock(EntryContainer& c, const Scope& scope)
{
    if (!WriteLock(scope, false)) return false;
    c.DrawLocked = false;
    return true;
}

} // namespace

bool clsSection::DrawRandom() { return Draw(*this, DrawKind::Random, SectionScope(*this)); }
bool clsSection::DrawAsEntered() { return Draw(*this, DrawKind::AsEntered, SectionScope(*this)); }
bool clsSection::DrawReverse() { return Draw(*this, DrawKind::Reverse, SectionScope(*this)); }
bool clsSection::DrawUnassign() { return Unlock(*this, SectionScope(*this)); }

bool clsPerf::DrawRandom() { return Draw(*this, DrawKind::Random, PerfScope(*this)); }
bool clsPerf::DrawAsEntered() { return Draw(*this, DrawKind::AsEntered, PerfScope(*this)); }
bool clsPerf::DrawReverse() { return Draw(*this, DrawKind::Reverse, PerfScope(*this)); }
bool clsPerf::DrawUnassign() { return Unlock(*this, PerfScope(*this)); }
