#pragma once
// What a number box or cell says when its text is refused (Values::CheckedInt, TypedMoney): one
// text per kind of box, naming the box and what it takes.
#include <QString>

namespace TypedNumber {

inline QString WholeNumberNeeded(const QString& box, qint64 min, qint64 max)
{
    return QStringLiteral("%1 takes a whole number from %2 to %3.").arg(box).arg(min).arg(max);
}

// What an amount box says of a text that Values::TypedMoney refuses.
inline QString AmountRefused()
{
    return QStringLiteral("The amount must be a number from -9,000,000,000 to 9,000,000,000.");
}

} // namespace TypedNumber
