#include "pages/PaginaF22.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "common/SeccionF22.h"
#include "common/WorksheetLook.h"
#include "engine/CodigosRegimen.h"
#include "engine/VistaPreviaPasada.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "platform/forms/Toolbar.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace pages {
namespace paginaf22_detail {

namespace forms = platform::forms;

constexpr long kNaranjo = 0x0080FF;  // &HBBGGRR: the line numbers
constexpr long kGris = 0x808080;     // code labels and signs
constexpr int kAltoCaja = 285;

// A box the user types into.
bool digitada(const Casilla& c) {
    return c.entrada == Entrada::Digitada || c.entrada == Entrada::SoloDigitos;
}
constexpr int kAnchoSigno = 240;
const QString kAyudaHoja = QStringLiteral("F2 o doble clic: abre la hoja de trabajo");
// A box the page fills opens its window on Enter too (a typed box moves on with it).
const QString kAyudaHojaEnter = QStringLiteral("Enter, F2 o doble clic: abre la hoja de trabajo");
const QString kMensajePositivo = QStringLiteral("Número ingresado debe ser positivo.");

forms::Label* rotulo(PaginaF22& pagina, int indice, const QString& texto, int izq, int arriba, int ancho,
                     int alto) {
    auto* l = pagina.Label3.add(indice, new forms::Label(&pagina));
    l->Move(izq, arriba, ancho, alto);
    l->setCaption(texto);
    // Captions stand level with the boxes of their row.
    l->QLabel::setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

void estiloEncabezado(forms::Label& l, long fondo) {
    l.setBackColor(fondo);
    l.setForeColor(forms::vbWhite);
    l.setFontBold(true);
    l.QLabel::setAlignment(Qt::AlignCenter);
    l.setAutoFillBackground(true);
    l.setWordWrap(true);
}

}  // namespace paginaf22_detail

bool esPersonaJuridica() { return ValorMonto(gRutCarpeta) >= 50000000; }

bool seCumple(Caso caso) {
    const bool adicionalO68 = gImpuestoAdicional || gMarcaCodigo68;
    switch (caso) {
        case Caso::NoPersona:
            return gTributaComoPersona == 0;
        case Caso::AdicionalOCodigo68:
            return adicionalO68;
        case Caso::JuridicaConAdicionalOCodigo68:
            return adicionalO68 && esPersonaJuridica();
        case Caso::PersonaJuridica:
            return esPersonaJuridica();
        case Caso::JuridicaConAdicional:
            return esPersonaJuridica() && gImpuestoAdicional;
        case Caso::Adicional:
            return gImpuestoAdicional;
        case Caso::EntradaCerrada:
            return gTributaComoPersona == 0 || adicionalO68;
        case Caso::Siempre:
            return true;
    }
    return false;
}

double valorCodigo(double codigo) { return ValorMonto(TraerCodigo(codigo)); }

PaginaF22::PaginaF22(QWidget* owner, std::span<const Casilla> casillas, std::span<const Renglon> renglones,
                     const Diseno& diseno, std::span<const Rotulo> rotulos)
    : Form(owner), casillas_(casillas) {
    construir(diseno, renglones, rotulos);
    for (const Casilla& c : casillas_)
        if (linea.exists(c.indice))
            QObject::connect(&linea(c.indice), &QLineEdit::textEdited, this, [this, i = size_t(c.indice)] {
                if (i < tecleadas_.size()) tecleadas_[i] = true;
                marcarSinGuardar(int(i), true);
                // The figures follow once the page's own reaction to the change has run (the box's change
                // event comes right after this one).
                editada_ = int(i);
            });
    // What the page's events store outside a pass (a leave, a worksheet's save) is a change the page's
    // figures follow until a pass keeps its own (seguirTotales).
    linea.DblClick = [this](int i) {
        if (deOtroRegimen(i)) return;
        {
            engine::AnotarCambiosSinPasada anotar;
            linea_DblClick(i);
        }
        seguirTotales();
    };
    linea.GotFocus = [this](int i) {
        tecleoRechazado_ = -1;
        if (i != rehusadaAlSalir_) rehusadaAlSalir_ = -1;
        tecleadas_.assign(posicion_.size(), false);
        alEntrar_.assign(posicion_.size(), QString());
        for (const Casilla& c : casillas_)
            if (linea.exists(c.indice)) alEntrar_[size_t(c.indice)] = linea(c.indice).Text();
        Linea_GotFocus(i);
    };
    linea.KeyPress = [this](int i, int& k) {
        // A box of another regime takes nothing and opens nothing: a key is refused with its reason,
        // Enter moves on.
        if (deOtroRegimen(i)) {
            if (teclaRehusada(i, k)) EnviarTab(platform::forms::vbKeyReturn);
            return;
        }
        // A box the page fills takes no typed character, whatever the page does with its other keys.
        if (const Casilla* c = casilla(i);
            k >= 32 && c && (c->entrada == Entrada::Calculada || c->entrada == Entrada::Mostrada)) {
            teclaRehusada(i, k);
            return;
        }
        if (filtraTeclasMonto(i) && !teclaMontoTomada(i, k)) return;
        {
            engine::AnotarCambiosSinPasada anotar;
            linea_KeyPress(i, k);
        }
        if (k == 0 || k == platform::forms::vbKeyReturn) seguirTotales();
    };
    linea.KeyDown = [this](int i, int& k, int s) {
        {
            engine::AnotarCambiosSinPasada anotar;
            linea_KeyDown(i, k, s);
        }
        if (k == 0) seguirTotales();
    };
    linea.LostFocus = [this](int i) {
        {
            engine::AnotarCambiosSinPasada anotar;
            salirDeCaja(i);
        }
        seguirTotales();
    };
    // Showing the store is no change of the user's: the page's reactions to a change (a figure
    // computed from the text shown, a code stored) do not run for it.
    // A change whose reaction fails to read or store keeps none of the typing, as a leave that fails:
    // the box shows the stored amount again, so that nothing half-typed is stored by a later leave
    // once the store answers again.
    linea.Change = [this](int i) {
        if (mostrandoGuardado_) return;
        const bool editada = editada_ == i;
        if (editada) editada_ = -1;
        const auto reaccion = [&] {
            linea_Change(i);
            if (editada) seguirTotales();
        };
        if (size_t(i) >= alEntrar_.size()) {
            reaccion();
            return;
        }
        sinFallaDelGuardado(reaccion);
    };
    ReCa->Change = [this] {
        ReCa_Change();
        seguirTotales();
    };
}

PaginaF22::~PaginaF22() {
    if (ReCa) ReCa->clearHandlers();
}

void PaginaF22::construir(const Diseno& d, std::span<const Renglon> renglones,
                          std::span<const Rotulo> rotulos) {
    using namespace paginaf22_detail;
    Move(0, 0, d.ancho + 120, d.alto + 405);
    setBackColor(forms::vbWhite);

    int etiqueta = 0;
    std::vector<int> arriba;
    std::vector<int> alto;
    std::vector<bool> oculto;
    int y = d.arriba;
    for (const Renglon& r : renglones) {
        const int primera = etiqueta;
        arriba.push_back(y);
        oculto.push_back(r.oculto);
        alto.push_back(r.alto);
        if (d.anchoNumero > 0)
            estiloEncabezado(
                *rotulo(*this, etiqueta++, QString::fromUtf8(r.numero), 0, y, d.anchoNumero, r.alto),
                kNaranjo);
        if (d.anchoDescripcion > 0) {
            forms::Label* desc = rotulo(*this, etiqueta++, QString::fromUtf8(r.descripcion),
                                        d.anchoNumero + 60, y, d.anchoDescripcion - 60, r.alto);
            desc->setWordWrap(true);
            desc->setFontSize(d.puntosDescripcion);
            desc->setFontBold(r.negrita);
        }
        if (*r.signo)
            estiloEncabezado(*rotulo(*this, etiqueta++, QString::fromUtf8(r.signo), d.izquierdaSigno,
                                     y + (r.alto - kAltoCaja) / 2, kAnchoSigno, kAltoCaja),
                             kGris);
        if (r.oculto)
            for (int i = primera; i < etiqueta; ++i) Label3(i).setVisible(false);
        y += r.alto;
    }
    for (const Rotulo& r : rotulos) {
        forms::Label* l =
            rotulo(*this, etiqueta++, QString::fromUtf8(r.texto), r.izquierda, r.arriba, r.ancho, r.alto);
        if (r.encabezado) {
            estiloEncabezado(*l, kGris);
            l->setFontSize(7);
        } else {
            l->setWordWrap(true);
        }
    }

    int tab = 0;
    for (const Casilla& c : casillas_) {
        if (c.indice >= int(posicion_.size())) posicion_.resize(size_t(c.indice) + 1, -1);
        posicion_[size_t(c.indice)] = int(&c - casillas_.data());
        const int fila = c.fila < int(arriba.size()) ? c.fila : 0;
        const int top =
            arriba.empty() ? d.arriba : arriba[size_t(fila)] + (alto[size_t(fila)] - kAltoCaja) / 2;
        const int x = d.columnas[size_t(c.columna)];
        forms::Label* propio = nullptr;
        if (c.rotulo) {
            forms::Label* l = propio =
                rotulo(*this, etiqueta++, QString::fromUtf8(c.rotulo), x - d.anchoRotulo,
                       arriba.empty() ? d.arriba : arriba[size_t(fila)], d.anchoRotulo - 60,
                       alto.empty() ? kAltoCaja : alto[size_t(fila)]);
            l->setWordWrap(true);
            l->setFontSize(d.puntosDescripcion);
        }
        forms::Label* codigo =
            rotulo(*this, etiqueta++, QString::number(qint64(c.codigo)), x, top, d.anchoCodigo, kAltoCaja);
        estiloEncabezado(*codigo, kGris);
        auto* caja = linea.add(c.indice, new forms::TextBox(this));
        if (!oculto.empty() && oculto[size_t(fila)]) {
            // A hidden row shows nothing of its boxes, their own captions included.
            if (propio) propio->setVisible(false);
            codigo->setVisible(false);
            caja->setVisible(false);
        }
        caja->Move(x + d.anchoCodigo, top, d.anchoCaja, kAltoCaja);
        caja->setText(QStringLiteral("0"));
        caja->setAlignment(forms::vbRightJustify);
        caja->setBackColor(forms::vbWhite);
        caja->setTabIndex(tab++);
        SeleccionarAlEntrar(*caja);
        if (digitada(c)) AdmitirMontoEntero(*caja, c.entrada == Entrada::SoloDigitos);
        if (c.abre && c.entrada != Entrada::Texto) {
            caja->setToolTipText(digitada(c) ? kAyudaHoja : kAyudaHojaEnter);
            forms::marcarCajaQueAbre(*caja);
        }
    }

    // The redraw trigger: never on screen; the main window toggles its caption.
    ReCa = new forms::Label(this);
    ReCa->setObjectName(QStringLiteral("ReCa"));
    ReCa->setCaption(QStringLiteral("R"));
    ReCa->setVisible(false);
}

bool PaginaF22::deOtroRegimen(int indice) const {
    const Casilla* c = casilla(indice);
    return c && c->codigo == std::trunc(c->codigo) && CodigoDeOtroRegimen(int(c->codigo));
}

void PaginaF22::afterLoad() {
    for (const Casilla& c : casillas_) {
        if (!linea.exists(c.indice) || !deOtroRegimen(c.indice)) continue;
        platform::forms::TextBox& caja = linea(c.indice);
        // Within reach of the keys, so that the reason is: locked and grey, as a box that takes nothing.
        caja.setEnabled(true);
        BloquearControl(caja, false);
        platform::forms::marcarCajaQueAbre(caja, false);
        caja.setToolTipText(MotivoOtroRegimen(int(c.codigo)));
    }
    seguirTotales();
}

void PaginaF22::guardarParaVistaPrevia(int indice, double monto) {
    if (const Casilla* c = casilla(indice)) GuardarCodigo(c->codigo, 1, monto);
}

void PaginaF22::seguirTotales() {
    if (siguiendo_ || mostrandoGuardado_) return;
    // The typed amounts not stored yet, as their leave would store them. While a box holds what its leave
    // would refuse (a lone sign, letters, a negative amount where none is taken) the figures shown stay.
    std::vector<int> tecleadas;
    for (const Casilla& c : casillas_) {
        if (!paginaf22_detail::digitada(c) || !linea.exists(c.indice) || !tecleadaSinGuardar(c.indice) ||
            deOtroRegimen(c.indice))
            continue;
        const std::optional<double> monto = leerMonto(linea(c.indice).Text());
        if (!monto || (c.sinNegativo && *monto < 0)) return;
        if (cambiada(c.indice)) tecleadas.push_back(c.indice);
    }
    // What was stored since the last pass kept its figures.
    const engine::CambiosPasada sinPasada = engine::cambiosSinPasada();
    siguiendo_ = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{siguiendo_};
    std::map<double, double> figuras;
    if (!tecleadas.empty() || !sinPasada.vacio()) {
        std::set<double> buscados;
        for (const Casilla& c : casillas_)
            if (c.entrada != Entrada::Texto && linea.exists(c.indice)) buscados.insert(c.codigo);
        const auto vista = engine::vistaPreviaPasada(
            [&] {
                for (int i : tecleadas) guardarParaVistaPrevia(i, ValorMonto(linea(i).Text()));
            },
            sinPasada, buscados);
        // The preview could not run: the page shows what it shows.
        if (!vista) return;
        figuras = *vista;
    }
    // A box keeps what the user left in it: the one being typed, one whose typing was refused, one typed
    // and not stored, one whose code the user changed since the last pass (what it shows is what was
    // typed, whatever rule the pass then puts over it), and one whose figure the page works out itself
    // as its boxes are typed.
    std::set<double> cambiados = sinPasada.codigos;
    for (int i : tecleadas) cambiados.insert(casilla(i)->codigo);
    const QWidget* foco = focusWidget();
    const auto delUsuario = [&](const Casilla& c) {
        const platform::forms::TextBox& caja = linea(c.indice);
        return tecleadaSinGuardar(c.indice) || c.indice == tecleoRechazado_ || c.indice == rehusadaAlSalir_ ||
               (paginaf22_detail::digitada(c) && foco == &caja) || cambiados.contains(c.codigo) ||
               figuraPropia(c.indice);
    };
    const bool antes = mostrandoGuardado_;
    mostrandoGuardado_ = true;
    std::set<int> previstas;
    for (const Casilla& c : casillas_) {
        if (!linea.exists(c.indice) || deOtroRegimen(c.indice) || delUsuario(c) || !muestraVistaPrevia(c.indice))
            continue;
        const auto f = figuras.find(c.codigo);
        if (f != figuras.end()) {
            MostrarEnCaja(linea(c.indice), textoMonto(f->second));
            previstas.insert(c.indice);
        } else if (previstas_.contains(c.indice)) {
            // What an earlier preview showed and nothing moves now (the typing it followed was refused or
            // undone): the store's figure again.
            bool ok = true;
            const QString guardado = TraerCodigo(c.codigo, &ok);
            if (ok) MostrarEnCaja(linea(c.indice), textoMonto(ValorMonto(guardado)));
        }
    }
    mostrandoGuardado_ = antes;
    previstas_ = std::move(previstas);
}

const Casilla* PaginaF22::casilla(int indice) const {
    if (indice < 0 || indice >= int(posicion_.size()) || posicion_[size_t(indice)] < 0) return nullptr;
    return &casillas_[size_t(posicion_[size_t(indice)])];
}

void PaginaF22::prepararVentana(bool calculadora) {
    setCaption(QString());
    engine::enableMainToolButton(QStringLiteral("Guia"), false);
    engine::enableMainToolButton(QStringLiteral("Calculadora"), calculadora);
}

void PaginaF22::aplicarBloqueos(std::span<const ReglaBloqueo> reglas) {
    for (const ReglaBloqueo& regla : reglas) {
        if (!seCumple(regla.caso)) continue;
        const auto aplicar = [&](platform::forms::TextBox& caja) {
            switch (regla.accion) {
                case Accion::Bloquear:
                    BloquearControl(caja, false);
                    break;
                case Accion::Abrir:
                    BloquearControl(caja, true);
                    break;
                case Accion::QuitarLocked:
                    caja.setLocked(false);
                    break;
            }
        };
        if (regla.cajas.empty()) {
            for (const Casilla& c : casillas_) aplicar(linea(c.indice));
        } else {
            for (int i : regla.cajas)
                if (platform::forms::TextBox* caja = linea.at(i)) aplicar(*caja);
        }
    }
}

void PaginaF22::marcarQueAbre(int indice, bool abre) {
    platform::forms::TextBox& caja = linea(indice);
    const Casilla* c = casilla(indice);
    caja.setToolTipText(!abre                                  ? QString()
                        : c && !paginaf22_detail::digitada(*c) ? paginaf22_detail::kAyudaHojaEnter
                                                               : paginaf22_detail::kAyudaHoja);
    platform::forms::marcarCajaQueAbre(caja, abre);
}

bool PaginaF22::esBlanca(int indice) const {
    const platform::forms::TextBox* caja = linea.at(indice);
    return caja && caja->BackColor() == platform::forms::vbWhite;
}

bool PaginaF22::abrirCasilla(int indice) {
    hojaRecalculada_ = false;
    const Casilla* c = casilla(indice);
    if (!c || !c->abre || !c->abre->hoja) return false;
    const Apertura& a = *c->abre;
    gLineaActual = c->linea;
    if (c->codigoActual != kSinCambio) gCodigoActual = c->codigoActual;
    if (a.variante) gVarianteHoja = QString::fromUtf8(a.variante);
    Propiedades propiedades;
    for (const Propiedad& p : a.propiedades)
        if (p.nombre) propiedades.insert(QString::fromUtf8(p.nombre), QString::fromUtf8(p.valor));
    const unsigned long antes = pasadasGuardadas();
    const bool abierta = abrirHoja(QString::fromUtf8(a.hoja), this, propiedades);
    hojaRecalculada_ = pasadasGuardadas() != antes;
    return abierta;
}

// A stored amount that cannot be read now (the database or its server gone; the store has said why) is
// not shown as the 0 the failed read answers: the box keeps what it shows, since leaving it stores what
// it shows over the amount the store holds.
void PaginaF22::mostrarCodigo(int indice) {
    const Casilla* c = casilla(indice);
    if (!c) return;
    bool ok = true;
    const QString texto = TraerCodigo(c->codigo, &ok);
    if (!ok) return;
    linea(indice).setText(texto);
    marcarSinGuardar(indice, false);
}

void PaginaF22::mostrarGuardado() {
    const bool antes = mostrandoGuardado_;
    mostrandoGuardado_ = true;
    for (const Casilla& c : casillas_) {
        if (!linea.exists(c.indice)) continue;
        bool ok = true;
        const QString guardado = TraerCodigo(c.codigo, &ok);
        if (!ok) continue;
        MostrarEnCaja(linea(c.indice), c.entrada == Entrada::Texto ? guardado : textoMonto(ValorMonto(guardado)));
        marcarSinGuardar(c.indice, false);
    }
    mostrandoGuardado_ = antes;
    seguirTotales();
}

bool PaginaF22::cambiada(int indice) const {
    const Casilla* c = casilla(indice);
    const platform::forms::TextBox* caja = linea.at(indice);
    if (!c || !caja || !leerMonto(caja->Text())) return false;
    return ValorMonto(caja->Text()) != valorCodigo(c->codigo);
}

void PaginaF22::mostrar(int indice, double valor) {
    linea(indice).setText(textoMonto(valor));
    marcarSinGuardar(indice, false);
}

void PaginaF22::teclaSoloDigitos(int indice, int& KeyAscii) {
    FiltrarDigitos(linea(indice), KeyAscii);
    EnviarTab(KeyAscii);
    if (KeyAscii == platform::forms::vbKeyReturn || KeyAscii == platform::forms::vbKeyBack) {
        platform::forms::TextBox& caja = linea(indice);
        if (caja.Text().isEmpty()) return;
        const QString texto = platform::basic::Format(caja.Text(), platform::basic::kAmountPattern);
        // Backspace deletes what it deletes in any box: the selection, else the digit before the caret.
        if (KeyAscii == platform::forms::vbKeyBack)
            platform::forms::reescribirAntesDeTecla(caja, texto, true);
        else
            caja.setText(texto);
    }
}

void PaginaF22::salirDeCaja(int Index) {
    const Casilla* c = casilla(Index);
    if (c && paginaf22_detail::digitada(*c)) {
        platform::forms::TextBox& caja = linea(Index);
        const QString texto = caja.Text();
        const std::optional<double> monto = leerMonto(texto);
        const bool negativo = monto && *monto < 0 && c->sinNegativo;
        if (!monto || negativo) {
            platform::Beep();
            // The beep comes with its reason: a text that is no amount is named, as a worksheet names
            // it, so the user sees why what was typed was not kept.
            platform::MsgBox(negativo ? paginaf22_detail::kMensajePositivo : mensajeNumeroInvalido(texto),
                             platform::vbExclamation);
            mostrarCodigo(Index);
            rehusadaAlSalir_ = Index;
            // Back to the box for the correction, unless what it shows again would be refused too.
            if (leerMonto(caja.Text())) platform::forms::volverACaja(caja);
            return;
        }
    }
    if (sinFallaDelGuardado([&] { linea_LostFocus(Index); }))
        // What was typed is stored (Enter stores and stays in the box): typing starts over.
        tecleadas_.assign(posicion_.size(), false);
}

bool PaginaF22::sinFallaDelGuardado(const std::function<void()>& reaccion) {
    // The store says why it failed; a read for the pass's figures also throws, which goes on to the
    // event's own report once the boxes show the store again.
    const unsigned long fallas = store::fallasInformadas();
    try {
        reaccion();
    } catch (...) {
        if (store::fallasInformadas() != fallas) volverAlGuardado();
        throw;
    }
    if (store::fallasInformadas() == fallas) return true;
    volverAlGuardado();
    return false;
}

bool PaginaF22::tecleada(int indice) const {
    if (indice < 0 || size_t(indice) >= alEntrar_.size() || !linea.exists(indice)) return true;
    if (size_t(indice) < tecleadas_.size() && tecleadas_[size_t(indice)]) return true;
    // Text put in the box otherwise than by keys (a paste the box takes whole) counts when it changed
    // the amount the box showed.
    return leerMonto(linea.at(indice)->Text()) != leerMonto(alEntrar_[size_t(indice)]);
}

bool PaginaF22::guardarTecleada(int indice) { return guardarSi(indice, tecleada(indice)); }

bool PaginaF22::tecleadaSinGuardar(int indice) const {
    return indice >= 0 && size_t(indice) < sinGuardar_.size() && sinGuardar_[size_t(indice)];
}

bool PaginaF22::guardarTecleadaAlCerrar(int indice) { return guardarSi(indice, tecleadaSinGuardar(indice)); }

bool PaginaF22::guardarSi(int indice, bool tecleado) {
    const Casilla* c = casilla(indice);
    if (!c || !tecleado) return false;
    const bool guarda = cambiada(indice);
    const QString texto = linea(indice).Text();
    // Stored, or the store holds the amount already: the typing is in the store.
    if (guarda ? GuardarCodigo(c->codigo, 1, ValorMonto(texto)) : bool(leerMonto(texto)))
        marcarSinGuardar(indice, false);
    return guarda;
}

void PaginaF22::marcarSinGuardar(int indice, bool valor) {
    if (indice < 0) return;
    if (size_t(indice) >= sinGuardar_.size()) sinGuardar_.resize(size_t(indice) + 1, false);
    sinGuardar_[size_t(indice)] = valor;
}

void PaginaF22::volverAlGuardado() {
    // The typed amount and the figures that followed it are not what the store holds.
    tecleadas_.assign(posicion_.size(), false);
    sinGuardar_.assign(posicion_.size(), false);
    const bool antes = mostrandoGuardado_;
    mostrandoGuardado_ = true;
    for (const Casilla& c : casillas_)
        if (size_t(c.indice) < alEntrar_.size() && linea.exists(c.indice))
            MostrarEnCaja(linea(c.indice), alEntrar_[size_t(c.indice)]);
    mostrandoGuardado_ = antes;
    mostrarGuardado();
}

void PaginaF22::linea_DblClick(int Index) {
    if (!esBlanca(Index)) return;
    abrirCasilla(Index);
    gCampoCalculadora = nullptr;
    recalcular(true, true);
    redibujar();
}

void PaginaF22::linea_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode != platform::forms::vbKeyF2 || Shift != 0 || deOtroRegimen(Index)) return;
    const Casilla* c = casilla(Index);
    if (!c || !((paginaf22_detail::digitada(*c) && c->abre) || abreHojaConTecla(Index))) return;
    KeyCode = 0;
    linea_DblClick(Index);
}

