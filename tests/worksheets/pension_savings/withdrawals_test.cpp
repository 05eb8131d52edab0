// The withdrawals worksheet: the withholding cap, the days, the row of each mode, the completeness
// check and the switch.
#include <gtest/gtest.h>

#include "ApvFixture.h"
#include "support/RecorridoTab.h"
#include "worksheets/pension_savings/Dbx146.h"

namespace withdrawals_test {

using namespace apv_test;
using worksheets::Dbx146;

// Drives the withdrawals form by typing, moving the focus and clicking, then reads back its
// controls and the EDA00 row whose TIVALMES is 'RETAPV'. The stored row decides the layout: with
// DETALLE 1, which SetUp inserts, the form opens with a row for each month; with no row it opens
// totalised, on index 11 alone. Tests of the totalised layout therefore delete the row before they
// build the form. A message has to be expected on svc before the action that raises it, and the
// record is cleared where a later step counts beeps or messages again.
class Retiros : public Apv {
protected:
    void SetUp() override {
        Apv::SetUp();
        // A stored monthly row, so that every month row is on screen.
        sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE) VALUES ('RETAPV', '001', 1)"));
    }
    QString fila(const char* columnas) const {
        return tabla(
            QStringLiteral("SELECT %1 FROM EDA00 WHERE TIVALMES = 'RETAPV'").arg(QLatin1String(columnas)));
    }
};

TEST_F(Retiros, WithholdingCappedAtFifteenPercent) {
    struct Case {
        const char* retiro;
        const char* retencion;
        const char* queda;
        bool tope;
    };
    // The cap is 15% of the withdrawal rounded to a whole peso: 1010 gives 151.5, so 152, and 1003
    // gives 150.45, so 150. A withholding equal to the cap passes without a message. An empty
    // withdrawal counts as 0, so its cap is 0 and even 5 is cut.
    const Case cases[] = {
        {"1000000", "150000", "150.000", false},
        {"1000000", "150001", "150.000", true},
        {"1010", "153", "152", true},
        {"1003", "151", "150", true},
        {"", "5", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.retiro) + " / " + c.retencion);
        Dbx146 h;
        testsupport::FormDriver d(h);
        if (c.tope)
            svc.expectMessage(
                platform::vbOK,
                QStringLiteral("El valor de la Retención no puede ser SUPERIOR al 15% del valor del Monto "
                               "del Retiro.\nSe ajustá su valor al TOPE."));
        // The withdrawal goes in first because the cap of the withholding is taken from it.
        escribir(d, *h.Hist[2], QString::fromLatin1(c.retiro), *h.RetHist[2]);
        escribir(d, *h.RetHist[2], QString::fromLatin1(c.retencion), *h.dia[3]);
        EXPECT_EQ(h.RetHist[2]->Text(), c.queda);
        EXPECT_EQ(svc.beeps(), c.tope ? 1 : 0);
        // Beeps add up in the record; without this the third case would count the beep of the
        // second as well.
        svc.clearRecord();
    }
}

TEST_F(Retiros, DaysOfTheIncomeYear) {
    struct Case {
        int mes;
        const char* dia;
        const char* queda;
        const char* aviso;
    };
    // Months count from 0, so 1 is February, 3 is April and 11 is December. One digit is padded to
    // two, and "0" stays as "00" without a message, while a refused day leaves the box empty.
    const Case cases[] = {
        {1, "29", "", "La fecha ingresada es incorrecta."},
        {3, "31", "", "La fecha ingresada es incorrecta."},
        {11, "31", "31", nullptr},
        {4, "7", "07", nullptr},
        {4, "0", "00", nullptr},
        {4, "-1", "", "El valor ingresado debe ser numérico y mayor que CERO."},
        {4, "a", "", "El valor ingresado debe ser numérico."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dia) + " of month " + std::to_string(c.mes));
        Dbx146 h;
        testsupport::FormDriver d(h);
        // A null aviso means that the day is taken in silence, so no message is expected.
        if (c.aviso) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.aviso));
        escribir(d, *h.dia[size_t(c.mes)], QString::fromLatin1(c.dia), *h.Certif);
        EXPECT_EQ(h.dia[size_t(c.mes)]->Text(), c.queda);
        svc.clearRecord();
    }
    // The year is an argument here, which lets the leap year be checked apart from the income year
    // of the form, where 29 February was refused above.
    EXPECT_TRUE(Dbx146::diaValido(29, 1, 2024)) << "February of a leap year";
}

