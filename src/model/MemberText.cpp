#include "model/MemberText.h"

namespace MemberText {

QString MaskedSsn(const QString& ssn)
{
    if (ssn.trimmed().isEmpty()) return QString();
    QString digits;
    for (QChar c : ssn)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    // Four digits or fewer would show the whole number.
    return QStringLiteral("***-**-") + (digits.size() > 4 ? digits.right(4) : QStringLiteral("****"));
}

} // namespace MemberText
