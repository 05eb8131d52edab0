// The IDPC credit grid without widgets: loading, the row computations, the totals, saving and the
// agreement with the recalculation's imputation.
#include "BoxesFixture.h"
#include "boxes/GrillaCreditosIDPC.h"
#include "common/Gl32.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/TablasRecuadros.h"

namespace boxes_test {

using boxes::GrillaCreditosIDPC;
using boxes::VarianteGrillaIDPC;

namespace {

struct Variante {
    const char* name;
    const VarianteGrillaIDPC* v;
    int regimen;
    // A taxable income whose IDPC at the variant's rate is 100, one whose IDPC is 200, and the foreign
    // part of the latter that leaves a Chilean IDPC of 100.
    double base100;
    double base200;
    const char* extranjera;
};
const Variante kVariantes[] = {
    {"art. 14 A", &boxes::kGrilla14A, 1, 370, 741, "371"},
    {"Pro Pyme", &boxes::kGrillaProPyme, 2, 1000, 2000, "1.000"},
};

// What a user does: type into a box and leave it.
void teclear(GrillaCreditosIDPC& g, int caja, const QString& texto) {
    g.setText(caja, texto);
    g.Calc(caja);
}

}  // namespace

class GrillaIDPC : public BoxesTest {
protected:
    void usar(const Variante& v) {
        limpiar();
        donaciones();
        gTipoRegimen = v.regimen;
    }
};

TEST_F(GrillaIDPC, LoadingAnEmptyStoreShowsZeros) {
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.name);
        usar(v);
        GrillaCreditosIDPC g(*v.v);
        g.TVDbx268();
        EXPECT_TRUE(g.cargada());
        for (int i = 0; i < GrillaCreditosIDPC::kCajas; ++i)
            if (GrillaCreditosIDPC::existe(i)) {
                EXPECT_EQ(g.Text(i), "0") << i;
            }
        // Only box 7's credit codes: credit 9 shows at once, used 0 while there is no IDPC.
        poner(Codigos{{1013, 30}, {1357, 10}, {1364, 5}});
        g.TVDbx268();
        EXPECT_EQ(g.Text(48), "45");
        EXPECT_EQ(g.Text(68), "0");
        EXPECT_EQ(g.Text(56), "45");
    }
}

// A donation credit (row 2: the cultural donations, 986) is used up to half its donation, as the pass
// uses it: none without the donation.
TEST_F(GrillaIDPC, ADonationCreditIsUsedUpToHalfItsDonation) {
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.name);
        usar(v);
        poner(Codigos{{v.v->codigoBase, v.base100}});
        for (const auto& [donacion, usado] : {std::pair{0.0, "0"}, std::pair{100.0, "50"}, std::pair{1000.0, "70"}}) {
            SCOPED_TRACE(donacion);
            poner(Codigos{{986, donacion}});
            GrillaCreditosIDPC g(*v.v);
            g.TVDbx268();
            teclear(g, 41, "70");
            EXPECT_EQ(g.Text(61), usado);
        }
    }
}

TEST_F(GrillaIDPC, RowsAreComputedWhenLeft) {
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.name);
        usar(v);
        poner(Codigos{{v.v->codigoBase, v.base100}});
        GrillaCreditosIDPC g(*v.v);
        g.TVDbx268();
        EXPECT_EQ(g.Text(37), "100");
        EXPECT_EQ(g.Text(38), "100");
        teclear(g, 40, "30");
        teclear(g, 41, "70");
        teclear(g, 42, "50");
        EXPECT_EQ(g.Text(60), "30");
        EXPECT_EQ(g.Text(61), "70");
        EXPECT_EQ(g.Text(62), "0");
        EXPECT_EQ(g.Text(56), "150");
        EXPECT_EQ(g.Text(76), "100");
        // Only the changed row is recomputed.
        teclear(g, 40, "60");
        EXPECT_EQ(g.Text(60), "60");
        EXPECT_EQ(g.Text(61), "70");
        EXPECT_EQ(g.Text(62), "0");
        EXPECT_EQ(g.Text(76), "130");
        // Rows 0 to 9 carry nothing between years.
        EXPECT_EQ(g.Text(80), "0");
        EXPECT_EQ(g.Text(20), "0");
    }
}

