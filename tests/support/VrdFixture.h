#pragma once
// The tax-planning product's files of a taxpayer as its checks and copies read them: the table set
// RUTS\<rut8>\VRDN2222 (a copy of the F22's own blank set, from the installation's definitions, with
// the records a test gives), the archive VRDN2222.Tar beside it, and the F22 sets FORM2222 and
// FORM2221 whose marker is Form22.dbf. A child process that holds a table exclusively stands for
// another program working on the set.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantList>

#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"
#include "support/TestEnv.h"

namespace testsupport {

inline QString definicionesF22() { return QStringLiteral(QNF22_SOURCE_DIR "/install/dbf/FORM2209"); }

// A folder of the taxpayer (native) holding the blank F22 set made from the installation's definitions.
inline void conjuntoEnBlanco(const QString& carpeta) {
    QString error;
    ASSERT_TRUE(platform::xbase::createMissingTables(definicionesF22(), carpeta, &error))
        << error.toStdString();
}

class VrdFixture {
public:
    // folder: the taxpayer's folder (native, with or without a final separator).
    explicit VrdFixture(const QString& carpetaContribuyente)
        : rutaContribuyente_(QDir::cleanPath(carpetaContribuyente)) {}

    QString carpetaVrd() const { return rutaContribuyente_ + QStringLiteral("/VRDN2222"); }
    QString archivo() const { return carpetaVrd() + QStringLiteral(".Tar"); }
    QString carpetaF22() const { return rutaContribuyente_ + QStringLiteral("/FORM2222"); }
    QString carpetaF22Anterior() const { return rutaContribuyente_ + QStringLiteral("/FORM2221"); }

    // The archive alone (the tax-planning product has exported, the folder is not made yet).
    void soloArchivo() const { ASSERT_TRUE(writeFile(archivo(), "tar")); }
    // The archive and the blank set in VRDN2222.
    void conjunto() const {
        soloArchivo();
        conjuntoEnBlanco(carpetaVrd());
    }
    // Makes tables of VRDN2222 blank again from their definitions ("Form22", "eda31"...).
    void rehacer(const QStringList& tablas) const {
        for (const QString& t : tablas) {
            platform::xbase::TableDefinition d;
            QString error;
            ASSERT_TRUE(platform::xbase::readTableDefinition(
                definicionesF22() + QLatin1Char('/') + t + QStringLiteral(".def"), &d, &error))
                << error.toStdString();
            QFile::remove(carpetaVrd() + QLatin1Char('/') + d.fileName);
            ASSERT_TRUE(
                platform::xbase::createTable(carpetaVrd() + QLatin1Char('/') + d.fileName, d.fields, &error))
                << error.toStdString();
        }
    }
    // Appends records to a table of VRDN2222 (values in the order of its definition's fields).
    void registros(const QString& tabla, const QList<QVariantList>& filas) const {
        QString error;
        ASSERT_TRUE(platform::xbase::appendRecords(
            carpetaVrd() + QLatin1Char('/') + tabla + QStringLiteral(".dbf"), filas, &error))
            << error.toStdString();
    }
    // One Form22 record: TIPOITEM, NUMITEM, then the 19 amounts (all 0 except the named one).
    static QVariantList filaForm22(const QString& campo = {}, double valor = 0) {
        static const char* const kCampos[] = {"SinBru06",  "ConBru06",  "RenAfe06",  "FOMUACP07", "FOMUACN07",
                                              "FOMUACC07", "FOMUCD07",  "DEPBANP07", "DEPBANN07", "OTCAMOP07",
                                              "OTCAMON07", "MVALSGP07", "MVALSGN07", "MVALIGP07", "MVALIGA07",
                                              "MVALSIP07", "MVALSIN07", "Field6",    "Field10"};
        QVariantList fila{QStringLiteral("F22"), QStringLiteral("001")};
        for (const char* c : kCampos)
            fila << (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0 ? valor : 0.0);
        return fila;
    }
    // One eda31 record: TIPOITEM, NUMITEM, HMES01..12, REB01..12 (all 0 except month `mes` of the kind).
    static QVariantList filaEda31(const QString& tipo = {}, int mes = 0, double valor = 0) {
        QVariantList fila{QStringLiteral("MES"), QStringLiteral("001")};
        for (const char* k : {"HMES", "REB"})
            for (int m = 1; m <= 12; ++m) fila << (tipo == QLatin1String(k) && m == mes ? valor : 0.0);
        return fila;
    }
    // A set with its marker Form22.dbf and one more file, each file holding its own name.
    static void conjuntoConMarcador(const QString& carpeta,
                                    const QString& otro = QStringLiteral("eda00.dbf")) {
        ASSERT_TRUE(writeFile(carpeta + QStringLiteral("/Form22.dbf"), "Form22 de " + carpeta.toUtf8()));
        ASSERT_TRUE(writeFile(carpeta + QLatin1Char('/') + otro, otro.toUtf8()));
    }

private:
    QString rutaContribuyente_;
};

// A child process that opens a table exclusively (another program working on it) until the object ends.
class TablaTomada {
public:
    explicit TablaTomada(const QString& ruta) {
        int listo[2];
        if (::pipe(listo) != 0 || ::pipe(fin_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(listo[0]);
            ::close(fin_[1]);
            const char area = char(
                platform::xbase::sx_Use(ruta, QStringLiteral("TOMADA"), platform::xbase::OpenExclusive, 2));
            (void)!::write(listo[1], &area, 1);
            char c = 0;
            (void)!::read(fin_[0], &c, 1);  // until the parent closes the pipe
            ::_exit(0);
        }
        ::close(listo[1]);
        ::close(fin_[0]);
        char area = 0;
        if (::read(listo[0], &area, 1) == 1) area_ = area;
        ::close(listo[0]);
    }
    ~TablaTomada() {
        if (pid_ <= 0) return;
        ::close(fin_[1]);
        ::waitpid(pid_, nullptr, 0);
    }
    TablaTomada(const TablaTomada&) = delete;
    TablaTomada& operator=(const TablaTomada&) = delete;
    bool tomada() const { return area_ >= 1; }

private:
    pid_t pid_ = -1;
    int fin_[2] = {-1, -1};
    int area_ = 0;
};

// Whether a second process could take the table exclusively now.
inline bool otroProcesoPuedeAbrir(const QString& ruta) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(platform::xbase::sx_Use(ruta, QStringLiteral("PRUEBA"), platform::xbase::OpenExclusive, 2) >=
                        1
                    ? 0
                    : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testsupport
