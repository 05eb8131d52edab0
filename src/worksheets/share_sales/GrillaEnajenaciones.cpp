/*
 * Defines the entry grid for sales and the rules for its cells. One list of sale types serves the
 * drop-down, the check of typed text and the conversion between name and number, so the three
 * cannot disagree. When a row is passed, the date is checked first and the calculated columns are
 * then rewritten from price, cost and date. The grid's declaration comes in two variants that
 * differ only in how typed amounts are treated.
 */
#include "worksheets/share_sales/GrillaEnajenaciones.h"

#include <QByteArray>
#include <array>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "worksheets/share_sales/VentaValores.h"

namespace worksheets::grilla_enajenaciones_detail {
using enum TipoColumna;

// The position is the type number that other code relies on: the result tabs of Dbx282 ask for 3,
// 4 and 5, and the compensation grid makes exactly six names. Reordering would change the meaning
// of those numbers.
const std::array<const char*, 6> kTipos = {"Acciones",          "Derechos Sociales", "Cuotas de FI o FM",
                                           "Pertenencias Mineras", "Derechos de Aguas", "Bonos y demás títulos"};

const ConjuntoFilas kFilas{.tabla = "ENAJENACIONES", .claves = {"LINEA"}, .orden = "ID", .id = "ID"};

constexpr int kAncho = 1455;

// The montos kind goes to the four typed amounts: shares, price, cost and received amount. The
// four Calculada columns are filled by pasoFilaVenta.
DeclaracionGrilla declarar(TipoColumna montos) {
    // Shared by both variants and kept static, since the headings are passed as a pointer into its
    // text.
    static const QByteArray kActualizados =
        QByteArray("Valores actualizados al 31.12.") + QByteArray::number(gAnioTributario - 1);
    const char* const kFecha = "Valores a la fecha de la enajenación";
    const char* const kAct = kActualizados.constData();
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Tipo Enajenación", "Tipo Enajenación", 1800, Lista, "TENAJ", 0, false, nullptr, false, true},
        {"N° de acciones o cuotas", "N° de acciones o cuotas", 1000, montos, "NACC"},
        {"Relacionado", "Relacionado", kAncho, Lista, "RELA", 2},
        {"Fecha Enajenación", "Fecha Enajenación", 1355, Texto, "FEC", 10},
        {kFecha, "Precio o Valor Enajenación", kAncho, montos, "DPRECIO"},
        {kFecha, "Costo Tributario", kAncho, montos, "DCOSTO"},
        {kFecha, "Mayor o Menor Valor", kAncho, Calculada, "DMMVALOR"},
        {kAct, "Precio o Valor Enajenación", kAncho, Calculada, "VPRECIO"},
        {kAct, "Costo Tributario", kAncho, Calculada, "VCOSTO"},
        {kAct, "Mayor o Menor Valor", kAncho, Calculada, "VMMVALOR", 0, true},
        {"Monto Percibido", "Monto Percibido", kAncho, montos, "MONTOP", 0, true},
    };
    // Only the address is kept, so kFilas has to outlive the declarations; at namespace scope it
    // does.
    g.filas = &kFilas;
    g.filasFijas = 2;
    g.grilla = {120, 480, 16260, 3600};
    // The grid ends at 480 + 3600 = 4080, so the editor at 4200 lies just below it.
    g.editor = {120, 4200, 3000, 285};
    g.altoTitulo0 = 500;
    g.altoTitulo1 = 750;
    g.titulosAjustados = true;
    return g;
}

}  // namespace worksheets::grilla_enajenaciones_detail

