/*
 * Lays out three member printouts as lists of placed text lines and sends them to the printer. The
 * list and the labels read all members in one query and look up each entry of the name list there;
 * the detail sheet is built from the values handed in. Each layout gives its lines a position in
 * inches and a page number, and Placed turns them, in the order given, into a report document.
 */
#include "members/MemberPrintouts.h"

#include "core/Module1.h"
#include "model/MemberText.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Values.h"
#include "platform/report/Paint.h"
#include "platform/report/PageWriter.h"

#include <QHash>

namespace MemberPrintouts {

namespace {

constexpr double kFixedLine = 0.155; // inches: a line of the 10-point fixed font
constexpr double kLabelLine = 0.19;  // inches: a line of the 12-point label font
// 66 lines of 0.155 inch take 10.23 inches, which fits the 10.5 inches that margins of 0.25 leave
// of a letter page.
constexpr int kLinesPerPage = 66;    // fixed-font lines that fit on a letter page
// Left edges of the three label columns in inches, 2.75 apart.
constexpr double kLabelLeft[3] = {0.125, 2.875, 5.625};

// A field of n characters: the value followed by blanks, cut to exactly n.
QString Field(const QString& text, int n) { return text.leftJustified(n, QLatin1Char(' '), true); }
// The text starting at a character column (from 1), as a tab to that column prints it.
QString AtColumn(int column, const QString& text) { return QString(column - 1, QLatin1Char(' ')) + text; }
QString Dashes(int n) { return QString(n, QLatin1Char('-')); }

// Lines of the fixed font one under the other, going on to a new page when one is full.
class FixedLines {
public:
    void Add(const QString& text)
    {
        // The page changes only when a further line comes, so a text that ends on the last line of
        // a page leaves no empty page behind it.
        if (m_row == kLinesPerPage) NewPage();
        // The row counts from 0 at the top of the page: row 2 lies at 0.31 inch.
        m_out.lines.push_back({0, m_row * kFixedLine, text, m_page});
        ++m_row;
    }
    // Lines already added keep their page number; only those added later get the new one.
    void NewPage()
    {
        ++m_page;
        m_row = 0;
    }
    // Moves the lines out, so this has to be the last call on the object.
    Printout Take() { return std::move(m_out); }

private:
    Printout m_out{Face::Fixed, 10, {}};
    int m_page = 1;
    int m_row = 0;
};

// The columns the list and the labels read of every member, at once; keyed by member id.
QHash<qint64, QHash<QString, QString>> ReadMembers(const QString& sql, const QStringList& columns)
{
    QHash<qint64, QHash<QString, QString>> rows;
    Recordset rs = Module1::ExecSql(sql);
    rows.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        // The first row read for an id makes its entry. A member with several rating rows comes by
        // here again, and the later values replace the earlier ones.
        QHash<QString, QString>& row = rows[Values::ToLong(rs.Value(QStringLiteral("MemberId")))];
        for (const QString& column : columns) row.insert(column, rs.Text(column));
    }
    return rows;
}

QString Name(const QHash<QString, QString>& row, const ListItem& entry)
{
    // A listed member for whom no row was read is still named, by the text of the list entry.
    if (row.isEmpty()) return entry.text;
    return row.value(QStringLiteral("LastName")) + QStringLiteral(", ") + row.value(QStringLiteral("FirstName"));
}

// The heading takes five lines on the first page and on later ones. That leaves room for 61
// members at most: with more, FixedLines would break the page by itself, and the page number
// printed here would fall behind.
void ListHeading(FixedLines& out, int page, const QDate& today)
{
    static const QString columns = QStringLiteral("Name                          City                               State     Region Rating");
    out.Add(AtColumn(30, QStringLiteral("Member List on ") + Values::ShortDate(today)));
    out.Add(QStringLiteral("Page: ") + QString::number(page));
    out.Add(QStringLiteral(" "));
    if (page == 1) {
        out.Add(Dashes(88));
        out.Add(columns);
    } else {
        out.Add(columns);
        out.Add(Dashes(88));
    }
}

} // namespace

