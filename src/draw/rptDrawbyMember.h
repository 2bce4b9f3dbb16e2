#pragma once
// "Draws by Member": for one show, a group per event name with a line per contestant (name, the
// entry's draw number, position), the show's name and the venue in the page header, the print date
// and time in every page's footer. The reports screen runs it through one call:
//
//     const rptDrawbyMember::Made made = rptDrawbyMember::Make(raceId, Module1::VenueName, showName);
//     if (!made.result) { /* say made.result.Message */ }
//     viewer->SetReport(made.pages, QStringLiteral("Draws by Member"));
//
// or Make(rows, ...) with rows the caller read, with the columns of ShowRows in its order.
#include "platform/ActionResult.h"
#include "platform/Recordset.h"
#include "platform/report/Report.h"

#include <memory>

class rptDrawbyMember {
public:
    QString sArenaName; // the venue, under the title
    QString sRaceName;  // the show's name, in the title

    struct Made {
        ActionResult result;                           // a read that failed: its reason
        std::shared_ptr<const Report::Document> pages; // laid out, also with no row; null when the read failed
    };
    static Made Make(qint64 raceId, const QString& arenaName, const QString& raceName);
    static Made Make(Recordset rows, const QString& arenaName, const QString& raceName);

    // The show's contestants, a row each: racename, EventName, eventdrawid, DrawNumber, description,
    // cname ("Last, First"), ordered by event name, draw number, last and first name.
    static Recordset ShowRows(qint64 raceId, ActionResult* result = nullptr);

    // Lays the rows out once; later calls give the same pages.
    const Report::Document& Run(Recordset rows);
    std::shared_ptr<const Report::Document> Pages() const { return m_report.Pages(); }

private:
    static void Build(Report::Layout& layout);
    Report::BandedReport m_report;
};
