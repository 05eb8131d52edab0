/*
 * Calls SOAP 1.1 services from their WSDL description. mssoapinit() fetches and parses the
 * description, and readDescription() draws from it the endpoint and the list of operations. call()
 * then looks an operation up, writes its envelope, sends it and hands back the result node
 * together with the tree that holds it. Both go through transfer(), which blocks until the answer,
 * and parseXml(), which builds the Node tree. Failures leave their text in lastError_.
 */
#include "platform/soap/Soap.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::soap {

namespace soapimpl {

const QString kSoapEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kWsdlSoapNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");

// An empty string counts as blank.
bool isBlank(const QString& s) {
    for (QChar c : s)
        if (!c.isSpace()) return false;
    return true;
}

// The local part of a qualified name written in an attribute ("tns:Foo" -> "Foo").
QString localPart(const QString& qname) {
    // The prefix is dropped without being resolved, so names from two namespaces with the same
    // local part look alike.
    const qsizetype colon = qname.indexOf(u':');
    return colon < 0 ? qname : qname.mid(colon + 1);
}

// Every descendant element with this base name, in document order. An explicit stack of (node, next
// child) pairs stands in for recursion.
std::vector<const Node*> descendants(const Node& n, const QString& name) {
    std::vector<const Node*> out;
    std::vector<std::pair<const Node*, size_t>> stack{{&n, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next == node->children.size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before anything is pushed: emplace_back may reallocate the stack and
        // leave the references node and next dangling.
        const Node& c = node->children[next++];
        if (!c.isElement()) continue;
        // A match is still entered afterwards, so matches nested inside it are found too, after
        // it. The starting node itself is not tested.
        if (c.name == name) out.push_back(&c);
        stack.emplace_back(&c, 0);
    }
    return out;
}

}  // namespace soapimpl

QString Node::text() const {
    if (kind == Kind::Text) return value;
    // Descendant texts in document order, without recursion.
    QString s;
    std::vector<std::pair<const Node*, size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next == node->children.size()) {
            stack.pop_back();
            continue;
        }
        // As in descendants(), next is advanced before the push, which can invalidate it.
        const Node& c = node->children[next++];
        if (c.isElement())
            stack.emplace_back(&c, 0);
        else
            s += c.value;
    }
    return s;
}

const Node* Node::child(QStringView baseName) const {
    // Looks at direct children only, ignores the namespace and returns the first match. The
    // pointer leads into this node's children and must not be used once they change or are
    // destroyed.
    for (const Node& c : children)
        if (c.isElement() && c.name == baseName) return &c;
    return nullptr;
}

std::vector<const Node*> Node::elements() const {
    std::vector<const Node*> out;
    for (const Node& c : children)
        if (c.isElement()) out.push_back(&c);
    return out;
}

QString Node::attribute(QStringView baseName) const {
    // A missing attribute gives a null string, which isEmpty() does not tell apart from an
    // attribute written empty.
    for (const auto& [k, v] : attributes)
        if (k == baseName) return v;
    return QString();
}

