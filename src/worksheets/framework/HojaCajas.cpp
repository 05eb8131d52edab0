/*
 * Makes the text boxes a worksheet declares and carries each value between the text on screen, the
 * number it stands for and the store. The constructor fills cajas_ in the order of dc_.cajas, so
 * one position i names both the declaration and its control in every method here. At load
 * prepararCarga fills the boxes from the store; leaving a box runs salirCaja, which normalises it
 * by its kind and recalculates; a save goes through guardarEnTransaccion. Reading and writing by
 * kind are kept in leer, escribir and textoGuardado, so a new kind of box has to be handled in
 * each.
 */
#include "worksheets/framework/HojaCajas.h"

#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {
namespace hojacajas_detail {

const QString kMonto = QString::fromUtf16(platform::basic::kAmountPattern);

bool esNumerica(TipoCaja t) { return t != TipoCaja::Texto && t != TipoCaja::Apertura; }

}  // namespace hojacajas_detail

using namespace platform::forms;
using namespace hojacajas_detail;

// Empty text reads as 0, while text that is no number gives nullopt. The comma becomes a point
// first: "12,5" reads 12.5, but "1.234,5" turns into "1.234.5" and is refused, so a rate takes no
// thousands separators.
std::optional<double> leerTasa(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return 0.0;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);  // QString::toDouble reads the C locale: "." only
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString escribirTasa(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

// The handlers capture the position i and look the declaration up through dc_ when they run, so
// the boxes must keep their order once made.
HojaCajas::HojaCajas(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner)
    : Hoja(hoja, owner), dc_(cajas) {
    for (size_t k = 0; k < dc_.cajas.size(); ++k) {
        const Caja& c = dc_.cajas[k];
        const int i = int(k);
        auto* t = poner<TextBox>(c.nombre, c.lugar, contenedor());
        if (c.indice >= 0) t->setIndex(c.indice);
        t->setTabIndex(c.tabIndex);
        t->setVisible(c.visible);
        if (esNumerica(c.tipo)) t->setAlignment(vbRightJustify);
        // An opening box is never typed into: any key is swallowed by setting it to 0 and opens
        // the child, as a double click does. It gets no LostFocus step.
        if (c.tipo == TipoCaja::Apertura) {
            BloqueaCaja(*t);
            t->DblClick = [this, i] { abrirDesdeCaja(i); };
            t->KeyPress = [this, i](int& k) {
                k = 0;
                abrirDesdeCaja(i);
            };
        } else {
            if (esNumerica(c.tipo)) t->GotFocus = [t] { FormatearCajaMonto(*t); };
            t->KeyPress = [](int& k) { EnviarTab(k); };
            t->LostFocus = [this, i] { salirCaja(i); };
        }
        cajas_.push_back(t);
    }
}

// The name matches without regard to case, but the index must be equal; a box outside an array is
// found only with its declared index. -1 means no such box.
int HojaCajas::indiceDe(const QString& nombre, int indice) const {
    for (size_t k = 0; k < dc_.cajas.size(); ++k)
        if (nombre.compare(QLatin1String(dc_.cajas[k].nombre), Qt::CaseInsensitive) == 0 &&
            dc_.cajas[k].indice == indice)
            return int(k);
    return -1;
}

// A "%1" in the declared name is replaced by the box's index, so one pattern serves a whole array:
// "Dato%1" on element 3 gives "Dato3". Without a declared name the result is empty.
QString HojaCajas::nombreDetalle(int i) const {
    const Caja& c = dc_.cajas[size_t(i)];
    if (!c.detalle) return {};
    const QString n = QString::fromLatin1(c.detalle);
    return n.contains(QLatin1String("%1")) ? n.arg(c.indice) : n;
}

// nullopt means the text is no number, which callers must keep apart from the 0 that an empty
// amount gives.
std::optional<double> HojaCajas::leer(int i) const {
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
            if (t.trimmed().isEmpty()) return 0.0;
            return platform::basic::readRegionalNumber(t);
    }
    return std::nullopt;
}

void HojaCajas::escribir(int i, double v) {
    TextBox& t = *cajas_[size_t(i)];
    switch (dc_.cajas[size_t(i)].tipo) {
        case TipoCaja::Tasa:
            t.setText(escribirTasa(v));
            break;
        case TipoCaja::Porcentaje:
            t.setText(platform::basic::Format(v, u"0.00"));
            break;
        case TipoCaja::GuardaAlSalir:
            t.setText(platform::basic::Format(v, u"#,##0"));
            break;
        default:
            t.setText(platform::basic::Format(v, kMonto));
            break;
    }
}

// Rates and percentages keep their decimals, with a comma; other numbers are rounded to whole
// units, so 1234.6 is stored as "1235". The 'f' format keeps large amounts out of exponent
// notation.
std::optional<QString> HojaCajas::textoGuardado(int i) const {
    const Caja& c = dc_.cajas[size_t(i)];
    if (c.tipo == TipoCaja::Texto) return cajas_[size_t(i)]->Text();
    const auto v = leer(i);
    if (!v) return std::nullopt;
    if (c.tipo == TipoCaja::Tasa || c.tipo == TipoCaja::Porcentaje) return escribirTasa(*v);
    return QString::number(platform::basic::Round(*v), 'f', 0);
}

