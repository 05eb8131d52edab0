#include "transfer/certificates/modTraF22.h"

#include <initializer_list>
#include <vector>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"

namespace transfer {
namespace {

using platform::basic::RuntimeError;
namespace xb = platform::xbase;

[[noreturn]] void elevarF22() {
    const int n = gConexionF22.errorNumber();
    throw RuntimeError(n != 0 ? n : -1, gConexionF22.errorDescription());
}

void asegurarAbierta() {
    if (!gConexionF22.isOpen() && !AbrirBaseF22()) elevarF22();
}

// A direct delete: the statement runs at once.
void borrar(const QString& sql, const QVariantList& valores) {
    asegurarAbierta();
    if (gConexionF22.execute(sql, valores) < 0) elevarF22();
}

// A conditional delete: the DELETE runs only when the SELECT finds a row.
void borrarSiHay(const QString& select, const QString& del, const QVariantList& valores) {
    asegurarAbierta();
    const platform::db::Recordset rs = gConexionF22.query(select, valores);
    if (!rs.isOpen()) elevarF22();
    if (!rs.eof() && gConexionF22.execute(del, valores) < 0) elevarF22();
}

void borrarEdaxx(const char* idu) {
    borrar(QStringLiteral("DELETE from EDAXX WHERE IDU = ?"), {QString::fromLatin1(idu)});
}
void borrarEdaxx2018(const char* idu) {
    borrar(QStringLiteral("DELETE from EDAXX2018 WHERE IDU = ?"), {QString::fromLatin1(idu)});
}

// ---- DBF deletions ---------------------------------------------------------------------------------

// Catalogue numbers and index numbers of the tables cleared here.
enum : int {
    kEda00 = 33, kEda01 = 34, kEda02 = 35, kEda03 = 36, kEda04 = 37, kEda05 = 38, kEda06 = 39, kEda07 = 40,
    kEda25 = 47, kEda12 = 63, kEda34 = 64, kEda26 = 65, kEda13 = 66,
};
enum : int {
    kIdxEda00Tipo = 1256, kIdxEda00Item = 1257, kIdxEda01 = 1291, kIdxEda02 = 1326, kIdxEda03 = 1361,
    kIdxEda04 = 1396, kIdxEda05 = 1431, kIdxEda06 = 1466, kIdxEda07 = 1502, kIdxEda25 = 1746,
    kIdxEda12 = 2306, kIdxEda34 = 2341, kIdxEda26 = 2376, kIdxEda13 = 2411,
};

// A table of the F22 folder opened on an index, closed when the object goes; abierta() is false when
// the catalogue could not open it (it has said why), and nothing is then touched.
class TablaDbf {
public:
    TablaDbf(int tabla, int indice) : tabla_(tabla) {
        AbrirTablaF22Dbf(tabla_);
        abierta_ = CatalogoDbf.AreaTabla[size_t(tabla_)] > 0;
        if (!abierta_) return;
        AbrirIndiceF22Dbf(indice);
        indice_ = indice;
        xb::sx_SetDeleted(1);
    }
    ~TablaDbf() { ReabrirTablaF22Dbf(tabla_); }
    TablaDbf(const TablaDbf&) = delete;
    TablaDbf& operator=(const TablaDbf&) = delete;
    bool abierta() const { return abierta_; }
    // Makes the table current again with its order (after another table was worked on).
    void seleccionar() const {
        AbrirTablaF22Dbf(tabla_);
        AbrirIndiceF22Dbf(indice_);
    }

private:
    int tabla_;
    int indice_ = 0;
    bool abierta_ = false;
};

QString campo(const char* nombre) { return xb::sx_GetString(QString::fromLatin1(nombre)); }

// Seek and run: from the first record with the key, delete while the record matches.
template <class Coincide>
void borrarCorrida(int tabla, int indice, const QString& clave, Coincide coincide) {
    TablaDbf t(tabla, indice);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    xb::sx_Seek(clave);
    while (xb::sx_Eof() == 0 && coincide()) {
        xb::sx_Delete();
        xb::sx_Skip(1);
    }
}

// Scan: every record whose trimmed field equals the trimmed kind.
void borrarRecorrido(int tabla, int indice, const char* nombreCampo, const QString& tipo) {
    TablaDbf t(tabla, indice);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    while (xb::sx_Eof() == 0) {
        if (campo(nombreCampo).trimmed() == tipo.trimmed()) xb::sx_Delete();
        xb::sx_Skip(1);
    }
}

void borrarTodo(int tabla, int indice) {
    TablaDbf t(tabla, indice);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    while (xb::sx_Eof() == 0) {
        xb::sx_Delete();
        xb::sx_Skip(1);
    }
}

// One eda00 record: by kind alone, or by kind and item number.
void borrarEda00Item(const QString& tipoDado, const QString& itemDado) {
    const QString tipo = tipoDado.trimmed(), item = itemDado.trimmed();
    if (tipo.isEmpty()) return;
    TablaDbf t(kEda00, item.isEmpty() ? kIdxEda00Tipo : kIdxEda00Item);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    if (xb::sx_Seek(item.isEmpty() ? tipo : tipo + item) != 0 && xb::sx_Eof() == 0) xb::sx_Delete();
}

void borrarEda02Items(const QString& tipo, const QString& item) {
    borrarCorrida(kEda02, kIdxEda02, tipo + item,
                  [&] { return campo("TipoItem") == tipo && campo("NumItem") == item; });
}

void borrarEda25Item(const QString& item) {
    const QString clave = item.trimmed();
    borrarCorrida(kEda25, kIdxEda25, clave, [&] { return campo("NumEmp") == clave; });
}

void borrarEda03Tipo(const QString& tipo) {
    borrarCorrida(kEda03, kIdxEda03, tipo, [&] { return campo("TipoItem") == tipo; });
}

// eda04 and eda06 compare the trimmed Idu; eda05 and eda07 the Idu as read.
void borrarPorIdu(int tabla, int indice, const QString& idu) {
    const QString clave = idu.trimmed();
    const bool recortado = tabla == kEda04 || tabla == kEda06;
    borrarCorrida(tabla, indice, clave, [&] {
        const QString v = campo("Idu");
        return (recortado ? v.trimmed() : v) == clave;
    });
}

// The fee items of eda01 with what hangs on each.
void borrarEda01Honorarios() {
    const QString emp1 = QStringLiteral("EMP1");
    TablaDbf t(kEda01, kIdxEda01);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    xb::sx_Seek(emp1);
    while (xb::sx_Eof() == 0 && campo("TipoItem") == emp1) {
        const QString item = campo("NumItem").trimmed();
        borrarEda00Item(QStringLiteral("REAFEC"), item);
        borrarEda00Item(QStringLiteral("RETEXE"), item);
        borrarEda25Item(item);
        borrarEda02Items(emp1, item);
        t.seleccionar();
        xb::sx_Delete();
        xb::sx_Skip(1);
    }
}

// ---- Codes and detail values -----------------------------------------------------------------------

// While a detail value is stored for the clearing: the store's own error box is kept back, and its
// text becomes the description of the error the caller handles (one message, not two).
class ErrorRetenido : public platform::ForwardingServices {
public:
    ErrorRetenido() : ForwardingServices(platform::services()) { platform::setServices(this); }
    ~ErrorRetenido() override { platform::setServices(&next()); }
    int msgBox(const QString& prompt, int style, const QString& title) override {
        (void)style;
        (void)title;
        if (texto.isEmpty()) texto = prompt;
        return platform::vbOK;
    }
    QString texto;
};

void guardarDetalleCero(const QString& nombre, double grupo, const QString& valor = QStringLiteral("0")) {
    QString retenido;
    bool ok;
    {
        ErrorRetenido r;
        ok = GuardarDetalle(nombre, grupo, valor, 1);
        retenido = r.texto;
    }
    if (!ok)
        throw RuntimeError(-1, retenido.isEmpty() ? QStringLiteral("No se pudo guardar el detalle ") + nombre : retenido);
}

void codigosCero(std::initializer_list<std::pair<int, int>> rangos) {
    for (const auto& [desde, hasta] : rangos)
        for (int c = desde; c <= hasta; ++c) GuardarCodigo(c, 1, 0);
}

// A list of single codes and "a to b" ranges, in the order given.
std::pair<int, int> u(int c) { return {c, c}; }

}  // namespace

// ---- Certificates product --------------------------------------------------------------------------

void BorraEdaxx2018Idu01() { borrarEdaxx2018("01"); }
void BorraEdaxx2018Idu02() { borrarEdaxx2018("02"); }
void BorraEdaxxIdu03() { borrarEdaxx("03"); }
void BorraEdaxxIdu04() { borrarEdaxx("04"); }
void BorraEdaxxIdu06() { borrarEdaxx("06"); }
void BorraEdaxxIdu66() { borrarEdaxx("66"); }
void BorraEdaxxIdu07() { borrarEdaxx("07"); }

void BorraEda99Tipo(const QString& tipo) {
    borrarSiHay(QStringLiteral("Select * from EDA99 where Tratmpre = ? order by NUMITEM asc"),
                QStringLiteral("DELETE from EDA99 WHERE Tratmpre = ?"), {tipo});
}

void BorraEda00Tipo(const QString& tipo) {
    borrarSiHay(QStringLiteral("select * from EDA00 where TiValMes = ?"),
                QStringLiteral("DELETE from EDA00 WHERE TiValMes = ?"), {tipo});
}

void BorraEda00PorIdu(const QString& idu) {
    const QString k = idu.trimmed();
    std::vector<const char*> tipos;
    if (k == QLatin1String("05")) tipos = {"AGRI05", "NOAG05", "CONSIM"};
    else if (k == QLatin1String("06")) tipos = {"GASACT", "APVOLU", "APVOBL"};
    else if (k == QLatin1String("17")) tipos = {"REAPCV", "APCVOL"};
    for (const char* t : tipos) BorraEda00Tipo(QString::fromLatin1(t));
}

void BorraHonorariosF22() {
    // Each step is tried whatever the ones before it did.
    auto intentar = [](auto&& paso) {
        try {
            paso();
        } catch (const RuntimeError&) {
        }
    };
    intentar([] { guardarDetalleCero(QStringLiteral("Rebaja06"), 25); });
    for (const char* t : {"EMP5", "EMP6", "APVO"}) intentar([t] { BorraEda99Tipo(QString::fromLatin1(t)); });
    intentar([] { BorraEda00PorIdu(QStringLiteral("06")); });
    intentar([] {
        borrarSiHay(QStringLiteral("select * from EDA11 where TIPOITEM = ?"),
                    QStringLiteral("DELETE from EDA11 WHERE TIPOITEM = ?"), {QStringLiteral("EMP5")});
    });
    for (const char* t : {"REAP", "APCV"}) intentar([t] { BorraEda99Tipo(QString::fromLatin1(t)); });
    intentar([] { BorraEda00PorIdu(QStringLiteral("17")); });
}

void BorraSueldosF22() {
    BorraEda99Tipo(QStringLiteral("EMP7"));
    borrarSiHay(QStringLiteral("select * from EDA15 where TIPOITEM = ?"),
                QStringLiteral("DELETE from EDA15 WHERE TIPOITEM = ?"), {QStringLiteral("EMP7")});
}

void BorraDetalleRetencion(int detalle) {
    static const char* const kClaves[] = {"DETL75L5RERA", "DETL75L1RERA", "DETL75L3REGR", "DETL75L1RERB",
                                          "DETL75L1DIRA"};
    if (detalle < 28 || detalle > 32) return;
    guardarDetalleCero(QString::fromLatin1(kClaves[detalle - 28]), 18);
}

// ---- Meridal product -------------------------------------------------------------------------------

void BorraEdaxx2018Codigo36() {
    borrarSiHay(QStringLiteral("select * from  EDAXX2018 where CODIGOF22 = ? and IDU = ?"),
                QStringLiteral("delete from  EDAXX2018 where CODIGOF22 = ? and IDU = ?"),
                {QStringLiteral("36"), QStringLiteral("74")});
}

void BorraEdaxx2018Codigo1791() {
    borrarSiHay(QStringLiteral("select * from  EDAXX2018 where CODIGOF22 = ? and IDU = ?"),
                QStringLiteral("delete from  EDAXX2018 where CODIGOF22 = ? and IDU = ?"),
                {QStringLiteral("1791"), QStringLiteral("24")});
}

// ---- Tax-planning product --------------------------------------------------------------------------

void BorraVrdEmp1() {
    BorraEda99Tipo(QStringLiteral("EMP1"));
    borrarEda01Honorarios();
}

void BorraVrdEmp2() {
    BorraEda99Tipo(QStringLiteral("EMP2"));
    borrarEda03Tipo(QStringLiteral("EMP2"));
}

void BorraVrdIdu04() {
    const QString idu = QStringLiteral("04");
    borrarPorIdu(kEda04, kIdxEda04, idu);
    borrarPorIdu(kEda07, kIdxEda07, idu);
    borrarPorIdu(kEda05, kIdxEda05, idu);
    BorraEda00PorIdu(idu);
    borrarPorIdu(kEda06, kIdxEda06, idu);
}

void BorraVrdIdu05() {
    const QString idu = QStringLiteral("05");
    borrarPorIdu(kEda04, kIdxEda04, idu);
    borrarPorIdu(kEda06, kIdxEda06, idu);
    borrarPorIdu(kEda07, kIdxEda07, idu);
    BorraEda00PorIdu(idu);
    BorraEda00Tipo(QStringLiteral("CONSIM"));
}

void BorraVrdLinea07() {
    borrarRecorrido(kEda12, kIdxEda12, "TIPOITEM", QStringLiteral("FOMU"));
    borrarRecorrido(kEda34, kIdxEda34, "TIPOITEM", QStringLiteral("FOMU"));
    borrarTodo(kEda26, kIdxEda26);
    borrarRecorrido(kEda12, kIdxEda12, "TIPOITEM", QStringLiteral("CAMO"));
    for (const char* t : {"GLOB", "AMBO", "IUNI"}) borrarRecorrido(kEda13, kIdxEda13, "TIPOITEM", QString::fromLatin1(t));
    BorraEda99Tipo(QStringLiteral("Li07"));
    borrarEda03Tipo(QStringLiteral("Li07"));
}

// ---- ZOR product -----------------------------------------------------------------------------------

void BorraDetalleZorF22(int detalle) {
    try {
        switch (detalle) {
            case 11:
                GuardarCodigoTexto(QStringLiteral("1192"), 2, QStringLiteral("0"));
                codigosCero({u(1193), u(1691), u(1196), u(1197), u(1586)});
                break;
            case 12:
                codigosCero({u(1008), u(1009), u(1010), u(1356), u(1011), u(1012), u(1013), u(1074), u(1357), u(1358),
                             u(1359), u(1360), u(1361), u(1184), u(1362), u(1363), u(1364), u(1365), u(1366), u(1367),
                             u(1185), u(1369), u(1370), u(1096), u(1097), u(1106), u(1372)});
                break;
            case 13:
                codigosCero({u(994), u(876), u(986), u(990), u(987), u(991), u(988), u(1001), u(792), u(794), u(989),
                             u(993), u(815), u(741), u(828), u(830), u(772), u(811), u(783), u(1002), u(1120), u(1121),
                             u(1122), u(1124), u(1258), u(1259), u(1775), u(999), u(998)});
                break;
            case 14:
                codigosCero({u(1160), u(1161), u(1162), u(1163), u(1164), u(1166), u(1167), u(1168), u(1170), u(1171),
                             u(1172), u(1173), u(1174)});
                break;
            case 15:
                codigosCero({u(940), u(938), u(949), u(1158), u(950), u(1066)});
                break;
            case 16:
                codigosCero({{1657, 1662}, u(1140), {1663, 1668}, u(1141), u(1142), {1669, 1674}, u(1144), u(1675),
                             u(1175), u(1676), u(1677), u(1678), u(1150), u(1147), u(1148), u(1149), u(1151), u(1152),
                             u(1176), u(1159), {1679, 1686}, u(1183), u(1687), u(1688), u(1689), u(1154), u(1157),
                             u(1690), u(1155), u(1156), u(1143)});
                break;
            case 17:
                codigosCero({u(1692), u(1699), u(1718), u(1693), u(844), u(982), u(1198), u(1199)});
                break;
            case 18:
                codigosCero({u(1145), u(1146), u(1177), u(893), u(894), u(1694), u(1695), u(1696), u(1178), u(1179),
                             u(1180), u(1181), u(1182), u(1697), u(1186), u(1187), u(1700), u(1188), u(1701), u(1702),
                             u(1189), u(1190), u(645), u(646)});
                break;
            case 20:
                codigosCero({u(1270), u(1279), u(1288), u(1301), u(1313), u(1324), u(1335), u(1346), u(1289), u(1302),
                             u(1325), u(1336), u(1292), u(1305), u(1316), u(1273), u(1282), u(1293), u(1306), u(1317),
                             u(1328), u(1339), u(1349), u(1276), u(1285), u(1296), u(1309), u(1320), u(1331), u(1342),
                             u(1352), u(1277), u(1286), u(1297), u(1310), u(1321), u(1332), u(1343), u(1353), u(1298),
                             u(1311), u(1322), u(1333), u(1344), u(1354), u(1821), u(1822), u(1274), u(1283), u(1294),
                             u(1307), u(1318), u(1329), u(1340), u(1350)});
                break;
            case 21:
                codigosCero({{1400, 1403}, u(1587), u(1588), u(1404), u(1405), u(1410), u(1406), u(1407), u(1408),
                             u(1409), u(1429), u(1411), u(1412), u(1413), {1415, 1428}, u(1430), u(1431), u(1729),
                             u(1432), u(1433), u(1440), u(1434), u(1435), u(1450), u(1817), u(1818)});
                break;
            case 22:
                codigosCero({u(1492), u(1493), u(1494), u(1725), u(1727)});
                break;
            case 23:
                codigosCero({u(1445), u(1446), u(1374), u(1375), u(1376), u(1377), u(1378), u(1726), u(1479), u(1379),
                             u(1380), u(1381)});
                break;
            case 24:
                codigosCero({u(1451), u(1452), u(1752), u(1753), u(1453), u(1454), u(1382), u(1589), {1455, 1460},
                             u(1759), u(1461), u(1462), u(1465), u(1466), u(1468), u(1763), u(1764), u(1469), u(1470),
                             u(1387), u(1475), u(1476), u(1767), u(1768), u(1477), u(1478), u(1389), u(1480), u(1481),
                             u(1769), u(1770), u(1482), u(1483), u(1390), u(1467)});
                break;
            case 25:
                codigosCero({{1495, 1499}, u(1501), u(1502), u(1503), u(1655), u(1656), {1504, 1507}, u(1512),
                             u(1513), {1515, 1522}, {1539, 1544}, {1547, 1558}, {1523, 1530}});
                break;
            case 26:
                codigosCero({{1600, 1618}, {1620, 1630}, u(1819), u(1820)});
                break;
            case 27:
                codigosCero({u(1580), u(1582), u(1573), u(1574), u(1575), u(1712), u(1713), u(1714), u(1576), u(1715),
                             u(1577), u(1716), u(1578), u(1579), u(1584), u(1585), u(1581), u(1583)});
                break;
            case 28: {
                for (int i = 10; i <= 16; ++i) guardarDetalleCero(QStringLiteral("RemAnoAnt%1").arg(i), 8);
                for (int i = 1; i <= 16; ++i) guardarDetalleCero(QStringLiteral("CIDPCCredGen%1").arg(i), 8);
                for (int i = 1; i <= 16; ++i) guardarDetalleCero(QStringLiteral("CIDPCCredUtl%1").arg(i), 8);
                for (const char* n : {"BaseImpPos", "BaseImpFuenteChilena", "BaseImpFuenteExtrajera", "IDPC10Porc",
                                      "IDPCFChl", "IDPCFExt"})
                    guardarDetalleCero(QString::fromLatin1(n), 8);
                break;
            }
            case 29: {
                const double grupo = TraerIdDetalleCodigo(QStringLiteral("113"));
                guardarDetalleCero(QStringLiteral("Valor6"), grupo, QString::number(ValorMonto(QStringLiteral("1"))));
                guardarDetalleCero(QStringLiteral("GARECH45"), grupo);
                break;
            }
            case 30:
                guardarDetalleCero(QStringLiteral("MONTORETIRO"), TraerIdDetalleCodigo(QStringLiteral("1040")));
                break;
            case 31:
                guardarDetalleCero(QStringLiteral("PPUASD"), TraerIdDetalleCodigo(QStringLiteral("912")));
                break;
            case 33:
                codigosCero({u(923)});
                break;
            case 34:
                codigosCero({u(911)});
                break;
            case 35:
                codigosCero({u(1051)});
                break;
            default:
                break;
        }
    } catch (const RuntimeError& e) {
        platform::MsgBox(QStringLiteral("Error al borrar para traspaso para F22 ") + e.description() +
                         QLatin1Char(' ') + QString::number(e.number()));
    }
}

}  // namespace transfer
