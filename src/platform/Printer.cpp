/*
 * Sets up one QPrinter for each job and decides in the constructor between the default printer and
 * a PDF; from then on an empty m_pdfFile marks a job that goes to the printer. The caller paints
 * on Device() and then finishes the job, which adds the PDF to the list of written files. That
 * list and the PDF folder are shared by all jobs through S() and go back to empty with
 * ProgramState's reset.
 */
#include "platform/Printer.h"

#include "platform/ProgramState.h"

#include "platform/Clock.h"
#include "platform/Ask.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace Printer {

namespace {
struct State {
    QString pdfFolder;
    QStringList written;
};
State& S()
{
    static State s;
    return s;
}
const ProgramState::Registrar reset{[] { S() = State(); }};

// A name that no earlier printout of the same second has taken.
QString PdfName(const QString& folder, const QString& stem)
{
    QString safe = stem.trimmed();
    safe.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    if (safe.isEmpty()) safe = QStringLiteral("Printout");
    const QString base = safe + QLatin1Char('_') + Clock::Now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir dir(folder);
    QString name = dir.absoluteFilePath(base + QStringLiteral(".pdf"));
    // While the plain name is taken, the next tries end in _2.pdf, _3.pdf and so on, up to the
    // first free one.
    for (int n = 2; QFileInfo::exists(name); ++n) name = dir.absoluteFilePath(QStringLiteral("%1_%2.pdf").arg(base).arg(n));
    return name;
}
} // namespace

Job::Job(const QString& outputFolder, const QString& fileStem, const QString& title)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // A job without a title reaches the queue as a blank name (cups-pdf then names its file after nothing).
    const QString name = title.trimmed().isEmpty() ? fileStem.trimmed() : title.trimmed();
    m_printer->setDocName(name.isEmpty() ? QStringLiteral("Printout") : name);
    const bool testing = !S().pdfFolder.isEmpty();
    if (!testing && !QPrinterInfo::availablePrinters().isEmpty()) return; // the default printer
    const QString folder = testing ? S().pdfFolder : outputFolder;
    // An empty folder stands for the current directory, which is also where PdfName's QDir then
    // points.
    QDir().mkpath(folder.isEmpty() ? QStringLiteral(".") : folder);
    m_pdfFile = PdfName(folder, fileStem);
    m_tell = !testing;
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setPageSize(QPageSize(QPageSize::Letter));
    m_printer->setOutputFileName(m_pdfFile);
}

Job::~Job() { Finish(); }

void Job::Finish()
{
    if (m_finished) return;
    m_finished = true;
    // A job whose PDF was not written is neither recorded nor told.
    if (m_pdfFile.isEmpty() || !QFileInfo::exists(m_pdfFile)) return;
    S().written.append(m_pdfFile);
    if (m_tell)
        Ask::MsgBox(QStringLiteral("No printer is installed. The printout was saved as %1").arg(QDir::toNativeSeparators(m_pdfFile)),
                   Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
}

QString Job::FinishQuietly()
{
    // Finish also sets m_finished, so the destructor brings up no message later; the flag is put
    // back so that Tells() keeps its answer.
    const bool tell = m_tell;
    m_tell = false;
    Finish();
    m_tell = tell;
    return QFileInfo::exists(m_pdfFile) ? m_pdfFile : QString();
}

void SetPdfFolder(const QString& folder) { S().pdfFolder = folder; }
QStringList Written() { return S().written; }
void ClearWritten() { S().written.clear(); }

} // namespace Printer
