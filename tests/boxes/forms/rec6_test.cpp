// Box 6 (informative data): the round trip against the bindings written out in tests/support, the
// rates' normalisation and the TEF's cap per regime, the keys each box takes, the regime's locks on
// every showing, the unload's save of all 38 boxes, the save and redisplay reached from outside the
// window, the section list offering boxes 6 and 24, and a picture of each tab.
#include <gtest/gtest.h>

#include <memory>

#include "boxes/AccesoRecuadro6.h"
#include "boxes/FrmRec24.h"
#include "boxes/FrmRec6.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "engine/Recuadro6Regimen.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"
#include "support/CodigosRecuadro6y24.h"
#include "support/ElegirSeccion.h"

namespace {

using boxes::FrmRec6;
using recuadros_test::RecuadrosTest;
using testsupport::kCodigosRec6;
using testsupport::kPestanaRec6;

QString q(const char* s) { return QString::fromUtf8(s); }

class Box6 : public RecuadrosTest {
protected:
    // Every code of the box with a distinct value; the rates as text codes.
    static void sembrar() {
        for (const auto& c : kCodigosRec6)
            if (c.codigo != 1191 && c.codigo != 1192) guardar(c.codigo, c.codigo * 10 + 7);
        ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("1191"), 2, QStringLiteral("0,250000")));
        ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("1192"), 2, QStringLiteral("0.3")));
    }
    static QString texto(const char* clave) { return TraerCodigoTexto(QString::fromLatin1(clave)); }
    // Makes the box's tab the one on screen and types into it, then Tab.
    static void escribir(FrmRec6& f, testsupport::FormDriver& d, int caja, const QString& entrada) {
        f.SSTab1->setTab(kPestanaRec6[caja]);
        d.enter(f.linea(caja), entrada);
    }
};

TEST_F(Box6, EveryBoxShowsItsCodeAndALeaveStoresIt) {
    sembrar();
    FrmRec6 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.Caption(), q("RECUADRO N° 6: DATOS INFORMATIVOS"));
    EXPECT_EQ(f.SSTab1->Tab(), 2);
    EXPECT_EQ(f.SSTab1->TabCaption(2), q("Otros Antecedentes"));
    for (const auto& c : kCodigosRec6) {
        SCOPED_TRACE(c.indice);
        if (c.codigo == 1191)
            EXPECT_EQ(f.linea(c.indice).Text(), QStringLiteral("0,250000"));
        else if (c.codigo == 1192)
            EXPECT_EQ(f.linea(c.indice).Text(), QStringLiteral("0,3"));  // the point shown as a comma
        else
            EXPECT_EQ(f.linea(c.indice).Text(), textoMonto(c.codigo * 10 + 7));
        // Regime 1 opens every box but 31.
        EXPECT_EQ(f.linea(c.indice).Locked(), c.indice == 31);
        EXPECT_EQ(f.linea(c.indice).parentWidget()->parentWidget(), f.SSTab1->page(kPestanaRec6[c.indice]));
    }
    for (const auto& c : kCodigosRec6) {
        if (c.indice == 31) continue;
        SCOPED_TRACE(c.indice);
        if (c.codigo == 1191 || c.codigo == 1192) {
            escribir(f, d, c.indice, QStringLiteral("0,1"));
            EXPECT_EQ(TraerCodigoTexto(QString::number(c.codigo)), QStringLiteral("0,100000"));
        } else {
            escribir(f, d, c.indice, QString::number(c.codigo + 1));
            EXPECT_EQ(almacenado(c.codigo), c.codigo + 1);
        }
    }
    f.Unload();
}

