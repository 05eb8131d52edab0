#pragma once
// What the engine's fixtures share: the taxpayer they start from (a person of the given type without
// a regime and without flags, taxed as a person, income year 2021, a UTM of 50,000 in every month,
// a UTA of 600,000 and readjustment factors of 1), and the ways their cases reach the open F22
// database: a code read as an amount, a code stored as the pages store it, a statement run with its
// error shown when it fails. A fixture sets what it needs beyond these after personaSinRegimen.
#include <gtest/gtest.h>

#include <QString>
#include <QVariantList>

#include "common/Conv32.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace testsupport {

inline void personaSinRegimen(int tipoContribuyente) {
    gTipoContribuyente = tipoContribuyente;
    gTipoRegimen = 0;
    gTributaComoPersona = 1;
    gImpuestoAdicional = false;
    gMarcaCodigo68 = false;
    gRegimenTransparente = 0;
    gAnioComercial = 2021;
    gValorUta = 600000;
    gUtmMensual.fill(50000);
    gFactorActualizacion.fill(1);
}

// A fixture's codes and statements (its own `det` and readers beside them).
struct CodigosF22 {
    static double cod(double c) { return ValorMonto(TraerCodigo(c)); }
    static void pon(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
    static void sql(const QString& s, const QVariantList& p = {}) {
        ASSERT_GE(gConexionF22.execute(s, p), 0) << gConexionF22.errorDescription().toStdString();
    }
};

}  // namespace testsupport
