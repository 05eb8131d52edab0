#include "boxes/Form22_Rec14D3_2021.h"

#include <QLabel>
#include <QScrollBar>

#include "boxes/AyudasRecuadros.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "boxes/FrameCredIDPC.h"
#include "boxes/RecuadrosCompartidos.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/RegistroHojas.h"
#include "platform/forms/Control.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace form22_rec14d3_detail {
using namespace boxes;
using enum TipoCaja;

// Containers: the window, then the frames of boxes 7, 17, 8, 19, 18 and 20, and tab 7's page.
enum Contenedor { kVentana, kRec7, kRec17, kRec8, kRec19, kRec18, kRec20, kTab7 };

const DisenoRecuadro kDiseno{
    "Información de contribuyentes acogidos al régimen Pro Pyme, según art. 14 letra D) N° 3 LIR",
    11955,
    11820,
    60,
    7935,
    8055,
    435,
    8490,
    1845,
    10335,
    240,
    6.75,
    1635,
    9};

// Box 17 here; in the form's table (tablaCajas) the shared rows of box 7 come before it and those of
// box 8, then boxes 19, 18 and 20, after it, each from top to bottom. Negatives are taken by box 17's
// expense total, its two bases and its loss (60, 62, 65, 68). Box 20's cells 156 and 225 are kept off
// the screen.
// index, loads, detail, stores, kind, negative, caption, sign, top, height, container, column
const CajaRecuadro kCajasAntes[] = {
    {28, 1400, nullptr, 1400, Digitada, false, "Ingresos del giro percibidos", "+", 900, 240, kRec17, 0},
    {228, 1817, nullptr, 1817, Digitada, false,
     "Ingresos devengados en el ejercicio anterior y percibidos en el ejercicio", "+", 1140, 240, kRec17, 0},
    {29, 1401, nullptr, 1401, Digitada, false, "Rentas de fuente extranjera", "+", 1380, 240, kRec17, 0},
    {30, 1402, nullptr, 1402, Digitada, false, "Intereses y reajustes percibidos", "+", 1620, 240, kRec17, 0},
    {31, 1403, nullptr, 1403, Digitada, false,
     "Mayor valor en rescate o enajenación de inversiones o bienes no depreciables", "+", 1860, 240, kRec17,
     0},
    {32, 1587, nullptr, 1587, Digitada, false,
     "Rentas percibidas de empresas relacionadas acogidas al art. 14 letra A) LIR", "+", 2100, 240, kRec17,
     0},
    {33, 1588, nullptr, 1588, Digitada, false, "Otros ingresos percibidos", "+", 2340, 240, kRec17, 0},
    {34, 1404, nullptr, 1404, Calculada, false, "Ingreso diferido imputado en el ejercicio", "+", 2580, 240,
     kRec17, 0},
    {35, 1405, nullptr, 1405, Digitada, false, "Crédito por activo fijo, según art. 33 bis LIR", "+", 2820,
     240, kRec17, 0},
    {36, 1410, nullptr, 1410, Calculada, false, "TOTAL DE INGRESOS ANUALES", "=", 3060, 240, kRec17, 0},
    {37, 1406, nullptr, 1406, Digitada, false, "Existencia inicial y activos fijos depreciables iniciales",
     "-", 3300, 240, kRec17, 0},
    {38, 1407, nullptr, 1407, Digitada, false, "Existencias, insumos y servicios pagados", "-", 3540, 240,
     kRec17, 0},
    {39, 1408, nullptr, 1408, Digitada, false, "Pérdida tributaria por cambio de régimen", "-", 3780, 240,
     kRec17, 0},
    {40, 1409, nullptr, 1409, Digitada, false,
     "Existencias, insumos y servicios adeudados en el ejercicio anterior y pagados en el ejercicio", "-",
     4020, 240, kRec17, 0},
    {229, 1818, nullptr, 1818, Digitada, false, "Gastos de fuente extranjera", "-", 4260, 240, kRec17, 0},
    {41, 1429, nullptr, 1429, Digitada, false, "Remuneraciones pagadas", "-", 4500, 240, kRec17, 0},
    {42, 1411, nullptr, 1411, Digitada, false, "Honorarios pagados", "-", 4740, 240, kRec17, 0},
    {43, 1412, nullptr, 1412, Digitada, false, "Adquisición de bienes del activo fijo", "-", 4980, 240,
     kRec17, 0},
    {44, 1413, nullptr, 1413, Digitada, false, "Arriendos pagados", "-", 5220, 240, kRec17, 0},
    {46, 1415, nullptr, 1415, Digitada, false, "Gastos por exigencias medioambientales", "-", 5460, 240,
     kRec17, 0},
    {47, 1416, nullptr, 1416, Digitada, false,
     "Gastos en investigación y desarrollo no certificados por CORFO", "-", 5700, 240, kRec17, 0},
    {48, 1417, nullptr, 1417, Digitada, false, "Gastos en investigación y desarrollo certificados por CORFO",
     "-", 5940, 240, kRec17, 0},
    {49, 1418, nullptr, 1418, Digitada, false, "Intereses y reajustes pagados", "-", 6180, 240, kRec17, 0},
    {50, 1419, nullptr, 1419, Digitada, false, "Amortización de intangibles", "-", 6420, 240, kRec17, 0},
    {51, 1420, nullptr, 1420, Digitada, false, "Pérdida en rescate o enajenación de inversiones", "-", 6660,
     240, kRec17, 0},
    {52, 1421, nullptr, 1421, Digitada, false, "Otros gastos deducibles", "-", 6900, 240, kRec17, 0},
    {53, 1422, nullptr, 1422, Digitada, false, "Partidas del art. 21 LIR inc. 1° y 3°", "-", 7140, 240,
     kRec17, 0},
    {54, 1423, nullptr, 1423, Digitada, false,
     "Partidas del inciso primero no afectas al IU de tasa 40% y del inciso segundo del art. 21 LIR", "-",
     7380, 240, kRec17, 0},
    {55, 1424, nullptr, 1424, Digitada, false, "Gastos con empresas relacionadas", "-", 7620, 240, kRec17, 0},
    {56, 1425, nullptr, 1425, Digitada, false, "Castigo de deudas incobrables", "-", 7860, 240, kRec17, 0},
    {57, 1426, nullptr, 1426, Digitada, false, "Pérdidas tributarias de ejercicios anteriores", "-", 8100,
     240, kRec17, 0},
    {58, 1427, nullptr, 1427, Digitada, false, "Gastos aceptados por donaciones", "-", 8340, 240, kRec17, 0},
    {59, 1428, nullptr, 1428, Digitada, false, "Otros egresos deducibles", "-", 8580, 240, kRec17, 0},
    {60, 1430, nullptr, 1430, Calculada, true, "TOTAL DE EGRESOS ANUALES", "=", 8820, 240, kRec17, 0},
    {61, 1431, nullptr, 1431, Calculada, false,
     "Partidas del art. 21 LIR (históricas) incluidas en los egresos", "+", 9060, 240, kRec17, 0},
    {62, 1729, nullptr, 1729, Calculada, true,
     "Base imponible antes de rebaja por incentivo al ahorro (art. 14 letra E) LIR) y/o por pago de IDPC "
     "voluntario (art. 14 letra A) N° 6 LIR)",
     "=", 9300, 240, kRec17, 0},
    {63, 1432, nullptr, 1432, Digitada, false, "Incentivo al ahorro según art. 14 letra E) LIR", "-", 9540,
     240, kRec17, 0},
    {64, 1433, nullptr, 1433, Digitada, false, "Base del IDPC voluntario según art. 14 letra A) N° 6 LIR",
     "-", 9780, 240, kRec17, 0},
    {65, 1440, nullptr, 1440, Calculada, true,
     "Base Imponible afecta a IDPC (o pérdida tributaria antes de imputar dividendos o retiros percibidos) "
     "del ejercicio",
     "=", 10020, 240, kRec17, 0},
    {66, 1434, nullptr, 1434, Digitada, false,
     "Dividendos o retiros percibidos afectos a impuestos finales, que absorben la pérdida tributaria", "+",
     10500, 240, kRec17, 0},
    {67, 1435, nullptr, 1435, Digitada, false,
     "Incremento por IDPC de los dividendos o retiros percibidos, que absorben la pérdida tributaria", "+",
     10740, 240, kRec17, 0},
    {68, 1450, nullptr, 1450, Calculada, true, "Pérdida tributaria del ejercicio al 31 de diciembre", "=",
     10980, 240, kRec17, 0},
};

