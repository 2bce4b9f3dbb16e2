/*
 * Plays the association's SOAP service over a local socket, so that tests can run a client against
 * real HTTP or HTTPS. Incoming bytes are gathered for each socket until a request is complete,
 * then Serve passes it to Answer and sends the reply, after a delay if one is set. Answer returns
 * the WSDL for a GET, and otherwise records the call and wraps a canned text, a fault or a
 * ready-made envelope. The operation table feeds the description, while calls are answered by
 * whatever name they carry. Tests steer all this through public fields, which are read at each
 * request, so they can change between calls.
 */
#include "AssocService.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamWriter>

namespace {
// The SOAP 1.1 envelope namespace.
const QString kSoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// The one path that is served. The description also puts it in the default endpoint, so a client
// that follows the description comes back here.
const QString kPath = QStringLiteral("/CorvaneUpload/Velder.asmx");
} // namespace

// A vector of pairs keeps the operations and their parameters in a fixed order, which a hash would
// not. Description() writes them in this order.
const std::vector<std::pair<QString, QStringList>>& AssocService::Operations()
{
    static const std::vector<std::pair<QString, QStringList>> ops = {
        {"txGetEvents", {"sLogin", "sPwd", "iEnAssocId", "iEnShowId"}},
        {"txGetPerfs", {"sLogin", "sPwd", "iEnAssocId", "iEnShowId"}},
        {"txGetEntries", {"sLogin", "sPwd"}},
        {"txGetEntry", {"sLogin", "sPwd", "sValue"}},
        {"txGetShow", {"sLogin", "sPwd"}},
        {"ProducerRegister", {"sAssocId", "sProdId", "sProdPass", "sProdName", "sAddress1", "sAddress2", "sCity", "sState",
                              "sZip", "sContact", "sPhone1", "sPhone2", "sEmail"}},
        {"GetCVMember", {"AssocId", "ProdId", "AssocUser", "Pwd", "sMemP"}},
        {"GetMemberIds", {"AssocId", "ProdId", "AssocUser", "Pwd"}},
        {"ProducerExportDetail", {"AssocId", "ProdId", "ProdPass", "sExportKey", "sLine"}},
        {"ProducerExport", {"AssocId", "ProdId", "ProdPass", "sShowName"}},
    };
    return ops;
}

namespace {
// CORVANE_TEST_CERTS has to be a string literal, since it is joined to the slash at compile time.
// A file that cannot be opened gives an empty array, not an error.
QByteArray CertFile(const char* name)
{
    QFile f(QStringLiteral(CORVANE_TEST_CERTS "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

QByteArray AssocService::CertificatePem() { return CertFile("service.pem"); }

// QSslServer derives from QTcpServer, so once the certificate and key are set, both variants share
// the same listening and connection code.
AssocService::AssocService(bool tls) : m_tls(tls)
{
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(CertificatePem()));
        config.setPrivateKey(QSslKey(CertFile("service.key"), QSsl::Rsa));
        server->setSslConfiguration(config);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // Port 0 lets the system pick a free one, so the real number can be read only after listen().
    m_server->listen(QHostAddress::LocalHost, 0);
    m_port = m_server->serverPort();
    // A TLS connection is handed over once its handshake is done.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { Serve(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                // The table is keyed by the socket's address, which a later socket may get again,
                // so the entry must go with the socket. deleteLater is used because the socket is
                // still emitting its signal here.
                m_pending.remove(s);
                s->deleteLater();
            });
        }
    });
}

// Members are destroyed in reverse order, so m_pending goes before m_server. A socket closing in
// the server's destructor would then run the disconnected handler on a table that no longer
// exists, hence the disconnect here.
AssocService::~AssocService()
{
    // The sockets go with the server, after the table of their pending requests.
    for (QTcpSocket* s : m_server->findChildren<QTcpSocket*>())
        s->disconnect(this);
}

QString AssocService::Site() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

// Sockets already accepted stay open, and m_port keeps its value, so Site() still names the
// address that now refuses.
void AssocService::Refuse() { m_server->close(); }