// Regime × rate: the comma normalisation, the TEF's cap under regimes 1 and 2, no cap otherwise.
TEST_F(Box6, RatesAreNormalisedAndTheTefCappedByRegime) {
    struct Case {
        int regimen;
        int caja;
        const char* entrada;
        const char* mostrado;
        const char* guardado;  // the text code afterwards
        const char* aviso;     // "" none
    };
    const Case cases[] = {
        {1, 22, "0,369863", "0,369863", "0,369863", ""},
        {1, 22, "0,3698631", "0,369863", "0,369863", ""},
        {1, 22, "0,369864", "0", "0", "el valor del TEF no debe superar el '0.369863'"},
        {1, 22, "1", "0", "0", "el valor del TEF no debe superar el '0.369863'"},
        {1, 22, "0.3", "0.3", "0.3", ""},  // no comma: kept as typed
        {1, 22, "0.4", "0", "0", "el valor del TEF no debe superar el '0.369863'"},
        {2, 22, "0,34", "0", "0", "el valor del TEF no debe superar el '0.333333'"},
        {2, 22, "0,333333", "0,333333", "0,333333", ""},
        {1, 21, "1,5", "1,500000", "1,500000", ""},
        {2, 21, "0,25", "0,250000", "0,250000", ""},
        {2, 21, "7", "7", "7", ""},
        {1, 21, "-0,5", "0", "9,000000", "El valor Ingresado deber ser mayor o igual a cero"},
        {1, 22, "abc", "9,000000", "9,000000", ""},  // not a number: the stored rate again
        {1, 22, "1.000,5", "9,000000", "9,000000", ""},
        // Locked for regimes 3 and 7: the box's text is not the user's, and nothing of it is stored.
        {3, 22, "0,9", "0,9", "9,000000", ""},
        {7, 21, "2,1234567", "2,1234567", "9,000000", ""},
        {7, 22, "5", "5", "9,000000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.regimen) + " / " + std::to_string(c.caja) + " / " + c.entrada);
        gTipoRegimen = c.regimen;
        ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("1191"), 2, QStringLiteral("9,000000")));
        ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("1192"), 2, QStringLiteral("9,000000")));
        if (*c.aviso) svc.expectMessage(platform::vbOK, q(c.aviso));
        FrmRec6 f;
        f.Show();
        testsupport::FormDriver d(f);
        if (c.regimen == 1 || c.regimen == 2) {
            d.enter(f.linea(c.caja), q(c.entrada));
        } else {
            // Locked for these regimes: a text that is not the store's still stores nothing.
            EXPECT_TRUE(f.linea(c.caja).Locked());
            f.linea(c.caja).setText(q(c.entrada));
            f.linea_LostFocus(c.caja);
        }
        EXPECT_EQ(f.linea(c.caja).Text(), q(c.mostrado));
        EXPECT_EQ(texto(c.caja == 21 ? "1191" : "1192"), q(c.guardado));
        if (*c.aviso) {
            EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
        }
        f.linea(c.caja).setModified(false);
        svc.clearRecord();
        f.Unload();
    }
}

TEST_F(Box6, EachBoxTakesItsOwnKeys) {
    struct Case {
        int caja;
        int codigo;
        const char* teclas;
        const char* mostrado;
        double guardado;
    };
    const Case cases[] = {
        {5, 1019, "-12", "-12", -12},  // EBITDA may be negative
        {17, 843, "-3", "-3", -3},     // financial equity too
        {28, 1197, "-4", "-4", -4},    // and the credit balance from 2020
        {6, 974, "-12", "12", 12},     // "-" dropped
        {1, 783, "1a.2(", "12", 12},   // digits only
        {29, 1137, "", "0", 0},        // emptied: 0 is stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caja);
        guardar(c.codigo, 55);
        FrmRec6 f;
        f.Show();
        testsupport::FormDriver d(f);
        f.SSTab1->setTab(kPestanaRec6[c.caja]);
        if (*c.teclas) {
            d.type(f.linea(c.caja), q(c.teclas));
            EXPECT_EQ(f.linea(c.caja).Text(), q(c.mostrado));
        } else {
            d.focus(f.linea(c.caja));
            f.linea(c.caja).setText(QString());
        }
        d.pressTab();
        EXPECT_EQ(f.linea(c.caja).Text(), q(c.mostrado));
        EXPECT_EQ(almacenado(c.codigo), c.guardado);
        f.Unload();
    }
}

