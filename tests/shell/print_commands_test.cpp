// The main window's print menu and HTML copy commands: the activity checks, the menu shown, the copy
// written before the names check, and the viewer finding it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/files/Files.h"
#include "print/PrintFixture.h"
#include "print/PrtMenu.h"
#include "shell/MDIMain.h"
#include "shell/VerHtml.h"
#include "shell/frmDownFile.h"
#include "support/Printers.h"

namespace print_commands_test {

// Drives the main window's print and HTML copy commands against a temporary taxpayer, with
// recorded services standing in for dialogs and started programs. Each test first sets the
// activity code and its state in the administration database, then calls the click handler and
// reads back the messages, modal forms, programs and files it left. The record is cleared between
// steps, so every count belongs to one command. Expected dialogs must be queued before the click,
// since the handler asks for them while it runs.
class PrintCommands : public printtest::TaxpayerPrintTest {
protected:
    // The base set-up comes first because the paths below hang from its environment root. A shell
    // script that exits with 0 takes the place of the console program, and it needs the execute
    // permission to be startable. QFile::copy does not overwrite, so the set-up fails if the
    // template is already there.
    void SetUp() override {
        TaxpayerPrintTest::SetUp();
        QFile consola(f22.env.root() + "/BIN/QNAdmCtr22EXT");
        ASSERT_TRUE(consola.open(QIODevice::WriteOnly));
        consola.write("#!/bin/sh\nexit 0\n");
        consola.close();
        consola.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(QNF22_SOURCE_DIR "/install/PAR/f222022.htm", f22.env.root() + "/PAR/f222022.htm"));
    }
    // Neither UPDATE has a WHERE: every contributor row gets this id and every activity row this
    // state. An id of 0 therefore stands for a taxpayer without an activity.
    void activity(qint64 id, int estado) {
        testsupport::execSql(printtest::adminDb(f22), "UPDATE ADM_ACTIVIDAD_CONTRIB SET ID_ACTIV = ?", {id});
        testsupport::execSql(printtest::adminDb(f22), "UPDATE ADM_ACTIVIDAD SET ACT_ESTADO = ?", {estado});
    }
    // MAX over an empty table gives NULL, which becomes 0 here. It also reads 0 after activity(0,
    // ...), so take the id before overwriting it.
    qint64 activityId() const {
        return testsupport::scalarSql(printtest::adminDb(f22), "SELECT MAX(ID_ACTIV) FROM ADM_ACTIVIDAD_CONTRIB")
            .toLongLong();
    }
    QString copy() const { return platform::files::nativePath(RutaHtmlF22()); }
};

TEST_F(PrintCommands, EscogerChecksTheActivityThenShowsTheMenu) {
    // Read before the loop, whose first case sets the id to 0; the later cases use this value to
    // put it back.
    const qint64 id = activityId();
    ASSERT_GT(id, 0);
    struct Case {
        const char* name;
        qint64 activity;
        int estado;
        QString message;  // empty: the menu shows
    } cases[] = {
        {"no activity", 0, 1,
         "La actividad económica no está definida.\nVerifique su código desde el sitio https://www.sii.cl"},
        {"a discontinued code", id, 0,
         "El código de actividad económica seleccionado está descontinuado.\nVerifique su nuevo código desde el "
         "sitio https://www.sii.cl"},
        {"a valid code", id, 1, ""},
    };
    MDIMain w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activity(c.activity, c.estado);
        f22.services.clearRecord();
        // Compared as a difference afterwards, so the check holds whatever the counter stood at.
        const int beeps = f22.services.beeps();
        if (!c.message.isEmpty()) {
            f22.services.expectMessage(platform::vbOK, c.message);
        } else {
            // The checks run inside the callback, while the menu is the modal form being shown.
            f22.services.expectModal<print::PrtMenu>([](print::PrtMenu& m) {
                EXPECT_TRUE(m.Loaded());
                EXPECT_TRUE(m.Formulario[5]->isVisible());
                EXPECT_FALSE(m.Formulario[3]->isVisible());
            });
        }
        w.Escoger_Click();
        if (!c.message.isEmpty()) {
            ASSERT_EQ(f22.services.messages().size(), 1u);
            EXPECT_EQ(f22.services.messages()[0].text, c.message);
            EXPECT_EQ(f22.services.messages()[0].icon(), platform::vbExclamation);
            EXPECT_EQ(f22.services.beeps() - beeps, 1);
            ASSERT_EQ(f22.services.programsStarted().size(), 1u);
            EXPECT_TRUE(f22.services.programsStarted()[0].first.contains("QNAdmCtr22EXT"));
            EXPECT_TRUE(f22.services.modalForms().isEmpty());
        } else {
            EXPECT_TRUE(f22.services.programsStarted().empty());
            EXPECT_EQ(f22.services.modalForms(), QStringList{"PrtMenu"});
        }
    }
}

