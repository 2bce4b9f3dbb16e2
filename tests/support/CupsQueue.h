#pragma once
// A CUPS server of the test's own: cupsd in a temporary folder, reached only through a Unix socket
// there, with one cups-pdf queue as its default printer. While it lives, the program's printer is
// that queue (CUPS_SERVER), and cups-pdf writes each job's PDF, named after the job's title, into
// Out(). Nothing of the machine's own CUPS is used or changed; the one file outside the folder,
// cups-pdf's configuration for this queue's device, is removed again.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QProcess;

class CupsQueue {
public:
    enum class State {
        Ready,
        CannotRun, // not root, or no cupsd or cups-pdf installed: a reason to skip
        Failed,    // installed but did not start: a fault
    };
    CupsQueue();
    ~CupsQueue(); // stops the server, removes the configuration, puts the environment back
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;

    State Status() const { return m_state; }
    QString Why() const { return m_why; }

    // The PDFs written since the last call, oldest first, once `count` are there and no job is left
    // on the queue; what there is when the queue has ended its jobs without them, or after waitMs.
    QStringList WaitForPdfs(int count, int waitMs = 90000);
    // The end of the server's and cups-pdf's logs, for a failure's message.
    QString Log() const;

    // cups-pdf's file name for a job of that title ("Points & Payouts" -> "Points___Payouts").
    static QString FileNameOf(const QString& title);

private:
    bool Fail(State state, const QString& why);
    bool Start();
    std::optional<QByteArray> RunTool(const QString& program, const QStringList& args, QString* error = nullptr) const;
    bool JobsPending() const;
    void SetEnv(const char* name, const std::optional<QByteArray>& value);

    State m_state = State::Failed;
    QString m_why;
    QTemporaryDir m_dir;
    QString m_socket, m_out, m_pdfConfig, m_lpstat, m_lpadmin;
    std::unique_ptr<QProcess> m_cupsd;
    QSet<QString> m_seen;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};
