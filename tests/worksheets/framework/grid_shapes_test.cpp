#include <gtest/gtest.h>

#include <cmath>

#include <QFontMetricsF>
#include <QScrollArea>
#include <QScrollBar>

#include "GridShapeWindows.h"
#include "common/Grid.h"
#include "common/RegistroHojas.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace grid_shapes_test {

using namespace wf_grid;
using testsupport::execSql;
using testsupport::rowsSql;

using wf_test::escribir;

class GridShapes : public ::testing::Test {
protected:
    QString filas(const char* sql) { return rowsSql(f.f22Path(), QString::fromUtf8(sql)).join(u';'); }
    testsupport::F22Fixture f;
};

// No hook and no Calc runs while the window is being made: the constructor moves the grid, refreshes
// its totals and accepts a cell before the control the hooks read exists. Once loaded, they run.
TEST_F(GridShapes, HooksWaitForTheWindowsLoad) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, MONCREDI) VALUES "
                                        "('66', '001', 'Alfa', 1000)"));
    Dbx001 h;
    EXPECT_EQ(h.llamadas, 0);
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_GT(h.llamadas, 0) << "the load runs the totals' hook and Calc";
    const int antes = h.llamadas;
    escribir(d, h, 1, 3, QStringLiteral("7"));
    EXPECT_GT(h.llamadas, antes);
    EXPECT_EQ(h.antesDeTiempo, 0);
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx001_ganchos"))));
}

// A window that is no worksheet: a plain widget that answers what a grid asks, and notes it.
class VentanaSimple : public QWidget, public VentanaGrilla {
public:
    QStringList mensajes;
    int calculos = 0;
    int totales = 0;
    int mensaje(const QString& texto, int) override {
        mensajes << texto;
        return 0;
    }
    void calcular() override { ++calculos; }
    bool guardar() override { return true; }
    platform::db::Connection& conexionF22() override { return gConexionF22; }
    QVariantList valoresClaveGrilla(const Grilla&) const override { return {QStringLiteral("77")}; }
    // The names are fixed; the rest by the column's kind.
    bool celdaEditable(const Grilla& g, int fila, int col) const override {
        return col != 1 && VentanaGrilla::celdaEditable(g, fila, col);
    }
    void trasTotales(Grilla&) override { ++totales; }
};

// The grid asks its window only what the grid declares: any window that answers it holds a grid
// that loads its key's rows, asks which cell takes typing, says its refusals through the window's
// messages and has the window compute after an accepted cell.
TEST_F(GridShapes, AGridOnAWindowThatAnswersItsQuestions) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, MONCREDI) VALUES "
                                        "('77', '001', 'Alfa', 1000), ('66', '001', 'Otro', 5)"));
    ASSERT_TRUE(store::asegurarConexionF22());
    VentanaSimple v;
    v.resize(500, 400);
    const DeclaracionGrilla declaracion = wf_test::grillaDbx287();
    Grilla g(v, declaracion, &v);
    ASSERT_EQ(v.grillas(), std::vector<Grilla*>{&g});
    v.show();
    g.cargar();
    EXPECT_EQ(g.GrPartic->parentWidget(), &v);
    EXPECT_EQ(g.valoresClave(), QVariantList{QStringLiteral("77")});
    EXPECT_EQ(g.GrPartic->TextMatrix(1, 1), "Alfa");
    EXPECT_EQ(g.filaEntrada(), 2);
    ASSERT_FALSE(g.Total.empty());
    EXPECT_EQ(g.Total[0]->Caption(), textoMontoEtiqueta(1000));
    EXPECT_GT(v.totales, 0);
    EXPECT_FALSE(g.celdaEditable(1, 1));
    EXPECT_TRUE(g.celdaEditable(1, 2));

    // Typed as the user types, and accepted.
    testsupport::FormDriver d(v);
    const auto escribe = [&](int fila, int col, const QString& texto) {
        IrACeldaGrilla(*g.GrPartic, fila, col);
        d.focus(*g.GrPartic);
        d.typeText(texto);
        wf_test::clic(g.Tick);
    };
    // A refused RUT is said through the window.
    escribe(1, 2, QStringLiteral("111111112"));
    EXPECT_EQ(v.mensajes, QStringList{"El RUT ingresado es inválido."});
    // An accepted amount: the totals and the window's computation follow.
    const int calculos = v.calculos;
    escribe(1, 3, QStringLiteral("2500"));
    EXPECT_EQ(g.Total[0]->Caption(), textoMontoEtiqueta(2500));
    EXPECT_GT(v.calculos, calculos);
}

