#pragma once
// The member list's order by name: NULL before any text, then the database's "order by LastName,
// FirstName, MemberId" under NOCASE, members alike in all three in the order they were read.
#include "platform/FilledPages.h"
#include "platform/Recordset.h"

#include <cstddef>
#include <vector>

namespace MemberListOps {

using MemberIds = std::vector<qint32, FilledPages::Allocator<qint32>>;

// A listed row's place in the sort: the head of its last name, its member id and where it was read
// (with its names' Null flags in the top bits); equal heads read the names from the list.
struct NameSortKey {
    static constexpr quint32 LastNull = 1u << 31, FirstNull = 1u << 30, Row = FirstNull - 1;
    quint64 h0 = 0, h1 = 0;
    quint32 row = 0;
    qint32 memberId = 0;
};

using NameSortKeys = std::vector<NameSortKey, FilledPages::Allocator<NameSortKey>>;

// What the sort writes, sized for the rows to come: made while the rows are read, on a thread of
// its own, as fresh memory is slow to take on some machines.
struct NameOrderRoom {
    explicit NameOrderRoom(std::size_t rows);
    NameSortKeys keys, merged;
    std::vector<int> order;
};

// The order of the list's rows from `base` on, read with these member ids, as OrderLastRows takes it.
std::vector<int> NameOrder(const Recordset& list, int base, int lastNameField, int firstNameField, const MemberIds& ids,
                           NameOrderRoom& room);

} // namespace MemberListOps
