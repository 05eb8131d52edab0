// From "Traspasos" -> "Traspaso desde ZOR" to the boxes and worksheets that show what came: the wizard
// finds the legal entity's export, offers what regime 1 allows, Next resets and transfers, the forced
// pass follows; box 6 and the line-57 worksheet show the transferred values. Without the export the
// wizard says why.
#include <gtest/gtest.h>

#include "boxes/FrmRec6.h"
#include "common/BtnZK.h"
#include "engine/RecalculoF22.h"
#include "shell/MDIMain.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/GridDriver.h"
#include "support/HojasFixture.h"
#include "support/ZorFixture.h"
#include "transfer/wizard/frmWizard.h"
#include "worksheets/company_grids/Dbx253.h"

namespace {

const QString kEncabezado = QStringLiteral(
    "No es posible hacer Traspaso de información desde QN - ZOR para el Contribuyente 76.543.210-3 porque :");

// Records on lines 6 to 16 (line 11 belongs to no detail) and the codes of details 28 to 34.
const std::vector<testsupport::FilaZor> kExport = {
    {6, 1192, 1500000}, {6, 1193, 2500},   {6, 1691, 3000}, {7, 1008, 100},    {8, 994, 200},
    {9, 1160, 300},     {10, 940, 400},    {11, 1100, 50},  {12, 1657, 15000}, {13, 1692, 500},
    {14, 1145, 600},    {15, 1200, 700},   {16, 1270, 800}, {90, 8012, 1000},  {44, 113, 45000},
    {57, 1040, 7300},   {76, 912, 4567.6}, {76, 167, 900},  {1, 923, 1100},    {1, 911, 1200},
};

QString valor(int codigo) {
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("select valor from Tablacodigo where Cod = ?"), {QString::number(codigo)});
    return rs.eof() ? QStringLiteral("-") : rs.field(0).toString();
}

TEST(ZorMenu, TheExportReachesTheBoxesAndTheWorksheetsOfALegalEntity) {
    testsupport::F22Fixture f22;
    testsupport::traspasoZor(f22);
    const QString carpeta = testsupport::carpetaZor(f22.env);
    testsupport::exportZor(carpeta, kExport);
    const QByteArray antes = testsupport::readFile(testsupport::rutaExportZor(carpeta));
    MDIMain w;
    ASSERT_TRUE(w.MNUTRASRAB->isEnabled());
    int pasadas = 0, pasadasAlCerrar = -1;
    engine::setObservadorPasos([&](const QString&) { ++pasadas; });
    QStringList paso5;
    QString paso6;
    f22.services.expectModal<transfer::frmWizard>([&](transfer::frmWizard& f) {
        EXPECT_EQ(f.xxOrigen, 3);
        ASSERT_EQ(f.pasoActual(), 5);
        for (int i = 1; i < f.grdInforme->Rows(); ++i)
            paso5 << f.grdInforme->TextMatrix(i, 0) + QLatin1Char('|') + f.grdInforme->TextMatrix(i, 2);
        EXPECT_TRUE(testsupport::grabToPng(f, testsupport::pngHoja("transfer", "zor_paso5")));
        f.cmdNav_Click(3);
        EXPECT_EQ(f.pasoActual(), 6);
        paso6 = f.lblReporte->Caption();
        pasadasAlCerrar = pasadas;
        f.cmdNav_Click(4);
    });
    // The forced pass after the wizard says what it counts of the credit that came above half its donation.
    f22.services.expectMessage(platform::vbOK,
                               QStringLiteral("Código 898 (crédito por donaciones, arts. 4° y 9° Ley N° 20.444 "
                                              "(FNR)): se ingresó $ 1.000 y se cuenta $ 100."));
    w.MNUTRASRAB->trigger();
    engine::setObservadorPasos({});

    // Details 11 to 20 and 28 to 34, all chosen, all from ZOR.
    EXPECT_EQ(paso5.size(), 17) << paso5.join(" / ").toStdString();
    for (const QString& fila : paso5) EXPECT_EQ(fila, "A|ZOR");
    EXPECT_EQ(paso6, "El traspaso terminó exitosamente.");
    EXPECT_GT(pasadas, pasadasAlCerrar);  // the forced pass after the wizard
    EXPECT_EQ(testsupport::readFile(testsupport::rutaExportZor(carpeta)), antes);

    EXPECT_EQ(TraerCodigoTexto("1192"), "1.500000");
    for (const auto& [codigo, esperado] :
         {std::pair{1193, "2500"}, std::pair{1691, "3000"}, std::pair{1008, "100"}, std::pair{1160, "300"},
          std::pair{1657, "15000"}, std::pair{1270, "800"}, std::pair{167, "900"}, std::pair{923, "1100"},
          std::pair{911, "1200"}, std::pair{1040, "10000"}, std::pair{1041, "2700"}})
        EXPECT_EQ(valor(codigo), esperado) << codigo;
    EXPECT_EQ(TraerDetalle("GARECH45", 5), "45000");
    EXPECT_EQ(TraerDetalle("Valor6", 5), "1");
    EXPECT_EQ(TraerDetalle("MONTORETIRO", 6), "7300");
    EXPECT_EQ(TraerDetalle("PPUASD", 2), "4568");
    // The transfer stored 912 unrounded; the forced pass computes line 77 again from PPUASD.
    EXPECT_EQ(valor(912), "4568");
    EXPECT_EQ(TraerDetalle("CIDPCCredGen1", 8), "1000");

    // Box 6 of a regime-1 taxpayer keeps what came when it is opened and closed.
    {
        boxes::FrmRec6 f;
        f.Show();
        EXPECT_EQ(f.linea(22).Text(), "1,500000");
        f.Unload();
    }
    // Box 6 writes the rate back in its own decimal-comma form: the same rate, and the same text once the
    // upload file turns the comma into a point.
    EXPECT_EQ(boxes::leerTasa(TraerCodigoTexto("1192")), 1.5);
    EXPECT_EQ(TraerCodigoTexto("1192").replace(u',', u'.'), "1.500000");
    EXPECT_EQ(valor(1193), "2500");
    EXPECT_EQ(valor(1691), "3000");

    // Line 57's worksheet shows the withdrawal, the base and the tax.
    worksheets::Dbx253 h;
    h.Show();
    EXPECT_EQ(h.TxtMontoRet->Text(), "7.300");
    EXPECT_EQ(h.TxtMontoBase->Text(), "10.000");
    EXPECT_EQ(h.TxtMontoIDPC->Text(), "2.700");
    h.Unload();
}

TEST(ZorMenu, WithoutTheExportTheWizardSaysWhy) {
    testsupport::F22Fixture f22;
    testsupport::traspasoZor(f22);
    const QString carpeta = testsupport::carpetaZor(f22.env);
    MDIMain w;
    f22.services.answerAllMessages(platform::vbOK);
    f22.services.closeAllModals(true);
    w.MNUTRASRAB->trigger();
    bool dicho = false;
    for (const testsupport::RecordedMessage& m : f22.services.messages()) {
        if (m.title != "QN-Formulario 22" || m.icon() != platform::vbCritical) continue;
        dicho = m.text.contains(kEncabezado +
                                "\r\n- Contribuyente No tiene Bases de Datos o estas están en uso.");
    }
    EXPECT_TRUE(dicho) << f22.services.messageTexts().join(" / ").toStdString();
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
}

}  // namespace
