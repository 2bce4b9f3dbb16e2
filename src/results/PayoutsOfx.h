#pragma once
// The money the points and payouts grid shows, as an OFX 1.0.2 bank statement (SGML form) of one
// check per paid contestant, so that accounting software can import it and print the checks.
#include "platform/ActionResult.h"

#include <QDateTime>
#include <QString>

namespace Grid {
class SpreadSheet;
}

namespace PayoutsOfx {

inline const QString kFileName = QStringLiteral("Corvane.OFX");

struct Source {
    qint64 showId = 0;
    int eventId = 0;
    QString showName;
    QString eventName;
};

// "1st", "2nd", "11th", "22nd"; a place without a number gives "th".
QString Placed(const QString& place);

// Writes Corvane.OFX into the folder, whole or not at all, dated t, and says how many checks it holds.
ActionResult Export(const Grid::SpreadSheet& fpPp, const Source& source, const QString& folder, const QDateTime& t);

} // namespace PayoutsOfx
