#pragma once
// A contestant's receipt: its rows, built from what the balance page shows at the moment of
// printing, laid into the receipt grid and printed through the grid's own print.
#include "platform/grid/SpreadPrint.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace Grid {
class SpreadSheet;
}

namespace Receipt {

// What the balance page shows, as texts, at the moment of printing.
struct Page {
    struct Event {
        QString event;    // empty on a partner line
        QString perf, draw, stock, amount;
        QString stockReq; // of the line's own event
    };
    struct Fee {
        QString desc, amountText, qtyText;
        double unit = 0;
        qint64 qty = 0;
    };
    struct Pay {
        QString amount, date, type, note;
    };
    std::vector<Event> events;
    bool perfShown = false;
    std::vector<Fee> fees;
    std::vector<Pay> payments;
    QString lblEventFees, lblOtherFees, lblPayment, lblBalance;
    QString venue;
};

enum class Kind { Blank, Title, Event, Fee, Payment, Note, Total, Closing };
struct Row {
    Kind kind = Kind::Blank;
    QString c1, c2, c3;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const Page& page);

// The mailing block the header starts with when receipts carry the address.
struct Address {
    QString name, street, cityLine;
};
// The member's block: MailAddress when set, else Address; empty parts for a member without a row.
Address MemberAddress(qint64 memberId, const QString& name);
// Whether receipts carry the mailing address (read afresh; no settings row: not set).
bool PrintMail();

// The page header in print codes.
QString Header(const QString& name, const QString& show, const QDateTime& now, const std::optional<Address>& address);

// The rows laid into the receipt grid (emptied first), each amount column wide enough for its widest amount.
void Lay(Grid::SpreadSheet& sheet, const std::vector<Row>& rows);
Grid::PrintSettings Settings(const QString& header);

} // namespace Receipt
