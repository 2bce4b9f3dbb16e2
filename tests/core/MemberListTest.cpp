/*
 * Checks how the shared member list is built, ordered, searched and edited. Rows go into the
 * Members table first; the splash page or MemberListOps::Load then reads the active ones into a
 * Recordset, and the tests walk that list or read the captions drawn on the progress bar. The list
 * has a current row which loops and searches move, so a test must place it before it searches.
 * Edits made through MemberListOps or the Recordset change the list alone, not the table behind
 * it.
 */
#include "core/CoolPgBar.h"
#include "core/MemberList.h"
#include "core/frmSplash.h"
#include "support/ShowDb.h"

#include <QSignalSpy>

namespace {

class MemberListTest : public ShowDbTest {
protected:
    void TearDown() override
    {
        // The list is a global that would outlive the test, so it is released here, before the
        // base class takes down the database.
        Module1::MemberList.reset();
        ShowDbTest::TearDown();
    }

    void AddMembers(int active, int deactivated)
    {
        for (int i = 0; i < active + deactivated; ++i) {
            // The number is padded to three digits, so member 7 becomes Last007 and the order by
            // name is also the order of creation. The deactivated members come last.
            const int id = AddMember(QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i, 3, 10, QLatin1Char('0')));
            if (i >= active) Sql(QStringLiteral("update Members set Deactivated = 1 where MemberId = ?"), {id});
        }
    }

    // The captions the splash page's bar draws while it builds the list.
    QStringList SplashCaptions(frmSplash& splash)
    {
        // The spy must be attached before Form_Load, because the bar is drawn while that call
        // runs. The first argument of each signal is the caption.
        QSignalSpy drawn(splash.CoolPgBar1, &CoolPgBar::Drawn);
        splash.Form_Load();
        QStringList out;
        for (const auto& args : drawn) out << args[0].toString();
        return out;
    }
};

TEST_F(MemberListTest, SplashCountsTheMembers)
{
    // The running captions count all 28 rows, but only the 25 active ones are loaded. The bar's
    // maximum therefore has to come down to 25 for it to end at 100 percent.
    AddMembers(25, 3);
    frmSplash splash;
    EXPECT_EQ(SplashCaptions(splash), (QStringList{QStringLiteral("Loading...Members 10 of 28"),
                                                   QStringLiteral("Loading...Members 20 of 28"),
                                                   QStringLiteral("25 Members loaded.")}));
    EXPECT_EQ(splash.CoolPgBar1->Max(), 25);
    EXPECT_EQ(splash.CoolPgBar1->ShownPercent(), 100);
    ASSERT_TRUE(Module1::MemberList);
    EXPECT_EQ(Module1::MemberList->RecordCount(), 25);
}

TEST_F(MemberListTest, SmallListsEndWithAFullBar)
{
    // Captions appear at every tenth row, so neither of these lists reaches one and only the
    // closing caption is drawn. With 0 active members the bar must still end full.
    const struct {
        int active, deactivated;
        const char* last;
    } cases[] = {{9, 0, "9 Members loaded."}, {0, 2, "0 Members loaded."}};
    for (const auto& c : cases) {
        // The second case uses the same database, so the nine members of the first have to go
        // before it counts its own.
        Sql(QStringLiteral("delete from Members"));
        AddMembers(c.active, c.deactivated);
        frmSplash splash;
        EXPECT_EQ(SplashCaptions(splash), QStringList{QLatin1String(c.last)}) << c.last; // 9: the step after row 9 overshoots
        EXPECT_FALSE(splash.CoolPgBar1->IsCleared());
        EXPECT_EQ(splash.CoolPgBar1->ShownPercent(), 100);
        EXPECT_EQ(Module1::MemberList->RecordCount(), c.active);
    }
}

