/*
 * Loads one confirmation from the local En tables into text fields and three grids. Form_Activate
 * takes its key from lblShowId and lblDisplayConfirm, which have to be set beforehand, and clears
 * old fields and rows first, so the object can be used again for another confirmation. Each grid
 * is then captioned, sized to its query's record count and filled in rowid order.
 */
#include "association/dlgEntryLogic.h"

#include "core/Module1.h"
#include "platform/Recordset.h"
#include "platform/Values.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

#include <QHash>

namespace {

// Dropping the rows first keeps those of an earlier confirmation from staying on. The caller sets
// the new row count afterwards.
void Header(Grid::SpreadSheet& sheet, const QStringList& captions)
{
    sheet.SetMaxRows(0);
    Grid::SetCaptions(sheet, captions);
    sheet.SetLock(Grid::Block::All(), true); // the dialog is read-only
}

// Amounts pass through Values::Val, so the grids show a number's text, not the stored value as it
// stands.
QString Number(const QVariant& v) { return QString::number(Values::Val(v)); }

} // namespace

void dlgEntryLogic::Form_Activate(Grid::SpreadSheet& fpSpread2, Grid::SpreadSheet& fpSpread1, Grid::SpreadSheet& fpSpread4)
{
    // Without this reset, a confirmation that finds no row would keep the previous one's texts.
    fields = Fields{};
    // Bound by position: each statement using this key must ask for ShowId first and
    // DisplayConfirm second.
    const QVariantList key{lblShowId, lblDisplayConfirm};
    Recordset c = Module1::ExecSql(QStringLiteral("select DateEntered, DateUpdated, PaymentRRText from EnConfirmation "
                                                  "where ShowId = ? and DisplayConfirm = ? order by rowid"),
                                   key);
    // With several rows the one with the highest rowid is shown; with none the three fields stay
    // empty.
    if (c.RecordCount() > 0) {
        c.MoveLast();
        fields.txtDateEntered = c.Text(0);
        fields.txtDateUpdated = c.Text(1);
        fields.txtEntryType = c.Text(2);
    }
    // Each member row read overwrites the fields: the last one shows.
    Recordset m = Module1::ExecSql(QStringLiteral("select LastName, FirstName, DateOfBirth, Address, MailAddress, City, State, Zip, HomePhone, "
                                                  "WorkPhone, CellPhone, Email from EnMembers where ShowId = ? and DisplayConfirm = ? "
                                                  "order by rowid"),
                                   key);
    if (m.RecordCount() > 0) {
        m.MoveLast();
        // The order has to match the select list above, column for column, and the loop's 12 has
        // to match the length of both.
        QString* const boxes[] = {&fields.txtLastName,    &fields.txtFirstName, &fields.txtDateOfBirth, &fields.txtAddress,
                                  &fields.txtMailAddress, &fields.txtCity,      &fields.txtState,       &fields.txtZip,
                                  &fields.txtHomePhone,   &fields.txtWorkPhone, &fields.txtCellPhone,   &fields.txtEmail};
        for (int k = 0; k < 12; ++k)
            *boxes[k] = m.Text(k);
    }

    // Names for the carry-over column, since the join below yields only the name of the entry's
    // own event. If an EventId occurs twice, the later row's name wins.
    QHash<int, QString> eventNames;
    Recordset ev = Module1::ExecSql(QStringLiteral("select EventId, EventName from EnEvents where ShowId = ? order by rowid"), {lblShowId});
    for (ev.MoveFirst(); !ev.Eof(); ev.MoveNext())
        eventNames.insert(ev.IntValue(0), ev.Text(1));
    Header(fpSpread2, {QStringLiteral("Name"), QStringLiteral("PerfId"), QStringLiteral("Stock"), QStringLiteral("Entry Amount"),
                       QStringLiteral("CarryOver"), QStringLiteral("CO Amount")});
    // An inner join: an entry whose event has no row in EnEvents for this show is not listed.
    Recordset e = Module1::ExecSql(QStringLiteral("select v.EventName, e.PerfId, e.StockName, e.EntryAmount, e.CO4, e.CO5, e.CO6, e.COAmount "
                                                  "from EnEntries e join EnEvents v on v.ShowId = e.ShowId and v.EventId = e.EventId "
                                                  "where e.ShowId = ? and e.DisplayConfirm = ? order by e.rowid"),
                                   key);
    fpSpread2.SetMaxRows(e.RecordCount());
    int row = 0;
    for (e.MoveFirst(); !e.Eof(); e.MoveNext()) {
        ++row;
        // Recordset columns count from 0 and sheet columns from 1, so column 0 of the result lands
        // in sheet column 1.
        fpSpread2.SetText(1, row, e.Text(0));
        fpSpread2.SetText(2, row, e.Text(1));
        fpSpread2.SetText(3, row, e.Text(2));
        fpSpread2.SetText(4, row, Number(e.Value(3)));
        // The last non-zero id of the three names the carry-over event: with CO4 = 12, CO5 = 15
        // and CO6 = 0, event 15 is shown. An id missing from eventNames gives an empty name. When
        // all three are 0, both carry-over cells stay blank, even if COAmount holds a value.
        const int co4 = e.IntValue(4), co5 = e.IntValue(5), co6 = e.IntValue(6);
        if (co4 != 0 || co5 != 0 || co6 != 0) {
            fpSpread2.SetText(5, row, eventNames.value(co6 != 0 ? co6 : co5 != 0 ? co5 : co4));
            fpSpread2.SetText(6, row, Number(e.Value(7)));
        }
    }
    Header(fpSpread1, {QStringLiteral("Fee Name"), QStringLiteral("Qty"), QStringLiteral("Amount")});
    Recordset f = Module1::ExecSql(QStringLiteral("select FeeName, FeeQty, FeeAmt from EnFees where ShowId = ? and DisplayConfirm = ? order by rowid"), key);
    fpSpread1.SetMaxRows(f.RecordCount());
    row = 0;
    for (f.MoveFirst(); !f.Eof(); f.MoveNext()) {
        ++row;
        fpSpread1.SetText(1, row, f.Text(0));
        // The quantity is shown as stored; only the amount goes through Number.
        fpSpread1.SetText(2, row, f.Text(1));
        fpSpread1.SetText(3, row, Number(f.Value(2)));
    }
    Header(fpSpread4, {QStringLiteral("Amount"), QStringLiteral("Pay Type"), QStringLiteral("Notes"), QStringLiteral("Pay Date"),
                       QStringLiteral("PaymentId")});
    Recordset p = Module1::ExecSql(QStringLiteral("select PaymentAmount, PaymentType, PaymentNotes, PaymentDate, PaymentId from EnPayments "
                                                  "where ShowId = ? and DisplayConfirm = ? order by rowid"),
                                   key);
    fpSpread4.SetMaxRows(p.RecordCount());
    row = 0;
    for (p.MoveFirst(); !p.Eof(); p.MoveNext()) {
        ++row;
        fpSpread4.SetText(1, row, Number(p.Value(0)));
        // The remaining four columns move one to the right: PaymentType, 1 in the result, goes to
        // sheet column 2, and PaymentId, 4 in the result, to column 5.
        for (int k = 1; k < 5; ++k)
            fpSpread4.SetText(k + 1, row, p.Text(k));
    }
}
