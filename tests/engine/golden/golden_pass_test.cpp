// Golden passes: three small returns in a fresh taxpayer database, one forced pass each, the chain of
// the taxable base, the global complementary tax, its credits and the result checked against amounts
// worked out by hand (the working is beside each case), then a second pass that lists the codes that
// still move and the step that moves each.
#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DeclaracionesGolden.h"
#include "support/EscriturasDeUnaPasada.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "common/SeccionF22.h"
#include "engine/AccesoMotor.h"
#include "engine/CertificadosSueldos.h"
#include "engine/RecalculoF22.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "engine/SumasHojas.h"
#include "platform/db/CopiaBase.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DeclaracionCompleta.h"
#include "support/F22Fixture.h"
#include "support/OtroProceso.h"
#include "support/TestEnv.h"

namespace golden_detail {

double cod(double c) { return ValorMonto(TraerCodigo(c)); }

// The fully populated return (code 776 off), after one pass: false when it could not be filled.
bool completaCalculada() {
    if (!testsupport::llenarDeclaracionCompleta()) return false;
    pon(776, 0);
    RecalculoF22(true, false);
    return true;
}

// Every code of the store with its value, by code.
std::map<double, double> todos() {
    std::map<double, double> r;
    for (auto rs = gConexionF22.query(QStringLiteral("select Cod from Tablacodigo")); !rs.eof();
         rs.moveNext()) {
        const double c = rs.field(0).toDouble();
        r[c] = cod(c);
    }
    return r;
}

// Chain codes in the order of the table columns below.
constexpr double kCadena[] = {158, 111, 822, 766, 170, 157, 135, 136, 304, 31, 305, 85, 86, 87, 90, 39, 91};
constexpr size_t kLargo = std::size(kCadena);

struct Movimiento {
    double codigo;
    int paso;  // number of the step in the main sequence (1-120)
};

struct Valor {
    double codigo, monto;
};

struct Caso {
    const char* nombre;
    void (*cargar)();
    std::vector<Valor> entradas;  // the inputs of the chain as the pass settles them
    double cadena[kLargo];
    QString etiqueta;
    std::vector<Movimiento> segundaPasada;
};

}  // namespace golden_detail

struct GoldenPass : ::testing::Test {
    void SetUp() override {
        OlvidaTotalSociedadesProfesionales();
        gModoRecalculo = 0;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gRegimenTransparente = 0;
        gRutCarpeta = QStringLiteral("12345678");
        golden_detail::parametrosDelAnio();
    }
    void TearDown() override {
        gMarcaCodigo68 = false;
        gImpuestoAdicional = false;
        gTributaComoPersona = 1;
        gTipoContribuyente = 7;
        gTipoRegimen = 0;
        engine::setObservadorPasos({});
    }
};