TEST_F(GrillaIDPC, RemainderReadjustedInBothForms) {
    store::factorActualizacion(-1) = 1.05;
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.name);
        usar(v);
        poner(Codigos{{v.v->codigoBase, v.base100}});
        GrillaCreditosIDPC g(*v.v);
        g.TVDbx268();
        teclear(g, 11, "1000");
        EXPECT_EQ(g.Text(31), "1.050");
        EXPECT_EQ(g.Text(71), "100");
        EXPECT_EQ(g.Text(91), "950");
        EXPECT_EQ(g.Text(36), "1.050");
        // A remainder of 0 shows a readjusted 0.
        teclear(g, 11, "0");
        EXPECT_EQ(g.Text(31), "0");
    }
}

TEST_F(GrillaIDPC, Credit15AgainstTheWholeIdpcFromEitherBox) {
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.name);
        usar(v);
        // The whole IDPC 200, the Chilean part 100.
        poner(Codigos{{v.v->codigoBase, v.base200}});
        GrillaCreditosIDPC g(*v.v);
        g.TVDbx268();
        teclear(g, 19, v.extranjera);
        EXPECT_EQ(g.Text(37), "200");
        EXPECT_EQ(g.Text(38), "100");
        teclear(g, 40, "120");
        EXPECT_EQ(g.Text(60), "100");
        teclear(g, 41, "20");
        EXPECT_EQ(g.Text(61), "0");
        g.setText(60, "100");
        g.setText(61, "20");  // used parts of rows 0 to 13 summing 120
        teclear(g, 54, "500");
        EXPECT_EQ(g.Text(74), "80");
        EXPECT_EQ(g.Text(94), "420");
        g.setText(74, "0");
        teclear(g, 14, "0");
        EXPECT_EQ(g.Text(74), "80");
        // In the grid credit 15 reduces what credit 16 may use.
        teclear(g, 55, "50");
        EXPECT_EQ(g.Text(75), "0");
    }
}

TEST_F(GrillaIDPC, BoxEntries) {
    const Variante& v = kVariantes[0];
    usar(v);
    poner(Codigos{{1690, 1000}});
    GrillaCreditosIDPC g(*v.v);
    g.TVDbx268();
    // A value typed into box 48 gives way to the credit 9 of box 7's codes.
    teclear(g, 48, "999");
    EXPECT_EQ(g.Text(48), "0");
    // A white box cleared shows 0 and its row is recomputed.
    teclear(g, 41, "50");
    EXPECT_EQ(g.Text(61), "50");
    teclear(g, 41, "");
    EXPECT_EQ(g.Text(41), "0");
    EXPECT_EQ(g.Text(61), "0");
    // Box 19 cleared stays empty, counts 0 and is stored as 0.
    poner(Detalles{{"BaseImpFuenteExtrajera", 55}});
    g.setText(19, "");
    g.CalcCreditosIDPC();
    EXPECT_EQ(g.Text(19), "");
    EXPECT_EQ(g.Text(18), "1.000");
    EXPECT_EQ(detalleTexto("BaseImpFuenteExtrajera"), "0");
    // A foreign base above the positive base.
    g.setText(19, "5.000");
    g.CalcCreditosIDPC();
    EXPECT_EQ(g.Text(18), "0");
    EXPECT_EQ(g.Text(38), "0");
    EXPECT_EQ(g.Text(39), g.Text(37));
    EXPECT_EQ(g.Text(37), "270");
    // Only the typed base is stored; the positive base and the IDPC are the pass's.
    esperar(
        Detalles{{"BaseImpPos", 0}, {"BaseImpFuenteExtrajera", 5000}, {"IDPC10Porc", 0}, {"IDPCFExt", 0}});
}

