// Reads kept while their table stands: found again only for the same connection, table and key while
// nobody wrote the table, never when the table was written while it was read, at most the limit.
#include "store/LecturasGuardadas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "store/GlobalF22.h"
#include "support/F22Fixture.h"

namespace lecturas_guardadas_test {

class LecturasGuardadas : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store::asegurarConexionF22()); }
    void TearDown() override { store::setCachesActivas(true); }

public:
    static void escribir(const char* tabla) {
        ASSERT_GE(gConexionF22.execute(QStringLiteral("INSERT INTO %1 (NUMITEM) VALUES ('001')").arg(tabla)), 0);
    }

    // Reads the key of the table (counting the reads), running `durante` while it reads.
    std::shared_ptr<const int> leer(const char* tabla, const QString& clave,
                                    const std::function<void()>& durante = {}) {
        return guardadas.leer(gConexionF22, platform::db::tableKey(QString::fromLatin1(tabla)), clave, [&] {
            ++lecturas;
            if (durante) durante();
            return std::make_shared<const int>(lecturas);
        });
    }

protected:
    testsupport::F22Fixture f22;
    store::LecturasGuardadas<int> guardadas{2};
    int lecturas = 0;
};

TEST_F(LecturasGuardadas, FoundAgainOnlyWhileTheTableStands) {
    struct Caso {
        const char* nombre;
        std::function<void(LecturasGuardadas&)> entre;  // between a read and the next of the same key
        bool leeOtraVez;
    };
    const Caso casos[] = {
        {"nothing happened", [](LecturasGuardadas&) {}, false},
        {"another table written", [](LecturasGuardadas&) { escribir("EDA42"); }, false},
        {"its table written", [](LecturasGuardadas&) { escribir("EDA26"); }, true},
        {"another key read", [](LecturasGuardadas& t) { t.leer("EDA26", QStringLiteral("B")); }, false},
        {"two other keys read past the limit",
         [](LecturasGuardadas& t) {
             t.leer("EDA26", QStringLiteral("B"));
             t.leer("EDA42", QStringLiteral("A"));
         },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        leer("EDA26", QStringLiteral("A"));
        const std::shared_ptr<const int> antes = leer("EDA26", QStringLiteral("A"));
        c.entre(*this);
        const int hechas = lecturas;
        const std::shared_ptr<const int> despues = leer("EDA26", QStringLiteral("A"));
        EXPECT_EQ(lecturas > hechas, c.leeOtraVez);
        EXPECT_EQ(despues == antes, !c.leeOtraVez);
    }
}

TEST_F(LecturasGuardadas, NotKeptWhenItsTableWasWrittenWhileItWasRead) {
    leer("EDA26", QStringLiteral("A"), [] { escribir("EDA26"); });
    leer("EDA26", QStringLiteral("A"));
    EXPECT_EQ(lecturas, 2) << "read again";
    leer("EDA26", QStringLiteral("A"));
    EXPECT_EQ(lecturas, 2) << "the second read, taken while nobody wrote, kept";
}

TEST_F(LecturasGuardadas, NothingKeptWithTheCachesOff) {
    store::setCachesActivas(false);
    leer("EDA26", QStringLiteral("A"));
    leer("EDA26", QStringLiteral("A"));
    EXPECT_EQ(lecturas, 2);
}

}  // namespace lecturas_guardadas_test
