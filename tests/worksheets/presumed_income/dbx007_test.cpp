// The transport vehicles: each kind's presumed income, the year check, the rows kept per opener's key,
// and what line 4 takes back, after Aceptar or a cancel.
#include "worksheets/presumed_income/Dbx007.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RentaPresuntaFixture.h"
#include "worksheets/presumed_income/Dbx005.h"

namespace dbx007_test {

using namespace renta_presunta_test;
using namespace worksheets;

// Adds to the shared fixture the two ways a test gets to its starting point: opening the worksheet
// under a given key, and writing rows straight into EDA05 so that the form finds them already
// stored.
class Vehiculos : public RentaPresunta {
protected:
    static void abrir(Dbx007& h, const char* idu = "04", int origen = 1) {
        h.setPropiedades({{QStringLiteral("gIduVehiculos"), QString::fromLatin1(idu)},
                          {QStringLiteral("gOrigenVehiculos"), origen}});
        h.Show();
    }
    // Only key, kind, brand and appraisal vary. With the same item number on every row, NUMITEM
    // cannot tell two rows of one kind apart, so checks on order have to rely on rowid.
    void vehiculo(const char* idu, const char* tipo, const char* marca, double tasacion) const {
        sql(QStringLiteral(
                "INSERT INTO EDA05 (IDU, TIPOVEHI, NUMITEM, MARCA, ANIO, INSCRIP, DESCRIP, TASACION) "
                "VALUES (?, ?, '001', ?, '2015', 'AB1234', 'Bus', ?)"),
            {QString::fromLatin1(idu), QString::fromLatin1(tipo), QString::fromLatin1(marca), tasacion});
    }
};

// Follows one vehicle of each kind through its figures. For the first kind, 10.000.000 less 30 %
// leaves 7.000.000; 10 % of that is the income, 700.000, and 25 % of the income is the credit,
// 175.000.
TEST_F(Vehiculos, EachKindsPresumedIncomeAndTheCreditHandedBack) {
    Dbx007 h;
    abrir(h);
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.PorcReb->Caption(), "30.");
    EXPECT_EQ(h.Label3->Caption(), "25,0 % Renta Afecta");
    escribir(d, h, 1, 1, QStringLiteral("Toyota"));
    escribir(d, h, 1, 5, QStringLiteral("10000000"));
    EXPECT_EQ(h.Tasacion->Caption(), "10.000.000 ");
    EXPECT_EQ(h.MonReb->Caption(), "3.000.000 ");
    EXPECT_EQ(h.MBase->Caption(), "7.000.000 ");
    EXPECT_EQ(h.RenAfe->Caption(), "700.000 ");
    EXPECT_EQ(h.Cred15->Caption(), "175.000 ");
    // Switches the grid to the second kind, saved as OTRO. It has no rebate, so the same appraisal
    // yields 10 % of the whole amount, 1.000.000.
    h.mostrarGrilla(1);
    EXPECT_EQ(h.PorcReb->Caption(), "0.");
    escribir(d, h, 1, 1, QStringLiteral("Volvo"));
    escribir(d, h, 1, 5, QStringLiteral("10000000"));
    EXPECT_EQ(h.RenAfe->Caption(), "1.000.000 ");
    escribir(d, h, 2, 1, QStringLiteral("Mercedes"));
    escribir(d, h, 2, 5, QStringLiteral("5"));
    // Marking takes the 5 back out of 10.000.005, and it also keeps the row from being stored:
    // Mercedes is absent from the rows read after Aceptar.
    testsupport::doubleClickCell(d, *h.GrPartic, 2, h.columnaMarca());
    EXPECT_EQ(h.Tasacion->Caption(), "10.000.000 ") << "a marked row leaves the total";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx007"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_TRUE(r.aceptado);
    // The result adds both kinds, whichever one is on screen: 700.000 + 1.000.000 = 1.700.000, and
    // 25 % of that is 425.000.
    EXPECT_EQ(r.gRentaVehiculos, 1700000);
    EXPECT_EQ(r.gCreditoVehiculos, 425000);
    EXPECT_EQ(r.gContribVehiculos[0], -1) << "no contributions brought in";
    EXPECT_EQ(
        filas(QStringLiteral(
            "SELECT IDU, TIPOVEHI, NUMITEM, MARCA, CAST(TASACION AS INTEGER) FROM EDA05 ORDER BY TIPOVEHI")),
        "04|OTRO|001|Volvo|10000000;04|TAXI|001|Toyota|10000000");
}

// Each kind lists its stored rows in the order they were written (every row's item is "001"); the
// save hands back both kinds' income, the kind never shown included, and writes every row as stored.
TEST_F(Vehiculos, StoredRowsOfBothKindsShownInTheirOrderAndSavedWhole) {
    // Zeta is stored before Alfa on purpose, since a list sorted by brand would then fail the two
    // checks on the grid.
    vehiculo("04", "TAXI", "Zeta", 10000000);
    vehiculo("04", "TAXI", "Alfa", 2000000);
    vehiculo("04", "OTRO", "Volvo", 5000000);
    const QString todas = QStringLiteral(
        "SELECT TIPOVEHI, NUMITEM, MARCA, ANIO, INSCRIP, DESCRIP, CAST(TASACION AS INTEGER) FROM EDA05 "
        "WHERE IDU = '04' ORDER BY TIPOVEHI, rowid");
    // Taken before the form opens, so the last comparison shows up a row lost, altered or written
    // back in another order.
    const QString guardadas = filas(todas);
    Dbx007 h;
    abrir(h);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 1), "Zeta");
    EXPECT_EQ(h.GrPartic->TextMatrix(2, 1), "Alfa");
    EXPECT_EQ(h.Tasacion->Caption(), "12.000.000 ") << "the sum of the kind's rows";
    EXPECT_EQ(h.RenAfe->Caption(), "840.000 ");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    // The first kind gives 12.000.000 x 70 % x 10 % = 840.000 and the second 10 % of 5.000.000 =
    // 500.000. The credit is 25 % of the 1.340.000 together.
    EXPECT_EQ(r.gRentaVehiculos, 840000 + 500000);
    EXPECT_EQ(r.gCreditoVehiculos, 335000);
    EXPECT_EQ(filas(todas), guardadas);
}

