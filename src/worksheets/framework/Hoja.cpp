#include "worksheets/framework/Hoja.h"

#include <QMetaObject>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <map>
#include <optional>

#include "common/CR_PRINT.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/OrdenLectura.h"
#include "common/WorksheetLook.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Grilla.h"
#include "worksheets/framework/Seguimiento.h"

namespace worksheets {
namespace hoja_detail {

using namespace platform::forms;

// While a child whose errors the worksheet ignores runs: its error boxes (critical) are not shown,
// everything else reaches the service in force.
class SinErrores : public platform::ForwardingServices {
public:
    SinErrores() : ForwardingServices(platform::services()) { platform::setServices(this); }
    ~SinErrores() override { platform::setServices(&next()); }
    int msgBox(const QString& prompt, int style, const QString& title) override {
        if ((style & 0x70) == platform::vbCritical) return platform::vbOK;
        return next().msgBox(prompt, style, title);
    }
};

class ClicsApartados {
public:
    explicit ClicsApartados(Form& f) {
        for (ControlBase* c : f.Controls())
            if (dynamic_cast<ComboBox*>(c) || dynamic_cast<ListBox*>(c) || dynamic_cast<CheckBox*>(c) ||
                dynamic_cast<OptionButton*>(c)) {
                apartados_.emplace_back(c, std::move(c->Click));
                c->Click = nullptr;
            }
    }
    ~ClicsApartados() {
        // A handler the load itself assigned stays.
        for (auto& [c, click] : apartados_)
            if (!c->Click) c->Click = std::move(click);
    }

private:
    std::vector<std::pair<ControlBase*, std::function<void()>>> apartados_;
};

// The line-help button: the small image button kept at the size of the place the window gives it.
// Its class lays itself out 36 pixels square, which hangs past the right edge of a window designed
// for a 22 x 21 button there; here the picture fills the place and the caption keeps its middle.
// Wherever the window moves it, it keeps that size.
class LibroChico : public BtnZKchicos {
public:
    LibroChico(QWidget* padre, const Twips& lugar)
        : BtnZKchicos(padre, {true, 0, QStringLiteral("L")}), ancho_(lugar.width), alto_(lugar.height) {
        Image1->setStretch(true);
        Move(lugar.left, lugar.top, lugar.width, lugar.height);
        Dimensionar();
    }

protected:
    void Dimensionar() override {
        setWidth(ancho_);
        setHeight(alto_);
        Image1->Move(0, 0, ancho_, alto_);
        const int anchoLabel = Label1->Width(), altoLabel = Label1->Height();
        Label1->Move((ancho_ - anchoLabel) / 2, (alto_ - altoLabel) / 2, anchoLabel, altoLabel);
        dimensionado_ = true;
    }

private:
    int ancho_, alto_;
};

}  // namespace hoja_detail

using namespace platform::forms;

Hoja::Hoja(const DeclaracionHoja& declaracion, QWidget* owner) : Hoja(declaracion, nullptr, owner) {}

Hoja::Hoja(const DeclaracionHoja& declaracion, const DeclaracionCajas* cajas, QWidget* owner)
    : Form(owner), decl_(declaracion) {
    setObjectName(QString::fromLatin1(decl_.nombre));
    setCaption(QString::fromUtf8(decl_.caption));
    Move(decl_.lugar.left, decl_.lugar.top, decl_.lugar.width, decl_.lugar.height);
    if (!decl_.cajaCierre) setControlBox(false);

    if (decl_.encabezado != Encabezado::Ninguno) {
        linea = poner<Label>("linea", {480, 120, 4000, 255});
        linea->setFontBold(true);
        if (decl_.encabezado == Encabezado::LineaActual || decl_.encabezado == Encabezado::SetLine ||
            decl_.encabezado == Encabezado::LineaOReverso) {
            Picture1[0] = poner<PictureBox>("Picture1", {120, 120, 255, 255});
            Picture1[0]->setIndex(0);
            Picture1[1] = poner<PictureBox>("Picture1", {4600, 120, 255, 255});
            Picture1[1]->setIndex(1);
            TotLin = poner<Label>("TotLin", {4900, 120, 1500, 255});
            TotLin->setAlignment(vbRightJustify);
        }
    }
    if (decl_.libro == Libro::BotonL) {
        auto* l = ponerBoton("Libro", "L", {decl_.lugar.width - 615, 90, 375, 315}, this);
        l->Click = [] { AyudaLineaActual(); };
        LibroBtn = l;
    } else if (decl_.libro == Libro::Deshabilitado) {
        auto* l = new hoja_detail::LibroChico(this, {decl_.lugar.width - 570, 90, 330, 315});
        l->setObjectName(QStringLiteral("Libro"));
        l->Click = [] { AyudaLineaActual(); };
        LibroBtn = l;
    }
    if (decl_.areaDesplazable.width > 0 && decl_.areaDesplazable.height > 0) {
        const Twips& a = decl_.areaDesplazable;
        auto* area = new QScrollArea(this);
        area->setObjectName(QStringLiteral("Contenido"));
        area->setFrameShape(QFrame::NoFrame);
        area->setGeometry(toPixels(a.left), toPixels(a.top), toPixels(a.width), toPixels(a.height));
        contenido_ = new QWidget;
        const int ancho = decl_.anchoContenido > 0
                              ? toPixels(decl_.anchoContenido)
                              : toPixels(a.width) - area->verticalScrollBar()->sizeHint().width();
        int alto = toPixels(std::max(decl_.altoContenido, a.height));
        // Content that scrolls sideways and declares a height that fits the area above the sideways
        // bar takes no vertical bar (content without a declared height keeps the area's).
        const int barra = area->horizontalScrollBar()->sizeHint().height();
        if (ancho > toPixels(a.width) && decl_.altoContenido > 0 &&
            toPixels(decl_.altoContenido) <= toPixels(a.height) - barra)
            alto = toPixels(a.height) - barra;
        contenido_->resize(ancho, alto);
        area->setWidget(contenido_);
        // An area that fills the window (but for the pixel its twips round to) scrolls the window.
        if (area->geometry().adjusted(0, 0, 1, 1).contains(rect()))
            desplazaSola(area);
        else if (ancho > toPixels(a.width))
            desplazaDeLado(area);
    }
    for (const Etiqueta& e : decl_.etiquetas) etiquetas_.push_back(ponerEtiqueta(contenedor(), e));
    for (const Boton& b : decl_.botones) ponerBotonDeclarado(b);
    // Without a button that accepts, the Cancel that saves is the window's way to accept.
    for (size_t k = 0; k < decl_.botones.size() && !DefaultButton(); ++k)
        if (decl_.botones[k].rol == RolBoton::CancelarGuarda) setDefaultButton(botonesDeclarados_[k]);
    for (const Eleccion& e : decl_.elecciones) {
        ControlBase* c = ponerEleccion(contenedor(), e);
        c->Click = [this, c] { alPulsar(c->widget()->objectName(), c->Index()); };
        if (e.tabIndex >= 0) c->setTabIndex(e.tabIndex);
        elecciones_.push_back(c);
    }
    // Without a cancel button Escape does what the close box does (a close that stores stores); a
    // window designed without a close box is left by its one way out (Form_QueryUnload).
    setDefaultFromEveryControl(false);
    if (cajas) cajas_ = std::make_unique<Cajas>(*this, *cajas, contenedor());
    ponerMarcos();
    ponerPestanas();
}

Hoja::~Hoja() = default;

bool Hoja::confirmarTodo() { return (!cajas_ || cajas_->salirActiva()) && confirmarPendiente(); }

QString textoSetLine(const DeclaracionHoja& d, int linea, int codigo) {
    const QString sc = QStringLiteral(", Cód. S/C");
    if (linea == -1 && codigo == -1) return QStringLiteral("Estamos en la línea S/L") + sc;
    QString t = QString::fromUtf8(d.setLinePrefijo) + platform::basic::Str(linea);
    if (!d.setLineCodigo) return t;
    if (codigo == -1 || (d.setLineCodigoSinNumero && codigo == d.setLineCodigoSinNumero)) return t + sc;
    if (d.setLineCodigoSolo && codigo == d.setLineCodigoSolo)
        return t + QStringLiteral(", ") + platform::basic::Str(codigo);
    return t + QString::fromUtf8(d.setLineCodigo) +
           (d.setLineCodigoConBlanco ? platform::basic::Str(codigo) : QString::number(codigo));
}

QString textoReverso(int codigoReverso) {
    return QStringLiteral("Estamos en el Cód ") + EnteroATexto(codigoReverso) + QStringLiteral(" Reverso");
}

double Hoja::montoCaja(const platform::forms::TextBox* caja) const {
    const int k = cajas_ ? cajas_->indiceDe(caja) : -1;
    return k >= 0 ? cajas_->valor(k) : 0.0;
}

void Hoja::ponerMonto(platform::forms::TextBox* caja, double monto) {
    const int k = cajas_ ? cajas_->indiceDe(caja) : -1;
    if (k >= 0) cajas_->escribir(k, monto);
}

namespace hoja_detail {
QStringList& nombresRegistrados() {
    static QStringList n;
    return n;
}
}  // namespace hoja_detail

void anotarHojaRegistrada(const QString& nombre) {
    QStringList& n = hoja_detail::nombresRegistrados();
    if (!n.contains(nombre, Qt::CaseInsensitive)) n << nombre;
}

QStringList hojasRegistradas() { return hoja_detail::nombresRegistrados(); }

double codigoOCero(double codigo) { return ValorMonto(TraerCodigo(codigo)); }

double detalleOCero(const QString& nombre, double grupo) { return ValorMonto(TraerDetalle(nombre, grupo)); }

platform::db::Connection& Hoja::conexionF22() {
    store::asegurarConexionF22();
    return gConexionF22;
}

void Hoja::colocar() {
    switch (decl_.colocacion) {
        case Colocacion::Diseno:
            break;
        case Colocacion::Centra:
            CentraFormulario(*this);
            break;
        case Colocacion::CentrarModo0:
            CentrarFormulario(*this, 0);
            break;
        case Colocacion::CentrarModo2:
            CentrarFormulario(*this, 2);
            break;
        case Colocacion::CentrarModo0YCentra:
            CentrarFormulario(*this, 0);
            CentraFormulario(*this);
            break;
    }
}

void Hoja::escribirEncabezado() {
    switch (decl_.encabezado) {
        case Encabezado::Ninguno:
            break;
        case Encabezado::LineaActual:
            MuestraLineaActual(*linea, *Picture1[0], *Picture1[1], *TotLin);
            break;
        case Encabezado::LineaSimple:
            MuestraLineaSimple(*linea);
            break;
        case Encabezado::SetLine:
            gCampoCalculadora = nullptr;
            linea->setAutoSize(true);
            linea->setCaption(textoSetLine(decl_, gLineaActual, gCodigoActual));
            ubicarJuntoALinea();
            break;
        case Encabezado::LineaOReverso:
            if (gLineaActual != -1) {
                MuestraLineaActual(*linea, *Picture1[0], *Picture1[1], *TotLin);
                break;
            }
            gCampoCalculadora = nullptr;
            linea->setAutoSize(true);
            linea->setCaption(textoReverso(gCodigoReverso));
            ubicarJuntoALinea();
            break;
        case Encabezado::Propio:
            encabezadoPropio();
            break;
        case Encabezado::TextoLibre:
            linea->setCaption(QString::fromUtf8(decl_.textoEncabezado ? decl_.textoEncabezado : ""));
            break;
    }
    totalAntesDelLibro();
}

// The line's amount ends before the "L" button: after a long header ("..., Cód. S/C") it ran under
// the button and out of a narrow window, its digits hidden; narrower, it is drawn condensed.
void Hoja::totalAntesDelLibro() {
    if (!TotLin || !LibroBtn) return;
    const int fin = LibroBtn->Left() - 60;
    if (TotLin->Left() + TotLin->Width() > fin) TotLin->setWidth(std::max(0, fin - TotLin->Left()));
}

// The icons and the line total around the header, as the line header places them; the total shows
// the amount the opener handed over with the line.
void Hoja::ubicarJuntoALinea() {
    Picture1[1]->setLeft(linea->Width() + linea->Left() + 60);
    TotLin->setLeft(Picture1[1]->Width() + Picture1[1]->Left() + 60);
    Picture1[0]->setTop(linea->Top());
    Picture1[0]->setLeft(linea->Left() - 155);
    TotLin->setTop(linea->Top());
    Picture1[1]->setTop(TotLin->Top());
    Picture1[1]->setLeft(TotLin->Left() - 240);
    TotLin->setAlignment(vbRightJustify);
    TotLin->setCaption(gMontoLineaActual);
    totalAntesDelLibro();
}

void Hoja::Form_Load() {
    ordenarDeclarados();
    if (!teclasDadas_) {
        teclasDadas_ = true;
        darTeclasDeAcceso();
        // Tab goes down the screen: the typed boxes in reading order, whatever the locks and the tab.
        new OrdenDeLectura(*this);
    }
    enMarcha_ = true;
    aceptada_ = false;
    // The worksheet's own help topics, where it declares them.
    if (decl_.claveAyuda) gClaveAyuda = QString::fromLatin1(decl_.claveAyuda);
    if (decl_.contextoAyuda) setProperty("HelpContextID", decl_.contextoAyuda);
    colocar();
    if (auto* imagen = dynamic_cast<BtnZKBase*>(LibroBtn))
        imagen->setEnabled(false);  // the help of the line is not offered from here
    else if (LibroBtn)
        LibroBtn->widget()->setEnabled(true);
    escribirEncabezado();
    {
        // A selection made by code while the window loads runs no handler: the Click of the list,
        // check and option controls is set aside until the load is over.
        hoja_detail::ClicsApartados apartados(*this);
        if (cajas_) cajas_->cargar();
        prepararCarga();
        cargar();
        Calc();
        for (Grilla* g : grillas()) g->celdaActualVisible();
        // What the window shows once loaded is what a refused text gives back.
        if (cajas_) cajas_->recordarMontos();
    }
    abierta_ = false;
}

void Hoja::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    if (abierta_ || !Loaded()) return;
    abierta_ = true;
    enfocarAlAbrir();
}

