/*
 * Adds up fee income, subtracts the rebate and deductions, and stores the taxable income and
 * withholdings. Loading fills the boxes from the store, settles the rebate kind and runs Calc017,
 * which reads the certificate sums, saves the gross figures and derives the rest. Labels and boxes
 * hold the intermediate amounts, so each step depends on the earlier ones having been shown. The
 * rebate kind and the expenses live in globals shared with other worksheets. After a child window
 * closes, only as much is recomputed as that child can have changed.
 */
#include "worksheets/professional_fees/Dbx017.h"

#include <algorithm>
#include <array>

#include "common/Conv32.h"
#include "engine/AyudasMotor.h"
#include "engine/RebajasAPV.h"
#include "engine/ReglasCruzadas.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/Guardado.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"

// Set by alPulsar just before the certificates window opens.
QString gVarianteCertificadosHonorarios = QStringLiteral("1");

namespace worksheets::dbx017detail {

constexpr int kGrupo = 25;
constexpr int kTop = 780, kPaso = 330;
constexpr int kCapIzq = 240, kValIzq = 4260, kCapDer = 6360, kValDer = 11820, kAncho = 1680, kAlto = 285;

// The 865 box is placed at left 30000, well beyond this width, which keeps it out of sight while
// it still works as a box.
constexpr int kAnchoHoja = 13800;

// Row 0 starts at 780 and each row adds 330, so row 3 lies at 1770. Captions use the same formula
// plus 30.
constexpr Twips izq(int fila) { return {kValIzq, kTop + fila * kPaso, kAncho, kAlto}; }
constexpr Twips der(int fila) { return {kValDer, kTop + fila * kPaso, kAncho, kAlto}; }

// Group-25 values are stored in whole units.
QString entero(double v) {
    // Zero is written as a literal, so a negative zero is not stored as "-0".
    const double m = ValorMonto(v);
    return m == 0 ? QStringLiteral("0") : QString::number(m, 'f', 0);
}

// More than a caption: habilitarFinesSociales compares the label with this text to tell the rebate
// kind.
const char* const kGastosEfectivos = "Gastos Efec. y Depreciación";
const char* const kPresunto = "30% Ing.Bruto";

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    // FNR (code 865, outside the return's boxes) is loaded, kept and subtracted, never shown: its own
    // steps read and store it.
    d.cajas.push_back({"Text1", 0, {30000, 0, kAncho, kAlto}, TipoCaja::Monto, Destino::Ninguno, 0, nullptr, 0,
                       20, false, nullptr, Teclado::Monto});
    d.cajas.push_back({"IncRtaExt", 0, izq(1), TipoCaja::Apertura, Destino::Codigo, 856, nullptr, 0, 0, true,
                       "Dbx108"});
    // With no destination of its own, this amount is loaded by TVDbx017 and stored by
    // GrbDbx017_HRet and GrDbx017.
    d.cajas.push_back({"TxtHPFE", -1, izq(3), TipoCaja::Monto, Destino::Ninguno, 0, nullptr, 0, 1, true,
                       nullptr, Teclado::Monto});
    d.cajas.push_back({"RenAfecta", -1, izq(5), TipoCaja::Apertura, Destino::Ninguno, 0, nullptr, 0, 2, true,
                       "Dbx021"});
    // The two typed deductions open no window: their double click (and F2) recompute the line.
    constexpr const char* kRecalcula = "F2 o doble clic: recalcula la línea con este monto";
    // The index does not follow the rows: Text1(2), code 872, stands above Text1(1), code 850.
    d.cajas.push_back({"Text1", 2, izq(8), TipoCaja::Monto, Destino::Codigo, 872, nullptr, 0, 3, true, nullptr,
                       Teclado::Monto});
    // Applies to the last box pushed, so it must stay directly after its push_back.
    d.cajas.back().sinVentana = kRecalcula;
    d.cajas.push_back({"Text1", 1, izq(9), TipoCaja::Monto, Destino::Codigo, 850, nullptr, 0, 4, true, nullptr,
                       Teclado::Monto});
    d.cajas.back().sinVentana = kRecalcula;
    d.cajas.push_back({"txtAPV", -1, der(4), TipoCaja::Apertura, Destino::Ninguno, 0, nullptr, 0, 5, true,
                       "Dbx144"});
    d.cajas.push_back({"txtAhorroCotiza", -1, der(11), TipoCaja::Apertura, Destino::Ninguno, 0, nullptr, 0, 6,
                       true, "Dbx185"});
    d.cajas.push_back({"C_896", -1, der(12), TipoCaja::Monto, Destino::Codigo, 896, nullptr, 0, 7, true, nullptr,
                       Teclado::Monto});
    return d;
}();

