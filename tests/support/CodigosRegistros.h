/*
 * Gives tests a second statement of which code each dialog cell is bound to, as plain constants
 * with no logic. The rows of each table run in index order from 1 without a gap, so cell k sits at
 * array position k - 1. No code occurs twice, within a table or across the three, so a code leads
 * back to one cell of one dialog. The two constants at the end single out cells of box 15 whose
 * display departs from their row. Copying rows over from the forms' tables would carry a mistake
 * there into the expected values too.
 */
#pragma once
// The cell-to-code bindings of the register dialogs of boxes 15, 16 and 21, written out independently
// of the forms' own tables: for each cell, its index in `linea`, the code it stores and whether the user
// types it. Box 15's cell 40 shows code 1199 and stores 1205; its cells 10 and 88 are hidden.
#include "support/CodigosRecuadros.h"

namespace testsupport {

// Holds 90 rows with the codes 1200 to 1257, 1260 to 1269 and 1730 to 1751, each once. Consecutive
// codes lie several cells apart: 1200, 1201, 1202 and 1203 belong to cells 1, 13, 16 and 24, so a
// code cannot be worked out from its index. The cells not typed are 15, 40 and 79 to 90.
inline constexpr CajaCodigo kCodigosRec15[] = {
    {1, 1200, true},   {2, 1211, true},   {3, 1221, true},   {4, 1730, true},   {5, 1731, true},
    {6, 1234, true},   {7, 1246, true},   {8, 1260, true},   {9, 1222, true},   {10, 1732, true},
    {11, 1235, true},  {12, 1247, true},  {13, 1201, true},  {14, 1223, true},  {15, 1261, false},
    {16, 1202, true},  {17, 1212, true},  {18, 1224, true},  {19, 1733, true},  {20, 1734, true},
    {21, 1236, true},  {22, 1248, true},  {23, 1262, true},  {24, 1203, true},  {25, 1213, true},
    {26, 1225, true},  {27, 1735, true},  {28, 1736, true},  {29, 1237, true},  {30, 1249, true},
    {31, 1263, true},  {32, 1204, true},  {33, 1214, true},  {34, 1226, true},  {35, 1737, true},
    {36, 1738, true},  {37, 1238, true},  {38, 1250, true},  {39, 1264, true},  {40, 1205, false},
    {41, 1215, true},  {42, 1227, true},  {43, 1739, true},  {44, 1740, true},  {45, 1239, true},
    {46, 1251, true},  {47, 1206, true},  {48, 1216, true},  {49, 1228, true},  {50, 1741, true},
    {51, 1742, true},  {52, 1240, true},  {53, 1252, true},  {54, 1265, true},  {55, 1207, true},
    {56, 1217, true},  {57, 1229, true},  {58, 1743, true},  {59, 1744, true},  {60, 1241, true},
    {61, 1253, true},  {62, 1266, true},  {63, 1208, true},  {64, 1218, true},  {65, 1230, true},
    {66, 1745, true},  {67, 1746, true},  {68, 1242, true},  {69, 1254, true},  {70, 1267, true},
    {71, 1209, true},  {72, 1219, true},  {73, 1231, true},  {74, 1747, true},  {75, 1748, true},
    {76, 1243, true},  {77, 1255, true},  {78, 1268, true},  {79, 1210, false}, {80, 1220, false},
    {81, 1232, false}, {82, 1749, false}, {83, 1750, false}, {84, 1244, false}, {85, 1256, false},
    {86, 1269, false}, {87, 1233, false}, {88, 1751, false}, {89, 1245, false}, {90, 1257, false},
};
// Holds 91 rows. Cells 78 to 89 are not typed but 90 and 91 are again, so a loop over the typed
// cells must test each row instead of stopping at the first false. The untyped rows do not ascend
// by code either: cell 80 stores 1312 and cell 81 stores 1300.
inline constexpr CajaCodigo kCodigosRec16[] = {
    {1, 1270, true},   {2, 1279, true},   {3, 1288, true},   {4, 1301, true},   {5, 1313, true},
    {6, 1324, true},   {7, 1335, true},   {8, 1346, true},   {9, 1289, true},   {10, 1302, true},
    {11, 1325, true},  {12, 1336, true},  {13, 1271, true},  {14, 1280, true},  {15, 1290, true},
    {16, 1303, true},  {17, 1314, true},  {18, 1326, true},  {19, 1337, true},  {20, 1347, true},
    {21, 1272, true},  {22, 1281, true},  {23, 1291, true},  {24, 1304, true},  {25, 1315, true},
    {26, 1327, true},  {27, 1338, true},  {28, 1348, true},  {29, 1292, true},  {30, 1305, true},
    {31, 1316, true},  {32, 1273, true},  {33, 1282, true},  {34, 1293, true},  {35, 1306, true},
    {36, 1317, true},  {37, 1328, true},  {38, 1339, true},  {39, 1349, true},  {40, 1274, true},
    {41, 1283, true},  {42, 1294, true},  {43, 1307, true},  {44, 1318, true},  {45, 1329, true},
    {46, 1340, true},  {47, 1350, true},  {48, 1275, true},  {49, 1284, true},  {50, 1295, true},
    {51, 1308, true},  {52, 1319, true},  {53, 1330, true},  {54, 1341, true},  {55, 1351, true},
    {56, 1276, true},  {57, 1285, true},  {58, 1296, true},  {59, 1309, true},  {60, 1320, true},
    {61, 1331, true},  {62, 1342, true},  {63, 1352, true},  {64, 1277, true},  {65, 1286, true},
    {66, 1297, true},  {67, 1310, true},  {68, 1321, true},  {69, 1332, true},  {70, 1343, true},
    {71, 1353, true},  {72, 1298, true},  {73, 1311, true},  {74, 1322, true},  {75, 1333, true},
    {76, 1344, true},  {77, 1354, true},  {78, 1278, false}, {79, 1287, false}, {80, 1312, false},
    {81, 1300, false}, {82, 1323, false}, {83, 1334, false}, {84, 1345, false}, {85, 1355, false},
    {86, 1723, false}, {87, 1724, false}, {88, 1299, false}, {89, 1373, false}, {90, 1821, true},
    {91, 1822, true},
};
// Long stretches follow the index, but with breaks: cells 25 to 61 store index + 1483 (61 gives
// 1544), while cells 62 to 85 store index + 1485 (62 gives 1547), as 1545 and 1546 are not used.
// Elsewhere the sequence jumps, as in cells 6 to 9 with 1503, 1655, 1656 and 1504. Filling in a
// row by counting on from its neighbour can therefore give a wrong code.
inline constexpr CajaCodigo kCodigosRec21[] = {
    {1, 1497, true},   {2, 1498, true},   {3, 1499, true},   {4, 1501, true},   {5, 1502, true},
    {6, 1503, true},   {7, 1655, true},   {8, 1656, true},   {9, 1504, true},   {10, 1505, true},
    {11, 1506, true},  {12, 1507, true},  {13, 1590, true},  {14, 1436, true},  {15, 1437, true},
    {16, 1438, true},  {17, 1439, true},  {18, 1441, true},  {19, 1442, true},  {20, 1443, true},
    {21, 1444, true},  {22, 1447, true},  {23, 1448, true},  {24, 1449, true},  {25, 1508, true},
    {26, 1509, true},  {27, 1510, true},  {28, 1511, true},  {29, 1512, true},  {30, 1513, true},
    {31, 1514, true},  {32, 1515, true},  {33, 1516, true},  {34, 1517, true},  {35, 1518, true},
    {36, 1519, true},  {37, 1520, true},  {38, 1521, true},  {39, 1522, true},  {40, 1523, true},
    {41, 1524, true},  {42, 1525, true},  {43, 1526, true},  {44, 1527, true},  {45, 1528, true},
    {46, 1529, true},  {47, 1530, true},  {48, 1531, true},  {49, 1532, true},  {50, 1533, true},
    {51, 1534, true},  {52, 1535, true},  {53, 1536, true},  {54, 1537, true},  {55, 1538, true},
    {56, 1539, true},  {57, 1540, true},  {58, 1541, true},  {59, 1542, true},  {60, 1543, true},
    {61, 1544, true},  {62, 1547, true},  {63, 1548, true},  {64, 1549, true},  {65, 1550, true},
    {66, 1551, true},  {67, 1552, true},  {68, 1553, true},  {69, 1554, true},  {70, 1555, true},
    {71, 1556, true},  {72, 1557, true},  {73, 1558, true},  {74, 1559, true},  {75, 1560, true},
    {76, 1561, true},  {77, 1562, true},  {78, 1563, false}, {79, 1564, false}, {80, 1565, false},
    {81, 1566, false}, {82, 1567, false}, {83, 1568, false}, {84, 1569, false}, {85, 1570, false},
    {86, 1368, false}, {87, 1371, false}, {88, 1571, false}, {89, 1572, false}, {90, 1495, true},
    {91, 1496, true},
};

// These are cell indices, not array positions: cell 10 is kCodigosRec15[9]. Cell 10 (code 1732) is
// marked as typed although hidden, so the typed flag alone does not tell whether a user can reach
// a cell.
inline constexpr int kOcultasRec15[] = {10, 88};
// The table row for this cell carries the stored code, 1205; 1199 is in none of the tables, so a
// check of the shown code needs this exception.
inline constexpr int kCeldaRaiRec15 = 40;  // shows 1199, stores 1205

}  // namespace testsupport