TEST_F(PrintCommands, GenerarWritesTheCopyBeforeTheNamesCheck) {
    MDIMain w;
    // A discontinued activity stops before anything is written.
    activity(activityId(), 0);
    f22.services.expectMessage(platform::vbOK, "El código de actividad económica seleccionado está descontinuado.\n"
                                               "Verifique su nuevo código desde el sitio https://www.sii.cl");
    w.menGenerar_Click();
    EXPECT_FALSE(QFile::exists(copy()));
    EXPECT_TRUE(f22.services.programsStarted().empty());

    // Names missing: the copy is there before the check fails.
    activity(activityId(), 1);
    // The stored 2 is the value looked for in the HTML cell further down.
    ASSERT_TRUE(GuardarCodigoTexto("TipoCuenta", 2, "R"));
    // An empty paternal surname is enough to fail the names check, which answers with two
    // messages: the missing item, then the request to correct it.
    testsupport::execSql(printtest::adminDb(f22), "UPDATE ADM_NCONTRIB SET NC_PATERNO = ''");
    f22.services.clearRecord();
    f22.services.expectMessage(platform::vbOK, "Razón Social");
    f22.services.expectMessage(platform::vbOK, "Corrija antes de generar el archivo de upload y Form 22 en formato HTML.");
    w.menGenerar_Click();
    ASSERT_EQ(f22.services.messages().size(), 2u);
    EXPECT_EQ(f22.services.messages()[1].icon(), platform::vbInformation);
    ASSERT_TRUE(QFile::exists(copy()));
    EXPECT_FALSE(QFile::exists(f22.env.root() + "/RUTS/12345678/F22_HTML/12345678.htm"));
    const QByteArray html = testsupport::readFile(copy());
    EXPECT_TRUE(html.contains("<td class=\"v\">2</td>"));  // 780 of a RUT account
    EXPECT_TRUE(html.contains("12.345.678-5"));

    // Names in place: the copy written again and no dialog opened after it.
    testsupport::execSql(printtest::adminDb(f22), "UPDATE ADM_NCONTRIB SET NC_PATERNO = 'Pérez'");
    // Without this the earlier copy would satisfy the final existence check even if nothing were
    // written.
    QFile::remove(copy());
    f22.services.clearRecord();
    w.menGenerar_Click();
    EXPECT_TRUE(f22.services.messages().empty());
    EXPECT_TRUE(f22.services.modalForms().isEmpty());
    EXPECT_TRUE(QFile::exists(copy()));

    // The viewer finds the copy and asks the desktop to open it.
    shell::setProgramaAsociado([](const QString&) { return QStringLiteral("/usr/bin/navegador"); });
    menhtml_Click();
    shell::setProgramaAsociado(nullptr);
    ASSERT_EQ(f22.services.documentsOpened().size(), 1);
    EXPECT_EQ(QDir::cleanPath(platform::files::nativePath(f22.services.documentsOpened().front())),
              QDir::cleanPath(copy()));
}

// A copy that cannot be written is said, and the command ends there: no names check as if it were there.
TEST_F(PrintCommands, GenerarStopsWhenTheCopyCannotBeWritten) {
    MDIMain w;
    activity(activityId(), 1);
    // The names check would fail too, so a single message proves that the command ended before
    // reaching it.
    testsupport::execSql(printtest::adminDb(f22), "UPDATE ADM_NCONTRIB SET NC_PATERNO = ''");
    QDir().mkpath(f22.env.root() + "/RUTS/12345678");
    const QString folder = f22.env.root() + "/RUTS/12345678/F22_HTML";
    // A plain file holding the folder's name keeps the folder from being created.
    ASSERT_TRUE(testsupport::writeFile(folder, "un archivo donde va la carpeta"));
    f22.services.clearRecord();
    f22.services.answerAllMessages(platform::vbOK);
    w.menGenerar_Click();
    ASSERT_EQ(f22.services.messages().size(), 1u);
    EXPECT_EQ(f22.services.messages()[0].icon(), platform::vbCritical);
    EXPECT_EQ(f22.services.messages()[0].text,
              folder + "/12345678.F22.2022.htm\nLa carpeta no existe: " + folder + "/12345678.htm");
    EXPECT_TRUE(f22.services.modalForms().isEmpty());
}

}  // namespace print_commands_test
