// The setup page's event settings: the boxes of the General, Judging and Sponsor tabs, each written
// to the loaded event's row when it loses the focus, and only when it changed.
#include "setup/frmSetupLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadTypes.h"

#include <cmath>
#include <set>

namespace {

// Stores the event's settings one box at a time as the user leaves them. A typical handler
// compares its box with Event(), passes the value and the outcome to WriteGeneral, and copies the
// value into the event after success; number boxes go through WriteNumberBox first, which checks
// the range and puts the stored number back if the entry is refused. WriteGeneral in turn runs
// WriteEventColumn in a transaction. The entry fee, the association and the carry-over sources
// open their own transactions, because they also change or replace rows in other tables.
std::set<qint64> StoredCarryOverSources(qint64 showId, int eventId)
{
    std::set<qint64> ids;
    Recordset rs = ModelSql::Query(QStringLiteral("select carryovereventid from showeventcarryover where raceid = ? and eventid = ?"),
                                   {showId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { ids.insert(Values::ToLong(r.Value(0))); });
    return ids;
}

} // namespace

// Needs a loaded event, since m_oEvent is used unchecked; the callers test EventLoaded() first and
// run this inside a transaction. The column goes into the statement as text because a placeholder
// can stand for a value but not for a column name.
bool frmSetupLogic::WriteEventColumn(const char* column, const QVariant& value)
{
    // The column is one of this file's fixed names; the value is bound.
    return ModelSql::Write(QStringLiteral("update ShowEvents set %1 = ? where RaceId = ? and EventId = ?").arg(QLatin1String(column)),
                           {value, m_oEvent->ShowId, m_oEvent->EventId});
}

// Writes one column if the caller found a change. The test for an event comes before the test for
// a change, because callers pass false for changed when none is loaded and the prompt would
// otherwise never appear. The event in memory is left to the caller, who must update it on success
// or the same value would be written again.
ActionResult frmSetupLogic::WriteGeneral(const char* column, const QVariant& value, bool changed, bool promptWhenNone)
{
    if (!EventLoaded()) {
        if (promptWhenNone) NoEventSelected();
        return ActionResult::Declined();
    }
    if (!changed) return ActionResult::Declined();
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] { return WriteEventColumn(column, value); });
    ScreenErrors::Report(result);
    return result;
}

// Takes the box's text as a number from min to max, both included, and stores it if it differs
// from loaded. With limits 0 and 9 and a stored 3, typing 12 puts 3 back in the box and declines.
// The variable behind written is set only for an accepted number.
ActionResult frmSetupLogic::WriteNumberBox(QString& box, const char* column, double min, double max, bool whole, double loaded,
                                           double* written)
{
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    bool ok = false;
    const QString text = box.trimmed();
    const std::optional<int> number = whole ? Values::CheckedInt(text, static_cast<qint64>(min), static_cast<qint64>(max)) : std::nullopt;
    // The 0 for a missing whole number is a filler; the next line sets ok to false in that case,
    // and ok decides.
    const double value = whole ? number.value_or(0) : Grid::ParseNumber(text, &ok);
    if (whole) ok = number.has_value();
    // NaN would pass both range comparisons, as each is false for it, so finiteness is tested
    // separately.
    if (!ok || text.isEmpty() || !std::isfinite(value) || value < min || value > max) {
        box = Values::NumberText(loaded); // not a number of the box's range: the stored one again
        return ActionResult::Declined();
    }
    *written = value;
    // Numbers are compared, not texts, so typing 50.0 over a stored 50 writes nothing.
    return WriteGeneral(column, value, value != loaded);
}

