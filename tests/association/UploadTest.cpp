/*
 * Exercises the association page's show list, grid, export and mail button against a scratch show
 * database. The export tests share one path: Registered() prepares the rows and the page,
 * cbxShow_Click fills the grid, the test may tick rows, and cmdExportShow turns the grid into
 * lines for a file or for the web service. The tests then look at three places that must agree:
 * the export file, the calls recorded by the service, and the upload stamps in the database. The
 * clock is pinned, so stamps can be compared as exact text.
 */
#include "AssocService.h"
#include "association/ExportFile.h"
#include "association/frmAssocLogic.h"
#include "core/Module1.h"
#include "platform/Clock.h"
#include "platform/Mail.h"
#include "platform/Settings.h"
#include "platform/grid/SpreadSheet.h"
#include "support/MailDesktop.h"
#include "support/ShowDb.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

namespace {

class UploadTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first. The time pinned below, 14:05:09, is what the tests expect
        // back as "2:05:09 PM". Sent mail is kept outside the fixture object, so it is cleared
        // here for the counts in the mail test to start from zero.
        ShowDbTest::SetUp();
        Settings::Save(QStringLiteral("Association"), QStringLiteral("Scheme"), QStringLiteral("http"));
        Settings::Save(QStringLiteral("Association"), QStringLiteral("TimeoutSeconds"), QStringLiteral("30"));
        Module1::OutputPath = Folder();
        Clock::Set(QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9)));
        Mail::ClearSent();
    }
    void TearDown() override
    {
        // The pinned time is global, so it is dropped here and cannot reach a later test.
        Clock::Set({});
        ShowDbTest::TearDown();
    }
    // A show with a WRA event and a home association event; the page registered with "wra".
    qint64 Registered()
    {
        Sql(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (5, 'WRA')"));
        const qint64 show = AddShow(QStringLiteral("Spring Show"));
        const int barrels = AddEvent(show, QStringLiteral("Barrels"));
        const int poles = AddEvent(show, QStringLiteral("Poles"));
        Sql(QStringLiteral("update ShowEvents set EventAssocId = 5 where RaceId = ? and EventId = ?"), {show, barrels});
        Sql(QStringLiteral("update ShowEvents set EventAssocId = 0 where RaceId = ? and EventId = ?"), {show, poles});
        // The first load creates the single Association row on an empty table; without it the
        // update below would match nothing. The second load brings the registered values into the
        // page. The site box is filled last because Form_Load sets that box too.
        page.Form_Load();
        // Lower case on purpose: the event's association is stored as "WRA", and the two must
        // still match for its row to get a tick box.
        Sql(QStringLiteral("update Association set ProducerId = 'P100', ProducerAssocId = 'wra'"));
        page.Form_Load();
        page.fields.txtAssocUrl = service.Site();
        return show;
    }
    // A show never uploaded has a null date, which comes back as an empty string.
    QString Stamped(qint64 show) { return Scalar(QStringLiteral("select AssocUploadDate from Shows where RaceId = ?"), {show}).toString(); }

    AssocService service;
    frmAssocLogic page;
    Grid::SpreadSheet fpShows;
};

// Grid calls take the column first, then the row. Row 1 is Barrels, which belongs to the
// registered association: a tick box on white. Row 2 is Poles, with association 0: no tick box,
// yellow background and red text in column 4.
TEST_F(UploadTest, TickBoxesOnlyForTheRegisteredAssociation)
{
    const qint64 show = Registered();
    page.cbxShow_Click(show, fpShows);
    ASSERT_EQ(fpShows.MaxRows(), 2);
    EXPECT_EQ(fpShows.TypeOf(1, 1).kind, Grid::CellKind::CheckBox);
    EXPECT_EQ(fpShows.Text(4, 1), QStringLiteral("WRA"));
    EXPECT_EQ(fpShows.BackColor(2, 1), Grid::kWhite);
    EXPECT_NE(fpShows.TypeOf(1, 2).kind, Grid::CellKind::CheckBox);
    EXPECT_EQ(fpShows.BackColor(2, 2), Grid::RGB(255, 255, 0));
    EXPECT_EQ(fpShows.ForeColor(4, 2), Grid::RGB(255, 0, 0));
    EXPECT_EQ(fpShows.TagValue(2, 2), 2);
}

