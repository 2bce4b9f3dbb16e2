#pragma once
// The team key of an entry: who the entry is, as one text, whatever order its slots are in.
#include <QString>
#include <vector>

struct MemberKeySlot {
    int MemberId = 0;
    int StockId = 0;
    int StockTypeId = 0;
    QString Description;
};

// Slots sorted by member, stock type, stock and position; each adds member, stock and stock type
// as six-digit texts and its position, "None" when empty. Open slots (member 0) come first.
QString BuildMemberKey(std::vector<MemberKeySlot> parts);
