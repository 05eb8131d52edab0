// Writes the F22's print layouts (the front page, the back-page parts and the two pages of the print
// menu's report control) and the HTML copy's template f222022.htm into a folder, labelled from the
// pages' and the box forms' own declarations:
//
//     qnf22-print-layouts install/PAR
//
// Each front-page range prints its page windows as the windows lay them out: the window's title, its
// rows with number, description and sign, its column headings and free captions, and every box with
// its own caption, its code and its amount. A code of the range's list that no window shows takes a
// row of its own, captioned by its line ("Línea 13 ...") or "Código n", in the range of its line or of
// the code before it. A box code takes the caption of the box window that shows it, else its box
// form's, else "Código n".
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "boxes/DeclaracionesRecuadros.h"
#include "boxes/RecuadrosCompartidos.h"
#include "common/Version.h"
#include "pages/DeclaracionesPaginas.h"
#include "platform/basic/Ansi.h"
#include "platform/reports/Layout.h"
#include "print/FRM22.h"
#include "print/GeneraLayout.h"
#include "print/ListasImpresion.h"
#include "print/PaginasControl.h"
#include "shell/SeccionesF22.h"
#include "worksheets/professional_fees/Dbx017.h"

namespace {

using pages::Casilla;
using pages::DeclaracionPagina;
using pages::Renglon;
using pages::Rotulo;
using platform::reports::Alignment;
using platform::reports::Item;
using platform::reports::ItemKind;

// The window's fixed sizes (PaginaF22): a box's and a sign's.
constexpr int kAltoCaja = 285;
constexpr int kAnchoSigno = 240;

// A caption as one run of words. A window's label may carry a word broken by hand across two of its
// lines ("subyacen- tes"); the page wraps at its own widths, so the word is whole again.
QString texto(const char* t) {
    if (!t) return QString();
    static const QRegularExpression kPartida(QStringLiteral("(\\p{Ll})- (\\p{Ll})"));
    return QString::fromUtf8(t).simplified().replace(kPartida, QStringLiteral("\\1\\2"));
}

bool soloNumero(const QString& t) {
    bool ok = false;
    t.toInt(&ok);
    return ok;
}

// A row's description as its window shows it once loaded.
QString descripcionFila(const DeclaracionPagina& d, int fila) {
    if (fila < 0 || fila >= int(d.renglones.size())) return QString();
    QString t = texto(d.renglones[size_t(fila)].descripcion);
    if (t.isEmpty() && d.descripcionCargada)
        t = d.descripcionCargada(fila, shell::versionMayor()).simplified();
    return t;
}

// The top of each row of a window.
std::vector<int> arribas(const DeclaracionPagina& d) {
    std::vector<int> out;
    int y = d.diseno->arriba;
    for (const Renglon& r : d.renglones) {
        out.push_back(y);
        y += r.alto;
    }
    return out;
}

// A box's caption as its window shows it: its own caption, else its row's description, else the
// captions left of it in its row's band (not the line numbers).
QString rotuloCasilla(const DeclaracionPagina& d, const Casilla& c) {
    QString t = texto(c.rotulo);
    if (!t.isEmpty()) return t;
    t = descripcionFila(d, c.fila);
    if (!t.isEmpty() || !d.diseno || c.fila >= int(d.renglones.size())) return t;
    const int arriba = arribas(d)[size_t(c.fila)];
    const int abajo = arriba + d.renglones[size_t(c.fila)].alto;
    const int x = d.diseno->columnas[size_t(c.columna)];
    QStringList partes;
    for (const Rotulo& r : d.rotulos) {
        const QString rt = texto(r.texto);
        const int centro = r.arriba + r.alto / 2;
        if (!rt.isEmpty() && !soloNumero(rt) && r.izquierda < x && centro >= arriba && centro < abajo &&
            std::abs(x - r.izquierda) < 6000)
            partes << rt;
    }
    return partes.join(QLatin1Char(' '));
}

// The heading over a box's column in a grid without line numbers (box 4's operations).
QString encabezadoColumna(const DeclaracionPagina& d, const Casilla& c) {
    if (!d.diseno || c.fila >= int(d.renglones.size())) return QString();
    const int arriba = arribas(d)[size_t(c.fila)];
    const int x = d.diseno->columnas[size_t(c.columna)];
    const Rotulo* mejor = nullptr;
    for (const Rotulo& r : d.rotulos) {
        if (r.izquierda == x && r.arriba + r.alto <= arriba && (!mejor || r.arriba > mejor->arriba))
            mejor = &r;
    }
    return mejor ? texto(mejor->texto) : QString();
}

struct Etiqueta {
    int linea = 0;  // 0: a box's code
    QString texto;  // "Línea 13  Retiro único ..." or a box's caption
};

// Every code a page declares, captioned as its window shows it; a code two pages declare takes the
// first. A box with no caption of its own takes the caption of its line.
QHash<int, Etiqueta> etiquetasPaginas() {
    QHash<int, Etiqueta> out;
    // The line codes of each window row, and each one's column heading.
    QHash<QPair<const char*, int>, QList<int>> enFila;
    QHash<int, QString> encabezados;
    for (const DeclaracionPagina& d : pages::declaracionesPaginas()) {
        QHash<int, QString> porLinea;
        for (const Casilla& c : d.casillas) {
            if (c.linea > 0 && !porLinea.contains(c.linea)) {
                const QString t = rotuloCasilla(d, c);
                if (!t.isEmpty()) porLinea.insert(c.linea, t);
            }
        }
        for (const pages::CodigoRotulado& m : d.marcas) {
            const QString t =
                m.marco ? texto(m.marco) + QStringLiteral(": ") + texto(m.rotulo) : texto(m.rotulo);
            if (!out.contains(int(m.codigo))) out.insert(int(m.codigo), {0, t});
        }
        for (const Casilla& c : d.casillas) {
            const int codigo = int(c.codigo);
            if (codigo <= 0 || out.contains(codigo)) continue;
            QString t = rotuloCasilla(d, c);
            if (c.linea > 0) {
                if (t.isEmpty()) t = porLinea.value(c.linea);
                out.insert(codigo, {c.linea, QStringLiteral("Línea %1  %2").arg(c.linea).arg(t).trimmed()});
                enFila[QPair<const char*, int>(d.formulario, c.fila)].append(codigo);
                encabezados.insert(codigo, encabezadoColumna(d, c));
            } else {
                const QString encabezado = encabezadoColumna(d, c);
                if (!encabezado.isEmpty())
                    t = t.isEmpty() ? encabezado : t + QStringLiteral(": ") + encabezado;
                if (!t.isEmpty()) out.insert(codigo, {0, t});
            }
        }
    }
    // No window of the year shows code 1048, which the front page lists: the pass adds it to 1049 into
    // 1050 and counts it among the taxes of the result.
    if (!out.contains(1048)) out.insert(1048, {0, QStringLiteral("Otros impuestos (suman al código 1050)")});
    // Codes of one window row that its description alone would caption alike read as the window
    // does: the row and the column's heading.
    for (const QList<int>& codigos : std::as_const(enFila)) {
        QList<int> iguales;
        for (int codigo : codigos) {
            const bool igual = std::any_of(codigos.begin(), codigos.end(), [&](int otro) {
                return otro != codigo && out.value(otro).texto == out.value(codigo).texto;
            });
            if (igual && !encabezados.value(codigo).isEmpty()) iguales.append(codigo);
        }
        for (int codigo : iguales) out[codigo].texto += QStringLiteral(": ") + encabezados.value(codigo);
    }
    return out;
}

// The headings over a box form's column at `x`, from the broadest down ("Créditos No Sujeto a
// Restitución"); the box's title, which spans every column, and the signs are none.
QString encabezadoRecuadro(const std::vector<boxes::RotuloRecuadro>& rotulos, int x) {
    std::vector<const boxes::RotuloRecuadro*> sobre;
    for (const boxes::RotuloRecuadro& r : rotulos)
        if (r.izquierda <= x && x < r.izquierda + r.ancho && r.ancho < 6000 && texto(r.texto).size() > 1)
            sobre.push_back(&r);
    std::sort(sobre.begin(), sobre.end(), [](auto* a, auto* b) { return a->arriba < b->arriba; });
    QStringList partes;
    for (const boxes::RotuloRecuadro* r : sobre) partes << texto(r->texto);
    return partes.join(QLatin1Char(' '));
}

// A caption of the fee line's worksheet without its colon and its rebate mark ("[B]") or code
// ("[896]").
QString sinMarcas(QString t) {
    static const QRegularExpression kMarca(QStringLiteral("\\s*\\[[0-9A-Z]+\\]\\s*"));
    t.replace(kMarca, QStringLiteral(" "));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed();
}

// Box 1's codes, which no box window shows, as the fee line's worksheet (Dbx017) shows the amounts
// they keep: the caption left of the figure or box on its row; two codes whose captions read alike
// (the fees' and the other income's taxable amount and withholding) take their frame's heading first.
QHash<int, QString> leyendasHonorarios() {
    const worksheets::DeclaracionHoja& h = worksheets::declaracionDbx017();
    // Where each code's amount stands: a figure by name and index, or a declared box by its code.
    struct Lugar {
        int codigo;
        const char* figura;
        int indice;
    };
    static const Lugar kLugares[] = {
        {1650, "TxtHPFE", -1},  {856, nullptr, 0},   {547, "TotIng", -1}, {617, "RenAfecta", -1},
        {770, "RebajaAPV", -1}, {872, nullptr, 0},   {850, nullptr, 0},   {467, "RAfe", -1},
        {492, "Rete", -1},      {479, "RAfecta", 1}, {491, "RAfecta", 0}, {618, "TotRAfecta", -1},
        {619, "RetAct", -1},    {896, nullptr, 0},
    };
    const auto lugarDe = [&](const Lugar& l) -> std::optional<platform::forms::Twips> {
        if (!l.figura) {
            for (const worksheets::Caja& c : worksheets::cajasDbx017().cajas)
                if (c.codigo == l.codigo) return c.lugar;
            return std::nullopt;
        }
        for (const platform::forms::Etiqueta& e : h.etiquetas)
            if (e.nombre && qstrcmp(e.nombre, l.figura) == 0 && e.indice == l.indice) return e.lugar;
        for (const worksheets::Caja& c : worksheets::cajasDbx017().cajas)
            if (qstrcmp(c.nombre, l.figura) == 0 && c.indice == l.indice) return c.lugar;
        return std::nullopt;
    };
    // The caption on the row of `lugar`, left of it, and the bold heading over that caption's column.
    const auto rotuloDe = [&](const platform::forms::Twips& lugar, QString* encabezado) {
        const platform::forms::Etiqueta* mejor = nullptr;
        for (const platform::forms::Etiqueta& e : h.etiquetas) {
            if (!e.caption || e.negrita || e.lugar.left >= lugar.left) continue;
            if (std::abs(e.lugar.top - lugar.top) > 60 || soloNumero(texto(e.caption))) continue;
            if (!mejor || e.lugar.left > mejor->lugar.left) mejor = &e;
        }
        if (!mejor) return QString();
        const platform::forms::Etiqueta* titulo = nullptr;
        for (const platform::forms::Etiqueta& e : h.etiquetas)
            if (e.caption && e.negrita && e.lugar.left == mejor->lugar.left &&
                e.lugar.top < mejor->lugar.top && (!titulo || e.lugar.top > titulo->lugar.top))
                titulo = &e;
        if (titulo) *encabezado = sinMarcas(texto(titulo->caption));
        return sinMarcas(texto(mejor->caption));
    };
    QHash<int, QString> out, encabezados;
    for (const Lugar& l : kLugares) {
        const auto lugar = lugarDe(l);
        if (!lugar) continue;
        QString encabezado;
        const QString t = rotuloDe(*lugar, &encabezado);
        if (t.isEmpty()) continue;
        out.insert(l.codigo, t);
        encabezados.insert(l.codigo, encabezado);
    }
    // The rebate's two kinds stand where the window names the one in force.
    out.insert(465, QString::fromUtf8(worksheets::tipoRebajaDbx017(false)));
    out.insert(494, QString::fromUtf8(worksheets::tipoRebajaDbx017(true)));
    QList<int> iguales;
    for (const auto& [codigo, t] : out.asKeyValueRange())
        for (const auto& [otro, u] : out.asKeyValueRange())
            if (otro != codigo && t == u && !encabezados.value(codigo).isEmpty()) iguales.append(codigo);
    for (int codigo : iguales)
        if (!out[codigo].startsWith(encabezados.value(codigo)))
            out[codigo] = encabezados.value(codigo) + QStringLiteral(": ") + out[codigo];
    return out;
}

// Every box form's captions by code; a box with no caption of its own in a row of columns takes its
// row's caption (the rows' tables that the regime forms share included).
QHash<int, QString> leyendasPorCodigo() {
    QHash<int, QString> leyendas;
    const auto agrega = [&](auto filas, auto contenedor) {
        QHash<QPair<int, int>, QString> porFila;
        for (const auto& c : filas) {
            const QString leyenda = texto(c.leyenda);
            const QPair<int, int> fila(contenedor(c), c.arriba);
            if (!leyenda.isEmpty() && !porFila.contains(fila)) porFila.insert(fila, leyenda);
        }
        for (const auto& c : filas) {
            const int codigo = int(c.carga != boxes::kSinCodigo ? c.carga : c.guarda);
            QString leyenda = texto(c.leyenda);
            if (leyenda.isEmpty()) leyenda = porFila.value(QPair<int, int>(contenedor(c), c.arriba));
            if (codigo > 0 && !leyenda.isEmpty() && !leyendas.contains(codigo))
                leyendas.insert(codigo, leyenda);
        }
    };
    for (const auto& cajas : boxes::cajasDeclaradas())
        agrega(cajas, [](const boxes::CajaRecuadro& c) { return c.contenedor; });
    const auto sinContenedor = [](const boxes::FilaRecuadro&) { return 0; };
    agrega(boxes::filasRecuadro7(), sinContenedor);
    agrega(boxes::filasResultadoFinanciero(), sinContenedor);
    agrega(boxes::filasAjustesResultado(), sinContenedor);
    agrega(boxes::filasRecuadro8(), sinContenedor);
    agrega(boxes::filasRecuadro14(), sinContenedor);
    // Box 1's fees with and without withholding, which no page or box form shows, as the independent
    // workers' contributions worksheet names its rows ("Honorarios con Retención (cod. 461)").
    for (const auto& [codigo, leyenda] :
         {std::pair{461, "Honorarios con Retención"}, {545, "Honorarios sin Retención"}})
        if (!leyendas.contains(codigo)) leyendas.insert(codigo, QString::fromUtf8(leyenda));
    // Box 1's other codes as the fee line's worksheet shows their amounts.
    for (const auto& [codigo, leyenda] : leyendasHonorarios().asKeyValueRange())
        if (!leyendas.contains(codigo)) leyendas.insert(codigo, leyenda);
    // Box 7's columns: a row's caption is each of its four codes' caption, which its column's
    // heading tells apart.
    const std::vector<boxes::RotuloRecuadro> rotulos7 = boxes::rotulosRecuadro7(0);
    for (const boxes::FilaRecuadro& f : boxes::filasRecuadro7()) {
        const int codigo = int(f.guarda);
        const QString encabezado = encabezadoRecuadro(rotulos7, f.izquierda);
        if (f.guarda == boxes::kSinCodigo || !leyendas.contains(codigo) || encabezado.isEmpty()) continue;
        QString& leyenda = leyendas[codigo];
        if (leyenda.endsWith(QLatin1Char('.'))) leyenda.chop(1);  // the caption's full stop
        leyenda += QStringLiteral(": ") + encabezado;
    }
    return leyendas;
}

int codigoDe(const QString& nombre) {
    bool ok = false;
    const int c = nombre.startsWith(QLatin1String("C_")) ? nombre.mid(2).toInt(&ok) : 0;
    return ok ? c : 0;
}

int rango(int linea) { return linea <= 21 ? 1 : linea <= 49 ? 2 : linea <= 72 ? 3 : 4; }

const QHash<QString, QString>& identificacion() {
    static const QHash<QString, QString> e = {
        {QStringLiteral("NOMBRE"), QStringLiteral("Nombre o razón social")},
        {QStringLiteral("RUT"), QStringLiteral("RUT")},
        {QStringLiteral("AÑOT"), QStringLiteral("Año tributario")},
        {QStringLiteral("TotalPaginas"), QStringLiteral("Total de páginas")},
        {QStringLiteral("PAGINI"), QStringLiteral("Página")},
        {QStringLiteral("C_01"), QStringLiteral("Apellido paterno o razón social")},
        {QStringLiteral("C_02"), QStringLiteral("Apellido materno")},
        {QStringLiteral("C_05"), QStringLiteral("Nombres")},
        {QStringLiteral("C_03_01"), QStringLiteral("RUT, dígito 1")},
        {QStringLiteral("C_03_02"), QStringLiteral("RUT, dígito 2")},
        {QStringLiteral("C_03_03"), QStringLiteral("RUT, dígito 3")},
        {QStringLiteral("C_03_04"), QStringLiteral("RUT, dígito 4")},
        {QStringLiteral("C_03_05"), QStringLiteral("RUT, dígito 5")},
        {QStringLiteral("C_03_06"), QStringLiteral("RUT, dígito 6")},
        {QStringLiteral("C_03_07"), QStringLiteral("RUT, dígito 7")},
        {QStringLiteral("C_03_08"), QStringLiteral("RUT, dígito 8")},
        {QStringLiteral("C_03_DV"), QStringLiteral("RUT, dígito verificador")},
    };
    return e;
}

// Rows with a label of their own that sit in the body.
const QHash<QString, QString>& rotulosPropios() {
    static const QHash<QString, QString> e = {
        {QStringLiteral("C_780_1"), QStringLiteral("Cuenta Corriente")},
        {QStringLiteral("C_780_2"), QStringLiteral("Cuenta Vista / Cuenta RUT")},
        {QStringLiteral("C_780_3"), QStringLiteral("Cuenta de Ahorro")},
        {QStringLiteral("TASAREAJUSTE"), QStringLiteral("Tasa de reajuste")},
        {QStringLiteral("RUT_FORM"), QStringLiteral("RUT")},
        {QStringLiteral("FOLIO"), QStringLiteral("Folio")},
        {QStringLiteral("CALLE"), QStringLiteral("Calle")},
        {QStringLiteral("NUM"), QStringLiteral("Número")},
        {QStringLiteral("OF_O_DPTO"), QStringLiteral("Oficina o departamento")},
        {QStringLiteral("CIUDAD"), QStringLiteral("Ciudad")},
        {QStringLiteral("COMUNA"), QStringLiteral("Comuna")},
        {QStringLiteral("REGION"), QStringLiteral("Región")},
        {QStringLiteral("ACTIVIDAD"), QStringLiteral("Actividad económica")},
        {QStringLiteral("ACTIVIDAD_COD"), QStringLiteral("Código de actividad")},
        {QStringLiteral("TELEFONO"), QStringLiteral("Teléfono")},
        {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("CORREO"), QStringLiteral("Correo electrónico")},
        {QStringLiteral("RUT_REPRESENTANTE"), QStringLiteral("RUT del representante legal")},
        {QStringLiteral("REPRESENTANTE"), QStringLiteral("Representante legal")},
    };
    return e;
}

// Header parameters that another one already shows: the short name repeats the names, the RUT's
// characters and the box-0 copy of the RUT repeat the RUT.
bool repetidoEnCabecera(const QString& nombre) {
    return nombre == QLatin1String("RUT_FORM") || nombre.startsWith(QLatin1String("C_03_"));
}

// What a code's box prints: a code's amount, empty for 0 except the total to pay, which the result page
// always fills.
Item campoImporte(const QString& nombre, int x, int y, int w, int h, double puntos) {
    Item i = print::campo(nombre, x, y, w, h, puntos, Alignment::Right);
    i.blankZero = nombre != QLatin1String("C_91");
    return i;
}

// The parameter of the front page that prints a code, "" when the page's list has none.
QString parametroDe(int codigo, const QStringList& nombres) {
    const QString n = QStringLiteral("C_%1").arg(codigo);
    if (nombres.contains(n)) return n;
    // The front page prints code 76's amount where its list names 75.
    if (codigo == 76 && nombres.contains(QStringLiteral("C_75"))) return QStringLiteral("C_75");
    return QString();
}

// A page's own controls that print a value of the list, where the window puts them: the result page's
// bank, readjustment rate and account-type marks (one mark for the demand and RUT accounts).
void controlesPropios(const DeclaracionPagina& d, print::Ventana& v, const QStringList& nombres,
                      QSet<QString>& colocados) {
    static const QHash<QString, QString> parametros = {
        {QStringLiteral("Banco"), QStringLiteral("C_301")},
        {QStringLiteral("CmbTasa"), QStringLiteral("TASAREAJUSTE")},
        {QStringLiteral("Cuenta Ahorro"), QStringLiteral("C_780_3")},
        {QStringLiteral("Cuenta Vista"), QStringLiteral("C_780_2")},
        {QStringLiteral("Cuenta Corriente"), QStringLiteral("C_780_1")},
    };
    for (const pages::ControlPagina& c : d.controles) {
        const QString caption = texto(c.texto);
        const QString nombre = parametros.value(caption.isEmpty() ? QString::fromLatin1(c.nombre) : caption);
        if (nombre.isEmpty() || !nombres.contains(nombre) || colocados.contains(nombre)) continue;
        const bool marca = !caption.isEmpty();
        const int ancho = marca ? 300 : c.ancho;
        Item f = campoImporte(nombre, c.izquierda, c.arriba, ancho, kAltoCaja, 7);
        f.blankZero = false;
        f.align = marca                              ? Alignment::Center
                  : nombre == QLatin1String("C_301") ? Alignment::Left
                                                     : Alignment::Center;
        v.items.push_back(print::caja(c.izquierda, c.arriba, ancho, kAltoCaja, false));
        v.items.push_back(f);
        colocados.insert(nombre);
        if (marca) {
            const QString rotulo =
                nombre == QLatin1String("C_780_2") ? caption + QStringLiteral(" / Cuenta RUT") : caption;
            v.items.push_back(print::texto(c.izquierda + 360, c.arriba, c.ancho - 360, kAltoCaja + 60, rotulo,
                                           7, false, Alignment::Left, true));
        }
    }
}

// A page window as the section prints it: its rows with number, description and sign, its free
// captions, and each box with its own caption, its code and its amount.
print::Ventana ventana(const DeclaracionPagina& d, const QString& titulo, const QStringList& nombres,
                       QSet<QString>& colocados) {
    const pages::Diseno& di = *d.diseno;
    print::Ventana v;
    v.titulo = titulo;
    v.ancho = di.ancho;
    v.alto = di.alto;
    const std::vector<int> arriba = arribas(d);
    int alto = 0;
    for (size_t f = 0; f < d.renglones.size(); ++f) {
        const Renglon& r = d.renglones[f];
        const int y = arriba[f];
        alto = std::max(alto, y + r.alto);
        if (r.oculto) continue;
        if (di.anchoNumero > 0 && *r.numero)
            print::encabezado(v.items, 0, y, di.anchoNumero, r.alto, texto(r.numero), di.puntosDescripcion);
        if (di.anchoDescripcion > 0) {
            Item t = print::texto(di.anchoNumero + 60, y, di.anchoDescripcion - 60, r.alto,
                                  descripcionFila(d, int(f)), di.puntosDescripcion, r.negrita,
                                  Alignment::Left, true);
            if (!t.text.isEmpty()) v.items.push_back(t);
        }
        if (*r.signo)
            print::encabezado(v.items, di.izquierdaSigno, y + (r.alto - kAltoCaja) / 2, kAnchoSigno,
                              kAltoCaja, texto(r.signo), 7);
    }
    for (const Rotulo& r : d.rotulos) {
        const QString t = texto(r.texto);
        if (t.isEmpty()) continue;
        if (r.encabezado)
            print::encabezado(v.items, r.izquierda, r.arriba, r.ancho, r.alto, t, 7);
        else
            v.items.push_back(print::texto(r.izquierda, r.arriba, r.ancho, r.alto, t, di.puntosDescripcion,
                                           false, Alignment::Left, true));
    }
    for (const Casilla& c : d.casillas) {
        const int fila = c.fila < int(arriba.size()) ? c.fila : 0;
        if (d.renglones[size_t(fila)].oculto) continue;
        const int altoFila = d.renglones[size_t(fila)].alto;
        const int top = arriba[size_t(fila)] + (altoFila - kAltoCaja) / 2;
        const int x = di.columnas[size_t(c.columna)];
        // A little clear of the box on its left and of its own code, as the window's labels sit.
        if (c.rotulo)
            v.items.push_back(print::texto(x - di.anchoRotulo + 60, arriba[size_t(fila)],
                                           di.anchoRotulo - 120, altoFila, texto(c.rotulo),
                                           di.puntosDescripcion, false, Alignment::Left, true));
        print::encabezado(v.items, x, top, di.anchoCodigo, kAltoCaja, QString::number(qint64(c.codigo)), 7);
        v.items.push_back(print::caja(x + di.anchoCodigo, top, di.anchoCaja, kAltoCaja, false));
        const QString nombre = parametroDe(int(c.codigo), nombres);
        if (nombre.isEmpty() || colocados.contains(nombre)) continue;
        v.items.push_back(
            campoImporte(nombre, x + di.anchoCodigo + 30, top + 20, di.anchoCaja - 60, kAltoCaja - 40, 7));
        colocados.insert(nombre);
    }
    v.alto = std::max(v.alto, alto);
    return v;
}

// A register dialog (boxes 15, 16 and 21) or box 20 as a grid on the page: its column headings, then each
// row's caption over its cells, each cell its code and its amount, the row's sign at the right.
print::Ventana ventanaRegistro(const boxes::DeclaracionRegistro& r, const QStringList& nombres,
                               QSet<QString>& colocados, const QSet<int>& ocultos) {
    constexpr int kPaso = 1560;     // the dialog's column step
    constexpr int kColumna = 1350;  // the page's
    constexpr int kCodigo = 420, kAltoCelda = 240, kAltoLeyenda = 190;
    print::Ventana v;
    v.titulo = texto(r.titulo);
    v.ancho = 8 * kColumna + 300;
    int columnasUsadas = 0;
    for (const boxes::FilaRegistro& f : r.filas)
        for (int c = 0; c < 8; ++c)
            if (f.celdas[c].codigo > 0 && !ocultos.contains(f.celdas[c].codigo))
                columnasUsadas = std::max(columnasUsadas, c + 1);
    std::vector<const boxes::RotuloRecuadro*> encabezados;
    int arriba0 = INT_MAX;
    for (const boxes::RotuloRecuadro& e : r.encabezados) {
        const QString t = texto(e.texto);
        if (t.isEmpty()) continue;
        if (e.ancho >= columnasUsadas * kPaso - 200) {
            v.titulo = t;  // the title band over every column
            continue;
        }
        encabezados.push_back(&e);
        arriba0 = std::min(arriba0, e.arriba);
    }
    int y = 0;
    for (const boxes::RotuloRecuadro* e : encabezados) {
        const int c0 = int(std::lround(double(e->izquierda - r.izqColumnas) / kPaso));
        const int columnas = std::max(1, int(std::lround(double(e->ancho + 30) / kPaso)));
        const int top = (e->arriba - arriba0) * 10 / 9, alto = e->alto * 10 / 9;
        print::encabezado(v.items, c0 * kColumna, top, columnas * kColumna - 30, alto - 20, texto(e->texto),
                          6);
        y = std::max(y, top + alto);
    }
    y += 60;
    for (const boxes::FilaRegistro& f : r.filas) {
        v.items.push_back(print::texto(0, y, 8 * kColumna, kAltoLeyenda, texto(f.leyenda), 6.5, false,
                                       Alignment::Left, true));
        y += kAltoLeyenda;
        if (f.signo && *f.signo)
            print::encabezado(v.items, 8 * kColumna + 30, y, 240, kAltoCelda, texto(f.signo), 7);
        for (int c = 0; c < 8; ++c) {
            const int codigo = f.celdas[c].codigo;
            // A cell its window keeps out of sight prints nothing.
            if (codigo <= 0 || ocultos.contains(codigo)) continue;
            const int x = c * kColumna;
            print::encabezado(v.items, x, y, kCodigo, kAltoCelda, QString::number(codigo), 6);
            v.items.push_back(print::caja(x + kCodigo, y, kColumna - kCodigo - 30, kAltoCelda, false));
            const QString nombre = QStringLiteral("C_%1").arg(codigo);
            if (!nombres.contains(nombre) || colocados.contains(nombre)) continue;
            v.items.push_back(campoImporte(nombre, x + kCodigo + 30, y + 15, kColumna - kCodigo - 90,
                                           kAltoCelda - 30, 6.5));
            colocados.insert(nombre);
        }
        y += kAltoCelda + 40;
    }
    v.alto = y;
    return v;
}

// A window's title as the main window's section selector names it: "Rentas Afectas (líneas 1 a 14)".
QString tituloSeccion(const char* formulario) {
    for (const shell::SeccionF22& s : shell::seccionesF22()) {
        if (s.formulario != QLatin1String(formulario)) continue;
        QString t = s.caption;
        t.remove(QRegularExpression(QStringLiteral("^[.: ]+")));
        t.remove(QRegularExpression(QStringLiteral("^anverso: *")));
        t.replace(QRegularExpression(QStringLiteral(" */ *L(\\d+)-L(\\d+)$")),
                  QStringLiteral(" (líneas \\1 a \\2)"));
        return t.trimmed();
    }
    return QString();
}

print::PlanLayout planAnverso(const QHash<int, Etiqueta>& etiquetas) {
    print::PlanLayout plan;
    plan.lista = QStringLiteral("IMPFORM22_2022.rpt");
    plan.titulo = QStringLiteral("Formulario 22 - Impuestos Anuales a la Renta");
    plan.secciones = {QStringLiteral("Seccion_IMP1"), QStringLiteral("Seccion_IMP2"),
                      QStringLiteral("Seccion_IMP3"), QStringLiteral("Seccion_IMP4")};
    plan.seccionesCondicionadas = true;
    const QStringList& nombres = print::nombresAnverso();
    // The windows of each range, in the selector's order.
    const char* const ventanas[4][2] = {{"Form22_1_2021", "Form22_2_2018"},
                                        {"Form22_3_2018", nullptr},
                                        {"Form22_4_2021", "Form22_4New_2020"},
                                        {"Form22_5_2018", "Form22_6_2018"}};
    QSet<QString> colocados;
    plan.ventanas.resize(4);
    for (int s = 0; s < 4; ++s) {
        for (const char* f : ventanas[s]) {
            if (!f) continue;
            for (const DeclaracionPagina& d : pages::declaracionesPaginas()) {
                if (qstrcmp(d.formulario, f) != 0) continue;
                print::Ventana v = ventana(d, tituloSeccion(f), nombres, colocados);
                controlesPropios(d, v, nombres, colocados);
                plan.ventanas[size_t(s)].push_back(std::move(v));
            }
        }
    }
    int seccion = 1;
    for (const QString& nombre : nombres) {
        if (plan.secciones.contains(nombre)) continue;  // a section's own condition
        if (identificacion().contains(nombre)) {
            plan.filas.push_back({nombre, identificacion().value(nombre), QString(), 0,
                                  repetidoEnCabecera(nombre) || nombre == QLatin1String("NOMBRE")});
            continue;
        }
        const int codigo = nombre == QLatin1String("C_75") ? 76 : codigoDe(nombre);
        const auto e = etiquetas.find(codigo);
        if (e != etiquetas.end() && e->linea > 0) seccion = rango(e->linea);
        if (colocados.contains(nombre)) continue;
        // A code no window shows: a row of its own in its line's range, or in the range of the code before.
        plan.filas.push_back({nombre,
                              e != etiquetas.end()                ? e->texto
                              : rotulosPropios().contains(nombre) ? rotulosPropios().value(nombre)
                                                                  : QStringLiteral("Código %1").arg(codigo),
                              codigo ? QString::number(codigo) : QString(), seccion});
    }
    return plan;
}

// The box-0 identification shown in the header: the address, the commune and the activity.
bool identificaRecuadro0(const QString& nombre) {
    static const QStringList e = {QStringLiteral("CALLE"),
                                  QStringLiteral("NUM"),
                                  QStringLiteral("OF_O_DPTO"),
                                  QStringLiteral("CIUDAD"),
                                  QStringLiteral("COMUNA"),
                                  QStringLiteral("REGION"),
                                  QStringLiteral("ACTIVIDAD"),
                                  QStringLiteral("ACTIVIDAD_COD"),
                                  QStringLiteral("TELEFONO"),
                                  QStringLiteral("FAX"),
                                  QStringLiteral("CORREO"),
                                  QStringLiteral("RUT_FORM"),
                                  QStringLiteral("RUT_REPRESENTANTE"),
                                  QStringLiteral("REPRESENTANTE")};
    return e.contains(nombre);
}

// A code's caption: as a page window shows it (its line on the front page, a box window's own), else
// its box form's, else "Código n".
QString etiquetaCodigo(int codigo, const QHash<int, Etiqueta>& etiquetas,
                       const QHash<int, QString>& leyendas) {
    const auto e = etiquetas.find(codigo);
    if (e != etiquetas.end()) return e->texto;
    return leyendas.value(codigo, QStringLiteral("Código %1").arg(codigo));
}

// The codes the box forms declare only out of sight (box 20's cells that its window hides).
QSet<int> codigosOcultos() {
    QSet<int> vistos, ocultos;
    for (const auto& cajas : boxes::cajasDeclaradas()) {
        for (const boxes::CajaRecuadro& c : cajas) {
            const int codigo = int(c.carga != boxes::kSinCodigo ? c.carga : c.guarda);
            if (codigo <= 0) continue;
            (c.tipo == boxes::TipoCaja::Oculta ? ocultos : vistos).insert(codigo);
        }
    }
    return ocultos - vistos;
}

print::PlanLayout planRecuadro(const print::ParteRecuadro& parte, const QHash<int, Etiqueta>& etiquetas,
                               const QHash<int, QString>& leyendas) {
    static const QSet<int> ocultos = codigosOcultos();
    print::PlanLayout plan;
    plan.lista = parte.reporte;
    plan.titulo = QStringLiteral("Formulario 22 - ") + parte.caption;
    plan.secciones = {QStringLiteral("Recuadro")};
    // The register dialogs whose cells the part prints, as their grids.
    QSet<QString> colocados;
    plan.ventanas.resize(1);
    std::vector<const boxes::DeclaracionRegistro*> cuadriculas = boxes::registrosDeclarados();
    cuadriculas.insert(cuadriculas.begin() + 2, &boxes::cuadriculaRecuadro20());  // box 20 before box 21
    for (const boxes::DeclaracionRegistro* r : cuadriculas) {
        bool suyo = false;
        for (const boxes::FilaRegistro& f : r->filas)
            for (const boxes::CeldaRegistro& c : f.celdas)
                suyo = suyo || (c.codigo > 0 && parte.nombres.contains(QStringLiteral("C_%1").arg(c.codigo)));
        if (suyo) plan.ventanas[0].push_back(ventanaRegistro(*r, parte.nombres, colocados, ocultos));
    }
    for (const QString& nombre : parte.nombres) {
        if (colocados.contains(nombre)) continue;
        if (identificacion().contains(nombre)) {
            plan.filas.push_back({nombre, identificacion().value(nombre), QString(), 0});
        } else if (identificaRecuadro0(nombre)) {
            plan.filas.push_back(
                {nombre, rotulosPropios().value(nombre), QString(), 0, repetidoEnCabecera(nombre)});
        } else if (rotulosPropios().contains(nombre)) {
            plan.filas.push_back({nombre, rotulosPropios().value(nombre), QString(), 1});
        } else {
            const int codigo = codigoDe(nombre);
            // A code no window shows (one its box form keeps out of sight or has no box for) is
            // declared and not printed: the part prints what its windows show.
            if (ocultos.contains(codigo) || (!etiquetas.contains(codigo) && !leyendas.contains(codigo))) {
                plan.filas.push_back({nombre, QString(), QString(), 0, true});
                continue;
            }
            plan.filas.push_back(
                {nombre, etiquetaCodigo(codigo, etiquetas, leyendas), QString::number(codigo), 1});
        }
    }
    return plan;
}

// The report-control pages' own identification and refund names.
const QHash<QString, QString>& identificacionControl() {
    static const QHash<QString, QString> e = {
        {QStringLiteral("C_03"), QStringLiteral("RUT")},
        {QStringLiteral("C_01"), QStringLiteral("Apellido paterno o razón social")},
        {QStringLiteral("C_02"), QStringLiteral("Apellido materno")},
        {QStringLiteral("C_05"), QStringLiteral("Nombres")},
        {QStringLiteral("C_06_1"), QStringLiteral("Calle")},
        {QStringLiteral("C_06_2"), QStringLiteral("Número")},
        {QStringLiteral("C_06_3"), QStringLiteral("Oficina o departamento")},
        {QStringLiteral("C_06_4"), QStringLiteral("Ciudad")},
        {QStringLiteral("C_08"), QStringLiteral("Comuna")},
        {QStringLiteral("C_09"), QStringLiteral("Teléfono")},
        {QStringLiteral("C_53"), QStringLiteral("Región")},
        {QStringLiteral("C_55"), QStringLiteral("Correo electrónico")},
        {QStringLiteral("C_13"), QStringLiteral("Giro")},
        {QStringLiteral("C_14"), QStringLiteral("Código de actividad")},
        {QStringLiteral("C_301"), QStringLiteral("Banco")},
        {QStringLiteral("C_306"), QStringLiteral("Número de cuenta")},
    };
    return e;
}

// A report-control page: identification in the header, every other name a row of one section.
print::PlanLayout planControl(const QString& archivo, const QString& titulo, const QStringList& nombres,
                              const QHash<int, Etiqueta>& lineas, const QHash<int, QString>& leyendas) {
    print::PlanLayout plan;
    plan.lista = archivo;
    plan.titulo = titulo;
    plan.secciones = {QStringLiteral("Pagina")};
    for (const QString& nombre : nombres) {
        if (identificacionControl().contains(nombre)) {
            plan.filas.push_back({nombre, identificacionControl().value(nombre), QString(), 0});
        } else if (rotulosPropios().contains(nombre)) {
            plan.filas.push_back({nombre, rotulosPropios().value(nombre), QString(), 1});
        } else if (nombre.contains(QLatin1Char('_')) && !nombre.startsWith(QLatin1String("C_"))) {
            // One character of a RUT: 650 the accountant's, 903 the legal representative's; short enough
            // for one text row of the draft page.
            const QString quien = nombre.startsWith(QLatin1String("650")) ? QStringLiteral("RUT contador")
                                                                          : QStringLiteral("RUT rep. legal");
            plan.filas.push_back({nombre,
                                  QStringLiteral("%1, carácter %2").arg(quien).arg(nombre.mid(4).toInt()),
                                  nombre.left(3), 1, false, false});
        } else {
            // The draft page holds every code on one sheet in three columns: a caption that would take more
            // than one text row there gives way to its line or code.
            const int codigo = codigoDe(nombre);
            QString etiqueta = etiquetaCodigo(codigo, lineas, leyendas);
            if (print::altoTexto(etiqueta, print::anchoRotulo(3), plan.puntosFila) + 30 > print::altoFila()) {
                const auto e = lineas.find(codigo);
                etiqueta = e != lineas.end() && e->linea > 0 ? QStringLiteral("Línea %1").arg(e->linea)
                                                             : QStringLiteral("Código %1").arg(codigo);
            }
            plan.filas.push_back({nombre, etiqueta, QString::number(codigo), 1});
        }
    }
    return plan;
}

// The HTML copy's template: the F22's lines with their captions, each item's placeholder once.
QByteArray plantillaHtml(const QHash<int, Etiqueta>& lineas, const QHash<int, QString>& leyendas) {
    static const QHash<QString, QString> rotulos = {
        {QStringLiteral("RUT"), QStringLiteral("RUT")},
        {QStringLiteral("PATERNO"), QStringLiteral("Apellido paterno o razón social")},
        {QStringLiteral("MATERNO"), QStringLiteral("Apellido materno")},
        {QStringLiteral("NOMBRES"), QStringLiteral("Nombres")},
        {QStringLiteral("301"), QStringLiteral("Banco")},
        {QStringLiteral("306"), QStringLiteral("Número de cuenta")},
        {QStringLiteral("tipo1"), QStringLiteral("Cuenta Corriente")},
        {QStringLiteral("tipo2"), QStringLiteral("Cuenta Vista / Cuenta RUT")},
        {QStringLiteral("tipo3"), QStringLiteral("Cuenta de Ahorro")},
        {QStringLiteral("780"), QStringLiteral("Tipo de cuenta")},
        {QStringLiteral("CALLE"), QStringLiteral("Calle")},
        {QStringLiteral("NUM"), QStringLiteral("Número")},
        {QStringLiteral("DEPTO"), QStringLiteral("Oficina o departamento")},
        {QStringLiteral("CIUDAD"), QStringLiteral("Ciudad")},
        {QStringLiteral("COMUNA"), QStringLiteral("Comuna")},
        {QStringLiteral("REGION"), QStringLiteral("Región")},
        {QStringLiteral("ACTIVIDAD"), QStringLiteral("Actividad económica")},
        {QStringLiteral("COD_ACT"), QStringLiteral("Código de actividad")},
        {QStringLiteral("D_POSTAL"), QStringLiteral("Dirección postal")},
        {QStringLiteral("COMUNA_POSTAL"), QStringLiteral("Comuna postal")},
        {QStringLiteral("FONO"), QStringLiteral("Teléfono")},
        {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("EMAIL"), QStringLiteral("Correo electrónico")},
        {QStringLiteral("REPRESENTANTE"), QStringLiteral("Representante legal")},
        {QStringLiteral("RUT_CONTADOR"), QStringLiteral("RUT del contador")},
        {QStringLiteral("RUT_REPRESENTANTE"), QStringLiteral("RUT del representante legal")},
        {QStringLiteral("FECHA"), QStringLiteral("Fecha")},
    };
    const auto escapa = [](QString t) {
        return t.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    };
    QStringList l;
    l << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"es\">") << QStringLiteral("<head>")
      << QStringLiteral("<meta charset=\"windows-1252\">")
      << QStringLiteral("<title>Formulario 22 - Año Tributario 2022</title>")
      << QStringLiteral(
             "<style>body{font-family:Arial,sans-serif;font-size:10pt}table{border-collapse:collapse}"
             "td{border:1px solid #999;padding:2px 6px}td.c{text-align:center}td.v{text-align:right}"
             "</style>")
      << QStringLiteral("</head>") << QStringLiteral("<body>")
      << QStringLiteral("<h1>Formulario 22 - Impuestos Anuales a la Renta - Año Tributario 2022</h1>")
      << QStringLiteral("<table>");
    for (const QString& clave : print::clavesHtmlF22()) {
        const bool codigo = clave.front().isDigit() && !rotulos.contains(clave);
        const QString rotulo =
            codigo ? etiquetaCodigo(clave.toInt(), lineas, leyendas) : rotulos.value(clave);
        l << QStringLiteral("<tr><td>%1</td><td class=\"c\">%2</td><td class=\"v\">$%3$</td></tr>")
                 .arg(escapa(rotulo), codigo ? clave : QString(), clave);
    }
    l << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return platform::basic::toWindows1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool escribeArchivo(const QDir& destino, const QString& nombre, const QByteArray& datos) {
    QFile f(destino.filePath(nombre));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) < 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(f.fileName()), qPrintable(f.errorString()));
        return false;
    }
    return true;
}

