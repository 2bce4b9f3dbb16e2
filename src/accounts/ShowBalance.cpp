/*
 * Builds a show's balance list from three reads and turns rows of name and balance text into a
 * paged, fixed-width report. Read merges fees, payments and earnings into one entry per member
 * through a hash of positions, then sorts the entries. Print takes finished texts instead of Line
 * values, so the order and the money format of the rows are its caller's; it sends the output of
 * HeaderLines and DataLine to the writer and starts new pages by its own line count.
 */
#include "accounts/ShowBalance.h"

#include "core/Module1.h"
#include "model/EarningsCredits.h"
#include "model/FeeCharge.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/report/PageWriter.h"

#include <QHash>
#include <algorithm>

namespace ShowBalance {

namespace {

// Compared as every text column compares: without regard to case.
const QString& kEarnings = EarningsCredits::kType;

} // namespace

std::optional<std::vector<Line>> Read(qint64 showId)
{
    // The contestants with their names: those with entry slots, with their fees summed, and those
    // with fee rows. Each table is read once.
    auto eventFees = Module1::ReadRows(QStringLiteral("select k.MemberId, m.LastName, m.FirstName, k.Fees from (select MemberId, sum(EventFee) Fees "
                                             "from EventDrawContestants where RaceId = ? group by MemberId) k "
                                             "join Members m on m.MemberId = k.MemberId"),
                              {showId});
    // A fee row whose show fee no longer exists lists its member but charges nothing.
    auto otherFees = Module1::ReadRows(QStringLiteral("select f.MemberId, m.LastName, m.FirstName, f.FeeQty, f.FeeAmount, s.FeeAmt, "
                                             "case when s.FeeId is null then 0 else 1 end from ContestantShowFees f "
                                             "join Members m on m.MemberId = f.MemberId "
                                             "left join ShowFees s on s.RaceId = f.RaceId and s.FeeId = f.FeeId where f.RaceId = ?"),
                              {showId});
    // A payment without a type is neither a payment nor a credit.
    auto paid = Module1::ReadRows(QStringLiteral("select MemberId, sum(case when Type = ? then 0 else Amount end), "
                                        "sum(case when Type = ? then Amount else 0 end) from ShowPayments "
                                        "where RaceId = ? and Type is not null group by MemberId"),
                         {kEarnings, kEarnings, showId});
    // One failed read gives up the whole list, because a balance without its fees or payments
    // would look like a real one.
    if (!eventFees || !otherFees || !paid) return std::nullopt;

    // The folded names live only as long as the sort, so each name is folded once and not in every
    // comparison.
    struct Named {
        Line line;
        QString last, first; // case-folded: the order without regard to case
    };
    std::vector<Named> listed;
    listed.reserve(static_cast<size_t>(eventFees->RecordCount()));
    QHash<qint64, size_t> at; // member id -> index in listed
    at.reserve(eventFees->RecordCount());
    // Finds the member's entry or adds it, which needs id, last name and first name in columns 0
    // to 2 of both fee statements. The reference points into listed and is valid only until the
    // next push_back, so callers use it within one row.
    const auto lineOf = [&](Recordset& r) -> Line& {
        const qint64 member = Values::ToLong(r.Value(0));
        const auto found = at.constFind(member);
        if (found != at.constEnd()) return listed[*found].line;
        // Taken before the push_back, size() is the position the new entry is about to get.
        at.insert(member, listed.size());
        const QString last = Values::Text(r.Value(1)), first = Values::Text(r.Value(2));
        Named n{{member, last + QStringLiteral(", ") + first, 0, 0, 0}, last.toCaseFolded(), first.toCaseFolded()};
        listed.push_back(std::move(n));
        return listed.back().line;
    };
    ModelSql::ForEachRow(*eventFees, [&](Recordset& r) { lineOf(r).fees += Values::Cents(Values::Val(r.Value(3))); });
    ModelSql::ForEachRow(*otherFees, [&](Recordset& r) {
        // Called before column 6 is tested, so the member is listed even when nothing is charged.
        Line& line = lineOf(r);
        if (Values::ToInt(r.Value(6)) == 1)
            line.fees += FeeCharge::ChargeCents(Values::ToLong(r.Value(3)), Values::Val(r.Value(4)), Values::Val(r.Value(5)));
    });
    // Has to follow both fee passes, since it only looks members up. Fees of 12000, payments of
    // 5000 and earnings of 2000 leave a balance of 5000 cents.
    ModelSql::ForEachRow(*paid, [&](Recordset& r) {
        const auto found = at.constFind(Values::ToLong(r.Value(0)));
        if (found == at.constEnd()) return; // only payments: not listed
        Line& line = listed[*found].line;
        line.payments += Values::Cents(Values::Val(r.Value(1)));
        line.earnings += Values::Cents(Values::Val(r.Value(2)));
    });

    // By last name, first name and member id, names without regard to case.
    std::sort(listed.begin(), listed.end(), [](const Named& a, const Named& b) {
        // The member id, unique in listed, settles equal names, so the order is the same on each
        // read although std::sort is not stable.
        if (const int c = a.last.compare(b.last)) return c < 0;
        if (const int c = a.first.compare(b.first)) return c < 0;
        return a.line.memberId < b.line.memberId;
    });
    std::vector<Line> lines;
    lines.reserve(listed.size());
    for (Named& n : listed) lines.push_back(std::move(n.line));
    return lines;
}

Grid::Bgr BalanceColor(qint64 balanceCents)
{
    if (balanceCents > 0) return Grid::RGB(255, 0, 0);
    if (balanceCents < 0) return Grid::RGB(255, 255, 0);
    return Grid::kWhite;
}

QStringList HeaderLines(const QString& showName, const QDateTime& at, int page)
{
    // Print's count of 6 depends on these six lines. "Balance Due" ends at 4 + 45 + 11 = 60 and
    // "Credit" at 60 + 14 + 6 = 80, the right edges DataLine uses.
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
    // Cut here because rightJustified pads but does not shorten; a longer text would push past the
    // right edge.
    const QString balance = balanceText.left(20);
    QString line = name.left(40).leftJustified(40);
    // "12.50" ends in column 60; "(12.50)" gets 20 more blanks and ends in column 80.
    if (balance.startsWith(QLatin1Char('('))) line += QString(20, QLatin1Char(' '));
    line += balance.rightJustified(20);
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
}

void Print(Report::PageWriter& out, const QString& showName, const QDateTime& at, const std::vector<std::pair<QString, QString>>& rows)
{
    out.SetFont({Report::Face::Fixed, 10});
    int page = 1;
    // Captures page by reference, so page must be raised before the next call.
    const auto header = [&] {
        for (const QString& line : HeaderLines(showName, at, page)) out.Print(line);
    };
    header();
    int count = 6;
    for (const auto& [name, balance] : rows) {
        out.Print(DataLine(name, balance));
        // The 6 header lines and 58 rows make up the 64 lines of a page.
        if (++count == LinesPerPage) {
            out.NewPage();
            ++page;
            header();
            count = 6;
        }
    }
}

} // namespace ShowBalance
