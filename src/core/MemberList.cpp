#include "core/MemberList.h"

#include "core/CoolPgBar.h"
#include "core/Module1.h"
#include "platform/ProgramState.h"
#include "platform/Values.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace Module1 {
std::shared_ptr<Recordset> MemberList;
static const ProgramState::Registrar reset{[] { MemberList.reset(); }};
} // namespace Module1

namespace MemberListOps {

namespace {
enum Column { LastName, FirstName, MemberId, City, State, Notes };

// A name's sort key as the database orders it under NOCASE: NULL before any text; ASCII letters
// folded to lower case and everything else in code point order (the UTF-8 byte order SQLite
// compares in); a text before every longer text it starts.
char16_t NoCaseUnit(char16_t c)
{
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + (u'a' - u'A'));
    // UTF-16 puts U+E000..U+FFFF after the surrogates that code points above U+FFFF take.
    if (c >= 0xD800 && c < 0xE000) return static_cast<char16_t>(c + 0x2000);
    if (c >= 0xE000) return static_cast<char16_t>(c - 0x800);
    return c;
}

// NOCASE order of two texts: -1, 0 or 1.
int CompareText(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = NoCaseUnit(a.at(i).unicode()), y = NoCaseUnit(b.at(i).unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

// What the sort compares first, held in place: the first eight units of the last name packed so
// that integer order is NOCASE order (a shorter name pads with 0). Equal heads fall back to the texts.
struct SortEntry {
    quint64 head[2] = {0, 0};
    bool lastNull = false, firstNull = false;
    int memberId = 0;
    int row = 0;
};

void PackHead(const QString& text, quint64 (&head)[2])
{
    for (qsizetype i = 0; i < 8; ++i) {
        const quint64 unit = i < text.size() ? NoCaseUnit(text.at(i).unicode()) : 0;
        head[i / 4] |= unit << (16 * (3 - i % 4));
    }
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
                rows.push_back({Values::Text(last), Values::Text(first), e.memberId, Values::Text(q.value(3)), Values::Text(q.value(4)),
                                Values::Text(q.value(5)).left(NotesLength)});
                PackHead(rows.back()[LastName].toString(), e.head);
                order.push_back(e);
            }
            listed = static_cast<int>(rows.size());
        } else {
            // The runner reports the failure as every statement's is, and gives its fallback's count.
            listed = Module1::ExecSql(sql, {0}).RecordCount();
        }
    }
    const auto text = [&](const SortEntry& e, int column) { return rows[static_cast<size_t>(e.row)][static_cast<size_t>(column)].toString(); };
    std::sort(order.begin(), order.end(), [&](const SortEntry& a, const SortEntry& b) {
        if (a.lastNull != b.lastNull) return a.lastNull;
        if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
        if (const int c = CompareText(text(a, LastName), text(b, LastName))) return c < 0;
        if (a.firstNull != b.firstNull) return a.firstNull;
        if (const int c = CompareText(text(a, FirstName), text(b, FirstName))) return c < 0;
        if (a.memberId != b.memberId) return a.memberId < b.memberId;
        return a.row < b.row; // the table's order, as the database leaves full ties
    });
    if (bar) {
        bar->setMax(listed);
        bar->setCaptionStyle(2);
    }
    list.Reserve(list.RecordCount() + static_cast<int>(rows.size()));
    int counter = 1; // runs one ahead of the rows loaded
    for (const SortEntry& e : order) {
        list.AppendRow(std::move(rows[static_cast<size_t>(e.row)]));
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
