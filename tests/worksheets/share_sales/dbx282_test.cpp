// Line 10's sales worksheet as the user works it: the grid's row step and checks, the 10 UTA mark,
// the decision, the tabs that save and compute, and what "Aceptar" stores.
#include "worksheets/share_sales/Dbx282.h"

#include <gtest/gtest.h>

#include "EnajenacionesFixture.h"
#include "worksheets/capital_income/Dbx280.h"
#include "worksheets/capital_income/RegistroCapitales.h"
#include "worksheets/share_sales/GrillaEnajenaciones.h"

namespace dbx282_test {

using namespace share_sales_test;
using namespace worksheets;

class Dbx282Test : public Enajenaciones {
protected:
    void SetUp() override {
        Enajenaciones::SetUp();
        utm_ = store::utmMensual(12);
        factores_ = gFactorActualizacion;
        tipo_ = gTipoContribuyente;
        store::utmMensual(12) = 50000;  // cap 6.000.000
        gFactorActualizacion[3] = 1.05;  // March
    }
    void TearDown() override {
        store::utmMensual(12) = utm_;
        gFactorActualizacion = factores_;
        gTipoContribuyente = tipo_;
        Enajenaciones::TearDown();
    }
    // Picks an item of a list column.
    static void elegir(testsupport::FormDriver& d, Grilla& g, int fila, int col, int item) {
        g.irACelda(fila, col);
        d.select(*g.Lista, item);
    }
    // A whole sale typed: type, party, date, price, cost.
    static void teclear(testsupport::FormDriver& d, Grilla& g, int fila, int tipo, int rela, const char* fecha,
                      const char* precio, const char* costo) {
        elegir(d, g, fila, kColTipo, tipo);
        elegir(d, g, fila, kColRelacionado, rela);
        celda(d, g, fila, kColFecha, QString::fromLatin1(fecha));
        celda(d, g, fila, kColPrecio, QString::fromLatin1(precio));
        celda(d, g, fila, kColCosto, QString::fromLatin1(costo));
    }
    QStringList filasGuardadas() const {
        return filas(QStringLiteral("SELECT TENAJ, NACC, RELA, FEC, CAST(DPRECIO AS INTEGER), CAST(VMMVALOR AS "
                                    "INTEGER), CAST(MONTOP AS INTEGER) FROM ENAJENACIONES WHERE LINEA = 9 ORDER BY ID"));
    }

