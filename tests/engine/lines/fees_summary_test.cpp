// The fees summary: the actual-expenses state and the EDA11 fee totals into group 25 and codes 198,
// 896 and 110.
#include "LinesFixture.h"

using linestest::LinesTest;

namespace {

// One EDA11 row to insert. The type of the amount is a QVariant so that a row can also carry a
// null TVALOR; mes picks the pair of month columns that renta and impuesto go into, and the row's
// other months are left unset.
struct Fila {
    const char* tipoItem;
    const char* numItem;
    const char* variante;
    QVariant tValor;
    int mes;
    double renta, impuesto;
};

// The column names are built from the month padded to two digits, so month 3 fills RENTA03 and
// IMPUES03; mes must stay within 1 to 12. A failed ASSERT_GE returns from this helper only: the
// calling test is marked failed but runs on.
void filas(std::initializer_list<Fila> lista) {
    for (const Fila& f : lista) {
        const QString mes = QString::number(f.mes).rightJustified(2, u'0');
        ASSERT_GE(gConexionF22.execute("insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, TVALOR, RENTA" + mes +
                                           ", IMPUES" + mes + ") values (?, ?, ?, ?, ?, ?)",
                                       {QString::fromLatin1(f.tipoItem), QString::fromLatin1(f.numItem),
                                        QString::fromLatin1(f.variante), f.tValor, f.renta, f.impuesto}),
                  1);
    }
}

// Historic March amounts grow by 10 %; absolute values always; receipts ("000") apart; variant 2 is
// other income and its receipts row counts nothing.
void filasEjemplo() {
    // The factors are indexed from 0, so index 2 is March, the month of the first two rows.
    store::factorActualizacion(2) = 1.1;
    // Only the "H" row of March grows: 1,000 x 1.1 = 1,100, plus 2,000 from the row with a null
    // TVALOR, gives 3,100. The 999, the 7,777 pair and the EMP7 row are there to spoil a total if
    // they were ever counted.
    filas({
        {"EMP5", "001", "1", QStringLiteral("H"), 3, 1000, 100},
        {"EMP5", "002", "1", QVariant(), 3, -2000, -200},
        {"EMP5", "000", "1", QStringLiteral("H"), 1, 500, 999},
        {"EMP5", "001", "2", QStringLiteral(" "), 5, 3000, 300},
        {"EMP5", "000", "2", QStringLiteral("H"), 5, 7777, 7777},
        {"EMP7", "001", "1", QStringLiteral("H"), 5, 88888, 8888},
    });
}

}  // namespace

TEST_F(LinesTest, FeesSummaryTotalsTheFeeRows) {
    filasEjemplo();
    det("HPFE", 25, 1000);
    det("Parti06", 25, 200);
    // Given a value beforehand so that clearing code 110 for this taxpayer would show.
    pon(110, 5555);
    RecalculaResumenHonorarios();
    EXPECT_EQ(gHayGastosEfectivos, 0);
    EXPECT_EQ(detValor("ConBru06", 25), 3100);
    EXPECT_EQ(detValor("SinBru06", 25), 500);
    EXPECT_EQ(detValor("HPFE", 25), 1000);
    // 100 x 1.1 + 200 = 310; the 999 withheld on the receipts row stays out.
    EXPECT_EQ(detValor("ConRetP06", 25), 310);
    EXPECT_EQ(detValor("RenAfe06", 25), 3000);
    EXPECT_EQ(detValor("ConRetO06", 25), 300);
    // Both withholdings together, 310 + 300, and the same 610 goes on to code 198.
    EXPECT_EQ(detValor("Tr06_67", 25), 610);
    EXPECT_EQ(detValor("TRetAct06", 25), 610);
    EXPECT_EQ(detTexto("Tipo06", 25), "0");
    EXPECT_EQ(detValor("Parti06", 25), 200);
    // Gross 4,600 (HPFE included) less 30 % of 3,600 (HPFE out of the deduction) plus partnerships.
    EXPECT_EQ(detValor("TRenAfe06", 25), 4600 - 1080 + 200);
    EXPECT_EQ(cod(198), 610);
    EXPECT_EQ(cod(896), 0);
    EXPECT_EQ(cod(110), 5555);
    // Twice on unchanged data: the same.
    RecalculaResumenHonorarios();
    EXPECT_EQ(detValor("TRenAfe06", 25), 3720);
    EXPECT_EQ(cod(198), 610);
}

