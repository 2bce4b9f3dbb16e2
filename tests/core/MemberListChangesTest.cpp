// Two workstations on one database: what the other one writes reaches this one's member list when
// the list is next shown, without the list being read again.
#include "core/Connection.h"
#include "core/MemberChanges.h"
#include "core/MemberList.h"
#include "platform/SqlLog.h"
#include "platform/WriteTransaction.h"
#include "support/ShowDb.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

class MemberListChangesTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        ShowDbTest::SetUp();
        adams = AddMember(QStringLiteral("Al"), QStringLiteral("Adams"));
        baker = AddMember(QStringLiteral("Bea"), QStringLiteral("Baker"));
        carter = AddMember(QStringLiteral("Cy"), QStringLiteral("Carter"));
        Module1::MemberList = MemberListOps::Create();
        MemberListOps::Load(*Module1::MemberList, nullptr);
        QString error;
        other = TestDb::OnServer() ? Connection::OpenServer(Module1::DbServer, &error) : Connection::Open(DbFile(), false, &error);
        ASSERT_TRUE(other) << error.toStdString();
    }
    void TearDown() override
    {
        other.reset();
        Module1::MemberList.reset();
        ShowDbTest::TearDown();
    }

    // The other workstation's write, in its own write transaction on its own connection.
    void OtherWrites(const QString& sql, const QVariantList& params = {})
    {
        WriteTransaction tx(other->Db());
        ASSERT_TRUE(tx.Active()) << tx.Error().toStdString();
        QSqlQuery q(other->Db());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : params) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        ASSERT_TRUE(tx.Commit()) << tx.Error().toStdString();
    }

    // The list as "Last, First (City)" in its order.
    static QStringList Listed()
    {
        Recordset& list = *Module1::MemberList;
        QStringList out;
        for (list.MoveFirst(); !list.Eof(); list.MoveNext())
            out << list.Text(0) + QStringLiteral(", ") + list.Text(1) + QStringLiteral(" (") + list.Text(3) + ')';
        list.MoveFirst();
        return out;
    }

    // What a refresh did: whether the list changed, and the statements it ran.
    static std::pair<bool, qint64> Refresh()
    {
        const qint64 before = SqlLog::Statements();
        const bool changed = MemberListOps::TakeInChanges();
        return {changed, SqlLog::Statements() - before};
    }

    int adams = 0, baker = 0, carter = 0;
    std::shared_ptr<Connection> other;
};

TEST_F(MemberListChangesTest, TakesInWhatAnotherWorkstationAddedRenamedAndDeactivated)
{
    const QString stamp = MemberChanges::StampSet();
    OtherWrites(QStringLiteral("insert into Members (MemberId, LastName, FirstName, City, Deactivated) values (?, 'Abbott', 'Ann', 'Ocala', 0)"),
                {carter + 1});
    OtherWrites(QStringLiteral("update Members set LastName = 'Zane', City = 'Cody', %1 where MemberId = ?").arg(stamp), {adams});
    OtherWrites(QStringLiteral("update Members set Deactivated = 1, %1 where MemberId = ?").arg(stamp), {baker});
    // A write that bypasses the stamp is not read again: only the changed members are.
    OtherWrites(QStringLiteral("update Members set LastName = 'Unstamped' where MemberId = ?"), {carter});

    EXPECT_EQ(Refresh(), std::make_pair(true, qint64(2))); // the mark, then the changed rows
    EXPECT_EQ(Listed(), (QStringList{"Abbott, Ann (Ocala)", "Carter, Cy ()", "Zane, Al (Cody)"}));

    // Each later change is taken in once; the stamps keep growing.
    OtherWrites(QStringLiteral("update Members set FirstName = 'Annie', %1 where MemberId = ?").arg(stamp), {carter + 1});
    EXPECT_EQ(Refresh(), std::make_pair(true, qint64(2)));
    EXPECT_EQ(Listed(), (QStringList{"Abbott, Annie (Ocala)", "Carter, Cy ()", "Zane, Al (Cody)"}));
    EXPECT_EQ(Refresh(), std::make_pair(false, qint64(1)));
}

TEST_F(MemberListChangesTest, NothingChangedCostsOneSmallRead)
{
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Refresh(), std::make_pair(false, qint64(1))) << i;
    EXPECT_EQ(Listed().size(), 3);
    // A write of a column the list does not hold moves no mark.
    OtherWrites(QStringLiteral("update Members set Phone1 = '555' where MemberId = ?"), {adams});
    EXPECT_EQ(Refresh(), std::make_pair(false, qint64(1)));
}

TEST_F(MemberListChangesTest, ThisWorkstationsOwnChangesAreNotListedTwice)
{
    // As the quick-add dialog and the members page do: the row written, the list changed in place.
    const int added = carter + 1;
    Sql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, City, Deactivated) values (?, 'Dunn', 'Di', 'Reno', 0)"), {added});
    MemberListOps::AppendSorted(*Module1::MemberList, {{QStringLiteral("Dunn"), QStringLiteral("Di"), added}});
    Sql(QStringLiteral("update Members set Deactivated = 1, %1 where MemberId = ?").arg(MemberChanges::StampSet()), {adams});
    MemberListOps::Drop(*Module1::MemberList, adams);

    EXPECT_EQ(Refresh().first, true); // the city the quick add left empty
    EXPECT_EQ(Listed(), (QStringList{"Baker, Bea ()", "Carter, Cy ()", "Dunn, Di (Reno)"}));
    EXPECT_EQ(Refresh(), std::make_pair(false, qint64(1)));
}

TEST_F(MemberListChangesTest, AFileFromBeforeTheStampGetsItWhenOpened)
{
    Sql(QStringLiteral("drop index cv_members_stamp"));
    Sql(QStringLiteral("alter table Members drop column ChangeStamp"));
    ASSERT_TRUE(Module1::OpenDatabase());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members where ChangeStamp is null")).toInt(), 3);
    Module1::MemberList = MemberListOps::Create();
    MemberListOps::Load(*Module1::MemberList, nullptr);
    OtherWrites(QStringLiteral("update Members set LastName = 'Zane', %1 where MemberId = ?").arg(MemberChanges::StampSet()), {adams});
    EXPECT_EQ(Refresh(), std::make_pair(true, qint64(2)));
    EXPECT_EQ(Listed(), (QStringList{"Baker, Bea ()", "Carter, Cy ()", "Zane, Al ()"}));
}

TEST_F(MemberListChangesTest, AListNotReadFromTheDatabaseIsLeftAlone)
{
    OtherWrites(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (?, 'Abbott', 'Ann', 0)"), {carter + 1});
    Module1::MemberList = MemberListOps::Create();
    MemberListOps::Append(*Module1::MemberList, QStringLiteral("Only"), QStringLiteral("One"), 500);
    EXPECT_EQ(Refresh(), std::make_pair(false, qint64(0)));
    EXPECT_EQ(Listed(), QStringList{"Only, One ()"});
}

} // namespace
