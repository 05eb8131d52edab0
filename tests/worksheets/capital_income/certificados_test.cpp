// The certificate grids of mutual funds and other capital income: the rows of each window's key, the
// totals and what they hand back, the RUT refused at accept and at save, the saves refused whole,
// and the rows of the other keys left alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CapitalesFixture.h"
#include "common/Grid.h"
#include "worksheets/capital_income/HojasCertificados.h"

namespace certificados_test {

using namespace capital_income_test;
using namespace worksheets;
using C = CertificadosCapital;

// The three windows: how each is made, where its rows live.
struct Ventana {
    const char* nombre;
    std::function<std::unique_ptr<C>()> crear;
    const char* tabla;
    const char* clave;  // the WHERE of its rows
};

std::unique_ptr<C> conTipo(std::unique_ptr<C> h, int tipo) {
    h->setPropiedades({{QStringLiteral("Tipo_CAPITALMOBILIARio"), tipo}});
    return h;
}

const Ventana kDbx023{"Dbx023", [] { return std::make_unique<Dbx023>(); }, "EDAFONDO",
                      "TIPOITEM = 'FOMU' AND LINEA = '34'"};
const Ventana kDbx024FM{"Dbx024FM", [] { return std::make_unique<Dbx024FM>(); }, "EDAFONDO",
                        "TIPOITEM = 'FM54' AND LINEA = '12'"};
const Ventana kDbx135{"Dbx135", [] { return conTipo(std::make_unique<Dbx135>(), 1); }, "EDA26", "T_CAPMOB = 1"};
const Ventana* const kVentanas[] = {&kDbx023, &kDbx024FM, &kDbx135};

const QString kRutBueno = QStringLiteral("11.111.111-1");
const QString kOtroRut = QStringLiteral("76.086.428-5");

class Certificados : public Capitales {
protected:
    void SetUp() override {
        Capitales::SetUp();
        gLineaActual = 8;
        gCodigoActual = 155;
        gMontoLineaActual = QStringLiteral("7.000");
    }
    void TearDown() override {
        gMontoLineaActual.clear();
        Capitales::TearDown();
    }
    // A stored row of the window's key.
    void insertar(const Ventana& v, const char* item, const QString& institucion, const QString& rut, double pos,
                  double neg) const {
        if (QLatin1String(v.tabla) == QLatin1String("EDA26")) {
            insertarCapital(1, item, institucion, rut, pos, neg);
            return;
        }
        const bool fm = QLatin1String(v.nombre) == QLatin1String("Dbx024FM");
        sql(QStringLiteral("INSERT INTO EDAFONDO (TIPOITEM, NUMITEM, NUMCERTI, INSTITUC, RUT, NETDEPO, NETGIRO, "
                           "NETPOSIT, NETNEGAT, LINEA, CREDGLOB) VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 0)"),
            {fm ? QStringLiteral("FM54") : QStringLiteral("FOMU"), QString::fromLatin1(item),
             QStringLiteral("C") + QString::fromLatin1(item), institucion, rut, pos, neg,
             fm ? QStringLiteral("12") : QStringLiteral("34")});
    }
    void insertarCapital(int tipo, const char* item, const QString& institucion, const QString& rut, double pos,
                         double neg) const {
        sql(QStringLiteral("INSERT INTO EDA26 (NUMITEM, NUMCERTI, INSTITUC, RUT, NETPOSIT, NETNEGAT, T_CAPMOB) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(item), QStringLiteral("C") + QString::fromLatin1(item), institucion, rut, pos, neg,
             tipo});
    }
    // The stored rows of the window's key: item, certificate, institution, RUT, positive, negative.
    QStringList guardadas(const Ventana& v) const {
        return testsupport::rowsSql(db(), QStringLiteral("SELECT NUMITEM, NUMCERTI, INSTITUC, RUT, NETPOSIT, NETNEGAT "
                                                         "FROM %1 WHERE %2 ORDER BY NUMITEM")
                                              .arg(QString::fromLatin1(v.tabla), QString::fromLatin1(v.clave)));
    }
    void vaciar(const Ventana& v) const { sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(v.tabla))); }
    // Types cells of a row from a column on, Enter after each.
    static void teclear(testsupport::FormDriver& d, C& h, int fila, int desde, std::initializer_list<QString> celdas) {
        IrACeldaGrilla(*h.GrPartic, fila, desde);
        d.focus(*h.GrPartic);
        for (const QString& t : celdas) {
            d.typeText(t);
            d.pressEnter();
        }
    }
    static QString celda(const C& h, int fila, int col) { return h.GrPartic->TextMatrix(fila, col); }
};

