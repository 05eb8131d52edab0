// The read-only list by institution: each view's rows, readjustment, whole pesos and total; the kind
// switch of the deposits view; the dividends view that finds nothing; an item no longer listed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "BienesRaicesFixture.h"
#include "common/Conv32.h"
#include "common/SumasReajustadas.h"
#include "engine/AccesoMotor.h"
#include "engine/RebajasAPV.h"
#include "platform/basic/Basic.h"
#include "support/EscriturasTrasPasada.h"
#include "support/FormDriver.h"
#include "worksheets/real_estate/Dbx128.h"

namespace summary_by_institution_test {

using namespace real_estate_test;
using worksheets::Dbx128;

class Resumen : public BienesRaices {
protected:
    void SetUp() override {
        BienesRaices::SetUp();
        factores = gFactorActualizacion;
        for (int k = 1; k <= 12; ++k) gFactorActualizacion[size_t(k)] = 1 + (12 - k) / 100.0;
        gLineaActual = 19;
        gCodigoActual = 750;
    }
    void TearDown() override {
        gFactorActualizacion = factores;
        gVarianteHoja.clear();
        gMesElegido = 1;
        BienesRaices::TearDown();
    }
    void interes(const char* item, const char* certificado, double enero, double diciembre) const {
        sql(QStringLiteral("INSERT INTO EDA37 (NUMITEM, NUMCERTI, LINEA, DETALLE, MES01, MES12) VALUES (?, ?, 37, 1, "
                           "?, ?)"),
            {QString::fromLatin1(item), QString::fromLatin1(certificado), enero, diciembre});
    }
    void ahorro(const char* tivalmes, const char* item, double m1, double m2) const {
        sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, MES01, MES02) VALUES (?, ?, 'A1', ?, ?)"),
            {QString::fromLatin1(tivalmes), QString::fromLatin1(item), m1, m2});
    }
    static QStringList filas(const Dbx128& h) {
        QStringList l;
        for (int r = 1; r < h.GrPartic->Rows(); ++r) {
            QStringList c;
            for (int k = 0; k < 4; ++k) c << h.GrPartic->TextMatrix(r, k);
            l << c.join(u'|');
        }
        return l;
    }
    decltype(gFactorActualizacion) factores{};
};

TEST_F(Resumen, InterestReadjustedByItsMonthAndZeroInstitutionsLeftOut) {
    gVarianteHoja = QStringLiteral("750");
    gMesElegido = 7;
    institucion("C750", "001", "Banco Uno", "11111111-1");
    institucion("C750", "002", "Banco Dos", "22222222-2");
    institucion("C750", "003", "Banco Tres", "33333333-3");
    interes("001", "C1", 100, 0);
    interes("002", "C2", 0, 0);
    interes("003", "C3", 0, 100);
    interes("009", "C9", 0, 50);
    Dbx128 h;
    h.Load();
    EXPECT_EQ(h.windowTitle(), "Intereses Pagados");
    EXPECT_EQ(gMesElegido, 1);
    EXPECT_EQ(h.GrPartic->TextMatrix(0, 3), "Intereses Act.     ");
    const QStringList l = filas(h);
    ASSERT_EQ(l.size(), 4) << l.join(u';').toStdString();
    EXPECT_EQ(l[0], "Banco Uno|11.111.111-1|C1|111");
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Banco Tres|"))) << "two rows of three institutions";
    EXPECT_TRUE(l[1].endsWith(QStringLiteral("|C3|100"))) << "December's factor";
    EXPECT_EQ(l[2], "||C9|50") << "an item not listed: no name or RUT";
    EXPECT_EQ(l[3], "|||") << "the empty last row";
    EXPECT_EQ(h.TotalLbl()->Caption(), "261 ");
    testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx128")));
}

