#pragma once
// Business-regime boxes of the back page: the terms they sum.
// The terms of the business-regime boxes, written once as data: the recalculation computes the boxes
// from these tables, and the regime forms' live totals and the register forms of boxes 15, 16 and 21
// read the same tables.
//
// A line list holds F22 codes with their sign: a positive entry is added, a negative entry is
// subtracted (-1011 subtracts code 1011). A register column sums its lines; its positive balance stores
// max(0, sum) and its negative balance, where the box has one, the loss part |min(0, sum)|. The columns
// of a box are listed in the order the recalculation stores them.
//
// Where a form and the recalculation differ on a box, the difference is a named rule beside the table.
#include <span>

namespace boxes {

// One column of a register box: its signed lines and its balance codes (negativo 0: the box has none,
// and a negative sum stores 0).
struct ColumnaSaldo {
    std::span<const int> lineas;
    int positivo;
    int negativo;
};

// A line that a box copies from another box before its sums: destino = origen (+ origen2), or the
// positive part or the absolute value of it.
enum class Ajuste { Igual, Positivo, Absoluto };
struct Copia {
    int destino;
    Ajuste ajuste;
    int origen;
    int origen2;
};

// ---------------------------------------------------------------------------------------------
// Box 7: deferred income and balances pending amortisation (both regimes).
inline constexpr int kRec7SaldoRentas[] = {1008, -1011, 1358, -1184, 1365, -1185};
inline constexpr int kRec7Incremento[] = {1009, -1012, 1359, -1362, 1366, -1369};
inline constexpr int kRec7CreditoSinRestitucion[] = {1010, -1013, 1360, -1363, 1367, -1370};
inline constexpr int kRec7CreditoConRestitucion[] = {1356, -1357, 1361, -1364};
inline constexpr ColumnaSaldo kRecuadro7[] = {
    {kRec7SaldoRentas, 1096, 0},
    {kRec7Incremento, 1097, 0},
    {kRec7CreditoSinRestitucion, 1106, 0},
    {kRec7CreditoConRestitucion, 1372, 0},
};

// The deferred income imputed in the year (first two columns of box 7's imputed rows): code 1150 of
// box 12 and code 1404 of box 17.
inline constexpr int kIngresoDiferidoImputado[] = {1011, 1012, 1184, 1362, 1185, 1369};

// ---------------------------------------------------------------------------------------------
// Box 12: first-category taxable base of the art. 14 A regime.
// Financial result (code 1672): four income lines less fourteen cost and expense lines.
inline constexpr int kRec12ResultadoFinanciero[] = {1657,  1658,  1659,  1660,  -1661, -1662,
                                                    -1140, -1663, -1664, -1665, -1666, -1667,
                                                    -1668, -1141, -1142, -1669, -1670, -1671};
// Additions; code 1150 takes the deferred income imputed in the year before the sum.
inline constexpr int kRec12Agregados[] = {1674, 1144, 1675, 1175, 1676, 1677,
                                          1678, 1150, 1147, 1148, 1149, 1151};
// Deductions (their absolute total is subtracted).
inline constexpr int kRec12Deducciones[] = {1673, 1152, 1176, 1159, 1679, 1680, 1681, 1682,
                                            1683, 1684, 1685, 1686, 1183, 1687, 1688, 1689};
// From X (1728) to the taxable income Y (1690): the saving incentive and the voluntary IDPC base.
inline constexpr int kRec12RebajasBase[] = {1154, 1157};
// What absorbs a loss of Y before it becomes the tax loss 1143: dividends received and their increment.
inline constexpr int kRec12AbsorbenPerdida[] = {1155, 1156};
inline constexpr int kRec12IngresoDiferido = 1150;
// 1675 adds back the financial depreciation of the year, 1663, which the financial result deducted: the
// recalculation takes it from 1663 as the forms show it (a transfer's own 1675 gives way to it, as it
// did whenever the form was used).
inline constexpr int kRec12DepreciacionAgregada = 1675;
inline constexpr int kRec12DepreciacionFinancieraFormulario = 1663;
// Rule: the tax loss 1143 is |min(0, Y + 1155 + 1156)|, the loss as a positive amount in the store,
// on the form, in the print and in the upload file, as box 17's 1450 is. Box 14 takes its absolute
// value, so a return stored before with the loss negative reads the same until its next pass.
inline constexpr int kRec12PerdidaTributaria = 1143;

// ---------------------------------------------------------------------------------------------
// Box 14: CPT of the art. 14 A regime. Lines copied from box 12 first, then one column.
inline constexpr Copia kRec14Copias[] = {
    {1694, Ajuste::Positivo, 1690, 0}, {1695, Ajuste::Absoluto, 1143, 0}, {1696, Ajuste::Igual, 1689, 0},
    {1181, Ajuste::Igual, 1155, 0},    {1700, Ajuste::Igual, 1150, 0},    {1701, Ajuste::Igual, 1154, 0},
    {1702, Ajuste::Igual, 1157, 0},
};
inline constexpr int kRec14Cpt[] = {1145,  1177,  893,   1694,  1696,  1178,  1180,  1186,
                                    1701,  1702,  1189,  -1146, -894,  -1695, -1179, -1181,
                                    -1182, -1697, -1187, -1700, -1188, -1190};
inline constexpr ColumnaSaldo kRecuadro14[] = {{kRec14Cpt, 645, 646}};
// Rule: the recalculation stores the copy 1696 (the form shows it when its own box is left) and never
// stores the typed lines 1177 and 1697, which the form stores from its boxes.
inline constexpr int kRec14CopiaSoloRecalculo = 1696;
inline constexpr int kRec14LineasSoloFormulario[] = {1177, 1697};

// ---------------------------------------------------------------------------------------------
// Box 13: RAI of the art. 14 A regime. Copies from box 14, the subtotal, then the RAI.
inline constexpr Copia kRec13Copias[] = {
    {1698, Ajuste::Igual, 645, 0},
    {1717, Ajuste::Igual, 646, 0},
    {1699, Ajuste::Igual, 1182, 0},
};
inline constexpr int kRec13Subtotal[] = {1698, -1717, 1692, 1699};
inline constexpr int kRec13Rai[] = {1718, -1693, -844, -982, -1198};
inline constexpr ColumnaSaldo kRecuadro13[] = {{kRec13Subtotal, 1718, 0}, {kRec13Rai, 1199, 0}};

// ---------------------------------------------------------------------------------------------
// Box 15: RRE and STUT registers of the art. 14 A regime.
inline constexpr Copia kRec15Copias[] = {
    {1261, Ajuste::Igual, 1201, 0},
    {1205, Ajuste::Igual, 1199, 0},
};
inline constexpr int kRec15Col1[] = {1200, -1201, 1202, -1203, -1204, 1205, 1206, -1207, -1208, -1209};
inline constexpr int kRec15Col2[] = {1211, 1212, -1213, -1214, 1215, 1216, -1217, -1218, -1219};
inline constexpr int kRec15Col3[] = {1221, -1222, 1224, -1225, -1226, 1227, 1228, -1229, -1230, -1231};
// Code 1223 is a line of the fourth column, not of the third.
inline constexpr int kRec15Col4[] = {1730, 1223, 1733, -1735, -1737, 1739, 1741, -1743, -1745, -1747};
inline constexpr int kRec15Col5[] = {1731, -1732, 1734, -1736, -1738, 1740, 1742, -1744, -1746, -1748};
inline constexpr int kRec15Col6[] = {1234, -1235, 1236, -1237, -1238, 1239, 1240, -1241, -1242, -1243};
inline constexpr int kRec15Col7[] = {1246, -1247, 1248, -1249, -1250, 1251, 1252, -1253, -1254, -1255};
inline constexpr int kRec15Col8[] = {1260, -1261, 1262, -1263, -1264, 1265, -1266, -1267, -1268};
inline constexpr ColumnaSaldo kRecuadro15[] = {
    {kRec15Col1, 1210, 0},    {kRec15Col2, 1220, 0},    {kRec15Col3, 1232, 1233}, {kRec15Col4, 1749, 0},
    {kRec15Col5, 1750, 1751}, {kRec15Col6, 1244, 1245}, {kRec15Col7, 1256, 1257}, {kRec15Col8, 1269, 0},
};

// ---------------------------------------------------------------------------------------------
// Box 16: SAC register of the art. 14 A regime. The balance codes do not follow the column order.
inline constexpr int kRec16Col1[] = {1270, -1821, 1271, -1272, 1273, 1274, -1275, -1276, -1277};
inline constexpr int kRec16Col2[] = {1279, -1822, 1280, -1281, 1282, 1283, -1284, -1285, -1286};
inline constexpr int kRec16Col3[] = {1288, -1289, 1290, -1291, 1292, 1293, 1294, -1295, -1296, -1297, -1298};
inline constexpr int kRec16Col4[] = {1301, -1302, 1303, -1304, 1305, 1306, 1307, -1308, -1309, -1310, -1311};
inline constexpr int kRec16Col5[] = {1313, 1314, -1315, 1316, 1317, 1318, -1319, -1320, -1321, -1322};
inline constexpr int kRec16Col6[] = {1324, -1325, 1326, -1327, 1328, 1329, -1330, -1331, -1332, -1333};
inline constexpr int kRec16Col7[] = {1335, -1336, 1337, -1338, 1339, 1340, -1341, -1342, -1343, -1344};
inline constexpr int kRec16Col8[] = {1346, 1347, -1348, 1349, 1350, -1351, -1352, -1353, -1354};
inline constexpr ColumnaSaldo kRecuadro16[] = {
    {kRec16Col1, 1278, 1723}, {kRec16Col2, 1287, 1724}, {kRec16Col3, 1312, 1299}, {kRec16Col4, 1300, 1373},
    {kRec16Col5, 1323, 0},    {kRec16Col6, 1334, 0},    {kRec16Col7, 1345, 0},    {kRec16Col8, 1355, 0},
};

// ---------------------------------------------------------------------------------------------
// Box 8: donations and credits against the IDPC (both regimes). The sixteen credits in their order of
// imputation: the detail keys of group 8 (the year's amount, the used part, the previous year's
// remainder of credits 11 to 16) and the F22 code that shows the used part.
struct CreditoIDPC {
    int n;
    const char16_t* generado;
    const char16_t* utilizado;
    const char16_t* remanente;  // nullptr: credits 1 to 10 carry no remainder
    int codigo;
};
inline constexpr CreditoIDPC kCreditosIDPC[] = {
    {1, u"CIDPCCredGen1", u"CIDPCCredUtl1", nullptr, 898},
    {2, u"CIDPCCredGen2", u"CIDPCCredUtl2", nullptr, 373},
    {3, u"CIDPCCredGen3", u"CIDPCCredUtl3", nullptr, 382},
    {4, u"CIDPCCredGen4", u"CIDPCCredUtl4", nullptr, 761},
    {5, u"CIDPCCredGen5", u"CIDPCCredUtl5", nullptr, 773},
    {6, u"CIDPCCredGen6", u"CIDPCCredUtl6", nullptr, 365},
    {7, u"CIDPCCredGen7", u"CIDPCCredUtl7", nullptr, 366},
    {8, u"CIDPCCredGen8", u"CIDPCCredUtl8", nullptr, 392},
    {9, u"CIDPCCredGen9", u"CIDPCCredUtl9", nullptr, 1153},
    {10, u"CIDPCCredGen10", u"CIDPCCredUtl10", nullptr, 984},
    {11, u"CIDPCCredGen11", u"CIDPCCredUtl11", u"RemAnoAnt11", 839},
    {12, u"CIDPCCredGen12", u"CIDPCCredUtl12", u"RemAnoAnt12", 384},
    {13, u"CIDPCCredGen13", u"CIDPCCredUtl13", u"RemAnoAnt13", 390},
    {14, u"CIDPCCredGen14", u"CIDPCCredUtl14", u"RemAnoAnt14", 742},
    {15, u"CIDPCCredGen15", u"CIDPCCredUtl15", u"RemAnoAnt15", 841},
    {16, u"CIDPCCredGen16", u"CIDPCCredUtl16", u"RemAnoAnt16", 855},
};
// Credit n is kCreditosIDPC[n - 1].
inline constexpr const CreditoIDPC& creditoIDPC(int n) { return kCreditosIDPC[n - 1]; }
inline constexpr int kCreditoIngresoDiferido = 9;       // formed from box 7's credit codes
inline constexpr int kCreditoImpuestosExtranjero = 15;  // capped by the whole IDPC, not the Chilean part
// The credit codes of box 7 that form credit 9: [1013] + [1363] + [1370] + rnd([1357] + f x [1364]).
inline constexpr int kCredito9Directos[] = {1013, 1363, 1370};
inline constexpr int kCredito9ConRestitucion = 1357;
inline constexpr int kCredito9ConRestitucionFactor = 1364;
// The factor of code 1364 in credit 9: 1, and 0.65 for an art. 14 G taxpayer (regime 7).
inline constexpr double kFactorCredito9 = 1;
inline constexpr double kFactorCredito9_14G = 0.65;
// Remainders of box 8 computed beside the credits: IEAM credit to refund and cultural donations for the
// next year.
inline constexpr int kRec8Ieam[] = {828, -830};
inline constexpr int kRec8DonacionesCulturales[] = {999, -998};
inline constexpr ColumnaSaldo kRecuadro8Remanentes[] = {{kRec8Ieam, 829, 0},
                                                        {kRec8DonacionesCulturales, 953, 0}};

// ---------------------------------------------------------------------------------------------
// Box 17: taxable base of the Pro Pyme regime.
inline constexpr int kRec17IngresoDiferido = 1404;  // = the deferred income imputed in the year
// Code 1431 adds back the art. 21 items that are no deductible expense: line 54 (1423), the items of
// paragraph 1 that escape the 40 % sole tax and those of paragraph 2. The items of line 53 (1422) pay the
// 40 % sole tax themselves and stay out of the first-category base, as box 12 deducts 1682 and 1683 and
// adds back only 1144; adding them back would tax them twice.
inline constexpr int kRec17PartidasArt21 = 1431;  // = [1423], added back
inline constexpr int kRec17PartidasArt21Origen = 1423;
inline constexpr int kRec17Ingresos[] = {1400, 1401, 1402, 1403, 1587, 1588, 1404, 1405, 1817};
inline constexpr int kRec17Egresos[] = {1406, 1407, 1408, 1409, 1429, 1411, 1412, 1413,
                                        1414, 1415, 1416, 1417, 1418, 1419, 1420, 1421,
                                        1422, 1423, 1424, 1425, 1426, 1427, 1428, 1818};
inline constexpr int kRec17RebajasBase[] = {1432, 1433};
inline constexpr int kRec17AbsorbenPerdida[] = {1434, 1435};
// Rule: the recalculation's expense total adds code 1414, for which the form has no box.
inline constexpr int kRec17EgresoSinCasilla = 1414;

// ---------------------------------------------------------------------------------------------
// Box 19: CPTS of the Pro Pyme regime. 1708 deducts the art. 21 items that box 17 added back (1423).
inline constexpr Copia kRec19Copias[] = {
    {1705, Ajuste::Positivo, 1440, 0}, {1706, Ajuste::Positivo, 1450, 0}, {1707, Ajuste::Igual, 1426, 1408},
    {1591, Ajuste::Igual, 1434, 0},    {1708, Ajuste::Igual, 1423, 0},    {1709, Ajuste::Igual, 1404, 0},
    {1710, Ajuste::Igual, 1432, 0},    {1711, Ajuste::Igual, 1433, 0},
};
inline constexpr int kRec19Cpts[] = {1374,  1445,  1375,  1705,  1707,  1377,  1726,  1710,  1711,  1380,
                                     -1376, -1446, -1706, -1378, -1591, -1479, -1708, -1709, -1379, -1381};
inline constexpr ColumnaSaldo kRecuadro19[] = {{kRec19Cpts, 1545, 1546}};

// ---------------------------------------------------------------------------------------------
// Box 18: RAI of the Pro Pyme regime.
inline constexpr Copia kRec18Copias[] = {
    {1703, Ajuste::Igual, 1545, 0},
    {1719, Ajuste::Igual, 1546, 0},
    {1704, Ajuste::Igual, 1479, 0},
};
inline constexpr int kRec18Subtotal[] = {1703, -1719, 1492, 1704};
inline constexpr int kRec18Rai[] = {1720, -1493, -1494, -1725, -1727};
inline constexpr ColumnaSaldo kRecuadro18[] = {{kRec18Subtotal, 1720, 0}, {kRec18Rai, 1500, 0}};

// ---------------------------------------------------------------------------------------------
// Box 20: RRE register and STUT movement of the Pro Pyme regime.
inline constexpr Copia kRec20Copias[] = {
    {1383, Ajuste::Igual, 1457, 0},
    {1463, Ajuste::Igual, 1500, 0},
};
inline constexpr int kRec20Rai[] = {1451, -1457, 1392, -1396, -1459, 1463, 1467, -1471, -1475, -1480};
inline constexpr int kRec20Rap[] = {1452, -1589, 1393, -1397, -1460, 1464, 1468, -1472, -1476, -1481};
inline constexpr int kRec20Isfut[] = {1752, 1458, 1755, -1757, -1759, 1761, 1763, -1765, -1767, -1769};
inline constexpr int kRec20Otras[] = {1753, -1754, 1756, -1758, -1760, 1762, 1764, -1766, -1768, -1770};
inline constexpr int kRec20Exentas[] = {1453, -1455, 1394, -1398, -1461, 1465, 1469, -1473, -1477, -1482};
inline constexpr int kRec20Inr[] = {1454, -1456, 1395, -1399, -1462, 1466, 1470, -1474, -1478, -1483};
inline constexpr int kRec20Stut[] = {1382, -1383, 1384, -1385, -1386, 1387, -1388, -1389, -1390};
inline constexpr ColumnaSaldo kRecuadro20[] = {
    {kRec20Rai, 1484, 0},        {kRec20Rap, 1485, 1489}, {kRec20Isfut, 1771, 0}, {kRec20Otras, 1772, 1773},
    {kRec20Exentas, 1486, 1490}, {kRec20Inr, 1487, 1491}, {kRec20Stut, 1391, 0},
};

// ---------------------------------------------------------------------------------------------
// Box 21: SAC register of the Pro Pyme regime. Stored with the second column first.
inline constexpr int kRec21C1[] = {1495, -1655, 1590, -1444, 1512, 1515, 1523, -1531, -1539, -1549, -1557};
inline constexpr int kRec21C2[] = {1496, -1656, 1436, -1447, 1513, 1516, 1524, -1532, -1540, -1550, -1558};
inline constexpr int kRec21C3[] = {1497, -1504, 1437, -1448, 1517, 1525, -1533, -1541, -1551};
inline constexpr int kRec21C4[] = {1498, -1505, 1438, -1449, 1518, 1526, -1534, -1542, -1552};
inline constexpr int kRec21C5[] = {1499, 1439, -1508, 1514, 1519, 1527, -1535, -1543, -1553, -1559};
inline constexpr int kRec21C6[] = {1501, -1506, 1441, -1509, 1520, 1528, -1536, -1544, -1554, -1560};
inline constexpr int kRec21C7[] = {1502, -1507, 1442, -1510, 1521, 1529, -1537, -1547, -1555, -1561};
inline constexpr int kRec21C8[] = {1503, 1443, -1511, 1522, 1530, -1538, -1548, -1556, -1562};
inline constexpr ColumnaSaldo kRecuadro21[] = {
    {kRec21C2, 1564, 1371}, {kRec21C1, 1563, 1368}, {kRec21C3, 1565, 1571}, {kRec21C4, 1566, 1572},
    {kRec21C5, 1567, 0},    {kRec21C6, 1568, 0},    {kRec21C7, 1569, 0},    {kRec21C8, 1570, 0},
};

// ---------------------------------------------------------------------------------------------
// The IDPC lines of the page of taxes by regime: base, credits used and tax, with the regime's rate,
// and the line of the return each is.
struct LineasIDPC {
    int regimen;
    int base;
    int creditos;
    int impuesto;
    double tasa;
    int linea;
};
inline constexpr LineasIDPC kLineasIDPC[] = {
    {2, 18, 19, 20, 0.10, 51},
    {1, 1109, 1111, 1113, 0.27, 52},
    {7, 1640, 1641, 1642, 0.25, 53},
};
// Rates of the box computations: art. 14 A at 27 %, Pro Pyme at 10 %, art. 14 G at line 53's 25 %.
inline constexpr double kTasaIDPC14A = 0.27;
inline constexpr double kTasaIDPCProPyme = 0.10;
inline constexpr double kTasaIDPC14G = kLineasIDPC[2].tasa;
static_assert(kLineasIDPC[2].regimen == 7);
// The first-category base each box computation taxes: 1690 (box 12) or 1440 (box 17).
inline constexpr int kBaseIDPC14A = 1690;
inline constexpr int kBaseIDPCProPyme = 1440;

}  // namespace boxes
