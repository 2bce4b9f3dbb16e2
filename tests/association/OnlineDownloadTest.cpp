/*
 * Drives the download of an online show from a scripted web service into the local En tables, then
 * checks the page's labels, its two grids and the details dialog that reads the stored rows back.
 * The fixture wires an OnlineEntries::Show into an AssocService, points the page at it, and fixes
 * the clock and the question boxes so that texts can be compared exactly. A test changes the show,
 * calls Get, and reads both the database and the page. The failure cases hold the download to
 * storing a show whole or not at all. Number conversion is tested by itself, without the fixture.
 */
#include "AssocService.h"
#include "OnlineEntries.h"
#include "association/OnlineDownload.h"
#include "association/dlgEntryLogic.h"
#include "association/frmAssocLogic.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/grid/SpreadSheet.h"
#include "support/ShowDb.h"

namespace {

using OnlineEntries::Record;

// The tables a download fills. AllRows and the removal test walk this list, so a table missing
// here would escape both checks.
const char* const kTables[] = {"EnShows", "EnEvents", "EnEntries", "EnConfirmation", "EnFees", "EnMembers", "EnPayments", "EnPerfs"};

// A confirmation: one entry of two team members, two fees (one of quantity 0) and one payment.
QString Confirmation(const QString& confirm, const QString& memberEventId = QStringLiteral("40000"))
{
    // The quotes in O'Neil and Doc's Bar and the ë in Zoë have to survive both the XML and the
    // SQL. DateEntered is 40 characters long to show the cut to 30, and memberEventId reaches the
    // second team member alone, so a test can spoil one field deep inside the data set.
    return QStringLiteral("<NewDataSet>") +
           Record("Table", {{"DisplayConfirm", confirm}, {"LastName", "O'Neil"}, {"FirstName", "Zoë"}, {"PaymentAmt", "150.5"},
                            {"OverrideAmount", "0"}, {"DateEntered", QString(40, QLatin1Char('d'))}, {"DateUpdated", "12/1/2026"},
                            {"PaymentRRText", "Online"}, {"PaymentNotes", "n"}}) +
           Record("Table1", {{"DisplayConfirm", confirm}, {"EID", "40000"}, {"PerfId", "2"}, {"StockName", "Doc's Bar"},
                             {"CO5", "12"}, {"EntryAmount", "100"}, {"COAmount", "20"}, {"EntryId", "501"}}) +
           Record("Table2", {{"DisplayConfirm", confirm}, {"LastName", "O'Neil"}, {"FirstName", "Zoë"}, {"TeamOrder", "1"},
                             {"EventId", "40000"}, {"EntryId", "501"}, {"PositionDesc", "Header"}}) +
           Record("Table2", {{"DisplayConfirm", confirm}, {"LastName", "Hart"}, {"FirstName", "Bo"}, {"TeamOrder", "2"},
                             {"EventId", memberEventId}, {"EntryId", "501"}, {"PositionDesc", "Heeler"}}) +
           Record("Table3", {{"DisplayConfirm", confirm}, {"FeeName", "Stall"}, {"FeeQty", "2"}, {"FeeAmt", "25"}}) +
           Record("Table3", {{"DisplayConfirm", confirm}, {"FeeName", "Shavings"}, {"FeeQty", "0"}, {"FeeAmt", "8"}}) +
           Record("Table4", {{"DisplayConfirm", confirm}, {"PaymentType", "Credit Card"}, {"PaymentAmount", "150.5"},
                             {"PaymentId", "P-1"}}) +
           QStringLiteral("</NewDataSet>");
}

// Gives each test a page that is already connected to the test service and has a show chosen for
// download, but with nothing downloaded yet.
class OnlineDownloadTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        ShowDbTest::SetUp();
        Settings::Save(QStringLiteral("Association"), QStringLiteral("Scheme"), QStringLiteral("http"));
        Settings::Save(QStringLiteral("Association"), QStringLiteral("TimeoutSeconds"), QStringLiteral("30"));
        Ask::SetScripted(true);
        Ask::ClearScript();
        // 14:05:09 is an afternoon time with one-digit minutes and seconds, so the stored "2:05:09
        // PM" proves both the 12-hour form and the zero padding.
        Clock::Set(QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9)));
        // The ids are out of numeric order, 40000 does not fit a signed 16-bit number, and Barrels
        // has an empty stock code, which the download has to store as 0.
        show.events = {{"40000", "Team Roping", "150", "2", "1", "Roping"}, {"12", "Breakaway", "50", "1", "0", "Time"},
                       {"13", "Barrels", "40", "1", "", "Time"}};
        show.perfs = {{"1", "Friday"}, {"2", "Saturday"}};
        // The reply keeps a pointer to show, not a copy. A test may therefore change show.entries
        // later without calling Serve again.
        show.Serve(service);
        page.Form_Load();
        page.fields.txtAssocUrl = service.Site();
        page.fields.txtEnLogin = QStringLiteral("o'neil");
        page.fields.txtEnPwd = QStringLiteral("pw");
        page.fields.lblShowName = QStringLiteral("Zoë's Spring Roping");
        page.fields.lblEntryCnt = QStringLiteral("2");
        page.fields.lblEnAssocId = QStringLiteral("3");
        // 70000 exceeds 16 bits, so a narrower number anywhere on the way to EnShows would come
        // back changed.
        page.fields.lblEnShowId = QStringLiteral("70000");
        page.LoadDownloadedShows(fpSpread3);
        page.Online().Init(QStringLiteral("http://%1/CorvaneUpload/Velder.asmx?WSDL").arg(service.Site()), 30);
    }
    void TearDown() override
    {
        // The clock and the scripted answers belong to no fixture object, so without these two
        // lines they would outlast the test and reach the next one.
        Clock::Set({});
        Ask::SetScripted(false);
        ShowDbTest::TearDown();
    }
    int Rows(const char* table, qint64 showId)
    {
        // A table name cannot be a bound parameter, so it goes into the text, while the show id is
        // bound.
        return Scalar(QStringLiteral("select count(*) from %1 where ShowId = ?").arg(QLatin1String(table)), {showId}).toInt();
    }
    int AllRows()
    {
        // Counts without regard to ShowId, so rows left behind under an unexpected id are found
        // too.
        int n = 0;
        for (const char* t : kTables)
            n += Scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt();
        return n;
    }
    void Get() { page.cmdGet(fpSpread2, fpSpread3, [] {}); }

    // Declared before service on purpose: members are destroyed in reverse order, so the show
    // outlives the reply that points to it.
    OnlineEntries::Show show;
    AssocService service;
    frmAssocLogic page;
    Grid::SpreadSheet fpSpread2, fpSpread3;
};

