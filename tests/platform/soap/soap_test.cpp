// The SOAP client against the loopback fake service: reading the description, the request it posts,
// reading answers, and every way a call fails.
#include "platform/soap/Soap.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include "support/FakeSoapServer.h"

using platform::soap::Node;
using platform::soap::SoapClient;
using testsupport::FakeSoapServer;

namespace {

// Each test gets its own server and client, so recorded requests and a loaded description do not
// carry over. The client is declared after the server and is therefore destroyed before it.
class SoapClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of these names matters: the tests pass arguments by position, and the client
        // has to pair them with the names in this order.
        server.addOperation("TraerLstTipoParam", {"MesIni", "AnioIni", "MesFin", "AnioFin", "Tipo"});
        server.addOperation("GuardarCertificadosUso",
                            {"Rut", "NumFact", "Anio", "RutContrib", "DDJJ", "TipoDj", "Fecha", "NombrePC"});
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // server that is listening and has a port.
        ASSERT_TRUE(server.listen());
    }
    // This namespace comes back in the checks: it qualifies the request and its arguments, and
    // with the operation's name added it forms the SOAPAction.
    FakeSoapServer server{QStringLiteral("http://kestrim.cl/ws/")};
    SoapClient client;
};

TEST_F(SoapClientTest, ReadsOperationsFromTheDescription) {
    ASSERT_TRUE(client.mssoapinit(server.wsdlUrl())) << client.lastError().toStdString();
    // The endpoint comes from the description and contains the port the server was given, so it is
    // built at run time.
    EXPECT_EQ(client.endpoint(),
              QStringLiteral("http://127.0.0.1:%1/webservice/wsparametros/service.asmx").arg(server.port()));
    const auto* op = client.operation("TraerLstTipoParam");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->namespaceUri, "http://kestrim.cl/ws/");
    EXPECT_EQ(op->soapAction, "http://kestrim.cl/ws/TraerLstTipoParam");
    EXPECT_EQ(op->requestElement, "TraerLstTipoParam");
    EXPECT_EQ(op->parameters, QStringList({"MesIni", "AnioIni", "MesFin", "AnioFin", "Tipo"}));
    EXPECT_FALSE(op->rpc);
    EXPECT_NE(client.operation("GuardarCertificadosUso"), nullptr);
    // The name is close to a real one but not equal to it, and the lookup must answer null instead
    // of the nearest match.
    EXPECT_EQ(client.operation("TraerLstParam"), nullptr);
}

TEST_F(SoapClientTest, PostsPositionalArgumentsUnderTheDescribedNames) {
    server.setResult("TraerLstTipoParam", "<Items />");
    ASSERT_TRUE(client.mssoapinit(server.wsdlUrl()));
    ASSERT_TRUE(client.call("TraerLstTipoParam", {1, 2014, 3, 2022, QStringLiteral("ALL")}))
        << client.lastError().toStdString();
    // The first request is the reading of the description by mssoapinit and the second is the call
    // itself.
    ASSERT_EQ(server.requests().size(), 2u);
    const auto& post = server.requests().back();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, "/webservice/wsparametros/service.asmx");
    // The SOAPAction value travels inside double quotes, so the quotes are part of what is
    // compared.
    EXPECT_EQ(post.headers.value("soapaction"), "\"http://kestrim.cl/ws/TraerLstTipoParam\"");
    EXPECT_TRUE(post.headers.value("content-type").startsWith("text/xml"));

    // Read back as the service would: the request element in the operation's namespace, the
    // arguments in order, each qualified by that namespace.
    const auto env = platform::soap::parseXml(post.body);
    ASSERT_TRUE(env);
    EXPECT_EQ(env->name, "Envelope");
    EXPECT_EQ(env->namespaceUri, "http://schemas.xmlsoap.org/soap/envelope/");
    const Node* request = env->child(u"Body")->child(u"TraerLstTipoParam");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->namespaceUri, "http://kestrim.cl/ws/");
    QStringList names, values;
    // elements() gives the child elements in document order, which is what makes the comparison of
    // names and values a check of the argument order too.
    for (const Node* arg : request->elements()) {
        names << arg->name;
        values << arg->text();
        EXPECT_EQ(arg->namespaceUri, "http://kestrim.cl/ws/");
    }
    EXPECT_EQ(names, QStringList({"MesIni", "AnioIni", "MesFin", "AnioFin", "Tipo"}));
    EXPECT_EQ(values, QStringList({"1", "2014", "3", "2022", "ALL"}));
}

