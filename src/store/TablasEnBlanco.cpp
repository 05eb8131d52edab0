#include "store/TablasEnBlanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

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

// The header of a table at its native path; false when it cannot be read or is not a table (the
// message names `ruta`, the path as the program wrote it).
bool leerTablaNativa(const QString& nativa, const QString& ruta, xb::DbfLayout* tabla, QString* error) {
    QFile f(nativa);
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

// A folder's entries looked up by name as the program's paths are (platform::files::nativePath): the
// name as written when there is one, otherwise the first that differs from it only in letter case.
// One listing of the folder serves every table of a set, instead of one per table.
class Entradas {
public:
    explicit Entradas(const QString& carpeta) : nativa_(platform::files::nativePath(carpeta)) {
        const QStringList nombres = QDir(nativa_).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& n : nombres) {
            exactos_.insert(n);
            if (!plegados_.contains(n.toCaseFolded())) plegados_.insert(n.toCaseFolded(), n);
        }
    }
    // The native path of the ordinary file `nombre` of the folder, or empty when there is none.
    QString archivo(const QString& nombre) const {
        QString n = nombre;
        if (!exactos_.contains(n)) n = plegados_.value(nombre.toCaseFolded());
        if (n.isEmpty()) return {};
        const QString ruta = nativa_ + QLatin1Char('/') + n;
        return QFileInfo(ruta).isFile() ? ruta : QString();
    }

private:
    QString nativa_;
    QSet<QString> exactos_;
    QHash<QString, QString> plegados_;
};

// The definition files of a folder, each read the first time a set asks for it: the installation's two
// blank sets are renewed from the same definitions, read once.
class Definiciones {
public:
    explicit Definiciones(const QString& definiciones)
        : dir_(definiciones.startsWith(QLatin1Char(':')) ? definiciones
                                                         : platform::files::nativePath(definiciones)),
          nombres_(dir_.entryList({QStringLiteral("*.def")}, QDir::Files, QDir::Name)),
          leidas_(nombres_.size()) {}
    qsizetype cuantosArchivos() const { return nombres_.size(); }
    const xb::TableDefinition* leer(qsizetype i, QString* error) {
        if (!leidas_[i]) {
            xb::TableDefinition def;
            if (!xb::readTableDefinition(dir_.filePath(nombres_[i]), &def, error)) return nullptr;
            leidas_[i] = std::move(def);
        }
        return &*leidas_[i];
    }

private:
    QDir dir_;
    QStringList nombres_;
    std::vector<std::optional<xb::TableDefinition>> leidas_;
};

bool renovar(Definiciones& defs, const QString& carpeta, QString* error) {
    const Entradas entradas(carpeta);
    for (qsizetype i = 0; i < defs.cuantosArchivos(); ++i) {
        const xb::TableDefinition* def = defs.leer(i, error);
        if (!def) return false;
        const QString nativa = entradas.archivo(def->fileName);
        if (nativa.isEmpty()) continue;  // the missing ones are made elsewhere
        const QString ruta = carpeta + QStringLiteral("\\") + def->fileName;
        xb::DbfLayout tabla;
        if (!leerTablaNativa(nativa, ruta, &tabla, error)) return false;
        if (tabla.recordCount > 0 || mismosCampos(tabla.fields, def->fields)) continue;
        QString why;
        if (!xb::checkFields(def->fields, &why)) return fallo(error, why);
        QByteArray blanco = xb::makeDbfHeader(def->fields, 0);
        blanco.append(char(0x1A));
        if (!platform::files::writeWholeFile(nativa, blanco, &why)) return fallo(error, why);
    }
    return true;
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
    tablas_en_blanco::Definiciones defs(definiciones);
    return tablas_en_blanco::renovar(defs, carpeta, error);
}

bool renovarTablasEnBlancoInstalacion(const QString& carpetaNew, QString* error) {
    tablas_en_blanco::Definiciones defs(definicionesTablasF22());
    for (const QString& set :
         {QStringLiteral("FORM2209"), QStringLiteral("FORM22") + gAnioTributarioTxt.mid(2, 2)}) {
        const QString carpeta = carpetaNew + set;
        if (!platform::files::folderExists(carpeta)) continue;
        if (!tablas_en_blanco::renovar(defs, carpeta, error)) return false;
    }
    return true;
}

bool completarCamposTablas(const QString& blancos, const QString& carpeta, QString* error) {
    namespace d = tablas_en_blanco;
    const d::Entradas modelos(blancos);
    const QString nativa = platform::files::nativePath(carpeta);
    for (const QString& nombre : d::tablasDe(carpeta)) {
        const QString blanco = blancos + QStringLiteral("\\") + nombre;
        const QString blancoNativo = modelos.archivo(nombre);
        if (blancoNativo.isEmpty()) continue;
        const QString ruta = carpeta + QStringLiteral("\\") + nombre;
        d::xb::DbfLayout tabla, modelo;
        if (!d::leerTablaNativa(nativa + QLatin1Char('/') + nombre, ruta, &tabla, error) ||
            !d::leerTablaNativa(blancoNativo, blanco, &modelo, error))
            return false;
        if (tabla.recordCount > 0 || !d::faltaCampo(tabla.fields, modelo.fields)) continue;
        QString why;
        if (!platform::files::copyFile(blanco, ruta, true, &why)) return d::fallo(error, why);
    }
    return true;
}

}  // namespace store
