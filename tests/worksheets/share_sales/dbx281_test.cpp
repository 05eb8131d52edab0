// The real-estate sales worksheet: the group computation, Box 2 and the final store over stored rows;
// entry, tabs, boxes and the closing button as the user works them; opened from line 10.
#include "worksheets/share_sales/Dbx281.h"

#include <gtest/gtest.h>

#include "EnajenacionesFixture.h"
#include "engine/GananciaCapital.h"
#include "pages/Form22_8_2018.h"
#include "support/TeclaATecla.h"
#include "worksheets/capital_income/Dbx280.h"
#include "worksheets/capital_income/RegistroCapitales.h"
#include "worksheets/share_sales/CalculoInmuebles.h"
#include "worksheets/share_sales/GrillaInmuebles.h"

namespace dbx281_test {

using namespace share_sales_test;
using namespace worksheets;

// A stored sale of LINEA 11.
struct Venta {
    // The group the sale belongs to: 11, 12 or 13, the value stored in TAB and used to pick the
    // rows of one group.
    int tab;
    // Cases fill these by position, so their order is part of each test row: {11, 200, 60, 100} is
    // a readjusted price of 200, a gain of 60 and 100 received. The members after the gain default
    // to 0 and may be left out. The gain is given as a figure of its own; nothing here derives it
    // from price and cost.
    double vPrecio, vmmValor, percibido = 0, vCosto = 0, mejor1 = 0, mvComP = 0;
};

// Fixture for the worksheet's tests. It fixes the June factor, the December UF and the taxpayer
// type, which the expected figures depend on, and offers helpers that write rows and stored values
// directly and read them back without going through the window.
class Dbx281Test : public Enajenaciones {
protected:
    // The old values are kept after the base set-up and before the assignments below, so that
    // TearDown can put back what the base left. These are globals that outlive the test object.
    void SetUp() override {
        Enajenaciones::SetUp();
        factores_ = gFactorActualizacion;
        uf_ = store::ufMensual(12);
        tipo_ = gTipoContribuyente;
        // Both the stored and the typed sales are dated 15/06/2021, so this factor readjusts each
        // typed row: a price of 100.000 becomes 110.000.
        gFactorActualizacion[6] = 1.1;  // June
        store::ufMensual(12) = 30000;   // cap 240.000.000
        gTipoContribuyente = 1;
    }
    void TearDown() override {
        gFactorActualizacion = factores_;
        store::ufMensual(12) = uf_;
        gTipoContribuyente = tipo_;
        Enajenaciones::TearDown();
    }
    // Inserts the sale straight into the table, so none of the window's checks or computations run
    // on it. PORSMVC takes the amount received. The bound values follow the column list, not the
    // order of Venta's members: cost and improvements come before the gain. DPRECIO is left unset,
    // which is why such a row reads 0 there once the window has saved it.
    void venta(const Venta& v) const {
        testsupport::execSql(db(),
                             QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TAB, FEC, VPRECIO, VCOSTO, MEJOR1, "
                                            "VMMVALOR, PORSMVC, MVCOMP) VALUES (11, ?, '15/06/2021', ?, ?, ?, ?, ?, ?)"),
                             {v.tab, v.vPrecio, v.vCosto, v.mejor1, v.vmmValor, v.percibido, v.mvComP});
    }
    // Format 'f' with no decimals matters: QString::number would otherwise write 240000000 as
    // 2.4e+08. The assertion leaves this helper alone when it fails; the calling test goes on.
    static void det(const char* k, double v, int grupo = 23) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(k), grupo, QString::number(v, 'f', 0), 1));
    }
    static double num(const char* k, int grupo = 23) { return ValorMonto(detalle(k, grupo)); }
    // One computed column of the group's rows, in ID order ("-" for a null).
    QStringList columna(int tab, const char* col) const {
        // The cast to text keeps a null apart from a computed 0: "-" means the computation left
        // the column unset, "0.0" that it wrote a zero. ID order makes the result line up with the
        // order in which the case inserted its sales.
        return filas(QStringLiteral("SELECT COALESCE(CAST(%1 AS TEXT), '-') FROM ENAJENACIONES WHERE LINEA = 11 AND "
                                    "TAB = %2 ORDER BY ID")
                         .arg(QString::fromLatin1(col))
                         .arg(tab));
    }
    // Gives one string per row with its columns joined by "|", such as "15/06/2021|0|60", so the
    // size of the list is also the number of rows saved in that group.
    QStringList ventasGuardadas(int tab) const {
        return filas(QStringLiteral("SELECT FEC, CAST(DPRECIO AS INTEGER), CAST(VMMVALOR AS INTEGER) FROM ENAJENACIONES "
                                    "WHERE LINEA = 11 AND TAB = %1 ORDER BY ID")
                         .arg(tab));
    }
    // Clicks the tab bar itself, so the window reacts as it does to the user: leaving and entering
    // a tab is what triggers the saves and computations under test.
    static void pestana(platform::forms::TabStrip* t, int i) { testsupport::clickTab(*t->tabBar(), i); }

    decltype(gFactorActualizacion) factores_{};
    double uf_ = 0;
    int tipo_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The group computation.