// Builds the tree with a stack of open elements: a start tag pushes a node, an end tag moves it
// into its parent, and the node that empties the stack becomes the root. On failure the result is
// empty and, if error is not null, it receives the reason.
std::optional<Node> parseXml(const QByteArray& bytes, QString* error, int maxDepth) {
    // The document is handed to the reader in pieces, so that one refused early (too deep) is not
    // decoded whole first.
    constexpr qsizetype kPiece = 16 * 1024;
    QXmlStreamReader xml;
    qsizetype fed = 0;
    auto feed = [&] {
        // mid() stops at the end of the array, so the last piece is simply shorter. For 40000
        // bytes fed goes 16384, 32768, 49152, and the last value shows that nothing is left.
        xml.addData(bytes.mid(fed, kPiece));
        fed += kPiece;
    };
    feed();
    std::vector<Node> stack;
    std::optional<Node> root;
    bool tooDeep = false;
    // A text run made only of whitespace is no node; the reader may give a run in several pieces, so
    // the run is judged when the element around it goes on.
    auto dropBlankText = [&] {
        // Only the last child can be an unfinished run, as an element ends the text before it.
        // Thus "<a> <b/> </a>" leaves a with b alone.
        if (stack.empty()) return;
        auto& kids = stack.back().children;
        if (!kids.empty() && !kids.back().isElement() && soapimpl::isBlank(kids.back().value))
            kids.pop_back();
    };
    while (!tooDeep) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (xml.hasError()) {
            // Running out of fed bytes is reported as a premature end, an error the reader
            // recovers from once it is given more data. With no bytes left it is final and the
            // loop ends.
            if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && fed < bytes.size()) {
                feed();
                continue;
            }
            break;
        }
        if (token == QXmlStreamReader::EndDocument) break;
        switch (token) {
            case QXmlStreamReader::StartElement: {
                // A document nested beyond any real answer is refused where the limit is passed, before
                // the rest of it is read.
                if (static_cast<qsizetype>(stack.size()) >= maxDepth) {
                    // The stack holds the open ancestors, so with maxDepth 2 a third nested
                    // element is refused. The break leaves only the switch; the flag is what ends
                    // the loop.
                    tooDeep = true;
                    break;
                }
                dropBlankText();
                Node n;
                n.name = xml.name().toString();
                n.namespaceUri = xml.namespaceUri().toString();
                // Attributes lose their prefix here, which is why attribute() compares base names.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    n.attributes.emplace_back(a.name().toString(), a.value().toString());
                stack.push_back(std::move(n));
                break;
            }
            case QXmlStreamReader::EndElement: {
                // Must run before the node leaves the stack, as it works on the top one. An
                // element holding only whitespace ends with no children, and its text() is empty.
                dropBlankText();
                Node n = std::move(stack.back());
                stack.pop_back();
                if (stack.empty())
                    root = std::move(n);
                else
                    stack.back().children.push_back(std::move(n));
                break;
            }
            case QXmlStreamReader::Characters: {
                // Characters outside the root element have no parent to go to and are ignored.
                if (stack.empty()) break;
                // Adjacent pieces (text and CDATA) make one text node, as a DOM reader keeps them.
                auto& kids = stack.back().children;
                // Comments create no node, so text on both sides of one is also joined: "a<!-- x
                // -->b" becomes "ab".
                if (!kids.empty() && !kids.back().isElement())
                    kids.back().value += xml.text();
                else {
                    Node t;
                    t.kind = Node::Kind::Text;
                    t.value = xml.text().toString();
                    kids.push_back(std::move(t));
                }
                break;
            }
            default:
                break;
        }
    }
    // Every piece read and the root element closed: the reader only waits for more, which is fine.
    const bool ended = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && root && stack.empty();
    // A document cut off inside its root still fails here: root was never set, so the premature
    // end is not excused.
    if (tooDeep || (xml.hasError() && !ended) || !root) {
        if (error)
            *error = tooDeep ? QStringLiteral("XML anidado a más de %1 niveles (línea %2)")
                                   .arg(maxDepth)
                                   .arg(xml.lineNumber())
                     : xml.hasError() ? QStringLiteral("XML no válido (línea %1): %2")
                                            .arg(xml.lineNumber())
                                            .arg(xml.errorString())
                                      : QStringLiteral("documento XML vacío");
        return std::nullopt;
    }
    return root;
}

QString wireText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::Double:
        case QMetaType::Float:
            // The shortest form that reads back as the same double, with a decimal point whatever
            // the system's locale: 0.1 goes out as "0.1".
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        // Character types are listed with the integers so that they travel as numbers: a char 'A'
        // is sent as 65, not as a letter.
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
            return QString::number(value.toLongLong());
        // Unsigned types have their own branch because a 64-bit value above the signed maximum
        // would come out negative from toLongLong().
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UChar:
            return QString::number(value.toULongLong());
        default:
            return value.isValid() ? value.toString() : QString();
    }
}

