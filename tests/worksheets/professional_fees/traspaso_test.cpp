// A transfer of fee certificates through the wizard, seen on the fee-income worksheet: the rows the
// origin loaded are there and the rows of before are gone.
#include <gtest/gtest.h>

#include <tuple>

#include "common/BtnZK.h"
#include "store/GlobalF22.h"
#include "support/TraspasoFixture.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/wizard/frmWizard.h"
#include "worksheets/professional_fees/Dbx017.h"
#include "HonorariosFixture.h"

namespace professional_fees_test {
namespace {

QString totalIngresos() {
    worksheets::Dbx017 h;
    h.Show();
    const QString total = h.TotIng->Caption();
    h.Unload();
    return total;
}

TEST_F(HonorariosTest, TransferredFeeRowsReplaceTheRowsOfBefore) {
    // What the worksheet shows for the two certificates alone.
    fila("1", "001", "H", 1000, 100);
    fila("1", "002", "H", 2000, 200);
    const QString conCertificados = totalIngresos();
    sql("DELETE FROM EDA11");
    fila("1", "009", "H", 50000, 0);
    const QString antes = totalIngresos();
    ASSERT_NE(antes, conCertificados);

    transfer::OrigenesTraspaso origenes;
    testsupport::traspasoHonorarios(f22, origenes);
    // A loader writes through the taxpayer's connection, inside the transfer's transaction.
    origenes.cargaCertificados = [](int detalle) {
        if (detalle != 7) return;
        for (const auto& [item, renta, impuesto] : {std::tuple{"001", 1000, 100}, std::tuple{"002", 2000, 200}}) {
            QString cols = QStringLiteral("TIPOITEM, NUMITEM, VARIANTE, TVALOR");
            QString marcas = QStringLiteral("'EMP5', ?, '1', 'H'");
            QVariantList p{QString::fromLatin1(item)};
            for (int m = 1; m <= 12; ++m) {
                cols += QStringLiteral(", RENTA%1, IMPUES%1").arg(m, 2, 10, QLatin1Char('0'));
                marcas += QStringLiteral(", ?, ?");
                p << renta << impuesto;
            }
            ASSERT_GE(gConexionF22.execute(QStringLiteral("INSERT INTO EDA11 (%1) VALUES (%2)").arg(cols, marcas), p), 0);
        }
    };
    transfer::setOrigenesTraspaso(&origenes);
    {
        transfer::frmWizard w;
        w.xxOrigen = 2;
        w.Load();
        ASSERT_EQ(w.pasoActual(), 5);
        // The fee row typed before is named on the page, and the run asks once before replacing it.
        f22.services.expectMessage(platform::vbYes,
                                   "El traspaso borrará o reemplazará 1 monto o dato ingresado");
        w.cmdNav_Click(3);
        ASSERT_EQ(w.lblReporte->Caption(), "El traspaso terminó exitosamente.");
        w.cmdNav_Click(4);
    }
    transfer::setOrigenesTraspaso(nullptr);
    EXPECT_EQ(filas("SELECT NUMITEM FROM EDA11 ORDER BY NUMITEM"), (QStringList{"001", "002"}));
    EXPECT_EQ(totalIngresos(), conCertificados);
}

}  // namespace
}  // namespace professional_fees_test
