/*
 * Prints a draw sheet from a recordset with one record per contestant. FillLines turns each record
 * into a line of texts keyed by field name, Build lays out the page, and Run connects both to the
 * report engine, which fetches the prepared lines one by one. The column table and Shown settle
 * which columns appear and in what order, both for the layout and for the fields filled. Values of
 * a whole entry, such as its draw number or team rating, go on its last line only, so outside a
 * sort by name an entry's records must follow one another.
 */
#include "draw/rptDraw.h"

#include "core/Module1.h"
#include "model/EventFormat.h"
#include "platform/Values.h"
#include "platform/report/Brand.h"

#include <utility>

namespace {

using Report::Align;
using DrawSheet::Flags;

// Describes one printable column: the switch that shows it, the field it prints and its
// measurements.
struct Column {
    bool Flags::*flag;   // null: always shown
    bool bPenFormat;     // shown only for a "PEN" event
    const char* field;
    const char* caption; // a two-line caption breaks at its first blank
    int lines;
    // Kept apart because a caption can be wider than its values: the rating columns have an 800
    // caption over a 400 box.
    int captionWidth, boxWidth;
    Align align;
    // Distance from this column's left edge to the next one's, so it includes the gap; a hidden
    // column adds nothing and the later ones move left.
    int step;
    bool entry;          // shows on an entry's last line only
};
// The order here is the print order from left to right. Each field name must equal the key
// FillLines stores its value under, or the column prints blank.
constexpr Column kColumns[] = {
    {nullptr, false, "DrawNumber", "Draw #", 1, 700, 700, Align::Center, 800, true},
    {nullptr, false, "Name", "Name", 1, 2500, 2500, Align::Left, 2600, false},
    {&Flags::bRotDraw, false, "RotDraw", "Rot Draw", 2, 700, 700, Align::Center, 800, true},
    {&Flags::bPerfDraw, false, "PerfDraw", "Perf Draw", 2, 700, 700, Align::Center, 700, true},
    {&Flags::bTeamNumber, false, "TeamNumber", "Team #", 1, 900, 900, Align::Center, 1000, true},
    {&Flags::bRating, false, "Rating", "Indv Rating", 2, 800, 400, Align::Center, 800, false},
    {&Flags::bRating, false, "TeamRating", "Team Rate", 2, 800, 400, Align::Center, 800, true},
    {&Flags::bStock, false, "Stock", "Stock", 1, 1500, 1500, Align::Left, 1600, false},
    {&Flags::bMemberNumber, false, "MemberNumber", "Member #", 1, 1000, 1000, Align::Left, 1200, false},
    {&Flags::bCity, false, "City", "City", 1, 1500, 1500, Align::Left, 1600, false},
    {&Flags::bState, false, "State", "State", 1, 900, 900, Align::Left, 900, false},
    {&Flags::bTimeScore, true, "NoPenned", "# Pen", 1, 700, 700, Align::Center, 800, true},
    {&Flags::bTimeScore, false, "TimeScore", "Time Score", 2, 900, 900, Align::Center, 1000, true},
    {&Flags::bPenalty, false, "Penalty", "Penalty", 1, 900, 900, Align::Center, 1000, true},
    {&Flags::bPrevTimeScore, true, "PrevPen", "Tot Pen", 2, 700, 700, Align::Center, 800, true},
    {&Flags::bPrevTimeScore, false, "PrevTimeScore", "Tot Time/Score", 2, 1100, 1100, Align::Center, 1200, true},
    {&Flags::bBackNumber, false, "BackNumber", "Back #", 1, 900, 900, Align::Center, 1000, false},
    {&Flags::bTeamName, false, "TeamName", "Team Name", 2, 1500, 1500, Align::Center, 1600, false},
    {&Flags::bPosition, false, "Position", "Position", 1, 750, 750, Align::Center, 800, false},
    {&Flags::bPickDraw, false, "PickDraw", "Pick Draw", 2, 900, 900, Align::Center, 1000, false},
    {&Flags::bBio, false, "Bio", "Bio", 1, 900, 1900, Align::Center, 1900, false},
};

constexpr int kPrintWidth = 10800;
constexpr int kMargin = 700;
constexpr int kHeaderLineHeight = 400;
constexpr int kDetailHeight = 360;
constexpr int kBoxTop = 50, kBoxHeight = 270;
// Just below the text boxes, which end at 50 + 270 = 320, and inside the detail height of 360.
constexpr int kRuleY = 350;

// A pen column must pass both tests: its own switch has to be on and the event has to be of the
// pen format.
bool Shown(const Column& c, const Flags& flags, const QString& format)
{
    if (c.flag && !(flags.*c.flag)) return false;
    return !c.bPenFormat || EventFormat::IsPen(format);
}

QString Number(double value) { return QString::number(value, 'g', 12); }
// Zero and negative values print as a blank, so a result not yet entered doesn't look like a score
// of 0.
QString Positive(double value) { return value > 0 ? Number(value) : QStringLiteral(" "); }

} // namespace

