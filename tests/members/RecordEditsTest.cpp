// The record band: each box writes its own column of the shown member, only when its value changed.
#include "MemberFixture.h"

#include "core/Lookups.h"
#include "core/MemberChanges.h"
#include "members/MemberNames.h"

#include <QStringList>

namespace {

using Action = ActionResult (frmContestantLogic::*)();
using Box = QString MemberFields::*;

// The member pointers let one loop drive boxes that differ only in handler, field and column: the
// test puts typed into the field, calls action, then compares column with stored. stored is a
// QVariant so that Grade and BackNo can carry an int, and its type also decides which value Behind
// returns.
struct BoxCase {
    const char* name;
    Action action;
    Box field;
    const char* column;
    QString typed;
    QVariant stored; // the column's value once written; the box then shows it as text
};

// One case per Members column the record band writes.
const std::vector<BoxCase>& BoxCases()
{
    using L = frmContestantLogic;
    using F = MemberFields;
    // Each typed value must come out different from what SetUp stores for member 1, or the handler
    // would skip the write: city goes from Reno to Elko, region from 4 to 7, grade from 3 to 12.
    // The names are padded with blanks to show the trimming, and the last two rows show text cut
    // or rounded to a whole number.
    static const std::vector<BoxCase> cases{
        {"last name", &L::txtLastName_LostFocus, &F::txtLastName, "LastName", "  Zimmer ", "Zimmer"},
        {"first name", &L::txtFirstName_LostFocus, &F::txtFirstName, "FirstName", "Zoe ", "Zoe"},
        {"other name", &L::txtOther_LostFocus, &F::txtOther, "OtherName", " Red ", "Red"},
        {"date of birth", &L::txtDob_LostFocus, &F::txtDob, "DateOfBirth", "1/2/1990", "1/2/1990"},
        {"SSN", &L::txtSSN_LostFocus, &F::txtSSN, "SSN", "123-45-6789", "123-45-6789"},
        {"address", &L::txtAddress_LostFocus, &F::txtAddress, "Address", "1 Main St", "1 Main St"},
        {"mail address", &L::txtMailAddress_LostFocus, &F::txtMailAddress, "MailAddress", "PO Box 4", "PO Box 4"},
        {"city", &L::txtCity_LostFocus, &F::txtCity, "City", "Elko", "Elko"},
        {"state", &L::txtState_LostFocus, &F::txtState, "State", "NV", "NV"},
        {"zip", &L::txtZip_LostFocus, &F::txtZip, "Zip", "89801", "89801"},
        {"email", &L::txtEmail_LostFocus, &F::txtEmail, "Email", "a@b.c", "a@b.c"},
        {"phone 1", &L::txtPhone1_LostFocus, &F::txtPhone1, "Phone1", "555-1", "555-1"},
        {"phone 2", &L::txtPhone2_LostFocus, &F::txtPhone2, "Phone2", "555-2", "555-2"},
        {"fax", &L::txtFax_LostFocus, &F::txtFax, "Fax", "555-3", "555-3"},
        {"notes", &L::txtNotes_LostFocus, &F::txtNotes, "Notes", "Pays late", "Pays late"},
        {"bio", &L::txtBio_LostFocus, &F::txtBio, "Bio", "From Elko", "From Elko"},
        {"status", &L::txtMembershipStatus_LostFocus, &F::txtMembershipStatus, "MemberShipStatus", "Active", "Active"},
        {"start", &L::txtMembershipStart_LostFocus, &F::txtMembershipStart, "MemberShipStartDate", "1/1/2024", "1/1/2024"},
        {"renewal", &L::txtMembershipRenew_LostFocus, &F::txtMembershipRenew, "MemberShipRenewalDate", "1/1/2025", "1/1/2025"},
        {"region", &L::txtRegion_LostFocus, &F::txtRegion, "Region", "7", "7"},
        {"grade", &L::txtGrade_LostFocus, &F::txtGrade, "Grade", "12abc", 12},
        {"back number", &L::txtBackNo_LostFocus, &F::txtBackNo, "BackNo", "2.5", 2},
    };
    return cases;
}

// Keeps the order of the list, so comparing the result with a QStringList checks the sorting as
// well as the entries.
QStringList Texts(const Choice& list)
{
    QStringList texts;
    for (const ListItem& item : list.items) texts << item.text;
    return texts;
}

// Gives the tests three members whose ids 1 to 3 follow their name order. Adams, member 1, is the
// one shown and edited by default; Baker and Carter are there to show where entries sort.
class RecordEditsTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        // Team 7 must exist for the team list to offer the entry that member 1's TeamId points to.
        // All rows go in before Open, which loads the page from them.
        Insert("Teams", {{"TeamId", 7}, {"TeamName", "Rockin R"}});
        PutMember(1, "Adams", "Ann", {{"City", "Reno"}, {"Region", "4"}, {"Grade", 3}, {"BackNo", 30}, {"TeamId", 7}});
        PutMember(2, "Baker", "Bob");
        PutMember(3, "Carter", "Cy");
        Open(); // shows Adams, the first by name
    }

    // Goes through the name list's own click handler, with the member id turned into a list index,
    // so the page loads the record as it does for a user. Tests that change rows directly by SQL
    // call this to make the page take up the new values.
    void Show(qint64 member) { logic->cbxName_Click(F().cbxName.FindData(member)); }

    // The column name is put into the SQL text because a placeholder can stand for a value but not
    // for a column; the member id is bound as usual.
    QVariant Column(const char* column, qint64 member = 1)
    {
        return Scalar(QStringLiteral("select %1 from Members where MemberId = ?").arg(QLatin1String(column)), {member});
    }
    // Changes a column behind the page's back, so a write of the box would show.
    void SetBehind(const char* column, const QVariant& value)
    {
        Sql(QStringLiteral("update Members set %1 = ? where MemberId = 1").arg(QLatin1String(column)), {value});
    }
    // Picks a marker by the type of the expected value, so that it suits the column: 12 gives 99,
    // while "7" for the text column Region gives "behind". Neither marker equals a stored value in
    // BoxCases, so an unwanted write cannot go unnoticed.
    static QVariant Behind(const QVariant& stored) { return stored.typeId() == QMetaType::Int ? QVariant(99) : QVariant("behind"); }

    // Reads the name from the shared Module1::MemberList, not from the table, so it shows whether
    // a rename reached that list. Fields 0 and 1 are last and first name. FindMember leaves the
    // list on the row it found, so the list is rewound afterwards for whoever reads it next.
    QString MemberListName(qint64 member)
    {
        Recordset& list = *Module1::MemberList;
        list.MoveFirst();
        if (!MemberListOps::FindMember(list, member)) return QStringLiteral("(none)");
        const QString name = list.Text(0) + QStringLiteral(", ") + list.Text(1);
        list.MoveFirst();
        return name;
    }
};