SoapClient::SoapClient() : manager_(std::make_unique<QNetworkAccessManager>()) {}

SoapClient::~SoapClient() = default;

const Operation* SoapClient::operation(const QString& name) const {
    // The name must match exactly, case included. The pointer leads into operations_ and is valid
    // until the next mssoapinit() empties the list.
    for (const Operation& op : operations_)
        if (op.name == name) return &op;
    return nullptr;
}

std::optional<QByteArray> SoapClient::transfer(const QString& url, const QByteArray& body,
                                               const QString& soapAction, int* httpStatus) {
    // Zero stands for no HTTP status, as when the address is a local file; callers let it pass.
    if (httpStatus) *httpStatus = 0;
    QUrl address(url);
    // A path such as "C:/x.wsdl" parses as a URL with the one-letter scheme "c", so that is
    // treated as a drive. An address without a scheme is taken as a file path too.
    if (address.isRelative() || address.scheme().size() == 1) address = QUrl::fromLocalFile(url);
    QNetworkRequest request(address);
    request.setTransferTimeout(timeoutMs_);
    std::unique_ptr<QNetworkReply> reply;
    // Null, not merely empty, selects a GET, and body is then unused. An empty but non-null action
    // still posts, with "" in the header.
    if (soapAction.isNull()) {
        reply.reset(manager_->get(request));
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/xml; charset=utf-8"));
        request.setRawHeader("SOAPAction", '"' + soapAction.toUtf8() + '"');
        reply.reset(manager_->post(request, body));
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An answer larger than any real one is stopped as soon as its announced length or what has
    // arrived passes the cap, so that it is never held in memory whole.
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                         // An unannounced length arrives as total = -1 and passes the comparison,
                         // leaving received to decide.
                         if (tooLarge || (received <= kMaxAnswerBytes && total <= kMaxAnswerBytes)) return;
                         tooLarge = true;
                         loop.quit();
                     });
    // The request's own timeout runs out when no data moves; this timer limits the whole exchange,
    // so an answer that trickles in cannot hold the caller longer.
    timer.start(timeoutMs_);
    // A reply that has already finished will not emit finished() again, and the loop would then
    // sit until the timer. User input is held back while waiting, so a click cannot start another
    // call inside this one.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Tested before isFinished(), because a reply stopped for its size is normally unfinished and
    // would otherwise be reported as a timeout. The byte count also covers a reply that never
    // entered the loop.
    if (tooLarge || reply->bytesAvailable() > kMaxAnswerBytes) {
        reply->abort();
        lastError_ = QStringLiteral("la respuesta de %1 supera %2 bytes").arg(url).arg(kMaxAnswerBytes);
        return std::nullopt;
    }
    if (!reply->isFinished()) {
        reply->abort();
        lastError_ = QStringLiteral("sin respuesta de %1 en %2 ms").arg(url).arg(timeoutMs_);
        return std::nullopt;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (httpStatus && status.isValid()) *httpStatus = status.toInt();
    // Read before the error test, since an HTTP error may still carry a body that matters.
    const QByteArray answer = reply->readAll();
    if (reply->error() != QNetworkReply::NoError) {
        // A SOAP fault travels with HTTP 500 and a body: let the caller read it.
        if (status.isValid() && status.toInt() == 500 && !answer.isEmpty()) return answer;
        lastError_ = reply->errorString();
        return std::nullopt;
    }
    return answer;
}

