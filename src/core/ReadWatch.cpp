#include "core/ReadWatch.h"

#include "core/Module1.h"

namespace {
int SessionsLost() { return Module1::DbConnection ? Module1::DbConnection->SessionsLost() : 0; }
} // namespace

ReadWatch::ReadWatch() : m_lost(SessionsLost()) {}

ActionResult ReadWatch::Failed(const QString& why) const
{
    // libpq may not have seen the session end at the failed read itself: SessionLost asks once more.
    const bool lost = Module1::SessionLost() || SessionsLost() > m_lost;
    return ActionResult::Failed(lost ? Messages::ConnectionLost : why);
}
