#pragma once
// One contestant's account in one show, as the balance page shows it: the entries with their fees
// and paid marks, the show's other fees with the contestant's quantities, the payments and credits.
// Read in a few statements whatever the number of entries; every write is one transaction.
#include "platform/ActionResult.h"

#include <QString>
#include <optional>
#include <vector>

namespace ContestantAccount {

// A line of the events grid: the contestant's own slot of an entry, or a partner's slot under it.
struct EntryLine {
    bool partner = false;
    int displayOrder = 0;
    QString eventName;       // own lines only
    QString stockReq;        // the event's EventStockReq
    int eventId = 0;
    int eventDrawId = 0;
    int entryOrder = 0;
    qint64 memberId = 0;     // 0: an open partner slot
    QString perf;            // own: the rotation's name; partner: "with Last, First"
    int draw = 0;            // own lines: the rotation draw, else the event draw
    QString stock;           // own lines: the horse or stock
    double fee = 0;          // own lines
    double rating = 0;
    bool paid = false;
    bool inRotation = false;
};

// A fee of the show, with what the contestant is charged (qty 0 and no row when nothing).
struct FeeLine {
    int feeId = 0;
    QString desc;
    double unit = 0;
    bool charged = false;    // a ContestantShowFees row exists
    qint64 qty = 0;
    double feeAmount = 0;    // the row's fixed charge; 0: quantity times unit
    double Charge() const;
};

struct Payment {
    qint64 paymentId = 0;
    double amount = 0;
    QString date;            // as shown
    QString type;
    QString note;
    int eventId = 0, eventDrawId = 0, entryOrder = 0; // the slot a tick's payment pays; 0 when none
    bool TiedToEntry() const { return eventId != 0 && eventDrawId != 0 && entryOrder != 0; }
};

struct Account {
    std::vector<EntryLine> entries;
    std::vector<FeeLine> fees;
    std::vector<Payment> payments;
    bool anyRotation = false;
};

// The show's fees, as stored (no sort); nothing when the read failed.
std::optional<std::vector<FeeLine>> ReadShowFees(qint64 showId);
// The contestant's account on the show's fees; nothing when a read failed.
std::optional<Account> Read(qint64 showId, qint64 memberId, std::vector<FeeLine> fees);

// A stored date or date-time as the payments grid shows it: "M/d/yyyy", with " h:mm:ss AM/PM"
// when it has a time of day.
QString ShownDate(const QString& stored);

// Writes. Each is one transaction; on success the value passed in is what is stored.
// The quantity of a fee: updated (0 deletes the row) when charged, inserted when above 0; fee
// holds the row as stored afterwards.
ActionResult StoreFeeQty(qint64 showId, qint64 memberId, FeeLine& fee, qint64 qty);
ActionResult StoreEventFee(qint64 showId, const EntryLine& line, double fee);
ActionResult StorePaid(qint64 showId, const EntryLine& line, bool paid);
// A new payment with the database's own id, dated today; payment.paymentId is set.
ActionResult AddPayment(qint64 showId, qint64 memberId, Payment& payment);
// The payment removed, and a tick's slot marked unpaid with it.
ActionResult RemovePayment(qint64 showId, qint64 memberId, const Payment& payment);

} // namespace ContestantAccount
