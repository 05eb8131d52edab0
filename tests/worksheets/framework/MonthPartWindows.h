#pragma once
// A small monthly worksheet on the declared month part (HojaMes): historic month boxes, their
// readjusted figures, paid marks, a totals figure, the switch, Eliminar and the calculator, in one
// EDA00 row of kind "AFP015" item "001" (MES00..MES11, PPM01..PPM12). It records the order of the
// frame's steps and the window's hooks, and counts its Calc.
#include <QStringList>

#include "TestWindows.h"
#include "common/GlobalF22Mensual.h"
#include "worksheets/framework/HojaMes.h"

namespace wf_mes {

using namespace worksheets;
using namespace platform::forms;

inline const DeclaracionModoMes kModo = modoDetalleEnCero(" Total");
inline const DeclaracionFilaMes kFila{
    .claves = {"TIVALMES", "NUMITEM"},
    .tvalor = "H",
    .familias = {{"MES", 0}, {"PPM", 1, true}},
    .columnaAnual = 11,
    .extras = {"NUMCERTI"},
};
inline const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {1200, 720, 1500, 285}, 300);
    return d;
}();
inline const DeclaracionMes kMes{
    .modo = &kModo,
    .fila = &kFila,
    .paso = 300,
    .titulos = {"lblMes", {120, 750, 900, 255}},
    .columnas =
        {
            {"Hist", TipoColumnaMes::Cajas, {}, 0},
            {"Act", TipoColumnaMes::Figura, {3000, 720, 1500, 285}, -1, "Hist"},
            {"Rel", TipoColumnaMes::Marca, {4700, 750, 255, 255}, 1},
        },
    .encabezados = {{{.nombre = "Label1", .caption = "Monto Histórico", .lugar = {1200, 420, 1500, 255}},
                     EnModo::Detalle}},
    .totales = {{figura("TotHist", {1200, 4380, 1500, 285}), EnModo::Detalle}},
    .debajo = {"BtElim", "Calculadora", "Ok", "Cancel"},
};
inline const DeclaracionHoja kHoja{
    .nombre = "Dbx071",
    .caption = "Meses",
    .lugar = {0, 0, 6800, 5700},
    .botones = {{"Ok", "Aceptar", {3000, 4800, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {4320, 4800, 1215, 375}, RolBoton::Cancelar},
                {.nombre = "cmdDetalle",
                 .caption = nullptr,
                 .lugar = {5200, 420, 1335, 375},
                 .aspecto = AspectoBoton::Comun},
                botonZK("BtElim", "Eliminar", {120, 4800, 1215, 375}, 1),
                botonCalculadora({1500, 4800, 330, 315})},
};

class Dbx071 : public HojaMes {
public:
    explicit Dbx071(QWidget* owner = nullptr) : HojaMes(kHoja, kCajas, kMes, owner) {}
    // The switch, Eliminar or the calculator: the window's declared buttons the part names.
    ControlBase* botonDelMes(const char* nombre) const { return declarado<ControlBase>(nombre); }

    TextBox* hist(int m) const { return cajaDe("Hist", m); }
    Label* act(int m) const { return etiquetaMes("Act", m); }
    CheckBox* rel(int m) const { return marcaMes("Rel", m); }
    QString certificado;  // NUMCERTI, the row's one extra
    int calculos = 0;
    QStringList pasos;  // the hooks and Calc, in the order run

    void Calc() override {
        ++calculos;
        pasos << QStringLiteral("Calc");
        double s = 0;
        for (int m = 0; m < 12; ++m) s += ValorMonto(hist(m)->Text());
        etiquetaMes("TotHist")->setCaption(textoMontoEtiqueta(s));
    }

protected:
    QVariantList claveMes() const override { return {QStringLiteral("AFP015"), QStringLiteral("001")}; }
    // Either way only with every month at zero.
    bool bloqueaCambioDeModo() const override {
        for (int m = 0; m < 12; ++m)
            if (ValorMonto(hist(m)->Text()) != 0) return true;
        return false;
    }
    void disponerModo(bool aTotalizado) override {
        pasos << (aTotalizado ? QStringLiteral("totalizado") : QStringLiteral("detalle"));
    }
    void llenarFilaMes(const FilaMes& fila) override {
        pasos << QStringLiteral("llenar");
        certificado = fila.extras.value(0).toString();
    }
    void antesDeGuardarMes(FilaMes& fila) const override { fila.extras = {certificado}; }
    void trasAceptarCaja(int, int indice, double valor) override {
        pasos << QStringLiteral("trasAceptar %1").arg(indice);
        act(indice)->setCaption(textoMontoEtiqueta(ActualizarValor(valor, indice)));
    }
    void trasEliminarMes() override {
        pasos << QStringLiteral("eliminar");
        certificado.clear();
    }
};

// Readjusted months carried by hidden boxes and shown as labels, the month captions and a total
// declared by the window (the captions first in their rows), all registered by the part.
inline const DeclaracionCajas kCajasPortadoras = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {1200, 720, 1500, 285}, 300);
    agregarCajasMes(d, "ActMonto", {3000, 720, 1500, 285}, 300, {.tipo = TipoCaja::Portadora});
    return d;
}();
inline const DeclaracionMes kMesPortadoras{
    .modo = &kModo,
    .fila = &kFila,
    .paso = 300,
    .titulos = {.nombre = "lblMes", .primera = {}, .indiceEnero = 1, .declarados = true, .enFila = true},
    .columnas = {{.nombre = "Hist", .tipo = TipoColumnaMes::Cajas, .familia = 0},
                 {.nombre = "ActMonto", .tipo = TipoColumnaMes::Portadora, .etiquetas = "Act"}},
    .etiquetasDebajo = {{"TotAct", -1}},
};
inline std::vector<Etiqueta> etiquetasPortadoras() {
    std::vector<Etiqueta> e;
    for (int m = 0; m < 12; ++m)
        e.push_back({.nombre = "lblMes",
                     .caption = kTitulosMeses[m],
                     .lugar = {120, 750 + m * 300, 900, 255},
                     .indice = m + 1});
    e.push_back(figura("TotAct", {3000, 4380, 1500, 285}));
    return e;
}
inline const DeclaracionHoja kHojaPortadoras{
    .nombre = "Dbx040",
    .caption = "Meses",
    .lugar = {0, 0, 6800, 5700},
    .botones = {{"Ok", "Aceptar", {3000, 4800, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {4320, 4800, 1215, 375}, RolBoton::Cancelar},
                botonModoMes({5200, 420, 1335, 375})},
    .etiquetas = etiquetasPortadoras(),
};

class MesesPortadores : public HojaMes {
public:
    explicit MesesPortadores(QWidget* owner = nullptr)
        : HojaMes(kHojaPortadoras, kCajasPortadoras, kMesPortadoras, owner) {}
    ControlArray<TextBox>& act = portadoras("ActMonto");
    ControlArray<Label>& actEtiq = etiquetasPortadoras("ActMonto");

protected:
    QVariantList claveMes() const override { return {QStringLiteral("AFP015"), QStringLiteral("001")}; }
};

// A window that is no month part (its own load and save) with its rows registered by the part's
// declaration: declared boxes and captions, and labels of a control array it makes itself.
inline const FilasModoMes kFilasPropias{
    .titulos = "lblMes",
    .indiceEnero = 1,
    .columnas = {"Hist", "HistAct"},
    .etiquetasDebajo = {{"TotAct", -1}},
    .botonesDebajo = {"Ok"},
};

class FilasPropias : public Hoja {
public:
    explicit FilasPropias(QWidget* owner = nullptr) : Hoja(kHojaPortadoras, &kCajas, owner) {
        crearEtiquetasMes(histAct, this, 12, {3000, 750, 1500, 255}, 300);
        modo = registrarModoMes(*this, kModo, kFilasPropias);
    }
    ControlArray<Label> histAct{QStringLiteral("HistAct")};
    std::unique_ptr<ModoMes> modo;
};

}  // namespace wf_mes
