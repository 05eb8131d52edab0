// Line 8's summary and its 20-UTM and mutual-fund worksheets: the exempt total, what "Aceptar"
// stores, the close box, and from page 1 into the worksheets and back.
#include "worksheets/capital_income/Dbx203.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "CapitalesFixture.h"
#include "engine/TotalesCapMobi.h"
#include "store/Global.h"
#include "support/EscriturasTrasPasada.h"
#include "support/ServidorPostgres.h"
#include "worksheets/capital_income/Dbx204New.h"
#include "worksheets/capital_income/Dbx205.h"
#include "worksheets/capital_income/Dbx206.h"
#include "worksheets/capital_income/Dbx212.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/capital_income/Veredictos.h"

namespace dbx203_test {

using namespace capital_income_test;
using namespace worksheets;

constexpr double kUtm = 1000;

class Linea8 : public Capitales {
public:
    using Capitales::sql;

protected:
    void SetUp() override {
        Capitales::SetUp();
        store::utmMensual(12) = kUtm;
        gLineaActual = 8;
        gCodigoActual = 155;
        svc.answerAllMessages(platform::vbOK);
    }
    void hojaVeinteUtm();
    void sumasTrasPasada();
};

TEST_F(Linea8, AceptarStoresTheSummary) {
    struct Case {
        const char* name;
        std::function<void(Linea8&)> preparar;
        const char* campo043;
        const char* campo056;
        const char* campo052;
    };
    const Case cases[] = {
        {"all taxable", [](Linea8&) { guardar(161, 0); detalle("campo034", 4, QStringLiteral("25000")); detalle("campo044", 4, QStringLiteral("25000")); detalle("campo040", 4, QStringLiteral("25000")); },
         "0", "0", "25000"},
        {"20-UTM income at 20 U is exempt",
         [](Linea8&) { detalle("campo034", 4, QStringLiteral("20000")); detalle("campo044", 4, QStringLiteral("20000")); detalle("campo040", 4, QStringLiteral("20000")); },
         "20000", "0", "20000"},
        {"20-UTM income at 20 U + 1 is taxable",
         [](Linea8&) { detalle("campo034", 4, QStringLiteral("20001")); detalle("campo044", 4, QStringLiteral("20001")); detalle("campo040", 4, QStringLiteral("20001")); },
         "0", "0", "20001"},
        {"campo020 over campo021",
         [](Linea8&) { guardar(161, 0); detalle("campo020", 4, QStringLiteral("900")); detalle("campo021", 4, QStringLiteral("100")); },
         "0", "800", "0"},
        {"campo020 below campo021",
         [](Linea8&) { guardar(161, 0); detalle("campo020", 4, QStringLiteral("100")); detalle("campo021", 4, QStringLiteral("900")); },
         "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* k : {"campo034", "campo044", "campo040", "campo020", "campo021", "campo043"}) detalle(k, 4, QStringLiteral("0"));
        guardar(161, 100);
        c.preparar(*this);
        Dbx203 h;
        h.Show();
        EXPECT_EQ(h.Caption(), "Renta Cap. Mobiliarios");
        // What it records; the recalculation that follows works campo043 out again.
        EXPECT_EQ(h.totalExento(), QString::fromLatin1(c.campo043).toDouble());
        clic(h.boton(QStringLiteral("Aceptar")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(detalle("campo056", 4), c.campo056);
        EXPECT_EQ(detalle("campo052", 4), c.campo052);
        EXPECT_EQ(detalle("campo054", 4), "0");
        EXPECT_EQ(detalle("campo058", 4), "0");
    }
}

TEST_F(Linea8, CloseBoxStoresNothingAndCode68DisablesText9) {
    gMarcaCodigo68 = true;
    detalle("Field25", 4, QStringLiteral("1234"));
    {
        Dbx203 h;
        h.Show();
        EXPECT_FALSE(h.Text9->isEnabled());
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx203"))));
        const QStringList antes = almacenado();
        h.close();
        EXPECT_EQ(almacenado(), antes);
    }
    gMarcaCodigo68 = false;
}

// The same on the installation's server, whose store reads the worksheet's sums by the same statement.
class Linea8EnServidor : public testsupport::InstalacionEnServidor, public Linea8 {
protected:
    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        Linea8::SetUp();
        ASSERT_TRUE(gConexionF22.isServer());
    }
};

// The worksheet opened on certificates of every kind: its sums, net result and what "Aceptar" stores.
void Linea8::hojaVeinteUtm() {
    sql(QStringLiteral("INSERT INTO EDA26 (NUMITEM, NETPOSIT, NETNEGAT, T_CAPMOB) VALUES "
                       "('001', -1000, 0, 1), ('002', 0, 300, 1), ('003', 50, 0, 2), ('004', 0, 5000, 0), "
                       "('005', 7, 0, NULL)"));
    Dbx204New h;
    h.Show();
    EXPECT_EQ(h.Caption(), "CAPITALES MOBILIARIOS (20UTM)");
    EXPECT_EQ(h.Text1[0]->Text(), "1.000") << "absolute";
    EXPECT_EQ(h.Text1[1]->Text(), "300");
    EXPECT_EQ(h.Text1[2]->Text(), "57") << "kinds 2, 0 and empty are other";
    EXPECT_EQ(h.Text1[3]->Text(), "5.000");
    EXPECT_EQ(h.LblRentaNetasMob->Caption(), "(4.243)");
    EXPECT_EQ(h.LblExenArt57->Caption(), "20.000");
    EXPECT_EQ(h.LblUTM->Caption(), "1.000") << "the amount format, like every figure of the window";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx204New"))));
    clic(h.boton(QStringLiteral("Aceptar")));
    EXPECT_EQ(detalle("campo034", 4), "1057");
    EXPECT_EQ(detalle("campo044", 4), "1057");
    EXPECT_EQ(detalle("campo035", 4), "5300");
    EXPECT_EQ(detalle("campo040", 4), "-4243");
    EXPECT_EQ(detalle("sumaAfecto", 4), "-4243");
}

TEST_F(Linea8, TwentyUtmWorksheet) { hojaVeinteUtm(); }

// The certificates' sums that cannot be read are said once, and "Aceptar" stores nothing rather than
// zeros in their place.
TEST_F(Linea8, TwentyUtmSumsThatCannotBeReadAreSaidAndNotStored) {
    detalle("campo034", 4, QStringLiteral("1057"));
    detalle("campo040", 4, QStringLiteral("-4243"));
    sql(QStringLiteral("DROP TABLE EDA26"));
    svc.clearRecord();
    Dbx204New h;
    h.Show();
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
    clic(h.boton(QStringLiteral("Aceptar")));
    EXPECT_EQ(svc.messages().size(), 1u) << "said once";
    EXPECT_EQ(detalle("campo034", 4), "1057") << "the stored sum kept";
    EXPECT_EQ(detalle("campo040", 4), "-4243");
}
TEST_F(Linea8EnServidor, TwentyUtmWorksheet) { hojaVeinteUtm(); }

// The certificates' sums, kind by kind: a time deposit is kind 1 however it was stored (a whole number,
// a real, a text the column read as a number); any other kind, none or a text is another capital. Each
// amount counts as its absolute value (Null or a text that is no number as 0, even one that begins
// with digits) and each sum is shown as a whole number.
TEST_F(Linea8, TwentyUtmSumsByKind) {
    sql(QStringLiteral("INSERT INTO EDA26 (NUMITEM, NETPOSIT, NETNEGAT, T_CAPMOB) VALUES "
                       "('001', 10.5, NULL, 1), ('002', -20.25, 3, 1.0), ('003', 'abc', 4, '1'), "
                       "('004', 100, 0.75, 1.5), ('005', 200, -1000, NULL), ('006', 0.25, 0.25, 'uno'), "
                       "('007', '7 pesos', '-5x', 1)"));
    Dbx204New h;
    h.Show();
    QStringList sumas;
    for (auto* t : h.Text1) sumas << t->Text();
    EXPECT_EQ(sumas.join(u' ').toStdString(), "31 7 300 1.001");
    EXPECT_EQ(h.lblTotPositivo->Caption().toStdString(), "331");
    EXPECT_EQ(h.lblTotNegativo->Caption().toStdString(), "1.008");
}

// Many certificates: each sum is the one a walk over every row gives (kinds stored as numbers, texts
// or none; Null, negative and non-numeric amounts), and it follows the rows when they are written while
// the window is open and when it is opened again.
TEST_F(Linea8, TwentyUtmSumsOfManyRowsFollowTheRows) {
    // Kinds as SQL literals, the deposits among them marked.
    const std::pair<const char*, bool> kinds[] = {{"1", true},         {"2", false},  {"NULL", false},
                                                  {"' 1' || char(9)", true}, {"1.0", true}, {"'uno'", false},
                                                  {"0", false}};
    std::array<double, 4> esperadas{};
    // An amount as a literal and what it adds: Null and a text count 0, a negative its absolute value.
    const auto monto = [](int i, int salto) -> std::pair<QString, double> {
        if (i % 13 == salto) return {QStringLiteral("NULL"), 0.0};
        if (i % 17 == salto) return {QStringLiteral("'abc'"), 0.0};
        const double v = double((i * 37 + salto * 11) % 2001 - 1000);
        return {QString::number(v), std::fabs(v)};
    };
    const auto insertar = [&](int desde, int hasta) {
        QStringList filas;
        for (int i = desde; i < hasta; ++i) {
            const auto& [kind, deposito] = kinds[i % 7];
            const auto [pos, p] = monto(i, 0);
            const auto [neg, n] = monto(i, 5);
            filas << QStringLiteral("('%1', %2, %3, %4)").arg(i).arg(pos, neg, QString::fromLatin1(kind));
            esperadas[deposito ? 0 : 2] += p;
            esperadas[deposito ? 1 : 3] += n;
        }
        sql(QStringLiteral("INSERT INTO EDA26 (NUMITEM, NETPOSIT, NETNEGAT, T_CAPMOB) VALUES ") + filas.join(u','));
    };
    const auto sumas = [](const Dbx204New& h) {
        std::array<double, 4> s{};
        for (size_t i = 0; i < 4; ++i) s[i] = QString(h.Text1[i]->Text()).remove(u'.').toDouble();
        return s;
    };
    insertar(0, 700);
    {
        Dbx204New h;
        h.Show();
        EXPECT_EQ(sumas(h), esperadas);
        insertar(700, 710);
        h.Calc();
        EXPECT_EQ(sumas(h), esperadas) << "the rows written while it is open";
    }
    esperadas = {};
    sql(QStringLiteral("DELETE FROM EDA26"));
    insertar(0, 350);
    Dbx204New h;
    h.Show();
    EXPECT_EQ(sumas(h), esperadas) << "opened again on other rows";
}

// Opened after the pass, the worksheet shows the certificates' sums as the rows stand: those the pass's
// walk of EDA26 kept, reading no row, while nobody wrote the table; read anew after a write by this
// program or another. Null, negative, fractional amounts and numbers written as text count as a read
// counts them.
void Linea8::sumasTrasPasada() {
    struct Apertura {
        QString sumas;
        bool leyoFilas = false;
    };
    const auto abrir = [] {
        Apertura a;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            a.leyoFilas = a.leyoFilas || r.text.contains(QLatin1String("FROM EDA26"));
        });
        Dbx204New h;
        h.Show();
        gConexionF22.setStatementObserver({});
        QStringList sumas;
        for (auto* t : h.Text1) sumas << t->Text();
        a.sumas = sumas.join(u' ');
        return a;
    };
    const QString nueva =
        QStringLiteral("INSERT INTO EDA26 (NUMITEM, NETPOSIT, NETNEGAT, T_CAPMOB) VALUES ('005', -2.5, '1', 1)");
    for (const auto& c : testsupport::escriturasTrasPasada(db(), nueva)) {
        SCOPED_TRACE(c.nombre);
        sql(QStringLiteral("DELETE FROM EDA26"));
        sql(QStringLiteral("INSERT INTO EDA26 (NUMITEM, NETPOSIT, NETNEGAT, T_CAPMOB) VALUES "
                           "('001', 10.5, NULL, 1), ('002', -20.25, 3, '1'), ('003', '8', 4, 2), "
                           "('004', 100, -0.75, NULL)"));
        ASSERT_NO_THROW(engine::capitalesArt57());
        c.escribir();
        const Apertura a = abrir();
        EXPECT_EQ(a.sumas.toStdString(), c.escribe ? "33 4 108 5" : "31 3 108 5");
        EXPECT_EQ(a.leyoFilas, c.escribe);
        store::setCachesActivas(false);
        const Apertura leida = abrir();
        store::setCachesActivas(true);
        EXPECT_EQ(leida.sumas, a.sumas);
    }
}

TEST_F(Linea8, AfterThePassTheTwentyUtmSumsAreThoseOfTheRowsAsTheyStand) { sumasTrasPasada(); }
TEST_F(Linea8EnServidor, AfterThePassTheTwentyUtmSumsAreThoseOfTheRowsAsTheyStand) { sumasTrasPasada(); }

// The dividend row shows the sums of the per-company rows of line 2, which are what lines 2 and 14
// count: a typed amount is refused with a beep and counts nowhere, Enter or a double click opens the
// dividend grid, and the row is read again after it.
TEST_F(Linea8, TwentyUtmDividendsAreTheCompanyRows) {
    struct Case {
        int caja;
        const char* tecleado;
    };
    const Case cases[] = {{0, "1000000"}, {1, "270000"}, {11, "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caja);
        abiertas.clear();
        propiedades.clear();
        Dbx204New h;
        h.Show();
        testsupport::FormDriver d(h);
        platform::forms::TextBox& caja = *h.Text2[size_t(c.caja)];
        d.focus(caja);
        const int beeps = svc.beeps();
        d.typeText(QString::fromLatin1(c.tecleado));
        EXPECT_GT(svc.beeps(), beeps);
        EXPECT_EQ(caja.Text(), "0");
        EXPECT_EQ(h.LblRentaNetasMob->Caption(), "0");
        EXPECT_TRUE(abiertas.isEmpty()) << "a digit opens nothing";
        svc.expectModal<HijaDePrueba>([](HijaDePrueba&) {});
        d.pressEnter();
        ASSERT_EQ(abiertas, QStringList{QStringLiteral("Dbx255")});
        EXPECT_EQ(propiedades[0].value(QStringLiteral("xIDU05")).toString(), "02");
        EXPECT_EQ(propiedades[0].value(QStringLiteral("Tipo")).toString(), "DIV");
        svc.expectModal<HijaDePrueba>([](HijaDePrueba&) {});
        d.doubleClick(caja);
        EXPECT_EQ(abiertas.size(), 2);
        clic(h.boton(QStringLiteral("Aceptar")));
        EXPECT_EQ(detalle("campo040", 4), "0");
        EXPECT_EQ(detalle("sumaAfecto", 4), "0");
    }
}

TEST_F(Linea8, MutualFunds) {
    struct Case {
        const char* name;
        double positivo;
        std::function<void(Linea8&)> preparar;
        const char* veredicto;
    };
    const Case cases[] = {
        {"net one below the limit", 29999, [](Linea8&) {}, "Renta Exenta"},
        {"net at the limit", 30000, [](Linea8&) {}, "Renta Afecta"},
        {"no wages", 10, [](Linea8&) { guardar(161, 0); }, "Renta Afecta"},
        {"campo048 taxable but 020 below 021", 10,
         [](Linea8&) { detalle("campo048", 4, QStringLiteral("Renta Afecta")); detalle("campo020", 4, QStringLiteral("1")); detalle("campo021", 4, QStringLiteral("5")); },
         "Renta Exenta"},
        {"campo049 with a leading blank", 10,
         [](Linea8&) { detalle("campo049", 4, QStringLiteral(" Renta Afecta")); detalle("campo015", 4, QStringLiteral("5")); },
         "Renta Exenta"},
        {"campo046 taxable", 10,
         [](Linea8&) { detalle("campo046", 4, QStringLiteral("Renta Afecta")); detalle("Posit_1", 4, QStringLiteral("5")); },
         "Renta Afecta"},
        {"hidden 54 bis row", 10, [](Linea8& t) { t.sql(QStringLiteral("INSERT INTO EDAFONDO (TIPOITEM, LINEA, NUMITEM, NETPOSIT, NETNEGAT) VALUES ('FM54', '12', '001', 30000, 0)")); },
         "Renta Afecta"},
        {"20-UTM income at 20 U + 1", 29999,
         [](Linea8&) { detalle("campo034", 4, QStringLiteral("20001")); detalle("campo044", 4, QStringLiteral("20001")); detalle("campo040", 4, QStringLiteral("20001")); },
         "Renta Afecta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAFONDO"));
        for (const char* k : {"campo034", "campo044", "campo040", "campo020", "campo021", "campo046", "Posit_1", "campo048",
                              "campo049", "campo015", "campo025", "campo027"})
            detalle(k, 4, QStringLiteral("0"));
        guardar(161, 100);
        sql(QStringLiteral("INSERT INTO EDAFONDO (TIPOITEM, LINEA, NUMITEM, NETPOSIT, NETNEGAT) VALUES ('FOMU', '34', '001', ?, 0)"),
            {c.positivo});
        c.preparar(*this);
        Dbx205 h;
        h.Show();
        EXPECT_EQ(h.LblUTM->Caption(), "1.000");
        EXPECT_EQ(h.Label1->Caption(), c.veredicto);
        EXPECT_EQ(veredictoFondosMutuos(), c.veredicto);
        if (c.positivo == 29999 && QString::fromLatin1(c.veredicto) == kRentaExenta) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx205"))));
        }
        clic(h.boton(QStringLiteral("Aceptar")));
        EXPECT_EQ(detalle("campo045", 4), c.veredicto);
        EXPECT_EQ(ValorMonto(detalle("campo024", 4)), c.positivo);
    }
}

