// The art. 21 sole-tax base, the territorial credit, the additional tax, the line-161 test, the IDPC
// 25 % codes and the simplified-accounting amounts.
#include <gtest/gtest.h>

#include <algorithm>

#include "DetallesFixture.h"
#include "engine/ContabilidadSimplificada.h"
#include "engine/ImpuestoAdicional.h"
#include "engine/ImpuestoUnicoArt21.h"
#include "engine/SumasHojas.h"
#include "support/NamedResults.h"

using detalles2::DetallesTest;
using testsupport::expectNamedFields;

TEST_F(DetallesTest, SoleTaxBaseAddsItemsAndWorksheetRows) {
    // The details of this tax are stored under the group of code 113, looked up here rather than
    // written as a number; GARECH45 is the exception, in group 5.
    const double g = TraerIdDetalleCodigo("113");
    det("ART35", g, 1);
    det("ART17", g, 2);
    det("LETRAE", g, 4);
    det("GARECH45", 5, 10);
    det("ADQUISICION", g, 100);
    det("ART32", g, 200);
    filaEdaxx("EX", "", "", 1000, 0, 0, 0);
    filaEdaxx("RA", "", "", 10000, 0, 0, 0);
    sql("insert into EDAXX (IDU, RENTAC, RENTAP, PORCREDI, MONCREDI) values ('RD', 100000, 200000, 300000, "
        "400000)");
    // 1 + 2 + 4: this sum covers ART35, ART17 and LETRAE only, and the remaining sources are added
    // by the full calculation.
    EXPECT_EQ(SumaTasacionesArt21(), 7);
    CalculaImpuestoUnicoArt21();
    // Each source has its own order of magnitude, so a wrong total tells which one is missing. The
    // last term is the four amount columns of the "RD" row, 100,000 + 200,000 + 300,000 + 400,000.
    EXPECT_EQ(cod(113), 7 + 10 + 300 + 1000 + 10000 + 1000000);
    EXPECT_EQ(cod(1028), 0);  // the attributed rows reach 113 only
    gImpuestoAdicional = true;
    // Run a second time over the same data: the total must also be replaced, not added to the one
    // already in code 113.
    CalculaImpuestoUnicoArt21();
    EXPECT_EQ(cod(113), 1011317);  // no taxpayer condition
}

