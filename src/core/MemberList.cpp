#include "core/MemberList.h"

#include "core/CoolPgBar.h"
#include "core/MemberChanges.h"
#include "core/MemberNameOrder.h"
#include "core/Module1.h"
#include "platform/ProgramState.h"
#include "platform/Values.h"

#include <QSqlQuery>
#include <thread>
#include <vector>

namespace Module1 {
std::shared_ptr<Recordset> MemberList;
static const ProgramState::Registrar resetMemberList{[] { MemberList.reset(); }};
} // namespace Module1

namespace MemberListOps {

namespace {
enum Column { LastName, FirstName, MemberId, City, State, Notes };

// The list that was loaded, and how far it has seen the members' writes.
struct Seen {
    const Recordset* list = nullptr;
    MemberChanges::Mark mark;
};
Seen g_seen;
const ProgramState::Registrar resetSeen{[] { g_seen = {}; }};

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

void AppendSorted(Recordset& list, const std::vector<Listed>& members)
{
    if (members.empty()) return;
    for (const Listed& m : members)
        Append(list, m.lastName, m.firstName, m.memberId);
    SortByName(list);
    list.MoveFirst();
}

void Drop(Recordset& list, qint64 memberId)
{
    list.SetFilter(QString());
    list.MoveFirst();
    if (FindMember(list, memberId)) list.Delete();
    list.MoveFirst();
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
    // Read before the rows: a write between the two is read again at the next refresh, never lost.
    // When the read fails, the first refresh reads every member.
    g_seen = {&list, MemberChanges::ReadMark().value_or(MemberChanges::Mark{})};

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
    MemberIds ids; // of the rows read, in the table's order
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
    list.OrderLastRows(NameOrder(list, base, LastName, FirstName, ids, *room));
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

bool TakeInChanges(Recordset& list)
{
    if (g_seen.list != &list) return false;
    const std::optional<MemberChanges::Mark> now = MemberChanges::ReadMark();
    if (!now || *now == g_seen.mark) return false;
    std::optional<Recordset> rs =
        Module1::ReadRows(QStringLiteral("select MemberId, LastName, FirstName, City, State, Notes, COALESCE(Deactivated, 0) "
                                         "from Members where ChangeStamp > ? or MemberId > ? order by MemberId"),
                          {g_seen.mark.stamp, g_seen.mark.largestId});
    if (!rs) return false;
    struct Changed {
        QString last, first, city, state, notes;
        bool active = false;
        bool listed = false;
    };
    QHash<qint64, Changed> changed;
    std::vector<qint64> byId;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        byId.push_back(rs->LongValue(0));
        changed.insert(byId.back(), {rs->Text(1), rs->Text(2), rs->Text(3), rs->Text(4), rs->Text(5).left(NotesLength), rs->IntValue(6) == 0});
    }

    // One walk puts the listed ones right; this workstation's own writes are among them.
    bool altered = false;
    list.SetFilter(QString());
    list.MoveFirst();
    while (!list.Eof()) {
        const auto it = changed.find(list.LongValue(MemberId));
        if (it == changed.end()) {
            list.MoveNext();
            continue;
        }
        if (!it->active) {
            list.Delete(); // the next row is now the current one
            altered = true;
            continue;
        }
        it->listed = true;
        const QString values[] = {it->last, it->first, QString(), it->city, it->state, it->notes};
        for (const int column : {LastName, FirstName, City, State, Notes}) {
            if (list.Text(column) == values[column]) continue;
            list.SetValue(column, values[column]);
            altered = true;
        }
        list.MoveNext();
    }
    for (const qint64 id : byId) {
        Changed& c = changed[id];
        if (!c.active || c.listed) continue;
        c.listed = true; // once, should the read give an id twice
        Append(list, c.last, c.first, id);
        list.SetValue(City, c.city);
        list.SetValue(State, c.state);
        list.SetValue(Notes, c.notes);
        altered = true;
    }
    if (altered) SortByName(list);
    list.MoveFirst();
    g_seen.mark = *now;
    return altered;
}

bool TakeInChanges() { return Module1::MemberList && TakeInChanges(*Module1::MemberList); }

} // namespace MemberListOps
