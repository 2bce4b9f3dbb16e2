#pragma once
// A banded report: a layout (Layout.h), the hooks of its run, and the pages it lays out once.
//
//     Report::BandedReport rpt;
//     rpt.build = [&](Report::Layout& l) { ... add sections, controls and fields before any row ... };
//     rpt.start = [&](Report::Layout& l) { l.Find("lblPrintedon")->text = ...; };
//     rpt.fetch = [&](Report::Layout& l) { if (rs.Eof()) return false; l.SetField(...); rs.MoveNext(); return true; };
//     rpt.pageFooter = [&](Report::Layout& l, int page) { ... the per-page date ... };
//     const Report::Document& pages = rpt.Run();
//
// Hooks run in this order: build, start, then fetch for each detail line until it tells the end
// (false), and pageFooter before each page's footer with the page number. Sections and controls are
// added before the rows (in build or before Run); the later hooks change texts, fields and what
// shows. FetchFrom fills the fields from a Recordset. Laying out: the page header and footer on every
// page, a group header when its field's text changes and the group footer after the group's last
// line, each section as high as its height or down to its lowest shown control; a line that does not
// fit starts a page. The pages (Page.h) then go to the viewer, the printer and the exports without
// running the report again.
#include "platform/report/Layout.h"

#include <functional>
#include <memory>

class Recordset;

namespace Report {

class BandedReport {
public:
    Layout layout;
    std::function<void(Layout&)> build;
    std::function<void(Layout&)> start;
    std::function<bool(Layout&)> fetch; // fills one detail line; false at the end of the rows
    std::function<void(Layout&, int page)> pageFooter;

    // Runs the report the first time; later calls give the same pages.
    const Document& Run();
    // The laid-out pages, shared with a viewer; null before Run.
    std::shared_ptr<const Document> Pages() const { return m_pages; }

private:
    std::shared_ptr<Document> m_pages;
};

// One fetch from a Recordset: false at its end; else every column fills the field of its name
// (without regard to case) and the recordset moves to its next row.
bool FetchFrom(Recordset& rows, Layout& layout);

} // namespace Report