namespace worksheets {

namespace ged = grilla_enajenaciones_detail;

// A number outside 0 to 5 gives an empty text, so callers need no check of their own.
QString TraeTipoEnja(int tipo) {
    return tipo >= 0 && tipo < int(ged::kTipos.size()) ? QString::fromUtf8(ged::kTipos[size_t(tipo)]) : QString();
}

// The whole text must match, ignoring case only: "acciones" gives 0, while a missing accent or an
// extra space gives -1.
int TraeIDTipoEnja(const QString& texto) {
    for (size_t i = 0; i < ged::kTipos.size(); ++i)
        if (texto.compare(QString::fromUtf8(ged::kTipos[i]), Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

bool ghVeriTipo(const QString& texto) { return TraeIDTipoEnja(texto) >= 0; }

// "si" and "No" pass; an empty cell or an accented "Sí" does not.
bool ghVeriRelacionados(const QString& texto) {
    return texto.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0 ||
           texto.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0;
}

std::vector<std::pair<QString, long>> itemsTipoEnajenacion() {
    std::vector<std::pair<QString, long>> items;
    for (size_t i = 0; i < ged::kTipos.size(); ++i) items.emplace_back(QString::fromUtf8(ged::kTipos[i]), long(i));
    return items;
}

std::vector<std::pair<QString, long>> itemsRelacionado() {
    return {{QStringLiteral("SI"), 0}, {QStringLiteral("NO"), 1}};
}

// The perceived basis comes first in both cases, so position 0 keeps its meaning; with additional
// tax it is the only choice.
std::vector<std::pair<QString, long>> itemsDecision(bool impuestoAdicional) {
    std::vector<std::pair<QString, long>> items{{QStringLiteral("Renta Percibida"), 0}};
    if (!impuestoAdicional) items.emplace_back(QStringLiteral("Renta Devengada"), 1);
    return items;
}

// Columns without a list get an empty one.
std::vector<std::pair<QString, long>> itemsListaVentas(int col) {
    if (col == kColTipo) return itemsTipoEnajenacion();
    if (col == kColRelacionado) return itemsRelacionado();
    return {};
}

void pasoFilaVenta(Grilla& g, int fila) {
    platform::forms::FlexGrid& gr = *g.GrPartic;
    // Heading rows and rows that no longer exist are ignored.
    if (fila < gr.FixedRows() || fila >= gr.Rows()) return;
    // The date is checked only when it is the cell just edited, so changing an amount does not
    // bring up the message again. A refused date is blanked.
    if (g.estado.Fila == fila && g.estado.Columna == kColFecha) {
        const FechaVenta f = leerFechaVenta(gr.TextMatrix(fila, kColFecha), gAnioTributario - 1);
        if (!f.mensaje.isEmpty()) {
            g.ventana().mensaje(f.mensaje, platform::vbExclamation);
            gr.setTextMatrix(fila, kColFecha, QString());
        }
    }
    // A blank received amount is turned into "0", so the column holds a figure once the row has
    // been passed.
    if (gr.TextMatrix(fila, kColMontoPercibido).trimmed().isEmpty())
        gr.setTextMatrix(fila, kColMontoPercibido, QStringLiteral("0"));
    // Reads the date from the cell again, after the check, so a date just refused enters the
    // calculation as blank.
    const ValoresVenta v =
        calcularVenta(g.monto(fila, kColPrecio), g.monto(fila, kColCosto), gr.TextMatrix(fila, kColFecha));
    // The four calculated cells are rewritten on each pass, so none keeps a value from an earlier
    // price, cost or date.
    g.ponerMonto(fila, kColMayorValor, v.mayorValor);
    g.ponerMonto(fila, kColPrecioAct, v.precioAct);
    g.ponerMonto(fila, kColCostoAct, v.costoAct);
    g.ponerMonto(fila, kColMayorValorAct, v.mayorValorAct);
}

// Both variants are built on the first call and live until the program ends, so the reference
// stays valid. A kind other than MontoSinChequeo gets the Monto variant.
const DeclaracionGrilla& grillaVentas(TipoColumna montos) {
    static const DeclaracionGrilla kMonto = ged::declarar(TipoColumna::Monto);
    static const DeclaracionGrilla kSinChequeo = ged::declarar(TipoColumna::MontoSinChequeo);
    return montos == TipoColumna::MontoSinChequeo ? kSinChequeo : kMonto;
}

}  // namespace worksheets
