/*
 * Builds one contestant's account for a show (entry lines, fee charges and payments) from the
 * database, and writes changes to it back. ReadShowFees supplies the show's fee list, and Read
 * combines that list with the contestant's own rows; a failed query makes either return nullopt
 * rather than a partial result. The storing functions each run their SQL through the local Write
 * helper, so all statements of one action share a transaction. StoreFeeQty and AddPayment change
 * the caller's object only once that write has succeeded, which keeps the shown values in step
 * with the stored ones.
 */
#include "accounts/ContestantAccount.h"

#include "core/Module1.h"
#include "core/StockSource.h"
#include "model/FeeCharge.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

namespace ContestantAccount {

namespace {

// One contestant row of an entry. A default Slot, with member 0, also stands for a slot number
// that has no row.
struct Slot {
    qint64 memberId = 0;
    QString last, first;
    int stockId = 0, stockType = 0;
    double fee = 0, rating = 0;
    bool paid = false;
};

using EntryKey = std::pair<int, int>; // event, entry

// The names of the stock the contestant's own slotRows name, read once per kind.
class MemberStockNames {
public:
    // Runs no query. Each table is read when the first name that needs it is asked for, so an
    // account without stock costs nothing here.
    explicit MemberStockNames(qint64 memberId) : m_memberId(memberId) {}
    // The rule of Module1::GetStockName; nothing when a read failed.
    std::optional<QString> Name(const QString& stockReq, int stockId, int stockType)
    {
        // Three outcomes are kept apart: nullopt means a read failed, an empty string means no
        // stock or no matching row, and other text is the name.
        switch (StockSource::Of(stockReq, stockId, stockType)) {
        case StockSource::Source::StockOfKind:
            if (!ReadStock()) return std::nullopt;
            // Here the id alone is not enough: the row's StockType text must also equal the
            // event's stockReq.
            return m_typedStock.value(qMakePair(stockId, stockReq));
        case StockSource::Source::Horse:
            if (!m_horses) {
                auto rs = Module1::ReadRows(QStringLiteral("select HorseId, HorseName from Horses where MemberId = ? order by rowid"),
                                                  {m_memberId});
                // m_horses stays unset on failure, so a later call tries the query again instead
                // of taking the contestant to have no horses.
                if (!rs) return std::nullopt;
                m_horses.emplace();
                ModelSql::ForEachRow(*rs, [&](Recordset& r) { m_horses->insert(r.IntValue(0), r.Text(1)); });
            }
            return m_horses->value(stockId);
        case StockSource::Source::Stock:
            if (!ReadStock()) return std::nullopt;
            return m_stock.value(stockId);
        case StockSource::Source::None: break;
        }
        return QString();
    }

private:
    bool ReadStock()
    {
        // One query fills both stock maps, so whichever lookup comes first serves the other as
        // well. The flag is set only after a successful read.
        if (m_stockRead) return true;
        auto rs = Module1::ReadRows(QStringLiteral("select StockId, StockType, StockName from Stock order by rowid"), {});
        if (!rs) return false;
        ModelSql::ForEachRow(*rs, [&](Recordset& r) {
            const int id = r.IntValue(0);
            // A later row with the same id replaces the earlier one here, while the typed map
            // keeps one name per id and type. With rows (5, A, Red) and (5, B, Blue), m_stock
            // gives Blue for 5, but m_typedStock still finds Red under (5, A).
            m_stock.insert(id, r.Text(2));
            m_typedStock.insert(qMakePair(id, r.Text(1)), r.Text(2));
        });
        m_stockRead = true;
        return true;
    }
    qint64 m_memberId;
    // Unset means not read yet; an empty hash means read and no horses found, which must not cause
    // another query.
    std::optional<QHash<int, QString>> m_horses;
    bool m_stockRead = false;
    QHash<int, QString> m_stock;
    QHash<QPair<int, QString>, QString> m_typedStock;
};

// Returns one line for the contestant's own slot in each entry that is printed on receipts,
// directly followed by a line for each partner slot. anyRotation is only ever raised here, never
// cleared, so the caller passes it in as false.
std::optional<std::vector<EntryLine>> ReadEntries(qint64 showId, qint64 memberId, bool& anyRotation)
{
    // Every slot of the contestant's entries with its entry, then the show's events. The cross joins
    // keep his own rows the outer loop, read by the member index. Only partners' names are shown:
    // his own slots look up no member.
    auto slotRows = Module1::ReadRows(QStringLiteral("select s.EventId, s.EventDrawId, s.EntryOrder, s.MemberId, m.LastName, m.FirstName, s.StockId, "
                                            "s.StockTypeId, s.EventFee, s.MemberRating, s.Paid, c.SectionId, c.SectionDraw, c.DrawNumber, "
                                            "c.DisplayOrder "
                                            "from EventDrawContestants a cross join EventDraw c cross join EventDrawContestants s "
                                            "left join Members m on m.MemberId = s.MemberId and s.MemberId <> a.MemberId "
                                            "where c.RaceId = a.RaceId and c.EventId = a.EventId and c.EventDrawId = a.EventDrawId "
                                            "and s.RaceId = a.RaceId and s.EventId = a.EventId and s.EventDrawId = a.EventDrawId "
                                            "and a.RaceId = ? and a.MemberId = ?"),
                             {showId, memberId});
    auto events = Module1::ReadRows(QStringLiteral("select EventId, EventName, EventStockReq, EventReceipt, EventNoOfContestants from ShowEvents "
                                          "where RaceId = ? order by rowid"),
                           {showId});
    if (!slotRows || !events) return std::nullopt;

    struct Event {
        QString name, stockReq;
        bool receipt = false;
        int slotCount = 0;
    };
    QHash<int, Event> eventOf;
    ModelSql::ForEachRow(*events, [&](Recordset& r) {
        const int id = r.IntValue(0);
        // The first row of an event id wins, in rowid order.
        if (!eventOf.contains(id))
            eventOf.insert(id, {r.Text(1), r.Text(2), r.BoolValue(3), r.IntValue(4)});
    });
    struct Entry {
        int eventId = 0, eventDrawId = 0, sectionId = 0, sectionDraw = 0, drawNumber = 0, displayOrder = 0;
        std::map<int, Slot> slotMap; // by slot number; the first row of a slot, as the slot loader takes it
    };
    // Joined rows arrive in no promised order, so they are gathered under their event and entry
    // key before any line is built.
    std::map<EntryKey, Entry> entryOf;
    ModelSql::ForEachRow(*slotRows, [&](Recordset& r) {
        const EntryKey key{r.IntValue(0), r.IntValue(1)};
        Entry& e = entryOf[key];
        e.eventId = key.first;
        e.eventDrawId = key.second;
        e.sectionId = r.IntValue(11);
        e.sectionDraw = r.IntValue(12);
        e.drawNumber = r.IntValue(13);
        e.displayOrder = r.IntValue(14);
        const int order = r.IntValue(2);
        // A contestant who holds two slots of one entry matches the join twice, so each slot of
        // that entry comes back twice. Keeping the first row per slot number drops the repeats.
        if (e.slotMap.count(order)) return;
        Slot s;
        s.memberId = r.LongValue(3);
        s.last = r.Text(4);
        s.first = r.Text(5);
        s.stockId = r.IntValue(6);
        s.stockType = r.IntValue(7);
        s.fee = r.Number(8);
        s.rating = r.Number(9);
        s.paid = r.BoolValue(10);
        e.slotMap.emplace(order, s);
    });
    // The pointers refer to nodes of entryOf, which stay put in a std::map; entryOf must not lose
    // entries while rows is in use.
    std::vector<const Entry*> rows;
    for (const auto& [key, e] : entryOf) {
        // Entries whose event is not among the show's events are dropped here. The line loop
        // relies on this when it dereferences its event lookup unchecked.
        if (!eventOf.contains(key.first)) continue;
        rows.push_back(&e);
        // Set before the receipt check further down, so an entry that prints no line still counts
        // as having a rotation.
        if (e.sectionId > 0) anyRotation = true;
    }
    // By event, then the entry's display order.
    std::stable_sort(rows.begin(), rows.end(), [](const Entry* x, const Entry* y) {
        // The entry id settles equal display orders, so the sequence is the same on each read.
        return std::tie(x->eventId, x->displayOrder, x->eventDrawId) < std::tie(y->eventId, y->displayOrder, y->eventDrawId);
    });
    // Rotation names only when an entry has a rotation.
    QHash<QPair<int, int>, QString> sectionNames;
    if (anyRotation) {
        auto sections = Module1::ReadRows(QStringLiteral("select EventId, SectionId, SectionName from EventSections where ShowId = ? order by rowid"),
                                 {showId});
        if (!sections) return std::nullopt;
        ModelSql::ForEachRow(*sections, [&](Recordset& r) {
            const auto key = qMakePair(r.IntValue(0), r.IntValue(1));
            if (!sectionNames.contains(key)) sectionNames.insert(key, r.Text(2));
        });
    }

    MemberStockNames stock(memberId);
    std::vector<EntryLine> lines;
    bool failed = false;
    for (const Entry* entry : rows) {
        const Entry& r = *entry;
        const EntryKey key{r.eventId, r.eventDrawId};
        const auto event = eventOf.constFind(r.eventId);
        const int sectionId = r.sectionId;
        if (!event->receipt) continue; // not printed on receipts: no line, no fee
        const int slotCount = event->slotCount;
        const auto& bySlot = r.slotMap;
        // Gives a default Slot for a gap in the numbering, so the loops can run from 1 to the
        // event's slot count without checking for missing rows.
        auto slotAt = [&](int order) {
            const auto it = bySlot.find(order);
            return it == bySlot.end() ? Slot{} : it->second;
        };
        int own = 0;
        // Stops at the contestant's lowest slot. With members 20, 7, 7 in slots 1 to 3 and
        // contestant 7, own becomes 2.
        for (int order = 1; order <= slotCount && own == 0; ++order)
            if (slotAt(order).memberId == memberId) own = order;
        // Reached when the contestant's slot number lies outside 1 to the event's slot count, for
        // example slot 2 in an event for one contestant.
        if (own == 0) continue;

        // Holds what the own line and the partner lines have in common; both start as copies of
        // it.
        EntryLine base;
        base.displayOrder = r.displayOrder;
        base.stockReq = event->stockReq;
        base.eventId = key.first;
        base.eventDrawId = key.second;
        base.inRotation = sectionId > 0;

        const Slot mine = slotAt(own);
        EntryLine line = base;
        line.eventName = event->name;
        line.entryOrder = own;
        line.memberId = memberId;
        // Empty when the entry has no rotation or its section has no row. Partner lines use the
        // same field for the partner's name.
        line.perf = sectionNames.value(qMakePair(key.first, sectionId));
        // The draw within the rotation comes first, and 0 means there is none: sectionDraw 3 with
        // drawNumber 14 shows 3, while sectionDraw 0 shows 14.
        line.draw = r.sectionDraw != 0 ? r.sectionDraw : r.drawNumber;
        const std::optional<QString> stockName = stock.Name(base.stockReq, mine.stockId, mine.stockType);
        if (!stockName) {
            // One unreadable name discards the whole result, so a failed read is never shown as an
            // entry without stock.
            failed = true;
            break;
        }
        line.stock = *stockName;
        line.fee = mine.fee;
        line.rating = mine.rating;
        line.paid = mine.paid;
        lines.push_back(line);

        for (int order = 1; order <= slotCount; ++order) {
            const Slot s = slotAt(order);
            // Skips each slot the contestant holds, not just the one in own, so nobody is listed
            // as their own partner.
            if (s.memberId == memberId) continue;
            // Fee, stock, draw and event name are not filled in for a partner and keep the
            // defaults of EntryLine.
            EntryLine partner = base;
            partner.partner = true;
            partner.entryOrder = order;
            partner.memberId = s.memberId;
            partner.perf = QStringLiteral("with ") + s.last + QStringLiteral(", ") + s.first;
            partner.rating = s.rating;
            partner.paid = s.paid;
            lines.push_back(partner);
        }
    }
    if (failed) return std::nullopt;
    return lines;
}

// The write, then its commit; the reason when either failed.
ActionResult Write(const std::function<bool()>& writes) { return WriteTransaction::Perform(Module1::Db(), writes); }

} // namespace

// feeAmount comes from the contestant's charge row and unit from the show's fee list; FeeCharge
// decides how the two combine with the quantity.
double FeeLine::Charge() const { return FeeCharge::Charge(qty, feeAmount, unit); }

// Fills only the show's side of each line: id, description and unit amount. What a contestant was
// charged is added by Read.
std::optional<std::vector<FeeLine>> ReadShowFees(qint64 showId)
{
    auto rs = Module1::ReadRows(QStringLiteral("select FeeId, FeeDesc, FeeAmt from ShowFees where RaceId = ? order by rowid"), {showId});
    if (!rs) return std::nullopt;
    std::vector<FeeLine> fees;
    ModelSql::ForEachRow(*rs, [&](Recordset& r) {
        FeeLine f;
        f.feeId = r.IntValue(0);
        f.desc = r.Text(1);
        f.unit = r.Number(2);
        fees.push_back(f);
    });
    return fees;
}

// Takes the fee list by value, so one list from ReadShowFees can serve many contestants without
// their charges mixing.
std::optional<Account> Read(qint64 showId, qint64 memberId, std::vector<FeeLine> fees)
{
    Account a;
    auto entries = ReadEntries(showId, memberId, a.anyRotation);
    auto charged = Module1::ReadRows(QStringLiteral("select FeeId, FeeQty, FeeAmount from ContestantShowFees where RaceId = ? and MemberId = ? "
                                       "order by FeeId"),
                        {showId, memberId});
    auto paid = Module1::ReadRows(QStringLiteral("select Amount, TransactionDate, Type, Notes, PaymentId, EventId, EventDrawId, EntryOrder "
                                    "from ShowPayments where RaceId = ? and MemberId = ? order by rowid"),
                     {showId, memberId});
    if (!entries || !charged || !paid) return std::nullopt;
    a.entries = std::move(*entries);

    // Clears charges the list may still carry from an earlier account; a fee without a row for
    // this contestant must end up uncharged.
    for (FeeLine& f : fees) {
        f.charged = false;
        f.qty = 0;
        f.feeAmount = 0;
    }
    ModelSql::ForEachRow(*charged, [&](Recordset& r) {
        const int feeId = r.IntValue(0);
        if (feeId <= 0) return;
        for (FeeLine& f : fees) {
            if (f.feeId != feeId) continue;
            // Only the first row of a fee counts, and later rows with the same id are ignored. A
            // row whose fee is not in the list changes nothing.
            if (!f.charged) {
                f.charged = true;
                f.qty = r.LongValue(1);
                f.feeAmount = r.Number(2);
            }
            break;
        }
    });
    a.fees = std::move(fees);

    ModelSql::ForEachRow(*paid, [&](Recordset& r) {
        Payment p;
        p.amount = r.Number(0);
        p.date = ShownDate(r.Text(1));
        p.type = r.Text(2);
        p.note = r.Text(3);
        p.paymentId = r.LongValue(4);
        p.eventId = r.IntValue(5);
        p.eventDrawId = r.IntValue(6);
        p.entryOrder = r.IntValue(7);
        a.payments.push_back(p);
    });
    return a;
}

// Turns a stored date into the short display form, adding the time unless it is midnight. Text
// that does not fit the expected shape comes back exactly as stored, untrimmed, so nothing the
// user entered is lost.
QString ShownDate(const QString& stored)
{
    // The stored text as written: a local date-time would look up the time zone for every row.
    // Read once, without a format parser per row: "yyyy-MM-dd", or with " HH:mm:ss".
    const QString text = stored.trimmed();
    // Length 10 is a bare date, and length 19 needs a space at index 10. This check also
    // guarantees that the fixed positions read below exist.
    if (text.size() != 10 && (text.size() != 19 || text[10] != QLatin1Char(' '))) return stored;
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid()) return stored;
    if (text.size() == 10) return Values::ShortDate(date);
    const QStringView t = QStringView(text).mid(11);
    int field[3] = {};
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    for (int i = 0; i < 3; ++i) {
        const QChar a = t[i * 3], b = t[i * 3 + 1];
        // Each field starts at i * 3, so in 14:05:09 the digit pairs sit at 0, 3 and 6 and the
        // colons at 2 and 5. The i < 2 test keeps the last round from reading index 8, past the
        // end.
        if (!digit(a) || !digit(b) || (i < 2 && t[i * 3 + 2] != QLatin1Char(':'))) return stored;
        field[i] = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    }
    const QTime time(field[0], field[1], field[2]);
    // Digits alone do not make a time: 25:00:00 passes the loop and is turned away here.
    if (!time.isValid()) return stored;
    if (time == QTime(0, 0)) return Values::ShortDate(date);
    return Values::ShortDate(date) + QLatin1Char(' ') + Values::LongTime(time);
}

