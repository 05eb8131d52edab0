/*
 * Readjusts monthly amounts by the month's factor, or de-adjusts them, and projects the months
 * that follow the last one with data. The number and text functions check the month and pass its
 * factor to ActualizarConFactor or DesactualizarConFactor; the box-to-box functions take the
 * absolute amount and round with Redondear. The projection functions pick a criterion and a
 * Familia of function pointers, and proyectar does the search and the writing. Amounts live in the
 * boxes' text, so a projected amount is written first and read back to work out its Act.
 */
#include "common/GlobalF22Mensual.h"

#include <cmath>
#include <functional>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/WorksheetLook.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

using platform::forms::ControlBase;
using platform::forms::TextBox;

bool gMarcaCodigo68 = false;
int gCriterioProyeccion = 0;
int gResultadoProyeccion = 0;

namespace globalf22_mensual {

namespace basic = platform::basic;

constexpr char16_t kPatronDecimal[] = u"0.00";

// Shows the warning itself, so a caller that gets false just returns its own error value.
bool mesValido(int mes) {
    if (mes < -1 || mes > 12) {
        platform::MsgBox(QStringLiteral("Mes inválido."), platform::vbExclamation);
        return false;
    }
    return true;
}

double factor(int mes) { return store::factorActualizacion(mes); }

// Dividing by a factor of 0 (the year's parameters not loaded) gives 0: nothing can be de-adjusted
// before the factors exist, and an infinite amount must not reach a box.
double dividir(double x, double f) { return f == 0 ? 0 : x / f; }

// The two families of projections differ in how a box's amount is read, how a projected amount is
// written into Hist and how Act is filled from it.
struct Familia {
    // Must be able to read what escribir writes: llenarAct works from the Hist text, not from the
    // number projected.
    double (*leer)(const QString&);
    QString (*escribir)(double);
    void (*llenarAct)(const HojaMensual&, int caja, int mes);
};

double leerPesos(const QString& t) { return ValorMonto(t); }
// The leading number with "." as the decimal point; the regional decimal separator counts as one
// too, since "0.00" writes it: a projected "12,50" must read back as 12.5, not 12.
double leerDecimal(const QString& t) {
    const QString& coma = basic::regional().decimalSep;
    if (coma.isEmpty() || coma == QLatin1String(".")) return basic::Val(t);
    return basic::Val(QString(t).replace(coma, QLatin1String(".")));
}
QString escribirPesos(double v) { return textoMonto(v); }
QString escribirDecimal(double v) { return basic::Format(v, kPatronDecimal); }

// Starts from the Hist text, so Act agrees with the whole pesos on show. The sign is dropped, as
// in ActualizarMontoCaja.
void actPesos(const HojaMensual& hoja, int j, int mes) {
    const double x = std::fabs(ValorMonto(hoja.Hist(j).Text()));
    hoja.Act(j).setText(textoMonto(Redondear(x * factor(mes), 0)) + QLatin1Char(' '));
}

// The month is not used: the UF box with the same index j gives the divisor. An amount of 100 with
// a UF of 37.5 gives 2.67.
void actDecimal(const HojaMensual& hoja, int j, int) {
    const double h = leerDecimal(hoja.Hist(j).Text());
    // A worksheet without UF boxes, or without this one, counts as a UF of 0, which empties Act
    // instead of dividing.
    const double uf = hoja.UF && hoja.UF->exists(j) ? leerDecimal((*hoja.UF)(j).Text()) : 0;
    if (uf != 0 && h != 0)
        hoja.Act(j).setText(escribirDecimal(Redondear(h / uf, 2)));
    else
        hoja.Act(j).setText(QString());
}

const Familia kPesos{leerPesos, escribirPesos, actPesos};
const Familia kDecimal{leerDecimal, escribirDecimal, actDecimal};

enum class Criterio { Repetir, Promedio, VariacionIpc };

void proyectar(const HojaMensual& hoja, int n, Criterio criterio, const Familia& familia) {
    // Either box is enough: a month with only Act filled counts as data, and its Hist enters the
    // calculation as 0.
    auto conDatos = [&](int j) {
        return familia.leer(hoja.Hist(j).Text()) != 0 || familia.leer(hoja.Act(j).Text()) != 0;
    };
    int ultima = -1;
    // Searched from the end, so an empty month between two filled ones stays as it is.
    for (int j = n - 1; j >= 0; --j)
        if (conDatos(j)) {
            ultima = j;
            break;
        }
    if (ultima < 0 || (n == 13 && ultima == 0)) return;
    // With 13 boxes, box j is month j - 1: box 1 is January, month 0.
    const int desfase = n == 13 ? 1 : 0;
    const double ultimo = familia.leer(hoja.Hist(ultima).Text());

    std::function<double(int)> valor;
    switch (criterio) {
        case Criterio::Repetir:
            valor = [ultimo](int) { return ultimo; };
            break;
        case Criterio::Promedio: {
            double suma = 0;
            int cuenta = 0;
            // Empty months in between do not count: 100, nothing and 300 average 200. cuenta ends
            // at 1 or more, because ultima itself has data and lies inside the range.
            for (int j = n == 13 ? 1 : 0; j <= ultima; ++j)
                if (conDatos(j)) {
                    suma += familia.leer(hoja.Hist(j).Text());
                    ++cuenta;
                }
            const double promedio = suma / cuenta;
            valor = [promedio](int) { return promedio; };
            break;
        }
        case Criterio::VariacionIpc: {
            // The IPC months are numbered from 1: May is box 4 of 12 or box 5 of 13, and both give
            // 5.
            const double base = store::variacionIpcMensual(ultima - desfase + 1);
            // Without the IPC of the last month with data there is no ratio to project with.
            if (base == 0) return;
            valor = [ultimo, base, desfase](int j) {
                // Each month is scaled from the last real amount, not from the month projected
                // before it, so rounding does not build up. The ratio is cut to three decimals
                // first: variations of 0.4 over 0.3 give 1.333, and 100,000 becomes 133,300.
                return ultimo * Redondear(store::variacionIpcMensual(j - desfase + 1) / base, 3);
            };
            break;
        }
    }
    // Hist has to be written before llenarAct, which reads it. When the last box already has data
    // the loop does not run.
    for (int j = ultima + 1; j <= n - 1; ++j) {
        hoja.Hist(j).setText(familia.escribir(valor(j)));
        FormatoMesProyectado(hoja.Hist(j));
        FormatoMesProyectado(hoja.Act(j));
        familia.llenarAct(hoja, j, j - desfase);
    }
}

}  // namespace globalf22_mensual

