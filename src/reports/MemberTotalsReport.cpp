/*
 * Makes a banded report of one summed line per member, for points or for earnings, from a single
 * table of controls. Make reads the rows first and stops if that fails. Otherwise it gives a
 * BandedReport its callbacks and runs it: build lays out the bands, start fills in the show's
 * names, fetch moves rows into the fields and pageFooter sets the print time. The callbacks find
 * controls by name, so a name changed in the table must change there too.
 */
#include "reports/MemberTotalsReport.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/report/Brand.h"

namespace MemberTotalsReport {

namespace {

using Report::BandKind;
using Report::Control;

// One control of the stored layout; where the earnings layout differs, its own place and content.
struct Placed {
    BandKind section;
    const char* name;
    Control::Kind kind;
    int left, top, width, height;
    const char* content; // a label's caption or a field's column
    // -1 means the same place as in the points layout. Zero is a real position, as for Label15, so
    // the test in Build is for 0 or more.
    int earningsLeft = -1, earningsWidth = -1;
    // Null means the same content as in the points layout; an empty string would count as content
    // of its own.
    const char* earningsContent = nullptr;
};

// clang-format off
const Placed Controls[] = {
    {BandKind::PageHeader, "Label15",      Control::Kind::Label,   0,    0,   3240, 450, "Points Report for: ", 0, 3690, "Earnings Report for: "},
    {BandKind::PageHeader, "txtracename",  Control::Kind::TextBox,   3240, 0,   6120, 450, "", 3690, 5670},
    {BandKind::PageHeader, "lblArenaName", Control::Kind::Label,   1980, 450, 5490, 360, ""},
    {BandKind::Detail,     "Field1",       Control::Kind::TextBox, 0,    0,   2340, 270, "CName"},
    {BandKind::Detail,     "txtcity",      Control::Kind::TextBox, 2520, 0,   1890, 270, "city"},
    {BandKind::Detail,     "txtstate",     Control::Kind::TextBox, 4680, 0,   1350, 270, "state"},
    {BandKind::Detail,     "Field2",       Control::Kind::TextBox, 6300, 0,   1440, 270, "Points", -1, -1, "Earnings"},
    {BandKind::PageFooter, "lblPrinted",   Control::Kind::Label,   6300, 180, 3510, 270, "Printed on: "},
    {BandKind::PageFooter, "Image2",       Control::Kind::Picture, 90,   90,  720,  630, ""},
    {BandKind::PageFooter, "Label10",      Control::Kind::Label,   900,  180, 2790, 270, ""},
    {BandKind::PageFooter, "Label9",       Control::Kind::Label,   900,  450, 2790, 270, ""},
    {BandKind::PageFooter, "Label4",       Control::Kind::Label,   6480, 540, 2880, 270, ""},
};
// clang-format on

void Build(Report::Layout& l, Kind kind)
{
    const bool earnings = kind == Kind::Earnings;
    // The sections come before the loop because FindSection's result is used there without a test.
    // A band named in Controls has to be added here.
    l.AddSection(BandKind::PageHeader, QStringLiteral("PageHeader"), 810);
    l.AddSection(BandKind::Detail, QStringLiteral("Detail"), earnings ? 270 : 285);
    l.AddSection(BandKind::PageFooter, QStringLiteral("PageFooter"), 810);
    for (const Placed& p : Controls) {
        Report::Section& s = *l.FindSection(p.section);
        // The longer earnings title needs more room: Label15 grows from 3240 to 3690 and
        // txtracename starts at 3690 instead of 3240. Its width drops from 6120 to 5670, so the
        // right edge stays at 9360 in both layouts.
        const int left = earnings && p.earningsLeft >= 0 ? p.earningsLeft : p.left;
        const int width = earnings && p.earningsWidth >= 0 ? p.earningsWidth : p.width;
        const QString content = QLatin1String(earnings && p.earningsContent ? p.earningsContent : p.content);
        Control& c = s.Add(p.kind, QLatin1String(p.name), left, p.top, width, p.height);
        // A text box with content is bound to the query column of that name. One without, such as
        // txtracename, is not registered as a field and gets its text from the start callback. For
        // labels the content is the caption.
        if (p.kind == Control::Kind::TextBox && !content.isEmpty()) {
            c.dataField = content;
            l.AddField(content);
        } else {
            c.text = content;
        }
    }
    // These look-ups are used without a test, so they must come after the loop and their names
    // must be in Controls.
    for (const char* big : {"Label15", "txtracename"}) {
        Control& c = *l.Find(QLatin1String(big));
        c.font.points = 18;
        c.font.bold = true;
    }
    l.Find(QStringLiteral("lblArenaName"))->font.points = 14.5;
    if (earnings) l.Find(QStringLiteral("Field2"))->format = QStringLiteral("$#,##0.00");
    l.Find(QStringLiteral("Image2"))->picture = Report::Brand::Logo();
    l.Find(QStringLiteral("Label10"))->text = Report::Brand::Maker;
    l.Find(QStringLiteral("Label9"))->text = Report::Brand::TradingName;
    l.Find(QStringLiteral("Label4"))->text = Report::Brand::WebAddress;
}

// One line per member (namesakes apart), by the name text.
QString Query(Kind kind)
{
    // The alias has to equal the content of Field2 in Controls, "Points" or "Earnings", just as
    // CName, city and state match the other fields.
    const QString column = kind == Kind::Earnings ? QStringLiteral("sum(c.Earnings) as Earnings") : QStringLiteral("sum(c.Points) as Points");
    // Joining a null with || gives null in SQL, so without COALESCE a member with no first name
    // would lose the whole name; this way it reads "Smith, ". Order by 1 sorts by that joined
    // text, and MemberId settles equal names.
    return QStringLiteral("select COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') as CName, m.City as city,"
                          " m.State as state, ")
        + column
        + QStringLiteral(" from EventDrawContestants c, Members m where m.MemberId = c.MemberId and c.RaceId = ?"
                         " group by m.MemberId, m.LastName, m.FirstName, m.City, m.State order by 1, m.MemberId");
}

} // namespace

Made Make(Kind kind, qint64 raceId, const Names& names)
{
    SqlRunner::Outcome out;
    // The recordset is shared because the fetch callback holds it, and the report that keeps the
    // callback outlives this function.
    auto rows = std::make_shared<Recordset>(
        SqlRunner::Run(Module1::Db(), Query(kind), {raceId}, SqlRunner::ExecSqlFallbackField, &out));
    if (!out.ok)
        return {ActionResult::Failed(QStringLiteral("The report could not be read from the show database: ") + out.error), nullptr};
    auto rpt = std::make_shared<Report::BandedReport>();
    rpt->build = [kind](Report::Layout& l) { Build(l, kind); };
    // The names are captured by value: the argument is a reference that may be gone while the
    // returned report still holds the callback.
    rpt->start = [names](Report::Layout& l) {
        l.Find(QStringLiteral("lblArenaName"))->text = names.sArenaName;
        l.Find(QStringLiteral("txtracename"))->text = names.sRaceName;
    };
    rpt->fetch = [rows](Report::Layout& l) { return Report::FetchFrom(*rows, l); };
    rpt->pageFooter = [](Report::Layout& l, int) { l.Find(QStringLiteral("lblPrinted"))->text = Values::GeneralDate(Clock::Now()); };
    // Runs last, once the callbacks are in place. A show without rows is not a failure; the report
    // is run and returned all the same.
    rpt->Run();
    return {ActionResult::Done(), rpt};
}

} // namespace MemberTotalsReport
