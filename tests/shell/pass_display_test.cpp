// What the screen shows is the store: at the end of every pass, whoever asked for it, every box of the
// section on screen (the box with the focus included) shows the figure the pass left in the store, and
// the header is current. A page stores what the user typed; the figures the pass computes are never read
// back from the page's text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "boxes/FormularioRecuadro.h"
#include "common/Conv32.h"
#include "common/RegistroSecciones.h"
#include "engine/AccesoMotor.h"
#include "engine/InicializaGlobalesF22.h"
#include "engine/RecalculoF22.h"
#include "pages/PaginaF22.h"
#include "pages/SeccionesFixture.h"
#include "pages/Recalculo.h"
#include "pages/SeccionesPaginas.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"
#include "store/ActParam.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "platform/ini/Ini.h"
#include "support/FakeSoapServer.h"
#include "support/FormDriver.h"

namespace {

using platform::forms::TextBox;

using PassDisplay = pagestest::SeccionesTest;

// One box of a section on screen: the box and the code it shows.
struct Mostrada {
    TextBox* caja;
    double codigo;
    bool digitada;
};

// The boxes of the section on screen that show a code of the store, in tab order.
std::vector<Mostrada> cajasMostradas(platform::forms::Form& forma) {
    std::vector<Mostrada> out;
    if (auto* pagina = dynamic_cast<pages::PaginaF22*>(&forma)) {
        for (const pages::Casilla& c : pagina->casillas())
            if (pagina->linea.exists(c.indice) && c.entrada != pages::Entrada::Texto)
                out.push_back(
                    {&pagina->linea(c.indice), c.codigo,
                     c.entrada == pages::Entrada::Digitada || c.entrada == pages::Entrada::SoloDigitos});
    } else if (auto* recuadro = dynamic_cast<boxes::FormularioRecuadro*>(&forma)) {
        for (const boxes::CajaRecuadro& c : recuadro->cajas())
            if (recuadro->linea.exists(c.indice) && !c.detalle && c.carga != boxes::kSinCodigo)
                out.push_back({&recuadro->linea(c.indice), c.carga, c.tipo == boxes::TipoCaja::Digitada});
    }
    std::sort(out.begin(), out.end(),
              [](const Mostrada& a, const Mostrada& b) { return a.caja->TabIndex() < b.caja->TabIndex(); });
    return out;
}

bool abierta(const TextBox& caja, const QWidget& forma) {
    return caja.isEnabled() && !caja.Locked() && caja.isVisibleTo(&forma);
}

// Over every section of pages and box forms: an amount typed into the section's first open box, F9,
// and a pass that changes every other figure the section shows. Once the pass has ended, every box
// (the one with the focus too) shows what the store holds; nothing waits for the focus to move.
TEST_F(PassDisplay, EveryBoxOfTheSectionOnScreenShowsTheStoreAfterThePass) {
    int comprobadas = 0;
    for (const shell::SeccionF22& s : shell::seccionesF22()) {
        if (!shell::fabricaSeccion(s.numero) || !pagestest::elegirContribuyente(s.numero)) continue;
        SCOPED_TRACE(s.formulario.toStdString());
        MDIMain w;
        w.show();
        w.LlenaComboF22();
        testsupport::FormDriver d(w);
        int entrada = -1;
        for (int i = 0; i < w.Form22->ListCount(); ++i)
            if (w.Form22->ItemData(i) == s.numero) entrada = i;
        ASSERT_GE(entrada, 0);
        w.Form22->setListIndex(entrada);
        testsupport::FormDriver::settle();
        platform::forms::Form* forma = w.CurFrm();
        ASSERT_TRUE(forma);
        const std::vector<Mostrada> cajas = cajasMostradas(*forma);
        // The identification page and box 5 show nothing of the code store.
        if (cajas.empty()) continue;
        const Mostrada* tecleada = nullptr;
        for (const Mostrada& m : cajas)
            if (m.digitada && abierta(*m.caja, *forma)) {
                tecleada = &m;
                break;
            }
        if (tecleada) d.type(*tecleada->caja, QStringLiteral("4321"));
        // Late in the pass every other code the section shows takes a figure of its own.
        engine::setObservadorPasos([&](const QString& paso) {
            if (paso != QLatin1String("FinRelojDeArena")) return;
            double n = 1000;
            for (const Mostrada& m : cajas)
                if (&m != tecleada) GuardarCodigo(m.codigo, 1, n += 1000);
        });
        d.key(Qt::Key_F9);
        engine::setObservadorPasos({});
        if (tecleada) {
            EXPECT_EQ(d.focused(), tecleada->caja);
        }
        for (const Mostrada& m : cajas) {
            // Box 31 of page 1 shows code 1635 only as filed under that page.
            if (s.numero == 1 && m.codigo == 1635) continue;
            EXPECT_EQ(m.caja->Text(), textoMonto(ValorMonto(TraerCodigo(m.codigo))))
                << "code " << m.codigo << (m.caja->hasFocus() ? " (focus)" : "");
        }
        EXPECT_FALSE(w.PagoImp->Caption().contains("F9")) << w.PagoImp->Caption().toStdString();
        ++comprobadas;
        w.Unload();
    }
    // Pages 1 to 8 and 10 (box 4), and the box forms 3, 6, 9, 10, 11, 14 D N° 8 and 24.
    EXPECT_EQ(comprobadas, 16);
}

}  // namespace

