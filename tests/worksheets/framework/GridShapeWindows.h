#pragma once
// Small grid worksheets, each named after a worksheet that needs the shape it declares: wide content,
// a window shaped by its properties, a child cell that refuses, lists storing item data, RUT refusal
// rules, duplicates naming the other row, visible item numbers, rows without a name, absolute values
// at load, child rows following their parent's item, hooks that wait for the window.
#include "ShapeWindows.h"
#include "TestWindows.h"

namespace wf_grid {

using namespace worksheets;
using platform::forms::Label;

inline const std::vector<Boton> kOkCancel = wf_test::kOkCancel;

// ---------------------------------------------------------------------------------------------
// Hooks that read a control the constructor makes last (Dbx001): the constructor body moves the
// grid, refreshes its totals and accepts a cell before that control exists.
inline const ConjuntoFilas kFilasDbx001{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
inline const DeclaracionHoja kHojaDbx001{
    .nombre = "Dbx001",
    .caption = "Intereses",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
};
inline const DeclaracionGrilla kGrillaDbx001 = wf_test::grillaDbx287(&kFilasDbx001);
class Dbx001 : public HojaGrilla {
public:
    explicit Dbx001(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx001, kGrillaDbx001, owner) {
        refrescarTotales();
        irACelda(1, 3);
        GEdit->setText(QStringLiteral("5"));
        Tick->setEnabled(true);
        aceptarCelda();
        Resumen = poner<Label>("Resumen", {4440, 120, 1455, 255});
    }
    Label* Resumen = nullptr;
    int llamadas = 0;
    int antesDeTiempo = 0;
    void Calc() override { anotar(); }
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }

protected:
    void trasTotales(Grilla&) override { anotar(); }
    void pasoFila(Grilla&, int) override { anotar(); }
    bool celdaEditable(const Grilla& g, int fila, int col) const override {
        const_cast<Dbx001*>(this)->anotar();
        return Hoja::celdaEditable(g, fila, col);
    }

private:
    void anotar() {
        ++llamadas;
        if (!Resumen) ++antesDeTiempo;
    }
};

// ---------------------------------------------------------------------------------------------
// Content wider than its area (Dbx255's slider): the grid scrolls sideways under fixed buttons.
inline DeclaracionHoja hojaDbx255(int anchoContenido) {
    DeclaracionHoja h = wf_test::kHojaDbx255;
    h.anchoContenido = anchoContenido;
    return h;
}
inline const DeclaracionHoja kHojaDbx255Ancha = hojaDbx255(34020);
class Dbx255 : public HojaGrilla {
public:
    explicit Dbx255(const DeclaracionHoja& h, QWidget* owner = nullptr)
        : HojaGrilla(h, wf_test::kGrillaDbx255, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("51"), QStringLiteral("A")}; }
};

// ---------------------------------------------------------------------------------------------
// A window shaped by its opener's period (Dbx133): "2014" has the "33" grid only, "2016" the "34".
class Dbx133 : public HojaGrillasVisibles {
public:
    Dbx133(QWidget* owner, const pages::Propiedades& p) : HojaGrillasVisibles(wf_shapes::kHojaDbx133, owner) {
        if (p.value(QStringLiteral("Periodo")).toString() == QLatin1String("2016"))
            agregarGrilla(wf_shapes::kGrillasDbx133[1], {QStringLiteral("34")});
        else
            agregarGrilla(wf_shapes::kGrillasDbx133[0], {QStringLiteral("33")});
    }
};

// ---------------------------------------------------------------------------------------------
// A child cell that asks for its row's type and role first (Dbx271): EDAXX rows of IDU "71".
inline const ConjuntoFilas kFilasDbx271{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
inline const DeclaracionHoja kHojaDbx271{
    .nombre = "Dbx271",
    .caption = "Bienes raíces",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
};
inline const DeclaracionGrilla kGrillaDbx271 = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Tipo", "Tipo", 1500, TipoColumna::Texto, "TIPO", 50},
        {"Rol", "Rol", 1500, TipoColumna::Texto, "NOMBRELA", 100},
        {"Cuotas", "Cuotas", 1200, TipoColumna::AbreHija, nullptr, 0, false, "Dbx010"},
    };
    g.filas = &kFilasDbx271;
    g.grilla = {120, 480, 6000, 3300};
    g.editor = {120, 4150, 3000, 285};
    return g;
}();
class Dbx271 : public HojaGrilla {
public:
    explicit Dbx271(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx271, kGrillaDbx271, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("71")}; }
    int trasHijas = 0;