TEST_F(LinesTest, FeesSummaryExpensesAndDeductions) {
    filasEjemplo();
    det("HPFE", 25, 1000);
    // Inputs of one run and what it must leave: hay is expected both in gHayGastosEfectivos and in
    // the detail Tipo06, and trenafe is written out as the sum that leads to it.
    struct Case {
        const char* nombre;
        double tineto, rebaja, tope, c850, c865, c872, field3;
        int hay;
        double trenafe;
    };
    // The two expense details are not simply added: 5 and -5 deduct 10 as actual expenses, while
    // -5 and 5 fall back to the presumed 30 % of 3,600 = 1,080. Code 850 is added outside the
    // floor: with 9,000 of expenses against 4,600 of fees the fee part stops at 0 and the 100
    // remains. In the codes case the 100 is also deducted from the fees, which leaves 3,460.
    const Case casos[] = {
        {"5 and -5: actual", 5, -5, 9000000, 0, 0, 0, 0, 1, 4600 - 10},
        {"-5 and 5: presumed", -5, 5, 9000000, 0, 0, 0, 0, 0, 4600 - 1080},
        {"presumed over the cap: the cap exactly", 0, 0, 1000.5, 0, 0, 0, 0, 0, 4600 - 1000.5},
        {"codes and savings", 0, 0, 9000000, 100, 10, 20, 30, 0, 100 + 4600 - 100 - 1080 - 30 - 10 - 20},
        {"deductions over gross", 9000, 0, 9000000, 100, 0, 0, 0, 1, 100},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        det("TINeto06", 25, c.tineto);
        det("Rebaja06", 25, c.rebaja);
        // The cap limits the presumed expenses: at 1,000.5 it replaces the 1,080, at 9,000,000 it
        // has no effect.
        gTopeQuinceUta = c.tope;
        pon(850, c.c850);
        pon(865, c.c865);
        pon(872, c.c872);
        det("Field3", 25, c.field3);
        RecalculaResumenHonorarios();
        EXPECT_EQ(gHayGastosEfectivos, c.hay);
        EXPECT_EQ(detValor("Tipo06", 25), c.hay);
        // The cap case leaves 3,599.5, so the expected figure goes through ValorMonto before it is
        // compared with the stored one.
        EXPECT_EQ(detValor("TRenAfe06", 25), ValorMonto(c.trenafe));
        EXPECT_EQ(detValor("Field3", 25), c.field3);
    }
    // Left by the last case of the table, whose expenses are 9,000; reordering the cases changes
    // this figure.
    EXPECT_EQ(gTotalGastosEfectivos, 9000);
    EXPECT_EQ(gDepreciacionGastos, 0);
}

TEST_F(LinesTest, FeesSummaryOfAnEmptyTable) {
    // The 99s stand for figures of an earlier computation: without fee rows the summary must
    // overwrite them with 0, not skip them.
    det("ConBru06", 25, 99);
    det("Tr06_67", 25, 99);
    pon(198, 99);
    pon(850, 100);
    RecalculaResumenHonorarios();
    for (const char* d :
         {"ConBru06", "SinBru06", "RenAfe06", "ConRetP06", "ConRetO06", "Tr06_67", "TRetAct06"})
        EXPECT_EQ(detTexto(QLatin1String(d), 25), "0") << d;
    EXPECT_EQ(cod(198), 0);
    // With no fees, code 850 alone makes up the total.
    EXPECT_EQ(detValor("TRenAfe06", 25), 100);
}

// Code 110 is cleared only when the RUT is high enough and at least one of the two flags is set.
// The cases fix the limit between 49,999,999, kept even with both flags, and 50,000,000, cleared
// with one.
TEST_F(LinesTest, FeesSummaryClears110ForFlaggedLegalEntitiesOnly) {
    struct Case {
        const char* rut;
        bool adicional, c68;
        double c110;
    };
    const Case casos[] = {
        {"76000000", true, false, 0},
        {"50000000", false, true, 0},
        {"49999999", true, true, 5555},
        {"76000000", false, false, 5555},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.rut);
        gRutCarpeta = QString::fromLatin1(c.rut);
        gImpuestoAdicional = c.adicional;
        gMarcaCodigo68 = c.c68;
        // Set again for each case, because the cases before may have cleared it.
        pon(110, 5555);
        RecalculaResumenHonorarios();
        EXPECT_EQ(cod(110), c.c110);
    }
}

TEST_F(LinesTest, FeesSummaryKeepsTheStoredPartnershipsUntilTheWorksheetSetsATotal) {
    det("Parti06", 25, 200);
    RecalculaResumenHonorarios();
    EXPECT_EQ(detValor("Parti06", 25), 200);
    EXPECT_EQ(detValor("TRenAfe06", 25), 200);
    // From here the fixed total replaces the stored 200 on the next summary, and it is written
    // into Parti06 itself.
    FijaTotalSociedadesProfesionales(500);
    RecalculaResumenHonorarios();
    EXPECT_EQ(detValor("Parti06", 25), 500);
    EXPECT_EQ(detValor("TRenAfe06", 25), 500);
    // A restart (or another taxpayer) forgets the total: the stored one stands.
    OlvidaTotalSociedadesProfesionales();
    RecalculaResumenHonorarios();
    // The 500 was stored by the previous summary, so forgetting the total does not bring back the
    // 200.
    EXPECT_EQ(detValor("Parti06", 25), 500);
    EXPECT_EQ(detValor("TRenAfe06", 25), 500);
}