// A wide content scrolls sideways under the fixed buttons; at 0 there is no horizontal bar.
TEST_F(GridShapes, WideContentScrollsSidewaysButtonsStay) {
    struct Case {
        const char* name;
        const DeclaracionHoja* hoja;
        bool barra;
        bool vertical;
    };
    const DeclaracionHoja angosta = hojaDbx255(0);
    const Case cases[] = {
        {"34,020 twips", &kHojaDbx255Ancha, true, true},
        {"the area's width", &angosta, false, true},
        {"as high as the area", &kHojaDbx255Baja, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx255 h(*c.hoja);
        h.Show();
        testsupport::FormDriver d(h);
        auto* area = h.findChild<QScrollArea*>(QStringLiteral("Contenido"));
        ASSERT_NE(area, nullptr);
        QScrollBar* barra = area->horizontalScrollBar();
        EXPECT_EQ(barra->maximum() > 0, c.barra);
        EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, c.vertical);
        if (!c.barra || !c.vertical) continue;
        EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx255_ancho"))));
        const QPoint grilla = h.GrPartic->mapTo(&h, QPoint(0, 0));
        const QRect boton = h.boton(QStringLiteral("Command1"))->geometry();
        barra->setValue(barra->maximum());
        testsupport::FormDriver::settle();
        const int visible = area->viewport()->width();
        EXPECT_EQ(barra->maximum(), platform::forms::toPixels(34020) - visible);
        EXPECT_EQ(h.GrPartic->mapTo(&h, QPoint(0, 0)).x(), grilla.x() - barra->maximum());
        EXPECT_EQ(h.boton(QStringLiteral("Command1"))->geometry(), boton);
        // The picture part way, where the grid's right end shows beside the fixed buttons.
        barra->setValue(platform::forms::toPixels(4000));
        testsupport::FormDriver::settle();
        EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx255_ancho_derecha"))));
    }
}

// A window with a properties constructor is made from them; one with the owner only still reads
// them at its load.
TEST_F(GridShapes, AWindowIsMadeFromItsOpenersProperties) {
    registrarHoja<Dbx133>(QStringLiteral("Dbx133"));
    registrarHoja<wf_shapes::Dbx099>(QStringLiteral("Dbx099"));
    struct Case {
        const char* periodo;
        const char* guardado;  // the IDUs stored afterwards
    };
    const Case cases[] = {{"2014", "33"}, {"2016", "34"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodo);
        execSql(f.f22Path(), QStringLiteral("DELETE FROM EDAXX"));
        int grillas = 0;
        f.services.expectModal<Dbx133>([&](Dbx133& w) {
            grillas = w.cantidadGrillas();
            EXPECT_TRUE(testsupport::grabToPng(
                w, wf_test::pngPath(QStringLiteral("Dbx133_") + QString::fromLatin1(c.periodo))));
            w.grilla(0).irACelda(1, 1);
            testsupport::FormDriver d(w);
            d.focus(*w.grilla(0).GrPartic);
            d.typeText(QStringLiteral("Fondo"));
            wf_test::clic(w.grilla(0).Tick);
            wf_test::clic(w.boton(QStringLiteral("Ok")));
        });
        EXPECT_TRUE(pages::abrirHoja(QStringLiteral("Dbx133"), nullptr,
                                     {{QStringLiteral("Periodo"), QString::fromLatin1(c.periodo)}}));
        EXPECT_EQ(grillas, 1);
        EXPECT_EQ(filas("SELECT IDU, NOMBRELA FROM EDAXX"), QString::fromLatin1(c.guardado) + "|Fondo");
    }
    QString tipo;
    f.services.expectModal<wf_shapes::Dbx099>([&](wf_shapes::Dbx099& w) {
        tipo = w.propiedad(QStringLiteral("TipoLista")).toString();
        wf_test::clic(w.boton(QStringLiteral("Cancel")));
    });
    pages::abrirHoja(QStringLiteral("Dbx099"), nullptr,
                     {{QStringLiteral("TipoLista"), QStringLiteral("C740")}});
    EXPECT_EQ(tipo, "C740");
    pages::quitarHoja(QStringLiteral("Dbx133"));
    pages::quitarHoja(QStringLiteral("Dbx099"));
}

