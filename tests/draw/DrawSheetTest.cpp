// The draw sheet: the column chooser, the rows of a scope, the previous-go totals, the report's lines
// and pages, on one small event and a few built for one rule.
#include "DrawSheetFixture.h"

#include "draw/DrawSheetColumns.h"
#include "draw/DrawExport.h"
#include "draw/DrawSheetData.h"
#include "draw/rptDraw.h"
#include "platform/Printer.h"
#include "platform/report/Paint.h"
#include "support/OutputFiles.h"

#include <gtest/gtest.h>

using namespace DrawSheet;

namespace {

// Builds a chooser list for a test. The index is set after the texts are in, so the highlight is
// the one asked for whatever Add does to it; the default of -1 means that nothing is highlighted.
Choice ListOf(const QStringList& texts, int index = -1)
{
    Choice c;
    for (const QString& t : texts) c.Add(t);
    c.index = index;
    return c;
}
// Reads the texts back in list order, so a comparison with the result checks where an item landed
// as well as whether it moved.
QStringList TextsOf(const Choice& c)
{
    QStringList out;
    for (const ListItem& i : c.items) out << i.text;
    return out;
}

} // namespace

TEST(DrawSheetChooser, MovesGoToTheEndOfTheOtherListAndNameStays)
{
    // display and source hold the contents expected after the move. highlighted counts from 0 in
    // the list that gives up the item: source when adding, display when removing.
    struct Case {
        const char* what;
        bool add;
        int highlighted;
        QStringList display, source;
    };
    const QStringList display{"Name", "Draw #"}, source{"Team #", "Member #", "Rating"};
    // Traced: index 1 of the source is "Member #", which leaves a closed gap behind it and lands
    // after "Draw #". Removing "Draw #" puts it after "Rating", at the end, with no sorting. The
    // other three cases must leave both lists as they were.
    const Case cases[] = {
        {"add the second available", true, 1, {"Name", "Draw #", "Member #"}, {"Team #", "Rating"}},
        {"add with nothing highlighted", true, -1, display, source},
        {"remove Draw #", false, 1, {"Name"}, {"Team #", "Member #", "Rating", "Draw #"}},
        {"remove Name", false, 0, display, source},
        {"remove with nothing highlighted", false, -1, display, source},
    };
    for (const Case& c : cases) {
        // The list that gives up the item gets the highlight and the other one gets -1, so a move
        // that read the index of the wrong list would do nothing and fail the first and third
        // cases.
        Choice d = ListOf(display, c.add ? -1 : c.highlighted), s = ListOf(source, c.add ? c.highlighted : -1);
        // Both calls take the list that loses the item as their first argument, which is why s and
        // d change places.
        c.add ? AddDisplay(s, d) : RemoveDisplay(d, s);
        EXPECT_EQ(TextsOf(d), c.display) << c.what;
        EXPECT_EQ(TextsOf(s), c.source) << c.what;
    }
    // The two defaults are joined and compared as one list of 21 captions, so their order counts.
    // FlagsOf looks up the same texts, so a caption that is reworded has to change there too.
    EXPECT_EQ(DefaultSelected() + DefaultAvailable(),
              QStringList({"Name", "Draw #", "Team #", "Member #", "Rating", "Stock", "Position", "Pick/Draw", "City", "State",
                           "Sponsor", "Time/Score", "Penalty", "Rake", "Prev Times/Scores", "Back #", "Team Name", "Bio",
                           "Stock #", "Rot Draw", "Perf Draw"}));
}

TEST(DrawSheetChooser, SelectedItemsSetTheirFlags)
{
    // Starts from a default Flags and sets the one member pointed to; a null pointer leaves the
    // defaults. Whole structs are compared below, so an item that set a second flag by mistake
    // would fail as well.
    const auto with = [](bool Flags::*flag) {
        Flags f;
        if (flag) f.*flag = true;
        return f;
    };
    // Name and Stock # stand with nullptr because choosing them sets no flag at all.
    const std::pair<const char*, bool Flags::*> cases[] = {
        {"Name", nullptr}, {"Draw #", &Flags::bDraw}, {"Team #", &Flags::bTeamNumber}, {"Member #", &Flags::bMemberNumber},
        {"Rating", &Flags::bRating}, {"Stock", &Flags::bStock}, {"Position", &Flags::bPosition}, {"Pick/Draw", &Flags::bPickDraw},
        {"City", &Flags::bCity}, {"State", &Flags::bState}, {"Sponsor", &Flags::bSponsor}, {"Time/Score", &Flags::bTimeScore},
        {"Penalty", &Flags::bPenalty}, {"Rake", &Flags::bRake}, {"Prev Times/Scores", &Flags::bPrevTimeScore},
        {"Back #", &Flags::bBackNumber}, {"Team Name", &Flags::bTeamName}, {"Bio", &Flags::bBio}, {"Stock #", nullptr},
        {"Rot Draw", &Flags::bRotDraw}, {"Perf Draw", &Flags::bPerfDraw},
    };
    for (const auto& [item, flag] : cases) EXPECT_EQ(FlagsOf({item}), with(flag)) << item;
    // Flags add up over the list whatever its order: City comes before Draw # here, and Name
    // between them adds nothing.
    Flags both;
    both.bCity = both.bDraw = true;
    EXPECT_EQ(FlagsOf({"City", "Name", "Draw #"}), both);
}

