#include "worksheets/framework/GrillaInterno.h"

#include <QAbstractItemView>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/LecturasGuardadas.h"
#include "worksheets/framework/Seguimiento.h"

namespace worksheets {

using namespace platform::forms;
using namespace grilla_detail;

namespace grilla_detail {
// The totals summed over a load's rows (per grid column), and what each loaded row adds to them (per
// grid column, from the first data row on).
struct TotalesCargados {
    std::vector<std::optional<double>> sumas;
    std::vector<std::vector<double>> aportes;
};

// A load's totals kept for the next load of the same rows (with the table's mark, see
// store::LecturasGuardadas): a window opened again on rows nobody wrote reads only which rows there are.
struct TotalesGuardados {
    std::vector<qint64> ids;
    std::shared_ptr<const TotalesCargados> totales;
};
// The loads kept, the last one first: a few windows' grids (each of thousands of rows).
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

}  // namespace grilla_detail

// A load of many rows reads at once only which rows there are (their identities, in the rows' order)
// and, for the totals, SQLite's sums; each row's values are read and written into its cells when the
// row is first drawn or read (by a rule, a check, the save), a block of rows at a time. Before any
// statement writes through the connection (or it closes) the rows not yet read are read, so the grid
// holds the rows as they were loaded whatever is written next.
struct Grilla::CargaDiferida {
    Grilla* grilla = nullptr;
    QVariantList clave;
    QStringList campos;
    std::vector<int> cols;      // the grid column of each field
    std::vector<char> montos;   // whether it is an amount
    std::vector<std::optional<ItemsLista>> items;
    std::vector<qint64> ids;    // the identity of each loaded row, from the first data row on
    bool fallo = false;         // a part of the rows could not be read
    std::shared_ptr<const std::function<void()>> aviso;  // told before the connection writes
    // The totals of the rows loaded, true while no cell has changed (shared with the loads kept).
    std::shared_ptr<const grilla_detail::TotalesCargados> totales;
    // The grid's shape the totals were summed under: a changed row counts as it stands now.
    quint64 forma = 0;
    // The identities read with the window's fields, until the window takes them.
    platform::db::Recordset identidades;
    QStringList camposIdentidades;
};

namespace grilla_detail {
// Rows a load writes at once; past them each block of rows is read when first looked at.
constexpr int kFilasAlCargar = 128;
// Past these many rows a part is read in one pass over the key's rows (consultarFilasPorIdentidad).
constexpr int kIdentidadesPorLectura = 512;
}  // namespace grilla_detail

// A child column of items or amounts reads and stores as a list or an amount column does.
TipoColumna Grilla::tipoGuardado(int col) const {
    const Columna& c = dg_.columnas[size_t(col)];
    if (c.tipo != TipoColumna::AbreHija) return c.tipo;
    if (c.dato) return TipoColumna::Lista;
    return c.monto ? TipoColumna::Calculada : c.tipo;
}

QString Grilla::textoCelda(int col, const QVariant& v) const { return textoCelda(col, v, nullptr); }

QString Grilla::textoCelda(int col, const QVariant& v, const ItemsLista* items) const {
    const TipoColumna t = tipoGuardado(col);
    if (t == TipoColumna::Digitos) return v.isNull() ? QString() : QString::number(qint64(v.toDouble()));
    if (esMonto(t)) return platform::basic::Format(v.isNull() ? 0.0 : v.toDouble(), kAmount);
    if (t == TipoColumna::Porcentaje)
        return platform::basic::Format(v.isNull() ? 0.0 : v.toDouble(), u"0.00");
    if (t == TipoColumna::Lista && dg_.columnas[size_t(col)].dato) {
        // The text of the item stored; a value no item has shows nothing.
        if (v.isNull()) return {};
        const ItemsLista pedidos = items ? ItemsLista{} : ventana_.itemsLista(*this, col);
        for (const auto& [texto, dato] : items ? *items : pedidos)
            if (dato == v.toLongLong()) return texto;
        return {};
    }
    if (v.isNull()) return {};
    if (t == TipoColumna::Rut) {
        const QString r = v.toString().trimmed();
        return r.isEmpty() ? QString() : FormatearRut(r).trimmed();
    }
    return v.toString();
}

double Grilla::monto(int fila, int col) const {
    if (GrPartic->NumeroPorLeer(fila, col)) const_cast<Grilla*>(this)->leerCelda(fila, col);
    return GrPartic->NumeroMatrix(fila, col).value_or(0.0);
}

void Grilla::leerPendientes(int fila) {
    for (int c = 0; c < GrPartic->Cols(); ++c)
        if (GrPartic->NumeroPorLeer(fila, c)) leerCelda(fila, c);
}

void Grilla::ponerMonto(int fila, int col, double valor) {
    // The cell being typed keeps what is typed while the window follows it.
    if (siguiendo_ && fila == GrPartic->Row() && col == GrPartic->Col()) return;
    // The cell keeps what its text shows: whole pesos, as the amount's text reads back.
    const double numero = platform::basic::amountReadBack(valor);
    // A whole amount is its own figure: the grid writes its text from the number when the cell is
    // first drawn or read, so a load of many rows formats only the cells looked at.
    if (numero == valor && std::signbit(numero) == std::signbit(valor))
        GrPartic->setNumeroConTexto(fila, col, numero);
    else
        GrPartic->setTextMatrix(fila, col, textoMonto(valor), numero);
}

void Grilla::leerCelda(int fila, int col) {
    if (fila < dg_.filasFijas) return;
    const QString texto = GrPartic->TextMatrix(fila, col);
    // A text with a character no amount has (a name, a date, a list's item) is none: known without
    // the regional reading, which keeps a load of many rows as quick as it was.
    const bool posible = std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'+' || c == u'(' ||
               c == u')' || c == u' ' || c == u'\t';
    });
    if (!posible) {
        GrPartic->setNumeroMatrix(fila, col, std::nullopt);
        return;
    }
    // Plain digits (an item number, a count) read as themselves.
    const QString limpio = texto.trimmed();
    if (!limpio.isEmpty() && limpio.size() <= kDigitosMonto &&
        std::all_of(limpio.begin(), limpio.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        GrPartic->setNumeroMatrix(fila, col, double(limpio.toLongLong()));
        return;
    }
    const auto v = leerMonto(texto);
    GrPartic->setNumeroMatrix(fila, col,
                              v ? std::optional(platform::basic::amountReadBack(*v)) : std::nullopt);
}