    double utm_ = 0;
    decltype(gFactorActualizacion) factores_{};
    int tipo_ = 0;
};

TEST_F(Dbx282Test, OpensEmptyWithTheLimitAndTheMark) {
    store::utmMensual(12) = 54171;
    Dbx282 h;
    h.Show();
    EXPECT_EQ(h.Label1(3)->Caption().trimmed(), "6.500.520");
    EXPECT_EQ(h.Label1(4)->Caption(), "SI");
    EXPECT_EQ(h.CmbDTMV->Text(), "Renta Percibida");
    EXPECT_EQ(h.CmbDTMV->ListCount(), 2);
    EXPECT_FALSE(h.LblMsg->isVisible());
    EXPECT_EQ(h.ventas().GrPartic->Rows(), 3) << "two title rows and the entry row";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx282_0"))));
    h.close();
}

// A date is checked when accepted; the row computes its gain and readjusted amounts itself.
TEST_F(Dbx282Test, RowStepDatesAndReceivedAmount) {
    Dbx282 h;
    h.Show();
    testsupport::FormDriver d(h);
    Grilla& g = h.ventas();
    teclear(d, g, 2, 0, 1, "15/03/2021", "100", "80");
    EXPECT_EQ(texto(g, 2, kColTipo), "Acciones");
    EXPECT_EQ(texto(g, 2, kColRelacionado), "NO");
    EXPECT_EQ(texto(g, 2, kColMayorValor), "20");
    EXPECT_EQ(texto(g, 2, kColPrecioAct), "105");
    EXPECT_EQ(texto(g, 2, kColCostoAct), "84");
    EXPECT_EQ(texto(g, 2, kColMayorValorAct), "21");
    EXPECT_EQ(texto(g, 2, kColMontoPercibido), "0");
    struct Case {
        const char* fecha;
        const char* mensaje;
    };
    const Case cases[] = {
        {"99/99/2021", "El dato ingresado no es una Fecha Valida"},
        {"15/03/2020", "El Año debe ser igual a 2021"},
        {"15/03/21", "El Año debe ser igual a 2021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fecha);
        svc.clearRecord();
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        celda(d, g, 2, kColFecha, QString::fromLatin1(c.fecha));
        EXPECT_EQ(texto(g, 2, kColFecha), "");
        EXPECT_EQ(texto(g, 2, kColPrecioAct), "0") << "no date: no readjustment";
        celda(d, g, 2, kColFecha, QStringLiteral("15/03/2021"));
        EXPECT_EQ(texto(g, 2, kColPrecioAct), "105");
    }
    // Received: equal to the readjusted price is kept, one above is refused with "0".
    celda(d, g, 2, kColMontoPercibido, QStringLiteral("105"));
    EXPECT_EQ(texto(g, 2, kColMontoPercibido), "105");
    svc.expectMessage(platform::vbOK, QStringLiteral("no puede ser mayor"));
    celda(d, g, 2, kColMontoPercibido, QStringLiteral("106"));
    EXPECT_EQ(texto(g, 2, kColMontoPercibido), "0");
    celda(d, g, 2, kColMontoPercibido, QStringLiteral("50"));
    celda(d, g, 2, kColPrecio, QStringLiteral("200"));
    EXPECT_EQ(texto(g, 2, kColMontoPercibido), "50") << "an entered amount survives edits of its row";
    elegir(d, g, 2, kColTipo, 5);
    EXPECT_EQ(texto(g, 2, kColMontoPercibido), "50");
    EXPECT_EQ(texto(g, 2, kColPrecioAct), "210");
    h.close();
}

TEST_F(Dbx282Test, MarkAtTheLimit) {
    // Cap 6.000.000; a March factor of 1 leaves the gain as typed.
    gFactorActualizacion[3] = 1;
    struct Case {
        const char* precio;
        const char* marca;
    };
    const Case cases[] = {{"6000000", "SI"}, {"6000001", "NO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precio);
        sql(QStringLiteral("DELETE FROM ENAJENACIONES"));
        {
            Dbx282 h;
            h.Show();
            testsupport::FormDriver d(h);
            teclear(d, h.ventas(), 2, 0, 1, "15/03/2021", c.precio, "0");
            EXPECT_EQ(h.Label1(4)->Caption(), QString::fromLatin1(c.marca));
            clic(h.boton(QStringLiteral("Aceptar")));
            EXPECT_FALSE(h.isVisible());
        }
        Dbx282 h;
        h.Show();
        EXPECT_EQ(h.Label1(4)->Caption(), QString::fromLatin1(c.marca)) << "after reopening";
        h.close();
    }
}

// Tab 1 saves the rows and the decision and shows the compensation; back on tab 0 the rows stand.
TEST_F(Dbx282Test, CompensationTabSavesAndShows) {
    gFactorActualizacion[3] = 1;
    Dbx282 h;
    h.Show();
    testsupport::FormDriver d(h);
    Grilla& g = h.ventas();
    teclear(d, g, 2, 0, 1, "15/03/2021", "40000000", "30000000");
    celda(d, g, 2, kColMontoPercibido, QStringLiteral("13332000"));
    teclear(d, g, 3, 1, 1, "15/03/2021", "30000000", "10000000");
    teclear(d, g, 4, 2, 1, "15/03/2021", "5000000", "8000000");
    d.select(*h.CmbDTMV, 1);
    EXPECT_TRUE(h.LblMsg->isVisible());
    testsupport::clickTab(*h.SSTab1->tabBar(), 1);
    EXPECT_EQ(filasGuardadas(), (QStringList{"0|0|NO|15/03/2021|40000000|10000000|13332000",
                                             "1|0|NO|15/03/2021|30000000|20000000|0",
                                             "2|0|NO|15/03/2021|5000000|-3000000|0"}));
    EXPECT_EQ(detalle("DECISIONTRIB", 4), "1");
    const Grilla& c = h.compensacion();
    ASSERT_EQ(c.GrPartic->Rows(), 5) << "two rows and the empty one";
    EXPECT_EQ(texto(c, 2, 11), "33,33");
    EXPECT_EQ(texto(c, 2, 12), "8.999.100");
    EXPECT_EQ(texto(c, 2, 15), "2.999.400");
    EXPECT_EQ(texto(c, 3, 16), "18.000.900");
    ASSERT_EQ(c.Total.size(), 8u);
    EXPECT_EQ(c.Total[4]->Caption().trimmed(), "27.000.000");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx282_1"))));
    testsupport::clickTab(*h.SSTab1->tabBar(), 0);
    EXPECT_EQ(texto(g, 3, kColTipo), "Derechos Sociales");
    EXPECT_EQ(texto(g, 4, kColMayorValorAct), "(3.000.000)");
    // A deleted row leaves the compensation at the next visit with no leftover row.
    g.GrPartic->setLeftCol(kColMayorValorAct);
    testsupport::doubleClickCell(d, *g.GrPartic, 3, g.columnaMarca());
    testsupport::clickTab(*h.SSTab1->tabBar(), 1);
    EXPECT_EQ(c.GrPartic->Rows(), 4);
    h.close();
}

// The compensation grid's amounts keep the figures they show, as typed amounts do: whatever reads a
// cell's figure (a total, a rule) reads the number written, the same its text reads back.
TEST_F(Dbx282Test, TheCompensationGridsAmountsKeepTheirFigures) {
    venta(0, "NO", 40000000, 10000000, 13332000);
    venta(1, "NO", 30000000, 20000000);
    venta(2, "NO", 5000000, -3000000);
    Dbx282 h;
    h.Show();
    const Grilla& c = h.compensacion();
    ASSERT_EQ(c.GrPartic->Rows(), 5) << "the two gains and the empty row";
    struct Case {
        int fila, col;
        const char* texto;
        double numero;
    };
    const Case cases[] = {
        {2, 0, "1", 1},
        {2, 2, "0", 0},
        {2, 8, "40.000.000", 40000000},
        {2, 10, "10.000.000", 10000000},
        {2, 12, "8.999.100", 8999100},
        {2, 13, "13.332.000", 13332000},
        {2, 15, "2.999.400", 2999400},
        {3, 0, "2", 2},
        {3, 16, "18.000.900", 18000900},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("%1,%2").arg(k.fila).arg(k.col).toStdString());
        EXPECT_EQ(texto(c, k.fila, k.col), k.texto);
        EXPECT_EQ(c.GrPartic->NumeroMatrix(k.fila, k.col), k.numero);
    }
    EXPECT_EQ(texto(c, 2, 11), "33,33");
    EXPECT_EQ(c.Total[4]->Caption().trimmed(), "27.000.000");
    h.close();
}

// The type tabs: the IA box's conditions, the related-party rule both ways, the IDPC box and the
// line-55 copies of types 6 and 7.
TEST_F(Dbx282Test, TypeTabs) {
    struct Case {
        const char* name;
        int tipoContribuyente;
        bool ia;
        int decision;  // stored DECISIONTRIB
        std::vector<std::tuple<int, const char*, double, double>> ventas;  // type, party, price, gain
        double ia3, rel3, idpc3, rel5;
    };
    const Case cases[] = {
        {"related bond gain", 1, false, 0, {{5, "SI", 9000000, 4000000}}, 0, 0, 0, 4000000},
        {"non-related loss offsets related gains", 1, false, 0,
         {{3, "SI", 9000000, 4000000}, {4, "NO", 1000000, -1000000}}, 0, 3000000, 0, 0},
        {"IA accrued above the cap", 1, true, 1,
         {{3, "NO", 9000000, 7000000}, {3, "SI", 1000000, 500000}}, 7000000, 500000, 0, 0},
        {"types 6 and 7 take line 55", 6, false, 0, {}, 0, 0, 111, 0},
    };
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("ORC_MVEPMDA"), 12, QStringLiteral("111"), 1));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("ORC_MVEADS"), 12, QStringLiteral("222"), 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM ENAJENACIONES"));
        for (const auto& [t, r, p, v] : c.ventas) Enajenaciones::venta(t, r, p, v);
        gTipoContribuyente = c.tipoContribuyente;
        gMarcaCodigo68 = c.ia;  // the list keeps "Renta Devengada" for a code-68 taxpayer
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("DECISIONTRIB"), 4, QString::number(c.decision), 1));
        Dbx282 h;
        h.Show();
        testsupport::clickTab(*h.SSTab1->tabBar(), 2);
        EXPECT_EQ(ValorMonto(h.Text1(4)->Text()), c.ia3);
        EXPECT_EQ(ValorMonto(h.Text1(5)->Text()), c.rel3);
        EXPECT_EQ(ValorMonto(h.Text1(6)->Text()), c.idpc3);
        EXPECT_EQ(ValorMonto(detalle("DETL11P2RB1", 23)), c.rel3);
        testsupport::clickTab(*h.SSTab1->tabBar(), 3);
        EXPECT_EQ(ValorMonto(h.Text1(12)->Text()), c.rel5);
        EXPECT_EQ(ValorMonto(detalle("DETL11P2RB12", 23)), c.rel5);
        testsupport::clickTab(*h.SSTab1->tabBar(), 4);
        EXPECT_EQ(detalle("DETL11P2R33", 23), c.tipoContribuyente == 6 ? "222" : "0");
        h.close();
    }
}

