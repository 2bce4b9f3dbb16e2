// The pickers that float over the entry lines, as one small editor: a grid click opens a picker over
// its cell, a choice writes into the line, and Tab (Enter) walks Contestant, Stock, Position, Team,
// the next line and "Add &Entry", over the columns on view.
#include "entry/frmShowEntryLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"

namespace {

// The Name column of a member picker entry.
QString NameOf(const ListItem& item) { return item.text.section(QLatin1Char('\t'), 0, 0); }

bool Blank(const QString& position) { return position.trimmed().isEmpty(); }

} // namespace

void frmShowEntryLogic::OpenStop(LineStop stop, int row)
{
    static constexpr int cols[] = {0, ColLineContestant, ColLineStock, ColLinePosition, ColLineTeam, 0};
    m_editor.open = stop;
    m_editor.col = cols[static_cast<int>(stop)];
    m_editor.row = row;
    m_editor.inset = stop != LineStop::Team;
    ++m_editor.step;
}

void frmShowEntryLogic::CloseStop(LineStop stop)
{
    if (m_editor.open != stop) return;
    m_editor.open = LineStop::None;
    ++m_editor.step;
}

void frmShowEntryLogic::MoveOn(LineStop from)
{
    const EntryLines::Stop next = EntryLines::NextStop(m_sheets.fpSpread8, from, m_sheets.fpSpread8.ActiveRow(), LineCount());
    if (next.stop == LineStop::AddEntry) {
        m_editor.open = LineStop::AddEntry;
        ++m_editor.step;
    } else if (next.stop != LineStop::None) {
        m_sheets.fpSpread8.SetActiveCell(next.col, next.row);
        fpSpread8_Click(next.col, next.row);
    }
}

void frmShowEntryLogic::fpSpread8_Click(int col, int row)
{
    if (RaceId() == 0) return;
    m_lCurLine = row;
    if (row == 0) return;
    m_sheets.fpSpread8.SetActiveCell(col, row);
    EntryLine l = GetEntryLine(row);
    switch (col) {
    case ColLineContestant:
        l.rating = LineRating(l.memberId, l.position);
        SetEntryLine(row, l);
        if (m_host.SyncBalanceContestant) m_host.SyncBalanceContestant(l.memberName, l.memberId);
        fields.cbxNameText = l.memberName;
        SyncName(l.memberId);
        OpenStop(LineStop::Name, row);
        break;
    case ColLineStock:
        // The list is rebuilt for the line's member each time the picker opens.
        LoadHorseList(l.memberId);
        fields.cbxHorseText = l.stockName;
        SyncHorse(fields.cbxHorseText);
        OpenStop(LineStop::Horse, row);
        break;
    case ColLinePosition:
        SyncPosition(l.position);
        OpenStop(LineStop::Position, row);
        break;
    case ColLineTeam:
        SyncTeam(l.teamName);
        OpenStop(LineStop::Team, row);
        break;
    default: break;
    }
}

void frmShowEntryLogic::SyncName(qint64 memberId)
{
    if (fields.cbxNameText.isEmpty()) return;
    const int at = fields.cbxName.FindData(memberId);
    if (at >= 0) fields.cbxName.index = at;
}

void frmShowEntryLogic::SyncPosition(const QString& position)
{
    const int at = fields.cbxPosition.FindText(position);
    if (fields.cbxPosition.index >= 0 && at >= 0) fields.cbxPosition.index = at;
}

void frmShowEntryLogic::SyncTeam(const QString& teamName)
{
    const int at = fields.cbxTeam.FindText(teamName);
    if (fields.cbxTeam.index >= 0 && at >= 0) fields.cbxTeam.index = at;
}

void frmShowEntryLogic::SyncHorse(QString& sHorseName)
{
    m_bSyncingHorse = true;
    Choice& horses = fields.cbxHorse;
    if (sHorseName.trimmed().isEmpty()) {
        if (horses.Count() > 0) {
            horses.index = 0;
            sHorseName = horses.Text();
        }
    } else {
        const int at = horses.FindText(sHorseName);
        if (at >= 0) horses.index = at;
    }
    m_bSyncingHorse = false;
}

void frmShowEntryLogic::ResolveNamePick()
{
    Choice& names = fields.cbxName;
    const QString& typed = fields.cbxNameText;
    if (names.index >= 0 && names.index < names.Count() && NameOf(names.items[static_cast<size_t>(names.index)]) == typed) return;
    names.index = -1;
    for (int i = 0; i < names.Count(); ++i) {
        if (NameOf(names.items[static_cast<size_t>(i)]).compare(typed, Qt::CaseInsensitive) == 0) {
            names.index = i;
            return;
        }
    }
}

void frmShowEntryLogic::ResolveHorsePick()
{
    Choice& horses = fields.cbxHorse;
    if (horses.index >= 0 && horses.Text() == fields.cbxHorseText) return;
    horses.index = horses.FindText(fields.cbxHorseText);
}

