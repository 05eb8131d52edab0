/*
 * Checks the date validation, the coded message texts and the reporting of errors. They meet in
 * global state: a validator or FijaMensaje stores a description in gDescripcionError, and
 * MuestraMensajeError then shows it according to the kind it is given. The error number, the user
 * and the flag for an open dialog are globals too, so the tests set what they need first and
 * restore what they changed. ScriptedServices stands in for the user by answering boxes and
 * driving the modal dialog.
 */
#include "common/GLMSG32.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "common/frmMsg32.h"
#include "platform/forms/Services.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

using testsupport::ScriptedServices;
using testsupport::TestEnv;

// The function returns true for a refused date. Text 108 answers a wrong shape, such as a
// two-digit year or a stray blank, and 109 a well-formed date that cannot exist. Accepted dates
// are rewritten with two-digit day and month, so "5-9/2007" becomes "05/09/2007". The year 2100
// divides by 4 and so has a 29 February here, unlike in the Gregorian calendar.
TEST(ValidaFechaTexto, AcceptsAndRefusesAsTheFilingDialogExpects) {
    TestEnv env;
    struct Case {
        const char* texto;
        bool invalida;
        int codigo;  // text stored when refused
        const char* salida;
    } cases[] = {
        {"29/02/2100", false, 0, "29/02/2100"},  // every year divisible by 4 is a leap year here
        {"29/02/2024", false, 0, "29/02/2024"},
        {"29/02/2023", true, 109, ""},
        {"31/04/2022", true, 109, ""},
        {"15/13/2022", true, 109, ""},
        {"15_09_2007", true, 108, ""},
        {"15/09/2007/1", true, 108, ""},
        {"15/09/07", true, 108, ""},
        {"15 /09/2007", true, 108, ""},
        {"1-2-2022", false, 0, "01/02/2022"},
        {"5-9/2007", false, 0, "05/09/2007"},
        {"00/09/2007", true, 109, ""},
        {"10/0/2007", true, 109, ""},
        {"99999/1/2007", true, 109, ""},
    };
    for (const Case& c : cases) {
        // Clearing the description first keeps the text of the previous case from passing as the
        // result of this one.
        FijaMensaje(QString());
        QString salida = QStringLiteral("sin tocar");
        EXPECT_EQ(ValidaFechaTexto(QString::fromUtf8(c.texto), salida), c.invalida) << c.texto;
        EXPECT_EQ(gDescripcionError, TextoMensajeEnvio(c.codigo)) << c.texto;
        // The output is compared only for accepted dates; the salida column of refused cases is
        // not used.
        if (!c.invalida) {
            EXPECT_EQ(salida, QString::fromUtf8(c.salida)) << c.texto;
        }
    }
    QString salida = QStringLiteral("x");
    // An empty date is accepted and empties the output, replacing the "x".
    EXPECT_FALSE(ValidaFechaTexto(QString(), salida));
    EXPECT_EQ(salida, QString());
}

// 1900 divides by 4, so day 29 is accepted and the description stays empty. 2022 does not, so the
// call returns true and stores the text.
TEST(DiaInvalidoMes, KeepsTheLeapYearRuleAndStoresText109) {
    FijaMensaje(QString());
    EXPECT_FALSE(DiaInvalidoMes(29, 2, 1900));
    EXPECT_EQ(gDescripcionError, QString());
    EXPECT_TRUE(DiaInvalidoMes(29, 2, 2022));
    EXPECT_EQ(gDescripcionError, "La fecha ingresada no es válida. Intente nuevamente.");
    EXPECT_FALSE(DiaInvalidoMes(31, 0, 2022));  // a month of 0 counts 31 days
    EXPECT_TRUE(DiaInvalidoMes(1, 13, 2022));
}

// Codes without a text, here 99 and 112, give an empty string.
TEST(TextoMensajeEnvio, CodedTexts) {
    EXPECT_EQ(TextoMensajeEnvio(102), "Error en el proceso de Generación de Archivos.");
    EXPECT_TRUE(TextoMensajeEnvio(100).startsWith(
        "Usted registra tener un archivo 'Preparado', pero NO enviado al SII.\n\n"));
    EXPECT_EQ(TextoMensajeEnvio(99), QString());
    EXPECT_EQ(TextoMensajeEnvio(112), QString());
}