TEST_F(Dbx281Test, GroupComputation) {
    struct Case {
        const char* nombre;
        int grupo;
        std::vector<Venta> ventas;
        double cuota;
        // For group 11 the value is the position in the decision list: 0 received, 1 received with
        // 10% IUS, 2 accrued, -1 nothing chosen. In group 12, 1 stands for accrued.
        int decision;
        // Expected values per column, one for each row in insertion order. The maps are keyed by
        // pointer, not by text, so they are fit for walking through but not for looking up a name.
        std::map<const char*, QStringList> columnas;
        std::map<const char*, double> claves;
    };
    // First case traced: gains 60 and 40 less the loss of 30 leave 70, shared 60/40 as 42 and 28.
    // The quota of 50 leaves 20, shared as 12 and 8. The first sale received 100 of 200, so 6 of
    // its 12 count as received and 6 are deferred; the second received nothing and defers its 8.
    // That gives 6 received and 14 deferred in the keys. The loss row gets no share, hence its
    // nulls.
    const Case cases[] = {
        {"offset and quota",
         11,
         {{11, 200, 60, 100}, {11, 100, 40}, {11, 50, -30}},
         50,
         0,
         {{"PORSMVCOM", {"60.0", "40.0", "-"}},
          {"MVMVAL", {"42.0", "28.0", "-"}},
          {"MVACOM", {"12.0", "8.0", "-"}},
          {"PORMPMP", {"50.0", "0.0", "-"}},
          {"MVCOMP", {"6.0", "0.0", "0.0"}},
          {"MVCOMDAS", {"6.0", "8.0", "-"}}},
         {{"DETL11MVC12", 70}, {"DETL11MVAI12", 20}, {"DETL11MVAP12", 6}, {"DETL11MVPT12", 14}}},
        {"three equal gains",
         11,
         {{11, 100, 10000}, {11, 100, 10000}, {11, 100, 10000}},
         0,
         0,
         {{"PORSMVCOM", {"33.33", "33.33", "33.33"}}, {"MVMVAL", {"9999.0", "9999.0", "9999.0"}}},
         {{"DETL11MVC12", 29997}}},
        {"losses above the gains",
         11,
         {{11, 100, 100}, {11, 100, -300}},
         0,
         0,
         {{"MVMVAL", {"0.0", "-"}}},
         {{"DETL11MVC12", 0}, {"DETL11MVAI12", 0}}},
        {"quota above the compensated gain",
         11,
         {{11, 200, 60, 100}, {11, 100, 40}},
         500,
         0,
         {{"MVACOM", {"0.0", "0.0"}}, {"MVCOMP", {"0.0", "0.0"}}},
         {{"DETL11MVC12", 100}, {"DETL11MVAI12", 0}}},
        {"accrued in group 11 keeps the rows, not the keys",
         11,
         {{11, 200, 60, 100}, {11, 100, 40}},
         50,
         2,
         {{"MVCOMP", {"15.0", "0.0"}}},
         {{"DETL11MVAP12", 0}, {"DETL11MVPT12", 0}}},
        {"group 12 half received: ties to even", 12, {{12, 10, 5, 5}}, 0, 0,
         {{"PORMPMP", {"50.0"}}, {"MVCOMP", {"2.0"}}, {"MVCOMDAS", {"2.0"}}},
         {{"DETL11MVC22", 5}, {"DETL11MVAP22", 2}, {"DETL11MVPT22", 2}}},
        {"group 12 without a decision", 12, {{12, 10, 5, 5}}, 0, -1, {}, {{"DETL11MVAP22", 0}, {"DETL11MVPT22", 0}}},
        {"a readjusted price of 0 defers the whole gain", 12, {{12, 0, 80, 50}}, 0, 0,
         {{"PORMPMP", {"0.0"}}, {"MVCOMP", {"0.0"}}, {"MVCOMDAS", {"80.0"}}}, {}},
        {"group 13: shares and compensated gain only", 13, {{13, 100, 60}, {13, 100, 40}}, 0, 0,
         {{"MVMVAL", {"60.0", "40.0"}}, {"MVACOM", {"-", "-"}}, {"MVCOMP", {"0.0", "0.0"}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, so the rows of the previous one must go before the shares
        // are computed again.
        sql(QStringLiteral("DELETE FROM ENAJENACIONES"));
        for (const Venta& v : c.ventas) venta(v);
        // Written even when it is 0, because the quota of the previous case would otherwise still
        // be stored and be deducted here.
        det("DETL11CINR12", c.cuota);
        ASSERT_TRUE(inmuebles::Calculos12(gConexionF22, c.grupo, c.decision));
        // Columns and keys a case doesn't list go unchecked. Three equal gains show why the total
        // is compared too: 33.33% of 30.000 is 9.999 for each row, so the key adds up to 29.997
        // and not 30.000.
        for (const auto& [col, valores] : c.columnas) EXPECT_EQ(columna(c.grupo, col), valores) << col;
        for (const auto& [clave, valor] : c.claves) EXPECT_EQ(num(clave), valor) << clave;
    }
}

// ---------------------------------------------------------------------------------------------
// Box 2 and the final store.

TEST_F(Dbx281Test, BoxTwoOfGroupEleven) {
    struct Case {
        const char* nombre;
        std::vector<Venta> ventas;
        double cuota;
        int decision;
        std::map<const char*, double> claves;
    };
    // The received part, 2.500.000, is given in MVCOMP itself because Box 2 is computed here
    // without running the group computation first. With the quota of 4.000.000, the gain of
    // 10.000.000 leaves 6.000.000: 2.500.000 received and 3.500.000 still to be received.
    const Venta grande{11, 30000000, 10000000, 0, 20000000, 0, 2500000};
    // The quota left over shows how it is used up: with no rows or a net loss the whole of it
    // remains in DETL11SINSS13, while a gain of 10.000.000 absorbs 4.000.000 and leaves 0. The
    // decision then settles whether the received 2.500.000 goes to DETL11MVA13, to DETL11MVIUS13
    // or to neither.
    const Case cases[] = {
        {"no rows, quota", {}, 5000000, 0, {{"DETL118UF13", 5000000}, {"DETL11SINSS13", 5000000}, {"DETL11MVAI13", 0}}},
        {"net loss",
         {{11, 1000000, -800000, 0, 1800000}},
         3000000,
         0,
         {{"DETL11MMV13", -800000}, {"DETL11MVAI13", 0}, {"DETL11SINSS13", 3000000}}},
        {"received",
         {grande},
         4000000,
         0,
         {{"DETL11MVAI13", 6000000},
          {"DETL11SINSS13", 0},
          {"DETL11RP13", 2500000},
          {"DETL11SRDPT13", 3500000},
          {"DETL11MVA13", 2500000},
          {"DETL11MVAIGC13", 0},
          {"DETL11MVIUS13", 0}}},
        {"received 10% IUS", {grande}, 4000000, 1, {{"DETL11RP13", 2500000}, {"DETL11MVA13", 0}, {"DETL11MVIUS13", 2500000}}},
        {"accrued",
         {grande},
         4000000,
         2,
         {{"DETL11RP13", 0}, {"DETL11SRDPT13", 0}, {"DETL11MVA13", 0}, {"DETL11MVAIGC13", 777}}},
        {"no choice",
         {grande},
         4000000,
         -1,
         {{"DETL11RP13", 2500000}, {"DETL11SRDPT13", 3500000}, {"DETL11MVA13", 0}, {"DETL11MVIUS13", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        sql(QStringLiteral("DELETE FROM ENAJENACIONES"));
        for (const Venta& v : c.ventas) venta(v);
        det("DETL11CINR12", c.cuota);
        // An amount no case could compute from its sales. Finding 777 in DETL11MVAIGC13 under the
        // accrued decision proves that it comes from this stored key and not from the 6.000.000 of
        // Box 2.
        det("DETL11MVAI12", 777);
        ASSERT_TRUE(inmuebles::TotalesRecuadro2(gConexionF22, 11, c.decision));
        for (const auto& [clave, valor] : c.claves) EXPECT_EQ(num(clave), valor) << clave;
    }
}

TEST_F(Dbx281Test, BoxTwoOfGroupTwelve) {
    venta({12, 2000000, 1000000, 0, 1000000, 0, 100000});
    // Income of earlier years, added to what was received: 100.000 + 300.000 gives the 400.000
    // expected in DETL11MVA23 under decision 0.
    det("DETL11IGCOIA22", 300000);
    struct Case {
        int decision;
        double rp, srdpt, mva, mvaigc;
    };
    // Both decisions run over the same stored sale. Received splits the gain of 1.000.000 into
    // 100.000 and 900.000; accrued clears those keys and takes the whole gain into DETL11MVAIGC23.
    // The gain itself and the empty quota are the same either way.
    for (const Case& c : {Case{0, 100000, 900000, 400000, 0}, Case{1, 0, 0, 0, 1000000}}) {
        SCOPED_TRACE(c.decision);
        ASSERT_TRUE(inmuebles::TotalesRecuadro2(gConexionF22, 12, c.decision));
        EXPECT_EQ(num("DETL11MVAI23"), 1000000);
        EXPECT_EQ(num("DETL11RP23"), c.rp);
        EXPECT_EQ(num("DETL11SRDPT23"), c.srdpt);
        EXPECT_EQ(num("DETL11MVA23"), c.mva);
        EXPECT_EQ(num("DETL11MVAIGC23"), c.mvaigc);
        EXPECT_EQ(num("DETL118UF23"), 0);
    }
}

TEST_F(Dbx281Test, FinalStoreChoosesTheColumn) {
    struct Case {
        const char* nombre;
        std::map<const char*, double> detalles;
        // The preset of 77 tells a code that was stored as 0 from one that was not touched: the
        // first case expects 0, the one with both columns empty expects 77 to survive.
        std::map<double, double> codigos;  // expected; 1055 preset to 77
    };
    // Keys ending in 13 are the column of group 11 and those ending in 23 that of group 12;
    // whichever holds amounts feeds the codes. The last case has neither column filled, yet the
    // earlier years' income alone is enough to store the codes.
    const Case cases[] = {
        {"quota alone: column 1", {{"DETL118UF13", 5000000}, {"DETL11SINSS13", 5000000}},
         {{1060, 5000000}, {1062, 5000000}, {1055, 0}}},
        {"group 12 with earlier years' income: column 2",
         {{"DETL11PEN23", 900000}, {"DETL11RP23", 100000}, {"DETL11MVA23", 400000}, {"DETL11IGCOIA22", 300000}},
         {{1055, 900000}, {1099, 100000}, {1063, 400000}, {1114, 300000}}},
        {"both empty: codes unchanged", {}, {{1055, 77}}},
        {"only earlier years' income of group 11", {{"DETL11IGCOIA12", 100000}},
         {{1063, 100000}, {1114, 100000}, {1099, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // Each key of both columns goes back to 0 first, since an amount left by the previous case
        // would decide which column is chosen.
        for (const char* raiz : {"DETL11PEN", "DETL11CDA", "DETL11MEJ", "DETL11MMV", "DETL118UF", "DETL11MVAI",
                                 "DETL11SINSS", "DETL11RP", "DETL11SRDPT", "DETL11MVA", "DETL11MVAIGC", "DETL11MVIUS"})
            for (const char* s : {"13", "23"}) det((std::string(raiz) + s).c_str(), 0);
        for (const char* k : {"DETL11IGCOIA12", "DETL11IUS1012", "DETL11IGCOIA22"}) det(k, 0);
        // Done for each case because the store of the previous one has overwritten these codes,
        // the marker in 1055 included.
        guardar({{1055, 77}, {1060, 0}, {1062, 0}, {1063, 0}, {1114, 0}, {1099, 0}});
        for (const auto& [k, v] : c.detalles) det(k, v);
        ASSERT_TRUE(inmuebles::GuardaDatosFinales());
        for (const auto& [cod, v] : c.codigos) EXPECT_EQ(codigo(cod), v) << cod;
    }
}

TEST_F(Dbx281Test, LineTenTotal) {
    det("DETL11RA1", 1000);
    det("DETL11RB1", 10);
    // Kept in group 12 of the stored values, not in 23 like the other amounts, hence the explicit
    // last argument.
    det("ORC_MVEBRSCH", 1200000, 12);
    struct Case {
        double decision;
        double total;
    };
    // Under decision 0 the total is 1.000 + 10 + 1.200.000 = 1.201.010. Under decision 1 the
    // received amount of group 11 drops out, which leaves 1.200.010.
    for (const Case& c : {Case{0, 1201010}, Case{1, 1200010}}) {
        SCOPED_TRACE(c.decision);
        det("DETL11MV11", c.decision);
        ASSERT_TRUE(inmuebles::GuardaDatosFinales());
        EXPECT_EQ(num("ENAJBRCHILE"), c.total) << "line 55's sales count for a type-1 taxpayer too";
    }
}

// ---------------------------------------------------------------------------------------------
// The window.

TEST_F(Dbx281Test, OpensOnTheFirstEntryTab) {
    // Set before the window is shown, because its caption is built from the current line and code.
    gLineaActual = 10;
    gCodigoActual = 1032;
    Dbx281 h;
    h.Show();
    EXPECT_EQ(h.windowTitle(), QString::fromUtf8(" Enajenaciones establecidas en la letra b) del n°8 del art. 17 de la LIR"));
    EXPECT_EQ(h.linea->Caption(), QString::fromUtf8("Estamos en la línea 10, Cód. 1032"));
    EXPECT_EQ(h.SSTabGrupo[0]->SelectedCaption(), "1.1 Ingreso datos ");
    EXPECT_EQ(h.GrPartic(0).GrParticTit->TextMatrix(0, 6), "Valores actualizados al 31.12.2021");
    EXPECT_EQ(h.CmbDTMV[0]->Text(), "Renta Percibida");
    EXPECT_EQ(h.CmbDTMV[0]->ListCount(), 3);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx281_11"))));
    h.close();
}

// A date is checked when accepted; price, cost and improvements give the gain and the readjusted
// columns; a received amount above the readjusted price is refused.
TEST_F(Dbx281Test, EntryRow) {
    Dbx281 h;
    h.Show();
    testsupport::FormDriver d(h);
    Grilla& g = h.GrPartic(0);
    // The first entry row: rows 0 and 1 are the grid's headings, so the first sale, stored or
    // typed, sits in row 2.
    const int f = 2;
    struct Case {
        const char* fecha;
        const char* mensaje;
        int icono;
    };
    // The short date gets the message about the format, which has no icon. The others have ten
    // characters and are refused for what they say: another year, a day that February lacks, or
    // year and day in the wrong places.
    const Case cases[] = {
        {"1/1/2021", "Ingrese una fecha valida, con el siguiente formato 'DD/MM/AAAA'", 0},
        {"15/06/2020", "El Año debe ser igual a 2021", platform::vbExclamation},
        {"30/02/2021", "El dato ingresado no es una Fecha Valida", platform::vbExclamation},
        {"2021/06/15", "El dato ingresado no es una Fecha Valida", platform::vbExclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fecha);
        // Drops the messages of the previous date, so that the count below is of this entry alone.
        svc.clearRecord();
        // Announced before the typing, because the message comes up while the cell is being
        // accepted.
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        celda(d, g, f, kColFechaInmueble, QString::fromLatin1(c.fecha));
        EXPECT_EQ(texto(g, f, kColFechaInmueble), "");
        ASSERT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(svc.messages()[0].icon(), c.icono);
    }
    // Without a date: the gain, and a request for the date.
    svc.expectMessage(platform::vbOK, QStringLiteral("Ingrese una fecha"));
    // The gain needs no date and appears at once. The readjusted columns depend on the factor of
    // the month of sale, so they stay empty until a date is given.
    celda(d, g, f, kColPrecioInmueble, QStringLiteral("100000"));
    EXPECT_EQ(texto(g, f, kColMayorValorInmueble), "100.000");
    EXPECT_EQ(texto(g, f, kColPrecioActInmueble), "");
    celda(d, g, f, kColFechaInmueble, QStringLiteral("15/06/2021"));
    celda(d, g, f, kColCostoInmueble, QStringLiteral("60000"));
    celda(d, g, f, kColMejorasInmueble, QStringLiteral("10000"));
    // 100.000 - 60.000 - 10.000 = 30.000. With the June factor of 1.1 the price, cost,
    // improvements and gain become 110.000, 66.000, 11.000 and 33.000.
    EXPECT_EQ(texto(g, f, kColMayorValorInmueble), "30.000");
    EXPECT_EQ(texto(g, f, kColPrecioActInmueble), "110.000");
    EXPECT_EQ(texto(g, f, kColCostoActInmueble), "66.000");
    EXPECT_EQ(texto(g, f, kColMejorasActInmueble), "11.000");
    EXPECT_EQ(texto(g, f, kColMayorValorActInmueble), "33.000");
    EXPECT_EQ(h.GrPartic(0).Total[3]->Caption().trimmed(), "30.000");
    // Exactly the readjusted price is still accepted; one unit more is refused below, and then the
    // cell goes to 0 and does not return to the 110.000 it held.
    celda(d, g, f, kColPercibidoInmueble, QStringLiteral("110000"));
    EXPECT_EQ(texto(g, f, kColPercibidoInmueble), "110.000");
    svc.expectMessage(platform::vbOK, QString::fromUtf8("Monto Percibido no puede ser mayor a Precio o Valor Enajenación"));
    celda(d, g, f, kColPercibidoInmueble, QStringLiteral("110001"));
    EXPECT_EQ(texto(g, f, kColPercibidoInmueble), "0");
    // A price retyped: its cell and its column's total follow each key; the gain and the readjusted
    // columns are the row's computation, made when the price is accepted.
    g.irACelda(f, kColPrecioInmueble);
    d.focus(*g.GrPartic);
    // The amount in the cell after each key. The first key replaces the old price, so the sequence
    // starts at 2 and not at the old amount with a digit added.
    const double precios[] = {2, 25, 250, 2500, 25000, 250000};
    testsupport::teclaATecla(d, QStringLiteral("250000"), [&](int k) {
        EXPECT_EQ(ValorMonto(texto(g, f, kColPrecioInmueble)), precios[k]);
        EXPECT_EQ(ValorMonto(h.GrPartic(0).Total[0]->Caption()), precios[k]);
        EXPECT_EQ(texto(g, f, kColMayorValorInmueble), "30.000");
        EXPECT_EQ(texto(g, f, kColPrecioActInmueble), "110.000");
        EXPECT_EQ(texto(g, f, kColMayorValorActInmueble), "33.000");
    });
    // Accepting the price computes the row: 250.000 - 60.000 - 10.000 = 180.000, and by 1.1 the
    // price gives 275.000 and the gain 198.000.
    d.pressEnter();
    EXPECT_EQ(texto(g, f, kColMayorValorInmueble), "180.000");
    EXPECT_EQ(texto(g, f, kColPrecioActInmueble), "275.000");
    EXPECT_EQ(texto(g, f, kColMayorValorActInmueble), "198.000");
    EXPECT_EQ(g.GrPartic->Rows(), f + 2) << "a row typed leaves one empty entry row";
    h.close();
}

// Leaving tab 1.1 saves its rows before the compensation; 1.2 -> 1.3 saves nothing; the quota box.
TEST_F(Dbx281Test, TabsOfGroupEleven) {
    venta({11, 100, 60});
    venta({11, 100, 40});
    Dbx281 h;
    h.Show();
    testsupport::FormDriver d(h);
    Grilla& g = h.GrPartic(0);
    // The two stored sales fill rows 2 and 3, so row 4 is the empty entry row.
    celda(d, g, 4, kColFechaInmueble, QStringLiteral("15/06/2021"));
    celda(d, g, 4, kColPrecioInmueble, QStringLiteral("100"));
    celda(d, g, 4, kColCostoInmueble, QStringLiteral("400"));  // readjusted loss -330
    // The typed sale readjusts to 110 less 440, a loss of 330 against gains of 60 + 40, so the
    // compensated gain is 0 and not negative.
    pestana(h.SSTabGrupo[0], 1);
    EXPECT_EQ(ventasGuardadas(11).size(), 3);
    EXPECT_EQ(h.Valor12[0]->Caption(), "0") << "losses above the gains";
    EXPECT_EQ(h.CmbDTMV[1]->ListIndex(), -1) << "tab 1.2's list shows Seleccione";
    EXPECT_EQ(h.CmbDTMV[1]->ListCount(), 3);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx281_12"))));
    // The loss row goes: the offset follows the rows as saved when tab 1.1 is left again.
    pestana(h.SSTabGrupo[0], 0);
    // An X in the mark column has the row dropped at the next save. The row is still stored until
    // tab 1.1 is left.
    g.irACelda(4, g.columnaMarca());
    d.focus(*g.GrPartic);
    d.typeText(QStringLiteral("X"));
    pestana(h.SSTabGrupo[0], 1);
    EXPECT_EQ(ventasGuardadas(11).size(), 2);
    EXPECT_EQ(h.Valor12[0]->Caption(), "100");
    EXPECT_EQ(h.GrPartic(1).Total[4]->Caption(), "100");
    EXPECT_EQ(texto(h.GrPartic(1), 2, 11), "60");
    // The quota, negative and above the cap.
    d.type(*h.Valor9(0), QStringLiteral("-5"));
    d.pressTab();
    EXPECT_EQ(h.Valor9(0)->Text(), "5");
    EXPECT_EQ(detalle("DETL11CINR12", 23), "5");
    EXPECT_EQ(h.Valor12[2]->Caption(), "95");
    svc.expectMessage(platform::vbOK, QStringLiteral("El valor de M.V. afecto percibido no debe superar las 8000 UF, 240.000.000"));
    // Above 8.000 x 30.000 = 240.000.000 the amount is cut to the cap, and the cut amount is what
    // gets stored. It far exceeds the gain of 100, so the remainder is 0.
    d.type(*h.Valor9(0), QStringLiteral("300000000"));
    d.pressTab();
    EXPECT_EQ(h.Valor9(0)->Text(), "240.000.000");
    EXPECT_EQ(num("DETL11CINR12"), 240000000);
    EXPECT_EQ(h.Valor12[2]->Caption(), "0");
    // 1.2 -> 1.3 saves nothing (a row typed on 1.1 meanwhile would be kept off).
    sql(QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TAB, VMMVALOR) VALUES (11, 11, 5)"));
    pestana(h.SSTabGrupo[0], 2);
    // The third row went into the table behind the window's back. Had the change of tab saved the
    // grid, which knows two sales, that row would be gone.
    EXPECT_EQ(ventasGuardadas(11).size(), 3);
    // The prices of the two sales, 100 + 100; the row inserted directly has no price to add.
    EXPECT_EQ(h.Valor13[0]->Caption(), "200");
    EXPECT_EQ(h.Valor13[4]->Caption(), "240.000.000");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx281_13"))));
    h.close();
}

TEST_F(Dbx281Test, DecisionListsStoreAtOnce) {
    det("DETL11MV11", 2);
    Dbx281 h;
    h.Show();
    EXPECT_EQ(h.CmbDTMV[0]->Text(), "Renta Devengada");
    EXPECT_TRUE(h.LblMsg[0]->isVisible()) << "the note shown by the fill itself";
    testsupport::FormDriver d(h);
    // The choice is stored by the selection itself, before the window closes. The note belongs to
    // the accrued decision and goes away with it.
    d.select(*h.CmbDTMV[0], 1);
    EXPECT_EQ(detalle("DETL11MV11", 23), "1");
    EXPECT_FALSE(h.LblMsg[0]->isVisible());
    h.close();
    // A position an additional-tax taxpayer's list lacks shows "Renta Percibida" and is stored as 0.
    gImpuestoAdicional = true;
    // Position 1 is still stored from the first window, but this list has a single entry, so the
    // window falls back to position 0 and stores that as well.
    Dbx281 ia;
    ia.Show();
    EXPECT_EQ(ia.CmbDTMV[0]->ListCount(), 1);
    EXPECT_EQ(ia.CmbDTMV[0]->Text(), "Renta Percibida");
    EXPECT_EQ(detalle("DETL11MV11", 23), "0");
    ia.close();
}

// Main tab 1 is shown disabled, with its message each time; main tab 2; the summary.
TEST_F(Dbx281Test, MainTabsAndSummary) {
    venta({12, 100, 50, 50});
    venta({13, 100, 70});
    det("DETL11MV11", 1);
    det("DETL11MVAP12", 300);
    det("DETL11MVPT12", 200);
    det("ORC_MVEBRSCH", 1200000, 12);
    // Type 6 is needed for line D) of the summary to show the amount set above; a type-1 taxpayer
    // sees 0 there.
    gTipoContribuyente = 6;
    Dbx281 h;
    h.Show();
    const QString aviso = QString::fromUtf8(
        "De acuerdo a lo establecido por la Circular n° 43 del año 2021 este tipo de rentas debe pagar IDPC e "
        "Ventrisa, por ende debe ingresar esta renta en la Linea 53.");
    // Two visits show that the message is not a one-time warning: it must be announced before each
    // click, and going back to main tab 0 in between is what makes the next click a change of tab.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        svc.expectMessage(platform::vbOK, aviso);
        pestana(h.SSTab1, 1);
        EXPECT_FALSE(h.tab1->contenido(1)->isEnabled());
        pestana(h.SSTab1, 0);
    }
    EXPECT_EQ(ventasGuardadas(12).size(), 1) << "the rows of group 12 were saved as loaded";
    svc.expectMessage(platform::vbOK, aviso);
    pestana(h.SSTab1, 1);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx281_21"))));
    pestana(h.SSTab1, 2);
    EXPECT_EQ(texto(h.GrPartic(4), 2, kColPrecioActInmueble), "100");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx281_31"))));
    // Group 12's rows were saved again without their computed columns; computed, the summary shows them.
    h.Calculos12(12);
    pestana(h.SSTab1, 3);
    EXPECT_TRUE(h.Label9->Caption().endsWith("AT2022"));
    EXPECT_EQ(h.Valor[0]->Caption(), "0") << "block A shows 0 under Renta Percibida 10% IUS";
    // Block A shows 0 on screen, yet the received amount of group 11 is still stored under its
    // key.
    EXPECT_EQ(num("DETL11RA1"), 300);
    EXPECT_EQ(h.Valor[5]->Caption(), "25") << "group 12's received part";
    EXPECT_EQ(h.Valor[10]->Caption(), "70");
    EXPECT_EQ(h.Valor[11]->Caption(), "1.200.000") << "line D) for a type-6 taxpayer";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx281_resumen"))));
    h.close();
    ASSERT_EQ(svc.messages().size(), 3u) << "main tab 1 chosen three times";
}

TEST_F(Dbx281Test, SummaryOfAnAdditionalTaxTaxpayer) {
    venta({11, 100, 60});
    det("DETL11MV11", 2);
    // The quota that turns the gain of 60 into the 50 expected in the summary once the group is
    // computed.
    det("DETL11CINR12", 10);
    gTipoContribuyente = 1;
    det("ORC_MVEBRSCH", 1200000, 12);
    {
        // Code 68 marked: accrued income of group 11 is the sum of MVACOM.
        gMarcaCodigo68 = true;
        Dbx281 h;
        h.Show();
        // Run by hand after the window is open, because the sale was inserted without its computed
        // columns and the summary adds up MVACOM as stored.
        ASSERT_TRUE(inmuebles::Calculos12(gConexionF22, 11, 2));
        pestana(h.SSTab1, 3);
        EXPECT_TRUE(h.Valor9(3)->isEnabled());
        EXPECT_EQ(num("DETL11RA5"), 50) << "the sum of MVACOM";
        EXPECT_EQ(h.Valor[4]->Caption(), "50");
        EXPECT_EQ(h.Valor[11]->Caption(), "0") << "line D) for a type-1 taxpayer";
        h.close();
    }
    // Turned off before the second window, so that what it shows follows from the additional tax
    // alone.
    gMarcaCodigo68 = false;
    gImpuestoAdicional = true;
    Dbx281 h;
    h.Show();
    pestana(h.SSTab1, 3);
    EXPECT_FALSE(h.Valor9(3)->isEnabled());
    EXPECT_FALSE(h.Valor9(8)->isEnabled());
    h.close();
}

// Saves of a group: an empty group, every row marked, an empty unmarked row, "Grabar" of group 13.
TEST_F(Dbx281Test, GroupSaves) {
    {
        Dbx281 h;
        h.Show();
        // The grid always keeps an empty entry row; saving with nothing typed must not store it.
        testsupport::clic(h.CmdGrabar[0]);
        EXPECT_TRUE(ventasGuardadas(11).isEmpty());
        h.close();
    }
    venta({11, 100, 60});
    venta({12, 100, 40});
    {
        Dbx281 h;
        h.Show();
        testsupport::FormDriver d(h);
        Grilla& g = h.GrPartic(0);
        // Messages are not what this part checks, so whichever come up are answered OK and none
        // has to be announced.
        svc.answerAllMessages(platform::vbOK);
        // A typed 0 makes this a row of its own: it is stored without a date as "|0|0", unlike the
        // untouched entry row.
        celda(d, g, 3, kColPrecioInmueble, QStringLiteral("0"));  // a row of nothing but 0
        testsupport::clic(h.CmdGrabar[0]);
        EXPECT_EQ(ventasGuardadas(11), (QStringList{"15/06/2021|0|60", "|0|0"}));
        // Main tab 0 -> 2 and "Grabar" of group 13 leaves group 12's rows.
        pestana(h.SSTab1, 2);
        // Button 3 saves group 13, which has no sales here. The sale of group 12 must still be
        // there afterwards: a save replaces the rows of its own group and no other.
        testsupport::clic(h.CmdGrabar[3]);
        EXPECT_EQ(ventasGuardadas(12).size(), 1);
        pestana(h.SSTab1, 0);
        // Both saved rows are marked, so the save leaves the group with none, not with its old
        // rows.
        for (int r = 2; r <= 3; ++r) {
            g.irACelda(r, g.columnaMarca());
            d.focus(*g.GrPartic);
            d.typeText(QStringLiteral("X"));
        }
        testsupport::clic(h.CmdGrabar[0]);
        EXPECT_TRUE(ventasGuardadas(11).isEmpty());
        h.close();
    }
}

// The closing button keeps the rows just typed and stores ENAJBRCHILE from the last quota.
TEST_F(Dbx281Test, ClosingComputesAndStores) {
    venta({11, 1000, 600, 1000});
    Dbx281 h;
    h.Show();
    testsupport::FormDriver d(h);
    Grilla& g = h.GrPartic(0);
    celda(d, g, 3, kColFechaInmueble, QStringLiteral("15/06/2021"));
    celda(d, g, 3, kColPrecioInmueble, QStringLiteral("1000"));
    g.irACelda(3, kColCostoInmueble);
    d.focus(*g.GrPartic);
    // Left in the cell without Enter, so the closing button has to accept it first. Without this
    // cost the sale would add a gain of 1.100 and the total would be 1.700.
    d.typeText(QStringLiteral("600"));  // pending
    h.pulsar(QStringLiteral("Cancel"));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(ventasGuardadas(11).size(), 2);
    // The stored gain of 600 plus the typed sale's (1.000 - 600) x 1.1 = 440.
    EXPECT_EQ(num("DETL11MVC12"), 1040);
    // The first sale wholly received (600 of the 1.040), the typed one not at all.
    EXPECT_EQ(num("DETL11MVAP12"), 600);
    EXPECT_EQ(num("ENAJBRCHILE"), 600);
    // The readjusted prices of both sales, 1.000 + 1.100.
    EXPECT_EQ(codigo(1055), 2100);
}

// "Resumen" computes from the rows as last saved; the close box stores nothing more.
TEST_F(Dbx281Test, SummaryAndCloseBoxSaveNothing) {
    // A marker: closing with the button would compute the total again and replace it, so finding 5
    // at the end shows that no final store took place.
    det("ENAJBRCHILE", 5);
    Dbx281 h;
    h.Show();
    testsupport::FormDriver d(h);
    Grilla& g = h.GrPartic(0);
    celda(d, g, 2, kColFechaInmueble, QStringLiteral("15/06/2021"));
    celda(d, g, 2, kColPrecioInmueble, QStringLiteral("1000"));
    pestana(h.SSTab1, 3);
    EXPECT_TRUE(ventasGuardadas(11).isEmpty());
    // Closes the window as its close box does, unlike the "Cancel" button of the other tests,
    // which saves the rows and stores the totals.
    h.close();
    EXPECT_TRUE(ventasGuardadas(11).isEmpty());
    EXPECT_EQ(num("ENAJBRCHILE"), 5);
}

TEST_F(Dbx281Test, QuotaChangeReachesTheLineTotal) {
    venta({11, 1000, 600, 1000});
    Dbx281 h;
    h.Show();
    testsupport::FormDriver d(h);
    pestana(h.SSTabGrupo[0], 1);
    // The box is not left before the closing button is pressed, so the new quota has to be taken
    // in by the closing itself: 600 - 100 = 500 reaches both the group's key and the line's total.
    d.type(*h.Valor9(0), QStringLiteral("100"));
    h.pulsar(QStringLiteral("Cancel"));
    EXPECT_EQ(num("DETL11MVAI12"), 500);
    EXPECT_EQ(num("ENAJBRCHILE"), 500);
    EXPECT_EQ(codigo(1060), 100);
}

// The gain less the quota follows each key of the quota; what the group computes over its stored rows
// waits for the leave, which stores the quota; an emptied quota shows the stored one again.
TEST_F(Dbx281Test, TheGainLessTheQuotaFollowsEachKey) {
    venta({11, 1000, 600, 1000});
    Dbx281 h;
    h.Show();
    testsupport::FormDriver d(h);
    pestana(h.SSTabGrupo[0], 1);
    const double ganancia = montoDe(*h.Valor12[0]);
    // The gain must exceed the largest quota typed below, otherwise the differences compared after
    // each key would not be positive.
    ASSERT_GT(ganancia, 100);
    const QString ajustada = h.Valor12[2]->Caption();
    d.focus(*h.Valor9(0));
    // With the old quota selected the first key replaces it, which gives 1, 10 and 100 as the
    // amounts after each key.
    h.Valor9(0)->selectAll();
    const double cuotas[] = {1, 10, 100};
    testsupport::teclaATecla(d, QStringLiteral("100"), [&](int k) {
        EXPECT_EQ(montoDe(*h.Valor12[1]), ganancia - cuotas[k]);
        EXPECT_EQ(h.Valor12[2]->Caption(), ajustada) << "the group's computation waits for the leave";
    });
    EXPECT_TRUE(svc.messageTexts().isEmpty());
    // Checked before the box is left: leaving it is what stores the quota and runs the group's
    // computation.
    EXPECT_EQ(num("DETL11CINR12"), 0) << "nothing stored while typing";
    d.pressTab();
    EXPECT_EQ(num("DETL11CINR12"), 100);
    EXPECT_EQ(montoDe(*h.Valor12[1]), ganancia - 100);
    // Emptied, the quota stores nothing: it shows the stored one again and the gain less it counts it.
    d.focus(*h.Valor9(0));
    h.Valor9(0)->setText(QString());
    d.pressTab();
    EXPECT_EQ(num("DETL11CINR12"), 100);
    EXPECT_EQ(h.Valor9(0)->Text(), QStringLiteral("100"));
    EXPECT_EQ(montoDe(*h.Valor12[1]), ganancia - 100);
    h.close();
}

// Every sub-tab filled and drawn, those of main tab 1 too (reached by code: the user only sees them).
TEST_F(Dbx281Test, EverySubTabDrawn) {
    // Each group gets a gain of 600 and a loss of 200, so the drawn tabs show rows with and
    // without a share of the net 400.
    for (int tab = 11; tab <= 13; ++tab) {
        venta({tab, 1000, 600, 500});
        venta({tab, 800, -200});
    }
    Dbx281 h;
    h.Show();
    struct Case {
        int principal, sub;
        // The function that fills the sub-tab. It is called by hand because the tabs are chosen by
        // code here and not through clicks on the tab bar.
        void (Dbx281::*llenar)();
        const char* png;
    };
    const Case cases[] = {
        {1, 1, &Dbx281::LlenaTab32, "Dbx281_22"},
        {1, 2, &Dbx281::LlenaTab33, "Dbx281_23"},
        {2, 1, &Dbx281::LlenaTab42, "Dbx281_32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        h.tab1->seleccionar(c.principal);
        h.tabGrupo[size_t(c.principal)]->seleccionar(c.sub);
        (h.*c.llenar)();
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QString::fromLatin1(c.png))));
    }
    // The prices of group 12, 1.000 + 800; the sale at a loss counts with its price too.
    EXPECT_EQ(h.Valor23[0]->Caption(), "1.800");
    EXPECT_EQ(h.GrPartic(5).Total[4]->Caption().trimmed(), "100") << "group 13's real total of the shares";
    // The one gain takes the whole share, so the net of the group, 600 - 200, falls on its row.
    EXPECT_EQ(texto(h.GrPartic(3), 2, 12), "400");
    h.close();
}

// Opened from line 10 as the user does: two sales, closed; after a pass Box 2 shows the same codes.
TEST_F(Dbx281Test, FromLineTenToBoxTwo) {
    worksheets::registrarHojasCapitales();
    worksheets::registrarHojasEnajenaciones();
    gLineaActual = 10;
    gCodigoActual = 1032;
    Dbx280 linea10;
    linea10.Show();
    testsupport::FormDriver d(linea10);
    svc.expectModal<Dbx281>([this](Dbx281& h) {
        testsupport::FormDriver dh(h);
        Grilla& g = h.GrPartic(0);
        for (int r = 2; r <= 3; ++r) {
            celda(dh, g, r, kColFechaInmueble, QStringLiteral("15/06/2021"));
            celda(dh, g, r, kColPrecioInmueble, r == 2 ? QStringLiteral("1000") : QStringLiteral("500"));
            celda(dh, g, r, kColCostoInmueble, QStringLiteral("400"));
            // The full readjusted prices, 1.000 x 1.1 and 500 x 1.1, the highest amounts the check
            // accepts; this is what makes both gains wholly received.
            celda(dh, g, r, kColPercibidoInmueble, r == 2 ? QStringLiteral("1100") : QStringLiteral("550"));
        }
        h.pulsar(QStringLiteral("Cancel"));
    });
    d.doubleClick(*linea10.Text1[0]);
    EXPECT_EQ(ventasGuardadas(11).size(), 2);
    // Gains 660 and 110, wholly received.
    EXPECT_EQ(num("DETL11MVC12"), 770);
    EXPECT_EQ(num("ENAJBRCHILE"), 770);
    EXPECT_EQ(linea10.Text1[0]->Text(), "770");
    // The two readjusted prices, 1.100 + 550.
    EXPECT_EQ(codigo(1055), 1650);
    EXPECT_EQ(codigo(1099), 770);
    EXPECT_EQ(codigo(1063), 770);
    linea10.close();
    // Computes the stored details again with no window open. The total must come out the same,
    // otherwise Box 2 would differ from what the worksheet showed.
    CalculaDetalleGananciaCapital();
    EXPECT_EQ(num("ENAJBRCHILE"), 770);
    Form22_8_2018 p;
    p.Load();
    EXPECT_EQ(p.linea(0).Text(), "1.650");
    EXPECT_EQ(p.linea(7).Text(), "770");
    EXPECT_EQ(p.linea(9).Text(), "770");
}

// The quota of group 11 is capped at 8,000 December UF: on a fresh root 8,000 x 30,991.74 =
// 247,933,920. Without that UF no cap is known: the amount stays as typed and the window says why.
TEST_F(Dbx281Test, TheQuotaCapIsInTheSeededUf) {
    // Replaces the round UF of the fixture with the seeded parameters, so the cap is computed from
    // the amount an installation starts with.
    f22.loadFreshParameters();
    {
        Dbx281 h;
        h.Show();
        testsupport::FormDriver d(h);
        svc.expectMessage(
            platform::vbOK,
            QStringLiteral("El valor de M.V. afecto percibido no debe superar las 8000 UF, 247.933.920"));
        d.type(*h.Valor9(0), QStringLiteral("300000000"));
        d.pressTab();
        EXPECT_EQ(h.Valor9(0)->Text(), "247.933.920");
        h.close();
    }
    // A UF of 0 counts as missing. Multiplied as it is, it would give a cap of 0 and cut any quota
    // to nothing.
    store::ufMensual(12) = 0;
    Dbx281 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Falta el valor de la UF de diciembre de 2021 en los parámetros."));
    d.type(*h.Valor9(0), QStringLiteral("300000000"));
    d.pressTab();
    EXPECT_EQ(h.Valor9(0)->Text(), "300.000.000");
    // The amount is stored as typed, above the cap of the first window, since the message informs
    // and does not block the entry.
    EXPECT_EQ(num("DETL11CINR12"), 300000000);
    h.close();
}

}  // namespace dbx281_test
