// The Gos tab: the go sources of the loaded event, further gos and averages of its first go.
#include "setup/frmSetupLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "model/Codes.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

namespace {

// Shows which gos can feed the loaded event, stores the user's ticks, and creates further gos and
// averages from the first go. LoadGoSources fills the grid with event ids as row tags and puts the
// first go's id into lblSrcEventId; fpGos_ButtonClicked reads the tags and CreateGos reads the
// label, so both depend on it having run. An event belongs to a first go through its EventGoId,
// where 0 marks an event that is itself the first. Ticks are ignored while m_bLoading is set.
const QString kSourceIndent = QStringLiteral("    ");
// The most gos or averages accepted in a single request.
constexpr int kMaxCount = 32767;

// The found flag tells a missing event from one whose name is empty, as both return an empty text.
QString EventName(qint64 showId, int eventId, bool* found = nullptr)
{
    if (found) *found = false;
    if (showId < 1 || eventId < 1) return QString(); // no event: nothing to read
    Recordset rs = ModelSql::Query(QStringLiteral("select EventName from ShowEvents where RaceId = ? and EventId = ? order by rowid"),
                                   {showId, eventId});
    if (found) *found = !rs.Bof() && !rs.Eof();
    return (rs.Bof() || rs.Eof()) ? QString() : Values::Text(rs.Value(0));
}

// One link is a row in each of these; the columns name the show, the fed event and the source.
struct LinkTable {
    // All three statements of a table take the same values in the same order, so Link can build
    // one key and use it for each.
    const char* insert;
    const char* count;
    const char* remove;
};
const LinkTable kLinkTables[] = {
    {"insert into GoEventsSelected (RaceId, EventId, EventGoId) values (?, ?, ?)",
     "select count(*) from GoEventsSelected where RaceId = ? and EventId = ? and EventGoId = ?",
     "delete from GoEventsSelected where RaceId = ? and EventId = ? and EventGoId = ?"},
    {"insert into ShowEventsGo (RaceId, EventId, GoEventId) values (?, ?, ?)",
     "select count(*) from ShowEventsGo where RaceId = ? and EventId = ? and GoEventId = ?",
     "delete from ShowEventsGo where RaceId = ? and EventId = ? and GoEventId = ?"},
    {"insert into GoEvents (RaceId, EventId, SrcRaceId, SrcEventId) values (?, ?, ?, ?)",
     "select count(*) from GoEvents where RaceId = ? and EventId = ? and SrcRaceId = ? and SrcEventId = ?",
     "delete from GoEvents where RaceId = ? and EventId = ? and SrcRaceId = ? and SrcEventId = ?"},
};

// Adds or removes the link in all the tables and stops at the first failure. It opens no
// transaction of its own; the caller supplies one, so that the tables are changed together.
bool Link(qint64 show, int fed, int source, bool linked)
{
    for (const LinkTable& t : kLinkTables) {
        // GoEvents also names the show of the source, so its key has four values. For show 12, fed
        // event 5 and source 3 it is 12, 5, 12, 3, while the other tables take 12, 5, 3.
        const bool byName = QLatin1String(t.insert).contains(QLatin1String("SrcRaceId"));
        const QVariantList key = byName ? QVariantList{show, fed, show, source} : QVariantList{show, fed, source};
        if (!linked) {
            if (!ModelSql::Write(QLatin1String(t.remove), key)) return false;
            continue;
        }
        Recordset rs = ModelSql::Query(QLatin1String(t.count), key);
        if (rs.Bof() || rs.Eof()) return false; // the check did not run
        // Inserted only when the count is 0, so linking twice does not leave a second row.
        if (Values::ToInt(rs.Value(0)) == 0 && !ModelSql::Write(QLatin1String(t.insert), key)) return false;
    }
    return true;
}

// The highest number among the first go's gos (or averages) named `prefix` and a number; a name
// that is the prefix alone counts as 1. With none, 1, so that numbering goes on from 2.
int HighestNumber(qint64 show, int firstGo, bool averages, const QString& prefix)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select EventName from ShowEvents where RaceId = ? and EventGoId = ? and EventAverage = ? "
                                                  "and EventId <> ?"),
                                   {show, firstGo, averages ? 1 : 0, firstGo});
    // The first go is itself number 1, so further gos start at 2; averages have no such forerunner
    // and start at 1.
    int highest = averages ? 0 : 1;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const QString name = Values::Text(r.Value(0));
        if (!name.startsWith(prefix, Qt::CaseInsensitive)) return;
        // With the prefix "Open Go ", the name "Open Go 3" leaves 3, while "Open Go Final" leaves
        // no number and is passed over.
        const QString rest = name.mid(prefix.size()).trimmed();
        bool ok = rest.isEmpty();
        const int n = ok ? 1 : rest.toInt(&ok);
        if (ok && n > 0) highest = std::max(highest, n);
    });
    return highest;
}