TEST_F(DetallesTest, TerritorialCreditByFlagTypeAndPerson) {
    det("Tr04_13", 24, 1);
    det("L491Año", 12, 1000);
    det("L491Anterior", 12, 500);
    det("DS344CAÑO", 12, 70);
    det("DETL15CSCI", 19, 2);
    det("DETL15CO42", 19, 4);
    det("DETL15PSMP", 19, 8);
    // The 100 and 50 of this row are what lowers the second amount: 1000 + 500 - 150 is 1350, or
    // the full 1500 under the additional tax.
    filaEdaxx("49", "NOAGR", "1", 0, 100, 50, 0);
    struct Case {
        int tipo;
        bool adicional;
        int persona;
        double p2, p3, c166;
    };
    // Type 5 loses the third amount, the 70. Code 166 is the total for a person, as in 1 + 1350 +
    // 70 + 2 + 4 + 8 = 1435, and 0 otherwise, while the function returns the total either way.
    const Case casos[] = {
        {6, false, 1, 1350, 70, 1435},
        {6, true, 1, 1500, 70, 1585},  // the additional tax does not reduce the line-55 amounts
        {5, false, 1, 1350, 0, 1365},
        {6, false, 0, 1350, 70, 0},
    };
    for (const Case& c : casos) {
        // Packs the three inputs into one number: type 6 without additional tax as a person reads
        // 601.
        SCOPED_TRACE(c.tipo * 100 + int(c.adicional) * 10 + c.persona);
        gTipoContribuyente = c.tipo;
        gImpuestoAdicional = c.adicional;
        gTributaComoPersona = c.persona;
        // Start values that no result equals, so an output left unwritten shows. The sixth has its
        // own, since the function must leave that argument alone.
        double p[7] = {-1, -1, -1, -1, -1, -6, -1};
        const double total = CalculaImpuestoTerritorial(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
        EXPECT_EQ(p[1], c.p2);
        EXPECT_EQ(p[2], c.p3);
        EXPECT_EQ(p[5], -6);
        EXPECT_EQ(total, 1 + c.p2 + c.p3 + 2 + 4 + 8);
        EXPECT_EQ(cod(166), c.c166);
    }
    pon(643, 555);
    double base = 0;
    // The base is handed back through the argument, here simply the content of code 643.
    BaseImponibleCodigo643(base);
    EXPECT_EQ(base, 555);
}

TEST_F(DetallesTest, NamedTerritorialTaxHoldsEachRowOfThePositionalOne) {
    det("Tr04_13", 24, 1);
    det("L491Año", 12, 1000);
    det("L491Anterior", 12, 500);
    det("DS344CAÑO", 12, 70);
    det("DETL15CSCI", 19, 2);
    det("DETL15CO42", 19, 4);
    det("DETL15PSMP", 19, 8);
    filaEdaxx("49", "NOAGR", "1", 0, 100, 50, 0);
    gTipoContribuyente = 6;
    for (const int persona : {1, 0}) {
        SCOPED_TRACE(persona);
        gTributaComoPersona = persona;
        // The named form runs first and code 166 is checked before the positional call, which
        // writes the same code again and would hide a named form that did not.
        const engine::ImpuestoTerritorial t = engine::impuestoTerritorial();
        EXPECT_EQ(cod(166), persona ? t.total : 0);
        double p[7] = {};
        const double total = CalculaImpuestoTerritorial(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
        // The rows are 1, 1350, 70, 2, 4 and 8, all different, so two exchanged fields cannot
        // pass. The sixth positional argument has no field because the function does not fill it.
        const int ceros = expectNamedFields({
            {"presumed-income farmer", t.agricultorRentaPresunta, p[0]},
            {"rented real estate", t.arriendoBienesRaices, p[1]},
            {"DS 344 farmer", t.agricultorDS344, p[2]},
            {"builder", t.constructoraInmobiliaria, p[3]},
            {"art. 42 n. 2", t.contribuyenteArt42N2, p[4]},
            {"companies' share", t.participacionSociedades, p[6]},
            {"total", t.total, total},
        });
        EXPECT_EQ(ceros, 0);
    }
}

TEST_F(DetallesTest, NamedAdditionalTaxHoldsEachOutputOfThePositionalOne) {
    pon(32, 400000);
    pon(1781, 300);
    pon(1653, 80);
    det("DETL63CIDP608", 20, 1000);
    det("DETL63CIDP610", 20, 2000);
    det("DETL63IPE", 20, 400);
    det("DETL63CDFNR", 20, 50);
    det("DETL63CIMHE", 20, 60);
    det("DETL63CRED33BIS", 20, 70);
    // One withdrawal and one dividend row; their amounts in column 21 add up to the former art. 21
    // credit, 7 + 11 = 18.
    fila2018("01", "", {{21, 7}});
    fila2018("02", "DIV", {{21, 11}});
    struct Case {
        bool adicional;
        double impuesto;
    };
    // A tax to pay under the additional tax, and rebates above the tax without it.
    for (const Case& c : {Case{true, 140000}, Case{false, 1000}}) {
        SCOPED_TRACE(c.adicional);
        gImpuestoAdicional = c.adicional;
        det("DETL63IA30", 20, c.impuesto);
        const engine::ImpuestoAdicional a = engine::impuestoAdicional();
        // The field may be negative while code 34 stops at 0. As above, this is checked before the
        // positional call rewrites the code.
        EXPECT_EQ(cod(34), std::max(0.0, a.neto));
        double o[11] = {};
        const double neto =
            CalculaImpuestoAdicional(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10]);
        const int ceros = expectNamedFields({
            {"base", a.base, o[0]},
            {"tax", a.impuesto, o[1]},
            {"rebates", a.rebajas, o[2]},
            {"IDPC credits", a.creditosIdpc, o[3]},
            {"IPE credit", a.creditoIpe, o[4]},
            {"former art. 21 credit", a.creditoTasaArt21, o[5]},
            {"donations", a.creditoDonaciones, o[6]},
            {"inheritance", a.creditoHerencia, o[7]},
            {"art. 33 bis", a.credito33Bis, o[8]},
            {"deferred income", a.creditoIngresoDiferido, o[9]},
            {"net", a.neto, neto},
        });
        EXPECT_EQ(ceros, 0);
        // 1000 + 2000 from the two details; the 300 of code 1781 joins them only under the
        // additional tax. Without it, these 3000 alone exceed the tax of 1000.
        EXPECT_EQ(a.creditosIdpc, c.adicional ? 3300 : 3000);
    }
}

TEST_F(DetallesTest, AdditionalTaxRebatesCanExceedTheTax) {
    pon(32, 4000);
    pon(1781, 300);
    pon(1653, 0);
    det("DETL63IA30", 20, 1000);
    det("DETL63CDFNR", 20, 1500);
    struct Case {
        bool adicional;
        double rebajas, c34, resultado;
    };
    // 1000 - 1500 is -500; with the flag, the 300 of code 1781 raises the rebates to 1800 and the
    // result is -800. The return value keeps its sign, code 34 does not, and code 76 shows the
    // rebates in full.
    const Case casos[] = {{false, 1500, 0, -500}, {true, 1800, 0, -800}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.adicional);
        gImpuestoAdicional = c.adicional;
        double o[11] = {};
        // The eleventh argument must come back untouched, so it gets a value that no other figure
        // here has.
        o[10] = 42;
        EXPECT_EQ(CalculaImpuestoAdicional(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10]),
                  c.resultado);
        EXPECT_EQ(o[0], 4000);
        EXPECT_EQ(o[1], 1000);
        EXPECT_EQ(o[2], c.rebajas);
        EXPECT_EQ(o[3], c.adicional ? 300 : 0);
        EXPECT_EQ(o[10], 42);
        EXPECT_EQ(cod(76), c.rebajas);
        EXPECT_EQ(cod(34), c.c34);
        EXPECT_EQ(TraerDetalle("DETL63CTAD21", 20), "0");  // no withdrawal or dividend rows
    }
    det("DETL63CDFNR", 20, 0);
    // The flag is still true from the last case, which is where the 300 below comes from;
    // reordering the cases would change it. The 40 in column 7 does not enter the net tax.
    fila2018("01", "", {{21, 7}, {7, 40}});
    fila2018("02", "DIV", {{21, 11}});
    double o[11] = {};
    EXPECT_EQ(CalculaImpuestoAdicional(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10]),
              1000 - 300 - 18);
    EXPECT_EQ(o[5], 18);
    EXPECT_EQ(cod(34), 682);
    EXPECT_EQ(cod(608), 0);  // recomputed first, then zeroed for the flagged taxpayer
}

