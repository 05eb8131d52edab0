// The console's list of the taxpayers open at the desks and the freeing of a hold, on files: the lock
// table held open is the hold, and what the opening recorded beside it names who holds it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "admin/console/Consola.h"
#include "admin/console/ConsolaFixture.h"
#include "admin/console/ContribuyentesAbiertos.h"
#include "platform/db/Almacen.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"

namespace consoletest {
namespace {

using TenenciasTest = admintest::ConsolaFixture;

TEST_F(TenenciasTest, ALockTableHeldIsListedWithItsHolderAndFreedOnlyOnceItsProgramLetsItGo) {
    if (platform::db::enServidor()) GTEST_SKIP() << "on a server the holds are the server's (not a lock table)";
    const QString carpeta = env.root() + "/RUTS/12345678";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QString error;
    ASSERT_TRUE(platform::xbase::createTable(carpeta + "/PROTF22.DBF", {{"MARCA", 'C', 1, 0}}, &error))
        << error.toStdString();
    admin::console::anotarTitularBloqueo(carpeta, "ana");
    const int area = platform::xbase::sx_Use(carpeta + "/PROTF22.DBF", "PROTF22A", platform::xbase::OpenExclusive, 2);
    ASSERT_GE(area, 1);

    EXPECT_EQ(run({"--list-holds"}), 0) << err.toStdString();
    const QStringList lineas = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 1) << out.toStdString();
    const QStringList campos = lineas.first().split('|');
    ASSERT_EQ(campos.size(), 6);
    EXPECT_EQ(campos[0], "12345678");
    EXPECT_EQ(campos[2], "ana");
    EXPECT_FALSE(campos[4].isEmpty());
    EXPECT_EQ(campos[5].toLongLong(), qint64(::getpid()));

    // Held by a program that is still there: only it lets the lock go.
    EXPECT_EQ(run({"--free-hold", "12.345.678-5"}), 1);
    EXPECT_TRUE(err.contains("sigue abierto")) << err.toStdString();
    EXPECT_TRUE(QFile::exists(carpeta + "/PROTF22.TIT"));

    // Its program ended: nothing is listed, and freeing takes away what it left recorded.
    platform::xbase::sx_Select(area);
    platform::xbase::sx_Close();
    EXPECT_EQ(run({"--list-holds"}), 0);
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    EXPECT_EQ(run({"--free-hold", "12.345.678-5"}), 0) << err.toStdString();
    EXPECT_FALSE(QFile::exists(carpeta + "/PROTF22.TIT"));
    EXPECT_EQ(run({"--free-hold", "12.345.678-4"}), 1);
    EXPECT_TRUE(err.contains("inválido")) << err.toStdString();
}

// On a server the hold is the server's own lock, held by the desk's connection: listed with the desk's
// user and server process, and freed by ending that session, after which another desk takes the taxpayer
// and the first finds its hold gone.
TEST_F(TenenciasTest, AServersHoldIsListedWithItsDeskAndFreedByEndingItsSession) {
    if (!platform::db::enServidor()) GTEST_SKIP() << "on files the hold is the lock table";
    using Resultado = platform::db::ReservaContribuyente::Resultado;
    const QString base = env.root() + "/RUTS/12345678/FORM2222/FORM2222.mdb";
    QString error;
    ASSERT_TRUE(platform::db::createDatabase(base, {"CREATE TABLE Codigos (Cod TEXT(20), Valor DOUBLE);"}, &error))
        << error.toStdString();
    platform::db::ReservaContribuyente puesto;
    ASSERT_EQ(puesto.tomar(base, "ana"), Resultado::Tomada) << puesto.error().toStdString();

    EXPECT_EQ(run({"--list-holds"}), 0) << err.toStdString();
    const QStringList lineas = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 1) << out.toStdString();
    const QStringList campos = lineas.first().split('|');
    ASSERT_EQ(campos.size(), 6);
    EXPECT_EQ(campos[0], "12345678");
    EXPECT_EQ(campos[2], "ana");
    EXPECT_FALSE(campos[4].isEmpty());
    EXPECT_GT(campos[5].toLongLong(), 0);

    // Another desk is refused while it is held; freed, it takes it, and the first desk's hold is gone.
    platform::db::ReservaContribuyente otro;
    EXPECT_EQ(otro.tomar(base, "beto"), Resultado::Ocupada);
    EXPECT_EQ(run({"--free-hold", "12345678"}), 0) << err.toStdString();
    EXPECT_EQ(run({"--list-holds"}), 0);
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    EXPECT_EQ(otro.tomar(base, "beto"), Resultado::Tomada) << otro.error().toStdString();
    EXPECT_NE(puesto.reafirmar(), Resultado::Tomada);
    // Nothing left to free, and said so.
    otro.soltar();
    EXPECT_EQ(run({"--free-hold", "12345678"}), 0) << err.toStdString();
    EXPECT_TRUE((out + err).contains("no está abierto")) << (out + err).toStdString();
}

}  // namespace
}  // namespace consoletest
