// The setup page's event list: building it, loading an event into the tabs, creating, removing
// and moving events.
#include "setup/frmSetupLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadTypes.h"

namespace {

// Turns the stored stock requirement into the position of its entry in cbxStock. The match is
// exact and case-sensitive, and both the singular and plural spellings are accepted, so "Bull" and
// "Bulls" both give 2. Other text, including the "None" that cmdAdd_Click stores, gives 0. The
// numbers must stay in step with the order in which that list is filled.
int StockIndex(const QString& req)
{
    if (req == QLatin1String("Contestant Horse")) return 1;
    if (req == QLatin1String("Bull") || req == QLatin1String("Bulls")) return 2;
    if (req == QLatin1String("Bronc") || req == QLatin1String("Broncs")) return 3;
    return 0;
}

// The gos and averages filed under a first go.
std::vector<int> GosOf(qint64 showId, int eventId)
{
    // The event's own id is excluded, so a row that names itself as its first go is not returned
    // among its gos. Rows with the same EventOrder come in rowid order.
    Recordset rs = ModelSql::Query(QStringLiteral("select EventId from ShowEvents where RaceId = ? and EventGoId = ? and EventId <> ? "
                                                  "order by EventOrder, rowid"),
                                   {showId, eventId, eventId});
    std::vector<int> ids;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { ids.push_back(Values::ToInt(r.Value(0))); });
    return ids;
}

} // namespace

// Grid row r shows m_rows[r - 1]. Move turns the selected row into an index on that basis, so the
// two must be rebuilt together and in the same order.
void frmSetupLogic::BuildEventList(qint64 showId)
{
    m_rows = SetupEventList::Read(showId);
    // The carry-over choices are taken from m_rows, so this has to follow the read.
    FillCarryOverList();

    Grid::SpreadSheet& grid = m_sheets.fpSpread1;
    grid.SetMaxRows(0);
    grid.SetMaxRows(static_cast<int>(m_rows.size()));
    int r = 0;
    for (const auto& row : m_rows) {
        ++r;
        // The indent is added only to the cell text, while m_rows keeps the plain name. The id in
        // the tag is what fpSpread1_Click reads back to know which event to load.
        grid.SetText(ColName, r, row.IsGo() ? SetupEventList::GoIndent + row.name : row.name);
        grid.SetTag(ColName, r, row.eventId);
        grid.SetText(ColDate, r, row.date);
        grid.SetTag(ColDate, r, row.order);
        grid.SetText(ColEntries, r, QString::number(row.entries));
        grid.SetTag(ColEntries, r, row.IsGo() ? QStringLiteral("1") : QStringLiteral("0"));
        grid.SetText(ColFirstGo, r, row.IsGo() ? QString::number(row.firstGoId) : QString());
    }
}

// "None", then the show's first goes by their names as last written; an event is no source of its own.
void frmSetupLogic::FillCarryOverList()
{
    // The list depends on both m_rows and the loaded event, so it is refilled when either changes.
    // "None" carries the data value 0, and gos are left out.
    MultiChoice& list = fields.cbxCarryOverEvent;
    list.Clear();
    list.Add(QStringLiteral("None"), 0);
    for (const auto& row : m_rows)
        if (!row.IsGo() && row.eventId != m_oEvent->EventId) list.Add(row.name, row.eventId);
}

// Puts the page in its "no event" state. The fresh clsEvent must be in place first, because
// FillCarryOverList reads m_oEvent, and the boxes must no longer describe an event that has been
// dropped.
void frmSetupLogic::ForgetEvent()
{
    m_oEvent = std::make_unique<clsEvent>();
    FillCarryOverList();
    fields.lblEventId = QStringLiteral("0");
    fields.lblMaxDiv = QStringLiteral("1");
    for (Grid::SpreadSheet* grid : {&m_sheets.fpSpread3, &m_sheets.fpPositions, &m_sheets.fpSections, &m_sheets.fpPerfs})
        grid->SetMaxRows(0);
    ClearEventFields();
    fields.dtEventDate = Clock::Now().date();
    // Index 0 is valid only when the list has entries; an empty list takes -1, meaning no choice.
    // The same rule is used for the other lists here that have a default entry.
    fields.cbxStdFormat.index = fields.cbxStdFormat.Count() > 0 ? 0 : -1;
    fields.cbxFormat.index = -1;
    fields.cbxAssoc.index = fields.cbxAssoc.Count() > 0 ? 0 : -1;
    fields.cbxCategory.index = fields.cbxCategory.Count() > 0 ? 0 : -1;
    fields.cbxJudgeFormat.index = fields.cbxJudgeFormat.Count() > 0 ? 0 : -1;
    fields.mskEventEntriesCnt = fields.mskIndivCap = fields.txtDiscard = QStringLiteral("0");
    fields.optEntryDraw = fields.chkHandicaps = fields.chkEventReceipt = false;
    fields.cmdSetDivisionVisible = fields.divisionSelectVisible = false;
    fields.txtNoOfDivisions = QStringLiteral("1");
    fields.txtEventSponsor.clear();
    fields.txtEventName.clear();
    LoadGoSources(); // no event: empty sources, rules cleared
    LoadHandicaps();
}