// The answer uses a prefix and is indented with line breaks. Elements are looked up by their name
// without the prefix, and whitespace standing alone between elements must not become a node.
TEST_F(SoapClientTest, ResultIsReadByBaseNameWithoutBlankTextNodes) {
    server.setRawAnswer(
        "TraerLstTipoParam",
        FakeSoapServer::envelope("<r:TraerLstTipoParamResponse xmlns:r=\"http://kestrim.cl/ws/\">\r\n"
                                 "  <r:TraerLstTipoParamResult>\r\n"
                                 "    <r:Items>\r\n      <r:Valor> 1.5 </r:Valor>\r\n"
                                 "      <r:Tipo>\r\n <a>1</a>\r\n <b>UF</b> </r:Tipo>\r\n"
                                 "    </r:Items>\r\n  </r:TraerLstTipoParamResult>\r\n"
                                 "</r:TraerLstTipoParamResponse>"));
    ASSERT_TRUE(client.mssoapinit(server.wsdlUrl()));
    const auto result = client.call("TraerLstTipoParam", {1, 2014, 3, 2022, QStringLiteral("ALL")});
    ASSERT_TRUE(result) << client.lastError().toStdString();
    // What call() returns is the Result element, already taken out of the envelope, the body and
    // the Response element.
    EXPECT_EQ(result->name, "TraerLstTipoParamResult");
    // children counts text nodes as well as elements, so a size of 1 shows that the line breaks
    // around Items were dropped. The sizes of 2 below show the same one and two levels further in.
    ASSERT_EQ(result->children.size(), 1u);
    const Node* items = result->child(u"Items");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->children.size(), 2u);
    EXPECT_EQ(items->child(u"Valor")->text(), " 1.5 ");  // text inside an element is kept as sent
    const Node* tipo = items->child(u"Tipo");
    ASSERT_EQ(tipo->children.size(), 2u);
    EXPECT_EQ(tipo->children[1].text(), "UF");
}

TEST_F(SoapClientTest, SendsValuesInTheirWireForm) {
    server.setResult("GuardarCertificadosUso", "true");
    ASSERT_TRUE(client.mssoapinit(server.wsdlUrl()));
    // The eight values follow the eight names of the operation. They cover empty strings,
    // characters that XML reserves, integers including 0, a fractional number for Fecha and
    // letters outside ASCII.
    const auto result =
        client.call("GuardarCertificadosUso", {QString(), QStringLiteral("F<&>1"), 2022, QString(), 0,
                                               QString(), 44627.25, QStringLiteral("PC Ñuñoa")});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text(), "true");
    const auto env = platform::soap::parseXml(server.requests().back().body);
    ASSERT_TRUE(env);
    QStringList values;
    for (const Node* arg : env->child(u"Body")->child(u"GuardarCertificadosUso")->elements())
        values << arg->text();
    // The values are read after parsing, so "F<&>1" comes back whole if it was escaped when sent,
    // and "PC Ñuñoa" if its encoding matched the one declared.
    EXPECT_EQ(values, QStringList({"", "F<&>1", "2022", "", "0", "", "44627.25", "PC Ñuñoa"}));
}

// Numbers must come out in their short form: 0.0 without decimals, and 0.1 without the extra
// digits of its binary value. A null string and an invalid QVariant both give empty text.
TEST(SoapWireText, ValuesAsTheWireCarriesThem) {
    struct Case {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant(0.0), "0"},
        {QVariant(1.5), "1.5"},
        {QVariant(0.1), "0.1"},
        {QVariant(-31000.75), "-31000.75"},
        {QVariant(qint16(-3)), "-3"},
        {QVariant(true), "true"},
        {QVariant(false), "false"},
        {QVariant(QString()), ""},
        {QVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::soap::wireText(c.value), QString::fromUtf8(c.text)) << c.text;
}

