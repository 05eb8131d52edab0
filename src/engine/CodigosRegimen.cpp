#include "engine/CodigosRegimen.h"

#include <QString>
#include <algorithm>

#include "store/Global.h"
#include "store/GlobalF22.h"

namespace codigos_regimen_detail {

// Written out from the box forms' rows and the register tables (a test holds them together); sorted.
inline constexpr int kCodigosRecuadro12[] = {1140, 1141, 1142, 1143, 1144, 1147, 1148, 1149, 1150, 1151, 1152,
                                             1154, 1155, 1156, 1157, 1159, 1175, 1176, 1183, 1657, 1658, 1659,
                                             1660, 1661, 1662, 1663, 1664, 1665, 1666, 1667, 1668, 1669, 1670,
                                             1671, 1672, 1673, 1674, 1675, 1676, 1677, 1678, 1679, 1680, 1681,
                                             1682, 1683, 1684, 1685, 1686, 1687, 1688, 1689, 1690, 1728};
inline constexpr int kCodigosRecuadro13[] = {1198, 1199, 1692, 1693, 1698, 1699, 1717, 1718};
inline constexpr int kCodigosRecuadro14[] = {1145, 1146, 1177, 1178, 1179, 1180, 1181, 1182, 1186, 1187,
                                             1188, 1189, 1190, 1694, 1695, 1696, 1697, 1700, 1701, 1702};
inline constexpr int kCodigosRecuadro15[] = {
    1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214,
    1215, 1216, 1217, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1229, 1230,
    1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241, 1242, 1243, 1244, 1245, 1246,
    1247, 1248, 1249, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1260, 1261, 1262, 1263, 1264,
    1265, 1266, 1267, 1268, 1269, 1730, 1731, 1732, 1733, 1734, 1735, 1736, 1737, 1738, 1739, 1740,
    1741, 1742, 1743, 1744, 1745, 1746, 1747, 1748, 1749, 1750, 1751};
inline constexpr int kCodigosRecuadro16[] = {
    1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285,
    1286, 1287, 1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1299, 1300, 1301,
    1302, 1303, 1304, 1305, 1306, 1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1316, 1317,
    1318, 1319, 1320, 1321, 1322, 1323, 1324, 1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333,
    1334, 1335, 1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348, 1349,
    1350, 1351, 1352, 1353, 1354, 1355, 1373, 1723, 1724, 1821, 1822};
inline constexpr int kCodigosRecuadro17[] = {1400, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1408, 1409, 1410,
                                             1411, 1412, 1413, 1414, 1415, 1416, 1417, 1418, 1419, 1420, 1421,
                                             1422, 1423, 1424, 1425, 1426, 1427, 1428, 1429, 1430, 1431, 1432,
                                             1433, 1434, 1435, 1440, 1450, 1587, 1588, 1729, 1817, 1818};
inline constexpr int kCodigosRecuadro18[] = {1492, 1493, 1494, 1500, 1703, 1704, 1719, 1720, 1725, 1727};
inline constexpr int kCodigosRecuadro19[] = {1374, 1375, 1376, 1377, 1378, 1379, 1380, 1381,
                                             1445, 1446, 1479, 1545, 1546, 1591, 1705, 1706,
                                             1707, 1708, 1709, 1710, 1711, 1726};
inline constexpr int kCodigosRecuadro20[] = {
    1382, 1383, 1384, 1385, 1386, 1387, 1388, 1389, 1390, 1391, 1392, 1393, 1394, 1395, 1396, 1397, 1398,
    1399, 1451, 1452, 1453, 1454, 1455, 1456, 1457, 1458, 1459, 1460, 1461, 1462, 1463, 1464, 1465, 1466,
    1467, 1468, 1469, 1470, 1471, 1472, 1473, 1474, 1475, 1476, 1477, 1478, 1480, 1481, 1482, 1483, 1484,
    1485, 1486, 1487, 1489, 1490, 1491, 1500, 1589, 1752, 1753, 1754, 1755, 1756, 1757, 1758, 1759, 1760,
    1761, 1762, 1763, 1764, 1765, 1766, 1767, 1768, 1769, 1770, 1771, 1772, 1773};
inline constexpr int kCodigosRecuadro21[] = {
    1368, 1371, 1436, 1437, 1438, 1439, 1441, 1442, 1443, 1444, 1447, 1448, 1449, 1495, 1496, 1497,
    1498, 1499, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 1512, 1513, 1514,
    1515, 1516, 1517, 1518, 1519, 1520, 1521, 1522, 1523, 1524, 1525, 1526, 1527, 1528, 1529, 1530,
    1531, 1532, 1533, 1534, 1535, 1536, 1537, 1538, 1539, 1540, 1541, 1542, 1543, 1544, 1547, 1548,
    1549, 1550, 1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558, 1559, 1560, 1561, 1562, 1563, 1564,
    1565, 1566, 1567, 1568, 1569, 1570, 1571, 1572, 1590, 1655, 1656};
inline constexpr int kCodigosRecuadro22[] = {1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609, 1610,
                                             1611, 1612, 1613, 1614, 1615, 1616, 1617, 1618, 1620, 1621, 1622,
                                             1623, 1624, 1625, 1626, 1627, 1628, 1629, 1630, 1819, 1820};
inline constexpr int kCodigosRecuadro23[] = {1573, 1574, 1575, 1576, 1577, 1578, 1579, 1580, 1581,
                                             1582, 1583, 1584, 1585, 1712, 1713, 1714, 1715, 1716};
inline constexpr int kCodigosLinea51[] = {18, 19, 20};
inline constexpr int kCodigosLinea52[] = {1109, 1111, 1113};
inline constexpr int kCodigosLinea53[] = {1640, 1641, 1642};

// Art. 14 G (regime 7) files boxes 12 and 14 from its own dialog and is computed with the Pro Pyme
// boxes; its IDPC is line 53.
inline constexpr int k14A[] = {1};
inline constexpr int k14AY14G[] = {1, 7};
inline constexpr int kProPymeY14G[] = {2, 7};
inline constexpr int kProPyme[] = {2};
inline constexpr int kTransparente[] = {3};
inline constexpr int k14G[] = {7};

const boxes::PiezaRegimen kPiezas[] = {
    {"línea 51", kProPyme, kCodigosLinea51},
    {"línea 52", k14A, kCodigosLinea52},
    {"línea 53", k14G, kCodigosLinea53},
    {"recuadro N° 12", k14AY14G, kCodigosRecuadro12},
    {"recuadro N° 13", k14A, kCodigosRecuadro13},
    {"recuadro N° 14", k14AY14G, kCodigosRecuadro14},
    {"recuadro N° 15", k14A, kCodigosRecuadro15},
    {"recuadro N° 16", k14A, kCodigosRecuadro16},
    {"recuadro N° 17", kProPymeY14G, kCodigosRecuadro17},
    {"recuadro N° 18", kProPymeY14G, kCodigosRecuadro18},
    {"recuadro N° 19", kProPymeY14G, kCodigosRecuadro19},
    {"recuadro N° 20", kProPymeY14G, kCodigosRecuadro20},
    {"recuadro N° 21", kProPymeY14G, kCodigosRecuadro21},
    {"recuadro N° 22", kTransparente, kCodigosRecuadro22},
    {"recuadro N° 23", kTransparente, kCodigosRecuadro23},
};

bool contiene(std::span<const int> lista, int valor) {
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}
// The code lists are sorted.
bool tieneCodigo(std::span<const int> codigos, int codigo) {
    return std::binary_search(codigos.begin(), codigos.end(), codigo);
}

}  // namespace codigos_regimen_detail

