/*
 * Writes points and prize money from the payout grid to the show database, for a whole event or
 * for one edited cell. The grid's tags say which rows form an entry, where it is placed and who
 * its contestants are; ListedEntries reads them into a list both actions work from. Each action
 * first collects its statements in a Plan. Store then runs them in one write transaction, and only
 * after the commit does it bring the grid cells and the loaded records up to date.
 */
#include "results/PointsPayouts.h"

#include "core/Module1.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadSheet.h"
#include "results/PayoutGrid.h"
#include "results/ResultRecords.h"

#include <QMultiHash>

#include <cstdlib>
#include <vector>

namespace PointsPayouts {

namespace {

// Tags on these columns carry data besides the visible text: the rank column marks caption rows,
// the individual column an entry's first row, and the place, entry and member columns hold the
// place and the ids.
constexpr int RankCol = 1, TeamCol = 2, IndivCol = 3, PointsCol = 4, AllPointsCol = 5, PlaceCol = 6, EntryCol = 8,
              MemberCol = 9, FeesCol = 12;

// The columns a node's scope keeps its money and points in.
struct Scope {
    QString entryMoney;  // on EventDraw
    QString money;       // on EventDrawContestants
    QString points;
    bool event = false;  // EventDraw.Earnings is text, and the rank goes with it
};

// Any kind other than "R" and "P" falls to the event's own columns. The names are pasted into the
// SQL text, so they must stay fixed names from here and never come from input.
Scope ScopeOf(const QString& kind)
{
    if (kind == QLatin1String("R")) return {QStringLiteral("REarnings"), QStringLiteral("REarnings"), QStringLiteral("RPoints"), false};
    if (kind == QLatin1String("P")) return {QStringLiteral("PEarnings"), QStringLiteral("PEarnings"), QStringLiteral("PPoints"), false};
    return {QStringLiteral("Earnings"), QStringLiteral("Earnings"), QStringLiteral("Points"), true};
}

// An entry as the grid lists it: its rows found by its id in column 8.
struct Listed {
    int firstRow = 0;
    int rows = 0;
    int id = 0;
    int place = 0;     // column 6's tag: the place, within its division in a division event
    int division = 0;  // the division header it stands under; 0 under none
    bool placed = false; // above the first caption row
};

// A row joins the last entry only if it has the same id and follows directly. An entry starting at
// row 4 with three contestants becomes firstRow 4, rows 3. A caption row breaks the run, so rows
// behind it need a new entry row to be listed.
std::vector<Listed> ListedEntries(const Grid::SpreadSheet& fpPp)
{
    std::vector<Listed> entries;
    int division = 0;
    bool captionSeen = false;
    for (int row = 1; row <= fpPp.MaxRows(); ++row) {
        if (fpPp.TagValue(RankCol, row) == PayoutGrid::CaptionTag) {
            const QString caption = fpPp.Text(RankCol, row).trimmed();
            // A caption that names no division resets the number to 0, so entries under it match
            // no numbered division.
            division = EventFormat::IsDivisions(caption) ? EventFormat::DivisionsOf(caption) : 0; // "2D" heads division 2
            captionSeen = true;
            continue;
        }
        const int id = static_cast<int>(fpPp.TagValue(EntryCol, row));
        if (fpPp.TagValue(IndivCol, row) == PayoutGrid::EntryRowTag) {
            entries.push_back({row, 1, id, static_cast<int>(fpPp.TagValue(PlaceCol, row)), division, !captionSeen});
        } else if (!entries.empty() && entries.back().id == id && entries.back().firstRow + entries.back().rows == row) {
            ++entries.back().rows;
        }
    }
    return entries;
}

// The pointer leads into the given vector and holds only as long as that vector is unchanged.
// Caption rows and rows of no entry give null.
const Listed* EntryAt(const std::vector<Listed>& entries, int row)
{
    for (const Listed& e : entries)
        if (row >= e.firstRow && row < e.firstRow + e.rows) return &e;
    return nullptr;
}

// A number as the text column EventDraw.Earnings keeps it: plain decimals, no exponent.
QString PlainNumber(double v)
{
    QString text = QString::number(v, 'f', 2);
    // 1250.50 becomes "1250.5" and 100.00 becomes "100". The zeros are cut only as far as the
    // point, so those of the whole number stay.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

// The record field that keeps a contestant column of EventDrawContestants.
double* Field(ResultContestant& c, const QString& column)
{
    // These names must match the ones ScopeOf and CellEdited use. An unknown column gives null,
    // and Store then leaves the record alone.
    if (column == QLatin1String("Points")) return &c.Points;
    if (column == QLatin1String("Earnings")) return &c.Earnings;
    if (column == QLatin1String("RPoints")) return &c.RotPoints;
    if (column == QLatin1String("REarnings")) return &c.RotEarnings;
    if (column == QLatin1String("PPoints")) return &c.PerfPoints;
    if (column == QLatin1String("PEarnings")) return &c.PerfEarnings;
    if (column == QLatin1String("AllPoints")) return &c.AllPoints;
    if (column == QLatin1String("EventFee")) return &c.EventFee;
    return nullptr;
}

// The statements of one action and the cells that show them once they are stored.
struct Plan {
    struct Statement {
        QString sql;
        QVariantList params;
    };
    struct Cell {
        int col, row;
        double value;
    };
    struct Amount {
        int id;
        qint64 member;
        QString column;
        double value;
    };
    std::vector<Statement> statements;
    std::vector<Cell> cells;
    std::vector<Amount> amounts; // the contestants' columns the statements set

    // The rank is written only when the caller passes one and the scope is the event's. Pay passes
    // none, so applying payouts leaves Rank as it is.
    void EntryMoney(const Node& node, const Scope& s, int id, double v, const QString* rank = nullptr)
    {
        QString sql = QStringLiteral("update EventDraw set ") + s.entryMoney + QStringLiteral(" = ?");
        // The values have to follow the placeholders: money, then the rank if there is one, then
        // the three ids.
        QVariantList params{s.event ? QVariant(PlainNumber(v)) : QVariant(v)};
        if (rank && s.event) {
            sql += QStringLiteral(", Rank = ?");
            params << *rank;
        }
        sql += QStringLiteral(" where RaceId = ? and EventId = ? and EventDrawId = ?");
        params << node.showId << node.eventId << id;
        statements.push_back({sql, params});
    }
    // Columns and values run in parallel, and the ids for the where clause are appended after the
    // values. Each pair is also noted in amounts, from which Store updates the loaded records.
    void Contestant(const Node& node, int id, qint64 member, const QStringList& columns, const QVariantList& values)
    {
        QStringList sets;
        for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
        for (int k = 0; k < columns.size(); ++k) amounts.push_back({id, member, columns[k], values.value(k).toDouble()});
        QVariantList params = values;
        params << node.showId << node.eventId << id << member;
        statements.push_back({QStringLiteral("update EventDrawContestants set ") + sets.join(QStringLiteral(", "))
                                  + QStringLiteral(" where RaceId = ? and EventId = ? and EventDrawId = ? and MemberId = ?"),
                              params});
    }
    // The entry's money split over its contestants, each of them given the points.
    void Pay(const Grid::SpreadSheet& fpPp, const Node& node, const Scope& s, const Listed& e, double money, double points)
    {
        EntryMoney(node, s, e.id, money);
        cells.push_back({TeamCol, e.firstRow, money});
        const std::vector<double> shares = Shares(money, e.rows);
        // Money is divided among the rows, but each contestant gets the full points.
        for (int k = 0; k < e.rows; ++k) {
            const int row = e.firstRow + k;
            Contestant(node, e.id, fpPp.TagValue(MemberCol, row), {s.points, s.money}, {points, shares[k]});
            cells.push_back({IndivCol, row, shares[k]});
            cells.push_back({PointsCol, row, points});
        }
    }

    // Nothing on screen or in results changes before the commit, so a failure at any step returns
    // with both still showing the earlier amounts.
    ActionResult Store(Grid::SpreadSheet& fpPp, std::vector<ResultEntry>& results, const Guard& guard = {}) const
    {
        WriteTransaction tx(Module1::Db());
        if (!tx.Active()) return ActionResult::NotWritten(tx);
        // The guard runs inside the transaction and before the first statement. If it objects, its
        // own result goes back to the caller; without a guard this step is skipped.
        if (guard)
            if (ActionResult same = guard(tx); !same) return same;
        for (const Statement& st : statements)
            if (!ModelSql::Write(st.sql, st.params)) return ActionResult::NotWritten(tx);
        if (!tx.Commit()) return ActionResult::NotWritten(tx);
        const ActionResult written = ActionResult::Done();
        for (const Cell& c : cells) fpPp.SetNumber(c.col, c.row, c.value);
        // By entry id: an Apply over a big event sets thousands of amounts.
        QMultiHash<int, ResultEntry*> byId;
        // A multi-hash, since several records may carry the same entry id and each should get the
        // amount. The pointers stay good because results is not resized here.
        for (ResultEntry& r : results) byId.insert(r.EventDrawId, &r);
        for (const Amount& a : amounts)
            for (ResultEntry* r : byId.values(a.id))
                for (ResultContestant& c : r->Contestants)
                    if (c.MemberId == a.member)
                        if (double* field = Field(c, a.column)) *field = a.value;
        return written;
    }
};

// Team money is looked up on the first row only, individual money and points on each of the
// entry's rows. A negative amount counts as held too.
bool HoldsSomething(const Grid::SpreadSheet& fpPp, const Listed& e)
{
    if (fpPp.Number(TeamCol, e.firstRow) != 0) return true;
    for (int row = e.firstRow; row < e.firstRow + e.rows; ++row)
        if (fpPp.Number(IndivCol, row) != 0 || fpPp.Number(PointsCol, row) != 0) return true;
    return false;
}

// What the database holds for the cell, to show again when a typed value is not stored.
double Stored(const Node& node, const Scope& s, int col, int id, qint64 member)
{
    // The ids stand in the order of the placeholders in both statements; the contestant query adds
    // the member at the end.
    const QVariantList key{node.showId, node.eventId, id};
    if (col == TeamCol)
        return Values::Val(ModelSql::Query(QStringLiteral("select ") + s.entryMoney
                                               + QStringLiteral(" from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?"),
                                           key)
                               .Value(0));
    // Whatever is not one of the named columns reads the fee, so callers may pass only the five
    // editable columns.
    const QString column = col == IndivCol ? s.money : col == PointsCol ? s.points : col == AllPointsCol ? QStringLiteral("AllPoints")
                                                                                                     : QStringLiteral("EventFee");
    QVariantList params = key;
    params << member;
    return Values::Val(ModelSql::Query(QStringLiteral("select ") + column
                                           + QStringLiteral(" from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ? and MemberId = ?"),
                                       params)
                           .Value(0));
}

} // namespace

// Splits in whole cents so that the shares add up to the amount exactly. 100.00 for three is 10000
// cents: base 3333 and 1 left over, giving 33.34, 33.33 and 33.33. The sign is put back at the
// end, so -0.05 for two gives -0.03 and -0.02. Fewer than one share gives an empty list.
std::vector<double> Shares(double amount, int n)
{
    if (n < 1) return {};
    const qint64 cents = Values::Cents(amount);
    const qint64 whole = std::llabs(cents);
    const qint64 base = whole / n, extra = whole % n;
    const int sign = cents < 0 ? -1 : 1;
    std::vector<double> shares;
    for (int k = 0; k < n; ++k) shares.push_back(sign * (base + (k < extra ? 1 : 0)) / 100.0);
    return shares;
}

// Pays each row of the event's payout table to at most one listed entry, then offers to clear what
// unpaid entries still hold. Places come from the grid as it is listed, so the grid has to show
// the current ranking when this is called.
ActionResult Apply(Grid::SpreadSheet& fpPp, const Node& node, std::vector<ResultEntry>& results, const Guard& guard)
{
    if (fpPp.MaxRows() < 1 || node.kind.isEmpty()) return ActionResult::Declined();
    if (node.drawOrder)
        return ActionResult::Failed(QStringLiteral("The results are listed in draw order. Calculate them by rank before "
                                                   "applying points and payouts."));
    const Scope s = ScopeOf(node.kind);
    const bool divisions = EventFormat::IsDivisions(node.format.trimmed());
    const std::vector<Listed> entries = ListedEntries(fpPp);

    // Unread, the places would pay nothing and the question below would clear what the entries hold.
    std::optional<Recordset> read = Module1::ReadRows(QStringLiteral("select Division, Rank, Points, Payouts from EventPnP where RaceId = ? "
                                                                     "and EventId = ? order by Division, Rank"),
                                                      {node.showId, node.eventId});
    if (!read) return ActionResult::Failed(QStringLiteral("The event's points and payouts could not be read from the show database. "
                                                          "Nothing was applied."));
    Recordset& pnp = *read;
    Plan plan;
    // Parallel to entries. It keeps an entry from being paid twice and later tells which ones no
    // place paid.
    std::vector<bool> paid(entries.size(), false);
    size_t next = 0; // the position pass walks the placed entries in grid order
    ModelSql::ForEachRow(pnp, [&](Recordset& rs) {
        const int division = Values::ToInt(rs.Value(0)), rank = Values::ToInt(rs.Value(1));
        const double points = Values::Val(rs.Value(2)), money = Values::Val(rs.Value(3));
        size_t k = entries.size();
        if (divisions) {
            // In a division event the first unpaid entry with the row's division and place is
            // taken, so a second payout row for the same place goes to the next entry that shares
            // it.
            for (size_t i = 0; i < entries.size() && k == entries.size(); ++i)
                if (entries[i].division == division && entries[i].place == rank && !paid[i]) k = i;
        } else if (next < entries.size() && entries[next].placed) {
            // Outside divisions the row's rank is not compared: the first payout row pays the
            // first placed entry, the second the next. With places 1, 2, 2, 4 the third row goes
            // to the second of the tied entries. The walk ends at the first caption, as later
            // entries are not placed.
            k = next++;
        }
        // A payout row without a matching entry is passed over, for example when more places are
        // paid than entries were placed.
        if (k == entries.size()) return;
        paid[k] = true;
        plan.Pay(fpPp, node, s, entries[k], money, points);
    });

    // Counted before anything is stored, so the question is put while no write transaction is
    // open.
    int held = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!paid[i] && HoldsSomething(fpPp, entries[i])) ++held;
    if (held > 0) {
        const QString what = held == 1 ? QStringLiteral("1 listed entry holds") : QString::number(held) + QStringLiteral(" listed entries hold");
        // No keeps what they hold; the places are paid either way.
        if (Ask::MsgBox(what + QStringLiteral(" money or points that no place pays now. Clear them?"), Ask::Buttons::YesNo,
                        QStringLiteral("Apply Points & Payouts"), Ask::Icon::Question)
            == Ask::Answer::Yes)
            for (size_t i = 0; i < entries.size(); ++i)
                if (!paid[i] && HoldsSomething(fpPp, entries[i])) plan.Pay(fpPp, node, s, entries[i], 0, 0);
    }
    // Payments and clearings go into the same plan, so they are stored together or not at all.
    return plan.Store(fpPp, results, guard);
}

// Stores one typed amount and whatever depends on it. The grid already holds the typed text when
// this runs, so each way out that stores nothing has to put the cell right again, or leave it if
// it is no entry's cell.
ActionResult CellEdited(Grid::SpreadSheet& fpPp, const Node& node, int col, int row, std::vector<ResultEntry>& results)
{
    if (node.kind.isEmpty() || row < 1 || row > fpPp.MaxRows()) return ActionResult::Declined();
    if (col != TeamCol && col != IndivCol && col != PointsCol && col != AllPointsCol && col != FeesCol) return ActionResult::Declined();
    const std::vector<Listed> entries = ListedEntries(fpPp);
    const Listed* e = EntryAt(entries, row);
    if (!e) return ActionResult::Declined();
    const Scope s = ScopeOf(node.kind);
    const qint64 member = fpPp.TagValue(MemberCol, row);
    // Team money belongs to the entry's first row; its further rows show none.
    if (col == TeamCol && row != e->firstRow) {
        fpPp.SetValue(col, row, QVariant());
        return ActionResult::Declined();
    }
    // Reads the value back from the database, since the typed text has already replaced the old
    // one in the cell.
    const auto showStored = [&](ActionResult result) {
        fpPp.SetNumber(col, row, Stored(node, s, col, e->id, member));
        return result;
    };
    const QString typed = fpPp.Value(col, row).trimmed();
    // An emptied cell is not taken as zero; the stored amount comes back. To clear an amount, 0
    // has to be typed.
    if (typed.isEmpty()) return showStored(ActionResult::Declined());
    const std::optional<double> amount = Values::TypedMoney(typed);
    if (!amount) {
        Ask::MsgBox(TypedNumber::AmountRefused(), Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
        return showStored(ActionResult::Declined());
    }
    const double v = *amount;

    Plan plan;
    const QString rank = fpPp.Text(RankCol, e->firstRow);
    switch (col) {
    case TeamCol: {
        // New team money is shared out again over all contestants, replacing their individual
        // amounts. Unlike Pay, this leaves their points untouched.
        plan.EntryMoney(node, s, e->id, v, &rank);
        const std::vector<double> shares = Shares(v, e->rows);
        for (int k = 0; k < e->rows; ++k) {
            plan.Contestant(node, e->id, fpPp.TagValue(MemberCol, e->firstRow + k), {s.money}, {shares[k]});
            plan.cells.push_back({IndivCol, e->firstRow + k, shares[k]});
        }
        break;
    }
    case IndivCol:
        // With a single contestant, individual and team money are the same amount, so 50 typed
        // here is stored as both. With several contestants the team's amount stays as it was.
        if (e->rows == 1) {
            plan.EntryMoney(node, s, e->id, v, &rank);
            plan.cells.push_back({TeamCol, e->firstRow, v});
        }
        plan.Contestant(node, e->id, member, {s.money}, {v});
        break;
    case PointsCol: plan.Contestant(node, e->id, member, {s.points}, {v}); break;
    case AllPointsCol: plan.Contestant(node, e->id, member, {QStringLiteral("AllPoints")}, {v}); break;
    // Only the fees column can get here, because the check at the top turns away all others.
    default: plan.Contestant(node, e->id, member, {QStringLiteral("EventFee")}, {v}); break;
    }
    const ActionResult stored = plan.Store(fpPp, results);
    if (!stored) return showStored(stored);
    // The plan's cells cover only the dependent cells, so the edited one is set here.
    fpPp.SetNumber(col, row, v); // the amount as stored, to the cent
    return stored;
}

} // namespace PointsPayouts
