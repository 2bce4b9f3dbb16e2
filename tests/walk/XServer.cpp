/*
 * Runs Xvfb as a child process and hands its display on through the environment, which
 * QApplication and the xdotool processes read. Start therefore has to succeed before the
 * application is constructed.
 */
#include "XServer.h"

#include <csignal>
#include <sys/prctl.h>

bool XServer::Start()
{
    m_xvfb.setStandardErrorFile(QProcess::nullDevice());
    // A walk that crashes or is killed takes its server with it.
    m_xvfb.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"), QStringLiteral("96"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted(5000)) {
        m_error = QStringLiteral("Xvfb did not start (scripts/install-deps installs it): ") + m_xvfb.errorString();
        return false;
    }
    // The number may arrive in pieces, so reading goes on to the newline: "9" and then "9\n" give
    // DISPLAY ":99". A timeout or an early exit also ends the loop.
    QByteArray number;
    while (!number.contains('\n') && m_xvfb.waitForReadyRead(10000)) number += m_xvfb.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb gave no display number");
        return false;
    }
    qputenv("DISPLAY", ":" + number);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

XServer::~XServer()
{
    if (m_xvfb.state() == QProcess::NotRunning) return;
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(3000)) m_xvfb.kill();
    // Waits again so that a killed server is gone before the QProcess member is destroyed.
    m_xvfb.waitForFinished(3000);
}