// The failures are taken in the order a caller could meet them: no description, a call that does
// not fit the description, then answers that cannot be used. One client goes through them all and
// has to recover in between.
TEST_F(SoapClientTest, FailuresAreReported) {
    // Empty address: not reachable.
    EXPECT_FALSE(client.mssoapinit(QString()));
    EXPECT_FALSE(client.initialised());
    EXPECT_FALSE(client.lastError().isEmpty());
    // Without a loaded description there is no operation to look up, so the call fails as well.
    EXPECT_FALSE(client.call("TraerLstTipoParam", {1, 2, 3, 4, "ALL"}));

    // The earlier failure must not stop the same client from reading a good description.
    ASSERT_TRUE(client.mssoapinit(server.wsdlUrl()));
    // Wrong number of arguments: nothing is posted.
    EXPECT_FALSE(client.call("TraerLstTipoParam", {1, 2014, 3, 2022}));
    EXPECT_FALSE(client.call("NoExiste", {}));
    // The one request is the reading of the description. Four arguments for five parameters and an
    // unknown operation are both refused before anything is sent.
    EXPECT_EQ(server.requests().size(), 1u);

    // inError is a piece of text that lastError() must contain. The fault comes with status 500,
    // and the row demands its message, so the body has to be read even when the HTTP status
    // reports an error.
    struct Case {
        const char* what;
        QByteArray bytes;
        int status;
        const char* inError;
    } cases[] = {
        {"not XML", "<soap:Envelope><unclosed>", 200, "XML"},
        {"not an envelope", "<?xml version=\"1.0\"?><html><body>hola</body></html>", 200, "SOAP"},
        {"fault", FakeSoapServer::fault("Base de datos no disponible"), 500, "Base de datos no disponible"},
        {"empty body", FakeSoapServer::envelope(""), 200, "resultado"},
        {"HTTP error", "", 404, ""},
    };
    for (const Case& c : cases) {
        // This replaces the answer of the previous row; the description stays loaded, so the call
        // itself is what fails.
        server.setRawAnswer("TraerLstTipoParam", c.bytes, c.status);
        EXPECT_FALSE(client.call("TraerLstTipoParam", {1, 2014, 3, 2022, "ALL"})) << c.what;
        EXPECT_TRUE(client.lastError().contains(QString::fromUtf8(c.inError)))
            << c.what << ": " << client.lastError().toStdString();
        EXPECT_FALSE(client.lastError().isEmpty()) << c.what;
    }
}

// The rows go from text that does not parse, through XML of another kind, to a description with
// the right root that names no address to post to, and last a refused download. In each case the
// client must stay uninitialised and give a reason.
TEST_F(SoapClientTest, UnusableDescriptionsAreRefused) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int status;
    } cases[] = {
        {"not XML", "<wsdl:definitions", 200},
        {"not a description", "<?xml version=\"1.0\"?><html/>", 200},
        {"no SOAP address",
         "<wsdl:definitions "
         "xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\"><wsdl:service/></wsdl:definitions>",
         200},
        {"HTTP error", "missing", 404},
    };
    for (const Case& c : cases) {
        server.setWsdl(c.bytes, c.status);
        EXPECT_FALSE(client.mssoapinit(server.wsdlUrl())) << c.what;
        EXPECT_FALSE(client.initialised()) << c.what;
        EXPECT_FALSE(client.lastError().isEmpty()) << c.what;
    }
}

