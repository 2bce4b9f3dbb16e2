#pragma once
// Why the reads of one action failed, in the user's words. On a server they fail mostly because
// the session was lost (a restart): that says so, as a failed write does, and the next action
// connects again. Made before the reads, asked after them.
#include "platform/ActionResult.h"

#include <QString>

class ReadWatch {
public:
    ReadWatch();
    // The lost connection when a server session ended since the watch began, why otherwise.
    ActionResult Failed(const QString& why) const;

private:
    int m_lost = 0;
};
