// The property-tax instalments a property paid: reminders when none is stored, the row checks, the
// rows stored without gaps and the readjusted totals handed back.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
#include "engine/FuncionesF22.h"
#include "worksheets/real_estate/Dbx010.h"

namespace paid_instalments_test {

using namespace real_estate_test;
using namespace worksheets;

// Fixture for Dbx010. Its rows are all stored as paid ('S') under the key 37, PROP, 001, the same
// one abrir passes to the worksheet.
class Pagadas : public BienesRaices {
protected:
    void cuota(const char* correlat, int anioCuota, int num, int anioPago, int mes, double monto) const {
        sql(QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, PAGADA, CORRELAT, ANOCUOTA, NUMCUOTA, "
                           "ANOPAGO, MESPAGO, MONTO) VALUES ('37', 'PROP', '001', 'S', ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(correlat), anioCuota, num, anioPago, mes, monto});
    }
    // The origin tells the worksheet which caller opened it and changes its behaviour: 3, the
    // default, is the line-55 worksheet, which gets values back by cell and box name; 2 is the
    // real estate worksheet, where the quota year cannot be typed.
    void abrir(Dbx010& h, int origen = 3) const {
        h.setPropiedades({{QStringLiteral("gIduCuotas"), QStringLiteral("37")},
                          {QStringLiteral("gTipoPropCuotas"), QStringLiteral("PROP")},
                          {QStringLiteral("gItemCuotas"), QStringLiteral("001")},
                          {QStringLiteral("gRolCuotas"), QStringLiteral("Casa")},
                          {QStringLiteral("gOrigenCuotas"), origen}});
        h.Show();
    }
    // Sorting by CORRELAT makes the expected text show the numbering as well as the contents. Rows
    // are joined by semicolons, and no rows give an empty string.
    QString guardadas() const {
        return testsupport::rowsSql(db(), QStringLiteral("SELECT CORRELAT, ANOCUOTA, NUMCUOTA, ANOPAGO, MESPAGO, MONTO, "
                                                         "PAGADA FROM EDA07 WHERE IDU = '37' ORDER BY CORRELAT"))
            .join(u';');
    }
};

TEST_F(Pagadas, ANewPropertyOpensWithTheYearsInstalmentsMarked) {
    Dbx010 h;
    abrir(h);
    testsupport::FormDriver d(h);
    // The heading, four reminders and a blank fifth row, which later tests use for a new
    // instalment.
    ASSERT_EQ(h.GrPartic->Rows(), 6);
    for (int f = 1; f <= 4; ++f) {
        EXPECT_TRUE(h.filaMarcada(f));
        EXPECT_EQ(h.GrPartic->TextMatrix(f, 1), "2021");
        EXPECT_EQ(h.GrPartic->TextMatrix(f, 2), QString::number(f));
    }
    // Column 4 is the payment month; the third instalment falls due in September.
    EXPECT_EQ(h.GrPartic->TextMatrix(3, 4), "9");
    EXPECT_EQ(h.TotAct()->Caption().trimmed(), "0");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx010"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(guardadas(), "") << "marked reminders are not stored";
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.gMontoCuotasTotal, 0);
}

// The years, the instalment and the month come filled: Enter leads to the next amount to type (the
// same row's from a corrected year or month, the next row's from an amount), never into them, whether
// the cell was typed on the grid or in the editor.
TEST_F(Pagadas, EnterGoesToTheNextAmountCell) {
    // filaTras is the row expected after Enter. The column is not part of the case because it is
    // 5, the amount, every time.
    struct Case {
        const char* name;
        int fila, col;
        const char* texto;
        bool enElEditor;
        int filaTras;
    };
    // An amount moves down one row, so row 1 leads to 2, and row 4 leads to the blank row 5. A
    // corrected month or year stays on its row, since that row's amount is still to be typed.
    const Case cases[] = {
        {"an amount", 1, 5, "1000", false, 2},
        {"an amount in the editor", 2, 5, "2000", true, 3},
        {"the last instalment's amount", 4, 5, "700", false, 5},
        {"a payment month corrected", 2, 4, "5", false, 2},
        {"a payment year corrected in the editor", 3, 3, "2021", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx010 h;
        abrir(h);
        testsupport::FormDriver d(h);
        // The cell is chosen before the grid takes the focus, so that the keys, or the editor's
        // text, go to the cell under test.
        IrACeldaGrilla(*h.GrPartic, c.fila, c.col);
        d.focus(*h.GrPartic);
        if (c.enElEditor)
            d.type(*h.GEdit, QString::fromLatin1(c.texto));
        else
            d.typeText(QString::fromLatin1(c.texto));
        d.pressEnter();
        EXPECT_EQ(h.GrPartic->Row(), c.filaTras);
        EXPECT_EQ(h.GrPartic->Col(), 5);
        EXPECT_EQ(d.focused(), h.GrPartic);
        // Compared as amounts and not as text, because the grid may show 1000 with a thousands
        // separator.
        EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(c.fila, c.col)),
                  ValorMonto(QString::fromLatin1(c.texto)));
        // Closes as the window's own close command would, without going through Aceptar.
        h.Unload(platform::forms::vbFormControlMenu);
    }
}

