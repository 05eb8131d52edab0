// The exempt-income calculator: totals by row and category, the verdicts against the UTM limits,
// the clears, a refused entry, and the header flag.
#include "worksheets/capital_income/UtilRtaExen.h"

#include <gtest/gtest.h>

#include "CapitalesFixture.h"

namespace util_rta_exen_test {

using namespace capital_income_test;
using namespace worksheets;

// Drives the exempt-income form through its own boxes and buttons, then reads the results back
// from its labels. The fixture sets the monthly UTM before a form opens, entrar puts an amount in
// a box and leaves it, and texto fetches a label by name. Each test builds its own forms, so
// amounts typed in one don't reach the next. What carries over within a test is the stored data:
// the UTM value, the NSUELDOS09 detail and code 104, which have to be written before Show.
class UtilRtaExenTest : public Capitales {
protected:
    void SetUp() override {
        Capitales::SetUp();
        // At 50,000 per UTM, the 20 UTM limit is 1,000,000 and the 30 UTM limit 1,500,000; the
        // amounts in the verdict cases depend on this value.
        store::utmMensual(12) = 50000;
    }
    static QString texto(const UtilRtaExen& h, const char* nombre) { return h.etiqueta(nombre)->Caption(); }
    // The text replaces the box's content in one step instead of key by key, and Tab then takes
    // the focus away, so the labels are read after the entry has been left.
    static void entrar(UtilRtaExen& h, platform::forms::TextBox* t, const char* valor) {
        testsupport::FormDriver d(h);
        d.focus(*t);
        t->setText(QString::fromLatin1(valor));
        d.pressTab();
    }
};

TEST_F(UtilRtaExenTest, TotalsAndVerdicts) {
    struct Case {
        const char* name;
        int fila;
        const char *pos, *neg, *inc;
        const char* totalFila;  // label of the row total
        const char* total;      // label of the category total
        const char* esperado;
        const char* veredictoLabel;
        const char* veredicto;
    };
    // A row total is positive minus negative plus increment: 1,000,000 - 200,000 + 50,000 =
    // 850,000. The limit itself is still exempt, one peso more is taxed, and 10 - 100 + 5 shows as
    // (85). Row 10 leaves its increment out: 100 - 30 = 70, not 570.
    const Case cases[] = {
        {"capital income within 20 UTM", 0, "1000000", "200000", "50000", "Label12", "Label15", "850.000", "LblExCapMob",
         "RENTA EXENTA LINEA 8"},
        {"exactly the limit", 1, "1000000", "0", "0", "Label13", "Label15", "1.000.000", "LblExCapMob",
         "RENTA EXENTA LINEA 8"},
        {"one peso over", 1, "1000001", "0", "0", "Label13", "Label15", "1.000.001", "LblExCapMob", "RENTA AFECTA"},
        {"negative total", 3, "10", "100", "5", "Label32", "Label35", "(85)", "LblExFdoMut", "RENTA EXENTA LINEA 8"},
        {"funds over 30 UTM", 4, "1500001", "0", "0", "Label33", "Label35", "1.500.001", "LblExFdoMut", "RENTA AFECTA"},
        {"sales ignore their increment", 10, "100", "30", "500", "Label56", "Label41", "70", "Label20",
         "RENTA EXENTA LINEA 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form per case keeps the category total equal to the single row filled in; rows 0
        // and 1 both feed Label15.
        UtilRtaExen h;
        h.Show();
        EXPECT_EQ(h.LblUTM->Caption(), "50.000");
        entrar(h, h.CM_Pos[size_t(c.fila)], c.pos);
        entrar(h, h.CM_Neg[size_t(c.fila)], c.neg);
        entrar(h, h.CM_Inc[size_t(c.fila)], c.inc);
        EXPECT_EQ(texto(h, c.totalFila), c.esperado);
        EXPECT_EQ(texto(h, c.total), c.esperado);
        EXPECT_EQ(texto(h, c.veredictoLabel), c.veredicto);
        if (c.fila == 10) {
            EXPECT_EQ(texto(h, "Label21"), "0") << "the sales' increment total is never computed";
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("UtilRtaExen"))));
        }
        h.close();
    }
}

