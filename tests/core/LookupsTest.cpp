/*
 * Checks the lookups that turn ids into names, ratings, lock flags and the last show, along with
 * the Soundex coding and the saving of horses. The Soundex test needs no database. The others fill
 * a ShowDbTest database with a few rows, call Module1, and compare either the return value or the
 * variables it changes by reference. Several rows share an id on purpose, so a lookup that ignores
 * part of its key returns the wrong name. Misses are checked too: they give an empty text, zero or
 * false, or leave the caller's variables alone.
 */
#include "core/Lookups.h"

#include "platform/Clock.h"
#include "platform/Values.h"
#include "support/ShowDb.h"

namespace {

// The first character is kept in upper case, and up to three digits follow, padded with zeros.
// Robert gives R, then b=1, r=6, t=3. In Pfister the f is dropped because it shares a group with
// P, leaving s=2, t=3, r=6. A leading space counts as the first character, so the S after it is
// coded as 2. In Ashcraft the s and the c both count, which gives 2, 2, 6.
TEST(SoundexTest, CodesOfNames)
{
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"Robert", "R163"}, {"Rupert", "R163"}, {"Tymczak", "T522"}, {"Lee", "L000"}, {"O'Brien", "O165"},
        {"Bushkin", "B225"}, {"Pfister", "P236"}, {"", "0000"}, {" Smith", " 253"}, {"smith", "S530"},
        {"Ashcraft", "A226"}, // H separates the two S-group letters
    };
    for (const auto& c : cases)
        EXPECT_EQ(Module1::Soundex(QString::fromUtf8(c.name)).toStdString(), c.code) << c.name;
    EXPECT_EQ(Module1::SoundexCode(QStringLiteral("b")), QString()); // upper case only
    EXPECT_EQ(Module1::SoundexCode(QStringLiteral("Q")), QStringLiteral("2"));
}

class LookupsTest : public ShowDbTest {
protected:
    // Both animals have StockTypeId 1 but differ in StockType, so a search by requirement can tell
    // them apart while a search by type id cannot.
    void AddStock()
    {
        Sql(QStringLiteral("insert into Stock (StockId, StockName, StockType, StockTypeId) values (4, 'Widowmaker', 'Bulls', 1)"));
        Sql(QStringLiteral("insert into Stock (StockId, StockName, StockType, StockTypeId) values (5, 'Sunfish', 'Broncs', 1)"));
    }
};