// Takes each box through three rounds. For city, the box shows Reno while the column is set to
// "behind": leaving the box must skip and keep "behind". Typing Elko must write Elko. With the
// column at "behind" again, a second leave must skip. The handlers therefore compare the box with
// the value the page holds, not with the table.
TEST_F(RecordEditsTest, EachBoxWritesItsColumnOnlyWhenChanged)
{
    // SetBehind and Column work on member 1, so the page must be showing that member for the
    // checks to mean anything.
    ASSERT_EQ(logic->ShownMember(), 1);
    for (const BoxCase& c : BoxCases()) {
        SCOPED_TRACE(c.name);
        const QVariant behind = Behind(c.stored);
        SetBehind(c.column, behind);
        EXPECT_TRUE(((*logic).*c.action)().Skipped) << "left unchanged";
        EXPECT_EQ(Column(c.column), behind);

        F().*c.field = c.typed;
        // Read after the direct SQL change and just before the handler runs, so a higher stamp
        // afterwards comes from the handler's own write.
        const qint64 stamp = MemberChanges::ReadMark().value().stamp;
        EXPECT_TRUE(((*logic).*c.action)().Ok);
        EXPECT_EQ(Column(c.column), c.stored);
        EXPECT_GT(MemberChanges::ReadMark().value().stamp, stamp) << "the write is stamped for the other workstations";
        EXPECT_EQ(F().*c.field, c.stored.toString()) << "the box shows what was stored";

        // Proves that the page took the written value as its new point of comparison. If it still
        // compared with the old one, this second leave would write c.stored over the marker.
        SetBehind(c.column, behind);
        EXPECT_TRUE(((*logic).*c.action)().Skipped) << "left again after the write";
        EXPECT_EQ(Column(c.column), behind);
    }
}

