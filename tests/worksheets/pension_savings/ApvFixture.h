#pragma once
// The taxpayer of the voluntary-savings worksheet tests: the family (and the institutions list)
// registered, one or two institutions of each list type, income year 2021, factors 1 unless a test
// says otherwise; the stored rows as one text.
#include <gtest/gtest.h>

#include "store/Mensajes.h"
#include "support/HojasFixture.h"
#include "worksheets/pension_savings/RegistroAhorroPrevisional.h"
#include "worksheets/presumed_income/RegistroRentaPresunta.h"

namespace apv_test {

using testsupport::clic;

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/pension_savings"), name);
}

// What Tab reaches after the month boxes of these worksheets, back round to the certificate.
inline QStringList tabTrasLosMeses() {
    return {"Ok", "Company", "Empre", "cmdDetalle", "BtElim", "Calculadora", "Certif"};
}

class Apv : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        CargarTablaMensajes();
        worksheets::registrarHojasRentaPresunta();
        worksheets::registrarHojasAhorroPrevisional();
        gAnioComercial = 2021;
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 1.0;
        gLineaActual = 72;
        gCodigoActual = 767;
        gTipoAporteAPV.clear();
        gClaseAporteAPV.clear();
        for (const char* tipo : {"APCV", "APVO", "REAP", "RETA"}) institucion(tipo, "001", "Banco Uno");
        institucion("APCV", "002", "Banco Dos");
        institucion("RETA", "002", "AFP Dos");
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        gTipoAporteAPV.clear();
        gClaseAporteAPV.clear();
        HojasTest::TearDown();
    }
    void institucion(const char* tipo, const char* item, const char* nombre) const {
        testsupport::execSql(
            db(), QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA) VALUES (?, ?, ?)"),
            {QString::fromLatin1(tipo), QString::fromLatin1(item), QString::fromUtf8(nombre)});
    }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    // The rows a query answers, joined by ";" (columns by "|").
    QString tabla(const QString& s) const { return testsupport::rowsSql(db(), s).join(u';'); }
    // A month box typed and left, as the user does.
    static void escribir(testsupport::FormDriver& d, platform::forms::TextBox& caja, const QString& texto,
                         QWidget& destino) {
        d.focus(caja);
        caja.selectAll();
        d.typeText(texto);
        d.focus(destino);
    }
};

}  // namespace apv_test