bool SoapClient::mssoapinit(const QString& wsdlUrl) {
    // Emptied at once, and again when readDescription() stops halfway, so a failed start never
    // leaves an old or half-read service behind.
    endpoint_.clear();
    operations_.clear();
    lastError_.clear();
    if (wsdlUrl.trimmed().isEmpty()) {
        lastError_ = QStringLiteral("no hay dirección de la descripción del servicio");
        return false;
    }
    int status = 0;
    const auto bytes = transfer(wsdlUrl.trimmed(), QByteArray(), QString(), &status);
    if (!bytes) return false;
    // transfer() lets an HTTP 500 with a body through for the sake of faults; a description sent
    // that way is refused here.
    if (status != 0 && status != 200) {
        lastError_ = QStringLiteral("la descripción del servicio respondió HTTP %1").arg(status);
        return false;
    }
    QString error;
    const auto root = parseXml(*bytes, &error);
    if (!root) {
        lastError_ = QStringLiteral("descripción del servicio: ") + error;
        return false;
    }
    if (!readDescription(*root, wsdlUrl.trimmed())) {
        endpoint_.clear();
        operations_.clear();
        return false;
    }
    return true;
}

// Works from the outside in: endpoint, schema elements, messages, SOAP binding, port type, and
// then each operation, which needs all of these. The collected pointers lead into root and are
// dropped on return; only strings are kept. Every false return has set lastError_.
bool SoapClient::readDescription(const Node& root, const QString& wsdlUrl) {
    using namespace soapimpl;
    if (root.name != u"definitions") {
        lastError_ = QStringLiteral("el documento no es una descripción de servicio (WSDL)");
        return false;
    }
    // Endpoint: the first SOAP 1.1 address of the service's ports.
    for (const Node* addr : descendants(root, QStringLiteral("address"))) {
        // Addresses for other bindings share the local name, so the namespace picks the SOAP 1.1
        // one.
        if (addr->namespaceUri == kWsdlSoapNs) {
            endpoint_ = addr->attribute(u"location");
            break;
        }
    }
    if (endpoint_.isEmpty()) {
        lastError_ = QStringLiteral("la descripción del servicio no tiene dirección SOAP 1.1");
        return false;
    }
    const QUrl base(wsdlUrl);
    // A relative location is read against the description's own address: "svc" beside "/a/x.wsdl"
    // becomes "/a/svc". An absolute one stays as it is.
    const QUrl resolved = base.resolved(QUrl(endpoint_));
    // A description opened by a plain path gives a base without a scheme; a relative location then
    // stays as written.
    if (resolved.isValid() && !resolved.scheme().isEmpty()) endpoint_ = resolved.toString();

    const QString targetNs = root.attribute(u"targetNamespace");
    // Schema elements by local name, with the namespace of the schema that declares them.
    struct SchemaElement {
        const Node* node;
        QString ns;
    };
    std::vector<std::pair<QString, SchemaElement>> schemaElements;
    for (const Node* schema : descendants(root, QStringLiteral("schema"))) {
        const QString ns = schema->attribute(u"targetNamespace");
        for (const Node* el : schema->elements())
            if (el->name == u"element") schemaElements.push_back({el->attribute(u"name"), {el, ns}});
    }
    // Returns the first declaration of that name. The pointer leads into schemaElements, which
    // must therefore be complete before the first lookup.
    auto findSchemaElement = [&](const QString& name) -> const SchemaElement* {
        for (const auto& [k, v] : schemaElements)
            if (k == name) return &v;
        return nullptr;
    };
    std::vector<const Node*> messages;
    for (const Node* m : root.elements())
        if (m->name == u"message") messages.push_back(m);
    auto findMessage = [&](const QString& name) -> const Node* {
        for (const Node* m : messages)
            if (m->attribute(u"name") == name) return m;
        return nullptr;
    };

    // The SOAP 1.1 binding: its style and each operation's action and body namespace.
    const Node* binding = nullptr;
    for (const Node* b : root.elements()) {
        if (b->name != u"binding") continue;
        // The inner element has the same local name as the one around it. Its namespace tells a
        // SOAP 1.1 binding from the others.
        const Node* sb = b->child(u"binding");
        if (sb && sb->namespaceUri == kWsdlSoapNs) {
            binding = b;
            break;
        }
    }
    if (!binding) {
        lastError_ = QStringLiteral("la descripción del servicio no tiene enlace SOAP 1.1");
        return false;
    }
    // The inner binding cannot be null here, as the loop above accepted only a binding that has
    // one.
    const QString defaultStyle = binding->child(u"binding")->attribute(u"style");
    const QString portTypeName = localPart(binding->attribute(u"type"));
    const Node* portType = nullptr;
    for (const Node* p : root.elements())
        if (p->name == u"portType" && p->attribute(u"name") == portTypeName) portType = p;
    if (!portType) {
        lastError_ =
            QStringLiteral("la descripción del servicio no tiene el tipo de puerto %1").arg(portTypeName);
        return false;
    }

    for (const Node* bop : binding->elements()) {
        if (bop->name != u"operation") continue;
        Operation op;
        op.name = bop->attribute(u"name");
        QString style = defaultStyle;
        // The action and an optional style sit in an inner element also named operation; its style
        // overrides the binding's for this operation alone.
        if (const Node* so = bop->child(u"operation")) {
            op.soapAction = so->attribute(u"soapAction");
            if (!so->attribute(u"style").isEmpty()) style = so->attribute(u"style");
        }
        // Without any style the operation counts as document, the WSDL default.
        op.rpc = style == u"rpc";
        QString bodyNs;
        if (const Node* in = bop->child(u"input"))
            if (const Node* body = in->child(u"body")) bodyNs = body->attribute(u"namespace");
        const Node* inputMsg = nullptr;
        for (const Node* pop : portType->elements())
            if (pop->name == u"operation" && pop->attribute(u"name") == op.name)
                if (const Node* in = pop->child(u"input"))
                    inputMsg = findMessage(localPart(in->attribute(u"message")));
        // An operation that cannot be resolved is left out and the rest stay usable. The
        // description fails only if none remains.
        if (!inputMsg) continue;
        if (op.rpc) {
            op.requestElement = op.name;
            // In rpc style the wrapper element is named after the operation, and each part of the
            // message is one argument.
            op.namespaceUri = bodyNs.isEmpty() ? targetNs : bodyNs;
            for (const Node* part : inputMsg->elements())
                if (part->name == u"part") op.parameters << part->attribute(u"name");
        } else {
            // Document/literal wrapped: one part naming the element whose sequence lists the arguments.
            const Node* part = inputMsg->child(u"part");
            if (!part) continue;
            // For example, element="tns:Add" looks up "Add"; if its sequence lists a and b, the
            // request element is Add and the parameters are a and b.
            const SchemaElement* el = findSchemaElement(localPart(part->attribute(u"element")));
            if (!el) continue;
            op.requestElement = el->node->attribute(u"name");
            op.namespaceUri = el->ns;
            // The loop runs at most once, to take the first sequence. Document order puts an outer
            // sequence before those nested in it. An element with no sequence gives an operation
            // without arguments.
            for (const Node* seq : descendants(*el->node, QStringLiteral("sequence"))) {
                for (const Node* arg : seq->elements())
                    if (arg->name == u"element") op.parameters << arg->attribute(u"name");
                break;
            }
        }
        operations_.push_back(std::move(op));
    }
    if (operations_.empty()) {
        lastError_ = QStringLiteral("la descripción del servicio no describe ninguna operación");
        return false;
    }
    return true;
}