TEST(DrawSheetParity, TeamNumbersReadByTheirLeadingNumber)
{
    // The number at the start of the text decides: "7a" counts as 7, while "" and "x" count as 0
    // and so as even. 2.5 and 3.5 are both even, as rounding a half to the nearest even number (2
    // and 4) gives. -3 is neither even nor odd, as a remainder of -1 would have it, so such a team
    // shows up under All alone.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"0", true, false}, {"1", false, true}, {"2", true, false}, {"7a", false, true}, {"-3", false, false},
        {"", true, false},  {"x", true, false}, {"2.5", true, false}, {"3.5", true, false},
    };
    for (const auto& [team, even, odd] : cases) {
        EXPECT_EQ(Matches(Parity::Even, team), even) << team;
        EXPECT_EQ(Matches(Parity::Odd, team), odd) << team;
        EXPECT_TRUE(Matches(Parity::All, team)) << team;
    }
}

TEST_F(DrawSheetTest, ScopeParityAndSortGiveTheRowsInOrder)
{
    // names is the LastName column joined by spaces in row order; an empty string stands for a
    // sheet without rows.
    struct Case {
        int kind;
        Parity parity;
        bool byName;
        QString names;
    };
    // The teams behind the names are Cole and Dean 1, Evans 2, Young and Adams 0, Fox and Gray 7a,
    // Hill and Ives -3, Jones and King 4. So Even keeps teams 2, 0 and 4, Odd keeps 1 and 7a, and
    // Hill and Ives are in neither. Without the name sort partners stay together (Young before
    // Adams); with it they are split up by last name.
    const Case cases[] = {
        {ScopeEvent, Parity::All, false, "Cole Dean Evans Young Adams Fox Gray Hill Ives Jones King"},
        {ScopeEvent, Parity::Even, false, "Evans Young Adams Jones King"},
        {ScopeEvent, Parity::Odd, false, "Cole Dean Fox Gray"},
        {ScopeEvent, Parity::All, true, "Adams Cole Dean Evans Fox Gray Hill Ives Jones King Young"},
        {ScopeEvent, Parity::Odd, true, "Cole Dean Fox Gray"},
        {ScopeRotation, Parity::All, false, "Cole Dean Evans Young Adams"},
        {ScopeRotation, Parity::Even, true, "Adams Evans Young"},
        {ScopeRotation, Parity::Odd, false, "Cole Dean"},
        {ScopePerf, Parity::All, false, "Evans Young Adams"},
        {ScopePerf, Parity::Even, true, "Adams Evans Young"},
        {ScopePerf, Parity::Odd, false, ""},
    };
    for (const Case& c : cases) {
        const Data data = Build(Req(c.kind, 0, c.parity, c.byName));
        // Finding no rows is not a failure for Build: the last case passes this check with an
        // empty sheet. Refusing an empty scope is done later, by the Calc button.
        ASSERT_TRUE(data.result.Ok) << data.result.Message.toStdString();
        EXPECT_EQ(Field(data.rows, "LastName").join(' '), c.names) << c.kind << int(c.parity) << c.byName;
    }
    // Undrawn entries read 99999 and come last on the event's sheet.
    EXPECT_EQ(Field(Build(Req(ScopeEvent, 0, Parity::All, false)).rows, "DrawNumber").join(' '),
              "1 1 2 3 3 4 4 5 5 99999 99999");
}

