/*
 * Checks the rules that build a new draw, first on records made from short texts, then on an event
 * in a test database. SetRotations returns a new order that brings each member's runs together,
 * while Separate rearranges a draw in place to move shared contestants apart. Further tests cover
 * the lines shown for the old and the new draw. The RotationDb tests follow the whole path: load a
 * group into records, reorder them, hand them to Accept and read the rows back.
 */
#include "RulesFixture.h"
#include "draw/rules/RotationDraw.h"

#include "platform/Clock.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A record per text "name:members", members as letters (one contestant slot each, '0' an open
// slot): "A:xy" is entry A with members x and y.
RotRecords Records(const QStringList& texts)
{
    // Ids and draw numbers count from 1 in the order of the texts. The letter's character code
    // serves as the member id, so equal letters mean the same member; '0' gives id 0 but keeps "0"
    // as its name, so open slots still show up in Members.
    RotRecords draw;
    int id = 0;
    for (const QString& t : texts) {
        RotEntry r;
        r.EventDrawId = ++id;
        r.DrawNumber = id;
        const QStringList parts = t.split(':');
        r.MemberKey = parts[0];
        for (QChar c : parts[1]) r.Contestants.push_back({c == '0' ? 0 : int(c.unicode()), QString(c), {}, 0, 0, {}, 0.0, {}, false});
        draw.push_back(r);
    }
    return draw;
}

QStringList Names(const RotRecords& draw)
{
    QStringList out;
    for (const RotEntry& r : draw) out << r.MemberKey;
    return out;
}

// One text per entry, its slots' letters joined, so entries are told apart by who rides. Names
// tells them apart by key instead.
QStringList Members(const RotRecords& draw)
{
    QStringList out;
    for (const RotEntry& r : draw) {
        QString m;
        for (const RotContestant& c : r.Contestants) m += c.Name;
        out << m;
    }
    return out;
}

// S is the size of the window and m the minimum separation; both go only to Separate, so the Set
// Rotations cases leave them at 0.
struct Example {
    const char* title;
    QStringList draw;
    bool setRotations; // else Separate
    int S, m;
    SeparatePosition position;
    QStringList expected; // names after Set Rotations, members after Separate
};

// GoogleTest finds this by its name and uses it to print a failing case by title instead of as raw
// bytes.
void PrintTo(const Example& c, std::ostream* os) { *os << c.title; }

class WorkedExamples : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExamples, BuildTheNewDraw)
{
    const Example& c = GetParam();
    RotRecords original = Records(c.draw);
    if (c.setRotations) {
        const RotRecords built = RotationDraw::SetRotations(original);
        EXPECT_EQ(Names(built), c.expected);
    } else {
        // Separate changes the draw it is given, whereas SetRotations returns a new one.
        RotRecords draw = original;
        RotationDraw::Separate(draw, c.S, c.m, c.position);
        EXPECT_EQ(Members(draw), c.expected);
    }
}