TEST_F(Retiros, TotalisedRowCarriesDay31) {
    // Without the row that SetUp stored, the form opens in totalised mode.
    sql(QStringLiteral("DELETE FROM EDA00"));
    {
        // Each step builds its own form inside a block, so the next one starts from what was
        // stored and not from what was left on screen.
        Dbx146 h;
        testsupport::FormDriver d(h);
        EXPECT_TRUE(h.modo->totalizado());
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx146_totalizado"))));
        h.Certif->setText(QStringLiteral("A1"));
        escribir(d, *h.Hist[11], QStringLiteral("120"), *h.RetHist[11]);
        // 18 is exactly 15% of 120, so the cap raises no message here.
        escribir(d, *h.RetHist[11], QStringLiteral("18"), *h.Certif);
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
    }
    // MES11 holds the withdrawal and RETIRO11 its withholding. CRED1A ends in 31 while there is a
    // total; once the total is cleared, the check further down finds 40 there again.
    EXPECT_EQ(fila("NUMITEM, DETALLE, NUMCERTI, MES11, RETIRO11, MES00, RETIRO10, INC1A, CRED1A"),
              "001|0|A1|120|18|0|0|404040404040|404040404031");
    // Cleared and saved again: a zero total needs no day; then 500 is saved whole.
    {
        Dbx146 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.Hist[11]->Text(), "120");
        // The delete button asks first; the Yes has to be waiting before the click.
        svc.expectMessage(platform::vbYes, QStringLiteral("eliminar"));
        clic(h.BtElim);
        clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(fila("MES11, CRED1A, NUMCERTI"), "0|404040404040|");
    {
        Dbx146 h;
        testsupport::FormDriver d(h);
        // No withholding and no day are typed: the amount alone makes the totalised row complete.
        escribir(d, *h.Hist[11], QStringLiteral("500"), *h.Certif);
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible()) << "the total row is complete";
    }
    // The plain columns beside COUNT(*) have one possible value only because a single row is left;
    // saving again updates that row instead of adding another.
    EXPECT_EQ(fila("COUNT(*), MES11, CRED1A"), "1|500|404040404031") << "two saves: one row";
}

TEST_F(Retiros, IncompleteMonthRefusesAccept) {
    Dbx146 h;
    testsupport::FormDriver d(h);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx146_detalle"))));
    // Index 2 is March. A day without a withdrawal leaves the month incomplete, which is what Ok
    // refuses below.
    escribir(d, *h.dia[2], QStringLiteral("5"), *h.Certif);
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Hay información incompleta en la fila correspondiente al "
                                     "mes de Marzo."));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    // The row stored by SetUp never set MES02, so NULL shows that the refused Ok did not reach the
    // store.
    EXPECT_EQ(fila("COUNT(*), MES02"), "1|NULL") << "nothing written";
    svc.clearRecord();
    // A day blocks the switch to totalised entry.
    svc.expectMessage(platform::vbOK, QStringLiteral("modalidad de ingreso totalizado"));
    clic(h.cmdDetalle);
    EXPECT_FALSE(h.modo->totalizado());
    svc.clearRecord();
    // The amount completes the month whose day was typed before, so the next Ok can save. With
    // this fixture's data the readjusted figure of March equals the 1000 typed.
    escribir(d, *h.Hist[2], QStringLiteral("1000"), *h.Certif);
    EXPECT_EQ(h.Act[2]->Caption(), "1.000 ");
    EXPECT_EQ(h.TotAct->Caption(), "1.000 ");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(fila("DETALLE, MES02, INC1A"), "1|1000|404045404040");
}

