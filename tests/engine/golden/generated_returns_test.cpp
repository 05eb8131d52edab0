// Person returns made at random from a fixed seed (wages in one to three certificates, fees, interest,
// dividends with their credits, mortgage interest, a voluntary pension saving, children, donations;
// amounts from none to fifteen digits, many of them on and beside the limits of the tax's brackets, and
// interest alone whose tax is a tie of half a peso), each put through two passes, the filing dialog's
// checks and the upload file's records, against what must hold for every return:
// - a second pass changes no code;
// - the global tax is the law's scale of its base to the peso (worked out here in whole numbers);
// - no return the pass computed from valid input is refused by a filing check;
// - every amount the upload file carries is the amount the store shows for its code;
// - each peso of interest and dividends is counted once: taxed (lines 2 and 7) or exempt (line 9).
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "DeclaracionesGolden.h"
#include "admin/Contribuyente.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/CreditosIGC.h"
#include "engine/RecalculoF22.h"
#include "filing/ArchivoUpload.h"
#include "filing/RegistrosUpload.h"
#include "filing/ValidacionesEnvio.h"
#include "parameters/ParametrosAnuales.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"

namespace generadas {

using golden_detail::sql;

// The scale of the global complementary tax: each bracket from its lower limit in hundredths of a UTA,
// its rate in ten-thousandths and the amount deducted in hundredths of a UTA.
struct Tramo {
    int64_t desde, tasa, rebaja;
};
constexpr Tramo kEscala[] = {
    {0, 0, 0},          {1350, 400, 54},    {3000, 800, 174},    {5000, 1350, 449},
    {7000, 2300, 1114}, {9000, 3040, 1780}, {12000, 3500, 2332}, {31000, 4000, 3882},
};

// base x rate - rebate x UTA, rounded to the peso with halves away from zero, in whole numbers.
int64_t impuestoEscala(int64_t base, int64_t uta) {
    if (base <= 0) return 0;
    const Tramo* t = &kEscala[0];
    for (const Tramo& tramo : kEscala)
        if (base * 100 > tramo.desde * uta) t = &tramo;
    // In ten-thousandths of a peso.
    const __int128 exacto = __int128(base) * t->tasa - __int128(t->rebaja) * uta * 100;
    if (exacto <= 0) return 0;
    return int64_t((exacto + 5000) / 10000);
}

class Generador {
public:
    // The limits the amounts are drawn on and beside: the UTA of the tax's brackets, art. 57's 20 UTM
    // and the education credit's 792 UF.
    Generador(uint64_t semilla, int64_t uta, int64_t veinteUtm = 0, int64_t tope792Uf = 0)
        : rng_(semilla), uta_(uta), veinteUtm_(veinteUtm), tope792Uf_(tope792Uf) {}

    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    bool moneda(int enCien) { return entre(1, 100) <= enCien; }

