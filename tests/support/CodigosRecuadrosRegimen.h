#pragma once
// The box-to-code bindings of the regime box forms, written out from the forms' box listings rather
// than from the forms' own tables: for each box, its index in `linea`, its code (0: none) and whether
// the user types it. The exceptions are the tests' own rows: on both forms the box of code 841 shows the
// used part of credit 15; on the art. 14 A form box 163 shows 1672 and stores nothing; on the Pro Pyme
// form box 183 shows 1500 and stores 1463, and boxes 156 and 225 are hidden.
#include "support/CodigosRecuadros.h"

namespace testsupport {

// Art. 14 A form: boxes 7, 12, 8, 14 and 13 (164 boxes).
inline constexpr CajaCodigo kCodigosRec14A[] = {
    {0, 1008, true},    {1, 1009, true},    {2, 1010, true},    {3, 1356, true},    {4, 1011, true},
    {5, 1012, true},    {6, 1013, true},    {7, 1357, true},    {8, 1358, false},   {9, 1359, false},
    {10, 1360, false},  {11, 1361, false},  {12, 1184, false},  {13, 1362, false},  {14, 1363, false},
    {15, 1364, false},  {16, 1365, true},   {17, 1366, true},   {18, 1367, true},   {19, 0, false},
    {20, 1185, true},   {21, 1369, true},   {22, 1370, true},   {23, 0, false},     {24, 1096, false},
    {25, 1097, false},  {26, 1106, false},  {27, 1372, false},  {28, 1657, true},   {29, 1658, true},
    {30, 1659, true},   {31, 1660, true},   {32, 1661, true},   {33, 1662, true},   {34, 1140, true},
    {35, 1663, true},   {36, 1664, true},   {37, 1665, true},   {38, 1666, true},   {39, 1667, true},
    {40, 1668, true},   {41, 1141, true},   {42, 1142, true},   {43, 1669, true},   {44, 1670, true},
    {45, 1671, true},   {46, 1672, false},  {47, 1673, true},   {48, 1674, true},   {49, 1144, true},
    {50, 1675, false},  {51, 1175, true},   {52, 1676, true},   {53, 1677, true},   {54, 1678, true},
    {55, 1150, false},  {56, 1147, true},   {57, 1148, true},   {58, 1149, true},   {59, 1151, true},
    {60, 1152, true},   {61, 1176, true},   {62, 1159, true},   {63, 1679, true},   {64, 1680, true},
    {65, 1681, true},   {66, 1682, true},   {67, 1683, true},   {68, 1684, true},   {69, 1685, true},
    {70, 1686, true},   {71, 1183, true},   {72, 1687, true},   {73, 1688, true},   {74, 1689, true},
    {75, 1728, false},  {76, 1154, true},   {77, 1157, true},   {78, 1690, false},  {79, 1155, true},
    {80, 1156, true},   {81, 1143, false},  {82, 830, true},    {83, 829, false},   {84, 772, true},
    {85, 811, true},    {86, 873, true},    {87, 1002, true},   {88, 1120, true},   {89, 1121, true},
    {90, 1122, true},   {91, 1124, true},   {92, 1258, true},   {93, 1259, true},   {94, 1775, true},
    {95, 999, true},    {96, 828, true},    {97, 855, false},   {98, 841, false},   {99, 742, false},
    {100, 741, true},   {101, 390, false},  {102, 815, true},   {103, 384, false},  {104, 993, true},
    {105, 989, true},   {106, 839, false},  {107, 984, false},  {108, 1153, false}, {109, 994, true},
    {110, 876, true},   {111, 898, false},  {112, 986, true},   {113, 990, true},   {114, 998, true},
    {115, 953, false},  {116, 373, false},  {117, 987, true},   {118, 991, true},   {119, 382, false},
    {120, 988, true},   {121, 1001, true},  {122, 761, false},  {123, 792, true},   {124, 794, true},
    {125, 773, false},  {126, 365, false},  {127, 366, false},  {128, 392, false},  {129, 1145, true},
    {130, 1146, true},  {131, 1177, true},  {132, 893, true},   {133, 894, true},   {134, 1694, false},
    {135, 1695, false}, {136, 1696, false}, {137, 1178, true},  {138, 1179, true},  {139, 1180, true},
    {140, 1181, false}, {141, 1182, true},  {142, 1697, true},  {143, 1186, true},  {144, 1187, true},
    {145, 1700, false}, {146, 1188, true},  {147, 1701, false}, {148, 1702, false}, {149, 1189, true},
    {150, 1190, true},  {151, 645, false},  {152, 646, false},  {153, 1698, false}, {154, 1717, false},
    {155, 1692, true},  {156, 1699, false}, {157, 1718, false}, {158, 1693, true},  {159, 844, true},
    {160, 982, true},   {161, 1198, true},  {162, 1199, false}, {163, 0, false},
};

// Pro Pyme form: boxes 7, 17, 8, 19, 18 and 20 (229 boxes, no index 45).
inline constexpr CajaCodigo kCodigosRec14D3[] = {
    {0, 1008, true},    {1, 1009, true},    {2, 1010, true},    {3, 1356, true},    {4, 1011, true},
    {5, 1012, true},    {6, 1013, true},    {7, 1357, true},    {8, 1358, false},   {9, 1359, false},
    {10, 1360, false},  {11, 1361, false},  {12, 1184, false},  {13, 1362, false},  {14, 1363, false},
    {15, 1364, false},  {16, 1365, true},   {17, 1366, true},   {18, 1367, true},   {19, 0, false},
    {20, 1185, true},   {21, 1369, true},   {22, 1370, true},   {23, 0, false},     {24, 1096, false},
    {25, 1097, false},  {26, 1106, false},  {27, 1372, false},  {28, 1400, true},   {29, 1401, true},
    {30, 1402, true},   {31, 1403, true},   {32, 1587, true},   {33, 1588, true},   {34, 1404, false},
    {35, 1405, true},   {36, 1410, false},  {37, 1406, true},   {38, 1407, true},   {39, 1408, true},
    {40, 1409, true},   {41, 1429, true},   {42, 1411, true},   {43, 1412, true},   {44, 1413, true},
    {46, 1415, true},   {47, 1416, true},   {48, 1417, true},   {49, 1418, true},   {50, 1419, true},
    {51, 1420, true},   {52, 1421, true},   {53, 1422, true},   {54, 1423, true},   {55, 1424, true},
    {56, 1425, true},   {57, 1426, true},   {58, 1427, true},   {59, 1428, true},   {60, 1430, false},
    {61, 1431, false},  {62, 1729, false},  {63, 1432, true},   {64, 1433, true},   {65, 1440, false},
    {66, 1434, true},   {67, 1435, true},   {68, 1450, false},  {69, 1153, false},  {70, 984, false},
    {71, 839, false},   {72, 989, true},    {73, 993, true},    {74, 384, false},   {75, 815, true},
    {76, 390, false},   {77, 741, true},    {78, 742, false},   {79, 841, false},   {80, 855, false},
    {81, 828, true},    {82, 830, true},    {83, 829, false},   {84, 772, true},    {85, 811, true},
    {86, 873, true},    {87, 1002, true},   {88, 1120, true},   {89, 1121, true},   {90, 1122, true},
    {91, 1124, true},   {92, 1258, true},   {93, 1259, true},   {94, 1775, true},   {95, 999, true},
    {96, 994, true},    {97, 876, true},    {98, 898, false},   {99, 986, true},    {100, 990, true},
    {101, 373, false},  {102, 987, true},   {103, 991, true},   {104, 382, false},  {105, 988, true},
    {106, 1001, true},  {107, 761, false},  {108, 792, true},   {109, 794, true},   {110, 773, false},
    {111, 365, false},  {112, 366, false},  {113, 392, false},  {114, 998, true},   {115, 953, false},
    {116, 1445, true},  {117, 1446, true},  {118, 1374, true},  {119, 1375, true},  {120, 1376, true},
    {121, 1705, false}, {122, 1706, false}, {123, 1707, false}, {124, 1377, true},  {125, 1378, true},
    {126, 1726, true},  {127, 1591, false}, {128, 1479, true},  {129, 1708, false}, {130, 1709, false},
    {131, 1379, true},  {132, 1710, false}, {133, 1711, false}, {134, 1380, true},  {135, 1381, true},
    {136, 1545, false}, {137, 1546, false}, {138, 1703, false}, {139, 1719, false}, {140, 1492, true},
    {141, 1704, false}, {142, 1720, false}, {143, 1493, true},  {144, 1494, true},  {145, 1725, true},
    {146, 1727, true},  {147, 1500, false}, {148, 1451, true},  {149, 1452, true},  {150, 1752, true},
    {151, 1753, true},  {152, 1453, true},  {153, 1454, true},  {154, 1382, true},  {155, 1589, true},
    {156, 1754, true},  {157, 1455, true},  {158, 1456, true},  {159, 1457, true},  {160, 1458, true},
    {161, 1383, false}, {162, 1392, true},  {163, 1393, true},  {164, 1755, true},  {165, 1756, true},
    {166, 1394, true},  {167, 1395, true},  {168, 1384, true},  {169, 1396, true},  {170, 1397, true},
    {171, 1757, true},  {172, 1758, true},  {173, 1398, true},  {174, 1399, true},  {175, 1385, true},
    {176, 1459, true},  {177, 1460, true},  {178, 1759, true},  {179, 1760, true},  {180, 1461, true},
    {181, 1462, true},  {182, 1386, true},  {183, 1463, false}, {184, 1464, true},  {185, 1761, true},
    {186, 1762, true},  {187, 1465, true},  {188, 1466, true},  {189, 1467, true},  {190, 1468, true},
    {191, 1763, true},  {192, 1764, true},  {193, 1469, true},  {194, 1470, true},  {195, 1387, true},
    {196, 1471, true},  {197, 1472, true},  {198, 1765, true},  {199, 1766, true},  {200, 1473, true},
    {201, 1474, true},  {202, 1388, true},  {203, 1475, true},  {204, 1476, true},  {205, 1767, true},
    {206, 1768, true},  {207, 1477, true},  {208, 1478, true},  {209, 1389, true},  {210, 1480, true},
    {211, 1481, true},  {212, 1769, true},  {213, 1770, true},  {214, 1482, true},  {215, 1483, true},
    {216, 1390, true},  {217, 1484, false}, {218, 1485, false}, {219, 1771, false}, {220, 1772, false},
    {221, 1486, false}, {222, 1487, false}, {223, 1391, false}, {224, 1489, false}, {225, 1773, false},
    {226, 1490, false}, {227, 1491, false}, {228, 1817, true},  {229, 1818, true},
};

}  // namespace testsupport
