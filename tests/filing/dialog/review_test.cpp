// The review before filing: each rule with a return that breaks it (said, naming its codes) and its
// consistent twin (nothing said); every check of the filing, said by the review as the filing says it;
// the owners of an art. 14 D N°8 company and the company, taxpayers of one installation, both ways; what
// the filing dialog does with what the review finds, by keys on its own message box.
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "admin/CargaDatosContribuyente.h"
#include "common/BtnZK.h"
#include "common/GLQN32.h"
#include "engine/RevisionDeclaracion.h"
#include "filing/IntGen.h"
#include "filing/RevisionEnvio.h"
#include "filing/ValidacionesEnvio.h"
#include "filing/upload/UploadFixture.h"
#include "platform/forms/Services.h"
#include "shell/ComandoUpload.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/CajaEnPantalla.h"
#include "support/CertificadosFixture.h"
#include "support/FormDriver.h"

// The window system's key delivery that Qt's own test library drives keys with (exported by QtGui).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace review_test {

using engine::Gravedad;
constexpr Gravedad E = Gravedad::Error;
constexpr Gravedad W = Gravedad::Advertencia;

struct Dicho {
    Gravedad gravedad;
    std::vector<int> codigos;
    bool operator==(const Dicho&) const = default;
};

void PrintTo(const Dicho& d, std::ostream* os) {
    *os << (d.gravedad == E ? "error" : "warning") << " {";
    for (const int c : d.codigos) *os << c << " ";
    *os << "}";
}

// A RUT "nnnnnnnn-d" with its right check digit.
QString rutAlmacenado(const char* numero) {
    return QString::fromLatin1(numero) + u'-' + DigitoVerificadorRut(QString::fromLatin1(numero));
}

class ReviewTest : public upload_test::UploadFixture {
protected:
    void SetUp() override {
        UploadFixture::SetUp();
        abre(identidad(rutAlmacenado("12345678")));
        gTipoRegimen = 0;
    }

    static upload_test::Identidad identidad(const QString& r, int regimen = 0) {
        upload_test::Identidad i;
        i.rut = r;
        i.paterno = QStringLiteral("PÉREZ");
        i.materno = QStringLiteral("SOTO");
        i.nombres = QStringLiteral("JUAN");
        i.calle = QStringLiteral("MONEDA");
        i.giro = QStringLiteral("ASESORÍAS");
        i.comuna = QStringLiteral("SANTIAGO");
        i.region = QStringLiteral("13 Metropolitana");
        i.actividad = QStringLiteral("692000");
        i.regimen = regimen;
        return i;
    }
    // The return of another taxpayer of the installation becomes the open one (its database kept).
    void cambiaA(const QString& r) {
        CerrarBaseF22();
        gRutContribuyente = shell::displayRut(r);
        gRutCarpeta = r.left(8);
        gCarpetaContribuyente = env.root() + QStringLiteral("\\RUTS\\") + gRutCarpeta + QStringLiteral("\\");
        ASSERT_TRUE(AbrirBaseF22());
    }
    // Every figure and grid row forgotten; no bank.
    static void limpia() {
        ASSERT_TRUE(store::asegurarConexionF22());
        ASSERT_GE(gConexionF22.execute(QStringLiteral("DELETE FROM Tablacodigo")), 0);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("DELETE FROM EDAXX")), 0);
        texto(QStringLiteral("301"), QStringLiteral("<Ninguno>"));
        texto(QStringLiteral("306"), QStringLiteral("0"));
    }
    static void conCuenta() {
        texto(QStringLiteral("301"), QStringLiteral("BancoEstado"));
        texto(QStringLiteral("306"), QStringLiteral("123456"));
        texto(QStringLiteral("TipoCuenta"), QStringLiteral("C"));
    }
    // One row of the open return's grid of art. 14 D N°8 companies.
    static void empresaEnHoja(int fila, const QString& rutEmpresa, double renta, double ppm) {
        ASSERT_TRUE(store::asegurarConexionF22());
        ASSERT_EQ(gConexionF22.execute(
                      QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, OTRO8) VALUES "
                                     "('66', ?, 'TRANSPORTES SUR', ?, ?, ?)"),
                      {QStringLiteral("%1").arg(fila, 3, 10, QChar(u'0')), shell::displayRut(rutEmpresa), renta,
                       ppm}),
                  1);
    }
    // The same row with each of the owner's codes (1632, 1599, 1631, 1597, 1598, 1645).
    static void empresaEnHoja(int fila, const QString& rutEmpresa, const engine::MontosPropietario& m) {
        ASSERT_TRUE(store::asegurarConexionF22());
        ASSERT_EQ(gConexionF22.execute(
                      QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, PORCREDI, OTRO1, OTRO2, "
                                     "OTRO3, OTRO8) VALUES ('66', ?, 'TRANSPORTES SUR', ?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("%1").arg(fila, 3, 10, QChar(u'0')), shell::displayRut(rutEmpresa), m[0], m[1],
                       m[2], m[3], m[4], m[5]}),
                  1);
    }
    static std::vector<Dicho> dichos(const std::vector<engine::Hallazgo>& hallazgos) {
        std::vector<Dicho> d;
        for (const engine::Hallazgo& h : hallazgos) d.push_back({h.gravedad, h.codigos});
        return d;
    }
    // The code table as text: the review writes nothing.
    static QString volcado() {
        QString t;
        for (auto rs = gConexionF22.query(QStringLiteral("SELECT Cod, valor, tipo FROM Tablacodigo ORDER BY Cod"));
             !rs.eof(); rs.moveNext())
            t += rs.field(0).toString() + u'=' + rs.field(1).toString() + u'/' + rs.field(2).toString() + u';';
        return t;
    }
};

