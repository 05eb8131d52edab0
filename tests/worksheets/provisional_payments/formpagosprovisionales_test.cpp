// The monthly PPM of code 36: the thirteen month rows, each month readjusted by its factor and stored
// when left, the boxes the taxpayer's regime and kind lock, and code 36 at every total.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "PagosFixture.h"
#include "support/CierresVentana.h"
#include "support/TeclaATecla.h"
#include "pages/Form22_5_2018.h"
#include "pages/Recalculo.h"
#include "store/GlobalF22.h"
#include "worksheets/provisional_payments/FormPagosProvisionales.h"

namespace formpagosprovisionales_test {

using namespace pagos_test;
using namespace worksheets;

const char* const kFilas = "SELECT NUMITEM, C1, C2, C3, C4, C5 FROM EDAXX2018 WHERE IDU = '74' AND CODIGOF22 = '36' "
                           "ORDER BY CAST(NUMITEM AS INTEGER)";

class PagosProvisionales : public Pagos {
protected:
    void SetUp() override {
        Pagos::SetUp();
        gAnioTributario = 2022;
        gRutCarpeta = QStringLiteral("12345678");
        gTipoRegimen = 1;
        gTipoContribuyente = 1;
    }
    QString fila(int n) const {
        const QStringList r = filas(QString::fromLatin1(kFilas));
        return n < r.size() ? r[n] : QString();
    }
    // The window shown, January's amount box given the focus, as a user starts typing months.
    struct EnEnero {
        FormPagosProvisionales h;
        testsupport::FormDriver d{h};
        EnEnero() { d.focus(*h.historico(0, 0)); }
    };
    // Types an amount into a month box and leaves it.
    static void teclear(testsupport::FormDriver& d, QWidget& caja, const char* texto) {
        d.enter(caja, QString::fromLatin1(texto));
    }
};

TEST_F(PagosProvisionales, FirstOpeningMakesTheThirteenMonthsAndStoresCode36) {
    guardar(829, 500);
    FormPagosProvisionales h;
    h.Show();
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Pagos provisionales, según arts. 14 letra D) N° 3 letra (k) y 84 LIR "));
    const QStringList r = filas(QString::fromLatin1(kFilas));
    ASSERT_EQ(r.size(), 13);
    EXPECT_EQ(r[0], QStringLiteral("0|1.063|0|0|0|0"));
    EXPECT_EQ(r[10], QStringLiteral("10|1.005|0|0|0|0"));
    EXPECT_EQ(r[12], QStringLiteral("12|1|0|0|0|0"));
    EXPECT_EQ(h.MesPago(0)->Caption(), QStringLiteral("Enero 2021"));
    EXPECT_EQ(h.MesPago(11)->Caption(), QStringLiteral("Diciembre 2021"));
    EXPECT_EQ(h.MesPago(12)->Caption(), QStringLiteral("PPMO Enero 2022"));
    EXPECT_EQ(h.MesPago(13)->Caption(), QStringLiteral("TOTALES"));
    EXPECT_EQ(h.Factor(0)->Caption(), QStringLiteral("1,063"));
    EXPECT_EQ(h.Factor(12)->Caption(), QStringLiteral("1"));
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(h.historico(c, 4)->Text(), QStringLiteral("0"));
        EXPECT_EQ(h.reajustado(c, 13)->Text(), QStringLiteral("0"));
        EXPECT_TRUE(h.reajustado(c, 4)->Locked());
    }
    EXPECT_EQ(h.RemanenteIEAM()->Text(), QStringLiteral("500"));
    EXPECT_EQ(h.TotCod36()->Text(), QStringLiteral("500"));
    EXPECT_EQ(codigo(36), 500);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("FormPagosProvisionales"))));
    h.Unload(platform::forms::vbFormControlMenu);
    EXPECT_EQ(filas(QString::fromLatin1(kFilas)).size(), 13) << "a second opening makes none";
}

// A month being typed shows at each key its readjusted figure and the totals its leave works out;
// code 36 is stored by the leave, not at each key.
TEST_F(PagosProvisionales, TheReadjustedMonthAndTheTotalsFollowEachKey) {
    guardar(829, 500);
    EnEnero v;
    auto& [h, d] = v;
    // January as typed after each key, and readjusted (1,063).
    const char* const reajustados[] = {"1", "11", "106", "1.063"};
    const char* const totales[] = {"501", "511", "606", "1.563"};
    testsupport::teclaATecla(d, QStringLiteral("1000"), [&](int k) {
        EXPECT_EQ(h.reajustado(0, 0)->Text(), QString::fromLatin1(reajustados[k]));
        EXPECT_EQ(h.reajustado(0, 13)->Text(), QString::fromLatin1(reajustados[k]));
        EXPECT_EQ(h.TotCod36()->Text(), QString::fromLatin1(totales[k]));
        EXPECT_EQ(codigo(36), 500) << "nothing stored while typing";
    });
    d.pressTab();
    EXPECT_EQ(h.reajustado(0, 0)->Text(), QStringLiteral("1.063"));
    EXPECT_EQ(fila(0), QStringLiteral("0|1.063|1000|1063|0|0"));
    EXPECT_EQ(codigo(36), 1563);
}

