/*
 * Turns the balance page, as shown, into a printable receipt. Rows makes a plain list of typed
 * three-column rows, and Lay puts that list on a sheet, styles it by kind and fits widths and
 * heights to the text. Header and Settings supply what the print needs around the sheet, with
 * MemberAddress giving the block that can stand on top. Rows and Lay share only the row list, so
 * the wording can change without touching the layout.
 */
#include "accounts/Receipt.h"

#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"

#include <QFontMetricsF>

#include <cmath>

namespace Receipt {

namespace {

// Separates lines within one cell. Lay splits at the line feed and trims the carriage return away
// before measuring.
const QString kCrLf = QStringLiteral("\r\n");

void Add(std::vector<Row>& rows, Kind kind, const QString& c1 = {}, const QString& c2 = {}, const QString& c3 = {})
{
    rows.push_back({kind, c1, c2, c3});
}

// The empty row comes before every title, so the receipt itself begins with one.
void Section(std::vector<Row>& rows, const QString& title)
{
    Add(rows, Kind::Blank);
    Add(rows, Kind::Title, title);
}

QString DrawText(const QString& shown) { return Values::NumberText(Values::Val(shown)); }

QString PerfText(const Page::Event& e)
{
    const QString draw = DrawText(e.draw);
    // Only this stock requirement names the horse, on three lines; other events fit perf and draw
    // on one.
    if (e.stockReq != QLatin1String("Contestant Horse")) return QStringLiteral("Perf: ") + e.perf + QStringLiteral("  Draw: ") + draw;
    return QStringLiteral("Perf: ") + e.perf + kCrLf + QStringLiteral("Horse: ") + e.stock + kCrLf + QStringLiteral("Draw: ") + draw;
}

} // namespace

std::vector<Row> Rows(const Page& page)
{
    std::vector<Row> rows;
    Section(rows, QStringLiteral("Events Entered"));
    for (const Page::Event& e : page.events) {
        // An empty event name is what marks a partner's line. Its third column then shows the
        // stock text, indented by two spaces, instead of an amount.
        const bool partner = e.event.isEmpty();
        Add(rows, Kind::Event, e.event, page.perfShown ? PerfText(e) : QString(),
            partner ? QStringLiteral("  ") + e.stock : e.amount);
    }
    // The totals are the page's own labels and are not added up here, so paper and page agree.
    Add(rows, Kind::Total, QStringLiteral("Total Events: "), {}, page.lblEventFees);

    Section(rows, QStringLiteral("Other Fees"));
    for (const Page::Fee& f : page.fees) {
        if (f.qty <= 0) continue;
        // The charge is worked out in whole cents: 3 at 12.50 gives 37.50.
        Add(rows, Kind::Fee, f.desc, f.qtyText + QStringLiteral(" @ ") + f.amountText,
            Values::MoneyOfCents(Values::Cents(f.unit, f.qty)));
    }
    Add(rows, Kind::Total, QStringLiteral("Total Others: "), {}, page.lblOtherFees);

    Section(rows, QStringLiteral("Payments"));
    for (const Page::Pay& p : page.payments) {
        Add(rows, Kind::Payment, p.type, p.date, p.amount);
        // A note takes a row of its own, and one of nothing but spaces takes none.
        if (!p.note.trimmed().isEmpty()) Add(rows, Kind::Note, p.note);
    }
    Add(rows, Kind::Total, QStringLiteral("Total Payments: "), {}, page.lblPayment);

    Section(rows, QStringLiteral("Balance"));
    Add(rows, Kind::Total, QStringLiteral("Balance: "), {}, page.lblBalance);
    Add(rows, Kind::Blank);
    Add(rows, Kind::Closing, QStringLiteral("Thank you! from ") + page.venue);
    return rows;
}

Address MemberAddress(qint64 memberId, const QString& name)
{
    Address a;
    a.name = name;
    QString street, mail, city, state, zip;
    Recordset rs = ModelSql::Query(QStringLiteral("select Address, MailAddress, City, State, Zip from Members where MemberId = ? order by rowid"),
                                   {memberId});
    // With no row found, every part stays empty and the city line is only its punctuation.
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        street = Values::Text(r.Value(0));
        mail = Values::Text(r.Value(1));
        city = Values::Text(r.Value(2));
        state = Values::Text(r.Value(3));
        zip = Values::Text(r.Value(4));
    });
    // The mailing address wins over the street address; city, state and zip are the same for both.
    a.street = mail.isEmpty() ? street : mail;
    a.cityLine = city + QStringLiteral(", ") + state + QStringLiteral("  ") + zip;
    return a;
}

bool PrintMail()
{
    Recordset rs = ModelSql::Query(QStringLiteral("select PrintMail from ShowConfig order by rowid limit 1"));
    // Without a configuration row the answer is false.
    return !rs.Bof() && !rs.Eof() && Values::ToBool(rs.Value(0));
}

QString Header(const QString& name, const QString& show, const QDateTime& now, const std::optional<Address>& address)
{
    QString codes;
    if (address) {
        // In these print codes /c centres, /fz sets the font size, /n ends a line, /r aligns right
        // and /p is the page number. The closing three line ends set the address apart from the
        // receipt's heading.
        const QString big = QStringLiteral("/c/fz\"14\"");
        codes = big + address->name + QStringLiteral("/n") + big + address->street + QStringLiteral("/n") + big + address->cityLine
                + QStringLiteral("/n/n/n");
    }
    return codes + QStringLiteral("/c/fz\"12\"Receipt for: ") + name + QStringLiteral("/rPage #/p/n/c/fz\"12\"")
           + Values::GeneralDate(now) + QStringLiteral("/n/c/fz\"12\"")
           + show + QStringLiteral("/n");
}

