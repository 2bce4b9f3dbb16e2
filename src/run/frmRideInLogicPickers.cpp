// What the ride-in screen adds to the shared entry panel's pickers: a click or a choice writes the
// clicked grid row, and Tab from the horse picker only moves on.
#include "run/frmRideInLogic.h"

bool frmRideInLogic::TakeClickedLine(int row)
{
    m_lCurRow = row;
    return row >= 1 && row <= m_grid.MaxRows();
}

bool frmRideInLogic::PickerLine(int& row) const
{
    row = m_lCurRow;
    return row >= 1 && row <= m_grid.MaxRows();
}

int frmRideInLogic::LineEntryCount(qint64 memberId) const
{
    return EntryLines::CountMemberEntries(m_oEvent.ShowId, m_oEvent.EventId, memberId);
}

void frmRideInLogic::cbxHorse_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Horse);
    if (tabDown && EventLoaded()) MoveOn(LineStop::Horse);
}
