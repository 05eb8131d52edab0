#include "worksheets/framework/Hoja.h"

#include <QAbstractButton>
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

namespace {
// The caption of a button that takes an access key, and the key it was designed with (null: none);
// nullptr for a control that is no such button.
std::optional<QString> captionDeBoton(ControlBase* c) {
    if (auto* b = dynamic_cast<CommandButton*>(c)) return b->Caption();
    if (auto* b = dynamic_cast<BtnZK*>(c)) return b->Caption();
    return std::nullopt;
}
QChar teclaDe(ControlBase* c) {
    if (auto* b = dynamic_cast<CommandButton*>(c)) return b->AccessKey();
    if (auto* b = dynamic_cast<BtnZK*>(c)) return b->AccessKey();
    return {};
}
void darTecla(ControlBase* c, QChar letra) {
    if (auto* b = dynamic_cast<CommandButton*>(c)) b->setAccessKey(letra);
    if (auto* b = dynamic_cast<BtnZK*>(c)) b->setAccessKey(letra);
}

// Every button of the window with a caption gets an underlined letter of its own (Alt and the letter
// press it), so the buttons are a chord away from any box: the accepting button first, then the
// cancelling one, then the others in tab order; a letter of the caption's words' starts before the
// others; a letter another control of the window already marks (a caption's own "&") is not given.
void darTeclasDeAcceso(Form& f) {
    std::vector<ControlBase*> botones;
    QString usadas;
    for (ControlBase* c : f.Controls()) {
        if (const QChar t = teclaDe(c); !t.isNull()) {
            usadas += t.toLower();
            continue;
        }
        if (auto* a = dynamic_cast<QAbstractButton*>(c->widget())) {
            if (const QChar t = teclaDeAcceso(a->text()); !t.isNull()) usadas += t;
            if (!captionDeBoton(c)) continue;
        }
        if (const auto caption = captionDeBoton(c); caption && !caption->trimmed().isEmpty())
            botones.push_back(c);
    }
    const auto orden = [&f](ControlBase* c) {
        return c == f.DefaultButton() ? 0 : c == f.CancelButton() ? 1 : 2;
    };
    std::stable_sort(botones.begin(), botones.end(), [&orden](ControlBase* a, ControlBase* b) {
        return orden(a) != orden(b) ? orden(a) < orden(b) : a->TabIndex() < b->TabIndex();
    });
    // The elements of one control array with one caption (a "Grabar" on each tab) share their letter
    // where only one of them is on screen at a time; two on screen together (one beside each list)
    // each get their own, so Alt and the letter press one button, never only move the focus.
    const auto aLaVista = [&f](const ControlBase* c) { return c->widget()->isVisibleTo(&f); };
    std::map<std::pair<QString, QString>, std::pair<QChar, std::vector<ControlBase*>>> deArreglo;
    for (ControlBase* c : botones) {
        const QString caption = *captionDeBoton(c);
        const std::pair<QString, QString> arreglo{c->Index() >= 0 ? c->widget()->objectName() : QString(),
                                                  caption};
        if (const auto it = deArreglo.find(arreglo); it != deArreglo.end()) {
            auto& [letra, conLetra] = it->second;
            const bool juntos = aLaVista(c) && std::any_of(conLetra.begin(), conLetra.end(), aLaVista);
            if (!juntos) {
                darTecla(c, letra);
                conLetra.push_back(c);
                continue;
            }
        }
        QString candidatas;
        for (qsizetype i = 0; i < caption.size(); ++i)
            if (caption.at(i).isLetter() && (i == 0 || !caption.at(i - 1).isLetterOrNumber()))
                candidatas += caption.at(i).toLower();
        for (const QChar ch : caption)
            if (ch.isLetterOrNumber()) candidatas += ch.toLower();
        for (const QChar ch : candidatas)
            if (!usadas.contains(ch)) {
                usadas += ch;
                darTecla(c, ch);
                if (c->Index() >= 0 && !deArreglo.contains(arreglo)) deArreglo[arreglo] = {ch, {c}};
                break;
            }
    }
}

// mudar for a control known by its base.
void mudarControl(ControlBase* c, QWidget* padre, const Twips& lugar, bool visible) {
    c->widget()->setParent(padre);
    c->Move(lugar.left, lugar.top, lugar.width, lugar.height);
    c->widget()->setVisible(visible);
}
}  // namespace