using P = SeparatePosition;
// Set Rotations takes the next unplaced entry and pulls up the later entries of its members, first
// slot first. In A:xy, B:yw, C:xv, A's x brings C and then its y brings B: A, C, B. Pulled entries
// pull nothing themselves: in the third case C comes up through x, but its z does not bring D;
// that waits for B, whose y brings E and whose z brings D. Separate stays within windows of S
// entries: with size 3, a a b turns into b a a, and b c c is a window of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkedExamples,
    ::testing::Values(
        Example{"set rotations: each member's runs together", {"A:x", "B:y", "C:x", "D:z", "E:y"}, true, 0, 0, P::None,
                {"A", "C", "B", "E", "D"}},
        Example{"set rotations: first contestant pulls first", {"A:xy", "B:yw", "C:xv"}, true, 0, 0, P::None, {"A", "C", "B"}},
        Example{"set rotations: pulled runs are not followed further", {"A:x", "B:yz", "C:xz", "D:z", "E:y"}, true, 0, 0, P::None,
                {"A", "C", "B", "E", "D"}},
        Example{"set rotations: open slots pull nothing", {"A:x0", "B:y0", "C:x0"}, true, 0, 0, P::None, {"A", "C", "B"}},
        Example{"separate: x x y z by 2 in one window", {"1:x", "2:x", "3:y", "4:z"}, false, 4, 2, P::None, {"x", "z", "y", "x"}},
        Example{"separate: a a b b c c, size 3, by 2", {"1:a", "2:a", "3:b", "4:b", "5:c", "6:c"}, false, 3, 2, P::None,
                {"b", "a", "a", "b", "c", "c"}},
        Example{"separate: a moved run is not compared with its new neighbours", {"1:x", "2:x", "3:x", "4:y", "5:z", "6:w"}, false, 6, 3,
                P::None, {"x", "x", "w", "y", "x", "z"}},
        Example{"separate: minimum 1 changes nothing", {"1:x", "2:x", "3:y"}, false, 3, 1, P::None, {"x", "x", "y"}},
        Example{"separate: heeler with one slot shares nothing", {"1:x", "2:x", "3:y", "4:z"}, false, 4, 2, P::Heeler,
                {"x", "x", "y", "z"}},
        Example{"separate: header ignores a shared heeler", {"1:xh", "2:yh", "3:zw", "4:vu"}, false, 4, 2, P::Header,
                {"xh", "yh", "zw", "vu"}},
        Example{"separate: heeler separates a shared heeler", {"1:xh", "2:yh", "3:zw", "4:vu"}, false, 4, 2, P::Heeler,
                {"xh", "vu", "zw", "yh"}},
        Example{"separate: open slots are no shared contestant", {"1:x0", "2:y0", "3:z0"}, false, 3, 2, P::None, {"x0", "y0", "z0"}},
        Example{"separate: no place in the window leaves the conflict", {"1:x", "2:x"}, false, 2, 2, P::None, {"x", "x"}}));

TEST(RotationDraw, SetRotationsMarksThePulledRecordsAndKeepsEveryRecordOnce)
{
    // A pulls C and D, which leaves B for last.
    RotRecords original = Records({"A:x", "B:y", "C:x", "D:x"});
    const RotRecords built = RotationDraw::SetRotations(original);
    EXPECT_EQ(Names(built), (QStringList{"A", "C", "D", "B"}));
    // The marks are set on the contestants of the records passed in, not only on the returned
    // copy, so a second call starts from records that still carry them.
    EXPECT_FALSE(original[0].Contestants[0].Placed); // followed, not pulled
    EXPECT_TRUE(original[2].Contestants[0].Placed);
    EXPECT_TRUE(original[3].Contestants[0].Placed);
    EXPECT_TRUE(RotationDraw::SetRotations(original).size() == 4u); // marks cleared for a new press
}