TEST_F(OnlineDownloadTest, AShowIsStoredWholeUnderTheNextId)
{
    // Listed backwards, but the map hands its keys out sorted: K1 with C-1 is served first.
    show.entries = {{"K2", Confirmation("C-2")}, {"K1", Confirmation("C-1")}};
    Get();
    ASSERT_TRUE(Ask::ShownMessages().isEmpty()) << Ask::ShownMessages().join('|').toStdString();
    EXPECT_EQ(page.fields.lblCount, QStringLiteral("2 entries downloaded.  Download complete."));
    EXPECT_TRUE(page.fields.cmdGetEnabled);

    const Recordset s = Sql(QStringLiteral("select ShowId, ShowName, DateDownloaded, EnAssocId, EnShowId from EnShows"));
    // With no show stored yet, numbering starts at 1.
    EXPECT_EQ(s.IntValue(0), 1);
    EXPECT_EQ(s.Text(1), QStringLiteral("Zoë's Spring Roping"));
    EXPECT_EQ(s.Text(2), QStringLiteral("12/15/2026  2:05:09 PM"));
    EXPECT_EQ(s.IntValue(4), 70000);
    EXPECT_EQ(Rows("EnEvents", 1), 3);
    // The service lists the perfs once for the whole show, and they are stored for each event: 3
    // events times 2 perfs give 6 rows.
    EXPECT_EQ(Rows("EnPerfs", 1), 6);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EnPerfs where EventId = 40000")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select EventStockReq from EnEvents where EventId = 13")).toString(), QStringLiteral("0"));
    EXPECT_EQ(Rows("EnConfirmation", 1), 2);
    // Two confirmations with two team members each.
    EXPECT_EQ(Rows("EnMembers", 1), 4);
    EXPECT_EQ(Rows("EnFees", 1), 2); // the quantities of 0 are left out
    const Recordset c = Sql(QStringLiteral("select LastName, FirstName, DateEntered from EnConfirmation where DisplayConfirm = 'C-1'"));
    EXPECT_EQ(c.Text(0), QStringLiteral("O'Neil"));
    EXPECT_EQ(c.Text(1), QStringLiteral("Zoë"));
    EXPECT_EQ(c.Text(2), QString(30, QLatin1Char('d')));
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentType from EnPayments where DisplayConfirm = 'C-1'")).toString(), QStringLiteral("Credit Card"));
    const Recordset e = Sql(QStringLiteral("select EventId, PerfId, StockName, CO5, EntryAmount from EnEntries where DisplayConfirm = 'C-1'"));
    EXPECT_EQ(e.IntValue(0), 40000);
    EXPECT_EQ(e.Text(2), QStringLiteral("Doc's Bar"));
    EXPECT_EQ(e.IntValue(3), 12);

    // The login goes with its quote doubled, as the service expects it.
    ASSERT_FALSE(service.Calls.empty());
    // Arguments are compared by position: login, password, association id, show id.
    EXPECT_EQ(service.Calls[0].values, (QStringList{"o''neil", "pw", "3", "70000"}));
    // One request serves all three events; asking per event would make this 3.
    EXPECT_EQ(std::count_if(service.Calls.begin(), service.Calls.end(), [](const auto& call) { return call.operation == "txGetPerfs"; }), 1);

    // The new show row is chosen; its confirmations in order.
    ASSERT_EQ(fpSpread3.MaxRows(), 1);
    EXPECT_EQ(fpSpread3.TagValue(1, 1), 1);
    // Column 2 holds the number of confirmations.
    EXPECT_EQ(fpSpread3.Text(2, 1), QStringLiteral("2"));
    EXPECT_EQ(page.fields.lblSelectedShowId, QStringLiteral("1"));
    // Two payments of 150.5 make 301, shown as money with two decimals.
    EXPECT_EQ(page.fields.txtTotPayments, QStringLiteral("$301.00"));
    ASSERT_EQ(fpSpread2.MaxRows(), 2);
    EXPECT_EQ(fpSpread2.Text(1, 1), QStringLiteral("C-1"));
    EXPECT_EQ(fpSpread2.Text(3, 2), QStringLiteral("Zoë"));

    // The next id is one above the largest, whatever was removed below it.
    Sql(QStringLiteral("update EnShows set ShowId = 7"));
    // A show without confirmations is still a complete download: its show row and its events are
    // stored.
    show.entries.clear();
    Get();
    EXPECT_EQ(page.fields.lblCount, QStringLiteral("0 entries downloaded.  Download complete."));
    EXPECT_EQ(Rows("EnShows", 8), 1);
    EXPECT_EQ(Rows("EnEvents", 8), 3);
    EXPECT_EQ(Rows("EnConfirmation", 8), 0);
}