Hoja::Hoja(const DeclaracionHoja& declaracion, QWidget* owner) : Hoja(declaracion, nullptr, owner) {}

Hoja::Hoja(const DeclaracionHoja& declaracion, const DeclaracionCajas* cajas, QWidget* owner)
    : Form(owner), decl_(declaracion) {
    setObjectName(QString::fromLatin1(decl_.nombre));
    setCaption(QString::fromUtf8(decl_.caption));
    Move(decl_.lugar.left, decl_.lugar.top, decl_.lugar.width, decl_.lugar.height);
    if (!decl_.cajaCierre) setWindowFlag(Qt::WindowCloseButtonHint, false);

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

void Hoja::ponerBotonDeclarado(const Boton& b) {
    const bool propio = b.rol == RolBoton::Propio;
    // The confirming look for the buttons that accept or save, the cancelling one otherwise.
    const bool confirma = b.rol == RolBoton::AceptarGuarda || b.rol == RolBoton::AceptarCierra;
    const int estilo = b.estilo >= 0 ? b.estilo : confirma ? 0 : 1;
    QWidget* padre = !propio || b.marco == kMarcoVentana ? this : contenedor();
    const QString caption = QString::fromUtf8(b.caption ? b.caption : "");
    ControlBase* c = nullptr;
    switch (b.aspecto) {
        case AspectoBoton::ZK: {
            auto* z = platform::forms::poner<BtnZK>(padre, b.nombre, b.lugar,
                                                    BtnZK::Properties{caption, true, estilo});
            botones_.push_back(z);
            c = z;
            break;
        }
        case AspectoBoton::Comun: {
            auto* p = platform::forms::poner<CommandButton>(padre, b.nombre, b.lugar);
            if (b.caption) p->setCaption(caption);
            c = p;
            break;
        }
        case AspectoBoton::Chico:
            c = platform::forms::poner<BtnZKchicos>(padre, b.nombre, b.lugar,
                                                    BtnZKchicos::Properties{true, estilo, caption});
            break;
    }
    if (b.indice >= 0) c->setIndex(b.indice);
    if (b.tabIndex >= 0) c->setTabIndex(b.tabIndex);
    botonesDeclarados_.push_back(c);
    if (propio) {
        c->Click = [this, c] { alPulsar(c->widget()->objectName(), c->Index()); };
        if (b.teclaEsClic)
            c->KeyPress = [this, c](int& k) {
                k = 0;
                alPulsar(c->widget()->objectName(), c->Index());
            };
        return;
    }
    const QString nombre = QString::fromLatin1(b.nombre);
    c->Click = [this, nombre] { alPulsarRol(nombre); };
    if (b.teclaEsClic)
        c->KeyPress = [this, nombre](int& k) {
            k = 0;
            alPulsarRol(nombre);
        };
    // Escape presses the button that cancels; a Cancel that saves never answers it. Enter presses the
    // first that accepts from the controls that make no use of it (an option, a check, a list): the
    // boxes and grids keep Enter to move on. Ctrl+Enter presses it from anywhere.
    if (b.rol == RolBoton::Cancelar && !CancelButton()) setCancelButton(c);
    if (confirma && !DefaultButton()) setDefaultButton(c);
}

void Hoja::ponerMarcos() {
    for (const Marco& m : decl_.marcos) {
        Frame* f = ponerMarco(contenedor(), m);
        // Holding nothing, it lies under what it is drawn around.
        if (m.numero == 0) f->lower();
        marcosDeclarados_.push_back(f);
    }
    // Every frame exists before any takes what stands on it: one may stand on a frame declared after it.
    for (size_t k = 0; k < decl_.marcos.size(); ++k)
        if (decl_.marcos[k].numero != 0) colocarCajas(decl_.marcos[k].numero, marcosDeclarados_[k]);
}

void Hoja::ponerPestanas() {
    for (const DeclaracionPestanas& dp : decl_.pestanas) {
        QWidget* sobre = marco(dp.marco);
        auto* tira = platform::forms::poner<TabStrip>(sobre ? sobre : contenedor(), dp.nombre, dp.lugar);
        auto p = std::make_unique<Pestanas>(*tira);
        std::vector<const char*> captions;
        for (const Pestana& t : dp.pestanas) captions.push_back(t.caption);
        const std::vector<Frame*> frames = p->agregarMarcos(captions, dp.lugarMarcos, dp.nombreMarcos);
        const QString nombre = QString::fromLatin1(dp.nombre);
        p->AlCambiar = [this, nombre](int anterior) { alCambiarPestana(nombre, anterior); };
        pestanas_.push_back(std::move(p));
        for (size_t i = 0; i < frames.size(); ++i) {
            if (const char* c = dp.pestanas[i].captionMarco) frames[i]->setCaption(QString::fromUtf8(c));
            colocarCajas(dp.pestanas[i].marco, frames[i]);
        }
    }
}

QWidget* Hoja::marco(int n) const {
    if (n == 0) return contenedor();
    const auto it = marcos_.find(n);
    return it == marcos_.end() ? nullptr : it->second;
}

Pestanas* Hoja::pestanas(const char* nombre) const {
    for (size_t k = 0; k < decl_.pestanas.size() && k < pestanas_.size(); ++k)
        if (qstrcmp(decl_.pestanas[k].nombre, nombre) == 0) return pestanas_[k].get();
    return nullptr;
}

ControlBase* Hoja::controlDeclarado(const char* nombre, int indice) const {
    for (size_t k = 0; k < decl_.botones.size(); ++k) {
        const Boton& b = decl_.botones[k];
        if (qstrcmp(b.nombre, nombre) == 0 && b.indice == indice) return botonesDeclarados_[k];
    }
    for (size_t k = 0; k < decl_.elecciones.size(); ++k) {
        const Eleccion& e = decl_.elecciones[k];
        if (qstrcmp(e.nombre, nombre) == 0 && e.indice == indice) return elecciones_[k];
    }
    for (size_t k = 0; k < decl_.marcos.size(); ++k) {
        const Marco& m = decl_.marcos[k];
        if (qstrcmp(m.nombre, nombre) == 0 && m.indice == indice) return marcosDeclarados_[k];
    }
    return nullptr;
}

void Hoja::ordenarDeclarados() {
    if (ordenados_) return;
    ordenados_ = true;
    int ultimo = 0;
    for (ControlBase* c : Controls()) ultimo = std::max(ultimo, c->TabIndex());
    // The window's own buttons and choices stand as if made last by hand, in the order of the
    // declaration: at the end of the focus chain (where the focus goes when a tab hides the one that
    // had it) and over their siblings; without a number, last in the tab order too.
    struct Declarado {
        ControlBase* c;
        int tabIndex;
        int grupo;  // the group after the controls made by hand (0 for a numbered one)
    };
    std::vector<Declarado> ds;
    for (size_t k = 0; k < decl_.botones.size(); ++k)
        if (decl_.botones[k].rol == RolBoton::Propio)
            ds.push_back({botonesDeclarados_[k], decl_.botones[k].tabIndex, 0});
    for (size_t k = 0; k < decl_.elecciones.size(); ++k)
        ds.push_back({elecciones_[k], decl_.elecciones[k].tabIndex, 0});
    for (Declarado& d : ds)
        if (d.tabIndex < 0) d.grupo = -1 - d.tabIndex;
    std::stable_sort(ds.begin(), ds.end(),
                     [](const Declarado& a, const Declarado& b) { return a.grupo < b.grupo; });
    for (const Declarado& d : ds) {
        QWidget* w = d.c->widget();
        // The last widget of the chain that takes the focus (Qt links none after one that takes none).
        QWidget* fin = previousInFocusChain();
        while (fin != this && (fin->focusPolicy() == Qt::NoFocus || fin == w || w->isAncestorOf(fin)))
            fin = fin->previousInFocusChain();
        if (fin != this) QWidget::setTabOrder(fin, w);
        w->raise();
        if (d.tabIndex < 0) d.c->setTabIndex(++ultimo);
    }
}

void Hoja::colocarCajas(int marco, QWidget* padre) {
    if (!padre) return;
    if (marco != 0) marcos_[marco] = padre;
    for (size_t k = 0; k < decl_.marcos.size(); ++k) {
        const Marco& m = decl_.marcos[k];
        if (m.sobre == marco && marcosDeclarados_[k] != padre)
            mudarControl(marcosDeclarados_[k], padre, m.lugar, true);
    }
    for (size_t k = 0; k < decl_.etiquetas.size(); ++k) {
        const Etiqueta& e = decl_.etiquetas[k];
        if (e.marco == marco) mudar(etiquetas_[k], padre, e.lugar, e.visible);
    }
    for (size_t k = 0; k < decl_.botones.size(); ++k) {
        const Boton& b = decl_.botones[k];
        if (b.rol == RolBoton::Propio && b.marco == marco)
            mudarControl(botonesDeclarados_[k], padre, b.lugar, true);
    }
    for (size_t k = 0; k < decl_.elecciones.size(); ++k) {
        const Eleccion& e = decl_.elecciones[k];
        if (e.marco == marco) mudarControl(elecciones_[k], padre, e.lugar, e.visible);
    }
    if (cajas_) cajas_->colocar(marco, padre);
}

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

platform::forms::Label* Hoja::etiqueta(const char* nombre, int indice) const {
    for (size_t k = 0; k < decl_.etiquetas.size(); ++k) {
        const Etiqueta& e = decl_.etiquetas[k];
        if (e.nombre && qstrcmp(e.nombre, nombre) == 0 && e.indice == indice) return etiquetas_[k];
    }
    return nullptr;
}

void Hoja::etiquetasAlFrente() {
    for (auto* l : etiquetas_) l->raise();
}

void Hoja::tabAntesDe(ControlBase& c, const ControlBase& siguiente) {
    const int lugar = siguiente.TabIndex();
    for (ControlBase* otro : Controls())
        if (otro != &c && otro->TabIndex() >= lugar) otro->setTabIndex(otro->TabIndex() + 1);
    c.setTabIndex(lugar);
}

void Hoja::botonesDeRolTrasLoHecho() {
    int ultimo = 0;
    for (ControlBase* c : Controls()) ultimo = std::max(ultimo, c->TabIndex());
    for (size_t k = 0; k < decl_.botones.size(); ++k)
        if (decl_.botones[k].rol != RolBoton::Propio && decl_.botones[k].tabIndex < 0)
            botonesDeclarados_[k]->setTabIndex(++ultimo);
}

platform::forms::TextBox* Hoja::cajaDe(const char* nombre, int indice) const {
    if (!cajas_) return nullptr;
    const int k = cajas_->indiceDe(QString::fromLatin1(nombre), indice);
    return k >= 0 ? cajas_->caja(k) : nullptr;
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

CommandButton* Hoja::ponerBoton(const char* nombre, const char* caption, const Twips& t, QWidget* padre) {
    auto* b = poner<CommandButton>(nombre, t, padre ? padre : contenedor());
    b->setCaption(QString::fromUtf8(caption));
    b->Click = [this, b] { alPulsar(b->objectName(), b->Index()); };
    return b;
}

BtnZK* Hoja::ponerBotonZK(const char* nombre, const char* caption, const Twips& t, int estilo, QWidget* padre,
                          int indice) {
    auto* b = platform::forms::poner<BtnZK>(padre ? padre : contenedor(), nombre, t,
                                            BtnZK::Properties{QString::fromUtf8(caption), true, estilo});
    b->setIndex(indice);
    b->Click = [this, b] { alPulsar(b->objectName(), b->Index()); };
    return b;
}

double codigoOCero(double codigo) { return ValorMonto(TraerCodigo(codigo)); }

double detalleOCero(const QString& nombre, double grupo) { return ValorMonto(TraerDetalle(nombre, grupo)); }

BtnZK* Hoja::boton(const QString& nombre) const {
    for (BtnZK* b : botones_)
        if (b->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

platform::db::Connection& Hoja::conexion() {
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
        darTeclasDeAcceso(*this);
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
    return store::enUnaTransaccion(conexion(), escribir);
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
    if (!uf && !faltaUfDicha_) {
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
    if (decl_.guardaAlCerrar && !cerrandoPorBoton_) {
        enCierre_ = true;
        const bool ok = guardar();
        enCierre_ = false;
        // A store that failed keeps the window open with its message, so nothing typed is lost.
        if (!ok) Cancel = 1;
    }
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
        close();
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