// Additional tax: one decision item; a stored accrued decision shows "Renta Percibida" and is saved 0.
TEST_F(Dbx282Test, AdditionalTaxOffersOnlyThePerceivedBasis) {
    gImpuestoAdicional = true;
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("DECISIONTRIB"), 4, QStringLiteral("1"), 1));
    Dbx282 h;
    h.Show();
    EXPECT_EQ(h.CmbDTMV->ListCount(), 1);
    EXPECT_EQ(h.CmbDTMV->Text(), "Renta Percibida");
    testsupport::clickTab(*h.SSTab1->tabBar(), 1);
    EXPECT_EQ(detalle("DECISIONTRIB", 4), "0");
    h.close();
}

// The typed boxes store their details when left; "Aceptar" stores ORFCHILE, the sum of the tabs.
TEST_F(Dbx282Test, BoxesAndAcceptance) {
    Enajenaciones::venta(5, "SI", 9000000, 4000000);
    Dbx282 h;
    h.Show();
    testsupport::FormDriver d(h);
    testsupport::clickTab(*h.SSTab1->tabBar(), 2);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx282_2"))));
    EXPECT_EQ(h.Label1(13)->Caption(),
              QString::fromUtf8("Parte proporcional por M.V. acogido a la Reliquidación de IGC que corresponde al AT2022"));
    d.enter(*h.Text1(3), QStringLiteral("1000"));
    d.enter(*h.Text1(19), QStringLiteral("200"));
    EXPECT_EQ(detalle("DETL11P2RA4", 23), "1000");
    EXPECT_EQ(detalle("DETL11P2RA4New", 23), "200");
    // Emptied and left, a box stores nothing and shows the stored amount again, which the sum counts.
    d.focus(*h.Text1(3));
    h.Text1(3)->setText(QString());
    d.pressTab();
    EXPECT_EQ(h.Text1(3)->Text(), "1.000");
    EXPECT_EQ(detalle("DETL11P2RA4", 23), "1000");
    testsupport::clickTab(*h.SSTab1->tabBar(), 3);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx282_3"))));
    d.enter(*h.Text1(20), QStringLiteral("30"));
    testsupport::clickTab(*h.SSTab1->tabBar(), 4);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx282_4"))));
    d.enter(*h.Text1(14), QStringLiteral("4"));
    d.enter(*h.Text1(15), QStringLiteral("5"));
    EXPECT_EQ(detalle("DETL11P2R13", 23), "4");
    clic(h.boton(QStringLiteral("Aceptar")));
    EXPECT_FALSE(h.isVisible());
    // 1.000 + 200 + 30 + 4 + 5 + the related bond gain.
    EXPECT_EQ(detalle("ORFCHILE", 23), "4001239");
}

