#include "worksheets/framework/Grilla.h"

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
namespace grilla_detail {

// Enter on an item of the cell's open list chooses it and goes on along the row at once, as Enter on
// the closed list does: the focus left on the list would take the ROL typed next into its own text.
class EnterEnListaAbierta : public QObject {
public:
    EnterEnListaAbierta(QComboBox& lista, std::function<void()> avanzar)
        : QObject(&lista), lista_(lista), avanzar_(std::move(avanzar)) {
        lista.view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* tecla = static_cast<QKeyEvent*>(e);
        if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) ||
            tecla->modifiers() & ~Qt::KeypadModifier)
            return false;
        const QModelIndex item = lista_.view()->currentIndex();
        if (!item.isValid()) return false;
        lista_.hidePopup();
        lista_.setCurrentIndex(item.row());
        avanzar_();
        return true;
    }

private:
    QComboBox& lista_;
    std::function<void()> avanzar_;
};

using platform::forms::flexAlignCenterCenter;
using platform::forms::flexAlignLeftCenter;
using platform::forms::flexAlignRightCenter;

// The window a control stands on: the form that holds it.
QWidget* formaDe(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (dynamic_cast<platform::forms::Form*>(p)) return p;
    return w ? w->window() : nullptr;
}

bool esMonto(TipoColumna t) {
    return t == TipoColumna::Monto || t == TipoColumna::MontoAlAceptar || t == TipoColumna::MontoSinChequeo ||
           t == TipoColumna::MontoSoloLectura || t == TipoColumna::Calculada || t == TipoColumna::Digitos;
}

