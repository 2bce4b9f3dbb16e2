/*
 * Drives the association page through its widgets and signals and checks what the labels, grids
 * and database tables hold afterwards. Web replies come from a scripted AssocService, which a test
 * sets up before the page asks for anything. A dialog is answered by a callback queued with
 * Ask::PushDialog before the event that opens it, because the page's handler doesn't return until
 * the dialog is done. The load tests start from rows seeded as if a show had been downloaded, so
 * they need no service. In them the steps build on each other: a show is chosen, then loaded, then
 * the member it added is merged.
 */
#include "AssocService.h"
#include "OnlineEntries.h"
#include "association/ExportFile.h"
#include "association/Secrets.h"
#include "association/dlgEntry.h"
#include "association/dlgMergeMember.h"
#include "association/frmAssoc.h"
#include "platform/Ask.h"
#include "platform/Mail.h"
#include "platform/Settings.h"
#include "platform/grid/Spread.h"
#include "support/ActiveWindow.h"
#include "support/GridTyping.h"
#include "support/MailDesktop.h"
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
    // The base set-up runs first, then the scheme and the online entry login are saved, so a test
    // starts from these two values whatever an earlier one left behind.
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
    // Whether controls overlap depends on the window's size, so the size is fixed to make the
    // covered-controls check repeatable.
    page.resize(1100, 720);
    page.show();
    // Widgets have their final geometry only once the window is exposed. Without it the checks
    // below would measure an unfinished layout, hence the assertion.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The doubled ampersand is Qt's way to write a literal one in a tab label. tabText returns the
    // label as it was set, so both stay.
    EXPECT_EQ(page.vaTabPro1->tabText(page.vaTabPro1->currentIndex()), QStringLiteral("Download Members && Ratings"));
    // A tab's contents are laid out when it becomes current, so the events are processed before
    // measuring. The names of the covered controls are joined and compared with an empty text,
    // which makes a failure list them along with the tab's index.
    for (int t = 0; t < page.vaTabPro1->count(); ++t) {
        page.vaTabPro1->setCurrentIndex(t);
        QApplication::processEvents();
        EXPECT_EQ(OnView::CoveredControls(&page).join(QLatin1Char('\n')).toStdString(), "") << t;
    }
    EXPECT_EQ(page.txtName->text(), QStringLiteral("None"));
    EXPECT_EQ(page.txtProdPass->echoMode(), QLineEdit::Password);
    // Nothing can be fetched before a logon; the next test sees this button become enabled by one.
    EXPECT_FALSE(page.cmdGet->isEnabled());
}

TEST_F(frmAssocTest, LeavingABoxSavesItAndLogonFillsTheShow)
{
    AssocService service;
    // Replies are looked up by operation name. The 3 and the show name in this one are expected
    // back in lblEntryCnt and lblShowName.
    service.Replies[QStringLiteral("txGetShow")] =
        QStringLiteral("<NewDataSet><Table><N>3</N><S>Spring Show</S><A>1</A><I>9</I></Table></NewDataSet>");
    frmAssoc page;
    // Qt hands out keyboard focus only within an active window. If the page were merely shown,
    // leaving the box might never be noticed and nothing would be saved.
    ASSERT_TRUE(ActiveWindow::Show(page));
    page.vaTabPro1->setCurrentIndex(0);

    page.txtAssocUrl->setFocus();
    // Selecting the old text first lets the typed address replace it. The space typed after the
    // address must not reach the table: the stored value is compared with the bare address.
    QTest::keyClick(page.txtAssocUrl, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(page.txtAssocUrl, service.Site() + QStringLiteral(" "));
    // Moving the focus to another box is what triggers the save; no button is pressed.
    page.txtName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Scalar(QStringLiteral("select AssocUrl from Association")).toString(), service.Site());

    page.vaTabPro1->setCurrentIndex(3);
    QTest::mouseClick(page.cmdLogon, Qt::LeftButton);
    EXPECT_EQ(page.lblOnlineEntryConnect->text(), QStringLiteral("Connected."));
    EXPECT_EQ(page.lblShowName->text(), QStringLiteral("Spring Show"));
    EXPECT_EQ(page.lblEntryCnt->text(), QStringLiteral("3"));
    EXPECT_TRUE(page.cmdGet->isEnabled());
    // The page must be usable again once the request is over, so this catches a logon that leaves
    // the tabs disabled.
    EXPECT_TRUE(page.vaTabPro1->isEnabled());
}

} // namespace

