// The register dialogs of boxes 15, 16 and 21: opened by name through the window registry, the load
// and store round trip against the bindings written out in tests/support, each register's balances
// worked by hand (previewed by the form, stored by the recalculation pass), what a leave writes,
// the leave's refusals, the tab order and their pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "boxes/FormulariosRegistros.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "common/RegistroHojas.h"
#include "pages/Recalculo.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "support/CodigosRegistros.h"
#include "support/Printers.h"

namespace {

using boxes::RegistroRecuadro;
using Codigos = std::vector<std::pair<int, double>>;

using recuadros_test::kNegativo;

using recuadros_test::monto;

struct Registro {
    const char* nombre;
    const char* titulo;
    int regimen;
    std::function<RegistroRecuadro*()> crear;
    std::span<const testsupport::CajaCodigo> codigos;
};

const Registro kRegistros[] = {
    {"FrmRec15", "Recuadro 15: RRE y STUT", 1, [] { return new boxes::FrmRec15; },
     testsupport::kCodigosRec15},
    {"FrmRec16", "Recuadro 16: SAC", 1, [] { return new boxes::FrmRec16; }, testsupport::kCodigosRec16},
    {"FormRec21", "RECUADRO N° 21: REGISTRO SAC ", 2, [] { return new boxes::FormRec21; },
     testsupport::kCodigosRec21},
};
const Registro& registro(const char* nombre) {
    for (const Registro& r : kRegistros)
        if (QLatin1String(r.nombre) == QLatin1String(nombre)) return r;
    throw std::invalid_argument(nombre);
}

bool oculta15(int indice) {
    for (const int i : testsupport::kOcultasRec15)
        if (i == indice) return true;
    return false;
}

class Registers : public recuadros_test::RecuadrosTest {
protected:
    void SetUp() override {
        RecuadrosTest::SetUp();
        // Every store the form makes reaches the database, where the log below sees it: with nothing kept,
        // a store of what a row holds already runs its statement too.
        store::setCachesActivas(false);
        // Every write to the code store, in its order.
        for (const char* s : {"create table LogGuardado (n integer primary key autoincrement, Cod text)",
                              "create trigger LogIns after insert on Tablacodigo begin "
                              "insert into LogGuardado (Cod) values (new.Cod); end",
                              "create trigger LogUpd after update on Tablacodigo begin "
                              "insert into LogGuardado (Cod) values (new.Cod); end"})
            ASSERT_GE(gConexionF22.execute(QString::fromLatin1(s)), 0)
                << gConexionF22.errorDescription().toStdString();
    }
    void TearDown() override { store::setCachesActivas(true); }
    static QList<int> escrituras() {
        QList<int> out;
        for (platform::db::Recordset rs =
                 gConexionF22.query(QStringLiteral("select Cod from LogGuardado order by n"));
             !rs.eof(); rs.moveNext())
            out << int(rs.field(0).toDouble());
        return out;
    }
    static void olvidarEscrituras() {
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from LogGuardado")), 0);
    }
    static void limpiar() { ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0); }
    static void poner(const Codigos& codigos) {
        for (const auto& [c, v] : codigos) guardar(c, v);
    }
};

// ---------------------------------------------------------------------------------------------
TEST_F(Registers, OpenedByNameAsModalDialogsOfTheirRegime) {
    pages::registrarSecciones();
    for (const Registro& r : kRegistros) {
        SCOPED_TRACE(r.nombre);
        gTipoRegimen = r.regimen;
        bool visto = false;
        svc.expectModal([&](QWidget& w) {
            auto* f = dynamic_cast<RegistroRecuadro*>(&w);
            ASSERT_NE(f, nullptr);
            visto = true;
            EXPECT_EQ(f->Caption(), QString::fromUtf8(r.titulo));
            EXPECT_EQ(f->objectName(), QLatin1String(r.nombre));
            EXPECT_EQ(f->linea.Count(), int(r.codigos.size()));
            testsupport::FormDriver d(*f);
            // A value typed into the focused cell is kept when the dialog closes.
            d.type(f->linea(r.codigos[0].indice), QStringLiteral("4321"));
        });
        EXPECT_TRUE(pages::abrirHoja(QString::fromLatin1(r.nombre), nullptr));
        EXPECT_TRUE(visto);
        EXPECT_EQ(almacenado(r.codigos[0].codigo), 4321);
    }
}

