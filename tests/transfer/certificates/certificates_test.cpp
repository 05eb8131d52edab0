// The certificates product as an origin: the reading open of a company's database, the RUT rule, the
// issuer search over the administration database's companies and the loaders of details 1 to 8 into
// the F22 worksheet tables, on fixture files written as the product writes them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "admin/console/Consola.h"
#include "parameters/FactoresMensuales.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/CertificadosFixture.h"
#include "support/DamagedDb.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/TraspasoFixture.h"
#include "support/ValoresNoValidos.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/EmpresasCert.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/certificates/modTraCertF22.h"
#include "transfer/certificates/modTraspaso.h"
#include "transfer/wizard/modPlantilla.h"

namespace {

using transfer::gNumEmpresasCert;
using transfer::gProdDestino;
// The taxpayer the fixtures write their rows for, in the dotted form the product's tables hold.
// Rows of 9.999.999-9 are there to be left out. Its compact form, 123456785, reappears below as an
// issuer that is the taxpayer itself.
const QString kRut = QStringLiteral("12.345.678-5");

// The loaders take no arguments: they read the global company list and the destination, and write
// into the F22 worksheet tables. A test therefore prepares a company's file, puts the company in
// the list through the search or with seleccionada, runs a loader and reads the tables back with
// f22.
class Certificados : public ::testing::Test {
protected:
    testsupport::F22Fixture fx;

    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        ASSERT_TRUE(AbrirBaseF22());
        testsupport::contribuyenteTraspaso(fx);
        testsupport::productoCertificados(fx.env);
        // The destination is a global that outlives a test, so it is replaced whole: origins and
        // details added by an earlier test would otherwise still be there to be transferred.
        gProdDestino() = transfer::ProdDestino();
        gProdDestino().ID = 1;
        gProdDestino().Rut = kRut;
        // The list is emptied by its count alone and the entries keep their old contents, which is
        // why seleccionada overwrites an entry whole before filling it.
        gNumEmpresasCert = 0;
        gImpuestoAdicional = false;
        // Month index k - 1 readjusts by 1 + k / 10: every month its own factor.
        for (size_t k = 0; k < gFactorActualizaTraspaso.size(); ++k) gFactorActualizaTraspaso[k] = 1.0 + double(k) / 10;
    }
    // The reading connection, the additional tax flag and the monthly factors are process-wide, so
    // they are put back here for the tests that follow. The company list and the destination are
    // left to the next SetUp.
    void TearDown() override {
        transfer::CerrarBaseCertificados();
        gImpuestoAdicional = false;
        parameters::reiniciarFactoresMensuales();
    }

    // A company of the product with its certificates database.
    void empresa(int id, const QString& rut, const QString& nombre, const QStringList& filas, int tipo = 1,
                 QList<std::pair<QString, QString>> constantes = {}) {
        // Writes the issuer into the administration side, where the search looks for companies;
        // nothing is added to the list of found companies, so a loader sees this company only
        // after CargaEmpresasCert.
        testsupport::emisorCertificados(fx.env, {id, rut, nombre, tipo, 1, constantes});
        // The file is named by the eight digits of the RUT: "76543210-3" gives "76543210". The RUT
        // must come here without dots, or left(8) would cut it at "76.543.2".
        testsupport::baseCertificados(fx.env, rut.left(8), filas);
    }
    // A company already in the list of the search, with its database.
    void seleccionada(const QString& rut9, const QString& nombre, int idDetalle, const QStringList& filas) {
        // A company can be listed under several kinds while having one file. If the file exists
        // the rows are added to it, otherwise it is created; a test that needs a clean file for
        // the same RUT has to remove the old one first.
        if (QFileInfo::exists(testsupport::rutaCertificados(fx.env, rut9.left(8))))
            for (const QString& f : filas) testsupport::execSql(testsupport::rutaCertificados(fx.env, rut9.left(8)), f);
        else
            testsupport::baseCertificados(fx.env, rut9.left(8), filas);
        // The count before the increment is the first free entry: with two companies listed, the
        // third goes to index 2 and the count becomes 3.
        transfer::EmpresaCert& e = transfer::gEmpresasCert[size_t(gNumEmpresasCert++)];
        e = transfer::EmpresaCert();
        // Nine characters padded to twelve, the same form in which the search records a RUT
        // ("765432103   ").
        e.Rut = rut9.leftJustified(12);
        e.Nombre = nombre;
        // This is the kind under which a company is recorded, not the wizard's detail number. They
        // differ for some: detail 7, fees, looks for kind 8, and detail 8, wages, for kind 9.
        e.IdDetalle = idDetalle;
    }
    // The pick list EDA99 keeps names in 25 characters, filled with blanks. leftJustified does not
    // cut, so this serves expected names of up to 25 characters; a longer one has to be written
    // already cut.
    static QString p25(const char* s) { return QString::fromUtf8(s).leftJustified(25); }
    // Gives one string per row with the columns joined by '|', so an expected row reads like
    // "EMP5|001|1000|100".
    QStringList f22(const QString& sql) { return testsupport::rowsSql(fx.f22Path(), sql); }
};

// ---- Opens ---------------------------------------------------------------------------------------

