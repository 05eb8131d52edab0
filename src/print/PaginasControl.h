#pragma once
// The F22 front and back pages through the print menu's report control: each page names its layout
// (program folder & "\..\PAR\F22_Anverso_2021.rpt" or "...\F22_Reverso_2021.rpt"), hands the
// control one entry "name;value;true" per parameter at its own index and has it render.
//
// Fillers and pages handle no error: a step the control refuses raises a runtime error with the
// control's description, the later steps are not made and the entries set stay set.
#include <QString>

namespace platform::reports {
class ReportControl;
}

namespace print {

// The print menu's Cry(0), loading the menu hidden when it is not loaded.
void ImprimeAnversoF22();
void ImprimeReversoF22();

// Front page: entries 0 to 68, then 69 to 201.
void CargaParametrosAnverso1(platform::reports::ReportControl& cry);
void CargaParametrosAnverso2(platform::reports::ReportControl& cry);
// Back page: entries 0 to 109, 110 to 196, then 197 to 233.
void CargaParametrosReverso1(platform::reports::ReportControl& cry);
void CargaParametrosReverso2(platform::reports::ReportControl& cry);
void CargaParametrosReverso3(platform::reports::ReportControl& cry);

// The commune as these pages print it: empty for no commune (id 0 or less); else the stored name, a
// short spelling replaced by the full name when it matches exactly, trimmed and made 30 characters.
QString comunaImpresa(int idComuna, const QString& nombre);

// The parameter names each layout declares, in the order the fillers set them (each name once).
QStringList nombresAnversoControl();
QStringList nombresReversoControl();

}  // namespace print