TEST_F(Registers, EveryCellShowsItsCodeAndALeaveStoresIt) {
    svc.answerAllMessages(platform::vbOK);
    for (const Registro& r : kRegistros) {
        SCOPED_TRACE(r.nombre);
        limpiar();
        for (const auto& c : r.codigos) guardar(c.codigo, c.codigo * 10 + 7);
        guardar(1199, 11997);
        std::unique_ptr<RegistroRecuadro> f(r.crear());
        f->Show();
        testsupport::FormDriver d(*f);
        const bool es15 = r.codigos.data() == testsupport::kCodigosRec15;
        for (const auto& c : r.codigos) {
            SCOPED_TRACE(c.indice);
            const bool rai = es15 && c.indice == testsupport::kCeldaRaiRec15;
            // Box 15 computes its results at opening; the others show them as stored.
            if (c.digitada || !es15) {
                EXPECT_EQ(f->linea(c.indice).Text(), monto(c.codigo * 10 + 7));
            }
            if (rai) {
                EXPECT_EQ(f->linea(c.indice).Text(), monto(11997));
            }
            EXPECT_EQ(f->linea(c.indice).Locked(), !c.digitada);
            EXPECT_EQ(f->linea(c.indice).isVisibleTo(f.get()), !(es15 && oculta15(c.indice)));
        }
        // The cell of the year's RAI shows 1199; the register stores no copy of it (the pass does).
        if (es15) {
            EXPECT_EQ(almacenado(1205), 1205 * 10 + 7);
        }
        // Each visible cell has a code label showing the code it stores; hidden cells show none.
        QStringList etiquetas, visibles;
        for (const int e : f->Label3.indexes()) {
            const QString t = f->Label3(e).Caption();
            if (f->Label3(e).isVisibleTo(f.get()) && !t.isEmpty() && t.toInt() > 0) etiquetas << t;
        }
        for (const auto& c : r.codigos)
            if (!(es15 && oculta15(c.indice))) visibles << QString::number(c.codigo);
        etiquetas.sort();
        visibles.sort();
        EXPECT_EQ(etiquetas, visibles);
        for (const auto& c : r.codigos) {
            if (!c.digitada || (es15 && oculta15(c.indice))) continue;
            SCOPED_TRACE(c.codigo);
            d.enter(f->linea(c.indice), QString::number(c.codigo + 1));
            EXPECT_EQ(almacenado(c.codigo), c.codigo + 1);
        }
        f->Unload();
    }
}

// ---------------------------------------------------------------------------------------------
// Each register's balances, worked by hand. The form previews them when it opens (box 15) or when a
// cell is left, and stores none; the pass computes and stores the same codes from the store, and the
// register shows what it stored.
struct CasoSaldo {
    const char* nombre;
    const char* registro;
    Codigos entrada;
    Codigos esperado;
};

