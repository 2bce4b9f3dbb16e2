#include "core/MemberList.h"

#include "core/CoolPgBar.h"
#include "core/Module1.h"
#include "platform/Values.h"

namespace Module1 {
std::shared_ptr<Recordset> MemberList;
} // namespace Module1

namespace MemberListOps {

namespace {
enum Column { LastName, FirstName, MemberId, City, State, Notes };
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

    Recordset rs = Module1::ExecSql(QStringLiteral(
        "select MemberId, LastName, FirstName, City, State, Notes from Members "
        "where COALESCE(Deactivated, 0) = ? order by LastName, FirstName, MemberId"), {0});
    if (bar) {
        bar->setMax(rs.RecordCount());
        bar->setCaptionStyle(2);
    }
    list.Reserve(list.RecordCount() + rs.RecordCount());
    int counter = 1; // runs one ahead of the rows loaded
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        list.AppendRow({rs.Text(1), rs.Text(2), Values::ToInt(rs.Value(0)), rs.Text(3), rs.Text(4),
                        rs.Text(5).left(NotesLength)});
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