// A child cell opens only when the worksheet's hook allows it; refused, no child and no after-step.
TEST_F(GridShapes, AChildCellThatRefusesOpensNothing) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, TIPO, NOMBRELA) VALUES "
                                        "('71', '001', '', ''), ('71', '002', 'Agrícola', ''), "
                                        "('71', '003', 'Agrícola', '123-4')"));
    QStringList abiertas;
    pages::setObservadorHojas([&](const QString& nombre, const pages::Propiedades&) { abiertas << nombre; });
    struct Case {
        const char* name;
        int fila;
        const char* mensaje;  // nullptr: the child opens
    };
    const Case cases[] = {
        {"no type", 1, "Debe especificar el Tipo."},
        {"no role", 2, "Debe especificar el Rol."},
        {"both", 3, nullptr},
    };
    Dbx271 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx271_hija"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        abiertas.clear();
        const int tras = h.trasHijas;
        // The child itself is not registered here: opening it says so.
        f.services.expectMessage(
            platform::vbOK, c.mensaje ? QString::fromUtf8(c.mensaje)
                                      : QStringLiteral("Hoja de trabajo no disponible en esta versión."));
        testsupport::doubleClickCell(d, *h.GrPartic, c.fila, 3);
        EXPECT_EQ(abiertas, c.mensaje ? QStringList() : QStringList{QStringLiteral("Dbx010")});
        EXPECT_EQ(h.trasHijas - tras, c.mensaje ? 0 : 1);
    }
    pages::setObservadorHojas(nullptr);
}

// A child cell whose window opens the child itself (a typed result): the declared child is not
// opened by the frame, the window's answer decides whether the row step and the after-step run as
// after an accepted child.
class Dbx271Propia : public Dbx271 {
public:
    using Dbx271::Dbx271;
    bool acepta = true;
    int abiertas = 0;

protected:
    std::optional<bool> abrirHijaCeldaPropia(Grilla& g, int fila, int) override {
        ++abiertas;
        if (acepta) g.GrPartic->setTextMatrix(fila, 2, QStringLiteral("devuelto"));
        return acepta;
    }
};

TEST_F(GridShapes, AChildCellOpenedByItsWindow) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, TIPO, NOMBRELA) VALUES "
                                        "('71', '001', 'Agrícola', '123-4')"));
    QStringList abiertas;
    pages::setObservadorHojas([&](const QString& nombre, const pages::Propiedades&) { abiertas << nombre; });
    Dbx271Propia h;
    h.Show();
    testsupport::FormDriver d(h);
    h.acepta = false;
    testsupport::doubleClickCell(d, *h.GrPartic, 1, 3);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "123-4");
    h.acepta = true;
    testsupport::doubleClickCell(d, *h.GrPartic, 1, 3);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "devuelto");
    EXPECT_EQ(h.abiertas, 2);
    EXPECT_EQ(h.trasHijas, 2);
    EXPECT_TRUE(abiertas.isEmpty()) << "the declared child was not opened";
    pages::setObservadorHojas(nullptr);
}

// A list column declared to store the item's data shows the item's text; without, the number.
TEST_F(GridShapes, AListStoresTheItemsData) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, PORCREDI) VALUES "
                                        "('76', '001', 'Alfa', 2), ('76', '002', 'Beta', 9), "
                                        "('76', '003', 'Gama', NULL)"));
    Dbx276 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    EXPECT_EQ(g.TextMatrix(1, 2), "Cuotas de FI o FM");
    EXPECT_EQ(g.TextMatrix(2, 2), "") << "a stored value no item has";
    EXPECT_EQ(g.TextMatrix(3, 2), "");
    IrACeldaGrilla(g, 2, 2);
    ASSERT_EQ(h.Lista->ListCount(), 6);
    d.select(*h.Lista, 0);
    EXPECT_EQ(g.TextMatrix(2, 2), "Derechos Sociales");
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx276"))));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filas("SELECT NUMITEM, PORCREDI FROM EDAXX WHERE IDU = '76' ORDER BY NUMITEM"),
              "001|2;002|1;003|0");
}

