/*
 * Checks the net-saving debit worksheet by storing its inputs as detail texts, opening the window
 * on them and comparing the computed figures with worked amounts. Inputs have to be stored before
 * the window is built, because the tests read its figures straight after loading it. A table of
 * cases covers the thresholds and what a save writes. The remaining tests change the answer in the
 * open window, or click its buttons and boxes and check the messages, the visibility and the
 * stored values.
 */
#include "AhorroNetoFixture.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "store/GlobalF22.h"
#include "worksheets/net_saving/Dbx043.h"

namespace ahorro_neto_test {
namespace {

using worksheets::DBX043;

class Dbx043Test : public AhorroNeto {
protected:
    void SetUp() override {
        AhorroNeto::SetUp();
        gLineaActual = 25;
        gCodigoActual = 201;
        gValorUta = 100000;
    }
    // Takes texts rather than numbers so that a case can store a decimal comma, an empty answer or
    // one padded with blanks. A failed ASSERT leaves only this helper; the calling test goes on.
    static void periodos(const char* ann1, const char* ann2, const char* ann3, const char* tasa, const char* sino) {
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("VALOR14"), 25, QString::fromLatin1(ann1), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("CAHODES09"), 25, QString::fromLatin1(ann2), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("AHOneg16"), 30, QString::fromLatin1(ann3), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("CATASA09"), 25, QString::fromLatin1(tasa), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("NUMAP19"), 26, QString::fromLatin1(sino), 1));
    }
};

// The two debits from the stored amounts, the previous rate and the answer; what the save stores.
TEST_F(Dbx043Test, DebitsFromThePeriodsAndTheAnswer) {
    // The fields up to sino are inputs and the rest are expectations; c930 and numap are compared
    // only after the save.
    struct Case {
        const char* nombre;
        const char* ann1;
        const char* ann2;
        const char* ann3;
        const char* tasa;
        const char* sino;
        const char* combo;
        double saldo, debito1, rebaja, base, debito2, total, c930;
        const char* numap;
    };
    // With 3000000 at 12,4 the excess over 10 UTA is 2000000 and the debit 248000. With SI,
    // 1400000 + 200000 - 1000000 leaves 600000, and 15 % of that is 90000. When the sum is only
    // 600000 the base stops at 0, yet 930 still receives the whole 1000000.
    const Case casos[] = {
        {"period 1 one below 10 UTA", "999999", "0", "0", "10", "N", "NO", 0, 0, 0, 0, 0, 0, 0, "N"},
        {"period 1 exactly 10 UTA", "1000000", "0", "0", "10", "N", "NO", 0, 0, 0, 0, 0, 0, 0, "N"},
        {"period 1 above at the previous rate", "3000000", "0", "0", "12,4", "N", "NO", 2000000, 248000, 0, 0, 0,
         248000, 0, "N"},
        {"NO: 15 % of both later periods", "0", "400000", "200000", "0", "N", "NO", 0, 0, 0, 600000, 90000, 90000, 0,
         "N"},
        {"SI under 10 UTA: no base", "0", "400000", "200000", "0", "S", "SI", 0, 0, 1000000, 0, 0, 0, 1000000, "S"},
        {"SI above 10 UTA", "0", "1400000", "200000", "0", " s ", "SI", 0, 0, 1000000, 600000, 90000, 90000, 1000000,
         "S"},
        {"answer empty reads NO", "0", "100000", "0", "0", "", "NO", 0, 0, 0, 100000, 15000, 15000, 0, "N"},
        {"negative amounts shown as their absolute values", "-3000000", "-100000", "0", "10", "N", "NO", 2000000,
         200000, 0, 100000, 15000, 215000, 0, "N"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        periodos(c.ann1, c.ann2, c.ann3, c.tasa, c.sino);
        DBX043 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.SiNo->Text(), QString::fromLatin1(c.combo));
        EXPECT_EQ(h.valorDe("Saldo"), c.saldo);
        EXPECT_EQ(h.valorDe("CreCredAho"), c.debito1);
        EXPECT_EQ(h.valorDe("lbl10UTA"), c.rebaja);
        EXPECT_EQ(h.valorDe("lblBaseDebito"), c.base);
        EXPECT_EQ(h.valorDe("CreCredAho2"), c.debito2);
        EXPECT_EQ(h.valorDe("TotalDebito"), c.total);
        ASSERT_TRUE(h.guardar());
        EXPECT_EQ(codigo(930), c.c930);
        // The save writes the answer back normalised: " s " becomes S and an empty answer becomes
        // N.
        EXPECT_EQ(detalle("NUMAP19", 26), QString::fromLatin1(c.numap));
        EXPECT_EQ(detalle("Total", 30), platform::basic::CStr(c.total));
        EXPECT_EQ(detalle("TasaL19", 30), "15");
        EXPECT_EQ(detalle("VALORneg2016", 30), "0");
    }
}

