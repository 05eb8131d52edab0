// The parameters service clients over the SOAP layer: values stored through the parameter record,
// the sworn-declaration usage call, the 2019 availability test and the keyed collection.
#include "admin/AdminFixture.h"
#include "parameters/Parametro.h"
#include "parameters/WSLstParametro.h"
#include "parameters/WSParametros.h"
#include "parameters/WSUsoDJ.h"
#include "support/FakeSoapServer.h"

namespace {

// Drives the service clients against a fake SOAP server and checks what they return, store and
// send. SetUp empties ADM_PARAMETRO, declares two operations and writes the server's address under
// PARAMETROS, so the clients find it through the ini file. A fixture test gives the server an
// answer first, then calls the client and looks at its result, the stored rows or the arguments of
// the last request. The collection test at the end stands outside the fixture and uses no server.
class WSClientTest : public admintest::AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        exec("DELETE FROM ADM_PARAMETRO");
        server.addOperation("TraerLstTipoParam", {"MesIni", "AnioIni", "MesFin", "AnioFin", "TipoParam"});
        server.addOperation("GuardarCertificadosUso",
                            {"Rut", "NumFact", "Anio", "RutContrib", "DDJJ", "TipoDj", "Fecha", "NombrePC"});
        ASSERT_TRUE(server.listen());
        // WS2019 is left without a key: Service2019Availability starts from that state.
        setKey("PARAMETROS", server.wsdlUrl());
    }
    void setKey(const char* key, const QString& value) {
        ASSERT_TRUE(platform::ini::WritePrivateProfileString("WEBSERVICE", key, value, configIni()));
    }
    // The Id is 1 whatever the name. A stored ID_TPA of 3 for IPC therefore cannot come from the
    // Id in the answer.
    static QByteArray valor(const char* tipo, const char* v) {
        return QByteArray("<P><Tipo><Id>1</Id><Nombre>") + tipo +
               "</Nombre></Tipo><Anio>2022</Anio><Mes>2</Mes><Valor>" + v + "</Valor></P>";
    }
    QStringList stored() {
        return rows("SELECT ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR FROM ADM_PARAMETRO ORDER BY ID_PAR");
    }
    // Reads the last request only, so at least one must have been sent. Texts come back in the
    // order sent, without their element names; a body that does not parse gives an empty list.
    QStringList sentArgs(const char* operation) {
        const auto env = platform::soap::parseXml(server.requests().back().body);
        QStringList out;
        if (env)
            for (const auto* a : env->child(u"Body")->child(QString::fromUtf8(operation))->elements())
                out << a->text();
        return out;
    }
    // Builds a new WSLstParametro for each call, so nothing kept in that object passes from one
    // fetch to the next.
    bool fetch() {
        WSLstParametro l;
        qint16 mes = 2, anio = 2022;
        return l.TraerHasta(mes, anio);
    }

    testsupport::FakeSoapServer server;
};

TEST_F(WSClientTest, PointDecimalValuesWhateverTheRegionalSetting) {
    // Crosses both values of CFG with a point locale and a comma locale. The fractions .125 and .5
    // are exact in binary, so the stored text can be compared without rounding.
    struct Case {
        const char* cfg;
        const char* locale;
    } cases[] = {{"ENG", "en_US.UTF-8"}, {"", "es_CL.UTF-8"}, {"ENG", "es_CL.UTF-8"}, {"", "en_US.UTF-8"}};
    server.setResult("TraerLstTipoParam",
                     "<Items>" + valor("UF", "31212.125") + valor("IPC", "111.5") + "</Items>");
    for (const Case& c : cases) {
        // Rows of the round before would otherwise stay in the table and blur which setting
        // produced them.
        exec("DELETE FROM ADM_PARAMETRO");
        ASSERT_TRUE(platform::ini::WritePrivateProfileString("CFGREG", "CFG", c.cfg, configIni()));
        env.setEnv("LC_ALL", c.locale);
        platform::basic::resetRegionalSettings();
        EXPECT_TRUE(fetch()) << c.cfg << " " << c.locale;
        EXPECT_EQ(stored(), QStringList({"1|2022|2|31212.125", "3|2022|2|111.5"}))
            << c.cfg << " " << c.locale;
    }
    // The test passes only month 2 and year 2022; the start 1/2014 and the type ALL are filled in
    // by the client.
    EXPECT_EQ(sentArgs("TraerLstTipoParam"), QStringList({"1", "2014", "2", "2022", "ALL"}));
}