const CasoSaldo kCasosSaldo[] = {
    {"15 RAP negative remnant", "FrmRec15", {{1221, 100}, {1222, 300}}, {{1232, 0}, {1233, 200}}},
    {"15 RAI negative is lost; 1261 copies 1201",
     "FrmRec15",
     {{1200, 100}, {1201, 300}},
     {{1210, 0}, {1261, 300}, {1269, 0}}},
    {"15 ISFUT adds row 3", "FrmRec15", {{1223, 500}}, {{1749, 500}}},
    {"15 OTRAS negative into hidden 1751", "FrmRec15", {{1736, 50}}, {{1750, 0}, {1751, 50}}},
    {"15 hidden 1732 subtracts", "FrmRec15", {{1731, 100}, {1732, 70}}, {{1750, 30}, {1751, 0}}},
    {"15 zero balance", "FrmRec15", {{1246, 100}, {1250, 100}}, {{1256, 0}, {1257, 0}}},
    // 1692 gives the pass a year's RAI of 1,000 through box 13; the form reads 1199 as stored.
    {"15 RAI of the year", "FrmRec15", {{1199, 1000}, {1692, 1000}}, {{1205, 1000}, {1210, 1000}}},
    {"15 every column",
     "FrmRec15",
     {{1200, 5000},
      {1202, 100},
      {1209, 600},
      {1211, 70},
      {1219, 80},
      {1221, 900},
      {1231, 100},
      {1730, 10},
      {1747, 4},
      {1234, 30},
      {1243, 40},
      {1246, 60},
      {1255, 20},
      {1260, 300},
      {1262, 25},
      {1201, 200}},
     {{1210, 4300},
      {1220, 0},
      {1232, 800},
      {1233, 0},
      {1749, 6},
      {1244, 0},
      {1245, 10},
      {1256, 40},
      {1257, 0},
      {1261, 200},
      {1269, 125}}},
    {"16 column 1 negative", "FrmRec16", {{1270, 100}, {1821, 300}}, {{1278, 0}, {1723, 200}}},
    {"16 column 5 keeps no negative", "FrmRec16", {{1315, 50}}, {{1323, 0}}},
    {"16 column 3 into cell 80",
     "FrmRec16",
     {{1288, 1000}, {1292, 200}, {1298, 300}},
     {{1312, 900}, {1299, 0}, {1300, 0}}},
    {"16 zero balance", "FrmRec16", {{1279, 40}, {1822, 40}}, {{1287, 0}, {1724, 0}}},
    {"16 columns 4, 6, 7, 8",
     "FrmRec16",
     {{1301, 10}, {1311, 30}, {1324, 500}, {1325, 100}, {1335, 7}, {1339, 3}, {1346, 90}, {1354, 20}},
     {{1300, 0}, {1373, 20}, {1334, 400}, {1345, 10}, {1355, 70}}},
    {"21 column 1 negative", "FormRec21", {{1495, 100}, {1655, 300}}, {{1563, 0}, {1368, 200}}},
    {"21 column 5 keeps no negative", "FormRec21", {{1508, 50}}, {{1567, 0}}},
    {"21 column 6 ISFUT row", "FormRec21", {{1501, 1000}, {1506, 300}, {1560, 200}}, {{1568, 500}}},
    {"21 column 2 IDPC base", "FormRec21", {{1513, 400}, {1558, 150}}, {{1564, 250}, {1371, 0}}},
    {"21 columns 3, 4, 7, 8",
     "FormRec21",
     {{1497, 10}, {1551, 30}, {1498, 80}, {1526, 5}, {1502, 70}, {1507, 20}, {1503, 9}, {1562, 4}},
     {{1565, 0}, {1571, 20}, {1566, 85}, {1572, 0}, {1569, 50}, {1570, 5}}},
};

TEST_F(Registers, BalancesThroughTheForm) {
    for (const CasoSaldo& c : kCasosSaldo) {
        SCOPED_TRACE(c.nombre);
        limpiar();
        poner(c.entrada);
        const Registro& r = registro(c.registro);
        gTipoRegimen = r.regimen;
        std::unique_ptr<RegistroRecuadro> f(r.crear());
        f->Show();
        testsupport::FormDriver d(*f);
        // Leaving the first cell unchanged computes (box 15 has computed at opening already).
        d.focus(f->linea(r.codigos[0].indice));
        d.pressTab();
        // The unchanged cell is stored too, created when it was absent.
        EXPECT_EQ(almacenado(r.codigos[0].codigo), ValorMonto(f->linea(r.codigos[0].indice).Text()));
        const auto entrada = [&c](int codigo) {
            for (const auto& [e, v] : c.entrada)
                if (e == codigo) return std::optional<double>(v);
            return std::optional<double>();
        };
        for (const auto& [codigo, valor] : c.esperado) {
            SCOPED_TRACE(codigo);
            EXPECT_EQ(f->linea(f->celdaDe(codigo)).Text(), monto(valor));
            EXPECT_EQ(almacenado(codigo), entrada(codigo)) << "a preview is not stored";
        }
        pages::recalcular(true, false);
        f->mostrarGuardado();
        for (const auto& [codigo, valor] : c.esperado) {
            SCOPED_TRACE(codigo);
            EXPECT_EQ(almacenado(codigo), valor);
            EXPECT_EQ(f->linea(f->celdaDe(codigo)).Text(), monto(valor));
        }
        f->Unload();
    }
}