TEST_F(DetallesTest, OnlyCode161IncomeAddsTheListedCodes) {
    struct Case {
        double c104, c105, c161;
        bool esperado;
    };
    // The listed codes are added with their sign, so 500 and -500 cancel and count as no other
    // income. Code 161 itself has to be above 0: with 0 or -1 the answer is false.
    const Case casos[] = {{500, -500, 1, true}, {0, 0, 0, false}, {1, 0, 1, false}, {0, 0, -1, false}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.c104 * 10 + c.c161);
        pon(104, c.c104);
        pon(105, c.c105);
        pon(161, c.c161);
        EXPECT_EQ(SoloRentasCodigo161(), c.esperado);
    }
}

TEST_F(DetallesTest, FirstCategoryTwentyFivePercentCodes) {
    det("CARD_CU", 10, 1);
    det("CAD_CU", 10, 2);
    det("TOTCU", 10, 4);
    det("IDPC25", 10, 100);
    det("IDPCNETO", 10, 20);
    struct Case {
        double exencion, base, mayor, c963;
    };
    // With EXENCION 1, code 963 takes the same 120 as code 965. With 0 or 2 it is the base plus
    // MAYORVALOR, a negative amount counting as 0: -200 and 300 give 300, not 100, and two
    // negatives give 0.
    const Case casos[] = {{1, 900, 0, 120}, {0, -200, 300, 300}, {0, 900, 100, 1000}, {2, -5, -5, 0}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.base);
        det("EXENCION", 10, c.exencion);
        det("BASEIMPONIBLE", 10, c.base);
        det("MAYORVALOR", 10, c.mayor);
        TraspasaDetalleIDPC25();
        EXPECT_EQ(cod(963), c.c963);
        // The remaining three do not depend on the case: 100 + 20, TOTCU alone, and CARD_CU +
        // CAD_CU.
        EXPECT_EQ(cod(965), 120);
        EXPECT_EQ(cod(964), 4);
        EXPECT_EQ(cod(1022), 3);
    }
}

