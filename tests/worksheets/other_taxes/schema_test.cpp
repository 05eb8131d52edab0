// Every grid the family registers names tables and columns the taxpayer's database has.
#include <gtest/gtest.h>

#include "OtrosImpuestosFixture.h"
#include "worksheets/framework/Grilla.h"

namespace schema_test {

using Esquema = other_taxes_test::OtrosImpuestos;

TEST_F(Esquema, GridDeclarationsMatchTheF22Schema) {
    QStringList vistas;
    for (const auto& [nombre, grilla] : worksheets::grillasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        vistas << nombre;
        EXPECT_EQ(worksheets::faltasEnEsquema(gConexionF22, *grilla), QStringList());
    }
    for (const char* n : {"Dbx090", "Dbx265", "Dbx275"})
        EXPECT_EQ(vistas.count(QString::fromLatin1(n)), 1) << n << " listed once";
}

}  // namespace schema_test