TEST_F(GoldenPass, ForcedPassesMatchTheHandWorking) {
    using namespace golden_detail;
    const Caso casos[] = {
        // Person, regime 0. Wages: 1098 = 6,000,000 + 3,000,000 = 9,000,000, their tax 162 = 150,000 +
        // 50,000 = 200,000; two employers and other income keep 161 = 1030 + 1098 = 9,000,000. Fees:
        // 110 = 618 = 7,000,000; their withholding 198 = 1,075,000, so 611 = 198 + 54 = 1,075,000. The
        // dividends stay below 20 UTM but the fees are taxed income, so they are not exempt: 105 =
        // 800,000, with no credit and so no increment (159 = 749 = 0). APV 765 = 200,000 (below 600 UF).
        // PPM 36 = 849 = 500,000.
        // 158 = 105 + 110 + 161 = 16,800,000. 111 = 0 (no contributions). 822 = min(0.2 x INVCUOTAS =
        // 0, ...) = 0. 766 = 765 + 822 = 200,000. 170 = 158 - 111 - 751 - 766 = 16,600,000.
        // 157: 16,600,000 / 600,000 = 27.667 UTA, second bracket: (27.667 x 0.04 - 0.54) x 600,000 =
        // 340,000. 135: no forestry base, 0. 136: no exempt income, E = 0, 0. 174 = 0.
        // 304 = 157 - 162 = 340,000 - 200,000 = 140,000; 31 = 140,000.
        // 305 = 31 - 611 - 849 = 140,000 - 1,075,000 - 500,000 = -1,435,000. 90 = 39 = 91 = 0.
        // The balance of step 79 ran before step 80 stored 31 (305 was then -1,575,000); the balance
        // the return ends with differs, so the result lines run once more within the same pass: 85 =
        // 87 = 1,435,000, the label shows that refund and a second pass moves nothing.
        {"person",
         persona,
         {{1098, 9000000},
          {162, 200000},
          {161, 9000000},
          {110, 7000000},
          {198, 1075000},
          {611, 1075000},
          {105, 800000},
          {749, 0},
          {765, 200000},
          {36, 500000},
          {849, 500000}},
         {16800000, 0, 0, 200000, 16600000, 340000, 0, 0, 140000, 140000, -1435000, 1435000, 0, 1435000, 0, 0,
          0},
         QStringLiteral("Devolución $1.435.000"),
         {}},
        // Legal entity, regime 1: 110 = 618 = 5,000,000 = 158; nothing deducted, 170 = 5,000,000; not
        // taxed as a person, 157 = 0 and so 135, 136, 304 and 31 are 0. PPM 300,000 gives 36 =
        // 849 = 300,000; 305 = -849 = -300,000, already at step 79: 85 = 87 = 300,000, 90 = 39 = 91 = 0.
        {"legal entity",
         personaJuridica,
         {{110, 5000000}, {36, 300000}, {849, 300000}},
         {5000000, 0, 0, 0, 5000000, 0, 0, 0, 0, 0, -300000, 300000, 0, 300000, 0, 0, 0},
         QStringLiteral("Devolución $300.000"),
         {}},
        // Additional tax with code 68 marked: every line of the global tax is zeroed by the flags. 113 =
        // GARECH45 = 1,000,000; rate Tasa45 = 42: 114 = 420,000 - 1007 (0) = 420,000. 305 = 114 =
        // 420,000 from step 79 on; 90 = 420,000, 39 = 4.2 % x 420,000 = 17,640, 91 = 437,640.
        {"additional tax",
         impuestoAdicional,
         {{113, 1000000}, {114, 420000}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 420000, 0, 0, 0, 420000, 17640, 437640},
         QStringLiteral("Impuesto a pagar: $437.640"),
         {}},
        // Transparency regime company: box 22, 1608 = 1011 + 1012 = 300,000; 1610 = 1600 + 1819 + 1608 =
        // 30,800,000; 1629 = 1616 + 1820 = 9,000,000; 1630 = 30,800,000 - 9,000,000 = 21,800,000, the
        // base assigned to the owners. Box 7: 1096 = 1008 - 1011 = 300,000, 1097 = 1009 - 1012 =
        // 150,000. Box 23: 1712 = 1630 = 21,800,000, 1713 = 1714 = 1716 = 0, 1715 = 1608 = 300,000;
        // 1581 = 1580 + 1712 - 1576 - 1715 = 2,000,000 + 21,800,000 - 800,000 - 300,000 = 22,700,000,
        // 1583 = 0. The company pays no first-category tax on that base (20 = 0) and its own 1632 is 0
        // (not a person of type 7); nothing else is owed: 305 = 0.
        {"transparent company",
         empresaTransparente,
         {{1608, 300000},
          {1610, 30800000},
          {1629, 9000000},
          {1630, 21800000},
          {1096, 300000},
          {1097, 150000},
          {1106, 0},
          {1372, 0},
          {1712, 21800000},
          {1713, 0},
          {1714, 0},
          {1715, 300000},
          {1716, 0},
          {1581, 22700000},
          {1583, 0},
          {20, 0},
          {1632, 0}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         QStringLiteral("Impuesto a pagar: $0"),
         {}},
        // Its owner: line 6, 1632 = RENTAC = 21,800,000, 1599 = 300,000 (no restitution, no refund),
        // 1631 = 200,000 (no restitution, refund), 1645 = 150,000 (PPM of line 82). The credits are not
        // added to the base (159 = 0): 158 = 1632 = 21,800,000 = 170. 157: 21,800,000 / 600,000 =
        // 36.333 UTA, third bracket: 21,800,000 x 0.08 - 1.74 x 600,000 = 1,744,000 - 1,044,000 =
        // 700,000. 608 = 1599 = 300,000; 610 = 1631 = 200,000. 304 = 700,000 - 300,000 - 200,000 =
        // 200,000 = 31. 305 = 31 - 1645 = 50,000 to pay: 90 = 50,000, 39 = 4.2 % = 2,100, 91 = 52,100.
        {"owner of a transparent company",
         propietarioTransparente,
         {{1632, 21800000}, {1599, 300000}, {1631, 200000}, {1597, 0}, {1598, 0}, {1645, 150000}, {159, 0},
          {608, 300000}, {610, 200000}},
         {21800000, 0, 0, 0, 21800000, 700000, 0, 0, 200000, 200000, 50000, 0, 0, 0, 50000, 2100, 52100},
         QStringLiteral("Impuesto a pagar: $52.100"),
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::F22Fixture f;
        c.cargar();
        f.services.answerAllMessages(platform::vbOK);
        f.services.clearRecord();
        EXPECT_TRUE(RecalculoF22(true, false)) << f.services.messageTexts().join(" | ").toStdString();
        // The pass shows no message on any of the three returns.
        EXPECT_TRUE(f.services.messages().empty()) << f.services.messageTexts().join(" | ").toStdString();
        for (const Valor& v : c.entradas) EXPECT_EQ(cod(v.codigo), v.monto) << "code " << v.codigo;
        // None of the four cross-code rules the filing checks would fail on these returns.
        EXPECT_GE(cod(600), cod(847));
        EXPECT_FALSE(cod(847) > 0 && cod(600) <= 0);
        if (cod(68) != 1) {
            for (double d : {133.0, 134.0, 138.0}) EXPECT_EQ(cod(d), 0) << "code " << d;
        }
        EXPECT_EQ(cod(926), cod(632));
        for (size_t i = 0; i < kLargo; ++i) EXPECT_EQ(cod(kCadena[i]), c.cadena[i]) << "code " << kCadena[i];
        EXPECT_EQ(MuestraResultadoF22(), c.etiqueta);

        // Second pass: which codes move, and the step that gives each its new value.
        const auto antes = todos();
        std::map<double, double> visto = antes;
        // The observer also hears the boxes' own computations: only names of the pass's table, met in
        // its order, advance the position.
        const QStringList nombres = engine::pasosRecalculo();
        std::map<double, int> ultimoPaso;
        int posicion = -1;
        engine::setObservadorPasos([&](const QString& paso) {
            for (const auto& [k, v] : todos()) {
                if (visto[k] != v) ultimoPaso[k] = posicion;
                visto[k] = v;
            }
            const int siguiente = static_cast<int>(nombres.indexOf(paso, posicion + 1));
            if (siguiente >= 0) posicion = siguiente;
        });
        EXPECT_TRUE(RecalculoF22(true, false));
        engine::setObservadorPasos({});
        for (const auto& [k, v] : todos()) {
            if (visto[k] != v) ultimoPaso[k] = posicion;
            visto[k] = v;
        }
        f.services.answerAllMessages(std::nullopt);
        const int inicio = static_cast<int>(nombres.indexOf(QStringLiteral("CalcCod104y106")));
        std::vector<std::pair<double, int>> movidos;
        for (const auto& [k, v] : todos())
            if (antes.count(k) == 0 || antes.at(k) != v) {
                movidos.emplace_back(k, ultimoPaso[k] - inicio + 1);
            }
        std::vector<std::pair<double, int>> esperados;
        for (const Movimiento& m : c.segundaPasada) esperados.emplace_back(m.codigo, m.paso);
        EXPECT_EQ(movidos, esperados);
    }
}

namespace golden_detail {

// What a return holds after the passes: every code, every detail value, the passes' answers and the
// result label.
struct Estado {
    QStringList codigos, detalles;
    std::vector<bool> respuestas;
    QString etiqueta;
};


// The return loaded by cargar (nullptr: the fully populated one) in a fresh database, then n passes;
// entre, when given, runs between the first pass and the second (what the user or another program did).
Estado correr(void (*cargar)(), bool caches, int n, const std::function<void()>& entre = {}) {
    aLaPartida();
    testsupport::F22Fixture f;
    f.services.answerAllMessages(platform::vbOK);
    if (cargar) {
        cargar();
    } else {
        EXPECT_TRUE(testsupport::llenarDeclaracionCompleta());
        pon(776, 0);  // the notice of code 776 is a window of its own, not what is compared here
    }
    store::setCachesActivas(caches);
    Estado e;
    for (int i = 0; i < n; ++i) {
        if (i == 1 && entre) entre();
        e.respuestas.push_back(RecalculoF22(true, false));
    }
    e.etiqueta = MuestraResultadoF22();
    store::setCachesActivas(true);
    e.codigos = filas(QStringLiteral("select * from Tablacodigo order by rowid"));
    e.detalles = filas(QStringLiteral("select * from DetalleCod order by rowid"));
    f.services.answerAllMessages(std::nullopt);
    aLaPartida();
    return e;
}

}  // namespace golden_detail

// The store's and the engine's caches change nothing a return stores: the same returns recalculated
// with them off and on, once and five times (as an opening does), keep the same bytes in every code
// and every detail value. A return each, each a test of its own (on a server a return takes seconds).
struct CachesDeLectura : GoldenPass, ::testing::WithParamInterface<int> {};

TEST_P(CachesDeLectura, ChangeNothingTheReturnKeeps) {
    using namespace golden_detail;
    struct Case {
        const char* nombre;
        void (*cargar)();
    };
    const Case cases[] = {
        {"person", persona},
        {"legal entity", personaJuridica},
        {"additional tax", impuestoAdicional},
        {"fully populated return", nullptr},
    };
    static_assert(std::size(cases) == 4, "as instantiated below");
    {
        const Case& c = cases[GetParam()];
        for (const int pasadas : {1, 5}) {
            SCOPED_TRACE(std::string(c.nombre) + ", passes: " + std::to_string(pasadas));
            const Estado sin = correr(c.cargar, false, pasadas);
            const Estado con = correr(c.cargar, true, pasadas);
            ASSERT_FALSE(sin.codigos.isEmpty());
            ASSERT_FALSE(sin.detalles.isEmpty());
            EXPECT_EQ(con.respuestas, sin.respuestas);
            EXPECT_EQ(con.etiqueta, sin.etiqueta);
            ASSERT_EQ(con.codigos.size(), sin.codigos.size());
            for (qsizetype i = 0; i < sin.codigos.size(); ++i)
                EXPECT_EQ(con.codigos[i], sin.codigos[i]) << "row " << i;
            ASSERT_EQ(con.detalles.size(), sin.detalles.size());
            for (qsizetype i = 0; i < sin.detalles.size(); ++i)
                EXPECT_EQ(con.detalles[i], sin.detalles[i]) << "row " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PorDeclaracion, CachesDeLectura, ::testing::Range(0, 4));

// What the engine keeps of the worksheet tables, and the store of the codes and detail values, from one
// pass to the next follows a worksheet, a code or a detail value saved between two passes, by this
// program or by another connection: the passes store the same bytes with
// the caches off and on, and the save did change the return. A write each, each a test of its own (on a
// server a write's passes take seconds).
struct EscrituraEntrePasadas : GoldenPass, ::testing::WithParamInterface<int> {};

TEST_P(EscrituraEntrePasadas, IsReadAgain) {
    using namespace golden_detail;
    struct Case {
        const char* nombre;
        std::function<void()> entre;
        void (*cargar)() = nullptr;  // the return (nullptr: the fully populated one)
    };
    const auto otraConexion = [](const QString& sentencia) {
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(gConexionF22.path()));
        ASSERT_GT(otra.execute(sentencia), 0) << otra.errorDescription().toStdString();
    };
    const Case cases[] = {
        {"a dividend saved by the worksheet",
         [] {
             platform::db::Transaccion t(gConexionF22);
             dividendo(7654321);
             t.commit();
         }},
        {"the wage certificates written by another connection",
         [&] {
             otraConexion(QStringLiteral(
                 "update EDA15 set RENIMPO03 = RENIMPO03 + 1500000 where NUMCERTI IS NOT NULL"));
         }},
        {"a worksheet grid written by another connection",
         [&] { otraConexion(QStringLiteral("update EDAXX set RENTAC = RENTAC + 3000000")); }},
        // The tables whose rows a step walks and keeps the result of, each written by another connection.
        {"the fee rows (EDA11) written by another connection",
         [&] {
             otraConexion(
                 QStringLiteral("update EDA11 set RENTA03 = 500000, IMPUES03 = 50000, PRESTA12 = 40000"));
         }},
        {"the monthly worksheet rows (EDA00) written by another connection",
         [&] {
             otraConexion(QStringLiteral(
                 "insert into EDA00 (TIVALMES, NUMITEM, MES03, RETIRO03, OTRO00, OTRO01) values "
                 "('RETAPV', '001', 500000, 200000, 0, 0), ('APVOLU', '001', 300000, 0, 0, 0), "
                 "('REAFEC', '001', 0, 0, 300000, 900000)"));
         }},
        // With a tax large enough for the credits to cover: on the populated return alone the line totals
        // and credits already take the whole balance, and code 58 is 0 whatever the rows.
        {"the credits made available (EDA19) written by another connection",
         [&] { otraConexion(QStringLiteral("insert into EDA19 (CORRELAT, MONTO) values ('001', 2500000)")); },
         [] {
             EXPECT_TRUE(testsupport::llenarDeclaracionCompleta());
             pon(776, 0);
             pon(825, 500000000);
         }},
        {"the mortgage interest (EDA37) written by another connection",
         [&] { otraConexion(QStringLiteral("insert into EDA37 (LINEA, MES05) values (37, 350000)")); }},
        // The codes and detail values the store keeps from one pass to the next.
        {"a code of page 1 written by another connection",
         [&] { otraConexion(QStringLiteral("update Tablacodigo set valor = '5000000' where Cod = '1030'")); }},
        {"a detail value written by another connection",
         [&] {
             otraConexion(QStringLiteral(
                 "update DetalleCod set Valor = '2500000' where IDDetalle = 9 and NOMBRE = 'TRATMONTO'"));
         }},
        // A return with a global tax for the children's credit to reduce.
        {"the children's education (EDAGASEDU) written by another connection",
         [&] { otraConexion(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)")); },
         persona},
    };
    static_assert(std::size(cases) == 10, "as instantiated below");
    {
        const Case& c = cases[GetParam()];
        SCOPED_TRACE(c.nombre);
        const Estado quieto = correr(c.cargar, true, 2);
        const Estado sin = correr(c.cargar, false, 2, c.entre);
        const Estado con = correr(c.cargar, true, 2, c.entre);
        EXPECT_EQ(con.respuestas, sin.respuestas);
        EXPECT_EQ(con.etiqueta, sin.etiqueta);
        EXPECT_EQ(con.codigos, sin.codigos);
        EXPECT_EQ(con.detalles, sin.detalles);
        EXPECT_TRUE(con.codigos != quieto.codigos || con.detalles != quieto.detalles)
            << "the write changed nothing the pass computes";
    }
}

INSTANTIATE_TEST_SUITE_P(PorEscritura, EscrituraEntrePasadas, ::testing::Range(0, 10));

// One pass reads the wage certificates once: the month totals and the year's sums share one walk, the
// second totalling of the pass finds it, and so does the step after the pass rewrote the summary rows
// (no certificate among them); the totals are the same as computed afresh.
TEST_F(GoldenPass, OnePassReadsTheWageCertificatesOnce) {
    using namespace golden_detail;
    aLaPartida();
    testsupport::F22Fixture f;
    f.services.answerAllMessages(platform::vbOK);
    ASSERT_TRUE(completaCalculada());
    // A certificate saved: the next pass reads EDA15 again, once.
    sql(QStringLiteral("update EDA15 set RENIMPO03 = RENIMPO03 + 100000 where NUMCERTI IS NOT NULL"), {});
    int lecturas = 0;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& run) {
        if (run.text.startsWith(QLatin1String("select"), Qt::CaseInsensitive) &&
            run.text.contains(QLatin1String("from EDA15"), Qt::CaseInsensitive) &&
            run.text.contains(QLatin1String("NUMCERTI IS NOT NULL"), Qt::CaseInsensitive))
            ++lecturas;
    });
    RecalculoF22(true, false);
    const double renta = gRelRentaImponible, retenido = gRelImpuestoRetenido;
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(lecturas, 1);
    EXPECT_GT(renta, 0);
    store::setCachesActivas(false);
    TotalizaCertificadosSueldos(true);
    store::setCachesActivas(true);
    EXPECT_EQ(gRelRentaImponible, renta);
    EXPECT_EQ(gRelImpuestoRetenido, retenido);
    f.services.answerAllMessages(std::nullopt);
    aLaPartida();
}

// A typed box, the pass after it and F9 after that, on the full return as a desk at work holds it: the box
// sends its one write; the pass rewrites only the few figures the box moved, each by an update of the row
// held (nothing inserted or deleted), and reads nothing it keeps but, once, whether the answers kept in the
// return still stand; F9 on the settled return sends nothing at all. Twice, the typed amount turned back
// the second time. (On a server the pass's statements go in its one flight.)
TEST_F(GoldenPass, ATypedBoxThePassAfterItAndF9SendOnlyWhatChanged) {
    using namespace golden_detail;
    aLaPartida();
    testsupport::F22Fixture f;
    f.services.answerAllMessages(platform::vbOK);
    ASSERT_TRUE(completaCalculada());
    // F9 as the desk left it: the credits the return counts for less than was typed were said then.
    RecalculoF22(true, true);
    const double tecleado = cod(1030);
    struct Paso {
        const char* nombre;
        std::function<bool()> hacer;
        int escriturasMin, escriturasMax;
    };
    for (const double monto : {tecleado + 123456, tecleado}) {
        SCOPED_TRACE(monto);
        const Paso pasos[] = {
            {"the typed box's store", [&] { return GuardarCodigo(1030, 1, monto); }, 1, 1},
            {"the pass after it", [] { return RecalculoF22(true, true) || gConexionF22.isOpen(); }, 1, 4},
            {"F9", [] { return RecalculoF22(true, false) || gConexionF22.isOpen(); }, 0, 0},
        };
        for (const Paso& p : pasos) {
            SCOPED_TRACE(p.nombre);
            int escrituras = 0;
            QStringList otras;
            gConexionF22.setStatementObserver([&](const platform::db::StatementRun& run) {
                if (run.text.startsWith(QLatin1String("UPDATE Tablacodigo "), Qt::CaseInsensitive) ||
                    run.text.startsWith(QLatin1String("Update DetalleCod "), Qt::CaseInsensitive))
                    ++escrituras;
                else if (!run.text.contains(QLatin1String("FROM RespuestasGuardadas"), Qt::CaseInsensitive) ||
                         p.escriturasMax == 0)
                    otras << run.text;
            });
            ASSERT_TRUE(p.hacer());
            gConexionF22.setStatementObserver({});
            EXPECT_GE(escrituras, p.escriturasMin);
            EXPECT_LE(escrituras, p.escriturasMax);
            EXPECT_TRUE(otras.isEmpty()) << otras.join(u'\n').toStdString();
        }
        EXPECT_EQ(cod(1030), monto);
    }
    f.services.answerAllMessages(std::nullopt);
    aLaPartida();
}

// A step that settles a figure through a value it replaces at once (the box-2 codes cleared before the
// sale kind present is written over them, line 10's credit zeroed for a small taxpayer, the foreign
// credit replaced by its line's own figure, the capital-income total zeroed before it is summed) stores
// each code and detail value once, with the figure it ends with: on the full return, whose box-2 codes,
// line-10 codes, code 746 and TR07_97 all hold amounts, a pass after a typed box writes none of them
// twice.
TEST_F(GoldenPass, APassStoresEachFigureAStepSettlesOnce) {
    using namespace golden_detail;
    aLaPartida();
    testsupport::F22Fixture f;
    f.services.answerAllMessages(platform::vbOK);
    ASSERT_TRUE(completaCalculada());
    pon(1030, 123456);
    // The statements of the pass that store a code (its text last) or a detail value (its name last).
    std::map<QString, int> escrituras;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& run) {
        if (!run.ok || run.values.isEmpty()) return;
        if (run.text.startsWith(QLatin1String("UPDATE Tablacodigo"), Qt::CaseInsensitive))
            ++escrituras[run.values.last().toString()];
        else if (run.text.startsWith(QLatin1String("Update DetalleCod"), Qt::CaseInsensitive))
            ++escrituras[run.values.last().toString()];
    });
    RecalculoF22(true, false);
    gConexionF22.setStatementObserver({});
    const char* const figuras[] = {"1055", "1056", "1057", "1058", "1060", "1061", "1062",   "1099", "1100",
                                   "1063", "1064", "1065", "1114", "1031", "1032", "746", "TR07_97",
                                   // Two steps of the pass compute each by rules of their own.
                                   "116", "TRenAfe06"};
    for (const char* figura : figuras) {
        SCOPED_TRACE(figura);
        EXPECT_LE(escrituras[QLatin1String(figura)], 1);
    }
    EXPECT_NE(cod(1055), 0) << "the return sells no real estate: the box-2 codes are not exercised";
    EXPECT_NE(cod(746), 0);
    f.services.answerAllMessages(std::nullopt);
    aLaPartida();
}