namespace {

// A Pro Pyme company, whose sections are pages 4 to 7.
void empresaProPyme() {
    gTipoContribuyente = 1;
    gTributaComoPersona = 0;
    gTipoRegimen = 2;
    gRutCarpeta = QStringLiteral("76543210");
}

pages::PaginaF22* mostrarSeccion(MDIMain& w, int seccion) {
    w.LlenaComboF22();
    for (int i = 0; i < w.Form22->ListCount(); ++i)
        if (w.Form22->ItemData(i) == seccion) w.Form22->setListIndex(i);
    testsupport::FormDriver::settle();
    return dynamic_cast<pages::PaginaF22*>(w.CurFrm());
}

const QString kMarca = QStringLiteral(" (F9 para recalcular)");

// The header says "(F9 para recalcular)" from a change stored and not yet counted by a pass, and only
// then: the focus moving through boxes left as they were stores no change, whatever the page derives
// from them; an amount typed and left does.
TEST_F(PassDisplay, TheHeaderMarksAStoredChangeAndNotAWalkThroughTheBoxes) {
    struct Case {
        const char* name;
        int seccion;
        int caja;  // where the focus starts
        std::function<void(testsupport::FormDriver&, TextBox&)> teclas;
        bool marca;
    };
    const auto tabs = [](int n, Qt::KeyboardModifiers m) {
        return [n, m](testsupport::FormDriver& d, TextBox&) {
            for (int i = 0; i < n; ++i) d.key(Qt::Key_Tab, QString(), m);
        };
    };
    const Case cases[] = {
        {"one Tab from line 63's base", 4, 32, tabs(1, Qt::NoModifier), false},
        {"three Shift+Tab from code 1647", 6, 36, tabs(3, Qt::ShiftModifier), false},
        // Section 7's twelve stops, lines 88 to 96 with the bank, account and rate between them.
        {"twelve Tabs through section 7 from line 88", 7, 0, tabs(12, Qt::NoModifier), false},
        {"line 63's base typed", 4, 32,
         [](testsupport::FormDriver& d, TextBox& caja) { d.enter(caja, QStringLiteral("2000")); }, true},
        {"code 1647 typed", 6, 36,
         [](testsupport::FormDriver& d, TextBox& caja) { d.enter(caja, QStringLiteral("3000")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empresaProPyme();
        MDIMain w;
        w.show();
        testsupport::FormDriver d(w);
        pages::PaginaF22* pagina = mostrarSeccion(w, c.seccion);
        ASSERT_TRUE(pagina);
        TextBox& caja = pagina->linea(c.caja);
        d.focus(caja);
        d.key(Qt::Key_F9);
        const QString resultado = w.PagoImp->Caption();
        ASSERT_FALSE(resultado.contains("F9")) << resultado.toStdString();
        c.teclas(d, caja);
        EXPECT_EQ(w.PagoImp->Caption(), c.marca ? resultado + kMarca : resultado);
        // A pass that refuses (a damaged row) counts nothing: what waited still waits.
        engine::sustituirPaso(QStringLiteral("CalcCod91"),
                              []() -> bool { throw engine::ErrorMotor(QStringLiteral("fila dañada")); });
        d.key(Qt::Key_F9);
        engine::restablecerPasos();
        EXPECT_TRUE(svc.messageTexts().join(u' ').contains(QStringLiteral("fila dañada")));
        EXPECT_EQ(w.PagoImp->Caption(), c.marca ? resultado + kMarca : resultado);
        // F9 counts it: the header is current again.
        d.key(Qt::Key_F9);
        EXPECT_FALSE(w.PagoImp->Caption().contains("F9")) << w.PagoImp->Caption().toStdString();
        w.Unload();
    }
}

// New parameters change the open return's result as a stored change does: with the pass after every
// change off the header waits for F9; with it on the pass runs at once. A failed update changes nothing.
TEST_F(PassDisplay, AParametersUpdateIsAChangeTheResultFollows) {
    struct Case {
        const char* name;
        bool responde;
        int modo;  // gModoRecalculo: 0 passes on F9, -1 after every change
        bool marca;
        bool pasada;
    };
    const Case cases[] = {
        {"stored, passes on F9", true, 0, true, false},
        {"stored, a pass after every change", true, -1, false, true},
        {"the service fails", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FakeSoapServer servidor;
        ASSERT_TRUE(servidor.listen());
        servidor.addOperation("TraerLstTipoParam", {"MesIni", "AnioIni", "MesFin", "AnioFin", "TipoParam"});
        if (c.responde)
            servidor.setResult("TraerLstTipoParam",
                               "<Items><Parametro><Tipo><Id>1</Id><Nombre>UF</Nombre></Tipo><Anio>2021</Anio>"
                               "<Mes>12</Mes><Valor>31500</Valor></Parametro></Items>");
        else
            servidor.setRawAnswer("TraerLstTipoParam", testsupport::FakeSoapServer::fault("caido"), 500);
        ASSERT_TRUE(QDir().mkpath(f22.env.root() + "/CONFIG"));
        ASSERT_TRUE(platform::ini::WritePrivateProfileString("WEBSERVICE", "PARAMETROS", servidor.wsdlUrl(),
                                                             store::configIniPath()));
        empresaProPyme();
        MDIMain w;
        w.show();
        testsupport::FormDriver d(w);
        ASSERT_TRUE(mostrarSeccion(w, 4));
        d.key(Qt::Key_F9);
        const QString resultado = w.PagoImp->Caption();
        ASSERT_FALSE(resultado.contains("F9")) << resultado.toStdString();
        gModoRecalculo = c.modo;
        const unsigned long pasadas = pages::pasadasGuardadas();
        w.ParamWS->trigger();
        EXPECT_EQ(w.PagoImp->Caption().endsWith(kMarca), c.marca) << w.PagoImp->Caption().toStdString();
        EXPECT_EQ(pages::pasadasGuardadas() > pasadas, c.pasada);
        gModoRecalculo = 0;
        w.Unload();
    }
}

// A worksheet accepted by Ctrl+Enter stores its rows and runs its pass as it closes: the header shows
// the new figure, with no mark, and the page shows the store. One cancelled changes nothing.
TEST_F(PassDisplay, AWorksheetThatRanItsPassLeavesNoMark) {
    gTipoContribuyente = 7;
    gTributaComoPersona = 1;
    gTipoRegimen = 0;
    gRutCarpeta = QStringLiteral("12345678");
    registrarHoja(QStringLiteral("DBx049"));
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta ? "accepted" : "cancelled");
        MDIMain w;
        w.show();
        testsupport::FormDriver d(w);
        pages::PaginaF22* pagina = mostrarSeccion(w, 3);
        ASSERT_TRUE(pagina);
        ASSERT_EQ(pagina->casilla(20)->codigo, 174);
        d.key(Qt::Key_F9);
        const QString antes = w.PagoImp->Caption();
        ASSERT_FALSE(antes.contains("F9")) << antes.toStdString();
        svc.expectModal([acepta](QWidget&) {
            if (!acepta) return;
            // What the net-saving worksheet's acceptance does: its rows stored, then its pass.
            ASSERT_TRUE(GuardarCodigo(77, 1, 2500));
            pages::recalcular(true, true);
        });
        pagina->linea_DblClick(20);
        EXPECT_FALSE(w.PagoImp->Caption().contains("F9")) << w.PagoImp->Caption().toStdString();
        if (acepta) {
            EXPECT_NE(w.PagoImp->Caption(), antes);
        }
        for (const pages::Casilla& c : pagina->casillas())
            if (c.entrada != pages::Entrada::Texto) {
                EXPECT_EQ(pagina->linea(c.indice).Text(), textoMonto(ValorMonto(TraerCodigo(c.codigo))))
                    << "code " << c.codigo;
            }
        w.Unload();
    }
}

}  // namespace
