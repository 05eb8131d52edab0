// Line 8's sales worksheet: "Recuadro 4" by decision and additional tax, the summary of group 4, the
// checks of every row before a save, and what "Aceptar" stores.
#include "worksheets/share_sales/Dbx276.h"

#include <gtest/gtest.h>

#include "EnajenacionesFixture.h"
#include "support/ServidorPostgres.h"
#include "worksheets/share_sales/GrillaEnajenaciones.h"

namespace dbx276_test {

using namespace share_sales_test;
using namespace worksheets;

class Dbx276Test : public Enajenaciones {
protected:
    void SetUp() override {
        Enajenaciones::SetUp();
        utm_ = store::utmMensual(12);
        store::utmMensual(12) = 50000;  // cap 6.000.000, 20 UTM 1.000.000
        factores_ = gFactorActualizacion;
        gFactorActualizacion[3] = 1;  // March
    }
    void TearDown() override {
        store::utmMensual(12) = utm_;
        gFactorActualizacion = factores_;
        Enajenaciones::TearDown();
    }
    // A stored sale with its number sold and readjusted figures.
    void venta(int tipo, const char* rela, double nacc, double vPrecio, double vmmValor, const char* fec = "15/03/2021",
               double montoP = 0) const {
        testsupport::execSql(db(),
                             QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TENAJ, NACC, RELA, FEC, VPRECIO, VCOSTO, "
                                            "VMMVALOR, MONTOP) VALUES (9, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {tipo, nacc, QString::fromLatin1(rela), QString::fromLatin1(fec), vPrecio,
                              vPrecio - vmmValor, vmmValor, montoP});
    }
    void muchasVentas();
    static void decision(int d) { ASSERT_TRUE(GuardarDetalle(QStringLiteral("DECISIONTRIB"), 4, QString::number(d), 1)); }
    double utm_ = 0;
    decltype(gFactorActualizacion) factores_{};
};

TEST_F(Dbx276Test, Recuadro4ByDecisionAndAdditionalTax) {
    struct Case {
        const char* name;
        int decision;
        bool codigo68;
        std::vector<std::pair<int, double>> codigos;  // code, value
    };
    const Case cases[] = {
        {"perceived", 0, false, {{1067, 350}, {1070, 3500}, {1076, 3}, {1077, 6000}, {1084, 7}, {1071, 0}, {1128, 0}}},
        {"accrued clears the perceived codes", 1, false,
         {{1067, 0}, {1076, 0}, {1084, 0}, {1071, 350}, {1080, 3}, {1128, 7}, {1131, 70}}},
        {"additional tax, accrued", 1, true, {{1067, 350}, {1076, 3}, {1071, 0}, {1084, 0}, {1128, 0}}},
    };
    // Shares 100 and 250, rights 10, 20 and 30 (three operations), quotas 7; a related sale counts nowhere.
    venta(0, "NO", 100, 1000, 1000);
    venta(0, "NO", 250, 2500, 2500);
    for (int n : {10, 20, 30}) venta(1, "NO", n, 2000, 200);
    venta(2, "NO", 7, 700, 70);
    venta(0, "SI", 999, 9990, 999);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        decision(c.decision);
        gMarcaCodigo68 = c.codigo68;
        Dbx276 h;
        h.Show();
        testsupport::clickTab(*h.SSTab1->tabBar(), 1);
        for (const auto& [cod, valor] : c.codigos) {
            SCOPED_TRACE(cod);
            EXPECT_EQ(codigo(cod), valor);
        }
        if (c.decision == 0) {
            EXPECT_EQ(h.casilla(10)->Text(), "3");
            EXPECT_EQ(h.casilla(0)->Text(), "350");
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx276_1"))));
        }
        h.close();
    }
}