protected:
    bool antesDeAbrirHija(Grilla&, int fila, int) override {
        if (GrPartic->TextMatrix(fila, 1).trimmed().isEmpty()) {
            mensaje(QStringLiteral("Debe especificar el Tipo."), platform::vbExclamation);
            return false;
        }
        if (GrPartic->TextMatrix(fila, 2).trimmed().isEmpty()) {
            mensaje(QStringLiteral("Debe especificar el Rol."), platform::vbExclamation);
            return false;
        }
        return true;
    }
    void trasHija(Grilla&, int, int, bool) override { ++trasHijas; }
};

// ---------------------------------------------------------------------------------------------
// A sale type picked from a list and stored as its number (Dbx276): EDAXX rows of IDU "76", the
// type in PORCREDI.
inline const ConjuntoFilas kFilasDbx276{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
inline const DeclaracionHoja kHojaDbx276{
    .nombre = "Dbx276",
    .caption = "Enajenación de acciones y derechos",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
};
inline DeclaracionGrilla grillaDbx276(bool dato) {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Nombre", "Nombre", 2000, TipoColumna::Texto, "NOMBRELA", 100},
        {"Tipo de venta", "Tipo de venta", 2600, TipoColumna::Lista, "PORCREDI"},
    };
    g.columnas[2].dato = dato;
    g.filas = &kFilasDbx276;
    g.grilla = {120, 480, 6000, 3300};
    g.editor = {120, 4150, 3000, 285};
    return g;
}
inline const DeclaracionGrilla kGrillaDbx276 = grillaDbx276(true);
class Dbx276 : public HojaGrilla {
public:
    explicit Dbx276(QWidget* owner = nullptr, const DeclaracionGrilla& g = kGrillaDbx276)
        : HojaGrilla(kHojaDbx276, g, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("76")}; }

protected:
    std::vector<std::pair<QString, long>> itemsLista(const Grilla&, int) const override {
        return {{QStringLiteral("Derechos Sociales"), 1}, {QStringLiteral("Cuotas de FI o FM"), 2},
                {QStringLiteral("Acciones"), 3},          {QStringLiteral("Bonos"), 4},
                {QStringLiteral("Otros títulos"), 5},     {QStringLiteral("Bienes raíces"), 6}};
    }
};

// ---------------------------------------------------------------------------------------------
// RUT rules at accept (Dbx081's columns: RUT, name, amount, a computed balance), declared per case.
inline DeclaracionGrilla grillaDbx081(RutRechazado rechazado, bool sigue, const char* mensaje = nullptr,
                                      int icono = platform::vbExclamation) {
    DeclaracionGrilla g = wf_shapes::kGrillaDbx081;
    g.guardarAlAceptarMonto = false;
    g.rutRechazado = rechazado;
    g.rutAceptaTrasRechazo = sigue;
    if (mensaje) g.mensajeRut = mensaje;
    g.iconoRut = icono;
    return g;
}
class Dbx081 : public HojaGrilla {
public:
    explicit Dbx081(const DeclaracionGrilla& g, QWidget* owner = nullptr)
        : HojaGrilla(wf_shapes::kHojaDbx081, g, owner) {}
    int totales = 0;
    int pasos = 0;

protected:
    void trasTotales(Grilla&) override { ++totales; }
    void pasoFila(Grilla&, int) override { ++pasos; }
};

// ---------------------------------------------------------------------------------------------
// Institutions with their shown item numbers (Dbx127): EDAXX rows of IDU "27", numbered after the
// highest loaded; a RUT listed twice names the other institution and empties the cell.
inline const ConjuntoFilas kFilasDbx127{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::DesdeMayorCargado};
inline const DeclaracionHoja kHojaDbx127{
    .nombre = "Dbx127",
    .caption = "Instituciones",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
};
inline DeclaracionGrilla grillaDbx127(TipoColumna columna0, bool vacia) {
    DeclaracionGrilla g;
    g.columnas = {
        {"N°", "N°", 500, columna0},
        {"Institución", "Institución", 2500, TipoColumna::Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1235, TipoColumna::Rut, "RUT", 0, false, nullptr, true},
    };
    g.filas = &kFilasDbx127;
    g.grilla = {120, 480, 6000, 3300};
    g.editor = {120, 4150, 3000, 285};
    g.mensajeDuplicado = "El RUT ingresado ya existe para la institución '%1'.";
    g.duplicadoVacia = vacia;
    g.rutRechazado = RutRechazado::Restaurar;
    return g;
}
inline const DeclaracionGrilla kGrillaDbx127 = grillaDbx127(TipoColumna::NumItemVisible, true);
class Dbx127 : public HojaGrilla {
public:
    explicit Dbx127(QWidget* owner = nullptr, const DeclaracionGrilla& g = kGrillaDbx127)
        : HojaGrilla(kHojaDbx127, g, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("27")}; }
};

