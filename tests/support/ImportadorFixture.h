#pragma once
// The import tool's files for one taxpayer, as the importer reads them: the import database
// RUTS\<folder>\IMPORT21.MDB with its table DESCFILE (one row per prepared file), the tool's catalogue
// PAR\gpltD22.mdb with its table tblArch (one entry per file, same state, key cCanonica = the file's
// path, cRut = the compact RUT) and the prepared data files (each a database with one table of rows).
//
//     testsupport::ImportadorFixture imp(env.root(), "12345678", "123456785");
//     imp.escribir({{imp.archivoDatos("C38.mdb", "DATOS38", 3), "DATOS38", 38}});
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <vector>

#include "platform/db/Db.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

namespace testsupport {

// One row of DESCFILE; the catalogue gets an entry with the same state.
struct ArchivoPreparado {
    QString cPltName;   // the data file, as the tool writes it (a Windows path)
    QString cFileName;  // the table in it
    int nCertType = 0;
    int nState = 4;  // 4 ready
    int nDest = 7;   // 7 this program
    int nAno = 2022;
    int nOrigen = 1;
    int nDeltype = 0;
};

class ImportadorFixture {
public:
    // root: the installation root; carpeta: the taxpayer's folder name (first eight of the compact RUT);
    // rutCompacto: the RUT with its check digit, no dots or dash.
    ImportadorFixture(const QString& root, const QString& carpeta, const QString& rutCompacto)
        : root_(root), carpeta_(carpeta), rut_(rutCompacto) {
        QDir().mkpath(carpetaRut());
        QDir().mkpath(root_ + QStringLiteral("/PAR"));
        QDir().mkpath(carpetaDatos());
    }

    QString carpetaRut() const { return root_ + QStringLiteral("/RUTS/") + carpeta_; }
    QString carpetaDatos() const { return carpetaRut() + QStringLiteral("/IMPORTADOR"); }
    QString baseImportar() const { return carpetaRut() + QStringLiteral("/IMPORT21.MDB"); }
    QString catalogo() const { return root_ + QStringLiteral("/PAR/gpltD22.mdb"); }

    // A prepared data file in the taxpayer's importer data folder holding `tabla` with `filas` rows
    // (a payee's RUT, a month and an amount each); its path as the tool writes it.
    QString archivoDatos(const QString& nombre, const QString& tabla, int filas) const {
        const QString ruta = carpetaDatos() + u'/' + nombre;
        QStringList sql{
            QStringLiteral("CREATE TABLE [%1] (RUT TEXT(12), MES INTEGER, MONTO DOUBLE)").arg(tabla)};
        for (int i = 1; i <= filas; ++i)
            sql << QStringLiteral("INSERT INTO [%1] VALUES ('%2-5', %3, %4)")
                       .arg(tabla)
                       .arg(1000000 + i)
                       .arg(i)
                       .arg(i * 1000);
        QString error;
        EXPECT_TRUE(platform::db::createDatabase(ruta, sql, &error)) << error.toStdString();
        return rutaWindows(ruta);
    }
    // A path in the data folder where no file is.
    QString archivoAusente(const QString& nombre) const {
        return rutaWindows(carpetaDatos() + u'/' + nombre);
    }
    // A file in the data folder that is not a database.
    QString archivoNoBase(const QString& nombre) const {
        const QString ruta = carpetaDatos() + u'/' + nombre;
        EXPECT_TRUE(writeFile(ruta, QByteArray("Standard Jet DB, not really").repeated(40)));
        return rutaWindows(ruta);
    }

    // Writes the import database and the catalogue with one row per file, in the order given.
    void escribir(const std::vector<ArchivoPreparado>& archivos) const {
        QStringList descfile{QStringLiteral(
            "CREATE TABLE DESCFILE (cPltName TEXT(255), cFileName TEXT(64), nCertType INTEGER, nOrigen INTEGER, "
            "nDeltype INTEGER, nState INTEGER, nDest INTEGER, nAno INTEGER)")};
        QStringList tblArch{QStringLiteral(
            "CREATE TABLE tblArch (nEstado INTEGER, cCanonica TEXT(255), cRut TEXT(12), cNombre TEXT(64))")};
        for (const ArchivoPreparado& a : archivos) {
            descfile << QStringLiteral("INSERT INTO DESCFILE VALUES ('%1', '%2', %3, %4, %5, %6, %7, %8)")
                            .arg(texto(a.cPltName), texto(a.cFileName))
                            .arg(a.nCertType)
                            .arg(a.nOrigen)
                            .arg(a.nDeltype)
                            .arg(a.nState)
                            .arg(a.nDest)
                            .arg(a.nAno);
            tblArch << QStringLiteral("INSERT INTO tblArch VALUES (%1, '%2', '%3', 'Certificado %4')")
                           .arg(a.nState)
                           .arg(texto(a.cPltName), rut_)
                           .arg(a.nCertType);
        }
        QString error;
        EXPECT_TRUE(platform::db::createDatabase(baseImportar(), descfile, &error)) << error.toStdString();
        EXPECT_TRUE(platform::db::createDatabase(catalogo(), tblArch, &error)) << error.toStdString();
    }

    // Every file of the tool's (import database, catalogue, data folder) with the digest of its bytes,
    // "RUTS/12345678/IMPORT21.MDB 5f3a...": what a run must leave exactly as it was, with no file
    // (a journal) added beside them.
    QStringList huella() const {
        QStringList h;
        for (const QString& carpeta : {carpetaRut(), carpetaDatos(), root_ + QStringLiteral("/PAR")}) {
            for (const QFileInfo& f : QDir(carpeta).entryInfoList(QDir::Files, QDir::Name)) {
                if (carpeta.endsWith(QStringLiteral("/PAR")) &&
                    !f.fileName().startsWith(QStringLiteral("gpltD")))
                    continue;
                if (carpeta == carpetaRut() && !f.fileName().startsWith(QStringLiteral("IMPORT21"))) continue;
                h << QDir(root_).relativeFilePath(f.filePath()) + u' ' +
                         QString::fromLatin1(
                             QCryptographicHash::hash(readFile(f.filePath()), QCryptographicHash::Md5)
                                 .toHex());
            }
        }
        return h;
    }

private:
    static QString rutaWindows(QString ruta) { return ruta.replace(u'/', u'\\'); }
    static QString texto(QString s) { return s.replace(u'\'', QStringLiteral("''")); }

    QString root_, carpeta_, rut_;
};

}  // namespace testsupport