TEST_F(ReviewTest, EachRuleSaysItsReturnAndNotItsConsistentTwin) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, double>> codigos;
        std::vector<Dicho> esperado;
        int regimen = 0;
        bool cuenta = false;
    };
    const std::vector<int> kRecuadro9{1168, 1169, 1170, 1160, 1161, 1162, 1163, 1164, 1166, 1167};
    const Caso casos[] = {
        {"a consistent return", {{110, 1234}, {87, 0}}, {}},
        {"cultural donation credit with its donation at 0", {{373, 200000}}, {{E, {373, 986}}}},
        {"cultural donation credit of half its donation", {{373, 100000}, {986, 200000}}, {}},
        {"cultural donation credit above half its donation", {{373, 100001}, {986, 200000}}, {{E, {373, 986}}}},
        {"FNR credit without donation", {{898, 1}}, {{E, {898, 994}}}},
        {"educational credit without donation", {{382, 1}}, {{E, {382, 987}}}},
        {"sports credit without donation", {{761, 1}}, {{E, {761, 988}}}},
        {"social credit without donation", {{773, 1}}, {{E, {773, 792}}}},
        {"social credit within its donation", {{773, 50}, {792, 100}}, {}},
        {"rejected part above its donation", {{990, 300000}, {986, 200000}}, {{E, {990, 986}}}},
        {"rejected part equal to its donation", {{990, 200000}, {986, 200000}}, {}},
        {"box 17's art. 21 items with line 61 at 0", {{1422, 1000000}}, {{W, {1422, 113}}}, 2},
        {"box 17's art. 21 items above line 61", {{1422, 1000000}, {113, 400000}}, {{W, {1422, 113}}}, 2},
        {"box 17's art. 21 items within line 61", {{1422, 1000000}, {113, 1000000}}, {}, 2},
        {"box 17's art. 21 items kept under 14 A, another regime's box", {{1422, 1000000}}, {}, 1},
        {"box 12's art. 21 items with line 61 at 0", {{1682, 500000}}, {{W, {1682, 113}}}, 1},
        {"box 12's art. 21 items kept under Pro Pyme, another regime's box", {{1682, 500000}}, {}, 2},
        {"box 9's remainder against its movements",
         {{1160, 7000000}, {1163, 500000}, {1168, 9999999}},
         {{E, kRecuadro9}}},
        {"box 9's remainders adding up to its movements",
         {{1160, 7000000}, {1163, 500000}, {1161, 200000}, {1167, 200000}, {1168, 200000}, {1169, 6300000}},
         {}},
        // 1166 (an increase of the FUR by a reorganisation) adds, as the box's sign column shows it: a rule
        // that took it off would say the first and pass the second.
        {"box 9's increase 1166 added to its movements", {{1160, 7000000}, {1166, 1000000}, {1169, 8000000}}, {}},
        {"box 9's increase 1166 taken off its movements",
         {{1160, 7000000}, {1166, 1000000}, {1169, 6000000}},
         {{E, kRecuadro9}}},
        {"box 9's sole tax paid without a FUR it taxed",
         {{1160, 7000000}, {1162, 500000}, {1169, 6500000}},
         {{E, {1162, 1161}}}},
        {"box 9's sole tax paid above the FUR it taxed",
         {{1160, 7000000}, {1161, 400000}, {1167, 400000}, {1162, 500000}, {1168, 400000}, {1169, 6100000}},
         {{E, {1162, 1161}}}},
        {"box 9's sole tax paid on the FUR it taxed",
         {{1160, 7000000}, {1161, 2000000}, {1167, 2000000}, {1162, 500000}, {1168, 2000000}, {1169, 4500000}},
         {}},
        {"box 9's CIDPC used above what there was", {{1171, 100}, {1173, 50}, {1172, 151}}, {{E, {1172, 1171, 1173}}}},
        {"box 9's CIDPC used of what there was", {{1171, 100}, {1173, 50}, {1172, 150}}, {}},
        {"line 51's IDPC outside the SAC register", {{20, 100000}}, {{W, {20, 1512, 1513}}}, 2},
        {"line 51's IDPC in the SAC register", {{20, 100000}, {1513, 1000000}}, {}, 2},
        {"line 51's IDPC kept by a 14 G company, another regime's line", {{18, 1000000}, {20, 100000}}, {}, 7},
        {"line 51's IDPC kept by a 14 A company, another regime's line", {{20, 100000}}, {}, 1},
        {"a 14 D N°8 company's PPM refunded to it", {{36, 500000}, {87, 500000}}, {{W, {36, 87}}}, 3, true},
        {"a Pro Pyme company's PPM refunded to it", {{36, 500000}, {87, 500000}}, {}, 2, true},
        {"a refund without a bank account", {{87, 100000}}, {{W, {87, 301, 306}}}},
        {"a refund to a bank account", {{87, 100000}}, {}, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        limpia();
        for (const auto& [k, v] : c.codigos) codigo(k, v);
        if (c.cuenta) conCuenta();
        gTipoRegimen = c.regimen;
        const QString antes = volcado();
        svc.clearRecord();
        const std::vector<engine::Hallazgo> h = engine::RevisaDeclaracion();
        EXPECT_EQ(dichos(h), c.esperado);
        // Each finding names its codes with their figures, its rule and where to mend it.
        for (const engine::Hallazgo& x : h) {
            for (const int k : x.codigos)
                EXPECT_TRUE(x.cifras.contains(QStringLiteral("[%1]").arg(k))) << k << " " << x.cifras.toStdString();
            EXPECT_FALSE(x.regla.isEmpty());
            EXPECT_FALSE(x.enmienda.isEmpty());
        }
        EXPECT_EQ(volcado(), antes);
        EXPECT_TRUE(svc.messages().empty());
    }
}

