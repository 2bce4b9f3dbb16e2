/*
 * Turns the state of a write transaction into a message for the user.
 */
#include "platform/ActionResult.h"

#include "platform/WriteTransaction.h"

ActionResult ActionResult::NotWritten(const WriteTransaction& tx)
{
    // The lock and the lost connection are tested first, so their plain messages win over the
    // database's own error text.
    if (tx.Busy()) return Failed(Messages::Busy);
    if (tx.Lost()) return Failed(Messages::ConnectionLost);
    if (tx.Error().isEmpty()) return Failed(Messages::NotWritten);
    return Failed(Messages::NotWritten + QStringLiteral("\n") + tx.Error());
}

ActionResult ActionResult::FailedIn(const WriteTransaction& tx, const QString& why)
{
    return tx.Busy() || tx.Lost() ? NotWritten(tx) : Failed(why);
}