// Blanks alone are trimmed to nothing, and since Adams had Reno this counts as a change. The
// column must then hold an empty text and not a Null, which toString alone would not tell apart.
TEST_F(RecordEditsTest, EmptyingABoxStoresAnEmptyText)
{
    F().txtCity = "  ";
    ASSERT_TRUE(logic->txtCity_LostFocus());
    const QVariant city = Column("City");
    EXPECT_FALSE(city.isNull());
    EXPECT_EQ(city.toString(), "");
}

TEST_F(RecordEditsTest, NothingIsWrittenWhileNoMemberIsShown)
{
    QVariantList before;
    // Read while Adams is still shown, in BoxCases order, so that before[i] belongs to the same
    // case in the closing loop.
    for (const BoxCase& c : BoxCases()) before << Column(c.column);
    logic->ClearMember();
    ASSERT_EQ(logic->ShownMember(), 0);

    for (const BoxCase& c : BoxCases()) {
        F().*c.field = c.typed;
        EXPECT_TRUE(((*logic).*c.action)().Skipped) << c.name;
    }
    F().txtMembership = "M-1";
    EXPECT_TRUE(logic->txtMembership_LostFocus().Skipped);
    // Entry 0 is the "None" team, which differs from Adams's team 7, so a handler that ignored the
    // missing member would have something to write.
    F().cbxTeam.index = F().cbxTeam.FindData(0);
    EXPECT_TRUE(logic->cbxTeam_Click().Skipped);
    EXPECT_TRUE(logic->optMailYes_Click().Skipped);

    int i = 0;
    for (const BoxCase& c : BoxCases()) EXPECT_EQ(Column(c.column), before[i++]) << c.name;
    // The condition matches any row, so a rating row added under member 0 would be caught as well.
    EXPECT_EQ(Count("MemberRating", "1 = 1"), 0);
    // Adams alone has team 7, so a count of 1 proves that both his team and his mail choice stand.
    // COALESCE lets a ReceiveMail that was never set count as no.
    EXPECT_EQ(Count("Members", "TeamId = 7 and COALESCE(ReceiveMail, 0) = 0"), 1);
    EXPECT_EQ(MemberListName(1), "Adams, Ann");
}

TEST_F(RecordEditsTest, GradeAndBackNoStoreTheLeadingNumberRoundedHalfToEven)
{
    const struct {
        const char* typed;
        // Neighbouring cases store different numbers (12, 0, 2, 4, -2, 41, 0), so each is a real
        // change and must report Ok instead of Skipped. Keep that in mind when adding or
        // reordering cases. Text without a leading number, and empty text, give 0.
        int stored;
    } cases[] = {{"12abc", 12}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {" 41 ", 41}, {"", 0}, {"99999999999", 0}};
    // The column names decay to const char* inside std::tuple, which gives both tuples the same
    // type; a braced list in a range for needs that.
    for (auto [action, field, column] : {std::tuple{&frmContestantLogic::txtGrade_LostFocus, &MemberFields::txtGrade, "Grade"},
                                         std::tuple{&frmContestantLogic::txtBackNo_LostFocus, &MemberFields::txtBackNo, "BackNo"}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(column) + " " + c.typed);
            // Taken before typing, so it is what the previous case left in the box. For the
            // overflowing last case that is "0", from the empty text before it.
            const QString before = F().*field;
            F().*field = QString::fromUtf8(c.typed);
            const ActionResult result = ((*logic).*action)();
            if (QString::fromUtf8(c.typed) == QLatin1String("99999999999")) {
                // Beyond 32 bits: nothing written, the stored value shown again.
                EXPECT_TRUE(result.Skipped);
                EXPECT_EQ(F().*field, before);
                continue;
            }
            EXPECT_TRUE(result.Ok);
            EXPECT_EQ(Values::ToInt(Column(column)), c.stored);
            EXPECT_EQ(F().*field, QString::number(c.stored));
        }
    }
}

