#pragma once
// The show records and show fees that the setup page keeps: reading, creating, copying, deleting
// and editing them, each write action in one transaction.
#include "platform/ActionResult.h"

#include <QString>
#include <QtGlobal>
#include <vector>

namespace ShowRecords {

struct Show {
    qint64 id = 0;
    QString name, date, location, created;
};
// Every show, in the order they were created.
std::vector<Show> ReadAll();
qint64 StartBackNo(qint64 showId);

inline const QString NewShowName = QStringLiteral("New Show");
// A show "New Show" dated today; its id comes from the insert.
ActionResult Create(Show& created);
// A new show with a copy of every first go of the source (settings, positions without fees,
// divisions, handicap table and one rotation each), in the source's order.
ActionResult Duplicate(qint64 sourceId, Show& created);
// The show and every row that hangs on it.
ActionResult Delete(qint64 showId);

// The four fields of the show record.
enum class Field { Name, Location, Date, StartBackNo };
ActionResult Write(qint64 showId, Field field, const QVariant& value);

struct Fee {
    int id = 0;
    QString name;
    double amount = 0;
};
std::vector<Fee> Fees(qint64 showId); // in FeeId order
inline const QString NewFeeName = QStringLiteral("New");
// A fee "New" of 0 under the show's next fee id.
ActionResult AddFee(qint64 showId, Fee& added);
ActionResult RemoveFee(qint64 showId, int feeId);
ActionResult WriteFeeName(qint64 showId, int feeId, const QString& name);
ActionResult WriteFeeAmount(qint64 showId, int feeId, double amount);

} // namespace ShowRecords
