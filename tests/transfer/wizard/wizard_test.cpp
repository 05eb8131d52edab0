// The transfer template's queries and the model, and the wizard's step machine over a seeded or a
// fixture template with fake origins.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

#include "common/BtnZK.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/HojasFixture.h"
#include "support/TraspasoFixture.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/wizard/frmWizard.h"
#include "transfer/wizard/modPlantilla.h"

namespace {

using platform::basic::RuntimeError;
using transfer::gProdDestino;

class Traspasos : public ::testing::Test {
protected:
    testsupport::F22Fixture fx;
    transfer::OrigenesTraspaso origenes;

    void SetUp() override {
        testsupport::contribuyenteTraspaso(fx);
        QDir().mkpath(fx.env.root() + "/BIN");
        transfer::setOrigenesTraspaso(&origenes);
    }
    void TearDown() override { transfer::setOrigenesTraspaso(nullptr); }

    void sembrarPlantilla(const QStringList& extra = {}) { testsupport::plantillaTraspaso(fx.env, extra); }
    void instalar(const QString& relativo) { testsupport::instalarProductos(fx.env, {relativo}); }
    // The certificates wizard over the seeded template, with data of the fee detail (7) alone; each load
    // of a detail is added to cargados.
    void honorariosCertificados(QList<int>& cargados) {
        sembrarPlantilla();
        instalar("BIN/QNCER22.exe");
        origenes.disponibleCertificados = [](int, const QString&, QString&, QString&) { return true; };
        origenes.cargaEmpresasCert = [](int, int d, const QString&) { return d == 7; };
        origenes.cargaCertificados = [&cargados](int d) { cargados << d; };
    }
    // Loads the wizard as the main window's entry for the origin opens it, over the section on screen;
    // every section it asks to redraw is added to redibujadas.
    void cargar(transfer::frmWizard& w, int origen, int seccion, QList<int>& redibujadas) {
        w.xxOrigen = short(origen);
        w.seccionActual = [seccion] { return seccion; };
        w.redibujarSeccion = [&redibujadas](int s) { redibujadas << s; };
        w.Load();
    }
    // Line 20's APV deposits (765) typed in its worksheet: what the certificates transfer clears.
    void apvcTecleado(const QStringList& otrasFilas = {}) {
        ASSERT_TRUE(AbrirBaseF22());
        const QStringList filas =
            otrasFilas + QStringList{"INSERT INTO EDA00 (TIVALMES, NUMITEM, MES01, MES02) "
                                     "VALUES ('APCVOL', '001', 400000, 200000)"};
        for (const QString& f : filas)
            ASSERT_GE(gConexionF22.execute(f), 0) << gConexionF22.errorDescription().toStdString();
        ASSERT_TRUE(GuardarCodigo(765, 1, 600000));
    }
    // Tab from where the focus is to page 5's list of what the transfer clears.
    static void tabHastaLista(testsupport::FormDriver& d, const transfer::frmWizard& w) {
        for (int k = 0; k < 12 && d.focused() != w.lstBorrado; ++k) d.pressTab();
        ASSERT_EQ(d.focused(), w.lstBorrado);
    }
    void abrirPlantilla() {
        transfer::gGestorPlantilla().AbrirConexion(transfer::rutaPlantilla(), "Plantilla", transfer::gNumErrorTraspaso,
                                                   transfer::gDescErrorTraspaso, 0);
        ASSERT_EQ(transfer::gNumErrorTraspaso, 0) << transfer::gDescErrorTraspaso.toStdString();
    }
};

// ---- Template queries and the model -----------------------------------------------------------------

TEST_F(Traspasos, SeededTemplateQueriesAndTheirEdgeCases) {
    sembrarPlantilla({"INSERT INTO TiposTraspaso VALUES (4, 1)", "INSERT INTO Productos VALUES (9, 'Sin detalles', 'x.exe')",
                      "INSERT INTO TiposTraspaso VALUES (1, 9)"});
    abrirPlantilla();
    EXPECT_EQ(transfer::EjecutableProducto(3), "QNZOR22.exe");
    EXPECT_EQ(transfer::EjecutableProducto(5), "QNMRd_21.exe");
    EXPECT_EQ(transfer::NombreDetalle(1, 7), "Certificados de Honorarios y Participaciones");
    try {
        transfer::NombreDetalle(1, 99);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), "El Detalle no está registrado.");
    }
    EXPECT_THROW(transfer::EjecutableProducto(42), RuntimeError);
    platform::db::Recordset destinos = transfer::ProductosDestino();
    QStringList ids;
    for (; !destinos.eof(); destinos.moveNext()) ids << destinos.field(0).toString();
    EXPECT_EQ(ids, (QStringList{"1", "2", "9"}));  // product 1 listed twice comes once
    EXPECT_EQ(transfer::TotalDetallesDestino(1), 38 - 10 + 8);
    EXPECT_EQ(transfer::TotalDetallesDestino(9), 0);
    try {
        transfer::DetallesDestino(9);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.description(), "No hay ningun Detalle para el Producto Destino");
    }
    platform::db::Recordset origenes = transfer::OrigenesDetalle(1, 7);
    ids.clear();
    for (; !origenes.eof(); origenes.moveNext()) ids << origenes.field("Nombre").toString();
    EXPECT_EQ(ids, (QStringList{"QN-Certificados", "QN-Ventrisa"}));
}

