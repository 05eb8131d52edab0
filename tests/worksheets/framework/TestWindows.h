#pragma once
// Small worksheets, one per shape of the framework, each named after a worksheet whose shape it
// declares. They declare and hook only what their test needs.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <algorithm>
#include <stdexcept>

#include "common/Conv32.h"
#include "common/Grid.h"
#include "platform/basic/Basic.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/HojaGrilla.h"
#include "worksheets/framework/Resultado.h"

namespace wf_test {

using namespace worksheets;

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

// A click on an image button, as the user makes it (a disabled one does nothing).
inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

// Types into a grid's cell and accepts it, as the user does.
inline void escribir(testsupport::FormDriver& d, HojaGrilla& h, int fila, int col, const QString& texto) {
    IrACeldaGrilla(*h.GrPartic, fila, col);
    d.focus(*h.GrPartic);
    d.typeText(texto);
    clic(h.Tick);
}

// Ok saves and closes, Cancel closes.
inline const std::vector<Boton> kOkCancel = {
    {"Ok", "Aceptar", {4200, 4700, 1215, 375}, RolBoton::AceptarGuarda},
    {"Cancel", "Cancelar", {5520, 4700, 1215, 375}, RolBoton::Cancelar},
};

// ---------------------------------------------------------------------------------------------
// Grid worksheet with a row set: one row per paying company, EDAXX rows of IDU "66".
inline const ConjuntoFilas kFilasDbx287{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
inline const DeclaracionHoja kHojaDbx287{
    .nombre = "Dbx287",
    .caption = "Ingreso diferido por empresa",
    .lugar = {0, 0, 7200, 5600},
    .encabezado = Encabezado::TextoLibre,
    .textoEncabezado = "Estamos en la línea 10, Cód. 1597",
    .libro = Libro::Deshabilitado,
    .botones = kOkCancel,
};
inline DeclaracionGrilla grillaDbx287(const ConjuntoFilas* filas = &kFilasDbx287, int filasFijas = 1) {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, TipoColumna::Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1235, TipoColumna::Rut, "RUT"},
        {"Monto diferido", "Monto", 1455, TipoColumna::Monto, "MONCREDI", 0, true},
    };
    g.filas = filas;
    g.filasFijas = filasFijas;
    g.grilla = {120, 480, 6000, 3300};
    g.editor = {120, 4150, 3000, 285};
    return g;
}
inline const DeclaracionGrilla kGrillaDbx287 = grillaDbx287();

inline const bool kRegistradaDbx287 = (registrarGrilla("Dbx287", kGrillaDbx287), true);

class Dbx287 : public HojaGrilla {
public:
    explicit Dbx287(QWidget* owner = nullptr, const DeclaracionGrilla& g = kGrillaDbx287)
        : HojaGrilla(kHojaDbx287, g, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }
    bool grabarResponde = true;
    int filasAgregadas = 0;

protected:
    bool grabar() override { return grabarResponde; }
    void filaAgregada(Grilla&, int) override { ++filasAgregadas; }
};

// ---------------------------------------------------------------------------------------------
// Grid worksheet with centred columns checked at accept, a percentage, a read-only amount, a
// computed column, a date and a list, over a title grid of two header rows; a refused RUT keeps the
// cell's old text. Rows of EDAXX2018 with IDU "51" and TIPO1 "A".
inline const ConjuntoFilas kFilasDbx255{"EDAXX2018", {"IDU", "TIPO1"}, "NUMITEM", Numeracion::PorPosicion};
inline const DeclaracionHoja kHojaDbx255{
    .nombre = "Dbx255",
    .caption = "Retiros y dividendos por empresa",
    .lugar = {0, 0, 11400, 5600},
    .colocacion = Colocacion::Centra,
    .botones = {{"Command1", "Aceptar", {8400, 4700, 1215, 375}, RolBoton::AceptarGuarda},
                {"Command2", "Cancelar", {9720, 4700, 1215, 375}, RolBoton::Cancelar}},
    // The grid, its editor and totals scroll under the fixed buttons.
    .areaDesplazable = {0, 0, 11280, 4560},
    .altoContenido = 6000,
};
inline const DeclaracionGrilla kGrillaDbx255 = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Empresa", "Nombre", 2000, TipoColumna::Texto, "NOMBRELA", 100},
        {"Empresa", "RUT", 1235, TipoColumna::Rut, "RUT"},
        {"Montos", "Retiro", 1300, TipoColumna::MontoAlAceptar, "C1", 0, true},
        {"Montos", "% Crédito", 1000, TipoColumna::Porcentaje, "C2"},
        {"Montos", "Crédito", 1300, TipoColumna::Calculada, "C3", 0, true},
        {"Montos", "Tope", 1100, TipoColumna::MontoSoloLectura, "C4"},
        {"Fecha", "Pago", 1150, TipoColumna::Fecha, "TIPO2"},
        {"Tipo", "Tipo", 1000, TipoColumna::Lista, nullptr},
    };
    g.filas = &kFilasDbx255;
    g.filasFijas = 2;
    g.grilla = {120, 240, 10900, 3500};
    g.editor = {120, 4250, 3000, 285};
    g.rutRechazado = RutRechazado::Restaurar;
    g.altoTitulo0 = 500;
    g.altoTitulo1 = 750;
    return g;
}();

