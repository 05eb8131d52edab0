// Box 9 (FUR register): the reclassification 1167 and the CIDPC remnant 1174 the box form shows and the
// transfer stores, from the box's stored amounts.
#include "LinesFixture.h"
#include "engine/Recuadro9.h"
#include "platform/db/Db.h"

using linestest::LinesTest;

TEST_F(LinesTest, Box9TotalsFollowTheStoredAmounts) {
    struct Case {
        const char* nombre;
        std::vector<std::pair<double, double>> codigos;
        double c1167, c1174;
    };
    // 1167 copies 1161, and 1174 is 1171 - 1172 + 1173: 5000 - 7000 + 1000 = -1000, with no floor
    // at 0.
    const Case casos[] = {
        {"the FUR taxed with the sole tax is reclassified whole", {{1161, 2000000}}, 2000000, 0},
        {"a remnant used beyond what there was stays negative",
         {{1171, 5000}, {1172, 7000}, {1173, 1000}},
         0,
         -1000},
        {"a stale reclassification follows 1161", {{1161, 300}, {1167, 55}, {1174, 9}}, 300, 0},
        {"the other amounts of the box count in neither",
         {{1160, 1}, {1162, 2}, {1163, 3}, {1164, 4}, {1166, 5}, {1168, 6}, {1169, 7}, {1170, 8}},
         0,
         0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from TablaCodigo");
        for (const auto& [codigo, valor] : c.codigos) pon(codigo, valor);
        // Gives 0 for a code the case does not list, just as a code without a row reads.
        const auto valor = [&c](double codigo) {
            for (const auto& [k, v] : c.codigos)
                if (k == codigo) return v;
            return 0.0;
        };
        // The same amounts go through totalesRecuadro9 directly and then through the stored codes,
        // so the two ways cannot drift apart unnoticed.
        const TotalesRecuadro9 t = totalesRecuadro9(valor(1161), valor(1171), valor(1172), valor(1173));
        EXPECT_EQ(t.reclasificacion, c.c1167);
        EXPECT_EQ(t.remanenteCidpc, c.c1174);
        CalcRecuadro9FUR();
        EXPECT_EQ(cod(1167), c.c1167);
        EXPECT_EQ(cod(1174), c.c1174);
    }
}

// A return without the box gains no rows for it.
TEST_F(LinesTest, Box9TotalsStoreNothingWhereNothingChanges) {
    sql("delete from TablaCodigo");
    CalcRecuadro9FUR();
    // The rows are counted in the table because cod reads 0 both for a missing row and for a
    // stored 0, and here only the first will do.
    const platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("select count(*) from TablaCodigo where Cod in (?, ?)"),
                           {QStringLiteral("1167"), QStringLiteral("1174")});
    // count(*) gives a row even for an empty table, so a recordset at its end means the query
    // itself failed; ASSERT stops before field(0) is read.
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), 0);
}
