// The member page through the menu: choosing a member, and one edit on each inner tab.
#include "SetupPage.h"

#include "core/Module1.h"
#include "members/frmContestant.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using MemberPageTest = AppTest;

void Fill()
{
    for (const auto& [id, last, first, ssn] : {std::tuple{1, "Adams", "Amy", "123-45-6789"}, std::tuple{2, "Brown", "Bob", ""}})
        Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, SSN, City, Deactivated) values (?, ?, ?, ?, 'Reno', 0)"),
                         {id, QLatin1String(last), QLatin1String(first), QLatin1String(ssn)});
}

frmContestant* OpenMemberPage(frmFrame& f)
{
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdContestant")), Qt::LeftButton);
    return qobject_cast<frmContestant*>(f.PageArea->currentWidget());
}


} // namespace

TEST_F(MemberPageTest, OpensFromTheMenuAndShowsTheMemberChosen)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    auto* name = Find<QComboBox>(page, "cbxName");
    auto* last = Find<QLineEdit>(page, "txtLastName");
    auto* ssn = Find<QLineEdit>(page, "txtSSN");
    auto* tabs = Find<QTabWidget>(page, "vaTabPro1");
    ASSERT_TRUE(name && last && ssn && tabs);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Ratings && Divisions"));
    EXPECT_EQ(name->count(), 2);
    EXPECT_EQ(last->text(), QStringLiteral("Adams"));
    EXPECT_FALSE(ssn->text().contains(QStringLiteral("123"))) << "the number is masked while the box has no focus";
    EXPECT_TRUE(ssn->text().endsWith(QStringLiteral("6789")));

    name->setCurrentIndex(1);
    emit name->activated(1);
    EXPECT_EQ(last->text(), QStringLiteral("Brown"));
    EXPECT_EQ(Find<QLineEdit>(page, "txtCity")->text(), QStringLiteral("Reno"));
}

TEST_F(MemberPageTest, EditsOnTheRecordAndTheRatingsAndHorsesTabsAreWritten)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    f.show();
    auto* city = Find<QLineEdit>(page, "txtCity");
    auto* zip = Find<QLineEdit>(page, "txtZip");
    ASSERT_TRUE(city && zip);
    city->setFocus();
    QApplication::processEvents();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("Elko"));
    zip->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select City from Members where MemberId = 1")).Value(0).toString(), QStringLiteral("Elko"));

    auto* tabs = Find<QTabWidget>(page, "vaTabPro1");
    tabs->setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>(page, "cmdAddRow"), Qt::LeftButton);
    EXPECT_EQ(Find<Grid::Spread>(page, "grdRating")->Sheet().MaxRows(), 1);
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select count(*) from MemberRating where MemberId = 1 and AssocId = -1")).Value(0).toInt(), 1);

    tabs->setCurrentIndex(4);
    QTest::mouseClick(Find<QPushButton>(page, "cmdAddHorse"), Qt::LeftButton);
    EXPECT_EQ(Find<Grid::Spread>(page, "fpSpread1")->Sheet().Text(1, 1), QStringLiteral("New Horse"));
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select count(*) from Horses where MemberId = 1")).Value(0).toInt(), 1);
}
