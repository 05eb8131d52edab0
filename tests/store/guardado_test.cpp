// One save as one transaction: a failure anywhere in its steps keeps nothing of it and is said once.
#include "store/Guardado.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/ScriptedServices.h"

namespace guardado_test {

using testsupport::F22Fixture;

std::optional<double> almacenado(double codigo) {
    platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("select valor from Tablacodigo where Cod = ?"), {QString::number(qint64(codigo))});
    if (rs.eof()) return std::nullopt;
    return rs.field(0).toDouble();
}

// Code 1199 cannot be written: the statement aborts with "disco lleno".
void fallaAlGuardar1199() {
    ASSERT_GE(gConexionF22.execute(QStringLiteral(
                  "CREATE TRIGGER falla1199 BEFORE INSERT ON Tablacodigo WHEN NEW.Cod = '1199' "
                  "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")),
              0);
}

class Guardado : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GuardarCodigo(645, 1, 1));
        fallaAlGuardar1199();
        f22.services.answerAllMessages(platform::vbOK);
    }
    int mensajes(const QString& texto) const {
        int n = 0;
        for (const auto& m : f22.services.messages()) n += m.text.contains(texto) ? 1 : 0;
        return n;
    }
    F22Fixture f22;
};

TEST_F(Guardado, AFailureAnywhereKeepsNothingAndIsSaidOnce) {
    struct Case {
        const char* name;
        std::function<bool()> guardar;
        bool guardado;
        int mensajes;  // "disco lleno" shown
    };
    const Case cases[] = {
        {"every store goes in",
         [] {
             return store::enUnaTransaccion([] {
                 GuardarCodigo(645, 1, 2);
                 GuardarCodigo(1145, 1, 2);
             });
         },
         true, 0},
        {"a store fails and the steps go on",
         [] {
             return store::enUnaTransaccion([] {
                 GuardarCodigo(645, 1, 2);
                 GuardarCodigo(1199, 1, 2);
                 GuardarCodigo(1145, 1, 2);
                 GuardarCodigo(1718, 1, 2);
             });
         },
         false, 1},
        {"a step answers false after the failed store",
         [] {
             return store::enUnaTransaccion(gConexionF22, [] {
                 return GuardarCodigo(645, 1, 2) && GuardarCodigo(1199, 1, 2) && GuardarCodigo(1145, 1, 2);
             });
         },
         false, 1},
        {"a save inside another fails: the outer one keeps nothing",
         [] {
             return store::enUnaTransaccion([] {
                 GuardarCodigo(645, 1, 2);
                 store::enUnaTransaccion([] { GuardarCodigo(1199, 1, 2); });
                 GuardarCodigo(1145, 1, 2);
             });
         },
         false, 1},
        {"two failed stores, one message",
         [] {
             return store::enUnaTransaccion([] {
                 GuardarCodigo(1199, 1, 2);
                 GuardarCodigo(645, 1, 2);
                 GuardarCodigo(1199, 1, 3);
             });
         },
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GuardarCodigo(645, 1, 1));
        gConexionF22.execute(QStringLiteral("delete from Tablacodigo where Cod in ('1145', '1718')"));
        f22.services.clearRecord();
        EXPECT_EQ(c.guardar(), c.guardado);
        EXPECT_EQ(almacenado(645), c.guardado ? 2.0 : 1.0);
        EXPECT_EQ(almacenado(1145), c.guardado ? std::optional<double>(2.0) : std::nullopt);
        EXPECT_EQ(almacenado(1718), std::nullopt);
        EXPECT_EQ(almacenado(1199), std::nullopt);
        EXPECT_EQ(mensajes(QStringLiteral("disco lleno")), c.mensajes);
        EXPECT_EQ(int(f22.services.messages().size()), c.mensajes);
        EXPECT_FALSE(gConexionF22.inTransaction());
    }
}

// A step that refuses with its own message leaves no database error behind: the save keeps nothing
// and adds no message of its own.
TEST_F(Guardado, ARefusingStepIsNotReportedAgain) {
    const bool ok = store::enUnaTransaccion(gConexionF22, [] {
        GuardarCodigo(645, 1, 5);
        platform::MsgBox(QStringLiteral("El monto no cuadra"), platform::vbExclamation);
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(almacenado(645), 1.0);
    ASSERT_EQ(f22.services.messages().size(), 1u);
    EXPECT_EQ(f22.services.messages()[0].text, QStringLiteral("El monto no cuadra"));
}

// The message waits until the save has rolled back: nothing holds the database while it is shown.
TEST_F(Guardado, TheCauseIsSaidAfterTheRollback) {
    struct Mirador : testsupport::ScriptedServices {
        bool conTransaccion = false;
        int msgBox(const QString& prompt, int style, const QString& title) override {
            conTransaccion = conTransaccion || gConexionF22.inTransaction();
            return ScriptedServices::msgBox(prompt, style, title);
        }
    } mirador;
    mirador.expectMessage(platform::vbOK, QStringLiteral("disco lleno"));
    EXPECT_FALSE(store::enUnaTransaccion([] {
        GuardarCodigo(1199, 1, 2);
        GuardarCodigo(645, 1, 2);
    }));
    EXPECT_EQ(mirador.messages().size(), 1u);
    EXPECT_FALSE(mirador.conTransaccion);
}

// A cause is said once in a user action, and again in the next action that fails, even when no
// operation succeeded in between (a full disk stays full).
TEST_F(Guardado, EachUserActionThatFailsSaysSo) {
    // One user action as the window runs it: dispatched by the event loop, which then waits.
    const auto accion = [](const std::function<void()>& pasos) {
        QEventLoop bucle;
        QTimer::singleShot(0, &bucle, [&] {
            pasos();
            QTimer::singleShot(20, &bucle, &QEventLoop::quit);
        });
        bucle.exec();
    };
    const auto dosFallas = [] {
        EXPECT_FALSE(GuardarCodigo(1199, 1, 2));
        EXPECT_FALSE(store::enUnaTransaccion([] { GuardarCodigo(1199, 1, 3); }));
    };
    accion(dosFallas);
    EXPECT_EQ(mensajes(QStringLiteral("disco lleno")), 1);
    accion(dosFallas);
    EXPECT_EQ(mensajes(QStringLiteral("disco lleno")), 2);
    accion([] { EXPECT_FALSE(store::enUnaTransaccion([] { GuardarCodigo(1199, 1, 4); })); });
    EXPECT_EQ(mensajes(QStringLiteral("disco lleno")), 3);
    EXPECT_EQ(almacenado(1199), std::nullopt);
}

// A save on the return's own connection, closed by an earlier failure (its server gone a while), opens it
// again as every read and store does: the save goes in, not "el objeto está cerrado".
TEST_F(Guardado, ASaveOnTheReturnsClosedConnectionOpensItAgain) {
    CerrarBaseF22();
    ASSERT_FALSE(gConexionF22.isOpen());
    EXPECT_TRUE(store::enUnaTransaccion(gConexionF22, [] { return GuardarCodigo(645, 1, 7); }));
    EXPECT_EQ(almacenado(645), 7);
    EXPECT_TRUE(f22.services.messages().empty());
}

}  // namespace guardado_test
