/*
 * Sets up the screen's logic on its grids with an empty event, and reads the chosen show's id.
 */
#include "entry/frmShowEntryLogic.h"

#include "platform/Values.h"

frmShowEntryLogic::frmShowEntryLogic(Sheets sheets, Host host)
    : EntryPanel(sheets.fpSpread8, {}), m_sheets(sheets), m_host(std::move(host)), m_oEvent(std::make_unique<clsEvent>())
{
}

frmShowEntryLogic::~frmShowEntryLogic() = default;

qint64 frmShowEntryLogic::RaceId() const { return fields.cbxRace.index >= 0 ? fields.cbxRace.Data() : 0; }
