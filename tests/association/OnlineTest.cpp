/*
 * Drives clsOnline against a test service and checks both ends of the exchange. A test saves the
 * scheme and timeout to Settings, connects a client through ServiceConnect::Connect with the
 * service's site, then makes calls: the Result shows what the caller gets, and the service's Calls
 * list shows what arrived. The service is scripted through its public fields, such as Replies,
 * FaultOnCall, DelayMs or Envelope, which have to be set before the call they affect. Settings and
 * the default TLS configuration outlive a single test, so tests set or restore them.
 */
#include "AssocService.h"
#include "association/ServiceConnect.h"
#include "platform/Settings.h"
#include "platform/XmlLimits.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <gtest/gtest.h>

#include <functional>

namespace {

class OnlineTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the one-second timeout that one test saves does not
    // carry over into the next.
    void SetUp() override
    {
        Settings::Save(QStringLiteral("Association"), QStringLiteral("Scheme"), QStringLiteral("http"));
        Settings::Save(QStringLiteral("Association"), QStringLiteral("TimeoutSeconds"), QStringLiteral("30"));
    }
    AssocService service;
    clsOnline online;
};

TEST_F(OnlineTest, EachOperationSendsItsValuesInOrderAndGivesTheReplyUnchanged)
{
    ASSERT_EQ(ServiceConnect::Connect(online, service.Site()), "Connected");
    // The apostrophe, the entity and the tags have to come back exactly as written; a client that
    // unescaped or reformatted the reply would fail the comparison below.
    const QString dataSet = QStringLiteral("<NewDataSet><Table><A>O'Neil &amp; Co</A></Table></NewDataSet>");
    struct Case {
        QString operation;
        std::function<clsOnline::Result()> call;
        QStringList values;
    };
    // Distinct values make a swapped or dropped argument visible. The ProducerRegister case passes
    // the same street twice, so it cannot tell those two arguments apart.
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c"), d = QStringLiteral("d"),
                  e = QStringLiteral("e");
    // Each row pairs a call with the values the service must record, in order. Integers are
    // expected as text, so 7 and 9 arrive as "7" and "9".
    const Case cases[] = {
        {"txGetEvents", [&] { return online.txGetEvents(a, b, 7, 9); }, {a, b, "7", "9"}},
        {"txGetPerfs", [&] { return online.txGetPerfs(a, b, 7, 9); }, {a, b, "7", "9"}},
        {"txGetEntries", [&] { return online.txGetEntries(a, b); }, {a, b}},
        {"txGetEntry", [&] { return online.txGetEntry(a, b, c); }, {a, b, c}},
        {"txGetShow", [&] { return online.txGetShow(a, b); }, {a, b}},
        {"ProducerRegister",
         [&] { return online.ProducerRegister("2", "P1", "pw", "Rocking R", "1 Ranch Rd", "1 Ranch Rd", "Cody", "WY", "82414", "Ann",
                                              "555", "556", "ann@example.com"); },
         {"2", "P1", "pw", "Rocking R", "1 Ranch Rd", "1 Ranch Rd", "Cody", "WY", "82414", "Ann", "555", "556", "ann@example.com"}},
        {"GetCVMember", [&] { return online.GetCVMember(a, b, c, d, "1,2,3"); }, {a, b, c, d, "1,2,3"}},
        {"GetMemberIds", [&] { return online.GetMemberIds(a, b, c, d); }, {a, b, c, d}},
        {"ProducerExportDetail", [&] { return online.ProducerExportDetail(a, b, c, d, "Mem,1,Zo\u00EB"); },
         {a, b, c, d, "Mem,1,Zo\u00EB"}},
        {"ProducerExport", [&] { return online.ProducerExport(a, b, c, e); }, {a, b, c, e}},
    };
    for (const Case& k : cases) {
        // The operation's name is added to the reply, so an answer meant for another operation
        // would not match.
        service.Replies[k.operation] = dataSet + k.operation;
        // The list is emptied for each case, which lets the checks below expect one entry and read
        // it at index 0.
        service.Calls.clear();
        const clsOnline::Result r = k.call();
        ASSERT_TRUE(r.Ok) << k.operation.toStdString() << ": " << r.Error.toStdString();
        EXPECT_EQ(r.Text, dataSet + k.operation);
        ASSERT_EQ(service.Calls.size(), 1u) << k.operation.toStdString();
        EXPECT_EQ(service.Calls[0].operation, k.operation);
        EXPECT_EQ(service.Calls[0].values, k.values) << k.operation.toStdString();
    }
}

TEST_F(OnlineTest, ParametersMapByTheDescriptionsNames)
{
    // The service now lists its parameters last to first. A client that filled them by position
    // would send "2" as sShowName, where "Spring Show" belongs.
    service.ReversedParameters = true;
    ASSERT_EQ(ServiceConnect::Connect(online, service.Site()), "Connected");
    ASSERT_TRUE(online.ProducerExport("2", "P1", "pw", "Spring Show").Ok);
    EXPECT_EQ(service.Calls.at(0).names, (QStringList{"sShowName", "ProdPass", "ProdId", "AssocId"}));
    // Each name carries its own value, whatever the order.
    EXPECT_EQ(service.Calls.at(0).values, (QStringList{"Spring Show", "pw", "P1", "2"}));
}

