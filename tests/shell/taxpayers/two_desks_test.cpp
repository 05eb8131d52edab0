// Two desks on one installation kept on a PostgreSQL server: two processes of the program, each with
// its own root (its INI files and tables) naming the same server. A taxpayer open at one desk is
// refused at the other with the user who holds it, and is free again when the first desk closes it or
// is killed; a taxpayer the console adds at one desk is in the other's next list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <iostream>
#include <string>

#include "admin/console/Consola.h"
#include "admin/forms/FrmContrib.h"
#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "shell/InstallRoot.h"
#include "store/AlmacenInstalacion.h"
#include "store/ActParam.h"
#include "store/Global.h"
#include "store/modTraBd.h"
#include "support/ScriptedServices.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

namespace {

// The desk's side: the program's taxpayer dialog, driven by lines on the standard input.
//   abrir <RUT as listed>  ->  "ABIERTO" or "RECHAZADO|<the message the desk showed>"
//   cerrar                 ->  "CERRADO"
//   lista                  ->  "LISTA|<RUTs listed, joined by ;>"
TEST(DosPuestosAyudante, DISABLED_Puesto) {
    const QString usuario = qEnvironmentVariable("QNF22_PUESTO_USUARIO");
    if (usuario.isEmpty()) GTEST_SKIP();
    testsupport::ScriptedServices svc;
    svc.answerAllMessages(platform::vbOK);
    platform::basic::resetRegionalSettings();
    InicializarCatalogoDbf();
    gAnioTributario = 2022;
    gAnioTributarioTxt = QStringLiteral("2022");
    gIdProducto = 71;
    gIdUsuario = 0;
    gLoginUsuario = usuario;
    gVersionTxt = QStringLiteral("v22.0.1");
    QString problema;
    ASSERT_TRUE(store::configurarAlmacen(&problema)) << problema.toStdString();
    ASSERT_TRUE(platform::db::enServidor());
    // The desk's user, as its login found it.
    {
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(CadenaConexionAdmin())) << cn.errorDescription().toStdString();
        auto rs = cn.query("SELECT ID_USUARIO FROM ADM_USUARIO WHERE USR_LOGIN = ?", {usuario});
        ASSERT_FALSE(rs.eof());
        gIdUsuario = rs.field(0).toLongLong();
    }
    std::cout << "LISTO" << std::endl;
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const QString orden = QString::fromStdString(linea);
        if (orden.startsWith("abrir ")) {
            const size_t antes = svc.messages().size();
            FrmContrib f;
            f.Load();
            for (int i = 0; i < f.List1->ListCount(); ++i)
                if (f.List1->List(i).mid(30, 12) == orden.mid(6)) f.List1->setListIndex(i);
            f.OK_Click();
            if (gIdContribuyente != 0)
                std::cout << "ABIERTO" << std::endl;
            else
                std::cout << "RECHAZADO|"
                          << (svc.messages().size() > antes
                                  ? QString(svc.messages().back().text).replace('\n', " / ").toStdString()
                                  : "")
                          << std::endl;
            if (f.Loaded()) f.Unload();
        } else if (orden == "cerrar") {
            admin::CerrarContribuyenteActual();
            std::cout << "CERRADO" << std::endl;
        } else if (orden == "lista") {
            const size_t antes = svc.messages().size();
            FrmContrib f;
            f.Load();
            QStringList ruts;
            for (int i = 0; i < f.List1->ListCount(); ++i) ruts << f.List1->List(i).mid(30, 12).trimmed();
            f.Unload();
            // A message shown (a failed read) follows the list.
            for (size_t m = antes; m < svc.messages().size(); ++m) ruts << "!" + svc.messages()[m].text;
            std::cout << "LISTA|" << ruts.join(';').toStdString() << std::endl;
        }
    }
    admin::CerrarContribuyenteActual();
}

class Puesto {
public:
    Puesto(const QString& root, const QString& windir, const QString& usuario) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QNF22_ROOT", root);
        e.insert("QNF22_WINDIR", windir);
        e.insert("QNF22_PUESTO_USUARIO", usuario);
        p_.setProcessEnvironment(e);
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=DosPuestosAyudante.DISABLED_Puesto"});
    }
    ~Puesto() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(20000)) p_.kill();
        p_.waitForFinished(5000);
    }
    // The desk's next answer: a line that begins with one of the protocol's words.
    QString respuesta() {
        while (true) {
            const qsizetype fin = salida_.indexOf('\n');
            if (fin >= 0) {
                const QString linea = QString::fromUtf8(salida_.left(fin));
                salida_.remove(0, fin + 1);
                for (const char* w : {"LISTO", "ABIERTO", "RECHAZADO", "CERRADO", "LISTA"})
                    if (linea.startsWith(QLatin1String(w))) return linea;
                continue;  // GoogleTest's own lines
            }
            if (p_.state() == QProcess::NotRunning || !p_.waitForReadyRead(30000)) return "SIN RESPUESTA";
            salida_ += p_.readAllStandardOutput();
        }
    }
    QString pedir(const QString& orden) {
        p_.write(orden.toUtf8() + '\n');
        return respuesta();
    }
    void matar() {
        p_.kill();
        p_.waitForFinished(10000);
    }

