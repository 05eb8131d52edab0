// The property-tax instalments of the year for one property: stored ones shown and locked, reminders
// when none is stored, the number setting the month, and what Aceptar hands back.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
#include "engine/FuncionesF22.h"
#include "worksheets/real_estate/Dbx120.h"

namespace obligatory_instalments_test {

using namespace real_estate_test;
using namespace worksheets;

// Fixture for Dbx120: cuota stores rows in EDA07 and abrir opens the worksheet on the same key
// (30, PROP, 001), so the two must change together or the stored rows would not be found.
class Obligadas : public BienesRaices {
protected:
    // An instalment of the property IDU '30', kind 'PROP', item '001'.
    void cuota(const char* correlat, int anioCuota, int num, int anioPago, int mes, double monto,
               const char* pagada = "S") const {
        sql(QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, PAGADA, CORRELAT, ANOCUOTA, NUMCUOTA, "
                           "ANOPAGO, MESPAGO, MONTO) VALUES ('30', 'PROP', '001', ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(pagada), QString::fromLatin1(correlat), anioCuota, num, anioPago, mes, monto});
    }
    // The properties are given before Show, because they name the property whose instalments are
    // listed. The spaces around Casa are deliberate: the first test expects the label to read
    // "Casa " with a single trailing space.
    void abrir(Dbx120& h) const {
        h.setPropiedades({{QStringLiteral("gIduContribuciones"), QStringLiteral("30")},
                          {QStringLiteral("gTipoPropContribuciones"), QStringLiteral("PROP")},
                          {QStringLiteral("gItemContribuciones"), QStringLiteral("001")},
                          {QStringLiteral("gRolContribuciones"), QStringLiteral("  Casa  ")}});
        h.Show();
    }
    // Joins columns 0 to 4 with bars, each trimmed, so an empty cell leaves two bars together:
    // "No|4|1||" is an unpaid row, month 4, number 1, with columns 3 and 4 empty.
    static QString fila(const Dbx120& h, int f) {
        QStringList t;
        for (int c = 0; c <= 4; ++c) t << h.GrPartic->TextMatrix(f, c).trimmed();
        return t.join(u'|');
    }
};

TEST_F(Obligadas, WithoutRowsTheYearsFourInstalmentsAreMarkedReminders) {
    Dbx120 h;
    abrir(h);
    // Six rows are the heading, the four instalments and one blank row for typing.
    ASSERT_EQ(h.GrPartic->Rows(), 6);
    const char* const esperadas[] = {"No|4|1||", "No|6|2||", "No|9|3||", "No|11|4||"};
    for (int f = 1; f <= 4; ++f) {
        EXPECT_EQ(fila(h, f), esperadas[f - 1]);
        EXPECT_TRUE(h.filaMarcada(f));
    }
    EXPECT_EQ(h.TotAct()->Caption(), "0 ");
    EXPECT_EQ(h.etiqueta("BName")->Caption(), "Casa ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx120"))));
    clic(h.boton(QStringLiteral("Ok")));
    // Aceptar succeeds with every row still marked: marked reminders need no amount and add
    // nothing, hence accepted with a total of 0.
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.gMontoContribuciones, 0);
}

TEST_F(Obligadas, OtherYearsOnlyLeaveTheGridEmpty) {
    // The quota year is 2020 although it was paid in 2021. A stored row is enough to stop the
    // reminders, yet this one is not listed, which leaves the heading and one blank row.
    cuota("001", 2020, 1, 2021, 4, 1000);
    Dbx120 h;
    abrir(h);
    EXPECT_EQ(h.GrPartic->Rows(), 2);
}

TEST_F(Obligadas, PaidRowsAreLockedAndMakeTheResult) {
    cuota("001", 2021, 1, 2021, 4, 1000);
    Dbx120 h;
    abrir(h);
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 0), "Si");
    const double pagada = ValorMonto(h.GrPartic->TextMatrix(1, 4));
    // The index is the payment month less one: April, month 4, gives 3.
    EXPECT_EQ(pagada, ActualizarValor(1000, 3)) << "readjusted by its payment month";
    const int beeps = svc.beeps();
    testsupport::doubleClickCell(d, *h.GrPartic, 1, h.columnaMarca());
    EXPECT_FALSE(h.filaMarcada(1)) << "a paid row is never marked";
    EXPECT_GT(svc.beeps(), beeps);

    // A reminder typed here: its number sets its month; it counts in the total shown only.
    escribir(d, h, 2, 2, QStringLiteral("3"));
    EXPECT_EQ(h.GrPartic->TextMatrix(2, 0), "No");
    EXPECT_EQ(h.GrPartic->TextMatrix(2, 1), "9");
    escribir(d, h, 2, 3, QStringLiteral("500"));
    // An unpaid row is not readjusted, so 500 typed in column 3 appears as 500 in column 4.
    EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(2, 4)), 500);
    EXPECT_EQ(ValorMonto(h.TotAct()->Caption()), pagada + 500);

    svc.expectMessage(platform::vbOK, QStringLiteral("Número de cuota inválido."));
    // Numbers run from 1 to 4. The refused 5 leaves row 3 begun but without a number, which is
    // what stops the first Aceptar below.
    escribir(d, h, 3, 2, QStringLiteral("5"));
    EXPECT_EQ(h.GrPartic->TextMatrix(3, 2), "");

    // A row typed here must be whole; marked, it is left out.
    svc.expectMessage(platform::vbOK, QStringLiteral("Falta especificar 'Núm.' en la línea 3"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    testsupport::doubleClickCell(d, *h.GrPartic, 3, h.columnaMarca());
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_TRUE(r.aceptado);
    // Row 2's 500 was part of the total on screen but is absent here.
    EXPECT_EQ(r.gMontoContribuciones, pagada) << "a reminder never counts in the result";
    EXPECT_EQ(r.gCuotasContribuciones, CuentaCuotasContribuciones("30", "PROP", "001"));
}

}  // namespace obligatory_instalments_test