// Changing the answer recomputes at once.
TEST_F(Dbx043Test, TheAnswerRecomputes) {
    periodos("0", "1400000", "200000", "0", "N");
    DBX043 h;
    testsupport::FormDriver d(h);
    // Under NO nothing is deducted: 15 % of 1600000 is 240000.
    EXPECT_EQ(h.valorDe("CreCredAho2"), 240000);
    // Index 0 is SI, so 1000000 comes off the base and 600000 is left to debit.
    h.SiNo->setListIndex(0);
    EXPECT_EQ(h.valorDe("lbl10UTA"), 1000000);
    EXPECT_EQ(h.valorDe("CreCredAho2"), 90000);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX043"))));
}

// A negative period-1 amount with a negative rate is refused and the window stays open; nothing of the
// accepted branch is written.
TEST_F(Dbx043Test, InvalidRateKeepsTheWindowOpen) {
    periodos("-3000000", "0", "0", "-5", "N");
    DBX043 h;
    testsupport::FormDriver d(h);
    // The expected message is registered before the click that raises it.
    svc.expectMessage(platform::vbOK, QStringLiteral("inválida"));
    // The button named Cancel is the one that accepts and saves.
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(svc.messageTexts(), QStringList{"Tasa Promedio inválida."});
    EXPECT_TRUE(h.Visible());
    EXPECT_EQ(h.cajaDe("CreTasProm")->Text(), "0");
    // The box now shows 0 while the stored rate is still -5, which shows that the refusal did not
    // overwrite it.
    EXPECT_EQ(detalle("CATASA09", 25), "-5");
}

// "Aceptar" stores, has the pass compute 201, recalculates and closes.
TEST_F(Dbx043Test, AcceptStoresAndCloses) {
    periodos("0", "1400000", "200000", "0", "S");
    DBX043 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Caption(), "Débito Fiscal por Ahorro Neto Negativo");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Visible());
    EXPECT_EQ(codigo(930), 1000000);
    EXPECT_EQ(detalle("NUMAP19", 26), "S");
    EXPECT_EQ(detalle("MNA2", 30), "1400000");
}

// The box received from line 09 only informs while the amounts are not negative.
TEST_F(Dbx043Test, TheLine09BoxInforms) {
    ASSERT_TRUE(GuardarCodigo(104, 1, 1));
    periodos("0", "0", "0", "0", "N");
    DBX043 h;
    testsupport::FormDriver d(h);
    svc.expectMessage(platform::vbOK, QStringLiteral("línea 32"));
    h.cajaDe("TR09_19")->DblClick();
    EXPECT_EQ(svc.messageTexts(), QStringList{"Para agregar, modificar e eliminar los Ahorros por Inversiones hasta el "
                                              "31/07/1998 y desde el 01/08/1998, refiérase a línea 32."});
}

}  // namespace
}  // namespace ahorro_neto_test
