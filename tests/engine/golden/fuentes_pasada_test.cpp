// A pass on the fully populated return is all or nothing whatever makes it fail (a parameter it needs is
// missing, a sale amount is a word), and what it reads from outside the return's codes (the year's
// parameters, the mark of code 68) is what those sources hold when it starts: one pass after any of
// them changed stores what the pass of a fresh opening stores.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <utility>

#include "DeclaracionesGolden.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/OtrasRetenciones.h"
#include "engine/RecalculoF22.h"
#include "engine/RespuestasEnArchivo.h"
#include "parameters/Parametro.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/SociedadesProfesionales.h"
#include "support/DbAccess.h"
#include "support/DeclaracionCompleta.h"
#include "support/F22Fixture.h"
#include "support/OtroProceso.h"
#include "support/TestEnv.h"

namespace fuentes_pasada_test {
namespace {

using golden_detail::aLaPartida;

const QString kFaltaUf = QStringLiteral("Falta el valor de la UF de diciembre de 2021 en los parámetros.");

double cod(double c) { return ValorMonto(TraerCodigo(c)); }

// Every table of the return's file (the stamps of its worksheet tables, the columns found sound and the
// answers kept under them, are the file's bookkeeping: two files holding the same return hold stamps of
// their own).
using Guardado = std::map<QString, QStringList>;
Guardado guardado() {
    Guardado g;
    for (const QString& t : gConexionF22.tables())
        if (t != QLatin1String(store::kTablaSellosF22) && t != QLatin1String(store::kTablaRevisadasF22) &&
            t != QLatin1String(store::kTablaRespuestasF22) && t != QLatin1String(store::kTablaFilasEscritasF22))
            g[t] = golden_detail::filas(QStringLiteral("select * from %1 order by rowid").arg(t));
    return g;
}

struct FuentesPasada : ::testing::Test {
    void SetUp() override { aLaPartida(); }
    void TearDown() override { aLaPartida(); }
};

// The fully populated return in a fresh taxpayer database, with the parameters of a fresh root loaded
// as the program's start loads them.
struct Sesion {
    testsupport::F22Fixture f;
    explicit Sesion(bool completa = true) {
        f.loadFreshParameters();
        if (!completa) return;
        EXPECT_TRUE(testsupport::llenarDeclaracionCompleta());
        EXPECT_TRUE(GuardarCodigo(776, 1, 0));  // the notice of code 776 is a window of its own
    }
    QString admin() const { return f.env.root() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb"); }
    void adminSql(const QString& sentencia) { testsupport::execSql(admin(), sentencia); }
    // A pass whose checks may say what they say: what it stores is what is compared.
    void pasada() {
        f.services.answerAllMessages(platform::vbOK);
        RecalculoF22(true, false);
        f.services.answerAllMessages(std::nullopt);
        f.services.clearRecord();
    }
    // The file closed, written by another connection (the statement; none: not written) and opened again.
    void reabrir(const char* sentencia) {
        CerrarBaseF22();
        if (sentencia) {
            platform::db::Connection otra;
            EXPECT_TRUE(otra.open(f.f22Path()));
            EXPECT_GT(otra.execute(QString::fromUtf8(sentencia)), 0) << otra.errorDescription().toStdString();
        }
        EXPECT_TRUE(AbrirBaseF22());
    }
};

// Without December's UF no pass keeps anything: whether the row is gone, holds 0, a negative value or a
// word, or the whole year is gone, and whether the program loaded the parameters again or the pass
// finds the change itself, the pass fails with the warning, once, and the return keeps every byte. A
// change each, each a test of its own (on a server a fully populated return takes seconds).
struct SinUfDeDiciembre : FuentesPasada, ::testing::WithParamInterface<int> {};

TEST_P(SinUfDeDiciembre, APassKeepsNothing) {
    struct Case {
        const char* nombre;
        const char* sentencia;
    };
    const Case cases[] = {
        {"the December row deleted",
         "DELETE FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES = 12"},
        {"December 0",
         "UPDATE ADM_PARAMETRO SET PAR_VALOR = 0 WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES = 12"},
        {"December negative",
         "UPDATE ADM_PARAMETRO SET PAR_VALOR = -30991.74 WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES = 12"},
        {"December a word",
         "UPDATE ADM_PARAMETRO SET PAR_VALOR = 'mil' WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES = 12"},
        {"all of 2021 deleted", "DELETE FROM ADM_PARAMETRO WHERE PAR_ANIO = 2021"},
    };
    static_assert(std::size(cases) == 5, "as instantiated below");
    const Case& c = cases[GetParam()];
    // A server's number column refuses a word: the parameters there never hold one.
    if (testsupport::TestEnv::enServidor() && std::string(c.nombre) == "December a word")
        GTEST_SKIP() << "a word in a number column is the file's alone";
    {
        for (const bool cargaPrograma : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (cargaPrograma ? ", loaded again" : ", found by the pass"));
            aLaPartida();
            Sesion s;
            const Guardado antes = guardado();
            s.adminSql(QString::fromUtf8(c.sentencia));
            if (cargaPrograma) CargarParametrosAnuales();
            s.f.services.expectMessage(platform::vbOK, kFaltaUf);
            EXPECT_FALSE(RecalculoF22(true, false));
            EXPECT_EQ(s.f.services.messageTexts(), QStringList{kFaltaUf});
            EXPECT_TRUE(guardado() == antes) << "the failed pass kept some of its writes";
            EXPECT_FALSE(gConexionF22.inTransaction());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PorCambio, SinUfDeDiciembre, ::testing::Range(0, 5));

// A value the parameter editor saves, one another connection or another process writes, and one put
// back after it was deleted, all during the session, are what the next pass uses: the education
// credit of 4.4 UF follows December's UF.
// What the pass stores of every code is the whole amount the page, the printed return and the filing
// file show: a child's education credit of 4,4 UF (136.363,656) included.
TEST_F(FuentesPasada, EveryCodeOfAFullReturnIsStoredInWholePesos) {
    Sesion s;
    ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)")), 0);
    s.pasada();
    QStringList fracciones;
    for (const QString& fila : golden_detail::filas(QStringLiteral("select Cod, valor from Tablacodigo"))) {
        const QStringList campos = fila.split(u'|');
        if (campos.size() < 2) continue;
        const std::optional<double> v = platform::basic::readRegionalNumber(campos.at(1).section(u':', 1));
        if (v && *v != std::trunc(*v)) fracciones << fila;
    }
    EXPECT_TRUE(fracciones.isEmpty()) << fracciones.join(u' ').toStdString();
}

TEST_F(FuentesPasada, AParameterChangedDuringTheSessionReachesTheNextPass) {
    const QString diciembre = QStringLiteral(
        "UPDATE ADM_PARAMETRO SET PAR_VALOR = 31000 WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES = 12");
    struct Case {
        const char* nombre;
        std::function<void(Sesion&)> cambio;
    };
    const Case cases[] = {
        {"saved by the parameter editor",
         [](Sesion&) { EXPECT_TRUE(Parametro().GuardarParametroTipoMesAnio(2021, 1, 12, 31000)); }},
        {"written by another connection", [&](Sesion& s) { s.adminSql(diciembre); }},
        {"written by another process",
         [&](Sesion& s) { EXPECT_TRUE(testsupport::escribirDesdeOtroProceso(s.admin(), diciembre)); }},
        {"deleted, then saved again",
         [](Sesion& s) {
             s.adminSql(QStringLiteral(
                 "DELETE FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES = 12"));
             s.f.services.expectMessage(platform::vbOK, kFaltaUf);
             EXPECT_FALSE(RecalculoF22(true, false));
             EXPECT_EQ(cod(895), 136364);
             EXPECT_TRUE(Parametro().GuardarParametroTipoMesAnio(2021, 1, 12, 31000));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        aLaPartida();
        Sesion s(false);
        // A child's education credit: 4.4 x 30,991.74 = 136,363.66, set against the global tax of
        // 20,000,000 of interest (within 792 UF).
        ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)")),
                  0);
        ASSERT_GT(gConexionF22.execute(QStringLiteral(
                      "insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', 20000000, 0)")),
                  0);
        s.pasada();
        ASSERT_EQ(cod(895), 136364);
        c.cambio(s);
        s.pasada();
        EXPECT_EQ(cod(895), 136400) << "4.4 x 31,000";
    }
}

// Code 68 changed between two passes by a route that leaves the flag alone (the store, as page 7 stores
// the mark; another connection; another process), from 1 to 0 and from 0 to 1: the next pass stores
// what the pass of a fresh opening of the same file stores. A writer each, each a test of its own (on a
// server a fully populated return takes seconds).
struct CambioDelCodigo68 : FuentesPasada, ::testing::WithParamInterface<int> {};

TEST_P(CambioDelCodigo68, OnePassStoresWhatAFreshOpeningDoes) {
    const auto sentencia = [](double v) {
        return QStringLiteral("update Tablacodigo set valor = '%1' where Cod = '68'").arg(v);
    };
    struct Case {
        const char* nombre;
        std::function<void(double)> cambiar;
    };
    const Case cases[] = {
        {"stored by the store", [](double v) { EXPECT_TRUE(GuardarCodigo(68, 1, v)); }},
        {"written by another connection",
         [&](double v) {
             platform::db::Connection otra;
             ASSERT_TRUE(otra.open(gConexionF22.path()));
             EXPECT_GT(otra.execute(sentencia(v)), 0) << otra.errorDescription().toStdString();
         }},
        {"written by another process",
         [&](double v) {
             EXPECT_TRUE(testsupport::escribirDesdeOtroProceso(gConexionF22.path(), sentencia(v)));
         }},
    };
    static_assert(std::size(cases) == 3, "as instantiated below");
    {
        const Case& c = cases[GetParam()];
        for (const double desde : {1.0, 0.0}) {
            SCOPED_TRACE(std::string(c.nombre) + (desde == 1 ? ", 1 to 0" : ", 0 to 1"));
            // Opened with code 68 at desde, one pass, code 68 changed; then one pass in the same session
            // (reabrir false) or after the file is opened afresh.
            const auto correr = [&](bool reabrir) {
                aLaPartida();
                Sesion s;
                EXPECT_TRUE(GuardarCodigo(68, 1, desde));
                MarcarCodigo68();
                s.pasada();
                c.cambiar(1 - desde);
                if (reabrir) {
                    CerrarBaseF22();
                    EXPECT_TRUE(AbrirBaseF22());
                    MarcarCodigo68();
                }
                s.pasada();
                EXPECT_EQ(gMarcaCodigo68, desde == 0);
                return std::pair(guardado(), QList<double>{cod(176), cod(608), cod(746), cod(304)});
            };
            const auto sesion = correr(false);
            const auto apertura = correr(true);
            EXPECT_EQ(sesion.second, apertura.second) << "codes 176, 608, 746 and 304";
            EXPECT_TRUE(sesion.first == apertura.first);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PorEscritor, CambioDelCodigo68, ::testing::Range(0, 3));

// A word in a sale amount ends the pass as any damaged worksheet does: it says so once and the return
// keeps every byte.
TEST_F(FuentesPasada, AWordInASaleAmountEndsThePass) {
    // A server's number column refuses the word: no pass there meets one.
    if (testsupport::TestEnv::enServidor()) GTEST_SKIP() << "a word in a number column is the file's alone";
    Sesion s;
    ASSERT_GT(gConexionF22.execute(
                  QStringLiteral("insert into ENAJENACIONES (LINEA, TENAJ, VMMVALOR) values (9, 4, 'mil')")),
              0);
    const Guardado antes = guardado();
    s.f.services.expectMessage(
        platform::vbOK,
        QStringLiteral("La hoja ENAJENACIONES contiene un valor no numérico en VMMVALOR: mil"));
    EXPECT_FALSE(RecalculoF22(true, false));
    ASSERT_EQ(s.f.services.messages().size(), 1u) << s.f.services.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(s.f.services.messages()[0].icon(), platform::vbCritical);
    EXPECT_TRUE(guardado() == antes) << "the failed pass kept some of its writes";
}

// The whole return, its sums and totals kept in the file at the end of a pass (every answer, however
// cheap): after the file is closed, written by another connection and opened again, the first pass
// stores what it stores when the file keeps nothing, to the last byte, and the change reached the figures.
// A write each, each a test of its own (on a server a fully populated return takes seconds).
struct PasadaTrasAbrir : FuentesPasada, ::testing::WithParamInterface<int> {};

TEST_P(PasadaTrasAbrir, StoresWhatItStoresWithNothingKeptInTheFile) {
    const long long pasos = engine::en_archivo::pasosMinimos();
    engine::en_archivo::fijarPasosMinimos(0);
    struct Case {
        const char* nombre;
        const char* sentencia;  // of another connection, between the close and the opening
    };
    const Case cases[] = {
        {"nothing written", nullptr},
        {"a wage certificate", "update EDA15 set RENIMPO03 = RENIMPO03 + 1000000 where NUMCERTI is not null"},
        {"a fee row", "update EDA11 set Renta03 = coalesce(Renta03, 0) + 1000000 where TIPOITEM = 'EMP5'"},
        {"a row of the credits worksheet", "update EDAXX set RENTAC = coalesce(RENTAC, 0) + 1000000"},
        {"a row of the 2018 credits worksheet", "update EDAXX2018 set C3 = C3 + 1000000"},
    };
    static_assert(std::size(cases) == 5, "as instantiated below");
    const auto correr = [&](const Case& c, bool vaciar) {
        aLaPartida();
        Sesion s;
        s.pasada();
        s.reabrir(c.sentencia);
        if (vaciar) {
            EXPECT_GE(gConexionF22.execute(
                          QStringLiteral("delete from %1").arg(QLatin1String(store::kTablaRespuestasF22))),
                      0);
        }
        s.pasada();
        return guardado();
    };
    const Case& c = cases[GetParam()];
    SCOPED_TRACE(c.nombre);
    const Guardado tomadas = correr(c, false);
    const Guardado calculadas = correr(c, true);
    EXPECT_TRUE(tomadas == calculadas);
    if (c.sentencia) {
        const Guardado sinCambio = correr(cases[0], true);
        EXPECT_TRUE(tomadas.at(QStringLiteral("Tablacodigo")) != sinCambio.at(QStringLiteral("Tablacodigo")) ||
                    tomadas.at(QStringLiteral("DetalleCod")) != sinCambio.at(QStringLiteral("DetalleCod")))
            << "the change reached no code and no detail value";
    }
    engine::en_archivo::fijarPasosMinimos(pasos);
}

INSTANTIATE_TEST_SUITE_P(PorEscritura, PasadaTrasAbrir, ::testing::Range(0, 5));

// The pass keeps the total of the other withholding certificates (in the file too, for their summary):
// the opening's pass after the file was closed and opened again takes it without reading their amounts
// while nobody wrote EDA00, reads them again after another program wrote, and either way it is what a
// read of the rows gives now.
TEST_F(FuentesPasada, TheOtherWithholdingTotalIsTakenFromTheFileWhileItsRowsStand) {
    const struct {
        const char* nombre;
        const char* sentencia;  // of another connection, between the close and the opening
    } cases[] = {
        {"nothing written", nullptr},
        {"another program wrote a certificate",
         "insert into EDA00 (TIVALMES, NUMITEM, TVALOR, MES03) values ('OTRE67', '001', 'H', 1234.5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nombre);
        aLaPartida();
        Sesion s(false);
        for (const char* fila : {"('OTRE67', '001', 'H', 100.4, -2000)", "('OTRE67', '002', 'A', NULL, 7.25)"})
            ASSERT_GE(gConexionF22.execute(QStringLiteral("insert into EDA00 (TIVALMES, NUMITEM, TVALOR, MES01, MES12) "
                                                          "values %1").arg(QLatin1String(fila))),
                      0);
        s.pasada();
        s.reabrir(c.sentencia);
        bool leyo = false;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            leyo = leyo || r.text.contains(QLatin1String("'OTRE67'"));
        });
        s.pasada();
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(leyo, c.sentencia != nullptr);
        const std::optional<double> guardado = engine::totalOtrasRetencionesGuardado();
        const std::optional<SumasMeses> leida = sumasMesesReajustadas(gConexionF22, engine::consultaOtrasRetenciones());
        ASSERT_TRUE(guardado && leida);
        EXPECT_EQ(*guardado, leida->porFilas[0]);
        EXPECT_EQ(*guardado, c.sentencia ? 3415.25 : 2114.25) << "the year's factors on the historic rows";
    }
}

}  // namespace
}  // namespace fuentes_pasada_test
