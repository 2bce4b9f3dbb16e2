/*
 * Turns the charges of a show into an HTML table on disk, starting from a grid of check boxes.
 * ListFees stores each fee id as the tag of its row, TickedFees reads the ids of the ticked rows
 * back, and Write takes them through two queries: one for the columns, one for the charges sorted
 * by member. The charges of one member gather in a map by fee id and go out as a line when the
 * next member begins. Column totals grow in the same pass and feed the last line. Sums are kept in
 * whole cents.
 */
#include "reports/FeeReport.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/ColumnTable.h"
#include "platform/Html.h"
#include "platform/HtmlPage.h"
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"

#include <QStringList>
#include <map>

namespace FeeReport {

namespace {

const QString ReadFailed = QStringLiteral("The fees could not be read from the show database: ");

// Blue, Right, Center and Left open a cell and its font, so text and End must follow them. Corner
// and Empty are complete cells and take no End.
const QString Blue = QStringLiteral("<td style=text-align:center><font style=color:blue>");
const QString Corner = QStringLiteral("<td style=text-align:center><font style=color:blue>&nbsp</font></td>");
const QString Empty = QStringLiteral("<td style=text-align:right><font style=color:black>&nbsp</font></td>");
const QString Right = QStringLiteral("<td style=text-align:right><font style=color:black>");
const QString Center = QStringLiteral("<td style=text-align:center><font style=color:black>");
const QString Left = QStringLiteral("<td style=text-align:left><font style=color:black>");
const QString End = QStringLiteral("</font></td>");

// One group of three table columns. totalCents starts at 0 and grows while Write reads the
// charges, so it is complete only after that loop.
struct Column {
    QString description;
    qint64 feeId = 0;
    qint64 totalCents = 0;
};

// One member's charges of one fee, added up.
struct Charge {
    // The price of one unit, not a sum; quantity and cents are the sums.
    double amount = 0;
    qint64 quantity = 0;
    qint64 cents = 0;
};

// Sets the error only on failure and never clears it, so callers start with an empty string and
// test it after the read. The recordset is not to be used when the error is set.
Recordset Read(const QString& sql, const QVariantList& params, QString* error)
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok) *error = ReadFailed + out.error;
    return rs;
}

// Goes through the columns, not the charges, so that the cells stay under their headings. With two
// fees and a charge for the second only, the line has the name, three blank cells, three filled
// ones and the total: eight cells.
void WriteLine(HtmlPage& page, const QString& name, const std::vector<Column>& columns,
               const std::map<qint64, Charge>& charges)
{
    page.Line(QStringLiteral("<tr>"));
    page.Line(Left + Html::Escaped(name) + End);
    qint64 total = 0;
    for (const Column& c : columns) {
        // A fee without an entry gives blank cells, while a charge that comes to zero is still
        // printed as an amount.
        const auto it = charges.find(c.feeId);
        if (it == charges.end()) {
            for (int i = 0; i < 3; ++i) page.Line(Empty);
            continue;
        }
        page.Line(Right + Values::Money(it->second.amount) + End);
        page.Line(Center + QString::number(it->second.quantity) + End);
        page.Line(Right + Values::MoneyOfCents(it->second.cents) + End);
        total += it->second.cents;
    }
    page.Line(Right + Values::MoneyOfCents(total) + End);
    page.Line(QStringLiteral("</tr>"));
}

} // namespace

ActionResult ListFees(qint64 raceId, Grid::SpreadSheet& fpFees)
{
    fpFees.SetMaxRows(0);
    QString error;
    Recordset rs = Read(QStringLiteral("select FeeId, FeeDesc from ShowFees where RaceId = ? order by rowid"), {raceId}, &error);
    if (!error.isEmpty()) return ActionResult::Failed(error);
    // The rows must exist before their cells are set. Grid rows count from 1, so row runs from 1
    // to the record count.
    fpFees.SetMaxRows(rs.RecordCount());
    for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
        fpFees.SetCellType(Grid::Block::Cell(1, row), Grid::CellType::CheckBox(rs.Text(1)));
        fpFees.SetValue(1, row, 0);
        // The tag is what TickedFees returns. The caption can't serve for that, as two fees may
        // share a description.
        fpFees.SetTag(1, row, rs.LongValue(0));
    }
    return ActionResult::Done();
}

// The cell kind is tested before the tick, so a row without a check box is passed over. With
// nothing ticked the list is empty, which Write answers with a failure.
std::vector<qint64> TickedFees(const Grid::SpreadSheet& fpFees)
{
    std::vector<qint64> ids;
    for (int row = 1; row <= fpFees.MaxRows(); ++row)
        if (fpFees.TypeOf(1, row).kind == Grid::CellKind::CheckBox && fpFees.IsChecked(1, row))
            ids.push_back(fpFees.TagValue(1, row));
    return ids;
}