namespace gm = globalf22_mensual;

QString TotalMensual::Text() const {
    // The pointers turn null when their control is destroyed, so a total that outlives its
    // worksheet reads as empty.
    if (label_) return label_->Caption();
    if (box_) return box_->Text();
    return QString();
}

void TotalMensual::setText(const QString& texto) const {
    if (label_)
        label_->setCaption(texto);
    else if (box_)
        box_->setText(texto);
}

double ActualizarValor(double monto, int mes) {
    if (!gm::mesValido(mes)) return -1;
    return ActualizarConFactor(monto, gm::factor(mes));
}

double DesactualizarValor(double monto, int mes) {
    if (!gm::mesValido(mes)) return -1;
    return DesactualizarConFactor(monto, gm::factor(mes));
}

QString ActualizarMontoTexto(const QString& texto, int mes) {
    // The month is checked first, so a wrong one warns even when the text is empty.
    if (!gm::mesValido(mes) || texto.isEmpty()) return QString();
    const double x = gm::basic::readRegionalNumber(texto).value_or(0);
    return textoMonto(ActualizarConFactor(x, gm::factor(mes)));
}

QString DesactualizarMontoTexto(const QString& texto, int mes) {
    if (!gm::mesValido(mes) || texto.isEmpty()) return QString();
    return textoMonto(DesactualizarConFactor(ValorMonto(texto), gm::factor(mes)));
}

