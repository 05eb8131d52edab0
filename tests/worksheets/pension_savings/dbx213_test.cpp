// The certificates of the voluntary savings account: the EDA '42' rows, their totals handed back,
// the opposite amount zeroed, the pending cell accepted by Ok and the RUT refused.
#include <gtest/gtest.h>

#include "ApvFixture.h"
#include "common/Grid.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/framework/Resultado.h"

namespace dbx213_test {

using namespace apv_test;
using worksheets::CertificadosCapital;
using worksheets::Dbx213;
using C = CertificadosCapital;

// Each test starts with one '43' row worth 9 in place. The '42' queries leave it out, so it shows
// only if a save writes beyond its own set.
class CuentaAhorro : public Apv {
protected:
    void SetUp() override {
        Apv::SetUp();
        // Replaces the 72 and 767 set by the base, so the base SetUp has to run first. The base
        // TearDown puts both back to -1, which is why this class needs none of its own.
        gLineaActual = 16;
        gCodigoActual = 1106;
        // A row of the other EDA value, never touched.
        fila("43", "001", "Otra", "111111111", 9, 0);
    }
    // The certificate number is derived from the item: "001" is stored as "C001". Amounts go in
    // with the sign given, so a test can plant a negative in NETPOSIT.
    void fila(const char* eda, const char* item, const char* institucion, const char* rut, double pos,
              double neg) const {
        sql(QStringLiteral("INSERT INTO EDA42 (NUMITEM, NUMCERTI, INSTITUC, RUT, NETPOSIT, NETNEGAT, EDA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(item), QStringLiteral("C") + QString::fromLatin1(item),
             QString::fromUtf8(institucion), QString::fromLatin1(rut), pos, neg, QString::fromLatin1(eda)});
    }
    // Ordered by NUMITEM so that the joined text can be compared whole.
    QString guardadas() const {
        return tabla(
            QStringLiteral("SELECT NUMITEM, NUMCERTI, INSTITUC, RUT, NETPOSIT, NETNEGAT FROM EDA42 "
                           "WHERE EDA = '42' ORDER BY NUMITEM"));
    }
    // The grid's cell is set before the focus and the keys, because the text goes to the current
    // cell. Nothing accepts it here: the text stays pending until the caller uses Tick, Enter or
    // Ok.
    static void teclear(testsupport::FormDriver& d, Dbx213& h, int f, int col, const QString& t) {
        IrACeldaGrilla(*h.GrPartic, f, col);
        d.focus(*h.GrPartic);
        d.typeText(t);
    }
};

TEST_F(CuentaAhorro, RowsLoadedAbsoluteSavedAndHandedBack) {
    {
        // With no '42' row Ok still reports 1 with a total of 0. This window is gone before the
        // rows below are inserted, so the second one loads them afresh.
        Dbx213 h;
        h.Show();
        EXPECT_EQ(h.GrPartic->Rows(), 2) << "no rows: the header and the entry row";
        EXPECT_EQ(h.Total[0]->Caption(), "0 ");
        EXPECT_EQ(h.TotLin->Caption(), "0 ");
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(h.resultado.gResultadoRetiroCav, 1);
        EXPECT_EQ(h.resultado.gPositivoRetiroCav, 0);
    }
    fila("42", "001", "Banco Uno", "111111111", -500, 0);
    fila("42", "002", "Banco Dos", "760864285", 0, 2000);
    fila("42", "003", "Banco Tres", "111111111", 70, 0);
    Dbx213 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Caption(), "Retiro de Cuenta de Ahorro Voluntario");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, C::kPositivo), "500") << "stored -500 shows 500";
    EXPECT_EQ(h.GrPartic->TextMatrix(1, C::kRut), "11.111.111-1");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx213"))));
    // Row 3 marked: neither counted nor saved, the rows after it keep their numbers.
    IrACeldaGrilla(*h.GrPartic, 3, h.GrPartic->Cols() - 1);
    d.doubleClick(*h.GrPartic);
    // 500 + 70 were loaded in this column; without the marked 70 the total is 500.
    EXPECT_EQ(h.Total[0]->Caption(), "500 ");
    // 1000 over the 2.000 negative: the negative becomes 0 once accepted.
    teclear(d, h, 2, C::kPositivo, QStringLiteral("1000"));
    // Tick accepts the pending 1000: the positives become 500 + 1000 = 1.500 and the negatives
    // fall from 2.000 to 0.
    clic(h.Tick);
    EXPECT_EQ(h.GrPartic->TextMatrix(2, C::kNegativo), "0");
    EXPECT_EQ(h.Total[0]->Caption(), "1.500 ");
    EXPECT_EQ(h.Total[1]->Caption(), "0 ");
    // A pending 3000 is accepted by Ok first.
    teclear(d, h, 1, C::kPositivo, QStringLiteral("3000"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    // Item 003 is gone because its row was marked, and the RUT is stored as bare digits although
    // the grid shows it with dots and dash. The total handed back is 3000 + 1000 = 4000.
    EXPECT_EQ(guardadas(), "001|C001|Banco Uno|111111111|3000|0;002|C002|Banco Dos|760864285|1000|0");
    EXPECT_EQ(h.resultado.gResultadoRetiroCav, 1);
    EXPECT_EQ(h.resultado.gPositivoRetiroCav, 4000);
    EXPECT_EQ(h.resultado.gNegativoRetiroCav, 0);
    EXPECT_EQ(tabla(QStringLiteral("SELECT NETPOSIT FROM EDA42 WHERE EDA = '43'")), "9")
        << "the other set kept";
}

TEST_F(CuentaAhorro, RowWithoutRutRefusesOkAndKeepsTheRows) {
    fila("42", "001", "Banco Uno", "111111111", 10, 0);
    Dbx213 h;
    testsupport::FormDriver d(h);
    // Row 2 is the entry row after the single stored one. Enter moves on from the certificate to
    // the institution, so the second text becomes the name that the refusal quotes.
    teclear(d, h, 2, C::kNumCerti, QStringLiteral("77"));
    d.pressEnter();
    d.typeText(QStringLiteral("Sin Rut"));
    d.pressEnter();
    svc.expectMessage(platform::vbOK, QStringLiteral("RUT inválido para la institución 'Sin Rut'"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(guardadas(), "001|C001|Banco Uno|111111111|10|0") << "a refused save keeps the stored rows";
}

TEST_F(CuentaAhorro, WithoutACurrentLineTheHeaderNamesTheBackPageCode) {
    // The code global still holds 1106 from SetUp, yet the caption shows 0.
    gLineaActual = -1;
    Dbx213 h;
    h.Show();
    EXPECT_EQ(h.linea->Caption(), "Estamos en el Cód 0 Reverso");
}

}  // namespace dbx213_test
