// Exempt income of line 9: the rows filled at load, the column totals, the boxes stored when left,
// what Ok stores, and the company grids the first boxes open.
#include "worksheets/capital_income/Dbx026_2018.h"

#include <gtest/gtest.h>

#include "CapitalesFixture.h"
#include "engine/TotalesDividendos.h"

namespace dbx026_test {

using namespace capital_income_test;
using namespace worksheets;

class Dbx026Test : public Capitales {
protected:
    // The base fixture is set up first; the line, code, flags and UTM are written over whatever it
    // leaves.
    void SetUp() override {
        Capitales::SetUp();
        gLineaActual = 9;
        gCodigoActual = 152;
        gMarcaCodigo68 = false;
        gImpuestoAdicional = false;
        store::utmMensual(12) = 1000;
    }
    // The two flags are globals that single cases switch on, so they are cleared here even when a
    // test stops halfway.
    void TearDown() override {
        gMarcaCodigo68 = false;
        gImpuestoAdicional = false;
        Capitales::TearDown();
    }
    // Inserts one company row, always as item '001'. The names in columnas pair by position with
    // valores, and one placeholder is added for each value: two values give "VALUES (?, ?, '001',
    // ?, ?)". At least one column is needed, or the column list ends in a bare comma. The names
    // are spliced into the statement, so they must be plain column names.
    void fila(const char* idu, const char* tipo, const char* columnas, const QVariantList& valores) const {
        QVariantList p{QString::fromLatin1(idu), QString::fromLatin1(tipo)};
        p += valores;
        QString marcas;
        for (int i = 0; i < valores.size(); ++i) marcas += QStringLiteral(", ?");
        sql(QStringLiteral("INSERT INTO EDAXX2018 (IDU, TIPO1, NUMITEM, %1) VALUES (?, ?, '001'%2)")
                .arg(QString::fromLatin1(columnas), marcas),
            p);
    }
    static QStringList textos(const Dbx026_2018::Fila& f) {
        QStringList l;
        for (auto* t : f) l << t->Text();
        return l;
    }
    static QStringList totales(const Dbx026_2018& h) {
        QStringList l;
        for (auto* t : h.tot) l << t->Caption();
        return l;
    }
    // Twelve zeros, one for each column: what an empty row and empty totals both show.
    static QStringList ceros() { return QStringList(12, QStringLiteral("0")); }
};

TEST_F(Dbx026Test, FreshTaxpayerOpensOnTheWithdrawals) {
    Dbx026_2018 h;
    h.Show();
    EXPECT_EQ(h.Caption(), "Rentas Exentas de Impuesto Global Complementario");
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(textos(h.fila(n)), ceros()) << n;
    EXPECT_EQ(totales(h), ceros());
    // The focus starts on the second box of the withdrawals, not on column 0. The test that tabs
    // through that row counts its steps from here.
    EXPECT_EQ(h.ActiveControl(), platform::forms::ControlBase::of(h.fila(2)[1]));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx026_2018"))));
    h.close();
}

TEST_F(Dbx026Test, CompanyRowsAndTotals) {
    // C5 and C6 add up in column 0: 100 - 300 = -200, shown as "(200)". C13, C14, C18 and C19 land
    // in columns 5, 6, 8 and 9.
    fila("01", "", "C5, C6, C13, C14, C18, C19", {100, -300, 50, 7, 8, 9});
    fila("02", "DIV", "C5, C13", {1000, 40});
    fila("02", "FM", "C5, C13", {5000, 60});  // fund benefits are not dividends
    detalle("otros_lin8", 27, QStringLiteral("10"));
    Dbx026_2018 h;
    h.Show();
    EXPECT_EQ(textos(h.fila(2)), (QStringList{"(200)", "0", "0", "0", "0", "50", "7", "0", "8", "9", "0", "0"}));
    EXPECT_EQ(textos(h.fila(3)), (QStringList{"1.000", "0", "0", "0", "0", "40", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(h.fila(12)[0]->Text(), "10");
    // -200 of withdrawals + 1000 of dividends + 10 of the last row = 810. The fund's 5000 is not
    // in it, nor is its 60 in column 5, where 50 + 40 = 90.
    EXPECT_EQ(h.tot[0]->Caption(), "810") << "a negative amount lowers its column";
    EXPECT_EQ(h.tot[5]->Caption(), "90");
    h.close();
}

// The art. 57 dividend row fills only while the capital income together (the dividends with the deposit
// interest) stays within 20 December UTM, and without company income.
TEST_F(Dbx026Test, DividendRowUnderTwentyUtm) {
    // C1 + C2 = 500 go to column 0, C7 to column 1, C15 to column 7 and C21 to column 11.
    fila("02", "DIV", "C1, C2, C7, C15, C21", {300, 200, 70, 15, 21});
    // Read after the insert, so the interest below can be worked out as what the dividends leave
    // of the 20.000. The dividend row does not change between cases, so one reading serves them
    // all.
    const double base = TotalDividendosIDU02();
    struct Case {
        const char* name;
        double sobre;  // over 20 UTM
        double codigo104;
        bool llena;
    };
    // The limit itself still fills the row: a sum of 20.000 does, 20.001 does not. The third case
    // sits exactly at the limit, so only code 104 can empty it.
    const Case cases[] = {{"exactly 20 UTM", 0, 0, true},
                          {"one peso more", 1, 0, false},
                          {"company income", 0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deposit interest beside the dividends: art. 57 measures them together.
        sql(QStringLiteral("DELETE FROM EDA26"));
        sql(QStringLiteral("INSERT INTO EDA26 (NUMITEM, NETPOSIT, NETNEGAT) VALUES ('001', ?, 0)"),
            {20 * 1000 - base + c.sobre});
        guardar(104, c.codigo104);
        Dbx026_2018 h;
        h.Show();
        EXPECT_EQ(textos(h.fila(5)), c.llena ? (QStringList{"500", "70", "0", "0", "0", "0", "0", "15", "0", "0", "0", "21"})
                                             : ceros());
        h.close();
    }
}

TEST_F(Dbx026Test, OtrasRentasAndOk) {
    struct Case {
        const char* name;
        bool codigo68;
        bool adicional;
        double esperado152;
    };
    const Case cases[] = {{"plain", false, false, 1234}, {"code 68", true, false, 0}, {"additional tax", false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ok stored 1234 here in the case before, so each case starts again from 0.
        detalle("otros_lin8", 27, QStringLiteral("0"));
        // A leftover amount, so that an expected 0 proves Ok wrote over it and did not just skip
        // the code.
        guardar(152, 9);
        gMarcaCodigo68 = c.codigo68;
        gImpuestoAdicional = c.adicional;
        Dbx026_2018 h;
        h.Show();
        testsupport::FormDriver d(h);
        d.enter(*h.fila(12)[0], QStringLiteral("1234"));
        EXPECT_EQ(h.tot[0]->Caption(), "1.234");
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(detalle("otros_lin8", 27), "1234");
        EXPECT_EQ(codigo(152), c.esperado152);
        // The amount was typed in column 0 alone, so none of it may reach these codes, whatever
        // the flags.
        for (double k : {1633.0, 1105.0, 1634.0, 606.0}) EXPECT_EQ(codigo(k), 0) << k;
    }
}

// Backspace computes on the text before the key, deletes one character and moves on.
TEST_F(Dbx026Test, BackspaceComputesOnTheTextBeforeIt) {
    Dbx026_2018 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.fila(12)[0], QStringLiteral("1234"));
    d.focus(*h.fila(12)[0]);
    // The focus change has to finish before the cursor is placed, or it could still alter the
    // selection the key acts on.
    testsupport::FormDriver::settle();
    h.fila(12)[0]->setCursorPosition(int(h.fila(12)[0]->Text().size()));  // at the end, nothing selected
    d.pressBackspace();
    testsupport::FormDriver::settle();
    // Compared as an amount, so thousands separators left in the text do not matter.
    EXPECT_EQ(ValorMonto(h.fila(12)[0]->Text()), 123);
    EXPECT_NE(h.ActiveControl(), platform::forms::ControlBase::of(h.fila(12)[0]));
    // The box already holds 123, but the total was computed from 1234, before the character went.
    EXPECT_EQ(h.tot[0]->Caption(), "1.234");
    h.close();
}

// Text that is not an amount counts 0 and never replaces the stored amount.
TEST_F(Dbx026Test, PastedTextKeepsTheStoredAmount) {
    detalle("otros_lin8", 27, QStringLiteral("500"));
    svc.answerAllMessages(platform::vbOK);
    Dbx026_2018 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.focus(*h.fila(12)[0]);
    // Written straight into the box, as a paste would, without passing through the keys.
    h.fila(12)[0]->setText(QStringLiteral("abc"));
    h.Calc();
    EXPECT_EQ(h.tot[0]->Caption(), "0");
    clic(h.boton(QStringLiteral("Ok")));
    // The first click may leave the window open; a second is then given, and the stored amount
    // must survive both.
    if (h.isVisible()) clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(detalle("otros_lin8", 27), "500");
}

// Leaving a credit box stores it at once (absolute value), kept after Cancel; columns 0, 10 and 11
// store nothing.
TEST_F(Dbx026Test, LeftBoxesStoreAtOnceAndCancelKeepsThem) {
    fila("01", "", "C13, C14", {-50, 70});
    guardar(152, 9);
    Dbx026_2018 h;
    h.Show();
    testsupport::FormDriver d(h);
    // The sixth Tab leaves column 6 and puts the focus on column 7.
    for (int i = 0; i < 6; ++i) d.pressTab();  // columns 1 to 6 of the withdrawals, left in turn
    EXPECT_EQ(h.fila(2)[5]->Text(), "50");
    // Each move leaves the box before it: this one leaves column 7, which stores its 0, and the
    // next three leave columns 10, 11 and 0.
    d.focus(*h.fila(2)[10]);
    d.focus(*h.fila(2)[11]);
    d.focus(*h.fila(2)[0]);
    d.focus(*h.fila(3)[1]);
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("DETL10RETEXEN05", 27), "50");
    EXPECT_EQ(detalle("DETL10RETEXEN06", 27), "70");
    EXPECT_EQ(detalle("DETL10RETEXEN07", 27), "0");
    EXPECT_TRUE(svc.messageTexts().isEmpty()) << svc.messageTexts().join(u'|').toStdString();
    // Cancel keeps the details stored on leaving, but code 152 stays as it was before the window
    // opened.
    EXPECT_EQ(codigo(152), 9);
}

// An emptied withdrawal or dividend box stores nothing: it shows again the amount it held, and the
// column's total counts it, as the window opened again does.
TEST_F(Dbx026Test, AnEmptiedBoxShowsTheAmountItHeld) {
    fila("01", "", "C13, C14", {-50, 70});
    struct Case {
        const char* name;
        int numero, col;
        const char* previo;  // typed and left first ("": nothing)
        const char* mostrado;
        const char* detalle;  // stored after the emptied leave
    };
    const Case cases[] = {
        {"as loaded", 2, 5, "", "-50", "0"},
        {"as last stored", 2, 6, "90", "90", "90"},
        {"a column that stores nothing", 3, 10, "30", "30", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx026_2018 h;
        h.Show();
        testsupport::FormDriver d(h);
        // Rows count from 1, columns from 0.
        auto* caja = h.fila(c.numero)[size_t(c.col)];
        // The store happens on leaving, so the Tab is part of writing the text.
        const auto teclear = [&](const char* texto) {
            d.focus(*caja);
            caja->setText(QString::fromLatin1(texto));
            d.pressTab();
        };
        if (*c.previo) teclear(c.previo);
        // Taken after the first amount is left, so the second case must keep the total with 90,
        // not with the 70 loaded.
        const QStringList antes = totales(h);
        teclear("");
        EXPECT_EQ(caja->Text(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(totales(h), antes);
        // The 0 before the column is fixed: row 2, column 5 gives DETL10RETEXEN05, and row 3,
        // column 10 gives DETL10DIVEXEN010.
        const QString nombre = QStringLiteral("DETL10%1EXEN0%2")
                                   .arg(c.numero == 2 ? QStringLiteral("RET") : QStringLiteral("DIV"))
                                   .arg(c.col);
        EXPECT_EQ(detalle(nombre.toLatin1().constData(), 27), QString::fromLatin1(c.detalle));
        clic(h.boton(QStringLiteral("Cancel")));
    }
}

// A withdrawal box whose store fails: the failure is said, and the box shows again the amount it held,
// with the totals of that amount.
TEST_F(Dbx026Test, ABoxWhoseStoreFailsShowsTheAmountItHeld) {
    fila("01", "", "C13, C14", {-50, 70});
    // One trigger for each kind of statement, so the store fails whether it adds the detail or
    // changes it. The name limits the failure to column 6 of the withdrawals; the other boxes
    // store as usual.
    for (const char* cuando : {"INSERT", "UPDATE"})
        sql(QStringLiteral("CREATE TRIGGER falla%1 BEFORE %1 ON DetalleCod WHEN NEW.NOMBRE = 'DETL10RETEXEN06' "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                .arg(QLatin1String(cuando)));
    Dbx026_2018 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto* caja = h.fila(2)[6];
    const QString antes = caja->Text();
    const QStringList totalesAntes = totales(h);
    // Announced before the Tab, because the message appears while the box is being left.
    svc.expectMessage(platform::vbOK, QStringLiteral("disco lleno"));
    d.focus(*caja);
    caja->setText(QStringLiteral("90"));
    d.pressTab();
    EXPECT_EQ(svc.messageTexts().size(), 1);
    EXPECT_EQ(caja->Text(), antes);
    EXPECT_EQ(totales(h), totalesAntes);
    clic(h.boton(QStringLiteral("Cancel")));
}

TEST_F(Dbx026Test, CompanyGridsOpenAndReload) {
    detalle("otros_lin8", 27, QStringLiteral("10"));
    Dbx026_2018 h;
    h.Show();
    testsupport::FormDriver d(h);
    h.fila(12)[0]->setText(QStringLiteral("999"));  // typed, not saved
    // Set before the double click, which runs the grid to its end. The row is written while the
    // grid is open, so the 700 can only show if the window reads its rows again afterwards.
    svc.expectModal<HijaDePrueba>([this](HijaDePrueba& g) {
        fila("01", "", "C5", {700});
        g.close();
    });
    d.doubleClick(*h.fila(2)[0]);
    EXPECT_EQ(h.fila(2)[0]->Text(), "700");
    // The reload also drops what was typed and not saved: 999 goes back to the stored 10.
    EXPECT_EQ(h.fila(12)[0]->Text(), "10");
    svc.expectModal<HijaDePrueba>([](HijaDePrueba& g) { g.close(); });
    d.doubleClick(*h.fila(3)[0]);
    // Typed again, since a box that keeps 999 is what shows that the next grid causes no reload.
    h.fila(12)[0]->setText(QStringLiteral("999"));
    svc.expectModal<HijaDePrueba>([](HijaDePrueba& g) { g.close(); });
    d.doubleClick(*h.fila(1)[0]);
    EXPECT_EQ(h.fila(12)[0]->Text(), "999") << "the fund benefits reload nothing";
    // Stops here if a grid is missing, because the loop below indexes the recorded properties by
    // position.
    ASSERT_EQ(abiertas, (QStringList{"Dbx255", "Dbx255", "Dbx255"}));
    // In the order of the double clicks: withdrawals, dividends, fund benefits.
    const std::pair<const char*, const char*> esperadas[] = {{"01", ""}, {"02", "DIV"}, {"02", "FM"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(propiedades[i].value(QStringLiteral("xIDU05")).toString(), esperadas[i].first);
        EXPECT_EQ(propiedades[i].value(QStringLiteral("Tipo")).toString(), esperadas[i].second);
    }
    h.close();
}

}  // namespace dbx026_test
