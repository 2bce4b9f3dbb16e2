#include "core/Module1.h"
#include "platform/SqlLog.h"
#include "platform/Ui.h"
#include "support/ShowDb.h"

using ExecSqlTest = ShowDbTest;

TEST_F(ExecSqlTest, FailingSelectGivesTheFallback)
{
    ExpectSqlFailures();
    Recordset rs = Module1::ExecSql(QStringLiteral("select nosuchcolumn from nosuchtable"));
    ASSERT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.FieldName(0), QStringLiteral("Foobar"));
    EXPECT_EQ(rs.FieldName(1), QStringLiteral("CustId"));
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_EQ(rs.Text(QStringLiteral("custid")), QStringLiteral("Err"));
    EXPECT_EQ(SqlLog::Entries().size(), 1);
    EXPECT_TRUE(Ui::ShownMessages().isEmpty());
}
