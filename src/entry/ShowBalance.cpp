/*
 * Works out what each member of a show has been charged, has paid and has earned, and prints a
 * balance report in fixed-width columns. Read gathers four queries into one Line per member, with
 * amounts in whole cents. Print does not take those lines: it receives names and balance texts
 * already formatted by its caller, and tells a credit from a debt by the opening bracket of the
 * text. HeaderLines, DataLine and the line count in Print share one page layout and have to change
 * together.
 */
#include "entry/ShowBalance.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/FeeCharge.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/report/PageWriter.h"

#include <QHash>

namespace ShowBalance {

namespace {

// A read whose failure must not pass for "no rows".
std::optional<Recordset> ReadRows(const QString& sql, const QVariantList& params)
{
    // The outcome is asked for separately because the returned recordset alone would not tell a
    // failed read from an empty one. Callers must test the optional before using the rows.
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok) return std::nullopt;
    return rs;
}

// The SQL compares this with upper(Type), so it has to stay in capitals or no payment would match
// it.
const QString kEarnings = QStringLiteral("CREDIT - EARNINGS");

} // namespace

std::optional<std::vector<Line>> Read(qint64 showId)
{
    // Entries or fees put a member on the list; payments alone do not. MemberId as the last sort
    // key keeps members of the same name in a fixed order.
    auto members = ReadRows(QStringLiteral("select m.MemberId, m.LastName, m.FirstName from Members m "
                                           "where m.MemberId in (select MemberId from EventDrawContestants where RaceId = ?) "
                                           "or m.MemberId in (select MemberId from ContestantShowFees where RaceId = ?) "
                                           "order by m.LastName, m.FirstName, m.MemberId"),
                            {showId, showId});
    auto eventFees = ReadRows(QStringLiteral("select MemberId, sum(EventFee) from EventDrawContestants where RaceId = ? group by MemberId"),
                              {showId});
    // A fee row whose show fee no longer exists charges nothing.
    auto otherFees = ReadRows(QStringLiteral("select f.MemberId, f.FeeQty, f.FeeAmount, s.FeeAmt from ContestantShowFees f "
                                             "join ShowFees s on s.RaceId = f.RaceId and s.FeeId = f.FeeId where f.RaceId = ?"),
                              {showId});
    // A payment without a type is neither a payment nor a credit.
    auto paid = ReadRows(QStringLiteral("select MemberId, sum(case when upper(Type) = ? then 0 else Amount end), "
                                        "sum(case when upper(Type) = ? then Amount else 0 end) from ShowPayments "
                                        "where RaceId = ? and Type is not null group by MemberId"),
                         {kEarnings, kEarnings, showId});
    // One failed read gives up the whole result, since a balance without its fees or payments
    // would look valid and be wrong.
    if (!members || !eventFees || !otherFees || !paid) return std::nullopt;

    // Sums are kept in integer cents, so adding many amounts gathers no floating-point error.
    // Event fees and other fees go into the same map, which is why both loops add rather than
    // assign.
    QHash<qint64, qint64> fees, payments, earnings;
    ModelSql::ForEachRow(*eventFees, [&](Recordset& r) { fees[Values::ToLong(r.Value(0))] += Values::Cents(Values::Val(r.Value(1))); });
    ModelSql::ForEachRow(*otherFees, [&](Recordset& r) {
        fees[Values::ToLong(r.Value(0))] +=
            Values::Cents(FeeCharge::Charge(Values::ToLong(r.Value(1)), Values::Val(r.Value(2)), Values::Val(r.Value(3))));
    });
    ModelSql::ForEachRow(*paid, [&](Recordset& r) {
        const qint64 member = Values::ToLong(r.Value(0));
        payments[member] += Values::Cents(Values::Val(r.Value(1)));
        earnings[member] += Values::Cents(Values::Val(r.Value(2)));
    });

    std::vector<Line> lines;
    // A negative record count would turn into a huge size_t, hence the floor of zero.
    lines.reserve(static_cast<size_t>(std::max(0, members->RecordCount())));
    ModelSql::ForEachRow(*members, [&](Recordset& r) {
        Line line;
        line.memberId = Values::ToLong(r.Value(0));
        line.name = Values::Text(r.Value(1)) + QStringLiteral(", ") + Values::Text(r.Value(2));
        // A member missing from a map gets 0 from value(), so no query has to return a row for
        // everyone.
        line.fees = fees.value(line.memberId);
        line.payments = payments.value(line.memberId);
        line.earnings = earnings.value(line.memberId);
        lines.push_back(std::move(line));
    });
    return lines;
}

// The amount is in cents, so a single cent either way already leaves white: 1 gives red, -1
// yellow.
Grid::Bgr BalanceColor(qint64 balanceCents)
{
    if (balanceCents > 0) return Grid::RGB(255, 0, 0);
    if (balanceCents < 0) return Grid::RGB(255, 255, 0);
    return Grid::kWhite;
}

// Print counts these as six lines, the blank one included. "Balance Due" ends at column 60 (4 + 45
// + 11) and "Credit" at column 80 (60 + 14 + 6), the right edges that DataLine aligns its amounts
// to.
QStringList HeaderLines(const QString& showName, const QDateTime& at, int page)
{
    return {QStringLiteral("Balance Report for ") + showName,
            QStringLiteral("As of : ") + Values::ShortDate(at.date()) + QStringLiteral("  ") + Values::LongTime(at.time()),
            QStringLiteral("Page  : ") + QString::number(page),
            QStringLiteral(" "),
            QStringLiteral("Name") + QString(45, QLatin1Char(' ')) + QStringLiteral("Balance Due") + QString(14, QLatin1Char(' '))
                + QStringLiteral("Credit"),
            QString(80, QLatin1Char('-'))};
}

QString DataLine(const QString& name, const QString& balanceText)
{
    // Cutting both texts to their column widths keeps a long one from pushing the rest out of
    // line. For example "25.00" ends at column 60, while "(25.00)" gets 20 more spaces and ends at
    // column 80, under "Credit".
    const QString balance = balanceText.left(20);
    QString line = name.left(40).leftJustified(40);
    if (balance.startsWith(QLatin1Char('('))) line += QString(20, QLatin1Char(' '));
    line += balance.rightJustified(20);
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
}

void Print(Report::PageWriter& out, const QString& showName, const QDateTime& at, const std::vector<std::pair<QString, QString>>& rows)
{
    // The columns are made of spaces, so they line up only in a fixed-width face.
    out.SetFont({Report::Face::Fixed, 10});
    int page = 1;
    // The lambda reads page by reference, so page must be raised before it is called for a new
    // sheet. The time is the caller's single value, the same on every page.
    const auto header = [&] {
        for (const QString& line : HeaderLines(showName, at, page)) out.Print(line);
    };
    header();
    // Starts at the number of lines from HeaderLines, here and after each page break, which leaves
    // LinesPerPage - 6 rows to a page. The test below is for equality, so LinesPerPage must be
    // greater than 6.
    int count = 6;
    for (const auto& [name, balance] : rows) {
        out.Print(DataLine(name, balance));
        if (++count == LinesPerPage) {
            out.NewPage();
            ++page;
            header();
            count = 6;
        }
    }
}

} // namespace ShowBalance
