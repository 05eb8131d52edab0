#pragma once
// What a transfer through the wizard needs around an opened taxpayer: the administration database
// with that taxpayer (id 1, RUT 12.345.678-5) and a signed-in user, the shipped transfer template in
// PAR (made from install/PAR with any extra statements) and the programs of the products installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>

#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/Global.h"
#include "support/F22Fixture.h"
#include "support/TestEnv.h"
#include "transfer/OrigenesTraspaso.h"

namespace testsupport {

// What a transfer step raised: the error's number and its description (the driver shows the description
// after "Error Traspaso: "); "no error" when it ran to its end.
inline QString errorTraspaso(const std::function<void()>& paso) {
    try {
        paso();
    } catch (const platform::basic::RuntimeError& e) {
        return QString::number(e.number()) + QLatin1Char(' ') + e.description();
    }
    return QStringLiteral("no error");
}

inline QString scriptPar(const char* nombre) {
    QFile f(QStringLiteral(QNF22_SOURCE_DIR "/install/PAR/") + QString::fromLatin1(nombre));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// A taxpayer of the fixtures stands where the console's own paths put one (the console's "Nuevo" and its
// command line): its region and commune, Santiago in region 13, on its row and for the tax year, so the
// console and the identification page show them.
inline void ubicarEnSantiago(platform::db::Connection& admin, qint64 idContrib, int anio = 2022) {
    const auto uno = [&admin](const QString& sql, const QVariantList& valores) -> qint64 {
        auto rs = admin.query(sql, valores);
        return rs.isOpen() && !rs.eof() ? rs.field(0).toLongLong() : 0;
    };
    const qint64 region =
        uno(QStringLiteral("SELECT ID_REGION FROM ADM_REGION2019 WHERE REG_ORDEN = ? ORDER BY ID_REGION"), {13});
    const qint64 comuna = uno(QStringLiteral("SELECT ID_COMUNA FROM ADM_COMUNA WHERE COM_NOMBRE = ? AND ID_REGION = ? "
                                             "ORDER BY ID_COMUNA"),
                              {QStringLiteral("SANTIAGO"), region});
    ASSERT_GT(region, 0);
    ASSERT_GT(comuna, 0);
    ASSERT_GE(admin.execute(QStringLiteral("UPDATE ADM_NCONTRIB SET ID_REGION = ?, ID_COMUNA = ? WHERE ID_CONTRIB = ?"),
                            {region, comuna, idContrib}),
              0);
    ASSERT_GE(admin.execute(QStringLiteral("INSERT INTO ADM_REGION_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, ?, ?)"),
                            {idContrib, region, anio}),
              0)
        << admin.errorDescription().toStdString();
    ASSERT_GE(admin.execute(QStringLiteral("INSERT INTO ADM_COMUNA_CONTRIB (ID_CONTRIB, ID_COMUNA, ANIO) VALUES (?, ?, ?)"),
                            {idContrib, comuna, anio}),
              0)
        << admin.errorDescription().toStdString();
}

// The open taxpayer (id 1) in the root's administration database, and its first user ("admin")
// signed in.
inline void registrarContribuyente(const TestEnv& env, const QString& rut = QStringLiteral("12345678-5"),
                                   const QString& nombre = QStringLiteral("Pyme Uno"), int tipo = 0) {
    gLoginUsuario = QStringLiteral("admin");
    platform::db::Connection admin;
    ASSERT_TRUE(admin.open(env.root() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb")));
    ASSERT_GE(admin.execute(
                  QStringLiteral(
                      "INSERT INTO ADM_NCONTRIB (ID_CONTRIB, ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                      "NC_ESTADO, NC_RUT, NC_NOMCORTO, ID_REGION_POSTAL, ID_COMUNA_POSTAL) VALUES "
                      "(1, ?, 0, 0, 0, 1, ?, ?, 0, 0)"),
                  {tipo, rut, nombre}),
              0)
        << admin.errorDescription().toStdString();
    ubicarEnSantiago(admin, 1);
}

// The administration database with the fixture's taxpayer, and a user signed in.
inline void contribuyenteTraspaso(F22Fixture& fx) {
    fx.createAdmin();
    registrarContribuyente(fx.env);
}

// The template PAR/PltTraF2222.mdb from the shipped script and seed, with extra statements after them.
inline void plantillaTraspaso(const TestEnv& env, const QStringList& extra = {}) {
    QString error;
    ASSERT_TRUE(platform::db::createDatabase(
        env.root() + QStringLiteral("/PAR/PltTraF2222.mdb"),
        QStringList{scriptPar("PltTraF2222.sql"), scriptPar("PltTraF2222_seed.sql")} + extra, &error))
        << error.toStdString();
}

// Installs product programs (paths relative to the root: "BIN/QNCER22.exe").
inline void instalarProductos(const TestEnv& env, const QStringList& relativos) {
    for (const QString& r : relativos) ASSERT_TRUE(writeFile(env.root() + QLatin1Char('/') + r, "x"));
}

// A taxpayer ready for a transfer of fee certificates: the administration database, the template, the
// certificates program installed, and the certificates origin available with data of its
// fee detail (7) alone. The loaders are the caller's.
inline void traspasoHonorarios(F22Fixture& fx, transfer::OrigenesTraspaso& origenes) {
    contribuyenteTraspaso(fx);
    plantillaTraspaso(fx.env);
    instalarProductos(fx.env, {QStringLiteral("BIN/QNCER22.exe")});
    origenes.disponibleCertificados = [](int, const QString&, QString&, QString&) { return true; };
    origenes.cargaEmpresasCert = [](int, int detalle, const QString&) { return detalle == 7; };
}

}  // namespace testsupport
