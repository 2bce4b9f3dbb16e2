// The screen's frame: opening, the shortcut keys and the basic entry panel set for the loaded event.
#include "entry/frmShowEntryLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <algorithm>

namespace {

constexpr double kLineHeight = 13;

void FillList(Choice& list, Recordset rs)
{
    ModelSql::ForEachRow(rs, [&](Recordset& r) { list.Add(Values::Text(r.Value(0)), Values::ToLong(r.Value(1))); });
}

// The entry amount as a currency value shared by n contestants, unrounded ("33.3333333333333").
QString PerContestantFee(double eventAmt, int n)
{
    if (n < 1) return QStringLiteral("0");
    const double currency = static_cast<double>(Values::RoundHalfEven(eventAmt * 10000.0)) / 10000.0;
    return Values::NumberText(currency / n);
}

// The grid grows with its lines; with none it keeps its height.
int LinesHeight(int lines)
{
    if (lines < 1) return 0;
    return lines == 1 ? 1100 : lines == 2 ? 1400 : 1700;
}

} // namespace

void frmShowEntryLogic::Form_Load()
{
    Grid::SpreadSheet& events = m_sheets.fpSpread9;
    events.SetMaxCols(3);
    events.SetText(ColEventName, 0, QStringLiteral("Name"));
    events.SetText(ColEventEntries, 0, QStringLiteral("# of Entries"));
    events.SetColWidth(ColEventName, 22);
    events.SetColWidth(ColEventEntries, 5.12);
    events.SetColWidth(ColEventParent, 4.75);
    events.SetLock(Grid::Block::All(), true); // a list to pick from: typing on it changes no event
    events.SetMaxRows(0);
    SetupLineGrid();
    // The popups answer a question: typing on them changes nothing.
    for (Grid::SpreadSheet* popup : {&m_sheets.fpSpread11, &m_sheets.fpSpread12}) popup->SetLock(Grid::Block::All(), true);

    fields.cbxRace.Clear();
    FillList(fields.cbxRace, Module1::ExecSql(QStringLiteral("select RaceName, RaceId from Shows order by rowid")));

    ResetCarryOverStrip(QStringLiteral("No CarryOver"));
    m_bSyncHorse = false;

    fields.cbxTeam.Clear();
    fields.cbxTeam.Add(QStringLiteral("None"), 0);
    FillList(fields.cbxTeam, Module1::ExecSql(QStringLiteral("select TeamName, TeamId from Teams order by rowid")));
    m_bSkipPickerClick = true;
    fields.cbxTeam.index = 0;
    m_bSkipPickerClick = false;

    if (fields.cbxRace.Count() > 0) {
        const qint64 lastShow = Module1::GetLastShow();
        if (lastShow > 0) {
            const int at = fields.cbxRace.FindData(lastShow);
            fields.cbxRace.index = at >= 0 ? at : 0;
            cbxRace_Click();
        }
    }

    // After the show is preselected: the list counts the stalls free in it.
    if (m_host.LoadStallBuildings) m_host.LoadStallBuildings();
    LoadMembers();
    m_sheets.fpSpread8.SetColHidden(ColLineMaxEntry, true);
}

void frmShowEntryLogic::ResetCarryOverStrip(const QString& eventText)
{
    fields.lblCEvent = eventText;
    fields.lblCName.clear();
    fields.lblCStock.clear();
    fields.lblCEntry.clear();
    fields.lblCEventId = QStringLiteral("0");
    fields.lblCEventDrawId = QStringLiteral("0");
}

frmShowEntryLogic::Shortcut frmShowEntryLogic::ShortcutFor(int key, Qt::KeyboardModifiers modifiers)
{
    if (!modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::ShiftModifier) || modifiers.testFlag(Qt::AltModifier))
        return Shortcut::None;
    switch (key) {
    case Qt::Key_E: return Shortcut::AddEntry;
    case Qt::Key_U: return Shortcut::Update;
    case Qt::Key_R: return Shortcut::Remove;
    case Qt::Key_P: return Shortcut::PrintList;
    default: return Shortcut::None;
    }
}

void frmShowEntryLogic::SetupEntryPanel()
{
    const clsEvent& ev = Event();
    const int n = std::max(0, ev.EventNoOfContestants);
    fields.lblNoOfContest = QString::number(ev.EventNoOfContestants);
    fields.lblCap = Values::NumberText(ev.EventCap);
    fields.lblAssocId = QString::number(ev.EventAssocId);
    fields.txtRopingRatingCap = Values::NumberText(ev.EventIndivCap);
    fields.txtRopingMaxEntries = QString::number(ev.EventEntriesCnt);

    const QString fee = PerContestantFee(ev.EventAmt, ev.EventNoOfContestants);
    fields.mskAmt1 = fee;
    fields.lblAmt = fee;

    // Lines that stay keep what they hold, so a line entered for one event carries to the next.
    Grid::SpreadSheet& lines = m_sheets.fpSpread8;
    if (lines.MaxRows() > n)
        lines.DeleteRows(n + 1, lines.MaxRows() - n);
    else if (lines.MaxRows() < n)
        lines.SetMaxRows(n);
    for (int row = 1; row <= n; ++row) {
        lines.SetNumber(ColLineIRCap, row, ev.EventIndivCap);
        lines.SetText(ColLineAmount, row, fee);
        lines.SetNumber(ColLineMaxEntries, row, ev.EventEntriesCnt);
        lines.SetRowHeight(row, kLineHeight);
    }
    const bool roping = n > 1 && ev.EventType.toUpper() == QLatin1String("ROPING");
    lines.SetText(ColLinePosition, 1, roping ? QStringLiteral("Header") : QString());
    lines.SetText(ColLinePosition, 2, roping ? QStringLiteral("Heeler") : QString());

    if (const int height = LinesHeight(n)) fields.fpSpread8Height = height;
    fields.cmdAddVisible = n > 0;
}