TEST_F(Resumen, SavingsViewsShowWholePesos) {
    struct Case {
        const char* vista;
        const char* tivalmes;
        const char* monto;
        const char* total;
        bool tipo;
    };
    const Case cases[] = {
        // Whole pesos in every view: the deposits too, although their worksheets show two decimals.
        {"110", "APVOLU", "4", "4 ", false},
        {"SLSC", "RETAPV", "4", "4 ", true},
        {"17SC", "REAPCV", "4", "4 ", true},
        {"otra", "REAPCV", "4", "4 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vista);
        sql(QStringLiteral("DELETE FROM EDA00"));
        ahorro(c.tivalmes, "001", 1.5, 2.25);
        gVarianteHoja = QString::fromLatin1(c.vista);
        Dbx128 h;
        h.Load();
        const QStringList l = filas(h);
        ASSERT_EQ(l.size(), 2);
        EXPECT_TRUE(l[0].endsWith(u'|' + QString::fromLatin1(c.monto))) << l[0].toStdString();
        EXPECT_EQ(h.TotalLbl()->Caption(), QString::fromLatin1(c.total));
        EXPECT_EQ(h.cmbTipo->isVisibleTo(&h), c.tipo);
        EXPECT_FALSE(h.cmbMes->isVisibleTo(&h));
    }
}

// Many certificates (amounts negative, Null or a text; rows that add nothing left out): every row in
// the stored order with its readjusted amount, and the total of the rows shown, as a walk over the rows
// gives them; the kind switch then lists the other kind's rows alone.
TEST_F(Resumen, ManyRowsAreListedInOrderWithTheirTotal) {
    gVarianteHoja = QStringLiteral("750");
    institucion("C750", "001", "Banco Uno", "11111111-1");
    QStringList valores;
    std::vector<std::pair<QString, double>> esperadas;
    std::vector<bool> listadas;  // the row's item is the listed institution
    double total = 0;
    for (int i = 0; i < 700; ++i) {
        const QVariant enero = i % 9 == 0 ? QVariant() : QVariant(double((i * 7) % 500 - 100) + 0.5);
        const QVariant marzo = i % 13 == 0 ? QVariant(QStringLiteral("abc")) : QVariant(i % 5 == 0 ? 0.0 : 2.0 * i);
        const auto literal = [](const QVariant& v) {
            return v.isNull() ? QStringLiteral("NULL")
                   : v.typeId() == QMetaType::QString ? u'\'' + v.toString() + u'\''
                                                     : QString::number(v.toDouble());
        };
        valores << QStringLiteral("('%1', 'C%2', 37, 1, %3, %4)")
                       .arg(i % 3 == 0 ? "001" : "002")
                       .arg(i)
                       .arg(literal(enero), literal(marzo));
        const auto numero = [](const QVariant& v) { return v.typeId() == QMetaType::Double ? std::fabs(v.toDouble()) : 0.0; };
        const double monto = ActualizarValor(platform::basic::amountReadBack(numero(enero)), 0) +
                             ActualizarValor(platform::basic::amountReadBack(numero(marzo)), 2);
        if (monto <= 0) continue;
        esperadas.emplace_back(QStringLiteral("C%1").arg(i), monto);
        listadas.push_back(i % 3 == 0);
        total += monto;
    }
    sql(QStringLiteral("INSERT INTO EDA37 (NUMITEM, NUMCERTI, LINEA, DETALLE, MES01, MES03) VALUES ") +
        valores.join(u','));
    Dbx128 h;
    h.Load();
    ASSERT_EQ(h.GrPartic->Rows(), int(esperadas.size()) + 2);
    EXPECT_EQ(worksheets::montoDe(*h.TotalLbl()), total);
    for (int r = int(esperadas.size()); r >= 1; r -= 97) {
        SCOPED_TRACE(r);
        EXPECT_EQ(h.GrPartic->TextMatrix(r, 2), esperadas[size_t(r - 1)].first);
        EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(r, 3)), esperadas[size_t(r - 1)].second);
        const bool listada = listadas[size_t(r - 1)];
        EXPECT_EQ(h.GrPartic->TextMatrix(r, 0), listada ? QStringLiteral("Banco Uno") : QString());
        EXPECT_EQ(h.GrPartic->TextMatrix(r, 1), listada ? QStringLiteral("11.111.111-1") : QString());
    }
    EXPECT_EQ(h.GrPartic->TextMatrix(int(esperadas.size()) + 1, 2), QString()) << "the empty last row";
    const QStringList l = filas(h);
    double suma = 0;
    for (const QString& f : l) suma += ValorMonto(f.section(u'|', 3));
    EXPECT_EQ(suma, total) << "the total is that of the rows shown";

    // The savings view on many rows of two kinds: the kind switch lists the other kind alone.
    gVarianteHoja = QStringLiteral("17SC");
    QStringList ahorros;
    for (int i = 0; i < 400; ++i)
        ahorros << QStringLiteral("('%1', '%2', 'A%3', %4)").arg(i % 2 ? "REAPCV" : "APCVOL").arg(i % 7).arg(i).arg(i + 1);
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, MES01) VALUES ") + ahorros.join(u','));
    Dbx128 a;
    a.Load();
    ASSERT_EQ(a.GrPartic->Rows(), 202);
    EXPECT_EQ(a.TotalLbl()->Caption(), "40.200 ") << "2 + 4 + ... + 400";
    a.cmbTipo->setListIndex(1);
    a.cmbTipo_Click();
    ASSERT_EQ(a.GrPartic->Rows(), 202);
    EXPECT_EQ(a.TotalLbl()->Caption(), "40.000 ") << "1 + 3 + ... + 399";
    EXPECT_EQ(a.GrPartic->TextMatrix(200, 2), "A398");
    EXPECT_EQ(a.GrPartic->TextMatrix(150, 2), "A298");
}

