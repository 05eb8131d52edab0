#include "store/TablasEnBlanco.h"

#include <QDir>
#include <QFile>

#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/xbase/Dbf.h"
#include "platform/xbase/Writer.h"
#include "store/Global.h"

namespace store {
namespace tablas_en_blanco {

namespace xb = platform::xbase;

bool fallo(QString* error, const QString& texto) {
    if (error) *error = texto;
    return false;
}

// The header of a table; false when it cannot be read or is not a table.
bool leerTabla(const QString& ruta, xb::DbfLayout* tabla, QString* error) {
    QFile f(platform::files::nativePath(ruta));
    if (!f.open(QIODevice::ReadOnly)) return fallo(error, QStringLiteral("No se pudo leer '%1'").arg(ruta));
    QString why;
    if (!xb::parseDbf(f.readAll(), tabla, &why)) return fallo(error, why);
    return true;
}

bool mismosCampos(const QList<xb::FieldDef>& a, const QList<xb::FieldDef>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].name.compare(b[i].name, Qt::CaseInsensitive) != 0 || a[i].type != b[i].type ||
            a[i].length != b[i].length || a[i].decimals != b[i].decimals)
            return false;
    return true;
}

bool faltaCampo(const QList<xb::FieldDef>& tabla, const QList<xb::FieldDef>& blanco) {
    for (const xb::FieldDef& c : blanco) {
        bool esta = false;
        for (const xb::FieldDef& t : tabla)
            if (t.name.compare(c.name, Qt::CaseInsensitive) == 0) esta = true;
        if (!esta) return true;
    }
    return false;
}

QStringList tablasDe(const QString& carpeta) {
    QStringList tablas;
    for (const QString& f : platform::files::listFiles(carpeta))
        if (f.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) tablas << f;
    return tablas;
}

}  // namespace tablas_en_blanco

QString definicionesTablasF22() { return QStringLiteral(":/dbf/FORM2209"); }

bool renovarTablasEnBlanco(const QString& definiciones, const QString& carpeta, QString* error) {
    namespace d = tablas_en_blanco;
    const QDir defs(definiciones.startsWith(QLatin1Char(':')) ? definiciones
                                                              : platform::files::nativePath(definiciones));
    for (const QString& nombre : defs.entryList({QStringLiteral("*.def")}, QDir::Files, QDir::Name)) {
        d::xb::TableDefinition def;
        if (!d::xb::readTableDefinition(defs.filePath(nombre), &def, error)) return false;
        const QString ruta = carpeta + QStringLiteral("\\") + def.fileName;
        if (!platform::files::fileExists(ruta)) continue;  // the missing ones are made elsewhere
        d::xb::DbfLayout tabla;
        if (!d::leerTabla(ruta, &tabla, error)) return false;
        if (tabla.recordCount > 0 || d::mismosCampos(tabla.fields, def.fields)) continue;
        QString why;
        if (!d::xb::checkFields(def.fields, &why)) return d::fallo(error, why);
        QByteArray blanco = d::xb::makeDbfHeader(def.fields, 0);
        blanco.append(char(0x1A));
        if (!platform::files::writeWholeFile(platform::files::nativePath(ruta), blanco, &why))
            return d::fallo(error, why);
    }
    return true;
}

bool renovarTablasEnBlancoInstalacion(const QString& carpetaNew, QString* error) {
    for (const QString& set :
         {QStringLiteral("FORM2209"), QStringLiteral("FORM22") + gAnioTributarioTxt.mid(2, 2)}) {
        const QString carpeta = carpetaNew + set;
        if (!platform::files::folderExists(carpeta)) continue;
        if (!renovarTablasEnBlanco(definicionesTablasF22(), carpeta, error)) return false;
    }
    return true;
}

bool completarCamposTablas(const QString& blancos, const QString& carpeta, QString* error) {
    namespace d = tablas_en_blanco;
    for (const QString& nombre : d::tablasDe(carpeta)) {
        const QString blanco = blancos + QStringLiteral("\\") + nombre;
        if (!platform::files::fileExists(blanco)) continue;
        const QString ruta = carpeta + QStringLiteral("\\") + nombre;
        d::xb::DbfLayout tabla, modelo;
        if (!d::leerTabla(ruta, &tabla, error) || !d::leerTabla(blanco, &modelo, error)) return false;
        if (tabla.recordCount > 0 || !d::faltaCampo(tabla.fields, modelo.fields)) continue;
        QString why;
        if (!platform::files::copyFile(blanco, ruta, true, &why)) return d::fallo(error, why);
    }
    return true;
}

}  // namespace store
