#include "boxes/FrmRec5.h"

#include "boxes/AyudasRecuadros.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace frm_rec5_detail {
using namespace boxes;
using enum TipoCaja;

constexpr int kIzqCodigo = 8940;
constexpr int kAnchoCodigo = 435;

const DisenoRecuadro kDiseno{"Crédito al IGC por ingreso diferido",
                             11400,
                             5040,
                             180,
                             8700,
                             kIzqCodigo,
                             kAnchoCodigo,
                             9420,
                             1635,
                             11100,
                             285};

const RotuloRecuadro kRotulos[] = {
    {0, 120, 1830, 11265, 600,
     "RECUADRO N°5: CRÉDITO POR INGRESO DIFERIDO PROPIETARIOS DE EMPRESAS RÉGIMEN TRANSPARENCIA "
     "TRIBUTARIA, ART. 14 LETRA D) N°8 LIR",
     kColorTitulo},
    // The code labels of the lines without a code stay blank.
    {0, kIzqCodigo, 2550, kAnchoCodigo, 330, "", kColorCodigo},
    {0, kIzqCodigo, 2880, kAnchoCodigo, 330, "", kColorCodigo},
    {0, kIzqCodigo, 3870, kAnchoCodigo, 330, "", kColorCodigo},
};
constexpr int kRotulosSueltos = 4;

// index, loads, detail, stores, kind, negative, caption, sign, top, height
const CajaRecuadro kCajas[] = {
    {0, kSinCodigo, nullptr, kSinCodigo, Calculada, true, "Impuesto Final (IGC o IA)", nullptr, 120, 330},
    {1, kSinCodigo, nullptr, kSinCodigo, Calculada, true, "Base afecta a Impuesto Final (IGC o IA)", nullptr,
     450, 330},
    {2, kSinCodigo, nullptr, kSinCodigo, Calculada, true, "% Tasa efectiva", nullptr, 780, 330},
    {3, kSinCodigo, nullptr, kSinCodigo, Calculada, true, "L6 Monto de ingreso diferido informado", nullptr,
     1110, 330},
    {4, kSinCodigo, nullptr, kSinCodigo, Calculada, true, "Tope crédito imputar", nullptr, 1440, 330},
    {5, kSinCodigo, nullptr, kSinCodigo, Digitada, false, "Remanente ejercicio anterior", "+", 2550, 330},
    {6, kSinCodigo, nullptr, kSinCodigo, Inactiva, true, "Reajuste del año", "+", 2880, 330},
    {7, kSinCodigo, nullptr, 1651, Inactiva, true, "Remanente ejercicio anterior reajustado", "=", 3210, 330},
    {8, kSinCodigo, nullptr, 1652, Inactiva, true, "Crédito recibido en el ejercicio", "+", 3540, 330},
    {9, kSinCodigo, nullptr, kSinCodigo, Inactiva, true, "Total de crédito disponible", "=", 3870, 330},
    {10, kSinCodigo, nullptr, 1653, Inactiva, true, "Crédito imputado en el ejercicio", "-", 4200, 330},
    {11, kSinCodigo, nullptr, 1654, Inactiva, true, "Remanente para ejercicio siguiente", "=", 4530, 330},
};
constexpr int kCajasSuperiores = 5;
constexpr int kCajaTasa = 2;
constexpr int kCajaRemanente = 5;

const OpcionesRecuadro kOpciones{Colocacion::Ninguna, Teclas::Ninguna, Salida::Ninguna};

double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
double detalle(const char* nombre, int grupo) {
    return ValorMonto(TraerDetalle(QString::fromUtf8(nombre), grupo));
}
// A detail value is kept as the plain digits of the box's amount.
QString textoDetalle(double v) { return QString::number(v, 'f', 0); }

}  // namespace frm_rec5_detail