const DeclaracionHoja kHoja = [] {
    DeclaracionHoja h{
        .nombre = "Dbx017",
        .caption = "Rentas Artículo 42 N°2",
        .lugar = {0, 0, kAnchoHoja, 6600},
        .colocacion = Colocacion::CentrarModo0,
        .encabezado = Encabezado::LineaActual,
        .libro = Libro::Deshabilitado,
        .botones = {{"OK", "Aceptar", {kAnchoHoja - 1740, 5700, 1416, 375}, RolBoton::AceptarGuarda}},
    };
    // The worksheets this one opens, in the wide look (their captions are longer than the plain
    // button takes), after the boxes in the tab order.
    const int yb = kTop + 12 * kPaso + 60;
    h.botones.push_back(botonZK("Retencion", "Boletas Sin Ret...", {240, yb, 1926, 375}, 3));
    h.botones.push_back(botonZK("Certif", "Certificados...", {2250, yb, 1926, 375}, 3, 0));
    h.botones.push_back(botonZK("GastEfect", "Gasto + Deprec...", {4260, yb, 1926, 375}, 3));
    // The second button of this name; its index 1 is what alPulsar uses to choose the other
    // certificates.
    h.botones.push_back(
        botonZK("Certif", "Certificados...", {kValDer - 246, kTop + 2 * kPaso, 1926, 375}, 3, 1));
    h.botones.push_back(botonZK("Resumen", "Resumen...", {kAnchoHoja - 3240, 5700, 1416, 375}, 1));
    auto cap = [&h](int x, int fila, const char* texto, bool negrita = false) {
        // The width runs up to 60 short of the value column: 3960 on the left and 5400 on the
        // right.
        const int ancho = x == kCapDer ? kValDer - kCapDer - 60 : kValIzq - kCapIzq - 60;
        h.etiquetas.push_back({nullptr, texto, {x, kTop + fila * kPaso + 30, ancho, 255}, false, negrita});
    };
    cap(kCapIzq, -1, "Rentas Profesionales", true);
    const char* izquierda[] = {"Renta Actualizada, Con Retención :",
                               "Inc. Impto. Pgdo. o Ret. en el Exterior:",
                               "Rentas Actualizadas, Sin Retención :",
                               "Honorarios percibidos de fuente extranjera :",
                               "Total Ingresos Brutos Actualizados :",
                               "Participación en Soc. de Profes. de 2ª Catég.",
                               nullptr,
                               "Rebaja por Ahorro Previsional Voluntario : [B]",
                               " Fines sociales (Art. 1° bis Ley N° 19.885/2003).",
                               "Rebaja por Presunc. de Asig.  Zona DL 889/75",
                               "Renta Afecta Actualizada :",
                               "Retención Actualizada :"};
    // The null entry leaves row 6 free for the TipoReb label, whose text depends on the rebate.
    for (int f = 0; f < 12; ++f)
        if (izquierda[f]) cap(kCapIzq, f, izquierda[f]);
    cap(kCapDer, -1, "Otras Rentas 2ª Categoría (Ejemplo: Dieta de Directores)", true);
    cap(kCapDer, 0, "Renta Afecta Actualizada :");
    cap(kCapDer, 1, "Retención Actualizada :");
    cap(kCapDer, 3, "Ahorro Previsional Voluntario", true);
    cap(kCapDer, 4, "Monto Máx. a deducir :");
    cap(kCapDer, 5, "Rebaja trabajador dependiente : [A]");
    cap(kCapDer, 6, "Rebaja trabajador independiente : [B]");
    cap(kCapDer, 7, "Totales", true);
    cap(kCapDer, 8, "Renta Afecta Act. :");
    cap(kCapDer, 9, "Retención Act. :");
    cap(kCapDer, 10, "Traspasa a línea 77 Retenciones Profesionales Act. :");
    cap(kCapDer, 11, "Recibe de líneas 20 Cód 765 Ahorro Previsional Voluntario : [A]");
    cap(kCapDer, 12, "[896] Participación en Ingresos Brutos en Soc. de Profes. de 2a Categ.");
    // The kind of deduction, written when the expenses are known.
    h.etiquetas.push_back({"TipoReb", nullptr, {kCapIzq, kTop + 6 * kPaso + 30, 4000, 255}});
    // The figures the window works out, "0 " until then.
    auto cero = [&h](const char* nombre, Twips t, int indice = -1) {
        Etiqueta e = figura(nombre, t, indice);
        e.caption = "0 ";
        h.etiquetas.push_back(e);
    };
    cero("RActC", izq(0));
    cero("RActS", izq(2));
    cero("TotIng", izq(4));
    cero("Rebaja2", izq(6));
    cero("RebajaAPV", izq(7));
    cero("RAfe", izq(10));
    cero("Rete", izq(11));
    // The indices run against the rows: RAfecta(1) is the gross income on top, RAfecta(0) the
    // withholding below it.
    cero("RAfecta", der(0), 1);
    cero("RAfecta", der(1), 0);
    cero("Lin17", der(5));
    cero("txtDeduccionPesos", der(6));
    cero("TotRAfecta", der(8));
    cero("RetAct", der(9));
    cero("Tr06_67", der(10));
    return h;
}();

}  // namespace worksheets::dbx017detail