// Sets the quantity of one fee for a contestant by updating, deleting or inserting the charge row,
// depending on what the table holds at that moment rather than on what fee says.
ActionResult StoreFeeQty(qint64 showId, qint64 memberId, FeeLine& fee, qint64 qty)
{
    // The lambda works on this copy, so a failed write or commit leaves the caller's fee
    // untouched.
    FeeLine stored = fee;
    const ActionResult written = Write([&] {
        // Read inside the transaction: another workstation's row for the same fee is seen, not doubled.
        auto rs = Module1::ReadRows(QStringLiteral("select FeeAmount from ContestantShowFees where RaceId = ? and MemberId = ? and FeeId = ? "
                                      "order by rowid"),
                       {showId, memberId, fee.feeId});
        if (!rs) return false;
        const QVariantList key{showId, memberId, fee.feeId};
        if (!rs->Bof() && !rs->Eof()) {
            // The update below leaves FeeAmount alone, so the row's current amount is taken over
            // in case the caller's is out of date.
            stored.feeAmount = rs->Number(0);
            if (qty == 0) {
                stored.charged = false;
                stored.qty = 0;
                stored.feeAmount = 0;
                return ModelSql::Write(QStringLiteral("delete from ContestantShowFees where RaceId = ? and MemberId = ? and FeeId = ?"), key);
            }
            stored.charged = true;
            stored.qty = qty;
            return ModelSql::Write(QStringLiteral("update ContestantShowFees set FeeQty = ? where RaceId = ? and MemberId = ? and FeeId = ?"),
                                   {qty, showId, memberId, fee.feeId});
        }
        // No row exists, so any charge the caller's line still shows is cleared, even when nothing
        // gets written.
        stored.charged = false;
        stored.qty = 0;
        stored.feeAmount = 0;
        // Without a row, a quantity of zero or less has nothing to remove, and that counts as
        // success.
        if (qty <= 0) return true;
        stored.charged = true;
        stored.qty = qty;
        return ModelSql::Write(QStringLiteral("insert into ContestantShowFees (RaceId, MemberId, FeeId, FeeQty, FeeAmount) "
                                              "values (?, ?, ?, ?, 0)"),
                               {showId, memberId, fee.feeId, qty});
    });
    if (written) fee = stored;
    return written;
}

