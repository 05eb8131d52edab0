// The mortgage dividends worksheet: the period and month codes both ways, the instalment codes,
// the checks before a save, the first stored row, the pick of another institution and an
// institution no longer listed.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
#include "pages/Form22_2_2018.h"
#include "support/CadenaTab.h"
#include "support/TeclaATecla.h"
#include "worksheets/real_estate/Dbx129.h"
#include "worksheets/real_estate/HojasRebajaHipotecaria.h"

namespace dividends_test {

using namespace real_estate_test;
using worksheets::Dbx127;
using worksheets::Dbx129;

// Exercises the mortgage dividends worksheet against rows of EDA00, one per institution. A test
// usually seeds a row, loads the form, enters a period and month, then amounts and instalment
// counts, and clicks Ok; a successful save unloads the form, a refused one leaves it loaded. The
// period and month must come first, since the boxes refuse input without them. The base fixture
// supplies the code 740, two banks and the readjustment factors, and a third bank is added here.
// The last tests reach the worksheet through its page and check the Tab order.
class Dividendos : public Hipotecas {
protected:
    Dividendos() : Hipotecas(740) {}
    void SetUp() override {
        Hipotecas::SetUp();
        institucion("C740", "003", "Banco Tres", "33333333-3");
    }
    // A stored row of an institution, with no amounts.
    void fila(const char* item, const QString& extra = QString()) const {
        // The optional extra is one "COLUMN=value" pair, split at the '=' into the column list and
        // the value list. "MES05=500" ends the columns with DETALLE,MES05 and the values with
        // 1,500. Without it both additions are empty.
        sql(QStringLiteral(
                "INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, CREDEX21, INCRET, DETALLE%1) VALUES "
                "('DFL200', ?, 'C', 0, -1, 1%2)")
                .arg(extra.isEmpty() ? QString() : u',' + extra.section(u'=', 0, 0),
                     extra.isEmpty() ? QString() : u',' + extra.section(u'=', 1)),
            {QString::fromLatin1(item)});
    }
    // Returns the chosen columns joined with '|', a null column as NULL, and an empty string when
    // the institution has no row.
    QString filaGuardada(const char* item, const char* columnas) const {
        return testsupport::rowsSql(db(), QStringLiteral("SELECT %1 FROM EDA00 WHERE TIVALMES = 'DFL200' AND "
                                                         "NUMITEM = '%2'")
                                              .arg(QString::fromLatin1(columnas), QString::fromLatin1(item)))
            .join(u';');
    }
};

TEST_F(Dividendos, PeriodAndMonthCodesBothWays) {
    struct Case {
        int periodo, mes;     // list indices, -1 none
        const char* codigos;  // CREDEX21|INCRET stored
        int periodoLeido, mesLeido;
        const char* nombreMes;
    };
    // The stored month fits the list index plus an offset that depends on the period: plus 6 for
    // period 0, plus 1 for period 1, and for period 2 plus 10, less 12 past December. So index 1
    // of period 2 gives 11 and index 4 gives 2. With no month chosen the index is -1, which gives
    // 5, 0 and -3, and these load as no selection. With neither chosen, 0|-1 is stored, and it
    // loads as the first period with its first month, June.
    const Case cases[] = {
        {2, 1, "2|11", 2, 1, "Noviembre"}, {2, 4, "2|2", 2, 4, "Febrero"}, {2, -1, "2|-3", 2, -1, ""},
        {0, -1, "0|5", 0, -1, ""},         {1, -1, "1|0", 1, -1, ""},      {1, 2, "1|3", 1, 2, "Marzo"},
        {-1, -1, "0|-1", 0, 0, "Junio"},
    };
    fila("001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigos);
        {
            // The saving form lives in its own block, so it is gone before the second one loads
            // what it stored.
            Dbx129 h;
            h.Load();
            testsupport::FormDriver d(h);
            // The cases reuse one row, so the values loaded from the previous case are cleared
            // first.
            h.Limpiar();
            if (c.periodo >= 0) d.select(*h.cmbAnio, c.periodo);
            if (c.mes >= 0) d.select(*h.cmbMes, c.mes);
            clic(h.boton(QStringLiteral("Ok")));
            EXPECT_FALSE(h.Loaded());
        }
        EXPECT_EQ(filaGuardada("001", "CREDEX21, INCRET"), QString::fromLatin1(c.codigos));
        Dbx129 h;
        h.Load();
        EXPECT_EQ(h.cmbAnio->ListIndex(), c.periodoLeido);
        EXPECT_EQ(h.cmbMes->ListIndex(), c.mesLeido);
        EXPECT_EQ(h.cmbMes->Text(), QString::fromUtf8(c.nombreMes));
    }
}

// With no stored row the worksheet shows the name listed first (as written, not by item number), whatever
// follows it in the list.
TEST_F(Dividendos, NoStoredRowShowsTheFirstListedName) {
    // The fixture adds the banks in item order, which could not tell the first written from the
    // lowest number. They are written again with 003 in front.
    sql(QStringLiteral("DELETE FROM EDA99 WHERE TRATMPRE = 'C740'"));
    institucion("C740", "003", "Banco Tres", "33333333-3");
    institucion("C740", "001", "Banco Uno", "11111111-1");
    institucion("C740", "002", "Banco Dos", "22222222-2");
    Dbx129 h;
    h.Load();
    EXPECT_EQ(h.Company->Text(), "Banco Tres");
}

TEST_F(Dividendos, TheStatementExampleAndTheInstalmentCodes) {
    // The only stored row belongs to the third bank, so the worksheet opens on it and not on the
    // first bank of the list.
    fila("003");
    Dbx129 h;
    h.Load();
    EXPECT_EQ(h.Company->Text(), "Banco Tres");
    EXPECT_EQ(h.etiqueta("lblMeses", 15)->Caption(), QStringLiteral("Dividendos Año ") + gAnioAnteriorTxt);
    testsupport::FormDriver d(h);
    h.Certif()->setText(QStringLiteral("77"));
    d.select(*h.cmbAnio, 1);
    // The month list depends on the period; this one offers nine months, starting with January.
    EXPECT_EQ(h.cmbMes->ListCount(), 9);
    d.select(*h.cmbMes, 2);
    d.enter(*h.Hist(0), QStringLiteral("900"));
    EXPECT_EQ(h.Act(0)->Caption(), "999 ") << "January's factor 1.11";
    d.enter(*h.CuoAnio(0), QStringLiteral("1"));
    EXPECT_EQ(h.CuoAnio(0)->Text(), "01");
    testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx129")));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.Loaded());
    // Each PPM column packs two counts, the year's and then the late ones, in two digits each. A
    // count under ten is stored as 40 plus the count: one of the year and none late is 41 and 40,
    // so 4140. Untouched months get 4040.
    EXPECT_EQ(
        filaGuardada("003", "NUMCERTI, CREDEX21, INCRET, DETALLE, MES01, MES02, MES12, PPM01, PPM02, PPM12"),
        "77|1|3|1|900|0|0|4140|4040|4040");

    // Stored counts come back as two digits each.
    sql(QStringLiteral("UPDATE EDA00 SET PPM02 = 1242, PPM03 = 4311, MES02 = 10, MES03 = 10"));
    // A new form has to read the changed row. 1242 splits into 12 and 42, shown as 12 and 02; 4311
    // splits into 43 and 11, shown as 03 and 11.
    Dbx129 r;
    r.Load();
    EXPECT_EQ(r.CuoAnio(1)->Text() + u'/' + r.CuoAtr(1)->Text(), "12/02");
    EXPECT_EQ(r.CuoAnio(2)->Text() + u'/' + r.CuoAtr(2)->Text(), "03/11");
    // 1 from January, 12 from February and 3 from March.
    EXPECT_EQ(r.TotAnio->Caption(), "16 ");
}

TEST_F(Dividendos, TheChecksBeforeASave) {
    // The month is a zero-based index, and an empty string means that the box is not touched.
    struct Mes {
        int mes;
        const char* monto;
        const char* anio;
        const char* atr;
    };
    struct Case {
        const char* nombre;
        std::vector<Mes> meses;
        const char* mensaje;  // nullptr: saved
    };
    // The limit of 12 holds separately for the year's counts and the late ones: 6 + 6 passes, 7 +
    // 6 is refused. With no counts anywhere, the message about the total comes instead of the one
    // naming the month. When two months are wrong, the earlier one is named, as with April and
    // July.
    const Case cases[] = {
        {"twelve pass", {{0, "10", "6", ""}, {1, "10", "6", ""}}, nullptr},
        {"a 13th of the year",
         {{0, "10", "7", ""}, {1, "10", "6", ""}},
         "Recuerde que el número máximo de cuotas pagadas del año a rebajar corresponden a 12. Usted deberá "
         "modificar el ingreso."},
        {"a 13th late",
         {{0, "10", "", "7"}, {1, "10", "", "6"}},
         "Recuerde que el número máximo de cuotas pagadas atrasadas a rebajar corresponden a 12. Usted deberá "
         "modificar el ingreso."},
        {"a month without counts, others with",
         {{0, "10", "", ""}, {6, "", "1", ""}},
         "En el mes de Enero ingresó un dividendo sin ingresar el número de cuotas (del año o atrasadas)."},
        {"no counts at all", {{0, "10", "", ""}}, "El número de cuotas a rebajar debe ser MAYOR que cero."},
        {"April before July",
         {{3, "10", "", ""}, {6, "", "2", ""}},
         "En el mes de Abril ingresó un dividendo sin ingresar el número de cuotas (del año o atrasadas)."},
        {"a count without dividend",
         {{0, "10", "1", ""}, {6, "", "2", ""}},
         "En el mes de Julio ingresó el número de cuotas (del año o atrasadas) sin ingresar el dividendo."},
    };
    fila("001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        Dbx129 h;
        h.Load();
        testsupport::FormDriver d(h);
        // A case that passes saves its figures in the shared row; clearing keeps them out of the
        // next case's totals.
        h.Limpiar();
        // Without a period and a month the boxes below would refuse the entries.
        d.select(*h.cmbAnio, 1);
        d.select(*h.cmbMes, 0);
        for (const Mes& m : c.meses) {
            if (*m.monto) d.enter(*h.Hist(m.mes), QString::fromLatin1(m.monto));
            if (*m.anio) d.enter(*h.CuoAnio(m.mes), QString::fromLatin1(m.anio));
            if (*m.atr) d.enter(*h.CuoAtr(m.mes), QString::fromLatin1(m.atr));
        }
        // Forgets earlier messages, so the last one recorded belongs to this save.
        svc.clearRecord();
        svc.answerAllMessages(platform::vbOK);
        clic(h.boton(QStringLiteral("Ok")));
        // The blanket answer covers only the click on Ok.
        svc.answerAllMessages(std::nullopt);
        if (!c.mensaje) {
            EXPECT_FALSE(h.Loaded());
            continue;
        }
        // A refused save keeps the worksheet open with its entries.
        EXPECT_TRUE(h.Loaded());
        // Has to stop the test when it fails, because back() on an empty list is undefined.
        ASSERT_FALSE(svc.messages().empty());
        EXPECT_EQ(svc.messages().back().text, QString::fromUtf8(c.mensaje));
    }
}

TEST_F(Dividendos, NothingIsTypedBeforeThePeriodAndMonth) {
    fila("001");
    Dbx129 h;
    h.Load();
    testsupport::FormDriver d(h);
    h.Limpiar();
    const QString base = QStringLiteral("Antes de ingresar cualquier dato, debe seleccionar ");
    struct Case {
        int periodo, mes;
        const char* falta;
    };
    // Both cases run on the same form: the first has nothing selected, the second adds the period,
    // so only the month is still missing.
    for (const Case& c : {Case{-1, -1, "el año y el mes"}, Case{2, -1, "el mes"}}) {
        SCOPED_TRACE(c.falta);
        if (c.periodo >= 0) d.select(*h.cmbAnio, c.periodo);
        svc.clearRecord();
        // The digits are refused with one beep, never lost behind the message; Enter says why.
        d.type(*h.Hist(3), QStringLiteral("500"));
        EXPECT_EQ(h.Hist(3)->Text(), "");
        EXPECT_TRUE(svc.messages().empty());
        // Three digits typed, but a single beep.
        EXPECT_EQ(svc.beeps(), 1);
        svc.expectMessage();
        d.pressEnter();
        // Enter does not move on while the selection is incomplete.
        EXPECT_EQ(d.focused(), h.Hist(3));
        ASSERT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(svc.messages()[0].text, base + QString::fromUtf8(c.falta) +
                                              QStringLiteral(" en que contrajo la obligación hipotecaria."));
        EXPECT_GE(svc.beeps(), 1);
    }
    // The period chosen in the loop still stands, so the month is all that is needed to unlock the
    // boxes.
    d.select(*h.cmbMes, 0);
    d.enter(*h.Hist(3), QStringLiteral("5"));
    EXPECT_EQ(h.Hist(3)->Text(), "5");
    d.enter(*h.CuoAtr(3), QStringLiteral("7"));
    EXPECT_EQ(h.CuoAtr(3)->Text(), "07");
    // A count of zero is cleared instead of being shown as 00.
    d.enter(*h.CuoAtr(4), QStringLiteral("00"));
    EXPECT_EQ(h.CuoAtr(4)->Text(), "");
    svc.expectMessage();
    d.enter(*h.CuoAtr(5), QStringLiteral("a"));
    EXPECT_EQ(svc.messages().back().text, "El valor ingresado debe ser numérico.");
    EXPECT_EQ(h.CuoAtr(5)->Text(), "");
}

// The instalment counts of the year and the late ones follow each key of a month's box.
TEST_F(Dividendos, TheInstalmentTotalsFollowEachKey) {
    fila("003");
    Dbx129 h;
    h.Load();
    testsupport::FormDriver d(h);
    d.select(*h.cmbAnio, 1);
    d.select(*h.cmbMes, 2);
    struct Case {
        const char* name;
        platform::forms::TextBox* caja;
        platform::forms::Label* total;
        std::vector<const char*> totales;  // after each key of "12"
    };
    // The two boxes belong to different months, January and April, and each feeds only its own
    // total.
    const Case cases[] = {
        {"the year's", h.CuoAnio(0), h.TotAnio, {"01 ", "12 "}},
        {"the late ones", h.CuoAtr(3), h.TotAtr, {"01 ", "12 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(*c.caja);
        // The totals are read after each key, before the box loses the focus: "1" already counts
        // as 01, and the second digit makes it 12.
        testsupport::teclaATecla(d, QStringLiteral("12"), [&](int k) {
            EXPECT_EQ(c.total->Caption(), QString::fromLatin1(c.totales[size_t(k)]));
        });
    }
    // Counts without a dividend raise no message while typing; that check waits for Ok.
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(Dividendos, TotalisedEntry) {
    fila("001");
    Dbx129 h;
    h.Load();
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle >>>");
    // The seeded row has DETALLE 1 and opens by month; this switches to the totalised layout,
    // which is saved as 0.
    h.cmdDetalle_Click();
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle <<<");
    testsupport::FormDriver d(h);
    d.select(*h.cmbAnio, 0);
    d.select(*h.cmbMes, 3);
    // The totalised layout uses the boxes of the last month, index 11, for the whole amount.
    d.enter(*h.Hist(11), QStringLiteral("800"));
    d.enter(*h.CuoAnio(11), QStringLiteral("12"));
    testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx129_totalizado")));
    // Switching back is refused while the total is not zero, and the caption stays as it was.
    svc.expectMessage(platform::vbOK, QStringLiteral("primero debe dejar el valor totalizado en CERO"));
    h.cmdDetalle_Click();
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle <<<") << "refused";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.Loaded());
    // The total goes to MES12 and its twelve instalments to PPM12 as 1240, while the other months
    // stay at zero. The fourth month of period 0 is stored as 9.
    EXPECT_EQ(filaGuardada("001", "DETALLE, MES01, MES11, MES12, PPM01, PPM12, CREDEX21, INCRET"),
              "0|0|0|800|4040|1240|0|9");
}

// A save with no institution set asks for an institution (the list is of institutions, not of
// companies), then opens the list.
TEST_F(Dividendos, ASaveWithoutAnInstitutionAsksForAnInstitution) {
    fila("001");
    Dbx129 h;
    h.Load();
    testsupport::FormDriver d(h);
    // Removes only the institution's item number, which is what the save looks at.
    h.institucion.item.clear();
    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione la Institución con la cual desea trabajar"));
    // The message and the list both appear within the click on Ok, so both answers are queued
    // before it.
    elegirEnLista("002", "Banco Dos");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(svc.messageTexts().join(u'|').toStdString(),
              "Seleccione la Institución con la cual desea trabajar antes de ingresar los datos.");
    EXPECT_EQ(h.institucion.item, "002");
    // The pick only sets the institution. The click ends there without saving, and Ok would have
    // to be clicked again.
    EXPECT_EQ(filaGuardada("002", "NUMITEM"), "");
}

TEST_F(Dividendos, AnInstitutionNoLongerListedKeepsItsRow) {
    // Item 009 has a stored row but is not in the C740 list.
    fila("009", QStringLiteral("MES05=500"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione el Banco"));
    // Queued before the form exists, because the message and the list come up during Load.
    elegirEnLista("003", "Banco Tres");
    Dbx129 h;
    h.Load();
    EXPECT_TRUE(h.Loaded());
    EXPECT_EQ(h.Company->Text(), "Banco Tres");
    // A save writes 4040 for a month without counts, so the NULL in PPM05 shows that the row was
    // not rewritten.
    EXPECT_EQ(filaGuardada("009", "MES05, PPM05"), "500|NULL") << "the pick saved nothing over it";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filaGuardada("009", "MES05"), "500");
    // The save goes to the institution picked, with none of the 500 that belongs to 009.
    EXPECT_EQ(filaGuardada("003", "MES05, PPM05"), "0|4040");
}

TEST_F(Dividendos, NoListAndTheListCancelledCloseTheWorksheet) {
    // With no institution to offer and the list cancelled, the worksheet has nothing to work on
    // and Load ends with the form unloaded.
    sql(QStringLiteral("DELETE FROM EDA99"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione el Banco"));
    svc.expectModal<Dbx127>([](Dbx127& l) { l.pulsar(QStringLiteral("Cancel")); });
    Dbx129 h;
    h.Load();
    EXPECT_FALSE(h.Loaded());
}

TEST_F(Dividendos, FromThePageThroughTheRebateTotal) {
    gPaginaF22Actual = QStringLiteral("Form22_2");
    gUtmMensual[11] = 50000;
    Form22_2_2018 p;
    p.Load();
    // The windows nest: the page opens the rebate total, which opens the dividends. Each handler
    // therefore queues the next window's answer before the action that opens it.
    svc.expectModal<worksheets::Dbx186>([this](worksheets::Dbx186& t) {
        testsupport::FormDriver dt(t);
        svc.expectModal<Dbx129>([this](Dbx129& h) {
            EXPECT_EQ(h.Company->Text(), "Banco Uno") << "the first of the list, none set";
            elegirEnLista("003", "Banco Tres");
            clic(h.Empre);
            testsupport::FormDriver d(h);
            d.select(*h.cmbAnio, 1);
            d.select(*h.cmbMes, 0);
            // December's factor is 1.00, so the 300 reaches the rebate total and code 740
            // unchanged.
            d.enter(*h.Hist(11), QStringLiteral("300"));
            d.enter(*h.CuoAnio(11), QStringLiteral("1"));
            clic(h.boton(QStringLiteral("Ok")));
        });
        dt.doubleClick(*t.TotAct());
        // Read while the rebate total is still open: the figures are updated when the dividends
        // close, not when this window is accepted.
        EXPECT_EQ(t.etiqueta("RebajaAplicaPesos")->Caption(), "300 ");
        EXPECT_EQ(codigo(740), 300);
        clic(t.boton(QStringLiteral("Ok")));
    });
    p.linea_DblClick(7);
}

// Tab walks the certificate, the period and month lists, each month's amount and counts, Aceptar,
// the institution's name and its pick, then the switch, Eliminar and the calculator.
TEST_F(Dividendos, TabOrderOfBothLayouts) {
    for (const bool detalle : {false, true}) {
        SCOPED_TRACE(detalle ? "detail" : "totalised");
        Dbx129 h;
        h.Show();
        if (detalle) {
            h.cmdDetalle_Click();
            // The expected chain starts at the certificate, so the focus is put there after the
            // layout changes.
            testsupport::FormDriver(h).focus(*h.Certif());
        }
        QStringList esperada{QStringLiteral("Certif"), QStringLiteral("cmbAnio"), QStringLiteral("cmbMes")};
        // By month, all twelve months add three boxes each, 36 in all; totalised, only index 11
        // adds its three.
        for (int m = detalle ? 0 : 11; m < 12; ++m)
            esperada << QStringLiteral("Hist(%1)").arg(m) << QStringLiteral("CuoAnio(%1)").arg(m)
                     << QStringLiteral("CuoAtr(%1)").arg(m);
        esperada << QStringLiteral("Ok") << QStringLiteral("Company") << QStringLiteral("Empre")
                 << QStringLiteral("cmdDetalle") << QStringLiteral("BtElim") << QStringLiteral("Calculadora");
        EXPECT_EQ(testsupport::cadenaTab(h).join(u' ').toStdString(), esperada.join(u' ').toStdString());
    }
}

}  // namespace dividends_test
