#pragma once
// The open taxpayer's F22 export folder (RUTS\<rut8>\EXPORT\<year>\F22) and the joining of the part
// files of an export run into the return's one PDF.
#include <QString>

namespace print {

// The taxpayer's eight-character folder name and the export folder, with its trailing backslash.
QString carpetaRut();
QString carpetaExport();

// The joined return of an export run, in the export folder.
inline constexpr const char* kPdfF22 = "F22_2022.pdf";

// Makes the export folder where it is missing, each of its folders its owner's only (0700, whatever the
// umask; one there already is made so too); with q 0 and the folder already there, deletes the PDF
// files ("*.PDF" in any case) that earlier runs or programs left in it, all but the joined return
// (kPdfF22): the run calls it once its new return is whole, so the earlier one goes only when the new
// one has replaced it. Folder errors and refused deletions are passed over: true.
// False, with nothing made or deleted, when a folder of the way (EXPORT, the year's, F22) is a link
// that leads outside the taxpayer's folder: the user's files there are not the export's. *carpeta
// then names that folder (native) and *error says why.
bool CreaCarpetaExport(int q, QString* carpeta = nullptr, QString* error = nullptr);

// Appends a part file to the ";"-separated list and returns the list.
QString UnionPDF(QString& lista, const QString& archivo);

// Joins the listed files, in order, into `destino`, then deletes the listed files that exist. False
// with *archivo (the file concerned) and *error (why) when the join or a deletion fails; nothing is
// deleted when the join fails, and the files after a refused deletion stay.
bool PegarPDF(const QString& lista, const QString& destino, QString* archivo, QString* error);

}  // namespace print