TEST_F(Dbx276Test, Summary) {
    struct Case {
        const char* name;
        int decision;
        bool rentasAfectas;
        std::vector<std::tuple<int, const char*, double>> ventas;  // type, party, gain
        QStringList cajas;                                          // Text1 0..10
        const char* totalEnajenacion;
    };
    const Case cases[] = {
        {"related gains alone", 0, false, {{0, "SI", 1500000}, {1, "NO", 200000}},
         {"0", "0", "0", "0", "0", "1.500.000", "SI", "1.000.000", "1.700.000", "SI", "0"}, "1500000"},
        {"non-related loss: the net of all", 0, false, {{0, "SI", 1500000}, {2, "NO", -700000}},
         {"0", "0", "0", "0", "0", "800.000", "SI", "1.000.000", "800.000", "NO", "0"}, "800000"},
        {"taxable income", 1, true, {{0, "NO", 2000000}, {5, "NO", 9000000}},
         {"0", "0", "0", "0", "0", "0", "NO", "1.000.000", "2.000.000", "NO", "0"}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM ENAJENACIONES"));
        for (const auto& [t, r, v] : c.ventas) venta(t, r, 1, v > 0 ? v : 1, v);
        decision(c.decision);
        ASSERT_TRUE(GuardarCodigo(104, 1, c.rentasAfectas ? 1000 : 0));
        Dbx276 h;
        h.Show();
        testsupport::clickTab(*h.SSTab1->tabBar(), 3);
        QStringList cajas;
        for (int i = 0; i <= 10; ++i) cajas << h.Text1(i)->Text().trimmed();
        EXPECT_EQ(cajas, c.cajas);
        clic(h.boton(QStringLiteral("Aceptar")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(detalle("RESCV1", 4), c.rentasAfectas ? "1" : "0");
        EXPECT_EQ(detalle("RESCV2", 4), "1000000");
        EXPECT_EQ(detalle("RESCV4", 4), c.cajas[9] == "NO" ? "1" : "0");
        EXPECT_EQ(detalle("TOTALENAJENACION", 4), c.totalEnajenacion);
    }
}

// A typed summary box emptied and left stores nothing: it shows the stored amount again, never a 0
// over it.
TEST_F(Dbx276Test, AnEmptiedSummaryBoxShowsTheStoredAmount) {
    const std::pair<int, const char*> cajas[] = {{3, "RESA2V1"}, {10, "RESA1V4"}};
    for (const auto& [caja, nombre] : cajas) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), 4, QStringLiteral("5000"), 1));
        Dbx276 h;
        h.Show();
        testsupport::FormDriver d(h);
        testsupport::clickTab(*h.SSTab1->tabBar(), 3);
        ASSERT_EQ(h.Text1(caja)->Text().trimmed(), "5.000");
        d.focus(*h.Text1(caja));
        h.Text1(caja)->setText(QString());
        d.pressTab();
        EXPECT_EQ(h.Text1(caja)->Text().trimmed(), "5.000");
        EXPECT_EQ(detalle(nombre, 4), "5000");
        h.close();
    }
}