namespace {

TEST_F(frmAssocTest, ExportWithoutAProducerIdSaysSoAndMailWithoutARecipientDoesNothing)
{
    // The show is added before the page is built, so that the page finds it when it fills the
    // combo box.
    AddShow(QStringLiteral("Spring Show"));
    // In scripted mode messages are recorded for the test to read, so no box waits for a person to
    // close it.
    Ask::SetScripted(true);
    frmAssoc page;
    page.show();
    page.vaTabPro1->setCurrentIndex(1);
    EXPECT_EQ(page.cbxShow->currentText(), QStringLiteral("Spring Show"));
    EXPECT_TRUE(page.OptWeb->isChecked());
    QTest::mouseClick(page.cmdExportShow, Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{QStringLiteral("There is no producer ID")});
    // A refused export must not mark the show as uploaded, so no show may carry an upload date.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Shows where AssocUploadDate is not null")).toInt(), 0);

    // Drops the producer message recorded above. Otherwise the check that mailing says nothing
    // would find it.
    Ask::ClearScript();
    page.txtRecip->clear();
    QTest::mouseClick(page.cmdMail, Qt::LeftButton);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    EXPECT_TRUE(Mail::Sent().isEmpty());
}


// The page stays live while the mail program holds the message, and Email waits for its answer.
TEST_F(frmAssocTest, EmailSaysSentWhileTheComposeWindowStaysOpenAndSaysWhenNoMailProgramIsSetUp)
{
    // The page looks for the export file in the output folder, so that is pointed at the test's
    // own folder before the page exists.
    Module1::OutputPath = Folder();
    // Mailing needs a file to attach. It is written directly here, which spares the test a full
    // export.
    ASSERT_TRUE(ExportFile::Write(ExportFile::PathIn(Folder()), {QStringLiteral("Producer,P100")}).Ok);
    frmAssoc page;
    page.show();
    page.vaTabPro1->setCurrentIndex(1);
    // Both outcomes run on the same page, so the second pass also shows that Email can be used
    // again after a message was handed over.
    for (const auto& [handler, said] : {std::pair{MailDesktop::Handler::StaysOpen, QStringLiteral("CVExport file sent")},
                                        std::pair{MailDesktop::Handler::None, QStringLiteral("No mail program is set up on this computer. Choose one as the desktop's program for e-mail, then try again.")}}) {
        MailDesktop desktop(handler);
        // Each pass waits for a log of exactly one message, so the previous pass's message has to
        // go first.
        Ask::ClearScript();
        // keyClicks adds to what the box holds. Without the clearing, the second pass would type
        // the address behind the first one.
        page.txtRecip->setText(QString());
        QTest::keyClicks(page.txtRecip, QStringLiteral("office@wra.example"));
        QTest::mouseClick(page.cmdMail, Qt::LeftButton);
        // The click has returned but the answer is still open. The button stays disabled
        // meanwhile, so the same message cannot be sent twice.
        EXPECT_FALSE(page.cmdMail->isEnabled());
        // A mail program that stays open gives no result, so the page speaks only after the
        // hand-over time. The limit is that time plus five seconds, and the macro keeps the event
        // loop running while it waits.
        QTRY_COMPARE_WITH_TIMEOUT(Ask::ShownLog().size(), 1, Mail::HandOverMs + 5000);
        EXPECT_EQ(Ask::ShownLog()[0].text, said);
        EXPECT_EQ(Ask::ShownLog()[0].title, QStringLiteral("CVExport Mail"));
        EXPECT_TRUE(page.cmdMail->isEnabled());
    }
}

} // namespace

