/*
 * Loads one grid row per member of a show, lets the back numbers be typed, counted up or copied
 * from the member records, and writes them to the contestant rows. The three ways of assigning
 * differ only in how they build a list of row and number pairs; a single write step stores that
 * list and brings the grid into line. The member id is kept in the tag of the name cell, and
 * numbers are looked up by member and not by row, because sorting reorders the rows. Form_Activate
 * has to run first, since it fills both the grid and the map of stored numbers.
 */
#include "entry/dlgBackNoLogic.h"

#include "core/bulk/BulkUpdate.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"

#include <limits>

namespace {

// Held as 64 bits although the limit is that of a 32-bit integer, so that sums can go past it and
// be compared before anything is written.
constexpr qint64 kMaxBackNo = std::numeric_limits<qint32>::max();

// A whole number from 0 to max typed into a box or a cell; nothing for any other text.
std::optional<qint64> Whole(const QString& text, qint64 max)
{
    bool ok = false;
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a" and an empty text give
    // nothing.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > max) return std::nullopt;
    return n;
}

// The last value read per member of a "MemberId, BackNo" result; an empty back number reads 0.
QHash<qint64, qint64> NumbersByMember(const QString& sql, qint64 raceId)
{
    QHash<qint64, qint64> numbers;
    Recordset rs = ModelSql::Query(sql, {raceId});
    // A later insert replaces an earlier one, so the query's order decides which number wins: rows
    // with 12, 12 and 15 for one member leave 15.
    ModelSql::ForEachRow(rs, [&](Recordset& r) { numbers.insert(Values::ToLong(r.Value(0)), Values::ToLong(r.Value(1))); });
    return numbers;
}

} // namespace

dlgBackNoLogic::dlgBackNoLogic(qint64 raceId, Grid::SpreadSheet& fpSpread1, Host host)
    : m_raceId(raceId), m_grid(fpSpread1), m_host(std::move(host))
{
}

void dlgBackNoLogic::Working(int row)
{
    if (!m_host.Working) return;
    // Row 0 is the signal that the pass has ended. In between, only rows 1, 100, 200 and so on are
    // announced, which keeps the cost of repainting low.
    if (row == 0) m_host.Working(QString());
    else if (row == 1 || row % 100 == 0) m_host.Working(QStringLiteral("Loading Back #'s: ") + QString::number(row));
}

void dlgBackNoLogic::Form_Activate()
{
    m_inc = 1;
    Recordset show = ModelSql::Query(QStringLiteral("select StartBackNo from Shows where RaceId = ?"), {m_raceId});
    const qint64 start = show.Bof() || show.Eof() ? 0 : Values::ToLong(show.Value(0));
    // A missing show, or a start outside 1 to kMaxBackNo, falls back to 1: a stored 0 gives 1, a
    // stored 200 stays 200.
    m_start = start >= 1 && start <= kMaxBackNo ? start : 1;
    fields.txtInc = QString::number(m_inc);
    fields.txtStart = QString::number(m_start);

    Grid::SetHeadings(m_grid, {QStringLiteral("Back #"), QStringLiteral("Contestants")});
    m_grid.SetColWidth(ColBackNo, 8.75);
    m_grid.SetColWidth(ColName, 32.25);
    m_grid.SetCellType(Grid::Block::Col(ColBackNo), Grid::CellType::Edit(10));
    m_grid.SetHAlign(Grid::Block::Col(ColBackNo), Grid::HAlign::Right);
    m_grid.SetLock(Grid::Block::Col(ColName), true);
    // Drops the rows of an earlier activation, because the fill below counts up again from row 1.
    m_grid.SetMaxRows(0);

    m_stored = NumbersByMember(QStringLiteral("select MemberId, BackNo from EventDrawContestants where RaceId = ? order by rowid"),
                               m_raceId);
    // The grouping gives a member with several entries a single row. The inner join leaves out
    // contestants that have no row in Members.
    Recordset rs = ModelSql::Query(QStringLiteral("select c.MemberId, m.LastName, m.FirstName from EventDrawContestants c "
                                                  "join Members m on m.MemberId = c.MemberId where c.RaceId = ? "
                                                  "group by c.MemberId, m.LastName, m.FirstName order by m.LastName, m.FirstName"),
                                   {m_raceId});
    int row = 0;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const qint64 member = Values::ToLong(r.Value(0));
        m_grid.SetMaxRows(++row);
        Working(row);
        m_grid.SetText(ColName, row, r.Text(1) + QStringLiteral(", ") + r.Text(2));
        // This tag is what MemberOf reads; without it a number could not be written back to its
        // member.
        m_grid.SetTag(ColName, row, member);
        m_grid.SetText(ColBackNo, row, QString::number(m_stored.value(member)));
    });
    Working(0);
    optByName_Click();
}

qint64 dlgBackNoLogic::MemberOf(int row) const { return m_grid.TagValue(ColName, row); }

ActionResult dlgBackNoLogic::fpSpread1_EditMode(int col, int row, int mode, bool changeMade)
{
    // Only a changed Back # cell in an existing row, reported with mode 0, goes on to be written.
    if (mode != 0 || !changeMade || col != ColBackNo || row < 1 || row > m_grid.MaxRows()) return ActionResult::Declined();
    const qint64 stored = m_stored.value(MemberOf(row));
    const std::optional<qint64> typed = Whole(m_grid.Text(ColBackNo, row), kMaxBackNo);
    // The text is put back in its plain form even when the number is the same: with 7 stored,
    // "007" becomes "7" again, and "abc" does too, both without a write.
    if (!typed || *typed == stored) {
        m_grid.SetText(ColBackNo, row, QString::number(stored));
        return ActionResult::Declined();
    }
    return Write({{row, *typed}});
}

