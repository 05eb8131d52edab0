// The parameters' dialogs as windows: each a fixed dialog of the frame, the size it was designed with.
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

#include "PreparacionDialogos.h"
#include "admin/AdminFixture.h"
#include "parameters/Dbx107.h"
#include "parameters/FrmCalIGC.h"
#include "parameters/ImpuestoGlobal.h"
#include "parameters/Param95.h"
#include "parameters/Param95NEW.h"
#include "parameters/frmDetTabla.h"
#include "platform/xbase/Xbase.h"
#include "store/GlobalF22.h"
#include "support/DialogoFijo.h"
#include "support/FormDriver.h"

namespace admintest {
namespace {

// What the viewer, the editors and the calculator read as they open: the IGC tables, the year's
// parameter files and an IPC month.
class ParameterDialogs : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(prepararTablasIgc(env.root()));
        ASSERT_NO_FATAL_FAILURE(prepararTablasPar(env.root()));
        gValorUta = 722208;
        exec(
            "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (3, 2021, 4, "
            "103.2, 1)");
    }
    void TearDown() override { platform::xbase::sx_CloseAll(); }
};

// The viewer, the yearly editors, the IGC calculator and its table keep the size they open with, as
// fixed dialogs of the frame: no grip, no maximize, their design's inside, widened for their caption,
// also for one set on show (each fixed its own size as it was made, and a caption set later was cut).
TEST_F(ParameterDialogs, EachIsAFixedDialogOfItsDesignedSize) {
    struct Case {
        const char* nombre;
        std::function<std::unique_ptr<platform::forms::Form>()> crear;
        QSize interior;  // twips
    };
    const Case cases[] = {
        {"Param95", [] { return std::make_unique<Param95>(); }, {8700, 6360}},
        {"Param95NEW", [] { return std::make_unique<Param95NEW>(); }, {9060, 8190}},
        {"Dbx107", [] { return std::make_unique<Dbx107>(); }, {6420, 5040}},
        {"FrmCalIGC", [] { return std::make_unique<FrmCalIGC>(); }, {5880, 2940}},
        {"frmDetTabla", [] { return std::make_unique<frmDetTabla>(); }, {6600, 3900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<platform::forms::Form> f = c.crear();
        f->Show();
        testsupport::FormDriver::settle();
        ASSERT_TRUE(f->Loaded());
        EXPECT_EQ(testsupport::faltasDeDialogoFijo(*f, c.interior).join(u'\n').toStdString(), "");
        f->Unload();
    }
}

}  // namespace
}  // namespace admintest