TEST_F(Registers, BalancesThroughTheRecalculationPass) {
    for (const CasoSaldo& c : kCasosSaldo) {
        SCOPED_TRACE(c.nombre);
        limpiar();
        poner(c.entrada);
        gTipoRegimen = registro(c.registro).regimen;
        pages::recalcular(true, false);
        for (const auto& [codigo, valor] : c.esperado) EXPECT_EQ(almacenado(codigo), valor) << codigo;
    }
}

// ---------------------------------------------------------------------------------------------
TEST_F(Registers, NoRegisterStoresWhenItOpens) {
    struct Case {
        const char* registro;
        int resultado;  // a computed cell's code
        bool previsto;  // box 15 previews its results at opening
    };
    const Case cases[] = {{"FrmRec15", 1257, true}, {"FrmRec16", 1278, false}, {"FormRec21", 1563, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registro);
        limpiar();
        const Registro& r = registro(c.registro);
        // A stale result stays on screen until a cell is left (box 15 replaces it at once).
        guardar(c.resultado, 999);
        olvidarEscrituras();
        std::unique_ptr<RegistroRecuadro> f(r.crear());
        f->Show();
        testsupport::FormDriver d(*f);
        EXPECT_EQ(escrituras().size(), 0) << ::testing::PrintToString(escrituras());
        for (const auto& cc : r.codigos)
            if (cc.codigo != c.resultado) {
                EXPECT_EQ(f->linea(cc.indice).Text(), QStringLiteral("0")) << cc.indice;
            }
        EXPECT_EQ(f->linea(f->celdaDe(c.resultado)).Text(),
                  c.previsto ? QStringLiteral("0") : QStringLiteral("999"));
        f->Unload();
        EXPECT_EQ(escrituras().size(), 0);  // closing stores nothing when nothing was typed
        EXPECT_EQ(almacenado(c.resultado), 999);
    }
}

TEST_F(Registers, ALeaveStoresOnlyTheTypedCell) {
    struct Case {
        const char* registro;
        int celda;
        int codigo;
    };
    const Case cases[] = {{"FrmRec15", 13, 1201}, {"FrmRec16", 1, 1270}, {"FormRec21", 90, 1495}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registro);
        limpiar();
        const Registro& r = registro(c.registro);
        std::unique_ptr<RegistroRecuadro> f(r.crear());
        f->Show();
        testsupport::FormDriver d(*f);
        d.focus(f->linea(c.celda));
        olvidarEscrituras();
        d.enter(f->linea(c.celda), QStringLiteral("250"));
        EXPECT_EQ(escrituras(), QList<int>{c.codigo});
        if (c.codigo == 1201) {
            // The amount imputed to the ISFUT is carried to the STUT column and counts in both: on
            // screen, until the pass stores it.
            EXPECT_EQ(f->linea(15).Text(), QStringLiteral("250"));
            EXPECT_EQ(almacenado(1261), std::nullopt);
            EXPECT_EQ(almacenado(1210), std::nullopt);
        }
        f->Unload();
    }
}

TEST_F(Registers, Box21ShowsColumnOneFirst) {
    const int resultados[] = {1563, 1368, 1564, 1371, 1565, 1571, 1566, 1572, 1567, 1568, 1569, 1570};
    for (const int c : resultados) guardar(c, 999);  // every result changes on screen
    boxes::FormRec21 f;
    f.Show();
    testsupport::FormDriver d(f);
    d.type(f.linea(90), QStringLiteral("250"));
    QList<int> mostrados, esperados;
    f.linea.Change = [&](int i) { mostrados << i; };
    d.pressTab();
    for (const int c : resultados) esperados << f.celdaDe(c);
    EXPECT_EQ(mostrados, esperados);
    f.Unload();
}

