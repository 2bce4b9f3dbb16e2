/*
 * Reads one show's draw contestants from the database and lays them out as a banded report grouped
 * by event name. Make is the way in: given a show id, it reads the rows through ShowRows and hands
 * them to the second Make, which fills a local report object, calls Run and returns the shared
 * pages. Run attaches the callbacks that build the sections, fill the page header, fetch rows and
 * stamp the footer, then starts the report engine. The header texts must be set before Run, and
 * the rows must arrive sorted by event name for the groups to hold together.
 */
#include "draw/rptDrawbyMember.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/report/Brand.h"

namespace {

using Report::Align;
using Report::BandKind;
using Report::Control;
using Report::Face;
using Report::Font;
using Report::Section;

const QColor kHeaderBack(224, 224, 224);
const QColor kGroupBack(255, 224, 192);

} // namespace

void rptDrawbyMember::Build(Report::Layout& l)
{
    // Letter, portrait, 1440 margins and a 9360 print width are the layout's defaults.
    l.AddSection(BandKind::PageHeader, QStringLiteral("PageHeader"), 915).back = kHeaderBack;
    // This reference is good only until the next AddSection, so the group's colour and field are
    // set at once. The group follows the value of EventName, not an event id, so two events of one
    // show with the same name are not told apart.
    Section& group = l.AddSection(BandKind::GroupHeader, QStringLiteral("GroupHeader2"), 810);
    group.back = kGroupBack;
    group.groupField = QStringLiteral("EventName");
    l.AddSection(BandKind::Detail, QStringLiteral("Detail"), 285);
    l.AddSection(BandKind::GroupFooter, QStringLiteral("GroupFooter2"), 135);
    l.AddSection(BandKind::PageFooter, QStringLiteral("PageFooter"), 810);
    // Adding a section moves the others: find them again.
    Section& head = *l.FindSection(QStringLiteral("PageHeader"));
    Section& groupHead = *l.FindSection(QStringLiteral("GroupHeader2"));
    Section& detail = *l.FindSection(QStringLiteral("Detail"));
    Section& foot = *l.FindSection(QStringLiteral("PageFooter"));

    const Font title{Face::Sans, 18, true, true};
    Control& forLabel = head.AddLabel(QStringLiteral("Label1"), QStringLiteral(" Show Draw for: "), 0, 0, 3510, 450);
    forLabel.font = title;
    forLabel.align = Align::Center;
    forLabel.back = kHeaderBack;
    // Starts where the 3510 wide label ends and fills the rest of the print width: 3510 + 5850 =
    // 9360.
    Control& race = head.AddTextBox(QStringLiteral("txtracename"), QStringLiteral("racename"), 3510, 0, 5850, 450);
    race.font = title;
    race.back = kHeaderBack;
    Control& arena = head.AddLabel(QStringLiteral("lblArenaName"), QString(), 1980, 450, 5490, 360);
    arena.font.points = 14.5;
    arena.align = Align::Center;

    Control& event = groupHead.AddTextBox(QStringLiteral("txtEventName"), QStringLiteral("EventName"), 0, 0, 9360, 360);
    event.font.points = 14.5;
    event.font.bold = true;
    event.align = Align::Center;
    event.back = kGroupBack;
    // The left edges match the detail boxes below: 90 for the name, 3060 for the draw number, 5670
    // for the position. The captions start at 540, and 540 + 270 = 810 is the full height of the
    // group header, so a taller caption needs a taller section.
    const struct {
        const char* name;
        const char* caption;
        int left, width;
    } captions[] = {{"Label2", "Contestant", 90, 1350}, {"Label3", "Draw #", 3060, 900}, {"Label4", "Stock", 4320, 1080},
                    {"Label5", "Position", 5670, 1440}};
    for (const auto& c : captions) {
        Control& label = groupHead.AddLabel(QLatin1String(c.name), QLatin1String(c.caption), c.left, 540, c.width, 270);
        label.font.bold = label.font.underline = true;
        label.back = kGroupBack;
    }

    // Nothing stands under "Stock".
    detail.AddTextBox(QStringLiteral("txtcname"), QStringLiteral("cname"), 90, 0, 2790, 270);
    detail.AddTextBox(QStringLiteral("txtDrawNumber"), QStringLiteral("DrawNumber"), 3060, 0, 810, 270);
    detail.AddTextBox(QStringLiteral("txtdescription"), QStringLiteral("description"), 5670, 0, 2160, 270);

    foot.Add(Control::Kind::Picture, QStringLiteral("Image1"), 90, 90, 720, 630).picture = Report::Brand::Logo();
    foot.AddLabel(QStringLiteral("Label6"), Report::Brand::Maker, 900, 180, 2790, 270);
    foot.AddLabel(QStringLiteral("Label7"), Report::Brand::TradingName, 900, 450, 2790, 270);
    foot.AddLabel(QStringLiteral("lblPrinted"), QStringLiteral("Printed on: "), 6300, 180, 3510, 270);
    foot.AddLabel(QStringLiteral("lblWeb"), Report::Brand::WebAddress, 6480, 540, 2880, 270).font.points = 8;
}

