/*
 * Looks up the stored password of a name, compares the typed one with it and may store a fresh
 * hash after a match. A refusal that has checked no hash still runs one derivation through
 * VerifyNothing.
 */
#include "app/LoginCheck.h"

#include "app/PasswordHash.h"
#include "core/Module1.h"

namespace LoginCheck {

namespace {
// The old value in the where clause keeps a password changed in the meantime from being
// overwritten.
void Replace(const QString& name, const QString& stored, const QString& password)
{
    Module1::ExecSql(QStringLiteral("update Users set Pwd = ? where UserName = ? and Pwd = ?"),
                     {PasswordHash::Hash(password), name, stored});
}
} // namespace

bool CheckLogin(const QString& userName, const QString& password)
{
    const QString name = userName.trimmed();
    QString stored;
    Recordset rs = Module1::ExecSql(QStringLiteral("select Pwd from Users where UserName = ? order by rowid"), {name});
    // The last row wins when a name occurs twice; no row leaves stored empty, which is refused
    // below.
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) stored = rs.Text(0);
    if (password.isEmpty() || stored.isEmpty()) {
        PasswordHash::VerifyNothing(password);
        return false;
    }
    if (PasswordHash::IsHash(stored)) {
        if (!PasswordHash::Verify(password, stored)) return false;
        if (PasswordHash::IsWeak(stored)) Replace(name, stored, password);
        return true;
    }
    if (password != stored) { // exact: letter case and blanks count
        PasswordHash::VerifyNothing(password);
        return false;
    }
    Replace(name, stored, password);
    return true;
}

} // namespace LoginCheck