namespace boxes {

namespace fr5 = frm_rec5_detail;
namespace forms = platform::forms;

FrmRec5::FrmRec5(QWidget* owner)
    : FormularioRecuadro(owner, fr5::kCajas, fr5::kDiseno, fr5::kOpciones, fr5::kRotulos) {
    setObjectName(QStringLiteral("FrmRec5"));
    // The long box title keeps within its band on two lines.
    Label3(0).setFontSize(7.5);
    // The upper block's captions are narrow; they follow the free labels in Label3.
    for (int i = 0; i < fr5::kCajasSuperiores; ++i)
        Label3(fr5::kRotulosSueltos + i).setFontName(QStringLiteral("Arial Narrow"));
    auto* porcentaje = new forms::Label(this);
    porcentaje->setObjectName(QStringLiteral("LabelPorcentaje"));
    porcentaje->Move(fr5::kDiseno.izqSigno, 780, fr5::kDiseno.anchoSigno, 330);
    porcentaje->setCaption(QStringLiteral("%"));
    porcentaje->setFontName(QStringLiteral("Arial"));
}

void FrmRec5::TvdREc5() {
    double impuesto = 0, base = 0;
    if (gImpuestoAdicional) {
        base = fr5::codigo(32);
        impuesto = Redondear(0.35 * base, 0);
    } else {
        impuesto = fr5::codigo(157);
        base = fr5::codigo(170);
    }
    mostrar(0, impuesto);
    mostrar(1, base);
    // The rate shows as a plain number with the regional decimal mark (12,5).
    double tasa = 0;
    if (linea(1).Text() != QLatin1String("0") && valor(1) != 0) tasa = Redondear(valor(0) / valor(1), 3);
    linea(fr5::kCajaTasa).setText(platform::basic::CStr(tasa * 100));
    mostrar(3, fr5::detalle("S_MONTOIDC_BASEIMP", 40));
    const double porcentaje = platform::basic::readRegionalNumber(linea(fr5::kCajaTasa).Text()).value_or(0.0);
    mostrar(4, Redondear(porcentaje * valor(3), 0) / 100);
    // A remainder that could not be read shows 0 but is not written back over the stored one.
    bool leido = true;
    mostrar(fr5::kCajaRemanente, ValorMonto(TraerDetalle(QStringLiteral("REMANETNTEA_ANT"), 43, &leido)));
    remanenteLeido_ = leido;
    Calc();
}

// After a pass: the upper block and the preview again, then the codes as the pass stored them.
void FrmRec5::mostrarGuardado() {
    if (!Loaded()) return;
    TvdREc5();
    for (const CajaRecuadro& c : cajas())
        if (c.guarda != kSinCodigo) mostrar(c.indice, ValorMonto(TraerCodigo(c.guarda)));
}

void FrmRec5::Calc() {
    const QString remanente = linea(fr5::kCajaRemanente).Text();
    // Text that is not a number counts 0.
    const double r = leerMonto(remanente).value_or(0.0);
    mostrar(6, r > 0 ? ValorMonto(ActualizarMontoTexto(remanente, -1)) - valor(5) : 0.0);
    mostrar(7, valor(6) + valor(5));
    mostrar(8, fr5::detalle("S_CREDNSR65", 40) + fr5::detalle("S_CREDNSR", 40));
    mostrar(9, valor(8) + valor(7));
    // A credit imputed below 0 would be a tax: nothing is imputed then.
    mostrar(10, MaximoDeDos(0, MinimoDeDos(valor(4), valor(9))));
    mostrar(11, valor(9) - valor(10));
}

void FrmRec5::linea_KeyPress(int Index, int& KeyAscii) {
    if (Index == fr5::kCajaRemanente && KeyAscii == forms::vbKeyReturn) Calc();
}

void FrmRec5::linea_LostFocus(int Index) {
    // A remainder is a credit: below 0 it would raise the tax. The box keeps what it held.
    if (Index == fr5::kCajaRemanente && leerMonto(linea(Index).Text()).value_or(0.0) < 0) {
        // A negative the user typed is corrected where it was typed; a stored one is only shown.
        const bool tecleado = linea(Index).isModified();
        rechazarNegativo(Index);
        mostrarGuardado(*caja(Index));
        if (tecleado) forms::volverACaja(linea(Index));
        return;
    }
    if (Index == fr5::kCajaRemanente && linea(Index).isModified()) remanenteLeido_ = true;
    // Amounts are re-formatted; the rate keeps its decimals.
    if (Index != fr5::kCajaTasa) {
        forms::TextBox& t = linea(Index);
        t.setText(platform::basic::Format(t.Text(), platform::basic::kAmountPattern));
    }
    guardarRemanente();
    Calc();
}

// The remainder box shows its stored detail again; a refused text leaves the computations as they were.
void FrmRec5::mostrarGuardado(const CajaRecuadro& c) {
    if (c.indice != fr5::kCajaRemanente) {
        FormularioRecuadro::mostrarGuardado(c);
        return;
    }
    mostrar(c.indice, ValorMonto(TraerDetalle(QStringLiteral("REMANETNTEA_ANT"), 43)));
    Calc();
}

void FrmRec5::guardarRemanente() {
    const QString texto = linea(fr5::kCajaRemanente).Text();
    if (!remanenteLeido_ || !leerMonto(texto)) return;
    GuardarDetalle(QStringLiteral("REMANETNTEA_ANT"), 43, fr5::textoDetalle(ValorMonto(texto)), 1);
}

}  // namespace boxes

namespace boxes {
std::vector<std::span<const CajaRecuadro>> cajasFrmRec5() {
    return {std::span<const CajaRecuadro>(frm_rec5_detail::kCajas)};
}
}  // namespace boxes