    // An amount of 0 to `digitos` digits, or one on or beside a limit of the tax's brackets.
    double monto(int digitos = 14) {
        if (moneda(25)) {
            const int64_t limite = kEscala[entre(1, 7)].desde * uta_ / 100;
            return double(limite + entre(-2, 2));
        }
        const int d = entre(0, digitos);
        if (d == 0) return 0;
        int64_t desde = 1;
        for (int i = 1; i < d; ++i) desde *= 10;
        return double(std::uniform_int_distribution<int64_t>(desde, desde * 10 - 1)(rng_));
    }
    // A base whose exact tax ends in half a peso: with these rates and deductions only the brackets of
    // 13.5 % and 23 % have such bases.
    double empate() {
        const int i = entre(3, 4);
        const Tramo& t = kEscala[i];
        const int64_t desde = t.desde * uta_ / 100 + 1;
        const int64_t hasta = kEscala[i + 1].desde * uta_ / 100;
        int64_t base = std::uniform_int_distribution<int64_t>(desde, hasta - 10001)(rng_);
        for (int paso = 0; paso < 10000; ++paso, ++base) {
            const __int128 exacto = __int128(base) * t.tasa - __int128(t.rebaja) * uta_ * 100;
            if (exacto > 0 && exacto % 10000 == 5000) return double(base);
        }
        return 0;
    }
    // A capital income of art. 20 N°2 within art. 57's 20 UTM (1 peso to the limit itself) now and then,
    // so that interest and dividends fall on both sides of the limit together; otherwise any amount.
    double capital(int enCien) {
        if (veinteUtm_ > 0 && moneda(enCien)) {
            if (moneda(10)) return double(veinteUtm_);
            return double(std::uniform_int_distribution<int64_t>(1, veinteUtm_)(rng_));
        }
        return monto(13);
    }
    // Wages of a family near the education credit's limit: a half to 95 % of 792 UF, so that the tax
    // they pay can take the credit. 0 without the limit.
    double sueldoFamilia() {
        if (tope792Uf_ <= 0) return 0;
        return double(std::uniform_int_distribution<int64_t>(tope792Uf_ / 2, tope792Uf_ / 20 * 19)(rng_));
    }
    // The spouse's income of that family: with the wages as drawn (the pass readjusts them up a few
    // percent) the family's income ends within a few millions on either side of 792 UF, and the
    // spouse's alone within it.
    double conyugeFamilia(double sueldo) {
        return double(tope792Uf_ - int64_t(sueldo) + entre(-3000000, 1000000));
    }
    int64_t tope792Uf() const { return tope792Uf_; }
    // A part of an amount (a withholding, a credit): 0 to `porMil` thousandths of it, whole.
    double parte(double total, int porMil) { return double(int64_t(total) / 1000 * entre(0, porMil)); }

private:
    std::mt19937_64 rng_;
    int64_t uta_;
    int64_t veinteUtm_;
    int64_t tope792Uf_;
};

QString item(int i) { return QString::number(i).rightJustified(3, QLatin1Char('0')); }

// The tables a generated return writes, emptied before the next one.
const char* const kTablas[] = {"EDA15", "EDA11", "EDA26", "EDAXX2018", "EDA37", "EDA00", "EDAGASEDU"};

// What a generated return holds, said in the failures, and its capital income of art. 20 N°2.
struct Descripcion {
    QStringList partes;
    double intereses = 0, dividendos = 0;
    bool familia = false;     // a family near the education credit's limit
    double conyugeMayor = 0;  // the largest spouse's income of its children
    void operator()(const QString& s) { partes << s; }
    std::string texto() const { return partes.join(u"; ").toStdString(); }
};

void generar(Generador& g, Descripcion& d) {
    // Interest alone now and then, of up to fifteen digits, as a return with one income is.
    if (g.moneda(10)) {
        // Half of them a base whose tax is a tie of half a peso.
        const double interes = g.moneda(50) ? g.empate() : g.monto(15);
        sql(QStringLiteral("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', ?, 0)"),
            {interes});
        d(QStringLiteral("interest %1").arg(interes, 0, 'f', 0));
        d.intereses = interes;
        return;
    }
    // A family whose income crosses the education credit's limit only with the wages, which the pass
    // stores late (code 161): the children's credit must measure them, not the blank code a return
    // starts from.
    const bool familia = g.tope792Uf() > 0 && g.moneda(12);
    d.familia = familia;
    const double sueldoFamilia = familia ? g.sueldoFamilia() : 0;
    const int certificados = familia ? 1 : g.entre(0, 3);
    for (int i = 1; i <= certificados; ++i) {
        const double sueldo = familia ? sueldoFamilia : g.monto(13);
        const double impuesto = g.parte(sueldo, 300);
        sql(QStringLiteral(
                "insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03, IMPRETE03) values "
                "('EMP7', ?, ?, 'H', ?, ?)"),
            {item(i), QString::number(i).rightJustified(6, QLatin1Char('0')), sueldo, impuesto});
        d(QStringLiteral("wages %1 (%2 withheld)").arg(sueldo, 0, 'f', 0).arg(impuesto, 0, 'f', 0));
    }
    if (g.moneda(50)) {
        const double honorarios = g.monto(13);
        // The authority takes no withholding of fees (readjusted to December) from 7,700,000,000 on:
        // beyond it the input is not valid.
        const double retenido = std::min(g.parte(honorarios, 130), 7000000000.0);
        sql(QStringLiteral(
                "insert into EDA11 (TIPOITEM, Variante, NUMITEM, TValor, Renta05, Impues05) values "
                "('EMP5', '1', '001', 'H', ?, ?)"),
            {honorarios, retenido});
        d(QStringLiteral("fees %1 (%2 withheld)").arg(honorarios, 0, 'f', 0).arg(retenido, 0, 'f', 0));
    }
    // Interest and dividends, often together and within 20 UTM each: art. 57 measures them together.
    const bool conIntereses = g.moneda(40);
    if (conIntereses) {
        const double interes = g.capital(50);
        sql(QStringLiteral("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', ?, 0)"),
            {interes});
        d(QStringLiteral("interest %1").arg(interes, 0, 'f', 0));
        d.intereses = interes;
    }
    if (g.moneda(conIntereses ? 60 : 40)) {
        const double dividendo = g.capital(40);
        const double conDevolucion = g.parte(dividendo, 270);
        const double sinDevolucion = g.moneda(50) ? g.parte(dividendo, 100) : 0;
        QStringList columnas, marcas;
        QVariantList valores{QStringLiteral("02"), QStringLiteral("DIV"), QStringLiteral("001")};
        for (int k = 1; k <= 33; ++k) {
            if (k == 25) continue;
            columnas << QStringLiteral("C%1").arg(k);
            marcas << QStringLiteral("?");
            valores << (k == 1 ? dividendo : k == 7 ? conDevolucion : k == 8 ? sinDevolucion : 0.0);
        }
        sql(QStringLiteral("insert into EDAXX2018 (IDU, TIPO1, NUMITEM, %1) values (?, ?, ?, %2)")
                .arg(columnas.join(u", "), marcas.join(u", ")),
            valores);
        d(QStringLiteral("dividends %1 (credits %2, %3)")
              .arg(dividendo, 0, 'f', 0)
              .arg(conDevolucion, 0, 'f', 0)
              .arg(sinDevolucion, 0, 'f', 0));
        d.dividendos = dividendo;
    }
    if (g.moneda(25)) {
        const double hipotecario = g.monto(10);
        sql(QStringLiteral("insert into EDA37 (LINEA, MES05) values (37, ?)"), {hipotecario});
        d(QStringLiteral("mortgage interest %1").arg(hipotecario, 0, 'f', 0));
    }
    if (g.moneda(25)) {
        const double apv = g.monto(10);
        sql(QStringLiteral("insert into EDA00 (TIVALMES, NUMITEM, MES03) values ('APCVOL', '001', ?)"),
            {apv});
        d(QStringLiteral("APV %1").arg(apv, 0, 'f', 0));
    }
    const int hijos = familia ? g.entre(1, 3) : g.moneda(30) ? g.entre(1, 3) : 0;
    for (int i = 0; i < hijos; ++i) {
        const double otro = familia ? g.conyugeFamilia(sueldoFamilia) : g.moneda(60) ? 0 : g.monto(9);
        d.conyugeMayor = std::max(d.conyugeMayor, otro);
        const int comun = g.entre(0, 1);
        sql(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (?, ?)"), {otro, comun});
        d(QStringLiteral("child (other income %1, common use %2)").arg(otro, 0, 'f', 0).arg(comun));
    }
    for (int codigo : {752, 867, 609, 607}) {
        if (!g.moneda(12)) continue;
        const double donacion = g.monto(11);
        ASSERT_TRUE(engine::declararDonacion(codigo, donacion));
        d(QStringLiteral("donation %1 = %2").arg(codigo).arg(donacion, 0, 'f', 0));
    }
}

// Every code with the amount the store shows for it.
QMap<QString, QString> codigos() {
    QMap<QString, QString> r;
    for (auto rs = gConexionF22.query(QStringLiteral("select Cod, valor from Tablacodigo")); !rs.eof();
         rs.moveNext())
        r.insert(rs.field(0).toString(), rs.field(1).toString());
    return r;
}

double cod(double c) { return ValorMonto(TraerCodigo(c)); }

}  // namespace generadas

class RetornosGenerados : public ::testing::Test {
protected:
    void SetUp() override {
        f.loadFreshParameters();
        if (HasFatalFailure()) return;
        // The taxpayer the upload file's header is read from: a person of type 7 without regime.
        Contribuyente c;
        c.NC_RUT = QStringLiteral("12345678-5");
        c.NC_ESTADO = 1;
        c.NC_NOMCORTO = QStringLiteral("PRUEBA");
        c.NC_NOMBRE = QStringLiteral("Juan");
        c.ID_TIPOCONTRIB = 7;
        c.ID_TIPOREGIM = 0;
        ASSERT_TRUE(c.Guardar());
        c.ID_TIPOCONTRIB = 7;
        ASSERT_TRUE(c.GuardarTipoContri(2022));
        gIdContribuyente = c.ID_CONTRIB;
        // Its activity, which the upload file's second block carries.
        const QString admin = f.env.root() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb");
        testsupport::execSql(admin, QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, "
                                                   "ACT_DESCRIPCION, ACT_ESTADO) VALUES ('741400', 2022, "
                                                   "'ASESORIAS', 1)"));
        testsupport::execSql(admin,
                             QStringLiteral("INSERT INTO ADM_ACTIVIDAD_CONTRIB (ID_CONTRIB, ID_ACTIV, "
                                            "ANIO) SELECT ?, MAX(ID_ACTIV), 2022 FROM ADM_ACTIVIDAD"),
                             {c.ID_CONTRIB});
        gModoRecalculo = 0;
        // The blank return every generated one starts from.
        golden_detail::sql(
            QStringLiteral("create temp table Blanco as select Cod, valor, tipo from Tablacodigo"), {});
    }
    void TearDown() override {
        golden_detail::aLaPartida();
        filing::setRecargaContribuyente({});
    }

