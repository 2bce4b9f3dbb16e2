#pragma once
// A small SOAP 1.1 client (document/literal) for the association's web service. Init reads the
// service description; Call posts one operation with its arguments in the description's order and
// gives back the result's text. Both wait for the answer (a local event loop) up to a timeout.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <utility>
#include <vector>

class QNetworkReply;

class SoapClient {
public:
    struct Result {
        bool Ok = false;
        QString Text;  // the reply's result text when Ok
        QString Error; // why the call failed, for the user
    };

    explicit SoapClient(int timeoutSeconds = 30);

    // Reads the description at that address. The endpoint it names must lie on the description's own
    // scheme, host and port: a description cannot send the producer's password elsewhere.
    Result Init(const QUrl& description);

    // The caller names each argument; they are sent in the order the description gives its
    // parameters, so a description that lists them otherwise still gets each value under its name.
    using Argument = std::pair<QString, QString>; // parameter name, value
    Result Call(const QString& operation, const std::vector<Argument>& arguments);

private:
    struct Operation {
        QString action;
        QStringList parameters;
    };
    struct Answer {
        int status = 0;
        QByteArray body;
        QString error; // transport failure or timeout; empty when an answer came
    };
    Answer Wait(QNetworkReply* reply);
    Result ReadDescription(const QByteArray& body, const QUrl& description);

    int m_timeoutSeconds;
    bool m_ready = false;
    QString m_namespace;
    QUrl m_endpoint;
    QHash<QString, Operation> m_operations;
};
