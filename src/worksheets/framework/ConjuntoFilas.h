#pragma once
// The stored rows of a worksheet, declared as data: the table, the key columns that select the
// worksheet's rows, the item-number column and how it is numbered, the columns the worksheet reads
// and writes, and the order. Every statement is built from the declaration (names checked as plain
// identifiers), every value is bound. A replacement deletes the rows of the key and inserts the new
// ones; run it inside a platform::db::Transaccion so a failure leaves the stored rows whole.
//
//     const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/db/Db.h"

namespace worksheets {

// How the item number (three digits, "001") of a saved row is made.
enum class Numeracion {
    SinNumItem,         // the table has no item-number column for these rows
    PorFila,            // the row's index in the grid (header rows counted), marked rows leaving gaps
    PorPosicion,        // the row's 1-based position among the data rows, marked rows leaving gaps
    Contador,           // a counter of the saved rows from `inicio` ("001" or "002"), without gaps
    Constante,          // every row `inicio` ("001")
    DesdeMayorCargado,  // loaded rows keep theirs; new rows follow the highest number loaded
    // One row per institution item: a row carries the item number of its institution as given; a row
    // without one is not written, and with no item at all the stored rows stay as they are.
    PorInstitucion,
};

struct ConjuntoFilas {
    const char* tabla;
    std::vector<const char*> claves;  // key columns, their values given at each read and save
    const char* numItem = nullptr;    // item-number column; nullptr for none
    Numeracion numeracion = Numeracion::SinNumItem;
    int inicio = 1;                        // Contador and Constante: the first (only) number
    const char* orden = nullptr;           // ORDER BY columns; nullptr: the item number, else none
    const char* excluirNumItem = nullptr;  // an item number kept out of reads and deletions ("-00")
    const char* id = nullptr;              // a row identity column read with the rows (per-row update)
    // Columns every inserted row gets with the same value ({"CODIGOF22", "XXX2"}), never read back.
    std::vector<std::pair<const char*, const char*>> constantes = {};

    // The item number as stored: three digits ("007"); more digits beyond 999.
    static QString textoNumItem(int n);
    // The number a row gets: grid row index, 1-based position, the saved-row counter (0-based) and
    // the highest number loaded; -1 when the row keeps the number it was loaded with.
    int numeroPara(int filaGrilla, int posicion, int guardadas, int mayorCargado, bool cargada) const;

