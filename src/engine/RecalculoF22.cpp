#include "engine/RecalculoF22.h"

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "admin/CargaDatosContribuyente.h"
#include "admin/EsIGCEspecial.h"
#include "common/Conv32.h"
#include "common/SeccionF22.h"
#include "engine/AccesoMotor.h"
#include "engine/FilasEscritas.h"
#include "engine/RespuestasEnArchivo.h"
#include "engine/AhorroNeto.h"
#include "engine/AvisosPasada.h"
#include "engine/AyudasMotor.h"
#include "engine/BaseImponibleIGC.h"
#include "engine/CertificadosSueldos.h"
#include "engine/Codigos2223y2224.h"
#include "engine/Codigos636a643.h"
#include "engine/Control838.h"
#include "engine/Credito608.h"
#include "engine/CreditoIngresoDiferido.h"
#include "engine/CreditosAjustados.h"
#include "engine/CreditosArt56.h"
#include "engine/CreditosIGC.h"
#include "engine/GananciaCapital.h"
#include "engine/ImpuestoAdicional.h"
#include "engine/ImpuestosUnicos.h"
#include "engine/LineaSueldos.h"
#include "engine/LineasCreditoAhorro.h"
#include "engine/LineasHojas.h"
#include "engine/LineasDigitadas.h"
#include "engine/LineasSuma.h"
#include "engine/PPMRetenciones.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajaDFL2.h"
#include "engine/RebajaIntereses.h"
#include "engine/RebajasAPV.h"
#include "engine/Recuadro22.h"
#include "engine/Recuadro24Prestamos.h"
#include "engine/Recuadro6Regimen.h"
#include "engine/Recuadro9.h"
#include "engine/Recuadros5y6.h"
#include "engine/Recuadros7y23.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/ReglasCruzadas.h"
#include "engine/ReglasDeclaracion.h"
#include "engine/ReglasValidacion.h"
#include "engine/RentaTotal.h"
#include "engine/RentasAtribuidas.h"
#include "engine/RentasCapitalHonorarios.h"
#include "engine/RentasPresuntas.h"
#include "engine/ResultadoDeclaracion.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "engine/RetirosAPV.h"
#include "engine/RetirosTransparentes.h"
#include "engine/SueldosMensuales.h"
#include "engine/TotalesLineas.h"
#include "parameters/ImpuestoGlobal.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/VigilanciaF22.h"

int gModoRecalculo = 0;