// A new name has to reach several places: the stored row, the event in memory, the event list and
// its rows in m_rows, and the Gos tab. The last ones follow only after a successful write.
ActionResult frmSetupLogic::cbxEvents_LostFocus()
{
    const QString name = fields.cbxEventsText.trimmed();
    // An empty name is refused and the stored one returns to the box.
    if (EventLoaded() && name.isEmpty()) {
        Ask::MsgBox(QStringLiteral("An event must have a name."), Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
        fields.cbxEventsText = Event().EventName;
        return ActionResult::Declined();
    }
    const ActionResult result = WriteGeneral("EventName", name, EventLoaded() && name != Event().EventName);
    if (!result) return result;
    Event().EventName = name;
    const int row = m_sheets.fpSpread1.FindRowByTag(ColName, Event().EventId);
    // A row whose ColEntries tag is 1 shows its name indented. The indent belongs to the grid
    // alone; the database and m_rows hold the bare name.
    if (row > 0) m_sheets.fpSpread1.SetText(ColName, row, m_sheets.fpSpread1.Tag(ColEntries, row) == QLatin1String("1") ? SetupEventList::GoIndent + name : name);
    for (auto& r : m_rows)
        if (r.eventId == Event().EventId) r.name = name;
    // The Gos tab names the event and its first go.
    m_bLoading = true;
    // Ticks set while m_bLoading is true are ignored by fpGos_ButtonClicked, so reloading the
    // sources does not write them back as if the user had clicked.
    LoadGoSources();
    m_bLoading = false;
    return result;
}

// Stores the date in ISO form and shows it in the list in the short form. An invalid date is
// replaced by the stored one, if that can be read.
ActionResult frmSetupLogic::dtEventDate_LostFocus()
{
    const QDate date = fields.dtEventDate;
    const QDate stored = StoredEventDate();
    if (!date.isValid()) {
        if (stored.isValid()) fields.dtEventDate = stored;
        return ActionResult::Declined();
    }
    // Dates are compared rather than texts: a stored 3/5/2020 equals 2020-03-05 in the box, so the
    // row is not rewritten merely to change its form.
    const ActionResult result = WriteGeneral("EventDate", Values::IsoDate(date), EventLoaded() && date != stored);
    if (!result) return result;
    Event().EventDate = Values::IsoDate(date);
    const QString shown = Values::ShortDate(date);
    const int row = m_sheets.fpSpread1.FindRowByTag(ColName, Event().EventId);
    if (row > 0) m_sheets.fpSpread1.SetText(ColDate, row, shown);
    for (auto& r : m_rows)
        if (r.eventId == Event().EventId) r.date = shown;
    return result;
}

void frmSetupLogic::dtEventDate_Refused(const QString& typed)
{
    RefuseDate(typed);
    // If the stored text is no date either, the box is left as it is.
    const QDate stored = StoredEventDate();
    if (stored.isValid()) fields.dtEventDate = stored;
}

// Accepts both forms the column may hold: ISO first, then month/day/year, so 5/12/2021 is read as
// May 12. Text in neither form gives an invalid date, which callers must test for.
QDate frmSetupLogic::StoredEventDate() const
{
    const QString& text = m_oEvent->EventDate;
    const QDate iso = Values::DateOfIso(text);
    return iso.isValid() ? iso : QDate::fromString(text, QStringLiteral("M/d/yyyy"));
}

ActionResult frmSetupLogic::mskCap_LostFocus()
{
    double v = 0;
    const ActionResult result = WriteNumberBox(fields.mskCap, "EventCap", 0, 9000000000.0, false, Event().EventCap, &v);
    // v is still 0 after a refused entry, so copying it without this test would wipe the cap in
    // memory.
    if (result) Event().EventCap = v;
    return result;
}

ActionResult frmSetupLogic::mskEventEntriesCnt_LostFocus()
{
    double v = 0;
    const ActionResult result = WriteNumberBox(fields.mskEventEntriesCnt, "EventEntriesCnt", 0, 100, true, Event().EventEntriesCnt, &v);
    // The cast loses nothing, because the box accepts whole numbers from 0 to 100 only.
    if (result) Event().EventEntriesCnt = static_cast<int>(v);
    return result;
}

ActionResult frmSetupLogic::mskIndivCap_LostFocus()
{
    double v = 0;
    const ActionResult result = WriteNumberBox(fields.mskIndivCap, "EventIndivCap", 0, 9000000000.0, false, Event().EventIndivCap, &v);
    if (result) Event().EventIndivCap = v;
    return result;
}

// The number from 0 to 50 is also the divisor WriteEntryFee uses to split the entry fee; 0 is
// allowed here, and that method then leaves the contestants' fees alone.
ActionResult frmSetupLogic::mskNoofContestants_LostFocus()
{
    double v = 0;
    const ActionResult result =
        WriteNumberBox(fields.mskNoofContestants, "EventNoOfContestants", 0, 50, true, Event().EventNoOfContestants, &v);
    if (result) Event().EventNoOfContestants = static_cast<int>(v);
    return result;
}

ActionResult frmSetupLogic::mskRakeAfter_LostFocus()
{
    double v = 0;
    const ActionResult result = WriteNumberBox(fields.mskRakeAfter, "EventRakeAfter", 0, 100, true, Event().EventRakeAfter, &v);
    if (result) Event().EventRakeAfter = static_cast<int>(v);
    return result;
}

ActionResult frmSetupLogic::mskNoOfJudges_LostFocus()
{
    double v = 0;
    const ActionResult result = WriteNumberBox(fields.mskNoOfJudges, "EventNoOfJudge", 0, 9, true, Event().EventNoOfJudge, &v);
    if (result) Event().EventNoOfJudge = static_cast<int>(v);
    return result;
}

// The upper limit is the largest 32-bit signed integer, so any whole number from 0 that fits an
// int is accepted.
ActionResult frmSetupLogic::txtDiscard_LostFocus()
{
    double v = 0;
    const ActionResult result =
        WriteNumberBox(fields.txtDiscard, "EventJudgeDiscard", 0, 2147483647.0, true, Event().EventJudgeDiscard(), &v);
    if (result) Event().setEventJudgeDiscard(v);
    return result;
}

// The fee of each contestant follows the entry fee, after a question, when the amount changed.
ActionResult frmSetupLogic::mskAmt_LostFocus()
{
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    const QString text = fields.mskAmt.trimmed();
    // An empty box counts as no amount, so clearing it restores the stored fee instead of setting
    // it to 0.
    const std::optional<double> typed = text.isEmpty() ? std::nullopt : TypedAmount(text);
    const double amount = typed.value_or(0);
    if (!typed || amount < 0 || amount > 9999999) {
        fields.mskAmt = Values::NumberText(Event().EventAmt);
        return ActionResult::Declined();
    }
    // Tested before WriteEntryFee is called, so an unchanged fee does not bring up its question.
    if (amount == Event().EventAmt) return ActionResult::Declined();
    const ActionResult result = WriteEntryFee(amount);
    if (ScreenErrors::Report(result)) Event().EventAmt = amount;
    return result;
}

// Carry-over copies keep their own fee (none): only the event's own entries are counted and rewritten.
ActionResult frmSetupLogic::WriteEntryFee(double amount)
{
    clsEvent& e = Event();
    // Read from the box, not from the event. A result of 0 or less skips the count and the
    // question, which also keeps the division below from dividing by 0.
    const int perEntry = Values::ToInt(fields.mskNoofContestants.trimmed());
    bool rewrite = false;
    if (perEntry > 0) {
        const int entries = Values::ToInt(ModelSql::Query(QStringLiteral("select count(*) from EventDraw where RaceId = ? and EventId = ? "
                                                                         "and coalesce(CarryOver, 0) = 0"),
                                                          {e.ShowId, e.EventId})
                                              .Value(0));
        // The question is put before the transaction starts, so none is held open while the user
        // decides. With no entries of the event's own there is nothing to ask.
        rewrite = entries > 0
            && Ask::MsgBox(QStringLiteral("Apply the new fee to the %1 entries of this event?").arg(entries), Ask::Buttons::YesNo,
                           QStringLiteral("Entry Fee"))
                   == Ask::Answer::Yes;
    }
    return WriteTransaction::Perform(Module1::Db(), [&] {
        if (!WriteEventColumn("EventAmt", amount)) return false;
        // Answering No still stores the new entry fee; the fees of existing contestants then stay
        // as they were.
        if (!rewrite) return true;
        // Each contestant gets an equal share: a fee of 100 with 2 contestants per entry stores 50
        // for each.
        return ModelSql::Write(QStringLiteral("update EventDrawContestants set EventFee = ? where RaceId = ? and EventId = ? and EventDrawId in "
                                              "(select EventDrawId from EventDraw where RaceId = ? and EventId = ? and coalesce(CarryOver, 0) = 0)"),
                               {amount / perEntry, e.ShowId, e.EventId, e.ShowId, e.EventId});
    });
}

ActionResult frmSetupLogic::cbxCategory_LostFocus()
{
    const QString category = fields.cbxCategory.Text().trimmed();
    // A text that is not a choice of the list has an index below 0 and counts as unchanged, so it
    // is not stored.
    const ActionResult result =
        WriteGeneral("EventCategory", category, EventLoaded() && fields.cbxCategory.index >= 0 && category != Event().EventCategory);
    if (result) Event().EventCategory = category;
    return result;
}

// A new sanctioning association re-reads every entered contestant's rating in it.
ActionResult frmSetupLogic::cbxAssoc_LostFocus()
{
    if (fields.cbxAssoc.index < 0 || !EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    const int assoc = static_cast<int>(fields.cbxAssoc.Data());
    // The association is compared with a fresh reading of the row, and the entries are loaded into
    // this separate object, so the shown event stays untouched until the write has succeeded.
    clsEvent fresh;
    fresh.ShowId = Event().ShowId;
    fresh.EventId = Event().EventId;
    fresh.GetEvent();
    if (fresh.EventAssocId == assoc) return ActionResult::Declined();
    fresh.EventAssocId = assoc;
    fresh.LoadEntries(1);
    // EntryCnt is the index of the last entry, not their number: 4 means five entries and -1 means
    // none, hence the + 1 and the loops that run up to and including it.
    if (fresh.EntryCnt >= 0)
        Ask::MsgBox(QStringLiteral("There are %1 entries that will be validated with the new Association selected.").arg(fresh.EntryCnt + 1),
                    Ask::Buttons::OK, QStringLiteral("Association Change"));
    // The new association and the ratings that depend on it are written in the same transaction.
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        if (!WriteEventColumn("EventAssocId", assoc)) return false;
        for (int i = 0; i <= fresh.EntryCnt; ++i) {
            const auto entry = fresh.Entry(i);
            for (int c = 0; c <= entry->ContCnt; ++c) entry->Contestants(c)->UpdateEventContestantRating(assoc);
        }
        return true;
    });
    if (ScreenErrors::Report(result)) Event().EventAssocId = assoc;
    return result;
}