const Report::Document& rptDrawbyMember::Run(Recordset rows)
{
    // The fetch callback stays in m_report after this call returns, so it shares ownership of the
    // rows instead of referring to the parameter.
    auto source = std::make_shared<Recordset>(std::move(rows));
    source->MoveFirst();
    m_report.build = [](Report::Layout& l) { Build(l); };
    // Both control names come from Build and the results of Find are used without a check, so a
    // rename has to be made in both places. The callback holds this object's address and reads the
    // two names while the report runs.
    m_report.start = [this](Report::Layout& l) {
        l.Find(QStringLiteral("lblArenaName"))->text = sArenaName;
        l.Find(QStringLiteral("txtracename"))->text = sRaceName;
    };
    m_report.fetch = [source](Report::Layout& l) { return Report::FetchFrom(*source, l); };
    // Each page's footer takes the clock anew.
    m_report.pageFooter = [](Report::Layout& l, int) { l.Find(QStringLiteral("lblPrinted"))->text = Values::GeneralDate(Clock::Now()); };
    return m_report.Run();
}

Recordset rptDrawbyMember::ShowRows(qint64 raceId, ActionResult* result)
{
    SqlRunner::Outcome out;
    // The inner joins drop events without draws, draws without contestants and contestants without
    // a Members row. COALESCE keeps one missing name part from turning the whole name into null.
    // EventName leads the order because the report groups on it; the ids and EntryOrder at the end
    // settle ties between equal names.
    Recordset rows = SqlRunner::Run(
        Module1::Db(),
        QStringLiteral("select s.RaceName as racename, e.EventName as EventName, d.EventDrawId as eventdrawid, "
                       "d.DrawNumber as DrawNumber, c.Description as description, "
                       "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') as cname "
                       "from Shows s "
                       "inner join ShowEvents e on e.RaceId = s.RaceId "
                       "inner join EventDraw d on d.RaceId = e.RaceId and d.EventId = e.EventId "
                       "inner join EventDrawContestants c on c.RaceId = d.RaceId and c.EventId = d.EventId "
                       "and c.EventDrawId = d.EventDrawId "
                       "inner join Members m on m.MemberId = c.MemberId "
                       "where s.RaceId = ? "
                       "order by e.EventName, d.DrawNumber, m.LastName, m.FirstName, d.EventId, d.EventDrawId, c.EntryOrder"),
        {raceId}, SqlRunner::ExecSqlFallbackField, &out);
    // The caller may pass no result, in which case the error text is dropped.
    if (result)
        *result = out.ok ? ActionResult::Done() : ActionResult::Failed(QStringLiteral("The draws could not be read: ") + out.error);
    return rows;
}

rptDrawbyMember::Made rptDrawbyMember::Make(qint64 raceId, const QString& arenaName, const QString& raceName)
{
    ActionResult read;
    Recordset rows = ShowRows(raceId, &read);
    // Without this check a failed read would go on to the layout and come back as Done.
    if (!read) return {read, nullptr};
    return Make(std::move(rows), arenaName, raceName);
}

rptDrawbyMember::Made rptDrawbyMember::Make(Recordset rows, const QString& arenaName, const QString& raceName)
{
    // The report object ends with this call, while the pages outlive it through the shared
    // pointer. The names are set first because the start callback reads them during Run.
    rptDrawbyMember report;
    report.sArenaName = arenaName;
    report.sRaceName = raceName;
    report.Run(std::move(rows));
    return {ActionResult::Done(), report.Pages()};
}