QStringList rptDraw::Fields() const
{
    QStringList list;
    for (const Column& c : kColumns)
        if (Shown(c, flags, header.sEventFormat)) list << QLatin1String(c.field);
    return list;
}

// Adds up the steps of the shown columns before the field, just as Build does, so the two must
// stay alike. With bRotDraw on, RotDraw starts at 1 + 800 + 2600 = 3401. A hidden or unknown field
// gives -1.
int rptDraw::ColumnLeft(const QString& field) const
{
    int left = 1;
    for (const Column& c : kColumns) {
        if (!Shown(c, flags, header.sEventFormat)) continue;
        if (field == QLatin1String(c.field)) return left;
        left += c.step;
    }
    return -1;
}

std::vector<rptDraw::Line> rptDraw::FillLines()
{
    const bool pen = EventFormat::IsPen(header.sEventFormat);
    // The copies of each entry carried over into other events, counted once.
    QHash<QPair<int, int>, int> copies;
    if (flags.bDraw) {
        Recordset rs = Module1::ExecSql(QStringLiteral("select CarryOverEvent, CarryOver, count(*) from EventDraw "
                                                       "where RaceId = ? and CarryOver > 0 group by CarryOverEvent, CarryOver"),
                                        {header.iRaceId});
        for (; !rs.Eof(); rs.MoveNext()) copies.insert({rs.IntValue(0), rs.IntValue(1)}, rs.IntValue(2));
    }
    // Read further down only under the same flag, so no totals are handed over when the previous
    // scores aren't printed.
    const QHash<int, DrawSheet::PrevTotals> totals = DrawSheet::TotalsByLink(flags.bPrevTimeScore ? m_oTotal.get() : nullptr);

    const Recordset& rs = m_oRS;
    const auto col = [&rs](const char* name) { return rs.FieldIndex(QLatin1String(name)); };
    // Column positions are looked up once here instead of by name for each record.
    const int cLast = col("LastName"), cFirst = col("FirstName"), cCity = col("City"), cState = col("State"),
              cMemberNo = col("MembershipNumber"), cDraw = col("DrawNumber"), cCarry = col("CarryOver"), cEvent = col("EventId"),
              cEntry = col("EventDrawId"), cStockName = col("StockName"), cEntryNumber = col("EntryNumber"),
              cFinal = col("FinalTime"), cLink = col("GoEventDrawId"), cPenned = col("NoPenned"), cRating = col("Rating"), cBackNo = col("BackNo"),
              cTeamName = col("TeamName"), cBio = col("Bio"), cPosition = col("Position"), cPickDraw = col("PickDraw"),
              cRotDraw = col("RotDraw"), cPerfDraw = col("PerfDraw"), cPenalty = col("Penalty");

    std::vector<Line> lines;
    Recordset walk = m_oRS;
    lines.reserve(std::size_t(walk.RecordCount()));
    // Ratings of the current entry's earlier records; the last record adds its own and resets the
    // sum.
    double ratingSum = 0;
    int rakeCount = 0;
    for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
        const int event = walk.IntValue(cEvent), entry = walk.IntValue(cEntry);
        // In a sort by name an entry's records may be scattered, so each record counts as an entry
        // of its own. The position test also keeps the look-ahead below from stepping past the
        // final record.
        bool last = sortByName || walk.AbsolutePosition() + 1 >= walk.RecordCount();
        if (!last) {
            // Looks at the next record and steps back, since the values below must come from the
            // current one. For records of entries A, A, B, last is false, true, true.
            walk.MoveNext();
            last = walk.IntValue(cEntry) != entry || walk.IntValue(cEvent) != event;
            walk.MovePrevious();
        }
        Line line;
        auto& v = line.values;
        v.insert(QStringLiteral("Name"), walk.Text(cLast) + QStringLiteral(", ") + walk.Text(cFirst));
        const double rating = walk.Number(cRating);
        if (flags.bRating) v.insert(QStringLiteral("Rating"), Number(rating));
        if (flags.bStock)
            v.insert(QStringLiteral("Stock"), walk.Text(cStockName));
        if (flags.bMemberNumber) v.insert(QStringLiteral("MemberNumber"), walk.Text(cMemberNo));
        if (flags.bCity) v.insert(QStringLiteral("City"), walk.Text(cCity));
        if (flags.bState) v.insert(QStringLiteral("State"), walk.Text(cState));
        if (flags.bBackNumber) v.insert(QStringLiteral("BackNumber"), walk.Text(cBackNo));
        if (flags.bTeamName) v.insert(QStringLiteral("TeamName"), walk.Text(cTeamName));
        if (flags.bPosition) v.insert(QStringLiteral("Position"), walk.Text(cPosition));
        if (flags.bPickDraw) v.insert(QStringLiteral("PickDraw"), walk.IntValue(cPickDraw) == 1 ? QStringLiteral("Pick") : QStringLiteral("Draw"));
        if (flags.bBio) v.insert(QStringLiteral("Bio"), walk.Text(cBio));
        // An earlier line of the entry carries contestant values only; the entry's columns are
        // left out of it and print blank.
        if (!last) {
            ratingSum += rating;
            lines.push_back(std::move(line));
            continue;
        }
        line.entryRule = true;
        // Counts entries, not lines. With iRake at 10 the counter stands at 9 when the tenth entry
        // arrives, so that line gets the rake notice and the count starts over. Zero or less turns
        // it off.
        if (flags.bRake && header.iRake > 0) {
            if (rakeCount == header.iRake - 1) {
                line.rake = true;
                rakeCount = 0;
            } else {
                ++rakeCount;
            }
        }
        if (flags.bDraw) {
            const int draw = walk.IntValue(cDraw);
            QString text;
            // A carried-over entry shows C/O whatever its draw number is. Otherwise the number
            // gets a star if copies of the entry exist in other events, and a blank in the star's
            // place if not: draw 7 with one copy prints 7*.
            if (walk.IntValue(cCarry) > 0) text = QStringLiteral("C/O");
            else if (draw == DrawSheet::kUndrawn) text = QStringLiteral("0");
            else text = QString::number(draw) + (copies.value({event, entry}) < 1 ? QStringLiteral(" ") : QStringLiteral("*"));
            v.insert(QStringLiteral("DrawNumber"), text);
        }
        if (flags.bRotDraw) v.insert(QStringLiteral("RotDraw"), walk.Text(cRotDraw));
        if (flags.bPerfDraw) v.insert(QStringLiteral("PerfDraw"), walk.Text(cPerfDraw));
        if (flags.bTeamNumber) v.insert(QStringLiteral("TeamNumber"), walk.Text(cEntryNumber));
        // For a team rated 3.5 and 4, the first record puts 3.5 in the sum and the last prints
        // 7.5.
        if (flags.bRating) v.insert(QStringLiteral("TeamRating"), Number(rating + ratingSum));
        if (flags.bTimeScore) {
            if (pen) v.insert(QStringLiteral("NoPenned"), Positive(walk.Number(cPenned)));
            v.insert(QStringLiteral("TimeScore"), Positive(walk.Number(cFinal)));
        }
        if (flags.bPenalty) v.insert(QStringLiteral("Penalty"), Positive(walk.Number(cPenalty)));
        if (flags.bPrevTimeScore) {
            const auto t = totals.constFind(walk.IntValue(cLink)); // no row: both blank
            // A total that is found prints even when it is zero, unlike the current time or score,
            // where Positive blanks it.
            const bool found = t != totals.cend();
            if (pen) v.insert(QStringLiteral("PrevPen"), found ? Number(t->penned) : QString());
            v.insert(QStringLiteral("PrevTimeScore"), found ? Number(t->time) : QString());
        }
        ratingSum = 0;
        lines.push_back(std::move(line));
    }
    return lines;
}

