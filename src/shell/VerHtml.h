#pragma once
// The HTML viewer of the main window (toolbar button "VerHtml"): opens the HTML copy of the return
// that the print functions wrote in the taxpayer's F22_HTML folder with the desktop's browser.
#include <QString>

// The HTML copy's path: program folder & "\..\Ruts\" & rut8 & "\F22_HTML\" & rut8 & ".F22." & year &
// ".htm" (rut8 the first eight characters of AlternarFormatoRut(gRutContribFijo), year the income
// year + 1).
QString RutaHtmlF22();
// Opens the copy when the folder holds one of the year; the "Usted no ha generado" warning otherwise,
// and "El Form 22 en formato HTML, no se ha podido abrir con el browser asociado." when opening fails.
void menhtml_Click();