// The deposits of many certificates (months Null, negative, with cents; rows that add nothing left out;
// a month that holds a text, read as its value reads): every row in the stored order with its months
// added as a walk over the rows adds them, and the total; opened again the list is the same until a row
// is written, then it follows it.
TEST_F(Resumen, ManyDepositsAddTheirMonthsAsEveryRowWalkedInOrder) {
    gVarianteHoja = QStringLiteral("17SC");
    const auto mes = [](int i, int m) -> QVariant {
        if (i % 50 == 0 || (i + m) % 7 == 0) return i % 100 == 0 ? QVariant(0.0) : QVariant();
        const double v = ((i * 31 + m * 17) % 1000) / 10.0 + 0.05 * (m % 3);
        return (i * m) % 5 == 0 ? -v : v;
    };
    for (const bool texto : {false, true}) {
        SCOPED_TRACE(texto ? "a month holds a text" : "numbers");
        sql(QStringLiteral("DELETE FROM EDA00"));
        const QStringList meses = columnasMes(QStringLiteral("MES"));
        QStringList valores;
        std::vector<std::pair<QString, double>> esperadas;
        double total = 0;
        for (int i = 0; i < 800; ++i) {
            // One row in eight of the other kind, never listed here.
            const bool otra = i % 8 == 7;
            QStringList campos;
            double monto = 0;
            for (int m = 1; m <= 12; ++m) {
                const QVariant v = texto && i == 333 && m == 5 ? QVariant(QStringLiteral("abc")) : mes(i, m);
                campos << (v.isNull() ? QStringLiteral("NULL")
                           : v.typeId() == QMetaType::QString ? u'\'' + v.toString() + u'\''
                                                             : QString::number(v.toDouble(), 'g', 17));
                monto += std::fabs(v.typeId() == QMetaType::Double ? v.toDouble() : 0.0);
            }
            valores << QStringLiteral("('%1', '%2', 'A%3', %4)")
                           .arg(otra ? "APCVOL" : "REAPCV")
                           .arg(i % 4)
                           .arg(i)
                           .arg(campos.join(u','));
            if (otra || monto <= 0) continue;
            esperadas.emplace_back(QStringLiteral("A%1").arg(i), monto);
            total += monto;
        }
        sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, %1) VALUES ").arg(meses.join(u',')) +
            valores.join(u','));
        const auto revisar = [&](const char* paso) {
            SCOPED_TRACE(paso);
            Dbx128 h;
            h.Load();
            ASSERT_EQ(h.GrPartic->Rows(), int(esperadas.size()) + 2);
            EXPECT_EQ(h.TotalLbl()->Caption(), worksheets::textoMontoEtiqueta(total));
            for (int r = int(esperadas.size()); r >= 1; r -= 37) {
                SCOPED_TRACE(r);
                EXPECT_EQ(h.GrPartic->TextMatrix(r, 2), esperadas[size_t(r - 1)].first);
                EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(r, 3)),
                          platform::basic::amountReadBack(esperadas[size_t(r - 1)].second));
            }
        };
        revisar("opened");
        revisar("opened again");
        ahorro("REAPCV", "001", -1000, 0.25);
        esperadas.emplace_back(QStringLiteral("A1"), 1000.25);
        total += 1000.25;
        revisar("a row written");
    }
}