namespace boxes {

std::span<const PiezaRegimen> piezasRegimen() { return codigos_regimen_detail::kPiezas; }

bool codigoDeOtroRegimen(int codigo, int regimen) {
    using codigos_regimen_detail::contiene;
    using codigos_regimen_detail::tieneCodigo;
    // A code of two pieces (box 13's RAI is box 15's first balance) is another regime's only when
    // neither piece is the taxpayer's.
    bool dePieza = false;
    for (const PiezaRegimen& p : piezasRegimen()) {
        if (!tieneCodigo(p.codigos, codigo)) continue;
        if (contiene(p.regimenes, regimen)) return false;
        dePieza = true;
    }
    return dePieza;
}

}  // namespace boxes

bool CodigoDeOtroRegimen(int codigo) { return boxes::codigoDeOtroRegimen(codigo, gTipoRegimen); }

QStringList PiezasOtroRegimenConMontos() {
    using codigos_regimen_detail::contiene;
    QStringList piezas;
    for (const boxes::PiezaRegimen& p : boxes::piezasRegimen()) {
        if (contiene(p.regimenes, gTipoRegimen)) continue;
        const bool conMonto = std::any_of(p.codigos.begin(), p.codigos.end(), [](int c) {
            if (!CodigoDeOtroRegimen(c)) return false;
            bool ok = true;
            return store::montoMostradoCodigo(c, &ok) != 0;
        });
        if (!conMonto) continue;
        QString nombre = QString::fromUtf8(p.nombre);
        if (nombre.startsWith(QStringLiteral("línea")))
            nombre += QStringLiteral(" (códigos %1, %2 y %3)")
                          .arg(p.codigos[0])
                          .arg(p.codigos[1])
                          .arg(p.codigos[2]);
        piezas << nombre;
    }
    return piezas;
}
