#pragma once
// The draw sheet as a report: the header lines, one caption and box per chosen column, a line per
// contestant with the entry's values on the last line of each entry, the rake band every iRake
// entries, and the footer's page count. The lines are worked out first (FillLines), then laid out.
#include "draw/DrawSheetColumns.h"
#include "draw/DrawSheetData.h"
#include "platform/Recordset.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QHash>
#include <memory>
#include <vector>

class rptDraw {
public:
    // Handed over by the draw screen before Run.
    Recordset m_oRS;                         // the draw sheet rows, one per contestant
    std::shared_ptr<const Recordset> m_oTotal; // the previous-go totals; read only with bPrevTimeScore
    DrawSheet::Header header;
    DrawSheet::Flags flags;
    bool sortByName = false; // each record is then its own entry
    QDate printedOn = QDate::currentDate();

    struct Line {
        QHash<QString, QString> values; // by field, for the columns shown
        bool entryRule = false;         // the line ends its entry
        bool rake = false;              // the rake band follows the line
    };
    // The walk over the rows: what each detail line shows.
    std::vector<Line> FillLines();

    // The fields of the columns shown, in their order across the page.
    QStringList Fields() const;
    int ColumnLeft(const QString& field) const; // -1 when the column is not shown

    const Report::Document& Run();
    std::shared_ptr<const Report::Document> Pages() const { return m_report.Pages(); }

private:
    void Build(Report::Layout& layout);
    Report::BandedReport m_report;
};