// A month typed: its readjusted figure and the totals follow each key; left, the figure is shown
// before the one Calc, which already sums it.
TEST_F(Retiros, AMonthLeftIsReadjustedThenComputedOnce) {
    // Counts the calls and passes them on, so the form still computes as usual while the test can
    // tell how often.
    struct Contada : Dbx146 {
        int calcs = 0;
        void Calc() override {
            ++calcs;
            Dbx146::Calc();
        }
    };
    Contada h;
    testsupport::FormDriver d(h);
    // The boxes of month 2 are on screen only in the detailed layout, so the rest of the test
    // depends on this.
    ASSERT_FALSE(h.modo->totalizado());
    struct Case {
        const char* name;
        platform::forms::TextBox* caja;
        platform::forms::Label* actualizado;
        platform::forms::Label* total;
        const char* tecleado;
    };
    // The withdrawal comes first: the 150 withheld is just its 15%, so leaving that box raises no
    // cap message.
    const Case cases[] = {
        {"a withdrawal", h.Hist[2], h.Act[2], h.TotAct, "1000"},
        {"its withholding", h.RetHist[2], h.RetAct[2], h.TotRetAct, "150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(*c.caja);
        c.caja->selectAll();
        // Set to 0 after the focus has moved, so that only the computations caused by the keys are
        // counted: four for "1000", three for "150".
        h.calcs = 0;
        d.typeText(QString::fromLatin1(c.tecleado));
        EXPECT_EQ(h.calcs, QString::fromLatin1(c.tecleado).size()) << "one quiet Calc a key";
        EXPECT_GT(ValorMonto(c.actualizado->Caption()), 0) << "the readjusted figure follows the typing";
        // Only one month holds an amount, so the total must equal that month's figure.
        EXPECT_EQ(ValorMonto(c.total->Caption()), ValorMonto(c.actualizado->Caption()));
        h.calcs = 0;
        // Moving to another month's day leaves the box, which must cost exactly one more
        // computation.
        d.focus(*h.dia[5]);
        EXPECT_EQ(h.calcs, 1);
        EXPECT_GT(ValorMonto(c.actualizado->Caption()), 0);
        EXPECT_EQ(ValorMonto(c.total->Caption()), ValorMonto(c.actualizado->Caption()));
    }
}

// Tab walks the certificate, each month's day, withdrawal and withholding on screen (the totalised
// row has no day to type), then Aceptar, the institution, its pick, the switch, Eliminar and the
// calculator, in both layouts.
TEST_F(Retiros, TabOrderOfBothLayouts) {
    for (const bool detalle : {false, true}) {
        SCOPED_TRACE(detalle ? "detail" : "totalised");
        // The row stored by SetUp would force the detailed layout in both turns; it is put back
        // only for the detailed one.
        sql(QStringLiteral("DELETE FROM EDA00"));
        if (detalle)
            sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE) VALUES ('RETAPV', '001', 1)"));
        Dbx146 h;
        testsupport::FormDriver d(h);
        d.focus(*h.Certif);
        QStringList esperado;
        // The totalised layout shows only index 11, which gives two stops. The detailed one gives
        // three for each of the twelve months, 36 in all, before the common tail.
        for (int m = detalle ? 0 : 11; m < 12; ++m) {
            if (detalle) esperado << QStringLiteral("dia(%1)").arg(m);
            esperado << QStringLiteral("Hist(%1)").arg(m) << QStringLiteral("RetHist(%1)").arg(m);
        }
        esperado << tabTrasLosMeses();
        // The walk takes as many steps as there are names expected, and the names are compared as
        // one text so that a failure shows both orders whole.
        EXPECT_EQ(testsupport::recorridoTab(d, int(esperado.size())).join(u' ').toStdString(),
                  esperado.join(u' ').toStdString());
    }
}

}  // namespace withdrawals_test
