#pragma once
// The worksheet tests' taxpayer with the presumed-income worksheets registered, on line 54, code 188
// unless a test says otherwise; the rows of the store as one text, a cell typed and accepted.
#include <gtest/gtest.h>

#include "common/Grid.h"
#include "support/HojasFixture.h"
#include "worksheets/presumed_income/RegistroRentaPresunta.h"

namespace presumed_income_test {

using testsupport::clic;

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/presumed_income"), name);
}

inline QString caption(const platform::forms::Label* l) { return l ? l->Caption() : QStringLiteral("<none>"); }

class Listas : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        worksheets::registrarHojasRentaPresunta();
        gTipoContribuyente = 1;
        gTasaIdpcTexto = QStringLiteral("25,0 ");
        gLineaActual = 54;
        gCodigoActual = 188;
        gVarianteHoja.clear();
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        gVarianteHoja.clear();
        HojasTest::TearDown();
    }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    // The rows a query answers, joined by ";" (columns by "|").
    QString tabla(const char* s) const { return testsupport::rowsSql(db(), QString::fromUtf8(s)).join(u';'); }
    static void guardar(std::initializer_list<std::pair<double, double>> codigos) {
        for (const auto& [c, v] : codigos) ASSERT_TRUE(GuardarCodigo(c, 1, v));
    }
    static void detalle(const char* nombre, const char* valor, int grupo = 24) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromUtf8(valor), 1));
    }
    static QString detalle(const char* nombre, int grupo = 24) { return HojasTest::detalle(nombre, grupo); }
    // A cell typed as the user types it and accepted with Tick.
    template <class H>
    static void escribir(testsupport::FormDriver& d, H& h, int fila, int col, const QString& texto) {
        IrACeldaGrilla(*h.GrPartic, fila, col);
        d.focus(*h.GrPartic);
        d.typeText(texto);
        clic(h.Tick);
    }
};

}  // namespace presumed_income_test