TEST_F(DrawSheetTest, RowsCarryTheLookupsAndTheHeader)
{
    // A rotation request fills the section name and leaves the perf name empty; the perf request
    // at the end of this test shows the opposite field filled.
    Data data = Build(Req(ScopeRotation, 0, Parity::All, false));
    const Header& h = data.header;
    EXPECT_EQ(h.sTitle, "Team Roping");
    EXPECT_EQ(h.sMessage, "Draw for Spring Show");
    EXPECT_EQ(h.sSectionName, "Morning");
    EXPECT_EQ(h.sPerfName, "");
    EXPECT_EQ(h.sSponsor, "Feed Co");
    EXPECT_EQ(h.sEventFormat, "TIME");
    EXPECT_EQ(h.iRake, 2);
    EXPECT_EQ(h.iEventNoOfContest, 2);
    EXPECT_EQ(h.iType, ScopeRotation);
    EXPECT_EQ(Field(data.rows, "MembershipNumber").join(' '), "N-Cole N-Dean N-Evans N-Young2 N-Adams");
    EXPECT_EQ(Field(data.rows, "Rating").join(' '), "1.5 2.5 1.5 4 2.5");
    // Joined by commas so that the blanks can be counted: Cole has a team name and the four rows
    // after him have none.
    EXPECT_EQ(Field(data.rows, "TeamName").join(','), "Blue,,,,");
    EXPECT_EQ(Field(data.rows, "RotDraw").join(' '), "0 0 1 2 2");

    // King is not in the Morning rotation, so the whole event is built again, with Even because
    // team 4 is even. Find puts the recordset on King's row, and the two reads after it depend on
    // that position. His lookups come back as empty text and 0, and the row stays on the sheet.
    data = Build(Req(ScopeEvent, 0, Parity::Even, false));
    data.rows.Find("LastName = 'King'");
    EXPECT_EQ(data.rows.Text("MembershipNumber"), "");
    EXPECT_EQ(data.rows.Number(data.rows.FieldIndex("Rating")), 0);

    // A custom header made of blanks is still a header: the three spaces reach sMessage untrimmed
    // and do not give way to the "Draw for" text seen above.
    Request blanks = Req(ScopePerf, 0, Parity::All, false);
    blanks.customHeader = "   ";
    EXPECT_EQ(Build(blanks).header.sMessage, "   ");
    EXPECT_EQ(Build(blanks).header.sPerfName, "Friday");
}

TEST_F(DrawSheetTest, CalcBuildsAReportAndAnEmptyScopeDropsIt)
{
    ASSERT_TRUE(PickOutput("All"));
    bool working = false;
    // The working label is shown and hidden again within the one click, so its state is caught in
    // the callback that runs while Calc is busy. After the click there would be nothing left to
    // see.
    logic->WindowHost().ShowWorking = [&] { working = F().lblWorkingVisible && F().lblWorking == "Retreiving results..."; };
    ASSERT_TRUE(logic->cmdDrawCalc_Click().Ok);
    EXPECT_TRUE(working);
    EXPECT_FALSE(F().lblWorkingVisible);
    ASSERT_TRUE(logic->DrawReport());
    // Eleven records are the full event with All parity, one for each name in the scope test's
    // first case.
    EXPECT_EQ(logic->DrawReport()->m_oRS.RecordCount(), 11);

    // Friday's perf holds teams 2 and 0, which are both even, so asking for the odd ones leaves no
    // rows. The report of the first Calc is still there at this point, and the check below proves
    // that the empty result removes it.
    F().OptAll = false;
    F().OptOdd = true;
    ASSERT_TRUE(PickOutput("Friday")) << Scopes(outputs).join(' ').toStdString();
    const ActionResult empty = logic->cmdDrawCalc_Click();
    EXPECT_FALSE(empty.Ok);
    EXPECT_EQ(empty.Message, "No entries to show for this selection.");
    EXPECT_FALSE(logic->DrawReport());

    // Back to All parity on the same perf, which has rows. A fresh report is needed here, or the
    // load below would have nothing to drop and the last check would prove nothing.
    F().OptOdd = false;
    F().OptAll = true;
    ASSERT_TRUE(logic->cmdDrawCalc_Click().Ok);
    Load(show, event); // every load drops the sheet of the event before
    EXPECT_FALSE(logic->DrawReport());
}

// A table that Calc reads is gone: Calc ends with the reason, and the sheet of the Calc before is
// not left to stand for this one.
class DrawSheetUnreadTest : public DrawSheetTest, public ::testing::WithParamInterface<const char*> {};

