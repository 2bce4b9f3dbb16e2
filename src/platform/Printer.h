#pragma once
// Every printout of the program gets its printer here: the default printer, or, with none installed, a
// PDF in the output folder that a message then names. Tests send every printout to PDFs in a folder of
// their own and read which files were written.
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace Printer {

class Job {
public:
    // The folder and the stem name the PDF when there is one: "<stem>_yyyyMMdd_HHmmss.pdf" by the clock.
    // The title names the job on the printer's queue (and the PDF); the stem when none is given.
    Job(const QString& outputFolder, const QString& fileStem, const QString& title = QString());
    ~Job(); // finishes the job if Finish was not called
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    QPrinter& Device() { return *m_printer; }
    QString PdfFile() const { return m_pdfFile; } // empty when the printout goes to a printer
    // Once the painter has ended: records the PDF and, when no printer was found, names it in a message.
    void Finish();
    // The same without the message, for a caller that names several PDFs in one; returns the PDF
    // (empty when it went to a printer). Tells() says whether Finish would have named it.
    QString FinishQuietly();
    bool Tells() const { return m_tell; }

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_pdfFile;
    bool m_tell = false;
    bool m_finished = false;
};

void SetPdfFolder(const QString& folder); // tests: every printout a PDF in this folder, no message; empty: normal
QStringList Written();                    // the PDFs written, in order
void ClearWritten();

} // namespace Printer
