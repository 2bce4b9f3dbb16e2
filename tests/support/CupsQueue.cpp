/*
 * Starts a private cupsd, adds a cups-pdf queue to it and points this process's CUPS environment
 * at its socket. The constructor does it all through Start(), which leaves a state and a reason
 * when it stops early, so the status is to be read before the queue is used. WaitForPdfs() then
 * watches the output folder and the queue together, and remembers which files it has handed out.
 * The destructor undoes whatever Start() got done, also after a start that stopped halfway.
 */
#include "support/CupsQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <dlfcn.h>
#include <unistd.h>

namespace {
const QString kQueue = QStringLiteral("Test");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QStringList kSbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};

// PATH goes first, then the system folders, as a user's PATH often leaves out the sbin ones.
QString FindTool(const QString& name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, kSbin) : onPath;
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// A final newline makes an empty last element that counts as a line: with 10 asked for, such a
// file shows 9 lines of text. A file that can't be opened gives an empty string without the
// heading.
QString Tail(const QString& path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    return QStringLiteral("--- %1\n").arg(path) + all.mid(std::max<qsizetype>(0, all.size() - lines)).join(QLatin1Char('\n'));
}

// libcups keeps the server it first read in each thread, so a printer made earlier in this process
// would still ask the machine's server; setting it again (null: read CUPS_SERVER anew) reaches Qt's
// print plugin, which shares this library.
void SetCupsServer(const char* server)
{
    // Loaded once and kept for the life of the process. Without the library or the symbol the call
    // does nothing.
    static void* const lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return;
    using SetServer = void (*)(const char*);
    if (const auto set = reinterpret_cast<SetServer>(dlsym(lib, "cupsSetServer"))) set(server);
}
} // namespace

CupsQueue::CupsQueue() : m_dir(QStringLiteral("/tmp/corvane-cups-XXXXXX")) // short: a socket's path is at most 107 bytes
{
    if (Start()) m_state = State::Ready;
}

// Returns false so that Start() can record the reason and leave in one statement.
bool CupsQueue::Fail(State state, const QString& why)
{
    m_state = state;
    m_why = why;
    return false;
}

