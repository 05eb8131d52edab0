// One whole generation of the upload file: the two example returns byte for byte, the stamping
// outcomes, and the generations that stop without touching an earlier file.
#include <QFileInfo>
#include <QMap>
#include <limits>
#include <map>
#include <set>

#include "UploadFixture.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "engine/CodigosRegimen.h"
#include "engine/RecalculoF22.h"
#include "engine/TablasRecuadros.h"
#include "filing/GeneracionUpload.h"
#include "filing/RegistrosUpload.h"
#include "platform/basic/Ansi.h"
#include "platform/forms/Services.h"
#include "print/CargaParametros.h"
#include "print/ListasImpresion.h"
#include "store/Guardado.h"
#include "support/FailingDisk.h"

namespace {

using filing::DesenlaceUpload;
using upload_test::Identidad;

const QString kNoTimbrado = QStringLiteral(
    "El archivo de upload fue generado y revisado, pero no ha sido timbrado: el timbraje del S.I.I. no está "
    "disponible en esta instalación. No se copiará a la carpeta de envío.");
const QString kMensaje102 = QStringLiteral("Advertencia: Error en el proceso de Generación de Archivos.");

Identidad personaEjemplo() {
    Identidad i;
    i.rut = QStringLiteral("9876543-2");
    i.paterno = QStringLiteral("MUÑOZ");
    i.materno = QStringLiteral("ÁLVAREZ");
    i.nombres = QStringLiteral("MARÍA JOSÉ");
    i.calle = QStringLiteral("LOS AROMOS");
    i.numero = QStringLiteral("1234");
    i.depto = QStringLiteral("B");
    i.ciudad = QStringLiteral("SANTIAGO");
    i.fono = QStringLiteral("225551234");
    i.giro = QStringLiteral("ASESORIAS CONTABLES Y TRIBUTARIAS");
    i.correo = QStringLiteral("maria.munoz@example.cl");
    i.comuna = QStringLiteral("ÑUÑOA");
    i.region = QStringLiteral("13 Metropolitana");
    i.actividad = QStringLiteral("692000");
    i.rutContador = QStringLiteral("7.654.321-K");
    i.regimen = 7;  // line 53 (1640 to 1642) is hers
    return i;
}

Identidad entidadEjemplo() {
    Identidad i;
    i.rut = QStringLiteral("76543210-3");
    i.paterno = QStringLiteral("COMERCIAL E INVERSIONES LOS ANDES LIMITADA");
    i.calle = QStringLiteral("AV LIBERTADOR BERNARDO O'HIGGINS");
    i.numero = QStringLiteral("3363");
    i.depto = QStringLiteral("OF 501");
    i.ciudad = QStringLiteral("SANTIAGO");
    i.fono = QStringLiteral("226001000");
    i.giro = QStringLiteral("VENTA AL POR MAYOR DE MATERIALES DE CONSTRUCCION Y ARTICULOS DE FERRETERIA");
    i.correo = QStringLiteral("contabilidad@losandes.example.cl");
    i.comuna = QStringLiteral("EST CENTRAL");
    i.region = QStringLiteral("13 Metropolitana");
    i.actividad = QStringLiteral("466301");
    i.rutContador = QStringLiteral("7654321K");
    i.rutRepresentante = QStringLiteral("12345678-5");
    i.regimen = 2;  // line 51 (18 to 20) is its
    return i;
}

// A number code's value written to the table as it is, past the store.
void crudo(int c, const QVariant& valor) {
    ASSERT_GE(
        gConexionF22.execute(QStringLiteral("DELETE FROM Tablacodigo WHERE Cod = ?"), {QString::number(c)}),
        0);
    ASSERT_EQ(
        gConexionF22.execute(QStringLiteral("INSERT INTO Tablacodigo (Cod, valor, tipo) VALUES (?, ?, 1)"),
                             {QString::number(c), valor}),
        1);
}

class UploadGeneration : public upload_test::UploadFixture {
protected:
    // Generates, expecting the unstamped outcome's message.
    DesenlaceUpload generaSinTimbre() {
        svc.expectMessage(platform::vbOK, kNoTimbrado);
        return filing::GeneraArchivoUpload();
    }
    void comparaConReferencia(const QString& nombre) {
        const QByteArray hecho = archivo();
        const QString salida = QStringLiteral(QNF22_BINARY_DIR "/test-output/filing_upload/") + nombre;
        testsupport::writeFile(salida, hecho);
        const QByteArray referencia =
            testsupport::readFile(QStringLiteral(QNF22_SOURCE_DIR "/tests/support/upload_golden/") + nombre);
        ASSERT_FALSE(referencia.isEmpty()) << nombre.toStdString();
        EXPECT_EQ(hecho, referencia) << "written to " << salida.toStdString();
    }
};

TEST_F(UploadGeneration, PersonReturnByteForByte) {
    abre(personaEjemplo());
    codigo(104, 1500000);
    codigo(1592, -2500);
    codigo(1024, 1234.6);
    codigo(18, 850000);  // line 51, of another regime than hers: kept, not filed
    codigo(1781, 3300);
    codigo(461, 250000);
    codigo(872, 10000.5);
    codigo(1008, 77);
    codigo(1640, 300);
    codigo(1641, -1);
    codigo(1642, 2);
    codigo(1797, -45);
    codigo(95, 1);
    codigo(786, 1);
    codigo(813, 1);
    texto(QStringLiteral("301"), QStringLiteral("BANCO DEL ESTADO DE CHILE"));
    texto(QStringLiteral("306"), QStringLiteral("12345678"));
    texto(QStringLiteral("TipoCuenta"), QStringLiteral("CUENTA RUT"));
    EXPECT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
    comparaConReferencia(QStringLiteral("persona_98765432.txt"));
    EXPECT_EQ(svc.beeps(), 1);
    EXPECT_EQ(svc.messages().back().title, "Archivos de Upload");
    EXPECT_EQ(svc.messages().back().icon(), platform::vbCritical);

    // A second generation of the same data writes the same bytes.
    const QByteArray primero = archivo();
    EXPECT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
    EXPECT_EQ(archivo(), primero);
}

TEST_F(UploadGeneration, EntityReturnByteForByte) {
    abre(entidadEjemplo());
    filing::gTipoEnvio = filing::kEnvioRectificatoria;
    codigo(18, 5000000);
    codigo(20, -12000);
    codigo(1017, 48000000);
    codigo(896, 2500.5);
    codigo(994, 15);
    codigo(1036, -340);
    codigo(68, 1);
    codigo(616, 1);
    codigo(805, 1);
    codigo(813, 1);
    texto(QStringLiteral("301"), QStringLiteral("<Ninguno>"));
    texto(QStringLiteral("1191"), QStringLiteral("12,5"));
    texto(QStringLiteral("1192"), QStringLiteral("3,25"));
    EXPECT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
    comparaConReferencia(QStringLiteral("entidad_76543210.txt"));
}

// A return taxes one base under one regime: the file carries the IDPC line (base, credits, tax) of the
// taxpayer's regime only; the lines of another regime stay stored but are not filed.
TEST_F(UploadGeneration, TheFileCarriesOnlyTheIdpcLineOfTheTaxpayersRegime) {
    const std::pair<int, double> lineas[] = {{18, 1000000},   {19, 1000},   {20, 100000},
                                             {1109, 1000000}, {1111, 2000}, {1113, 270000},
                                             {1640, 1000000}, {1641, 3000}, {1642, 250000}};
    struct Case {
        int regimen;
        QList<int> archivados;
    };
    const Case cases[] = {{2, {18, 19, 20}}, {1, {1109, 1111, 1113}}, {7, {1640, 1641, 1642}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        Identidad i = personaEjemplo();
        i.regimen = c.regimen;
        abre(i);
        codigo(104, 1500000);
        for (const auto& [cod, valor] : lineas) codigo(cod, valor);
        ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
        EXPECT_EQ(gTipoRegimen, c.regimen) << "as the taxpayer's data give it";
        // The records of the detail lines: code, sign and 15 digits, four to a line.
        QMap<int, QString> registros;
        const QStringList filas = QString::fromLatin1(archivo()).split(QStringLiteral("\r\n"));
        for (qsizetype f = 1; f < filas.size(); ++f)
            for (int k = 0; k < 4; ++k) {
                const QString r = filas[f].mid(1 + 20 * k, 20);
                if (r.size() == 20 && r.left(4).toInt()) registros.insert(r.left(4).toInt(), r.mid(4));
            }
        for (const auto& [cod, valor] : lineas) {
            SCOPED_TRACE(cod);
            if (c.archivados.contains(cod))
                EXPECT_EQ(registros.value(cod),
                          QStringLiteral("+%1").arg(qint64(valor), 15, 10, QLatin1Char('0')));
            else
                EXPECT_FALSE(registros.contains(cod));
            EXPECT_EQ(ValorMonto(TraerCodigo(cod)), valor) << "kept in the database";
        }
        EXPECT_TRUE(registros.contains(104)) << "the rest of the return is filed";
        svc.clearRecord();
    }
}

// A code named for the loss carries the loss as a positive amount: the pass stores box 12's 1143 and
// box 17's 1450 positive, and the file carries them so.
TEST_F(UploadGeneration, TheTaxLossIsFiledPositive) {
    struct Case {
        int regimen;
        std::vector<std::pair<int, double>> codigos;
        int perdida;
    };
    const Case cases[] = {
        {1, {{1661, 1000}, {1155, 300}}, 1143},
        {2, {{1406, 1000}, {1434, 300}}, 1450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perdida);
        Identidad i = entidadEjemplo();
        i.regimen = c.regimen;
        abre(i);
        for (const auto& [cod, valor] : c.codigos) codigo(cod, valor);
        gTipoRegimen = c.regimen;
        ASSERT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(ValorMonto(TraerCodigo(c.perdida)), 700);
        ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
        const QString archivo = QString::fromLatin1(this->archivo());
        EXPECT_TRUE(archivo.contains(QStringLiteral("%1+%2").arg(c.perdida).arg(700, 15, 10, QLatin1Char('0'))))
            << archivo.toStdString();
        svc.clearRecord();
    }
}

// A company that changed its regime keeps what it filled under the other one, but the file carries the
// boxes and lines of its regime alone: 14 A boxes 12 to 16 and line 52, art. 14 G boxes 12 and 14 and
// line 53, Pro Pyme boxes 17 to 21 and line 51, the transparency boxes 22 and 23. Box 7 belongs to
// every return; box 14's tax equity (645) and box 13's capital (844) are the art. 14 A boxes'.
TEST_F(UploadGeneration, ARegimeChangeFilesTheBoxesOfTheNewRegimeOnly) {
    const QList<int> rec14A = {1657, 1661, 1690, 1694, 645, 844, 1199, 1210, 1278, 1109};
    const QList<int> rec14G = {1657, 1661, 1690, 1694, 645, 1640};
    const QList<int> proPyme = {1400, 1440, 1545, 1500, 1484, 1563};
    const QList<int> transparente = {1600, 1712};
    const QList<int> comunes = {1096, 104};
    QList<int> todos = comunes + rec14A + proPyme + transparente;
    todos << 18 << 1640;
    struct Case {
        int regimen;
        QList<int> archivados;
    };
    const Case cases[] = {
        {0, comunes},
        {1, comunes + rec14A},
        {2, comunes + proPyme + QList<int>{18}},
        {3, comunes + transparente},
        {7, comunes + rec14G},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        Identidad i = personaEjemplo();
        i.regimen = c.regimen;
        abre(i);
        for (const int cod : todos) codigo(cod, 1000 + cod);
        ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
        QMap<int, QString> registros;
        const QStringList filas = QString::fromLatin1(archivo()).split(QStringLiteral("\r\n"));
        for (qsizetype f = 1; f < filas.size(); ++f)
            for (int k = 0; k < 4; ++k) {
                const QString r = filas[f].mid(1 + 20 * k, 20);
                if (r.size() == 20 && r.left(4).toInt()) registros.insert(r.left(4).toInt(), r.mid(4));
            }
        for (const int cod : todos) {
            SCOPED_TRACE(cod);
            if (c.archivados.contains(cod))
                EXPECT_EQ(registros.value(cod),
                          QStringLiteral("+%1").arg(1000 + cod, 15, 10, QLatin1Char('0')));
            else
                EXPECT_FALSE(registros.contains(cod));
            EXPECT_EQ(ValorMonto(TraerCodigo(cod)), 1000 + cod) << "kept in the database";
        }
        svc.clearRecord();
    }
}

// A company changes its regime (the console's regime of the year) with every box of every box form and
// every IDPC line holding an amount. Whatever the regime before, the file carries the boxes and line of
// the new regime, boxes 7 and 8 and the boxes of every return, the printed return shows the same codes
// with their amounts, and every other regime's box and line is neither filed nor printed: art. 14 A
// files boxes 12 to 16 and line 52, Pro Pyme boxes 17 to 21 and line 51, art. 14 G boxes 12 and 14 and
// line 53, transparency boxes 22 and 23, a person none of them. The codes are those the box forms
// declare, box by box.
// One test per regime changed from, each to every regime: a return per pair, each its own opening.
class UploadRegimeChange : public UploadGeneration, public testing::WithParamInterface<int> {};

TEST_P(UploadRegimeChange, EachRegimeFilesAndPrintsItsOwnBoxesAfterAChange) {
    const std::map<int, std::set<int>> recuadrosPropios = {{0, {7, 8}},
                                                           {1, {7, 8, 12, 13, 14, 15, 16}},
                                                           {2, {7, 8, 17, 18, 19, 20, 21}},
                                                           {3, {7, 8, 22, 23}},
                                                           {7, {7, 8, 12, 14}}};
    // The pieces: the boxes as the forms declare them (0 the IDPC lines, by their regime).
    std::map<int, std::set<int>> codigosDe;  // box -> codes
    for (const boxes::RecuadroDeclarado& r : boxes::recuadrosDeclarados())
        codigosDe[r.numero].insert(r.codigos.begin(), r.codigos.end());
    ASSERT_EQ(codigosDe.size(), 14u) << "boxes 7, 8 and 12 to 23";
    std::map<int, int> regimenDeLinea;
    for (const boxes::LineasIDPC& l : boxes::kLineasIDPC)
        for (const int c : {l.base, l.creditos, l.impuesto}) regimenDeLinea[c] = l.regimen;
    // A code of no regime's box (boxes 7 and 8, the boxes of every return) is every regime's.
    const auto propio = [&](int codigo, int regimen) {
        if (regimenDeLinea.contains(codigo)) return regimenDeLinea[codigo] == regimen;
        bool deRegimen = false;
        for (const auto& [n, codigos] : codigosDe) {
            if (n == 7 || n == 8 || !codigos.contains(codigo)) continue;
            if (recuadrosPropios.at(regimen).contains(n)) return true;
            deRegimen = true;
        }
        return !deRegimen;
    };
    std::set<int> todos;
    for (const auto& [n, codigos] : codigosDe) todos.insert(codigos.begin(), codigos.end());
    for (const auto& [c, regimen] : regimenDeLinea) todos.insert(c);
    // The other box forms' rows (boxes 5, 6, 24 and the rest), but the two rates box 6 keeps as text.
    for (const auto cajas : boxes::cajasDeclaradas())
        for (const boxes::CajaRecuadro& caja : cajas)
            for (const double c : {caja.carga, caja.guarda})
                if (c > 0 && c != 1191 && c != 1192) todos.insert(int(c));
    // The codes the file has a record for and the codes the printed return's layouts show.
    std::set<int> archivables, imprimibles;
    for (const auto bloque : {filing::TablaBloque1(), filing::TablaBloque2()})
        for (const filing::FilaRegistro& f : bloque)
            if (f.tipo != filing::TipoRegistro::kIdentidad) archivables.insert(f.codigo);
    QStringList nombres = print::nombresAnverso();
    for (const print::ParteRecuadro& p : print::partesRecuadros()) nombres += p.nombres;
    for (const QString& n : nombres)
        if (n.startsWith(QStringLiteral("C_")) && n.mid(2).toInt()) imprimibles.insert(n.mid(2).toInt());

    const int desde = GetParam();
    for (const int hacia : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(testing::Message() << "regime " << desde << " changed to " << hacia);
        Identidad i = personaEjemplo();
        i.regimen = desde;
        const qint64 id = abre(i);
        ASSERT_TRUE(store::enUnaTransaccion([&] {
            bool ok = true;
            for (const int c : todos) ok = GuardarCodigo(c, 1, 1000 + c) && ok;
            return ok;
        }));
        exec(QStringLiteral("DELETE FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = ?"), {id});
        if (hacia)
            exec(QStringLiteral("INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES "
                                "(?, ?, 2022)"),
                 {hacia, id});
        ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
        ASSERT_EQ(gTipoRegimen, hacia);
        std::set<int> archivados;
        const QStringList filas = QString::fromLatin1(archivo()).split(QStringLiteral("\r\n"));
        for (qsizetype f = 1; f < filas.size(); ++f)
            for (int k = 0; k < 4; ++k) {
                const QString r = filas[f].mid(1 + 20 * k, 20);
                if (r.size() == 20 && r.left(4).toInt()) archivados.insert(r.left(4).toInt());
            }
        std::vector<int> malArchivados, malImpresos, distintos;
        for (const int c : todos) {
            const bool archivado = archivados.contains(c);
            const bool impreso = print::textoCodigo(c) != QStringLiteral("0");
            if (archivables.contains(c) && archivado != propio(c, hacia)) malArchivados.push_back(c);
            if (imprimibles.contains(c) && impreso != propio(c, hacia)) malImpresos.push_back(c);
            if (archivables.contains(c) && imprimibles.contains(c) && archivado != impreso)
                distintos.push_back(c);
        }
        EXPECT_EQ(malArchivados, std::vector<int>{}) << "filed against the regime";
        EXPECT_EQ(malImpresos, std::vector<int>{}) << "printed against the regime";
        EXPECT_EQ(distintos, std::vector<int>{}) << "filed but not printed, or printed but not filed";
        EXPECT_EQ(ValorMonto(TraerCodigo(1145)), 2145) << "kept in the database";
        svc.clearRecord();
    }
}
INSTANTIATE_TEST_SUITE_P(DesdeCadaRegimen, UploadRegimeChange, testing::Values(0, 1, 2, 3, 7));

TEST_F(UploadGeneration, StampingOutcomes) {
    abre(personaEjemplo());
    struct Case {
        const char* nombre;
        platform::stamping::Resultado resultado;
        QString mensaje;  // "" none
        DesenlaceUpload desenlace;
    } cases[] = {
        {"stamped", {0, true}, {}, DesenlaceUpload::Timbrado},
        {"checked, not stamped", {0, false}, kNoTimbrado, DesenlaceUpload::NoTimbrado},
        {"malformed",
         {1, false},
         "Archivo con formato incorrecto. No se incorporó el NUCID.",
         DesenlaceUpload::RechazadoTimbre},
        {"missing",
         {2, false},
         "Archivo con información no existe, o esta mal escrito el nombre.",
         DesenlaceUpload::RechazadoTimbre},
        {"read-only",
         {5, false},
         "Archivo con información es de solo lectura, no se puede alterar.",
         DesenlaceUpload::RechazadoTimbre},
        {"other",
         {7, false},
         "Ha ocurrido un error inesperado al generar el CheckSum del Contribuyente.",
         DesenlaceUpload::RechazadoTimbre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // An earlier file of other amounts: only a new file the check accepts takes its place.
        codigo(104, 900);
        platform::stamping::setTimbrador({});
        ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
        const QByteArray anterior = archivo();
        codigo(104, 1500);
        QString llamada;
        QByteArray revisado;
        platform::stamping::setTimbrador([&](const QByteArray& ruta) {
            llamada = platform::basic::fromWindows1252(ruta);
            revisado = testsupport::readFile(llamada.chopped(1));
            return c.resultado;
        });
        svc.clearRecord();
        if (!c.mensaje.isEmpty()) svc.expectMessage(platform::vbOK, c.mensaje);
        EXPECT_EQ(filing::GeneraArchivoUpload(), c.desenlace);
        // The check reads the whole new file, beside the upload file and not yet in its place; the
        // call names it with one blank after it.
        EXPECT_TRUE(llamada.endsWith(u' '));
        EXPECT_EQ(QFileInfo(llamada.chopped(1)).absolutePath(), QFileInfo(rutaNativa()).absolutePath());
        EXPECT_NE(llamada.chopped(1), rutaNativa());
        EXPECT_TRUE(revisado.contains("0104+000000000001500"));
        EXPECT_TRUE(revisado.endsWith("\r\n"));
        EXPECT_EQ(archivo(), c.desenlace == DesenlaceUpload::RechazadoTimbre ? anterior : revisado);
        EXPECT_FALSE(QFileInfo::exists(llamada.chopped(1))) << "no temporary file stays";
        EXPECT_EQ(svc.messages().size(), c.mensaje.isEmpty() ? 0u : 1u);
        EXPECT_EQ(svc.beeps(), c.mensaje.isEmpty() ? 0 : 1);
        for (const auto& m : svc.messages()) {
            EXPECT_EQ(m.title, "Archivos de Upload");
            EXPECT_EQ(m.icon(), platform::vbCritical);
        }
    }
    EXPECT_TRUE(rutaNativa().endsWith(QStringLiteral("/FORM2222/AuxArc2.txt"))) << rutaNativa().toStdString();
}

TEST_F(UploadGeneration, FailuresShow102AndKeepTheEarlierFile) {
    struct Case {
        const char* nombre;
        std::function<void()> estropea;
        QString causa;  // what the box says after message 102
    } cases[] = {
        {"a code holding a text", [] { texto(QStringLiteral("104"), QStringLiteral("abc")); },
         "El código 104 contiene un valor no numérico: abc"},
        {"a code of the second block holding an empty text", [] { texto(QStringLiteral("1797"), QString()); },
         "El código 1797 no tiene un valor numérico: \"\""},
        {"an amount of sixteen digits", [] { codigo(461, 1234567890123456.0); },
         "El código 461 contiene un monto de más de 15 dígitos: 1234567890123456"},
        // Values beyond a double, as they reach the table, in codes of both blocks: shown as 0 on the form,
        // they would leave the code out of the file.
        {"a number beyond a double", [] { crudo(748, QStringLiteral("1e309")); },
         "El código 748 contiene un valor no numérico: 1e309"},
        {"a larger one", [] { crudo(1797, QStringLiteral("9e999")); },
         "El código 1797 contiene un valor no numérico: 9e999"},
        {"infinity as SQLite keeps it", [] { crudo(104, std::numeric_limits<double>::infinity()); },
         "El código 104 contiene un valor no numérico: Inf"},
        {"minus infinity as text", [] { crudo(1640, QStringLiteral("-inf")); },
         "El código 1640 contiene un valor no numérico: -inf"},
        {"not a number as text", [] { crudo(155, QStringLiteral("nan")); },
         "El código 155 contiene un valor no numérico: nan"},
        {"700 records",
         [this] {
             // Codes the taxpayer's regime files (another regime's boxes are kept, not filed), from both
             // blocks: an art. 14 A company, whose boxes are the most.
             exec(QStringLiteral("UPDATE ADM_REG_NCONTRIB SET ID_TIPOREGIM = 1"));
             gTipoRegimen = 1;
             int n = 0;
             for (const auto bloque : {filing::TablaBloque1(), filing::TablaBloque2()})
                 for (const filing::FilaRegistro& f : bloque)
                     if (f.tipo == filing::TipoRegistro::kNumerico && !CodigoDeOtroRegimen(f.codigo) &&
                         n++ < 700)
                         codigo(f.codigo, 1);
         },
         "El archivo no admite más de 151 líneas de detalle"},
        {"the code store unreadable",
         [] { gConexionF22.execute(QStringLiteral("ALTER TABLE Tablacodigo RENAME TO Dañada")); },
         "No se pudo leer el código"},
        {"the taxpayer's header gone", [this] { exec(QStringLiteral("DELETE FROM ADM_NCONTRIB")); },
         "No se pudieron leer los datos de identificación del contribuyente."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        abre(personaEjemplo());
        codigo(104, 1500);
        ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
        const QByteArray antes = archivo();
        ASSERT_FALSE(antes.isEmpty());
        c.estropea();
        svc.clearRecord();
        svc.answerAllMessages(platform::vbOK);  // the store's own report of a failed read
        EXPECT_EQ(filing::GeneraArchivoUpload(), DesenlaceUpload::FalloGeneracion);
        svc.answerAllMessages(std::nullopt);
        ASSERT_FALSE(svc.messages().empty());
        EXPECT_TRUE(svc.messages().back().text.startsWith(kMensaje102 + "\n" + c.causa))
            << c.causa.toStdString() << "\n"
            << svc.messages().back().text.toStdString();
        EXPECT_EQ(archivo(), antes);
        EXPECT_EQ(QDir(QFileInfo(rutaNativa()).absolutePath())
                      .entryList(QDir::Files | QDir::Hidden)
                      .filter("AuxArc2")
                      .size(),
                  1)
            << "no temporary file is left behind";
    }
}

TEST_F(UploadGeneration, FailuresBeforeAnyFile) {
    // An activity code that is not a number, and a file that cannot be written.
    Identidad i = personaEjemplo();
    i.actividad = QStringLiteral("69A000");
    abre(i);
    svc.expectMessage(platform::vbOK, kMensaje102);
    EXPECT_EQ(filing::GeneraArchivoUpload(), DesenlaceUpload::FalloGeneracion);
    EXPECT_FALSE(QFileInfo::exists(rutaNativa()));

    abre(personaEjemplo());
    ASSERT_TRUE(QDir().mkpath(rutaNativa()));  // a folder where the file should go
    svc.expectMessage(platform::vbOK, kMensaje102);
    EXPECT_EQ(filing::GeneraArchivoUpload(), DesenlaceUpload::FalloGeneracion);
}

TEST_F(UploadGeneration, EveryCharacterIsOneByte) {
    // Widths count characters: one outside Windows-1252 becomes "?" and the lines keep their 90 bytes.
    Identidad i = personaEjemplo();
    i.paterno = QStringLiteral("ŁUKASZ ÑANDÚ");
    i.giro = QStringLiteral("ASESORÍAS “INTEGRALES” €");
    i.calle = QStringLiteral("LOS\nAROMOS");
    abre(i);
    // The outcome names the field that lost a character, before the stamping's message.
    svc.expectMessage(platform::vbOK,
                      "Los siguientes datos tienen caracteres que el archivo de upload no admite; se "
                      "escribieron como \"?\": Apellido paterno.");
    ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
    EXPECT_EQ(svc.messages().front().icon(), platform::vbExclamation);
    const QByteArray hecho = archivo();
    EXPECT_TRUE(
        hecho.contains("0001 ?UKASZ \xD1"
                       "AND\xDA"));
    EXPECT_TRUE(
        hecho.contains("0013 ASESOR\xCD"
                       "AS \x93INTE"));
    EXPECT_TRUE(hecho.contains("0013 GRALES\x94 \x80      "));
    EXPECT_TRUE(hecho.contains("0006 LOS AROMOS 1234"));
    for (const QByteArray& linea : hecho.split('\n'))
        if (!linea.isEmpty()) {
            EXPECT_EQ(linea.size(), 91) << linea.constData();  // 90 and the CR
        }
}

TEST_F(UploadGeneration, NothingOfThePreviousTaxpayerReachesTheFile) {
    abre(personaEjemplo());
    ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
    ASSERT_TRUE(archivo().contains("0053+000000000000013"));
    ASSERT_TRUE(archivo().contains("0014+000000000692000"));

    // The next taxpayer has no region, activity code 0, no accountant and no representative; the
    // header of the one before is still loaded when its generation starts.
    Identidad otro;
    otro.rut = QStringLiteral("11111111-1");
    otro.paterno = QStringLiteral("SOLO");
    otro.actividad = QStringLiteral("0");
    abre(otro);
    ASSERT_EQ(gCodigoRegion, "13");
    gImpuestoAdicional = true;
    ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
    const QByteArray hecho = archivo();
    EXPECT_TRUE(hecho.contains("0053+000000000000000"));
    EXPECT_TRUE(hecho.contains("0003 000000111111111"));
    for (const char* ausente : {"MU\xD1OZ", "AROMOS", "0014", "0650", "0903", "0008", "0055"})
        EXPECT_FALSE(hecho.contains(ausente)) << ausente;
    EXPECT_TRUE(hecho.startsWith("020220022111111111"));
}

// A generation killed before its new file took its place leaves that file beside it, hidden, under a
// name of the writer's: the next generation removes those leftovers of its own, and nothing else.
TEST_F(UploadGeneration, TheNextGenerationRemovesTheLeftoversOfAKilledOne) {
    abre(personaEjemplo());
    const QString carpeta = QFileInfo(rutaNativa()).absolutePath();
    const QStringList sobrantes{".AuxArc2.txt.k3f9a0", ".AuxArc2.txt.1"};
    const QStringList ajenos{".AuxArc2.txt.partes.x1", ".AuxArc2.txt.Mayus", ".form22.dbf.abc12",
                             "AuxArc2.txt.k3f9a0", ".AuxArc2.txt"};
    for (const QString& f : sobrantes + ajenos) ASSERT_TRUE(testsupport::writeFile(carpeta + u'/' + f, "x"));
    ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
    for (const QString& f : sobrantes) EXPECT_FALSE(QFileInfo::exists(carpeta + u'/' + f)) << f.toStdString();
    for (const QString& f : ajenos) EXPECT_TRUE(QFileInfo::exists(carpeta + u'/' + f)) << f.toStdString();
    EXPECT_TRUE(QFileInfo(rutaNativa()).isFile());
}

// A full disk under the upload file: the earlier file stays byte for byte, no temporary file is left,
// and the box says why with the path. (A file-size limit is tested on the writer itself: under one,
// the databases the generation reads could not be opened either.)
TEST_F(UploadGeneration, AFailingDiskKeepsTheEarlierFileAndSaysWhy) {
    Identidad i = personaEjemplo();
    const QString carpeta = env.root() + QStringLiteral("/RUTS/09876543");
    testsupport::SmallDisk disco(carpeta, 8192);
    if (!disco.available()) GTEST_SKIP() << disco.why().toStdString();
    abre(i);
    codigo(104, 1500);
    ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
    const QByteArray antes = archivo();
    // The code store stays open, as in the program: a full disk would refuse to open it again.
    codigo(104, 2500);
    const QString carpetaArchivo = QFileInfo(rutaNativa()).absolutePath();
    const auto entradas = [&] {
        return QDir(carpetaArchivo).entryList(QDir::Files | QDir::Hidden).filter("AuxArc2");
    };

    disco.fill();
    svc.clearRecord();
    svc.expectMessage(platform::vbOK, kMensaje102);
    EXPECT_EQ(filing::GeneraArchivoUpload(), DesenlaceUpload::FalloGeneracion);
    disco.empty();
    EXPECT_EQ(svc.messages().back().text, kMensaje102 + "\nNo se pudo escribir el archivo de upload. " +
                                              "No queda espacio en el disco: " + rutaNativa());
    EXPECT_EQ(archivo(), antes);
    EXPECT_EQ(entradas(), QStringList{"AuxArc2.txt"});

    // With room again the new amounts are written.
    ASSERT_EQ(generaSinTimbre(), DesenlaceUpload::NoTimbrado);
    EXPECT_TRUE(archivo().contains("0104+000000000002500"));
}

}  // namespace