// Baker and baker are equal when case is ignored, so the first name puts Amy before Zed. Zed was
// added first, so the order of creation would give a different result.
TEST_F(MemberListTest, ListHoldsActiveMembersByName)
{
    const int b = AddMember(QStringLiteral("Zed"), QStringLiteral("baker"));
    const int a = AddMember(QStringLiteral("Amy"), QStringLiteral("Baker"));
    const int c = AddMember(QStringLiteral("Al"), QStringLiteral("Adams"));
    const int gone = AddMember(QStringLiteral("Gone"), QStringLiteral("Aaron"));
    Sql(QStringLiteral("update Members set Deactivated = 1 where MemberId = ?"), {gone});
    Sql(QStringLiteral("update Members set City = 'Ocala', State = 'FL', Notes = ? where MemberId = ?"),
        {QString(150, QLatin1Char('n')), a});

    frmSplash splash;
    splash.Form_Load();
    Recordset& list = *Module1::MemberList;
    QList<int> ids;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext()) ids << list.Value(QStringLiteral("MemberId")).toInt();
    EXPECT_EQ(ids, (QList<int>{c, a, b}));
    // The loop above leaves the list past its last row, and FindMember only searches forward, so
    // it has to go back to the start first.
    list.MoveFirst();
    ASSERT_TRUE(MemberListOps::FindMember(list, a));
    EXPECT_EQ(list.Text(QStringLiteral("City")), QStringLiteral("Ocala"));
    EXPECT_EQ(list.Text(QStringLiteral("State")), QStringLiteral("FL"));
    // The list keeps only the first part of long notes: 150 characters are stored and 100 come
    // back.
    EXPECT_EQ(list.Text(QStringLiteral("Notes")).size(), 100);
}

TEST_F(MemberListTest, ListOrderIsTheDatabasesNameOrder)
{
    SKIP_ON_SERVER("the list keeps the show file's NOCASE order; the server's citext also folds accented letters and puts NULL last");
    // Names whose order differs between a plain, a case-folding and a UTF-16 comparison: the list
    // must agree with the database's own NOCASE order by last name, first name and id.
    const char16_t* names[][2] = {
        {u"smith", u"ann"}, {u"Smith", u"Ann"}, {u"SMITH", u"bob"}, {u"Smith", u""}, {u"Smit", u"Zed"}, {u"Smith_", u"a"},
        {u"Smitha", u"a"}, {u"smith[", u"a"}, {u"\u00c9mile", u"x"}, {u"\u00e9mile", u"x"}, {u"Emile", u"x"}, {u"emile", u"X"},
        {u"\uff3fwide", u"x"}, {u"\U0001f40eHorse", u"x"}, {u"", u"empty"}, {u"Zorro", u"\u00e0"}, {u"Zorro", u"b"},
    };
    // Ids count down from 100, so reading the table by id gives the reverse of the order written
    // here and cannot pass for sorted output by chance.
    int id = 100;
    for (const auto& n : names)
        Sql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (?, ?, ?)"),
            {id--, QString::fromUtf16(n[0]), QString::fromUtf16(n[1])});
    // Alike in both names: the lower id first, whatever the table's order.
    Sql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (60, 'Tie', 'Same'), (50, 'TIE', 'same')"));
    // A missing last name and a missing first name each get a row, next to the real name Null, so
    // null must not be treated as that text.
    Sql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (70, NULL, 'Null'), (71, 'Null', NULL)"));

    // The expected order is not written out but asked of the database, whose own comparison is the
    // rule. The count is checked first, since Load returns the number of rows it took in.
    const auto expectTheDatabasesOrder = [&](int count, int firstId) {
        auto list = MemberListOps::Create();
        ASSERT_EQ(MemberListOps::Load(*list, nullptr), count);
        QList<int> listed;
        for (list->MoveFirst(); !list->Eof(); list->MoveNext()) listed << list->Value(QStringLiteral("MemberId")).toInt();
        QList<int> expected;
        Recordset rs = Sql(QStringLiteral("select MemberId from Members order by LastName, FirstName, MemberId"));
        for (; !rs.Eof(); rs.MoveNext()) expected << rs.Value(0).toInt();
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(listed.value(0), firstId); // no last name at all stands before an empty one
    };
    // The 17 names, the 2 that tie and the 2 with a null make 21 rows. Row 70 has no last name, so
    // it stands first.
    expectTheDatabasesOrder(21, 70);
    // A list large enough to be sorted in parts: 3,000 more of each, the later ones with lower ids.
    Sql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) "
                       "select (3001 - x) * 1000 + MemberId, LastName, FirstName from Members, "
                       "(with recursive c(x) as (select 1 union all select x + 1 from c where x < 3000) select x from c)"));
    // The copies add between 1,000 and 3,000,000 to the original ids, which are all below 1,000,
    // so no two collide. That gives 21 * 3001 = 63,021 rows. The lowest copy of row 70 is 1070, so
    // 70 still wins the tie on id.
    expectTheDatabasesOrder(21 * 3001, 70);
}