Printout MemberList(const std::vector<ListItem>& nameList, const QDate& today)
{
    const QStringList columns = {"LastName", "FirstName", "City", "State", "Region", "RatingNumber"};
    const auto members = ReadMembers(QStringLiteral("select m.MemberId, m.LastName, m.FirstName, m.City, m.State, m.Region, "
                                                    "r.RatingNumber from Members m left join MemberRating r "
                                                    "on r.MemberId = m.MemberId and r.AssocId = 0"),
                                     columns);
    FixedLines out;
    int page = 1;
    ListHeading(out, page, today);
    int count = 0;
    for (const ListItem& entry : nameList) {
        const QHash<QString, QString> row = members.value(entry.data);
        // The fixed widths keep the columns in line from row to row: the city starts after 30
        // characters, the state after 65, the region after 75 and the rating after 85.
        out.Add(Field(Name(row, entry), 30) + Field(row.value(QStringLiteral("City")), 35)
                + Field(row.value(QStringLiteral("State")), 10) + Field(row.value(QStringLiteral("Region")), 10)
                + Field(Values::NumberText(Values::Val(row.value(QStringLiteral("RatingNumber")))), 6));
        // The count goes up before the test, so the break comes after a page's last member and not
        // before the first. The lines' page and the printed number have to move on together.
        if (++count % ListMembersPerPage == 0) {
            out.NewPage();
            ListHeading(out, ++page, today);
        }
    }
    return out.Take();
}

Printout MemberLabels(const std::vector<ListItem>& nameList)
{
    const QStringList columns = {"LastName", "FirstName", "Address", "City", "State", "Zip"};
    const auto members = ReadMembers(
        QStringLiteral("select MemberId, LastName, FirstName, Address, City, State, Zip from Members"), columns);
    Printout out{Face::Serif, 12, {}};
    for (int i = 0; i < static_cast<int>(nameList.size()); ++i) {
        const QHash<QString, QString> row = members.value(nameList[i].data);
        const int onPage = i % LabelsPerPage;
        // The labels run across, then down, with rows one inch apart. Label 4 on a page, counted
        // from 0, has 4 % 3 = 1, so x is 2.875, and 4 / 3 = 1 in whole numbers, so y is 1.5.
        const double x = kLabelLeft[onPage % 3], y = onPage / 3 + 0.5;
        const int page = i / LabelsPerPage + 1;
        const QString lines[] = {Name(row, nameList[i]), row.value(QStringLiteral("Address")),
                                 row.value(QStringLiteral("City")) + QStringLiteral(", ") + row.value(QStringLiteral("State"))
                                     + QStringLiteral("  ") + row.value(QStringLiteral("Zip"))};
        // The three lines of a label are 0.19 inch apart: with y at 1.5 they lie at 1.5, 1.69 and
        // 1.88.
        for (int k = 0; k < 3; ++k) out.lines.push_back({x, y + k * kLabelLine, lines[k], page});
    }
    return out;
}