// Runs Calc once with the tables whole and once with the named table gone. The first run must
// leave a report behind, so that its absence after the second shows that the failure removed it.
TEST_P(DrawSheetUnreadTest, AFailedReadEndsCalcWithItsReasonAndNoSheet)
{
    // These two columns give Calc cause to read the tables for previous gos and for horse and
    // stock names; losing one of those could otherwise pass unnoticed.
    F().lstDisplay.Add("Prev Times/Scores");
    F().lstDisplay.Add("Stock");
    ASSERT_TRUE(PickOutput("All"));
    ASSERT_TRUE(logic->cmdDrawCalc_Click().Ok);
    ASSERT_TRUE(logic->DrawReport());

    ExpectSqlFailures();
    // The table name is put into the text with arg, since SQL parameters can stand for values but
    // not for table names.
    Sql(QStringLiteral("drop table %1").arg(GetParam()));
    const ActionResult failed = logic->cmdDrawCalc_Click();
    EXPECT_FALSE(failed.Ok);
    EXPECT_TRUE(failed.Message.startsWith("The draw sheet could not be read: ")) << failed.Message.toStdString();
    // The reason has to name the table that was lost. Case is ignored because the message may
    // spell the name differently from the list below.
    EXPECT_TRUE(failed.Message.contains(GetParam(), Qt::CaseInsensitive)) << failed.Message.toStdString();
    // The label has to be hidden on the failing path too, or the form would go on looking busy.
    EXPECT_FALSE(F().lblWorkingVisible);
    EXPECT_FALSE(logic->DrawReport());
}
// GoogleTest runs the test once for each name with a fixture object of its own. A table that Calc
// starts to read belongs in this list.
INSTANTIATE_TEST_SUITE_P(EachTableRead, DrawSheetUnreadTest,
                         ::testing::Values("ShowEvents", "MemberRating", "Teams", "Members", "Horses", "Stock", "ShowEventsGo"));

// Entries with two contestants fill two lines, and values that belong to the entry stand on the
// second, with "-" on the first. Draw numbers carry one extra character, here a space for an entry
// without copies. The undrawn entry prints a plain "0", though its rows hold 99999 for sorting.
TEST_F(DrawSheetTest, EntryValuesStandOnTheLastLineOfEachEntry)
{
    rptDraw r = Report(Build(Req(ScopeEvent, 0, Parity::All, false)), {"Name", "Draw #", "Rating", "Time/Score", "Team #"});
    const auto lines = r.FillLines();
    EXPECT_EQ(ValuesOf(lines, "Name").join('|'),
              "Cole, Pat|Dean, Pat|Evans, Pat|Young, Pat|Adams, Pat|Fox, Pat|Gray, Pat|Hill, Pat|Ives, Pat|Jones, Pat|King, Pat");
    // The open slot's entry has one line, which keeps its own draw number.
    EXPECT_EQ(ValuesOf(lines, "DrawNumber").join('|'), "-|1 |2 |-|3 |-|4 |-|5 |-|0");
    EXPECT_EQ(ValuesOf(lines, "TeamNumber").join('|'), "-|1|2|-|0|-|7a|-|-3|-|4");
    // A team's rating is the sum over its lines: Cole 1.5 and Dean 2.5 give 4, Young 4 and Adams
    // 2.5 give 6.5. Evans is alone and keeps 1.5, and King's missing rating counts as 0, which
    // leaves Jones's 1.5.
    EXPECT_EQ(ValuesOf(lines, "TeamRating").join('|'), "-|4|1.5|-|6.5|-|4|-|4|-|1.5");
    EXPECT_EQ(ValuesOf(lines, "Rating").join('|'), "1.5|2.5|1.5|4|2.5|1.5|2.5|1.5|2.5|1.5|0");
    EXPECT_EQ(ValuesOf(lines, "TimeScore").join('|'), "-|14.5|21.75|-|7.25|-|29|-|36.25|-|43.5");
    // One character for each line, x where a rule closes the entry. The marks fall on the same
    // lines as the entry values above: 2, 3, 5, 7, 9 and 11.
    QString rules;
    for (const auto& l : lines) rules += l.entryRule ? 'x' : '.';
    EXPECT_EQ(rules, ".xx.x.x.x.x");

    // Under the name sort every record is its own entry.
    rptDraw byName = Report(Build(Req(ScopeRotation, 0, Parity::All, true)), {"Name", "Draw #", "Rating"}, true);
    // The names now run Adams, Cole, Dean, Evans, Young. Cole and Dean both print draw 1, where
    // the draw order left it to the second line of the pair.
    const auto named = byName.FillLines();
    EXPECT_EQ(ValuesOf(named, "DrawNumber").join('|'), "3 |1 |1 |2 |3 ");
    // No sum is made here: partners may stand far apart, so the team rating repeats the
    // contestant's own.
    EXPECT_EQ(ValuesOf(named, "TeamRating").join('|'), ValuesOf(named, "Rating").join('|'));
}

