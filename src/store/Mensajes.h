#pragma once
// The coded messages (TablaMensajes, declared in store/GlobalF22.h) and the small F22 summaries the
// worksheets and the recalculation share.
#include <QString>
#include <QtGlobal>

// Fills TablaMensajes; entries 7, 9 and 11 take gTasaIdpcTexto as it is at the call.
void CargarTablaMensajes();
// Beeps and shows entry n with the icon and buttons of its kind (I information, P Yes/No question,
// A warning, E critical; no icon for an empty entry) under the program's title; the answer.
// A number outside the table shows an empty box.
int MostrarMensaje(int n);

// True when the F22 codes of income subject to the global complementary tax sum above 0.
bool HayRentasAfectasGlobal();
// The number part of a RUT text ("7.654.321-6" -> 7654321); -1 without "-".
qint64 RutANumero(const QString& rut);

// The capital-income totals the capital worksheets and the recalculation show: code 105, the
// dividend increment and the codes-sum part of the first-category increment (rounded to whole
// units), the positive and negative capital results. When the certificates total is exactly 0,
// ajuste moves into resultado3 and becomes 0.
void TotalesCapitalesMobiliarios(double& codigo105, double& resultado2, double& positivos, double& ajuste,
                                 double& negativos, double& resultado3);
// tipo 7: sum of the positive capital results; any other tipo (8): sum of the negative ones.
double SumaResultadosCapitales(int tipo);
// Sum of the sale rows (ENAJENACIONES) of an F22 line and tab: campo 0 VMMVALOR, 1 MontoP, other 0.
// Line 9 sums every tab. A failing query is reported and gives 0.
double SumaEnajenacionesLinea(int linea, int campo, int pestana);
