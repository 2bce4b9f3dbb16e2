#include "core/MemberList.h"

#include "core/CoolPgBar.h"
#include "core/Module1.h"
#include "platform/ProgramState.h"
#include "platform/Values.h"

#include <QSqlQuery>
#include <algorithm>
#include <string>
#include <vector>

namespace Module1 {
std::shared_ptr<Recordset> MemberList;
static const ProgramState::Registrar reset{[] { MemberList.reset(); }};
} // namespace Module1

namespace MemberListOps {

namespace {
enum Column { LastName, FirstName, MemberId, City, State, Notes };

// A name's sort key as the database orders it under NOCASE: its UTF-8 bytes with ASCII letters
// folded to lower case, compared byte by byte (a text before every longer text it starts).
std::string NoCaseKey(const QString& text)
{
    std::string key = text.toStdString();
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return key;
}

// The first sixteen bytes of a key as two integers whose order is the bytes' order (shorter pads
// with 0), so most comparisons never reach the text.
void PackHead(const std::string& key, quint64 (&head)[2])
{
    for (size_t i = 0; i < 16; ++i) {
        const quint64 byte = i < key.size() ? static_cast<unsigned char>(key[i]) : 0;
        head[i / 8] |= byte << (8 * (7 - i % 8));
    }
}

struct SortEntry {
    quint64 head[2] = {0, 0}; // of last
    std::string last, first;  // NoCaseKey; short names stay in place
    bool lastNull = false, firstNull = false;
    int memberId = 0;
    int row = 0;
};

// The database's "order by LastName, FirstName, MemberId": NULL before any text.
bool Before(const SortEntry& a, const SortEntry& b)
{
    if (a.lastNull != b.lastNull) return a.lastNull;
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    if (const int c = a.last.compare(b.last)) return c < 0;
    if (a.firstNull != b.firstNull) return a.firstNull;
    if (const int c = a.first.compare(b.first)) return c < 0;
    if (a.memberId != b.memberId) return a.memberId < b.memberId;
    return a.row < b.row; // the table's order, as the database leaves full ties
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
    std::vector<std::vector<QVariant>> rows;
    std::vector<SortEntry> order;
    int listed = 0;
    {
        QSqlQuery q(Module1::Db());
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(0);
        if (q.exec()) {
            while (q.next()) {
                SortEntry e;
                const QVariant last = q.value(1), first = q.value(2);
                e.lastNull = last.isNull();
                e.firstNull = first.isNull();
                e.memberId = Values::ToInt(q.value(0));
                e.row = static_cast<int>(rows.size());
                const QString lastName = Values::Text(last), firstName = Values::Text(first);
                e.last = NoCaseKey(lastName);
                PackHead(e.last, e.head);
                e.first = NoCaseKey(firstName);
                rows.push_back({lastName, firstName, e.memberId, Values::Text(q.value(3)), Values::Text(q.value(4)),
                                Values::Text(q.value(5)).left(NotesLength)});
                order.push_back(std::move(e));
            }
            listed = static_cast<int>(rows.size());
        } else {
            // The runner reports the failure as every statement's is, and gives its fallback's count.
            listed = Module1::ExecSql(sql, {0}).RecordCount();
        }
    }
    // Sorted as small keys held in place (the heads and a position), so the sort stays in cache;
    // only equal heads look at the entries.
    struct Key {
        quint64 h0, h1;
        int at;
        bool lastNull;
    };
    std::vector<Key> sorted(order.size());
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = {order[i].head[0], order[i].head[1], static_cast<int>(i), order[i].lastNull};
    std::sort(sorted.begin(), sorted.end(), [&](const Key& a, const Key& b) {
        if (a.lastNull != b.lastNull) return a.lastNull;
        if (a.h0 != b.h0) return a.h0 < b.h0;
        if (a.h1 != b.h1) return a.h1 < b.h1;
        return Before(order[static_cast<size_t>(a.at)], order[static_cast<size_t>(b.at)]);
    });
    if (bar) {
        bar->setMax(listed);
        bar->setCaptionStyle(2);
    }
    list.Reserve(list.RecordCount() + static_cast<int>(rows.size()));
    int counter = 1; // runs one ahead of the rows loaded
    for (const Key& k : sorted) {
        list.AppendRow(std::move(rows[static_cast<size_t>(order[static_cast<size_t>(k.at)].row)]));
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