// Owner A (the open return) and owner B of company C under art. 14 D N°8, the three taxpayers of the
// installation: what the owners' grids assign against what C's own return holds, seen from an owner's
// return and from the company's.
TEST_F(ReviewTest, OwnersAndTheirCompanyOfOneInstallation) {
    const QString a = rutAlmacenado("12345678"), b = rutAlmacenado("11111111"), empresa = rutAlmacenado("76543210");
    abre(identidad(b));
    abre(identidad(empresa, engine::kRegimenTransparente));
    struct Caso {
        const char* nombre;
        double c1630, ppm;         // the company's return
        double rentaA, ppmA;       // owner A's row
        double rentaB, ppmB;       // owner B's row
        std::vector<Dicho> esperado;
    };
    const Caso casos[] = {
        {"assignments within the base and the PPM", 10000000, 1000000, 6000000, 600000, 4000000, 400000, {}},
        {"income assigned above the base", 10000000, 1000000, 6000000, 600000, 4000001, 400000, {{E, {1632, 1630}}}},
        // The company's PPM are its owners' to declare (line 82, 1645), never its own code 36: owners' PPM
        // over the company's 36, even with 36 at 0, are no finding.
        {"PPM put at the owners' disposal, none in the company's 36", 10000000, 0, 6000000, 600000, 4000000, 400001,
         {}},
        {"PPM assigned above the company's 36", 10000000, 1000000, 6000000, 600000, 4000000, 400001, {}},
        {"a loss assigned", -2000000, 0, 1, 0, 0, 0, {{E, {1632, 1630}}}},
    };
    for (const Caso& c : casos) {
        cambiaA(empresa);
        limpia();
        codigo(1630, c.c1630);
        codigo(36, c.ppm);
        cambiaA(b);
        limpia();
        empresaEnHoja(2, empresa, c.rentaB, c.ppmB);
        cambiaA(a);
        limpia();
        empresaEnHoja(2, empresa, c.rentaA, c.ppmA);
        for (const bool desdeEmpresa : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (desdeEmpresa ? " / the company's return" : " / owner A's return"));
            cambiaA(desdeEmpresa ? empresa : a);
            gTipoRegimen = desdeEmpresa ? engine::kRegimenTransparente : 0;
            const std::vector<engine::Hallazgo> h = engine::RevisaDeclaracion();
            EXPECT_EQ(dichos(h), c.esperado);
            // The finding names the company and both owners.
            for (const engine::Hallazgo& x : h)
                for (const QString& r : {empresa, a, b})
                    EXPECT_TRUE(x.cifras.contains(shell::displayRut(r)))
                        << x.cifras.toStdString();
        }
    }
    EXPECT_TRUE(svc.messages().empty());
}

