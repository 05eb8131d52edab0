#pragma once
// The ZOR product's side of a transfer: its export TRASPASOF22.mdb (a SQLite file in rollback-journal
// mode, as another program leaves it) with table F22(ilinea INTEGER, iCodigo INTEGER, dblMonto DOUBLE),
// in the QN14_21 folder of a taxpayer; and the legal entity 76.543.210-3 (type 1, regime 1) opened
// with a fresh F22 database in RUTS\76543210, listed in the administration database for the wizard.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "platform/db/Db.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "support/F22Fixture.h"
#include "support/TestEnv.h"
#include "support/TraspasoFixture.h"

namespace testsupport {

// One record of the export.
struct FilaZor {
    int linea;
    int codigo;
    double monto;
};

// The taxpayer's QN14_21 folder under the root, as the availability check builds it.
inline QString carpetaZor(const TestEnv& env, const QString& rut8 = QStringLiteral("76543210")) {
    return env.root() + QStringLiteral("/RUTS/") + rut8 + QStringLiteral("/QN14_21");
}

inline QString rutaExportZor(const QString& carpeta) { return carpeta + QStringLiteral("/TRASPASOF22.mdb"); }

// Writes the export into the folder (made when missing) with the records in the order given; extra
// statements run after the table is made (records a binding would refuse, a damaged table).
inline void exportZor(const QString& carpeta, const std::vector<FilaZor>& filas,
                      const QStringList& extra = {}) {
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString ruta = rutaExportZor(carpeta);
    QFile::remove(ruta);
    QString error;
    ASSERT_TRUE(platform::db::createDatabase(
        ruta,
        QStringList{QStringLiteral("CREATE TABLE F22 (ilinea INTEGER, iCodigo INTEGER, dblMonto DOUBLE)")} +
            extra,
        &error))
        << error.toStdString();
    if (filas.empty()) return;
    platform::db::Connection cn;
    ASSERT_TRUE(cn.open(ruta, platform::db::Connection::OpenMode::KeepJournal))
        << cn.errorDescription().toStdString();
    ASSERT_TRUE(cn.beginTrans());
    for (const FilaZor& f : filas)
        ASSERT_EQ(cn.execute(QStringLiteral("INSERT INTO F22 (ilinea, iCodigo, dblMonto) VALUES (?, ?, ?)"),
                             {f.linea, f.codigo, f.monto}),
                  1)
            << cn.errorDescription().toStdString();
    ASSERT_TRUE(cn.commitTrans());
}

// Re-points the fixture's open taxpayer to the legal entity 76.543.210-3: its folder, a fresh upgraded
// F22 database with the named values seeded, taxpayer type 1 and regime 1.
inline void personaJuridicaZor(F22Fixture& fx) {
    CerrarBaseF22();
    gRutCarpeta = QStringLiteral("76543210");
    gRutContribuyente = QStringLiteral("76.543.210-3");
    gCarpetaContribuyente = fx.env.root() + QStringLiteral("\\RUTS\\76543210\\");
    QDir().mkpath(QFileInfo(fx.f22Path()).absolutePath());
    fx.createBlank();
    ASSERT_TRUE(ActualizarEstructuraF22());
    ASSERT_TRUE(SembrarDetalleCod());
    gTipoContribuyente = 1;
    gTipoRegimen = 1;
    TipoRegimenTasa();
}

// The same taxpayer listed in the administration database (id 1) for the wizard, the shipped
// template, and the F22 and ZOR programs installed.
inline void traspasoZor(F22Fixture& fx) {
    personaJuridicaZor(fx);
    fx.createAdmin();
    gLoginUsuario = QStringLiteral("admin");
    platform::db::Connection admin;
    ASSERT_TRUE(admin.open(fx.env.root() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb")));
    ASSERT_GE(admin.execute(
                  QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_CONTRIB, ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, "
                                 "ID_REGION, NC_ESTADO, NC_RUT, NC_NOMCORTO, ID_REGION_POSTAL, "
                                 "ID_COMUNA_POSTAL) VALUES (?, ?, 0, 0, 0, 1, ?, ?, 0, 0)"),
                  {1, 1, QStringLiteral("76543210-3"), QStringLiteral("Zorzal SpA")}),
              0)
        << admin.errorDescription().toStdString();
    plantillaTraspaso(fx.env);
    instalarProductos(fx.env, {QStringLiteral("BIN/QNONX21/QNZOR22.exe")});
}

}  // namespace testsupport
