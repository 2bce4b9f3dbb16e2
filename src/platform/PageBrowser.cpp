#include "platform/PageBrowser.h"

#include "platform/Printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <memory>
#include <QUrl>

PageBrowser::PageBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void PageBrowser::Blank()
{
    clear();
    m_shown.clear();
}

ActionResult PageBrowser::ShowFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ActionResult::Failed(QStringLiteral("The page %1 could not be shown: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QString html = QString::fromUtf8(file.readAll()); // our pages are ASCII; UTF-8 reads others kindly
    document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    setHtml(html);
    m_shown = path;
    return ActionResult::Done();
}

ActionResult PageBrowser::Print(const QString& outputFolder)
{
    const QString stem = m_shown.isEmpty() ? QStringLiteral("Page") : QFileInfo(m_shown).completeBaseName();
    Printer::Job job(outputFolder, stem);
    // Laid out for the printer's page before printing: a document without a page size would be
    // printed with page numbers added, and an empty page would not print empty.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->documentLayout()->setPaintDevice(&job.Device());
    copy->setPageSize(job.Device().pageRect(QPrinter::DevicePixel).size());
    copy->print(&job.Device());
    const QString pdf = job.PdfFile();
    job.Finish();
    if (!pdf.isEmpty() && !QFileInfo::exists(pdf))
        return ActionResult::Failed(QStringLiteral("The page could not be printed to %1.").arg(QDir::toNativeSeparators(pdf)));
    return ActionResult::Done();
}
