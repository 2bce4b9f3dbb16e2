/*
 * Checks how a member's ratings are loaded and looked up. GetMember fills the list from the
 * MemberRating rows, and GetRating then searches that list by association and position, so the
 * order in which rows are inserted decides the results. GetMemberRating on a single
 * clsMemberRating follows another rule: the last matching row wins.
 */
#include "ModelDb.h"
#include "model/clsMember.h"

using MemberTest = ModelDbTest;

TEST_F(MemberTest, GetMemberBuildsTheRatingListInRowOrder)
{
    const int m = AddMember(QStringLiteral("Bo"), QStringLiteral("Hart"));
    AddRating(m, 2, QStringLiteral("Unassigned"), 3.5, QStringLiteral("A-17"));
    AddRating(m, 2, QStringLiteral("Header"), 4.0);
    AddRating(m, 5, QVariant(), 2.0);

    clsMember member;
    // An unloaded member still answers: the rating is 0.0 and slot 0 is a blank that can be read
    // through its pointer.
    EXPECT_EQ(member.GetRating(2, QStringLiteral("Header")), 0.0); // before GetMember
    EXPECT_EQ(member.MemberRating(0)->AssocId, 0);
    member.MemberId = m;
    member.GetMember();
    EXPECT_EQ(member.LastName, QStringLiteral("Hart"));
    EXPECT_EQ(member.MemberRating(0)->AssocMemberNumber(), QStringLiteral("A-17"));
    EXPECT_EQ(member.MemberRating(1)->MemberRating(), 4.0);
    EXPECT_EQ(member.MemberRating(2)->RatingDesc, QString()); // a Null position reads as empty
    EXPECT_EQ(member.MemberRating(3)->MemberRating(), 0.0);   // outside the list
    EXPECT_EQ(member.MemberRating(-1)->AssocId, 0);

    struct Case {
        int assoc;
        const char* position;
        double rating;
    } cases[] = {
        {2, "Header", 3.5}, // the any-position row comes first
        {2, "header", 3.5}, // case differs: still the any-position row
        {5, "Heeler", 2.0}, // an empty position holds for any
        {9, "Header", 0.0}, // unknown association
    };
    // The first row that fits wins: for association 2 the Unassigned row with 3.5 is met before
    // the Header row with 4.0, even when Header is asked for.
    for (const Case& c : cases) EXPECT_EQ(member.GetRating(c.assoc, QString::fromLatin1(c.position)), c.rating) << c.position;
}

TEST_F(MemberTest, APositionRowReadFirstWinsAndCaseMatters)
{
    const int m = AddMember(QStringLiteral("Cy"), QStringLiteral("Dale"));
    AddRating(m, 2, QStringLiteral("Header"), 4.0);
    AddRating(m, 2, QStringLiteral("Unassigned"), 3.5);
    AddRating(m, 4, QStringLiteral("Heeler"), 6.0);
    clsMember member;
    member.MemberId = m;
    member.LastName = QStringLiteral("kept");
    member.GetMember();
    // With the Header row first, an exact match gives 4.0. HEADER does not match it and falls
    // through to the Unassigned row, 3.5. Association 4 has no such row, so heeler gets 0.0.
    EXPECT_EQ(member.GetRating(2, QStringLiteral("Header")), 4.0);
    EXPECT_EQ(member.GetRating(2, QStringLiteral("HEADER")), 3.5);
    EXPECT_EQ(member.GetRating(4, QStringLiteral("heeler")), 0.0);

    clsMember nobody; // no Members row: names stay, list of one blank slot
    nobody.MemberId = 999;
    nobody.LastName = QStringLiteral("kept");
    nobody.GetMember();
    EXPECT_EQ(nobody.LastName, QStringLiteral("kept"));
    EXPECT_EQ(nobody.MemberRating(0)->AssocId, 0);
    EXPECT_EQ(nobody.GetRating(2, QString()), 0.0);
}

TEST_F(MemberTest, AnAnyPositionRatingTakesTheLastMatchingRow)
{
    // Neither row names a position, and the AssocId and member are the same, so only the row order
    // separates 1.0 from 2.0.
    const int m = AddMember(QStringLiteral("Di"), QStringLiteral("Eve"));
    AddRating(m, 3, QVariant(), 1.0);
    AddRating(m, 3, QString(), 2.0);
    clsMemberRating r;
    r.setMemberId(m);
    r.AssocId = 3;
    r.GetMemberRating();
    EXPECT_EQ(r.MemberRating(), 2.0);
}