TEST(MuestraMensajeError, WarningAndInformationBoxes) {
    TestEnv env;
    ScriptedServices svc;
    FijaMensaje(QStringLiteral("   "));
    MuestraMensajeError(48);  // a blank description shows nothing
    MuestraMensajeError(32);  // nor does an unknown kind
    EXPECT_TRUE(svc.messages().empty());

    // One scripted answer is queued for each of the two boxes that follow.
    svc.expectMessage().expectMessage();
    // One stored description serves both calls: kind 48 puts "Advertencia: " before it, and kind
    // 64 shows it unchanged.
    FijaMensaje(TextoMensajeEnvio(102));
    MuestraMensajeError(48);
    MuestraMensajeError(64);
    ASSERT_EQ(svc.messages().size(), 2u);
    EXPECT_EQ(svc.messages()[0].text, "Advertencia: Error en el proceso de Generación de Archivos.");
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
    EXPECT_EQ(svc.messages()[1].text, "Error en el proceso de Generación de Archivos.");
    EXPECT_EQ(svc.messages()[1].icon(), platform::vbInformation);
}

TEST(MuestraMensajeError, ErrorDialogLinesDetailAndSingleInstance) {
    TestEnv env;
    ScriptedServices svc;
    gUsuarioError.clear();
    FijaMensaje(QStringLiteral("Fallo de prueba"));
    int vistas = 0;
    // The lambda runs while the dialog is open, inside the MuestraMensajeError(16) call further
    // down, so it can see the open flag and make a second report from within the first.
    svc.expectModal<frmMsg32>([&](frmMsg32& dlg) {
        ++vistas;
        EXPECT_TRUE(gMensajeErrorAbierto);
        EXPECT_EQ(dlg.txtDescrip->Text(), "Error: Fallo de prueba");
        EXPECT_TRUE(TextoReporteError().endsWith("Fecha:\r\n"));
        const QStringList lineas = dlg.txtAdv->toPlainText().split("\n");
        // ASSERT leaves the lambda at once if the count is wrong, so the indexed lines below are
        // known to exist.
        ASSERT_EQ(lineas.size(), 6);  // five labels and the empty end after the last CR LF
        EXPECT_EQ(lineas[0], "Origen:");
        EXPECT_EQ(lineas[1], "Descripción:Fallo de prueba");
        EXPECT_EQ(lineas[2], "Detalle:");
        EXPECT_TRUE(lineas[3].startsWith("Sistema:Desconocido: Ver.")) << lineas[3].toStdString();
        EXPECT_TRUE(lineas[3].contains(" Build:"));
        EXPECT_EQ(lineas[4], "Fecha:");
        // isVisibleTo asks about visibility relative to the dialog, so the answer does not depend
        // on the dialog itself being on screen.
        EXPECT_TRUE(dlg.imgIcon(1).isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.imgIcon(0).isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.imgIcon(2).isVisibleTo(&dlg));

        // The detail button expands and collapses the dialog.
        EXPECT_EQ(dlg.Height(), frmMsg32::AltoContraido);
        dlg.cmdAdv_Click();
        EXPECT_EQ(dlg.Height(), frmMsg32::AltoExpandido);
        EXPECT_EQ(dlg.cmdAdv->Caption(), "<<&Detalle");
        dlg.cmdAdv_Click();
        EXPECT_EQ(dlg.Height(), frmMsg32::AltoContraido);
        EXPECT_EQ(dlg.cmdAdv->Caption(), "&Detalle>>");

        // A second report while the dialog is open refreshes it and opens nothing.
        gUsuarioError = QStringLiteral("ana");
        FijaMensaje(QStringLiteral("Otro fallo"));
        MuestraMensajeError(16);
        EXPECT_EQ(dlg.txtDescrip->Text(), "Error: Otro fallo");
        EXPECT_TRUE(dlg.txtAdv->toPlainText().endsWith("Usuario:ana\n"));
        dlg.cmdOk_Click();
    });
    MuestraMensajeError(16);
    // The checks in the lambda prove nothing if it never runs; the count shows that it ran exactly
    // once, despite two reports.
    EXPECT_EQ(vistas, 1);
    // The two reports together make a single beep.
    EXPECT_EQ(svc.beeps(), 1);
    EXPECT_FALSE(gMensajeErrorAbierto);
    gUsuarioError.clear();
}

// With a number in gNumeroError, the text for that number overwrites the stored description, and
// the report gains a "Número:" line after the origin.
TEST(MuestraMensajeError, ErrorNumberReplacesTheDescription) {
    gNumeroError = 53;
    FijaMensaje(QStringLiteral("se reemplaza"));
    MuestraMensajeError(0);
    EXPECT_EQ(gDescripcionError, "No se ha encontrado el archivo");
    EXPECT_TRUE(TextoReporteError().startsWith("Origen:\r\nNúmero:53\r\nDescripción:No se ha encontrado"));
    // A number left behind would replace the descriptions of later reports.
    gNumeroError = 0;
}

}  // namespace
