/*
 * Holds the layout tables of the boxes that several regime forms share and turns them into boxes
 * and labels of one particular form. The tables are constant and know nothing of a form: rows
 * carry no box index and no container, and labels carry container 0 as a filler. A form takes a
 * table through its filas function, passes it to ubicarFilas with its own indexes and container,
 * and gets a fresh vector it may alter or join to others with unir. Labels go the same way through
 * rotulosEn. Nothing here changes shared state, so the calls may come in any order and be repeated
 * for several forms.
 */
#include "boxes/RecuadrosCompartidos.h"

#include <algorithm>
#include <cassert>

#include "boxes/AyudasRecuadros.h"

namespace recuadros_compartidos_detail {
using namespace boxes;
using enum TipoCaja;

// loads, detail, stores, kind, negative, caption, sign, top, height, left
const FilaRecuadro kRecuadro7[kFilasRecuadro7] = {
    {1008, nullptr, 1008, Digitada, false,
     "Saldo pendiente de tributación ex art. 14 ter letra A) N° 2 LIR y art. 3° transitorio Ley N° 20.780",
     nullptr, 1320, 420, 2940},
    {1009, nullptr, 1009, Digitada, false, nullptr, nullptr, 1320, 420, 5010},
    {1010, nullptr, 1010, Digitada, false, nullptr, nullptr, 1320, 420, 7080},
    {1356, nullptr, 1356, Digitada, false, nullptr, nullptr, 1320, 420, 9150},
    {1011, nullptr, 1011, Digitada, false, "Ingreso diferido imputado en el ejercicio", nullptr, 1860, 420,
     2940},
    {1012, nullptr, 1012, Digitada, false, nullptr, nullptr, 1860, 420, 5010},
    {1013, nullptr, 1013, Digitada, false, nullptr, nullptr, 1860, 420, 7080},
    {1357, nullptr, 1357, Digitada, false, nullptr, nullptr, 1860, 420, 9150},
    {1358, nullptr, 1358, Calculada, false,
     "Saldo pendiente de tributación según art. 14 letra D) N° 8 letra (d) LIR", nullptr, 2400, 420, 2940},
    {1359, nullptr, 1359, Calculada, false, nullptr, nullptr, 2400, 420, 5010},
    {1360, nullptr, 1360, Calculada, false, nullptr, nullptr, 2400, 420, 7080},
    {1361, nullptr, 1361, Calculada, false, nullptr, nullptr, 2400, 420, 9150},
    {1184, nullptr, 1184, Calculada, false, "Ingreso diferido imputado en el ejercicio", nullptr, 2940, 420,
     2940},
    {1362, nullptr, 1362, Calculada, false, nullptr, nullptr, 2940, 420, 5010},
    {1363, nullptr, 1363, Calculada, false, nullptr, nullptr, 2940, 420, 7080},
    {1364, nullptr, 1364, Calculada, false, nullptr, nullptr, 2940, 420, 9150},
    {1365, nullptr, 1365, Digitada, false,
     "Saldo pendiente de tributación según art. 15° transitorio Ley N° 21.210", nullptr, 3480, 420, 2940},
    {1366, nullptr, 1366, Digitada, false, nullptr, nullptr, 3480, 420, 5010},
    {1367, nullptr, 1367, Digitada, false, nullptr, nullptr, 3480, 420, 7080},
    {kSinCodigo, nullptr, kSinCodigo, Inactiva, false, nullptr, nullptr, 3480, 420, 9150},
    {1185, nullptr, 1185, Digitada, false, "Ingreso diferido imputado en el ejercicio", nullptr, 4020, 420,
     2940},
    {1369, nullptr, 1369, Digitada, false, nullptr, nullptr, 4020, 420, 5010},
    {1370, nullptr, 1370, Digitada, false, nullptr, nullptr, 4020, 420, 7080},
    {kSinCodigo, nullptr, kSinCodigo, Inactiva, false, nullptr, nullptr, 4020, 420, 9150},
    {1096, nullptr, 1096, Calculada, false,
     "TOTAL Saldo ingreso diferido a imputar en los ejercicios siguientes", nullptr, 4560, 420, 2940},
    {1097, nullptr, 1097, Calculada, false, nullptr, nullptr, 4560, 420, 5010},
    {1106, nullptr, 1106, Calculada, false, nullptr, nullptr, 4560, 420, 7080},
    {1372, nullptr, 1372, Calculada, false, nullptr, nullptr, 4560, 420, 9150},
};

// loads, detail, stores, kind, negative, caption, sign, top, height
const FilaRecuadro kResultadoFinanciero[kFilasResultadoFinanciero] = {
    {1657, nullptr, 1657, Digitada, false, "Ingresos del giro percibidos o devengados", "+", 120, 240},
    {1658, nullptr, 1658, Digitada, false, "Rentas de fuente extranjera", "+", 360, 240},
    {1659, nullptr, 1659, Digitada, false, "Intereses percibidos o devengados", "+", 600, 240},
    {1660, nullptr, 1660, Digitada, false, "Otros ingresos percibidos o devengados", "+", 840, 240},
    {1661, nullptr, 1661, Digitada, false, "Costo directo de los bienes y servicios", "-", 1080, 240},
    {1662, nullptr, 1662, Digitada, false, "Remuneraciones", "-", 1320, 240},
    {1140, nullptr, 1140, Digitada, false, "Arriendos", "-", 1560, 240},
    {1663, nullptr, 1663, Digitada, false, "Depreciación financiera del ejercicio", "-", 1800, 240},
    {1664, nullptr, 1664, Digitada, false, "Intereses pagados o adeudados", "-", 2040, 240},
    {1665, nullptr, 1665, Digitada, false, "Gastos por donaciones", "-", 2280, 240},
    {1666, nullptr, 1666, Digitada, false, "Otros gastos financieros", "-", 2520, 240},
    {1667, nullptr, 1667, Digitada, false,
     "Gastos por inversión privada en investigación y desarrollo certificados por CORFO", "-", 2760, 240},
    {1668, nullptr, 1668, Digitada, false,
     "Gastos por inversión privada en Investigación y desarrollo no certificados por CORFO", "-", 3000, 240},
    {1141, nullptr, 1141, Digitada, false, "Gastos por exigencias medio ambientales", "-", 3240, 240},
    {1142, nullptr, 1142, Digitada, false, "Gasto por indemnización o compensación a clientes o usuarios",
     "-", 3480, 240},
    {1669, nullptr, 1669, Digitada, false,
     "Costos y gastos necesarios para producir las rentas de fuente extranjera", "-", 3720, 240},
    {1670, nullptr, 1670, Digitada, false, "Gastos por impuesto renta e impuesto diferido", "-", 3960, 240},
    {1671, nullptr, 1671, Digitada, false, "Otros gastos deducidos de los ingresos brutos", "-", 4200, 240},
    {1672, nullptr, 1672, Calculada, true, "Resultado financiero", "=", 4440, 240},
};

// loads, detail, stores, kind, negative, caption, sign, top, height (two lines' room for the caption of
// 1728, which wraps)
const FilaRecuadro kAjustesResultado[kFilasAjustesResultado] = {
    {1673, nullptr, 1673, Digitada, false, "Corrección monetaria saldo deudor (art. 32 N° 1 LIR)", "-", 360,
     240},
    {1674, nullptr, 1674, Digitada, false, "Corrección monetaria saldo acreedor (art. 32 N° 2 LIR)", "+", 600,
     240},
    {1144, nullptr, 1144, Digitada, false,
     "Partidas del inciso primero no afectas al IU de tasa 40% y del inciso segundo del art. 21 LIR, "
     "reajustados",
     "+", 840, 240},
    {1675, nullptr, 1675, Calculada, false, "Depreciación financiera del ejercicio", "+", 1080, 240},
    {1175, nullptr, 1175, Digitada, false,
     "Estimación y/o castigos de deudas incobrables, según criterios financieros", "+", 1320, 240},
    {1676, nullptr, 1676, Digitada, false, "Rentas tributables no reconocidas financieramente", "+", 1560,
     240},
    {1677, nullptr, 1677, Digitada, false, "Gastos agregados por donaciones", "+", 1800, 240},
    {1678, nullptr, 1678, Digitada, false, "Gastos que se deben agregar a la RLI según el art. 33 N° 1 LIR",
     "+", 2040, 240},
    {1150, nullptr, 1150, Calculada, false, "Ingreso diferido por cambio de régimen", "+", 2280, 240},
    {1147, nullptr, 1147, Digitada, false,
     "Costos y gastos asociados a  ingresos no renta (art. 17 LIR), generados", "+", 2520, 240},
    {1148, nullptr, 1148, Digitada, false,
     "Proporcionalidad gastos imputados a ingresos no renta y/o rentas exentas", "+", 2760, 240},
    {1149, nullptr, 1149, Digitada, false, "Intereses devengados por inversiones en bonos del art. 104 LIR",
     "+", 3000, 240},
    {1151, nullptr, 1151, Digitada, false, "Ingresos devengados por cambio de régimen", "+", 3240, 240},
    {1152, nullptr, 1152, Digitada, false, "Gastos adeudados por cambio de régimen", "-", 3480, 240},
    {1176, nullptr, 1176, Digitada, false, "Castigo de deudas incobrables, según art. 31 inc. 4° N° 4 LIR",
     "-", 3720, 240},
    {1159, nullptr, 1159, Digitada, false,
     "Amortización de intangibles, art. 22° transitorio bis, inc. 4°, 5° y 6° Ley N° 21.210", "-", 3960, 240},
    {1679, nullptr, 1679, Digitada, false, "Depreciación tributaria del ejercicio", "-", 4200, 240},
    {1680, nullptr, 1680, Digitada, false, "Gasto goodwill tributario del ejercicio", "-", 4440, 240},
    {1681, nullptr, 1681, Digitada, false, "Impuesto específico a la actividad minera", "-", 4680, 240},
    {1682, nullptr, 1682, Digitada, false,
     "Gastos rechazados afectos a la tributación del art. 21 inc. 1°  LIR", "-", 4920, 240},
    {1683, nullptr, 1683, Digitada, false,
     "Gastos rechazados afectos a la tributación del art. 21 inc. 3° LIR", "-", 5160, 240},
    {1684, nullptr, 1684, Digitada, false, "Otras partidas", "-", 5400, 240},
    {1685, nullptr, 1685, Digitada, false, "Rentas exentas IDPC (art. 33 N°2 LIR )", "-", 5640, 240},
    {1686, nullptr, 1686, Digitada, false,
     "Dividendos y/o utilidades sociales percibidos o devengados (art. 33 N° 2 LIR)", "-", 5880, 240},
    {1183, nullptr, 1183, Digitada, false,
     "Dividendos y/o utilidades sociales percibidas o devengadas (art. 33 N° 2 LIR), ingresos no renta", "-",
     6120, 240},
    {1687, nullptr, 1687, Digitada, false, "Gastos aceptados por donaciones", "-", 6360, 240},
    {1688, nullptr, 1688, Digitada, false, "Ingresos no renta, generados (art. 17 LIR)", "-", 6600, 240},
    {1689, nullptr, 1689, Digitada, false, "Pérdidas de ejercicios anteriores (art. 31 N° 3 LIR)", "-", 6840,
     240},
    {1728, nullptr, 1728, Calculada, true,
     "Renta líquida imponible antes de rebaja por incentivo al ahorro (art. 14 letra E) LIR) y/o por pago de "
     "IDPC voluntario (art. 14 letra A) N°6 LIR y art. 42° transitorio Ley N° 21.210) o pérdida tributaria",
     "=", 7080, 480},
    {1154, nullptr, 1154, Digitada, false, "Incentivo al ahorro según art. 14 letra E) LIR", "-", 7560, 240},
    {1157, nullptr, 1157, Digitada, false,
     "Base del IDPC voluntario según  art. 14 letra A) N°  6 LIR y art. 42° transitorio Ley N° 21.210", "-",
     7800, 240},
    {1690, nullptr, 1690, Calculada, true,
     "Renta líquida imponible afecta a IDPC (o pérdida tributaria antes de imputar dividendos o retiros "
     "percibidos) del ejercicio.",
     "=", 8040, 240},
    {1155, nullptr, 1155, Digitada, false,
     "Dividendos o retiros percibidos afectos a impuestos finales, que absorben la pérdida tributaria", "-",
     8520, 240},
    {1156, nullptr, 1156, Digitada, false,
     "Incremento por IDPC de los dividendos o retiros percibidos afectos a impuestos finales, que absorben "
     "la pérdida tributaria",
     "-", 8760, 240},
    {1143, nullptr, 1143, Calculada, false, "Pérdida tributaria del ejercicio al 31 de diciembre", "=", 9000,
     240},
};

// loads, detail, stores, kind, negative, caption, sign, top, height, left
const FilaRecuadro kRecuadro8[kFilasRecuadro8] = {
    {994, nullptr, 994, Digitada, false,
     "Donaciones al FNR, según arts. 4° y 9° Ley N° 20.444 (no afectas al LGA)", nullptr, 1260, 330, 4620},
    {876, nullptr, 876, Digitada, false, nullptr, nullptr, 1260, 330, 6750},
    {898, nullptr, 898, Calculada, false, nullptr, nullptr, 1260, 330, 8880},
    {986, nullptr, 986, Digitada, false,
     "Donaciones para fines culturales, según art. 8° Ley N° 18.985 (afectas al LGA)", nullptr, 1590, 330,
     4620},
    {990, nullptr, 990, Digitada, false, nullptr, nullptr, 1590, 330, 6750},
    {373, nullptr, 373, Calculada, false, nullptr, nullptr, 1590, 330, 8880},
    {987, nullptr, 987, Digitada, false,
     "Donaciones para fines educacionales, según art. 3° Ley N° 19.247 (afectas al LGA)", nullptr, 1920, 390,
     4620},
    {991, nullptr, 991, Digitada, false, nullptr, nullptr, 1920, 390, 6750},
    {382, nullptr, 382, Calculada, false, nullptr, nullptr, 1920, 390, 8880},
    {988, nullptr, 988, Digitada, false,
     "Donaciones para fines deportivos, según art. 62 y sgtes. Ley N° 19.712 (afecta al LGA)", nullptr, 2310,
     390, 4620},
    {1001, nullptr, 1001, Digitada, false, nullptr, nullptr, 2310, 390, 6750},
    {761, nullptr, 761, Calculada, false, nullptr, nullptr, 2310, 390, 8880},
    {792, nullptr, 792, Digitada, false,
     "Donaciones para fines sociales, según art. 1° y sgtes. Ley N° 19.885 (afecta al LGA)", nullptr, 2700,
     390, 4620},
    {794, nullptr, 794, Digitada, false, nullptr, nullptr, 2700, 390, 6750},
    {773, nullptr, 773, Calculada, false, nullptr, nullptr, 2700, 390, 8880},
    {365, nullptr, 365, Calculada, false, "Crédito por contribuciones de bienes raíces", nullptr, 3090, 330,
     8880},
    {366, nullptr, 366, Calculada, false, "Crédito por bienes físicos del activo inmovilizado del ejercicio",
     nullptr, 3420, 330, 8880},
    {392, nullptr, 392, Calculada, false, "Crédito por rentas de zonas francas", nullptr, 3750, 330, 8880},
    {1153, nullptr, 1153, Calculada, false, "Crédito por ingreso diferido", nullptr, 4080, 330, 8880},
    {984, nullptr, 984, Calculada, false, "Otras rebajas especiales", nullptr, 4410, 330, 8880},
    {839, nullptr, 839, Calculada, false,
     "Remanente de crédito por bienes físicos del activo inmovilizado proveniente de inversiones AT 1999 - "
     "2002",
     nullptr, 5400, 390, 8880},
    {989, nullptr, 989, Digitada, false,
     "Donaciones a universidades e institutos profesionales, según art. 69 Ley N° 18.681 (afectas al LGA)",
     nullptr, 5790, 390, 4620},
    {993, nullptr, 993, Digitada, false, nullptr, nullptr, 5790, 390, 6750},
    {384, nullptr, 384, Calculada, false, nullptr, nullptr, 5790, 390, 8880},
    {815, nullptr, 815, Digitada, false, "Monto inversión Ley Arica", nullptr, 6180, 330, 4620},
    {390, nullptr, 390, Calculada, false, nullptr, nullptr, 6180, 330, 8880},
    {741, nullptr, 741, Digitada, false, "Monto inversión  Ley Austral", nullptr, 6510, 330, 4620},
    {742, nullptr, 742, Calculada, false, nullptr, nullptr, 6510, 330, 8880},
    {kSinCodigo, "CIDPCCredUtl15", 841, Calculada, false,
     "Crédito por impuestos soportados en el extranjero, según art.41  A LIR", nullptr, 6840, 330, 8880},
    {855, nullptr, 855, Calculada, false,
     "Crédito por inversión privada en actividades de investigación y desarrollo Ley N° 20.241", nullptr,
     7170, 390, 8880},
    {828, nullptr, 828, Digitada, false, "Crédito IEAM del ejercicio", nullptr, 7890, 390, 4620},
    {830, nullptr, 830, Digitada, false, nullptr, nullptr, 7890, 390, 6750},
    {829, nullptr, 829, Calculada, false, nullptr, nullptr, 7890, 390, 8880},
    {772, nullptr, 772, Digitada, false, "Otras donaciones, según art. 10 Ley N° 19.885 (afecta al LGA)",
     nullptr, 8610, 330, 4620},
    {811, nullptr, 811, Digitada, false, nullptr, nullptr, 8610, 330, 6750},
    {873, nullptr, 873, Digitada, false, "Donaciones, según art. 7° Ley N° 16.282 (no afectas al LGA)",
     nullptr, 8940, 330, 4620},
    {1002, nullptr, 1002, Digitada, false, nullptr, nullptr, 8940, 330, 6750},
    {1120, nullptr, 1120, Digitada, false,
     "Donaciones, según art. 37 D.L. N° 1.939 de 1977   (no afectas al LGA)", nullptr, 9270, 330, 4620},
    {1121, nullptr, 1121, Digitada, false, nullptr, nullptr, 9270, 330, 6750},
    {1122, nullptr, 1122, Digitada, false, "Donaciones, según Ley N° 21.015 (no afectas al LGA)", nullptr,
     9600, 330, 4620},
    {1124, nullptr, 1124, Digitada, false, nullptr, nullptr, 9600, 330, 6750},
    {1258, nullptr, 1258, Digitada, false, "Donaciones, según art. 4° Ley N° 21.207 (no afectas al LGA)",
     nullptr, 9930, 330, 4620},
    {1259, nullptr, 1259, Digitada, false, nullptr, nullptr, 9930, 330, 6750},
    {1775, nullptr, 1775, Digitada, false, "Donaciones, según art. 18° Ley N° 21.258 (no afecta al LGA)",
     nullptr, 10260, 330, 4620},
    {999, nullptr, 999, Digitada, false, "Donaciones para fines culturales según art. 8° Ley N° 18.985",
     nullptr, 10920, 330, 4620},
    {998, nullptr, 998, Digitada, false, nullptr, nullptr, 10920, 330, 6750},
    {953, nullptr, 953, Calculada, false, nullptr, nullptr, 10920, 330, 8880},
};

// loads, detail, stores, kind, negative, caption, sign, top, height
const FilaRecuadro kRecuadro14[kFilasRecuadro14] = {
    {1145, nullptr, 1145, Digitada, false, "CPT positivo inicial", "+", 600, 270},
    {1146, nullptr, 1146, Digitada, false, "CPT negativo inicial", "-", 870, 270},
    {1177, nullptr, 1177, Digitada, false, "Corrección monetaria capital propio tributario inicial", "+",
     1140, 270},
    {893, nullptr, 893, Digitada, false, "Aumentos (efectivos) de capital del ejercicio, actualizados", "+",
     1410, 270},
    {894, nullptr, 894, Digitada, false, "Disminuciones (efectivas) de capital del ejercicio, actualizadas",
     "-", 1680, 270},
    {1694, nullptr, 1694, Calculada, false, "Renta líquida imponible afecta a IDPC del ejercicio", "+", 1950,
     270},
    {1695, nullptr, 1695, Calculada, false, "Pérdida tributaria del ejercicio al 31 de diciembre", "-", 2220,
     270},
    {1696, nullptr, 1696, Calculada, false, "Pérdidas de ejercicios anteriores (art. 31 N° 3 LIR)", "+", 2490,
     270},
    {1178, nullptr, 1178, Digitada, false,
     "Rentas exentas del IDPC e ingresos no renta (positivo), generados por la empresa en el ejercicio", "+",
     2760, 270},
    {1179, nullptr, 1179, Digitada, false,
     "Pérdida por rentas exentas del IDPC e ingresos no renta del ejercicio", "-", 3030, 270},
    {1180, nullptr, 1180, Digitada, false,
     "Retiros o dividendos percibidos en el ejercicio por participaciones en otras empresas", "+", 3300, 270},
    {1181, nullptr, 1181, Calculada, false,
     "Utilidades percibidas afectas a impuestos finales imputadas a la pérdida tributaria del ejercicio", "-",
     3570, 270},
    {1182, nullptr, 1182, Digitada, false,
     "Remesas, retiros o dividendos repartidos en el ejercicio, reajustados", "-", 3840, 270},
    {1697, nullptr, 1697, Digitada, false,
     "Partidas del inciso primero no afectas al IU de tasa 40% y del inciso segundo del art. 21 LIR, "
     "reajustados",
     "-", 4110, 270},
    {1186, nullptr, 1186, Digitada, false, "Aumentos del ejercicio (por reorganizaciones)", "+", 4380, 270},
    {1187, nullptr, 1187, Digitada, false, "Disminuciones del ejercicio (por reorganizaciones)", "-", 4650,
     270},
    {1700, nullptr, 1700, Calculada, false, "Ingreso diferido por cambio de régimen", "-", 4920, 270},
    {1188, nullptr, 1188, Digitada, false,
     "Crédito total disponible imputable contra impuestos finales (IPE), del ejercicio", "-", 5190, 270},
    {1701, nullptr, 1701, Calculada, false, "Incentivo al ahorro según art. 14 letra E) LIR", "+", 5460, 270},
    {1702, nullptr, 1702, Calculada, false, "Base del IDPC voluntario según  art. 14 letra A) N°  6 LIR", "+",
     5730, 270},
    {1189, nullptr, 1189, Digitada, false, "Otras partidas a agregar", "+", 6000, 270},
    {1190, nullptr, 1190, Digitada, false, "Otras partidas a deducir", "-", 6270, 270},
    {645, nullptr, 645, Calculada, false, "CPT positivo final", "=", 6540, 270},
    {646, nullptr, 646, Calculada, false, "CPT negativo final", "=", 6810, 270},
};

// Used for the column headings of box 8, while its group titles take kColorCodigo. The three bytes
// are equal, so the value gives the same grey whether a colour is read with red or with blue in
// the lowest byte.
constexpr long kColorEncabezado = 0x404040;

// Box 7's title, its column headings and the signs of its lines (container 0: the form's own).
const RotuloRecuadro kRotulos7[kRotulosRecuadro7] = {
    {0, 60, 120, 11400, 420, "RECUADRO N° 7: INGRESO DIFERIDO Y SALDOS PENDIENTES DE AMORTIZACIÓN.",
     kColorTitulo},
    {0, 60, 600, 2820, 660, "Detalle", kColorTitulo},
    {0, 2940, 600, 2010, 660, "Saldo de rentas tributables acumuladas", kColorTitulo},
    {0, 5010, 600, 2010, 660, "Incremento", kColorTitulo},
    {0, 7080, 600, 4080, 300, "Créditos", kColorTitulo},
    {0, 7080, 930, 2010, 330, "No Sujeto a Restitución", kColorTitulo},
    {0, 9150, 930, 2010, 330, "Sujeto a Restitución", kColorTitulo},
    {0, 11280, 1365, 240, 330, "+", kColorCodigo},
    {0, 11280, 1905, 240, 330, "-", kColorCodigo},
    {0, 11280, 2445, 240, 330, "+", kColorCodigo},
    {0, 11280, 2985, 240, 330, "-", kColorCodigo},
    {0, 11280, 3525, 240, 330, "+", kColorCodigo},
    {0, 11280, 4065, 240, 330, "-", kColorCodigo},
    {0, 11280, 4605, 240, 330, "=", kColorCodigo},
};

// Below box 8's title: the titles of its four groups and their column headings (container 0: the
// form's own).
const RotuloRecuadro kRotulos8[kRotulosRecuadro8] = {
    {0, 60, 600, 11100, 300,
     "CRÉDITOS CUYOS REMANENTES NO DAN DERECHO A IMPUTACIÓN EN LOS EJERCICIOS SIGUIENTES NI A DEVOLUCIÓN",
     kColorCodigo},
    {0, 60, 930, 4500, 300, "DETALLE", kColorEncabezado},
    {0, 4620, 930, 2070, 300, "TOTAL GASTO", kColorEncabezado},
    {0, 6750, 930, 2070, 300, "GASTO RECHAZADO", kColorEncabezado},
    {0, 8880, 930, 2070, 300, "CRÉDITO", kColorEncabezado},
    {0, 60, 4740, 11100, 300,
     "CRÉDITOS CUYOS REMANENTES DAN  SOLO DERECHO A IMPUTACIÓN EN LOS EJERCICIOS SIGUIENTES", kColorCodigo},
    {0, 60, 5070, 4500, 300, "DETALLE", kColorEncabezado},
    {0, 4620, 5070, 2070, 300, "TOTAL GASTO", kColorEncabezado},
    {0, 6750, 5070, 2070, 300, "GASTO RECHAZADO", kColorEncabezado},
    {0, 8880, 5070, 2070, 300, "CRÉDITO", kColorEncabezado},
    {0, 60, 7560, 11100, 300, "REMANENTE CON DEVOLUCIÓN", kColorCodigo},
    {0, 60, 8280, 11100, 300, "OTRAS  DONACIONES", kColorCodigo},
    {0, 4620, 10590, 2070, 300, "Remanente año anterior", kColorEncabezado},
    {0, 6750, 10590, 2070, 300, "Imputado en el Ejercicio", kColorEncabezado},
    {0, 8880, 10590, 2070, 300, "Remanente para ejercicio siguiente", kColorEncabezado},
};

// The labels in container `contenedor`.
std::vector<RotuloRecuadro> rotulosEn(std::span<const RotuloRecuadro> rotulos, int contenedor) {
    // Works on a copy because the label tables are constant and shared. Two forms, or two
    // containers of one form, can each ask for the same labels without seeing the other's
    // container number.
    std::vector<RotuloRecuadro> ubicados(rotulos.begin(), rotulos.end());
    // Overwrites the container of each label without looking at its old value, so the 0 in the
    // tables never reaches a caller unless the caller asks for container 0. Positions and colours
    // stay as the table has them.
    for (RotuloRecuadro& r : ubicados) r.contenedor = contenedor;
    return ubicados;
}

}  // namespace recuadros_compartidos_detail

