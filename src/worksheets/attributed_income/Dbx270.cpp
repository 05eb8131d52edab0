#include "worksheets/attributed_income/Dbx270.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"

namespace worksheets::dbx270detail {
using enum TipoColumna;

const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};

// The own-rent boxes stand over the grid's amount columns 3 to 8.
constexpr int kX0 = 3670;
constexpr int kAncho = 1455;
constexpr int x(int i) { return kX0 + i * kAncho; }

const DeclaracionHoja kHoja{
    .nombre = "Dbx270",
    .caption = "LETRA A) DEL ART 14 TER ",
    .lugar = {0, 0, 12870, 6900},
    .colocacion = Colocacion::Centra,
    .botones = {{"Ok", "Aceptar", {11400, 6000, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Frame2", "Renta Propia - DJ 1924", {120, 120, 4000, 255}},
                  {"Label1", "Monto renta atribuida", {x(0), 330, kAncho, 600}},
                  {"Label1", "Renta efectivamente percibida", {x(1), 330, kAncho, 600}},
                  {"Label1", "Crédito IDPC", {x(2), 330, 2 * kAncho, 240}},
                  {"Label1", "con derecho a devolución", {x(2), 570, kAncho, 390}},
                  {"Label1", "sin derecho a devolución", {x(3), 570, kAncho, 390}},
                  {"Label1", "Crédito por IPE", {x(4), 330, kAncho, 600}},
                  {"Label1", "PPM puesto a disposición", {x(5), 330, kAncho, 600}},
                  {"Frame1",
                   "Información proporcionada por terceros a traves de F1924 y Certificado n° 46.",
                   {120, 1350, 9000, 255}},
                  {"Label4", "TOTALES", {2400, 4650, 1200, 255}},
                  {"Label5", "TOTAL RENTA PROPIA + DE TERCEROS", {240, 5460, 3300, 255}}},
};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1035, Rut, "RUT"},
        {"Montos Renta Atribuida", "Montos Renta Atribuida", kAncho, Monto, "RENTAC", 0, true},
        {"Renta efectivamente percibida", "Renta efectivamente percibida", kAncho, Monto, "OTRO1", 0, true},
        {"Cred. con derecho a devolución", "Cred. con derecho a devolución", kAncho, Monto, "MONCREDI", 0,
         true},
        {"Cred. sin derecho a devolución", "Cred. sin derecho a devolución", kAncho, Monto, "MONCREDISD", 0,
         true},
        {"Credito IPE", "Credito IPE", kAncho, Monto, "MONIPE", 0, true},
        {"PPM puesto a disposición", "PPM puesto a disposición", kAncho, Monto, "OTRO2", 0, true},
    };
    g.filas = &kFilas;
    g.filasFijas = 2;
    g.grilla = {120, 1620, 12630, 3000};
    g.editor = {120, 5040, 3000, 285};
    g.rutVacioPermitido = true;  // rows without a RUT are kept as typed
    g.altoTitulo0 = 500;
    g.titulosAjustados = true;
    return g;
}();

const bool kRegistrada = (registrarGrilla("Dbx270", kGrilla), true);

double detalle(const char* nombre, double grupo) { return detalleMonto(nombre, grupo); }

}  // namespace worksheets::dbx270detail

namespace worksheets {

using namespace platform::forms;

Dbx270::Dbx270(QWidget* owner) : HojaGrilla(dbx270detail::kHoja, dbx270detail::kGrilla, owner) {
    using dbx270detail::kAncho;
    using dbx270detail::x;
    for (auto* l : findChildren<Label*>(QStringLiteral("Label1"))) {
        l->setWordWrap(true);
        l->setAlignment(vbCenter);
    }
    for (int i = 0; i < 6; ++i) {
        Text1[i] = poner<TextBox>("Text1", {x(i), 990, kAncho, 285}, contenedor());
        Text1[i]->setIndex(i);
        Text1[i]->setAlignment(vbRightJustify);
        Text1[i]->setText(QStringLiteral("0"));
        // Digits only; Enter (and Backspace) move on and recompute.
        Text1[i]->KeyPress = [this](int& k) {
            if (k == 13 || k == 8) {
                EnviarTab(13);
                if (k == 13) k = 0;
                Calc();
                return;
            }
            if ((k >= 32 && k <= 47) || k > 57) k = 0;
        };
        lblTot[i] = poner<Label>("lblTot", {x(i), 5430, kAncho, 285}, contenedor());
        lblTot[i]->setIndex(i + 1);
        lblTot[i]->setAlignment(vbRightJustify);
        lblTot[i]->setBorderStyle(1);
        lblTot[i]->setFontBold(true);
    }
    for (int i : {0, 2, 5}) {
        Text1[i]->setLocked(true);
        Text1[i]->setBackColor(kColorCajaCalculada);
    }
}

void Dbx270::TVDbx270() {
    using dbx270detail::detalle;
    const double propia = std::max(0.0, detalle("BASEIMPONIBLE", 10) + detalle("MAYORVALOR", 10));
    Text1[0]->setText(QString::number(qint64(propia)));
    Text1[2]->setText(textoMonto(detalle("IDPC25", 10) + detalle("IDPC25BASE", 10)));
    Text1[1]->setText(textoMonto(detalle("TPREP", 11)));
    // Without own attributed income there is no credit without refund right to claim.
    Text1[3]->setLocked(propia == 0);
    Text1[3]->setText(propia != 0 ? textoMonto(detalle("TPCSD", 11)) : QStringLiteral("0"));
    Text1[4]->setText(textoMonto(detalle("TPCIPE", 11)));

    if (valoresClave().value(0).toString() == QLatin1String("X0"))
        setCaption(QStringLiteral("Rentas atribuidas (Letra A, del art 14)"));
    // Amounts stored negative come back as absolute values, the whole row together.
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        bool negativo = false;
        for (int c : {3, 5, 6}) negativo = negativo || ValorMonto(GrPartic->TextMatrix(r, c)) < 0;
        if (!negativo) continue;
        for (int c = 3; c <= 8; ++c)
            GrPartic->setTextMatrix(r, c, textoMonto(std::fabs(ValorMonto(GrPartic->TextMatrix(r, c)))));
    }
    refrescarTotales();
}