namespace recalculo_detail {

// What one pass carries from step to step besides the store.
struct Pasada {
    bool forzado = false;
    bool mensajes = false;
    bool resultado = true;
    bool termina = false;   // a step ended the pass (P1, the gate, the line-4 check)
    bool deshacer = false;  // it ended the pass half done: nothing the pass stored is kept
    double avaluo = 0;      // appraisal of the line-4 dwelling row
    // The balance as the result lines read it: codes 304 and 305 after the balance step.
    double saldo304 = 0, saldo305 = 0;
    bool saldoLeido = false;
    bool repetir = false;           // the result lines run once more
    bool repetido = false;          // they did
    bool compuertaCerrada = false;  // not forced with automatic recalculation off: nothing ran
    // The pass's transaction trusts the marks the return's connection kept since its last look instead of
    // waiting for a look (Connection::beginTransOnKnownMarks): should another desk have committed since,
    // the pass keeps and says nothing and runs again, beginning with a look.
    bool confiar = false;
};

engine::ObservadorPasos& observador();

// The place in the table of the step running (kNingunPaso between steps and outside a pass), for whoever
// watches what the steps read and write.
constexpr size_t kNingunPaso = size_t(-1);
size_t gPasoEnCurso = kNingunPaso;
engine::ObservadorAccesos gObservadorAccesos;

// Tells the accesses the store sees to the observer, with the step running; none outside a step.
class VigiaDePasos : public store::ObservadorF22 {
public:
    void codigoLeido(double codigo) override { decir(engine::AccesoPaso::LeeCodigo, codigo); }
    void codigoGuardado(double codigo, double valor) override {
        decir(engine::AccesoPaso::EscribeCodigo, codigo, {}, 0, valor);
    }
    void detalleLeido(const QString& nombre, double grupo) override {
        decir(engine::AccesoPaso::LeeDetalle, 0, nombre, grupo);
    }
    void detalleGuardado(const QString& nombre, double grupo) override {
        decir(engine::AccesoPaso::EscribeDetalle, 0, nombre, grupo);
    }

private:
    static void decir(engine::AccesoPaso::Clase clase, double codigo, const QString& nombre = {}, double grupo = 0,
                      double valor = 0) {
        if (gPasoEnCurso == kNingunPaso || !gObservadorAccesos) return;
        gObservadorAccesos({gPasoEnCurso, clase, codigo, nombre, grupo, valor});
    }
};

// The hourglass on the whole screen while the lines are computed; the pointer the pass found is put
// back on every way out.
class RelojDeArena {
public:
    void activar() {
        if (activo_) return;
        previo_ = platform::forms::Screen::MousePointer();
        platform::forms::Screen::setMousePointer(platform::forms::vbHourglass);
        activo_ = true;
    }
    void restaurar() {
        if (!activo_) return;
        platform::forms::Screen::setMousePointer(previo_);
        activo_ = false;
    }
    ~RelojDeArena() { restaurar(); }

private:
    int previo_ = platform::forms::vbDefault;
    bool activo_ = false;
};

// A step of the pass. What it reads and writes is declared beside the table, by its name
// (DeclaracionesPasos.cpp): every step runs after the steps that write what it reads, but for a second
// round of a fixed point, which runs a step again once the codes its first round could not yet read are
// stored (the first round's figure is what the steps between take; its readers whose answer a second
// round could change run again too).
struct Paso {
    const char* nombre;
    bool cuenta;  // a false answer makes the pass's result false
    bool (*cuerpo)(Pasada&, RelojDeArena&);
    double selectorAhorro = 0;  // the savings line the step computes, set just before it
    const char* vueltaDe = nullptr;  // the step whose second round it is (nullptr: none)
};

template <void (*F)()>
bool hacer(Pasada&, RelojDeArena&) {
    F();
    return true;
}
template <bool (*F)()>
bool verificar(Pasada&, RelojDeArena&) {
    return F();
}
bool nada(Pasada&, RelojDeArena&) { return true; }

bool existeBase(Pasada& p, RelojDeArena&) {
    // A pass that trusts the marks takes the return as its last look found it: its transaction's check
    // fails when the return was dropped since, and the pass then runs again from here after a real look.
    if (!(p.confiar ? store::existeBaseF22AlConfiar() : ExisteBaseF22())) p.termina = true;
    return true;
}

bool abrirBase(Pasada& p, RelojDeArena&) {
    if (!AbrirBaseF22()) {
        const QString d = gConexionF22.errorDescription();
        throw engine::ErrorMotor(d.isEmpty() ? QStringLiteral("No se pudo abrir la base de datos del F22.")
                                             : d);
    }
    // One transaction for the pass: the steps' many small stores cost one write, and a pass that
    // fails leaves the return as it found it.
    if (!(p.confiar ? gConexionF22.beginTransOnKnownMarks() : gConexionF22.beginTrans())) {
        const QString d = gConexionF22.errorDescription();
        throw engine::ErrorMotor(d.isEmpty() ? QStringLiteral("No se pudo abrir la base de datos del F22.")
                                             : d);
    }
    engine::filas_escritas::prepararEspejos();  // before anything is read: its tables' making drops nothing
    // What the opening set from the return and the administration database, and the steps read, is
    // taken from its sources again before any step reads it: one pass after code 68, the year's
    // parameters or the taxpayer's additional-tax constant changed (in a page, by a restore or a
    // transfer, by another process) computes what the pass of a fresh opening does.
    QString causa;
    if (!engine::seguirDatosContribuyente(&causa)) throw engine::ErrorMotor(causa);
    return true;
}

bool compuerta(Pasada& p, RelojDeArena&) {
    if (!p.forzado && gModoRecalculo == 0) {
        p.resultado = false;
        p.termina = true;
        p.compuertaCerrada = true;
    }
    return true;
}

bool tasaReajuste(Pasada&, RelojDeArena&) {
    gTasaReajustePago = engine::detalleTexto(QStringLiteral("TASAREAJUSTE2022"), 41) == u"0" ? 4.2 : 5.6;
    return true;
}

bool codigo705(Pasada&, RelojDeArena&) {
    const double c = engine::codigo(704) - engine::codigo(930);
    engine::guardarCodigo(705, c < 0 ? 0 : c);
    return true;
}

bool relojActivo(Pasada&, RelojDeArena& reloj) {
    reloj.activar();
    return true;
}

bool relojFin(Pasada&, RelojDeArena& reloj) {
    reloj.restaurar();
    return true;
}

bool avaluoHabitacional(Pasada& p, RelojDeArena&) {
    const platform::db::Recordset rs =
        engine::consulta(QStringLiteral("select * from EDA21 where TIPOPROP = '04HABI'"));
    p.avaluo = rs.eof() ? 0 : engine::campo(rs, QStringLiteral("Avaluo"));
    return true;
}

bool rebajaDfl2(Pasada&, RelojDeArena&) { return CalculaRebajaDividendosDFL2(); }
bool recuadro5(Pasada&, RelojDeArena&) { return CalcRecuadro5Acciones(true); }

bool controlLinea4(Pasada& p, RelojDeArena& reloj) {
    if (engine::detalle(QStringLiteral("RebAval04"), 24) == 0 && p.avaluo != 0) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("Ingrese a la Línea 4 y Corrija la Rebaja de las Rentas No Afectas 1a. "
                           "Categoría por BIENES RAICES HABITACIONALES"),
            platform::vbExclamation);
        reloj.restaurar();
        // The lines after this check are not recalculated: printing and filing must not go on, and
        // the lines before it are not kept beside the old ones of the rest of the return.
        p.resultado = false;
        p.termina = true;
        p.deshacer = true;
    }
    return true;
}

bool depositosApv(Pasada& p, RelojDeArena&) {
    CalculaRebajaDepositosAPV(p.mensajes);
    return true;
}
bool apvHonorarios(Pasada& p, RelojDeArena&) {
    CalculaRebajaAPVHonorarios(p.mensajes);
    return true;
}
bool certificados(Pasada&, RelojDeArena&) {
    TotalizaCertificadosSueldos(true);
    return true;
}
bool cod628y651(Pasada&, RelojDeArena&) {
    CalcCod628y651();
    return true;
}
bool cod914y925y1050(Pasada&, RelojDeArena&) {
    CalcCod914y925y1050();
    return true;
}
bool cod1007(Pasada&, RelojDeArena&) {
    CalcCod1007();
    return true;
}
bool cod114(Pasada&, RelojDeArena&) { return CalcCod114(); }
bool resultado(Pasada&, RelojDeArena&) {
    MuestraResultadoF22();
    return true;
}
bool linea66(Pasada& p, RelojDeArena&) { return val_Linea66(p.mensajes); }
bool a13(Pasada& p, RelojDeArena&) { return val_A13(p.mensajes); }