TEST(SoapRefused, RefusedConnectionIsReported) {
    quint16 port = 0;
    {
        // Listening on port 0 lets the system choose a free port. The probe closes at the end of
        // the scope, which leaves a port number with nobody listening, so the connection is
        // refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    SoapClient client;
    EXPECT_FALSE(client.mssoapinit(QStringLiteral("http://127.0.0.1:%1/service.asmx?wsdl").arg(port)));
    EXPECT_FALSE(client.lastError().isEmpty());

    // A service that goes away between reading its description and the call.
    auto server = std::make_unique<FakeSoapServer>();
    // Ping takes no parameters, so the empty argument list in the call below fits the description
    // and the failure has to come from the connection.
    server->addOperation("Ping", {});
    ASSERT_TRUE(server->listen());
    ASSERT_TRUE(client.mssoapinit(server->wsdlUrl()));
    // Destroying the server here leaves the client with a description already read and an endpoint
    // that no longer answers.
    server.reset();
    EXPECT_FALSE(client.call("Ping", {}));
    EXPECT_FALSE(client.lastError().isEmpty());
}

// In the RPC style the parameter names come from the message parts and not from a schema element:
// the binding's operation Suma leads to the port type, its input to the message SumaIn, and that
// to the parts a and b.
TEST(SoapRpc, RpcStyleDescriptionsUseMessageParts) {
    FakeSoapServer server;
    ASSERT_TRUE(server.listen());
    const QByteArray wsdl =
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
        "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" "
        "xmlns:tns=\"urn:x\" targetNamespace=\"urn:x\">"
        "<message name=\"SumaIn\"><part name=\"a\" type=\"xsd:int\"/><part name=\"b\" "
        "type=\"xsd:int\"/></message>"
        "<portType name=\"P\"><operation name=\"Suma\"><input message=\"tns:SumaIn\"/></operation></portType>"
        "<binding name=\"B\" type=\"tns:P\"><soap:binding style=\"rpc\" "
        "transport=\"http://schemas.xmlsoap.org/soap/http\"/>"
        "<operation name=\"Suma\"><soap:operation soapAction=\"urn:x#Suma\"/>"
        "<input><soap:body use=\"encoded\" namespace=\"urn:suma\"/></input></operation></binding>"
        "<service name=\"S\"><port name=\"p\" binding=\"tns:B\"><soap:address "
        "location=\"/rpc\"/></port></service>"
        "</definitions>";
    server.setWsdl(wsdl);
    SoapClient client;
    ASSERT_TRUE(client.mssoapinit(server.wsdlUrl("/rpc"))) << client.lastError().toStdString();
    // The description gives its address as "/rpc", without a host, so the client has to complete
    // it from the address the description was read from.
    EXPECT_EQ(client.endpoint(), QStringLiteral("http://127.0.0.1:%1/rpc").arg(server.port()));
    const auto* op = client.operation("Suma");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->rpc);
    // The namespace is the one on soap:body, "urn:suma", and not the description's target
    // namespace "urn:x".
    EXPECT_EQ(op->namespaceUri, "urn:suma");
    EXPECT_EQ(op->parameters, QStringList({"a", "b"}));
}

}  // namespace

