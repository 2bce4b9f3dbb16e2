/*
 * Works on a vector of shared entries whose last used index the caller holds in a separate
 * counter. Slots may be null and are filled on first access through At, so even counting or
 * sorting can create entries. RemoveAt and Append change both counter and storage, while Resize
 * changes the storage alone. Copy touches no list and returns a new entry.
 */
#include "model/EntryList.h"

#include "model/Codes.h"
#include "model/EntryColumns.h"
#include "model/MemberKey.h"

#include <algorithm>

namespace EntryList {

std::shared_ptr<clsEntry> At(List& list, int i)
{
    if (i < 0 || i >= static_cast<int>(list.size())) return std::make_shared<clsEntry>();
    auto& slot = list[static_cast<size_t>(i)];
    if (!slot) slot = std::make_shared<clsEntry>();
    return slot;
}

bool Resize(List& list, int iCnt)
{
    if (iCnt < -1) return false;
    // Drops every entry held, unlike the branch below.
    if (iCnt == -1) list.assign(1, nullptr);
    else list.resize(static_cast<size_t>(iCnt) + 1);
    return true;
}

int RunCount(List& list, int count)
{
    int n = 0;
    for (int i = 0; i <= count; ++i)
        if (At(list, i)->RunStatus != RunStatus::NotRun) ++n;
    return n;
}

bool RemoveAt(List& list, int& count, int index)
{
    if (index < 0 || index > count || index >= static_cast<int>(list.size())) return false;
    list.erase(list.begin() + index);
    --count;
    // Removing the only entry (count 0, index 0) empties the storage and takes count to -1; Resize
    // then puts one empty slot back.
    Resize(list, count < 0 ? -1 : count);
    if (count < 0) count = -1;
    return true;
}

void SortBy(List& list, int count, int clsEntry::*number)
{
    // The counter can run past the storage: count 5 with 3 slots gives last 2.
    const int last = std::min(count, static_cast<int>(list.size()) - 1);
    if (last < 1) return;
    for (int i = 0; i <= last; ++i) At(list, i); // empty slots take part as blank entries
    std::stable_sort(list.begin(), list.begin() + last + 1,
                     [number](const std::shared_ptr<clsEntry>& a, const std::shared_ptr<clsEntry>& b) {
                         // Both pointers are dereferenced unchecked, so no slot up to last may be
                         // null here.
                         return (*a).*number < (*b).*number;
                     });
}

std::shared_ptr<clsEntry> Copy(clsEntry& oEntry, const CopyRule& rule)
{
    auto e = std::make_shared<clsEntry>();
    e->ShowId = rule.ShowId;
    e->EventId = rule.KeepEntryEventId ? oEntry.EventId : rule.EventId;
    for (const auto* c : ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotInListCopy)) ColumnTable::Copy(*c, oEntry, *e);
    e->Rank = oEntry.Rank;

    const auto slotColumns = ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotInListCopy);
    std::vector<MemberKeySlot> key;
    // A negative Slots would turn into a huge size_t without the max.
    key.reserve(static_cast<size_t>(std::max(rule.Slots, 0)));
    for (int k = 0; k < rule.Slots; ++k) {
        e->AddContestant(k);
        const auto from = oEntry.Contestants(k); // a slot oEntry lacks reads as an open slot
        const auto to = e->Contestants(k);
        to->ShowId = e->ShowId;
        to->EventId = e->EventId;
        to->EventDrawId = oEntry.EventDrawId;
        for (const auto* c : slotColumns) ColumnTable::Copy(*c, *from, *to);
        for (const auto& c : EntryColumns::MemberNames()) ColumnTable::Copy(c, *from, *to);
        if (rule.BackNoAndStockName) {
            to->BackNo = from->BackNo;
            to->StockName = from->StockName;
        }
        // Taken after the column copies, so the key reflects what the new slot holds.
        key.push_back({to->MemberId(), to->StockId, to->StockTypeId, to->Description});
    }
    if (rule.Slots > 0) e->MemberKey = BuildMemberKey(std::move(key));
    return e;
}

void Append(List& list, int& count, std::shared_ptr<clsEntry> item)
{
    ++count;
    if (count < 0) count = 0;
    // Also cuts: with count raised from 1 to 2, five stored slots become three and the last is
    // overwritten.
    list.resize(static_cast<size_t>(count) + 1);
    list[static_cast<size_t>(count)] = std::move(item);
}

} // namespace EntryList
