/*
 * Prepares the folder that receives an export run and turns the run's part files into one PDF.
 * UnionPDF gathers the parts into a list, and PegarPDF joins them and then removes them.
 * CreaCarpetaExport checks for links before it touches anything, creates or restricts the folders
 * from the outside in, and clears earlier PDF files only on request.
 */
#include "print/CarpetaExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "admin/ApiImp32.h"
#include "common/GLQN32.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "platform/reports/JoinPdf.h"
#include "store/Global.h"

namespace print {

namespace files = platform::files;

QString carpetaRut() { return AlternarFormatoRut(gRutContribFijo).left(8); }

QString carpetaExport() {
    return RutaCarpetaRut(carpetaRut()) + QStringLiteral("\\EXPORT\\") + QString::number(gAnioTributario) +
           QStringLiteral("\\F22\\");
}

bool CreaCarpetaExport(int q, QString* carpeta, QString* error) {
    const QString rut = RutaCarpetaRut(carpetaRut());
    const QString exportar = rut + QStringLiteral("\\EXPORT");
    const QString anio = exportar + QLatin1Char('\\') + QString::number(gAnioTributario);
    const QString f22 = anio + QStringLiteral("\\F22");
    // Has to come before the folders are made and the old files deleted, as both would act on the
    // link's target.
    if (const QString fuera = files::folderLeadingOutside(rut, f22); !fuera.isEmpty()) {
        if (carpeta) *carpeta = fuera;
        if (error)
            *error = QStringLiteral(
                         "La carpeta es un enlace a %1, fuera de la carpeta del contribuyente: no se "
                         "escribe ni se borra nada en ella.")
                         .arg(QFileInfo(fuera).symLinkTarget());
        return false;
    }
    // The exported return is the taxpayer's: its folders are their owner's only, whatever the umask
    // (one an earlier run made readable included).
    if (!files::folderExists(exportar)) {
        // With EXPORT missing, the two folders inside it are missing too, so all three are made,
        // parent first.
        files::makePrivateFolder(exportar);
        files::makePrivateFolder(anio);
        files::makePrivateFolder(f22);
        return true;
    }
    if (!files::folderExists(anio)) {
        files::makePrivate(exportar);
        files::makePrivateFolder(anio);
        files::makePrivateFolder(f22);
        return true;
    }
    if (!files::folderExists(f22)) {
        files::makePrivate(exportar);
        files::makePrivate(anio);
        files::makePrivateFolder(f22);
        return true;
    }
    for (const QString& carpeta : {exportar, anio, f22}) files::makePrivate(carpeta);
    if (q == 0) {
        // The path was built with backslashes; QFile needs the native form.
        const QString carpeta = files::nativePath(f22);
        for (const QString& nombre : files::listFiles(f22)) {
            // "parte1.PDF" is deleted, while "F22_2022.pdf" in any letter case and files of other
            // types stay.
            if (nombre.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) &&
                nombre.compare(QLatin1String(kPdfF22), Qt::CaseInsensitive) != 0) {
                QFile::remove(carpeta + QLatin1Char('/') + nombre);
            }
        }
    }
    return true;
}

// The caller's list is changed in place as well as returned. A name must not contain ";", because
// PegarPDF splits there.
QString UnionPDF(QString& lista, const QString& archivo) {
    lista = lista.isEmpty() ? archivo : lista + QLatin1Char(';') + archivo;
    return lista;
}

// `destino` must not be among the listed files, or it would be deleted right after the join.
bool PegarPDF(const QString& lista, const QString& destino, QString* archivo, QString* error) {
    const QStringList partes = lista.split(QLatin1Char(';'));
    QStringList nativos;
    for (const QString& p : partes) nativos << files::nativePath(p);
    if (!platform::reports::joinPdf(nativos, files::nativePath(destino), error)) {
        if (archivo) *archivo = destino;
        return false;
    }
    for (const QString& p : partes) {
        // A file listed twice is already gone the second time, which is no failure.
        if (!files::fileExists(p)) continue;
        QFile f(files::nativePath(p));
        if (!f.remove()) {
            if (archivo) *archivo = p;
            if (error) *error = f.errorString();
            return false;
        }
    }
    return true;
}

}  // namespace print
