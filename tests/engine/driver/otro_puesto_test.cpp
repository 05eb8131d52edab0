// The pass on the installation's server begins on what the desk holds, without waiting for a look at
// other desks' commits; the server checks, in the pass's own transaction, that none came since. When
// another desk wrote the return or the administration database after the desk's last look, the pass's
// first run keeps nothing and says nothing, and the pass runs again on what the other desk wrote. (Only
// a server has other desks: these run on one whatever the run, and are skipped without it.)
#include <gtest/gtest.h>

#include <map>

#include "EnServidorFixture.h"
#include "engine/RecalculoF22.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

namespace otro_puesto_test {

struct OtroPuesto : enginetest::EnServidor {
    // A statement of another program on the server (another desk's write).
    void otroEscribe(const QString& sql) { ASSERT_TRUE(testsupport::servidorCompartido().psql(sql, base).has_value()); }
    // A code as the server holds it (read from outside the desk).
    QString guardado(int codigo) {
        return testsupport::servidorCompartido()
            .psql(QStringLiteral("SELECT string_agg(valor, ',') FROM q_ruts_12345678_form2222_form2222_mdb.tablacodigo "
                                 "WHERE cod = '%1'")
                      .arg(codigo),
                  base)
            .value_or(QStringLiteral("<error>"));
    }
};

}  // namespace otro_puesto_test

using otro_puesto_test::OtroPuesto;

// Between the pass's look at the return (its first step) and its transaction's beginning, another desk
// commits a detail value the pass reads and the desk holds. The pass runs twice, says nothing, and stores
// what follows the other desk's write. (The looks at the administration database that go in the pass's
// transaction are the store's own tests': here it stays in files.)
TEST_F(OtroPuesto, APassBegunOnWhatWasHeldRunsAgainOnAnotherDesksCommit) {
    f.services.answerAllMessages(platform::vbOK);
    det(QStringLiteral("AHOneg16"), 30, QStringLiteral("600"));
    det(QStringLiteral("CAHODES09"), 25, QStringLiteral("-100"));
    pon(930, 100);
    ASSERT_TRUE(RecalculoF22(true, false));
    ASSERT_TRUE(RecalculoF22(true, false));
    ASSERT_EQ(guardado(705), QStringLiteral("400"));
    std::map<QString, int> pasos;
    engine::setObservadorPasos([&](const QString& paso) {
        if (paso == u"AbrirBaseF22" && pasos[paso] == 0)
            otroEscribe(QStringLiteral("UPDATE q_ruts_12345678_form2222_form2222_mdb.detallecod SET valor = '900' "
                                       "WHERE nombre = 'AHOneg16'"));
        ++pasos[paso];
    });
    const size_t mensajes = f.services.messages().size();
    EXPECT_TRUE(RecalculoF22(true, false));
    engine::setObservadorPasos({});
    EXPECT_EQ(pasos["AbrirBaseF22"], 2) << "the pass ran again";
    EXPECT_EQ(f.services.messages().size(), mensajes) << f.services.messageTexts().join('\n').toStdString();
    EXPECT_EQ(guardado(705), QStringLiteral("700"));
    EXPECT_EQ(cod(705), 700);
}

// The return dropped by another desk or program after the desk's last look: the pass's first step takes the
// return's tables as held, its transaction's check finds the schema gone, and the pass runs again, ending
// at that step as for a missing return: quietly, and making nothing.
TEST_F(OtroPuesto, AReturnDroppedSinceWhatWasHeldEndsThePassQuietly) {
    f.services.answerAllMessages(platform::vbOK);
    ASSERT_TRUE(RecalculoF22(true, false));
    ASSERT_TRUE(RecalculoF22(true, false));
    otroEscribe(QStringLiteral("DROP SCHEMA q_ruts_12345678_form2222_form2222_mdb CASCADE"));
    std::map<QString, int> pasos;
    engine::setObservadorPasos([&](const QString& paso) { ++pasos[paso]; });
    const size_t mensajes = f.services.messages().size();
    EXPECT_TRUE(RecalculoF22(true, false));
    engine::setObservadorPasos({});
    EXPECT_EQ(pasos["ExisteBaseF22"], 2) << "the pass ran again";
    EXPECT_EQ(f.services.messages().size(), mensajes) << f.services.messageTexts().join('\n').toStdString();
    EXPECT_FALSE(store::existeBaseF22());
}