// Resets boxes only: m_oEvent and the database are untouched. One contestant is the default,
// matching what cmdAdd_Click gives a new event.
void frmSetupLogic::ClearEventFields()
{
    fields.cbxEventsText.clear();
    fields.cbxEvents.index = -1;
    fields.cbxStock.index = fields.cbxStock.Count() > 0 ? 0 : -1;
    fields.mskCap = QStringLiteral("0");
    fields.mskNoOfJudges = QStringLiteral("0");
    fields.mskNoofContestants = QStringLiteral("1");
    fields.mskRakeAfter = QStringLiteral("0");
    fields.mskAmt = QStringLiteral("0");
}

// A format that is not in the list leaves the current choice as it is. The divisions button
// follows the text selected in the list afterwards, not the argument, so the list and the button
// agree.
void frmSetupLogic::SelectFormat(const QString& format)
{
    const int index = fields.cbxFormat.FindText(format, Qt::CaseInsensitive);
    if (index >= 0) fields.cbxFormat.index = index;
    fields.cmdSetDivisionVisible = fields.cbxFormat.Text() == QLatin1String("Divisional");
}

void frmSetupLogic::fpSpread1_Click(int /*col*/, int row)
{
    m_bLoading = true;
    if (m_rows.empty()) return;
    // The id comes from the cell's tag and is used only once the row has been checked against
    // m_rows as well, since row 0 is the header.
    const int eventId = static_cast<int>(m_sheets.fpSpread1.TagValue(ColName, row));
    if (row < 1 || row > static_cast<int>(m_rows.size()) || eventId < 1) {
        // The header row names no event: none is loaded, so nothing can be written to "event 0".
        ForgetEvent();
        m_bLoading = false;
        return;
    }
    LoadEvent(eventId);
    m_bLoading = false;
}

