// The figures the box forms of the section list only preview: box 7's totals, box 9's reclassification
// and CIDPC remnant, box 23's totals while its question is answered "SI", and box 6's balances of the
// art. 14 A and Pro Pyme regimes, which other regimes hold at 0. A pass stores each from the typed
// amounts, and a return without them gains no rows.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "EngineFixture.h"

namespace {

using enginetest::EngineTest;

std::optional<double> fila(double codigo) {
    platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("select valor from Tablacodigo where Cod = ?"), {QString::number(qint64(codigo))});
    if (!rs.isOpen() || rs.eof()) return std::nullopt;
    return rs.field(0).toDouble();
}

TEST_F(EngineTest, APassStoresTheFiguresTheBoxFormsOfTheSectionListPreview) {
    struct Caso {
        const char* nombre;
        int regimen;
        const char* rec23;  // the answer of box 23, nullptr: none
        std::vector<std::pair<double, double>> tecleado;
        std::vector<std::pair<double, std::optional<double>>> esperado;
        std::vector<std::pair<const char*, const char*>> tasas;  // box 6's rates: before, after
    };
    const Caso casos[] = {
        {"box 9: 1167 takes 1161, 1174 = 1171 - 1172 + 1173, a negative kept",
         1,
         nullptr,
         {{1161, 2500}, {1171, 5000}, {1172, 7000}, {1173, 1000}},
         {{1167, 2500}, {1174, -1000}},
         {}},
        {"box 7 of a transparency company: each column floored at 0",
         3,
         nullptr,
         {{1008, 1000}, {1011, 300}, {1009, 50}, {1012, 80}},
         {{1096, 700}, {1097, 0}, {1106, std::nullopt}},
         {}},
        // Box 22: income 300,000 of deferred income, costs 1,500,000, a loss of 1,200,000. Box 23:
        // 2,000,000 - (1,200,000 + 300,000).
        {"box 23 with SI, from box 22 as the pass computed it",
         3,
         "1",
         {{1011, 300'000}, {1616, 1'500'000}, {1580, 2'000'000}},
         {{1630, -1'200'000}, {1712, 0}, {1713, 1'200'000}, {1715, 300'000}, {1581, 500'000}, {1583, 0}},
         {}},
        {"box 23 with NO keeps what is stored",
         3,
         "2",
         {{1580, 2'000'000}, {1581, 77}},
         {{1581, 77}, {1713, std::nullopt}},
         {}},
        {"box 6 of regime 3: the balances of regimes 1 and 2 at 0",
         3,
         nullptr,
         {{1193, 5}, {1691, 6}, {238, 7}, {1137, 8}},
         {{1193, 0}, {1691, 0}, {238, 0}, {1137, 8}, {1194, std::nullopt}},
         {{"0,250000", "0"}, {"0", "0"}}},
        {"box 6 of regime 7 too", 7, nullptr, {{1197, 9}}, {{1197, 0}}, {{"0,3", "0"}, {"", ""}}},
        {"box 6 of regime 1 keeps them",
         1,
         nullptr,
         {{1193, 5}, {1691, 6}},
         {{1193, 5}, {1691, 6}},
         {{"0,250000", "0,250000"}, {"0,333333", "0,333333"}}},
        {"nothing typed: no rows",
         0,
         nullptr,
         {},
         {{1167, std::nullopt},
          {1174, std::nullopt},
          {1096, std::nullopt},
          {1712, std::nullopt},
          {1193, std::nullopt}},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql(QStringLiteral("delete from Tablacodigo"));
        gTipoRegimen = c.regimen;
        det(QStringLiteral("REC23"), 39, QString::fromLatin1(c.rec23 ? c.rec23 : "0"));
        for (const auto& [codigo, valor] : c.tecleado) pon(codigo, valor);
        const char* const claves[] = {"1191", "1192"};
        for (size_t i = 0; i < c.tasas.size(); ++i)
            ASSERT_TRUE(
                GuardarCodigoTexto(QString::fromLatin1(claves[i]), 2, QString::fromUtf8(c.tasas[i].first)));
        RecalculoF22(true, false);
        ASSERT_TRUE(engine::ultimaPasadaGuardada());
        // A figure of 0 needs no row: an absent one reads 0.
        for (const auto& [codigo, valor] : c.esperado) {
            if (valor)
                EXPECT_EQ(fila(codigo).value_or(0), *valor) << codigo;
            else
                EXPECT_EQ(fila(codigo), std::nullopt) << codigo;
        }
        for (size_t i = 0; i < c.tasas.size(); ++i)
            EXPECT_EQ(TraerCodigoTexto(QString::fromLatin1(claves[i])), QString::fromUtf8(c.tasas[i].second))
                << claves[i];
    }
}

}  // namespace