// Two source gos and a later one that may take its totals from them. The links between the gos are
// left out of the set-up, so that a test can look at the totals before and after adding them.
class PrevGoTotalsTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        first = AddEvent(show, "Go 1");
        second = AddEvent(show, "Go 2");
        later = AddEvent(show, "Short Go");
        // Teams by go link: 100 ran both gos, 200 only the second, 300 only the first.
        const auto run = [&](int ev, int id, int link, int penned, double time) {
            // The team number comes from the link (100 gives "1"), so a row can be recognised by
            // its team as well as by its link.
            AddEntry(show, ev, id, {{"GoEventDrawId", link}, {"NoPenned", penned}, {"FinalTime", time}, {"EntryNumber", QString::number(link / 100)}});
        };
        run(first, 1, 100, 3, 41.5);
        run(first, 2, 300, 4, 40.0);
        run(second, 1, 100, 2, 38.0);
        run(second, 2, 200, 2, 38.0);
        // Entry ids run against the links here: id 1 is link 100 in the first two gos but link 300
        // in this one. Matching teams by entry id in place of GoEventDrawId would therefore give
        // wrong totals.
        run(later, 3, 100, 0, 0);
        run(later, 2, 200, 1, 5.0);
        run(later, 1, 300, 0, 0);
        AddEntry(show, later, 4); // no go link: no row
    }
    // Writes one "link:team/penned/time" text for each row of totals. The EventDrawId column holds
    // the go link and not the entry's id: the entry with id 3 in the later go reads as 100.
    QStringList Rows(int ev)
    {
        Recordset t = LoadPrevGoTotals(show, ev);
        QStringList out;
        for (; !t.Eof(); t.MoveNext())
            out << QStringLiteral("%1:%2/%3/%4").arg(t.Text("EventDrawId"), t.Text("TeamNo"), t.Text("TotalPenned"), t.Text("TotalTime"));
        return out;
    }
    qint64 show = 0;
    int first = 0, second = 0, later = 0;
};

TEST_F(PrevGoTotalsTest, TotalsOverTheSourceGosByLink)
{
    // Without source gos the event's own figures come back, such as 1 and 5 for link 200. Entry 4
    // has no link and gives no row.
    EXPECT_EQ(Rows(later), QStringList({"100:1/0/0", "200:2/1/5", "300:3/0/0"})); // no source gos yet
    // GoEventId names a go whose results count towards EventId. The two links make Go 1 and Go 2
    // the sources of the later go.
    Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", later}, {"GoEventId", first}});
    Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", later}, {"GoEventId", second}});
    // Link 100 ran both: 3 + 2 = 5 penned and 41.5 + 38 = 79.5. Link 200 missed Go 1, which stands
    // as 9999, and Go 2 adds to it: 9999 + 2 = 10001 and 9999 + 38 = 10037. Link 300 had 4 and 40
    // from Go 1 but missed Go 2, and reads 9999 for both. The later go's own figures are not
    // counted.
    EXPECT_EQ(Rows(later), QStringList({"100:1/5/79.5", "200:2/10001/10037", "300:3/9999/9999"}));
    // Go 1 has no sources itself, so it reports its own runs even while it serves as a source.
    EXPECT_EQ(Rows(first), QStringList({"100:1/3/41.5", "300:3/4/40"}));
    // With EventAverage set, the links are still in the table but no longer used, and the result
    // is that of the first check.
    Set(show, later, "EventAverage", 1);
    EXPECT_EQ(Rows(later), QStringList({"100:1/0/0", "200:2/1/5", "300:3/0/0"}));
}

namespace {
// Finds a text in the first page's header by an exact match, line breaks included. It returns null
// when there is none, so callers check before they look at the box.
const Report::Text* Caption(const Report::Document& doc, const QString& text)
{
    for (const Report::Text* t : doc.pages.at(0).TextsOf(Report::BandKind::PageHeader))
        if (t->text == text) return t;
    return nullptr;
}
} // namespace

