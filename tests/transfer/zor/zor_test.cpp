// The ZOR export into the F22: the availability of the export, the presence of each detail by regime,
// the transfer of each detail's edge cases, the reset before it against what the transfer can store,
// the driver's reset-then-transfer with its rollback when the export fails and the box totals it
// stores, and what each detail writes against the name the wizard lists for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <map>

#include "boxes/DeclaracionesRecuadros.h"
#include "boxes/FormulariosRecuadros.h"
#include "engine/RecalculoF22.h"
#include "engine/Recuadros7y23.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "print/ListasImpresion.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "support/ZorFixture.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/certificates/modTraF22.h"
#include "transfer/certificates/modTraspaso.h"
#include "transfer/wizard/modPlantilla.h"
#include "transfer/zor/DetallesZor.h"
#include "transfer/zor/OrigenZor.h"

namespace {

using platform::basic::RuntimeError;
using testsupport::FilaZor;

class Zor : public ::testing::Test {
protected:
    testsupport::F22Fixture fx;
    QString carpeta;

    void SetUp() override {
        testsupport::personaJuridicaZor(fx);
        ASSERT_TRUE(AbrirBaseF22());
        carpeta = testsupport::carpetaZor(fx.env);
    }
    void exportar(const std::vector<FilaZor>& filas, const QStringList& extra = {}) {
        testsupport::exportZor(carpeta, filas, extra);
    }
    void regimen(int r) {
        gTipoRegimen = r;
        TipoRegimenTasa();
    }
    // A code's stored text ("-" when it has no row), or "Name/group" for a named value.
    static QString leer(const QString& que) {
        if (que.contains(u'/')) return TraerDetalle(que.section(u'/', 0, 0), que.section(u'/', 1).toDouble());
        const platform::db::Recordset rs =
            gConexionF22.query(QStringLiteral("select valor from Tablacodigo where Cod = ?"), {que});
        return rs.eof() ? QStringLiteral("-") : rs.field(0).toString();
    }
    static void poner(const QString& que, const QString& valor) {
        if (que.contains(u'/'))
            ASSERT_TRUE(GuardarDetalle(que.section(u'/', 0, 0), que.section(u'/', 1).toDouble(), valor, 1));
        else
            ASSERT_TRUE(GuardarCodigoTexto(que, 1, valor));
    }
    // The reset and the transfer of each detail, as the driver runs them.
    void traspasar(const std::vector<int>& detalles) {
        for (int d : detalles) {
            transfer::BorraDetalleZorF22(d);
            EXPECT_FALSE(transfer::TraspasaZorF22(d, carpeta));
        }
    }
};

// ---- The export's place and its availability --------------------------------------------------------

TEST_F(Zor, AvailabilityNamesTheFolderAndSaysWhyNot) {
    const QString encabezado =
        QStringLiteral("No es posible hacer Traspaso de información desde QN - ZOR para el Contribuyente ");
    EXPECT_EQ(transfer::CadenaConexionZor("C:\\x"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\x\\TRASPASOF22.mdb;Jet OLEDB:Database;");
    QString mensaje, folder = QStringLiteral("antes");

    // A blank RUT: the heading and its line break only, no folder, nothing made.
    EXPECT_FALSE(transfer::DisponibleOrigenZor(1, "   ", mensaje, folder));
    EXPECT_EQ(mensaje, encabezado + "    porque :\r\n");
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(carpeta));

    // The export missing: the reason, and the folder made for the ZOR product to fill.
    EXPECT_FALSE(transfer::DisponibleOrigenZor(1, "76.543.210-3", mensaje, folder));
    EXPECT_EQ(mensaje,
              encabezado +
                  "76.543.210-3 porque :\r\n- Contribuyente No tiene Bases de Datos o estas están en uso.");
    EXPECT_EQ(platform::files::nativePath(folder), carpeta);
    EXPECT_TRUE(QFileInfo(carpeta).isDir());

    // Present: available, the heading set all the same.
    exportar({});
    EXPECT_TRUE(transfer::DisponibleOrigenZor(1, "76.543.210-3", mensaje, folder));
    EXPECT_EQ(mensaje, encabezado + "76.543.210-3 porque :\r\n");
    EXPECT_EQ(platform::files::nativePath(folder), carpeta);
}

// ---- Presence by regime -----------------------------------------------------------------------------

// Every detail with one non-zero record of its own.
const std::vector<FilaZor> kUnoPorDetalle = {
    {6, 1193, 1},  {7, 1008, 1},  {8, 994, 1},   {9, 1160, 1},  {10, 940, 1},  {12, 1657, 1}, {13, 1692, 1},
    {14, 1145, 1}, {15, 1200, 1}, {16, 1270, 1}, {1, 1400, 1},  {18, 1492, 1}, {19, 1445, 1}, {20, 1451, 1},
    {21, 1495, 1}, {22, 1600, 1}, {23, 1580, 1}, {90, 8003, 1}, {44, 113, 1},  {5, 1040, 1},  {76, 912, 1},
    {76, 167, 1},  {3, 923, 1},   {3, 911, 1},   {3, 1051, 1},
};

QSet<int> rango(int desde, int hasta) {
    QSet<int> r;
    for (int i = desde; i <= hasta; ++i) r.insert(i);
    return r;
}

TEST_F(Zor, PresenceFollowsTheRegimeAndNeverQueriesADetailNotOffered) {
    const std::map<int, QSet<int>> ofrecidos = {
        {1, rango(11, 20) + rango(28, 34)},
        {2, rango(11, 14) + rango(21, 25) + rango(28, 34)},
        {3, {12, 26, 27, 35}},
    };
    exportar(kUnoPorDetalle);
    const QString sinTabla = carpeta + "/sin_tabla";
    QDir().mkpath(sinTabla);
    ASSERT_TRUE(platform::db::createDatabase(testsupport::rutaExportZor(sinTabla),
                                             {"CREATE TABLE Otra (x INTEGER)"}));
    const QString ceros = carpeta + "/ceros", vacia = carpeta + "/vacia";
    std::vector<FilaZor> soloCeros = kUnoPorDetalle;
    for (FilaZor& f : soloCeros) f.monto = 0;
    testsupport::exportZor(ceros, soloCeros);
    testsupport::exportZor(vacia, {});
    for (int r = 0; r <= 7; ++r) {
        regimen(r == 3 ? 1 : 0);  // the shared value held something else before
        gTipoRegimen = r;
        for (int d = 11; d <= 35; ++d) {
            SCOPED_TRACE(QStringLiteral("regime %1, detail %2").arg(r).arg(d).toStdString());
            const bool ofrecido = ofrecidos.contains(r) && ofrecidos.at(r).contains(d);
            EXPECT_EQ(transfer::ExistenDatosZorTipo(1, d, carpeta), ofrecido);
            EXPECT_EQ(gRegimenIdpc, r);
            EXPECT_FALSE(transfer::ExistenDatosZorTipo(1, d, ceros));
            EXPECT_FALSE(transfer::ExistenDatosZorTipo(1, d, vacia));
            // An export without the table fails every query: a detail not offered runs none.
            if (ofrecido)
                EXPECT_THROW(transfer::ExistenDatosZorTipo(1, d, sinTabla), RuntimeError);
            else
                EXPECT_FALSE(transfer::ExistenDatosZorTipo(1, d, sinTabla));
        }
    }
    // Outside 11..35 nothing is offered; a missing export is the engine's error.
    regimen(1);
    EXPECT_FALSE(transfer::ExistenDatosZorTipo(1, 36, carpeta));
    EXPECT_THROW(transfer::ExistenDatosZorTipo(1, 11, carpeta + "/no_existe"), RuntimeError);
}

TEST_F(Zor, PresenceEdgeCasesOfSingleDetails) {
    struct Caso {
        const char* nombre;
        int regimen;
        int detalle;
        std::vector<FilaZor> filas;
        bool presente;
        const char* rut8 = "76543210";
        int tipo = 1;
    };
    const Caso casos[] = {
        {"14 for a person", 1, 14, {{9, 1160, 5}}, false, "12345678"},
        {"14 at 50,000,000", 1, 14, {{9, 1160, 5}}, false, "50000000"},
        {"14 at 50,000,001", 2, 14, {{9, 1160, 5}}, true, "50000001"},
        {"14 with taxpayer type 10", 1, 14, {{9, 1160, 5}}, false, "76543210", 10},
        {"21 with only 1817", 2, 21, {{17, 1817, 5}}, false},
        {"21 with only 1818", 2, 21, {{17, 1818, 5}}, false},
        {"26 with an unlisted line-22 code", 3, 26, {{22, 1700, 5}}, true},
        {"26 with a listed code on another line", 3, 26, {{5, 1605, 5}}, false},
        {"28 with only 8002", 1, 28, {{90, 8002, 5}}, false},
        {"28 with only 8028 to 8031",
         1,
         28,
         {{90, 8028, 5}, {90, 8029, 5}, {90, 8030, 5}, {90, 8031, 5}},
         false},
        {"28 with only 8010", 2, 28, {{90, 8010, 5}}, true},
        {"29 off line 44", 1, 29, {{43, 113, 5}}, false},
        {"31 off line 76", 1, 31, {{75, 912, 5}}, false},
        {"30 on any line", 2, 30, {{1, 1040, 5}}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        gRutCarpeta = QString::fromLatin1(c.rut8);
        gTipoContribuyente = c.tipo;
        regimen(c.regimen);
        exportar(c.filas);
        EXPECT_EQ(transfer::ExistenDatosZorTipo(1, c.detalle, carpeta), c.presente);
    }
}

TEST_F(Zor, PresenceOfDetail27LeavesTheBox23AnswerAlone) {
    regimen(3);
    for (const std::vector<FilaZor>& filas : {std::vector<FilaZor>{}, std::vector<FilaZor>{{23, 1580, 5}}}) {
        SCOPED_TRACE(filas.size());
        ASSERT_TRUE(GuardarDetalle("REC23", 39, QStringLiteral("0"), 1));
        exportar(filas);
        EXPECT_EQ(transfer::ExistenDatosZorTipo(1, 27, carpeta), !filas.empty());
        EXPECT_EQ(TraerDetalle("REC23", 39), "0");
    }
    // Transferring the detail answers yes, before any record is read.
    exportar({});
    traspasar({27});
    EXPECT_EQ(TraerDetalle("REC23", 39), "1");
}

// ---- The transfer of each detail --------------------------------------------------------------------

TEST(ZorTexto, SixDecimalsArePaddedOrCutNeverRounded) {
    const std::pair<const char*, const char*> casos[] = {
        {"0,5", "0,500000"}, {"1,2345678", "1,234567"}, {"1,9999999", "1,999999"},
        {"2", "2"},          {"0.75", "0.75"},          {"", ""},
    };
    for (const auto& [entrada, salida] : casos)
        EXPECT_EQ(transfer::FormatearSeisDecimales(entrada), salida) << entrada;
}

TEST_F(Zor, EachDetailStoresItsEdgeCasesAsTheExportGivesThem) {
    struct Caso {
        const char* nombre;
        std::vector<int> detalles;
        std::vector<FilaZor> filas;
        std::vector<std::pair<const char*, const char*>> esperado;  // code or "Name/group" -> stored text
        int regimen = 1;
        std::vector<std::pair<const char*, const char*>> previos = {};  // stored before the reset
        const char* rut8 = "76543210";
        int sinFila = 0;  // a code whose row the code store loses first
        bool puntoDecimal = false;
    };
    const Caso casos[] = {
        {.nombre = "1192 at 1,500,000",
         .detalles = {11},
         .filas = {{6, 1192, 1500000}},
         .esperado = {{"1192", "1.500000"}}},
        {.nombre = "1192 at 2,000,000",
         .detalles = {11},
         .filas = {{6, 1192, 2000000}},
         .esperado = {{"1192", "2"}}},
        {.nombre = "1192 at 123,456",
         .detalles = {11},
         .filas = {{6, 1192, 123456}},
         .esperado = {{"1192", "0.123456"}}},
        {.nombre = "1192 at -5",
         .detalles = {11},
         .filas = {{6, 1192, -5}},
         .esperado = {{"1192", "0"}},
         .regimen = 2},
        {.nombre = "1192 under a decimal point",
         .detalles = {11},
         .filas = {{6, 1192, 1500000}},
         .esperado = {{"1192", "1.5"}},
         .puntoDecimal = true},
        {.nombre = "1193 stored, 1194 skipped",
         .detalles = {11},
         .filas = {{6, 1193, 10}, {6, 1194, 20}},
         .esperado = {{"1193", "10"}, {"1194", "77"}},
         .previos = {{"1194", "77"}}},
        {.nombre = "1368 skipped",
         .detalles = {12},
         .filas = {{7, 1368, 5}},
         .esperado = {{"1368", "77"}},
         .previos = {{"1368", "77"}}},
        {.nombre = "873 stored, 783 skipped and kept",
         .detalles = {13},
         .filas = {{8, 873, 6}, {8, 783, 5}},
         .esperado = {{"873", "6"}, {"783", "77"}},
         .previos = {{"783", "77"}, {"873", "77"}}},
        {.nombre = "1728, 1698, 1717 skipped",
         .detalles = {16, 17},
         .filas = {{12, 1728, 5}, {13, 1698, 5}, {13, 1717, 5}},
         .esperado = {{"1728", "77"}, {"1698", "77"}, {"1717", "77"}},
         .previos = {{"1728", "77"}, {"1698", "77"}, {"1717", "77"}}},
        {.nombre = "1414 and the 1500 of lines 18 and 21 skipped",
         .detalles = {21, 22, 25},
         .filas = {{17, 1414, 5}, {18, 1500, 5}, {21, 1500, 6}},
         .esperado = {{"1414", "77"}, {"1500", "77"}},
         .regimen = 2,
         .previos = {{"1414", "77"}, {"1500", "77"}}},
        {.nombre = "1657 and 646 as given, a decimal unrounded",
         .detalles = {16, 18},
         .filas = {{12, 1657, 15000}, {14, 646, -3200}, {12, 1658, 1234.56}},
         .esperado = {{"1657", "15000"}, {"646", "-3200"}, {"1658", "1234,56"}}},
        {.nombre = "a listed code on another line is not stored",
         .detalles = {16},
         .filas = {{14, 1145, 5}},
         .esperado = {{"1145", "77"}},
         .previos = {{"1145", "77"}}},
        {.nombre = "100 then 250",
         .detalles = {19},
         .filas = {{15, 1200, 100}, {15, 1200, 250}},
         .esperado = {{"1200", "250"}}},
        {.nombre = "two codes' records interleaved: each code's last stays",
         .detalles = {19},
         .filas = {{15, 1201, 7}, {15, 1200, 100}, {15, 1201, 5}, {15, 1200, 250}, {15, 1201, -3}},
         .esperado = {{"1200", "250"}, {"1201", "-3"}}},
        {.nombre = "1492 on line 19 stored by none",
         .detalles = {22, 23},
         .filas = {{19, 1492, 5}},
         .esperado = {{"1492", "0"}},
         .regimen = 2,
         .previos = {{"1492", "77"}}},
        {.nombre = "1605 on any line, 1619 never",
         .detalles = {26},
         .filas = {{3, 1605, 40}, {22, 1619, 40}},
         .esperado = {{"1605", "40"}, {"1619", "77"}},
         .regimen = 3,
         .previos = {{"1619", "77"}}},
        {.nombre = "1578 without its sign, 1580 with it",
         .detalles = {27},
         .filas = {{23, 1578, -900}, {23, 1580, -900}, {23, 1600, 7}},
         .esperado = {{"1578", "900"}, {"1580", "-900"}, {"1600", "77"}},
         .regimen = 3,
         .previos = {{"1600", "77"}}},
        {.nombre = "detail 28's named values",
         .detalles = {28},
         .filas = {{90, 8014, 14},
                   {91, 8015, 15},
                   {90, 8003, -50000},
                   {90, 8009, -1200},
                   {90, 8010, 9},
                   {90, 8004, 4}},
         .esperado = {{"CIDPCCredGen6/8", "14"},
                      {"CIDPCCredGen3/8", "15"},
                      {"BaseImpFuenteExtrajera/8", "0"},
                      {"RemAnoAnt15/8", "-1200"},
                      {"CIDPCCredUtl1/8", "0"},
                      {"8010", "77"}},
         .previos = {{"BaseImpFuenteExtrajera/8", "3"}, {"CIDPCCredUtl1/8", "3"}, {"8010", "77"}}},
        {.nombre = "8003 positive",
         .detalles = {28},
         .filas = {{90, 8003, 50000}},
         .esperado = {{"BaseImpFuenteExtrajera/8", "50000"}}},
        {.nombre = "113 on line 44",
         .detalles = {29},
         .filas = {{44, 113, 1234567}},
         .esperado = {{"GARECH45/5", "1234567"}, {"Valor6/5", "1"}, {"113", "77"}},
         .previos = {{"Valor6/5", "0"}, {"113", "77"}}},
        {.nombre = "113 on another line",
         .detalles = {29},
         .filas = {{45, 113, 999}},
         .esperado = {{"GARECH45/5", "0"}, {"Valor6/5", "1"}},
         .previos = {{"GARECH45/5", "3"}, {"Valor6/5", "0"}}},
        {.nombre = "1040 at 7,300, regime 1",
         .detalles = {30},
         .filas = {{57, 1040, 7300}},
         .esperado = {{"MONTORETIRO/6", "7300"}, {"1040", "10000"}, {"1041", "2700"}}},
        {.nombre = "1040 at 9,000, regime 2",
         .detalles = {30},
         .filas = {{57, 1040, 9000}},
         .esperado = {{"MONTORETIRO/6", "9000"}, {"1040", "10000"}, {"1041", "1000"}},
         .regimen = 2},
        {.nombre = "1040 at 5,000",
         .detalles = {30},
         .filas = {{1, 1040, 5000}},
         .esperado = {{"MONTORETIRO/6", "5000"}, {"1040", "6849"}, {"1041", "1849"}}},
        {.nombre = "1040, regime 0",
         .detalles = {30},
         .filas = {{57, 1040, 7300}},
         .esperado = {{"MONTORETIRO/6", "7300"}, {"1040", "0"}, {"1041", "0"}},
         .regimen = 0,
         .previos = {{"1040", "5"}, {"1041", "5"}}},
        {.nombre = "912 at 4,567.6",
         .detalles = {31},
         .filas = {{76, 912, 4567.6}},
         .esperado = {{"PPUASD/2", "4568"}, {"912", "4567,6"}}},
        {.nombre = "167 on line 76, a second 923 ignored, 911",
         .detalles = {32, 33, 34},
         .filas = {{76, 167, 8}, {1, 923, 10}, {2, 923, 20}, {9, 911, -4}},
         .esperado = {{"167", "8"}, {"923", "10"}, {"911", "-4"}}},
        {.nombre = "1051",
         .detalles = {35},
         .filas = {{1, 1051, 3}},
         .esperado = {{"1051", "3"}},
         .regimen = 3},
        {.nombre = "14 for a legal entity",
         .detalles = {14},
         .filas = {{9, 1169, 11}, {9, 1165, 12}},
         .esperado = {{"1169", "11"}, {"1165", "77"}},
         .previos = {{"1165", "77"}},
         .rut8 = "50000001"},
        {.nombre = "14 at 50,000,000: nothing",
         .detalles = {14},
         .filas = {{9, 1169, 11}},
         .esperado = {{"1169", "0"}},
         .previos = {{"1169", "77"}},
         .rut8 = "50000000"},
        {.nombre = "113 without a row in the code store",
         .detalles = {29},
         .filas = {{44, 113, 500}},
         .esperado = {{"GARECH45/5", "9"}, {"Valor6/5", "0"}},
         .previos = {{"GARECH45/5", "9"}, {"Valor6/5", "0"}},
         .sinFila = 113},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        regimen(c.regimen);
        gRutCarpeta = QString::fromLatin1(c.rut8);
        if (c.sinFila != 0) {
            ASSERT_GE(gConexionF22.execute(QStringLiteral("DELETE FROM Tablacodigo WHERE Cod = ?"),
                                           {QString::number(c.sinFila)}),
                      0);
        }
        for (const auto& [que, valor] : c.previos) poner(que, valor);
        exportar(c.filas);
        if (c.puntoDecimal)
            platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor("en_US"));
        traspasar(c.detalles);
        platform::basic::resetRegionalSettings();
        for (const auto& [que, valor] : c.esperado) EXPECT_EQ(leer(que), valor) << que;
    }
    EXPECT_TRUE(fx.services.messages().empty());
}

// A record whose amount is no number stops its detail there: the codes of the records before it keep
// what those records stored (the driver then rolls the whole transfer back).
TEST_F(Zor, ABadAmountStopsTheDetailWithTheRecordsBeforeItStored) {
    regimen(1);
    poner("1204", "77");
    exportar({}, {"INSERT INTO F22 VALUES (15, 1200, 100), (15, 1201, 7), (15, 1200, 250), (15, 1204, 'mucho')"});
    transfer::BorraDetalleZorF22(19);
    EXPECT_THROW(transfer::TraspasaZorF22(19, carpeta), RuntimeError);
    EXPECT_EQ(leer("1200"), "250");
    EXPECT_EQ(leer("1201"), "7");
    EXPECT_EQ(leer("1204"), "0");
}

TEST_F(Zor, Detail30LeavesTheRateOfTheRegime) {
    exportar({{57, 1040, 7300}});
    for (const auto& [r, tasa] : {std::pair{1, 27.0}, std::pair{2, 10.0}}) {
        regimen(r);
        gTasaIdpc = 0;
        traspasar({30});
        EXPECT_EQ(gTasaIdpc, tasa) << r;
    }
}

// ---- The reset against the transfer -----------------------------------------------------------------

TEST_F(Zor, EachResetPutsBackExactlyTheCodesItsTransferCanStore) {
    // Every code from 1 to 2000 holds 5; the export holds every one of them on every line a detail reads.
    const QStringList todos = [] {
        QStringList r;
        for (int c = 1; c <= 2000; ++c) r << QString::number(c);
        return r;
    }();
    ASSERT_TRUE(gConexionF22.beginTrans());
    for (const QString& c : todos) ASSERT_TRUE(GuardarCodigoTexto(c, 1, QStringLiteral("5")));
    ASSERT_TRUE(gConexionF22.commitTrans());
    std::vector<FilaZor> filas;
    for (int linea : {6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 44, 76})
        for (int c = 1; c <= 2000; ++c) filas.push_back({linea, c, 3});
    exportar(filas);
    regimen(1);
    const auto distintos = [] {
        QSet<QString> r;
        for (
            platform::db::Recordset rs = gConexionF22.query(QStringLiteral(
                "select Cod from Tablacodigo where valor <> '5' and CAST(Cod AS INTEGER) BETWEEN 1 AND 2000"));
            !rs.eof(); rs.moveNext())
            r.insert(rs.field(0).toString());
        return r;
    };
    const auto volver = [](const QSet<QString>& codigos) {
        for (const QString& c : codigos) ASSERT_TRUE(GuardarCodigoTexto(c, 1, QStringLiteral("5")));
    };
    std::map<int, QSet<QString>> limpiados;
    for (int d = 11; d <= 35; ++d) {
        SCOPED_TRACE(d);
        transfer::BorraDetalleZorF22(d);
        const QSet<QString> ceros = distintos();
        volver(ceros);
        EXPECT_TRUE(transfer::TraspasaZorF22(d, carpeta) == false);
        const QSet<QString> guardados = distintos();
        volver(guardados);
        EXPECT_EQ(ceros, guardados);
        limpiados[d] = ceros;
    }
    EXPECT_TRUE(limpiados[13].contains("873"));
    EXPECT_FALSE(limpiados[13].contains("783"));
    EXPECT_TRUE(limpiados[14].contains("1169"));
    EXPECT_EQ(limpiados[19].size(), 63);
    EXPECT_EQ(limpiados[30], (QSet<QString>{"1040", "1041"}));
    EXPECT_EQ(limpiados[31], (QSet<QString>{"912"}));
    EXPECT_EQ(limpiados[32], (QSet<QString>{"167"}));
    EXPECT_TRUE(limpiados[28].isEmpty());
    EXPECT_TRUE(limpiados[29].isEmpty());
    transfer::BorraDetalleZorF22(11);
    EXPECT_EQ(leer("1192"), "0");
    EXPECT_TRUE(fx.services.messages().empty());
}

TEST_F(Zor, TheNamedValuesTheResetsPutBack) {
    QStringList grupo8;
    for (int i = 10; i <= 16; ++i) grupo8 << QStringLiteral("RemAnoAnt%1").arg(i);
    for (int i = 1; i <= 16; ++i) grupo8 << QStringLiteral("CIDPCCredGen%1").arg(i);
    for (int i = 1; i <= 16; ++i) grupo8 << QStringLiteral("CIDPCCredUtl%1").arg(i);
    grupo8 << "BaseImpPos"
           << "BaseImpFuenteChilena"
           << "BaseImpFuenteExtrajera"
           << "IDPC10Porc"
           << "IDPCFChl"
           << "IDPCFExt";
    struct Caso {
        int detalle;
        QStringList nombres;  // "Name/group"
        QStringList despues;
    };
    QStringList de8, ceros8;
    for (const QString& n : grupo8) {
        de8 << n + "/8";
        ceros8 << "0";
    }
    const Caso casos[] = {
        {28, de8, ceros8},
        {29, {"Valor6/5", "GARECH45/5"}, {"1", "0"}},
        {30, {"MONTORETIRO/6"}, {"0"}},
        {31, {"PPUASD/2"}, {"0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.detalle);
        for (const QString& n : c.nombres) poner(n, "7");
        transfer::BorraDetalleZorF22(c.detalle);
        QStringList despues;
        for (const QString& n : c.nombres) despues << leer(n);
        EXPECT_EQ(despues, c.despues);
    }
    // The table names the same group-8 keys, each once.
    QStringList tabla;
    for (const transfer::zor::ObjetivoZor& o : transfer::zor::limpiezaZor(28))
        tabla << QString::fromUtf16(o.nombre);
    EXPECT_EQ(QSet<QString>(tabla.begin(), tabla.end()), QSet<QString>(grupo8.begin(), grupo8.end()));
    EXPECT_EQ(tabla.size(), grupo8.size());
}

// ---- Through the driver -----------------------------------------------------------------------------

class ZorConductor : public Zor {
protected:
    void SetUp() override {
        Zor::SetUp();
        transfer::gProdDestino() = transfer::ProdDestino();
        transfer::gProdDestino().ID = 1;
        transfer::gProdDestino().AgregarProdOrigen(3, "ZOR");
        transfer::ProdOrigen& o = transfer::gProdDestino().ProdOrigenes(1);
        o.DirTmp = carpeta;
        for (short d : {11, 19}) o.AgregarDetalle(d, "d", true);
        regimen(1);
    }
};

// What a ZOR detail replaces or zeroes is named before the run, by code and amount as the return holds
// it (a code's text, a named value with its code's group); an empty place (0, "0", the value the reset
// writes) is not named, and once the transfer ran the typed amounts are gone as named.
TEST_F(ZorConductor, TheFiguresADetailOverwritesAreNamed) {
    const struct Caso {
        int detalle;
        QList<std::pair<QString, QString>> tipeados;  // place, typed value
        QStringList cifras;
    } casos[] = {
        {14,
         {{"1160", "7000000"}, {"1161", "0"}, {"1162", "500000"}, {"1168", "9999999"}},
         {"Código 1160: 7.000.000", "Código 1162: 500.000", "Código 1168: 9.999.999"}},
        {29, {{"Valor6/5", "1"}, {"GARECH45/5", "300000"}}, {"GARECH45 (código 113): 300.000"}},
        {11, {{"1192", "0,250000"}}, {"Código 1192: 0,250000"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.detalle);
        for (const auto& [lugar, valor] : c.tipeados) {
            // Code 1192 holds the millionths as a text.
            if (lugar == "1192")
                ASSERT_TRUE(GuardarCodigoTexto(lugar, 2, valor));
            else
                poner(lugar, valor);
        }
        EXPECT_EQ(transfer::cifrasLimpieza(1, 3, c.detalle), c.cifras);
    }
    // Through the driver, box 9's typed amounts are replaced or zeroed as named.
    transfer::gProdDestino().ProdOrigenes(1).AgregarDetalle(14, "d", true);
    exportar({{9, 1160, 100}});
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    ASSERT_EQ(informe, "El traspaso terminó exitosamente.");
    QStringList despues;
    for (const char* codigo : {"1160", "1162", "1168"}) despues << leer(codigo);
    EXPECT_EQ(despues, (QStringList{"100", "0", "0"}));
    EXPECT_EQ(transfer::cifrasLimpieza(1, 3, 14), QStringList{"Código 1160: 100"});
}

TEST_F(ZorConductor, ACodeTheExportOmitsEndsZero) {
    poner("1200", "500");
    poner("1201", "500");
    exportar({{15, 1201, 42}, {6, 1193, 8}});
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    EXPECT_EQ(informe, "El traspaso terminó exitosamente.");
    EXPECT_EQ(leer("1200"), "0");
    EXPECT_EQ(leer("1201"), "42");
    EXPECT_EQ(leer("1192"), "0");
    EXPECT_EQ(leer("1193"), "8");
}

// Box 9's computed figures are stored as the box shows them once the transfer wrote its amounts, and a
// pass keeps them: the reclassification is the FUR taxed with the sole tax, the CIDPC remnant the balance.
TEST_F(ZorConductor, Box9FiguresAreStoredAsTheBoxShowsThem) {
    transfer::gProdDestino().ProdOrigenes(1).AgregarDetalle(14, "d", true);
    poner("1167", "77");
    exportar({{9, 1161, 2000000}, {9, 1171, 5000}, {9, 1172, 7000}, {9, 1173, 1000}});
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    ASSERT_EQ(informe, "El traspaso terminó exitosamente.");
    EXPECT_EQ(leer("1161"), "2000000");
    fx.services.answerAllMessages(platform::vbOK);
    ASSERT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(leer("1167"), "2000000");
    EXPECT_EQ(leer("1174"), "-1000");
    boxes::FrmRec9FUR f;
    f.Show();
    EXPECT_EQ(f.linea(6).Text(), "2.000.000");
    EXPECT_EQ(f.linea(13).Text(), "(1.000)");
    f.Unload();
}

// Box 7's and box 23's totals are stored once the transfer wrote the boxes' amounts, as their form
// computes them (each column of box 7 its balances less its imputations, never below 0; box 23 from box
// 22's result and its own amounts), whatever the export says of them: a return whose form is never shown
// files them too.
TEST_F(ZorConductor, Box7And23TotalsAreStoredAsTheirFormComputesThem) {
    regimen(3);
    transfer::ProdOrigen& o = transfer::gProdDestino().ProdOrigenes(1);
    for (short d : {12, 26, 27}) o.AgregarDetalle(d, "d", true);
    poner("1096", "77");
    exportar({// box 7: 1000 - 300 + 50; 200 - 500 is below 0; the export's own 1372 is not the box's
              {7, 1008, 1000}, {7, 1011, 300}, {7, 1358, 50}, {7, 1009, 200}, {7, 1012, 500}, {7, 1356, 100},
              {7, 1372, 999},
              // box 22: its result (1630) and the deferred income it takes from box 7 (1608, 300 + 500)
              // are the box's own step's, which the transfer runs
              {22, 1627, 10}, {22, 1613, 20}, {22, 1609, 40},
              // box 23's amounts
              {23, 1580, 1000}, {23, 1582, 100}, {23, 1576, 7000}});
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    ASSERT_EQ(informe, "El traspaso terminó exitosamente.");
    ASSERT_EQ(leer("REC23/39"), "1");
    // Box 23 reads box 22 as stored: its base 1630 (a gain) and 1608.
    const double base = ValorMonto(leer("1630")), diferido = ValorMonto(leer("1608"));
    ASSERT_EQ(diferido, 800);
    ASSERT_GT(base, 0);
    // 1581 - 1583: 1000 + base + 30 less 100 + 7000 + 800 + 40.
    const double capital = 1000 + base + 30 - (100 + 7000 + 800 + 40);
    const QString c1712 = QString::number(base), c1581 = QString::number(std::max(0.0, capital)),
                  c1583 = QString::number(std::max(0.0, -capital));
    const std::pair<const char*, QString> esperados[] = {
        {"1096", "750"},  {"1097", "0"},   {"1106", "0"},   {"1372", "100"}, {"1712", c1712}, {"1713", "0"},
        {"1714", "30"},   {"1715", "800"}, {"1716", "40"},  {"1581", c1581}, {"1583", c1583},
    };
    for (const auto& [codigo, valor] : esperados) EXPECT_EQ(ValorMonto(leer(codigo)), ValorMonto(valor)) << codigo;
    const TotalesRecuadro7 t7 = totalesRecuadro7([](int c) { return ValorMonto(leer(QString::number(c))); });
    EXPECT_EQ(t7.c1096, 750);
    EXPECT_EQ(t7.c1372, 100);
}

TEST_F(ZorConductor, AFailingExportRollsTheWholeTransferBack) {
    struct Caso {
        const char* nombre;
        QStringList extra;  // statements of the export
        bool danada;        // the file overwritten after the check
        const char* mensaje;
    };
    const Caso casos[] = {
        {"unreadable after the check", {}, true, "no es una base de datos válida."},
        {"an amount that is not a number",
         {"INSERT INTO F22 VALUES (15, 1201, 'mucho')"},
         false,
         "Error Traspaso: El código 1201 de la exportación de QN - ZOR contiene un valor no numérico: mucho"},
        {"an infinite amount",
         {"INSERT INTO F22 VALUES (15, 1201, 9e999)"},
         false,
         "Error Traspaso: El código 1201 de la exportación de QN - ZOR contiene un valor no numérico: inf"},
        {"an amount of 30 digits",
         {"INSERT INTO F22 VALUES (15, 1201, 123456789012345678901234567890)"},
         false,
         "Error Traspaso: El código 1201 de la exportación de QN - ZOR contiene un monto de más de 15 dígitos: "},
        {"a line that is not a number",
         {"INSERT INTO F22 VALUES ('quince', 1201, 5)"},
         false,
         "Error Traspaso: La exportación de QN - ZOR contiene un registro cuya línea o código no es un número: "
         "línea \"quince\", código \"1201\""},
        {"a code that is not a number",
         {"INSERT INTO F22 VALUES (15, 'x1201', 5)"},
         false,
         "Error Traspaso: La exportación de QN - ZOR contiene un registro cuya línea o código no es un número: "
         "línea \"15\", código \"x1201\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        poner("1200", "500");
        poner("1201", "500");
        ASSERT_TRUE(GuardarCodigoTexto("1192", 2, "0.25"));
        exportar({{6, 1193, 8}, {15, 1200, 42}}, c.extra);
        if (c.danada) {
            ASSERT_TRUE(testsupport::writeFile(testsupport::rutaExportZor(carpeta), QByteArray(4096, 'x')));
        }
        fx.services.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        QString informe;
        transfer::TraspasaDestinoF22(informe);
        EXPECT_EQ(informe, "Ha ocurrido algún error y no pudo hacerse el traspaso.");
        EXPECT_EQ(leer("1200"), "500");
        EXPECT_EQ(leer("1201"), "500");
        EXPECT_EQ(leer("1192"), "0.25");
        EXPECT_EQ(leer("1193"), "-");
    }
}

// ---- What each detail writes, against the name its wizard lists ---------------------------------------

// The codes the printed return shows under box n: every back-page part whose caption covers it
// ("Recuadro 13 y 14: ..." covers 13 and 14).
QSet<int> codigosImpresosRecuadro(int n) {
    QSet<int> r;
    static const QRegularExpression cubre(QStringLiteral("^Recuadro (\\d+)(?: y (\\d+))?"));
    for (const print::ParteRecuadro& p : print::partesRecuadros()) {
        const QRegularExpressionMatch m = cubre.match(p.caption);
        if (!m.hasMatch() || (m.captured(1).toInt() != n && m.captured(2).toInt() != n)) continue;
        for (const QString& nombre : p.nombres)
            if (nombre.startsWith(QLatin1String("C_"))) r.insert(nombre.mid(2).toInt());
    }
    return r;
}

// What a detail's name promises: the codes of the box it names ("Recuadro 9: FUR", "Recuadro N° 12
// ..."), or the codes it names ("Código 923", "... (1040 y 1041)", "... (código 113)"); nothing for a
// name of neither kind.
QSet<int> codigosDelNombre(const QString& nombre) {
    static const QRegularExpression recuadro(QStringLiteral("^Recuadro (?:N° )?(\\d+)"));
    if (const QRegularExpressionMatch m = recuadro.match(nombre); m.hasMatch())
        return codigosImpresosRecuadro(m.captured(1).toInt());
    QSet<int> r;
    static const QRegularExpression codigo(QStringLiteral("^Código (\\d+)$"));
    if (const QRegularExpressionMatch m = codigo.match(nombre); m.hasMatch()) r.insert(m.captured(1).toInt());
    static const QRegularExpression parentesis(QStringLiteral("\\(([^)]*)\\)"));
    if (const QRegularExpressionMatch m = parentesis.match(nombre); m.hasMatch()) {
        static const QRegularExpression numero(QStringLiteral("\\d+"));
        for (auto it = numero.globalMatch(m.captured(1)); it.hasNext();)
            r.insert(it.next().captured(0).toInt());
    }
    return r;
}

// The codes a box form computes (its grey, written boxes): the totals a transfer's amounts feed.
QSet<int> codigosCalculados() {
    QSet<int> r;
    for (const std::span<const boxes::CajaRecuadro>& cajas : boxes::cajasDeclaradas())
        for (const boxes::CajaRecuadro& c : cajas)
            if (c.tipo == boxes::TipoCaja::Calculada) r.insert(int(c.carga));
    return r;
}

// Every code with an amount, as numbers (a code's text read as the store shows it).
std::map<int, double> montosGuardados() {
    std::map<int, double> r;
    for (platform::db::Recordset rs =
             gConexionF22.query(QStringLiteral("select Cod, Valor from Tablacodigo"));
         !rs.eof(); rs.moveNext())
        r[rs.field(0).toInt()] = ValorMonto(rs.field(1).toString());
    return r;
}

// Every named value: "group/name" -> text.
std::map<QString, QString> nombradosGuardados() {
    std::map<QString, QString> r;
    for (platform::db::Recordset rs =
             gConexionF22.query(QStringLiteral("select IDDetalle, NOMBRE, Valor from DetalleCod"));
         !rs.eof(); rs.moveNext())
        r[rs.field(0).toString() + u'/' + rs.field(1).toString()] = rs.field(2).toString();
    return r;
}

class ZorNombres : public Zor {
protected:
    void SetUp() override {
        Zor::SetUp();
        QDir().mkpath(fx.env.root() + "/PAR");
        testsupport::plantillaTraspaso(fx.env);
        transfer::gGestorPlantilla().AbrirConexion(transfer::rutaPlantilla(), "Plantilla",
                                                   transfer::gNumErrorTraspaso, transfer::gDescErrorTraspaso,
                                                   0);
        ASSERT_EQ(transfer::gNumErrorTraspaso, 0) << transfer::gDescErrorTraspaso.toStdString();
    }
    void TearDown() override { transfer::gGestorPlantilla().CerrarConexion("Plantilla"); }
};

// Each detail runs through the driver with every code it accepts in its export: what it stores lies
// where the name the wizard lists says (the box it names, or the codes it names and their named
// values), anything else it changes is a total a box computes, and it stores something.
TEST_F(ZorNombres, EachDetailWritesWhereItsWizardNameSays) {
    for (const transfer::zor::DetalleZor& d : transfer::zor::detallesZor()) {
        const QString nombre = transfer::NombreDetalleOrigen(1, d.id, 3);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(d.id).arg(nombre).toStdString());
        regimen(d.ofrecido(1) ? 1 : d.ofrecido(2) ? 2 : 3);
        // Every accepted code on the line the detail reads, with amounts of its own.
        const int linea = kUnoPorDetalle[size_t(d.id - 11)].linea;
        std::vector<FilaZor> filas;
        for (size_t i = 0; i < d.entradas.size(); ++i)
            filas.push_back({linea, d.entradas[i].codigo, double(1000 + 10 * i)});
        exportar(filas);
        transfer::gProdDestino() = transfer::ProdDestino();
        transfer::gProdDestino().ID = 1;
        transfer::gProdDestino().AgregarProdOrigen(3, "ZOR");
        transfer::ProdOrigen& o = transfer::gProdDestino().ProdOrigenes(1);
        o.DirTmp = carpeta;
        o.AgregarDetalle(short(d.id), nombre, true);
        const std::map<int, double> antes = montosGuardados();
        const std::map<QString, QString> nombradosAntes = nombradosGuardados();
        QString informe;
        transfer::TraspasaDestinoF22(informe);
        ASSERT_EQ(informe, "El traspaso terminó exitosamente.");
        const std::map<int, double> despues = montosGuardados();
        QSet<int> escritos;
        for (const auto& [codigo, monto] : despues)
            if (monto != (antes.contains(codigo) ? antes.at(codigo) : 0.0)) escritos.insert(codigo);
        QSet<QString> nombrados;
        for (const auto& [clave, valor] : nombradosGuardados())
            if (!nombradosAntes.contains(clave) || nombradosAntes.at(clave) != valor) nombrados.insert(clave);
        const QSet<int> prometidos = codigosDelNombre(nombre);
        // A name that names no code nor box names IDPC credits: they live as named values of group 8.
        if (prometidos.isEmpty()) {
            EXPECT_TRUE(escritos.isEmpty()) << escritos.size() << " codes stored";
            EXPECT_FALSE(nombrados.isEmpty());
            for (const QString& n : nombrados)
                EXPECT_TRUE(n.startsWith(QLatin1String("8/"))) << n.toStdString();
            continue;
        }
        // What came from the export lies where the name says; what else changed is a total it feeds.
        QSet<int> aceptados;
        for (const transfer::zor::EntradaZor& e : d.entradas) aceptados.insert(e.codigo);
        for (int c : escritos) {
            if (prometidos.contains(c)) continue;
            if (aceptados.contains(c))
                ADD_FAILURE() << "code " << c << " is not where the name says";
            else
                EXPECT_TRUE(codigosCalculados().contains(c)) << "code " << c << " is no total of a box";
        }
        // The named values it keeps belong to a code it names.
        QSet<QString> grupos;
        for (int c : prometidos) grupos.insert(QString::number(TraerIdDetalleCodigo(QString::number(c))));
        for (const QString& n : nombrados)
            EXPECT_TRUE(grupos.contains(n.section(u'/', 0, 0)) || d.respondeRec23) << n.toStdString();
        EXPECT_FALSE(escritos.isEmpty() && nombrados.isEmpty()) << "nothing stored";
    }
}

}  // namespace