TEST_F(GrillaIDPC, PastedTextCountsZeroAndIsNotStored) {
    const Variante& v = kVariantes[1];
    usar(v);
    poner(Codigos{{1440, 1000}});
    poner(Detalles{{"CIDPCCredGen2", 70}, {"BaseImpFuenteExtrajera", 40}});
    GrillaCreditosIDPC g(*v.v);
    g.TVDbx268();
    EXPECT_EQ(g.Text(61), "70");
    teclear(g, 41, "setenta");
    EXPECT_EQ(g.Text(41), "setenta");
    EXPECT_EQ(g.Text(61), "0");
    g.setText(19, "x");
    g.CalcCreditosIDPC();
    EXPECT_EQ(g.Text(19), "x");
    EXPECT_EQ(g.Text(18), "1.000");
    ASSERT_TRUE(g.GrDbx268());
    EXPECT_EQ(detalle("CIDPCCredGen2"), 70);
    EXPECT_EQ(detalle("BaseImpFuenteExtrajera"), 40);
    EXPECT_EQ(detalle("CIDPCCredUtl2"), 0);
    EXPECT_TRUE(f22.services.messages().empty());
}

TEST_F(GrillaIDPC, SaveAndLoadRoundTrip) {
    store::factorActualizacion(-1) = 1.02;
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.name);
        usar(v);
        poner(Codigos{{v.v->codigoBase, 50000}, {898, 700}, {829, 50}, {841, 9999}, {1013, 12}});
        QStringList textos;
        {
            GrillaCreditosIDPC g(*v.v);
            g.TVDbx268();
            teclear(g, 19, "2.000");
            teclear(g, 40, "300");
            teclear(g, 45, "100");
            teclear(g, 12, "400");
            teclear(g, 52, "250");
            teclear(g, 14, "90");
            teclear(g, 54, "10");
            ASSERT_TRUE(g.GrDbx268());
            for (int i = 0; i < GrillaCreditosIDPC::kCajas; ++i) textos << g.Text(i);
        }
        // A save stores what was typed: the remainders, the year's credits and the foreign base. Credit 9
        // (from box 7's codes), the used parts, the totals and the IDPC lines are the pass's.
        esperar(Detalles{{"RemAnoAnt13", 400},
                         {"RemAnoAnt15", 90},
                         {"RemAnoAnt11", 0},
                         {"CIDPCCredGen1", 300},
                         {"CIDPCCredGen6", 100},
                         {"CIDPCCredGen9", 0},
                         {"CIDPCCredGen13", 250},
                         {"CIDPCCredUtl1", 0},
                         {"CIDPCCredUtl9", 0},
                         {"BaseImpFuenteExtrajera", 2000}});
        // The next load shows what the save stored, and computes the rest again as this one did.
        GrillaCreditosIDPC otra(*v.v);
        otra.TVDbx268();
        for (int i = 0; i < GrillaCreditosIDPC::kCajas; ++i) EXPECT_EQ(otra.Text(i), textos[i]) << i;
        for (const int linea : v.v->lineas) EXPECT_EQ(almacenado(linea).value_or(0), 0) << linea;
    }
    EXPECT_EQ(almacenado(1640), std::nullopt);
}

TEST_F(GrillaIDPC, NeverSavedBeforeItWasLoaded) {
    poner(Detalles{{"CIDPCCredGen1", 500}, {"RemAnoAnt12", 30}});
    GrillaCreditosIDPC g(boxes::kGrilla14A);
    g.setText(40, "1");
    EXPECT_FALSE(g.GrDbx268());
    EXPECT_EQ(detalle("CIDPCCredGen1"), 500);
    EXPECT_EQ(detalle("RemAnoAnt12"), 30);
    EXPECT_EQ(almacenado(1109), std::nullopt);

    // Loaded, then unloaded with the form: the next showing saves nothing before its load.
    g.TVDbx268();
    ASSERT_TRUE(g.cargada());
    g.olvidarCarga();
    g.setText(40, "2");
    EXPECT_FALSE(g.GrDbx268());
    EXPECT_EQ(detalle("CIDPCCredGen1"), 500);
}

