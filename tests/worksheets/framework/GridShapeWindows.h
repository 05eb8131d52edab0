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

// A window of the common size with Ok and Cancel.
inline DeclaracionHoja hojaDe(const char* nombre, const char* caption) {
    return {.nombre = nombre, .caption = caption, .lugar = {0, 0, 7200, 5600}, .botones = wf_test::kOkCancel};
}

// A grid of the common place over the given row set.
inline DeclaracionGrilla grillaDe(std::vector<Columna> columnas, const ConjuntoFilas* filas,
                                  int ancho = 6000) {
    DeclaracionGrilla g;
    g.columnas = std::move(columnas);
    g.filas = filas;
    g.grilla = {120, 480, ancho, 3300};
    g.editor = {120, 4150, 3000, 285};
    return g;
}

// A one-grid window whose rows are read under one IDU.
class HojaDeIdu : public HojaGrilla {
public:
    HojaDeIdu(const DeclaracionHoja& h, const DeclaracionGrilla& g, const char* idu, QWidget* owner)
        : HojaGrilla(h, g, owner), idu_(QString::fromLatin1(idu)) {}
    QVariantList valoresClave() const override { return {idu_}; }

private:
    QString idu_;
};

// ---------------------------------------------------------------------------------------------
// Hooks that read a control the constructor makes last (Dbx001): the constructor body moves the
// grid, refreshes its totals and accepts a cell before that control exists.
inline const ConjuntoFilas kFilasDbx001{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
inline const DeclaracionHoja kHojaDbx001 = hojaDe("Dbx001", "Intereses");
inline const DeclaracionGrilla kGrillaDbx001 = wf_test::grillaDbx287(&kFilasDbx001);
class Dbx001 : public HojaDeIdu {
public:
    explicit Dbx001(QWidget* owner = nullptr) : HojaDeIdu(kHojaDbx001, kGrillaDbx001, "66", owner) {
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
// As wide, and declared lower than its area: no vertical bar beside the sideways one.
inline const DeclaracionHoja kHojaDbx255Baja = [] {
    DeclaracionHoja h = hojaDbx255(34020);
    h.altoContenido = 3000;
    return h;
}();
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
inline const DeclaracionHoja kHojaDbx271 = hojaDe("Dbx271", "Bienes raíces");
inline const DeclaracionGrilla kGrillaDbx271 = grillaDe(
    {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Tipo", "Tipo", 1500, TipoColumna::Texto, "TIPO", 50},
        {"Rol", "Rol", 1500, TipoColumna::Texto, "NOMBRELA", 100},
        {"Cuotas", "Cuotas", 1200, TipoColumna::AbreHija, nullptr, 0, false, "Dbx010"},
    },
    &kFilasDbx271);
class Dbx271 : public HojaDeIdu {
public:
    explicit Dbx271(QWidget* owner = nullptr) : HojaDeIdu(kHojaDbx271, kGrillaDbx271, "71", owner) {}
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
inline const DeclaracionHoja kHojaDbx276 = hojaDe("Dbx276", "Enajenación de acciones y derechos");
inline DeclaracionGrilla grillaDbx276(bool dato) {
    DeclaracionGrilla g = grillaDe(
        {
            {"", "", 0, TipoColumna::NumItemOculto},
            {"Nombre", "Nombre", 2000, TipoColumna::Texto, "NOMBRELA", 100},
            {"Tipo de venta", "Tipo de venta", 2600, TipoColumna::Lista, "PORCREDI"},
        },
        &kFilasDbx276);
    g.columnas[2].dato = dato;
    return g;
}
inline const DeclaracionGrilla kGrillaDbx276 = grillaDbx276(true);
class Dbx276 : public HojaDeIdu {
public:
    explicit Dbx276(QWidget* owner = nullptr, const DeclaracionGrilla& g = kGrillaDbx276)
        : HojaDeIdu(kHojaDbx276, g, "76", owner) {}
    mutable int itemsPedidos = 0;  // how often the window was asked for the list's items

protected:
    std::vector<std::pair<QString, long>> itemsLista(const Grilla&, int) const override {
        ++itemsPedidos;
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
inline const DeclaracionHoja kHojaDbx127 = hojaDe("Dbx127", "Instituciones");
inline DeclaracionGrilla grillaDbx127(TipoColumna columna0, bool vacia) {
    DeclaracionGrilla g = grillaDe(
        {
            {"N°", "N°", 500, columna0},
            {"Institución", "Institución", 2500, TipoColumna::Texto, "NOMBRELA", 100},
            {"RUT", "RUT", 1235, TipoColumna::Rut, "RUT", 0, false, nullptr, true},
        },
        &kFilasDbx127);
    g.mensajeDuplicado = "El RUT ingresado ya existe para la institución '%1'.";
    g.duplicadoVacia = vacia;
    g.rutRechazado = RutRechazado::Restaurar;
    return g;
}
inline const DeclaracionGrilla kGrillaDbx127 = grillaDbx127(TipoColumna::NumItemVisible, true);
class Dbx127 : public HojaDeIdu {
public:
    explicit Dbx127(QWidget* owner = nullptr, const DeclaracionGrilla& g = kGrillaDbx127)
        : HojaDeIdu(kHojaDbx127, g, "27", owner) {}
};

// ---------------------------------------------------------------------------------------------
// Rows without a name are left out (Dbx274): EDAXX rows of IDU "74" by position.
inline const ConjuntoFilas kFilasDbx274{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorPosicion};
inline const DeclaracionHoja kHojaDbx274 = hojaDe("Dbx274", "Donaciones");
inline DeclaracionGrilla grillaDbx274(bool sinTexto) {
    DeclaracionGrilla g = wf_test::grillaDbx287(&kFilasDbx274);
    g.omitirFilasSinTexto = sinTexto;
    return g;
}
inline const DeclaracionGrilla kGrillaDbx274 = grillaDbx274(true);
class Dbx274 : public HojaDeIdu {
public:
    explicit Dbx274(QWidget* owner = nullptr, const DeclaracionGrilla& g = kGrillaDbx274)
        : HojaDeIdu(kHojaDbx274, g, "74", owner) {}
};

// ---------------------------------------------------------------------------------------------
// Rows stored negative load as absolute values (Dbx263): EDAXX rows of IDU "63"; a negative
// income decides, the income and the credit turn.
inline const ConjuntoFilas kFilasDbx263{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
inline const DeclaracionHoja kHojaDbx263 = hojaDe("Dbx263", "Rentas atribuidas");
inline DeclaracionGrilla grillaDbx263(bool absoluto) {
    DeclaracionGrilla g = grillaDe(
        {
            {"", "", 0, TipoColumna::NumItemOculto},
            {"Empresa", "Empresa", 2000, TipoColumna::Texto, "NOMBRELA", 100},
            {"Renta", "Renta", 1455, TipoColumna::Monto, "RENTAC", 0, true},
            {"Crédito", "Crédito", 1455, TipoColumna::Monto, "MONCREDI", 0, true},
            {"Otro", "Otro", 1000, TipoColumna::Monto, "OTRO1"},
        },
        &kFilasDbx263, 6500);
    if (absoluto) g.absolutoAlCargar = {{2}, {2, 3}};
    return g;
}
class Dbx263 : public HojaDeIdu {
public:
    explicit Dbx263(const DeclaracionGrilla& g, QWidget* owner = nullptr)
        : HojaDeIdu(kHojaDbx263, g, "63", owner) {}
};

// ---------------------------------------------------------------------------------------------
// Properties with their instalments (Dbx082): EDAXX rows of IDU "82" counted without gaps; EDA07 rows of
// the same IDU and TIPOPROP "1" hang from them by NUMITEM.
inline const ConjuntoFilas kFilasDbx082{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::Contador};
inline const DeclaracionHoja kHojaDbx082 = hojaDe("Dbx082", "Bienes raíces arrendados");
inline DeclaracionGrilla grillaDbx082(bool hijas) {
    DeclaracionGrilla g = wf_test::grillaDbx287(&kFilasDbx082);
    if (hijas) g.hijas = {{"EDA07", {"IDU"}, "NUMITEM", {{"TIPOPROP", "1"}}}};
    return g;
}
class Dbx082 : public HojaDeIdu {
public:
    explicit Dbx082(const DeclaracionGrilla& g, QWidget* owner = nullptr)
        : HojaDeIdu(kHojaDbx082, g, "82", owner) {}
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
