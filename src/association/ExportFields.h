#pragma once
// How each stored value becomes a field of a show export line: the value's text in the fixed US
// forms, the field's own cleaning, then the separator guard that keeps the field count whole.
#include <QString>
#include <QVariant>

namespace ExportFields {

enum class Kind {
    Text,
    Whole,       // empty when null
    WholeOrZero, // "0" when null
    Decimal,     // 12.5, 0; empty when null
    YesNo,       // True / False
    DateTime,    // 3/14/2008 6:00:00 PM, the time left out at midnight
    DateText,    // a text column that holds a stored date: the date form; other text as stored
};

enum class Cleaning {
    None,
    Commas,      // "," becomes " "
    Apostrophes, // "'" becomes "''"
    Bio,         // CR becomes "<NewLine>", then apostrophes
};

QString Field(const QVariant& value, Kind kind, Cleaning cleaning = Cleaning::None);

} // namespace ExportFields
