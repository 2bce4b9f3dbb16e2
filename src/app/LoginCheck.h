#pragma once
// The login rule: the user's stored password against the typed one.
#include <QString>

namespace LoginCheck {
// Both texts are trimmed. An empty password never succeeds. A stored password that is still
// clear text is accepted once and replaced by its hash.
bool CheckLogin(const QString& userName, const QString& password);
} // namespace LoginCheck
