#pragma once
// A fresh installation root made from the repository's install/ folder (administration database,
// PAR tables, blank F22 set), the product of the tax year 2022, no user logged in, the scripted
// message service, and helpers to add taxpayers. The open taxpayer is closed at the end.
#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantList>

#include "admin/forms/FrmContrib.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/Global.h"
#include "shell/InstallRoot.h"
#include "store/modTraBd.h"
#include "support/DbAccess.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace taxtest {

constexpr qint64 kProducto = 71;  // QN-Formulario 22, 2022, of the seed

class TaxpayersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::basic::resetRegionalSettings();
        QString error;
        // On the server's runs the installation is made there, as the environment's store says.
        shell::install::SetupOptions opciones;
        opciones.servidor = env.conninfo();
        ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), env.root(), opciones,
                                              &error))
            << error.toStdString();
        InicializarCatalogoDbf();
        gAnioTributario = 2022;
        gAnioTributarioTxt = QStringLiteral("2022");
        gIdProducto = kProducto;
        gIdUsuario = 0;
        gLoginUsuario.clear();
        gVersionTxt = QStringLiteral("v22.0.1");
    }
    void TearDown() override {
        admin::CerrarContribuyenteActual();
        admin::setMainWindowLink({});
    }

    QString adminPath() const { return env.root() + "/PAR/BD_QN_ADMIN.mdb"; }

    long long exec(const QString& sql, const QVariantList& params = {}) {
        return testsupport::execSql(adminPath(), sql, params);
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) {
        return testsupport::scalarSql(adminPath(), sql, params);
    }
    // Every row of a query, each row's fields joined with "|".
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return testsupport::rowsSql(adminPath(), sql, params);
    }

    // An active taxpayer (RUT as stored: "12345678-9") linked to the product for 2022; its id.
    qint64 addTaxpayer(const QString& rut, const QString& nomCorto, int estado = 1,
                       qint64 producto = kProducto, int anio = 2022) {
        platform::db::Connection cn;
        EXPECT_TRUE(cn.open(adminPath()));
        EXPECT_GE(cn.execute(QStringLiteral(
                                 "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                                 "NC_ESTADO, NC_RUT, NC_NOMCORTO) VALUES (0, 0, 0, 0, ?, ?, ?)"),
                             {estado, rut, nomCorto}),
                  0)
            << cn.errorDescription().toStdString();
        const qint64 id = cn.lastInsertId();
        cn.execute(QStringLiteral(
                       "INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, ?)"),
                   {id, producto, anio});
        return id;
    }
    // n taxpayers with RUTs 10000001-k .. in one transaction; short names "CONTRIBUYENTE 0001"...
    void addMany(int n) {
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(adminPath()));
        cn.beginTrans();
        for (int i = 1; i <= n; ++i) {
            cn.execute(
                QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                               "NC_ESTADO, NC_RUT, NC_NOMCORTO) VALUES (0, 0, 0, 0, 1, ?, ?)"),
                {QStringLiteral("%1-1").arg(10000000 + i),
                 QStringLiteral("CONTRIBUYENTE %1").arg(i, 4, 10, QChar(u'0'))});
            cn.execute(
                QStringLiteral(
                    "INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2022)"),
                {cn.lastInsertId(), kProducto});
        }
        ASSERT_TRUE(cn.commitTrans());
    }
    void setEstado(qint64 id, qint64 producto, const QString& valor) {
        exec(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                            "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, 'ESTADO', ?, 'STRING')"),
             {id, producto, valor});
    }

    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
};

}  // namespace taxtest
