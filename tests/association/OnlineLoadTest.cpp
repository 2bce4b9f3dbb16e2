/*
 * Tests the load that turns a downloaded show in the En tables into a show of the program's own,
 * with events, rotations, draws, members, horses, fees and payments. The fixture writes the
 * downloaded rows directly, without a web service, and Go runs the page's load on them. Tests then
 * read the resulting tables, the progress text and the grid of newly created members, whose rows
 * also feed the merge into an existing member. Much of the checking concerns ids, which must come
 * out as if rows were inserted one by one, and failures, after which nothing may remain.
 */
#include "association/frmAssocLogic.h"
#include "core/Lookups.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "platform/Clock.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadSheet.h"
#include "support/ShowDb.h"

#include <functional>

namespace {

// A downloaded show (id 5) built row by row: two events and their perfs, then entries.
class OnlineLoadTest : public ShowDbTest {
protected:
    // Writes the downloaded show and marks it as chosen by filling the two label fields, so no
    // grid click is needed.
    void SetUp() override
    {
        ShowDbTest::SetUp();
        Clock::Set(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
        Sql(QStringLiteral("insert into EnShows (ShowId, ShowName) values (5, 'Zoë''s Roping')"));
        // Inserted before event 12 although its id is higher: the load numbers events in this
        // order, so the roping becomes event 1 and the breakaway event 2. Many checks below use
        // those numbers.
        Event(40000, "Team Roping", "Roping", "1", 150, 2);
        Event(12, "Breakaway", "Time", "0", 40, 1);
        // Perfs exist for event 40000 alone; event 12 has none, and its entries therefore belong
        // to no rotation.
        Sql(QStringLiteral("insert into EnPerfs (ShowId, EventId, PerfId, PerfName) values (5, 40000, 3, 'Friday'), (5, 40000, 4, 'Saturday')"));
        page.fields.lblSelectedShow = QStringLiteral("Zoë's Roping");
        page.fields.lblSelectedShowId = QStringLiteral("5");
    }
    void TearDown() override
    {
        Clock::Set({});
        // The member list is shared by the whole process. Dropped here, it cannot offer this
        // test's members to the next one.
        Module1::MemberList.reset();
        ShowDbTest::TearDown();
    }
    void Event(int id, const char* name, const char* format, const char* stock, double amount, int contestants)
    {
        // SEEventId is not filled in, so it stays null until a load writes its own event number
        // there.
        Sql(QStringLiteral("insert into EnEvents (ShowId, EventId, EventName, EventFormat, EventStockReq, EventAmt, EventNoOfContest) "
                           "values (5, ?, ?, ?, ?, ?, ?)"),
            {id, name, format, stock, amount, contestants});
    }
    // The defaults describe a plain entry in the Friday perf with no carry-over. Of the ten CO
    // columns only CO5 can be set here, to the downloaded id of the event the entry is carried
    // into; coAmount is the price of that.
    void Entry(const char* confirm, int eventId, int entryId, double amount, const char* horse = "Doc's Bar", int co5 = 0,
               double coAmount = 0, int perf = 3)
    {
        Sql(QStringLiteral("insert into EnEntries (ShowId, DisplayConfirm, EventId, PerfId, StockName, CO1, CO2, CO3, CO4, CO5, CO6, CO7, CO8, "
                           "CO9, CO10, EntryAmount, COAmount, EntryId) values (5, ?, ?, ?, ?, 0, 0, 0, 0, ?, 0, 0, 0, 0, 0, ?, ?, ?)"),
            {confirm, eventId, perf, horse, co5, amount, coAmount, entryId});
    }
    // Adds one team member to an entry; order is the place in the team. City and state take part
    // in recognising an existing member, so tests either give their known members Cody and WY or
    // change the city here to prevent a match.
    void Team(const char* confirm, int eventId, int entryId, int order, const QString& last, const QString& first,
              const char* city = "Cody", const char* position = "Header")
    {
        Sql(QStringLiteral("insert into EnMembers (ShowId, DisplayConfirm, EventId, EntryId, TeamOrder, LastName, FirstName, Address, City, "
                           "State, Zip, PositionDesc, PositionRating, Grade) values (5, ?, ?, ?, ?, ?, ?, '1 Ranch Rd', ?, 'WY', '82414', ?, '4', '7')"),
            {confirm, eventId, entryId, order, last, first, city, position});
    }
    // Runs the load with an empty callback. New members are listed in fpSpread4, which is the same
    // sheet on each call.
    ActionResult Go()
    {
        const ActionResult done = page.cmdLoadShow(fpSpread4, [] {});
        return done;
    }
    // Takes the largest RaceId as the show just loaded, which holds as long as each load gets a
    // higher id than the one before.
    qint64 LoadedShow() { return Scalar(QStringLiteral("select max(RaceId) from Shows")).toLongLong(); }
    // The contestant slots of the show's entries of an event, in entry and slot order.
    Recordset Slots(qint64 show, int eventId)
    {
        // Callers read the columns by number: 0 member, 1 fee, 2 horse, 3 description, 4 pick or
        // draw, 5 rotation, 6 the draw carried over from, 7 that draw's event. A change in the
        // select list shifts those checks.
        return Sql(QStringLiteral("select c.MemberId, c.EventFee, c.StockId, c.Description, d.PickDraw, d.SectionId, d.CarryOver, "
                                  "d.CarryOverEvent from EventDrawContestants c join EventDraw d on d.RaceId = c.RaceId and "
                                  "d.EventId = c.EventId and d.EventDrawId = c.EventDrawId where c.RaceId = ? and c.EventId = ? "
                                  "order by d.EventDrawId, c.EntryOrder"),
                   {show, eventId});
    }
    frmAssocLogic page;
    Grid::SpreadSheet fpSpread4;
};

// Checks what the load makes of the events before any entry is involved.
TEST_F(OnlineLoadTest, EventsGetTheirPositionsStockAndRotations)
{
    // Lower-case "roping" must be treated like "Roping", and it gets both positions although the
    // event names one contestant. Stock code 2 leads to "None", as 0 does.
    Event(13, "Calf Roping", "roping", "2", 0, 1);
    ASSERT_TRUE(Go().Ok);
    const qint64 show = LoadedShow();
    EXPECT_EQ(Scalar(QStringLiteral("select RaceName from Shows where RaceId = ?"), {show}).toString(), QStringLiteral("Zoë's Roping"));
    const Recordset events = Sql(QStringLiteral("select EventId, EventName, EventStockReq, EventNoOfContestants, EventReceipt from ShowEvents "
                                                "where RaceId = ? order by EventId"),
                                 {show});
    ASSERT_EQ(events.RecordCount(), 3);
    const struct {
        const char* name;
        const char* stock;
        // The amount is shared out over the contestants: 150 for 2 gives 75 for each position. An
        // event of another format has no positions at all.
        QString roles; // position and amount, in order
    } expected[] = {{"Team Roping", "Contestant Horse", "Header 75, Heeler 75"}, {"Breakaway", "None", ""}, {"Calf Roping", "None", "Header 0, Heeler 0"}};
    // A copy, because stepping through the rows moves the recordset's position and the original is
    // const.
    Recordset e = events;
    for (const auto& x : expected) {
        EXPECT_EQ(e.Text(1), QString::fromUtf8(x.name));
        EXPECT_EQ(e.Text(2), QString::fromUtf8(x.stock)) << x.name;
        EXPECT_EQ(e.IntValue(4), 1) << x.name;
        QStringList roles;
        Recordset r = Sql(QStringLiteral("select Description, Amount from EventRoles where RaceId = ? and EventId = ? order by rowid"),
                          {show, e.IntValue(0)});
        for (r.MoveFirst(); !r.Eof(); r.MoveNext())
            roles << r.Text(0) + ' ' + QString::number(r.Value(1).toDouble());
        EXPECT_EQ(roles.join(", "), x.roles) << x.name;
        e.MoveNext();
    }
    const Recordset sections = Sql(QStringLiteral("select SectionId, SectionName from EventSections where ShowId = ? and EventId = 1 "
                                                  "order by SectionOrder"),
                                   {show});
    ASSERT_EQ(sections.RecordCount(), 2);
    // A rotation keeps the PerfId as its id, so an entry's perf can be used as its rotation
    // without translation.
    EXPECT_EQ(sections.IntValue(0), 3);
    EXPECT_EQ(sections.Text(1), QStringLiteral("Friday"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventSections where ShowId = ? and EventId = 2"), {show}).toInt(), 0);
    // The load writes its own event number back to the downloaded event; 12 came second and became
    // 2.
    EXPECT_EQ(Scalar(QStringLiteral("select SEEventId from EnEvents where EventId = 12")).toInt(), 2);
    EXPECT_EQ(page.fields.lblProgress, QStringLiteral("Entry load complete. 0 entries loaded. "));
}

// The ids one insert after another gives: a new member the largest id + 1, in order; a horse the
// member's largest horse id or his mark + 1, the mark following; the money in its confirmations' order.
TEST_F(OnlineLoadTest, NewMembersHorsesAndMoneyTakeTheIdsOfOneInsertAfterAnother)
{
    // The known member is created first, and his city, state and mark are set before the member
    // list is built, so that the list holds him as the load will look for him.
    const int known = AddMember(QStringLiteral("Zoë"), QStringLiteral("O'Neil"));
    // His largest horse id is 3 but his mark is 5, so the next horse must get 6.
    Sql(QStringLiteral("update Members set City = 'Cody', State = 'WY', LastHorseId = 5 where MemberId = ?"), {known});
    Sql(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName) values (3, ?, 'Blue')"), {known});
    const int largest = Scalar(QStringLiteral("select max(MemberId) from Members")).toInt();
    Module1::MemberList = MemberListOps::Create();
    Entry("C-1", 40000, 1, 100, "Doc's Bar");
    Team("C-1", 40000, 1, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
    Team("C-1", 40000, 1, 2, QStringLiteral("Ames"), QStringLiteral("Al"));
    Entry("C-2", 40000, 2, 100, "Smoke");
    Team("C-2", 40000, 2, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
    Team("C-2", 40000, 2, 2, QStringLiteral("Byrd"), QStringLiteral("Cy"));
    // The money rows are stored with C-2 first, while the payments are expected with C-1's 10
    // ahead of C-2's 20. Writing them in table order would fail.
    for (const char* confirm : {"C-2", "C-1"}) {
        Sql(QStringLiteral("insert into EnFees (ShowId, DisplayConfirm, FeeName, FeeQty, FeeAmt) values (5, ?, 'Stall', 2, 25)"), {confirm});
        // The third character tells the confirmations apart: C-1 pays 10 and C-2 pays 20.
        Sql(QStringLiteral("insert into EnPayments (ShowId, DisplayConfirm, PaymentType, PaymentAmount, PaymentNotes, PaymentId) "
                           "values (5, ?, 'Credit', ?, 'n', 'P')"),
            {confirm, confirm[2] == '1' ? 10 : 20});
    }
    ASSERT_TRUE(Go().Ok) << page.fields.lblProgress.toStdString();
    // Returns each row as one text with blanks between the fields, so that a whole result can be
    // compared at once, its order included.
    const auto rows = [&](const QString& sql) {
        QStringList out;
        Recordset rs = Sql(sql);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int f = 0; f < rs.FieldCount(); ++f) row << rs.Text(f);
            out << row.join(QLatin1Char(' '));
        }
        return out;
    };
    const QString ames = QString::number(largest + 1), byrd = QString::number(largest + 2), zoe = QString::number(known);
    // Ames comes from C-1 and Byrd from C-2, so they take the next two ids in that order. Each has
    // one horse, and the mark follows to 1.
    EXPECT_EQ(rows(QStringLiteral("select MemberId, LastName, LastHorseId from Members where MemberId > %1 order by rowid").arg(largest)),
              (QStringList{ames + " Ames 1", byrd + " Byrd 1"}));
    // Two new horses took 6 and 7, and the mark ends on the last id given.
    EXPECT_EQ(rows(QStringLiteral("select LastHorseId from Members where MemberId = %1").arg(known)), QStringList{"7"});
    // Ordered by rowid, which shows the order of the inserts: entry by entry, and within an entry
    // by team place. Both team members get the entry's horse under their own numbering. Blue was
    // there before and has no creation date, hence the blank at the end of its text.
    EXPECT_EQ(rows(QStringLiteral("select HorseId, MemberId, HorseName, CreateDate from Horses order by rowid")),
              (QStringList{"3 " + zoe + " Blue ", "6 " + zoe + " Doc's Bar 2026-12-15 09:30:00", "1 " + ames + " Doc's Bar 2026-12-15 09:30:00",
                           "7 " + zoe + " Smoke 2026-12-15 09:30:00", "1 " + byrd + " Smoke 2026-12-15 09:30:00"}));
    // Quantity 2 at 25 is booked as 50. Both confirmations use the same fee name and therefore
    // share fee 1.
    EXPECT_EQ(rows(QStringLiteral("select MemberId, FeeId, FeeQty, FeeAmount from ContestantShowFees order by rowid")),
              (QStringList{zoe + " 1 2 50", zoe + " 1 2 50"}));
    EXPECT_EQ(rows(QStringLiteral("select MemberId, Amount from ShowPayments order by PaymentId")), (QStringList{zoe + " 10", zoe + " 20"}));
}

// A known member's new horse takes the id the single lookup would give him: one above the larger of
// his largest horse id and his mark.
TEST_F(OnlineLoadTest, ANewHorseTakesTheIdTheSingleLookupGives)
{
    // Mark above the largest id, largest id above the mark, neither, both equal, and a mark
    // without horses: {8, 2} with mark 5 gives 9, and no horses with mark 7 gives 8.
    const struct Case {
        std::vector<int> horses;
        int mark, next;
    } cases[] = {{{3}, 5, 6}, {{8, 2}, 5, 9}, {{}, 0, 1}, {{4}, 4, 5}, {{}, 7, 8}};
    std::vector<std::pair<int, int>> members; // loaded, looked up
    int k = 0;
    for (const Case& c : cases) {
        ++k;
        const QString last = QStringLiteral("Rider%1").arg(k);
        std::pair<int, int> ids;
        // Each case gets two members with the same horses and mark. One goes through the load; the
        // other, with a b after his name so that the load does not pick him, is kept for the
        // single lookup.
        for (int* id : {&ids.first, &ids.second}) {
            *id = AddMember(QStringLiteral("Al"), id == &ids.first ? last : last + QStringLiteral("b"));
            Sql(QStringLiteral("update Members set City = 'Cody', State = 'WY', LastHorseId = ? where MemberId = ?"), {c.mark, *id});
            for (int h : c.horses)
                Sql(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName) values (?, ?, 'Old')"), {h, *id});
        }
        members.push_back(ids);
        // Entry and Team take a plain character pointer, so the bytes need a variable that lives
        // until the calls are done.
        const QByteArray confirm = QStringLiteral("H-%1").arg(k).toLatin1();
        Entry(confirm.constData(), 40000, k, 100, "New Horse");
        Team(confirm.constData(), 40000, k, 1, last, QStringLiteral("Al"));
        Team(confirm.constData(), 40000, k, 2, QStringLiteral("Partner%1").arg(k), QStringLiteral("Cy"));
    }
    // Built after the members are in place, since the load is meant to find them and not add them
    // again.
    Module1::MemberList = MemberListOps::Create();
    ASSERT_TRUE(Go().Ok) << page.fields.lblProgress.toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Scalar(QStringLiteral("select HorseId from Horses where MemberId = ? and HorseName = 'New Horse'"), {members[i].first}).toInt(),
                  cases[i].next);
        // The single lookup runs in a write transaction of its own, which is committed before the
        // next case starts.
        WriteTransaction tx(Module1::Db());
        EXPECT_EQ(Module1::NextHorseId(members[i].second), cases[i].next);
        ASSERT_TRUE(tx.Commit());
    }
}

// Follows three entries through the choice between a member already known, a member to be added,
// and an open slot.
TEST_F(OnlineLoadTest, EntriesFillTheirSlotsWithFoundOrNewMembers)
{
    const int known = AddMember(QStringLiteral("Zoë"), QStringLiteral("O'Neil"));
    Sql(QStringLiteral("update Members set City = 'Cody', State = 'WY' where MemberId = ?"), {known});
    Sql(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName) values (4, ?, 'Doc''s Bar')"), {known});
    // Same name as the partner in C-1, but living in Casper, so he must not be taken for the Reed
    // from Cody.
    const int moved = AddMember(QStringLiteral("Sam"), QStringLiteral("Reed"));
    Sql(QStringLiteral("update Members set City = 'Casper', State = 'WY' where MemberId = ?"), {moved});
    // Matches in name, city and state, but is deactivated. He is also the last member added, so
    // ids above his belong to members the load created.
    const int gone = AddMember(QStringLiteral("Bo"), QStringLiteral("Hart"));
    Sql(QStringLiteral("update Members set City = 'Cody', State = 'WY', Deactivated = 1 where MemberId = ?"), {gone});
    Module1::MemberList = MemberListOps::Create();

    Entry("C-1", 40000, 1, 100);  // two rows: 50 each
    // Stray blanks and lower case must not prevent the match with Zoë O'Neil.
    Team("C-1", 40000, 1, 1, QStringLiteral(" O'Neil "), QStringLiteral("zoë "));
    Team("C-1", 40000, 1, 2, QStringLiteral("Reed"), QStringLiteral("Sam"), "Cody", "Heeler"); // differs in city: added
    Entry("C-2", 40000, 2, 100);  // one row: 100 and an open slot
    Team("C-2", 40000, 2, 1, QStringLiteral("Hart"), QStringLiteral("Bo")); // deactivated: added
    Entry("C-3", 40000, 3, 100);  // a blank name: an open slot, drawn
    Team("C-3", 40000, 3, 1, QStringLiteral("Hart"), QStringLiteral("Bo"));
    Team("C-3", 40000, 3, 2, QStringLiteral(" "), QStringLiteral("Al"));
    ASSERT_TRUE(Go().Ok) << page.fields.lblProgress.toStdString();
    const qint64 show = LoadedShow();

    // Six slots for three entries of two places each. C-1 splits 100 into 50 and 50. C-2 has a
    // single team row, which carries the full 100 and leaves a second slot with member 0 and no
    // fee. C-3 has two rows, so the one with the blank name still costs 50 although its slot is
    // open.
    const struct {
        int member; // -1: a member added by the load
        double fee;
        // 1 except for C-3, whose missing name makes both of its slots 2.
        int pickDraw;
    } expectedSlots[] = {{known, 50, 1}, {-1, 50, 1}, {-1, 100, 1}, {0, 0, 1}, {-1, 50, 2}, {0, 50, 2}};
    Recordset s = Slots(show, 1);
    ASSERT_EQ(s.RecordCount(), 6);
    for (const auto& x : expectedSlots) {
        // The id of an added member is not fixed beforehand, so it is enough that it lies above
        // those that existed.
        if (x.member >= 0)
            EXPECT_EQ(s.IntValue(0), x.member);
        else
            EXPECT_GT(s.IntValue(0), gone);
        EXPECT_DOUBLE_EQ(s.Value(1).toDouble(), x.fee);
        EXPECT_EQ(s.IntValue(4), x.pickDraw);
        // The entries use the default perf, and so rotation 3.
        EXPECT_EQ(s.IntValue(5), 3);
        s.MoveNext();
    }
    EXPECT_EQ(Slots(show, 1).IntValue(2), 4); // the known horse
    // Three from before, plus Reed of Cody and one new Hart. C-3 names the same Hart as C-2 and
    // has to reuse the member that C-2 added.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members")).toInt(), 5);
    // One for the known member, one for the new Reed and one for the new Hart, whose second entry
    // finds the horse he already has.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Horses where HorseName = 'Doc''s Bar'")).toInt(), 3);
    ASSERT_EQ(fpSpread4.MaxRows(), 2);
    EXPECT_EQ(fpSpread4.Text(1, 1), QStringLiteral("New"));
    EXPECT_EQ(fpSpread4.Text(2, 1), QStringLiteral("Reed, Sam, 1 Ranch Rd, Cody, WY, 82414"));
    EXPECT_EQ(fpSpread4.TypeOf(3, 1).kind, Grid::CellKind::Button);
    // Column 2 shows the member's name and address and carries his id as its tag. Row 2 is Hart,
    // the second member added.
    const qint64 added = fpSpread4.TagValue(2, 2);
    const Recordset hart = Sql(QStringLiteral("select LastName, Deactivated, Grade, CreateDate, LastNameSoundex from Members where MemberId = ?"),
                               {added});
    EXPECT_EQ(hart.Text(0), QStringLiteral("Hart"));
    EXPECT_EQ(hart.IntValue(1), 0);
    EXPECT_EQ(hart.IntValue(2), 7);
    EXPECT_FALSE(hart.Text(3).isEmpty());
    // H is kept, r gives 6, t gives 3, and a zero fills up the four places.
    EXPECT_EQ(hart.Text(4), QStringLiteral("H630"));
    // The shared list must learn of the new members during the load, not just the table.
    EXPECT_TRUE(MemberListOps::FindMember(*Module1::MemberList, added));
    EXPECT_EQ(page.fields.lblProgress, QStringLiteral("Entry load complete. 3 entries loaded. "));

    // A second load makes a second show; the first load's members are found again.
    ASSERT_TRUE(Go().Ok);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Shows")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members")).toInt(), 5);
    // The grid lists the members of the latest load; the second one added nobody.
    EXPECT_EQ(fpSpread4.MaxRows(), 0);
    // Event numbers start again at 1 for each show, so the second load writes the same number.
    EXPECT_EQ(Scalar(QStringLiteral("select SEEventId from EnEvents where EventId = 40000")).toInt(), 1);
    EXPECT_EQ(Slots(LoadedShow(), 1).RecordCount(), 6);
}