bool PaginaF22::filtraTeclasMonto(int indice) const {
    const Casilla* c = casilla(indice);
    return c && c->entrada == Entrada::Digitada;
}

bool PaginaF22::teclaMontoTomada(int indice, int& KeyAscii) {
    if (KeyAscii < 32) return true;
    const platform::forms::TextBox& caja = linea(indice);
    const QString texto = caja.Text();
    // Only the key that replaces the whole amount (selected, or the box's "0", which gives way to what
    // is typed) is checked here: one typed among digits is left to the box's leave, which refuses a
    // text that is no amount whole, rather than joining what stands either side of a refused key.
    const bool reemplaza = texto.trimmed() == QLatin1String("0") ||
                           (!texto.isEmpty() && caja.hasSelectedText() && caja.selectedText() == texto);
    if (!reemplaza) return true;
    const QChar tecla{char16_t(KeyAscii)};
    const QString nuevo(tecla);
    const bool tomada = tecla != u' ' && tecla != u'+' && (nuevo == QLatin1String("-") || leerMonto(nuevo));
    if (tomada) {
        tecleoRechazado_ = -1;
        return true;
    }
    KeyAscii = 0;
    if (tecleoRechazado_ != indice) {
        tecleoRechazado_ = indice;
        platform::Beep();
    }
    return false;
}