// Columns are packed from left to right: the draw number at 1, the name at 801, and the first
// chosen column at 3401. The widths of the columns before it decide where a column starts.
TEST_F(DrawSheetTest, ColumnsStandWhereTheirFlagsPutThem)
{
    // format goes into the header and selected into the flags; a left of -1 says that the column
    // is not on the sheet.
    struct Case {
        QString format;
        QStringList selected;
        std::vector<std::pair<QString, int>> lefts; // field, x
    };
    // Traced: Rot Draw starts at 3401 and is 800 wide, so Perf Draw starts at 4201. The sheet's
    // own order counts, not the order of choice: Time/Score is chosen first in the third case but
    // stands after Stock and City, at 6601. Rating brings a team rating column with it. NoPenned
    // needs both the PEN format and Time/Score; PrevPen needs PEN and the previous times.
    const Case cases[] = {
        {"TIME", {"Name"}, {{"DrawNumber", 1}, {"Name", 801}}},
        {"TIME", {"Rot Draw", "Perf Draw", "Team #", "Rating"},
         {{"RotDraw", 3401}, {"PerfDraw", 4201}, {"TeamNumber", 4901}, {"Rating", 5901}, {"TeamRating", 6701}}},
        {"TIME", {"Time/Score", "Stock", "City"}, {{"Stock", 3401}, {"City", 5001}, {"NoPenned", -1}, {"TimeScore", 6601}}},
        {"PEN", {"Time/Score", "Prev Times/Scores"}, {{"NoPenned", 3401}, {"TimeScore", 4201}, {"PrevPen", 5201}, {"PrevTimeScore", 6001}}},
        {"PEN", {"Prev Times/Scores", "Bio"}, {{"NoPenned", -1}, {"PrevPen", 3401}, {"PrevTimeScore", 4201}, {"Bio", 5401}}},
    };
    for (const Case& c : cases) {
        Data data = Build(Req(ScopeEvent, 0, Parity::All, false));
        // The format is changed on the built data, so one event in the database serves both
        // layouts; the report takes it from the header.
        data.header.sEventFormat = c.format;
        rptDraw r = Report(data, c.selected);
        for (const auto& [field, left] : c.lefts) EXPECT_EQ(r.ColumnLeft(field), left) << c.format.toStdString() << field.toStdString();
        // The laid-out boxes of the last line stand at the same places.
        const Report::Document& doc = r.Run();
        // The last line of the sheet also closes an entry, so it holds entry values next to the
        // contestant's own and gives more columns something to compare.
        const rptDraw::Line last = r.FillLines().back();
        for (const QString& field : r.Fields()) {
            const QString value = last.values.value(field);
            // A blank value has no text that could be looked for in the layout.
            if (value.trimmed().isEmpty()) continue;
            const auto& texts = doc.pages.back().texts;
            // Text and left edge are compared together because the same text, a 0 for instance,
            // may stand in more than one column.
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const Report::Text& t) { return t.text == value && t.box.left() == r.ColumnLeft(field); }))
                << field.toStdString();
        }
        const Report::Text* name = Caption(doc, "Name");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->box.left(), 801);
    }
}

// The third header line holds the rotation or perf name and, if chosen, the sponsor. When there is
// one, captions and rule move down by 100.
TEST_F(DrawSheetTest, CaptionsAndRuleMoveDownForAThirdHeaderLine)
{
    // oneLineTop is the top of a caption of one line; the other heights are checked relative to
    // it.
    struct Case {
        int kind;
        QStringList selected;
        int oneLineTop;
        QString third;
    };
    // The event has a sponsor throughout, yet the first case keeps its captions at 1200: the
    // sponsor takes up a line when its column is chosen. With a rotation name as well, the two
    // share the line, two spaces apart.
    const Case cases[] = {
        {ScopeEvent, {"Rot Draw"}, 1200, ""},
        {ScopeRotation, {"Rot Draw"}, 1300, "Morning"},
        {ScopePerf, {"Rot Draw"}, 1300, "Friday"},
        {ScopeEvent, {"Rot Draw", "Sponsor"}, 1300, "Feed Co"},
        {ScopeRotation, {"Rot Draw", "Sponsor"}, 1300, "Morning  Feed Co"},
    };
    for (const Case& c : cases) {
        rptDraw r = Report(Build(Req(c.kind, 0, Parity::All, false)), c.selected);
        const Report::Document& doc = r.Run();
        const Report::Text* name = Caption(doc, "Name");
        const Report::Text* rot = Caption(doc, "Rot\nDraw");
        ASSERT_TRUE(name && rot) << c.kind;
        EXPECT_EQ(name->box.top(), c.oneLineTop) << c.kind;
        // A caption of two lines starts 240 higher, so with a third header line "Rot" begins at
        // 1300 - 240 = 1060.
        EXPECT_EQ(rot->box.top(), c.oneLineTop - 240) << c.kind;
        ASSERT_FALSE(doc.pages[0].lines.empty());
        // The rule keeps its distance of 320 from the captions: 1520 without the third line and
        // 1620 with it.
        EXPECT_EQ(doc.pages[0].lines[0].from.y(), c.oneLineTop + 320) << c.kind;
        EXPECT_EQ(doc.pages[0].lines[0].to.x(), 10800);
        if (!c.third.isEmpty()) {
            EXPECT_TRUE(Caption(doc, c.third)) << c.third.toStdString();
        }
        EXPECT_TRUE(Caption(doc, "Team Roping") && Caption(doc, "Draw for Spring Show"));
    }
}