TEST_F(MemberListTest, ScreensKeepTheListInStep)
{
    AddMember(QStringLiteral("Bea"), QStringLiteral("Carter"));
    const int adams = AddMember(QStringLiteral("Al"), QStringLiteral("Adams"));
    frmSplash splash;
    splash.Form_Load();
    Recordset& list = *Module1::MemberList;
    // Reads whatever list is current: building again replaces the object.
    const auto lastNames = [] {
        Recordset& now = *Module1::MemberList;
        QStringList out;
        for (now.MoveFirst(); !now.Eof(); now.MoveNext()) out << now.Text(QStringLiteral("LastName"));
        return out;
    };

    // The new member goes into the list only and becomes its current row, which is why the next
    // line can read its city directly.
    MemberListOps::Append(list, QStringLiteral("New"), QStringLiteral("New"), 77);
    EXPECT_EQ(list.Text(QStringLiteral("City")), QString());
    EXPECT_EQ(lastNames(), (QStringList{"Adams", "Carter", "New"}));

    // Renamed in place: the list is not re-sorted.
    list.MoveFirst();
    ASSERT_TRUE(MemberListOps::FindMember(list, 77));
    list.SetValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
    list.Update();
    EXPECT_EQ(lastNames(), (QStringList{"Adams", "Carter", "Abbott"}));
    MemberListOps::SortByName(list);
    EXPECT_EQ(lastNames(), (QStringList{"Abbott", "Adams", "Carter"}));
    MemberListOps::ClearSort(list); // load order again, appended rows last
    EXPECT_EQ(lastNames(), (QStringList{"Adams", "Carter", "Abbott"}));

    // A search runs forward from the current row and ends past the last row.
    list.MoveLast();
    EXPECT_FALSE(MemberListOps::FindMember(list, adams));
    EXPECT_TRUE(list.Eof());
    // Setting an empty filter brings the list back from past its end to the first row, position 0,
    // so the same search now succeeds.
    list.SetFilter(QString());
    EXPECT_EQ(list.AbsolutePosition(), 0);
    ASSERT_TRUE(MemberListOps::FindMember(list, adams));
    list.Delete();
    EXPECT_EQ(lastNames(), (QStringList{"Carter", "Abbott"}));

    // Building again replaces the list.
    splash.LoadMembers();
    // None of the edits above reached the table, so the deleted Adams is back and the appended
    // member 77 is gone.
    EXPECT_EQ(lastNames(), (QStringList{"Adams", "Carter"}));
}

TEST_F(MemberListTest, FailedQueryLeavesAnEmptyList)
{
    ExpectSqlFailures();
    // Renaming the table makes the member query fail while the connection stays usable. The splash
    // page must still leave a list that exists but is empty, since the check below dereferences
    // it.
    Sql(QStringLiteral("alter table Members rename to MembersGone"));
    frmSplash splash;
    EXPECT_EQ(SplashCaptions(splash), QStringList{QStringLiteral("0 Members loaded.")});
    EXPECT_EQ(splash.CoolPgBar1->Max(), 1); // the fallback's count
    EXPECT_EQ(Module1::MemberList->RecordCount(), 0);
}

} // namespace