// Covers four confirmations: one with a carry-over, a plain one, one without a member, and one
// whose event is unknown.
TEST_F(OnlineLoadTest, FeesPaymentsAndCarryOversGoToTheConfirmationsMember)
{
    Entry("C-1", 12, 1, 40, "", 40000, 25); // carried into the roping for 25
    Team("C-1", 12, 1, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
    Entry("C-2", 12, 2, 40);
    Team("C-2", 12, 2, 1, QStringLiteral("Hart"), QStringLiteral("Bo"));
    Entry("C-3", 12, 3, 40); // no member at all: its fees and payments are not booked
    Entry("C-4", 99, 4, 40); // its event was not downloaded
    Team("C-4", 99, 4, 1, QStringLiteral("Lost"), QStringLiteral("Al"));
    Sql(QStringLiteral("insert into EnFees (ShowId, DisplayConfirm, FeeName, FeeQty, FeeAmt) values (5, 'C-1', 'Stall', 2, 25), "
                       "(5, 'C-2', 'Stall', 1, 30), (5, 'C-2', 'Office', 1, 10), (5, 'C-3', 'Stall', 1, 25)"));
    Sql(QStringLiteral("insert into EnPayments (ShowId, DisplayConfirm, PaymentType, PaymentAmount, PaymentNotes, PaymentId) values "
                       "(5, 'C-1', 'Credit Card', 90, '', '77'), (5, 'C-2', 'Check', 40, 'late', 'P2'), (5, 'C-3', 'Cash', 5, '', 'P3')"));
    ASSERT_TRUE(Go().Ok);
    const qint64 show = LoadedShow();
    const qint64 zoe = Scalar(QStringLiteral("select MemberId from Members where FirstName = 'Zoë'")).toLongLong();
    const qint64 bo = Scalar(QStringLiteral("select MemberId from Members where FirstName = 'Bo'")).toLongLong();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members where LastName = 'Lost'")).toInt(), 0);

    // Stall appears on three confirmations and Office on one, which makes two fees of the show.
    // Stall keeps the 25 of C-1, although C-2 was charged 30 for it.
    const Recordset fees = Sql(QStringLiteral("select FeeId, FeeDesc, FeeAmt from ShowFees where RaceId = ? order by FeeId"), {show});
    ASSERT_EQ(fees.RecordCount(), 2);
    EXPECT_EQ(fees.Text(1), QStringLiteral("Stall"));
    EXPECT_DOUBLE_EQ(fees.Value(2).toDouble(), 25);
    const Recordset charged = Sql(QStringLiteral("select MemberId, FeeId, FeeQty, FeeAmount from ContestantShowFees where RaceId = ? "
                                                 "order by MemberId, FeeId"),
                                  {show});
    // One row for C-1 and two for C-2. The Stall of C-3 is left out because there is nobody to
    // charge.
    ASSERT_EQ(charged.RecordCount(), 3);
    // The rows are sorted by member id, and Zoë was created before Bo, so her charge of 2 times 25
    // comes first.
    EXPECT_EQ(charged.LongValue(0), zoe);
    EXPECT_DOUBLE_EQ(charged.Value(3).toDouble(), 50);
    const Recordset paid = Sql(QStringLiteral("select MemberId, Amount, Type, Notes from ShowPayments where RaceId = ? order by Amount desc"), {show});
    ASSERT_EQ(paid.RecordCount(), 2);
    EXPECT_EQ(paid.LongValue(0), zoe);
    EXPECT_EQ(paid.Text(2), QStringLiteral("Credit Card"));
    // The downloaded notes and the payment id are joined with " - "; with empty notes the
    // separator still stands in front.
    EXPECT_EQ(paid.Text(3), QStringLiteral(" - 77"));
    EXPECT_EQ(Scalar(QStringLiteral("select MemberId from ShowPayments where RaceId = ? and Type = 'Check'"), {show}).toLongLong(), bo);

    // The carry-over: one slot of the roping, carried from the breakaway entry with its amount.
    const Recordset co = Slots(show, 1);
    // The roping has two places, so an entry carried into it by one rider still takes two rows,
    // his own being the first.
    ASSERT_EQ(co.RecordCount(), 2);
    EXPECT_EQ(co.LongValue(0), zoe);
    EXPECT_DOUBLE_EQ(co.Value(1).toDouble(), 25);
    EXPECT_EQ(co.IntValue(4), 1);
    // A carried entry lies in no rotation, even though the roping has perfs.
    EXPECT_EQ(co.IntValue(5), 0);
    // Points back to the draw it came from, the first one of the breakaway. The next check holds
    // that draw's event by its new number 2, not by the downloaded id 12.
    EXPECT_EQ(co.IntValue(6), Scalar(QStringLiteral("select min(EventDrawId) from EventDraw where RaceId = ? and EventId = 2"), {show}).toInt());
    EXPECT_EQ(co.IntValue(7), 2);
    // C-3 counts as loaded even without a member, and the carried entry is not counted by itself.
    // C-4 is reported as skipped, but it has no money and so needs no second remark.
    EXPECT_EQ(page.fields.lblProgress.toStdString(),
              "Entry load complete. 3 entries loaded. 1 entries skipped: their event is not in the download. "
              "No member for the fees and payments of confirmation C-3: not written. ");
}

// Three ways for a load to fail, run one after another on the same rows. They can share the
// database because none of them may leave anything behind.
TEST_F(OnlineLoadTest, AFailedOrUnchosenLoadWritesNothing)
{
    Entry("C-1", 40000, 1, 100);
    Team("C-1", 40000, 1, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
    Sql(QStringLiteral("insert into EnPayments (ShowId, DisplayConfirm, PaymentType, PaymentAmount, PaymentId) values (5, 'C-1', 'Cash', 9, 'P')"));
    // The case that refuses inserts stands last, since nothing in the loop lifts the refusal
    // again.
    const struct {
        const char* what;
        QString chosen;
        // Null where the load has to stop because of the chosen show itself: none in one case, an
        // id without a downloaded show in the other.
        const char* refused; // the table that refuses its inserts
    } cases[] = {{"no show chosen", QString(), nullptr}, {"a removed show", QStringLiteral("6"), nullptr},
                 {"payments refused", QStringLiteral("5"), "ShowPayments"}};
    for (const auto& c : cases) {
        page.fields.lblSelectedShowId = c.chosen;
        if (c.refused) {
            RefuseWrites(QString::fromLatin1(c.refused), QStringLiteral("insert"));
            ExpectSqlFailures();
        }
        const ActionResult done = Go();
        EXPECT_FALSE(done.Ok) << c.what;
        EXPECT_FALSE(done.Message.isEmpty()) << c.what;
        // Whatever was written before the payment was refused has to be undone, new members and
        // horses included.
        for (const char* table : {"Shows", "ShowEvents", "EventDraw", "EventDrawContestants", "Members", "Horses", "EventSections"})
            EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(), 0) << c.what << ' ' << table;
        // The event numbers written back to the download are part of the same unit of work and
        // must go as well.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EnEvents where SEEventId is not null")).toInt(), 0) << c.what;
    }
}

// Loads a show that creates a new member, then merges him into the existing member 17. Refused
// attempts come first, and the one that succeeds must start from an unchanged state.
TEST_F(OnlineLoadTest, AMergeMovesEverythingOfTheNewMember)
{
    Entry("C-1", 12, 1, 40);             // the new member's horse 1; 17 has it as horse 2
    Team("C-1", 12, 1, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
    Entry("C-1", 40000, 2, 80, "Smoke"); // the new member's horse 2; 17 has none of the name
    Team("C-1", 40000, 2, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
    Sql(QStringLiteral("insert into EnFees (ShowId, DisplayConfirm, FeeName, FeeQty, FeeAmt) values (5, 'C-1', 'Stall', 1, 25)"));
    Sql(QStringLiteral("insert into EnPayments (ShowId, DisplayConfirm, PaymentType, PaymentAmount, PaymentId) values (5, 'C-1', 'Cash', 9, 'P')"));
    // ONeil without the quote, Zoe without the dots and no city: too different for the load to
    // match, so it creates a new member, which is the situation a merge is for.
    Sql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (17, 'ONeil', 'Zoe', 0)"));
    // Horse id 1 means Doc's Bar for the new member but Blue for 17. Moving entries without
    // translating their horse ids would put riders on the wrong horse.
    Sql(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName) values (1, 17, 'Blue'), (2, 17, 'DOC''S BAR')"));
    Module1::MemberList = MemberListOps::Create();
    ASSERT_TRUE(Go().Ok);
    ASSERT_EQ(fpSpread4.MaxRows(), 1);
    const qint64 created = fpSpread4.TagValue(2, 1);
    // Another show's payment of the new member moves as well.
    Sql(QStringLiteral("insert into ShowPayments (RaceId, MemberId, Amount, Type) values (99, ?, 3, 'Cash')"), {created});
    // Goes back to the first row before and after the search, so that the answer does not depend
    // on where the list stood and the next user finds it at the start.
    const auto listed = [&](qint64 member) {
        Module1::MemberList->MoveFirst();
        const bool found = MemberListOps::FindMember(*Module1::MemberList, member);
        Module1::MemberList->MoveFirst();
        return found;
    };
    ASSERT_TRUE(listed(created));

    // No member chosen, and a merge into himself, are both passed over without being failures.
    EXPECT_TRUE(page.MergeNewMember(1, fpSpread4, 0).Skipped);
    EXPECT_TRUE(page.MergeNewMember(1, fpSpread4, created).Skipped);
    // Counts the rows that name a member, over all shows. For the new member these are two slots,
    // one fee, the payment of the load and the payment added for show 99, together 5.
    const auto held = [&](qint64 member) {
        return Scalar(QStringLiteral("select count(*) from EventDrawContestants where MemberId = ?"), {member}).toInt() +
               Scalar(QStringLiteral("select count(*) from ContestantShowFees where MemberId = ?"), {member}).toInt() +
               Scalar(QStringLiteral("select count(*) from ShowPayments where MemberId = ?"), {member}).toInt();
    };
    // Refused while the horses are added, or at the last write, after everything else has moved.
    const char* const refusals[] = {"", "new.Deactivated = 1"};
    ExpectSqlFailures();
    for (const char* when : refusals) {
        RefuseWrites(QStringLiteral("Members"), QStringLiteral("update"), QLatin1String(when));
        EXPECT_FALSE(page.MergeNewMember(1, fpSpread4, 17).Ok) << when;
        EXPECT_EQ(held(created), 5) << when;
        // Smoke, which 17 lacks, must not stay with him when the merge fails.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Horses where MemberId = 17")).toInt(), 2) << when;
        EXPECT_EQ(fpSpread4.MaxRows(), 1) << when;
        EXPECT_TRUE(listed(created)) << when;
        // Lifts the refusal, so that the next one, or the merge that should succeed, starts
        // without it.
        AllowWrites(QStringLiteral("Members"));
    }

    ASSERT_TRUE(page.MergeNewMember(1, fpSpread4, 17).Ok);
    EXPECT_EQ(held(created), 0);
    EXPECT_EQ(held(17), 5);
    // The merged member stays in the table but is deactivated, and he leaves the shared list as
    // shown below.
    EXPECT_EQ(Scalar(QStringLiteral("select Deactivated from Members where MemberId = ?"), {created}).toInt(), 1);
    EXPECT_EQ(fpSpread4.MaxRows(), 0);
    EXPECT_FALSE(listed(created));
    // Each moved entry names 17's horse of its name, added where 17 had none.
    const struct {
        int eventId;
        const char* horse;
    } moved[] = {{2, "DOC'S BAR"}, {1, "Smoke"}};
    for (const auto& m : moved) {
        // A left join, so a slot whose horse id fits none of 17's horses gives an empty name and
        // fails on the text instead of vanishing from the result.
        const Recordset slot = Sql(QStringLiteral("select h.HorseName from EventDrawContestants c left join Horses h on h.MemberId = c.MemberId "
                                                  "and h.HorseId = c.StockId where c.RaceId = ? and c.EventId = ? and c.MemberId = 17"),
                                   {LoadedShow(), m.eventId});
        ASSERT_EQ(slot.RecordCount(), 1) << m.horse;
        EXPECT_EQ(slot.Text(0), QString::fromUtf8(m.horse));
    }
}

TEST_F(OnlineLoadTest, ATeamsCarryOversTakeTheFirstMembersHorse)
{
    const int zoe = AddMember(QStringLiteral("Zoë"), QStringLiteral("O'Neil"));
    const int sam = AddMember(QStringLiteral("Sam"), QStringLiteral("Reed"));
    // Without a condition, because both members live in the city and state that Team writes.
    Sql(QStringLiteral("update Members set City = 'Cody', State = 'WY'"));
    // The same horse name under two ids, 4 for Zoë and 9 for Sam, so the horse id in the carried
    // slot reveals whose horse was taken.
    Sql(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName) values (4, ?, 'Doc''s Bar'), (9, ?, 'Doc''s Bar')"), {zoe, sam});
    Entry("C-1", 40000, 1, 100, "Doc's Bar", 12, 20); // the team's entry, carried into the breakaway
    Team("C-1", 40000, 1, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
    Team("C-1", 40000, 1, 2, QStringLiteral("Reed"), QStringLiteral("Sam"), "Cody", "Heeler");
    ASSERT_TRUE(Go().Ok);
    const Recordset co = Slots(LoadedShow(), 2);
    // The breakaway has one place, so a team of two becomes a single slot, held by the first
    // member.
    ASSERT_EQ(co.RecordCount(), 1);
    EXPECT_EQ(co.IntValue(0), zoe);
    EXPECT_EQ(co.IntValue(2), 4);
    // Carried from event 1, the roping.
    EXPECT_EQ(co.IntValue(7), 1);
}

// Every stored entry lies in a rotation of its event, or in none when the event has no perfs; an
// entry whose perf is not one of its event's perfs stays out with its members and is counted.
TEST_F(OnlineLoadTest, AnEntryGoesIntoARotationItsEventHas)
{
    // Default perfs are 3 and 4 for event 40000. Perf 9 exists nowhere and perf 0 means none
    // given, so both leave the entry out there, while event 12 accepts either 3 or 0 and stores
    // rotation 0.
    const struct {
        const char* confirm;
        int event, perf;
        int section; // the stored entry's rotation; -1: left out
    } cases[] = {
        {"C-1", 40000, 4, 4},   // a perf of the event
        {"C-2", 40000, 9, -1},  // a perf of no event
        {"C-3", 40000, 0, -1},  // no perf, in an event with perfs
        {"C-4", 12, 3, 0},      // another event's perf, in an event without perfs
        {"C-5", 12, 0, 0},
    };
    int entryId = 0;
    for (const auto& c : cases) {
        Entry(c.confirm, c.event, ++entryId, 40, "Doc's Bar", 0, 0, c.perf);
        Team(c.confirm, c.event, entryId, 1, QStringLiteral("Rider%1").arg(entryId), QStringLiteral("Al"));
    }
    ASSERT_TRUE(Go().Ok);
    const qint64 show = LoadedShow();
    for (const auto& c : cases) {
        // The place of the case in the table plus one repeats the number counted by entryId above,
        // so the third case is Rider3.
        const QString last = QStringLiteral("Rider%1").arg(&c - cases + 1);
        const Recordset r = Sql(QStringLiteral("select d.SectionId from EventDraw d join EventDrawContestants c on c.RaceId = d.RaceId and "
                                               "c.EventId = d.EventId and c.EventDrawId = d.EventDrawId join Members m on m.MemberId = c.MemberId "
                                               "where d.RaceId = ? and m.LastName = ?"),
                                {show, last});
        ASSERT_EQ(r.RecordCount(), c.section < 0 ? 0 : 1) << c.confirm;
        if (c.section >= 0) {
            EXPECT_EQ(r.IntValue(0), c.section) << c.confirm;
        }
        if (c.section < 0) {
            // The members of a skipped entry must not be created either.
            EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members where LastName = ?"), {last}).toInt(), 0) << c.confirm;
        }
    }
    // Looks at the whole show instead of the cases: no draw may name a rotation that its own event
    // does not have.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDraw d where d.RaceId = ? and d.SectionId <> 0 and not exists "
                                    "(select 1 from EventSections s where s.ShowId = d.RaceId and s.EventId = d.EventId "
                                    "and s.SectionId = d.SectionId)"),
                     {show})
                  .toInt(),
              0);
    EXPECT_EQ(page.fields.lblProgress.toStdString(),
              "Entry load complete. 3 entries loaded. 2 entries skipped: their perf is not one of their event's perfs. ");
}

// A confirmation's money is booked once, to its first member, however its rows come: with no
// entry at all, or spelt in two letter cases (which the entries' order puts side by side).
TEST_F(OnlineLoadTest, EveryConfirmationsMoneyIsBookedOnce)
{
    // Each case sets up its own rows and states how many fee and payment rows may result, together
    // with the full closing text.
    const struct {
        const char* what;
        std::function<void()> rows;
        int fees, payments; // rows written, each to Zoë O'Neil
        const char* closing;
    } cases[] = {
        {"only fees, and a member", [&] {
             // The first team row has a blank last name. The money has to pass it by and go to the
             // next member, Zoë, even though there is no entry to load.
             Team("C-9", 12, 9, 1, QStringLiteral(" "), QStringLiteral("Al"));
             Team("C-9", 12, 9, 2, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
             Sql(QStringLiteral("insert into EnFees (ShowId, DisplayConfirm, FeeName, FeeQty, FeeAmt) values (5, 'C-9', 'Stall', 2, 25)"));
         },
         1, 0, "Entry load complete. 0 entries loaded. "},
        {"only a payment, no member", [&] {
             Sql(QStringLiteral("insert into EnPayments (ShowId, DisplayConfirm, PaymentType, PaymentAmount, PaymentId) "
                                "values (5, 'C-8', 'Cash', 20, 'P8')"));
         },
         0, 0, "Entry load complete. 0 entries loaded. No member for the fees and payments of confirmation C-8: not written. "},
        {"two letter cases", [&] {
             Entry("ABC1", 12, 1, 40);
             Team("ABC1", 12, 1, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
             Entry("abc1", 40000, 2, 80);
             Team("abc1", 40000, 2, 1, QStringLiteral("Reed"), QStringLiteral("Sam"));
             // The fee is stored under abc1 and the payment under ABC1, yet both belong to one
             // confirmation, whose first member is Zoë and not Reed.
             Sql(QStringLiteral("insert into EnFees (ShowId, DisplayConfirm, FeeName, FeeQty, FeeAmt) values (5, 'abc1', 'Stall', 1, 25)"));
             Sql(QStringLiteral("insert into EnPayments (ShowId, DisplayConfirm, PaymentType, PaymentAmount, PaymentId) "
                                "values (5, 'ABC1', 'Cash', 9, 'P1')"));
         },
         1, 1, "Entry load complete. 2 entries loaded. "},
        {"every entry skipped, its members with it", [&] {
             // Skipping the entry leaves the confirmation without a member to charge, although a
             // Zoë O'Neil already exists from the cases before.
             Entry("C-7", 999, 1, 40);
             Team("C-7", 999, 1, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
             Sql(QStringLiteral("insert into EnFees (ShowId, DisplayConfirm, FeeName, FeeQty, FeeAmt) values (5, 'C-7', 'Stall', 2, 25)"));
         },
         0, 0,
         "Entry load complete. 0 entries loaded. 1 entries skipped: their event is not in the download. "
         "No member for the fees and payments of confirmation C-7: not written. "},
    };
    // Clears the downloaded rows between cases but keeps members and shows. Results are therefore
    // read by the id of the show just loaded.
    for (const auto& c : cases) {
        for (const char* table : {"EnEntries", "EnMembers", "EnFees", "EnPayments"})
            Sql(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        c.rows();
        ASSERT_TRUE(Go().Ok) << c.what;
        const qint64 show = LoadedShow();
        const qint64 zoe = Scalar(QStringLiteral("select MemberId from Members where FirstName = 'Zoë'")).toLongLong();
        const Recordset fees = Sql(QStringLiteral("select MemberId, FeeAmount from ContestantShowFees where RaceId = ?"), {show});
        EXPECT_EQ(fees.RecordCount(), c.fees) << c.what;
        // The first row can be read only if there is one; the count itself was checked above.
        if (fees.RecordCount() > 0) {
            EXPECT_EQ(fees.LongValue(0), zoe) << c.what;
            EXPECT_GT(fees.Value(1).toDouble(), 0) << c.what;
        }
        const Recordset paid = Sql(QStringLiteral("select MemberId from ShowPayments where RaceId = ?"), {show});
        EXPECT_EQ(paid.RecordCount(), c.payments) << c.what;
        if (paid.RecordCount() > 0) {
            EXPECT_EQ(paid.LongValue(0), zoe) << c.what;
        }
        EXPECT_EQ(page.fields.lblProgress.toStdString(), c.closing) << c.what;
    }
}

// A table the load reads is gone: the load stops with the table's name and writes nothing, where
// the failed read would have passed for an empty show or for members never seen before.
class OnlineLoadUnreadTest : public OnlineLoadTest, public ::testing::WithParamInterface<const char*> {};

// Runs once for each table named at the end, with a database of its own each time because the
// table is dropped for good.
TEST_P(OnlineLoadUnreadTest, AFailedReadStopsTheLoadWithItsReason)
{
    Entry("C-1", 40000, 1, 100);
    Team("C-1", 40000, 1, 1, QStringLiteral("O'Neil"), QStringLiteral("Zoë"));
    AddMember(QStringLiteral("Zoë"), QStringLiteral("O'Neil"));
    ExpectSqlFailures();
    Sql(QStringLiteral("drop table %1").arg(QLatin1String(GetParam())));
    const ActionResult done = Go();
    EXPECT_FALSE(done.Ok);
    // The reason has to name the table, which shows that the load stopped at this very read.
    EXPECT_TRUE(done.Message.contains(QStringLiteral("The rows of %1 could not be read.").arg(QLatin1String(GetParam()))))
        << done.Message.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Shows")).toInt(), 0);
    // Members cannot be counted in the run that dropped it. In the others the one member added
    // above must still be alone.
    if (QLatin1String(GetParam()) != QLatin1String("Members")) {
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members")).toInt(), 1);
    }
}
// The downloaded tables and the two of the program that the load reads to recognise members and
// horses. A further table read by the load belongs in this list too.
INSTANTIATE_TEST_SUITE_P(EachTableRead, OnlineLoadUnreadTest,
                         ::testing::Values("EnEvents", "EnPerfs", "EnEntries", "EnMembers", "EnFees", "EnPayments", "Members", "Horses"));

} // namespace