bool aviso776(Pasada&, RelojDeArena&) {
    if (std::fabs(engine::codigo(776)) > 0)
        engine::alTerminarPasada([] { platform::showNotice(QStringLiteral("Msg1")); });
    return true;
}

// The lines of another regime that hold amounts, and the credits counted for less than was typed (the
// education credit the return cannot claim whole among them), said by a pass that may show its
// messages: the reasons are read where the user reads.
bool avisoOtroRegimen(Pasada& p, RelojDeArena&) {
    if (p.mensajes) {
        AvisarLineasOtroRegimen();
        engine::avisarCreditosAjustados();
    }
    return true;
}

// Runs one box computation of the regime, telling the observer its name first.
void recuadro(const char* nombre, void (*calculo)()) {
    if (const auto& o = observador()) o(QLatin1String(nombre));
    calculo();
}

bool recuadrosRegimen(Pasada&, RelojDeArena&) {
    switch (gTipoRegimen) {
        case 1:
            recuadro("CalcRecuadros14A", CalcRecuadros14A);
            recuadro("CalcRec16SAC", CalcRec16SAC);
            break;
        case 2:
            recuadro("CalcRecuadrosProPyme", CalcRecuadrosProPyme);
            break;
        case 7:
            recuadro("CalcRecuadros14G", CalcRecuadros14G);
            break;
        default:
            break;
    }
    return true;
}

// The balance the result lines (refund, payment, readjustment, the label) read is stored by the
// balance step before code 31 and the lines after it are: when the balance the return ends with
// differs, those lines run once more, so that one pass shows what a second one would.
size_t indicePaso(const char* nombre);
bool correrPaso(size_t i, Pasada& p, RelojDeArena& reloj);

bool saldoAsentado(Pasada& p, RelojDeArena& reloj) {
    if (!p.saldoLeido || p.repetido) return true;
    // The table does not move: its place is looked for once.
    static const size_t kCalcCod304 = indicePaso("CalcCod304");
    correrPaso(kCalcCod304, p, reloj);
    if (engine::codigo(304) != p.saldo304 || engine::codigo(305) != p.saldo305) p.repetir = true;
    return true;
}

