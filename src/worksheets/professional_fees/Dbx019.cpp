#include "worksheets/professional_fees/Dbx019.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx019detail {

constexpr int kGrupo = 25;
constexpr int kTop = 600, kPaso = 300, kHist = 1365, kAct = 2805, kAncho = 1300, kAlto = 285;
constexpr int kAbajo = kTop + 12 * kPaso + 60;

const DeclaracionFilaMes kFila{
    .tabla = "EDA00",
    .claves = {"TIVALMES", "NUMITEM"},
    .columnaModo = "DETALLE",
    .tvalor = "H",
    .familias = {{"MES", 1, true}},
    .columnaAnual = 12,
};
const QVariantList kClave{QStringLiteral("GASACT"), QStringLiteral("000")};

const DeclaracionModoMes kModo{
    .captionDetalle = "Detalle >>>",
    .captionTotalizado = "Detalle <<<",
    .rechazoATotalizado = kRechazoATotalizadoEnCero,
    .rechazoADetalle = "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe dejar el "
                       "valor totalizado (Sub Total Gastos Efectivo) en CERO.",
    .rechazoConAviso = true,
    .tituloDiciembre = " Dic",
    .tituloTotalizado = "Sub Total :",
};

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 12; ++i)
        d.cajas.push_back({"Hist", i, {kHist, kTop + i * kPaso, kAncho, kAlto}, TipoCaja::Monto, Destino::Ninguno,
                           0, nullptr, 0, i, true, nullptr, Teclado::Monto});
    d.cajas.push_back({"Depreciacion", -1, {kAct, kAbajo + kPaso, kAncho, kAlto}, TipoCaja::Monto,
                       Destino::Ninguno, 0, nullptr, 0, 12, true, nullptr, Teclado::Monto});
    return d;
}();

const DeclaracionHoja kHoja{
    .nombre = "Dbx019",
    .caption = "Gastos Efectivos de Rentas Profesionales",
    .lugar = {0, 0, 6300, 5835},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {4620, 90, 1416, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {4620, 570, 1416, 375}, RolBoton::Cancelar}},
};

}  // namespace worksheets::dbx019detail