ActionResult dlgBackNoLogic::cmdAutoAssign_Click()
{
    if (Ask::MsgBox(QStringLiteral("This will reset any Back No's already set.  Are you sure?"), Ask::Buttons::YesNo,
                    QStringLiteral("Info"), Ask::Icon::Question)
        != Ask::Answer::Yes)
        return ActionResult::Declined();
    const std::optional<qint64> start = Whole(fields.txtStart, kMaxBackNo);
    const std::optional<qint64> inc = Whole(fields.txtInc, kMaxInc);
    // Each box is taken over on its own, so a good start is kept even if the increment is bad. A
    // bad box goes back to its last good value, and nothing is numbered until the user has seen
    // that and clicks again.
    if (start) m_start = *start;
    if (inc) m_inc = static_cast<int>(*inc);
    fields.txtStart = QString::number(m_start);
    fields.txtInc = QString::number(m_inc);
    if (!start || !inc) return ActionResult::Declined();

    const int rows = m_grid.MaxRows();
    // Checks the last number before any is written. Starting at 2147483647 with an increment of 1,
    // one row fits but two would need 2147483648, so the action fails.
    if (rows > 0 && m_start + qint64(rows - 1) * m_inc > kMaxBackNo)
        return ActionResult::Failed(QStringLiteral("The last back number would be above %1. Nothing was changed.").arg(kMaxBackNo));
    std::vector<std::pair<int, qint64>> numbers;
    numbers.reserve(static_cast<std::size_t>(rows));
    // Starting at 100 with an increment of 5, rows 1, 2 and 3 get 100, 105 and 110. An increment
    // of 0 is accepted and gives each row the same number.
    for (int row = 1; row <= rows; ++row) numbers.emplace_back(row, m_start + qint64(row - 1) * m_inc);
    return Write(numbers);
}

ActionResult dlgBackNoLogic::cmdAssignFromMembers_Click()
{
    const QHash<qint64, qint64> own = NumbersByMember(
        QStringLiteral("select MemberId, BackNo from Members where MemberId in "
                       "(select MemberId from EventDrawContestants where RaceId = ?) order by rowid"),
        m_raceId);
    std::vector<std::pair<int, qint64>> numbers;
    for (int row = 1; row <= m_grid.MaxRows(); ++row) {
        Working(row);
        // A member whose record has no number gets 0, which replaces the number he had in this
        // show.
        numbers.emplace_back(row, own.value(MemberOf(row)));
    }
    Working(0);
    // The pairs refer to rows by position, so the write must be finished before sorting moves the
    // rows.
    const ActionResult written = Write(numbers);
    optByName_Click();
    return written;
}

ActionResult dlgBackNoLogic::Write(const std::vector<std::pair<int, qint64>>& numbers)
{
    if (numbers.empty()) return ActionResult::Declined();
    std::vector<QVariantList> rows;
    rows.reserve(numbers.size());
    // The values stand in the order of the key columns followed by the written column. The key
    // names no entry, so one item covers all of the member's entries in the show.
    for (const auto& [row, number] : numbers) rows.push_back({m_raceId, MemberOf(row), number});
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
        return BulkUpdate::Update(QStringLiteral("EventDrawContestants"), {QStringLiteral("RaceId"), QStringLiteral("MemberId")},
                                  {QStringLiteral("BackNo")}, rows);
    });
    // Runs after a failed write too: m_stored is then unchanged, so setting the text from it
    // replaces a typed number that was not saved.
    for (const auto& [row, number] : numbers) {
        if (written) m_stored.insert(MemberOf(row), number);
        m_grid.SetText(ColBackNo, row, QString::number(m_stored.value(MemberOf(row))));
    }
    return written;
}

void dlgBackNoLogic::Sort(int col)
{
    // Sorting happens only on request, so a number typed later leaves its row where it is until a
    // sort is chosen again.
    if (m_grid.MaxRows() > 1) m_grid.Sort(1, m_grid.MaxRows(), {Grid::SortKey{col, true}});
}

void dlgBackNoLogic::optByName_Click()
{
    fields.optByName = true;
    fields.optByBackNo = false;
    Sort(ColName);
}

void dlgBackNoLogic::optByBackNo_Click()
{
    fields.optByName = false;
    fields.optByBackNo = true;
    Sort(ColBackNo);
}

Grid::PrintSettings dlgBackNoLogic::PrintSettings()
{
    Grid::PrintSettings p;
    p.abortMessage = QStringLiteral("Printing - Click Cancel to quit");
    p.jobName = kPrintStem;
    p.header = QStringLiteral("/cContestant Back #'s/rPage #/p/n");
    p.colHeaders = true;
    p.rowHeaders = false;
    p.border = false;
    p.gridLines = false;
    p.shadows = false;
    p.color = true;
    p.useDataMax = true;
    p.range = Grid::PrintRange::All;
    p.marginTop = 1440;
    p.marginBottom = 1440;
    p.marginLeft = 720;
    p.marginRight = 720;
    return p;
}
