#include "core/MemberList.h"

#include "core/CoolPgBar.h"
#include "core/Module1.h"
#include "platform/FilledPages.h"
#include "platform/ProgramState.h"
#include "platform/Values.h"

#include <QSqlQuery>
#include <algorithm>
#include <bit>
#include <thread>
#include <vector>

namespace Module1 {
std::shared_ptr<Recordset> MemberList;
static const ProgramState::Registrar reset{[] { MemberList.reset(); }};
} // namespace Module1

namespace MemberListOps {

namespace {
enum Column { LastName, FirstName, MemberId, City, State, Notes };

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

// A value as the list holds it (Values::Text), up to `length` characters when one is given.
void AppendText(Recordset& list, const QVariant& value, qsizetype length = -1)
{
    if (value.typeId() == QMetaType::QString && !value.isNull()) {
        const QStringView text = *static_cast<const QString*>(value.constData());
        list.AppendText(length < 0 ? text : text.left(length));
        return;
    }
    const QString text = Values::Text(value);
    list.AppendText(length < 0 ? QStringView(text) : QStringView(text).left(length));
}

// A listed row's place in the sort: the head of its last name, its member id and where it was read
// (with its names' Null flags in the top bits); equal heads read the names from the list.
struct SortKey {
    static constexpr quint32 LastNull = 1u << 31, FirstNull = 1u << 30, Row = FirstNull - 1;
    quint64 h0 = 0, h1 = 0;
    quint32 row = 0;
    qint32 memberId = 0;
};

// The order by name of the rows read from `base` on (ids: their member ids): NULL before any text,
// then the database's "order by LastName, FirstName, MemberId" under NOCASE, members alike in all
// three in the table's order. The keys are small and sorted in place, so the sort stays in cache;
// only equal heads look at the rows. A large list is keyed and sorted in parts on several threads,
// which only read it, then merged.
using Keys = std::vector<SortKey, FilledPages::Allocator<SortKey>>;

// What the sort writes, sized for the rows to come: made while the rows are read, on a thread of
// its own, as fresh memory is slow to take on some machines.
struct NameOrderRoom {
    Keys keys, merged;
    std::vector<int> order;
    explicit NameOrderRoom(std::size_t rows) : keys(rows), merged(rows), order(rows) {}
};

std::vector<int> NameOrder(const Recordset& list, int base, const std::vector<qint32, FilledPages::Allocator<qint32>>& ids,
                           NameOrderRoom& room)
{
    const std::size_t n = ids.size();
    Keys& keys = room.keys;
    keys.resize(n);
    const auto text = [&](const SortKey& k, int field) { return list.StoredText(base + int(k.row & SortKey::Row), field); };
    const auto less = [&](const SortKey& a, const SortKey& b) {
        if (a.h0 != b.h0) return a.h0 < b.h0;
        if (a.h1 != b.h1) return a.h1 < b.h1;
        if ((a.row & SortKey::LastNull) != (b.row & SortKey::LastNull)) return (a.row & SortKey::LastNull) != 0;
        if (const int c = CompareNoCase(text(a, LastName), text(b, LastName))) return c < 0;
        if ((a.row & SortKey::FirstNull) != (b.row & SortKey::FirstNull)) return (a.row & SortKey::FirstNull) != 0;
        if (const int c = CompareNoCase(text(a, FirstName), text(b, FirstName))) return c < 0;
        if (a.memberId != b.memberId) return a.memberId < b.memberId;
        return (a.row & SortKey::Row) < (b.row & SortKey::Row);
    };
    const auto keyAndSort = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const QAnyStringView last = list.StoredText(base + int(i), LastName);
            SortKey& key = keys[i];
            key.memberId = ids[i];
            key.row = quint32(i) | (last.isNull() ? SortKey::LastNull : 0) |
                      (list.StoredText(base + int(i), FirstName).isNull() ? SortKey::FirstNull : 0);
            PackHead(last, key.h0, key.h1);
        }
        std::sort(keys.begin() + std::ptrdiff_t(from), keys.begin() + std::ptrdiff_t(to), less);
    };
    // One part for a small list; otherwise up to four, a power of two, so the parts merge in pairs.
    const std::size_t parts = n < 50000 ? 1 : std::bit_floor(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4));
    std::vector<std::size_t> bound(parts + 1);
    for (std::size_t p = 0; p <= parts; ++p) bound[p] = n * p / parts;
    {
        std::vector<std::jthread> helpers;
        for (std::size_t p = 1; p < parts; ++p) helpers.emplace_back(keyAndSort, bound[p], bound[p + 1]);
        keyAndSort(bound[0], bound[1]);
    }
    // Merged in pairs, each round's merges side by side, until one run is left.
    Keys& merged = room.merged;
    merged.resize(n);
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
    std::transform(keys.begin(), keys.end(), order.begin(), [](const SortKey& k) { return int(k.row & SortKey::Row); });
    return order;
}
} // namespace