    // The return back to blank: no rows, every code as a fresh file holds it, nothing declared.
    void enBlanco() {
        using golden_detail::sql;
        for (const char* t : generadas::kTablas)
            sql(QStringLiteral("delete from %1").arg(QLatin1String(t)), {});
        sql(QStringLiteral(
                "update Tablacodigo set valor = (select b.valor from Blanco b where b.Cod = "
                "Tablacodigo.Cod), tipo = (select b.tipo from Blanco b where b.Cod = Tablacodigo.Cod)"),
            {});
        sql(QStringLiteral("update DetalleCod set Valor = '0'"), {});
        store::vaciarCacheCodigos();
        store::vaciarCacheDetalles();
        golden_detail::aLaPartida();
    }

    testsupport::F22Fixture f;
};

// The returns are drawn in one sequence, and each slice passes, checks and files one run of it, the
// first half or the second: a return takes two passes and the filing checks, and on a server the whole
// sequence in one process takes about a minute. What the generator must reach in the whole sequence,
// each half reaches half of.
constexpr int kTajadasGeneradas = 2;
constexpr int kGeneradas = 300;
struct RetornosGeneradosPorTajada : RetornosGenerados, ::testing::WithParamInterface<int> {};

TEST_P(RetornosGeneradosPorTajada, EveryGeneratedPersonReturnIsRightAndCanBeFiled) {
    using namespace generadas;
    const int64_t uta = int64_t(gValorUta);
    ASSERT_GT(uta, 0);
    const int64_t veinteUtm = int64_t(20 * store::utmMensual(12));
    const std::optional<double> uf = ufAnioComercial(12);
    ASSERT_TRUE(uf);
    Generador g(20220401, uta, veinteUtm, int64_t(792 * *uf));
    f.services.answerAllMessages(platform::vbOK);
    int conImpuesto = 0, conHijos = 0, capitalesGravados = 0, capitalesExentos = 0, familiasEnElTope = 0;
    const int desde = kGeneradas * GetParam() / kTajadasGeneradas;
    const int hasta = kGeneradas * (GetParam() + 1) / kTajadasGeneradas;
    for (int n = 0; n < hasta; ++n) {
        enBlanco();
        Descripcion d;
        generar(g, d);
        ASSERT_FALSE(HasFatalFailure());
        if (n < desde) continue;
        SCOPED_TRACE(testing::Message() << "return " << n << ": " << d.texto());
        f.services.clearRecord();

        ASSERT_TRUE(RecalculoF22(true, false)) << f.services.messageTexts().join(" | ").toStdString();
        const QMap<QString, QString> primera = codigos();
        ASSERT_TRUE(RecalculoF22(true, false));
        const QMap<QString, QString> segunda = codigos();
        for (auto it = primera.cbegin(); it != primera.cend(); ++it)
            EXPECT_EQ(segunda.value(it.key()).toStdString(), it.value().toStdString())
                << "code " << it.key().toStdString() << " moved in the second pass";

        // The base of the scale is code 170; a return of wages or exempt capital income alone leaves out
        // its exempt income and the increments (152 + 749 - 169).
        double rentas = 0;
        for (double c : {104, 105, 106, 108, 110, 155, 166, 955, 959, 1029, 1030, 1032, 1104})
            rentas += cod(c);
        int64_t base = int64_t(cod(170));
        if (rentas == 0 && (cod(161) > 0 || cod(152) > 0)) base -= int64_t(cod(152) + cod(749) - cod(169));
        EXPECT_EQ(int64_t(cod(157)), impuestoEscala(base, uta)) << "base " << base;
        conImpuesto += cod(157) > 0 ? 1 : 0;
        conHijos += cod(895) > 0 ? 1 : 0;

        // Interest and dividends are taxed (105, 155) or exempt (152), each peso once.
        EXPECT_EQ(int64_t(cod(105) + cod(152) + cod(155)), int64_t(d.intereses + d.dividendos))
            << "105 " << cod(105) << ", 152 " << cod(152) << ", 155 " << cod(155);
        const bool ambos = d.intereses > 0 && d.dividendos > 0 && cod(110) == 0;
        // Interest within 20 UTM beside dividends: together over the limit, or together within it.
        if (ambos && d.intereses <= veinteUtm) capitalesGravados += cod(155) > 0 ? 1 : 0;
        if (ambos) capitalesExentos += cod(152) > 0 && cod(155) == 0 ? 1 : 0;
        // A family crossing the children's limit only with the wages: no credit, though the spouse
        // alone is within it.
        if (d.familia && d.conyugeMayor <= g.tope792Uf() && cod(161) + d.conyugeMayor > g.tope792Uf() &&
            cod(157) > 0)
            ++familiasEnElTope;

        f.services.clearRecord();
        EXPECT_TRUE(filing::ValidaCadenaEnvio()) << f.services.messageTexts().join(" | ").toStdString();

        filing::LimpiaRegistrosUpload();
        try {
            filing::CargaRegistrosBloque1();
            filing::CargaRegistrosBloque2();
        } catch (const filing::ErrorGeneracion& e) {
            ADD_FAILURE() << "the upload file cannot be written: " << e.what();
            continue;
        }
        for (const QString& r : filing::gRegistrosUpload) {
            if (r.trimmed().isEmpty()) continue;
            const int codigo = r.left(4).toInt();
            // The identification records carry texts, not amounts.
            if (codigo == 3 || codigo == 14 || codigo == 650 || codigo == 903) continue;
            const QChar signo = r.at(4);
            double valor = r.mid(5).toDouble();
            if (signo == u'-') valor = -valor;
            EXPECT_EQ(valor, cod(codigo)) << "record " << r.toStdString() << " of code " << codigo << " ("
                                          << TraerCodigo(codigo).toStdString() << " stored)";
        }
    }
    // The generator reaches what the properties are about: in the whole sequence more than a hundred
    // returns with tax, ten with children, five and three with capital income taxed and exempt together,
    // three families at the children's limit.
    EXPECT_GT(conImpuesto * kTajadasGeneradas, 100);
    EXPECT_GT(conHijos * kTajadasGeneradas, 10);
    EXPECT_GT(capitalesGravados * kTajadasGeneradas, 5);
    EXPECT_GT(capitalesExentos * kTajadasGeneradas, 3);
    EXPECT_GT(familiasEnElTope * kTajadasGeneradas, 3);
}

