#include "AssocService.h"
#include "association/Secrets.h"
#include "association/frmAssoc.h"
#include "platform/Ask.h"
#include "platform/Mail.h"
#include "platform/Settings.h"
#include "support/OnView.h"
#include "support/ShowDb.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class frmAssocTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        ShowDbTest::SetUp();
        Settings::Save(QStringLiteral("Association"), QStringLiteral("Scheme"), QStringLiteral("http"));
        Secrets::Save(Secrets::OnlineEntryLogin, QString());
    }
};

TEST_F(frmAssocTest, OpensOnTheMemberDownloadWithEveryControlInReach)
{
    frmAssoc page;
    page.resize(1100, 720);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.vaTabPro1->tabText(page.vaTabPro1->currentIndex()), QStringLiteral("Download Members && Ratings"));
    for (int t = 0; t < page.vaTabPro1->count(); ++t) {
        page.vaTabPro1->setCurrentIndex(t);
        QApplication::processEvents();
        EXPECT_EQ(OnView::CoveredControls(&page).join(QLatin1Char('\n')).toStdString(), "") << t;
    }
    EXPECT_EQ(page.txtName->text(), QStringLiteral("None"));
    EXPECT_EQ(page.txtProdPass->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(page.cmdGet->isEnabled());
}

TEST_F(frmAssocTest, LeavingABoxSavesItAndLogonFillsTheShow)
{
    AssocService service;
    service.Replies[QStringLiteral("txGetShow")] =
        QStringLiteral("<NewDataSet><Table><N>3</N><S>Spring Show</S><A>1</A><I>9</I></Table></NewDataSet>");
    frmAssoc page;
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.vaTabPro1->setCurrentIndex(0);

    page.txtAssocUrl->setFocus();
    QTest::keyClick(page.txtAssocUrl, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(page.txtAssocUrl, service.Site() + QStringLiteral(" "));
    page.txtName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Scalar(QStringLiteral("select AssocUrl from Association")).toString(), service.Site());

    page.vaTabPro1->setCurrentIndex(3);
    QTest::mouseClick(page.cmdLogon, Qt::LeftButton);
    EXPECT_EQ(page.lblOnlineEntryConnect->text(), QStringLiteral("Connected."));
    EXPECT_EQ(page.lblShowName->text(), QStringLiteral("Spring Show"));
    EXPECT_EQ(page.lblEntryCnt->text(), QStringLiteral("3"));
    EXPECT_TRUE(page.cmdGet->isEnabled());
    EXPECT_TRUE(page.vaTabPro1->isEnabled());
}

} // namespace

namespace {

TEST_F(frmAssocTest, ExportWithoutAProducerIdSaysSoAndMailWithoutARecipientDoesNothing)
{
    AddShow(QStringLiteral("Spring Show"));
    Ask::SetScripted(true);
    frmAssoc page;
    page.show();
    page.vaTabPro1->setCurrentIndex(1);
    EXPECT_EQ(page.cbxShow->currentText(), QStringLiteral("Spring Show"));
    EXPECT_TRUE(page.OptWeb->isChecked());
    QTest::mouseClick(page.cmdExportShow, Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{QStringLiteral("There is no producer ID")});
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Shows where AssocUploadDate is not null")).toInt(), 0);

    Ask::ClearScript();
    page.txtRecip->clear();
    QTest::mouseClick(page.cmdMail, Qt::LeftButton);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    EXPECT_TRUE(Mail::Sent().isEmpty());
}

} // namespace
