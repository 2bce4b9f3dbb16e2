#include "app/LoginCheck.h"

#include "app/PasswordHash.h"
#include "core/Module1.h"

namespace LoginCheck {

bool CheckLogin(const QString& userName, const QString& password)
{
    const QString name = userName.trimmed();
    const QString typed = password.trimmed();
    QString stored;
    Recordset rs = Module1::ExecSql(QStringLiteral("select Pwd from Users where UserName = ? order by rowid"), {name});
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) stored = rs.Text(0);
    if (typed.isEmpty() || stored.isEmpty()) return false;
    if (PasswordHash::IsHash(stored)) return PasswordHash::Verify(typed, stored);
    if (typed != stored) return false; // exact: letter case counts
    Module1::ExecSql(QStringLiteral("update Users set Pwd = ? where UserName = ? and Pwd = ?"),
                     {PasswordHash::Hash(typed), name, stored});
    return true;
}

} // namespace LoginCheck
