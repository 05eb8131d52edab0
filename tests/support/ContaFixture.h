#pragma once
// The accounting product's export as the transfer reads it: RUTS\<folder>\ImpConta\F22_21.mdb below
// the installation root, holding the table expf22_21 with a code and an amount per record. Written
// the way the other product leaves it (a plain rollback journal, no log beside it), so that a test can
// compare the file's bytes before and after the transfer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QVariant>

#include "support/TestEnv.h"

namespace testsupport {

// One record of the export: a number, a text or a null in either column.
struct FilaConta {
    QVariant codigo;
    QVariant valor;
};

// Where the taxpayer's export lies (native path).
inline QString rutaExportacionConta(const TestEnv& env,
                                    const QString& carpetaRut = QStringLiteral("12345678")) {
    return env.root() + QStringLiteral("/RUTS/") + carpetaRut + QStringLiteral("/ImpConta/F22_21.mdb");
}

namespace contafixture_detail {
inline bool ejecutar(sqlite3* h, const char* sql) {
    return sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

inline void ligar(sqlite3_stmt* st, int n, const QVariant& v) {
    if (v.isNull()) {
        sqlite3_bind_null(st, n);
    } else if (v.typeId() == QMetaType::QString) {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    } else if (v.typeId() == QMetaType::Double) {
        sqlite3_bind_double(st, n, v.toDouble());
    } else {
        sqlite3_bind_int64(st, n, v.toLongLong());
    }
}
}  // namespace contafixture_detail

// Writes the export with the records given, replacing any earlier one. tabla names the table (another
// name: an export without expf22_21); columnas declares its two columns.
inline void exportacionConta(const QString& ruta, const QList<FilaConta>& filas,
                             const QString& tabla = QStringLiteral("expf22_21"),
                             const QString& columnas = QStringLiteral("codigo INTEGER, valor DOUBLE")) {
    namespace d = contafixture_detail;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ruta).absolutePath()));
    QFile::remove(ruta);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &h,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    const QByteArray crear = QStringLiteral("CREATE TABLE %1 (%2)").arg(tabla, columnas).toUtf8();
    const QByteArray insertar = QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(tabla).toUtf8();
    bool ok = d::ejecutar(h, crear.constData()) && d::ejecutar(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(h, insertar.constData(), -1, &st, nullptr) == SQLITE_OK;
    for (const FilaConta& f : filas) {
        if (!ok) break;
        d::ligar(st, 1, f.codigo);
        d::ligar(st, 2, f.valor);
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    sqlite3_finalize(st);
    ok = ok && d::ejecutar(h, "COMMIT");
    const QString error = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_close(h);
    ASSERT_TRUE(ok) << error.toStdString();
}

inline void exportacionConta(const TestEnv& env, const QList<FilaConta>& filas) {
    exportacionConta(rutaExportacionConta(env), filas);
}

}  // namespace testsupport
