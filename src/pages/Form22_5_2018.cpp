#include "pages/Form22_5_2018.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "common/WorksheetLook.h"
#include "engine/PPMRetenciones.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/ResultadoDeclaracion.h"
#include "engine/TotalesLineas.h"
#include "pages/DeclaracionesPaginas.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/CodeLocations.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"

namespace pages::form22_5detail {
using enum Entrada;

const Apertura kPagos{"FormPagosProvisionales"};
const Apertura kDbx076b{"Dbx076b"};
const Apertura kDbx159{"Dbx159"};
const Apertura kDbx047{"Dbx047"};
const Apertura kDbx160{"Dbx160"};
const Apertura kDbx189{"Dbx189"};
const Apertura kDbx190{"Dbx190"};
const Apertura kDbx252{"Dbx252"};
const Apertura kDbx173{"Dbx173"};
const Apertura kDbx183{"Dbx183"};
const Apertura kDbx081{"Dbx081"};
const Apertura kDbx287{"Dbx287"};
constexpr int kNo = kSinCambio;

// index, code, line, entry, opens, code set, help key, row, column (first amount, second, total),
// caption
const Casilla kCasillas[] = {
    {0, 51, 73, Digitada, nullptr, kNo, "74", 0, 0,
     "Reliquidación IGC por término de giro de empresa acogida al régimen del art. 14 letras A) y D) N° 3, "
     "según art. 38 bis N° 3 LIR"},
    {1, 63, 73, Digitada, nullptr, kNo, "74", 0, 1},
    {2, 71, 73, Digitada, nullptr, kNo, "74", 0, 2},
    {3, 36, 74, Calculada, &kPagos, 36, "47", 1, 0,
     "Pagos provisionales, según art. 84 y 14 letra D) N° 3 letra (k) LIR"},
    {4, 848, 74, Digitada, nullptr, kNo, "53", 1, 1, "Crédito Fiscal AFP, según Art.23 D.L. N°3.500."},
    {5, 849, 74, Calculada, nullptr, kNo, "50", 1, 2},
    {6, 82, 75, Calculada, &kDbx076b, 82, "53", 2, 0,
     "Crédito por Gastos de Capacitación.Según Ley N° 19.518"},
    {30, 1123, 75, Digitada, nullptr, kNo, nullptr, 2, 1,
     "Crédito por desembolsos directos por trazabilidad (Art. 60 quinquies C.T.)"},
    {31, 1125, 75, Calculada, nullptr, kNo, nullptr, 2, 2},
    {7, 83, 76, Digitada, nullptr, kNo, "50", 3, 0, "Crédito Empresas Constructoras."},
    {8, 173, 76, Digitada, nullptr, kNo, "50", 3, 1,
     "Crédito por Reintegro Peajes, según Art.1° Ley N° 19.764."},
    {9, 612, 76, Calculada, &kDbx159, 612, "52", 3, 2},
    {10, 198, 77, Calculada, nullptr, 198, "53", 4, 0,
     "Retenciones por rentas declaradas en código 110 (Recuadro N°1)"},
    {11, 54, 77, Calculada, &kDbx047, 54, "54", 4, 1,
     "Mayor retención por sueldos, pensiones y otras rentas similares declaradas en código 1098"},
    {12, 611, 77, Calculada, &kDbx160, 611, nullptr, 4, 2},
    {13, 832, 78, Calculada, &kDbx189, 832, nullptr, 5, 0,
     "Retenciones por rentas declaradas en códigos 155 y/o 767"},
    {14, 833, 78, Calculada, &kDbx190, 833, "55", 5, 1,
     "Retenciones por rentas declaradas en códigos 104, 106, 108, 955, 1632, 155, 1032, 908, 951 y 32"},
    {15, 834, 78, Calculada, nullptr, kNo, nullptr, 5, 2},
    {16, 912, 79, Calculada, &kDbx252, 912, "48", 6, 0,
     "PPUA sin derecho a devolución, según art. 27 transitorio de la ley N° 21.210"},
    {17, 167, 79, Digitada, nullptr, kNo, "48", 6, 1,
     "PPUA con derecho a devolución, según art. 27 transitorio de la ley N° 21.210"},
    {18, 747, 79, Calculada, &kDbx173, kNo, "48", 6, 2},
    {19, 119, 80, Calculada, nullptr, kNo, "51", 7, 0,
     "Remanente de crédito por reliquidación del IUSC y/o por ahorro neto positivo, proveniente de códigos "
     "162 y/o 174"},
    {20, 116, 80, Calculada, nullptr, kNo, nullptr, 7, 1,
     "Remanente de crédito por IDPC proveniente de códigos 1638 y/o 610"},
    {21, 757, 80, Calculada, &kDbx183, kNo, nullptr, 7, 2},
    {22, 58, 81, Calculada, &kDbx081, 58, nullptr, 8, 0,
     "Créditos puestos a disposición de los socios por la sociedad respectiva, según instrucciones."},
    {23, 870, 81, Digitada, nullptr, kNo, "51", 8, 1,
     "Crédito por Sistemas Solares Térmicos, según Ley N° 20.365."},
    {24, 871, 81, Calculada, nullptr, kNo, nullptr, 8, 2},
    {33, 1645, 82, Calculada, &kDbx287, 1645, nullptr, 9, 2,
     "PPM puestos a disposición de los propietarios de empresas del régimen de transparencia tributaria del "
     "art. 14 letra D) N° 8 LIR"},
    {25, 181, 83, Digitada, nullptr, kNo, "53", 10, 0,
     "Pago Provisional Exportadores, según ex-Art. 13 Ley N° 18.768."},
    {26, 881, 83, Digitada, nullptr, kNo, nullptr, 10, 1,
     "Retenciones sobre intereses, según art. 74 N° 7 LIR"},
    {27, 882, 83, Calculada, nullptr, kNo, nullptr, 10, 2},
    {35, 1646, 84, Digitada, nullptr, kNo, nullptr, 11, 0,
     "Reintegro de devolución anticipada de impuesto a la renta, según art. Primero N° 2 Ley N° 21.207"},
    {36, 1647, 84, Digitada, nullptr, kNo, nullptr, 11, 1, "Excedente crédito por IDPC del código 76"},
    {32, 1648, 84, Calculada, nullptr, kNo, nullptr, 11, 2},
    {28, 900, 85, Mostrada, nullptr, kNo, nullptr, 12, 2,
     "Cargo por Cotizaciones Previsionales según Arts.89 y Sgtes. D.L. N° 3.500."},
    {37, 1796, 86, Digitada, nullptr, kNo, nullptr, 13, 2, "Monto a pagar cuota préstamo Tasa 0%"},
    {29, 305, 87, Mostrada, nullptr, kNo, nullptr, 14, 2,
     "RESULTADO LIQUIDACIÓN ANUAL IMPUESTO RENTA (Si el resultado es negativo o cero, deberá declarar por "
     "Internet)."},
    {34, 1649, 86, Mostrada, nullptr, kNo, nullptr, 15, 2,
     "Cargo por devolución anticipada de retención de honorarios enero y febrero de 2020 (beneficio especial "
     "para trabajadores independientes D.S. N° 420 de 2020, del Min. de Hacienda)"},
};

const Renglon kRenglones[] = {
    {"73", "", "-", 660}, {"74", "", "-", 540}, {"75", "", "-", 540},       {"76", "", "-", 540},
    {"77", "", "-", 660}, {"78", "", "-", 660}, {"79", "", "-", 540},       {"80", "", "-", 660},
    {"81", "", "-", 660}, {"82", "", "-", 780}, {"83", "", "-", 540},       {"84", "", "-", 660},
    {"85", "", "+", 540}, {"86", "", "+", 420}, {"87", "", "=", 660, true}, {"86", "", "+", 660, false, true},
};

const int kColumnas[] = {3260, 7710, 9320};
const Diseno kDiseno{11200, 9240, 120, 360, 0, 2900, 450, 1100, kColumnas, 10920, 7};

// A legal entity outside the 59 million range: its line 81 credits are not entered on the page.
bool rutSinLinea81(double rut) {
    return (rut <= 0 || rut >= 50000000) && !(rut >= 59000000 && rut <= 59999999);
}

}  // namespace pages::form22_5detail

