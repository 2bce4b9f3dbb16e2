// The two popups over the entries grid: where an entry was carried and where its contestants are
// entered, and how many contestants of the loaded event hold each position.
#include "entry/frmShowEntryLogic.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QStringList>

#include <algorithm>

namespace {

// Fills two popups over the entries grid, one for the selected entry and one for the whole loaded
// event. Opening either shows its frame, empties its sheet and builds it anew; losing the focus
// hides it. The carry-over popup queries the database for copies of the entry and for entries with
// the same contestants, while the position popup counts the contestants already held by the loaded
// event. Headers are written before the checks, so a popup without an event shows headings alone.
enum CarryCol { CoEventName = 1, CoDraw = 2, CoEntryId = 3 };
enum PosCol { PosPosition = 1, PosCount = 2 };

constexpr Grid::Bgr kTitle = Grid::RGB(153, 204, 238);
constexpr int kParked = 9999;

void SetHeaders(Grid::SpreadSheet& sheet, const std::vector<std::pair<QString, double>>& columns)
{
    // Row 0 holds the headings and the list's length sets the number of columns. Sheet columns
    // count from 1 and the list from 0, hence the shift by one.
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(static_cast<int>(columns.size()));
    for (int col = 1; col <= sheet.MaxCols(); ++col) {
        sheet.SetText(col, 0, columns[size_t(col - 1)].first);
        sheet.SetColWidth(col, columns[size_t(col - 1)].second);
    }
}

int AddRow(Grid::SpreadSheet& sheet)
{
    // Rows exist once the maximum is raised, so callers add a row before writing to it. With three
    // rows present the new one is 4.
    const int row = sheet.MaxRows() + 1;
    sheet.SetMaxRows(row);
    return row;
}

void AddTitle(Grid::SpreadSheet& sheet, const QString& title)
{
    const int row = AddRow(sheet);
    sheet.SetText(CoEventName, row, title);
    // The same column and row at both ends make a block of one cell, so just the title is
    // coloured.
    sheet.SetBackColor({CoEventName, row, CoEventName, row}, kTitle);
}

void AddEntryRow(Grid::SpreadSheet& sheet, const QString& eventName, const QVariant& drawNumber, const QVariant& displayOrder)
{
    const int row = AddRow(sheet);
    sheet.SetText(CoEventName, row, eventName);
    // A copy parked at the end of its event's draw has no running number yet.
    const QString draw = Values::Text(drawNumber);
    // A draw number of 12 shows as 12, and 9999 shows as 0.
    sheet.SetText(CoDraw, row, Values::ToInt(drawNumber) == kParked ? QStringLiteral("0") : draw);
    sheet.SetText(CoEntryId, row, Values::Text(displayOrder));
}

} // namespace

void frmShowEntryLogic::OpenCarryOver()
{
    fields.fraCarryOverVisible = true;
    m_sheets.fpSpread12.SetMaxRows(0);
    ShowCarryOverInfo();
}

void frmShowEntryLogic::fpSpread12_LostFocus() { fields.fraCarryOverVisible = false; }