TEST(RotationDraw, SizeChecks)
{
    struct Case {
        int value, limit;
        bool rotationOk, separationOk;
    };
    // Both checks accept 1 up to and including the limit; zero, negative numbers and anything
    // above it fail.
    const Case cases[] = {{0, 5, false, false}, {1, 5, true, true}, {5, 5, true, true}, {6, 5, false, false}, {-1, 5, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(RotationDraw::RotationSizeValid(c.value, c.limit), c.rotationOk) << c.value;
        EXPECT_EQ(RotationDraw::SeparationValid(c.value, c.limit), c.separationOk) << c.value;
    }
    RotRecords draw = Records({"1:x", "2:x", "3:y"});
    // A separation of 4 is more than the three entries there are.
    RotationDraw::Separate(draw, 3, 4, P::None); // refused: nothing moves
    EXPECT_EQ(Members(draw), (QStringList{"x", "x", "y"}));
    EXPECT_EQ(RotationDraw::PositionOf("Heeler"), P::Heeler);
    EXPECT_EQ(RotationDraw::PositionOf("Header"), P::Header);
    EXPECT_EQ(RotationDraw::PositionOf("None"), P::None);
}

TEST(RotationDraw, CheckEntriesByPosition)
{
    // By index, entries 0 and 1 share y in their second slots and entries 0 and 2 share x in their
    // first. None finds a shared member without being told the slot, Header compares first slots
    // and Heeler second slots.
    const RotRecords draw = Records({"1:xy", "2:zy", "3:x", "4:0"});
    EXPECT_TRUE(RotationDraw::CheckEntries(draw, 0, 1, P::None));
    EXPECT_FALSE(RotationDraw::CheckEntries(draw, 0, 1, P::Header));
    EXPECT_TRUE(RotationDraw::CheckEntries(draw, 0, 1, P::Heeler));
    EXPECT_TRUE(RotationDraw::CheckEntries(draw, 0, 2, P::Header));
    EXPECT_FALSE(RotationDraw::CheckEntries(draw, 0, 2, P::Heeler)); // no second slot
    // Even compared with itself, an entry with only an open slot shares nobody, because member 0
    // never counts as a match.
    EXPECT_FALSE(RotationDraw::CheckEntries(draw, 3, 3, P::None));   // an open slot
    // There is no record 9; an index past the end answers false.
    EXPECT_FALSE(RotationDraw::CheckEntries(draw, 0, 9, P::None));
}

TEST(RotationDraw, NewDrawShowsASetRowAfterEverySEntries)
{
    RotRecords draw = Records({"1:a", "2:b", "3:c", "4:d", "5:e", "6:f", "7:g"});
    QStringList shown;
    for (const auto& line : RotationDraw::NewDrawLines(draw, 3)) shown << line.Number + (line.Shaded ? "*" : "");
    // Shading goes by the entry's number, not by the line: the Set row after 3 is plain and 4 is
    // shaded, just as it would be without that row.
    EXPECT_EQ(shown, (QStringList{"1", "2*", "3", "Set 1", "4*", "5", "6*", "Set 2", "7"}));
    // A set size of 0 gives no lines at all.
    EXPECT_TRUE(RotationDraw::NewDrawLines(draw, 0).empty());
    // Seven entries in sets of 7 give seven lines: a Set row appears only where more entries
    // follow, so none closes the list.
    EXPECT_EQ(RotationDraw::NewDrawLines(draw, 7).size(), 7u);
}

TEST(RotationDraw, OriginalDrawMergesEqualNumbers)
{
    RotRecords draw = Records({"1:a", "2:b", "3:c", "4:d", "5:e", "6:f"});
    const int numbers[] = {0, 0, 1, 2, 2, 9999};
    for (size_t i = 0; i < draw.size(); ++i) draw[i].DrawNumber = numbers[i];
    QStringList shown;
    // Each text reads first record + number of records : draw number, with * for a shaded block.
    // Records 0 and 1 both have number 0, which means undrawn, so they form one block without a
    // number; records 3 and 4 share number 2 and merge as well.
    for (const auto& b : RotationDraw::OriginalBlocks(draw))
        shown << QStringLiteral("%1+%2:%3%4").arg(b.FirstRecord).arg(b.Records).arg(b.Numbered ? QString::number(b.Number) : "-").arg(b.Shaded ? "*" : "");
    EXPECT_EQ(shown, (QStringList{"0+2:-", "2+1:1", "3+2:2*", "5+1:9999"}));
}

class RotationDb : public RulesDbTest {
protected:
    void SetUp() override
    {
        RulesDbTest::SetUp();
        // Accept stamps the event with the current time, so the clock is fixed to make that text
        // predictable.
        Clock::Set(QDateTime(QDate(2026, 6, 14), QTime(9, 5, 7)));
        MakeEvent(2);
        for (int i = 0; i < 4; ++i) m[i] = AddMember(QStringLiteral("No%1").arg(i), QStringLiteral("Rider%1").arg(i));
        Rotation(1, QStringLiteral("A"), 1);
        Rotation(2, QStringLiteral("B"), 2);
        // The four entries cover the forms a number can take: drawn, undrawn (0) and parked at
        // 9999, with team numbers NULL, blank, "0" and a real "7".
        Entry(1, {m[0], m[1]}, {{"DrawNumber", 4}, {"EntryNumber", QVariant()}, {"SectionId", 1}, {"SectionDraw", 2}});
        Entry(2, {m[2], 0}, {{"DrawNumber", 2}, {"EntryNumber", "  "}, {"SectionId", 1}, {"SectionDraw", 1}});
        Entry(3, {m[3], m[0]}, {{"DrawNumber", 0}, {"EntryNumber", "0"}, {"SectionId", 2}, {"SectionDraw", 1}});
        Entry(4, {m[1], m[2]}, {{"DrawNumber", 9999}, {"EntryNumber", "7"}, {"SectionId", 2}, {"SectionDraw", 3}});
        other = AddEvent(show, QStringLiteral("Barrels"));
        // An entry of another event in the same show, with a number and no team. Accept must leave
        // both as they are.
        Insert("EventDraw", {{"RaceId", show}, {"EventId", other}, {"EventDrawId", 9}, {"DrawNumber", 5}, {"EntryNumber", QVariant()}});
    }
    void TearDown() override
    {
        // Takes the fixed time off again, so that it does not carry over into later tests.
        Clock::Set({});
        RulesDbTest::TearDown();
    }
    // Gives "" for NULL as well; a test that has to tell the two apart asks the column for isNull.
    QString Team(int id) { return Values::Text(Column(id, "EntryNumber")); }
    int m[4] = {};
    int other = 0;
};

TEST_F(RotationDb, GroupsLoadInTheEventsOrderWithTheirNumbers)
{
    clsEvent& ev = Load();
    const RotRecords all = RotationDraw::LoadAllDraw(ev);
    QStringList shown;
    for (const RotEntry& r : all) shown << QStringLiteral("%1/%2/%3").arg(r.EventDrawId).arg(r.DrawNumber).arg(r.Contestants.size());
    // Sorted by draw number, so the undrawn entry comes first and 9999 last.
    EXPECT_EQ(shown, (QStringList{"3/0/2", "2/2/2", "1/4/2", "4/9999/2"}));
    EXPECT_EQ(all[2].Contestants[0].Name, "Rider0, No0");
    // The open slot stays in the record as member 0, which keeps the second contestant in second
    // position.
    EXPECT_EQ(all[1].Contestants[1].MemberId, 0);

    // The argument is the rotation's zero-based index, not its id: 1 is rotation B, and 2 lies
    // past the end and gives no records.
    const RotRecords b = RotationDraw::LoadSectionDraw(ev, 1);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].EventDrawId, 3);
    EXPECT_EQ(b[1].DrawNumber, 3); // the rotation draw number
    EXPECT_TRUE(RotationDraw::LoadSectionDraw(ev, 2).empty());
}