TEST_F(Traspasos, TheModelKeepsOrderAndFindsTheFirstOrigin) {
    transfer::ProdDestino d;
    d.EliminarProdOrigenes();
    EXPECT_EQ(d.TotalProdOrigenes(), 0);
    d.AgregarProdOrigen(2, "Certificados");
    d.AgregarProdOrigen(2, "Otra");
    EXPECT_EQ(d.ObtenerProdOrigen(2)->Nombre, "Certificados");
    EXPECT_EQ(d.ObtenerProdOrigen(3), nullptr);
    d.ProdOrigenes(2).AgregarDetalle(7, "Honorarios", true);
    EXPECT_TRUE(d.ProdOrigenes(2).Detalles(1).Seleccionable);
    EXPECT_THROW(d.ProdOrigenes(3), RuntimeError);
    EXPECT_THROW(d.ProdOrigenes(1).Detalles(1), RuntimeError);
    QString item;
    EXPECT_TRUE(transfer::frmWizard::ElementoLista("1, 2", 2, item));
    EXPECT_EQ(item, "2");
    EXPECT_FALSE(transfer::frmWizard::ElementoLista("1", 2, item));
}

// ---- The step machine -------------------------------------------------------------------------------

struct Paso {
    const char* nombre;
    QString intro;
    QStringList instalados;
    bool disponible;
    QList<int> conDatos;    // details of the certificates origin with data
    int origen = 2;
    int paginaInicial;
    QString mensaje;        // the one message of the load ("" none)
    QStringList filas;      // the grid of page 5
};

constexpr int kSinAsistente = -1;  // the load shows its message and the wizard does not open

TEST_F(Traspasos, LoadOpensOnThePageTheSettingsAndTheDataGive) {
    sembrarPlantilla();
    // clang-format off
    const Paso casos[] = {
        {"default", "", {"BIN/QNCER22.exe"}, true, {7, 8}, 2, 5, "",
         {"A|Certificados de Honorarios y Participaciones|Certificados", "A|Certificados de Sueldos|Certificados"}},
        {"intro shown", "MOSTRAR_INTRO", {"BIN/QNCER22.exe"}, true, {7}, 2, 2, "", {}},
        {"origin not installed", "", {}, true, {7}, 2, kSinAsistente,
         "Con los Productos Quillon que tiene instalado en su computador no es posible hacer traspasos entre ellos.", {}},
        {"origin by its Linux name", "", {"BIN/QNCER22"}, true, {7}, 2, 5, "",
         {"A|Certificados de Honorarios y Participaciones|Certificados"}},
        {"no origin available", "", {"BIN/QNCER22.exe"}, false, {7}, 2, 6, "no hay certificados", {}},
        {"no data", "", {"BIN/QNCER22.exe"}, true, {}, 2, 6, "", {}},
        {"ZOR under BIN/QNONX21", "", {"BIN/QNONX21/QNZOR22.exe"}, false, {}, 3, 6, "no hay certificados", {}},
        {"ZOR by its Enterprise.xml", "", {"BIN/QNONX21/Enterprise.xml"}, false, {}, 3, 6,
         "no hay certificados", {}},
        {"Meridal by QNMRDL21.EXE", "", {"BIN/QNMRDL21.EXE"}, false, {}, 5, 6, "no hay certificados", {}},
        // No program, but the data the transfer reads.
        {"certificates by an issuer's database", "", {"RUTS/76543210/CerA2022.mdb"}, true, {7}, 2, 5, "",
         {"A|Certificados de Honorarios y Participaciones|Certificados"}},
        {"ZOR by its export", "", {"RUTS/12345678/QN14_21/TRASPASOF22.mdb"}, false, {}, 3, 6, "no hay certificados",
         {}},
        {"Meridal by its F29 database", "", {"RUTS/12345678/MRDF2921.mdb"}, false, {}, 5, 6, "no hay certificados",
         {}},
        {"another taxpayer's export is not this one's", "", {"RUTS/99999999/QN14_21/TRASPASOF22.mdb"}, false, {}, 3,
         kSinAsistente,
         "Con los Productos Quillon que tiene instalado en su computador no es posible hacer traspasos entre ellos.", {}},
    };
    // clang-format on
    for (const Paso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir(fx.env.root() + "/BIN").removeRecursively();
        for (const Paso& otro : casos)
            for (const QString& f : otro.instalados) QFile::remove(fx.env.root() + "/" + f);
        for (const QString& f : c.instalados) instalar(f);
        platform::ini::WritePrivateProfileString("Wizards\\WizardTemplate", "INTRO_TRASPASO", c.intro, "QUILLON.INI");
        auto disponible = [&c](int, const QString&, QString& m, QString&) {
            if (!c.disponible) m = "no hay certificados";
            return c.disponible;
        };
        origenes.disponibleCertificados = origenes.disponibleZor = origenes.disponibleF29 = disponible;
        origenes.cargaEmpresasCert = [&c](int, int d, const QString&) { return c.conDatos.contains(d); };
        fx.services.clearRecord();
        if (!c.mensaje.isEmpty()) fx.services.expectMessage(platform::vbOK, c.mensaje);
        transfer::frmWizard w;
        w.xxOrigen = short(c.origen);
        w.Load();
        if (c.paginaInicial == kSinAsistente) {
            // One message, and the wizard does not open.
            EXPECT_FALSE(w.Loaded());
            EXPECT_EQ(fx.services.messages().size(), 1u);
            continue;
        }
        EXPECT_EQ(w.pasoActual(), c.paginaInicial);
        EXPECT_EQ(w.Caption(), "Asistente de Traspasos");
        if (!c.mensaje.isEmpty() && c.paginaInicial == 6) {
            ASSERT_FALSE(fx.services.messages().empty());
            EXPECT_EQ(fx.services.messages().back().title, "QN-Formulario 22");
            EXPECT_EQ(fx.services.messages().back().icon(), platform::vbCritical);
        }
        if (c.paginaInicial >= 3) {
            EXPECT_EQ(gProdDestino().Rut, "12.345.678-5");
        }
        if (c.paginaInicial == 5) {
            QStringList filas;
            for (int r = 1; r < w.grdInforme->Rows(); ++r)
                filas << w.grdInforme->TextMatrix(r, 0) + "|" + w.grdInforme->TextMatrix(r, 1) + "|" +
                             w.grdInforme->TextMatrix(r, 2);
            EXPECT_EQ(filas, c.filas);
            EXPECT_EQ(w.grdInforme->TextMatrix(0, 1), "Detalles de QN-Formulario 22");
            // Tab into the report lands on its first detail, not on a heading.
            if (!c.filas.isEmpty()) {
                EXPECT_EQ(w.grdInforme->Row(), 1);
            }
        }
        if (c.paginaInicial == 6) {
            EXPECT_FALSE(w.cmdNav(3).Enabled());
            EXPECT_TRUE(w.cmdNav(4).Enabled());
            if (c.conDatos.isEmpty() && c.disponible) {
                EXPECT_TRUE(w.lblStep(5).Caption().contains("Contribuyente 12.345.678-5 porque"));
            }
        }
        w.Unload();
    }
}