void Grilla::escribirGuardado(int fila, int col, const QVariant& guardado, const ItemsLista* items) {
    if (tipoGuardado(col) == TipoColumna::Digitos) {
        // A year or a month reads as itself: no grouping of thousands.
        const qint64 n = guardado.isNull() ? 0 : qint64(guardado.toDouble());
        GrPartic->setTextMatrix(fila, col, QString::number(n), double(n));
    } else if (esMonto(tipoGuardado(col)))
        ponerMonto(fila, col, guardado.isNull() ? 0.0 : guardado.toDouble());
    else
        GrPartic->setTextMatrix(fila, col, textoCelda(col, guardado, items));
}

double Grilla::sumaColumna(int col) const {
    if (const std::optional<double> suma = sumaSegunCarga(col)) return *suma;
    double suma = 0;
    if (dg_.soloMostrar) {
        // A display-only grid has neither a mark column nor an entry row: every data row counts.
        for (int r = GrPartic->FixedRows(); r < GrPartic->Rows(); ++r) suma += monto(r, col);
    } else if (dg_.omitirFilasSinTexto) {
        // Rows left out of the save are left out of the totals too.
        for (int r = GrPartic->FixedRows(); r < filaEntrada(); ++r)
            if (contada(r)) suma += monto(r, col);
    } else {
        for (int r = GrPartic->FixedRows(); r < filaEntrada(); ++r)
            if (GrPartic->TextMatrix(r, columnaMarca()).isEmpty()) suma += monto(r, col);
    }
    return suma;
}

std::optional<double> Grilla::sumaSegunCarga(int col) const {
    if (!carga_ || !carga_->totales || size_t(col) >= carga_->totales->sumas.size() ||
        !carga_->totales->sumas[size_t(col)] || carga_->forma != GrPartic->CambiosDeForma())
        return std::nullopt;
    // What a row adds to the total, as sumaColumna counts it.
    const auto aporte = [&](int r) {
        if (dg_.soloMostrar) return monto(r, col);
        if (dg_.omitirFilasSinTexto) return contada(r) ? monto(r, col) : 0.0;
        return GrPartic->TextMatrix(r, columnaMarca()).isEmpty() ? monto(r, col) : 0.0;
    };
    // The loaded rows' sum with the rows changed since counted as they stand: whole amounts, so
    // exactly the sum of every row.
    double suma = *carga_->totales->sumas[size_t(col)];
    bool enteros = true;
    const int fin = dg_.soloMostrar ? GrPartic->Rows() : filaEntrada();
    for (int r : GrPartic->FilasCambiadas()) {
        if (r < dg_.filasFijas || r >= fin) continue;
        const double v = aporte(r);
        enteros = enteros && v == std::trunc(v) && std::fabs(v) < 1e15;
        suma += v - carga_->totales->aportes[size_t(col)][size_t(r - dg_.filasFijas)];
    }
    if (enteros && std::fabs(suma) < 9.0e15) return suma + 0.0;
    return std::nullopt;
}

