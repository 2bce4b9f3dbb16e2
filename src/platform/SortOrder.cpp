/*
 * Gives stored values a place in one mixed order. FromValue decides the kind of key, and Compare
 * then needs nothing but two keys: kind settles it first, content within a kind.
 */
#include "platform/SortOrder.h"

#include "platform/Values.h"

#include <cmath>

namespace SortOrder {

Key NullKey() { return {}; }

Key NumberKey(double value, const QString& text)
{
    // A NaN would tie with every number in Compare and break the order, so it goes in as a text.
    if (!std::isfinite(value)) return TextKey(text);
    return {Key::Number, value, QString()};
}

Key TextKey(const QString& text) { return {Key::Text, 0, text}; }

Key FromValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return NullKey();
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool:
        return NumberKey(Values::Val(value), Values::Text(value));
    default: break;
    }
    const QString text = Values::Text(value);
    bool ok = false;
    // The whole trimmed text must parse: "1e3" becomes 1000, while "1,000" stays a text.
    const double number = text.trimmed().toDouble(&ok);
    return ok ? NumberKey(number, text) : TextKey(text);
}

int Compare(const Key& a, const Key& b)
{
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case Key::Null: return 0;
    case Key::Number: return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case Key::Text: return QString::compare(a.text, b.text, Qt::CaseInsensitive);
    }
    return 0;
}

} // namespace SortOrder