// Boxes 19, 18 and 20, after the shared rows of box 8.
const CajaRecuadro kCajasDespues[] = {
    {116, 1445, nullptr, 1445, Digitada, false, "CPT o CPTS positivo inicial", "+", 600, 300, kRec19, 0},
    {117, 1446, nullptr, 1446, Digitada, false, "CPT o CPTS negativo inicial", "-", 900, 300, kRec19, 0},
    {118, 1374, nullptr, 1374, Digitada, false, "Aportes de capital del ejercicio, reajustados", "+", 1200,
     300, kRec19, 0},
    {119, 1375, nullptr, 1375, Digitada, false, "Aumentos del ejercicio por reorganizaciones", "+", 1500, 300,
     kRec19, 0},
    {120, 1376, nullptr, 1376, Digitada, false, "Disminuciones de capital del ejercicio, reajustadas", "-",
     1800, 300, kRec19, 0},
    {121, 1705, nullptr, 1705, Calculada, false, "Base imponible afecta a IDPC del ejercicio", "+", 2100, 300,
     kRec19, 0},
    {122, 1706, nullptr, 1706, Calculada, false, "Pérdida tributaria del ejercicio", "-", 2400, 300, kRec19,
     0},
    {123, 1707, nullptr, 1707, Calculada, false, "Pérdidas tributarias de ejercicios anteriores", "+", 2700,
     300, kRec19, 0},
    {124, 1377, nullptr, 1377, Digitada, false, "Ingresos no constitutivos de renta del ejercicio", "+", 3000,
     300, kRec19, 0},
    {125, 1378, nullptr, 1378, Digitada, false, "Disminuciones del ejercicio por reorganizaciones", "-", 3300,
     300, kRec19, 0},
    {126, 1726, nullptr, 1726, Digitada, false, "Rentas exentas del IDPC del ejercicio", "+", 3600, 300,
     kRec19, 0},
    {127, 1591, nullptr, 1591, Calculada, false,
     "Dividendos o retiros percibidos que absorben la pérdida tributaria", "-", 3900, 300, kRec19, 0},
    {128, 1479, nullptr, 1479, Digitada, false, "Remesas, retiros o dividendos repartidos en el ejercicio",
     "-", 4200, 300, kRec19, 0},
    {129, 1708, nullptr, 1708, Calculada, false, "Partidas del art. 21 LIR incluidas en los egresos", "-",
     4500, 300, kRec19, 0},
    {130, 1709, nullptr, 1709, Calculada, false, "Ingreso diferido imputado en el ejercicio", "-", 4800, 300,
     kRec19, 0},
    {131, 1379, nullptr, 1379, Digitada, false,
     "Gastos rechazados no afectos a la tributación del art. 21 LIR", "-", 5100, 300, kRec19, 0},
    {132, 1710, nullptr, 1710, Calculada, false, "Incentivo al ahorro según art. 14 letra E) LIR", "+", 5400,
     300, kRec19, 0},
    {133, 1711, nullptr, 1711, Calculada, false, "Base del IDPC voluntario según art. 14 letra A) N° 6 LIR",
     "+", 5700, 300, kRec19, 0},
    {134, 1380, nullptr, 1380, Digitada, false, "Otras partidas a agregar", "+", 6000, 300, kRec19, 0},
    {135, 1381, nullptr, 1381, Digitada, false, "Otras partidas a deducir", "-", 6300, 300, kRec19, 0},
    {136, 1545, nullptr, 1545, Inactiva, false, "CPTS positivo final", "=", 6600, 300, kRec19, 0},
    {137, 1546, nullptr, 1546, Inactiva, false, "CPTS negativo final", "=", 6900, 300, kRec19, 0},
    {138, 1703, nullptr, 1703, Calculada, false, "CPTS positivo final (recuadro N° 19)", "+", 600, 300,
     kRec18, 0},
    {139, 1719, nullptr, 1719, Calculada, false, "CPTS negativo final (recuadro N° 19)", "-", 900, 300,
     kRec18, 0},
    {140, 1492, nullptr, 1492, Digitada, false, "Saldo negativo del registro REX", "+", 1200, 300, kRec18, 0},
    {141, 1704, nullptr, 1704, Calculada, false, "Remesas, retiros o dividendos repartidos en el ejercicio",
     "+", 1500, 300, kRec18, 0},
    {142, 1720, nullptr, 1720, Calculada, false, "Subtotal", "=", 1800, 300, kRec18, 0},
    {143, 1493, nullptr, 1493, Digitada, false, "Saldo positivo del registro REX", "-", 2100, 300, kRec18, 0},
    {144, 1494, nullptr, 1494, Digitada, false,
     "Capital aportado efectivamente a la empresa, más sus aumentos y menos sus disminuciones, reajustados",
     "-", 2400, 300, kRec18, 0},
    {145, 1725, nullptr, 1725, Digitada, false, "Saldo positivo del registro FUR", "-", 2700, 300, kRec18, 0},
    {146, 1727, nullptr, 1727, Digitada, false, "Sobreprecio en colocación de acciones de propia emisión",
     "-", 3000, 300, kRec18, 0},
    {147, 1500, nullptr, 1500, Calculada, false,
     "Rentas afectas a impuestos global complementario o adicional (RAI) del ejercicio", "=", 3300, 300,
     kRec18, 0},
    {148, 1451, nullptr, 1451, Digitada, false, nullptr, nullptr, 1800, 330, kRec20, 60},
    {149, 1452, nullptr, 1452, Digitada, false, nullptr, nullptr, 1800, 330, kRec20, 1620},
    {150, 1752, nullptr, 1752, Digitada, false, nullptr, nullptr, 1800, 330, kRec20, 3180},
    {151, 1753, nullptr, 1753, Digitada, false, nullptr, nullptr, 1800, 330, kRec20, 4740},
    {152, 1453, nullptr, 1453, Digitada, false, nullptr, nullptr, 1800, 330, kRec20, 6300},
    {153, 1454, nullptr, 1454, Digitada, false, nullptr, nullptr, 1800, 330, kRec20, 7860},
    {154, 1382, nullptr, 1382, Digitada, false, nullptr, nullptr, 1800, 330, kRec20, 9420},
    {155, 1589, nullptr, 1589, Digitada, false, nullptr, nullptr, 2370, 330, kRec20, 1620},
    {156, 1754, nullptr, 1754, Oculta, false, nullptr, nullptr, 2370, 330, kRec20, 4740},
    {157, 1455, nullptr, 1455, Digitada, false, nullptr, nullptr, 2370, 330, kRec20, 6300},
    {158, 1456, nullptr, 1456, Digitada, false, nullptr, nullptr, 2370, 330, kRec20, 7860},
    {159, 1457, nullptr, 1457, Digitada, false, nullptr, nullptr, 2940, 330, kRec20, 60},
    {160, 1458, nullptr, 1458, Digitada, false, nullptr, nullptr, 2940, 330, kRec20, 3180},
    {161, 1383, nullptr, 1383, Calculada, false, nullptr, nullptr, 2940, 330, kRec20, 9420},
    {162, 1392, nullptr, 1392, Digitada, false, nullptr, nullptr, 3510, 330, kRec20, 60},
    {163, 1393, nullptr, 1393, Digitada, false, nullptr, nullptr, 3510, 330, kRec20, 1620},
    {164, 1755, nullptr, 1755, Digitada, false, nullptr, nullptr, 3510, 330, kRec20, 3180},
    {165, 1756, nullptr, 1756, Digitada, false, nullptr, nullptr, 3510, 330, kRec20, 4740},
    {166, 1394, nullptr, 1394, Digitada, false, nullptr, nullptr, 3510, 330, kRec20, 6300},
    {167, 1395, nullptr, 1395, Digitada, false, nullptr, nullptr, 3510, 330, kRec20, 7860},
    {168, 1384, nullptr, 1384, Digitada, false, nullptr, nullptr, 3510, 330, kRec20, 9420},
    {169, 1396, nullptr, 1396, Digitada, false, nullptr, nullptr, 4080, 330, kRec20, 60},
    {170, 1397, nullptr, 1397, Digitada, false, nullptr, nullptr, 4080, 330, kRec20, 1620},
    {171, 1757, nullptr, 1757, Digitada, false, nullptr, nullptr, 4080, 330, kRec20, 3180},
    {172, 1758, nullptr, 1758, Digitada, false, nullptr, nullptr, 4080, 330, kRec20, 4740},
    {173, 1398, nullptr, 1398, Digitada, false, nullptr, nullptr, 4080, 330, kRec20, 6300},
    {174, 1399, nullptr, 1399, Digitada, false, nullptr, nullptr, 4080, 330, kRec20, 7860},
    {175, 1385, nullptr, 1385, Digitada, false, nullptr, nullptr, 4080, 330, kRec20, 9420},
    {176, 1459, nullptr, 1459, Digitada, false, nullptr, nullptr, 4650, 330, kRec20, 60},
    {177, 1460, nullptr, 1460, Digitada, false, nullptr, nullptr, 4650, 330, kRec20, 1620},
    {178, 1759, nullptr, 1759, Digitada, false, nullptr, nullptr, 4650, 330, kRec20, 3180},
    {179, 1760, nullptr, 1760, Digitada, false, nullptr, nullptr, 4650, 330, kRec20, 4740},
    {180, 1461, nullptr, 1461, Digitada, false, nullptr, nullptr, 4650, 330, kRec20, 6300},
    {181, 1462, nullptr, 1462, Digitada, false, nullptr, nullptr, 4650, 330, kRec20, 7860},
    {182, 1386, nullptr, 1386, Digitada, false, nullptr, nullptr, 4650, 330, kRec20, 9420},
    {183, 1500, nullptr, 1463, Calculada, false, nullptr, nullptr, 5220, 330, kRec20, 60},
    {184, 1464, nullptr, 1464, Digitada, false, nullptr, nullptr, 5220, 330, kRec20, 1620},
    {185, 1761, nullptr, 1761, Digitada, false, nullptr, nullptr, 5220, 330, kRec20, 3180},
    {186, 1762, nullptr, 1762, Digitada, false, nullptr, nullptr, 5220, 330, kRec20, 4740},
    {187, 1465, nullptr, 1465, Digitada, false, nullptr, nullptr, 5220, 330, kRec20, 6300},
    {188, 1466, nullptr, 1466, Digitada, false, nullptr, nullptr, 5220, 330, kRec20, 7860},
    {189, 1467, nullptr, 1467, Digitada, false, nullptr, nullptr, 5790, 330, kRec20, 60},
    {190, 1468, nullptr, 1468, Digitada, false, nullptr, nullptr, 5790, 330, kRec20, 1620},
    {191, 1763, nullptr, 1763, Digitada, false, nullptr, nullptr, 5790, 330, kRec20, 3180},
    {192, 1764, nullptr, 1764, Digitada, false, nullptr, nullptr, 5790, 330, kRec20, 4740},
    {193, 1469, nullptr, 1469, Digitada, false, nullptr, nullptr, 5790, 330, kRec20, 6300},
    {194, 1470, nullptr, 1470, Digitada, false, nullptr, nullptr, 5790, 330, kRec20, 7860},
    {195, 1387, nullptr, 1387, Digitada, false, nullptr, nullptr, 5790, 330, kRec20, 9420},
    {196, 1471, nullptr, 1471, Digitada, false, nullptr, nullptr, 6360, 330, kRec20, 60},
    {197, 1472, nullptr, 1472, Digitada, false, nullptr, nullptr, 6360, 330, kRec20, 1620},
    {198, 1765, nullptr, 1765, Digitada, false, nullptr, nullptr, 6360, 330, kRec20, 3180},
    {199, 1766, nullptr, 1766, Digitada, false, nullptr, nullptr, 6360, 330, kRec20, 4740},
    {200, 1473, nullptr, 1473, Digitada, false, nullptr, nullptr, 6360, 330, kRec20, 6300},
    {201, 1474, nullptr, 1474, Digitada, false, nullptr, nullptr, 6360, 330, kRec20, 7860},
    {202, 1388, nullptr, 1388, Digitada, false, nullptr, nullptr, 6360, 330, kRec20, 9420},
    {203, 1475, nullptr, 1475, Digitada, false, nullptr, nullptr, 6930, 330, kRec20, 60},
    {204, 1476, nullptr, 1476, Digitada, false, nullptr, nullptr, 6930, 330, kRec20, 1620},
    {205, 1767, nullptr, 1767, Digitada, false, nullptr, nullptr, 6930, 330, kRec20, 3180},
    {206, 1768, nullptr, 1768, Digitada, false, nullptr, nullptr, 6930, 330, kRec20, 4740},
    {207, 1477, nullptr, 1477, Digitada, false, nullptr, nullptr, 6930, 330, kRec20, 6300},
    {208, 1478, nullptr, 1478, Digitada, false, nullptr, nullptr, 6930, 330, kRec20, 7860},
    {209, 1389, nullptr, 1389, Digitada, false, nullptr, nullptr, 6930, 330, kRec20, 9420},
    {210, 1480, nullptr, 1480, Digitada, false, nullptr, nullptr, 7500, 330, kRec20, 60},
    {211, 1481, nullptr, 1481, Digitada, false, nullptr, nullptr, 7500, 330, kRec20, 1620},
    {212, 1769, nullptr, 1769, Digitada, false, nullptr, nullptr, 7500, 330, kRec20, 3180},
    {213, 1770, nullptr, 1770, Digitada, false, nullptr, nullptr, 7500, 330, kRec20, 4740},
    {214, 1482, nullptr, 1482, Digitada, false, nullptr, nullptr, 7500, 330, kRec20, 6300},
    {215, 1483, nullptr, 1483, Digitada, false, nullptr, nullptr, 7500, 330, kRec20, 7860},
    {216, 1390, nullptr, 1390, Digitada, false, nullptr, nullptr, 7500, 330, kRec20, 9420},
    {217, 1484, nullptr, 1484, Calculada, false, nullptr, nullptr, 8070, 330, kRec20, 60},
    {218, 1485, nullptr, 1485, Calculada, false, nullptr, nullptr, 8070, 330, kRec20, 1620},
    {219, 1771, nullptr, 1771, Calculada, false, nullptr, nullptr, 8070, 330, kRec20, 3180},
    {220, 1772, nullptr, 1772, Calculada, false, nullptr, nullptr, 8070, 330, kRec20, 4740},
    {221, 1486, nullptr, 1486, Calculada, false, nullptr, nullptr, 8070, 330, kRec20, 6300},
    {222, 1487, nullptr, 1487, Calculada, false, nullptr, nullptr, 8070, 330, kRec20, 7860},
    {223, 1391, nullptr, 1391, Calculada, false, nullptr, nullptr, 8070, 330, kRec20, 9420},
    {224, 1489, nullptr, 1489, Calculada, false, nullptr, nullptr, 8640, 330, kRec20, 1620},
    {225, 1773, nullptr, 1773, Oculta, false, nullptr, nullptr, 8640, 330, kRec20, 4740},
    {226, 1490, nullptr, 1490, Calculada, false, nullptr, nullptr, 8640, 330, kRec20, 6300},
    {227, 1491, nullptr, 1491, Calculada, false, nullptr, nullptr, 8640, 330, kRec20, 7860},
};

