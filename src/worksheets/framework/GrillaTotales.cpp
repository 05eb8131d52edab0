// A column's sum, and the totals a load of many rows sums from the stored values it reads with the
// rows' identities (kept for the next load of the same rows), so the totals show without writing
// every row into the grid.
#include <QString>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/FlexGrid.h"
#include "store/LecturasGuardadas.h"
#include "worksheets/framework/GrillaCargaInterno.h"
#include "worksheets/framework/GrillaInterno.h"

namespace worksheets {

using namespace platform::forms;
using namespace grilla_detail;

namespace grilla_detail {
store::LecturasGuardadas<TotalesGuardados>& guardadosTotales() {
    static store::LecturasGuardadas<TotalesGuardados> g(8);
    return g;
}

QString claveDeTotales(const ConjuntoFilas& cf, const QVariantList& clave, const QStringList& sumados,
                       const std::vector<int>& deColumna, const std::vector<int>& camposDecide,
                       const std::vector<int>& absolutas, bool conTexto) {
    QString k = cf.sqlSelect(sumados);
    const auto numeros = [&k](const std::vector<int>& v) {
        k += u'|';
        for (int x : v) k += QString::number(x) + u',';
    };
    numeros(deColumna);
    numeros(camposDecide);
    numeros(absolutas);
    k += conTexto ? QStringLiteral("|T") : QStringLiteral("|");
    // Each value with its kind: "1" and 1 select different rows.
    for (const QVariant& v : clave)
        k += u'|' + QString::number(v.isNull() ? -1 : v.typeId()) + u':' + v.toString();
    return k;
}

// A stored amount of a load's row as the load writes it into its cell (ponerMonto): a stored number as
// it is, Null as 0, anything else as its value reads; a whole amount within fifteen digits as itself
// when whole amounts read back as themselves (enterosLeen), any other as its text reads back, which
// `distinto` tells. Summing ten thousand rows of twenty amounts asks this of every one: the whole
// amounts of numbers stored are told here, the rest apart.
double montoLeidoOtro(const platform::db::QueryRow& r, const platform::db::Recordset::Cell& k, int campo,
                      bool enterosLeen, bool& distinto) {
    using Celda = platform::db::Recordset::Cell;
    const double x = k.type == Celda::Real      ? k.real
                     : k.type == Celda::Integer ? double(k.integer)
                     : k.type == Celda::Null    ? 0.0
                                                : r.field(campo).toDouble();
    if (enterosLeen && std::fabs(x) < 1e15 && x == std::trunc(x)) return x + 0.0;
    distinto = true;
    return platform::basic::amountReadBack(x);
}
}  // namespace grilla_detail

double Grilla::sumaColumna(int col) const {
    if (const std::optional<double> suma = sumaSegunCarga(col)) return *suma;
    // Whole pesos are added as whole numbers, so the total is the exact sum whatever the rows' order
    // (a double drops pesos once a partial sum passes 2^53); anything else is added apart.
    qint64 enteros = 0;
    double resto = 0;
    const auto sumar = [&](double v) {
        if (std::fabs(v) < 1e15 && v == std::trunc(v))
            enteros += qint64(v);
        else
            resto += v;
    };
    if (dg_.soloMostrar) {
        // A display-only grid has neither a mark column nor an entry row: every data row counts.
        for (int r = GrPartic->FixedRows(); r < GrPartic->Rows(); ++r) sumar(monto(r, col));
    } else if (dg_.omitirFilasSinTexto) {
        // Rows left out of the save are left out of the totals too.
        for (int r = GrPartic->FixedRows(); r < filaEntrada(); ++r)
            if (contada(r)) sumar(monto(r, col));
    } else {
        for (int r = GrPartic->FixedRows(); r < filaEntrada(); ++r)
            if (GrPartic->TextMatrix(r, columnaMarca()).isEmpty()) sumar(monto(r, col));
    }
    return double(enteros) + resto;
}

std::optional<double> Grilla::sumaSegunCarga(int col) const {
    if (!carga_ || !carga_->totales || size_t(col) >= carga_->totales->sumas.size() ||
        !carga_->totales->sumas[size_t(col)] || carga_->forma != GrPartic->CambiosDeForma())
        return std::nullopt;
    // The loaded rows' sum with the rows changed since counted as they stand: whole amounts, so
    // exactly the sum of every row.
    const TotalesCargados& t = *carga_->totales;
    double suma = *t.sumas[size_t(col)];
    bool enteros = true;
    const int fin = dg_.soloMostrar ? GrPartic->Rows() : filaEntrada();
    // Where the totals hold no row's share, a changed row's is what it added when written into its cells
    // (a row is written before any change of it).
    const size_t ancho = colTotal_.size();
    const size_t k = size_t(std::find(colTotal_.begin(), colTotal_.end(), col) - colTotal_.begin());
    for (int r : GrPartic->FilasCambiadas()) {
        if (r < dg_.filasFijas || r >= fin) continue;
        const double v = aporteFila(r, col);
        enteros = enteros && v == std::trunc(v) && std::fabs(v) < 1e15;
        const size_t i = size_t(r - dg_.filasFijas);
        if (!t.sinAportes) {
            suma += v - t.aporte(size_t(col), i);
        } else {
            if (k >= ancho || i >= carga_->conAporte.size() || !carga_->conAporte[i]) return std::nullopt;
            suma += v - carga_->aportes[i * ancho + k];
        }
    }
    if (enteros && std::fabs(suma) < 9.0e15) return suma + 0.0;
    return std::nullopt;
}

double Grilla::aporteFila(int r, int col) const {
    if (dg_.soloMostrar) return monto(r, col);
    if (dg_.omitirFilasSinTexto) return contada(r) ? monto(r, col) : 0.0;
    return GrPartic->TextMatrix(r, columnaMarca()).isEmpty() ? monto(r, col) : 0.0;
}

Grilla::PlanTotales Grilla::planTotales(const CargaDiferida& c) const {
    PlanTotales p;
    const AbsolutoAlCargar& abs = dg_.absolutoAlCargar;
    const auto campoMonto = [&](int col) {
        for (size_t k = 0; k < c.cols.size(); ++k)
            if (c.cols[k] == col && c.montos[k]) return c.campos[qsizetype(k)];
        return QString();
    };
    p.sumables = !Total.empty() && !(dg_.omitirFilasSinTexto && dg_.omitirFilasIncompletas);
    for (int col : abs.columnas.empty() ? std::vector<int>{} : abs.deciden)
        p.sumables = p.sumables && !campoMonto(col).isEmpty();
    if (dg_.omitirFilasSinTexto)
        for (size_t k = 1; k < dg_.columnas.size(); ++k)
            if (dg_.columnas[k].tipo == TipoColumna::Texto) {
                p.campoTexto = QString::fromLatin1(dg_.columnas[k].campo ? dg_.columnas[k].campo : "");
                p.sumables =
                    p.sumables && !p.campoTexto.isEmpty() && tipoGuardado(int(k)) == TipoColumna::Texto;
                break;
            }
    // A deciding amount already summed is read once.
    if (p.sumables) {
        for (int col : colTotal_)
            if (const QString campo = campoMonto(col); !campo.isEmpty()) {
                p.sumados << campo;
                p.deColumna.push_back(col);
            }
        const int nSumados = int(p.sumados.size());
        if (!abs.columnas.empty())
            for (int col : abs.deciden) {
                const QString campo = campoMonto(col);
                const qsizetype ya = p.sumados.indexOf(campo);
                if (ya < 0 || ya >= nSumados) p.sumados << campo;
                p.camposDecide.push_back(int(ya >= 0 && ya < nSumados ? ya : p.sumados.size() - 1) + 1);
            }
        if (!p.campoTexto.isEmpty()) p.sumados << p.campoTexto;
    }
    return p;
}

void Grilla::totalesDeCarga(CargaDiferida& c, const PlanTotales& plan, const LecturaIdentidades& l) {
    if (l.guardados) {
        c.totales = l.guardados->totales;
        return;
    }
    if (!plan.sumables) return;
    if (l.sumadas)
        c.totales = l.sumadas;
    else
        sumarCargadas(c, l.ids, plan);
    if (l.guardables)
        guardadosTotales().guardar(
            ventana_.conexionF22(), l.tabla, l.marca, l.claveTotales,
            std::make_shared<const TotalesGuardados>(TotalesGuardados{c.ids, c.totales}));
}

void Grilla::sumarCargadas(CargaDiferida& c, const platform::db::Recordset& ids,
                           const PlanTotales& plan) const {
    SumaDeCarga suma(*this, plan);
    platform::db::Recordset r = ids;
    const platform::db::QueryRow fila(r);
    for (; !r.eof(); r.moveNext()) suma.fila(fila);
    c.totales = suma.totales();
}

Grilla::SumaDeCarga::SumaDeCarga(const Grilla& g, const PlanTotales& plan, bool juntos)
    : g_(g), plan_(plan), juntos_(juntos), nSumados_(plan.deColumna.size()),
      nMontos_(plan.sumados.size() - (plan.campoTexto.isEmpty() ? 0 : 1)),
      // Whether a whole amount reads back as itself, asked once for the load's every value.
      enterosLeen_(platform::basic::wholeAmountsReadBack()), sumas_(nSumados_, 0.0), absolutas_(nSumados_, 0.0),
      absoluta_(nSumados_), enteros_(nSumados_, 1), celdas_(nMontos_), valores_(nMontos_) {
    const std::vector<int>& absolutas = g.dg_.absolutoAlCargar.columnas;
    for (size_t i = 0; i < nSumados_; ++i)
        absoluta_[i] = std::find(absolutas.begin(), absolutas.end(), plan.deColumna[i]) != absolutas.end();
}

bool Grilla::SumaDeCarga::fila(const platform::db::QueryRow& r) {
    using Celda = platform::db::Recordset::Cell;
    constexpr size_t kBloque = TotalesCargados::kFilasPorBloque;
    if (filas_ % kBloque == 0) bloques_.push_back(std::make_unique_for_overwrite<double[]>(kBloque * nSumados_ + 1));
    double* aporte = bloques_.back().get() + (filas_ % kBloque) * nSumados_;
    ++filas_;
    // A row left out of the totals by its text adds nothing.
    if (!plan_.campoTexto.isEmpty()) {
        const QVariant t = r.field(juntos_ ? 2 : int(plan_.sumados.size()));
        if (t.isNull() || t.toString().trimmed().isEmpty()) {
            std::fill(aporte, aporte + nSumados_, 0.0);
            return true;
        }
    }
    double* valores = valores_.data();
    // Only an amount read otherwise than as a whole stored number may be other than whole.
    bool distinto = false, otro = false;
    if (juntos_ && !r.packedNumbers(1, int(nMontos_), valores)) {
        std::fill(aporte, aporte + nSumados_, 0.0);
        return false;
    }
    if (juntos_ || r.numbers(1, int(nMontos_), valores)) {
        // Every amount a number as montoLeidoOtro reads it (a text or a blob as its value reads, when
        // the amounts come together), without a cell each: within fifteen digits a conversion to a
        // whole number and back tells a whole amount (as trunc does).
        for (size_t k = 0; k < nMontos_; ++k) {
            const double x = valores[k];
            if (enterosLeen_ && std::fabs(x) < 1e15 && x == double(qint64(x))) {
                valores[k] = x + 0.0;
            } else {
                (k < nSumados_ ? distinto : otro) = true;
                valores[k] = platform::basic::amountReadBack(x);
            }
        }
    } else {
        // A text or a blob among them: each amount as its cell reads.
        Celda* celdas = celdas_.data();
        r.cells(1, int(nMontos_), celdas);
        for (size_t k = 0; k < nMontos_; ++k) {
            const Celda& c = celdas[k];
            if (c.type == Celda::Real && enterosLeen_ && std::fabs(c.real) < 1e15 && c.real == double(qint64(c.real)))
                valores[k] = c.real + 0.0;
            else
                valores[k] = montoLeidoOtro(r, c, int(k) + 1, enterosLeen_, k < nSumados_ ? distinto : otro);
        }
    }
    bool negativa = false;
    for (int campo : plan_.camposDecide) negativa = negativa || valores[campo - 1] < 0;
    double* __restrict sumas = sumas_.data();
    double* __restrict absolutas = absolutas_.data();
    double* __restrict deFila = aporte;
    const double* __restrict leidos = valores;
    if (negativa) {
        const char* absoluta = absoluta_.data();
        for (size_t i = 0; i < nSumados_; ++i) {
            const double v = absoluta[i] ? std::fabs(leidos[i]) : leidos[i];
            deFila[i] = v;
            sumas[i] += v;
            absolutas[i] += std::fabs(v);
        }
    } else {
        for (size_t i = 0; i < nSumados_; ++i) {
            const double v = leidos[i];
            deFila[i] = v;
            sumas[i] += v;
            absolutas[i] += std::fabs(v);
        }
    }
    if (distinto)
        for (size_t i = 0; i < nSumados_; ++i) enteros_[i] = enteros_[i] && aporte[i] == std::trunc(aporte[i]);
    return true;
}

// A total of a column no load writes sums the empty cells: 0.
std::shared_ptr<const TotalesCargados> Grilla::SumaDeCarga::totales() {
    auto t = std::make_shared<TotalesCargados>();
    const size_t columnas = g_.dg_.columnas.size();
    t->sumas.resize(columnas);
    t->lugar.assign(columnas, -1);
    t->ancho = nSumados_;
    for (size_t i = 0; i < nSumados_; ++i) {
        const size_t col = size_t(plan_.deColumna[i]);
        t->lugar[col] = int(i);
        if (enteros_[i] && absolutas_[i] < 9.0e15) t->sumas[col] = sumas_[i];
    }
    t->bloques = std::move(bloques_);
    for (int col : g_.colTotal_)
        if (!g_.dg_.columnas[size_t(col)].campo) t->sumas[size_t(col)] = 0.0;
    return t;
}

}  // namespace worksheets
