#include "worksheets/attributed_income/Dbx263new.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "engine/AyudasMotor.h"
#include "engine/FuncionesF22.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx263detail {
using enum TipoColumna;

const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};

// The amount columns of the own-income boxes, lined up with the grid's amount columns.
constexpr int kX[4] = {3670, 5125, 6580, 8035};
constexpr int kAncho = 1455;

const DeclaracionHoja kHoja{
    .nombre = "Dbx263new",
    .caption = "RENTAS ATRIBUIDAS (LETRA A, ART 14 LIR)",
    .lugar = {0, 0, 10515, 7395},
    .colocacion = Colocacion::Centra,
    .botones = {{"Ok", "Aceptar", {9000, 6480, 1215, 375}, RolBoton::AceptarGuarda, true}},
    .etiquetas = {{"Frame2", "Renta Atribuidas Propias", {120, 120, 4000, 255}},
                  {"Label1", "Monto renta atribuida", {kX[0], 330, kAncho, 480}},
                  {"Label1", "Crédito IDPC", {kX[1], 330, 2 * kAncho, 255}},
                  {"Label1", "con derecho a devolución", {kX[1], 570, kAncho, 390}},
                  {"Label1", "sin derecho a devolución", {kX[2], 570, kAncho, 390}},
                  {"Label1", "Crédito por IPE", {kX[3], 330, kAncho, 255}},
                  {"Label2", "Renta Líquida Imponible", {240, 1020, 3300, 255}},
                  {"Label2", "Rentas Exentas de IDPC y Otras Cantidades", {240, 1380, 3300, 255}},
                  {"Label2", "Total rentas atribuidas propias", {240, 1740, 3300, 255}},
                  {"Frame1",
                   "Información proporcionada por terceros a traves de F1923 y Certificado n° 52.",
                   {120, 2070, 9000, 255}},
                  {"Label4", "Total Rentas Atribuidas de Terceros", {240, 5070, 3300, 255}},
                  {"Label5", "Total Rentas Atribuidas", {240, 5880, 3300, 255}}},
};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1035, Rut, "RUT"},
        {"Montos Renta Atribuida", "Montos Renta Atribuida", kAncho, Monto, "RENTAC", 0, true},
        {"Cred. con derecho a devolución", "Cred. con derecho a devolución", kAncho, Monto, "MONCREDI", 0,
         true},
        {"Cred. sin derecho a devolución", "Cred. sin derecho a devolución", kAncho, Monto, "MONCREDISD", 0,
         true},
        {"Credito IPE", "Credito IPE", kAncho, Monto, "MONIPE", 0, true},
    };
    g.filas = &kFilas;
    g.filasFijas = 2;
    g.grilla = {120, 2340, 10155, 2700};
    g.editor = {120, 5460, 3000, 285};
    g.rutVacioPermitido = true;  // rows without a RUT are kept as typed
    g.altoTitulo0 = 500;
    g.titulosAjustados = true;
    return g;
}();

const bool kRegistrada = (registrarGrilla("Dbx263new", kGrilla), true);

double detalle(const char* nombre, double grupo) { return detalleMonto(nombre, grupo); }


}  // namespace worksheets::dbx263detail

