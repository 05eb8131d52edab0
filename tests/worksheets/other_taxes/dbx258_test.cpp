// The base of the article 21 sole tax and its appraisals: the entry mode of item A, what Enter and
// Ok store, the items read from their sources, and the appraisals' total.
#include "worksheets/other_taxes/DBX258.h"

#include <gtest/gtest.h>

#include "OtrosImpuestosFixture.h"
#include "common/RegistroHojas.h"
#include "worksheets/other_taxes/DBX259.h"

namespace dbx258_test {

using namespace other_taxes_test;
using namespace worksheets;

// Adds a month row to the common fixture. The stored mode runs through these tests as the detail
// Valor6, where 1 is annual and 0 monthly.
class DBX258Test : public OtrosImpuestos {
protected:
    // Writes one March row of type EMP9, the kind the month grid keeps. Its presence alone is what
    // blocks the annual mode.
    void filaMensual() const {
        sql(
            QStringLiteral("INSERT INTO EDA02 (TIPOITEM, NUMITEM, LINEDETA, MES, DESGASTO, MONGASTO) "
                           "VALUES ('EMP9', '001', '34', '03', 'Multa', 150)"));
    }
};

TEST_F(DBX258Test, NewTaxpayerOpensMonthlyWithZeros) {
    DBX258 h;
    h.Show();
    EXPECT_TRUE(h.Mensuales->Value());
    EXPECT_FALSE(h.Anual->Value());
    EXPECT_TRUE(h.Value(4)->Locked()) << "the month grid's total is not typed";
    // These six indices are the items of the base; the numbering skips 9 and 10.
    for (int i : {4, 5, 6, 7, 8, 11}) EXPECT_EQ(h.Value(i)->Text(), "0") << i;
    EXPECT_EQ(h.Valor0->Caption(), "0");
    EXPECT_EQ(h.linea->Caption(), "Estamos en la línea 61, Cód. 113");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX258"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("Valor6", 5), "0");
    EXPECT_EQ(codigo(113), 0);
}

TEST_F(DBX258Test, AnnualEntryRefusedWhileMonthRowsExist) {
    struct Case {
        const char* name;
        bool filas;
        bool anual;  // selected afterwards
    };
    const Case cases[] = {{"month rows: notice, stays monthly", true, false},
                          {"no rows: item A unlocked", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The month row of the first case would make the second one refuse the annual mode too.
        sql(QStringLiteral("DELETE FROM EDA02"));
        if (c.filas) filaMensual();
        // Stored as 517 although the month row holds 150, so the check on item A shows that the
        // box takes the stored detail and does not add up the rows.
        detalle("GARECH45", 5, "517");
        DBX258 h;
        h.Show();
        testsupport::FormDriver d(h);
        if (c.filas)
            svc.expectMessage(platform::vbOK,
                              QStringLiteral("Existen datos ingresados mensualmente. Elimínelos primero para "
                                             "poder ingresarlos anualmente."));
        // The beep counter keeps running across the cases, so each case compares the difference.
        const int beeps = svc.beeps();
        d.click(*h.Anual);
        EXPECT_EQ(h.Anual->Value(), c.anual);
        EXPECT_EQ(h.Mensuales->Value(), !c.anual);
        EXPECT_EQ(h.Value(4)->Locked(), !c.anual);
        EXPECT_EQ(h.Value(4)->Text(), "517") << "item A keeps its value";
        EXPECT_EQ(svc.beeps() - beeps, c.filas ? 1 : 0);
        // Choosing annual waits for Ok, unlike choosing monthly, which the next test finds stored
        // at the click.
        EXPECT_EQ(detalle("Valor6", 5), "0") << "nothing stored before Ok";
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(detalle("Valor6", 5), c.anual ? "1" : "0");
    }
}

TEST_F(DBX258Test, MonthlyEntryStoresItsModeAtOnceAndClearsItemA) {
    detalle("Valor6", 5, "1");
    detalle("GARECH45", 5, "900");
    DBX258 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_TRUE(h.Anual->Value());
    EXPECT_FALSE(h.Value(4)->Locked());
    d.click(*h.Mensuales);
    EXPECT_EQ(detalle("Valor6", 5), "0");
    // Only the box is emptied. GARECH45 keeps its 900 until something stores item A, which the
    // close at the end does not do.
    EXPECT_EQ(h.Value(4)->Text(), "0");
    EXPECT_TRUE(h.Value(4)->Locked());
    d.click(*h.Anual);
    EXPECT_FALSE(h.Value(4)->Locked()) << "annual again within the same opening";
    h.close();
    EXPECT_EQ(detalle("GARECH45", 5), "900") << "the close box stores nothing";
}

TEST_F(DBX258Test, ItemsFromTheirSourcesAndEnterStoresTheTotalShown) {
    detalle("Valor6", 5, "1");
    // Item B comes from ART17, Value(6) from ADQUISICION and Value(8) from the RENTAC of the EX
    // rows in EDAXX.
    detalle("ART17", 5, "1234567");
    detalle("ADQUISICION", 5, "1000");
    sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, RENTAC) VALUES ('EX', '001', 2000)"));
    DBX258 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Value(5)->Text(), "1234567") << "item B without separators";
    EXPECT_EQ(h.Value(6)->Text(), "1.000");
    EXPECT_EQ(h.Value(8)->Text(), "2.000");
    // 1234567 + 1000 + 2000 = 1237567; item A has nothing stored and counts as 0.
    EXPECT_EQ(h.Valor0->Caption(), "1.237.567") << "formatted after the load";
    // The total follows the keys, so it already includes the 500 when Enter is pressed: 1237567 +
    // 500 = 1238067.
    d.type(*h.Value(7), QStringLiteral("500"));
    d.pressEnter();
    EXPECT_EQ(codigo(113), 1238067) << "the total shown before the key, which followed the typing";
    EXPECT_EQ(detalle("BENEFICIO", 5), "500");
    EXPECT_EQ(h.Valor0->Caption(), "1238067") << "plain after the recomputation";
    // The box filters the text key by key: x, the minus and the point are dropped, which leaves 15
    // and not 1.5.
    d.type(*h.Value(11), QStringLiteral("x-1.5"));
    EXPECT_EQ(h.Value(11)->Text(), "15") << "letters, signs and points are ignored";
    // The click takes the focus out of the box first, so the total becomes 1238067 + 15 = 1238082
    // before Ok saves it.
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(113), 1238082) << "leaving the box recomputed the total before the save";
    EXPECT_EQ(detalle("ART32", 5), "15");
    EXPECT_EQ(detalle("Valor6", 5), "1");
}

