/*
 * Drives two average-rate windows and checks what they show, store and hand back. Dbx130 takes a
 * typed fixed rate: leaving the box formats it, and Ok either keeps it in the detail CATASA09 and
 * two globals or refuses it and stays open. Dbx118 only displays figures, so its test fills the
 * globals and code 104 before building the window and then reads its labels. The globals are the
 * shared state, which is why they are set again ahead of each window.
 */
#include "AhorroNetoFixture.h"
#include "worksheets/net_saving/TasaPromedio.h"

namespace ahorro_neto_test {
namespace {

using worksheets::Dbx118;
using worksheets::Dbx130;

class TasaPromedioTest : public AhorroNeto {
protected:
    void SetUp() override {
        AhorroNeto::SetUp();
        gTasaPromedioFija = 0;
        gResultadoTasaPromedio = 0;
    }
};

// The typed rate as the box shows it once left, then what the confirmation keeps.
TEST_F(TasaPromedioTest, TheFixedRateIsRoundedToOneDecimalAndKeptBelow100) {
    struct Case {
        const char* tipeado;
        const char* mostrado;
        bool aceptada;
        double tasa;
        const char* guardado;
    };
    const Case casos[] = {
        {"12,37", "12,4", true, 12.4, "12,4"},   {"99.94", "99,9", true, 99.9, "99,9"},
        {"99.96", "100,0", false, 0, "0"},       {"abc", "0,0", true, 0, "0"},
        {"-7,25", "7,3", true, 7.3, "7,3"},      {"150", "150,0", false, 0, "0"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.tipeado);
        // An accepted row leaves 1 and its rate in the globals and the detail. Without this reset
        // the refused row "99.96", which expects 0 and "0", would find the 99,9 of the row before
        // it.
        gResultadoTasaPromedio = 0;
        gTasaPromedioFija = 0;
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("CATASA09"), 25, QStringLiteral("0"), 1));
        Dbx130 h;
        testsupport::FormDriver d(h);
        d.enter(*h.Tasa(), QString::fromLatin1(c.tipeado));
        // Leaving the box is what rounds the text, so the focus moves before the shown value is
        // compared and before Ok is clicked.
        d.focus(*h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(h.Tasa()->Text(), QString::fromLatin1(c.mostrado));
        // The limit applies to the rounded rate: 99.96 becomes 100,0 and is refused, while 99.94
        // becomes 99,9 and passes. The message has to be announced before the click that raises
        // it.
        if (!c.aceptada) svc.expectMessage(platform::vbOK, QStringLiteral("La Tasa Promedio debe ser menor que el 100%."));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(h.Visible(), !c.aceptada);
        EXPECT_EQ(gResultadoTasaPromedio, c.aceptada ? 1 : 0);
        EXPECT_DOUBLE_EQ(gTasaPromedioFija, c.tasa);
        EXPECT_EQ(detalle("CATASA09", 25), QString::fromLatin1(c.guardado));
    }
}

// The stored rate shows at load; the close box keeps the last confirmation for the opener.
TEST_F(TasaPromedioTest, TheCloseBoxStoresNothingAndKeepsTheEarlierConfirmation) {
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CATASA09"), 25, QStringLiteral("12,4"), 1));
    gResultadoTasaPromedio = 1;
    gTasaPromedioFija = 12.4;
    Dbx130 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Caption(), "Tasa Promedio Fija");
    EXPECT_EQ(h.Tasa()->Text(), "12,4");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx130"))));
    d.enter(*h.Tasa(), QStringLiteral("30"));
    // The 30 has been typed but never confirmed, so the detail and both globals must still hold
    // 12,4 and 1.
    h.Unload();
    EXPECT_EQ(detalle("CATASA09", 25), "12,4");
    EXPECT_EQ(gResultadoTasaPromedio, 1);
    EXPECT_DOUBLE_EQ(gTasaPromedioFija, 12.4);
}

// Dbx118 shows what the credit worksheet computed; without affected income the questions go.
TEST_F(TasaPromedioTest, TheRateDetailShowsTheCreditWorksheetsFigures) {
    struct Case {
        const char* nombre;
        bool afectas;
        double impuesto, base, tasa;
        const char *p1, *p2;
        const char *cabeza22, *lin18, *tasaVista;
    };
    const Case casos[] = {
        {"affected income", true, 512345, 10000000, 5.1, "NO", "NO", "Línea 22", " 512.345", " 5,1"},
        {"tax 0 within 10 UTA", true, 0, 600000, 0, "SI", "SI", "Línea 22", " 0", " 0,0"},
        {"no affected income", false, 120000, 30000000, 0.4, "", "", "Impuesto", " 120.000", " 0,4"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // An amount in code 104 is what makes the income count as affected; 0 turns the heading
        // into "Impuesto" and hides the questions.
        ASSERT_TRUE(GuardarCodigo(104, 1, c.afectas ? 1000000 : 0));
        gImpuestoTasaPromedio = c.impuesto;
        gBaseTasaPromedio = c.base;
        gTasaPromedio = c.tasa;
        gImpuestoCeroTasaPromedio = QString::fromLatin1(c.p1);
        gBaseHasta10UtaTasaPromedio = QString::fromLatin1(c.p2);
        // The labels are read straight after construction, without Show, so every global must be
        // set by now.
        Dbx118 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.etiqueta("Label1", 11)->Caption(), QString::fromUtf8(c.cabeza22));
        EXPECT_EQ(h.etiqueta("Lin18")->Caption(), QString::fromLatin1(c.lin18));
        EXPECT_EQ(h.etiqueta("TasProm1")->Caption(), QString::fromLatin1(c.tasaVista));
        EXPECT_EQ(h.etiqueta("P1")->Caption(), QString::fromLatin1(c.p1));
        EXPECT_EQ(h.etiqueta("P1")->Visible(), c.afectas);
        EXPECT_EQ(h.etiqueta("TProm")->Visible(), c.afectas);
        EXPECT_TRUE(testsupport::grabToPng(
            h, pngPath(QStringLiteral("Dbx118_%1").arg(c.afectas ? QStringLiteral("afectas") : QStringLiteral("sueldos")))));
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.Visible());
    }
}

}  // namespace
}  // namespace ahorro_neto_test