QByteArray SoapClient::requestEnvelope(const Operation& op, const QVariantList& args) const {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Declared before any element is open, these namespaces are written on the next one started,
    // the Envelope.
    w.writeNamespace(soapimpl::kSoapEnvNs, QStringLiteral("soap"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    w.writeStartElement(soapimpl::kSoapEnvNs, QStringLiteral("Envelope"));
    w.writeStartElement(soapimpl::kSoapEnvNs, QStringLiteral("Body"));
    w.writeStartElement(op.requestElement);
    // Must follow the start tag directly: the declaration then lands on the request element and
    // covers its children.
    w.writeDefaultNamespace(op.namespaceUri);
    // Arguments pair with names by position. The double bound keeps both lists in range if their
    // sizes differ.
    for (qsizetype i = 0; i < args.size() && i < op.parameters.size(); ++i) {
        if (op.rpc)
            w.writeTextElement(QString(), op.parameters.at(i), wireText(args.at(i)));
        else
            w.writeTextElement(op.namespaceUri, op.parameters.at(i), wireText(args.at(i)));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Each failure returns a default Answer with the reason in lastError_, which is cleared on entry
// so that it describes this call.
Answer SoapClient::call(const QString& operationName, const QVariantList& args) {
    lastError_.clear();
    if (!initialised()) {
        lastError_ = QStringLiteral("el cliente SOAP no está inicializado");
        return Answer();
    }
    const Operation* op = operation(operationName);
    if (!op) {
        lastError_ = QStringLiteral("el servicio no tiene la operación %1").arg(operationName);
        return Answer();
    }
    // requestEnvelope() stops at the shorter list, so without this test surplus arguments would
    // vanish and missing ones would be left out unnoticed.
    if (args.size() != op->parameters.size()) {
        lastError_ = QStringLiteral("la operación %1 recibe %2 argumentos, no %3")
                         .arg(operationName)
                         .arg(op->parameters.size())
                         .arg(args.size());
        return Answer();
    }
    int status = 0;
    const auto bytes = transfer(endpoint_, requestEnvelope(*op, args), op->soapAction, &status);
    if (!bytes) return Answer();
    QString error;
    auto parsed = parseXml(*bytes, &error);
    if (!parsed) {
        lastError_ = QStringLiteral("respuesta del servicio: ") + error;
        return Answer();
    }
    // The tree moves to the heap so that pointers into it stay valid when its ownership passes to
    // the Answer.
    auto root = std::make_unique<Node>(std::move(*parsed));
    // A SOAP 1.2 envelope has the same name but another namespace, and is refused.
    if (root->name != u"Envelope" || root->namespaceUri != soapimpl::kSoapEnvNs) {
        lastError_ = QStringLiteral("la respuesta del servicio no es un sobre SOAP 1.1");
        return Answer();
    }
    const Node* body = root->child(u"Body");
    if (!body) {
        lastError_ = QStringLiteral("la respuesta del servicio no tiene cuerpo");
        return Answer();
    }
    // Looked at before the HTTP status, because a fault usually comes with a 500 and its own text
    // says more than the number. Without a faultstring, all the text of the fault is used.
    if (const Node* fault = body->child(u"Fault")) {
        const Node* text = fault->child(u"faultstring");
        lastError_ = QStringLiteral("error SOAP: ") + (text ? text->text() : fault->text());
        return Answer();
    }
    if (status != 0 && status != 200) {
        lastError_ = QStringLiteral("el servicio respondió HTTP %1").arg(status);
        return Answer();
    }
    const auto parts = body->elements();
    if (parts.empty()) {
        lastError_ = QStringLiteral("la respuesta del servicio no trae resultado");
        return Answer();
    }
    // The result is two levels below the body: in Body/AddResponse/AddResult it is AddResult.
    // Later siblings are not returned by pointer, though they remain in the tree.
    const auto results = parts.front()->elements();
    if (results.empty()) {
        // A response without a result element: a call with no value (void), an empty result.
        auto empty = std::make_unique<Node>();
        empty->name = op->name + QStringLiteral("Result");
        // Taken before the pointer is moved away; the node's address does not change when its
        // owner does.
        const Node* result = empty.get();
        return Answer(std::move(empty), result);
    }
    const Node* result = results.front();
    // result points inside root, so both are handed over together; otherwise the tree would be
    // destroyed on return.
    return Answer(std::move(root), result);
}

}  // namespace platform::soap
