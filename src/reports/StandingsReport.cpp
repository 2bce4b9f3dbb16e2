/*
 * Lays out the standings report and feeds it from the data set. Make places nothing on the page
 * itself: it stores three callbacks in the report, one that places bands and controls, one that
 * puts in the print date and one that copies a record at each call. The column flags steer both
 * the layout and the list of fields fed, and both walk the same Columns table, so the two agree.
 * The feed shares the data set with the caller and moves its cursor.
 */
#include "reports/StandingsReport.h"

#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/report/Brand.h"

namespace StandingsReport {

using Report::Align;
using Report::BandKind;
using Report::Control;
using Report::Layout;
using Report::Section;
using Standings::Flags;

// Build and FedFields both walk this table, so an entry added here is laid out and fed without
// further code, provided the data set has its field. It is built on the first call, and later
// calls return the same object.
const std::vector<Column>& Columns()
{
    // clang-format off
    static const std::vector<Column> columns{
        {&Flags::bMembership, "Member #",   1100, "MemberShipNumber", 1100, Align::Center, "",          1200},
        {&Flags::bCity,       "City",       2000, "City",             2000, Align::Left,   "",          2100},
        {&Flags::bState,      "State",      800,  "State",            800,  Align::Center, "",          900},
        {&Flags::bPosition,   "Position",   1500, "Position",         1500, Align::Left,   "",          1600},
        {&Flags::bPoints,     "Points",     750,  "Points",           750,  Align::Center, "",          600},
        {&Flags::bEarnings,   "Earnings",   1750, "Earnings",         1800, Align::Right,  "$#,##0.00", 1900},
        {&Flags::bRating,     "Rating",     900,  "RatingNumber",     900,  Align::Center, "",          900},
        {&Flags::bAllPoints,  "All Around", 700,  "AllPoints",        700,  Align::Center, "",          0},
    };
    // clang-format on
    return columns;
}

namespace {

void AddColumn(Section& header, Section& detail, Layout& l, const QString& caption, int captionLeft, int captionWidth,
               const QString& field, int left, int width, Align align, const QString& format)
{
    l.AddField(field);
    // This caption wraps onto two lines: its label starts 120 higher and, at 540, has twice the
    // usual height of 270.
    const bool tall = caption == QLatin1String("All Around");
    Control& c = header.AddLabel(QStringLiteral("cap") + field, caption, captionLeft, tall ? 700 : 820, captionWidth,
                                 tall ? 540 : 270);
    c.align = caption == QLatin1String("Rating") ? Align::Left : Align::Center;
    c.wrap = tall;
    Control& f = detail.AddTextBox(QStringLiteral("txt") + field, field, left, 50, width, 270);
    f.align = align;
    f.format = format;
}

void Build(Layout& l, const Flags& flags, const QString& title, const QString& subTitle)
{
    l.landscape = true;
    l.printWidth = PrintWidth;
    // Sections first: adding one moves the others.
    l.AddSection(BandKind::PageHeader, QStringLiteral("PageHeader"), 1350);
    l.AddSection(BandKind::Detail, QStringLiteral("Detail"), 270);
    l.AddSection(BandKind::PageFooter, QStringLiteral("PageFooter"), 645);
    // Looked up once the three bands are in place. No band is added again until the class groups
    // at the end, so the references stay good while the controls are placed.
    Section& header = *l.FindSection(BandKind::PageHeader);
    Section& detail = *l.FindSection(BandKind::Detail);
    Section& footer = *l.FindSection(BandKind::PageFooter);
    header.AddLabel(QStringLiteral("lblPrintedon"), QStringLiteral("Printed on:"), 10530, 0, 2430, 270);
    Control& t = header.AddLabel(QStringLiteral("lblStandings"), title, 4000, 1, PrintWidth - 8000, 400);
    t.font.points = 16;
    t.font.bold = true;
    t.align = Align::Center;
    Control& s = header.AddLabel(QStringLiteral("lblMessage"), subTitle, 1, 410, PrintWidth, 400);
    s.font.points = 14;
    s.align = Align::Center;
    AddColumn(header, detail, l, QStringLiteral("Last Name"), 1, 2000, QStringLiteral("LastName"), 1, 2000, Align::Left, {});
    AddColumn(header, detail, l, QStringLiteral("First Name"), 2101, 2000, QStringLiteral("FirstName"), 2101, 2000,
              Align::Left, {});
    int x = 4201;
    for (const Column& c : Columns()) {
        // A column left out takes no room. With only City and Points chosen, City stands at 4201
        // and Points at 4201 + 2100 = 6301.
        if (!(flags.*c.flag)) continue;
        const QString caption = QLatin1String(c.caption);
        // The Earnings caption moves 50 to the right, so with its width of 1750 it ends where the
        // 1800 wide amounts end.
        AddColumn(header, detail, l, caption, caption == QLatin1String("Earnings") ? x + 50 : x, c.captionWidth,
                  QLatin1String(c.field), x, c.fieldWidth, c.align, QLatin1String(c.format));
        x += c.step;
    }
    header.AddLine(QStringLiteral("lnRule"), 1, 1150, PrintWidth, 1150);
    // Registered even without class groups, because FedFields lists Category in every case.
    l.AddField(QStringLiteral("Category"));

    footer.Add(Control::Kind::Picture, QStringLiteral("Image1"), 90, 0, 720, 630).picture = Report::Brand::Logo();
    footer.AddLabel(QStringLiteral("Label3"), Report::Brand::Maker, 900, 90, 2790, 270);
    footer.AddLabel(QStringLiteral("Label2"), Report::Brand::TradingName, 900, 360, 2790, 270);
    footer.AddLabel(QStringLiteral("Label5"), QStringLiteral("Page"), 5760, 360, 630, 270);
    footer.Add(Control::Kind::PageNumber, QStringLiteral("txtPageNumber"), 6390, 360, 540, 270).format = QStringLiteral("#,##0");
    footer.AddLabel(QStringLiteral("Label6"), QStringLiteral("of"), 6930, 360, 360, 270);
    footer.Add(Control::Kind::PageCount, QStringLiteral("txtPageCount"), 7290, 360, 540, 270).format = QStringLiteral("#,##0");
    footer.AddLabel(QStringLiteral("Label4"), Report::Brand::WebAddress, 10080, 360, 2880, 270);

    // Comes last, because inserting a band moves the others and the references above are no longer
    // used by now. Index 1 puts the group header before Detail, which becomes 2, so index 3 puts
    // the group footer between Detail and PageFooter. The group header is filled before the second
    // insertion for the same reason.
    if (flags.bCategory) {
        Section& group = l.InsertSection(1, BandKind::GroupHeader, QStringLiteral("grpCatHead"), 300);
        group.groupField = QStringLiteral("Category");
        group.AddLabel(QStringLiteral("lblClass"), QStringLiteral("Class: "), 1, 50, 900, 270);
        group.AddTextBox(QStringLiteral("txtCategory"), QStringLiteral("Category"), 1000, 50, 3000, 270);
        l.InsertSection(3, BandKind::GroupFooter, QStringLiteral("grpCatFoot"), 300);
    }
}

// The data set's fields that feed the report's fields of the same names.
QStringList FedFields(const Flags& flags)
{
    QStringList fields{QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("Category")};
    for (const Column& c : Columns())
        if (flags.*c.flag) fields << QLatin1String(c.field);
    return fields;
}

} // namespace

std::shared_ptr<Report::BandedReport> Make(std::shared_ptr<Recordset> rows, const Flags& flags, const QString& subTitle)
{
    auto rpt = std::make_shared<Report::BandedReport>();
    const QString title = QStringLiteral("Standings on ") + Values::ShortDate(Clock::Now().date());
    rpt->build = [flags, title, subTitle](Layout& l) { Build(l, flags, title, subTitle); };
    rpt->start = [](Layout& l) {
        l.Find(QStringLiteral("lblPrintedon"))->text = QStringLiteral("Printed on: ") + Values::ShortDate(Clock::Now().date());
    };
    const QStringList fields = FedFields(flags);
    // The captured pointer keeps the data set alive as long as the callback. Reading goes forward
    // from the current record and nothing here rewinds, so a second pass needs the caller to move
    // the cursor back.
    rpt->fetch = [rows, fields](Layout& l) {
        if (rows->Eof()) return false;
        for (const QString& f : fields) l.SetField(f, rows->Value(f));
        rows->MoveNext();
        return true;
    };
    return rpt;
}

} // namespace StandingsReport
