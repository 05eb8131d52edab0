#include "worksheets/professional_fees/Dbx089.h"

#include <array>
#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "worksheets/framework/Certificado.h"
#include "worksheets/framework/Mensual.h"
#include "worksheets/professional_fees/Dbx086.h"

namespace worksheets::dbx089detail {

using enum TipoColumna;

const DeclaracionHoja kHoja{
    .nombre = "Dbx089",
    .caption = "Resumen de Rentas 2ª Categoría Artículo 42 No. 2",
    .lugar = {0, 0, 7920, 6000},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {6240, 5100, 1335, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Tipo de Renta: ", {120, 570, 1380, 255}},
                  {"Label2", "Valores :", {4800, 570, 900, 255}},
                  {"Label3", " Total", {120, 4710, 600, 255}}},
    // Which income and which amounts the months show; every choice reloads.
    .elecciones = {{.nombre = "Values",
                    .tipo = TipoEleccion::Combo,
                    .lugar = {1500, 540, 3180, 315},
                    .items = {"Rentas Profesionales", "Otras Rentas de 2a. Categoría"}},
                   {.nombre = "HistAct",
                    .tipo = TipoEleccion::Combo,
                    .lugar = {5700, 540, 1995, 315},
                    .items = {"Históricos", "Actualizados"}}},
};

constexpr int kAnchoMonto = 1350;

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"Mes", "Mes", 600, Texto},
        {"Con Retención", "Bruto", kAnchoMonto, MontoSoloLectura, nullptr, 0, true},
        {"Con Retención", "Retención", kAnchoMonto, MontoSoloLectura, nullptr, 0, true},
        {"Sin Retención", "Bruto", kAnchoMonto, MontoSoloLectura, nullptr, 0, true},
        {"Totales", "Bruto", kAnchoMonto, MontoSoloLectura, nullptr, 0, true},
        {"Totales", "Retención", kAnchoMonto, MontoSoloLectura, nullptr, 0, true},
    };
    g.filasFijas = 2;
    g.grilla = {120, 960, 7560, 3690};
    g.soloMostrar = true;
    return g;
}();

}  // namespace worksheets::dbx089detail

namespace worksheets {

using namespace platform::forms;

Dbx089::Dbx089(QWidget* owner) : HojaGrilla(dbx089detail::kHoja, dbx089detail::kGrilla, owner) {
    Values = declarado<ComboBox>("Values");
    HistAct = declarado<ComboBox>("HistAct");
    TotConBru = Total[0];
    TotConRet = Total[1];
    TotSinBru = Total[2];
    TotBru = Total[3];
    TotRet = Total[4];
    const int fijas = grilla().filasFijas;
    GrPartic->setRows(fijas + 12);
    for (int m = 0; m < 12; ++m) GrPartic->setTextMatrix(fijas + m, 0, QString::fromLatin1(kTitulosMeses[m]));
    for (Label* t : Total) t->setCaption(QString());
}

double Dbx089::mes(int columna, int m) const { return monto(grilla().filasFijas + m, columna); }

void Dbx089::cargar() {
    const int tipo = propiedad(QStringLiteral("Tipo")).toInt();
    if (tipo == 3) setCaption(QStringLiteral("Resumen de Rentas Profesionales y Otras Rentas de 2a. Categoría"));
    if (tipo == 1) setCaption(QStringLiteral("Resumen de Rentas Profesionales"));
    enCodigo_ = true;
    HistAct->setListIndex(0);
    if (tipo == 1 || tipo == 3) Values->setListIndex(0);
    if (tipo == 0) Values->setListIndex(1);
    Values->setEnabled(tipo == 3);
    enCodigo_ = false;
    if (Values->ListIndex() >= 0) recargar();
}

// Every choice reloads; a selection made by the load runs no handler of its own.
void Dbx089::recargar() {
    if (enCodigo_ || Values->ListIndex() < 0) return;
    const QString variante = Values->ListIndex() != 0 ? QStringLiteral("2") : QStringLiteral("1");
    if (HistAct->ListIndex() > 0)
        TVDbx089A(variante);
    else
        TVDbx089H(variante);
}

void Dbx089::TVDbx089H(const QString& variante) { llenar(variante, false); }
void Dbx089::TVDbx089A(const QString& variante) { llenar(variante, true); }

// The receipts row ("000") fills the gross income without withholding; every other row adds to the
// certificates' income and tax. Stored amounts count as positive; "Actualizados" readjusts only the
// historic rows, as the certificates summary does, so a row stored readjusted is never readjusted twice.
void Dbx089::llenar(const QString& variante, bool actualizados) {
    // The month sums the pass keeps, or one read of the amounts, kept while the fee rows stay unwritten.
    const auto sumas = sumasMesesHonorarios(variante, actualizados, true);
    std::array<double, 12> conBru{}, conRet{}, sinBru{};
    if (sumas) {
        conBru = sumas->meses[0];
        conRet = sumas->meses[1];
        // The receipts row's month: the last such row's, as each one replaced the one before.
        sinBru = sumas->aparte[0];
    }
    const int fijas = grilla().filasFijas;
    for (int m = 0; m < 12; ++m) {
        const double valores[] = {conBru[size_t(m)], conRet[size_t(m)], sinBru[size_t(m)],
                                  conBru[size_t(m)] + sinBru[size_t(m)], conRet[size_t(m)]};
        for (int c = 0; c < 5; ++c) ponerMonto(fijas + m, c + 1, valores[c]);
    }
    refrescarTotales();
}

}  // namespace worksheets
