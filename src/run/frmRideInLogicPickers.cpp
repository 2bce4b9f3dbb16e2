// The ride-in grid's pickers: a click lays the cell's picker over it, a choice writes the row with
// what follows from it, and Tab (Enter) walks Contestant, Stock, Position, Team, the next row and
// "Add &Entry".
#include "run/frmRideInLogic.h"

#include "platform/Values.h"

namespace {

// The Name column of a member picker's item.
QString NameOf(const ListItem& item) { return item.text.section(QLatin1Char('\t'), 0, 0); }

} // namespace

void frmRideInLogic::OpenStop(LineStop stop, int row)
{
    m_editor.open = stop;
    m_editor.col = EntryLines::ColumnOf(stop);
    m_editor.row = row;
    m_editor.inset = stop != LineStop::Team;
    ++m_editor.step;
}

void frmRideInLogic::CloseStop(LineStop stop)
{
    if (m_editor.open != stop) return;
    m_editor.open = LineStop::None;
    ++m_editor.step;
}

void frmRideInLogic::MoveOn(LineStop from)
{
    const EntryLines::Stop next = EntryLines::NextStop(m_grid, from, m_grid.ActiveRow(), m_oEvent.EventNoOfContestants);
    if (next.stop == LineStop::AddEntry) {
        m_editor.open = LineStop::AddEntry;
        ++m_editor.step;
    } else if (next.stop != LineStop::None) {
        m_grid.SetActiveCell(next.col, next.row);
        fpSpread8_Click(next.col, next.row);
    }
}

void frmRideInLogic::fpSpread8_Click(int col, int row)
{
    m_lCurRow = row;
    if (row < 1 || row > m_grid.MaxRows()) return;
    m_grid.SetActiveCell(col, row);
    EntryLine l = GetGridRow(row);
    switch (col) {
    case EntryLines::ColContestant:
        l.rating = LineRating(l.memberId, l.position);
        PutGridRow(row, l);
        fields.cbxNameText = l.memberName;
        SelectNameItem(l.memberId);
        OpenStop(LineStop::Name, row);
        break;
    case EntryLines::ColStock:
        // The list is rebuilt for the row's member each time the picker opens.
        LoadHorseList(l.memberId);
        fields.cbxHorseText = l.stockName;
        SyncHorse(fields.cbxHorseText);
        OpenStop(LineStop::Horse, row);
        break;
    case EntryLines::ColPosition:
        SelectPositionItem(l.position);
        OpenStop(LineStop::Position, row);
        break;
    case EntryLines::ColTeam:
        SelectTeamItem(l.teamName);
        OpenStop(LineStop::Team, row);
        break;
    default: break;
    }
}

// Each of these takes the row's value again, as a user's choice of it would.
void frmRideInLogic::SelectNameItem(qint64 memberId)
{
    if (fields.cbxNameText.isEmpty()) return;
    const int at = fields.cbxName.FindData(memberId);
    if (at < 0) return;
    fields.cbxName.index = at;
    cbxName_Click();
}

void frmRideInLogic::SelectPositionItem(const QString& position)
{
    const int at = fields.cbxPosition.FindText(position);
    if (fields.cbxPosition.index < 0 || at < 0) return;
    fields.cbxPosition.index = at;
    cbxPosition_Click();
}

void frmRideInLogic::SelectTeamItem(const QString& teamName)
{
    const int at = fields.cbxTeam.FindText(teamName);
    if (fields.cbxTeam.index < 0 || at < 0) return;
    fields.cbxTeam.index = at;
    cbxTeam_Click();
}

void frmRideInLogic::SyncHorse(QString& sHorseName)
{
    m_bSyncHorse = true;
    Choice& horses = fields.cbxHorse;
    if (sHorseName.trimmed().isEmpty()) {
        if (horses.Count() > 0) {
            horses.index = 0;
            sHorseName = horses.Text();
        }
    } else {
        horses.index = horses.FindText(sHorseName);
    }
    m_bSyncHorse = false;
}

