#include "boxes/TotalesFormulariosRegimen.h"

#include <cmath>
#include <vector>

#include "boxes/FrameCredIDPC.h"
#include "common/Conv32.h"
#include "engine/TablasRecuadros.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace totales_regimen_detail {

using boxes::Ajuste;
using boxes::CajasTotales;
using boxes::ColumnaSaldo;
using boxes::Copia;

double positivo(double x) { return MaximoDeDos(0, x); }
double perdida(double x) { return std::fabs(MinimoDeDos(0, x)); }
// The signed sum of a line list over the boxes.
double suma(const CajasTotales& f, std::span<const int> lineas) {
    double s = 0;
    for (const int l : lineas) s += l < 0 ? -f.monto(-l) : f.monto(l);
    return s;
}
double sumaFiguras(const CajasTotales& f, std::span<const int> codigos) {
    double s = 0;
    for (const int c : codigos) s += f.figura(c);
    return s;
}

// Lines a box copies from other boxes before its sums, as the form shows them.
void copiar(CajasTotales& f, std::span<const Copia> copias) {
    for (const Copia& c : copias) {
        double v = f.figura(c.origen) + (c.origen2 ? f.figura(c.origen2) : 0);
        if (c.ajuste == Ajuste::Positivo) v = positivo(v);
        if (c.ajuste == Ajuste::Absoluto) v = std::fabs(v);
        f.poner(c.destino, v);
    }
}

void almacenar(CajasTotales& f, std::initializer_list<int> codigos) {
    for (const int c : codigos) f.almacenar(c);
}

// A box whose balance is one column: its positive part and, where it has one, its loss part.
void mostrarSaldo(CajasTotales& f, const ColumnaSaldo& col, double suma) {
    f.poner(col.positivo, positivo(suma));
    if (col.negativo) f.poner(col.negativo, perdida(suma));
}

// Column totals: every column is read before any total is shown; then each column's positive part and,
// where it has one, its loss part are stored, column by column.
void totalesColumnas(CajasTotales& f, std::span<const ColumnaSaldo> columnas) {
    std::vector<double> t(columnas.size());
    for (size_t i = 0; i < t.size(); ++i) t[i] = suma(f, columnas[i].lineas);
    for (size_t i = 0; i < t.size(); ++i) mostrarSaldo(f, columnas[i], t[i]);
    for (const ColumnaSaldo& c : columnas) {
        f.almacenar(c.positivo);
        if (c.negativo) f.almacenar(c.negativo);
    }
}

}  // namespace totales_regimen_detail