TEST_F(UploadTest, ShowsAreListedByTheirDateText)
{
    // RaceDate is text and sorts as text. "1/5/2008" comes before "12/1/2007" because a slash
    // sorts below the digit 2, and "2/3/2008" comes last, giving C, A, B. By calendar the order
    // would be A, C, B.
    for (const auto& [name, date] : {std::pair{"A", "12/1/2007"}, {"B", "2/3/2008"}, {"C", "1/5/2008"}})
        Sql(QStringLiteral("update Shows set RaceDate = ? where RaceId = ?"), {QString::fromLatin1(date), AddShow(QString::fromLatin1(name))});
    QStringList names;
    for (const auto& s : frmAssocLogic::LoadShowList())
        names << s.RaceName;
    EXPECT_EQ(names, (QStringList{"C", "A", "B"}));
}

TEST_F(UploadTest, WithoutAProducerIdNothingIsWrittenOrStamped)
{
    const qint64 show = Registered();
    // The page is not loaded again after this, so the refusal has to come from the stored value
    // and not from what the page read earlier.
    Sql(QStringLiteral("update Association set ProducerId = null"));
    page.cbxShow_Click(show, fpShows);
    const ActionResult done = page.cmdExportShow(show, QStringLiteral("Spring Show"), fpShows, false);
    EXPECT_EQ(done.Message, QStringLiteral("There is no producer ID"));
    EXPECT_FALSE(QFile::exists(ExportFile::PathIn(Folder())));
    EXPECT_EQ(Stamped(show), QString());
    // An export stamps two places, the show's row and the Association row; a refused one must
    // leave both empty.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Association where ProducerUploadDate is not null")).toInt(), 0);
}