// One event of 60 entries with one contestant each, enough to run over three pages, with a
// carry-over in both directions.
class DrawSheetPagesTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Barrels", "Time", 1);
        const int other = AddEvent(show, "Barrels 2");
        Set(show, event, "EventRakeAfter", 3);
        // 12 with a copy in another event, a copy itself, 14 without copies, one undrawn, then 15 on.
        AddEntry(show, event, 1, {{"DrawNumber", 12}});
        // Entry 2 is itself a copy of an entry elsewhere, which makes its draw text "C/O" in place
        // of 13.
        AddEntry(show, event, 2, {{"DrawNumber", 13}, {"CarryOver", 40}, {"CarryOverEvent", other}});
        // Undrawn, so it goes to the end of the sheet: entry 4 takes the third line and this one
        // the sixtieth.
        AddEntry(show, event, 3, {{"DrawNumber", 0}});
        AddEntry(show, event, 4, {{"DrawNumber", 14}});
        for (int id = 5; id <= 60; ++id) AddEntry(show, event, id, {{"DrawNumber", id + 10}});
        // This entry points back at entry 1 of the event under test, and that is what puts the
        // star on "12*".
        AddEntry(show, other, 1, {{"DrawNumber", 1}, {"CarryOver", 1}, {"CarryOverEvent", event}});
        // Ratings run through 0 to 3, so that neighbouring lines differ and a rating summed or
        // taken over from the line before would be noticed.
        for (int id = 1; id <= 60; ++id) AddRating(id, 0, "Open", id % 4, {});
        Load(show, event);
    }
    // Builds the report by hand from the event that SetUp loaded. rake replaces the header's
    // value, so the band tests need no further load, and the fixed print date keeps the footer the
    // same on any day.
    rptDraw Sheet(const QStringList& selected, int rake = 3)
    {
        Request r;
        r.raceId = show;
        r.showName = "Spring Show";
        r.event = &logic->Event();
        Data data = Build(r);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(data.result.Ok);
        rptDraw sheet;
        sheet.m_oRS = data.rows;
        sheet.header = data.header;
        sheet.header.iRake = rake;
        sheet.flags = FlagsOf(selected);
        sheet.printedOn = QDate(2026, 12, 16);
        return sheet;
    }
    qint64 show = 0;
    int event = 0;
};

TEST_F(DrawSheetPagesTest, OneContestantEntriesDrawTextsAndRakeBands)
{
    rptDraw sheet = Sheet({"Name", "Draw #", "Rating", "Rake"});
    const auto lines = sheet.FillLines();
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[0].values["DrawNumber"], "12*");
    EXPECT_EQ(lines[1].values["DrawNumber"], "C/O");
    EXPECT_EQ(lines[2].values["DrawNumber"], "14 ");
    EXPECT_EQ(lines[59].values["DrawNumber"], "0");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].entryRule) << i;
        EXPECT_EQ(lines[i].values["TeamRating"], lines[i].values["Rating"]) << i;
        EXPECT_EQ(lines[i].rake, (i + 1) % 3 == 0) << i;
    }
    for (const auto& [rake, bands] : {std::pair{1, 60}, {0, 0}, {-2, 0}, {7, 8}}) {
        int n = 0;
        for (const auto& l : Sheet({"Name", "Rake"}, rake).FillLines()) n += l.rake;
        EXPECT_EQ(n, bands) << rake;
    }
    // The header still says 3 here, but the Rake column is not chosen, and that alone turns the
    // bands off.
    int without = 0;
    for (const auto& l : Sheet({"Name"}).FillLines()) without += l.rake;
    EXPECT_EQ(without, 0);

    // Laid out: the bands follow their lines across the page breaks, and the footer counts the pages.
    const Report::Document& doc = sheet.Run();
    ASSERT_EQ(doc.Pages(), 3);
    int bands = 0;
    for (const Report::Page& page : doc.pages)
        for (const Report::Text& t : page.texts) bands += t.text == "Rake/Herd Change";
    // 60 lines with a band after every third make 20, so none is lost or repeated where a page
    // ends.
    EXPECT_EQ(bands, 20);
    // Emptied first, so that the one file found below is certain to come from this print.
    Printer::ClearWritten();
    ASSERT_TRUE(Report::Print(doc, Folder(), "Draw").Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString page2 = OutputFiles::PdfText(Printer::Written()[0], 2);
    // Text taken out of a PDF may be spaced differently from what was printed, so any run of white
    // space is accepted.
    EXPECT_TRUE(page2.contains(QRegularExpression("Page\\s+2\\s+of\\s+3"))) << page2.toStdString();
    EXPECT_TRUE(page2.contains("Printed on: 12/16/2026")) << page2.toStdString();
    EXPECT_TRUE(page2.contains("Rake/Herd Change"));
    EXPECT_TRUE(page2.contains("Corvane Software"));
    EXPECT_TRUE(page2.contains("www.corvane.com")) << page2.toStdString(); // the time sheet's address
}

