#pragma once
// The list sheet of the "Entry Reports" tab: an event's entry list with the events each entry is
// carried into, or its contestants by name with the partners of each one's entry. Both read the
// database for the event; the screen's loaded event object plays no part.
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"

#include <QString>

namespace EntryListSheet {

// The sheet before any list: the headers "Draw #", "Name", "Rating", "Position".
void Setup(Grid::SpreadSheet& sheet);

// Each entry's contestants in entry order, then a row for each copy carried into another event and
// an empty row.
void BuildEntryList(Grid::SpreadSheet& sheet, qint64 raceId, int eventId);

// Every contestant by name, each with the partners of his entry in blocks of five columns.
void BuildByPosition(Grid::SpreadSheet& sheet, qint64 raceId, int eventId);

// How "Print" prints the sheet.
Grid::PrintSettings PrintSettings();
inline const QString kPrintStem = QStringLiteral("Entry List");

} // namespace EntryListSheet