TEST_F(DetallesTest, RentalRowSumsByModeAndType) {
    // The incomes double from row to row, so each sum names the rows it came from. The row of IDU
    // "48" must never appear in one.
    filaEdaxx("49", "AGRIC", "NO", 1000, 1, 10, 20);
    filaEdaxx("49", "AGRIC", "1", 2000, 1, 40, 80);
    filaEdaxx("49", "NOAGR", "NO", 4000, 1, 100, 200);
    filaEdaxx("48", "AGRIC", "NO", 8000, 1, 1, 1);
    struct Case {
        int tipo, modo;
        std::vector<double> admitidos;
    };
    // Mode 0 adds the income of both kinds, for types 6 and 7 only. Mode 1 gives type 6 the
    // "AGRIC" income, 1000 + 2000. Mode 2 adds the last two amounts of the "NO" rows: 10 + 20 for
    // type 6, and 100 + 200 as well for type 5. Other modes give 0.
    const Case casos[] = {
        {6, 0, {7000}},       {7, 0, {7000}}, {5, 0, {0}}, {6, 1, {3000}},
        {5, 1, {3000, 4000}},  // one kind's income, whichever the database returns first
        {6, 2, {30}},         {5, 2, {330}},  {6, 3, {0}}, {5, -1, {0}},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.tipo * 10 + c.modo);
        gTipoContribuyente = c.tipo;
        const double r = SumaEDAXX49PorRut(c.modo);
        EXPECT_NE(std::find(c.admitidos.begin(), c.admitidos.end(), r), c.admitidos.end()) << r;
    }
}

// The rentals rows' sums that the rules ask for come from one read of the rows of IDU "49" while they
// hold a single TIPO (the rentals worksheet writes none); with several, each statement reads its own
// rows again. Either way every figure is the one its own rows give.
TEST_F(DetallesTest, RentalRowSumsComeFromOneReadOfTheRows) {
    struct Case {
        const char* nombre;
        QVariant tipos[3];  // TIPO of the three rows of "49"
        int lecturas;       // statements reading the rows of "49"
    };
    // A Null of text type, so that the update below stores Null and not an empty string.
    const QVariant nulo(QMetaType::fromType<QString>());
    // "x" and "X" count as one kind, so the comparison behind the single read has to ignore case.
    const Case casos[] = {
        {"no kind", {nulo, nulo, nulo}, 1},
        {"one kind", {QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("x")}, 1},
        {"two kinds", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B")}, 5},
    };
    filaEdaxx("49", "AGRIC", "NO", 1000, 1, 10, 20);
    filaEdaxx("49", "AGRIC", "1", 2000, 2, 40, 80);
    filaEdaxx("49", "NOAGR", "NO", 4000, 4, 100, 200);
    filaEdaxx("48", "NOAGR", "NO", 8000, 8, 800, 800);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Relies on the insertion order: the three rows of "49" went in first and have rowids 1 to
        // 3, while the row of "48" keeps its values.
        for (int i = 0; i < 3; ++i) sql("update EDAXX set TIPO = ? where rowid = ?", {c.tipos[i], i + 1});
        int lecturas = 0;
        // Set after the updates, so only reads made by the sums are counted. A count of 1 in the
        // second case also shows that rows changed since the first case are read anew.
        gConexionF22.setStatementObserver([&lecturas](const platform::db::StatementRun& run) {
            if (run.text.contains(QLatin1String("IDU = '49'"))) ++lecturas;
        });
        gTipoContribuyente = 6;
        EXPECT_EQ(SumaEDAXX49PorRut(0), 7000);
        EXPECT_EQ(SumaEDAXX49PorRut(1), 3000);
        EXPECT_EQ(SumaEDAXX49PorRut(2), 30);
        double credito = 0, creditoSD = 0, renta = 0;
        SumaEDAXXNoAgricola(credito, creditoSD, renta);
        // The observer holds a reference to the local counter and must be gone before the counter
        // leaves scope at the end of the pass.
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(lecturas, c.lecturas);
        // The amounts of the single "NOAGR" row of "49"; the row of "48" has the same kind and
        // would double or treble them if it were let in.
        EXPECT_EQ(credito, 4);
        EXPECT_EQ(creditoSD, 100);
        EXPECT_EQ(renta, 4000);
        gTipoContribuyente = 5;
        EXPECT_EQ(SumaEDAXX49PorRut(2), 330);
    }
}