namespace boxes {

namespace trd = totales_regimen_detail;

void CalcTotalREc7(CajasTotales& f) { trd::totalesColumnas(f, kRecuadro7); }

void CalR8Donaciones(CajasTotales& f) {
    for (const CreditoIDPC& c : kCreditosIDPC)
        f.poner(c.codigo, ValorMonto(TraerDetalle(QString::fromUtf16(c.utilizado), 8)));
    for (const ColumnaSaldo& r : kRecuadro8Remanentes)
        f.poner(r.positivo, trd::positivo(trd::suma(f, r.lineas)));
    for (const CreditoIDPC& c : kCreditosIDPC) f.almacenar(c.codigo);
    for (const ColumnaSaldo& r : kRecuadro8Remanentes) f.almacenar(r.positivo);
}

void CalcTotalREc12(CajasTotales& f) {
    // The financial result shows in its own box and again at the head of the adjustments.
    f.poner(1672, trd::suma(f, kRec12ResultadoFinanciero));
    // The form adds back the financial depreciation of the year as typed.
    f.poner(kRec12DepreciacionAgregada, f.monto(kRec12DepreciacionFinancieraFormulario));
    f.poner(kRec12IngresoDiferido, trd::sumaFiguras(f, kIngresoDiferidoImputado));
    const double agregados = trd::suma(f, kRec12Agregados);
    const double deducciones = trd::suma(f, kRec12Deducciones);
    const double x = f.monto(1672) + agregados - std::fabs(deducciones);
    f.poner(1728, x);
    const double y = x - trd::suma(f, kRec12RebajasBase);
    f.poner(1690, y);
    // Dividends received absorb a loss; what remains is shown as a positive loss.
    f.poner(kRec12PerdidaTributaria, trd::perdida(trd::suma(f, kRec12AbsorbenPerdida) + y));
    trd::almacenar(f, {1672, 1675, 1150, 1728, 1690, 1143});
}

void CalRec14CPT(CajasTotales& f) {
    trd::copiar(f, kRec14Copias);
    trd::mostrarSaldo(f, kRecuadro14[0], trd::suma(f, kRecuadro14[0].lineas));
    trd::almacenar(f, {1177, 1694, 1695, 1181, 1697, 1700, 1701, 1702, 645, 646});
}

void CalRec13RAI(CajasTotales& f) {
    trd::copiar(f, kRec13Copias);
    for (const ColumnaSaldo& c : kRecuadro13) f.poner(c.positivo, trd::positivo(trd::suma(f, c.lineas)));
    trd::almacenar(f, {1698, 1717, 1699, 1718, 1199});
}

void CalcTotalREc17(CajasTotales& f) {
    f.poner(kRec17IngresoDiferido, trd::sumaFiguras(f, kIngresoDiferidoImputado));
    // The art. 21 items are added back as shown on the screen.
    f.poner(kRec17PartidasArt21, f.monto(kRec17PartidasArt21Origen));
    // The form has no box for 1414: its expense total counts it 0.
    const double i = trd::suma(f, kRec17Ingresos);
    const double e = trd::suma(f, kRec17Egresos);
    const double g = i - std::fabs(e) + f.monto(kRec17PartidasArt21);
    const double h = g - trd::suma(f, kRec17RebajasBase);
    const double k = trd::perdida(trd::suma(f, kRec17AbsorbenPerdida) + h);
    f.poner(1410, i);
    f.poner(1430, e);
    f.poner(1729, g);
    f.poner(1440, h);
    f.poner(1450, k);
    trd::almacenar(f, {1404, 1410, 1430, 1431, 1729, 1440, 1450});
}

void CalcTotalREc19(CajasTotales& f) {
    trd::copiar(f, kRec19Copias);
    trd::mostrarSaldo(f, kRecuadro19[0], trd::suma(f, kRecuadro19[0].lineas));
    trd::almacenar(f, {1705, 1706, 1707, 1591, 1708, 1709, 1710, 1711, 1545, 1546});
}

void CalcTotalREc18(CajasTotales& f) {
    trd::copiar(f, kRec18Copias);
    for (const ColumnaSaldo& c : kRecuadro18) f.poner(c.positivo, trd::positivo(trd::suma(f, c.lineas)));
    trd::almacenar(f, {1703, 1719, 1704, 1720, 1500});
}

void CalRec20(CajasTotales& f) {
    trd::copiar(f, kRec20Copias);
    trd::totalesColumnas(f, kRecuadro20);
}

FormularioRegimen::FormularioRegimen(QWidget* owner, std::span<const CajaRecuadro> cajas,
                                     const DisenoRecuadro& diseno, const OpcionesRecuadro& opciones,
                                     std::span<const RotuloRecuadro> rotulos)
    : FormularioRecuadro(owner, cajas, diseno, opciones, rotulos, false) {
    for (const CajaRecuadro& c : cajas) {
        if (c.guarda != kSinCodigo) {
            guarda_[int(c.guarda)] = c.indice;
            muestra_[int(c.guarda)].push_back(c.indice);
        } else if (c.carga != kSinCodigo) {
            muestra_[int(c.carga)].push_back(c.indice);
        }
    }
}

double FormularioRegimen::figura(int codigo) const { return figuraDe(codigo); }

double FormularioRegimen::monto(int codigo) const {
    const auto it = guarda_.find(codigo);
    return it == guarda_.end() ? 0 : valor(it->second);
}

void FormularioRegimen::poner(int codigo, double v) {
    if (const auto it = muestra_.find(codigo); it != muestra_.end())
        for (const int i : it->second) mostrar(i, v);
}

void FormularioRegimen::almacenar(int codigo) {
    if (const auto it = guarda_.find(codigo); it != guarda_.end()) guardarCaja(it->second);
}

void FormularioRegimen::TVDbx268() { FrameCredIDPC_->TVDbx268(); }
bool FormularioRegimen::GrDbx268() { return FrameCredIDPC_->GrDbx268(); }
void FormularioRegimen::CalcCreditosIDPC() { FrameCredIDPC_->CalcCreditosIDPC(); }

void FormularioRegimen::dejarCeldaEditada() {
    if (const int i = FrameCredIDPC_->cajaEditada(ActiveControl()); i >= 0 && FrameCredIDPC_->aceptarMonto(i))
        FrameCredIDPC_->Text1_LostFocus(i);
}

}  // namespace boxes
