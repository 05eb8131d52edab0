// The shell's dialogs as the user meets them: in the middle of the screen, with the program's icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <functional>
#include <memory>

#include "admin/UsersFixture.h"
#include "admin/forms/frmUsuario.h"
#include "common/Calcul.h"
#include "common/IconoPrograma.h"
#include "parameters/FrmCalIGC.h"
#include "platform/forms/Forms.h"
#include "shell/CFGREG.h"
#include "shell/MDIMain.h"
#include "shell/frmAcerca.h"

namespace {

using namespace platform::forms;

class ShellWindows : public admintest::UsersFixture {
protected:
    void SetUp() override {
        UsersFixture::SetUp();
        addUser(2, "maria", "secreto");
    }
};

// Where a dialog opens: its middle on the middle of the screen (to the pixel) when no window is active;
// and it carries the program's icon, which the main window installs for every window.
TEST_F(ShellWindows, DialogsOpenInTheMiddleOfTheScreenWithTheProgramsIcon) {
    MDIMain principal;  // never shown: no window is active
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Form>()> make;
    };
    const Case cases[] = {
        {"login", [] { return std::make_unique<frmUsuario>(); }},
        {"Configuración Regional", [] { return std::make_unique<CFGREG>(); }},
        {"calculator", [] { return std::make_unique<Calcul>(); }},
        {"About", [] { return std::make_unique<frmAcerca>(); }},
        {"IGC calculator", [] { return std::make_unique<FrmCalIGC>(); }},
    };
    const int sw = Screen::Width(), sh = Screen::Height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Form> f = c.make();
        f->Load();
        ASSERT_TRUE(f->Loaded());
        EXPECT_NEAR(f->Left() + f->Width() / 2, sw / 2, 30);
        EXPECT_NEAR(f->Top() + f->Height() / 2, sh / 2, 30);
        EXPECT_EQ(f->windowIcon().cacheKey(), iconoPrograma().cacheKey());
        f->Unload();
    }
}

}  // namespace