private:
    QProcess p_;
    QByteArray salida_;
};

}  // namespace

TEST(DosPuestos, ATaxpayerIsOneDesksAtATimeAndTheConsolesChangesReachTheOther) {
    QNF22_REQUIERE_SERVIDOR();
    const QString conninfo = testsupport::servidorCompartido().baseNueva();
    ASSERT_FALSE(conninfo.isEmpty());
    // Two roots (one per desk) on one server; the first makes the installation, the second joins it.
    testsupport::TestEnv env;
    const QString rootA = env.tempPath("puestoA"), rootB = env.tempPath("puestoB");
    const QString winA = env.tempPath("winA"), winB = env.tempPath("winB");
    QString error;
    for (const auto& [root, win] : {std::pair{rootA, winA}, std::pair{rootB, winB}}) {
        env.setEnv("QNF22_WINDIR", win.toLocal8Bit());
        ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), root,
                                              shell::install::SetupOptions{"admin", "admin", conninfo}, &error))
            << error.toStdString();
    }

    // The console at desk A adds the taxpayers.
    env.setEnv("QNF22_ROOT", rootA.toLocal8Bit());
    env.setEnv("QNF22_WINDIR", winA.toLocal8Bit());
    ASSERT_TRUE(store::configurarAlmacen(&error)) << error.toStdString();
    testsupport::ScriptedServices svc;
    svc.answerAllMessages(platform::vbOK);
    auto consola = [&svc](const QStringList& args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int rc = admin::console::ejecutar(args, o, e);
        e.flush();
        return rc == 0 ? QString() : err + svc.messageTexts().join('\n');
    };
    // A taxpayer added by the console, given to both desks' users.
    auto contribuyente = [&consola](const QString& rut) {
        return consola({"--add-taxpayer", "--rut", rut, "--nombre", "Juan", "--paterno", "Pérez", "--direccion",
                        "Moneda", "--region", "13", "--comuna", "SANTIAGO", "--tipo", "7", "--user", "ana", "--user",
                        "beto núñez"});
    };
    // The desks' users, made by the console.
    ASSERT_EQ(consola({"--add-user", "ana", "clave1"}), QString());
    ASSERT_EQ(consola({"--add-user", "beto núñez", "clave2"}), QString());
    ASSERT_EQ(contribuyente("12345678-5"), QString());

    Puesto a(rootA, winA, "ana"), b(rootB, winB, QStringLiteral("beto núñez"));
    ASSERT_EQ(a.respuesta(), "LISTO");
    ASSERT_EQ(b.respuesta(), "LISTO");
    EXPECT_EQ(b.pedir("lista"), "LISTA|12.345.678-5");

    ASSERT_EQ(a.pedir("abrir 12.345.678-5"), "ABIERTO");
    EXPECT_EQ(b.pedir("abrir 12.345.678-5"),
              "RECHAZADO|El contribuyente está abierto por el usuario 'ana' en otro puesto.");
    // Closed at A: B takes it, and now A is refused with B's user.
    ASSERT_EQ(a.pedir("cerrar"), "CERRADO");
    ASSERT_EQ(b.pedir("abrir 12.345.678-5"), "ABIERTO");
    EXPECT_EQ(a.pedir("abrir 12.345.678-5"),
              "RECHAZADO|El contribuyente está abierto por el usuario 'beto núñez' en otro puesto.");
    ASSERT_EQ(b.pedir("cerrar"), "CERRADO");

    // A taxpayer the console adds while the desks work is in the other desk's next list.
    ASSERT_EQ(contribuyente("11111111-1"), QString());
    EXPECT_EQ(b.pedir("lista"), "LISTA|11.111.111-1;12.345.678-5");

    // A desk killed with the taxpayer open holds nothing: the server drops its lock with its connection.
    ASSERT_EQ(a.pedir("abrir 11.111.111-1"), "ABIERTO");
    EXPECT_TRUE(b.pedir("abrir 11.111.111-1").startsWith("RECHAZADO|"));
    a.matar();
    // The server ends the dead desk's session as soon as it reads the closed socket; until then the
    // lock may still be seen, so the other desk asks again a few times.
    QString abierto;
    for (int intento = 0; intento < 50 && abierto != "ABIERTO"; ++intento) {
        abierto = b.pedir("abrir 11.111.111-1");
        if (abierto != "ABIERTO") QThread::msleep(100);
    }
    EXPECT_EQ(abierto, "ABIERTO");
}
