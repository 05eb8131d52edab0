/*
 * Fills a bracket table with limits, rates and rebates from a source that leerTramos calls by
 * column and row. The source is either GlobalComp.ini or another table in memory, and both hand
 * over text, so the same number check and normalization apply to each.
 */
#include "parameters/GlobalCompIni.h"

#include "admin/QN_Glob.h"
#include "store/ActParam.h"
#include "parameters/ParamControlVRD21.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"

namespace parameters::globalcompdetail {

struct Columna {
    const char* seccion;
    const char* clave;
    const char* mensaje;  // what the message says could not be read
    int tipo;             // the NormalizaNumero type the value is kept with
};
// The position is the column number and must match columnaDe: 0 limit, 1 rate, 2 rebate.
const Columna kColumnas[3] = {
    {"RANGO", "R", "Error al recuperar el valor del rango para el tramo del global complementario ", 1},
    {"FACTOR", "F", "Error al recuperar el valor del factor para el tramo del global complementario ", 4},
    {"REBAJA", "RE", "Error al recuperar el valor de la Rebaja para el tramo del global complementario ", 4},
};

std::array<double, 10>& columnaDe(TablaIgc& t, int c) {
    return c == 0 ? t.Limite : c == 1 ? t.Tasa : t.Rebaja;
}
const std::array<double, 10>& columnaDe(const TablaIgc& t, int c) {
    return c == 0 ? t.Limite : c == 1 ? t.Tasa : t.Rebaja;
}

}  // namespace parameters::globalcompdetail

namespace parameters {

using namespace globalcompdetail;

QString rutaGlobalComp() { return store::collapseBackslashes(gRutaBin + QStringLiteral("GlobalComp.ini")); }

FuenteTramo fuenteGlobalComp(const QString& archivo, const QString& sufijo) {
    // Suffix "2015", column 1 and row 3 read key F3 of section FACTOR2015.
    return [archivo, sufijo](int columna, int fila) {
        const Columna& c = kColumnas[columna];
        return LeeValorIni(archivo, QString::fromLatin1(c.seccion) + sufijo,
                           QString::fromLatin1(c.clave) + QString::number(fila))
            .toString();
    };
}

FuenteTramo fuenteTabla(const TablaIgc& origen) {
    // The lambda holds its own copy of the table, so the source stays valid and unchanged even if
    // the original is overwritten while it is read.
    return
        [origen](int columna, int fila) { return textoNotacion(columnaDe(origen, columna)[size_t(fila)]); };
}

void leerTramos(TablaIgc& tabla, const FuenteTramo& fuente, int ultimaFila) {
    for (int columna = 0; columna < 3; ++columna) {
        auto& valores = columnaDe(tabla, columna);
        // The second bound keeps a large ultimaFila inside the ten rows of the table.
        for (int fila = 0; fila <= ultimaFila && fila < int(valores.size()); ++fila) {
            const QString v = fuente(columna, fila);
            const auto numero = platform::basic::IsNumeric(v)
                                    ? numeroNotacion(NormalizaNumero(v, kColumnas[columna].tipo))
                                    : std::nullopt;
            // A bad value does not end the reading, and each one shows its own message: with
            // ultimaFila 7 and no value readable, that is 3 x 8 = 24 messages.
            if (numero) {
                valores[size_t(fila)] = *numero;
            } else {
                platform::MsgBox(QString::fromUtf8(kColumnas[columna].mensaje) + QString::number(fila) +
                                     QStringLiteral(" desde 3l archivo GlobalComp.ini"),
                                 platform::vbOKOnly);
            }
        }
    }
}

}  // namespace parameters