namespace {

// A downloaded show with one entry of a member the load has to add, chosen on the page.
class frmAssocLoadTest : public frmAssocTest {
protected:
    // Seeds one show with one event, one confirmation, one entry and one member. The rows hang
    // together by show 1, confirmation C-1, event 12 and entry 7; changing one of these in a
    // single insert would break the chain the load follows.
    void SetUp() override
    {
        frmAssocTest::SetUp();
        Ask::SetScripted(true);
        Ask::ClearScript();
        Sql(QStringLiteral("insert into EnShows (ShowId, ShowName) values (1, 'Fall Roping')"));
        Sql(QStringLiteral("insert into EnEvents (ShowId, EventId, EventName, EventFormat, EventAmt, EventNoOfContest) "
                           "values (1, 12, 'Breakaway', 'Time', 40, 1)"));
        // The doubled quote is SQL's escape, so the stored last name is O'Neil with a single
        // apostrophe.
        Sql(QStringLiteral("insert into EnConfirmation (ShowId, DisplayConfirm, LastName, FirstName) values (1, 'C-1', 'O''Neil', 'Zoë')"));
        // CO5 is 12, the entry's own event, while CO4 and CO6 are 0. The entry therefore has one
        // carry-over and gives two contestant rows after loading, the number the merge tests
        // count.
        Sql(QStringLiteral("insert into EnEntries (ShowId, DisplayConfirm, EventId, PerfId, EntryAmount, EntryId, CO4, CO5, CO6) "
                           "values (1, 'C-1', 12, 0, 40, 7, 0, 12, 0)"));
        Sql(QStringLiteral("insert into EnMembers (ShowId, DisplayConfirm, EventId, EntryId, TeamOrder, LastName, FirstName, City) "
                           "values (1, 'C-1', 12, 7, 1, 'O''Neil', 'Zoë', 'Cody')"));
        // Member 17 is nearly the same person but is spelled without the apostrophe and the
        // accent. The load finds no match and adds a new member, which is what gives the tests
        // something to merge.
        Sql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (17, 'ONeil', 'Zoe', 0)"));
    }
    void TearDown() override
    {
        Ask::SetScripted(false);
        frmAssocTest::TearDown();
    }
};

TEST_F(frmAssocLoadTest, GoLoadsTheChosenShowAndMergeTakesTheDialogsAnswer)
{
    frmAssoc page;
    page.resize(1100, 720);
    page.show();
    page.vaTabPro1->setCurrentIndex(3);
    // Load is pressed before any show is chosen: that gives one message and no new row in Shows.
    QTest::mouseClick(page.cmdLoadShow, Qt::LeftButton);
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Shows")).toInt(), 0);

    ASSERT_EQ(page.fpSpread3->SheetAt(1).MaxRows(), 1);
    // The grid's signal is emitted directly, with the column first and the row second. Choosing
    // the show also has to fill its name and the number of its confirmations.
    emit page.fpSpread3->Click(1, 1);
    EXPECT_EQ(page.lblSelectedShow->text(), QStringLiteral("Fall Roping"));
    EXPECT_EQ(page.txtNoConfirm->text(), QStringLiteral("1"));

    // The details of the confirmation: the carry-over event by its name.
    Ask::PushDialog([](QDialog& d) {
        // The callback receives the base class and the cast is unchecked. Callbacks must therefore
        // be queued in the order in which the page opens its dialogs.
        auto& entry = static_cast<dlgEntry&>(d);
        entry.show();
        EXPECT_EQ(OnView::CoveredControls(&entry).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(entry.txtLastName->text(), QStringLiteral("O'Neil"));
        EXPECT_EQ(entry.fpSpread2->SheetAt(1).Text(5, 1), QStringLiteral("Breakaway"));
        return int(QDialog::Accepted);
    });
    // The handler runs the dialog to its end inside this call, so its checks are done when the
    // next line reads the log.
    emit page.fpSpread2->DblClick(1, 1);
    EXPECT_EQ(Ask::ShownLog().last().title, QStringLiteral("Entry Details"));

    QTest::mouseClick(page.cmdLoadShow, Qt::LeftButton);
    // The single message is still the one from the load without a choice. The load itself must add
    // none, and the texts are printed if it does.
    ASSERT_EQ(Ask::ShownMessages().size(), 1) << Ask::ShownMessages().join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Shows")).toInt(), 1);
    EXPECT_TRUE(page.vaTabPro1->isEnabled());
    EXPECT_EQ(page.lblProgress->text(), QStringLiteral("Entry load complete. 1 entries loaded. "));
    // findText gives the index of the match or -1, so 0 means that the loaded show was added to
    // the export tab's list and stands first.
    EXPECT_EQ(page.cbxShow->findText(QStringLiteral("Fall Roping")), 0);
    Grid::SpreadSheet& created = page.fpSpread4->SheetAt(1);
    ASSERT_EQ(created.MaxRows(), 1);
    // The cell's tag holds the id of the member the load added. It is read now because the row
    // disappears with the merge, and the id is needed at the end.
    const qint64 added = created.TagValue(2, 1);

    // "Do Not Merge" and closing merge nothing; "Merge" after a click on member 17 merges into 17.
    const auto choose = [](bool pick, const char* button) {
        // Builds one answer for the merge dialog. pick selects member 17 first; button names the
        // button to press, and a null button closes the dialog by rejecting it. The pointer is
        // kept in the callback, so it must outlive it, as a string literal does.
        return [pick, button](QDialog& d) {
            auto& merge = static_cast<dlgMergeMember&>(d);
            merge.show();
            EXPECT_EQ(OnView::CoveredControls(&merge).join(QLatin1Char('\n')).toStdString(), "");
            Grid::SpreadSheet& members = merge.fpSpread1->SheetAt(1);
            // The row is found by the member id in column 1's tag, so the test doesn't depend on
            // how the members are sorted.
            if (pick)
                emit merge.fpSpread1->Click(2, members.FindRowByTag(1, 17));
            if (button)
                merge.findChild<QPushButton*>(QLatin1String(button))->click();
            else
                merge.reject();
            return merge.result();
        };
    };
    // Member 17 is selected in both refusals. That shows the dialog's result decides, not the mere
    // fact that a member was chosen.
    Ask::PushDialog(choose(true, "CancelButton"));
    Ask::PushDialog(choose(true, nullptr));
    // Each press takes one queued answer, in order. The row has to survive the first refusal, or
    // the second press would have nothing to act on.
    for (int k = 0; k < 2; ++k)
        emit page.fpSpread4->ButtonClicked(3, 1, 0);
    EXPECT_EQ(created.MaxRows(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDrawContestants where MemberId = 17")).toInt(), 0);
    Ask::PushDialog(choose(true, "OKButton"));
    emit page.fpSpread4->ButtonClicked(3, 1, 0);
    // A merged member leaves the list, so it cannot be merged a second time.
    EXPECT_EQ(created.MaxRows(), 0);
    // The entry and its carry-over (CO5 12 is the breakaway itself).
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDrawContestants where MemberId = 17")).toInt(), 2);
    // The added member is kept and marked deactivated; the merge moves its entries but doesn't
    // delete it.
    EXPECT_EQ(Scalar(QStringLiteral("select Deactivated from Members where MemberId = ?"), {added}).toInt(), 1);
}

// By the keyboard alone: Return chooses the downloaded show, opens its confirmation, presses a row's
// Merge and chooses the member to merge into; no grid of the tab or of its dialogs takes typing.
TEST_F(frmAssocLoadTest, ReturnChoosesOpensAndMergesAndNoGridTakesTyping)
{
    frmAssoc page;
    page.resize(1100, 720);
    page.vaTabPro1->setCurrentIndex(3);
    ASSERT_TRUE(ActiveWindow::Show(page));
    // Types into the cells of a row and returns what they took, so an empty text means that none
    // of them is editable.
    const auto typed = [](Grid::Spread* grid, int row) { return GridTyping::TypedInto(*grid, row).join(QLatin1Char(' ')).toStdString(); };
    const auto press = [](Grid::Spread* grid, int col, int row, Qt::Key key) {
        // An assertion that fails in a lambda leaves only the lambda. The test then goes on, and
        // the checks after the call show the missing effect.
        ASSERT_TRUE(GridTyping::FocusCell(*grid, col, row)) << grid->objectName().toStdString();
        ActiveWindow::PressKey(key);
    };

    press(page.fpSpread3, 2, 1, Qt::Key_Return);
    EXPECT_EQ(page.lblSelectedShow->text(), QStringLiteral("Fall Roping"));
    EXPECT_EQ(typed(page.fpSpread3, 1), "");
    // The confirmation row must exist before the grid is tried, because the typing check needs a
    // row to type into.
    ASSERT_EQ(page.fpSpread2->SheetAt(1).MaxRows(), 1);
    EXPECT_EQ(typed(page.fpSpread2, 1), "");

    // A starting value that is not empty keeps the later check honest: if the dialog never opens
    // or doesn't become active, the comparison with an empty text fails.
    QString entryTyping = QStringLiteral("not opened");
    Ask::PushDialog([&entryTyping](QDialog& d) {
        auto& entry = static_cast<dlgEntry&>(d);
        if (!ActiveWindow::Show(entry)) return int(QDialog::Rejected);
        entryTyping = GridTyping::TypedInto(*entry.fpSpread2, 1).join(QLatin1Char(' '));
        entry.accept();
        return entry.result();
    });
    press(page.fpSpread2, 2, 1, Qt::Key_Return);
    EXPECT_EQ(entryTyping.toStdString(), "");
    // The dialog had the activation. The page must get it back before further keys can reach its
    // grids.
    ASSERT_TRUE(ActiveWindow::Show(page));

    QTest::mouseClick(page.cmdLoadShow, Qt::LeftButton);
    Grid::SpreadSheet& created = page.fpSpread4->SheetAt(1);
    ASSERT_EQ(created.MaxRows(), 1);
    // The created members are on an inner tab. A grid on a hidden tab cannot take the focus, so
    // its tab is brought forward first.
    page.vaTabPro2->setCurrentWidget(page.fpSpread4);
    QString mergeTyping = QStringLiteral("not opened");
    Ask::PushDialog([&mergeTyping](QDialog& d) {
        auto& merge = static_cast<dlgMergeMember&>(d);
        if (!ActiveWindow::Show(merge)) return int(QDialog::Rejected);
        Grid::Spread* members = merge.fpSpread1;
        mergeTyping = GridTyping::TypedInto(*members, 1).join(QLatin1Char(' '));
        // Return on the row takes the place of the mouse click that chooses member 17. The OK
        // button then merges into the chosen member.
        if (GridTyping::FocusCell(*members, 2, members->SheetAt(1).FindRowByTag(1, 17))) ActiveWindow::PressKey(Qt::Key_Return);
        merge.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        return merge.result();
    });
    EXPECT_EQ(typed(page.fpSpread4, 1), ""); // Status and Member Detail; the Merge button is pressed below
    // Space presses the button in column 3. The call returns after the dialog is closed, so
    // mergeTyping is already filled in on the next line.
    press(page.fpSpread4, 3, 1, Qt::Key_Space);
    EXPECT_EQ(mergeTyping.toStdString(), "");
    EXPECT_EQ(created.MaxRows(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDrawContestants where MemberId = 17")).toInt(), 2);
}

} // namespace

namespace {

// Downloads members on the first tab, then logs on and downloads a show's entries on the last one,
// both from the same scripted service.
TEST_F(frmAssocTest, TheTwoDownloadsFillTheirGrids)
{
    Ask::SetScripted(true);
    AssocService service;
    OnlineEntries::Show online;
    online.events = {{"12", "Breakaway", "40", "1", "0", "Time"}};
    online.entries = {{"K1", QStringLiteral("<NewDataSet>") +
                                 OnlineEntries::Record("Table", {{"DisplayConfirm", "C-1"}, {"LastName", "O'Neil"}}) +
                                 QStringLiteral("</NewDataSet>")}};
    online.Serve(service);
    // The old reply function is copied before it is replaced. The new one answers three operations
    // itself and passes the rest on to the copy; going through service.Reply instead would make it
    // call itself without end.
    const auto served = service.Reply;
    service.Reply = [served](const AssocService::Call& call) -> QString {
        if (call.operation == QLatin1String("txGetShow"))
            return QStringLiteral("<NewDataSet><Table><N>1</N><S>Fall Roping</S><A>1</A><I>9</I></Table></NewDataSet>");
        if (call.operation == QLatin1String("GetMemberIds"))
            return QStringLiteral("<NewDataSet><Table><Id>1</Id></Table></NewDataSet>");
        if (call.operation == QLatin1String("GetCVMember"))
            return QStringLiteral("<NewDataSet><Table><L>O'Neil</L><F>Zoë</F><A/><C/><S/><N/><R/><M>A1</M><Rt>7</Rt>"
                                  "<P>Header</P></Table></NewDataSet>");
        return served(call);
    };
    Sql(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (6, 'WRA')"));
    // The producer's association matches the description inserted above. The service's address is
    // stored before the page is built, so this test doesn't have to type it.
    Sql(QStringLiteral("insert into Association (ProducerName, ProducerAssocId, AssocUrl) values ('R', 'WRA', ?)"), {service.Site()});
    frmAssoc page;
    page.show();
    QTest::keyClicks(page.txtAssocUser, QStringLiteral("ann"));
    QTest::keyClicks(page.txtPwd, QStringLiteral("pw"));
    QTest::mouseClick(page.cmdConnect, Qt::LeftButton);
    EXPECT_EQ(page.lblConn->text(), QStringLiteral("Complete.  Retrieved 1 members. "));
    ASSERT_EQ(page.fpSpread1->SheetAt(1).MaxRows(), 1);
    // The accented first name must come through the reply, the parsing and the grid unchanged.
    EXPECT_EQ(page.fpSpread1->SheetAt(1).Text(2, 1), QStringLiteral("Zoë"));
    // The last request made is the member download, and its third value, index 2, is the user name
    // typed on the page.
    EXPECT_EQ(service.Calls.back().values.value(2), QStringLiteral("ann"));

    page.vaTabPro1->setCurrentIndex(3);
    QTest::mouseClick(page.cmdLogon, Qt::LeftButton);
    ASSERT_TRUE(page.cmdGet->isEnabled());
    QTest::mouseClick(page.cmdGet, Qt::LeftButton);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << Ask::ShownMessages().join('|').toStdString();
    EXPECT_EQ(page.lblCount->text(), QStringLiteral("1 entries downloaded.  Download complete."));
    EXPECT_EQ(page.fpSpread3->SheetAt(1).MaxRows(), 1);
    // The download selects the new show by itself: its row is active, its confirmation is listed
    // and its name is shown without a click.
    EXPECT_EQ(page.fpSpread3->SheetAt(1).ActiveRow(), 1);
    EXPECT_EQ(page.fpSpread2->SheetAt(1).Text(2, 1), QStringLiteral("O'Neil"));
    EXPECT_EQ(page.lblSelectedShow->text(), QStringLiteral("Fall Roping"));
    EXPECT_TRUE(page.cmdGet->isEnabled());
    Ask::SetScripted(false);
}

} // namespace
