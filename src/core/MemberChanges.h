#pragma once
// How a workstation sees the member writes of the others: every write of a member's listed columns
// (names, city, state, notes, deactivated) stamps the row with the next change number, and a new
// member has the next id. The largest of each then tells in one small read whether anything changed.
#include <QString>
#include <optional>

namespace MemberChanges {

// The set clause such a write adds, inside its write transaction: writers take the transaction
// one at a time on both engines, so the numbers grow in the order the writes commit.
QString StampSet();

struct Mark {
    qint64 stamp = 0;     // the largest change number
    qint64 largestId = 0; // the largest member id
    bool operator==(const Mark&) const = default;
};
// One statement, served by the indexes of both columns; nothing when it failed.
std::optional<Mark> ReadMark();

} // namespace MemberChanges