void Lay(Grid::SpreadSheet& sheet, const std::vector<Row>& rows)
{
    using Grid::Block;
    // Going down to no rows first makes the rows anew for this receipt.
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(3);
    sheet.SetMaxRows(static_cast<int>(rows.size()));
    sheet.SetColWidth(1, 35);
    sheet.SetColWidth(2, 26.12);
    sheet.SetColWidth(3, 15.83);
    sheet.SetText(1, 0, QStringLiteral("Description"));
    sheet.SetText(2, 0, QStringLiteral(" "));
    sheet.SetText(3, 0, QStringLiteral("Amount"));
    // Font metrics are in pixels, taken at 96 to the inch, and row heights in points: 16 pixels
    // make 12 points.
    const double lineHeight = QFontMetricsF(sheet.DefaultFont()).height() * 72.0 / 96.0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& r = rows[static_cast<size_t>(i)];
        // The list counts from 0 and the sheet from 1, as row 0 holds the column headings.
        const int row = i + 1;
        sheet.SetText(1, row, r.c1);
        sheet.SetText(2, row, r.c2);
        sheet.SetText(3, row, r.c3);
        switch (r.kind) {
        case Kind::Title:
            sheet.AddCellSpan(1, row, 3, 1);
            sheet.SetHAlign(Block::Cell(1, row), Grid::HAlign::Center);
            sheet.SetFontSize(Block::Cell(1, row), 12);
            sheet.SetFontBold(Block::Cell(1, row), true);
            break;
        case Kind::Closing:
            sheet.AddCellSpan(1, row, 3, 1);
            sheet.SetHAlign(Block::Cell(1, row), Grid::HAlign::Center);
            break;
        case Kind::Total:
            sheet.SetFontBold(Block::Cell(1, row), true);
            sheet.SetFontBold(Block::Cell(3, row), true);
            break;
        default: break;
        }
    }
    // Every amount prints whole; descriptions and perf lines get the room they need, up to the
    // printable width, and a longer text wraps in a row as tall as its lines.
    const QFontMetricsF metrics(sheet.DefaultFont());
    // Column widths are counted in average characters of the default font, so pixel measures are
    // divided by this.
    const double unit = metrics.averageCharWidth();
    auto widest = [&](int col) {
        double chars = 0;
        for (int row = 1; row <= sheet.MaxRows(); ++row) {
            // Titles and the closing line run across all columns and must not widen the first one.
            if (sheet.SpanAt(col, row)) continue;
            // Measured in the cell's own font, because the bold totals are wider.
            const QFontMetricsF m(sheet.FontOf(col, row));
            for (const QString& line : sheet.Text(col, row).split(QLatin1Char('\n')))
                chars = std::max(chars, (m.horizontalAdvance(line.trimmed()) + 8) / unit);
        }
        return chars;
    };
    // Amounts are sized first and without a cap; the other two columns share what is left. At 6
    // pixels a character the page holds 120, so 15.83 for amounts leaves 102.17. The perf column
    // may take at most half, 51.08; at its least width of 26.12 it leaves up to 76.05 for
    // descriptions.
    const double amounts = std::max(15.83, widest(3));
    const double room = 7.5 * 96 / unit - amounts - 2; // letter paper inside half-inch margins
    const double perf = std::min(std::max(26.12, widest(2)), room / 2);
    const double desc = std::min(std::max(35.0, widest(1)), room - perf);
    sheet.SetColWidth(1, desc);
    sheet.SetColWidth(2, perf);
    sheet.SetColWidth(3, amounts);
    for (int row = 1; row <= sheet.MaxRows(); ++row) {
        if (sheet.SpanAt(1, row)) continue;
        int lines = 1;
        for (int col = 1; col <= 2; ++col) {
            // Back to pixels, less the 8 of padding that widest added.
            const double width = (col == 1 ? desc : perf) * unit - 8;
            int needed = 0;
            // Each line counts at least once, even when empty; a text of 250 pixels in a width of
            // 100 needs 3.
            for (const QString& line : sheet.Text(col, row).split(QLatin1Char('\n')))
                needed += std::max(1, int(std::ceil(metrics.horizontalAdvance(line.trimmed()) / width)));
            // The taller cell sets the row. The third column is not measured, being as wide as its
            // widest text.
            lines = std::max(lines, needed);
        }
        if (lines > 1) sheet.SetRowHeight(row, lineHeight * lines + 2);
    }
}

Grid::PrintSettings Settings(const QString& header)
{
    Grid::PrintSettings ps;
    ps.abortMessage = QStringLiteral("Printing - Click Cancel to quit");
    ps.jobName = QStringLiteral("Receipt");
    ps.header = header;
    // Half an inch in twips. Lay's 7.5 inches of room rest on these side margins, so change both
    // together.
    ps.marginLeft = ps.marginRight = ps.marginTop = ps.marginBottom = 720;
    ps.border = false;
    ps.colHeaders = false;
    ps.rowHeaders = false;
    ps.gridLines = false;
    ps.shadows = false;
    ps.color = true;
    ps.range = Grid::PrintRange::All;
    ps.useDataMax = true;
    return ps;
}

} // namespace Receipt
