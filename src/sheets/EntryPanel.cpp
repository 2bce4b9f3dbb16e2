// The shared entry panel: the pickers over the lines as one small editor, and the entries an add
// makes of the lines.
#include "sheets/EntryPanel.h"

#include "model/ColumnTable.h"
#include "model/ModelSql.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

#include <QHash>

#include <algorithm>

namespace {

// Stricter than NoPosition: the word "None" is not blank here, so a line that already says so
// keeps its spelling.
bool Blank(const QString& position) { return position.trimmed().isEmpty(); }

// A new entry of the event going to that rotation and perf: a pick entry (1) or a draw entry (2).
std::shared_ptr<clsEntry> NewEntry(const clsEvent& ev, qint64 showId, const EntryPanel::AddTarget& t, int pickDraw)
{
    auto entry = std::make_shared<clsEntry>();
    entry->ShowId = showId;
    entry->EventId = ev.EventId;
    entry->EventName = ev.EventName;
    entry->SectionId = t.sectionId;
    entry->PerfId = t.perfId;
    entry->PerfEventId = t.perfEventId;
    entry->PickDraw = pickDraw;
    return entry;
}

} // namespace

EntryPanel::EntryPanel(Grid::SpreadSheet& lines, Rules rules) : m_lines(lines), m_rules(rules) {}

EntryLine EntryPanel::Line(int line) const { return EntryLines::Get(m_lines, line == 0 ? m_lines.ActiveRow() : line); }

// line is a reference on purpose: a 0 is replaced by the row actually written, so the caller's
// later reads and writes stay on that row even if the active cell moves.
void EntryPanel::SetLine(int& line, const EntryLine& l)
{
    if (line == 0) line = m_lines.ActiveRow();
    EntryLines::Put(m_lines, line, l);
}

// Grid rows count from 1 and the vector from 0, so row 3 is found at lines[2]. An n of 0 or less
// gives an empty vector.
std::vector<EntryLine> EntryPanel::Lines(int n) const
{
    std::vector<EntryLine> lines;
    for (int i = 1; i <= n; ++i) lines.push_back(Line(i));
    return lines;
}

// The step rises even when the same picker opens again on the same row, since each opening counts
// as a move of its own.
void EntryPanel::OpenStop(LineStop stop, int row)
{
    m_editor.open = stop;
    m_editor.col = EntryLines::ColumnOf(stop);
    m_editor.row = row;
    m_editor.inset = stop != LineStop::Team;
    ++m_editor.step;
}

void EntryPanel::CloseStop(LineStop stop)
{
    // A picker that loses focus after another one has opened must not close that one, so just the
    // stop named by the caller is closed.
    if (m_editor.open != stop) return;
    m_editor.open = LineStop::None;
    ++m_editor.step;
}

// Continues the Tab walk from the active row. At AddEntry only the stop and step change, because
// there is no cell to activate. For a picker the click handler is called, so arriving by Tab syncs
// and opens it exactly as a mouse click does. A None leaves everything as it is.
void EntryPanel::MoveOn(LineStop from)
{
    const EntryLines::Stop next = EntryLines::NextStop(m_lines, from, m_lines.ActiveRow(), LineCount());
    if (next.stop == LineStop::AddEntry) {
        m_editor.open = LineStop::AddEntry;
        ++m_editor.step;
    } else if (next.stop != LineStop::None) {
        m_lines.SetActiveCell(next.col, next.row);
        fpSpread8_Click(next.col, next.row);
    }
}

void EntryPanel::BackToFirstLine()
{
    if (m_lines.MaxRows() < 1) return;
    m_lines.SetActiveCell(EntryLines::ColContestant, 1);
    fpSpread8_Click(EntryLines::ColContestant, 1);
}

void EntryPanel::fpSpread8_Click(int col, int row)
{
    // TakeClickedLine can refuse the row; then neither the active cell nor the open picker
    // changes.
    if (!TakeClickedLine(row)) return;
    m_lines.SetActiveCell(col, row);
    EntryLine l = Line(row);
    switch (col) {
    case EntryLines::ColContestant:
        // The rating depends on member and position, so it is worked out again and stored before
        // MemberChosen is told of the line's member.
        l.rating = LineRating(l.memberId, l.position);
        SetLine(row, l);
        MemberChosen(l.memberName, l.memberId);
        Pickers().cbxNameText = l.memberName;
        // Under chooseOnSync, opening the picker acts as choosing the member again. That also
        // resets the line's horse and team to the member's defaults.
        if (SyncName(l.memberId) && m_rules.chooseOnSync) cbxName_Click();
        OpenStop(LineStop::Name, row);
        break;
    case EntryLines::ColStock:
        // The list is rebuilt for the line's member each time the picker opens.
        LoadHorseList(l.memberId);
        Pickers().cbxHorseText = l.stockName;
        SyncHorse(Pickers().cbxHorseText);
        OpenStop(LineStop::Horse, row);
        break;
    case EntryLines::ColPosition:
        if (SyncText(Pickers().cbxPosition, l.position) && m_rules.chooseOnSync) cbxPosition_Click();
        OpenStop(LineStop::Position, row);
        break;
    case EntryLines::ColTeam:
        if (SyncText(Pickers().cbxTeam, l.teamName) && m_rules.chooseOnSync) cbxTeam_Click();
        OpenStop(LineStop::Team, row);
        break;
    default: break;
    }
}

