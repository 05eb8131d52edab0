/*
 * Defines, as one table, what each ZOR detail (ids 11 to 35) reads from the export's F22 table and
 * how each code is stored. construir builds the rows once, detallesZor keeps them and detalleZor
 * finds a row by its position, so the rows must stay in id order without gaps. A row gives its two
 * queries through consultaPresencia and consultaTraspaso. limpiezaZor derives the targets to reset
 * from the same entries that describe the storing, so a code added to a list is also cleared.
 */
#include "transfer/zor/DetallesZor.h"

#include <initializer_list>
#include <span>

#include "common/Conv32.h"
#include "store/Global.h"

namespace transfer::zor {
namespace {

// The accepted codes of the record-loop details, in test order.
constexpr int kCodigos11[] = {
    1192, 1193, 1691, 1196, 1197, 1586,
};
// Box 7's codes. 1074 is no box-7 code but the accrued figure of box 4 (line 8's sales of shares): taken
// here, the reset before the detail would clear what the sales worksheet stored there.
constexpr int kCodigos12[] = {
    1008, 1009, 1010, 1356, 1011, 1012, 1013, 1357, 1358, 1359, 1360, 1361, 1184,
    1362, 1363, 1364, 1365, 1366, 1367, 1185, 1369, 1370, 1096, 1097, 1106, 1372,
};
// The query of detail 13 selects by ilinea, not by code, so it can return codes outside this list;
// those have no entry. The order here is also the order of the targets in limpiezaZor.
constexpr int kCodigos13[] = {
    994, 876, 986, 990, 987,  991,  988,  1001, 792,  794,  989,  993,  815, 741, 828,
    830, 772, 811, 873, 1002, 1120, 1121, 1122, 1124, 1258, 1259, 1775, 999, 998,
};
// The run from 1160 to 1174 leaves out 1165, which therefore has no entry and is not among the
// targets limpiezaZor gives for detail 14.
constexpr int kCodigos14[] = {
    1160, 1161, 1162, 1163, 1164, 1166, 1167, 1168, 1169, 1170, 1171, 1172, 1173, 1174,
};
constexpr int kCodigos15[] = {
    940, 938, 949, 1158, 950, 1066,
};
constexpr int kCodigos16[] = {
    1657, 1658, 1659, 1660, 1661, 1662, 1140, 1663, 1664, 1665, 1666, 1667, 1668, 1141,
    1142, 1669, 1670, 1671, 1672, 1673, 1674, 1144, 1675, 1175, 1676, 1677, 1678, 1150,
    1147, 1148, 1149, 1151, 1152, 1176, 1159, 1679, 1680, 1681, 1682, 1683, 1684, 1685,
    1686, 1183, 1687, 1688, 1689, 1154, 1157, 1690, 1155, 1156, 1143,
};
constexpr int kCodigos17[] = {
    1692, 1699, 1718, 1693, 844, 982, 1198, 1199,
};
constexpr int kCodigos18[] = {
    1145, 1146, 1177, 893,  894,  1694, 1695, 1696, 1178, 1179, 1180, 1181,
    1182, 1697, 1186, 1187, 1700, 1188, 1701, 1702, 1189, 1190, 645,  646,
};
constexpr int kCodigos19[] = {
    1200, 1211, 1221, 1730, 1731, 1234, 1246, 1260, 1222, 1235, 1247, 1201, 1223, 1204, 1214, 1226,
    1737, 1238, 1250, 1215, 1239, 1251, 1228, 1741, 1742, 1240, 1252, 1265, 1207, 1266, 1208, 1218,
    1230, 1745, 1746, 1242, 1254, 1267, 1209, 1219, 1231, 1747, 1748, 1243, 1255, 1268, 1202, 1212,
    1224, 1733, 1734, 1236, 1248, 1262, 1203, 1213, 1225, 1735, 1736, 1237, 1249, 1263, 1206,
};
constexpr int kCodigos20[] = {
    1270, 1279, 1288, 1301, 1313, 1324, 1335, 1346, 1289, 1302, 1325, 1336, 1292, 1305, 1316,
    1273, 1282, 1293, 1306, 1317, 1328, 1339, 1349, 1276, 1285, 1296, 1309, 1320, 1331, 1342,
    1352, 1277, 1286, 1297, 1310, 1321, 1332, 1343, 1353, 1298, 1311, 1322, 1333, 1344, 1354,
    1271, 1280, 1290, 1303, 1314, 1326, 1337, 1347, 1272, 1281, 1291, 1304, 1315, 1327, 1338,
    1348, 1821, 1822, 1274, 1283, 1294, 1307, 1318, 1329, 1340, 1350,
};
// Detail 21 writes its codes out in its transfer query too, so both lists must change together: a
// code added only here would be cleared but never read, and one added only to the query would
// arrive without an entry.
constexpr int kCodigos21[] = {
    1400, 1401, 1402, 1403, 1587, 1588, 1404, 1405, 1410, 1406, 1407, 1408, 1409, 1429,
    1411, 1412, 1413, 1415, 1416, 1417, 1418, 1419, 1420, 1421, 1422, 1423, 1424, 1425,
    1426, 1427, 1428, 1430, 1431, 1729, 1432, 1433, 1440, 1434, 1435, 1450, 1817, 1818,
};
constexpr int kCodigos22[] = {
    1492, 1493, 1494, 1725, 1727,
};
constexpr int kCodigos23[] = {
    1445, 1446, 1374, 1375, 1376, 1377, 1378, 1726, 1479, 1379, 1380, 1381,
};
constexpr int kCodigos24[] = {
    1451, 1452, 1752, 1753, 1453, 1454, 1382, 1589, 1455, 1456, 1457, 1458, 1459, 1460,
    1759, 1461, 1462, 1465, 1466, 1468, 1763, 1764, 1469, 1470, 1387, 1475, 1476, 1767,
    1768, 1477, 1478, 1389, 1480, 1481, 1769, 1770, 1482, 1483, 1390, 1392, 1393, 1755,
    1756, 1394, 1395, 1384, 1396, 1397, 1757, 1758, 1398, 1399, 1385, 1467,
};
constexpr int kCodigos25[] = {
    1495, 1496, 1497, 1498, 1499, 1501, 1502, 1503, 1655, 1656, 1504, 1505, 1506, 1507, 1512, 1513, 1514,
    1515, 1516, 1517, 1518, 1519, 1520, 1521, 1522, 1539, 1540, 1541, 1542, 1543, 1544, 1547, 1548, 1549,
    1550, 1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558, 1590, 1436, 1437, 1438, 1439, 1441, 1442, 1443,
    1444, 1447, 1448, 1449, 1508, 1509, 1510, 1511, 1559, 1523, 1524, 1525, 1526, 1527, 1528, 1529, 1530,
};
// The codes from 1600 to 1630 except 1619, then 1819 and 1820. The transfer query of detail 26
// names the same codes and has to be kept in step with this list.
constexpr int kCodigos26[] = {
    1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609, 1610, 1611, 1612, 1613, 1614, 1615,
    1616, 1617, 1618, 1620, 1621, 1622, 1623, 1624, 1625, 1626, 1627, 1628, 1629, 1630, 1819, 1820,
};
// The codes 1573 to 1585 and 1712 to 1716, eighteen in all. 1578 and 1579 get a different action
// in construir, so they must stay in this list for that exception to take effect.
constexpr int kCodigos27[] = {
    1580, 1582, 1573, 1574, 1575, 1712, 1713, 1714, 1576,
    1715, 1577, 1716, 1578, 1579, 1584, 1585, 1581, 1583,
};

// Bit n stands for regime n and bit 0 is unused, so the masks are 2, 4 and 8. A row for regimes 1
// and 2 holds 2 | 4 = 6.
constexpr unsigned kR1 = 1u << 1, kR2 = 1u << 2, kR3 = 1u << 3;

// The entries of a code list: the usual store for every code, except those given otherwise.
std::vector<EntradaZor> entradas(std::span<const int> codigos, std::initializer_list<EntradaZor> otras = {}) {
    // The result follows the order of the list, one entry per code. A code listed twice would give
    // two entries, and so two clearing targets.
    std::vector<EntradaZor> r;
    r.reserve(codigos.size());
    for (int c : codigos) {
        EntradaZor e{.codigo = c};
        // An exception replaces the whole entry, not just its action. One whose code is not in the
        // list is dropped silently, and of two for the same code the last wins. For detail 11 this
        // gives six entries, of which only 1192 carries Millonesimas.
        for (const EntradaZor& o : otras)
            if (o.codigo == c) e = o;
        r.push_back(e);
    }
    return r;
}

std::vector<DetalleZor> construir() {
    using enum Accion;
    using enum Cuerpo;
    // Each row selects its records in one of two ways: donde, a condition that both queries share,
    // or presencia and traspaso written out in full. Fields a row does not name keep the defaults
    // of DetalleZor. The 25 rows go in by ascending id because detalleZor turns an id straight
    // into a position.
    std::vector<DetalleZor> t;
    t.push_back({.id = 11,
                 .regimenes = kR1 | kR2,
                 .donde = u"ilinea in (6)",
                 .entradas = entradas(kCodigos11, {{.codigo = 1192, .accion = Millonesimas}})});
    // The only detail open to all three regimes.
    t.push_back({.id = 12,
                 .regimenes = kR1 | kR2 | kR3,
                 .donde = u"ilinea in (7)",
                 .entradas = entradas(kCodigos12)});
    t.push_back(
        {.id = 13, .regimenes = kR1 | kR2, .donde = u"ilinea in (8)", .entradas = entradas(kCodigos13)});
    // The only row restricted to companies; esSociedadZor at the end of this file is the test for
    // that condition.
    t.push_back({.id = 14,
                 .regimenes = kR1 | kR2,
                 .donde = u"ilinea in (9)",
                 .entradas = entradas(kCodigos14),
                 .soloSociedad = true});
    t.push_back({.id = 15, .regimenes = kR1, .donde = u"ilinea in (10)", .entradas = entradas(kCodigos15)});
    // From here on the ilinea is the id less 4 (16 reads 12, 27 reads 23), while details 11 to 15
    // use the id less 5, since 11 is skipped. The line cannot be computed from the id by one rule,
    // so each row states its own.
    t.push_back({.id = 16, .regimenes = kR1, .donde = u"ilinea in (12)", .entradas = entradas(kCodigos16)});
    t.push_back({.id = 17, .regimenes = kR1, .donde = u"ilinea in (13)", .entradas = entradas(kCodigos17)});
    t.push_back({.id = 18, .regimenes = kR1, .donde = u"ilinea in (14)", .entradas = entradas(kCodigos18)});
    t.push_back({.id = 19, .regimenes = kR1, .donde = u"ilinea in (15)", .entradas = entradas(kCodigos19)});
    t.push_back({.id = 20, .regimenes = kR1, .donde = u"ilinea in (16)", .entradas = entradas(kCodigos20)});
    // Written out in full because it selects by code, with a list for the presence test and
    // another for the transfer; donde could hold only one condition for both.
    t.push_back(
        {.id = 21,
         .regimenes = kR2,
         .presencia =
             u"select count(*) as contar FROM F22 where iCodigo in (1400,1401,1402,1403,1587,1588,"
             u"1404,1405,1410,1406,1407,1408,1409,1429,1411,1412,1413,1415,1416,1417,1418,1419,1420,"
             u"1421,1422,1423,1424,1425,1426,1427,1428,1430,1431,1729,1432,1433,1440,1434,1435,1450) "
             u"and dblMonto <> 0 ",
         .traspaso =
             u"select iCodigo,dblMonto  FROM F22 where iCodigo in (1400,1401,1402,1403,1587,1588,1404,"
             u"1405,1410,1406,1407,1408,1409,1429,1411,1412,1413,1415,1416,1417,1418,1419,1420,1421,1422,"
             u"1423,1424,1425,1426,1427,1428,1430,1431,1729,1432,1433,1440,1434,1435,1450,1817,1818) and "
             u"dblMonto <> 0 ",
         .entradas = entradas(kCodigos21)});
    t.push_back({.id = 22, .regimenes = kR2, .donde = u"ilinea in (18)", .entradas = entradas(kCodigos22)});
    t.push_back({.id = 23, .regimenes = kR2, .donde = u"ilinea in (19)", .entradas = entradas(kCodigos23)});
    t.push_back({.id = 24, .regimenes = kR2, .donde = u"ilinea in (20)", .entradas = entradas(kCodigos24)});
    t.push_back({.id = 25, .regimenes = kR2, .donde = u"ilinea in (21)", .entradas = entradas(kCodigos25)});
    // The presence test goes by ilinea and the transfer by code, so one shared donde would not do.
    t.push_back(
        {.id = 26,
         .regimenes = kR3,
         .presencia = u"select count(*) as contar FROM F22 where ilinea in (22) and dblMonto <> 0",
         .traspaso =
             u"select iCodigo,dblMonto  FROM F22 where iCodigo in (1600 ,1601 ,1602 ,1603 ,1604, 1605, "
             u"1606, 1607,1608, 1609, 1610, 1611, 1612, 1613,1614, 1615, 1616, 1617, 1618, 1620, 1621,  "
             u"1622, 1623, 1624, 1625, 1626, 1627, 1628, 1629, 1630,1819,1820) and dblMonto <> 0",
         .entradas = entradas(kCodigos26)});
    // MontoAbsoluto changes only how 1578 and 1579 are stored; limpiezaZor clears them like
    // ordinary codes. This is also the only row that sets respondeRec23.
    t.push_back({.id = 27,
                 .regimenes = kR3,
                 .donde = u"ilinea in (23)",
                 .entradas = entradas(kCodigos27, {{.codigo = 1578, .accion = MontoAbsoluto},
                                                   {.codigo = 1579, .accion = MontoAbsoluto}}),
                 .respondeRec23 = true});
    // The entries here lead to named keys of group 8 instead of codes of the return. The key
    // numbers do not follow the export codes (8014 feeds CIDPCCredGen6, 8015 feeds CIDPCCredGen3),
    // so each pair has to be kept as listed. The 21 entries and the 24 keys of limpiezaGrupo8 do
    // not overlap and give 45 targets in limpiezaZor.
    t.push_back(
        {.id = 28,
         .regimenes = kR1 | kR2,
         .presencia =
             u"select count(*)as contar FROM F22 where iCodigo in (8003,8005,8006,8007,8008,8009,8010,"
             u"8011,8012,8013,8014,8015,8016,8017,8018,8019,8020,8021,8022,8023,8024,8025,8026,8027) "
             u"and dblMonto <> 0",
         .traspaso =
             u"select * FROM F22 where iCodigo in (8002,8003,8005,8006,8007,8008,8009,8010,8011,8012,"
             u"8013,8014,8015,8016,8017,8018,8019,8020,8021,8022,8023,8024,8025,8026,8027,8028,8029,8030,"
             u"8031) and dblMonto <> 0",
         .cuerpo = Creditos,
         .entradas = {{8003, BaseExtranjera, u"BaseImpFuenteExtrajera"},
                      {8005, CreditoIdpc, u"RemAnoAnt11"},
                      {8006, CreditoIdpc, u"RemAnoAnt12"},
                      {8007, CreditoIdpc, u"RemAnoAnt13"},
                      {8008, CreditoIdpc, u"RemAnoAnt14"},
                      {8009, CreditoIdpc, u"RemAnoAnt15"},
                      {8011, CreditoIdpc, u"RemAnoAnt16"},
                      {8012, CreditoIdpc, u"CIDPCCredGen1"},
                      {8013, CreditoIdpc, u"CIDPCCredGen2"},
                      {8014, CreditoIdpc, u"CIDPCCredGen6"},
                      {8015, CreditoIdpc, u"CIDPCCredGen3"},
                      {8016, CreditoIdpc, u"CIDPCCredGen4"},
                      {8017, CreditoIdpc, u"CIDPCCredGen5"},
                      {8018, CreditoIdpc, u"CIDPCCredGen7"},
                      {8019, CreditoIdpc, u"CIDPCCredGen8"},
                      {8020, CreditoIdpc, u"CIDPCCredGen10"},
                      {8022, CreditoIdpc, u"CIDPCCredGen12"},
                      {8023, CreditoIdpc, u"CIDPCCredGen13"},
                      {8024, CreditoIdpc, u"CIDPCCredGen14"},
                      {8025, CreditoIdpc, u"CIDPCCredGen15"},
                      {8027, CreditoIdpc, u"CIDPCCredGen16"}},
         // The recalculation's credit keys that no export code feeds are reset all the same.
         .limpiezaGrupo8 = {u"RemAnoAnt10",          u"CIDPCCredGen9",  u"CIDPCCredGen11", u"CIDPCCredUtl1",
                            u"CIDPCCredUtl2",        u"CIDPCCredUtl3",  u"CIDPCCredUtl4",  u"CIDPCCredUtl5",
                            u"CIDPCCredUtl6",        u"CIDPCCredUtl7",  u"CIDPCCredUtl8",  u"CIDPCCredUtl9",
                            u"CIDPCCredUtl10",       u"CIDPCCredUtl11", u"CIDPCCredUtl12", u"CIDPCCredUtl13",
                            u"CIDPCCredUtl14",       u"CIDPCCredUtl15", u"CIDPCCredUtl16", u"BaseImpPos",
                            u"BaseImpFuenteChilena", u"IDPC10Porc",     u"IDPCFChl",       u"IDPCFExt"}});
    // From here to detail 35 each row has one entry and uses PrimerRegistro. This condition asks
    // for the code and the line together, so a record of code 113 on another line is not selected.
    t.push_back({.id = 29,
                 .regimenes = kR1 | kR2,
                 .donde = u"iCodigo = 113 and ilinea = 44",
                 .cuerpo = PrimerRegistro,
                 .entradas = {{113, GastoRechazado}}});
    // One export code with three clearing targets: GastoRechazado, RetiroVoluntario and
    // PpmUtilidades are expanded in limpiezaZor, so a change in what such an action stores needs a
    // matching change there.
    t.push_back({.id = 30,
                 .regimenes = kR1 | kR2,
                 .donde = u"iCodigo = 1040",
                 .cuerpo = PrimerRegistro,
                 .entradas = {{1040, RetiroVoluntario}}});
    t.push_back({.id = 31,
                 .regimenes = kR1 | kR2,
                 .donde = u"iCodigo in (912) and ilinea = 76",
                 .cuerpo = PrimerRegistro,
                 .entradas = {{912, PpmUtilidades}}});
    // With no action given, the entry keeps the default of EntradaZor, as do the entries of
    // details 33 to 35.
    t.push_back({.id = 32,
                 .regimenes = kR1 | kR2,
                 .donde = u"iCodigo in (167) and ilinea = 76",
                 .cuerpo = PrimerRegistro,
                 .entradas = {{167}}});
    t.push_back({.id = 33,
                 .regimenes = kR1 | kR2,
                 .donde = u"iCodigo in (923)",
                 .cuerpo = PrimerRegistro,
                 .entradas = {{923}}});
    t.push_back({.id = 34,
                 .regimenes = kR1 | kR2,
                 .donde = u"iCodigo in (911)",
                 .cuerpo = PrimerRegistro,
                 .entradas = {{911}}});
    // The only one of the single-entry details that belongs to regime 3.
    t.push_back({.id = 35,
                 .regimenes = kR3,
                 .donde = u"iCodigo in (1051)",
                 .cuerpo = PrimerRegistro,
                 .entradas = {{1051}}});
    return t;
}

}  // namespace

// Both queries of a detail that selects its records by one condition; blanks as the product's own
// queries have them.
QString DetalleZor::consultaPresencia() const {
    // Detail 11 gives "select count(*) as contar FROM F22 where ilinea in (6) and dblMonto <> 0".
    // The condition is pasted in front of an "and", so one with an "or" at its top level would
    // need its own parentheses. Without donde the written-out text is used, and such a row must
    // supply both texts.
    return donde ? QStringLiteral("select count(*) as contar FROM F22 where ") + QString::fromUtf16(donde) +
                       QStringLiteral(" and dblMonto <> 0")
                 : QString::fromUtf16(presencia);
}

QString DetalleZor::consultaTraspaso() const {
    // The same condition and the same nonzero test as the presence query, so for a row with donde
    // the count equals the number of records read here.
    return donde ? QStringLiteral("select iCodigo,dblMonto FROM F22 where ") + QString::fromUtf16(donde) +
                       QStringLiteral(" and dblMonto <> 0")
                 : QString::fromUtf16(traspaso);
}

const std::vector<DetalleZor>& detallesZor() {
    // Built on the first call and never changed afterwards, so the pointers detalleZor hands out
    // hold until the program ends.
    static const std::vector<DetalleZor> tabla = construir();
    return tabla;
}

const DetalleZor* detalleZor(int id) {
    const std::vector<DetalleZor>& t = detallesZor();
    // The bounds are the first and last ids of construir: 11 is position 0, 28 is position 17 and
    // 35 is position 24. A new detail at the end needs its row and a higher upper bound here;
    // without the bound it would answer nullptr.
    if (id < 11 || id > 35) return nullptr;
    return &t[size_t(id - 11)];
}

// Lists what has to be reset before a detail is transferred, one or more targets per entry
// according to its action. It reads only the table, not the export, so a code is listed even when
// the export has no amount for it. An unknown id gives an empty list.
std::vector<ObjetivoZor> limpiezaZor(int id) {
    std::vector<ObjetivoZor> r;
    const DetalleZor* d = detalleZor(id);
    if (!d) return r;
    using enum ObjetivoZor::Tipo;
    for (const EntradaZor& e : d->entradas) {
        switch (e.accion) {
            case Accion::Monto:
            case Accion::MontoAbsoluto:
                r.push_back({.tipo = Codigo, .codigo = e.codigo});
                break;
            // Only 1192 of detail 11 has this action; its target is of type Texto instead of
            // Codigo.
            case Accion::Millonesimas:
                r.push_back({.tipo = Texto, .codigo = e.codigo});
                break;
            // The export code plays no part in the target, which is the key alone: 8005 becomes
            // RemAnoAnt11 in group 8.
            case Accion::CreditoIdpc:
            case Accion::BaseExtranjera:
                r.push_back({.tipo = Detalle, .grupo = 8, .nombre = e.nombre});
                break;
            // Both targets are worksheet keys under code 113; code 113 itself is not listed,
            // unlike the codes in the two cases below.
            case Accion::GastoRechazado:
                // "1" is the annual mode of the sole-tax worksheet, the mode the transfer stores.
                r.push_back({.tipo = Detalle, .codigoGrupo = 113, .nombre = u"Valor6", .valor = u"1"});
                r.push_back({.tipo = Detalle, .codigoGrupo = 113, .nombre = u"GARECH45"});
                break;
            // The single record of code 1040 gives three targets: the key MONTORETIRO under that
            // code, then the codes 1040 and 1041. The export query never reads 1041, so this is
            // the only place that ties it to the detail.
            case Accion::RetiroVoluntario:
                r.push_back({.tipo = Detalle, .codigoGrupo = 1040, .nombre = u"MONTORETIRO"});
                r.push_back({.tipo = Codigo, .codigo = 1040});
                r.push_back({.tipo = Codigo, .codigo = 1041});
                break;
            // The worksheet key and the code it belongs to are reset together, so neither keeps a
            // figure the other has lost.
            case Accion::PpmUtilidades:
                r.push_back({.tipo = Detalle, .codigoGrupo = 912, .nombre = u"PPUASD"});
                r.push_back({.tipo = Codigo, .codigo = 912});
                break;
        }
    }
    // Only detail 28 fills this list. These keys have no entry, so the loop above cannot reach
    // them and old credit figures would survive the reset.
    for (const char16_t* n : d->limpiezaGrupo8) r.push_back({.tipo = Detalle, .grupo = 8, .nombre = n});
    return r;
}

// Both conditions must hold and the limit is strict: 50000000 itself is not a company, 50000001
// is, unless the taxpayer type is 10. It reads the globals at each call, so the answer follows the
// folder open at that moment.
bool esSociedadZor() { return ValorMonto(gRutCarpeta) > 50000000 && gTipoContribuyente != 10; }

}  // namespace transfer::zor
