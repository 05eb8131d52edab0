// The grid's load of its stored rows: the rows' identities read first, and each row read and written into
// its cells then, or when first drawn or read; a table whose rows have no identity read whole.
#include "worksheets/framework/GrillaInterno.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/LecturasGuardadas.h"
#include "worksheets/framework/GrillaCargaInterno.h"

namespace worksheets {

using namespace platform::forms;
using namespace grilla_detail;

void Grilla::cargar() {
    cargarFilas();
    if (!dg_.soloMostrar) {
        SeleccionarPrimeraCelda(*GrPartic, estado);
        ubicarEditor();
    }
    refrescarTotales();
}

namespace grilla_detail {
// The identities of the rows read (field 0) appended to `ids`; false when there are none to read.
bool leerIdentidades(const platform::db::Recordset& rs, std::vector<qint64>& ids) {
    bool bien = rs.isOpen();
    for (platform::db::Recordset r = rs; bien && !r.eof(); r.moveNext()) {
        const std::optional<double> id = r.fieldNumber(0);
        bien = id.has_value();
        if (bien) ids.push_back(qint64(*id));
    }
    return bien;
}
}  // namespace grilla_detail

void Grilla::cargarFilas() {
    if (!dg_.filas) return;
    auto c = std::make_shared<CargaDiferida>();
    c->grilla = this;
    for (size_t k = 0; k < dg_.columnas.size(); ++k)
        if (dg_.columnas[k].campo) {
            c->campos << QString::fromLatin1(dg_.columnas[k].campo);
            c->cols.push_back(int(k));
        }
    c->clave = valoresClave();
    carga_.reset();
    columnasDeCarga(*c);
    const PlanTotales plan = planTotales(*c);
    const LecturaIdentidades l = leerIdentidadesDeCarga(*c, plan);
    if (l.conIds) {
        mostrarPorIdentidades(c, plan, l);
        return;
    }
    c->ids.clear();
    cargarFilasEnteras(*c);
}

// What each column is, and the items of each list column, asked of the window once for the load.
void Grilla::columnasDeCarga(CargaDiferida& c) const {
    c.montos.resize(c.cols.size());
    c.items.resize(c.cols.size());
    for (size_t k = 0; k < c.cols.size(); ++k) {
        c.montos[k] = esMonto(tipoGuardado(c.cols[k]));
        if (tipoGuardado(c.cols[k]) == TipoColumna::Lista && dg_.columnas[size_t(c.cols[k])].dato)
            c.items[k] = ventana_.itemsLista(*this, c.cols[k]);
    }
}

Grilla::LecturaIdentidades Grilla::leerIdentidadesDeCarga(CargaDiferida& c, const PlanTotales& plan) {
    platform::db::Connection& cn = ventana_.conexionF22();
    LecturaIdentidades l;
    // The window's fields after the totals' ones, which keep their places.
    QStringList deVentana;
    l.leidos = plan.sumados;
    if (!cargaCompleta)
        for (const QString& campo : ventana_.camposConIdentidades(*this)) {
            if (!deVentana.contains(campo)) deVentana << campo;
            if (!l.leidos.contains(campo)) l.leidos << campo;
        }
    // The totals of an earlier load of the same rows, kept while the table's mark stands: the rows'
    // identities (and the window's fields) are then all a load reads.
    l.tabla = platform::db::tableKey(QString::fromLatin1(dg_.filas->tabla));
    l.guardables = plan.sumables && !cargaCompleta && store::cachesActivas();
    l.claveTotales =
        l.guardables ? claveDeTotales(*dg_.filas, c.clave, plan.sumados, plan.deColumna, plan.camposDecide,
                                      dg_.absolutoAlCargar.columnas, !plan.campoTexto.isEmpty())
                     : QString();
    l.marca = l.guardables ? guardadosTotales().marca(cn, l.tabla) : 0;
    l.guardados = guardadosTotales().buscar(cn, l.tabla, l.marca, l.claveTotales);
    if (l.guardados) {
        std::swap(l.leidos, deVentana);
        if (l.leidos.isEmpty()) {
            c.ids = l.guardados->ids;
            l.conIds = true;
        } else {
            l.ids = consultarIdentidades(cn, *dg_.filas, c.clave, l.leidos);
            // Rows other than those kept (which the mark rules out): read as a first load reads them.
            l.conIds = leerIdentidades(l.ids, c.ids) && c.ids == l.guardados->ids;
        }
        if (!l.conIds) {
            l.guardados.reset();
            c.ids.clear();
            std::swap(l.leidos, deVentana);
        }
    }
    // Totals another read of the same rows summed: which rows there are is all a load reads.
    if (!l.conIds && l.guardables && deVentana.isEmpty())
        l.conIds = leerIdentidadesConTotalesDados(c, plan, l);
    if (!l.conIds && !cargaCompleta) {
        // Without fields of the window's own, what a first load keeps of its rows is their identities
        // and their totals: summed as SQLite reads them.
        if (deVentana.isEmpty()) {
            l.conIds = leerIdentidadesSumando(c, plan, l);
        } else {
            l.ids = consultarIdentidades(cn, *dg_.filas, c.clave, l.leidos);
            l.conIds = leerIdentidades(l.ids, c.ids);
        }
    }
    return l;
}

bool Grilla::leerIdentidadesSumando(CargaDiferida& c, const PlanTotales& plan, LecturaIdentidades& l) {
    using Celda = platform::db::Recordset::Cell;
    // Where the store keeps the fields summed in an index of the key in the rows' order, they are read
    // from that index alone, with each row's item number: rows sharing one come from it in the order of
    // their amounts, not as written, so such a key is read again as any other.
    const bool deIndice = hayIndiceConMontos(*dg_.filas, l.leidos);
    platform::db::Connection& cn = ventana_.conexionF22();
    // On a file a row's amounts come in one field (NUMEROS_FILA), one look at the row instead of one at
    // each amount, where they are many: the function's call and its field cost a row about what ten
    // amounts' looks do (callgrind, a grid's first opening at 10.000 rows: with 21 amounts a row 6 %
    // fewer instructions, with six 2 % more). Read as fields of their own should that statement fail.
    constexpr int kMontosJuntosDesde = 12;
    const int leidos = plan.sumables && !cn.isServer() ? SumaDeCarga::montosLeidos(plan) : 0;
    const int montos = leidos >= kMontosJuntosDesde ? leidos : 0;
    for (int vez = montos > 0 ? 0 : 2; vez < 4; ++vez) {
        const int juntos = vez < 2 ? montos : 0;
        const bool conMontos = vez % 2 == 0;
        if (conMontos && !deIndice) continue;
        c.ids.clear();
        std::optional<SumaDeCarga> suma;
        if (plan.sumables) suma.emplace(*this, plan, juntos > 0);
        bool bien = true;
        // The fields after the identity: the amounts read together count as one.
        const int item = int(l.leidos.size()) + 1 - (juntos > 0 ? juntos - 1 : 0);
        std::string antes;  // the item number of the row before, its room kept from row to row
        const auto fila = [&](const platform::db::QueryRow& r) {
            if (!bien) return;
            Celda id;
            r.cells(0, 1, &id);
            bien = id.type == Celda::Integer || id.type == Celda::Real;
            if (!bien) return;
            if (conMontos) {
                // An item number that is no text (Null among them) reads as empty: read again too. The
                // item numbers are ordered without regard to the case of their letters: "a1" and "A1" are
                // one number there.
                const QByteArrayView numero = r.utf8(item);
                bien = !numero.isEmpty() &&
                       (c.ids.empty() ||
                        numero.compare(QByteArrayView(antes.data(), qsizetype(antes.size())), Qt::CaseInsensitive) != 0);
                if (!bien) return;
                antes.assign(numero.data(), size_t(numero.size()));
            }
            c.ids.push_back(id.type == Celda::Integer ? qint64(id.integer)
                                                      : platform::basic::clampedInt64(id.real));
            if (suma) bien = suma->fila(r);
        };
        const bool leidas = conMontos ? leerIdentidadesConMontos(cn, *dg_.filas, c.clave, l.leidos, fila, juntos)
                                      : leerIdentidadesFila(cn, *dg_.filas, c.clave, l.leidos, fila, juntos);
        if (!leidas || !bien) continue;
        if (suma) l.sumadas = suma->totales();
        return true;
    }
    c.ids.clear();
    return false;
}

bool Grilla::leerIdentidadesConTotalesDados(CargaDiferida& c, const PlanTotales& plan,
                                            LecturaIdentidades& l) {
    using Celda = platform::db::Recordset::Cell;
    // Totals of the fields summed, no other field read; a row with any of the first ones below 0 counts
    // every summed amount absolute, as such a row shows them.
    const AbsolutoAlCargar& abs = dg_.absolutoAlCargar;
    const int deciden = abs.columnas.empty() ? 0 : int(abs.deciden.size());
    if (!plan.campoTexto.isEmpty() || plan.sumados.size() != qsizetype(plan.deColumna.size()) ||
        int(plan.camposDecide.size()) != deciden)
        return false;
    for (int i = 0; i < deciden; ++i)
        if (plan.camposDecide[size_t(i)] != i + 1) return false;
    if (deciden > 0)
        for (int col : plan.deColumna)
            if (std::find(abs.columnas.begin(), abs.columnas.end(), col) == abs.columnas.end()) return false;
    // The totals given are of whole amounts as stored: what the cells show only while those read back
    // as themselves.
    if (!platform::basic::wholeAmountsReadBack()) return false;
    const std::optional<platform::db::TotalesCarga> dados =
        ventana_.totalesYaSumados(*this, plan.sumados, deciden);
    if (!dados || dados->sumas.size() != plan.deColumna.size() || dados->filas <= kFilasAlCargar)
        return false;
    c.ids.clear();
    c.ids.reserve(size_t(dados->filas));
    bool bien = true;
    const auto fila = [&](const platform::db::QueryRow& r) {
        if (!bien) return;
        Celda id;
        r.cells(0, 1, &id);
        bien = id.type == Celda::Integer || id.type == Celda::Real;
        if (bien)
            c.ids.push_back(id.type == Celda::Integer ? qint64(id.integer)
                                                      : platform::basic::clampedInt64(id.real));
    };
    // The rows counted by the totals' read are the rows read now (the table stands as it was then).
    if (!leerIdentidadesFila(ventana_.conexionF22(), *dg_.filas, c.clave, {}, fila) || !bien ||
        qint64(c.ids.size()) != dados->filas) {
        c.ids.clear();
        return false;
    }
    auto t = std::make_shared<TotalesCargados>();
    const size_t columnas = dg_.columnas.size();
    t->sumas.resize(columnas);
    t->lugar.assign(columnas, -1);
    t->sinAportes = true;
    for (size_t i = 0; i < plan.deColumna.size(); ++i)
        t->sumas[size_t(plan.deColumna[i])] = dados->sumas[i] + 0.0;
    for (int col : colTotal_)
        if (!dg_.columnas[size_t(col)].campo) t->sumas[size_t(col)] = 0.0;
    l.sumadas = std::move(t);
    l.leidos.clear();
    return true;
}

void Grilla::mostrarPorIdentidades(const std::shared_ptr<CargaDiferida>& c, const PlanTotales& plan,
                                   const LecturaIdentidades& l) {
    const int n = int(c->ids.size());
    // A reload shows the stored rows only: no mark, no computed text left from the rows before.
    GrPartic->setRowsVacias(dg_.filasFijas + n + (dg_.soloMostrar ? 0 : 1), dg_.filasFijas);
    carga_ = c;
    if (n <= kFilasAlCargar) {
        llenarCargadas(*c, dg_.filasFijas, dg_.filasFijas + n);
    } else {
        diferirFilas(c);
        totalesDeCarga(*c, plan, l);
    }
    GrPartic->olvidarFilasCambiadas();
    c->forma = GrPartic->CambiosDeForma();
    if (l.leidos.size() > (l.guardados ? 0 : plan.sumados.size()) && n > kFilasAlCargar) {
        c->identidades = l.ids;
        c->camposIdentidades = l.leidos;
    }
}

void Grilla::diferirFilas(const std::shared_ptr<CargaDiferida>& c) {
    const int n = int(c->ids.size());
    GrPartic->setFilasPorLlenar(dg_.filasFijas, dg_.filasFijas + n,
                                [w = std::weak_ptr<CargaDiferida>(c)](int desde, int hasta) {
                                    if (const auto c = w.lock()) c->grilla->llenarCargadas(*c, desde, hasta);
                                });
    c->aviso = std::make_shared<const std::function<void()>>([g = QPointer<FlexGrid>(GrPartic)] {
        if (g) g->llenarFilas();
    });
    ventana_.conexionF22().addWriteListener(c->aviso);
}

// Rows read whole (cargaCompleta, or a table whose rows have no identity).
void Grilla::cargarFilasEnteras(CargaDiferida& c) {
    platform::db::Connection& cn = ventana_.conexionF22();
    // Through the table's index in the rows' order where it has one: the same rows, with no sort.
    platform::db::Recordset rs = consultarFilasEnOrden(cn, *dg_.filas, c.clave, c.campos);
    if (!rs.isOpen()) {
        const QString e = cn.errorDescription();
        if (!e.isEmpty()) ventana_.mensaje(e, platform::vbCritical);
        return;
    }
    GrPartic->setRowsVacias(dg_.filasFijas + rs.rows() + (dg_.soloMostrar ? 0 : 1), dg_.filasFijas);
    for (int i = 0; !rs.eof(); rs.moveNext(), ++i) escribirLeida(c, dg_.filasFijas + i, i, rs, 0);
}

platform::db::Recordset Grilla::tomarIdentidades(QStringList& campos) {
    campos.clear();
    if (!carga_ || !carga_->identidades.isOpen()) return {};
    platform::db::Recordset rs;
    std::swap(rs, carga_->identidades);
    if (carga_->forma != GrPartic->CambiosDeForma() || carga_->clave != valoresClave() ||
        int(carga_->ids.size()) != rs.rows())
        return {};
    campos = carga_->camposIdentidades;
    return rs;
}

void Grilla::escribirLeida(const CargaDiferida& c, int r, int i, const platform::db::Recordset& rs, int base) {
    if (dg_.columnas[0].tipo == TipoColumna::NumeroFila)
        GrPartic->setTextMatrix(r, 0, QString::number(i + 1));
    else
        GrPartic->setTextMatrix(r, 0, rs.field(base + 1).toString());
    for (size_t k = 0; k < c.cols.size(); ++k) {
        const int campo = base + int(k) + 2;
        if (c.montos[k]) {
            // A stored number is read as it is; anything else (Null, a text) as its value reads.
            const std::optional<double> v = rs.fieldNumber(campo);
            ponerMonto(r, c.cols[k], v ? *v : rs.fieldIsNull(campo) ? 0.0 : rs.field(campo).toDouble());
        } else {
            escribirGuardado(r, c.cols[k], rs.field(campo), c.items[k] ? &*c.items[k] : nullptr);
        }
    }
    const AbsolutoAlCargar& abs = dg_.absolutoAlCargar;
    const bool negativa =
        std::any_of(abs.deciden.begin(), abs.deciden.end(), [&](int col) { return monto(r, col) < 0; });
    if (negativa)
        for (int col : abs.columnas) escribirGuardado(r, col, std::fabs(monto(r, col)));
    ventana_.filaLeida(*this, r);
}

void Grilla::llenarCargadas(CargaDiferida& c, int desde, int hasta) {
    const int primera = dg_.filasFijas;
    for (int f = desde; f < hasta;) {
        // Up to a few hundred rows by their identities; more in one pass over the key's rows.
        const int n = hasta - f > kIdentidadesPorLectura ? hasta - f : std::min(hasta - f, 256);
        const qint64* ids = c.ids.data() + (f - primera);
        platform::db::Recordset rs =
            consultarFilasPorIdentidad(ventana_.conexionF22(), *dg_.filas, c.clave, c.campos, ids, n);
        if (!rs.isOpen()) {
            c.fallo = true;
            return;
        }
        // The rows come in SQLite's order: each goes to the grid row of its identity.
        QHash<qint64, int> filaDe;
        filaDe.reserve(n);
        for (int i = 0; i < n; ++i) filaDe.insert(ids[i], f + i);
        int leidas = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const int r = filaDe.value(qint64(rs.fieldNumber(0).value_or(-1)), -1);
            if (r < 0) continue;
            escribirLeida(c, r, r - primera, rs, 1);
            if (c.totales && c.totales->sinAportes) {
                // The row's share of each total as written, for the totals after a change of it.
                const size_t ancho = colTotal_.size(), i = size_t(r - primera);
                if (c.aportes.empty()) {
                    c.aportes.assign(c.ids.size() * ancho, 0.0);
                    c.conAporte.assign(c.ids.size(), 0);
                }
                if (i < c.conAporte.size()) {
                    for (size_t k = 0; k < ancho; ++k) c.aportes[i * ancho + k] = aporteFila(r, colTotal_[k]);
                    c.conAporte[i] = 1;
                }
            }
            ++leidas;
        }
        if (leidas != n) c.fallo = true;
        f += n;
    }
}

bool Grilla::filasCargadasLeidas() {
    if (!carga_) return true;
    GrPartic->llenarFilas();
    if (!carga_->fallo) return true;
    const QString e = ventana_.conexionF22().errorDescription();
    ventana_.mensaje(e.isEmpty() ? QStringLiteral("No se pudieron leer las filas guardadas.") : e,
                     platform::vbCritical);
    return false;
}

}  // namespace worksheets