TEST_F(WSClientTest, AnswersWithoutValuesOrMalformed) {
    // No Items node: no values, which is no update; nothing stored.
    server.setResult("TraerLstTipoParam", "<Otro>" + valor("UF", "31212.5") + "</Otro>");
    EXPECT_FALSE(fetch());
    // A Tipo with a single child node fails the fetch, and the earlier value is not stored either.
    server.setResult("TraerLstTipoParam",
                     "<Items>" + valor("UF", "31212.5") + "<P><Tipo><Nombre>UF</Nombre></Tipo></P></Items>");
    // The sound UF value comes first on purpose: storing each value as it is read would leave a
    // row behind.
    EXPECT_FALSE(fetch());
    // Empty address: not reachable.
    setKey("PARAMETROS", "");
    EXPECT_FALSE(fetch());
    EXPECT_TRUE(stored().isEmpty());
}

// Answers no real service sends: nested 100,000 levels around a value, a million levels in an
// element the reader skips, larger than any answer, or without the structure of an answer. The fetch
// answers False, stores nothing and the program goes on.
TEST_F(WSClientTest, HostileAnswersFailAndStoreNothing) {
    using testsupport::FakeSoapServer;
    const QByteArray good = valor("UF", "31212.5");
    // The 9 MB case divides 9 * 1024 * 1024 by the length of one value. Integer division rounds
    // down, so the + 1 carries the items past 9 MB.
    struct Case {
        const char* what;
        QByteArray bytes;  // a whole answer
    } cases[] = {
        {"value inside 100,000 levels",
         FakeSoapServer::envelope(
             "<TraerLstTipoParamResponse xmlns=\"http://tempuri.org/\"><TraerLstTipoParamResult>"
             "<Items>" +
             good + "<P><Tipo><Id>1</Id><Nombre>UF</Nombre></Tipo><Valor>" +
             FakeSoapServer::nested(100000, "2.5") +
             "</Valor></P></Items></TraerLstTipoParamResult></TraerLstTipoParamResponse>")},
        {"a million levels in a skipped element",
         FakeSoapServer::envelope(
             "<TraerLstTipoParamResponse xmlns=\"http://tempuri.org/\"><TraerLstTipoParamResult>"
             "<Items>" +
             good + "</Items>" + FakeSoapServer::nested(1000000, "", "o") +
             "</TraerLstTipoParamResult></TraerLstTipoParamResponse>")},
        {"9 MB",
         FakeSoapServer::envelope(
             "<TraerLstTipoParamResponse xmlns=\"http://tempuri.org/\"><TraerLstTipoParamResult><Items>" +
             good.repeated(9 * 1024 * 1024 / good.size() + 1) +
             "</Items></TraerLstTipoParamResult></TraerLstTipoParamResponse>")},
        {"an HTML page", "<html><body><Items>" + good + "</Items></body></html>"},
        {"an envelope without a body",
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"/>"},
        {"a body without a response", FakeSoapServer::envelope("")},
        {"not XML", "<soap:Envelope><Items>" + good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setRawAnswer("TraerLstTipoParam", c.bytes);
        EXPECT_FALSE(fetch());
        // The table is not emptied between rounds. Where a case carries the good value, a row
        // stored before the whole answer was judged would show here.
        EXPECT_TRUE(stored().isEmpty());
    }
    // The same client still fetches a sound answer afterwards.
    server.setResult("TraerLstTipoParam", "<Items>" + good + "</Items>");
    EXPECT_TRUE(fetch());
    EXPECT_EQ(stored(), QStringList({"1|2022|2|31212.5"}));
}

TEST_F(WSClientTest, SwornDeclarationUsageSendsEightArguments) {
    // "true" and "1" are the two XML spellings of a true boolean. A word that is no boolean counts
    // as false instead of raising an error.
    struct Case {
        QByteArray answer;
        bool expected;
    } cases[] = {{"true", true}, {"false", false}, {"1", true}, {"quizás", false}};
    for (const Case& c : cases) {
        server.setResult("GuardarCertificadosUso", c.answer);
        WSUsoDJ dj;
        EXPECT_EQ(dj.GuardarUsoDDJJ(), c.expected) << c.answer.constData();
        // Fields never set are still sent, text as empty and numbers as 0, so the service gets
        // eight arguments in their fixed order.
        EXPECT_EQ(sentArgs("GuardarCertificadosUso"), QStringList({"", "", "0", "", "0", "", "0", ""}));
    }
    WSUsoDJ dj;
    dj.Rut = "12345678-5";
    dj.NumFact = "F-1";
    dj.Anio = 2022;
    dj.RutContrib = "9876543-3";
    dj.DDJJ = 1887;
    dj.TipoDj = "O";
    // The half checks that the fraction survives and goes out with a point: 44652.5, not 44652.
    dj.Fecha = 44652.5;
    dj.NombrePC = "PC1";
    server.setResult("GuardarCertificadosUso", "true");
    EXPECT_TRUE(dj.GuardarUsoDDJJ());
    EXPECT_EQ(sentArgs("GuardarCertificadosUso"),
              QStringList({"12345678-5", "F-1", "2022", "9876543-3", "1887", "O", "44652.5", "PC1"}));
    EXPECT_NE(gSoapClienteAux, nullptr);
    // The fields of dj stay as they were, so only the fault turns the result from true to false.
    server.setRawAnswer("GuardarCertificadosUso", testsupport::FakeSoapServer::fault("no"), 500);
    EXPECT_FALSE(dj.GuardarUsoDDJJ());
}

TEST_F(WSClientTest, Service2019Availability) {
    EXPECT_FALSE(ConectaServicioWeb2019());  // no key
    EXPECT_EQ(gSoapClienteAux, nullptr);
    setKey("WS2019", server.wsdlUrl("/webservice/QNWS2019/ServicioWEB.asmx"));
    EXPECT_TRUE(ConectaServicioWeb2019());
    EXPECT_NE(gSoapClienteAux, nullptr);
    EXPECT_EQ(gUrlWS2019, server.wsdlUrl("/webservice/QNWS2019/ServicioWEB.asmx"));
    // The address stays the same and the server still answers, but not with a WSDL. The call must
    // then also clear the client left in gSoapClienteAux by the success before.
    server.setWsdl("<html/>");
    EXPECT_FALSE(ConectaServicioWeb2019());
    EXPECT_EQ(gSoapClienteAux, nullptr);
}

TEST(WSLstParametroCollection, MembersWorkWithoutFetch) {
    WSLstParametro l;
    WSParametro* a = l.Add(2022, 1, 31212.1, "UF");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Item(1), a);
    EXPECT_EQ(a->Anio, 2022);
    EXPECT_EQ(a->Tipo, "UF");
    ASSERT_NE(l.Add(2022, 2, 111.6, "IPC", "k"), nullptr);
    // Keys ignore letter case, so "K" clashes with "k". The refused item is not added, which the
    // size of 2 below confirms.
    EXPECT_EQ(l.Add(2022, 3, 1, "IPC", "K"), nullptr);
    EXPECT_EQ(l.Item(QStringLiteral("k"))->Mes, 2);
    // Positions start at 1; 0 gives null.
    EXPECT_EQ(l.Item(0), nullptr);
    EXPECT_EQ(l.NewEnum().size(), 2u);
    EXPECT_TRUE(l.Remove(1));
    // Positions close up after a removal: the IPC item moves from 2 to 1.
    EXPECT_EQ(l.Item(1)->Tipo, "IPC");
    EXPECT_FALSE(l.Remove(QStringLiteral("x")));
}

}  // namespace
