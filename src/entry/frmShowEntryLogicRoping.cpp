// The roping entry panel: each half picks a roper into its entry line (header line 1, heeler
// line 2) and shows his member #, entries, team and rating; its Add Entry makes the pick entry of
// both ropers through the common add, and each roper's draw entries.
#include "sheets/EntryAdd.h"
#include "entry/frmShowEntryLogic.h"

#include <QScopeGuard>

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace {

// Keeps two roper pickers in step with the first two entry lines and adds the entries they
// describe. A pick, a typed member number or a typed name leads to RoperChosen, which reads the
// roper's details and rewrites his line. A typed rating is stored first and shown in the line
// after. The add checks draws and caps on copies of both lines, writes them back and then starts
// the common add for a team, or else the draw entries alone. Half h belongs to line h + 1
// throughout.
const QString kPosition[2] = {QStringLiteral("Header"), QStringLiteral("Heeler")};
// Typed ratings are stored under these; the column compares without regard to case.
const QString kStoredPosition[2] = {QStringLiteral("header"), QStringLiteral("heeler")};

// A roper's "# of Draws": a count, so no less than 0; a box left empty asks for none.
std::optional<int> DrawsIn(const QString& box)
{
    // Callers must tell 0 from no value: a blank box gives 0, while text that is no whole number
    // in range gives none and leads to a message.
    return box.trimmed().isEmpty() ? std::optional<int>(0) : Values::CheckedInt(box, 0, INT_MAX);
}

} // namespace

qint64 frmShowEntryLogic::RoperMemberId(int h) const
{
    // Both halves index the name picker's member list, so the index is checked against that list.
    // No pick, or one outside the list, reads as member 0.
    const int at = fields.roper[h].index;
    return at >= 0 && at < fields.cbxName.Count() ? fields.cbxName.items[static_cast<size_t>(at)].data : 0;
}

void frmShowEntryLogic::RoperChosen(int h)
{
    EntryFields::RoperHalf& half = fields.roper[h];
    const Choice& names = fields.cbxName;
    // During a load of the members, or with an index outside the list, the half and its line are
    // left as they are.
    if (m_bLoadingMembers || names.Count() == 0 || half.index < 0 || half.index >= names.Count()) return;
    const ListItem& item = names.items[static_cast<size_t>(half.index)];
    const qint64 member = item.data;
    const int assocId = static_cast<int>(Values::Val(fields.lblAssocId));
    const clsEvent& ev = Event();
    half.text = item.Name();

    // Cleared first because the loop does not run without a record. Where several exist, the last
    // by rowid stays.
    half.txtNumber.clear();
    Recordset numbers = Module1::ExecSql(QStringLiteral("select AssocMemberNumber from MemberRating where AssocId = ? and MemberId = ? "
                                                        "and RatingDesc = ? order by rowid"),
                                         {assocId, member, kPosition[h]});
    ModelSql::ForEachRow(numbers, [&](Recordset& r) { half.txtNumber = Values::NumberText(Values::Val(r.Value(0))); });

    // One read gives both counts for this event, pick entries under 1 and draw entries under 2. A
    // roper without entries gets 0 and 0, because a sum over no records would otherwise be null.
    Recordset counts = Module1::ExecSql(
        QStringLiteral("select coalesce(sum(case when d.PickDraw = 1 then 1 else 0 end), 0), "
                       "coalesce(sum(case when d.PickDraw = 2 then 1 else 0 end), 0) from EventDrawContestants c "
                       "inner join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
                       "where c.MemberId = ? and c.RaceId = ? and c.EventId = ?"),
        {member, ev.ShowId, ev.EventId});
    const bool counted = !counts.Bof() && !counts.Eof();
    half.lblPick = QString::number(counted ? Values::ToInt(counts.Value(0)) : 0);
    half.lblDraw = QString::number(counted ? Values::ToInt(counts.Value(1)) : 0);

    half.lblTeam.clear();
    int teamId = 0;
    // The team is the one in the member's own record. Without one teamId stays 0, which is what
    // the line then gets.
    Recordset teams = Module1::ExecSql(QStringLiteral("select t.TeamName, t.TeamId from Teams t inner join Members m on t.TeamId = m.TeamId "
                                                      "where m.MemberId = ? order by t.rowid"),
                                       {member});
    ModelSql::ForEachRow(teams, [&](Recordset& r) {
        half.lblTeam = Values::Text(r.Value(0));
        teamId = Values::ToInt(r.Value(1));
    });

    // Shown only: a rating is stored when the user types one.
    half.txtRating = Values::NumberText(Module1::GetMemberRating(member, assocId, kPosition[h]));

    int line = h + 1;
    // An event with one contestant line has no place for the heeler; then the panel alone is
    // filled.
    if (line <= m_sheets.fpSpread8.MaxRows()) {
        // The line is written as for a new entry: horse, counts and paid mark are reset, and the
        // fee is the header's or the heeler's amount. Values of a stored entry must therefore be
        // written after this call, as the load of an entry does.
        EntryLine l = GetEntryLine(line);
        l.rating = Values::Val(half.txtRating);
        l.individualCap = Values::Val(fields.txtRopingRatingCap);
        l.memberName = half.text;
        l.memberId = member;
        l.stockName.clear();
        l.stockId = 0;
        l.stockType = 0;
        l.fee = Values::Val(h == 0 ? fields.txtHeaderAmt : fields.txtHeelerAmt);
        l.position = kPosition[h];
        l.teamName.clear();
        l.teamId = teamId;
        l.entryCount = 0;
        l.maxEntry = 0;
        // Unusable text counts as 0 here without a message; the messages come from RoperDrawsTyped
        // and from the add.
        l.drawEntries = DrawsIn(half.txtDraw).value_or(0);
        l.paid = false;
        SetEntryLine(line, l);
    }
    // Both boxes are read anew, so the total holds whichever half changed: 4.5 and 5 make 9.5.
    fields.txtTotRating = Values::NumberText(Values::Val(fields.roper[0].txtRating) + Values::Val(fields.roper[1].txtRating));
}