// Selects the list entry by member id, not by name, so two members with the same name are not
// mixed up. Without text or a match the selection stays as it was, and false keeps the caller from
// treating it as a choice.
bool EntryPanel::SyncName(qint64 memberId)
{
    if (Pickers().cbxNameText.isEmpty()) return false;
    const int at = Pickers().cbxName.FindData(memberId);
    if (at < 0) return false;
    Pickers().cbxName.index = at;
    return true;
}

bool EntryPanel::SyncText(Choice& picker, const QString& text)
{
    const int at = picker.FindText(text);
    // A picker that has no selection yet is left alone even when the text is in its list; only an
    // existing selection is moved.
    if (picker.index < 0 || at < 0) return false;
    picker.index = at;
    return true;
}

void EntryPanel::SyncHorse(QString& sHorseName)
{
    // While this flag is set cbxHorse_Click returns at once, so moving the selection to match the
    // line does not write to the line.
    m_bSyncHorse = true;
    Choice& horses = Pickers().cbxHorse;
    // A line without a horse shows the first heading. The parameter is a reference to the picker's
    // own text, so the heading appears there too.
    if (sHorseName.trimmed().isEmpty()) {
        if (horses.Count() > 0) {
            horses.index = 0;
            sHorseName = horses.Text();
        }
    } else {
        const int at = horses.FindText(sHorseName);
        // FindText gives a negative index for a horse missing from the list. With
        // unmatchedHorseClears this removes the selection; otherwise the previous one stays.
        if (at >= 0 || m_rules.unmatchedHorseClears) horses.index = at;
    }
    m_bSyncHorse = false;
}

void EntryPanel::cbxName_Click()
{
    Choice& names = Pickers().cbxName;
    if (!LinesActive() || names.Count() == 0) return;
    int row = CurrentLine();
    EntryLine l = Line(row);
    // A horse belongs to the member, so the old one is dropped before the new member is looked at.
    // The cleared stockType of 0 also fits the default horse set further down, which is the
    // member's own.
    l.stockName.clear();
    l.stockId = 0;
    l.stockType = 0;
    l.rating = 0;
    // No valid selection: the line becomes an open slot without position.
    if (names.index < 0 || names.index >= names.Count()) {
        l.memberName.clear();
        l.memberId = 0;
        l.position = QStringLiteral("None");
        l.teamName = QStringLiteral("None");
        SetLine(row, l);
        return;
    }
    const ListItem& item = names.items[static_cast<size_t>(names.index)];
    Pickers().cbxNameText = item.Name();
    l.memberName = Pickers().cbxNameText;
    l.memberId = item.data;
    // An item with data 0 stands for no member, so the name is kept while count and team are
    // cleared, and the database look-ups are skipped.
    if (item.data == 0) {
        l.entryCount = 0;
        l.teamName.clear();
        l.teamId = 0;
        SetLine(row, l);
        return;
    }
    const qint64 memberId = item.data;
    if (Blank(l.position)) l.position = QStringLiteral("NONE");
    // LineRating gets an empty string when there is no position, so it does not have to know the
    // "None" spellings.
    l.rating = LineRating(memberId, EntryLines::NoPosition(l.position) ? QString() : l.position);
    l.entryCount = LineEntryCount(memberId);
    // Stored before ShowTeamRating runs, so the grid already holds this line's new rating by then.
    SetLine(row, l);
    ShowTeamRating();

    // The heading in row 0 of the stock column decides whether a default horse is filled in. Under
    // another heading the stock stays empty with id 0.
    const EntryLines::Stock stock = m_lines.Text(EntryLines::ColStock, 0) == QLatin1String("Contestant Horse")
                                        ? EntryLines::FirstHorse(memberId)
                                        : EntryLines::Stock{};
    const EntryLines::Team team = EntryLines::MemberTeam(memberId);
    // The line is read again because other code ran since the last SetLine; writing back the older
    // copy could undo what it changed.
    l = Line(row);
    l.stockName = stock.name;
    l.stockId = stock.id;
    l.teamName = team.name;
    l.teamId = team.id;
    SetLine(row, l);
    MemberChosen(Pickers().cbxNameText, memberId);
}