namespace worksheets {

using namespace platform::forms;
namespace d017 = dbx017detail;

const DeclaracionHoja& declaracionDbx017() { return d017::kHoja; }
const DeclaracionCajas& cajasDbx017() { return d017::kCajas; }
const char* tipoRebajaDbx017(bool presunta) { return presunta ? d017::kPresunto : d017::kGastosEfectivos; }

Dbx017::Dbx017(QWidget* owner) : HojaCajas(d017::kHoja, d017::kCajas, owner) {
    RActC = etiqueta("RActC");
    RActS = etiqueta("RActS");
    TotIng = etiqueta("TotIng");
    TipoReb = etiqueta("TipoReb");
    Rebaja2 = etiqueta("Rebaja2");
    RebajaAPV = etiqueta("RebajaAPV");
    RAfe = etiqueta("RAfe");
    Rete = etiqueta("Rete");
    RAfecta[1] = etiqueta("RAfecta", 1);
    RAfecta[0] = etiqueta("RAfecta", 0);
    Lin17 = etiqueta("Lin17");
    txtDeduccionPesos = etiqueta("txtDeduccionPesos");
    TotRAfecta = etiqueta("TotRAfecta");
    RetAct = etiqueta("RetAct");
    Tr06_67 = etiqueta("Tr06_67");

    Text1 = cajasDe<3>("Text1");
    TxtHPFE = cajaDe("TxtHPFE");
    IncRtaExt0 = cajaDe("IncRtaExt", 0);
    RenAfecta = cajaDe("RenAfecta");
    txtAPV = cajaDe("txtAPV");
    txtAhorroCotiza = cajaDe("txtAhorroCotiza");
    C_896 = cajaDe("C_896");

    Retencion = declarado<BtnZK>("Retencion");
    Certif[0] = declarado<BtnZK>("Certif", 0);
    GastEfect = declarado<BtnZK>("GastEfect");
    Certif[1] = declarado<BtnZK>("Certif", 1);
    Resumen = declarado<BtnZK>("Resumen");
    // This box is not declared as an opening one, so its double click opens the partnership
    // worksheet by hand. The result is passed on under RenAfecta's index, so both boxes share one
    // follow-up; the flag stays false unless the child is a Hoja that was accepted.
    C_896->DblClick = [this] {
        bool aceptada = false;
        abrirHija(QStringLiteral("Dbx021"), {}, [&aceptada](Form& f) {
            auto* h = dynamic_cast<Hoja*>(&f);
            aceptada = h && h->Aceptada();
        });
        trasHijaCaja(indiceDe(QStringLiteral("RenAfecta")), aceptada);
    };
    // A double click recomputes the line with the deduction the box shows, taken as Enter takes it.
    for (int i : {1, 2})
        Text1[size_t(i)]->DblClick = [this, i] {
            cajas()->tomar(indiceDe(QStringLiteral("Text1"), i));
            Calc017();
        };
}

void Dbx017::abrir(const char* nombre, const pages::Propiedades& p) {
    abrirHija(QString::fromLatin1(nombre), p, {});
}

void Dbx017::mostrarTexto1(int i, double codigo) { Text1[size_t(i)]->setText(TraerCodigo(codigo)); }

// Order matters. The boxes and APV figures come first, then the rebate kind, because Calc017
// subtracts them and picks the rebate by gHayGastosEfectivos. The 872 box is enabled last, from
// the caption that rebajaAlCargar wrote.
void Dbx017::TVDbx017() {
    C_896->setText(TraerCodigo(896));
    mostrarTexto1(0, 865);
    mostrarTexto1(2, 872);
    IncRtaExt0->setText(TraerCodigo(856));
    mostrarTexto1(1, 850);
    TvPorConceptoAPV_APCV();
    ponerMonto(TxtHPFE, detalleOCero("HPFE", d017::kGrupo));
    rebajaAlCargar();
    ponerMonto(RenAfecta, SumaMonFinalEda06());
    Calc017();
    habilitarFinesSociales();
}

// Field4 and Field3 each appear twice, in the detail of the APV block and again where the amount
// is used, so the places must be refreshed together. Only RebajaAPV enters the taxable income.
void Dbx017::TvPorConceptoAPV_APCV() {
    const double f4 = detalleOCero("Field4", d017::kGrupo), f1 = detalleOCero("Field1", d017::kGrupo),
                 f3 = detalleOCero("Field3", d017::kGrupo);
    ponerMonto(txtAhorroCotiza, f4);
    mostrarMonto(*Lin17, f4);
    ponerMonto(txtAPV, f1);
    mostrarMonto(*txtDeduccionPesos, f3);
    mostrarMonto(*RebajaAPV, f3);
}

void Dbx017::rebajaAlCargar() {
    const double neto = detalleOCero("TINeto06", d017::kGrupo);
    // The stored sign is dropped. A net of 400,000 with a stored depreciation of -100,000 gives
    // expenses of 500,000 and selects the actual-expenses rebate.
    const double depreciacion = std::abs(detalleOCero("Rebaja06", d017::kGrupo));
    if (neto + depreciacion == 0) {
        TipoReb->setCaption(QString::fromUtf8(d017::kPresunto) + QStringLiteral(" Tope $ ") +
                            textoMonto(gTopeQuinceUta));
        // The globals are cleared too, so that expenses left from an earlier use do not enter this
        // rebate.
        gHayGastosEfectivos = 0;
        gTotalGastosEfectivos = 0;
        gDepreciacionGastos = 0;
    } else {
        TipoReb->setCaption(QString::fromUtf8(d017::kGastosEfectivos));
        gHayGastosEfectivos = 1;
        gTotalGastosEfectivos = neto;
        gDepreciacionGastos = depreciacion;
    }
}

// Reads the certificate sums afresh, variant "1" for professional fees and "2" for the other
// income, and shows them before figurasLinea, which takes its inputs from those labels. It also
// writes to the store, so it is more than a display refresh.
void Dbx017::Calc017() {
    const engine::TotalesHonorarios v1 = engine::totalesHonorariosEDA11(QStringLiteral("1"));
    mostrarMonto(*RActC, v1.bruto);
    mostrarMonto(*RActS, v1.boletas);
    mostrarMonto(*Rete, v1.retenido);
    const engine::TotalesHonorarios v2 = engine::totalesHonorariosEDA11(QStringLiteral("2"));
    mostrarMonto(*RAfecta[1], v2.bruto);
    mostrarMonto(*RAfecta[0], v2.retenido);
    GrbDbx017_HRet();
    figurasLinea();
}

void Dbx017::figurasLinea() {
    const double incremento = montoCaja(IncRtaExt0);
    // With fees of 1,000,000 and 500,000, foreign tax of 100,000 and foreign-source fees of
    // 200,000, gross income is 1,800,000. The presumed rebate starts from 1,600,000, which at 30 %
    // is 480,000 before the cap.
    mostrarMonto(*TotIng, montoDe(*RActS) + montoDe(*RActC) + incremento + montoCaja(TxtHPFE));
    // The presumed 30 % takes one base for the cap test and the amount; the foreign-source fees stay
    // in the gross income, out of the rebate.
    const double rebaja =
        gHayGastosEfectivos
            ? gDepreciacionGastos + gTotalGastosEfectivos
            : engine::rebajaPresuntaHonorarios(montoDe(*RActC) + montoDe(*RActS) + incremento);
    mostrarMonto(*Rebaja2, rebaja);
    restoDelCalculo();
    // One sum feeds both labels: the withholding on professional fees plus that on the other
    // income.
    const double retenido = montoDe(*Rete) + montoDe(*RAfecta[0]);
    mostrarMonto(*RetAct, retenido);
    mostrarMonto(*Tr06_67, retenido);
}

// The taxable income from the figures shown, and the line's total after it.
void Dbx017::restoDelCalculo() {
    // From a gross income of 1,800,000, adding 300,000 of partnership income and taking off a
    // rebate of 480,000, APV of 100,000 and deductions of 50,000 (850) and 20,000 (872), with
    // nothing in 865, leaves 1,450,000.
    const double afecta = montoDe(*TotIng) - montoCaja(Text1[1]) + montoCaja(RenAfecta) - montoDe(*Rebaja2) -
                          montoDe(*RebajaAPV) - montoCaja(Text1[0]) - montoCaja(Text1[2]);
    // The floor at zero comes before the other income is added, so deductions beyond the fees do
    // not reduce RAfecta(1).
    mostrarMonto(*RAfe, std::max(0.0, afecta));
    mostrarMonto(*TotRAfecta, montoDe(*RAfecta[1]) + montoDe(*RAfe));
    if (TotLin) mostrarMonto(*TotLin, montoDe(*TotRAfecta));
}

// Chooses the rebate by the sum of the two expense globals, where figurasLinea goes by
// gHayGastosEfectivos. Gross income and withholdings do not depend on expenses, so only the
// taxable income and the total are worked out again.
void Dbx017::rebajaTrasGastos() {
    const double gastos = gDepreciacionGastos + gTotalGastosEfectivos;
    if (gastos > 0) {
        TipoReb->setCaption(QString::fromUtf8(d017::kGastosEfectivos));
        // Depreciation without expenses is announced but still accepted as the rebate.
        if (gDepreciacionGastos != 0 && gTotalGastosEfectivos == 0) {
            platform::Beep();
            mensaje(QStringLiteral("No hay Gastos Efectivos, pero si Depreciación."), platform::vbInformation);
        }
        mostrarMonto(*Rebaja2, gastos);
    } else {
        TipoReb->setCaption(QString::fromUtf8(d017::kPresunto) + QStringLiteral(" Tope $ ") +
                            textoMonto(gTopeQuinceUta));
        mostrarMonto(*Rebaja2, engine::rebajaPresuntaHonorarios(montoDe(*RActC) + montoDe(*RActS) +
                                                                montoCaja(IncRtaExt0)));
    }
    restoDelCalculo();
    habilitarFinesSociales();
}

void Dbx017::habilitarFinesSociales() {
    // The presumed caption differs and carries its cap as a suffix, so equality holds only for
    // actual expenses. Call this after the caption has been set.
    Text1[2]->setEnabled(TipoReb->Caption() == QString::fromUtf8(d017::kGastosEfectivos));
}

// Keeps the fees and both gross figures in step with the screen on each computation, in one
// transaction. Here HPFE is saved before a later TVDbx017 reads it back.
void Dbx017::GrbDbx017_HRet() {
    store::enUnaTransaccion(gConexionF22, [&] {
        GuardarDetalle(QStringLiteral("HPFE"), d017::kGrupo, d017::entero(montoCaja(TxtHPFE)), 1);
        GuardarDetalle(QStringLiteral("ConBru06"), d017::kGrupo, d017::entero(montoDe(*RActC)), 1);
        GuardarDetalle(QStringLiteral("SinBru06"), d017::kGrupo, d017::entero(montoDe(*RActS)), 1);
    });
}

// A box whose kind accepted its value: the fees shown formatted, the deductions stored and shown as
// the store holds them, before the leave's one computation of the line.
void Dbx017::trasAceptarCaja(int i, int, double valor) {
    TextBox* c = caja(i);
    if (c == TxtHPFE) {
        // An empty box shows 0.
        ponerMonto(c, valor);
    } else if (c == Text1[1] || c == Text1[2]) {
        // The deductions go in as one save.
        store::enUnaTransaccion(gConexionF22, [&] {
            // Both codes are rewritten whichever of the two boxes was left, and each is read back
            // at once so that the window shows the stored value.
            GuardarCodigo(865, 1, montoCaja(Text1[0]));
            mostrarTexto1(0, 865);
            GuardarCodigo(872, 1, montoCaja(Text1[2]));
            mostrarTexto1(2, 872);
            // Code 850 is written only when its own box was left; leaving 872 does not touch it
            // here.
            if (c == Text1[1]) {
                GuardarCodigo(850, 1, montoCaja(Text1[1]));
                mostrarTexto1(1, 850);
                // A zero deduction is shown as an empty box.
                if (Text1[1]->Text() == u"0") Text1[1]->setText(QString());
            }
        });
    }
}

// The variant travels through the global gVarianteHoja and not through the returned properties,
// which are empty. It has to be set here, before the child opens.
pages::Propiedades Dbx017::propiedadesHijaCaja(int i) const {
    if (caja(i) == txtAPV) {
        gVarianteHoja = QStringLiteral("110");
        // The one-time advice on the independent worker's direct deposits, unless this taxpayer
        // silenced it.
        platform::showNotice(QStringLiteral("Msg2"));
    }
    if (caja(i) == txtAhorroCotiza) gVarianteHoja = QStringLiteral("17SC");
    return {};
}

// Runs the follow-up for the child that closed, then reloads the whole window from the store.
// Whatever must survive that reload has to be stored first.
void Dbx017::trasHijaCaja(int i, bool aceptada) {
    TextBox* c = caja(i);
    if (c == RenAfecta) {
        if (aceptada) {
            ponerMonto(RenAfecta, gTotalSociedadesProfesionales);
            // Stored before valC49, which reads code 896 back from the store for its comparison.
            // After a cancel neither amount is replaced, but the comparison still runs.
            GuardarCodigo(896, 1, ValorMonto(SumaEDA06Honorarios(2)));
        }
        valC49();
    } else if (c == txtAPV || c == txtAhorroCotiza) {
        // Both recomputations come before the group-25 fields are read again and the line is
        // worked out from them.
        CalculaRebajaDepositosAPV(false);
        CalculaRebajaAPVHonorarios(false);
        TvPorConceptoAPV_APCV();
        Calc017();
    }
    TVDbx017();
}

void Dbx017::valC49() {
    C_896->setText(TraerCodigo(896));
    // Equal amounts pass: 500,000 against 500,000 shows nothing, while 500,001 brings the message.
    if (montoCaja(RenAfecta) > montoCaja(C_896))
        mensaje(QStringLiteral("El cód. 896 tiene que ser igual o mayor al campo Participación en Soc. de Profes. "
                               "de 2° Categoría. Corrija antes de continuar."),
                platform::vbCritical);
}

// Stores the figures as shown, without running Calc017 first. Codes 865 and 872 are only read
// back, since trasAceptarCaja stores them when a deduction box is left. After the first failed
// write the remaining ones are skipped and the method returns false.
bool Dbx017::GrDbx017() {
    mostrarTexto1(0, 865);
    mostrarTexto1(2, 872);
    bool ok = GuardarCodigo(850, 1, montoCaja(Text1[1]));
    // A folder RUT of 49,999,999 stores the amount of code 618 under code 110; from 50,000,000 up
    // it stores 0.
    ok = ok && GuardarCodigo(110, 1, ValorMonto(gRutCarpeta) >= 50000000 ? 0 : codigoOCero(618));
    const std::pair<const char*, double> detalles[] = {
        {"HPFE", montoCaja(TxtHPFE)},        {"ConBru06", montoDe(*RActC)},
        {"SinBru06", montoDe(*RActS)},       {"Tipo06", gHayGastosEfectivos},
        {"ConRetP06", montoDe(*Rete)},       {"Parti06", montoCaja(RenAfecta)},
        {"RenAfe06", montoDe(*RAfecta[1])},  {"ConRetO06", montoDe(*RAfecta[0])},
        {"TRenAfe06", montoDe(*TotRAfecta)}, {"TRetAct06", montoDe(*RetAct)},
        {"Tr06_67", montoDe(*Tr06_67)},      {"Field3", montoDe(*RebajaAPV)},
    };
    // The loop runs to its end even after a failure, but the && then keeps it from writing
    // anything more.
    for (const auto& [nombre, valor] : detalles)
        ok = ok && GuardarDetalle(QString::fromLatin1(nombre), d017::kGrupo, d017::entero(valor), 1);
    ok = ok && GuardarCodigo(198, 1, montoDe(*Tr06_67));
    ok = ok && GuardarCodigo(896, 1, montoCaja(C_896));
    if (!ok) return false;
    const double gastos = gDepreciacionGastos + gTotalGastosEfectivos;
    // A notice only, shown once everything is stored. With gross fees of 1,500,000 the mark is
    // 450,000, so actual expenses of 400,000 bring it up if they are also below the cap. The
    // foreign tax is not part of this base.
    if (gHayGastosEfectivos == 1 && 0.3 * (montoDe(*RActC) + montoDe(*RActS)) > gastos &&
        gastos < gTopeQuinceUta) {
        platform::Beep();
        mensaje(QStringLiteral("Gasto+Deprec. MENOR que 30% Ing. Bruto."), platform::vbInformation);
    }
    // Comes last, after the codes and details are stored, and is not reached when a write failed.
    CalculaRentaAfectaL6();
    return true;
}

// Each child gets the refresh it needs: a full reload after Dbx108, new certificate sums after
// Dbx020, the rebate alone after Dbx019, and none after the summary.
void Dbx017::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"Retencion") {
        abrir("Dbx108");
        TVDbx017();
    } else if (nombre == u"Certif") {
        // Must be set before Dbx020 opens, because the certificates worksheet learns from it which
        // kind to edit.
        gVarianteCertificadosHonorarios = indice == 0 ? QStringLiteral("1") : QStringLiteral("2");
        abrir("Dbx020");
        Calc017();
    } else if (nombre == u"GastEfect") {
        abrir("Dbx019");
        rebajaTrasGastos();
    } else if (nombre == u"Resumen") {
        abrir("Dbx089", {{QStringLiteral("Tipo"), 3}});
    }
}

}  // namespace worksheets