// A refused row: its message, nothing stored (rows, decision, summary), the window kept open.
TEST_F(Dbx276Test, RefusedRowsStoreNothing) {
    struct Case {
        const char* fec;
        double montoP;
        const char* mensaje;
    };
    const Case cases[] = {
        {"15/03/2020", 0, "Ingreso de datos, columna Fecha de Enajenación, el año debe ser 2021"},
        {"15/03/2021", 5000, "Ingreso de datos, Monto Percibido no puede ser mayor al Precio Actualizado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fec);
        sql(QStringLiteral("DELETE FROM ENAJENACIONES"));
        venta(0, "NO", 1, 1000, 100, c.fec, c.montoP);
        decision(0);
        Dbx276 h;
        h.Show();
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        clic(h.boton(QStringLiteral("Aceptar")));
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(h.ErrorAlGrabar, 1);
        EXPECT_EQ(detalle("DECISIONTRIB", 4), "0");
        EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM ENAJENACIONES WHERE PORSMVC IS NULL")), QStringList{"1"});
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        testsupport::clickTab(*h.SSTab1->tabBar(), 3);
        EXPECT_EQ(h.SSTab1->SelectedIndex(), 4) << "the tab is shown all the same";
        h.close();
    }
}

// "Aceptar" after an edit stores the codes and summary of the edited rows; the mark follows the edit.
TEST_F(Dbx276Test, AcceptStoresTheEditedRows) {
    venta(0, "NO", 100, 1000, 1000);
    Dbx276 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx276_0"))));
    Grilla& g = h.ventas();
    g.irACelda(2, kColPrecio);
    d.focus(*g.GrPartic);
    d.typeText(QStringLiteral("9000000"));
    d.pressEnter();
    EXPECT_EQ(h.Label1(4)->Caption(), "NO") << "above the cap after the edit";
    testsupport::clickTab(*h.SSTab1->tabBar(), 2);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx276_2"))));
    testsupport::clickTab(*h.SSTab1->tabBar(), 3);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx276_3"))));
    testsupport::clickTab(*h.SSTab1->tabBar(), 0);
    clic(h.boton(QStringLiteral("Aceptar")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(codigo(1068), 9000000);
    EXPECT_EQ(codigo(1067), 100);
    EXPECT_EQ(ValorMonto(detalle("RESCV3", 4)), codigo(1070));
}

// The amount columns take digits only: a typed sign or parenthesis is refused with a beep, the cell keeps
// its amount, and neither the row nor the codes it feeds ever take a negative amount received or sold.
TEST_F(Dbx276Test, AmountColumnsRefuseATypedSign) {
    struct Case {
        int col;
        const char* texto;
    };
    const Case cases[] = {
        {kColMontoPercibido, "-50"}, {kColMontoPercibido, "(700)"}, {kColAcciones, "-100"},
        {kColPrecio, "-500"},        {kColCosto, "(80)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << " " << c.texto);
        sql(QStringLiteral("DELETE FROM ENAJENACIONES"));
        // 10 shares sold at 200 over a cost of 100, half of the price received.
        testsupport::execSql(
            db(), QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TENAJ, NACC, RELA, FEC, DPRECIO, DCOSTO, "
                                 "DMMVALOR, VPRECIO, VCOSTO, VMMVALOR, MONTOP) "
                                 "VALUES (9, 0, 10, 'NO', '15/03/2021', 200, 100, 100, 200, 100, 100, 100)"));
        decision(0);
        Dbx276 h;
        h.Show();
        testsupport::FormDriver d(h);
        Grilla& g = h.ventas();
        const double antes = g.monto(1, c.col);
        celda(d, g, 1, c.col, QString::fromLatin1(c.texto));
        EXPECT_EQ(g.monto(1, c.col), antes);
        EXPECT_FALSE(texto(g, 1, c.col).contains(u'-'));
        EXPECT_FALSE(texto(g, 1, c.col).startsWith(u'('));
        EXPECT_GT(svc.beeps(), 0);
        svc.answerAllMessages(platform::vbOK);
        clic(h.boton(QStringLiteral("Aceptar")));
        if (h.isVisible()) h.close();
        svc.answerAllMessages(std::nullopt);
        EXPECT_FALSE(svc.messageTexts().join(u'|').contains(QLatin1String("Monto Percibido")))
            << "no unrelated message about the amount received";
        svc.clearRecord();
        for (const char* campo : {"NACC", "DPRECIO", "DCOSTO", "MONTOP"})
            for (const QString& v :
                 filas(QStringLiteral("SELECT %1 FROM ENAJENACIONES").arg(QLatin1String(campo))))
                EXPECT_GE(v.toDouble(), 0) << campo;
        for (int cod : {155, 1067, 1068, 1070}) EXPECT_GE(codigo(cod), 0) << cod;
    }
}

// More sales than the grid writes at its load (their gains within 10 UTA: no compensation written): it
// reads which rows there are and their amounts, then each row as it is looked at, by the rows' own counter (the only row number the server keeps for this
// table), so the opening sends the same statements on either store, every one answered, and each row
// shows its own sale.
void Dbx276Test::muchasVentas() {
    constexpr int n = 200;
    QStringList valores;
    for (int i = 1; i <= n; ++i)
        valores << QStringLiteral("(9, 0, %1, 'NO', '15/03/2021', %2, %3, %4, 0)").arg(i).arg(i * 1000).arg(i * 990).arg(i * 10);
    sql(QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TENAJ, NACC, RELA, FEC, VPRECIO, VCOSTO, VMMVALOR, MONTOP) "
                       "VALUES ") + valores.join(u", "));
    decision(0);
    ASSERT_TRUE(gConexionF22.isOpen());
    QStringList corridas, fallidas;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& s) {
        if (s.reads.contains(QStringLiteral("enajenaciones"))) corridas << s.text;
        if (!s.ok) fallidas << s.text;
    });
    Dbx276 h;
    h.Show();
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(fallidas, QStringList()) << "none refused and read again another way";
    // The rows' identities with their amounts, the first block of rows (those on screen), then the six
    // sums of the summary.
    EXPECT_EQ(corridas.size(), 8) << corridas.join(u'\n').toStdString();
    Grilla& g = h.ventas();
    EXPECT_TRUE(g.GrPartic->FilasPorLlenar()) << "the rows read as they are looked at";
    for (int i : {1, 100, n}) {
        SCOPED_TRACE(i);
        const int fila = g.grilla().filasFijas + i - 1;
        EXPECT_EQ(texto(g, fila, kColAcciones), QString::number(i));
        EXPECT_EQ(g.monto(fila, kColMayorValorAct), i * 10);
    }
    // "Aceptar" with most rows never looked at stores every sale as it was.
    clic(h.boton(QStringLiteral("Aceptar")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*), SUM(NACC), SUM(VPRECIO) FROM ENAJENACIONES WHERE LINEA = 9")),
              QStringList{QStringLiteral("%1|%2|%3").arg(n).arg(n * (n + 1) / 2).arg(n * (n + 1) / 2 * 1000)});
}
TEST_F(Dbx276Test, ManySalesReadAsTheyAreLookedAt) { muchasVentas(); }

// The same on the installation's server.
class Dbx276EnServidor : public testsupport::InstalacionEnServidor, public Dbx276Test {
protected:
    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        Dbx276Test::SetUp();
        ASSERT_TRUE(gConexionF22.isServer());
    }
};
TEST_F(Dbx276EnServidor, ManySalesReadAsTheyAreLookedAt) { muchasVentas(); }

// The capital-income hub opens it through the registry.
TEST_F(Dbx276Test, OpensThroughTheRegistry) {
    bool abierta = false;
    svc.expectModal<Dbx276>([&](Dbx276& w) {
        abierta = true;
        clic(w.boton(QStringLiteral("Aceptar")));
    });
    EXPECT_TRUE(pages::abrirHoja(QStringLiteral("Dbx276"), nullptr, {}));
    EXPECT_TRUE(abierta);
    EXPECT_EQ(detalle("TOTALENAJENACION", 4), "0");
}

}  // namespace dbx276_test
