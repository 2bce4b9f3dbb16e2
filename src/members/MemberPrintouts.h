#pragma once
// The member page's printouts: the member list, the mailing labels and the member detail sheet.
// Each is laid out as lines at positions first (tests read them), then placed on the report layer's
// pages and painted on the program's printer.
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/report/Page.h"

#include <QDate>
#include <QString>
#include <vector>

namespace MemberPrintouts {

// One printed line; x and y in inches from the top left of the printed area, pages from 1.
struct PrintLine {
    double x = 0, y = 0;
    QString text;
    int page = 1;
    bool operator==(const PrintLine&) const = default;
};

enum class Face { Fixed, Serif }; // a fixed-pitch font keeps the character columns of the list and sheet

struct Printout {
    Face face = Face::Fixed;
    double points = 10;
    std::vector<PrintLine> lines; // in page order
    int Pages() const { return lines.empty() ? 0 : lines.back().page; }
};

// What the detail sheet prints: the page's boxes and the rows of its grids, as shown.
struct MemberDetailSheet {
    QString membership, lastName, firstName, other, dob, ssn /* in full: printed masked */, address, mailAddress,
        city, state, zip, phone1, phone2, email, fax, region, notes, status, start, renew;
    bool mailYes = false;
    struct Rating { QString assoc, number, rating, division; };
    struct Points { QString assoc, year, points, earnings; };
    struct History { QString show, event, date, time, earnings, points; };
    std::vector<Rating> ratings;
    std::vector<Points> points;
    std::vector<History> history;
    QString totalEvents, totalEarnings;
};

inline constexpr int ListMembersPerPage = 61;
inline constexpr int LabelsPerPage = 30;

// The name list's members (data = member id) in list order.
Printout MemberList(const std::vector<ListItem>& nameList, const QDate& today);
Printout MemberLabels(const std::vector<ListItem>& nameList);
Printout MemberDetail(const MemberDetailSheet& sheet, const QDate& today);

// The printout's lines as placed texts, in the layer's fixed-pitch or serif face.
Report::Document Placed(const Printout& printout);

// Paints the printout through the program's printer (a PDF in folder when there is none); a printout
// without lines prints nothing.
ActionResult Print(const Printout& printout, const QString& folder, const QString& jobName);

// What the page's three buttons do: today's printout to the printer.
ActionResult PrintMemberList(const std::vector<ListItem>& nameList, const QString& folder);
ActionResult PrintMemberLabels(const std::vector<ListItem>& nameList, const QString& folder);
ActionResult PrintMemberDetail(const MemberDetailSheet& sheet, const QString& folder);

} // namespace MemberPrintouts