// A load of many rows asks the window for a list's items once, not once a row; each row shows its item.
TEST_F(GridShapes, ALoadAsksForAListsItemsOnce) {
    execSql(f.f22Path(),
            QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, PORCREDI) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "SELECT '76', printf('%03d', i), 'Fila ' || i, i % 7 FROM n"));
    Dbx276 h;
    h.Show();
    EXPECT_EQ(h.itemsPedidos, 1);
    const auto& g = *h.GrPartic;
    ASSERT_EQ(g.Rows(), 302);
    EXPECT_EQ(g.TextMatrix(1, 2), "Derechos Sociales");
    EXPECT_EQ(g.TextMatrix(6, 2), "Bienes raíces");
    EXPECT_EQ(g.TextMatrix(7, 2), "") << "a stored value no item has";
    EXPECT_EQ(g.TextMatrix(298, 2), "Bonos");
    h.Unload();
}

// A child column declared with items or as an amount reads and stores as a list or an amount column.
TEST_F(GridShapes, AChildColumnOfItemsOrAmounts) {
    execSql(f.f22Path(),
            QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, PORCREDI, MONCREDI) VALUES "
                           "('76', '001', 'Alfa', 3, 1500000)"));
    DeclaracionGrilla g = grillaDbx276(true);
    g.columnas[2].tipo = TipoColumna::AbreHija;
    g.columnas[2].hija = "Dbx079";
    g.columnas.push_back({"Monto", "Monto", 1500, TipoColumna::AbreHija, "MONCREDI", 0, false, "Dbx079"});
    g.columnas[3].monto = true;
    Dbx276 h(nullptr, g);
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "Acciones");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), textoMonto(1500000));
    h.GrPartic->setTextMatrix(1, 2, QStringLiteral("Bonos"));
    h.GrPartic->setTextMatrix(1, 3, textoMonto(2500));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filas("SELECT PORCREDI, MONCREDI FROM EDAXX WHERE IDU = '76'"), "4|2500");
}

// A RUT refused at accept: the declared message and icon, the cell emptied, restored or kept, the
// accept stopped or gone on; the editor stays on the RUT cell whether accepted by Tick or by Enter.
TEST_F(GridShapes, ARutRefusedAtAccept) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA19 (CORRELAT, RUTEMSOC, NOMEMPRE, MONTO) VALUES "
                                        "('002', '123456785', 'Alfa', 60000)"));
    struct Case {
        const char* name;
        RutRechazado rechazado;
        bool sigue;
        bool enter;           // accepted by Enter (the grid moves on first), else by Tick
        const char* mensaje;  // nullptr: the default
        int icono;
        const char* celda;  // the RUT cell afterwards
    };
    const Case cases[] = {
        {"emptied, Tick", RutRechazado::Vaciar, false, false, nullptr, platform::vbExclamation, ""},
        {"emptied, Enter", RutRechazado::Vaciar, false, true, nullptr, platform::vbExclamation, ""},
        {"restored, Enter", RutRechazado::Restaurar, false, true, nullptr, platform::vbExclamation,
         "12.345.678-5"},
        {"kept, Tick", RutRechazado::Conservar, false, false, "RUT no válido", platform::vbCritical, "99"},
        {"kept, Enter", RutRechazado::Conservar, false, true, nullptr, platform::vbInformation, "99"},
        {"restored and on, Tick", RutRechazado::Restaurar, true, false, nullptr, platform::vbExclamation,
         "12.345.678-5"},
        {"emptied and on, Enter", RutRechazado::Vaciar, true, true, nullptr, platform::vbExclamation, ""},
        {"kept and on, Enter", RutRechazado::Conservar, true, true, "RUT no válido", platform::vbCritical,
         "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeclaracionGrilla dg = grillaDbx081(c.rechazado, c.sigue, c.mensaje, c.icono);
        Dbx081 h(dg);
        h.Show();
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic;
        const int totales = h.totales, pasos = h.pasos;
        f.services.clearRecord();
        f.services.expectMessage(platform::vbOK,
                                 QString::fromUtf8(c.mensaje ? c.mensaje : "El RUT ingresado es inválido."));
        IrACeldaGrilla(g, 1, 1);
        d.focus(g);
        d.typeText(QStringLiteral("99"));
        if (c.enter)
            d.pressEnter();
        else
            wf_test::clic(h.Tick);
        ASSERT_EQ(f.services.messages().size(), 1u);
        if (c.sigue && c.enter && c.rechazado == RutRechazado::Conservar) {
            EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx081_rut"))));
        }
        EXPECT_EQ(f.services.messages()[0].icon(), c.icono);
        EXPECT_EQ(g.TextMatrix(1, 1), c.celda);
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 1) << "the editor stays on the RUT cell";
        EXPECT_EQ(h.GEdit->Text(), c.celda);
        EXPECT_EQ(h.pasos - pasos, c.sigue ? 1 : 0);
        EXPECT_EQ(h.totales > totales, c.sigue);
        // A corrected RUT typed next lands in the RUT cell.
        d.focus(g);
        d.typeText(QStringLiteral("11111111-1"));
        wf_test::clic(h.Tick);
        EXPECT_EQ(g.TextMatrix(1, 1), "11.111.111-1");
        EXPECT_EQ(g.TextMatrix(1, 3), "60.000");
    }
    // "Ok" with a bad RUT pending over a good one: the message, the good one back, the save goes on.
    const DeclaracionGrilla dg = grillaDbx081(RutRechazado::Restaurar, true);
    Dbx081 h(dg);
    h.Show();
    testsupport::FormDriver d(h);
    IrACeldaGrilla(*h.GrPartic, 1, 1);
    d.focus(*h.GrPartic);
    d.typeText(QStringLiteral("99"));
    f.services.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado es inválido."));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(filas("SELECT RUTEMSOC, MONTO FROM EDA19"), "123456785|60000");
}

