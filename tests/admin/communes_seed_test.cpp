// The commune catalogue as install/PAR seeds it: every commune of the country for the tax year, each
// under its region, found by name the way the administration console looks a commune up.
#include "admin/AdminFixture.h"
#include "admin/Comuna.h"
#include "support/Printers.h"

namespace admintest {
namespace {

class CommunesSeedTest : public AdminFixture {
protected:
    // The ADM_REGION row of a region number (the number its name begins with).
    qint64 regionRow(int numero) {
        return scalar("SELECT ID_REGION FROM ADM_REGION WHERE REG_ORDEN = ?", {numero}).toLongLong();
    }
};

TEST_F(CommunesSeedTest, EveryCommuneOfTheCountryUnderItsRegion) {
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2022").toInt(), 346);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO <> 2022").toInt(), 0);

    struct Case {
        int numero;
        const char* region;
        int communes;
    } cases[] = {{15, "Arica y Parinacota", 4},
                 {1, "Tarapacá", 7},
                 {2, "Antofagasta", 9},
                 {3, "Atacama", 9},
                 {4, "Coquimbo", 15},
                 {5, "Valparaíso", 38},
                 {13, "Metropolitana", 52},
                 {6, "O'Higgins", 33},
                 {7, "Maule", 30},
                 {16, "Ñuble", 21},
                 {8, "Biobío", 33},
                 {9, "La Araucanía", 32},
                 {14, "Los Ríos", 12},
                 {10, "Los Lagos", 30},
                 {11, "Aysén", 10},
                 {12, "Magallanes", 11}};
    int total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        const qint64 row = regionRow(c.numero);
        ASSERT_GT(row, 0);
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2022 AND ID_REGION = ?", {row}).toInt(),
            c.communes);
        ListComuna l;
        l.ComunasAnio(2022, row);
        EXPECT_EQ(l.Count(), c.communes);
        total += c.communes;
    }
    EXPECT_EQ(total, 346);

    // Every row points at a region of both region tables, is active, holds an upper-case name and no
    // invented code.
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM ADM_COMUNA c WHERE NOT EXISTS (SELECT 1 FROM ADM_REGION r WHERE "
               "r.ID_REGION = c.ID_REGION) OR NOT EXISTS (SELECT 1 FROM ADM_REGION2019 r WHERE r.ID_REGION = "
               "c.ID_REGION)")
            .toInt(),
        0);
    EXPECT_EQ(rows("SELECT DISTINCT COM_ESTADO FROM ADM_COMUNA"), QStringList{"1"});
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_CODIGO IS NOT NULL AND COM_CODIGO <> ''").toInt(),
        0);
    for (const QString& nombre : rows("SELECT COM_NOMBRE FROM ADM_COMUNA")) {
        EXPECT_FALSE(nombre.trimmed().isEmpty());
        EXPECT_EQ(nombre, nombre.toUpper());
        EXPECT_EQ(nombre, nombre.trimmed());
    }
}

TEST_F(CommunesSeedTest, NamesAreUniqueAndTheStoredShortFormsKeepTheirIds) {
    // The column ignores case, so the grouping also catches names differing only in case. Unique in
    // the whole year, not only within a region: a lookup by name takes the first row it meets.
    EXPECT_EQ(rows("SELECT ID_REGION, COM_NOMBRE FROM ADM_COMUNA GROUP BY ID_REGION, COM_NOMBRE, COM_ANIO "
                   "HAVING COUNT(*) > 1"),
              QStringList{});
    EXPECT_EQ(rows("SELECT COM_NOMBRE FROM ADM_COMUNA GROUP BY COM_NOMBRE, COM_ANIO HAVING COUNT(*) > 1"),
              QStringList{});

    // The header and the upload file turn these stored forms back into the full names; a taxpayer's
    // commune id keeps pointing at the same commune.
    EXPECT_EQ(rows("SELECT ID_COMUNA, COM_NOMBRE, ID_REGION FROM ADM_COMUNA WHERE ID_COMUNA <= 10 ORDER BY "
                   "ID_COMUNA"),
              (QStringList{"1|SN P DE ATACAMA|3", "2|D DE ALMAGRO|4", "3|SN FCO MOSTAZAL|7", "4|MARCHIHUE|7",
                           "5|SN GREG ÑIQUEN|9", "6|SN JUAN DE LA C|13", "7|EST CENTRAL|16",
                           "8|P AGUIRRE CERDA|16", "9|PUERTO NATALES|15", "10|SANTIAGO|16"}));
    // Their full names are not seeded a second time.
    for (const char* full :
         {"SAN PEDRO DE ATACAMA", "DIEGO DE ALMAGRO", "MOSTAZAL", "SAN FRANCISCO DE MOSTAZAL", "MARCHIGÜE",
          "ÑIQUÉN", "ÑIQUEN", "SAN JUAN DE LA COSTA", "ESTACIÓN CENTRAL", "PEDRO AGUIRRE CERDA", "NATALES"})
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_NOMBRE = ?", {QString::fromUtf8(full)}).toInt(),
            0)
            << full;
}

TEST_F(CommunesSeedTest, TheConsoleFindsACommuneByNameWhateverItsCase) {
    struct Case {
        const char* typed;
        const char* stored;
        int region;  // region number
    } cases[] = {
        {"ÑUÑOA", "ÑUÑOA", 13},
        {"ñuñoa", "ÑUÑOA", 13},
        {"Ñuñoa", "ÑUÑOA", 13},
        {"concepción", "CONCEPCIÓN", 8},
        {"Chillán Viejo", "CHILLÁN VIEJO", 16},
        {"o'higgins", "O'HIGGINS", 11},  // an apostrophe in the name is only text
        {"ollagüe", "OLLAGÜE", 2},
        {"est central", "EST CENTRAL", 13},
        {"general lagos", "GENERAL LAGOS", 15},
        {"Torres del Paine", "TORRES DEL PAINE", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Comuna k;
        k.COM_NOMBRE = QString::fromUtf8(c.typed);
        ASSERT_TRUE(k.TraerpPorNombre());
        EXPECT_EQ(k.COM_NOMBRE, QString::fromUtf8(c.stored));
        EXPECT_EQ(k.ID_REGION, regionRow(c.region));
        EXPECT_EQ(k.COM_ANIO, 2022);

        // Loading the found id again gives the name the header shows.
        Comuna porId;
        porId.ID_COMUNA = k.ID_COMUNA;
        ASSERT_TRUE(porId.Traer());
        EXPECT_EQ(porId.COM_NOMBRE, QString::fromUtf8(c.stored));
    }

    // A name that is no commune, or a commune of another tax year, is not found.
    Comuna none;
    none.COM_NOMBRE = "NUNOA";
    EXPECT_FALSE(none.TraerpPorNombre());
    gAnioTributario = 2021;
    Comuna otherYear;
    otherYear.COM_NOMBRE = "ÑUÑOA";
    EXPECT_FALSE(otherYear.TraerpPorNombre());
}

}  // namespace
}  // namespace admintest