TEST_F(OnlineTest, NoServiceGivesNotConnectedAndCallsFail)
{
    struct Case {
        const char* what;
        std::function<QString()> site;
    };
    const Case cases[] = {
        {"an empty site", [] { return QString(); }},
        {"a closed port", [this] {
             // The site is read before Refuse is called, so the client is given an address that
             // was being served a moment earlier.
             const QString site = service.Site();
             service.Refuse();
             return site;
         }},
        {"an endpoint on another host", [this] {
             service.Endpoint = QStringLiteral("http://198.51.100.7/CorvaneUpload/Velder.asmx");
             return service.Site();
         }},
    };
    for (const Case& c : cases) {
        // A new client for each case keeps the outcome of one connection attempt out of the next.
        clsOnline fresh;
        EXPECT_EQ(ServiceConnect::Connect(fresh, c.site()), "Not Connected") << c.what;
        // Calling an operation after a failed connect is allowed: it returns a Result with Ok
        // false and a reason.
        const clsOnline::Result r = fresh.txGetShow("a", "b");
        EXPECT_FALSE(r.Ok) << c.what;
        EXPECT_FALSE(r.Error.isEmpty()) << c.what;
    }
    EXPECT_TRUE(service.Calls.empty());
}

TEST_F(OnlineTest, AFaultOrALateAnswerFailsWithItsReason)
{
    ASSERT_EQ(ServiceConnect::Connect(online, service.Site()), "Connected");
    // Connecting does not count towards this number: the first txGetShow succeeds and the second
    // gets the fault.
    service.FaultOnCall = 2;
    EXPECT_TRUE(online.txGetShow("a", "b").Ok);
    const clsOnline::Result fault = online.txGetShow("a", "b");
    EXPECT_FALSE(fault.Ok);
    EXPECT_EQ(fault.Error, QStringLiteral("The association's service refused txGetShow: Server was unable to process request."));

    Settings::Save(QStringLiteral("Association"), QStringLiteral("TimeoutSeconds"), QStringLiteral("1"));
    // A second client connects after the timeout is lowered, so it works under the one-second
    // limit.
    clsOnline slow;
    ASSERT_EQ(ServiceConnect::Connect(slow, service.Site()), "Connected");
    // Set after connecting, so the delay falls on the call alone. Three seconds is well past the
    // limit of one.
    service.DelayMs = 3000;
    const clsOnline::Result late = slow.txGetShow("a", "b");
    EXPECT_FALSE(late.Ok);
    EXPECT_EQ(late.Error, QStringLiteral("The association's service did not answer within 1 seconds."));
}

// An answer too deep or too large for a tree is refused before one is built, with its reason.
TEST_F(OnlineTest, AnAnswerPastTheLimitsFailsWithItsReason)
{
    ASSERT_EQ(ServiceConnect::Connect(online, service.Site()), "Connected");
    // Each body breaks one limit. The nested one is 40,000 times 3 plus 40,000 times 4 bytes,
    // 280,000 in all, far below 20 MB, so its depth must be the reason. The other is one byte over
    // MaxSize and has no tags at all, so its size must be.
    const struct {
        const char* what;
        QByteArray body;
        const char* reason;
    } cases[] = {
        {"an envelope nested 40,000 deep", QByteArray("<a>").repeated(40000) + QByteArray("</a>").repeated(40000),
         "nested more than 64 deep"},
        {"an answer past 20 MB", QByteArray(XmlLimits::MaxSize + 1, 'x'), "larger than 20 MB"},
    };
    for (const auto& c : cases) {
        service.Envelope = c.body;
        const clsOnline::Result r = online.txGetShow("a", "b");
        EXPECT_FALSE(r.Ok) << c.what;
        EXPECT_TRUE(r.Error.contains(QLatin1String(c.reason))) << c.what << ": " << r.Error.toStdString();
    }
    // With the envelope cleared the same client must succeed, which shows that a refused answer
    // does not leave it unusable.
    service.Envelope.clear();
    EXPECT_TRUE(online.txGetShow("a", "b").Ok) << "the service is reached again";
}

} // namespace

// Over HTTPS the certificate is checked: the test service's own is refused until it is trusted.
// Each case has its own service, as the network layer keeps a connection per address.
TEST(OnlineTlsTest, AnUntrustedCertificateIsRefusedATrustedOneServes)
{
    // This test does not use the fixture, so it saves both settings itself.
    Settings::Save(QStringLiteral("Association"), QStringLiteral("Scheme"), QStringLiteral("https"));
    Settings::Save(QStringLiteral("Association"), QStringLiteral("TimeoutSeconds"), QStringLiteral("30"));
    // The default configuration is shared by the whole process. This copy is the base for the
    // trusting one and is put back after the loop.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    // The untrusted case has to run first, because the certificate added in the second pass stays
    // in the default configuration until the loop ends.
    for (const bool trusted : {false, true}) {
        AssocService service(true);
        service.Replies[QStringLiteral("txGetShow")] = QStringLiteral("<NewDataSet/>");
        if (trusted) {
            QSslConfiguration trusting = before;
            trusting.addCaCertificate(QSslCertificate(AssocService::CertificatePem()));
            QSslConfiguration::setDefaultConfiguration(trusting);
        }
        clsOnline online;
        // The checks in this loop are EXPECT rather than ASSERT, so a failure does not return
        // early and skip the restoring lines at the end.
        EXPECT_EQ(ServiceConnect::Connect(online, service.Site()),
                  trusted ? "Connected" : "Not Connected");
        const clsOnline::Result r = online.txGetShow("a", "b");
        EXPECT_EQ(r.Ok, trusted) << r.Error.toStdString();
        EXPECT_EQ(r.Text, trusted ? QStringLiteral("<NewDataSet/>") : QString());
        // In the untrusted case no operation may reach the service, so its list stays empty.
        EXPECT_EQ(service.Calls.size(), trusted ? 1u : 0u);
    }
    QSslConfiguration::setDefaultConfiguration(before);
    Settings::Save(QStringLiteral("Association"), QStringLiteral("Scheme"), QStringLiteral("http"));
}