// The pass, in its order. Steps with no computation of their own stay in the list (empty), so that
// the order reads as the return's lines do. Each step runs after the steps that write what it reads (the
// declarations beside the table say what that is, and a test holds the order to them); a step that runs
// a computation again once what it could not yet read is stored names the step it is a second round of.
const Paso kPasos[] = {
    {"ExisteBaseF22", false, existeBase},              // P1
    {"AbrirBaseF22", false, abrirBase},                // P2
    {"CalcCod846y787", false, hacer<CalcCod846y787>},  // P3
    {"CompuertaRecalculo", false, compuerta},          // P4
    {"TasaReajustePago", false, tasaReajuste},         // P5
    {"RecalculaResumenHonorarios", false, hacer<RecalculaResumenHonorarios>},
    {"TotalizaSueldosMensuales", false, hacer<TotalizaSueldosMensuales>},
    {"RecalculaResumenSueldos", false, hacer<RecalculaResumenSueldos>},
    {"TotalizaCertificadosSueldos", false, certificados},  // P10
    {"CalcRec22Transparencia", false, hacer<CalcRec22Transparencia>},
    {"CalcRecuadro7Totales", false, hacer<CalcRecuadro7Totales>},
    // The regime's boxes and IDPC lines before the lines of the return that take their codes (the PPM,
    // the credits, the balance); the boxes work out box 7's totals again by the same rule. Code 841 is
    // stored first, so that the boxes' figure of it is the one that stands.
    {"CalcCod841", true, verificar<CalcCod841>},
    {"RecuadrosRegimen", false, recuadrosRegimen, 0, "CalcRecuadro7Totales"},
    {"CalcIDPCRegimen", false, hacer<CalcIDPCRegimen>},
    {"CalcRecuadro9FUR", false, hacer<CalcRecuadro9FUR>},
    {"CalcRecuadro23Totales", false, hacer<CalcRecuadro23Totales>},
    {"CalcRecuadro6OtrosRegimenes", false, hacer<CalcRecuadro6OtrosRegimenes>},
    {"CalcCod1066", false, hacer<CalcCod1066>},
    {"RelojDeArena", false, relojActivo},  // P13
    {"CalcCod834", false, hacer<CalcCod834>},
    {"val_Cod824y825", false, verificar<val_Cod824y825>},
    {"val_Cod827", false, verificar<val_Cod827>},
    {"CalcCod43", false, hacer<CalcCod43>},
    {"CalcCod21", false, hacer<CalcCod21>},
    {"AvaluoHabitacional", false, avaluoHabitacional},  // P19
    {"CalculaRebajaDividendosDFL2", true, rebajaDfl2},  // P20
    {"ControlLinea4", false, controlLinea4},            // P22
    {"CalcCod104y106", false, hacer<CalcCod104y106>},   // 1
    {"CalcLineas6y12", false, hacer<CalcLineas6y12>},
    {"CalcCodigosRP", false, hacer<CalcCodigosRP>},
    {"CalcCod600", false, hacer<CalcCod600>},  // 5
    {"LeeCampo044", false, nada},
    {"CalcCod108y603", false, hacer<CalcCod108y603>},
    {"CalcCod604y109", false, hacer<CalcCod604y109>},
    // Code 110 (box 1's fees) before the capital income, whose exemption asks whether the return has
    // taxed income; it runs again at its place, where the fees' pension rebate is known.
    {"CalcCod110", false, hacer<CalcCod110>},
    // The capital gains (1032) before the capital income too, for the same question.
    {"CalculaDetalleGananciaCapital", false, hacer<CalculaDetalleGananciaCapital>},
    {"CalcCod155", false, hacer<CalcCod155>},  // 10
    // Box 5 asks the same question of the same lines.
    {"CalcRecuadro5Acciones", true, recuadro5},  // P21
    {"CalcCod605", false, hacer<CalcCod605>},
    {"CalculaRebajaDepositosAPV", false, depositosApv},
    // It computes box 1 again when the rebate it finds moved.
    {"CalculaRebajaAPVHonorarios", false, apvHonorarios, 0, "RecalculaResumenHonorarios"},
    {"CalcCod110", false, hacer<CalcCod110>, 0, "CalcCod110"},  // 15
    {"RevisaRentaExenta", false, nada},
    {"CalcCod111", false, hacer<CalcCod111>},
    {"CalcCod119y757", false, hacer<CalcCod119y757>},
    {"CalculaCreditoIngresoDiferido", false, hacer<CalculaCreditoIngresoDiferido>},  // 20
    {"CalcCod628y651", false, cod628y651},
    // Box 3's lines before its balance 972, which adds them; the balance's remainder 643 takes the
    // credit lines 2223 to 2225, which are worked out from 972, and so is put again once they are known.
    {"CalcCod641", false, hacer<CalcCod641>, 641},
    {"CalcCod640", false, hacer<CalcCod640>, 640},
    {"CalcCod639", false, hacer<CalcCod639>, 639},  // 25
    {"CalcCod630", false, hacer<CalcCod630>},
    {"CalcCod972y643", false, hacer<CalcCod972y643>},
    {"CalculaCodigo2223", false, hacer<CalculaCodigo2223>},
    {"CalculaCodigo2224", false, hacer<CalculaCodigo2224>},
    {"CalcCod2225", false, hacer<CalcCod2225>},
    {"CalcCod972y643", false, hacer<CalcCod972y643>, 0, "CalcCod972y643"},
    {"CalcCod187", false, hacer<CalcCod187>},
    {"CalcCod838", false, hacer<CalcCod838>},
    {"CalcCod79", true, verificar<CalcCod79>},
    {"val_Linea72", true, verificar<val_Linea72>},
    {"CalcPPMCod36", false, hacer<CalcPPMCod36>},  // 30
    {"CalcCod82", false, hacer<CalcCod82>},
    {"CalcCod769Recalculo", false, hacer<CalcCod769Recalculo>},
    {"CalcCod198", false, hacer<CalcCod198>},
    {"CalcRebajasReliquidacion", false, hacer<CalcRebajasReliquidacion>},  // 35
    // The wages' line works out the pension rebate again, now that line 12's sum is known.
    {"CalcLineaSueldos", false, hacer<CalcLineaSueldos>, 0, "CalculaRebajaDepositosAPV"},
    // Code 611 adds code 54, which the wages' line stores.
    {"CalcCod611", false, hacer<CalcCod611>},
    // The capital income again, with the exemption's question answered by the whole return.
    {"CalcCod159y749", false, hacer<CalcCod159y749>, 0, "CalcCod155"},
    // The credit of line 34 sums the dividends' credits, which the capital income stores.
    {"CalcCod608", false, hacer<CalcCod608>},
    {"CalcCod746", false, hacer<CalcCod746>},
    {"CalculaRebajaInteresesHipotecarios", false, hacer<CalculaRebajaInteresesHipotecarios>},  // 40
    // The dividends' increment (159) is stored again by the two steps that take it in.
    {"CalcCod169", false, hacer<CalcCod169>, 0, "CalcCod159y749"},
    {"CalcCod176", false, hacer<CalcCod176>},
    {"SumaCod643", false, nada},
    {"RevisaArriendosPresunta", false, hacer<RevisaArriendosPresunta>},
    {"CalcCod114", true, cod114},  // 45
    {"CalcCod158", false, hacer<CalcCod158>},
    {"CalcCod764", false, hacer<CalcCod764>},
    {"CalcCod751", false, hacer<CalcCod751>},
    {"CalcAhorroNetoNegativo", false, hacer<CalcAhorroNetoNegativo>},
    // Code 705 takes code 704, which the negative net saving stores.
    {"CalcCod705", false, codigo705},  // P6
    {"CalcCod162", false, hacer<CalcCod162>},
    {"CalcCod1045a1047", false, hacer<CalcCod1045a1047>},  // 50
    {"CalcCod822", false, hacer<CalcCod822>, 0, "CalcCod159y749"},
    {"CalcCod133y138", false, hacer<CalcCod133y138>},
    // The additional tax takes the IDPC credit with refund that code 610's step details.
    {"CalcCod610", false, hacer<CalcCod610>},
    {"CalcCod32a34", false, hacer<CalcCod32a34>},
    {"CalcCod766", false, hacer<CalcCod766>},
    {"TraspasaDetalleIDPC25", false, hacer<TraspasaDetalleIDPC25>},  // 55
    {"CalcCod1043y1044", false, hacer<CalcCod1043y1044>},
    {"CalcDL600", true, verificar<CalcDL600>},
    {"CalcCod755", true, verificar<CalcCod755>},
    {"CalcBaseIGC", false, hacer<CalcBaseIGC>},
    {"CalculaRetirosAPV", false, hacer<CalculaRetirosAPV>},  // 60
    // The tax on the pension withdrawals takes the taxable base; code 863 takes it.
    {"CalculaImpuestoRetirosAPV", false, hacer<CalculaImpuestoRetirosAPV>},
    {"RevisaImpuestoUnicoSueldos", false, nada},
    {"CalcImpuestoIGC", false, hacer<CalcImpuestoIGC>},
    {"CalcCod135", false, hacer<CalcCod135>},
    {"CalcCod136", false, hacer<CalcCod136>},
    {"CalcCreditoAhorroNeto", false, hacer<CalcCreditoAhorroNeto>},  // 65
    {"CalcCod607", false, hacer<CalcCod607>},
    {"CalcCod752", false, hacer<CalcCod752>},
    {"CalculaCreditoArt56N5", false, hacer<CalculaCreditoArt56N5>},
    {"CalculaCreditoArt56N4", false, hacer<CalculaCreditoArt56N4>},  // 70
    {"CalcCod188", false, hacer<CalcCod188>},
    {"CalcCod612", false, hacer<CalcCod612>},
    {"RevisaPresuntaExento", false, hacer<RevisaPresuntaExento>},
    {"CalcCod1007", false, cod1007},
    {"CalcCod114", false, cod114, 0, "CalcCod114"},  // 75: its answer does not count
    {"CalcCod863", false, hacer<CalcCod863>},
    {"CalcCod189", false, hacer<CalcCod189>},
    // The children's credit measures the family income with codes of the whole return (wages, exempt
    // income, increments), all stored by now; the credit lines then set it against the tax.
    {"CalcCod895", false, hacer<CalcCod895>},
    // It works out the deferred-income credit again, with the tax and the base known.
    {"CalcCod304", false, hacer<CalcCod304>, 0, "CalculaCreditoIngresoDiferido"},
    {"CalcCod31", false, hacer<CalcCod31>},  // 80
    // Code 116 is CalcCod119y757's, four steps on, which stores it by its own rule; nothing reads it
    // between, so that this step's figure would be stored only to be replaced in every pass.
    {"CalcCod116", false, nada},
    {"CalcRecuadro24", false, hacer<CalcRecuadro24>},
    {"CalcImpuestosTasaFija", false, hacer<CalcImpuestosTasaFija>},
    {"CalcCod914y925y1050", false, cod914y925y1050},
    {"CalcCod1125", false, hacer<CalcCod1125>},
    {"CalcCod119y757", false, hacer<CalcCod119y757>, 0, "CalcCod119y757"},  // 85
    {"CalcCod912", false, hacer<CalcCod912>},
    // Code 747 adds code 912.
    {"CalcCod747", false, hacer<CalcCod747>},
    {"Valida926Igual632", false, verificar<Valida926Igual632>},
    {"CalcCod85", false, hacer<CalcCod85>},
    {"CalcCod90", false, hacer<CalcCod90>},
    {"CalcCod86", false, hacer<CalcCod86>},  // 90
    {"CalcCod87", false, hacer<CalcCod87>},
    {"CalcCod882y1648", false, hacer<CalcCod882y1648>},
    {"CalcCod756", false, hacer<CalcCod756>},
    // The balance 305 again (the balance step ends with it), with the lines between known.
    {"CalcCod58y305", false, hacer<CalcCod58y305>, 0, "CalcCod304"},
    {"CalcCod92y93", false, hacer<CalcCod92y93>},
    {"CalcCod39", false, hacer<CalcCod39>},
    {"CalcCod91", false, hacer<CalcCod91>},  // 95
    {"MuestraResultadoF22", false, resultado},
    {"CalculaDebitoArt63Linea", false, hacer<CalculaDebitoArt63Linea>},
    {"Valida847Con600", false, verificar<Valida847Con600>},
    {"Valida600Mayor847", false, verificar<Valida600Mayor847>},
    {"ValidaCod68", false, verificar<ValidaCod68>},
    {"SumaCod36y54", false, nada},
    {"ValidaRecuadro6FUT", true, verificar<ValidaRecuadro6FUT>},
    {"val_Linea66", true, linea66},
    {"val_A13", true, a13},
    {"AvisoCod776", false, aviso776},
    {"CalcCod838Control", false, hacer<CalcCod838Control>},  // 110
    {"CalcCod840", false, hacer<CalcCod840>},
    // The readjustment of line 39 again: the same rule over the same code 90.
    {"CalcReajusteArt72", false, hacer<CalcReajusteArt72>, 0, "CalcCod39"},
    {"CalcCod108y603", false, hacer<CalcCod108y603>, 0, "CalcCod108y603"},
    {"CalcCod604y109", false, hacer<CalcCod604y109>, 0, "CalcCod604y109"},
    {"val_A23", false, verificar<val_A23>},  // 115
    {"AvisoLineasOtroRegimen", false, avisoOtroRegimen},
    // The balance step again (with what it works out first), and the result lines after it once more
    // when the balance moved.
    {"SaldoAsentado", false, saldoAsentado, 0, "CalcCod304 CalcCod58y305 CalculaCreditoIngresoDiferido"},
    {"FinRelojDeArena", false, relojFin},
    {"val_ControlCreditosRec6", true, verificar<val_ControlCreditosRec6>},
    {"val_SaldoCod838", true, verificar<val_SaldoCod838>},  // 120
};