// Called on each readyRead, possibly several times for one request. It returns early until the
// headers and the whole body are in the socket's buffer.
void AssocService::Serve(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QByteArray head = buffer.left(headerEnd);
    const QRegularExpressionMatch length =
        QRegularExpression(QStringLiteral("content-length:\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption)
            .match(QString::fromLatin1(head));
    // A request without the header, such as a GET, counts as having no body.
    const qsizetype bodyLength = length.hasMatch() ? length.captured(1).toLongLong() : 0;
    // The 4 is the blank line's "\r\n\r\n". With 120 bytes of headers before it and a
    // Content-Length of 300, the request is complete at 424 bytes.
    if (buffer.size() < headerEnd + 4 + bodyLength)
        return;
    const QByteArray request = buffer;
    buffer.clear();

    int status = 200;
    const QByteArray body = Answer(request, &status);
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Internal Server Error";
    const QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                             "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body;
    // Socket and reply are captured by value because a delayed send runs after Serve has returned.
    // disconnectFromHost closes once the written bytes have gone out, so each connection carries
    // one reply.
    auto send = [socket, reply] {
        socket->write(reply);
        socket->disconnectFromHost();
    };
    if (DelayMs > 0)
        QTimer::singleShot(DelayMs, socket, send);
    else
        send();
}

// Returns the body for one complete request and changes status only for an error. An unknown path
// gives 404 and is not recorded in Calls, and neither is a request for the description.
QByteArray AssocService::Answer(const QByteArray& request, int* status)
{
    // "POST /x HTTP/1.1" splits into method, target and version. value() gives an empty array for
    // a missing part instead of failing.
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString target = requestLine.value(1).isEmpty() ? QString() : QString::fromLatin1(requestLine.value(1));
    QString path = target.section(QLatin1Char('?'), 0, 0);
    // Runs of slashes count as one, so a site typed with a slash at its end still reaches the
    // path.
    path.replace(QRegularExpression(QStringLiteral("/{2,}")), QStringLiteral("/"));
    const QString query = target.section(QLatin1Char('?'), 1);
    if (path != kPath) {
        *status = 404;
        return {};
    }
    if (requestLine.value(0) == "GET" && query.compare(QLatin1String("WSDL"), Qt::CaseInsensitive) == 0)
        return Description();

    QDomDocument doc;
    // Namespace processing is on because localName() is empty without it.
    doc.setContent(request.mid(request.indexOf("\r\n\r\n") + 4), true);
    // Envelope, then its first child as the Body, then the operation. A Header element ahead of
    // the Body would be taken for it.
    const QDomElement op = doc.documentElement().firstChildElement().firstChildElement();
    Call call{op.localName(), {}, {}};
    for (QDomElement p = op.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
        call.names << p.localName();
        call.values << p.text();
    }
    // Recorded before the answer is chosen, so faulted calls count too, and a Reply function
    // already finds the current call in Calls.
    Calls.push_back(call);
    // A ready-made envelope comes before the fault check, so FaultOnCall has no effect while it is
    // set.
    if (!Envelope.isEmpty())
        return Envelope;

    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeNamespace(kSoapNs, QStringLiteral("soap"));
    xml.writeStartElement(kSoapNs, QStringLiteral("Envelope"));
    xml.writeStartElement(kSoapNs, QStringLiteral("Body"));
    // Calls already holds this call, so 3 means the third since Calls was last cleared. The size
    // is at least 1 here, so 0 never matches.
    if (FaultOnCall == int(Calls.size())) {
        *status = 500;
        xml.writeStartElement(kSoapNs, QStringLiteral("Fault"));
        xml.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("soap:Server"));
        xml.writeTextElement(QStringLiteral("faultstring"), QStringLiteral("Server was unable to process request."));
    } else {
        xml.writeDefaultNamespace(Namespace);
        xml.writeStartElement(Namespace, call.operation + QStringLiteral("Response"));
        // The result is written as escaped text, so a data set travels as a string inside the
        // element, not as nested XML.
        xml.writeTextElement(Namespace, call.operation + QStringLiteral("Result"),
                            Reply ? Reply(call) : Replies.value(call.operation));
    }
    // Closes whatever is still open, which differs between the two branches.
    xml.writeEndDocument();
    return out;
}

// Builds the WSDL afresh at each request from Operations(), so a changed Endpoint or
// ReversedParameters shows in the next one.
QByteArray AssocService::Description() const
{
    const QString wsdl = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
    const QString xs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeNamespace(wsdl, QStringLiteral("wsdl"));
    xml.writeNamespace(soap, QStringLiteral("soap"));
    xml.writeNamespace(xs, QStringLiteral("s"));
    xml.writeNamespace(Namespace, QStringLiteral("tns"));
    xml.writeStartElement(wsdl, QStringLiteral("definitions"));
    xml.writeAttribute(QStringLiteral("targetNamespace"), Namespace);
    xml.writeStartElement(wsdl, QStringLiteral("types"));
    xml.writeStartElement(xs, QStringLiteral("schema"));
    xml.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
    xml.writeAttribute(QStringLiteral("targetNamespace"), Namespace);
    // Writes one schema element whose children are optional strings in sequence. The empty
    // elements close themselves, so the three ends belong to sequence, complexType and element.
    auto element = [&](const QString& name, const QStringList& children) {
        xml.writeStartElement(xs, QStringLiteral("element"));
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeStartElement(xs, QStringLiteral("complexType"));
        xml.writeStartElement(xs, QStringLiteral("sequence"));
        for (const QString& c : children) {
            xml.writeEmptyElement(xs, QStringLiteral("element"));
            xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("name"), c);
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("s:string"));
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    };
    for (const auto& [name, params] : Operations()) {
        // Reverses a copy, as the shared table must keep its order.
        QStringList ordered = params;
        if (ReversedParameters)
            std::reverse(ordered.begin(), ordered.end());
        element(name, ordered);
        // The same Response and Result names that Answer() puts around a reply.
        element(name + QStringLiteral("Response"), {name + QStringLiteral("Result")});
    }
    xml.writeEndElement(); // schema
    xml.writeEndElement(); // types
    xml.writeStartElement(wsdl, QStringLiteral("binding"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VelderSoap"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:VelderSoap"));
    for (const auto& [name, params] : Operations()) {
        xml.writeStartElement(wsdl, QStringLiteral("operation"));
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeEmptyElement(soap, QStringLiteral("operation"));
        // Namespace ends in a slash, so the operation's name is simply appended.
        xml.writeAttribute(QStringLiteral("soapAction"), Namespace + name);
        xml.writeAttribute(QStringLiteral("style"), QStringLiteral("document"));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // binding
    xml.writeStartElement(wsdl, QStringLiteral("service"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Velder"));
    xml.writeStartElement(wsdl, QStringLiteral("port"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VelderSoap"));
    xml.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:VelderSoap"));
    xml.writeEmptyElement(soap, QStringLiteral("address"));
    xml.writeAttribute(QStringLiteral("location"),
                       Endpoint.isEmpty() ? QStringLiteral("%1://%2%3").arg(m_tls ? "https" : "http", Site(), kPath) : Endpoint);
    // Also closes the port, service and definitions elements.
    xml.writeEndDocument();
    return out;
}
