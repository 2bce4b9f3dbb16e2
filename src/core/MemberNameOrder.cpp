#include "core/MemberNameOrder.h"

#include <algorithm>
#include <bit>
#include <thread>

namespace MemberListOps {

namespace {
// The database orders names under NOCASE: their UTF-8 bytes with ASCII letters folded to lower
// case, compared byte by byte (a text before every longer text it starts). UTF-8 keeps the order of
// the code points, so the texts are compared as the list stores them, code point by code point.
char32_t Folded(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

char32_t CodePointAt(QLatin1StringView text, qsizetype& i) { return static_cast<uchar>(text[i++].toLatin1()); }

char32_t CodePointAt(QStringView text, qsizetype& i)
{
    const char16_t c = text[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < text.size() && QChar::isLowSurrogate(text[i].unicode()))
        return QChar::surrogateToUcs4(c, text[i++].unicode());
    return QChar::isSurrogate(c) ? U'?' : c; // as the UTF-8 of an unpaired half
}

char32_t CodePointAt(QUtf8StringView text, qsizetype& i)
{
    const uchar lead = static_cast<uchar>(text.data()[i++]);
    const int more = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = more ? lead & (0x3F >> more) : lead;
    for (int k = 0; k < more && i < text.size(); ++k) c = (c << 6) | (static_cast<uchar>(text.data()[i++]) & 0x3F);
    return c;
}

int CompareNoCase(QAnyStringView a, QAnyStringView b)
{
    return a.visit([&](auto x) {
        return b.visit([&](auto y) {
            qsizetype i = 0, j = 0;
            while (i < x.size() && j < y.size()) {
                const char32_t p = Folded(CodePointAt(x, i)), q = Folded(CodePointAt(y, j));
                if (p != q) return p < q ? -1 : 1;
            }
            return int(i < x.size()) - int(j < y.size());
        });
    });
}

// The first sixteen bytes of a name's key as two integers whose order is the bytes' order (shorter
// pads with 0), so most comparisons never reach the text.
void PackHead(QAnyStringView text, quint64& h0, quint64& h1)
{
    h0 = h1 = 0;
    int n = 0;
    const auto put = [&](char32_t byte) {
        if (n < 16) (n < 8 ? h0 : h1) |= quint64(byte & 0xFF) << (8 * (7 - n % 8));
        ++n;
    };
    text.visit([&](auto view) {
        for (qsizetype i = 0; i < view.size() && n < 16;) {
            const char32_t c = Folded(CodePointAt(view, i));
            if (c < 0x80) {
                put(c);
                continue;
            }
            const int more = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
            put((0xFF00u >> (more + 1)) | (c >> (6 * more)));
            for (int k = more - 1; k >= 0; --k) put(0x80 | ((c >> (6 * k)) & 0x3F));
        }
    });
}

constexpr std::size_t PartsFrom = 50000; // rows; a smaller list is sorted in one part
} // namespace

// The merge buffer only for a list that is sorted in parts.
NameOrderRoom::NameOrderRoom(std::size_t rows) : keys(rows), merged(rows >= PartsFrom ? rows : 0), order(rows) {}

// The keys are small and sorted in place, so the sort stays in cache; only equal heads look at the
// rows. A large list is keyed and sorted in parts on several threads, which only read it, then merged.
std::vector<int> NameOrder(const Recordset& list, int base, int lastNameField, int firstNameField, const MemberIds& ids,
                           NameOrderRoom& room)
{
    const std::size_t n = ids.size();
    NameSortKeys& keys = room.keys;
    keys.resize(n);
    const auto text = [&](const NameSortKey& k, int field) { return list.StoredText(base + int(k.row & NameSortKey::Row), field); };
    const auto less = [&](const NameSortKey& a, const NameSortKey& b) {
        if (a.h0 != b.h0) return a.h0 < b.h0;
        if (a.h1 != b.h1) return a.h1 < b.h1;
        if ((a.row & NameSortKey::LastNull) != (b.row & NameSortKey::LastNull)) return (a.row & NameSortKey::LastNull) != 0;
        if (const int c = CompareNoCase(text(a, lastNameField), text(b, lastNameField))) return c < 0;
        if ((a.row & NameSortKey::FirstNull) != (b.row & NameSortKey::FirstNull)) return (a.row & NameSortKey::FirstNull) != 0;
        if (const int c = CompareNoCase(text(a, firstNameField), text(b, firstNameField))) return c < 0;
        if (a.memberId != b.memberId) return a.memberId < b.memberId;
        return (a.row & NameSortKey::Row) < (b.row & NameSortKey::Row);
    };
    const auto keyAndSort = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const QAnyStringView last = list.StoredText(base + int(i), lastNameField);
            NameSortKey& key = keys[i];
            key.memberId = ids[i];
            key.row = quint32(i) | (last.isNull() ? NameSortKey::LastNull : 0) |
                      (list.StoredText(base + int(i), firstNameField).isNull() ? NameSortKey::FirstNull : 0);
            PackHead(last, key.h0, key.h1);
        }
        std::sort(keys.begin() + std::ptrdiff_t(from), keys.begin() + std::ptrdiff_t(to), less);
    };
    // One part for a small list; otherwise up to four, a power of two, so the parts merge in pairs.
    const std::size_t parts = n < PartsFrom ? 1 : std::bit_floor(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4));
    std::vector<std::size_t> bound(parts + 1);
    for (std::size_t p = 0; p <= parts; ++p) bound[p] = n * p / parts;
    {
        std::vector<std::jthread> helpers;
        for (std::size_t p = 1; p < parts; ++p) helpers.emplace_back(keyAndSort, bound[p], bound[p + 1]);
        keyAndSort(bound[0], bound[1]);
    }
    // Merged in pairs, each round's merges side by side, until one run is left.
    NameSortKeys& merged = room.merged;
    if (parts > 1) merged.resize(n);
    for (std::size_t runs = parts; runs > 1; runs /= 2) {
        const auto mergePair = [&](std::size_t p) {
            const auto at = [&](std::size_t b) { return keys.begin() + std::ptrdiff_t(bound[b]); };
            std::merge(at(p), at(p + 1), at(p + 1), at(p + 2), merged.begin() + std::ptrdiff_t(bound[p]), less);
        };
        {
            std::vector<std::jthread> helpers;
            for (std::size_t p = 2; p < runs; p += 2) helpers.emplace_back(mergePair, p);
            mergePair(0);
        }
        keys.swap(merged);
        for (std::size_t p = 0; p <= runs / 2; ++p) bound[p] = bound[2 * p];
        bound.resize(runs / 2 + 1);
    }
    std::vector<int> order = std::move(room.order);
    order.resize(n);
    std::transform(keys.begin(), keys.end(), order.begin(), [](const NameSortKey& k) { return int(k.row & NameSortKey::Row); });
    return order;
}

} // namespace MemberListOps