// ---------------------------------------------------------------------------------------------
// Rows without a name are left out (Dbx274): EDAXX rows of IDU "74" by position.
inline const ConjuntoFilas kFilasDbx274{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorPosicion};
inline const DeclaracionHoja kHojaDbx274{
    .nombre = "Dbx274",
    .caption = "Donaciones",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
};
inline DeclaracionGrilla grillaDbx274(bool sinTexto) {
    DeclaracionGrilla g = wf_test::grillaDbx287(&kFilasDbx274);
    g.omitirFilasSinTexto = sinTexto;
    return g;
}
inline const DeclaracionGrilla kGrillaDbx274 = grillaDbx274(true);
class Dbx274 : public HojaGrilla {
public:
    explicit Dbx274(QWidget* owner = nullptr, const DeclaracionGrilla& g = kGrillaDbx274)
        : HojaGrilla(kHojaDbx274, g, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("74")}; }
};

// ---------------------------------------------------------------------------------------------
// Rows stored negative load as absolute values (Dbx263): EDAXX rows of IDU "63"; a negative
// income decides, the income and the credit turn.
inline const ConjuntoFilas kFilasDbx263{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
inline const DeclaracionHoja kHojaDbx263{
    .nombre = "Dbx263",
    .caption = "Rentas atribuidas",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
};
inline DeclaracionGrilla grillaDbx263(bool absoluto) {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Empresa", "Empresa", 2000, TipoColumna::Texto, "NOMBRELA", 100},
        {"Renta", "Renta", 1455, TipoColumna::Monto, "RENTAC", 0, true},
        {"Crédito", "Crédito", 1455, TipoColumna::Monto, "MONCREDI", 0, true},
        {"Otro", "Otro", 1000, TipoColumna::Monto, "OTRO1"},
    };
    g.filas = &kFilasDbx263;
    g.grilla = {120, 480, 6500, 3300};
    g.editor = {120, 4150, 3000, 285};
    if (absoluto) g.absolutoAlCargar = {{2}, {2, 3}};
    return g;
}
class Dbx263 : public HojaGrilla {
public:
    explicit Dbx263(const DeclaracionGrilla& g, QWidget* owner = nullptr) : HojaGrilla(kHojaDbx263, g, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("63")}; }
};

// ---------------------------------------------------------------------------------------------
// Properties with their instalments (Dbx082): EDAXX rows of IDU "82" counted without gaps; EDA07 rows of
// the same IDU and TIPOPROP "1" hang from them by NUMITEM.
inline const ConjuntoFilas kFilasDbx082{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::Contador};
inline const DeclaracionHoja kHojaDbx082{
    .nombre = "Dbx082",
    .caption = "Bienes raíces arrendados",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
};
inline DeclaracionGrilla grillaDbx082(bool hijas) {
    DeclaracionGrilla g = wf_test::grillaDbx287(&kFilasDbx082);
    if (hijas) g.hijas = {{"EDA07", {"IDU"}, "NUMITEM", {{"TIPOPROP", "1"}}}};
    return g;
}
class Dbx082 : public HojaGrilla {
public:
    explicit Dbx082(const DeclaracionGrilla& g, QWidget* owner = nullptr) : HojaGrilla(kHojaDbx082, g, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("82")}; }
    bool grabarResponde = true;

protected:
    bool grabar() override { return grabarResponde; }
};

// ---------------------------------------------------------------------------------------------
// Amount cells (Dbx287): a checked amount and one taken as typed, EDAXX rows of IDU "66".
inline const DeclaracionGrilla kGrillaDbx287Montos = [] {
    DeclaracionGrilla g = wf_test::grillaDbx287();
    g.columnas[1].ancho = 1200;
    g.columnas[3].ancho = 2100;
    g.columnas.push_back({"Otro", "Otro", 1000, TipoColumna::MontoSinChequeo, "OTRO1"});
    return g;
}();

}  // namespace wf_grid
