/*
 * Declares the withdrawals grid that two windows share and works out its 40 % summary. The figures
 * come either from the total labels, for display, or from the rows, for saving. Both ways end in
 * the same resumen(), so the tax formula lives in one place and only the choice of amounts
 * differs.
 */
#include "worksheets/other_taxes/GrillaRetirosAfectos.h"

#include "common/Conv32.h"
#include "common/Gl32.h"

namespace worksheets::retirosafectosdetail {
using enum TipoColumna;

const ConjuntoFilas kFilas{.tabla = "EDAXX",
                           .claves = {"IDU"},
                           .numItem = "NUMITEM",
                           .numeracion = Numeracion::PorPosicion,
                           .constantes = {{"CODIGOF22", "113"}}};

constexpr int kAncho = 1455;
constexpr int kRetiros = 3;  // the withdrawals column; the credit columns follow it

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    const char* const kSac = "                   Saldo Acumulado de Créditos (SAC)";
    const char* const kDesde =
        "       Acumulados a contar del 01.01.2017| |Tasa de crédito vigente (factor %)|";
    const char* const kHasta = "        Acumulados hasta el 31.12.2016| |Según Tasa Efectiva|";
    // The column list keeps bare pointers to these titles, so they are static: as plain locals
    // they would be destroyed when the lambda returns, leaving the pointers dangling.
    static const QByteArray k4 = QByteArray(kDesde) + "Sin Derecho a Devolución";
    static const QByteArray k5 = QByteArray(kDesde) + "Con Derecho a Devolución";
    static const QByteArray k6 = QByteArray(kHasta) + "Sin Derecho a Devolución";
    static const QByteArray k7 = QByteArray(kHasta) + "Con Derecho a Devolución";
    g.columnas = {
        {"INDICE", "", 0, NumItemOculto},
        {"Nombre Empresa", "Nombre Empresa", 2000, Texto, "NOMBRELA", 100},
        {"Rut ", "Rut ", 1200, Rut, "RUT"},
        {"Afectas a IGC", "Afectas a IGC", kAncho, MontoAlAceptar, "RENTAC", 0, true},
        {kSac, k4.constData(), kAncho, MontoAlAceptar, "MONCREDI", 0, true},
        {kSac, k5.constData(), kAncho, MontoAlAceptar, "MONCREDISD", 0, true},
        {kSac, k6.constData(), kAncho, MontoAlAceptar, "OTRO1", 0, true},
        {kSac, k7.constData(), kAncho, MontoAlAceptar, "OTRO2", 0, true},
        {kSac,
         "        Acumulados hasta el 31.12.2016| Tasa 8% |Crédito Total Disponible contra impuestos finales "
         "(Arts. 41 A) y 41 C) de la LIR)",
         kAncho, MontoAlAceptar, "OTRO3", 0, true},
    };
    g.filas = &kFilas;
    g.filasFijas = 8;
    g.grilla = {120, 120, 12300, 3435};
    g.editor = {120, 3990, 3000, 285};
    // Goes with the filaIncompleta test in resumenRetirosGuardados: the rows left out of the store
    // must also be left out of its sums.
    g.omitirFilasIncompletas = true;
    g.montoRechazado = MontoRechazado::VaciarConAviso;
    g.titulosAjustados = true;
    // A row stored with a negative withdrawal or credit shows all its amounts as absolute values.
    g.absolutoAlCargar = {{3, 4, 5}, {3, 4, 5, 6, 7, 8}};
    return g;
}();

// The credits count twice: they raise the base, then reduce the tax. Withdrawals of 700,000 with
// credits of 300,000 give a base of 1,000,000, a tax of 400,000 and a net of 100,000.
ResumenRetiros resumen(double retiros, double creditos) {
    ResumenRetiros r;
    r.retiros = retiros;
    r.incremento = creditos;
    r.base = retiros + creditos;
    r.impuesto = Redondear(r.base * 0.4, 0);
    r.creditos = creditos;
    // Credits above the tax leave 0: 500 withdrawn with 500 of credits gives a tax of 400 and no
    // net.
    r.neto = r.impuesto - creditos > 0 ? r.impuesto - creditos : 0;
    return r;
}

}  // namespace worksheets::retirosafectosdetail

namespace worksheets {

namespace ra = retirosafectosdetail;

const DeclaracionGrilla& grillaRetirosAfectos() { return ra::kGrilla; }

ResumenRetiros resumenRetiros(const std::vector<platform::forms::Label*>& totales) {
    if (totales.size() < 6) return {};
    // Without withdrawals (none, or a negative total) there is nothing to tax.
    const double retiros = montoDe(*totales[0]);
    // The credits are dropped too: a total of 0 withdrawn with 300 of credits shows zeros
    // throughout.
    if (retiros <= 0) return {};
    double creditos = 0;
    for (size_t k = 1; k < 6; ++k) creditos += montoDe(*totales[k]);
    return ra::resumen(retiros, creditos);
}

ResumenRetiros resumenRetirosGuardados(const Grilla& g) {
    double retiros = 0, creditos = 0;
    for (int r = g.grilla().filasFijas; r < g.filaEntrada(); ++r) {
        if (g.filaMarcada(r) || g.filaIncompleta(r)) continue;
        retiros += g.monto(r, ra::kRetiros);
        // Columns 4 to 8, the five credit parts. There is no early return for zero withdrawals
        // here, so credits of 300 alone give a base of 300, a tax of 120 and a net of 0.
        for (int c = ra::kRetiros + 1; c <= ra::kRetiros + 5; ++c) creditos += g.monto(r, c);
    }
    return ra::resumen(retiros, creditos);
}

}  // namespace worksheets
