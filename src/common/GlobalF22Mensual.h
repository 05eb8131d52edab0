#pragma once
#include <cmath>
// The monthly procedures of the module GlobalF22: readjustment of an amount of a month by the year's
// factors (and the inverse) on numbers, texts and from box to box; the totals of a monthly
// worksheet; the projected look of a month; the projections of the months after the last one with
// data; the flag of F22 code 68. The module's other half (code store, parameters) is store/GlobalF22.h.
//
// Month index m: -1 December of the year before, 0..11 January..December of the income year, 12
// January of the following year; its factor is store::factorActualizacion(m).
//
// A monthly worksheet offers its month boxes to these procedures as a HojaMensual:
//
//     HojaMensual hoja{Hist, Act, *TotHist, *TotAct};
//     TotalizarMeses(hoja, true, 12);
#include <QPointer>
#include <QString>

#include "common/Gl32.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"

// True when F22 code 68 holds 1; set by MarcarCodigo68 when a taxpayer is opened.
extern bool gMarcaCodigo68;
// The projection dialog's answer: the criterion (1 repeat the last value, 2 average, 3 IPC
// variation, 4 clear the projected data) and how it was closed (1 "Aceptar", 2 "Cancelar"). Only
// the dialog writes them; the result keeps its earlier value until one of its buttons is pressed.
extern int gCriterioProyeccion;
extern int gResultadoProyeccion;

// A control showing a total: a label or a text box; writing replaces its whole text. An empty one
// (a worksheet without that total) ignores what is written.
class TotalMensual {
public:
    TotalMensual() = default;
    TotalMensual(platform::forms::Label& etiqueta) : label_(&etiqueta) {}
    TotalMensual(platform::forms::TextBox& caja) : box_(&caja) {}
    QString Text() const;
    void setText(const QString& texto) const;

private:
    QPointer<platform::forms::Label> label_;
    QPointer<platform::forms::TextBox> box_;
};

// A monthly worksheet as the shared monthly procedures see it: the month boxes of the historic
// amounts (`Hist`), of the readjusted amounts (`Act`), on the voluntary-savings worksheets the UF of
// each month (`UF`), and the two totals. The arrays belong to the worksheet.
struct HojaMensual {
    using Cajas = platform::forms::ControlArray<platform::forms::TextBox>;
    HojaMensual(Cajas& hist, Cajas& act, TotalMensual totHist = {}, TotalMensual totAct = {},
                Cajas* uf = nullptr)
        : Hist(hist), Act(act), UF(uf), TotHist(totHist), TotAct(totAct) {}
    Cajas& Hist;
    Cajas& Act;
    Cajas* UF;
    TotalMensual TotHist;
    TotalMensual TotAct;
};

// Readjusted (de-adjusted) whole amount of month m: floor(monto x F + 0.500001) (÷ F), the sign
// kept. -1 after the warning "Mes inválido." for a month outside -1..12.
double ActualizarValor(double monto, int mes);
double DesactualizarValor(double monto, int mes);
// The same with the month's factor F taken once by the caller (store::factorActualizacion): a walk of
// many amounts of the same months.
// Both are evaluated on the exact decimal values, so an amount that falls on the half is never lost to
// the binary error of the product.
inline double ActualizarConFactor(double monto, double factor) { return ProductoConFactor(monto, factor); }
// A factor of 0 (the year's parameters not loaded) de-adjusts to 0, never to an infinite amount.
inline double DesactualizarConFactor(double monto, double factor) { return CocienteConFactor(monto, factor); }
// The same on amount texts: "" for an empty text or after "Mes inválido."; the readjustment reads
// the text with the regional reading (decimals kept), the de-adjustment with ValorMonto. A text that
// is not a number reads 0.
QString ActualizarMontoTexto(const QString& texto, int mes);
QString DesactualizarMontoTexto(const QString& texto, int mes);
// Box to box: the absolute amount of the source, readjusted (Redondear(x × F, 0), written as amount
// text followed by one blank) or de-adjusted (Redondear(x ÷ F, 0), no blank). An empty source, or a
// month outside -1..12 (after the warning), empties the destination.
void ActualizarMontoCaja(platform::forms::TextBox& destino, const platform::forms::TextBox& origen, int mes);
void DesactualizarMontoCaja(platform::forms::TextBox& destino, const platform::forms::TextBox& origen,
                            int mes);
// Writes the total of Act boxes 0..n-1 into TotAct, and with totalizarHist the total of Hist boxes
// into TotHist, each as amount text followed by one blank.
void TotalizarMeses(const HojaMensual& hoja, bool totalizarHist, int n);
// The `Cambiar` button: month k switches between the plain and the projected look (a month with only
// one bold box becomes projected) and its Hist box takes the focus; -1 does nothing. A month is
// projected when both its Hist and Act boxes are bold (the looks are WorksheetLook's FormatoMes*).
void AlternarMarcaProyectado(const HojaMensual& hoja, int k);
// The two further arguments are ignored.
double ValorAbsoluto(double monto, double = 0, double = 0);
double ValorAbsolutoCaja(const platform::forms::TextBox& caja);
// Sets gMarcaCodigo68 from F22 code 68.
void MarcarCodigo68();

// Projections of the months after the last one with data, n boxes per array (12, or 13 with box 0
// December of the year before, which never enters an average and is never projected). Projected
// months get the projected look; Act is filled from the Hist text written. The totals are left to
// the worksheet's recalculation.
// Whole pesos ("#,##0;(#,##0)", amounts read with ValorMonto, Act readjusted by the month's factor):
void ProyectarRepitiendo(const HojaMensual& hoja, int n);
void ProyectarPromedio(const HojaMensual& hoja, int n);
// Needs the year's IPC: without it shows "Debe actualizar parámetros antes de proyectar".
void ProyectarVariacionIpc(const HojaMensual& hoja, int n);
// Two decimals ("0.00", amounts read as leading numbers with "." as decimal point, Act = the amount
// divided by the month's UF box, empty without a UF):
void ProyectarRepitiendoDecimal(const HojaMensual& hoja, int n);
void ProyectarPromedioDecimal(const HojaMensual& hoja, int n);
void ProyectarVariacionIpcDecimal(const HojaMensual& hoja, int n);

// Back to the run's start: no code-68 mark, no projection criterion or result.
void reiniciarGlobalF22Mensual();
