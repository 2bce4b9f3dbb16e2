/*
 * Calls a SOAP 1.1 web service and blocks until each answer is in. Init downloads the service's
 * WSDL description, and ReadDescription takes from it the namespace, the operations with their
 * parameter order, and the address to post to. Call then builds an envelope from these, posts it
 * and returns the text of the result element. Both requests go through Wait, which runs a nested
 * event loop with limits on time and size. Call refuses until an Init has succeeded, and failures
 * come back as a Result carrying a message.
 */
#include "platform/SoapClient.h"
#include "platform/XmlLimits.h"

#include <QDomDocument>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamWriter>

namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QNetworkAccessManager& Network()
{
    static QNetworkAccessManager manager;
    return manager;
}

// Every element below node with that local name, in document order.
void Collect(const QDomElement& node, const QString& localName, QList<QDomElement>& out)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.localName() == localName)
            out.push_back(e);
        // Also descends into an element that matched, so matches nested in it follow it in the
        // list.
        Collect(e, localName, out);
    }
}

QList<QDomElement> All(const QDomElement& node, const QString& localName)
{
    QList<QDomElement> out;
    Collect(node, localName, out);
    return out;
}

SoapClient::Result Failed(const QString& why) { return {false, {}, why}; }

// Fills in the scheme's default port, so an https address without a port equals the same one with
// 443.
int PortOf(const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

} // namespace

// Zero or a negative timeout means 30 seconds.
SoapClient::SoapClient(int timeoutSeconds) : m_timeoutSeconds(timeoutSeconds > 0 ? timeoutSeconds : 30) {}

// Takes over the reply and schedules its deletion. An empty error means an HTTP status arrived,
// whatever it was; judging the status is left to the caller.
SoapClient::Answer SoapClient::Wait(QNetworkReply* reply)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply past the size limit is refused as it arrives, not held in memory whole.
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > XmlLimits::MaxSize) {
            tooLarge = true;
            loop.quit();
        }
    });
    timer.start(m_timeoutSeconds * 1000);
    // A reply that has already finished will not signal again, and the loop would sit until the
    // timer fired. User input is held back so that no click starts another action during the wait.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    Answer answer;
    if (tooLarge) {
        reply->abort();
        answer.error = QStringLiteral("The association's service sent a reply that cannot be read: %1.").arg(XmlLimits::TooLarge());
    } else if (timedOut) {
        reply->abort();
        answer.error = QStringLiteral("The association's service did not answer within %1 seconds.").arg(m_timeoutSeconds);
    } else {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        // An HTTP error such as 500 also sets the reply's error, but its body may hold a SOAP
        // fault, so only a reply without a status counts as unreachable.
        if (reply->error() != QNetworkReply::NoError && answer.status == 0)
            answer.error = QStringLiteral("The association's service could not be reached: %1").arg(reply->errorString());
    }
    reply->deleteLater();
    return answer;
}

SoapClient::Result SoapClient::Init(const QUrl& description)
{
    // Cleared first, so that after a failed Init Call refuses instead of using an earlier
    // description.
    m_ready = false;
    m_operations.clear();
    if (!description.isValid() || description.host().isEmpty())
        return Failed(QStringLiteral("The association's site is not a web address."));
    QNetworkRequest request(description);
    // Zero turns off Qt's own transfer timeout, leaving the timer in Wait as the one time limit.
    request.setTransferTimeout(0);
    const Answer answer = Wait(Network().get(request));
    if (!answer.error.isEmpty())
        return Failed(answer.error);
    if (answer.status != 200)
        return Failed(QStringLiteral("The association's service answered with status %1.").arg(answer.status));
    return ReadDescription(answer.body, description);
}