// The index kept here is what cbxHorse_Click compares against, so the list must be refilled
// through this method for the two to match.
void EntryPanel::LoadHorseList(qint64 memberId) { m_iRegisteredIdx = EntryLines::FillHorseList(Pickers().cbxHorse, memberId); }

void EntryPanel::cbxHorse_Click()
{
    Choice& horses = Pickers().cbxHorse;
    if (m_bSyncHorse || horses.index < 0 || horses.index >= horses.Count()) return;
    // The two headings can be selected but are not horses. If the second one is at 4, indexes 1 to
    // 3 give stock type 0 and those from 5 on give 1.
    if (horses.index == 0 || horses.index == m_iRegisteredIdx) return;
    Pickers().cbxHorseText = horses.Text();
    int row = 0;
    EntryLine l = Line(row);
    l.stockName = horses.Text();
    l.stockId = static_cast<int>(horses.Data());
    l.stockType = horses.index > m_iRegisteredIdx ? 1 : 0;
    SetLine(row, l);
}

void EntryPanel::cbxPosition_Click()
{
    int row = 0;
    if (!PickerLine(row)) return;
    EntryLine l = Line(row);
    l.position = Pickers().cbxPosition.Text();
    l.rating = LineRating(l.memberId, l.position);
    const double fee = GetPositionFee(l.position);
    // A position without a fee of its own leaves the line's amount untouched, including one typed
    // by hand.
    if (fee > 0) l.fee = fee;
    SetLine(row, l);
}

void EntryPanel::cbxPosition_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Position);
    // Losing focus by other means just closes the picker; Tab closes it and then opens the next
    // stop.
    if (tabDown && LinesActive()) MoveOn(LineStop::Position);
}

void EntryPanel::cbxTeam_Click()
{
    int row = 0;
    if (!PickerLine(row)) return;
    EntryLine l = Line(row);
    l.teamName = Pickers().cbxTeam.Text();
    // The picker's data is the team id; name and id are stored together so they keep naming the
    // same team.
    l.teamId = static_cast<int>(Pickers().cbxTeam.Data());
    SetLine(row, l);
}

void EntryPanel::cbxTeam_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Team);
    if (tabDown && LinesActive()) MoveOn(LineStop::Team);
}

void EntryPanel::RefreshLineCounts(qint64 showId, int eventId, int lines)
{
    // Rows beyond the grid are cut off first, so the number of marks matches the number of ids
    // bound below.
    lines = std::min(lines, m_lines.MaxRows());
    if (lines < 1) return;
    // Every line's member counted in one read (member 0 counts the open slots, as a line's own
    // count does); a member without rows, or a read that failed, counts 0.
    QVariantList params{showId, eventId};
    // Order matters: show and event fill the first two marks, then one id per line. The same
    // member on two lines is bound twice but grouped once, and both lines get the same count.
    for (int i = 1; i <= lines; ++i) params << Line(i).memberId;
    Recordset rs = ModelSql::Query(QStringLiteral("select MemberId, count(*) from EventDrawContestants where RaceId = ? and EventId = ? "
                                                  "and MemberId in (")
                                       + ColumnTable::Marks(static_cast<size_t>(lines)) + QStringLiteral(") group by MemberId"),
                                   params);
    QHash<qint64, int> counts;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { counts.insert(Values::ToLong(r.Value(0)), Values::ToInt(r.Value(1))); });
    for (int i = 1; i <= lines; ++i) {
        EntryLine l = Line(i);
        l.entryCount = counts.value(l.memberId, 0);
        SetLine(i, l);
    }
}