bool CupsQueue::Start()
{
    // What the machine lacks is checked first and gives CannotRun, a reason to skip; from the
    // temporary folder on, a failure counts as Failed.
    if (geteuid() != 0)
        return Fail(State::CannotRun, QStringLiteral("a private cupsd runs the cups-pdf backend (mode 0700) only when started as root"));
    const QString cupsd = FindTool(QStringLiteral("cupsd"));
    m_lpstat = FindTool(QStringLiteral("lpstat"));
    m_lpadmin = FindTool(QStringLiteral("lpadmin"));
    if (cupsd.isEmpty() || m_lpstat.isEmpty() || m_lpadmin.isEmpty())
        return Fail(State::CannotRun, QStringLiteral("no cupsd, lpstat or lpadmin installed (packages cups-daemon, cups-client)"));
    if (!QFileInfo::exists(kBackend) || !QFileInfo::exists(kPpd))
        return Fail(State::CannotRun, QStringLiteral("no cups-pdf installed (package printer-driver-cups-pdf)"));
    if (!m_dir.isValid()) return Fail(State::Failed, QStringLiteral("no temporary folder: ") + m_dir.errorString());

    const QString d = m_dir.path();
    // The filters run as lp, and reach the spool through this folder.
    QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                 | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out", "gs"}) QDir(d).mkpath(QLatin1String(sub));
    m_socket = d + QStringLiteral("/cups.sock");
    m_out = d + QStringLiteral("/out");
    const QString files = QStringLiteral(
                              "ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                              "ServerKeychain %1/state/ssl\nCreateSelfSignedCerts no\nPrintcap %1/printcap\n"
                              "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
                              .arg(d);
    const QString conf = QStringLiteral(
                             "Listen %1\nLogLevel debug\nBrowsing No\nBrowseLocalProtocols none\nDefaultShared No\nWebInterface No\n"
                             "DefaultAuthType None\nErrorPolicy abort-job\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(m_socket);
    // cups-pdf reads /etc/cups/cups-pdf-<device>.conf for a device "cups-pdf:/<device>", and the
    // machine's cups-pdf.conf only without it: a device name of this run's own leaves that one alone.
    const QString device = QStringLiteral("corvane-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(QFileInfo(d).fileName().right(6));
    // Process 4211 with the folder corvane-cups-aB3xYz gets the device corvane-test-4211-aB3xYz.
    // The path is stored before the file is written, so the destructor removes it even when a
    // later step fails.
    m_pdfConfig = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(device);
    const QString pdfConf = QStringLiteral("Out %1\nAnonDirName %1\nSpool %2/cups-pdf-spool\nGSTmp %2/gs\nLog %2/log\nLogType 7\n")
                                .arg(m_out, d);
    if (!WriteText(d + QStringLiteral("/cups-files.conf"), files) || !WriteText(d + QStringLiteral("/cupsd.conf"), conf)
        || !WriteText(m_pdfConfig, pdfConf))
        return Fail(State::Failed, QStringLiteral("the configuration could not be written (%1)").arg(m_pdfConfig));

    // With -f cupsd stays in the foreground, so this QProcess is the server itself: its state
    // tells whether the server lives, and terminate() reaches it.
    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd->setStandardOutputFile(d + QStringLiteral("/log/cupsd.out"));
    m_cupsd->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                           d + QStringLiteral("/cups-files.conf")});
    if (!m_cupsd->waitForStarted(10000)) return Fail(State::Failed, QStringLiteral("cupsd did not start: ") + m_cupsd->errorString());
    // Up once lpstat has its answer from the socket.
    QString error;
    // The loop has no condition of its own and ends by break or return. The process is looked at
    // before lpstat is asked, so a cupsd that died over its configuration is reported with its log
    // at once, not after 30 seconds.
    for (QDeadlineTimer up(30000);;) {
        if (m_cupsd->state() != QProcess::Running) return Fail(State::Failed, QStringLiteral("cupsd ended at its start\n") + Log());
        const auto answer = RunTool(m_lpstat, {QStringLiteral("-r")}, &error); // its exit code is 0 either way
        if (answer && answer->trimmed() == "scheduler is running") break;
        if (up.hasExpired()) return Fail(State::Failed, QStringLiteral("cupsd did not answer lpstat: ") + error + QLatin1Char('\n') + Log());
        QThread::msleep(50);
    }
    // The PDF goes to PostScript on its way to cups-pdf; Ghostscript, the default, draws the text in
    // fonts that lose which letters they are, pdftocairo keeps them readable for the test.
    if (!RunTool(m_lpadmin, {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + device,
                         QStringLiteral("-P"), kPpd, QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")},
             &error)
        || !RunTool(m_lpadmin, {QStringLiteral("-d"), kQueue}, &error))
        return Fail(State::Failed, QStringLiteral("the queue could not be added: ") + error);

    // The process's own environment changes only now that the queue works; until here RunTool()
    // hands the socket to its children itself. A failed start therefore leaves m_saved empty,
    // which the destructor goes by.
    SetEnv("CUPS_SERVER", m_socket.toUtf8());
    SetEnv("LPDEST", std::nullopt); // either would name another default printer
    SetEnv("PRINTER", std::nullopt);
    SetCupsServer(m_socket.toUtf8().constData());
    return true;
}

CupsQueue::~CupsQueue()
{
    // Backwards, so that for a name set twice the oldest value would be written last.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second) qputenv(it->first, *it->second);
        else qunsetenv(it->first);
    }
    // Has to follow the loop above: libcups reads CUPS_SERVER anew, and must find the restored
    // value there.
    if (!m_saved.empty()) SetCupsServer(nullptr);
    // The server has to be gone before its configuration is removed here and before m_dir,
    // destroyed after this body, deletes the folder it works in. It gets 10 seconds to end by
    // itself, then it is killed.
    if (m_cupsd && m_cupsd->state() != QProcess::NotRunning) {
        m_cupsd->terminate();
        if (!m_cupsd->waitForFinished(10000)) {
            m_cupsd->kill();
            m_cupsd->waitForFinished(5000);
        }
    }
    if (!m_pdfConfig.isEmpty()) QFile::remove(m_pdfConfig);
}

// Saves the present value first; nullopt stands for a variable that was not set, which is
// different from one set to nothing.
void CupsQueue::SetEnv(const char* name, const std::optional<QByteArray>& value)
{
    m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    if (value) qputenv(name, *value);
    else qunsetenv(name);
}

// Gives the standard output only when the tool ended normally with exit code 0 within 30 seconds.
// Otherwise the result is nullopt and error, if given, gets the command line with what the tool
// wrote to standard error; on success error is left as it was.
std::optional<QByteArray> CupsQueue::RunTool(const QString& program, const QStringList& args, QString* error) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), m_socket);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return p.readAllStandardOutput();
    // Still running after the wait means it timed out; it is ended here so that no live process is
    // left to the QProcess destructor.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    if (error)
        *error = QStringLiteral("%1 %2: %3%4").arg(program, args.join(QLatin1Char(' ')), QString::fromUtf8(p.readAllStandardError()),
                                                   p.errorString());
    return std::nullopt;
}

