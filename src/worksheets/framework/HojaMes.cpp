/*
 * Builds the month rows of a worksheet from its declaration and moves their figures between the
 * screen and one stored row. construir makes the controls once, at construction, and notes in
 * hechos_ those to be found again by name and index; month boxes and carriers are looked up
 * through the base class. A load clears the months, sets the layout and then fills them, and a
 * save reads the same columns back. enCodigo_ marks the frame's own changes to the controls, and
 * eliminado_ carries the answer to the delete question from the button to the save.
 * registrarModoMes sets up the switch alone for other windows.
 */
#include "worksheets/framework/HojaMes.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "common/Version.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Seguimiento.h"

namespace worksheets {

using namespace platform::forms;

QString tituloMesTrece() { return QStringLiteral(" Ene %1 (Obl)").arg(shell::versionMayor()); }

HojaMes::HojaMes(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, const DeclaracionMes& mes,
                 QWidget* owner)
    : HojaCajas(hoja, cajas, owner), dm_(mes) {
    // Runs after the HojaCajas constructor because it looks up boxes, carriers and declared
    // buttons of the base.
    construir();
}

HojaMes::~HojaMes() = default;

namespace hoja_mes_detail {
// Moves a place down by dy twips: with a paso of 300, March (m = 2) lies 600 under January's top.
Twips bajar(Twips t, int dy) {
    t.top += dy;
    return t;
}
}  // namespace hoja_mes_detail

// The controls in the order the monthly windows were designed: the header's text boxes, the captions
// over the rows, each month's caption and controls, the totals row; then the switch learns its rows.
void HojaMes::construir() {
    using hoja_mes_detail::bajar;
    for (const CampoMes& c : dm_.campos) {
        auto* t = poner<TextBox>(c.nombre, c.lugar, contenedor());
        if (c.largo > 0) t->setMaxLength(c.largo);
        if (c.tabIndex != kTabTrasLoHecho) t->setTabIndex(c.tabIndex);
        // Index -1 marks a control outside an array; campoMes searches with that same value.
        hechos_.push_back({c.nombre, -1, t});
    }
    const auto etiquetar = [this](const EtiquetaMes& e) {
        Label* l = ponerEtiqueta(contenedor(), e.etiqueta);
        hechos_.push_back({e.etiqueta.nombre, e.etiqueta.indice, l});
    };
    for (const EtiquetaMes& e : dm_.encabezados) etiquetar(e);
    const TitulosMes& t = dm_.titulos;
    for (int m = 0; m < meses(); ++m) {
        if (!t.declarados) {
            auto* l = poner<Label>(t.nombre, bajar(t.primera, m * dm_.paso), contenedor());
            // The thirteenth caption has an index of its own, which need not follow December's:
            // with indiceEnero 1, December is 12 and the next month takes indiceTrece.
            const int indice = m < 12 ? t.indiceEnero + m : t.indiceTrece;
            l->setIndex(indice);
            l->setCaption(m < 12 ? QString::fromUtf8(t.textos[m]) : tituloMesTrece());
            hechos_.push_back({t.nombre, indice, l});
        }
        for (const ColumnaMes& c : dm_.columnas) {
            const Twips lugar = bajar(c.lugar, m * dm_.paso);
            if (c.tipo == TipoColumnaMes::Figura) {
                hechos_.push_back({c.nombre, m, ponerEtiqueta(contenedor(), figura(c.nombre, lugar, m))});
            } else if (c.tipo == TipoColumnaMes::Marca) {
                auto* r = poner<CheckBox>(c.nombre, lugar, contenedor());
                r->setIndex(m);
                // A mark the frame sets (load, Eliminar) is no click of the user's.
                r->Click = [this] {
                    // vaciarMeses and llenar raise enCodigo_ while they set marks, so a load does
                    // not recompute once per mark.
                    if (!enCodigo_) Calc();
                };
                hechos_.push_back({c.nombre, m, r});
            }
        }
    }
    // The carriers' labels, each in its carrier's place, after the rows (as the windows made them).
    for (const ColumnaMes& c : dm_.columnas) {
        if (c.tipo != TipoColumnaMes::Portadora) continue;
        auto p = std::make_unique<Portadoras>(c.nombre, QString::fromLatin1(c.nombre),
                                              QString::fromLatin1(c.etiquetas ? c.etiquetas : c.nombre));
        // The carriers must be gathered first: the labels are made from them, and the border loop
        // goes over the labels that exist by then.
        reunirPortadoras(*this, p->cajas);
        mostrarComoEtiquetas(p->cajas, p->etiquetas, contenedor());
        for (int m : p->etiquetas.indexes()) p->etiquetas(m).setBorderStyle(1);
        portadoras_.push_back(std::move(p));
    }
    for (const EtiquetaMes& e : dm_.totales) etiquetar(e);
    // A month column's boxes hold figures: one kept as text follows its typing as an amount box does.
    for (int k = 0; k < cajas()->cantidad(); ++k)
        if (cajas()->declaracion(k).tipo == TipoCaja::Texto && columnaDeCaja(k))
            seguirCifraDeTexto(*cajas(), k, [this, k] {
                // Text set before the window is running is not followed as typing.
                if (enMarcha()) seguirCaja(k, cajas()->declaracion(k).indice, cajas()->valor(k));
            });
    // The window's own buttons lie over the rows, the boxes included, where they touch.
    for (const Boton& b : declaracion().botones)
        if (b.rol == RolBoton::Propio)
            if (auto* c = declarado<ControlBase>(b.nombre, b.indice)) c->widget()->raise();
    CommandButton* botonModo = declarado<CommandButton>(dm_.botonModo);
    if (!botonModo) return;
    modo = std::make_unique<ModoMes>(*dm_.modo, *this, *botonModo);
    for (int m = 0; m < meses(); ++m) {
        if (t.enFila) modo->agregarMes(m, tituloDe(m));
        // A carrier's row gets the visible label rather than the box that controlDeColumna would
        // give, since the label is what has to move with the layout.
        for (const ColumnaMes& c : dm_.columnas)
            modo->agregarMes(m, c.tipo == TipoColumnaMes::Portadora
                                    ? static_cast<ControlBase*>(etiquetasPortadoras(c.nombre).at(m))
                                    : controlDeColumna(c, m));
        modo->setTituloMes(m, tituloDe(m));
    }
    for (const auto& [nombre, indice] : dm_.etiquetasDebajo) modo->agregarDebajo(etiqueta(nombre, indice));
    for (const EtiquetaMes& e : dm_.totales)
        modo->agregarDebajo(etiquetaMes(e.etiqueta.nombre, e.etiqueta.indice));
    for (const auto* nombres : {&dm_.debajo, &dm_.botonesHojaDebajo})
        for (const char* nombre : *nombres)
            modo->agregarDebajo(qstrcmp(nombre, "Libro") == 0 ? LibroBtn : declarado<ControlBase>(nombre));
    // A caption marked EnModo::Ambos is added to neither list and so stays in both layouts. The
    // totals were also registered above as lying under the rows; this only adds when they are
    // shown.
    for (const auto* grupo : {&dm_.encabezados, &dm_.totales})
        for (const EtiquetaMes& e : *grupo) {
            Label* l = etiquetaMes(e.etiqueta.nombre, e.etiqueta.indice);
            if (e.enModo == EnModo::Detalle) modo->agregarSoloDetalle({l});
            if (e.enModo == EnModo::Totalizado) modo->agregarSoloTotalizado({l});
        }
}

// Declared captions belong to the base window and are not in hechos_, so the two kinds are looked
// up in different places.
Label* HojaMes::tituloDe(int m) const {
    const TitulosMes& t = dm_.titulos;
    const int indice = m < 12 ? t.indiceEnero + m : t.indiceTrece;
    return t.declarados ? etiqueta(t.nombre, indice) : etiquetaMes(t.nombre, indice);
}

HojaMes::Portadoras& HojaMes::portadorasDe(const char* nombre) const {
    for (const auto& p : portadoras_)
        if (qstrcmp(p->nombre, nombre) == 0) return *p;
    // An unknown name gets one empty set shared by all windows, so the callers can return
    // references without a null case. Nothing should be added to it.
    static Portadoras ninguna("", QString(), QString());
    return ninguna;
}

ControlArray<TextBox>& HojaMes::portadoras(const char* nombre) const { return portadorasDe(nombre).cajas; }

ControlArray<Label>& HojaMes::etiquetasPortadoras(const char* nombre) const {
    return portadorasDe(nombre).etiquetas;
}

ControlBase* HojaMes::controlMes(const char* nombre, int indice) const {
    if (!nombre) return nullptr;
    // Names are compared by their text and the index must match exactly, so a control outside an
    // array is found only with -1.
    for (const Hecho& h : hechos_)
        if (h.nombre && h.indice == indice && qstrcmp(h.nombre, nombre) == 0) return h.control;
    return nullptr;
}

Label* HojaMes::etiquetaMes(const char* nombre, int indice) const {
    // The cast also gives nullptr when the name and index belong to a control of another kind.
    return dynamic_cast<Label*>(controlMes(nombre, indice));
}

CheckBox* HojaMes::marcaMes(const char* nombre, int indice) const {
    return dynamic_cast<CheckBox*>(controlMes(nombre, indice));
}

TextBox* HojaMes::campoMes(const char* nombre) const {
    return dynamic_cast<TextBox*>(controlMes(nombre, -1));
}

ControlBase* HojaMes::controlDeColumna(const ColumnaMes& c, int mes) const {
    // Boxes and carriers were made by the base and are not in hechos_; figures and marks are found
    // there.
    if (c.tipo == TipoColumnaMes::Cajas || c.tipo == TipoColumnaMes::Portadora) return cajaDe(c.nombre, mes);
    return controlMes(c.nombre, mes);
}

// The answer is nullptr for a box outside the month columns or with an index outside 0 to meses()
// - 1. The pointer leads into the declaration, which outlives the window's use of it.
const ColumnaMes* HojaMes::columnaDeCaja(int caja) const {
    const Caja& d = cajas()->declaracion(caja);
    for (const ColumnaMes& c : dm_.columnas)
        if (c.tipo == TipoColumnaMes::Cajas && qstrcmp(c.nombre, d.nombre) == 0 && d.indice >= 0 &&
            d.indice < meses())
            return &c;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Load and save.

void HojaMes::vaciarMeses() {
    // The guard puts back the former value on leaving, so the flag cannot stay raised and silence
    // the user's clicks.
    const QScopedValueRollback<bool> enCodigo(enCodigo_, true);
    for (const ColumnaMes& c : dm_.columnas)
        for (int m = 0; m < meses(); ++m) {
            ControlBase* x = controlDeColumna(c, m);
            if (auto* t = dynamic_cast<TextBox*>(x))
                t->setText(QString());
            else if (auto* l = dynamic_cast<Label*>(x))
                l->setCaption(QString());
            else if (auto* k = dynamic_cast<CheckBox*>(x))
                k->setValue(0);
        }
}

void HojaMes::cargarMes() {
    // The state of the former row is dropped first: a leftover eliminado_ could turn the next save
    // into a deletion, and a leftover box would receive the calculator's result.
    mesActual = -1;
    cajaActual_ = -1;
    eliminado_ = false;
    vaciarMeses();
    const auto fila = leerFilaMes(gConexionF22, *dm_.fila, claveMes());
    const ModoEntrada m = fila ? fila->modo : dm_.sinFila;
    // The layout is set even without a row; the months then stay empty as vaciarMeses left them.
    modo->disponer(m);
    disponerModo(m == ModoEntrada::Totalizado);
    if (!fila) return;
    llenar(*fila);
    llenarFilaMes(*fila);
}

void HojaMes::llenar(const FilaMes& f) {
    const QScopedValueRollback<bool> enCodigo(enCodigo_, true);
    // Historic means the stored amounts are the ones typed. Take a stored -500: a historic row
    // shows 500 in the box and ActualizarValor(500, m) in the figure; otherwise the box shows
    // DesactualizarValor(500, m) and the figure 500. Spaces around the "H" are ignored.
    const bool historico = !dm_.basePorTValor || f.tvalor.trimmed() == u"H";
    // A family of -1, or one the row does not hold, reads as 0, which leaves the control empty.
    const auto valor = [&f](int familia, int m) {
        return familia >= 0 && size_t(familia) < f.meses.size() ? f.meses[size_t(familia)][size_t(m)] : 0.0;
    };
    for (const ColumnaMes& c : dm_.columnas) {
        if (c.familia < 0) continue;
        for (int m = 0; m < meses(); ++m) {
            const double bruto = valor(c.familia, m), v = std::fabs(bruto);
            ControlBase* x = controlDeColumna(c, m);
            if (auto* k = dynamic_cast<CheckBox*>(x)) {
                // The signed value is tested, so a stored 2 or -1 leaves the mark cleared by
                // vaciarMeses.
                if (bruto == 0 || bruto == 1) k->setValue(int(bruto));
            } else if (v == 0) {
                continue;
            } else if (auto* t = dynamic_cast<TextBox*>(x)) {
                ponerMonto(t, historico ? v : DesactualizarValor(v, m));
            } else if (auto* l = dynamic_cast<Label*>(x)) {
                mostrarMonto(*l, v);
            }
        }
    }
    // The readjusted figures of the box columns.
    for (const ColumnaMes& c : dm_.columnas) {
        if (c.tipo != TipoColumnaMes::Figura || !c.actualizaDe) continue;
        // The figure has no stored source here: it borrows the family of the box column it names,
        // and stays empty if no such column is declared.
        int familia = -1;
        for (const ColumnaMes& o : dm_.columnas)
            if (o.tipo == TipoColumnaMes::Cajas && qstrcmp(o.nombre, c.actualizaDe) == 0) familia = o.familia;
        for (int m = 0; m < meses(); ++m) {
            const double v = std::fabs(valor(familia, m));
            if (v == 0) continue;
            if (auto* l = dynamic_cast<Label*>(controlDeColumna(c, m)))
                mostrarMonto(*l, historico ? ActualizarValor(v, m) : v);
        }
    }
}

// Reads the columns back by control kind, amounts without sign and marks as 1 or 0. Families no
// column names stay at zero, and where two columns share a family the later one's value stands.
FilaMes HojaMes::filaEnPantalla() const {
    FilaMes f;
    f.modo = modo->modo();
    f.meses.assign(dm_.fila->familias.size(), MesesFamilia{});
    for (const ColumnaMes& c : dm_.columnas) {
        if (c.familia < 0 || size_t(c.familia) >= f.meses.size()) continue;
        for (int m = 0; m < meses(); ++m) {
            double& v = f.meses[size_t(c.familia)][size_t(m)];
            ControlBase* x = controlDeColumna(c, m);
            if (auto* t = dynamic_cast<TextBox*>(x))
                v = std::fabs(montoCaja(t));
            else if (auto* k = dynamic_cast<CheckBox*>(x))
                v = k->Value() == 1 ? 1 : 0;
            else if (auto* l = dynamic_cast<Label*>(x))
                v = std::fabs(montoDe(*l));
        }
    }
    // The annual amount is the last month of the first family: with 13 months, f.meses[0][12]. The
    // window's hook runs after it and can still replace it.
    f.anual = f.meses.empty() ? 0.0 : f.meses[0][size_t(meses() - 1)];
    antesDeGuardarMes(f);
    return f;
}

// Only the families count; extras added by antesDeGuardarMes do not keep a row from being deleted.
bool HojaMes::conMontos(const FilaMes& f) {
    for (const MesesFamilia& m : f.meses)
        for (double v : m)
            if (v != 0) return true;
    return false;
}

bool HojaMes::guardarMes(const FilaMes& fila) {
    return escribirFilaMes(gConexionF22, *dm_.fila, claveMes(), fila);
}

bool HojaMes::borrarMes() { return borrarFilaMes(gConexionF22, *dm_.fila, claveMes()); }

bool HojaMes::grabar() {
    const FilaMes f = filaEnPantalla();
    // Both conditions are needed. Without Eliminar, a row of zeros is still written; after it, 100
    // typed in May makes the save write the row instead of deleting it.
    return eliminado_ && !conMontos(f) ? borrarMes() : guardarMes(f);
}

// ---------------------------------------------------------------------------------------------
// The buttons.

void HojaMes::entrarCaja(int i) {
    // Entering a box outside the month columns changes nothing, so the calculator still serves the
    // last month box.
    if (!columnaDeCaja(i)) return;
    cajaActual_ = i;
    mesActual = cajas()->declaracion(i).indice;
}

std::optional<RolBotonMes> HojaMes::rolDe(const QString& nombre) const {
    const auto es = [&nombre](const char* boton) {
        return boton && nombre.compare(QLatin1String(boton), Qt::CaseInsensitive) == 0;
    };
    // Names match without regard to case, and a role declared as nullptr matches no button. The
    // first match wins.
    if (es(dm_.botonModo)) return RolBotonMes::Modo;
    if (es(dm_.botonEliminar)) return RolBotonMes::Eliminar;
    if (es(dm_.botonCalculadora)) return RolBotonMes::Calculadora;
    return std::nullopt;
}

void HojaMes::alPulsar(const QString& nombre, int indice) {
    (void)indice;
    const auto rol = rolDe(nombre);
    // Buttons with no role here are ignored.
    if (!rol) return;
    switch (*rol) {
        case RolBotonMes::Modo:
            cambiarModo();
            break;
        case RolBotonMes::Eliminar:
            eliminarMes();
            break;
        case RolBotonMes::Calculadora:
            calculadoraMes();
            break;
    }
}

void HojaMes::cambiarModo() {
    // A refused change of mode leaves the figures alone, so there is nothing to recompute.
    if (modo && modo->cambiar()) Calc();
}

// The screen is emptied at once; what is stored changes only at the save.
void HojaMes::eliminarMes() {
    if (!confirmaEliminarDatos(*this)) return;
    mesActual = -1;
    cajaActual_ = -1;
    vaciarMeses();
    trasEliminarMes();
    Calc();
    // Raised last, so trasEliminarMes and Calc still see the former value of eliminado().
    eliminado_ = true;
}

void HojaMes::calculadoraMes() {
    // mesActual decides whether there is a box to serve, so a window that sets it to -1 need not
    // touch the private cajaActual_.
    calculadoraSobreMes(*this, mesActual >= 0 ? cajaActual_ : -1, [this](int caja) { salirCaja(caja); });
}

namespace hoja_mes_detail {
// A control of the window by name and index: a declared box or caption, else one it made itself (a
// label of a control array).
ControlBase* controlDeHoja(const Hoja& hoja, const char* nombre, int indice) {
    if (TextBox* t = hoja.cajaDe(nombre, indice)) return t;
    if (Label* l = hoja.etiqueta(nombre, indice)) return l;
    if (auto* c = hoja.declarado<ControlBase>(nombre, indice)) return c;
    // Labels of one array share the object name, so the index picks the right one among the
    // children found.
    for (QWidget* w : hoja.findChildren<QWidget*>(QString::fromLatin1(nombre)))
        if (auto* c = dynamic_cast<ControlBase*>(w); c && c->Index() == indice) return c;
    return nullptr;
}
}  // namespace hoja_mes_detail

std::unique_ptr<ModoMes> registrarModoMes(Hoja& hoja, const DeclaracionModoMes& d, const FilasModoMes& filas,
                                          const char* botonModo) {
    using hoja_mes_detail::controlDeHoja;
    auto* boton = hoja.declarado<CommandButton>(botonModo);
    if (!boton) return nullptr;
    auto modo = std::make_unique<ModoMes>(d, hoja, *boton);
    // The month count is kept between 12 and kMaxMeses, so a declared 0 still registers twelve
    // rows.
    const int meses = std::clamp(d.meses, 12, kMaxMeses);
    for (int m = 0; m < meses; ++m) {
        // The captions run on from January without a separate thirteenth index: with indiceEnero
        // 0, m = 12 looks for index 12.
        modo->setTituloMes(m, hoja.etiqueta(filas.titulos, filas.indiceEnero + m));
        // A name with no control for that month is skipped, so a column may cover only some
        // months.
        for (const char* nombre : filas.columnas)
            if (ControlBase* c = controlDeHoja(hoja, nombre, m)) modo->agregarMes(m, c);
    }
    for (const auto& [nombre, indice] : filas.etiquetasDebajo)
        modo->agregarDebajo(hoja.etiqueta(nombre, indice));
    for (const char* nombre : filas.botonesDebajo) {
        ControlBase* c = hoja.declarado<ControlBase>(nombre);
        // Role buttons are not found among the declared controls, so they are looked up by name as
        // a second try.
        if (!c) c = hoja.boton(QString::fromLatin1(nombre));
        if (c) modo->agregarDebajo(c);
    }
    return modo;
}

}  // namespace worksheets