bool PaginaF22::abreHojaConTecla(int indice) const {
    const Casilla* c = casilla(indice);
    return c && c->abre && (c->entrada == Entrada::Calculada || c->entrada == Entrada::Mostrada);
}

bool PaginaF22::teclaRehusada(int indice, int& KeyAscii) {
    return platform::forms::teclaCajaQueAbre(linea(indice), indice, tecleoRechazado_, KeyAscii);
}

void PaginaF22::teclaCajaConHoja(int indice, int& KeyAscii) {
    if (teclaRehusada(indice, KeyAscii)) linea_DblClick(indice);
}

void PaginaF22::Linea_GotFocus(int Index) {
    if (const Casilla* c = casilla(Index); c && c->ayuda) gLineaAyuda = QString::fromUtf8(c->ayuda);
}

void PaginaF22::linea_KeyPress(int Index, int& KeyAscii) {
    const Casilla* c = casilla(Index);
    if (!c) return;
    switch (c->entrada) {
        case Entrada::Digitada:
        case Entrada::Texto:
            EnviarTab(KeyAscii);
            return;
        case Entrada::SoloDigitos:
            teclaSoloDigitos(Index, KeyAscii);
            return;
        case Entrada::Calculada:
        case Entrada::Mostrada:
            // Without a worksheet, Enter runs the double-click all the same (a refresh).
            teclaCajaConHoja(Index, KeyAscii);
            return;
    }
}

}  // namespace pages
