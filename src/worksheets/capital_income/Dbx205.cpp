#include "worksheets/capital_income/Dbx205.h"

#include "common/Conv32.h"
#include "engine/RentasCapitalHonorarios.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/capital_income/Veredictos.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets::dbx205detail {

constexpr int kTopFila1 = 1440;
constexpr int kTopFila3 = 1800;
constexpr int kTopTotales = 2160;
// Beyond the window and hidden: loaded, computed and stored, never seen.
constexpr int kTopFuera = 4200;
constexpr int kIzqFuera = 9000;
constexpr int kIndices[4] = {0, 1, 2, 14};

Caja caja(const char* nombre, int i, int x, int y, TipoCaja tipo, const char* hija, int tab) {
    return {.nombre = nombre,
            .indice = i,
            .lugar = {x, y, 1440, 285},
            .tipo = tipo,
            .tabIndex = tab,
            .visible = y < kTopFuera && x < kIzqFuera,
            .hija = hija,
            .teclado = tipo == TipoCaja::Monto ? Teclado::Monto : Teclado::Libre};
}

const DeclaracionCajas kCajas{{
    caja("Text1", 0, 3240, kTopFila1, TipoCaja::Apertura, "Dbx023", 0),
    caja("Text1", 1, 4740, kTopFila1, TipoCaja::Apertura, "Dbx023", 1),
    caja("Text3", 0, 3240, kTopFila3, TipoCaja::Monto, nullptr, 2),
    caja("Text3", 1, 4740, kTopFila3, TipoCaja::Monto, nullptr, 3),
    caja("Text2", 0, 3240, kTopFuera, TipoCaja::Apertura, "Dbx024FM", 4),
    caja("Text2", 1, 4740, kTopFuera, TipoCaja::Apertura, "Dbx024FM", 5),
    caja("Text1", 2, kIzqFuera, kTopFila1, TipoCaja::Calculada, nullptr, 6),
    caja("Text1", 14, kIzqFuera + 1500, kTopFila1, TipoCaja::Calculada, nullptr, 7),
    caja("Text2", 2, kIzqFuera, kTopFuera, TipoCaja::Calculada, nullptr, 8),
    caja("Text2", 14, kIzqFuera + 1500, kTopFuera, TipoCaja::Calculada, nullptr, 9),
    caja("Text3", 2, kIzqFuera, kTopFila3, TipoCaja::Calculada, nullptr, 10),
    caja("Text3", 3, kIzqFuera + 1500, kTopFila3, TipoCaja::Calculada, nullptr, 11),
}};