namespace worksheets {

using namespace platform::forms;
namespace d19 = dbx019detail;

Dbx019::Dbx019(QWidget* owner) : HojaCajas(d19::kHoja, d19::kCajas, owner) {
    Hist = cajasDe<12>("Hist");
    Depreciacion = cajaDe("Depreciacion");
    auto etiqueta = [this](const char* texto, Twips t, int indice = -1, bool borde = false) {
        auto* l = poner<Label>(indice >= 0 ? "lblMeses" : "", t, contenedor());
        if (indice >= 0) l->setIndex(indice);
        l->setCaption(QString::fromUtf8(texto));
        if (borde) {
            l->setBorderStyle(1);
            l->setAlignment(vbRightJustify);
        }
        return l;
    };
    for (int i = 0; i < 12; ++i) {
        lblMeses[size_t(i)] = etiqueta(kMesesCortos[i], {300, d19::kTop + i * d19::kPaso + 30, 900, 255}, i);
        Act[size_t(i)] = etiqueta("", {d19::kAct, d19::kTop + i * d19::kPaso, d19::kAncho, d19::kAlto});
        Act[size_t(i)]->setObjectName(QStringLiteral("Act"));
        Act[size_t(i)]->setIndex(i);
        Act[size_t(i)]->setBorderStyle(1);
        Act[size_t(i)]->setAlignment(vbRightJustify);
    }
    lblMeses[12] = etiqueta("Valor Histórico", {d19::kHist, d19::kTop - 300, d19::kAncho, 255}, 12);
    lblMeses[13] = etiqueta("Valor Actualizado", {d19::kAct, d19::kTop - 300, d19::kAncho, 255}, 13);
    auto* label6 = etiqueta("Sub Total Gasto Efectivo :", {300, d19::kAbajo + 30, 2400, 255});
    TotAct = etiqueta("0 ", {d19::kAct, d19::kAbajo, d19::kAncho, d19::kAlto}, -1, true);
    TotAct->setObjectName(QStringLiteral("TotAct"));
    auto* lblDepre = etiqueta("Deprec. Activo Inmovilizado :", {300, d19::kAbajo + d19::kPaso + 30, 2400, 255});
    auto* lblTotal = etiqueta("Total :", {300, d19::kAbajo + 2 * d19::kPaso + 30, 2400, 255});
    Total = etiqueta("0 ", {d19::kAct, d19::kAbajo + 2 * d19::kPaso, d19::kAncho, d19::kAlto}, -1, true);
    Total->setObjectName(QStringLiteral("Total"));

    cmdDetalle = poner<CommandButton>("cmdDetalle", {4620, 1140, 1416, 375}, contenedor());
    cmdDetalle->setCaption(QString::fromUtf8(d19::kModo.captionDetalle));
    BtElim = platform::forms::poner<BtnZK>(contenedor(), "BtElim", {4620, 2870, 1416, 375},
                                           BtnZK::Properties{QStringLiteral("Eliminar"), true, 1});
    modo = std::make_unique<ModoMes>(d19::kModo, *this, *cmdDetalle);
    for (int i = 0; i < 12; ++i) {
        modo->agregarMes(i, lblMeses[size_t(i)]);
        modo->agregarMes(i, Hist[size_t(i)]);
        modo->agregarMes(i, Act[size_t(i)]);
        modo->setTituloMes(i, lblMeses[size_t(i)]);
    }
    for (ControlBase* c : std::initializer_list<ControlBase*>{label6, TotAct, lblDepre, Depreciacion, lblTotal, Total})
        modo->agregarDebajo(c);
    cmdDetalle->Click = [this] { cmdDetalle_Click(); };
    BtElim->Click = [this] { BtElim_Click(); };
}

void Dbx019::TVDbx019() {
    const double depreciacion = std::abs(detalleMonto("Rebaja06", d19::kGrupo));
    modo->disponer(detalleMonto("Dbx019", d19::kGrupo) == 0 ? ModoEntrada::Totalizado : ModoEntrada::Detalle);
    colocarEliminar();
    Depreciacion->setText(textoMonto(depreciacion));
    const auto fila = leerFilaMes(gConexionF22, d19::kFila, d19::kClave);
    for (int i = 0; i < 12; ++i) {
        Hist[size_t(i)]->setText(QString());
        Act[size_t(i)]->setCaption(QString());
        if (!fila || fila->meses.empty()) continue;
        const double v = std::abs(fila->meses[0][size_t(i)]);
        if (v == 0) continue;
        if (fila->tvalor.trimmed() == u"A") {
            Act[size_t(i)]->setCaption(textoMontoEtiqueta(v));
            Hist[size_t(i)]->setText(textoMonto(DesactualizarValor(v, i)));
        } else {
            Hist[size_t(i)]->setText(textoMonto(v));
            Act[size_t(i)]->setCaption(textoMontoEtiqueta(ActualizarValor(v, i)));
        }
    }
    CalcTot();
    if (depreciacion != 0 && ValorMonto(TotAct->Caption()) == 0) {
        platform::Beep();
        mensaje(QStringLiteral("No hay Gastos Efectivos, pero si Depreciación."), platform::vbInformation);
    }
}

void Dbx019::CalcTot() {
    double suma = 0;
    for (const Label* a : Act) suma += ValorMonto(a->Caption());
    TotAct->setCaption(textoMontoEtiqueta(suma));
    Total->setCaption(textoMontoEtiqueta(ValorMonto(Depreciacion->Text()) + suma));
}

void Dbx019::actualizarMes(int i) {
    const QString texto = Hist[size_t(i)]->Text().trimmed();
    Act[size_t(i)]->setCaption(
        texto.isEmpty() ? QString() : textoMontoEtiqueta(ActualizarValor(std::abs(ValorMonto(texto)), i)));
}

bool Dbx019::salirCaja(int i) {
    if (!cajas()->salirPorTipo(i)) return false;
    if (caja(i) == Depreciacion) {
        CalcTot();
        gHayGastosEfectivos = ValorMonto(Depreciacion->Text()) != 0 && ValorMonto(TotAct->Caption()) != 0 ? 1 : 0;
    } else {
        for (int m = 0; m < 12; ++m)
            if (caja(i) == Hist[size_t(m)]) actualizarMes(m);
        CalcTot();
    }
    return true;
}

void Dbx019::cmdDetalle_Click() {
    modo->cambiar([this] { return ValorMonto(TotAct->Caption()) != 0; });
    colocarEliminar();
    if (!modo->totalizado()) {
        Hist[11]->setText(QString());
        Act[11]->setCaption(QString());
        CalcTot();
    }
}

// The shorter totalised window keeps the delete button inside it.
void Dbx019::colocarEliminar() { BtElim->setTop(modo->totalizado() ? 1600 : 2870); }

void Dbx019::BtElim_Click() {
    if (mensaje(QStringLiteral("¿Está seguro que desea eliminar los datos?"),
                platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) == platform::vbNo)
        return;
    for (int i = 0; i < 12; ++i) {
        Hist[size_t(i)]->setText(QString());
        Act[size_t(i)]->setCaption(QString());
    }
    Depreciacion->setText(QStringLiteral("0"));
    CalcTot();
}

// Aceptar: a positive total is stored and handed to the fees worksheet; none removes the entry.
bool Dbx019::grabar() {
    if (ValorMonto(Total->Caption()) > 0) {
        gTotalGastosEfectivos = ValorMonto(TotAct->Caption());
        gDepreciacionGastos = ValorMonto(Depreciacion->Text());
        gHayGastosEfectivos = 1;
        return GrDbx019();
    }
    gTotalGastosEfectivos = 0;
    gDepreciacionGastos = 0;
    gHayGastosEfectivos = 0;
    return DelDbx019();
}

bool Dbx019::GrDbx019() {
    const bool detalle = !modo->totalizado();
    auto entero = [](double v) { return QString::number(std::abs(ValorMonto(v)), 'f', 0); };
    if (!GuardarDetalle(QStringLiteral("Dbx019"), d19::kGrupo, detalle ? QStringLiteral("1") : QStringLiteral("0"),
                        1) ||
        !GuardarDetalle(QStringLiteral("Rebaja06"), d19::kGrupo, entero(ValorMonto(Depreciacion->Text())), 1) ||
        !GuardarDetalle(QStringLiteral("TIneto06"), d19::kGrupo, entero(ValorMonto(TotAct->Caption())), 1))
        return false;
    FilaMes f;
    f.modo = detalle ? ModoEntrada::Detalle : ModoEntrada::Totalizado;
    MesesFamilia meses;
    for (int i = 0; i < 12; ++i) meses[size_t(i)] = std::abs(ValorMonto(Hist[size_t(i)]->Text()));
    f.meses = {meses};
    f.anual = meses[11];
    return escribirFilaMes(gConexionF22, d19::kFila, d19::kClave, f);
}

bool Dbx019::DelDbx019() {
    return borrarFilaMes(gConexionF22, d19::kFila, d19::kClave) &&
           GuardarDetalle(QStringLiteral("Rebaja06"), d19::kGrupo, QStringLiteral("0"), 1) &&
           GuardarDetalle(QStringLiteral("TIneto06"), d19::kGrupo, QStringLiteral("0"), 1);
}

}  // namespace worksheets
