#pragma once
// The Meridal and Talvessa products' files in a taxpayer's folder, as the transfers read them: the
// books database TLV2021.mdb (Retenciones, Remuneraciones, mPersonas) and the F29 database
// MRDF2921.mdb (the monthly tables F29_01 .. F29_12 and F29_child_1). Both are written as those
// products leave them: SQLite files in the rollback-journal mode, whose bytes a reader must not change.
// The builders answer false (after a warning naming the statement) when a file cannot be written; the
// benchmarks use them too.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <map>

#include "platform/db/Db.h"
#include "support/TestEnv.h"

namespace testsupport {

// The taxpayer folder of a root and a RUT folder name ("12345678").
inline QString carpetaMeridal(const QString& raiz, const QString& rutCarpeta = QStringLiteral("12345678")) {
    return raiz + QStringLiteral("/RUTS/") + rutCarpeta;
}
inline QString rutaTlv(const TestEnv& env) { return carpetaMeridal(env.root()) + QStringLiteral("/TLV2021.mdb"); }
inline QString rutaF29(const TestEnv& env) { return carpetaMeridal(env.root()) + QStringLiteral("/MRDF2921.mdb"); }

// Creates the file from its schema, then inserts each row with its bound values, without switching
// the file's journal mode.
inline bool escribirBaseMeridal(const QString& ruta, const QStringList& esquema,
                                const QList<std::pair<QString, QVariantList>>& filas) {
    QFile::remove(ruta);
    QString error;
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath()) || !platform::db::createDatabase(ruta, esquema, &error)) {
        qWarning("%s: %s", qPrintable(ruta), qPrintable(error));
        return false;
    }
    platform::db::Connection cn;
    bool ok = cn.open(ruta, platform::db::Connection::OpenMode::KeepJournal) && cn.beginTrans();
    for (const auto& [sql, valores] : filas) {
        if (!ok) break;
        ok = cn.execute(sql, valores) >= 0;
        if (!ok) qWarning("%s: %s", qPrintable(sql), qPrintable(cn.errorDescription()));
    }
    return ok && cn.commitTrans();
}

// ---- F29 database ----------------------------------------------------------------------------------

struct MesF29 {
    // ndc62, ndc152, ndc66, ndc70, ndc123, ndc703 (a null QVariant stores Null)
    QVariantList montos;
};
struct FilaF29Hija {
    QVariant mes;
    QString codigo;
    QVariant valor;
};
struct BaseF29 {
    std::map<int, QList<MesF29>> meses;  // rows of each month's table; a month without rows has an empty table
    QSet<int> sin703;                    // months whose table has no column ndc703
    QList<FilaF29Hija> hijas;            // rows of F29_child_1
    QStringList extra;                   // further schema statements
};

// The F29 database MRDF2921.mdb in a taxpayer folder.
inline bool escribirF29(const QString& carpeta, const BaseF29& b) {
    QStringList esquema;
    QList<std::pair<QString, QVariantList>> filas;
    for (int m = 1; m <= 12; ++m) {
        const QString tabla = QStringLiteral("F29_%1").arg(m, 2, 10, QLatin1Char('0'));
        const bool con703 = !b.sin703.contains(m);
        esquema << QStringLiteral("CREATE TABLE %1 (nFolio INTEGER, ndc62 DOUBLE, ndc152 DOUBLE, ndc66 DOUBLE, "
                                  "ndc70 DOUBLE, ndc123 DOUBLE%2, ndc91 DOUBLE)")
                       .arg(tabla, con703 ? QStringLiteral(", ndc703 DOUBLE") : QString());
        const auto it = b.meses.find(m);
        if (it == b.meses.end()) continue;
        for (const MesF29& f : it->second) {
            QVariantList v = f.montos;
            while (v.size() < 6) v << 0;
            if (!con703) v.removeLast();
            filas.push_back({QStringLiteral("INSERT INTO %1 (ndc62, ndc152, ndc66, ndc70, ndc123%2) VALUES (?, ?, ?, ?, ?%3)")
                                 .arg(tabla, con703 ? QStringLiteral(", ndc703") : QString(),
                                      con703 ? QStringLiteral(", ?") : QString()),
                             v});
        }
    }
    esquema << QStringLiteral("CREATE TABLE F29_child_1 (f29Mes INTEGER, f29Codigo TEXT(10), f29Valor DOUBLE)");
    for (const FilaF29Hija& h : b.hijas)
        filas.push_back({QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES (?, ?, ?)"),
                         {h.mes, h.codigo, h.valor}});
    return escribirBaseMeridal(carpeta + QStringLiteral("/MRDF2921.mdb"), esquema + b.extra, filas);
}
inline bool escribirF29(const TestEnv& env, const BaseF29& b) { return escribirF29(carpetaMeridal(env.root()), b); }