// A RUT already listed names the other row's institution; the cell is emptied (or keeps its old
// text) and the editor stays on it.
TEST_F(GridShapes, ADuplicateNamesTheOtherRow) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT) VALUES "
                                        "('27', '001', '  Banco Uno ', '123456785'), "
                                        "('27', '002', 'Banco Dos', '111111111')"));
    struct Case {
        const char* name;
        int fila;
        bool vacia;
        const char* celda;
    };
    const Case cases[] = {
        {"a new row, emptied", 3, true, ""},
        {"a listed row, emptied", 2, true, ""},
        {"a listed row, its old text back", 2, false, "11.111.111-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeclaracionGrilla dg = grillaDbx127(TipoColumna::NumItemVisible, c.vacia);
        Dbx127 h(nullptr, dg);
        h.Show();
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic;
        f.services.expectMessage(
            platform::vbOK, QStringLiteral("El RUT ingresado ya existe para la institución 'Banco Uno'."));
        IrACeldaGrilla(g, c.fila, 2);
        d.focus(g);
        d.typeText(QStringLiteral("12345678-5"));
        d.pressEnter();
        EXPECT_EQ(g.TextMatrix(c.fila, 2), c.celda);
        EXPECT_EQ(h.GEdit->Text(), c.celda);
        EXPECT_EQ(g.Row(), c.fila);
        EXPECT_EQ(g.Col(), 2);
        EXPECT_TRUE(h.GEdit->isVisible());
    }
}

// Item numbers shown: loaded ones kept, an added row shows its number at once and is saved as shown.
TEST_F(GridShapes, ItemNumbersShown) {
    execSql(f.f22Path(),
            QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT) VALUES "
                           "('27', '001', 'Uno', '123456785'), ('27', '002', 'Dos', '111111111'), "
                           "('27', '005', 'Cinco', '222222222')"));
    Dbx127 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    EXPECT_GT(g.ColWidth(0), 0);
    EXPECT_EQ(g.TextMatrix(3, 0), "005");
    escribir(d, h, 4, 1, QStringLiteral("Seis"));
    EXPECT_EQ(g.TextMatrix(4, 0), "006") << "at once";
    escribir(d, h, 4, 2, QStringLiteral("33333333-3"));
    escribir(d, h, 5, 1, QStringLiteral("Siete"));
    EXPECT_EQ(g.TextMatrix(5, 0), "007");
    escribir(d, h, 5, 2, QStringLiteral("44444444-4"));
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx127"))));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filas("SELECT NUMITEM, NOMBRELA FROM EDAXX WHERE IDU = '27' ORDER BY NUMITEM"),
              "001|Uno;002|Dos;005|Cinco;006|Seis;007|Siete");
}