namespace worksheets {

using namespace platform::forms;

Dbx263new::Dbx263new(QWidget* owner) : HojaGrilla(dbx263detail::kHoja, dbx263detail::kGrilla, owner) {
    // The titles of the own-income columns are longer than their columns: they wrap, centred.
    for (auto* l : findChildren<Label*>(QStringLiteral("Label1"))) {
        l->setWordWrap(true);
        l->setAlignment(vbCenter);
    }
    for (int i = 0; i < 8; ++i) {
        const int top = i < 4 ? 990 : 1350;
        Text1[i] =
            poner<TextBox>("Text1", {dbx263detail::kX[i % 4], top, dbx263detail::kAncho, 285}, contenedor());
        Text1[i]->setIndex(i);
        Text1[i]->setAlignment(vbRightJustify);
        Text1[i]->setText(QStringLiteral("0"));
        // Digits only; Enter (and Backspace) move on and recompute the totals.
        Text1[i]->KeyPress = [this](int& k) {
            if (k == 13 || k == 8) {
                EnviarTab(13);
                if (k == 13) k = 0;
                Calc();
                return;
            }
            if ((k >= 32 && k <= 47) || k > 57) k = 0;
        };
    }
    for (int i = 0; i < 3; ++i) {
        Text1[i]->setLocked(true);
        Text1[i]->setBackColor(kColorCajaCalculada);
    }
    for (int i = 0; i < 8; ++i) {
        const int top = i < 4 ? 1710 : 5850;
        Label3[i] =
            poner<Label>("Label3", {dbx263detail::kX[i % 4], top, dbx263detail::kAncho, 285}, contenedor());
        Label3[i]->setIndex(i);
        Label3[i]->setAlignment(vbRightJustify);
        Label3[i]->setBorderStyle(1);
        if (i >= 4) Label3[i]->setFontBold(true);
    }
}

void Dbx263new::TVDbx263() {
    // The own attributed income comes from the taxable income of a company taxpayer of regime 1.
    double rli = 0, ccd = 0, csd = 0;
    if (gTipoContribuyente == 7 && gTipoRegimen == 1) {
        const double g = TraerIdDetalleCodigo(QStringLiteral("18"));
        rli = dbx263detail::detalle("RLIFEX", g) + dbx263detail::detalle("RLIFCH", g);
        if (!TipoContrib7BajoLimite()) {
            csd = dbx263detail::detalle("CIDPCCredUtl7", g) + dbx263detail::detalle("CIDPCCredUtl18", g) +
                  dbx263detail::detalle("CIDPCCredUtl19", g);
            ccd = Redondear(TasaIDPCRegimen() * rli, 0) - csd;
        }
    }
    Text1[0]->setText(textoMonto(rli));
    Text1[1]->setText(textoMonto(ccd));
    Text1[2]->setText(textoMonto(csd));
    Text1[3]->setLocked(rli <= 0);
    Text1[3]->setText(rli > 0 ? textoMonto(dbx263detail::detalle("RLICIPE", 9)) : QStringLiteral("0"));
    const char* const trat[] = {"TRATMONTO", "TRATCCD", "TRATCSD", "TRATCIPE"};
    for (int i = 0; i < 4; ++i) Text1[4 + i]->setText(textoMonto(dbx263detail::detalle(trat[i], 9)));

    if (valoresClave().value(0).toString() == QLatin1String("X0"))
        setCaption(QStringLiteral("Rentas atribuidas (Letra A, del art 14)"));
    // Amounts stored negative come back as their absolute values, all four together.
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        bool negativo = false;
        for (int c = 3; c <= 5; ++c) negativo = negativo || ValorMonto(GrPartic->TextMatrix(r, c)) < 0;
        if (!negativo) continue;
        for (int c = 3; c <= 6; ++c)
            GrPartic->setTextMatrix(r, c, textoMonto(std::fabs(ValorMonto(GrPartic->TextMatrix(r, c)))));
    }
    refrescarTotales();
}

void Dbx263new::Calc() {
    if (!Label3[0]) return;
    const auto v = [](const QString& t) { return ValorMonto(t.trimmed()); };
    for (int i = 0; i < 4; ++i)
        Label3[i]->setCaption(textoMonto(v(Text1[i]->Text()) + v(Text1[4 + i]->Text())));
    for (int i = 0; i < 4; ++i)
        Label3[4 + i]->setCaption(textoMonto(
            v(Label3[i]->Caption()) + (size_t(i) < Total.size() ? v(Total[size_t(i)]->Caption()) : 0.0)));
}

// An attributed income typed in column 3 gives its usual credit: 25 % with refund right, none without.
void Dbx263new::pasoFila(Grilla&, int fila) {
    if (estado.Columna != 3) return;
    const QString t = GrPartic->TextMatrix(fila, 3).trimmed();
    const double v = ValorMonto(t);
    if (t.isEmpty() || v <= 0) return;
    GrPartic->setTextMatrix(fila, 4, textoMonto(Redondear(v * 0.25, 0)));
    GrPartic->setTextMatrix(fila, 5, QStringLiteral("0"));
}

// A company's credits may not exceed 25 % of its attributed income. Marked rows are not saved, so
// they are not checked either.
bool Dbx263new::ValidaDatos() {
    int n = 0;
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        ++n;
        if (filaMarcada(r)) continue;
        const double limite = Redondear(ValorMonto(GrPartic->TextMatrix(r, 3)) * 0.25, 0);
        if (ValorMonto(GrPartic->TextMatrix(r, 4)) + ValorMonto(GrPartic->TextMatrix(r, 5)) > limite) {
            mensaje(
                QStringLiteral("la suma de los montos con y sin devolucion de la fila %1 es mayor al 25 % "
                               "del monto renta atribuida")
                    .arg(n),
                platform::vbExclamation);
            return false;
        }
    }
    return true;
}

// The rows are already replaced in this save's transaction.
bool Dbx263new::GrDbx263() {
    const char* const nombres[] = {"RLICIPE", "TRATMONTO", "TRATCCD", "TRATCSD", "TRATCIPE"};
    for (int i = 0; i < 5; ++i) {
        const QString valor = QString::number(qint64(ValorMonto(Text1[3 + i]->Text())));
        if (!GuardarDetalle(QString::fromLatin1(nombres[i]), 9, valor, 1)) return false;
    }
    Calc();
    double rentas = 0, creditos = 0;
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        if (filaMarcada(r)) continue;
        rentas += ValorMonto(GrPartic->TextMatrix(r, 3));
        creditos += ValorMonto(GrPartic->TextMatrix(r, 4)) + ValorMonto(GrPartic->TextMatrix(r, 5));
    }
    const auto l = [this](int i) { return ValorMonto(Label3[i]->Caption()); };
    return GuardarCodigo(1028, 1, l(1) + l(2) + creditos) && GuardarCodigo(1029, 1, l(0) + rentas);
}

}  // namespace worksheets