std::shared_ptr<Recordset> Create()
{
    auto list = std::make_shared<Recordset>();
    list->AppendField(QStringLiteral("LastName"), QMetaType::QString, 50);
    list->AppendField(QStringLiteral("FirstName"), QMetaType::QString, 50);
    list->AppendField(QStringLiteral("MemberId"), QMetaType::Int, 0);
    list->AppendField(QStringLiteral("City"), QMetaType::QString, 50);
    list->AppendField(QStringLiteral("State"), QMetaType::QString, 50);
    list->AppendField(QStringLiteral("Notes"), QMetaType::QString, NotesLength);
    return list;
}

void Append(Recordset& list, const QString& lastName, const QString& firstName, qint64 memberId)
{
    list.AddNew();
    list.SetValue(LastName, lastName);
    list.SetValue(FirstName, firstName);
    list.SetValue(MemberId, memberId);
    list.Update();
}

bool FindMember(Recordset& list, qint64 memberId)
{
    return list.Find(QStringLiteral("MemberId = %1").arg(memberId));
}

bool SetNames(Recordset& list, qint64 memberId, const QString& lastName, const QString& firstName)
{
    list.MoveFirst();
    const bool found = FindMember(list, memberId);
    if (found) {
        list.SetValue(LastName, lastName);
        list.SetValue(FirstName, firstName);
        list.Update();
    }
    list.MoveFirst();
    return found;
}

void SortByName(Recordset& list) { list.SetSort(QLatin1String(ByName)); }

void ClearSort(Recordset& list) { list.SetSort(QString()); }

int Load(Recordset& list, CoolPgBar* bar)
{
    // The total counts deactivated members too, while the bar's maximum counts the listed ones.
    int total = 0;
    Recordset count = Module1::ExecSql(QStringLiteral("select count(*) from Members"));
    for (; !count.Bof() && !count.Eof(); count.MoveNext()) total = Values::ToInt(count.Value(0));

    // One scan of the table sorted here: walking the name index fetches every row by itself. The
    // order is the database's "order by LastName, FirstName, MemberId" under NOCASE; members alike
    // in all three keep the table's order.
    const QString sql = QStringLiteral("select MemberId, LastName, FirstName, City, State, Notes from Members "
                                       "where COALESCE(Deactivated, 0) = ?");
    // The rows go straight into the list in the table's order, then are put in name order there.
    const int base = list.StoredRowCount();
    std::vector<qint32, FilledPages::Allocator<qint32>> ids; // of the rows read, in the table's order
    std::unique_ptr<NameOrderRoom> room;
    int listed = 0;
    {
        QSqlQuery q(Module1::Db());
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(0);
        if (q.exec()) {
            list.Reserve(list.RecordCount() + total);
            ids.reserve(std::size_t(total));
            std::jthread prepare([&] {
                try {
                    room = std::make_unique<NameOrderRoom>(std::size_t(total));
                } catch (const std::bad_alloc&) { // tried again below, where a failure is reported
                }
            });
            while (q.next()) {
                ids.push_back(Values::ToInt(q.value(0)));
                AppendText(list, q.value(1));
                AppendText(list, q.value(2));
                list.AppendInt(ids.back());
                AppendText(list, q.value(3));
                AppendText(list, q.value(4));
                AppendText(list, q.value(5), NotesLength);
            }
            listed = static_cast<int>(ids.size());
        } else {
            // The runner reports the failure as every statement's is, and gives its fallback's count.
            listed = Module1::ExecSql(sql, {0}).RecordCount();
        }
    }
    if (!room) room = std::make_unique<NameOrderRoom>(ids.size());
    list.OrderLastRows(NameOrder(list, base, ids, *room));
    if (bar) {
        bar->setMax(listed);
        bar->setCaptionStyle(2);
    }
    int counter = 1; // runs one ahead of the rows loaded
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ++counter;
        if (bar && counter % 10 == 0) {
            bar->setCaption(QStringLiteral("Loading...Members %1 of %2").arg(counter).arg(total));
            bar->setValue(bar->Value() + 10);
        }
    }
    list.MoveFirst();
    const int loaded = counter - 1;
    if (bar) {
        bar->setCaption(QStringLiteral("%1 Members loaded.").arg(loaded));
        bar->setValue(loaded);
    }
    return loaded;
}

} // namespace MemberListOps