// Builds one entry from the first n lines, with line i + 1 becoming contestant i. The result is in
// memory only; the caller has to save it.
std::shared_ptr<clsEntry> EntryPanel::PickEntry(const clsEvent& ev, qint64 showId, const AddTarget& t) const
{
    const int n = ev.EventNoOfContestants;
    auto entry = NewEntry(ev, showId, t, 1);
    const std::vector<EntryLine> lines = Lines(n);
    // The members' names in one read (a member without a row keeps none).
    QHash<qint64, std::pair<QString, QString>> names;
    if (!lines.empty()) {
        QVariantList ids;
        for (const EntryLine& l : lines) ids << l.memberId;
        Recordset rs = ModelSql::Query(QStringLiteral("select MemberId, LastName, FirstName from Members where MemberId in (")
                                           + ColumnTable::Marks(lines.size()) + QStringLiteral(") order by rowid"),
                                       ids);
        ModelSql::ForEachRow(rs, [&](Recordset& r) { names.insert(Values::ToLong(r.Value(0)), {Values::Text(r.Value(1)), Values::Text(r.Value(2))}); });
    }
    double teamRating = 0;
    for (int i = 0; i < n; ++i) {
        const EntryLine& l = lines[static_cast<size_t>(i)];
        entry->AddContestant(i);
        const auto c = entry->Contestants(i);
        c->StoreMemberId(static_cast<int>(l.memberId));
        if (const auto name = names.constFind(l.memberId); name != names.constEnd()) {
            c->LastName = name->first;
            c->FirstName = name->second;
        }
        c->StockId = l.stockId;
        c->StockTypeId = l.stockType;
        c->StockName = l.stockName;
        // An open slot gets no position text even if its line shows one, and the "None" spellings
        // are stored as empty.
        c->Description = EntryLines::NoPosition(l.position) || l.memberId == 0 ? QString() : l.position;
        c->MemberRating = l.rating;
        c->EventFee = l.fee;
        c->TeamId = l.teamId;
        c->Paid = l.paid;
        // The team rating is the sum over the lines: 4.5 and 3 give 7.5, and an open slot adds
        // whatever rating its line holds.
        teamRating += l.rating;
    }
    entry->TeamRating = teamRating;
    // Comes after the loop because the key is built from the members, who must be in place by
    // then.
    entry->RegenerateMemberKey(n);
    return entry;
}

// Makes one draw entry for a single line; a roper asking for three draws needs three calls. Here
// the team rating is that of the one contestant, as no partner is known yet.
std::shared_ptr<clsEntry> EntryPanel::DrawEntry(const clsEvent& ev, qint64 showId, const EntryLine& l, const AddTarget& t) const
{
    auto entry = NewEntry(ev, showId, t, 2);
    entry->TeamRating = l.rating;
    // At least one slot is made, so the contestant has a place even when the event gives 0
    // contestants.
    for (int i = 0; i < std::max(ev.EventNoOfContestants, 1); ++i) {
        entry->AddContestant(i);
        const auto c = entry->Contestants(i);
        // The partners' slots stay open for the draw pot, each with the contestant's amount.
        c->EventFee = l.fee;
        if (i > 0) continue;
        c->setMemberId(static_cast<int>(l.memberId));
        c->StockId = l.stockId;
        c->StockTypeId = l.stockType;
        c->StockName = l.stockName;
        c->Description = l.position;
        c->MemberRating = l.rating;
        c->TeamId = l.teamId;
        c->Paid = l.paid;
    }
    entry->RegenerateMemberKey(ev.EventNoOfContestants);
    return entry;
}

bool EntryPanel::KeepDisplayOrder(clsEntry& entry, int displayOrderHint)
{
    // An order already set is kept. Otherwise a hint of 12 gives 13, stored in the object and in
    // its EventDraw row.
    if (entry.DisplayOrder != 0) return true;
    entry.DisplayOrder = displayOrderHint + 1;
    return ModelSql::Write(QStringLiteral("update EventDraw set DisplayOrder = ? where RaceId = ? and EventDrawId = ?"),
                           {entry.DisplayOrder, entry.ShowId, entry.EventDrawId});
}

void EntryPanel::AddToEvent(clsEvent& ev, clsEntry& entry, int displayOrderHint, int r, int p, const Shown& shown)
{
    // Done before the lists take their copies, so that each copy carries the final display order.
    KeepDisplayOrder(entry, displayOrderHint);
    // The lists copy the row's columns; what a load builds beside them is carried over here.
    auto built = [&entry](const std::shared_ptr<clsEntry>& copy) {
        copy->TeamRating = entry.TeamRating;
        copy->HasCarryOvers = entry.HasCarryOvers;
    };
    ev.AddEntryItem(entry);
    // After the add, EntryCnt is the index of the new item, so it serves both to fetch the copy
    // and to tell the window which row to show.
    built(ev.Entry(ev.EntryCnt));
    if (shown.all) shown.all(ev.EntryCnt);
    const auto rotation = ev.Section(r);
    rotation->AddEntryItem(entry);
    built(rotation->Entry(rotation->EntryCnt));
    // The entry joins the rotation object regardless, but the window is told only when the event
    // has rotations.
    if (ev.SectionCount > 0 && shown.rotation) shown.rotation(r, rotation->EntryCnt);
    // A negative p means that no perf was chosen, and the perf list is then left alone. The Shown
    // callbacks are optional, so each is tested before its call.
    if (ev.PerfCount >= 0 && p >= 0) {
        const auto perf = ev.Perf(p);
        perf->AddEntryItem(entry);
        built(perf->Entry(perf->EntryCnt));
        if (shown.perf) shown.perf(p, perf->EntryCnt);
    }
}