namespace boxes {

namespace rcd = recuadros_compartidos_detail;

std::span<const FilaRecuadro, kFilasRecuadro7> filasRecuadro7() { return rcd::kRecuadro7; }
// The row count is part of the return type, so the constant in the header, the table and this
// signature must agree to compile. That guards against too many rows only: if the constant is
// raised without adding a row, the table ends in a zeroed row with null texts. Row k has its top
// at 120 + 240 * k, and the last one, row 18 (code 1672) at 4440, is the calculated result and the
// one row here that accepts a negative.
std::span<const FilaRecuadro, kFilasResultadoFinanciero> filasResultadoFinanciero() {
    return rcd::kResultadoFinanciero;
}
// The first row starts at 360, not at 120 as in the financial result, which leaves one 240 step
// above it for the form's copy of that result. Tops do not follow one formula to the end: row 28
// (code 1728) is 480 high, so row 29 starts at 7080 + 480 = 7560, and a further gap of 240
// separates row 31 (code 1690, ending at 8280) from row 32 at 8520. A row added in the middle
// means shifting the tops of all rows below it.
std::span<const FilaRecuadro, kFilasAjustesResultado> filasAjustesResultado() {
    return rcd::kAjustesResultado;
}
// Rows here do not map to lines by division, because a line may fill one, two or three of the
// columns at 4620, 6750 and 8880. Rows 0 to 14 are five full lines of three, but row 15 (code 365)
// stands alone in the last column. Row 28 is the one row of this box that names a detail: its load
// code is kSinCodigo, yet it stores under 841, so load and store codes must not be taken as
// interchangeable.
std::span<const FilaRecuadro, kFilasRecuadro8> filasRecuadro8() { return rcd::kRecuadro8; }
// Row k has its top at 600 + 270 * k, so the last, row 23, lies at 6810. The final equity takes
// two rows, 645 for a positive and 646 for a negative one, and no row of this box accepts a
// negative: the sign is told by which box holds the amount.
std::span<const FilaRecuadro, kFilasRecuadro14> filasRecuadro14() { return rcd::kRecuadro14; }

// Builds the table in one pass over the rows or over orden, adding each box through the same
// lambda, so both ways fill the fields alike. Note that orden holds box indexes, not row numbers.
// The indexes have to be distinct when orden is given, since the search stops at the first match
// and a second row under the same index would never be reached.
std::vector<CajaRecuadro> ubicarFilas(std::span<const FilaRecuadro> filas, std::span<const int> indices,
                                      int contenedor, std::span<const int> orden) {
    // Each row needs an index of its own, because agregar reads indices[k] with no bounds check.
    // The assert is gone in a build with NDEBUG, so callers have to keep the two lengths equal
    // themselves.
    assert(indices.size() == filas.size());
    // An order must cover the whole table, not a part of it. Only the length is compared: with
    // three rows, an orden that lists one index twice passes here, yet yields that row twice and
    // leaves another out.
    assert(orden.empty() || orden.size() == filas.size());
    std::vector<CajaRecuadro> tabla;
    // Captures by reference, so it appends to the tabla above and reads the spans of this call. It
    // takes the row number k, not the box index; the loop over orden has to translate first.
    const auto agregar = [&](size_t k) {
        const FilaRecuadro& f = filas[k];
        // The fields are matched by position, so this list must follow the declaration order of
        // CajaRecuadro. The container goes in just before the left, which is the last field of a
        // row and is 0 in the tables that leave it out (box 12 and box 14). Null captions and
        // signs are handed on as they are; in box 7, for instance, only the first column of a line
        // has a caption.
        tabla.push_back({indices[k], f.carga, f.detalle, f.guarda, f.tipo, f.negativo, f.leyenda, f.signo,
                         f.arriba, f.alto, contenedor, f.izquierda});
    };
    // An empty orden stands for the table's own order and not for an empty result, which is why
    // the header can use it as the default argument.
    if (orden.empty()) {
        // With no rows the loop does not run and the caller gets an empty vector.
        for (size_t k = 0; k < filas.size(); ++k) agregar(k);
        return tabla;
    }
    // The result follows orden, while each box keeps the index paired with its row. For indices
    // {12, 10, 11} and orden {10, 11, 12}, the rows are added as 1, 2, 0 and the boxes come out
    // indexed 10, 11, 12.
    for (const int i : orden) {
        // A linear search needs no ordering of the indexes and is cheap at this size: box 8, the
        // longest table with 47 rows, takes at most 47 * 47 = 2209 comparisons.
        const auto k = std::find(indices.begin(), indices.end(), i);
        // An index in orden that no row has is a mistake in the form's own list, so a debug build
        // stops here.
        assert(k != indices.end());
        // Repeats the test for builds where the assert is compiled out: an unknown index is then
        // skipped, and the end iterator is never turned into a row number past the table. The box
        // it was meant for is missing from the result, which is then shorter than filas.
        if (k != indices.end()) agregar(size_t(k - indices.begin()));
    }
    return tabla;
}

// For forms whose boxes are numbered without gaps in table order. It only generates the indexes
// and leaves the building to the other overload, so the rules on orden are the same: with primero
// 100, row 3 is listed as 103, not as 3.
std::vector<CajaRecuadro> ubicarFilas(std::span<const FilaRecuadro> filas, int primero, int contenedor,
                                      std::span<const int> orden) {
    // Sized from filas, so the length check in the other overload holds by construction.
    std::vector<int> indices(filas.size());
    // Inactive rows use up a number too. Placing box 7 from primero 100 gives 100 to 127, with the
    // empty cells at 119 and 123, so the form's numbering must leave room for them.
    for (size_t k = 0; k < indices.size(); ++k) indices[k] = primero + int(k);
    // The vector converts to a span, which selects the overload taking indexes rather than calling
    // this one again. The indexes are copied into the boxes as numbers, so the local vector may go
    // away on return.
    return ubicarFilas(filas, indices, contenedor, orden);
}

// These labels are placed to match filasRecuadro7: the headings over the amounts start at the same
// lefts as the columns, and each sign sits 45 twips below the top of its line, such as 1365 for
// the line at 1320. Moving a line or a column there means moving its label here, and both sets
// need the same container to line up.
std::vector<RotuloRecuadro> rotulosRecuadro7(int contenedor) {
    return rcd::rotulosEn(rcd::kRotulos7, contenedor);
}
// Unlike box 7's labels, these do not include the title of the box, so a form that shows one
// supplies it. Each lowest heading stands 330 twips above the first row it covers, for example 930
// over the row at 1260 and 10590 over the row at 10920; the tops in filasRecuadro8 have to move
// together with these.
std::vector<RotuloRecuadro> rotulosRecuadro8(int contenedor) {
    return rcd::rotulosEn(rcd::kRotulos8, contenedor);
}

// Creates the outer strip first and then the inner one on one of its pages, so the second cannot
// exist without the first. Only the outer strip follows alto; the inner one has a fixed height.
std::pair<platform::forms::TabbedDialog*, platform::forms::TabbedDialog*> pestanasRegimen14A(QWidget* forma,
                                                                                             int alto) {
    // The order of the titles is the order of the pages, counted from 0, so box 12 is page 1.
    // Putting a title in front of it, or reordering the first two, would place the financial
    // result's strip on another box's page unless the page number below changes too.
    static const char* const kTitulos[] = {"Rec. 7: Control ingreso Diferido", "Recuadro 12: Base Imponible",
                                           "Consumo de créditos IDPC",         "Rec. 8: Donaciones y créditos",
                                           "Rec.14: Razonabilidad CPT",        "Recuadro 13: RAI",
                                           "Recuadro 15: RRE y STUT",          "Recuadro 16: SAC"};
    // These two tabs split box 12 the way its rows are split: the lines of
    // filasResultadoFinanciero and those of filasAjustesResultado. Both tables start their tops
    // near 0, which suits separate pages; in one container their rows would overlap.
    static const char* const kResultado[] = {"RESULTADO FINANCIERO", "AJUSTES AL RESULTADO FINANCIERO"};
    auto* pestanas = pestanasRecuadro(forma, 30, 30, 11865, alto, 4, kTitulos);
    // The parent is the page and not forma, so the strip belongs to box 12's tab. Its lower edge
    // falls at 990 + 10365 = 11355 twips whatever alto is, so a form that passes a small alto has
    // to allow for that depth.
    auto* resultado = pestanasRecuadro(pestanas->page(1), 30, 990, 11625, 10365, 2, kResultado);
    // Outer strip first, inner second. Both have the same type, so a caller that unpacks them the
    // wrong way round still compiles and would look for box 12's pages on the form's strip.
    return {pestanas, resultado};
}

}  // namespace boxes