// Rows without a name are neither checked, saved nor totalled and keep their item number; a named
// row without a RUT is checked.
TEST_F(GridShapes, RowsWithoutANameAreLeftOut) {
    Dbx274 h;
    h.Show();
    testsupport::FormDriver d(h);
    escribir(d, h, 1, 1, QStringLiteral("Alfa"));
    escribir(d, h, 1, 2, QStringLiteral("12345678-5"));
    escribir(d, h, 1, 3, QStringLiteral("100"));
    escribir(d, h, 2, 3, QStringLiteral("500"));
    escribir(d, h, 3, 1, QStringLiteral("Beta"));
    escribir(d, h, 3, 2, QStringLiteral("11111111-1"));
    escribir(d, h, 3, 3, QStringLiteral("200"));
    EXPECT_EQ(h.Total[0]->Caption(), "300 ");
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx274"))));
    EXPECT_TRUE(h.guardar());
    EXPECT_EQ(filas("SELECT NUMITEM, NOMBRELA, MONCREDI FROM EDAXX WHERE IDU = '74' ORDER BY NUMITEM"),
              "001|Alfa|100;003|Beta|200");
    escribir(d, h, 4, 1, QStringLiteral("Gama"));
    escribir(d, h, 4, 3, QStringLiteral("50"));
    f.services.expectMessage(platform::vbOK, QStringLiteral("RUT Inválido en la fila 4"));
    EXPECT_FALSE(h.guardar());
    EXPECT_EQ(filas("SELECT NUMITEM FROM EDAXX WHERE IDU = '74' ORDER BY NUMITEM"), "001;003");
}

// Rows stored with a negative deciding amount load with the declared columns as absolute values.
TEST_F(GridShapes, NegativeRowsLoadAsAbsoluteValues) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RENTAC, MONCREDI, OTRO1) "
                                        "VALUES ('63', '001', 'Alfa', -1000, -250, -5), "
                                        "('63', '002', 'Beta', 2000, -300, -7)"));
    struct Case {
        const char* name;
        bool absoluto;
        const char* fila1;
        const char* fila2;
    };
    const Case cases[] = {
        {"declared", true, "1.000|250|(5)", "2.000|(300)|(7)"},
        {"not declared", false, "(1.000)|(250)|(5)", "2.000|(300)|(7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeclaracionGrilla dg = grillaDbx263(c.absoluto);
        Dbx263 h(dg);
        h.Show();
        auto fila = [&](int r) {
            return QStringList{h.GrPartic->TextMatrix(r, 2), h.GrPartic->TextMatrix(r, 3),
                               h.GrPartic->TextMatrix(r, 4)}
                .join(u'|');
        };
        if (c.absoluto) {
            EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx263"))));
        }
        EXPECT_EQ(fila(1), c.fila1);
        EXPECT_EQ(fila(2), c.fila2);
    }
}

// A save that renumbers the rows carries their instalments to the new number and deletes those of
// the rows left out, in the same transaction.
TEST_F(GridShapes, ChildRowsFollowTheirParentsItem) {
    const auto preparar = [&] {
        execSql(f.f22Path(), QStringLiteral("DELETE FROM EDAXX"));
        execSql(f.f22Path(), QStringLiteral("DELETE FROM EDA07"));
        execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT) VALUES "
                                            "('82', '001', 'Casa', '123456785'), "
                                            "('82', '002', 'Local', '111111111'), "
                                            "('82', '003', 'Bodega', '222222222')"));
        execSql(f.f22Path(),
                QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, CORRELAT, MONTO) VALUES "
                               "('82', '1', '001', '001', 10), ('82', '1', '002', '001', 20), "
                               "('82', '1', '002', '002', 21), ('82', '1', '003', '001', 30), "
                               "('82', '1', '003', '002', 31), ('82', '2', '002', '001', 99), "
                               "('83', '1', '002', '001', 98)"));
    };
    const char* const kCuotas =
        "SELECT IDU, TIPOPROP, NUMITEM, MONTO FROM EDA07 ORDER BY IDU, TIPOPROP, NUMITEM, MONTO";
    const QString antes =
        "82|1|001|10;82|1|002|20;82|1|002|21;82|1|003|30;82|1|003|31;82|2|002|99;83|1|002|98";
    struct Case {
        const char* name;
        bool hijas;
        bool grabar;
        bool guardado;
        QString cuotas;
    };
    const Case cases[] = {
        {"declared", true, true, true, "82|1|001|10;82|1|002|30;82|1|002|31;82|2|002|99;83|1|002|98"},
        {"a failing save keeps them all", true, false, false, antes},
        {"not declared", false, true, true, antes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preparar();
        const DeclaracionGrilla dg = grillaDbx082(c.hijas);
        Dbx082 h(dg);
        h.grabarResponde = c.grabar;
        h.Show();
        testsupport::FormDriver d(h);
        testsupport::doubleClickCell(d, *h.GrPartic, 2, h.columnaMarca());
        ASSERT_TRUE(h.filaMarcada(2));
        if (c.hijas && c.grabar) {
            EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx082_cuotas"))));
        }
        EXPECT_EQ(h.guardar(), c.guardado);
        EXPECT_EQ(filas(kCuotas), c.cuotas);
        EXPECT_EQ(filas("SELECT NUMITEM, NOMBRELA FROM EDAXX WHERE IDU = '82' ORDER BY NUMITEM"),
                  c.guardado ? "001|Casa;002|Bodega" : "001|Casa;002|Local;003|Bodega");
    }
}