bool escribe(const print::PlanLayout& plan, const QDir& destino) {
    QString error;
    const auto layout = print::generaLayout(plan, &error);
    if (!layout) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return escribeArchivo(destino, plan.lista, platform::reports::writeLayout(*layout));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qnf22-print-layouts <folder>\n");
        return 2;
    }
    const QDir destino(QString::fromLocal8Bit(argv[1]));
    if (!destino.exists()) {
        std::fprintf(stderr, "%s: no such folder\n", argv[1]);
        return 1;
    }
    const QHash<int, Etiqueta> lineas = etiquetasPaginas();
    const QHash<int, QString> leyendas = leyendasPorCodigo();
    if (!escribe(planAnverso(lineas), destino)) return 1;
    for (const print::ParteRecuadro& parte : print::partesRecuadros()) {
        if (!escribe(planRecuadro(parte, lineas, leyendas), destino)) return 1;
    }
    if (!escribe(
            planControl(QStringLiteral("F22_Anverso_2021.rpt"), QStringLiteral("Formulario 22 - Anverso"),
                        print::nombresAnversoControl(), lineas, leyendas),
            destino) ||
        !escribe(
            planControl(QStringLiteral("F22_Reverso_2021.rpt"), QStringLiteral("Formulario 22 - Reverso"),
                        print::nombresReversoControl(), lineas, leyendas),
            destino))
        return 1;
    if (!escribeArchivo(destino, QStringLiteral("f222022.htm"), plantillaHtml(lineas, leyendas))) return 1;
    return 0;
}