void rptDraw::Build(Report::Layout& layout)
{
    layout.landscape = false;
    layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = kMargin;
    layout.printWidth = kPrintWidth;

    // All three sections first: adding one moves the others.
    layout.AddSection(Report::BandKind::PageHeader, QStringLiteral("PageHeader"), 1530);
    layout.AddSection(Report::BandKind::Detail, QStringLiteral("Detail"), kDetailHeight);
    layout.AddSection(Report::BandKind::PageFooter, QStringLiteral("PageFooter"), 630);
    Report::Section& head = *layout.FindSection(QStringLiteral("PageHeader"));
    Report::Section& detail = *layout.FindSection(QStringLiteral("Detail"));
    Report::Section& foot = *layout.FindSection(QStringLiteral("PageFooter"));
    head.AddLabel(QStringLiteral("lblPrintedon"), QStringLiteral("Printed on:"), 8370, 0, 2430, 270).align = Align::Right;
    // Each heading spans the full print width, so centring its text centres it on the page.
    const auto headerLine = [&](const QString& name, const QString& text, int top, Report::Font font) {
        Report::Control& l = head.AddLabel(name, text, 1, top, kPrintWidth, kHeaderLineHeight);
        l.align = Align::Center;
        l.font = font;
    };
    headerLine(QStringLiteral("lblStandings"), header.sTitle, 1, {Report::Face::Sans, 16, true});
    headerLine(QStringLiteral("lblMessage"), header.sMessage, 410, {Report::Face::Sans, 14});
    // A rotation or perf line and the sponsor line share top 820: the name, two blanks, the sponsor.
    QStringList third;
    // At most one of the two scopes applies, so the line holds no more than a scope name and the
    // sponsor. A sponsor standing alone keeps the layout's normal font; any other case uses size
    // 14.
    if (header.iType == DrawSheet::ScopeRotation) third << header.sSectionName;
    if (header.iType == DrawSheet::ScopePerf) third << header.sPerfName;
    if (flags.bSponsor) third << header.sSponsor;
    if (!third.isEmpty())
        headerLine(QStringLiteral("lblScope"), third.join(QStringLiteral("  ")), 820,
                   third.size() == 1 && flags.bSponsor ? layout.normal : Report::Font{Report::Face::Sans, 14});
    const bool lower = !third.isEmpty();
    // A third heading line pushes the captions down by 100. One-line captions start 240 below
    // two-line ones so that both kinds end close above the rule: 1200 + 270 = 1470 and 960 + 540 =
    // 1500, with the rule at 1520.
    const int twoLineTop = lower ? 1060 : 960, oneLineTop = lower ? 1300 : 1200;
    head.AddLine(QStringLiteral("lnHeader"), 1, oneLineTop + 320, kPrintWidth, oneLineTop + 320);

    int left = 1;
    for (const Column& c : kColumns) {
        if (!Shown(c, flags, header.sEventFormat)) continue;
        const QString field = QLatin1String(c.field);
        // Declares the field the text box below is bound to and that the fetch step in Run fills.
        layout.AddField(field);
        QString caption = QLatin1String(c.caption);
        // Turns "Tot Time/Score" into "Tot" above "Time/Score". A caption marked as two lines must
        // therefore contain a blank.
        if (c.lines == 2) caption.replace(caption.indexOf(' '), 1, QLatin1Char('\n'));
        Report::Control& label = head.AddLabel(QStringLiteral("lbl") + field, caption, left, c.lines == 2 ? twoLineTop : oneLineTop,
                                               c.captionWidth, c.lines == 2 ? 540 : 270);
        // Captions are centred even over left-aligned values such as the name; City is the one
        // exception.
        label.align = field == QLatin1String("City") ? Align::Left : Align::Center;
        label.wrap = c.lines == 2;
        detail.AddTextBox(field, field, left, kBoxTop, c.boxWidth, kBoxHeight).align = c.align;
        left += c.step;
    }
    // The rule and the rake notice start hidden; fetch switches both for each line.
    detail.AddLine(QStringLiteral("DetailLine"), 1, kRuleY, kPrintWidth, kRuleY).visible = false;
    Report::Control& rake = detail.AddTextBox(QStringLiteral("Rake"), QString(), 1, kRuleY, kPrintWidth, kBoxHeight);
    rake.text = QStringLiteral("Rake/Herd Change");
    rake.align = Align::Center;
    rake.border = true;
    rake.visible = false;

    foot.Add(Report::Control::Kind::Picture, QStringLiteral("imgLogo"), 90, 0, 720, 630).picture = Report::Brand::Logo();
    foot.AddLabel(QStringLiteral("lblMaker"), Report::Brand::Maker, 900, 90, 2790, 270);
    foot.AddLabel(QStringLiteral("lblTradingName"), Report::Brand::TradingName, 900, 360, 2790, 270);
    // The five pieces up to the page count adjoin, each starting where the one before ends (5130 +
    // 630 = 5760, then 6300 and 6660), so they read as one text such as Page 1 of 3. Changing one
    // width means moving those after it.
    foot.AddLabel(QStringLiteral("lblPage"), QStringLiteral("Page"), 5130, 360, 630, 270).align = Align::Right;
    Report::Control& number = foot.Add(Report::Control::Kind::PageNumber, QStringLiteral("txtPageNumber"), 5760, 360, 540, 270);
    number.format = QStringLiteral("#,##0");
    number.align = Align::Right;
    foot.AddLabel(QStringLiteral("lblOf"), QStringLiteral("of"), 6300, 360, 360, 270).align = Align::Center;
    foot.Add(Report::Control::Kind::PageCount, QStringLiteral("txtPageCount"), 6660, 360, 540, 270).format = QStringLiteral("#,##0");
    Report::Control& web = foot.AddLabel(QStringLiteral("lblWeb"), Report::Brand::WebAddress, 7920, 360, 2880, 270);
    web.align = Align::Right;
    web.font.points = 8;
}

