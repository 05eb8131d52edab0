#include "engine/RentaTotal.h"

#include <cmath>

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/ImpuestoAdicional.h"
#include "engine/ImpuestoUnicoArt21.h"
#include "engine/SumasCapitales.h"
#include "store/GlobalF22.h"

void CalcCod169() {
    using engine::detalle;
    double perdidas = detalle(QStringLiteral("campo029"), 4) + detalle(QStringLiteral("campo025"), 4);
    perdidas += detalle(QStringLiteral("campo035"), 4);
    perdidas += detalle(QStringLiteral("Negat_1"), 4);
    perdidas += detalle(QStringLiteral("campo033"), 4);
    // Only a net loss on the line-9 sales counts, as a positive amount.
    gConexionF22.clearError();
    const double ventas = SumaEnajenacionesLinea(9, 0, 0);
    // The shared sum answers 0 when its statement fails; here a failure ends the pass like any other.
    if (gConexionF22.errorNumber() != 0) throw engine::ErrorMotor(gConexionF22.errorDescription());
    if (ventas < 0) perdidas += std::fabs(ventas);
    double cuenta = 0;
    if (engine::detalleTexto(QStringLiteral("NUMAP19"), 26) == u"N") {
        // The investment-account certificate with the lowest item number alone.
        const platform::db::Recordset rs =
            engine::consulta(QStringLiteral("select * from EDA63 Order by NUMITEM"));
        if (!rs.eof()) cuenta = ValorMonto(engine::campo(rs, QStringLiteral("R_Neg")));
    }
    perdidas += cuenta;
    const engine::TotalesCapitales t = engine::totalesCapitales();
    const double ganancias =
        t.codigo105 + t.incrementoDividendos + t.positivos + t.ajuste + t.negativos + t.incrementoCodigos;
    engine::guardarCodigo(169, SoloRentasCodigo161() ? 0 : std::fabs(MenorValor(ganancias, perdidas)));
}

void CalcCod158() {
    using engine::codigo;
    double s = 0;
    // Code 109 is not among the income lines of this total.
    for (const double c : {104.0, 105.0, 106.0, 108.0, 110.0, 152.0, 155.0, 161.0, 749.0, 955.0, 959.0,
                           1029.0, 1032.0, 1104.0, 1632.0, 1774.0})
        s += codigo(c);
    const double territorial = engine::impuestoTerritorial().total;  // stores code 166
    s -= codigo(907) + territorial;
    s -= codigo(169);
    s += codigo(9994);
    if (s < 0) s = 0;
    engine::guardarCodigo(158, s);
    if (s == 0)
        for (const double c : {765.0, 740.0, 750.0}) engine::guardarCodigo(c, 0);
}