TEST_F(UploadTest, AFileExportStampsAndTheNextCarriesTheFirstStamp)
{
    const qint64 show = Registered();
    page.cbxShow_Click(show, fpShows);
    fpShows.SetValue(1, 1, 1);
    fpShows.SetValue(1, 2, 1); // no tick box there: never exported
    ASSERT_TRUE(page.cmdExportShow(show, QStringLiteral("Spring Show"), fpShows, false).Ok);
    EXPECT_EQ(page.fields.lblWorking, QStringLiteral("Complete. 12/15/2026  2:05:09 PM"));
    EXPECT_EQ(Stamped(show), QStringLiteral("12/15/2026  2:05:09 PM"));
    EXPECT_EQ(Scalar(QStringLiteral("select ProducerUploadFile from Association")).toString(), QStringLiteral("CVShowExport.txt"));

    // A day later the same grid is exported again with its tick still set. The Show line must
    // carry the stamp of the first export, 12/15, not the new time: it tells the receiver when the
    // show was last sent.
    Clock::Set(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    ASSERT_TRUE(page.cmdExportShow(show, QStringLiteral("Spring Show"), fpShows, false).Ok);
    QFile file(ExportFile::PathIn(Folder()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines.value(1), QByteArray("Show,Spring Show,False,12/15/2026  2:05:09 PM\r"));
    EXPECT_TRUE(lines.value(2).startsWith("EvRec,1,Barrels,"));
    // Only Barrels may appear, although row 2 was given a value as well. value() returns an empty
    // array past the end, so a shorter file passes without an index error.
    EXPECT_FALSE(lines.value(3).startsWith("EvRec"));
}

TEST_F(UploadTest, AWebExportSendsTheLinesUnderOneKeyAndLeavesTheFile)
{
    const qint64 show = Registered();
    // A file from an earlier export is put in place first, to show at the end that a web export
    // does not touch it.
    ASSERT_TRUE(ExportFile::Write(ExportFile::PathIn(Folder()), {QStringLiteral("earlier")}).Ok);
    page.fields.txtAssocId = QStringLiteral(" 2 ");
    page.fields.txtProdId = QStringLiteral("P100");
    page.fields.txtProdPass = QStringLiteral("pw");
    // The reply to the first call is the key; the page has to repeat it in each detail call that
    // follows.
    service.Replies[QStringLiteral("ProducerExport")] = QStringLiteral("K-77");
    page.cbxShow_Click(show, fpShows);
    fpShows.SetValue(1, 1, 1);
    ASSERT_TRUE(page.cmdExportShow(show, QStringLiteral("Spring Show"), fpShows, true).Ok);

    ASSERT_EQ(service.Calls.size(), 4u); // the key, then Producer, Show, EvRec
    EXPECT_EQ(service.Calls[0].operation, QStringLiteral("ProducerExport"));
    EXPECT_EQ(service.Calls[0].values, (QStringList{"2", "P100", "pw", "Spring Show"}));
    for (std::size_t i = 1; i < service.Calls.size(); ++i) {
        EXPECT_EQ(service.Calls[i].operation, QStringLiteral("ProducerExportDetail"));
        // The first four values identify the sender and the upload: the association id, trimmed
        // from " 2 ", the producer id, the password and the key. The fifth value is the export
        // line itself.
        EXPECT_EQ(service.Calls[i].values.mid(0, 4), (QStringList{"2", "P100", "pw", "K-77"}));
    }
    EXPECT_TRUE(service.Calls[1].values.at(4).startsWith(QStringLiteral("Producer,P100,")));
    EXPECT_TRUE(service.Calls[3].values.at(4).startsWith(QStringLiteral("EvRec,1,Barrels,")));
    QFile file(ExportFile::PathIn(Folder()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier\r\n"));
}

TEST_F(UploadTest, AnUnreachableServiceSaysWhyAndStampsNothing)
{
    const qint64 show = Registered();
    // The service refuses only after the page is set up, so the failure falls on the export and
    // not on loading.
    service.Refuse();
    page.cbxShow_Click(show, fpShows);
    const ActionResult done = page.cmdExportShow(show, QStringLiteral("Spring Show"), fpShows, true);
    EXPECT_FALSE(done.Ok);
    EXPECT_FALSE(done.Message.isEmpty());
    EXPECT_EQ(Stamped(show), QString());
    EXPECT_EQ(page.fields.lblConn, QStringLiteral("Not Connected"));
}

// The real xdg-email with a mail program that keeps its compose window open: the page has its
// answer without waiting for the window to close.
TEST_F(UploadTest, MailHandsTheExportFileToTheMailProgram)
{
    Registered();
    MailDesktop desktop(MailDesktop::Handler::StaysOpen);
    // Turns the callback form of cmdMail into a plain return value. The result is optional, so
    // each use asserts that an answer came before reading it.
    const auto mail = [&] {
        return MailDesktop::Await([&](QObject* receiver, MailDesktop::Done done) { page.cmdMail(receiver, std::move(done)); });
    };
    page.fields.txtRecip.clear();
    // Without a recipient the call returns false at once and must not run its callback, which here
    // would fail the test.
    EXPECT_FALSE(page.cmdMail(nullptr, [](const ActionResult&) { ADD_FAILURE() << "answered without a recipient"; }));
    EXPECT_TRUE(Mail::Sent().isEmpty());

    page.fields.txtRecip = QStringLiteral(" office@wra.example ");
    const QString path = ExportFile::PathIn(Folder());
    // A missing file is reported through the callback, unlike a missing recipient, and no mail
    // program is started.
    std::optional<ActionResult> answer = mail(); // no export file yet
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Message, QStringLiteral("There is no file %1 to send.").arg(path));
    EXPECT_TRUE(Mail::Sent().isEmpty());

    ASSERT_TRUE(ExportFile::Write(path, {QStringLiteral("Producer,P100")}).Ok);
    answer = mail();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Ok) << answer->Message.toStdString();
    ASSERT_EQ(Mail::Sent().size(), 1);
    // The recipient comes last, with the blanks around it trimmed. These are the arguments handed
    // to xdg-email; the checks below look at what the mail program received from it.
    EXPECT_EQ(Mail::Sent()[0], (QStringList{"--utf8", "--subject", "CVExport", "--body", "CVExport Attached.", "--attach", path,
                                            "office@wra.example"}));
    const QUrl mailto(desktop.Received());
    EXPECT_EQ(mailto.path(), QStringLiteral("office@wra.example"));
    EXPECT_EQ(QUrlQuery(mailto).queryItemValue(QStringLiteral("subject")), QStringLiteral("CVExport"));
    // The attachment arrives under its canonical path, which differs from path when the folder is
    // reached through a symbolic link.
    EXPECT_EQ(QUrlQuery(mailto).queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded), QFileInfo(path).canonicalFilePath());
}

} // namespace