using namespace pages;

Form22_5_2018::Form22_5_2018(QWidget* owner)
    : PaginaF22(owner, form22_5detail::kCasillas, form22_5detail::kRenglones, form22_5detail::kDiseno) {
    setObjectName(QStringLiteral("Form22_5_2018"));
    linea(37).setBackColor(kColorCajaCalculada);
    for (int i : {15, 24, 27, 29, 33, 37}) linea(i).setLocked(true);
    linea(10).setToolTipText(QStringLiteral("F2 o doble clic: abre la hoja de trabajo"));
}

int Form22_5_2018::GetLineNav(int Index) {
    if (Index >= 0 && Index <= 2) return 74;
    if (Index >= 3 && Index <= 5) return 75;
    if (Index == 6) return 76;
    if (Index >= 7 && Index <= 27) return 77 + (Index - 7) / 3;
    if (Index == 28) return 85;
    if (Index == 29) return 86;
    return 0;
}

int Form22_5_2018::GetCodNav(int Index) {
    static const int kCodigos[] = {71,  612, 36, -1, 116, 611, 119, 198, 54,
                                   747, 757, 58, -1, -1,  305, 173, -1,  82};
    if (Index >= 0 && Index < int(std::size(kCodigos))) return kCodigos[Index];
    return Index == 31 ? 912 : -1;
}