QVariant Grilla::valorGuardado(int col, const QString& celda) const {
    const TipoColumna t = tipoGuardado(col);
    if (esMonto(t)) return ValorMonto(celda);
    if (t == TipoColumna::Lista && dg_.columnas[size_t(col)].dato) {
        // The data of the item named; a cell naming none stores 0.
        const QString nombre = celda.trimmed();
        for (const auto& [texto, dato] : ventana_.itemsLista(*this, col))
            if (texto.trimmed() == nombre) return qlonglong(dato);
        return qlonglong(0);
    }
    if (t == TipoColumna::Porcentaje) return leerPorcentaje(celda).value_or(0.0);
    if (t == TipoColumna::Rut)
        return celda.trimmed().isEmpty() ? QString() : FormatearRut(celda.trimmed()).trimmed();
    return celda.trimmed();
}

namespace grilla_detail {
// A stored amount of a load's row as the load writes it into its cell (ponerMonto): a stored number as
// it is, Null as 0, anything else as its value reads; a whole amount within fifteen digits as itself
// when whole amounts read back as themselves (enterosLeen), any other as its text reads back, which
// `distinto` tells. Summing ten thousand rows of twenty amounts asks this of every one: the whole
// amounts of numbers stored are told here, the rest apart.
double montoLeidoOtro(const platform::db::Recordset& r, const platform::db::Recordset::Cell& k, int campo,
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
[[gnu::always_inline]] inline double montoLeido(const platform::db::Recordset& r,
                                                const platform::db::Recordset::Cell* campos, int campo,
                                                bool enterosLeen, bool& distinto) {
    using Celda = platform::db::Recordset::Cell;
    const Celda& k = campos[campo];
    // Within fifteen digits a conversion to a whole number and back tells a whole amount (as trunc does).
    if (k.type == Celda::Real && enterosLeen && std::fabs(k.real) < 1e15 && k.real == double(qint64(k.real)))
        return k.real + 0.0;
    return montoLeidoOtro(r, k, campo, enterosLeen, distinto);
}
}  // namespace grilla_detail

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

// What a load sums of the rows it reads with their identities: the totals of stored amounts are summed
// from the rows' values, as the grid would sum its cells.
struct Grilla::PlanTotales {
    // Whether the totals can be summed from the stored values (rows left out of the totals by their
    // text are summed from the grid).
    bool sumables = false;
    // The fields read after the identity: each total's amount, then the deciding amounts not already
    // among them, then the text field below.
    QStringList sumados;
    std::vector<int> deColumna;     // the grid column of each total's amount field
    std::vector<int> camposDecide;  // the field (from 1, after the identity) of each deciding amount
    // A row whose first text cell is empty is left out of the totals (omitirFilasSinTexto): its field.
    QString campoTexto;
};

// The rows' identities a load read, with the fields read alongside and the totals kept of an earlier
// load of the same rows.
struct Grilla::LecturaIdentidades {
    bool conIds = false;  // the identities were read (or kept): the rows are read as they are looked at
    platform::db::Recordset ids;
    QStringList leidos;  // the fields read after the identity
    std::shared_ptr<const TotalesGuardados> guardados;
    // Where the totals summed now are kept for the next load of the same rows.
    int tabla = 0;
    bool guardables = false;
    QString claveTotales;
    quint64 marca = 0;
};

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

Grilla::LecturaIdentidades Grilla::leerIdentidadesDeCarga(CargaDiferida& c, const PlanTotales& plan) {
    platform::db::Connection& cn = ventana_.conexion();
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
    if (!l.conIds) {
        l.ids = cargaCompleta ? platform::db::Recordset()
                              : consultarIdentidades(cn, *dg_.filas, c.clave, l.leidos);
        l.conIds = leerIdentidades(l.ids, c.ids);
    }
    return l;
}

void Grilla::mostrarPorIdentidades(const std::shared_ptr<CargaDiferida>& c, const PlanTotales& plan,
                                   const LecturaIdentidades& l) {
    const int n = int(c->ids.size());
    GrPartic->setRows(dg_.filasFijas + n + (dg_.soloMostrar ? 0 : 1));
    // A reload shows the stored rows only: no mark, no computed text left from the rows before.
    GrPartic->vaciarFilas(dg_.filasFijas);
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
    ventana_.conexion().addWriteListener(c->aviso);
}

void Grilla::totalesDeCarga(CargaDiferida& c, const PlanTotales& plan, const LecturaIdentidades& l) {
    if (l.guardados) {
        c.totales = l.guardados->totales;
        return;
    }
    if (!plan.sumables) return;
    sumarCargadas(c, l.ids, plan);
    if (l.guardables)
        guardadosTotales().guardar(
            ventana_.conexion(), l.tabla, l.marca, l.claveTotales,
            std::make_shared<const TotalesGuardados>(TotalesGuardados{c.ids, c.totales}));
}

// Each value as a load writes it into its cell (ponerMonto, the absolute value where a deciding amount
// is below 0), summed in the rows' order as sumaColumna sums them; a total of a column no load writes
// sums the empty cells: 0.
void Grilla::sumarCargadas(CargaDiferida& c, const platform::db::Recordset& ids,
                           const PlanTotales& plan) const {
    const int n = int(c.ids.size());
    const AbsolutoAlCargar& abs = dg_.absolutoAlCargar;
    auto totales = std::make_shared<TotalesCargados>();
    const size_t nSumados = plan.deColumna.size();
    std::vector<double> sumas(nSumados, 0.0), absolutas(nSumados, 0.0);
    std::vector<char> absoluta(nSumados), enteros(nSumados, 1);
    std::vector<double*> aportes(nSumados);
    totales->aportes.resize(dg_.columnas.size());
    for (size_t i = 0; i < nSumados; ++i) {
        absoluta[i] =
            std::find(abs.columnas.begin(), abs.columnas.end(), plan.deColumna[i]) != abs.columnas.end();
        totales->aportes[size_t(plan.deColumna[i])].assign(size_t(n), 0.0);
        aportes[i] = totales->aportes[size_t(plan.deColumna[i])].data();
    }
    // Whether a whole amount reads back as itself, asked once for the load's every value.
    const bool enterosLeen = platform::basic::wholeAmountsReadBack();
    int fila = 0;
    for (platform::db::Recordset r = ids; !r.eof(); r.moveNext(), ++fila) {
        const platform::db::Recordset::Cell* campos = r.rowCells();
        if (!plan.campoTexto.isEmpty()) {
            const QVariant t = r.field(int(plan.sumados.size()));
            if (t.isNull() || t.toString().trimmed().isEmpty()) continue;
        }
        bool negativa = false, otro = false;
        for (size_t k = 0; k < plan.camposDecide.size() && !negativa; ++k)
            negativa = montoLeido(r, campos, plan.camposDecide[k], enterosLeen, otro) < 0;
        bool distinto = false;
        for (size_t i = 0; i < nSumados; ++i) {
            double v = montoLeido(r, campos, int(i) + 1, enterosLeen, distinto);
            if (negativa && absoluta[i]) v = std::fabs(v);
            aportes[i][fila] = v;
            sumas[i] += v;
            absolutas[i] += std::fabs(v);
        }
        // Only an amount read otherwise than as a whole stored number may be other than whole.
        if (distinto)
            for (size_t i = 0; i < nSumados; ++i)
                enteros[i] = enteros[i] && aportes[i][fila] == std::trunc(aportes[i][fila]);
    }
    totales->sumas.resize(dg_.columnas.size());
    for (size_t i = 0; i < nSumados; ++i)
        if (enteros[i] && absolutas[i] < 9.0e15) totales->sumas[size_t(plan.deColumna[i])] = sumas[i];
    for (int col : colTotal_)
        if (!dg_.columnas[size_t(col)].campo) {
            totales->sumas[size_t(col)] = 0.0;
            totales->aportes[size_t(col)].assign(size_t(n), 0.0);
        }
    c.totales = totales;
}

// Rows read whole (cargaCompleta, or a table whose rows have no identity).
void Grilla::cargarFilasEnteras(CargaDiferida& c) {
    platform::db::Connection& cn = ventana_.conexion();
    // Through the table's index in the rows' order where it has one: the same rows, with no sort.
    platform::db::Recordset rs = consultarFilasEnOrden(cn, *dg_.filas, c.clave, c.campos);
    if (!rs.isOpen()) {
        const QString e = cn.errorDescription();
        if (!e.isEmpty()) ventana_.mensaje(e, platform::vbCritical);
        return;
    }
    GrPartic->setRows(dg_.filasFijas + rs.rows() + (dg_.soloMostrar ? 0 : 1));
    GrPartic->vaciarFilas(dg_.filasFijas);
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
            consultarFilasPorIdentidad(ventana_.conexion(), *dg_.filas, c.clave, c.campos, ids, n);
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
    const QString e = ventana_.conexion().errorDescription();
    ventana_.mensaje(e.isEmpty() ? QStringLiteral("No se pudieron leer las filas guardadas.") : e,
                     platform::vbCritical);
    return false;
}

}  // namespace worksheets
