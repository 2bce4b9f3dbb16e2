// What the Show Entry screen adds to the shared entry panel's pickers: which line a click or a
// choice writes, the balance page following the chosen member, and Tab from the name and horse
// pickers, which offers the quick-add of a member or a horse that is none yet.
#include "entry/frmShowEntryLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "sheets/QuickAddName.h"

namespace {

// Decides which entry line a pick in the shared panel writes and what leaving a picker with Tab
// does. A click on a line stores its row, which later picks and the Tab handlers read. On Tab the
// typed text is first matched to a list item; an unknown name goes to the host's quick-add and an
// unknown horse to a question. The outcome is written into an entry line, and the focus stop moves
// on, except after a quick-add of a name.
bool Blank(const QString& position) { return position.trimmed().isEmpty(); }

} // namespace

bool frmShowEntryLogic::TakeClickedLine(int row)
{
    // Without a show the former line stays current. Otherwise even row 0 is stored, and the false
    // result tells the caller that no entry line was hit.
    if (RaceId() == 0) return false;
    m_lCurLine = row;
    return row != 0;
}

bool frmShowEntryLogic::PickerLine(int& row) const
{
    // Only the screen's own list fills raise the flag, and they lower it again; a user's pick is never swallowed.
    if (m_bSkipPickerClick) return false;
    // Written only when the pick is accepted, so a refused pick leaves the caller's value alone.
    row = m_lCurLine;
    return true;
}

int frmShowEntryLogic::LineEntryCount(qint64 memberId) const
{
    // The event is the one named by the panel's label, not the one in the loaded event object.
    return CountMemberEntries(RaceId(), static_cast<int>(Values::Val(fields.lblEventId)), memberId);
}

void frmShowEntryLogic::MemberChosen(const QString& name, qint64 memberId)
{
    if (m_host.SyncBalanceContestant) m_host.SyncBalanceContestant(name, memberId);
}

void frmShowEntryLogic::ResolveNamePick()
{
    Choice& names = fields.cbxName;
    const QString& typed = fields.cbxNameText;
    // A pick that already shows the typed text is kept: two members may share a name, and a new
    // search would jump to the first of them. Otherwise the search ignores case and leaves -1 when
    // nothing fits.
    if (names.index >= 0 && names.index < names.Count() && names.items[static_cast<size_t>(names.index)].Name() == typed) return;
    names.index = -1;
    for (int i = 0; i < names.Count(); ++i) {
        if (names.items[static_cast<size_t>(i)].Name().compare(typed, Qt::CaseInsensitive) == 0) {
            names.index = i;
            return;
        }
    }
}

void frmShowEntryLogic::ResolveHorsePick()
{
    Choice& horses = fields.cbxHorse;
    // As with names, a pick that shows the typed text stands. After the search the caller reads an
    // index below 0 as a horse not in the list.
    if (horses.index >= 0 && horses.Text() == fields.cbxHorseText) return;
    horses.index = horses.FindText(fields.cbxHorseText);
}

void frmShowEntryLogic::QuickAddMember(const QString& typed, int eventId, int assocId)
{
    const QuickAddName::Names names = QuickAddName::Split(typed);
    // The two labels carry the result back to the caller. They are reset before the host is asked,
    // so an empty name afterwards means that nobody was added, also when the hook is unset.
    fields.lblName.clear();
    fields.lblMemberId = QStringLiteral("0");
    if (!m_host.AddMember) return;
    if (const std::optional<NewMember> added =
            m_host.AddMember(AddMemberRequest{RaceId(), eventId, fields.lblAssoc, assocId, names.last, names.first, true})) {
        fields.lblName = added->name;
        fields.lblMemberId = QString::number(added->id);
    }
}

void frmShowEntryLogic::cbxName_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Name);
    if (!tabDown || RaceId() == 0) return;
    ResolveNamePick();
    // A typed name that picks a member is a choice of that member.
    if (fields.cbxName.index >= 0 && fields.cbxName.Data() != GetEntryLine(m_lCurLine).memberId) cbxName_Click();
    const int eventId = static_cast<int>(Values::Val(fields.lblEventId));
    const int assocId = static_cast<int>(Values::Val(fields.lblAssocId));
    const double cap = Values::Val(fields.lblCap);
    if (fields.cbxName.index < 0) {
        QuickAddMember(fields.cbxNameText, eventId, assocId);
        int line = 0;
        EntryLine l = GetEntryLine(line);
        if (!fields.lblName.isEmpty()) {
            // The list must be refilled before the search by id below can find the new member.
            LoadMembers();
            l.memberName = fields.lblName;
            l.memberId = static_cast<qint64>(Values::Val(fields.lblMemberId));
            // A rating is looked up only under a cap, the line's own or the panel's. The position
            // is settled first because the lookup takes it, and a blank one becomes NONE.
            if (l.individualCap > 0 || cap > 0) {
                if (Blank(l.position)) l.position = QStringLiteral("NONE");
                l.rating = LineRating(l.memberId, l.position);
            }
            fields.cbxName.index = fields.cbxName.FindData(l.memberId);
            fields.cbxNameText = l.memberName;
        } else {
            l.memberName.clear();
            l.memberId = 0;
        }
        SetEntryLine(line, l);
        return;
    }

    int row = m_lCurLine;
    EntryLine l = GetEntryLine(row);
    // An open slot has no rating to add.
    if (l.rating == 0 && l.memberId > 0 && (l.individualCap > 0 || cap > 0)) {
        // The host gets the chance to add a rating before it is read again, so that a new one
        // reaches the line.
        if (m_host.AddRating) m_host.AddRating(AddRatingRequest{RaceId(), eventId, fields.lblAssoc, assocId, l.memberId});
        if (Blank(l.position)) l.position = QStringLiteral("NONE");
        l.rating = LineRating(l.memberId, l.position);
        SetEntryLine(row, l);
    }
    MoveOn(LineStop::Name);
}

void frmShowEntryLogic::cbxHorse_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Horse);
    if (!tabDown || RaceId() == 0) return;
    ResolveHorsePick();
    const QString typed = fields.cbxHorseText;
    // Blank text asks nothing and the answer No leaves the line as it was; both still move on to
    // the next stop.
    if (fields.cbxHorse.index < 0 && !typed.trimmed().isEmpty()) {
        const Ask::Answer answer = Ask::MsgBox(QStringLiteral("Add this horse, ") + typed + QStringLiteral(", to this contestant?"),
                                               Ask::Buttons::YesNo, QStringLiteral("Add New Horse"), Ask::Icon::Question);
        if (answer == Ask::Answer::Yes) {
            int row = m_lCurLine;
            EntryLine l = GetEntryLine(row);
            int horseId = 0;
            // The new horse's id comes back through horseId, so this call has to precede the
            // line's stockId.
            Module1::AddHorse(typed, l.memberId, horseId);
            l.stockName = typed;
            l.stockId = horseId;
            SetEntryLine(row, l);
        }
    }
    MoveOn(LineStop::Horse);
}