size_t indicePaso(const char* nombre) {
    for (size_t i = 0; i < std::size(kPasos); ++i)
        if (qstrcmp(kPasos[i].nombre, nombre) == 0) return i;
    return std::size(kPasos);
}

engine::ObservadorPasos& observador() {
    static engine::ObservadorPasos o;
    return o;
}

std::map<QString, std::function<bool()>>& sustitutos() {
    static std::map<QString, std::function<bool()>> s;
    return s;
}

// Runs the body of the step at place i of the table, or what replaces it (no observer: not a step of its
// own).
bool correrPaso(size_t i, Pasada& p, RelojDeArena& reloj) {
    if (i >= std::size(kPasos)) return true;
    if (!sustitutos().empty()) {
        const auto s = sustitutos().find(QLatin1String(kPasos[i].nombre));
        if (s != sustitutos().end()) return s->second();
    }
    return kPasos[i].cuerpo(p, reloj);
}

// Whether the last pass ran whole and kept what it computed; how many did since the run's start.
bool gGuardada = false;
unsigned long gGuardadas = 0;
QString gCausaFallida;
// Who is told the end of a pass.
std::function<void()> gAlTerminar;

// The pass's messages wait for its end. A box that waits for the user while the pass's transaction
// holds the taxpayer's database keeps every other writer out for as long as the user reads; the boxes
// of the pass only inform (none asks), so each answers OK at once and is shown, in its order, once the
// transaction has ended. A box that asks is asked at once.
class MensajesAlFinal : public platform::ForwardingServices {
public:
    MensajesAlFinal() : ForwardingServices(platform::services()) { platform::setServices(this); }
    ~MensajesAlFinal() override { soltar(); }
    MensajesAlFinal(const MensajesAlFinal&) = delete;
    MensajesAlFinal& operator=(const MensajesAlFinal&) = delete;