// Replaces the stored carry-over sources of the event by the ticked ones, after checking that the
// two differ.
ActionResult frmSetupLogic::cbxCarryOverEvent_LostFocus()
{
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    const MultiChoice& list = fields.cbxCarryOverEvent;
    std::vector<qint64> chosen;
    for (int i = 0; i < list.Count(); ++i)
        if (list.selected[static_cast<size_t>(i)]) chosen.push_back(list.items[static_cast<size_t>(i)].data);
    const clsEvent& e = Event();
    // Compared as sets, so order does not count: ticked 4 and 7 against stored 7 and 4 writes
    // nothing.
    if (std::set<qint64>(chosen.begin(), chosen.end()) == StoredCarryOverSources(e.ShowId, e.EventId)) return ActionResult::Declined();
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        // Deleting first removes the sources no longer ticked. If none is ticked, the loop below
        // does nothing and the event ends up without sources.
        if (!ModelSql::Write(QStringLiteral("delete from showeventcarryover where raceid = ? and eventid = ?"), {e.ShowId, e.EventId}))
            return false;
        for (qint64 source : chosen)
            if (!ModelSql::Write(QStringLiteral("insert into showeventcarryover (raceid, eventid, carryovereventid) values (?, ?, ?)"),
                                 {e.ShowId, e.EventId, source}))
                return false;
        return true;
    });
    ScreenErrors::Report(result);
    return result;
}