void frmShowEntryLogic::RoperNumberTyped(int h)
{
    if (!EventLoaded()) return;
    qint64 member = 0;
    Recordset rs = Module1::ExecSql(QStringLiteral("select MemberId from MemberRating where AssocId = ? and AssocMemberNumber = ? order by rowid"),
                                    {static_cast<int>(Values::Val(fields.lblAssocId)), fields.roper[h].txtNumber.trimmed()});
    // Without a record member stays 0, and the search below then looks for the item that stands
    // for no roper.
    ModelSql::ForEachRow(rs, [&](Recordset& r) { member = Values::ToLong(r.Value(0)); });
    const int at = fields.cbxName.FindData(member);
    if (at < 0) return; // not in the member list: the picker keeps its choice
    fields.roper[h].index = at;
    RoperChosen(h);
}

ActionResult frmShowEntryLogic::RoperRatingTyped(int h)
{
    EntryFields::RoperHalf& half = fields.roper[h];
    bool isNumber = false;
    // The flag separates text without a number from a typed 0, which is a rating and is stored.
    const double rating = half.txtRating.trimmed().toDouble(&isNumber);
    // A box that holds no number yet (emptied to type another) writes nothing.
    if (!isNumber || !EventLoaded()) return ActionResult::Declined();
    const qint64 member = RoperMemberId(h);
    // Without a roper nothing is stored, yet the line below still takes the rating.
    if (member > 0) {
        const int assocId = static_cast<int>(Values::Val(fields.lblAssocId));
        const QVariantList key{member, assocId, kStoredPosition[h]};
        // The count and the write that depends on it form one transaction. When it fails, the
        // method returns before touching the line, so the line shows no rating that was not
        // stored.
        const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
            Recordset rs = ModelSql::Query(
                QStringLiteral("select count(*) from MemberRating where MemberId = ? and AssocId = ? and RatingDesc = ?"), key);
            if (rs.Bof() || rs.Eof()) return false;
            // The update needs the rating ahead of the key and the insert needs it behind, so the
            // same key list is extended at opposite ends.
            if (Values::ToInt(rs.Value(0)) > 0)
                return ModelSql::Write(QStringLiteral("update MemberRating set RatingNumber = ? where MemberId = ? and AssocId = ? "
                                                      "and RatingDesc = ?"),
                                       QVariantList{rating} + key);
            return ModelSql::Write(
                QStringLiteral("insert into MemberRating (MemberId, AssocId, RatingDesc, RatingNumber) values (?, ?, ?, ?)"),
                key + QVariantList{rating});
        });
        if (!written) return written;
    }
    int line = h + 1;
    if (line <= m_sheets.fpSpread8.MaxRows()) {
        EntryLine l = GetEntryLine(line);
        l.rating = rating;
        SetEntryLine(line, l);
    }
    return ActionResult::Done();
}

