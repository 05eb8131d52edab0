#pragma once
// A small SOAP 1.1 service on 127.0.0.1 for tests and benchmarks: it serves a document/literal
// service description (WSDL, on a GET whose query is "wsdl") naming the operations it was given,
// records every request, and answers each operation with a canned reply. It runs in the thread that
// made it, so a client blocking in a local event loop on the same thread is served.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

class FakeSoapServer {
public:
    struct Request {
        QByteArray method;                     // "GET" or "POST"
        QByteArray target;                     // path and query as requested
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };

    explicit FakeSoapServer(const QString& targetNamespace = QStringLiteral("http://tempuri.org/"));
    ~FakeSoapServer();
    FakeSoapServer(const FakeSoapServer&) = delete;
    FakeSoapServer& operator=(const FakeSoapServer&) = delete;

    // Starts listening on 127.0.0.1 at a free port.
    bool listen();
    quint16 port() const;
    QString targetNamespace() const { return ns_; }
    // "http://127.0.0.1:<port><path>?wsdl"; the description's endpoint is http://127.0.0.1:<port><path>.
    QString wsdlUrl(const QString& path = QStringLiteral("/webservice/wsparametros/service.asmx")) const;

    // Declares an operation with the element names of its arguments, in order.
    void addOperation(const QString& name, const QStringList& parameters);
    // Answer of an operation: `inner` goes into <nameResponse><nameResult>inner</nameResult>, wrapped
    // in a SOAP envelope.
    void setResult(const QString& operation, const QByteArray& inner);
    // Answer of an operation as raw bytes with an HTTP status (malformed answers, faults).
    void setRawAnswer(const QString& operation, const QByteArray& bytes, int status = 200);
    // Replaces the generated description by these bytes (and an HTTP status).
    void setWsdl(const QByteArray& bytes, int status = 200);
    // false: answers carry no Content-Length and end with the connection, so that a client learns
    // their size only as they arrive.
    void setAnnounceLength(bool announce) { announceLength_ = announce; }

    const std::vector<Request>& requests() const { return requests_; }
    // The generated description for an endpoint path.
    QByteArray wsdl(const QString& path) const;

    // A SOAP 1.1 envelope around a body's content.
    static QByteArray envelope(const QByteArray& bodyContent);
    // A SOAP fault envelope.
    static QByteArray fault(const QString& message);
    // inner wrapped in `depth` nested elements <tag>...</tag>.
    static QByteArray nested(int depth, const QByteArray& inner, const QByteArray& tag = "a");

private:
    struct Answer {
        QByteArray bytes;
        int status = 200;
    };
    void serve(QTcpSocket* socket);
    QByteArray respond(const Request& r);

    QString ns_;
    std::unique_ptr<QTcpServer> server_;
    std::vector<std::pair<QString, QStringList>> operations_;
    QMap<QString, Answer> answers_;
    std::unique_ptr<Answer> wsdlOverride_;
    std::vector<Request> requests_;
    bool announceLength_ = true;
};

}  // namespace testsupport