TEST_F(Certificados, LoadShowsTheKeysRowsAsAbsoluteAmounts) {
    for (const Ventana* v : kVentanas) {
        SCOPED_TRACE(v->nombre);
        {
            auto h = v->crear();
            h->Show();
            EXPECT_EQ(h->GrPartic->Rows(), 2) << "the header and the entry row";
            EXPECT_EQ(h->Total[0]->Caption(), "0 ");
            EXPECT_EQ(h->Total[1]->Caption(), "0 ");
            EXPECT_TRUE(testsupport::grabToPng(*h, pngPath(QString::fromLatin1(v->nombre))));
            h->Unload();
        }
        insertar(*v, "001", QStringLiteral("Banco Uno"), QStringLiteral("111111111"), -500, 0);
        insertar(*v, "002", QStringLiteral("Banco Dos"), QStringLiteral("760864285"), 0, 300);
        auto h = v->crear();
        h->Show();
        ASSERT_EQ(h->GrPartic->Rows(), 4);
        EXPECT_EQ(celda(*h, 1, C::kNumCerti), "C001");
        EXPECT_EQ(celda(*h, 1, C::kInstitucion), "Banco Uno");
        EXPECT_EQ(celda(*h, 1, C::kRut), kRutBueno);
        EXPECT_EQ(celda(*h, 1, C::kPositivo), "500") << "stored -500 shows 500";
        EXPECT_EQ(h->Total[0]->Caption(), "500 ");
        EXPECT_EQ(h->Total[1]->Caption(), "300 ");
        // Dbx023 shows the line's amount beside the header; the others their positive total.
        EXPECT_EQ(h->TotLin->Caption(), v == &kDbx023 ? QStringLiteral("7.000") : QStringLiteral("500 "));
        EXPECT_TRUE(testsupport::grabToPng(*h, pngPath(QString::fromLatin1(v->nombre) + QStringLiteral("_filas"))));
        // Saved again as loaded: the absolute value.
        clic(h->boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h->isVisible());
        EXPECT_EQ(guardadas(*v), (QStringList{"001|C001|Banco Uno|111111111|500|0", "002|C002|Banco Dos|760864285|0|300"}));
        vaciar(*v);
    }
}

TEST_F(Certificados, WithoutACurrentLineTheHeaderNamesTheBackPageCode) {
    gLineaActual = -1;
    gCodigoReverso = 0;
    Dbx135 h;
    h.Show();
    EXPECT_EQ(h.linea->Caption(), "Estamos en el Cód 0 Reverso");
    h.Unload();
}

// A marked row is neither summed nor saved; the rows after it keep their grid index as item. The
// mark made with a key counts as one made with a double click.
TEST_F(Certificados, MarkedRowsLeaveGaps) {
    struct Case {
        const char* name;
        bool teclado;
    };
    const Case cases[] = {{"double click", false}, {"a key on the mark column", true}};
    for (const Ventana* v : kVentanas)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(v->nombre) + ", " + c.name);
            insertar(*v, "001", QStringLiteral("Uno"), QStringLiteral("111111111"), 100, 0);
            insertar(*v, "002", QStringLiteral("Dos"), QStringLiteral("111111111"), 200, 0);
            insertar(*v, "003", QStringLiteral("Tres"), QStringLiteral("111111111"), 0, 40);
            auto h = v->crear();
            h->Show();
            testsupport::FormDriver d(*h);
            if (c.teclado) {
                IrACeldaGrilla(*h->GrPartic, 2, h->columnaMarca());
                d.focus(*h->GrPartic);
                d.typeText(QStringLiteral("x"));
            } else {
                testsupport::doubleClickCell(d, *h->GrPartic, 2, h->columnaMarca());
            }
            ASSERT_TRUE(h->filaMarcada(2));
            EXPECT_EQ(h->Total[0]->Caption(), "100 ");
            clic(h->boton(QStringLiteral("Ok")));
            EXPECT_FALSE(h->isVisible());
            EXPECT_EQ(guardadas(*v), (QStringList{"001|C001|Uno|111111111|100|0", "003|C003|Tres|111111111|0|40"}));
            vaciar(*v);
        }
}