void frmShowEntryLogic::RoperDrawsTyped(int h)
{
    const int cap = Event().EventEntriesCnt;
    const std::optional<int> draws = DrawsIn(fields.roper[h].txtDraw);
    if (!draws) {
        Ask::MsgBox(TypedNumber::WholeNumberNeeded(QStringLiteral("# of Draws"), 0, INT_MAX), Ask::Buttons::OK,
                    QStringLiteral("# of Draws"));
        fields.roper[h].txtDraw = QStringLiteral("0");
        return;
    }
    // A cap of 0 or less sets no limit. Under a cap of 3 a request for 3 stays, and 4 is set back
    // to 0.
    if (cap <= 0) return;
    if (*draws > cap) {
        Ask::MsgBox(QStringLiteral("Your requested # of Draws will exceed the max enties allowed for this event."), Ask::Buttons::OK,
                    QStringLiteral("Over Event Cap"));
        fields.roper[h].txtDraw = QStringLiteral("0");
    }
}

void frmShowEntryLogic::RoperLeft(int h, bool tabDown)
{
    // Leaving by any way other than Tab resolves nothing, so the typed text stays as it is.
    if (!tabDown || !EventLoaded()) return;
    EntryFields::RoperHalf& half = fields.roper[h];
    const Choice& names = fields.cbxName;
    const int line = h + 1;
    if (line > m_sheets.fpSpread8.MaxRows()) return;
    const int assocId = static_cast<int>(Values::Val(fields.lblAssocId));
    const int eventId = Event().EventId;

    // The typed text picks the item it names; a pick of another roper is a choice of him.
    const bool shown = half.index >= 0 && half.index < names.Count() && names.items[static_cast<size_t>(half.index)].Name() == half.text;
    // When the picked item already shows this text the pick stands, which keeps the right one of
    // two namesakes. Otherwise the first match without regard to case is taken and put through
    // RoperChosen, so that the line follows.
    if (!shown) {
        half.index = -1;
        for (int i = 0; i < names.Count(); ++i) {
            if (names.items[static_cast<size_t>(i)].Name().compare(half.text, Qt::CaseInsensitive) == 0) {
                half.index = i;
                break;
            }
        }
        if (half.index >= 0) RoperChosen(h);
    }

    if (half.index < 0) {
        QuickAddMember(half.text, eventId, assocId);
        int row = line;
        EntryLine l = GetEntryLine(row);
        // An empty label means that nobody was added: the line becomes an open slot, and its other
        // values stay.
        if (fields.lblName.isEmpty()) {
            l.memberName.clear();
            l.memberId = 0;
            SetEntryLine(row, l);
            return;
        }
        // The new member is missing from the list until it is refilled, and the search by id below
        // depends on it.
        LoadMembers();
        const qint64 member = static_cast<qint64>(Values::Val(fields.lblMemberId));
        // By his id: another member may carry the same name.
        half.index = fields.cbxName.FindData(member);
        RoperChosen(h);
        if (l.individualCap > 0) l.rating = LineRating(member, l.position);
        l.memberName = fields.lblName;
        l.memberId = member;
        SetEntryLine(row, l);
        return;
    }

    int row = line;
    EntryLine l = GetEntryLine(row);
    // A missing rating matters only under the line's own cap or the event's. The host may add one
    // first, and the line then takes what the lookup finds.
    if (l.rating == 0 && l.memberId > 0 && (l.individualCap > 0 || Event().EventCap > 0)) {
        if (m_host.AddRating) m_host.AddRating(AddRatingRequest{RaceId(), eventId, fields.lblAssoc, assocId, l.memberId});
        l.rating = LineRating(l.memberId, l.position);
        SetEntryLine(row, l);
    }
}

