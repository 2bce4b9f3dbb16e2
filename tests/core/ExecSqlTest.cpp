/*
 * Checks what callers of Module1::ExecSql and ExecInsert get back, above all that a failed
 * statement still gives a usable result and throws nothing. Statements meant to work go through
 * the helpers Sql and Scalar, while those meant to fail call Module1 directly. A failure is noted
 * in SqlLog, and with ShowSqlErrors set it is also shown to the user. The fixture supplies an open
 * show database; one test does without it to see what happens when there is no connection.
 */
#include "core/Module1.h"
#include "platform/SqlLog.h"
#include "platform/Ask.h"
#include "support/ShowDb.h"

using ExecSqlTest = ShowDbTest;

TEST_F(ExecSqlTest, FailingSelectGivesTheFallback)
{
    ExpectSqlFailures();
    Recordset rs = Module1::ExecSql(QStringLiteral("select nosuchcolumn from nosuchtable"));
    ASSERT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.FieldName(0), QStringLiteral("Foobar"));
    EXPECT_EQ(rs.FieldName(1), QStringLiteral("CustId"));
    // The fallback has one row but already stands at its end, so a loop that runs until Eof does
    // nothing. Code that calls MoveFirst and reads a field gets the text Err. The lookup of custid
    // also shows that field names ignore case.
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_EQ(rs.Text(QStringLiteral("custid")), QStringLiteral("Err"));
    EXPECT_EQ(SqlLog::Entries().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(ExecSqlTest, ShowSqlErrorsShowsTheErrorUnderTitleError)
{
    ExpectSqlFailures();
    Module1::ShowSqlErrors = true;
    Module1::ExecSql(QStringLiteral("update nosuchtable set x = 1"));
    ASSERT_EQ(Ask::ShownLog().size(), 1);
    EXPECT_EQ(Ask::ShownLog()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(Ask::ShownLog()[0].text.contains(QStringLiteral("nosuchtable"))) << Ask::ShownLog()[0].text.toStdString();
}

TEST_F(ExecSqlTest, StatementsWithoutRowsGiveAnEmptyResult)
{
    Recordset rs = Sql(QStringLiteral("insert into Fees (FeeDesc) values (?)"), {QStringLiteral("Office")});
    EXPECT_TRUE(rs.Eof());
    // Eof and Bof are both true for an empty result. In the fallback Bof is false, which tells a
    // failure from a search without hits.
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.FieldCount(), 0);
    Recordset none = Sql(QStringLiteral("select FeeDesc from Fees where FeeDesc = ?"), {QStringLiteral("Stall")});
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Bof());
    EXPECT_EQ(none.RecordCount(), 0);
}

TEST_F(ExecSqlTest, TextsGoInAndComeBackUnchanged)
{
    // The values are bound and not pasted into the statement, so quotes and the DELETE in the
    // second text are plain data. The last text adds length and a letter outside ASCII.
    const QString texts[] = {QStringLiteral("O'Brien"), QStringLiteral("x'); DELETE FROM Members; --"),
                             QStringLiteral("\"quoted\" and \\back"), QString(300, QChar(0x00e9))};
    AddMember(QStringLiteral("Keep"), QStringLiteral("Me"));
    int id = 100;
    for (const QString& t : texts) {
        Sql(QStringLiteral("insert into Members (MemberId, FirstName, LastName) values (?, ?, ?)"), {++id, t, t});
        EXPECT_EQ(Scalar(QStringLiteral("select LastName from Members where MemberId = ?"), {id}).toString(), t);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members where FirstName = ?"), {t}).toInt(), 1);
    }
    // Four texts and the member added first make 5. If the DELETE had run, fewer would be left.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members")).toInt(), 5);
}

TEST_F(ExecSqlTest, BooleansAndDatesBindInTheirStoredForms)
{
    const qint64 show = AddShow();
    Sql(QStringLiteral("update Shows set AssocShow = ? where RaceId = ?"), {true, show});
    EXPECT_EQ(Scalar(QStringLiteral("select AssocShow from Shows where RaceId = ?"), {show}).toInt(), 1);
    const int event = AddEvent(show);
    // The date is stored as text with a blank between day and time, and in this form text order is
    // also time order.
    Sql(QStringLiteral("update ShowEvents set EventDate = ? where RaceId = ? and EventId = ?"),
        {QDateTime(QDate(2026, 5, 1), QTime(9, 30, 0)), show, event});
    EXPECT_EQ(Scalar(QStringLiteral("select EventDate from ShowEvents where RaceId = ?"), {show}).toString(),
              QStringLiteral("2026-05-01 09:30:00"));
    // Text compares without regard to case, as the show office expects.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Shows where RaceName = ?"), {QStringLiteral("SPRING show")}).toInt(), 1);
}

TEST(ExecSqlNoDatabase, WithoutAConnectionEveryStatementGivesTheFallback)
{
    Module1::ResetGlobals();
    // The statement is valid, so the missing connection is the only possible cause of the
    // fallback.
    Recordset rs = Module1::ExecSql(QStringLiteral("select 1"));
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs.Eof());
    // This test has no fixture to tidy up after it, so it empties the shared log itself.
    SqlLog::Clear();
}

TEST_F(ExecSqlTest, TheCheckAddsWhatTheProgramUsesBeyondTheLayout)
{
    Sql(QStringLiteral("insert into Stock (StockId, StockName, StockType, StockActive, CreateDate, StockCtrId, StockTypeId) "
                       "values (?, ?, ?, 'Yes', ?, ?, 1)"),
        {1, QStringLiteral("Red Rocket"), QStringLiteral("Bulls"), QStringLiteral("2026-12-15 10:00:00"), QStringLiteral("B-17")});
    EXPECT_EQ(Scalar(QStringLiteral("select StockName from Stock where StockId = ?"), {1}).toString(), QStringLiteral("Red Rocket"));
    // Naming the column is the test: the statement fails if backupentrynumber is missing, even
    // when the table has no rows.
    Sql(QStringLiteral("update EventDraw set backupentrynumber = EntryNumber"));
    // The two engines list their indexes in different places. The alias gives the column the same
    // name on both, so the Find below works for either.
    Recordset ix = Sql(TestDb::OnServer()
                           ? QStringLiteral("select indexname as name from pg_indexes where schemaname = current_schema() "
                                            "and indexname like 'cv_%' order by indexname")
                           : QStringLiteral("select name from sqlite_master where type = 'index' and name like 'cv_%' order by name"));
    EXPECT_GE(ix.RecordCount(), 10);
    EXPECT_TRUE(ix.Find(QStringLiteral("name = 'cv_eventdraw_event'")));
}

TEST_F(ExecSqlTest, AnInsertGivesBackItsOwnCounterIdEvenWhenNamesRepeat)
{
    const qint64 first = AddShow(QStringLiteral("Twin"));
    const qint64 second = AddShow(QStringLiteral("Twin"));
    // A search by name could return the first Twin, so the id has to come from the insert itself.
    EXPECT_EQ(second, first + 1);
    Sql(QStringLiteral("delete from Shows where RaceId = ?"), {second});
    // The highest id left is first, so counting on from the rows present would give the deleted id
    // again. With ids 1 and 2 and 2 deleted, the next one is 3.
    EXPECT_EQ(AddShow(QStringLiteral("Twin")), second + 1); // the counter never hands an id out twice
    ExpectSqlFailures();
    // A failed insert gives 0, so callers can tell it from a real id.
    EXPECT_EQ(Module1::ExecInsert(QStringLiteral("insert into NoSuchTable (x) values (?)"), {1}), 0);
}