void ActualizarMontoCaja(TextBox& destino, const TextBox& origen, int mes) {
    if (!gm::mesValido(mes) || origen.Text().isEmpty()) {
        destino.setText(QString());
        return;
    }
    const double x = std::fabs(ValorMonto(origen.Text()));
    destino.setText(textoMonto(Redondear(x * gm::factor(mes), 0)) + QLatin1Char(' '));
}

void DesactualizarMontoCaja(TextBox& destino, const TextBox& origen, int mes) {
    if (!gm::mesValido(mes) || origen.Text().isEmpty()) {
        destino.setText(QString());
        return;
    }
    const double x = std::fabs(ValorMonto(origen.Text()));
    // dividir turns a factor of 0 into 0 before Redondear, which would pass an infinity through
    // unchanged.
    destino.setText(textoMonto(Redondear(gm::dividir(x, gm::factor(mes)), 0)));
}

void TotalizarMeses(const HojaMensual& hoja, bool totalizarHist, int n) {
    double act = 0;
    // Starts at box 0, so with 13 boxes December of the year before is part of the total.
    for (int i = 0; i < n; ++i) act += ValorMonto(hoja.Act(i).Text());
    hoja.TotAct.setText(textoMonto(act) + QLatin1Char(' '));
    if (!totalizarHist) return;
    double hist = 0;
    for (int i = 0; i < n; ++i) hist += ValorMonto(hoja.Hist(i).Text());
    hoja.TotHist.setText(textoMonto(hist) + QLatin1Char(' '));
}

void AlternarMarcaProyectado(const HojaMensual& hoja, int k) {
    if (k == -1) return;
    // The bold font is the only record that a month is projected. FormatoMesProyectado has to
    // leave both boxes bold, or the next press could not undo it.
    if (hoja.Hist(k).FontBold() && hoja.Act(k).FontBold()) {
        FormatoMesNormal(hoja.Hist(k));
        FormatoMesNormal(hoja.Act(k));
    } else {
        FormatoMesProyectado(hoja.Hist(k));
        FormatoMesProyectado(hoja.Act(k));
    }
    hoja.Hist(k).SetFocus();
}

double ValorAbsoluto(double monto, double, double) { return std::fabs(monto); }

double ValorAbsolutoCaja(const TextBox& caja) { return std::fabs(ValorMonto(caja.Text())); }

// Takes a snapshot: a later change of code 68 does not show in the flag until this runs again.
void MarcarCodigo68() { gMarcaCodigo68 = gm::basic::CDbl(TraerCodigo(68)) == 1; }

void ProyectarRepitiendo(const HojaMensual& hoja, int n) {
    gm::proyectar(hoja, n, gm::Criterio::Repetir, gm::kPesos);
}

void ProyectarPromedio(const HojaMensual& hoja, int n) {
    gm::proyectar(hoja, n, gm::Criterio::Promedio, gm::kPesos);
}

void ProyectarVariacionIpc(const HojaMensual& hoja, int n) {
    // January's variation stands for the whole year's parameters. If only the last month with data
    // has a variation of 0, this check passes and proyectar returns without writing anything.
    if (store::variacionIpcMensual(1) == 0) {
        platform::MsgBox(QStringLiteral("Debe actualizar parámetros antes de proyectar"), platform::vbOKOnly);
        return;
    }
    gm::proyectar(hoja, n, gm::Criterio::VariacionIpc, gm::kPesos);
}

void ProyectarRepitiendoDecimal(const HojaMensual& hoja, int n) {
    gm::proyectar(hoja, n, gm::Criterio::Repetir, gm::kDecimal);
}

void ProyectarPromedioDecimal(const HojaMensual& hoja, int n) {
    gm::proyectar(hoja, n, gm::Criterio::Promedio, gm::kDecimal);
}

// Shows no message: with a variation of 0 for the last month with data, proyectar leaves the boxes
// untouched.
void ProyectarVariacionIpcDecimal(const HojaMensual& hoja, int n) {
    gm::proyectar(hoja, n, gm::Criterio::VariacionIpc, gm::kDecimal);
}

void reiniciarGlobalF22Mensual() {
    gMarcaCodigo68 = false;
    gCriterioProyeccion = 0;
    gResultadoProyeccion = 0;
}