void Form22_5_2018::Form_Load() {
    IniciarCodigosPagina5();
    prepararVentana();
    for (int i : {3, 6, 9, 10, 11, 12, 16, 18, 19, 20, 21, 22}) BloqueaCaja(linea(i));
    if (form22_5detail::rutSinLinea81(ValorMonto(gRutCarpeta))) BloquearControl(linea(22), false);
    TvForm22_5();
}

void Form22_5_2018::Form_Unload(int& Cancel) {
    (void)Cancel;
    GrForm22_5();
}

void Form22_5_2018::llenar(int indice, double codigo) { mostrar(indice, valorCodigo(codigo)); }

void Form22_5_2018::guardarNumero(double codigo, int indice) {
    if (const std::optional<double> v = leerMonto(linea(indice).Text())) GuardarCodigo(codigo, 1, *v);
}

void Form22_5_2018::total834() {
    GuardarCodigo(834, 1, valorCodigo(832) + valorCodigo(833));
    llenar(15, 834);
}

void Form22_5_2018::TvForm22_5() {
    CalcCod58y305();
    llenar(2, 71);
    llenar(3, 36);
    llenar(6, 82);
    if (gTributaComoPersona != 0)
        llenar(20, 116);
    else
        linea(20).setText(QStringLiteral("0"));
    llenar(9, 612);
    llenar(10, 198);
    llenar(11, 54);
    llenar(12, 611);
    llenar(19, 119);
    llenar(22, 58);
    llenar(8, 173);
    if (gTributaComoPersona != 0)
        mostrar(21, valorCodigo(116) + valorCodigo(119));
    else
        linea(21).setText(QStringLiteral("0"));
    llenar(0, 51);
    llenar(1, 63);
    llenar(7, 83);
    llenar(25, 181);
    const bool ppua = gTipoRegimen == 1 || gTipoRegimen == 2;
    if (ppua) {
        llenar(16, 912);
        llenar(17, 167);
        llenar(18, 747);
    } else {
        for (int i : {16, 17, 18}) linea(i).setText(QStringLiteral("0"));
    }
    for (int i : {16, 17, 18}) {
        linea(i).setEnabled(ppua);
        linea(i).setLocked(!ppua);
    }
    if (!ppua) llenar(17, 167);
    llenar(26, 881);
    llenar(28, 900);
    CalcCod769();
    llenar(23, 870);
    mostrar(24, valorCodigo(58) + valorCodigo(870));
    llenar(26, 881);
    llenar(27, 881);
    mostrar(27, leerMonto(linea(27).Text()).value_or(0.0) + valorCodigo(181));
    llenar(33, 1645);
    llenar(35, 1646);
    llenar(36, 1647);
    llenar(32, 1648);
    llenar(34, 1649);
    llenar(37, 1796);
    llenar(4, 848);
    llenar(5, 849);
    llenar(13, 832);
    llenar(14, 833);
    llenar(15, 834);
    // Line 75's traceability credit is stored like the other typed amounts, so it is shown from the
    // store with its line total.
    llenar(30, 1123);
    llenar(31, 1125);
    GuardarCodigo(882, 1, leerMonto(linea(27).Text()).value_or(0.0));
    llenar(29, 305);
    const int tipo = gTipoContribuyente;
    linea(10).setEnabled(!(tipo == 2 || tipo == 4 || tipo == 5 || tipo == 9));
    llenar(18, 747);
}