// Box 8's title, between the shared labels of boxes 7 and 8.
const RotuloRecuadro kTituloRecuadro8[] = {
    {kRec8, 60, 120, 11100, 420,
     "RECUADRO N° 8:  INFORMACIÓN SOBRE DONACIONES Y CRÉDITOS O REBAJAS IMPUTABLES AL IDPC", kColorTitulo},
};

const RotuloRecuadro kRotulosDespues[] = {
    {kRec17, 60, 120, 11100, 420,
     "RECUADRO N° 17: BASE IMPONIBLE RÉGIMEN PRO PYME (art. 14 letra D) N° 3 LIR)", kColorTitulo},
    {kRec17, 8055, 600, 2280, 240, "PERCIBIDO O PAGADO", kColorTitulo},
    {kRec17, 60, 10260, 11100, 240, "IMPUTACIONES A LA PÉRDIDA TRIBUTARIA DEL EJERCICIO", kColorCodigo},
    {kRec19, 60, 120, 11400, 420, "Recuadro N° 19: CPTS RÉGIMEN PRO PYME (art. 14 letra D) N° 3 LIR)",
     kColorTitulo},
    {kRec18, 60, 120, 11400, 420, "RECUADRO Nº 18 DETERMINACION DEL RAI", kColorTitulo},
    {kRec20, 60, 120, 11400, 420, "RECUADRO N° 20: REGISTRO DE RENTAS EMPRESARIALES Y MOVIMIENTO STUT",
     kColorTitulo},
    {kRec20, 60, 600, 1545, 900, "RAI", kColorTitulo},
    {kRec20, 1620, 600, 7785, 300, "REX", kColorTitulo},
    {kRec20, 9420, 600, 1545, 900, "STUT", kColorTitulo},
    {kRec20, 1620, 900, 4665, 300, "RENTAS CON TRIBUTACIÓN CUMPLIDA", kColorTitulo},
    {kRec20, 6300, 900, 1545, 600, "RENTAS EXENTAS", kColorTitulo},
    {kRec20, 7860, 900, 1545, 600, "INR", kColorTitulo},
    {kRec20, 1620, 1200, 1545, 300, "RAP", kColorTitulo},
    {kRec20, 3180, 1200, 1545, 300, "ISFUT", kColorTitulo},
    {kRec20, 4740, 1200, 1545, 300, "OTRAS", kColorTitulo},
    {kRec20, 11040, 1800, 240, 330, "+", kColorCodigo},
    {kRec20, 11040, 2370, 240, 330, "-", kColorCodigo},
    {kRec20, 11040, 2940, 240, 330, "-", kColorCodigo},
    {kRec20, 11040, 3510, 240, 330, "+", kColorCodigo},
    {kRec20, 11040, 4080, 240, 330, "-", kColorCodigo},
    {kRec20, 11040, 4650, 240, 330, "-", kColorCodigo},
    {kRec20, 11040, 5220, 240, 330, "+", kColorCodigo},
    {kRec20, 11040, 5790, 240, 330, "+", kColorCodigo},
    {kRec20, 11040, 6360, 240, 330, "-", kColorCodigo},
    {kRec20, 11040, 6930, 240, 330, "-", kColorCodigo},
    {kRec20, 11040, 7500, 240, 330, "-", kColorCodigo},
    {kRec20, 11040, 8070, 240, 330, "=", kColorCodigo},
    {kRec20, 11040, 8640, 240, 330, "=", kColorCodigo},
    {kTab7, 90, 660, 11600, 420, "RECUADRO N° 21: REGISTRO SAC", kColorTitulo},
};