// Stricter than Grade and BackNo: the whole text must be a number, so "12x" is refused here
// although "12abc" gives a grade of 12. Halves still go to the even neighbour, and empty text is
// accepted and clears the region.
TEST_F(RecordEditsTest, RegionStoresAWholeNumberAsTextAndRefusesOtherText)
{
    const struct {
        const char* typed;
        const char* stored; // nullptr: nothing written, the box shows the stored region again
    } cases[] = {{"7", "7"}, {"2.5", "2"}, {"abc", nullptr}, {"3.5", "4"}, {"12x", nullptr}, {" -6 ", "-6"},
                 {"1e12", nullptr}, {"", ""}};
    // Holds the last accepted region, starting with the one from SetUp. After "2.5" it is "2", and
    // the refused "abc" must leave both the column and the box at "2".
    QString region = "4";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        F().txtRegion = QString::fromUtf8(c.typed);
        const ActionResult result = logic->txtRegion_LostFocus();
        if (c.stored) region = QString::fromUtf8(c.stored);
        EXPECT_EQ(result.Ok, c.stored != nullptr);
        EXPECT_EQ(Column("Region").toString(), region);
        EXPECT_EQ(F().txtRegion, region);
    }
}

// Dates are read month first and stored without leading zeros, so " 06/02/1990 " becomes
// "6/2/1990" while "31/02/1990" has no month 31 and is refused. Impossible days, digits without
// separators and the year 1899 are refused too; empty text clears the date.
TEST_F(RecordEditsTest, DateBoxesTakeAWholeDateOrNothing)
{
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused with a message, the stored date shown again
    } cases[] = {{"6/20/2027", "6/20/2027"}, {" 06/02/1990 ", "6/2/1990"}, {"2/30/2027", nullptr},  {"5162027", nullptr},
                 {"1/1/1899", nullptr},      {"12/31/2100", "12/31/2100"}, {"31/02/1990", nullptr}, {"yesterday", nullptr},
                 {"", ""}};
    for (auto [action, field, column] :
         {std::tuple{&frmContestantLogic::txtDob_LostFocus, &MemberFields::txtDob, "DateOfBirth"},
          std::tuple{&frmContestantLogic::txtMembershipStart_LostFocus, &MemberFields::txtMembershipStart, "MemberShipStartDate"},
          std::tuple{&frmContestantLogic::txtMembershipRenew_LostFocus, &MemberFields::txtMembershipRenew, "MemberShipRenewalDate"}}) {
        // Gives the column, the box and the variable stored one common starting date, different
        // from the first case, so that case is a real change.
        F().*field = "1/1/2000";
        ASSERT_TRUE(((*logic).*action)());
        QString stored = "1/1/2000";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(column) + " '" + c.typed + "'");
            // Messages pile up in Ask, so they are cleared for each case; the count of 0 or 1
            // below then belongs to this case alone.
            Ask::ClearScript();
            F().*field = QString::fromUtf8(c.typed);
            const ActionResult result = ((*logic).*action)();
            // A refusal leaves stored as it was: after "12/31/2100" is accepted, both "31/02/1990"
            // and "yesterday" must bring that date back.
            if (c.stored) stored = QString::fromUtf8(c.stored);
            EXPECT_EQ(result.Ok, c.stored != nullptr);
            EXPECT_EQ(Ask::ShownMessages().size(), c.stored ? 0 : 1);
            if (!c.stored) {
                EXPECT_TRUE(Ask::ShownMessages().value(0).contains(QString::fromUtf8(c.typed)));
            }
            EXPECT_EQ(Column(column).toString(), stored);
            EXPECT_EQ(F().*field, stored);
        }
    }
}

// The date check applies to changed text only. Without that rule, a member with an old free-text
// date would raise a message each time the focus passed through the box.
TEST_F(RecordEditsTest, DatesWrittenBeforeAsOtherTextStayUntilRetyped)
{
    SetBehind("DateOfBirth", "spring 1990");
    // Shows the member again so that the box itself holds "spring 1990"; otherwise the page would
    // still have the date it loaded in SetUp.
    Show(1);
    EXPECT_TRUE(logic->txtDob_LostFocus().Skipped);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << "leaving the box unchanged refuses nothing";
    EXPECT_EQ(Column("DateOfBirth").toString(), "spring 1990");
}

