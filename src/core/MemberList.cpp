#include "core/MemberList.h"

#include "core/CoolPgBar.h"
#include "core/Module1.h"
#include "platform/ProgramState.h"
#include "platform/Values.h"

#include <QSqlQuery>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Module1 {
std::shared_ptr<Recordset> MemberList;
static const ProgramState::Registrar reset{[] { MemberList.reset(); }};
} // namespace Module1

namespace MemberListOps {

namespace {
enum Column { LastName, FirstName, MemberId, City, State, Notes };

// The names' sort keys, one after another in one buffer (a row each holds only offsets), as the
// database orders them under NOCASE: UTF-8 bytes with ASCII letters folded to lower case, compared
// byte by byte (a text before every longer text it starts).
class NoCaseKeys {
public:
    void Append(const QString& text)
    {
        const std::size_t start = m_bytes.size();
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            for (QChar c : text) m_bytes.push_back(static_cast<char>(c.unicode()));
        else
            m_bytes += text.toStdString();
        for (std::size_t i = start; i < m_bytes.size(); ++i)
            if (m_bytes[i] >= 'A' && m_bytes[i] <= 'Z') m_bytes[i] = static_cast<char>(m_bytes[i] + ('a' - 'A'));
    }
    std::size_t End() const { return m_bytes.size(); }
    std::string_view Key(std::size_t from, std::size_t to) const { return std::string_view(m_bytes).substr(from, to - from); }

private:
    std::string m_bytes;
};

// The first sixteen bytes of a key as two integers whose order is the bytes' order (shorter pads
// with 0), so most comparisons never reach the text.
void PackHead(std::string_view key, quint64& h0, quint64& h1)
{
    h0 = h1 = 0;
    for (size_t i = 0; i < 16; ++i) {
        const quint64 byte = i < key.size() ? static_cast<unsigned char>(key[i]) : 0;
        (i < 8 ? h0 : h1) |= byte << (8 * (7 - i % 8));
    }
}

// A listed row's keys: last name from `last` to `first` in the key buffer, first name from `first`
// to the next row's `last`.
struct SortRow {
    quint32 last = 0, first = 0;
    int memberId = 0;
    bool lastNull = false, firstNull = false;
};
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
    // The rows go straight into the list in the table's order, then are put in name order there.
    NoCaseKeys keys;
    std::vector<SortRow> rows;
    int listed = 0;
    {
        QSqlQuery q(Module1::Db());
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(0);
        if (q.exec()) {
            list.Reserve(list.RecordCount() + total);
            rows.reserve(std::size_t(total));
            std::vector<QVariant> row(Notes + 1);
            while (q.next()) {
                SortRow r;
                const QVariant last = q.value(1), first = q.value(2);
                r.lastNull = last.isNull();
                r.firstNull = first.isNull();
                r.memberId = Values::ToInt(q.value(0));
                const QString lastName = Values::Text(last), firstName = Values::Text(first);
                r.last = static_cast<quint32>(keys.End());
                keys.Append(lastName);
                r.first = static_cast<quint32>(keys.End());
                keys.Append(firstName);
                rows.push_back(r);
                row[LastName] = lastName;
                row[FirstName] = firstName;
                row[MemberId] = r.memberId;
                row[City] = Values::Text(q.value(3));
                row[State] = Values::Text(q.value(4));
                row[Notes] = Values::Text(q.value(5)).left(NotesLength);
                list.AppendRow(row);
            }
            listed = static_cast<int>(rows.size());
        } else {
            // The runner reports the failure as every statement's is, and gives its fallback's count.
            listed = Module1::ExecSql(sql, {0}).RecordCount();
        }
    }
    const auto lastKey = [&](std::size_t i) { return keys.Key(rows[i].last, rows[i].first); };
    const auto firstKey = [&](std::size_t i) { return keys.Key(rows[i].first, i + 1 < rows.size() ? rows[i + 1].last : keys.End()); };
    // Sorted as small keys held in place (the heads of the last names and a position), so the sort
    // stays in cache; only equal heads look at the rows. NULL comes before any text.
    struct Key {
        quint64 h0, h1;
        int at;
        bool lastNull;
    };
    std::vector<Key> sorted(rows.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i] = {0, 0, static_cast<int>(i), rows[i].lastNull};
        PackHead(lastKey(i), sorted[i].h0, sorted[i].h1);
    }
    std::sort(sorted.begin(), sorted.end(), [&](const Key& a, const Key& b) {
        if (a.lastNull != b.lastNull) return a.lastNull;
        if (a.h0 != b.h0) return a.h0 < b.h0;
        if (a.h1 != b.h1) return a.h1 < b.h1;
        const std::size_t i = static_cast<std::size_t>(a.at), j = static_cast<std::size_t>(b.at);
        if (const int c = lastKey(i).compare(lastKey(j))) return c < 0;
        if (rows[i].firstNull != rows[j].firstNull) return rows[i].firstNull;
        if (const int c = firstKey(i).compare(firstKey(j))) return c < 0;
        if (rows[i].memberId != rows[j].memberId) return rows[i].memberId < rows[j].memberId;
        return i < j;
    });
    std::vector<int> byName(sorted.size());
    std::transform(sorted.begin(), sorted.end(), byName.begin(), [](const Key& k) { return k.at; });
    list.OrderLastRows(byName);
    if (bar) {
        bar->setMax(listed);
        bar->setCaptionStyle(2);
    }
    int counter = 1; // runs one ahead of the rows loaded
    for (std::size_t i = 0; i < rows.size(); ++i) {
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