TEST_F(LookupsTest, StockNameByRequirementAndType)
{
    AddStock();
    const int member = AddMember(QStringLiteral("Ann"), QStringLiteral("Rider"));
    // The horse has the same id as the bull Widowmaker, so the name returned shows which table was
    // searched.
    Sql(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName, Deactivated) values (4, ?, 'Dolly', 0)"), {member});
    // A requirement that matches a stock type exactly decides the search, so Broncs with id 5
    // finds Sunfish despite type id 7. Otherwise the type id decides: 0 looks in the member's
    // horses, 1 looks in Stock by id alone, and 2 finds nothing.
    const struct {
        const char* req;
        int stockId;
        int typeId;
        const char* name;
    } cases[] = {
        {"Bulls", 4, 0, "Widowmaker"},         // by requirement, whatever the type id
        {"Bulls", 5, 0, ""},                   // that id is a bronc
        {"Broncs", 5, 7, "Sunfish"},
        {"bulls", 4, 0, "Dolly"},              // the requirement's case counts: goes by type id 0
        {"Bull", 4, 1, "Widowmaker"},          // by id alone
        {"Contestant Horse", 4, 0, "Dolly"},
        {"ContestantHorse", 4, 2, ""},         // another type id queries nothing
        {"Bulls", 0, 1, ""},                   // stock id 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(Module1::GetStockName(QLatin1String(c.req), c.stockId, member, c.typeId).toStdString(), c.name)
            << c.req << " " << c.stockId << " " << c.typeId;
    EXPECT_EQ(Module1::GetStockName(QStringLiteral("None"), 4, member + 1, 0), QString()); // another member's horse
}

TEST_F(LookupsTest, MemberAndTeamNames)
{
    const int member = AddMember(QStringLiteral("Ann"), QStringLiteral("O'Rider"));
    // The variables start with marker texts, so a call that leaves them alone can be told from one
    // that clears them.
    QString last = QStringLiteral("keep"), first = QStringLiteral("these");
    // GetMemberName takes the last name before the first, the reverse of AddMember. An unknown
    // member must not overwrite either one.
    Module1::GetMemberName(last, first, member + 10);
    EXPECT_EQ(last, QStringLiteral("keep"));
    EXPECT_EQ(first, QStringLiteral("these"));
    Module1::GetMemberName(last, first, member);
    EXPECT_EQ(last, QStringLiteral("O'Rider"));
    EXPECT_EQ(first, QStringLiteral("Ann"));

    Sql(QStringLiteral("insert into Teams (TeamId, TeamName) values (3, 'Dust Devils')"));
    // Team 0 has no row in Teams, yet it has a name of its own; an unknown id such as 4 gives an
    // empty text instead.
    EXPECT_EQ(Module1::GetTeamName(0), QStringLiteral("None"));
    EXPECT_EQ(Module1::GetTeamName(3), QStringLiteral("Dust Devils"));
    EXPECT_EQ(Module1::GetTeamName(4), QString());
}

TEST_F(LookupsTest, RatingByPosition)
{
    const auto rate = [&](int member, int assoc, const QVariant& desc, double number) {
        Sql(QStringLiteral("insert into MemberRating (MemberId, AssocId, RatingDesc, RatingNumber) values (?, ?, ?, ?)"),
            {member, assoc, desc, number});
    };
    rate(1, 0, QVariant(QMetaType(QMetaType::QString)), 2.5); // Null: the rating without a position
    rate(1, 0, QStringLiteral("Header"), 4);
    rate(1, 0, QStringLiteral("None"), 7);
    rate(2, 0, QString(QLatin1String("")), 3);
    rate(3, 0, QStringLiteral("Unassigned"), 6);
    // NONE and UNASSIGNED in capitals ask for the rating without a position, which may be stored
    // as null, as empty text or as Unassigned. Member 1 has both a null row and a None row, so
    // NONE gives 2.5 while None gives 7. Other positions match in any case, and a missing rating
    // is 0.
    const struct {
        int member;
        const char* desc;
        double rating;
    } cases[] = {
        {1, "NONE", 2.5}, {1, "", 2.5}, {1, "UNASSIGNED", 2.5}, {1, "Header", 4}, {1, "header", 4},
        {1, "None", 7}, // mixed case is a position of that name
        {2, "NONE", 3}, {3, "", 6}, {1, "Heeler", 0}, {9, "NONE", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Module1::GetMemberRating(c.member, 0, QLatin1String(c.desc)), c.rating) << c.member << " " << c.desc;
    EXPECT_DOUBLE_EQ(Module1::GetMemberRating(1, 5, QStringLiteral("Header")), 0); // another association
}

TEST_F(LookupsTest, LastShowAndLocks)
{
    const qint64 show = AddShow();
    const int open = AddEvent(show), locked = AddEvent(show);
    // Only the second event is locked, so the lock must be looked up by event and not by show
    // alone. An event that does not exist counts as unlocked.
    Sql(QStringLiteral("update ShowEvents set EventLocked = 1 where RaceId = ? and EventId = ?"), {show, locked});
    EXPECT_FALSE(Module1::IsEventLocked(show, open));
    EXPECT_TRUE(Module1::IsEventLocked(show, locked));
    EXPECT_FALSE(Module1::IsEventLocked(show, 99));

    EXPECT_EQ(Module1::GetLastShow(), 0);
    Module1::SetLastShow(show);
    EXPECT_EQ(Module1::GetLastShow(), show);
    // Without a settings row the last show falls back to 0, although a show was stored just
    // before.
    Sql(QStringLiteral("delete from ShowConfig"));
    EXPECT_EQ(Module1::GetLastShow(), 0);
}

TEST_F(LookupsTest, SaveHorseAddsAndRenames)
{
    // The clock is fixed so that the CreateDate written by SaveHorse can be compared to the
    // second.
    Clock::Set(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    const int ann = AddMember(QStringLiteral("Ann"), QStringLiteral("Rider")), bob = AddMember(QStringLiteral("Bob"), QStringLiteral("Roper"));
    // The id goes in and out: 0 asks for a new horse, and the call stores the number it was given.
    // Numbers run per member, so Ann gets 1 and 2 while Bob also starts at 1.
    int id = 0;
    Module1::SaveHorse(QStringLiteral("Doc's Gold"), id, ann);
    EXPECT_EQ(id, 1);
    int bobs = 0;
    Module1::SaveHorse(QStringLiteral("Blue"), bobs, bob);
    EXPECT_EQ(bobs, 1);
    int second = 0;
    Module1::SaveHorse(QStringLiteral("Pepper"), second, ann);
    EXPECT_EQ(second, 2);

    // Ann and Bob both have a horse 1, so the update must match member and horse together. Bob's
    // Blue, read last below, shows that it did.
    Module1::SaveHorse(QStringLiteral("Doc's Silver"), id, ann); // renames Ann's horse 1 only
    Recordset rs = Sql(QStringLiteral("select MemberId, HorseId, HorseName, CreateDate, Deactivated from Horses order by MemberId, HorseId"));
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Text(2), QStringLiteral("Doc's Silver"));
    EXPECT_EQ(rs.Text(3), QStringLiteral("2026-03-07 14:05:09"));
    EXPECT_EQ(Values::ToInt(rs.Value(4)), 0);
    rs.MoveNext();
    EXPECT_EQ(rs.Text(2), QStringLiteral("Pepper"));
    rs.MoveNext();
    EXPECT_EQ(rs.Text(2), QStringLiteral("Blue"));

    // Member 0 owns no horses: the save adds no row and sets the caller's id from 5 back to 0.
    int none = 5;
    Module1::SaveHorse(QStringLiteral("Nobody's"), none, 0);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from Horses"))), 3);
    Clock::Set({});
}

} // namespace