// Box 20's row captions, each above its row of boxes: top, text.
struct FilaRecuadro20 {
    int arriba;
    const char* texto;
};
const FilaRecuadro20 kFilas20[] = {
    {1560, "Remanente ejercicio anterior (saldo positivo)"},
    {2130, "Remanente ejercicio anterior (saldo negativo)"},
    {2700, "Monto imputado al ISFUT art. 25° transitorio Ley N°21.210"},
    {3270, "Aumentos del ejercicio por reorganizaciones"},
    {3840, "Disminuciones del ejercicio por reorganizaciones"},
    {4410, "Reversos y/o disminuciones del ejercicio (propias)"},
    {4980, "Aumentos del ejercicio (propios)"},
    {5550, "Otros aumentos del ejercicio"},
    {6120, "Otras disminuciones del ejercicio"},
    {6690, "Retiros, dividendos o remesas imputados a los RRE"},
    {7260, "Retiros en exceso, y devoluciones de capital imputados en el ejercicio"},
    {7830, "Remanente ejercicio siguiente (saldo positivo)"},
    {8400, "Remanente ejercicio siguiente (saldo negativo)"},
};

const OpcionesRecuadro kOpciones{Colocacion::Centrada, Teclas::SoloDigitos, Salida::Protegida};

// Box 20's cells are narrower than the other amount columns.
constexpr int kAnchoCaja20 = 1110;