// A company named in the open owner's grid but not a taxpayer of the installation is said once, however
// many rows name it; one of the installation whose return was never prepared has nothing to compare.
TEST_F(ReviewTest, ACompanyAbsentFromTheInstallationIsSaidOnce) {
    const QString ausente = rutAlmacenado("77777777"), sinDeclaracion = rutAlmacenado("78888888");
    exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_ESTADO, NC_RUT, NC_NOMCORTO) VALUES (1, ?, 'X')"),
         {sinDeclaracion});
    limpia();
    empresaEnHoja(2, ausente, 1000, 10);
    empresaEnHoja(3, ausente, 2000, 20);
    empresaEnHoja(4, sinDeclaracion, 3000, 30);
    const std::vector<engine::Hallazgo> h = engine::RevisaDeclaracion();
    ASSERT_EQ(dichos(h), (std::vector<Dicho>{{W, {1632, 1645}}}));
    EXPECT_TRUE(h[0].cifras.contains(shell::displayRut(ausente))) << h[0].cifras.toStdString();
}

// The filing dialog reviews the return before it generates: an error asks whether to go on (default
// "No"), warnings alone are listed with "Generar" (the default) and "Volver", a consistent return is not
// warned.
TEST_F(ReviewTest, TheDialogAsksOnAnErrorAndSaysAWarning) {
    filing::gRutEnvio = gRutContribuyente;
    filing::gCarpetaEnvio = QStringLiteral("QNFORM22\\2022");
    filing::gFormularioEnvio = QStringLiteral("22");
    platform::stamping::setTimbrador([](const QByteArray&) { return platform::stamping::Resultado{0, true}; });
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, double>> codigos;
        const char* mensaje;  // "" none
        int estilo;
        int respuesta;
        bool generado;
    };
    const int preguntaError = platform::vbYesNo | platform::vbCritical | platform::vbDefaultButton2;
    const int aviso = platform::vbOKCancel | platform::vbExclamation | platform::vbDefaultButton1;
    const Caso casos[] = {
        {"consistent", {}, "", 0, 0, true},
        {"an error, not confirmed", {{1160, 7000000}, {1168, 9999999}}, "ERROR: [1168] 9.999.999", preguntaError,
         platform::vbNo, false},
        {"an error, confirmed", {{1160, 7000000}, {1168, 9999999}}, "ERROR: [1168] 9.999.999", preguntaError,
         platform::vbYes, true},
        {"a warning, Generar", {{87, 100000}}, "ADVERTENCIA: [87] 100.000, [301] <Ninguno>", aviso, platform::vbOK,
         true},
        {"a warning, Volver", {{87, 100000}}, "ADVERTENCIA: [87] 100.000, [301] <Ninguno>", aviso,
         platform::vbCancel, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        limpia();
        for (const auto& [k, v] : c.codigos) codigo(k, v);
        QFile::remove(rutaNativa());
        svc.clearRecord();
        if (*c.mensaje) svc.expectMessage(c.respuesta, QString::fromUtf8(c.mensaje));
        IntGen w;
        testsupport::FormDriver d(w);
        d.click(*w.cmdInitProcess->Label1);
        const QStringList textos = svc.messageTexts();
        ASSERT_EQ(textos.size(), *c.mensaje ? 1 : 0) << textos.join(" | ").toStdString();
        if (*c.mensaje) {
            EXPECT_EQ(svc.messages()[0].style, c.estilo);
            EXPECT_EQ(svc.messages()[0].title, filing::kTituloRevision);
            EXPECT_TRUE(textos[0].contains("Corregir en: ")) << textos[0].toStdString();
            // Never a lone "Aceptar": warnings alone say what the two buttons do.
            EXPECT_EQ(svc.messages()[0].buttonTexts,
                      c.estilo == aviso ? QStringList({"&Generar", "&Volver"}) : QStringList());
        }
        EXPECT_EQ(w.cmdCerrar->isVisible(), c.generado);
        EXPECT_EQ(QFileInfo::exists(rutaNativa()), c.generado);
        w.Unload();
    }
}

