/*
 * Lays out three registers as grids of eight columns, each cell tying a box index to a form code,
 * and turns them into dialogs. Each register gathers its rows, headers, measures and computation
 * terms into one DeclaracionRegistro, which its dialog hands to the RegistroRecuadro base. Box 15
 * alone has its own load, which computes the results as soon as the cells are filled. The two
 * listing functions read the same declarations, so a cell added to a row table reaches the window
 * and the code list together.
 */
#include "boxes/FormulariosRegistros.h"

#include <algorithm>
#include <array>

#include "boxes/AyudasRecuadros.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "store/GlobalF22.h"

namespace formularios_registros_detail {
using namespace boxes;

// The cells of each register, row by row (index:code per column; {} is a position without a cell).
const FilaRegistro kFilas15[] = {
    {"Remanente ejercicio anterior reajustado (saldo positivo)",
     "+",
     {{1, 1200}, {2, 1211}, {3, 1221}, {4, 1730}, {5, 1731}, {6, 1234}, {7, 1246}, {8, 1260}}},
    {"Remanente ejercicio anterior reajustado (saldo negativo)",
     "-",
     {{}, {}, {9, 1222}, {}, {10, 1732}, {11, 1235}, {12, 1247}, {}}},
    {"Monto imputado al ISFUT art. 25° transitorio Ley N° 21.210, reajustado",
     "-",
     {{13, 1201}, {}, {}, {14, 1223}, {}, {}, {}, {15, 1261}}},
    {"Aumentos del ejercicio (por reorganizaciones)",
     "+",
     {{16, 1202}, {17, 1212}, {18, 1224}, {19, 1733}, {20, 1734}, {21, 1236}, {22, 1248}, {23, 1262}}},
    {"Disminuciones del ejercicio (por reorganizaciones)",
     "-",
     {{24, 1203}, {25, 1213}, {26, 1225}, {27, 1735}, {28, 1736}, {29, 1237}, {30, 1249}, {31, 1263}}},
    {"Reverso y/o disminuciones del Ejercicio (propias)",
     "-",
     {{32, 1204}, {33, 1214}, {34, 1226}, {35, 1737}, {36, 1738}, {37, 1238}, {38, 1250}, {39, 1264}}},
    {"Aumentos del ejercicio (propios)",
     "+",
     {{40, 1205}, {41, 1215}, {42, 1227}, {43, 1739}, {44, 1740}, {45, 1239}, {46, 1251}, {}}},
    {"Otros aumentos del ejercicio",
     "+",
     {{47, 1206}, {48, 1216}, {49, 1228}, {50, 1741}, {51, 1742}, {52, 1240}, {53, 1252}, {54, 1265}}},
    {"Otras disminuciones del ejercicio",
     "-",
     {{55, 1207}, {56, 1217}, {57, 1229}, {58, 1743}, {59, 1744}, {60, 1241}, {61, 1253}, {62, 1266}}},
    {"Remesas, retiros, o dividendos imputados a los RRE, reajustados",
     "-",
     {{63, 1208}, {64, 1218}, {65, 1230}, {66, 1745}, {67, 1746}, {68, 1242}, {69, 1254}, {70, 1267}}},
    {"Retiros en exceso y devoluciones de capital imputados en el ejercicio, reajustados",
     "-",
     {{71, 1209}, {72, 1219}, {73, 1231}, {74, 1747}, {75, 1748}, {76, 1243}, {77, 1255}, {78, 1268}}},
    {"Remanente ejercicio siguiente (saldo positivo)",
     "=",
     {{79, 1210}, {80, 1220}, {81, 1232}, {82, 1749}, {83, 1750}, {84, 1244}, {85, 1256}, {86, 1269}}},
    {"Remanente ejercicio siguiente (saldo negativo)",
     "=",
     {{}, {}, {87, 1233}, {}, {88, 1751}, {89, 1245}, {90, 1257}, {}}},
};
// The index names a cell, not its position: 90 and 91 open the second row, while the rest run in
// reading order. A column without a cell needs its {}, or the codes after it slide under the wrong
// header.
const FilaRegistro kFilas16[] = {
    {"Remanente ejercicio anterior (saldo positivo)",
     "+",
     {{1, 1270}, {2, 1279}, {3, 1288}, {4, 1301}, {5, 1313}, {6, 1324}, {7, 1335}, {8, 1346}}},
    {"Remanente ejercicio anterior (saldo negativo)",
     "-",
     {{90, 1821}, {91, 1822}, {9, 1289}, {10, 1302}, {}, {}, {}, {}}},
    {"Monto imputado al ISFUT art. 25° transitorio Ley N° 21.210, reajustado",
     "-",
     {{}, {}, {}, {}, {}, {11, 1325}, {12, 1336}, {}}},
    {"Aumentos del ejercicio por reorganizaciones",
     "+",
     {{13, 1271}, {14, 1280}, {15, 1290}, {16, 1303}, {17, 1314}, {18, 1326}, {19, 1337}, {20, 1347}}},
    {"Disminuciones del ejercicio por reorganizaciones",
     "-",
     {{21, 1272}, {22, 1281}, {23, 1291}, {24, 1304}, {25, 1315}, {26, 1327}, {27, 1338}, {28, 1348}}},
    {"IDPC RLI generada en el ejercicio", "+", {{}, {}, {29, 1292}, {30, 1305}, {31, 1316}, {}, {}, {}}},
    {"IDPC retiros, dividendos o remesas percibidos",
     "+",
     {{32, 1273}, {33, 1282}, {34, 1293}, {35, 1306}, {36, 1317}, {37, 1328}, {38, 1339}, {39, 1349}}},
    {"Otros aumentos del ejercicio",
     "+",
     {{40, 1274}, {41, 1283}, {42, 1294}, {43, 1307}, {44, 1318}, {45, 1329}, {46, 1340}, {47, 1350}}},
    {"Otras disminuciones del ejercicio",
     "-",
     {{48, 1275}, {49, 1284}, {50, 1295}, {51, 1308}, {52, 1319}, {53, 1330}, {54, 1341}, {55, 1351}}},
    {"Asignado a remesas, retiros, o dividendos imputados en el ejercicio, reajustados",
     "-",
     {{56, 1276}, {57, 1285}, {58, 1296}, {59, 1309}, {60, 1320}, {61, 1331}, {62, 1342}, {63, 1352}}},
    {"Asignado a retiros en exceso y devoluciones de capital imputados en el ejercicio, reajustados",
     "-",
     {{64, 1277}, {65, 1286}, {66, 1297}, {67, 1310}, {68, 1321}, {69, 1332}, {70, 1343}, {71, 1353}}},
    {"CIDPC e IPE asignado a gastos rechazados del art. 21 inc. 1° no afectos a IU 40% y del inciso 2°, LIR",
     "-",
     {{}, {}, {72, 1298}, {73, 1311}, {74, 1322}, {75, 1333}, {76, 1344}, {77, 1354}}},
    {"Remanente ejercicio siguiente (saldo positivo)",
     "=",
     {{78, 1278}, {79, 1287}, {80, 1312}, {81, 1300}, {82, 1323}, {83, 1334}, {84, 1345}, {85, 1355}}},
    {"Remanente ejercicio siguiente (saldo negativo)",
     "=",
     {{86, 1723}, {87, 1724}, {88, 1299}, {89, 1373}, {}, {}, {}, {}}},
};
// The gaps differ from box 16. The row of credit generated in the year fills columns 3, 4 and 5
// there but 1, 2 and 5 here, and the rejected-expenses row skips columns 1 and 2 there but 3 and 4
// here. A row copied between the tables would put codes under the wrong restitution header.
const FilaRegistro kFilas21[] = {
    {"Remanente ejercicio anterior (saldo positivo)",
     "+",
     {{90, 1495}, {91, 1496}, {1, 1497}, {2, 1498}, {3, 1499}, {4, 1501}, {5, 1502}, {6, 1503}}},
    {"Remanente ejercicio anterior (saldo negativo)",
     "-",
     {{7, 1655}, {8, 1656}, {9, 1504}, {10, 1505}, {}, {}, {}, {}}},
    {"Monto imputado al ISFUT art. 25° transitorio Ley N°21.210",
     "-",
     {{}, {}, {}, {}, {}, {11, 1506}, {12, 1507}, {}}},
    {"Aumentos del ejercicio por reorganizaciones",
     "+",
     {{13, 1590}, {14, 1436}, {15, 1437}, {16, 1438}, {17, 1439}, {18, 1441}, {19, 1442}, {20, 1443}}},
    {"Disminuciones del ejercicio por reorganizaciones",
     "-",
     {{21, 1444}, {22, 1447}, {23, 1448}, {24, 1449}, {25, 1508}, {26, 1509}, {27, 1510}, {28, 1511}}},
    {"IDPC base imponible generada en el ejercicio",
     "+",
     {{29, 1512}, {30, 1513}, {}, {}, {31, 1514}, {}, {}, {}}},
    {"IDPC retiros, dividendos o remesa percibidos",
     "+",
     {{32, 1515}, {33, 1516}, {34, 1517}, {35, 1518}, {36, 1519}, {37, 1520}, {38, 1521}, {39, 1522}}},
    {"Otros aumentos del ejercicio",
     "+",
     {{40, 1523}, {41, 1524}, {42, 1525}, {43, 1526}, {44, 1527}, {45, 1528}, {46, 1529}, {47, 1530}}},
    {"Otras disminuciones del ejercicio",
     "-",
     {{48, 1531}, {49, 1532}, {50, 1533}, {51, 1534}, {52, 1535}, {53, 1536}, {54, 1537}, {55, 1538}}},
    {"Asignado a remesas, retiros o dividendos imputados en el ejercicio.",
     "-",
     {{56, 1539}, {57, 1540}, {58, 1541}, {59, 1542}, {60, 1543}, {61, 1544}, {62, 1547}, {63, 1548}}},
    {"Asignado a Retiros en exceso y devoluciones de capital  imputados en el ejercicio",
     "-",
     {{64, 1549}, {65, 1550}, {66, 1551}, {67, 1552}, {68, 1553}, {69, 1554}, {70, 1555}, {71, 1556}}},
    {"CIDPC e IPE asignado a gastos rechazados del art. 21 inc. 1° no afectos a IU 40% y del inciso 2°, LIR",
     "-",
     {{72, 1557}, {73, 1558}, {}, {}, {74, 1559}, {75, 1560}, {76, 1561}, {77, 1562}}},
    {"Remanente ejercicio siguiente (saldo positivo)",
     "=",
     {{78, 1563}, {79, 1564}, {80, 1565}, {81, 1566}, {82, 1567}, {83, 1568}, {84, 1569}, {85, 1570}}},
    {"Remanente ejercicio siguiente (saldo negativo)",
     "=",
     {{86, 1368}, {87, 1371}, {88, 1571}, {89, 1572}, {}, {}, {}, {}}},
};

// Eight steps make 12480, and each register's izqSigno is its izqColumnas plus that: 0 gives
// 12480, 60 gives 12540 and 30 gives 12510. Those are written as plain numbers, so a new step
// means changing them too.
constexpr int kCol = 1560;  // column step, twips

// Box 15: a title band, then RAI, DDAN and STUT three lines high and the REX group over columns 3 to 7.
const RotuloRecuadro kEncabezados15[] = {
    {0, 0, 30, 12780, 270, "RECUADRO N° 15: REGISTRO DE RENTAS EMPRESARIALES Y MOVIMIENTO STUT",
     kColorTitulo},
    {0, 0, 330, kCol - 30, 540, "RAI", kColorTitulo},
    {0, kCol, 330, kCol - 30, 540, "DDAN", kColorTitulo},
    {0, 7 * kCol, 330, kCol - 30, 540, "STUT", kColorTitulo},
    {0, 2 * kCol, 330, 5 * kCol - 30, 180, "REX", kColorTitulo},
    {0, 2 * kCol, 510, 3 * kCol - 30, 180, "RENTAS CON TRIBUTACIÓN CUMPLIDA", kColorTitulo},
    {0, 5 * kCol, 510, kCol - 30, 360, "RENTAS EXENTAS", kColorTitulo},
    {0, 6 * kCol, 510, kCol - 30, 360, "INR", kColorTitulo},
    {0, 2 * kCol, 690, kCol - 30, 180, "RAP", kColorTitulo},
    {0, 3 * kCol, 690, kCol - 30, 180, "ISFUT", kColorTitulo},
    {0, 4 * kCol, 690, kCol - 30, 180, "OTRAS", kColorTitulo},
    {0, 12480, 330, 270, 540, "", kColorTitulo},
};

// Boxes 16 and 21 share their three header lines: from 2017 or up to 2016, restitution, refund right.
constexpr std::array<RotuloRecuadro, 13> encabezadosSac(int arriba, int izq, int izqSigno) {
    // Three header lines, 180 apart. A label 180 high fills one line, 360 two and 540 all three:
    // with arriba = 330 the lines start at 330, 510 and 690, and the block ends at 870.
    const int a1 = arriba, a2 = arriba + 180, a3 = arriba + 360;
    // Each width over the columns stops 30 short of the step, leaving a gap between neighbours:
    // with izq = 60 the five-column label ends at 60 + 7770 = 7830 and the next starts at 60 +
    // 7800 = 7860. One more label means raising the array size here and in kEncabezados21.
    return {{
        {0, izq, a1, 5 * kCol - 30, 180, "Acumulados a contar desde el 01.01.2017", kColorTitulo},
        {0, izq + 5 * kCol, a1, 3 * kCol - 30, 180, "Acumulados hasta el 31.12.2016", kColorTitulo},
        {0, izq, a2, 2 * kCol - 30, 180, "No Sujeto a Restitución", kColorTitulo},
        {0, izq + 2 * kCol, a2, 2 * kCol - 30, 180, "Sujeto a Restitución", kColorTitulo},
        {0, izq + 4 * kCol, a2, kCol - 30, 360, "IPE", kColorTitulo},
        {0, izq + 5 * kCol, a2, kCol - 30, 360, "Sin D° Devolución", kColorTitulo},
        {0, izq + 6 * kCol, a2, kCol - 30, 360, "Con D° Devolución", kColorTitulo},
        {0, izq + 7 * kCol, a2, kCol - 30, 360, "IPE", kColorTitulo},
        {0, izq, a3, kCol - 30, 180, "Sin D° Devolución", kColorTitulo},
        {0, izq + kCol, a3, kCol - 30, 180, "Con D° Devolución", kColorTitulo},
        {0, izq + 2 * kCol, a3, kCol - 30, 180, "Sin D° Devolución", kColorTitulo},
        {0, izq + 3 * kCol, a3, kCol - 30, 180, "Con D° Devolución", kColorTitulo},
        {0, izqSigno, a1, 270, 540, "", kColorTitulo},
    }};
}
constexpr auto kEncabezados16 = encabezadosSac(330, 60, 12540);
// Starts lower than box 16 to leave room for the title band, which ends at 60 + 360 = 420.
constexpr auto kEncabezadosSac21 = encabezadosSac(480, 30, 12510);
const RotuloRecuadro kTitulo21[] = {
    {0, 30, 60, 12750, 360, "RECUADRO N° 21: REGISTRO SAC (SALDO ACUMULADOS DE CRÉDITO)", kColorTitulo},
};
// The declaration takes a single list of headers, so the title and the shared labels are joined
// here into 1 + 13 = 14 entries. The title keeps slot 0 and label i goes to slot i + 1. Both
// sources must be defined above this constant.
const std::array<RotuloRecuadro, 14> kEncabezados21 = [] {
    std::array<RotuloRecuadro, 14> r{};
    r[0] = kTitulo21[0];
    for (size_t i = 0; i < kEncabezadosSac21.size(); ++i) r[i + 1] = kEncabezadosSac21[i];
    return r;
}();

// Box indices for codes 1732 and 1751, the OTRAS column in the two negative-balance rows. They
// stay in kFilas15 because hidden cells are still loaded and counted.
const int kOcultas15[] = {10, 88};
// Box indices of the first two cells in the opening row, codes 1495 and 1496, which are numbered
// after all the others.
const int kPrimeras21[] = {90, 91};
// Box 21 shows its results column 1 first; the term table stores them column 2 first.
const int kMuestra21[] = {1563, 1368, 1564, 1371, 1565, 1571, 1566, 1572, 1567, 1568, 1569, 1570};

// With cargaDistinta, cell 40 loads 1199 although its own code in kFilas15 is 1205. The designated
// fields must keep the struct's member order, and those left out, such as primeras, keep their
// defaults.
const DeclaracionRegistro kRegistro15{.nombre = "FrmRec15",
                                      .titulo = "Recuadro 15: RRE y STUT",
                                      .ancho = 12840,
                                      .alto = 9735,
                                      .izqColumnas = 0,
                                      .primeraCaja = 1440,
                                      .filaCorta = 4,
                                      .izqSigno = 12480,
                                      .filas = kFilas15,
                                      .encabezados = kEncabezados15,
                                      .copias = kRec15Copias,
                                      .columnas = kRecuadro15,
                                      .escritura = EscrituraRegistro::PorColumna,
                                      .ocultas = kOcultas15,
                                      .cargaDistinta = {40, 1199}};
const DeclaracionRegistro kRegistro16{.nombre = "FrmRec16",
                                      .titulo = "Recuadro 16: SAC",
                                      .ancho = 12825,
                                      .alto = 10680,
                                      .izqColumnas = 60,
                                      .primeraCaja = 1200,
                                      .filaCorta = 0,
                                      .izqSigno = 12540,
                                      .filas = kFilas16,
                                      .encabezados = kEncabezados16,
                                      .columnas = kRecuadro16,
                                      .escritura = EscrituraRegistro::PorColumna};
// The list in ordenMuestra holds codes, while primeras holds box indices. The codes go column by
// column, positive then negative remnant for columns 1 to 4 (1563, 1368, 1564, 1371 and so on),
// then columns 5 to 8, which have no negative cell.
const DeclaracionRegistro kRegistro21{.nombre = "FormRec21",
                                      .titulo = "RECUADRO N° 21: REGISTRO SAC ",
                                      .ancho = 12780,
                                      .alto = 10455,
                                      .izqColumnas = 30,
                                      .primeraCaja = 1410,
                                      .filaCorta = 5,
                                      .izqSigno = 12510,
                                      .filas = kFilas21,
                                      .encabezados = kEncabezados21,
                                      .columnas = kRecuadro21,
                                      .escritura = EscrituraRegistro::EnOrdenMuestra,
                                      .ordenMuestra = kMuestra21,
                                      .primeras = kPrimeras21};

}  // namespace formularios_registros_detail

