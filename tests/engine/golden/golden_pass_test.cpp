// Golden passes: three small returns in a fresh taxpayer database, one forced pass each, the chain of
// the taxable base, the global complementary tax, its credits and the result checked against amounts
// worked out by hand (the working is beside each case), then a second pass that lists the codes that
// still move and the step that moves each.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <vector>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "common/SeccionF22.h"
#include "engine/RecalculoF22.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"

namespace golden_detail {

double cod(double c) { return ValorMonto(TraerCodigo(c)); }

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

void pon(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
void det(const char* nombre, double grupo, const QString& v) {
    ASSERT_TRUE(GuardarDetalle(QLatin1String(nombre), grupo, v, 1));
}
void sql(const QString& s, const QVariantList& p) {
    ASSERT_GE(gConexionF22.execute(s, p), 0) << gConexionF22.errorDescription().toStdString();
}

// A row of the PPM worksheet.
void ppm(double monto) {
    sql(QStringLiteral(
            "insert into EDAXX2018 (CODIGOF22, IDU, c3, c5, c7, c9, c11, c13, c15) values (?, ?, ?, "
            "0, 0, 0, 0, 0, 0)"),
        {QStringLiteral("36"), QStringLiteral("74"), monto});
}

// A dividend row of the capital-income worksheet (amount in C1, every other amount column 0).
void dividendo(double monto) {
    QStringList columnas, marcas;
    QVariantList valores{QStringLiteral("02"), QStringLiteral("DIV"), QStringLiteral("001")};
    for (int k = 1; k <= 33; ++k) {
        if (k == 25) continue;
        columnas << QStringLiteral("C%1").arg(k);
        marcas << QStringLiteral("?");
        valores << (k == 1 ? monto : 0.0);
    }
    sql(QStringLiteral("insert into EDAXX2018 (IDU, TIPO1, NUMITEM, %1) values (?, ?, ?, %2)")
            .arg(columnas.join(u", "), marcas.join(u", ")),
        valores);
}

void persona() {
    gTipoContribuyente = 7;
    gTipoRegimen = 0;
    gTributaComoPersona = 1;
    // Wages of two employers, taken as historic amounts (updating factor 1).
    const QString certificado = QStringLiteral(
        "insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03, IMPRETE03) values ('EMP7', ?, ?, "
        "'H', ?, ?)");
    sql(certificado, {QStringLiteral("001"), QStringLiteral("000001"), 6000000, 150000});
    sql(certificado, {QStringLiteral("002"), QStringLiteral("000002"), 3000000, 50000});
    // Fees: a certificate of 10,000,000 gross with 1,075,000 withheld (historic amounts of May), the
    // box-1 net the fees form stores from it (10,000,000 less the presumed 30 %), and 500,000 of PPM.
    sql(QStringLiteral(
            "insert into EDA11 (TIPOITEM, Variante, NUMITEM, TValor, Renta05, Impues05) values (?, "
            "?, ?, ?, ?, ?)"),
        {QStringLiteral("EMP5"), QStringLiteral("1"), QStringLiteral("001"), QStringLiteral("H"), 10000000,
         1075000});
    pon(618, 7000000);
    ppm(500000);
    // Dividends of 800,000, below 20 UTM (1,000,000), without credits.
    dividendo(800000);
    // A voluntary pension saving deposited directly with the fund, in March.
    sql(QStringLiteral("insert into EDA00 (TIVALMES, NUMITEM, MES03) values (?, ?, ?)"),
        {QStringLiteral("APCVOL"), QStringLiteral("001"), 200000});
}

void personaJuridica() {
    gTipoContribuyente = 1;
    gTipoRegimen = 1;
    gTributaComoPersona = 0;
    pon(618, 5000000);
    ppm(300000);
}

void impuestoAdicional() {
    gTipoContribuyente = 7;
    gTipoRegimen = 0;
    gTributaComoPersona = 1;
    gImpuestoAdicional = true;
    pon(68, 1);
    det("Tasa45", 5, QStringLiteral("42"));
    det("GARECH45", 5, QStringLiteral("1000000"));
}

}  // namespace golden_detail

struct GoldenPass : ::testing::Test {
    void SetUp() override {
        OlvidaTotalSociedadesProfesionales();
        gModoRecalculo = 0;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gRegimenTransparente = 0;
        gRutCarpeta = QStringLiteral("12345678");
        gValorUta = 600000;
        gTopeQuinceUta = 15 * gValorUta;
        gUltimoTramoIgc = 7;
        gAnioComercial = 2021;
        gTasaReajustePago = 4.2;
        gUtmMensual.fill(50000);
        gUfMensual.fill(30000);
        gUfCierre = 30000;
        gFactorActualizacion.fill(1);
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
