// The payment detail list: one statement for the show, laid out through the grouped-subtotal walk.
#include "accounts/frmShowEntryPaymentDetailLogic.h"

#include "core/Module1.h"
#include "accounts/ContestantAccount.h"
#include "accounts/DetailListPrint.h"
#include "accounts/GroupSubtotals.h"
#include "accounts/ReDrawOff.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/grid/SpreadHeadings.h"

using Grid::Block;

namespace {

// The columns' least widths: on paper each takes its widest text.
const double kLeastWidths[] = {13.83, 13.75, 10.08, 8.75, Grid::SpreadSheet::DefaultColWidth(), 46.6};

// One payment with its date already in shown form, so that filling the grid only copies fields.
struct Payment {
    qint64 memberId = 0;
    QString last, first, date, type, note;
    double amount = 0;
};

// Gives nullopt when the read fails and an empty list when the show has no payments, so Calc can
// tell the two apart. The member id in the ordering keeps each member's payments together even
// where two members share a name.
std::optional<std::vector<Payment>> ReadPayments(qint64 showId)
{
    std::optional<Recordset> rs =
        Module1::ReadRows(QStringLiteral("select m.LastName, m.FirstName, p.Amount, p.TransactionDate, p.Type, p.Notes, p.MemberId "
                                         "from ShowPayments p join Members m on m.MemberId = p.MemberId where p.RaceId = ? "
                                         "order by m.LastName, m.FirstName, p.MemberId, p.PaymentId"),
                          {showId});
    if (!rs) return std::nullopt;
    std::vector<Payment> payments;
    payments.reserve(static_cast<size_t>(rs->RecordCount()));
    ModelSql::ForEachRow(*rs, [&](Recordset& r) {
        // The values are taken by their place in the select and reordered to fit Payment: MemberId
        // is column 6 but goes first, Amount is column 2 but goes last. A change to the select
        // list or to the struct's fields must be matched here.
        payments.push_back({Values::ToLong(r.Value(6)), Values::Text(r.Value(0)), Values::Text(r.Value(1)),
                            ContestantAccount::ShownDate(Values::Text(r.Value(3))), Values::Text(r.Value(4)), Values::Text(r.Value(5)),
                            Values::Val(r.Value(2))});
    });
    return payments;
}

} // namespace

frmShowEntryPaymentDetailLogic::frmShowEntryPaymentDetailLogic(Grid::SpreadSheet& fpSpread6, const Choice& cbxRace, Host host)
    : m_sheet(fpSpread6), m_cbxRace(cbxRace), m_host(std::move(host))
{
    const QStringList headers{QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Amount"),
                              QStringLiteral("Trans Date"), QStringLiteral("Type"), QStringLiteral("Note")};
    Grid::SetCaptions(m_sheet, headers);
    m_sheet.SetMaxRows(0);
    // Grid columns count from 1 and the array from 0, so ColLast (1) takes 13.83 and ColNote (6)
    // takes 46.6. A new column needs its own entry in the array.
    for (int col = ColLast; col <= ColNote; ++col) m_sheet.SetColWidth(col, kLeastWidths[col - 1]);
    m_sheet.SetCellType(Block::Col(ColAmount), Grid::CellType::Currency());
    m_sheet.SetLock(Block::All(), true);
}

void frmShowEntryPaymentDetailLogic::cmdPayDetail_Click()
{
    // With no show picked the method stops before it touches anything, so the last list and its
    // total stay as they were.
    const qint64 show = m_cbxRace.index < 0 ? 0 : m_cbxRace.Data();
    if (show <= 0) return;
    // Held to the end of the method, so it spans the early return on a failed read as well as the
    // full fill.
    const ReDrawOff quiet(m_host.ReDraw);
    // Rows and total are emptied before the read, so a failure cannot leave another show's
    // payments standing under the new pick.
    m_sheet.SetMaxRows(0);
    txtPayBal.clear();
    const std::optional<std::vector<Payment>> payments = ReadPayments(show);
    if (!payments) {
        Ask::MsgBox(QStringLiteral("The payments could not be read from the show database."), Ask::Buttons::OK,
                    QStringLiteral("Payment Detail"), Ask::Icon::Warning);
        return;
    }
    GroupSubtotals walk;
    // Payments go in in list order, which is what lets a row's item serve below as the index of
    // its payment.
    for (const Payment& p : *payments) walk.Add(p.memberId, p.amount);
    const std::vector<GroupSubtotals::Row> rows = walk.Finish();
    m_sheet.SetMaxRows(static_cast<int>(rows.size()));
    int row = 0;
    for (const GroupSubtotals::Row& r : rows) {
        ++row;
        switch (r.kind) {
        case GroupSubtotals::Kind::Item: {
            const Payment& p = (*payments)[static_cast<size_t>(r.item)];
            // The name is written only on rows the walk marks as first; the other payments leave
            // both name columns empty, so a group reads as one block.
            if (r.first) {
                m_sheet.SetText(ColLast, row, p.last);
                m_sheet.SetText(ColFirst, row, p.first);
            }
            m_sheet.SetNumber(ColAmount, row, p.amount);
            m_sheet.SetText(ColDate, row, p.date);
            m_sheet.SetText(ColType, row, p.type);
            m_sheet.SetText(ColNote, row, p.note);
            break;
        }
        case GroupSubtotals::Kind::Subtotal:
            // The walk keeps its sums in whole cents, and the grid takes dollars: 12345 cents are
            // shown as 123.45.
            m_sheet.SetNumber(ColAmount, row, r.cents / 100.0);
            m_sheet.SetCellBorder(Block::Cell(ColAmount, row), Grid::Edge::Top);
            break;
        case GroupSubtotals::Kind::Blank: break;
        case GroupSubtotals::Kind::Total:
            m_sheet.SetText(ColLast, row, QStringLiteral("Total"));
            m_sheet.SetNumber(ColAmount, row, r.cents / 100.0);
            break;
        }
    }
    // Taken from the same walk as the Total row, so the box and the list come from one sum.
    txtPayBal = Values::MoneyOfCents(walk.TotalCents());
}

Grid::PrintSettings frmShowEntryPaymentDetailLogic::PaymentDetailSettings() { return DetailListPrint(QStringLiteral("Payment Detail")); }

void frmShowEntryPaymentDetailLogic::cmdPrintPayDetail_Click()
{
    // The widths set at construction are passed again as the lower limits for printing.
    PrintDetailList(m_sheet, kLeastWidths, PaymentDetailSettings());
}
