#pragma once
// The browser of the results and report pages: shows the empty page or a page file, and prints what
// it shows at once, without a dialog. Links are not followed (a page's footer holds a web address).
#include "platform/ActionResult.h"

#include <QString>
#include <QTextBrowser>

class PageBrowser : public QTextBrowser {
public:
    explicit PageBrowser(QWidget* parent = nullptr);

    void Blank(); // the empty page, while a page is being written
    // Reads the file anew each time, so a page rewritten under the same name shows its new content;
    // a file that cannot be read is told and the page shown before stays.
    ActionResult ShowFile(const QString& path);
    QString ShownFile() const { return m_shown; } // empty on the empty page
    // The shown page to the default printer (or the PDF fallback); an empty page prints one empty page.
    ActionResult Print(const QString& outputFolder);

private:
    QString m_shown;
};