// Amount cells take digits only, at most fifteen: a key that is not one is refused and what came
// before stays; a sixteenth digit is refused in a box's words. A column taken as typed is not filtered,
// but refuses a word at accept: the cell keeps what it held.
TEST_F(GridShapes, AmountCellsTakeDigitsOnly) {
    struct Case {
        const char* name;
        int col;
        const char* tecleado;
        const char* celda;
        bool largo = false;  // the sixteenth digit refused as too long, said
    };
    const Case cases[] = {
        {"a letter in the middle", 3, "12a3", "123"},
        {"an exponent", 3, "1e5", "15"},
        {"a sign", 3, "-40", "40"},
        {"sixteen digits", 3, "1234567890123456", "123.456.789.012.345", true},
        {"taken as typed, not an amount", 4, "12abc", ""},
    };
    wf_test::Dbx287 h(nullptr, kGrillaDbx287Montos);
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    int fila = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        escribir(d, h, fila, 1, QStringLiteral("Fila"));
        IrACeldaGrilla(g, fila, c.col);
        d.focus(g);
        if (c.largo) f.services.expectMessage(platform::vbOK, mensajeNumeroLargo());
        d.typeText(QString::fromLatin1(c.tecleado));
        wf_test::clic(h.Tick);
        EXPECT_EQ(g.TextMatrix(fila, c.col), c.celda);
        ++fila;
    }
    g.setTextMatrix(1, 2, QStringLiteral("12.345.678-5"));
    for (int r = 2; r < fila; ++r) g.setTextMatrix(r, 2, QStringLiteral("12.345.678-5"));
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx287_montos"))));
    EXPECT_TRUE(h.guardar());
    EXPECT_EQ(filas("SELECT OTRO1 FROM EDAXX WHERE IDU = '66' AND NUMITEM = '005'"), "0")
        << "a word stores no amount";
}

// A column taken as typed keeps the rule of every amount: text that is not one (a word, an exponent)
// never replaces the stored amount. The cell shows it again with a beep, a button pressed over such a
// pending text stops, and the save keeps the stored amount. A sixteenth digit is refused as it is typed,
// in a box's words, and the fifteen before it stay.
TEST_F(GridShapes, UncheckedAmountCellsNeverReplaceTheStoredAmount) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI, OTRO1) "
                                        "VALUES ('66', '001', 'Alfa', '123456785', 1000, 100)"));
    struct Case {
        const char* name;
        const char* tecleado;
        const char* celda;
        bool beep;
        bool largo = false;  // the sixteenth digit refused as too long, said
    };
    const Case cases[] = {
        {"a word", "abc", "100", true},
        {"digits then a word", "12abc", "100", true},
        {"an exponent beyond a double", "1e309", "100", true},
        {"an exponent", "1E+20", "100", true},
        {"sixteen digits", "1234567890123456", "123456789012345", true, true},
        {"a blank between digits", "1 500", "100", true},
        {"an amount, kept as typed", "250", "250", false},
        {"fifteen digits", "123456789012345", "123456789012345", false},
    };
    wf_test::Dbx287 h(nullptr, kGrillaDbx287Montos);
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IrACeldaGrilla(g, 1, 1);  // the cell's edit starts afresh over the stored amount
        g.setTextMatrix(1, 4, QStringLiteral("100"));
        const int beeps = f.services.beeps();
        if (c.largo) f.services.expectMessage(platform::vbOK, mensajeNumeroLargo());
        escribir(d, h, 1, 4, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(g.TextMatrix(1, 4), c.celda);
        EXPECT_EQ(f.services.beeps() - beeps, c.beep ? 1 : 0);
    }
    // Pending over the stored amount when the button is pressed: refused, the window stays.
    IrACeldaGrilla(g, 1, 1);
    g.setTextMatrix(1, 4, QStringLiteral("100"));
    IrACeldaGrilla(g, 1, 4);
    d.focus(g);
    d.typeText(QStringLiteral("abc"));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(g.TextMatrix(1, 4), "100");
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx287_sin_chequeo"))));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(filas("SELECT OTRO1 FROM EDAXX WHERE IDU = '66'"), "100");
}