// Box 8's rows, in their shared order.
constexpr int kIndicesRecuadro8[] = {96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107,
                                     108, 109, 110, 111, 112, 113, 69,  70,  71,  72,  73,  74,
                                     75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,
                                     87,  88,  89,  90,  91,  92,  93,  94,  95,  114, 115};

// Box 7 as this regime shows it: the caption of its third line also names art. 40 transitory.
std::vector<CajaRecuadro> recuadro7() {
    std::vector<CajaRecuadro> filas = ubicarFilas(filasRecuadro7(), 0, kRec7);
    filas[8].leyenda =
        "Saldo pendiente de tributación según art. 14 letra D) N° 8 letra (d) LIR y art. 40° transitorio Ley "
        "N° "
        "21.210";
    return filas;
}

// The form's table: its own boxes around the rows it shares with the other regime forms.
std::span<const CajaRecuadro> tablaCajas() {
    static const std::vector<CajaRecuadro> tabla = unir<CajaRecuadro>(
        {recuadro7(), kCajasAntes, ubicarFilas(filasRecuadro8(), kIndicesRecuadro8, kRec8), kCajasDespues});
    return tabla;
}

// The form's labels, box 8's shared headings among them.
std::span<const RotuloRecuadro> tablaRotulos() {
    static const std::vector<RotuloRecuadro> rotulos = unir<RotuloRecuadro>(
        {rotulosRecuadro7(kRec7), kTituloRecuadro8, rotulosRecuadro8(kRec8), kRotulosDespues});
    return rotulos;
}

}  // namespace form22_rec14d3_detail

