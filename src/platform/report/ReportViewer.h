#pragma once
// The report viewer of a screen's tab: one page of a laid-out report at a time, first/previous/next/
// last with "n of m", a zoom, and "Print" (every page to the program's printer, no dialog).
#include "platform/ActionResult.h"
#include "platform/report/Page.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace Report {

class ReportViewer : public QWidget {
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    // Shows the first page of the pages; they are shared, never laid out again.
    void SetReport(std::shared_ptr<const Document> pages, const QString& jobName = QStringLiteral("Report"));
    void Clear();
    std::shared_ptr<const Document> Shown() const { return m_doc; }
    void ShowPage(int page);

    void SetOutputFolder(const QString& folder) { m_folder = folder; } // the PDF's folder when there is no printer
    ActionResult Print();

private:
    void Refresh();
    double Zoom() const;

    std::shared_ptr<const Document> m_doc;
    QString m_job;
    QString m_folder;
    int m_page = 0;
    QPushButton *m_first, *m_previous, *m_next, *m_last, *m_print;
    QLabel* m_pageOf;
    QComboBox* m_zoom;
    QScrollArea* m_scroll;
    QWidget* m_sheet;
};

} // namespace Report
