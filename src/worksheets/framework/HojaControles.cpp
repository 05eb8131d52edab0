// The declared controls of a worksheet: made from the declaration, found by name, moved onto their
// frames, put in the tab order and given their access keys. The window's lifecycle (load, header,
// buttons' roles, save, close) is in Hoja.cpp.
#include <QAbstractButton>
#include <algorithm>
#include <optional>

#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets {

using namespace platform::forms;

namespace hoja_controles_detail {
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

// mudar for a control known by its base.
void mudarControl(ControlBase* c, QWidget* padre, const Twips& lugar, bool visible) {
    c->widget()->setParent(padre);
    c->Move(lugar.left, lugar.top, lugar.width, lugar.height);
    c->widget()->setVisible(visible);
}
}  // namespace hoja_controles_detail

using namespace hoja_controles_detail;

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

void Hoja::pulsarCaja(int i) {
    const Caja& c = cajas_->declaracion(i);
    alPulsar(QString::fromLatin1(c.nombre), c.indice);
}

platform::forms::TextBox* Hoja::cajaDe(const char* nombre, int indice) const {
    if (!cajas_) return nullptr;
    const int k = cajas_->indiceDe(QString::fromLatin1(nombre), indice);
    return k >= 0 ? cajas_->caja(k) : nullptr;
}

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

BtnZK* Hoja::boton(const QString& nombre) const {
    for (BtnZK* b : botones_)
        if (b->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

// Every button of the window with a caption gets an underlined letter of its own (Alt and the letter
// press it), so the buttons are a chord away from any box: the accepting button first, then the
// cancelling one, then the others in tab order; a letter of the caption's words' starts before the
// others; a letter another control of the window already marks (a caption's own "&") is not given.
void Hoja::darTeclasDeAcceso() {
    Form& f = *this;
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

}  // namespace worksheets