TEST_F(PagosProvisionales, AMonthLeftIsReadjustedStoredAndTotalled) {
    guardar(829, 500);
    FormPagosProvisionales h;
    h.Show();
    testsupport::FormDriver d(h);
    teclear(d, *h.historico(0, 0), "200");
    EXPECT_EQ(h.reajustado(0, 0)->Text(), QStringLiteral("213")) << "200 x 1.063 = 212.6";
    EXPECT_EQ(fila(0), QStringLiteral("0|1.063|200|213|0|0"));
    EXPECT_EQ(h.reajustado(0, 13)->Text(), QStringLiteral("213"));
    EXPECT_EQ(h.TotalPPM()->Text(), QStringLiteral("213"));
    EXPECT_EQ(codigo(36), 713);
    teclear(d, *h.historico(1, 10), "1005");
    EXPECT_EQ(h.historico(1, 10)->Text(), QStringLiteral("1.005"));
    EXPECT_EQ(h.reajustado(1, 10)->Text(), QStringLiteral("1.010")) << "1005 x 1.005 = 1010.025";
    EXPECT_EQ(fila(10), QStringLiteral("10|1.005|0|0|1005|1010"));
    EXPECT_EQ(h.TotCod36()->Text(), QStringLiteral("1.723"));
    EXPECT_EQ(codigo(36), 1723);
    // Emptied: stored as 0.
    d.type(*h.historico(0, 0), QString());
    d.pressBackspace();
    d.pressTab();
    EXPECT_EQ(h.historico(0, 0)->Text(), QStringLiteral("0"));
    EXPECT_EQ(fila(0), QStringLiteral("0|1.063|0|0|0|0"));
    EXPECT_EQ(codigo(36), 1510);
    // Enter stores a code-62 month and stays; in the other kinds it moves down the column.
    d.type(*h.historico(0, 1), QStringLiteral("100"));
    d.pressEnter();
    EXPECT_EQ(h.ActiveControl(), h.historico(0, 1));
    EXPECT_EQ(fila(1), QStringLiteral("1|1.056|100|106|0|0"));
    d.type(*h.historico(1, 1), QStringLiteral("100"));
    d.pressEnter();
    EXPECT_EQ(h.ActiveControl(), h.historico(1, 2));
    EXPECT_EQ(fila(1), QStringLiteral("1|1.056|100|106|100|106"));
    EXPECT_EQ(codigo(36), 1722);
    // Only digits reach a month box.
    d.type(*h.historico(2, 3), QStringLiteral("-1,5a"));
    EXPECT_EQ(h.historico(2, 3)->Text(), QStringLiteral("15"));
    d.pressTab();
    EXPECT_EQ(codigo(36), 1738) << "15 x 1.05 = 15.75";
    h.Unload(platform::forms::vbFormControlMenu);
    EXPECT_EQ(codigo(36), 1738) << "closing stores nothing more";
}

// The window's close is its one way out, whichever way it comes: the close box, Escape or Alt+F4 take
// the month being typed, as Ctrl+Enter does (its readjusted figure and the totals already showed it),
// and code 36 with it. Left to the close, the month was dropped while the totals had counted it.
TEST_F(PagosProvisionales, EveryCloseTakesTheMonthBeingTyped) {
    guardar(829, 500);
    for (const testsupport::CierreVentana& c : testsupport::cierresVentana()) {
        SCOPED_TRACE(c.nombre);
        EnEnero v;
        auto& [h, d] = v;
        d.typeText(QStringLiteral("200"));
        ASSERT_EQ(h.TotCod36()->Text(), QStringLiteral("713")) << "the totals follow the month typed";
        c.cerrar(d, h);
        EXPECT_FALSE(h.Loaded());
        EXPECT_EQ(fila(0), QStringLiteral("0|1.063|200|213|0|0"));
        EXPECT_EQ(codigo(36), 713);
        // The next case starts from an empty month again.
        ASSERT_GE(gConexionF22.execute(QStringLiteral("UPDATE EDAXX2018 SET C2 = 0, C3 = 0 WHERE IDU = '74'")), 0);
        guardar(36, 500);
    }
}