// ---- Books database ----------------------------------------------------------------------------------

struct RetencionTlv {
    QString rut;  // compact, as the books keep it: "11111111" + check digit
    int mes = 1;
    int tipo = 1;  // 1 fees; 2 and 4 participations
    QVariant bruto, impto;
    QVariant datoUsuario;
};

// One payroll row: each column by name (ndTotalHaberTrib, ndTotalHaberNoTrib, ndImponiblePrev,
// ndCotizSalud, ndCotizPension, ndDepositoAPV, ndCotizacVol, ndSeguroDesPer, ndImptoUnico,
// ndMayRetSolicitada, ndGratificacionZF, ndPrestamo); a column not given is 0, a null QVariant is Null.
struct RemuneracionTlv {
    QString rut;
    int mes = 1;
    std::map<QString, QVariant> montos;
    QVariant datoUsuario;
};

inline const QStringList& columnasRemuneraciones() {
    static const QStringList c = {"ndTotalHaberTrib", "ndTotalHaberNoTrib", "ndImponiblePrev",   "ndCotizSalud",
                                  "ndCotizPension",   "ndDepositoAPV",      "ndCotizacVol",      "ndSeguroDesPer",
                                  "ndImptoUnico",     "ndMayRetSolicitada", "ndGratificacionZF", "ndPrestamo"};
    return c;
}

struct BaseTlv {
    QList<std::pair<QString, QString>> personas;  // (RUT, name)
    QList<RetencionTlv> retenciones;
    QList<RemuneracionTlv> remuneraciones;
};

// The books database TLV2021.mdb in a taxpayer folder.
inline bool escribirTlv(const QString& carpeta, const BaseTlv& b) {
    QStringList esquema;
    esquema << QStringLiteral("CREATE TABLE mPersonas (sRut TEXT(12), sNombre TEXT(60), sDireccion TEXT(60))")
            << QStringLiteral("CREATE TABLE Retenciones (nId INTEGER PRIMARY KEY, sRut TEXT(12), nMeswrk INTEGER, "
                              "nbTipo INTEGER, ndBruto DOUBLE, ndImpto DOUBLE, sCodDatoUsuario TEXT(6))");
    QString columnas = QStringLiteral("nId INTEGER PRIMARY KEY, sRut TEXT(12), nMeswrk INTEGER");
    for (const QString& c : columnasRemuneraciones()) columnas += QStringLiteral(", ") + c + QStringLiteral(" DOUBLE");
    esquema << QStringLiteral("CREATE TABLE Remuneraciones (%1, sCodDatoUsuario TEXT(6))").arg(columnas);
    QList<std::pair<QString, QVariantList>> filas;
    for (const auto& [rut, nombre] : b.personas)
        filas.push_back({QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES (?, ?)"), {rut, nombre}});
    for (const RetencionTlv& r : b.retenciones)
        filas.push_back({QStringLiteral("INSERT INTO Retenciones (sRut, nMeswrk, nbTipo, ndBruto, ndImpto, "
                                        "sCodDatoUsuario) VALUES (?, ?, ?, ?, ?, ?)"),
                         {r.rut, r.mes, r.tipo, r.bruto, r.impto, r.datoUsuario}});
    const QString marcas = QStringLiteral(", ?").repeated(columnasRemuneraciones().size());
    for (const RemuneracionTlv& r : b.remuneraciones) {
        QVariantList v{r.rut, r.mes};
        for (const QString& c : columnasRemuneraciones()) {
            const auto it = r.montos.find(c);
            v << (it == r.montos.end() ? QVariant(0) : it->second);
        }
        v << r.datoUsuario;
        filas.push_back({QStringLiteral("INSERT INTO Remuneraciones (sRut, nMeswrk, %1, sCodDatoUsuario) VALUES (?, ?%2, ?)")
                             .arg(columnasRemuneraciones().join(QStringLiteral(", ")), marcas),
                         v});
    }
    return escribirBaseMeridal(carpeta + QStringLiteral("/TLV2021.mdb"), esquema, filas);
}
inline bool escribirTlv(const TestEnv& env, const BaseTlv& b) { return escribirTlv(carpetaMeridal(env.root()), b); }

}  // namespace testsupport