// By keys alone, whether 113 is stored or not and in either mode: the window opens on item A, Enter
// walks the items and their mode, and Enter on the mode (an option, which makes no use of it) or on
// Aceptar accepts, storing 113.
TEST_F(DBX258Test, OpensOnItemAAndEnterReachesAceptar) {
    struct Case {
        const char* name;
        const char* modo;
        double guardado;
    };
    const Case cases[] = {
        {"monthly, nothing stored", "0", 0},
        {"monthly, 113 stored", "0", 5000},
        {"annual, 113 stored", "1", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detalle("Valor6", 5, c.modo);
        // The only item with an amount, so accepting must store 1000 in code 113 whether it held 0
        // or 5000 before.
        detalle("ADQUISICION", 5, "1000");
        guardar({{113, c.guardado}});
        DBX258 h;
        h.Show();
        testsupport::FormDriver d(h);
        EXPECT_EQ(d.focused(), h.Value(4)) << "item A, the first";
        QStringList camino;
        // The limit of 12 keys ends the loop if Enter never closes the window; the path walked is
        // then printed with the failure.
        for (int i = 0; i < 12 && h.isVisible(); ++i) {
            // The control is noted before Enter, since the key moves the focus or closes the
            // window. A focus outside the form controls is written as a dash.
            const auto* f = platform::forms::ControlBase::of(d.focused());
            camino << (f ? QStringLiteral("%1(%2)").arg(f->Name()).arg(f->Index()) : QStringLiteral("-"));
            d.pressEnter();
        }
        EXPECT_FALSE(h.isVisible()) << camino.join(u' ').toStdString();
        // Two keys are enough: Enter on item A goes to the option chosen, and Enter there accepts.
        // Controls outside an array report index -1.
        EXPECT_EQ(camino.join(u' ').toStdString(),
                  c.modo == QStringLiteral("0") ? "Value(4) Mensuales(-1)" : "Value(4) Anual(-1)");
        EXPECT_EQ(codigo(113), 1000);
    }
}

TEST_F(DBX258Test, AppraisalsOpenFromItemBAndReloadIt) {
    detalle("ART17", 5, "700");
    // Item B opens its window by name, so the class has to be registered under that name before
    // the double click.
    registrarHoja<DBX259>(QStringLiteral("DBX259"));
    DBX258 h;
    h.Show();
    testsupport::FormDriver d(h);
    // The handler is set up ahead of the double click because the appraisals run as a modal window
    // inside it.
    svc.expectModal([&](QWidget& w) {
        auto* a = dynamic_cast<DBX259*>(&w);
        ASSERT_NE(a, nullptr);
        testsupport::FormDriver da(*a);
        // The appraisals open on the stored 700 of ART17; adding 800 in box 1, kept as ART35,
        // gives the 1500 that item B shows after they close.
        EXPECT_EQ(a->Valor1->Caption(), "700");
        da.type(*a->caja(1), QStringLiteral("800"));
        da.pressEnter();
        EXPECT_EQ(a->Valor1->Caption(), "1500");
        EXPECT_TRUE(testsupport::grabToPng(*a, pngPath(QStringLiteral("DBX259"))));
        clic(a->boton(QStringLiteral("Ok")));
    });
    d.doubleClick(*h.Value(5));
    EXPECT_EQ(detalle("ART35", 5), "800");
    EXPECT_EQ(h.Value(5)->Text(), "1500");
}

TEST_F(DBX258Test, MonthGridHandsItsTotalBack) {
    // A stand-in for the month grid that accepts with a total, or cancels.
    struct Rejilla : public HojaCajas, public ConResultado<ResultadoDbx090> {
        explicit Rejilla(QWidget* o = nullptr) : HojaCajas(hoja(), sinCajas(), o) {}
        // Built once on first use and shared, so the declaration outlives each window made from
        // it.
        static const DeclaracionHoja& hoja() {
            static const DeclaracionHoja h{
                .nombre = "Dbx090",
                .caption = "Partidas del Inc.1 Art. 21",
                .lugar = {0, 0, 4000, 2000},
                .botones = {{"Ok", "Aceptar", {120, 1200, 1215, 375}, RolBoton::AceptarCierra},
                            {"Cancel", "Cancelar", {1440, 1200, 1215, 375}, RolBoton::Cancelar}}};
            return h;
        }
        static const DeclaracionCajas& sinCajas() {
            static const DeclaracionCajas c{};
            return c;
        }
    };
    // Takes the name that item A asks for, so the double click builds this window in place of the
    // real grid.
    registrarHoja<Rejilla>(QStringLiteral("Dbx090"));
    struct Case {
        const char* boton;
        const char* itemA;
        const char* guardado;
    };
    // Cancel goes first because it expects GARECH45 still at 0; the Ok case leaves 1234 stored
    // there.
    const Case cases[] = {{"Cancel", "0", "0"}, {"Ok", "1.234", "1234"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boton);
        DBX258 h;
        h.Show();
        testsupport::FormDriver d(h);
        svc.expectModal([&](QWidget& w) {
            auto* r = dynamic_cast<Rejilla*>(&w);
            ASSERT_NE(r, nullptr);
            // The total is filled in for both buttons, so the Cancel case shows that the opener
            // ignores it unless the grid was accepted.
            r->resultado.total = 1234;
            clic(r->boton(QString::fromLatin1(c.boton)));
        });
        d.doubleClick(*h.Value(4));
        EXPECT_EQ(h.Value(4)->Text(), c.itemA);
        EXPECT_EQ(detalle("GARECH45", 5), c.guardado) << "stored at once";
        EXPECT_EQ(codigo(113), 0) << "code 113 waits for Ok or Enter";
        h.close();
    }
}

TEST_F(DBX258Test, ItemAOpensNothingInAnnualMode) {
    detalle("Valor6", 5, "1");
    DBX258 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.doubleClick(*h.Value(4));
    // The service records the modal windows shown, so an empty list means that the double click
    // opened none.
    EXPECT_TRUE(svc.modalForms().isEmpty());
}

// The six items open only their own children: the attributed-income sole tax is opened by no box.
TEST_F(DBX258Test, NoBoxOpensTheAttributedIncomeWorksheet) {
    QStringList intentos;
    // The observer notes the name of each worksheet asked for, including one that cannot be built
    // yet.
    pages::setObservadorHojas([&](const QString& nombre, const pages::Propiedades&) { intentos << nombre; });
    svc.answerAllMessages(platform::vbOK);
    DBX258 h;
    h.Show();
    testsupport::FormDriver d(h);
    for (int i : {4, 5, 6, 7, 8, 11}) {
        // The month grid and the appraisals are built; the excess withdrawals are not yet.
        if (i == 4 || i == 5) svc.expectModal([](QWidget& w) { w.hide(); });
        d.doubleClick(*h.Value(i));
    }
    svc.clearRecord();
    // The observer holds a reference to the local list, so it must be removed before the test
    // returns.
    pages::setObservadorHojas({});
    // Six double clicks give three names, in the order of the clicks; the other items ask for no
    // worksheet.
    EXPECT_EQ(intentos, (QStringList{"Dbx090", "DBX259", "Dbx264"}));
    EXPECT_FALSE(intentos.contains(QStringLiteral("Dbx263new")));
    h.close();
}

}  // namespace dbx258_test
