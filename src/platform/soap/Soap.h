#pragma once
// A SOAP 1.1 client in place of the SOAP toolkit object the program late-binds: initialise it with
// the address of a service description (WSDL), then call an operation by name with positional
// arguments. The description is read at run time for the endpoint, the operation's SOAPAction, its
// namespace and the element names of its parameters (document/literal, as .asmx services publish, or
// rpc style). Calls block the calling thread in a local event loop with a timeout; the thread needs a
// QCoreApplication. Answers are read into a small node tree whose text nodes that hold only
// whitespace are dropped, so children can be taken by position and by base name.
//
// Whatever a service sends must not bring its reader down: a document is read without recursion and
// refused when it nests deeper than kMaxDepth elements, an answer larger than kMaxAnswerBytes is
// refused while it arrives, and the walks over a read tree use no recursion either. Nodes are not
// copied: a call hands back the whole answer with a pointer to its result.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace platform::soap {

// Deepest nesting of elements a read document may have; a real answer or description uses about ten.
inline constexpr int kMaxDepth = 256;
// Largest answer or description read (8 MB); a real answer of parameters is a few kilobytes.
inline constexpr qint64 kMaxAnswerBytes = 8 * 1024 * 1024;

// One node of a read document: an element (base name, namespace, attributes, children) or a text.
// Nodes move but are never copied, so that no subtree is duplicated.
struct Node {
    enum class Kind { Element, Text };
    Node() = default;
    Node(Node&&) noexcept = default;
    Node& operator=(Node&&) noexcept = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Kind kind = Kind::Element;
    QString name;          // base name (local name, no prefix) of an element; empty for a text
    QString namespaceUri;  // of an element
    QString value;         // the text of a text node
    std::vector<std::pair<QString, QString>> attributes;  // base name -> value
    std::vector<Node> children;  // elements and texts in document order, whitespace-only texts left out

    bool isElement() const { return kind == Kind::Element; }
    // The text of the node: a text node's value, or every descendant text of an element joined.
    QString text() const;
    // The first child element with this base name, or nullptr.
    const Node* child(QStringView baseName) const;
    // The child elements in document order.
    std::vector<const Node*> elements() const;
    // The value of an attribute by base name (empty when missing).
    QString attribute(QStringView baseName) const;
};

// Reads a whole XML document into its root element; nullopt (with *error) when it is not well formed
// or nests deeper than maxDepth elements (reading stops there).
std::optional<Node> parseXml(const QByteArray& bytes, QString* error = nullptr, int maxDepth = kMaxDepth);

// The answer of a call: it owns the whole answer document and points at the result element inside
// it, so the result is handed over without being copied out. Used like an optional node.
class Answer {
public:
    Answer() = default;
    Answer(std::unique_ptr<Node> document, const Node* result)
        : document_(std::move(document)), result_(result) {}
    explicit operator bool() const { return result_ != nullptr; }
    bool has_value() const { return result_ != nullptr; }
    const Node& operator*() const { return *result_; }
    const Node* operator->() const { return result_; }

private:
    std::unique_ptr<Node> document_;
    const Node* result_ = nullptr;
};

// What the description says of one operation.
struct Operation {
    QString name;
    QString soapAction;
    QString namespaceUri;    // namespace of the request element (rpc: the body's namespace)
    QString requestElement;  // element wrapping the arguments (document: from the schema; rpc: name)
    QStringList parameters;  // element names of the positional arguments, in order
    bool rpc = false;
};

class SoapClient {
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    SoapClient();
    ~SoapClient();
    SoapClient(const SoapClient&) = delete;
    SoapClient& operator=(const SoapClient&) = delete;

    // mssoapinit: loads and reads the service description at wsdlUrl (http:, https:, file: or a local
    // path). False, with lastError(), when the address is empty, unreachable, or the document is not
    // a usable description (no SOAP endpoint, no operation).
    bool mssoapinit(const QString& wsdlUrl);
    bool initialised() const { return !endpoint_.isEmpty(); }

    // Calls an operation with positional arguments (texts, integers, doubles, booleans; an invalid
    // QVariant is sent as an empty text). Answers the result element of the response (the first
    // child element of the response wrapper) or nullopt with lastError(): not initialised, unknown
    // operation, wrong number of arguments, transport error or timeout, HTTP error, SOAP fault, or an
    // answer that is not a SOAP envelope holding a response, an answer larger than kMaxAnswerBytes or
    // nested deeper than kMaxDepth.
    Answer call(const QString& operation, const QVariantList& args);

    // The request envelope call() would post (also what a test or a log may look at).
    QByteArray requestEnvelope(const Operation& op, const QVariantList& args) const;

    const Operation* operation(const QString& name) const;
    QString endpoint() const { return endpoint_; }
    QString lastError() const { return lastError_; }
    void setTimeout(int ms) { timeoutMs_ = ms; }

private:
    // GET (body empty and soapAction null) or POST; answers the body, or nullopt with lastError_.
    // A SOAP fault usually comes with HTTP 500: its body is handed back with *httpStatus set. A body
    // larger than kMaxAnswerBytes is refused (the transfer is stopped as soon as it is known).
    std::optional<QByteArray> transfer(const QString& url, const QByteArray& body, const QString& soapAction,
                                       int* httpStatus);
    bool readDescription(const Node& root, const QString& wsdlUrl);

    std::unique_ptr<QNetworkAccessManager> manager_;
    QString endpoint_;
    std::vector<Operation> operations_;
    QString lastError_;
    int timeoutMs_ = kDefaultTimeoutMs;
};

// The text of a value as the wire carries it: integers in decimal, doubles with a point and the
// fewest digits that read back to the same double, booleans "true"/"false".
QString wireText(const QVariant& value);

}  // namespace platform::soap