TEST_F(Certificados, TheReadingOpenAnswersByWhatItFinds) {
    testsupport::baseCertificados(fx.env, QStringLiteral("76543210"));
    const QString ruta = testsupport::rutaCertificados(fx.env, QStringLiteral("76543210"));
    // The open answers 0 when the base is ready, 2 when there is none for the RUT and -1 when
    // there is one that cannot be used. In the last case the reading connection must be null, so
    // that a loader cannot go on with a half-opened base.
    EXPECT_EQ(transfer::AbrirBaseCertificadosRut(QStringLiteral("76.543.210-3")), 0);
    ASSERT_NE(transfer::gConexionCertLectura, nullptr);

    // An empty mensaje means the open must answer without asking or telling anything, and botones
    // is then not looked at. preparar is a std::function because the cases that build a file
    // capture the fixture.
    struct Case {
        const char* nombre;
        QString rut;
        std::function<void()> preparar;
        int esperado;
        QString mensaje;
        int botones;
    } cases[] = {
        {"no database", QStringLiteral("11.111.111-1"), [] {}, 2, {}, 0},
        {"a compact RUT names no folder", QStringLiteral("765432103"), [] {}, 2, {}, 0},
        {"not a database", QStringLiteral("22.222.222-2"),
         [&] {
             // The folder has to exist before the file can be written in it. The file's 4096 bytes
             // of 'x' lack the header SQLite looks for, so it is found at the RUT's path and yet
             // is no database.
             QDir().mkpath(fx.env.root() + "/RUTS/22222222");
             ASSERT_TRUE(testsupport::writeFile(testsupport::rutaCertificados(fx.env, "22222222"), QByteArray(4096, 'x')));
         },
         -1, QStringLiteral("La Base de Datos es incompatible con el producto"), platform::vbOKOnly},
        {"a damaged page", QStringLiteral("33.333.333-3"),
         [&] {
             // The file is first built whole, with a fee in it, and its Honorario page is spoiled
             // afterwards. It is thus still recognised as a database of the product, and the user
             // is offered the repair instead of being told that it is incompatible.
             testsupport::baseCertificados(fx.env, QStringLiteral("33333333"),
                                           {testsupport::filaHonorario(kRut, 1, 1, 100, 10)});
             testsupport::damageTablePage(testsupport::rutaCertificados(fx.env, "33333333"), QStringLiteral("Honorario"));
         },
         -1, QStringLiteral("¿Desea reparar la base de datos inmediatamente?"), platform::vbYesNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        if (!c.mensaje.isEmpty()) {
            // The message must be announced before the open that shows it. The first argument is
            // the user's answer: even with Yes to the repair question, this open is expected to
            // return -1.
            fx.services.expectMessage(platform::vbYes, c.mensaje);
        }
        EXPECT_EQ(transfer::AbrirBaseCertificadosRut(c.rut), c.esperado);
        if (c.esperado == -1) {
            EXPECT_EQ(transfer::gConexionCertLectura, nullptr);
        }
        if (!c.mensaje.isEmpty()) {
            ASSERT_FALSE(fx.services.messages().empty());
            // Tells the plain notice, with only OK, from the repair question, with Yes and No; the
            // text alone would not show whether the user was given a choice.
            EXPECT_EQ(fx.services.messages().back().buttons(), c.botones);
        }
    }

    // Another program writing the file: in use, told once.
    sqlite3* h = nullptr;
    // A second, raw SQLite connection plays the other program, independent of the connection
    // manager under test.
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and leaving the transaction open holds it for
    // as long as the test needs.
    ASSERT_EQ(sqlite3_exec(h, "BEGIN IMMEDIATE; INSERT INTO Cliente VALUES ('1', 'x', 'y')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The wait for a busy file is cut to 50 ms so that the refused open returns quickly. The
    // manager is shared by the whole process, hence the default put back a few lines below.
    transfer::gGestorCert().setEsperaOcupada(50);
    fx.services.expectMessage(platform::vbOK, QStringLiteral("El contribuyente está siendo utilizado por otro usuario"));
    EXPECT_EQ(transfer::AbrirBaseCertificadosRut(QStringLiteral("76.543.210-3")), -1);
    // The other program lets go without storing its Cliente row. The lock must be released before
    // the last open, which shows that a refusal for a file in use does not prevent opening it
    // later.
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    transfer::gGestorCert().setEsperaOcupada(platform::db::Connection::DefaultBusyTimeoutMs);
    EXPECT_EQ(transfer::AbrirBaseCertificadosRut(QStringLiteral("76.543.210-3")), 0);
}

// ---- The RUT rule --------------------------------------------------------------------------------

TEST_F(Certificados, TheRutRuleOfTheProduct) {
    // The check digit is modulo 11: for 12345678 the weighted sum is 138, 138 mod 11 is 6 and 11 -
    // 6 = 5, so -5 is valid and -6 is not. For 10000013 the sum is 12, the remainder 1 and the
    // result 10, written K; a lower-case k is accepted and comes back in capitals.
    struct Case {
        QString rut;
        bool valido;
        // Expected for refused RUTs too: a wrong check digit still comes back formatted, while a
        // RUT of nine digits before the hyphen, one with commas or an empty one leaves it empty.
        QString formateado;
        QString mensaje;
    } cases[] = {
        {"12.345.678-5", true, "12.345.678-5", {}},
        {" 1.234.567-4 ", true, "01.234.567-4", {}},
        {"12.345.678-6", false, "12.345.678-6", {}},
        {"123.456.789-2", false, "", {}},
        {"12,345,678-5", false, "", {}},
        {"66.666.666-6", false, "66.666.666-", "Rut Ficticio"},
        {"0-0", false, "00.000.000-0", "Este rut no está permitido"},
        {"10.000.013-k", true, "10.000.013-K", {}},
        {"", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rut.toStdString());
        if (!c.mensaje.isEmpty()) fx.services.expectMessage(platform::vbOK, c.mensaje);
        // The output starts with a text of its own so that the cases expecting "" prove that the
        // call clears it rather than leaving it untouched.
        QString rut = c.rut, formateado = QStringLiteral("previo");
        EXPECT_EQ(transfer::ValidarRutCert(rut, formateado), c.valido);
        EXPECT_EQ(formateado, c.formateado);
        // The RUT is an in-out argument, trimmed in place and nothing else: " 1.234.567-4 "
        // becomes "1.234.567-4", and the leading zero appears only in the formatted output.
        EXPECT_EQ(rut, c.rut.trimmed());
    }
}

// ---- The issuer search ---------------------------------------------------------------------------

TEST_F(Certificados, TheSearchRecordsEachCompanyOncePerKind) {
    // One issuer with both a fee and a wage for the taxpayer, which must give two entries of
    // different kinds. TRANSA_BOLSA is what its Indicador is later checked against: "1" here, and
    // "2" for the next company, where the constant is "0".
    empresa(10, "76543210-3", "Honorarios SA",
            {testsupport::filaHonorario(kRut, 3, 1, 1000, 100), testsupport::filaHonorario("9.999.999-9", 3, 1, 5, 1),
             testsupport::filaSueldo(kRut, 1, 900, 100, 0, 0, 10)},
            1, {{"TRANSA_BOLSA", "1"}});
    empresa(11, "77000111-K", "No transa", {testsupport::filaHonorario(kRut, 4, 1, 5, 1)}, 2, {{"TRANSA_BOLSA", "0"}});
    // Holds a fee, but of another payee, so it must not enter the list.
    empresa(12, "77100222-7", "Otra", {testsupport::filaHonorario("9.999.999-9", 3, 1, 5, 1)});
    const QString ruta = testsupport::rutaCertificados(fx.env, "76543210");
    // The file's bytes before the searches, compared at the end with those after them.
    const QByteArray antes = testsupport::readFile(ruta);

    EXPECT_TRUE(transfer::CargaEmpresasCert(1, 7, kRut));
    EXPECT_TRUE(transfer::CargaEmpresasCert(1, 7, kRut));
    EXPECT_TRUE(transfer::CargaEmpresasCert(1, 8, kRut));
    EXPECT_FALSE(transfer::CargaEmpresasCert(1, 3, kRut));
    EXPECT_FALSE(transfer::CargaEmpresasCert(2, 7, kRut)) << "only the F22 and the tax-planning destinations";
    // The first search adds the fees of companies 10 and 11, its repetition adds nothing, and the
    // wages search adds company 10 again under kind 9: 2 + 0 + 1 = 3. Detail 3 finds no rows and
    // destination 2 is refused, so neither adds an entry.
    ASSERT_EQ(gNumEmpresasCert, 3);
    const transfer::EmpresaCert& e = transfer::gEmpresasCert[0];
    EXPECT_EQ(e.Rut, "765432103   ");
    EXPECT_EQ(e.IdDetalle, 8);
    EXPECT_EQ(e.Nombre.trimmed(), "Honorarios SA");
    EXPECT_EQ(e.Marca, "NO");
    EXPECT_EQ(e.Tipo, "1");
    EXPECT_EQ(e.Indicador, "1");
    EXPECT_EQ(transfer::gEmpresasCert[1].Rut.trimmed(), "77000111K");
    EXPECT_EQ(transfer::gEmpresasCert[1].Indicador, "2");
    EXPECT_EQ(transfer::gEmpresasCert[1].Tipo, "2");
    EXPECT_EQ(transfer::gEmpresasCert[2].IdDetalle, 9);
    EXPECT_EQ(testsupport::readFile(ruta), antes) << "the search writes nothing into a company's file";
}

// The three companies hold identical rows, so what is recorded differently among them can only
// come from the company's type. Kinds 1 and 2 are each recorded for one of the three, the other
// kinds checked for all three.
TEST_F(Certificados, WhoIsExaminedForEachDetail) {
    // One company of each type with rows of every statement for the taxpayer.
    const QStringList filas = {
        testsupport::filaF1948(kRut, 1, {10}),
        QStringLiteral("INSERT INTO F1909 (Rut, TIPO, MES, PARTIDAS) VALUES ('%1', 'PA', 1, 5)").arg(kRut),
        QStringLiteral("INSERT INTO F1943 VALUES ('%1', 7, 0, 0, 0, 0, 0, 0, 0, 0)").arg(kRut),
        QStringLiteral("INSERT INTO F1947 (Rut, PPM) VALUES ('%1', 3)").arg(kRut),
        testsupport::filaHonorario(kRut, 1, 1, 10, 1),
        testsupport::filaSueldo(kRut, 1, 10, 1, 0, 0, 1),
    };
    empresa(20, "76111111-6", "Tipo Uno", filas, 1);
    empresa(21, "76222222-1", "Tipo Dos", filas, 2);
    empresa(22, "76333333-7", "Tipo Tres", filas, 3);

    // The files hold rows of kRut alone. The two cases of 76.000.000-0 are to find nothing for any
    // detail they ask, with the additional tax flag off and on.
    struct Case {
        const char* nombre;
        QString rut;
        bool adicional;
        std::vector<std::pair<int, bool>> detalles;  // detail, answer
        std::vector<std::pair<int, int>> kinds;      // recorded kind, count
    } cases[] = {
        {"a person", kRut, false,
         {{1, true}, {2, true}, {3, true}, {4, false}, {5, true}, {6, true}, {7, true}, {8, true}},
         {{1, 1}, {2, 1}, {3, 3}, {5, 3}, {6, 3}, {8, 3}, {9, 3}}},
        {"RUT 76,000,000", QStringLiteral("76.000.000-0"), false,
         {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}, {8, false}},
         {}},
        {"RUT 76,000,000 with additional tax", QStringLiteral("76.000.000-0"), true,
         {{1, false}, {4, false}, {7, false}, {8, false}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // The list is emptied once per case and not per detail, so the counts by kind below cover
        // what all the searches of the case recorded together.
        gNumEmpresasCert = 0;
        gImpuestoAdicional = c.adicional;
        // The taxpayer is given twice, in the global destination and as an argument of the search;
        // both are kept equal, as in a real transfer.
        gProdDestino().Rut = c.rut;
        for (const auto& [detalle, esperado] : c.detalles) {
            SCOPED_TRACE(detalle);
            EXPECT_EQ(transfer::CargaEmpresasCert(1, detalle, c.rut), esperado);
        }
        for (const auto& [kind, cuenta] : c.kinds) {
            int n = 0;
            // The comparison adds 1 for each entry of the kind and 0 for the others.
            for (int i = 0; i < gNumEmpresasCert; ++i) n += transfer::gEmpresasCert[size_t(i)].IdDetalle == kind;
            EXPECT_EQ(n, cuenta) << "kind " << kind;
        }
    }
    // Detail 4 asks for amounts above zero: the rows above sum 0. Detail 5 is asked of every issuer.
    gProdDestino().Rut = kRut;
    // Only the file of the first company gets an amount above zero. The other two still sum 0, so
    // detail 4 must now answer true with exactly one entry.
    testsupport::execSql(testsupport::rutaCertificados(fx.env, "76111111"),
                         QStringLiteral("UPDATE F1943 SET ndMonRenta = 4"));
    gNumEmpresasCert = 0;
    EXPECT_TRUE(transfer::CargaEmpresasCert(1, 4, kRut));
    EXPECT_EQ(gNumEmpresasCert, 1);
}

// Two results are checked apart: the answer says whether the table has rows for the taxpayer, and
// the list says whether the company was recorded. The first case shows them differing, with data
// found and nothing recorded.
TEST_F(Certificados, TheIssuerCheckOnOneCompanysFile) {
    testsupport::baseCertificados(fx.env, "76543210",
                                  {testsupport::filaF1948(kRut, 1, {10}), testsupport::filaHonorario(kRut, 1, 1, 10, 1)});
    // A manager local to the test opens the file under its own name, "x", so the global reading
    // connection and its state play no part here.
    platform::connections::GestorConexiones gestor;
    double err = 0;
    QString texto;
    gestor.AbrirConexion(testsupport::rutaCertificados(fx.env, "76543210"), "x", err, texto);
    auto& cn = *gestor.ObtenerConexion("x");
    // The cases run in order on one list, and registrados is the running total. "fees again"
    // depends on "fees" before it: the answer is again true and the total stays at 1, because the
    // same company and kind are not recorded twice.
    struct Case {
        const char* nombre;
        QString tabla;
        QString rutEmpresa;
        int tipo;
        bool esperado;
        int registrados;
    } cases[] = {
        {"F1948 of a type-3 company: data, no kind", "F1948", "765432103", 3, true, 0},
        {"an empty company RUT", "Honorario", "", 1, false, 0},
        {"a table the file lacks", "Div_Detalle", "765432103", 1, false, 0},
        {"fees", "Honorario", "765432103", 1, true, 1},
        {"fees again", "Honorario", "765432103", 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(transfer::ExistenDatosCertificado(cn, c.tabla, kRut, c.rutEmpresa, false, c.tipo, "E", 0, 0),
                  c.esperado);
        EXPECT_EQ(gNumEmpresasCert, c.registrados);
    }
    // A full list still answers, records nothing more.
    gNumEmpresasCert = transfer::kMaxEmpresasCert;
    // Raising the count is enough to make the list full. The RUT is one not used before in this
    // test, so the unchanged count is due to the limit and not to the rule against repeated
    // entries.
    EXPECT_TRUE(transfer::ExistenDatosCertificado(cn, "F1948", kRut, "111111111", false, 1, "E", 0, 0));
    EXPECT_EQ(gNumEmpresasCert, transfer::kMaxEmpresasCert);
}

// An issuer set up with the administration console alone, on a database without the certificates
// product: the wizard's search finds it and the wages of its file reach the worksheet as the taxable
// income Bruto - Cotiz - Zona of the month.
TEST_F(Certificados, AnIssuerLinkedByTheConsoleIsFound) {
    // Without the row of product 4, the link made below starts from an administration database
    // that does not know the certificates product.
    testsupport::execSql(fx.env.root() + "/PAR/BD_QN_ADMIN.mdb",
                         "DELETE FROM ADM_PRODUCTO WHERE PROD_CODIGO = 4");
    // Runs the console in the same process and keeps its two outputs in strings. The error stream
    // is flushed before the check because QTextStream holds its text back, and a failure would
    // otherwise be reported with an empty explanation.
    auto consola = [](const QStringList& args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int rc = admin::console::ejecutar(args, o, e);
        e.flush();
        EXPECT_EQ(rc, 0) << err.toStdString();
    };
    consola({"--add-taxpayer", "--rut", "76.123.456-0", "--paterno", "Sueldos SpA", "--direccion", "Moneda",
             "--region", "13", "--comuna", "SANTIAGO", "--tipo", "1"});
    // The file and its wage exist before the issuer is linked, so the first search below fails for
    // want of the link and not for want of data.
    testsupport::baseCertificados(fx.env, "76123456",
                                  {testsupport::filaSueldo(kRut, 3, 1000, 100, 50, 0, 20),
                                   testsupport::filaNumeracion("Sueldo_cert", kRut, 7)});
    EXPECT_FALSE(transfer::CargaEmpresasCert(1, 8, kRut)) << "not linked yet";

    consola({"--link-certificates", "--rut", "76.123.456-0"});
    ASSERT_TRUE(transfer::CargaEmpresasCert(1, 8, kRut));
    ASSERT_EQ(gNumEmpresasCert, 1);
    EXPECT_EQ(transfer::gEmpresasCert[0].Rut, "761234560   ");
    EXPECT_EQ(transfer::gEmpresasCert[0].IdDetalle, 9);
    // Typed as "Sueldos SpA" and found in capitals: the form in which the console stores the name
    // is the one that reaches the search and the pick list.
    EXPECT_EQ(transfer::gEmpresasCert[0].Nombre.trimmed(), "SUELDOS SPA");

    // Here the loader works on the entry the search itself recorded, with no help from
    // seleccionada, so the form the search gives RUT and kind is tested together with what the
    // loader expects.
    transfer::TraspasaSueldosF22();
    EXPECT_EQ(f22("SELECT RUTEMPRE, NOMBRELA FROM EDA99"), QStringList{"761234560|" + p25("SUELDOS SPA")});
    // 1000 - 100 - 50 = 850 for March. The figure goes in as it is, without March's 1.3, and the
    // certificate number 7 is written with six digits.
    EXPECT_EQ(f22("SELECT NUMCERTI, RENIMPO03, IMPRETE03 FROM EDA15"), QStringList{"000007|850|20"});
}

// ---- Fees and wages ------------------------------------------------------------------------------

TEST_F(Certificados, FeeCertificatesIntoTheFeesWorksheet) {
    // Five characters more than the pick list holds, so it must arrive cut to "Consultora
    // D'Alessandro y". The apostrophe would break a statement that had the name pasted between
    // quotes.
    const QString nombreLargo = QStringLiteral("Consultora D'Alessandro y Cia.");  // 30 characters
    ASSERT_EQ(nombreLargo.size(), 30);
    // Two fees of the same month and type must be added up: 1000 + 500 = 1500, 100 + 50 = 150 and
    // 30 + 15 = 45. The third row belongs to another payee and must not count.
    seleccionada("765432103", nombreLargo, 8,
                 {testsupport::filaHonorario(kRut, 3, 1, 1000, 100, 30), testsupport::filaHonorario(kRut, 3, 1, 500, 50, 15),
                  testsupport::filaHonorario("9.999.999-9", 3, 1, 5, 5),
                  testsupport::filaNumeracion("HonoPart_cert", kRut, 15)});
    seleccionada("771234564", "Sin base", 8, {});
    // Removed after seleccionada, which creates it. A listed company without its file is passed
    // over by the fees loader, which goes on with the next company and writes no row for it.
    QFile::remove(testsupport::rutaCertificados(fx.env, "77123456"));
    // A fee of type 2 goes under EMP6, which numbers its companies from 001 on its own although
    // this one is third in the list. Of its amounts the test expects the income of May, 200, while
    // the 9 given last does not reach PRESTA05.
    seleccionada("780000008", "Otras rentas", 8,
                 {testsupport::filaHonorario(kRut, 5, 2, 200, 20, 9), testsupport::filaNumeracion("HonoPart_cert", kRut, 4)});
    // A company of the wages kind in the same list, which the fees loader has to skip.
    seleccionada("790000004", "Sueldos", 9, {});
    // The row record is shared between loads. The leftover 5 must not reach the table, where
    // DETALLE is expected to be 1.
    transfer::gFilaEda11.DETALLE = 5;

    transfer::TraspasaHonorariosF22();

    EXPECT_EQ(f22("SELECT TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA FROM EDA99 ORDER BY TRATMPRE, NUMITEM"),
              (QStringList{"EMP5|001|765432103|Consultora D'Alessandro y", "EMP6|001|780000008|" + p25("Otras rentas")}));
    EXPECT_EQ(f22("SELECT TIPOITEM, NUMITEM, VARIANTE, NUMCERTI, RENTA03, IMPUES03, PRESTA03, RENTA05, PRESTA05, "
                  "RENTA01, TVALOR, DETALLE FROM EDA11 ORDER BY VARIANTE"),
              (QStringList{"EMP5|001|1|15    |1500|150|45|0|0|0|H|1", "EMP5|001|2|4     |0|0|0|200|0|0|H|1"}));
}

// Wages are numbered by the company's place in the whole list, unlike fees: the fees company takes
// the first place, so the wage companies come out as 002, 003 and 004.
TEST_F(Certificados, WageCertificatesIntoTheWagesWorksheet) {
    // An older database whose EDA15 lacks the third-withholding columns.
    testsupport::execSql(fx.f22Path(), "DROP TABLE EDA15");
    // Builds the monthly columns of four prefixes, RENIMPO01 to MAYOR12, 48 in all, and of the
    // PRESTA ones only PRESTA01. The query at the end reads PRESTA02 and PRESTA12, so it can
    // succeed only if the missing columns are added on the way.
    testsupport::execSql(fx.f22Path(), "CREATE TABLE EDA15 (TIPOITEM TEXT(4), NUMITEM TEXT(3), NUMCERTI TEXT(20), "
                                       "TVALOR TEXT(1), " +
                                           [] {
                                               QStringList c;
                                               for (const char* p : {"RENIMPO", "IMPDETE", "IMPRETE", "MAYOR"})
                                                   for (int m = 1; m <= 12; ++m)
                                                       c << QStringLiteral("%1%2 DOUBLE").arg(p).arg(m, 2, 10, QLatin1Char('0'));
                                               return c.join(", ");
                                           }() + ", PRESTA01 DOUBLE, DETALLE DOUBLE)");
    // Opened again because SetUp opened the base while it still had the table just replaced.
    ASSERT_TRUE(AbrirBaseF22());
    seleccionada("790000004", "Fees first", 8, {});
    // Both rows are of February: (1000 - 100 - 50) + (500 - 50 - 25) = 850 + 425 = 1275 of taxable
    // income, 20 + 10 = 30 withheld, 7 + 1 = 8 in MAYOR02 and 3 + 1 = 4 in PRESTA02.
    seleccionada("765432103", "Sueldos SA", 9,
                 {testsupport::filaSueldo(kRut, 2, 1000, 100, 50, 7, 20, 3), testsupport::filaSueldo(kRut, 2, 500, 50, 25, 1, 10, 1),
                  testsupport::filaNumeracion("Sueldo_cert", kRut, 15)});
    // A company without a certificate number still gets its EDA15 row, but with a blank number and
    // zeros: the 100 of April is not carried into RENIMPO04.
    seleccionada("771234564", "Sin numeracion", 9, {testsupport::filaSueldo(kRut, 4, 100, 0, 0, 0, 0)});
    seleccionada("780000008", "Sin base", 9, {});
    // Unlike the fees loader, the wages loader writes the company into the pick list even when its
    // file is gone; only the EDA15 row is absent.
    QFile::remove(testsupport::rutaCertificados(fx.env, "78000000"));

    transfer::TraspasaSueldosF22();

    EXPECT_EQ(f22("SELECT TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA FROM EDA99 ORDER BY NUMITEM"),
              (QStringList{"EMP7|002|765432103|" + p25("Sueldos SA"), "EMP7|003|771234564|" + p25("Sin numeracion"),
                           "EMP7|004|780000008|" + p25("Sin base")}));
    EXPECT_EQ(f22("SELECT NUMITEM, NUMCERTI, TVALOR, RENIMPO02, IMPRETE02, MAYOR02, PRESTA02, PRESTA12, IMPDETE02, "
                  "RENIMPO04 FROM EDA15 ORDER BY NUMITEM"),
              (QStringList{"002|000015|H|1275|30|8|4|0|0|0", "003|      |H|0|0|0|0|0|0|0"}));
    EXPECT_DOUBLE_EQ(transfer::gTotalZonaSueldos, 75) << "the Zona of every row";
}

// Both files carry a certificate number, so neither company is one whose amounts would be left out
// for want of it, and the month 13 does get looked at.
TEST_F(Certificados, AMonthOutsideTheYearStopsTheLoader) {
    seleccionada("765432103", "Honorarios", 8,
                 {testsupport::filaHonorario(kRut, 13, 1, 10, 1), testsupport::filaNumeracion("HonoPart_cert", kRut, 1)});
    EXPECT_THROW(transfer::TraspasaHonorariosF22(), platform::basic::RuntimeError);
    gNumEmpresasCert = 0;
    // The file of the fees half is still there, so no new one is created; the wage and its number
    // are added to it by the statements that follow.
    seleccionada("765432103", "Sueldos", 9, {});
    testsupport::execSql(testsupport::rutaCertificados(fx.env, "76543210"),
                         testsupport::filaSueldo(kRut, 13, 10, 1, 0, 0, 1));
    testsupport::execSql(testsupport::rutaCertificados(fx.env, "76543210"),
                         testsupport::filaNumeracion("Sueldo_cert", kRut, 1));
    EXPECT_THROW(transfer::TraspasaSueldosF22(), platform::basic::RuntimeError);
}

// An amount of a company's file that is no amount (infinite, of 30 digits, a word) is not taken: the
// loader stops naming the column, the table, the company and the month, before the worksheet gets it.
TEST_F(Certificados, AnAmountThatIsNoAmountStopsTheLoaderNamingItsRecord) {
    // The messages give the issuer's RUT with dots and hyphen, although the list holds it as
    // 765432103.
    const QString de = QStringLiteral(" de los certificados de Empresa SA (76.543.210-3)");
    // SQLite reads 9e999 as infinity and turns an integer of 30 digits into a double, so these
    // values really are stored in the file. The first is refused as not numeric, the second for
    // its more than 15 digits.
    struct Case {
        const char* nombre;
        int detalle;
        QStringList filas;
        void (*cargar)();
        QString error;
    } cases[] = {
        {"an infinite fee",
         8,
         {QStringLiteral("INSERT INTO Honorario VALUES ('%1', 3, 1, 9e999, 100, 0)").arg(kRut),
          testsupport::filaNumeracion("HonoPart_cert", kRut, 1)},
         transfer::TraspasaHonorariosF22,
         "13 El campo Bruto de la fila 1 del RUT 12.345.678-5 en la tabla Honorario" + de + ", mes 3 contiene un valor no numérico: inf"},
        {"a wage of 30 digits",
         9,
         {QStringLiteral("INSERT INTO Sueldo VALUES ('%1', 2, 123456789012345678901234567890, 0, 0, 0, 7, 0)")
              .arg(kRut),
          testsupport::filaNumeracion("Sueldo_cert", kRut, 1)},
         transfer::TraspasaSueldosF22,
         "13 El campo Bruto de la fila 1 del RUT 12.345.678-5 en la tabla Sueldo" + de +
             ", mes 2 contiene un monto de más de 15 dígitos: 1.2345678901234568e+29"},
        {"a word in form 1947",
         6,
         {QStringLiteral("INSERT INTO F1947 VALUES ('%1', 'mucho', 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)")
              .arg(kRut)},
         transfer::TraspasaF1947,
         "13 El campo BaseImpoTribuFin de la fila 1 del RUT 12.345.678-5 en la tabla F1947" + de + " contiene un valor no numérico: mucho"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // Without this, seleccionada would add the rows to the file of the previous case, and the
        // row spoiled there would be met first.
        QFile::remove(testsupport::rutaCertificados(fx.env, "76543210"));
        gNumEmpresasCert = 0;
        // The pick-list row is also kept between loads and is put back to its initial state, so
        // that each case begins as a first load would.
        transfer::gEmpresaEda99 = transfer::EmpresaEda99();
        seleccionada("765432103", "Empresa SA", c.detalle, c.filas);
        EXPECT_EQ(testsupport::errorTraspaso(c.cargar), c.error);
        EXPECT_EQ(f22("SELECT COUNT(*) FROM EDA11"), QStringList{"0"});
        EXPECT_EQ(f22("SELECT COUNT(*) FROM EDA15"), QStringList{"0"});
        EXPECT_EQ(f22("SELECT COUNT(*) FROM EDAXX WHERE IDU = '66'"), QStringList{"0"});
    }
}

// Every loader of a company's file reads its amounts one by one through the same check: a word, a
// blob, an empty text or a number beyond a double is refused by each of them alike, naming the column
// as the file has it, and nothing reaches the grids; a regional decimal text is an amount.
struct CargadorCert {
    // Besides labelling the trace, this is the key by which the month test finds its loader, so
    // both places must be changed together.
    const char* nombre;
    int detalle;
    QStringList filas;  // a valid row for the taxpayer (and its certificate number)
    const char* tabla;
    const char* columna;  // the amount column spoiled
    const char* mes;      // ", mes N" of the row, or ""
    // A plain function without arguments, since the loaders take their input from the global list.
    void (*cargar)();
};

// Each set of rows must load without error as it stands, because the tests spoil one column of it
// and lay the refusal to that alone. Detail here is the kind in the company list, so fees are 8
// and wages 9. The rows of forms 1943 and 1947 have no month, hence their empty mes.
std::vector<CargadorCert> cargadoresCert() {
    return {
        {"fees",
         8,
         {testsupport::filaHonorario(kRut, 3, 1, 1000, 100, 5),
          testsupport::filaNumeracion("HonoPart_cert", kRut, 1)},
         "Honorario",
         "Bruto",
         ", mes 3",
         transfer::TraspasaHonorariosF22},
        {"wages",
         9,
         {testsupport::filaSueldo(kRut, 2, 1000, 100, 0, 0, 7),
          testsupport::filaNumeracion("Sueldo_cert", kRut, 1)},
         "Sueldo",
         "Bruto",
         ", mes 2",
         transfer::TraspasaSueldosF22},
        {"form 1948",
         1,
         {testsupport::filaF1948(kRut, 4, {10, 20})},
         "F1948",
         "ndIDPCAco",
         ", mes 4",
         transfer::TraspasaF1948Retiros},
        {"form 1909",
         3,
         {QStringLiteral("INSERT INTO F1909 VALUES ('%1', 'PA', 5, 100, 10, 1, 2, 3, 4)").arg(kRut)},
         "F1909",
         "AUTOMOVILES",
         ", mes 5",
         transfer::TraspasaF1909Partidas},
        {"form 1943, certificate 58",
         4,
         {QStringLiteral("INSERT INTO F1943 VALUES ('%1', 11, 22, 33, 44, 55, 66, 77, 88, 99)").arg(kRut)},
         "F1943",
         "ndCDDCert58",
         "",
         transfer::TraspasaF1943Cert58},
        {"form 1943, certificate 57",
         5,
         {QStringLiteral("INSERT INTO F1943 VALUES ('%1', 11, 22, 33, 44, 55, 66, 77, 88, 99)").arg(kRut)},
         "F1943",
         "ndMonRta",
         "",
         transfer::TraspasaF1943Cert57},
        {"form 1947",
         6,
         {QStringLiteral("INSERT INTO F1947 VALUES ('%1', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)").arg(kRut)},
         "F1947",
         "PPM",
         "",
         transfer::TraspasaF1947},
    };
}

TEST_F(Certificados, EveryLoaderRefusesTheSameValuesThatAreNoAmounts) {
    const QString de = QStringLiteral(" de los certificados de Empresa SA (76.543.210-3)");
    // One figure for the four grids together. It is compared only with itself before and after a
    // load, so rows that are already there do no harm.
    const QString grillas = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM EDA11) + (SELECT COUNT(*) FROM EDA15) + (SELECT COUNT(*) FROM EDAXX) + "
        "(SELECT COUNT(*) FROM EDAXX2018)");
    std::vector<testsupport::ValorNoValido> valores = testsupport::montosNoValidos();
    // A null motivo marks a value that must load. It goes last for each loader, after the refused
    // ones.
    valores.push_back({"'1,5'", nullptr});  // the regional decimal comma: an amount
    for (const CargadorCert& l : cargadoresCert()) {
        SCOPED_TRACE(l.nombre);
        for (const testsupport::ValorNoValido& v : valores) {
            SCOPED_TRACE(v.literal);
            QFile::remove(testsupport::rutaCertificados(fx.env, "76543210"));
            gNumEmpresasCert = 0;
            transfer::gEmpresaEda99 = transfer::EmpresaEda99();
            seleccionada("765432103", "Empresa SA", l.detalle, l.filas);
            // The literal is pasted into the statement unquoted, so it can be a text, a blob or a
            // number as SQLite writes them. There is no WHERE because the table has a single row,
            // the one the message calls row 1.
            testsupport::execSql(
                testsupport::rutaCertificados(fx.env, "76543210"),
                QStringLiteral("UPDATE %1 SET %2 = %3")
                    .arg(QLatin1String(l.tabla), QLatin1String(l.columna), QLatin1String(v.literal)));
            // Counted anew at each turn: the accepted '1,5' of the loader before has left its rows
            // in the grids, which are not cleared in between.
            const QStringList antes = f22(grillas);
            const QString error = testsupport::errorTraspaso(l.cargar);
            if (!v.motivo) {
                // What errorTraspaso returns when the loader ends without throwing.
                EXPECT_EQ(error, "no error");
                continue;
            }
            EXPECT_EQ(error, QStringLiteral("13 El campo %1 de la fila 1 del RUT 12.345.678-5 en la tabla %2").arg(l.columna, l.tabla) + de +
                                 l.mes + " contiene " + QString::fromUtf8(v.motivo));
            // The wages' pick-list row is written before the file is read; the grids get nothing.
            EXPECT_EQ(f22(grillas), antes);
        }
    }
}

// A month is a whole month of its table, or the loader stops at the row naming it and the value as
// stored: no row is dropped or put in another month, and the readjustment never sees a month it
// does not know (it would warn once per column and add -1).
TEST_F(Certificados, EveryLoaderRefusesAMonthThatIsNoMonthOfItsTable) {
    // No ", mes N" follows the issuer here, unlike in the messages about amounts: the month is the
    // very value refused, so it cannot serve to locate the row.
    const QString de = QStringLiteral(" de los certificados de Empresa SA (76.543.210-3) contiene ");
    const QString grillas = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM EDA11) + (SELECT COUNT(*) FROM EDA15) + (SELECT COUNT(*) FROM EDAXX) + "
        "(SELECT COUNT(*) FROM EDAXX2018)");
    struct Case {
        const char* cargador;  // a loader of cargadoresCert()
        const char* columna;   // its month column
        // Both ends are included. Form 1948 also takes a month 13, so 13 is refused for the other
        // three loaders and 14 for this one.
        int desde, hasta;      // the months it takes
    } cases[] = {
        // A fee or wage of month 0 would reach no month of the worksheet: it is refused, not dropped.
        {"fees", "Mes", 1, 12},
        {"wages", "Mes", 1, 12},
        {"form 1948", "ndMes", 1, 13},
        {"form 1909", "MES", 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cargador);
        // Starts with null pointers so that a name not found in cargadoresCert stops the test at
        // the assertion below instead of calling through a null function.
        CargadorCert l{};
        for (const CargadorCert& x : cargadoresCert())
            if (qstrcmp(x.nombre, c.cargador) == 0) l = x;
        ASSERT_NE(l.cargar, nullptr);
        std::vector<std::pair<QByteArray, QString>> meses;
        for (const testsupport::ValorNoValido& v : testsupport::mesesNoValidos())
            meses.push_back({v.literal, QString::fromUtf8(v.motivo)});
        // The nearest whole numbers on either side of the range: 0 and 13 for months 1 to 12, 0
        // and 14 for form 1948. They are tried after the values that are no whole month at all.
        for (int fuera : {c.desde - 1, c.hasta + 1})
            meses.push_back({QByteArray::number(fuera), QStringLiteral("un mes inválido: %1").arg(fuera)});
        for (const auto& [literal, motivo] : meses) {
            SCOPED_TRACE(literal.constData());
            QFile::remove(testsupport::rutaCertificados(fx.env, "76543210"));
            gNumEmpresasCert = 0;
            transfer::gEmpresaEda99 = transfer::EmpresaEda99();
            seleccionada("765432103", "Empresa SA", l.detalle, l.filas);
            testsupport::execSql(
                testsupport::rutaCertificados(fx.env, "76543210"),
                QStringLiteral("UPDATE %1 SET %2 = %3")
                    .arg(QLatin1String(l.tabla), QLatin1String(c.columna), QString::fromLatin1(literal)));
            const QStringList antes = f22(grillas);
            EXPECT_EQ(testsupport::errorTraspaso(l.cargar),
                      QStringLiteral("13 El campo %1 de la fila 1 del RUT 12.345.678-5 en la tabla %2").arg(c.columna, l.tabla) + de + motivo);
            EXPECT_EQ(f22(grillas), antes);
        }
    }
}

// Through the driver of a transfer into the F22, a loader stopped by an amount or a month keeps nothing
// of the transfer: the grids it had cleared come back as they were, and the message names the record.
TEST_F(Certificados, ALoaderStoppedThroughTheDriverKeepsTheGridsItHad) {
    // The first transfer must succeed, so that the grid holds something the failed ones could
    // lose; an empty table would look the same whether it had been restored or just cleared.
    const QString de = QStringLiteral(" de los certificados de Empresa SA (76.543.210-3)");
    seleccionada("765432103", "Empresa SA", 8,
                 {testsupport::filaHonorario(kRut, 3, 1, 1000, 100),
                  testsupport::filaNumeracion("HonoPart_cert", kRut, 1)});
    gProdDestino().AgregarProdOrigen(2, "QN-Certificados");
    // Origins are numbered from 1. Detail 7 of the wizard makes the driver run the fees loader,
    // which takes the company listed under kind 8.
    gProdDestino().ProdOrigenes(1).AgregarDetalle(7, "Honorarios", false);
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    ASSERT_EQ(informe, "El traspaso terminó exitosamente.");
    const QStringList cargadas = f22("SELECT TIPOITEM, NUMITEM, RENTA03, IMPUES03 FROM EDA11");
    ASSERT_EQ(cargadas, QStringList{"EMP5|001|1000|100"});
    // The changes pile up in one file: when the month becomes 2.5, Bruto is still 'mil'. The
    // second message names Mes, which shows that a row's month is checked before its amounts.
    struct Case {
        const char* nombre;
        const char* cambio;
        QString error;
    } cases[] = {
        {"a word for an amount", "UPDATE Honorario SET Bruto = 'mil'",
         "El campo Bruto de la fila 1 del RUT 12.345.678-5 en la tabla Honorario" + de + ", mes 3 contiene un valor no numérico: mil"},
        {"a fraction for a month", "UPDATE Honorario SET Mes = 2.5",
         "El campo Mes de la fila 1 del RUT 12.345.678-5 en la tabla Honorario" + de + " contiene un mes inválido: 2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::execSql(testsupport::rutaCertificados(fx.env, "76543210"), c.cambio);
        // The driver shows the text without the error number, whereas errorTraspaso puts "13 "
        // before it.
        fx.services.expectMessage(platform::vbOK, "Error Traspaso: " + c.error);
        transfer::TraspasaDestinoF22(informe);
        EXPECT_EQ(informe, "Ha ocurrido algún error y no pudo hacerse el traspaso.");
        EXPECT_EQ(f22("SELECT TIPOITEM, NUMITEM, RENTA03, IMPUES03 FROM EDA11"), cargadas);
    }
}

// A refused row is named so that the user can find it in the certificates product: its position among
// the taxpayer's rows as they are read (by month), the RUT it is paid to and the issuer's RUT as both
// are typed there, with no bare error number before the text.
TEST_F(Certificados, ARefusalThroughTheDriverNamesTheRowThePayeeAndTheIssuer) {
    // The valid fee of month 3 is read before the one of month 13, so the refused row is number 2.
    // The empty EDA11 at the end shows that the valid one is not kept either.
    seleccionada("765432103", "CONSULTORA ANDINA SPA", 8,
                 {testsupport::filaHonorario(kRut, 3, 1, 1000, 100), testsupport::filaHonorario(kRut, 13, 1, 500, 50),
                  testsupport::filaNumeracion("HonoPart_cert", kRut, 1)});
    gProdDestino().AgregarProdOrigen(2, "QN-Certificados");
    gProdDestino().ProdOrigenes(1).AgregarDetalle(7, "Honorarios", false);
    fx.services.expectMessage(platform::vbOK,
                              "Error Traspaso: El campo Mes de la fila 2 del RUT 12.345.678-5 en la tabla Honorario "
                              "de los certificados de CONSULTORA ANDINA SPA (76.543.210-3) contiene un mes inválido: 13");
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    EXPECT_EQ(informe, "Ha ocurrido algún error y no pudo hacerse el traspaso.");
    EXPECT_EQ(f22("SELECT COUNT(*) FROM EDA11"), QStringList{"0"});
}

// A month of 999.999.999.999.999 is an amount, yet the year's figure the return makes of it (readjusted,
// added to the other months) is not: the transfer refuses the row naming the issuer, the certificate and
// the month, as it refuses a month 13, and keeps nothing; so does a month's figure the transfer makes of
// several columns (a wage month's taxable income) past 15 digits, whatever the year's; a figure that fits
// passes.
TEST_F(Certificados, ARowThatTakesTheYearPast15DigitsIsRefused) {
    // These factors are global and are not among those SetUp fills, so they are saved here and put
    // back at the end of the test.
    std::array<double, 12> factores{};
    for (int m = 0; m < 12; ++m) {
        factores[size_t(m)] = store::factorActualizacion(m);
        // Gives 1.12 at index 0 down to 1.01 at index 11, each above 1. Even the smallest takes
        // 999.999.999.999.999 past 15 digits, and with none of them does the 14-digit wage of the
        // last case get that far.
        store::factorActualizacion(m) = 1.0 + double(12 - m) / 100;
    }
    const QString de = QStringLiteral(" de los certificados de Empresa SA (76.543.210-3)");
    // Two months of 500.000.000.000.000 fit one by one, but make 10^15, of 16 digits, before any
    // factor. In the taxable income case 100000 - 999999999999999 - 999999999999999 =
    // -1999999999899998, which shows that the limit holds for negative figures as well.
    struct Case {
        const char* nombre;
        int detalle, kind;  // the model's detail, the company's kind
        QStringList filas;
        // Several of these texts are only the beginning of the message and stop before the
        // resulting figure, so expectMessage is given a part of what is shown.
        QString error;  // "" passes
    } cases[] = {
        {"a wage month of 15 digits",
         8,
         9,
         {testsupport::filaSueldo(kRut, 9, 999999999999999, 0, 0, 0, 0),
          testsupport::filaNumeracion("Sueldo_cert", kRut, 7)},
         "El campo Bruto de la fila 1 del RUT 12.345.678-5 en la tabla Sueldo" + de +
             ", mes 9 (certificado N° 000007) lleva el monto del año a "},
        {"two wage months that add up past 15 digits",
         8,
         9,
         {testsupport::filaSueldo(kRut, 11, 500000000000000, 0, 0, 0, 0),
          testsupport::filaSueldo(kRut, 12, 500000000000000, 0, 0, 0, 0),
          testsupport::filaNumeracion("Sueldo_cert", kRut, 7)},
         "El campo Bruto de la fila 2 del RUT 12.345.678-5 en la tabla Sueldo" + de +
             ", mes 12 (certificado N° 000007)"},
        {"a fee month of 15 digits",
         7,
         8,
         {testsupport::filaHonorario(kRut, 9, 1, 999999999999999, 1),
          testsupport::filaNumeracion("HonoPart_cert", kRut, 3)},
         "El campo Bruto de la fila 1 del RUT 12.345.678-5 en la tabla Honorario" + de +
             ", mes 9 (certificado N° 3)"},
        {"a form 1948 month of 15 digits",
         1,
         1,
         {testsupport::filaF1948(kRut, 9, {999999999999999})},
         "El campo ndIDPCGen de la tabla F1948" + de +
             ", mes 9, lleva el monto actualizado del año del RUT "
             "12.345.678-5 a "},
        {"a wage month whose taxable income passes 15 digits while the year's figures fit",
         8,
         9,
         {testsupport::filaSueldo(kRut, 9, 100000, 999999999999999, 999999999999999, 0, 0),
          testsupport::filaNumeracion("Sueldo_cert", kRut, 7)},
         "La renta imponible (Bruto - Cotiz - Zona) de la fila 1 del RUT 12.345.678-5 en la tabla Sueldo" +
             de +
             ", mes 9 (certificado N° 000007) lleva el monto del mes a -1999999999899998, más de 15 dígitos"},
        {"a wage month of 14 digits passes",
         8,
         9,
         {testsupport::filaSueldo(kRut, 9, 99999999999999, 0, 0, 0, 0),
          testsupport::filaNumeracion("Sueldo_cert", kRut, 7)},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::execSql(fx.f22Path(), "DELETE FROM EDA15");
        testsupport::execSql(fx.f22Path(), "DELETE FROM EDAXX2018");
        QFile::remove(testsupport::rutaCertificados(fx.env, "76543210"));
        gNumEmpresasCert = 0;
        // Closes the connection left by the previous case, so that this one does not go on reading
        // a file already removed.
        transfer::CerrarBaseCertificados();
        seleccionada("765432103", "Empresa SA", c.kind, c.filas);
        // Removes the origin of the previous case; otherwise ProdOrigenes(1) would still be that
        // one and its detail would be transferred too.
        gProdDestino().EliminarProdOrigenes();
        gProdDestino().AgregarProdOrigen(2, "QN-Certificados");
        gProdDestino().ProdOrigenes(1).AgregarDetalle(short(c.detalle), "d", false);
        if (!c.error.isEmpty()) fx.services.expectMessage(platform::vbOK, "Error Traspaso: " + c.error);
        QString informe;
        transfer::TraspasaDestinoF22(informe);
        EXPECT_EQ(informe, c.error.isEmpty() ? "El traspaso terminó exitosamente."
                                             : "Ha ocurrido algún error y no pudo hacerse el traspaso.");
        // Counts the rows that carry a certificate number. The one accepted case is a wage and
        // leaves one such row; after a refusal there must be none.
        EXPECT_EQ(f22("SELECT COUNT(*) FROM EDA15 WHERE NUMCERTI IS NOT NULL AND TRIM(NUMCERTI) <> ''"),
                  QStringList{c.error.isEmpty() ? "1" : "0"});
        EXPECT_EQ(f22("SELECT COUNT(*) FROM EDAXX2018 WHERE IDU = '01'"), QStringList{"0"});
    }
    for (int m = 0; m < 12; ++m) store::factorActualizacion(m) = factores[size_t(m)];
}

// ---- Sworn statements ----------------------------------------------------------------------------

TEST_F(Certificados, Form1948SumsReadjustedByMonth) {
    // C1 adds 100 x 1.1 + 100 x 1.1 + 100 x 1.2 + 1000 x 1.0 = 1340, C2 is 10 x 1.1 = 11 and C21,
    // the 21st value of the February row, is 5 x 1.2 = 6. The 777 is another payee's.
    seleccionada("765432103", "Retiros SA", 1,
                 {testsupport::filaF1948(kRut, 1, {100, 10}), testsupport::filaF1948(kRut, 1, {100}),
                  testsupport::filaF1948(kRut, 2, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}),
                  testsupport::filaF1948(kRut, 13, {1000}), testsupport::filaF1948("9.999.999-9", 1, {777})});
    // A listed company without rows still gets its line in the grid, with zeros.
    seleccionada("771234564", "Sin filas", 1, {});
    // Kind 2, in the same list: each loader takes the companies of its own kind, and this one goes
    // to grid 02 with 10 x 1.3 = 13.
    seleccionada("780000008", "Dividendos", 2, {testsupport::filaF1948(kRut, 3, {10})});

    transfer::TraspasaF1948Retiros();
    transfer::TraspasaF1948Dividendos();

    // January 1.1, February 1.2, month 13 the factor of index -1 (1.0).
    EXPECT_EQ(f22("SELECT IDU, NUMITEM, NOMBRELA, RUT, TIPO1, TIPO2, C1, C2, C3, C21 FROM EDAXX2018 ORDER BY IDU, NUMITEM"),
              (QStringList{"01|1|Retiros SA|765432103|||1340|11|0|6", "01|2|Sin filas|771234564|||0|0|0|0",
                           "02|1|Dividendos|780000008|DIV||13|0|0|0"}));
}

TEST_F(Certificados, Forms1909And1943And1947IntoTheCompanyGrids) {
    // Only the 'PA' rows count: 100 x 1.1 + 100 x 1.2 = 230 and 10 x 1.1 = 11, while 1.1, 2.2, 3.3
    // and 4.4 are rounded to 1, 2, 3 and 4. The 5000 of the 'OT' and 'ER' rows would show at once
    // in the first sum.
    const QStringList f1909 = {
        QStringLiteral("INSERT INTO F1909 VALUES ('%1', 'PA', 1, 100, 10, 1, 2, 3, 4)").arg(kRut),
        QStringLiteral("INSERT INTO F1909 VALUES ('%1', 'PA', 2, 100, 0, 0, 0, 0, 0)").arg(kRut),
        QStringLiteral("INSERT INTO F1909 VALUES ('%1', 'OT', 1, 5000, 0, 0, 0, 0, 0)").arg(kRut),
        QStringLiteral("INSERT INTO F1909 VALUES ('%1', 'ER', 1, 5000, 0, 0, 0, 0, 0)").arg(kRut),
    };
    seleccionada("765432103", "Partidas", 3, f1909);
    const QString f1943 =
        QStringLiteral("INSERT INTO F1943 VALUES ('%1', 11, 22, 33, 44, 55, 66, 77, 88, 99)").arg(kRut);
    // Left out of the grid because its RUT is the taxpayer's, but it still uses up number 1 of its
    // kind: the next two companies appear as 2 and 3.
    seleccionada("123456785", "El mismo", 4, {f1943});  // the taxpayer itself
    // Of the two rows only the first is taken: RENTAC is expected to be 22 and not 23.
    seleccionada("771234564", "Presunta", 4, {f1943, QStringLiteral("INSERT INTO F1943 VALUES ('%1', 1, 1, 1, 1, 1, 1, 1, 1, 1)").arg(kRut)});
    seleccionada("780000008", "Vacia", 4, {});
    // Kind 5 reads the same F1943 table through other columns, so the files made for kind 4 serve
    // again and no rows are passed.
    seleccionada("123456785", "El mismo", 5, {});
    seleccionada("771234564", "Presunta", 5, {});
    const QString f1947 = QStringLiteral("INSERT INTO F1947 VALUES ('%1', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.6)").arg(kRut);
    // Needs the file created above for the taxpayer as issuer. The row gives that company real
    // amounts, so leaving it out can be seen: RP_MONTORENTA below must be 1 and not 2.
    testsupport::execSql(testsupport::rutaCertificados(fx.env, "12345678"), f1947);
    seleccionada("123456785", "El mismo", 6, {});
    seleccionada("790000004", "Renta 14D", 6, {f1947});

    // The four loaders run over one list, each picking its own kind, so none may alter the list
    // for those after it.
    transfer::TraspasaF1909Partidas();
    transfer::TraspasaF1943Cert58();
    transfer::TraspasaF1943Cert57();
    transfer::TraspasaF1947();

    EXPECT_EQ(f22("SELECT IDU, NUMITEM, NOMBRELA, RUT, OTRO1, OTRO2, OTRO3, OTRO4, OTRO5, OTRO6 FROM EDAXX WHERE IDU = '03'"),
              (QStringList{"03|001|Partidas|765432103|230|11|1|2|3|4"}));
    EXPECT_EQ(f22("SELECT NUMITEM, NOMBRELA, RENTAC, RENTAP, MONCREDI, MONCREDISD, MONIPE FROM EDAXX WHERE IDU = '04' ORDER BY NUMITEM"),
              (QStringList{"2|Presunta|22|0|55|66|99", "3|Vacia|0|0|0|0|0"}));
    // The totals of grid 04 are also stored as details of the return. They equal Presunta's
    // figures because the taxpayer's own company is left out and the other one has zeros.
    EXPECT_EQ(TraerDetalle(QStringLiteral("OrRenta04"), 24), "22");
    EXPECT_EQ(TraerDetalle(QStringLiteral("OrC1era04"), 24), "55");
    EXPECT_EQ(f22("SELECT NUMITEM, RENTAC, MONCREDI, MONCREDISD, PORCREDI, OTRO1, OTRO2 FROM EDAXX WHERE IDU = '06'"),
              (QStringList{"2|11|33|44|0|77|88"}));
    EXPECT_EQ(f22("SELECT NUMITEM, RENTAC, PORCREDI, OTRO1, OTRO8 FROM EDAXX WHERE IDU = '66'"),
              (QStringList{"2|1|4|5|12.6"}));
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTORENTA"), 40), "1");
    // The grid keeps 12.6 in OTRO8, but the stored total is rounded to 13.
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_PPMDISP"), 40), "13");

    // Without companies of kind 4 the two totals are stored as 0.
    gNumEmpresasCert = 0;
    transfer::TraspasaF1943Cert58();
    // The earlier run had stored 22 here, so the 0 shows that a load without companies overwrites
    // the old total instead of leaving it.
    EXPECT_EQ(TraerDetalle(QStringLiteral("OrRenta04"), 24), "0");
}

}  // namespace