void Form22_5_2018::mostrarGuardado() {
    PaginaF22::mostrarGuardado();
    // As the redraw: line 79's PPUA belongs to regimes 14 A and Pro Pyme (its typed box shows its code
    // all the same), line 80's remainders to a person.
    if (gTipoRegimen != 1 && gTipoRegimen != 2)
        for (int i : {16, 18}) MostrarEnCaja(linea(i), QStringLiteral("0"));
    if (gTributaComoPersona == 0)
        for (int i : {20, 21}) MostrarEnCaja(linea(i), QStringLiteral("0"));
}

void Form22_5_2018::linea_Change(int Index) {
    switch (Index) {
        case 13:
        case 14:
            total834();
            break;
        case 3:
        case 4:
        case 5: {
            // While a number is still being typed (a lone sign, letters) the stored total stays.
            const std::optional<double> caja3 = platform::basic::readRegionalNumber(linea(3).Text());
            const std::optional<double> caja4 = leerMonto(linea(4).Text());
            if (!caja3)
                GuardarCodigo(849, 1, valorCodigo(848));
            else if (caja4)
                GuardarCodigo(849, 1, *caja3 + *caja4);
            llenar(5, 849);
            break;
        }
        case 6:
        case 30: {
            const std::optional<double> caja30 = leerMonto(linea(30).Text());
            const std::optional<double> caja6 = leerMonto(linea(6).Text());
            if (caja30 && caja6) mostrar(31, *caja30 + *caja6);
            break;
        }
        default:
            return;
    }
    CalcCod747();
}

void Form22_5_2018::CALCULA_AT2011() {
    using platform::basic::CStr;
    const double a = ValorMonto(linea(22).Text());
    platform::forms::TextBox& caja23 = linea(23);
    double s = a;
    if (caja23.Text() != QLatin1String("0") && !caja23.Text().isEmpty())
        s = leerMonto(caja23.Text()).value_or(0.0) + a;
    else
        caja23.setText(QStringLiteral("0"));
    mostrar(24, s);
    const double c881 = platform::basic::Round(valorCodigo(881), 0);
    const double c181 = platform::basic::Round(valorCodigo(181), 0);
    // Text that is not an amount stores nothing: the box's leave shows the stored amount again.
    if (leerMonto(caja23.Text())) GuardarCodigo(870, 1, ValorMonto(caja23.Text()));
    const std::optional<double> caja22 = leerMonto(linea(22).Text());
    const std::optional<double> v23 = leerMonto(caja23.Text());
    if (caja22 && v23) GuardarCodigo(871, 1, *caja22 + *v23);
    llenar(24, 871);
    mostrar(27, c181 + c881);
    const double c6 = platform::basic::Round(leerMonto(linea(6).Text()).value_or(0.0), 0);
    const double c30 = platform::basic::Round(leerMonto(linea(30).Text()).value_or(0.0), 0);
    mostrar(31, c6 + c30);
    mostrar(32, ValorMonto(linea(35).Text()) + ValorMonto(linea(36).Text()));
}

void Form22_5_2018::Linea_GotFocus(int Index) {
    PaginaF22::Linea_GotFocus(Index);
    if (Index >= 0 && Index <= 2) {
        linea(Index).setSelStart(0);
        linea(Index).setSelLength(20);
    }
    if (Index == 24 || Index == 26 || Index == 27) CALCULA_AT2011();
}

void Form22_5_2018::linea_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
        case 0:
        case 1:
        case 2:
            EnviarTab(KeyAscii);
            return;
        case 4:
        case 7:
        case 8:
        case 17:
        case 23:
        case 25:
        case 26:
        case 30:
        case 35:
        case 36:
        case 37:
            EnviarTab(KeyAscii);
            CALCULA_AT2011();
            return;
        case 28:
            // A message on every key would take the keys typed after it: they are refused as on any
            // box the page fills, and Enter says why. The box keeps the amount it shows.
            if (teclaRehusada(Index, KeyAscii))
                platform::MsgBox(QStringLiteral("El Código 900, solo puede ser determinado por el SII. "),
                                 platform::vbOKOnly | platform::vbInformation);
            return;
        default:
            teclaCajaConHoja(Index, KeyAscii);
            return;
    }
}

bool Form22_5_2018::abreHojaConTecla(int indice) const {
    return indice == 10 || PaginaF22::abreHojaConTecla(indice);
}

