/*
 * Checks clsData against the show database: walking a result with its own cursor, running a
 * statement with or without a result, and what each call gives when the statement fails. RecExec
 * takes its statement as an argument and must come first; RecNext then steps until RecEnd, and
 * RecFirst goes back to the start. Exec and ExecNoRS read the statement from the Sql member
 * instead, with values bound from Params. The last test swaps the Module1 globals for a second
 * database, so it resets them at its end.
 */
#include "core/DbError.h"
#include "core/clsData.h"
#include "platform/Ask.h"
#include "support/ShowDb.h"

using clsDataTest = ShowDbTest;

TEST_F(clsDataTest, WalksAResultWithRecFields)
{
    AddMember(QStringLiteral("Ann"), QStringLiteral("Lee"));
    AddMember(QStringLiteral("Bo"), QString());
    // Stores a real null whatever AddMember wrote, so the "2:" below proves that RecFields turns
    // null into empty text.
    Sql(QStringLiteral("update Members set LastName = null where MemberId = 2"));
    clsData d;
    d.RecExec(QStringLiteral("select MemberId, LastName from Members order by MemberId"));
    EXPECT_EQ(d.RecCount(), 2);
    QStringList seen;
    for (; !d.RecEnd(); d.RecNext()) seen << d.RecFields(0) + ':' + d.RecFields(1);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1:Lee"), QStringLiteral("2:")}));
    EXPECT_EQ(d.RecFields(0), QString()); // at EOF: empty text, no error
    d.RecNext();                          // at EOF: nothing happens
    EXPECT_TRUE(d.RecEnd());
    d.RecFirst();
    EXPECT_EQ(d.RecFields(1), QStringLiteral("Lee"));
}

TEST_F(clsDataTest, FailuresGiveTheFallbackNamedNewField)
{
    ExpectSqlFailures();
    clsData d;
    d.Sql = QStringLiteral("select * from nosuchtable");
    Recordset rs = d.Exec();
    EXPECT_EQ(rs.FieldName(0), QStringLiteral("NewField"));
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    d.ShowError = true;
    d.Exec();
    ASSERT_EQ(Ask::ShownLog().size(), 1);
    EXPECT_EQ(Ask::ShownLog()[0].title, QStringLiteral("Error"));
    EXPECT_FALSE(d.ExecNoRS());
    d.RecExec(QStringLiteral("select nothing from nowhere"));
    // After a failed RecExec the count is 1 while the cursor is already at the end, so loop on
    // RecEnd and not on the count.
    EXPECT_EQ(d.RecCount(), 1);
    EXPECT_TRUE(d.RecEnd());
    EXPECT_EQ(Ask::ShownLog().size(), 1); // neither ExecNoRS nor RecExec shows anything
}

TEST_F(clsDataTest, ExecNoRSReportsSuccessAndBindsValues)
{
    clsData d;
    d.Sql = QStringLiteral("insert into Events (EventName) values (?)");
    d.Params = {QStringLiteral("Team Roping")};
    EXPECT_TRUE(d.ExecNoRS());
    EXPECT_EQ(Scalar(QStringLiteral("select EventName from Events")).toString(), QStringLiteral("Team Roping"));
}

TEST_F(clsDataTest, ReadingBeforeTheFirstRecExecIsAnError)
{
    clsData d;
    EXPECT_THROW(d.RecEnd(), DbError);
    EXPECT_THROW(d.RecCount(), DbError);
    EXPECT_THROW(d.RecFields(0), DbError);
}

TEST_F(clsDataTest, KeepsTheConnectionItWasMadeWith)
{
    clsData before;
    const ServerLocation otherServer = TestDb::OnServer() ? TestDb::MakeServerDb() : ServerLocation();
    if (TestDb::OnServer()) {
        Module1::DbServer = otherServer;
    } else {
        MakeShowDbFile(Folder(), QStringLiteral("Other.db"));
        Module1::DbPath = Folder();
        Module1::DbName = QStringLiteral("Other.db");
    }
    ASSERT_TRUE(Module1::OpenDatabase());
    // Goes to the database opened just now: the object made earlier still counts 0 fees in the
    // first one, and the one made later counts 1.
    Sql(QStringLiteral("insert into Fees (FeeDesc) values ('other')"));
    before.RecExec(QStringLiteral("select count(*) from Fees"));
    EXPECT_EQ(before.RecFields(0), QStringLiteral("0"));
    clsData after;
    after.RecExec(QStringLiteral("select count(*) from Fees"));
    EXPECT_EQ(after.RecFields(0), QStringLiteral("1"));
    Module1::ResetGlobals();
    TestDb::DropServerDb(otherServer);
}
