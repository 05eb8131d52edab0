#pragma once
// Saving what changed, checking what was read. A desk reads a record, its user edits it, and the save
// comes later: meanwhile another desk may have saved the same record. So a save writes only the fields
// its user changed, and only after checking, under the row's lock, that each of them still holds what
// the desk read (or already what the save leaves): a field another desk changed to something else is
// never overwritten; the save is refused, naming the field and the value the other desk left, and
// nothing of it is kept. Fields the user did not change keep whatever the store holds.
//
// The row's lock (bloquearFila): on files the write transaction (BEGIN IMMEDIATE) holds the whole
// database, so what the save reads inside it is what is there. On the server a transaction reads the
// snapshot taken when it began (repeatable read); the row is locked by writing it (an update that changes
// no value), which the server refuses when another desk's transaction wrote the row after that snapshot
// (a concurrent update). Every save of a record takes the lock of its row, also one that writes only the
// rows hanging on it (a taxpayer's regime of the year), so once the lock is held nothing of the record
// read in the snapshot is stale. A save refused so runs again from the start (conReintentos), reading
// anew.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <type_traits>

#include "admin/AdminData.h"

namespace admin {

// One field of a save: the words the user knows it by, the value the desk read when the editing began
// and the value the save leaves.
struct Campo {
    QString nombre;
    // Nothing: the desk did not read the field (a record filled by the caller): the save writes it
    // unchecked.
    std::optional<QVariant> leido;
    QVariant nuevo;
    // How a value is named to the user (a commune's name for its id); empty: as it is held.
    std::function<QString(const QVariant&)> mostrar = {};

    // Whether the save changes the field.
    bool cambia() const;
};

// Whether two values of a field are the same: numbers by their value, texts exactly (letter case
// counts); Null reads as 0 beside a number and as "" beside a text.
bool mismoValor(const QVariant& a, const QVariant& b);

// The refusal's words for a field another desk changed to `actual`.
QString textoConflicto(const Campo& campo, const QVariant& actual);

// The refusal for the first field that the save changes and another desk changed meanwhile to another
// value (the store holds actuales[i] for campos[i], read under the row's lock); empty when none.
QString verificarCampos(const QList<Campo>& campos, const QVariantList& actuales);

// The fields as the save leaves them: each changed field's new value, the others' as the store holds
// them (actuales[i] for campos[i]).
QVariantList valoresFinales(const QList<Campo>& campos, const QVariantList& actuales);

// Takes the lock of the row where columnaClave = clave (see above), inside the transaction of op's
// connection. False when there is no such row. Throws Error (Concurrencia under conReintentos).
bool bloquearFila(Operacion& op, const QString& tabla, const QString& columnaClave, const QVariant& clave);

// One column of a row a save may change.
struct Columna {
    QString columna;
    Campo campo;
};

// Save what changed, checking what was read, on one row: inside the transaction of op's connection (one
// of its own, committed here, when it has none), takes the row's lock, reads the columns, refuses a field
// another desk changed (verificarCampos), and updates only the changed columns, with `ademas` (what the
// program stamps on every change, such as the date of the last one) when any changed. Answers the
// refusal (the row is gone, or a field was changed meanwhile), nothing written; empty when what changed
// is stored (or nothing changed). Throws Error on a failure of the store.
QString guardarFila(Operacion& op, const QString& tabla, const QString& columnaClave, const QVariant& clave,
                    const QList<Columna>& columnas, const QList<QPair<QString, QVariant>>& ademas = {});

// How many times a save refused for a concurrent transaction is run in all.
inline constexpr int kIntentosConcurrentes = 12;
// A short wait before another run, longer each time and different on each desk, so that desks that
// collided do not collide again.
void esperarAntesDeReintentar(int intento);

// Runs a save (which opens its own Transaccion) and, while the server refuses it for another desk's
// concurrent transaction, runs it again from the start: nothing of the refused run was kept, and the next
// run reads anew under the lock. The last run reports such a refusal as any failure. Inside a transaction
// already open in this thread the save runs once, left to whoever opened it.
template <class F>
auto conReintentos(F&& guardar) -> std::invoke_result_t<F&> {
    if (Transaccion::actual()) return guardar();
    for (int intento = 1; intento < kIntentosConcurrentes; ++intento) {
        try {
            ReintentoEnCurso enCurso;
            return guardar();
        } catch (const Concurrencia&) {
            esperarAntesDeReintentar(intento);
        }
    }
    return guardar();
}

}  // namespace admin
