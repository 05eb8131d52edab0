#include "worksheets/framework/FilasCargadas.h"

#include <algorithm>
#include <cmath>

#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/FlexGrid.h"
#include "worksheets/framework/ConjuntoFilas.h"
#include "worksheets/framework/Grilla.h"

namespace worksheets {
namespace filascargadas_detail {

// The kinds a load writes as amounts (their number kept with the cell), as the grid's load does.
bool cargaComoMonto(TipoColumna t) {
    return t == TipoColumna::Monto || t == TipoColumna::MontoAlAceptar || t == TipoColumna::MontoSinChequeo ||
           t == TipoColumna::MontoSoloLectura || t == TipoColumna::Calculada || t == TipoColumna::Digitos;
}

}  // namespace filascargadas_detail

void FilasCargadas::olvidar() {
    g_ = nullptr;
    n_ = 0;
    cols_.clear();
    montos_.clear();
    textos_.clear();
    absolutas_.clear();
    cambiada_.clear();
    vistas_ = 0;
}

bool FilasCargadas::columnasDe(const Grilla& g, const std::vector<int>& cols, std::vector<int>& columnas,
                               QStringList& campos) {
    const DeclaracionGrilla& dg = g.grilla();
    std::vector<int> todas = cols;
    const AbsolutoAlCargar& abs = dg.absolutoAlCargar;
    if (!abs.columnas.empty())
        for (int c : abs.deciden) todas.push_back(c);
    for (int c : abs.columnas) todas.push_back(c);
    columnas.clear();
    campos.clear();
    for (int c : todas) {
        if (c < 0 || size_t(c) >= dg.columnas.size() || !dg.columnas[size_t(c)].campo) return false;
        if (std::find(columnas.begin(), columnas.end(), c) != columnas.end()) continue;
        columnas.push_back(c);
        campos << QString::fromLatin1(dg.columnas[size_t(c)].campo);
    }
    return true;
}

QStringList FilasCargadas::campos(const Grilla& g, const std::vector<int>& cols) {
    std::vector<int> columnas;
    QStringList campos;
    return columnasDe(g, cols, columnas, campos) ? campos : QStringList();
}

void FilasCargadas::leer(Grilla& g, const std::vector<int>& cols) {
    using filascargadas_detail::cargaComoMonto;
    olvidar();
    const DeclaracionGrilla& dg = g.grilla();
    // What the load read with the identities is taken (once) whether kept here or not.
    QStringList leidos;
    const platform::db::Recordset deLaCarga = g.tomarIdentidades(leidos);
    // Rows all written already read from the grid as quickly as from here.
    if (!dg.filas || dg.soloMostrar || !g.GrPartic->FilasPorLlenar()) return;
    const AbsolutoAlCargar& abs = dg.absolutoAlCargar;
    QStringList campos;
    if (!columnasDe(g, cols, cols_, campos)) {
        olvidar();
        return;
    }
    // Where each column's field stands in the rows read: the load's, else the same rows in the same
    // order as the load's identities, read here.
    std::vector<int> posicion(cols_.size());
    bool deCarga = deLaCarga.isOpen();
    for (size_t i = 0; i < cols_.size() && deCarga; ++i) {
        posicion[i] = int(leidos.indexOf(campos[qsizetype(i)])) + 1;
        deCarga = posicion[i] > 0;
    }
    if (!deCarga)
        for (size_t i = 0; i < cols_.size(); ++i) posicion[i] = int(i) + 1;
    const platform::db::Recordset rs =
        deCarga ? deLaCarga
                : consultarIdentidades(g.ventana().conexionF22(), *dg.filas, g.valoresClave(), campos);
    const int n = rs.isOpen() ? rs.rows() : -1;
    if (n != g.filaEntrada() - dg.filasFijas) {
        olvidar();
        return;
    }
    const size_t k = cols_.size();
    std::vector<char> esMonto(k);
    for (size_t i = 0; i < k; ++i) esMonto[i] = cargaComoMonto(g.tipoGuardado(cols_[i]));
    montos_.assign(size_t(n) * k, 0.0);
    textos_.assign(size_t(n) * k, QString());
    absolutas_.assign(k, std::nullopt);
    for (size_t i = 0; i < k; ++i)
        if (esMonto[i]) absolutas_[i] = 0.0;
    // A column's last value read and its text: a run of rows of the same value (a list's item, a
    // rebate's answer) asks the grid for the text once.
    std::vector<std::pair<QVariant, QString>> ultimo(k);
    int fila = 0;
    for (platform::db::Recordset r = rs; !r.eof(); r.moveNext(), ++fila) {
        double* montos = montos_.data() + size_t(fila) * k;
        for (size_t i = 0; i < k; ++i) {
            const int campo = posicion[i];
            if (esMonto[i]) {
                // A stored number as it is; anything else (Null, a text) as its value reads; the cell
                // keeps it as its text shows it.
                const std::optional<double> v = r.fieldNumber(campo);
                if (auto& suma = absolutas_[i]; suma && v)
                    *suma += std::fabs(*v);
                else if (suma && !r.fieldIsNull(campo))
                    suma.reset();
                montos[i] = platform::basic::amountReadBack(v                        ? *v
                                                            : r.fieldIsNull(campo) ? 0.0
                                                                                   : r.field(campo).toDouble());
            } else {
                const QVariant v = r.field(campo);
                auto& [antes, texto] = ultimo[i];
                if (fila == 0 || v.typeId() != antes.typeId() || v.isNull() != antes.isNull() || v != antes) {
                    texto = g.textoCelda(cols_[i], v);
                    antes = v;
                }
                textos_[size_t(fila) * k + i] = texto;
            }
        }
        // A row loaded with a deciding amount below 0 shows the listed columns as absolute values.
        const bool negativa = std::any_of(abs.deciden.begin(), abs.deciden.end(), [&](int c) {
            const int i = indice(c);
            return i >= 0 && esMonto[size_t(i)] && montos[i] < 0;
        });
        if (negativa)
            for (int c : abs.columnas)
                if (const int i = indice(c); i >= 0 && esMonto[size_t(i)])
                    montos[i] = g.tipoGuardado(c) == TipoColumna::Digitos
                                    ? double(platform::basic::clampedInt64(std::fabs(montos[i])))
                                    : platform::basic::amountReadBack(std::fabs(montos[i]));
    }
    g_ = &g;
    forma_ = g.GrPartic->CambiosDeForma();
    primera_ = dg.filasFijas;
    n_ = n;
    cambiada_.assign(size_t(n), 0);
    vistas_ = 0;
}

bool FilasCargadas::vigente() const { return g_ && g_->GrPartic->CambiosDeForma() == forma_; }

bool FilasCargadas::comoCargada(int fila) const {
    if (!g_ || fila < primera_ || fila >= primera_ + n_) return false;
    const platform::forms::FlexGrid& grid = *g_->GrPartic;
    const std::vector<int>& cambiadas = grid.FilasCambiadas();
    if (grid.CambiosDeForma() != forma_ || cambiadas.size() < vistas_) return false;
    for (; vistas_ < cambiadas.size(); ++vistas_) {
        const int r = cambiadas[vistas_] - primera_;
        if (r >= 0 && r < n_) cambiada_[size_t(r)] = 1;
    }
    return !cambiada_[size_t(fila - primera_)];
}

int FilasCargadas::indice(int col) const {
    const auto it = std::find(cols_.begin(), cols_.end(), col);
    return it == cols_.end() ? -1 : int(it - cols_.begin());
}

double FilasCargadas::monto(int fila, int col) const {
    const int i = indice(col);
    if (i < 0 || fila < primera_ || fila >= primera_ + n_) return 0;
    return montos_[size_t(fila - primera_) * cols_.size() + size_t(i)];
}

std::optional<double> FilasCargadas::sumaAbsolutaGuardada(int col) const {
    const int i = indice(col);
    if (!g_ || i < 0) return std::nullopt;
    return absolutas_[size_t(i)];
}

QString FilasCargadas::texto(int fila, int col) const {
    const int i = indice(col);
    if (i < 0 || fila < primera_ || fila >= primera_ + n_) return {};
    return textos_[size_t(fila - primera_) * cols_.size() + size_t(i)];
}

}  // namespace worksheets