TEST_F(Traspasos, NextRunsTheTransferAndFinishRedrawsAndRestores) {
    QList<int> cargados;
    honorariosCertificados(cargados);
    transfer::frmWizard w;
    QList<int> redibujadas;
    cargar(w, 2, 5, redibujadas);
    ASSERT_EQ(w.pasoActual(), 5);
    w.grab().save(testsupport::pngHoja("transfer", "wizard_paso5"));
    w.cmdNav_Click(3);
    EXPECT_EQ(w.pasoActual(), 6);
    EXPECT_EQ(cargados, QList<int>{7});
    EXPECT_EQ(w.lblReporte->Caption(), "El traspaso terminó exitosamente.");
    // The last page says what the transfer cleared, as page 5 announced it.
    QStringList borrado;
    for (int k = 0; k < w.lstBorrado6->ListCount(); ++k) borrado << w.lstBorrado6->List(k);
    QStringList anunciado{
        "El traspaso no borró ni reemplazó montos ingresados.",
        "Se borró antes de traspasar:", "Certificados de Honorarios y Participaciones (Certificados):"};
    for (const QString& t : transfer::textosLimpieza(1, 2, 7)) anunciado << "    - " + t;
    EXPECT_EQ(borrado, anunciado);
    EXPECT_TRUE(w.lstBorrado6->isVisibleTo(&w));
    w.grab().save(testsupport::pngHoja("transfer", "wizard_paso6"));
    // Help asks for the page's context; F1 does the same.
    w.cmdNav_Click(0);
    int f1 = 112;
    w.Form_KeyDown(f1, 0);
    ASSERT_EQ(fx.services.helpCalls().size(), 2u);
    EXPECT_EQ(fx.services.helpCalls()[0].context, 1070);
    EXPECT_EQ(fx.services.helpCalls()[0].file, "MYWIZARD.HLP");
    gIdProducto = 99;
    w.cmdNav_Click(4);
    EXPECT_EQ(redibujadas, QList<int>{5});
    EXPECT_EQ(transfer::gGestorPlantilla().ObtenerConexion("Plantilla"), nullptr);
    EXPECT_EQ(gCodigoProducto, 1);
    EXPECT_NE(gIdProducto, 99);
    ASSERT_EQ(fx.services.helpCalls().size(), 3u);
    EXPECT_TRUE(fx.services.helpCalls()[2].quit);
}

