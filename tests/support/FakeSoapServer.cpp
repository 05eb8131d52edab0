/*
 * Plays a SOAP service over HTTP on the local machine, with a WSDL generated from the operations a
 * test declares and answers the test sets beforehand. Bytes from a connection gather in serve
 * until one request is whole; it is then recorded and passed to respond, which gives a GET the
 * service description and picks the answer to other requests by their SOAPAction header. Each
 * answer closes its connection. The sockets work through signals, so the thread that owns the
 * server must run its event loop while a client waits.
 */
#include "FakeSoapServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

namespace fakesoap {

QByteArray reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Without announceLength the client is told no body size and learns where the body ends only from
// the connection closing.
QByteArray httpResponse(int status, const QByteArray& body, bool announceLength = true) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) +
           "\r\nContent-Type: text/xml; charset=utf-8\r\n" +
           (announceLength ? "Content-Length: " + QByteArray::number(body.size()) + "\r\n" : QByteArray()) +
           "Connection: close\r\n\r\n" + body;
}

}  // namespace fakesoap

FakeSoapServer::FakeSoapServer(const QString& targetNamespace)
    : ns_(targetNamespace), server_(std::make_unique<QTcpServer>()) {
    QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
        // One newConnection signal may stand for several waiting connections, so the queue is
        // emptied each time.
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            // A socket goes away after its disconnect, or with the server if it is still open
            // then. The deletion is deferred, so a handler still running on the socket can finish.
            s->setParent(server_.get());
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

FakeSoapServer::~FakeSoapServer() = default;

// Port 0 lets the system choose a free port, so servers running side by side do not collide. The
// port, and the addresses built from it, mean something only once this has succeeded.
bool FakeSoapServer::listen() { return server_->listen(QHostAddress::LocalHost, 0); }

quint16 FakeSoapServer::port() const { return server_->serverPort(); }

// The path follows the port directly, so it has to begin with a slash.
QString FakeSoapServer::wsdlUrl(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2?wsdl").arg(port()).arg(path);
}

// Feeds the WSDL alone: respond looks only at the answers set, so an operation may be described
// without an answer or answered without being described.
void FakeSoapServer::addOperation(const QString& name, const QStringList& parameters) {
    operations_.emplace_back(name, parameters);
}

// Wraps inner in the Response and Result elements named after the operation, in the service's
// namespace. For an operation Sumar these are SumarResponse and SumarResult. inner goes in as it
// stands, so the caller escapes its text, or passes XML for a structured result. A later answer
// for the same operation replaces the earlier one.
void FakeSoapServer::setResult(const QString& operation, const QByteArray& inner) {
    const QByteArray op = operation.toUtf8();
    answers_[operation] = {envelope("<" + op + "Response xmlns=\"" + ns_.toUtf8() + "\"><" + op + "Result>" +
                                    inner + "</" + op + "Result></" + op + "Response>"),
                           200};
}

// The bytes become the HTTP body with no envelope added, which allows a fault, a cut-off document
// or something that is not XML.
void FakeSoapServer::setRawAnswer(const QString& operation, const QByteArray& bytes, int status) {
    answers_[operation] = {bytes, status};
}

// From here on each GET receives these bytes, whatever its path or query.
void FakeSoapServer::setWsdl(const QByteArray& bytes, int status) {
    wsdlOverride_ = std::make_unique<Answer>(Answer{bytes, status});
}

QByteArray FakeSoapServer::envelope(const QByteArray& bodyContent) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n  <soap:Body>\r\n    " +
           bodyContent + "\r\n  </soap:Body>\r\n</soap:Envelope>";
}

// Builds the body only; the HTTP status is given separately, where the answer is set. The message
// is escaped so that a "<" or "&" in it does not break the XML.
QByteArray FakeSoapServer::fault(const QString& message) {
    return envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" +
                    message.toHtmlEscaped().toUtf8() + "</faultstring><detail /></soap:Fault>");
}

// With depth 3 and inner x, three opening tags come before x and three closing tags after it; a
// depth of 0 leaves inner alone. The tag is a bare name, since the same text also closes the
// element.
QByteArray FakeSoapServer::nested(int depth, const QByteArray& inner, const QByteArray& tag) {
    const QByteArray open = '<' + tag + '>', close = "</" + tag + '>';
    return open.repeated(depth) + inner + close.repeated(depth);
}