// A list of many rows (more than a load writes at once) shows the sum of all of them, a stored negative
// appraisal as its absolute value, and the sum follows a row marked far down the list.
TEST_F(Vehiculos, ALongListsAppraisalIsTheSumOfAllItsRows) {
    double suma = 0;
    for (int i = 1; i <= 300; ++i) {
        // Row 250 is the single negative one. The expected sum counts it as 7.000, which makes
        // 45.150.000 - 250.000 + 7.000 = 44.907.000.
        const double tasacion = i == 250 ? -7000 : 1000.0 * i;
        vehiculo("04", "TAXI", "Bus", tasacion);
        suma += std::fabs(tasacion);
    }
    Dbx007 h;
    abrir(h);
    EXPECT_EQ(h.Tasacion->Caption(), textoMontoEtiqueta(suma));
    EXPECT_EQ(h.GrPartic->TextMatrix(250, 5), "7.000");
    testsupport::FormDriver d(h);
    IrACeldaGrilla(*h.GrPartic, 300, h.columnaMarca());  // scrolled down to it
    testsupport::doubleClickCell(d, *h.GrPartic, 300, h.columnaMarca());
    // Stops the test if the double click did not reach row 300; otherwise the total below would
    // fail without showing why. That row is worth 300.000, so 44.607.000 must remain.
    ASSERT_TRUE(h.filaMarcada(300));
    EXPECT_EQ(h.Tasacion->Caption(), textoMontoEtiqueta(suma - 300000)) << "the marked row leaves the sum";
}

TEST_F(Vehiculos, TheYearMustHaveFourDigits) {
    Dbx007 h;
    abrir(h);
    testsupport::FormDriver d(h);
    escribir(d, h, 1, 1, QStringLiteral("Fiat"));
    // One message is queued for "15" and one for "abc". The valid "2015" must raise none, which
    // the final count of two confirms.
    for (int i = 0; i < 2; ++i)
        svc.expectMessage(platform::vbOK,
                          QStringLiteral("El año ingresado debe tener 4 dígitos. Reintente por favor."));
    escribir(d, h, 1, 2, QStringLiteral("15"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "");
    escribir(d, h, 1, 2, QStringLiteral("abc"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "") << "letters are no year either";
    escribir(d, h, 1, 2, QStringLiteral("2015"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "2015");
    EXPECT_EQ(svc.messages().size(), 2u);
}

TEST_F(Vehiculos, FromLineFiftyFourTheCreditIsHiddenAndTheRowsKeptApart) {
    // Two rows of the same kind under different keys: the form opened with "37" must show only its
    // own and leave the other as it is.
    vehiculo("04", "TAXI", "Linea4", 100);
    vehiculo("37", "TAXI", "Linea54", -2000);
    Dbx007 h;
    abrir(h, "37", 2);
    EXPECT_FALSE(h.Frame1a->isVisible());
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 1), "Linea54");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "2015");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 5), "2.000")
        << "a stored negative appraisal shows its absolute value";
    EXPECT_EQ(h.Tasacion->Caption(), "2.000 ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx007_linea54"))));
    clic(h.boton(QStringLiteral("Ok")));
    // The appraisal loaded as -2000 is written back as 2000, the value shown, while the row of key
    // 04 keeps its 100.
    EXPECT_EQ(filas(QStringLiteral("SELECT IDU, MARCA, TASACION FROM EDA05 ORDER BY IDU")),
              "04|Linea4|100;37|Linea54|2000");
}

// Line 4 takes the income and credit after Aceptar, and the contributions brought in even after a
// cancel.
TEST_F(Vehiculos, LineFourTakesTheResultAndTheContributionsEvenAfterACancel) {
    ponerDetalle("CoAnP9404", 500);
    ponerDetalle("ContP9504", 70);
    Dbx005 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.expectModal<Dbx007>([](Dbx007& w) {
        EXPECT_EQ(w.propiedad(QStringLiteral("gIduVehiculos")).toString(), "04");
        w.close();
    });
    d.doubleClick(*h.RAfecta(2));
    EXPECT_EQ(h.ContAf[0]->Caption(), "500 ") << "nothing brought in, nothing replaced";
    // Here ActTrans brings the contributions in before the form is closed unaccepted. They come to
    // 0 and replace the 500, while the income box stays at 0 because nothing was accepted.
    svc.expectModal<Dbx007>([](Dbx007& w) {
        clic(w.ActTrans);
        w.close();
    });
    d.doubleClick(*h.RAfecta(2));
    EXPECT_EQ(h.ContAf[0]->Caption(), "0 ");
    EXPECT_EQ(h.ContAf[2]->Caption(), "0 ");
    EXPECT_EQ(h.RAfecta(2)->Text(), "0");
    svc.expectModal<Dbx007>(unVehiculo);
    d.doubleClick(*h.RAfecta(2));
    EXPECT_EQ(h.RAfecta(2)->Text(), "700.000");
    EXPECT_EQ(h.Cred[2]->Caption(), "175.000 ");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("VeRenta04"), 700000);
    EXPECT_EQ(detalle("VeC1era04"), 175000);
    EXPECT_EQ(codigo(108), 700000);
}

}  // namespace dbx007_test