void Dbx270::Calc() {
    if (!lblTot[0]) return;
    const auto v = [this](int i) { return ValorMonto(Text1[i]->Text().trimmed()); };
    if (v(3) > gTasaIdpc / 100 * v(0)) {
        platform::MsgBox(QStringLiteral("El crédito IDPC sin derecho a devolución excede el Tope."),
                         platform::vbExclamation);
        Text1[3]->setText(QStringLiteral("0"));
    }
    if (v(4) > 35.0 / 100 * v(0)) {
        platform::MsgBox(QStringLiteral("El crédito por IPE excede el Tope."), platform::vbExclamation);
        Text1[4]->setText(QStringLiteral("0"));
    }
    for (int i = 0; i < 6; ++i) {
        const double grilla =
            size_t(i) < Total.size() ? ValorMonto(Total[size_t(i)]->Caption().trimmed()) : 0.0;
        lblTot[i]->setCaption(textoMonto(v(i) + grilla));
    }
    for (int i = 0; i < 6; ++i) Text1[i]->setText(textoMonto(v(i)));
}

// An attributed income typed in column 3 gives its usual credit: 25 % with refund right, none without.
void Dbx270::pasoFila(Grilla&, int fila) {
    if (estado.Columna != 3) return;
    const QString t = GrPartic->TextMatrix(fila, 3).trimmed();
    const double v = ValorMonto(t);
    if (t.isEmpty() || v <= 0) return;
    GrPartic->setTextMatrix(fila, 5, textoMonto(Redondear(v * 0.25, 0)));
    GrPartic->setTextMatrix(fila, 6, QStringLiteral("0"));
}

// Each company's credits within 25 % and its IPE credit within 35 % of its attributed income. Marked
// rows are not saved, so they are not checked either.
bool Dbx270::ValidaDatos() {
    int n = 0;
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        ++n;
        if (filaMarcada(r)) continue;
        const auto c = [&](int col) { return ValorMonto(GrPartic->TextMatrix(r, col)); };
        if (c(5) + c(6) > Redondear(c(3) * 0.25, 0)) {
            mensaje(
                QStringLiteral("la suma de los montos con y sin devolucion de la fila %1 es mayor al 25 % "
                               "del monto renta atribuida")
                    .arg(n),
                platform::vbExclamation);
            return false;
        }
        if (c(7) > Redondear(c(3) * 0.35, 0)) {
            mensaje(
                QStringLiteral("El valor del Credito por IPE de la fila %1 es mayor al 35 % del monto renta "
                               "atribuida")
                    .arg(n),
                platform::vbExclamation);
            return false;
        }
    }
    return true;
}

// The rows are already replaced in this save's transaction.
bool Dbx270::GrDbx270() {
    const auto plano = [this](int i) { return QString::number(qint64(ValorMonto(Text1[i]->Text()))); };
    if (!GuardarDetalle(QStringLiteral("TPREP"), 11, plano(1), 1) ||
        !GuardarDetalle(QStringLiteral("TPCSD"), 11, plano(3), 1) ||
        !GuardarDetalle(QStringLiteral("TPCIPE"), 11, plano(4), 1))
        return false;
    Calc();
    double t[6];
    for (int i = 0; i < 6; ++i) t[i] = ValorMonto(lblTot[i]->Caption());
    if (!GuardarCodigo(959, 1, t[0]) || !GuardarCodigo(958, 1, t[2] + t[3])) return false;
    const char* const nombres[] = {"L7TOT_MRA",   "L7TOT_REP",    "L7TOT_TPCCD",
                                   "L7TOT_TPCSD", "L7TOT_TPCIPE", "L7TOT_PPM"};
    for (int i = 0; i < 6; ++i)
        if (!GuardarDetalle(QString::fromLatin1(nombres[i]), 11, QString::number(qint64(t[i])), 1))
            return false;
    return true;
}

}  // namespace worksheets
