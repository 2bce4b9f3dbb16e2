/*
 * Holds an entry in memory with its contestant slots: loading, copying, exchanging and building
 * its MemberKey. GetEntry reads the EventDraw row, then builds the slots from the event's
 * contestant number, then makes the key from those slots. ContCnt is the upper index of the slot
 * list, so code that replaces or resizes the list sets both. Copies go by the column lists in
 * EntryColumns and give the target contestants of its own, while an exchange swaps the slot lists
 * whole.
 */
#include "model/clsEntry.h"

#include "model/EntryColumns.h"
#include "model/MemberKey.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <algorithm>

using Values::ToInt;

namespace {

// The contestant fields an entry copy carries (the names come with them, so no lookup).
void CopyContestant(const clsContestant& from, clsContestant& to)
{
    // The fields left out keep the target's values: blank in a fresh Clone, the earlier ones in
    // Clone1.
    for (const auto* c : ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotCloned)) ColumnTable::Copy(*c, from, to);
    for (const auto& c : EntryColumns::MemberNames()) ColumnTable::Copy(c, from, to);
}

// The entry's fields from one object onto another: its row's columns and what was built beside
// them, but those named.
void CopyFields(const clsEntry& from, clsEntry& to, const ColumnTable::Names& columnsLeft, const ColumnTable::Names& builtLeft)
{
    // An empty exception list leaves nothing out, which ExchangeWith relies on.
    for (const auto* c : ColumnTable::Except(EntryColumns::EventDraw(), columnsLeft)) ColumnTable::Copy(*c, from, to);
    for (const auto* c : ColumnTable::Except(EntryColumns::Built(), builtLeft)) ColumnTable::Copy(*c, from, to);
}

} // namespace

std::shared_ptr<clsContestant> clsEntry::Contestants(int i)
{
    if (i < 0 || i >= static_cast<int>(m_contestants.size())) return std::make_shared<clsContestant>();
    // A reference, so that the blank contestant made below is stored in the list and the next call
    // returns the same one.
    auto& slot = m_contestants[static_cast<size_t>(i)];
    if (!slot) slot = std::make_shared<clsContestant>();
    return slot;
}

bool clsEntry::AddContestant(int i)
{
    if (i < 0) return false;
    // Index 0 drops every old slot, so a loop counting up from 0 builds a new list. Other indexes
    // grow or cut it: 3 gives four slots, the new ones null until Contestants first asks for them.
    if (i == 0) m_contestants.assign(1, nullptr);
    else m_contestants.resize(static_cast<size_t>(i) + 1);
    ContCnt = i;
    return true;
}

void clsEntry::TakeContestants(std::vector<std::shared_ptr<clsContestant>> built)
{
    if (built.empty()) return;
    // Counted before the move, which takes the slots out of built; three slots give 2.
    ContCnt = static_cast<int>(built.size()) - 1;
    m_contestants = std::move(built);
}

void clsEntry::CopyFieldsTo(clsEntry& to) const { CopyFields(*this, to, EntryColumns::kNotCloned, EntryColumns::kBuiltNotCloned); }

void clsEntry::ExchangeWith(clsEntry& other, int clsEntry::*place)
{
    if (&other == this) return;
    // Both numbers are saved first, because the field copies below overwrite them.
    const int mine = this->*place, theirs = other.*place;
    clsEntry held;
    // The holding copy takes every listed field, so the last of the three copies still has this
    // entry's values after they are overwritten.
    CopyFields(*this, held, {}, {});
    CopyFields(other, *this, {}, EntryColumns::kBuiltNotExchanged);
    CopyFields(held, other, {}, EntryColumns::kBuiltNotExchanged);
    m_contestants.swap(other.m_contestants); // the slots go whole, every field of them
    // With draws 3 and 8, the copies leave this object at 8 and the other at 3; this puts 3 and 8
    // back.
    this->*place = mine;
    other.*place = theirs;
}

std::shared_ptr<clsEntry> clsEntry::Clone()
{
    auto copy = std::make_shared<clsEntry>();
    CopyFieldsTo(*copy);
    copy->GRow = GRow;
    if (m_contestants.empty()) return copy; // no slots to copy; ContCnt is copied all the same
    for (int i = 0; i <= ContCnt; ++i) {
        // Adds one slot per turn and sets ContCnt to i, so the copy ends at this entry's ContCnt.
        // Reading a null slot here fills it with a blank in the source, which is why Clone is not
        // const.
        copy->AddContestant(i);
        CopyContestant(*Contestants(i), *copy->Contestants(i));
    }
    return copy;
}

