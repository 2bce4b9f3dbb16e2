// The program's own messages, written out as the user reads them, so that a change of wording
// fails each test that expects one.
#pragma once

#include <QString>

namespace Said {
inline const QString Busy = QStringLiteral("Another workstation is writing to the show database. Try again.");
inline const QString ConnectionLost =
    QStringLiteral("The connection to the database server was lost. Nothing was written. Try again.");
inline const QString EventUnread = QStringLiteral("The event could not be read from the show database.");
inline const QString NotWritten = QStringLiteral("The change could not be written to the show database.");
inline const QString EntryChanged = QStringLiteral("This entry was changed on another workstation. Load the event again.");
inline const QString DrawChanged =
    QStringLiteral("The draw of this event was changed on another workstation. Load the event again.");
inline const QString EventChanged =
    QStringLiteral("This event was removed or replaced on another workstation. Nothing was added. Load the event again.");
} // namespace Said