TEST_F(RecordEditsTest, TheLastNameCannotBeEmptiedOnTheShownOrANewMember)
{
    // The shown member, and the one Create New just made ("New, New"): the last name stays.
    for (const bool created : {false, true}) {
        if (created) {
            ASSERT_TRUE(logic->cmdCreateNew_Click());
        }
        // Read inside the loop because Create New selects the new member, so the second round must
        // look up a different id, name and list entry.
        const qint64 member = F().cbxName.Data();
        const QString last = F().txtLastName;
        const QString listed = MemberListName(member);
        // All three are empty once trimmed. Each must bring one message and leave the table, the
        // member list and the name list alone.
        for (const char* typed : {"", "   ", "\t"}) {
            SCOPED_TRACE(std::string(created ? "new member, " : "shown member, ") + "typed \"" + typed + "\"");
            Ask::ClearScript();
            F().txtLastName = QString::fromUtf8(typed);
            EXPECT_TRUE(logic->txtLastName_LostFocus().Skipped);
            EXPECT_EQ(Ask::ShownMessages(), QStringList{"A member needs a last name."});
            EXPECT_EQ(F().txtLastName, last) << "the stored name shown again";
            EXPECT_EQ(Column("LastName", member).toString(), last);
            EXPECT_EQ(MemberListName(member), listed);
            EXPECT_EQ(F().cbxName.Text(), MemberNames::EntryText(last, F().txtFirstName));
        }
    }
    // Remove then names the member by his name.
    Ask::ClearScript();
    // The answer is queued before the click because the question is asked during that call. No
    // keeps the member, so the test looks at the wording alone; the loop above left the new member
    // shown.
    Ask::PushAnswer(Ask::Answer::No);
    logic->cmdRemove_Click();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Remove New, New from the members?\nAre you sure?"});
}