ActionResult frmShowEntryLogic::cmdAddRoper_Click()
{
    // The guard runs on each way out, refusals included, so the counts are refreshed whatever the
    // add did.
    const auto counts = qScopeGuard([this] { RefreshEventCounts(); });
    if (!EventLoaded()) return ActionResult::Declined();
    const clsEvent& ev = Event();
    fields.txtNoOfEntries = QStringLiteral("1");
    // The checks work on these copies. The sheet gets them only after all have passed, so a
    // refusal leaves its lines unchanged.
    EntryLine lines[2] = {GetEntryLine(1), GetEntryLine(2)};
    int draws[2];
    for (int h = 0; h < 2; ++h) {
        // A ticked box marks the line as paid; an unticked one does not take an existing mark
        // away.
        if (fields.roper[h].optPaid) lines[h].paid = true;
        // A half without a roper makes no draws, whatever its box holds.
        const std::optional<int> typed = lines[h].memberId > 0 ? DrawsIn(fields.roper[h].txtDraw) : std::optional<int>(0);
        if (!typed) {
            Ask::MsgBox(TypedNumber::WholeNumberNeeded(QStringLiteral("# of Draws"), 0, INT_MAX), Ask::Buttons::OK,
                        QStringLiteral("# of Draws"));
            return ActionResult::Declined();
        }
        draws[h] = *typed;
    }
    // A pick entry takes a header and a heeler. With just one of them, only draw entries can be
    // made.
    const bool both = lines[0].memberId > 0 && lines[1].memberId > 0;
    const int cap = ev.EventEntriesCnt;
    // The draws are tested by themselves first, which needs no read; if they are over, the loop is
    // not entered. Otherwise each roper's present entries are counted and tested together with his
    // draws.
    bool overCap = EntryAdd::DrawsOverCap(cap, both, draws[0], draws[1]);
    for (int h = 0; h < 2 && !overCap; ++h) {
        const EntryLine& l = lines[h];
        if (l.memberId <= 0) continue;
        if (EntryAdd::RoperOverCap(cap, CountMemberEntries(ev.ShowId, ev.EventId, l.memberId), draws[h], both)) {
            overCap = true;
            break;
        }
        // An individual cap of 0 sets no limit, and a rating equal to the cap passes: under 5, a 5
        // is accepted and a 5.5 refused.
        if (l.individualCap > 0 && l.rating > l.individualCap) {
            Ask::MsgBox(QStringLiteral("Individual Rating for ") + l.memberName + QStringLiteral(" is greater than Event Cap.  Entry will not be made."),
                        Ask::Buttons::OK, QStringLiteral("Over Event Cap"));
            return ActionResult::Declined();
        }
    }
    if (overCap) {
        Ask::MsgBox(QStringLiteral("This entry will be over the entries cap limit"), Ask::Buttons::OK, QStringLiteral("Over Entries Cap Limit"));
        return ActionResult::Declined();
    }

    // The two add calls below take no arguments, so position and draws must stand in the lines
    // before either runs.
    for (int h = 0; h < 2; ++h) {
        lines[h].position = kPosition[h];
        lines[h].drawEntries = draws[h];
        int row = h + 1;
        if (row <= m_sheets.fpSpread8.MaxRows()) SetEntryLine(row, lines[h]);
    }

    // The flag stays up through the add and the reset of both pickers, so it must not be lowered
    // before the loop below has ended.
    m_bRoperAdd = true;
    // The result is kept while the panel is reset and returned at the end, so a refusal still
    // reaches the caller.
    const ActionResult result = both ? cmdAdd_Click() : AddDrawEntries();

    // The panel is ready for the next team, also after a refusal of the pick entry.
    fields.fpSpread17Entry.clear();
    fields.fpSpread17Event.clear();
    for (int h = 0; h < 2; ++h) {
        // The item with id 0 stands for no roper. RoperChosen then rewrites the line with it, so
        // that the next team does not start with a roper of the last.
        fields.roper[h].index = fields.cbxName.FindData(0);
        RoperChosen(h);
    }
    m_bRoperAdd = false;
    if (m_host.FocusHeaderPicker) m_host.FocusHeaderPicker();
    return result;
}