// As the user reaches it: line 10's worksheet opens it from its second box; a sale typed, an amount
// on "Otras rentas", "Aceptar", and the box shows ORFCHILE.
TEST_F(Dbx282Test, OpenedFromTheLineTenWorksheet) {
    worksheets::registrarHojasCapitales();
    gFactorActualizacion[3] = 1;
    Dbx280 hub;
    hub.Show();
    testsupport::FormDriver dh(hub);
    bool abierta = false;
    svc.expectModal<Dbx282>([&](Dbx282& w) {
        abierta = true;
        testsupport::FormDriver d(w);
        teclear(d, w.ventas(), 2, 5, 0, "15/03/2021", "3000000", "1000000");
        testsupport::clickTab(*w.SSTab1->tabBar(), 4);
        d.enter(*w.Text1(14), QStringLiteral("1234"));
        clic(w.boton(QStringLiteral("Aceptar")));
    });
    dh.doubleClick(*hub.Text1[1]);
    EXPECT_TRUE(abierta);
    // The related bond gain (tab 3) and the vehicles to related parties.
    EXPECT_EQ(detalle("ORFCHILE", 23), "2001234");
    EXPECT_EQ(hub.Text1[1]->Text(), "2.001.234");
    EXPECT_EQ(filas(QStringLiteral("SELECT TENAJ, RELA, CAST(VMMVALOR AS INTEGER) FROM ENAJENACIONES WHERE LINEA = 9")),
              QStringList{"5|SI|2000000"});
    hub.close();
}

}  // namespace dbx282_test