TEST_F(Linea8, SummaryReachesApvAndFreeDisposalWorksheets) {
    sql(QStringLiteral("INSERT INTO EDA42 (NUMITEM, RUT, NUMCERTI, INSTITUC, NETPOSIT, NETNEGAT, EDA) "
                       "VALUES ('001', '111111111', '1', 'A', 4000, 0, '43')"));
    Dbx203 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.expectModal<Dbx207>([this](Dbx207& a) {
        svc.expectModal<Dbx214>([](Dbx214& g) { clic(g.boton(QStringLiteral("Ok"))); });
        testsupport::FormDriver c(a);
        c.doubleClick(*a.positivo());
        EXPECT_EQ(a.positivo()->Text(), "4.000");
        clic(a.boton(QStringLiteral("Aceptar")));
    });
    d.doubleClick(*h.Text4);
    EXPECT_EQ(detalle("campo032", 4), "4000");
    EXPECT_EQ(h.Text4->Text(), textoMonto(detalleOCero("TotalAPV", 4))) << "reloaded from the engine's total";
    svc.expectModal<Dbx212>([this](Dbx212& r) {
        svc.expectModal<Dbx142>([](Dbx142& e) {
            e.Text1[1]->setText(QStringLiteral("2.500"));
            clic(e.boton(QStringLiteral("Ok")));
        });
        testsupport::FormDriver c(r);
        c.doubleClick(*r.Text1);
        EXPECT_EQ(r.Text1->Text(), "2.500");
        clic(r.boton(QStringLiteral("Aceptar")));
    });
    d.doubleClick(*h.Text9);
    EXPECT_EQ(detalle("Field25", 4), "2500");
    EXPECT_EQ(abiertas, (QStringList{"Dbx207", "Dbx214", "Dbx212", "Dbx142"}));
    h.close();
}

}  // namespace dbx203_test
