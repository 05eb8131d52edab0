/*
 * Drives menhtml_Click through three states of the taxpayer's F22_HTML folder: only another year's
 * copy, the right copy, and a copy the desktop fails to open. Scripted services record messages
 * and opened documents, so no browser starts.
 */
#include "shell/VerHtml.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/files/Files.h"
#include "store/Global.h"
#include "shell/frmDownFile.h"
#include "store/GlobalF22.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

TEST(VerHtml, OpensOnlyTheCopyOfTheYear) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    shell::setProgramaAsociado([](const QString&) { return QStringLiteral("/usr/bin/navegador"); });
    ASSERT_TRUE(QDir().mkpath(env.root() + "/BIN"));
    const QString carpeta = env.root() + "/RUTS/12345678/F22_HTML";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    gRutContribFijo = QStringLiteral("12.345.678-5");
    // The name looked for carries the tax year, one more than this: 2021 needs
    // 12345678.F22.2022.htm, so the 2021 copy alone must not count.
    gAnioComercial = 2021;
    ASSERT_TRUE(testsupport::writeFile(carpeta + "/12345678.F22.2021.htm", "<html/>"));

    svc.expectMessage(platform::vbOK,
                      "Usted no ha generado el archivo HTML del Form 22 para el año tributario 2022.\n");
    menhtml_Click();
    EXPECT_TRUE(svc.documentsOpened().isEmpty());

    ASSERT_TRUE(testsupport::writeFile(carpeta + "/12345678.F22.2022.htm", "<html/>"));
    menhtml_Click();
    ASSERT_EQ(svc.documentsOpened().size(), 1);
    EXPECT_EQ(QDir::cleanPath(platform::files::nativePath(svc.documentsOpened().front())),
              QDir::cleanPath(carpeta + "/12345678.F22.2022.htm"));

    svc.openDocumentResult = false;
    svc.expectMessage(platform::vbOK, "no se ha podido abrir con el browser asociado.");
    menhtml_Click();
    // The association hook and the taxpayer's number outlive the test, so both are reset.
    shell::setProgramaAsociado(nullptr);
    gRutContribFijo.clear();
}

}  // namespace
