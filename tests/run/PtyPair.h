#pragma once
// A real serial line for the timer tests: socat joins two pseudo-terminals, A for the program and
// B for the test to write the timer's bytes into.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class PtyPair {
public:
    PtyPair()
    {
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + A(), QStringLiteral("pty,raw,echo=0,link=") + B()});
        m_up = m_socat.waitForStarted(5000) && QTest::qWaitFor([this] { return QFile::exists(A()) && QFile::exists(B()); }, 5000);
        if (m_up) {
            m_b.setFileName(B());
            m_up = m_b.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }
    }
    ~PtyPair()
    {
        m_b.close();
        m_socat.terminate();
        if (!m_socat.waitForFinished(3000)) m_socat.kill();
        m_socat.waitForFinished(3000);
    }
    bool Up() const { return m_up; }
    QString A() const { return m_dir.filePath(QStringLiteral("A")); }
    QString B() const { return m_dir.filePath(QStringLiteral("B")); }
    // The timer sends these bytes.
    bool Send(const QByteArray& bytes) { return m_b.write(bytes) == bytes.size() && m_b.flush(); }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    QFile m_b;
    bool m_up = false;
};
