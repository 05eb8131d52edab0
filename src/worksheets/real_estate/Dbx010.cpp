/*
 * Grid of the paid contribution instalments of one property, whose key, name and origin arrive as
 * properties set by the opener. TVDbx010 fills the rows, or proposes four when none are stored.
 * While the user types, Calc readjusts the current row and the total, and pasoFila runs the rules
 * of Check on the row. ValidaDatos applies the same rules to the unmarked rows, grabar adds those
 * rows up into resultado, and valoresDevueltos turns resultado into the texts handed back, so it
 * has to come after grabar.
 */
#include "worksheets/real_estate/Dbx010.h"

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "common/Grid.h"
#include "engine/FuncionesF22.h"
#include "engine/ProcedimientosApoyo.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

namespace worksheets::dbx010detail {

// Column 0 holds the stored CORRELAT, hidden.
enum Col { kAnioCuota = 1, kNumCuota = 2, kAnioPago = 3, kMesPago = 4, kHistorico = 5, kActualizado = 6 };

// Payment month proposed for each instalment, indexed by its number less one: instalment 3 gets
// month 9.
constexpr int kMesCuota[] = {4, 6, 9, 11};

// The three key columns get their values by position from valoresClave, so both lists must keep
// the same order.
const ConjuntoFilas kFilas{"EDA07",
                           {"IDU", "TIPOPROP", "NUMITEM"},
                           "CORRELAT",
                           Numeracion::Contador,
                           1,
                           "CORRELAT",
                           nullptr,
                           nullptr,
                           {{"PAGADA", "S"}}};

const DeclaracionHoja kHoja{
    .nombre = "Dbx010",
    .caption = "Contribuciones Pagadas",
    .lugar = {0, 0, 5600, 5700},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaOReverso,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2700, 4740, 1215, 375}, RolBoton::AceptarGuarda, true},
                {"Cancel", "Cancelar", {3960, 4740, 1215, 375}, RolBoton::Cancelar, true}},
    .etiquetas = {{"Label2", "Bien Raiz:", {120, 480, 1000, 255}, false, true, platform::forms::vbLeftJustify, 0},
                  {"BName", nullptr, {1140, 480, 4200, 255}},
                  {"lblCuota", "Cuota", {120, 780, 985, 255}, false, true, platform::forms::vbCenter},
                  {"lblPago", "Pago", {1105, 780, 985, 255}, false, true, platform::forms::vbCenter},
                  {"Label2", "Total :", {1440, 4080, 1200, 255}, false, true, platform::forms::vbRightJustify, 1},
                  {"Label1", " Solo para propietarios o usufructuarios", {120, 4380, 4000, 255}}},
};

DeclaracionGrilla grilla() {
    DeclaracionGrilla g;
    // The Col values are positions in this list: a column added or moved here must be moved in the
    // enum too. The readjusted amount names no field, because it is worked out from the row and
    // not stored.
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Año  ", "Año  ", 500, TipoColumna::Digitos, "ANOCUOTA"},
        {"Núm.", "Núm.", 485, TipoColumna::Digitos, "NUMCUOTA"},
        {"Año  ", "Año  ", 500, TipoColumna::Digitos, "ANOPAGO"},
        {"Mes  ", "Mes  ", 485, TipoColumna::Digitos, "MESPAGO"},
        {"Monto Histórico   ", "Monto Histórico   ", 1455, TipoColumna::Monto, "MONTO"},
        {"Monto Actualizado ", "Monto Actualizado ", 1455, TipoColumna::Calculada, nullptr, 0, true},
    };
    g.filas = &kFilas;
    g.grilla = {120, 1080, 5200, 2900};
    g.editor = {120, 4740, 1400, 285};
    g.calculadora = true;
    g.calculadoraVaciaMarca = true;
    g.teclaEsClic = true;
    // The years, the instalment and the month come filled: Enter leads to the next amount to type.
    g.enterAColumna = kHistorico;
    // A negative amount stored shows, and is readjusted, as its absolute value.
    g.absolutoAlCargar = {{kHistorico}, {kHistorico}};
    return g;
}

// Built at the first call and kept until the program ends, so the reference given to the base
// class and by declaracionGrilla stays valid.
const DeclaracionGrilla& declaracion() {
    static const DeclaracionGrilla g = grilla();
    return g;
}

}  // namespace worksheets::dbx010detail