void Form22_5_2018::linea_DblClick(int Index) {
    if (!esBlanca(Index)) return;
    gLineaActual = GetLineNav(Index);
    gCodigoActual = GetCodNav(Index);
    const double rut = ValorMonto(gRutCarpeta);
    switch (Index) {
        case 9:
            gVarianteDbx159 = QStringLiteral("48");
            abrirCasilla(Index);
            break;
        case 10: {
            gLineaActual = 77;
            gCodigoActual = 198;
            const bool rut59 = rut >= 59000000 && rut <= 59999999;
            const bool dbx163 = gTributaComoPersona == 0 || (rut59 && (gMarcaCodigo68 || gImpuestoAdicional));
            abrirHoja(dbx163 ? QStringLiteral("Dbx163") : QStringLiteral("Dbx079"), this);
            break;
        }
        case 16:
            abrirCasilla(Index);
            TvForm22_5();
            break;
        case 19:
            gLineaActual = 81;
            break;
        case 22:
            gLineaActual = 81;
            gCodigoActual = 58;
            if (rut >= 50000000 && rut <= 59999999 && valorCodigo(86) != 0) {
                platform::Beep();
                platform::MsgBox(
                    QStringLiteral(
                        "Usted tiene crédito puesto a disposición de los socios (Línea 55 Código 86). "
                        "Elimine estos créditos antes de ingresar detalles en la Línea 52 Código 58."),
                    platform::vbOKOnly | platform::vbExclamation);
                return;
            }
            abrirCasilla(Index);
            CALCULA_AT2011();
            break;
        default:
            abrirCasilla(Index);
            break;
    }
    gCampoCalculadora = nullptr;
    recalcular(true, true);
    TvForm22_5();
}

void Form22_5_2018::linea_LostFocus(int Index) {
    // A transfer fills the store itself: the page leaves it alone.
    if (gTraspasoEnCurso == -1) return;
    platform::forms::TextBox& caja = linea(Index);
    if (const std::optional<double> v = leerMonto(caja.Text())) caja.setText(textoMonto(*v));
    if (caja.Text().isEmpty()) caja.setText(QStringLiteral("0"));
    if (!leerMonto(caja.Text())) return;
    if (Index >= 23 && Index <= 27) CALCULA_AT2011();
    if (Index == 28) GuardarCodigo(900, 1, ValorMonto(caja.Text()));
    guardarNumero(848, 4);
    total834();
    const auto validado = [this](int i, double codigo) {
        ValidarNumero(linea(i));
        GuardarCodigo(codigo, 1, ValorMonto(linea(i).Text()));
    };
    switch (Index) {
        case 0:
        case 1:
        case 2:
            GuardarCodigo(casilla(Index)->codigo, 1, ValorMonto(caja.Text()));
            break;
        case 7:
            validado(7, 83);
            CalcCod612();
            break;
        case 8:
            validado(8, 173);
            break;
        case 17:
            validado(17, 167);
            CalcCod747();
            break;
        case 25:
            validado(25, 181);
            break;
        case 30:
            validado(30, 1123);
            break;
        default:
            break;
    }
    const std::optional<double> caja3 = leerMonto(linea(3).Text());
    const std::optional<double> caja4 = leerMonto(linea(4).Text());
    if (caja3 && caja4) GuardarCodigo(849, 1, *caja3 + *caja4);
    guardarNumero(881, 26);
    guardarNumero(1646, 35);
    guardarNumero(1647, 36);
    guardarNumero(1648, 32);
    guardarNumero(1649, 34);
    guardarNumero(1796, 37);
    recalcularTrasGuardar(false);
    TvForm22_5();
}

void Form22_5_2018::GrForm22_5() {
    CalcCod912();
    store::enUnaTransaccion([this] {
        guardarNumero(173, 8);
        guardarNumero(167, 17);
        guardarNumero(83, 7);
        guardarNumero(181, 25);
        guardarNumero(51, 0);
        guardarNumero(63, 1);
        guardarNumero(1123, 30);
        GuardarCodigo(848, 1, ValorMonto(linea(4).Text()));
        GuardarCodigo(1796, 1, ValorMonto(linea(37).Text()));
    });
    TvForm22_5();
}

namespace pages {
DeclaracionPagina declaracionForm22_5_2018() {
    return {
        form22_5detail::kCasillas, form22_5detail::kRenglones, "Form22_5_2018", &form22_5detail::kDiseno, {}};
}
}  // namespace pages