void frmShowEntryLogic::cbxName_Click()
{
    Choice& names = fields.cbxName;
    if (RaceId() == 0 || names.Count() == 0) return;
    int row = m_lCurLine;
    EntryLine l = GetEntryLine(row);
    if (names.index < 0) {
        l.memberName.clear();
        l.memberId = 0;
        l.rating = 0;
        l.stockName.clear();
        l.stockId = 0;
        l.stockType = 0;
        l.position = QStringLiteral("None");
        l.teamName = QStringLiteral("None");
        SetEntryLine(row, l);
        return;
    }
    const ListItem& item = names.items[static_cast<size_t>(names.index)];
    fields.cbxNameText = NameOf(item);
    l.memberName = fields.cbxNameText;
    l.memberId = item.data;
    l.rating = 0;
    l.stockName.clear();
    l.stockId = 0;
    l.stockType = 0;
    if (item.data == 0) {
        l.entryCount = 0;
        l.teamName.clear();
        l.teamId = 0;
        SetEntryLine(row, l);
        return;
    }
    const qint64 memberId = item.data;
    if (Blank(l.position)) l.position = QStringLiteral("NONE");
    l.rating = LineRating(memberId, l.position);
    l.entryCount = CountMemberEntries(RaceId(), static_cast<int>(Values::Val(fields.lblEventId)), memberId);
    SetEntryLine(row, l);
    ShowTeamRating();

    const EntryLines::Stock stock = m_sheets.fpSpread8.Text(ColLineStock, 0) == QLatin1String("Contestant Horse")
                                        ? EntryLines::FirstHorse(memberId)
                                        : EntryLines::Stock{};
    const EntryLines::Team team = EntryLines::MemberTeam(memberId);
    l = GetEntryLine(row);
    l.stockName = stock.name;
    l.stockId = stock.id;
    l.teamName = team.name;
    l.teamId = team.id;
    SetEntryLine(row, l);
    if (m_host.SyncBalanceContestant) m_host.SyncBalanceContestant(fields.cbxNameText, memberId);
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
        const QString typed = fields.cbxNameText;
        const int comma = typed.indexOf(QLatin1Char(','));
        AddMemberRequest request{RaceId(), eventId, fields.lblAssoc, assocId,
                                 comma < 0 ? typed : typed.left(comma), comma < 0 ? QString() : typed.mid(comma + 1).trimmed(), true};
        fields.lblName.clear();
        fields.lblMemberId = QStringLiteral("0");
        if (m_host.AddMember) {
            if (const std::optional<NewMember> added = m_host.AddMember(request)) {
                fields.lblName = added->name;
                fields.lblMemberId = QString::number(added->id);
            }
        }
        int line = 0;
        EntryLine l = GetEntryLine(line);
        if (!fields.lblName.isEmpty()) {
            LoadMembers();
            l.memberName = fields.lblName;
            l.memberId = static_cast<qint64>(Values::Val(fields.lblMemberId));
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
        if (m_host.AddRating) m_host.AddRating(AddRatingRequest{RaceId(), eventId, fields.lblAssoc, assocId, l.memberId});
        if (Blank(l.position)) l.position = QStringLiteral("NONE");
        l.rating = LineRating(l.memberId, l.position);
        SetEntryLine(row, l);
    }
    MoveOn(LineStop::Name);
}

void frmShowEntryLogic::LoadHorseList(qint64 memberId) { m_iRegisteredHorseIndex = EntryLines::FillHorseList(fields.cbxHorse, memberId); }

void frmShowEntryLogic::cbxHorse_Click()
{
    Choice& horses = fields.cbxHorse;
    if (m_bSyncingHorse || horses.index < 0 || horses.index >= horses.Count()) return;
    if (horses.index == 0 || horses.index == m_iRegisteredHorseIndex) return;
    fields.cbxHorseText = horses.Text();
    int line = 0;
    EntryLine l = GetEntryLine(line);
    l.stockName = horses.Text();
    l.stockId = static_cast<int>(horses.Data());
    l.stockType = horses.index > m_iRegisteredHorseIndex ? 1 : 0;
    SetEntryLine(line, l);
}

void frmShowEntryLogic::cbxHorse_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Horse);
    if (!tabDown || RaceId() == 0) return;
    ResolveHorsePick();
    const QString typed = fields.cbxHorseText;
    if (fields.cbxHorse.index < 0 && !typed.trimmed().isEmpty()) {
        const Ask::Answer answer = Ask::MsgBox(QStringLiteral("Add this horse, ") + typed + QStringLiteral(", to this contestant?"),
                                               Ask::Buttons::YesNo, QStringLiteral("Add New Horse"), Ask::Icon::Question);
        if (answer == Ask::Answer::Yes) {
            int row = m_lCurLine;
            EntryLine l = GetEntryLine(row);
            int horseId = 0;
            Module1::AddHorse(typed, l.memberId, horseId);
            l.stockName = typed;
            l.stockId = horseId;
            SetEntryLine(row, l);
        }
    }
    MoveOn(LineStop::Horse);
}

void frmShowEntryLogic::cbxPosition_Click()
{
    // Only the screen's own list fills raise the flag, and they lower it again; a user's pick is never swallowed.
    if (m_bSkipPickerClick) return;
    int row = m_lCurLine;
    EntryLine l = GetEntryLine(row);
    l.position = fields.cbxPosition.Text();
    l.rating = LineRating(l.memberId, l.position);
    const double fee = GetPositionFee(l.position);
    if (fee > 0) l.fee = fee;
    SetEntryLine(row, l);
}

void frmShowEntryLogic::cbxPosition_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Position);
    if (tabDown && RaceId() != 0) MoveOn(LineStop::Position);
}

void frmShowEntryLogic::cbxTeam_Click()
{
    if (m_bSkipPickerClick) return;
    int row = m_lCurLine;
    EntryLine l = GetEntryLine(row);
    l.teamName = fields.cbxTeam.Text();
    l.teamId = static_cast<int>(fields.cbxTeam.Data());
    SetEntryLine(row, l);
}

void frmShowEntryLogic::cbxTeam_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Team);
    if (tabDown && RaceId() != 0) MoveOn(LineStop::Team);
}