namespace worksheets {

namespace d010 = dbx010detail;

Dbx010::Dbx010(QWidget* owner) : HojaGrilla(d010::kHoja, d010::declaracion(), owner) {}

const DeclaracionGrilla& Dbx010::declaracionGrilla() { return d010::declaracion(); }

QString Dbx010::propiedadTexto(const char* nombre) const {
    return propiedad(QString::fromLatin1(nombre)).toString();
}

// Origin 2 fixes the instalment year to the commercial one: filaAgregada writes it and
// celdaEditable locks it. Origin 3 is handled in valoresDevueltos.
bool Dbx010::desdeBienesRaices() const { return propiedad(QStringLiteral("gOrigenCuotas")).toInt() == 2; }

QVariantList Dbx010::valoresClave() const {
    return {propiedadTexto("gIduCuotas"), propiedadTexto("gTipoPropCuotas"), propiedadTexto("gItemCuotas")};
}

// Month index for ActualizarValor: 0 to 11 within the commercial year, -1 for a payment before it
// and 12 for one after it, whatever the month. March of the commercial year gives 2; April of the
// next year gives 12.
int Dbx010::indiceMes(int anioPago, int mesPago) {
    if (anioPago < gAnioComercial) return -1;
    if (anioPago > gAnioComercial) return 12;
    return mesPago - 1;
}

// The readjusted amount depends on the payment year, the payment month and the historic amount,
// and not on the instalment's own year or number.
void Dbx010::actualizarFila(int fila) {
    auto& g = *GrPartic;
    const int m = indiceMes(int(monto(fila, d010::kAnioPago)), int(monto(fila, d010::kMesPago)));
    // An empty historic amount leaves the readjusted one empty.
    if (g.TextMatrix(fila, d010::kHistorico).isEmpty())
        g.setTextMatrix(fila, d010::kActualizado, QString());
    else
        ponerMonto(fila, d010::kActualizado, ActualizarValor(monto(fila, d010::kHistorico), m));
}

void Dbx010::TVDbx010() {
    etiqueta("BName")->setCaption(propiedadTexto("gRolCuotas").trimmed() + u' ');
    auto& g = *GrPartic;
    // Data rows run from 1 to filaEntrada() - 1, so an entry row at 1 means that none were loaded.
    // The six rows then set are the heading, the four instalments and a new entry row.
    if (filaEntrada() == 1) {
        // Nothing stored: the year's four instalments, marked until something is typed on them.
        g.setRows(1 + 4 + 1);
        for (int i = 0; i < 4; ++i) {
            g.setTextMatrix(i + 1, d010::kAnioCuota, QString::number(gAnioComercial));
            g.setTextMatrix(i + 1, d010::kNumCuota, QString::number(i + 1));
            g.setTextMatrix(i + 1, d010::kAnioPago, QString::number(gAnioComercial));
            g.setTextMatrix(i + 1, d010::kMesPago, QString::number(d010::kMesCuota[i]));
            // Marked rows are skipped by ValidaDatos and grabar, so a proposal nobody fills in
            // neither blocks Ok nor adds to the totals.
            EscribirMarcaGrilla(g, MarcaBorradoGrilla(), i + 1, columnaMarca());
        }
    } else {
        for (int fila = 1; fila < filaEntrada(); ++fila) {
            // Years and months are plain numbers.
            for (int c = d010::kAnioCuota; c <= d010::kMesPago; ++c)
                g.setTextMatrix(fila, c, QString::number(int(monto(fila, c))));
            // Only the historic amount is stored, so the readjusted one is worked out again at
            // each load, before the totals are refreshed.
            actualizarFila(fila);
        }
    }
    refrescarTotales();
}

bool Dbx010::celdaEditable(const Grilla& g, int fila, int col) const {
    // A figure typed here would be lost at the next actualizarFila.
    if (col == d010::kActualizado) return false;
    if (col == d010::kAnioCuota && desdeBienesRaices()) return false;
    return Hoja::celdaEditable(g, fila, col);
}

// The user cannot type the instalment year when it is locked, so a new row has to receive it here.
void Dbx010::filaAgregada(Grilla& g, int fila) {
    if (desdeBienesRaices()) g.GrPartic->setTextMatrix(fila, d010::kAnioCuota, QString::number(gAnioComercial));
}

void Dbx010::Calc() {
    const int fila = estado.Fila;
    // Only the columns from payment year to historic amount change the readjusted figure. The
    // entry row is left out, as it is not yet a data row.
    if (fila >= 1 && fila < filaEntrada() && estado.Columna >= d010::kAnioPago &&
        estado.Columna <= d010::kHistorico)
        actualizarFila(fila);
    if (enMarcha()) mostrarMonto(*TotAct(), grillaUnica().sumaColumna(d010::kActualizado));
}

void Dbx010::pasoFila(Grilla& g, int fila) {
    (void)g;
    int col = 0;
    // Check goes before Calc because it can empty the row's amounts, and the total must be added
    // up after that. The move to the faulty cell comes last, once the figures are up to date.
    const int ir = Check(fila, estado.Columna, col);
    Calc();
    if (ir > 0) irACelda(ir, col);
}

// Answers the row to go back to, with col set to the cell at fault, or 0 when there is nowhere to
// go. The rules run in order and the first that fails ends the check, so the user sees one message
// at a time.
int Dbx010::Check(int fila, int colEdicion, int& col) {
    auto& g = *GrPartic;
    const int c = gAnioComercial;
    const auto celda = [&](int k) { return g.TextMatrix(fila, k).trimmed(); };
    const auto aviso = [this](const QString& texto, bool beep = true) {
        if (beep) platform::Beep();
        mensaje(texto, platform::vbExclamation);
    };
    // 1. A year has four digits.
    if ((colEdicion == d010::kAnioCuota || colEdicion == d010::kAnioPago) && !celda(colEdicion).isEmpty() &&
        EnteroATexto(int(monto(fila, colEdicion))).trimmed().size() != 4) {
        aviso(QStringLiteral("El año ingresado debe tener 4 dígitos. Reintente por favor."));
        g.setTextMatrix(fila, colEdicion, QString());
        return 0;
    }
    // 2. The month.
    if (!celda(d010::kMesPago).isEmpty()) {
        const double mes = monto(fila, d010::kMesPago);
        // The last test refuses a fraction such as 4.5. Past this point the month is either empty
        // or a whole number from 1 to 12.
        if (mes < 1 || mes > 12 || mes != int(mes)) {
            aviso(QStringLiteral("Mes inválido."));
            col = d010::kMesPago;
            return fila;
        }
    }
    // An empty cell is told apart from a zero, so that a row still being typed is not refused for
    // what it lacks. ValidaDatos asks for the missing cells at Ok.
    const bool hayAnioPago = !celda(d010::kAnioPago).isEmpty();
    const int anioPago = int(monto(fila, d010::kAnioPago));
    const int mesPago = int(monto(fila, d010::kMesPago));
    // 3. Paid at the latest in April of the next year.
    if (hayAnioPago && !celda(d010::kMesPago).isEmpty() && (anioPago > c + 1 || (anioPago == c + 1 && mesPago > 4))) {
        aviso(QStringLiteral("La Fecha de pago máximo es Abril del ") + QString::number(c + 1));
        g.setTextMatrix(fila, d010::kHistorico, QString());
        g.setTextMatrix(fila, d010::kActualizado, QString());
        // Leads to the part of the date that is wrong: May of c + 1 goes to the month, January of
        // c + 2 to the year.
        col = anioPago > c + 1 ? d010::kAnioPago : d010::kMesPago;
        return fila;
    }
    // 4. The quota year.
    const bool hayAnioCuota = !celda(d010::kAnioCuota).isEmpty();
    const int anioCuota = int(monto(fila, d010::kAnioCuota));
    if (hayAnioCuota && anioCuota > c) {
        aviso(QStringLiteral("El año de cuota máximo es el ") + QString::number(c));
        col = d010::kAnioCuota;
        return fila;
    }
    // 5. The payment year; instalments of earlier years are paid within the commercial year.
    if (hayAnioPago) {
        // A year past c + 1 gets here only while the month is empty, since rule 3 stops it
        // otherwise. The third case refuses an instalment of c - 1 paid in c + 1, while one of c
        // paid by April of c + 1 passes.
        QString texto;
        if (anioPago > c + 1)
            texto = QStringLiteral("El año de pago máximo es el ") + QString::number(c + 1);
        else if (anioPago < c)
            texto = QStringLiteral("El año de pago mínimo es el ") + QString::number(c);
        else if (hayAnioCuota && anioCuota < c && anioPago > c)
            texto = QStringLiteral("El año de pago máximo es el ") + QString::number(c);
        if (!texto.isEmpty()) {
            aviso(texto, false);
            col = d010::kAnioPago;
            return fila;
        }
    }
    // 6. One row per instalment, marked rows included.
    if ((colEdicion == d010::kAnioCuota || colEdicion == d010::kNumCuota) && hayAnioCuota &&
        !celda(d010::kNumCuota).isEmpty()) {
        const int num = int(monto(fila, d010::kNumCuota));
        // Compares with the rows above and below alike. The row being checked is the one sent back
        // for correction, not the one it repeats.
        for (int i = 1; i < filaEntrada(); ++i) {
            if (i == fila) continue;
            const QString a = g.TextMatrix(i, d010::kAnioCuota).trimmed();
            const QString n = g.TextMatrix(i, d010::kNumCuota).trimmed();
            if (a.isEmpty() || n.isEmpty() || monto(i, d010::kAnioCuota) != anioCuota ||
                monto(i, d010::kNumCuota) != num)
                continue;
            platform::Beep();
            mensaje(QStringLiteral("Las líneas %1 y %2 tienen la misma combinación Año Cuota/Número de Cuota.")
                        .arg(i)
                        .arg(fila),
                    platform::vbCritical);
            col = d010::kNumCuota;
            return fila;
        }
    }
    return 0;
}

// Stops at the first fault, in row order, and looks for blanks in a row before applying the rules
// to it.
bool Dbx010::ValidaDatos() {
    for (int fila = 1; fila < filaEntrada(); ++fila) {
        if (filaMarcada(fila)) continue;
        // The instalment number too: the row is stored with it.
        for (int c = d010::kNumCuota; c <= d010::kActualizado; ++c) {
            if (!GrPartic->TextMatrix(fila, c).trimmed().isEmpty()) continue;
            // Row 0 holds the headings, so the message names the column as the user sees it.
            aviso(QStringLiteral("Falta especificar '") + GrPartic->TextMatrix(0, c) +
                  QStringLiteral("' en la línea ") + QString::number(fila));
            return false;
        }
        int col = 0;
        // Passing the instalment year as the edited column makes the duplicate rule run at Ok too,
        // even when the user last typed in another column.
        if (const int ir = Check(fila, d010::kAnioCuota, col)) {
            irACelda(ir, col);
            return false;
        }
    }
    return true;
}

std::map<QString, QString> Dbx010::valoresDevueltos() const {
    // The same total goes out under two names, whatever the origin.
    const QString total = textoMonto(resultado.gMontoCuotasTotal);
    std::map<QString, QString> v{{QStringLiteral("CONTRIBU"), total}, {QStringLiteral("CUANTOS"), total}};
    if (propiedad(QStringLiteral("gOrigenCuotas")).toInt() == 3) {
        // The line-55 worksheet takes the three split totals: into its rental row's contribution
        // cells, or into the contribution boxes of its DS 344 tab.
        const QString partes[] = {textoMonto(resultado.gMontoCuotasAnteriores),
                                  textoMonto(resultado.gMontoCuotasAgregado), textoMonto(resultado.gMontosCuotas[0])};
        // Paired by position with partes: earlier years go to MONCREDI and Text1(7), the year's
        // own to MONCREDISD and Text1(8), the others to MONIPE and Text1(9).
        const char* const celdas[] = {"MONCREDI", "MONCREDISD", "MONIPE"};
        for (int k = 0; k < 3; ++k) {
            v[QString::fromLatin1(celdas[k])] = partes[k];
            v[QStringLiteral("Text1(%1)").arg(7 + k)] = partes[k];
        }
    }
    return v;
}

// The rows are stored by the frame; the totals follow them.
bool Dbx010::grabar() {
    RegistroCuotas registro;
    double total = 0;
    for (int fila = 1; fila < filaEntrada(); ++fila) {
        if (filaMarcada(fila)) continue;
        const int anioCuota = int(monto(fila, d010::kAnioCuota));
        const int anioPago = int(monto(fila, d010::kAnioPago));
        const int mesPago = int(monto(fila, d010::kMesPago));
        // Readjusted again from the payment date and historic amount, with the same calls as
        // actualizarFila, instead of reading the figure shown in the grid.
        const double actualizado =
            ActualizarValor(monto(fila, d010::kHistorico), indiceMes(anioPago, mesPago));
        total += actualizado;
        // The instalment and payment years decide which of the three sums in registro the amount
        // joins.
        AcumulaCuotaContrib(registro, anioCuota, anioPago, actualizado, 1);
    }
    resultado.gMontoCuotasTotal = total;
    resultado.gMontoCuotasAnteriores = registro.CuotasAnteriores;
    resultado.gMontoCuotasAgregado = registro.CuotasDelAnio;
    resultado.gMontosCuotas[0] = registro.OtrasCuotas;
    // Counted from the property's key alone; the rows in the grid are not passed.
    resultado.gCuotasMarcadas = CuentaCuotasContribuciones(propiedadTexto("gIduCuotas"), propiedadTexto("gTipoPropCuotas"),
                                                           propiedadTexto("gItemCuotas"));
    return true;
}

}  // namespace worksheets