    void diferir(std::function<void()> mostrar) { pendientes_.push_back(std::move(mostrar)); }
    // Shows what waited, in order, with the service the pass found.
    void mostrar() {
        soltar();
        auto pendientes = std::move(pendientes_);
        pendientes_.clear();
        for (const auto& m : pendientes) m();
    }
    // How many wait; forgets those that came after the first n.
    size_t pendientes() const { return pendientes_.size(); }
    void volverA(size_t n) {
        if (n < pendientes_.size()) pendientes_.resize(n);
    }
    // Forgets what waited: a failed pass says only why it failed.
    void descartar() {
        soltar();
        pendientes_.clear();
    }

    int msgBox(const QString& prompt, int style, const QString& title) override {
        if ((style & 7) != platform::vbOKOnly) return next().msgBox(prompt, style, title);
        diferir([s = &next(), prompt, style, title] { s->msgBox(prompt, style, title); });
        return platform::vbOK;
    }
    void beep() override {
        diferir([s = &next()] { s->beep(); });
    }

private:
    void soltar() {
        if (instalado_) platform::setServices(&next());
        instalado_ = false;
    }
    bool instalado_ = true;
    std::vector<std::function<void()>> pendientes_;
};

MensajesAlFinal* gMensajes = nullptr;
// The parameters the running pass's rules found missing, each once, in the order first said.
QStringList gFaltantes;

// Ends the pass's transaction keeping what it stored; a failing commit is the pass's failure (*causa
// receives it) and leaves the return as it was.
bool confirmar(QString* causa) {
    if (!gConexionF22.isOpen() || !gConexionF22.inTransaction()) return true;
    // What the pass computed from the worksheet tables stays in the file for the next opening's pass.
    engine::en_archivo::terminarPasada();
    engine::filas_escritas::podar();
    if (gConexionF22.commitTrans()) return true;
    *causa = gConexionF22.errorDescription();
    gConexionF22.rollbackTrans();
    return false;
}

// Ends the pass's transaction leaving the return as the pass found it.
void deshacer() {
    if (gConexionF22.isOpen() && gConexionF22.inTransaction()) gConexionF22.rollbackTrans();
}

// Ends a failed pass: nothing it stored stays, the label shows the return as it stands again, and
// what the steps said is forgotten (the caller says why the pass failed).
void deshacerPasada(MensajesAlFinal& mensajes, RelojDeArena& reloj, bool resultadoMostrado) {
    deshacer();
    reloj.restaurar();
    if (resultadoMostrado) {
        try {
            MuestraResultadoF22();
        } catch (const std::exception&) {
            // The cause the caller gives is the one the user needs.
        }
    }
    mensajes.descartar();
}