Etiqueta total(const char* nombre, int x, int y) { return {nombre, "0", {x, y, 1440, 285}, false, true, vbRightJustify, -1, true}; }
Etiqueta cabeza(const char* caption, int x, int ancho) {
    return {nullptr, caption, {x, 1080, ancho, 255}, false, true, vbCenter, -1, true};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx205",
    .caption = "FONDOS MUTUOS (30UTM)",
    .lugar = {0, 0, 8100, 3480},
    .colocacion = Colocacion::Diseno,
    .encabezado = Encabezado::LineaSimple,
    .botones = {{"Aceptar", "Aceptar", {6600, 2640, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Label1", "Label11", {4200, 480, 2000, 255}, false, true},
                  {"Label2", "UTM", {6300, 480, 600, 255}, false, true},
                  {"LblUTM", "0", {6900, 480, 1000, 255}, false, false, vbRightJustify},
                  {"Label3", "FONDOS MUTUOS (30UTM)", {120, 780, 4000, 255}, false, true},
                  cabeza("Concepto", 120, 3060),
                  cabeza("Positivo", 3240, 1440),
                  cabeza("Negativo", 4740, 1440),
                  cabeza("Total", 6240, 1440),
                  {nullptr, "Rentab Rescate Fondos Mutuos(no 42bis y 57bis)", {120, kTopFila1 - 60, 3060, 420}, true},
                  {nullptr, "Fondos Mutuos art. 57 bis", {120, kTopFila3 + 30, 3060, 255}},
                  {nullptr, "Totales", {120, kTopTotales + 30, 3060, 255}, false, true},
                  total("Label185", 6240, kTopFila1),
                  total("Label4", 6240, kTopFila3),
                  total("Label167", 3240, kTopTotales),
                  total("Label168", 4740, kTopTotales),
                  total("Label166", 6240, kTopTotales),
                  total("Label186", 6240, kTopFuera),
                  total("Label170", kIzqFuera, kTopTotales),
                  total("Label171", kIzqFuera + 1500, kTopTotales)},
};

double leido(const platform::forms::Label* l) { return ValorMonto(l->Caption()); }
double leido(const platform::forms::TextBox* t) { return ValorMonto(t->Text()); }

}  // namespace worksheets::dbx205detail

namespace worksheets {

namespace d205 = dbx205detail;

Dbx205::Dbx205(QWidget* owner) : HojaCajas(d205::kHoja, d205::kCajas, owner) {
    for (size_t k = 0; k < 4; ++k) {
        Text1[k] = cajaDe("Text1", d205::kIndices[k]);
        Text2[k] = cajaDe("Text2", d205::kIndices[k]);
    }
    for (auto* l : {Label186, Label170, Label171}) l->setVisible(false);
}

void Dbx205::TVDbx205() {
    LblUTM->setCaption(textoMonto(store::utmMensual(12)));
    const FilasFondos f = cargarFilasFondos();
    for (size_t k = 0; k < 4; ++k) {
        Text1[k]->setText(textoMonto(f.t1[k]));
        Text2[k]->setText(textoMonto(f.t2[k]));
    }
    Text3[0]->setText(textoMonto(f.t3[0]));
    Text3[1]->setText(textoMonto(f.t3[1]));
    Label1->setCaption(TraerDetalle(QStringLiteral("NUMAP19"), 26));
    Calc();
}

void Dbx205::Calc() {
    using d205::leido;
    Label167->setCaption(textoMonto(leido(Text1[0]) + leido(Text2[0]) + leido(Text3[0])));
    Label168->setCaption(textoMonto(leido(Text1[1]) + leido(Text2[1]) + leido(Text3[1])));
    Label170->setCaption(textoMonto(leido(Text1[2]) + leido(Text2[2])));
    Label171->setCaption(textoMonto(leido(Text1[3]) + leido(Text2[3])));
    Label185->setCaption(textoMonto(leido(Text1[0]) - leido(Text1[1])));
    Label4->setCaption(textoMonto(leido(Text3[0]) - leido(Text3[1])));
    Label186->setCaption(textoMonto(leido(Text2[0]) - leido(Text2[1])));
    Label166->setCaption(textoMonto(leido(Label186) + leido(Label185) + leido(Label4)));
    Label1->setCaption(veredictoTreintaUtm(leido(Label166), otrosIngresosFondos()));
}

bool Dbx205::grabar() {
    using d205::leido;
    const std::pair<const char*, QString> valores[] = {
        {"campo024", textoEntero(leido(Text1[0]))}, {"campo025", textoEntero(leido(Text1[1]))},
        {"campo026", textoEntero(leido(Text1[2]))}, {"campo027", textoEntero(leido(Text1[3]))},
        {"campo028", textoEntero(leido(Text2[0]))}, {"campo029", textoEntero(leido(Text2[1]))},
        {"campo030", textoEntero(leido(Text2[2]))}, {"campo031", textoEntero(leido(Text2[3]))},
        {"campo045", Label1->Caption()},       {"TotalFondosMut", textoEntero(leido(Label167))},
    };
    for (const auto& [clave, valor] : valores)
        if (!GuardarDetalle(QString::fromLatin1(clave), 4, valor, 1)) return false;
    return true;
}

// The engine's capital totals follow the stored acceptance, outside its transaction.
void Dbx205::alCerrar() {
    if (Aceptada()) CalcCod155();
}

void Dbx205::abrirHijaCaja(int i) {
    if (QLatin1String(cajas()->declaracion(i).nombre) == QLatin1String("Text1")) {
        const auto r = abrirHoja<ResultadoDbx023>(QStringLiteral("Dbx023"), this);
        if (r.gResultadoFondosAccionarios == 1) {
            Text1[0]->setText(textoMonto(r.gPositivoFondosAccionarios));
            Text1[1]->setText(textoMonto(r.gNegativoFondosAccionarios));
            Text1[2]->setText(textoMonto(r.gCreditoSinDevolucionFondosAccionarios));
            Text1[3]->setText(textoMonto(r.gCreditoConDevolucionFondosAccionarios));
        }
    } else {
        const auto r = abrirHoja<ResultadoDbx024FM>(QStringLiteral("Dbx024FM"), this);
        if (r.gResultadoFondos54Bis == 1) {
            Text2[0]->setText(textoMonto(r.gPositivoFondos54Bis));
            Text2[1]->setText(textoMonto(r.gNegativoFondos54Bis));
        }
    }
    Calc();
}

}  // namespace worksheets