// The first box that takes typing or grid that takes rows, in tab order; without one, the first
// control that is not a button. A load that put the focus on a control other than a button keeps it.
void Hoja::enfocarAlAbrir() {
    const auto esBoton = [](ControlBase* c) { return !c || c->isButton(); };
    // A box not locked (locked: computed figures, boxes that open a worksheet) or a grid that takes
    // rows; lists and options come after them, as does a certificate's number before its months.
    const auto tomaTexto = [this](ControlBase* c) {
        if (auto* t = dynamic_cast<TextBox*>(c)) return !t->Locked();
        return std::any_of(grillas().begin(), grillas().end(),
                           [c](const Grilla* g) { return g->GrPartic == c && !g->grilla().soloMostrar; });
    };
    if (QWidget* w = focusWidget(); w && !esBoton(ControlBase::of(w))) return;
    std::vector<ControlBase*> cs;
    for (ControlBase* c : Controls()) {
        QWidget* w = c->widget();
        if (c->focusable() && c->TabStop() && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            cs.push_back(c);
    }
    std::stable_sort(cs.begin(), cs.end(),
                     [](ControlBase* a, ControlBase* b) { return a->TabIndex() < b->TabIndex(); });
    ControlBase* elegido = nullptr;
    for (ControlBase* c : cs)
        if (tomaTexto(c)) {
            elegido = c;
            break;
        }
    if (!elegido)
        for (ControlBase* c : cs)
            if (!esBoton(c)) {
                elegido = c;
                break;
            }
    if (elegido) elegido->widget()->setFocus(Qt::TabFocusReason);
}

void Hoja::pulsar(const QString& nombreBoton) {
    const Boton* b = nullptr;
    for (const Boton& x : decl_.botones)
        if (QString::fromLatin1(x.nombre).compare(nombreBoton, Qt::CaseInsensitive) == 0) b = &x;
    // A plain button has no role: its click reaches alPulsar only.
    if (!b || enCierre_ || b->rol == RolBoton::Propio) return;
    if (!confirmarTodo()) return;
    switch (b->rol) {
        case RolBoton::AceptarGuarda:
        case RolBoton::CancelarGuarda:
            if (!guardar()) return;
            aceptada_ = true;
            break;
        case RolBoton::AceptarCierra:
            aceptada_ = true;
            break;
        case RolBoton::Cancelar:
        case RolBoton::Propio:
            break;
    }
    cerrar();
}

void Hoja::cerrar() {
    cerrandoPorBoton_ = true;
    Unload(vbFormCode);
    cerrandoPorBoton_ = false;
}

bool Hoja::guardar() {
    if (!confirmarTodo()) return false;
    Calc();
    if (!validarAntesDeGuardar() || !ValidaDatos()) return false;
    return enUnaTransaccion([this] { return (!cajas_ || cajas_->guardar()) && guardarEnTransaccion(); });
}

bool Hoja::enUnaTransaccion(const std::function<bool()>& escribir) {
    return store::enUnaTransaccion(conexionF22(), escribir);
}

int Hoja::mensaje(const QString& texto, int estilo) {
    return platform::MsgBox(texto, estilo, QString::fromUtf8(decl_.tituloMensajes));
}

void Hoja::aviso(const QString& texto) {
    platform::Beep();
    mensaje(texto, platform::vbExclamation);
}

std::optional<double> Hoja::ufDelAnio(int mes) {
    const std::optional<double> uf = ufAnioComercial(mes);
    // Said once, at a computation that may say it (not while a typed figure is followed).
    if (!uf && !faltaUfDicha_ && !SeguimientoTecleo::enCurso()) {
        faltaUfDicha_ = true;
        aviso(textoFaltaUf(mes));
    }
    return uf;
}

std::optional<std::map<QString, QString>> Hoja::abrirHijaDeCelda(const QString& nombre,
                                                                 const pages::Propiedades& p) {
    std::optional<std::map<QString, QString>> devueltos;
    abrirHija(nombre, p, [&](Form& f) {
        if (auto* h = dynamic_cast<Hoja*>(&f); h && h->Aceptada()) devueltos = h->valoresDevueltos();
    });
    return devueltos;
}

bool Hoja::abrirHija(const QString& nombre, const pages::Propiedades& p,
                     const pages::AlCerrarHoja& alCerrarHija) {
    std::optional<hoja_detail::SinErrores> sinErrores;
    if (decl_.ignorarErroresHija) sinErrores.emplace();
    try {
        return pages::abrirHoja(nombre, this, p, alCerrarHija);
    } catch (const std::exception& e) {
        if (!decl_.ignorarErroresHija) reportHandlerError(e);
    } catch (...) {
        if (!decl_.ignorarErroresHija) reportHandlerError();
    }
    return true;
}

void Hoja::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (UnloadMode == vbFormControlMenu && !decl_.cajaCierre) {
        // No close box: Escape and Alt+F4 (with no window manager nothing else closes a window) press
        // its way out, with that button's own checks and store: the button that cancels, else the
        // Cancel that saves, else its one Aceptar.
        Cancel = 1;
        for (const RolBoton rol :
             {RolBoton::Cancelar, RolBoton::CancelarGuarda, RolBoton::AceptarCierra, RolBoton::AceptarGuarda})
            for (size_t k = 0; k < decl_.botones.size(); ++k) {
                ControlBase* b = botonesDeclarados_[k];
                if (decl_.botones[k].rol == rol && b->widget()->isVisible() && b->widget()->isEnabled()) {
                    b->press();
                    return;
                }
            }
        return;
    }
    // A window whose close is its one way to accept (it has no button to accept or cancel) takes the
    // amount being typed as Ctrl+Enter does, whether the close box, Escape or Alt+F4 closes it: left to
    // the close, a month typed and already counted in the window's totals was dropped. One refused
    // keeps the window open, its reason said at the box.
    if (UnloadMode == vbFormControlMenu && !cerrandoPorBoton_ && !tomadaAlAceptar_ && !decl_.guardaAlCerrar &&
        !tieneBotonDeRol() && !confirmarTodo()) {
        Cancel = 1;
        return;
    }
    if (decl_.guardaAlCerrar && !cerrandoPorBoton_) {
        enCierre_ = true;
        const bool ok = guardar();
        enCierre_ = false;
        // A store that failed keeps the window open with its message, so nothing typed is lost.
        if (!ok) Cancel = 1;
    }
}

