#pragma once
// The lines that hand one show to the sanctioning association: the producer, the show, each ticked
// event with its divisions, run slots and contestants, then every member met with the member's
// ratings. The same lines go into the export file or, one by one, to the association's service.
#include <QString>

#include <functional>
#include <vector>

namespace ShowExport {

// Where each finished line goes; false stops the export (the line was not taken).
using Sink = std::function<bool(const QString& line)>;
// Progress for the page: "Event: Barrels Draw: 3", "Member: Smith, Ann".
using Progress = std::function<void(const QString& text)>;

// Sends every line of the show, the ticked events in the order given (the events grid's rows).
// A few grouped reads serve the whole show; false when the sink refused a line.
bool Send(qint64 showId, const std::vector<int>& tickedEventIds, const Sink& sink, const Progress& progress = {});

// All lines at once, for the file.
std::vector<QString> Lines(qint64 showId, const std::vector<int>& tickedEventIds, const Progress& progress = {});

} // namespace ShowExport