// An lpstat that failed counts as pending: without an answer the queue can't be taken for empty,
// and the wait goes on to its deadline.
bool CupsQueue::JobsPending() const
{
    const auto jobs = RunTool(m_lpstat, {QStringLiteral("-o"), kQueue}); // the jobs not yet completed
    return !jobs || !jobs->trimmed().isEmpty();
}

QStringList CupsQueue::WaitForPdfs(int count, int waitMs)
{
    QStringList fresh;
    QDeadlineTimer deadline(waitMs);
    QDeadlineTimer idle(QDeadlineTimer::Forever); // the queue empty, the files still too few: a short grace
    for (;;) {
        // Built anew in each round, so a file is listed once however often the folder is read.
        fresh.clear();
        QFileInfoList files = QDir(m_out).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        std::sort(files.begin(), files.end(),
                  [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
        for (const QFileInfo& f : files)
            if (!m_seen.contains(f.absoluteFilePath())) fresh << f.absoluteFilePath();
        const bool pending = JobsPending();
        // Enough files alone don't end the wait, since a job still on the queue may be writing its
        // PDF. The deadline or a server that is no longer running ends it with what there is.
        if ((!pending && fresh.size() >= count) || deadline.hasExpired() || !m_cupsd || m_cupsd->state() != QProcess::Running) break;
        // Forever means that no grace is running. With 2 files wanted, 1 there and the queue
        // empty, the first such round starts 3 seconds; a job seen in between cancels them,
        // otherwise the one file is returned when they are over.
        if (pending) idle = QDeadlineTimer(QDeadlineTimer::Forever);
        else if (idle.isForever()) idle = QDeadlineTimer(3000);
        else if (idle.hasExpired()) break;
        QThread::msleep(100);
    }
    // Marked also when the wait ended short, so the next call does not return these files again.
    for (const QString& f : fresh) m_seen.insert(f);
    return fresh;
}

QString CupsQueue::Log() const
{
    const QString d = m_dir.path();
    return Tail(d + QStringLiteral("/log/cupsd.out"), 10) + QLatin1Char('\n') + Tail(d + QStringLiteral("/log/error_log"), 40)
           + QLatin1Char('\n') + Tail(d + QStringLiteral("/log/cups-pdf-") + kQueue + QStringLiteral("_log"), 20);
}

// Replaces one character at a time and never merges neighbours: "3D-Race é" becomes "3D-Race__".
// Letters outside ASCII count as foreign, and a character that takes two UTF-16 units gives two
// underscores.
QString CupsQueue::FileNameOf(const QString& title)
{
    QString name = title;
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-')) c = QLatin1Char('_');
    return name;
}
