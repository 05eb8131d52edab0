// Boxes that carry no title of their own show the program's title, not the name of the executable
// (the test program's name here stands where the program's would).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "admin/Qn.h"
#include "common/GLMSG32.h"
#include "common/frmMsg32.h"
#include "platform/forms/Services.h"
#include "shell/frmDownFile.h"
#include "store/Global.h"
#include "support/CajaEnPantalla.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

using testsupport::ScriptedServices;

// The title of a real message box without a title of its own, answered once it is on screen.
QString untitledBoxTitle() {
    QString title;
    // Registered before the box opens, because msgBox returns only once the box is answered: the
    // callback copies the title while the box is up, then sends Return, which presses its only
    // button, OK.
    testsupport::alAparecer<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&box, &key);
    });
    // The empty last argument is the case under test. The call goes straight to the Qt services,
    // with no ScriptedServices in this helper, so the title is read from a real window.
    platform::qtServices().msgBox(QStringLiteral("Texto"), platform::vbOKOnly, QString());
    return title;
}

QString errorDialogCaption() {
    ScriptedServices svc;
    QString caption;
    // The expectation has to be in place before MuestraMensajeError runs; the caption is copied
    // before Unload ends the dialog.
    svc.expectModal<frmMsg32>([&](frmMsg32& dlg) {
        caption = dlg.Caption();
        dlg.Unload();
    });
    FijaMensaje(QStringLiteral("Fallo de prueba"));
    MuestraMensajeError(platform::vbCritical);
    return caption;
}

// Same two calls as the error dialog, but vbInformation is reported as a message, so the title
// comes from the recorded message. With none recorded the result is empty and the comparison in
// the test fails.
QString informationCaption() {
    ScriptedServices svc;
    svc.expectMessage(platform::vbOK, QStringLiteral("Aviso de prueba"));
    FijaMensaje(QStringLiteral("Aviso de prueba"));
    MuestraMensajeError(platform::vbInformation);
    return svc.messages().empty() ? QString() : svc.messages().back().title;
}

QString newVersionCaption() {
    frmDownFile f;
    f.Load();
    EXPECT_TRUE(f.lblTitulo(1).Caption().contains("cerrar su aplicación QN-Formulario 22 en el instante"))
        << f.lblTitulo(1).Caption().toStdString();
    const QString caption = f.Caption();
    f.Unload();
    return caption;
}

TEST(ProgramTitle, BoxesWithoutATitleOfTheirOwn) {
    testsupport::TestEnv env;
    // If both names were equal, a box falling back to the executable's name would pass unnoticed.
    ASSERT_NE(QCoreApplication::applicationName(), admin::kTituloPrograma);
    gVersionDisponible = "2022.2.0";
    gUrlDescarga = "https://descargas.example/qnf22";
    struct Case {
        const char* what;
        std::function<QString()> title;
    } cases[] = {
        {"untitled message box", untitledBoxTitle},
        {"error dialog", errorDialogCaption},
        {"error report as information", informationCaption},
        {"new-version notice", newVersionCaption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT rather than ASSERT, so one wrong title doesn't keep the remaining boxes from
        // being checked.
        EXPECT_EQ(c.title(), "QN-Formulario 22");
    }
}

}  // namespace
