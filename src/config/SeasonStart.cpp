/*
 * Turns typed month and day text into whole numbers, gives a month's highest day and shows the
 * refusals, keeping no state.
 */
#include "config/SeasonStart.h"

#include "platform/Ask.h"
#include "platform/Values.h"

namespace SeasonStart {

// The cast to qint64 cuts a fraction towards zero, so 2.7 reaches CInt as 2.
int Number(const QString& typed) { return Values::CInt(static_cast<double>(static_cast<qint64>(Values::Val(typed.trimmed())))); }

int DayLimit(int month)
{
    switch (month) {
    case 2: return 29;
    case 4: case 6: case 9: case 11: return 30;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    default: return 0;
    }
}

static void Refuse(int limit)
{
    Ask::MsgBox(QStringLiteral("Please enter a number between 1 and ") + QString::number(limit), Ask::Buttons::OK, QStringLiteral("Info"),
                Ask::Icon::Information);
}

void RefuseMonth() { Refuse(12); }
void RefuseDay(int limit) { Refuse(limit); }

} // namespace SeasonStart