// Enter goes on from the page the wizard opens on, and after the run it finishes: the focus waits on
// the button Enter presses, even where a button had the focus.
TEST_F(Traspasos, EnterGoesOnAndFinishes) {
    QList<int> cargados;
    honorariosCertificados(cargados);
    struct Caso {
        const char* nombre;
        QString intro;
        int primera;          // the page the wizard opens on
        QList<int> conEnter;  // the pages each Enter leads to, up to the last
    };
    const Caso casos[] = {
        {"past the taxpayer page", "", 5, {6}},
        {"on the taxpayer page", "MOSTRAR_INTRO", 2, {5, 6}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cargados.clear();
        platform::ini::WritePrivateProfileString("Wizards\\WizardTemplate", "INTRO_TRASPASO", c.intro,
                                                 "QUILLON.INI");
        transfer::frmWizard w;
        QList<int> redibujadas;
        cargar(w, 2, 1, redibujadas);
        ASSERT_EQ(w.pasoActual(), c.primera);
        testsupport::FormDriver d(w);
        EXPECT_EQ(d.focused(), &w.cmdNav(3));
        for (int pagina : c.conEnter) {
            d.pressEnter();
            ASSERT_EQ(w.pasoActual(), pagina);
        }
        EXPECT_EQ(cargados, QList<int>{7});
        EXPECT_EQ(d.focused(), &w.cmdNav(4));
        // On the last page Enter finishes.
        d.pressEnter();
        EXPECT_FALSE(w.Loaded());
        EXPECT_EQ(redibujadas, QList<int>{1});
    }
}

// The details a transfer lists before it runs ("PERDERAN sus datos") are named by what the program's
// forms call the data the transfer writes: the ZOR export's lines 6 to 10 go to boxes 6 to 10, its
// detail 29 to line 61's rejected expenses (code 113, a 40 % sole tax), its 28, 30 to 32 to other
// lines than the certificates' withholdings of the same ids; Meridal's 37 and 38 to box 24's codes.
TEST_F(Traspasos, ThePage5ListNamesWhatEachTransferWrites) {
    sembrarPlantilla();
    struct Caso {
        const char* nombre;
        int origen;
        const char* instalado;
        QList<int> conDatos;
        QStringList filas;  // page 5: "detail|origin"
    };
    // clang-format off
    const Caso casos[] = {
        {"ZOR", 3, "BIN/QNONX21/QNZOR22.exe", {11, 12, 13, 14, 15, 28, 29, 30, 31, 32, 33},
         {"Recuadro 6: Datos Informativos|ZOR", "Recuadro 7: Control ingreso Diferido|ZOR",
          "Recuadro 8: Donaciones y créditos|ZOR", "Recuadro 9: FUR|ZOR", "Recuadro 10: Depreciación|ZOR",
          "Consumo de créditos IDPC|ZOR", "Línea 61: Gastos rechazados art. 21 (código 113)|ZOR",
          "Línea 57: Pago voluntario de IDPC (1040 y 1041)|ZOR",
          "Línea 79: PPUA sin derecho a devolución (912)|ZOR",
          "Línea 79: PPUA con derecho a devolución (167)|ZOR", "Código 923|ZOR"}},
        {"Meridal", 5, "BIN/QNMRDL21.EXE", {36, 37, 38},
         {"Pagos Provisionales Mensuales|VOZ", "Recuadro 24: PPMA Primera Categoría (1791)|VOZ",
          "Recuadro 24: PPMA Segunda Categoría (1792)|VOZ"}},
        // The certificates' withholdings keep their names.
        {"certificates", 2, "BIN/QNCER22.exe", {29, 31},
         {"Retención Art. 74 N°1 Rentas RAI|Certificados", "Retención Art. 74 N°1 Rentas RAB|Certificados"}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir(fx.env.root() + "/BIN").removeRecursively();
        instalar(c.instalado);
        const auto disponible = [](int, const QString&, QString&, QString& carpeta) {
            carpeta = "/origen";
            return true;
        };
        origenes.disponibleCertificados = origenes.disponibleZor = origenes.disponibleF29 = disponible;
        const auto conDatos = [&c](int, int d, const QString&) { return c.conDatos.contains(d); };
        origenes.cargaEmpresasCert = origenes.existenDatosF29 = conDatos;
        origenes.existenDatosZor = conDatos;
        transfer::frmWizard w;
        w.xxOrigen = short(c.origen);
        w.Load();
        ASSERT_EQ(w.pasoActual(), 5);
        QStringList filas;
        for (int r = 1; r < w.grdInforme->Rows(); ++r)
            filas << w.grdInforme->TextMatrix(r, 1) + "|" + w.grdInforme->TextMatrix(r, 2);
        EXPECT_EQ(filas, c.filas);
        w.Unload();
    }
}

// Before "Siguiente" every wizard names, for each detail it lists, every worksheet and amount the detail
// clears, line by line from the one table the clearing runs (transfer/LimpiezaTraspaso.h); a detail that
// clears nothing says so. Over every detail of the certificates, ZOR and Meridal wizards, into the F22
// and into the certificates product.
TEST_F(Traspasos, EveryDetailOfEveryWizardNamesWhatItClearsBeforeNext) {
    struct Caso {
        const char* nombre;
        QStringList plantilla;  // statements over the seeded template
        int origen;
        QStringList instalados;
        int destino;
    };
    const QString soloCertificados = "DELETE FROM TiposTraspaso WHERE IdProdDestino = 1";
    const Caso casos[] = {
        {"certificates into the F22", {}, 2, {"BIN/QNCER22.exe"}, 1},
        {"ZOR into the F22", {}, 3, {"BIN/QNONX21/QNZOR22.exe"}, 1},
        {"Meridal into the F22", {}, 5, {"BIN/QNMRDL21.EXE"}, 1},
        {"ZOR into the certificates", {soloCertificados}, 3, {"BIN/QNCER22.exe", "BIN/QNONX21/Enterprise.xml"}, 2},
        {"Meridal into the certificates", {soloCertificados}, 5, {"BIN/QNCER22.exe", "BIN/QNMRDL21.EXE"}, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(fx.env.root() + "/PAR/PltTraF2222.mdb");
        sembrarPlantilla(c.plantilla);
        QDir(fx.env.root() + "/BIN").removeRecursively();
        for (const QString& i : c.instalados) instalar(i);
        const auto disponible = [](int, const QString&, QString&, QString& carpeta) {
            carpeta = "/origen";
            return true;
        };
        origenes.disponibleCertificados = origenes.disponibleZor = origenes.disponibleF29 = origenes.disponibleTlv =
            disponible;
        origenes.validaContribuyenteFut = [](const QString&, QString&) { return true; };
        // Every detail holds data: the wizard lists them all.
        const auto conDatos = [](int, int, const QString&) { return true; };
        origenes.cargaEmpresasCert = origenes.existenDatosF29 = origenes.existenDatosTlv = conDatos;
        origenes.existenDatosZor = conDatos;
        transfer::frmWizard w;
        w.xxOrigen = short(c.origen);
        w.Load();
        if (w.pasoActual() == 3) w.cmdNav_Click(3);  // the certificates' page of origins: both kept
        ASSERT_EQ(w.pasoActual(), 5);
        ASSERT_EQ(gProdDestino().ID, c.destino);
        QStringList esperadas{"No hay montos ingresados que el traspaso borre o reemplace.",
                              "Antes de traspasar se borrará:"};
        int detalles = 0, sinNada = 0;
        for (long i = 1; i <= gProdDestino().TotalProdOrigenes(); ++i) {
            const transfer::ProdOrigen& o = gProdDestino().ProdOrigenes(i);
            for (long j = 1; j <= o.TotalDetalles(); ++j) {
                const transfer::Detalle& det = o.Detalles(j);
                ++detalles;
                esperadas << det.Nombre + " (" + o.Nombre + "):";
                const QStringList textos = transfer::textosLimpieza(c.destino, o.ID, det.ID);
                if (textos.isEmpty()) ++sinNada;
                if (textos.isEmpty()) esperadas << "    - nada: solo agrega lo que trae.";
                for (const QString& t : textos) esperadas << "    - " + t;
            }
        }
        EXPECT_EQ(detalles, w.grdInforme->Rows() - 1) << "every detail of the list has its lines";
        ASSERT_GT(detalles, 0);
        // Every detail puts back or empties something before it loads.
        EXPECT_EQ(sinNada, 0);
        QStringList lineas;
        for (int k = 0; k < w.lstBorrado->ListCount(); ++k) lineas << w.lstBorrado->List(k);
        EXPECT_EQ(lineas, esperadas);
        EXPECT_TRUE(w.lstBorrado->isVisibleTo(&w));
        w.Unload();
    }
}

// The certificates transfer clears the fee side: line 20's APV (765), box 1's independent APV (770), their
// institutions and the fee certificates. Page 5 names each typed figure by line, code and amount in a list
// Tab reaches and the arrows walk; Enter on "Siguiente" asks once ("No" keeps everything and stays), and
// the last page repeats what was cleared.
TEST_F(Traspasos, TypedFiguresAreNamedByLineAndAmountAndTheRunAsksOnce) {
    QList<int> cargados;
    honorariosCertificados(cargados);
    ASSERT_NO_FATAL_FAILURE(apvcTecleado({
        "INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) VALUES ('APCV', '001', '765432103', 'AFP Modelo')",
        "INSERT INTO EDA00 (TIVALMES, NUMITEM, MES00) VALUES ('APVOLU', '001', 200000)",
        "INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) VALUES ('EMP5', '001', '765432103', 'Consultora')",
        "INSERT INTO EDA11 (TIPOITEM, NUMITEM, NUMCERTI, RENTA01, RENTA05) VALUES ('EMP5', '001', '000042', 900000, "
        "100000)",
    }));
    const QStringList cifras = {
        "Certificados de Honorarios y Participaciones (Certificados):",
        "    - Línea 7, código 110: pagador de honorarios Consultora (RUT 76.543.210-3)",
        "    - Recuadro N°1, código 770: depósitos de cada mes del APV: 200.000",
        "    - Línea 7, código 110: certificado de honorarios N° 000042 de Consultora: 1.000.000",
        "    - Línea 20, código 765: institución del APVC AFP Modelo (RUT 76.543.210-3)",
        "    - Línea 20, código 765: depósitos de cada mes del APVC: 600.000",
    };
    transfer::frmWizard w;
    QList<int> redibujadas;
    cargar(w, 2, 1, redibujadas);
    ASSERT_EQ(w.pasoActual(), 5);
    auto lineas = [](const platform::forms::ListBox& l) {
        QStringList r;
        for (int k = 0; k < l.ListCount(); ++k) r << l.List(k);
        return r;
    };
    const QStringList pagina5 = lineas(*w.lstBorrado);
    ASSERT_GE(pagina5.size(), cifras.size() + 2);
    EXPECT_EQ(pagina5.first(), "Montos y datos ingresados que el traspaso borrará o reemplazará:");
    EXPECT_EQ(pagina5.mid(1, cifras.size()), cifras);
    EXPECT_EQ(pagina5[cifras.size() + 1], "Antes de traspasar se borrará:");
    w.grab().save(testsupport::pngHoja("transfer", "wizard_paso5_cifras"));

    // Tab reaches the list; the keys walk it down to its last line, which comes into view.
    testsupport::FormDriver d(w);
    ASSERT_EQ(d.focused(), &w.cmdNav(3));
    ASSERT_NO_FATAL_FAILURE(tabHastaLista(d, w));
    const int primera = w.lstBorrado->currentRow();
    d.key(Qt::Key_Down);
    EXPECT_EQ(w.lstBorrado->currentRow(), primera + 1);
    d.key(Qt::Key_End);
    EXPECT_EQ(w.lstBorrado->currentRow(), w.lstBorrado->ListCount() - 1);
    EXPECT_GT(w.lstBorrado->verticalScrollBar()->value(), 0) << "the list scrolls to its last line";

    // "Siguiente" asks once; "No" runs nothing and keeps every figure.
    d.focus(w.cmdNav(3));
    fx.services.expectMessage(platform::vbNo,
                              "El traspaso borrará o reemplazará 5 montos o datos ingresados");
    d.pressEnter();
    ASSERT_EQ(fx.services.messages().size(), 1u);
    EXPECT_EQ(fx.services.messages().back().buttons(), platform::vbYesNo);
    EXPECT_EQ(fx.services.messages().back().defaultButton(), platform::vbDefaultButton2);
    EXPECT_EQ(w.pasoActual(), 5);
    EXPECT_TRUE(cargados.isEmpty());
    EXPECT_EQ(store::montoMostradoCodigo(765), 600000);
    EXPECT_EQ(testsupport::rowsSql(fx.f22Path(), "SELECT COUNT(*) FROM EDA00 WHERE TIVALMES = 'APCVOL'"),
              QStringList{"1"});

    // "Sí" runs it; the last page repeats what was cleared.
    fx.services.expectMessage(platform::vbYes, "¿Desea continuar con el traspaso?");
    d.pressEnter();
    ASSERT_EQ(w.pasoActual(), 6);
    EXPECT_EQ(fx.services.messages().size(), 2u);
    EXPECT_EQ(cargados, QList<int>{7});
    EXPECT_EQ(testsupport::rowsSql(fx.f22Path(), "SELECT COUNT(*) FROM EDA00 WHERE TIVALMES = 'APCVOL'"),
              QStringList{"0"});
    const QStringList pagina6 = lineas(*w.lstBorrado6);
    ASSERT_GE(pagina6.size(), cifras.size() + 1);
    EXPECT_EQ(pagina6.first(), "Montos y datos ingresados que el traspaso borró o reemplazó:");
    EXPECT_EQ(pagina6.mid(1, cifras.size()), cifras);
    EXPECT_TRUE(w.lstBorrado6->isVisibleTo(&w));
    EXPECT_EQ(w.lstBorrado6->focusPolicy(), Qt::StrongFocus);
    w.grab().save(testsupport::pngHoja("transfer", "wizard_paso6_cifras"));
    w.Unload();
}

// The list of what a transfer replaces is walked by keys alone: Page Down, Page Up and Home move through
// it, and Enter there is the wizard's "Siguiente", which asks first ("No" keeps everything and stays).
TEST_F(Traspasos, TheListOfWhatIsReplacedIsWalkedAndAnsweredByKeys) {
    QList<int> cargados;
    honorariosCertificados(cargados);
    ASSERT_NO_FATAL_FAILURE(apvcTecleado());
    transfer::frmWizard w;
    QList<int> redibujadas;
    cargar(w, 2, 1, redibujadas);
    ASSERT_EQ(w.pasoActual(), 5);
    testsupport::FormDriver d(w);
    ASSERT_NO_FATAL_FAILURE(tabHastaLista(d, w));
    ASSERT_GT(w.lstBorrado->ListCount(), 6);
    d.key(Qt::Key_Home);
    EXPECT_EQ(w.lstBorrado->currentRow(), 0);
    d.key(Qt::Key_PageDown);
    EXPECT_GT(w.lstBorrado->currentRow(), 1) << "Page Down moves by the lines in view";
    d.key(Qt::Key_PageUp);
    EXPECT_EQ(w.lstBorrado->currentRow(), 0);
    fx.services.expectMessage(platform::vbNo, "El traspaso borrará o reemplazará");
    d.pressEnter();
    EXPECT_EQ(fx.services.messages().size(), 1u) << "Enter in the list asks as Siguiente does";
    EXPECT_EQ(w.pasoActual(), 5);
    EXPECT_TRUE(cargados.isEmpty());
    EXPECT_EQ(testsupport::rowsSql(fx.f22Path(), "SELECT COUNT(*) FROM EDA00 WHERE TIVALMES = 'APCVOL'"),
              QStringList{"1"});
    w.Unload();
}

// A template made before it named details by origin lists the details' own names.
TEST_F(Traspasos, ATemplateWithoutNamesByOriginListsTheDetailsNames) {
    sembrarPlantilla({"DROP TABLE NombresTraspaso"});
    abrirPlantilla();
    EXPECT_EQ(transfer::NombreDetalleOrigen(1, 29, 3), "Retención Art. 74 N°1 Rentas RAI");
    EXPECT_EQ(transfer::gNumErrorTraspaso, 0);
    EXPECT_THROW(transfer::NombreDetalleOrigen(1, 99, 3), RuntimeError);
}

// The window holds its buttons and pages whole: nothing sits past its edges, whatever frame the window
// manager draws around it.
TEST_F(Traspasos, TheWindowHoldsEveryButtonAndPage) {
    transfer::frmWizard w;
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(w.cmdNav(i).Caption().toStdString());
        EXPECT_TRUE(w.rect().contains(w.cmdNav(i).geometry()))
            << w.cmdNav(i).geometry().right() << " past " << w.rect().right();
    }
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(w.rect().contains(w.fraStep(i).geometry()));
    }
}

TEST_F(Traspasos, BackAndTheIntroBoxAndTheFirstPages) {
    sembrarPlantilla();
    instalar("BIN/QNCER22.exe");
    platform::ini::WritePrivateProfileString("Wizards\\WizardTemplate", "INTRO_TRASPASO", "MOSTRAR_INTRO", "QUILLON.INI");
    transfer::frmWizard w;
    w.xxOrigen = 2;
    w.Load();
    ASSERT_EQ(w.pasoActual(), 2);
    w.grab().save(testsupport::pngHoja("transfer", "wizard_paso2"));
    w.cmdNav_Click(2);
    EXPECT_EQ(w.pasoActual(), 1);
    w.grab().save(testsupport::pngHoja("transfer", "wizard_paso1"));
    w.cmdNav_Click(2);
    EXPECT_EQ(w.pasoActual(), 0);
    EXPECT_FALSE(w.cmdNav(2).Enabled());
    EXPECT_EQ(w.chkNoShowIntro->Value(), 0);
    w.grab().save(testsupport::pngHoja("transfer", "wizard_paso0"));
    w.chkNoShowIntro->setValue(1);
    EXPECT_EQ(platform::ini::GetPrivateProfileString("Wizards\\WizardTemplate", "INTRO_TRASPASO", "", 255, "QUILLON.INI"), "");
    w.cmdNav_Click(0);
    EXPECT_EQ(fx.services.helpCalls().back().context, 1010);
    w.cmdNav_Click(1);
    EXPECT_FALSE(w.Loaded());
}

TEST_F(Traspasos, ADetailWithTwoOriginsStopsOnPage4UntilOneIsChosen) {
    // A fixture template whose ZOR origin feeds detail 11 twice.
    sembrarPlantilla({"INSERT INTO Traspasos VALUES (3, 1, 11)"});
    instalar("BIN/QNONX21/QNZOR22.exe");
    origenes.disponibleZor = [](int, const QString&, QString&, QString& carpeta) {
        carpeta = "/zor";
        return true;
    };
    origenes.existenDatosZor = [](int, int d, const QString& carpeta) { return d == 11 && carpeta == "/zor"; };
    transfer::frmWizard w;
    w.xxOrigen = 3;
    w.Load();
    ASSERT_EQ(w.pasoActual(), 4);
    EXPECT_EQ(w.lblDetalle->Caption(), "Recuadro 6: Datos Informativos");
    EXPECT_EQ(w.rdbOrigen.UBound(), 2);
    w.grab().save(testsupport::pngHoja("transfer", "wizard_paso4"));
    fx.services.expectMessage(platform::vbOK, "Seleccione el Producto Origen del cual desea traspasar la información.");
    w.cmdNav_Click(3);
    EXPECT_EQ(w.pasoActual(), 4);
    w.rdbOrigen(1).setValue(true);
    w.cmdNav_Click(3);
    EXPECT_EQ(w.pasoActual(), 5);
    EXPECT_EQ(w.grdInforme->TextMatrix(1, 0), "U");
    EXPECT_EQ(w.grdInforme->TextMatrix(1, 2), "ZOR");
    w.Unload();
}

// An origin whose file is there but cannot be read fails at the first detail looked up: one message,
// the lookup stops there, and the last page gives that reason rather than "no data".
TEST_F(Traspasos, AnUnreadableOriginIsToldOnceAndIsTheLastPagesReason) {
    sembrarPlantilla();
    const QString causa = "El archivo '/x/TRASPASOF22.mdb' no es una base de datos válida.";
    const auto falla = [causa](auto&&...) -> bool { throw RuntimeError(26, causa); };
    origenes.disponibleCertificados = origenes.disponibleZor =
        origenes.disponibleF29 = [](int, const QString&, QString&, QString&) { return true; };
    origenes.cargaEmpresasCert = origenes.existenDatosF29 = falla;
    origenes.existenDatosZor = falla;
    struct Caso {
        const char* nombre;
        int origen;
        const char* instalado;
    };
    const Caso casos[] = {
        {"certificates", 2, "BIN/QNCER22.exe"},
        {"ZOR", 3, "BIN/QNONX21/QNZOR22.exe"},
        {"Meridal", 5, "BIN/QNMRDL21.EXE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        instalar(c.instalado);
        fx.services.clearRecord();
        fx.services.expectMessage(platform::vbOK, "DetalleconOrigen: 26 " + causa);
        transfer::frmWizard w;
        w.xxOrigen = short(c.origen);
        w.Load();
        EXPECT_EQ(fx.services.messages().size(), 1u);
        EXPECT_EQ(w.pasoActual(), 6);
        EXPECT_TRUE(w.lblStep(5).Caption().endsWith(" porque :\r\n- " + causa))
            << w.lblStep(5).Caption().toStdString();
        EXPECT_FALSE(w.cmdNav(3).Enabled());
        EXPECT_TRUE(w.cmdNav(4).Enabled());
        w.Unload();
    }
}

TEST_F(Traspasos, TheCertificatesDestinationPassesThroughTheOriginPage) {
    // A fixture template whose only destination is the certificates product.
    sembrarPlantilla({"DELETE FROM TiposTraspaso WHERE IdProdDestino = 1"});
    instalar("BIN/QNCER22.exe");
    instalar("BIN/QNONX21/Enterprise.xml");
    origenes.validaContribuyenteFut = [](const QString&, QString&) { return true; };
    origenes.disponibleZor = [](int, const QString&, QString&, QString&) { return true; };
    origenes.existenDatosZor = [](int destino, int d, const QString&) { return destino == 2 && d == 3; };
    origenes.traspasaDestinoCertificados = [](QString& informe) { informe = "hecho"; };
    transfer::frmWizard w;
    w.xxOrigen = 3;
    w.Load();
    ASSERT_EQ(w.pasoActual(), 3);
    EXPECT_EQ(gProdDestino().ID, 2);
    EXPECT_EQ(w.chkProdOri(2).Value(), 1);
    EXPECT_EQ(w.chkProdOri(4).Value(), 0);
    w.grab().save(testsupport::pngHoja("transfer", "wizard_paso3"));
    w.chkProdOri(2).setValue(0);
    fx.services.expectMessage(platform::vbOK, "No puede continuar, si es que no tiene ningún origen de datos seleccionado.");
    w.cmdNav_Click(3);
    EXPECT_EQ(w.pasoActual(), 3);
    w.chkProdOri(2).setValue(1);
    w.cmdNav_Click(3);
    ASSERT_EQ(w.pasoActual(), 5);
    EXPECT_EQ(w.grdInforme->TextMatrix(1, 0) + "|" + w.grdInforme->TextMatrix(1, 2), "A|ZOR");
    w.cmdNav_Click(3);
    EXPECT_EQ(w.lblReporte->Caption(), "hecho");
    w.Unload();
}

TEST_F(Traspasos, AMissingTemplateClosesTheWizardNotTheProgram) {
    transfer::frmWizard w;
    w.xxOrigen = 2;
    fx.services.expectMessage(platform::vbOK, "Archivo de configuración PltTraF2222.mdb de QN-Traspasos No Encontrado");
    w.Load();
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(fx.services.messages().back().icon(), platform::vbCritical);
}

// A template that is there and cannot be opened (damaged here; on a server, one that does not answer)
// is said with its cause, never as a missing file.
TEST_F(Traspasos, ATemplateThatCannotBeOpenedIsSaidWithItsCause) {
    const QString ruta = platform::files::nativePath(transfer::rutaPlantilla());
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    transfer::frmWizard w;
    w.xxOrigen = 2;
    fx.services.answerAllMessages(platform::vbOK);
    w.Load();
    QFile::remove(ruta);
    EXPECT_FALSE(w.Loaded());
    ASSERT_EQ(fx.services.messages().size(), 1u);
    const QString dicho = fx.services.messages().back().text;
    EXPECT_TRUE(dicho.startsWith("No se pudo abrir la configuración PltTraF2222.mdb de QN-Traspasos: ")) << dicho.toStdString();
    EXPECT_FALSE(dicho.contains("No Encontrado")) << dicho.toStdString();
}

}  // namespace
