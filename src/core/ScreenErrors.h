#pragma once
// The one way a window meets a failure: a database failure is shown once, through the dialog
// seam; any other fault is logged with its text. No handler swallows a fault without a trace.
#include "platform/ActionResult.h"

#include <QString>
#include <functional>

class DbError;

namespace ScreenErrors {

// Runs one handler; true when it ran to its end.
bool Run(const QString& where, const std::function<void()>& handler);

void Show(const DbError& e);

// Shows why an action was not done; true when it was done.
bool Report(const ActionResult& result);

} // namespace ScreenErrors
