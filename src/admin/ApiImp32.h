#pragma once
// The importer's side of the taxpayer opening: whether the family's import tool (ZE-Rodevozuri) has
// left files ready for this program in the taxpayer's folder, and the run that goes through them when
// the user accepts the prompt "Importador" (admin/forms/frmImportacion, which follows the run's
// progress through setAvanceImportar).
//
// The tool lists its prepared files in the table DESCFILE of IMPORT21.MDB in the taxpayer's importer
// folder (nState 4: ready) and keeps a catalogue of them (tblArch of PAR\gpltD22.mdb). This program
// does not take the prepared data into the F22: the run opens and counts each ready file, tells the
// user that nothing was imported and leaves every file ready (nState 4, its catalogue entry as it
// was), so that a later version can still import it. The tool's databases and the prepared files are
// only ever opened for reading.
#include <QString>
#include <functional>

// The folder that holds the program's folder, then "RUTS\" and the given folder name (the importer's
// taxpayer folder).
QString RutaCarpetaRut(const QString& carpeta);

// True when the import database of the destination (IMPORT21.MDB for 7, the F22; IMPORT01.MDB for
// any other) exists in the taxpayer's importer folder and its DESCFILE table lists at least one file
// ready to import (nState 4) for the destination, and for the year when it is not 0. A missing
// database gives false; one that cannot be read is reported in a critical message box and gives false.
bool ExistenDatosImportar(const QString& carpetaRut, int destino, int anio);

// Goes through the ready files of the destination in descending nCertType, each with
// InyectaArchivoImportar; tipoCertificado ends as the nCertType of the last row read. A file that
// fails (missing, not a database, without its table) shows the error of the injection and the next
// one goes on. After the files the user is told that nothing was imported and that the files stay
// ready. Only the F22 (destination 7) is handled: any other destination does nothing. Without an
// import database nothing happens; one that cannot be read is reported in a critical message box.
void InyectaDatosImportar(const QString& carpetaRut, int destino, int anio, int& tipoCertificado);

// One prepared file: opens the data file for reading, checks that it holds the table, lets the hook
// PreparaArchivoImportar skip it, counts its rows and resets the prompt's progress. 0: the file was
// processed; 1000: the hook asked to skip it. A file that cannot be opened or lacks the table raises
// platform::basic::RuntimeError with the reason.
int InyectaArchivoImportar(const QString& archivo, const QString& tabla, int tipoCertificado, int origen,
                           int tipoBorrado, int destino, int anio);

// The hook before each file: lets pending window messages through so that the prompt repaints; it
// never sets cancelar.
void PreparaArchivoImportar(int origen, int tipoCertificado, const QString& tabla, bool& cancelar);

// The table name of a data file for the destinations other than the F22: the last "." of the file
// name (after its last "\") becomes "_" (DATOS.MDB gives DATOS_MDB); a name without one gets "____".
QString NombreTablaDeArchivo(const QString& archivo);

// Told as each prepared file starts, with its rows and the step: the window that shows the run's
// progress registers itself here while it is on screen; with nothing registered nothing is told.
using AvanceImportar = std::function<void(int cuenta, int paso)>;
void setAvanceImportar(AvanceImportar avance);