// For a taxpayer of another type the agricultural income is the income of the first kind the rows'
// groups by CODIGOF22 come in: taken from the one read of the rows while every row is "AGRIC" or
// "NOAGR", or none has a kind; read from the groups themselves otherwise (a kind before "AGRIC", a row
// without a kind among others).
TEST_F(DetallesTest, FirstKindOfTheRentalRowsForOtherTypes) {
    struct Case {
        const char* nombre;
        QVariant codigos[3];  // CODIGOF22 of the three rows of "49"
        std::vector<double> renta;  // the first group's, by the database's order (Null first or last)
        int agrupadas;              // statements grouping the rows by CODIGOF22
    };
    const QVariant nulo(QMetaType::fromType<QString>());
    const QString a = QStringLiteral("AGRIC"), n = QStringLiteral("NOAGR");
    // The rows hold 1000, 2000 and 4000. "AGRIC" sorts before "NOAGR", so the first case gives row
    // 2 alone; "ABC" sorts before both and gives row 3. In the last case the answer is 2000 if
    // Null sorts first and 1000 if it sorts last.
    const Case casos[] = {
        {"both kinds", {n, a, n}, {2000}, 0},
        {"not agricultural only", {n, n, n}, {7000}, 0},
        {"a kind before AGRIC", {n, a, QStringLiteral("ABC")}, {4000}, 1},
        {"no row with a kind", {nulo, nulo, nulo}, {7000}, 0},
        {"a row without a kind", {a, nulo, n}, {2000, 1000}, 1},
    };
    filaEdaxx("49", "AGRIC", "NO", 1000, 1, 10, 20);
    filaEdaxx("49", "AGRIC", "1", 2000, 2, 40, 80);
    filaEdaxx("49", "NOAGR", "NO", 4000, 4, 100, 200);
    // "AAA" would sort ahead of every kind in the table, so a grouping that forgot the IDU would
    // return 8000.
    filaEdaxx("48", "AAA", "NO", 8000, 8, 800, 800);
    gTipoContribuyente = 5;
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (int i = 0; i < 3; ++i) sql("update EDAXX set CODIGOF22 = ? where rowid = ?", {c.codigos[i], i + 1});
        int agrupadas = 0;
        gConexionF22.setStatementObserver([&agrupadas](const platform::db::StatementRun& run) {
            if (run.text.contains(QLatin1String("GROUP BY EDAXX.IDU, EDAXX.CODIGOF22"))) ++agrupadas;
        });
        const double r = SumaEDAXX49PorRut(1);
        EXPECT_NE(std::find(c.renta.begin(), c.renta.end(), r), c.renta.end()) << r;
        // Detached before the counter it refers to goes out of scope.
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(agrupadas, c.agrupadas);
    }
}

TEST_F(DetallesTest, SimplifiedAccountingQuarterOfTwoBases) {
    gTipoContribuyente = 6;
    struct Case {
        double iasa, eyr, creditos, esperado;
    };
    // A quarter of 1,000,001 is 250,000.25, taken as 250,000; credits of 300,000 leave 0, never a
    // negative, and 100,000 leave 150,000. A quarter of 10 is 2.5 and rounds up to 3. With the
    // large amount in DS344EYR instead, the result is 0.
    const Case casos[] = {
        {1000001, 1, 300000, 0}, {1000001, 1, 100000, 150000}, {1, 1000001, 0, 0}, {10, 0, 0, 3}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.creditos);
        det("DS344IASA", 12, c.iasa);
        det("DS344EYR", 12, c.eyr);
        // The credit is split evenly over two details, so the expected figures hold only if both
        // are deducted.
        det("DS344CAÑO", 12, c.creditos / 2);
        det("DS344CENTRE", 12, c.creditos / 2);
        EXPECT_EQ(CalculaDS344Simplificada(), c.esperado);  // no rental rows: the first term alone
    }
    filaEdaxx("49", "AGRIC", "NO", 1000, 0, 50, 25);
    filaEdaxx("49", "AGRIC", "1", 1002, 0, 1000, 1000);
    // The 3 is still the last case's quarter of 10. The rents add up to 2002, a quarter of which,
    // 500.5, rounds to 501. Only the "NO" row's 50 + 25 is deducted; the 1000 + 1000 of the other
    // row would have wiped the term out.
    EXPECT_EQ(CalculaDS344Simplificada(), 3 + (501 - 75));
}