TEST_F(UtilRtaExenTest, ClearsAskFirstAndSalesKeepTheirIncrements) {
    UtilRtaExen h;
    h.Show();
    entrar(h, h.CM_Pos[0], "100");
    entrar(h, h.CM_Inc[0], "7");
    entrar(h, h.CM_Pos[10], "100");
    entrar(h, h.CM_Inc[10], "500");
    const QString pregunta = QStringLiteral("¿Esta seguro de limpiar los datos de Capitales Mobiliarios?");
    // The answer is queued before the click that raises the question; No must leave the typed 100
    // in place.
    svc.expectMessage(platform::vbNo, pregunta);
    clic(h.limpiadores[0]);
    EXPECT_EQ(h.CM_Pos[0]->Text(), "100");
    svc.expectMessage(platform::vbYes, pregunta);
    clic(h.limpiadores[0]);
    EXPECT_EQ(h.CM_Pos[0]->Text(), "0");
    EXPECT_EQ(h.CM_Inc[0]->Text(), "0");
    EXPECT_EQ(texto(h, "Label15"), "0");
    svc.expectMessage(platform::vbYes,
                      QStringLiteral("¿Esta seguro de limpiar los datos de ENAJENACIONES DE ACCIONES O DS?"));
    clic(h.limpiadores[4]);
    EXPECT_EQ(h.CM_Pos[10]->Text(), "0");
    // The sales clear zeroes the amount but leaves the 500, unlike the clear above, which also
    // zeroed its increment.
    EXPECT_EQ(h.CM_Inc[10]->Text(), "500");
    h.close();
    UtilRtaExen otra;
    otra.Show();
    EXPECT_EQ(otra.CM_Inc[10]->Text(), "0") << "every opening starts from zeros";
    otra.close();
}

TEST_F(UtilRtaExenTest, LettersAreRefused) {
    svc.answerAllMessages(platform::vbOK);
    UtilRtaExen h;
    h.Show();
    entrar(h, h.CM_Pos[0], "abc");
    EXPECT_EQ(h.CM_Pos[0]->Text(), "0");
    EXPECT_EQ(texto(h, "Label15"), "0");
    EXPECT_FALSE(svc.messageTexts().isEmpty());
    h.close();
}

TEST_F(UtilRtaExenTest, HeaderFlagAndZeroUtm) {
    struct Case {
        const char* name;
        const char* empleadores;  // NSUELDOS09
        double codigo104;
        const char* ok;
    };
    const Case cases[] = {{"nothing", "0", 0, "OK"},
                          {"one employer", "1", 0, "OK"},
                          {"two employers", "2", 0, "NO"},
                          {"income under the global tax", "0", 1000, "NO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both stored values are rewritten on every pass, so the two employers of the third case
        // don't decide the fourth.
        detalle("NSUELDOS09", 25, QString::fromLatin1(c.empleadores));
        guardar(104, c.codigo104);
        UtilRtaExen h;
        h.Show();
        EXPECT_EQ(h.LblOK->Caption(), c.ok);
        // No amount is typed here, so the taxed verdict comes from the header flag and not from a
        // limit being exceeded.
        EXPECT_EQ(texto(h, "LblExCapMob"), QString::fromLatin1(c.ok) == "OK" ? "RENTA EXENTA LINEA 8" : "RENTA AFECTA");
        h.close();
    }
    // With the UTM at 0 the first limit is 0 too, and opening the form raises the message, which
    // is why it is expected before Show.
    store::utmMensual(12) = 0;
    svc.expectMessage(platform::vbOK, QStringLiteral("Obtenga parámetros on line y en aquellos meses que no exista un "
                                                     "valor efectuar una proyección"));
    UtilRtaExen h;
    h.Show();
    EXPECT_EQ(h.limites[0], 0);
    h.close();
}

}  // namespace util_rta_exen_test
