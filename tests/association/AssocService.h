#pragma once
// The association's web service as the tests need it: a real HTTP server on 127.0.0.1 that serves
// the service description and answers SOAP calls with canned replies, recording each call.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;

class AssocService : public QObject {
public:
    struct Call {
        QString operation;
        QStringList names;  // the parameters' element names, in the order sent
        QStringList values; // their texts
    };

    // Plain HTTP, or HTTPS with the test certificate in tests/association/certs, which no client
    // trusts unless a test adds it.
    explicit AssocService(bool tls = false);
    ~AssocService() override;

    // "127.0.0.1:port", as typed into the association's site box.
    QString Site() const;
    static inline const QString Namespace = QStringLiteral("http://velder.example/CorvaneUpload/");

    // Canned result texts by operation; an operation without one answers an empty text.
    QHash<QString, QString> Replies;
    // When set, answers every call in place of Replies (per batch, per confirmation).
    std::function<QString(const Call&)> Reply;
    QByteArray Envelope;       // when set, the whole body every call answers, as it stands
    int FaultOnCall = 0;       // the n-th operation call (from 1) answers HTTP 500 with a fault
    int DelayMs = 0;           // every answer waits this long
    QString Endpoint;          // the address the description names; empty: this service
    bool ReversedParameters = false; // the description lists each operation's parameters backwards

    std::vector<Call> Calls;
    void Refuse(); // stops listening: connections are refused from now on

    // The eleven operations and their parameters, in order.
    static const std::vector<std::pair<QString, QStringList>>& Operations();
    // The certificate the HTTPS variant presents.
    static QByteArray CertificatePem();

private:
    void Serve(QTcpSocket* socket);
    QByteArray Description() const;
    QByteArray Answer(const QByteArray& request, int* status);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    quint16 m_port = 0;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