// Replaces the loaded event and fills the tabs from it. The previous clsEvent is destroyed here,
// so a reference taken from Event() before this call must not be used after it. ShowId and EventId
// have to be set before GetEvent, which uses them to find the event.
void frmSetupLogic::LoadEvent(int eventId)
{
    const qint64 showId = fields.cbxRace.Data();
    // Each load ticks Entry ID order again. CopyEvent lets that order win over the other two, so
    // it must be unticked before one of them takes effect.
    fields.chkEntryOrder = true;
    m_oEvent = std::make_unique<clsEvent>();
    clsEvent& e = *m_oEvent;
    e.ShowId = showId;
    e.EventId = eventId;
    e.GetEvent();
    e.LoadSectionsWOEntry();
    FillSectionGrid();
    // Perfs are kept under the first go. A go with EventId 15 and EventGoId 12 loads the perfs of
    // event 12, while a first go, whose EventGoId is 0, loads its own. This must be set before the
    // perfs are loaded.
    e.PerfEventId = e.EventGoId != 0 ? e.EventGoId : e.EventId;
    e.LoadPerfsWOEntry();
    FillPerfGrid();

    // Suggests a name for the Duplicate tab; cmdCopy_Click builds the same name when the box is
    // left blank.
    fields.txtEventName = QStringLiteral("Copy of ") + e.EventName;
    fields.lblRaceId = QString::number(showId);
    fields.lblEventId = QString::number(e.EventId);
    fields.cbxEventsText = e.EventName;
    fields.cbxEvents.index = fields.cbxEvents.FindText(e.EventName, Qt::CaseSensitive);
    fields.txtNoOfDivisions = QStringLiteral("1");
    // A payout table that cannot be read is reported, but the remaining tabs are still filled.
    ScreenErrors::Report(FillPayouts());
    fields.txtEventSponsor = e.EventSponsor;
    const QDate date = StoredEventDate();
    if (date.isValid()) fields.dtEventDate = date;
    fields.cbxStock.index = StockIndex(e.EventStockReq);

    fields.lblMaxDiv = QStringLiteral("1");
    // The stored format may be in any letter case, so the list entry is chosen by its fixed
    // spelling. The highest division is DivisionCount + 1: a DivisionCount of 2 shows 3. Other
    // formats keep the 1 set above.
    fields.divisionSelectVisible = EventFormat::IsDivisionsAnyCase(e.EventFormat);
    if (fields.divisionSelectVisible) {
        fields.lblMaxDiv = QString::number(e.DivisionCount + 1);
        SelectFormat(QStringLiteral("Divisional"));
    } else {
        SelectFormat(e.EventFormat);
    }

    fields.mskAmt = Values::NumberText(e.EventAmt);
    fields.mskNoofContestants = QString::number(e.EventNoOfContestants);
    fields.mskRakeAfter = QString::number(e.EventRakeAfter);
    fields.mskCap = Values::NumberText(e.EventCap);
    fields.mskNoOfJudges = QString::number(e.EventNoOfJudge);
    fields.mskEventEntriesCnt = QString::number(e.EventEntriesCnt);
    fields.mskIndivCap = Values::NumberText(e.EventIndivCap);
    fields.txtDiscard = QString::number(e.EventJudgeDiscard());

    // A class that is not among the configured ones joins the list, so it shows.
    int category = fields.cbxCategory.FindText(e.EventCategory, Qt::CaseInsensitive);
    if (category < 0 && !e.EventCategory.isEmpty()) {
        fields.cbxCategory.Add(e.EventCategory);
        category = fields.cbxCategory.Count() - 1;
    }
    // An event with an empty category that matches no entry leaves the index negative, so no
    // category is shown as chosen.
    fields.cbxCategory.index = category;
    const int assoc = fields.cbxAssoc.FindData(e.EventAssocId);
    // An unlisted association shows the first entry, and -1 is used only when the list is empty.
    fields.cbxAssoc.index = assoc >= 0 ? assoc : (fields.cbxAssoc.Count() > 0 ? 0 : -1);
    fields.cbxJudgeFormat.index = e.EventJudgeFormat != 0 ? 1 : 0;

    FillPositions();
    fields.chkHandicaps = e.EventHandicaps;
    fields.optEntryDraw = e.EventEntryDraw;
    ShowCarryOverSources();
    const int std = fields.cbxStdFormat.FindText(e.EventType, Qt::CaseInsensitive);
    fields.cbxStdFormat.index = std >= 0 ? std : 0;
    LoadGoSources();
    LoadHandicaps();
    fields.chkEventReceipt = e.EventReceipt;
}

void frmSetupLogic::FillPositions()
{
    Grid::SpreadSheet& grid = m_sheets.fpPositions;
    grid.SetMaxRows(0);
    Recordset rs = ModelSql::Query(QStringLiteral("select Description, Amount from EventRoles where RaceId = ? and EventId = ? order by rowid"),
                                   {m_oEvent->ShowId, m_oEvent->EventId});
    grid.SetMaxRows(rs.RecordCount());
    grid.SetCellType(Grid::Block::Col(2), Grid::CellType::Currency());
    int row = 0;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        ++row;
        grid.SetText(1, row, Values::Text(r.Value(0)));
        grid.SetTag(1, row, m_oEvent->EventId);
        grid.SetNumber(2, row, Values::Val(r.Value(1)));
    });
}

// Ticks the stored carry-over sources of the loaded event. Several entries can be ticked, and
// index ends on the last one found: stored sources 7 and 9 tick both and leave index at 9. A
// stored id with no entry in the list is skipped.
void frmSetupLogic::ShowCarryOverSources()
{
    FillCarryOverList();
    MultiChoice& list = fields.cbxCarryOverEvent;
    Recordset rs = ModelSql::Query(QStringLiteral("select carryovereventid from showeventcarryover where eventid = ? and raceid = ? "
                                                  "order by rowid"),
                                   {m_oEvent->EventId, m_oEvent->ShowId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const int index = list.FindData(Values::ToLong(r.Value(0)));
        if (index < 0) return;
        list.selected[static_cast<size_t>(index)] = true;
        list.index = index;
    });
}

// --- creating, removing, moving ---