// Nothing here counts lines: a long history runs on to the next page through FixedLines, without
// its headings being repeated.
Printout MemberDetail(const MemberDetailSheet& s, const QDate& today)
{
    FixedLines out;
    out.Add(AtColumn(30, QStringLiteral("Member Detail on ") + Values::ShortDate(today)));
    out.Add(QStringLiteral(" "));
    out.Add(QStringLiteral("Membership       : ") + s.membership);
    out.Add(QStringLiteral("Name             : ") + s.lastName + QStringLiteral(", ") + s.firstName);
    out.Add(QStringLiteral(" "));
    // The labels are all 19 characters long with colon and blank, so the values start in one
    // column; a new label needs the same length. The SSN goes through MaskedSsn before it becomes
    // a line, and that step has to stay.
    const std::pair<const char*, QString> fields[] = {
        {"Other Name       : ", s.other},   {"Date of Birth    : ", s.dob},
        {"SSN              : ", MemberText::MaskedSsn(s.ssn)},
        {"Address          : ", s.address}, {"Mail Address     : ", s.mailAddress},
        {"City             : ", s.city},    {"State            : ", s.state},
        {"Zip              : ", s.zip},     {"Phone 1          : ", s.phone1},
        {"Phone 2          : ", s.phone2},  {"Email            : ", s.email},
        {"Fax              : ", s.fax},     {"Region           : ", s.region},
        {"Mail             : ", s.mailYes ? QStringLiteral("Yes") : QStringLiteral("No")},
        {"Notes            : ", s.notes},   {"Membership Status: ", s.status},
        {"Membership Start : ", s.start},   {"Membership Renew : ", s.renew},
    };
    for (const auto& [label, value] : fields) out.Add(QLatin1String(label) + value);

    out.Add(QStringLiteral(" "));
    out.Add(QStringLiteral("Association    Membership # Rating      Division"));
    out.Add(Dashes(55));
    // The widths 15, 13, 12 and 15 follow the heading above and add up to its 55 dashes, so they
    // have to change together.
    for (const auto& r : s.ratings) out.Add(Field(r.assoc, 15) + Field(r.number, 13) + Field(r.rating, 12) + Field(r.division, 15));

    out.Add(QStringLiteral(" "));
    out.Add(QStringLiteral("Association    Year Points Earnings"));
    out.Add(Dashes(39));
    // Here 15, 5, 7 and 12 make the 39 dashes.
    for (const auto& p : s.points) out.Add(Field(p.assoc, 15) + Field(p.year, 5) + Field(p.points, 7) + Field(p.earnings, 12));

    out.Add(QStringLiteral(" "));
    out.Add(QStringLiteral("Show                 Events               Date       Time     Earnings     Points"));
    out.Add(Dashes(81));
    // Field cuts a long value to its full width, so without this blank a long show name would run
    // into the event.
    const QString gap = QStringLiteral(" ");
    for (const auto& h : s.history)
        out.Add(Field(h.show, 20) + gap + Field(h.event, 20) + gap + Field(h.date, 10) + gap + Field(h.time, 8) + gap
                + Field(h.earnings, 12) + gap + Field(h.points, 4));

    out.Add(Dashes(23));
    out.Add(QStringLiteral(" "));
    out.Add(QStringLiteral("Total events entered: ") + s.totalEvents + QStringLiteral("  Earnings: ") + s.totalEarnings);
    out.Add(QStringLiteral(" "));
    return out.Take();
}

Report::Document Placed(const Printout& printout)
{
    Report::Document doc; // letter, its printed area 0.25 inch in from the paper's edges
    Report::PageWriter out(doc);
    out.SetFont({printout.face == Face::Fixed ? Report::Face::Fixed : Report::Face::Serif, printout.points});
    for (const PrintLine& line : printout.lines) {
        // Pages only go forward, so the lines have to come in page order: one for an earlier page
        // would land on the current page. A page number that no line uses comes out as an empty
        // page.
        while (out.PageNumber() < line.page) {
            if (out.PageNumber() == 0) out.Print(); // begins page 1 without a text
            else out.NewPage();
        }
        // The position is set after the page change, so that it holds for the page the text goes
        // on.
        out.SetX(line.x);
        out.SetY(line.y);
        out.Print(line.text);
    }
    return doc;
}

ActionResult Print(const Printout& printout, const QString& folder, const QString& jobName)
{
    // An empty name list gives no labels; that counts as done, and no print job is started. The
    // list and the detail sheet have at least their headings.
    if (printout.lines.empty()) return ActionResult::Done();
    return Report::Print(Placed(printout), folder, jobName);
}

// The date is read here and passed in, so the layout itself does not depend on the clock.
ActionResult PrintMemberList(const std::vector<ListItem>& nameList, const QString& folder)
{
    return Print(MemberList(nameList, Clock::Now().date()), folder, QStringLiteral("Member List"));
}

ActionResult PrintMemberLabels(const std::vector<ListItem>& nameList, const QString& folder)
{
    return Print(MemberLabels(nameList), folder, QStringLiteral("Member Labels"));
}

ActionResult PrintMemberDetail(const MemberDetailSheet& sheet, const QString& folder)
{
    return Print(MemberDetail(sheet, Clock::Now().date()), folder, QStringLiteral("Member Detail"));
}

} // namespace MemberPrintouts