    // The statements, from the declaration and the data columns (empty when a name is not a plain
    // identifier, so nothing runs).
    QString sqlSelect(const QStringList& campos) const;
    QString sqlDelete() const;
    QString sqlInsert(const QStringList& campos) const;
    QString sqlUpdatePorId(const QStringList& campos) const;
    bool valida(const QStringList& campos) const;
};

// One stored row: its identity (when declared), its item number and its data values in the order of
// the columns asked for (Null kept as a null QVariant; the reader decides what it shows).
struct FilaGuardada {
    QVariant id;
    QString numItem;
    QVariantList valores;
};

// The rows of the key, in the declared order, as read: the identity, the item number, then `campos`
// in order, one field each. A record set that is not open when the query failed (the connection keeps
// the error). A reader of many rows takes its values from here without copying them into rows first.
platform::db::Recordset consultarFilas(platform::db::Connection& cn, const ConjuntoFilas& cf,
                                       const QVariantList& valoresClave, const QStringList& campos);
// The rows of the key read in parts, for a reader of many rows that reads each row when it is looked
// at: first the identity of every row (SQLite's rowid, or the declared `id` where there is one) in the
// declared order, each followed by the fields `campos` the reader needs of every row at once (those it
// sums), then the rows of some of those identities. Closed (the error cleared) when the identities cannot be read (a table without
// them): the reader then reads the rows whole (consultarFilas).
platform::db::Recordset consultarIdentidades(platform::db::Connection& cn, const ConjuntoFilas& cf,
                                             const QVariantList& valoresClave, const QStringList& campos);
// The same rows and fields as consultarIdentidades, each row handed to `fila` as it is read, without a
// record set of them: for a reader that keeps only the identities and what it sums. False (the error
// cleared) where consultarIdentidades gives a closed record set; the rows handed before a failure are
// not to be used.
// With `juntos` above 0 (a file's connection only), the first `juntos` fields of `campos` come in one
// field, NUMEROS_FILA of them (platform/db/SqlFunctions.h), after the identity, and the rest after it.
bool leerIdentidadesFila(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
                         const QStringList& campos, const std::function<void(const platform::db::QueryRow&)>& fila,
                         int juntos = 0);
// Whether the store holds, beside the key's rows in their order, every field of `campos` in an index of
// its own (store::indiceConMontos): the key compared with values, the order the item number alone.
bool hayIndiceConMontos(const ConjuntoFilas& cf, const QStringList& campos);
// As leerIdentidadesFila, from that index alone (no row looked up in the table), each row's item number
// handed after `campos`: the index gives rows of one item number in the order of their amounts, not as
// written, so a reader keeps what it read only when no two rows it was handed share one. False (the error
// cleared) where the store has no such index or the statement failed. `juntos` as leerIdentidadesFila.
bool leerIdentidadesConMontos(platform::db::Connection& cn, const ConjuntoFilas& cf,
                              const QVariantList& valoresClave, const QStringList& campos,
                              const std::function<void(const platform::db::QueryRow&)>& fila, int juntos = 0);
// The rows of the key among `n` identities, in no particular order: the identity, then the fields
// consultarFilas gives (the row's declared identity, its item number, `campos`). Past a few hundred
// identities every row of the key, read in one pass (the caller keeps those it asked for). Closed on
// failure.
platform::db::Recordset consultarFilasPorIdentidad(platform::db::Connection& cn, const ConjuntoFilas& cf,
                                                   const QVariantList& valoresClave, const QStringList& campos,
                                                   const qint64* identidades, int n);
// As consultarFilas, through the table's index of the key and the order (store::kFilasEnOrden) where it
// has one, so thousands of rows come in their order without a sort; the plain statement where the store
// cannot name the rows' identity.
platform::db::Recordset consultarFilasEnOrden(platform::db::Connection& cn, const ConjuntoFilas& cf,
                                              const QVariantList& valoresClave, const QStringList& campos);
// Reads the rows of the key, in the declared order. False (and *filas empty) when the query failed;
// the connection keeps the error.
bool leerFilas(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
               const QStringList& campos, std::vector<FilaGuardada>& filas);
// The rows of the key whose item number (as stored) `elegida` takes, in the declared order, as leerFilas
// gives them: the item number of every row is read first, then only the rows chosen, so a reader of a
// few rows among many reads those few. False (and *filas empty) when a query failed.
bool leerFilasElegidas(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
                       const QStringList& campos, const std::function<bool(const QString&)>& elegida,
                       std::vector<FilaGuardada>& filas);
// Deletes the rows of the key and inserts these (numItem as given in each row; PorInstitucion leaves
// out the rows without an item, and nothing at all happens when none has one). Run inside a
// transaction: on false some statements may have run.
bool reemplazarFilas(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
                     const QStringList& campos, const std::vector<FilaGuardada>& filas);
// A table whose rows hang from a row set's rows by item number (instalments under their property):
// when a save renumbers the rows, their rows follow to the new number, and those of rows left out
// are deleted, in the same transaction.
struct FilasHijas {
    const char* tabla;
    std::vector<const char*> claves;  // its columns taking the row set's key values, in order
    const char* itemPadre;            // its column holding the parent row's item number
    std::vector<std::pair<const char*, const char*>> constantes = {};  // further fixed key columns
};

// The rows of `hijas` under the key follow their parents: `movidas` pairs the item each kept parent
// was loaded with and the item it is saved with; the rows of every other item are deleted. Run
// inside the save's transaction: on false some statements may have run.
bool seguirItemsPadre(platform::db::Connection& cn, const FilasHijas& hijas, const QVariantList& valoresClave,
                      const std::vector<std::pair<QString, QString>>& movidas);
// Updates the data columns of each row by its identity.
bool actualizarFilasPorId(platform::db::Connection& cn, const ConjuntoFilas& cf, const QStringList& campos,
                          const std::vector<FilaGuardada>& filas);
// Sets the data columns of the one row of the key and item (the item as given: "0".."12", not made
// three digits). A missing row is first inserted with the key, the item, the declared constants and
// the `alta` columns. Joins the open transaction (one of its own otherwise); false: nothing of it
// stays and an open transaction is doomed.
bool actualizarFilaPorItem(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
                           const QString& numItem, const QStringList& campos, const QVariantList& valores,
                           const std::vector<std::pair<QString, QVariant>>& alta = {});

}  // namespace worksheets
