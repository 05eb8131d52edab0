// The sale types, the party answers and the decision list both sales worksheets share.
#include "worksheets/share_sales/GrillaEnajenaciones.h"

#include <gtest/gtest.h>

namespace grilla_enajenaciones_test {

using namespace worksheets;

// The codes 0 to 5 must survive the round trip: code to exact name, upper-cased name back to code,
// lower-cased name accepted. The name of type 5 contains á and í, so a comparison that folds ASCII
// letters alone would fail on it.
TEST(TiposEnajenacion, BothDirectionsWithoutRegardToCase) {
    struct Case {
        int tipo;
        const char* texto;
    };
    const Case cases[] = {{0, "Acciones"},          {1, "Derechos Sociales"}, {2, "Cuotas de FI o FM"},
                          {3, "Pertenencias Mineras"}, {4, "Derechos de Aguas"}, {5, "Bonos y demás títulos"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(TraeTipoEnja(c.tipo), t);
        EXPECT_EQ(TraeIDTipoEnja(t.toUpper()), c.tipo);
        EXPECT_TRUE(ghVeriTipo(t.toLower()));
    }
    EXPECT_EQ(TraeTipoEnja(6), "");
    // The whole name has to match: the first word of type 5 alone gives -1, which cannot be
    // confused with a valid code, as those start at 0.
    EXPECT_EQ(TraeIDTipoEnja(QStringLiteral("Bonos")), -1);
    EXPECT_FALSE(ghVeriTipo(QString()));
    EXPECT_TRUE(ghVeriRelacionados(QStringLiteral("si")));
    EXPECT_TRUE(ghVeriRelacionados(QStringLiteral("NO")));
    EXPECT_FALSE(ghVeriRelacionados(QStringLiteral("S")));
}

TEST(TiposEnajenacion, DecisionListAndSalesGrid) {
    EXPECT_EQ(itemsDecision(false).size(), 2u);
    ASSERT_EQ(itemsDecision(true).size(), 1u) << "an additional-tax taxpayer has no accrued basis";
    EXPECT_EQ(itemsDecision(true)[0].first, "Renta Percibida");
    const DeclaracionGrilla& g = grillaVentas(TipoColumna::MontoSinChequeo);
    // Asserted rather than expected, because the column indexes used below would read past the end
    // of a shorter list.
    ASSERT_EQ(g.columnas.size(), 12u);
    EXPECT_EQ(g.columnas[kColPrecio].tipo, TipoColumna::MontoSinChequeo);
    EXPECT_EQ(grillaVentas(TipoColumna::Monto).columnas[kColPrecio].tipo, TipoColumna::Monto);
    EXPECT_STREQ(g.columnas[kColPrecioAct].titulo0, "Valores actualizados al 31.12.2021");
    EXPECT_TRUE(g.columnas[kColTipo].dato) << "the type is stored as its code";
}

}  // namespace grilla_enajenaciones_test