// A failed pass whose cause is a failure: the user reads one message, the cause.
bool fallar(MensajesAlFinal& mensajes, RelojDeArena& reloj, bool resultadoMostrado, const QString& causa) {
    deshacerPasada(mensajes, reloj, resultadoMostrado);
    // The store may have met the same cause inside the pass; its box waited with the others.
    store::reportSuccess();
    gCausaFallida = causa.isEmpty() ? QStringLiteral("Error en la base de datos del F22.") : causa;
    store::reportFailure(gCausaFallida);
    return false;
}

// Whether the pass's transaction, begun trusting the marks kept, found that another desk had committed
// since they were read (preguntar: the check's answer read now when it has not come yet).
bool marcasCaidas(const Pasada& p, bool preguntar) {
    if (!p.confiar || !gConexionF22.isOpen()) return false;
    if (gConexionF22.knownMarksFailed()) return true;
    return preguntar && gConexionF22.inTransaction() && !gConexionF22.checkKnownMarks();
}

// One pass; *otraVez (when confiar) tells that it kept and said nothing because the marks it trusted had
// moved, and is to run again without trusting them.
bool pasada(bool forzado, bool mensajes, bool confiar, bool* otraVez) {
    Pasada p;
    p.forzado = forzado;
    p.mensajes = mensajes;
    p.confiar = confiar;
    RelojDeArena reloj;
    MensajesAlFinal alFinal;
    gMensajes = &alFinal;
    gFaltantes.clear();
    engine::setDiferirAviso([](std::function<void()> mostrar) { gMensajes->diferir(std::move(mostrar)); });
    engine::setAnotarFaltante([](const QString& texto) {
        if (!gFaltantes.contains(texto)) gFaltantes.append(texto);
    });
    // Whoever watches what the steps read and write hears it through the store for the whole pass.
    VigiaDePasos vigia;
    const bool vigilada = bool(gObservadorAccesos);
    if (vigilada) store::setObservadorF22(&vigia);
    struct Olvida {
        bool vigilada;
        ~Olvida() {
            gPasoEnCurso = kNingunPaso;
            if (vigilada) store::setObservadorF22(nullptr);
            gMensajes = nullptr;
            gFaltantes.clear();
            engine::setDiferirAviso({});
            engine::setAnotarFaltante({});
        }
    } olvida{vigilada};
    bool resultadoMostrado = false;
    QString causa;
    bool fallo = false;
    constexpr size_t n = std::size(kPasos);
    // The answer of each counted step as it last ran.
    std::array<char, n> fallida{};
    static const size_t desde = indicePaso("CalcCod31");
    size_t mensajesDesde = 0;
    // Whoever watches or replaces steps (tests, tools): the same two objects for the whole pass.
    const auto& o = observador();
    auto& sustituidos = sustitutos();
    try {
        for (size_t i = 0; i < n; ++i) {
            const Paso& paso = kPasos[i];
            if (i == desde && !p.repetido) mensajesDesde = alFinal.pendientes();
            if (paso.selectorAhorro != 0) gSelectorAhorro = paso.selectorAhorro;
            bool ok;
            gPasoEnCurso = i;
            if (!o && sustituidos.empty()) {
                ok = paso.cuerpo(p, reloj);
            } else {
                // The step's name only for whoever watches or replaces steps.
                const QString nombre = QString(QLatin1String(paso.nombre));
                if (o) o(nombre);
                const auto s = sustituidos.empty() ? sustituidos.end() : sustituidos.find(nombre);
                ok = s != sustituidos.end() ? s->second() : paso.cuerpo(p, reloj);
            }
            gPasoEnCurso = kNingunPaso;
            if (paso.cuerpo == &resultado) resultadoMostrado = true;
            fallida[i] = paso.cuenta && !ok;
            if (p.termina) break;
            if (i + 1 == desde && !p.repetido) {
                p.saldo304 = engine::codigo(304);
                p.saldo305 = engine::codigo(305);
                p.saldoLeido = true;
            }
            if (p.repetir) {
                // What the result lines said the first time is said again by their second run.
                p.repetir = false;
                p.repetido = true;
                alFinal.volverA(mensajesDesde);
                i = desde - 1;
            }
        }
    } catch (const engine::ErrorMotor& e) {
        fallo = true;
        causa = e.descripcion();
    } catch (const std::exception& e) {
        fallo = true;
        causa = QString::fromStdString(e.what());
    }
    // Whatever a pass that read stale values would end with (a failure, the line-4 check's stop, a
    // missing parameter) is not said: it runs again.
    if ((fallo || p.deshacer || !gFaltantes.isEmpty()) && marcasCaidas(p, true)) {
        deshacerPasada(alFinal, reloj, false);
        *otraVez = true;
        return false;
    }
    if (fallo) return fallar(alFinal, reloj, resultadoMostrado, causa);
    reloj.restaurar();
    if (p.deshacer) {
        // The check's own warning is the message of this end.
        deshacer();
        alFinal.mostrar();
        return false;
    }
    if (!gFaltantes.isEmpty()) {
        // A rule met a parameter the administration database does not hold: what the pass computed
        // without it is not kept (all or nothing, as for any other failure), and the user reads which
        // values are missing, each once, even when the result lines ran twice.
        const QStringList faltantes = gFaltantes;
        deshacerPasada(alFinal, reloj, resultadoMostrado);
        for (const QString& texto : faltantes) platform::MsgBox(texto, platform::vbExclamation);
        return false;
    }
    if (!confirmar(&causa)) {
        if (marcasCaidas(p, false)) {
            deshacerPasada(alFinal, reloj, false);
            *otraVez = true;
            return false;
        }
        return fallar(alFinal, reloj, resultadoMostrado, causa);
    }
    // Ended and kept (a pass the gate stopped ran nothing and kept nothing).
    gGuardada = !p.compuertaCerrada;
    if (gGuardada) {
        gCausaFallida.clear();
        ++gGuardadas;
    }
    alFinal.mostrar();
    for (const char f : fallida)
        if (f) p.resultado = false;
    return p.resultado;
}

}  // namespace recalculo_detail