// Dbx135 keeps one result per row: the amount accepted in one column, even an empty one, zeroes the
// other. The fund grids keep both.
TEST_F(Certificados, AnAmountInOneColumnZeroesTheOtherInDbx135) {
    struct Case {
        const char* name;
        const Ventana* v;
        bool anula;
    };
    const Case cases[] = {{"Dbx135", &kDbx135, true}, {"Dbx023", &kDbx023, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        insertar(*c.v, "001", QStringLiteral("Uno"), QStringLiteral("111111111"), 0, 700);
        auto h = c.v->crear();
        h->Show();
        testsupport::FormDriver d(*h);
        teclear(d, *h, 1, C::kPositivo, {QStringLiteral("300")});
        EXPECT_EQ(celda(*h, 1, C::kNegativo), c.anula ? "0" : "700");
        EXPECT_EQ(h->Total[1]->Caption(), c.anula ? "0 " : "700 ");
        EXPECT_EQ(h->TotLin->Caption(), c.anula ? "300 " : "7.000") << "Dbx135's follows its positive total";
        // An emptied negative amount accepted.
        IrACeldaGrilla(*h->GrPartic, 1, C::kNegativo);
        d.focus(*h->GrPartic);
        d.typeText(QStringLiteral("5"));
        d.pressBackspace();
        d.pressEnter();
        EXPECT_EQ(celda(*h, 1, C::kPositivo), c.anula ? "0" : "300");
        EXPECT_EQ(h->Total[0]->Caption(), c.anula ? "0 " : "300 ");
        h->Unload();
        vaciar(*c.v);
    }
}

// A RUT refused at accept: the warning, then the fund grids empty the cell and Dbx135 gives back the
// RUT it held; the accept goes on.
TEST_F(Certificados, ARefusedRutEmptiesOrRestores) {
    struct Case {
        const char* name;
        const Ventana* v;
        bool conRut;
        QString celda;
    };
    const Case cases[] = {
        {"Dbx023 over a good RUT", &kDbx023, true, QString()},
        {"Dbx024FM over a good RUT", &kDbx024FM, true, QString()},
        {"Dbx135 over a good RUT", &kDbx135, true, kRutBueno},
        {"Dbx023 into an empty cell", &kDbx023, false, QString()},
        {"Dbx135 into an empty cell", &kDbx135, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        insertar(*c.v, "001", QStringLiteral("Uno"), c.conRut ? QStringLiteral("111111111") : QString(), 100, 0);
        auto h = c.v->crear();
        h->Show();
        testsupport::FormDriver d(*h);
        svc.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado es Inválido."));
        teclear(d, *h, 1, C::kRut, {QStringLiteral("123")});
        EXPECT_EQ(celda(*h, 1, C::kRut), c.celda);
        ASSERT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
        // A valid RUT is kept in its display form.
        teclear(d, *h, 1, C::kRut, {QStringLiteral("760864285")});
        EXPECT_EQ(celda(*h, 1, C::kRut), kOtroRut);
        h->Unload();
        svc.clearRecord();
        vaciar(*c.v);
    }
}

// Ok refuses a save whole: the window stays open with its grid and the stored rows stay as they were.
TEST_F(Certificados, RefusedSavesKeepTheStoredRows) {
    struct Case {
        const char* name;
        std::function<void()> antes;                                // on the stored rows
        std::function<void(C&, testsupport::FormDriver&)> enGrilla;  // on the open window
        QString mensaje;
        int fila;  // the row the grid goes to; -1 where it stays
    };
    const auto nada = [](C&, testsupport::FormDriver&) {};
    const Case cases[] = {
        {"a row without a RUT", [] {},
         [](C& h, testsupport::FormDriver& d) {
             teclear(d, h, 4, C::kNumCerti, {QStringLiteral("N1"), QStringLiteral("Nueva")});
         },
         QStringLiteral("RUT inválido para la institución 'Nueva'"), 4},
        {"a bad RUT still being typed: its warning, then the emptied cell refuses the save", [] {},
         [this](C& h, testsupport::FormDriver& d) {
             IrACeldaGrilla(*h.GrPartic, 1, C::kRut);
             d.focus(*h.GrPartic);
             d.typeText(QStringLiteral("123"));
             svc.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado es Inválido."));
         },
         QStringLiteral("RUT inválido para la institución 'Uno'"), 1},
        {"a third insert that fails",
         [this] {
             sql(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON EDAFONDO WHEN NEW.NUMITEM = '003' "
                                "BEGIN SELECT RAISE(ABORT, 'tercera fila rechazada'); END"));
         },
         nada, QStringLiteral("tercera fila rechazada"), -1},
        {"a stored name of 51 characters",
         [this] {
             sql(QStringLiteral("UPDATE EDAFONDO SET INSTITUC = ? WHERE NUMITEM = '002'"), {QString(51, u'N')});
         },
         nada, QStringLiteral("supera los 50 caracteres"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        insertar(kDbx023, "001", QStringLiteral("Uno"), QStringLiteral("111111111"), 100, 0);
        insertar(kDbx023, "002", QStringLiteral("Dos"), QStringLiteral("111111111"), 200, 0);
        insertar(kDbx023, "003", QStringLiteral("Tres"), QStringLiteral("111111111"), 300, 0);
        c.antes();
        const QStringList antes = guardadas(kDbx023);
        Dbx023 h;
        h.Show();
        testsupport::FormDriver d(h);
        c.enGrilla(h, d);
        const int filas = h.GrPartic->Rows();
        svc.expectMessage(platform::vbOK, c.mensaje);
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(h.GrPartic->Rows(), filas);
        EXPECT_EQ(guardadas(kDbx023), antes);
        if (c.fila >= 0) {
            EXPECT_EQ(h.GrPartic->Row(), c.fila);
            EXPECT_EQ(h.GrPartic->Col(), C::kRut);
        }
        h.Unload();
        sql(QStringLiteral("DROP TRIGGER IF EXISTS falla"));
        sql(QStringLiteral("DELETE FROM EDAFONDO"));
        svc.clearRecord();
    }
}

// What Ok writes as it stands: a name with an apostrophe, and an amount still being typed.
TEST_F(Certificados, OkAcceptsThePendingCellAndKeepsApostrophes) {
    Dbx024FM h;
    h.Show();
    testsupport::FormDriver d(h);
    teclear(d, h, 1, C::kNumCerti, {QStringLiteral("77"), QStringLiteral("Banco O'Higgins"), QStringLiteral("111111111")});
    IrACeldaGrilla(*h.GrPartic, 1, C::kPositivo);
    d.focus(*h.GrPartic);
    d.typeText(QStringLiteral("3000"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(guardadas(kDbx024FM), (QStringList{"001|77|Banco O'Higgins|111111111|3000|0"}));
    EXPECT_EQ(h.resultado.gPositivoFondos54Bis, 3000);
    EXPECT_EQ(h.resultado.gResultadoFondos54Bis, 1);
}

// Time deposits typed by keys alone, as a user fills the certificate grid: on the grid (each cell
// typed, Enter to the next) or in the edit box under it (Tab into it, type, Enter), then Tab until
// Aceptar has the focus and Enter or Space, or a click on it. What the grid shows is what is stored:
// passing through the edit box (which holds the negative column's "0") zeroes no positive amount, and
// a row typed in the edit box is a row.
TEST_F(Certificados, RowsTypedByKeysAreStoredAsShownHoweverAceptarIsReached) {
    enum Modo { EnLaGrilla, EnElEditor };
    enum Pulsa { TabEnter, TabEspacio, Clic };
    struct Case {
        const char* name;
        Modo modo;
        Pulsa pulsa;
    };
    const Case cases[] = {
        {"grid, Tab to Aceptar, Enter", EnLaGrilla, TabEnter},
        {"grid, Tab to Aceptar, Space", EnLaGrilla, TabEspacio},
        {"grid, a click on Aceptar", EnLaGrilla, Clic},
        {"edit box, Tab to Aceptar, Enter", EnElEditor, TabEnter},
        {"edit box, a click on Aceptar", EnElEditor, Clic},
    };
    const QStringList filas[] = {
        {QStringLiteral("123"), QStringLiteral("Banco Uno"), QStringLiteral("11111111-1"),
         QStringLiteral("1350000")},
        {QStringLiteral("124"), QStringLiteral("Banco Dos"), QStringLiteral("76086428-5"),
         QStringLiteral("100000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = kDbx135.crear();
        h->Show();
        testsupport::FormDriver d(*h);
        ASSERT_EQ(d.focused(), h->GrPartic) << "the window opens on the grid's first cell";
        for (const QStringList& fila : filas) {
            if (&fila != &filas[0]) d.pressEnter();  // from the row's negative "0" to the next row
            for (const QString& texto : fila) {
                if (c.modo == EnElEditor) {
                    d.pressTab();
                    ASSERT_EQ(d.focused(), h->GEdit);
                }
                d.typeText(texto);
                d.pressEnter();
            }
        }
        // On the last row's negative amount, its "0" in the edit box: Tab passes through it.
        ASSERT_EQ(h->GrPartic->Col(), C::kNegativo);
        EXPECT_EQ(h->GEdit->Text(), "0");
        EXPECT_EQ(h->Total[0]->Caption(), "1.450.000 ");
        auto* ok = h->boton(QStringLiteral("Ok"));
        if (c.pulsa == Clic) {
            d.click(*ok->Label1);
        } else {
            for (int i = 0; i < 20 && d.focused() != ok; ++i) d.pressTab();
            ASSERT_EQ(d.focused(), ok);
            if (c.pulsa == TabEnter)
                d.pressEnter();
            else
                d.key(Qt::Key_Space, QStringLiteral(" "));
        }
        EXPECT_FALSE(h->isVisible());
        EXPECT_EQ(testsupport::rowsSql(
                      db(), QStringLiteral("SELECT NUMITEM, NUMCERTI, INSTITUC, RUT, CAST(NETPOSIT AS "
                                           "INTEGER), CAST(NETNEGAT AS INTEGER) FROM EDA26 ORDER BY "
                                           "NUMITEM"))
                      .join(u'\n')
                      .toStdString(),
                  "001|123|Banco Uno|111111111|1350000|0\n002|124|Banco Dos|760864285|100000|0");
        EXPECT_EQ(h->totalPositivo(), 1450000);
        vaciar(kDbx135);
    }
}

// Dbx135 saves the rows of its kind only.
TEST_F(Certificados, Dbx135TouchesOnlyItsKind) {
    insertarCapital(2, "001", QStringLiteral("Otra"), QStringLiteral("111111111"), 900, 0);
    insertarCapital(2, "002", QStringLiteral("Otra Dos"), QStringLiteral("111111111"), 0, 90);
    auto h = kDbx135.crear();
    h->Show();
    EXPECT_EQ(h->GrPartic->Rows(), 2) << "the other kind's rows are not shown";
    testsupport::FormDriver d(*h);
    teclear(d, *h, 1, C::kNumCerti, {QStringLiteral("5"), QStringLiteral("Banco"), QStringLiteral("111111111"),
                                     QStringLiteral("10")});
    clic(h->boton(QStringLiteral("Ok")));
    EXPECT_EQ(testsupport::rowsSql(db(), QStringLiteral("SELECT T_CAPMOB, NUMITEM, INSTITUC, NETPOSIT, NETNEGAT "
                                                        "FROM EDA26 ORDER BY T_CAPMOB, NUMITEM")),
              (QStringList{"1|001|Banco|10|0", "2|001|Otra|900|0", "2|002|Otra Dos|0|90"}));
    auto otra = conTipo(std::make_unique<Dbx135>(), 2);
    otra->Show();
    EXPECT_EQ(otra->GrPartic->Rows(), 4);
    EXPECT_EQ(otra->Total[0]->Caption(), "900 ");
    otra->Unload();
}

// What each window hands back to the summary that opens it: Ok the totals shown, Cancel 2, the close
// box nothing (and saves nothing: a reopening shows the stored rows).
TEST_F(Certificados, WhatTheOpenerReceives) {
    insertar(kDbx023, "001", QStringLiteral("Uno"), QStringLiteral("111111111"), 100, 0);
    insertar(kDbx023, "002", QStringLiteral("Dos"), QStringLiteral("111111111"), 0, 25);
    struct Case {
        const char* name;
        const char* boton;  // nullptr: the close box
        int estado;
        double positivo, negativo;
    };
    const Case cases[] = {
        {"close box", nullptr, 0, 0, 0},
        {"Cancel, reopened after the close box", "Cancel", 2, 0, 0},
        {"Ok", "Ok", 1, 100, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        svc.expectModal<Dbx023>([&](Dbx023& h) {
            testsupport::FormDriver d(h);
            EXPECT_EQ(celda(h, 1, C::kInstitucion), "Uno") << "the stored rows";
            // A change that only Ok keeps.
            teclear(d, h, 1, C::kInstitucion, {QStringLiteral("Cambiada")});
            if (c.boton)
                clic(h.boton(QString::fromLatin1(c.boton)));
            else
                h.close();
        });
        const auto r = abrirHoja<ResultadoDbx023>(QStringLiteral("Dbx023"), nullptr);
        EXPECT_EQ(r.aceptado, c.estado == 1);
        EXPECT_EQ(r.gResultadoFondosAccionarios, c.estado);
        EXPECT_EQ(r.gPositivoFondosAccionarios, c.positivo);
        EXPECT_EQ(r.gNegativoFondosAccionarios, c.negativo);
        EXPECT_EQ(r.gCreditoConDevolucionFondosAccionarios, 0);
        EXPECT_EQ(r.gCreditoSinDevolucionFondosAccionarios, 0);
        EXPECT_EQ(guardadas(kDbx023).value(0).section(u'|', 2, 2), c.estado == 1 ? "Cambiada" : "Uno");
        sql(QStringLiteral("UPDATE EDAFONDO SET INSTITUC = 'Uno' WHERE NUMITEM = '001'"));
    }
    struct Otra {
        const char* nombre;
        std::function<std::pair<int, double>()> abrir;
    };
    insertar(kDbx024FM, "001", QStringLiteral("Uno"), QStringLiteral("111111111"), 40, 0);
    insertarCapital(2, "001", QStringLiteral("Uno"), QStringLiteral("111111111"), 60, 0);
    const Otra otras[] = {
        {"Dbx024FM",
         [] {
             const auto r = abrirHoja<ResultadoDbx024FM>(QStringLiteral("Dbx024FM"), nullptr);
             return std::pair{r.gResultadoFondos54Bis, r.gPositivoFondos54Bis};
         }},
        {"Dbx135 of kind 2",
         [] {
             const auto r = abrirHoja<ResultadoDbx135>(QStringLiteral("Dbx135"), nullptr,
                                                       {{QStringLiteral("Tipo_CAPITALMOBILIARio"), 2}});
             return std::pair{r.gResultadoOtrosCapitales, r.gPositivoOtrosCapitales};
         }},
    };
    for (const Otra& o : otras) {
        SCOPED_TRACE(o.nombre);
        svc.expectModal([](QWidget& w) { clic(dynamic_cast<Hoja&>(w).boton(QStringLiteral("Ok"))); });
        EXPECT_EQ(o.abrir(), (std::pair{1, QString::fromLatin1(o.nombre) == "Dbx024FM" ? 40.0 : 60.0}));
    }
}

}  // namespace certificados_test