ActionResult frmSetupLogic::cmdAdd_Click()
{
    if (RaceId() < 1) return ActionResult::Declined();
    clsEvent e;
    e.ShowId = RaceId();
    e.EventName = QStringLiteral("New");
    e.EventFormat = QStringLiteral("Time");
    e.EventStockReq = QStringLiteral("None");
    e.EventNoOfContestants = 1;
    e.EventReceipt = true;
    // The event and its first section are created in one transaction. SectionCreate returning 0
    // counts as failure, so no event is left without a section.
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] { return e.CreateEvent() && e.SectionCreate() != 0; });
    if (!ScreenErrors::Report(result)) return result;
    // CreateEvent has filled in e.EventId by now, and passing it makes the new event the loaded
    // one.
    ChooseShow(fields.cbxRace.index, e.EventId); // the new event is the last row
    return result;
}

// All questions are asked before the transaction opens, so it is never held open waiting for an
// answer. Declining at any of them writes nothing.
ActionResult frmSetupLogic::cmdRemove_Click()
{
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    if (Ask::MsgBox(QStringLiteral("You are about to remove the selected event.  Are you sure?"), Ask::Buttons::YesNo,
                    QStringLiteral("Remove Event"))
        != Ask::Answer::Yes)
        return ActionResult::Declined();
    clsEvent& e = *m_oEvent;
    // Counted in the database because LoadEvent does not load the entries. A count query returns
    // one row even when there are no entries, so its value is read directly.
    const int entries = Values::ToInt(ModelSql::Query(QStringLiteral("select count(*) from EventDraw where RaceId = ? and EventId = ?"),
                                                      {e.ShowId, e.EventId})
                                          .Value(0));
    if (entries > 0
        && Ask::MsgBox(QStringLiteral("This event has %1 entries.  Are you still sure?").arg(entries), Ask::Buttons::YesNo,
                       QStringLiteral("Info"))
               != Ask::Answer::Yes)
        return ActionResult::Declined();
    // A first go's gos and averages would be left unlisted and unreachable: they go with it.
    const std::vector<int> gos = e.EventGoId == 0 ? GosOf(e.ShowId, e.EventId) : std::vector<int>{};
    if (!gos.empty()
        && Ask::MsgBox(QStringLiteral("This event has %1 gos and averages, which will be removed with it.  Are you still sure?")
                           .arg(gos.size()),
                       Ask::Buttons::YesNo, QStringLiteral("Info"))
               != Ask::Answer::Yes)
        return ActionResult::Declined();

    // The gos go first and the first go last, all in one transaction. If any removal fails, the
    // function returns false and none of them is kept.
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        for (int id : gos) {
            clsEvent go;
            go.ShowId = e.ShowId;
            go.EventId = id;
            if (!go.RemoveEvent()) return false;
        }
        return e.RemoveEvent();
    });
    if (!ScreenErrors::Report(result)) return result;
    cbxRace_Click(fields.cbxRace.index);
    return result;
}

ActionResult frmSetupLogic::cmdUp_Click() { return Move(SetupEventList::Direction::Up); }

ActionResult frmSetupLogic::cmdDn_Click() { return Move(SetupEventList::Direction::Down); }

// Moves the selected event by exchanging EventOrder with the partner that MovePartner picks. If
// the event has order 3 and its partner 4, they are stored as 4 and 3. A negative partner means
// there is nowhere to move.
ActionResult frmSetupLogic::Move(SetupEventList::Direction direction)
{
    // Cleared first, so a declined or failed move leaves no earlier event id waiting to be
    // selected.
    m_iSelectEventId = 0;
    if (!EventLoaded()) return ActionResult::Declined();
    const int p = m_sheets.fpSpread1.SelectedRow() - 1;
    const int partner = SetupEventList::MovePartner(m_rows, p, direction);
    if (partner < 0) return ActionResult::Declined();
    const auto& a = m_rows[static_cast<size_t>(p)];
    const auto& b = m_rows[static_cast<size_t>(partner)];
    const QString sql = QStringLiteral("update ShowEvents set EventOrder = ? where RaceId = ? and EventId = ?");
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        // Both updates use the orders held in m_rows, so neither depends on what the other has
        // just written. They must succeed together, or two events would share one order.
        return ModelSql::Write(sql, {b.order, RaceId(), a.eventId}) && ModelSql::Write(sql, {a.order, RaceId(), b.eventId});
    });
    if (!ScreenErrors::Report(result)) return result;
    // Must be set before the rebuild, both so that the moved event is selected again and because a
    // and b refer into m_rows, which the rebuild replaces.
    m_iSelectEventId = a.eventId;
    cbxRace_Click(fields.cbxRace.index);
    return result;
}