// Runs four broken downloads in a row against the same database. That works because a failed run
// must leave the tables empty for the next one.
TEST_F(OnlineDownloadTest, AFailedDownloadStoresNothing)
{
    const struct {
        const char* what;
        // Counted from 1, with 0 for no fault. Events, perfs and the key list take one call each,
        // then K1 is the fourth and K2 the fifth, so 5 breaks off after one confirmation has
        // already arrived.
        int fault;            // the call that answers a fault
        QString secondEntry;  // the second confirmation's data set
        QString events;       // the events reply, when not the show's
        QString confirmation; // what the message names: the number, or the key when no reply came
    } cases[] = {
        {"fault at confirmation 2", 5, Confirmation("C-2"), {}, QStringLiteral("Confirmation: K2")},
        {"team member's event id x", 0, Confirmation("C-2", QStringLiteral("x")), {}, QStringLiteral("Confirmation: C-2")},
        {"event id past 32 bits", 0, Confirmation("C-2"), OnlineEntries::Positional({{"3000000000", "Big", "1", "1", "0", "Time"}}), {}},
        {"events not XML", 0, Confirmation("C-2"), QStringLiteral("Server busy <"), {}},
    };
    for (const auto& c : cases) {
        Ask::ClearScript();
        service.Calls.clear();
        service.FaultOnCall = c.fault;
        show.entries = {{"K1", Confirmation("C-1")}, {"K2", c.secondEntry}};
        // Puts the plain reply back, because the case before may have wrapped it.
        show.Serve(service);
        if (!c.events.isEmpty()) {
            // Copied before Reply is overwritten; the new function passes everything but the
            // events request on to this copy.
            const auto served = service.Reply;
            service.Reply = [&c, served](const AssocService::Call& call) {
                return call.operation == QLatin1String("txGetEvents") ? c.events : served(call);
            };
        }
        Get();
        // The count is 0 even when C-1 came through, since nothing of a broken download is kept.
        EXPECT_EQ(page.fields.lblCount, QStringLiteral("Errors encountered: 0 entries downloaded.  Download NOT complete.")) << c.what;
        EXPECT_TRUE(page.fields.cmdGetEnabled) << c.what;
        EXPECT_EQ(AllRows(), 0) << c.what;
        EXPECT_EQ(fpSpread3.MaxRows(), 0) << c.what;
        ASSERT_EQ(Ask::ShownMessages().size(), 1) << c.what;
        // A failure in the events has no confirmation to name, so the message must then leave that
        // part out altogether.
        EXPECT_EQ(Ask::ShownMessages()[0].contains(QStringLiteral("Confirmation:")), !c.confirmation.isEmpty()) << c.what;
        if (!c.confirmation.isEmpty()) {
            EXPECT_TRUE(Ask::ShownMessages()[0].contains(c.confirmation)) << c.what;
        }
    }
}

