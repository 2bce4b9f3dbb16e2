#pragma once
// The login rule: the user's stored password against the typed one.
#include <QString>

namespace LoginCheck {
// The name is trimmed, the password taken as typed. An empty password never succeeds. A stored
// password that is still clear text, or a hash of fewer rounds than new ones get, is replaced by
// a new hash after a good login. A login takes as long whether or not the user exists.
bool CheckLogin(const QString& userName, const QString& password);
} // namespace LoginCheck