namespace boxes {

namespace fpd = form22_rec14d3_detail;
namespace forms = platform::forms;

Form22_Rec14D3_2021::Form22_Rec14D3_2021(QWidget* owner)
    : FormularioRegimen(owner, fpd::tablaCajas(), fpd::kDiseno, fpd::kOpciones, fpd::tablaRotulos()) {
    setObjectName(QStringLiteral("Form22_Rec14D3_2021"));
    ventanaFija();
    SSTab1 = new forms::TabbedDialog(this, 8);
    SSTab1->Move(30, 30, 11895, 11715);
    SSTab1->setTabsPerRow(4);
    const char* titulos[8] = {"Rec. 7: Control ingreso Diferido",
                              "Recuadro 17: Base Imponible",
                              "Consumo de créditos IDPC",
                              "Rec. 8: Donaciones y créditos",
                              "Recuadro 19: CPTS",
                              "Recuadro 18: RAI",
                              "Recuadro 20: RRE y STUT",
                              "Recuadro 21: SAC"};
    for (int i = 0; i < 8; ++i) SSTab1->setTabCaption(i, QString::fromUtf8(titulos[i]));
    FrmRecuadro7 = marcoRecuadro(SSTab1->page(0), 90, 630, 11595, 11025);
    FrmRecuadro17 = marcoRecuadro(SSTab1->page(1), 60, 630, 11265, 11700);
    FrmRecuadro8 = marcoRecuadro(SSTab1->page(3), 30, 660, 11625, 11400);
    FrameRec19 = marcoRecuadro(SSTab1->page(4), 90, 660, 11595, 10965);
    FrameRec18 = marcoRecuadro(SSTab1->page(5), 60, 630, 11625, 10965);
    FrameRec20 = marcoRecuadro(SSTab1->page(6), 30, 630, 11655, 10995);
    QWidget* const contenedores[] = {this,       FrmRecuadro7, FrmRecuadro17, FrmRecuadro8,
                                     FrameRec19, FrameRec18,   FrameRec20,    SSTab1->page(7)};
    construir(contenedores);
    for (const CajaRecuadro& c : cajas())
        if (c.contenedor == fpd::kRec20) linea(c.indice).setWidth(fpd::kAnchoCaja20);
    for (const fpd::FilaRecuadro20& f : fpd::kFilas20) {
        auto* l = new forms::Label(FrameRec20);
        l->Move(60, f.arriba, 10900, 240);
        l->setCaption(QString::fromUtf8(f.texto));
        l->setFontName(QStringLiteral("Arial"));
        l->setFontSize(6.75);
    }
    // The hidden cells go without their code labels; the copy of the RAI is labelled with the code it
    // stores.
    for (QLabel* l : FrameRec20->findChildren<QLabel*>()) {
        if (l->text() == QLatin1String("1754") || l->text() == QLatin1String("1773")) l->hide();
        if (l->text() == QLatin1String("1500")) l->setText(QStringLiteral("1463"));
    }
    FrameCredIDPC_ = new FrameCredIDPC(SSTab1->page(2), kGrillaProPyme, 300);
    // The grid's base follows the taxable income the form shows, stored or not.
    FrameCredIDPC_->grilla().LeerCodigo = [this](int codigo) { return figuraDe(codigo); };
    FrameCredIDPC_->Move(60, 630, 11625, 11025);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setGeometry(forms::toPixels(11370), forms::toPixels(840), forms::toPixels(285),
                          forms::toPixels(9195));
    VScroll1->hide();
    QObject::connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    SSTab1->Click = [this](int previo) { SSTab1_Click(previo); };
}

void Form22_Rec14D3_2021::restaurarPropio() {
    // The cells of box 7 that belong to no code stay empty.
    linea(19).setText(QString());
    linea(23).setText(QString());
    // The hidden negative remainder of OTRAS is a result, like the boxes around it.
    linea(225).setLocked(true);
    SSTab1->setTab(0);
    VScroll1->hide();
    FrmRecuadro17->Move(60, 630);
    FrmRecuadro8->Move(30, 660);
    FrameCredIDPC_->olvidarCarga();
}

void Form22_Rec14D3_2021::cargar() {
    const auto cargarDesde = [this](int desde, int hasta) {
        for (int i = desde; i <= hasta; ++i)
            if (const CajaRecuadro* c = caja(i)) cargarCaja(*c);
    };
    // Box 7 (19 and 23 load nothing), box 17 in its display order.
    cargarDesde(0, 27);
    cargarDesde(28, 28);
    cargarDesde(228, 228);
    cargarDesde(29, 40);
    cargarDesde(229, 229);
    cargarDesde(41, 68);
    store::enUnaTransaccion([&] {
        TVDbx268();
        // Box 8, box 19, box 18 and box 20.
        cargarDesde(96, 113);
        cargarDesde(69, 95);
        cargarDesde(114, 115);
        cargarDesde(116, 137);
        cargarDesde(138, 147);
        // The RAI of the year shows in box 20 as the own increases of the RAI column (1463, the pass's
        // copy).
        cargarDesde(148, 183);
        cargarDesde(184, 227);
        CalcTotalREc19();
    });
}

void Form22_Rec14D3_2021::calcular() {
    CalcTotalREc7();
    CalcTotalREc17();
    CalR8Donaciones();
    CalcTotalREc19();
    CalcTotalREc18();
    CalRec20();
}

void Form22_Rec14D3_2021::alCerrar() {
    dejarCeldaEditada();
    // Boxes 18 and 19 are not recomputed at closing.
    store::enUnaTransaccion([this] {
        CalcTotalREc7();
        CalcTotalREc17();
        CalcCreditosIDPC();
        GrDbx268();
        CalR8Donaciones();
        CalRec20();
    });
    FrameCredIDPC_->olvidarCarga();
}

void Form22_Rec14D3_2021::SSTab1_Click(int PreviousTab) {
    (void)PreviousTab;
    // The load's selection of tab 0 saves nothing: the grid holds no loaded values yet.
    if (cargando()) return;
    if (SSTab1->Tab() == 1 || SSTab1->Tab() == 3)
        TvdDiseño(SSTab1->Tab());
    else
        VScroll1->hide();
    store::enUnaTransaccion([this] {
        if (SSTab1->Tab() == 2)
            TVDbx268();
        else
            GrDbx268();
        if (SSTab1->Tab() == 3) CalR8Donaciones();
    });
    // Box 21 has a window of its own; after it the strip rests on box 20.
    if (SSTab1->Tab() == 7) abrirVentanaDePestana(QStringLiteral("FormRec21"), *SSTab1, 7, 6);
}

void Form22_Rec14D3_2021::TvdDiseño(int tab) {
    MarcoDesplazado = tab == 1 ? FrmRecuadro17 : FrmRecuadro8;
    mostrarDesplazamiento(*VScroll1, *MarcoDesplazado, 630, tab == 1 ? 0 : SSTab1->Top());
}

void Form22_Rec14D3_2021::VScroll1_Change() {
    if (MarcoDesplazado) desplazar(*VScroll1, *MarcoDesplazado, 630);
}

}  // namespace boxes

