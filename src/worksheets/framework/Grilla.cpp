#include "worksheets/framework/GrillaInterno.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Control.h"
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

// A title's leading blanks place it as its caption was written; where they alone push the title past
// the width of its cell (its run of equal titles in the row), it is shown without them: its words
// wrapped in a header row of one line would show half of it.
void sinBlancosQueNoCaben(platform::forms::FlexGrid& t) {
    const QFontMetricsF medida(t.viewport()->font());
    std::map<QString, QString> sinBlancos;
    for (int r = 0; r < t.FixedRows(); ++r)
        for (int c = t.FixedCols(), fin = c; c < t.Cols(); c = fin) {
            const QString titulo = t.TextMatrix(r, c);
            int ancho = 0;
            for (fin = c; fin < t.Cols() && (fin == c || (!titulo.isEmpty() && t.TextMatrix(r, fin) == titulo));
                 ++fin)
                ancho += platform::forms::toPixels(t.ColWidth(fin));
            if (!titulo.startsWith(u' ')) continue;
            ancho -= platform::forms::toPixels(t.ColWidth(c)) - t.anchoTextoCelda(c);
            qsizetype blancos = 0;
            while (blancos < titulo.size() && titulo[blancos] == u' ') ++blancos;
            const QString sin = titulo.mid(blancos);
            if (medida.horizontalAdvance(titulo) > ancho && medida.horizontalAdvance(sin) <= ancho)
                sinBlancos[titulo] = sin;
        }
    if (sinBlancos.empty()) return;
    for (int r = 0; r < t.FixedRows(); ++r)
        for (int c = 0; c < t.Cols(); ++c)
            if (const auto it = sinBlancos.find(t.TextMatrix(r, c)); it != sinBlancos.end())
                t.setTextMatrix(r, c, it->second);
}

}  // namespace grilla_detail

using namespace platform::forms;
using namespace grilla_detail;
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
    // The label keeps what its text shows: whole pesos, as the amount's text reads back. A whole sum
    // past fifteen digits is shown exactly and kept as it is: its text would read back rounded.
    const bool enteroLargo =
        std::fabs(monto) >= 1e15 && std::fabs(monto) < kEnteroExacto && monto == std::trunc(monto);
    etiqueta.setCaption(texto, enteroLargo ? monto : platform::basic::amountReadBack(monto));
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

bool Grilla::filaVacia(int fila) const {
    // Only where a row needs its RUT: there an empty row can never be stored, while a grid that takes
    // rows without one stores a blank row as it was left.
    if (dg_.rutVacioPermitido ||
        std::none_of(dg_.columnas.begin(), dg_.columnas.end(),
                     [](const Columna& c) { return c.tipo == TipoColumna::Rut; }))
        return false;
    for (size_t c = 1; c < dg_.columnas.size(); ++c) {
        const QString texto = GrPartic->TextMatrix(fila, int(c)).trimmed();
        if (texto.isEmpty()) continue;
        // A cell that opens a child stands for the child's rows: whatever it shows is content.
        const TipoColumna t = dg_.columnas[c].tipo;
        if (t == TipoColumna::Porcentaje && leerPorcentaje(texto).value_or(1) == 0) continue;
        if (t == TipoColumna::AbreHija || !grilla_detail::esMonto(t) || monto(fila, int(c)) != 0) return false;
    }
    return true;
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
    if (GrParticTit) {
        sinBlancosQueNoCaben(*GrParticTit);
        layTitleGridOver(*GrParticTit, *GrPartic);
    }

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

void Grilla::celdaActualVisible() {
    // A grid that takes rows starts on its first editable cell, with its editor over it.
    if (!dg_.soloMostrar || GrPartic->ColWidth(GrPartic->Col()) > 0) return;
    for (int c = 0; c < GrPartic->Cols(); ++c)
        if (GrPartic->ColWidth(c) > 0) {
            GrPartic->setCol(c);
            return;
        }
}

}  // namespace worksheets
