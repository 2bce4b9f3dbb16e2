/*
 * Turns a handler's exceptions or a failed ActionResult into a message box or log entry, and a
 * false return.
 */
#include "core/ScreenErrors.h"

#include "core/DbError.h"
#include "platform/Ask.h"

#include <QDebug>
#include <exception>

namespace ScreenErrors {

// An exception that is neither a DbError nor a std::exception passes on to the caller.
bool Run(const QString& where, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const DbError& e) {
        Show(e);
    } catch (const std::exception& e) {
        qCritical().noquote() << where << "failed:" << e.what();
    }
    return false;
}

void Show(const DbError& e)
{
    Ask::MsgBox(e.Description, Ask::Buttons::OK, QStringLiteral("Database Error"));
}

bool Report(const ActionResult& result)
{
    // A skipped action shows no box, so false does not imply the user was told.
    if (result.Ok || result.Skipped) return result.Ok;
    Ask::MsgBox(result.Message.isEmpty() ? Messages::NotWritten : result.Message, Ask::Buttons::OK,
                QStringLiteral("Database Error"));
    return false;
}

} // namespace ScreenErrors