// Opened after the pass, the deposits view lists what the pass's walk of the kind's months kept, reading
// no month: the same rows (the deposit-date row too, a text in it read as its value reads), in the same
// order, with the same total as its own read. Not after a write by this program or another since the
// pass, nor when the pass stopped at a month that is no amount (then it read nothing the window takes).
TEST_F(Resumen, AfterThePassTheDepositsListIsTheOneItsWalkKept) {
    gVarianteHoja = QStringLiteral("17SC");
    struct Apertura {
        QStringList figuras;
        bool leyoMeses = false;
    };
    const auto abrir = [] {
        Apertura a;
        gConexionF22.setStatementObserver([&a](const platform::db::StatementRun& r) {
            a.leyoMeses = a.leyoMeses || r.text.contains(QLatin1String("EDA00"));
        });
        Dbx128 h;
        h.Load();
        gConexionF22.setStatementObserver({});
        a.figuras = filas(h);
        a.figuras << h.TotalLbl()->Caption();
        return a;
    };
    const QString cambio = QStringLiteral("UPDATE EDA00 SET MES03 = 7 WHERE NUMCERTI = 'A5'");
    const struct {
        const char* nombre;
        const char* fila;  // what the rows hold besides the base ones
        bool tomadas;
    } casos[] = {
        {"amounts whole, with cents, negative and Null", nullptr, true},
        {"a deposit-date row with a date and a text",
         "INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, MES01, MES02) VALUES ('REAPCV', '-01', 'F', 20210315, '12x')",
         true},
        {"a month that is no amount", "UPDATE EDA00 SET MES05 = 'abc' WHERE NUMCERTI = 'A7'", false},
    };
    const auto escrituras = testsupport::escriturasTrasPasada(cambio, [this](const QString& s) { sql(s); });
    for (const auto& c : casos)
        for (const auto& e : escrituras) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + e.nombre);
            sql(QStringLiteral("DELETE FROM EDA00"));
            QStringList valores;
            for (int i = 0; i < 300; ++i) {
                const QString m1 = i % 11 == 0 ? QStringLiteral("NULL") : QString::number(i % 4 == 0 ? -i : i);
                const QString m2 = i % 6 == 0 ? QStringLiteral("0") : QString::number(i * 10 + (i % 5 ? 0.0 : 0.25));
                valores << QStringLiteral("('%1', '%2', 'A%3', %4, %5)")
                               .arg(i % 9 == 8 ? "APCVOL" : "REAPCV")
                               .arg(i % 5)
                               .arg(i)
                               .arg(m1, m2);
            }
            sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, MES01, MES02) VALUES ") +
                valores.join(u','));
            if (c.fila) sql(QString::fromLatin1(c.fila));
            if (c.tomadas)
                ASSERT_NO_THROW(CalculaRebajaDepositosAPV(false));
            else
                EXPECT_THROW(CalculaRebajaDepositosAPV(false), engine::ErrorMotor);
            e.escribir();
            const Apertura a = abrir();
            EXPECT_EQ(a.leyoMeses, !(c.tomadas && e.nombre == escrituras[0].nombre));
            store::setCachesActivas(false);
            const Apertura leida = abrir();
            store::setCachesActivas(true);
            EXPECT_GT(leida.figuras.size(), 200);
            EXPECT_EQ(a.figuras.join(u'\n').toStdString(), leida.figuras.join(u'\n').toStdString());
        }
}

TEST_F(Resumen, TheDepositsKindSwitchEmptiesTheList) {
    gVarianteHoja = QStringLiteral("17SC");
    gMesElegido = 5;
    ahorro("REAPCV", "001", 10, 0);
    ahorro("APCVOL", "002", 0, 0);
    Dbx128 h;
    h.Load();
    EXPECT_EQ(gMesElegido, 5) << "kept in this view";
    EXPECT_EQ(filas(h).size(), 2);
    EXPECT_EQ(h.GrPartic->TextMatrix(0, 0), "               Empresa");
    h.cmbTipo->setListIndex(1);
    h.cmbTipo_Click();
    EXPECT_EQ(h.GrPartic->TextMatrix(0, 0), "               Institución");
    EXPECT_EQ(filas(h), QStringList{"|||"});
}

// The user's choice in either list reaches the window: the kind renames the column and lists its
// own rows; the month of the dividends view is the month kept.
TEST_F(Resumen, TheUsersChoiceInTheListsReachesTheWindow) {
    gVarianteHoja = QStringLiteral("17SC");
    ahorro("REAPCV", "001", 10, 0);
    Dbx128 h;
    h.Load();
    testsupport::FormDriver d(h);
    d.select(*h.cmbTipo, 1);
    EXPECT_EQ(h.GrPartic->TextMatrix(0, 0), "               Institución");
    EXPECT_EQ(filas(h), QStringList{"|||"});
    d.select(*h.cmbTipo, 0);
    EXPECT_EQ(h.GrPartic->TextMatrix(0, 0), "               Empresa");
    EXPECT_EQ(filas(h).size(), 2);

    gVarianteHoja = QStringLiteral("740");
    Dbx128 dividendos;
    dividendos.Load();
    testsupport::FormDriver dd(dividendos);
    dd.select(*dividendos.cmbMes, 4);
    EXPECT_EQ(gMesElegido, 5);
    EXPECT_EQ(dividendos.etiqueta("Mes")->Caption(), NombreMes(5));
}

TEST_F(Resumen, TheDividendsViewIsEmpty) {
    gVarianteHoja = QStringLiteral("740");
    interes("001", "C1", 100, 0);
    Dbx128 h;
    h.Load();
    EXPECT_EQ(h.windowTitle(), "Dividendos Hipotecarios por Mes");
    EXPECT_TRUE(h.cmbMes->isVisibleTo(&h));
    EXPECT_EQ(filas(h), QStringList{"|||"});
    EXPECT_EQ(h.TotalLbl()->Caption(), "0 ");
}

}  // namespace summary_by_institution_test