// A load whose reads failed is no load: saving it would store zeros over the stored credits.
TEST_F(GrillaIDPC, LoadThatFailedToReadIsNotSaved) {
    poner(Detalles{{"CIDPCCredGen1", 500}});
    ASSERT_GE(gConexionF22.execute(QStringLiteral("alter table DetalleCod rename to DetalleCodAparte")), 0);
    f22.services.answerAllMessages(platform::vbOK);
    GrillaCreditosIDPC g(boxes::kGrilla14A);
    g.TVDbx268();
    EXPECT_FALSE(g.cargada());
    EXPECT_EQ(g.Text(40), "0");
    EXPECT_FALSE(f22.services.messages().empty());
    ASSERT_GE(gConexionF22.execute(QStringLiteral("alter table DetalleCodAparte rename to DetalleCod")), 0);
    EXPECT_FALSE(g.GrDbx268());
    EXPECT_EQ(detalle("CIDPCCredGen1"), 500);
}

TEST_F(GrillaIDPC, FailedSaveKeepsEveryStoredDetail) {
    poner(Codigos{{1690, 10000}});
    poner(Detalles{{"CIDPCCredGen1", 500}, {"CIDPCCredGen5", 20}, {"RemAnoAnt16", 30}});
    GrillaCreditosIDPC g(boxes::kGrilla14A);
    g.TVDbx268();
    teclear(g, 40, "800");
    teclear(g, 44, "90");
    teclear(g, 15, "70");
    teclear(g, 19, "100");
    const QStringList antes = estado();
    ASSERT_GE(gConexionF22.execute(QStringLiteral(
                  "CREATE TRIGGER fallaGen5 BEFORE UPDATE ON DetalleCod WHEN NEW.NOMBRE = 'CIDPCCredGen5' "
                  "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")),
              0);
    f22.services.expectMessage(platform::vbOK, QStringLiteral("disco lleno"));
    EXPECT_FALSE(g.GrDbx268());
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(g.Text(40), "800");
    EXPECT_EQ(g.Text(44), "90");
    EXPECT_FALSE(gConexionF22.inTransaction());
}

// The recalculation's imputation and the grid computed row by row give the same used parts, except
// where they are known to differ (credit 15 reduces credit 16 only in the grid; the grid readjusts
// the remainders in every regime).
TEST_F(GrillaIDPC, AgreesWithTheRecalculation) {
    struct Case {
        const char* name;
        double base;
        double extranjera;
        Detalles detalles;
        Codigos credito9;
    };
    const Case cases[] = {
        {"credits within the IDPC", 10000, 0, {{"CIDPCCredGen1", 500}, {"CIDPCCredGen7", 300}}, {}},
        {"the IDPC runs out in the first pass",
         10000,
         1000,
         {{"CIDPCCredGen2", 2000}, {"CIDPCCredGen3", 900}, {"RemAnoAnt11", 50}, {"CIDPCCredGen14", 60}},
         {}},
        {"remainders and credits of the second pass",
         40000,
         0,
         {{"CIDPCCredGen1", 100}, {"RemAnoAnt12", 1000}, {"CIDPCCredGen12", 200}, {"RemAnoAnt16", 3000}},
         {}},
        {"credit 9 from box 7", 10000, 0, {{"CIDPCCredGen1", 500}, {"CIDPCCredGen10", 5000}}, {{1013, 400}}},
        {"credit 15 alone", 20000, 5000, {{"CIDPCCredGen15", 3000}, {"CIDPCCredGen1", 1000}}, {}},
    };
    store::factorActualizacion(-1) = 1.04;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        limpiar();
        gTipoRegimen = 1;
        donaciones();
        poner(Codigos{{1657, c.base}});
        poner(c.credito9);
        poner(c.detalles);
        poner(Detalles{{"BaseImpFuenteExtrajera", c.extranjera}});
        CalcRecuadros14A();
        double pasada[16];
        for (int n = 1; n <= 16; ++n)
            pasada[n - 1] = ValorMonto(TraerDetalle(QString::fromUtf16(boxes::creditoIDPC(n).utilizado), 8));

        for (int n = 1; n <= 16; ++n)
            ASSERT_TRUE(GuardarDetalle(QString::fromUtf16(boxes::creditoIDPC(n).utilizado), 8, "0", 1));
        GrillaCreditosIDPC g(boxes::kGrilla14A);
        g.TVDbx268();
        for (int r = 0; r < 16; ++r) g.Calc(40 + r);
        for (int n = 1; n <= 16; ++n) EXPECT_EQ(g.numero(59 + n), pasada[n - 1]) << "credit " << n;
    }
}

}  // namespace boxes_test
