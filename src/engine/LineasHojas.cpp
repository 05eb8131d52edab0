#include "engine/LineasHojas.h"

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/AyudasMotor.h"
#include "engine/SumasHojas.h"
#include "store/Global.h"

void CalcCod600() { engine::guardarCodigo(600, TotalEDAXX2018Caso(QStringLiteral("01"), QString(), 1)); }

void CalcCod108y603() {
    using engine::detalle;
    platform::db::Recordset rs = engine::consulta(QStringLiteral(
        "select Sum(RentaC)as SumaMonto, Sum(MONCREDI)as SumaCredCD, Sum(MONCREDISD)as SumaCredSD  "
        "from EDAXX where IDU = '04' "));
    double monto = 0, creditoCD = 0, creditoSD = 0;
    if (!rs.eof()) {
        monto = engine::campo(rs, QStringLiteral("SumaMonto"));
        creditoCD = engine::campo(rs, QStringLiteral("SumaCredCD"));
        creditoSD = engine::campo(rs, QStringLiteral("SumaCredSD"));
    }
    const double renta = detalle(QStringLiteral("BiRCDer04"), 24) + detalle(QStringLiteral("VeRenta04"), 24) +
                         detalle(QStringLiteral("MeRenta04"), 24) + detalle(QStringLiteral("BiRaAf04"), 24);
    double credito = detalle(QStringLiteral("BiCDerCr04"), 24) + detalle(QStringLiteral("VeC1era04"), 24) +
                     detalle(QStringLiteral("MeC1era04"), 24) + detalle(QStringLiteral("BiRaAfCr04"), 24);
    engine::guardarCodigo(108, monto + renta);
    if (TipoContrib7BajoLimite()) credito = 0;
    engine::guardarCodigo(603, creditoCD + credito);
    engine::guardarCodigo(1781, creditoSD);
}

void CalcCod604y109() {
    engine::guardarCodigo(604, engine::codigo(954) + engine::codigo(956));
    engine::guardarCodigo(109, engine::codigo(955) + engine::codigo(957));
}

void CalcCod605() {
    engine::guardarCodigo(
        605, ValorMonto(gRutCarpeta) >= 50000000 ? 0 : engine::detalle(QStringLiteral("TR07_97"), 4));
}
