/*
 * Fills the return's codes for withdrawals and for income assigned by transparent companies, each
 * routine from its own EDAXX rows or sheet totals. CalcCod104y106 stores totals only for a
 * taxpayer taxed as a person. CalcCodigosRP joins the group 40 details and code 1630 with the rows
 * of IDU 66, so those have to be stored before it runs.
 */
#include "engine/RetirosTransparentes.h"

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/CodigosRegimen.h"
#include "engine/SumasHojas.h"
#include "store/Global.h"

void CalcCod104y106() {
    // Any other taxpayer still gets the six codes written, as 0, so that amounts from an earlier
    // run do not remain.
    const bool persona = gTributaComoPersona != 0;
    const QString retiros = QStringLiteral("01");
    auto total = [&](int selector) {
        return persona ? TotalEDAXX2018Caso(retiros, QString(), selector) : 0.0;
    };
    engine::guardarCodigo(1592, total(9));
    engine::guardarCodigo(1024, total(7));
    engine::guardarCodigo(1593, total(10));
    engine::guardarCodigo(1025, total(8));
    engine::guardarCodigo(104, total(0));
    engine::guardarCodigo(106, persona ? TotalPartidasInciso3() : 0.0);
}

void CalcCodigosRP() {
    using engine::campo;
    using engine::detalle;
    // Box 22's base is the taxpayer's own attributed income only under the transparency regime: kept
    // from another regime, it is not counted.
    const double c1630 = CodigoDeOtroRegimen(1630) ? 0 : engine::codigo(1630);
    // Only a positive base of taxpayer type 7 counts: 500 gives 500, while a loss of -500 gives 0
    // and does not reduce the income from other companies.
    const double propia = gTipoContribuyente == 7 && c1630 > 0 ? ValorMonto(c1630) : 0;
    const double nssd = detalle(QStringLiteral("RP_C1NSSDDEVOL"), 40);
    const double nscd = detalle(QStringLiteral("RP_C1NSCDDEVOL"), 40);
    const double ssd = detalle(QStringLiteral("RP_C1SSDDEVOL"), 40);
    const double scd = detalle(QStringLiteral("RP_C1SCDDEVOL"), 40);
    const double ppm = detalle(QStringLiteral("RP_PPMDISP"), 40);
    // One row per paying company; a column a writer left empty counts 0.
    const platform::db::Recordset rs = engine::consulta(
        QStringLiteral(
            "select sum(RENTAC) as SRENTAC, sum(PORCREDI) as SPORCREDI, sum(OTRO1) as SOTRO1, "
            "sum(OTRO2) as SOTRO2, sum(OTRO3) as SOTRO3, sum(OTRO8) as SOTRO8 from EDAXX where IDU = ?"),
        {QStringLiteral("66")});
    auto s = [&](const char* columna) { return rs.eof() ? 0.0 : campo(rs, QLatin1String(columna)); };
    // An own base of 500,000 and two companies assigning 200,000 and 100,000 store 800,000.
    engine::guardarCodigo(1632, ValorMonto(propia + s("SRENTAC")));
    engine::guardarCodigo(1599, ValorMonto(nssd + s("SPORCREDI")));
    engine::guardarCodigo(1631, ValorMonto(nscd + s("SOTRO1")));
    engine::guardarCodigo(1597, ValorMonto(ssd + s("SOTRO2")));
    engine::guardarCodigo(1598, ValorMonto(scd + s("SOTRO3")));
    engine::guardarCodigo(1645, ValorMonto(s("SOTRO8") + ppm));
}
