#pragma once
// One HTML page file in a folder, written one fragment a line, each line ended by CR LF. It is written
// to a temporary file and put in place by Close, so a page stopped half-way (an error, a return before
// Close) never replaces the last whole page of that name.
#include "platform/ActionResult.h"

#include <QSaveFile>
#include <QString>

class HtmlPage {
public:
    HtmlPage(const QString& folder, const QString& fileName); // replaces a page of that name on Close
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    QString Path() const { return m_file.fileName(); }
    // A fragment as written; texts from data go through Html::Escaped first.
    void Line(const QString& fragment);
    // Puts the page in place, or says which file could not be written and why.
    ActionResult Close();

    // The day's page names by the clock: "Results 7-4-2024 .htm" (with its blank before ".htm"), and
    // "<title> 3-5-2024.htm" for a titled report.
    static QString ResultsFileName();
    static QString TitledFileName(const QString& title);

    static inline const QString BlankFileName = QStringLiteral("blank.htm");
    // The empty start page a browser shows before any page is made.
    static ActionResult WriteBlank(const QString& folder);

private:
    ActionResult NotWritten(const QString& why) const;

    QSaveFile m_file;
    QByteArray m_line;
    bool m_closed = false;
};