// A return settled (one pass computes it, the next keeps in the file what the first read): F9 writes
// nothing on it, and on the fully populated return nothing again after a typed box and the pass that
// follows it. That return's fee details and codes 850, 866 and 1638 hold amounts, so that the two
// computations of the fee line's total and of code 116 give different figures.
TEST_F(GoldenPass, APassOnASettledReturnWritesNothing) {
    using namespace golden_detail;
    const auto escrituras = testsupport::escriturasDeUnaPasada;
    struct Case {
        const char* nombre;
        void (*cargar)();  // nullptr: the fully populated return
        double codigo = 0, valor = 0;  // a code the return ends with, when it tells
    };
    const Case cases[] = {
        {"person", persona},
        {"legal entity", personaJuridica},
        {"additional tax", impuestoAdicional},
        // Wages alone beside exempt dividends: line 136's proportional credit is computed, then cleared.
        {"wages beside exempt dividends",
         [] {
             pon(1030, 30000000);
             dividendo(800000);
         },
         136, 0},
        // A child's education credit of 132,000 with no tax to set it against (wages under the exempt
        // bracket): the whole credit, then limited to 0.
        {"an education credit with no tax",
         [] {
             pon(1030, 5000000);
             sql(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)"), {});
         },
         895, 0},
        {"fully populated return", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        aLaPartida();
        testsupport::F22Fixture f;
        f.services.answerAllMessages(platform::vbOK);
        if (c.cargar) {
            c.cargar();
            RecalculoF22(true, false);
        } else {
            ASSERT_TRUE(completaCalculada());
        }
        RecalculoF22(true, false);
        if (c.codigo != 0) {
            EXPECT_EQ(cod(c.codigo), c.valor);
        }
        QStringList escritas = escrituras();
        EXPECT_TRUE(escritas.isEmpty()) << escritas.join(u'\n').toStdString();
        if (c.codigo != 0) {
            EXPECT_EQ(cod(c.codigo), c.valor);
        }
        if (!c.cargar) {
            for (const double v : {123456.0, 0.0}) {
                SCOPED_TRACE(v);
                pon(1030, v);
                EXPECT_FALSE(escrituras().isEmpty()) << "the typed box moves nothing";
                escritas = escrituras();
                EXPECT_TRUE(escritas.isEmpty()) << escritas.join(u'\n').toStdString();
            }
            EXPECT_NE(cod(850), 0);
            EXPECT_NE(cod(1638), 0);
        }
        f.services.answerAllMessages(std::nullopt);
        aLaPartida();
    }
}

// A sum the engine keeps never outlives its database: what another process, another connection, a
// rollback, a taxpayer switched to a copy, a restore or a transfer that replaces the table leaves is
// read again; a damaged value written since stops the read as it would have before.
TEST_F(GoldenPass, AKeptSumFollowsEveryChangeOfItsDatabase) {
    using namespace golden_detail;
    const auto suma = [] { return TotalEDAXX2018Caso(QStringLiteral("02"), QString(), 0); };
    // The copy goes through SQLite: a descriptor of the test's own on the open file would drop the
    // process's locks on it when closed. On a server the copy is a schema of its own, made by the
    // store's copy of a whole database.
    const auto otroArchivo = [](const QString& ruta, double monto) {
        QString error;
        platform::db::Connection otra;
        if (testsupport::TestEnv::enServidor()) {
            platform::db::Connection origen;
            ASSERT_TRUE(origen.open(gConexionF22.path()));
            ASSERT_TRUE(otra.open(ruta, platform::db::Connection::OpenMode::Create));
            ASSERT_TRUE(platform::db::copiarBase(origen, otra, nullptr, &error)) << error.toStdString();
        } else {
            ASSERT_TRUE(platform::files::copyFile(gConexionF22.path(), ruta, true, &error))
                << error.toStdString();
            ASSERT_TRUE(otra.open(ruta));
        }
        EXPECT_GT(otra.execute(QStringLiteral("update EDAXX2018 set C1 = ?"), {monto}), 0) << otra.errorDescription().toStdString();
    };
    struct Case {
        const char* nombre;
        std::function<void()> suceso;
        double despues;
    };
    const Case cases[] = {
        {"nothing", [] {}, 1000},
        {"another process writes the table",
         [] {
             ASSERT_TRUE(testsupport::escribirDesdeOtroProceso(gConexionF22.path(),
                                                               QStringLiteral("update EDAXX2018 set C1 = 2000")));
         },
         2000},
        {"another connection adds a row",
         [] {
             platform::db::Connection otra;
             ASSERT_TRUE(otra.open(gConexionF22.path()));
             ASSERT_GT(otra.execute(QStringLiteral(
                           "insert into EDAXX2018 (IDU, TIPO1, C1) values ('02', 'DIV', 500)")),
                       0);
         },
         1500},
        {"a save rolled back",
         [&] {
             platform::db::Transaccion t(gConexionF22);
             dividendo(4000);
             EXPECT_EQ(suma(), 5000);
             t.rollback();
         },
         1000},
        {"a switch to another taxpayer's copy",
         [&] {
             const QString copia = gConexionF22.path() + QStringLiteral(".copia.mdb");
             otroArchivo(copia, 3000);
             ASSERT_TRUE(gConexionF22.open(copia));
         },
         3000},
        {"a restore over the open file",
         [&] {
             const QString respaldo = gConexionF22.path() + QStringLiteral(".respaldo.mdb");
             otroArchivo(respaldo, 6000);
             QString error;
             ASSERT_TRUE(platform::db::replaceDatabase(gConexionF22.path(), respaldo, &error))
                 << error.toStdString();
             ASSERT_TRUE(AbrirBaseF22());
         },
         6000},
        {"a transfer that replaces the table",
         [&] {
             const QString origen = gConexionF22.path() + QStringLiteral(".origen.mdb");
             otroArchivo(origen, 7000);
             ASSERT_TRUE(gConexionF22.attach(origen, QStringLiteral("origen")));
             sql(QStringLiteral("delete from EDAXX2018"), {});
             sql(QStringLiteral("insert into EDAXX2018 select * from origen.EDAXX2018"), {});
             ASSERT_TRUE(gConexionF22.detach(QStringLiteral("origen")));
         },
         7000},
        {"a table dropped and made again",
         [&] {
             sql(QStringLiteral("create table Viejo as select * from EDAXX2018"), {});
             sql(QStringLiteral("drop table EDAXX2018"), {});
             sql(QStringLiteral("create table EDAXX2018 as select * from Viejo"), {});
             sql(QStringLiteral("update EDAXX2018 set C1 = 8000"), {});
         },
         8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::F22Fixture f;
        dividendo(1000);
        ASSERT_EQ(suma(), 1000);
        // Kept: read again outside any transaction, the sum runs no statement.
        int sentencias = 0;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun&) { ++sentencias; });
        EXPECT_EQ(suma(), 1000);
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(sentencias, 0);
        c.suceso();
        EXPECT_EQ(suma(), c.despues);
        gConexionF22.close();
    }
    // A damaged value another connection writes after the sum was kept stops the next read.
    testsupport::F22Fixture f;
    dividendo(1000);
    ASSERT_EQ(suma(), 1000);
    {
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(gConexionF22.path()));
        // A server's amount column refuses a word: there the damage is an amount past fifteen digits.
        ASSERT_GT(otra.execute(testsupport::TestEnv::enServidor()
                                   ? QStringLiteral("update EDAXX2018 set C2 = 1234567890123456")
                                   : QStringLiteral("update EDAXX2018 set C2 = 'mil'")),
                  0);
    }
    try {
        suma();
        ADD_FAILURE() << "the damaged value was not seen";
    } catch (const engine::ErrorMotor& e) {
        EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("La hoja EDAXX2018 contiene")))
            << e.descripcion().toStdString();
    }
}