SoapClient::Result SoapClient::ReadDescription(const QByteArray& body, const QUrl& description)
{
    const QString refused = XmlLimits::Refusal(body);
    if (!refused.isEmpty())
        return Failed(QStringLiteral("The association's service description cannot be read: %1.").arg(refused));
    QDomDocument doc;
    // The true turns on namespace processing; without it localName() is empty and All would find
    // nothing.
    if (!doc.setContent(body, true))
        return Failed(QStringLiteral("The association's service description cannot be read."));
    const QDomElement root = doc.documentElement();
    m_namespace = root.attribute(QStringLiteral("targetNamespace"));

    // Parameters: the sequence of the operation's request element.
    QHash<QString, QStringList> parameters;
    for (const QDomElement& schema : All(root, QStringLiteral("schema")))
        for (QDomElement e = schema.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.localName() == QLatin1String("element")) {
                QStringList names;
                // The search starts below e, so a request element holding a and b gives the list
                // a, b without its own name.
                for (const QDomElement& p : All(e, QStringLiteral("element")))
                    names << p.attribute(QStringLiteral("name"));
                parameters.insert(e.attribute(QStringLiteral("name")), names);
            }
    for (const QDomElement& binding : All(root, QStringLiteral("binding")))
        for (QDomElement op = binding.firstChildElement(); !op.isNull(); op = op.nextSiblingElement()) {
            if (op.localName() != QLatin1String("operation"))
                continue;
            const QString name = op.attribute(QStringLiteral("name"));
            QString action;
            // The binding's operation holds a SOAP element of the same local name, which carries
            // the action.
            for (QDomElement s = op.firstChildElement(); !s.isNull(); s = s.nextSiblingElement())
                if (s.localName() == QLatin1String("operation"))
                    action = s.attribute(QStringLiteral("soapAction"));
            // When several bindings offer the same operation, the first in the document is kept.
            if (!m_operations.contains(name))
                m_operations.insert(name, {action, parameters.value(name)});
        }
    const QList<QDomElement> addresses = All(root, QStringLiteral("address"));
    if (addresses.isEmpty() || m_operations.isEmpty())
        return Failed(QStringLiteral("The association's service description names no service."));
    m_endpoint = QUrl(addresses.front().attribute(QStringLiteral("location")));
    // Calls may only go to the scheme, host and port the description came from: one fetched over
    // https that names an http address is refused, and m_ready stays false.
    if (m_endpoint.scheme() != description.scheme() || m_endpoint.host().compare(description.host(), Qt::CaseInsensitive) != 0
        || PortOf(m_endpoint) != PortOf(description))
        return Failed(QStringLiteral("The association's service names an address outside its site."));
    m_ready = true;
    return {true, {}, {}};
}

SoapClient::Result SoapClient::Call(const QString& operation, const std::vector<Argument>& arguments)
{
    if (!m_ready)
        return Failed(QStringLiteral("Not connected to the association's service."));
    const auto op = m_operations.constFind(operation);
    if (op == m_operations.cend())
        return Failed(QStringLiteral("The association's service has no operation %1.").arg(operation));

    // Unknown names are refused before anything is sent; a parameter left without an argument is
    // not an error.
    for (const Argument& a : arguments)
        if (!op->parameters.contains(a.first))
            return Failed(QStringLiteral("The association's service takes no %1 for %2.").arg(a.first, operation));

    QByteArray envelope;
    QXmlStreamWriter xml(&envelope);
    xml.writeStartDocument();
    xml.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    // Makes the service's namespace the default, so the operation and its parameters are written
    // without a prefix.
    xml.writeDefaultNamespace(m_namespace);
    xml.writeStartElement(m_namespace, operation);
    // The outer loop follows the description's sequence, not the caller's: for parameters a, b the
    // arguments b, a are still written as a, b. A parameter without an argument is left out.
    for (const QString& parameter : op->parameters)
        for (const Argument& a : arguments)
            if (a.first == parameter)
                xml.writeTextElement(m_namespace, parameter, a.second);
    // Also closes the operation, Body and Envelope elements still open.
    xml.writeEndDocument();

    QNetworkRequest request(m_endpoint);
    request.setTransferTimeout(0);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", '"' + op->action.toUtf8() + '"');
    const Answer answer = Wait(Network().post(request, envelope));
    if (!answer.error.isEmpty())
        return Failed(answer.error);

    const QString refused = XmlLimits::Refusal(answer.body);
    if (!refused.isEmpty())
        return Failed(QStringLiteral("The association's answer to %1 cannot be read: %2.").arg(operation, refused));
    QDomDocument doc;
    const bool xmlReply = doc.setContent(answer.body, true);
    // Looked for before the status is checked, because SOAP 1.1 sends faults with status 500 and
    // their text says more than the number. An error page that is not XML falls through to the
    // status message.
    const QList<QDomElement> faults = xmlReply ? All(doc.documentElement(), QStringLiteral("faultstring")) : QList<QDomElement>{};
    if (!faults.isEmpty())
        return Failed(QStringLiteral("The association's service refused %1: %2").arg(operation, faults.front().text()));
    if (answer.status != 200)
        return Failed(QStringLiteral("The association's service answered %1 with status %2.").arg(operation).arg(answer.status));
    if (!xmlReply)
        return Failed(QStringLiteral("The association's answer to %1 cannot be read.").arg(operation));
    const QList<QDomElement> results = All(doc.documentElement(), operation + QStringLiteral("Result"));
    // The answer to an operation Foo is read from the first FooResult element; when there is none,
    // the call still succeeds with empty text.
    return {true, results.isEmpty() ? QString() : results.front().text(), {}};
}