namespace {

// Documents nested deeper than any answer are refused where the limit is passed, however deep they
// go; up to the limit they read, and the walks over them need no recursion.
TEST(SoapLimits, NestingDepthIsBounded) {
    using platform::soap::kMaxDepth;
    // The rows sit on both sides of the limit and then far beyond it, where code that recursed
    // once per level could exhaust the stack.
    struct Case {
        const char* what;
        int depth;  // elements around the text, root included
        bool reads;
    } cases[] = {
        {"at the limit", kMaxDepth, true},
        {"one beyond", kMaxDepth + 1, false},
        {"100,000 levels", 100000, false},
        {"a million levels", 1000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const auto root = platform::soap::parseXml(FakeSoapServer::nested(c.depth, "42"), &error);
        EXPECT_EQ(root.has_value(), c.reads) << error.toStdString();
        if (c.reads) {
            // The text sits inside the innermost element, so reading it from the root passes
            // through kMaxDepth levels.
            EXPECT_EQ(root->text(), "42");
        } else {
            // The reason must state the limit itself, which also tells this refusal from an
            // ordinary parse error.
            EXPECT_TRUE(error.contains(QString::number(kMaxDepth))) << error.toStdString();
        }
    }
    // A limit of the caller's own.
    EXPECT_FALSE(platform::soap::parseXml(FakeSoapServer::nested(4, "x"), nullptr, 3));
    // The limit is inclusive: three nested elements pass with a limit of 3, while four do not.
    EXPECT_TRUE(platform::soap::parseXml(FakeSoapServer::nested(3, "x"), nullptr, 3));
}

// text() joins the pieces as they stand in the document: a, then b, c and the CDATA d inside x,
// then e, then f from the second x, which gives "abcdef".
TEST(SoapLimits, TextJoinsDescendantsInDocumentOrder) {
    const auto root = platform::soap::parseXml("<r>a<x>b<y>c</y><![CDATA[d]]></x>e<z/><x>f</x></r>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(), "abcdef");
    // Two children are named x, and child() returns the first, hence "bcd" and not "f".
    EXPECT_EQ(root->child(u"x")->text(), "bcd");
    // The three are x, z and x. The nested y is not a direct child, and the texts a and e are not
    // elements.
    EXPECT_EQ(root->elements().size(), 3u);

    // Long texts and whitespace runs that the reader gets in several pieces: a text keeps every
    // character, a run of whitespace alone is no node.
    const QByteArray largo = "  " + QByteArray(40000, 'x') + "  ";
    // The text and the two whitespace runs hold at least 40,000 characters each, so every one of
    // them spans several 16 KB pieces. Deciding piece by piece whether a text is blank would go
    // wrong here.
    const auto grande =
        platform::soap::parseXml("<?xml version=\"1.0\" encoding=\"utf-8\"?><r>" + QByteArray(40000, ' ') +
                                 "<v>" + largo + "</v>" + QByteArray(40000, '\n') + "<w>ñ</w></r>");
    ASSERT_TRUE(grande);
    ASSERT_EQ(grande->children.size(), 2u);
    // The two spaces at either end of the long text belong to it and must survive, although
    // whitespace standing alone is dropped.
    EXPECT_EQ(grande->children[0].text(), QString::fromLatin1(largo));
    EXPECT_EQ(grande->children[1].text(), QStringLiteral("ñ"));
    // A character whose bytes straddle two pieces (16 KB each).
    const auto partido = platform::soap::parseXml("<r>" + QByteArray(16380, 'x') + "ñ</r>");
    // "<r>" and the 16,380 letters fill 16,383 bytes, so the first of the two bytes of ñ is the
    // last of the first 16 KB and the second opens the next piece.
    ASSERT_TRUE(partido);
    EXPECT_TRUE(partido->text().endsWith(QStringLiteral("xñ")));
    // 16,380 letters and a single ñ: a character decoded in two halves would change the count.
    EXPECT_EQ(partido->text().size(), 16381);
}

// Answers that a real service never sends: too deep (where the value sits, or inside an element the
// reader would skip) or too large, announced or not; the call fails with a reason and without
// crashing.
TEST_F(SoapClientTest, HostileAnswersAreRefused) {
    // The description is read once, before the oversized answers are set, so the failures below
    // belong to the calls.
    ASSERT_TRUE(client.mssoapinit(server.wsdlUrl()));
    const QByteArray big = "<Items>" + QByteArray("<P><Valor>1</Valor></P>").repeated(400000) + "</Items>";
    // The block is 400,000 times 23 bytes plus 15 for the outer element, 9,200,015 bytes. The
    // check keeps the test meaningful if the limit is raised: an answer that fits would no longer
    // exercise it.
    ASSERT_GT(big.size(), platform::soap::kMaxAnswerBytes);
    // announceLength says whether the answer states its size beforehand. Without that the client
    // has to notice the excess while it receives the data, and both ways must end in the same kind
    // of reason.
    struct Case {
        const char* what;
        QByteArray inner;
        bool announceLength;
        const char* inError;
    } cases[] = {
        {"value inside 100,000 levels",
         "<Items><P><Valor>" + FakeSoapServer::nested(100000, "1.5") + "</Valor></P></Items>", true,
         "niveles"},
        {"a million levels in a skipped element", FakeSoapServer::nested(1000000, "", "o"), true, "niveles"},
        {"9 MB, length announced", big, true, "supera"},
        {"9 MB, length not announced", big, false, "supera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setResult("TraerLstTipoParam", c.inner);
        // The setting stays on the server until it is changed, so it is given again for each row.
        server.setAnnounceLength(c.announceLength);
        EXPECT_FALSE(client.call("TraerLstTipoParam", {1, 2014, 3, 2022, "ALL"}));
        EXPECT_TRUE(client.lastError().contains(QString::fromUtf8(c.inError)))
            << client.lastError().toStdString();
    }
    // The client is still usable afterwards.
    server.setAnnounceLength(false);
    // After four refused answers, a small one without an announced length must be read normally,
    // so nothing of the refused data may remain in the client.
    server.setResult("TraerLstTipoParam", "<Items><P><Valor>2</Valor></P></Items>");
    const auto result = client.call("TraerLstTipoParam", {1, 2014, 3, 2022, "ALL"});
    ASSERT_TRUE(result) << client.lastError().toStdString();
    EXPECT_EQ(result->text(), "2");
}

}  // namespace