// Sees Tab and Shift+Tab in the editor before the focus chain does: the grid decides whether the key
// moves along the row or lets the focus leave.
class TabEnEditor : public QObject {
public:
    TabEnEditor(QObject* dueno, std::function<bool(bool adelante)> tab)
        : QObject(dueno), tab_(std::move(tab)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
            if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return tab_(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool(bool)> tab_;
};

int alineacion(TipoColumna t) {
    switch (t) {
        case TipoColumna::Monto:
        case TipoColumna::MontoSoloLectura:
        case TipoColumna::Calculada:
            return flexAlignRightCenter;
        case TipoColumna::MontoAlAceptar:
        case TipoColumna::MontoSinChequeo:
        case TipoColumna::Digitos:
        case TipoColumna::Porcentaje:
        case TipoColumna::Fecha:
        case TipoColumna::NumItemVisible:
            return flexAlignCenterCenter;
        default:
            return flexAlignLeftCenter;
    }
}

// A plain non-negative whole number, as the grid routines take it in a right-aligned column (a
// trailing decimal separator tolerated).
bool enteroPlano(QString t) {
    if (t.endsWith(u'.') || t.endsWith(u',')) t.chop(1);
    if (t.isEmpty()) return true;
    for (QChar ch : t)
        if (!ch.isDigit()) return false;
    return true;
}

const QString kAmount = QString::fromUtf16(platform::basic::kAmountPattern);

}  // namespace grilla_detail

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

std::optional<double> leerPorcentaje(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return 0.0;
    // Typed with either mark; the regional one is what the cell shows.
    const QString dec = platform::basic::regional().decimalSep;
    if (dec == QLatin1String(",") && t.count(u'.') == 1 && !t.contains(u',')) t.replace(u'.', u',');
    return platform::basic::readRegionalNumber(t);
}

QDate leerFecha(const QString& texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QVariantList VentanaGrilla::valoresClaveGrilla(const Grilla& g) const { return g.clave(); }

bool VentanaGrilla::celdaEditable(const Grilla& g, int fila, int col) const {
    (void)fila;
    return g.editablePorTipo(col);
}

std::optional<std::map<QString, QString>> VentanaGrilla::abrirHijaDeCelda(const QString& nombre,
                                                                          const pages::Propiedades& p) {
    (void)nombre;
    (void)p;
    return std::nullopt;
}

QString VentanaGrilla::mensajeRutInvalido(const Grilla& g, int filaDesde1) const {
    (void)g;
    return QStringLiteral("RUT Inválido en la fila ") + QString::number(filaDesde1);
}

QString textoMontoEtiqueta(double valor, bool blancoDelante) {
    const QString t = textoMonto(valor);
    return blancoDelante ? u' ' + t : t + u' ';
}

void mostrarMonto(platform::forms::Label& etiqueta, double monto, Blanco blanco) {
    const QString texto =
        blanco == Blanco::Ninguno ? textoMonto(monto) : textoMontoEtiqueta(monto, blanco == Blanco::Delante);
    // The label keeps what its text shows: whole pesos, as the amount's text reads back.
    etiqueta.setCaption(texto, platform::basic::amountReadBack(monto));
}

double montoDe(const platform::forms::Label& etiqueta) { return etiqueta.Numero().value_or(0.0); }

void llenarLista(ComboBox& lista, const std::vector<std::pair<QString, long>>& items) {
    lista.Clear();
    for (const auto& [texto, dato] : items) {
        lista.AddItem(texto);
        lista.setItemData(lista.NewIndex(), dato);
    }
}

Grilla::Grilla(VentanaGrilla& ventana, const DeclaracionGrilla& grilla, QWidget* padre)
    : ventana_(ventana), dg_(grilla) {
    armarGrilla(padre);
    ventana_.grillas_.push_back(this);
}

Grilla::~Grilla() { std::erase(ventana_.grillas_, this); }

int Grilla::columnaMarca() const { return dg_.soloMostrar ? -1 : GrPartic->Cols() - 1; }

bool Grilla::filaMarcada(int fila) const {
    const int cm = columnaMarca();
    return cm >= 0 && GrPartic->TextMatrix(fila, cm).trimmed() == QLatin1String("X");
}

bool Grilla::filaIncompleta(int fila) const {
    if (!dg_.omitirFilasIncompletas && !dg_.omitirFilasSinTexto) return false;
    bool texto = false, rut = false;
    for (size_t c = 1; c < dg_.columnas.size(); ++c) {
        const TipoColumna t = dg_.columnas[c].tipo;
        if (t == TipoColumna::Texto && !texto) {
            texto = true;
            if (GrPartic->TextMatrix(fila, int(c)).trimmed().isEmpty()) return true;
        } else if (t == TipoColumna::Rut && !rut && dg_.omitirFilasIncompletas) {
            rut = true;
            if (GrPartic->TextMatrix(fila, int(c)).trimmed().isEmpty()) return true;
        }
    }
    return false;
}

int Grilla::columnaDe(const char* campo) const {
    for (size_t c = 0; c < dg_.columnas.size(); ++c)
        if (dg_.columnas[c].campo && qstrcmp(dg_.columnas[c].campo, campo) == 0) return int(c);
    return -1;
}

void Grilla::armarGrilla(QWidget* padre) {
    const int n = int(dg_.columnas.size());
    GrPartic = platform::forms::poner<FlexGrid>(padre, "GrPartic", dg_.grilla);
    // A text code writes into a cell without its number is read once, when its number is first asked
    // for (monto): a load of many rows reads only the cells a rule uses.
    GrPartic->setCols(n);
    // An amount cell shows the one amount writer's text of its number (ponerMonto).
    GrPartic->setEscritorNumero(&textoMonto);
    GrPartic->setRows(dg_.filasFijas + 1);
    GrPartic->setFixedRows(dg_.filasFijas);
    GrPartic->setFixedCols(1);
    for (int c = 0; c < n; ++c) {
        const Columna& col = dg_.columnas[size_t(c)];
        GrPartic->setColWidth(c, col.tipo == TipoColumna::NumItemOculto ? 0 : col.ancho);
        GrPartic->setColAlignment(c, alineacion(col.tipo));
        GrPartic->setTextMatrix(0, c, QString::fromUtf8(col.titulo0 ? col.titulo0 : ""));
        const QStringList abajo = QString::fromUtf8(col.titulo1 ? col.titulo1 : "").split(u'|');
        for (int r = 1; r < dg_.filasFijas; ++r)
            GrPartic->setTextMatrix(r, c, abajo.value(r - 1, abajo.last()));
    }
    if (dg_.altoTitulo0 > 0) GrPartic->setRowHeight(0, dg_.altoTitulo0);
    if (dg_.altoTitulo1 > 0 && dg_.filasFijas > 1) GrPartic->setRowHeight(1, dg_.altoTitulo1);
    if (dg_.filasFijas > 1) {
        // The titles on a grid of their own over the header rows, equal titles merged.
        GrParticTit = platform::forms::poner<FlexGrid>(padre, "GrParticTit", dg_.grilla);
        GrParticTit->setCols(n);
        GrParticTit->setRows(dg_.filasFijas + 1);
        GrParticTit->setFixedRows(dg_.filasFijas);
        GrParticTit->setFixedCols(1);
        GrParticTit->setMergeCells(flexMergeFree);
        GrParticTit->setWordWrap(dg_.titulosAjustados);
        if (dg_.altoTitulo0 > 0) GrParticTit->setRowHeight(0, dg_.altoTitulo0);
        if (dg_.altoTitulo1 > 0) GrParticTit->setRowHeight(1, dg_.altoTitulo1);
        for (int r = 0; r < dg_.filasFijas; ++r) GrParticTit->setMergeRow(r, true);
        for (int c = 0; c < n; ++c) {
            GrParticTit->setMergeCol(c, true);
            GrParticTit->setColWidth(c, GrPartic->ColWidth(c));
            GrParticTit->setColAlignment(c, flexAlignCenterCenter);
            for (int r = 0; r < dg_.filasFijas; ++r)
                GrParticTit->setTextMatrix(r, c, GrPartic->TextMatrix(r, c));
        }
    }

    if (!dg_.soloMostrar) {
        const Twips& e = dg_.editor;
        GEdit = platform::forms::poner<TextBox>(padre, "GEdit", e);
        // It takes every cell in turn, an amount as long as the store keeps among them: a figure wider
        // than the editor shows whole rather than scrolled.
        GEdit->setCifrasEnteras(true);
        Tick = new BtnZKchicos(padre, {true, 2, QStringLiteral("V")});
        Tick->setObjectName(QStringLiteral("Tick"));
        Tick->Move(e.left + e.width + 60, e.top, 330, e.height);
        X = new BtnZKchicos(padre, {true, 1, QStringLiteral("X")});
        X->setObjectName(QStringLiteral("X"));
        X->Move(e.left + e.width + 420, e.top, 330, e.height);
        if (dg_.calculadora) {
            Calculadora = new BtnZKchicos(padre, {true, 4, QString()});
            Calculadora->setObjectName(QStringLiteral("Calculadora"));
            Calculadora->Move(e.left + e.width + 780, e.top, 330, e.height);
            Calculadora->Click = [this] { usarCalculadora(); };
        }
        Lista = platform::forms::poner<ComboBox>(padre, "Lista", e);
        // The cell's list takes its item on Enter, as the cell's editor does; it never accepts the window.
        Lista->setTakesEnter(true);
        Lista->setVisible(false);
        PrepararGrilla(*GrPartic, estado);
        if (GrParticTit) {
            GrParticTit->setCols(GrPartic->Cols());
            GrParticTit->setColWidth(GrPartic->Cols() - 1, GrPartic->ColWidth(GrPartic->Cols() - 1));
            GrParticTit->setTextMatrix(0, GrPartic->Cols() - 1, QStringLiteral("X"));
        }

        GrPartic->RowColChange = [this] { alMoverSeleccion(); };
        GrPartic->KeyPress = [this](int& k) { teclaGrilla(k); };
        GrPartic->DblClick = [this] { dobleClic(); };
        GrPartic->KeyDown = [this](int& k, int shift) {
            if (k == platform::forms::vbKeyF2 && shift == 0 && abrirCelda(GrPartic->Row(), GrPartic->Col()))
                k = 0;
        };
        GEdit->GotFocus = [this] {
            seleccionarAlSoltar_ = GEdit->lastFocusIn == Qt::MouseFocusReason;
            HabilitarBotonesGrilla(*GrPartic, *Tick, *X);
            // A content that scrolls sideways brings the edit line into view as it takes the focus;
            // the cell it edits (which shows what is typed) is brought back into view after that, so
            // a grid wider than its window shows the cell Tab reached.
            QTimer::singleShot(0, GrPartic, [g = GrPartic] {
                if (g->isVisible()) g->setCol(g->Col());
            });
        };
        GEdit->Change = [this] {
            // What the cell shows while typed is its figure as soon as it reads as one (the totals
            // follow it); any other text leaves it the number it held, read now if code wrote it as
            // text. The accept step takes the text for good.
            const int r = GrPartic->Row(), c = GrPartic->Col();
            monto(r, c);
            const std::optional<double> antes = GrPartic->NumeroMatrix(r, c);
            FormatearEditorGrilla(*GrPartic, *GEdit, estado);
            GrPartic->setNumeroMatrix(r, c, antes);
            if (std::exchange(porSeguir_, false)) seguirCelda(r, c);
        };
        // Only the user's edits: the text the editor takes from a cell is no typing.
        QObject::connect(GEdit, &QLineEdit::textEdited, GEdit, [this] { editorEditado(); });
        GEdit->KeyPress = [this](int& k) { teclaEditor(k); };
        GEdit->installEventFilter(
            new TabEnEditor(GEdit, [this](bool adelante) { return tabEnEditor(adelante); }));
        // On a cell that opens a child the editor takes no focus: Tab goes on along the row from the
        // grid itself.
        GrPartic->installEventFilter(new TabEnEditor(GrPartic, [this](bool adelante) {
            return adelante && abreHija(GrPartic->Col()) && tabEnEditor(true);
        }));
        GEdit->MouseUp = [this](int, int, float, float) { editorPorRaton(); };
        Tick->Click = [this] { aceptarCelda(); };
        X->Click = [this] {
            CancelarEdicionGrilla(*GrPartic, *GEdit, estado.TextoGuardado, *Tick, *X);
            // The totals had followed what was typed: they show the cell as it is again.
            if (std::exchange(tecleado_, false)) seguirCelda(GrPartic->Row(), GrPartic->Col());
        };
        if (dg_.teclaEsClic)
            for (BtnZKchicos* b : {Tick, X})
                b->KeyPress = [b](int& k) {
                    k = 0;
                    platform::forms::raiseEvent(b->Click);
                };
        Lista->Click = [this] { elegirLista(); };
        Lista->KeyPress = [this](int& k) { teclaLista(k); };
        new grilla_detail::EnterEnListaAbierta(*Lista, [this] {
            int k = platform::forms::vbKeyReturn;
            teclaLista(k);
        });
    } else {
        GrPartic->setRows(dg_.filasFijas);
        GrPartic->setHighLight(flexHighlightNever);
    }
    ajustarAnchos();
    if (GrParticTit) layTitleGridOver(*GrParticTit, *GrPartic);

    // One total label under each summed column.
    for (int c = 0; c < n; ++c) {
        if (!dg_.columnas[size_t(c)].total) continue;
        auto* l = platform::forms::poner<Label>(padre, "Total",
                                                {0, dg_.grilla.top + dg_.grilla.height + 30, 1000, 255});
        l->setIndex(int(Total.size()));
        l->setAlignment(vbRightJustify);
        l->setBorderStyle(1);
        l->setCaption(QStringLiteral("0 "));
        UbicarControlEnColumna(*GrPartic, *l, c);
        Total.push_back(l);
        colTotal_.push_back(c);
    }
}

// A RUT column shows the widest RUT whole. A grid laid out to show all its columns keeps showing them
// beside the vertical scroll bar that many rows bring, without a horizontal one: the room comes from
// its widest text column, whose text is cut at the end where it is too long.
void Grilla::ajustarAnchos() {
    const int ncols = GrPartic->Cols();
    const auto totalPx = [this, ncols] {
        int px = 0;
        for (int c = 0; c < ncols; ++c) px += toPixels(GrPartic->ColWidth(c));
        return px;
    };
    const bool todasALaVista = totalPx() <= GrPartic->AnchoInterior(false);
    const int anchoRut = GrPartic->AnchoParaTexto(QStringLiteral("99.999.999-K"));
    for (size_t c = 0; c < dg_.columnas.size(); ++c)
        if (dg_.columnas[c].tipo == TipoColumna::Rut && GrPartic->ColWidth(int(c)) > 0)
            GrPartic->setColWidth(int(c), std::max(GrPartic->ColWidth(int(c)), anchoRut));
    if (const int sobra = totalPx() - GrPartic->AnchoInterior(true); todasALaVista && sobra > 0) {
        int texto = -1;
        for (size_t c = 0; c < dg_.columnas.size(); ++c)
            if (dg_.columnas[c].tipo == TipoColumna::Texto &&
                (texto < 0 || GrPartic->ColWidth(int(c)) > GrPartic->ColWidth(texto)))
                texto = int(c);
        if (texto >= 0 && toPixels(GrPartic->ColWidth(texto)) > 2 * sobra)
            GrPartic->setColWidth(texto, GrPartic->ColWidth(texto) - toTwips(sobra));
    }
    if (GrParticTit)
        for (int c = 0; c < ncols; ++c) GrParticTit->setColWidth(c, GrPartic->ColWidth(c));
}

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
    // What a row adds to the total, as the sums below count it.
    const auto aporte = [&](int r) {
        if (dg_.soloMostrar) return monto(r, col);
        if (dg_.omitirFilasSinTexto) return contada(r) ? monto(r, col) : 0.0;
        return GrPartic->TextMatrix(r, columnaMarca()).isEmpty() ? monto(r, col) : 0.0;
    };
    if (carga_ && carga_->totales && size_t(col) < carga_->totales->sumas.size() &&
        carga_->totales->sumas[size_t(col)] && carga_->forma == GrPartic->CambiosDeForma()) {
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
    }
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

void Grilla::cargar() {
    cargarFilas();
    if (!dg_.soloMostrar) {
        SeleccionarPrimeraCelda(*GrPartic, estado);
        ubicarEditor();
    }
    refrescarTotales();
}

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
    platform::db::Connection& cn = ventana_.conexion();
    const int extra = dg_.soloMostrar ? 0 : 1;
    // What each column is, and the items of each list column, asked of the window once for the load.
    const auto columnasDeCarga = [&] {
        c->montos.resize(c->cols.size());
        c->items.resize(c->cols.size());
        for (size_t k = 0; k < c->cols.size(); ++k) {
            c->montos[k] = esMonto(tipoGuardado(c->cols[k]));
            if (tipoGuardado(c->cols[k]) == TipoColumna::Lista && dg_.columnas[size_t(c->cols[k])].dato)
                c->items[k] = ventana_.itemsLista(*this, c->cols[k]);
        }
    };
    carga_.reset();
    columnasDeCarga();
    // The totals of stored amounts are summed from the rows' values read with their identities, as the
    // grid would sum its cells (rows left out of the totals by their text are summed from the grid).
    const AbsolutoAlCargar& abs = dg_.absolutoAlCargar;
    const auto campoMonto = [&](int col) {
        for (size_t k = 0; k < c->cols.size(); ++k)
            if (c->cols[k] == col && c->montos[k]) return c->campos[qsizetype(k)];
        return QString();
    };
    QStringList sumados;
    std::vector<int> deColumna;
    bool sumables = !Total.empty() && !(dg_.omitirFilasSinTexto && dg_.omitirFilasIncompletas);
    for (int col : abs.columnas.empty() ? std::vector<int>{} : abs.deciden)
        sumables = sumables && !campoMonto(col).isEmpty();
    // A row whose first text cell is empty is left out of the totals (omitirFilasSinTexto): its field.
    QString campoTexto;
    if (dg_.omitirFilasSinTexto)
        for (size_t k = 1; k < dg_.columnas.size(); ++k)
            if (dg_.columnas[k].tipo == TipoColumna::Texto) {
                campoTexto = QString::fromLatin1(dg_.columnas[k].campo ? dg_.columnas[k].campo : "");
                sumables = sumables && !campoTexto.isEmpty() && tipoGuardado(int(k)) == TipoColumna::Texto;
                break;
            }
    // The field (from 1, after the identity) of each deciding amount: one already summed is read once.
    std::vector<int> camposDecide;
    if (sumables) {
        for (int col : colTotal_)
            if (const QString campo = campoMonto(col); !campo.isEmpty()) {
                sumados << campo;
                deColumna.push_back(col);
            }
        const int nSumados = int(sumados.size());
        if (!abs.columnas.empty())
            for (int col : abs.deciden) {
                const QString campo = campoMonto(col);
                const qsizetype ya = sumados.indexOf(campo);
                if (ya < 0 || ya >= nSumados) sumados << campo;
                camposDecide.push_back(int(ya >= 0 && ya < nSumados ? ya : sumados.size() - 1) + 1);
            }
        if (!campoTexto.isEmpty()) sumados << campoTexto;
    }
    // The window's fields after the totals' ones, which keep their places.
    QStringList deVentana, leidos = sumados;
    if (!cargaCompleta)
        for (const QString& campo : ventana_.camposConIdentidades(*this)) {
            if (!deVentana.contains(campo)) deVentana << campo;
            if (!leidos.contains(campo)) leidos << campo;
        }
    // The totals of an earlier load of the same rows, kept while the table's mark stands: the rows'
    // identities (and the window's fields) are then all a load reads.
    const int tabla = platform::db::tableKey(QString::fromLatin1(dg_.filas->tabla));
    const bool guardables = sumables && !cargaCompleta && store::cachesActivas();
    const QString claveTotales = guardables ? claveDeTotales(*dg_.filas, c->clave, sumados, deColumna,
                                                             camposDecide, abs.columnas, !campoTexto.isEmpty())
                                            : QString();
    const quint64 marca = guardables ? guardadosTotales().marca(cn, tabla) : 0;
    std::shared_ptr<const TotalesGuardados> guardados = guardadosTotales().buscar(cn, tabla, marca, claveTotales);
    platform::db::Recordset ids;
    // The identities of the rows read (field 0) into the load; false when there are none to read.
    const auto leerIdentidades = [&c](const platform::db::Recordset& rs) {
        bool bien = rs.isOpen();
        for (platform::db::Recordset r = rs; bien && !r.eof(); r.moveNext()) {
            const std::optional<double> id = r.fieldNumber(0);
            bien = id.has_value();
            if (bien) c->ids.push_back(qint64(*id));
        }
        return bien;
    };
    bool conIds = false;
    if (guardados) {
        std::swap(leidos, deVentana);
        if (leidos.isEmpty()) {
            c->ids = guardados->ids;
            conIds = true;
        } else {
            ids = consultarIdentidades(cn, *dg_.filas, c->clave, leidos);
            // Rows other than those kept (which the mark rules out): read as a first load reads them.
            conIds = leerIdentidades(ids) && c->ids == guardados->ids;
        }
        if (!conIds) {
            guardados.reset();
            c->ids.clear();
            std::swap(leidos, deVentana);
        }
    }
    if (!conIds) {
        ids = cargaCompleta ? platform::db::Recordset() : consultarIdentidades(cn, *dg_.filas, c->clave, leidos);
        conIds = leerIdentidades(ids);
    }
    if (conIds) {
        const int n = int(c->ids.size());
        GrPartic->setRows(dg_.filasFijas + n + extra);
        // A reload shows the stored rows only: no mark, no computed text left from the rows before.
        GrPartic->vaciarFilas(dg_.filasFijas);
        carga_ = c;
        if (n <= kFilasAlCargar) {
            llenarCargadas(*c, dg_.filasFijas, dg_.filasFijas + n);
        } else {
            GrPartic->setFilasPorLlenar(dg_.filasFijas, dg_.filasFijas + n,
                                        [w = std::weak_ptr<CargaDiferida>(c)](int desde, int hasta) {
                                            if (const auto c = w.lock()) c->grilla->llenarCargadas(*c, desde, hasta);
                                        });
            c->aviso = std::make_shared<const std::function<void()>>([g = QPointer<FlexGrid>(GrPartic)] {
                if (g) g->llenarFilas();
            });
            cn.addWriteListener(c->aviso);
            if (guardados) {
                c->totales = guardados->totales;
            } else if (sumables) {
                // Each value as a load writes it into its cell (ponerMonto, the absolute value where a
                // deciding amount is below 0), summed in the rows' order as sumaColumna sums them; a
                // total of a column no load writes sums the empty cells: 0.
                auto totales = std::make_shared<TotalesCargados>();
                const size_t nSumados = deColumna.size();
                std::vector<double> sumas(nSumados, 0.0), absolutas(nSumados, 0.0);
                std::vector<char> absoluta(nSumados), enteros(nSumados, 1);
                std::vector<double*> aportes(nSumados);
                totales->aportes.resize(dg_.columnas.size());
                for (size_t i = 0; i < nSumados; ++i) {
                    absoluta[i] = std::find(abs.columnas.begin(), abs.columnas.end(), deColumna[i]) !=
                                  abs.columnas.end();
                    totales->aportes[size_t(deColumna[i])].assign(size_t(n), 0.0);
                    aportes[i] = totales->aportes[size_t(deColumna[i])].data();
                }
                using Celda = platform::db::Recordset::Cell;
                // Whether a whole amount reads back as itself, asked once for the load's every value.
                const bool enterosLeen = platform::basic::wholeAmountsReadBack();
                int fila = 0;
                for (platform::db::Recordset r = ids; !r.eof(); r.moveNext(), ++fila) {
                    const Celda* campos = r.rowCells();
                    // A stored number as it is; Null as 0; anything else as its value reads.
                    const auto leido = [&](int campo) {
                        const Celda& k = campos[campo];
                        const double x = k.type == Celda::Integer ? double(k.integer)
                                         : k.type == Celda::Real  ? k.real
                                         : k.type == Celda::Null  ? 0.0
                                                                  : r.field(campo).toDouble();
                        if (enterosLeen && std::fabs(x) < 1e15 && x == std::trunc(x)) return x + 0.0;
                        return platform::basic::amountReadBack(x);
                    };
                    if (!campoTexto.isEmpty()) {
                        const QVariant t = r.field(int(sumados.size()));
                        if (t.isNull() || t.toString().trimmed().isEmpty()) continue;
                    }
                    bool negativa = false;
                    for (size_t k = 0; k < camposDecide.size() && !negativa; ++k)
                        negativa = leido(camposDecide[k]) < 0;
                    for (size_t i = 0; i < nSumados; ++i) {
                        double v = leido(int(i) + 1);
                        if (negativa && absoluta[i]) v = std::fabs(v);
                        aportes[i][fila] = v;
                        sumas[i] += v;
                        absolutas[i] += std::fabs(v);
                        enteros[i] = enteros[i] && v == std::trunc(v);
                    }
                }
                totales->sumas.resize(dg_.columnas.size());
                for (size_t i = 0; i < nSumados; ++i)
                    if (enteros[i] && absolutas[i] < 9.0e15) totales->sumas[size_t(deColumna[i])] = sumas[i];
                for (int col : colTotal_)
                    if (!dg_.columnas[size_t(col)].campo) {
                        totales->sumas[size_t(col)] = 0.0;
                        totales->aportes[size_t(col)].assign(size_t(n), 0.0);
                    }
                c->totales = totales;
                if (guardables)
                    guardadosTotales().guardar(cn, tabla, marca, claveTotales,
                                               std::make_shared<const TotalesGuardados>(
                                                   TotalesGuardados{c->ids, c->totales}));
            }
        }
        GrPartic->olvidarFilasCambiadas();
        c->forma = GrPartic->CambiosDeForma();
        if (leidos.size() > (guardados ? 0 : sumados.size()) && n > kFilasAlCargar) {
            c->identidades = ids;
            c->camposIdentidades = leidos;
        }
        return;
    }
    c->ids.clear();
    // Rows read whole (cargaCompleta, or a table whose rows have no identity).
    platform::db::Recordset rs = consultarFilas(cn, *dg_.filas, c->clave, c->campos);
    if (!rs.isOpen()) {
        const QString e = cn.errorDescription();
        if (!e.isEmpty()) ventana_.mensaje(e, platform::vbCritical);
        return;
    }
    GrPartic->setRows(dg_.filasFijas + rs.rows() + extra);
    GrPartic->vaciarFilas(dg_.filasFijas);
    for (int i = 0; !rs.eof(); rs.moveNext(), ++i) escribirLeida(*c, dg_.filasFijas + i, i, rs, 0);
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

bool Grilla::editablePorTipo(int col) const {
    switch (dg_.columnas[size_t(col)].tipo) {
        case TipoColumna::MontoSoloLectura:
        case TipoColumna::Calculada:
        case TipoColumna::NumItemOculto:
        case TipoColumna::NumeroFila:
        case TipoColumna::NumItemVisible:
        case TipoColumna::AbreHija:
            return false;
        default:
            return true;
    }
}

bool Grilla::celdaEditable(int fila, int col) const {
    return ventana_.enMarcha() ? ventana_.celdaEditable(*this, fila, col) : editablePorTipo(col);
}

QVariantList Grilla::valoresClave() const { return ventana_.valoresClaveGrilla(*this); }

void Grilla::alMoverSeleccion() {
    if (volviendo_) return;
    const int f = estado.Fila, c = estado.Columna;
    const QString antes = estado.TextoGuardado;
    const bool aceptada = aceptarCelda();
    if (quedarseEnCelda_) {
        // A RUT refused (or accepted after its message) keeps the editor on its cell: what is typed
        // next is its correction, never an amount in the next column.
        volverACelda(f, c);
        return;
    }
    if (!aceptada && f >= GrPartic->FixedRows() && f < GrPartic->Rows() && c >= 1 &&
        c < int(dg_.columnas.size()) && dg_.columnas[size_t(c)].tipo != TipoColumna::Monto) {
        // The editor leaves a refused text: the cell gets back what it had, so no text that is not
        // a number is left to be stored as 0.
        GrPartic->setTextMatrix(f, c, antes);
    }
    ubicarEditor();
}

void Grilla::ubicarEditor() {
    UbicarEditorGrilla(*GrPartic, *GEdit, estado, *Tick, *X);
    ajustarEditor();
    tecleado_ = false;
}

void Grilla::volverACelda(int fila, int col) {
    volviendo_ = true;
    IrACeldaGrilla(*GrPartic, fila, col);
    volviendo_ = false;
    const QString texto = GrPartic->TextMatrix(fila, col);
    estado.Fila = fila;
    estado.Columna = col;
    ajustarEditor();
    editorSinCambio(texto);
    estado.TextoGuardado = texto;
    // The cell is still to be corrected: a button accepts it again before it acts.
    tecleado_ = true;
    if (GEdit->isVisible() && GEdit->isEnabled()) GEdit->SetFocus();
    GEdit->setSelStart(0);
    GEdit->setSelLength(int(texto.size()));
}

void Grilla::editorSinCambio(const QString& texto) {
    const auto change = std::move(GEdit->Change);
    GEdit->setText(texto);
    GEdit->Change = change;
}

bool Grilla::enterAColumnaDeclarada() {
    const int destinoCol = dg_.enterAColumna;
    if (destinoCol <= 0) return false;
    const int fila = GrPartic->Row(), col = GrPartic->Col();
    if (fila < GrPartic->FixedRows() || col < 1 || col == columnaMarca()) return false;
    const int destino = col < destinoCol ? fila : fila + 1;
    if (destino >= GrPartic->Rows()) return false;
    // The move accepts the cell left, as Enter's own move does.
    IrACeldaGrilla(*GrPartic, destino, destinoCol);
    if (GrPartic->isVisible()) GrPartic->SetFocus();
    return true;
}

void Grilla::teclaEditor(int& k) {
    if (k == platform::forms::vbKeyReturn && enterAColumnaDeclarada()) {
        k = 0;
        return;
    }
    bool handled = false;
    const int col = GrPartic->Col();
    if (k >= 32 && col >= 1 && col < int(dg_.columnas.size()) &&
        (dg_.columnas[size_t(col)].tipo == TipoColumna::Monto ||
         dg_.columnas[size_t(col)].tipo == TipoColumna::Digitos)) {
        // An amount takes digits only, at most fifteen: a key that is not one is refused here, before
        // the editor's check would take the whole text back for a retype.
        if (!teclaMontoAdmitida(*GEdit, k)) {
            k = 0;
            platform::Beep();
            return;
        }
    }
    AvanzarCeldaGrilla(*GrPartic, k, handled);
}

// Tab in the editor fills a row as the user reads it: the cell is accepted and the next cell of the
// row that takes typing (or whose key opens a child window) becomes current, the grid keeping the
// focus so that what is typed next starts that cell (Shift+Tab the previous one). Past the row's last
// such cell the cell is accepted and the focus leaves the grid; a refused cell keeps the focus in the
// editor for its correction. True: the key was taken here.
bool Grilla::tabEnEditor(bool adelante) {
    const int fila = GrPartic->Row(), col = GrPartic->Col();
    const int columnas = int(dg_.columnas.size());
    if (fila < GrPartic->FixedRows() || col < 1 || col >= columnas) return false;
    const int paso = adelante ? 1 : -1;
    for (int c = col + paso; c >= 1 && c < columnas; c += paso) {
        if (GrPartic->ColWidth(c) == 0 || !(celdaEditable(fila, c) || abreHija(c))) continue;
        // Cells side by side that open one child window are one stop: the first of them.
        if (!celdaEditable(fila, c) && abreHija(c - paso) &&
            qstrcmp(dg_.columnas[size_t(c)].hija, dg_.columnas[size_t(c - paso)].hija) == 0)
            continue;
        // The move runs the cell's accept; a RUT to be corrected brings the editor back to it.
        IrACeldaGrilla(*GrPartic, fila, c);
        if (GrPartic->Col() == c) GrPartic->SetFocus();
        return true;
    }
    if (!confirmarPendiente() || quedarseEnCelda_) return true;
    // The accept gave the grid the focus: it goes on where Tab from the editor leads.
    QWidget* w = GEdit;
    do w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
    while (w != GEdit && !(w->window() == GEdit->window() && platform::forms::reachableByTab(w)));
    if (w != GEdit) w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool Grilla::abreHija(int col) const {
    return col >= 1 && col < int(dg_.columnas.size()) &&
           dg_.columnas[size_t(col)].tipo == TipoColumna::AbreHija && dg_.columnas[size_t(col)].hija;
}

bool Grilla::filaNuevaAdmitida() {
    if (numeroNuevaFila() <= 999) return true;
    platform::Beep();
    ventana_.mensaje(QStringLiteral("No se pueden agregar más filas a esta hoja."));
    return false;
}

bool Grilla::abrirFilaEntrada() {
    if (!filaNuevaAdmitida()) return false;
    const int f = filaEntrada();
    AgregarFilaIngresoGrilla(*GrPartic);
    agregada(f);
    return true;
}

// Typed into the editor (reached by a click or Tab rather than by typing on the grid): the same as
// typing on the grid, the row's mark cleared and the entry row made a data row, so the save keeps
// what the grid shows.
void Grilla::editorEditado() {
    const int f = GrPartic->Row(), c = GrPartic->Col();
    if (c < 1 || c >= int(dg_.columnas.size()) || c == columnaMarca()) {
        tecleado_ = true;
        return;
    }
    if (f == filaEntrada()) {
        if (!abrirFilaEntrada()) {
            // No more rows: the text goes, the entry row stays empty.
            editorSinCambio(QString());
            GrPartic->setTextMatrix(f, c, QString());
            return;
        }
    } else if (!GrPartic->TextMatrix(f, columnaMarca()).isEmpty()) {
        QuitarMarcaAlTeclearGrilla(*GrPartic, dg_.marcaTexto);
    }
    tecleado_ = true;
    porSeguir_ = true;
}

void Grilla::seguirCelda(int fila, int col) {
    if (siguiendo_ || col < 1 || col >= int(dg_.columnas.size()) || fila < dg_.filasFijas ||
        fila >= GrPartic->Rows())
        return;
    const TipoColumna t = dg_.columnas[size_t(col)].tipo;
    if (!esMonto(t) || t == TipoColumna::Calculada || t == TipoColumna::MontoSoloLectura) return;
    const auto v = t == TipoColumna::Digitos ? std::optional<double>(platform::basic::Val(GrPartic->TextMatrix(fila, col)))
                                             : leerMonto(GrPartic->TextMatrix(fila, col));
    // Text that is no amount yet: the cell keeps its last number.
    if (!v) return;
    GrPartic->setNumeroMatrix(fila, col, platform::basic::amountReadBack(*v));
    if (!ventana_.enMarcha()) return;
    const SeguimientoTecleo seguimiento;
    siguiendo_ = true;
    refrescarTotales();
    ventana_.seguirCelda(*this, fila, col);
    siguiendo_ = false;
}

void Grilla::editorPorRaton() {
    // Entered by a click, the editor selects its text as a Tab into it does.
    if (!seleccionarAlSoltar_) return;
    seleccionarAlSoltar_ = false;
    GEdit->setSelStart(0);
    GEdit->setSelLength(int(GEdit->Text().size()));
}

void Grilla::irACelda(int fila, int col) {
    if (dg_.soloMostrar) return;
    IrACeldaGrilla(*GrPartic, fila, col);
    estado.Fila = GrPartic->Row();
    estado.Columna = GrPartic->Col();
    ubicarEditor();
}

void Grilla::ajustarEditor() {
    const int col = GrPartic->Col();
    if (col < 0 || col >= int(dg_.columnas.size())) {
        // The mark column: a key there toggles the mark through the editor's routines.
        GEdit->setEnabled(true);
        GEdit->setVisible(true);
        GEdit->AdmiteInsercion = nullptr;
        Lista->setVisible(false);
        return;
    }
    const Columna& c = dg_.columnas[size_t(col)];
    const bool lista = c.tipo == TipoColumna::Lista;
    GEdit->setVisible(!lista);
    Lista->setVisible(lista);
    GEdit->setEnabled(celdaEditable(GrPartic->Row(), col));
    // An amount cell takes a paste whole or refuses it; other cells cut it to their width.
    if (c.tipo == TipoColumna::Monto || c.tipo == TipoColumna::Digitos)
        AdmitirMontoEntero(*GEdit, true);
    else
        GEdit->AdmiteInsercion = nullptr;
    if ((c.tipo == TipoColumna::Texto) && c.largo > 0) GEdit->setMaxLength(c.largo);
    if (lista) llenarLista(*Lista, ventana_.itemsLista(*this, col));
}

bool Grilla::aceptarCelda() {
    quedarseEnCelda_ = false;
    if (dg_.soloMostrar) return true;
    const int f = estado.Fila, c = estado.Columna;
    if (f < GrPartic->FixedRows() || f >= GrPartic->Rows() || c < 1 || c >= int(dg_.columnas.size())) {
        AceptarEditorGrilla(*GrPartic, *GEdit, estado, *Tick, *X);
        return true;
    }
    // Nothing was typed into the cell (the editor was only passed through): the cell keeps what it
    // shows, and the column's rules (an amount zeroing another) do not run on it.
    if (!Tick->isEnabled() || !tecleado_) return true;
    const Columna& col = dg_.columnas[size_t(c)];
    const QString texto = GEdit->Text().trimmed();
    auto rechazar = [this] {
        platform::Beep();
        GEdit->setSelStart(0);
        GEdit->setSelLength(int(GEdit->Text().size()));
        if (GEdit->isVisible() && GEdit->isEnabled()) GEdit->SetFocus();
        return false;
    };
    QString celda = texto;
    bool rutSigue = false;
    switch (col.tipo) {
        case TipoColumna::Rut:
            if (!texto.isEmpty()) {
                QString formateado;
                if (!ValidarRut(texto, formateado)) {
                    platform::Beep();
                    ventana_.mensaje(QString::fromUtf8(dg_.mensajeRut), dg_.iconoRut);
                    QString vuelta;
                    if (dg_.rutRechazado == RutRechazado::Restaurar) vuelta = estado.TextoGuardado;
                    if (dg_.rutRechazado == RutRechazado::Conservar) vuelta = texto;
                    GrPartic->setTextMatrix(f, c, vuelta);
                    editorSinCambio(vuelta);
                    quedarseEnCelda_ = true;
                    if (!dg_.rutAceptaTrasRechazo) return false;
                    rutSigue = true;
                    celda = vuelta;
                    break;
                }
                celda = formateado;
            }
            break;
        case TipoColumna::Monto:
            if (!enteroPlano(texto)) return rechazar();
            break;
        case TipoColumna::Digitos:
            if (!std::all_of(texto.begin(), texto.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }) ||
                texto.size() > kDigitosMonto) {
                // Only digits mean something here: a sign or a parenthesis never makes a year or a
                // count negative. The cell shows what it held, ready for a retype.
                GrPartic->setTextMatrix(f, c, estado.TextoGuardado);
                editorSinCambio(estado.TextoGuardado);
                return rechazar();
            }
            break;
        case TipoColumna::MontoSinChequeo:
            if (!leerMonto(texto)) {
                // Unchecked while typed, yet text that is not an amount never replaces the amount
                // the cell held: it shows that amount again, ready for a retype.
                GrPartic->setTextMatrix(f, c, estado.TextoGuardado);
                editorSinCambio(estado.TextoGuardado);
                return rechazar();
            }
            break;
        case TipoColumna::MontoAlAceptar: {
            const auto v = leerMonto(texto);
            if (!v && dg_.montoRechazado == MontoRechazado::VaciarConAviso) {
                platform::Beep();
                ventana_.mensaje(QString::fromUtf8(dg_.mensajeMontoInvalido), platform::vbExclamation);
                celda.clear();
                break;
            }
            if (!v) return rechazar();
            celda = texto.isEmpty() ? QString() : platform::basic::Format(*v, kAmount);
            break;
        }
        case TipoColumna::Porcentaje: {
            const auto v = leerPorcentaje(texto);
            if (!v) return rechazar();
            celda = platform::basic::Format(*v, u"0.00");
            break;
        }
        case TipoColumna::Fecha:
            if (!texto.isEmpty() && !leerFecha(texto).isValid()) return rechazar();
            break;
        default:
            break;
    }
    if (col.unico && !rutSigue && !celda.trimmed().isEmpty()) {
        for (int r = dg_.filasFijas; r < filaEntrada(); ++r) {
            if (r == f || GrPartic->TextMatrix(r, c).trimmed() != celda.trimmed()) continue;
            platform::Beep();
            // The other row named by its first text cell.
            QString nombre;
            for (size_t k = 1; k < dg_.columnas.size(); ++k)
                if (dg_.columnas[k].tipo == TipoColumna::Texto) {
                    nombre = GrPartic->TextMatrix(r, int(k)).trimmed();
                    break;
                }
            ventana_.mensaje(QString::fromUtf8(dg_.mensajeDuplicado).replace(QLatin1String("%1"), nombre),
                             platform::vbCritical);
            const QString vuelta = dg_.duplicadoVacia ? QString() : estado.TextoGuardado;
            GrPartic->setTextMatrix(f, c, vuelta);
            editorSinCambio(vuelta);
            quedarseEnCelda_ = col.tipo == TipoColumna::Rut;
            return false;
        }
    }
    if (col.tipo != TipoColumna::Monto) {
        GrPartic->setTextMatrix(f, c, celda);
        if (celda != texto) {
            // The box shows what the cell keeps; the cell is already written.
            const auto change = std::move(GEdit->Change);
            GEdit->setText(celda);
            GEdit->Change = change;
        }
    }
    AceptarEditorGrilla(*GrPartic, *GEdit, estado, *Tick, *X);
    if (Tick->isEnabled()) return false;  // the grid routines refused the number
    // The accepted text is the cell's figure from now on (an amount mirrored while typed included).
    leerCelda(f, c);
    tecleado_ = false;
    estado.Modificado = true;
    paso(f);
    refrescarTotales();
    calcular();
    if (dg_.guardarAlAceptarMonto &&
        (col.tipo == TipoColumna::Monto || col.tipo == TipoColumna::MontoAlAceptar ||
         col.tipo == TipoColumna::MontoSinChequeo)) {
        // The amount is stored at once; the grid then shows the stored rows (marked rows gone, the
        // others unmarked in their stored order). A refused save keeps the grid as it is.
        if (ventana_.guardar()) {
            cargarFilas();
            refrescarTotales();
        }
    }
    return true;
}

void Grilla::calcular() { ventana_.calcular(); }

void Grilla::agregada(int fila) {
    if (dg_.columnas[0].tipo == TipoColumna::NumItemVisible && dg_.filas) {
        // The added row shows at once the number its save gives it.
        int guardadas = 0;
        for (int r = dg_.filasFijas; r < fila; ++r)
            if (!filaMarcada(r)) ++guardadas;
        const int n =
            dg_.filas->numeroPara(fila, fila - dg_.filasFijas + 1, guardadas, mayorCargado(), false);
        if (n >= 0) GrPartic->setTextMatrix(fila, 0, ConjuntoFilas::textoNumItem(n));
    }
    if (ventana_.enMarcha()) ventana_.filaAgregada(*this, fila);
}

bool Grilla::contada(int fila) const { return !filaMarcada(fila) && !filaIncompleta(fila); }

void Grilla::paso(int fila) {
    if (ventana_.enMarcha()) ventana_.pasoFila(*this, fila);
}

bool Grilla::marcaPermitida(int fila) { return !ventana_.enMarcha() || ventana_.antesDeMarcar(*this, fila); }

void Grilla::nombrarTotales(const QString& arreglo) {
    for (size_t k = 0; k < Total.size(); ++k) {
        Total[k]->setObjectName(arreglo);
        Total[k]->setIndex(int(k));
    }
}

void Grilla::nombrarTotales(std::initializer_list<const char*> nombres) {
    size_t k = 0;
    for (const char* nombre : nombres) {
        if (k >= Total.size()) break;
        Total[k]->setObjectName(QString::fromLatin1(nombre));
        Total[k]->setIndex(-1);
        ++k;
    }
}

void Grilla::refrescarTotales() {
    for (size_t i = 0; i < Total.size(); ++i) mostrarMonto(*Total[i], sumaColumna(colTotal_[i]));
    if (!Total.empty() && !dg_.soloMostrar && !dg_.omitirFilasSinTexto) {
        // The totals of an editable grid leave the selection on the current cell alone, as summing a
        // column through the grid routines does.
        GrPartic->setRowSel(GrPartic->Row());
        GrPartic->setColSel(GrPartic->Col());
    }
    if (ventana_.enMarcha()) ventana_.trasTotales(*this);
}

bool Grilla::confirmarPendiente() {
    const bool ok = aceptarCelda();
    if (ok) refrescarTotales();
    return ok;
}

int Grilla::mayorCargado() const {
    int mayor = 0;
    for (int r = dg_.filasFijas; r < GrPartic->Rows(); ++r)
        mayor = std::max(mayor, GrPartic->TextMatrix(r, 0).toInt());
    return mayor;
}

int Grilla::numeroNuevaFila() const {
    if (!dg_.filas) return 0;
    const int r = filaEntrada();
    int guardadas = 0;
    for (int i = dg_.filasFijas; i < r; ++i)
        if (!filaMarcada(i)) ++guardadas;
    return dg_.filas->numeroPara(r, r - dg_.filasFijas + 1, guardadas, mayorCargado(), false);
}

void Grilla::teclaGrilla(int& k) {
    if (k == platform::forms::vbKeyReturn && enterAColumnaDeclarada()) {
        k = 0;
        return;
    }
    const int fila = GrPartic->Row(), col = GrPartic->Col();
    const bool imprimible = k >= 32;
    if (col == columnaMarca()) {
        if (imprimible && fila < filaEntrada() && !marcaPermitida(fila)) {
            k = 0;
            return;
        }
    } else if (imprimible && col < int(dg_.columnas.size())) {
        const TipoColumna t = dg_.columnas[size_t(col)].tipo;
        if (fila == filaEntrada() && !filaNuevaAdmitida()) {
            k = 0;
            return;
        }
        // A cell that opens a window or a list takes no typed key: opening on the first digit would lose
        // it and every one after it. One beep for a run of keys on the cell; F2 or a double click opens.
        if (t == TipoColumna::AbreHija || t == TipoColumna::Lista) {
            k = 0;
            if (celdaRehusada_ != std::pair{fila, col}) {
                // The beep comes with what opens the cell, said at the cell, as a box that opens a
                // window says it.
                platform::Beep();
                platform::forms::decirEnCaja(*GrPartic->viewport(),
                                             t == TipoColumna::Lista
                                                 ? QStringLiteral("F2 o doble clic: abre su lista")
                                                 : QStringLiteral("F2 o doble clic: abre su ventana"),
                                             GrPartic->cellRect(fila, col));
            }
            celdaRehusada_ = {fila, col};
            return;
        }
        if (!celdaEditable(fila, col)) {
            k = 0;
            platform::Beep();
            return;
        }
        // The first key typed on a digits-only cell starts its text: it must be a digit too.
        if (t == TipoColumna::Digitos && (k < '0' || k > '9')) {
            k = 0;
            platform::Beep();
            return;
        }
    }
    const int antes = GrPartic->Rows();
    bool handled = false;
    // A character on a data cell starts its typing in the editor.
    if (imprimible && col != columnaMarca() && GEdit->Enabled()) tecleado_ = true;
    if (dg_.marcaTexto)
        TeclaGrillaMarcaTexto(*GrPartic, k, *GEdit, estado, handled);
    else
        TeclaGrilla(*GrPartic, k, *GEdit, estado, handled);
    if (GrPartic->Rows() > antes) agregada(GrPartic->Rows() - 2);
    if (col == columnaMarca()) {
        refrescarTotales();
        calcular();
    } else if (imprimible && tecleado_) {
        // The first character starts the cell's text from the grid: followed as every key after it.
        seguirCelda(GrPartic->Row(), col);
    }
}

void Grilla::marcar(int fila) {
    if (fila >= filaEntrada() || !marcaPermitida(fila)) return;
    AlternarMarcaXGrilla(*GrPartic, estado);
    refrescarTotales();
    calcular();
}

void Grilla::dobleClic() {
    const int fila = GrPartic->Row(), col = GrPartic->Col();
    if (col == columnaMarca()) {
        marcar(fila);
        return;
    }
    abrirCelda(fila, col);
}

bool Grilla::abrirCelda(int fila, int col) {
    if (col >= int(dg_.columnas.size())) return false;
    celdaRehusada_ = {-1, -1};
    const TipoColumna t = dg_.columnas[size_t(col)].tipo;
    if (t == TipoColumna::AbreHija) {
        abrirHijaCelda(fila, col);
        return true;
    }
    if (t == TipoColumna::Lista && (fila != filaEntrada() || filaNuevaAdmitida())) {
        Lista->setVisible(true);
        Lista->SetFocus();
        Lista->showPopup();
        return true;
    }
    return false;
}

void Grilla::abrirHijaCelda(int fila, int col) {
    const Columna& c = dg_.columnas[size_t(col)];
    if (!c.hija || !ventana_.enMarcha() || !ventana_.antesDeAbrirHija(*this, fila, col)) return;
    bool aceptada = false;
    if (const auto propia = ventana_.abrirHijaCeldaPropia(*this, fila, col)) {
        aceptada = *propia;
    } else {
        const auto valores = ventana_.abrirHijaDeCelda(QString::fromLatin1(c.hija),
                                                       ventana_.propiedadesHija(*this, fila, col));
        aceptada = valores.has_value();
        if (aceptada)
            for (size_t i = 0; i < dg_.columnas.size(); ++i) {
                const char* campo = dg_.columnas[i].campo;
                if (!campo) continue;
                const auto it = valores->find(QString::fromLatin1(campo));
                if (it != valores->end()) GrPartic->setTextMatrix(fila, int(i), it->second);
            }
    }
    if (aceptada) {
        estado.Modificado = true;
        paso(fila);
        refrescarTotales();
        calcular();
    }
    ventana_.trasHija(*this, fila, col, aceptada);
}

void Grilla::elegirLista() {
    const int i = Lista->ListIndex();
    if (i < 0) return;
    const int f = GrPartic->Row(), c = GrPartic->Col();
    if (c < 1 || c >= int(dg_.columnas.size()) || dg_.columnas[size_t(c)].tipo != TipoColumna::Lista) return;
    // A pick on the entry row makes it a data row.
    if (f == filaEntrada() && !abrirFilaEntrada()) return;
    GrPartic->setTextMatrix(f, c, Lista->List(i));
    estado.Modificado = true;
    paso(f);
    refrescarTotales();
    calcular();
}

void Grilla::teclaLista(int& k) {
    if (k != platform::forms::vbKeyReturn) return;
    const int f = GrPartic->Row(), c = GrPartic->Col();
    // The item shown and not yet the cell's (chosen while the list was open) is taken first.
    if (Lista->ListIndex() >= 0 && GrPartic->TextMatrix(f, c) != Lista->Text()) elegirLista();
    if (enterAColumnaDeclarada()) {
        k = 0;
        return;
    }
    bool handled = false;
    AvanzarCeldaGrilla(*GrPartic, k, handled);
}

void Grilla::usarCalculadora() {
    {
        Calcul calc(grilla_detail::formaDe(GrPartic));
        calc.Show(vbModal);
    }
    // The calculator wrote into the cell it targets: the editor takes it and the accept step runs.
    if (!gCampoCalculadora || gCampoCalculadora.get() != GrPartic) return;
    const int f = GrPartic->Row(), c = GrPartic->Col();
    estado.Fila = f;
    estado.Columna = c;
    // The editor takes the result as a plain number; a right-aligned column mirrors it formatted.
    GEdit->setText(QString::number(qint64(monto(f, c))));
    if (dg_.calculadoraVaciaMarca && columnaMarca() >= 0)
        EscribirCeldaGrilla(*GrPartic, QString(), f, columnaMarca(), false);
    Tick->setEnabled(true);
    tecleado_ = true;
    platform::forms::raiseEvent(Tick->Click);
}

namespace grilla_detail {
std::vector<std::pair<QString, const DeclaracionGrilla*>>& registro() {
    static std::vector<std::pair<QString, const DeclaracionGrilla*>> r;
    return r;
}
}  // namespace grilla_detail

void registrarGrilla(const char* nombre, const DeclaracionGrilla& grilla) {
    const QString n = QString::fromLatin1(nombre);
    for (auto& [registrada, g] : registro())
        if (registrada == n) {
            g = &grilla;  // registered again: replaced, never listed twice
            return;
        }
    registro().emplace_back(n, &grilla);
}

std::vector<std::pair<QString, const DeclaracionGrilla*>> grillasRegistradas() { return registro(); }

QStringList faltasEnEsquema(platform::db::Connection& cn, const DeclaracionGrilla& grilla) {
    QStringList faltas;
    const ConjuntoFilas* cf = grilla.filas;
    if (!cf) return faltas;
    const QString tabla = QString::fromLatin1(cf->tabla);
    if (!cn.hasTable(tabla)) return {tabla};
    QStringList columnas;
    for (const char* k : cf->claves) columnas << QString::fromLatin1(k);
    for (const char* n : {cf->numItem, cf->id, cf->excluirNumItem ? cf->numItem : nullptr})
        if (n) columnas << QString::fromLatin1(n);
    for (const auto& c : cf->constantes) columnas << QString::fromLatin1(c.first);
    for (const Columna& c : grilla.columnas)
        if (c.campo) columnas << QString::fromLatin1(c.campo);
    columnas.removeDuplicates();
    for (const QString& c : columnas)
        if (!cn.hasColumn(tabla, c)) faltas << tabla + u'.' + c;
    return faltas;
}

bool Grilla::validarFilas() {
    if (dg_.soloMostrar) return true;
    if (!filasCargadasLeidas()) return false;
    int n = 0;
    for (int r = dg_.filasFijas; r < filaEntrada(); ++r) {
        ++n;
        if (filaMarcada(r) || filaIncompleta(r)) continue;
        for (size_t c = 1; c < dg_.columnas.size(); ++c) {
            const Columna& col = dg_.columnas[c];
            const QString t = GrPartic->TextMatrix(r, int(c)).trimmed();
            if (col.tipo == TipoColumna::Rut) {
                if (t.isEmpty() && dg_.rutVacioPermitido) continue;
                QString formateado;
                if (!ValidarRut(t, formateado)) {
                    platform::Beep();
                    ventana_.mensaje(ventana_.mensajeRutInvalido(*this, n), platform::vbExclamation);
                    return false;
                }
                GrPartic->setTextMatrix(r, int(c), formateado);
            } else if (col.tipo == TipoColumna::Texto && col.largo > 0 && t.size() > col.largo) {
                ventana_.mensaje(
                    QStringLiteral("El texto de la fila %1 supera los %2 caracteres.").arg(n).arg(col.largo),
                    platform::vbExclamation);
                return false;
            }
        }
    }
    return true;
}

bool Grilla::guardarFilas() {
    if (dg_.filas && !dg_.soloMostrar) {
        QStringList campos;
        std::vector<int> cols;
        for (size_t c = 0; c < dg_.columnas.size(); ++c)
            if (dg_.columnas[c].campo) {
                campos << QString::fromLatin1(dg_.columnas[c].campo);
                cols.push_back(int(c));
            }
        // Rows that could not be read are never saved as empty ones.
        if (!filasCargadasLeidas()) return false;
        std::vector<FilaGuardada> filas;
        std::vector<std::pair<QString, QString>> movidas;  // item loaded -> item saved
        const int mayor = mayorCargado();
        int nuevos = 0;
        for (int r = dg_.filasFijas; r < filaEntrada(); ++r) {
            if (filaMarcada(r) || filaIncompleta(r)) continue;
            FilaGuardada f;
            const QString cargado = GrPartic->TextMatrix(r, 0).trimmed();
            const TipoColumna t0 = dg_.columnas[0].tipo;
            const bool fueCargada =
                (t0 == TipoColumna::NumItemOculto || t0 == TipoColumna::NumItemVisible) && !cargado.isEmpty();
            int numero = dg_.filas->numeroPara(r, r - dg_.filasFijas + 1, int(filas.size()), mayor + nuevos,
                                               fueCargada);
            if (dg_.filas->numeracion == Numeracion::DesdeMayorCargado && !fueCargada) ++nuevos;
            f.numItem = numero < 0 ? cargado : ConjuntoFilas::textoNumItem(numero);
            for (int c : cols)
                f.valores << (esMonto(tipoGuardado(c)) ? QVariant(monto(r, c))
                                                       : valorGuardado(c, GrPartic->TextMatrix(r, c)));
            if (fueCargada) movidas.emplace_back(cargado, f.numItem);
            filas.push_back(std::move(f));
        }
        if (!reemplazarFilas(ventana_.conexion(), *dg_.filas, valoresClave(), campos, filas)) return false;
        for (const FilasHijas& h : dg_.hijas)
            if (!seguirItemsPadre(ventana_.conexion(), h, valoresClave(), movidas)) return false;
    }
    return true;
}

}  // namespace worksheets