ActionResult frmSetupLogic::chkEventReceipt_Change()
{
    const bool on = fields.chkEventReceipt;
    const ActionResult result = WriteGeneral("EventReceipt", on ? 1 : 0, EventLoaded() && on != Event().EventReceipt);
    if (result) Event().EventReceipt = on;
    return result;
}

ActionResult frmSetupLogic::optEntryDraw_Click()
{
    const bool on = fields.optEntryDraw;
    // The last argument suppresses the prompt for a missing event, so a click without one is
    // declined silently.
    const ActionResult result = WriteGeneral("EventEntryDraw", on ? 1 : 0, EventLoaded() && on != Event().EventEntryDraw, false);
    if (result) Event().EventEntryDraw = on;
    return result;
}

ActionResult frmSetupLogic::cbxJudgeFormat_LostFocus()
{
    if (fields.cbxJudgeFormat.index < 0) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    // Average is stored as 0 and any other choice as 1.
    const int format = fields.cbxJudgeFormat.Text() == QLatin1String("Average") ? 0 : 1;
    const ActionResult result = WriteGeneral("EventJudgeFormat", format, EventLoaded() && format != Event().EventJudgeFormat);
    if (result) Event().EventJudgeFormat = format;
    return result;
}

ActionResult frmSetupLogic::txtEventSponsor_LostFocus()
{
    const QString sponsor = fields.txtEventSponsor.trimmed();
    // Unlike the event's name, an empty sponsor is accepted, so clearing the box clears the stored
    // one.
    const ActionResult result = WriteGeneral("EventSponsor", sponsor, EventLoaded() && sponsor != Event().EventSponsor);
    if (result) Event().EventSponsor = sponsor;
    return result;
}