// Horse and stock names, read once for the sheet, by the single lookup's rules: the member's own
// horse, a stock row, or for broncs and bulls the stock of that kind; the last row of an id wins.
class DrawSheetStockTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Ranch Riding", "Time", 1);
        const int ann = AddMember("Ann", "Able"), bo = AddMember("Bo", "Baker");
        // Ann and Bo both have a horse 1, so a horse is found by member and id together. Ann's
        // horse 2 is there twice, which puts the rule of the last row to the test.
        Insert("Horses", {{"HorseId", 1}, {"MemberId", ann}, {"HorseName", "Blue"}});
        Insert("Horses", {{"HorseId", 1}, {"MemberId", bo}, {"HorseName", "Red"}});
        Insert("Horses", {{"HorseId", 2}, {"MemberId", ann}, {"HorseName", "Old Name"}});
        Insert("Horses", {{"HorseId", 2}, {"MemberId", ann}, {"HorseName", "New Name"}});
        // The type is in lower case while the event asks for "Broncs", so the match must not
        // depend on case.
        Insert("Stock", {{"StockId", 1}, {"StockName", "Tornado"}, {"StockType", "broncs"}});
        Insert("Stock", {{"StockId", 2}, {"StockName", "Thunder"}, {"StockType", "Bulls"}});
        // Entry i draws i-th: member, stock id, stock type.
        const std::tuple<int, int, int> riders[] = {{ann, 1, 0}, {bo, 1, 0}, {ann, 2, 0}, {ann, 1, 1},
                                                   {ann, 0, 1}, {ann, 2, 2}, {bo, 2, 0}};
        int id = 0;
        for (const auto& [member, stock, type] : riders) {
            // Display order and draw number both follow the list, so the names expected below can
            // be read off rider by rider.
            ++id;
            AddEntryRow(show, event, id, {{"DisplayOrder", id}, {"DrawNumber", id}});
            AddContestantRow(show, event, id, 1, member, {{"StockId", stock}, {"StockTypeId", type}});
        }
    }
    qint64 show = 0;
    int event = 0;
};

TEST_F(DrawSheetStockTest, SheetAndWorkbookNameTheContestantsStock)
{
    // With Contestant Horse, type 0 looks among the member's horses and type 1 among the stock.
    // The last three are blank: stock id 0, type 2, and a horse 2 that Bo does not have. With
    // Broncs or Bulls the type plays no part: stock 1 gives Tornado to riders 1, 2 and 4, and
    // stock 2 gives Thunder to riders 3, 6 and 7.
    const std::pair<const char*, const char*> cases[] = {
        {"Contestant Horse", "Blue|Red|New Name|Tornado|||"},
        {"Broncs", "Tornado|Tornado||Tornado|||"},
        {"Bulls", "||Thunder|||Thunder|Thunder"},
    };
    for (const auto& [req, names] : cases) {
        // The event has to be loaded again after the change, because Build works from the loaded
        // event that the request points to.
        Set(show, event, "EventStockReq", req);
        Load(show, event);
        Request r;
        r.raceId = show;
        r.event = &logic->Event();
        const Data data = Build(r);
        ASSERT_TRUE(data.result.Ok) << data.result.Message.toStdString();
        rptDraw sheet;
        sheet.m_oRS = data.rows;
        sheet.header = data.header;
        sheet.flags = FlagsOf({"Name", "Stock"});
        QStringList shown;
        for (const auto& line : sheet.FillLines()) shown << line.values.value("Stock");
        EXPECT_EQ(shown.join('|').toStdString(), names) << req;

        const DrawExport::Sheet cells = DrawExport::Cells(data.rows, {"Name", "Stock"}, "Time", nullptr);
        QStringList written;
        // Worksheet rows count from 1 and the first holds the headings, so the data runs from row
        // 2 to the number of rows plus 1.
        for (int row = 2; row <= int(cells.rows.size()) + 1; ++row) written << cells.At(row, cells.Column("Stock")).text;
        EXPECT_EQ(written.join('|').toStdString(), names) << req;
    }
}
