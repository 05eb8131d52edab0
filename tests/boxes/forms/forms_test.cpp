// The box forms of boxes 3, 9, 10 and 11: a load and store round trip against the bindings written out
// in tests/support, their own computations and edge cases, their pictures, and the main window's section
// list offering and showing them.
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <functional>
#include <memory>

#include "boxes/FormulariosRecuadros.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "pages/Recalculo.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"
#include "support/CodigosRecuadros.h"
#include "support/ElegirSeccion.h"
#include "support/Printers.h"

namespace {

using boxes::FormularioRecuadro;
using recuadros_test::RecuadrosTest;

using recuadros_test::monto;

struct Forma {
    const char* nombre;
    std::function<FormularioRecuadro*()> crear;
    std::span<const testsupport::CajaCodigo> codigos;
};

const Forma kFormas[] = {
    {"FrmRec3", [] { return new boxes::FrmRec3; }, testsupport::kCodigosRec3},
    {"FrmRec9FUR", [] { return new boxes::FrmRec9FUR; }, testsupport::kCodigosRec9},
    {"FrmRec10", [] { return new boxes::FrmRec10; }, testsupport::kCodigosRec10},
    {"Form22_11_2018", [] { return new boxes::Form22_11_2018; }, testsupport::kCodigosRec11},
};

class BoxForms : public RecuadrosTest {};

TEST_F(BoxForms, EveryBoxShowsItsCodeAndStoresWhatIsTypedInIt) {
    // Box 3 recomputes 701 to 703 before each load (its own test covers that): here the stored values
    // are left as they are, so that each box shows its own code.
    const auto previo = boxes::FrmRec3::calculoAhorroNeto;
    boxes::FrmRec3::calculoAhorroNeto = [] {};
    for (const Forma& forma : kFormas) {
        SCOPED_TRACE(forma.nombre);
        // A distinct value per code; box 10's difference is set to match its formula.
        for (const auto& c : forma.codigos) guardar(c.codigo, c.codigo * 10 + 7);
        if (forma.codigos.data() == testsupport::kCodigosRec10) guardar(1066, 9387 + 9497 + 11587 - 9507);
        std::unique_ptr<FormularioRecuadro> f(forma.crear());
        f->Show();
        testsupport::FormDriver d(*f);
        for (const auto& c : forma.codigos) {
            SCOPED_TRACE(c.codigo);
            const double esperado = c.codigo == 1066 ? 9387 + 9497 + 11587 - 9507 : c.codigo * 10 + 7;
            EXPECT_EQ(f->linea(c.indice).Text(), monto(esperado));
            EXPECT_EQ(f->linea(c.indice).Locked(), !c.digitada);
        }
        for (const auto& c : forma.codigos) {
            if (!c.digitada || c.codigo == 1066) continue;  // 1066 follows its formula
            SCOPED_TRACE(c.codigo);
            d.enter(f->linea(c.indice), QString::number(c.codigo + 1));
            EXPECT_EQ(almacenado(c.codigo), c.codigo + 1);
        }
        f->Unload();
    }
    boxes::FrmRec3::calculoAhorroNeto = previo;
}

TEST_F(BoxForms, Box3RefreshesTheNetSavingBeforeEachLoad) {
    int veces = 0;
    static int* contador = nullptr;
    contador = &veces;
    const auto previo = boxes::FrmRec3::calculoAhorroNeto;
    // Stands for the engine: stores 701 as it runs.
    boxes::FrmRec3::calculoAhorroNeto = [] { GuardarCodigo(701, 1, 1000 * ++*contador); };
    boxes::FrmRec3 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(f.linea(1).Text(), QStringLiteral("1.000"));
    f.Unload();
    f.Show();
    EXPECT_EQ(veces, 2);
    EXPECT_EQ(f.linea(1).Text(), QStringLiteral("2.000"));
    f.Unload();
    boxes::FrmRec3::calculoAhorroNeto = previo;
}

// Box 10 shows the difference at once; every leave stores the typed boxes, and the pass the difference.
TEST_F(BoxForms, Box10ShowsTheDifferenceAtOnceAndStoresOnEveryLeave) {
    struct Case {
        const char* nombre;
        const char* b938;
        const char* b949;
        const char* b1158;
        const char* b950;
        const char* texto1066;
        double guardado1066;
    };
    const Case cases[] = {
        {"sum less normal", "1000", "500", "200", "300", "1.400", 1400},
        {"normal larger", "100", "0", "0", "300", "(200)", -200},
        {"an emptied box counts 0", "", "500", "200", "300", "400", 400},
        {"a letter: the stored amount again", "1a", "500", "200", "300", "405", 405},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        guardar(938, 5);
        boxes::FrmRec10 f;
        f.Show();
        testsupport::FormDriver d(f);
        if (QString::fromUtf8(c.b938).isEmpty()) {
            d.focus(f.linea(2));
            f.linea(2).setText(QString());  // emptied
            EXPECT_EQ(f.linea(2).Text(), QStringLiteral("0"));
            d.pressTab();
        } else {
            d.enter(f.linea(2), QString::fromUtf8(c.b938));
        }
        d.enter(f.linea(4), QString::fromUtf8(c.b949));
        d.enter(f.linea(7), QString::fromUtf8(c.b1158));
        d.type(f.linea(8), QString::fromUtf8(c.b950));
        EXPECT_EQ(f.linea(9).Text(), QString::fromUtf8(c.texto1066));  // before any leave
        d.pressTab();
        EXPECT_EQ(almacenado(950), 300);
        EXPECT_FALSE(almacenado(1066));
        pages::recalcular(true, false);
        EXPECT_EQ(almacenado(1066), c.guardado1066);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo where Cod = '1066'")), 0);
        // Text that is not a number stores nothing; the box shows the stored amount again.
        if (QString::fromUtf8(c.b938) == QLatin1String("1a")) {
            EXPECT_EQ(f.linea(2).Text(), QStringLiteral("5"));
            EXPECT_EQ(almacenado(938), 5);
        }
        f.Unload();
    }
}

TEST_F(BoxForms, Box10OpeningAndClosingChangesNothing) {
    guardar(942, 123);
    guardar(1066, 999);  // does not match the formula
    guardar(938, 10);
    const QStringList antes = estado();
    boxes::FrmRec10 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.linea(9).Text(), QStringLiteral("10"));  // the formula over the loaded values
    f.Unload();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(almacenado(942), 123);
    EXPECT_EQ(almacenado(1138), std::nullopt);
}

