#include "model/MemberKey.h"

#include <algorithm>

namespace {
// Every loaded entry builds its key, so the common case is written out by hand; the rest (negative
// or wider than six digits) keeps the general formatting.
void AppendSixDigits(QString& key, int n)
{
    if (n < 0 || n > 999999) {
        key += QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        return;
    }
    QChar digits[6];
    for (int i = 5; i >= 0; --i, n /= 10) digits[i] = QChar(u'0' + n % 10);
    key.append(digits, 6);
}
} // namespace

QString BuildMemberKey(std::vector<MemberKeySlot> parts)
{
    for (MemberKeySlot& s : parts) s.Description.truncate(50);
    std::stable_sort(parts.begin(), parts.end(), [](const MemberKeySlot& a, const MemberKeySlot& b) {
        if (a.MemberId != b.MemberId) return a.MemberId < b.MemberId;
        if (a.StockTypeId != b.StockTypeId) return a.StockTypeId < b.StockTypeId;
        if (a.StockId != b.StockId) return a.StockId < b.StockId;
        return a.Description.compare(b.Description, Qt::CaseInsensitive) < 0;
    });
    QString key;
    key.reserve(static_cast<qsizetype>(parts.size()) * 24);
    for (const MemberKeySlot& s : parts) {
        // The stock id comes before the stock type in the text, though the sort takes the type first.
        AppendSixDigits(key, s.MemberId);
        AppendSixDigits(key, s.StockId);
        AppendSixDigits(key, s.StockTypeId);
        key += s.Description.isEmpty() ? QStringLiteral("None") : s.Description;
    }
    return key;
}
