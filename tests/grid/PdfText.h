/*
 * Runs poppler's command-line tools on a printed PDF, waiting up to 30 seconds for each, and hands
 * back what they write to standard output.
 */
#pragma once
// Reading printed PDFs back with poppler's tools.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace GridTest {

inline QString PdfText(const QString& file, int page = 0, bool bbox = false)
{
    QStringList args;
    // Page 3 gives "-f 3 -l 3", that page alone; page 0 reads the whole file.
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    if (bbox) args << "-bbox";
    args << file << "-";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPages(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    // Output without a "Pages:" line counts as -1.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace GridTest
