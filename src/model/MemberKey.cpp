#include "model/MemberKey.h"

#include <algorithm>

namespace {
QString SixDigits(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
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
        key += SixDigits(s.MemberId);
        key += SixDigits(s.StockId);
        key += SixDigits(s.StockTypeId);
        key += s.Description.isEmpty() ? QStringLiteral("None") : s.Description;
    }
    return key;
}