// A clone starts with the first go's own rules for advancing, so each of these is set explicitly,
// including those that are off.
void SetGoRules(clsEvent& e)
{
    e.EventNextAll = true;
    e.EventNextAutoAdv = false;
    e.EventNextDrawOrder = NextRandom;
    e.EventNextNT = false;
    e.EventNextNum = 0;
    e.EventNextOK = true;
    e.EventNextTopN = e.EventNextTopPer = false;
    e.EventNextValid = true;
    e.EventNextValidEach = false;
}

} // namespace

// Needs a loaded event, as m_oEvent is used unchecked. For a further go or an average it lists the
// first go and its other gos as sources; for a first go the grid stays empty and the rules are
// disabled.
void frmSetupLogic::LoadGoSources()
{
    clsEvent& e = *m_oEvent;
    Grid::SpreadSheet& grid = m_sheets.fpGos;
    // The rows below are appended, so without this a second call would list each source twice.
    grid.SetMaxRows(0);
    grid.SetLock(Grid::Block::Col(ColGoName), true);
    int firstGo = e.EventId;
    if (e.EventGoId != 0) {
        firstGo = e.EventGoId;
        fields.goRulesEnabled = true;
        fields.lblGoEvent = e.EventName;
        auto addRow = [&](const QString& text, int id) {
            const int row = grid.MaxRows() + 1;
            grid.SetMaxRows(row);
            grid.SetText(ColGoName, row, text);
            // The tag carries the event id, by which the ticks below and fpGos_ButtonClicked
            // identify the source; the shown name is not used for that.
            grid.SetTag(ColGoName, row, id);
        };
        bool found = false;
        const QString firstName = EventName(e.ShowId, firstGo, &found);
        if (found) addRow(firstName, firstGo);
        // The shown event is not offered: no event feeds itself.
        Recordset rs = ModelSql::Query(QStringLiteral("select EventName, EventId from ShowEvents where RaceId = ? and EventGoId = ? "
                                                      "and EventAverage = 0 and EventId <> ? order by EventOrder, rowid"),
                                       {e.ShowId, firstGo, e.EventId});
        ModelSql::ForEachRow(rs, [&](Recordset& r) { addRow(kSourceIndent + Values::Text(r.Value(0)), Values::ToInt(r.Value(1))); });
        Recordset ticked = ModelSql::Query(QStringLiteral("select EventGoId from GoEventsSelected where RaceId = ? and EventId = ? "
                                                          "order by rowid"),
                                           {e.ShowId, e.EventId});
        ModelSql::ForEachRow(ticked, [&](Recordset& r) {
            // The rows must exist before the ticks are read, since each one is found by its tag. A
            // stored source without a row is skipped.
            const int row = grid.FindRowByTag(ColGoName, Values::ToInt(r.Value(0)));
            if (row > 0) grid.SetText(ColGoTick, row, QStringLiteral("1"));
        });
    } else {
        fields.goRulesEnabled = false;
        fields.lblGoEvent = QStringLiteral("None");
    }
    ShowNextRules();
    // More than a display: CreateGos reads the first go's id back from this label.
    fields.lblSrcEventId = QString::number(firstGo);
    bool found = false;
    const QString firstName = EventName(e.ShowId, firstGo, &found);
    if (found) fields.lblFirstGo = firstName;
}

