#include "boxes/RegistroRecuadros.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "common/Conv32.h"
#include "store/GlobalF22.h"

namespace registro_recuadros_detail {

using namespace boxes;
namespace forms = platform::forms;

constexpr int kPasoColumna = 1560;
constexpr int kPasoFila = 660;
constexpr int kPasoFilaCorta = 630;
constexpr int kAltoCelda = 330;
constexpr int kAnchoCodigo = 375;
constexpr int kAnchoCelda = 1170;
constexpr int kAnchoSigno = 270;
constexpr double kPuntosCelda = 9;
constexpr double kPuntosLeyenda = 6.75;
constexpr int kAltoLineaEncabezado = 180;

// What the frame is built from, made once per register and kept for the program's life: the frame
// holds spans of it.
struct Tabla {
    std::vector<CajaRecuadro> cajas;
    std::vector<RotuloRecuadro> rotulos;
    DisenoRecuadro diseno{};
};

int arribaFila(const DeclaracionRegistro& d, int fila) {
    int arriba = d.primeraCaja + fila * kPasoFila;
    if (d.filaCorta > 0 && fila + 1 >= d.filaCorta) arriba -= kPasoFila - kPasoFilaCorta;
    return arriba;
}

bool esResultado(const DeclaracionRegistro& d, int codigo) {
    for (const Copia& c : d.copias)
        if (c.destino == codigo) return true;
    for (const ColumnaSaldo& c : d.columnas)
        if (c.positivo == codigo || (c.negativo && c.negativo == codigo)) return true;
    return false;
}

Tabla construirTabla(const DeclaracionRegistro& d) {
    Tabla t;
    // No caption column: each row's caption stands above its cells, and the signs are labels of their own.
    t.diseno = DisenoRecuadro{.titulo = d.titulo,
                              .ancho = d.ancho,
                              .alto = d.alto,
                              .izqLeyenda = d.izqColumnas,
                              .anchoLeyenda = 0,
                              .izqCodigo = d.izqColumnas,
                              .anchoCodigo = kAnchoCodigo,
                              .izqCaja = d.izqColumnas + kAnchoCodigo,
                              .anchoCaja = kAnchoCelda,
                              .izqSigno = d.izqSigno,
                              .anchoSigno = 0,
                              .puntos = kPuntosCelda,
                              .anchoCajaColumna = kAnchoCelda,
                              .puntosColumna = kPuntosCelda};
    t.rotulos.assign(d.encabezados.begin(), d.encabezados.end());
    for (size_t f = 0; f < d.filas.size(); ++f) {
        const FilaRegistro& fila = d.filas[f];
        const int arriba = arribaFila(d, int(f));
        t.rotulos.push_back({0, d.izqSigno, arriba, kAnchoSigno, kAltoCelda, fila.signo, kColorCodigo});
        for (int col = 0; col < 8; ++col) {
            const CeldaRegistro& celda = fila.celdas[col];
            if (celda.indice == 0) continue;
            const bool oculta =
                std::find(d.ocultas.begin(), d.ocultas.end(), celda.indice) != d.ocultas.end();
            const TipoCaja tipo = oculta                         ? TipoCaja::Oculta
                                  : esResultado(d, celda.codigo) ? TipoCaja::Calculada
                                                                 : TipoCaja::Digitada;
            const double carga =
                celda.indice == d.cargaDistinta.indice ? d.cargaDistinta.carga : celda.codigo;
            t.cajas.push_back({celda.indice, carga, nullptr, double(celda.codigo), tipo, false, nullptr,
                               nullptr, arriba, kAltoCelda, 0, d.izqColumnas + col * kPasoColumna});
        }
    }
    // The tab and load order: the declared first cells, then the others by index.
    const auto rango = [&d](int indice) {
        const auto it = std::find(d.primeras.begin(), d.primeras.end(), indice);
        return it == d.primeras.end() ? int(d.primeras.size()) : int(it - d.primeras.begin());
    };
    std::stable_sort(t.cajas.begin(), t.cajas.end(), [&](const CajaRecuadro& a, const CajaRecuadro& b) {
        const int ra = rango(a.indice), rb = rango(b.indice);
        return ra != rb ? ra < rb : a.indice < b.indice;
    });
    return t;
}

const Tabla& tabla(const DeclaracionRegistro& d) {
    static std::map<const DeclaracionRegistro*, std::unique_ptr<Tabla>> tablas;
    std::unique_ptr<Tabla>& t = tablas[&d];
    if (!t) t = std::make_unique<Tabla>(construirTabla(d));
    return *t;
}

double positivo(double s) { return MaximoDeDos(0, s); }
double perdida(double s) { return std::fabs(MinimoDeDos(0, s)); }

}  // namespace registro_recuadros_detail