inline const bool kRegistradaDbx255 = (registrarGrilla("Dbx255", kGrillaDbx255), true);

class Dbx255 : public HojaGrilla {
public:
    explicit Dbx255(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx255, kGrillaDbx255, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("51"), QStringLiteral("A")}; }
    int marcasRechazadas = 0;
    bool refusarMarcas = false;

protected:
    // The credit is the withdrawal times the percentage.
    void pasoFila(Grilla&, int fila) override {
        const double retiro = ValorMonto(GrPartic->TextMatrix(fila, 3));
        const double pct = leerPorcentaje(GrPartic->TextMatrix(fila, 4)).value_or(0);
        GrPartic->setTextMatrix(fila, 5, platform::basic::Format(retiro * pct / 100, u"#,##0;(#,##0)"));
    }
    bool antesDeMarcar(Grilla&, int) override {
        if (!refusarMarcas) return true;
        ++marcasRechazadas;
        return false;
    }
    std::vector<std::pair<QString, long>> itemsLista(const Grilla&, int) const override {
        return {{QStringLiteral("Retiro"), 1}, {QStringLiteral("Dividendo"), 2}};
    }
};

// ---------------------------------------------------------------------------------------------
// Box worksheet: store-on-leave boxes bound to detail values (names built from the box index), a
// rate, a number read up to its first non-digit, a hidden carrier box bound to a code.
inline const DeclaracionHoja kHojaDBX257{
    .nombre = "DBX257",
    .caption = "Rentas percibidas",
    .lugar = {0, 0, 6000, 4200},
    .encabezado = Encabezado::LineaSimple,
    .libro = Libro::BotonL,
    .botones = {{"Ok", "Aceptar", {3200, 3300, 1215, 375}, RolBoton::AceptarGuarda, true},
                {"Cancel", "Cancelar", {4520, 3300, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Monto percibido", {240, 630, 2000, 255}},
                  {"Label2", "Crédito con devolución", {240, 990, 2000, 255}},
                  {"Label3", "Tasa (%)", {240, 1350, 2000, 255}},
                  {"Label4", "Años", {240, 1710, 2000, 255}},
                  {"Label5", "Monto informado", {240, 2070, 2000, 255}}},
};
inline const DeclaracionCajas kCajasDBX257{{
    {"Text1", 0, {2400, 600, 1800, 285}, TipoCaja::GuardaAlSalir, Destino::Detalle, 0, "RP_MONTO", 1, 0},
    {"Text1", 1, {2400, 960, 1800, 285}, TipoCaja::GuardaAlSalir, Destino::Detalle, 0, "RP_CredCD", 1, 1},
    {"Tasa45", -1, {2400, 1320, 1800, 285}, TipoCaja::Tasa, Destino::Detalle, 0, "RP_CredSD", 1, 2},
    {"Text2", -1, {2400, 1680, 1800, 285}, TipoCaja::NumeroInicial, Destino::Codigo, 1598, nullptr, 0, 3},
    {"Text3", -1, {2400, 2040, 1800, 285}, TipoCaja::Monto, Destino::Codigo, 1599, nullptr, 0, 4},
    {"Oculta", -1, {9000, 600, 1800, 285}, TipoCaja::Monto, Destino::Codigo, 1597, nullptr, 0, 5, false},
}};

class DBX257 : public HojaCajas {
public:
    explicit DBX257(QWidget* owner = nullptr) : HojaCajas(kHojaDBX257, kCajasDBX257, owner) {}
    int calcs = 0;
    // The hidden carrier holds the sum of the two first boxes.
    void Calc() override {
        ++calcs;
        escribir(5, valor(0) + valor(1));
    }
};

// ---------------------------------------------------------------------------------------------
// Windows: no close box, accept closes (Dbx079); a Cancel that saves and a first-paint hook
// (Dbx039); a close hook (Dbx096); close box only, storing on close (FormPagosProvisionales).
struct ResultadoDbx079 {
    bool aceptado = false;
    QString monto;
};

class VentanaPrueba : public HojaCajas {
public:
    VentanaPrueba(const DeclaracionHoja& h, QWidget* owner) : HojaCajas(h, cajas(), owner) {}
    static const DeclaracionCajas& cajas() {
        static const DeclaracionCajas c{{
            {"Monto", -1, {1800, 600, 1800, 285}, TipoCaja::Monto, Destino::Codigo, 1600, nullptr, 0, 0},
            {"Nota", -1, {1800, 960, 1800, 285}, TipoCaja::Texto, Destino::Ninguno, 0, nullptr, 0, 1},
        }};
        return c;
    }
    int cierres = 0, pintadas = 0, grabados = 0;
    bool pintandoAlAvisar = false;  // whether the first paint's step ran inside the paint itself
    bool grabarResponde = true;
    int teclasRehusadas = 0;  // keys the window's own key test discards, on "Nota"

protected:
    bool teclaCaja(int i, int k) override {
        if (i != 1 || teclasRehusadas == 0 || k == 13) return true;
        --teclasRehusadas;
        return false;
    }
    bool grabar() override {
        ++grabados;
        return grabarResponde;
    }
    void alCerrar() override { ++cierres; }
    void alPrimerPintado() override {
        ++pintadas;
        pintandoAlAvisar = testAttribute(Qt::WA_WState_InPaintEvent);
    }
};

inline const DeclaracionHoja kHojaDbx079{
    .nombre = "Dbx079",
    .caption = "Monto",
    .lugar = {0, 0, 5000, 2400},
    .cajaCierre = false,
    .botones = {{"Ok", "Aceptar", {1800, 1500, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {3120, 1500, 1215, 375}, RolBoton::Cancelar},
                {"Cerrar", "Cerrar", {480, 1500, 1215, 375}, RolBoton::AceptarCierra}},
};
class Dbx079 : public VentanaPrueba, public ConResultado<ResultadoDbx079> {
public:
    explicit Dbx079(QWidget* owner = nullptr) : VentanaPrueba(kHojaDbx079, owner) {}
    std::map<QString, QString> valoresDevueltos() const override {
        return {{QStringLiteral("Monto"), caja(0)->Text()}};
    }

protected:
    bool grabar() override {
        resultado.monto = caja(0)->Text();
        return VentanaPrueba::grabar();
    }
};

inline const DeclaracionHoja kHojaDbx039{
    .nombre = "Dbx039",
    .caption = "Cancel que guarda",
    .lugar = {0, 0, 5000, 2400},
    .botones = {{"Cancel", "Aceptar", {1800, 1500, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas = {{"Label1", "Monto", {240, 630, 1500, 255}}, {"Label2", "Nota", {240, 990, 1500, 255}}},
};
struct ResultadoDbx007 {
    bool aceptado = false;
    QString nota;
};
class Dbx039 : public VentanaPrueba, public ConResultado<ResultadoDbx007> {
public:
    explicit Dbx039(QWidget* owner = nullptr) : VentanaPrueba(kHojaDbx039, owner) {
        valoresTrasCancelar = true;
    }
    void alCerrar() override {
        VentanaPrueba::alCerrar();
        resultado.nota = caja(1)->Text();
    }
};

inline const DeclaracionHoja kHojaFormPagosProvisionales{
    .nombre = "FormPagosProvisionales",
    .caption = "Pagos provisionales",
    .lugar = {0, 0, 5000, 2400},
    .colocacion = Colocacion::Centra,
    .guardaAlCerrar = true,
};
class FormPagosProvisionales : public VentanaPrueba {
public:
    explicit FormPagosProvisionales(QWidget* owner = nullptr)
        : VentanaPrueba(kHojaFormPagosProvisionales, owner) {}
};

// Designed with a close box and no button at all: its close is its way to accept, as the monthly PPM's.
inline const DeclaracionHoja kHojaSinBotones{
    .nombre = "SinBotones",
    .caption = "Sin botones",
    .lugar = {0, 0, 5000, 2400},
};
class SinBotones : public VentanaPrueba {
public:
    explicit SinBotones(QWidget* owner = nullptr) : VentanaPrueba(kHojaSinBotones, owner) {}
    int salidas = 0;  // leaves of a box, each running the window's own rule

protected:
    bool salirCaja(int i) override {
        ++salidas;
        return VentanaPrueba::salirCaja(i);
    }
};

inline const DeclaracionHoja kHojaDbx284{
    .nombre = "Dbx284",
    .caption = "Hoja de menú",
    .lugar = {0, 0, 5000, 2400},
    .guardaAlCerrar = true,
};
class Dbx284 : public VentanaPrueba {
public:
    explicit Dbx284(QWidget* owner = nullptr) : VentanaPrueba(kHojaDbx284, owner) {}
};

// An opener with an opening box (Dbx006 shape): a locked box opening Dbx079.
inline const DeclaracionHoja kHojaDbx006{
    .nombre = "Dbx006",
    .caption = "Abre una hoja",
    .lugar = {0, 0, 5000, 2400},
    .botones = {{"Ok", "Aceptar", {2160, 1500, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {3480, 1500, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Monto (doble clic)", {240, 630, 1500, 255}},
                  {"Label2", "Otro monto", {240, 990, 1500, 255}}},
};
inline const DeclaracionCajas kCajasDbx006{{
    {"Monto",
     -1,
     {1800, 600, 1800, 285},
     TipoCaja::Apertura,
     Destino::Ninguno,
     0,
     nullptr,
     0,
     0,
     true,
     "Dbx079"},
    {"Otro", -1, {1800, 960, 1800, 285}, TipoCaja::Monto, Destino::Ninguno, 0, nullptr, 0, 1},
}};
class Dbx006 : public HojaCajas {
public:
    explicit Dbx006(QWidget* owner = nullptr) : HojaCajas(kHojaDbx006, kCajasDbx006, owner) {}
    std::vector<std::pair<int, bool>> pasos;

protected:
    void trasHijaCaja(int i, bool aceptada) override { pasos.emplace_back(i, aceptada); }
};

// ---------------------------------------------------------------------------------------------
// A grid with the calculator whose result also empties the row's mark (Dbx010).
inline const DeclaracionHoja kHojaDbx010{
    .nombre = "Dbx010",
    .caption = "Calculadora en la grilla",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
};
inline const DeclaracionGrilla kGrillaDbx010 = [] {
    DeclaracionGrilla g = grillaDbx287();
    g.calculadora = true;
    g.calculadoraVaciaMarca = true;
    return g;
}();
class Dbx010 : public HojaGrilla {
public:
    explicit Dbx010(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx010, kGrillaDbx010, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }
};

// A display-only list: no editor, no mark column, totals and a rule after them (Dbx128).
inline const ConjuntoFilas kFilasDbx128{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
inline const DeclaracionHoja kHojaDbx128{
    .nombre = "Dbx128",
    .caption = "Lista de montos",
    .lugar = {0, 0, 7200, 5000},
    .botones = {{"Ok", "Aceptar", {5520, 4100, 1215, 375}, RolBoton::AceptarCierra}},
    .etiquetas = {{"Label1", "Total neto", {240, 3960, 1500, 255}}},
};
inline const DeclaracionGrilla kGrillaDbx128 = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"N°", "N°", 400, TipoColumna::NumeroFila},
        {"Nombre", "Nombre", 2500, TipoColumna::Texto, "NOMBRELA", 100},
        {"Monto", "Monto", 1455, TipoColumna::MontoSoloLectura, "MONCREDI", 0, true},
    };
    g.filas = &kFilasDbx128;
    g.grilla = {120, 240, 6000, 3300};
    g.soloMostrar = true;
    return g;
}();
inline const bool kRegistradaDbx128 = (registrarGrilla("Dbx128", kGrillaDbx128), true);

class Dbx128 : public HojaGrilla {
public:
    explicit Dbx128(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx128, kGrillaDbx128, owner) {
        Neto = poner<platform::forms::Label>("Neto", {1800, 3960, 1455, 255});
    }
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }
    platform::forms::Label* Neto = nullptr;

protected:
    // The post-total rule: a negative total shows as 0.
    void trasTotales(Grilla&) override {
        if (Neto) Neto->setCaption(textoMontoEtiqueta(std::max(0.0, ValorMonto(Total[0]->Caption()))));
    }
};

// An opener that ignores errors while its child runs (Dbx144), and a child that fails at load.
inline const DeclaracionHoja kHojaDbx144{
    .nombre = "Dbx144",
    .caption = "Ignora errores",
    .lugar = {0, 0, 5000, 2400},
    .ignorarErroresHija = true,
};
inline const DeclaracionCajas kCajasDbx144{{
    {"Abre",
     -1,
     {1800, 600, 1800, 285},
     TipoCaja::Apertura,
     Destino::Ninguno,
     0,
     nullptr,
     0,
     0,
     true,
     "DbxFalla"},
}};
class Dbx144 : public HojaCajas {
public:
    explicit Dbx144(QWidget* owner = nullptr) : HojaCajas(kHojaDbx144, kCajasDbx144, owner) {}
    int pasos = 0;

protected:
    void trasHijaCaja(int, bool) override { ++pasos; }
};
inline const DeclaracionHoja kHojaDbxFalla{
    .nombre = "DbxFalla", .caption = "Falla", .lugar = {0, 0, 3000, 2000}};
class DbxFalla : public HojaCajas {
public:
    explicit DbxFalla(QWidget* owner = nullptr) : HojaCajas(kHojaDbxFalla, kCajas, owner) {}
    static inline const DeclaracionCajas kCajas{};

protected:
    void cargar() override { throw std::runtime_error("falla al cargar"); }
};

// A result that also sets a shared value (the professional-partnerships total).
struct ResultadoDbx082 {
    bool aceptado = false;
    double total = 0;
};
inline double gTotalPrueba = 0;
class Dbx082 : public VentanaPrueba, public ConResultado<ResultadoDbx082> {
public:
    explicit Dbx082(QWidget* owner = nullptr) : VentanaPrueba(kHojaDbx079, owner) {}
    void publicarResultado(const ResultadoDbx082& r) const override { gTotalPrueba = r.total; }

protected:
    bool grabar() override {
        resultado.total = valor(0);
        return VentanaPrueba::grabar();
    }
};

// A grid whose amounts are taken without the numeric check and whose last column opens a child
// (Dbx276); its rows are the worksheet's own (no row set).
inline const DeclaracionHoja kHojaDbx276{
    .nombre = "Dbx276",
    .caption = "Columnas sin chequeo y con hoja",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
};
inline const DeclaracionGrilla kGrillaDbx276 = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Nombre", "Nombre", 2000, TipoColumna::Texto, "NOMBRE", 50},
        {"Monto", "Monto", 1455, TipoColumna::MontoSinChequeo, "MONTOLIBRE", 0, true},
        {"Detalle", "Detalle", 1455, TipoColumna::AbreHija, "Monto", 0, false, "Dbx079"},
    };
    g.grilla = {120, 480, 6000, 3300};
    g.editor = {120, 4150, 3000, 285};
    return g;
}();
class Dbx276 : public HojaGrilla {
public:
    explicit Dbx276(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx276, kGrillaDbx276, owner) {}
    std::vector<std::pair<int, bool>> hijas;

protected:
    void trasHija(Grilla&, int fila, int, bool aceptada) override { hijas.emplace_back(fila, aceptada); }
};

// A selection made by code in the load raises no Click; the user's does (Dbx271's list).
inline const DeclaracionHoja kHojaDbx271{
    .nombre = "Dbx271",
    .caption = "Lista",
    .lugar = {0, 0, 5000, 2400},
    .botones = {{"Ok", "Aceptar", {2160, 1500, 1215, 375}, RolBoton::AceptarCierra}},
};
class Dbx271 : public HojaCajas {
public:
    explicit Dbx271(QWidget* owner = nullptr) : HojaCajas(kHojaDbx271, kSinCajas, owner) {
        Tipo = poner<platform::forms::ComboBox>("Tipo", {240, 600, 2400, 315});
        Tipo->AddItem(QStringLiteral("Uno"));
        Tipo->AddItem(QStringLiteral("Dos"));
        Tipo->Click = [this] { ++clics; };
    }
    static inline const DeclaracionCajas kSinCajas{};
    platform::forms::ComboBox* Tipo = nullptr;
    int clics = 0;

protected:
    void cargar() override { Tipo->setListIndex(1); }
};

}  // namespace wf_test