TEST_F(Pagadas, TypingUnmarksAndTheTotalsSplitByYear) {
    Dbx010 h;
    abrir(h);
    testsupport::FormDriver d(h);
    // Unmarking matters for the save: a row still marked is left out, as rows 2 and 3 are below.
    escribir(d, h, 1, 5, QStringLiteral("1000"));
    EXPECT_FALSE(h.filaMarcada(1)) << "typing on a reminder unmarks it";
    EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(1, 6)), ActualizarValor(1000, 3));
    // The fourth instalment paid in April of the next year.
    escribir(d, h, 4, 4, QStringLiteral("4"));
    // The year is typed after the month. The other way round, the row would briefly hold a 2022
    // date later than April, the limit that RowChecks shows being refused.
    escribir(d, h, 4, 3, QStringLiteral("2022"));
    escribir(d, h, 4, 5, QStringLiteral("500"));
    // Payments in 2021 use the month less one, 0 to 11, so April of the following year takes the
    // next index, 12.
    EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(4, 6)), ActualizarValor(500, 12)) << "factor index 13";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    // Rows 2 and 3 are skipped and row 4 is stored as 002: CORRELAT is renumbered without gaps,
    // while the instalment keeps its own number, 4.
    EXPECT_EQ(guardadas(), "001|2021|1|2021|4|1000|S;002|2021|4|2022|4|500|S");
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    // The split goes by payment year: the 1000 paid in 2021 goes to one total and the 500 paid in
    // 2022 to another, and the overall total is the sum of both readjusted amounts.
    EXPECT_EQ(r.gMontoCuotasAgregado, ActualizarValor(1000, 3));
    EXPECT_EQ(r.gMontosCuotas[0], ActualizarValor(500, 12));
    EXPECT_EQ(r.gMontoCuotasTotal, ActualizarValor(1000, 3) + ActualizarValor(500, 12));
    EXPECT_EQ(r.gCuotasMarcadas, CuentaCuotasContribuciones("37", "PROP", "001"));
    // The line-55 worksheet (origin 3) receives the split totals into its cells and boxes.
    const auto v = h.valoresDevueltos();
    // The amount paid in 2021 goes to MONCREDISD, and the one paid in 2022 goes to both MONIPE and
    // Text1(9).
    EXPECT_EQ(v.at(QStringLiteral("MONCREDISD")), textoMonto(ActualizarValor(1000, 3)));
    EXPECT_EQ(v.at(QStringLiteral("MONIPE")), textoMonto(ActualizarValor(500, 12)));
    EXPECT_EQ(v.at(QStringLiteral("Text1(7)")), "0");
    EXPECT_EQ(v.at(QStringLiteral("Text1(9)")), textoMonto(ActualizarValor(500, 12)));
}

TEST_F(Pagadas, AMarkedLoadedRowIsRemovedAndTheRestRenumbered) {
    cuota("001", 2021, 1, 2021, 4, 100);
    cuota("002", 2021, 2, 2021, 6, 200);
    // An instalment of an earlier year paid in January 2021: it tries the negative amount, index 0
    // for January, and the separate total for earlier quota years.
    cuota("003", 2020, 4, 2021, 1, -300);
    Dbx010 h;
    abrir(h);
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.GrPartic->TextMatrix(3, 5), "300") << "a negative amount shows as its absolute value";
    EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(3, 6)), ActualizarValor(300, 0));
    testsupport::doubleClickCell(d, *h.GrPartic, 2, h.columnaMarca());
    clic(h.boton(QStringLiteral("Ok")));
    // Marking a stored row deletes it on Aceptar. The old 003 moves up to 002, and its -300 is
    // written back as 300, the value shown.
    EXPECT_EQ(guardadas(), "001|2021|1|2021|4|100|S;002|2020|4|2021|1|300|S");
    EXPECT_EQ(h.resultadoAlCerrar(h.Aceptada()).gMontoCuotasAnteriores, ActualizarValor(300, 0));
}