TEST_F(OnlineDownloadTest, ChoosingAndRemovingADownloadedShow)
{
    show.entries = {{"K1", Confirmation("C-1")}};
    // Downloading the same show twice stores it twice, as ids 1 and 2, which gives the removal a
    // neighbour it must not touch.
    Get();
    Get();
    // Tells the two otherwise equal shows apart: show 2 now totals $0.00, where show 1 would give
    // $150.50.
    Sql(QStringLiteral("delete from EnPayments where ShowId = 2"));
    page.LoadDownloadedShows(fpSpread3);
    ASSERT_EQ(fpSpread3.MaxRows(), 2);
    EXPECT_EQ(fpSpread3.TagValue(1, 1), 2); // newest first
    EXPECT_EQ(fpSpread3.Text(2, 1), QStringLiteral("1"));
    EXPECT_EQ(fpSpread3.TypeOf(4, 1).kind, Grid::CellKind::Button);

    // Row 1 is show 2, because the newest stands first.
    page.fpSpread3_Click(1, fpSpread3, fpSpread2);
    EXPECT_EQ(page.fields.lblSelectedShow, QStringLiteral("Zoë's Spring Roping"));
    EXPECT_EQ(page.fields.txtNoConfirm, QStringLiteral("1"));
    EXPECT_EQ(page.fields.txtTotEntries, QStringLiteral("1"));
    // The sum over no payment rows has to appear as zero money, not as an empty text.
    EXPECT_EQ(page.fields.txtTotPayments, QStringLiteral("$0.00"));

    // No keeps it; Yes removes show 2's rows from every table and leaves show 1's.
    Ask::PushAnswer(Ask::Answer::No);
    // A declined question is reported as Skipped, which keeps it apart from a failure.
    EXPECT_TRUE(page.RemoveShow(1, fpSpread3, fpSpread2).Skipped);
    EXPECT_EQ(Rows("EnShows", 2), 1);
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(page.RemoveShow(1, fpSpread3, fpSpread2).Ok);
    ASSERT_EQ(Ask::ShownLog().size(), 2);
    EXPECT_EQ(Ask::ShownLog()[1].text, QStringLiteral("This will permanently remove this show and it entries.  Are you sure?"));
    EXPECT_EQ(Ask::ShownLog()[1].title, QStringLiteral("Remove Show"));
    for (const char* t : kTables)
        EXPECT_EQ(Rows(t, 2), 0) << t;
    // Show 1 still has its two team members and, below, its six perfs, so the deletes were limited
    // to one ShowId.
    EXPECT_EQ(Rows("EnMembers", 1), 2);
    EXPECT_EQ(Rows("EnPerfs", 1), 6);
    ASSERT_EQ(fpSpread3.MaxRows(), 1);
    EXPECT_EQ(fpSpread3.TagValue(1, 1), 1);
    EXPECT_EQ(fpSpread2.MaxRows(), 0);
    EXPECT_EQ(page.fields.lblSelectedShow, QStringLiteral("Zoë's Spring Roping"));

    // A refused delete removes nothing.
    RefuseWrites(QStringLiteral("EnPerfs"), QStringLiteral("delete"));
    ExpectSqlFailures();
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(page.RemoveShow(1, fpSpread3, fpSpread2).Ok);
    // Wherever EnPerfs comes in the order of deletes, the show row must still be there: the
    // removal is one unit.
    EXPECT_EQ(Rows("EnShows", 1), 1);
    EXPECT_EQ(fpSpread3.MaxRows(), 1);
}

} // namespace