// Inside one transaction (as in a pass) a value read, then written by the store or by any other
// statement, reads back as written: a code, a detail value and a worksheet grid's sum.
TEST_F(GoldenPass, AWriteBetweenTwoReadsOfOneTransactionIsReadBack) {
    using namespace golden_detail;
    struct Case {
        const char* nombre;
        std::function<double()> leer;
        std::function<void()> escribir;
        double antes, despues;
    };
    const auto sumaDividendos = [] { return TotalEDAXX2018Caso(QStringLiteral("02"), QString(), 0); };
    const Case cases[] = {
        {"a code stored by the store", [] { return engine::codigo(104); }, [] { pon(104, 5000); }, 1000, 5000},
        {"a code written by another statement", [] { return engine::codigo(104); },
         [] { sql(QStringLiteral("update Tablacodigo set valor = '7000' where Cod = '104'"), {}); }, 1000, 7000},
        {"a code read as text", [] { return ValorMonto(TraerCodigo(104)); },
         [] { sql(QStringLiteral("delete from Tablacodigo where Cod = '104'"), {}); }, 1000, 0},
        {"a detail value stored by the store", [] { return engine::detalle(QStringLiteral("TRATMONTO"), 9); },
         [] { det("TRATMONTO", 9, QStringLiteral("2500")); }, 0, 2500},
        {"a detail value written by another statement",
         [] { return engine::detalle(QStringLiteral("TRATMONTO"), 9); },
         [] {
             sql(QStringLiteral("update DetalleCod set VALOR = '3500' where IDDetalle = 9 and NOMBRE = 'tratmonto'"),
                 {});
         },
         0, 3500},
        {"a grid row added", sumaDividendos, [] { dividendo(800000); }, 0, 800000},
        {"a grid row removed", sumaDividendos,
         [] { sql(QStringLiteral("delete from EDAXX2018"), {}); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::F22Fixture f;
        pon(104, 1000);
        platform::db::Transaccion t(gConexionF22);
        ASSERT_TRUE(t.abierta());
        EXPECT_EQ(c.leer(), c.antes);
        EXPECT_EQ(c.leer(), c.antes);
        c.escribir();
        EXPECT_EQ(c.leer(), c.despues);
        t.rollback();
        // Outside the transaction the database answers: what was written is gone.
        EXPECT_EQ(c.leer(), c.antes);
    }
}

// After another connection (a transfer, another instance) changed one wage certificate, the pass reads
// again the certificates and what their sums feed, not the worksheet tables nobody wrote, and stores
// the same bytes as the same passes with nothing kept.
TEST_F(GoldenPass, AfterAnotherConnectionChangedOneCertificateOnlyThatTableIsReadAgain) {
    using namespace golden_detail;
    struct Pasadas {
        QSet<QString> quieta, fria;  // the tables read by a pass with nothing changed, and after the change
        QStringList codigos, detalles;
    };
    const auto correrCon = [](bool caches) {
        aLaPartida();
        testsupport::F22Fixture f;
        f.services.answerAllMessages(platform::vbOK);
        EXPECT_TRUE(testsupport::llenarDeclaracionCompleta());
        pon(776, 0);
        store::setCachesActivas(caches);
        platform::db::Connection otra;
        EXPECT_TRUE(otra.open(gConexionF22.path()));
        const auto escribir = [&otra](const char* sentencia) {
            EXPECT_GT(otra.execute(QString::fromLatin1(sentencia)), 0)
                << otra.errorDescription().toStdString();
        };
        Pasadas p;
        RecalculoF22(true, false);
        // The first commit of another connection since the opening changed the schema reads everything.
        escribir("update EDA15 set RENIMPO03 = RENIMPO03 + 1000 where NUMITEM = '002'");
        RecalculoF22(true, false);
        QSet<QString>* leidas = &p.quieta;
        gConexionF22.setStatementObserver([&leidas](const platform::db::StatementRun& run) {
            for (const QString& t : run.reads) leidas->insert(t);
        });
        RecalculoF22(true, false);
        escribir("update EDA15 set RENIMPO03 = RENIMPO03 + 1500000 where NUMITEM = '001'");
        leidas = &p.fria;
        RecalculoF22(true, false);
        gConexionF22.setStatementObserver({});
        store::setCachesActivas(true);
        p.codigos = filas(QStringLiteral("select * from Tablacodigo order by rowid"));
        p.detalles = filas(QStringLiteral("select * from DetalleCod order by rowid"));
        f.services.answerAllMessages(std::nullopt);
        aLaPartida();
        return p;
    };
    const Pasadas sin = correrCon(false);
    const Pasadas con = correrCon(true);
    EXPECT_EQ(con.codigos, sin.codigos);
    EXPECT_EQ(con.detalles, sin.detalles);
    EXPECT_TRUE(con.fria.contains(QStringLiteral("eda15")));
    QStringList otras = QSet<QString>(con.fria).subtract(con.quieta).values();
    // The pass rewrites the certificates' summary rows: their triggers read the stamps. The record of
    // written rows and its sequence are looked at again after a write (a pass with nothing written
    // does not look). The codes and detail values, which carry no stamp, are read again after another
    // connection's commit; the pass with nothing changed reads none of them, nor stores any.
    for (const char* t :
         {"eda15", "sellostablas", "filasescritas", "sqlite_sequence", "tablacodigo", "detallecod"})
        otras.removeAll(QString::fromLatin1(t));
    otras.sort();
    EXPECT_TRUE(otras.isEmpty()) << "read again: " << otras.join(u',').toStdString();
    EXPECT_TRUE(sin.fria.contains(QStringLiteral("edaxx"))) << "with nothing kept every table is read";
}

// Whatever box or detail value the user types between two passes, the pass with the engine's kept
// results and the store's caches on stores what a pass with them off stores from the same figures: no
// kept result misses an input it reads. Each typed value of the fully populated return (a few rows per
// worksheet table) is changed in turn, and each pass checked against one without caches right after it,
// which stores the same when the change reached every figure in one pass. A change some figure follows
// only on the second pass (the pass reads it before a later step settles what it feeds) is checked
// against a first pass without caches from the same figures instead. The values are split in
// ninety-six slices, each on a return of its own: a pass without caches is thousands of statements, and
// on a server a slice's passes take a process of their own for each slice to end within a minute.
struct CadaValorTecleado : GoldenPass, ::testing::WithParamInterface<int> {};

TEST_P(CadaValorTecleado, GivesWhatAPassWithoutCachesGives) {
    using namespace golden_detail;
    constexpr int kTajadas = 96;  // as instantiated below
    aLaPartida();
    testsupport::F22Fixture f;
    f.services.answerAllMessages(platform::vbOK);
    ASSERT_TRUE(testsupport::llenarDeclaracionCompleta(3));
    pon(776, 0);  // the notice of code 776 is a window of its own
    const auto pasada = [](bool caches) {
        store::setCachesActivas(caches);
        const bool r = RecalculoF22(true, false);
        store::setCachesActivas(true);
        return r;
    };
    pasada(false);
    pasada(false);
    // What the pass computes holds another figure than the one filled in: the rest was typed.
    struct Cambio {
        std::string nombre;
        std::function<void(bool nuevo)> poner;  // the new value, or back the old one
        std::function<bool()> tecleado;         // what was typed still stands: not the pass's own figure
    };
    std::vector<Cambio> cambios;
    int n = 0;
    for (auto rs = gConexionF22.query(QStringLiteral("select Cod, valor from Tablacodigo order by rowid"));
         !rs.eof(); rs.moveNext()) {
        const double c = rs.field(0).toDouble(), v = ValorMonto(rs.field(1).toString());
        if (c == 776 || v != std::fmod(c, 97) * 1000 + 1 || n++ % kTajadas != GetParam()) continue;
        cambios.push_back({"code " + std::to_string(int(c)), [c, v](bool nuevo) { pon(c, nuevo ? v + 250000 : v); },
                           [c, v] { return cod(c) == v + 250000; }});
    }
    const size_t codigos = cambios.size();
    for (auto rs = gConexionF22.query(
             QStringLiteral("select IDDetalle, NOMBRE from DetalleCod where Valor = '1000' order by rowid"));
         !rs.eof(); rs.moveNext()) {
        if (n++ % kTajadas != GetParam()) continue;
        const int id = rs.field(0).toInt();
        const QString nombre = rs.field(1).toString();
        cambios.push_back({"detail " + std::to_string(id) + " " + nombre.toStdString(),
                           [id, nombre](bool nuevo) {
                               sql(QStringLiteral("update DetalleCod set Valor = ? where IDDetalle = ? and NOMBRE = ?"),
                                   {nuevo ? QStringLiteral("1251000") : QStringLiteral("1000"), id, nombre});
                           },
                           [id, nombre] { return ValorMonto(TraerDetalle(nombre, id)) == 1251000; }});
    }
    ASSERT_GT(codigos, 300u / kTajadas);
    ASSERT_GT(cambios.size() - codigos, 100u / kTajadas);
    // Every code's and detail value's text and kind, in one read each.
    const auto estado = [] {
        QStringList r;
        for (const char* s : {"select group_concat(Cod || '=' || ifnull(valor, '') || ':' || ifnull(tipo, ''), ' ') "
                              "from (select * from Tablacodigo order by rowid)",
                              "select group_concat(IDDetalle || '.' || NOMBRE || '=' || ifnull(Valor, '') || ':' || "
                              "ifnull(Tipo, ''), ' ') from (select * from DetalleCod order by rowid)"}) {
            auto rs = gConexionF22.query(QString::fromLatin1(s));
            r += rs.field(0).toString().split(u' ');
        }
        return r;
    };
    int fallos = 0;
    for (const Cambio& c : cambios) {
        c.poner(true);
        const bool con = pasada(true);
        const QStringList conCaches = estado();
        if (!c.tecleado()) {  // the pass's own figure: nothing typed to follow
            pasada(false);
            continue;
        }
        bool sin = pasada(false);
        QStringList sinCaches = estado();
        if (con == sin && conCaches == sinCaches) continue;
        // Not settled in one pass: the first pass without caches, from the figures before the change.
        c.poner(false);
        pasada(false);
        pasada(false);
        c.poner(true);
        sin = pasada(false);
        sinCaches = estado();
        pasada(false);
        pasada(false);
        if (con == sin && conCaches == sinCaches) continue;
        QStringList distintas;
        for (qsizetype i = 0; i < conCaches.size() && i < sinCaches.size() && distintas.size() < 4; ++i)
            if (conCaches[i] != sinCaches[i]) distintas << conCaches[i] + QStringLiteral(" / ") + sinCaches[i];
        ADD_FAILURE() << c.nombre << " changed: the pass answered " << con << " with caches and " << sin
                      << " without; with caches / without: " << distintas.join(u"; ").toStdString();
        if (++fallos == 10) break;
    }
    f.services.answerAllMessages(std::nullopt);
    aLaPartida();
}

INSTANTIATE_TEST_SUITE_P(Tajadas, CadaValorTecleado, ::testing::Range(0, 96));
