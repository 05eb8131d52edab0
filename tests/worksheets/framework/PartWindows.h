#pragma once
// Small worksheets for the parts a window may combine: boxes beside a grid, boxes on tab frames,
// the box kinds and keyboards. Each is named after a worksheet whose shape it declares.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "TestWindows.h"
#include "platform/forms/TabStrip.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/framework/HojaGrillas.h"
#include "worksheets/framework/HojaGrillasVisibles.h"
#include "worksheets/framework/Pestanas.h"

namespace wf_parts {

using namespace worksheets;
using namespace platform::forms;

// ---------------------------------------------------------------------------------------------
// A grid of companies with two boxes of its own on a row under it, bound to detail values, and a
// rate beside them (Dbx287).
inline const DeclaracionHoja kHojaDbx287{
    .nombre = "Dbx287",
    .caption = "Ingreso diferido por empresa",
    .lugar = {0, 0, 7200, 6000},
    .botones = {{"Ok", "Aceptar", {4200, 5100, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {5520, 5100, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label2", "Ingreso diferido", {120, 4560, 1800, 255}}},
};
inline const DeclaracionCajas kCajasDbx287{{
    {"Text1", 0, {2040, 4530, 1455, 285}, TipoCaja::Monto, Destino::Detalle, 0, "RP_MONTO", 1, 10, true,
     nullptr, Teclado::Monto},
    {"Text1", 1, {3600, 4530, 1455, 285}, TipoCaja::Calculada, Destino::Detalle, 0, "RP_CredCD", 1, 11},
    {"Text1", 2, {5160, 4530, 900, 285}, TipoCaja::Tasa, Destino::Ninguno, 0, nullptr, 0, 12, true, nullptr,
     Teclado::Tasa},
}};

class Dbx287 : public HojaGrilla {
public:
    explicit Dbx287(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx287, wf_test::kGrillaDbx287, kCajasDbx287, owner) {}
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }
    // Whether the grid's cell was still pending when a box left, and the boxes left, in order.
    std::vector<std::pair<int, bool>> salidas;
    // The first box as the rows' first totals saw it.
    std::optional<QString> cajaAlCargarFilas;
    void trasTotales(Grilla&) override {
        if (!cajaAlCargarFilas) cajaAlCargarFilas = cajas()->caja(0)->Text();
    }
    void Calc() override {
        if (Total.empty()) return;
        cajas()->escribir(1, cajas()->valor(0) + ValorMonto(Total[0]->Caption()));
    }

protected:
    bool salirCaja(int i) override {
        salidas.emplace_back(i, Tick->isEnabled());
        return HojaGrilla::salirCaja(i);
    }
};

// ---------------------------------------------------------------------------------------------
// Tabs over a grid window (Dbx271): a box on the third tab's frame, an opening box on the second tab
// of the tab control nested in the second tab.
inline const DeclaracionHoja kHojaDbx271{
    .nombre = "Dbx271",
    .caption = "Impuesto de Primera Categoría sobre rentas efectivas determinadas sin contabilidad completa.",
    .lugar = {0, 0, 7200, 7800},
    .botones = {{"Ok", "Grabar", {4560, 7000, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {5880, 7000, 1215, 375}, RolBoton::Cancelar}},
};
inline const DeclaracionGrilla kGrillaDbx271 = [] {
    DeclaracionGrilla g = wf_test::grillaDbx287();
    g.grilla = {120, 3120, 6000, 2800};
    g.editor = {120, 6000, 3000, 285};
    return g;
}();
constexpr int kMarcoTab2 = 3;     // the third tab's frame
constexpr int kMarcoInterno = 5;  // the nested control's second tab
inline const DeclaracionCajas kCajasDbx271{{
    {"Text1", 2, {240, 360, 1800, 285}, TipoCaja::Monto, Destino::Detalle, 0, "RP_CredSD", 1, 3, true,
     nullptr, Teclado::Monto, kMarcoTab2},
    {"Text2", 1, {240, 360, 1800, 285}, TipoCaja::Apertura, Destino::Ninguno, 0, nullptr, 0, 4, true, "Dbx079",
     Teclado::Libre, kMarcoInterno},
    {"Monto", -1, {2160, 360, 1800, 285}, TipoCaja::Calculada, Destino::Ninguno, 0, nullptr, 0, 5, true,
     nullptr, Teclado::Libre, kMarcoInterno},
}};

class Dbx271 : public HojaGrilla {
public:
    explicit Dbx271(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx271, kGrillaDbx271, kCajasDbx271, owner) {
        SSTab1 = poner<TabStrip>("SSTab1", {120, 120, 6900, 2880});
        tabs = std::make_unique<Pestanas>(*SSTab1);
        static const char* const kTabs[] = {"Arriendos de Bienes Raices", "DS 344 y DL 701",
                                            "Rentas de Fuente Extranjera"};
        for (int i = 0; i < 3; ++i) {
            auto* marco = poner<Frame>("Frame1", {240, 480, 6600, 2280}, SSTab1);
            marco->setIndex(i);
            tabs->agregar(QString::fromUtf8(kTabs[i]), marco);
            if (i == 2) colocarCajas(kMarcoTab2, marco);
            if (i != 1) continue;
            SSTab2 = poner<TabStrip>("SSTab2", {120, 240, 6300, 1920}, marco);
            internas = std::make_unique<Pestanas>(*SSTab2);
            for (int k = 0; k < 2; ++k) {
                auto* m = poner<Frame>("Frame2", {120, 480, 6000, 1320}, SSTab2);
                m->setIndex(k);
                internas->agregar(k == 0 ? QStringLiteral("Renta") : QStringLiteral("Contribuciones"), m);
                if (k == 1) colocarCajas(kMarcoInterno, m);
            }
        }
    }
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }
    TabStrip* SSTab1 = nullptr;
    TabStrip* SSTab2 = nullptr;
    std::unique_ptr<Pestanas> tabs, internas;
    std::vector<std::pair<int, bool>> hijas;  // (box, accepted)

protected:
    void cargar() override { tabs->seleccionar(0); }
    void trasHijaCaja(int i, bool aceptada) override { hijas.emplace_back(i, aceptada); }
};

// ---------------------------------------------------------------------------------------------
// A box beside several grids, switched by a list (Dbx082) or shown together (Dbx281).
inline const DeclaracionCajas kCajaDiferido{{
    {"Text1", 0, {2040, 4530, 1455, 285}, TipoCaja::Monto, Destino::Detalle, 0, "RP_MONTO", 1, 10},
}};
inline const DeclaracionGrillas kGrillasDbx082{{"Sociedades", "Comunidades"}, {120, 60, 3000, 315}};

class Dbx082 : public HojaGrillas {
public:
    explicit Dbx082(QWidget* owner = nullptr)
        : HojaGrillas(kHojaDbx287, wf_test::kGrillaDbx287, kGrillasDbx082, kCajaDiferido, owner) {}
    QVariantList valoresClaveDe(int i) const override {
        return {i == 0 ? QStringLiteral("66") : QStringLiteral("67")};
    }
};

class Dbx281 : public HojaGrillasVisibles {
public:
    explicit Dbx281(QWidget* owner = nullptr) : HojaGrillasVisibles(kHojaDbx287, kCajaDiferido, owner) {
        agregarGrilla(wf_test::kGrillaDbx287, {QStringLiteral("66")});
    }
};

// ---------------------------------------------------------------------------------------------
// Box hooks that read a control the constructor makes after the boxes (Dbx269): the constructor
// body leaves an amount box by Enter and by the focus, and presses a key on an opening box, before
// that control exists. Calc writes into it.
inline const DeclaracionHoja kHojaDbx269{
    .nombre = "Dbx269",
    .caption = "Crédito por impuesto de primera categoría",
    .lugar = {0, 0, 6000, 3000},
    .botones = {{"Ok", "Aceptar", {3200, 2100, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {4520, 2100, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Monto", {240, 630, 1500, 255}}},
};
inline const DeclaracionCajas kCajasDbx269{{
    {"Text1", 0, {1800, 600, 1800, 285}, TipoCaja::Monto, Destino::Detalle, 0, "RP_MONTO", 1, 0, true,
     nullptr, Teclado::Monto},
    {"Text2", -1, {1800, 960, 1800, 285}, TipoCaja::Apertura, Destino::Ninguno, 0, nullptr, 0, 1, true, "Dbx079"},
}};

class Dbx269 : public HojaCajas {
public:
    explicit Dbx269(QWidget* owner = nullptr) : HojaCajas(kHojaDbx269, kCajasDbx269, owner) {
        TextBox& monto = *caja(0);
        monto.setText(QStringLiteral("1500"));
        int enter = vbKeyReturn;
        raiseEvent(monto.GotFocus);
        raiseEvent(monto.KeyPress, enter);
        raiseEvent(monto.LostFocus);
        monto.setText(QStringLiteral("abc"));
        raiseEvent(monto.LostFocus);
        int tecla = 'a';
        raiseEvent(caja(1)->KeyPress, tecla);
        raiseEvent(caja(1)->DblClick);
        raiseEvent(monto.GotFocus);
        Resumen = poner<Label>("Resumen", {3720, 630, 1800, 255});
    }
    Label* Resumen = nullptr;
    std::vector<int> entradas;
    int llamadas = 0;
    int antesDeTiempo = 0;
    int entrada = -1;  // the box that last took the focus, as the hook heard it
    void Calc() override {
        anotar();
        if (Resumen) Resumen->setCaption(textoMonto(valor(0)));
    }

protected:
    bool salirCaja(int i) override {
        anotar();
        return HojaCajas::salirCaja(i);
    }
    pages::Propiedades propiedadesHijaCaja(int) const override {
        const_cast<Dbx269*>(this)->anotar();
        return {};
    }
    void trasHijaCaja(int, bool) override { anotar(); }
    void entrarCaja(int i) override {
        anotar();
        entrada = i;
        entradas.push_back(i);
    }

private:
    void anotar() {
        ++llamadas;
        if (!Resumen) ++antesDeTiempo;
    }
};


// ---------------------------------------------------------------------------------------------
// Keys declared on boxes (DBX258): a typed box whose Enter and Backspace store first and whose
// Backspace recomputes, a computed box any key of which acts as its double click, a plain typed
// box beside them, and a typed box whose Backspace recomputes before it deletes and moves on.
inline const DeclaracionHoja kHojaDbx258{
    .nombre = "DBX258",
    .caption = "Impuesto Único Art. 21",
    .lugar = {0, 0, 6000, 2700},
    .botones = {{"Cancel", "Cerrar", {4560, 1680, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Valor de las acciones", {120, 270, 2160, 255}},
                  {"Label2", "Tasaciones", {120, 690, 2160, 255}},
                  {"Label3", "Costo de adquisición", {120, 1110, 2160, 255}},
                  {"Label4", "Otras rentas", {120, 1530, 2160, 255}}},
};
inline const DeclaracionCajas kCajasDbx258{{
    {.nombre = "Value",
     .indice = 4,
     .lugar = {2400, 240, 1800, 285},
     .tipo = TipoCaja::Monto,
     .teclado = Teclado::Monto,
     .retrocesoCalcula = true,
     .teclaGuarda = true},
    {.nombre = "Value",
     .indice = 5,
     .lugar = {2400, 660, 1800, 285},
     .tipo = TipoCaja::Calculada,
     .tabIndex = 1,
     .teclaEsDobleClic = true},
    {.nombre = "Value",
     .indice = 6,
     .lugar = {2400, 1080, 1800, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 2,
     .teclado = Teclado::Monto},
    {.nombre = "Value",
     .indice = 7,
     .lugar = {2400, 1500, 1800, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 3,
     .teclado = Teclado::Monto,
     .retrocesoAvanza = true,
     .retrocesoCalculaAntes = true},
}};

class Dbx258 : public HojaCajas {
public:
    explicit Dbx258(QWidget* owner = nullptr) : HojaCajas(kHojaDbx258, kCajasDbx258, owner) {
        caja(1)->DblClick = [this] { ++dobles; };
    }
    int calculos = 0;
    int dobles = 0;
    QStringList guardados;  // the first box's text at each store
    platform::forms::TextBox* observada = nullptr;
    QStringList vistos;  // the observed box's text at each computation
    void Calc() override {
        ++calculos;
        if (observada) vistos << observada->Text();
    }

protected:
    bool grabar() override {
        guardados << caja(0)->Text();
        return true;
    }
};

// ---------------------------------------------------------------------------------------------
// Three month amounts and their readjusted figures (Dbx071): the window writes a month's figure
// once the box's kind accepted it, and Calc sums the figures. It counts its Calc and hook runs.
inline const DeclaracionHoja kHojaDbx071{
    .nombre = "Dbx071",
    .caption = "Pagos provisionales mensuales",
    .lugar = {0, 0, 6000, 2700},
    .botones = {{"Cancel", "Cerrar", {4560, 1800, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Enero", {120, 270, 1200, 255}},
                  {"Label2", "Febrero", {120, 690, 1200, 255}},
                  {"Label3", "Marzo", {120, 1110, 1200, 255}}},
};
inline const DeclaracionCajas kCajasDbx071{{
    {.nombre = "Hist", .indice = 0, .lugar = {1440, 240, 1800, 285}, .tipo = TipoCaja::Monto},
    {.nombre = "Hist", .indice = 1, .lugar = {1440, 660, 1800, 285}, .tipo = TipoCaja::Monto, .tabIndex = 1},
    {.nombre = "Hist", .indice = 2, .lugar = {1440, 1080, 1800, 285}, .tipo = TipoCaja::Monto, .tabIndex = 2},
}};

class Dbx071 : public HojaCajas {
public:
    explicit Dbx071(QWidget* owner = nullptr) : HojaCajas(kHojaDbx071, kCajasDbx071, owner) {
        for (int m = 0; m < 3; ++m) Act[size_t(m)] = 2 * m;  // what the load shows: 0, 2, 4
    }
    std::array<double, 3> Act{};
    int calculos = 0;
    double totalVisto = 0;  // the sum the last Calc saw
    struct Gancho {
        int caja, indice;
        double valor;
        bool operator==(const Gancho&) const = default;
    };
    std::vector<Gancho> ganchos;
    void Calc() override {
        ++calculos;
        totalVisto = Act[0] + Act[1] + Act[2];
    }

protected:
    void trasAceptarCaja(int caja, int indice, double valor) override {
        ganchos.push_back({caja, indice, valor});
        Act[size_t(indice)] = 2 * valor;
    }
};

}  // namespace wf_parts
