#pragma once
// The draw sheet's column chooser: the items it offers, the flag each chosen item sets, and the two
// moves between "Available" and "Selected".
#include "platform/Choice.h"

#include <QString>
#include <QStringList>

namespace DrawSheet {

// The column flags of a draw sheet; "Name" always prints and "Stock #" sets none.
struct Flags {
    bool bDraw = false, bTeamNumber = false, bMemberNumber = false, bRating = false, bStock = false, bPosition = false,
         bPickDraw = false, bCity = false, bState = false, bSponsor = false, bTimeScore = false, bPenalty = false,
         bRake = false, bPrevTimeScore = false, bBackNumber = false, bTeamName = false, bBio = false, bRotDraw = false,
         bPerfDraw = false;
    bool operator==(const Flags&) const = default;
};

inline const QString NameItem = QStringLiteral("Name");
inline const QString PrevTimesItem = QStringLiteral("Prev Times/Scores");

// Selected and Available as the screen opens.
QStringList DefaultSelected();
QStringList DefaultAvailable();

// The flags of the items in Selected, whatever their order.
Flags FlagsOf(const QStringList& selected);

// The highlighted Available item goes to the end of Selected; false with none highlighted.
bool AddDisplay(Choice& source, Choice& display);
// The highlighted Selected item goes to the end of Available; "Name" stays. False when nothing moved.
bool RemoveDisplay(Choice& display, Choice& source);

} // namespace DrawSheet
