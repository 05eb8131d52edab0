#pragma once
// Client of the maker's parameters service: fetches the monthly UF and IPC values of a period with
// the operation TraerLstTipoParam(MesIni, AnioIni, MesFin, AnioFin, "ALL") and stores each as a real
// parameter value (Parametro::Actualizar). It is also a keyed collection of WSParametro items, which
// the fetch does not use.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "parameters/WSParametro.h"

namespace platform::soap {
struct Node;
}

class WSLstParametro {
public:
    WSLstParametro();
    ~WSLstParametro();
    WSLstParametro(const WSLstParametro&) = delete;
    WSLstParametro& operator=(const WSLstParametro&) = delete;

    QString Tipo;  // kept, read by no operation
    qint16 MesFin = 0;
    qint16 MesIni = 0;
    qint16 AnioFin = 0;
    qint16 AnioIni = 0;

    // Fetches and stores the period held in the properties (sets the hourglass and leaves it).
    // True when every UF and IPC value of the answer was stored; false on any failure, with no
    // message (the caller reports). The whole answer is checked first and then stored in one
    // transaction: an answer with one bad value (month outside 1..12, a year out of range, a missing
    // or infinite value, a value that cannot be its month's: parameters::valoresServicioPlausibles)
    // stores nothing, and so does an answer without any UF or IPC value, which is no update.
    bool TraerPorPeriodo();
    // Fetches and stores January 2014 to mes/anio (sets MesIni 1, AnioIni 2014, MesFin, AnioFin).
    bool TraerHasta(qint16& mes, qint16& anio);
    // Why the last fetch failed, in words for the user: no answer, an answer refused (and why), or
    // values that could not be stored; "" after a fetch that succeeded.
    QString CausaError() const { return causa_; }
    // What the user should know of a fetch that succeeded: each stored value it replaced that could
    // not be its month's (parameters::guardadosReemplazados); empty otherwise.
    QStringList Avisos() const { return avisos_; }

    // Collection insert: a new item with Anio, Mes, Valor and Tipo, under sKey when not empty.
    // nullptr (nothing added) when sKey is already present.
    WSParametro* Add(qint16 anio, qint16 mes, double Valor, const QString& Tipo,
                     const QString& sKey = QString());
    // By position (1..Count) or by key (a text); nullptr when there is no such item.
    WSParametro* Item(const QVariant& vntIndexKey) const;
    int Count() const { return static_cast<int>(items_.size()); }
    // Removes by position or key; false when there is no such item.
    bool Remove(const QVariant& vntIndexKey);
    // The items in collection order, for a for-each loop.
    std::vector<WSParametro*> NewEnum() const;

private:
    struct Entry {
        QString key;
        std::unique_ptr<WSParametro> item;
    };
    int posicionDe(const QVariant& vntIndexKey) const;
    bool traer();

    std::vector<Entry> items_;
    QString causa_;
    QStringList avisos_;
};

namespace parameters {

// One value read from the answer: the parameter type (1 UF, 3 IPC, 0 any other kind), year, month,
// value, and the kind's text as the service wrote it.
struct ValorServicio {
    int tipo = 0;
    int anio = 0;
    int mes = 0;
    double valor = 0;
    QString textoTipo;
    bool conAnio = false, conMes = false, conValor = false;  // whether the item held the field
};

// The years a value of the service may belong to.
constexpr int kAnioMinimoServicio = 1990;
constexpr int kAnioMaximoServicio = 2100;

// Whether a value of a known kind can be stored: month 1 to 12, a year in range, a finite value
// (and every field present). False with the reason in *error. Values of other kinds are skipped
// by the update and need no check.
bool valorServicioValido(const ValorServicio& v, int posicion, QString* error = nullptr);

// A value stored in the parameters table: type, year, month and value.
struct ValorGuardado {
    int tipo = 0;
    int anio = 0;
    int mes = 0;
    double valor = 0;
};

// Whether the values of known kind (UF, IPC) of a whole answer can be the months they claim to be:
// each positive and within the span its kind takes; a month of a kind given once (a repetition with
// another value is refused); and each within what the kind can move in a month (UF 5 %, IPC 25 %,
// which spans a change of the index's base year) of the answer's other months and of the stored
// values of the same and nearby months (up to twelve months away, the allowance growing with the
// distance). A stored value that cannot be its kind's (not positive, outside the kind's span) is no
// reference: the answer's value replaces it. False with the first reason in *error (the value's
// position, kind, month and the value it disagrees with).
bool valoresServicioPlausibles(const std::vector<ValorServicio>& valores,
                               const std::vector<ValorGuardado>& guardados, QString* error = nullptr);

// One line for the user per stored value that was no reference (outside its kind's span) and that a
// value of the answer replaces: its kind, month, the value it held and the one that replaces it.
QStringList guardadosReemplazados(const std::vector<ValorServicio>& valores,
                                  const std::vector<ValorGuardado>& guardados);

// Stores the values of known kind (UF, IPC) in one transaction: each replaces the value of its type,
// year and month (the first row of the key), or is inserted as a real value, and its month is marked
// as set (marcarValorFijado). All or nothing: false with the description in *error and nothing stored
// on any failure.
bool guardarValoresServicio(const std::vector<ValorServicio>& valores, QString* error = nullptr);

// Reads the result of TraerLstTipoParam: each child element of every "Items" node is one value,
// its children "Tipo" (the text of its second child node is the kind), "Anio", "Mes", "Valor" (a
// number with a decimal point, read without regard to the regional setting) taken by base name.
// False, with *error, on a value that is malformed (Tipo with fewer than two child nodes, a year or
// month that is not a whole number, a value that is not a number); then out holds what was read
// before it.
bool leerValoresServicio(const platform::soap::Node& result, std::vector<ValorServicio>& out,
                         QString* error = nullptr);

// The service's number text read with a decimal point; false when it is not a number.
bool leerNumeroServicio(const QString& text, double* value);

}  // namespace parameters
