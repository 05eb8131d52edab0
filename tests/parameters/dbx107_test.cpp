// The old parameter viewer and the yearly editor: the one-user lock of MSATB01 against another
// process, the IPC shown by the editor, the percentage checks and the stored readjustment rate.
#include "parameters/Dbx107.h"

#include <sys/wait.h>
#include <unistd.h>

#include "PreparacionDialogos.h"
#include "admin/AdminFixture.h"
#include "parameters/Param95.h"
#include "platform/forms/Controls.h"
#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"
#include "store/GlobalF22.h"
#include "support/FormDriver.h"
#include "support/Printers.h"

namespace admintest {
namespace {

const QString kLock = QStringLiteral("Algún usuario ya se encuentra trabajando con el módulo de Parámetros");

// Puts two IPC rows (type 3) of 2021 beside the PAR tables: March is projected (PAR_REAL 0) and
// negative, April is real (PAR_REAL 1). The tests read the pictures, the bold font and the number
// format from these two.
class Dbx107Test : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // An ASSERT inside the helper only leaves the helper; this wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(prepararTablasPar(env.root()));
        exec(
            "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (3, 2021, 3, "
            "-1234.5, 0)");
        exec(
            "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (3, 2021, 4, "
            "103.2, 1)");
    }
    // Closes the tables a test left open, so that the next one does not meet their locks.
    void TearDown() override { platform::xbase::sx_CloseAll(); }
};

TEST_F(Dbx107Test, LockRefusedWhileAnotherProcessHoldsIt) {
    Param95 w;
    w.Show();
    // Two pipes keep the processes in step: through listo the child reports that it has the table,
    // through fin the parent tells it to end. Without the first, the click could come before the
    // lock is taken.
    int listo[2], fin[2];
    ASSERT_EQ(pipe(listo), 0);
    ASSERT_EQ(pipe(fin), 0);
    const QString tabla = env.root() + "/PAR/MSATB01.dbf";
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        const int area = platform::xbase::sx_Use(tabla, "LOCK", platform::xbase::OpenExclusive, 2);
        const char ok = area > 0 ? '1' : '0';
        (void)!write(listo[1], &ok, 1);
        char c;
        (void)!read(fin[0], &c, 1);
        // Ends the child without running the exit handlers and buffers it inherited from the test
        // program; its lock goes with the process.
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(listo[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    svc.expectMessage(platform::vbOK, kLock);
    w.cmdParam_Click();
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
    EXPECT_EQ(svc.beeps(), 1);
    EXPECT_TRUE(svc.modalForms().isEmpty());

    (void)!write(fin[1], "x", 1);
    int status = 0;
    // Waits until the child is gone, since the second click needs the table free.
    waitpid(hijo, &status, 0);

    // Free again: the editor opens, and the lock is held while it is open.
    svc.expectModal<Dbx107>([&](Dbx107& e) {
        EXPECT_EQ(e.Caption(), "Actualización Parámetros A.T. 2022");
        // sx_Use gives 0 when it cannot open: while the editor is up, even a read-only opening is
        // refused.
        EXPECT_EQ(platform::xbase::sx_Use(tabla, "OTRA", platform::xbase::OpenReadOnly, 2), 0);
        e.Ok->click();
    });
    // Cleared first, so that the 1 checked below can only come from accepting the editor.
    gParamAceptados = 0;
    w.cmdParam_Click();
    EXPECT_EQ(svc.modalForms().size(), 1);
    EXPECT_EQ(gParamAceptados, 1);
    const int area = platform::xbase::sx_Use(tabla, "OTRA", platform::xbase::OpenExclusive, 2);
    EXPECT_GT(area, 0);  // released when the editor closed
    platform::xbase::sx_Close();
    EXPECT_TRUE(w.picProyectado(0).isVisible());  // the March IPC is projected
    EXPECT_FALSE(w.picReal(0).isVisible());
    EXPECT_FALSE(w.banderas()[0]);
    EXPECT_TRUE(w.banderas()[4]);
}

// The editor shows amounts without their sign, with two decimals and no grouping: -1234.5 appears
// as 1234,50. Bold marks a projected month, here March. May has no row, so its box is empty and
// disabled.
TEST_F(Dbx107Test, EditorShowsTheIpcOfTheCommercialYear) {
    Dbx107 e;
    e.Show();
    EXPECT_EQ(e.TxtMonIPC(3).Text(), "1234,50");
    EXPECT_TRUE(e.TxtMonIPC(3).FontBold());
    EXPECT_EQ(e.TxtMonIPC(4).Text(), "103,20");
    EXPECT_FALSE(e.TxtMonIPC(4).FontBold());
    EXPECT_EQ(e.TxtMonIPC(5).Text(), "");
    EXPECT_FALSE(e.TxtMonIPC(5).isEnabled());
    EXPECT_EQ(e.rebaja->Text(), "21.934.249");
    EXPECT_EQ(e.UF->Text(), "30991,74");
    EXPECT_EQ(e.panPar(3).Caption(), "UF al 31.12.2021");
    EXPECT_EQ(e.indiceFoco(), -1);
}

// The result is text: "SI" when valid, otherwise the message to show. Decimals count against the
// limit, so 100 passes and 100,5 does not, while a bare trailing comma as in "4," is accepted.
// Letters before a comma get the not-numeric message; letters alone, or after the comma, get the
// percentage one.
TEST_F(Dbx107Test, PercentageChecks) {
    const QString cien = "Error valor ingresado no corresponde a porcentaje (0-100)";
    const std::pair<const char*, QString> casos[] = {
        {"4,2", "SI"},   {"100", "SI"},
        {"99,5", "SI"},  {"4,", "SI"},
        {"101", cien},   {"1000", cien},
        {"100,5", cien}, {"ab", cien},
        {"4,x", cien},   {"ab,5", "Error valor ingresado no numerico"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(Param95::verfica_porcentaje(texto), esperado) << texto;
}

// The rate keeps its decimals when OK stores it.
TEST_F(Dbx107Test, ReadjustmentRateKeepsItsDecimals) {
    Param95 w;
    w.Show();
    EXPECT_EQ(w.ReaPag->Text(), "0,6");
    w.ReaPag->setText("-1");
    // Leaving the box with -1 keeps -1 in the global rate while the box shows 0, so the two differ
    // on purpose here.
    w.ReaPag_LostFocus();
    EXPECT_EQ(gTasaReajustePago, -1);
    EXPECT_EQ(w.ReaPag->Text(), "0");
    w.ReaPag->setText("4,2");
    w.ReaPag_LostFocus();
    EXPECT_EQ(w.ReaPag->Text(), "4,2");
    // Wipes what leaving the box stored, so the 4.2 below must have been written by OK_Click.
    gTasaReajustePago = 0;
    w.OK_Click();
    EXPECT_DOUBLE_EQ(gTasaReajustePago, 4.2);
    EXPECT_FALSE(w.Loaded());

    // OK checks the range itself, without the box losing focus first: 101 gives the message, the
    // box returns to 0 and the window stays open.
    Param95 v;
    v.Show();
    v.ReaPag->setText("101");
    svc.expectMessage(platform::vbOK, "no corresponde a porcentaje");
    v.OK_Click();
    EXPECT_EQ(v.ReaPag->Text(), "0");
    EXPECT_TRUE(v.Loaded());
}

}  // namespace
}  // namespace admintest