namespace boxes {

namespace frg = formularios_registros_detail;

// The pointers lead to constants that last for the whole run, so a caller may keep them and must
// not delete them.
std::vector<const DeclaracionRegistro*> registrosDeclarados() {
    return {&frg::kRegistro15, &frg::kRegistro16, &frg::kRegistro21};
}

// Gives each register's codes in ascending order without repeats. Box 15 yields its 90 cell codes
// plus 1199, 91 in all, with 1199 first.
std::vector<RecuadroDeclarado> recuadrosRegistros() {
    std::vector<RecuadroDeclarado> recuadros;
    // A new register has to be added to this list and to registrosDeclarados, as neither is
    // derived from the other.
    for (const auto& [numero, d] : {std::pair{15, &frg::kRegistro15}, std::pair{16, &frg::kRegistro16},
                                    std::pair{21, &frg::kRegistro21}}) {
        RecuadroDeclarado r{numero, {}};
        // Empty places have index 0 and are passed over, so index 0 cannot be given to a real
        // cell.
        for (const FilaRegistro& f : d->filas)
            for (const CeldaRegistro& c : f.celdas)
                if (c.indice && c.codigo > 0) r.codigos.push_back(c.codigo);
        // A code loaded in place of a cell's own stands in no row, so it is added apart; without
        // this step 1199 would be missing from box 15.
        if (d->cargaDistinta.carga > 0) r.codigos.push_back(d->cargaDistinta.carga);
        // The sort must come first, because std::unique drops only adjacent repeats; erase then
        // cuts the leftover tail.
        std::sort(r.codigos.begin(), r.codigos.end());
        r.codigos.erase(std::unique(r.codigos.begin(), r.codigos.end()), r.codigos.end());
        recuadros.push_back(std::move(r));
    }
    return recuadros;
}

FrmRec15::FrmRec15(QWidget* owner) : RegistroRecuadro(frg::kRegistro15, owner) {}

// Cell 40 shows the year's RAI (1199), which the pass copies into 1205; every result is previewed from
// the loaded cells at once.
void FrmRec15::cargar() {
    // Every cell is loaded before the computation, since computing midway would mix new amounts
    // with those still in the window. Result cells are loaded as well, and the preview then
    // replaces what they show.
    for (const CajaRecuadro& c : cajas()) cargarCaja(c);
    CalcREc15();
}

// Has no cargar of its own: the base loads the cells, and the results are worked out when
// CalcREc16 is called.
FrmRec16::FrmRec16(QWidget* owner) : RegistroRecuadro(frg::kRegistro16, owner) {}

// Also opens without computing; the order of its results and its two leading cells come from
// kRegistro21, not from code here.
FormRec21::FormRec21(QWidget* owner) : RegistroRecuadro(frg::kRegistro21, owner) {}

}  // namespace boxes