// Matching on MemberId as well as the slot keeps the fee off a slot that has meanwhile passed to
// another member.
ActionResult StoreEventFee(qint64 showId, const EntryLine& line, double fee)
{
    return Write([&] {
        return ModelSql::Write(QStringLiteral("update EventDrawContestants set EventFee = ? where RaceId = ? and EventId = ? and EventDrawId = ? "
                                              "and EntryOrder = ? and MemberId = ?"),
                               {fee, showId, line.eventId, line.eventDrawId, line.entryOrder, line.memberId});
    });
}

// Changes only the slot's Paid mark and adds no payment row. The slot is matched together with its
// member, as in StoreEventFee.
ActionResult StorePaid(qint64 showId, const EntryLine& line, bool paid)
{
    return Write([&] {
        return ModelSql::Write(QStringLiteral("update EventDrawContestants set Paid = ? where RaceId = ? and EventId = ? and EventDrawId = ? "
                                              "and EntryOrder = ? and MemberId = ?"),
                               {paid ? 1 : 0, showId, line.eventId, line.eventDrawId, line.entryOrder, line.memberId});
    });
}

ActionResult AddPayment(qint64 showId, qint64 memberId, Payment& payment)
{
    // The clock is read once, so the stored and the shown date agree even if midnight passes
    // during the write.
    const QDate today = Clock::Now().date();
    qint64 id = 0;
    const ActionResult written = Write([&] {
        // The date is stored with a midnight time, which ShownDate later leaves out. The three
        // zeros record a payment that names no event, entry or slot.
        id = Module1::ExecInsert(QStringLiteral("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate, Type, Notes, EventId, "
                                                "EventDrawId, EntryOrder) values (?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                                 {showId, memberId, payment.amount, Values::IsoDateTime(QDateTime(today, QTime(0, 0))), payment.type,
                                  payment.note});
        // An id of 0 is treated as a failed insert and makes the write report failure.
        return id != 0;
    });
    if (!written) return written;
    // From here on the payment mirrors its new row, so it can be handed to RemovePayment without
    // reading the account again.
    payment.paymentId = id;
    payment.date = Values::ShortDate(today);
    payment.eventId = payment.eventDrawId = payment.entryOrder = 0;
    return written;
}

// Deletes the payment and, when it was tied to an entry, takes the Paid mark off that slot. Both
// statements belong to one write, so that a slot does not stay marked paid after its payment is
// gone.
ActionResult RemovePayment(qint64 showId, qint64 memberId, const Payment& payment)
{
    return Write([&] {
        if (!ModelSql::Write(QStringLiteral("delete from ShowPayments where RaceId = ? and MemberId = ? and PaymentId = ?"),
                             {showId, memberId, payment.paymentId}))
            return false;
        // A payment without an entry has no Paid mark to take back, so the delete alone completes
        // the action.
        if (!payment.TiedToEntry()) return true;
        return ModelSql::Write(QStringLiteral("update EventDrawContestants set Paid = 0 where RaceId = ? and EventId = ? and EventDrawId = ? "
                                              "and EntryOrder = ?"),
                               {showId, payment.eventId, payment.eventDrawId, payment.entryOrder});
    });
}

} // namespace ContestantAccount