bool Hoja::tieneBotonDeRol() const {
    return std::any_of(decl_.botones.begin(), decl_.botones.end(),
                       [](const Boton& b) { return b.rol != RolBoton::Propio; });
}

bool Hoja::AcceptWithoutButton() {
    // A window that only shows (its one role button closes it) is accepted by that button; one with
    // no role button at all by its close.
    ControlBase* unico = nullptr;
    for (size_t k = 0; k < decl_.botones.size(); ++k) {
        if (decl_.botones[k].rol == RolBoton::Propio) continue;
        if (unico || decl_.botones[k].rol != RolBoton::Cancelar) return false;
        unico = botonesDeclarados_[k];
    }
    if (unico) {
        if (!unico->widget()->isVisible() || !unico->widget()->isEnabled()) return false;
        unico->press();
    } else if (confirmarTodo()) {
        // Taken once: the close does not leave the box again.
        tomadaAlAceptar_ = true;
        close();
        tomadaAlAceptar_ = false;
    }
    return true;
}

void Hoja::Form_Unload(int& Cancel) {
    (void)Cancel;
    alCerrar();
}

void Hoja::paintEvent(QPaintEvent* e) {
    Form::paintEvent(e);
    if (!pintada_) {
        pintada_ = true;
        // After the paint: a notice of the first paint (its own event loop) run inside it left the
        // window blank behind the notice, its controls unpainted until it was answered.
        QMetaObject::invokeMethod(
            this, [this] { alPrimerPintado(); }, Qt::QueuedConnection);
    }
}

}  // namespace worksheets