// An editor entered by a click selects its text, as a Tab into it does. A paste into an amount cell
// is taken whole or refused with a beep: never its digits alone, never cut to the cell's width.
TEST_F(GridShapes, AnEditorEnteredByMouseSelectsItsTextAndTakesAPasteWholeOrNot) {
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI) VALUES "
                                        "('66', '001', 'Alfa', '123456785', 1000)"));
    wf_test::Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    testsupport::clickCell(d, *h.GrPartic, 1, 3);
    ASSERT_EQ(h.GEdit->Text(), "1000");
    d.click(*h.GEdit);
    EXPECT_EQ(h.GEdit->SelLength(), 4);
    d.typeText(QStringLiteral("7"));
    wf_test::clic(h.Tick);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), "7");
    struct Case {
        const char* pegado;
        const char* celda;
        bool pita;
    };
    const Case cases[] = {
        {"31/02/2021", "7", true},
        {"1e309", "7", true},
        {"123456789012345678901234567890", "7", true},
        {"12abc", "7", true},
        {"1500000", "1.500.000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pegado);
        testsupport::clickCell(d, *h.GrPartic, 1, 3);
        d.click(*h.GEdit);
        h.GEdit->selectAll();
        const int pitidos = f.services.beeps();
        d.paste(QString::fromLatin1(c.pegado));
        wf_test::clic(h.Tick);
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), c.celda);
        EXPECT_EQ(f.services.beeps() > pitidos, c.pita);
    }
}

}  // namespace grid_shapes_test

namespace grid_shapes_test {

// A RUT column shows the widest RUT whole, its check letter included, however narrow it was declared;
// a grid laid out to show all its columns shows them all beside the vertical bar many rows bring, with
// no horizontal bar; a grid declared narrower than its columns still scrolls sideways.
TEST_F(GridShapes, ARutShowsWholeAndManyRowsHideNoColumn) {
    execSql(f.f22Path(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                        "WHERE i < 300) INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, "
                                        "MONCREDI) SELECT '66', printf('%03d', i), 'Empresa', '99999993K', "
                                        "i FROM n"));
    struct Case {
        const char* name;
        int holgura;  // pixels of the grid's inside beyond its columns as declared
        bool lateral;
    };
    const Case cases[] = {
        {"columns as wide as the grid", 0, false},
        {"a few pixels to spare", 4, false},
        {"columns wider than the grid", -40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeclaracionGrilla g = wf_test::grillaDbx287();
        g.columnas[2].ancho = 1035;  // narrower than its widest RUT
        int columnas = platform::forms::toPixels(195);  // the mark column
        for (const Columna& col : g.columnas) columnas += platform::forms::toPixels(col.ancho);
        g.grilla.width = platform::forms::toTwips(columnas + 2 + c.holgura);
        wf_test::Dbx287 h(nullptr, g);
        h.Show();
        testsupport::FormDriver d(h);
        testsupport::FormDriver::settle();
        platform::forms::FlexGrid& grid = *h.GrPartic;
        ASSERT_GT(grid.Rows(), 300);
        ASSERT_EQ(grid.TextMatrix(1, 2), "99.999.993-K");
        const int letra = int(std::ceil(QFontMetricsF(grid.font()).horizontalAdvance(QStringLiteral("99.999.993-K"))));
        EXPECT_GE(platform::forms::toPixels(grid.ColWidth(2)), letra + 6) << "the RUT cut at the cell's edge";
        EXPECT_GT(grid.verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(grid.horizontalScrollBar()->maximum() > 0, c.lateral);
        if (c.lateral) continue;
        int ancho = 0;
        for (int col = 0; col < grid.Cols(); ++col) ancho += platform::forms::toPixels(grid.ColWidth(col));
        EXPECT_LE(ancho, grid.viewport()->width()) << "the last column partly hidden";
        if (c.holgura == 0) {
            EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx287_rut_barra"))));
        }
    }
}

}  // namespace grid_shapes_test