namespace boxes {

namespace rrd = registro_recuadros_detail;
namespace forms = platform::forms;

RegistroRecuadro::RegistroRecuadro(const DeclaracionRegistro& declaracion, QWidget* owner)
    : FormularioRecuadro(
          owner, rrd::tabla(declaracion).cajas, rrd::tabla(declaracion).diseno,
          OpcionesRecuadro{Colocacion::Centrada, Teclas::SoloDigitos, Salida::ProtegidaSinVacio},
          rrd::tabla(declaracion).rotulos),
      declaracion_(declaracion) {
    setObjectName(QString::fromUtf8(declaracion.nombre));
    ventanaFija();
    // The caption line of each row, across the grid, in the 330 twips above its cells.
    int etiqueta = Label3.UBound() + 1;
    for (size_t f = 0; f < declaracion.filas.size(); ++f) {
        auto* l = Label3.add(etiqueta++, new forms::Label(this));
        l->Move(declaracion.izqColumnas, rrd::arribaFila(declaracion, int(f)) - rrd::kAltoCelda,
                declaracion.izqSigno - declaracion.izqColumnas, rrd::kAltoCelda);
        l->setCaption(QString::fromUtf8(declaracion.filas[f].leyenda));
        l->setFontName(QStringLiteral("Arial"));
        l->setFontSize(rrd::kPuntosLeyenda);
        l->QLabel::setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    // The header labels come first; a label one header line high takes a smaller font to fit it.
    for (size_t e = 0; e < declaracion.encabezados.size(); ++e)
        if (declaracion.encabezados[e].alto <= rrd::kAltoLineaEncabezado)
            Label3(int(e)).setFontSize(rrd::kPuntosLeyenda);
    // A cell showing another code is still labelled with the code it stores.
    if (const CajaRecuadro* c = caja(declaracion.cargaDistinta.indice)) {
        const QString carga = QString::number(qint64(c->carga));
        for (const int e : Label3.indexes())
            if (Label3(e).Caption() == carga) Label3(e).setCaption(QString::number(qint64(c->guarda)));
    }
    // A hidden cell takes its code label with it.
    for (const int i : declaracion.ocultas) {
        const QString codigo = QString::number(qint64(caja(i)->guarda));
        const QString carga = QString::number(qint64(caja(i)->carga));
        for (const int e : Label3.indexes())
            if (Label3(e).Caption() == codigo || Label3(e).Caption() == carga) Label3(e).setVisible(false);
    }
}

// A hidden result is still a computed cell: grey and locked like the others.
void RegistroRecuadro::restaurarPropio() {
    for (const int i : declaracion_.ocultas)
        if (rrd::esResultado(declaracion_, int(caja(i)->guarda))) {
            linea(i).setBackColor(kColorCajaCalculada);
            linea(i).setLocked(true);
        }
}

int RegistroRecuadro::celdaDe(int codigo) const {
    for (const CajaRecuadro& c : cajas())
        if (c.guarda == codigo) return c.indice;
    return 0;
}

double RegistroRecuadro::operando(int codigo) const {
    if (const int i = celdaDe(codigo)) return valor(i);
    return leerCodigo(codigo);
}

void RegistroRecuadro::mostrarResultado(int codigo, double v) {
    if (const int i = celdaDe(codigo)) mostrar(i, v);
}

// The results are a preview of what the pass computes from the same tables: shown, never stored. The
// typed cell's own code is stored by the leave; the pass writes the results, and its end shows them.
void RegistroRecuadro::calcularRegistro() {
    const DeclaracionRegistro& d = declaracion_;
    for (const Copia& c : d.copias) {
        double v = operando(c.origen) + (c.origen2 ? operando(c.origen2) : 0);
        if (c.ajuste == Ajuste::Positivo) v = rrd::positivo(v);
        if (c.ajuste == Ajuste::Absoluto) v = std::fabs(v);
        mostrarResultado(c.destino, v);
    }
    std::vector<double> sumas;
    sumas.reserve(d.columnas.size());
    for (const ColumnaSaldo& col : d.columnas) {
        double s = 0;
        for (const int l : col.lineas) s += l < 0 ? -operando(-l) : operando(l);
        sumas.push_back(s);
    }
    // Every balance is reckoned before any is shown; shown in the register's own order.
    const auto mostrarColumna = [&](size_t k) {
        mostrarResultado(d.columnas[k].positivo, rrd::positivo(sumas[k]));
        if (d.columnas[k].negativo) mostrarResultado(d.columnas[k].negativo, rrd::perdida(sumas[k]));
    };
    if (d.escritura != EscrituraRegistro::EnOrdenMuestra) {
        for (size_t k = 0; k < d.columnas.size(); ++k) mostrarColumna(k);
        return;
    }
    for (const int codigo : d.ordenMuestra)
        for (size_t k = 0; k < d.columnas.size(); ++k) {
            if (d.columnas[k].positivo == codigo) mostrarResultado(codigo, rrd::positivo(sumas[k]));
            if (d.columnas[k].negativo == codigo) mostrarResultado(codigo, rrd::perdida(sumas[k]));
        }
}

}  // namespace boxes
