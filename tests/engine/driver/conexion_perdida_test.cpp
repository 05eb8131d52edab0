// The taxpayer's return on the installation's server, and the desk's connection lost in the middle of a
// pass or of a save: that action fails whole and says so, the return stays as it was, and the next
// action connects again and goes through. (Only a server loses a connection: these run on one whatever
// the run, and are skipped without it.)
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/RecalculoF22.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "store/Guardado.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

namespace conexion_perdida_test {

struct ConexionPerdida : testsupport::InstalacionEnServidor, enginetest::EngineTest {
    QString base;
    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        EngineTest::SetUp();
        base = f.env.conninfo().section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
        ASSERT_FALSE(base.isEmpty());
        ASSERT_TRUE(AbrirBaseF22());
        ASSERT_TRUE(gConexionF22.isServer());
    }
    void TearDown() override {
        gConexionF22.setStatementObserver({});
        EngineTest::TearDown();
    }
    // Every stored code of the return, as the server holds it (read from outside the desk).
    QString codigos() {
        return testsupport::servidorCompartido()
            .psql(QStringLiteral("SELECT string_agg(cod || '=' || coalesce(valor, ''), ',' ORDER BY cod) "
                                 "FROM q_ruts_12345678_form2222_form2222_mdb.tablacodigo WHERE coalesce(valor, '') <> ''"),
                  base)
            .value_or(QStringLiteral("<error>"));
    }
    // After the n-th write the desk's connection makes inside a transaction, the server ends it.
    void cortarTrasEscrituras(int n) {
        auto rs = gConexionF22.query(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(rs.isOpen() && !rs.eof());
        const QString pid = rs.field(0).toString();
        auto vistas = std::make_shared<int>(0);
        gConexionF22.setStatementObserver([this, pid, vistas, n](const platform::db::StatementRun& run) {
            if (run.writes.isEmpty() || !gConexionF22.inTransaction() || ++*vistas != n) return;
            testsupport::servidorCompartido().psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid),
                                                   base);
        });
    }
    // The server takes no new connection of the return's database (as one gone down), or takes them
    // again.
    void aceptarConexiones(bool si) {
        ASSERT_TRUE(testsupport::servidorCompartido().psql(
            QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS %2").arg(base, si ? "true" : "false")));
    }
};

}  // namespace conexion_perdida_test

using conexion_perdida_test::ConexionPerdida;

TEST_F(ConexionPerdida, APassCutShortStoresNothingSaysWhyAndTheNextPassRuns) {
    det("AHOneg16", 30, "600");
    det("CAHODES09", 25, "-100");
    pon(930, 100);
    const QString antes = codigos();
    f.services.answerAllMessages(platform::vbOK);
    cortarTrasEscrituras(3);
    EXPECT_FALSE(RecalculoF22(true, false));
    EXPECT_FALSE(gConexionF22.inTransaction());
    EXPECT_EQ(codigos(), antes);
    QStringList dichos = f.services.messageTexts();
    EXPECT_TRUE(dichos.join('\n').contains(QStringLiteral("Se perdió la conexión"))) << dichos.join('\n').toStdString();

    gConexionF22.setStatementObserver({});
    const size_t mensajes = f.services.messages().size();
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(f.services.messages().size(), mensajes);
    EXPECT_EQ(cod(705), 400);
    EXPECT_NE(codigos(), antes);
}

// A typed box's store of a row the desk holds goes ahead of the pass after it, its answer read in the pass's
// flight: when the server refused the store, or the connection ended once it went, the pass fails whole and
// keeps nothing, the user reads why once, the desk takes the amount as the server holds it, and the next
// pass runs. A return closed before any pass read the answer says the refusal as it closes.
TEST_F(ConexionPerdida, APassAfterATypedBoxWhoseStoreFailedKeepsNothingAndSaysWhyOnce) {
    // The server refuses one amount of code 930 (as it would at a full disk, or a lock it gave up on).
    const QString esquema = QStringLiteral("q_ruts_12345678_form2222_form2222_mdb");
    ASSERT_TRUE(testsupport::servidorCompartido().psql(
        QStringLiteral("CREATE FUNCTION %1.rechazar() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                       "IF NEW.cod = '930' AND NEW.valor = '777' THEN RAISE EXCEPTION 'monto rechazado'; END IF; "
                       "RETURN NEW; END$$; "
                       "CREATE TRIGGER rechazo BEFORE UPDATE ON %1.tablacodigo FOR EACH ROW EXECUTE FUNCTION %1.rechazar()")
            .arg(esquema),
        base));
    det("AHOneg16", 30, "600");
    det("CAHODES09", 25, "-100");
    f.services.answerAllMessages(platform::vbOK);
    struct Caso {
        const char* nombre;
        double tecleado;
        bool cortar;         // the server ends the desk's connection right after the store went
        const char* dicho;   // what the user reads
        bool cerrar = false;  // the return closed right after the store, before any pass
    };
    const Caso casos[] = {
        {"the store refused by the server", 777, false, "monto rechazado"},
        {"the connection ended after the store went", 200, true, "Se perdió la conexión"},
        {"the store refused, the return closed before a pass", 777, false, "monto rechazado", true},
    };
    // Every stored code but 930, whose store may have reached the server before its connection ended.
    const auto sin930 = [this] {
        QStringList l = codigos().split(u',');
        l.removeIf([](const QString& e) { return e.startsWith(QStringLiteral("930=")); });
        return l.join(u',');
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The box typed once already, and the pass after it: its row held, as at a desk's second typing.
        pon(930, 100);
        ASSERT_TRUE(RecalculoF22(true, false));
        ASSERT_TRUE(RecalculoF22(true, false));
        ASSERT_EQ(cod(705), 400);
        const QString antes = sin930();
        const size_t dichos = f.services.messages().size();
        if (c.cortar) {
            auto rs = gConexionF22.query(QStringLiteral("SELECT pg_backend_pid()"));
            ASSERT_TRUE(rs.isOpen() && !rs.eof());
            const QString pid = rs.field(0).toString();
            gConexionF22.setStatementObserver([this, pid, hecho = false](const platform::db::StatementRun& run) mutable {
                if (hecho || gConexionF22.inTransaction() || !run.text.startsWith(QStringLiteral("UPDATE Tablacodigo"))) return;
                hecho = true;
                testsupport::servidorCompartido().psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid), base);
            });
        }
        // Stored as far as the box can tell: its answer comes with the pass.
        pon(930, c.tecleado);
        if (c.cerrar) {
            CerrarBaseF22();
            ASSERT_TRUE(AbrirBaseF22());
        } else {
            EXPECT_FALSE(RecalculoF22(true, false));
        }
        gConexionF22.setStatementObserver({});
        EXPECT_FALSE(gConexionF22.inTransaction());
        const QStringList todos = f.services.messageTexts();
        const QStringList nuevos = todos.mid(qsizetype(dichos));
        ASSERT_EQ(nuevos.size(), 1) << nuevos.join('\n').toStdString();
        EXPECT_TRUE(nuevos[0].contains(QString::fromUtf8(c.dicho))) << nuevos[0].toStdString();
        // Nothing of the pass kept; a refused store not stored either.
        EXPECT_EQ(sin930(), antes);
        if (!c.cortar) {
            EXPECT_TRUE(codigos().contains(QStringLiteral("930=100"))) << codigos().toStdString();
        }
        // The desk reads the amount the server holds, and the next pass computes from it.
        const double tiene = cod(930);
        EXPECT_TRUE(codigos().contains(QStringLiteral("930=%1").arg(tiene))) << codigos().toStdString();
        EXPECT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(f.services.messages().size(), dichos + 1);
        EXPECT_EQ(cod(705), 500 - tiene);
    }
}