// Built anew for each request, so operations added after listen appear too. The parts refer to
// each other by name: binding and port type list the operations, the port type names the SoapIn
// and SoapOut messages, and these name the schema elements. A name changed in one part must change
// in the others.
QByteArray FakeSoapServer::wsdl(const QString& path) const {
    const QByteArray ns = ns_.toUtf8();
    QByteArray types, messages, portOps, bindingOps;
    for (const auto& [name, params] : operations_) {
        const QByteArray n = name.toUtf8();
        types +=
            "      <s:element name=\"" + n + "\">\r\n        <s:complexType>\r\n          <s:sequence>\r\n";
        for (const QString& p : params)
            types += "            <s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"" + p.toUtf8() +
                     "\" type=\"s:string\" />\r\n";
        types += "          </s:sequence>\r\n        </s:complexType>\r\n      </s:element>\r\n";
        // The Result element declares no type, so the schema admits plain text as well as nested
        // XML in it.
        types += "      <s:element name=\"" + n +
                 "Response\">\r\n        <s:complexType>\r\n          <s:sequence>\r\n"
                 "            <s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"" +
                 n +
                 "Result\" />\r\n"
                 "          </s:sequence>\r\n        </s:complexType>\r\n      </s:element>\r\n";
        messages += "  <wsdl:message name=\"" + n +
                    "SoapIn\">\r\n    <wsdl:part name=\"parameters\" element=\"tns:" + n +
                    "\" />\r\n  </wsdl:message>\r\n";
        messages += "  <wsdl:message name=\"" + n +
                    "SoapOut\">\r\n    <wsdl:part name=\"parameters\" element=\"tns:" + n +
                    "Response\" />\r\n  </wsdl:message>\r\n";
        portOps += "    <wsdl:operation name=\"" + n + "\">\r\n      <wsdl:input message=\"tns:" + n +
                   "SoapIn\" />\r\n      <wsdl:output message=\"tns:" + n +
                   "SoapOut\" />\r\n    </wsdl:operation>\r\n";
        // The soapAction is namespace and name joined with nothing between them; respond relies on
        // this when it takes the namespace off again.
        bindingOps +=
            "    <wsdl:operation name=\"" + n + "\">\r\n      <soap:operation soapAction=\"" + ns + n +
            "\" style=\"document\" />\r\n      <wsdl:input><soap:body use=\"literal\" /></wsdl:input>\r\n"
            "      <wsdl:output><soap:body use=\"literal\" /></wsdl:output>\r\n    </wsdl:operation>\r\n";
    }
    // The service address repeats the path the WSDL was asked for, so calls come back to that path
    // on the current port.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<wsdl:definitions xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" "
           "xmlns:s=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"" +
           ns +
           "\" "
           "xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" targetNamespace=\"" +
           ns +
           "\">\r\n"
           "  <wsdl:types>\r\n    <s:schema elementFormDefault=\"qualified\" targetNamespace=\"" +
           ns + "\">\r\n" + types + "    </s:schema>\r\n  </wsdl:types>\r\n" + messages +
           "  <wsdl:portType name=\"ServiceSoap\">\r\n" + portOps +
           "  </wsdl:portType>\r\n"
           "  <wsdl:binding name=\"ServiceSoap\" type=\"tns:ServiceSoap\">\r\n"
           "    <soap:binding transport=\"http://schemas.xmlsoap.org/soap/http\" />\r\n" +
           bindingOps +
           "  </wsdl:binding>\r\n"
           "  <wsdl:service name=\"Service\">\r\n    <wsdl:port name=\"ServiceSoap\" "
           "binding=\"tns:ServiceSoap\">\r\n"
           "      <soap:address location=\"http://127.0.0.1:" +
           QByteArray::number(port()) + path.toUtf8() +
           "\" />\r\n    </wsdl:port>\r\n  </wsdl:service>\r\n</wsdl:definitions>";
}

QByteArray FakeSoapServer::respond(const Request& r) {
    if (r.method == "GET") {
        if (wsdlOverride_) return fakesoap::httpResponse(wsdlOverride_->status, wsdlOverride_->bytes);
        const qsizetype q = r.target.indexOf('?');
        // The query is compared without regard to case, so ?WSDL works as well as ?wsdl.
        if (q < 0 || r.target.mid(q + 1).toLower() != "wsdl")
            return fakesoap::httpResponse(404, QByteArray());
        return fakesoap::httpResponse(200, wsdl(QString::fromUtf8(r.target.left(q))));
    }
    QByteArray action = r.headers.value("soapaction");
    // Clients may send the action in quotes; they come off before the name is cut out.
    if (action.startsWith('"') && action.endsWith('"') && action.size() >= 2)
        action = action.mid(1, action.size() - 2);
    // The namespace is cut by its length, not compared: with one of 20 characters, an action of 25
    // leaves its last 5 as the operation. A missing header leaves an empty name, which ends in the
    // fault below unless an answer was set for it.
    const QString operation = QString::fromUtf8(action).mid(ns_.size());
    const auto it = answers_.constFind(operation);
    if (it == answers_.constEnd())
        return fakesoap::httpResponse(500, fault(QStringLiteral("no answer for ") + operation));
    // Only answers set by the test can go out without a length; the WSDL and the fault for an
    // unknown operation carry one.
    return fakesoap::httpResponse(it->status, it->bytes, announceLength_);
}

void FakeSoapServer::serve(QTcpSocket* socket) {
    // The bytes of one request accumulate in a property of the socket until the body is complete.
    QByteArray buffer = socket->property("fakesoap.buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // The headers are not all here yet; the next readyRead takes up from the stored bytes.
    if (end < 0) {
        socket->setProperty("fakesoap.buffer", buffer);
        return;
    }
    Request r;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Splitting at the line feed leaves a carriage return on each line, which trimming removes. A
    // missing part reads as empty, so a malformed first line does not stop the server.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    r.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A missing or unreadable length counts as 0, and the request is then complete with its
    // headers.
    const qsizetype length = r.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's own bytes. With end at 100 and 150 bytes received, 46 belong to
    // the body; a length of 60 waits for 14 more.
    if (buffer.size() - end - 4 < length) {
        socket->setProperty("fakesoap.buffer", buffer);
        return;
    }
    r.body = buffer.mid(end + 4, length);
    socket->setProperty("fakesoap.buffer", QByteArray());
    // Recorded before the answer is written, so a client that has its answer finds its request
    // already in the list.
    requests_.push_back(r);
    socket->write(respond(r));
    // Closes only after the pending bytes of the answer have been written.
    socket->disconnectFromHost();
}

}  // namespace testsupport
