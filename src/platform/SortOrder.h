#pragma once
// The one order of values that mix numbers and texts, used by the recordset's and the grid's sorts:
// Null first, then numbers by value, then texts without regard to case. It is a total order, so a
// stable sort gives one result whatever order the rows came in. A text that spells no finite
// number ("nan", "inf", "1a") is a text.
#include <QString>
#include <QVariant>

namespace SortOrder {

struct Key {
    enum Kind { Null, Number, Text } kind = Null;
    double number = 0;
    QString text;
};

Key NullKey();
Key NumberKey(double value, const QString& text); // a value that is not finite sorts as its text
Key TextKey(const QString& text);
// A stored value: Null, a stored number (a yes/no as VB's -1/0), or a text that reads whole as a
// finite number, else a text.
Key FromValue(const QVariant& value);

// Negative, zero or positive as a sorts before, with or after b.
int Compare(const Key& a, const Key& b);

} // namespace SortOrder