TEST_F(ConexionPerdida, ASaveCutShortKeepsNothingOfItAndTheNextSaveIsKept) {
    pon(930, 100);
    const QString antes = codigos();
    cortarTrasEscrituras(1);
    f.services.answerAllMessages(platform::vbOK);
    {
        platform::db::Transaccion t(gConexionF22);
        ASSERT_TRUE(t.abierta());
        EXPECT_TRUE(GuardarCodigo(930, 1, 200));
        EXPECT_FALSE(GuardarCodigo(931, 1, 300));
        EXPECT_FALSE(t.commit());
    }
    const QStringList dichos = f.services.messageTexts();
    ASSERT_EQ(dichos.size(), 1) << dichos.join('\n').toStdString();
    EXPECT_TRUE(dichos[0].contains(QStringLiteral("Se perdió la conexión"))) << dichos[0].toStdString();
    EXPECT_FALSE(gConexionF22.inTransaction());
    EXPECT_EQ(codigos(), antes);

    gConexionF22.setStatementObserver({});
    {
        platform::db::Transaccion t(gConexionF22);
        ASSERT_TRUE(t.abierta()) << gConexionF22.errorDescription().toStdString();
        EXPECT_TRUE(GuardarCodigo(930, 1, 200));
        EXPECT_TRUE(GuardarCodigo(931, 1, 300));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(cod(930), 200);
    EXPECT_EQ(cod(931), 300);
    EXPECT_NE(codigos(), antes);
}

// A server gone down during a save: the save fails whole, and the steps after it in the same action
// (the rollback, the reads that follow) tell nothing new: the user reads one text, once, naming the
// server and why. Once the server answers again the next action connects and goes through.
TEST_F(ConexionPerdida, AnOutageDuringASaveIsToldOnceInOneText) {
    pon(930, 100);
    const QString antes = codigos();
    f.services.answerAllMessages(platform::vbOK);
    auto rs = gConexionF22.query(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(rs.isOpen() && !rs.eof());
    const QString pid = rs.field(0).toString();
    aceptarConexiones(false);
    // At the save's first write the server ends the desk's connection (asked from another database).
    gConexionF22.setStatementObserver([pid, hecho = false](const platform::db::StatementRun& run) mutable {
        if (hecho || run.writes.isEmpty() || !gConexionF22.inTransaction()) return;
        hecho = true;
        testsupport::servidorCompartido().psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    });
    EXPECT_FALSE(store::enUnaTransaccion(gConexionF22, [] {
        return GuardarCodigo(930, 1, 200) && GuardarCodigo(931, 1, 300);
    }));
    gConexionF22.setStatementObserver({});
    // The action goes on reading and storing: each step fails as the loss did.
    TraerCodigo(931);
    GuardarCodigo(932, 1, 1);
    const QStringList dichos = f.services.messageTexts();
    aceptarConexiones(true);
    ASSERT_EQ(dichos.size(), 1) << dichos.join('\n').toStdString();
    EXPECT_TRUE(dichos[0].contains(QStringLiteral("Se perdió la conexión con el servidor de base de datos '")))
        << dichos[0].toStdString();
    EXPECT_EQ(codigos(), antes);

    EXPECT_TRUE(store::enUnaTransaccion(gConexionF22, [] { return GuardarCodigo(930, 1, 200); }))
        << gConexionF22.errorDescription().toStdString();
    EXPECT_EQ(cod(930), 200);
}
