#pragma once
// A desktop with a stand-in mail program registered as its mailto handler through xdg-mime, or
// with none. The desktop is the generic one, where xdg-email runs the handler itself and stays
// until it ends, as on a plain X session; no browser stands in for a missing mail program.
#include "platform/ActionResult.h"

#include <QByteArray>
#include <QObject>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class MailDesktop {
public:
    enum class Handler {
        None,      // no mail program set up
        StaysOpen, // keeps the message in its compose window
        Takes,     // takes the message and ends
        Refuses,   // ends with a failure
    };
    explicit MailDesktop(Handler handler);
    // Ends a handler still open, removes the registration and puts the environment back.
    ~MailDesktop();
    MailDesktop(const MailDesktop&) = delete;
    MailDesktop& operator=(const MailDesktop&) = delete;

    // The mailto address the handler was started with; empty when none came within waitMs.
    QString Received(int waitMs = 5000) const;

    using Done = std::function<void(const ActionResult&)>;
    // Runs start (which answers through done, from the event loop) and waits for its answer.
    static std::optional<ActionResult> Await(const std::function<void(QObject* receiver, Done done)>& start,
                                             int waitMs = 20000);

private:
    void SetEnv(const char* name, const QByteArray& value);
    QTemporaryDir m_dir;
    QString m_desktopFile, m_mimeapps;
    std::optional<QByteArray> m_mimeappsBefore;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};
