#pragma once
// The small returns of the golden passes, loaded into the open taxpayer's F22 database: a person with
// wages, fees, dividends, PPM and a pension saving; a legal entity of regime 1; a person under the
// additional tax with code 68 marked; a company of the art. 14 D N°8 transparency regime and its owner.
#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantList>
#include <utility>

#include "common/GlobalF22Mensual.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/SociedadesProfesionales.h"

namespace golden_detail {

// The year's parameters every golden pass runs with: the UTA, the brackets, the year, the readjustment
// rate, the monthly UTM and UF and a readjustment factor of 1.
inline void parametrosDelAnio() {
    gValorUta = 600000;
    gTopeQuinceUta = 15 * gValorUta;
    gUltimoTramoIgc = 7;
    gAnioComercial = 2021;
    gTasaReajustePago = 4.2;
    gUtmMensual.fill(50000);
    gUfMensual.fill(30000);
    gUfCierre = 30000;
    gFactorActualizacion.fill(1);
}

inline void pon(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
inline void det(const char* nombre, double grupo, const QString& v) {
    ASSERT_TRUE(GuardarDetalle(QLatin1String(nombre), grupo, v, 1));
}
inline void sql(const QString& s, const QVariantList& p) {
    ASSERT_GE(gConexionF22.execute(s, p), 0) << gConexionF22.errorDescription().toStdString();
}

// A row of the PPM worksheet.
inline void ppm(double monto) {
    sql(QStringLiteral(
            "insert into EDAXX2018 (CODIGOF22, IDU, c3, c5, c7, c9, c11, c13, c15) values (?, ?, ?, "
            "0, 0, 0, 0, 0, 0)"),
        {QStringLiteral("36"), QStringLiteral("74"), monto});
}

// A dividend row of the capital-income worksheet (amount in C1, every other amount column 0).
inline void dividendo(double monto) {
    QStringList columnas, marcas;
    QVariantList valores{QStringLiteral("02"), QStringLiteral("DIV"), QStringLiteral("001")};
    for (int k = 1; k <= 33; ++k) {
        if (k == 25) continue;
        columnas << QStringLiteral("C%1").arg(k);
        marcas << QStringLiteral("?");
        valores << (k == 1 ? monto : 0.0);
    }
    sql(QStringLiteral("insert into EDAXX2018 (IDU, TIPO1, NUMITEM, %1) values (?, ?, ?, %2)")
            .arg(columnas.join(u", "), marcas.join(u", ")),
        valores);
}

inline void persona() {
    gTipoContribuyente = 7;
    gTipoRegimen = 0;
    gTributaComoPersona = 1;
    // Wages of two employers, taken as historic amounts (updating factor 1).
    const QString certificado = QStringLiteral(
        "insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03, IMPRETE03) values ('EMP7', ?, ?, "
        "'H', ?, ?)");
    sql(certificado, {QStringLiteral("001"), QStringLiteral("000001"), 6000000, 150000});
    sql(certificado, {QStringLiteral("002"), QStringLiteral("000002"), 3000000, 50000});
    // Fees: a certificate of 10,000,000 gross with 1,075,000 withheld (historic amounts of May), the
    // box-1 net the fees form stores from it (10,000,000 less the presumed 30 %), and 500,000 of PPM.
    sql(QStringLiteral(
            "insert into EDA11 (TIPOITEM, Variante, NUMITEM, TValor, Renta05, Impues05) values (?, "
            "?, ?, ?, ?, ?)"),
        {QStringLiteral("EMP5"), QStringLiteral("1"), QStringLiteral("001"), QStringLiteral("H"), 10000000,
         1075000});
    pon(618, 7000000);
    ppm(500000);
    // Dividends of 800,000, below 20 UTM (1,000,000), without credits.
    dividendo(800000);
    // A voluntary pension saving deposited directly with the fund, in March.
    sql(QStringLiteral("insert into EDA00 (TIVALMES, NUMITEM, MES03) values (?, ?, ?)"),
        {QStringLiteral("APCVOL"), QStringLiteral("001"), 200000});
}

inline void personaJuridica() {
    gTipoContribuyente = 1;
    gTipoRegimen = 1;
    gTributaComoPersona = 0;
    pon(618, 5000000);
    ppm(300000);
}

inline void impuestoAdicional() {
    gTipoContribuyente = 7;
    gTipoRegimen = 0;
    gTributaComoPersona = 1;
    gImpuestoAdicional = true;
    pon(68, 1);
    det("Tasa45", 5, QStringLiteral("42"));
    det("GARECH45", 5, QStringLiteral("1000000"));
}

// A company of the transparency regime (regime 3), RUT 76.123.456-0. Box 7: balances 1008 = 500,000 and
// 1009 = 250,000, imputed in the year 1011 = 200,000 and 1012 = 100,000. Box 22: income received 1600 =
// 30,000,000 and 1819 = 500,000, wages paid 1616 = 8,000,000 and supplies of last year paid 1820 =
// 1,000,000. Box 23 declared ("SI"): initial CPTS 1580 = 2,000,000, withdrawals 1576 = 800,000.
inline void empresaTransparente() {
    gImpuestoAdicional = false;
    gMarcaCodigo68 = false;
    gTipoContribuyente = 4;
    gTipoRegimen = 3;
    gTributaComoPersona = 0;
    gRutCarpeta = QStringLiteral("76123456");
    const std::pair<int, double> codigos[] = {{1008, 500000},   {1009, 250000}, {1011, 200000},
                                              {1012, 100000},   {1600, 30000000}, {1819, 500000},
                                              {1616, 8000000},  {1820, 1000000}, {1580, 2000000},
                                              {1576, 800000}};
    for (const auto& [c, v] : codigos) pon(c, v);
    det("REC23", 39, QStringLiteral("1"));
}

// The company's only owner, a person of no regime: the company's base assigned whole in a row of the
// worksheet of income from art. 14 D N°8 companies, with an IDPC credit without refund right of
// 300,000, one with it of 200,000 and PPM put at her disposal of 150,000.
inline void propietarioTransparente() {
    gImpuestoAdicional = false;
    gMarcaCodigo68 = false;
    gTipoContribuyente = 7;
    gTipoRegimen = 0;
    gTributaComoPersona = 1;
    gRutCarpeta = QStringLiteral("13245768");
    sql(QStringLiteral(
            "insert into EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, MONCREDISD, PORCREDI, OTRO1, "
            "OTRO2, OTRO3, OTRO4, OTRO5, OTRO6, OTRO7, OTRO8) values (?, ?, ?, ?, ?, 0, 0, ?, ?, 0, 0, 0, 0, "
            "0, 0, ?)"),
        {QStringLiteral("66"), QStringLiteral("002"), QStringLiteral("Transportes Andes SpA"),
         QStringLiteral("761234560"), 21800000, 300000, 200000, 150000});
}

// Every row of a query as stored, each value with its kind: the bytes the return keeps.
inline QStringList filas(const QString& sql) {
    QStringList r;
    for (auto rs = gConexionF22.query(sql); !rs.eof(); rs.moveNext()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.field(i);
            f << (v.isNull() ? QStringLiteral("<null>")
                             : QString::fromLatin1(v.typeName()) + u':' + v.toString());
        }
        r << f.join(u'|');
    }
    return r;
}

// The flags a taxpayer's opening sets, as for a person of regime 0.
inline void aLaPartida() {
    OlvidaTotalSociedadesProfesionales();
    gImpuestoAdicional = false;
    gMarcaCodigo68 = false;
    gRegimenTransparente = 0;
    gTributaComoPersona = 1;
    gTipoContribuyente = 7;
    gTipoRegimen = 0;
}

}  // namespace golden_detail