TEST_F(Box6, EnterReformatsAndMovesOnNegativesAndTextAreRefused) {
    guardar(783, 5);
    guardar(976, 6);
    guardar(859, 31);
    FrmRec6 f;
    f.Show();
    testsupport::FormDriver d(f);
    f.SSTab1->setTab(0);
    d.type(f.linea(1), QStringLiteral("1234567"));
    d.pressEnter();
    EXPECT_EQ(f.linea(1).Text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(d.focused(), &f.linea(2));
    EXPECT_EQ(almacenado(783), 1234567);
    // Text that reaches the box by the clipboard: a negative is refused with the warning and stores
    // nothing; text that is not a number stores nothing and the box shows the stored amount again.
    svc.expectMessage(platform::vbOK, QStringLiteral("El valor Ingresado deber ser mayor o igual a cero"));
    f.linea(2).setText(QStringLiteral("-40"));
    d.pressTab();
    EXPECT_EQ(f.linea(2).Text(), QStringLiteral("0"));
    EXPECT_EQ(almacenado(976), 6);
    d.focus(f.linea(1));
    f.linea(1).setText(QStringLiteral("abc"));
    d.pressTab();
    EXPECT_EQ(f.linea(1).Text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(almacenado(783), 1234567);
    // The focus selects the whole text.
    d.focus(f.linea(4));
    EXPECT_EQ(f.linea(4).SelText(), f.linea(4).Text());
    // Box 31 never takes typing.
    f.SSTab1->setTab(3);
    d.type(f.linea(31), QStringLiteral("99"));
    EXPECT_EQ(f.linea(31).Text(), QStringLiteral("31"));
    f.Unload();
    // The unload stored every box, box 2's "0" and 31's loaded value among them.
    EXPECT_EQ(almacenado(976), 0);
    EXPECT_EQ(almacenado(859), 31);
}

// Regimes other than 1 and 2: the nine boxes show 0 locked, and the unload stores every box, those
// zeros included; a box whose text is not a number keeps its stored value.
// For regimes 3 and 7 the boxes of regimes 1 and 2 show 0; the unload stores only the typed boxes, and
// the pass keeps those codes at 0.
TEST_F(Box6, UnloadStoresTheTypedBoxesAndThePassZeroesOtherRegimes) {
    for (const int regimen : {3, 7}) {
        SCOPED_TRACE(regimen);
        gTipoRegimen = regimen;
        sembrar();
        FrmRec6 f;
        f.Show();
        for (const int i : {21, 22, 23, 24, 25, 26, 27, 28, 30, 31}) {
            EXPECT_TRUE(f.linea(i).Locked()) << i;
            EXPECT_EQ(f.linea(i).BackColor(), kColorCajaCalculada) << i;
        }
        EXPECT_EQ(f.linea(23).Text(), QStringLiteral("0"));
        EXPECT_EQ(f.linea(31).Text(), textoMonto(8597));
        f.linea(4).setText(QStringLiteral("xyz"));
        f.linea(3).setText(QStringLiteral("5"));
        f.Unload();
        const auto tecleado = [](int codigo) { return codigo == 978 ? 5 : codigo * 10 + 7; };
        for (const auto& c : kCodigosRec6) {
            if (c.codigo != 1191 && c.codigo != 1192) {
                EXPECT_EQ(almacenado(c.codigo), tecleado(c.codigo)) << c.codigo;
            }
        }
        EXPECT_EQ(TraerCodigoTexto(QStringLiteral("1191")), QStringLiteral("0,250000"));
        CalcRecuadro6OtrosRegimenes();
        for (const auto& c : kCodigosRec6) {
            SCOPED_TRACE(c.codigo);
            if (c.codigo == 1191 || c.codigo == 1192)
                EXPECT_EQ(TraerCodigoTexto(QString::number(c.codigo)), QStringLiteral("0"));
            else if (c.indice >= 23 && c.indice <= 30 && c.indice != 29)
                EXPECT_EQ(almacenado(c.codigo), 0);
            else
                EXPECT_EQ(almacenado(c.codigo), tecleado(c.codigo));
        }
    }
}

// The same window shown for a regime-3 taxpayer after a regime-1 one, and back: each showing starts
// from the locks of the design and applies its own regime.
TEST_F(Box6, EachShowingAppliesTheRegimeOfTheTaxpayerOnScreen) {
    sembrar();
    FrmRec6 f;
    for (const int regimen : {1, 3, 2}) {
        SCOPED_TRACE(regimen);
        gTipoRegimen = regimen;
        f.Show();
        const bool abiertas = regimen != 3;
        for (const int i : {21, 22, 23, 24, 25, 26, 27, 28, 30}) {
            EXPECT_EQ(f.linea(i).Locked(), !abiertas) << i;
            EXPECT_EQ(f.linea(i).BackColor(), abiertas ? boxes::kColorBlanco : kColorCajaCalculada) << i;
        }
        EXPECT_TRUE(f.linea(31).Locked());
        EXPECT_EQ(f.linea(21).Text(), abiertas ? QStringLiteral("0,250000") : QStringLiteral("0"));
        f.SSTab1->setTab(4);
        f.Unload();
        EXPECT_EQ(f.SSTab1->Tab(), 4);
        if (regimen == 3) sembrar();  // the unload stored the zeros
    }
}

// The save and the redisplay reached from the upload command and the transfers act only while box 6
// is the section on screen.
TEST_F(Box6, SaveAndRedisplayFromOutsideActOnlyWhileSection12Shows) {
    pages::registrarSecciones();
    gRutCarpeta = QStringLiteral("76543210");
    guardar(783, 1);
    MDIMain w;
    w.LlenaComboF22();
    const auto elegir = [&w](int seccion) { return testsupport::elegirSeccion(w, seccion); };
    const QStringList antes = estado();
    boxes::guardarRecuadro6SiVisible();
    boxes::redesplegarRecuadro6SiVisible();
    EXPECT_EQ(estado(), antes);

    auto* f = dynamic_cast<FrmRec6*>(elegir(12));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gPaginaF22Actual, QStringLiteral("FrmRec6"));
    f->linea(1).setText(QStringLiteral("250"));  // not left yet
    boxes::guardarRecuadro6SiVisible();
    EXPECT_EQ(almacenado(783), 250);
    EXPECT_EQ(almacenado(1826), 0);  // every box stored
    guardar(976, 4321);              // written by a transfer
    boxes::redesplegarRecuadro6SiVisible();
    EXPECT_EQ(f->linea(2).Text(), QStringLiteral("4.321"));

    f->linea(1).setText(QStringLiteral("260"));
    elegir(14);  // another section: box 6's unload stored it, and nothing acts on it any more
    EXPECT_FALSE(f->Loaded());
    EXPECT_EQ(almacenado(783), 260);
    guardar(783, 7);
    f->linea(1).setText(QStringLiteral("999"));
    boxes::guardarRecuadro6SiVisible();
    boxes::redesplegarRecuadro6SiVisible();
    EXPECT_EQ(almacenado(783), 7);
    EXPECT_EQ(f->linea(1).Text(), QStringLiteral("999"));
}

// The section list offers box 6 to regimes 1, 2, 3 and 7 and box 24 to a RUT below 50,000,000, and
// shows each as the section on screen under its page name.
TEST_F(Box6, SectionListOffersBoxes6And24UnderTheirConditions) {
    pages::registrarSecciones();
    struct Case {
        int regimen;
        const char* rut;
        QList<int> ofrecidas;  // among 12 and 17
    };
    const Case cases[] = {
        {1, "76543210", {12}},     {2, "12345678", {12, 17}}, {3, "76543210", {12}},
        {7, "49999999", {12, 17}}, {0, "12345678", {17}},     {4, "50000000", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.regimen) + " " + c.rut);
        gTipoContribuyente = 1;
        gTipoRegimen = c.regimen;
        gRutCarpeta = q(c.rut);
        MDIMain w;
        w.LlenaComboF22();
        QList<int> ofrecidas;
        for (int i = 0; i < w.Form22->ListCount(); ++i) {
            const int n = int(w.Form22->ItemData(i));
            if (n != 12 && n != 17) continue;
            ofrecidas << n;
            w.Form22->setListIndex(i);
            platform::forms::Form* f = w.CurFrm();
            ASSERT_NE(f, nullptr) << n;
            EXPECT_TRUE(n == 12 ? dynamic_cast<FrmRec6*>(f) != nullptr
                                : dynamic_cast<boxes::FrmRec24*>(f) != nullptr);
            EXPECT_EQ(gPaginaF22Actual, shell::seccionF22(n)->pagina);
            EXPECT_TRUE(f->Loaded());
        }
        EXPECT_EQ(ofrecidas, c.ofrecidas);
    }
}

TEST_F(Box6, PictureOfEachTab) {
    sembrar();
    FrmRec6 f;
    f.Show();
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        f.SSTab1->setTab(t);
        foto(f, ("FrmRec6_tab" + std::to_string(t) + ".png").c_str());
        for (const auto& c : kCodigosRec6) {
            if (kPestanaRec6[c.indice] != t) continue;
            const QRect r(f.linea(c.indice).mapTo(&f, QPoint(0, 0)), f.linea(c.indice).size());
            EXPECT_TRUE(f.rect().contains(r)) << c.indice;
        }
    }
    f.Unload();
}

}  // namespace