// Stores or removes the link between the clicked source and the loaded event, according to the
// tick the grid now shows.
ActionResult frmSetupLogic::fpGos_ButtonClicked(int /*col*/, int row, int /*state*/)
{
    // Loading ticks the stored sources; those ticks are not the user's.
    if (m_bLoading || !EventLoaded()) return ActionResult::Declined();
    Grid::SpreadSheet& grid = m_sheets.fpGos;
    if (row < 1 || row > grid.MaxRows()) return ActionResult::Declined();
    const int source = static_cast<int>(Values::Val(grid.Tag(ColGoName, row).trimmed()));
    const clsEvent& e = *m_oEvent;
    // A row without a usable id is declined, and so is the event itself, which would otherwise
    // become its own source.
    if (source < 1 || source == e.EventId) return ActionResult::Declined();
    const bool ticked = grid.IsChecked(ColGoTick, row);
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] { return Link(e.ShowId, e.EventId, source, ticked); });
    // The grid has already changed by the time the write fails, so the tick is turned back to
    // match what is stored.
    if (!ScreenErrors::Report(result)) grid.SetText(ColGoTick, row, ticked ? QStringLiteral("0") : QStringLiteral("1"));
    return result;
}

ActionResult frmSetupLogic::cmdCreateGo_Click() { return CreateGos(false); }

ActionResult frmSetupLogic::cmdAverages_Click() { return CreateGos(true); }

ActionResult frmSetupLogic::CreateGos(bool averages)
{
    if (!EventLoaded()) return ActionResult::Declined();
    // A count: none below 0 (0 makes none).
    const std::optional<int> count = Values::CheckedInt(averages ? fields.txtAverages : fields.txtGoCnt, 0, kMaxCount);
    // Without a valid count the 0 is never used, because the check below returns first; a typed 0
    // passes that check and creates nothing.
    const int n = count.value_or(0);
    if (!count) {
        const QString why = averages ? QStringLiteral("Enter the number of averages to create.")
                                     : QStringLiteral("Enter the number of gos to create.");
        Ask::MsgBox(why, Ask::Buttons::OK, QStringLiteral("Info"));
        return ActionResult::Failed(why);
    }

    // The copies are made from the first go even when a further go is on the screen, so they all
    // belong to the same first go.
    clsEvent first;
    first.ShowId = m_oEvent->ShowId;
    first.EventId = Values::ToInt(fields.lblSrcEventId);
    bool found = false;
    EventName(first.ShowId, first.EventId, &found);
    // The first go must still exist in the show before it is read and cloned.
    if (first.EventId < 1 || !found) return ActionResult::Declined();
    first.GetEvent();

    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        const QString prefix = first.EventName + (averages ? QStringLiteral(" Avg ") : QStringLiteral(" Go "));
        const int highest = HighestNumber(first.ShowId, first.EventId, averages, prefix);
        // Numbering continues after the highest one found: with gos up to 3 and a count of 2, it
        // creates 4 and 5. Gaps further down are not filled.
        for (int k = highest + 1; k <= highest + n; ++k) {
            const auto e = first.Clone();
            e->ShowId = first.ShowId;
            e->EventGoId = first.EventId;
            // The first average's name is the prefix alone, ending in its blank.
            e->EventName = averages && k == 1 ? prefix : prefix + QString::number(k);
            // Must follow Clone, whose copied rules it replaces, and precede CreateEvent, which
            // stores the event.
            SetGoRules(*e);
            if (averages) {
                e->EventAverage = true;
            } else {
                e->EventLocked = true;
                // Stock is carried on to the next go unless the first go's requirement is None.
                e->EventNextStock = first.EventStockReq != QLatin1String("None");
                e->EventNextPosition = e->EventNextTeam = true;
                e->EventNextHandicap = false;
            }
            if (!e->CreateEvent()) return false;
            // Comes after CreateEvent, so the go exists before its section does. A result of 0
            // counts as a failure and ends the whole batch; averages get no section here.
            if (!averages && e->SectionCreate() == 0) return false;
        }
        return true;
    });
    // On failure the list and the selection stay as they were.
    if (!ScreenErrors::Report(result)) return result;
    // The list is rebuilt with the shown event still selected.
    ChooseShow(fields.cbxRace.index, m_oEvent->EventId);
    return result;
}