// The window has no "Aceptar": Ctrl+Enter, the accepting chord, does what its closing does, from the
// month being typed, whose amount is taken first (stored in its row, code 36 with it).
TEST_F(PagosProvisionales, CtrlEnterClosesAsItsCloseDoesTakingTheMonthTyped) {
    guardar(829, 500);
    EnEnero v;
    auto& [h, d] = v;
    d.typeText(QStringLiteral("200"));
    d.key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_FALSE(h.Loaded());
    EXPECT_EQ(fila(0), QStringLiteral("0|1.063|200|213|0|0"));
    EXPECT_EQ(codigo(36), 713);
}

TEST_F(PagosProvisionales, TheTaxpayerLocksSomeKindsWhoseAmountsStillCount) {
    struct Case {
        const char* name;
        int regimen;
        const char* rut;
        int tipo;
        bool cod62, cod152, cod70;  // enabled
    };
    const Case cases[] = {
        {"person", 1, "12345678", 1, true, true, true},
        {"regime 3", 3, "12345678", 1, false, true, true},
        {"legal entity", 1, "76000000", 1, true, false, false},
        {"legal entity of type 8", 1, "76000000", 8, true, true, false},
    };
    FormPagosProvisionales primera;
    primera.Show();
    primera.Unload(platform::forms::vbFormControlMenu);
    sql(QStringLiteral("UPDATE EDAXX2018 SET C2 = 100, C3 = 106, C8 = 50, C9 = 53 WHERE IDU = '74' AND NUMITEM = '0'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoRegimen = c.regimen;
        gRutCarpeta = QString::fromLatin1(c.rut);
        gTipoContribuyente = c.tipo;
        FormPagosProvisionales h;
        h.Show();
        EXPECT_EQ(gRegimenIdpc, c.regimen) << "the opening keeps the regime for the loan window";
        for (int f : {0, 12}) {
            EXPECT_EQ(h.historico(0, f)->Enabled(), c.cod62);
            EXPECT_EQ(h.historico(1, f)->Enabled(), c.cod152);
            EXPECT_EQ(h.historico(3, f)->Enabled(), c.cod70);
            EXPECT_TRUE(h.historico(2, f)->Enabled());
        }
        EXPECT_EQ(h.historico(0, 0)->Text(), QStringLiteral("100"));
        EXPECT_EQ(h.TotalPPM()->Text(), QStringLiteral("159"));
        EXPECT_EQ(codigo(36), 159);
        h.Unload(platform::forms::vbFormControlMenu);
    }
}

TEST_F(PagosProvisionales, TransferRowsStayUntilEditedAndAMissingMonthIsMadeAgain) {
    FormPagosProvisionales primera;
    primera.Show();
    primera.Unload(platform::forms::vbFormControlMenu);
    // As the F29 transfer leaves them: readjusted amounts of its own.
    sql(QStringLiteral("UPDATE EDAXX2018 SET C2 = 1000, C3 = 1070, C4 = 10, C5 = 11 WHERE IDU = '74' AND NUMITEM = '3'"));
    sql(QStringLiteral("DELETE FROM EDAXX2018 WHERE IDU = '74' AND NUMITEM = '5'"));
    // A row of the loan repayment under the same table is not this worksheet's.
    sql(QStringLiteral("INSERT INTO EDAXX2018 (IDU, CODIGOF22, NUMITEM, C1, C2, C3) VALUES ('24', '1791', '3', 1, 7, 7)"));
    FormPagosProvisionales h;
    h.Show();
    EXPECT_EQ(h.reajustado(0, 3)->Text(), QStringLiteral("1.070"));
    EXPECT_EQ(h.TotalPPM()->Text(), QStringLiteral("1.081"));
    testsupport::FormDriver d(h);
    teclear(d, *h.historico(1, 3), "20");
    EXPECT_EQ(fila(3), QStringLiteral("3|1.05|1000|1070|20|21")) << "only the edited pair is rewritten";
    EXPECT_EQ(h.MesPago(5)->Caption(), QStringLiteral("Junio 2021"));
    EXPECT_EQ(h.Factor(5)->Caption(), QStringLiteral("1,043"));
    teclear(d, *h.historico(0, 5), "100");
    EXPECT_EQ(fila(5), QStringLiteral("5|1.043|100|104|0|0"));
    EXPECT_EQ(codigo(36), 1070 + 21 + 104);
    EXPECT_EQ(filas(QStringLiteral("SELECT C2 FROM EDAXX2018 WHERE IDU = '24'")), QStringList{QStringLiteral("7")});
    h.Unload(platform::forms::vbFormControlMenu);
}

// A stored factor shows every digit it has, with the decimal comma, never in exponent form.
TEST_F(PagosProvisionales, AStoredFactorShowsItsDigitsWhole) {
    struct Caso {
        const char* c1;
        const char* factor;
    };
    const Caso casos[] = {
        {"1.0625", "1,0625"},
        {"123456789012345", "123456789012345"},
        {"-123456789012345", "-123456789012345"},
        {"1234567890123456", "1234567890123456"},
        {"1234567.12345678", "1234567,12345678"},
        {"0.00001", "0,00001"},
    };
    FormPagosProvisionales primera;
    primera.Show();
    primera.Unload(platform::forms::vbFormControlMenu);
    for (int n = 0; n < int(std::size(casos)); ++n)
        sql(QStringLiteral("UPDATE EDAXX2018 SET C1 = %1 WHERE IDU = '74' AND NUMITEM = '%2'")
                .arg(QString::fromLatin1(casos[n].c1))
                .arg(n));
    FormPagosProvisionales h;
    h.Show();
    for (int n = 0; n < int(std::size(casos)); ++n) {
        SCOPED_TRACE(casos[n].c1);
        EXPECT_EQ(h.Factor(n)->Caption(), QString::fromLatin1(casos[n].factor));
    }
    h.Unload(platform::forms::vbFormControlMenu);
}

// On any screen the window fits it and shows one sideways bar, whole, that reaches the last column;
// on a screen smaller than the window its own scrolling was wrapped in a second one, two bars at the
// bottom, the window's own cut at the right.
TEST_F(PagosProvisionales, OnASmallScreenOneWholeSidewaysBarReachesTheLastColumn) {
    const QSize pantallas[] = {{1280, 800}, {1024, 768}, {800, 600}, {640, 480}};
    FormPagosProvisionales h;
    h.Show();
    for (const QSize& pantalla : pantallas) {
        SCOPED_TRACE(pantalla.width());
        h.ajustarAPantalla(QRect(QPoint(0, 0), pantalla));
        testsupport::FormDriver::settle();
        EXPECT_LE(h.frameGeometry().width(), pantalla.width());
        EXPECT_LE(h.frameGeometry().height(), pantalla.height());
        QList<QScrollBar*> laterales;
        for (QScrollBar* b : h.findChildren<QScrollBar*>())
            if (b->orientation() == Qt::Horizontal && b->isVisibleTo(&h)) laterales << b;
        ASSERT_EQ(laterales.size(), 1);
        // Scrolled to its end, the last total lies whole in the view, and the view in the window.
        QWidget& ultima = *h.reajustado(6, 13);
        QAbstractScrollArea* area = nullptr;
        for (QWidget* p = ultima.parentWidget(); p && !area; p = p->parentWidget())
            area = qobject_cast<QAbstractScrollArea*>(p);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->horizontalScrollBar(), laterales.front());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        testsupport::FormDriver::settle();
        const auto enVentana = [&h](QWidget& w) { return QRect(w.mapTo(&h, QPoint(0, 0)), w.size()); };
        EXPECT_TRUE(h.rect().contains(enVentana(*area->horizontalScrollBar())));
        EXPECT_TRUE(h.rect().contains(enVentana(*area->viewport())));
        EXPECT_TRUE(enVentana(*area->viewport()).contains(enVentana(ultima)));
    }
    h.Unload(platform::forms::vbFormControlMenu);
}

// From page 6, box 3: the page recalculates code 36 from the rows after the window closes.
TEST_F(PagosProvisionales, OpenedFromThePageWhichRecalculates) {
    guardar(828, 1000);  // box 8's remainder, 829, which the pass adds to code 36
    guardar(829, 1000);
    guardar(848, 5);
    gPaginaF22Actual = QStringLiteral("Form22_5");
    Form22_5_2018 p;
    p.Load();
    testsupport::FormDriver dp(p);
    svc.expectModal<FormPagosProvisionales>([](FormPagosProvisionales& h) {
        testsupport::FormDriver d(h);
        d.enter(*h.historico(6, 11), QStringLiteral("3000"));
        EXPECT_EQ(h.TotCod36()->Text(), QStringLiteral("4.000"));
        h.Unload(platform::forms::vbFormControlMenu);
    });
    dp.doubleClick(p.linea(3));
    EXPECT_EQ(codigo(36), 4000);
    EXPECT_EQ(codigo(849), 4005);
    EXPECT_EQ(p.linea(3).Text(), QStringLiteral("4.000"));
}

}  // namespace formpagosprovisionales_test
