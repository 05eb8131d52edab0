/*
 * Loads and saves printer settings as text in two INI files and turns that text into sizes,
 * offsets and fonts. LeeFuenteFormulario takes its section from gImpresoraActual, so that must
 * name the printer before the call. LeeConfigF22 fills the margin globals that GuardaMargenesF22
 * later writes back, so loading has to come before saving or the stored offsets are replaced by
 * zeros.
 */
#include "print/prtQN.h"

#include <cmath>

#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "platform/ini/Ini.h"

QString gImpresoraActual;
int gOrientacionImpresion = 0;
int gMargenSupF22 = 0;
int gMargenIzqF22 = 0;
int gMargenSupRevF22 = 0;
int gMargenIzqRevF22 = 0;
int gTipoImpresora = 0;

namespace print {

namespace prtqn_detail {

// Every read sees at most 254 characters, as the 256-character buffer passed with size 255 did.
constexpr int kBuffer = 255;
const QString kSeccionF22 = QStringLiteral("PRINTER");

QString lee(const QString& seccion, const QString& clave, const QString& omision, const QString& archivo) {
    return platform::ini::GetPrivateProfileString(seccion, clave, omision, kBuffer, archivo);
}

// A whole number of 16 bits, halves to the even one; a value the type cannot hold reads as 0.
int entero16(double x) {
    // The range test comes before the conversion: 40000 does not fit in 16 bits and gives 0, while
    // 2.5 gives 2 and 3.5 gives 4.
    return platform::basic::FitsCInt(x) ? platform::basic::CInt(x) : 0;
}

}  // namespace prtqn_detail
using namespace prtqn_detail;

QString archivoImpresoras() { return QStringLiteral("QNPRTIMP.ini"); }

QString archivoConfigF22() {
    return platform::files::programFolder() + QStringLiteral("\\QNPRTini08.ini");
}

FuenteFormulario partirFuente(const QString& texto) {
    FuenteFormulario f;
    const qsizetype coma = texto.indexOf(QLatin1Char(','));
    if (coma < 0) {
        f.Nombre = texto.trimmed();
        f.Tamano = 5;
        return f;
    }
    f.Nombre = texto.left(coma).trimmed();
    // "Arial, 8.5" gives Arial with size 8. A text that ends at the comma gives size 0, because
    // the fallback of 5 applies only when there is no comma.
    f.Tamano = entero16(platform::basic::Val(texto.mid(coma + 1).trimmed()));
    return f;
}

void LeeFuenteFormulario(FuenteFormulario& fuente, const QString& clave) {
    const QString texto = lee(gImpresoraActual, clave, QString(), archivoImpresoras());
    fuente = texto.isEmpty() ? FuenteFormulario{QStringLiteral("Arial"), 7} : partirFuente(texto);
}

void LeeCalibracionImpresora(const QString& impresora, CalibracionImpresora& calibracion) {
    const auto valor = [&](const char* clave) {
        const QString texto = lee(impresora, QString::fromLatin1(clave), QString(), archivoImpresoras());
        // Millimetres become centimetres here: a stored "15" is returned as 1.5.
        return texto.isEmpty() ? 0.0f : float(platform::basic::Val(texto) / 10);
    };
    calibracion.DeltaX = valor("DeltaX32");
    calibracion.DeltaY = valor("DeltaY32");
    calibracion.DeltaXHor = valor("DeltaXHor32");
    calibracion.DeltaYHor = valor("DeltaYHor32");
    calibracion.Largo = valor("Largo32");
    calibracion.Ancho = valor("Ancho32");
}

// Uses the same key names as LeeConfigF22, so a key must be renamed in both. Tipoimp is only read,
// never written here.
void GuardaMargenesF22() {
    const auto escribe = [](const char* clave, int valor) {
        platform::ini::WritePrivateProfileString(kSeccionF22, QString::fromLatin1(clave), QString::number(valor),
                                                 archivoConfigF22());
    };
    escribe("MRGSUPF22", gMargenSupF22);
    escribe("MRGIZQF22", gMargenIzqF22);
    escribe("REVMRGSUPF22", gMargenSupRevF22);
    escribe("REVMRGIZQF22", gMargenIzqRevF22);
}

void LeeConfigF22() {
    const auto valor = [](const char* clave) {
        const QString texto = lee(kSeccionF22, QString::fromLatin1(clave), QStringLiteral("0"), archivoConfigF22());
        // Unlike the calibration, which keeps a leading number, text such as "12abc" is rejected
        // whole and gives 0.
        if (texto.isEmpty() || !platform::basic::IsNumeric(texto)) return 0;
        return entero16(platform::basic::CDbl(texto));
    };
    gMargenSupF22 = valor("MRGSUPF22");
    gMargenIzqF22 = valor("MRGIZQF22");
    gMargenSupRevF22 = valor("REVMRGSUPF22");
    gMargenIzqRevF22 = valor("REVMRGIZQF22");
    gTipoImpresora = valor("Tipoimp");
}

void LeeFuenteF22(FuenteFormulario& fuente, const QString& clave) {
    const QString texto = lee(kSeccionF22, clave, QString(), archivoConfigF22());
    fuente = texto.isEmpty() ? FuenteFormulario{QStringLiteral("Arial"), 9} : partirFuente(texto);
}

}  // namespace print