Written Write(qint64 raceId, const std::vector<qint64>& feeIds, const QString& folder)
{
    if (feeIds.empty())
        return {ActionResult::Failed(QStringLiteral("Tick the fees to report first. No fee report was written.")), {}};
    // The show id goes first because both queries have its mark before the list of fees. Show 7
    // with fees 3 and 5 binds 7, 3, 5. Both queries use this same list, so a new mark in one of
    // them needs its own parameters.
    QVariantList params{raceId};
    for (qint64 id : feeIds) params << id;
    const QString ticked = ColumnTable::Marks(feeIds.size()); // the fee ids, bound after the show id

    QString error;
    // The exists clause asks for a charge whose member is in Members, the same condition as the
    // joins of the charges query, so a ticked fee that nobody was charged gets no column.
    Recordset fees = Read(QStringLiteral("select distinct f.FeeDesc, f.FeeId from ShowFees f where f.RaceId = ? and f.FeeId in (")
                              + ticked
                              + QStringLiteral(") and exists (select 1 from ContestantShowFees c, Members m where c.RaceId = f.RaceId"
                                               " and c.FeeId = f.FeeId and m.MemberId = c.MemberId) order by f.FeeDesc, f.FeeId"),
                          params, &error);
    if (!error.isEmpty()) return {ActionResult::Failed(error), {}};
    std::vector<Column> columns;
    for (; !fees.Eof(); fees.MoveNext()) columns.push_back({fees.Text(0), fees.LongValue(1), 0});
    if (columns.empty())
        return {ActionResult::Failed(QStringLiteral("None of the ticked fees was charged to a member of this show."
                                                    " No fee report was written.")),
                {}};

    // The loop below needs the rows of one member next to each other. The names alone would mix
    // two members of the same name, so MemberId follows them in the order.
    Recordset charges = Read(QStringLiteral("select c.MemberId, m.FirstName, m.LastName, f.FeeAmt, c.FeeQty, c.FeeId"
                                            " from ContestantShowFees c, ShowFees f, Members m"
                                            " where f.RaceId = c.RaceId and f.FeeId = c.FeeId and m.MemberId = c.MemberId"
                                            " and c.RaceId = ? and c.FeeId in (")
                                 + ticked + QStringLiteral(") order by m.LastName, m.FirstName, c.MemberId, f.FeeDesc, c.FeeId"),
                             params, &error);
    if (!error.isEmpty()) return {ActionResult::Failed(error), {}};

    // Reached only after both reads have worked and there is at least one column, so the early
    // returns above come before any page exists.
    HtmlPage page(folder, HtmlPage::TitledFileName(Title));
    page.Line(QStringLiteral("<html><head></head><body STYLE=\"background-color:lightgoldenrodyellow\">"));
    page.Line(QStringLiteral("<table WIDTH=100%><tr><td><div style=\"text-align:center;color:red;font-size=24\">") + Title
              + QStringLiteral("</div></td></tr></table>"));
    page.Line(QStringLiteral("<table BORDER=1 WIDTH=100%>"));
    page.Line(QStringLiteral("<tr>"));
    page.Line(Corner);
    for (const Column& c : columns)
        page.Line(QStringLiteral("<td colspan=3;style=text-align:center><font style=color:blue>") + Html::Escaped(c.description) + End);
    page.Line(QStringLiteral("</tr>"));
    page.Line(QStringLiteral("<tr>"));
    page.Line(Blue + QStringLiteral("Name") + End);
    // The second heading row has one cell for the name, three for each fee and one for the
    // member's total, the same count as WriteLine puts out.
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (const char* caption : {"Amount", "Quantity", "Total"}) page.Line(Blue + QLatin1String(caption) + End);
    page.Line(Blue + QStringLiteral("Total") + End);
    page.Line(QStringLiteral("</tr>"));

    std::map<qint64, std::size_t> columnOf;
    // Leads from a fee id to its place in columns, so that a charge finds the total it adds to.
    for (std::size_t i = 0; i < columns.size(); ++i) columnOf.emplace(columns[i].feeId, i);
    bool open = false;
    qint64 member = 0;
    QString name;
    std::map<qint64, Charge> line;
    for (; !charges.Eof(); charges.MoveNext()) {
        const qint64 id = charges.LongValue(0);
        // A change of member id ends the line in progress. The open flag, not a special id, marks
        // that no line has begun, so a first member with id 0 still starts one.
        if (!open || id != member) {
            if (open) WriteLine(page, name, columns, line);
            open = true;
            member = id;
            name = charges.Text(2) + QStringLiteral(", ") + charges.Text(1);
            line.clear();
        }
        const qint64 feeId = charges.LongValue(5);
        const auto at = columnOf.find(feeId);
        // A charge whose fee has no column is left out of the member's line and of the totals
        // alike, so the two still agree.
        if (at == columnOf.end()) continue;
        const double amount = charges.Number(3);
        const qint64 quantity = charges.LongValue(4);
        // The cents are worked out once per row, and the same whole number goes into the member's
        // line and the fee's column, so neither sum is rounded on its own.
        const qint64 cents = Values::Cents(amount, quantity);
        Charge& c = line[feeId];
        // The price is replaced while quantity and cents add up. Two rows of one fee at 5.00, with
        // quantities 1 and 2, show 5.00, 3 and 15.00.
        c.amount = amount;
        c.quantity += quantity;
        c.cents += cents;
        columns[at->second].totalCents += cents;
    }
    // The last member has no following row to push the line out, so it is written here. Without
    // charges open is still false and no line appears.
    if (open) WriteLine(page, name, columns, line);

    page.Line(QStringLiteral("<tr>"));
    page.Line(Corner);
    qint64 grand = 0;
    // Two blank cells stand under "Amount" and "Quantity", so the fee's sum falls under its
    // "Total". The grand total adds the column sums and lands under the members' totals.
    for (const Column& c : columns) {
        page.Line(Corner);
        page.Line(Corner);
        page.Line(Blue + Values::MoneyOfCents(c.totalCents) + End);
        grand += c.totalCents;
    }
    page.Line(Blue + Values::MoneyOfCents(grand) + End);
    page.Line(QStringLiteral("</tr>"));
    page.Line(QStringLiteral("</table></body>"));
    const QString path = page.Path();
    // The outcome of Close decides the result: the path is handed back only when closing
    // succeeded.
    const ActionResult closed = page.Close();
    if (!closed) return {closed, {}};
    return {ActionResult::Done(), path};
}

} // namespace FeeReport