TEST_F(RotationDb, AcceptAllNumbersTheEventAndAssignsTeamNumbersByOption)
{
    struct Case {
        RotationDraw::TeamNumbers teams;
        QStringList expected; // team numbers of entries 1..4
    };
    using T = RotationDraw::TeamNumbers;
    // IfUnassigned fills only NULL and blank: entries 1 and 2 get their new draw numbers, while
    // "0" counts as assigned and stays. All overwrites every team number with the draw number;
    // None leaves the stored texts alone, blanks included.
    const Case cases[] = {{T::IfUnassigned, {"1", "2", "0", "7"}}, {T::All, {"1", "2", "3", "4"}}, {T::None, {"", "  ", "0", "7"}}};
    for (const Case& c : cases) {
        Sql("update EventDraw set EntryNumber = case EventDrawId when 1 then NULL when 2 then '  ' when 3 then '0' else '7' end "
            "where RaceId = ? and EventId = ?", {show, eventId});
        // Accept locks and stamps the event, so each case must start unlocked and unstamped for
        // the checks below to prove anything.
        Sql("update ShowEvents set EventLocked = 0, EventDrawCreateDate = NULL where RaceId = ? and EventId = ?", {show, eventId});
        RotRecords draw = RotationDraw::LoadAllDraw(Load());
        // New order by entry id: gaps close, the undrawn entry and the parked carry-over get numbers.
        std::sort(draw.begin(), draw.end(), [](const RotEntry& a, const RotEntry& b) { return a.EventDrawId < b.EventDrawId; });
        ASSERT_TRUE(RotationDraw::Accept(show, eventId, true, draw, c.teams));
        for (int id = 1; id <= 4; ++id) {
            // The records were sorted by id, so position and id are the same number.
            EXPECT_EQ(Int(id, "DrawNumber"), id);
            EXPECT_EQ(Team(id).toStdString(), c.expected[id - 1].toStdString()) << id;
        }
        EXPECT_TRUE(Values::ToBool(EventColumn("EventLocked")));
        EXPECT_EQ(Values::Text(EventColumn("EventDrawCreateDate")), "2026-06-14 09:05:07");
        EXPECT_EQ(Values::Text(Scalar("select EntryNumber from EventDraw where EventId = ?", {other})), "");
        EXPECT_EQ(Values::ToInt(Scalar("select DrawNumber from EventDraw where EventId = ?", {other})), 5);
    }
}

