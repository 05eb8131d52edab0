#pragma once
// The printer settings files and the small state that goes with them (module prtQN).
//
// QNPRTIMP.ini, in the Windows folder: one section per printer (its device name; sections compare
// without regard to case) with the calibration in whole millimetres ("DeltaX32", "DeltaY32",
// "DeltaXHor32", "DeltaYHor32", "Largo32", "Ancho32") and one font text per form family
// ("Formulario 22" ...); section "ConfigMsgImpre32" keeps the print advice switch per form family.
// QNPRTini08.ini, in the program's folder: section "PRINTER" with the F22 page offsets in millimetres,
// the printer kind ("Tipoimp") and the F22 font ("F22").
//
// A font text is "name, size" or the name alone. Writes are not checked: a failed write is not reported.
#include <QString>

namespace print {

struct FuenteFormulario {
    QString Nombre;
    int Tamano = 0;  // points, 16-bit
};

// Centimetres.
struct CalibracionImpresora {
    float DeltaX = 0, DeltaY = 0, Largo = 0, Ancho = 0, DeltaXHor = 0, DeltaYHor = 0;
};

// The file names as the program writes them.
QString archivoImpresoras();   // "QNPRTIMP.ini", a bare name: the Windows folder's
QString archivoConfigF22();    // the program folder & "\QNPRTini08.ini"

// Splits a font text: the name before the first comma (trimmed) and the leading number after it,
// halves to the even size; without a comma the whole text and size 5.
FuenteFormulario partirFuente(const QString& texto);

// Key `clave` of the section gImpresoraActual in QNPRTIMP.ini; "Arial" 7 when absent or empty.
void LeeFuenteFormulario(FuenteFormulario& fuente, const QString& clave);
// The six calibration keys of a printer's section, each value / 10 (0 when absent or not a number).
void LeeCalibracionImpresora(const QString& impresora, CalibracionImpresora& calibracion);
// The four F22 offsets to QNPRTini08.ini.
void GuardaMargenesF22();
// The four F22 offsets and the printer kind from QNPRTini08.ini (0 for absent or non-numeric values).
void LeeConfigF22();
// Key `clave` of section "PRINTER" of QNPRTini08.ini; "Arial" 9 when absent or empty.
void LeeFuenteF22(FuenteFormulario& fuente, const QString& clave);

}  // namespace print

// The settings state (all 0 or empty at start). gCodFormImpresion lives with the run state.
extern QString gImpresoraActual;
extern int gOrientacionImpresion;
extern int gMargenSupF22;
extern int gMargenIzqF22;
extern int gMargenSupRevF22;
extern int gMargenIzqRevF22;
extern int gTipoImpresora;