// The review on its own says that a consistent return has nothing to observe, and shows what it finds.
TEST_F(ReviewTest, TheReviewOnItsOwn) {
    limpia();
    svc.expectMessage(platform::vbOK, QStringLiteral("La revisión no encontró observaciones en la declaración."));
    filing::MuestraRevisionDeclaracion();
    codigo(373, 200000);
    svc.expectMessage(platform::vbOK, QStringLiteral("ERROR: [373] 200.000, [986] 0. Un crédito por donaciones sin "
                                                     "donación (art. 8° Ley N° 18.985 (fines culturales)). "
                                                     "Corregir en: Recuadro N° 8"));
    filing::MuestraRevisionDeclaracion();
    ASSERT_EQ(svc.messages().size(), 2u);
    EXPECT_EQ(svc.messages()[1].style, platform::vbCritical);
    CerrarBaseF22();
    gCarpetaContribuyente.clear();
    svc.expectMessage(platform::vbOK, QStringLiteral("Abra un contribuyente para revisar su declaración."));
    filing::MuestraRevisionDeclaracion();
    EXPECT_EQ(svc.messages().size(), 3u);
}

// Every check on which the filing refuses or warns is in the review: for each return that a step of the
// filing stops (or writes with a warning), the review is not empty and says what that step says, in its
// words and with its class (what the filing refuses outright is an error that stops it), and the menu's
// review shows it.
TEST_F(ReviewTest, TheReviewSaysWhatTheFilingSays) {
    enum Paso { Comando, Identificacion, Cadena, Generacion };
    using Cambio = std::function<void(upload_test::Identidad&)>;
    struct Caso {
        const char* nombre;
        Paso paso;  // the step of the filing that says it
        Cambio cambio;
        std::vector<std::pair<int, double>> codigos;
        Gravedad gravedad;
        std::function<void()> ademas = {};
    };
    const Cambio empresa = [](upload_test::Identidad& i) {
        i.rut = rutAlmacenado("76543210");
        i.paterno = QStringLiteral("TRANSPORTES SUR SPA");
        i.materno.clear();
        i.nombres.clear();
        i.rutRepresentante = rutAlmacenado("12345678");
    };
    const auto banco = [] {
        texto(QStringLiteral("301"), QStringLiteral("BancoEstado"));
        texto(QStringLiteral("306"), QStringLiteral("123456"));
        texto(QStringLiteral("TipoCuenta"), QStringLiteral("C"));
    };
    const Caso casos[] = {
        {"a company without its activity code", Identificacion,
         [&](upload_test::Identidad& i) { empresa(i), i.actividad.clear(); }, {}, E},
        {"a person without a line of business", Identificacion, [](upload_test::Identidad& i) { i.giro.clear(); },
         {}, E},
        {"a person without a commune", Identificacion, [](upload_test::Identidad& i) { i.comuna.clear(); }, {}, E},
        {"a company with given names", Identificacion,
         [&](upload_test::Identidad& i) { empresa(i), i.nombres = QStringLiteral("JUAN"); }, {}, E},
        {"a payment above the total to pay", Identificacion, {}, {{305, 1000}, {90, 1000}, {91, 999}}, E},
        {"a bank while paying", Identificacion, {}, {{305, 1000}, {90, 1000}, {91, 1000}}, E, banco},
        {"a payment before the year's readjustment", Comando, {}, {{305, 1000}, {90, 1000}, {91, 1000}}, E,
         [] { gTasaReajustePago = 0; }},
        {"code 133 without code 68", Cadena, {}, {{133, 10}}, E},
        {"code 825 without code 824", Cadena, {}, {{825, 5}}, E},
        {"a pension withdrawal below 30 UTA", Cadena, {}, {{1774, 1}}, E, [] { gValorUta = 650052; }},
        {"code 617 above code 896", Cadena, {}, {{617, 1}}, E},
        {"code 198 above its ceiling", Cadena, {}, {{198, 7700000001.0}}, E},
        {"code 829 negative", Cadena, {}, {{829, -1}}, E},
        {"code 1135 outside its share of code 1133", Cadena, {}, {{1135, 1}}, E},
        {"an amount of sixteen digits", Generacion, {}, {{461, 1234567890123456.0}}, E},
        {"a line of business the file cannot write", Generacion,
         [](upload_test::Identidad& i) { i.giro = QStringLiteral("ASESORÍAS \U0001F600"); }, {}, W},
    };
    platform::stamping::setTimbrador([](const QByteArray&) { return platform::stamping::Resultado{0, true}; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        upload_test::Identidad i = identidad(rutAlmacenado("12345678"));
        if (c.cambio) c.cambio(i);
        abre(i);
        gTipoRegimen = 0;
        gTasaReajustePago = 4.2;
        limpia();
        for (const auto& [k, v] : c.codigos) codigo(k, v);
        if (c.ademas) c.ademas();
        svc.clearRecord();
        svc.answerAllMessages(platform::vbOK);
        switch (c.paso) {
            case Comando:
                Generar_Click(nullptr);
                break;
            case Identificacion:
                EXPECT_FALSE(ValidaAntesDeGenerar());
                break;
            case Cadena:
                EXPECT_FALSE(filing::ValidaCadenaEnvio());
                break;
            case Generacion:
                EXPECT_EQ(filing::GeneraArchivoUpload(), c.gravedad == E ? filing::DesenlaceUpload::FalloGeneracion
                                                                         : filing::DesenlaceUpload::Timbrado);
                break;
        }
        svc.answerAllMessages(std::nullopt);
        ASSERT_FALSE(svc.messages().empty());
        const QString dicho = svc.messages().front().text;
        svc.clearRecord();
        const std::vector<engine::Hallazgo> h = filing::RevisaEnvio();
        EXPECT_TRUE(svc.messages().empty());
        const auto it = std::find_if(h.begin(), h.end(), [&dicho](const engine::Hallazgo& x) {
            return !x.regla.isEmpty() && dicho.contains(x.regla);
        });
        if (it == h.end()) {
            ADD_FAILURE() << "the review does not say: " << dicho.toStdString() << "\n--- it says:\n"
                          << engine::textoHallazgos(h).toStdString();
            continue;
        }
        EXPECT_EQ(it->gravedad, c.gravedad);
        EXPECT_EQ(it->detiene, c.gravedad == E);
        EXPECT_FALSE(it->enmienda.isEmpty());
        // The menu's review lists it, instead of finding nothing to observe.
        svc.expectMessage(platform::vbOK, it->regla);
        filing::MuestraRevisionDeclaracion();
        ASSERT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(svc.messages()[0].icon(), c.gravedad == E ? platform::vbCritical : platform::vbExclamation);
    }
    gTasaReajustePago = 0;
    gValorUta = 0;
}

// A finding that the filing refuses outright stops the filing dialog's review: it is listed and nothing is
// asked or generated.
TEST_F(ReviewTest, TheDialogStopsAtWhatTheFilingRefuses) {
    filing::gRutEnvio = gRutContribuyente;
    filing::gCarpetaEnvio = QStringLiteral("QNFORM22\\2022");
    filing::gFormularioEnvio = QStringLiteral("22");
    platform::stamping::setTimbrador([](const QByteArray&) { return platform::stamping::Resultado{0, true}; });
    limpia();
    codigo(461, 1234567890123456.0);
    codigo(87, 100000);
    QFile::remove(rutaNativa());
    svc.clearRecord();
    svc.expectMessage(platform::vbOK, QStringLiteral("El código 461 contiene un monto de más de 15 dígitos"));
    IntGen w;
    testsupport::FormDriver d(w);
    d.click(*w.cmdInitProcess->Label1);
    ASSERT_EQ(svc.messages().size(), 1u) << svc.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(svc.messages()[0].style, platform::vbCritical);
    EXPECT_EQ(svc.messages()[0].title, filing::kTituloRevision);
    // The warning of the same return is in the one list.
    EXPECT_TRUE(svc.messages()[0].text.contains("ADVERTENCIA: [87] 100.000")) << svc.messages()[0].text.toStdString();
    EXPECT_FALSE(w.cmdCerrar->isVisible());
    EXPECT_FALSE(QFileInfo::exists(rutaNativa()));
    w.Unload();
}

// The filing dialog's list of warnings by keys alone, on the program's own message box: Enter takes the
// default "Generar" and the file is written; Escape, Tab to "Volver" and Enter, or Alt+V go back to the
// dialog, ready, without a file; Alt+G generates.
TEST_F(ReviewTest, TheWarningsListIsAnsweredByKeys) {
    // The message boxes on screen; everything else as the test service answers it.
    class CajasReales final : public platform::ForwardingServices {
    public:
        using ForwardingServices::ForwardingServices;
        int msgBox(const QString& p, int s, const QString& t) override { return platform::qtServices().msgBox(p, s, t); }
        int msgBoxBotones(const QString& p, int s, const QString& t, const QStringList& b) override {
            return platform::qtServices().msgBoxBotones(p, s, t, b);
        }
    };
    const auto alt = [](QMessageBox& box, Qt::Key letra) {
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(box.windowHandle(), t, letra, Qt::AltModifier, QKeySequence(letra).toString().toLower());
    };
    using Teclas = std::function<void(QMessageBox&, testsupport::FormDriver&)>;
    struct Caso {
        const char* nombre;
        Teclas teclas;
        bool generado;
    };
    const Caso casos[] = {
        {"Enter", [](QMessageBox&, testsupport::FormDriver& k) { k.pressEnter(); }, true},
        {"Escape", [](QMessageBox&, testsupport::FormDriver& k) { k.pressEscape(); }, false},
        {"Tab and Enter",
         [](QMessageBox&, testsupport::FormDriver& k) {
             k.pressTab();
             k.pressEnter();
         },
         false},
        {"Alt+V", [&](QMessageBox& b, testsupport::FormDriver&) { alt(b, Qt::Key_V); }, false},
        {"Alt+G", [&](QMessageBox& b, testsupport::FormDriver&) { alt(b, Qt::Key_G); }, true},
    };
    filing::gRutEnvio = gRutContribuyente;
    filing::gCarpetaEnvio = QStringLiteral("QNFORM22\\2022");
    filing::gFormularioEnvio = QStringLiteral("22");
    platform::stamping::setTimbrador([](const QByteArray&) { return platform::stamping::Resultado{0, true}; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        limpia();
        codigo(87, 100000);  // a refund with no bank account: a warning only
        QFile::remove(rutaNativa());
        svc.clearRecord();
        IntGen w;
        testsupport::FormDriver d(w);
        QStringList botones;
        QString porDefecto, texto;
        testsupport::alAparecer<QMessageBox>([&](QMessageBox& box) {
            for (QAbstractButton* b : box.buttons()) botones << b->text();
            if (box.defaultButton()) porDefecto = box.defaultButton()->text();
            texto = box.text();
            if (c.generado) {
                const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/filing");
                QDir().mkpath(carpeta);
                box.grab().save(carpeta + QStringLiteral("/revision_advertencias.png"));
            }
            testsupport::FormDriver k(box);
            c.teclas(box, k);
            // A box the keys left up fails the case instead of blocking the run.
            QTimer::singleShot(5000, &box, [b = &box] {
                ADD_FAILURE() << "the keys left the box up";
                b->done(0);
            });
        });
        CajasReales cajas(svc);
        platform::setServices(&cajas);
        d.click(*w.cmdInitProcess->Label1);
        platform::setServices(&svc);
        botones.sort();
        EXPECT_EQ(botones, QStringList({"&Generar", "&Volver"}));
        EXPECT_EQ(porDefecto, "&Generar");
        EXPECT_TRUE(texto.startsWith("ADVERTENCIA: [87] 100.000")) << texto.toStdString();
        EXPECT_EQ(QFileInfo::exists(rutaNativa()), c.generado);
        EXPECT_EQ(w.cmdCerrar->isVisible(), c.generado);
        EXPECT_EQ(w.cmdInitProcess->isVisible(), !c.generado);
        EXPECT_TRUE(svc.messages().empty()) << svc.messageTexts().join(" | ").toStdString();
        w.Unload();
    }
}

// Owners A (the open return) and B of company C under art. 14 D N°8, the three taxpayers of the
// installation, both ways: each owner's figures from C (its grid row, 0 where its grid does not name C)
// against its share where C's records give one (what C certifies to it; all of a base for the sole owner
// of an EIRL), seen from each owner's return and from C's. A loss is no base: no income is compared with
// it, and none is declared from it.
TEST_F(ReviewTest, EachOwnerDeclaresItsShareOfTheCompany) {
    const QString a = rutAlmacenado("12345678"), b = rutAlmacenado("11111111"), empresa = rutAlmacenado("76543210");
    abre(identidad(b));
    const qint64 idEmpresa = abre(identidad(empresa, engine::kRegimenTransparente));
    using M = engine::MontosPropietario;  // 1632, 1599, 1631, 1597, 1598, 1645
    const M parteA{6000000, 100, 200, 300, 400, 600000}, parteB{4000000, 0, 0, 0, 0, 400000};
    const std::vector<int> todos(engine::kCodigosPropietario.begin(), engine::kCodigosPropietario.end());
    struct Caso {
        const char* nombre;
        int tipo;  // the company's taxpayer type: 6 an EIRL
        double c1630;
        std::optional<M> filaA, filaB;                   // each owner's grid row for C; none: C not named
        std::vector<std::pair<QString, M>> certificados;  // what C certifies, by owner
        std::vector<Dicho> desdeA, desdeB, desdeEmpresa;
    };
    const Caso casos[] = {
        {"an EIRL's sole owner declaring part of its base", 6, 57000000, M{50000000}, {}, {},
         {{E, {1632, 1630}}}, {}, {{E, {1632, 1630}}}},
        {"an EIRL's sole owner declaring all of its base", 6, 57000000, M{57000000}, {}, {}, {}, {}, {}},
        {"each owner declaring what C certifies", 2, 10000000, parteA, parteB, {{a, parteA}, {b, parteB}}, {}, {}, {}},
        {"owner A declaring less income and none of a credit", 2, 10000000, M{5000000, 0, 200, 300, 400, 600000},
         parteB, {{a, parteA}, {b, parteB}}, {{E, {1632, 1599}}}, {}, {{E, {1632, 1599}}}},
        {"owner A certified by C, its grid not naming C", 2, 10000000, std::nullopt, parteB,
         {{a, parteA}, {b, parteB}}, {{E, todos}}, {}, {{E, todos}}},
        {"a loss assigned as a negative income", 2, -2000000, M{-2000000}, std::nullopt, {},
         {{E, {1632, 1630}}}, {}, {{E, {1632, 1630}}}},
        {"a loss is no base of its sole owner", 6, -2000000, M{}, std::nullopt, {}, {}, {}, {}},
        // What C certifies besides an income is no part of its base: its PPM are compared all the same.
        {"a loss is no base, its certified PPM are", 2, -2000000, M{0, 0, 0, 0, 0, 600000}, std::nullopt,
         {{a, M{3000000, 0, 0, 0, 0, 300000}}}, {{E, {1645}}}, {}, {{E, {1645}}}},
    };
    const QString carpeta = QStringLiteral("76543210");
    for (const Caso& c : casos) {
        exec(QStringLiteral("DELETE FROM ADM_TIPOCONTRIB_NCONTRIB WHERE ID_CONTRIB = ?"), {idEmpresa});
        exec(QStringLiteral("INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, RN_ANIO) VALUES (?, ?, 2022)"),
             {c.tipo, idEmpresa});
        QFile::remove(testsupport::rutaCertificados(env, carpeta));
        if (!c.certificados.empty()) {
            QStringList filas;
            for (const auto& [rut, m] : c.certificados)
                filas << QStringLiteral("INSERT INTO F1947 (Rut, BaseImpoTribuFin, NosujSinDereDev, NosujConDereDev, "
                                        "SujSinDereDev, SujConDereDev, PPM) VALUES ('%1', %2, %3, %4, %5, %6, %7)")
                             .arg(shell::displayRut(rut))
                             .arg(m[0], 0, 'f', 0)
                             .arg(m[1], 0, 'f', 0)
                             .arg(m[2], 0, 'f', 0)
                             .arg(m[3], 0, 'f', 0)
                             .arg(m[4], 0, 'f', 0)
                             .arg(m[5], 0, 'f', 0);
            testsupport::baseCertificados(env, carpeta, filas);
        }
        cambiaA(empresa);
        limpia();
        codigo(1630, c.c1630);
        for (const auto& [rut, fila] : {std::pair{b, c.filaB}, std::pair{a, c.filaA}}) {
            cambiaA(rut);
            limpia();
            if (fila) empresaEnHoja(2, empresa, *fila);
        }
        const std::pair<QString, const std::vector<Dicho>*> vistas[] = {
            {a, &c.desdeA}, {b, &c.desdeB}, {empresa, &c.desdeEmpresa}};
        for (const auto& [rut, esperado] : vistas) {
            SCOPED_TRACE(std::string(c.nombre) + " / the return of " + shell::displayRut(rut).toStdString());
            cambiaA(rut);
            gTipoRegimen = rut == empresa ? engine::kRegimenTransparente : 0;
            const std::vector<engine::Hallazgo> h = engine::RevisaDeclaracion();
            EXPECT_EQ(dichos(h), *esperado) << engine::textoHallazgos(h).toStdString();
            // A finding names the company and the owner it is about, each code with its figure.
            for (const engine::Hallazgo& x : h) {
                EXPECT_TRUE(x.cifras.contains(shell::displayRut(empresa))) << x.cifras.toStdString();
                EXPECT_TRUE(x.cifras.contains(shell::displayRut(a))) << x.cifras.toStdString();
                for (const int k : x.codigos)
                    EXPECT_TRUE(x.cifras.contains(QStringLiteral("[%1]").arg(k))) << k << " " << x.cifras.toStdString();
            }
        }
    }
    EXPECT_TRUE(svc.messages().empty());
}

}  // namespace review_test