TEST_F(RecordEditsTest, TheFirstNameMayBeEmptiedBesideALastName)
{
    F().txtFirstName = " ";
    ASSERT_TRUE(logic->txtFirstName_LostFocus());
    EXPECT_EQ(Column("FirstName").toString(), "");
    // The entry keeps its comma and blank when the first name is empty, and Adams still sorts
    // first.
    EXPECT_EQ(Texts(F().cbxName).first(), "Adams, ");
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(RecordEditsTest, TheFilterListsTakeARegionOrStateTypedIn)
{
    // Chooses the blank entry beforehand, so that the check further down can tell whether the
    // choice survives the list taking in WY.
    F().cbxState.index = F().cbxState.FindText("");
    ASSERT_GE(F().cbxState.index, 0);
    F().txtState = "WY";
    ASSERT_TRUE(logic->txtState_LostFocus());
    EXPECT_EQ(Texts(F().cbxState), (QStringList{"", "WY"}));
    EXPECT_EQ(F().cbxState.Text(), "") << "the state chosen stays chosen";
    F().txtRegion = "9";
    ASSERT_TRUE(logic->txtRegion_LostFocus());
    // SetUp gave a region to Adams alone, so moving him from 4 to 9 must both add 9 and drop 4.
    EXPECT_EQ(Texts(F().cbxRegion), (QStringList{"", "9"})) << "region 4 went with the only member who had it";
}

// A rename has to reach four places: the name column, its Soundex column, the shared member list
// and the name list on the page. O'Brien moves Adams from first to last place, and the selection
// must follow the member, not the position.
TEST_F(RecordEditsTest, ARenameKeepsOneApostropheAndMovesTheEntryToItsSortedPlace)
{
    F().txtLastName = "O'Brien";
    ASSERT_TRUE(logic->txtLastName_LostFocus());
    EXPECT_EQ(Column("LastName").toString(), "O'Brien");
    EXPECT_EQ(Column("LastNameSoundex").toString(), Module1::Soundex("O'Brien"));
    EXPECT_EQ(MemberListName(1), "O'Brien, Ann");
    EXPECT_EQ(Texts(F().cbxName), (QStringList{"Baker, Bob", "Carter, Cy", "O'Brien, Ann"}));
    EXPECT_EQ(F().cbxName.Data(), 1) << "the renamed entry stays selected";

    // Case-blind: a lower-case name sorts among the capitals.
    F().txtLastName = "baxter";
    ASSERT_TRUE(logic->txtLastName_LostFocus());
    F().txtFirstName = "Zoe";
    ASSERT_TRUE(logic->txtFirstName_LostFocus());
    // Z is kept as the letter, the vowels o and e give no digits, and zeros fill the code up to
    // four characters.
    EXPECT_EQ(Column("FirstNameSoundex").toString(), "Z000");
    // Plain character order would put "baxter" after "Carter", since small letters come after
    // capitals there; ignoring case, it falls between Baker and Carter.
    EXPECT_EQ(Texts(F().cbxName), (QStringList{"Baker, Bob", "baxter, Zoe", "Carter, Cy"}));
    EXPECT_EQ(F().cbxName.Data(), 1);
    EXPECT_EQ(MemberListName(1), "baxter, Zoe");

    // The member list keeps its own order.
    QList<qint64> order;
    Recordset& list = *Module1::MemberList;
    // Field 2 is the member id. The shared list still runs 1, 2, 3 although the name list now
    // shows Baker before baxter, so code must not expect the two to line up by position.
    for (list.MoveFirst(); !list.Eof(); list.MoveNext()) order << Values::ToLong(list.Value(2));
    EXPECT_EQ(order, (QList<qint64>{1, 2, 3}));
}

// The home association is AssocId 0. With no such row the handler inserts one, leaving rating
// number and description Null; with existing rows it updates them all.
TEST_F(RecordEditsTest, TheMembershipNumberGoesToTheHomeAssociationRows)
{
    // Passing through unchanged writes nothing, so navigation adds no empty rating rows.
    EXPECT_TRUE(logic->txtMembership_LostFocus().Skipped);
    EXPECT_EQ(Count("MemberRating", "MemberId = 1"), 0);

    F().txtMembership = " M-77 ";
    ASSERT_TRUE(logic->txtMembership_LostFocus());
    EXPECT_EQ(Count("MemberRating", "MemberId = 1 and AssocId = 0 and AssocMemberNumber = 'M-77' and RatingNumber is null "
                                    "and RatingDesc is null"),
              1);
    EXPECT_EQ(Count("MemberRating", "MemberId = 1"), 1);

    // Several home rows (one per position) all take the number; other associations keep theirs.
    AddRating(2, 0, "Header", 3, "old");
    AddRating(2, 0, "Heeler", 4, "old");
    AddRating(2, 1, "Header", 5, "W-1");
    // The rating rows were added by SQL, so the member is shown afterwards to load "old" into the
    // box and give the handler a value to compare with.
    Show(2);
    ASSERT_EQ(F().txtMembership, "old");
    F().txtMembership = "N-5";
    ASSERT_TRUE(logic->txtMembership_LostFocus());
    EXPECT_EQ(Count("MemberRating", "MemberId = 2 and AssocId = 0 and AssocMemberNumber = 'N-5'"), 2);
    EXPECT_EQ(Count("MemberRating", "MemberId = 2 and AssocId = 1 and AssocMemberNumber = 'W-1'"), 1);
    // Still three rows: the existing ones were updated and none was added.
    EXPECT_EQ(Count("MemberRating", "MemberId = 2"), 3);
}

TEST_F(RecordEditsTest, TeamAndMailWriteTheChoiceWhenItChanged)
{
    ASSERT_EQ(F().cbxTeam.Data(), 7);
    F().cbxTeam.index = F().cbxTeam.FindData(0); // "None"
    ASSERT_TRUE(logic->cbxTeam_Click());
    EXPECT_EQ(Values::ToInt(Column("TeamId")), 0);
    // The marker differs from both the old team 7 and the new 0, so a repeated write of "None"
    // would show.
    SetBehind("TeamId", 99);
    EXPECT_TRUE(logic->cbxTeam_Click().Skipped);
    EXPECT_EQ(Values::ToInt(Column("TeamId")), 99);
    F().cbxTeam.index = F().cbxTeam.FindData(7);
    ASSERT_TRUE(logic->cbxTeam_Click());
    EXPECT_EQ(Values::ToInt(Column("TeamId")), 7);

    ASSERT_FALSE(F().optMailYes);
    ASSERT_TRUE(logic->optMailYes_Click());
    EXPECT_EQ(Values::ToInt(Column("ReceiveMail")), 1);
    SetBehind("ReceiveMail", 0);
    // The page already holds yes, so clicking it again must skip even though the table now says 0.
    // The click on No that follows is a change from the page's point of view and must go through.
    EXPECT_TRUE(logic->optMailYes_Click().Skipped);
    EXPECT_EQ(Values::ToInt(Column("ReceiveMail")), 0);
    ASSERT_TRUE(logic->optMailNo_Click());
    EXPECT_FALSE(F().optMailYes);
}

// A failed write must be neither Ok nor Skipped, and the page must keep its old value for
// comparison. If it took up the typed value despite the failure, the second call would see no
// change and the edit would be lost without notice.
TEST_F(RecordEditsTest, ARefusedWriteReportsFailureAndIsTriedAgainNextTime)
{
    ExpectSqlFailures();
    const struct {
        const char* name;
        const char* table;
        const char* event;
        // A function is used because the edits touch different kinds of fields: a text, a list
        // index and a flag.
        std::function<void(MemberFields&)> edit;
        Action action;
        // Has to match no row before the write and exactly one after it. The doubled apostrophe in
        // the name case is how SQL writes a single one inside a quoted text.
        QString check; // a condition on the table that holds only once written
    } cases[] = {
        {"city", "Members", "update", [](MemberFields& f) { f.txtCity = "Elko"; }, &frmContestantLogic::txtCity_LostFocus,
         "MemberId = 1 and City = 'Elko'"},
        {"name", "Members", "update", [](MemberFields& f) { f.txtLastName = "O'Brien"; }, &frmContestantLogic::txtLastName_LostFocus,
         "MemberId = 1 and LastName = 'O''Brien'"},
        {"grade", "Members", "update", [](MemberFields& f) { f.txtGrade = "5"; }, &frmContestantLogic::txtGrade_LostFocus,
         "MemberId = 1 and Grade = 5"},
        {"membership", "MemberRating", "insert", [](MemberFields& f) { f.txtMembership = "M-1"; },
         &frmContestantLogic::txtMembership_LostFocus, "MemberId = 1 and AssocId = 0"},
        {"team", "Members", "update", [](MemberFields& f) { f.cbxTeam.index = f.cbxTeam.FindData(0); },
         &frmContestantLogic::cbxTeam_Click, "MemberId = 1 and TeamId = 0"},
        {"mail", "Members", "update", [](MemberFields& f) { f.optMailYes = true; }, &frmContestantLogic::optMailYes_Click,
         "MemberId = 1 and ReceiveMail = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal is set for one table and one kind of write. Membership needs "insert"
        // because member 1 has no rating row yet, so its write adds one.
        RefuseWrites(c.table, c.event);
        c.edit(F());
        const ActionResult refused = ((*logic).*c.action)();
        EXPECT_FALSE(refused.Ok);
        EXPECT_FALSE(refused.Skipped);
        EXPECT_EQ(Count(c.table, c.check), 0);
        AllowWrites(c.table);
        // The shown record still holds the old value, so leaving the box again writes it.
        EXPECT_TRUE(((*logic).*c.action)().Ok);
        EXPECT_EQ(Count(c.table, c.check), 1);
    }
}

// The lists may change only once the table has taken the new name. Zed would have sorted last, so
// an early update would show in both the order and the selected index.
TEST_F(RecordEditsTest, ARefusedRenameLeavesTheListsAsTheyWere)
{
    ExpectSqlFailures();
    RefuseWrites("Members", "update");
    F().txtLastName = "Zed";
    EXPECT_FALSE(logic->txtLastName_LostFocus());
    EXPECT_EQ(MemberListName(1), "Adams, Ann");
    EXPECT_EQ(Texts(F().cbxName), (QStringList{"Adams, Ann", "Baker, Bob", "Carter, Cy"}));
    EXPECT_EQ(F().cbxName.index, 0);
}

} // namespace
