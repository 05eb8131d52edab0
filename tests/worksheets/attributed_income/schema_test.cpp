// Every grid these worksheets declare names tables and columns the taxpayer's database has.
#include <gtest/gtest.h>

#include "HojasFixture.h"
#include "worksheets/attributed_income/Dbx001.h"
#include "worksheets/attributed_income/Dbx263new.h"
#include "worksheets/attributed_income/Dbx270.h"

namespace schema_test {

using Esquema = attributed_test::HojasTest;

TEST_F(Esquema, GridDeclarationsMatchTheF22Schema) {
    QStringList vistas;
    for (const auto& [nombre, grilla] : worksheets::grillasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        vistas << nombre;
        EXPECT_EQ(worksheets::faltasEnEsquema(gConexionF22, *grilla), QStringList());
    }
    for (const char* n : {"Dbx001", "Dbx263new", "Dbx270"})
        EXPECT_TRUE(vistas.contains(QString::fromLatin1(n))) << n;
}

}  // namespace schema_test