TEST_F(RotationDb, AcceptOfARotationWritesItsRotationDrawNumbersOnly)
{
    RotRecords b = RotationDraw::LoadSectionDraw(Load(), 1);
    // Turns entries 3, 4 into 4, 3. Numbers are given by position, so the old rotation draws 1 and
    // 3 become 2 and 1 and the gap closes.
    std::reverse(b.begin(), b.end());
    ASSERT_TRUE(RotationDraw::Accept(show, eventId, false, b, RotationDraw::TeamNumbers::All));
    EXPECT_EQ(Int(4, "SectionDraw"), 1);
    EXPECT_EQ(Int(3, "SectionDraw"), 2);
    EXPECT_EQ(Int(4, "DrawNumber"), 9999);
    EXPECT_EQ(Int(3, "DrawNumber"), 0);
    // Although All is passed, a rotation's Accept leaves team numbers alone; it neither locks nor
    // stamps the event either.
    EXPECT_EQ(Team(4), "7");
    EXPECT_EQ(Int(1, "SectionDraw"), 2); // the other rotation stays
    EXPECT_FALSE(Values::ToBool(EventColumn("EventLocked")));
    EXPECT_TRUE(EventColumn("EventDrawCreateDate").isNull());
}

TEST_F(RotationDb, AcceptWritesAllOrNothing)
{
    RotRecords draw = RotationDraw::LoadAllDraw(Load());
    ExpectSqlFailures();
    // Refusing the event's own row makes Accept fail at the lock and stamp. The entries' old
    // numbers below show that whatever was written before it is rolled back.
    RefuseWrites("ShowEvents", "update");
    EXPECT_FALSE(RotationDraw::Accept(show, eventId, true, draw, RotationDraw::TeamNumbers::All));
    EXPECT_EQ(Int(1, "DrawNumber"), 4);
    EXPECT_EQ(Int(3, "DrawNumber"), 0);
    EXPECT_TRUE(Column(1, "EntryNumber").isNull());

    AllowWrites("ShowEvents");
    EXPECT_TRUE(RotationDraw::Accept(show, eventId, true, {}, RotationDraw::TeamNumbers::All)); // an empty group writes nothing
    // An empty group counts as success but does not lock the event.
    EXPECT_FALSE(Values::ToBool(EventColumn("EventLocked")));
}

} // namespace
