/*
 * Runs the member download of the association page against the local service and checks what
 * reaches the service, the database, the grid and the message log. The fixture's Reply function
 * plays the server: it hands out ids 1 to idCount, then the records that byId holds for the ids in
 * each batch. A test fills those two fields, calls cmdConnect and compares the results. Reply
 * reads them at each call, so a test can change the data and download again. The fixture's
 * database and page last for one test, so tests that loop over cases clear what the previous case
 * left.
 */
#include "AssocService.h"
#include "association/frmAssocLogic.h"
#include "core/MemberList.h"
#include "platform/Ask.h"
#include "platform/Settings.h"
#include "platform/grid/SpreadSheet.h"
#include "support/ShowDb.h"

namespace {

// One GetCVMember record: last, first, address, city, state, notes, region, number, rating, position.
using Record = QStringList;

// Builds the XML text of a result, one Table element per record, naming each value by its
// position. Values are escaped, so a name with an ampersand or an apostrophe stays readable XML. A
// record shorter than the names leaves out the last elements.
QString DataSet(const std::vector<QStringList>& records, const QStringList& names)
{
    QString xml = QStringLiteral("<NewDataSet>");
    for (const QStringList& r : records) {
        xml += QStringLiteral("<Table>");
        for (qsizetype i = 0; i < r.size(); ++i)
            xml += QStringLiteral("<%1>%2</%1>").arg(names.value(i), r[i].toHtmlEscaped());
        xml += QStringLiteral("</Table>");
    }
    return xml + QStringLiteral("</NewDataSet>");
}

// Must keep the order of the values in a Record, since DataSet pairs them by index.
const QStringList kMemberFields{"LastName", "FirstName", "Address", "City", "State", "Notes", "Region", "MemberNo", "Rating", "Position"};

// Sets up a registered association, a filled-in page and a service that answers from idCount and
// byId.
class MemberDownloadTest : public ShowDbTest {
protected:
    // The base set-up comes first because the insert below needs its database.
    void SetUp() override
    {
        ShowDbTest::SetUp();
        // The service member is built without TLS, so the page must be told to use plain HTTP.
        Settings::Save(QStringLiteral("Association"), QStringLiteral("Scheme"), QStringLiteral("http"));
        Settings::Save(QStringLiteral("Association"), QStringLiteral("TimeoutSeconds"), QStringLiteral("30"));
        Ask::SetScripted(true);
        Ask::ClearScript();
        // Number 6 is what the stored ratings are expected to carry as their AssocId.
        Sql(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (6, 'WRA')"));
        page.Form_Load();
        page.fields.txtAssocUrl = service.Site();
        // The spaces around this and the user name are deliberate: the download must still find
        // the association and send "ann" without them.
        page.fields.lblRAssocId = QStringLiteral(" WRA ");
        page.fields.txtAssocId = QStringLiteral("WRA");
        page.fields.txtProdId = QStringLiteral("P100");
        page.fields.txtAssocUser = QStringLiteral(" ann ");
        page.fields.txtPwd = QStringLiteral("pw");
        // The service: ids 1..n; each id's records from byId.
        service.Reply = [this](const AssocService::Call& call) -> QString {
            if (call.operation == QLatin1String("GetMemberIds")) {
                std::vector<QStringList> ids;
                for (int i = 1; i <= idCount; ++i)
                    ids.push_back({QString::number(i)});
                return DataSet(ids, {"MemberId"});
            }
            std::vector<QStringList> records;
            // The fifth parameter of GetCVMember holds the ids separated by commas. An id without
            // records adds nothing, so the reply may be an empty data set.
            for (const QString& id : call.values.value(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
                for (const Record& r : byId.value(id.toInt()))
                    records.push_back(r);
            return DataSet(records, kMemberFields);
        };
    }
    void TearDown() override
    {
        // The member list is global and would otherwise carry over into the next test.
        Module1::MemberList.reset();
        Ask::SetScripted(false);
        ShowDbTest::TearDown();
    }
    // Counts the ids in each GetCVMember call, in the order sent. Empty parts are kept here, so a
    // call with no ids would show up as 1 and not pass unseen.
    std::vector<int> BatchSizes() const
    {
        std::vector<int> sizes;
        for (const AssocService::Call& c : service.Calls)
            if (c.operation == QLatin1String("GetCVMember"))
                sizes.push_back(int(c.values.value(4).split(QLatin1Char(',')).size()));
        return sizes;
    }
    int idCount = 0;
    // The records sent for each id. One member has a record for each position.
    QHash<int, std::vector<Record>> byId;
    AssocService service;
    frmAssocLogic page;
    Grid::SpreadSheet sheet;
};

// Also checks the closing message and the login values. byId stays empty, so the count in the
// message is that of the ids, not of the records.
TEST_F(MemberDownloadTest, IdsGoInBatchesOfTwenty)
{
    const struct {
        int ids;
        std::vector<int> batches;
    } cases[] = {{45, {20, 20, 5}}, {20, {20}}, {0, {}}};
    for (const auto& c : cases) {
        service.Calls.clear();
        idCount = c.ids;
        page.cmdConnect(sheet, [] {});
        EXPECT_EQ(BatchSizes(), c.batches) << c.ids;
        EXPECT_EQ(page.fields.lblConn, QStringLiteral("Complete.  Retrieved %1 members. ").arg(c.ids));
    }
    ASSERT_FALSE(service.Calls.empty());
    // Calls was cleared for the last case, so the first call is its GetMemberIds.
    EXPECT_EQ(service.Calls[0].values, (QStringList{"WRA", "P100", "ann", "pw"}));
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

// Names are matched without regard to case, for accented letters too. A member who is found keeps
// the number, the spelling of the name and the deactivated mark.
TEST_F(MemberDownloadTest, MembersFoundByNameAreUpdatedOthersAdded)
{
    const int zoe = AddMember(QStringLiteral("Zoë"), QStringLiteral("O'Neil"));
    Sql(QStringLiteral("update Members set Deactivated = 1 where MemberId = ?"), {zoe});
    const int other = AddMember(QStringLiteral("Sam"), QStringLiteral("Reed"));
    // With 40 as the highest number in use, the new member is expected to get 41.
    Sql(QStringLiteral("update Members set MemberId = 40 where MemberId = ?"), {other});
    // Built after the changes above, so that the list agrees with the table.
    Module1::MemberList = MemberListOps::Create();

    idCount = 2;
    // Two records of one member, one per position and in different case: they must end up as one
    // member and one grid row.
    byId[1] = {{"o'neil", "zoë", "1 Ranch Rd", "Cody", "WY", "note", "N", "A1", "7", "Header"},
               {"O'NEIL", "Zoë", "1 Ranch Rd", "Cody", "WY", "note", "N", "A1", "abc", "Heeler"}};
    byId[2] = {{"Hart", "Bo", "9 Way", "Casper", "WY", "", "S", "B2", "3.5", "Heeler"}};
    // The second pass sends the same data again. The count stays at 3 (Zoë, Sam and Bo), so Bo is
    // added once and found the next time.
    for (int pass = 0; pass < 2; ++pass) {
        page.cmdConnect(sheet, [] {});
        ASSERT_TRUE(Ask::ShownMessages().isEmpty()) << Ask::ShownMessages().join('|').toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members")).toInt(), 3);
    }
    const Recordset z = Sql(QStringLiteral("select LastName, FirstName, Address, City, Region, Deactivated from Members where MemberId = ?"), {zoe});
    EXPECT_EQ(z.Text(0), QStringLiteral("O'Neil"));
    EXPECT_EQ(z.Text(1), QStringLiteral("Zoë"));
    EXPECT_EQ(z.Text(2), QStringLiteral("1 Ranch Rd"));
    EXPECT_EQ(z.Text(4), QStringLiteral("N"));
    EXPECT_EQ(z.IntValue(5), 1);
    const Recordset bo = Sql(QStringLiteral("select MemberId, Deactivated, LastNameSoundex, CreateDate from Members where LastName = 'Hart'"));
    EXPECT_EQ(bo.IntValue(0), 41);
    EXPECT_EQ(bo.IntValue(1), 0);
    // H stays, the vowel drops out, r gives 6, t gives 3, and a zero fills the code to four
    // places.
    EXPECT_EQ(bo.Text(2), QStringLiteral("H630"));
    EXPECT_FALSE(bo.Text(3).isEmpty());
    // The new member must be in the list in memory as well as in the table.
    ASSERT_TRUE(MemberListOps::FindMember(*Module1::MemberList, 41));

    // "abc" is no number: only the Header rating is stored, its pair still shown.
    const Recordset ratings = Sql(QStringLiteral("select MemberId, AssocId, AssocMemberNumber, RatingNumber, RatingDesc from MemberRating "
                                                 "order by MemberId, RatingDesc"));
    // Zoë's Header 7 and Bo's Heeler 3.5.
    ASSERT_EQ(ratings.RecordCount(), 2);
    EXPECT_EQ(ratings.IntValue(0), zoe);
    EXPECT_EQ(ratings.IntValue(1), 6);
    EXPECT_EQ(ratings.Text(4), QStringLiteral("Header"));
    EXPECT_DOUBLE_EQ(ratings.Value(3).toDouble(), 7);

    ASSERT_EQ(sheet.MaxRows(), 2);
    // The grid shows the name as the service sent it, not as it is stored.
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("o'neil"));
    EXPECT_EQ(sheet.Text(2, 1), QStringLiteral("zoë"));
    EXPECT_EQ(sheet.Text(8, 1), QStringLiteral("A1"));
    // Columns 9 to 12 hold two pairs of position and rating, one pair from each of the member's
    // records.
    EXPECT_EQ(QStringList({sheet.Text(9, 1), sheet.Text(10, 1), sheet.Text(11, 1), sheet.Text(12, 1)}),
              (QStringList{"Header", "7", "Heeler", "abc"}));
    EXPECT_EQ(sheet.Text(1, 2), QStringLiteral("Hart"));
    // Bo has one record, so his second pair stays empty.
    EXPECT_EQ(sheet.Text(11, 2), QString());
}

// The second download changes both ratings but only the Header's member number. Each row must take
// the values of its own record: B9 for Header, while Heeler keeps B2.
TEST_F(MemberDownloadTest, TheTwoPositionsAreUpdatedEachOnItsOwn)
{
    idCount = 1;
    byId[1] = {{"Hart", "Bo", "", "", "", "", "", "B2", "3", "Header"}, {"Hart", "Bo", "", "", "", "", "", "B2", "4", "Heeler"}};
    page.cmdConnect(sheet, [] {});
    byId[1] = {{"Hart", "Bo", "", "", "", "", "", "B9", "5", "Header"}, {"Hart", "Bo", "", "", "", "", "", "B2", "6", "Heeler"}};
    page.cmdConnect(sheet, [] {});
    const Recordset r = Sql(QStringLiteral("select RatingDesc, RatingNumber, AssocMemberNumber from MemberRating order by RatingDesc"));
    ASSERT_EQ(r.RecordCount(), 2);
    EXPECT_EQ(r.Text(0) + r.Text(1) + r.Text(2), QStringLiteral("Header5B9"));
    // A copy, because r is const and MoveNext changes the current row.
    Recordset next = r;
    next.MoveNext();
    EXPECT_EQ(next.Text(0) + next.Text(1) + next.Text(2), QStringLiteral("Heeler6B2"));
    ASSERT_EQ(sheet.MaxRows(), 1);
    EXPECT_EQ(sheet.Text(11, 1), QStringLiteral("Heeler"));
}

// Blanks around a number and exponents are accepted. "nan" and "inf" must be refused although a
// conversion to double may accept them, and 1e400 is beyond the range of a double.
TEST_F(MemberDownloadTest, ARatingThatIsNoFiniteNumberIsLeftOut)
{
    const struct {
        const char* rating;
        bool stored;
    } cases[] = {{"3.5", true}, {" 4 ", true}, {"1e2", true}, {"abc", false}, {"nan", false}, {"NaN", false},
                 {"inf", false}, {"-inf", false}, {"1e400", false}, {"", false}};
    idCount = 1;
    for (const auto& c : cases) {
        // Emptied for each case, so a rating left by the one before cannot be counted.
        Sql(QStringLiteral("delete from MemberRating"));
        byId[1] = {{"Hart", "Bo", "", "", "", "", "", "B2", c.rating, "Header"}};
        page.cmdConnect(sheet, [] {});
        ASSERT_TRUE(Ask::ShownMessages().isEmpty()) << c.rating;
        const Recordset r = Sql(QStringLiteral("select RatingNumber from MemberRating"));
        ASSERT_EQ(r.RecordCount(), c.stored ? 1 : 0) << c.rating;
        if (c.stored) {
            // The expected number comes from the same text: " 4 " gives 4 and "1e2" gives 100.
            EXPECT_DOUBLE_EQ(r.Value(0).toDouble(), QString::fromLatin1(c.rating).trimmed().toDouble()) << c.rating;
        }
        // The grid shows the rating as sent, stored or not.
        EXPECT_EQ(sheet.Text(10, 1), QString::fromLatin1(c.rating)) << c.rating;
    }
}

TEST_F(MemberDownloadTest, WithoutARegisteredAssociationNothingIsAsked)
{
    // The one association in MemberAssoc is WRA, so this name has no match there.
    page.fields.lblRAssocId = QStringLiteral("NRA");
    idCount = 3;
    page.cmdConnect(sheet, [] {});
    // The check comes before any request, even the one for the ids.
    EXPECT_TRUE(service.Calls.empty());
    ASSERT_EQ(Ask::ShownLog().size(), 1);
    EXPECT_EQ(Ask::ShownLog()[0].text, QStringLiteral("Error.  A Registered Association ID has not been created.  "
                                                      "You cannot download members until you have registered."));
    EXPECT_EQ(Ask::ShownLog()[0].title, QStringLiteral("Error"));
}

// The first batch is good in each case and the second is not. Nothing of the first may be stored,
// so the download has to read all batches before it writes.
TEST_F(MemberDownloadTest, AFailedOrUnreadableBatchWritesNothing)
{
    // Each entity repeats the one before it many times, so a short text would grow very large if
    // it were expanded.
    const QString bomb = QStringLiteral(
        "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<NewDataSet><Table><L>&d;</L></Table></NewDataSet>");
    const struct {
        const char* what;
        int fault;           // the call that answers a fault
        QString secondBatch; // what the second batch answers, when not the records
    } cases[] = {{"fault at the second batch", 3, {}},
                 {"not XML", 0, QStringLiteral("<NewDataSet><Table>")},
                 {"entities", 0, bomb},
                 {"nested 40,000 deep", 0, QStringLiteral("<a>").repeated(40000) + QStringLiteral("</a>").repeated(40000)}};
    // 25 ids make three calls: the ids, a batch of 20 and a batch of 5. The third call is
    // therefore the second batch.
    idCount = 25;
    for (int i = 1; i <= 25; ++i)
        byId[i] = {{QStringLiteral("Last%1").arg(i), "Al", "", "", "", "", "", "", "1", "Header"}};
    // Keeps the fixture's own function, since service.Reply is replaced in the loop.
    const auto records = service.Reply;
    for (const auto& c : cases) {
        Ask::ClearScript();
        // Restarts the count that both FaultOnCall and the size check below depend on.
        service.Calls.clear();
        service.FaultOnCall = c.fault;
        service.Reply = [&, records](const AssocService::Call& call) {
            // The service records a call before it asks for the reply, so the size is already 3
            // during the third call.
            return service.Calls.size() == 3 && !c.secondBatch.isEmpty() ? c.secondBatch : records(call);
        };
        page.cmdConnect(sheet, [] {});
        // One message for the whole download, not one per batch or member.
        ASSERT_EQ(Ask::ShownLog().size(), 1) << c.what;
        EXPECT_TRUE(Ask::ShownLog()[0].text.startsWith(QStringLiteral("Error retrieving All members.  Please try again."))) << c.what;
        EXPECT_EQ(Ask::ShownLog()[0].title, QStringLiteral("Get Member Error"));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members")).toInt(), 0) << c.what;
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MemberRating")).toInt(), 0) << c.what;
        // The grid stays empty too, although 20 members had arrived.
        EXPECT_EQ(sheet.MaxRows(), 0);
    }
}

} // namespace
