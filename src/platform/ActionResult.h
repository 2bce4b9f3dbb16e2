#pragma once
// What a model action that can fail gives back: whether it was done and, when not, a reason a
// screen can show as it stands.
#include <QString>
#include <initializer_list>

class WriteTransaction;

struct ActionResult {
    bool Ok = false;
    QString Message; // empty when done
    bool Skipped = false; // nothing to do: no record chosen, or the user said No

    static ActionResult Done() { return {true, {}}; }
    static ActionResult Failed(const QString& why) { return {false, why}; }
    static ActionResult Declined() { return {false, {}, true}; }
    // The reason a write transaction could not be begun or committed, in the user's words.
    static ActionResult NotWritten(const WriteTransaction& tx);
    // A step inside the transaction failed: the other workstation's lock or the lost session when
    // either is why (a batched transaction meets them at its first read), the step's reason otherwise.
    static ActionResult FailedIn(const WriteTransaction& tx, const QString& why);
    // The first of several steps' results that failed (one declined is no failure); done otherwise.
    static ActionResult FirstFailure(std::initializer_list<ActionResult> results)
    {
        for (const ActionResult& r : results)
            if (!r.Ok && !r.Skipped) return r;
        return Done();
    }

    explicit operator bool() const { return Ok; }
};

namespace Messages {
inline const QString Busy = QStringLiteral("Another workstation is writing to the show database. Try again.");
inline const QString ConnectionLost =
    QStringLiteral("The connection to the database server was lost. Nothing was written. Try again.");
inline const QString EventUnread = QStringLiteral("The event could not be read from the show database.");
inline const QString NotWritten = QStringLiteral("The change could not be written to the show database.");
} // namespace Messages
