#include "core/MemberChanges.h"

#include "core/Module1.h"

namespace MemberChanges {

QString StampSet() { return QStringLiteral("ChangeStamp = (select coalesce(max(ChangeStamp), 0) + 1 from Members)"); }

std::optional<Mark> ReadMark()
{
    // Each max in its own select: only a lone max is read from the end of its index.
    const std::optional<Recordset> rs = Module1::ReadRows(QStringLiteral(
        "select (select coalesce(max(ChangeStamp), 0) from Members), (select coalesce(max(MemberId), 0) from Members)"));
    if (!rs || rs->Bof() || rs->Eof()) return std::nullopt;
    return Mark{rs->LongValue(0), rs->LongValue(1)};
}

} // namespace MemberChanges