TEST_F(Pagadas, RowChecks) {
    struct Case {
        const char* name;
        int col;
        const char* typed;
        const char* mensaje;
    };
    // Each case changes one cell of a valid row, quota 1 of 2021 paid in April 2022, the last
    // month accepted. Month 5 passes that limit; quota year 2020 brings the latest payment year
    // down to 2021; 202 fails on its length alone.
    const Case cases[] = {
        {"paid after April of the next year", 4, "5", "La Fecha de pago máximo es Abril del 2022"},
        {"an earlier quota paid in the next year", 1, "2020", "El año de pago máximo es el 2021"},
        {"a year of three digits", 1, "202", "El año ingresado debe tener 4 dígitos. Reintente por favor."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the previous row is removed before the same one is
        // inserted again.
        sql(QStringLiteral("DELETE FROM EDA07"));
        cuota("001", 2021, 1, 2022, 4, 100);
        Dbx010 h;
        abrir(h);
        testsupport::FormDriver d(h);
        // The message is announced before typing because the check runs as the cell is entered,
        // not at Aceptar.
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        escribir(d, h, 1, c.col, QString::fromLatin1(c.typed));
        h.Unload();
    }
}

// The years, the instalment's number and the month are counted in digits: a minus or a parenthesis,
// typed on the grid, in the editor or pasted, is refused with a beep and the cell keeps what it held, so
// no instalment is stored with a negative number or a year 0 (which would move its amount out of the
// year's instalments without a word).
TEST_F(Pagadas, TheYearNumberAndMonthColumnsTakeDigitsOnly) {
    struct Case {
        int col;
        const char* texto;
        enum { Grilla, Editor, Pegado } como;
    };
    const Case cases[] = {
        // The digits of what is typed are the row's own: only the signs would change it.
        {1, "-2021", Case::Grilla}, {2, "-2", Case::Grilla},  {2, "(2)", Case::Grilla},
        {3, "-2021", Case::Editor}, {4, "(6)", Case::Editor}, {2, "+2", Case::Grilla},
        {4, "-6", Case::Pegado},    {3, "(2021)", Case::Pegado},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << " " << c.texto << " " << int(c.como));
        sql(QStringLiteral("DELETE FROM EDA07"));
        cuota("001", 2021, 2, 2021, 6, 100);
        Dbx010 h;
        abrir(h);
        testsupport::FormDriver d(h);
        const QString antes = h.GrPartic->TextMatrix(1, c.col);
        // Beeps are compared with this earlier count, since the counter is not reset between
        // cases.
        const int beeps = svc.beeps();
        IrACeldaGrilla(*h.GrPartic, 1, c.col);
        d.focus(*h.GrPartic);
        if (c.como == Case::Grilla) {
            d.typeText(QString::fromLatin1(c.texto));
        } else if (c.como == Case::Editor) {
            d.type(*h.GEdit, QString::fromLatin1(c.texto));
        } else {
            d.focus(*h.GEdit);
            d.paste(QString::fromLatin1(c.texto));
        }
        clic(h.Tick);
        // A beep is required only for typed signs; a pasted text is judged by the cell and the
        // stored row alone.
        if (c.como != Case::Pegado) {
            EXPECT_GT(svc.beeps(), beeps);
        }
        const QString celda = h.GrPartic->TextMatrix(1, c.col);
        EXPECT_FALSE(celda.contains(u'-') || celda.contains(u'(') || celda.contains(u'+')) << celda.toStdString();
        clic(h.boton(QStringLiteral("Ok")));
        // Aceptar may leave the worksheet open if it refuses a row. It is then closed here, and in
        // either case the table must still hold the original row.
        if (h.isVisible()) h.Unload();
        EXPECT_EQ(guardadas(), "001|2021|2|2021|6|100|S") << "was " << antes.toStdString();
    }
}

TEST_F(Pagadas, ADuplicateInstalmentNamesBothRows) {
    cuota("001", 2021, 1, 2021, 4, 100);
    cuota("002", 2021, 2, 2021, 6, 200);
    Dbx010 h;
    abrir(h);
    testsupport::FormDriver d(h);
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Las líneas 1 y 2 tienen la misma combinación Año Cuota/Número de Cuota."));
    // The two rows differ only in their number, so typing 1 over the 2 makes both of them
    // instalment 1 of 2021.
    escribir(d, h, 2, 2, QStringLiteral("1"));
    EXPECT_EQ(svc.messages().back().icon(), platform::vbCritical);
}

TEST_F(Pagadas, AnUnmarkedRowWithoutNumberIsRefused) {
    Dbx010 h;
    abrir(h);
    testsupport::FormDriver d(h);
    // Only the amount is typed in the blank row, so its number is missing. The four reminders
    // above lack amounts but do not stop the save, being marked.
    escribir(d, h, 5, 5, QStringLiteral("100"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Falta especificar 'Núm.' en la línea 5"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    // The refusal comes before anything is written, so no partial rows remain.
    EXPECT_EQ(guardadas(), "");
}

TEST_F(Pagadas, FromTheRealEstateWorksheetTheQuotaYearIsFixed) {
    Dbx010 h;
    abrir(h, 2);
    testsupport::FormDriver d(h);
    escribir(d, h, 5, 5, QStringLiteral("100"));
    // Only the amount was typed: the worksheet fills in the year itself, which it must do here
    // because the user cannot.
    EXPECT_EQ(h.GrPartic->TextMatrix(5, 1), "2021") << "a new row gets the commercial year";
    IrACeldaGrilla(*h.GrPartic, 1, 1);
    d.focus(*h.GrPartic);
    // The editor is checked with the grid on column 1, the quota year, as it is that column which
    // is closed to typing for this origin.
    EXPECT_FALSE(h.GEdit->Enabled()) << "the quota year is not typed";
}

}  // namespace paid_instalments_test
