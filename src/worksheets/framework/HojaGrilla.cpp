#include "worksheets/framework/HojaGrilla.h"

#include <algorithm>

#include "store/GlobalF22.h"

namespace worksheets {

HojaGrilla::HojaGrilla(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla, QWidget* owner)
    : HojaGrilla(hoja, grilla, nullptr, owner) {}

HojaGrilla::HojaGrilla(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla,
                       const DeclaracionCajas& cajas, QWidget* owner)
    : HojaGrilla(hoja, grilla, &cajas, owner) {}

HojaGrilla::HojaGrilla(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla,
                       const DeclaracionCajas* cajas, QWidget* owner)
    : Hoja(hoja, cajas, owner),
      g_(std::make_unique<Grilla>(*this, grilla, contenedor())),
      GrPartic(g_->GrPartic),
      GrParticTit(g_->GrParticTit),
      GEdit(g_->GEdit),
      Tick(g_->Tick),
      X(g_->X),
      Lista(g_->Lista),
      Calculadora(g_->Calculadora),
      Total(g_->Total),
      estado(g_->estado) {
    if (!grilla.variantes.empty()) {
        Titulo = poner<platform::forms::Label>("Titulo", grilla.titulo, contenedor());
        Titulo->setFontBold(true);
    }
    if (cajas && cajas->trasGrillas) cajasTrasGrilla();
    botonesDeRolTrasLoHecho();
}

// The boxes and captions were made before the grid; where the rows come first the boxes take the
// tab places after every control made so far, in their declared order (the stable tab sort keeps ties
// in making order), and boxes and captions lie over the grid's controls where they touch.
void HojaGrilla::cajasTrasGrilla() {
    int ultimo = 0;
    for (platform::forms::ControlBase* c : Controls()) ultimo = std::max(ultimo, c->TabIndex());
    for (int i = 0; i < cajas()->cantidad(); ++i) {
        cajas()->caja(i)->setTabIndex(ultimo + 1 + i);
        cajas()->caja(i)->raise();
    }
    etiquetasAlFrente();
}

HojaGrilla::~HojaGrilla() = default;

const DeclaracionGrilla& HojaGrilla::grilla() const { return g_->grilla(); }

int HojaGrilla::columnaMarca() const { return g_->columnaMarca(); }
bool HojaGrilla::filaMarcada(int fila) const { return g_->filaMarcada(fila); }
int HojaGrilla::columnaDe(const char* campo) const { return g_->columnaDe(campo); }
bool HojaGrilla::aceptarCelda() { return g_->aceptarCelda(); }
void HojaGrilla::refrescarTotales() { g_->refrescarTotales(); }
bool HojaGrilla::guardarFilas() { return g_->guardarFilas(); }
void HojaGrilla::cargarFilas() { g_->cargarFilas(); }
void HojaGrilla::irACelda(int fila, int col) { g_->irACelda(fila, col); }
QString HojaGrilla::textoCelda(int col, const QVariant& guardado) const {
    return g_->textoCelda(col, guardado);
}
QVariant HojaGrilla::valorGuardado(int col, const QString& celda) const {
    return g_->valorGuardado(col, celda);
}

QVariantList HojaGrilla::valoresClaveGrilla(const Grilla& g) const {
    (void)g;
    return valoresClave();
}

QVariantList HojaGrilla::valoresClave() const {
    QVariantList v;
    if (vista_)
        for (const char* k : vista_->clave) v << QString::fromLatin1(k);
    return v;
}

void HojaGrilla::prepararCarga() {
    const DeclaracionGrilla& dg = grilla();
    if (!dg.variantes.empty()) {
        // The opener names the view; an unknown name keeps the declared caption and lists nothing.
        vista_ = nullptr;
        for (const VarianteVista& v : dg.variantes)
            if (gVarianteHoja == QString::fromLatin1(v.variante)) vista_ = &v;
        if (vista_) {
            setCaption(QString::fromUtf8(vista_->caption));
            if (Titulo) Titulo->setCaption(QString::fromUtf8(vista_->titulo));
        }
    }
    g_->cargar();
}

bool HojaGrilla::validarAntesDeGuardar() { return g_->validarFilas(); }

bool HojaGrilla::guardarEnTransaccion() { return guardarFilas() && grabar(); }

bool HojaGrilla::confirmarPendiente() { return g_->confirmarPendiente(); }

}  // namespace worksheets