void frmShowEntryLogic::ShowCarryOverInfo()
{
    Grid::SpreadSheet& popup = m_sheets.fpSpread12;
    SetHeaders(popup, {{QStringLiteral("Event Name"), 21.12}, {QStringLiteral("Draw #"), 5}, {QStringLiteral("Entry Id"), 5}});
    clsEvent& e = Event();
    if (e.EventId < 1) return;
    // The active row of the first sheet decides the entry. When it stands for none, the popup
    // stays at its headings.
    const std::optional<RowEntry> r = AllRowEntry(m_sheets.fpSpread10.SheetAt(1).ActiveRow());
    if (!r) return;
    const clsEntry& entry = *r->entry;

    AddTitle(popup, QStringLiteral("Carry Overs from this entry"));
    // A copy names its source by entry id and event together, so both are matched within the show.
    Recordset copies = ModelSql::Query(
        QStringLiteral("select e.EventName, d.DrawNumber, d.DisplayOrder from EventDraw d inner join ShowEvents e "
                       "on e.RaceId = d.RaceId and e.EventId = d.EventId where d.RaceId = ? and d.CarryOver = ? "
                       "and d.CarryOverEvent = ? order by d.EventId, d.EventDrawId"),
        {e.ShowId, entry.EventDrawId, e.EventId});
    ModelSql::ForEachRow(copies, [&](Recordset& x) { AddEntryRow(popup, Values::Text(x.Value(0)), x.Value(1), x.Value(2)); });

    // An empty row parts the two lists, also when the first one found no copies.
    AddRow(popup);
    AddTitle(popup, QStringLiteral("All Events entered in this show"));
    const int n = e.EventNoOfContestants;
    if (n <= 0) return;
    QStringList marks;
    // The values follow the order of the question marks: show, slots per entry, one member id per
    // slot, and the required count last. With two slots that is show, 2, first id, second id, 2.
    QVariantList params{e.ShowId, n};
    for (int i = 0; i < n; ++i) {
        marks << QStringLiteral("?");
        params << r->entry->Contestants(i)->MemberId();
    }
    // The number of matching slots must equal n. For a team of two, an entry that shares one
    // contestant groups to 1 and is left out.
    params << n;
    // The entries of the show whose every slot holds one of these contestants.
    Recordset same = ModelSql::Query(
        QStringLiteral("select c.EventId, e.EventName, c.EventDrawId, d.DrawNumber, d.DisplayOrder from EventDrawContestants c "
                       "inner join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
                       "left join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
                       "where c.RaceId = ? and e.EventNoOfContestants = ? and c.MemberId in (")
            + marks.join(QStringLiteral(", "))
            + QStringLiteral(") group by c.RaceId, c.EventId, e.EventName, c.EventDrawId, d.DrawNumber, d.DisplayOrder "
                             "having count(*) = ? order by c.EventId, c.EventDrawId"),
        params);
    ModelSql::ForEachRow(same, [&](Recordset& x) {
        if (Values::ToInt(x.Value(2)) == entry.EventDrawId) return; // the selected entry itself
        AddEntryRow(popup, Values::Text(x.Value(1)), x.Value(3), x.Value(4));
    });
}

void frmShowEntryLogic::cmdPosCnt_Click()
{
    fields.fraPosCountVisible = true;
    m_sheets.fpSpread11.SetMaxRows(0);
    LoadPositionCount();
}

void frmShowEntryLogic::fpSpread11_LostFocus() { fields.fraPosCountVisible = false; }

void frmShowEntryLogic::LoadPositionCount()
{
    Grid::SpreadSheet& popup = m_sheets.fpSpread11;
    SetHeaders(popup, {{QStringLiteral("Position"), 12.5}, {QStringLiteral("#"), 4.25}});
    // Positions that differ only in case or surrounding blanks count as one, under the text met first.
    clsEvent& e = Event();
    if (e.EventId < 1) return;
    // The first item stands for the blank position and starts at 0, so its row is shown even when
    // every contestant has a position.
    std::vector<std::pair<QString, int>> positions{{QString(), 0}};
    // EntryCnt is the last index and not the number of entries: 4 means five entries, and -1 runs
    // no pass.
    for (int i = 0; i <= e.EntryCnt; ++i) {
        const auto entry = e.Entry(i);
        for (int k = 0; k < e.EventNoOfContestants; ++k) {
            const auto c = entry->Contestants(k);
            // An open slot holds no member and counts for no position, not even as unassigned.
            if (c->MemberId() <= 0) continue;
            const QString key = c->Description.trimmed().toUpper();
            // Both sides are trimmed and raised to capitals, so " Header" and "HEADER" add to one
            // count. A new position goes to the end, which keeps the rows in order of first
            // appearance.
            auto it = std::find_if(positions.begin(), positions.end(),
                                   [&](const auto& p) { return p.first.trimmed().toUpper() == key; });
            if (it != positions.end()) ++it->second;
            else positions.emplace_back(c->Description, 1);
        }
    }
    // The label for the blank position is put in here and not in the list, where its text must
    // stay empty to match blank descriptions.
    for (size_t i = 0; i < positions.size(); ++i) {
        const int row = AddRow(popup);
        popup.SetText(PosPosition, row, i == 0 ? QStringLiteral("Unassigned") : positions[i].first);
        popup.SetNumber(PosCount, row, positions[i].second);
    }
}