bool RecalculoF22(bool forzado, bool mensajes) {
    namespace d = recalculo_detail;
    // A message box of a running pass lets events through; a pass started from one of them would
    // run inside the first one's transaction and steps.
    if (engine::pasada_detail::gEnCurso) return false;
    engine::pasada_detail::gEnCurso = true;
    d::gGuardada = false;
    bool ok = false;
    {
        struct Fin {
            ~Fin() { engine::pasada_detail::gEnCurso = false; }
        } fin;
        const RecuerdaIGCEspecial igcEspecial;  // the taxpayer's table cannot change during the pass
        bool otraVez = false;
        ok = d::pasada(forzado, mensajes, true, &otraVez);
        if (otraVez) ok = d::pasada(forzado, mensajes, false, &otraVez);
    }
    // A pass the option stops ran nothing: nothing on screen is behind the store because of it.
    if ((forzado || gModoRecalculo != 0) && d::gAlTerminar) {
        const auto aviso = d::gAlTerminar;
        aviso();
    }
    return ok;
}

namespace engine {

bool ultimaPasadaGuardada() { return recalculo_detail::gGuardada; }
QString causaPasadaFallida() { return recalculo_detail::gCausaFallida; }

void setAlTerminarPasada(std::function<void()> aviso) { recalculo_detail::gAlTerminar = std::move(aviso); }

bool seguirDatosContribuyente(QString* causa) {
    if (!SeguirParametrosAnuales(causa) || !SeguirImpuestoAdicional(causa)) return false;
    // The special-table constant followed with them, while the administration database's look that
    // followed them stands (a pass asks for it, and on the installation's server a look of its own is a
    // round trip): inside a pass it is then remembered to its end.
    EsIGCEspecial();
    // A set without its database (a copy that brought none) has no code 68 to read yet; the opening
    // that makes it reads the mark.
    if (!store::existeBaseF22()) return true;
    try {
        ActualizaMarcaCodigo68();
    } catch (const ErrorMotor& e) {
        if (causa) *causa = e.descripcion();
        return false;
    }
    return true;
}

QStringList pasosRecalculo() {
    QStringList nombres;
    for (const auto& paso : recalculo_detail::kPasos) nombres << QLatin1String(paso.nombre);
    return nombres;
}

QStringList vueltasRecalculo() {
    QStringList vueltas;
    for (const auto& paso : recalculo_detail::kPasos) vueltas << QLatin1String(paso.vueltaDe);
    return vueltas;
}

RepeticionRecalculo repeticionRecalculo() {
    return {recalculo_detail::indicePaso("SaldoAsentado"), recalculo_detail::indicePaso("CalcCod31"), {304, 305}};
}

void correrPasosSueltos(const std::vector<size_t>& lugares) {
    namespace d = recalculo_detail;
    d::Pasada p;
    p.forzado = true;
    d::RelojDeArena reloj;
    for (size_t i : lugares) {
        if (i >= std::size(d::kPasos)) continue;
        const d::Paso& paso = d::kPasos[i];
        // What belongs to the pass's frame, not to its figures: the database's opening and transaction, the
        // gate, the hourglass, the label on the main window and the notice shown after the pass.
        if (paso.cuerpo == &d::existeBase || paso.cuerpo == &d::abrirBase || paso.cuerpo == &d::compuerta ||
            paso.cuerpo == &d::relojActivo || paso.cuerpo == &d::relojFin || paso.cuerpo == &d::resultado ||
            paso.cuerpo == &d::aviso776)
            continue;
        if (paso.selectorAhorro != 0) gSelectorAhorro = paso.selectorAhorro;
        d::correrPaso(i, p, reloj);
        if (p.termina) break;
    }
}

unsigned long pasadasGuardadasTotales() { return recalculo_detail::gGuardadas; }

void setObservadorPasos(ObservadorPasos o) { recalculo_detail::observador() = std::move(o); }

void setObservadorAccesos(ObservadorAccesos o) { recalculo_detail::gObservadorAccesos = std::move(o); }

void sustituirPaso(const QString& paso, std::function<bool()> cuerpo) {
    recalculo_detail::sustitutos()[paso] = std::move(cuerpo);
}

void restablecerPasos() { recalculo_detail::sustitutos().clear(); }

}  // namespace engine

void engine::reiniciarRecalculo() {
    gModoRecalculo = 0;
    gSelectorAhorro = 0;
    setDiferirAviso({});
    setAnotarFaltante({});
    engine::pasada_detail::gEnCurso = false;
    recalculo_detail::gGuardada = false;
    recalculo_detail::gCausaFallida.clear();
    recalculo_detail::gAlTerminar = {};
    setObservadorPasos({});
    setObservadorAccesos({});
    restablecerPasos();
    // Whatever was noted as typed since the last kept pass belongs to the run that ends here.
    ++recalculo_detail::gGuardadas;
}
