// What the ride-in screen adds to the shared entry panel's pickers: a click or a choice writes the
// clicked grid row, and Tab from the horse picker only moves on.
#include "run/frmRideInLogic.h"

#include "core/MemberList.h"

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

void frmRideInLogic::MemberPicker_DropDown()
{
    if (MemberListOps::TakeInChanges()) ReloadMembers();
}

void frmRideInLogic::ReloadMembers()
{
    struct Kept {
        Choice* picker;
        QString* text;
        qint64 id;
        bool named;
    };
    Kept kept[] = {{&fields.cbxName, &fields.cbxNameText, 0, false},
                   {&fields.cbxHeader, &fields.cbxHeaderText, 0, false},
                   {&fields.cbxHeeler, &fields.cbxHeelerText, 0, false}};
    for (Kept& k : kept) {
        k.id = k.picker->index >= 0 ? k.picker->Data() : -1;
        k.named = k.id >= 0 && *k.text == k.picker->Name();
    }
    LoadMembers();
    for (Kept& k : kept) {
        if (k.id < 0) continue;
        k.picker->index = k.picker->FindData(k.id);
        if (k.named && k.picker->index >= 0) *k.text = k.picker->Name();
    }
}