const Report::Document& rptDraw::Run()
{
    // Lines and position are shared pointers because the fetch callback is stored in m_report and
    // outlives this call, where plain locals would be gone.
    auto lines = std::make_shared<std::vector<Line>>(FillLines());
    auto next = std::make_shared<std::size_t>(0);
    const QStringList fields = Fields();
    // These callbacks keep a pointer to this object, so it must stay alive and in place for as
    // long as the report may call them.
    m_report.build = [this](Report::Layout& layout) { Build(layout); };
    m_report.start = [this](Report::Layout& layout) {
        // Looks up a label that Build adds, so the layout has to be built before this runs.
        layout.Find(QStringLiteral("lblPrintedon"))->text = QStringLiteral("Printed on: ") + Values::ShortDate(printedOn);
    };
    m_report.fetch = [lines, next, fields](Report::Layout& layout) {
        // Ends the report once the lines are used up, or straight away when the recordset held no
        // records.
        if (*next >= lines->size()) return false;
        const Line& line = (*lines)[(*next)++];
        // Every shown field is set on each line. A key missing from the line yields an empty text,
        // which clears what the previous line left there.
        for (const QString& field : fields) layout.SetField(field, line.values.value(field));
        // Set both ways on each line, or a rule or rake notice would carry on into the lines after
        // it.
        layout.Find(QStringLiteral("DetailLine"))->visible = line.entryRule;
        layout.Find(QStringLiteral("Rake"))->visible = line.rake;
        return true;
    };
    return m_report.Run();
}
