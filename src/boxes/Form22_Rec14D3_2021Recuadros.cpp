// The Pro Pyme box form's boxes 19 (CPTS), 18 (RAI) and 20 (RRE and STUT), the labels after box 8, and
// box 20 as the registers' grid.
#include "boxes/Form22_Rec14D3_2021Recuadros.h"

#include "boxes/DeclaracionesRecuadros.h"

namespace form22_rec14d3_detail {
using namespace boxes;
using enum TipoCaja;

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

// Each label gives its container, left, top, width, height, text and colour. For box 20 the width
// is more than a measure: exactly 240 marks a sign, and any other width marks a heading, which is
// how cuadriculaRecuadro20 tells them apart. The headings span their columns to the twip: REX
// starts at 1620 and is 7785 wide, ending at 9405, the right edge of INR (7860 + 1545). RENTAS CON
// TRIBUTACIÓN CUMPLIDA ends at 6285, the right edge of OTRAS (4740 + 1545). A moved column
// therefore needs new widths here as well as new cell positions.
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

// The number is the top of the caption, not of the cells. Rows are 570 apart, from 1560 to 8400
// (1560 + 12 × 570), and the cells and the sign of a row stand 240 lower, from 1800 to 8640. The
// form's constructor draws these captions and cuadriculaRecuadro20 matches cells by the same
// distance, so a changed top must be changed in kCajasDespues and kRotulosDespues too, or the row
// loses its cells and sign in the grid. The array size is fixed: an extra row fails to compile,
// while a missing one leaves a default-filled entry at the end.
const FilaRecuadro20 kFilas20[kFilasRecuadro20] = {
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

// Hands out the table as a span, so that users in other files need not know its length. The array
// has static storage, so the span stays valid for the whole run; tablaCajas copies the rows into
// its joined table, while cajasForm22_Rec14D3_2021 passes the span on as it is.
std::span<const CajaRecuadro> cajasDespues() { return kCajasDespues; }
// The labels' counterpart of cajasDespues. tablaRotulos puts these last, after the shared headings
// of box 8, although they include labels for box 17, which comes earlier on the form; the
// container in each label decides where it is shown, not its place in the list.
std::span<const RotuloRecuadro> rotulosDespues() { return kRotulosDespues; }

}  // namespace form22_rec14d3_detail

namespace boxes {
// Describes box 20 as a grid of rows and columns by working it out from the tables that also build
// the form, so codes, captions and signs are declared in one place. The link between the tables is
// geometric: a cell or sign belongs to a row when its top is the caption's top plus 240, and a
// cell's left edge gives its column. Nothing reports a cell that fits no row; it would simply be
// absent from the grid. The result is built on the first call and shared by later ones.
const DeclaracionRegistro& cuadriculaRecuadro20() {
    namespace fpd = form22_rec14d3_detail;
    // The form's cells stand 240 twips below their row's caption, 1560 apart from 60; the signs and
    // headings are the box's labels.
    static const std::vector<FilaRegistro> filas = [] {
        // Filled inside a lambda that is called on the spot, so the static vector can be const and
        // is built a single time.
        std::vector<FilaRegistro> out;
        // The outer loop follows the captions, so the rows of the grid come out from top to
        // bottom, whatever the order of the labels and cells searched for each one.
        for (const fpd::FilaRecuadro20& f : fpd::kFilas20) {
            // Starts the row with its caption and no cells filled in. The columns that the search
            // below does not reach keep this state, as several rows lack some columns: the one
            // captioned at 4980 has no STUT cell, for example.
            FilaRegistro fila{f.texto, "", {}};
            // For the caption at 2130 this looks for a box 20 label at 2370 that is 240 wide, and
            // finds the "-". The container has to be tested because tops are counted within each
            // frame and repeat between boxes. The search does not stop at a match, so with two
            // signs at the same height the later one would win; the table has one for each row.
            for (const RotuloRecuadro& r : fpd::kRotulosDespues)
                if (r.contenedor == fpd::kRec20 && r.arriba == f.arriba + 240 && r.ancho == 240)
                    fila.signo = r.texto;
            // The lefts 60, 1620, 3180, 4740, 6300, 7860 and 9420 become columns 0 to 6: for 4740,
            // (4740 - 60) / 1560 = 3. The division drops any remainder, so a cell set slightly too
            // far left would fall into the column before without notice. The row captioned at 2130
            // fills only columns 1, 3, 4 and 5. The code kept is the one the cell stores, so cell
            // 183 enters as 1463 and not as the 1500 it loads. The kind is not tested, so the
            // hidden cells 156 and 225 are entered too.
            for (const CajaRecuadro& c : fpd::kCajasDespues)
                if (c.contenedor == fpd::kRec20 && c.arriba == f.arriba + 240)
                    fila.celdas[(c.izquierda - 60) / 1560] = {c.indice, int(c.guarda)};
            // Added even if no cell or sign was found, so the grid has as many rows as kFilas20.
            out.push_back(fila);
        }
        return out;
    }();
    // A second list built once in the same way, holding the labels that the rows above did not
    // take as signs.
    static const std::vector<RotuloRecuadro> encabezados = [] {
        std::vector<RotuloRecuadro> out;
        // This is the exact opposite of the width test used for the signs, so each label of box 20
        // goes to one side only: 13 signs to the rows and 10 headings here, the box's title among
        // them. A heading given a width of 240 would disappear from this list and could be taken
        // for a sign.
        for (const RotuloRecuadro& r : fpd::kRotulosDespues)
            if (r.contenedor == fpd::kRec20 && r.ancho != 240) out.push_back(r);
        return out;
    }();
    // Several values repeat figures set elsewhere and must move with them. The size, 11655 by
    // 10995, is that of FrameRec20 in the form's constructor; 60 and 1800 are the left and top of
    // the first cell, 148; 11040 is the left edge of the signs; and the name is the form's object
    // name. The two lists are declared above so that they are complete before this is initialised.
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
    // The reference stays valid for the rest of the run, so callers may keep it, and every caller
    // gets the same object.
    return d;
}
}  // namespace boxes