void frmRideInLogic::cbxName_Click()
{
    Choice& names = fields.cbxName;
    if (names.Count() == 0 || !EventLoaded()) return;
    int row = m_lCurRow;
    EntryLine l = GetGridRow(row);
    if (names.index < 0 || names.index >= names.Count()) {
        l.memberName.clear();
        l.stockName.clear();
        l.memberId = 0;
        l.rating = 0;
        l.stockId = 0;
        l.stockType = 0;
        l.position = QStringLiteral("None");
        l.teamName = QStringLiteral("None");
        PutGridRow(row, l);
        return;
    }
    const ListItem& item = names.items[static_cast<size_t>(names.index)];
    fields.cbxNameText = NameOf(item);
    l.memberName = fields.cbxNameText;
    l.stockName.clear();
    l.stockId = 0;
    l.stockType = 0;
    if (item.data == 0) {
        l.memberId = 0;
        l.rating = 0;
        l.entryCount = 0;
        l.teamName.clear();
        l.teamId = 0;
        PutGridRow(row, l);
        return;
    }
    const qint64 memberId = item.data;
    l.memberId = memberId;
    if (l.position.isEmpty()) l.position = QStringLiteral("NONE");
    l.rating = LineRating(memberId, l.position.toUpper() == QLatin1String("NONE") ? QString() : l.position);
    l.entryCount = EntryLines::CountMemberEntries(m_oEvent.ShowId, m_oEvent.EventId, memberId);
    PutGridRow(row, l);
    ShowTeamRating();

    const EntryLines::Stock stock = m_grid.Text(EntryLines::ColStock, 0) == QLatin1String("Contestant Horse")
                                        ? EntryLines::FirstHorse(memberId)
                                        : EntryLines::Stock{};
    const EntryLines::Team team = EntryLines::MemberTeam(memberId);
    l = GetGridRow(row);
    l.stockName = stock.name;
    l.stockId = stock.id;
    l.teamName = team.name;
    l.teamId = team.id;
    PutGridRow(row, l);
}


void frmRideInLogic::LoadHorseList(qint64 memberId) { m_iRegisteredIdx = EntryLines::FillHorseList(fields.cbxHorse, memberId); }

void frmRideInLogic::cbxHorse_Click()
{
    Choice& horses = fields.cbxHorse;
    if (m_bSyncHorse || horses.index < 0 || horses.index >= horses.Count()) return;
    if (horses.index == 0 || horses.index == m_iRegisteredIdx) return;
    fields.cbxHorseText = horses.Text();
    int row = 0;
    EntryLine l = GetGridRow(row);
    l.stockName = horses.Text();
    l.stockId = static_cast<int>(horses.Data());
    l.stockType = horses.index > m_iRegisteredIdx ? 1 : 0;
    PutGridRow(row, l);
}

void frmRideInLogic::cbxHorse_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Horse);
    if (tabDown && EventLoaded()) MoveOn(LineStop::Horse);
}

void frmRideInLogic::cbxPosition_Click()
{
    int row = m_lCurRow;
    if (row < 1 || row > m_grid.MaxRows()) return;
    EntryLine l = GetGridRow(row);
    l.position = fields.cbxPosition.Text();
    l.rating = LineRating(l.memberId, l.position);
    const double fee = GetPositionFee(l.position);
    if (fee > 0) l.fee = fee;
    PutGridRow(row, l);
}

void frmRideInLogic::cbxPosition_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Position);
    if (tabDown && EventLoaded()) MoveOn(LineStop::Position);
}

void frmRideInLogic::cbxTeam_Click()
{
    int row = m_lCurRow;
    if (row < 1 || row > m_grid.MaxRows()) return;
    EntryLine l = GetGridRow(row);
    l.teamName = fields.cbxTeam.Text();
    l.teamId = static_cast<int>(fields.cbxTeam.Data());
    PutGridRow(row, l);
}

void frmRideInLogic::cbxTeam_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Team);
    if (tabDown && EventLoaded()) MoveOn(LineStop::Team);
}
