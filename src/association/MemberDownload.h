#pragma once
// The member download's records, read and checked before anything is written, and their writing
// in one transaction: members found by name are updated, others added; each rating is stored per
// member, association and position.
#include "platform/ActionResult.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Grid {
class SpreadSheet;
}

namespace MemberDownload {

inline constexpr int BatchSize = 20;
inline constexpr int FieldCount = 10; // last, first, address, city, state, notes, region, number, rating, position

// One GetCVMember batch as received: each record's ten fields.
using Records = std::vector<QStringList>;

// The batches of ids the download asks for, each joined with ",".
QStringList Batches(const QStringList& ids);

// A grid row: the member's eight fields and the rating pairs (position, rating) in order.
struct ShownMember {
    QStringList fields;
    QStringList pairs;
};

// Writes every batch's records for the local association, in one write transaction; the grid rows
// in *shown. New members join the in-memory member list once the writes are committed.
ActionResult Store(const std::vector<Records>& batches, qint64 localAssocId, std::vector<ShownMember>* shown);

// The members grid: eight columns, then as many rating pairs as the rows need.
void Fill(Grid::SpreadSheet& fpSpread1, const std::vector<ShownMember>& shown);

} // namespace MemberDownload