INSTANTIATE_TEST_SUITE_P(Tajadas, RetornosGeneradosPorTajada, ::testing::Range(0, kTajadasGeneradas));

// Art. 57 measures the capital income of art. 20 N°2 together: interest within 20 UTM (1.083.420) beside
// a dividend that takes the whole over it is taxed with it, once (line 7, not also line 9); interest over
// the limit is taxed, and interest and a dividend within it together are both exempt.
TEST_F(RetornosGenerados, InterestBesideDividendsIsCountedOnce) {
    using namespace generadas;
    ASSERT_EQ(20 * store::utmMensual(12), 1083420);
    f.services.answerAllMessages(platform::vbOK);
    struct Caso {
        const char* nombre;
        double interes, dividendo;
        double c105, c152, c155, c170;
        double c157;  // -1: the scale's tax of 170
    };
    const int64_t uta = int64_t(gValorUta);
    const Caso casos[] = {
        {"interest within 20 UTM, the whole over it", 500000, 10000000, 10000000, 0, 500000, 10500000, 68972},
        {"interest over 20 UTM", 2000000, 10000000, 10000000, 0, 2000000, 12000000, -1},
        // The exempt income enters the base only for its rate: with no other income, no tax.
        {"both within 20 UTM together", 500000, 500000, 0, 1000000, 0, 1000000, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        enBlanco();
        sql(QStringLiteral("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', ?, 0)"), {c.interes});
        golden_detail::dividendo(c.dividendo);
        for (int pasada = 1; pasada <= 2; ++pasada) {
            SCOPED_TRACE(pasada);
            ASSERT_TRUE(RecalculoF22(true, false));
            EXPECT_EQ(cod(105), c.c105);
            EXPECT_EQ(cod(152), c.c152);
            EXPECT_EQ(cod(155), c.c155);
            EXPECT_EQ(cod(170), c.c170);
            EXPECT_EQ(cod(158), c.c170);
            EXPECT_EQ(int64_t(cod(157)), c.c157 >= 0 ? int64_t(c.c157) : impuestoEscala(int64_t(c.c170), uta));
        }
    }
}