void clsEntry::Clone1(clsEntry& oEntry)
{
    if (&oEntry == this) return;
    CopyFieldsTo(oEntry);
    if (m_contestants.empty()) return;
    // The list only grows: ContCnt 2 needs three slots, and a target holding five keeps its last
    // two.
    if (static_cast<int>(oEntry.m_contestants.size()) < ContCnt + 1) oEntry.m_contestants.resize(static_cast<size_t>(ContCnt) + 1);
    // Copies into the contestants oEntry already has, so pointers held to them see the new values.
    for (int i = 0; i <= ContCnt; ++i) CopyContestant(*Contestants(i), *oEntry.Contestants(i));
}

void clsEntry::GetEntry()
{
    if (ShowId > 0 && EventId > 0 && EventDrawId > 0) {
        const auto cols = ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotReadByGetEntry);
        Recordset rs = ModelSql::Query(QStringLiteral("select ") + ColumnTable::NameList(cols)
                                           + QStringLiteral(" from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ? "
                                                            "order by rowid"),
                                       {ShowId, EventId, EventDrawId});
        ModelSql::ForEachRow(rs, [&](Recordset& r) {
            for (const auto* c : cols) ColumnTable::Read(*c, *this, r.Value(QLatin1String(c->name)));
        });
    }
    // Runs even without an entry id: the slots are then built blank, as GetContestant reads
    // nothing without its keys.
    const int slotCount = LoadSlots();
    // With 0, no slots were built and the key stays.
    if (slotCount > 0) RegenerateMemberKey(slotCount);
}

void clsEntry::GetEntryMember()
{
    if (ShowId > 0 && EventId > 0 && EventDrawId > 0) {
        Recordset rs = ModelSql::Query(QStringLiteral("select DisplayOrder from EventDraw "
                                                      "where RaceId = ? and EventId = ? and EventDrawId = ? order by rowid"),
                                       {ShowId, EventId, EventDrawId});
        ModelSql::ForEachRow(rs, [&](Recordset& r) { DisplayOrder = ToInt(r.Value(QStringLiteral("DisplayOrder"))); });
    }
    LoadSlots();
}

int clsEntry::LoadSlots()
{
    // One slot per contestant of the event; slot i is the row with EntryOrder i + 1.
    int n = 0;
    Recordset rs = ModelSql::Query(QStringLiteral("select EventNoOfContestants from ShowEvents where RaceId = ? and EventId = ? "
                                                  "order by rowid"),
                                   {ShowId, EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { n = ToInt(r.Value(QStringLiteral("EventNoOfContestants"))); });
    if (n <= 0) return 0; // no slots to build: the list, ContCnt and MemberKey stay as they were
    // Built aside and moved in whole, so pointers to the old contestants keep their old contents.
    std::vector<std::shared_ptr<clsContestant>> list;
    list.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<clsContestant>();
        c->ShowId = ShowId;
        c->EventId = EventId;
        c->EventDrawId = EventDrawId;
        c->EntryOrder = i + 1;
        // A slot without a matching row stays in the list as an open one, with just its keys and
        // number set.
        c->GetContestant();
        list.push_back(std::move(c));
    }
    m_contestants = std::move(list);
    ContCnt = n - 1;
    return n;
}

void clsEntry::RegenerateMemberKey(int iSlotCount)
{
    if (m_contestants.empty() || ContCnt >= static_cast<int>(m_contestants.size()) || ContCnt < 0) return;
    // As the loaders build it: every slot up to the event's number, the missing ones open.
    const int last = std::max(ContCnt, iSlotCount - 1);
    std::vector<MemberKeySlot> list;
    list.reserve(static_cast<size_t>(last) + 1);
    for (int i = 0; i <= last; ++i) {
        if (i > ContCnt) {
            list.push_back({});
            continue;
        }
        const auto c = Contestants(i);
        list.push_back({c->MemberId(), c->StockId, c->StockTypeId, c->Description});
    }
    MemberKey = BuildMemberKey(std::move(list));
}
