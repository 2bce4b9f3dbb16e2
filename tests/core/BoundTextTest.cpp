/*
 * Checks what becomes of a text on its way into the database as a bound value, when it holds
 * characters that cannot be stored as they are. Half of a surrogate pair is replaced by the
 * replacement character, and a NUL is taken out. Each text is written, read back and then looked
 * up in its typed form. The lookup finds its row because the value in a condition is changed in
 * the same way as the value that was stored.
 */
#include "support/ShowDb.h"

using BoundTextTest = ShowDbTest;

TEST_F(BoundTextTest, ALoneSurrogateIsStoredReplacedAndNothingElseChanges)
{
    const QChar high(0xD83D), low(0xDE00), bad(QChar::ReplacementCharacter);
    // The two halves make one character only in the order high, low. In the fourth case they stand
    // the other way round, so each counts as alone and the text gets two replacement characters.
    const struct { QString text, stored; } cases[] = {
        {QString("a") + high + "bc", QString("a") + bad + "bc"},
        {QString("a") + low + "bc", QString("a") + bad + "bc"},
        {QString("ab") + high, QString("ab") + bad},
        {QString(low) + high + "x", QString(bad) + bad + "x"},
        {QString("a") + high + low + "b", QString("a") + high + low + "b"}, // a whole pair stays
        {QStringLiteral("Zoë"), QStringLiteral("Zoë")},
    };
    for (const auto& c : cases) {
        Sql(QStringLiteral("delete from Fees"));
        Sql(QStringLiteral("insert into Fees (FeeDesc) values (?)"), {c.text});
        EXPECT_EQ(Scalar(QStringLiteral("select FeeDesc from Fees")).toString(), c.stored);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fees where FeeDesc = ?"), {c.text}).toInt(), 1); // found as typed
    }
}

TEST_F(BoundTextTest, NulCharactersAreTakenOutOfBoundTextsOnTheWayIn)
{
    const QChar nul(QChar::Null);
    // A text of nothing but NULs becomes empty. In the last case both rules apply: the NUL goes,
    // and the half pair that followed it is replaced, so four units become three.
    const struct { QString text, stored; } cases[] = {
        {QString("Ann") + nul + "Able", QStringLiteral("AnnAble")},
        {QString(nul) + nul + "x" + nul, QStringLiteral("x")},
        {QString(nul), QString()},
        {QString("a") + nul + QChar(0xD83D) + "b", QString("a") + QChar(QChar::ReplacementCharacter) + "b"},
    };
    const int member = AddMember(QStringLiteral("First"), QStringLiteral("Last"));
    for (const auto& c : cases) {
        // An insert, an update and a lookup of the text, with no SQL error on either engine.
        Sql(QStringLiteral("delete from Fees"));
        Sql(QStringLiteral("insert into Fees (FeeDesc) values (?)"), {c.text});
        EXPECT_EQ(Scalar(QStringLiteral("select FeeDesc from Fees")).toString(), c.stored);
        Sql(QStringLiteral("update Members set LastName = ? where MemberId = ?"), {c.text, member});
        EXPECT_EQ(Scalar(QStringLiteral("select LastName from Members where MemberId = ?"), {member}).toString(), c.stored);
        // For the text that ends up empty this also shows that no NULL was stored, since a NULL
        // would not match an equals sign. The comparison above could not tell, as Qt counts a null
        // string and an empty one as equal.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members where LastName = ?"), {c.text}).toInt(), 1);
    }
}