TEST_F(Registers, LeavingRefusesNegativesAndNonNumbersAndCountsAnEmptyCellZero) {
    struct Case {
        const char* nombre;
        const char* registro;
        int celda;
        int codigo;
        const char* texto;  // nullptr: the stored -40 as loaded
        const char* queda;
        std::optional<double> guardado;
        bool mensaje;
        int pitidos = 0;
    };
    const Case cases[] = {
        {"negative from the store", "FrmRec15", 1, 1200, nullptr, "0", -40, true},
        {"negative from the store", "FrmRec16", 1, 1270, nullptr, "0", -40, true},
        {"pasted minus", "FormRec21", 90, 1495, "-7", "0", -40, true},
        {"not a number: the stored amount again", "FrmRec16", 1, 1270, "abc", "(40)", -40, false, 1},
        {"emptied counts 0", "FormRec21", 90, 1495, "", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        SCOPED_TRACE(c.registro);
        limpiar();
        const Registro& r = registro(c.registro);
        guardar(c.codigo, -40);
        std::unique_ptr<RegistroRecuadro> f(r.crear());
        f->Show();
        testsupport::FormDriver d(*f);
        const int resultado = f->declaracion().columnas[0].positivo;
        guardar(resultado, 77);  // only a computation rewrites it
        EXPECT_EQ(f->linea(c.celda).Text(), QStringLiteral("(40)"));
        d.focus(f->linea(c.celda));
        if (c.texto) f->linea(c.celda).setText(QString::fromUtf8(c.texto));
        if (c.mensaje) svc.expectMessage(platform::vbOK, kNegativo);
        d.pressTab();
        EXPECT_EQ(f->linea(c.celda).Text(), QString::fromUtf8(c.queda));
        EXPECT_EQ(almacenado(c.codigo), c.guardado);
        EXPECT_EQ(almacenado(resultado), 77);  // a result is the pass's: no leave stores it
        if (c.mensaje) {
            ASSERT_FALSE(svc.messages().empty());
            EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
            // The next leave counts the refused cell as 0.
            d.focus(f->linea(r.codigos[5].indice));
            d.pressTab();
            EXPECT_EQ(f->linea(f->celdaDe(resultado)).Text(), QStringLiteral("0"));
            EXPECT_EQ(almacenado(c.codigo), -40);
        }
        EXPECT_EQ(svc.beeps(), c.pitidos);
        f->Unload();
        svc.clearRecord();
    }
}

// Tab (and Enter) go down the screen, past hidden and computed cells, the last cell round to the first:
// a register made row by row keeps its rows; one whose cells were made out of place (1821 and 1822,
// under the first row, made last) goes down each column of cells, then to the top of the next one.
TEST_F(Registers, TabOrderGoesDownTheScreenAndWraps) {
    struct Case {
        const char* registro;
        int desde;
        QList<int> siguientes;
    };
    const Case cases[] = {
        {"FrmRec15", 9, {11, 12, 13}},   // the hidden cell 10 is skipped
        {"FrmRec15", 87, {1, 2}},        // and so is 88; past the computed 89 and 90, the first cell
        {"FrmRec15", 14, {16, 17}},      // a computed cell is passed over
        {"FrmRec16", 1, {90, 13}},       // 1821 stands under the first cell
        {"FrmRec16", 64, {2, 91, 14}},   // the bottom of a column, to the top of the next one
        {"FormRec21", 88, {90, 91, 1}},  // 1495 and 1496 come first: they begin the top row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registro);
        SCOPED_TRACE(c.desde);
        std::unique_ptr<RegistroRecuadro> f(registro(c.registro).crear());
        f->Show();
        testsupport::FormDriver d(*f);
        d.focus(f->linea(c.desde));
        for (const int siguiente : c.siguientes) {
            d.pressEnter();  // Enter moves on as Tab does
            const platform::forms::ControlBase* b = platform::forms::ControlBase::of(d.focused());
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Index(), siguiente);
            EXPECT_EQ(d.focused(), &f->linea(b->Index()));
        }
        f->Unload();
    }
}

TEST_F(Registers, Pictures) {
    for (const Registro& r : kRegistros) {
        SCOPED_TRACE(r.nombre);
        limpiar();
        for (const auto& c : r.codigos)
            if (c.digitada) guardar(c.codigo, c.codigo);
        std::unique_ptr<RegistroRecuadro> f(r.crear());
        f->Show();
        testsupport::FormDriver d(*f);
        foto(*f, (QByteArray(r.nombre) + ".png").constData());
        f->Unload();
    }
}

}  // namespace