namespace {

TEST_F(OnlineDownloadTest, TheDetailsShowTheLastMemberAndTheCarryOverEvent)
{
    show.entries = {{"K1", Confirmation("C-1")}};
    Get();
    dlgEntryLogic details;
    // The dialog finds its rows by show id and confirmation number, so both are set before
    // Form_Activate.
    details.lblShowId = 1;
    details.lblDisplayConfirm = QStringLiteral("C-1");
    Grid::SpreadSheet entries, fees, payments;
    details.Form_Activate(entries, fees, payments);
    // The confirmation has two members, O'Neil and then Hart. The name fields end up with the last
    // one.
    EXPECT_EQ(details.fields.txtLastName, QStringLiteral("Hart"));
    EXPECT_EQ(details.fields.txtEntryType, QStringLiteral("Online"));
    EXPECT_EQ(details.fields.txtDateEntered, QString(30, QLatin1Char('d')));
    ASSERT_EQ(entries.MaxRows(), 1);
    EXPECT_EQ(entries.Text(1, 1), QStringLiteral("Team Roping"));
    EXPECT_EQ(entries.Text(3, 1), QStringLiteral("Doc's Bar"));
    // CO5 holds 12, the id of Breakaway. Column 5 shows that event's name and column 6 the
    // carry-over amount.
    EXPECT_EQ(entries.Text(5, 1), QStringLiteral("Breakaway"));
    EXPECT_EQ(entries.Text(6, 1), QStringLiteral("20"));
    // Shavings had a quantity of 0 and was dropped by the download, so Stall is left.
    ASSERT_EQ(fees.MaxRows(), 1);
    EXPECT_EQ(fees.Text(1, 1), QStringLiteral("Stall"));
    ASSERT_EQ(payments.MaxRows(), 1);
    EXPECT_EQ(payments.Text(2, 1), QStringLiteral("Credit Card"));

    // Without CO4 to CO6 the carry-over columns stay empty, even with CO1 set; an entry whose event
    // was not downloaded is not listed.
    Sql(QStringLiteral("update EnEntries set CO5 = 0, CO1 = 13"));
    Sql(QStringLiteral("insert into EnEntries (ShowId, DisplayConfirm, EventId, EntryId) values (1, 'C-1', 99, 9)"));
    // The same sheets are filled a second time; still one row means that the old rows were
    // replaced and not added to.
    details.Form_Activate(entries, fees, payments);
    ASSERT_EQ(entries.MaxRows(), 1);
    EXPECT_EQ(entries.Text(5, 1), QString());
    EXPECT_EQ(entries.Text(6, 1), QString());
}

} // namespace

namespace {

// Whole takes what number it can find at the start of a text and reads an empty one as 0, while
// StrictWhole refuses both x and an empty text. Halves go to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
TEST(OnlineDownloadConvert, WholeNumbersRoundHalfToEvenWithin32Bits)
{
    const struct {
        const char* text;
        bool strict;
        int value;
        // A failure shows as a text in error, and the value returned is then 0.
        bool fails;
    } cases[] = {
        {"2.5", false, 2, false},         {"3.5", false, 4, false},        {"12abc", false, 12, false},
        {"", false, 0, false},            {"2147483647", false, 2147483647, false}, {"2147483648", false, 0, true},
        {"-2147483649", false, 0, true},  {" 7 ", true, 7, false},         {"x", true, 0, true},
        {"", true, 0, true},              {"40000", true, 40000, false},
    };
    for (const auto& c : cases) {
        // A new converter for each case, so that an error from one case cannot be taken for the
        // next one's.
        OnlineDownload::Convert cv;
        const QString text = QString::fromLatin1(c.text);
        const int value = c.strict ? cv.StrictWhole(text, QStringLiteral("id")) : cv.Whole(text, QStringLiteral("id"));
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(!cv.error.isEmpty(), c.fails) << c.text;
    }
}

} // namespace