namespace boxes {
const DeclaracionRegistro& cuadriculaRecuadro20() {
    namespace fpd = form22_rec14d3_detail;
    // The form's cells stand 240 twips below their row's caption, 1560 apart from 60; the signs and
    // headings are the box's labels.
    static const std::vector<FilaRegistro> filas = [] {
        std::vector<FilaRegistro> out;
        for (const fpd::FilaRecuadro20& f : fpd::kFilas20) {
            FilaRegistro fila{f.texto, "", {}};
            for (const RotuloRecuadro& r : fpd::kRotulosDespues)
                if (r.contenedor == fpd::kRec20 && r.arriba == f.arriba + 240 && r.ancho == 240)
                    fila.signo = r.texto;
            for (const CajaRecuadro& c : fpd::kCajasDespues)
                if (c.contenedor == fpd::kRec20 && c.arriba == f.arriba + 240)
                    fila.celdas[(c.izquierda - 60) / 1560] = {c.indice, int(c.guarda)};
            out.push_back(fila);
        }
        return out;
    }();
    static const std::vector<RotuloRecuadro> encabezados = [] {
        std::vector<RotuloRecuadro> out;
        for (const RotuloRecuadro& r : fpd::kRotulosDespues)
            if (r.contenedor == fpd::kRec20 && r.ancho != 240) out.push_back(r);
        return out;
    }();
    static const DeclaracionRegistro d{.nombre = "Form22_Rec14D3_2021",
                                       .titulo = "Recuadro 20",
                                       .ancho = 11655,
                                       .alto = 10995,
                                       .izqColumnas = 60,
                                       .primeraCaja = 1800,
                                       .filaCorta = 0,
                                       .izqSigno = 11040,
                                       .filas = filas,
                                       .encabezados = encabezados,
                                       .columnas = {},
                                       .escritura = EscrituraRegistro::PorColumna};
    return d;
}

std::vector<std::span<const CajaRecuadro>> cajasForm22_Rec14D3_2021() {
    return {std::span<const CajaRecuadro>(form22_rec14d3_detail::kCajasAntes),
            std::span<const CajaRecuadro>(form22_rec14d3_detail::kCajasDespues)};
}
std::vector<RecuadroDeclarado> recuadrosForm22_Rec14D3_2021() {
    using namespace form22_rec14d3_detail;
    static constexpr ContenedorRecuadro kRecuadros[] = {{kRec7, 7},   {kRec17, 17}, {kRec8, 8},
                                                        {kRec19, 19}, {kRec18, 18}, {kRec20, 20}};
    return recuadrosPorContenedor(tablaCajas(), kRecuadros);
}
}  // namespace boxes
