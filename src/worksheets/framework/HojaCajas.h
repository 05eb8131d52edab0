#pragma once
// A worksheet of boxes: each box is a row of the declaration (name and index, place, kind, the code
// or detail value it is bound to, tab order, whether it shows). The frame makes the boxes, fills the
// bound ones at load, gives each kind its reading and its leave step, and stores every bound box
// (hidden carriers included) in the save's one transaction. A box whose text is not a number stores
// nothing and keeps its text; an empty box counts 0.
#include <QString>
#include <optional>
#include <vector>

#include "worksheets/framework/Hoja.h"

namespace worksheets {

enum class TipoCaja {
    Monto,          // regional amount; leaves through ValidarNumero
    GuardaAlSalir,  // on leaving: a number becomes its absolute value "#,##0" and is stored at once
    Tasa,           // a rate kept as decimal-comma text, read and written whatever the locale
    NumeroInicial,  // read up to the first character that is not part of a number
    Porcentaje,     // two decimals under the regional separator
    Texto,          // text, stored as typed
    Apertura,       // locked; a double click or any key opens a registered child
};

enum class Destino { Ninguno, Codigo, Detalle };

struct Caja {
    const char* nombre;  // "Text1"
    int indice;          // control-array index; -1 outside an array
    Twips lugar;         // a place beyond the window keeps a carrier box off screen
    TipoCaja tipo;
    Destino destino = Destino::Ninguno;
    int codigo = 0;                 // Destino::Codigo
    const char* detalle = nullptr;  // Destino::Detalle: its name; "%1" takes the box index
    int grupo = 0;                  // the detail group
    int tabIndex = 0;
    bool visible = true;
    const char* hija = nullptr;  // Apertura: the registered child
};

struct DeclaracionCajas {
    std::vector<Caja> cajas;
};

class HojaCajas : public Hoja {
public:
    HojaCajas(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner = nullptr);

    int cantidad() const { return int(cajas_.size()); }
    platform::forms::TextBox* caja(int i) const { return cajas_[size_t(i)]; }
    // The box of a name and index; -1 when there is none.
    int indiceDe(const QString& nombre, int indice = -1) const;
    // The box's number by its kind's reading; nullopt when the text is not a number (empty: 0).
    std::optional<double> leer(int i) const;
    double valor(int i) const { return leer(i).value_or(0.0); }
    // Writes a number in the box's kind's form.
    void escribir(int i, double v);
    // The detail name of a bound box.
    QString nombreDetalle(int i) const;

protected:
    void prepararCarga() override;
    bool guardarEnTransaccion() override;
    bool confirmarPendiente() override;
    // The leave step of a box; false when its text was refused.
    virtual bool salirCaja(int i);
    // An opening box: the child's properties, and the named step after it closed.
    virtual pages::Propiedades propiedadesHijaCaja(int i) const {
        (void)i;
        return {};
    }
    virtual void trasHijaCaja(int i, bool aceptada) {
        (void)i;
        (void)aceptada;
    }
    // The stored text of a box (what its destination receives); nullopt: stores nothing.
    std::optional<QString> textoGuardado(int i) const;
    bool guardarCaja(int i);

private:
    void abrirDesdeCaja(int i);

    const DeclaracionCajas& dc_;
    std::vector<platform::forms::TextBox*> cajas_;
};

// Rates kept as decimal-comma text ("4,5"), whatever the regional settings.
std::optional<double> leerTasa(const QString& texto);
QString escribirTasa(double v);

}  // namespace worksheets