TEST_F(BoxForms, Box11TakesNegativesAndSaysItRoundsDecimals) {
    struct Case {
        const char* nombre;
        int caja;
        int codigo;
        const char* entrada;
        const char* texto;
        std::optional<double> guardado;
        const char* mensaje;  // what the leave says, if anything
    };
    const Case cases[] = {
        {"negative", 0, 884, "-5", "(5)", -5, nullptr},
        {"decimal comma", 4, 887, "12,5", "13", 13, "Los montos se declaran en unidades: 12,5 queda en 13."},
        {"tons with decimals", 2, 886, "12,4", "12", 12,
         "Los montos se declaran en unidades: 12,4 queda en 12."},
        {"thousands", 2, 886, "1234567", "1.234.567", 1234567, nullptr},
        {"text refused, code kept and shown", 3, 985, "abc", "11", 11, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        svc.clearRecord();
        guardar(c.codigo, 11);
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        boxes::Form22_11_2018 f;
        f.Show();
        testsupport::FormDriver d(f);
        d.enter(f.linea(c.caja), QString::fromUtf8(c.entrada));
        EXPECT_EQ(f.linea(c.caja).Text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(almacenado(c.codigo), c.guardado);
        ASSERT_EQ(svc.messages().size(), c.mensaje ? 1u : 0u);
        f.Unload();
    }
}

TEST_F(BoxForms, Box9ComputesTheCidpcRemnantAndTheReclassification) {
    boxes::FrmRec9FUR f;
    f.Show();
    testsupport::FormDriver d(f);
    // The focus starts on the first box typed in: the CIDPC remnant, computed, is no Tab stop.
    EXPECT_EQ(d.focused(), &f.linea(0));
    d.enter(f.linea(10), QStringLiteral("5000"));
    d.enter(f.linea(11), QStringLiteral("7000"));
    d.enter(f.linea(12), QStringLiteral("1000"));
    EXPECT_EQ(f.linea(13).Text(), QStringLiteral("(1.000)"));
    // Tab went round to the first typed box, past the remnant showing a negative.
    EXPECT_EQ(d.focused(), &f.linea(0));
    d.enter(f.linea(1), QStringLiteral("2500"));
    EXPECT_EQ(f.linea(13).Text(), QStringLiteral("(1.000)"));
    EXPECT_EQ(f.linea(6).Text(), QStringLiteral("2.500"));
    EXPECT_EQ(almacenado(1161), 2500);
    // The two figures are the pass's: stored by it, as the form showed them.
    EXPECT_FALSE(almacenado(1174));
    EXPECT_FALSE(almacenado(1167));
    pages::recalcular(true, false);
    EXPECT_EQ(almacenado(1174), -1000);
    EXPECT_EQ(almacenado(1167), 2500);
    f.Unload();
}

TEST_F(BoxForms, Box9LeavingAnEmptyBoxOrTypingSignsChangesNothing) {
    guardar(1167, 55);  // stored elsewhere, differing from 1161
    guardar(1161, 10);
    boxes::FrmRec9FUR f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.linea(6).Text(), QStringLiteral("55"));  // shown as stored until a leave
    d.focus(f.linea(0));
    const QStringList antes = estado();
    f.linea(0).setText(QString());
    d.pressTab();
    EXPECT_EQ(f.linea(0).Text(), QString());
    EXPECT_EQ(estado(), antes);
    // The minus is said; the other signs beep.
    svc.expectMessage(platform::vbOK, QStringLiteral("Número ingresado debe ser positivo."));
    d.type(f.linea(2), QStringLiteral("-.("));
    EXPECT_EQ(f.linea(2).Text(), QStringLiteral("0"));
    EXPECT_EQ(svc.messages().size(), 1u);
    d.type(f.linea(3), QStringLiteral("1500"));
    d.pressEnter();
    EXPECT_EQ(f.linea(3).Text(), QStringLiteral("1.500"));
    EXPECT_EQ(d.focused(), &f.linea(4));
    EXPECT_EQ(almacenado(1163), 1500);
    EXPECT_EQ(f.linea(6).Text(), QStringLiteral("10"));
    EXPECT_EQ(almacenado(1167), 55);  // until the pass
    f.Unload();
}

TEST_F(BoxForms, PictureOfEachForm) {
    for (const Forma& forma : kFormas)
        for (const auto& c : forma.codigos) guardar(c.codigo, 1234567);
    for (const Forma& forma : kFormas) {
        SCOPED_TRACE(forma.nombre);
        std::unique_ptr<FormularioRecuadro> f(forma.crear());
        f->Show();
        foto(*f, (std::string(forma.nombre) + ".png").c_str());
        for (const auto& c : forma.codigos)
            EXPECT_TRUE(f->rect().contains(f->linea(c.indice).geometry())) << c.indice;
        f->Unload();
    }
}

// The section list offers each box under its condition and shows it as the section on screen.
TEST_F(BoxForms, SectionListOffersAndShowsTheBoxes) {
    pages::registrarSecciones();
    struct Case {
        const char* nombre;
        int tipo;
        int regimen;
        bool adicional;
        const char* rut;
        QList<int> ofrecidas;  // among 9, 13, 14, 15
    };
    const Case cases[] = {
        {"a person", 7, 0, false, "12345678", {9}},
        {"a person with additional tax", 7, 0, true, "12345678", {}},
        {"regime 1, legal entity", 1, 1, false, "76543210", {13, 14, 15}},
        {"regime 2, legal entity", 1, 2, false, "76543210", {13}},
        {"regime 2, type 10", 10, 2, false, "76543210", {}},
        {"regime 7", 1, 7, false, "76543210", {14}},
        {"regime 1, small RUT", 1, 1, false, "12345678", {14, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        gTipoContribuyente = c.tipo;
        gTipoRegimen = c.regimen;
        gImpuestoAdicional = c.adicional;
        gRutCarpeta = QString::fromUtf8(c.rut);
        MDIMain w;
        w.LlenaComboF22();
        QList<int> ofrecidas;
        for (int i = 0; i < w.Form22->ListCount(); ++i) {
            const int n = int(w.Form22->ItemData(i));
            if (n != 9 && n != 13 && n != 14 && n != 15) continue;
            ofrecidas << n;
            w.Form22->setListIndex(i);
            auto* f = dynamic_cast<FormularioRecuadro*>(w.CurFrm());
            ASSERT_NE(f, nullptr) << n;
            EXPECT_EQ(f->objectName(), shell::seccionF22(n)->formulario);
            EXPECT_EQ(gPaginaF22Actual, shell::seccionF22(n)->pagina);
            EXPECT_TRUE(f->Loaded());
        }
        EXPECT_EQ(ofrecidas, c.ofrecidas);
    }
}

}  // namespace

namespace {

// Choosing another section leaves the box being edited first; a section's window shown again starts
// from its design state and the store.
TEST_F(BoxForms, SectionSwitchLeavesTheBoxAndReloads) {
    pages::registrarSecciones();
    gTipoRegimen = 1;
    gRutCarpeta = QStringLiteral("12345678");
    guardar(938, 25);
    MDIMain w;
    w.LlenaComboF22();
    const auto elegir = [&w](int seccion) {
        return dynamic_cast<FormularioRecuadro*>(testsupport::elegirSeccion(w, seccion));
    };
    FormularioRecuadro* rec11 = elegir(15);
    ASSERT_NE(rec11, nullptr);
    testsupport::FormDriver d(*rec11);
    d.type(rec11->linea(0), QStringLiteral("321"));
    FormularioRecuadro* rec10 = elegir(14);
    ASSERT_NE(rec10, nullptr);
    EXPECT_EQ(almacenado(884), 321);
    rec10->linea(2).setLocked(true);
    rec10->linea(2).setBackColor(0x0000FF);
    elegir(15);
    guardar(938, 40);
    ASSERT_EQ(elegir(14), rec10);  // the same window, shown again
    EXPECT_EQ(rec10->linea(2).Text(), QStringLiteral("40"));
    EXPECT_FALSE(rec10->linea(2).Locked());
    EXPECT_EQ(rec10->linea(2).BackColor(), boxes::kColorBlanco);
}

}  // namespace
