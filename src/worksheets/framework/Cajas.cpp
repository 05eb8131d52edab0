#include "worksheets/framework/Cajas.h"

#include <algorithm>
#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/CajasInterno.h"
#include "worksheets/framework/Grilla.h"
#include "worksheets/framework/Seguimiento.h"

namespace worksheets {
namespace cajas_detail {

// What the tooltip of a typed box with a child tells: F2 or its double click opens it (Enter moves on).
const QString kAyudaHija = QStringLiteral("F2 o doble clic: abre su ventana");

}  // namespace cajas_detail

using namespace platform::forms;
using namespace cajas_detail;

std::optional<double> leerTasa(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return 0.0;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);  // QString::toDouble reads the C locale: "." only
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString escribirTasa(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

Caja cajaMontoDetalle(const char* nombre, int indice, Twips lugar, const char* detalle, int grupo,
                      bool retrocesoAvanza) {
    Caja c{nombre, indice, lugar, detalle ? TipoCaja::Monto : TipoCaja::Calculada};
    if (detalle) {
        c.destino = Destino::Detalle;
        c.detalle = detalle;
        c.grupo = grupo;
        c.teclado = Teclado::Monto;
        c.retrocesoAvanza = retrocesoAvanza;
    }
    return c;
}

void agregarCajasMes(DeclaracionCajas& d, const char* nombre, Twips primera, int paso, int meses) {
    agregarCajasMes(d, nombre, primera, paso, OpcionesCajasMes{.meses = meses});
}

void agregarCajasMes(DeclaracionCajas& d, const char* nombre, Twips primera, int paso,
                     const OpcionesCajasMes& o) {
    for (int m = 0; m < o.meses; ++m)
        d.cajas.push_back({.nombre = nombre,
                           .indice = m,
                           .lugar = {primera.left, primera.top + m * paso, primera.width, primera.height},
                           .tipo = o.tipo,
                           .tabIndex = int(d.cajas.size()),
                           .visible = o.tipo != TipoCaja::Portadora,
                           .teclado = o.tipo == TipoCaja::Monto ? Teclado::Monto : Teclado::Libre,
                           .marcaCambio = o.marcaCambio});
}

CajasDeMes::CajasDeMes(const VentanaCajas& hoja, const char* nombre, int meses)
    : partes_(hoja.partesCajas()) {
    indices_.fill(-1);
    if (!partes_) return;
    for (int m = 0; m < meses; ++m) {
        indices_[size_t(m)] = partes_->indiceDe(QString::fromLatin1(nombre), m);
        if (indices_[size_t(m)] >= 0) cajas[size_t(m)] = partes_->caja(indices_[size_t(m)]);
    }
}

double CajasDeMes::valor(int m) const {
    const int k = partes_ ? indices_[size_t(m)] : -1;
    return k >= 0 ? partes_->valor(k) : 0.0;
}

void CajasDeMes::escribir(int m, double v) const {
    const int k = partes_ ? indices_[size_t(m)] : -1;
    if (k >= 0) partes_->escribir(k, v);
}

double CajasDeMes::suma(int n) const {
    double s = 0;
    for (int m = 0; m < n; ++m) s += valor(m);
    return s;
}

void reunirPortadoras(const VentanaCajas& hoja, ControlArray<TextBox>& arreglo, int n) {
    const Cajas* cajas = hoja.partesCajas();
    if (!cajas) return;
    for (int m = 0; m < n; ++m) {
        const int k = cajas->indiceDe(arreglo.Name(), m);
        if (k >= 0 && cajas->declaracion(k).tipo == TipoCaja::Portadora) arreglo.add(m, cajas->caja(k));
    }
}

int Cajas::indiceDe(const TextBox* caja) const {
    const auto k = std::find(cajas_.begin(), cajas_.end(), caja);
    return k == cajas_.end() ? -1 : int(k - cajas_.begin());
}

int Cajas::indiceDe(const QString& nombre, int indice) const {
    for (size_t k = 0; k < dc_.cajas.size(); ++k)
        if (nombre.compare(QLatin1String(dc_.cajas[k].nombre), Qt::CaseInsensitive) == 0 &&
            dc_.cajas[k].indice == indice)
            return int(k);
    return -1;
}

QString Cajas::nombreDetalle(int i) const {
    const Caja& c = dc_.cajas[size_t(i)];
    if (!c.detalle) return {};
    const QString n = QString::fromUtf8(c.detalle);
    return n.contains(QLatin1String("%1")) ? n.arg(c.indice) : n;
}

std::optional<double> Cajas::leer(int i) const {
    const QString t = cajas_[size_t(i)]->Text();
    switch (dc_.cajas[size_t(i)].tipo) {
        case TipoCaja::Tasa:
            return leerTasa(t);
        case TipoCaja::NumeroInicial:
            return platform::basic::Val(t);
        case TipoCaja::Porcentaje:
            return leerPorcentaje(t);
        case TipoCaja::Texto:
        case TipoCaja::Apertura:
        case TipoCaja::Monto:
        case TipoCaja::GuardaAlSalir:
        case TipoCaja::Calculada:
        case TipoCaja::MontoLibre:
        case TipoCaja::Portadora:
            return leerMonto(t);
    }
    return std::nullopt;
}

double Cajas::sostenido(int i, double v) const {
    switch (dc_.cajas[size_t(i)].tipo) {
        case TipoCaja::Tasa:
        case TipoCaja::NumeroInicial:
            return v;
        case TipoCaja::Porcentaje:
            return std::round(v * 100) / 100;
        default:
            // What the amount's text reads back as: whole pesos, rounded half away from zero.
            return platform::basic::amountReadBack(v);
    }
}

void Cajas::escribir(int i, double v) {
    const size_t k = size_t(i);
    // While typing is followed a box the user types into keeps what it holds (the one typed, and any
    // other on screen a rule would cap or clear): the rules write it when it is left. A figure the
    // window computes (a computed box, a hidden carrier) is written.
    if (SeguimientoTecleo::enCurso() && (i == seguida_ || delUsuario(i))) return;
    // The number first: a window's Change handler reading the box sees what it now shows.
    montos_[k] = sostenido(i, v);
    legible_[k] = true;
    switch (dc_.cajas[k].tipo) {
        case TipoCaja::Tasa:
            mostrar(i, escribirTasa(v));
            break;
        case TipoCaja::Porcentaje:
            mostrar(i, platform::basic::Format(v, u"0.00"));
            break;
        case TipoCaja::GuardaAlSalir:
            mostrar(i, platform::basic::Format(v, dc_.cajas[k].digitosPlanos ? u"0" : u"#,##0"));
            break;
        default:
            mostrar(i, textoMonto(v));
            break;
    }
}

bool Cajas::delUsuario(int i) const {
    const Caja& c = dc_.cajas[size_t(i)];
    const TextBox& t = *cajas_[size_t(i)];
    return esTecleada(c.tipo) && c.visible && !t.Locked() && t.isEnabled();
}

void Cajas::seguir(int i) {
    const Caja& c = dc_.cajas[size_t(i)];
    // A Backspace that computed on the text before it keeps those results until the box is left.
    if (!esTecleada(c.tipo) || seguida_ >= 0 || calculoRetenido_[size_t(i)] || !hoja_.enMarcha()) return;
    const auto v = leer(i);
    // Text that is no number yet ("-", a letter of a free box): the box keeps its last number.
    if (!v) return;
    // Still pending: leaving the box reads it again and runs its steps (a refusal gives back the
    // amount accepted before).
    montos_[size_t(i)] = sostenido(i, c.tipo == TipoCaja::GuardaAlSalir ? std::abs(*v) : *v);
    seguirNumero(i);
}

void Cajas::seguirNumero(int i) {
    const SeguimientoTecleo seguimiento;
    seguida_ = i;
    hoja_.seguirCaja(i, dc_.cajas[size_t(i)].indice, montos_[size_t(i)]);
    seguida_ = -1;
}

void Cajas::mostrar(int i, const QString& texto) {
    escribiendo_ = true;
    cajas_[size_t(i)]->setText(texto);
    escribiendo_ = false;
    pendiente_[size_t(i)] = false;
}

bool Cajas::tomar(int i) {
    const size_t k = size_t(i);
    if (!pendiente_[k]) return legible_[k];
    pendiente_[k] = false;
    const auto v = leer(i);
    legible_[k] = v.has_value();
    if (v) montos_[k] = sostenido(i, *v);
    return legible_[k];
}

void Cajas::tomarDeCodigo(int i) {
    // Code wrote no number: the box holds 0, as an empty box does.
    pendiente_[size_t(i)] = true;
    if (!tomar(i)) montos_[size_t(i)] = 0;
}

void Cajas::restaurar(int i) {
    const size_t k = size_t(i);
    montos_[k] = montoAceptado_[k];
    legible_[k] = true;
    mostrar(i, aceptado_[k]);
    // The figures that followed the refused typing follow the amount given back, as they followed
    // each key: a window whose leave computation does not show them (they follow only its own
    // leave rule, which a refusal never reaches) would keep the refused figures otherwise.
    if (!esTecleada(dc_.cajas[k].tipo) || seguida_ >= 0 || calculoRetenido_[k] || !hoja_.enMarcha()) return;
    devolviendo_ = true;
    seguirNumero(i);
    devolviendo_ = false;
}

void Cajas::devolverGuardado(int i, std::optional<double> guardado) {
    const size_t k = size_t(i);
    const Caja& c = dc_.cajas[k];
    if (!guardado && c.destino != Destino::Ninguno) {
        bool leido = true;
        const QString texto = c.destino == Destino::Codigo ? TraerCodigo(c.codigo, &leido)
                                                           : TraerDetalle(nombreDetalle(i), c.grupo, &leido);
        // A store that cannot be read answers 0: the box shows the amount it last held instead.
        if (leido) guardado = std::abs(platform::basic::readRegionalNumber(texto).value_or(0));
    }
    escribir(i, guardado.value_or(montoAceptado_[k]));
    aceptado_[k] = cajas_[k]->Text();
    montoAceptado_[k] = montos_[k];
    // The figures that followed the emptied typing (a 0) follow the amount shown again, so that no
    // later total counts a 0 the store does not hold.
    if (seguida_ >= 0 || !hoja_.enMarcha()) return;
    devolviendo_ = true;
    seguirNumero(i);
    devolviendo_ = false;
}

void Cajas::quedarseTrasFalla(int i) { platform::forms::volverACaja(*cajas_[size_t(i)]); }

std::optional<QString> Cajas::textoGuardado(int i) const {
    const Caja& c = dc_.cajas[size_t(i)];
    if (c.tipo == TipoCaja::Texto) return cajas_[size_t(i)]->Text();
    // A save follows the leave of the box being typed: what is held is what was accepted.
    if (!legible_[size_t(i)]) return std::nullopt;
    const double v = montos_[size_t(i)];
    if (c.tipo == TipoCaja::Tasa || c.tipo == TipoCaja::Porcentaje) return escribirTasa(v);
    return QString::number(platform::basic::Round(v), 'f', 0);
}

bool Cajas::guardarCaja(int i) {
    const Caja& c = dc_.cajas[size_t(i)];
    if (c.destino == Destino::Ninguno) return true;
    if (c.destino == Destino::Codigo && c.tipo != TipoCaja::Texto) {
        // A code keeps the number read (an amount in whole units, a rate as typed), never its text
        // read back: a rate's text has a decimal comma that a C-locale reading would turn into 0.
        if (!legible_[size_t(i)]) return true;  // not a number: nothing stored, the text stays
        const double v = montos_[size_t(i)];
        const bool tasa = c.tipo == TipoCaja::Tasa || c.tipo == TipoCaja::Porcentaje;
        return GuardarCodigo(c.codigo, 1, tasa ? v : platform::basic::Round(v));
    }
    const auto texto = textoGuardado(i);
    if (!texto) return true;  // not a number: nothing stored, the text stays
    if (c.destino == Destino::Codigo) return GuardarCodigoTexto(QString::number(c.codigo), 2, *texto);
    return GuardarDetalle(nombreDetalle(i), c.grupo, *texto, c.tipo == TipoCaja::Texto ? 2 : 1);
}

void Cajas::colocar(int marco, QWidget* padre) {
    if (!padre) return;
    for (size_t k = 0; k < dc_.cajas.size(); ++k) {
        const Caja& c = dc_.cajas[k];
        if (c.marco == marco) platform::forms::mudar(cajas_[k], padre, c.lugar, c.visible);
    }
    hoja_.ventana().applyTabOrder();
}

void Cajas::marcarCambio() {
    if (auto* cambios = dynamic_cast<CambiosDeCajas*>(&hoja_)) cambios->marcarCambio();
}

void Cajas::ordenarTrasControl() {
    if (ordenados_ || !dc_.trasControl) return;
    ordenados_ = true;
    const QString nombre = QString::fromLatin1(dc_.trasControl);
    const std::vector<ControlBase*> controles = hoja_.ventana().Controls();
    const auto previo = std::find_if(controles.begin(), controles.end(),
                                     [&](ControlBase* c) { return c->widget()->objectName() == nombre; });
    if (previo == controles.end()) return;
    const int desde = (*previo)->TabIndex();
    const int n = cantidad();
    for (ControlBase* c : controles)
        if (c->TabIndex() > desde && std::find(cajas_.begin(), cajas_.end(), c) == cajas_.end())
            c->setTabIndex(c->TabIndex() + n);
    std::vector<int> orden(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) orden[size_t(i)] = i;
    std::stable_sort(orden.begin(), orden.end(), [this](int a, int b) {
        return dc_.cajas[size_t(a)].tabIndex < dc_.cajas[size_t(b)].tabIndex;
    });
    for (int r = 0; r < n; ++r) cajas_[size_t(orden[size_t(r)])]->setTabIndex(desde + 1 + r);
    hoja_.ventana().applyTabOrder();
}

void Cajas::cargar() {
    ordenarTrasControl();
    for (size_t k = 0; k < dc_.cajas.size(); ++k) {
        const Caja& c = dc_.cajas[k];
        const int i = int(k);
        // A typed box that opens a window on its double click (declared, or given by the window
        // once made) says that F2 opens it too.
        if (c.tipo != TipoCaja::Apertura && !c.teclaEsDobleClic && cajas_[k]->DblClick && !c.sinVentana) {
            if (cajas_[k]->ToolTipText().isEmpty()) cajas_[k]->setToolTipText(cajas_detail::kAyudaHija);
            if (c.hija || cajas_[k]->ToolTipText() == cajas_detail::kAyudaHija)
                platform::forms::marcarCajaQueAbre(*cajas_[k]);
        }
        if (c.destino != Destino::Ninguno) {
            const QString texto = c.destino == Destino::Codigo ? TraerCodigo(c.codigo)
                                                               : TraerDetalle(nombreDetalle(i), c.grupo);
            if (c.tipo == TipoCaja::Texto || c.tipo == TipoCaja::Tasa) {
                cajas_[k]->setText(texto);
            } else if (const auto v = platform::basic::readRegionalNumber(texto)) {
                escribir(i, c.tipo == TipoCaja::GuardaAlSalir ? std::abs(*v) : *v);
            } else {
                cajas_[k]->setText(texto);
            }
        }
        aceptado_[k] = cajas_[k]->Text();
        montoAceptado_[k] = montos_[k];
    }
}

void Cajas::recordarMontos() {
    for (int i = 0; i < cantidad(); ++i)
        if (tomar(i)) {
            aceptado_[size_t(i)] = cajas_[size_t(i)]->Text();
            montoAceptado_[size_t(i)] = montos_[size_t(i)];
        }
}

bool Cajas::guardar() {
    for (int i = 0; i < cantidad(); ++i)
        if (!guardarCaja(i)) return false;
    return true;
}

bool Cajas::salirActiva() {
    ControlBase* activo = hoja_.ventana().ActiveControl();
    for (size_t k = 0; k < cajas_.size(); ++k)
        if (cajas_[k] == activo) return salir(int(k));
    return true;
}

bool Cajas::salirPorTipo(int i) {
    const bool aceptado = pasoPorTipo(i);
    // The window's own rule sees the value the kind accepted, so the leave's one Calc sums it.
    if (aceptado && hoja_.enMarcha()) hoja_.trasAceptarCaja(i, dc_.cajas[size_t(i)].indice, valor(i));
    calcularAlSalir(i);
    return aceptado;
}

bool Cajas::pasoPorTipo(int i) {
    const Caja& c = dc_.cajas[size_t(i)];
    const size_t k = size_t(i);
    TextBox& t = *cajas_[k];
    const bool legible = tomar(i);
    const double v = montos_[k];
    bool aceptado = true;
    if (c.teclado == Teclado::Monto && esNumerica(c.tipo)) {
        // Text that is not an amount never replaces the amount the box held. A negative figure the
        // window itself put there and nobody retyped is its own, not a refused entry.
        const bool propio = legible && t.Text() == aceptado_[k];
        if (!legible || (v < 0 && !propio)) {
            platform::Beep();
            platform::MsgBox(legible ? QStringLiteral("Número ingresado debe ser positivo.")
                                     : mensajeNumeroInvalido(t.Text()),
                             platform::vbExclamation);
            restaurar(i);
            platform::forms::volverACaja(t);
            aceptado = false;
        } else if (c.tipo != TipoCaja::GuardaAlSalir) {
            if (!t.Text().trimmed().isEmpty()) escribir(i, v);
            aceptado_[k] = t.Text();
            montoAceptado_[k] = montos_[k];
        }
        if (!aceptado || c.tipo != TipoCaja::GuardaAlSalir) return aceptado;
    }
    switch (c.tipo) {
        case TipoCaja::Monto:
            aceptado = legible && v >= 0;
            // Its own refusals and grouping; a text it rewrites is taken as the box's number.
            ValidarNumero(t);
            break;
        case TipoCaja::GuardaAlSalir:
            if (legible && !t.Text().trimmed().isEmpty()) {
                escribir(i, std::abs(v));
                // A store that fails (it has said why): the window's rule never sees the amount,
                // and the box keeps it, with the focus, until it is stored.
                if (!guardarCaja(i)) {
                    quedarseTrasFalla(i);
                    aceptado = false;
                }
            } else if (c.vaciaGuardaCero) {
                // The window keeps an emptied box as 0: stored now, so the screen is never ahead of
                // the store.
                escribir(i, 0);
                guardarCaja(i);
            } else {
                // Nothing stored: the box shows what the store holds, never a 0 over it that the
                // window's next total would count.
                devolverGuardado(i);
            }
            break;
        case TipoCaja::Porcentaje:
            aceptado = legible;
            // Its own reading (the absolute value); the text it writes is taken as the number.
            if (aceptado) FormatearDosDecimales(t);
            break;
        case TipoCaja::Tasa:
        case TipoCaja::NumeroInicial:
        case TipoCaja::Texto:
        case TipoCaja::Apertura:
        case TipoCaja::Calculada:
        case TipoCaja::MontoLibre:
        case TipoCaja::Portadora:
            break;
    }
    aceptado_[k] = t.Text();
    montoAceptado_[k] = montos_[k];
    return aceptado;
}

void Cajas::calcularAlSalir(int i) {
    if (calculoRetenido_[size_t(i)]) {
        calculoRetenido_[size_t(i)] = false;
        return;
    }
    hoja_.calcular();
}

bool Cajas::salir(int i) {
    // What was typed becomes the box's number here, once: the window's leave and its rules read it.
    const bool legible = tomar(i);
    if (esMonto(dc_.cajas[size_t(i)].tipo) && !legible) {
        // Text that is not an amount never reaches the window's leave: the box beeps, says what it
        // refuses, shows the amount it held again and stores nothing.
        platform::Beep();
        platform::MsgBox(mensajeNumeroInvalido(cajas_[size_t(i)]->Text()), platform::vbExclamation);
        restaurar(i);
        platform::forms::volverACaja(*cajas_[size_t(i)]);
        calcularAlSalir(i);
        return false;
    }
    if (!hoja_.enMarcha()) return salirPorTipo(i);
    const bool aceptado = hoja_.salirCaja(i);
    if (tomar(i)) {
        aceptado_[size_t(i)] = cajas_[size_t(i)]->Text();
        montoAceptado_[size_t(i)] = montos_[size_t(i)];
    }
    return aceptado;
}

void Cajas::abrirDesdeCaja(int i) {
    if (hoja_.enMarcha()) hoja_.abrirHijaCaja(i);
}

void Cajas::abrirDeclarada(int i) {
    const Caja& c = dc_.cajas[size_t(i)];
    if (!c.hija) return;
    const auto devueltos = hoja_.abrirHijaDeCaja(QString::fromLatin1(c.hija), hoja_.propiedadesHijaCaja(i));
    if (devueltos) {
        for (const auto& [nombre, texto] : *devueltos) {
            // "Text1" or "Text1(3)" for a box of an array.
            int indice = -1;
            QString base = nombre;
            if (nombre.endsWith(u')') && nombre.contains(u'(')) {
                base = nombre.left(nombre.indexOf(u'('));
                indice = nombre.mid(base.size() + 1, nombre.size() - base.size() - 2).toInt();
            }
            const int k = indiceDe(base, indice);
            if (k >= 0) cajas_[size_t(k)]->setText(texto);
        }
    }
    hoja_.trasHijaCaja(i, devueltos.has_value());
}

platform::forms::Form& VentanaCajas::ventana() { return dynamic_cast<platform::forms::Form&>(*this); }

bool VentanaCajas::salirCaja(int i) { return !partesCajas() || partesCajas()->salirPorTipo(i); }

void VentanaCajas::seguirCaja(int caja, int indice, double valor) {
    (void)caja;
    (void)indice;
    (void)valor;
    // The leave's one Calc follows a refused entry at once: it shows these figures.
    if (partesCajas() && partesCajas()->devolviendo()) return;
    calcular();
}

void VentanaCajas::abrirHijaCaja(int i) {
    if (Cajas* c = partesCajas()) c->abrirDeclarada(i);
}

}  // namespace worksheets