// False means only that the store refused the write; a box with no destination counts as done. The
// 1 or 2 passed to the store tells a number from a text.
bool HojaCajas::guardarCaja(int i) {
    const Caja& c = dc_.cajas[size_t(i)];
    if (c.destino == Destino::Ninguno) return true;
    const auto texto = textoGuardado(i);
    if (!texto) return true;  // not a number: nothing stored, the text stays
    if (c.destino == Destino::Codigo) {
        if (c.tipo == TipoCaja::Texto) return GuardarCodigoTexto(QString::number(c.codigo), 2, *texto);
        return GuardarCodigo(c.codigo, 1, texto->toDouble());
    }
    return GuardarDetalle(nombreDetalle(i), c.grupo, *texto, c.tipo == TipoCaja::Texto ? 2 : 1);
}

void HojaCajas::prepararCarga() {
    for (size_t k = 0; k < dc_.cajas.size(); ++k) {
        const Caja& c = dc_.cajas[k];
        const int i = int(k);
        if (c.destino == Destino::Ninguno) continue;
        QString texto =
            c.destino == Destino::Codigo ? TraerCodigo(c.codigo) : TraerDetalle(nombreDetalle(i), c.grupo);
        // Texts and rates are shown exactly as stored; the other kinds are read as numbers and
        // formatted again, and a stored value that is no number is shown untouched.
        if (c.tipo == TipoCaja::Texto || c.tipo == TipoCaja::Tasa) {
            cajas_[k]->setText(texto);
            continue;
        }
        const auto v = platform::basic::readRegionalNumber(texto);
        if (v)
            escribir(i, c.tipo == TipoCaja::GuardaAlSalir ? std::abs(*v) : *v);
        else
            cajas_[k]->setText(texto);
    }
}

// Answers whether the value was accepted. From LostFocus the answer is dropped, so it counts only
// when confirmarPendiente asks. Calc runs even after a refusal.
bool HojaCajas::salirCaja(int i) {
    const Caja& c = dc_.cajas[size_t(i)];
    TextBox& t = *cajas_[size_t(i)];
    bool aceptado = true;
    switch (c.tipo) {
        case TipoCaja::Monto: {
            // Judged on the text as typed, before ValidarNumero is given the box. Empty reads 0
            // and passes; a negative or unreadable amount is refused.
            const auto v = leer(i);
            aceptado = v && *v >= 0;
            ValidarNumero(t);
            break;
        }
        case TipoCaja::GuardaAlSalir: {
            const auto v = leer(i);
            // This kind is written as soon as it is left, without its sign: -500 becomes 500 and
            // is stored. Empty or unreadable text shows 0 and writes nothing at this point.
            if (v && !t.Text().trimmed().isEmpty()) {
                escribir(i, std::abs(*v));
                guardarCaja(i);
            } else {
                t.setText(QStringLiteral("0"));
            }
            break;
        }
        case TipoCaja::Porcentaje:
            aceptado = leer(i).has_value();
            if (aceptado) FormatearDosDecimales(t);
            break;
        case TipoCaja::Tasa:
        case TipoCaja::NumeroInicial:
        case TipoCaja::Texto:
        case TipoCaja::Apertura:
            break;
    }
    Calc();
    return aceptado;
}

// Only the box that still has the focus needs its leave step here; with the focus elsewhere there
// is nothing to refuse.
bool HojaCajas::confirmarPendiente() {
    ControlBase* activo = ActiveControl();
    for (size_t k = 0; k < cajas_.size(); ++k)
        if (cajas_[k] == activo) return salirCaja(int(k));
    return true;
}

// The first failed box ends the save before grabar(), which therefore runs with every box already
// written.
bool HojaCajas::guardarEnTransaccion() {
    for (int i = 0; i < cantidad(); ++i)
        if (!guardarCaja(i)) return false;
    return grabar();
}

void HojaCajas::abrirDesdeCaja(int i) {
    const Caja& c = dc_.cajas[size_t(i)];
    if (!c.hija) return;
    // Set by reference from the callback, so the callback must have run by the time abrirHija
    // returns. It stays false when the child was cancelled or never shown, and trasHijaCaja is
    // called in either case.
    bool aceptada = false;
    abrirHija(QString::fromLatin1(c.hija), propiedadesHijaCaja(i), [&](Form& f) {
        auto* h = dynamic_cast<Hoja*>(&f);
        if (!h || !h->Aceptada()) return;
        aceptada = true;
        for (const auto& [nombre, texto] : h->valoresDevueltos()) {
            // "Text1" or "Text1(3)" for a box of an array.
            int indice = -1;
            QString base = nombre;
            // For "Text1(3)" the base is "Text1" and the index is the 8 - 5 - 2 = 1 character
            // after the bracket, 3. Returned names that match no box are ignored.
            if (nombre.endsWith(u')') && nombre.contains(u'(')) {
                base = nombre.left(nombre.indexOf(u'('));
                indice = nombre.mid(base.size() + 1, nombre.size() - base.size() - 2).toInt();
            }
            const int k = indiceDe(base, indice);
            if (k >= 0) cajas_[size_t(k)]->setText(texto);
        }
    });
    trasHijaCaja(i, aceptada);
}

}  // namespace worksheets
